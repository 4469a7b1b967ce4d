/*
 * Turns the cells of a card into fields, with values from one keyword and output through the field
 * writer. WriteCell picks a method by the cell's kind; plain values, pairs and list elements end
 * in WriteLaidOutCell, which tries a parameter, then the value, then the default if that option is
 * on. The field writer carries state between calls, such as the attribute's name and the
 * last-field mark, so these are set before a field is written. Rows that share a one-dimensional
 * array also share progress_ and must come in order from row 0.
 */
#include "writer/cell_writer.hpp"

#include <algorithm>
#include <limits>

#include "descriptor/model/dof_codes.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

/// NAME_VALUE cells have markers of their own: the highest value of each type.
bool IsHighestValue(const StoredValue& value) {
  return std::visit(
      []<typename T>(T content) {
        // An int of 2147483647 is a marker, and so is an infinite double, because of the >=. Text,
        // references and missing values never are.
        if constexpr (std::is_arithmetic_v<T>) return content >= std::numeric_limits<T>::max();
        return false;
      },
      value);
}

/// Names the attribute to the field writer while its fields are written.
class AttributeInField {
 public:
  AttributeInField(FieldWriter& fields, const Attribute& attribute) : fields_(fields) {
    fields_.set_attribute(attribute.skeyword);
  }
  // Clearing the name here covers the early returns too.
  ~AttributeInField() { fields_.set_attribute({}); }
  // A copy would clear the name at its own end, while the first object is still in use.
  AttributeInField(const AttributeInField&) = delete;
  AttributeInField& operator=(const AttributeInField&) = delete;

 private:
  FieldWriter& fields_;
};

}  // namespace

void CellWriter::WriteCell(const Cell& cell, int row) {
  switch (cell.kind) {
    case CellKind::kLiteral:
      return fields_.WriteLiteral(cell.text);
    case CellKind::kValue:
      return WriteAttributeCell(cell, keyword_[cell.attribute], row);
    case CellKind::kId:
      return WriteIdCell(cell);
    case CellKind::kDirectionRadio:
    case CellKind::kDirectionFlags:
      return WriteDirectionCell(cell, row);
    case CellKind::kDigits:
      return WriteDigitsCell(cell, row);
    case CellKind::kScalarOrObject:
    case CellKind::kScalarOrString:
      return WriteScalarOrCell(cell, row);
    // The flag puts the minus sign on an id and on a parameter alike.
    case CellKind::kFlaggedObject: {
      const bool flag = keyword_.Number(cell.flag_attribute, row) != 0;
      return WriteSignedReference(cell, row, flag, flag);
    }
    // When no branch is taken, nothing is written, not even a blank field.
    case CellKind::kConditional:
      if (const CellBranch* branch = keyword_.TakenBranch(cell.branches, row)) {
        WriteCell(branch->cell, row);
      }
      return;
    case CellKind::kPair:
      return WritePairCell(cell, row);
    case CellKind::kList:
      return WriteCellListCell(cell, row);
    case CellKind::kBlank:
      fields_.WriteBlankField(cell.field.width);
      return fields_.EndField();
    case CellKind::kNameValue:
      return WriteNameValueCell(cell, row);
    case CellKind::kAppendOptions:
      return WriteOptionsCell(cell);
  }
}

namespace {

/// The keyword that a header begins with, "/MAT/LAW2/", written as the instance's own where that
/// is another name of the same kind, as "/MAT/PLAS_JOHNS/" is: the model keeps the name that it was
/// read or made with. The instance's kind is named after the name that it was found by,
/// "/MATERIAL/MAT_PLAS_JOHNS", so a deck that gives that name reads back as the same kind.
std::string_view HeaderKeyword(const Cell& literal, const NOXPreObject& instance) {
  const std::string_view text = literal.text;
  const std::string_view own = instance.GetInputFullType();
  const auto words = [](std::string_view name) { return std::ranges::count(name, '/'); };
  // For the literal "/MAT/LAW2/" and the own name "/MAT/PLAS_JOHNS", the slashes are 3 and 2, so 2
  // + 1 matches, and both begin with "/MAT/". An own name of one word has no second slash: find
  // gives npos, adding 1 wraps to 0, and the empty prefix matches no literal, so the literal
  // stays.
  if (!text.starts_with('/') || !text.ends_with('/') || !own.starts_with('/') ||
      own == text.substr(0, text.size() - 1) || words(own) + 1 != words(text) ||
      own.substr(0, own.find('/', 1) + 1) != text.substr(0, text.find('/', 1) + 1)) {
    return text;
  }
  // "/MAT/PLAS_JOHNS" becomes "MAT_PLAS_JOHNS", which must be the last part of the kernel type. If
  // it is not, the own name might read back as another kind, and the literal is kept.
  std::string kind(own.substr(1));
  std::ranges::replace(kind, '/', '_');
  return instance.GetKernelFullType().ends_with("/" + kind) ? own : text;
}

}  // namespace

void CellWriter::WriteHeaderCell(const Cell& cell, int row) {
  if (cell.kind == CellKind::kLiteral) {
    const std::string_view text = HeaderKeyword(cell, keyword_.instance());
    fields_.WriteLiteral(text);
    // The instance's own name lacks the closing slash that the literal has.
    if (text != cell.text) fields_.WriteLiteral("/");
    return;
  }
  const Attribute& attribute = keyword_[cell.attribute];
  if (cell.kind != CellKind::kValue || IsSet(keyword_.Value(attribute, row)) ||
      keyword_.instance().IsAttributeParameterized(attribute.skeyword, row)) {
    return WriteCell(cell, row);
  }
  const StoredValue value = keyword_.DefaultOf(attribute);
  // A string without a default stays unset and gives a blank field; other types fall back to 0.
  WriteValue(cell, IsSet(value) || attribute.value_type == ValueType::kString ? value : 0);
  fields_.EndField();
}

namespace {

/// The name that the model gives the entity: its title, else the name of what it was made of,
/// as a rigid material's constraint, which has no title of its own. A title that no deck gave is
/// none.
std::string_view TitleOf(const NOXPreObject& instance) {
  // This comes first, so a made-up title also keeps the two attributes below from being tried.
  if (instance.IsTitleMadeUp()) return {};
  if (!instance.GetTitle().empty()) return instance.GetTitle();
  for (const char* attribute : {"TITLE", "displayname"}) {
    const std::string* name = instance.GetStringValue(attribute);
    if (name && !name->empty()) return *name;
  }
  return {};
}

}  // namespace

void CellWriter::WriteLaidOutCell(const Cell& cell, const Attribute& attribute, int row,
                                  int position, bool with_parameters) {
  const AttributeInField named(fields_, attribute);
  const bool is_text = attribute.value_type == ValueType::kString;
  if (!with_parameters || !WriteParameter(cell.field.width, attribute, row)) {
    // The scalar text attribute "TITLE" is taken from the instance's title, since its value is not
    // kept with the other attributes.
    const StoredValue value = attribute.skeyword == "TITLE" && is_text && !attribute.is_array()
                                  ? TitleOf(keyword_.instance())
                                  : keyword_.Value(attribute, row, position);
    // A number or reference that is present but fails IsSet is not absent: it goes to WriteValue
    // and gives a blank field, not the default.
    const bool is_absent =
        std::holds_alternative<std::monostate>(value) || (is_text && !IsSet(value));
    if (is_absent && fields_.options().write_defaults) {
      WriteDefault(cell, attribute);
    } else {
      WriteValue(cell, value);
    }
  }
  // Without a width, the numbers of a list would run together.
  fields_.EndField(cell.field.width == 0 && row >= 0 && attribute.is_array() && !is_text);
}

/// False, with nothing written, when the attribute has no parameter.
bool CellWriter::WriteParameter(int width, const Attribute& attribute, int row, bool negate) {
  const NOXPreObject& instance = keyword_.instance();
  if (instance.GetAttributeParameters().empty()) return false;
  bool negated = false;
  // A scalar has one parameter for the whole instance, so it is asked for without a row even
  // inside a card list.
  const std::string_view name = instance.GetAttributeParameter(
      attribute.skeyword, attribute.is_array() ? row : kNoRow, &negated);
  fields_.WriteParameterReference(width, name, negated || negate);
  return !name.empty();
}

void CellWriter::WriteValue(const FieldSpec& format, const StoredValue& value) {
  if (!IsSet(value)) return fields_.WriteBlankField(format.width());
  if (const auto* number = std::get_if<int>(&value))
    return fields_.WriteCheckedInt(format, *number);
  if (const auto* number = std::get_if<std::uint32_t>(&value)) {
    return fields_.WriteCheckedUInt(format, *number);
  }
  if (const auto* real = std::get_if<double>(&value)) return fields_.WriteRealField(format, *real);
  if (const auto* text = std::get_if<std::string_view>(&value)) {
    return fields_.WriteStringField(format, *text);
  }
  // A reference is what must be left here. std::get throws on any other type, so a type added to
  // StoredValue needs its own branch above.
  const ObjectRef& reference = *std::get<const ObjectRef*>(value);
  if (reference.name().empty()) return fields_.WriteIdField(format, reference.id());
  fields_.WritePadded(reference.name(), format.width(), false);
}

void CellWriter::WriteDefault(const FieldSpec& format, const Attribute& attribute) {
  const StoredValue value = keyword_.DefaultOf(attribute);
  // A flag whose default is 0 leaves its field blank, and in free format so does a flag with any
  // other default.
  if (attribute.value_type == ValueType::kBool && (AsNumber(value) == 0 || fields_.is_free())) {
    return fields_.WriteBlankField(format.width());
  }
  // Whole-number defaults skip the checked calls that WriteValue uses for stored numbers. Reals,
  // text and unset defaults are left to WriteValue.
  if (const auto* number = std::get_if<int>(&value)) return fields_.WriteIntField(format, *number);
  if (const auto* number = std::get_if<std::uint32_t>(&value)) {
    return fields_.WriteUIntField(format, *number);
  }
  WriteValue(format, value);
}

void CellWriter::WriteIdCell(const Cell& cell) {
  const NOXPreObject& instance = keyword_.instance();
  if (instance.HasIdParameter()) {
    // "-&NAME" is kept as "-NAME", and written as the deck gave it.
    const std::string_view name = instance.GetIdParameterName();
    // "-NAME" is split into the name "NAME" and a minus sign, because the field writer takes the
    // two apart.
    const bool negated = name.starts_with('-');
    fields_.WriteParameterReference(cell.field.width, name.substr(negated ? 1 : 0), negated);
  } else {
    fields_.WriteIntField(cell, instance.GetId());
  }
  fields_.EndField();
}

void CellWriter::WriteDirectionCell(const Cell& cell, int row) {
  // The axes are read for the flags kind alone; the radio kind has a single code in
  // cell.attribute.
  const auto is_set = [&](int axis) { return keyword_.Number(cell.axes[axis], row) != 0; };
  fields_.WriteStringField(cell,
                           cell.kind == CellKind::kDirectionFlags
                               ? kdDofFlagsName(is_set(0), is_set(1), is_set(2))
                               : kdDofCodeName(TruncateToInt(keyword_.Number(cell.attribute, row)),
                                               cell.double_letters));
  fields_.EndField();
}

/// A digit that is merely not given keeps its place, or those before it would change meaning.
void CellWriter::WriteDigitsCell(const Cell& cell, int row) {
  // A double holds whole numbers exactly up to 2^53, so about 15 digits can be joined without
  // loss.
  double digits = 0;
  for (const int ikeyword : cell.digits) {
    // Outside a row, an inactive attribute gives up its place altogether. Active digits 1, missing
    // with default 0, and 1 build up as 1, 10, 101; with the middle one inactive the result is 11.
    if (row < 0 && !keyword_.IsAttributeActive(ikeyword)) continue;
    digits = 10 * digits + AsNumber(keyword_.ValueOrDefault(keyword_[ikeyword], row));
  }
  fields_.WriteIntField(cell, TruncateToInt64(digits));
  fields_.EndField();
}

void CellWriter::WriteScalarOrCell(const Cell& cell, int row) {
  const Attribute& chosen = keyword_.ChosenAttribute(cell, row);
  // Only its sign tells an id from a number when the field is read.
  if (cell.kind == CellKind::kScalarOrObject && chosen.ikeyword == cell.object_attribute &&
      keyword_[cell.scalar_attribute].value_type != ValueType::kString) {
    // An id gets the minus sign here, while a parameter keeps the sign that the instance has for
    // it.
    return WriteSignedReference(cell, row, true, false);
  }
  WriteAttributeCell(cell, chosen, row);
}

void CellWriter::WriteSignedReference(const Cell& cell, int row, bool negated,
                                      bool negate_parameter) {
  const Attribute& object = keyword_[cell.object_attribute];
  const AttributeInField named(fields_, object);
  if (!WriteParameter(cell.field.width, object, row, negate_parameter)) {
    if (const StoredValue value = keyword_.Value(object, row); IsSet(value)) {
      // The id is passed without a sign, and `negated` tells the field writer to add one.
      fields_.WriteIdField(cell, TruncateToUnsigned(AsNumber(value)), negated);
    } else {
      fields_.WriteBlankField(cell.field.width);
    }
  }
  fields_.EndField();
}

void CellWriter::WritePairCell(const Cell& cell, int row) {
  const Attribute& array = keyword_[cell.attribute];
  // Row 3 gives 2 * 3 + 1 = 7, less 1 is 6, so the pair is elements 6 and 7; without a row it is 0
  // and 1. Clamping before the subtraction keeps first + 1 within int for very large rows.
  const int first = ClampToInt(std::int64_t{2} * std::max(row, 0) + 1) - 1;
  const bool is_last = fields_.is_last_field();
  // The first half must not be taken for the end of the line, so the mark is held back for the
  // second.
  fields_.set_last_field(false);
  WriteAttributeCell(cell, array, first);
  fields_.set_last_field(is_last);
  WriteAttributeCell(cell, array, first + 1);
}

void CellWriter::WriteCellListCell(const Cell& cell, int row) {
  const Attribute& array = keyword_[cell.attribute];
  // Arrays of more than two dimensions write nothing.
  if (!array.is_array() || array.dimensions.size() > 2) return;
  IndexRange elements = ElementsOfRow(array, row);
  // With elements 6 to 8, as {6, 9}, index 1 narrows the range to {7, 8}. Index 3 is past the end
  // and writes no field.
  if (cell.index >= 0) {
    if (cell.index >= elements.end - elements.first) return;
    elements = {elements.first + cell.index, elements.first + cell.index + 1};
  }
  const bool is_last = fields_.is_last_field();
  for (int element = elements.first; element < elements.end; ++element) {
    fields_.WrapBefore(cell.field.width);
    // Among several elements, the last-field mark belongs to the final one.
    fields_.set_last_field(is_last && element + 1 == elements.end);
    WriteAttributeCell(cell, array, element);
  }
}

/// In a one-dimensional array, each row has as many further elements as the size then says.
IndexRange CellWriter::ElementsOfRow(const Attribute& array, int row) {
  const int length = keyword_.Length(array.dimensions.front());
  // Without a row, the range runs over the first dimension from 0, for a matrix as well.
  if (row < 0) return {0, length};
  if (array.dimensions.size() > 1)
    return row < length ? keyword_.MatrixRow(array, row) : IndexRange();

  auto progress = std::ranges::find(progress_, array.ikeyword, &ArrayProgress::ikeyword);
  if (progress == progress_.end())
    progress = progress_.insert(progress, {array.ikeyword, kNoRow, {}});
  // Several cells of one row may ask for the same array, so the range moves on only when the row
  // changes. With sizes 3 and then 2, row 0 gets {0, 3} and row 1 gets {3, 5}.
  if (row != progress->row) {
    // Row 0 starts over, so another list can go through the same array again.
    const int first = row == 0 ? 0 : progress->elements.end;
    *progress = {array.ikeyword, row, {first, ClampToInt(std::int64_t{first} + length)}};
  }
  return progress->elements;
}

void CellWriter::WriteNameValueCell(const Cell& cell, int row) {
  for (const NameValuePair& pair : cell.pairs) {
    const Attribute& attribute = keyword_[pair.attribute];
    const StoredValue value = keyword_.Value(attribute, row);
    const bool is_flag = attribute.value_type == ValueType::kBool;
    // A missing value or a cleared flag leaves out the whole pair, separator included.
    if (std::holds_alternative<std::monostate>(value) || (is_flag && AsNumber(value) == 0))
      continue;

    // With ',' and '=' as the characters, the name SCALE gives ", SCALE=". A flag ends after its
    // name, and an unnamed pair has no assignment character.
    std::string lead = {cell.separator_char, ' '};
    lead += pair.name;
    if (!is_flag && !pair.name.empty()) lead += cell.assignment_char;
    fields_.WriteLiteral(lead);
    if (!is_flag) WriteNamedValue(attribute, value, row);
    fields_.EndField();
  }
}

void CellWriter::WriteNamedValue(const Attribute& attribute, StoredValue value, int row) {
  if (WriteParameter(0, attribute, row)) return;
  const bool is_real = attribute.value_type == ValueType::kFloat;
  // A marker puts nothing after the name, except that a real gives its default when defaults are
  // written.
  if (IsHighestValue(value)) {
    if (!is_real || !fields_.options().write_defaults) return;
    value = keyword_.DefaultOf(attribute);
  }
  // The cell's own format is not used, as the value follows its name directly.
  WriteValue(FieldSpec(is_real ? "%lf" : "%d"), value);
}

void CellWriter::WriteOptionsCell(const Cell& cell) {
  const int start = fields_.column();
  for (const OptionGroup& group : cell.options) {
    // A parameter takes the place of the whole group's options.
    if (WriteParameter(cell.field.width, keyword_[group.attribute], kNoRow)) continue;
    for (const OptionEntry& entry : group.entries) {
      if (keyword_.IsChosen(group, entry)) fields_.WriteLiteral(entry.text);
    }
  }
  // Pads to the cell's width: from column 10 with width 8, text that ends at column 15 leaves 10 +
  // 8 - 15 = 3 blanks. Longer text gives a negative count, which becomes 0.
  fields_.WriteBlankField(std::max(start + cell.field.width - fields_.column(), 0));
}

}  // namespace quarion
