/*
 * Serves entities that are keyword instances. A call maps the entity's type to a category, whose
 * list, made on first use, answers for order and for look-ups by id, while attributes are read and
 * written on the instance itself. After a write, the lists from which the instance can be reached
 * are told, which raises their revision. Look-ups by name, and by id where sub-objects count, walk
 * a selection once and keep what they met; this is dropped at the next use after the revision has
 * moved. A change made to an instance past these methods moves no revision, so `ForgetIndexes`
 * must follow it.
 */
#include "sdi/views/instance_data.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "sdi/views/attribute_read.hpp"
#include "sdi/views/attribute_write.hpp"
#include "sdi/views/instance_selection.hpp"

namespace quarion::sdi {

namespace {

/// The entities of a type by id, the first of each id. The ids of a type mostly lie close
/// together, and passes look up neighbouring ids in turn: those below about twice the count are
/// kept by position, so that such look-ups read neighbouring memory, and the others are hashed.
class IdsFound {
 public:
  /// `found` in the order of the walk: of several with one id, the first wins.
  void Fill(const std::vector<std::pair<uint32_t, void*>>& found) {
    // Ids from this limit on are hashed, so one stray high id cannot blow up the vector. With 10
    // found the limit is 1044: id 1043 makes room for 1044 places, while id 5000 goes to the hash
    // map.
    const size_t most = 2 * found.size() + 1024;
    size_t room = 0;
    for (const auto& [id, object] : found) {
      if (id < most) room = std::max<size_t>(room, size_t{id} + 1);
    }
    by_place_.assign(room, nullptr);
    for (const auto& [id, object] : found) {
      if (id < room) {
        if (!by_place_[id]) by_place_[id] = object;
      } else {
        hashed_.emplace(id, object);
      }
    }
  }
  /// Null if none has the id.
  void* Find(uint32_t id) const {
    // The answer is final even when null: `Fill` hashes no id below the vector's size.
    if (id < by_place_.size()) return by_place_[id];
    if (hashed_.empty()) return nullptr;
    const auto found = hashed_.find(id);
    return found == hashed_.end() ? nullptr : found->second;
  }

 private:
  std::vector<void*> by_place_;
  boost::unordered_flat_map<uint32_t, void*> hashed_;
};

}  // namespace

/// What walks over one list have found; it is dropped when the list changes.
struct TSDIEntityDataPO::Findings {
  size_t revision = 0;
  std::map<EntityType, IdsFound> by_id = {};
  std::map<EntityType, StringMap<void*>> by_name = {};
  std::vector<std::shared_ptr<const ReferenceIndex>> references = {};
};

struct TSDIEntityDataPO::Category {
  InstanceList list;
  Findings findings = {};
  /// The categories that list the parents, or the sub-objects, of instances of this one.
  std::set<uint32_t> relatives = {};
};

namespace {

/// Looks `key` up among the entities of a type, which are walked if `tables` lacks theirs. Of
/// several with one key, the first wins.
template <typename Table, typename Key, typename KeyOf>
HandleRead FindFirst(const SDIEntityData& data, std::map<EntityType, Table>& tables,
                     EntityType type, const Key& key, KeyOf key_of) {
  // The entry is made even if the walk meets nothing, so a type without entities is walked once
  // per revision and not at every look-up.
  const auto [entry, is_new] = tables.try_emplace(type);
  Table& table = entry->second;
  if (is_new) {
    const auto walk = data.Select(type, data.view().GetKeyword(type), nullptr);
    while (const HandleRead entity = walk->Next()) table.emplace(key_of(entity), entity.object);
  }
  const auto found = table.find(key);
  return found == table.end() ? HandleRead() : HandleRead(type, found->second);
}

/// The same by id, with the type's ids kept by position where they lie close together.
HandleRead FindFirstById(const SDIEntityData& data, std::map<EntityType, IdsFound>& tables,
                         EntityType type, uint32_t id) {
  const auto [entry, is_new] = tables.try_emplace(type);
  IdsFound& table = entry->second;
  if (is_new) {
    std::vector<std::pair<uint32_t, void*>> found;
    const auto walk = data.Select(type, data.view().GetKeyword(type), nullptr);
    while (const HandleRead entity = walk->Next()) {
      found.emplace_back(data.GetId(entity), entity.object);
    }
    table.Fill(found);
  }
  void* const object = table.Find(id);
  return object ? HandleRead(type, object) : HandleRead();
}

}  // namespace

TSDIEntityDataPO::TSDIEntityDataPO(ModelViewPO& view, KeywordTable& table,
                                   std::set<EntityType> nested_types)
    : SDIEntityData(view),
      view_(view),
      table_(table),
      nested_types_(std::move(nested_types)),
      categories_(KeywordTable::kTypeCount) {}

// Defined where `Category` is complete, as destroying the vector's unique pointers needs.
TSDIEntityDataPO::~TSDIEntityDataPO() = default;

// ---- The lists

auto TSDIEntityDataPO::CategoryOf(uint32_t category) const -> Category& {
  // The slots are fixed in number by the constructor, so `category` must be below `kTypeCount`. A
  // category lives on the heap and is not replaced once made, so references to it and its list
  // stay valid.
  std::unique_ptr<Category>& slot = categories_[category];
  if (!slot) {
    slot = std::make_unique<Category>(
        InstanceList(table_, category, view_.order_mode(), view_.GetAdditionalKeywords(category)));
  }
  return *slot;
}

InstanceList& TSDIEntityDataPO::ListOf(uint32_t category) const {
  return CategoryOf(category).list;
}

auto TSDIEntityDataPO::FindingsOf(EntityType type) const -> Findings& {
  Category& category = CategoryOf(view_.GetTypeCategory(type));
  const size_t revision = category.list.revision();
  // Dropped here and not at each write: a hundred writes between two look-ups cost one reset. The
  // braces set the revision and leave the tables and reference indexes empty.
  if (category.findings.revision != revision) category.findings = {revision};
  return category.findings;
}

// After a sub-object of category 7 was filed under a parent of category 3, a change to an instance
// of either tells both lists. A list that does not hold the instance just loses what was worked
// out from it.
template <typename Visitor>
void TSDIEntityDataPO::ForEachListOf(HandleRead entity, Visitor visit) {
  Category& category = CategoryOf(view_.GetTypeCategory(entity.type));
  visit(category.list);
  for (const uint32_t relative : category.relatives) visit(ListOf(relative));
}

void TSDIEntityDataPO::FileSubobject(uint32_t category, PreObjectPtr subobject,
                                     uint32_t parent_category) {
  table_.Add(static_cast<int>(category), std::move(subobject));
  // The parent's list is this same one then; as its own relative it would be visited twice for
  // each change.
  if (category == parent_category) return;
  CategoryOf(category).relatives.insert(parent_category);
  CategoryOf(parent_category).relatives.insert(category);
}

void TSDIEntityDataPO::ForgetIndexes() {
  table_.ForgetIndexes();
  for (const auto& category : categories_) {
    if (category) category->list.ForgetIndexes();
  }
}

bool TSDIEntityDataPO::IsSubobjectType(EntityType type) const {
  const TypeRecord* record = view_.mapper().FindRecord(type);
  return record && record->parent_type != 0;
}

std::unique_ptr<SDISelectionData> TSDIEntityDataPO::Select(EntityType type,
                                                           std::string_view keyword,
                                                           const Filter* filter) const {
  using enum SDISelectionDataPO::Reach;
  const auto reach = nested_types_.contains(type) ? kMainAndSubobjects
                     : IsSubobjectType(type)      ? kFirstSubobjects
                                                  : kMainInstances;
  // Without the filter the cast below gives null as well, so a walk of a nested type is neither
  // filtered nor narrowed to a reference.
  if (reach == kMainAndSubobjects) filter = nullptr;
  auto selection = std::make_unique<SDISelectionDataPO>(view_, ListOf(view_.GetTypeCategory(type)),
                                                        type, keyword, reach,
                                                        filter ? filter->Clone() : nullptr);
  const auto* by_value = dynamic_cast<const FilterValue*>(filter);
  if (by_value && by_value->value().IsReference()) {
    selection->NarrowToReference(by_value->key(), by_value->value().GetOr<sdiValueEntity>().id,
                                 FindingsOf(type).references);
  }
  return selection;
}

HandleRead TSDIEntityDataPO::FindInWalk(EntityType type, uint32_t id) const {
  return FindFirstById(*this, FindingsOf(type).by_id, type, id);
}

HandleRead TSDIEntityDataPO::FindById(EntityType type, uint32_t id) const {
  if (nested_types_.contains(type)) return FindInWalk(type, id);
  // The type's keyword serves as a prefix: of several instances with the id in this category, the
  // first in order whose keyword begins with it is taken.
  const NOXPreObject* instance =
      ListOf(view_.GetTypeCategory(type)).Find(id, view_.GetKeyword(type));
  return instance ? HandleRead(type, instance) : HandleRead();
}

HandleRead TSDIEntityDataPO::FindByName(EntityType type, std::string_view name, bool) const {
  std::string scratch;
  return FindFirst(*this, FindingsOf(type).by_name, type, name,
                   [&](HandleRead entity) { return ViewName(entity, scratch); });
}

bool TSDIEntityDataPO::IsIdFree(EntityType type, uint32_t id) const {
  // Id 0 needs the walk because the list's index leaves it out: `FindById` would find nothing
  // there, and 0 would seem free though an instance bears it.
  return !(IsSubobjectType(type) || id == 0 ? FindInWalk(type, id) : FindById(type, id));
}

bool TSDIEntityDataPO::BearsEachIdOnce(EntityType type) const {
  // A walk that takes in sub-objects meets ids that the category's index does not hold.
  if (nested_types_.contains(type) || IsSubobjectType(type)) return false;
  // The list answers for the whole category: two instances of different keywords that share id 5
  // give false, though a walk of either keyword would meet 5 once.
  return ListOf(view_.GetTypeCategory(type)).BearsEachIdOnce();
}

HandleRead TSDIEntityDataPO::Create(EntityType type, std::string_view keyword,
                                    std::string_view name, uint32_t id) {
  // A conversion fills an entity before it makes the next of its keyword, which takes its room.
  Created& of_keyword = created_[&Symbol(keyword).text()];
  const PreObjectPtr previous = of_keyword.last.lock();
  PreObjectPtr created =
      CreatePreObjectIn(of_keyword.slab,
                        previous ? previous->GetTableSizes() : AttributeTables::TableSizes(), {},
                        keyword, name, id);
  // Set before `created` is moved into the table, after which it is empty.
  of_keyword.last = created;
  NOXPreObject& instance =
      table_.Add(static_cast<int>(view_.GetTypeCategory(type)), std::move(created));
  // No list is told, as the growth of the table's list raises the revision by itself. The include
  // may follow the filing, since ranking waits until an order is next asked for.
  instance.SetIncludeId(view_.GetCurrentIncludeId());
  return {type, &instance};
}

// The instance gets a tombstone in its lists and stays in the table, so an `Ordered` taken earlier
// keeps its ranks and gives null for it.
void TSDIEntityDataPO::Remove(HandleRead entity) {
  ForEachListOf(entity, [&](InstanceList& list) { list.Remove(*GetInstance(entity)); });
}

// ---- One instance

const std::string& TSDIEntityDataPO::GetKeyword(HandleRead entity) const {
  return GetInstance(entity)->GetInputFullType();
}

uint32_t TSDIEntityDataPO::GetId(HandleRead entity) const { return GetInstance(entity)->GetId(); }

bool TSDIEntityDataPO::SetId(HandleRead entity, uint32_t id) {
  NOXPreObject& instance = *GetInstance(entity);
  const uint32_t old_id = instance.GetId();
  if (id == old_id) return true;
  // The new id must be in place before the lists are told: they take the instance out under
  // `old_id` and file it again under the id that it then bears.
  instance.SetId(id);
  table_.ForgetIndexes();
  ForEachListOf(entity, [&](InstanceList& list) { list.IdChanged(instance, old_id); });
  return true;
}

std::string_view TSDIEntityDataPO::ViewName(HandleRead entity, std::string& scratch) const {
  if (const std::string_view title = GetInstance(entity)->GetTitle(); !title.empty()) return title;
  scratch.clear();
  for (const char* attribute : {"TITLE", "titlestr", "displayname"}) {
    sdiValue value;
    // An attribute that is there but empty does not end the search; the next one is tried. Once
    // `scratch` holds text, the rest are not read.
    if (scratch.empty() && GetValue(entity, attribute, value)) value.GetValue(scratch);
  }
  return scratch;
}

bool TSDIEntityDataPO::SetName(HandleRead entity, std::string_view name) {
  GetInstance(entity)->SetTitle(name);
  ForEachListOf(entity, [](InstanceList& list) { list.ValueChanged(); });
  return true;
}

uint32_t TSDIEntityDataPO::GetIncludeId(HandleRead entity) const {
  return GetInstance(entity)->GetIncludeId();
}

bool TSDIEntityDataPO::SetInclude(HandleRead entity, HandleRead include) {
  if (include.type != 0 && include.type != view_.types().include) return false;
  GetInstance(entity)->SetIncludeId(view_.GetId(include));
  // The include is part of the sort key, so the order must go, not just the findings.
  ForEachListOf(entity, [](InstanceList& list) { list.OrderChanged(); });
  return true;
}

bool TSDIEntityDataPO::GetValue(HandleRead entity, const AttributeKey& key, sdiValue& value) const {
  return GetPreObjectAttributeValue(view_, *GetInstance(entity), key, value);
}

bool TSDIEntityDataPO::SetValue(HandleRead entity, const AttributeKey& key, const sdiValue& value) {
  // Keywords are symbols, stored once, so comparing addresses tells whether the write renamed the
  // instance, as one to "solverkeyword" may. The address must be taken before the write.
  const std::string* keyword = &GetKeyword(entity);
  const WriteResult result = SetPreObjectAttributeValue(view_, *GetInstance(entity), key, value);
  ForEachListOf(entity, [&](InstanceList& list) {
    keyword == &GetKeyword(entity) ? list.ValueChanged()
                                   : list.KeywordChanged(*GetInstance(entity));
  });
  // A mismatch is reported but still returns true, as something was stored.
  if (result == WriteResult::kMismatched) {
    view_.ReportFault(AccessFault::Kind::kWriteOfWrongType, entity, key);
  }
  return result != WriteResult::kNothingStored;
}

bool TSDIEntityDataPO::Declares(HandleRead entity, const AttributeKey& key, ValueType type) const {
  return DeclaresAttribute(view_, *GetInstance(entity), key, type);
}

std::vector<AttributeKey> TSDIEntityDataPO::GetAttributeKeys(HandleRead entity) const {
  const NOXPreObject& instance = *GetInstance(entity);
  std::vector<AttributeKey> keys;
  for (const TableKind kind : kTableKinds) {
    for (const TableType type : kTableTypes) {
      for (int position = 0; position < instance.GetNbValues(kind, type); ++position) {
        keys.emplace_back(instance.GetValueName(kind, type, position));
      }
    }
  }
  return keys;
}

ParameterLink TSDIEntityDataPO::GetParameter(HandleRead entity, const AttributeKey& key) const {
  return GetPreObjectParameter(view_, *GetInstance(entity), key);
}

bool TSDIEntityDataPO::SetParameter(HandleRead entity, const AttributeKey& key,
                                    const ParameterLink& link) {
  const bool linked = LinkAttributeToParameter(view_, entity, key, link);
  // Told even if the link failed, which at worst drops findings that still held.
  ForEachListOf(entity, [](InstanceList& list) { list.ValueChanged(); });
  if (!linked) view_.ReportFault(AccessFault::Kind::kWriteStoredNothing, entity, key);
  return linked;
}

const KdDescriptor_t* TSDIEntityDataPO::GetDescriptor(HandleRead entity) const {
  return view_.GetPreObjectDescriptor(*GetInstance(entity));
}

}  // namespace quarion::sdi
