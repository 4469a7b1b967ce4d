/*
 * Tests how a call in an expression evaluates its arguments, invokes the function and treats what
 * comes back: a value, nothing, an error or an exception. Small functions defined here echo their
 * arguments or misbehave in a chosen way, and are registered under the names the expressions use.
 * Registration is not tied to one parser, so lists that run without parser_ can call them too. The
 * later tests cover passing by name, re-entry and the lifetime of compiled calls.
 */
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "expr/functions/registry.hpp"
#include "expr/kit/expression_kit.hpp"
#include "expr/parser/error.hpp"

namespace quarion::test {
namespace {

using Body = std::function<ValuePtr(FunctionArgs&)>;

// Wraps a C++ callable as a function of the given kind, so that kinds normally backed by outside
// code can be tested without it.
void Define(FunctionKind kind, std::string name, Body body, bool by_name = false) {
  struct Backend : FunctionBackend {
    explicit Backend(Body body) : body(std::move(body)) {}
    ValuePtr Call(const FunctionRecord&, FunctionArgs& args) override { return body(args); }
    Body body;
  };
  auto record =
      MakeUserFunction(kind, std::move(name), 1, std::make_unique<Backend>(std::move(body)));
  // Has to be set before registration, which moves the record away.
  record->by_name = by_name;
  RegisterUserFunction(std::move(record));
}

// Returns the arguments as a row in the order received, which makes the order of evaluation
// visible.
ValuePtr Gather(FunctionArgs& args) {
  std::vector<double> numbers;
  for (std::size_t i = 0; i < args.size(); ++i) numbers.push_back(args[i].number());
  return MakeRow(std::move(numbers));
}

ValuePtr Nothing(FunctionArgs&) { return nullptr; }

/// For each argument, its variable's name, a colon, and its text if it is one.
ValuePtr Names(FunctionArgs& args) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < args.size(); ++i) {
    names.push_back(std::string(args.VariableName(i)) + ":" +
                    (args[i].IsSingleString() ? args[i].strings()[0] : ""));
  }
  return MakeStrings(std::move(names));
}

class Calls : public testing::Test {
 protected:
  Calls() {
    RegisterFunction("gather", Gather, 1);
    RegisterFunction("nothing", Nothing, 0);
  }

  MathParser parser_;
};

// With n++ as each argument, the row comes out as 0, 1, 2 and so on up to 149 if evaluation runs
// from left to right. In the failing call n stays 1, which shows that the arguments after the
// failure are not evaluated.
TEST_F(Calls, EvaluatesAnyNumberOfArgumentsFromLeftToRight) {
  std::string many = "gather(n++";
  std::vector<double> expected = {0};
  while (expected.size() < 150) {
    many += ", n++";
    expected.push_back(expected.back() + 1);
  }
  parser_.SetVariable(0.0, "n");
  ExpectResults(parser_, {
                             {"GATHER()", Row({})},
                             {many + ")", Row(expected)},
                             {"gather(n = 1, 1 / 0, n = 2)", Fails("Divide by zero")},
                             {"n", 1},
                         });
}

TEST_F(Calls, AFunctionWorksOnCopies) {
  ExpectResults({{"v = {-1, -2}, abs(v), v", Row({-1, -2})}});
}

TEST_F(Calls, FailuresGetThePositionOfTheInnermostCall) {
  const auto define = [](std::string name, Body body) {
    Define(FunctionKind::kHostCallback, std::move(name), std::move(body));
  };
  // Reports two errors and still returns a value: the first message wins and the value is dropped.
  define("complains", [](FunctionArgs&) {
    SetFunctionError("first");
    SetFunctionError("second");
    return MakeScalar(1);
  });
  define("refuses", [](FunctionArgs&) -> ValuePtr { throw FunctionFailure("refused"); });
  define("breaks", [](FunctionArgs&) -> ValuePtr { throw std::logic_error("bug"); });
  define("aborts", [](FunctionArgs&) -> ValuePtr { throw ParserCore_NS::AbortException{}; });

  for (const auto& [name, message] :
       {std::pair{"complains", "first"}, {"refuses", "refused"}, {"breaks", "Internal Error"}}) {
    ExpectResults(parser_, {{std::string("1 + abs(") + name + "(2))", Fails(message)}});
    // The text "1 + abs(" is 8 characters long, so position 8 is the start of the inner name, not
    // of abs.
    EXPECT_EQ(parser_.GetErrorPosition(), 8) << name;
  }
  // An abort is not an error: it passes through the enclosing abs and arrives as a special value.
  EXPECT_TRUE(ValueOf("1 + abs(aborts())").IsAbort());
}

TEST_F(Calls, NoValueIsTheEmptyOperandButAFailureOfOutsideCode) {
  ExpectResults({
      {"sin(nothing())", Fails("Invalid argument type")},
      {"nothing() + 1", Fails("Invalid addition type")},
      {"nothing() % 2", Fails("Invalid left hand side")},
      {"2 % nothing()", Fails("Invalid right hand side")},
  });
  using enum FunctionKind;
  // For these kinds a null result means that the call failed. It is tried with one and with ten
  // arguments, as short and long calls may take different paths.
  for (FunctionKind kind : {kExternal, kProgram, kMatrixLanguage, kPython}) {
    const std::string name = "silent" + std::to_string(static_cast<int>(kind));
    Define(kind, name, Nothing);
    ExpectResults({
        {name + "(1)", Fails("Error in function call")},
        {name + "(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)", Fails("Error in function call")},
    });
  }
  // Here a null result is a legitimate empty value, which size reports as 0 by 0.
  for (FunctionKind kind : {kHostCallback, kTemplate}) {
    const std::string name = "silent" + std::to_string(static_cast<int>(kind));
    Define(kind, name, Nothing);
    ExpectResults({{"size(" + name + "())", Row({0, 0})}});
  }
}

TEST_F(Calls, OnlyBareVariablesArePassedByName) {
  auto record = std::make_shared<FunctionRecord>();
  record->name = "names";
  record->function = Names;
  record->by_name = true;
  RegisterUserFunction(record);
  RegisterFunction("nameless", Names, 1);
  // Only a built-in is told names: the mark means nothing to a function of another kind.
  Define(FunctionKind::kTemplate, "scripted", Names, /*by_name=*/true);
  // An argument counts as bare only if it is the variable alone; -x and x[0] arrive without a
  // name. An unknown bare variable is no error for such a function: its own name arrives as text,
  // hence "unset:unset". Inside a larger expression it is evaluated and fails as usual.
  ExpectResults({
      {"x = {1, 2}, names(x, -x, x[0], 3, x)", Texts({"x:", ":", ":", ":", "x:"})},
      {"names(unset)", "unset:unset"},
      {"names(unset + 1)", Fails("Unknown symbol \"unset\"")},
      {"unset", Fails("Unknown symbol \"unset\"")},
      {"nameless(x)", ":"},
      {"scripted(x)", ":"},
      {"scripted(unset)", Fails("Unknown symbol \"unset\"")},
  });
}

TEST_F(Calls, ANodeMayBeEvaluatedFromWithinItsOwnArgument) {
  std::unique_ptr<MathParserExpression> countdown;
  Define(FunctionKind::kHostCallback, "again",
         [&](FunctionArgs&) { return parser_.EvaluateExpression(*countdown); });
  // Evaluating again() runs this same node while the outer call already holds its first argument.
  // If argument storage belonged to the node, the inner runs would overwrite the 4, 3 and 2 still
  // waiting, and the sum would not be 10.
  countdown = parser_.CompileExpression("n < 1 ? 0 : sum(gather(n--, again()))");
  parser_.SetVariable(4.0, "n");
  EXPECT_EQ(parser_.EvaluateExpression(*countdown)->number(), 4 + 3 + 2 + 1);
}

TEST_F(Calls, ACompiledCallSurvivesTheRemovalOfItsFunction) {
  Define(FunctionKind::kTemplate, "brief", [](FunctionArgs&) { return MakeScalar(5); });
  // The compiled expression must share ownership of the function record, or the evaluation after
  // the removal would use a destroyed one.
  const auto call = parser_.CompileExpression("brief()");
  UnregisterTemplateFunction("brief");
  EXPECT_EQ(parser_.EvaluateExpression(*call)->number(), 5);
}

}  // namespace
}  // namespace quarion::test
