/*
 * Implements the view's calls by resolving a type to the `SDIEntityData` that serves it and
 * passing the work on. Around that the view adds what the data do not do: it picks an id where 0
 * is given, calls the creation hooks after the data have made a record, and reports access faults
 * to an observer. Adding nodes and elements shares the cached `added_`, and bulk creation the
 * buffer `made_`, so neither may be used by two threads at once.
 */
#include "sdi/model_view.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace quarion::sdi {
namespace {

// Shared by all views; ObserverFor falls back on it for a view without an observer of its own.
AccessObserver* g_default_access_observer = nullptr;

/// Hands out the result of a find or a creation, if it has one.
bool Deliver(HandleRead result, HandleRead& out) {
  // The type decides, not the object: the main deck is a valid result whose object is null.
  if (result.type != 0) out = result;
  return result.type != 0;
}

// Names the attribute in a fault. A key number goes before the name: number 12 with row 3 gives
// "#12[3]".
std::string Describe(const AttributeKey& key) {
  std::string text = key.key != 0 ? "#" + std::to_string(key.key) : key.name;
  if (key.has_row()) text += "[" + std::to_string(key.row) + "]";
  if (key.has_column()) text += "[" + std::to_string(key.column) + "]";
  return text;
}

}  // namespace

ModelViewRead::ModelViewRead() = default;
ModelViewRead::~ModelViewRead() = default;

// A number is taken as it stands, without a check that the view knows it; the keyword counts only
// when the number is 0.
EntityType ModelViewRead::GetReferencedType(const sdiValueEntityType& type) const {
  return type.code() != 0 ? type.code() : GetEntityType(type.keyword());
}

EntityKind ModelViewRead::GetEntityKind(EntityType type) const {
  switch (GetTypeCategory(type)) {
    case type_code::kNode:
      return EntityKind::kNode;
    case type_code::kElement:
      return EntityKind::kElement;
    default:
      return EntityKind::kOther;
  }
}

// The main deck's handle has a null object and so gets null here too, which makes GetId give 0 for
// it, the id that stands for the main deck.
SDIEntityData* ModelViewRead::DataOf(HandleRead entity) const {
  return entity ? GetEntityData(entity.type) : nullptr;
}

// ---- Finding

HandleRead ModelViewRead::Find(EntityType type, uint32_t id) const {
  // Type 0 in the result means not found. In a format without includes `types_.include` is 0, so
  // even a match yields that.
  if (id == 0) return {type == types_.include ? type : 0, nullptr};
  const SDIEntityData* data = GetEntityData(type);
  return data ? data->FindById(type, id) : HandleRead();
}

bool ModelViewRead::FindById(EntityType type, uint32_t id, HandleRead& out) const {
  return Deliver(Find(type, id), out);
}

bool ModelViewRead::FindByName(std::string_view name, EntityType type, HandleRead& out,
                               bool ignore_case) const {
  const SDIEntityData* data = GetEntityData(type);
  return data && Deliver(data->FindByName(type, name, ignore_case), out);
}

bool ModelViewRead::IsIdFree(EntityType type, uint32_t id) const {
  const SDIEntityData* data = GetEntityData(type);
  // In a type that nothing serves, any id counts as free.
  return !data || data->IsIdFree(type, id);
}

bool ModelViewRead::BearsEachIdOnce(EntityType type) const {
  const SDIEntityData* data = GetEntityData(type);
  return data && data->BearsEachIdOnce(type);
}

// Walks the whole type for one id, and leaves gaps alone: ids 3 and 7 give 8, an empty type gives
// 1.
uint32_t ModelViewRead::GetNextFreeId(EntityType type) {
  uint32_t largest = 0;
  if (const auto walk = CreateSelection(GetKeyword(type))) {
    while (const HandleRead entity = walk->Next()) largest = std::max(largest, GetId(entity));
  }
  return largest + 1;
}

std::unique_ptr<SDISelectionData> ModelViewRead::CreateSelection(std::string_view keyword,
                                                                 const Filter* filter) const {
  const EntityType type = GetEntityType(keyword);
  const SDIEntityData* data = GetEntityData(type);
  // The keyword goes along with the type because one type can stand for a family of keywords.
  return data ? data->Select(type, keyword, filter) : nullptr;
}

std::unique_ptr<SDISelectionData> ModelViewRead::CreateSubSelection(std::span<const HandleRead>,
                                                                    const AttributeKey&) const {
  return nullptr;
}

// ---- Creating and removing

HandleRead ModelViewRead::SetCurrentInclude(HandleRead include) {
  // Compares types rather than testing the handle, since the main deck's handle is null and must
  // be accepted.
  if (include.type != types_.include) return {};
  // GetId is evaluated before the exchange stores its result. With 4 current and include 7 passed,
  // 7 becomes current and the handle of 4 is returned; a former 0 gives the main deck.
  return Find(types_.include, std::exchange(current_include_id_, GetId(include)));
}

bool ModelViewRead::CreateEntity(HandleEdit& out, std::string_view keyword, std::string_view name,
                                 uint32_t id) {
  const EntityType type = GetEntityType(keyword);
  SDIEntityData* data = GetEntityData(type);
  if (!data) return false;
  if (id == 0) id = GetNextFreeId(type);
  const HandleEdit entity = data->Create(type, keyword, name, id);
  if (entity) OnEntityCreated(entity, id);
  return Deliver(entity, out);
}

bool ModelViewRead::CreateNode(HandleEdit& out, std::string_view keyword, const Triple& position,
                               uint32_t id) {
  return Deliver(AddNode(GetEntityType(keyword), position, id), out);
}

bool ModelViewRead::CreateElement(HandleEdit& out, std::string_view keyword,
                                  std::span<const uint32_t> node_ids, HandleRead part,
                                  uint32_t id) {
  // A null part gives part id 0.
  return Deliver(AddElement(GetEntityType(keyword), node_ids, GetId(part), id), out);
}

bool ModelViewRead::CreateElementFromNodeHandles(HandleEdit& out, std::string_view keyword,
                                                 std::span<const HandleRead> nodes, HandleRead part,
                                                 uint32_t id) {
  std::vector<uint32_t> node_ids;
  // The type of the handle is replaced by the view's node type, so just the object counts. A null
  // handle adds id 0, which keeps the later nodes in their places.
  for (const HandleRead node : nodes) node_ids.push_back(GetId({types_.node, node.object}));
  return CreateElement(out, keyword, node_ids, part, id);
}

// A type without data leaves `data` null, and DataToAdd then resolves it anew at the next call.
void ModelViewRead::ResolveTypeToAdd(EntityType type) {
  added_ = {type, GetEntityData(type), GetEntityKind(type)};
}

HandleEdit ModelViewRead::AddNode(EntityType type, const Triple& position, uint32_t id) {
  // DataToAdd gives null for a type of another kind; the cast to `SDINodeData` below relies on
  // that.
  SDIEntityData* data = DataToAdd(type, EntityKind::kNode);
  if (!data) return {};
  if (id == 0) id = GetNextFreeId(type);
  const HandleEdit node = static_cast<SDINodeData*>(data)->CreateNode(type, id, position);
  if (node) OnEntityCreated(node, id);
  return node;
}

HandleEdit ModelViewRead::AddElement(EntityType type, std::span<const uint32_t> node_ids,
                                     uint32_t part_id, uint32_t id) {
  SDIEntityData* data = DataToAdd(type, EntityKind::kElement);
  if (!data) return {};
  if (id == 0) id = GetNextFreeId(type);
  const HandleEdit element =
      static_cast<SDIElementData*>(data)->CreateElement(type, id, part_id, node_ids);
  if (element) OnEntityCreated(element, id);
  return element;
}

// Splits the input into runs with ids and single entities without. Ids 5, 6, 0, 9 make a run of 5
// and 6, then one entity by `add_one`, then a run of 9. The run must be registered first, or the
// id picked for the 0 could be one of its own.
template <class New, class AddOne, class Create>
void ModelViewRead::AddInBulk(EntityType type, std::span<const New> entities, AddOne&& add_one,
                              Create&& create) {
  while (!entities.empty()) {
    // An id of 0 is handed out by what was registered before it.
    if (entities.front().id == 0) {
      add_one(entities.front());
      entities = entities.subspan(1);
      continue;
    }
    size_t count = 1;
    while (count < entities.size() && entities[count].id != 0) ++count;
    // Clearing keeps the capacity for the next run. The hook receives a view of this buffer, so
    // handles it wants to keep have to be copied.
    made_.clear();
    const MadeInBulk done =
        create(entities.first(count), WantsHandlesOfRun(type) ? &made_ : nullptr);
    // The count is what the data report as made, not the length of the run; when it is 0 the hook
    // is not called.
    if (done.count != 0) OnEntitiesCreated(type, made_, done.count, done.largest_id);
    entities = entities.subspan(count);
  }
}

void ModelViewRead::AddNodes(EntityType type, std::span<const NewNode> nodes) {
  auto* data = static_cast<SDINodeData*>(DataToAdd(type, EntityKind::kNode));
  if (!data) return;
  // `add_one` passes no id, so AddNode picks the next free one.
  AddInBulk(
      type, nodes, [&](const NewNode& node) { AddNode(type, node.position); },
      [&](std::span<const NewNode> run, std::vector<HandleRead>* made) {
        return data->CreateNodes(type, run, made);
      });
}

bool ModelViewRead::CanTakeOverNodes(EntityType type) {
  auto* data = static_cast<SDINodeData*>(DataToAdd(type, EntityKind::kNode));
  return data && data->CanTakeOverNodes();
}

void ModelViewRead::TakeOverNodes(EntityType type, HandedOverNodes& nodes,
                                  const std::function<uint32_t(uint32_t include_id)>& include_of) {
  auto* data = static_cast<SDINodeData*>(DataToAdd(type, EntityKind::kNode));
  if (!data) return;
  data->TakeOverNodes(nodes, include_of);
  // The view learns of them as AddNodes has it learn of each run, in its include.
  nodes.for_each_stretch([&](size_t first, std::span<const uint32_t> ids, uint32_t include_id) {
    // Called for its effect: the stretch's include has to be current when the hook below runs.
    include_of(include_id);
    made_.clear();
    if (WantsHandlesOfRun(type)) data->AppendTakenOver(type, first, ids.size(), made_);
    // Needs a stretch of at least one id, as the largest is read through the iterator found.
    OnEntitiesCreated(type, made_, ids.size(), *std::ranges::max_element(ids));
  });
}

void ModelViewRead::AddElements(EntityType type, std::span<const NewElement> elements) {
  auto* data = static_cast<SDIElementData*>(DataToAdd(type, EntityKind::kElement));
  if (!data) return;
  AddInBulk(
      type, elements,
      [&](const NewElement& element) { AddElement(type, element.node_ids, element.part_id); },
      [&](std::span<const NewElement> run, std::vector<HandleRead>* made) {
        return data->CreateElements(type, run, made);
      });
}

void ModelViewRead::OnEntitiesCreated(EntityType, std::span<const HandleRead> made, size_t,
                                      uint32_t) {
  // Works from the handles alone. A view that declines them in WantsHandlesOfRun has to override
  // this as well, or it hears nothing of the run.
  for (const HandleRead entity : made) OnEntityCreated(entity, GetId(entity));
}

void ModelViewRead::RemoveEntity(HandleRead entity) {
  if (SDIEntityData* data = DataOf(entity)) data->Remove(entity);
}

// ---- One entity

uint32_t ModelViewRead::GetId(HandleRead entity) const {
  const SDIEntityData* data = DataOf(entity);
  return data ? data->GetId(entity) : 0;
}

bool ModelViewRead::SetId(HandleRead entity, uint32_t id) {
  SDIEntityData* data = DataOf(entity);
  return data && data->SetId(entity, id);
}

std::string ModelViewRead::GetName(HandleRead entity) const {
  const SDIEntityData* data = DataOf(entity);
  return data ? data->GetName(entity) : std::string();
}

bool ModelViewRead::ReadValue(HandleRead entity, const AttributeKey& key, ValueType expected,
                              sdiValue& value) const {
  const SDIEntityData* data = DataOf(entity);
  if (!data) return false;
  // Told before the read, so the observer also hears of reads that find no value.
  if (read_observer_) read_observer_->OnRead(entity, key.name);
  if (data->GetValue(entity, key, value)) return true;
  // Declares is asked only when someone listens. A declared attribute of the expected type that
  // merely has no value is no fault; one declared with another type is a wrong type, and one not
  // declared at all an unknown name.
  if (ObserverFor(key) && !data->Declares(entity, key, expected)) {
    ReportFault(data->Declares(entity, key, ValueType::kNone) ? AccessFault::Kind::kReadOfWrongType
                                                              : AccessFault::Kind::kUnknownName,
                entity, key);
  }
  return false;
}

bool ModelViewRead::GetEntity(HandleRead entity, const AttributeKey& key, HandleRead& out) const {
  // Cleared first, so a failed read leaves a null handle, unlike the finds, which leave `out`
  // alone.
  out = {};
  sdiValue value;
  if (!ReadValue(entity, key, ValueType::kObject, value)) return false;
  if (const auto* reference = value.GetValuePtr<sdiValueEntity>()) {
    // A reference to an entity that does not exist gives false without a fault.
    return Deliver(Find(*reference), out);
  }
  ReportFault(AccessFault::Kind::kReadOfWrongType, entity, key);
  return false;
}

bool ModelViewRead::IsParameterized(HandleRead entity, const AttributeKey& key) const {
  const SDIEntityData* data = DataOf(entity);
  return data && !data->GetParameter(entity, key).name.empty();
}

bool ModelViewRead::SetValue(HandleRead entity, const AttributeKey& key, const sdiValue& value) {
  SDIEntityData* data = DataOf(entity);
  if (data && data->SetValue(entity, key, value)) return true;
  // Also reached for a null handle, which is reported with an empty keyword and id 0.
  ReportFault(AccessFault::Kind::kWriteStoredNothing, entity, key);
  return false;
}

bool ModelViewRead::SetEntity(HandleRead entity, const AttributeKey& key, HandleRead referenced) {
  // Stores type number and id, not the object; a null handle is stored as a reference without type
  // and with id 0.
  return SetValue(entity, key, sdiValueEntity(referenced.type, GetId(referenced)));
}

bool ModelViewRead::SetElementPartId(HandleRead element, uint32_t part_id) {
  SDIEntityData* data = DataOf(element);
  // The kind is checked before the cast, since the data of other types are no `SDIElementData`.
  return data && GetEntityKind(element.type) == EntityKind::kElement &&
         static_cast<SDIElementData*>(data)->SetPartId(element, part_id);
}

// ---- Observers

void ModelViewRead::SetSelectionObserver(SDISelectionObserver* observer) {
  // Passing the owned observer again keeps it alive; any other pointer, null included, destroys
  // it.
  if (observer != owned_selection_observer_.get()) owned_selection_observer_.reset();
  selection_observer_ = observer;
}

void ModelViewRead::AdoptSelectionObserver(std::unique_ptr<SDISelectionObserver> observer) {
  owned_selection_observer_ = std::move(observer);
  // Read from the member, as `observer` is empty after the move.
  selection_observer_ = owned_selection_observer_.get();
}

AccessObserver* ModelViewRead::SetDefaultAccessObserver(AccessObserver* observer) {
  return std::exchange(g_default_access_observer, observer);
}

AccessObserver* ModelViewRead::ObserverFor(const AttributeKey& key) const {
  // An optional key silences the faults of reads and writes alike, whichever observer is set.
  if (key.is_optional) return nullptr;
  return access_observer_ ? access_observer_ : g_default_access_observer;
}

void ModelViewRead::ReportFault(AccessFault::Kind kind, HandleRead entity,
                                const AttributeKey& key) const {
  AccessObserver* observer = ObserverFor(key);
  // Leaves before the texts of the fault are built, so a view without an observer does not pay for
  // them.
  if (!observer) return;
  const SDIEntityData* data = DataOf(entity);
  observer->OnAccessFault(
      {kind, data ? data->GetKeyword(entity) : std::string(), GetId(entity), Describe(key)});
}

}  // namespace quarion::sdi
