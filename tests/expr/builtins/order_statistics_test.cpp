#include <gtest/gtest.h>

#include <limits>

#include "expr/kit/expression_kit.hpp"

namespace quarion::test {
namespace {

const Fails kWrongType("Invalid argument type");
const Fails kNoElements("Argument 1 must not be empty");

TEST(OrderStatistics, ExtremesSpanAllArgumentsAndSkipNan) {
  ExpectResults({
      {"min(max(3, 9), 6)", 6},
      {"max(1, {{2, 8}, {3, 4}}, 5)", 8},
      {"min({nan, 2, -1})", -1},
      {"max(nan, -2)", -2},
      {"max(nan)", kNan},
      {"max(-inf)", -kInfinity},
      {"max(none)", std::numeric_limits<double>::lowest()},
      {"min(none)", std::numeric_limits<double>::max()},
      {"max()", Fails("Invalid number of arguments")},
      {R"(max(1, "a"))", kWrongType},
      {"indexofmax({3, 7, 7, 1})", 1},
      {"indexofmin({nan, 7, 1, 1})", 2},
      {"indexofmax(none)", 0},
      {"indexofmin(3)", kWrongType},
  });
}

TEST(OrderStatistics, CountsElementsAndTexts) {
  ExpectResults({
      {R"({numpts({{1, 2, 3}, {4, 5, 6}}), numpts(9), numpts({"a", "b"})})", Row({6, 1, 2})},
      {"{maxindex(1:5), maxindex(9), maxindex(none)}", Row({4, 0, -1})},
  });
}

TEST(OrderStatistics, MedianAndPercentilesRankTheRealValues) {
  const Fails out_of_range(
      "Error:Argument 2 i.e percentile value must be in the range 0 to 100.\n");
  ExpectResults({
      {"{median({4, 1, 3, 2}), median({5, 1, 3}), median(7)}", Row({2.5, 3, 7})},
      {"median({nan, 2, 1})", 2},
      {"median(none)", kNoElements},
      {"kthpercentile({3.5, 1.5, 2.5}, 50)", 2.5},
      {"v = (10:1:-1), {kthpercentile(v, 0), kthpercentile(v, 25), kthpercentile(v, 100)}",
       Row({1, 3, 10})},
      {"kthpercentile(v, 30.0000001)", 3},
      {"kthpercentile(v, 1e-300)", 1},
      {"kthpercentile(v, 101)", out_of_range},
      {"kthpercentile(v, v)", out_of_range},
      {"kthpercentile(none, 50)", kNoElements},
      {"kthpercentile(1, 50)", Fails("Argument 1 must be vector ")},
      {"kthpercentile(v)", Fails("Invalid number of arguments.  2 arguments are required.")},
  });
}

TEST(OrderStatistics, BinsGivesCentres) {
  ExpectResults({
      {"bins({4, 10, 0}, 5)", Row({1, 3, 5, 7, 9})},
      {"bins({{0}, {4}}, 2)", Column({1, 3})},
      {"bins({0, 4}, 2.5)", Fails("Argument 2 must be a positive whole number")},
      {"bins({0, 4}, 1e12)", Fails("Out of memory")},
      {"bins(none, 2)", kNoElements},
      {"bins(1, {1, 2})", Fails("Argument 1 must be vector")},
      {"bins({0, 4}, {1, 2})", Fails("Argument 2 must be scalar")},
  });
}

TEST(OrderStatistics, IntersectKeepsTheRepeatsOfItsFirstArgument) {
  ExpectResults({
      {"intersect({3, 1, 2, 3, nan}, {nan, 5, 2, 2, 3})", Column({2, 3, 3})},
      {"intersect({1, 2}, {3, 4})", Fails("Arguments have no elements in common")},
      {"intersect({1, 2}, 1)", Fails("Argument 2 must be a vector")},
  });
}

}  // namespace
}  // namespace quarion::test
