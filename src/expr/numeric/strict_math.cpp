/*
 * Computes elementary functions in double-double arithmetic, where a value is the sum of two
 * doubles, and returns the high part. Special arguments such as NaN are settled first; the others
 * are brought into a small range where a short series suffices, and the reduction is then undone.
 * Sine, cosine and tangent go through Reduce, the exponential and hyperbolic functions through
 * ExpScaled, the inverse hyperbolic ones through Log, and pow through Log and then ExpScaled. The
 * series share the coefficients that T() builds on first use.
 */
#include "expr/numeric/strict_math.hpp"

#include <array>
#include <cmath>
#include <limits>

#include "expr/numeric/double_double.hpp"
#include "expr/numeric/wide_fixed.hpp"

namespace quarion {
namespace {

using dd::Double2;

constexpr double kTiny = 0x1p-27;           // Below it, sin x, tan x, atan x ... round to x.
constexpr double kMediumArgument = 0x1p28;  // Below it, three parts of pi / 2 reduce well enough.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr int kExpHalvings = 9;

/// Coefficients of the series, and the constants, each to about 106 bits.
struct Tables {
  Tables() {
    inverse_factorial[0] = {1, 0};
    for (std::size_t n = 1; n < inverse_factorial.size(); ++n) {
      inverse_factorial[n] = inverse_factorial[n - 1] / Double2{static_cast<double>(n), 0};
    }
    for (std::size_t n = 0; n < inverse_odd.size(); ++n) {
      inverse_odd[n] = Double2{1, 0} / Double2{static_cast<double>(2 * n + 1), 0};
    }
    dd::WideFixed half_pi = dd::HalfPi();
    // Each call removes the leading 53 bits from the copy, so the three parts add up to pi / 2
    // without overlapping.
    for (double& part : half_pi_parts) part = half_pi.TakeLeading();
    half_pi_value = dd::QuickTwoSum(half_pi_parts[0], half_pi_parts[1]) + half_pi_parts[2];
    two_over_pi = (Double2{2, 0} / (half_pi_value * 2.0)).hi;
    ln2 = dd::Ln2();
  }

  // The sine series reads up to index 29, the cosine series up to 30; longer series need a larger
  // table.
  std::array<Double2, 32> inverse_factorial;
  // Log uses all of these, atan the first 17.
  std::array<Double2, 23> inverse_odd;
  std::array<double, 3> half_pi_parts;
  Double2 half_pi_value;
  double two_over_pi;
  Double2 ln2;
};

const Tables& T() {
  static const Tables tables;
  return tables;
}

/// sum of (-1)^n r^(2n + offset) / (2n + offset)! for n = 0 .. last, over r^offset.
Double2 AlternatingSeries(Double2 r, int offset, int last) {
  const Double2 square = r * r;
  const auto coefficient = [&](int n) {
    const Double2 c = T().inverse_factorial[2 * n + offset];
    return n % 2 == 0 ? c : -c;
  };
  Double2 sum = coefficient(last);
  // Horner's scheme in r^2, starting from the smallest term.
  for (int n = last - 1; n >= 0; --n) sum = sum * square + coefficient(n);
  return sum;
}

// For |r| <= 0.8 the terms left out are below 2^-110 of the sum.
Double2 SinSeries(Double2 r) { return AlternatingSeries(r, 1, 14) * r; }
Double2 CosSeries(Double2 r) { return AlternatingSeries(r, 0, 15); }

/// x - q pi / 2 within about pi / 4, for a finite x >= 0.
dd::Reduced Reduce(double x) {
  if (x <= 0.785) return {{x, 0}, 0};
  if (x >= kMediumArgument) return dd::ReduceHuge(x);
  const Tables& t = T();
  // For x = 10, k is 6, the rest is 10 - 9.42478 = 0.57522 and the quadrant 6 % 4 = 2.
  const double k = std::nearbyint(x * t.two_over_pi);
  Double2 rest = Double2{x, 0} - dd::TwoProduct(k, t.half_pi_parts[0]);
  rest = rest - dd::TwoProduct(k, t.half_pi_parts[1]);
  rest = rest - dd::TwoProduct(k, t.half_pi_parts[2]);
  return {rest, static_cast<int>(static_cast<std::int64_t>(k) % 4)};
}

/// e^a = mantissa 2^exponent, for |a| below about 1500.
struct Scaled {
  Double2 mantissa;
  int exponent;

  // The exponent stays apart until here because it can reach 1024 for results that still fit, as
  // at a = 709.7, where 2^1024 alone would overflow.
  double Value() const { return std::ldexp(mantissa.hi, exponent); }
};

Scaled ExpScaled(Double2 a) {
  const Tables& t = T();
  // For a = 1, k is 1 and the remainder 0.30685, so the mantissa is 1.35914 and the value 2.71828.
  const double k = std::nearbyint(a.hi / t.ln2.hi);
  const Double2 r = dd::Scaled(a - t.ln2 * k, -kExpHalvings);
  // |r| <= 2^-10; the terms past r^10 / 10! are below 2^-120.
  Double2 sum = t.inverse_factorial[10];
  for (int n = 9; n >= 0; --n) sum = sum * r + t.inverse_factorial[n];
  // The remainder was divided by 2^9, so nine squarings restore its exponential.
  for (int i = 0; i < kExpHalvings; ++i) sum = sum * sum;
  return {sum, static_cast<int>(k)};
}

/// ln a, for a finite a > 0.
Double2 Log(Double2 a) {
  const Tables& t = T();
  int exponent = 0;
  std::frexp(a.hi, &exponent);
  Double2 m = dd::Scaled(a, -exponent);
  // Brings m between about 0.707 and 1.414. An argument near 1 then gets exponent 0, and no
  // multiple of ln 2 has to cancel against the series.
  if (m.hi < 0.70710678118654752) {
    m = dd::Scaled(m, 1);
    --exponent;
  }
  // ln m = 2 atanh s, s = (m - 1) / (m + 1), |s| <= 0.1716.
  const Double2 s = (m + -1.0) / (m + 1.0);
  const Double2 square = s * s;
  Double2 sum = t.inverse_odd.back();
  for (int n = static_cast<int>(t.inverse_odd.size()) - 2; n >= 0; --n) {
    sum = sum * square + t.inverse_odd[n];
  }
  return dd::Scaled(s * sum, 1) + t.ln2 * static_cast<double>(exponent);
}

/// The value negated when x has the sign bit, -0 included.
double WithSignOf(double value, double x) { return std::signbit(x) ? -value : value; }

/// Whether y is a whole number and odd.
bool IsOddInteger(double y) { return std::abs(std::fmod(y, 2.0)) == 1; }

}  // namespace

double StrictMath::sin(double x) {
  // Gives NaN for an infinity as well as for NaN.
  if (!std::isfinite(x)) return x - x;
  const double a = std::abs(x);
  if (a < kTiny) return x;
  const dd::Reduced reduced = Reduce(a);
  const Double2 r = reduced.rest;
  // An odd number of quarter turns swaps sine for cosine, and quadrants 2 and 3 negate. For x = 10
  // this is -sin 0.57522 = -0.54402.
  const double value = reduced.quadrant % 2 == 0 ? SinSeries(r).hi : CosSeries(r).hi;
  return WithSignOf(reduced.quadrant >= 2 ? -value : value, x);
}

double StrictMath::cos(double x) {
  if (!std::isfinite(x)) return x - x;
  const double a = std::abs(x);
  if (a < kTiny) return 1;
  const dd::Reduced reduced = Reduce(a);
  const Double2 r = reduced.rest;
  switch (reduced.quadrant) {
    case 0:
      return CosSeries(r).hi;
    case 1:
      return -SinSeries(r).hi;
    case 2:
      return -CosSeries(r).hi;
    default:
      return SinSeries(r).hi;
  }
}

double StrictMath::tan(double x) {
  if (!std::isfinite(x)) return x - x;
  const double a = std::abs(x);
  if (a < kTiny) return x;
  const dd::Reduced reduced = Reduce(a);
  const Double2 sine = SinSeries(reduced.rest);
  const Double2 cosine = CosSeries(reduced.rest);
  // A quarter turn changes the tangent into the negated cotangent and a half turn leaves it alone,
  // so only the parity of the quadrant counts.
  const double value = reduced.quadrant % 2 == 0 ? (sine / cosine).hi : -(cosine / sine).hi;
  return WithSignOf(value, x);
}

double StrictMath::atan(double x) {
  const Tables& t = T();
  if (std::isnan(x)) return x;
  const double a = std::abs(x);
  if (a < kTiny) return x;
  if (std::isinf(a)) return WithSignOf(t.half_pi_value.hi, x);
  Double2 v = a > 1 ? Double2{1, 0} / Double2{a, 0} : Double2{a, 0};
  // atan v = 2 atan(v / (1 + sqrt(1 + v^2))), three times: |v| <= tan(pi / 32).
  for (int i = 0; i < 3; ++i) v = v / (dd::Sqrt(v * v + 1.0) + 1.0);
  const Double2 square = v * v;
  // The first term left out, v^34 / 35, is below 2^-118.
  Double2 sum = t.inverse_odd[16];
  for (int n = 15; n >= 0; --n)
    sum = sum * square + (n % 2 == 0 ? t.inverse_odd[n] : -t.inverse_odd[n]);
  // Scaling by 2^3 undoes the three halvings of the angle; the next line undoes the reciprocal, as
  // atan a = pi / 2 - atan(1 / a).
  Double2 angle = dd::Scaled(sum * v, 3);
  if (a > 1) angle = t.half_pi_value - angle;
  return WithSignOf(angle.hi, x);
}

double StrictMath::exp(double x) {
  if (std::isnan(x)) return x;
  // The largest double is about e^709.78, and e^-746 is less than half the smallest subnormal.
  // Arguments between these limits are left to ldexp to overflow or underflow.
  if (x > 710) return kInfinity;
  if (x < -746) return 0;
  return ExpScaled({x, 0}).Value();
}

double StrictMath::sinh(double x) {
  if (!std::isfinite(x)) return x;
  const double a = std::abs(x);
  if (a < kTiny) return x;
  if (a > 711) return WithSignOf(kInfinity, x);
  const Scaled e = ExpScaled({a, 0});
  // Here e^-a is too small to change the result. Halving through the exponent also avoids forming
  // e^a, which overflows before sinh a does.
  if (e.exponent > 60) return WithSignOf(std::ldexp(e.mantissa.hi, e.exponent - 1), x);
  const Double2 grown = dd::Scaled(e.mantissa, e.exponent);
  return WithSignOf(dd::Scaled(grown - Double2{1, 0} / grown, -1).hi, x);
}

double StrictMath::cosh(double x) {
  if (std::isnan(x)) return x;
  const double a = std::abs(x);
  if (a > 711) return kInfinity;
  const Scaled e = ExpScaled({a, 0});
  if (e.exponent > 60) return std::ldexp(e.mantissa.hi, e.exponent - 1);
  const Double2 grown = dd::Scaled(e.mantissa, e.exponent);
  return dd::Scaled(grown + Double2{1, 0} / grown, -1).hi;
}

double StrictMath::tanh(double x) {
  if (std::isnan(x)) return x;
  const double a = std::abs(x);
  if (a < kTiny) return x;
  // Beyond 40, tanh differs from 1 by less than 2 e^-80, far less than a double can show.
  if (a > 40) return WithSignOf(1, x);
  const Scaled e = ExpScaled({2 * a, 0});
  const Double2 grown = dd::Scaled(e.mantissa, e.exponent);
  return WithSignOf(((grown + -1.0) / (grown + 1.0)).hi, x);
}

double StrictMath::asinh(double x) {
  if (!std::isfinite(x)) return x;
  const double a = std::abs(x);
  if (a < kTiny) return x;
  // The root is as good as a here, so the result is ln 2a. Squaring a large a would overflow.
  if (a > kMediumArgument) return WithSignOf((Log({a, 0}) + T().ln2).hi, x);
  const Double2 root = dd::Sqrt(dd::TwoProduct(a, a) + 1.0);
  // Working with |x| keeps root and a of one sign, so their sum does not cancel.
  return WithSignOf(Log(root + a).hi, x);
}

double StrictMath::acosh(double x) {
  if (std::isnan(x) || x < 1) return kNan;
  if (x == 1) return 0;
  if (std::isinf(x)) return x;
  if (x > kMediumArgument) return (Log({x, 0}) + T().ln2).hi;
  // TwoProduct keeps the square exact, which matters for x near 1, where subtracting 1 cancels the
  // leading digits.
  const Double2 root = dd::Sqrt(dd::TwoProduct(x, x) + -1.0);
  return Log(root + x).hi;
}

double StrictMath::atanh(double x) {
  const double a = std::abs(x);
  if (std::isnan(x) || a > 1) return kNan;
  if (a == 1) return WithSignOf(kInfinity, x);
  if (a < kTiny) return x;
  // atanh a is half of ln((1 + a) / (1 - a)); TwoSum holds both sums without rounding.
  const Double2 ratio = dd::TwoSum(1, a) / dd::TwoSum(1, -a);
  return WithSignOf(dd::Scaled(Log(ratio), -1).hi, x);
}

double StrictMath::pow(double x, double y) {
  // This comes before the NaN test: NaN to the power 0, and 1 to the power NaN, are both 1.
  if (y == 0 || x == 1) return 1;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const bool odd = IsOddInteger(y);
  const double a = std::abs(x);
  if (a == 0) {
    if (y < 0) return odd ? WithSignOf(kInfinity, x) : kInfinity;
    // Returning x keeps the sign of -0 for an odd power.
    return odd ? x : 0;
  }
  if (std::isinf(y)) {
    if (a == 1) return 1;
    // The result is infinite when |x| < 1 meets minus infinity or |x| > 1 meets plus infinity.
    return (a < 1) == (y < 0) ? kInfinity : 0;
  }
  if (std::isinf(x)) {
    const double magnitude = y < 0 ? 0 : kInfinity;
    return odd && x < 0 ? -magnitude : magnitude;
  }
  if (x < 0 && std::nearbyint(y) != y) return kNan;
  const double sign = x < 0 && odd ? -1 : 1;
  // Correctly rounded in one operation, so the same as below, only quicker.
  if (y == 1) return x;
  if (y == 2) return x * x;
  if (y == -1) return 1 / x;
  if (y == 0.5) return std::sqrt(x);
  // ln 1 is 0, but the product below would split a huge y into an infinity and a NaN.
  if (a == 1) return sign;

  const Double2 log = Log({a, 0});
  // A rough product settles huge exponents first, because the double-double product could overflow
  // inside. The finer limits below are those of exp.
  if (std::abs(log.hi * y) > 2000) return sign * ((log.hi * y > 0) ? kInfinity : 0);
  const Double2 power = log * y;
  if (power.hi > 710) return sign * kInfinity;
  if (power.hi < -746) return sign * 0.0;
  return sign * ExpScaled(power).Value();
}

}  // namespace quarion
