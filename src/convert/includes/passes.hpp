#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// Mirrors the tree of include files. An *INCLUDE_TRANSFORM also gets a sub-model around its file,
/// which has its transformation and its units.
void ConvertIncludes(Conversion& conversion, bool apply_offsets);

/// Makes a /TRANSFORM for each step of a *DEFINE_TRANSFORMATION, applied to an LS-DYNA node set or
/// to a sub-model; 0 is none. `applier` is the *INCLUDE_TRANSFORM or *NODE_TRANSFORM that applies
/// it, which places the nodes that its steps name. The steps are made of `user` too, if given.
void ConvertTransformation(Conversion& conversion, uint32_t transformation_id, uint32_t node_set_id,
                           uint32_t submodel_id, const Source& applier, const Source& user = {});

/// Applies the *DEFINE_TRANSFORMATION of each *NODE_TRANSFORM to the group of its node set. Runs
/// after the set pass.
void ConvertNodeTransforms(Conversion& conversion);

/// Keeps the parameters, with their expressions rewritten for the block format.
void ConvertParameters(Conversion& conversion);

}  // namespace quarion::sdiD2Q
