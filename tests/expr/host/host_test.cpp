// The engine as a host has it: the public headers and the shared library, nothing else.

#include <gmock/gmock.h>

#include <string>

#include "quarion/math_function.hpp"
#include "quarion/math_parser.hpp"
#include "support/environment.hpp"

namespace quarion {
namespace {

// Doubles the argument in place and hands that same value back as the result. The count is checked
// first because args[0] needs an argument to exist.
ValuePtr Twice(FunctionArgs& args) {
  if (args.size() != 1) throw FunctionFailure("twice takes one argument");
  args[0].Multiply(MathValue(2));
  return args.Take(0);
}

TEST(Host, AddsAFunctionAndExchangesValues) {
  // The refusal shows that the built-ins are in place even before the first parser.
  EXPECT_FALSE(RegisterFunction("sin", Twice, 1));  // No parser has been made yet.
  ASSERT_TRUE(RegisterFunction("twice", Twice, 1));

  MathParser parser;
  parser.AddGetFunc(MakePiConstant);
  parser.SetVariable(MathValue::Row({1, 2}), "v");
  const auto compiled = parser.CompileExpression("twice(v) + cos(pi)");
  ASSERT_TRUE(compiled);
  const ValuePtr result = parser.EvaluateExpression(*compiled);
  ASSERT_TRUE(result);
  // Doubling {1, 2} gives {2, 4}, and cos(pi) adds -1 to each element.
  EXPECT_THAT(result->elements(), testing::ElementsAre(1, 3));

  // The function's own check reports the missing argument, and the error is placed at its name,
  // offset 4.
  EXPECT_FALSE(parser.Evaluate("1 + twice()"));
  EXPECT_EQ(parser.GetErrorMessage(), "twice takes one argument");
  EXPECT_EQ(parser.GetErrorPosition(), 4);
}

TEST(Host, KnowsTheFunctionsThatAFileMayNotCall) {
  const test::ScopedVariable untrusted("QRN_TRUST_INPUT", std::nullopt);
  MathParser host;
  MathParser deck(false, TextOrigin::kInputFile);
  for (const std::string name : {"system", "extern", "fill", "pythoneval", "pythonevalfile",
                                 "pythongetvarreal", "pythongetvarimaginary", "pythonsetvar",
                                 "tcleval", "tclevalfile", "tclgetvar", "tclsetvar"}) {
    // Compiling is enough to show that the name is known, and it does not run the function.
    EXPECT_TRUE(host.CompileExpression(name + "()")) << name;
    EXPECT_FALSE(deck.Evaluate(name + "()"));
    EXPECT_EQ(deck.GetErrorMessage(), "Unknown function \"" + name + '"');
  }
}

}  // namespace
}  // namespace quarion
