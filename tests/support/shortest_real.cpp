/*
 * Prints the value in its shortest round-trip form, fixed and scientific, rewrites the scientific
 * text to the writer's conventions and returns the smaller length.
 */
#include "support/shortest_real.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

namespace quarion::test {

std::size_t ShortestLength(double value) {
  char fixed[400], scientific[64];
  const std::size_t fixed_length =
      std::to_chars(fixed, std::end(fixed), value, std::chars_format::fixed).ptr - fixed;
  std::string exponent(
      scientific,
      std::to_chars(scientific, std::end(scientific), value, std::chars_format::scientific).ptr);
  // 1e+05 is written 1.0E+5.
  if (exponent.find('.') == std::string::npos) exponent.insert(exponent.find('e'), ".0");
  const std::size_t sign = exponent.find_first_of("+-", exponent.find('e'));
  while (exponent[sign + 1] == '0' && sign + 2 < exponent.size()) exponent.erase(sign + 1, 1);
  const bool has_point = std::string_view(fixed, fixed_length).find('.') != std::string::npos;
  // A fixed text without a point gains ".0": 100000 counts 8, but 1.0E+5 counts 6, so the result
  // is 6.
  return std::min(fixed_length + (has_point ? 0 : 2), exponent.size());
}

}  // namespace quarion::test
