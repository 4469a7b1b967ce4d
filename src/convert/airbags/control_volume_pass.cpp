#include "convert/airbags/passes.hpp"
#include "convert/airbags/workers.hpp"

namespace quarion::sdiD2Q {
namespace airbags {

const Target& ReferToBagSurface(const Target& volume, const Source& bag) {
  // The set pass has shifted the ids of sets in includes already, so no offset is added here.
  const std::string_view kind = bag.Int("SIDTYP") == 0 ? "*SET_SEGMENT" : "*SET_PART";
  return volume.ReferToSet("surf_IDex", kind, bag.Id("SID"));
}

void ConvertAdiabaticGasModel(Conversion& conversion) {
  for (const Source& bag : conversion.Sources("*AIRBAG_ADIABATIC_GAS_MODEL")) {
    const Target volume = conversion.Convert(bag, "/MONVOL/GAS");
    if (!volume) continue;
    volume.Copy(bag, {{"GAMMA", "Gamma"}, {"PE", "Pext"}})
        .Set("Pini", bag.RealOr("PSF", 1) * bag.Real("P0"));
    ReferToBagSurface(volume, bag);
  }
}

void ConvertDatabaseAbstat(Conversion& conversion) {
  auto requests = conversion.Sources("*DATABASE_ABSTAT");
  if (requests.empty()) return;
  // Only the volumes made so far are listed: those of the airbags converted before this step, and
  // those that the block deck had.
  IdList volumes;
  for (const Target& volume : conversion.Targets("/MONVOL")) volumes.push_back(volume.id());
  if (volumes.empty()) return;
  const size_t count = volumes.size();
  conversion.Create("/TH/MONV", "TH-MONV")
      .SetCount("Number_Of_Variables", 2)
      .Set("var", sdiStringList{"DEF", "GAS"})
      .SetCount("idsmax", count)
      .ReferAll("Obj", "/MONVOL", std::move(volumes))
      .LogFrom(*requests.begin());
}

}  // namespace airbags

void ConvertControlVolume(Conversion& conversion) {
  // The time histories list the volumes of the workers before them.
  airbags::ConvertSimplePressureVolume(conversion);
  airbags::ConvertSimpleAirbagModel(conversion);
  airbags::ConvertAdiabaticGasModel(conversion);
  airbags::ConvertDatabaseAbstat(conversion);
}

}  // namespace quarion::sdiD2Q
