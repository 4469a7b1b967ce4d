#pragma once

#include <span>

#include "writer/card_layouts.hpp"
#include "writer/cell_writer.hpp"
#include "writer/export_assignment.hpp"

namespace quarion {

/// Writes the cards of one keyword. Everything that it is given must outlive it.
class CardWriter {
 public:
  CardWriter(FieldWriter& fields, ExportAssignments& assignments, const WrittenKeyword& keyword)
      : fields_(fields), assignments_(assignments), keyword_(keyword), cells_(fields, keyword) {}

  /// Stops, and is false, at an optional card that the keyword lacks.
  bool WriteCards(std::span<const Card> cards);

  /// `row` is that of the card list in which the card stands.
  bool WriteCard(const Card& card, int row = kNoRow);

 private:
  const WriterOptions& options() const { return fields_.options(); }

  /// An optional card that the keyword lacks: its flag is clear, or, without a flag, it has no
  /// values.
  bool IsLeftOut(const Card& card, int row) const;
  /// Whether the comment at `at`, and those that follow it, describe a card that writes no line:
  /// one that is left out, or a list of no rows.
  bool StandOverLeftOutCard(std::span<const Card> cards, std::size_t at, int row) const;
  bool WriteFieldCard(const Card& card, int row);
  void WriteLaidOutCard(const Card& card, int row, std::span<const CellLayout> layout);
  bool WriteCommentCard(const Card& card, int row);
  void MarkLastField(const Card& card, const Cell& cell);
  void FinishCard(const Card& card, int last_version_with_unit);
  void WriteIfCard(const Card& card, int row);
  void WriteSubobjectsCard(const Card& card);

  // In list_cards.cpp.
  void WriteListCard(const Card& card, int row);
  void WriteCellListCard(const Card& card, int row);
  int ContinueCellList(const Card& card);
  void WriteObjectListCard(const Card& card);
  void WriteCardListCard(const Card& card);
  bool HasRequiredArrays(const Card& list) const;
  void EndOpenLine();

  FieldWriter& fields_;
  ExportAssignments& assignments_;
  const WrittenKeyword& keyword_;
  CellWriter cells_;
  /// Those of the card list that is being written.
  CardLayoutMap layouts_;
};

}  // namespace quarion
