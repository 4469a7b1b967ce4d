#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

// Text to number and number to number, independent of the locale and defined for every input.
// `Printf` in format.hpp goes the other way.

namespace quarion {

/// A number read from the start of a text. `length` counts the characters taken, leading white
/// space included; it is 0, and so is the value, when the text does not begin with a number.
template <typename T>
struct LeadingNumber {
  T value = 0;
  std::size_t length = 0;
  bool out_of_range = false;

  explicit operator bool() const { return length != 0; }
};

/// Reads like `strtoll`: white space, a sign, digits; clamped. Base 0 takes "0x1f" and "017".
LeadingNumber<std::int64_t> ReadLeadingInteger(std::string_view text, int base = 10);

/// Reads like `strtod`, correctly rounded, "inf" and "nan" included but not hexadecimal.
LeadingNumber<double> ReadLeadingReal(std::string_view text);

/// As `ReadLeadingReal`, but only digits begin a number, and the exponent may also be written the
/// Fortran ways: "1.5D-3" and "1.5-3".
LeadingNumber<double> ReadLeadingFortranReal(std::string_view text);

/// `atoi`, clamped to 32 bits.
int LeadingInt(std::string_view text);

/// `atof`.
inline double LeadingReal(std::string_view text) { return ReadLeadingReal(text).value; }

/// The number that is the whole of `text`, apart from surrounding white space.
std::optional<std::int64_t> ParseInteger(std::string_view text);
std::optional<double> ParseReal(std::string_view text);

/// The value of a field of fixed columns, `line[start, end)`, when its text goes on past the
/// field's last column as a number or a parameter's name goes on: "-2147483649" in ten columns,
/// whose last digit stands in the next column. It is the value's whole run of characters up to
/// the next blank or comma; empty when the field ends the value, as a blank or a new definition's
/// type letter behind it does. Read by its columns alone, such a value would be another one.
std::string_view ValueRunningPastField(std::string_view line, std::size_t start, std::size_t end);

/// Truncates toward zero. NaN and values out of range give the lowest integer.
constexpr std::int32_t TruncateToInt(double value) {
  return value > -2147483649.0 && value < 2147483648.0 ? static_cast<std::int32_t>(value)
                                                       : std::numeric_limits<std::int32_t>::min();
}

constexpr std::int64_t TruncateToInt64(double value) {
  return value >= -0x1p63 && value < 0x1p63 ? static_cast<std::int64_t>(value)
                                            : std::numeric_limits<std::int64_t>::min();
}

/// Truncates toward zero and keeps the low 32 bits, so that -5 gives 4294967291.
constexpr std::uint32_t TruncateToUnsigned(double value) {
  return static_cast<std::uint32_t>(TruncateToInt64(value));
}

constexpr std::int32_t ClampToInt(std::int64_t value) {
  using Limits = std::numeric_limits<std::int32_t>;
  if (value < Limits::min()) return Limits::min();
  return value > Limits::max() ? Limits::max() : static_cast<std::int32_t>(value);
}

}  // namespace quarion
