#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "api/edits/ale/grading.hpp"
#include "sdi/entity.hpp"

// Small typed reads for the structured mesh, over attributes that may be absent.

namespace quarion::api::ale {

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

/// The position of the node with that id; nothing for id 0 or an id that names no node.
inline std::optional<Vector3> NodePosition(const sdi::ModelViewRead& view, int id) {
  if (id == 0) return std::nullopt;
  const sdi::NodeRead node(&view, view.Find(view.types().node, static_cast<uint32_t>(id)));
  if (!node) return std::nullopt;
  const sdi::Triple p = node.GetPosition();
  return Vector3{p.x, p.y, p.z};
}

}  // namespace quarion::api::ale
