#pragma once

#include "convert/materials/material_context.hpp"

// The converters that the material pass routes to.

namespace quarion::sdiD2Q {

void ConvertElastic(const Source& material, MaterialContext& context);
void ConvertBlatzKoRubber(const Source& material, MaterialContext& context);
void ConvertNull(const Source& material, MaterialContext& context);
void ConvertSpringMaterial(const Source& material, MaterialContext& context);
void ConvertIsotropicElasticPlastic(const Source& material, MaterialContext& context);
void ConvertSimplifiedJohnsonCook(const Source& material, MaterialContext& context);

void ConvertOrthotropicElastic(const Source& material, MaterialContext& context);
void ConvertPlasticKinematic(const Source& material, MaterialContext& context);
void ConvertShapeMemory(const Source& material, MaterialContext& context);

/// Makes the law of a card laid out as piecewise linear plasticity a Cowper-Symonds law, which
/// hardens linearly unless the card's stress-strain curve is given. Converters call it instead of
/// making a law of their own, and may then add to `context.law`.
void CreateLaw44(const Source& material, MaterialContext& context);

}  // namespace quarion::sdiD2Q
