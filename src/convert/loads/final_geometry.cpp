#include <algorithm>
#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/loads/node_groups.hpp"
#include "convert/loads/passes.hpp"

// *BOUNDARY_PRESCRIBED_FINAL_GEOMETRY becomes /IMPDISP/FGEO: each node with the position that
// it is to reach.

namespace quarion::sdiD2Q {
namespace {

/// The end that LS-DYNA gives a blank or 0 one.
constexpr double kNeverEnds = 1e28;

struct FinalPositions {
  IdList nodes;
  std::vector<double> x, y, z;

  void Add(uint32_t node, const Triple& position) {
    nodes.push_back(node);
    x.push_back(position.x);
    y.push_back(position.y);
    z.push_back(position.z);
  }
};

const Key kX = "dyna_final_geometry_coords_X";
const Key kY = "dyna_final_geometry_coords_Y";
const Key kZ = "dyna_final_geometry_coords_Z";

FinalPositions PositionsOf(Conversion& conversion, const Source& geometry) {
  FinalPositions positions;
  const size_t count = geometry.Count("distribution_table_count");
  if (count == 0) {
    // One position for all nodes of a set.
    const Triple position{geometry.Real(Maybe(kX)), geometry.Real(Maybe(kY)),
                          geometry.Real(Maybe(kZ))};
    for (const uint32_t node : GetNodeSetIds(conversion, geometry.Id(Maybe("entityid")))) {
      positions.Add(node, position);
    }
    return positions;
  }
  const IdList nodes = geometry.Ids("NID");
  const std::vector<double> x = geometry.Reals(kX), y = geometry.Reals(kY), z = geometry.Reals(kZ);
  IdList missing;
  for (size_t row = 0; row < count; ++row) {
    const auto at = [row](const std::vector<double>& values) {
      return row < values.size() ? values[row] : 0.0;
    };
    const uint32_t node = row < nodes.size() ? nodes[row] : 0;
    // A row of a node that the mesh lacks is told, once for each node, and left out.
    if (const uint32_t absent = FirstMissingNode(conversion, std::span(&node, 1))) {
      if (std::ranges::find(missing, absent) == missing.end()) {
        missing.push_back(absent);
        conversion.missing_cards.NoteField(conversion, geometry, "node", absent, "NID",
                                           static_cast<int>(row));
      }
      continue;
    }
    positions.Add(node, {at(x), at(y), at(z)});
  }
  return positions;
}

/// The block format has one curve and one end for all nodes, and no start: the motion begins
/// with the run.
void ReportNodeTimings(Conversion& conversion, const Source& geometry) {
  const auto report = [&](std::string_view field) {
    ReportFieldDropped(conversion, geometry, field);
  };
  const auto given = [](const auto& values) {
    return std::ranges::any_of(values, [](auto value) { return value != 0; });
  };
  if (geometry.Real(Maybe("IBRTH")) != 0) report("IBRTH");
  if (given(geometry.Ids("LCID"))) report("LCID");
  if (given(geometry.Reals("DEATH"))) report("DEATH");
  if (given(geometry.Reals("BIRTH"))) report("BIRTH");
}

}  // namespace

void ConvertFinalGeometries(Conversion& conversion) {
  for (const Source& geometry : conversion.Sources("*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY")) {
    // A negative LCIDF is kept as a number, and names no curve.
    const int negative = NegativeCurveNumber(geometry);
    const uint32_t curve = negative < 0 ? 0 : geometry.Id(Maybe("LCIDF"));
    if (!CurveActsInTheRun(conversion, geometry, "LCIDF", curve)) continue;
    // The nodes' own curves are not converted: LCIDF is the one that all of them follow.
    if (negative < 0) {
      TellNegativeCurve(conversion, geometry, "NEG_LCID", negative, "/IMPDISP/FGEO", "fct_ID");
    } else if (curve == 0) {
      TellBlankCurve(conversion, geometry, "LCIDF", "motion", "/IMPDISP/FGEO", "fct_ID");
    }
    const uint32_t wanted = geometry.id() ? geometry.id() : geometry.Int("BPFGID");
    const Target fgeo = conversion.Convert(
        geometry, "/IMPDISP/FGEO",
        conversion.IdIfFree("/IMPDISP/FGEO", wanted, IdGroup::kImposedDisplacement));
    const std::string title = "BOUNDARY_PRESCRIBED_FINAL_GEOMETRY_" + std::to_string(fgeo.id());
    fgeo.edit().SetName(title);
    ReportNodeTimings(conversion, geometry);
    FinalPositions positions = PositionsOf(conversion, geometry);
    fgeo.Set({{"displayname", title}, {"impdisp_ID", geometry.Int("BPFGID")}});
    // The share of the way by time: a block function of an import of other units is named as a
    // copy of its times in the deck's.
    if (negative == 0)
      ReferToCurveInDeckUnits(conversion, fgeo, "fct_ID", geometry, "LCIDF", {.time = 1}, {},
                              title + "_LCIDF");
    // LS-DYNA gives an end of 0, as a blank one, its default: the motion never ends.
    if (geometry.Real("DEATHD") == 0) {
      fgeo.Set("Tstop", kNeverEnds);
    } else {
      fgeo.Copy(geometry, "DEATHD", "Tstop");
    }
    fgeo.SetCount("distribution_table_count", positions.nodes.size())
        .ReferAll("location_unit_node", "/NODE", std::move(positions.nodes))
        .Set({{"qrn_node_pos_X", std::move(positions.x)},
              {"qrn_node_pos_Y", std::move(positions.y)},
              {"qrn_node_pos_Z", std::move(positions.z)}});
  }
}

}  // namespace quarion::sdiD2Q
