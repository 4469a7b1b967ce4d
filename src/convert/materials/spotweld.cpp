#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The yield curves of the weld by strain rate, the same for both directions.
struct YieldCurves {
  IdList functions;
  std::vector<double> rates;
};

YieldCurves YieldCurvesOf(const Source& material, MaterialContext& context) {
  if (material.Get<bool>(Key("SIGY_IS_CURVE"))) {
    const Source given = material.Ref("SIGY_AsCurve");
    if (!given) {
      // A function of the block deck serves as well; one that neither deck has is told.
      const uint32_t id = material.Id("SIGY_AsCurve");
      if (id == 0) return {};
      if (HasDeckCurve(context.conversion, id)) return {{id}, {0.0}};
      context.conversion.missing_cards.NoteField(context.conversion, material, "curve", id,
                                                 "SIGY_AsCurve");
      return {};
    }
    if (given.Has("TABLE")) {
      return {TableCurveIds(context.conversion, given), TableValues(context.conversion, given)};
    }
    return {{given.id()}, {0.0}};
  }
  const double yield = material.Real("LSD_MAT100_SIGY");
  // Without a yield stress the law stays elastic: a hardening modulus has nothing to harden.
  if (yield == 0) context.TellIfGiven("LSD_MAT100_ET");
  if (yield <= 0) return {};
  const Curve bilinear{{{0.0, yield}, {1.0, yield + material.Real("LSD_MAT100_ET")}}};
  const Target made = NewLawFunction(context, material, material.title(), bilinear);
  return {{made.id()}, {0.0}};
}

/// Whether a cluster of hexahedral welds takes its forces and moments at failure from the
/// material (`ClusterFailureMaterial`).
bool FeedsACluster(Conversion& conversion, const Source& material) {
  for (const Source& assembly : conversion.Sources("*DEFINE_HEX_SPOTWELD_ASSEMBLY")) {
    const Source feeding = ClusterFailureMaterial(conversion, assembly.Ids("ids"));
    if (feeding && feeding.id() == material.id()) return true;
  }
  return false;
}

/// Whether the part's beams are spot weld beams, whose property takes the weld's values.
bool IsSpotWeldBeam(const Source& section) {
  return section.keyword().starts_with("*SECTION_BEAM") && section.Int(Maybe("LSD_ELFORM")) == 9;
}

}  // namespace

/// Number 100, for the solid welds of a part; beam welds take their law from their property. The
/// elements of any other part take no weld, which is told.
void ConvertSpotWeldMaterial(const Source& material, MaterialContext& context) {
  if (const std::optional<int> dimension = GetPartElementDimension(context.part); dimension != 3) {
    if (dimension && !(dimension == 1 && IsSpotWeldBeam(context.section)))
      ReportNoLawForSection(context.conversion, material, context.part, context.section);
    return;
  }
  // The formula below would give 0 for a shear modulus that has no value.
  const double shear = material.Real("E") / (2 * (material.Real("LSD_MAT100_PR") + 1.0));
  if (!IsComputable(context.conversion, material,
                    "the shear modulus " + DeckFormula(material, "E/(2*(LSD_MAT100_PR+1))"),
                    shear)) return;
  const Target law = context.NewMaterial("/MAT/LAW59");
  if (!law) return;
  // The law has no failure by stresses: the weld fails on its strain alone, which the message
  // says, and the stresses at failure of the damage card are told.
  const double strain = WeldFailureStrain(context.conversion, material);
  if (material.Has("DAMAGE-FAILURE")) {
    // Once for all the welds of the keyword, which a deck gives by the hundred.
    Conversion& conversion = context.conversion;
    conversion.TellCounted(kPlainSpotWeld, material,
                           {.tell = [&conversion, material](const std::string&) {
                             conversion.ReportAbout(kPlainSpotWeld, material);
                           }});
    context.unconverted.TellGiven(material, {"SIGAX", "SIGTU", "DAMAGE_NF", "LSD_MAT100_NF"});
  }

  YieldCurves curves = YieldCurvesOf(material, context);
  // A table's curves and rates go in pairs.
  curves.rates.resize(curves.functions.size(), 0.0);
  if (!curves.functions.empty()) {
    // A function of the block deck of an import of other units scales its stresses into the
    // deck's units.
    std::vector<double> scales = StressRatiosOfRows(context.conversion, curves.functions);
    scales.resize(curves.functions.size(), 1.0);
    law.SetCount("NB_funct", curves.functions.size())
        .ReferAll("YFun_IDN", "/FUNCT", curves.functions)
        .ReferAll("YFun_IDT", "/FUNCT", curves.functions)
        .Set({{"SR_reference", curves.rates}, {"Fscale_yield", scales}});
  }
  // The forces and moments at failure go to the clusters of hexahedral welds; without one, the
  // law fails on its strain alone.
  if (!FeedsACluster(context.conversion, material)) {
    context.unconverted.TellGiven(
        material, {"LSD_MAT100_NRR", "LSD_MAT100_NRS", "LSD_MAT100_NRT", "LSD_MAT100_MRR",
                   "LSD_MAT100_MSS", "LSD_MAT100_MTT", "LSD_LCID2", "LSD_LCID", "LSD_NRTID",
                   "LSD_MRRID", "LSD_MSSID", "LSD_MTTID"});
  }
  context.NewFailure("/FAIL/CONNECT", material.title())
      .Set({{"EPSILON_MAXN", strain}, {"EPSILON_MAXT", strain}});
  law.Compute(material, "E/(2*(LSD_MAT100_PR+1.0))", "G")
      .Copy(material, {{"E", "E"}, {"Rho", "RHO_I"}});
}

}  // namespace quarion::sdiD2Q
