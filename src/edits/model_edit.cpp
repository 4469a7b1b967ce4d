/*
 * Carries out the edits' creations and lookups through the model view, and compares triangles by
 * centroid. Creations report refusal by an empty result and lookups by false, so callers test the
 * result before relying on it.
 */
#include "edits/model_edit.hpp"

namespace quarion::edits {

void ModelEdit::PlaceBeside(const sdi::EntityRead& source) const {
  // The main deck's handle has no record, and makes the main deck current.
  if (source) view_.SetCurrentInclude(source.GetInclude());
}

sdi::EntityEdit ModelEdit::Create(std::string_view keyword, std::string_view title,
                                  uint32_t id) const {
  // The handle is wrapped only after the view accepts the entity; a refusal gives an entity
  // without view or handle.
  sdi::HandleEdit handle;
  if (!view_.CreateEntity(handle, keyword, title, id)) return {};
  return sdi::EntityEdit(&view_, handle);
}

sdi::HandleEdit ModelEdit::CreateElement(std::string_view keyword, uint32_t id,
                                         std::span<const uint32_t> node_ids,
                                         uint32_t part_id) const {
  return view_.AddElement(view_.GetEntityType(keyword), node_ids, part_id, id);
}

uint32_t ModelEdit::CreateNode(const sdi::Triple& position) const {
  const sdi::HandleEdit node = view_.AddNode(view_.types().node, position);
  return node.GetId(&view_);
}

bool FindByKeywordAndId(const sdi::ModelViewRead& view, std::string_view keyword, uint32_t id,
                        sdi::HandleRead& out) {
  // The search fills a local handle, so a miss leaves the caller's `out` untouched.
  sdi::HandleRead found;
  if (!view.FindByIdAndKeyword(id, keyword, found)) return false;
  out = found;
  out.type = view.GetEntityType(keyword);
  return true;
}

bool NodePositionById(const sdi::ModelViewRead& view, sdi::EntityType node_type, uint32_t node_id,
                      double xyz[3]) {
  sdi::HandleRead node;
  // Id 0 means no node here and is turned away before the lookup.
  if (node_id == 0 || !view.FindByIdAndType(node_id, node_type, node)) return false;
  const sdi::Triple position = sdi::NodeRead(&view, node).GetPosition();
  xyz[0] = position.x;
  xyz[1] = position.y;
  xyz[2] = position.z;
  return true;
}

double CentroidAlong(const Triangle& triangle, int axis) {
  double sum = 0;
  // The axis indexes the coordinates unchecked, so it must be 0 to 2. Corners at 0, 3 and 6 give
  // 3.
  for (const sdi::Triple& corner : triangle.corners) sum += corner.ToArray()[axis];
  return sum / 3;
}

bool LessCentroidAlongAxis(std::span<const Triangle> triangles, int axis, size_t a, size_t b) {
  // Strictly less, as a sort requires: equal centroids compare false both ways.
  return CentroidAlong(triangles[a], axis) < CentroidAlong(triangles[b], axis);
}

}  // namespace quarion::edits
