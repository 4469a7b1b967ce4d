/*
 * Turns the trim rows that name one structured mesh into shapes, then uses them to set grid nodes
 * to kept or trimmed. ReadTrimRows resolves node, set, part, box and skew ids into coordinates and
 * triangles, so ApplyTrimRows works without the model view. A row finds its shape by an index into
 * the list of its kind, and both functions depend on that pairing. PartSkin and SetSegments supply
 * the surface rows, both through AddFace. The caller's states are overwritten in row order, so a
 * later row can bring back nodes that an earlier one trimmed.
 */
#include "edits/ale/trimming.hpp"

#include <boost/unordered/unordered_flat_map.hpp>
#include <string>

#include "edits/ale/model_access.hpp"
#include "sdi/selection.hpp"

namespace quarion::edits::ale {
namespace {

constexpr double kBoxTolerance = 1e-8;

/// How the trace names each simple shape.
struct ShapeName {
  const char* prefix;
  const char* name;
};
// Indexed by the value of TrimKind, so the order must follow the enum. kSurface and kNone have no
// entry; ApplyTrimRows leaves their rows before the lookup.
constexpr ShapeName kShapeNames[] = {
    {"Plane ", "plane"}, {"Sphere ", "sphere"}, {"Cylinder ", "cylinder"}, {"", "box"}};

// A missing node stands at the origin, so its row still yields a shape.
Vector3 PositionOrOrigin(const sdi::ModelViewRead& view, int id) {
  return NodePosition(view, id).value_or(Vector3{});
}

/// A face of three or four nodes, whose positions are known.
void AddFace(const sdi::ModelViewRead& view, std::span<const uint32_t> ids,
             std::vector<Triangle>& triangles) {
  Vector3 points[4];
  for (int i = 0; i < 3; ++i) {
    const auto p = NodePosition(view, static_cast<int>(ids[i]));
    // Without one of the first three corners the whole face is dropped; a missing fourth, below,
    // just leaves a triangle.
    if (!p) return;
    points[i] = *p;
  }
  int count = 3;
  if (ids.size() > 3 && ids[3] != 0) {
    if (const auto p = NodePosition(view, static_cast<int>(ids[3]))) {
      points[3] = *p;
      count = 4;
    }
  }
  AddSegmentTriangles(std::span(points, count), triangles);
}

std::vector<Triangle> SetSegments(const sdi::ModelViewRead& view, int set_id) {
  std::vector<Triangle> triangles;
  for (const sdi::EntityRead& set : sdi::SelectionRead(&view, "/SET/GENERAL")) {
    if (static_cast<int>(set.GetId()) != set_id) continue;
    const int clauses = ReadInt(set, "clausesmax");
    for (int c = 0; c < clauses; ++c) {
      // A clause's values are addressed with the clause as the row and the member as the column.
      if (ReadInt(set, Row("opt_", c)) == 1) continue;
      if (ReadText(set, Row("KEY_type", c)) != "SEG") continue;
      const int segments = ReadInt(set, Row("segmax", c));
      for (int s = 0; s < segments; ++s) {
        uint32_t ids[4];
        for (int n = 0; n < 4; ++n) {
          const std::string name = "ids" + std::to_string(n + 1);
          // Members count from 0 but the names from 1: clause 0, segment 2 reads ids1 to ids4 at
          // (0, 2).
          ids[n] = static_cast<uint32_t>(
              ReadInt(set, sdi::AttributeKey(name).At(static_cast<uint32_t>(c), s)));
        }
        AddFace(view, ids, triangles);
      }
    }
  }
  return triangles;
}

}  // namespace

std::vector<Triangle> PartSkin(const sdi::ModelViewRead& view, int part_id) {
  std::vector<Triangle> triangles;
  const sdi::HandleRead part = view.Find(view.types().part, static_cast<uint32_t>(part_id));
  if (!part) return triangles;

  // Solid faces are gathered over the whole part first, because a face proves to be an inner one
  // when a second element brings the same nodes. Two bricks joined at one face have 12 faces; the
  // shared pair drops out and 10 remain, which split into 20 triangles.
  std::vector<std::vector<uint32_t>> faces;
  for (const sdi::ElementRead& element : sdi::SelectionElementRead(&view, part)) {
    const std::string& keyword = element.GetKeyword();
    const std::span<const uint32_t> ids = element.GetNodeIds();
    if (keyword.starts_with("/SHELL") || keyword.starts_with("/SH3N")) {
      // Zero-filled, so a three-node shell reaches AddFace with 0 as its fourth id and stays a
      // triangle.
      uint32_t face[4] = {};
      std::copy_n(ids.begin(), std::min<size_t>(ids.size(), 4), face);
      if (ids.size() < 4) face[3] = 0;
      AddFace(view, face, triangles);
    } else if (keyword.starts_with("/BRICK") || keyword.starts_with("/TETRA4") ||
               keyword.starts_with("/TETRA10")) {
      // A ten-node tetrahedron's skin is that of its corners, which come first; its mid-side
      // nodes are no corners of a brick.
      const size_t corners = ids.size() == 4 || keyword.starts_with("/TETRA10") ? 4 : 8;
      // The length is 4 or 8 whatever the element holds, since OutwardSolidFaces tells a
      // tetrahedron from a brick by the count. Nodes past the corners are cut off, and corners
      // that are lacking keep id 0.
      std::vector<uint32_t> corner_ids(corners, 0);
      std::copy_n(ids.begin(), std::min(ids.size(), corners), corner_ids.begin());
      std::vector<Vector3> positions;
      for (const uint32_t id : corner_ids) {
        positions.push_back(PositionOrOrigin(view, static_cast<int>(id)));
      }
      for (const std::vector<int>& places : OutwardSolidFaces(positions)) {
        std::vector<uint32_t>& face = faces.emplace_back();
        // Turns places in the element back into node ids, by which OuterFaces can match faces
        // between elements.
        for (const int place : places) face.push_back(corner_ids[place]);
      }
    }
  }

  for (const auto& face : OuterFaces(faces)) AddFace(view, face, triangles);
  return triangles;
}

TrimRows ReadTrimRows(const sdi::ModelViewRead& view, int mesh_id, const Trace& trace) {
  TrimRows trims;
  for (const sdi::EntityRead& trim : sdi::SelectionRead(&view, "/ALE/STRUCTURED_MESH/TRIM")) {
    const int count = ReadInt(trim, "table_count", -1);
    trace("TRIM option, line numbers: %d \n", count);
    for (int r = 0; r < count; ++r) {
      if (ReadInt(trim, Row("rsm_id_table", r), -1) != mesh_id) continue;
      const std::string kind = ReadText(trim, Row("option_table", r));
      const int operation = ReadInt(trim, Row("operation_table", r));
      const int inside = ReadInt(trim, Row("inout_table", r));
      trace("TRIM option, line : %d , kind : %s , operation : %d , inout : %d \n", r, kind.c_str(),
            operation, inside);
      const int int1 = ReadInt(trim, Row("int1_table", r));
      const int int2 = ReadInt(trim, Row("int2_table", r));
      const double e3 = ReadDouble(trim, Row("e3_table", r));
      const double e4 = ReadDouble(trim, Row("e4_table", r));
      const int id = static_cast<int>(trim.GetId());
      // Must run before the shape is pushed: the size of the list is then the index the new shape
      // will get, such as 2 when two planes are already stored.
      auto add = [&](TrimKind k, size_t index) {
        trims.rows.push_back({k, static_cast<int>(index), operation, inside});
      };
      if (kind == "PLANE") {
        const Vector3 a = PositionOrOrigin(view, int1), b = PositionOrOrigin(view, int2);
        add(TrimKind::kPlane, trims.planes.size());
        // Nodes at (0,0,1) and (0,0,3) store the point (0,0,1) and the normal (0,0,2), which is
        // not scaled to unit length.
        trims.planes.push_back({a, b - a});
        const Vector3 n = b - a;
        trace("TRIM option, plane, id=%d, row=%d, int1=%d, int2=%d, normal=(%g, %g, %g)\n", id, r,
              int1, int2, n.x, n.y, n.z);
      } else if (kind == "SPHERE") {
        const Vector3 c = PositionOrOrigin(view, int1);
        add(TrimKind::kSphere, trims.spheres.size());
        trims.spheres.push_back({c, e3});
        trace(
            "TRIM option, sphere, id=%d, row=%d, int1=%d, e3=%g, origin=(%g, %g, %g), radius=%g \n",
            id, r, int1, e3, c.x, c.y, c.z, e3);
      } else if (kind == "CYLINDER") {
        add(TrimKind::kCylinder, trims.cylinders.size());
        trims.cylinders.push_back(
            {PositionOrOrigin(view, int1), PositionOrOrigin(view, int2), e3, e4});
        trace(
            "TRIM option, cylinder, id=%d, row=%d, int1=%d, int2=%d, e3=%g, e4=%g, node1=%d, "
            "node2=%d, radius1=%g, radius2=%g\n",
            id, r, int1, int2, e3, e4, int1, int2, e3, e4);
      } else if (kind == "BOX") {
        // Zeroed, so a box id that is not found leaves zero axes, which put every point outside:
        // an inside row then changes no node, and an outside row changes them all.
        TrimRows::Box box{};
        const sdi::EntityRead recta = FindInWalk(view, "/BOX/RECTA", int1);
        if (recta) {
          auto corner = [&](const char* node, const char* x, const char* y, const char* z) {
            const int node_id = ReadInt(recta, node);
            // A corner given by node takes precedence over typed coordinates, even when the node
            // is not found and the origin stands in.
            if (node_id != 0) return PositionOrOrigin(view, node_id);
            return Vector3{ReadDouble(recta, x), ReadDouble(recta, y), ReadDouble(recta, z)};
          };
          box.c1 = corner("box_corner_node1", "box_corner1_x", "box_corner1_y", "box_corner1_z");
          box.c2 = corner("box_corner_node2", "box_corner2_x", "box_corner2_y", "box_corner2_z");
          const sdi::EntityRead skew(
              &view, view.Find("/SKEW", static_cast<uint32_t>(ReadInt(recta, "box_system"))));
          if (skew) {
            const Vector3 y{ReadDouble(skew, "X1"), ReadDouble(skew, "Y1"), ReadDouble(skew, "Z1")};
            const Vector3 z{ReadDouble(skew, "X2"), ReadDouble(skew, "Y2"), ReadDouble(skew, "Z2")};
            // The skew supplies Y and Z, and their cross product completes a right-handed frame:
            // (0,1,0) x (0,0,1) gives (1,0,0).
            box.axes[0] = Cross(y, z);
            box.axes[1] = y;
            box.axes[2] = z;
          } else {
            box.axes[0] = {1, 0, 0};
            box.axes[1] = {0, 1, 0};
            box.axes[2] = {0, 0, 1};
          }
        }
        add(TrimKind::kBox, trims.boxes.size());
        trims.boxes.push_back(box);
      } else if (kind == "SEG" || kind == "PART") {
        trace("TRIM option, SEG or PART, id=%d, sub-option:%s, int1=%d, distance=%g, \n", r,
              kind.c_str(), int1, e3);
        // int1 is a set id for SEG and a part id for PART; e3 becomes the band that ApplyTrimRows
        // reads.
        TrimSurface surface(kind == "SEG" ? SetSegments(view, int1) : PartSkin(view, int1), e3);
        // The tree has to be ready before the surface is stored, as ApplyTrimRows gets the rows as
        // const and cannot build it.
        surface.Build();
        add(TrimKind::kSurface, trims.surfaces.size());
        trims.surfaces.push_back(std::move(surface));
      } else {
        add(TrimKind::kNone, 0);
      }
    }
  }
  return trims;
}

// `states` runs parallel to `nodes` and needs an entry for each. Nodes that a row does not change
// keep the state they had.
void ApplyTrimRows(const TrimRows& trims, std::span<const Vector3> nodes, std::vector<int>& states,
                   const Trace& trace) {
  trace("Trimming option, number : %d \n", static_cast<int>(trims.rows.size()));
  for (size_t line = 0; line < trims.rows.size(); ++line) {
    const TrimRows::Row& row = trims.rows[line];
    trace("Trimming option, line: %d, type = %d, index = %d, outside = %d, operation = %d \n",
          static_cast<int>(line), static_cast<int>(row.kind), row.index, row.inside, row.operation);
    if (row.kind == TrimKind::kNone) continue;
    if (row.kind == TrimKind::kSurface) {
      const TrimSurface& surface = trims.surfaces[row.index];
      const double band = surface.band();
      for (size_t n = 0; n < nodes.size(); ++n) {
        const Vector3 p = nodes[n];
        const int index = static_cast<int>(n);
        const double sd = surface.SignedDistance(p);
        trace("\n");
        trace("Trimming option, arbitrary surface, node :%d \n", index);
        trace(
            "Trimming option, arbitrary surface, node : %d (ID %d) at (%f,%f,%f) has signed "
            "distance sd=%f to arbitrary trim surface (option %d)\n",
            index, index, p.x, p.y, p.z, sd, static_cast<int>(line));
        // A node right on the surface, at distance 0, counts as inside.
        const bool changes = row.inside != 0 ? sd <= 0 : sd > 0;
        if (!changes) continue;
        const bool beyond = row.inside != 0 ? sd <= -band : sd > band;
        // Past the band a node takes the row's operation as its state; within the band it takes
        // the opposite, which presumes an operation of 0 or 1. For an inside row with operation 0
        // and band 0.5, a distance of -0.7 gives 0 and one of -0.2 gives 1.
        states[n] = beyond ? row.operation : 1 - row.operation;
        trace("Trimming option, arbitrary surface, %s, Node %d at (%f,%f,%f) sd=%f -> state=%d\n",
              row.inside != 0 ? "Inside" : "Outside", index, p.x, p.y, p.z, sd, states[n]);
      }
      continue;
    }
    for (size_t n = 0; n < nodes.size(); ++n) {
      const Vector3 p = nodes[n];
      bool outside = false;
      switch (row.kind) {
        case TrimKind::kPlane: {
          const auto& plane = trims.planes[row.index];
          outside = IsOutsidePlane(p, plane.point, plane.normal);
          break;
        }
        case TrimKind::kSphere: {
          const auto& sphere = trims.spheres[row.index];
          outside = IsOutsideSphere(p, sphere.centre, sphere.radius * sphere.radius);
          break;
        }
        case TrimKind::kCylinder: {
          const auto& cylinder = trims.cylinders[row.index];
          outside = IsOutsideCylinder(p, cylinder.a, cylinder.b, cylinder.r1, cylinder.r2);
          break;
        }
        default: {
          const auto& box = trims.boxes[row.index];
          outside = IsOutsideBox(p, box.c1, box.c2, box.axes, kBoxTolerance);
          break;
        }
      }
      // True when the node lies on the side the row names: an inside row needs `outside` false, an
      // outside row needs it true.
      const bool changes = (row.inside != 0) != outside;
      if (changes) states[n] = row.operation;
      // Cylinder rows log just the nodes they change, while the other shapes here log each node.
      // The word "Inside" or "Outside" comes from the row, not from where the node lies.
      if (trace.on() && (changes || row.kind != TrimKind::kCylinder)) {
        const int kind = static_cast<int>(row.kind);
        trace("%s%s Node ID %d at (%f,%f,%f) of %s id=%d is %d \n", kShapeNames[kind].prefix,
              row.inside != 0 ? "Inside" : "Outside", static_cast<int>(n), p.x, p.y, p.z,
              kShapeNames[kind].name, row.index, states[n]);
      }
    }
  }
}

}  // namespace quarion::edits::ale
