#include <string>
#include <string_view>
#include <vector>

#include "edits/mesh_pieces.hpp"
#include "edits/model_edit.hpp"
#include "edits/starter_edits.hpp"
#include "runtime/text/format.hpp"
#include "sdi/selection.hpp"

using namespace quarion;
using namespace quarion::edits;

namespace {

/// `kOther`: an Irigid that means nothing, on a part of a deformable material.
enum class Rigidity { kNone, kWholePart, kPieces, kOther };

/// "/MAT/RIGID" anywhere, or "/MAT/LAW13" not followed by a digit.
bool IsRigidMaterial(std::string_view keyword) {
  if (keyword.find("/MAT/RIGID") != std::string_view::npos) return true;
  constexpr std::string_view kLaw13 = "/MAT/LAW13";
  const size_t law = keyword.find(kLaw13);
  if (law == std::string_view::npos) return false;
  const size_t next = law + kLaw13.size();
  return next == keyword.size() || keyword[next] < '0' || keyword[next] > '9';
}

/// A rigid material makes the whole part one body, whatever its Irigid, so that no node goes
/// into two bodies. Irigid 2 cuts a part of another material into its connected pieces; 0 leaves
/// it deformable, and so does any other value.
Rigidity RigidityOf(const sdi::EntityRead& part) {
  const int irigid = ReadOr0<int>(part, "Irigid");
  const sdi::EntityRead material(part.GetModelView(), part.GetEntity(Key("materialid").Optional()));
  if (irigid == 1 || (material && IsRigidMaterial(material.GetKeyword()))) {
    return Rigidity::kWholePart;
  }
  if (irigid == 2) return Rigidity::kPieces;
  return irigid == 0 ? Rigidity::kNone : Rigidity::kOther;
}

/// The node ids of each connected piece of the part's mesh.
std::vector<std::vector<uint32_t>> PiecesOf(const sdi::EntityRead& part) {
  MeshPieces mesh;
  for (sdi::SelectionElementRead elements(part); elements.Next();) {
    mesh.AddElement(elements->GetNodeIds());
  }
  return mesh.Find();
}

/// Makes the rigid bodies of each part and hands each one's part id and id to `record`.
class RigidBodyMaker {
 public:
  explicit RigidBodyMaker(sdi::ModelViewEdit& view) : edit_(view) {}

  template <typename Record>
  void Run(Record record) {
    for (sdi::SelectionRead parts(&edit_.view(), "/PART"); parts.Next();) {
      const sdi::EntityRead& part = *parts;
      edit_.PlaceBeside(part);
      const uint32_t part_id = part.GetId();
      switch (RigidityOf(part)) {
        case Rigidity::kNone:
        case Rigidity::kOther:
          break;
        case Rigidity::kWholePart:
          record(part_id, MakeWholePartBody(part));
          break;
        case Rigidity::kPieces: {
          const std::vector<std::vector<uint32_t>> pieces = PiecesOf(part);
          for (size_t piece = 0; piece < pieces.size(); ++piece) {
            record(part_id, MakePieceBody(part_id, piece + 1, pieces.size(), pieces[piece]));
          }
          break;
        }
      }
    }
  }

 private:
  uint32_t MakeWholePartBody(const sdi::EntityRead& part) {
    const uint32_t part_id = part.GetId();
    const sdi::EntityEdit body =
        edit_.Create("/RBODY", Printf("/RBODY Automatically generated from /PART Id: %u title: %s",
                                      part_id, part.GetName().c_str()));
    const uint32_t set_id =
        MakeSet(Printf("Rigid Part:%u", part_id), "PART", edit_.References("/PART", {part_id}));
    body.SetValue(Key("dependentnodeset"), edit_.Reference("/SET", set_id));
    // What the part says of the body, where it says it.
    static constexpr std::pair<std::string_view, std::string_view> kCopied[] = {
        {"Node_ID", "node_ID"}, {"Skew_ID", "Skew_ID"}, {"Mass", "Mass"}, {"Sens_ID", "sens_ID"},
        {"Jxx", "Jxx"},         {"Jyy", "Jyy"},         {"Jzz", "Jzz"},   {"Jxy", "Jxy"},
        {"Jyz", "Jyz"},         {"Jxz", "Jxz"}};
    for (const auto& [from, to] : kCopied) {
      if (sdiValue value; part.GetValue(Key(from).Optional(), value)) body.SetValue(Key(to), value);
    }
    return body.GetId();
  }

  uint32_t MakePieceBody(uint32_t part_id, size_t piece, size_t count,
                         const std::vector<uint32_t>& nodes) {
    const sdi::EntityEdit body = edit_.Create(
        "/RBODY", Printf("/RBODY Automatically generated from /PART Id: %u component: %zu/%zu",
                         part_id, piece, count));
    const uint32_t set_id = MakeSet(Printf("Rigid Part:%u Component:%zu", part_id, piece), "NODE",
                                    edit_.References("/NODE", nodes));
    body.SetValue(Key("dependentnodeset"), edit_.Reference("/SET", set_id));
    return body.GetId();
  }

  /// A general set of one clause; gives its id.
  uint32_t MakeSet(const std::string& title, std::string_view selected,
                   sdiValueEntityList members) {
    const sdi::EntityEdit set = edit_.Create("/SET/GENERAL", title);
    set.SetValue(Key("clausesmax"), 1);
    set.SetValue(Key("KEY_type", 0), std::string(selected));
    set.SetValue(Key("idsmax", 0), static_cast<int>(members.size()));
    set.SetValue(Key("ids", 0), std::move(members));
    return set.GetId();
  }

  ModelEdit edit_;
};

}  // namespace

namespace quarion::edits {

// A part whose Irigid means nothing has no entry, and the next part's entry takes its place: the
// starter skips those parts as well.
int CountRigidBodiesOfParts(const sdi::ModelViewRead* view, int* counts) {
  int written = 0;
  for (sdi::SelectionRead parts(view, "/PART"); parts.Next();) {
    switch (RigidityOf(*parts)) {
      case Rigidity::kNone:
        counts[written++] = 0;
        break;
      case Rigidity::kWholePart:
        counts[written++] = 1;
        break;
      case Rigidity::kPieces:
        counts[written++] = static_cast<int>(PiecesOf(*parts).size());
        break;
      case Rigidity::kOther:
        break;
    }
  }
  return written;
}

void CreateRigidBodiesOfParts(sdi::ModelViewEdit& view,
                              const std::function<void(uint32_t part_id, uint32_t body_id)>& made) {
  RigidBodyMaker(view).Run(made);
}

}  // namespace quarion::edits
