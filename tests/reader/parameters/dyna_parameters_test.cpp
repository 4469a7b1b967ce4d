/*
 * Feeds keyword text to ReadDynaParameterKeyword through an in-memory input and checks the
 * parameters that land in the handler. Faults of a card and repeated definitions come back through
 * the input's Report calls, whereas failed expressions and undeclared names arrive as host
 * messages. Expressions may use names that are defined later, so tests of such cases read all
 * their keywords first, call FinishRead and then look at values and messages. Unlike block
 * parameters, names here are found whatever their letter case.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "host_messages.hpp"
#include "reader/parameters/dyna_parameter_keyword.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Serves a keyword from a string, with the keyword line first. The lines are views into the
// caller's text, which has to outlive both this object and any line taken from it.
class TextInput : public DynaParameterInput {
 public:
  TextInput(std::string_view text, uint32_t include_id)
      : lines_(Split(text, '\n')), include_id_(include_id) {}

  // Past the last line this gives an empty view, so callers may still ask after ReadNextLine has
  // returned false.
  std::string_view Line() const override { return index_ < lines_.size() ? lines_[index_] : ""; }
  // Steps first and checks afterwards, so a false result leaves the position behind the last line.
  bool ReadNextLine() override { return ++index_ < lines_.size(); }
  // An empty line counts as data, and so does the position past the end. A reading loop therefore
  // has to stop on the result of ReadNextLine, not on this.
  bool IsDataLine() const override { return Line().find_first_of("*$") != 0; }
  // A comma within the first 11 columns makes the line free format. The commas of max(W,H) further
  // right in a fixed card do not, and a line without a comma gives npos, which is not below 11.
  bool IsFreeFormat() const override { return Line().find(',') < 11; }
  // The plus sign on the keyword line decides for the whole keyword, whichever line is current.
  bool IsLongFormat() const override { return lines_.front().ends_with('+'); }
  uint32_t IncludeId() const override { return include_id_; }
  // Moves the note out, so it goes to the first taker; in the tests that is the first definition.
  KeptLines TakeComments() override { return std::move(comments_); }
  std::optional<double> ReadRealField(size_t column, std::string_view /*name*/) override {
    // A field is 10 columns wide, or 20 in long format; column counts from 0.
    return LeadingReal(Slice(Line(), column, IsLongFormat() ? 20 : 10));
  }
  std::optional<int> ReadIntegerField(size_t column, std::string_view name) override {
    // Goes through the real field, so 2.5 in an integer field reads as 2.
    return TruncateToInt(*ReadRealField(column, name));
  }
  void Report(ParameterCardFault fault, std::string_view argument) override {
    // Writes the fault as its number, so reordering the enumerators of ParameterCardFault breaks
    // the expected strings.
    reports_.push_back(std::to_string(static_cast<int>(fault)) + " " + std::string(argument) +
                       " @" + std::to_string(index_ + 1));
  }
  uint32_t LineNumber() const override { return static_cast<uint32_t>(index_ + 1); }
  void Report(const Redefinition& again) override {
    // A continued expression holds a line break, shown here as a bar: 1 continued by +1 prints as
    // 1|+1.
    reports_.push_back(Printf(
        "%s again %s @%u: %s, %s", again.first.name, Replaced(again.given, "\n", "|"), again.line,
        again.same ? "same" : "other", again.first.accepted ? "accepted" : "ignored"));
  }

  /// What was reported, as "fault argument @line".
  std::vector<std::string> reports_;

 private:
  std::vector<std::string_view> lines_;
  size_t index_ = 0;
  uint32_t include_id_;
  KeptLines comments_ = [] {
    KeptLines lines;
    lines.Append("$ note");
    return lines;
  }();
};

class DynaParameters : public testing::Test {
 protected:
  /// Returns the line at which the keyword ended.
  std::string_view Read(std::string_view keyword, uint32_t include_id = 0) {
    // The input dies with this call, but the returned line points into the keyword's characters
    // and stays valid as long as the caller's text does.
    TextInput input(keyword, include_id);
    ReadDynaParameterKeyword(input, parameters_);
    // Adds to what earlier reads reported, so a test that checks reads separately has to clear
    // reports_ in between.
    std::ranges::move(input.reports_, std::back_inserter(reports_));
    return input.Line();
  }
  double Value(std::string_view name, uint32_t include_id = 0) {
    // Starts from a number that no test expects, so a lookup that finds nothing shows up as a
    // mismatch.
    double value = -999;
    parameters_.GetParameterValue(name, value, include_id);
    return value;
  }
  // Looks from the top level and dereferences the result at once, so the name has to exist there.
  const Parameter& Record(std::string_view name) { return *parameters_.FindParameter(name, 0); }

  HostMessages messages_;
  tqDynaParamEvaluationImplHandler parameters_;
  std::vector<std::string> reports_;
};

TEST_F(DynaParameters, ReadsValuesInEveryFormat) {
  // The first card is fixed: pairs of a 10-column name and a 10-column value. The type letter may
  // be of either case, the blank within N N is dropped, and the empty third pair is skipped. The
  // free line after the comment shows that the format is decided line by line. Reading stops at
  // *NODE without consuming it.
  EXPECT_EQ(Read("*parameter\n"
                 "R THICK          2.5I  N N             4                    cMAT       mild st\n"
                 "$ a comment\n"
                 "rA,1.5, IB , 7,RCUT\n"
                 "RD               3.0RSHORT\n"
                 "*NODE"),
            "*NODE");
  // The plus sign doubles the fields to 20 columns, which leaves room for the longer name.
  Read(
      "*PARAMETER+\n"
      "RA_LONG_NAME                       0.125IK                                    12");

  EXPECT_EQ(Value("thick"), 2.5);
  EXPECT_EQ(Record("NN").type, ParameterType::kInteger);
  EXPECT_EQ(Value("NN"), 4);
  EXPECT_EQ(Record("MAT").text, "mild st");
  EXPECT_EQ(Value("A"), 1.5);
  EXPECT_EQ(Value("B"), 7);
  EXPECT_EQ(Value("A_LONG_NAME"), 0.125);
  EXPECT_EQ(Value("K"), 12);
  EXPECT_THAT(Record("THICK").comments->Lines(), ElementsAre("$ note"));
  // A definition that fills half its name field is read; a shorter one, and a free one without
  // its value, are told and left out.
  EXPECT_EQ(Value("SHORT"), 0);
  // THICK, NN, MAT, A, B, D, SHORT, A_LONG_NAME and K make nine; CUT left no record.
  EXPECT_EQ(parameters_.store().records().size(), 9u);
  EXPECT_THAT(messages_.Take(), IsEmpty());
  EXPECT_THAT(reports_, ElementsAre("1 RCUT @4"));
}

TEST_F(DynaParameters, ExpressionsContinueUntilTheNextDefinition) {
  // 169 columns, read whole rather than cut at the last column of the card.
  std::string terms;
  // Forty times 1.0 and the last 1.0 appended below add up to 41, so a text cut short would show
  // in the sum.
  for (int term = 0; term < 40; ++term) terms += "1.0+";
  // Ten blank columns mark a continuation, which is joined to AREA with a line break. In the free
  // line only the first comma parts name and expression; the one in max(W,H) belongs to the
  // expression. W is 2 and H is 5, both defined after their use, so AREA is 2*5+1 = 11 and N is
  // 5/2 cut to 2.
  Read(
      "*PARAMETER_EXPRESSION\n"
      "R AREA    W*H\n"
      "          +1\n"
      "iN,max(W,H)/2\n"
      "rW        2\n"
      "RH        W+3\n"
      "R LONGX   " +
      terms + "1.0");
  parameters_.FinishRead();
  EXPECT_EQ(Record("LONGX").value, 41);

  EXPECT_EQ(Record("AREA").expression, "W*H\n+1");
  EXPECT_EQ(Record("AREA").value, 11);
  EXPECT_EQ(Record("N").value, 2);
  EXPECT_THAT(messages_.Take(), IsEmpty());
}

// The policy decides which definition stands; each that it tells of is reported with what it
// gives, and whether that is what the first gives: the same number or text, or the same
// expression as written.
TEST_F(DynaParameters, ThePolicyDecidesOnDuplicates) {
  // Each name is defined three times: as 1, as 1 continued by +1, and as 1 again. Under policy 2
  // the second stands, so the third is compared with 1|+1 and counts as other; under 1 and 3 it is
  // compared with the first and is the same. Policies 4 and 5 report nothing, yet 4 takes the
  // later value and 5 keeps the earlier.
  const struct {
    int policy;
    double value;
    std::vector<std::string> reports;
  } kCases[] = {
      {1, 1, {"P1 again 1|+1 @2: other, ignored", "P1 again 1 @2: same, ignored"}},
      {2, 2, {"P2 again 1|+1 @2: other, accepted", "P2 again 1 @2: other, accepted"}},
      {3, 1, {"P3 again 1|+1 @2: other, ignored", "P3 again 1 @2: same, ignored"}},
      {4, 2, {}},
      {5, 1, {}},
  };
  for (const auto& [policy, value, reports] : kCases) {
    const std::string digit = std::to_string(policy);
    parameters_.SetDuplicatePolicy(policy);
    Read("*PARAMETER_EXPRESSION\nRP" + digit + ",1");
    // Evaluates the first definition before the second arrives, so a replacement also has to
    // discard a result already computed.
    ASSERT_EQ(Value("P" + digit), 1);
    // The line that starts with a comma continues the expression. When the definition is refused,
    // its continuation has to be passed over too, or Q behind it would not be read properly.
    Read("*PARAMETER_EXPRESSION\nRp" + digit + ",1\n,+1\nRQ" + digit + ",5");
    EXPECT_EQ(Record("P" + digit).value, value) << policy;
    EXPECT_EQ(Value("Q" + digit), 5) << policy;
    Read("*PARAMETER_EXPRESSION\nRp" + digit + ", 1");
    EXPECT_EQ(reports_, reports) << policy;
    EXPECT_THAT(messages_.Take(), IsEmpty()) << policy;
    reports_.clear();
  }
  parameters_.SetDuplicatePolicy(1);
  // Numbers are compared by value, so 1.0 and 1. are the same, while the report quotes the text as
  // given, without outer blanks. A real 0 against the text T is other, since the types differ.
  Read("*PARAMETER\nR A,1.0\nR A,1.\nR A,2\nI N,3\nI N, 3 \nC T,abc\nC T,abd\nR T,0");
  EXPECT_THAT(reports_, ElementsAre("A again 1. @3: same, ignored", "A again 2 @4: other, ignored",
                                    "N again 3 @6: same, ignored", "T again abd @8: other, ignored",
                                    "T again 0 @9: other, ignored"));
}

TEST_F(DynaParameters, LocalNamesBelongToAnIncludeAndThoseBelow) {
  parameters_.SetParentScope(1, 0);
  parameters_.SetParentScope(2, 1);
  parameters_.SetParentScope(3, 0);
  Read("*PARAMETER\nRT,1");
  // Rt,9 repeats RT,2 in the same include, differing only in letter case. The first stays, which
  // is why include 2 sees 2 below.
  Read("*PARAMETER_LOCAL\nRT,2,Rt,9", 1);
  Read("*PARAMETER_EXPRESSION_LOCAL\nRU,T*10", 2);
  parameters_.FinishRead();

  EXPECT_EQ(Value("T", 3), 1);
  EXPECT_EQ(Value("t", 2), 2);
  EXPECT_EQ(Value("U", 2), 20);
  EXPECT_EQ(parameters_.FindParameter("U", 1), nullptr);
  EXPECT_THAT(messages_.Take(), ElementsAre(HasSubstr("Parameter t is found to have same name")));

  // The derived parameter belongs to the record that the name resolves to, not to its spelling or
  // the asking include. From include 3, t is the outer T and gives the same object; from include 2
  // it is the local T, so a second one is made with -2.
  const Parameter& outer = parameters_.DeriveNegatedParameter("T", false, -1, 0);
  EXPECT_EQ(&parameters_.DeriveNegatedParameter("t", false, -1, 3), &outer);
  EXPECT_EQ(parameters_.DeriveNegatedParameter("T", false, -2, 2).name, "NPar_2");
  EXPECT_EQ(Value("NPar_2", 2), -2);
}

TEST_F(DynaParameters, PlaceholdersAreFilledInOrReported) {
  // Supplies the line and file that the message below quotes, in place of the position within the
  // text being read.
  parameters_.SetPlaceSource([] { return tqDynaParamEvaluationImplHandler::Place{12, "car.k"}; });
  // The definition read later fills in this very record, so the reference then shows 4*2 = 8.
  const Parameter& early = parameters_.AddPlaceholder("EARLY", false);
  EXPECT_EQ(parameters_.Resolve("EARLY", 0), nullptr);
  Read("*PARAMETER_EXPRESSION\nREARLY,LATE*2\nRBAD,NEVER+1");
  Read("*PARAMETER\nRLATE,4");
  parameters_.FinishRead();

  EXPECT_EQ(early.value, 8);
  EXPECT_FALSE(early.unresolved);
  EXPECT_TRUE(Record("BAD").unresolved);
  EXPECT_THAT(messages_.Take(),
              ElementsAre("2: Parameter with name NEVER, referred in the expression NEVER+1 of "
                          "parameter BAD on line 12 for file car.k, not found in the model. |  "
                          "@car.k:12"));
}

// A name that the deck never declares is told once, by its own message: it is no 0 that makes
// the expression divide by zero, and what uses the expression fails with it.
TEST_F(DynaParameters, AnUndeclaredNameIsTheCauseOfTheFailureItLeadsTo) {
  Read("*PARAMETER_EXPRESSION\nR M       mod(7,NEVER)\nR L       log(NOPE)\nR USER    M+1");
  parameters_.FinishRead();
  // M and L get no evaluation message of their own, although both are marked as failed. USER,
  // which only uses M, is reported first, ahead of the two undeclared names.
  EXPECT_THAT(messages_.Take(),
              ElementsAre(HasSubstr("(USER) cannot be evaluated: it uses M, which cannot be "
                                    "evaluated. Expression: M+1"),
                          HasSubstr("Parameter with name NEVER, referred in the expression "
                                    "mod(7,NEVER) of parameter M"),
                          HasSubstr("Parameter with name NOPE, referred in the expression "
                                    "log(NOPE) of parameter L")));
  EXPECT_TRUE(Record("M").failed);
  EXPECT_TRUE(Record("L").failed);
}

// Each of the names that an expression may hold means what it means in Fortran: int and aint
// truncate, nint and anint round halves away from zero, mod keeps the sign of its dividend, and
// sign takes that of a signed zero.
TEST_F(DynaParameters, BuiltInNamesFollowFortran) {
  // mod(7.5,-2) is 7.5-3*2 = 1.5, with the sign of 7.5. The last case mixes letter cases to show
  // that function names ignore them: -2+1 = -1.
  const struct {
    const char* expression;
    double value;
  } kCases[] = {
      {"sin(0.5)", std::sin(0.5)},
      {"cos(0.5)", std::cos(0.5)},
      {"tan(0.5)", std::tan(0.5)},
      {"csc(0.5)", 1 / std::sin(0.5)},
      {"sec(0.5)", 1 / std::cos(0.5)},
      {"ctn(0.5)", 1 / std::tan(0.5)},
      {"ctn(1.0)", std::cos(1.0) / std::sin(1.0)},
      {"asin(0.5)", std::asin(0.5)},
      {"acos(0.5)", std::acos(0.5)},
      {"atan(0.5)", std::atan(0.5)},
      {"atan2(1.0,-1.0)", std::atan2(1.0, -1.0)},
      {"sinh(0.5)", std::sinh(0.5)},
      {"cosh(0.5)", std::cosh(0.5)},
      {"tanh(0.5)", std::tanh(0.5)},
      {"asinh(0.5)", std::asinh(0.5)},
      {"acosh(1.5)", std::acosh(1.5)},
      {"atanh(0.5)", std::atanh(0.5)},
      {"min(3.0,-1.0,2.0)", -1},
      {"max(3.0,-1.0,2.0)", 3},
      {"sqrt(2.0)", std::sqrt(2.0)},
      {"mod(7,3)", 1},
      {"mod(-7,3)", -1},
      {"mod(7.5,-2)", 1.5},
      {"abs(-2.5)", 2.5},
      {"sign(2.5,-1.0)", -2.5},
      {"sign(-2.5,3.0)", 2.5},
      {"sign(2.0,-0.0)", -2},
      {"sign(-2.0,0.0)", 2},
      {"int(-2.7)", -2},
      {"int(2.7)", 2},
      {"aint(-2.7)", -2},
      {"nint(-2.5)", -3},
      {"nint(2.5)", 3},
      {"nint(-2.4)", -2},
      {"anint(-2.5)", -3},
      {"anint(0.5)", 1},
      {"float(7)/2", 3.5},
      {"exp(1.0)", std::exp(1.0)},
      {"log(2.0)", std::log(2.0)},
      {"log10(1000.0)", 3},
      {"pi", std::numbers::pi},
      {"INT(-2.7)+Mod(7,3)", -1},
  };
  std::string keyword = "*PARAMETER_EXPRESSION\n";
  for (size_t i = 0; i < std::size(kCases); ++i) {
    std::string definition = "R X" + std::to_string(i);
    // Pads the name to its 10 columns so the expression starts in the next field. No comma then
    // falls within the first 11 columns, and calls such as mod(7,3) are not taken for free format.
    definition.resize(10, ' ');
    keyword += definition + kCases[i].expression + "\n";
  }
  Read(keyword);
  for (size_t i = 0; i < std::size(kCases); ++i) {
    EXPECT_DOUBLE_EQ(Value("X" + std::to_string(i)), kCases[i].value) << kCases[i].expression;
  }
  EXPECT_THAT(messages_.Take(), IsEmpty());
}

TEST_F(DynaParameters, AFailedExpressionIsAnErrorThatNamesItsCauseAndText) {
  // GOOD holds the valid neighbours of the bad exponents: 1.d2 is 100 and 2.5D-1 is 0.25. N2e ends
  // like a number cut short but is a name, worth 1, so the sum is 101.25.
  Read(
      "*PARAMETER_EXPRESSION\nR BAD     2*(3+\nR DIV     1.0/0.0\nR UNK     foo(1.0)\n"
      "R USER    BAD+1\nR CUT     7.85e-\nR CUTD    2.0d*3\nR GOOD    1.d2+N2e+2.5D-1");
  Read("*PARAMETER\nR N2e      1.0");
  parameters_.FinishRead();
  EXPECT_THAT(
      messages_.Take(),
      ElementsAre(
          HasSubstr("2: Parameter Expression (BAD) cannot be evaluated: Unmatched '('. "
                    "Expression: 2*(3+"),
          HasSubstr("2: Parameter Expression (DIV) cannot be evaluated: Divide by zero. "
                    "Expression: 1.0/0.0"),
          HasSubstr("2: Parameter Expression (UNK) cannot be evaluated: foo is no function that a "
                    "parameter expression may call. Expression: foo(1.0)"),
          HasSubstr("2: Parameter Expression (USER) cannot be evaluated: it uses BAD, which "
                    "cannot be evaluated. Expression: BAD+1"),
          // Not 7.85, nor 2 degrees: an exponent cut short is refused, as in a field.
          HasSubstr("2: Parameter Expression (CUT) cannot be evaluated: the number 7.85e- has "
                    "no digits in its exponent. Expression: 7.85e-"),
          HasSubstr("2: Parameter Expression (CUTD) cannot be evaluated: the number 2.0d has "
                    "no digits in its exponent. Expression: 2.0d*3")));
  EXPECT_EQ(Value("GOOD"), 101.25);
  // No placeholder is made of a function's name.
  EXPECT_EQ(parameters_.FindParameter("foo", 0), nullptr);
}

TEST_F(DynaParameters, AFieldExpressionThatFailsIsToldByItsFieldAndText) {
  std::string text = "2*(3+>";
  // The caller gets 0 at once and no message; the failure is told at FinishRead, with the
  // attribute name given here.
  const double value =
      parameters_.EvaluateInlineExpression(text, false, {.attribute_name = Symbol("RHO")}, 0);
  EXPECT_EQ(value, 0);
  EXPECT_THAT(messages_.Take(), IsEmpty());
  parameters_.FinishRead();
  EXPECT_THAT(messages_.Take(),
              ElementsAre(HasSubstr("2: The expression <2*(3+> of the field RHO cannot be "
                                    "evaluated: Unmatched '('.")));
}

// Each definition is read as its columns say, and told where that cannot be what the deck means.
TEST_F(DynaParameters, DefinitionsNotReadAsWrittenAreTold) {
  // Four definitions of 20 columns fill the 80 of a card, so the fifth starts in column 81.
  const std::string kFiveDefinitions =
      "R A       1.0       R B       2.0       R C       3.0       R D       4.0       R E       "
      "5.0";
  // Each field in 20 columns.
  const auto widened = [](std::string_view line) {
    // Pads each 10-column field to 20, which moves the fifth definition to column 161, just past
    // the 160 columns of a long card.
    std::string wide;
    for (size_t column = 0; column < line.size(); column += 10) {
      wide += std::string(Slice(line, column, 10)) + std::string(10, ' ');
    }
    return std::string(TrimRight(wide));
  };
  // A report begins with the number of its fault, and the value -999 means that no record was
  // made. In R X0 2.5 the number lies within the 10-column name field, so the name becomes X02.5
  // with value 0. An integer given as 2.5 is cut and told, while 2. loses nothing and is not. R B
  // fills less than half its name field and is left out.
  const struct {
    std::string keyword;
    std::string_view name;
    double value;
    std::vector<std::string> reports;
  } kCases[] = {
      {"*PARAMETER\nR X0 2.5", "X02.5", 0, {"0 R X0 2.5 @2"}},
      {"*PARAMETER_LOCAL\nR X0 2.5,", "X02.5", 0, {"0 R X0 2.5 @2"}},
      {"*PARAMETER_EXPRESSION\nR X0 2*3", "X02*3", 0, {"0 R X0 2*3 @2"}},
      {"*PARAMETER_TYPE\nI N 7", "N7", 0, {"0 I N 7 @2"}},
      {"*PARAMETER\nR X0      2.5", "X0", 2.5, {}},
      {"*PARAMETER\nR  X0", "X0", 0, {}},
      {"*PARAMETER_NOECHO\nI N       2.5", "N", 2, {"2 N = 2.5 @2"}},
      {"*PARAMETER\nI N       2.", "N", 2, {}},
      {"*PARAMETER_MUTABLE\nX FOO     1.0", "FOO", 1, {"3 X FOO @2"}},
      {"*PARAMETER\nR A              1.0R B", "A", 1, {"1 R B @2"}},
      {"*PARAMETER_TYPE\nR Y", "Y", -999, {"1 R Y @2"}},
      // A card holds four definitions: a fifth past its last column is told, not read.
      {"*PARAMETER\n" + kFiveDefinitions, "D", 4, {"4 " + kFiveDefinitions + " @2"}},
      {"*PARAMETER\n" + kFiveDefinitions, "E", -999, {"4 " + kFiveDefinitions + " @2"}},
      {"*PARAMETER_TYPE\nI N       7" + std::string(70, ' ') + "R E       5.0",
       "N",
       7,
       {"4 I N       7" + std::string(70, ' ') + "R E       5.0 @2"}},
      {"*PARAMETER+\n" + widened(kFiveDefinitions),
       "E",
       -999,
       {"4 " + widened(kFiveDefinitions) + " @2"}},
      // Commas part a card of no last column.
      {"*PARAMETER\nR A,1.0,R B,2.0,R C,3.0,R D,4.0,R E,5.0", "E", 5, {}},
  };
  for (const auto& [keyword, name, value, reports] : kCases) {
    SCOPED_TRACE(keyword);
    // A fresh handler for each case hides the fixture's, so names that recur, such as N and A, are
    // not duplicates of earlier ones.
    tqDynaParamEvaluationImplHandler parameters;
    TextInput input(keyword, 0);
    ReadDynaParameterKeyword(input, parameters);
    const Parameter* record = parameters.FindParameter(name, 0);
    EXPECT_EQ(record ? record->value : -999, value);
    EXPECT_EQ(input.reports_, reports);
  }
}

}  // namespace
}  // namespace quarion
