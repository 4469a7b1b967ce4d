#pragma once

#include <string>

namespace quarion {

inline constexpr int kPlateSide = 1000;
inline constexpr int kPlateShells = kPlateSide * kPlateSide;

/// Writes a block-format deck: a square plate of a million shells, a part for each row. Its cards
/// are in fixed columns, or with `commas` in free format.
void WritePlate(const std::string& path, bool commas);
inline void WritePlate(const std::string& path) { WritePlate(path, false); }

/// Writes the same plate as an LS-DYNA deck: one material and section, a part for each row.
void WriteDynaPlate(const std::string& path);

/// Writes an LS-DYNA deck of `count` small units, each a shell with its own part, material,
/// section and curve, and a set, a rigid body, a support, a velocity and a load.
void WriteDynaUnits(const std::string& path, int count);

}  // namespace quarion
