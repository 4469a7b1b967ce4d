#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "descriptor/model/type_map.hpp"

namespace quarion {
class sdiValue;
}

namespace quarion::sdi {

class ModelViewRead;
struct AttributeKey;

/// The number that a model view gives a keyword, or a family of keywords; 0 is none. Its category
/// is a code of `type_code`, or `kIncludeCategory`.
using EntityType = uint32_t;

inline constexpr uint32_t kIncludeCategory = 398;
inline constexpr EntityType kFirstElementType = 381;
inline constexpr EntityType kLastElementType = 396;

enum class EntityKind { kOther = 0, kNode = 1, kElement = 2 };

/// Says which entity of a model view is meant. It owns nothing and stays good as long as the view.
/// With a null view or a null handle, the operations give 0, false or nothing.
///
/// The main deck is the one entity without an object: its handle has only the include type.
struct HandleRead {
  constexpr HandleRead() = default;
  constexpr HandleRead(EntityType type, const void* object)
      : object(const_cast<void*>(object)), type(type) {}

  explicit operator bool() const { return object != nullptr; }
  bool IsValid() const { return object != nullptr; }
  bool operator==(const HandleRead&) const = default;

  /// For the view that made the handle: the record behind it.
  template <typename Record>
  Record* As() const {
    return static_cast<Record*>(object);
  }

  uint32_t GetId(const ModelViewRead* view) const;
  std::string GetName(const ModelViewRead* view) const;
  EntityKind GetCategory(const ModelViewRead* view) const;
  bool GetValue(const ModelViewRead* view, const AttributeKey& key, sdiValue& value) const;
  bool GetEntity(const ModelViewRead* view, const AttributeKey& key, HandleRead& out) const;

  bool SetId(ModelViewRead* view, uint32_t id) const;
  bool SetValue(ModelViewRead* view, const AttributeKey& key, const sdiValue& value) const;
  bool SetEntity(ModelViewRead* view, const AttributeKey& key, HandleRead referenced) const;

  void* object = nullptr;
  EntityType type = 0;
};

// The right to edit comes with the view, and the kind with the type: these only state an intent.
using HandleEdit = HandleRead;
using HandleNodeRead = HandleRead;
using HandleNodeEdit = HandleRead;
using HandleElementRead = HandleRead;
using HandleElementEdit = HandleRead;

/// The position of a node.
struct Triple {
  constexpr Triple() = default;
  constexpr Triple(double x, double y, double z) : x(x), y(y), z(z) {}
  constexpr Triple(const std::array<double, 3>& xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}

  constexpr std::array<double, 3> ToArray() const { return {x, y, z}; }

  /// Within 1e-8 along each axis.
  bool operator==(const Triple& other) const {
    constexpr double kTolerance = 1e-8;
    return std::abs(x - other.x) <= kTolerance && std::abs(y - other.y) <= kTolerance &&
           std::abs(z - other.z) <= kTolerance;
  }

  double x = 0;
  double y = 0;
  double z = 0;
};

}  // namespace quarion::sdi
