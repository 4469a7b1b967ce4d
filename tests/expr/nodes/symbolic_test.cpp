/*
 * Checks how expression trees are printed, simplified and differentiated, by comparing printed
 * text or values with what is expected. Parentheses and derivatives are tested through @printable,
 * @derivative and @partial, which work on their argument as a tree instead of its value. The unit
 * printer and the simplifier are driven directly: a visitor walks the tree and its text is popped
 * afterwards.
 */
#include <gtest/gtest.h>

#include "expr/grammar/standard_parser.hpp"
#include "expr/kit/expression_kit.hpp"
#include "expr/nodes/printable_visitor.hpp"

namespace quarion::test {
namespace {

using TextPairs = std::initializer_list<std::pair<const char*, const char*>>;

// Parentheses stay where dropping them would regroup the operands: minus groups to the left, so
// (a-b)-(c-d) keeps the second pair, and ^ groups to the right, so (a^b)^(c^d) keeps the first.
// Factors of 1 vanish, and a range gains its implied increment.
TEST(Printing, KeepsTheParenthesesThatMatter) {
  for (const auto& [text, printed] : TextPairs{
           {"(a+b)*c + (d*e)", "(a + b) * c + d * e"},
           {"(a-b)-(c-d)", "a - b - (c - d)"},
           {"(a^b)^(c^d)", "(a ^ b) ^ c ^ d"},
           {"(a<b)*c", "(a < b) * c"},
           {"1*x/1 * -1", "x * -1"},
           {"-(a+b) dot x' || !y--", "-(a + b) DOT x' || !y--"},
           {"v[i] \\= max(1/3, 0.3333333333, \"s\")", "v[i] \\= max(1 / 3, 0.333333, \"s\")"},
           {"c ? {1,-2} : {{1},{2}}", "c ? { 1, -2 } : { { 1 }, { 2 } }"},
           {"{a, 1}", "{ a, 1 }"},
           {R"("a\"b"+x)", R"("a\"b" + x)"},
           {R"("c:\\d" + "2\nlines")", R"("c:\\d" + "2\nlines")"},
           {"x+1:5", "x + 1 : 5 : 1"},
           {"1:(2:3)", ""},
       }) {
    ExpectResults({{std::string("@printable(") + text + ")", printed}});
  }
}

// Two constants are folded when they meet in one node: x * (2 * 3) becomes x * 6, but (x * 2) * 3
// has no such node and stays. Signs are dropped, and a call to automir disappears together with
// its operator.
TEST(Printing, ForUnitsKeepsOnlyScalingFactors) {
  for (const char* name : {"automir", "automir2"}) {
    RegisterFunction(
        name, [](FunctionArgs& args) { return args.Take(0); }, 1);
  }
  for (const auto& [text, printed] : TextPairs{
           {"2 * 3", "6"},
           {"x * (2 * 3)", "x * 6"},
           {"(x * 2) * 3", "x * 2 * 3"},
           {"-1 * x / -1", "x"},
           {"1 * x * 1 / 1", "x"},
           {"6 / 3", "2"},
           {"1 / x", "1 / x"},
           {"1 / 3", "0.333333"},
           {"6 / 0", "0"},
           {"-(a + b)", "a + b"},
           {"automir(x)", ""},
           {"automir(x) * 2", "2"},
           {"a + automir(b)", "a"},
           {"automir2(x)", "automir2(x)"},
           {"max(a, b)", "max(a, b)"},
       }) {
    MathParser_NS::Printable_Expression_Visitor printer;
    MathParser().CompileExpression(text)->Accept(printer);
    EXPECT_EQ(printer.PopVariantAsString(), printed) << text;
  }
}

// In x ^ 0 + 0 ^ 0 the first term becomes 1 and the second folds to 0. Integer division and
// remainder cut towards zero, so -7 gives -3 by 2 and leaves -1 by 3, and 3e9 % 7 needs more than
// a signed 32-bit integer.
TEST(Simplification, AppliesIdentitiesAndFoldsConstants) {
  const auto simplified = [](const char* text) {
    const auto& grammar = MathParser_NS::StandardParser::Instance();
    // Works on a clone because SimplifyInPlace rewrites the tree it is given.
    ParserCore_NS::NodePtr tree = grammar.BuildTree(grammar.Tokenize(text))->Clone();
    SimplifyInPlace(tree);
    ParserCore_NS::RPN_Printable_Expression_Visitor printer;
    tree->Accept(printer);
    return printer.PopVariantAsString();
  };
  for (const auto& [text, printed] : TextPairs{
           {"0 - (0 + x - 0)", "0 - x"},
           {"x * 0 + 0 / x + x dot 0", "0"},
           {"x ^ 0 + 0 ^ 0", "1"},
           {"-7 \\ 2, -7 % 3, 3e9 % 7, x % 1", "-3, -1, 4, x % 1"},
           {"2 && 0, 2 && 3, 0 || x", "0, 1, x"},
           {"c ? 2 ^ 10 : (x = 1 + 1) < !(x ^ 1)", "c ? 1024 : (x = 2) < !x"},
           {"v[0] + v[1] * {x}", "v[0] + v[1] * { x }"},
       }) {
    EXPECT_EQ(simplified(text), printed) << text;
  }
  EXPECT_THROW(simplified("7 \\ 0.5"), ParserCore_NS::Error);
}

// x = 1 and y = 4 hold from the second entry on. @derivative treats x and y alike as the variable,
// so x * y gives y + x = 5, while @partial names one: x ^ 2 / y by x and then by y is -2 * x / y ^
// 2 = -0.125.
TEST(Differentiation, BuildsSimplifiedTrees) {
  ExpectResults({
      {"@derivative(x * x)", Fails("Unknown symbol \"x\"")},
      {"x = 1, y = 4", 4},
      {"@printable(@derivative(x * x))", "2 * x"},
      {"@printable(@derivative(x ^ 3))", "3 * x ^ 2"},
      {R"(@printable(@partial(sin(x) + cos(y), "x")))", "cos(x)"},
      {R"(@partial(atan2(x, 1), "x"))", 0.5},
      {R"(@partial(@partial(x ^ 2 / y, "x"), "y"))", -0.125},
      {"@derivative(x * y)", 5},
      {"@derivative(sin(x, y))", Fails("Wrong number of arguments")},
      {"@derivative(x, y)", Fails("Wrong number of arguments")},
      {"@derivative(max(x, y))", Fails("Illegal differentiation")},
      {"@derivative(x ? 1 : 2)", Fails("Illegal differentiation")},
      {"@derivative({1, x})", Fails("Undefined derivative")},
      {"@printable(@derivative(-x))", "-1"},
      {"v = {1, 2}, @derivative(v[0])", Fails("Illegal differentiation")},
      {"@derivative(x')", Fails("Illegal differentiation")},
      {"@derivative(x++)", Fails("Illegal differentiation")},
  });
}

// tanh is left as a call to derivative, which the chain rule multiplies by the inner slope 3. The
// stub may return null because the tree is printed, not evaluated.
TEST(Differentiation, LeavesOtherFunctionsToTheNumericalDerivative) {
  RegisterFunction(
      "derivative", [](FunctionArgs&) { return ValuePtr(); }, 2);
  ExpectResults({{"@printable(@derivative(tanh(3 * x)))", "derivative(3 * x, tanh(3 * x)) * 3"}});
}

}  // namespace
}  // namespace quarion::test
