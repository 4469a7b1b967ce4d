#pragma once

#include <boost/static_string/static_string.hpp>
#include <optional>
#include <string_view>

// The texts of real numbers in fields of a given width. Nothing here allocates or heeds the locale.

namespace quarion {

/// A wider field is given the text of this width.
inline constexpr int kMaxRealWidth = 80;

using RealText = boost::static_strings::static_string<127>;

inline std::string_view ViewOf(const RealText& text) { return {text.data(), text.size()}; }

enum class RealMode {
  kPadded = 0,    ///< 0.25000000: fixed or exponent form, by magnitude.
  kTrimmed = 1,   ///< 0.25: the same without trailing zeros.
  kCompact = 2,   ///< .25: gains a digit by dropping the leading zero or the final point.
  kShortest = 3,  ///< That of `FormatRealField`.
};

struct RealStyle {
  RealMode mode = RealMode::kPadded;
  /// The most decimals of the fixed form; 0 for no limit. Not for `kShortest`.
  int digits = 0;
  /// For `kShortest`: 1.5+20 in place of 1.5E+20.
  bool no_exponent_letter = false;
  /// For `kShortest`: what is written as zero. Ignored when above 1e-8.
  double zero_tolerance = 0;
};

/// The text padded with blanks to `width`; none when it is longer.
std::optional<RealText> PadFieldText(std::string_view text, int width, bool left_aligned);

/// The same for the digits of a whole number, which get ".0", or "." when only that fits.
std::optional<RealText> PadWholeNumberText(std::string_view digits, int width, bool left_aligned);

/// The shortest text with as many of the value's first 15 digits as the width allows, padded to
/// that width. None when nothing fits, and for a value that is not finite.
std::optional<RealText> FormatRealField(int width, double value, bool left_aligned,
                                        bool no_exponent_letter = false, double zero_tolerance = 0);

/// As "%*.*E" prints the value. A negative width means 6, a negative precision what the width
/// leaves room for. The text may be longer than the width.
RealText FormatRealWithFormat(int width, int precision, double value);

/// The exponent form in exactly `width` columns; asterisks when it does not fit or is not finite.
RealText FormatExponentField(int width, double value);

/// The value in exactly `width` columns, or asterisks. Except in `kShortest`, magnitudes up to
/// 1e-100 are zero.
RealText FormatDoubleField(int width, double value, bool left_aligned, const RealStyle& style);

}  // namespace quarion
