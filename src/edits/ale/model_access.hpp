#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "edits/ale/grading.hpp"
#include "edits/model_edit.hpp"
#include "sdi/entity.hpp"
#include "sdi/selection.hpp"

// Small typed reads for the structured mesh, over attributes that may be absent.

namespace quarion::edits::ale {

/// An integer, or the id that a reference holds; `fallback` when there is neither.
inline int ReadInt(const sdi::EntityRead& entity, const sdi::AttributeKey& key, int fallback = 0) {
  const sdi::AttributeKey optional = key.Optional();
  sdiValue value;
  if (!entity.GetValue(optional, value)) return fallback;
  if (int number; value.GetValue(number)) return number;
  if (sdiValueEntity reference; value.GetValue(reference)) return static_cast<int>(reference.id);
  if (uint32_t number; value.GetValue(number)) return static_cast<int>(number);
  return fallback;
}

inline double ReadDouble(const sdi::EntityRead& entity, const sdi::AttributeKey& key,
                         double fallback = 0) {
  return entity.Get<double>(key.Optional(), fallback);
}

inline std::string ReadText(const sdi::EntityRead& entity, const sdi::AttributeKey& key) {
  return entity.Get<std::string>(key.Optional());
}

inline sdi::AttributeKey Row(std::string_view name, int row) {
  return sdi::AttributeKey(name).At(static_cast<uint32_t>(row));
}

/// The entity of exactly that keyword and id, found by walking the keyword: several keywords of
/// one family may use the same id. Invalid when there is none.
inline sdi::EntityRead FindInWalk(const sdi::ModelViewRead& view, std::string_view keyword,
                                  int id) {
  for (const sdi::EntityRead& entity : sdi::SelectionRead(&view, keyword)) {
    if (static_cast<int>(entity.GetId()) == id && entity.GetKeyword() == keyword) return entity;
  }
  return {};
}

/// The position of the node with that id; nothing for id 0 or an id that names no node.
inline std::optional<Vector3> NodePosition(const sdi::ModelViewRead& view, int id) {
  double xyz[3];
  if (id < 0 || !edits::NodePositionById(view, view.types().node, static_cast<uint32_t>(id), xyz)) {
    return std::nullopt;
  }
  return Vector3{xyz[0], xyz[1], xyz[2]};
}

}  // namespace quarion::edits::ale
