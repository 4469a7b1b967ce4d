// The card reader's fields: numbers, texts and references to parameters.

#include <cmath>
#include <limits>

#include "descriptor/format/card_labels.hpp"
#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/cards/data_reader.hpp"
#include "reader/cards/number_text.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

using IntLimits = std::numeric_limits<std::int32_t>;
constexpr std::int64_t kHighestUnsigned = std::numeric_limits<std::uint32_t>::max();

bool IsFlaggedNoParameters(std::string_view kernel_keyword) {
  const std::uint32_t flag = GetCurrentKernelFlagBit("NO_PARAMETERS");
  if (flag == 0) return false;
  if (kernel_keyword.starts_with('/')) kernel_keyword.remove_prefix(1);
  const std::string_view type = kernel_keyword.substr(0, kernel_keyword.find('/'));
  const std::string_view subtype = Slice(kernel_keyword, type.size() + 1);
  return (GetHierarchyFlagsOfName(kdTypeCode(type), subtype) & flag) != 0;
}

}  // namespace

// "2." and "1.5e3" are integers written as reals, as many writers do: they read as their value
// truncated, as a Fortran read gives them, never as the digits before the point.
FieldValue<std::int64_t> NOXIDataReader::ReadWholeNumber(Field field, std::int64_t highest) {
  LeadingNumber<std::int64_t> number = ReadLeadingInteger(field.text);
  // A real reads no further than an integer that ends the field or meets a blank.
  const bool ends_integer =
      number.length > 0 && (number.length == field.text.size() || field.text[number.length] == ' ');
  if (const LeadingNumber<double> real =
          ends_integer ? LeadingNumber<double>{} : ReadLeadingFortranReal(field.text);
      real.length > number.length) {
    const bool fits = std::abs(real.value) < 0x1p63;
    number = {fits ? TruncateToInt64(real.value) : 0, real.length, !fits};
  }
  if (number && !number.out_of_range && number.value >= IntLimits::min() &&
      number.value <= highest) {
    return {number.value};
  }
  if (TrimLeft(field.text).empty()) return {.empty = true};
  ReportBadField(field.width > 0 ? ReadText::kBadFixedInteger : ReadText::kBadFreeInteger, field);
  return {.refused = true};
}

FieldValue<std::int64_t> NOXIDataReader::ReadRealAsWhole(Field field, std::int64_t highest) {
  const auto [value, empty, refused] = ReadFieldReal(field);
  if (empty || refused) return {.empty = empty, .refused = refused};
  if (value >= static_cast<double>(IntLimits::min()) && value < static_cast<double>(highest) + 1) {
    return {TruncateToInt64(value)};
  }
  ReportBadField(field.width > 0 ? ReadText::kBadFixedInteger : ReadText::kBadFreeInteger, field);
  return {.refused = true};
}

FieldValue<int> NOXIDataReader::ReadFieldInt(Field field, char conversion) {
  const auto [value, empty, refused] = conversion != 'd' ? ReadRealAsWhole(field, IntLimits::max())
                                                         : ReadWholeNumber(field, IntLimits::max());
  return {static_cast<int>(value), empty, refused};
}

FieldValue<std::uint32_t> NOXIDataReader::ReadFieldUInt(Field field, char conversion) {
  const auto [value, empty, refused] = conversion != 'u' ? ReadRealAsWhole(field, kHighestUnsigned)
                                                         : ReadWholeNumber(field, kHighestUnsigned);
  return {static_cast<std::uint32_t>(value), empty, refused};
}

// The starter takes every id as a signed 32-bit integer, so a larger one would come back to it
// negative: it is refused here, as any field that does not convert is.
FieldValue<std::uint32_t> NOXIDataReader::ReadFieldId(Field field, char conversion) {
  const bool is_whole = conversion == 'u' || conversion == 'd';
  const auto [value, empty, refused] = is_whole ? ReadWholeNumber(field, IntLimits::max())
                                                : ReadRealAsWhole(field, IntLimits::max());
  if (is_whole && value < 0) ReportBadField(ReadText::kNegativeId, field);
  return {static_cast<std::uint32_t>(value), empty, refused};
}

FieldValue<double> NOXIDataReader::ReadFieldReal(Field field) {
  const LeadingNumber<double> number = ReadLeadingFortranReal(field.text);
  if (number && std::isfinite(number.value)) return {number.value};
  if (TrimLeft(field.text).empty()) return {.empty = true};
  ReportBadField(field.width > 0 ? ReadText::kBadFixedReal : ReadText::kBadFreeReal, field);
  return {.refused = true};
}

std::string NOXIDataReader::FieldLabel(const FieldNaming& naming, int list_position) const {
  std::optional<std::string> label;
  if (format_ && naming.cell) {
    label = CardLabel(format_->cards, naming.cell, list_position);
    // The solver's name comes from the same columns: the attribute's own names the field then.
    if (!label && target_ && IsCardLabelCut(format_->cards, naming.cell)) {
      const Cell& cell = *naming.cell;
      const bool is_either =
          cell.kind == CellKind::kScalarOrObject || cell.kind == CellKind::kScalarOrString;
      const int attribute = is_either                               ? cell.scalar_attribute
                            : cell.kind == CellKind::kFlaggedObject ? cell.object_attribute
                                                                    : cell.attribute;
      if (attribute > 0) label = target_->descriptor().getSKeyword(attribute);
    }
  } else if (format_ && target_ && !naming.name.empty()) {
    // A list of ids has no cell, but its attribute has the label of the columns it runs over, and
    // an id the label of its own.
    const int ikeyword = target_->descriptor().getIKeyword(std::string(naming.name));
    if (ikeyword > 0 && id_list_place_ >= 0)
      label = ListEntryLabel(format_->cards, ikeyword, id_list_place_);
    if (ikeyword > 0 && !label) label = CardLabel(format_->cards, ikeyword);
  }
  return label.value_or(std::string(naming.name));
}

std::string NOXIDataReader::CurrentFieldName() const {
  std::string name = FieldLabel(field_naming_, list_position_);
  if (name.empty() || !target_) return name;
  const NOXPreObject& instance = target_->instance();
  std::string entity;
  if (is_subobject_reader_ && !owner_name_.empty()) {
    // A row's own kind and number are the reader's: the deck knows its card, and the element or
    // set that the row is for.
    entity = RowName();
  } else if (const std::uint32_t row_id = instance.GetId() == 0 ? current_named_id() : 0;
             row_id != 0) {
    const std::string& keyword = instance.GetInputFullType().empty() ? instance.GetKernelFullType()
                                                                     : instance.GetInputFullType();
    if (!keyword.empty()) entity = NameWithModelId(keyword, row_id, row_id, {});
  } else {
    entity = NameInDeck(instance, ModelIdOf(instance));
  }
  if (!entity.empty()) name.append(" of ").append(entity);
  return name;
}

std::string NOXIDataReader::RowName() const {
  std::string name = owner_name_;
  if (const std::uint32_t subject = current_named_id(); subject != 0 && row_subject_ > 0) {
    name.append(target_->descriptor().getObjectType(row_subject_) == type_code::kSets
                    ? " for set "
                    : " for element ")
        .append(std::to_string(subject));
  }
  return name;
}

std::uint32_t NOXIDataReader::current_named_id() const {
  if (!target_) return 0;
  const NOXPreObject& instance = target_->instance();
  if (row_subject_ > 0) {
    // A row is named by the element or set that it is for; its own id is the reader's counter.
    double number = 0;
    std::string text;
    instance.GetValueByIKeyword(target_->descriptor(), row_subject_, kNoRow, number, text);
    return number > 0 && number < 4294967296.0 ? static_cast<std::uint32_t>(number) : 0;
  }
  if (instance.GetId() != 0 || field_naming_.row < 0) return instance.GetId();
  // The row's own id is the one array that refers to the keyword's own kind.
  const IDescriptor& descriptor = target_->descriptor();
  const int kind = GetEntityTypeFromKeyword(instance.GetKernelFullType());
  for (int ikeyword = descriptor.getFirstIKeyword(); ikeyword > 0;
       ikeyword = descriptor.getNextIKeyword(ikeyword)) {
    if (descriptor.getValueType(ikeyword) != ValueType::kObject ||
        descriptor.getObjectType(ikeyword) != kind || descriptor.getSizeIKeyword(ikeyword) <= 0) {
      continue;
    }
    double number = 0;
    std::string text;
    instance.GetValueByIKeyword(descriptor, ikeyword, field_naming_.row, number, text);
    return number > 0 && number < 4294967296.0 ? static_cast<std::uint32_t>(number) : 0;
  }
  return 0;
}

std::string NameInDeck(const NOXPreObject& instance, std::uint32_t model_id) {
  const std::string& name = instance.GetInputFullType().empty() ? instance.GetKernelFullType()
                                                                : instance.GetInputFullType();
  if (name.empty()) return name;
  // A title written to the right of its columns is shown without its blanks.
  return NameWithModelId(name, instance.GetId(), model_id, Trim(instance.GetTitle()));
}

std::string NameWithModelId(std::string_view keyword, std::uint32_t written, std::uint32_t model_id,
                            std::string_view title) {
  std::string name(keyword);
  const bool is_moved = written != 0 && model_id != 0 && model_id != written;
  if (written != 0) name.append(" ").append(std::to_string(is_moved ? model_id : written));
  if (!is_moved) {
    if (!title.empty()) name.append(" (").append(title).append(")");
    return name;
  }
  const std::int64_t offset = std::int64_t{model_id} - written;
  name.append(" (");
  if (!title.empty()) name.append(title).append(", ");
  return name.append(std::to_string(written))
      .append(" as written, moved by the offset ")
      .append(std::to_string(offset))
      .append(")");
}

std::uint32_t NOXIDataReader::ModelIdOf(const NOXPreObject& instance) const {
  return instance.GetId();
}

void NOXIDataReader::ReportBadField(ReadText text, Field field) {
  NoteRefusedField();
  const bool is_real = text == ReadText::kBadFixedReal || text == ReadText::kBadFreeReal;
  const bool is_number =
      is_real || text == ReadText::kBadFixedInteger || text == ReadText::kBadFreeInteger;
  // Text behind a number was told before the field was read: a field that still begins with a
  // number holds one beyond its range.
  if (const std::string_view written = Trim(field.text);
      is_number &&
      OnTextForNumber(CurrentFieldName(), written,
                      ReadLeadingFortranReal(written).length == 0
                          ? std::string_view()
                          : std::string_view(", which is more than the field can hold"),
                      is_real)) {
    return;
  }
  std::string shown(field.text);
  if (std::ssize(shown) < field.width) shown.resize(field.width, ' ');
  std::string told = GetReadMessageText(text, field.width) + "(" + shown + ")";
  if (const std::string name = CurrentFieldName(); !name.empty())
    told.append(" in field ").append(name);
  context_.DisplayAtPosition(ReadSeverity::kError, told.append(RefusedFieldConsequence()));
}

/// Leading blanks stay. A free field whose format begins "%." or "%-." is the rest of the line.
Field NOXIDataReader::ReadFieldString(CardLine& line, const Cell& cell) const {
  const bool takes_rest = cell.field.width == 0 && cell.field.precision >= 0;
  // Between commas a text keeps its blanks: a title "8,my hinge" is "my hinge", not "my".
  Field field = takes_rest       ? line.TakeRest()
                : line.is_free() ? line.TakeText()
                                 : line.Take(FieldWidth(cell.field));
  field.text = TrimRight(field.text, " ");
  return field;
}

FieldValue<double> NOXIDataReader::ConvertField(Field field, ValueType type, char conversion) {
  const auto widened = [](auto read) {
    return FieldValue<double>{static_cast<double>(read.value), read.empty, read.refused};
  };
  switch (type) {
    case ValueType::kFloat:
      return ReadFieldReal(field);
    case ValueType::kUInt:
      return widened(ReadFieldUInt(field, conversion));
    case ValueType::kObject:
      return widened(ReadFieldId(field, conversion));
    default:
      return widened(ReadFieldInt(field, conversion));
  }
}

NOXIDataReader::Number NOXIDataReader::ReadNumber(Field field, ValueType type, char conversion) {
  if (const std::string_view text = TrimBlanks(field.text);
      text.starts_with('<') && AllowsParameters()) {
    if (std::optional<InlineValue> evaluated =
            EvaluateInlineExpression(text.substr(1), type != ValueType::kFloat)) {
      // The reference ties the field to the carrier, which gives it its value again after the read;
      // until then a value that is not known yet is 0, as that of an unknown "&name" is.
      const std::string& carrier =
          inline_parameters_.emplace_front(std::move(evaluated->parameter));
      return {{evaluated->value.value_or(0)},
              ParameterReference{carrier},
              false,
              !evaluated->value.has_value()};
    }
  }
  std::optional<ParameterReference> reference =
      field.text.find('&') == std::string_view::npos ? std::nullopt : ReadParameterField(field);
  if (!reference) return {ConvertField(field, type, conversion), std::nullopt};

  const Parameter* parameter = reference->embedded ? nullptr : FindParameter(reference->name);
  reference->definition = ParameterReference::DefinitionOf(parameter);
  if (parameter && parameter->type != ParameterType::kText) {
    // A parameter without a value, its own card refused, leaves the field's default in force.
    if (parameter->failed) {
      NoteRefusedField();
      return {{.refused = true}, reference};
    }
    const double value = parameter->GetRealValue();
    return {{reference->negated ? 0.0 - value : value}, reference};
  }
  if (const std::optional<std::string> text = SubstituteParameters(field.text)) {
    return {ConvertField({*text, field.width}, type, conversion), std::nullopt};
  }
  if (parameter) return {ConvertField(field, type, conversion), std::nullopt};
  if (!deferral_option_) return {{}, reference, false, /*later=*/true};
  if (DeferIfPossible()) return {{}, reference, /*unresolved=*/true};
  // The last reading: the field is told once, here, and keeps its default; the rest of the card
  // is still read, so that one unknown name costs no other value.
  NoteRefusedField();
  if (!OnUnknownParameter(reference->name, CurrentFieldName())) {
    context_.DisplayAtPosition(ReadSeverity::kError,
                               GetReadMessageText(ReadText::kUnknownParameter, Trim(field.text))
                                   .append(RefusedFieldConsequence()));
  }
  return {{.empty = true}, reference};
}

std::optional<ParameterReference> NOXIDataReader::ReadParameterField(Field field) {
  if (field.width == 1) return std::nullopt;
  const std::string_view text = Trim(field.text, " ");
  const bool negated = text.starts_with("-&");
  if ((!negated && !text.starts_with('&')) || !AllowsParameters()) return std::nullopt;
  return ParameterReference{text.substr(negated ? 2 : 1), negated};
}

std::optional<std::string> NOXIDataReader::SubstituteParameters(std::string_view /*text*/) {
  return std::nullopt;
}

bool NOXIDataReader::AllowsParameters() {
  if (!allows_parameters_) {
    allows_parameters_ =
        !target_ || !IsFlaggedNoParameters(target_->instance().GetKernelFullType());
  }
  return *allows_parameters_;
}

/// A part of a field is not recorded: it could not be written back, nor be given a new value.
void NOXIDataReader::RecordReference(const ParameterReference& reference,
                                     const Attribute& attribute, int row) {
  if (reference.embedded) return;
  // The field's own card, for a message told once the whole deck is read.
  target_->instance().SetAttributeParameter(reference.name, attribute.skeyword,
                                            attribute.is_array() ? row : kNoRow, reference.negated,
                                            0, CardLineNumber(), reference.definition);
}

std::uint32_t NOXIDataReader::CardLineNumber() const {
  const std::uint32_t line = context_.GetLineNumber();
  return line == NOXIReadContext::kNoLine ? 0 : line;
}

// A header card is the keyword line, read again from the instance; the file is past it by then.
std::uint32_t NOXIDataReader::IdLineNumber() const { return in_header_ ? 0 : CardLineNumber(); }

/// False when there will be no other reading of the keyword.
bool NOXIDataReader::DeferIfPossible() {
  if (deferral_option_ && !second_reading_) deferred_ = true;
  return deferred_;
}

}  // namespace quarion
