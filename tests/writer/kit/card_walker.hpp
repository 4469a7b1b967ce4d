#pragma once

#include <vector>

#include "writer/export_assignment.hpp"
#include "writer/written_keyword.hpp"

namespace quarion::test {

/// Walks the cards of a keyword's format in the order in which the card reader reads them: the
/// branches that the values so far choose, every row of a list, both fields of a pair. A sample
/// keyword derives from it and says, through the hooks, how it puts a value into each field; the
/// walk itself is the same for every sample.
class CardWalker {
 public:
  virtual ~CardWalker() = default;

 protected:
  CardWalker() = default;
  CardWalker(const CardWalker&) = delete;
  CardWalker& operator=(const CardWalker&) = delete;

  void WalkCards(const std::vector<Card>& cards, int row);
  void WalkCell(const Cell& cell, int row);
  /// The lengths that an array's dimensions take from other attributes.
  void WalkSizes(const Attribute& array);
  /// Every element of an array, after its lengths.
  void WalkArray(int ikeyword, int width);
  /// The card being walked.
  const Card& card() const { return *card_; }

  /// The instance being filled, seen through its descriptor.
  virtual WrittenKeyword& keyword() = 0;

  /// A value field, `width` columns wide, or of no set width for 0.
  virtual void Fill(int ikeyword, int row, int width) = 0;
  /// The length of a list or an array, which reading derives from the cards.
  virtual void FillSize(int ikeyword) = 0;
  /// The width that the elements of arrays get, given the width of their fields.
  virtual int ElementWidth(int field_width) const { return field_width; }
  /// The flag that a card written in free format sets.
  virtual void SetFreeFormat(int ikeyword) = 0;
  /// The count of cards that a FREE_CARD_COUNT assignment gives.
  virtual void SetCardCount(int ikeyword, int row) = 0;
  /// Told after an assignment has given its target the value that reading would derive.
  virtual void Assigned(const Assignment& /*assignment*/) {}
  /// Told before and after each card.
  virtual void BeginCard(const Card& /*card*/) {}
  virtual void EndCard(const Card& /*card*/) {}
  virtual void FillSubobjects(const Card& /*card*/) {}
  /// Whether the fields of a card that is read ahead are filled.
  virtual bool FillsReadAhead() const { return false; }

  // Cells whose fields each sample fills in its own way.
  virtual void NoteId() {}
  virtual void FillDirection(const Cell& cell, int row) { Fill(cell.attribute, row, 1); }
  virtual void FillAxes(const Cell& /*cell*/, int /*row*/) {}
  virtual void FillDigit(int ikeyword, int row) { Fill(ikeyword, row, 1); }
  /// A flagged object, or a scalar that the flag may turn into an object or a text.
  virtual void FillChoice(const Cell& cell, int row) = 0;
  virtual void FillOptions(const Cell& /*cell*/) {}

  ExportAssignments assignments_;

 private:
  void WalkCard(const Card& card, int row);

  const Card* card_ = nullptr;
};

}  // namespace quarion::test
