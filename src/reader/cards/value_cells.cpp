// The card reader's cells that hold attribute values, and so may name parameters.

#include <algorithm>
#include <cmath>
#include <limits>

#include "descriptor/format/card_labels.hpp"
#include "reader/cards/coded_fields.hpp"
#include "reader/cards/data_reader.hpp"
#include "reader/cards/number_text.hpp"
#include "reader/cards/shifted_text.hpp"
#include "reader/instance/parameter_id.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

constexpr std::int64_t kHighestId = std::numeric_limits<std::int32_t>::max();

/// The name that the deck gives the attribute's field.
std::string_view FieldName(const Attribute& attribute) {
  return attribute.solver_name.empty() ? attribute.skeyword : attribute.solver_name;
}

/// How much of `text` a number field reads: an integer, or a real, which integer fields take too.
std::size_t NumberLength(std::string_view text) {
  return std::max(ReadLeadingInteger(text).length, ReadLeadingFortranReal(text).length);
}

}  // namespace

bool NOXIDataReader::ReadCell(CardLine& line, const Cell& cell, int row, bool in_card) {
  const std::size_t column = line.column();
  const bool is_read = ReadCellOfKind(line, cell, row, in_card);
  if (line.TakeFieldPartedByBlank()) [[unlikely]]
    TellFieldPartedByBlank(line, cell);
  // A conditional cell's field is the branch's, which its own call notes.
  if (line.column() != column && cell.kind != CellKind::kConditional)
    last_read_ = {&cell, row, cell.kind == CellKind::kList ? last_list_position_ : -1};
  return is_read;
}

std::string NOXIDataReader::LastReadFieldLabel() const {
  const Cell* const cell = last_read_.cell;
  if (!cell || !target_ || cell->kind == CellKind::kBlank || cell->kind == CellKind::kLiteral)
    return {};
  const bool is_either =
      cell->kind == CellKind::kScalarOrObject || cell->kind == CellKind::kScalarOrString;
  const int attribute = is_either                                ? cell->scalar_attribute
                        : cell->kind == CellKind::kFlaggedObject ? cell->object_attribute
                                                                 : cell->attribute;
  if (cell->kind == CellKind::kId) return "id";
  if (attribute <= 0) return {};
  return FieldLabel({cell, FieldName((*target_)[attribute]), last_read_.row}, last_read_.position);
}

std::string NOXIDataReader::ListFieldEndingAt(const Card& card, std::size_t column) const {
  if (!format_ || !target_ || column == 0) return {};
  if (card.kind == CardKind::kObjectList) {
    const ObjectList& layout = card.object_list();
    const int width = FieldWidth(FieldFormat::Parse(layout.format));
    if (width <= 0 || layout.first_array <= 0) return {};
    const int place = static_cast<int>(column) / width - 1;
    std::optional<std::string> label = ListEntryLabel(format_->cards, layout.first_array, place);
    if (!label) label = CardLabel(format_->cards, layout.first_array);
    return label.value_or(std::string());
  }
  // A row of cells repeats along the line: the cell whose columns end at `column`, on the row
  // that holds it.
  std::size_t row_width = 0;
  for (const Cell& cell : card.cells)
    row_width += static_cast<std::size_t>(std::max(GetCellWidth(cell), 0));
  if (row_width == 0) return {};
  std::size_t end = (column - 1) / row_width * row_width;
  for (const Cell& cell : card.cells) {
    end += static_cast<std::size_t>(std::max(GetCellWidth(cell), 0));
    if (end < column) continue;
    if (end > column || cell.kind != CellKind::kValue || cell.attribute <= 0) return {};
    return FieldLabel({&cell, FieldName((*target_)[cell.attribute])},
                      static_cast<int>((column - 1) / row_width));
  }
  return {};
}

void NOXIDataReader::TellFieldPartedByBlank(const CardLine& line, const Cell& cell) {
  const bool is_either =
      cell.kind == CellKind::kScalarOrObject || cell.kind == CellKind::kScalarOrString;
  const int attribute = is_either                               ? cell.scalar_attribute
                        : cell.kind == CellKind::kFlaggedObject ? cell.object_attribute
                                                                : cell.attribute;
  const std::string_view name =
      attribute > 0 && target_ ? FieldName((*target_)[attribute]) : std::string_view();
  TellFieldPartedByBlank(line, &cell, name);
}

void NOXIDataReader::TellFieldPartedByBlank(const CardLine& line, const Cell* cell,
                                            std::string_view name) {
  const NamedField named(*this, cell, name);
  OnFieldPartedByBlank(CurrentFieldName(), line.BlankPartedText());
}

bool NOXIDataReader::ReadCellOfKind(CardLine& line, const Cell& cell, int row, bool in_card) {
  switch (cell.kind) {
    case CellKind::kValue:
      return ReadValueCell(line, cell, row);
    case CellKind::kLiteral:
      return ReadTextCell(line, cell, in_card);
    case CellKind::kScalarOrObject:
      return ReadScalarOrObjectCell(line, cell, row);
    case CellKind::kFlaggedObject:
      return ReadFlaggedObjectCell(line, cell, row);
    case CellKind::kScalarOrString:
      return ReadScalarOrStringCell(line, cell, row);
    case CellKind::kPair:
      return ReadPairCell(line, cell, row);
    case CellKind::kList:
      return ReadArrayCell(line, cell, row);
    case CellKind::kAppendOptions:
      return ReadOptionsCell(line, cell);
    case CellKind::kConditional: {
      const CellBranch* branch = target_->TakenBranch(cell.branches, row);
      return !branch || ReadCell(line, branch->cell, row);
    }
    case CellKind::kId:
      ReadIdCell(line, cell);
      break;
    case CellKind::kDirectionRadio:
    case CellKind::kDirectionFlags:
      ReadDirectionCell(line, cell, row);
      break;
    case CellKind::kDigits:
      ReadDigitsCell(line, cell, row);
      break;
    case CellKind::kBlank:
      ReadBlankCell(line, cell, in_card);
      break;
    case CellKind::kNameValue:
      ReadNameValueList(line.Rest(), cell, *target_);
      line.SkipRest();
      break;
  }
  return true;
}

bool NOXIDataReader::ReadValueCell(CardLine& line, const Cell& cell, int row,
                                   std::string_view name) {
  const Attribute& attribute = (*target_)[cell.attribute];
  // A name given stands for that of the cell's columns, which is the first field's of a pair.
  const Cell* const named_cell = name.empty() ? &cell : nullptr;
  if (name.empty()) name = FieldName(attribute);
  const NamedField named(*this, named_cell, name, row);
  if (attribute.value_type == ValueType::kString) {
    return ReadTextValue(ReadFieldString(line, cell), attribute, row);
  }
  const Field field = line.Take(FieldWidth(cell.field));
  const Number number = ReadNumber(field, attribute.value_type, cell.field.conversion);
  const bool is_refused =
      number.refused || (!number.reference && !number.empty &&
                         CheckTextAfterNumber(field, attribute.value_type == ValueType::kFloat));
  if (number.reference) RecordReference(*number.reference, attribute, row);
  if (number.unresolved) return false;
  // A refused field leaves the default in force: its leading number is not what the deck means.
  if (is_refused) return true;
  double value = number.value;
  // A list of fewer than no rows is read as empty, which must not pass unsaid.
  if (attribute.kind == AttributeKind::kSize && value < 0) {
    ReportBadField(ReadText::kNegativeCount, field);
    value = 0;
  }
  // A blank field leaves the default in force, except in an unsigned attribute; a row of a list
  // takes it.
  const bool is_blank = number.empty || (value == 0 && zero_reads_as_blank_ && !number.later &&
                                         TakesDefaultForZero(attribute));
  if (!is_blank || attribute.value_type == ValueType::kUInt) {
    target_->PutNumber(attribute, row, value);
  } else if (row >= 0) {
    target_->PutDefault(attribute, row);
  }
  return true;
}

bool NOXIDataReader::TakesDefaultForZero(const Attribute& attribute) const {
  return DefaultReadForZero(target_->descriptor(), attribute.ikeyword, attribute.value_type)
      .has_value();
}

// "210 0.3" in one fixed field is read as 210, as a Fortran reader would, and "7.85x-6" as 7.85;
// what follows the number must not go unsaid. A free field ends at a blank or a comma, but
// "7.85x" is still one field. An integer may be written as a real, "2." or "1.5e3", but the
// fraction of "12.7" is lost as well.
bool NOXIDataReader::CheckTextAfterNumber(Field field, bool is_real) {
  std::string_view text = TrimWhiteSpace(field.text);
  if (in_header_) text = TrimRight(text.substr(0, text.find('/')));
  const std::string_view written = text;
  // A name where the format takes one is a reference: at the head of an LS-DYNA field, which then
  // holds its value alone, or anywhere in a block one, which reads as the text that the values
  // make. Anywhere else it is text behind the number, "1.0 &grav" no 1.0.
  std::optional<std::string> substituted;
  if (Contains(text, "&")) {
    substituted = SubstituteParameters(text);
    if (substituted) {
      text = TrimWhiteSpace(*substituted);
    } else if (ReadParameterField(field)) {
      return false;
    }
  }
  if (text.empty() || text.starts_with('<')) return false;
  // Most fields hold a plain number, which the field reader has read to its end.
  if (IsPlainNumber(text, is_real)) return false;
  std::size_t length = NumberLength(text);
  if (length == 0) return false;  // the field reader has told it
  if (!is_real && length == text.size()) {
    const double value = ReadLeadingFortranReal(text).value;
    if (value != std::trunc(value)) length = ReadLeadingInteger(text).length;
  }
  if (length == text.size()) return false;
  // The field is shown as the deck writes it.
  return TellTextAfterNumber(written, Trim(text.substr(length)), is_real);
}

// Apart from the check, which every field passes through, so that the check stays as small.
bool NOXIDataReader::TellTextAfterNumber(std::string_view text, std::string_view rest,
                                         bool is_real) {
  const bool is_refused = OnTextAfterNumber(CurrentFieldName(), text, rest, is_real);
  if (is_refused) NoteRefusedField();
  return is_refused;
}

bool NOXIDataReader::ReadTextValue(Field field, const Attribute& attribute, int row) {
  std::string_view text = field.text;
  std::optional<std::string> substituted;
  if (const auto reference = Contains(text, "&") ? ReadParameterField(field) : std::nullopt) {
    substituted = SubstituteParameters(text);
    const Parameter* parameter = reference->embedded ? nullptr : FindParameter(reference->name);
    const bool may_be_text = !parameter || parameter->type == ParameterType::kText;
    if (substituted || may_be_text) RecordReference(*reference, attribute, row);
    if (substituted) {
      text = TrimRight(*substituted, " ");
    } else if (may_be_text && deferral_option_) {
      if (DeferIfPossible()) return false;
      // Named as the other field messages are, by the text, the field and its card's entity.
      std::string told = GetReadMessageText(ReadText::kUnknownTextParameter);
      told.append(": ").append(Trim(field.text));
      if (const std::string name = CurrentFieldName(); !name.empty())
        told.append(" in field ").append(name);
      context_.DisplayAtPosition(ReadSeverity::kWarning, told);
    }
  }
  const bool is_narrow = field.width > 0 && field.width < line_length_;
  if (row < 0 && attribute.skeyword.starts_with("TITLE")) {
    target_->instance().SetTitle(Unshifted(text));
  } else {
    target_->PutText(attribute, row, is_narrow ? TrimLeft(text, " ") : Unshifted(text));
  }
  return true;
}

bool NOXIDataReader::ReadPairCell(CardLine& line, const Cell& cell, int row) {
  const int first = 2 * std::max(row, 0);
  const Attribute& attribute = (*target_)[cell.attribute];
  return ReadValueCell(line, cell, first) &&
         ReadValueCell(line, cell, first + 1, attribute.second_solver_name);
}

/// An id whose parameter is not known yet is no reason to defer: it is filled in after the read.
void NOXIDataReader::ReadIdCell(CardLine& line, const Cell& cell) {
  NOXPreObject& instance = target_->instance();
  const Field field = line.Take(FieldWidth(cell.field));
  const NamedField named(*this, &cell, "id");
  if (const std::string_view text = TrimBlanks(field.text);
      text.starts_with('<') && AllowsParameters()) {
    if (const std::optional<InlineValue> evaluated =
            EvaluateInlineExpression(text.substr(1), true)) {
      if (target_->factory()) instance.SetIdParameterName(evaluated->parameter, IdLineNumber());
      instance.SetId(CheckedId(evaluated->value.value_or(0), field));
      return;
    }
  }
  if (const std::optional<ParameterReference> reference = ReadParameterField(field)) {
    const Parameter* parameter = FindParameter(reference->name);
    // "-&NAME" is kept as "-NAME", whose id is the opposite of the value.
    if (target_->factory()) {
      instance.SetIdParameterName(IdParameterName(*reference), IdLineNumber());
    }
    const double value = parameter ? parameter->GetRealValue() : 0;
    const double id = reference->negated ? 0.0 - value : value;
    // A value that is no id leaves none, which is told once the deck is read: -5 is no entity
    // 4294967291.
    const std::uint32_t checked = CheckedId(id, field);
    instance.SetId(IsIdValue(id) ? checked : 0);
  } else {
    const char conversion = cell.field.conversion;
    const FieldValue<std::int64_t> id = conversion == 'd' || conversion == 'u'
                                            ? ReadWholeNumber(field, kHighestId)
                                            : ReadRealAsWhole(field, kHighestId);
    // "5x" is refused in a format that refuses text behind a number: the card makes nothing,
    // rather than an entity 5 that the deck may not mean. Told before the id is set, so that the
    // message names no entity 5 either.
    const bool has_text =
        !id.empty && !id.refused && CheckTextAfterNumber(field, /*is_real=*/false);
    // -5 is no entity 4294967291: the message names none either.
    instance.SetId(static_cast<std::uint32_t>(std::max<std::int64_t>(id.value, 0)));
    if (id.refused || has_text) {
      refused_id_ = true;
    } else if ((id.empty || id.value <= 0) &&
               OnBlankId(CurrentFieldName(), id.empty ? std::nullopt : std::optional(id.value))) {
      refused_id_ = true;
    } else if (id.value < 0) {
      instance.SetId(static_cast<std::uint32_t>(id.value));
    }
  }
}

/// An id that a parameter or an expression gives is refused beyond the range of the starter's
/// ids, as a written one is.
std::uint32_t NOXIDataReader::CheckedId(double value, Field field) {
  if (value >= -static_cast<double>(kHighestId) - 1 &&
      value < static_cast<double>(kHighestId) + 1) {
    return TruncateToUnsigned(value);
  }
  ReportBadField(field.width > 0 ? ReadText::kBadFixedInteger : ReadText::kBadFreeInteger, field);
  refused_id_ = true;
  return 0;
}

bool NOXIDataReader::ReadScalarOrObjectCell(CardLine& line, const Cell& cell, int row) {
  const Attribute& scalar = (*target_)[cell.scalar_attribute];
  std::uint32_t object_id = 0;
  if (scalar.value_type == ValueType::kString) {
    const std::string_view text = ReadFieldString(line, cell).text;
    target_->PutText(scalar, row, text);
    object_id = static_cast<std::uint32_t>(ReadLeadingInteger(text).value);
  } else if (scalar.value_type != ValueType::kBool && scalar.value_type != ValueType::kObject) {
    const ValueType type =
        scalar.value_type == ValueType::kFloat ? ValueType::kFloat : ValueType::kInt;
    const Field field = line.Take(FieldWidth(cell.field));
    const NamedField named(*this, &cell, FieldName(scalar), row);
    const Number number = ReadNumber(field, type, cell.field.conversion);
    const bool is_refused =
        number.refused || (!number.reference && !number.empty &&
                           CheckTextAfterNumber(field, type == ValueType::kFloat));
    if (is_refused) return true;
    if (number.value < 0) object_id = TruncateToUnsigned(-number.value);
    if (number.reference) {
      RecordReference(*number.reference, object_id ? (*target_)[cell.object_attribute] : scalar,
                      row);
    }
    if (number.unresolved) return false;
    if (!number.empty && !(number.value == 0 && zero_reads_as_blank_ && !number.later &&
                           TakesDefaultForZero(scalar)))
      target_->PutNumber(scalar, row, number.value);
  }
  StoreScalarOrObject(object_id, cell, row);
  return true;
}

void NOXIDataReader::StoreScalarOrObject(std::uint32_t object_id, const Cell& cell, int row) {
  CardTarget& target = *target_;
  target.PutFlag(target[cell.flag_attribute], row, object_id != 0);
  if (object_id == 0) return;
  target.PutNumber(target[cell.object_attribute], row, object_id);
  target.PutNumber(target[cell.scalar_attribute], row, 0);
}

bool NOXIDataReader::ReadFlaggedObjectCell(CardLine& line, const Cell& cell, int row) {
  const Attribute& object = (*target_)[cell.object_attribute];
  Field field = line.Take(FieldWidth(cell.field));
  const std::string_view text = TrimLeft(field.text, " ");
  const bool has_minus = text.starts_with('-');
  if (has_minus && !text.starts_with("-&")) field.text = text.substr(1);

  const NamedField named(*this, &cell, FieldName(object), row);
  const Number id = ReadNumber(field, ValueType::kObject, cell.field.conversion);
  if (id.refused || (!id.reference && !id.empty && CheckTextAfterNumber(field, false))) {
    return true;
  }
  if (id.reference) RecordReference(*id.reference, object, row);
  if (id.unresolved) return false;
  if (!id.empty) target_->PutNumber(object, row, std::abs(id.value));
  const bool flag = id.reference && id.value != 0 ? id.value < 0 : has_minus;
  target_->PutFlag((*target_)[cell.flag_attribute], row, flag);
  return true;
}

bool NOXIDataReader::ReadScalarOrStringCell(CardLine& line, const Cell& cell, int row) {
  CardTarget& target = *target_;
  const Attribute& scalar = target[cell.scalar_attribute];
  const Field field = ReadFieldString(line, cell);
  // "12abc" is a text: read as 12, its rest would be lost.
  const std::string_view written = Trim(field.text);
  const std::optional<double> leading = LeadingValueOfType(written, scalar.value_type);
  bool is_number = leading.has_value() && NumberLength(written) == written.size();
  double value = leading.value_or(0);

  const std::optional<ParameterReference> reference = ReadParameterField(field);
  const Parameter* parameter = reference ? FindParameter(reference->name) : nullptr;
  if (reference && !reference->embedded &&
      (!parameter || parameter->type != ParameterType::kText)) {
    ParameterReference recorded = *reference;
    recorded.definition = ParameterReference::DefinitionOf(parameter);
    RecordReference(recorded, scalar, row);
    const Number number = ReadNumber(field, scalar.value_type, cell.field.conversion);
    if (number.unresolved) return false;
    if (number.refused) return true;
    is_number = true;
    value = number.value;
  }
  target.PutFlag(target[cell.flag_attribute], row, !is_number);
  if (!is_number) return ReadTextValue(field, target[cell.string_attribute], row);
  target.PutNumber(scalar, row, value);
  return true;
}

bool NOXIDataReader::ReadArrayCell(CardLine& line, const Cell& cell, int row) {
  const Attribute& array = (*target_)[cell.attribute];
  if (!array.is_array()) return true;
  const bool is_matrix = array.dimensions.size() > 1;
  RowRange elements{0, target_->SizeOf(array.dimensions.front())};
  if (row >= 0) elements = is_matrix ? RangeOfMatrixRow(array, row) : ElementsOfRow(array, row);
  const std::int64_t size = row >= 0 && is_matrix ? target_->DeclaredSize(array) : elements.end;
  if (!DataCanHold(size - elements.first) || size >= std::numeric_limits<int>::max()) return false;
  target_->GrowArray(array, static_cast<int>(size));

  if (cell.index >= 0) {
    elements.first += cell.index;
    elements.end = std::min(elements.end, elements.first + 1);
  }
  // Each value on the list's first line is named by the label of its own columns, counted from
  // where the list begins; the comment line over it names no line behind, whose values are named
  // by the whole list.
  const int outer_position = list_position_;
  int position = 0;
  bool read = true;
  for (std::int64_t element = elements.first; read && element < elements.end; ++element) {
    if (element > elements.first && line.AtEnd()) {
      const std::optional<std::string_view> text = NextKeywordDataLine();
      if (!text) {
        read = false;
        break;
      }
      line = MakeLine(*text);
      position = -1;
    }
    list_position_ = position < 0 ? -1 : position++;
    read = ReadValueCell(line, cell, static_cast<int>(element));
  }
  last_list_position_ = list_position_;
  list_position_ = outer_position;
  return read;
}

/// Each row of a card list appends as many elements as the array's size attribute then says.
NOXIDataReader::RowRange NOXIDataReader::ElementsOfRow(const Attribute& array, int row) {
  auto progress = std::ranges::find(array_progress_, array.ikeyword, &ArrayProgress::ikeyword);
  if (progress == array_progress_.end()) {
    progress = array_progress_.insert(progress, {array.ikeyword, kNoRow, {}});
  }
  if (row != progress->row) {
    const std::int64_t first = row == 0 ? 0 : progress->elements.end;
    *progress = {array.ikeyword, row, {first, first + target_->SizeOf(array.dimensions.front())}};
  }
  return progress->elements;
}

}  // namespace quarion
