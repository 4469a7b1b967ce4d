#pragma once

#include <unordered_map>
#include <vector>

#include "writer/written_keyword.hpp"

// What is settled once for all the rows of a card list: where the instance keeps the value of each
// cell, and the conditions that are the same in every row.

namespace quarion {

struct CellLayout {
  const Cell* cell = nullptr;
  /// Null for anything but a plain value cell.
  const Attribute* attribute = nullptr;
  /// The attribute's position in the instance; -1 when the instance lacks it.
  int position = -1;
};

/// For CARD and HEADER cards, a layout for each cell.
using CardLayoutMap = std::unordered_map<const Card*, std::vector<CellLayout>>;

std::vector<CellLayout> BuildCellLayouts(const Card& card, const WrittenKeyword& keyword);

/// Lays out the cards of all branches of an `if` card; those that are in the map stay as they are.
///
/// With `row_cards`, an `if` of one branch that compares single attributes is decided here, unless
/// one of them is `watched`: if it holds, its cards are appended (none if they include another
/// `if`), and if not, the result is false and nothing is laid out.
bool BuildCondCardLayouts(const Card& card, const WrittenKeyword& keyword, CardLayoutMap& layouts,
                          const IKeywordSet& watched = {},
                          std::vector<const Card*>* row_cards = nullptr);

/// The cards of each row of a card list, all of them laid out in `layouts`.
std::vector<const Card*> LayOutRow(const Card& list, const WrittenKeyword& keyword,
                                   CardLayoutMap& layouts);

/// Calls `visit` for each of the cards, and for those in all branches and lists among them.
void ForEachCard(const std::vector<Card>& cards, const auto& visit) {
  for (const Card& card : cards) {
    visit(card);
    ForEachCard(card.cards, visit);
    for (const CardBranch& branch : card.branches) ForEachCard(branch.cards, visit);
  }
}

}  // namespace quarion
