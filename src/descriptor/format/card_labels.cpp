#include "descriptor/format/card_labels.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// What is sought: the cell of an attribute, or a cell itself.
struct Wanted {
  int ikeyword = 0;
  const Cell* cell = nullptr;
  /// Of a list, the value named alone; -1 for the whole list.
  int position = -1;
  /// Of a list that alone makes each card of a card list, the value named alone by its place in
  /// the whole array, of which each card holds as many as its comment names; -1 for none.
  int element = -1;
  /// Set where the comment writes a name over the sought columns that runs over their edge.
  bool* cut = nullptr;
  /// Only a list whose values run along the lines of their card: of a field that another layout
  /// of the card gives one a line, the list's own labels.
  bool along_lines = false;

  bool operator()(const Cell& candidate) const {
    if (cell) return &candidate == cell;
    // A field that holds a number or a reference is labelled for both.
    if (candidate.kind == CellKind::kScalarOrObject ||
        candidate.kind == CellKind::kScalarOrString) {
      return candidate.scalar_attribute == ikeyword || candidate.object_attribute == ikeyword;
    }
    return (candidate.kind == CellKind::kValue || candidate.kind == CellKind::kList) &&
           candidate.attribute == ikeyword;
  }
  bool operator()(const ObjectList& list) const {
    return !cell && ikeyword != 0 &&
           (list.first_array == ikeyword || list.second_array == ikeyword);
  }
};

bool IsNameCharacter(char c) { return c != ' ' && c != '$' && c != '#'; }

/// The label in the comment's columns of a field; empty where a name of the comment runs over an
/// edge of them, as "LENGTH_SCALE" written over a field of 10 columns and into the next: what
/// stands within is no name of the deck's, and the field is named otherwise.
std::string_view LabelAt(std::string_view comment, std::size_t column, std::size_t width,
                         bool* cut = nullptr) {
  if (column >= comment.size() || width == 0) return {};
  const std::size_t end = std::min(column + width, comment.size());
  const bool cut_before =
      column > 0 && IsNameCharacter(comment[column - 1]) && IsNameCharacter(comment[column]);
  const bool cut_after =
      end < comment.size() && IsNameCharacter(comment[end - 1]) && IsNameCharacter(comment[end]);
  if (cut_before || cut_after) {
    if (cut) *cut = true;
    return {};
  }
  return Trim(comment.substr(column, end - column), " $#");
}

/// A list runs over the rest of the line, a value in each `width` columns, `stride` columns apart
/// (a row of several cells: the columns of one cell of each): "A1, O1" for two labels,
/// "NID1..NID8" for more, as a manual names them.
std::optional<std::string> ListLabel(std::string_view comment, std::size_t column,
                                     std::size_t width, std::size_t stride = 0) {
  std::vector<std::string_view> labels;
  if (stride == 0) stride = width;
  for (; width > 0 && column < comment.size(); column += stride) {
    if (const std::string_view label = LabelAt(comment, column, width); !label.empty()) {
      labels.push_back(label);
    }
  }
  if (labels.empty()) return std::nullopt;
  if (labels.size() == 1) return std::string(labels[0]);
  const char* const between = labels.size() == 2 ? ", " : "..";
  return std::string(labels.front()).append(between).append(labels.back());
}

/// Walks the cards as they are written, with the last comment line seen in `comment`.
std::optional<std::string> FindLabel(std::span<const Card> cards, const Wanted& is_wanted,
                                     std::string_view& comment, bool in_rows = false) {
  for (const Card& card : cards) {
    if (card.kind == CardKind::kComment) {
      const bool is_text = card.cells.size() == 1 && card.cells[0].kind == CellKind::kLiteral;
      comment = is_text ? std::string_view(card.cells[0].text) : std::string_view();
      continue;
    }
    if (card.kind == CardKind::kObjectList) {
      if (is_wanted(card.object_list())) {
        const std::string_view text =
            card.object_list().comment.empty() ? comment : card.object_list().comment;
        const auto width = static_cast<std::size_t>(
            std::max(FieldFormat::Parse(card.object_list().format).width, 0));
        // Each line of the list has the columns of the first.
        if (is_wanted.position >= 0) {
          const std::string_view own =
              LabelAt(text, static_cast<std::size_t>(is_wanted.position) * width, width);
          return own.empty() ? std::nullopt : std::optional<std::string>(own);
        }
        return ListLabel(text, 0, width);
      }
      comment = {};
      continue;
    }
    // A card read ahead has no comment line of its own: the card that reads its line again does.
    if (card.kind == CardKind::kPreread) {
      comment = {};
      continue;
    }
    if (card.has_cells()) {
      std::size_t column = 0;
      for (const Cell& cell : card.cells) {
        // A conditional field is as wide as its branches, each of which writes its own cell.
        const bool conditional = cell.kind == CellKind::kConditional && !cell.branches.empty();
        const Cell& written = conditional ? cell.branches.front().cell : cell;
        const auto width = static_cast<std::size_t>(std::max(written.field.width, 0));
        bool wanted =
            is_wanted(cell) ||
            (conditional && std::ranges::any_of(cell.branches, [&](const CellBranch& branch) {
               return is_wanted(branch.cell);
             }));
        const bool is_list = card.kind == CardKind::kCellList ||
                             (cell.kind == CellKind::kList && !(is_wanted.along_lines && in_rows));
        if (wanted && is_wanted.along_lines && !is_list) wanted = false;
        if (wanted) {
          if (is_list) {
            // A list's values stand a cell apart; a card list's rows, a row of cells apart.
            std::size_t stride = width;
            if (card.kind == CardKind::kCellList && cell.kind != CellKind::kList) {
              stride = 0;
              for (const Cell& each : card.cells)
                stride += static_cast<std::size_t>(std::max(each.field.width, 0));
            }
            if (is_wanted.position >= 0) {
              const std::string_view own = LabelAt(
                  comment, column + static_cast<std::size_t>(is_wanted.position) * stride, width);
              if (!own.empty()) return std::string(own);
              // A value of no label of its own is named by no other's.
              if (is_wanted.along_lines) return std::nullopt;
            }
            // A row of a curve's points, "A1 O1": each card holds the values its labels name.
            if (is_wanted.element >= 0 && in_rows && card.cells.size() == 1 && width > 0 &&
                comment.size() > column) {
              const std::size_t per_row = (comment.size() - column + width - 1) / width;
              const std::size_t place = static_cast<std::size_t>(is_wanted.element) % per_row;
              const std::string_view own = LabelAt(comment, column + place * width, width);
              if (!own.empty()) return std::string(own);
            }
            return ListLabel(comment, column, width, stride);
          }
          const std::string_view label = LabelAt(comment, column, width, is_wanted.cut);
          if (label.empty()) return std::nullopt;
          return std::string(label);
        }
        column += width;
      }
      comment = {};  // a comment line names the columns of the card under it alone
      continue;
    }
    if (auto label = FindLabel(card.cards, is_wanted, comment, card.kind == CardKind::kCardList))
      return label;
    for (const CardBranch& branch : card.branches) {
      if (auto label = FindLabel(branch.cards, is_wanted, comment)) return label;
    }
  }
  return std::nullopt;
}

/// The attribute that an ASSIGN card read with the keyword fills `ikeyword` from, as LSD_SYSTEM
/// of a material from AOPT by _MUL(AOPT, -1); 0 when no such card gives it one attribute alone.
int FilledFrom(std::span<const Card> cards, int ikeyword) {
  for (const Card& card : cards) {
    if (card.kind == CardKind::kAssign) {
      const Assignment& assignment = card.assignment();
      if (assignment.target != ikeyword || assignment.direction != AssignDirection::kImport)
        continue;
      switch (assignment.operation) {
        case AssignOperation::kAdd:
        case AssignOperation::kSubtract:
        case AssignOperation::kDivide:
        case AssignOperation::kMultiply:
          // An operation of two fields belongs to neither of them.
          if ((assignment.first_attribute != 0) != (assignment.second_attribute != 0))
            return assignment.first_attribute + assignment.second_attribute;
          continue;
        case AssignOperation::kAttribute:
          return assignment.source;
        default:
          continue;
      }
    }
    if (const int from = FilledFrom(card.cards, ikeyword)) return from;
    for (const CardBranch& branch : card.branches) {
      if (const int from = FilledFrom(branch.cards, ikeyword)) return from;
    }
  }
  return 0;
}

}  // namespace

std::optional<std::string> CardLabel(std::span<const Card> cards, int ikeyword) {
  // A field that the keyword fills from another is written in that one's columns. The steps are
  // bounded, so that assignments that fill each other end.
  for (int step = 0; step < 4 && ikeyword > 0; ++step) {
    std::string_view comment;
    if (std::optional<std::string> label = FindLabel(cards, {.ikeyword = ikeyword}, comment))
      return label;
    ikeyword = FilledFrom(cards, ikeyword);
  }
  return std::nullopt;
}

std::optional<std::string> CardLabel(std::span<const Card> cards, int ikeyword, int element) {
  std::string_view comment;
  return FindLabel(cards, {.ikeyword = ikeyword, .element = element}, comment);
}

std::optional<std::string> ListEntryLabel(std::span<const Card> cards, int ikeyword, int place) {
  // The list's own columns, before those of a layout that gives the field one a line.
  std::string_view comment;
  if (auto own =
          FindLabel(cards, {.ikeyword = ikeyword, .position = place, .along_lines = true}, comment))
    return own;
  comment = {};
  return FindLabel(cards, {.ikeyword = ikeyword, .position = place}, comment);
}

std::optional<std::string> ListLabelAlongLines(std::span<const Card> cards, int ikeyword) {
  std::string_view comment;
  return FindLabel(cards, {.ikeyword = ikeyword, .along_lines = true}, comment);
}

namespace {

bool IsListAlongLines(std::span<const Card> cards, int ikeyword, bool in_card_list) {
  const auto is_list_cell = [&](const Card& card, const Cell& cell) {
    if (cell.kind == CellKind::kConditional) {
      return std::ranges::any_of(cell.branches, [&](const CellBranch& branch) {
        return branch.cell.attribute == ikeyword &&
               (card.kind == CardKind::kCellList ||
                (branch.cell.kind == CellKind::kList && !in_card_list));
      });
    }
    if (cell.attribute != ikeyword) return false;
    return card.kind == CardKind::kCellList || (cell.kind == CellKind::kList && !in_card_list);
  };
  for (const Card& card : cards) {
    if (card.kind == CardKind::kObjectList) {
      const ObjectList& list = card.object_list();
      if (list.first_array == ikeyword || list.second_array == ikeyword) return true;
      continue;
    }
    if (card.has_cells() &&
        std::ranges::any_of(card.cells, [&](const Cell& cell) { return is_list_cell(card, cell); }))
      return true;
    if (IsListAlongLines(card.cards, ikeyword, in_card_list || card.kind == CardKind::kCardList))
      return true;
    for (const CardBranch& branch : card.branches)
      if (IsListAlongLines(branch.cards, ikeyword, in_card_list)) return true;
  }
  return false;
}

}  // namespace

bool IsListAlongLines(std::span<const Card> cards, int ikeyword) {
  return ikeyword > 0 && IsListAlongLines(cards, ikeyword, false);
}

namespace {

/// Whether a card of `cards` other than a list along its lines reads the attribute `ikeyword`.
bool IsReadOtherwise(std::span<const Card> cards, int ikeyword, bool in_card_list) {
  for (const Card& card : cards) {
    if (card.kind == CardKind::kObjectList) continue;
    if (card.has_cells() && card.kind != CardKind::kCellList && card.kind != CardKind::kComment) {
      for (const Cell& cell : card.cells) {
        const auto reads = [&](const Cell& each) {
          return each.attribute == ikeyword && (each.kind != CellKind::kList || in_card_list);
        };
        if (reads(cell) || (cell.kind == CellKind::kConditional &&
                            std::ranges::any_of(cell.branches, [&](const CellBranch& branch) {
                              return reads(branch.cell);
                            })))
          return true;
      }
    }
    if (IsReadOtherwise(card.cards, ikeyword, in_card_list || card.kind == CardKind::kCardList))
      return true;
    for (const CardBranch& branch : card.branches)
      if (IsReadOtherwise(branch.cards, ikeyword, in_card_list)) return true;
  }
  return false;
}

}  // namespace

bool IsReadAlongLinesOnly(std::span<const Card> cards, int ikeyword) {
  return IsListAlongLines(cards, ikeyword) && !IsReadOtherwise(cards, ikeyword, false);
}

std::optional<std::string> CardLabel(std::span<const Card> cards, const Cell* cell, int position) {
  std::string_view comment;
  return FindLabel(cards, {.cell = cell, .position = position}, comment);
}

bool IsCardLabelCut(std::span<const Card> cards, const Cell* cell) {
  std::string_view comment;
  bool cut = false;
  FindLabel(cards, {.cell = cell, .cut = &cut}, comment);
  return cut;
}

bool CardHoldsField(const Card& card, int ikeyword) {
  const Wanted is_wanted{.ikeyword = ikeyword};
  if (card.kind == CardKind::kObjectList) return is_wanted(card.object_list());
  if (!card.has_cells()) return false;
  return std::ranges::any_of(card.cells, [&](const Cell& cell) {
    // A reference whose sign sets a flag holds both.
    return is_wanted(cell) ||
           (cell.kind == CellKind::kFlaggedObject &&
            (cell.object_attribute == ikeyword || cell.flag_attribute == ikeyword)) ||
           (cell.kind == CellKind::kConditional &&
            std::ranges::any_of(cell.branches,
                                [&](const CellBranch& branch) { return is_wanted(branch.cell); }));
  });
}

int FieldFilledFrom(std::span<const Card> cards, int ikeyword) { return FilledFrom(cards, ikeyword); }

namespace {

/// Of the comments that stand over `card` among `cards` and the branches of their conditions, in
/// `comments`; whether `card` is among them.
bool CommentsOver(std::span<const Card> cards, const Card& card,
                  std::vector<std::string_view>& comments) {
  std::vector<std::string_view> over;
  for (const Card& each : cards) {
    if (&each == &card) {
      comments = std::move(over);
      return true;
    }
    if (each.kind == CardKind::kComment) {
      if (each.cells.size() == 1 && each.cells[0].kind == CellKind::kLiteral)
        over.push_back(each.cells[0].text);
      continue;
    }
    for (const CardBranch& branch : each.branches) {
      if (CommentsOver(branch.cards, card, comments)) return true;
    }
    over.clear();
  }
  return false;
}

}  // namespace

std::vector<std::string> LabelsPastCells(std::span<const Card> cards, const Card& card) {
  std::vector<std::string_view> comments;
  if (!card.has_cells() || !CommentsOver(cards, card, comments)) return {};
  std::size_t end = 0;
  for (const Cell& cell : card.cells) {
    const bool conditional = cell.kind == CellKind::kConditional && !cell.branches.empty();
    end += static_cast<std::size_t>(
        std::max((conditional ? cell.branches.front().cell : cell).field.width, 0));
  }
  const auto width = static_cast<std::size_t>(std::max(card.cells.back().field.width, 0));
  std::vector<std::string> most;
  for (const std::string_view comment : comments) {
    std::vector<std::string> labels;
    for (std::size_t column = end; width > 0 && column < comment.size(); column += width)
      labels.emplace_back(LabelAt(comment, column, width));
    while (!labels.empty() && labels.back().empty()) labels.pop_back();
    if (labels.size() > most.size()) most = std::move(labels);
  }
  return most;
}

}  // namespace quarion
