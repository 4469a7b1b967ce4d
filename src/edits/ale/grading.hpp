#pragma once

// Geometric grading of the structured ALE mesh. A pair of control points of length L holds m
// elements whose lengths grow by a common ratio q: element t is d·q^t long, and the m lengths add
// up to L. Plain functions over numbers: no model, no state.

#include "sdi/handle.hpp"

namespace quarion::edits::ale {

using Vector3 = sdi::Triple;

/// The common ratio of a pair of `node_count` − 1 elements whose first element takes the fraction
/// `a` of the pair. Throws std::invalid_argument for fewer than two nodes or `a` outside (0, 1),
/// and std::runtime_error when the root cannot be bracketed (one element leaves only q = 1).
double SolveGradingRatio(double a, int node_count);

/// The first element's length of a pair of length `length`, `node_count` − 1 elements and ratio
/// `q`. Ratios 0, 1 and −1 are uniform.
double FirstElementLength(int node_count, double length, double q);

/// The distance covered by the first `steps` elements of a pair with first length `first` and
/// ratio `q`; uniform when q is exactly 1 or 0.
double GradedOffset(int steps, double first, double q);

/// One graded direction of a block: its unit axis, first element length and ratio.
struct GradedAxis {
  Vector3 axis;
  double first = 0;
  double q = 1;
};

/// The grid node `steps` elements from `origin` along the three graded axes of a block.
Vector3 GradedNodePosition(const Vector3& origin, const GradedAxis (&axes)[3],
                           const int (&steps)[3]);

}  // namespace quarion::edits::ale
