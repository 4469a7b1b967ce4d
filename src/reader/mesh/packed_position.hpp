#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quarion {

/// Three coordinates kept at the alignment of 32-bit words, so that a record of an id and a
/// position takes 28 bytes rather than the 32 that the alignment of doubles rounds it to. They are
/// read and written as copies, whole or by axis, never through a reference.
class PackedPosition {
 public:
  PackedPosition() = default;
  PackedPosition(const std::array<double, 3>& xyz) {
    std::memcpy(words_, xyz.data(), sizeof words_);
  }
  PackedPosition(double x, double y, double z) : PackedPosition(std::array<double, 3>{x, y, z}) {}

  std::array<double, 3> ToArray() const {
    std::array<double, 3> xyz;
    std::memcpy(xyz.data(), words_, sizeof words_);
    return xyz;
  }
  operator std::array<double, 3>() const { return ToArray(); }

  double operator[](std::size_t axis) const {
    double value;
    std::memcpy(&value, words_ + 2 * axis, sizeof value);
    return value;
  }
  void Set(std::size_t axis, double value) { std::memcpy(words_ + 2 * axis, &value, sizeof value); }

 private:
  std::uint32_t words_[6] = {};
};

/// One coordinate of a packed position, as a place that a value can be written to later.
struct PackedAxis {
  PackedPosition* position = nullptr;
  std::uint32_t axis = 0;
};

}  // namespace quarion
