#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "sdi/entity.hpp"
#include "sdi/model_view.hpp"
#include "sdi/value.hpp"

// What the model edits share: where new ids come from, how references are written, and how
// entities, elements and nodes are made in the starter's current model.

namespace quarion::edits {

/// The id that a group's counter hands out: counter - offset + 1, worked out from the values found
/// on entry. One that is not positive asks for the next free id.
inline uint32_t IdFromCounter(int counter, int offset) {
  const int64_t id = int64_t{counter} - offset + 1;
  return id > 0 && id <= INT32_MAX ? static_cast<uint32_t>(id) : 0;
}

/// Writes to one attribute, or to one row of an array attribute, by name.
inline sdi::AttributeKey Key(std::string_view name, uint32_t row = kNoIndex) {
  return sdi::AttributeKey(name, 0, row, kNoIndex);
}

/// Makes, in the current include of a model, the entities of one edit and the references to them.
/// It borrows the view, which must outlive it; it keeps nothing between edits.
class ModelEdit {
 public:
  explicit ModelEdit(sdi::ModelViewEdit& view) : view_(view) {}

  sdi::ModelViewEdit& view() const { return view_; }

  /// The type record that a reference to an entity of the keyword carries.
  sdiValueEntityType TypeOf(std::string_view keyword) const {
    return sdiValueEntityType(view_.GetEntityType(keyword));
  }
  sdiValueEntity Reference(std::string_view keyword, uint32_t id) const {
    return sdiValueEntity(TypeOf(keyword), id);
  }
  sdiValueEntityList References(std::string_view keyword, std::vector<uint32_t> ids) const {
    return sdiValueEntityList(TypeOf(keyword), std::move(ids));
  }

  /// Makes the include of `source` current, so that what is made next lands beside it. The one
  /// that was current is not given back.
  void PlaceBeside(const sdi::EntityRead& source) const;

  /// An entity of the keyword with that title; id 0 takes the next free one. Invalid when the model
  /// refuses it.
  sdi::EntityEdit Create(std::string_view keyword, std::string_view title, uint32_t id = 0) const;
  /// An element of the keyword over the nodes, in the part; null when refused.
  sdi::HandleEdit CreateElement(std::string_view keyword, uint32_t id,
                                std::span<const uint32_t> node_ids, uint32_t part_id) const;
  /// A node at the position, with the next free id, which it gives; 0 when refused.
  uint32_t CreateNode(const sdi::Triple& position) const;

 private:
  sdi::ModelViewEdit& view_;
};

/// A value read with its zero default: 0, 0.0, an empty text, an empty list or a reference to none.
template <sdiContent T>
T ReadOr0(const sdi::EntityRead& entity, std::string_view name) {
  return entity.Get<T>(Key(name).Optional());
}
/// The id that a reference attribute holds; 0 without one.
inline uint32_t ReferencedIdOf(const sdi::EntityRead& entity, std::string_view name) {
  return ReadOr0<sdiValueEntity>(entity, name).id;
}
/// The id of the unit system that an entity is given in; 0 without one.
inline int UnitIdOf(const sdi::EntityRead& entity) {
  return static_cast<int>(ReferencedIdOf(entity, "unitid"));
}

/// Finds the entity of the keyword with that id, and gives the handle the keyword's type. False,
/// with `out` as it was, when there is none.
bool FindByKeywordAndId(const sdi::ModelViewRead& view, std::string_view keyword, uint32_t id,
                        sdi::HandleRead& out);

/// The position of a node of the model. False, with `xyz` as it was, for id 0 or an id that no
/// node of the type has.
bool NodePositionById(const sdi::ModelViewRead& view, sdi::EntityType node_type, uint32_t node_id,
                      double xyz[3]);

/// A triangle of a surface, by its corners.
struct Triangle {
  std::array<sdi::Triple, 3> corners;
};

/// The mean of the corners along an axis (0 x, 1 y, 2 z).
double CentroidAlong(const Triangle& triangle, int axis);

/// Whether the centroid of triangle b lies further along the axis than that of triangle a: the
/// order in which triangles are sorted for a bounding-volume tree.
bool LessCentroidAlongAxis(std::span<const Triangle> triangles, int axis, size_t a, size_t b);

/// An edge by its two node ids, the first in the upper half. Callers put the smaller id first, so
/// that an edge seen from either side gives the same key.
inline uint64_t EdgeKey(uint32_t first, uint32_t second) { return uint64_t{first} << 32 | second; }

/// FNV-1a over the eight bytes of an edge key, from the lowest up.
struct EdgeKeyHash {
  size_t operator()(uint64_t key) const {
    uint64_t hash = 0xcbf29ce484222325;
    for (int byte = 0; byte < 8; ++byte) {
      hash ^= (key >> (8 * byte)) & 0xff;
      hash *= 0x100000001b3;
    }
    return static_cast<size_t>(hash);
  }
};

}  // namespace quarion::edits
