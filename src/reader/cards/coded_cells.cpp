// The card reader's literal and blank cells, and those whose field is a small language of its own.

#include <algorithm>
#include <array>
#include <variant>

#include "descriptor/model/dof_codes.hpp"
#include "reader/cards/data_reader.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

// The visitor is a template so that the alternative held by the entry's variant picks the type
// passed to `Add`: the value is stored under the group's attribute name as the type it was
// declared with, with no conversion.
void StoreOption(const OptionGroup& group, const OptionEntry& entry, NOXPreObject& instance) {
  std::visit([&]<typename T>(const T& value) { instance.Add<T>(group.attribute_name, value); },
             entry.value);
}

}  // namespace

// False stops the caller: a card fails on it, while a header takes it as the end of its required
// part. The field is taken even on a mismatch, so the line has moved on in either case. Trailing
// blanks don't count, and a free line accepts whatever stands there.
bool NOXIDataReader::ReadTextCell(CardLine& line, const Cell& cell, bool in_card) {
  const Field field = line.Take(GetCellWidth(cell));
  if (line.is_free() || TrimRight(field.text, " ") == TrimRight(cell.text, " ")) return true;
  if (in_card) ReportUnexpected(ReadText::kUnexpectedField, field.text);
  return std::ranges::all_of(cell.text, IsSeparator);
}

void NOXIDataReader::ReadBlankCell(CardLine& line, const Cell& cell, bool in_card) {
  const int width = FieldWidth(cell.field);
  // Without a width there are no columns to skip on a fixed line, whereas on a free line the cell
  // still stands for one field that must be taken.
  if (width == 0 && !line.is_free()) return;
  // A free field is checked as a fixed one is: "5   1.5,2.0" on a card whose second field is
  // blank would otherwise lose the 1.5 unseen.
  const std::string_view text = line.Take(width).text;
  // Zeros count as blank. "000" is trimmed to nothing and passes here; "0.0" leaves ".0", which
  // passes below because it reads as 0.
  if (!in_card || TrimLeft(text, " 0").empty()) return;
  const LeadingNumber<double> number = ReadLeadingReal(text);
  if (!number || number.value != 0) ReportUnexpected(ReadText::kUnexpectedField, text);
}

void NOXIDataReader::ReadDirectionCell(CardLine& line, const Cell& cell, int row) {
  CardTarget& target = *target_;
  const std::string_view text = ReadFieldString(line, cell).text;
  if (cell.kind == CellKind::kDirectionRadio) {
    const int code = kdDofCode(text, cell.double_letters);
    // A code of 0 means that the text names no direction; control then drops to the error at the
    // end, and the attribute is left as it was.
    if (code != 0) return target.PutNumber(target[cell.attribute], row, code);
  } else if (std::array<int, 3> flags{}; kdDofFlags(text, &flags[0], &flags[1], &flags[2])) {
    for (std::size_t axis = 0; axis < flags.size(); ++axis) {
      target.PutNumber(target[cell.axes[axis]], row, flags[axis]);
    }
    return;
  }
  context_.DisplayAtPosition(ReadSeverity::kError, GetReadMessageText(ReadText::kBadDirection, text));
}

void NOXIDataReader::ReadDigitsCell(CardLine& line, const Cell& cell, int row) {
  constexpr std::int64_t kTenDigits = 9'999'999'999;
  const Field field = line.Take(FieldWidth(cell.field));
  const NamedField named(*this, &cell, cell.digits.empty() ? "" : (*target_)[cell.digits.front()].skeyword);
  const FieldValue<std::int64_t> read = ReadWholeNumber(field, kTenDigits);
  if (read.refused) return;
  std::int64_t digits = read.value;
  if (!cell.digits.empty() &&
      CheckTextAfterNumber(field, /*is_real=*/false)) {
    return;
  }
  // Which attributes take part is settled before any of them changes.
  std::vector<int> attributes = cell.digits;
  // An inactive attribute uses up no digit. With attributes A, B and C of which B is inactive, 12
  // gives C the 2 and A the 1.
  if (row < 0) std::erase_if(attributes, [&](int key) { return !target_->IsAttributeActive(key); });
  // Digits are peeled off from the right, so the last attribute gets the last digit: 120 over
  // three attributes stores 0, then 2, then 1. A shorter number leaves 0 for the attributes in
  // front.
  for (auto key = attributes.rbegin(); key != attributes.rend(); ++key, digits /= 10) {
    target_->PutNumber((*target_)[*key], row, static_cast<double>(digits % 10));
  }
}

bool NOXIDataReader::ReadOptionsCell(CardLine& line, const Cell& cell) {
  const int width = line.is_free() ? 0 : FieldWidth(cell.field);
  std::string options(line.Rest());
  // The field is taken from a copy, so `line` stays where it is until the options are matched.
  const std::optional<ParameterReference> reference = ReadParameterField(CardLine(line).Take(width));
  if (reference) {
    const Parameter* parameter = FindParameter(reference->name);
    if (!parameter && DeferIfPossible()) return false;
    options = parameter && parameter->type == ParameterType::kText ? parameter->text : "";
  }

  std::string matched;
  for (const OptionGroup& group : cell.options) {
    for (const OptionEntry& entry : group.entries) {
      const std::size_t at = options.find(entry.text);
      if (at == std::string::npos) continue;
      StoreOption(group, entry, target_->instance());
      // Matched text is removed so that a later entry can't match it again. The order of entries
      // therefore counts: with "XY" listed before "X", the field "XY" yields only the first.
      options.erase(at, entry.text.size());
      matched += entry.text;
    }
  }

  // The search covers the rest of the line and not just the field, so the options found can be
  // longer together than the field is wide.
  if (width > 0 && std::ssize(matched) > width) {
    context_.DisplayAtPosition(ReadSeverity::kError,
                               GetReadMessageText(ReadText::kOptionsTooWide, matched, width));
    return false;
  }
  if (width > 0 || reference) {
    line.Take(width);
  } else if (line.Rest().ends_with(options)) {
    line.Advance(matched.size());  // The options stood first; the next cell gets what follows.
  }
  return true;
}

}  // namespace quarion
