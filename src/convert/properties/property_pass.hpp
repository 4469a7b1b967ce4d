#pragma once

#include "convert/core/part_references.hpp"

namespace quarion::sdiD2Q {

/// Makes a property for each pair of section and material that parts have, and has the block parts
/// refer to it. The last pair of a section keeps its id.
void ConvertProperties(Conversion& conversion, PartReferenceMaps references);

/// Whether the property pass builds a property of the section keyword; the sections of other
/// forms are told as not converted.
bool IsConvertedSection(std::string_view keyword);

}  // namespace quarion::sdiD2Q
