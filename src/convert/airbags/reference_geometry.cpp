#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "convert/airbags/workers.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/set_expansion.hpp"

namespace quarion::sdiD2Q::airbags {
namespace {

using References = std::unordered_map<uint32_t, Triple>;

/// A row of a foam reference geometry that places a node which an earlier row placed elsewhere: the
/// entity's name, the node, the row's place, the earlier row's line and file, and its place. The
/// later place is taken; the nodes so given are rolled.
constexpr Message kFoamReferencePlacedAgain{373, MessageLevel::kWarning, true};
/// The same for a row that places the node where an earlier row did, without the place of that
/// row: nothing changes.
constexpr Message kFoamReferenceGivenAgain{374, MessageLevel::kInformation, true};

/// The nodes of every part, found once for all geometries.
std::vector<std::pair<uint32_t, IdList>> NodesOfParts(Conversion& conversion) {
  std::vector<std::pair<uint32_t, IdList>> part_nodes;
  for (const Target& part : conversion.Targets("/PART")) {
    const uint32_t id = part.id();
    part_nodes.emplace_back(id, GetPartsNodeIds(conversion, {&id, 1}));
  }
  return part_nodes;
}

/// Writes the rows of an /XREF, and its part.
void WriteReferences(const Target& xref, const IdList& rows, const References& references,
                     uint32_t part, uint32_t node_copy_base = 0) {
  xref.SetCount("refnodesmax", rows.size());
  for (size_t j = 0; j < rows.size(); ++j) {
    const Triple& position = references.at(rows[j]);
    xref.Refer(At("node_ID", j), "/NODE", rows[j] + node_copy_base)
        .Set(At("globalx", j), position.x)
        .Set(At("globaly", j), position.y)
        .Set(At("globalz", j), position.z);
  }
  xref.Refer("Comp_Id", "/PART", part);
}

/// Whether the foam's material takes a reference geometry, in both models.
bool TakesReferenceGeometry(Conversion& conversion, uint32_t part) {
  const auto [material, law] = MaterialOfPart(conversion, part);
  if (!material) return false;
  static constexpr std::string_view kFoams[] = {
      "*MAT_SOIL_AND_FOAM",
      "*MAT_005",
      "*MAT_BLATZ-KO_RUBBER",
      "*MAT_007",
      "*MAT_ORTHOTROPIC_THERMAL",
      "*MAT_021",
      "*MAT_TEMPERATURE_DEPENDENT_ORTHOTROPIC",
      "*MAT_023",
      "*MAT_MOONEY-RIVLIN_RUBBER",
      "*MAT_027",
      "*MAT_FRAZER_NASH_RUBBER_MODEL",
      "*MAT_031",
      "*MAT_BLATZ-KO_FOAM",
      "*MAT_038",
      "*MAT_LOW_DENSITY_FOAM",
      "*MAT_057",
      "*MAT_LOW_DENSITY_VISCOUS_FOAM",
      "*MAT_073",
      "*MAT_OGDEN_RUBBER",
      "*MAT_077_O",
      "*MAT_FU_CHANG_FOAM",
      "*MAT_083",
      "*MAT_ORTHOTROPIC_SMEARED_CRACK",
      "*MAT_132",
      "*MAT_LOW_DENSITY_SYNTHETIC_FOAM",
      "*MAT_179",
      "*MAT_ANISOTROPIC_THERMOELASTIC",
      "*MAT_189",
  };
  const bool orthotropic = material.HasAny({"*MAT_ORTHOTROPIC_ELASTIC", "*MAT_002"});
  if (orthotropic ? material.Real(Maybe("REF")) != 1.0 : !material.HasAny(kFoams)) return false;
  return law.HasAny({"/MAT/OGDEN", "/MAT/LAW42", "/MAT/FOAM_TAB", "/MAT/LAW70", "/MAT/LAW90"});
}

/// The nodes of the part's solids that lie wholly among `nodes`.
IdList NodesOfWholeSolids(Conversion& conversion, uint32_t part, const IdList& nodes) {
  const sdi::ModelViewRead* view = &conversion.target_view();
  IdList whole;
  for (const auto& element :
       sdi::SelectionElementRead(view, view->Find(view->types().part, part))) {
    if (!Fields(element).HasAny({"BRICK", "TETRA4"})) continue;
    IdList corners(element.GetNodeIds().begin(), element.GetNodeIds().end());
    std::ranges::sort(corners);
    EraseDuplicateIds(corners);
    if (corners.size() != element.GetNodeCount()) continue;
    if (std::ranges::includes(nodes, corners))
      whole.insert(whole.end(), corners.begin(), corners.end());
  }
  std::ranges::sort(whole);
  EraseDuplicateIds(whole);
  return whole;
}

/// The reference places of the nodes of the airbag reference geometries, each in the frame of the
/// file of its card, or, with `within`, placed into the frame of that include as the solver moves
/// the card's include. A node that several rows list keeps the place of the first; with `tell`, a
/// later row that places it elsewhere is told.
References ReadAirbagReferences(Conversion& conversion, bool tell = false,
                                std::optional<uint32_t> within = std::nullopt) {
  References references;
  // The entity and row that placed each node first, for the message of a later row.
  std::unordered_map<uint32_t, std::pair<Source, size_t>> first_rows;
  for (const Source& geometry : conversion.Sources("*AIRBAG_REFERENCE_GEOMETRY")) {
    const size_t count = geometry.Count("table_count");
    const bool scaled_form = geometry.Has("_ID");
    Triple centre, scale{1, 1, 1};
    if (scaled_form) {
      uint32_t centre_node = geometry.Id("NID0");
      if (centre_node == 0 && count > 0) centre_node = geometry.Id(At("nodes_table_node", 0));
      // The shape is scaled about the centre's place in it, as a shell reference geometry is about
      // NID's copy: the centre's own row, else the place an earlier geometry gave it, else where
      // the deck (or the block deck) has the node.
      std::optional<Triple> given;
      for (size_t row = 0; row < count && !given; ++row) {
        if (geometry.Id(At("nodes_table_node", row)) == centre_node)
          given = geometry.Vector(At("X", row), At("Y", row), At("Z", row));
      }
      if (const auto earlier = references.find(centre_node); !given && earlier != references.end())
        given = earlier->second;
      centre = given ? *given
                     : PlacedNodePosition(conversion, centre_node, geometry.GetIncludeId())
                           .value_or(Triple());
      scale = {geometry.RealOr("SX", 1), geometry.RealOr("SY", 1), geometry.RealOr("SZ", 1)};
    }
    for (size_t row = 0; row < count; ++row) {
      Triple position = geometry.Vector(At("X", row), At("Y", row), At("Z", row));
      if (scaled_form) {
        position = {centre.x + scale.x * (position.x - centre.x),
                    centre.y + scale.y * (position.y - centre.y),
                    centre.z + scale.z * (position.z - centre.z)};
      }
      if (within) position = PlacedPoint(conversion, position, geometry.GetIncludeId(), *within);
      const uint32_t node = geometry.Id(At("nodes_table_node", row));
      const auto [kept, is_new] = references.try_emplace(node, position);
      if (is_new) {
        if (tell) first_rows.try_emplace(node, geometry, row);
        continue;
      }
      if (!tell || kept->second == position) continue;
      const auto& [first, first_row] = first_rows.at(node);
      const CardPlace place =
          conversion.PlaceOf(first, conversion.FieldLine(first, "X", first_row));
      const auto text = [](const Triple& p) { return Printf("%g, %g, %g", p.x, p.y, p.z); };
      conversion.ReportOnAt(
          conversion.FieldLine(geometry, "X", row), geometry, kReferencePlacedAgain,
          EntityName(geometry), static_cast<int>(node), text(position), EntityName(first),
          Printf("at line %u of %s", place.line, place.file.c_str()), text(kept->second));
    }
  }
  return references;
}

/// Whether a shell reference geometry scales its shape: its scaled form with a factor above 0.
bool Scales(const Source& geometry) {
  return geometry.Has("_ID") &&
         (geometry.Real("SX") > 0 || geometry.Real("SY") > 0 || geometry.Real("SZ") > 0);
}

/// The corners of a row that its reference element takes: four on a shell of the model, three on a
/// triangle, none on an element that the model lacks.
int CornersOfRow(Conversion& conversion, const Source& geometry, size_t row) {
  const uint32_t element = geometry.Id(At("elems_table_elem", row));
  if (conversion.FindTarget("/SHELL", element)) return 4;
  return conversion.FindTarget("/SH3N", element) ? 3 : 0;
}

constexpr const char* kCorners[] = {"elems_table_n1", "elems_table_n2", "elems_table_n3",
                                    "elems_table_n4"};

Triple Scaled(const Triple& point, const Triple& centre, const Triple& factors) {
  return {centre.x + factors.x * (point.x - centre.x), centre.y + factors.y * (point.y - centre.y),
          centre.z + factors.z * (point.z - centre.z)};
}

/// Whether the transformations of the includes around the file `from` turn the axes of the model
/// to others of other factors: a scaling by them along the axes of that file is then another
/// along the axes of the main deck, and the order in which the solver scales and turns tells.
bool TurnsAxesOfOtherFactors(Conversion& conversion, uint32_t from, const Triple& factors) {
  for (const Triple& axis : {Triple(1, 0, 0), Triple(0, 1, 0), Triple(0, 0, 1)}) {
    const Triple turned = PlacedDirection(conversion, axis, from, 0);
    const Triple scaled_then_turned =
        PlacedDirection(conversion, Scaled(axis, {}, factors), from, 0);
    if (VectorLength(scaled_then_turned - Scaled(turned, {}, factors)) >
        1e-12 * VectorLength(factors))
      return true;
  }
  return false;
}

IdList TableNodes(const Source& geometry, std::string_view key) {
  IdList nodes;
  for (size_t row = 0, count = geometry.Count("table_count"); row < count; ++row)
    nodes.push_back(geometry.Id(At(key, row)));
  std::ranges::sort(nodes);
  EraseDuplicateIds(nodes);
  return nodes;
}

}  // namespace

uint32_t CreateReferenceNodeCopies(Conversion& conversion) {
  auto shell_geometries = conversion.Sources("*AIRBAG_SHELL_REFERENCE_GEOMETRY");
  if (shell_geometries.empty()) return 0;
  // A reference shape that differs from the mesh lies on copies of its nodes: the places of the
  // airbag reference geometries, and the scaling of a shell reference geometry, move the copies
  // and leave the mesh where the deck puts it.
  bool differs = !conversion.Sources("*AIRBAG_REFERENCE_GEOMETRY").empty();
  const bool placed = differs;
  for (const Source& geometry : shell_geometries) differs = differs || Scales(geometry);
  if (!differs) return 0;
  const uint32_t base = conversion.new_ids.GetIdAbove(IdGroup::kNode);
  // The copies stand in the include of the first shell reference geometry, in whose frame they are
  // placed: the solver moves them with that include.
  const Source first = *shell_geometries.begin();
  const uint32_t within = first.GetIncludeId();
  References references = placed ? ReadAirbagReferences(conversion, false, within) : References();
  // The reference elements name the copy of each of their corners: a node that no airbag reference
  // geometry places is copied where the deck has it.
  for (const Source& geometry : shell_geometries) {
    for (size_t row = 0, count = geometry.Count("table_count"); row < count; ++row) {
      // A triangle's reference takes three corners, whatever N4 gives.
      const int corners = CornersOfRow(conversion, geometry, row);
      for (int corner = 0; corner < 4; ++corner) {
        const uint32_t node = geometry.Id(At(kCorners[corner], row));
        if (corner >= corners || node == 0 || references.contains(node)) continue;
        if (const auto position = PlacedNodePosition(conversion, node, within))
          references.emplace(node, *position);
      }
    }
  }
  IdList nodes;
  for (const auto& [node, position] : references) nodes.push_back(node);
  std::ranges::sort(nodes);
  conversion.SetCurrentInclude(first);
  for (const uint32_t node : nodes) conversion.CreateNode(references.at(node), node + base);
  return base;
}

void ConvertAirbagReferenceGeometry(Conversion& conversion, uint32_t node_copy_base) {
  auto geometries = conversion.Sources("*AIRBAG_REFERENCE_GEOMETRY");
  if (geometries.empty()) return;
  const auto part_nodes = NodesOfParts(conversion);
  // A node that several rows list keeps the position of the first; one placed elsewhere again is
  // told. The rows stand in the main deck, where LS-DYNA has them: a sub-model's transformation
  // might move them or not.
  const References references = ReadAirbagReferences(conversion, true, 0);

  for (const Source& geometry : geometries) {
    const IdList nodes = TableNodes(geometry, "nodes_table_node");
    IdList parts;
    for (const auto& [part, members] : part_nodes) {
      IdList rows;
      std::ranges::set_intersection(members, nodes, std::back_inserter(rows));
      if (rows.empty()) continue;
      if (part > 0) parts.push_back(part);
      conversion.SetMainDeckCurrent();
      const Target xref = conversion.Create(
          "/XREF", Printf("AIRBAG_REFERENCE_GEOMETRY_ID_%u_PART_%u", geometry.id(), part));
      if (!xref) continue;
      WriteReferences(xref, rows, references, part, node_copy_base);
      xref.LogFrom(geometry);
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

/// The reference places of the foam reference geometries, in the main deck, where LS-DYNA has them,
/// as the airbags' rows. A node that a later row places again takes the later place, as LS-DYNA
/// takes its last definition of a node's reference place; each node so given again is told, by one
/// message for the nodes moved so (the model differs from what the first row says) and one for
/// those placed where they were already.
References ReadFoamReferences(Conversion& conversion, const std::vector<Source>& geometries) {
  References references;
  struct Again {
    Source geometry;
    size_t row;
    uint32_t node;
    Triple first, later;
    Source first_geometry;
    size_t first_row;
  };
  std::unordered_map<uint32_t, std::pair<Source, size_t>> placed_by;
  std::vector<Again> moved, same;
  for (const Source& geometry : geometries) {
    for (size_t row = 0, count = geometry.Count("table_count"); row < count; ++row) {
      const uint32_t node = geometry.Id(At("nodes_table_node", row));
      const Triple position =
          PlacedPoint(conversion, geometry.Vector(At("X", row), At("Y", row), At("Z", row)),
                      geometry.GetIncludeId(), 0);
      const auto [kept, is_new] = references.try_emplace(node, position);
      const auto by = placed_by.try_emplace(node, geometry, row).first;
      if (is_new) continue;
      auto& list = kept->second == position ? same : moved;
      list.push_back(
          {geometry, row, node, kept->second, position, by->second.first, by->second.second});
      kept->second = position;
      by->second = {geometry, row};
    }
  }
  const auto text = [](const Triple& p) { return Printf("%g, %g, %g", p.x, p.y, p.z); };
  for (const auto& [list, message] :
       {std::pair{&moved, kFoamReferencePlacedAgain}, {&same, kFoamReferenceGivenAgain}}) {
    if (list->empty()) continue;
    InstanceRoll roll;
    roll.SetLead(" %d nodes are given again:");
    for (const Again& again : *list) {
      const CardPlace place =
          conversion.PlaceOf(again.geometry, conversion.FieldLine(again.geometry, "X", again.row));
      roll.Add(again.node, place.file, place.line);
    }
    const Again& lead = list->front();
    const CardPlace first = conversion.PlaceOf(
        lead.first_geometry, conversion.FieldLine(lead.first_geometry, "X", lead.first_row));
    const std::string earlier = Printf("line %u of %s", first.line, first.file.c_str());
    const uint32_t line = conversion.FieldLine(lead.geometry, "X", lead.row);
    const size_t before = conversion.MessageCount();
    if (list == &moved) {
      conversion.ReportAboutAt(line, message, lead.geometry, static_cast<int>(lead.node),
                               text(lead.later), earlier, text(lead.first));
    } else {
      conversion.ReportAboutAt(line, message, lead.geometry, static_cast<int>(lead.node),
                               text(lead.later), earlier);
    }
    conversion.AppendRoll(before, roll);
  }
  return references;
}

void ConvertFoamReferenceGeometry(Conversion& conversion) {
  std::vector<Source> geometries;
  for (const Source& geometry : conversion.Sources("*INITIAL_FOAM_REFERENCE_GEOMETRY"))
    geometries.push_back(geometry);
  if (geometries.empty()) return;
  // The passes walk the cards by id; a later card of the deck is a later definition.
  std::ranges::stable_sort(geometries, [](const Source& a, const Source& b) {
    return Conversion::IsEarlierInDeck(a, b);
  });
  const auto part_nodes = NodesOfParts(conversion);
  const References references = ReadFoamReferences(conversion, geometries);
  for (const Source& geometry : geometries) {
    const int ramp = geometry.Has("_RAMP") ? geometry.Int("NDTRRG") : 0;
    const IdList nodes = TableNodes(geometry, "nodes_table_node");

    // Only the first /XREF of a geometry can have its id.
    uint32_t id = geometry.id();
    for (const auto& [part, members] : part_nodes) {
      IdList shared;
      std::ranges::set_intersection(members, nodes, std::back_inserter(shared));
      if (shared.empty() || part == 0) continue;
      const IdList rows = NodesOfWholeSolids(conversion, part, shared);
      if (rows.empty() || !TakesReferenceGeometry(conversion, part)) continue;
      conversion.SetMainDeckCurrent();
      const Target xref = conversion.Create("/XREF", Printf("XREF_PART_%u", part), id);
      if (!xref) continue;
      id = 0;
      if (ramp > 0) xref.Set("Nitrs", ramp);
      WriteReferences(xref, rows, references, part);
      xref.LogFrom(geometry);
    }
  }
}

/// LS-DYNA scales a shell reference geometry along the axes of its own file, about its centre,
/// and its include then moves it; the solver scales a group of copies along the axes of the model,
/// before or after it moves their sub-model. Where the order tells (a turn of the file of the
/// geometry or of the copies, `within`, takes the axes to others of other factors), the copies
/// that the geometry alone lies on stand scaled already, and it writes no scaling. Whether so.
bool PlaceScaledCopies(Conversion& conversion, const Source& geometry, const IdList& copies,
                       const std::function<Target(uint32_t)>& copy_of, uint32_t within) {
  const Triple factors{geometry.RealOr("SX", 1), geometry.RealOr("SY", 1),
                       geometry.RealOr("SZ", 1)};
  const uint32_t file = geometry.GetIncludeId();
  if (!TurnsAxesOfOtherFactors(conversion, file, factors) &&
      !TurnsAxesOfOtherFactors(conversion, within, factors))
    return false;
  // The centre where the copy of NID0 stands, or where the deck has the node, else the origin of
  // the geometry's file; in that file's frame.
  const uint32_t centre_node = geometry.Id("NID0");
  const Target centre_copy = copy_of(centre_node);
  const Triple centre = centre_copy
                            ? PlacedPoint(conversion, centre_copy.position(), within, file)
                            : PlacedNodePosition(conversion, centre_node, file).value_or(Triple());
  for (const uint32_t id : copies) {
    const Target copy = conversion.FindTarget("/NODE", id);
    const Triple in_file = PlacedPoint(conversion, copy.position(), within, file);
    sdi::NodeEdit(&conversion.target_view(), copy.GetHandle())
        .SetPosition(PlacedPoint(conversion, Scaled(in_file, centre, factors), file, within));
  }
  return true;
}

void ConvertShellReferenceGeometry(Conversion& conversion, uint32_t node_copy_base) {
  // Each geometry's rows, by the part that they name.
  struct Rows {
    Source geometry;
    std::unordered_map<uint32_t, std::vector<size_t>> of_part;
  };
  std::vector<Rows> geometries;
  IdList components;
  for (const Source& geometry : conversion.Sources("*AIRBAG_SHELL_REFERENCE_GEOMETRY")) {
    auto& rows_of_part = geometries.emplace_back(Rows{geometry, {}}).of_part;
    for (size_t row = 0, count = geometry.Count("table_count"); row < count; ++row) {
      const uint32_t part = geometry.Id(At("elems_table_component", row));
      rows_of_part[part].push_back(row);
      components.push_back(part);
    }
  }
  if (geometries.empty()) return;
  std::ranges::sort(components);
  EraseDuplicateIds(components);
  // Where the copies of the nodes stand (`CreateReferenceNodeCopies`), and what lies on them and
  // moves them, in the frame that places them.
  const Source& first = geometries.front().geometry;
  const uint32_t within = first.GetIncludeId();
  conversion.SetCurrentInclude(first);
  // The copies take the ids from `node_copy_base` up to the first id free now; the nodes made
  // below (a geometry's own copies, centres) take ids above them, one of which may be the copy id
  // of a node that has no copy: that node is not copied, and names itself.
  const uint32_t copies_end =
      node_copy_base > 0 ? conversion.new_ids.GetIdAbove(IdGroup::kNode) : 0;
  const std::function<Target(uint32_t)> copy_of = [&](uint32_t node) {
    const uint64_t id = uint64_t{node} + node_copy_base;
    return node > 0 && node_copy_base > 0 && id < copies_end
               ? conversion.FindTarget("/NODE", static_cast<uint32_t>(id))
               : Target();
  };

  // The nodes that the scaling of each geometry moves, over all its parts: a node that two parts
  // share is moved once. Each card scales its own shape, so that two cards of one id each have
  // their transform.
  std::map<size_t, IdList> moved;
  // The geometry that lies on each copy first. Another geometry that lies on it too, where either
  // of the two scales, takes a copy of its own at the same place, so that a scaling moves the shape
  // of its own geometry alone.
  struct Owner {
    size_t geometry;
    bool scaling;
  };
  std::unordered_map<uint32_t, Owner> owners;
  std::vector<std::unordered_map<uint32_t, uint32_t>> own_copies(geometries.size());
  const auto copy_for = [&](size_t index, bool scaling, uint32_t copy) {
    const auto [owner, is_new] = owners.try_emplace(copy, Owner{index, scaling});
    if (is_new || owner->second.geometry == index || !(scaling || owner->second.scaling))
      return copy;
    auto [own, made] = own_copies[index].try_emplace(copy, 0);
    if (made) {
      own->second = conversion.CreateNode(conversion.FindTarget("/NODE", copy).position()).id();
    }
    return own->second;
  };
  for (const uint32_t part : components) {
    for (size_t index = 0; index < geometries.size(); ++index) {
      const auto& [geometry, rows_of_part] = geometries[index];
      const bool scaling = Scales(geometry);
      const auto of_part = rows_of_part.find(part);
      if (of_part == rows_of_part.end()) continue;
      for (const auto& [keyword, reference, corners] :
           {std::tuple{"/SHELL", "/EREF/SHELL", 4}, {"/SH3N", "/EREF/SH3N", 3}}) {
        std::vector<size_t> rows;
        for (const size_t row : of_part->second) {
          if (conversion.FindTarget(keyword, geometry.Id(At("elems_table_elem", row))))
            rows.push_back(row);
        }
        if (rows.empty()) continue;
        const Target eref = conversion.Create(reference);
        eref.Refer("part_ID", "/PART", conversion.ConvertedPartId(part))
            .SetCount("table_count", rows.size());
        for (size_t k = 0; k < rows.size(); ++k) {
          const size_t row = rows[k];
          eref.Refer(At("shell_ID", k), keyword, geometry.Id(At("elems_table_elem", row)));
          for (int corner = 0; corner < corners; ++corner) {
            static constexpr const char* kTarget[] = {"elems_table_n1", "node_ID2", "node_ID3",
                                                      "node_ID4"};
            // A node that the deck lacks has no copy either: it is left out, as it is told.
            uint32_t node = geometry.Id(At(kCorners[corner], row));
            const bool copied = static_cast<bool>(copy_of(node));
            if (copied) node = copy_for(index, scaling, node + node_copy_base);
            eref.Refer(At(kTarget[corner], k), "/NODE", node);
            // A scaling geometry always lies on copies: the mesh itself is never moved.
            if (scaling && copied) moved[index].push_back(node);
          }
        }
        eref.LogFrom(geometry);
      }
    }
  }

  // The copies that each scaling moves, for the centres.
  std::unordered_map<uint32_t, size_t> moved_by;
  for (const auto& [index, nodes] : moved) {
    for (const uint32_t node : nodes) moved_by.try_emplace(node, index);
  }
  for (size_t index = 0; index < geometries.size(); ++index) {
    const Source& geometry = geometries[index].geometry;
    if (!Scales(geometry)) continue;
    const uint32_t id = geometry.id();
    IdList& nodes = moved[index];
    std::ranges::sort(nodes);
    EraseDuplicateIds(nodes);
    if (PlaceScaledCopies(conversion, geometry, nodes, copy_of, within)) continue;
    const Target transform =
        conversion
            .Create("/TRANSFORM/SCA",
                    Printf("/TRANSFORM/SCA_AIRBAG_SHELL_REFERENCE_GEOMETRY_%u", id))
            .Set({{"scalefactor_x", geometry.RealOr("SX", 1)},
                  {"scalefactor_y", geometry.RealOr("SY", 1)},
                  {"scalefactor_z", geometry.RealOr("SZ", 1)}});
    const uint32_t centre = geometry.Id("NID0");
    // The shape is scaled about the centre's place in it: the copy of NID where it has one, its
    // own copy where it took one, and a node of its own at that place where another geometry's
    // scaling moves the copy.
    Target centre_copy = copy_of(centre);
    if (centre_copy) {
      if (const auto own = own_copies[index].find(centre_copy.id());
          own != own_copies[index].end()) {
        centre_copy = conversion.FindTarget("/NODE", own->second);
      } else if (const auto by = moved_by.find(centre_copy.id());
                 by != moved_by.end() && by->second != index) {
        centre_copy = conversion.CreateNode(centre_copy.position());
      }
      transform.Refer("node1", centre_copy);
    } else if (centre > 0) {
      transform.Refer("node1", "/NODE", centre);
    } else {
      // The origin of the geometry's file.
      transform.Refer("node1", conversion.CreateNode(
                                   PlacedPoint(conversion, {}, geometry.GetIncludeId(), within)));
    }
    transform.LogFrom(geometry);
    const Target set =
        SetBuilder(conversion, Printf("SET_GENERAL_AIRBAG_SHELL_REFERENCE_GEOMETRY_%u", id))
            .Add("NODE", std::move(nodes))
            .set();
    transform.Refer("GR_NODE", set.LogFrom(geometry));
  }
}

}  // namespace quarion::sdiD2Q::airbags
