#include "writer/card_writer.hpp"

#include <algorithm>

#include "descriptor/model/input_versions.hpp"
#include "writer/collected_cards.hpp"
#include "writer/subobjects.hpp"

namespace quarion {
namespace {

// The input versions in which a header ends in the unit id.
constexpr int kFirstVersionWithUnit = 13;
constexpr int kLastVersionWithUnitInRows = 44;

}  // namespace

bool CardWriter::WriteCards(std::span<const Card> cards) {
  for (std::size_t at = 0; at < cards.size(); ++at) {
    // The comments over a card that writes no line go with it.
    if (cards[at].kind == CardKind::kComment && StandOverLeftOutCard(cards, at, kNoRow)) continue;
    if (!WriteCard(cards[at])) return false;
  }
  return true;
}

/// An optional card is written when its flag is set, or, when the instance has no flag at all, when
/// it has values: the flag that a read sets says whether the card was there, and a made instance
/// may lack it, but not the value, such as an id, that only that card holds.
bool CardWriter::IsLeftOut(const Card& card, int row) const {
  if (card.free_attribute <= 0) return false;
  const bool has_flag = keyword_.Holds(keyword_[card.free_attribute]);
  return has_flag ? keyword_.Number(card.free_attribute) == 0 : !CardHasValues(card, keyword_, row);
}

bool CardWriter::StandOverLeftOutCard(std::span<const Card> cards, std::size_t at, int row) const {
  while (at < cards.size() && cards[at].kind == CardKind::kComment) ++at;
  if (at == cards.size()) return false;
  const Card& card = cards[at];
  switch (card.kind) {
    // A list of no rows writes no line.
    case CardKind::kCardList:
      return keyword_.RowsOf(card).end == 0 || !HasRequiredArrays(card);
    case CardKind::kCellList: {
      const IndexRange rows = keyword_.RowsOf(card, row);
      return rows.end <= rows.first;
    }
    default:
      return IsLeftOut(card, row);
  }
}

bool CardWriter::WriteCard(const Card& card, int row) {
  switch (card.kind) {
    case CardKind::kComment:
      return !options().write_comments || WriteCommentCard(card, row);
    case CardKind::kCard:
    case CardKind::kHeader: {
      const auto layout = row < 0 ? layouts_.end() : layouts_.find(&card);
      if (layout == layouts_.end()) return WriteFieldCard(card, row);
      WriteLaidOutCard(card, row, layout->second);
      break;
    }
    case CardKind::kBlank:
      fields_.EndLine();
      break;
    case CardKind::kList:
      WriteListCard(card, row);
      break;
    case CardKind::kCellList:
      WriteCellListCard(card, row);
      break;
    case CardKind::kCardList:
      WriteCardListCard(card);
      break;
    case CardKind::kIf:
      WriteIfCard(card, row);
      break;
    case CardKind::kObjectList:
      WriteObjectListCard(card);
      break;
    case CardKind::kSubobjects:
      WriteSubobjectsCard(card);
      break;
    case CardKind::kAssign:
      assignments_.ApplyAssignCard(card.assignment(), keyword_, row);
      break;
    case CardKind::kFreeFormatCard:
    case CardKind::kPreread:
      break;
  }
  return true;
}

bool CardWriter::WriteFieldCard(const Card& card, int row) {
  if (IsLeftOut(card, row)) return false;
  for (const Cell& cell : card.cells) {
    MarkLastField(card, cell);
    if (card.kind == CardKind::kHeader) {
      cells_.WriteHeaderCell(cell, row);
    } else {
      cells_.WriteCell(cell, row);
    }
  }
  FinishCard(card, input_version::kLastBlock);
  return true;
}

void CardWriter::WriteLaidOutCard(const Card& card, int row, std::span<const CellLayout> layout) {
  for (const auto& [cell, attribute, position] : layout) {
    MarkLastField(card, *cell);
    if (attribute) {
      cells_.WriteLaidOutCell(*cell, *attribute, row, position, options().parameters_in_rows);
    } else {
      cells_.WriteCell(*cell, row);
    }
  }
  FinishCard(card, kLastVersionWithUnitInRows);
}

bool CardWriter::WriteCommentCard(const Card& card, int row) {
  fields_.set_free(false);
  const bool written = WriteFieldCard(card, row);
  fields_.set_free(options().free_format);
  return written;
}

void CardWriter::MarkLastField(const Card& card, const Cell& cell) {
  fields_.set_last_field(fields_.is_free() && &cell == &card.cells.back() &&
                         !card.has(CardFlag::kNoEnd));
}

/// A NO_END card leaves its line to the next card.
void CardWriter::FinishCard(const Card& card, int last_version_with_unit) {
  const std::uint32_t unit_id = keyword_.instance().GetUnitId();
  const int version = options().format_version;
  if (card.kind == CardKind::kHeader && unit_id != 0 && version >= kFirstVersionWithUnit &&
      version <= last_version_with_unit) {
    fields_.WriteLiteral(Printf("/%u", unit_id));
  }
  if (card.has(CardFlag::kNoEnd)) return;
  if (fields_.is_free()) fields_.TrimLine();
  fields_.EndLine();
}

void CardWriter::WriteIfCard(const Card& card, int row) {
  if (const CardBranch* branch = keyword_.TakenBranch(card.branches, row)) {
    const std::span<const Card> cards = branch->cards;
    for (std::size_t at = 0; at < cards.size(); ++at) {
      if (cards[at].kind == CardKind::kComment && StandOverLeftOutCard(cards, at, row)) continue;
      WriteCard(cards[at], row);
    }
  }
}

void CardWriter::WriteSubobjectsCard(const Card& card) {
  ForEachSubobject(card, keyword_, options().format_version,
                   [this](const PreObjectPtr& instance, const KdDescriptor_t& descriptor,
                          const FileFormat& format) {
                     const WrittenKeyword part(*instance, descriptor, keyword_.scanner());
                     CardWriter(fields_, assignments_, part).WriteCards(format.cards);
                   });
}

}  // namespace quarion
