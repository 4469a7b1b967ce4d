#pragma once

#include <limits>
#include <span>
#include <string_view>

// The vocabulary of the keyword classifier.

namespace quarion {

/// Names that share a keyword code, from one deck version up to, but not including, another.
///
/// In a pattern, '|' separates alternatives, parentheses group them and brackets make them
/// optional. A last word "*" stands for any further words or none, "?" for one word, and "#" for
/// one that begins with a number other than 0.
struct DynaKeywordNames {
  int code;
  std::string_view pattern;
  int from = 0;
  int below = std::numeric_limits<int>::max();
};

/// All but the materials, without their '*'.
std::span<const DynaKeywordNames> GetDynaKeywordNames();
/// The materials by name and by number, without "*MAT_" and without the "_TITLE" that all take.
std::span<const DynaKeywordNames> GetDynaMaterialNames();

}  // namespace quarion
