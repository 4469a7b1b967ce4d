#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// The columns of the cards that the mesh reader reads by hand, as the deck names their fields, for
// the messages about a card alone: the reader itself goes by its own code, field by field.

namespace quarion {

/// One field of a card in the standard columns: the deck's name and its width; an unused field has
/// none. A card that holds several rows of a list, as the two layers of a composite shell's layer
/// card, gives each field the place of its row on the card.
struct MeshCardField {
  std::string_view label;
  std::size_t width;
  std::size_t row = 0;
};

/// The cards of a record behind its first, which the record's reader names as it reads them.
enum class MeshCard {
  kBeamThickness,
  kBeamScalar,
  kBeamSection,
  kBeamPid,
  kBeamOffset,
  kBeamOrientation,
  kBeamWarpage,
  kDiscreteCurves,
  kShellThickness,
  kShellThicknessMcid,
  kShellOffset,
  kThickShellBeta,
  kLayers,
  kLayersWithPlies,
  kSolidNodes,
  kSolidMidsideNodes,
  kSolidAxisA,
  kSolidAxisD,
  kShellExtraNodes,
  kSolidExtraNodes,
};

/// The fields of a record's first card under the keyword, in upper case (*NODE: NID, X, Y, Z, TC,
/// RC); none for a keyword whose first card is laid out otherwise, or that the table lacks.
std::span<const MeshCardField> FirstCardLayout(std::string_view keyword);
/// The fields of a card behind a record's first (PARM1 to PARM5 of a beam's thickness card).
std::span<const MeshCardField> CardLayout(MeshCard card);

}  // namespace quarion
