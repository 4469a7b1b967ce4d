#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/materials/curve_tools.hpp"
#include "convert/materials/discrete_beams.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The six directions of the card, in the order of the law's slots: three translations, then
/// three rotations.
constexpr std::array<std::string_view, 6> kDirections = {"TR", "TS", "TT", "RR", "RS", "RT"};

/// None of the law's hardening flags.
constexpr int kNoFlag = -1;

/// The law's hardening flag of the card's unloading option; option 3 has one only for a single
/// direction.
int HardeningFlag(int unloading_option, bool single_direction) {
  switch (unloading_option) {
    case 0:
      return 0;
    case 1:
      return 6;
    case 2:
      return 7;
    case 3:
      return single_direction ? 5 : kNoFlag;
    default:
      return kNoFlag;
  }
}

std::string Slot(std::string_view name, int slot) {
  return std::string(name) + std::to_string(slot);
}

/// A curve of the card by the letters of its direction: "LCID" T|R [U|D] R|S|T.
/// The deck's field of that curve.
std::string CurveField(std::string_view direction, std::string_view kind) {
  return "LCID" + std::string(1, direction[0]) + std::string(kind) + std::string(1, direction[1]);
}

uint32_t CurveId(const Source& material, std::string_view direction, std::string_view kind) {
  return material.Id(CurveField(direction, kind));
}

/// Entry `row` of a list of the card's rows; a list shorter than the rows gives 0.
template <typename T>
T Entry(const std::vector<T>& list, size_t row) {
  return row < list.size() ? list[row] : T{};
}

/// The dimension of the abscissae of slot `slot`'s curves: a displacement or a rotation, or their
/// rates for a damping curve.
Dimension AbscissaOf(int slot, bool damping) {
  using namespace dimension;
  if (slot <= 3) return damping ? kVelocity : kLength;
  return damping ? kRate : kNone;
}
/// That of their ordinates: a force or a moment.
Dimension OrdinateOf(int slot) { return slot <= 3 ? dimension::kForce : dimension::kMoment; }

/// The attributes of slot `slot` of the law whose names leave the pattern of the others.
std::string RateScaleOf(int slot) { return slot <= 2 ? Slot("Dcoeft", slot) : Slot("D", slot); }
std::string DampingCurveOf(int slot) { return slot == 1 ? "FUN_D1" : Slot("fct_ID4", slot); }

}  // namespace

/// Number 196. Each row fills the slot of the degree of freedom that it names: 1 to 3 translations,
/// 4 to 6 rotations. A row that names none of them, or a slot that an earlier row filled, is
/// reported and passed over. An inelastic row's force curve, over plastic displacement, becomes
/// one over total displacement, mirrored about the origin.
void ConvertGeneralSpringDiscreteBeam(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW108");
  if (!law) return;
  law.Copy(material, "RHO", "RHO_I").Set("Mat_Name_OR_LawNo", 2);
  const size_t rows = std::max(material.Int(Maybe("ArrayCount")), 0);
  if (rows == 0) return;
  const std::vector<int> freedoms = material.Ints("DOF");
  const std::vector<double> stiffness = material.Reals("K");
  const std::vector<double> damping = material.Reals("D");
  const std::vector<double> nonlinear_damping = material.Reals("C2");
  const std::vector<double> rate_scale = material.Reals("DLE");
  const std::vector<double> compression = material.Reals("CDF");
  const std::vector<double> tension = material.Reals("TDF");
  const std::vector<double> linear_damping = material.Reals("MAT196_C1");
  const std::vector<int> types = material.Ints("TYPE");
  const std::string of_material = std::to_string(material.id());
  std::array<bool, 6> filled{};
  for (size_t row = 0; row < rows; ++row) {
    const int slot = Entry(freedoms, row);
    if (slot < 1 || slot > 6 || filled[slot - 1]) {
      context.conversion.TellFieldNotConverted(material, "DOF");
      continue;
    }
    filled[slot - 1] = true;
    const bool rotates = slot > 3;
    const double linear = Entry(linear_damping, row);
    law.Set({{Slot("K", slot), Entry(stiffness, row)},
             {Slot("C", slot), Entry(damping, row)},
             {Slot("B", slot), Entry(nonlinear_damping, row)},
             {RateScaleOf(slot), Entry(rate_scale, row)},
             {Slot(rotates ? "ThetaMin" : "DeltaMin", slot), -std::abs(Entry(compression, row))},
             {Slot(rotates ? "ThetaMax" : "DeltaMax", slot), std::abs(Entry(tension, row))},
             {Slot("E", slot), linear},
             {Slot("A", slot), 1.0}});
    if (linear > 0) {
      const Curve constant{{{0, 1}, {1, 1}}};
      const Target made =
          NewLawFunction(context, material, "NewCurve_MatL108_" + of_material, constant);
      if (made) law.Refer(Slot("fct_ID2", slot), made);
    }
    ReferToCurveOf(context.conversion, law, DampingCurveOf(slot), material, At("HLCID", row),
                   AbscissaOf(slot, true), OrdinateOf(slot));

    // A force curve that neither deck has, or a table, leaves the slot to its stiffness. A
    // function of the block deck serves as a curve of the deck does.
    const Source named =
        CurveForOrTold(context, material, At("FLCID", row), Slot("fct_ID1", slot));
    if (named && !named.Has("CURVE")) continue;
    const BlockFunction force = CurveOfEitherDeck(context, named, material, At("FLCID", row));
    if (!force) continue;
    if (Entry(types, row) == 0) {
      law.Refer(Slot("fct_ID1", slot), "/FUNCT",
                named ? force.id
                      : InDeckUnitsId(context.conversion, material, At("FLCID", row), force,
                                      AbscissaOf(slot, false), OrdinateOf(slot)));
    } else if (force.points.points.size() > 1) {
      const std::string title =
          "Recaluclated_" + std::to_string(force.id) + "_MatL108_" + of_material;
      // The deck's factors make the points forces and displacements before the force over the
      // stiffness is added and the curve mirrored; without a stiffness it cannot be. A block
      // function of an import of other units gives them in those units.
      const Curve moved = InDeckUnits(force, AbscissaOf(slot, false), OrdinateOf(slot)).Moved();
      const Target made =
          NewLawFunction(context, material, title, MadeSymmetric(moved, Entry(stiffness, row)));
      if (made) law.Refer(Slot("fct_ID1", slot), made);
    }
  }
}

/// Number 119. A slot whose unloading follows its loading curve has only that curve; the others
/// have each curve that the card gives, the damping one included.
void ConvertGeneralNonlinear6DofBeam(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial(DiscreteBeamLaw(context, false));
  if (!law) return;
  const int flag = HardeningFlag(material.Get<int>("UNLDOPT", kNoFlag), false);
  const int equilibrium = material.Get<int>("IFLAG", kNoFlag);
  law.Set({{"RHO_I", material.Real("RHO")}, {"Mat_Name_OR_LawNo", 2}, {"Ifail", 1}});
  if (equilibrium >= 0) law.Set("Iequil", equilibrium);

  bool any_unloads_apart = false;
  for (int slot = 1; slot <= 6; ++slot) {
    const std::string_view direction = kDirections[slot - 1];
    const uint32_t loading = CurveId(material, direction, "");
    const uint32_t unloading = CurveId(material, direction, "U");
    const bool unloads_apart = unloading != 0 && unloading != loading;
    any_unloads_apart = any_unloads_apart || unloads_apart;
    law.Set(Slot("Hscale", slot), 1.0);
    if (!unloads_apart) {
      law.Set(Slot("H", slot), 0);
    } else if (flag != kNoFlag) {
      law.Set(Slot("H", slot), flag);
    }
  }
  // The option tells how to unload along a curve of its own: without one it changes nothing, and
  // one that the law has no flag for is told.
  if (!any_unloads_apart) {
    TakeAsWithoutEffect(material, {"UNLDOPT"});
  } else if (flag == kNoFlag) {
    context.TellIfGiven("UNLDOPT");
  }
  for (int slot = 1; slot <= 6; ++slot) {
    const bool rotates = slot > 3;
    const char axis = "RST"[(slot - 1) % 3];
    const std::string tension = std::string(rotates ? "WTFAIL" : "UTFAIL") + axis;
    const std::string compression = std::string(rotates ? "WCFAIL" : "UCFAIL") + axis;
    law.Set({{Slot("K", slot), material.Real(rotates ? "KR" : "KT")},
             {Slot("A", slot), 1.0},
             {Slot(rotates ? "ThetaMax" : "DeltaMax", slot), material.Real(tension)},
             {Slot(rotates ? "ThetaMin" : "DeltaMin", slot), -material.Real(compression)}});
  }
  for (int slot = 1; slot <= 6; ++slot) {
    const std::string_view direction = kDirections[slot - 1];
    const uint32_t loading = CurveId(material, direction, "");
    const uint32_t unloading = CurveId(material, direction, "U");
    const auto refer = [&](std::string_view to, std::string_view kind, bool damping) {
      ReferToCurveOf(context.conversion, law, Slot(to, slot), material, CurveField(direction, kind),
                     AbscissaOf(slot, damping), OrdinateOf(slot));
    };
    refer("fct_ID1", "", false);
    if (unloading != 0 && unloading != loading) refer("fct_ID3", "U", false);
    // The damping curve holds whatever the unloading does.
    refer("fct_ID4", "D", true);
  }
}

/// Number 121: the first slot of the same laws. An unloading option without an unloading curve
/// follows the loading curve.
void ConvertGeneralNonlinear1DofBeam(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial(DiscreteBeamLaw(context, false));
  if (!law) return;
  const int option = material.Get<int>("UNLDOPT", kNoFlag);
  const uint32_t unloading = material.Id("LCIDTU");
  int flag = HardeningFlag(option, true);
  if (option > 0 && unloading == 0) flag = 0;
  // As in six directions: the option needs an unloading curve, and a flag of the law.
  if (unloading == 0) {
    TakeAsWithoutEffect(material, {"UNLDOPT"});
  } else if (flag == kNoFlag) {
    context.TellIfGiven("UNLDOPT");
  }
  law.Set({{"Mat_Name_OR_LawNo", 2},
           {"H1", flag == kNoFlag ? 0 : flag},
           {"A1", 1.0},
           {"DeltaMin1", -material.Real("UCFAIL")}})
      .Copy(material, {{"RHO", "RHO_I"}, {"K", "K1"}, {"UTFAIL", "DeltaMax1"}});
  // Forces by displacement, the damping's by velocity.
  ReferToCurveOf(context.conversion, law, "fct_ID11", material, "LCIDT", AbscissaOf(1, false),
                 OrdinateOf(1));
  ReferToCurveOf(context.conversion, law, "fct_ID31", material, "LCIDTU", AbscissaOf(1, false),
                 OrdinateOf(1));
  ReferToCurveOf(context.conversion, law, "fct_ID41", material, "LCIDTD", AbscissaOf(1, true),
                 OrdinateOf(1));
}

}  // namespace quarion::sdiD2Q
