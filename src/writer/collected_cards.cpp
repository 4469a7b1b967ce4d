/*
 * Walks a keyword's cards and records, without writing a line, which card stands in which row and
 * whether it has values. CardCollector follows taken branches, rows and subobjects, and
 * PushCardRecord groups the records by instance. Assign cards are applied as they are met, so the
 * walk must keep the order of the cards. The value tests at the end also serve CardWriter, which
 * uses them to leave out optional cards.
 */
#include "writer/collected_cards.hpp"

#include "runtime/text/strings.hpp"
#include "writer/subobjects.hpp"

namespace quarion {
namespace {

/// Collects the cards of one instance.
struct CardCollector {
  void CollectCards(std::span<const Card> cards, int row) {
    for (const Card& card : cards) CollectCard(card, row);
  }

  void CollectCard(const Card& card, int row) {
    switch (card.kind) {
      case CardKind::kCard:
      case CardKind::kHeader:
        return PushCardRecord({&card, row, CardHasValues(card, keyword, row)});
      case CardKind::kCardList:
        return CollectRows(card);
      case CardKind::kIf:
        if (const CardBranch* branch = keyword.TakenBranch(card.branches, row)) {
          CollectCards(branch->cards, row);
        }
        return;
      case CardKind::kSubobjects:
        return CollectSubobjectCards(card);
      case CardKind::kAssign:
        return assignments.ApplyAssignCard(card.assignment(), keyword, row);
      case CardKind::kPreread:
        return;
      default:
        // Other kinds, comments among them, are recorded without a look at their values.
        return PushCardRecord({&card, row});
    }
  }

  void CollectRows(const Card& list) {
    for (int row = 0, rows = keyword.RowsOf(list).end; row < rows; ++row) {
      for (const Card& card : list.cards) {
        // Cards that stand directly in a list are recorded without a value test. Comments, blanks
        // and nested lists in it are passed over.
        if (card.kind == CardKind::kCard || card.kind == CardKind::kHeader) {
          PushCardRecord({&card, row});
        } else if (card.kind == CardKind::kIf || card.kind == CardKind::kAssign) {
          CollectCard(card, row);
        }
      }
    }
  }

  void CollectSubobjectCards(const Card& card) {
    ForEachSubobject(
        card, keyword, format_version,
        [this](const PreObjectPtr& instance, const KdDescriptor_t& descriptor,
               const FileFormat& format) {
          const WrittenKeyword part(*instance, descriptor, keyword.scanner());
          // The nested collector adds to the same `objects` and hands on `instance` as the owner.
          // `part` ends with this call, so records point to the instance and descriptor, not to
          // it.
          CardCollector{objects, assignments, format_version, part, instance}.CollectCards(
              format.cards, kNoRow);
        });
  }

  void PushCardRecord(const CollectedCard& record) {
    // An instance can have more than one entry: its cards, then a subobject's, then more of its
    // own give three.
    if (objects.empty() || objects.back().instance != &keyword.instance()) {
      objects.push_back({&keyword.instance(), &keyword.descriptor(), owner});
    }
    std::vector<CollectedCard>& cards = objects.back().cards;
    // The comment over an empty card goes with it.
    if (!record.has_values && !cards.empty() && cards.back().card->kind == CardKind::kComment) {
      cards.back().row = record.row;
      cards.back().has_values = false;
    }
    cards.push_back(record);
  }

  std::vector<CollectedObject>& objects;
  ExportAssignments& assignments;
  int format_version;
  const WrittenKeyword& keyword;
  PreObjectPtr owner;
};

}  // namespace

bool CardHasValues(const Card& card, const WrittenKeyword& keyword, int row, int first_cell) {
  if (card.kind == CardKind::kHeader) return true;
  for (std::size_t at = first_cell; at < card.cells.size(); ++at) {
    const Cell& cell = card.cells[at];
    // A literal in the card's first cell does not count as a value, even when first_cell is 0.
    if ((at > 0 || cell.kind != CellKind::kLiteral) && CellHasValue(cell, keyword, row))
      return true;
  }
  return false;
}

bool CellHasValue(const Cell& cell, const WrittenKeyword& keyword, int row) {
  switch (cell.kind) {
    case CellKind::kLiteral: {
      // " * " is trimmed to "*" and counts as empty, as "+" and plain spaces do.
      const std::string_view text = Trim(cell.text, " ");
      return !text.empty() && text != "*" && text != "+";
    }
    case CellKind::kValue:
      return AttributeHasValue(keyword[cell.attribute], keyword, row);
    case CellKind::kId:
      return keyword.instance().GetId() != 0;
    case CellKind::kScalarOrObject:
      return AttributeHasValue(keyword.ChosenAttribute(cell, row), keyword, row);
    case CellKind::kConditional: {
      const CellBranch* branch = keyword.TakenBranch(cell.branches, row);
      return branch && CellHasValue(branch->cell, keyword, row);
    }
    // The remaining kinds count as filled without being looked at, even a blank cell.
    default:
      return true;
  }
}

bool AttributeHasValue(const Attribute& attribute, const WrittenKeyword& keyword, int row) {
  // A flag alone does not make a card count as filled.
  if (attribute.value_type == ValueType::kBool) return false;
  // A title is kept apart from the attributes.
  return keyword.PositionOf(attribute, row) >= 0 || IsSet(keyword.Value(attribute, row));
}

std::vector<CollectedObject> CollectCards(std::span<const Card> cards,
                                          const WrittenKeyword& keyword, int format_version,
                                          ExportAssignments& assignments) {
  // The records keep addresses of the cards and of the instance. The top instance has a null
  // owner, so the caller must keep it alive as long as the result.
  std::vector<CollectedObject> objects;
  CardCollector{objects, assignments, format_version, keyword, nullptr}.CollectCards(cards, kNoRow);
  return objects;
}

}  // namespace quarion
