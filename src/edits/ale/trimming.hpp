#pragma once

#include <span>
#include <vector>

#include "edits/ale/trace.hpp"
#include "edits/ale/trim_geometry.hpp"
#include "sdi/model_view.hpp"

namespace quarion::edits::ale {

enum class TrimKind { kPlane = 0, kSphere = 1, kCylinder = 2, kBox = 3, kSurface = 4, kNone = 5 };

/// The trimming rows of one structured mesh, in reading order, with the shapes they name.
struct TrimRows {
  struct Row {
    TrimKind kind;
    /// In the list of its kind.
    int index;
    int operation;
    int inside;
  };
  struct Plane {
    Vector3 point, normal;
  };
  struct Sphere {
    Vector3 centre;
    double radius;
  };
  struct Cylinder {
    Vector3 a, b;
    double r1, r2;
  };
  struct Box {
    Vector3 c1, c2;
    Vector3 axes[3];
  };

  std::vector<Row> rows;
  std::vector<Plane> planes;
  std::vector<Sphere> spheres;
  std::vector<Cylinder> cylinders;
  std::vector<Box> boxes;
  std::vector<TrimSurface> surfaces;
};

/// Reads the rows of every "/ALE/STRUCTURED_MESH/TRIM" that name the mesh. Rows of an unknown
/// shape are kept, and trim nothing.
TrimRows ReadTrimRows(const sdi::ModelViewRead& view, int mesh_id, const Trace& trace);

/// The triangles of a part's outer skin: its shells as they are, and the faces of its solids that
/// belong to one element only, turned outward.
std::vector<Triangle> PartSkin(const sdi::ModelViewRead& view, int part_id);

/// Sets the states of the grid nodes (1 kept, 0 trimmed) row by row; later rows win.
void ApplyTrimRows(const TrimRows& trims, std::span<const Vector3> nodes, std::vector<int>& states,
                   const Trace& trace);

}  // namespace quarion::edits::ale
