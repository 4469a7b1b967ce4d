#pragma once

// Fixed-point numbers of 1312 fraction bits and a small integer part, for the constants of the
// strict functions and the reduction of huge trigonometric arguments.

#include <array>
#include <cstdint>

#include "expr/numeric/double_double.hpp"

namespace quarion::dd {

class WideFixed {
 public:
  static constexpr int kFractionLimbs = 41;

  WideFixed() = default;
  explicit WideFixed(std::uint32_t integer) { limbs_[kFractionLimbs] = integer; }

  /// 2^-n for 0 <= n < 32.
  static WideFixed PowerOfHalf(int n);

  bool IsZero() const;
  friend bool operator<(const WideFixed& a, const WideFixed& b);

  WideFixed& operator+=(const WideFixed& other);
  /// For other <= *this.
  WideFixed& operator-=(const WideFixed& other);
  WideFixed& MultiplyBy(std::uint32_t factor);
  /// Truncates.
  WideFixed& DivideBy(std::uint32_t divisor);

  /// Removes the leading 53 bits and gives them as a double: repeated, the leading parts of the
  /// value, each exact and none overlapping the next. 0 once the value is 0.
  double TakeLeading();

  /// The value to about 106 bits.
  Double2 ToDouble2() const;

 private:
  std::array<std::uint32_t, kFractionLimbs + 1> limbs_ = {};
};

/// pi / 2 in that precision, and its leading parts.
const WideFixed& HalfPi();
/// ln 2 to about 106 bits.
Double2 Ln2();

/// x - q pi / 2 for a finite x >= 2^28, with q taken so that the rest lies within pi / 4; q
/// modulo 4.
struct Reduced {
  Double2 rest;
  int quadrant = 0;
};
Reduced ReduceHuge(double x);

}  // namespace quarion::dd
