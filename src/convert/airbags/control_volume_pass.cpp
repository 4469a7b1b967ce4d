#include "convert/airbags/passes.hpp"
#include "convert/airbags/workers.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/set_members.hpp"

namespace quarion::sdiD2Q {
namespace airbags {

Target CreateVolume(Conversion& conversion, const Source& bag, std::string_view keyword) {
  return conversion.Convert(bag, keyword, conversion.IdIfFree("/MONVOL", bag.id()));
}

namespace {

std::string_view SurfaceKindOf(const Source& bag) {
  return bag.Int("SIDTYP") == 0 ? "*SET_SEGMENT" : "*SET_PART";
}

}  // namespace

bool HasItsSurface(Conversion& conversion, const Source& bag) {
  const uint32_t set = bag.Id("SID");
  const std::string_view kind = SurfaceKindOf(bag);
  if (set == 0) {
    // The set is the bag: a volume that no surface bounds is none.
    conversion.missing_cards.NoteCause(conversion, bag, "SID is blank",
                                       "SID is blank, and no surface bounds the bag", "SID");
    return false;
  }
  if (!FindConvertedSetId(conversion, kind, set)) {
    conversion.missing_cards.NoteFieldNotConverted(conversion, bag, SetKindName(kind), set, "SID");
    return false;
  }
  // Nor does a set that holds nothing, every member that it names being one the deck lacks.
  const Target surface = FindConvertedSet(conversion, kind, set);
  if (!HoldsNothing(conversion, surface)) return true;
  TellActingOnNothing(conversion, bag, "/MONVOL", surface);
  return false;
}

const Target& ReferToBagSurface(const Target& volume, const Source& bag) {
  // The set pass has shifted the ids of sets in includes already, so no offset is added here.
  return volume.ReferToSet("surf_IDex", SurfaceKindOf(bag), bag, "SID");
}

void ReportVolumeSettings(DroppedFields& dropped, const Source& bag,
                          std::string_view volume_scale) {
  for (const std::string_view scale : {volume_scale, std::string_view("PSCA")}) {
    const double value = bag.Real(scale);
    if (value != 0 && value != 1) dropped.Report(bag, scale);
  }
  dropped.ReportGiven(bag, {"RBID", "VINI", "MWD", "SPSF"});
}

void ConvertAdiabaticGasModel(Conversion& conversion) {
  DroppedFields dropped(conversion);
  for (const Source& bag : conversion.Sources("*AIRBAG_ADIABATIC_GAS_MODEL")) {
    if (!HasItsSurface(conversion, bag)) continue;
    ReportVolumeSettings(dropped, bag);
    const Target volume = CreateVolume(conversion, bag, "/MONVOL/GAS");
    if (!volume) continue;
    volume.Copy(bag, {{"GAMMA", "Gamma"}, {"PE", "Pext"}})
        .Set("Pini", bag.RealOr("PSF", 1) * bag.Real("P0"));
    ReferToBagSurface(volume, bag);
  }
}

PartMaterial MaterialOfPart(Conversion& conversion, uint32_t part) {
  // The part may have taken a new id, and a material of several sections several laws.
  const Target converted = conversion.FindTarget("/PART", part);
  return {conversion.OriginOf(converted).Ref(Maybe("MID")), converted.Ref(Maybe("mat_ID"))};
}

Target CreateConstantFunction(Conversion& conversion, std::string_view title, double value) {
  return CreateFunction(conversion, title, {{{0, value}, {1, value}}});
}

void ListVolumes(Conversion& conversion, std::string_view keyword,
                 std::vector<std::string> variables, const Source& origin) {
  IdList volumes;
  for (const Target& volume : conversion.Targets(keyword)) volumes.push_back(volume.id());
  const TimeHistory history{"/TH/MONV", "TH-MONV", "/MONVOL", "Obj", std::move(variables)};
  history.Create(conversion, std::move(volumes)).LogFrom(origin);
}

void ConvertDatabaseAbstat(Conversion& conversion) {
  // Only the volumes made so far are listed: those of the airbags converted before this step, and
  // those that the block deck had.
  const TimeHistory history{"/TH/MONV", "TH-MONV", "/MONVOL", "Obj", {"DEF", "GAS"}};
  history.CreateOnRequest(conversion, "*DATABASE_ABSTAT");
}

}  // namespace airbags

void ConvertControlVolumes(Conversion& conversion) {
  // The time histories list the volumes of the workers before them.
  airbags::ConvertSimplePressureVolume(conversion);
  airbags::ConvertSimpleAirbagModel(conversion);
  airbags::ConvertAdiabaticGasModel(conversion);
  airbags::ConvertDatabaseAbstat(conversion);
  airbags::ConvertLoadCurveAirbag(conversion);
  airbags::ConvertFoamReferenceGeometry(conversion);
  // The shell and the airbag reference geometries name the same copies of nodes.
  const uint32_t node_copy_base = airbags::CreateReferenceNodeCopies(conversion);
  airbags::ConvertShellReferenceGeometry(conversion, node_copy_base);
  airbags::ConvertParticleAirbag(conversion);
  airbags::ConvertLinearFluidAirbag(conversion);
  airbags::ConvertHybridAirbag(conversion);
  airbags::ConvertAirbagReferenceGeometry(conversion, node_copy_base);
}

}  // namespace quarion::sdiD2Q
