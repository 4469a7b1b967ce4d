#include <algorithm>
#include <limits>
#include <optional>

#include "convert/airbags/injection.hpp"
#include "convert/airbags/workers.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"

namespace quarion::sdiD2Q::airbags {
namespace {

/// The pressure difference from which a porous surface always leaks.
constexpr double kAlwaysOpen = 1.0e30;

/// The dimensions of the bag's curves' abscissae and ordinates: a block function of an import of
/// other units gives them in those units.
constexpr Dimension kTime{.time = 1}, kPressure{1, -1, -2}, kArea{.length = 2}, kRatio{};
/// A fabric's volume flow of FVOPT 7 and 8, through each unit of its area.
constexpr Dimension kFlowPerArea{.length = 1, .time = -1};

/// The porous surfaces of a hybrid airbag: the fabric parts that leak by the bag's own
/// coefficients share one, each part whose fabric has a leakage curve of its own has one. The
/// fabric leaks so whatever its formulation FORM.
class PorousSurfaces {
 public:
  PorousSurfaces(Conversion& conversion, const Source& bag, const Target& volume)
      : conversion_(conversion), bag_(bag), volume_(volume) {}

  void Convert(const IdList& parts, const Target& sensor) {
    const double coefficient = bag_.Real("CP23"), area = bag_.Real("AP23");
    const BlockFunction coefficient_curve = Named("LSD_LCID5", At("ABG_fct_cps", 0)),
                        area_curve = Named("LSD_LCID6", At("ABG_fct_aps", 0));
    // The leak is the coefficient times the area: without either the bag leaks nothing by its
    // own porosity, and the other changes nothing.
    const bool has_coefficient = coefficient > 0 || static_cast<bool>(coefficient_curve);
    const bool has_area = area > 0 || static_cast<bool>(area_curve);
    const bool bag_leaks = has_coefficient && has_area;
    if (!bag_leaks) TakeAsWithoutEffect(bag_, {"CP23", "LSD_LCID5", "AP23", "LSD_LCID6"});

    IdList global;
    // The part, its fabric's leakage curve and whether contact blocks it (FVOPT 8).
    struct Local {
      uint32_t part;
      BlockFunction leakage;
      bool blocked;
    };
    std::vector<Local> local;
    for (const uint32_t id : parts) {
      const auto [material, law] = MaterialOfPart(conversion_, id);
      if (!material) continue;
      law.Refer(Maybe("ISENSOR"), sensor);
      if (!material.HasAny({"*MAT_FABRIC", "*MAT_034"})) continue;
      // The fabric's curves may be of the deck or of the block deck.
      const BlockFunction own_area = Leakage(material, Maybe("LSD_LCID2"));
      const bool own_coefficient = static_cast<bool>(Leakage(material, Maybe("LSD_LCID")));
      const double flow = material.Real(Maybe("FVOPT"));
      if (material.Real(Maybe("LSD_MAT_FLC")) == 0 && material.Real(Maybe("FAC")) == 0 &&
          !own_coefficient && !own_area) {
        if (bag_leaks) global.push_back(id);
      } else if (own_area && (flow == 7 || flow == 8)) {
        local.push_back({id, own_area, flow == 8});
      } else if (own_area && (material.Real(Maybe("LSD_MAT_FLC")) > 0 || own_coefficient)) {
        // A leakage by the fabric's coefficients is its law's, which the fabric's converter makes
        // with an area coefficient of 1 where the deck gives a curve of it. Once for the fabrics
        // of the keyword, each with its own bag and curve where they are not the first's.
        TellFieldLost(
            conversion_, material, "FAC",
            Printf("%s takes a curve of it as the volume flow of FVOPT 7 and 8 alone, and the "
                   "fabric's /LEAK/MAT takes an area coefficient AC of 1 in place of curve %u",
                   EntityName(bag_).c_str(), own_area.id));
      }
    }
    // The bag's own porosity goes through the fabrics that have none of their own.
    if (bag_leaks && global.empty()) {
      const std::pair<const char*, bool> fields[] = {
          {"CP23", true},
          {"LSD_LCID5", static_cast<bool>(coefficient_curve)},
          {"AP23", true},
          {"LSD_LCID6", static_cast<bool>(area_curve)}};
      // A curve field that names a curve the deck lacks, or a table, is told so already.
      for (const auto& [field, is_curve] : fields) {
        if (!GivesValue(bag_, field) || !is_curve) continue;
        conversion_.missing_cards.NoteWith(
            conversion_, bag_, DeckFieldName(bag_, field), 0,
            "the bag does not leak by its own porosity: no part of it is of a fabric without a "
            "leakage of its own, which alone takes the bag's porosity in ABG_Nporsurf",
            kFieldLostChangesModel, "/MONVOL", field);
      }
    }

    const size_t count = (global.empty() ? 0 : 1) + local.size();
    volume_.SetCount("ABG_Nporsurf", count);
    size_t row = 0;
    if (!global.empty()) {
      const Target set =
          SetBuilder(conversion_, Printf("Global_Porosity_Set_AIRBAG_HYBRID_%u", bag_.id()))
              .Add("PART", global)
              .set();
      Open(row, set.LogFrom(bag_), 0, 1);
      if (coefficient_curve && coefficient_curve.units.IsIdentity()) {
        volume_.Set(At("CC1", row), 1.0)
            .Refer(At("ABG_fct_cps", row), "/FUNCT", coefficient_curve.id);
      } else if (coefficient_curve) {
        const Target function = CreateFunction(
            conversion_, Printf("ABG_fct_cps_from_LCP23_ID_%u", coefficient_curve.id),
            InDeckUnits(coefficient_curve, kTime, kRatio).points);
        volume_.Set(At("CC1", row), 1.0).Refer(At("ABG_fct_cps", row), function.LogFrom(bag_));
      } else if (coefficient > 0) {
        volume_.Set(At("CC1", row), coefficient);
      }
      if (area_curve) {
        volume_
            .Refer(At("ABG_fct_aps", row),
                   LeakageFunction(InDeckUnits(area_curve, kPressure, kArea)))
            .Set(At("AREA_IP", row), 0.0);
      } else if (area > 0) {
        volume_.Set(At("AREA_IP", row), area);
      }
      ++row;
    }
    for (const auto& [part, leakage, blocked] : local) {
      const Target set =
          SetBuilder(conversion_, Printf("Local_Porosity_Set_AIRBAG_HYBRID_%u", bag_.id()))
              .Add("PART", {part})
              .set();
      Open(row, set.LogFrom(bag_), 2, blocked ? 1 : 0);
      volume_.Refer(At("ABG_fct_v", row),
                    LeakageFunction(InDeckUnits(leakage, kPressure, kFlowPerArea)));
      ++row;
    }
  }

 private:
  /// The curve that `field` of the bag names for `key`, which takes one curve, of the deck or of
  /// the block deck: invalid where it names none, or one that neither deck gives or a table,
  /// which are told.
  BlockFunction Named(const char* field, const Key& key) const {
    return CurveOrBlockFunctionOrTold(conversion_, bag_, field, volume_, key);
  }
  /// The leakage curve that `field` of a fabric names, of the deck or of the block deck; the
  /// fabric's converter tells one that neither gives.
  BlockFunction Leakage(const Source& material, const Key& field) const {
    return CurveOrBlockFunction(conversion_, material.Ref(field), material, field);
  }

  void Open(size_t row, const Target& set, int formulation, int blockage) const {
    volume_.Refer(At("surf_IDps", row), set)
        .Set(At("surface_title", row), Printf("Porous surface_%zu", row + 1))
        .Set(At("Iformps", row), formulation)
        .Set(At("Iblockage", row), blockage)
        .Set(At("Tstart_arr_Y", row), 0.0)
        .Set(At("ABG_dPdef_ps", row), kAlwaysOpen);
  }

  /// Leakage curves are of the absolute pressure, the functions of the pressure above ambient.
  Target LeakageFunction(const BlockFunction& curve) const {
    return CreateShiftedFunction(conversion_,
                                 Printf("Porosity_shift_modified_function_%u", curve.id), curve,
                                 -bag_.Real("ATMOSP"))
        .LogFrom(bag_);
  }

  Conversion& conversion_;
  const Source& bag_;
  const Target& volume_;
};

/// The gas that the bag holds at the start, mixed from every row by its mole fraction; and the
/// row that it is, when only one row is there at the start.
Target ConvertInitialGas(Conversion& conversion, const Source& bag, const std::vector<Gas>& gases,
                         std::optional<size_t>& only_row) {
  double total = 0;
  for (const Gas& gas : gases) total += gas.initial;
  if (!(total > 0)) return {};
  Gas mixture;
  size_t present = 0;
  for (size_t row = 0; row < gases.size(); ++row) {
    const Gas& gas = gases[row];
    if (!(gas.initial > 0)) continue;
    const double share = gas.initial / total;
    mixture.mw += share * gas.mw;
    mixture.a += share * gas.a;
    mixture.b += share * gas.b;
    mixture.c += share * gas.c;
    if (++present == 1) only_row = row;
  }
  if (present != 1) only_row.reset();
  return CreateMoleGas(conversion, bag.title() + "_INITIALLY_GAS_MIXTURE", mixture).LogFrom(bag);
}

/// The one vent: an area, or a part whose area may follow a curve of the pressure; with its
/// coefficient, a number or a curve.
void ConvertVent(Conversion& conversion, const Source& bag, const Target& volume) {
  volume.SetCount("Nvent", 1)
      .Set(At("ABG_dPdef", 0), bag.Real("PVENT"))
      .Set(At("Tstart_arr_X", 0), 0.0);
  double coefficient = bag.Real("C23");
  if (bag.Int("LSD_LCIDOpt") == 0) {
    if (bag.Id("LSD_GO") > 0) {
      coefficient = 1;
      ReferToCurveInDeckUnits(conversion, volume, At("fct_IDt", 0), bag, "LSD_GO", kTime, kRatio,
                              Printf("fct_IDt_from_LCC23_ID_%u", bag.Id("LSD_GO")));
    } else if (coefficient == 0) {
      coefficient = 1;
    }
  } else if (const BlockFunction curve =
                 CurveOrBlockFunctionOrTold(conversion, bag, "LCC23", volume, At("fct_IDt", 0))) {
    coefficient = 1;
    volume.Refer(At("fct_IDt", 0), "/FUNCT", curve.id);
  }

  const int by_part = bag.Int("LSD_LCMINOpt"), by_part_set = bag.Int("LSD_HYBRID_PART_OPT");
  if (by_part == 0 && by_part_set == 0) {
    if (const double area = bag.Real("A23"); area > 0)
      volume.Set(At("Avent", 0), coefficient > 0 ? area * coefficient : area);
  } else if (by_part == 1 && by_part_set == 1) {
    volume.ReferToSet(At("surf_IDv", 0), "*SET_PART", bag.Id("LSD_HYBRID_PSID"));
  } else if (by_part == 1 && by_part_set == 0) {
    const Target set =
        SetBuilder(conversion, Printf("VENTING_PART_SET_GENERAL_AIRBAG_HYBRID_%u", bag.id()))
            .Add("PART", conversion.ConvertedPartIds({bag.Id("LSD_PID")}))
            .set();
    volume.Refer(At("surf_IDv", 0), set).Set(At("Avent", 0), coefficient);
    if (const BlockFunction area =
            CurveOrBlockFunctionOrTold(conversion, bag, "LCA23", volume, At("fct_IDP", 0))) {
      // The curve is of the absolute pressure, the function of the pressure above ambient.
      const Target function = CreateShiftedFunction(
          conversion, Printf("fct_IDP_with_shifted_abscisa_from_LCA23_ID_%u", area.id),
          InDeckUnits(area, kPressure, kArea), -bag.Real("ATMOSP"));
      volume.Refer(At("fct_IDP", 0), function.LogFrom(bag));
    }
  }
  volume.Set(At("vent_title", 0), "Venting surface_1");
}

}  // namespace

void ConvertHybridAirbag(Conversion& conversion) {
  DroppedFields dropped(conversion);
  for (const Source& bag : conversion.Sources("*AIRBAG_HYBRID")) {
    if (!forms::kHybridAirbag.Takes(bag.keyword())) continue;
    // An inflow of the dynamic relaxation alone fills nothing in the run, as a load's curve.
    const std::vector<Gas> inflows =
        ReadGasTable(conversion, bag, {"INITM", "MW", "A", "B", "C", "LCIDM", "LCIDT"});
    if (!std::ranges::all_of(inflows, [&](const Gas& gas) {
          return CurveActsInTheRun(conversion, bag, "LCIDM", gas.flow_id);
        }))
      continue;
    if (!HasItsSurface(conversion, bag)) continue;
    // The volume takes the gases by their molar masses and the solver's own gas constant, so the
    // ambient density and the gas constant of the deck have no place; nor have the heat transfer,
    // the fabric option and the inflator's other curves.
    ReportVolumeSettings(dropped, bag, "VSCAR");
    if (const double constant = bag.Real("CC"); constant != 0 && constant != 1)
      dropped.Report(bag, "CC");
    dropped.ReportGiven(bag,
                        {"ATMOSD", "GC", "HCONV", "OPT", "LCEFR", "LCIDM0", "VNTOPT", "FMASS"});
    const Target volume = CreateVolume(conversion, bag, "/MONVOL/COMMU1/");
    ReferToBagSurface(volume, bag);

    const std::vector<Gas>& gases = inflows;
    std::optional<size_t> mixture_row;
    const Target mixture = ConvertInitialGas(conversion, bag, gases, mixture_row);
    volume.Refer("mat_ID", mixture);
    const auto gas_of_row = [&](size_t row) {
      if (mixture && mixture_row == row) return mixture;
      return CreateMoleGas(conversion, Printf("%s_GAS_%zu", bag.title(), row + 1), gases[row])
          .LogFrom(bag);
    };
    const Target sensor =
        ConvertInjector(conversion, bag, volume, gases, {"LCIDM", "LCIDT"}, gas_of_row);

    volume.Copy(bag, {{"ATMOSP", "PEXT"}, {"ATMOST", "T0"}});
    ConvertVent(conversion, bag, volume);

    // The fabric of the bag is its part set, whatever SIDTYP says.
    const Target parts = FindConvertedSet(conversion, "*SET_PART", bag.Id("SID"));
    IdList members =
        parts ? GetSetPartIds(conversion, parts, {bag, kBoxesNotTaken, "the airbag takes", "SID"})
              : IdList{};
    EraseDuplicateIds(members);
    PorousSurfaces(conversion, bag, volume).Convert(members, sensor);
    volume.Set("Ittf", 3);
  }
}

}  // namespace quarion::sdiD2Q::airbags
