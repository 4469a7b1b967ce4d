#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarion::templates {

struct MacroDefinition {
  /// The body with each parameter, in turn, replaced by its argument where it stands as a whole
  /// name in code: not in literal text, not in a string, and not after a '.'. A parameter without
  /// an argument gets "(0)", with the quotes.
  std::string Expand(std::span<const std::string_view> arguments) const;

  std::vector<std::string> parameters;
  std::string body;
};

}  // namespace quarion::templates
