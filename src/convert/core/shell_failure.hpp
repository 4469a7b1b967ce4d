#pragma once

#include "convert/core/source.hpp"

namespace quarion::sdiD2Q {

/// How many integration points of a shell must fail, as the section of a part has them. LS-DYNA
/// counts the failed points; the solver takes the share of the thickness or of the volume that
/// they stand for.
struct ShellFailure {
  /// Of the section of `part`; `found` is false for a part that is invalid.
  static ShellFailure Of(const Source& part);

  /// Formulations with several points in the plane, where a share of the thickness is counted.
  bool IsMultiPoint() const;
  /// Formulations whose failure is a share of the volume.
  bool IsByVolume() const { return formulation == 23 || formulation == 24; }
  /// The share of the thickness that a percentage (-100 to 0) or a percentage past 100 (below
  /// -100) of the points stands for.
  static double PercentShare(double failed_points);
  /// The share of the thickness that holds `failed_points` points of `points` through it, or
  /// their percentage as above; 0 for fewer than two points, and for more than 7.
  double ThicknessShare(double failed_points) const;

  bool found = false;
  int formulation = 0;
  int points = 0;
};

}  // namespace quarion::sdiD2Q
