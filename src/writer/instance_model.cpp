/*
 * Follows the object being written by a borrowed pointer. A caller saves the state before it moves
 * and restores it afterwards; saves may nest, and a restore without a save changes nothing.
 */
#include "writer/instance_model.hpp"

#include "reader/instance/attribute_functions.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion {

void InstanceModel::RestoreState() {
  if (saved_.empty()) return;
  current_ = saved_.back();
  saved_.pop_back();
}

int InstanceModel::GetCurrentType() const { return current_ ? current_->GetTypeCode() : 0; }

bool InstanceModel::MoveTo(std::string_view type_name, const ObjectRef& reference, int) {
  const NOXPreObject* found = nullptr;
  // Sub-objects of the current object go before outside entities. An id of 0 is not looked up at
  // all, and so counts as a failure.
  if (current_ && reference.id() != 0) found = current_->FindSubObjectById(reference.id());
  if (!found && reference.id() != 0) found = FindEntity(type_name, reference);
  current_ = found;
  return found != nullptr;
}

void InstanceModel::Fill(NOXPreObject& instance, const KdDescriptor_t&, const AttributeSelection&,
                         int) {
  if (current_) instance.CopyFrom(*current_);
}

int InstanceModel::GetTypeCode(std::string_view literal) const {
  return GetEntityTypeFromKeyword(literal);
}

}  // namespace quarion
