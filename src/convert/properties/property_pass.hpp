#pragma once

#include "convert/core/part_references.hpp"

namespace quarion::sdiD2Q {

/// Makes a property for each pair of section and material that parts have, and has the block parts
/// refer to it. The last pair of a section keeps its id.
void ConvertProperties(Conversion& conversion, PartReferenceMaps references);

/// Whether the property pass builds a property of the section keyword; the sections of other
/// forms are told as not converted.
bool IsConvertedSection(std::string_view keyword);

/// Whether no block shell has LS-DYNA's shell formulation (ELFORM of *SECTION_SHELL): the 2D
/// model's, 12 to 15, and 99. Their property takes none of the formulation's settings, and is
/// told with what it takes of the thickness.
bool IsFormulationOfNoBlockShell(int form);

}  // namespace quarion::sdiD2Q
