/*
 * Defines the grammar by filling a parser with rules. Each row of `kOperators` becomes one
 * `EasyOperator`; the constructor then adds reserved words, names, literals, groupings and the
 * derivative hook. This happens once, inside `Instance`, and from then on callers share the same
 * const object.
 */
#include "expr/grammar/standard_parser.hpp"

#include "expr/grammar/grouping_rules.hpp"
#include "expr/grammar/operand_rules.hpp"
#include "expr/grammar/operator_rule.hpp"
#include "expr/nodes/differentiation.hpp"
#include "expr/nodes/precedence.hpp"

namespace quarion::MathParser_NS {
namespace {

using enum NodeCode;
using enum Role;

// Rows that begin alike need matching exclusions: in "a+=1" the + row refuses because = follows,
// which leaves the text to the += row. A text may appear twice with different roles, as - does for
// binary and prefix use. Omitted last columns mean left associativity and no closing text.
constexpr OperatorSpec kOperators[] = {
    // text, not followed by, role, level, node
    {",", "", kBinary, PRECEDENCE_COMMA, kList},
    {"=", "=", kBinary, PRECEDENCE_ASSIGNMENT, kAssign},
    {"+=", "", kBinary, PRECEDENCE_ASSIGNMENT, kAddAssign},
    {"-=", "", kBinary, PRECEDENCE_ASSIGNMENT, kSubtractAssign},
    {"*=", "", kBinary, PRECEDENCE_ASSIGNMENT, kMultiplyAssign},
    {"/=", "", kBinary, PRECEDENCE_ASSIGNMENT, kDivideAssign},
    {"\\=", "", kBinary, PRECEDENCE_ASSIGNMENT, kIntegerDivideAssign},
    {"?", "", kTrinary, PRECEDENCE_CONDITIONAL, kConditional, Associativity::kLeft, ":"},
    {":", "", kBinary, PRECEDENCE_CONDITIONAL, kRange},
    {"||", "=", kBinary, PRECEDENCE_LOGICAL_OR, kOr},
    {"&&", "=", kBinary, PRECEDENCE_LOGICAL_AND, kAnd},
    {"==", "", kBinary, PRECEDENCE_EQUAL, kEqual},
    {"!=", "", kBinary, PRECEDENCE_EQUAL, kNotEqual},
    {"<", "<=", kBinary, PRECEDENCE_GREATER_LESSER, kLess},
    {">", ">=", kBinary, PRECEDENCE_GREATER_LESSER, kGreater},
    {"<=", "", kBinary, PRECEDENCE_GREATER_LESSER, kLessOrEqual},
    {">=", "", kBinary, PRECEDENCE_GREATER_LESSER, kGreaterOrEqual},
    {"+", "+=", kBinary, PRECEDENCE_ADD_SUB, kAdd},
    {"-", "-=", kBinary, PRECEDENCE_ADD_SUB, kSubtract},
    {"dot", "", kBinary, PRECEDENCE_DOT_CROSS, kDot},
    {"cross", "", kBinary, PRECEDENCE_DOT_CROSS, kCross},
    {"*", "=", kBinary, PRECEDENCE_MULT_DIV, kMultiply},
    {"/", "=", kBinary, PRECEDENCE_MULT_DIV, kDivide},
    {"\\", "=", kBinary, PRECEDENCE_MULT_DIV, kIntegerDivide},
    {"%", "=", kBinary, PRECEDENCE_MULT_DIV, kModulus},
    {"^", "=", kBinary, PRECEDENCE_EXPONENTIAL, kPower, Associativity::kRight},
    {"+", "+=", kPrefix, PRECEDENCE_UNARY_PLUS, std::nullopt},
    {"-", "-=", kPrefix, PRECEDENCE_UNARY_PLUS, kNegate},
    {"!", "=", kPrefix, PRECEDENCE_UNARY_PLUS, kNot},
    {"++", "", kPrefix, PRECEDENCE_UNARY_PLUS_PLUS, kPreIncrement},
    {"--", "", kPrefix, PRECEDENCE_UNARY_PLUS_PLUS, kPreDecrement},
    {"++", "", kPostfix, PRECEDENCE_UNARY_PLUS_PLUS, kPostIncrement},
    {"--", "", kPostfix, PRECEDENCE_UNARY_PLUS_PLUS, kPostDecrement},
    {"'", "", kPostfix, PRECEDENCE_UNARY_PLUS_PLUS, kTranspose},
};

}  // namespace

StandardParser::StandardParser() {
  for (const OperatorSpec& spec : kOperators) {
    // The rule copies the row, but its texts are views. They stay valid because they point to
    // string literals, which live as long as the program.
    AddOperator(std::make_unique<EasyOperator>(*this, spec));
  }
  // The table's two operators made of letters are entered here as well, since by their form they
  // could also be names.
  AddReservedWord("dot");
  AddReservedWord("cross");
  AddReference(std::make_unique<Functions>(*this));
  AddReference(std::make_unique<Variables>(*this));
  AddLiteral(std::make_unique<DoubleValues>(*this));
  AddLiteral(std::make_unique<StringValues>(*this));
  AddGroupingOperator(std::make_unique<ParameterLists>(*this));
  AddGroupingOperator(std::make_unique<SquareBraces>(*this));
  AddGroupingOperator(std::make_unique<Parentheses>(*this));
  AddGroupingOperator(std::make_unique<CurlyBraces>(*this));
  AddDerivativeHook(BuildDerivativeRules);
}

const StandardParser& StandardParser::Instance() {
  // A function-local static is built on the first call, and C++ makes other threads wait until
  // that is done. Should the constructor throw, the next call tries again.
  static const StandardParser instance;
  return instance;
}

}  // namespace quarion::MathParser_NS
