#include <algorithm>

#include "convert/airbags/injection.hpp"
#include "convert/airbags/workers.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/dropped_fields.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"

namespace quarion::sdiD2Q::airbags {
namespace {

/// The pressure difference from which vents and porous surfaces are open.
constexpr double kAlwaysOpen = 1.0e30;

/// The parts of the part set that the field `field` of `bag` names, as the set pass made it, with
/// every form expanded: lists, ranges,
/// nested and general sets.
IdList PartsOfSet(Conversion& conversion, const Source& bag, std::string_view field) {
  const Target set = FindConvertedSet(conversion, "*SET_PART", bag.Id(field));
  IdList parts =
      set ? GetSetPartIds(conversion, set, {bag, kBoxesNotTaken, "the airbag takes", field})
          : IdList{};
  EraseDuplicateIds(parts);
  return parts;
}

Target CreatePartSet(Conversion& conversion, std::string_view prefix, const Source& bag,
                     IdList parts) {
  return SetBuilder(conversion, Printf("%s%u", prefix, bag.id()))
      .Add("PART", std::move(parts))
      .set()
      .LogFrom(bag);
}

/// A surface of the bag, as the field `id` names it: a part when the field `kind` is 0, else a
/// part set.
struct Surface {
  uint32_t id;
  bool is_part;
  const char* field;

  Surface(const Source& bag, const char* id_key, const char* kind_key)
      : id(bag.Id(id_key)), is_part(bag.Int(kind_key) == 0), field(id_key) {}

  IdList Parts(Conversion& conversion, const Source& bag) const {
    if (!is_part) return PartsOfSet(conversion, bag, field);
    return id != 0 ? conversion.ConvertedPartIds({id}) : IdList{};
  }
};

/// The air that the bag holds at the start; the pressure of the air around the bag is returned.
double ConvertInitialAir(Conversion& conversion, const Source& bag, const Target& volume) {
  const std::string title = bag.title() + "_AIR";
  if (bag.Int("IAIR") != 0) {
    const Target air =
        conversion.Create("/MAT/GAS/MOLE", title, conversion.GetNewId(IdGroup::kMaterial))
            .Set("MGAS_TYPE", 2)
            .Copy(bag, {{"XMAIR", "MW"}, {"AAIR", "Cpa"}, {"BAIR", "Cpb"}, {"CAIR", "Cpc"}})
            .Set({{"Cpd", 0.0}, {"Cpe", 0.0}});
    volume.Refer("mat_ID", air.LogFrom(bag)).Copy(bag, {{"PAIR", "Pext"}, {"TAIR", "T0"}});
    return bag.Real("PAIR");
  }
  const Target air =
      conversion.Create("/MAT/GAS/PREDEF", title, conversion.GetNewId(IdGroup::kMaterial))
          .Set({{"MGAS_TYPE", 3}, {"GAS", "AIR"}});
  volume.Refer("mat_ID", air).Copy(bag, {{"PATM", "Pext"}, {"TATM", "T0"}});
  return bag.Real("PATM");
}

/// The orifices of the injector, shells and triangles in one set of elements.
void ConvertOrifices(Conversion& conversion, const Source& bag, const Target& volume) {
  const size_t count = bag.Count("NORIF");
  if (count == 0) return;
  // Told, and converted all the same.
  if (bag.Int("negVDIFlag") == 0)
    TellCountedAbout(conversion, kOrificeDirectionNotVector, bag, {}, "airbags");
  IdList shells, triangles;
  for (size_t row = 0; row < count; ++row) {
    const uint32_t element = bag.Id(At("NIDi", row));
    if (conversion.FindTarget("/SHELL", element)) shells.push_back(element);
    if (conversion.FindTarget("/SH3N", element)) triangles.push_back(element);
  }
  if (shells.empty() && triangles.empty()) return;
  SetBuilder orifices(conversion, Printf("PART_SET_GENERAL_SHELL_AIRBAG_PARTICLE_%u", bag.id()));
  if (!shells.empty()) orifices.Add("SHELL", std::move(shells));
  if (!triangles.empty()) orifices.Add("SH3N", std::move(triangles));
  volume.ReferAll("surf_IDinj", "/SET/GENERAL", {orifices.set().LogFrom(bag).id()});
}

void ConvertVents(Conversion& conversion, const Source& bag, const Target& volume) {
  const size_t count = bag.Count("NVENT");
  volume.SetCount("Nvent", count);
  for (size_t row = 0; row < count; ++row) {
    volume.Set(At("Iform", row), 1)
        .Set(At("Tstart_arr_X", row), 0.0)
        .Set(At("ABG_dPdef", row), kAlwaysOpen);
  }
  // The bag takes a row a vent, as many as the card gives: a row of no surface would be a vent
  // that vents nothing.
  for (size_t row = 0; row < count; ++row) {
    const uint32_t surface = bag.Id(At("SID3", row));
    switch (bag.Int(At("STYPE3", row))) {
      case 0:
        volume.Refer(At("surf_IDv", row),
                     CreatePartSet(conversion, "PART_SET_GENERAL_PART_AIRBAG_PARTICLE_", bag,
                                   conversion.ConvertedPartIds({surface})));
        break;
      case 1:
        volume.ReferToSet(At("surf_IDv", row), "*SET_PART", bag, At("SID3", row));
        break;
      default:
        break;
    }
    // LS-DYNA cannot tell a 0 from a blank here: both are the vent coefficient 1.
    volume.Set(At("Avent", row), bag.RealOr(At("C23", row), 1.0));
    // A coefficient by time and by pressure, which a block function of other units gives in those.
    ReferToCurveInDeckUnits(conversion, volume, At("fct_IDt", row), bag, At("LCTC23", row),
                            {.time = 1}, {}, Printf("%s_Vent%zu_LCTC23", bag.title(), row + 1));
    ReferToCurveInDeckUnits(conversion, volume, At("fct_IDP", row), bag, At("LCPC23", row),
                            {1, -1, -2}, {}, Printf("%s_Vent%zu_LCPC23", bag.title(), row + 1));
    volume.Set(At("vent_title", row), Printf("Vent%zu", row + 1));
  }
}

/// Each part of the bag whose fabric has a leakage curve of its own is a porous surface, whatever
/// the fabric's formulation FORM.
void ConvertPorousParts(Conversion& conversion, const Source& bag, const Target& volume,
                        const IdList& parts, const Target& sensor, double pressure) {
  std::vector<std::pair<uint32_t, Target>> porous;  // The part and its leakage function.
  for (const uint32_t id : parts) {
    const auto [material, law] = MaterialOfPart(conversion, id);
    if (!material) continue;
    law.Refer(Maybe("sensor_ID"), sensor);
    // A curve of the deck, or a function of the block deck.
    const BlockFunction leakage = CurveOrBlockFunction(conversion, material.Ref(Maybe("LSD_LCID2")),
                                                       material, Maybe("LSD_LCID2"));
    if (!leakage) continue;
    // The curve is of the absolute pressure, the function of the pressure above ambient; it
    // gives the volume flow through each unit of area, a velocity, which a block function of an
    // import of other units gives in those units.
    const Target function = CreateShiftedFunction(
        conversion, Printf("Porosity_shift_%u_MatL34_%u", leakage.id, material.id()),
        InDeckUnits(leakage, {1, -1, -2}, {.length = 1, .time = -1}), -pressure);
    porous.emplace_back(id, function.LogFrom(bag));
  }
  volume.SetCount("ABG_Nporsurf", porous.size());
  for (size_t row = 0; row < porous.size(); ++row) {
    const auto& [part, function] = porous[row];
    volume.Refer(At("ABG_fct", row), function)
        .Set(At("surface_title", row), Printf("Porous surface_%zu", row + 1))
        .Refer(At("surf_IDps", row),
               CreatePartSet(conversion, "PART_SET_GENERAL_PART_AIRBAG_PARTICLE_", bag, {part}))
        .Set(At("Iformps", row), 2)
        .Set(At("Iblockage", row), 1)
        .Set(At("Tstart_arr_Y", row), 0.0)
        .Set(At("ABG_dPdef_ps", row), kAlwaysOpen);
  }
}

}  // namespace

void ConvertParticleAirbag(Conversion& conversion) {
  DroppedFields dropped(conversion);
  for (const Source& bag : conversion.Sources("*AIRBAG_PARTICLE")) {
    if (!IsConvertedParticleAirbag(bag.keyword())) continue;
    const Target volume = CreateVolume(conversion, bag, "/MONVOL/FVMBAG2/");
    const double pressure = ConvertInitialAir(conversion, bag, volume);
    // The volume starts at the pressure of the air that it holds, which leaves no place for
    // another one around it.
    if (bag.Int("IAIR") != 0 && GivesValue(bag, "PATM") && bag.Real("PATM") != pressure)
      dropped.Report(bag, "PATM");
    // The injector flows through its orifice elements alone, the volume has no particles, and a
    // part, chamber or jet has no settings of its own.
    dropped.ReportGiven(
        bag,
        {"ANI",    "VDI",    "CAI",   "INFOI",   "INFGI",  "IMOM",     "IANG",  "CHM_ID", "BLOCK",
         "NPDATA", "FRIC",   "IRDP",  "TEND",    "TSTOP",  "TSMTH",    "OCCUP", "REBL",   "SIDSV",
         "PSID1",  "TSPLIT", "SFFDC", "SFIAIR4", "IDFRIC", "IAIRSTAT", "DPWR",  "VNDAMP", "JETLEN",
         "JETEND", "SHLOFF", "MASS",  "TIME",    "LENGTH", "NID1",     "NID2",  "NID3",   "CHM",
         "CD_EXT", "ENH_V",  "PPOP",  "NPRLX",   "XOFF"});

    const std::vector<Gas> gases =
        ReadGasTable(conversion, bag, {nullptr, "XMi", "Ai", "Bi", "Ci", "LCMi", "LCTi"});
    const auto gas_of_row = [&](size_t row) {
      return CreateMoleGas(conversion, Printf("%s_GAS_%zu", bag.title(), row + 1), gases[row])
          .LogFrom(bag);
    };
    const Target sensor =
        ConvertInjector(conversion, bag, volume, gases, {"LCMi", "LCTi"}, gas_of_row);

    // The outer surface is the bag less its inner surface.
    const Surface outer(bag, "SD1", "STYPE1"), inner(bag, "SD2", "STYPE2");
    IdList parts = outer.Parts(conversion, bag);
    const IdList inner_parts = inner.Parts(conversion, bag);
    if (!inner.is_part) {
      volume.ReferToSet("surf_IDin", "*SET_PART", bag, "SD2");
    } else if (!inner_parts.empty()) {
      volume.Refer("surf_IDin", CreatePartSet(conversion, "PART_SET_GENERAL_PART_AIRBAG_PARTICLE_",
                                              bag, inner_parts));
    }
    RemoveSortedIds(parts, inner_parts);
    if (!parts.empty()) {
      volume.Refer("surf_IDex",
                   CreatePartSet(conversion, "PART_SET_GENERAL_AIRBAG_PARTICLE_", bag, parts));
    }
    ConvertOrifices(conversion, bag, volume);
    ConvertVents(conversion, bag, volume);
    ConvertPorousParts(conversion, bag, volume, parts, sensor, pressure);

    volume.Copy(bag, "TSW", "Tswitch");
    volume.Set({{"Ittf", 3}, {"Cgmerg", 0.05}, {"Dtsca", 0.9}});
    if (const int unit = bag.Int("UNIT"); unit == 0) {
      volume.Set("Dtmin", 0.0001);
    } else if (unit == 1 || unit == 2) {
      volume.Set("Dtmin", 1e-7);
    }
    ListVolumes(conversion, "/MONVOL/FVMBAG2", {"DEF"}, bag);
  }
}

}  // namespace quarion::sdiD2Q::airbags
