/*
 * Pins down the grammar with tables of short texts: numbers, grouping, strings, error positions
 * and the directives that list a formula's contents. Tables of results run in order on one parser,
 * so a case may use what an earlier one assigned. The error table makes a parser for each text
 * instead, because a leftover variable could change which error comes first.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "expr/kit/expression_kit.hpp"
#include "expr/parser/context.hpp"

namespace quarion::test {
namespace {

TEST(Syntax, ReadsNumbers) {
  // A lone point reads as 0, and an exponent without digits is dropped. The suffix d or D means
  // degrees, so 1.0D+3 is one degree plus 3 and not 1000.
  ExpectResults({
      {"1.5 + .5 + 3.", 5},
      {"2e3 + 2E-3 + 2e+3", 4000.002},
      {".", 0},
      {"1e", 1},
      {"1e999", kInfinity},
      {"90d", std::numbers::pi / 2},
      {"1.0D+3", 3 + std::numbers::pi / 180},
  });
}

// Prefix operators bind tighter than ^, so -2^2 is (-2)^2 = 4, whereas ^ groups to the right:
// 2^(3^2) = 512. Conditionals group to the left: (1 ? 0 : 5) ? 6 : 7 tests 0 and gives 7.
TEST(Syntax, GroupsByPrecedence) {
  // The longest operator is read first, so a+++b is a++ + b = 5 + 2 and leaves a at 6; the next
  // case then gives 6 - 2 = 4. Assigning to max makes a variable and leaves the function callable.
  ExpectResults({
      {"10 - 4 - 3", 3},
      {"2 ^ 3 ^ 2", 512},
      {"-2^2", 4},
      {"2^-1", 0.5},
      {"1 + 2 * 3 ^ 2", 19},
      {"!0 == 2", 0},
      {"1 || 0 && 0", 1},
      {"1 < 2 == 1", 1},
      {"1 ? 0 : 5 ? 6 : 7", 7},
      {"1 ? 1:3 : 3", Row({1, 2, 3})},
      {"2+1:5", Row({3, 4, 5})},
      {"1 + {1, 2} DOT {3, 4} * 2", 23},
      {"{1, 0, 0} Cross({0, 1, 0})", Row({0, 0, 1})},
      {"a = 5, b = 2, a+++b", 7},
      {"a---b", 4},
      {"dot2 = 1, _a.b@1 = 2, dot2 + _a.b@1", 3},
      {"abs \t(+(-3))", 3},
      {"iffunc(0, unknown, 2)", 2},
      {"max = 0", 0},
      {"(max)(1, 4)", 4},
  });
}

TEST(Syntax, ReadsStringsByTheOptions) {
  // One parser serves all three stages, so the options add up: escapes are still off when template
  // quotes come on.
  MathParser parser;
  // A string without a closing quote runs to the end of the text, and a lone backslash there is
  // dropped.
  ExpectResults(parser, {
                            {R"("a\nb\r\"\\\t")", "a\nb\r\"\\t"},
                            {R"("")", ""},
                            {R"("unclosed + 1\)", "unclosed + 1"},
                            {"\"\xc3\xa9\"", "\xc3\xa9"},
                        });
  // The backslash is now an ordinary character, so the quote after it closes the string.
  parser.GetImplementation().SetEscapeCharacters(false);
  ExpectResults(parser, {{R"("c:\new\" + "x")", R"(c:\new\x)"}});
  // A quote inside a string no longer has to end it: the second case joins "a, with its leading
  // quote, and b.
  parser.GetImplementation().options().template_quotes = true;
  ExpectResults(parser, {
                            {R"("say "hi" now")", R"(say "hi" now)"},
                            {R"(""a" + "b")", R"("ab)"},
                            {R"("a"" + "b")", R"(a"b)"},
                        });
}

TEST(Syntax, ReportsWhatIsWrongAndWhere) {
  // Positions are zero-based offsets of the token blamed, which need not be the last one read: 2 *
  // (1/0) points at the slash, offset 6. Of several open brackets the innermost is reported, as in
  // x = (1, a[2 with offset 9.
  const struct {
    std::string text;
    std::string message;
    int position;
  } cases[] = {
      {" \t", "Syntax error", 0},
      {"1 +", "Syntax error", 0},
      {"  1 2", "Syntax error", 2},
      {"1 # 2", "Syntax error", 2},
      {"1 + \xff", "Syntax error", 4},
      {"1d5", "Syntax error", 2},
      {"a--b", "Syntax error", 3},
      {"x+ =1", "Syntax error", 3},
      {"a^=b", "Syntax error", 1},
      {"5'", "Syntax error", 1},
      {"2(3)", "Syntax error", 1},
      {"(1]", "Syntax error", 2},
      {"1 + ()", "Syntax error", 5},
      {"dot(1, 2)", "Syntax error", 0},
      {"1 + DOT", "Syntax error", 4},
      {"a ? b ? c : d : e", "Syntax error", 0},
      {"a ? b c : d", "Syntax error", 6},
      {"a ? b", "Incomplete trinary operator", 2},
      {"(1+2", "Unmatched '('", 0},
      {"x = (1, a[2", "Unmatched '['", 9},
      {"1 + foo(1)", "Unknown function \"foo\"", 4},
      {"1 + iffunc(1, 2)", "Unknown function", 4},
      {"@nothing(1)", "Unknown function", 0},
      {"(2)(3)", "Illegal function call", 1},
      {"1 + a[]", "Illegal array index notation", 4},
      {"1 + nobody", "Unknown symbol \"nobody\"", 4},
      {"2 * (1/0)", "Divide by zero", 6},
      {"1 + sqrt(-1)", "Domain violation", 4},
      {"3 = 4", "Invalid assignment", 0},
      {"1:(2:3)", "Invalid range operator", 0},
      {"1:2:\"a\"", "Parameter three of range operator must be a scalar", 4},
      {"v = {1}, v[1] = 0", "Subscript out of range", 9},
      {"@partial(x^2, y)", "String constant expected", 14},
      {"@derivative(1 + x % 2)", "Illegal differentiation", 18},
  };
  for (const auto& [text, message, position] : cases) {
    MathParser parser;
    EXPECT_FALSE(parser.Evaluate(text)) << text;
    EXPECT_EQ(parser.GetErrorMessage(), message) << text;
    EXPECT_EQ(parser.GetErrorPosition(), position) << text;
  }
}

TEST(Directives, ListOperationsAndVariables) {
  // Variables are listed once, in order of first appearance, without function names or the
  // subscript i. In the stack form a call is preceded by its argument count, and a range without
  // an increment gets 1. The other form reuses a result slot once its value has been consumed.
  ExpectResults({
      {"@getvariablelist(x + y * sin(x) + (z ? -v[i] : 0))", "x, y, z, v"},
      {"@list_rpn_operations(max(a, \"s\") ^ -{1, 2.5})",
       "PUSH a\nPUSH \"s\"\nPUSH #2\nCALL max\nPUSH #{ 1, 2.5 }\nNEG\nEXP\n"},
      {"@list_rpn_operations(x+1:5)", "PUSH x\nPUSH #1\nADD\nPUSH #5\nPUSH #1\nRANGE\n"},
      {"@list_operations(a + b * c)", "MUL(b, c, RESULT0)\nADD(a, RESULT0, RESULT0)\n"},
      {"@list_operations(max(a ^ 2, b', 3))",
       "POW(a, 2, RESULT0)\nTRANS(b, RESULT1)\nCALL(\"max\", RESULT0, RESULT1, 3, RESULT0)\n"},
      {"@list_rpn_operations(a % b)", Fails("Invalid RPN expression")},
      {"@list_operations(a < b)", Fails("Invalid expression")},
      {"@printable()", Fails("Wrong number of arguments")},
  });
}

}  // namespace
}  // namespace quarion::test
