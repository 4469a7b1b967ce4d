/*
 * Reads numbers from the start of a text and tells how many characters they took. The integer and
 * real readers work alike: SkipToMagnitude passes the white space and the sign, from_chars reads
 * the magnitude, and the sign is put back at the end. The Fortran reader, LeadingInt and the
 * whole-text parsers are built on these two.
 */
#include "runtime/text/numbers.hpp"

#include <charconv>
#include <string>

#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr bool IsSign(char c) { return c == '+' || c == '-'; }

/// Moves `at` past white space and one sign; true when that sign is a minus.
bool SkipToMagnitude(const char*& at, const char* end) {
  while (at != end && IsSpace(*at)) ++at;
  // The increment sits in the last operand, so a plus is consumed as well as a minus, and a
  // character that is no sign stays.
  return at != end && IsSign(*at) && *at++ == '-';
}

/// Tells an overflow from an underflow, which `from_chars` reports alike.
bool IsHuge(std::string_view number) {
  const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
  const std::int64_t exponent = LeadingInt(Slice(number, mantissa.size() + 1));
  const auto point = static_cast<std::int64_t>(std::min(mantissa.find('.'), mantissa.size()));
  const auto first_digit = static_cast<std::int64_t>(mantissa.find_first_not_of("0."));
  // The sum places the first significant digit: "1e400" gives 1 - 0 + 400, an overflow, and
  // "0.001e-400" gives 1 - 4 - 400, an underflow.
  return point - first_digit + exponent > 0;
}

template <typename T>
std::optional<T> IfWhole(const LeadingNumber<T>& number, std::string_view text) {
  if (!number || !TrimLeft(text.substr(number.length)).empty()) return std::nullopt;
  return number.value;
}

}  // namespace

LeadingNumber<std::int64_t> ReadLeadingInteger(std::string_view text, int base) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = SkipToMagnitude(at, end);
  // "0x" is a prefix only with a hexadecimal digit behind it; of "0xg" just the "0" is read.
  if ((base == 0 || base == 16) && end - at > 2 && at[0] == '0' && ToLower(at[1]) == 'x' &&
      (IsDigit(at[2]) || (ToLower(at[2]) >= 'a' && ToLower(at[2]) <= 'f'))) {
    base = 16;
    at += 2;
  }
  if (base == 0) base = at != end && *at == '0' ? 8 : 10;

  std::uint64_t magnitude = 0;
  const auto [stop, error] = std::from_chars(at, end, magnitude, base);
  if (error == std::errc::invalid_argument) return {};
  // The negative range reaches one further, to 2^63, which the unsigned magnitude can hold.
  const std::uint64_t limit = std::uint64_t{std::numeric_limits<std::int64_t>::max()} + negative;
  // On overflow from_chars leaves the magnitude alone but still moves `stop` past all the digits,
  // so the length covers them.
  const bool out_of_range = error != std::errc() || magnitude > limit;
  if (out_of_range) magnitude = limit;
  // Negating while unsigned turns 2^63 into the lowest integer without a signed overflow.
  return {static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude),
          static_cast<std::size_t>(stop - text.data()), out_of_range};
}

LeadingNumber<double> ReadLeadingReal(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = SkipToMagnitude(at, end);
  // from_chars would take a minus itself and read "+-5" as a number.
  if (at == end || IsSign(*at)) return {};

  double magnitude = 0;
  const auto [stop, error] = std::from_chars(at, end, magnitude);
  if (error == std::errc::invalid_argument) return {};
  const bool out_of_range = error != std::errc();
  if (out_of_range && IsHuge({at, stop})) magnitude = std::numeric_limits<double>::infinity();
  return {negative ? -magnitude : magnitude, static_cast<std::size_t>(stop - text.data()),
          out_of_range};
}

LeadingNumber<double> ReadLeadingFortranReal(std::string_view text) {
  const LeadingNumber<double> plain = ReadLeadingReal(text);
  if (!plain) return {};
  const std::string_view mantissa = text.substr(0, plain.length);
  if (!IsDigit(mantissa.back()) && mantissa.back() != '.') return {};  // "inf", "nan"
  if (plain.length == text.size()) return plain;

  const char mark = ToUpper(text[plain.length]);
  if (mark != 'D' && !IsSign(mark)) return plain;
  if (mantissa.find_first_of("eE") != std::string_view::npos) return plain;
  // For "1.5D-3" start, digits and stop are 4, 5 and 6; for "1.5-3" they are 3, 4 and 5. With no
  // digit there, as in "1.5D", the mantissa alone is the number.
  const std::size_t start = plain.length + (mark == 'D');
  const std::size_t digits = start + (start < text.size() && IsSign(text[start]));
  const std::size_t stop = std::min(text.find_first_not_of("0123456789", digits), text.size());
  if (stop <= digits) return plain;

  // Scaling the mantissa afterwards would round twice.
  LeadingNumber<double> number =
      ReadLeadingReal(std::string(mantissa).append("e").append(text.substr(start, stop - start)));
  // The rebuilt text can be longer than the one given: "1.5-3" became "1.5e-3".
  number.length = stop;
  return number;
}

int LeadingInt(std::string_view text) { return ClampToInt(ReadLeadingInteger(text).value); }

// Refuses a number out of range, where ParseReal gives infinity for "1e400".
std::optional<std::int64_t> ParseInteger(std::string_view text) {
  const auto number = ReadLeadingInteger(text);
  return number.out_of_range ? std::nullopt : IfWhole(number, text);
}

std::optional<double> ParseReal(std::string_view text) {
  return IfWhole(ReadLeadingReal(text), text);
}

std::string_view ValueRunningPastField(std::string_view line, std::size_t start, std::size_t end) {
  // A blank in the last column, or a line that stops there, means that the value ended within its
  // field.
  if (end <= start || end >= line.size() || IsSpace(line[end - 1])) return {};
  const std::size_t first = line.find_first_not_of(" \t", start);
  if (first >= end) return {};
  const char next = line[end];
  // A mantissa, an exponent of either form ("1.5E-3", "1.5D-3", "1.5-3") or a name: no type letter
  // of a definition is among them.
  const bool goes_on = IsDigit(next) ||
                       std::string_view(".eEdD+-").find(next) != std::string_view::npos ||
                       (line[first] == '&' && (IsLetterOrDigit(next) || next == '_'));
  if (!goes_on) return {};
  const std::size_t stop = line.find_first_of(" \t,", end);
  return line.substr(first, (stop == std::string_view::npos ? line.size() : stop) - first);
}

}  // namespace quarion
