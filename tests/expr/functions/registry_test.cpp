/*
 * Exercises lookup of functions by name and the routing of engine messages. Lookups go through
 * FindFunction, which sees the shared registry and, when one is passed, a caller's own table that
 * takes precedence. The registry outlives each test, so the tests use names of their own and
 * unregister or tolerate what they leave behind. Messages are checked as exact lists, which also
 * proves that the other steps of a test report nothing.
 */
#include "expr/functions/registry.hpp"

#include <gmock/gmock.h>

#include <algorithm>

#include "expr/builtins/builtins.hpp"
#include "expr/functions/messages.hpp"
#include "expr/functions/trust.hpp"
#include "expr/kit/expression_kit.hpp"
#include "support/environment.hpp"

namespace quarion::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Its address is what the lookup tests compare; the null result would matter only in a call.
ValuePtr Nothing(FunctionArgs&) { return nullptr; }

// The local owner ends with this call, so the returned pointer relies on the registry to keep the
// record. After a replacement or removal it must not be dereferenced.
const FunctionRecord* Define(FunctionKind kind, const std::string& name) {
  const auto record = MakeUserFunction(kind, name, 0, nullptr);
  RegisterUserFunction(record);
  return record.get();
}

class Registry : public testing::Test {
  void SetUp() override { RegisterBuiltins(); }
};

TEST_F(Registry, FindsInAnyCaseAndOwnFunctionsFirst) {
  // The clash is found regardless of case, and the refused call leaves the built-in record under
  // its lower-case name.
  EXPECT_FALSE(RegisterFunction("SIN", Nothing, 1));
  EXPECT_EQ(FindFunction("Sin")->name, "sin");

  FunctionTable own;
  EXPECT_TRUE(own.Add({"Sin", Nothing, 1}));
  EXPECT_EQ(FindFunction("sIN", &own)->function, Nothing);
  // A name that the own table lacks falls through to the very same shared record.
  EXPECT_EQ(FindFunction("cos", &own), FindFunction("cos"));
  EXPECT_EQ(FindFunction("no_such_function", &own), nullptr);
}

TEST_F(Registry, ListsBothTablesInOrderWithoutInternalNames) {
  FunctionTable own;
  own.Add({"mine", Nothing, 1});
  std::vector<std::string> names;
  for (const FunctionRecord* record : ListFunctions(&own)) names.push_back(record->name);
  EXPECT_TRUE(std::ranges::is_sorted(names));
  EXPECT_THAT(names, testing::IsSupersetOf({"mine", "sin"}));
  EXPECT_THAT(names, Not(Contains("csc")));
}

TEST_F(Registry, AScriptFunctionNeverDisplacesAnotherKind) {
  const CapturedMessages messages;
  // The built-in holds this name, so the script record itself, not a copy, is filed under the
  // prefixed name.
  const FunctionRecord* renamed = Define(FunctionKind::kTemplate, "Max");
  EXPECT_EQ(FindFunction("calqora.max"), renamed);
  // Removing by the bare name must leave the built-in alone.
  UnregisterTemplateFunction("max");
  EXPECT_EQ(FindFunction("max")->kind, FunctionKind::kBuiltin);

  Define(FunctionKind::kTemplate, "clash");
  // Two definitions of the same kind replace each other without a prefix or a message.
  const FunctionRecord* redefined = Define(FunctionKind::kTemplate, "clash");
  EXPECT_EQ(FindFunction("clash"), redefined);
  UnregisterTemplateFunction("clash");
  EXPECT_EQ(FindFunction("clash"), nullptr);

  Define(FunctionKind::kPython, "replaced");
  Define(FunctionKind::kExternal, "replaced");
  EXPECT_EQ(FindFunction("replaced")->kind, FunctionKind::kExternal);

  // A script function beside an external one goes under the prefix each time; the second
  // definition replaces the first there, and the external function keeps the bare name.
  const FunctionRecord* external = Define(FunctionKind::kExternal, "beside");
  Define(FunctionKind::kTemplate, "beside");
  const FunctionRecord* second = Define(FunctionKind::kTemplate, "beside");
  EXPECT_EQ(FindFunction("beside"), external);
  EXPECT_EQ(FindFunction("calqora.beside"), second);

  // A null record must be ignored without a message.
  RegisterUserFunction(nullptr);

  const auto renaming = [](const std::string& name) {
    return "1: Renaming function " + name + "@@unitsornounits to calqora." + name +
           "@@unitsornounits to avoid overwriting existing function.";
  };
  EXPECT_THAT(messages.lines(), ElementsAre(renaming("max"), renaming("beside"), renaming("beside")));
}

TEST_F(Registry, UnitsNeedARegisteredFunction) {
  const CapturedMessages messages;
  SetArgumentUnits("absent", {"m"});
  EXPECT_THAT(messages.lines(),
              ElementsAre("0: Function must be registered before setting argument units:  absent"));
}

TEST_F(Registry, UntrustedInputCannotFindWhatRunsPrograms) {
  constexpr BuiltinSpec kFamily[] = {
      {.name = "launch", .function = Nothing, .argument_count = 0, .trust = Trust::kTrustedOnly}};
  RegisterFunctions(kFamily);
  Define(FunctionKind::kExternal, "plug_in");
  // Clears the variable first, as a value from the outer environment could lift the restriction.
  const ScopedVariable unset("QRN_TRUST_INPUT", std::nullopt);
  {
    // The nested scope below ends at once; the restriction must last until the outer one ends.
    const UntrustedInputScope deck;
    { const UntrustedInputScope nested; }
    ExpectResults({
        {"launch()", Fails("Unknown function \"launch\"")},
        {"plug_in()", Fails("Unknown function \"plug_in\"")},
        {"abs(-1)", 1},
    });
    // Set while the outer scope is still active, the variable alone makes the function visible
    // again.
    const ScopedVariable lifted("QRN_TRUST_INPUT", "1");
    EXPECT_NE(FindFunction("launch"), nullptr);
  }
  EXPECT_NE(FindFunction("launch"), nullptr);
}

void ReportOneOfEach() {
  ReportError("e");
  ReportWarning("w");
  ReportMessage("m");
  ReportAnnotation("a\nb");
}

TEST(Messages, GoToTheHostOrElseToStandardError) {
  // Capture starts before the callback is installed. Since the final text holds one set of four
  // reports, the first set did not reach standard error.
  testing::internal::CaptureStderr();
  {
    const CapturedMessages messages;
    ReportOneOfEach();
    EXPECT_THAT(messages.lines(), ElementsAre("0: e", "1: w", "2: m", "3: a\nb"));
  }
  ReportOneOfEach();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error:  e\nwarning:  w\nm\nerror:  a\nb\n");
}

}  // namespace
}  // namespace quarion::test
