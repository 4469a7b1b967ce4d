#include "expr/template/macro.hpp"

#include <algorithm>

#include "expr/template/cursor.hpp"

namespace quarion::templates {
namespace {

// Added to a byte that no name may match.
constexpr char16_t kProtected = 0x100;

std::u16string Widened(std::string_view text) {
  std::u16string wide;
  for (unsigned char byte : text) wide += byte;
  return wide;
}

std::u16string ProtectMacroBody(std::string_view body) {
  std::u16string text = Widened(body);
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = body[i];
    if (depth == 0 || in_string) text[i] |= kProtected;
    if (in_string && c == '\\' && i + 1 < text.size()) text[++i] |= kProtected;
    if (depth > 0 && c == '"') in_string = !in_string;
    if (!in_string) depth = std::max(depth + (c == '{') - (c == '}'), 0);
  }
  return text;
}

void Substitute(std::u16string& text, const std::u16string& name, const std::u16string& argument) {
  for (std::size_t at = 0; (at = text.find(name, at)) != std::u16string::npos;) {
    const char16_t before = at == 0 ? 0 : text[at - 1];
    if (before == '.' || IsWordCharacter(before) || IsWordCharacter(text[at + name.size()])) {
      at += name.size();
    } else {
      text.replace(at, name.size(), argument);
      at += argument.size();
    }
  }
}

}  // namespace

std::string MacroDefinition::Expand(std::span<const std::string_view> arguments) const {
  std::u16string text = ProtectMacroBody(body);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    Substitute(text, Widened(parameters[i]),
               Widened(i < arguments.size() ? arguments[i] : "\"(0)\""));
  }
  return {text.begin(), text.end()};
}

}  // namespace quarion::templates
