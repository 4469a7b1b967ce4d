#pragma once

#include "descriptor/model/fwd.hpp"

// Which of a descriptor's file formats a block deck of some version is read with.

namespace quarion {

/// The input version code of a deck version, whether or not that version was ever released.
int GetVersionIndex(int deck_version);

struct VersionedFormat {
  const FileFormat* format = nullptr;
  /// The version code of the format when it is newer than the deck; else 0.
  int later_version = 0;
};

/// The newest format that the deck's version knows, else the oldest later one.
VersionedFormat ChooseBlockFormat(const IDescriptor& descriptor, int deck_version);

}  // namespace quarion
