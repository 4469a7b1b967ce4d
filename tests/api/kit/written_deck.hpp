#pragma once

#include <string>
#include <vector>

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

/// A difference between a model and the model that its written deck gives, which a deck cannot
/// help: the fields whose description, "ENTITY, FIELD: before -> after", the pattern (an ECMAScript
/// regular expression) finds, and why.
struct KnownDifference {
  std::string pattern;
  std::string reason;
};

/// Writes the exports' current model as the starter's --write does, reads the deck through the
/// exports, and writes it again: fails unless the two written decks are the same text, and for
/// each value of the first model that the second does not hold alike, set or unset, but those
/// that a known difference names. A real counts as alike when it is the same double, or, where the
/// field cannot hold the shortest text that reads back as it, when the field shows it alike. The
/// model read back becomes the current one. Gives the first written deck.
std::string ExpectWrittenDeckIsAFixedPoint(const ScratchDirectory& directory,
                                           const std::vector<KnownDifference>& known);

}  // namespace quarion::test
