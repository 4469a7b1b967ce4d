#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "edits/ale/trace.hpp"
#include "sdi/model_view.hpp"

namespace quarion::edits::ale {

enum class FaceCode { kNone = -1, kSlipWall = 1, kNonReflecting = 2 };

/// The boundary conditions of the six faces of a structured mesh (x−, x+, y−, y+, z−, z+): the
/// requests read from the model, the boundary faces gathered while the bricks are made, and the
/// entities that carry them.
class MeshBoundaries {
 public:
  /// Four places in the list of created nodes.
  using Segment = std::array<int, 4>;

  /// Reads the rows of every "/ALE/STRUCTURED_MESH/BCS" that name the mesh; later rows win.
  void ReadRequests(const sdi::ModelViewRead& view, int mesh_id, const Trace& trace);

  void AddFace(int face, const Segment& segment) { faces_[face].push_back(segment); }

  /// Makes the node groups, "/ALE/BCS" and "/BCS" of slip walls and the "/SURF/SEG" and "/EBCS/NRF"
  /// of non-reflecting faces; writes their ids and the codes into slots 19 to 36 of `slots`.
  void Generate(sdi::ModelViewEdit& view, std::span<const uint32_t> node_ids, int law,
                const std::string& title, int skew_id, int* slots, const Trace& trace);

  FaceCode code(int face) const { return codes_[face]; }

 private:
  std::array<FaceCode, 6> codes_{FaceCode::kNone, FaceCode::kNone, FaceCode::kNone,
                                 FaceCode::kNone, FaceCode::kNone, FaceCode::kNone};
  std::array<std::vector<Segment>, 6> faces_;
};

}  // namespace quarion::edits::ale
