#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "convert/airbags/workers.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/set_expansion.hpp"

namespace quarion::sdiD2Q::airbags {

void ConvertAirbagReferenceGeometry(Conversion& conversion) {
  auto geometries = conversion.Sources("*AIRBAG_REFERENCE_GEOMETRY");
  if (geometries.empty()) return;

  // The nodes of every part, found once for all geometries.
  std::vector<std::pair<uint32_t, IdList>> part_nodes;
  for (const Target& part : conversion.Targets("/PART")) {
    const uint32_t id = part.id();
    part_nodes.emplace_back(id, GetPartsNodeIds(conversion, {&id, 1}));
  }
  // A node that several rows list keeps the position of the first.
  std::unordered_map<uint32_t, Triple> references;

  for (const Source& geometry : geometries) {
    const size_t count = geometry.Count("table_count");
    const bool scaled_form = geometry.Has("_ID");
    Triple centre, scale{1, 1, 1};
    if (scaled_form) {
      uint32_t centre_node = geometry.Id("NID0");
      if (centre_node == 0 && count > 0) centre_node = geometry.Id(At("nodes_table_node", 0));
      centre = conversion.FindSource("*NODE", centre_node).position();
      scale = {geometry.RealOr("SX", 1), geometry.RealOr("SY", 1), geometry.RealOr("SZ", 1)};
    }
    IdList nodes;
    for (size_t row = 0; row < count; ++row) {
      const uint32_t node = geometry.Id(At("nodes_table_node", row));
      Triple position = geometry.Vector(At("X", row), At("Y", row), At("Z", row));
      if (scaled_form) {
        position = {centre.x + scale.x * (position.x - centre.x),
                    centre.y + scale.y * (position.y - centre.y),
                    centre.z + scale.z * (position.z - centre.z)};
      }
      references.try_emplace(node, position);
      nodes.push_back(node);
    }
    std::ranges::sort(nodes);
    EraseDuplicateIds(nodes);

    IdList parts;
    for (const auto& [part, members] : part_nodes) {
      IdList rows;
      std::ranges::set_intersection(members, nodes, std::back_inserter(rows));
      if (rows.empty()) continue;
      if (part > 0) parts.push_back(part);
      const Target xref = conversion.Create(
          "/XREF", Printf("AIRBAG_REFERENCE_GEOMETRY_ID_%u_PART_%u", geometry.id(), part));
      if (!xref) continue;
      xref.SetCount("refnodesmax", rows.size());
      for (size_t j = 0; j < rows.size(); ++j) {
        const Triple& position = references.at(rows[j]);
        xref.Refer(At("node_ID", j), "/NODE", rows[j])
            .Set(At("globalx", j), position.x)
            .Set(At("globaly", j), position.y)
            .Set(At("globalz", j), position.z);
      }
      xref.Refer("Comp_Id", "/PART", part).LogFrom(geometry);
    }

    // From its birth on, the fabric of the parts takes the reference geometry as free of stress.
    const Target sensor = geometry.Has("_BIRTH")
                              ? CreateTimeSensor(conversion, geometry, geometry.Real("BIRTH"))
                              : Target{};
    if (!sensor) continue;
    sensor.LogFrom(geometry);
    for (const uint32_t part : parts) {
      const Target material = conversion.FindTarget("/PART", part).Ref("mat_ID");
      if (!material.HasAny({"/MAT/FABRI", "/MAT/FABR_A", "/MAT/LAW19", "/MAT/LAW58"})) continue;
      material.Refer(Maybe("ISENSOR"), sensor).Set(Maybe("ZEROSTRESS"), 1.0);
    }
  }
}

}  // namespace quarion::sdiD2Q::airbags
