/*
 * Turns a cell format and the arguments that follow it into cells. splitCellFormats cuts the
 * format into literals and conversions; readCell takes one piece at a time and, for a conversion,
 * reads a comma and an argument from the parser. The pieces must therefore be passed in order, or
 * formats and arguments no longer match. ReadArgument accepts an attribute or a word of
 * kCellForms, whose reader handles what stands between the parentheses and leaves the closing one
 * unread. For CELL_COND that reader calls ReadArgument again for each branch.
 */
#include "descriptor/parser/cell_reader.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "descriptor/parser/descriptor_parser.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using Parser = KdDescriptorParser_t;

// Declared early because ReadConditional calls it, while it reaches ReadConditional through
// kCellForms.
Cell ReadArgument(Parser& parser, std::string_view format);

/// Reads as many attributes, separated by commas, as there are places for them.
void ReadAttributes(Parser& parser, std::initializer_list<int*> places) {
  for (int* place : places) {
    // The first place is recognised by its address, so the places must all be distinct.
    if (place != *places.begin()) parser.expect(',');
    *place = parser.readAttributeIKeyword();
  }
}

// Each of the following reads what stands between the parentheses of one kind of cell.

void ReadDirection(Parser& parser, Cell& cell) {
  const std::string form = parser.readWord();
  if (form != "RADIO" && form != "FLAGS") parser.fail(KernelError::kUnknownDirection, form);
  parser.expect(',');
  if (form == "RADIO") {
    cell.attribute = parser.readAttributeIKeyword();
    // Without a second argument the flag is true and no word is read; with one, only TRUE sets it.
    cell.double_letters = !parser.accept(',') || parser.readWord() == "TRUE";
  } else {
    // Replaces the radio kind that the table gave for DIRECTION.
    cell.kind = CellKind::kDirectionFlags;
    ReadAttributes(parser, {&cell.axes[0], &cell.axes[1], &cell.axes[2]});
  }
}

void ReadDigits(Parser& parser, Cell& cell) {
  cell.digits.push_back(parser.readAttributeIKeyword());
  while (parser.peek() != ')') {
    parser.expect(',');
    cell.digits.push_back(parser.readAttributeIKeyword());
  }
}

/// Reads `flag, scalar, other`. The solver names of the last two depend on `flag == FALSE`.
void ReadFlaggedChoice(Parser& parser, Cell& cell, int& other) {
  ReadAttributes(parser, {&cell.flag_attribute, &cell.scalar_attribute, &other});
  const Attribute& flag = *parser.descriptor().findAttribute(cell.flag_attribute);
  // Leaves BOOL, INT, UINT and STRING as flag types.
  if (flag.value_type == ValueType::kFloat || flag.value_type == ValueType::kObject) {
    parser.fail(KernelError::kNotAFlag, flag.skeyword);
  }
}

void ReadScalarOrObject(Parser& parser, Cell& cell) {
  ReadFlaggedChoice(parser, cell, cell.object_attribute);
}

void ReadScalarOrString(Parser& parser, Cell& cell) {
  ReadFlaggedChoice(parser, cell, cell.string_attribute);
}

void ReadFlaggedObject(Parser& parser, Cell& cell) {
  ReadAttributes(parser, {&cell.object_attribute, &cell.flag_attribute});
}

void ReadPair(Parser& parser, Cell& cell) { cell.attribute = parser.readAttributeIKeyword(); }

void ReadList(Parser& parser, Cell& cell) {
  cell.attribute = parser.readAttributeIKeyword();
  if (!IsArray(parser.descriptor().getAttributeKind(cell.attribute))) {
    parser.failExpecting("invalid attribute type");
  }
  if (parser.accept(',')) {
    const std::string index = parser.readWord();
    if (!kdIsNumericString(index)) parser.failExpecting("invalid index");
    cell.index = LeadingInt(index);
  }
}

void ReadConditional(Parser& parser, Cell& cell) {
  // Lives until the function returns, so it spans the branches, which may be CELL_COND cells
  // themselves.
  const Parser::Nesting nesting(parser);
  // Only the branches have a format.
  const std::string format = std::exchange(cell, Cell(CellKind::kConditional)).text;
  const auto read_branch = [&](ExpressionPtr condition) {
    const bool is_braced = parser.accept('{');
    cell.branches.push_back({{std::move(condition)}, ReadArgument(parser, format)});
    parser.expect(';');
    if (is_braced) parser.expect('}');
  };

  if (parser.readWord() != "if") return;
  do {
    read_branch(parser.readCondition().shareRecord());
    if (parser.readWord() != "else") return;
  } while (parser.acceptWord("if"));
  // A null condition marks the else branch, which comes last.
  read_branch(nullptr);
}

std::string ReadName(Parser& parser) {
  std::string name = parser.readWord();
  if (name.empty()) parser.fail(KernelError::kUnknownName, name);
  return name;
}

// `[A, "a"], [B], "=", ","` gives two pairs, the second without a name, then '=' and ','. A comma
// follows each pair, the last included, so it is expected before the test for another '['.
void ReadNameValue(Parser& parser, Cell& cell) {
  parser.expect('[');
  do {
    NameValuePair& pair = cell.pairs.emplace_back();
    pair.attribute = parser.descriptor().getIKeyword(ReadName(parser));
    // Consumes the comma or, for a pair without a name, the closing bracket.
    if (parser.skipBlanks() == ',') {
      pair.name = parser.readQuotedString();
      parser.expect(']');
    }
    parser.expect(',');
  } while (parser.accept('['));
  cell.assignment_char = parser.readQuotedString()[0];
  parser.expect(',');
  cell.separator_char = parser.readQuotedString()[0];
}

/// The text up to `end`, which is consumed, without blanks and comments.
std::string ReadUpTo(Parser& parser, char end) {
  std::string text;
  for (char c = parser.skipBlanks(); c != end; c = parser.skipBlanks()) text += c;
  return text;
}

OptionEntry::Value OptionValue(ValueType type, const std::string& text) {
  switch (type) {
    case ValueType::kBool:
      return text == "TRUE";
    case ValueType::kInt:
      return LeadingInt(text);
    case ValueType::kUInt:
      return static_cast<unsigned>(LeadingInt(text));
    case ValueType::kFloat:
      return LeadingReal(text);
    default:
      return text;
  }
}

/// Reads `[A(1), "TEXT"]` or `[A({1, 2}), {"ONE", "TWO"}]`.
OptionGroup ReadOptionGroup(Parser& parser) {
  OptionGroup group;
  parser.expect('[');
  group.attribute_name = ReadName(parser);
  group.attribute = parser.descriptor().getIKeyword(group.attribute_name);
  group.value_type = parser.descriptor().getValueType(group.attribute);

  std::vector<std::string> values;
  std::vector<std::string> texts;
  parser.expect('(');
  if (parser.accept('{')) {
    kdSplitString(ReadUpTo(parser, '}'), values, ",");
    parser.expect(')');
    parser.expect(',');
    parser.expect('{');
    do {
      texts.push_back(parser.readQuotedString());
    } while (parser.skipBlanks() != '}');
  } else {
    values.push_back(ReadUpTo(parser, ')'));
    parser.expect(',');
    texts.push_back(parser.readQuotedString());
  }
  parser.expect(']');

  // Surplus texts are ignored, as the loop runs over the values. For an INT attribute, `A({1, 2}),
  // {"ONE", "TWO"}` gives ONE with 1 and TWO with 2.
  if (texts.size() < values.size()) parser.failExpecting("an option text for each value");
  for (std::size_t i = 0; i < values.size(); ++i) {
    group.entries.push_back({std::move(texts[i]), OptionValue(group.value_type, values[i])});
  }
  return group;
}

void ReadAppendOptions(Parser& parser, Cell& cell) {
  while (parser.peek() != ')') {
    OptionGroup group = ReadOptionGroup(parser);
    // A group for an undeclared or OBJECT attribute is dropped only after it has been read in
    // full, so that the input stands behind it.
    if (group.attribute != 0 && group.value_type != ValueType::kObject) {
      cell.options.push_back(std::move(group));
    }
    if (parser.peek() != ')') parser.skipBlanks();  // The separator.
  }
}

struct CellForm {
  std::string_view word;
  CellKind kind;
  /// Null for a word without parentheses.
  void (*read_arguments)(Parser&, Cell&);
};

constexpr CellForm kCellForms[] = {
    {"_ID_", CellKind::kId, nullptr},
    {"_BLANK_", CellKind::kBlank, nullptr},
    {"DIRECTION", CellKind::kDirectionRadio, ReadDirection},
    {"DIGITS", CellKind::kDigits, ReadDigits},
    {"SCALAR_OR_FUNCTION", CellKind::kScalarOrObject, ReadScalarOrObject},
    {"SCALAR_OR_OBJECT", CellKind::kScalarOrObject, ReadScalarOrObject},
    {"FLAGGED_OBJECT", CellKind::kFlaggedObject, ReadFlaggedObject},
    {"SCALAR_OR_STRING", CellKind::kScalarOrString, ReadScalarOrString},
    {"CELL_COND", CellKind::kConditional, ReadConditional},
    {"CELL_PAIR", CellKind::kPair, ReadPair},
    {"NAME_VALUE", CellKind::kNameValue, ReadNameValue},
    {"CELL_LIST", CellKind::kList, ReadList},
    {"APPEND_OPTIONS", CellKind::kAppendOptions, ReadAppendOptions},
};

Cell ReadArgument(Parser& parser, std::string_view format) {
  std::string word;
  const int attribute = parser.readAttributeIKeyword(word);
  Cell cell(CellKind::kValue, std::string(format));
  cell.attribute = attribute;
  // A declared attribute wins over a word of the table with the same name.
  if (attribute != 0) return cell;

  const auto* form = std::ranges::find(kCellForms, word, &CellForm::word);
  if (form == std::end(kCellForms)) parser.fail(KernelError::kUnknownName, word);
  // Set before the reader runs, as ReadDirection may change it and ReadConditional replaces the
  // whole cell.
  cell.kind = form->kind;
  if (form->read_arguments) {
    parser.expect('(');
    form->read_arguments(parser, cell);
    parser.expect(')');
  }
  return cell;
}

}  // namespace

// "ID=%8d%lf" gives "ID=", "%8d" and "%lf". The pieces are views into the text behind `format`,
// which must outlive them.
std::vector<std::string_view> splitCellFormats(std::string_view format) {
  std::vector<std::string_view> pieces;
  // An upper bound: each '%' starts at most one piece with at most one literal after it, and one
  // literal may stand in front.
  pieces.reserve(2 * std::ranges::count(format, '%') + 1);
  while (!format.empty()) {
    // An unfinished conversion takes all the rest: its length becomes size + 1, which substr cuts
    // down.
    const std::size_t length = format.front() == '%'
                                   ? std::min(format.find_first_of("diusfeEg"), format.size()) + 1
                                   : format.find('%');
    // Removes the size of the piece and not `length`, which may exceed what is left. A piece is
    // never empty, so the loop ends.
    format.remove_prefix(pieces.emplace_back(format.substr(0, length)).size());
  }
  return pieces;
}

Cell readCell(Parser& parser, std::string_view piece) {
  if (!piece.starts_with('%')) return Cell(CellKind::kLiteral, std::string(piece));
  parser.expect(',');
  return ReadArgument(parser, piece);
}

}  // namespace quarion
