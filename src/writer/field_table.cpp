/*
 * Works out where the fields and labels of written keywords stand: line, column counted from 1,
 * width and caption. `BuildFieldTable` walks the collected cards in order, carrying the current
 * line and the latest comment card, and hands each card that gets records to a `CardRecords`. That
 * object moves a column cursor over the cells and appends to the shared table. The line it returns
 * is where the next card starts counting, so cards must be visited in the order in which they are
 * written.
 */
#include "writer/field_table.hpp"

#include <algorithm>

#include "descriptor/features/feature.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"
#include "writer/field_text.hpp"

namespace quarion {
namespace {

using Code = FieldPosition::Code;

constexpr int kUsualWidth = 10;

/// Adds the records of one card, from left to right.
class CardRecords {
 public:
  // The table is appended to in place, and `comment` is only a view: its string must stay
  // unchanged while this object is in use.
  CardRecords(FieldTable& table, const WriterOptions& options, const WrittenKeyword& keyword,
              const CollectedCard& card, std::string_view comment, int line)
      : table_(table),
        options_(options),
        keyword_(keyword),
        card_(*card.card),
        comment_(comment),
        row_(card.row),
        line_(line) {}

  /// Returns the card's last line.
  int Add() {
    // Other cards go through their cells once, at the row they were collected with; their line
    // grows only where a list cell wraps.
    if (card_.kind != CardKind::kCellList) {
      for (const Cell& cell : card_.cells) AddCell(cell);
      return line_;
    }
    const int length = ChooseWidth(card_.values_per_line, options_.line_length);
    const IndexRange rows = keyword_.RowsOf(card_, row_);
    // The member itself is the loop variable, because the methods that add cells read their row
    // from it. The column is not reset between rows, so rows share a line while they fit.
    for (row_ = rows.first; row_ < rows.end; ++row_) {
      for (const Cell& cell : card_.cells) {
        WrapBefore(GetCellWidth(cell), length);
        AddCell(cell);
      }
    }
    return line_;
  }

 private:
  bool IsHeader() const { return card_.kind == CardKind::kHeader; }

  void WrapBefore(int width, int length) {
    // With a length of 80, a field of width 10 at column offset 70 still fits, while at 71 it
    // moves to the next line. At offset 0 nothing wraps, so a field wider than the line leaves no
    // empty line before it.
    if (column_ == 0 || column_ + width <= length) return;
    ++line_;
    column_ = 0;
  }

  void AddCell(const Cell& cell) {
    int width = GetCellWidth(cell);
    switch (cell.kind) {
      case CellKind::kLiteral:
        AddLiteral(cell.text);
        break;
      case CellKind::kId: {
        const std::string label = IsHeader() ? "" : "ID";
        table_.fields.push_back({{"id", row_}, label, {line_, column_ + 1, width, label}});
        break;
      }
      case CellKind::kValue:
      case CellKind::kDirectionRadio:
        // The width may come back larger than the cell's, and the cursor has to advance by the
        // width really given.
        width = AddValue(keyword_[cell.attribute], width);
        break;
      case CellKind::kScalarOrObject:
        // Both attributes are recorded at the same place, since the cursor moves only after the
        // switch; `AddField` drops one that the cell does not have.
        AddField(keyword_[cell.scalar_attribute], width);
        [[fallthrough]];
      case CellKind::kFlaggedObject:
        AddField(keyword_[cell.object_attribute], width);
        break;
      case CellKind::kScalarOrString:
        AddField(keyword_.ChosenAttribute(cell, row_), width);
        break;
      case CellKind::kConditional:
        width = AddBranch(cell);
        break;
      case CellKind::kList:
        // Returns at once because `AddElements` moves the cursor itself, element by element.
        return AddElements(cell);
      case CellKind::kAppendOptions:
        AddOptions(cell);
        break;
      default:
        // A cell of another kind takes up at least one column.
        width = std::max(width, 1);
    }
    column_ += width;
  }

  void AddLiteral(const std::string& text) {
    // A blank literal gets no record, but the caller still advances over its width.
    if (Trim(text, " ").empty()) return;
    const std::string label = IsHeader() ? "" : text;
    const int width = static_cast<int>(text.size());
    table_.labels.push_back(
        {{"", row_}, label, {line_, column_ + 1, width, label, Code::kLabel, text}});
  }

  FieldRecord RecordOf(const Attribute& attribute, int width) const {
    // The title is filed under the key "name". The caption may come from the comment above the
    // field, while the position keeps the attribute's own title.
    return {{attribute.skeyword == "TITLE" ? "name" : attribute.skeyword, row_},
            GetAttributeText(keyword_.descriptor(), attribute.ikeyword, column_ + width, width,
                             comment_),
            {line_, column_ + 1, width, attribute.title}};
  }

  void AddField(const Attribute& attribute, int width) {
    if (attribute.ikeyword > 0) table_.fields.push_back(RecordOf(attribute, width));
  }

  // Makes a label that shows the stored value. Callers finish changing the returned record before
  // they add another, since it lies inside the table.
  FieldRecord& AddLabel(const Attribute& attribute, int width, int element) {
    FieldRecord& record = table_.labels.emplace_back(RecordOf(attribute, width));
    record.key.element = element;
    record.position.code = Code::kLabel;
    record.position.text = TextOf(keyword_.Value(attribute, element), width);
    return record;
  }

  std::string TextOf(const StoredValue& value, int width) const {
    // An unset value gives empty text, which `AddValue` relies on to recognise an unset flag.
    if (!IsSet(value)) return {};
    if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(*text);
    if (const auto* real = std::get_if<double>(&value)) {
      // Formatted with the field's width and the writer's options for reals, so that the label
      // follows the same settings.
      return std::string(ViewOf(FormatDoubleField(width, *real, false, options_.reals)));
    }
    return std::to_string(TruncateToInt64(AsNumber(value)));
  }

  const KdDataFeature_t* FeatureOf(const Attribute& attribute, FeatureType type) const {
    const KdDataFeature_t* feature =
        keyword_.descriptor().getFeature(kAllDomains, attribute.ikeyword);
    return feature && feature->type == type ? feature : nullptr;
  }

  /// Returns the width that the field was given.
  int AddValue(const Attribute& attribute, int width) {
    const bool is_flag = FeatureOf(attribute, FeatureType::kFlag) != nullptr;
    const bool is_local =
        keyword_.descriptor().getIdentifierValue(kCommonDomain, attribute.ikeyword) < 0;
    // Flags, and attributes with a negative identifier in the common domain, become labels showing
    // their value instead of fields; a title stays a field even then.
    if ((is_flag || is_local) && attribute.skeyword != "TITLE") {
      std::string& text = AddLabel(attribute, width, row_).position.text;
      // An unset flag is shown as 0.
      if (is_flag && text.empty()) text.push_back('0');
      return width;
    }
    if (width == 0) width = UsualWidth(attribute);
    AddField(attribute, width);
    return width;
  }

  int UsualWidth(const Attribute& attribute) const {
    // A cell alone on its card has the whole line.
    if (card_.cells.size() == 1) return options_.line_length;
    if (attribute.value_type == ValueType::kString) {
      // A string gets at least the usual width and grows with its text: 4 characters give 10, 14
      // give 14.
      return std::max<int>(kUsualWidth, TextOf(keyword_.Value(attribute, row_), 0).size());
    }
    const bool is_number =
        attribute.value_type == ValueType::kInt || attribute.value_type == ValueType::kFloat;
    return is_number ? kUsualWidth : 0;
  }

  int AddBranch(const Cell& cell) {
    const CellBranch* branch = keyword_.TakenBranch(cell.branches, row_);
    // When no branch applies, the cell takes no width and the cursor stays.
    if (!branch) return 0;
    const Cell& taken = branch->cell;
    // Only branches that hold a value are recorded; others just move the cursor by their width.
    if (taken.kind == CellKind::kValue || taken.kind == CellKind::kDirectionRadio) {
      AddField(keyword_[taken.attribute], taken.field.width);
    }
    return GetCellWidth(taken);
  }

  void AddElements(const Cell& cell) {
    const Attribute& array = keyword_[cell.attribute];
    if (!array.is_array()) return;
    const KdDataFeature_t* triple = FeatureOf(array, FeatureType::kTriple);
    // In a matrix the card's row selects the elements; otherwise they run over the whole first
    // dimension.
    const IndexRange elements = row_ >= 0 && array.dimensions.size() > 1
                                    ? keyword_.MatrixRow(array, row_)
                                    : IndexRange{0, keyword_.Length(array.dimensions.front())};
    for (int element = elements.first; element < elements.end; ++element) {
      const int place = element - elements.first;
      // `place` counts within the row, `element` within the whole array: for elements 6 to 8,
      // place 1 is element 6 + 1 = 7. A cell with an index shows that place alone, and the skipped
      // ones take up no columns.
      if (cell.index >= 0 && place != cell.index) continue;
      WrapBefore(cell.field.width, options_.line_length);
      FieldRecord& record = AddLabel(array, cell.field.width, element);
      // The first three elements of a triple are told apart by axis: the title "Dir" gives "DirX",
      // "DirY" and "DirZ".
      if (triple && place < 3) record.caption = record.position.label = array.title + "XYZ"[place];
      column_ += cell.field.width;
    }
  }

  void AddOptions(const Cell& cell) {
    for (const OptionGroup& group : cell.options) {
      for (const OptionEntry& entry : group.entries) {
        if (keyword_.IsChosen(group, entry)) AddLiteral(entry.text);
      }
    }
  }

  FieldTable& table_;
  const WriterOptions& options_;
  const WrittenKeyword& keyword_;
  const Card& card_;
  std::string_view comment_;
  int row_;
  int line_;
  int column_ = 0;
};

/// A comment as it stands over the fields, with blanks for its own.
std::string CommentText(const Card& card) {
  // Blanks stand in for the other cells so that each literal keeps its column; `GetAttributeText`
  // later cuts captions out by column.
  std::string text;
  for (const Cell& cell : card.cells) {
    text += cell.kind == CellKind::kLiteral ? cell.text : std::string(GetCellWidth(cell), ' ');
  }
  return text;
}

bool IsTabled(CardKind kind) {
  return kind == CardKind::kCard || kind == CardKind::kHeader || kind == CardKind::kComment ||
         kind == CardKind::kCellList;
}

int LineOf(const Card& card, int previous_line) {
  if (card.flags == 0) return previous_line + 1;
  return previous_line == 0 && !card.has(CardFlag::kNoEnd) ? 1 : previous_line;
}

}  // namespace

std::string GetAttributeText(const KdDescriptor_t& descriptor, int ikeyword, int end, int count,
                             std::string_view comment) {
  const std::string& title = descriptor.getTitle(ikeyword);
  // A slash in the title or several allowed types mean that the title alone does not settle what
  // the field holds. The comment over the field's columns is then preferred, and the title remains
  // the fallback when there is no comment.
  const bool is_ambiguous = Contains(title, "/") || descriptor.getNbAllowedTypes(ikeyword) > 1;
  return is_ambiguous && !comment.empty() ? std::string(TailSubstring(comment, end, count)) : title;
}

FieldTable BuildFieldTable(std::span<const CollectedObject> objects, const WriterOptions& options,
                           int first_line) {
  FieldTable table;
  std::string comment;
  int line = first_line;
  bool is_first = true;
  for (const CollectedObject& object : objects) {
    const WrittenKeyword keyword(*object.instance, *object.descriptor);
    for (const CollectedCard& collected : object.cards) {
      const Card& card = *collected.card;
      // Skipped before the line is counted, so these cards do not shift the ones that follow.
      if (!collected.has_values || !IsTabled(card.kind)) continue;
      // The first card kept stands on `first_line` whatever its flags.
      if (!is_first) line = LineOf(card, line);
      is_first = false;
      if (card.kind == CardKind::kComment) {
        // Stays in force until the next comment card, even across objects. The comment has already
        // taken its own line above.
        comment = CommentText(card);
      } else {
        line = CardRecords(table, options, keyword, collected, comment, line).Add();
      }
    }
  }
  return table;
}

}  // namespace quarion
