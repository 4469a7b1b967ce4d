#pragma once

#include <cstdint>
#include <map>
#include <span>

#include "convert/core/curve.hpp"

// Reworkings of the load curves of materials before they become functions of the block model.

namespace quarion::sdiD2Q {

/// A curve of force against plastic displacement, as one of force against total displacement
/// (the force over `stiffness` added), through the origin and turned half a circle about it into
/// the negative quadrant. A curve that already runs through the origin is rebuilt from its
/// positive half; one whose middle point is still negative comes back as it is.
Curve MadeSymmetric(Curve curve, double stiffness);

/// The points after the first, each turned half a circle about the origin, in front of the curve
/// in rising order: a curve that starts at the origin comes back point-symmetric through it once.
Curve MirroredAfterFirst(const Curve& curve);

/// Whether every point of the curve is a finite number. Formulas over a material's constants divide
/// by some of them; a curve that comes out infinite is not written.
bool IsFinite(const Curve& curve);

/// A curve that is being reworked for a material: its points, and whether they were rewritten.
struct CurveDraft {
  bool is_rewritten = false;
  Curve curve;
};

/// Rewrites, once, each of the curves whose abscissa is a relative volume (a first abscissa above
/// 0) as a curve over the volumetric strain 1 - V, by rising strain. Ids of no curve are passed
/// over; an id missing from `drafts` gets an empty draft.
void RewriteRelativeVolumeCurves(std::span<const uint32_t> ids,
                                 std::map<uint32_t, CurveDraft>& drafts);

}  // namespace quarion::sdiD2Q
