/*
 * Resolves keywords to entity types, picks the data object that serves a type, and creates and
 * looks up a view's keyword instances. A keyword becomes a type in GetEntityType, GetTypeCategory
 * reduces that to a category, and GetEntityData answers with the data set for the category or else
 * with the shared instances_. CreateEntity sends a keyword whose record has a parent type on to
 * CreateSubobjectEntity, which makes the sub-object, files it and links it to its parent.
 */
#include "sdi/views/model_view_po.hpp"

#include <array>
#include <cstdint>
#include <utility>

#include "descriptor/features/object_features.hpp"
#include "descriptor/kernel/kernel_holder.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "sdi/views/instance_data.hpp"
#include "sdi/views/keyword_schema.hpp"

namespace quarion::sdi {
namespace {

bool IsKernelType(uint32_t category) { return category != 0 && category < type_code::kMax; }

/// The first kind that the attribute's feature allows; null when there is none.
const KdQualifiedType_t* FindSubobjectKind(const KdDescriptor_t* descriptor,
                                           std::string_view attribute) {
  if (!descriptor) return nullptr;
  const KdDataFeature_t* feature =
      descriptor->getFeature(kAllDomains, descriptor->getIKeyword(attribute));
  const auto* data = feature ? feature->As<KdDataDataFeature_t>() : nullptr;
  return data && !data->allowed_types.empty() ? &*data->allowed_types.begin() : nullptr;
}

}  // namespace

struct ModelViewPO::TypeCache : StringMap<EntityType> {};

ModelViewPO::ModelViewPO(TypeMapping mapping, KeywordTable& table, const CFGKernel* kernel,
                         OrderMode order_mode, std::span<const std::string_view> nested_keywords)
    : mapper_(std::move(mapping)),
      kernel_(kernel ? kernel : GetCurrentKernel()),
      order_mode_(order_mode),
      type_cache_(std::make_unique<TypeCache>()),
      recent_types_(std::make_unique<RecentTypes>()),
      schemas_(std::make_unique<KeywordSchemas>(*this)),
      record_data_(kIncludeCategory + 1) {
  // GetEntityType needs mapper_, type_cache_ and recent_types_, which the initialisers have made
  // by now. instances_ comes after the loop because it takes over the finished set.
  std::set<EntityType> nested_types;
  for (const std::string_view keyword : nested_keywords) nested_types.insert(GetEntityType(keyword));
  instances_ = std::make_unique<TSDIEntityDataPO>(*this, table, std::move(nested_types));
}

ModelViewPO::~ModelViewPO() = default;

// A small table in front of type_cache_. A newer keyword overwrites the one in its slot, which
// costs the older one a map look-up next time.
struct ModelViewPO::RecentTypes {
  /// A keyword lately asked for, kept by value: the answers' entries move when the map grows.
  struct Recent {
    std::string keyword;
    EntityType type = 0;
  };
  /// Where a keyword is kept, from where its text lies and its length: the passes ask for a few
  /// keywords in turn, each from a text of their own.
  static std::size_t SlotOf(std::string_view keyword) {
    const auto place = reinterpret_cast<std::uintptr_t>(keyword.data());
    // A text of 5 characters at address 4096 gives 512 ^ 8 ^ 5 = 525, and 525 % 16 is slot 13.
    // Another keyword may later lie at the same address, so the caller must still compare the
    // text.
    return ((place >> 3) ^ (place >> 9) ^ keyword.size()) % kSlots;
  }
  static constexpr std::size_t kSlots = 16;

  std::array<Recent, kSlots> slots;
};

EntityType ModelViewPO::GetEntityType(std::string_view keyword) const {
  // The empty keyword never takes a slot, so an empty slot is never a match.
  RecentTypes::Recent& recent = recent_types_->slots[RecentTypes::SlotOf(keyword)];
  if (!keyword.empty() && recent.keyword == keyword) return recent.type;
  auto known = type_cache_->find(keyword);
  if (known == type_cache_->end()) {
    known = type_cache_->emplace(keyword, mapper_.FindType(keyword)).first;
  }
  if (!keyword.empty()) {
    recent.keyword.assign(keyword);
    recent.type = known->second;
  }
  return known->second;
}

// Data set for a category comes first. Without it, nodes and elements get null, since the keyword
// instances do not serve them, and so does a category that is 0 or not below kMax.
SDIEntityData* ModelViewPO::GetEntityData(EntityType type) const {
  const uint32_t category = GetTypeCategory(type);
  if (category < record_data_.size() && record_data_[category]) return record_data_[category].get();
  const bool is_mesh = category == type_code::kNode || category == type_code::kElement;
  return IsKernelType(category) && !is_mesh ? instances_.get() : nullptr;
}

void ModelViewPO::SetEntityData(uint32_t category, std::unique_ptr<SDIEntityData> data) {
  // at() throws std::out_of_range for a category above kIncludeCategory, in which case
  // EntityDataChanged is not reached.
  record_data_.at(category) = std::move(data);
  EntityDataChanged();
}

bool ModelViewPO::CreateEntity(HandleEdit& out, std::string_view keyword, std::string_view name,
                               uint32_t id) {
  const TypeRecord* record = mapper_.FindRecord(GetEntityType(keyword));
  if (!record || record->parent_type == 0) {
    return ModelViewRead::CreateEntity(out, keyword, name, id);
  }
  // With no parent of that id the null handle is passed on, CreateSubobjectEntity returns null in
  // turn, and `out` keeps what it held.
  const HandleEdit subobject = CreateSubobjectEntity(Find(record->parent_type, id),
                                                     record->attribute_name, keyword, name, id);
  if (subobject) out = subobject;
  return subobject.IsValid();
}

HandleEdit ModelViewPO::CreateSubobjectEntity(HandleRead parent, std::string_view attribute,
                                              std::string_view keyword, std::string_view name,
                                              uint32_t id) {
  // The cast below holds only for entities that instances_ serves, so a parent from another data
  // object is turned away first.
  if (!parent || GetEntityData(parent.type) != instances_.get()) return {};
  NOXPreObject& owner = *parent.As<NOXPreObject>();
  // Any material can take an addition such as /VISC/PRONY, so their descriptors do not list them.
  const KdQualifiedType_t* listed = FindSubobjectKind(GetPreObjectDescriptor(owner), attribute);
  const std::string kind = listed ? listed->toString() : MapInputKeyword(keyword).kernel_keyword;
  const auto type = static_cast<EntityType>(GetEntityTypeFromKeyword(kind));
  // The last refusal comes before anything is made, so a null result leaves no sub-object to take
  // back.
  if (!IsKernelType(type) || GetEntityData(type) != instances_.get()) return {};
  if (id == 0) id = owner.GetId();

  const PreObjectPtr subobject = CreatePreObject(kind, keyword, name, id);
  subobject->SetIncludeId(current_include_id_);
  owner.AddSubObject(subobject);
  instances_->FileSubobject(type, subobject, GetTypeCategory(parent.type));
  // SetValue goes through the attribute that the descriptor lists. For an unlisted one the
  // reference is written straight into the parent, by type name and id.
  if (listed) {
    SetValue(parent, attribute, sdiValueEntity(type, id));
  } else {
    owner.AddObjectValueById(attribute, kdTypeName(type), id);
  }
  return {type, subobject.get()};
}

const KdDescriptor_t* ModelViewPO::GetDescriptor(std::string_view kernel_keyword) const {
  // A view made while there was no current kernel asks again here on each call, and does not store
  // the answer.
  const CFGKernel* kernel = kernel_ ? kernel_ : GetCurrentKernel();
  return kernel ? kernel->getDescriptor(kernel_keyword) : nullptr;
}

const KdDescriptor_t* ModelViewPO::GetDescriptorOfInputKeyword(std::string_view keyword) const {
  return MapInputKeyword(keyword).descriptor;
}

const KdDescriptor_t* ModelViewPO::GetPreObjectDescriptor(const NOXPreObject& instance) const {
  const KeywordSchema* schema = schemas_->Of(instance);
  return schema ? &schema->descriptor() : nullptr;
}

std::vector<NOXPreObject*> ModelViewPO::GetInstances(uint32_t category) const {
  std::vector<NOXPreObject*> instances;
  if (category >= type_code::kMax) return instances;
  const InstanceList::Ordered order = instances_->ListOf(category).InOrder();
  for (size_t rank = 0; rank < order.size(); ++rank) {
    // The order can hold null entries, which are passed over, so the result may be shorter than
    // order.size().
    if (NOXPreObject* instance = order[rank]) instances.push_back(instance);
  }
  return instances;
}

NOXPreObject* ModelViewPO::FindInTable(uint32_t category, uint32_t id) const {
  return IsKernelType(category) ? instances_->ListOf(category).Find(id, {}) : nullptr;
}

void ModelViewPO::InstancesChanged() { instances_->ForgetIndexes(); }

}  // namespace quarion::sdi
