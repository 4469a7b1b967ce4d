#include <gtest/gtest.h>

#include <random>
#include <set>

#include "expr/builtins/builtins.hpp"
#include "expr/functions/registry.hpp"
#include "expr/kit/expression_kit.hpp"

namespace quarion::test {
namespace {

TEST(EveryFunction, SurvivesWrongCountsTypesAndEmptyValues) {
  const std::vector<std::vector<std::string>> kinds = {
      {"0", "1", "3", "-2", "0.5", "nan", "-inf"},
      {"none", "1:1", "1:4", "{2, 2, 2, 2}", "{nan, 1, inf, 0}", "{9, 3, 5}", "{{1, 2}, {3, 4}}"},
      {R"("")", R"("slices")", R"("steps")", R"({"a", "b"})", "stringarray(0.5)", "dictionary()"},
  };
  const CapturedMessages quiet;
  MathParser parser(false, TextOrigin::kInputFile);  // Neither runs programs nor writes files.
  parser.SetVariable(Row({}), "none");
  parser.SetVariable(kNan, "nan");
  parser.SetVariable(kInfinity, "inf");

  RegisterBuiltins();
  for (const FunctionRecord* function : ListFunctions()) {
    std::mt19937 random(1);
    for (std::size_t count = 0; count <= 11; ++count) {
      // When the message names an argument, only that one changes its kind, so the calls get past
      // the checks and into the work.
      std::vector<std::size_t> kind_of(count);
      for (int attempt = 0; attempt < 150; ++attempt) {
        std::string call = function->name + "(";
        for (std::size_t i = 0; i < count; ++i) {
          call += (i == 0 ? "" : ", ") + kinds[kind_of[i]][random() % kinds[kind_of[i]].size()];
        }
        const bool has_value = parser.Evaluate(call + ")") != nullptr;
        const std::string error = parser.HasError() ? parser.GetErrorMessage() : "";
        ASSERT_FALSE(has_value && parser.HasError()) << call;
        ASSERT_TRUE(!parser.HasError() || !error.empty()) << call;
        if (count == 0 || error.starts_with("Invalid number of arg") ||
            error.starts_with("Unknown f"))
          break;

        const std::size_t named = error.starts_with("Argument ") ? std::atoi(&error[9]) - 1 : count;
        if (named < count || random() % 8 == 0)
          kind_of[named < count ? named : random() % count] = random() % kinds.size();
      }
    }
  }
}

// A function may rightly give nothing. Neither way of evaluating takes that for a failure.
TEST(EveryFunction, ThatGivesNothingGivesNoErrorThroughEitherEntryPoint) {
  const CapturedMessages quiet;
  RegisterBuiltins();
  MathParser parser;
  for (const char* text : {"asc()", "getenv()", "tolower()", "eval()"}) {
    EXPECT_EQ(parser.Evaluate(text), nullptr) << text;
    EXPECT_FALSE(parser.HasError()) << text << ": " << parser.GetErrorMessage();
    const auto compiled = parser.CompileExpression(text);
    ASSERT_TRUE(compiled) << text;
    EXPECT_EQ(parser.EvaluateExpression(*compiled), nullptr) << text;
    EXPECT_FALSE(parser.HasError()) << text << ": " << parser.GetErrorMessage();
  }
  // A real failure still is one.
  EXPECT_EQ(parser.Evaluate("asc(dictionary())"), nullptr);
  EXPECT_TRUE(parser.HasError());
}

TEST(EveryFunction, RefusesDictionariesInAnyNumber) {
  const std::set<std::string> indifferent = {"date", "freeze", "getcwd", "size",
                                             "thaw", "time",   "typeof"};
  const CapturedMessages quiet;
  MathParser parser;
  RegisterBuiltins();
  for (const FunctionRecord* function : ListFunctions()) {
    if (indifferent.contains(function->name)) continue;
    std::string call = function->name + "(dictionary()";
    for (int count = 1; count <= 11; ++count, call += ", dictionary()") {
      EXPECT_EQ(parser.Evaluate(call + ")"), nullptr) << call;
      // Arguments that are not vectors leave logint without a value, and without a message.
      if (function->name != "logint") {
        EXPECT_TRUE(parser.HasError()) << call;
      }
    }
  }
}

}  // namespace
}  // namespace quarion::test
