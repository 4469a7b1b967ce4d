#pragma once

#include <cstdint>
#include <string_view>

#include "convert/core/conversion.hpp"

// The block parts of an LS-DYNA part whose discrete elements stand partly in copies of it, one for
// each scale factor S of their force (`Conversion::scaled_spring_parts`).

namespace quarion::sdiD2Q {

/// Every block part that holds elements of the LS-DYNA part of that id: the one that
/// `ConvertedPartId` names, then its copies by their factors. A reference to the whole part takes
/// them all, as `Conversion::ConvertedPartIds` gives them.
IdList BlockPartsOf(const Conversion& conversion, uint32_t source_id);

/// How the /MAT/LAW108 of a copy takes the factor S of its elements' force, by the LS-DYNA spring
/// law of the part.
enum class ForceScaling {
  /// No term of the law's force that the model holds takes a factor: S is told (200328).
  kNone,
  /// Its stiffnesses, its dampings and the scale of its force curve: the elastic, elastoplastic and
  /// inelastic springs and the viscous damper.
  kStiffnesses,
  /// Copies of its curves of force, whose ordinates the factor scales: the nonlinear elastic
  /// spring's force (not the factor of its rate), the nonlinear damper's and the general
  /// spring's loading and unloading.
  kForceCurves,
};
ForceScaling ForceScalingOf(std::string_view material_keyword);

}  // namespace quarion::sdiD2Q
