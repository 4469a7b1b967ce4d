/*
 * Does fixed-point arithmetic on 32-bit limbs, least significant first, to get pi / 2 and ln 2 to
 * many more bits than a double holds. GetConstants derives them once from series that need only
 * additions, subtractions and division by small integers. ReduceHuge uses them to bring a large
 * angle within pi / 4 of a multiple of pi / 2, and TakeLeading turns the fixed-point bits back
 * into doubles.
 */
#include "expr/numeric/wide_fixed.hpp"

#include <cmath>

namespace quarion::dd {
namespace {

constexpr int kLimbBits = 32;
constexpr int kIntegerLimb = WideFixed::kFractionLimbs;

/// atan(1 / n) by its series, which alternates and shrinks, so the partial sums stay positive.
WideFixed ArcTangentOfReciprocal(std::uint32_t n) {
  WideFixed power(1);
  power.DivideBy(n);
  WideFixed sum;
  for (std::uint32_t k = 0; !power.IsZero(); ++k) {
    WideFixed term = power;
    term.DivideBy(2 * k + 1);
    if (k % 2 == 0) {
      sum += term;
    } else {
      sum -= term;
    }
    // The product is formed in 32 bits, so n must stay below 65536.
    power.DivideBy(n * n);
  }
  return sum;
}

struct Constants {
  Constants() {
    // Machin: pi / 4 = 4 atan(1/5) - atan(1/239).
    WideFixed pi = ArcTangentOfReciprocal(5).MultiplyBy(16);
    pi -= ArcTangentOfReciprocal(239).MultiplyBy(4);
    // DivideBy changes its object in place, so `pi` itself holds pi / 2 from here on.
    half_pi = pi.DivideBy(2);
    quarter_pi = half_pi;
    quarter_pi.DivideBy(2);
    two_pi = half_pi;
    two_pi.MultiplyBy(4);

    // ln 2 = sum over k >= 1 of 1 / (k 2^k).
    WideFixed log_two;
    WideFixed power(1);
    // The condition halves the power before each term, so term k sees 2^-k, and the loop ends once
    // the power has shrunk to zero.
    for (std::uint32_t k = 1; !power.DivideBy(2).IsZero(); ++k) {
      WideFixed term = power;
      log_two += term.DivideBy(k);
    }
    ln2 = log_two.ToDouble2();
  }

  WideFixed half_pi;
  WideFixed quarter_pi;
  WideFixed two_pi;
  Double2 ln2;
};

const Constants& GetConstants() {
  static const Constants constants;
  return constants;
}

}  // namespace

WideFixed WideFixed::PowerOfHalf(int n) {
  WideFixed value(1);
  // The shift needs n below 32. ReduceHuge passes at most 24, as Reduce sends it only arguments
  // from 2^28 up.
  return value.DivideBy(std::uint32_t{1} << n);
}

bool WideFixed::IsZero() const {
  for (std::uint32_t limb : limbs_) {
    if (limb != 0) return false;
  }
  return true;
}

bool operator<(const WideFixed& a, const WideFixed& b) {
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i];
  }
  return false;
}

// A carry out of the top limb is dropped.
WideFixed& WideFixed::operator+=(const WideFixed& other) {
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    carry += std::uint64_t{limbs_[i]} + other.limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(carry);
    carry >>= kLimbBits;
  }
  return *this;
}

// Values are unsigned and a negative difference would wrap round, so `other` must not exceed this
// value.
WideFixed& WideFixed::operator-=(const WideFixed& other) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t difference = std::int64_t{limbs_[i]} - other.limbs_[i] - borrow;
    borrow = difference < 0;
    if (borrow) difference += std::int64_t{1} << kLimbBits;
    limbs_[i] = static_cast<std::uint32_t>(difference);
  }
  return *this;
}

WideFixed& WideFixed::MultiplyBy(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    carry += std::uint64_t{limb} * factor;
    limb = static_cast<std::uint32_t>(carry);
    carry >>= kLimbBits;
  }
  return *this;
}

WideFixed& WideFixed::DivideBy(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    const std::uint64_t current = (remainder << kLimbBits) | limbs_[i];
    // The remainder is below the divisor, so each quotient fits in one limb. What is left at the
    // end is cut off.
    limbs_[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  return *this;
}

double WideFixed::TakeLeading() {
  int top = static_cast<int>(limbs_.size()) * kLimbBits - 1;
  const auto bit = [&](int position) {
    return (limbs_[position / kLimbBits] >> (position % kLimbBits)) & 1;
  };
  while (top >= 0 && bit(top) == 0) --top;
  if (top < 0) return 0;
  std::uint64_t mantissa = 0;
  int position = top;
  // Clears the bits it takes, so that the next call goes on with the following ones. At most 53
  // are taken, which a double holds exactly.
  for (; position >= 0 && position > top - 53; --position) {
    mantissa = mantissa * 2 + bit(position);
    limbs_[position / kLimbBits] &= ~(std::uint32_t{1} << (position % kLimbBits));
  }
  // `position` now lies one below the last bit taken. For the value 1 the mantissa is 2^52 and the
  // exponent -52.
  return std::ldexp(static_cast<double>(mantissa), position + 1 - kIntegerLimb * kLimbBits);
}

Double2 WideFixed::ToDouble2() const {
  WideFixed rest = *this;
  const double first = rest.TakeLeading();
  const double second = rest.TakeLeading();
  return QuickTwoSum(first, second) + rest.TakeLeading();
}

const WideFixed& HalfPi() { return GetConstants().half_pi; }

Double2 Ln2() { return GetConstants().ln2; }

Reduced ReduceHuge(double x) {
  const Constants& constants = GetConstants();
  const auto reduce = [&](WideFixed& value) {
    // One subtraction is enough: the value is a sum of two numbers below 2 pi, or twice one.
    if (!(value < constants.two_pi)) value -= constants.two_pi;
  };
  // x = mantissa 2^exponent, the mantissa a whole number of 53 bits.
  int exponent = 0;
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::frexp(x, &exponent), 53));
  exponent -= 53;

  // 2^exponent modulo 2 pi, then the mantissa's multiple of it.
  WideFixed power(1);
  if (exponent < 0) {
    power = WideFixed::PowerOfHalf(-exponent);
  } else {
    for (int i = 0; i < exponent; ++i) reduce(power.MultiplyBy(2));
  }
  WideFixed angle;
  // Multiplies by reading the mantissa from its top bit: 101 in binary gives 1, 2 and then 5 times
  // the power, reduced at each step.
  for (int bit = 52; bit >= 0; --bit) {
    reduce(angle.MultiplyBy(2));
    if ((mantissa >> bit) & 1) reduce(angle += power);
  }

  Reduced reduced;
  while (!(angle < constants.half_pi)) {
    angle -= constants.half_pi;
    ++reduced.quadrant;
  }
  // Past pi / 4 the angle is measured back from the next quarter turn: 1.2 becomes -0.3708 in the
  // following quadrant.
  if (constants.quarter_pi < angle) {
    WideFixed complement = constants.half_pi;
    complement -= angle;
    reduced.rest = -complement.ToDouble2();
    ++reduced.quadrant;
  } else {
    reduced.rest = angle.ToDouble2();
  }
  // Rounding up from quadrant 3 gives 4, which is quadrant 0 again.
  reduced.quadrant %= 4;
  return reduced;
}

}  // namespace quarion::dd
