#include <array>
#include <map>
#include <string>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/field_census.hpp"
#include "convert/materials/curve_tools.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The six directions of the law, and the slot of each one's curve. Slot 3, the shear curve,
/// only stands in for the shear directions, and slot 7 holds the strain rates.
constexpr std::array<const char*, 7> kDirections = {"11", "22", "33", nullptr, "12", "23", "31"};

struct RateScales {
  std::vector<double> rates;
  std::vector<double> factors;
};

/// The first four points of the rate curve, and one more when it has more: the fifth for the
/// modified card, else the last.
RateScales RateScalesOf(const Curve& curve, bool is_modified) {
  RateScales scales;
  for (size_t i = 0; i < std::min<size_t>(4, curve.points.size()); ++i) {
    scales.rates.push_back(curve.points[i].x);
    scales.factors.push_back(curve.points[i].y);
  }
  if (curve.points.size() > 4) {
    const Point& more = is_modified ? curve.points[4] : curve.points.back();
    scales.rates.push_back(more.x);
    scales.factors.push_back(more.y);
  }
  return scales;
}

/// The factors of a curve's abscissae alone. A relative volume is rewritten as it stands after
/// them, since a strain of 1 - V cannot take them afterwards; the ordinates keep theirs on the
/// function.
CurveFactors AbscissaFactors(const CurveFactors& factors) {
  return {factors.x_scale, 1, factors.x_shift, 0};
}

/// Curves over a relative volume become curves over the volumetric strain, as copies; the others
/// are the block model's functions of the same id. A function of the block deck serves as a curve
/// of the deck does.
void ConvertHoneycombCurves(const Source& material, MaterialContext& context, int option) {
  const Target& law = context.law;
  constexpr std::array<const char*, 8> kPlain = {"LCA",  "LCB",  "LCC",  "LCS",
                                                 "LCAB", "LCBC", "LCCA", "LCSR"};
  constexpr std::array<const char*, 8> kOption = {"LCB", "LCC", "LCC", "LCS",
                                                  "LCS", "LCS", "LCS", "LCSR"};
  const auto& names = option < 1 ? kPlain : kOption;
  std::array<BlockFunction, 8> sources;
  std::array<uint32_t, 8> ids{};
  std::map<uint32_t, CurveDraft> drafts;
  std::map<uint32_t, CurveFactors> factors_of;
  // The stresses of a block function of an import of other units stand in its units, which the
  // scales put into the deck's, the copy of a relative volume's curve as the function itself.
  std::map<uint32_t, double> stress_ratio_of;
  for (size_t slot = 0; slot < 8; ++slot) {
    // A table is told, and its direction falls back as for a curve that the deck lacks.
    const Source named =
        CurveUnlessTable(context.conversion, material, names[slot], material.Ref(names[slot]));
    sources[slot] = CurveOfEitherDeck(context, named, material, names[slot]);
    if (!sources[slot]) {
      // A curve that neither deck has leaves its direction to the curve it falls back on.
      const uint32_t missing = material.Id(names[slot]);
      if (missing != 0 && !HasDeckCurve(context.conversion, missing)) {
        context.conversion.missing_cards.NoteField(context.conversion, material, "curve", missing,
                                                   names[slot]);
      }
      continue;
    }
    const BlockFunction& curve = sources[slot];
    ids[slot] = curve.id;
    factors_of[curve.id] = curve.factors;
    stress_ratio_of[curve.id] = curve.units.Stress();
    drafts[ids[slot]] = {false, curve.points.With(AbscissaFactors(curve.factors))};
  }
  // LCS is the shear curve of the directions that have none of their own.
  if (option < 1 && ids[4] != 0 && ids[5] != 0 && ids[6] != 0)
    TakeAsWithoutEffect(material, {names[3]});
  // The law takes five rates: the others are told.
  const Curve rate_curve = sources[7].Moved().With({sources[7].units.Rate(), 1});
  const RateScales scales = RateScalesOf(rate_curve, material.Has("MODIFIED"));
  if (rate_curve.points.size() > scales.rates.size()) {
    context.conversion.TellRowsLost(
        material, static_cast<int>(rate_curve.points.size()),
        "points of its strain-rate curve LCSR", static_cast<int>(scales.rates.size()),
        material.Has("MODIFIED")
            ? "its stresses scale with the strain rate along the curve's first five points alone"
            : "its stresses scale with the strain rate along the curve's first four points and "
              "its last alone");
  }
  const std::vector<uint32_t> rewritten =
      option < 1 ? std::vector<uint32_t>(ids.begin(), ids.begin() + 7)
                 : std::vector<uint32_t>{ids[1], ids[2], ids[2], ids[3], ids[3], ids[3], ids[3]};
  RewriteRelativeVolumeCurves(rewritten, drafts);

  std::map<uint32_t, Target> converted;
  for (size_t slot = 0; slot < 7; ++slot) {
    uint32_t& id = ids[slot];
    if (id == 0) id = slot <= 3 ? ids[0] : (ids[3] != 0 ? ids[3] : ids[0]);
    if (slot == 3 || id == 0) continue;
    const std::string direction = kDirections[slot];
    auto [entry, is_new] = converted.try_emplace(id);
    if (is_new) {
      const CurveDraft& draft = drafts[id];
      if (draft.is_rewritten) {
        const std::string title = "Duplicate_" + std::to_string(id) + "_MatL50_" +
                                  std::to_string(material.id()) + "_funID" + direction;
        const CurveFactors& factors = factors_of[id];
        entry->second = NewLawFunction(context, material, title, draft.curve,
                                       {1, factors.y_scale, 0, factors.y_shift});
      } else {
        entry->second = context.conversion.FindTarget("/FUNCT", id);
      }
    }
    const Target& function = entry->second;
    if (!function) continue;
    const double stress_ratio = stress_ratio_of[id];
    if (scales.rates.empty()) {
      law.Refer("funID" + direction + "_1", function);
      if (stress_ratio != 1) law.Set("Fscale_" + direction + "_1", stress_ratio);
      continue;
    }
    for (size_t k = 1; k <= scales.rates.size(); ++k) {
      const std::string suffix = direction + "_" + std::to_string(k);
      law.Refer("funID" + suffix, function)
          .Set("Eps_rate_" + suffix, scales.rates[k - 1])
          .Set("Fscale_" + suffix, scales.factors[k - 1] * stress_ratio);
    }
  }
}

}  // namespace

/// The moduli of the uncompressed honeycomb as they stand: LS-DYNA grows each from its value to the
/// compacted material's with the compaction, so that a 0 is a direction without stiffness until
/// then, not the compacted modulus. The option of LCA turns the shear moduli of the other
/// directions into GBCU and GABU.
void ConvertHoneycomb(const Source& material, MaterialContext& context) {
  // The option is LCA's sign: without a curve LCA there is none.
  const int sign = material.Int("LCAoption");
  const int option = material.Id("LCA") != 0 ? sign : 0;
  const bool by_option = option > 0;
  const std::array<std::pair<const char*, const char*>, 6> moduli = {{
      {"E11", "EAAU"},
      {"E22", "EBBU"},
      {"E33", by_option ? "EBBU" : "ECCU"},
      {"G12", by_option ? "GBCU" : "GABU"},
      {"G23", by_option ? "GABU" : "GBCU"},
      {"G31", by_option ? "GABU" : "GCAU"},
  }};
  const Target law = context.NewMaterial("/MAT/LAW50");
  if (!law) return;
  if (by_option) {
    // The c direction takes the moduli of b; the yield stress against the angle of the load
    // has no place in the law.
    TakeAsWithoutEffect(material, {"ECCU", "GCAU"});
    context.unconverted.TellGiven(material, {"LCA"});
  }
  for (const auto& [modulus, field] : moduli) law.Set(modulus, material.Real(field));
  law.Set({{"Iflag1", by_option ? 0 : -1}, {"Iflag2", by_option ? 1 : -1}});
  ConvertHoneycombCurves(material, context, option);
}

}  // namespace quarion::sdiD2Q
