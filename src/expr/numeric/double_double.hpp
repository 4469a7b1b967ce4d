#pragma once

// Numbers carried as the unevaluated sum of two doubles, hi + lo with |lo| <= ulp(hi) / 2: about
// 106 bits. Every step is an IEEE addition, multiplication, division or square root, so results
// are the same on every machine that does not fuse a multiplication with an addition.

#include <cmath>

namespace quarion::dd {

struct Double2 {
  double hi = 0;
  double lo = 0;
};

/// a + b exactly, for any a and b.
inline Double2 TwoSum(double a, double b) {
  const double s = a + b;
  const double v = s - a;
  return {s, (a - (s - v)) + (b - v)};
}

/// a + b exactly, for |a| >= |b|.
inline Double2 QuickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

/// a * b exactly, unless it overflows: each factor is split into halves of 26 bits.
inline Double2 TwoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const auto split = [](double v, double& high, double& low) {
    const double t = kSplitter * v;
    high = t - (t - v);
    low = v - high;
  };
  double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  const double p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline Double2 operator-(Double2 a) { return {-a.hi, -a.lo}; }

inline Double2 operator+(Double2 a, Double2 b) {
  Double2 s = TwoSum(a.hi, b.hi);
  const Double2 t = TwoSum(a.lo, b.lo);
  s = QuickTwoSum(s.hi, s.lo + t.hi);
  return QuickTwoSum(s.hi, s.lo + t.lo);
}

inline Double2 operator+(Double2 a, double b) {
  const Double2 s = TwoSum(a.hi, b);
  return QuickTwoSum(s.hi, s.lo + a.lo);
}

inline Double2 operator-(Double2 a, Double2 b) { return a + -b; }

inline Double2 operator*(Double2 a, Double2 b) {
  const Double2 p = TwoProduct(a.hi, b.hi);
  return QuickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline Double2 operator*(Double2 a, double b) {
  const Double2 p = TwoProduct(a.hi, b);
  return QuickTwoSum(p.hi, p.lo + a.lo * b);
}

inline Double2 operator/(Double2 a, Double2 b) {
  const double q1 = a.hi / b.hi;
  Double2 r = a - b * q1;
  const double q2 = r.hi / b.hi;
  r = r - b * q2;
  const double q3 = r.hi / b.hi;
  return QuickTwoSum(q1, q2) + q3;
}

/// Exact for a power of two, but in the subnormal range.
inline Double2 Scaled(Double2 a, int exponent) {
  return {std::ldexp(a.hi, exponent), std::ldexp(a.lo, exponent)};
}

/// For a > 0.
inline Double2 Sqrt(Double2 a) {
  const double q = std::sqrt(a.hi);
  const Double2 r = a - TwoProduct(q, q);
  return QuickTwoSum(q, r.hi / (2 * q));
}

}  // namespace quarion::dd
