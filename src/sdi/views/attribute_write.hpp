#pragma once

#include "sdi/views/model_view_po.hpp"

namespace quarion::sdi {

/// From best to worst.
enum class WriteResult {
  kStored,
  /// Stored, but under another type or shape than the descriptor's, or as zero.
  kMismatched,
  kNothingStored,
};

/// Writes an attribute of a keyword instance, converting numbers to its type. "unitid" and
/// "solverkeyword" set the instance's unit and input keyword.
///
/// An array grows to hold the row, and a list replaces it; neither changes its size attribute.
/// Writing a size makes the sub-objects that it counts. A name that only a kind of sub-object has
/// goes to the sub-object at the key's row, which is made if need be; a list for a scalar of
/// sub-objects is spread over them.
///
/// With a `link`, the field is recorded as given by that parameter.
WriteResult SetPreObjectAttributeValue(const ModelViewPO& view, NOXPreObject& instance,
                                       const AttributeKey& key, const sdiValue& value,
                                       const ParameterLink* link = nullptr);

/// Gives an attribute the value of a parameter, and records the link on both sides. `entity` is
/// that of the instance.
bool LinkAttributeToParameter(ModelViewPO& view, HandleRead entity, const AttributeKey& key,
                              const ParameterLink& link);

}  // namespace quarion::sdi
