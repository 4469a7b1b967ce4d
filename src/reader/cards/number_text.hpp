#pragma once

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

}  // namespace quarion
