#include "writer/deck_write.hpp"

#include <gtest/gtest.h>

namespace quarion {
namespace {

Parameter Declared(std::string name, std::uint32_t scope, std::string expression = {}) {
  Parameter parameter;
  parameter.name = std::move(name);
  parameter.scope = scope;
  parameter.value = 2.5;
  if (!expression.empty()) {
    parameter.is_expression = true;
    parameter.type = ParameterType::kRealExpression;
    parameter.expression = std::move(expression);
  }
  return parameter;
}

// The first parameter of a name is the written one; in any other sub-model the name is ambiguous.
TEST(SharedParameterNames, NameIsAmbiguousOutsideTheScopeOfItsFirst) {
  const Parameter first = Declared("THICK", 1);
  const Parameter second = Declared("THICK", 2);
  const Parameter alone = Declared("RHO", 2);
  SharedParameterNames names;
  for (const Parameter* parameter : {&first, &second, &alone}) names.Add(*parameter);

  EXPECT_EQ(names.WrittenInsteadOf(first), nullptr);
  EXPECT_EQ(names.WrittenInsteadOf(second), &first);
  EXPECT_FALSE(names.IsAmbiguous("THICK", 1));
  EXPECT_TRUE(names.IsAmbiguous("THICK", 2));
  EXPECT_FALSE(names.IsAmbiguous("RHO", 1));

  // Whole names only: a longer name that contains it is another one.
  const struct {
    const char* expression;
    bool ambiguous;
  } kCases[] = {{"THICK*2", true},
                {"2*(RHO+THICK)", true},
                {"THICKNESS+1", false},
                {"XTHICK", false},
                {"RHO", false}};
  for (const auto& c : kCases) {
    EXPECT_EQ(names.NamesAmbiguous(c.expression, 2), c.ambiguous) << c.expression;
  }
}

TEST(SharedParameterNames, ExpressionOfAnAmbiguousNameIsWrittenAsItsValue) {
  const Parameter first = Declared("T", 1);
  const Parameter second = Declared("T", 2);
  const Parameter uses = Declared("U", 2, "T*2");
  const Parameter clear = Declared("V", 1, "T*2");
  SharedParameterNames names;
  for (const Parameter* parameter : {&first, &second, &uses, &clear}) names.Add(*parameter);

  const Parameter written = WrittenParameter(uses, names);
  EXPECT_FALSE(written.is_expression);
  EXPECT_EQ(written.type, ParameterType::kReal);
  EXPECT_EQ(written.value, 2.5);
  EXPECT_TRUE(WrittenParameter(clear, names).is_expression);
}

TEST(DeckWrite, TakesTheFirstBeginOnly) {
  DeckWrite write;
  EXPECT_EQ(write.TakeBegin(BeginUnitsOf({"kg", "m", "s"})), nullptr);
  const BeginUnits* written = write.TakeBegin(BeginUnitsOf({"g", "mm", "ms"}));
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->text, "kg m s");
  EXPECT_FALSE(AreSameUnits(BeginUnitsOf({"g", "mm", "ms"}), *written));
  // Factors compare by value where the texts differ.
  EXPECT_TRUE(AreSameUnits(BeginUnitsOf({"1", "1e-3", "1"}), BeginUnitsOf({"1.0", "0.001", "1"})));
  EXPECT_FALSE(AreSameUnits(BeginUnitsOf({"1", "1e-3", "1"}), BeginUnitsOf({"1", "1", "1"})));
}

}  // namespace
}  // namespace quarion
