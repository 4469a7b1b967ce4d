/*
 * Reads an ASSIGN card in two stages: first the card's punctuation, then the meaning of the value
 * in it. readAssignment collects the value without blanks, its target and its direction, and hands
 * them to buildAssignment. There an AssignmentBuilder looks up the word before the first
 * parenthesis in a table, sets the operation and runs the matching argument reader, which fills
 * the Assignment and checks the types against the parser's descriptor. Attribute lookups give
 * ikeywords, with 0 for a name that is no attribute.
 */
#include "descriptor/parser/assignment_reader.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "descriptor/parser/descriptor_parser.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using Operation = AssignOperation;

// Its three entries limit the `required` count of Arguments to three. TextOperand uses them as the
// subject of its message.
constexpr std::string_view kOrdinalArguments[] = {"First argument", "Second argument",
                                                  "Third argument"};

bool IsWhole(ValueType type) { return type == ValueType::kInt || type == ValueType::kUInt; }

bool IsQuoted(std::string_view text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

std::string_view WithoutEnds(std::string_view text) { return Slice(text, 1, text.size() - 2); }

/// Fills an assignment from the arguments in its text.
class AssignmentBuilder {
 public:
  AssignmentBuilder(KdDescriptorParser_t& parser, Assignment& result)
      : parser_(parser), descriptor_(parser.descriptor()), result_(result) {}

  // Leaves the operation at its default when no form matches, so a plain value such as 5 passes
  // without an argument check.
  void Build() {
    struct Form {
      std::string_view name;
      Operation operation;
      void (AssignmentBuilder::*read_arguments)();
    };
    static constexpr Form kForms[] = {
        {"_ADD", Operation::kAdd, &AssignmentBuilder::Arithmetic},
        {"_SUB", Operation::kSubtract, &AssignmentBuilder::Arithmetic},
        {"_DIV", Operation::kDivide, &AssignmentBuilder::Arithmetic},
        {"_MUL", Operation::kMultiply, &AssignmentBuilder::Arithmetic},
        {"_ATTRIB", Operation::kAttribute, &AssignmentBuilder::Copy},
        {"_GET_ENTITY_VALUE", Operation::kEntityValue, &AssignmentBuilder::EntityValue},
        {"_GET_NLOOKUP_VALUE", Operation::kLookupValue, &AssignmentBuilder::LookupValue},
        {"_GET_NEXT_MAX_AVAILABLE_ID", Operation::kNextAvailableId, &AssignmentBuilder::Nothing},
        {"_GET_DISPLAY_STATUS", Operation::kDisplayStatus, &AssignmentBuilder::OneAttribute},
        {"_PUSH", Operation::kPush, &AssignmentBuilder::Push},
        {"_GET_NB_FREE_CARDS", Operation::kFreeCardCount, &AssignmentBuilder::Nothing},
        {"_GET_FORMAT_TYPE", Operation::kFormatType, &AssignmentBuilder::Nothing},
        {"_COMBINE", Operation::kCombine, &AssignmentBuilder::Texts},
        {"_ERASE", Operation::kErase, &AssignmentBuilder::Texts},
        {"_FIND", Operation::kFind, &AssignmentBuilder::Texts},
    };

    // A view into result_.text, as are the arguments cut from it later, so the text must not
    // change while the builder works. Without a parenthesis the whole text is the name.
    name_ = std::string_view(result_.text).substr(0, result_.text.find('('));
    const Form* form = std::ranges::find(kForms, name_, &Form::name);
    if (form == std::end(kForms)) return;
    // Set before the reader runs, because Nothing and Texts test it and EntityValue may replace
    // it.
    result_.operation = form->operation;
    (this->*form->read_arguments)();
  }

 private:
  /// Exactly `count` arguments, those left out being empty; the first `required` must be there.
  std::vector<std::string_view> Arguments(std::size_t count, std::size_t required) const {
    // Drops the last character, taken as the closing parenthesis, then the name and its opening
    // one: "_ADD(A,2.5)" becomes "A,2.5".
    const std::string_view list = Slice(Slice(result_.text, 0, result_.text.size() - 1),  //
                                        name_.size() + 1);
    std::vector<std::string_view> arguments = Split(list.substr(0, list.find(')')), ',');
    if (arguments.size() > count) parser_.fail(KernelError::kInExpression, ",");
    // Pads with empty views, which lets callers index up to count - 1 without a size test.
    arguments.resize(count);
    for (std::size_t i = 0; i < required; ++i) {
      Require(!arguments[i].empty(), kOrdinalArguments[i]);
    }
    return arguments;
  }

  void Require(bool holds, std::string_view complaint) const {
    if (!holds) parser_.failExpecting(complaint);
  }

  ValueType TypeOf(int ikeyword) const { return descriptor_.getValueType(ikeyword); }
  AttributeKind KindOf(int ikeyword) const { return descriptor_.getAttributeKind(ikeyword); }

  std::string_view Numeric(std::string_view argument) const {
    if (!kdIsNumericString(argument)) parser_.fail(KernelError::kUnknownName, argument);
    return argument;
  }

  int ObjectAttribute(std::string_view name) const {
    const int ikeyword = descriptor_.getIKeyword(name);
    if (TypeOf(ikeyword) != ValueType::kObject) parser_.fail(KernelError::kNotAnObject, name);
    return ikeyword;
  }

  void Arithmetic() {
    const auto arguments = Arguments(2, 2);
    ArithmeticOperand(arguments[0], result_.first_attribute, result_.first_number);
    ArithmeticOperand(arguments[1], result_.second_attribute, result_.second_number);
  }

  // Stores an attribute's ikeyword, or 0 together with a number. With A declared as FLOAT,
  // "_ADD(A,2.5)" gives its second operand attribute 0 and number 2.5. STRING and OBJECT
  // attributes are refused.
  void ArithmeticOperand(std::string_view argument, int& attribute, double& number) const {
    attribute = descriptor_.getIKeyword(argument);
    if (attribute == 0) {
      number = LeadingReal(Numeric(argument));
    } else if (TypeOf(attribute) == ValueType::kString) {
      parser_.fail(KernelError::kWrongValueType, argument, "STRING");
    } else if (TypeOf(attribute) == ValueType::kObject) {
      parser_.fail(KernelError::kWrongValueType, argument, "OBJECT");
    }
  }

  void Copy() {
    const auto arguments = Arguments(3, 1);
    const int target = result_.target;
    const int source = result_.source = descriptor_.getIKeyword(arguments[0]);
    Require(source != 0, "Undefined First attribute");
    const ValueType type = TypeOf(source);
    // A size target takes a source of any type but FLOAT and STRING, so an INT can be copied into
    // it; other targets need exactly the source's type.
    Require(KindOf(target) == AttributeKind::kSize
                ? type != ValueType::kFloat && type != ValueType::kString
                : type == TypeOf(target),
            "Value types are different");
    // A single source rules out an array target and a row index. A column index then fails too,
    // since it needs a row.
    if (!IsArray(KindOf(source))) {
      Require(!IsArray(KindOf(target)), "Cannot Assign Single Attribute to Array Attribute");
      Require(arguments[1].empty(), "No Index required for Attribute of Type Single");
    }

    // Here -1 means that no index was given, because 0 is the result of a failed lookup and is
    // refused below.
    result_.row_attribute = result_.column_attribute = -1;
    if (!arguments[1].empty()) {
      result_.row_attribute = descriptor_.getIKeyword(arguments[1]);
      Require(result_.row_attribute != 0, "Undefined Second attribute");
      Require(IsWhole(TypeOf(result_.row_attribute)), "Expected Integer or Unsigned Integer");
    }
    if (!arguments[2].empty()) {
      result_.column_attribute = descriptor_.getIKeyword(arguments[2]);
      Require(result_.column_attribute != 0, "Undefined third argument");
      Require(!arguments[1].empty(), "Third argument cannot be defined with out second argument");
      Require(IsWhole(TypeOf(result_.column_attribute)), "Expected Integer or Unsigned Integer");
    }
  }

  // A quoted first argument switches the operation to kLiteralEntityValue, and the third and
  // fourth arguments are then not looked at. Otherwise the first must name an OBJECT attribute,
  // and those two are optional indexes.
  void EntityValue() {
    const auto arguments = Arguments(4, 0);
    result_.name = arguments[1];
    if (arguments[0].starts_with('"')) {
      result_.operation = Operation::kLiteralEntityValue;
      result_.literal = WithoutEnds(arguments[0]);
    } else {
      result_.source = ObjectAttribute(arguments[0]);
      result_.row_attribute = EntityValueIndex(arguments[2]);
      result_.column_attribute = EntityValueIndex(arguments[3]);
    }
  }

  // Unlike Copy, gives 0 for an index left out. A named one must be a single INT or UINT
  // attribute; arrays and sizes are refused.
  int EntityValueIndex(std::string_view name) const {
    if (name.empty()) return 0;
    const int index = descriptor_.getIKeyword(name);
    if (!IsWhole(TypeOf(index))) {
      parser_.fail(KernelError::kWrongArgumentType, name, "is expected to be an",
                   "Integer or Unsigned Integer");
    }
    if (KindOf(index) != AttributeKind::kValue) {
      parser_.fail(KernelError::kWrongValueType, name, "Expected single attribute");
    }
    return index;
  }

  void LookupValue() {
    const auto arguments = Arguments(3, 3);
    result_.first_integer = LeadingInt(Numeric(arguments[0]));
    result_.second_integer = LeadingInt(Numeric(arguments[1]));
    // Tested before ObjectAttribute, so that an undeclared name is reported as a bad third
    // argument and not as a wrong type.
    Require(descriptor_.getIKeyword(arguments[2]) != 0, kOrdinalArguments[2]);
    result_.source = ObjectAttribute(arguments[2]);
  }

  // The parentheses must be written even though they are empty: a bare _GET_FORMAT_TYPE fails.
  void Nothing() {
    if (Slice(result_.text, name_.size()).starts_with("()")) return;
    const bool is_next_id = result_.operation == Operation::kNextAvailableId;
    parser_.fail(KernelError::kBadFormat, Printf("Assign %s expected No Argument",
                                                 is_next_id ? "Get_next_max_avail_id" : name_));
  }

  void OneAttribute() { result_.source = parser_.requireAttribute(Arguments(1, 0)[0]); }

  void Push() {
    OneAttribute();
    Require(KindOf(result_.target) == AttributeKind::kDynamicArray,
            "Assign_card attribute has to be of type Dynamic Array");
    const ValueType type = TypeOf(result_.source);
    // The array's type decides what may be pushed. STRING takes every type, FLOAT all but STRING,
    // UINT takes BOOL, UINT and OBJECT, and INT takes BOOL and INT. BOOL and OBJECT arrays reach
    // the default and fail.
    switch (TypeOf(result_.target)) {
      case ValueType::kString:
        return;
      case ValueType::kFloat:
        return Require(type != ValueType::kString,
                       "String attributes cannot be pushed to Float array");
      case ValueType::kUInt:
        return Require(
            type == ValueType::kBool || type == ValueType::kUInt || type == ValueType::kObject,
            "Unsigned Integer attributes has to be pushed to Unsigned integer array");
      case ValueType::kInt:
        return Require(type == ValueType::kBool || type == ValueType::kInt,
                       "Integer attributes has to be pushed to Integer array");
      default:
        parser_.failExpecting("Array has to be of type STRING or INTEGER or UNSIGNED INT or FLOAT");
    }
  }

  void Texts() {
    // _FIND gives a position and needs an INT target; _COMBINE and _ERASE give a text and need a
    // STRING one.
    const bool gives_position = result_.operation == Operation::kFind;
    if (TypeOf(result_.target) != (gives_position ? ValueType::kInt : ValueType::kString)) {
      parser_.fail(KernelError::kBadFormat, Printf("Only attribute of type %s is allowed",
                                                   gives_position ? "integer" : "string"));
    }
    const auto arguments = Arguments(2, 2);
    result_.first_attribute = TextOperand(arguments[0], kOrdinalArguments[0]);
    result_.second_attribute = TextOperand(arguments[1], kOrdinalArguments[1]);
    // Both operands would store into the same literal field, the second overwriting the first.
    // `_FIND(A,"x")` is fine: A's ikeyword, then 0 with the literal x.
    Require(result_.first_attribute != 0 || result_.second_attribute != 0,
            "Both are defined as string literals and it is not allowed");
  }

  /// The text attribute; or 0, with the literal stored.
  int TextOperand(std::string_view argument, std::string_view ordinal) {
    const int attribute = descriptor_.getIKeyword(argument);
    if (attribute == 0) {
      Require(IsQuoted(argument),
              Printf("%s has to be an attribute of type string or it should be in quotes", ordinal));
      result_.literal = WithoutEnds(argument);
    } else if (TypeOf(attribute) != ValueType::kString) {
      parser_.fail(KernelError::kWrongValueType, argument, "STRING");
    }
    return attribute;
  }

  const KdDescriptorParser_t& parser_;
  const KdDescriptor_t& descriptor_;
  Assignment& result_;
  std::string_view name_;
};

/// The first mention of "_IOMODE_" declares it, outside every domain, and itself assigns nothing.
int ReadTarget(KdDescriptorParser_t& parser) {
  // This ikeyword is fixed, whereas the attributes block draws its own from newIKeyword.
  constexpr int kNoDomain = 0;
  constexpr int kIoModeIKeyword = 1;
  std::string name;
  const int target = parser.readAttributeIKeyword(name);
  if (target == 0 && name == "_IOMODE_") {
    parser.descriptor().addValue(kNoDomain, ValueType::kInt, kIoModeIKeyword, name, name);
  }
  return target;
}

AssignDirection ReadDirection(KdDescriptorParser_t& parser) {
  const std::string word = parser.readWord();
  if (word != "IMPORT" && word != "EXPORT") parser.failExpecting(",");
  return word == "EXPORT" ? AssignDirection::kExport : AssignDirection::kImport;
}

}  // namespace

// For `(X, _ADD(A, 2.5), EXPORT);` the text becomes "_ADD(A,2.5)": its own comma is at depth 1 and
// is kept, while the next one, at depth 0, leads to the direction.
Assignment readAssignment(KdDescriptorParser_t& parser) {
  parser.expect('(');
  const int target = ReadTarget(parser);
  parser.expect(',');

  std::string text;
  // A quoted text is read in one go, because the loop below would drop its blanks and react to its
  // commas and parentheses.
  if (parser.descriptor().getValueType(target) == ValueType::kString && parser.peek() == '"') {
    text = parser.readQuotedString();
  }
  AssignDirection direction = AssignDirection::kImport;
  int depth = 0;
  bool in_brackets = false;
  // skipBlanks consumes the character it returns. The ')' met at depth 0 belongs to the card, so
  // it ends the loop and stays out of the text.
  for (char c = parser.skipBlanks(); c != ')' || depth > 0; c = parser.skipBlanks()) {
    if (c == ';') parser.fail(KernelError::kBadFormat, "ASSIGN CARD");
    if (c == ']' && !in_brackets) parser.failExpecting("[");
    // A flag and not a count, so brackets do not nest. It keeps the commas between brackets in the
    // text.
    if (c == '[' || c == ']') in_brackets = c == '[';
    depth += (c == '(') - (c == ')');
    if (c == ',' && depth == 0 && !in_brackets) {
      direction = ReadDirection(parser);
    } else {
      text += c;
    }
  }
  parser.expect(';');
  return buildAssignment(parser, target, std::move(text), direction);
}

Assignment buildAssignment(KdDescriptorParser_t& parser, int target, std::string text,
                           AssignDirection direction) {
  Assignment assignment;
  assignment.target = target;
  // Moved in before the builder starts, as the builder's views point into assignment.text.
  assignment.text = std::move(text);
  assignment.direction = direction;
  AssignmentBuilder(parser, assignment).Build();
  return assignment;
}

}  // namespace quarion
