/*
 * Evaluates expressions as text and compares each result, or its failure message, with a table.
 * The tests go from scalars against arrays to pairs of matrices, then to integer rules, refused
 * operands, texts and vector products. Shapes are part of the expected values: a row and a column
 * with the same elements are different results.
 */
#include <gtest/gtest.h>

#include "expr/kit/expression_kit.hpp"

namespace quarion::test {
namespace {

// Shared by the tests below, so that every operator has to refuse unsuitable shapes in the same
// words.
const Fails kIncompatible("Operands do not have compatible dimensions");

TEST(Arithmetic, ScalarsMeetEveryElementFromEitherSide) {
  ExpectResults({
      {"1 + {{1}, {2}}", Column({2, 3})},
      {"10 - {1, 2}", Row({9, 8})},
      {"{1, 2} - 10", Row({-9, -8})},
      {"{{1, 2}, {3, 4}} * 2", Matrix({{2, 4}, {6, 8}})},
      {"8 / {2, 4}", Row({4, 2})},
      {"7 \\ {2, 3}", Row({3, 2})},
      {"7 % {2, 4}", Row({1, 3})},
      {"2 ^ {3, 4}", Row({8, 16})},
      {"{1, 4, 9} ^ 0.5", Row({1, 2, 3})},
  });
}

TEST(Arithmetic, EachOperatorHasItsOwnRuleForTwoMatrices) {
  // Two rows multiply element by element, but a row times a column is the inner product: 1 * 3 + 2
  // * 4 = 11. Division by a square matrix solves x * M = row, so {7, 10} gives {1, 2}, because 1 +
  // 6 = 7 and 2 + 8 = 10. The last case asks for 65536 * 65536 elements, a count that would wrap
  // to 0 in 32 bits.
  ExpectResults({
      {"{1, 2} + {3, 4}", Row({4, 6})},
      {"{1, 2} + {{3}, {4}}", kIncompatible},
      {"{1, 2} - {{3}, {4}}", kIncompatible},
      {"{1, 2} ^ {{3}, {4}}", kIncompatible},
      {"{1, 2} * {3, 4}", Row({3, 8})},
      {"{1, 2} * {{3}, {4}}", 11},
      {"{{1}, {2}} * {3, 4}", Matrix({{3, 4}, {6, 8}})},
      {"{{1, 2}, {3, 4}} * {{1, 0, 2}, {1, 1, 0}}", Matrix({{3, 2, 2}, {7, 4, 6}})},
      {"{{1, 2}, {3, 4}} * {1, 1}", kIncompatible},
      {"{6, 8} / {{3}, {2}}", Row({2, 4})},
      {"{7, 10} / {{1, 2}, {3, 4}}", Row({1, 2})},
      {"{1, 2} / {{1, 2}, {2, 4}}", Fails("Right hand side is not invertible")},
      // Singular but for rounding, which is not noise to invert; small elements alone are fine.
      {"{1, 2, 3} / {{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}}",
       Fails("Right hand side is not invertible")},
      {"{1, 2} / {{1e-20, 0}, {0, 2e-20}}", Row({1e20, 1e20})},
      {"{{1, 2}, {3, 4}} / {1, 2}", kIncompatible},
      {"{7, 9} \\ {2, 4}", Row({3, 2})},
      {"{1, 2} \\ {{1, 2}, {3, 4}}", Fails("Integer divide not valid on matrices")},
      {"{1, 2} \\ {1, 2, 3}", kIncompatible},
      {"{5, 6, 7, 8} % {{2, 4}, {4, 5}}", Row({1, 2, 3, 3})},
      {"{1, 2} % {1, 2, 3}", kIncompatible},
      {"(1:65536)' * (1:65536)", Fails("Out of memory")},
  });
}

TEST(Arithmetic, IntegerOperatorsTruncateAndGoBeyond32Bits) {
  ExpectResults({
      {"-7.9 \\ 2.9", -3},
      {"-7 % 3", -1},
      {"3e9 % 7", 4},
      {"3e10 \\ 7", 4285714285},
      {"-2147483648 \\ -1", 2147483648},
      {"atan2(-6 % 3, -1) + atan2(-1 \\ 2, -1)", 6.283185307179586},  // Neither is -0.
  });
}

TEST(Arithmetic, RefusesZeroDivisorsAndPowersWithoutAValue) {
  // A divisor of 0.5 truncates to 0 for the integer operators and is refused like a zero. NaN is
  // no zero divisor and passes through as a value.
  ExpectResults({
      {"1 / {1, 0}", Fails("Divide by zero")},
      {"1 / nan", kNan},
      {"7 \\ 0.5", Fails("Divide by zero")},
      {"{7, 8} % 0.5", Fails("Operand two cannot be zero")},
      {"{4, -8} ^ 0.5", Fails("Domain violation")},
      {"0 ^ -1", Fails("Domain violation")},
      {"(-8) ^ 0", 1},
      {"(-8) ^ 1.5", kNan},
  });
}

TEST(Arithmetic, JoinsAndRemovesTexts) {
  // Subtraction goes on until the text is gone: "aabb" loses its inner "ab", the rest forms a new
  // "ab", and that goes too. An empty right side has to leave the text as it is, since it would be
  // found again without end.
  ExpectResults({
      {R"(1.5 + "a" + 1234567)", "1.5a1234567"},
      {R"(3000000000 + "a")", "3e+09a"},
      {R"({"a", "b"} + {"c", "d"})", Texts({"ac", "bd"})},
      {R"("x" + {"a", "b"} + "y")", Texts({"xay", "xby"})},
      {R"({"a", "b"} + {"c", "d", "e"})", kIncompatible},
      {R"(1 + {"a", "b"})", kIncompatible},
      {R"({"a", "b"} + 1)", kIncompatible},
      {R"({"aabb", "cabab"} - "ab")", Texts({"", "c"})},
      {R"("ab" - "")", "ab"},
      {R"("ab" - {"a", "b"})", kIncompatible},
  });
}

TEST(Arithmetic, NamesTheOperatorThatGotAWrongType) {
  ExpectResults({
      {R"({1, 2} + "a")", Fails("Invalid addition type")},
      {R"("a" - 1)", Fails("Invalid subtraction type")},
      {R"("a" * 2)", Fails("Invalid multiplication type")},
      {R"(2 / "a")", Fails("Invalid division type")},
      {R"(2 \ "a")", Fails("Invalid division type")},
      {R"("a" % 2)", Fails("Invalid modulus type")},
      {R"("a" ^ 2)", Fails("Invalid power type")},
      {R"(s = "a", s')", Fails("Transpose operator is invalid for string variables")},
  });
}

TEST(Arithmetic, VectorProductsAndTransposition) {
  // A cross product takes the shape of its left operand, here a column: 2 * 7 - 3 * 5 = -1, 3 * 4
  // - 1 * 7 = 5 and 1 * 5 - 2 * 4 = -3. For dot just the element counts must agree.
  ExpectResults({
      {"{1, 2} dot {{3}, {4}}", 11},
      {"{1, 2} dot {1, 2, 3}", kIncompatible},
      {"1 dot {1, 2}", Fails("Operand 1 must be vector")},
      {"{{1}, {2}, {3}} cross {4, 5, 7}", Column({-1, 5, -3})},
      {"{1, 2, 3} cross 1", Fails("Operand 2 must be vector")},
      {"{1, 2} cross {1, 2}", Fails("Operand 1 must have 3 elements")},
      {"{1, 2, 3} cross {1, 2}", Fails("Operand 2 must have 3 elements")},
      {"{1, 2, 3}'", Column({1, 2, 3})},
      {"{{1, 2, 3}, {4, 5, 6}}'", Matrix({{1, 4}, {2, 5}, {3, 6}})},
  });
}

}  // namespace
}  // namespace quarion::test
