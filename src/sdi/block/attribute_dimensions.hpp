#pragma once

#include <optional>
#include <string_view>

#include "sdi/entity.hpp"

namespace quarion::sdi {

/// The powers of the base units in a quantity: 1, 0 and -1 for a velocity.
struct DimensionExponents {
  bool operator==(const DimensionExponents&) const = default;

  double length = 0;
  double mass = 0;
  double time = 0;
};

/// The dimension that its descriptor gives an attribute of a keyword instance or, failing that, of
/// the first of its sub-objects to have one. `name` may be a solver name.
std::optional<DimensionExponents> GetAttributeDimensionValues(const EntityRead& entity,
                                                              std::string_view name);

}  // namespace quarion::sdi
