/*
 * Checks how a cell's printf format is split into fields, and how a table maps names to codes and
 * back.
 */
#include <gtest/gtest.h>

#include "descriptor/format/cell.hpp"
#include "descriptor/format/name_code_map.hpp"

namespace quarion {
namespace {

TEST(FieldFormat, TakesAPrintfFormatApart) {
  const auto parts = [](const char* format) {
    const FieldFormat field = Cell(CellKind::kValue, format).field;
    return std::tuple(field.width, field.precision, field.conversion, field.left_aligned);
  };
  EXPECT_EQ(parts("%010d"), std::tuple(10, -1, 'd', false));
  EXPECT_EQ(parts("%-100s"), std::tuple(100, -1, 's', true));
  EXPECT_EQ(parts("%20.12lg"), std::tuple(20, 12, 'g', false));
  // A missing width is 0, but a missing precision is -1.
  EXPECT_EQ(parts("%d"), std::tuple(0, -1, 'd', false));
  EXPECT_EQ(parts("%"), std::tuple(0, -1, '\0', false));
  // A literal has no conversion; its width is its length, five characters here.
  EXPECT_EQ(Cell(CellKind::kLiteral, "/MAT/").field.width, 5);
}

TEST(NameCodeMap, TellsGapsFromCodesOutsideItsRange) {
  // Two names share code 5, and the first one listed is given back. Codes run from -2 to 5: the
  // gap at 0 gives an empty name, while -3 and 6 give "NONE".
  const KdNameCodeMap_t table(-9, "NONE", {{"low", -2}, {"top", 5}, {"high", 5}});
  EXPECT_EQ(table.codeOf("high"), 5);
  EXPECT_EQ(table.codeOf("HIGH"), -9);
  EXPECT_EQ(table.nameOf(-2), "low");
  EXPECT_EQ(table.nameOf(5), "top");
  EXPECT_EQ(table.nameOf(0), "");
  EXPECT_EQ(table.nameOf(-3), "NONE");
  EXPECT_EQ(table.nameOf(6), "NONE");
}

}  // namespace
}  // namespace quarion
