#pragma once

#include <string_view>

namespace quarion {

/// A written deck puts a blank in front of a text that would begin its line as a keyword or a
/// comment does, with /, # or $: the text without that blank.
constexpr std::string_view Unshifted(std::string_view text) {
  const bool is_shifted = text.size() >= 2 && text[0] == ' ' &&
                          std::string_view("/#$").find(text[1]) != std::string_view::npos;
  return is_shifted ? text.substr(1) : text;
}

}  // namespace quarion
