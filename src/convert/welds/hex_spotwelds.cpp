#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/welds/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A failure value of a weld material: a number, or the first value of a curve of the rate.
struct FailureValue {
  const char* flag;
  const char* value;
  const char* curve;
  const char* field;  ///< As the deck's card names it.
  /// A force or a moment, which a block function of an import of other units gives in those.
  Dimension dimension;
};

constexpr Dimension kForce{1, 1, -2}, kMoment{1, 2, -2};
constexpr FailureValue kAxialForce{"NRRFlag", "LSD_MAT100_NRR", "LSD_LCID2", "NRR", kForce};
constexpr FailureValue kShearForceS{"NRSFlag", "LSD_MAT100_NRS", "LSD_LCID", "NRS", kForce};
constexpr FailureValue kShearForceT{"NRTFlag", "LSD_MAT100_NRT", "LSD_NRTID", "NRT", kForce};
constexpr FailureValue kTorsion{"MRRFlag", "LSD_MAT100_MRR", "LSD_MRRID", "MRR", kMoment};
constexpr FailureValue kBendingS{"MSSFlag", "LSD_MAT100_MSS", "LSD_MSSID", "MSS", kMoment};
constexpr FailureValue kBendingT{"MTTFlag", "LSD_MAT100_MTT", "LSD_MTTID", "MTT", kMoment};

/// None when the material gives it in no known way, or by a curve without points.
std::optional<double> ValueOf(Conversion& conversion, const Source& material,
                              const FailureValue& failure) {
  switch (material.Int(Maybe(failure.flag))) {
    case 0:
      return material.Real(Maybe(failure.value));
    case 1: {
      const BlockFunction block = BlockFunctionNamed(conversion, material, Maybe(failure.curve));
      const Curve curve = block ? InDeckUnits(block, {}, failure.dimension).Moved()
                                : CurveNamed(conversion, material, Maybe(failure.curve));
      if (curve.points.empty()) return std::nullopt;
      return curve.points.front().y;
    }
    default:
      return std::nullopt;
  }
}

/// The length of a force or moment of two components, each 0 when not given.
double Resultant(Conversion& conversion, const Source& material, const FailureValue& first,
                 const FailureValue& second) {
  return std::hypot(ValueOf(conversion, material, first).value_or(0),
                    ValueOf(conversion, material, second).value_or(0));
}

/// Tells, once for the material, each curve of a failure value whose values vary: the cluster
/// takes where it starts.
void ReportFailureCurves(Conversion& conversion, const Source& material) {
  for (const FailureValue* failure :
       {&kAxialForce, &kShearForceS, &kShearForceT, &kTorsion, &kBendingS, &kBendingT}) {
    if (material.Int(Maybe(failure->flag)) != 1) continue;
    ReportFirstOrdinateOnly(conversion, material, failure->field,
                            CurveNamed(conversion, material, Maybe(failure->curve)));
  }
}

void WriteFailureValues(Conversion& conversion, const Target& cluster, const IdList& solids,
                        std::set<const void*>& told) {
  // A solid of another material before the weld's does not stand for the weld.
  const Source material = ClusterFailureMaterial(conversion, solids);
  if (!material) return;
  if (told.insert(material.GetHandle().object).second) ReportFailureCurves(conversion, material);
  // A number is copied as written, so that a parameter stays one.
  if (material.Int(Maybe(kAxialForce.flag)) == 0) {
    cluster.Copy(material, Maybe(kAxialForce.value), "fn_fail1");
  } else if (const auto force = ValueOf(conversion, material, kAxialForce)) {
    cluster.Set("fn_fail1", *force);
  }
  cluster.Set("fs_fail", Resultant(conversion, material, kShearForceT, kShearForceS));
  if (material.Int(Maybe(kTorsion.flag)) == 0) {
    cluster.Copy(material, Maybe(kTorsion.value), "mt_fail");
  } else if (const auto moment = ValueOf(conversion, material, kTorsion)) {
    cluster.Set("mt_fail", *moment);
  }
  cluster.Set("mb_fail", Resultant(conversion, material, kBendingT, kBendingS));
}

void ConvertHexSpotWeldAssemblies(Conversion& conversion) {
  // The materials whose failure curves were told.
  std::set<const void*> told;
  for (const Source& assembly : conversion.Sources("*DEFINE_HEX_SPOTWELD_ASSEMBLY")) {
    const Target cluster = conversion.Convert(assembly, "/CLUSTER/BRICK");
    if (!cluster) continue;
    cluster.Set({{"elem_type", 1}, {"Ifail", 3}}).Refer("skew_ID", "/SKEW", 0);
    for (const char* exponent : {"a1", "a2", "a3", "a4", "b1", "b2", "b3", "b4"})
      cluster.Set(exponent, 1.0);
    // Places left blank on the cards name no solid; a solid that the model lacks is told, and
    // the cluster goes without it.
    IdList solids = assembly.Ids("ids");
    MissingMembers missing;
    const std::string field = DeckFieldName(assembly, "ids");
    std::erase_if(solids, [&](uint32_t id) {
      if (id == 0) return true;
      for (const std::string_view keyword : KeywordsOfClause("SOLID")) {
        if (HasGivenEntity(conversion, keyword, id)) return false;
      }
      missing.Note("element", id, field, "ids");
      return true;
    });
    missing.Tell(conversion, assembly);
    if (solids.empty()) continue;
    const IdList members = solids;
    const Target set =
        SetBuilder(conversion, "GENERAL_SOLID_HEX_SPOTWELD_" + std::to_string(assembly.id()))
            .Add("SOLID", std::move(solids))
            .set()
            .LogFrom(assembly);
    cluster.Refer("group_ID", set);
    WriteFailureValues(conversion, cluster, members, told);
  }
}

/// One time history of every cluster that the conversion made; those of the block model are
/// left out.
void ConvertClusterTimeHistory(Conversion& conversion) {
  IdList clusters;
  std::vector<sdi::HandleRead> origins;
  for (const Target& cluster : conversion.Targets("/CLUSTER")) {
    const auto sources = conversion.log.SourcesOf(cluster);
    if (sources.empty()) continue;
    clusters.push_back(cluster.id());
    origins.insert(origins.end(), sources.begin(), sources.end());
  }
  const Target history = TimeHistory{"/TH/CLUSTER", "TH-CLUSTER", "/CLUSTER", "Obj"}.Create(
      conversion, std::move(clusters));
  if (history) conversion.log.Add(history, std::move(origins));
}

}  // namespace

void ConvertHexSpotWelds(Conversion& conversion) {
  ConvertHexSpotWeldAssemblies(conversion);
  ConvertClusterTimeHistory(conversion);
}

}  // namespace quarion::sdiD2Q
