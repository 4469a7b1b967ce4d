// Expressions come from decks, so no text may crash or hang the evaluator.

#include <gtest/gtest.h>

#include <random>

#include "expr/kit/expression_kit.hpp"
#include "expr/parser/context.hpp"

namespace quarion::test {
namespace {

std::string Repeated(const std::string& text, int count) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

// Nested("(", "1", ")", 2) gives ((1)). With one side empty it makes a chain instead: Nested("",
// "1", "+1", 2) gives 1+1+1.
std::string Nested(const std::string& open, const std::string& core, const std::string& close,
                   int depth) {
  return Repeated(open, depth) + core + Repeated(close, depth);
}

TEST(HostileText, DeepNestingIsAnErrorWithAPosition) {
  constexpr int kDepth = 20000;
  // Some texts nest before the core and so recurse while being read. Others, such as 1+1+1, read
  // flat but group to the left, so their tree is as deep as the chain is long.
  for (const std::string& text : {
           Nested("(", "1", ")", kDepth),
           Nested("{", "1", "}", kDepth),
           Nested("abs(", "1", ")", kDepth),
           Nested("v[", "1", "]", kDepth),
           Nested("- ", "1", "", kDepth),
           Nested("2^", "1", "", kDepth),
           Nested("", "1", "+1", kDepth),
           Nested("", "1 + v", "[0]", kDepth),
           Nested("", "1", "?1:1", kDepth),
           Nested("", "d = dictionary()", ", d[0] = d", kDepth),
       }) {
    MathParser parser;
    EXPECT_FALSE(parser.Evaluate(text));
    EXPECT_EQ(parser.GetErrorMessage(), "Expression is nested too deeply") << text.substr(0, 20);
    EXPECT_GT(parser.GetErrorPosition(), 0) << text.substr(0, 20);
  }
}

TEST(HostileText, LongButSaneTextStillWorks) {
  // The counts give the expected values: 1901 terms of x have the derivative 1901. The cases share
  // a parser, so x is still 2 in the last one, and 2 + 50000 ones make 50002.
  ExpectResults({
      {Nested("abs(", "-1", ")", 400), 1},
      {Nested("", "0", "+1", 1900), 1900},
      {"x = 2, @derivative(" + Nested("", "x", "+x", 1900) + ")", 1901},
      {"sum({x" + Repeated(", 1", 50000) + "})", 50002},
  });
}

TEST(HostileText, EnormousResultsAreOutOfMemory) {
  // The first range would need 10^12 elements. Repeated differentiation of x^x makes the formula
  // itself grow with each of the 40 passes.
  ExpectResults({
      {"1:1e12", Fails("Out of memory")},
      {"0:1:1e-300", Fails("Out of memory")},
      {"1:inf", Fails("Out of memory")},
      {"1:nan", Fails("Invalid increment")},
      {"x = 1, " + Nested("@derivative(", "x^x", ")", 40), Fails("Out of memory")},
  });
  MathParser parser;
  EXPECT_FALSE(parser.Evaluate("sum(1:1e12)"));
  // Offset 5 is the colon, so the range is blamed and not the call around it.
  EXPECT_EQ(parser.GetErrorPosition(), 5);
}

TEST(HostileText, AnEvaluationThatStartsItselfRunsOutOfDepthNotOfStack) {
  MathParser parser;
  MathParserImplementation& context = parser.GetImplementation();
  context.EnableLocalFunctionTable(true);
  // The lambda captures nothing, so it has to ask for the context that is running it.
  const BuiltinFunction again = [](FunctionArgs& args) {
    MathParserImplementation& current = *GetCurrentMathParserImplementation();
    ValuePtr result = current.Evaluate(args[0].strings()[0]);
    // The inner failure arrives as a null result. Passing its message on lets the error from the
    // deepest level reach the outermost one unchanged.
    if (!result) SetFunctionError(current.GetErrorMessage());
    return result;
  };
  context.RegisterLocalFunction("again", again, 1);
  // The first text evaluates itself without end. In the second, n-- yields 100 down to 1, each
  // adding 1, and then 0, which ends the recursion with 100. Both use one parser, so the second
  // also shows that it still works after the failure.
  ExpectResults(parser,
                {
                    {R"x(s = "again(s)", again(s))x", Fails("Expression is nested too deeply")},
                    {R"x(n = 100, s = "n-- ? 1 + again(s) : 0", again(s))x", 100},
                });
}

TEST(HostileText, RandomTokensGiveAValueOrAnErrorInsideTheText) {
  // Entries listed twice are drawn twice as often. Joined pieces such as "abs(" and "1)" raise the
  // share of texts that parse.
  const char* tokens[] = {"x",           "v",
                          "m",           "s",
                          "d",           "0",
                          "1",           "2.5",
                          "1e300",       "\"k\"",
                          "(",           ")",
                          "[",           "]",
                          "{",           "}",
                          ",",           "?",
                          ":",           "=",
                          "+",           "-",
                          "*",           "/",
                          "\\",          "%",
                          "^",           "'",
                          "!",           "++",
                          "<",           ">=",
                          "==",          "&&",
                          "+=",          "[0]",
                          "[1]",         "abs(",
                          " dot ",       "max(",
                          "v",           "m",
                          "x",           ")",
                          "1)",          "@derivative(",
                          "@printable(", "iffunc("};
  // The fixed seed makes a failing text come up again on the next run.
  std::mt19937 random(1);
  int values = 0;
  for (int round = 0; round < 30000; ++round) {
    std::string text;
    for (int count = 1 + random() % 7; count > 0; --count) {
      // The space keeps neighbouring tokens apart, so + followed by + does not turn into ++.
      text.append(tokens[random() % std::size(tokens)]).append(" ");
    }
    // A random text may assign to a variable, so each round starts with a new parser and fresh
    // values.
    MathParser parser;
    parser.SetVariable(2, "x");
    parser.SetVariable(Row({0, 1}), "v");
    parser.SetVariable(Matrix({{1, 2}, {3, 4}}), "m");
    parser.SetVariable(Texts({"a", "b"}), "s");
    parser.SetVariable(MathValue::Dictionary(), "d");
    if (parser.Evaluate(text)) {
      ++values;
      continue;
    }
    ASSERT_TRUE(parser.HasError()) << text;
    ASSERT_NE(parser.GetErrorMessage(), "Internal Error") << text;
    // Positions count from zero, so the length of the text is already outside it.
    ASSERT_LT(parser.GetErrorPosition(), std::ssize(text)) << text;
  }
  // Guards against a run in which nearly every text is rejected and the checks above say little
  // about evaluation.
  EXPECT_GT(values, 1000);
}

}  // namespace
}  // namespace quarion::test
