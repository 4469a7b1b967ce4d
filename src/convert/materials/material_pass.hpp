#pragma once

#include "convert/core/part_references.hpp"

namespace quarion::sdiD2Q {

/// Converts the material of every part, once for each section that it is combined with, and has
/// the block part refer to it; then the add-on cards of the materials. Materials that no part uses
/// are left out. A property of the block deck that a part names counts as a section. The pass
/// strikes the sections off its copies of the maps as it serves them.
void ConvertMaterials(Conversion& conversion, PartReferenceMaps::Partners sections_by_material,
                      PartReferenceMaps::Partners block_properties_by_material);

/// Whether the material pass converts the keyword: a law of its own, an add-on card or a nonlocal
/// definition. Laws that only the rules map are not among them.
bool IsConvertedMaterial(std::string_view keyword);

/// Whether an equation of state of this keyword is converted with the law of its part.
bool IsConvertedEquationOfState(std::string_view keyword);

/// Tells that the equation of state `card` is not converted (200001), once for the cards of its
/// keyword, at the deck's first, the others in its roll. Named by `id` where a part names it by
/// an id that its card does not give as its own.
void TellEquationOfStateNotConverted(Conversion& conversion, const Source& card, uint32_t id = 0);

}  // namespace quarion::sdiD2Q
