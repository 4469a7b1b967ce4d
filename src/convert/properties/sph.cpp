#include "convert/core/field_census.hpp"
#include "convert/properties/builders.hpp"

namespace quarion::sdiD2Q {

Target ConvertSphProperty(const PropertyContext& context) {
  const Source& section = context.section;
  // Particles of another material need a property of their own, and the section's id is taken.
  const Target sph = context.NewProperty("/PROP/SPH", false);
  if (section.Real("CSLH") > 0) {
    // The first length is the deck's, or the factor's share of the spacing of the particles.
    sph.Set("h_1D", 0).Copy(section, {{"SPHINI", "h"}, {"CSLH", "hcst"}});
    // LS-DYNA bounds the smoothing length by HMIN and HMAX times the first; the property of a
    // first length has no place for other bounds than their defaults.
    for (const char* bound : {"HMIN", "HMAX"}) {
      if (GivesValue(section, bound)) context.conversion.TellFieldNotConverted(section, bound);
    }
  } else {
    sph.Set("h_1D", 2).Copy(section, {{"HMIN", "hmin"}, {"HMAX", "hmax"}, {"CSLH", "hcst"}});
    // Bounds alone: the block property has no place for a first length of its own.
    if (section.Real("SPHINI") != 0) context.conversion.TellFieldNotConverted(section, "SPHINI");
  }
  return sph.Set("ORDER", section.Int("SPHKERN") == 2 ? 2 : 0);
}

}  // namespace quarion::sdiD2Q
