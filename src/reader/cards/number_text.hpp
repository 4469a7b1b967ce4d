#pragma once

#include <cstddef>
#include <string_view>

namespace quarion {

/// Whether the text behind a real's mantissa begins an exponent and gives none of its digits, as
/// in "7.85e-" or "1.5D": such a field is no number, and reading its mantissa would make the value
/// a million times off.
constexpr bool IsCutExponent(std::string_view behind_mantissa) {
  return !behind_mantissa.empty() &&
         std::string_view("eEdD").find(behind_mantissa.front()) != std::string_view::npos &&
         behind_mantissa.find_first_not_of("+-", 1) == std::string_view::npos;
}

/// `Trim(text, " ")`, `TrimLeft(text, " ")` and `Trim(text)` of a field, a byte at a time: the
/// general trims look each byte up in their set.
constexpr std::string_view TrimLeadingBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  return text.substr(begin);
}
constexpr std::string_view TrimBlanks(std::string_view text) {
  text = TrimLeadingBlanks(text);
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}
constexpr std::string_view TrimWhiteSpace(std::string_view text) {
  const auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::size_t begin = 0;
  while (begin < text.size() && is_space(text[begin])) ++begin;
  std::size_t end = text.size();
  while (end > begin && is_space(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

/// Whether `text` is a number that the field readers take whole, with nothing behind it: a sign at
/// most, then digits; with `is_real`, also one point among them and an exponent of E or e with a
/// sign at most and digits. What is not so plain may still be a number, which the readers tell.
constexpr bool IsPlainNumber(std::string_view text, bool is_real) {
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-');
  const auto skip_digits = [&] {
    const std::size_t start = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    return at - start;
  };
  std::size_t digits = skip_digits();
  if (!is_real) return digits > 0 && at == text.size();
  if (at < text.size() && text[at] == '.') {
    ++at;
    digits += skip_digits();
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    at += at < text.size() && (text[at] == '+' || text[at] == '-');
    if (skip_digits() == 0) return false;
  }
  return at == text.size();
}

/// Two numbers that only a run of blanks parts, with a comma elsewhere on the line: "5    1.5,2.0".
/// Blanks around a comma, and a single blank, are how free lines are written.
constexpr bool AlignsNumbersInColumns(std::string_view text) {
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto starts_number = [&](char c) { return is_digit(c) || c == '-' || c == '+' || c == '.'; };
  for (std::size_t at = text.find("  "); at != text.npos; at = text.find("  ", at)) {
    const std::size_t before = text.find_last_not_of(' ', at);
    const std::size_t after = text.find_first_not_of(' ', at);
    if (after == text.npos) return false;
    if (before != text.npos && text[before] != ',' && text[after] != ',' &&
        (is_digit(text[before]) || text[before] == '.') && starts_number(text[after])) {
      return true;
    }
    at = after;
  }
  return false;
}

}  // namespace quarion
