/*
 * Exercises MathParser and the MathParserImplementation behind it. Variables, the last error and
 * local functions belong to one parser, while functions from RegisterFunction and the interned
 * symbols are shared. Compiling and evaluating are separate steps, so a compiled tree can run on a
 * parser other than the one that made it. During an evaluation its context is the current one; a
 * nested evaluation replaces it and must put it back.
 */
#include "expr/parser/context.hpp"

#include <gtest/gtest.h>

#include <numbers>
#include <thread>

#include "expr/kit/expression_kit.hpp"
#include "expr/parser/parser_variant.hpp"
#include "expr/parser/symbol_table.hpp"
#include "support/environment.hpp"

namespace quarion::test {
namespace {

// The parser that compiles is gone before the first evaluation, so the tree must not depend on it.
// total collects 12 / 1 + 12 / 2 + 12 / 3 = 22.
TEST(MathParser, ACompiledExpressionUsesTheVariablesOfWhoeverEvaluatesIt) {
  const auto compiled = MathParser().CompileExpression("  total += 12 / x");
  ASSERT_TRUE(compiled);
  MathParser parser;
  parser.SetVariable(0, "total");
  for (double x : {1, 2, 3}) {
    parser.SetVariable(x, "x");
    parser.EvaluateExpression(*compiled);
  }
  EXPECT_EQ(parser.GetVariableValue("total")->number(), 22);
  EXPECT_FALSE(MathParser().GetVariableValue("total"));

  parser.SetVariable(0, "x");
  EXPECT_FALSE(parser.EvaluateExpression(*compiled));
  EXPECT_EQ(parser.GetErrorMessage(), "Divide by zero");
  EXPECT_EQ(parser.GetImplementation().GetFailedExpressionText(), "total += 12 / x");
}

// A blank text compiles to nothing and is no error. The next evaluation clears the message, but
// the position of the unmatched parenthesis, index 4 in "1 + (2", stays.
TEST(MathParser, AnErrorLastsUntilTheNextEvaluationButItsPlaceStays) {
  MathParser parser;
  EXPECT_FALSE(parser.CompileExpression(" "));
  EXPECT_FALSE(parser.HasError());
  EXPECT_FALSE(parser.Evaluate("1/0"));
  EXPECT_FALSE(parser.CompileExpression("1 + (2"));
  EXPECT_EQ(parser.GetErrorMessage(), "Unmatched '('");

  ExpectResults(parser, {{"1 + 1", 2}});
  EXPECT_FALSE(parser.HasError());
  EXPECT_EQ(parser.GetErrorMessage(), "");
  EXPECT_EQ(parser.GetErrorPosition(), 4);
}

TEST(MathParser, NamesAreVariablesThenCallbacksThenDefinitions) {
  struct Seven : FunctionBackend {
    ValuePtr Call(const FunctionRecord&, FunctionArgs&) override { return MakeScalar(7); }
  };
  auto definition =
      MakeUserFunction(FunctionKind::kTemplate, "seven", 0, std::make_unique<Seven>());
  definition->is_def = true;
  RegisterUserFunction(definition);

  MathParser parser;
  // Callbacks are asked in the order they were added, and a null result passes the name on. pI
  // stops at the first, which ignores case; pie goes on to the second, which gives 1. Adding the
  // same function twice counts once.
  parser.AddGetFunc(MakePiConstant);
  parser.AddGetFunc(MakePiConstant);
  parser.AddGetFunc([](std::string_view name) { return name[0] == 'p' ? MakeScalar(1) : nullptr; });
  EXPECT_EQ(parser.GetImplementation().GetGetFuncCount(), 2u);
  ExpectResults(parser, {
                            {"pI", std::numbers::pi},
                            {"v = {0, 0}, v[pie] = seven, v", Row({0, 7})},
                            {"pi = 3, seven = 4, pi + seven", 7},
                            {"sin", Fails("Unknown symbol \"sin\"")},
                        });
  // The registration does not end with this parser, so seven would stay known to later tests.
  UnregisterTemplateFunction("seven");
}

// A kTrustedOnly function is unknown to a parser created with kInputFile, already when compiling.
// indirectly makes an ordinary parser inside the call and still gives 0, so the limit follows the
// outer evaluation; under an ordinary parser it gives 1, hence 1 + 1 = 2.
TEST(MathParser, TextFromAFileCannotReachPrograms) {
  constexpr BuiltinSpec kRisky[] = {{"launch", [](FunctionArgs&) { return MakeScalar(1); }, 0,
                                     UnitsRule::kNone, "", Trust::kTrustedOnly}};
  RegisterFunctions(kRisky);
  RegisterFunction(
      "indirectly",
      [](FunctionArgs&) { return MakeScalar(MathParser().Evaluate("launch()") != nullptr); }, 0);

  // Unset first, so that the environment of the test run cannot change the outcome. deck exists
  // before the variable becomes 1 and still obeys it, so the setting is not fixed at construction.
  const ScopedVariable untrusted("QRN_TRUST_INPUT", std::nullopt);
  MathParser deck(false, TextOrigin::kInputFile);
  ExpectResults(deck, {
                          {"LAUNCH()", Fails("Unknown function \"LAUNCH\"")},
                          {"launch = 0, 1", 1},
                          {"(launch)()", Fails("Unknown function")},
                          {"indirectly()", 0},
                      });
  EXPECT_FALSE(deck.CompileExpression("launch()"));
  ExpectResults({{"launch() + indirectly()", 2}});

  const ScopedVariable trusted("QRN_TRUST_INPUT", "1");
  ExpectResults(deck, {{"launch()", 1}});
}

// The threads use the same names with different values, so a shared variable could yield another
// thread's id + 1, and a shared error could show up in the wrong parser.
TEST(MathParser, ParsersOnDifferentThreadsShareNothing) {
  std::vector<std::jthread> threads;
  for (int id = 0; id < 4; ++id) {
    threads.emplace_back([id] {
      MathParser parser;
      for (int i = 0; i < 300; ++i) {
        const std::string name = "t" + std::to_string(i);
        parser.SetVariable(id, name);
        ExpectResults(parser,
                      {{"abs(" + name + ") + 1", id + 1.0}, {"1/0", Fails("Divide by zero")}});
      }
    });
  }
}

TEST(SymbolTable, ANameHasOneAddressOnEveryThread) {
  constexpr int kNames = 500;
  std::vector<std::vector<Symbol>> seen(4);
  {
    // The inner block joins the threads before seen is read. Each thread appends to its own
    // vector, and the outer one is sized beforehand, so these writes need no lock.
    std::vector<std::jthread> threads;
    for (std::vector<Symbol>& symbols : seen) {
      threads.emplace_back([&symbols] {
        for (int i = 0; i < kNames; ++i) {
          symbols.push_back(
              MathParser_NS::SymbolTable().InternSymbol("shared" + std::to_string(i)));
        }
      });
    }
  }
  for (const std::vector<Symbol>& symbols : seen) EXPECT_EQ(symbols, seen[0]);
  for (int i = 0; i < kNames; ++i) EXPECT_EQ(*seen[0][i], "shared" + std::to_string(i));
}

TEST(Context, FunctionsMayAbortOrThrowAndTheOuterContextReturns) {
  MathParser parser;
  MathParserImplementation& context = parser.GetImplementation();
  context.EnableLocalFunctionTable(true);
  // An AbortException ends the evaluation with a value that carries the message and counts as no
  // error; the int thrown by broken is reported as one.
  context.RegisterLocalFunction(
      "stop", [](FunctionArgs&) -> ValuePtr { throw ParserCore_NS::AbortException{"enough"}; }, 0);
  context.RegisterLocalFunction(
      "broken", [](FunctionArgs&) -> ValuePtr { throw 1; }, 0);
  context.RegisterLocalFunction(
      "source",
      [](FunctionArgs&) {
        // A nested evaluation that fails must still restore the outer context, whose text is read
        // next.
        MathParser().Evaluate("(");
        return MakeString(
            std::string(GetCurrentMathParserImplementation()->GetCurrentExpressionText()));
      },
      0);

  EXPECT_EQ(ValueOf(parser, "1 + stop()").abort_message(), "enough");
  EXPECT_FALSE(parser.HasError());
  ExpectResults(parser, {{"broken()", Fails("Internal Error")}, {"  source( )", "source( )"}});
  EXPECT_EQ(GetCurrentMathParserImplementation(), nullptr);
  EXPECT_EQ(context.GetCurrentExpressionText(), "");
  ExpectResults({{"source()", Fails("Unknown function \"source\"")}});
}

// The change flag describes the latest evaluation: x + 1 resets what x = 1 had set.
TEST(Context, NoticesAndMayForbidAssignments) {
  MathParser parser;
  MathParserImplementation& context = parser.GetImplementation();
  for (const auto& [text, changes] : {std::pair{"x = 1", true}, {"x + 1", false}, {"x++", true}}) {
    parser.Evaluate(text);
    EXPECT_EQ(context.HaveVariablesChanged(), changes) << text;
  }
  context.options().assignments_allowed = false;
  ExpectResults(parser, {{"x = 5", Fails("Assignments not allowed")}});
}

TEST(Context, GlobalVariablesStayWhereTheyAre) {
  MathParser parser;
  MathParserImplementation& context = parser.GetImplementation();
  parser.Evaluate("kept = 0, local = {1, 2}");
  context.GetStoredVariable("kept").set_global(true);
  // Replacing the value keeps the global mark; otherwise kept would be moved out below.
  parser.SetVariable(1, "kept");

  VariableTable saved;
  context.MoveVariablesOut(saved);
  ExpectResults(parser, {{"kept", 1}, {"local", Fails("Unknown symbol \"local\"")}});
  context.MoveVariablesIn(saved);
  // The write fills the two elements that local has and drops the third value.
  context.SetSymbolValueByName("local", std::array{7.0, 8.0, 9.0});
  ExpectResults(parser, {{"local", Row({7, 8})}});
  context.ClearLocalVariables();
  ExpectResults(parser, {{"kept", 1}, {"local", Fails("Unknown symbol \"local\"")}});
}

// A name without a variable is ignored, not created. A list of two texts that receives a single
// text becomes a list of one.
TEST(Context, WritesByNameOnlyIntoWhatAVariableAlreadyHolds) {
  MathParser parser;
  MathParserImplementation& context = parser.GetImplementation();
  parser.Evaluate(R"(words = {"a", "b"})");
  context.SetSymbolValueByName("fresh", std::array{1.0});
  context.SetSymbolValueByName("fresh", "text");
  context.SetSymbolValueByName("words", "c");
  ExpectResults(parser, {{"fresh", Fails("Unknown symbol \"fresh\"")},
                         {"words", Texts({"c"})}});

  context.SetErrorMessage("");
  EXPECT_TRUE(context.HasError());
  EXPECT_EQ(context.GetErrorMessage(), "");
}

TEST(ParserVariant, ConvertsBetweenNumbersAndTexts) {
  EXPECT_EQ(ParserVariant(" 2.5e1 mm").ToDouble(), 25);
  EXPECT_EQ(ParserVariant("2.5e1").ToInt(), 2);
  EXPECT_EQ(ParserVariant(-2.9).ToInt(), -2);
  EXPECT_EQ(ParserVariant(std::int64_t{0x1'0000'0005}).ToInt(), 5);
  EXPECT_EQ(ParserVariant(true).ToString(), "1");
  EXPECT_EQ(ParserVariant(0.5f).ToString(), "0.500000");
  const ParserVariant list(std::vector<std::string>{"a", "b"});
  EXPECT_EQ(list.ToString(), "a b");
  EXPECT_EQ(list.GetTypeName(), "string list");
}

}  // namespace
}  // namespace quarion::test
