#include <string>

#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {
namespace {

enum class HillHardening { kLinear = 1, kExponential = 2, kCurve = 3 };

}  // namespace

/// Number 122: Hill's law by its Lankford ratios, hardening linearly or along a curve. The
/// exponential rule has no counterpart, so such a law is left without yield curve.
void ConvertHill3R(const Source& material, MaterialContext& context) {
  // A blank rule is the card's default, linear hardening.
  const double rule = material.RealOr("HR", static_cast<double>(HillHardening::kLinear));
  if (rule == static_cast<double>(HillHardening::kCurve) &&
      !HasHardeningCurve(context, material, "LCID"))
    return;
  const Target law = context.NewMaterial("/MAT/LAW43")
                         .Copy(material, {{"RHO", "RHO_I"},
                                          {"E", "E"},
                                          {"PR", "NU"},
                                          {"R00", "r00"},
                                          {"R45", "r45"},
                                          {"R90", "r90"}});
  if (!law) return;
  if (rule != static_cast<double>(HillHardening::kLinear) &&
      rule != static_cast<double>(HillHardening::kExponential) &&
      rule != static_cast<double>(HillHardening::kCurve)) {
    // No rule of the card: the law is left without yield curve.
    TellCountedAbout(context.conversion, kBarlatExponentNot3, material, Printf("HR %g", rule), {},
                     rule);
    TakeAsWithoutEffect(material, {"P1", "P2"});
    return;
  }
  if (rule == static_cast<double>(HillHardening::kExponential)) {
    context.unconverted.TellGiven(material, {"P1", "P2"});
  } else if (rule == static_cast<double>(HillHardening::kCurve)) {
    // The curve stands in for the constants of the other rules.
    TakeAsWithoutEffect(material, {"P1", "P2"});
  }
  if (rule == static_cast<double>(HillHardening::kLinear)) {
    // P2 is the yield stress and P1 the tangent modulus.
    const double yield = material.Real("P2");
    const Curve linear{{{0.0, yield}, {1.0, material.Real("P1") + yield}}};
    const std::string title = "New curve_MatL43_" + std::to_string(material.id());
    if (const Target made = NewLawFunction(context, material, title, linear))
      law.SetCount("NUM_CURVES", 1).ReferAll("func_IDi", "/FUNCT", {made.id()});
  } else if (rule == static_cast<double>(HillHardening::kCurve)) {
    // A function of the block deck of an import of other units is copied with its stresses in
    // the deck's units.
    const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LCID");
    law.SetCount("NUM_CURVES", 1)
        .ReferAll("func_IDi", "/FUNCT",
                  {block ? InDeckUnitsId(context.conversion, material, "LCID", block,
                                         dimension::kNone, dimension::kStress)
                         : material.Id("LCID")});
  }
}

}  // namespace quarion::sdiD2Q
