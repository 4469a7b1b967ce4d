#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "expr/kit/expression_kit.hpp"
#include "expr/numeric/strict_math.hpp"

namespace quarion::test {
namespace {

using std::numbers::pi;

const Fails kDomain("Domain violation");
const Fails kWrongCount("Invalid number of arguments");
const Fails kWrongType("Invalid argument type");

TEST(Mathematics, EachNameLeadsToItsFunction) {
  ExpectResults({
      {"abs({{-1, 2}, {-3, 0}})", Matrix({{1, 2}, {3, 0}})},
      {"{sin(1), cos(1), tan(1)}", Row({std::sin(1), std::cos(1), std::tan(1)})},
      {"{csc(1), sec(1)}", Row({1 / std::sin(1), 1 / std::cos(1)})},
      // The cosine of the double nearest pi/2 is not zero: a large value, and no error.
      {"{sec(0), sec(1.5707963267948966)}", Row({1, 1 / std::cos(pi / 2)})},
      {"{asin(0.5), acos(0.5), atan(1)}", Row({pi / 6, pi / 3, pi / 4})},
      {"{sinh(1), cosh(1), tanh(1)}", Row({std::sinh(1), std::cosh(1), std::tanh(1)})},
      {"{asinh(sinh(2)), acosh(cosh(2)), atanh(tanh(2))}", Row({2, 2, 2})},
      {"{ln(exp(2)), log(exp(2)), log10(100), sqrt(4)}", Row({2, 2, 2, 2})},
      {"{dtor(180), rtod(1)}", Row({pi, 180 / pi})},
      {"nbkleval(1)", Fails("Numbrakel no longer supported.")},
  });
}

// Correctly rounded, to the last bit, on every machine; the C library's can be one bit off.
TEST(Mathematics, ElementaryFunctionsGiveTheSameBitsEverywhere) {
  ExpectResults({{"{sinh(0.2), sinh(0.7), asinh(0.1), sin(1e22), 1.1^0.3}",
                  Row({0.20133600254109399, 0.7585837018395335, 0.099834078899207562,
                       -0.85220084976718879, 1.0290057594210951})}},
                /*tolerance=*/0);
}

TEST(Mathematics, RoundsInThreeWays) {
  ExpectResults({
      {"{int(-1.5), aint(-1.5), int(1.9)}", Row({-2, -2, 1})},
      {"{nint(-1.5), cint(-1.5), nint(2.5)}", Row({-1, -1, 3})},
      {"anint({-1.2, -1.5, 2.5})", Row({-1, -2, 3})},
  });
}

TEST(Mathematics, ChecksCountTypeAndDomain) {
  ExpectResults({
      {"cos(1, 2)", kWrongCount},
      {"sqrt()", kWrongCount},
      {R"(cos("a"))", kWrongType},
      {R"(sqrt("a"))", kWrongType},
      {"cos(none)", Row({})},
      {"acosh(0.5)", kDomain},
      {"atanh(1)", kDomain},
      {"asinh(inf)", kDomain},
      {"acosh({0.5, 1})", Row({kNan, 0})},
      {"csc(0)", kDomain},
      {"csc(0:1200)", kDomain},  // The zero is met on a worker thread.
      {"acos({0.5, 2})", kDomain},
      {"asin(nan)", kDomain},
      {"log(0)", kDomain},
      {"log10(nan)", kNan},
      {"sqrt({0, 4})", Row({0, 2})},
      {"sqrt(-1e-300)", kDomain},
  });
}

TEST(Mathematics, WorkerThreadsGiveExactlyWhatASerialLoopGives) {
  for (int count : {999, 1000, 10007}) {
    std::vector<double> expected;
    for (double x = 1; x <= count; ++x) {
      expected.push_back(StrictMath::sin(0.5 * x + 1) * x + x);
    }
    ExpectResults(
        {{"x = (1:" + std::to_string(count) + "), sin(0.5 * x + 1) * x + x", Row(expected)}}, 0);
  }
}

TEST(Mathematics, SignOfOneArgumentOrTransferredFromASecond) {
  ExpectResults({
      {"sign({-3, 0, 0.1})", Row({-1, 0, 1})},
      {"sign(-3, 0)", 3},
      {"sign({1, 2}, {1, -2})", -3},
      {R"(sign("a", "b"))", Fails("Invalid type for argument 1")},
      {R"(sign(1, "b"))", Fails("Invalid type for argument 2")},
      {"sign(1, 2, 3)", kWrongCount},
  });
}

TEST(Mathematics, Atan2PairsScalarsAndVectors) {
  ExpectResults({
      {"atan2(1, -1)", 3 * pi / 4},
      {"atan2(1, {1, -1})", Row({pi / 4, 3 * pi / 4})},
      {"atan2({{1}, {-2}}, 0)", Column({pi / 2, -pi / 2})},
      {"atan2({1, 0}, {{0}, {-1}})", Row({pi / 2, pi})},
      {"atan2({1, 2}, {1, 2, 3})", Fails("Vectors must have the same number of elements")},
      {"atan2({{1, 2}, {3, 4}}, 1)", Fails("Invalid type for argument 1")},
      {R"(atan2(1, "a"))", Fails("Invalid type for argument 2")},
      {"atan2(1)", kWrongCount},
  });
}

TEST(Mathematics, SumMeanAndSize) {
  ExpectResults({
      {"m = {{1, 2, 3}, {4, 5, 6}}, {sum(m), mean(m), sum(7), mean(7)}", Row({21, 3.5, 7, 7})},
      {R"(mean("a"))", kWrongType},
      {"size(m)", Row({2, 3})},
      {"size(5)", Row({1, 1})},
      {R"(size({"ab", "", "cde"}))", Row({2, 0, 3})},
  });
}

}  // namespace
}  // namespace quarion::test
