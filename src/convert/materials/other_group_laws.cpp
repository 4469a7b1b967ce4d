#include "convert/materials/laws.hpp"

// The laws that another group's converters make. Until a converter lands here, its materials are
// reported as not converted, and get no law, rather than one that lacks its curves.

namespace quarion::sdiD2Q {

void ConvertHoneycomb(const Source& material, MaterialContext& context) {
  context.conversion.ReportAbout(kNotConverted, material);
}

}  // namespace quarion::sdiD2Q
