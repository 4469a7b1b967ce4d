/*
 * Evaluates expressions against one instance and its descriptor. A name counts only if the
 * descriptor declares it, so UNDECLARED reads as 0 although the instance holds 5.
 */
#include "reader/parameters/attribute_expression.hpp"

#include <gmock/gmock.h>

#include "descriptor/model/descriptor.hpp"

namespace quarion {
namespace {

TEST(AttributeExpression, NamesStandForTheInstancesValues) {
  KdDescriptor_t descriptor;
  descriptor.addSize(kCommonDomain, 1, "NB", "");
  descriptor.addObject(kCommonDomain, 16, 2, "MID", "");
  descriptor.addValueArray(kCommonDomain, ValueType::kFloat, 3, "X", "",
                           AttributeKind::kDynamicArray, {{1, false}});
  NOXPreObject instance("/PART", {}, {}, 1, 0);
  instance.AddIntValue("NB", 4);
  instance.AddIntValue("UNDECLARED", 5);
  instance.AddFloatValue("SCALAR", 6);
  instance.AddObjectValueById("MID", "MATERIAL", 30);
  instance.EditArray<double>("X") = {0.5, 1.5};

  // With row -1 no element of X is chosen and X+1 gives 1; row 1 picks 1.5, so X*NB+MID is
  // 1.5*4+30 = 36. Text that cannot be parsed, or a result that is not finite such as the root of
  // -4, gives nullopt.
  const struct {
    const char* text;
    int row;
    std::optional<double> value;
  } kCases[] = {
      {"2**3", -1, 8},
      {"&NB+1", -1, 5},
      {"X*NB+MID", 1, 36},
      {"X*NB", 0, 2},
      {"X*NB", 1, 6},
      {"X+1", -1, 1},
      {"UNDECLARED+1", -1, 1},
      {"sqrt(NB)", -1, 2},
      {"NB*1.5e+1", -1, 60},
      {"NB+", -1, std::nullopt},
      {"(-NB)^0.5", -1, std::nullopt},
  };
  NOXPreObjectAttributeHandler_t handler;
  for (const auto& [text, row, value] : kCases) {
    EXPECT_EQ(handler.EvaluateExpression(text, instance, descriptor, row), value) << text;
  }
}

}  // namespace
}  // namespace quarion
