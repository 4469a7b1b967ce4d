#pragma once

namespace quarion {

/// The version of a deck, and the widths of its integer and real fields.
struct DeckFormat {
  /// A version that was never released keeps the widths as they are.
  void SetVersion(int deck_version) {
    version = deck_version;
    if (version <= 44) {
      narrow_width = 8;
      wide_width = 16;
    } else if (version == 51 || version == 90 || version >= 100) {
      narrow_width = 10;
      wide_width = 20;
    }
  }

  int version = 0;
  int narrow_width = 10;
  int wide_width = 20;
};

}  // namespace quarion
