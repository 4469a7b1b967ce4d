#pragma once

#include <string_view>
#include <vector>

#include "reader/instance/pre_object.hpp"
#include "sdi/views/model_view_po.hpp"

namespace quarion::sdi {

/// What an instance says about the kind that one of its references is to: the text of the attribute
/// `<name>_type`, or of its element `row` where that is an array that has one. Empty when that is
/// missing or shorter than two characters.
std::string_view GetTypeAttribute(const NOXPreObject& instance, std::string_view name,
                                  int row = -1);

/// Whether the rows of the reference array `name` say their kinds one by one.
bool HasRowTypes(const NOXPreObject& instance, std::string_view name);

/// The entity type that a stored reference, of the array's `row` or of a scalar, names. It holds
/// only a kernel type; where that has several entity types, these decide in turn: the type
/// attribute, the kinds that the descriptor allows, and whichever entity has the id. `by_id`,
/// where given, tells whether the id decided, so that another id of the same kernel type may name
/// another type.
EntityType GetReferencedEntityType(const ModelViewPO& view, const NOXPreObject& instance,
                                   std::string_view name, const ObjectRef& reference,
                                   bool* by_id = nullptr, int row = -1);

/// Whether the typed rows of a stored list all hold one kernel type.
bool HaveOneKernelType(const std::vector<ObjectRef>& rows);

}  // namespace quarion::sdi
