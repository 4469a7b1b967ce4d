#pragma once

#include <string>

namespace quarion {

inline constexpr int kPlateSide = 1000;
inline constexpr int kPlateShells = kPlateSide * kPlateSide;

/// Writes a block-format deck: a square plate of a million shells, a part for each row.
void WritePlate(const std::string& path);

}  // namespace quarion
