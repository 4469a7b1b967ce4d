#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace quarion {

/// The seven id offsets of a sub-model, in the order of its card.
struct IdOffsets {
  /// As written on the card, this means the same as an empty field.
  static constexpr std::int32_t kUnset = std::numeric_limits<std::int32_t>::max();

  std::int32_t general = 0;
  std::int32_t node = 0;
  std::int32_t element = 0;
  std::int32_t component = 0;
  std::int32_t material = 0;
  std::int32_t property = 0;
  std::int32_t submodel = 0;

  /// One of the offsets above as it is applied: below 1 it gives way to the general offset.
  std::int32_t OrGeneral(std::int32_t offset) const { return offset >= 1 ? offset : general; }

  bool operator==(const IdOffsets&) const = default;
};

struct IdOffsetField {
  std::string_view name;
  std::int32_t IdOffsets::*member;
};

/// The offsets by attribute name, in the order of the card.
inline constexpr IdOffsetField kIdOffsetFields[] = {
    {"alloptionoffset", &IdOffsets::general},
    {"nodeoffset", &IdOffsets::node},
    {"elementoffset", &IdOffsets::element},
    {"componentoffset", &IdOffsets::component},
    {"materialoffset", &IdOffsets::material},
    {"propertyoffset", &IdOffsets::property},
    {"submodeloffset", &IdOffsets::submodel},
};

enum class OffsetMode { kApply, kRemove };

/// What is added to each kind of id to apply or to remove resolved offsets. Ids wrap around, so
/// removing always undoes applying.
struct IdShift {
  IdShift(const IdOffsets& offsets, OffsetMode mode)
      : general(Signed(offsets.general, mode)),
        node(Signed(offsets.OrGeneral(offsets.node), mode)),
        element(Signed(offsets.OrGeneral(offsets.element), mode)),
        component(Signed(offsets.OrGeneral(offsets.component), mode)) {}

  static std::uint32_t Signed(std::int32_t offset, OffsetMode mode) {
    const auto step = static_cast<std::uint32_t>(offset);
    return mode == OffsetMode::kApply ? step : 0 - step;
  }

  std::uint32_t general;
  std::uint32_t node;
  std::uint32_t element;
  std::uint32_t component;
};

/// Shifts a reference; 0 stands for "none" and stays.
inline void ShiftReference(std::uint32_t& id, std::uint32_t step) {
  if (id != 0) id += step;
}

}  // namespace quarion
