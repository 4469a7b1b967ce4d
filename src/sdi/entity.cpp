/*
 * Settles which entity a handle stands for and turns stored ids into handles through the view. A
 * handle wrapped as a node or element passes a filter on its category first, so one of the wrong
 * kind reaches the base constructor as a null handle and the wrapper stays invalid.
 */
#include "sdi/entity.hpp"

namespace quarion::sdi {
namespace {

HandleRead IfOfKind(const ModelViewRead* view, HandleRead handle, EntityKind kind) {
  return handle.GetCategory(view) == kind ? handle : HandleRead();
}

HandleRead AsNode(const ModelViewRead* view, HandleRead handle) {
  if (view && handle.type == 0) handle.type = view->types().node;
  return IfOfKind(view, handle, EntityKind::kNode);
}

HandleRead AsElement(const ModelViewRead* view, HandleRead handle) {
  if (view && handle && handle.type == 0) {
    // The handle's own type is still 0, so a fixed element type leads to the data that serves
    // elements, which then reads the type off the record.
    const auto* data = dynamic_cast<SDIElementData*>(view->GetEntityData(kFirstElementType));
    if (data) handle.type = data->GetElementType(handle.object);
  }
  return IfOfKind(view, handle, EntityKind::kElement);
}

}  // namespace

const std::string& EntityRead::GetKeyword() const {
  // The function returns a reference, so the empty text must outlive the call.
  static const std::string none;
  return data_ ? data_->GetKeyword(handle_) : none;
}

HandleRead EntityRead::GetInclude() const {
  return data_ ? view_->Find(view_->types().include, GetIncludeId()) : HandleRead();
}

HandleRead EntityRead::GetEntity(const AttributeKey& key) const {
  HandleRead referenced;
  handle_.GetEntity(view_, key, referenced);
  return referenced;
}

std::vector<AttributeKey> EntityRead::GetAttributeKeys() const {
  return data_ ? data_->GetAttributeKeys(handle_) : std::vector<AttributeKey>();
}

std::string EntityRead::GetParameterName(const AttributeKey& key, bool* negated) const {
  // Taking the value as a parameter reads it as surely as taking its number.
  if (data_ && view_->read_observer()) view_->read_observer()->OnRead(handle_, key.name);
  ParameterLink link = data_ ? data_->GetParameter(handle_, key) : ParameterLink();
  if (negated && !link.name.empty()) *negated = link.negated;
  // A member of a local is not moved on return by itself; the cast spares a copy of the name.
  return std::move(link.name);
}

NodeRead::NodeRead(const ModelViewRead* view, HandleRead handle)
    : EntityRead(view, AsNode(view, handle)) {}

ElementRead::ElementRead(const ModelViewRead* view, HandleRead handle)
    : EntityRead(view, AsElement(view, handle)) {}

std::vector<HandleRead> ElementRead::GetNodes() const {
  std::vector<HandleRead> nodes;
  // Ids that find nothing are kept in, so place i of the result matches place i of the record.
  for (const uint32_t id : GetNodeIds()) nodes.push_back(view_->Find(view_->types().node, id));
  return nodes;
}

HandleRead ElementRead::GetPart() const {
  return data_ ? view_->Find(view_->types().part, GetPartId()) : HandleRead();
}

}  // namespace quarion::sdi
