#include "descriptor/format/card_labels.hpp"

#include <string_view>

#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// Walks the cards as they are written, with the last comment line seen in `comment`.
template <typename IsWanted>
std::optional<std::string> FindLabel(std::span<const Card> cards, const IsWanted& is_wanted,
                                     std::string_view& comment) {
  for (const Card& card : cards) {
    if (card.kind == CardKind::kComment) {
      const bool is_text = card.cells.size() == 1 && card.cells[0].kind == CellKind::kLiteral;
      comment = is_text ? std::string_view(card.cells[0].text) : std::string_view();
      continue;
    }
    if (card.has_cells()) {
      std::size_t column = 0;
      for (const Cell& cell : card.cells) {
        const auto width = static_cast<std::size_t>(std::max(cell.field.width, 0));
        if (is_wanted(cell)) {
          const std::string_view label =
              Trim(column < comment.size() ? comment.substr(column, width) : "", " $#");
          if (label.empty()) return std::nullopt;
          return std::string(label);
        }
        column += width;
      }
      comment = {};  // a comment line names the columns of the card under it alone
      continue;
    }
    if (auto label = FindLabel(card.cards, is_wanted, comment)) return label;
    for (const CardBranch& branch : card.branches) {
      if (auto label = FindLabel(branch.cards, is_wanted, comment)) return label;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CardLabel(std::span<const Card> cards, int ikeyword) {
  std::string_view comment;
  return FindLabel(
      cards,
      [ikeyword](const Cell& cell) {
        // A field that holds a number or a reference is labelled for both.
        if (cell.kind == CellKind::kScalarOrObject || cell.kind == CellKind::kScalarOrString) {
          return cell.scalar_attribute == ikeyword || cell.object_attribute == ikeyword;
        }
        return cell.kind == CellKind::kValue && cell.attribute == ikeyword;
      },
      comment);
}

std::optional<std::string> CardLabel(std::span<const Card> cards, const Cell* wanted) {
  std::string_view comment;
  return FindLabel(
      cards, [wanted](const Cell& cell) { return &cell == wanted; }, comment);
}

}  // namespace quarion
