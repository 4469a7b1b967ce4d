/*
 * Holds StrictMath to the correctly rounded double, with the C library's long double functions as
 * reference. Arguments draws a repeatable sample, CorrectlyRounded narrows the reference value,
 * and the result must equal it exactly unless the rounding cannot be decided. A table then covers
 * zeros, infinities, NaN and overflow, where a random sample would hardly land.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "expr/numeric/strict_math.hpp"

namespace quarion {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

/// The correctly rounded value, from one computed in long double, whose 11 further bits settle
/// the rounding unless it lies within 2^-7 of an ulp of a midpoint; those give nothing.
std::optional<double> CorrectlyRounded(long double reference) {
  const auto rounded = static_cast<double>(reference);
  // An infinity or zero has no useful ulp to measure by and is returned as it is.
  if (!std::isfinite(rounded) || rounded == 0) return rounded;
  const long double ulp = std::nextafter(std::abs(rounded), kInf) - std::abs(rounded);
  // The offset runs from 0 to 0.5 ulp. One of 0.498 is within 2^-7, about 0.0078, of a midpoint,
  // so the error of the reference itself could tip the rounding; one of 0.3 is settled.
  const long double offset = std::abs(reference - rounded) / ulp;
  if (std::abs(offset - 0.5L) < 0x1p-7L) return std::nullopt;
  return rounded;
}

// One row of the comparison. negative is switched off for acosh, which is undefined below 1.
struct Function {
  const char* name;
  double (*strict)(double);
  long double (*reference)(long double);
  double low, high;  ///< The magnitudes tried, spread evenly in their logarithm.
  bool negative = true;
};

std::vector<double> Arguments(const Function& f, int count) {
  std::mt19937_64 random(42);
  // Uniform exponents give each power of two the same share. From 1e-12 to 1e6, 12 of the 18
  // decades lie below 1; a uniform draw of the values themselves would hardly reach them.
  std::uniform_real_distribution<double> exponent(std::log2(f.low), std::log2(f.high));
  std::vector<double> arguments;
  for (int i = 0; i < count; ++i) {
    const double x = std::exp2(exponent(random));
    arguments.push_back(f.negative && i % 2 ? -x : x);
  }
  return arguments;
}

TEST(StrictMath, GivesTheCorrectlyRoundedValue) {
  const Function functions[] = {
      {"sin", StrictMath::sin, sinl, 1e-12, 1e6},
      {"sin of huge", StrictMath::sin, sinl, 1e8, 1e300},
      {"cos", StrictMath::cos, cosl, 1e-12, 1e6},
      {"cos of huge", StrictMath::cos, cosl, 1e8, 1e300},
      {"tan", StrictMath::tan, tanl, 1e-12, 1e6},
      {"atan", StrictMath::atan, atanl, 1e-12, 1e20},
      {"sinh", StrictMath::sinh, sinhl, 1e-12, 710},
      {"cosh", StrictMath::cosh, coshl, 1e-12, 710},
      {"tanh", StrictMath::tanh, tanhl, 1e-12, 30},
      {"asinh", StrictMath::asinh, asinhl, 1e-12, 1e300},
      {"acosh", StrictMath::acosh, acoshl, 1 + 1e-15, 1e300, false},
      {"atanh", StrictMath::atanh, atanhl, 1e-12, 1 - 1e-16},
      {"exp", StrictMath::exp, expl, 1e-18, 709},
      {"exp near its limits", StrictMath::exp, expl, 708, 745},
  };
  for (const Function& f : functions) {
    // True for the two rows that start at 1e8; acosh also goes up to 1e300 but starts near 1 and
    // keeps the full count.
    const bool huge = f.low > 1e7;
    int wrong = 0;
    for (double x : Arguments(f, huge ? 300 : 20000)) {
      const std::optional<double> expected = CorrectlyRounded(f.reference(x));
      const double result = f.strict(x);
      // Exp into the subnormal range rounds twice, and may be one ulp off.
      if (f.reference == expl && std::abs(result) < std::numeric_limits<double>::min()) {
        // denorm_min is one ulp throughout the subnormal range. A result of zero comes here too.
        EXPECT_NEAR(result, static_cast<double>(expl(x)),
                    std::numeric_limits<double>::denorm_min());
        continue;
      }
      // ++wrong runs on each mismatch, so the count stays complete although three at most are
      // printed.
      if (expected && result != *expected && ++wrong <= 3) {
        ADD_FAILURE() << f.name << "(" << std::hexfloat << x << ") gives " << result << ", not "
                      << *expected;
      }
    }
    EXPECT_EQ(wrong, 0) << f.name;
  }
}

TEST(StrictMath, PowIsCorrectlyRounded) {
  std::mt19937_64 random(7);
  // The results stay between 2^-480 and 2^480, from 2^12 to the power 40, so overflow and the
  // subnormal range do not arise.
  std::uniform_real_distribution<double> base(-12, 12), exponent(-40, 40);
  int wrong = 0;
  for (int i = 0; i < 20000; ++i) {
    const double x = std::exp2(base(random)), y = exponent(random) / (i % 3 + 1);
    const std::optional<double> expected = CorrectlyRounded(powl(x, y));
    if (expected && StrictMath::pow(x, y) != *expected && ++wrong <= 3) {
      ADD_FAILURE() << std::hexfloat << "pow(" << x << ", " << y << ") gives "
                    << StrictMath::pow(x, y) << ", not " << *expected;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Beyond 2^53 every finite double is an even integer, so -1 to the power 1e302 is 1, while
// 9007199254740991 = 2^53 - 1 is odd and gives -1. 2^-1075 lies halfway between 0 and the smallest
// subnormal and goes to the even one, 0.
TEST(StrictMath, SpecialValuesFollowTheCStandard) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double result, expected;
  } cases[] = {
      {StrictMath::sin(-0.0), -0.0},
      {StrictMath::tan(-0.0), -0.0},
      {StrictMath::cos(0), 1},
      {StrictMath::atan(-kInf), -M_PI_2},
      {StrictMath::atan(1), M_PI_4},
      {StrictMath::exp(0), 1},
      {StrictMath::exp(710), kInf},
      {StrictMath::exp(-746), 0},
      {StrictMath::exp(-kInf), 0},
      {StrictMath::sinh(-kInf), -kInf},
      {StrictMath::cosh(-800), kInf},
      {StrictMath::tanh(-50), -1},
      {StrictMath::asinh(-kInf), -kInf},
      {StrictMath::acosh(1), 0},
      {StrictMath::atanh(-1), -kInf},
      {StrictMath::pow(nan, 0), 1},
      {StrictMath::pow(1, nan), 1},
      {StrictMath::pow(-2, 3), -8},
      {StrictMath::pow(-2, -2), 0.25},
      {StrictMath::pow(-0.0, -1), -kInf},
      {StrictMath::pow(0, -2), kInf},
      {StrictMath::pow(-0.0, 3), -0.0},
      {StrictMath::pow(-1, -kInf), 1},
      {StrictMath::pow(0.5, kInf), 0},
      {StrictMath::pow(-kInf, 3), -kInf},
      {StrictMath::pow(-kInf, -2), 0},
      {StrictMath::pow(10, 308.5), kInf},
      {StrictMath::pow(2, -1075), 0},
      {StrictMath::pow(2, 0.5), std::sqrt(2.0)},
      {StrictMath::pow(10, 22), 1e22},
      {StrictMath::pow(-1, 1e302), 1},
      {StrictMath::pow(-1, -1.7976931348623157e308), 1},
      {StrictMath::pow(-1, 9007199254740991.0), -1},
      {StrictMath::pow(1 - 0x1p-53, 1e302), 0},
      {StrictMath::pow(0.5, -1e302), kInf},
  };
  for (const auto& [result, expected] : cases) {
    EXPECT_EQ(result, expected);
    // -0.0 == 0.0 holds, so the sign needs its own check.
    EXPECT_EQ(std::signbit(result), std::signbit(expected)) << result;
  }
  // NaN equals nothing, itself included, so these results cannot stand in the table.
  for (double result :
       {StrictMath::sin(kInf), StrictMath::cos(nan), StrictMath::tan(-kInf), StrictMath::acosh(0.5),
        StrictMath::atanh(1.5), StrictMath::pow(-8, 1.0 / 3)}) {
    EXPECT_TRUE(std::isnan(result));
  }
}

}  // namespace
}  // namespace quarion
