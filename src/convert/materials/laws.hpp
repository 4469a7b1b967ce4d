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

}  // namespace quarion::sdiD2Q
