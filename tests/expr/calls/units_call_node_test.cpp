#include <gmock/gmock.h>

#include <numbers>

#include "expr/calls/unit_scaling.hpp"
#include "expr/kit/expression_kit.hpp"
#include "expr/parser/context.hpp"
#include "expr/parser/symbol_table.hpp"
#include "expr/template/template_function.hpp"
#include "quarion/host.hpp"
#include "support/environment.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;

/// A host for which the units of an expression are its text.
ValuePtr UnitsOf(FunctionArgs& args) { return args.Take(0); }

// Shared by all tests here, so the fixture clears it before each one, and loops clear it between
// rounds.
std::vector<std::string> requests;

/// Converts the variable `degrees`, fails for three others, and leaves the rest alone.
ValuePtr ConvertUnits(FunctionArgs& args) {
  // The arguments are the value, its present units and the wanted ones. As UnitsOf returns the
  // expression text, the present units are that text, and an argument's spelling selects the
  // branch taken below.
  const std::string& from = args[1].strings()[0];
  requests.push_back(from + " to " + args[2].strings()[0]);
  if (from == "degrees") return MakeScalar(args[0].number() / 180 * std::numbers::pi);
  if (from == "says_error") return MakeString("Error");
  if (from == "gives_nothing") return nullptr;
  if (from == "fails") throw FunctionFailure("no such unit");
  if (from == "lower_error") return MakeString("error");
  if (from == "padded_error") return MakeString("Error ");
  if (from == "km") return MakeScalar(args[0].number() * 1000);
  if (from.ends_with("++")) return nullptr;
  return args.Take(0);
}

// Hands back its second argument, the one declared to expect s, so a result shows directly what
// the conversion delivered.
ValuePtr Second(FunctionArgs& args) { return args.Take(1); }

class Units : public testing::Test {
 protected:
  Units() {
    requests.clear();
    InstallHost(parser_);
    for (const char* name : {"kth", "pair"}) {
      RegisterFunction(name, Second, 2);
      SetArgumentUnits(name, {"", "s"});
    }
  }

  // Static and given the parser, so that tests can equip a second parser without units mode with
  // the same host and variables.
  static void InstallHost(MathParser& parser) {
    MathParserImplementation& context = parser.GetImplementation();
    // The two functions below go into this parser's own table, which is switched on first.
    context.EnableLocalFunctionTable(true);
    context.RegisterLocalFunction("getunitsfromexpression", UnitsOf, 1);
    context.RegisterLocalFunction("dounitconversion", ConvertUnits, 3);
    // The name km is left out on purpose: one test needs it to be unknown at first.
    for (const char* name : {"degrees", "says_error", "gives_nothing", "fails", "lower_error",
                             "padded_error", "t", "mirf"}) {
      parser.SetVariable(90.0, name);
    }
  }

  MathParser parser_{/*units_mode=*/true};
};

TEST_F(Units, ConvertsTheArgumentsThatExpectAUnit) {
  // 90 degrees become pi / 2, hence a sine of 1. The other results are unchanged values, because
  // the host passes t and -t through and abs expects no unit. The unknown variable fails before
  // the host is asked, so it adds no request.
  ExpectResults(parser_, {
                             {"sin(degrees)", 1},
                             {"pair(1, -t, 3)", -90},
                             {"kth(2 * mirf, t)", 90},
                             {"abs(degrees)", 90},
                             {"cos(unset)", Fails("Unknown symbol \"unset\"")},
                         });
  EXPECT_THAT(requests, ElementsAre("degrees to rad", "-t to s", "t to s"));
}

TEST_F(Units, AFailedConversionIsSilentAndNeverTriedAgain) {
  for (const std::string name : {"says_error", "gives_nothing", "fails"}) {
    requests.clear();
    // Compiled once and run twice, because the memory of a failed conversion belongs to the
    // compiled call. Both runs give 90 + 1 = 91 from the unconverted value, yet the host is asked
    // a single time.
    const auto call = parser_.CompileExpression("pair(0, " + name + ") + 1");
    for (int run = 0; run < 2; ++run) {
      const ValuePtr result = parser_.EvaluateExpression(*call);
      ASSERT_TRUE(result) << parser_.GetErrorMessage();
      EXPECT_EQ(result->number(), 91);
    }
    EXPECT_THAT(requests, ElementsAre(name + " to s"));
  }
}

TEST_F(Units, ACallThatFallsBackEvaluatesEachArgumentOnce) {
  // The second argument's conversion fails after the first was converted: the plain call gets the
  // values as they were, and n is counted up once.
  ExpectResults(parser_, {{"n = 0", 0}, {"pair(0, n++), n", 1}, {"pair(n++, degrees++), n", 2}});
  // Without units mode the same expression must count n the same way, so the fallback has no side
  // effect of its own.
  MathParser plain;
  InstallHost(plain);
  ExpectResults(plain, {{"n = 0", 0}, {"pair(0, n++), n", 1}});
}

TEST_F(Units, AnArgumentThatFailsLeavesConversionOn) {
  const auto call = parser_.CompileExpression("pair(0, km)");
  // The argument itself fails here, not its conversion. If the call took this for a failed
  // conversion it would stop asking the host, and the second run would give 2 instead of 2 * 1000
  // = 2000.
  EXPECT_FALSE(parser_.EvaluateExpression(*call));
  EXPECT_EQ(parser_.GetErrorMessage(), "Unknown symbol \"km\"");
  parser_.SetVariable(2.0, "km");
  const ValuePtr result = parser_.EvaluateExpression(*call);
  ASSERT_TRUE(result) << parser_.GetErrorMessage();
  EXPECT_EQ(result->number(), 2000);
}

TEST_F(Units, OnlyTheExactTextErrorIsAFailedConversion) {
  // Any other text is what the conversion gave, and the function receives it.
  ExpectResults(parser_, {{"pair(0, lower_error)", "error"}, {"pair(0, padded_error)", "Error "}});
}

TEST_F(Units, NothingIsConvertedOutsideUnitsModeOrForLongCalls) {
  MathParser plain;
  InstallHost(plain);
  ValueOf(plain, "sin(degrees)");
  // Ten arguments put this call beyond the length for which conversion is done. It runs before the
  // suppression below begins, so that length alone accounts for the missing request.
  ValueOf(parser_, "pair(1, t, 3, 4, 5, 6, 7, 8, 9, 10)");
  // Works for as long as the object lives, here to the end of the test, and affects a parser that
  // is in units mode.
  const MathParser_NS::UnitsSuppression suppressed;
  ValueOf(parser_, "sin(degrees)");
  EXPECT_THAT(requests, ElementsAre());
}

TEST_F(Units, OnlyTheAngleAndFilterFunctionsExpectUnits) {
  // The host passes "times" on unchanged, so any conversion shows only as a request.
  parser_.SetVariable(Row({0, 0.5, 1, 1.5}), "times");
  ExpectResults(parser_, {{"freq(times)", Row({0, 0.5, 1, 1.5})}});
  // The names are easily swapped: rtod takes radians and dtor takes degrees, and the requests must
  // match what goes in.
  ValueOf(parser_, "tan(t) + rtod(t) + dtor(t)");
  EXPECT_THAT(requests, ElementsAre("t to rad", "t to rad", "t to deg"));
}

// The time axis is converted to s and the class to Hz; the signal keeps the units it has.
TEST_F(Units, TheFilterAsksForSecondsAndHertzAndLeavesTheSignal) {
  parser_.SetVariable(Row({0, 0.5, 1, 1.5}), "times");
  parser_.SetVariable(Row({1, 2, 3, 4}), "signal");
  parser_.SetVariable(60.0, "cfc");
  // Times 0.5 apart mean 2 samples per second, far too few for a class of 60 to remove anything,
  // so the signal comes back as it was.
  ExpectResults(parser_, {{"saefilter(times, signal, cfc)", Row({1, 2, 3, 4})}});
  EXPECT_THAT(requests, ElementsAre("times to s", "cfc to Hz"));
}

// The weighting curves are given over frequencies in Hz: a spectrum over kHz, from a time axis in
// ms, would be weighted a thousand times too low.
TEST_F(Units, TheWeightingsAskForTheirFrequenciesInHertz) {
  parser_.SetVariable(Row({1000, 2000}), "frequencies");
  parser_.SetVariable(Row({1, 1}), "amplitudes");
  for (const char* weighting : {"dba", "dbb", "dbc", "dbu"}) {
    requests.clear();
    ValueOf(parser_, std::string(weighting) + "(frequencies, amplitudes)");
    EXPECT_THAT(requests, ElementsAre("frequencies to Hz")) << weighting;
  }
}

// Expecting s would normally cause a request for the argument. Being told names takes precedence:
// the function still receives the variable's name and the host is not asked.
TEST_F(Units, AFunctionThatIsToldNamesKeepsItsOwnArguments) {
  auto record = std::make_shared<FunctionRecord>();
  record->name = "named_units";
  record->function = [](FunctionArgs& args) {
    return MakeString(std::string(args.VariableName(0)));
  };
  record->by_name = true;
  record->argument_units = {"s"};
  RegisterUserFunction(std::move(record));
  ExpectResults(parser_, {{"named_units(degrees)", "degrees"}});
  EXPECT_THAT(requests, ElementsAre());
}

TEST_F(Units, AnExplicitFactorStopsConversionAndIsReportedOnce) {
  const ScopedVariable no_test_mode("QA_TEST_MODE", std::nullopt);
  const ScopedVariable no_start_time("STARTTIME", std::nullopt);
  // Must run before messages are captured. If this call counted as reported, the first message
  // expected below would be missing.
  ValueOf(parser_, "1 + cos(2*t)");  // Nobody listens yet, so this does not count as reported.

  const CapturedMessages messages;
  // Degrees converted by hand are no surprise, but only to the function as it is spelt.
  for (const char* text : {"1 + cos(2*t)", "1 + cos(2*t)", "sin(t*3.14/180)", "cos(t*1800)",
                           "SIN(t*3.14/180)", "pair(t/2, t/3)"}) {
    // Six calls leave three messages: the repeated cos call is not reported again, and sin with
    // 3.14/180 is accepted while SIN with the same factor is not. The factor also turns conversion
    // off, so there are no requests.
    ValueOf(parser_, text);
  }
  EXPECT_THAT(requests, ElementsAre());
  EXPECT_THAT(messages.lines(),
              ElementsAre("1: The function cos now supports unit expectations (automatic scaling "
                          "of parameters based on the units of the input curve).  It is being "
                          "called with an explicit scaling factor which may be unnecessary:  "
                          "1 + cos(2*t).",
                          testing::EndsWith("function SIN now supports unit expectations "
                                            "(automatic scaling of parameters based on the units "
                                            "of the input curve).  It is being called with an "
                                            "explicit scaling factor which may be unnecessary:  "
                                            "SIN(t*3.14/180)."),
                          testing::EndsWith("pair(t/2, t/3).")));
}

// Both bodies scale the argument of tan, with different factors so that the message tells which
// one caused it. Declaring units for aware makes the calls inside its body units-aware as well;
// the call inside unaware stays plain and silent.
TEST(TemplateFunctionUnits, OnlyAFunctionThatDeclaresUnitsHasUnitsAwareCalls) {
  const ScopedVariable no_test_mode("QA_TEST_MODE", std::nullopt);
  const ScopedVariable no_start_time("STARTTIME", std::nullopt);
  const CapturedMessages messages;
  MathParser parser(/*units_mode=*/true);
  templates::RegisterTemplateFunction(
      {.name = "unaware", .parameters = {"t"}, .body = "{return tan(7 * t)}"});
  templates::RegisterTemplateFunction(
      {.name = "aware", .parameters = {"t"}, .body = "{return tan(8 * t)}"});
  SetArgumentUnits("aware", {"s"});
  ExpectResults(parser, {{"unaware(0) + aware(0)", 0}});
  EXPECT_THAT(messages.lines(), ElementsAre(testing::EndsWith("tan(8 * t).")));
}

TEST(UnitScaling, TheEnvironmentAnswersWhereTheHostDoesNot) {
  const ScopedVariable off("ZW_UNIT_SCALING", "0");
  EnvironmentHooks& hooks = GetEnvironmentHooks();
  // The hooks are global, so they are copied here and put back at the end. The checks in between
  // use EXPECT, which continues after a failure and so still reaches the restore.
  const EnvironmentHooks original = hooks;
  hooks.primary = [](const std::string&) { return std::optional<std::string>("true"); };
  EXPECT_EQ(UnitScalingSetting(), "true");
  hooks.primary = [](const std::string&) { return std::optional<std::string>(""); };
  EXPECT_EQ(UnitScalingSetting(), "0");
  hooks = original;
}

// With no setting, scaling is on. Text that is neither true nor a number reads as zero, so "yes"
// switches it off, while -3 is not zero and leaves it on.
TEST(UnitScaling, IsOnUnlessTheSettingReadsAsZero) {
  EXPECT_TRUE(ParseUnitScaling(std::nullopt));
  for (const char* on : {"True", "1", " 7", "-3"}) EXPECT_TRUE(ParseUnitScaling(on)) << on;
  for (const char* off : {"FALSE", "0", "yes", ""}) EXPECT_FALSE(ParseUnitScaling(off)) << off;
}

}  // namespace
}  // namespace quarion::test
