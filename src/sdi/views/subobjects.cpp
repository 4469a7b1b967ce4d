/*
 * Makes the sub-objects that an instance's attributes hold, and keeps two lists in step: the
 * instance's sub-objects and the references to them. AddSubobject makes one and returns its
 * reference, which the caller must store. CreateSubobjectsFromDescriptor repeats that until the
 * arrays are long enough; EnsureSubobject then finds the place of one row.
 */
#include "sdi/views/subobjects.hpp"

#include <algorithm>

#include "reader/instance/attribute_functions.hpp"
#include "sdi/views/model_view_po.hpp"

namespace quarion::sdi {
namespace {

ObjectRef AddSubobject(NOXPreObject& parent, const KeywordSchema& schema,
                       std::string_view keyword) {
  // Taken before the new one is added: with three sub-objects of whatever keywords present, the
  // next gets id 4.
  const auto id = static_cast<uint32_t>(parent.GetSubObjects().size() + 1);
  // A conversion fills a sub-object before it makes the next of its keyword, or makes a run of them
  // and then fills each: a sub-object reserves the table sizes of the last one that was filled, so
  // that its tables lie in its slot.
  KeywordSchema::MadeSubobjects& made = schema.SubobjectsMade(keyword);
  if (const PreObjectPtr last = made.last.lock()) {
    // A last sub-object still at default sizes teaches nothing, so the sizes noted earlier stay in
    // use.
    if (const AttributeTables::TableSizes sizes = last->GetTableSizes();
        sizes != AttributeTables::TableSizes{}) {
      made.sizes = sizes;
    }
  }
  PreObjectPtr subobject =
      CreatePreObjectIn(schema.SubobjectSlab(), made.sizes, keyword, {}, parent.GetTitle(), id);
  made.last = subobject;
  parent.AddSubObject(std::move(subobject)).SetIncludeId(parent.GetIncludeId());
  return ObjectRef::ById(kdTypeName(GetEntityTypeFromKeyword(keyword)), id);
}

}  // namespace

void CreateSubobjectsFromDescriptor(NOXPreObject& instance, const KeywordSchema& schema,
                                    const Attribute& size, int count) {
  for (const int ikeyword : size.users) {
    const Attribute& holder = *schema.descriptor().findAttribute(ikeyword);
    if (holder.value_type != ValueType::kObject || count <= 0) continue;
    const std::string& keyword = schema.GetSubobjectKeyword(holder);
    if (keyword.empty()) continue;
    std::vector<ObjectRef>& references = instance.EditArray<ObjectRef>(holder.skeyword);
    // Room for the whole run at once, still growing geometrically when rows come one at a time.
    if (std::ssize(references) < count) {
      const auto make_room = [](auto& list, size_t size) {
        // At capacity 8, a need for 9 reserves 16 and a need for 40 reserves 40.
        if (size > list.capacity()) list.reserve(std::max(size, 2 * list.capacity()));
      };
      make_room(references, count);
      std::vector<PreObjectPtr>& subobjects = instance.EditSubObjects();
      // Only the missing ones need room: with 2 of 5 references and 10 sub-objects present, that
      // is 13. The check above keeps the unsigned difference from wrapping.
      make_room(subobjects, subobjects.size() + (count - references.size()));
    }
    // Arrays only grow here; a count below the present length removes nothing.
    while (std::ssize(references) < count) {
      references.push_back(AddSubobject(instance, schema, keyword));
    }
  }
}

std::optional<size_t> EnsureSubobject(const ModelViewPO& view, NOXPreObject& instance,
                                      const KeywordSchema& schema, const SubobjectRecord& record,
                                      uint32_t row) {
  const KdDescriptor_t& descriptor = schema.descriptor();
  const Attribute* holder = descriptor.findAttribute(record.attribute);
  if (!holder) return std::nullopt;
  if (holder->kind == AttributeKind::kValue) {
    instance.Add<ObjectRef>(holder->skeyword, AddSubobject(instance, schema, record.keyword));
    return instance.GetSubObjects().size() - 1;
  }

  const Attribute* size = descriptor.findAttribute(descriptor.getSizeIKeyword(holder->ikeyword));
  if (!size) return std::nullopt;
  CreateSubobjectsFromDescriptor(instance, schema, *size, static_cast<int>(row + 1));

  const std::vector<ObjectRef>& references = instance.GetArray<ObjectRef>(holder->skeyword);
  // The call above adds nothing when the schema has no keyword for the holder, so the row may
  // still be absent.
  if (row >= references.size()) return std::nullopt;
  const KeywordSchema* kind = view.schemas().OfKernelKeyword(record.keyword);
  const std::vector<PreObjectPtr>& subobjects = instance.GetSubObjects();
  for (size_t index = subobjects.size(); index-- > 0;) {
    const NOXPreObject& subobject = *subobjects[index];
    // The search runs from the back, where a row just made lies. Id and schema must both match.
    if (subobject.GetId() == references[row].id() && view.schemas().Of(subobject) == kind) {
      return index;
    }
  }
  return std::nullopt;
}

}  // namespace quarion::sdi
