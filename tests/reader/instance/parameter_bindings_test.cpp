#include "reader/instance/parameter_bindings.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "runtime/text/format.hpp"

namespace quarion {
namespace {

using testing::ElementsAre;

/// Each field that names a parameter, as "ATTRIBUTE[row]=&NAME@line", in the order given.
std::vector<std::string> Listed(const ParameterBindings& bindings) {
  std::vector<std::string> listed;
  bindings.ForEach([&](const ParameterBindings::Binding& binding) {
    listed.push_back(Printf("%s[%d]=%s%s@%u", binding.attribute, binding.row,
                            binding.negated ? "-&" : "&", binding.name, binding.line));
  });
  return listed;
}

// Whatever order the fields come in (two lists read row by row, scalars among them), they are
// given by attribute name, then by row, with a scalar before the rows of a list of its name.
TEST(ParameterBindings, GivesTheFieldsByNameThenRowHoweverTheyCame) {
  ParameterBindings bindings;
  bindings.Bind("Y", "O1", 1, false, 0, 11);
  bindings.Bind("X", "A1", 1, false, 0, 11);
  bindings.Bind("Y", "O1", 0, true, 0, 10);
  bindings.Bind("X", "A1", 0, false, 0, 10);
  bindings.Bind("E", "Z", -1, false, 0, 3);
  bindings.Bind("X", "A1", 2, false, 0, 12);
  bindings.Bind("RHO", "A", -1, false, 0, 2);
  bindings.Bind("LONG_NAME_OF_A_PARAMETER", "O1", 2, false, 0, 12);
  bindings.Bind("NU", "A1", -1, true, 0, 4);
  EXPECT_THAT(Listed(bindings),
              ElementsAre("A[-1]=&RHO@2", "A1[-1]=-&NU@4", "A1[0]=&X@10", "A1[1]=&X@11",
                          "A1[2]=&X@12", "O1[0]=-&Y@10", "O1[1]=&Y@11",
                          "O1[2]=&LONG_NAME_OF_A_PARAMETER@12", "Z[-1]=&E@3"));
  EXPECT_EQ(bindings.size(), 9u);
  EXPECT_EQ(bindings.NameOf("O1", 2), "LONG_NAME_OF_A_PARAMETER");
  EXPECT_EQ(bindings.NameOf("O1", 3), "");
  EXPECT_EQ(bindings.NameOf("O", 0), "");
}

// The first parameter and the first sign stay; a sign given first is the field's; a field
// removed takes a new parameter and sign, and its companion goes with it.
TEST(ParameterBindings, KeepsTheFirstOfEachFieldUntilItIsRemoved) {
  ParameterBindings bindings;
  bindings.SetSign("E", 0, true);
  bindings.Bind("P1", "E", 0, false, 7, 5);
  bindings.Bind("P2", "E", 0, false, 0, 6);
  bindings.SetSign("E", 0, false);
  EXPECT_EQ(bindings.NameOf("E", 0), "P1");
  EXPECT_TRUE(bindings.IsNegated("E", 0));
  EXPECT_EQ(bindings.CompanionOf("E", 0), 7u);

  bindings.SetSign("E", 1, true);
  EXPECT_EQ(bindings.size(), 1u);
  EXPECT_THAT(Listed(bindings), ElementsAre("E[0]=-&P1@5"));

  bindings.Remove("E", 0);
  EXPECT_EQ(bindings.NameOf("E", 0), "");
  EXPECT_FALSE(bindings.IsNegated("E", 0));
  EXPECT_EQ(bindings.CompanionOf("E", 0), 0u);
  EXPECT_TRUE(bindings.empty());
  EXPECT_TRUE(bindings.HasAny());
  EXPECT_TRUE(bindings.IsNegated("E", 1));
  bindings.SetSign("E", 0, false);
  bindings.Bind("P2", "E", 0, true, 0, 6);
  EXPECT_THAT(Listed(bindings), ElementsAre("E[0]=&P2@6"));
  bindings.Remove("E", 1);
  EXPECT_FALSE(bindings.IsNegated("E", 1));

  bindings.Clear();
  EXPECT_FALSE(bindings.HasAny());
  EXPECT_THAT(Listed(bindings), ElementsAre());
}

// Two long lists read row by row, each field naming a parameter of its own: every name stays its
// field's, past the few names that are looked through whole.
TEST(ParameterBindings, KeepsTheNameOfEachFieldOfLongListsReadSideBySide) {
  constexpr int kRows = 20000;
  ParameterBindings bindings;
  for (int row = 0; row < kRows; ++row) {
    bindings.Bind(Printf("X%d", row), "A1", row, false, 0, row);
    bindings.Bind(row % 2 ? "Y" : "Z", "O1", row, row % 3 == 0, 0, row);
  }
  ASSERT_EQ(bindings.size(), 2u * kRows);
  std::vector<std::string> listed = Listed(bindings);
  EXPECT_EQ(listed[0], "A1[0]=&X0@0");
  EXPECT_EQ(listed[kRows - 1], Printf("A1[%d]=&X%d@%d", kRows - 1, kRows - 1, kRows - 1));
  EXPECT_EQ(listed[kRows], "O1[0]=-&Z@0");
  EXPECT_EQ(listed[kRows + 7], "O1[7]=&Y@7");
  for (int row = 0; row < kRows; row += 997) {
    EXPECT_EQ(bindings.NameOf("A1", row), Printf("X%d", row));
    EXPECT_EQ(bindings.IsNegated("O1", row), row % 3 == 0);
  }
}

}  // namespace
}  // namespace quarion
