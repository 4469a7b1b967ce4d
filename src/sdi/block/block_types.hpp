#pragma once

#include "sdi/views/type_mapping.hpp"

namespace quarion::sdi {

/// The entity types of the block format's elements.
namespace block_element {
inline constexpr EntityType kSpring = 381;
inline constexpr EntityType kBeam = 382;
inline constexpr EntityType kTruss = 383;
inline constexpr EntityType kSh3n = 384;
inline constexpr EntityType kShell = 385;
inline constexpr EntityType kTria = 386;
inline constexpr EntityType kQuad = 387;
inline constexpr EntityType kBrick = 388;
inline constexpr EntityType kTetra4 = 389;
inline constexpr EntityType kTetra10 = 390;
inline constexpr EntityType kShell16 = 391;
inline constexpr EntityType kBrick20 = 392;
/// Has no elements of its own: six-node solids are served as bricks.
inline constexpr EntityType kPenta6 = 393;
inline constexpr EntityType kXelem = 394;
inline constexpr EntityType kRivet = 395;
inline constexpr EntityType kSphcel = 396;
}  // namespace block_element

/// The keywords that the block format has whatever its descriptors say.
const FormatKeywords& BlockFormatKeywords();

}  // namespace quarion::sdi
