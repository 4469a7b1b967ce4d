#include "sdi/views/referenced_type.hpp"

#include <algorithm>

#include "sdi/views/keyword_schema.hpp"

namespace quarion::sdi {
namespace {

/// The type of whatever has the id in a category, whose last type is `last`; else `last`.
EntityType FindTypeById(const ModelViewPO& view, uint32_t category, EntityType last, uint32_t id) {
  const NOXPreObject* instance = view.FindInTable(category, id);
  if (instance && !instance->GetInputFullType().empty()) {
    return view.GetEntityType(instance->GetInputFullType());
  }
  for (EntityType type = last; type != 0 && view.GetTypeCategory(type) == category; --type) {
    if (view.mapper().FindRecord(type) && view.Find(type, id)) return type;
  }
  return last;
}

}  // namespace

std::string_view GetTypeAttribute(const NOXPreObject& instance, std::string_view name, int row) {
  const std::string companion = std::string(name) + "_type";
  const std::vector<std::string>& rows = instance.GetArray<std::string>(companion);
  const std::string& text =
      row >= 0 && row < std::ssize(rows) ? rows[row] : instance.Get<std::string>(companion);
  return text.size() > 1 ? std::string_view(text) : std::string_view();
}

bool HasRowTypes(const NOXPreObject& instance, std::string_view name) {
  return !instance.GetArray<std::string>(std::string(name) + "_type").empty();
}

EntityType GetReferencedEntityType(const ModelViewPO& view, const NOXPreObject& instance,
                                   std::string_view name, const ObjectRef& reference,
                                   bool* by_id, int row) {
  if (by_id) *by_id = false;
  const SDITypeMapper& mapper = view.mapper();
  EntityType candidate = 0;
  // A kernel type that has several entity types only gives a candidate.
  const auto decides = [&](uint32_t kernel_type) {
    const auto last = mapper.FindLastTypeOfGroup(kernel_type);
    if (last) candidate = *last;
    return !last;
  };

  uint32_t category = view.schemas().TypeCodeOfSymbol(reference.type());
  if (category != type_code::kMultiObject && decides(category)) return category;

  if (std::string_view named = GetTypeAttribute(instance, name, row); !named.empty()) {
    if (named.starts_with('/')) named.remove_prefix(1);
    if (const size_t slash = named.find('/'); slash != named.npos) {
      if (const EntityType type = mapper.FindTypeOfKind(named.substr(slash + 1))) return type;
    } else {
      category = kdTypeCode(named);
      if (decides(category)) return category;
    }
  }

  const KeywordSchema* schema = view.schemas().Of(instance);
  const Attribute* attribute = schema ? schema->Resolve(name).attribute : nullptr;
  if (!attribute) return candidate;
  // Of the allowed kinds, the first that has an entity of the id: a node group and a set may be
  // allowed alike, and the deck holds only one of them. Without any, the first allowed kind.
  EntityType first_kind = 0;
  for (const AllowedTarget& target : attribute->allowed_targets) {
    if (target.subtype.empty()) {
      if (decides(target.type)) {
        if (by_id) *by_id = first_kind != 0;
        return first_kind ? first_kind : target.type;
      }
    } else if (const EntityType type = mapper.FindTypeOfKind(target.subtype)) {
      if (by_id) *by_id = true;
      if (view.Find(type, reference.id())) return type;
      if (!first_kind) first_kind = type;
    }
  }
  if (first_kind) return first_kind;
  if (by_id) *by_id = true;
  return FindTypeById(view, category, candidate, reference.id());
}

bool HaveOneKernelType(const std::vector<ObjectRef>& rows) {
  const auto typed =
      std::ranges::find_if(rows, [](const ObjectRef& row) { return !row.type().empty(); });
  return std::all_of(typed, rows.end(), [&](const ObjectRef& row) {
    return row.type().empty() || row.type() == typed->type();
  });
}

}  // namespace quarion::sdi
