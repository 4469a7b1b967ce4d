#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// The columns of the cards that the mesh reader reads by hand, as the deck names their fields, for
// the messages about a card alone: the reader itself goes by its own code, field by field.

namespace quarion {

/// One field of a card in the standard columns: the deck's name and its width.
struct MeshCardField {
  std::string_view label;
  std::size_t width;
};

/// The fields of a record's first card under the keyword, in upper case (*NODE: NID, X, Y, Z, TC,
/// RC); none for a keyword whose first card is laid out otherwise, or that the table lacks.
std::span<const MeshCardField> FirstCardLayout(std::string_view keyword);
/// The same for its second card where every record of the keyword has one laid out alike (the
/// thickness card of *ELEMENT_SHELL_THICKNESS, ending in BETA, or MCID for the _MCID form).
std::span<const MeshCardField> SecondCardLayout(std::string_view keyword);

}  // namespace quarion
