/*
 * Finds what a keyword instance refers to, for two uses: a map from referenced ids to the places
 * that hold them, and a set of the referenced type and id pairs. Both collectors hand a callback
 * to ForEachObjectAttribute, which reads the object attributes through the descriptor and goes
 * down into sub-objects. They differ in how they settle the type: GetObjectAttributeType gives one
 * kernel type, GetReferenceTypes a list of entity types.
 */
#include "sdi/views/references.hpp"

#include <span>

#include "descriptor/model/descriptor.hpp"
#include "sdi/views/referenced_type.hpp"

namespace quarion::sdi {
namespace {

/// Calls `visit(holder, attribute, references)` for each object attribute that the instance and its
/// sub-objects hold.
template <typename Visitor>
void ForEachObjectAttribute(const ModelViewPO& view, const NOXPreObject& instance,
                            const Visitor& visit) {
  const KdDescriptor_t* descriptor = view.GetPreObjectDescriptor(instance);
  if (!descriptor) return;
  for (const int ikeyword : *descriptor) {
    const Attribute& attribute = *descriptor->findAttribute(ikeyword);
    if (attribute.value_type != ValueType::kObject) continue;
    if (attribute.is_array()) {
      visit(instance, attribute, instance.GetArray<ObjectRef>(attribute.skeyword));
    } else if (const ObjectRef* reference = instance.FindValue<ObjectRef>(attribute.skeyword)) {
      visit(instance, attribute, std::span(reference, 1));
    }
  }
  // Each sub-object is read with its own descriptor and becomes the holder in its turn, so the
  // callbacks see it and not the outer instance.
  for (const PreObjectPtr& subobject : instance.GetSubObjects()) {
    ForEachObjectAttribute(view, *subobject, visit);
  }
}

uint32_t GetObjectAttributeType(const NOXPreObject& instance, const Attribute& attribute) {
  // A sub-object attribute answers 0, so it does not match a search for a real type.
  if (attribute.object_type == type_code::kSubobject) return 0;
  if (attribute.object_type != type_code::kMultiObject) return attribute.object_type;
  return kdTypeCode(GetTypeAttribute(instance, attribute.skeyword));
}

/// The types of set that the attribute may refer to, up to the first that is unknown.
std::vector<EntityType> GetReferenceTypes(const ModelViewPO& view, const NOXPreObject& instance,
                                          const Attribute& attribute) {
  if (attribute.object_type != type_code::kSets &&
      attribute.object_type != type_code::kMultiObject) {
    return {};
  }
  if (std::string_view named = GetTypeAttribute(instance, attribute.skeyword); !named.empty()) {
    const auto skip = [&](std::string_view prefix) {
      const bool is_there = named.starts_with(prefix);
      if (is_there) named.remove_prefix(prefix.size());
      return is_there;
    };
    skip("/");
    // "/SETS/ABC" and "SETS/ABC" both leave "ABC" as the kind to look up. A type text that does
    // not start with SETS names something other than a set and gives no types.
    if (!skip("SETS")) return {};
    skip("/");
    return {view.mapper().FindTypeOfKind(named)};
  }

  std::vector<EntityType> types;
  for (const AllowedTarget& target : attribute.allowed_targets) {
    // Targets other than sets are passed over, but a set target without a subtype ends the list,
    // as it names no kind to look up.
    if (target.type != type_code::kSets) continue;
    if (target.subtype.empty()) break;
    if (types.emplace_back(view.mapper().FindTypeOfKind(target.subtype)) == 0) break;
  }
  return types;
}

}  // namespace

void CollectReferencesTo(const NOXPreObject& instance, uint32_t type, ReferenceMap& references,
                         const ModelViewPO& view) {
  ForEachObjectAttribute(
      view, instance,
      [&](const NOXPreObject& holder, const Attribute& attribute, std::span<const ObjectRef> held) {
        if (GetObjectAttributeType(holder, attribute) != type) return;
        // Each row gets its own entry: a list of 7, 9, 7 files two under id 7, with index 0 and 2.
        // A scalar has kNoIndex instead.
        for (uint32_t index = 0; index < held.size(); ++index) {
          references[held[index].id()].push_back({holder.GetId(), holder.GetInputFullType(),
                                                  attribute.skeyword, attribute.title,
                                                  attribute.is_array() ? index : kNoIndex});
        }
      });
}

void CollectReferencedEntities(const NOXPreObject& instance, ReferencedSet& referenced,
                               const ModelViewPO& view) {
  ForEachObjectAttribute(
      view, instance,
      [&](const NOXPreObject& holder, const Attribute& attribute, std::span<const ObjectRef> held) {
        for (const EntityType type : GetReferenceTypes(view, holder, attribute)) {
          // The ids are not looked up, so with two allowed types and three references six pairs
          // are put in, whether or not such entities exist.
          for (const ObjectRef& reference : held) referenced.emplace(type, reference.id());
        }
      });
}

}  // namespace quarion::sdi
