/*
 * Declares block parameters straight into the handler, then checks what they evaluate to, how
 * names resolve through nested sub-models and what is reported. A lookup or a call of Evaluate
 * computes a value on demand, and FinishRead settles what is left. Lookups through the factory
 * stay silent while an input is undeclared, until EndDeclarations closes the list. Failures arrive
 * as messages, and undeclared names also reach a hook of their own.
 */
#include "reader/parameters/block_parameters.hpp"

#include <gmock/gmock.h>

#include <numbers>

#include "host_messages.hpp"
#include "reader/instance/model_factory.hpp"

namespace quarion {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr ParameterType kReal = ParameterType::kRealExpression;
constexpr ParameterType kInteger = ParameterType::kIntegerExpression;

class BlockParameters : public testing::Test {
 protected:
  BlockParameters() {
    // The first hook turns an include id into its sub-model, so include 31 lies in sub-model 3.
    // The factory takes include ids and relies on this, while Value passes the sub-model itself.
    parameters_.SetHooks(
        {[](uint32_t include_id) { return include_id / 10; },
         [this](const std::string& name, const MessagePlace&) { not_found_.push_back(name); }});
  }

  Parameter& Global(std::string name, std::string expression, ParameterType type = kReal) {
    return parameters_.Declare({.name = name, .type = type, .expression = expression});
  }
  Parameter& Number(std::string name, double value, uint32_t scope = 0, bool local = false) {
    return parameters_.Declare({.scope = scope, .name = name, .value = value, .local = local});
  }
  std::optional<double> Value(std::string_view name, uint32_t scope = 0) {
    double value = 0;
    return parameters_.GetParameterValue(name, value, scope) ? std::optional(value) : std::nullopt;
  }

  // Take empties the list, so a check sees just what was reported since the last one.
  HostMessages messages_;
  std::vector<std::string> not_found_;
  tqQuarionParamEvaluationImplHandler parameters_;
  KeywordTable table_;
  // Refers to table_ and parameters_, so it stays declared after them: members are built in order
  // of declaration and destroyed in reverse.
  KdModelFactory_t factory_{table_, &parameters_};
};

TEST(BlockParameterKeyword, FormsIgnoreLetterCase) {
  const BlockParameterForm form = ClassifyBlockParameterKeyword("/parameter/local/int_expr/5");
  EXPECT_EQ(form.type, kInteger);
  EXPECT_TRUE(form.local);
  // The prefix includes the slash after int_expr: 10 + 6 + 9 + 1 = 26 characters, which leaves
  // just the 5.
  EXPECT_EQ(form.prefix.size(), 26u);
  EXPECT_EQ(ClassifyBlockParameterKeyword("/PARAMETER/GLOBAL/REALLY/1").type,
            ParameterType::kUnknown);
}

// A D exponent reads as in a field (1.0D+3 is not one degree plus 3); a D that no digits follow
// is the engine's mark of degrees.
TEST_F(BlockParameters, EvaluatesExpressions) {
  Number("A", 3);
  // A carriage return ends the text, so &A*2 gives 6 and the junk is not read. The sign in
  // 1.5e+3-A belongs to the exponent, hence 1500-3. Integer results are cut towards zero: -7/2 is
  // -3, not -4. 90d is 90*pi/180.
  const struct {
    const char* text;
    ParameterType type;
    double value;
  } kCases[] = {
      {"2**3", kReal, 8},        {"&A*2\r+junk", kReal, 6}, {"Pi", kReal, std::numbers::pi},
      {"1.5e+3-A", kReal, 1497}, {"max(A,\t4)", kReal, 4},  {"sqrt(A*3)+.5", kReal, 3.5},
      {"7/2", kInteger, 3},      {"-7/2", kInteger, -3},    {"1.0D+3", kReal, 1000},
      {"2.5d-1*4", kReal, 1},    {"1d2", kReal, 100},       {"90d", kReal, std::numbers::pi / 2},
  };
  for (const auto& [text, type, value] : kCases) {
    Parameter& record = Global("X", text, type);
    EXPECT_TRUE(parameters_.Evaluate(record, 0)) << text;
    EXPECT_EQ(record.value, value) << text;
  }
  EXPECT_THAT(messages_.Take(), IsEmpty());
}

TEST_F(BlockParameters, AnythingButAFiniteNumberFailsOnceAsAnErrorThatSaysWhy) {
  parameters_.Declare({.name = "T", .type = ParameterType::kText, .text = "steel"});
  const struct {
    const char* text;
    const char* cause;
  } kCases[] = {
      {"", "Syntax error"},
      {"1+", "Syntax error"},
      {"(-8)^1.5", "its value is not a finite number"},
      {"1.0/0.0", "Divide by zero"},
      {"acosh(0)", "Domain violation"},
      {"sqrt(-1.0)", "Domain violation"},
      {"mod(7,0)", "Divide by zero"},
      {"ctn(0.0)", "Domain violation"},
      // Results that Fortran leaves undefined.
      {"atan2(0.0,0.0)", "Domain violation"},
      {"atan2(-0.0,-0.0)", "Domain violation"},
      {"csc(0.0)", "Domain violation"},
      {"atanh(1.0)", "Domain violation"},
      {"int(3.0e10)", "Result beyond the range of an integer"},
      {"nint(-2147483648.5)", "Result beyond the range of an integer"},
      {"int(1.0,2.0)", "Invalid number of arguments"},
      {"1e308*10", "its value is not a finite number"},
      {"{}", "Syntax error"},
      {"T+1", "T is not a number"},
      {"B", "B is not declared"},
      {"3e9", "its value 3e+09 is beyond the range of an integer"},
      {"foo(1.0)", "foo is no function that a parameter expression may call"},
      // The engine reads "7.85e-" as 7.85: a deck never means that.
      {"7.85e-", "the number 7.85e- has no digits in its exponent"},
      {"2*1.0E", "the number 1.0E has no digits in its exponent"},
      {"1.5e+ *2", "the number 1.5e+ has no digits in its exponent"},
  };
  for (const auto& [text, cause] : kCases) {
    // The integer type is what lets 3e9 fail: it is finite, but above 2147483647.
    Parameter& record = Global("X", text, kInteger);
    EXPECT_FALSE(parameters_.Evaluate(record, 0)) << text;
    // The first call settles the record at 0, and the second accepts that value. Repeating the
    // failure here would put a second message in the list checked below.
    EXPECT_TRUE(parameters_.Evaluate(record, 0)) << text;
    EXPECT_EQ(record.value, 0) << text;
    EXPECT_THAT(messages_.Take(),
                ElementsAre("2: Parameter Expression (X) cannot be evaluated: " +
                            std::string(cause) + ". Expression: " + text +
                            " | Parameter expression cannot be evaluated, instead set to 0. The "
                            "original expression will be retained."))
        << text;
  }
  // Of all these failures, only a name without a declaration reaches the hook; T is declared, as
  // text, and does not.
  EXPECT_THAT(not_found_, ElementsAre("B"));
}

TEST_F(BlockParameters, WhatUsesAFailedExpressionFailsToo) {
  Global("BAD", "2*(3+");
  EXPECT_EQ(Value("BAD"), std::nullopt);
  // Drops the message about BAD, so that the check below sees the one about THICK alone.
  messages_.Take();
  Global("THICK", "BAD*2");
  EXPECT_EQ(Value("THICK"), std::nullopt);
  EXPECT_THAT(messages_.Take(),
              ElementsAre(HasSubstr("(THICK) cannot be evaluated: it uses BAD, which cannot be "
                                    "evaluated. Expression: BAD*2")));
}

TEST_F(BlockParameters, ACycleIsReportedAndSharedIdsAreNone) {
  // The reference is read again after three more declarations, so the store has to keep its
  // records at fixed addresses.
  const Parameter& a = Global("A", "B+1");
  Global("B", "A+1");
  // C and D share an id but form no cycle: C is 3*3 = 9. Detection therefore cannot go by id.
  Global("C", "D*D").id = 77;
  Global("D", "3").id = 77;
  parameters_.FinishRead();

  EXPECT_THAT(messages_.Take(),
              ElementsAre(HasSubstr("cyclic dependency for the parameter expression (A)"),
                          HasSubstr("(B) cannot be evaluated: A depends on its own value"),
                          HasSubstr("(A) cannot be evaluated: it uses B")));
  EXPECT_TRUE(a.cyclic);
  EXPECT_EQ(Value("A"), std::nullopt);
  EXPECT_EQ(Value("C"), 9);
}

TEST_F(BlockParameters, AChainOfAnyLengthEvaluates) {
  Number("P0", 0);
  // Asking for the last name first pulls in 20000 links, each adding 1 to P0 = 0. An evaluator
  // that recursed once per link would depend on the depth of the stack.
  for (int i = 1; i <= 20000; ++i) Global("P" + std::to_string(i), "1+P" + std::to_string(i - 1));
  EXPECT_EQ(factory_.GetIntParameterValue("P20000", 0), 20000);
}

TEST_F(BlockParameters, LocalNamesAreSeenInTheirSubmodelAndBelow) {
  // Sub-model 3 lies in 2, 2 in 1 and 1 in the top level. Sub-models 4 and 5 name each other as
  // parent, so a search that climbs from 4 has to notice the loop and end.
  parameters_.SetParentScope(1, 0);
  parameters_.SetParentScope(2, 1);
  parameters_.SetParentScope(3, 2);
  parameters_.SetParentScope(4, 5);
  parameters_.SetParentScope(5, 4);
  Number("P", 10, 1, true);
  Number("P", 30, 3, true);
  Number("G", 7, 3);

  // A search starts in the given sub-model and climbs: from 2 it finds the 10 of sub-model 1,
  // while 3 has its own 30. Names keep their letter case, so p is not P. G is not local and is
  // seen from 4, although it was declared in 3.
  EXPECT_EQ(Value("P", 0), std::nullopt);
  EXPECT_EQ(Value("P", 4), std::nullopt);
  EXPECT_EQ(Value("p", 1), std::nullopt);
  EXPECT_EQ(Value("P", 2), 10);
  EXPECT_EQ(Value("P", 3), 30);
  EXPECT_EQ(Value("G", 4), 7);
  EXPECT_EQ(factory_.GetRealParameterValue("P", 31), 30) << "include 31 lies in sub-model 3";

  // A local name clashes only with a local one in the same sub-model, so P in 2 and a local G in 3
  // are new. A global name clashes wherever the first was declared, here G given in 0 after 3.
  EXPECT_FALSE(parameters_.CheckBlockParameterDuplicate("P", 2, true, 8, "deck"));
  EXPECT_FALSE(parameters_.CheckBlockParameterDuplicate("G", 3, true, 8, "deck"));
  EXPECT_TRUE(parameters_.CheckBlockParameterDuplicate("P", 3, true, 8, "deck"));
  EXPECT_TRUE(parameters_.CheckBlockParameterDuplicate("G", 0, false, 9, "deck"));
  // Index 1 holds G only if the two calls that returned false reported nothing.
  EXPECT_EQ(messages_.Take().at(1),
            "1: Duplicate Parameter with name G found on line 9, for file deck | Second Parameter "
            "definition will be ignored. @deck:9");
}

TEST_F(BlockParameters, ACardWaitsForTheInputsOfAnExpression) {
  // COUNT needs HALF, which needs N, and N is not declared yet. The lookups therefore answer as if
  // nothing were there.
  Global("COUNT", "HALF*2", kInteger);
  Global("HALF", "abs(N)");
  Global("LOST", "NEVER");
  EXPECT_EQ(factory_.GetParameterType("COUNT", 0), ParameterType::kUnknown);
  EXPECT_EQ(factory_.FindParameter("LOST", 0), nullptr);
  EXPECT_THAT(messages_.Take(), IsEmpty());

  Number("N", -2.7);
  EXPECT_EQ(factory_.GetIntParameterValue("N", 0), -2);
  EXPECT_EQ(factory_.GetStringParameterValue("N", 0), "");
  // HALF keeps its fraction: 2.7*2 = 5.4, and only COUNT is cut to 5. Cutting HALF as well would
  // give 4.
  EXPECT_EQ(factory_.GetIntParameterValue("COUNT", 0), 5);

  // From here on no declaration can come, so LOST gets its record and NEVER is passed to the hook.
  parameters_.EndDeclarations();
  EXPECT_NE(factory_.FindParameter("LOST", 0), nullptr);
  EXPECT_THAT(not_found_, ElementsAre("NEVER"));
}

TEST_F(BlockParameters, FieldExpressionsGetHiddenParameters) {
  const Parameter& n = Number("N", 3.5);
  // Takes the name N_3, so the hidden real parameter made below has to be called something else.
  Number("N_3", 0);
  const auto read = [&](std::string text, bool integer) {
    // The call replaces text with the name of the parameter that stands for it, so it has to run
    // before the pair copies text.
    const double value = parameters_.CreateExpressionParameter(text, integer, {.entity_id = 9}, 0);
    return std::pair(text, value);
  };
  // A bare name needs no hidden parameter: the field refers to N itself, which gains a use.
  EXPECT_THAT(read("&N>", false), testing::Pair("N", 3.5));
  EXPECT_EQ(n.uses.size(), 1u);
  // 3.5*3 = 10.5, cut to 10 for an integer field.
  EXPECT_THAT(read("N*3>", true), testing::Pair("NN_3", 10));
  EXPECT_THAT(read("-N>", false), testing::Pair("N_4", -3.5));
  EXPECT_EQ(parameters_.FindParameter("N_4", 0)->uses.at(0).entity_id, 9u);
}

TEST_F(BlockParameters, EditsAfterTheReadTakeEffect) {
  Parameter& a = Number("A", 2);
  Parameter& b = Global("B", "A*2");
  int field = 0;
  // The handler writes through this pointer when the read finishes, so field has to be alive at
  // that moment.
  b.uses.push_back({.write_back_target = &field, .write_back = true});
  parameters_.FinishRead();
  EXPECT_EQ(field, 4);

  a.SetValue(5);
  // Clearing the flag makes the next lookup compute 5*2 instead of returning the stored 4.
  b.evaluated = false;
  EXPECT_EQ(Value("B"), 10);
  // B has been evaluated twice by now, yet A lists it as a user once.
  ASSERT_EQ(a.uses.size(), 1u);
  EXPECT_EQ(a.uses[0].entity_id, b.id);

  parameters_.store().Rename(a, "Z");
  parameters_.store().Remove(b);
  EXPECT_EQ(Value("Z"), 5);
  EXPECT_EQ(Value("A"), std::nullopt);
  EXPECT_EQ(Value("B"), std::nullopt);
}

}  // namespace
}  // namespace quarion
