/*
 * Settles ahead of time what the rows of a card list have in common, so that it need not be looked
 * up again for each row. LayOutRow gathers the cards of a row, BuildCondCardLayouts decides the
 * conditions that cannot change between rows, and LayOut fills the shared map with cell positions.
 * The map and the result hold addresses of cards, cells and attributes, so the model behind them
 * must stay in place while they are used.
 */
#include "writer/card_layouts.hpp"

#include <algorithm>

namespace quarion {
namespace {

void LayOut(const Card& card, const WrittenKeyword& keyword, CardLayoutMap& layouts) {
  if ((card.kind == CardKind::kCard || card.kind == CardKind::kHeader) &&
      !layouts.contains(&card)) {
    layouts.emplace(&card, BuildCellLayouts(card, keyword));
  }
}

bool IsSameInEveryRow(const Card& card, const WrittenKeyword& keyword, const IKeywordSet& watched) {
  if (card.branches.size() != 1) return false;
  const ExpressionRecord* condition = card.branches.front().condition.get();
  if (!condition || condition->kind != ExpressionKind::kComparison) return false;
  const auto is_constant = [&](int ikeyword) {
    return keyword[ikeyword].kind == AttributeKind::kValue && !watched.contains(ikeyword);
  };
  // A right_attribute below 1 names no second attribute, so the left one alone decides.
  return is_constant(condition->attribute) &&
         (condition->right_attribute < 1 || is_constant(condition->right_attribute));
}

}  // namespace

std::vector<CellLayout> BuildCellLayouts(const Card& card, const WrittenKeyword& keyword) {
  std::vector<CellLayout> layouts;
  layouts.reserve(card.cells.size());
  for (const Cell& cell : card.cells) {
    const Attribute* attribute = cell.kind == CellKind::kValue ? &keyword[cell.attribute] : nullptr;
    layouts.push_back({&cell, attribute, attribute ? keyword.PositionOf(*attribute, 0) : -1});
  }
  return layouts;
}

bool BuildCondCardLayouts(const Card& card, const WrittenKeyword& keyword, CardLayoutMap& layouts,
                          const IKeywordSet& watched, std::vector<const Card*>* row_cards) {
  if (row_cards && IsSameInEveryRow(card, keyword, watched)) {
    const CardBranch* branch = keyword.TakenBranch(card.branches, 0);
    if (!branch) return false;
    // With another `if` inside, nothing is appended, and LayOutRow then puts this card itself in
    // the row.
    if (std::ranges::count(branch->cards, CardKind::kIf, &Card::kind) == 0) {
      for (const Card& inner : branch->cards) row_cards->push_back(&inner);
    }
  }
  for (const CardBranch& branch : card.branches) {
    ForEachCard(branch.cards, [&](const Card& inner) { LayOut(inner, keyword, layouts); });
  }
  return true;
}

std::vector<const Card*> LayOutRow(const Card& list, const WrittenKeyword& keyword,
                                   CardLayoutMap& layouts) {
  // An assignment can change its target between rows, so a condition on a target must not be
  // settled from row 0. Targets inside nested branches count too.
  IKeywordSet assigned;
  ForEachCard(list.cards, [&](const Card& card) {
    if (card.kind == CardKind::kAssign) assigned.insert(card.assignment().target);
  });

  std::vector<const Card*> row;
  for (const Card& card : list.cards) {
    const std::size_t before = row.size();
    if (card.kind == CardKind::kIf &&
        !BuildCondCardLayouts(card, keyword, layouts, assigned, &row)) {
      continue;
    }
    LayOut(card, keyword, layouts);
    if (row.size() == before) row.push_back(&card);
  }
  return row;
}

}  // namespace quarion
