#pragma once

#include <string>

#include "support/scratch_directory.hpp"

namespace quarion::test {

/// Writes the exports' current model as the starter's --write does, reads the written text as a
/// block deck of its own, and fails the test for each entity or value of the model that the deck
/// does not give back alike: every keyword instance and parameter, each value that a block card
/// names, as far as its field can show it, and every sub-object. Fails too for each warning of the
/// write, and for each error of the read, whose messages are then taken off the list again. Gives
/// the written text. The current model stays current, with the exports' walk at its end and what
/// the EXPORT assignments of its cards set.
std::string ExpectWrittenDeckReadsBack(const ScratchDirectory& directory);

}  // namespace quarion::test
