#pragma once

#include "convert/core/source.hpp"

// How an LS-DYNA material gives its axes. Its descriptor reads the axis option as `axisOptFlag`:
// AOPT plus 1, or 6 for a coordinate system, whose id `LSD_SYSTEM` then holds. An AOPT that
// LS-DYNA does not read (above 4, or not whole) is none of these: no family takes axes from it.

namespace quarion::sdiD2Q {

enum class AxisOptionCode {
  kNone = 0,
  kByElement = 1,
  kByPoint = 2,
  kByVectors = 3,
  kByNormal = 4,
  kByCylinder = 5,
  kBySystem = 6,
  kUnknown = -1,
};

/// The one reading of a material's AOPT for every family.
AxisOptionCode AxisOption(const Source& material);

}  // namespace quarion::sdiD2Q
