#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/core/messages.hpp"
#include "convert/core/source.hpp"

namespace quarion::sdiD2Q {

struct DeckUnit {
  /// As *CONTROL_UNITS writes it, and as the block format does.
  std::string_view word;
  std::string_view text;
  /// In metres, seconds or kilograms.
  double factor;
};

/// The units that the deck is written in. No value is ever scaled by them.
struct DeckUnits {
  /// The last *CONTROL_UNITS that the deck and its includes give; invalid when none.
  Source card;
  /// A word that is blank or unknown counts as the SI unit.
  DeckUnit length;
  DeckUnit time;
  DeckUnit mass;
  /// Such as "mm_ms_kg". A blank or unknown word gives its default's part, as in /BEGIN.
  std::string system;
  /// The words of the card that name no unit, each with its field.
  std::vector<std::pair<std::string_view, std::string>> unknown;
  /// The last *CONTROL_UNITS whose field the read refused, which is not taken; invalid when none.
  Source refused;
};

/// A deck without *CONTROL_UNITS is taken to be in the default units, which this tells once with
/// their names (length, time and mass).
inline constexpr Message kUnitsTaken{49, MessageLevel::kWarning};
/// The same for a deck whose only *CONTROL_UNITS holds a field that the read refused: the card's
/// line and the units taken. An error: the deck means other units, perhaps.
inline constexpr Message kRefusedUnitsTaken{258, MessageLevel::kError};

DeckUnits ConvertControlUnits(const sdi::ModelViewRead& deck);

}  // namespace quarion::sdiD2Q
