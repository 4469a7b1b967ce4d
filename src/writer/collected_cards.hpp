#pragma once

#include <span>
#include <vector>

#include "writer/export_assignment.hpp"

// The collect pass: a walk over a keyword's cards that notes which would be written, and which of
// those would carry a value.

namespace quarion {

/// Whether any cell from `first_cell` on has a value, a literal that begins the card apart. A
/// HEADER always has.
bool CardHasValues(const Card& card, const WrittenKeyword& keyword, int row, int first_cell = 0);

/// A literal of more than blanks and a continuation mark counts as a value, as does an id but 0.
bool CellHasValue(const Cell& cell, const WrittenKeyword& keyword, int row);

/// Whether the instance has the attribute at all. A BOOL never counts.
bool AttributeHasValue(const Attribute& attribute, const WrittenKeyword& keyword, int row);

struct CollectedCard {
  const Card* card = nullptr;
  int row = kNoRow;
  bool has_values = true;
};

/// A run of cards of one instance: the keyword itself, or one of its sub-objects.
struct CollectedObject {
  NOXPreObject* instance = nullptr;
  const KdDescriptor_t* descriptor = nullptr;
  /// Keeps the instance of a sub-object alive.
  PreObjectPtr owner = {};
  std::vector<CollectedCard> cards = {};
};

/// Runs the keyword's EXPORT assignments, as writing it would.
std::vector<CollectedObject> CollectCards(std::span<const Card> cards,
                                          const WrittenKeyword& keyword, int format_version,
                                          ExportAssignments& assignments);

}  // namespace quarion
