/*
 * Decides which boundary condition each of the six faces of a structured mesh gets, and creates
 * the entities that apply it. ReadRequests fills the codes and AddFace gathers the segments;
 * Generate uses both, so it has to run after them. A slip wall becomes a node group with two
 * conditions on it, and a non-reflecting face a segment surface with one boundary on it. The new
 * ids and the codes go back to the caller through `slots`.
 */
#include "edits/ale/boundaries.hpp"

#include <algorithm>

#include "edits/ale/model_access.hpp"
#include "edits/model_edit.hpp"
#include "sdi/selection.hpp"

namespace quarion::edits::ale {
namespace {

// In the order of the face indexes: f / 2 is the axis and f % 2 the side, so face 3 is y plus.
constexpr const char* kFaceFlags[6] = {"face_x_minus", "face_x_plus",  "face_y_minus",
                                       "face_y_plus",  "face_z_minus", "face_z_plus"};
constexpr std::string_view kTitlePrefix = "Automatically generated ";
constexpr std::string_view kTitleSuffix = " for Structured ALE option : ";

std::string TitleOf(std::string_view keyword, const std::string& title) {
  return std::string(kTitlePrefix) + std::string(keyword) + std::string(kTitleSuffix) + title;
}

/// The entities of a slip wall, with the slots of their ids and the names of their attributes.
struct WallCondition {
  const char* keyword;
  // The first of six consecutive slots, one for each face: 19 covers 19 to 24, and 25 covers 25 to
  // 30.
  int slot;
  const char* group;
  const char* system;
  const char* flags[6];
};
constexpr WallCondition kWallConditions[] = {
    {"/ALE/BCS", 19, "entityid", "inputsystem", {"LX", "LY", "LZ", "WX", "WY", "WZ"}},
    {"/BCS", 25, "grnod_ID", "skew_ID", {"dof1", "dof2", "dof3", "dof4", "dof5", "dof6"}},
};

// An unrecognised word gives kNone, which in ReadRequests also wipes an earlier row's request for
// the flagged faces.
FaceCode CodeOf(const std::string& word) {
  if (word == "SLIPWALL") return FaceCode::kSlipWall;
  if (word == "NRF") return FaceCode::kNonReflecting;
  return FaceCode::kNone;
}

}  // namespace

void MeshBoundaries::ReadRequests(const sdi::ModelViewRead& view, int mesh_id, const Trace& trace) {
  for (const sdi::EntityRead& bcs : sdi::SelectionRead(&view, "/ALE/STRUCTURED_MESH/BCS")) {
    const int count = ReadInt(bcs, "table_count");
    trace("BCS option, operation number= %d \n", count);
    for (int r = 0; r < count; ++r) {
      int mesh = ReadInt(bcs, Row("RSM_id", r), -1);
      // The id can stand under either of two names. The value read first is the default of the
      // second read, so "rsm_id_table" wins where both are present.
      mesh = ReadInt(bcs, Row("rsm_id_table", r), mesh);
      if (mesh != mesh_id) continue;
      const std::string word = ReadText(bcs, Row("option_table", r));
      int flags[6];
      for (int f = 0; f < 6; ++f) flags[f] = ReadInt(bcs, Row(kFaceFlags[f], r));
      trace(
          "BCS option, id=%d, row=%d, option=%s, Negx=%d, Posx=%d, Negy=%d, Posy=%d, Negz=%d, "
          "Posz=%d \n",
          static_cast<int>(bcs.GetId()), r, word.c_str(), flags[0], flags[1], flags[2], flags[3],
          flags[4], flags[5]);
      for (int f = 0; f < 6; ++f) {
        // A row changes just the faces it flags with 1; the others keep what earlier rows gave
        // them.
        if (flags[f] == 1) codes_[f] = CodeOf(word);
      }
    }
  }
  trace("BCS option, x-=%d, x+=%d, y-=%d, y+=%d, z-=%d, z+=%d \n", static_cast<int>(codes_[0]),
        static_cast<int>(codes_[1]), static_cast<int>(codes_[2]), static_cast<int>(codes_[3]),
        static_cast<int>(codes_[4]), static_cast<int>(codes_[5]));
}

void MeshBoundaries::Generate(sdi::ModelViewEdit& view, std::span<const uint32_t> node_ids, int law,
                              const std::string& title, int skew_id, int* slots,
                              const Trace& trace) {
  constexpr int kMultiFluid = 151;

  // The next segment number is one above the largest of the model's segment surfaces.
  int next_segment = 0;
  bool has_surface = false;
  for (const sdi::EntityRead& surface : sdi::SelectionRead(&view, "/SURF/SEG")) {
    has_surface = true;
    const int count = ReadInt(surface, "segmax");
    for (int s = 0; s < count; ++s) {
      // The + 1 is inside the maximum, so a largest number of 8 gives 9, and a model without
      // segments starts at 0.
      next_segment = std::max(next_segment, ReadInt(surface, Row("SEGidArray", s)) + 1);
    }
  }
  if (!has_surface) next_segment = 0;

  // Under law 151 a face without a request stays kNone, and a requested slip wall only has its
  // code recorded, without any entities. Under other laws the default is written into `codes_`
  // itself, so code() reports it afterwards.
  if (law != kMultiFluid) {
    for (FaceCode& code : codes_) {
      if (code == FaceCode::kNone) code = FaceCode::kSlipWall;
    }
  }

  const edits::ModelEdit edit(view);
  const sdiValueEntity skew = edit.Reference("/SKEW", static_cast<uint32_t>(skew_id));
  for (int f = 0; f < 6; ++f) {
    // Written before the skip below, so slots 31 to 36 hold a code for every face, with -1 for
    // none.
    slots[31 + f] = static_cast<int>(codes_[f]);
    if (codes_[f] == FaceCode::kNone) continue;
    const std::vector<Segment>& segments = faces_[f];

    // Neighbouring segments share corners, but the group should list a node once: two quads side
    // by side give 8 places, of which 6 remain after sorting and removing repeats.
    std::vector<int> places;
    places.reserve(segments.size() * 4);
    for (const Segment& segment : segments)
      places.insert(places.end(), segment.begin(), segment.end());
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    trace("BCS option, facet id=%d, type=%d, number of nodes=%d \n", f, static_cast<int>(codes_[f]),
          static_cast<int>(places.size()));

    if (codes_[f] == FaceCode::kSlipWall && law != kMultiFluid) {
      const sdi::EntityEdit nodes = edit.Create("/GRNOD/NODE", TitleOf("/GRNOD/NODE", title));
      std::vector<uint32_t> ids;
      ids.reserve(places.size());
      // Segments hold places in the list of created nodes, not ids. Each place must be below the
      // size of `node_ids`, since the subscript is not checked.
      for (const int place : places) ids.push_back(node_ids[place]);
      const int group_id = static_cast<int>(nodes.GetId());
      trace("BCS option, /GRNOD/NODE creation, id=%d, number of nodes=%d \n", group_id,
            static_cast<int>(ids.size()));
      // Skips the whole loop over the nodes when tracing is off.
      if (trace.on()) {
        for (const uint32_t id : ids) {
          trace("BCS option, /GRNOD/NODE, facet id=%d, node id=%d \n", f, static_cast<int>(id));
        }
      }
      // The count is taken here because `ids` is moved from below.
      nodes.SetValue("idsmax", static_cast<int>(ids.size()));
      nodes.SetValue("ids_type", "/NODE");
      nodes.SetValue("ids", edit.References("/NODE", std::move(ids)));

      int dof[6] = {};
      // Fixes only the direction normal to the face, so nodes can slide along the wall: faces 2
      // and 3 give 0,1,0,0,0,0.
      dof[f / 2] = 1;
      const sdiValueEntity group_reference = edit.Reference("/GRNOD/NODE", nodes.GetId());

      // The grid's slip wall and the nodes' fixed direction share the group and the flags.
      for (const WallCondition& condition : kWallConditions) {
        const sdi::EntityEdit wall =
            edit.Create(condition.keyword, TitleOf(condition.keyword, title));
        const int id = static_cast<int>(wall.GetId());
        slots[condition.slot + f] = id;
        wall.SetValue(condition.group, group_reference);
        wall.SetValue(condition.system, skew);
        for (int k = 0; k < 6; ++k) wall.SetValue(condition.flags[k], dof[k]);
        trace("BCS option, %s creation, id=%d, dof=%d,%d,%d,%d,%d,%d \n", condition.keyword, id,
              dof[0], dof[1], dof[2], dof[3], dof[4], dof[5]);
      }
    } else if (codes_[f] == FaceCode::kNonReflecting) {
      const sdi::EntityEdit surface = edit.Create("/SURF/SEG", TitleOf("/SURF/EXT", title));
      const size_t count = segments.size();
      sdiIntList numbers(count);
      // Held by corner, as the surface takes one node list for each of N1 to N4: corners[k][s] is
      // corner k of segment s. Unlike in the node group, the order is kept and shared nodes are
      // repeated.
      std::vector<uint32_t> corners[4];
      for (auto& corner : corners) corner.reserve(count);
      for (size_t s = 0; s < count; ++s) {
        // The counter runs on from face to face, so two new surfaces never share a segment number.
        numbers[s] = next_segment++;
        for (int k = 0; k < 4; ++k) corners[k].push_back(node_ids[segments[s][k]]);
      }
      surface.SetValue("segmax", static_cast<int>(count));
      surface.SetValue("SEGidArray", std::move(numbers));
      constexpr const char* kCorners[4] = {"N1", "N2", "N3", "N4"};
      for (int k = 0; k < 4; ++k) {
        surface.SetValue(kCorners[k], edit.References("/NODE", std::move(corners[k])));
      }

      const sdi::EntityEdit boundary = edit.Create("/EBCS/NRF", TitleOf("/EBCS/NRF", title));
      boundary.SetValue("entityid", edit.Reference("/SURF/SEG", surface.GetId()));
      boundary.SetValue("tcar_vf", 0.0);
      boundary.SetValue("tcar_p", 0.0);
      // These are the slots that "/ALE/BCS" uses for slip walls. They cannot clash, because a face
      // has one code.
      slots[19 + f] = static_cast<int>(boundary.GetId());
      trace("BCS option, /EBCS/NRF creation, facet id=%d,id=%d, segment number=%d \n", f,
            slots[19 + f], static_cast<int>(count));
    }
  }
}

}  // namespace quarion::edits::ale
