/*
 * Small text and byte helpers for reading result files. The number parser gathers up to nine
 * digits in an integer and tracks the decimal point as a power of ten, which it applies once at
 * the end from a table shared by all calls. The other helpers trim text, reverse byte order in
 * place and compare file extensions.
 */
#include "results/core/text_helpers.hpp"

#include "runtime/text/strings.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace quarion::results {
namespace {

/// The exact doubles 1e0 to 1e299.
const std::array<double, 300>& PowersOfTen() {
  // Filled on the first call; C++ guarantees that a local static is initialised once even when
  // threads race for it.
  static const std::array<double, 300> powers = [] {
    std::array<double, 300> table{};
    for (int i = 0; i < 300; ++i) table[i] = std::stod("1e" + std::to_string(i));
    return table;
  }();
  return powers;
}

}  // namespace

double fast_strtod(const char* text, const char** end) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  int significant = 0;
  int scale = 0;
  bool any_digit = false;
  for (; IsDigit(*p); ++p) {
    any_digit = true;
    // Leading zeros must not use up the nine significant digits.
    if (significant == 0 && *p == '0') continue;
    if (significant < 9) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
      ++significant;
    } else {
      ++scale;  // a dropped integer digit
    }
  }
  if (*p == '.') {
    ++p;
    for (; IsDigit(*p); ++p) {
      any_digit = true;
      if (significant == 0 && *p == '0') {
        // "0.05" passes here once, then takes the 5: mantissa 5, scale -2, value 5 / 100.
        --scale;
        continue;
      }
      if (significant < 9) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        ++significant;
        --scale;
      }
    }
  }
  if (!any_digit) {
    // Handing back the start, before any blanks or sign, lets a caller tell "no number" from a
    // real 0.
    if (end != nullptr) *end = text;
    return 0.0;
  }
  if (*p == 'e' || *p == 'E') {
    ++p;
    bool negative_exponent = false;
    if (*p == '-' || *p == '+') negative_exponent = *p++ == '-';
    int exponent = 0;
    for (; IsDigit(*p); ++p) {
      // Growth stops at six digits, so a long exponent cannot overflow int, while its remaining
      // digits are still consumed.
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    }
    scale += negative_exponent ? -exponent : exponent;
  }
  if (end != nullptr) *end = p;
  const auto& powers = PowersOfTen();
  double value = static_cast<double>(mantissa);
  if (scale > 299) {
    value *= powers[299];
  } else if (scale < -299) {
    value /= powers[299];
  } else if (scale >= 0) {
    value *= powers[scale];
  } else {
    value /= powers[-scale];
  }
  return negative ? -value : value;
}

std::string_view TrimmedText(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  return text;
}

void swap_element_bytes(void* data, std::size_t size, std::ptrdiff_t count) {
  auto* bytes = static_cast<unsigned char*>(data);
  // Works in place: with size 4, the bytes 1 2 3 4 become 4 3 2 1. A count of 0 or less changes
  // nothing.
  for (std::ptrdiff_t i = 0; i < count; ++i, bytes += size) std::reverse(bytes, bytes + size);
}

bool MatchesExtensionPattern(std::string_view pattern, std::string_view extension) {
  // "*.csv", ".csv" and "csv" all reduce to "csv", so the extension must come without its dot.
  if (pattern.starts_with('*')) pattern.remove_prefix(1);
  if (pattern.starts_with('.')) pattern.remove_prefix(1);
  return EqualsIgnoringCase(pattern, extension);
}

}  // namespace quarion::results
