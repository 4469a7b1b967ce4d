#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// What the builder of a property is told.
struct PropertyContext {
  /// With the section's title, and logged. It also has the section's id, unless that is taken or
  /// other materials still wait for the section.
  Target NewProperty(std::string_view keyword) const;

  Conversion& conversion;
  /// The first part with this pair of section and material.
  Source part;
  Source section;
  Source material;
  bool is_shared;
};

/// Gives an invalid entity for a combination that it cannot convert.
using PropertyBuilder = Target (*)(const PropertyContext& context);

Target ConvertShellProperty(const PropertyContext& context);
Target ConvertSolidProperty(const PropertyContext& context);

}  // namespace quarion::sdiD2Q
