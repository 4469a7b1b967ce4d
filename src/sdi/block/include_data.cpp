/*
 * Serves includes and sub-models out of the one tree they share: a sub-model's contents are an
 * ordinary include, its body, and the record adds a title, a unit and id offsets. Whatever moves
 * an include or gives a sub-model a body then works out owners and parameter scopes anew and tells
 * the id manager, since these follow from the shape of the tree. A new sub-model gets its ids and
 * title first and its body last, because its place in the tree is copied from the body.
 */
#include "sdi/block/include_data.hpp"

#include <algorithm>

#include "sdi/views/record_selection.hpp"

namespace quarion::sdi {
namespace {

constexpr size_t kMaxSubmodelTitleLength = 159;

Includefile_Begin& IncludeOf(HandleRead handle) { return *handle.As<Includefile_Begin>(); }
SubmodelRecord& SubmodelOf(HandleRead handle) { return *handle.As<SubmodelRecord>(); }

// The pointer leads into the record itself, so a write through it changes the sub-model. Null
// means that the name is no offset, which GetValue and SetValue use as their test.
int32_t* FindOffset(SubmodelRecord& submodel, std::string_view name) {
  const auto field = std::ranges::find(kIdOffsetFields, name, &IdOffsetField::name);
  return field == std::end(kIdOffsetFields) ? nullptr : &(submodel.offsets.*field->member);
}

}  // namespace

// A null handle and one of any other type both give 0, the number of the main deck, so a caller
// that must tell these apart has to look at the handle as well.
uint32_t GetIncludeNumber(HandleRead handle) {
  if (handle && handle.type == kIncludeCategory) return IncludeOf(handle).id;
  if (handle && handle.type == type_code::kSolverSubmodel) return SubmodelOf(handle).include_id;
  return 0;
}

// ---- The tree

bool IncludeTreeData::SetInclude(HandleRead entity, HandleRead parent) {
  const uint32_t id = GetIncludeNumber(entity);
  const uint32_t parent_id = GetIncludeNumber(parent);
  // A null parent means the main deck and passes; a parent that is there but gives 0 is neither
  // include nor sub-model and is refused. The second test keeps the tree free of loops: with 3
  // inside 2 inside 1, moving 1 into 3 fails. A loop would keep the climb in
  // PropagateShadowSubmodelIds from ending.
  if ((parent && parent_id == 0) || tree().IsWithin(parent_id, id)) return false;
  tree().FindInclude(id)->parent_id = parent_id;
  // The sub-model keeps a copy of its body's parent, which has to follow before the scopes are
  // nested by it below.
  if (SubmodelRecord* submodel = tree().SubmodelWithBody(id))
    submodel->parent_include_id = parent_id;
  PropagateShadowSubmodelIds();
  return true;
}

Includefile_Begin& IncludeTreeData::AddInclude(std::string_view name) {
  Includefile_Begin& include = tree().AddInclude(view().GetCurrentIncludeId());
  include.name = name;
  ids_.OffsetsChanged();
  return include;
}

// The sub-model takes its place from the body, whatever parent it had before.
void IncludeTreeData::SetBody(SubmodelRecord& submodel, const Includefile_Begin& body) {
  tree().SetBody(submodel, body.id);
  submodel.parent_include_id = body.parent_id;
  PropagateShadowSubmodelIds();
}

/// Works out anew which sub-model owns each include, and how the scopes of parameters nest.
void IncludeTreeData::PropagateShadowSubmodelIds() {
  for (const Includefile_Begin& include : tree().includes) {
    // Climbs from the include itself towards the main deck and stops at the first body of a
    // sub-model. If 5 lies in 4, and 4 is a body in the main deck, both get owner 4; without a
    // body on the way the owner is 0. The owner is the number of the body, not the id of the
    // sub-model.
    uint32_t owner = include.id;
    while (owner != 0 && !tree().SubmodelWithBody(owner))
      owner = tree().FindInclude(owner)->parent_id;
    tree().SetIncludeOwner(include.id, owner);
  }
  for (const SubmodelRecord& submodel : tree().submodels) {
    // Scopes go by unique_id, which stays when SetId gives the sub-model another id.
    model_.parameters.SetParentScope(submodel.unique_id,
                                     tree().ScopeOf(submodel.parent_include_id));
  }
  ids_.OffsetsChanged();
}

// ---- Includes

std::unique_ptr<SDISelectionData> IncludeData::Select(EntityType type, std::string_view,
                                                      const Filter*) const {
  return SelectRecords<Includefile_Begin>(type, tree().includes);
}

HandleRead IncludeData::FindById(EntityType type, uint32_t id) const {
  const Includefile_Begin* include = tree().FindInclude(id);
  return include ? HandleRead(type, include) : HandleRead();
}

// The id asked for is not used: the tree numbers the include, and callers must read the number
// back from the handle.
HandleRead IncludeData::Create(EntityType type, std::string_view, std::string_view name, uint32_t) {
  return {type, &AddInclude(name)};
}

uint32_t IncludeData::GetId(HandleRead include) const { return IncludeOf(include).id; }

std::string_view IncludeData::ViewName(HandleRead include, std::string&) const {
  const Includefile_Begin& record = IncludeOf(include);
  // The body of a sub-model goes by its name even where it has a file name.
  const bool is_file = !record.file_name.empty() && !tree().SubmodelWithBody(record.id);
  return is_file ? record.file_name : record.name;
}

uint32_t IncludeData::GetIncludeId(HandleRead include) const {
  return IncludeOf(include).parent_id;
}

bool IncludeData::GetValue(HandleRead include, const AttributeKey& key, sdiValue& value) const {
  const SubmodelRecord* shadow = tree().SubmodelWithBody(GetId(include));
  // An include that is no body still answers, with 0.
  const uint32_t shadow_id = shadow ? shadow->id : 0;
  if (key.name == "shadow_submodelid") {
    value = shadow_id;
  } else if (key.name == "shadow_submodel") {
    value = sdiValueEntity(type_code::kSolverSubmodel, shadow_id);
  } else {
    return false;
  }
  return true;
}

bool IncludeData::SetValue(HandleRead include, const AttributeKey& key, const sdiValue& value) {
  if (key.name != "shadow_submodelid" && key.name != "shadow_submodel") return false;
  // Either key takes the id of a sub-model; if none has it, nothing changes and the result is
  // false.
  const HandleRead shadow = view().Find(type_code::kSolverSubmodel, CoerceValueToUInt(value));
  if (shadow) SetBody(SubmodelOf(shadow), IncludeOf(include));
  return shadow.IsValid();
}

// ---- Sub-models

std::unique_ptr<SDISelectionData> SubmodelData::Select(EntityType type, std::string_view,
                                                       const Filter*) const {
  return SelectRecords<SubmodelRecord>(type, tree().submodels);
}

HandleRead SubmodelData::Create(EntityType type, std::string_view, std::string_view name,
                                uint32_t id) {
  SubmodelRecord& submodel = tree().submodels.Add();
  submodel.id = submodel.unique_id = id;
  SetName({type, &submodel}, name);
  // The body goes into the current include and gets the name in full, while the title above is cut
  // to its greatest length.
  SetBody(submodel, AddInclude(name));
  return {type, &submodel};
}

uint32_t SubmodelData::GetId(HandleRead submodel) const { return SubmodelOf(submodel).id; }

bool SubmodelData::SetId(HandleRead submodel, uint32_t id) {
  SubmodelOf(submodel).id = id;
  return true;
}

std::string_view SubmodelData::ViewName(HandleRead submodel, std::string&) const {
  return SubmodelOf(submodel).title;
}

bool SubmodelData::SetName(HandleRead submodel, std::string_view name) {
  SubmodelOf(submodel).title = name.substr(0, kMaxSubmodelTitleLength);
  return true;
}

uint32_t SubmodelData::GetIncludeId(HandleRead submodel) const {
  return SubmodelOf(submodel).parent_include_id;
}

bool SubmodelData::GetValue(HandleRead submodel, const AttributeKey& key, sdiValue& value) const {
  SubmodelRecord& record = SubmodelOf(submodel);
  if (const int32_t* offset = FindOffset(record, key.name)) {
    value = *offset;
  } else if (key.name == "unitid") {
    value = sdiValueEntity(view().types().unit, record.unit_id);
  } else if (key.name == "versionnumber") {
    value = record.version;
  } else {
    return false;
  }
  return true;
}

bool SubmodelData::SetValue(HandleRead submodel, const AttributeKey& key, const sdiValue& value) {
  SubmodelRecord& record = SubmodelOf(submodel);
  if (key.name == "unitid") {
    record.unit_id = value.GetOr<sdiValueEntity>().id;
    return true;
  }
  int32_t* offset = FindOffset(record, key.name);
  // Text is refused. An empty value is accepted but leaves the offset as it was.
  if (!offset || value.GetValueType() == ValueType::kString) return false;
  if (!value.empty()) *offset = CoerceValueToInt(value);
  ids().OffsetsChanged();
  return true;
}

}  // namespace quarion::sdi
