#include "expr/grammar/operand_rules.hpp"

#include <numbers>

#include "expr/nodes/leaf_nodes.hpp"
#include "expr/parser/context.hpp"
#include "expr/parser/parser.hpp"
#include "expr/parser/symbol_table.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::MathParser_NS {
namespace {

constexpr std::string_view kFunctionStarts =
    "@_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kVariableStarts = kFunctionStarts.substr(1);

char CharAt(std::string_view text, std::size_t index) {
  return index < text.size() ? text[index] : '\0';
}

/// The index of the first character from `index` on that is not `wanted`.
template <typename Predicate>
std::size_t Skip(std::string_view text, std::size_t index, Predicate wanted) {
  while (wanted(CharAt(text, index))) ++index;
  return index;
}

bool IsFunctionNameCharacter(char c) { return IsLetterOrDigit(c) || c == '_' || c == '.'; }
bool IsVariableNameCharacter(char c) { return IsFunctionNameCharacter(c) || c == '@'; }

bool ParenthesisFollows(std::string_view text, std::size_t index) {
  return CharAt(text, Skip(text, index, IsSpace)) == '(';
}

char Unescaped(char c) {
  if (c == 'n') return '\n';
  return c == 'r' ? '\r' : c;
}

/// Whether `quotes` and then a "+" stand somewhere in `text`: a string ends there and is joined to
/// something. Lines may break only around the "+".
bool HasJoin(std::string_view text, std::string_view quotes) {
  const auto is_gap = [](char c) { return IsSpace(c) || c == '|'; };
  const std::string_view first_line = text.substr(0, text.find_first_of("\r\n"));
  for (std::size_t at = first_line.find(quotes); at != first_line.npos;
       at = first_line.find(quotes, at + 1)) {
    const std::size_t plus = Skip(text, at + quotes.size(), is_gap);
    if (CharAt(text, plus) != '+') continue;
    if (text.find_first_of("\r\n", Skip(text, plus + 1, is_gap)) == text.npos) return true;
  }
  return false;
}

/// Takes the quote at the start of `rest` where quotes may stand inside a string. True when the
/// string ends.
bool TakeTemplateQuote(std::string_view& rest, std::string& text) {
  const auto take = [&](std::size_t count, std::string_view collected, bool ends) {
    text += collected;
    rest = Slice(rest, count);
    return ends;
  };
  if (text.empty()) return CharAt(rest, 1) == '"' ? take(2, "\"", true) : take(1, "\"", false);
  if (rest.size() == 1) return take(1, "", true);
  if (HasJoin(rest, "\"\"")) return take(2, "\"", true);
  if (HasJoin(rest, "\"")) return take(1, "", true);
  return take(2, rest.substr(0, 2), false);
}

}  // namespace

DoubleValues::DoubleValues(const Parser& parser) : Rule(parser, Role::kLiteral, "0123456789.") {}

std::size_t DoubleValues::Match(std::string_view rest, std::string& text) const {
  std::size_t end = Skip(rest, 0, IsDigit);
  if (CharAt(rest, end) == '.') end = Skip(rest, end + 1, IsDigit);
  const char mark = ToLower(CharAt(rest, end));
  if (mark == 'e') {
    const char sign = CharAt(rest, end + 1);
    end = Skip(rest, end + (sign == '+' || sign == '-' ? 2 : 1), IsDigit);
  } else if (mark == 'd') {
    ++end;
  }
  text = rest.substr(0, end);
  return end;
}

NodePtr DoubleValues::Create(NodeParts parts) const {
  double number = LeadingReal(parts.text);
  if (ToLower(parts.text.back()) == 'd') number = number / 180 * std::numbers::pi;
  return std::make_unique<DoubleValueNode>(GetParser(), parts.position, number);
}

StringValues::StringValues(const Parser& parser) : Rule(parser, Role::kLiteral, "\"") {}

std::size_t StringValues::Match(std::string_view rest, std::string& text) const {
  const auto& options = GetCurrentMathParserImplementation()->options();
  const std::size_t available = rest.size();
  rest.remove_prefix(1);
  while (const char c = CharAt(rest, 0)) {
    if (c == '"' && options.template_quotes) {
      if (TakeTemplateQuote(rest, text)) break;
      continue;
    }
    rest.remove_prefix(1);
    if (c == '"') break;
    if (c != '\\' || !options.escape_characters) {
      text += c;
    } else if (const char escaped = CharAt(rest, 0)) {
      text += Unescaped(escaped);
      rest.remove_prefix(1);
    }
  }
  return available - rest.size();
}

NodePtr StringValues::Create(NodeParts parts) const {
  return std::make_unique<StringValueNode>(GetParser(), parts.position, std::move(parts.text));
}

Functions::Functions(const Parser& parser) : Rule(parser, Role::kReference, kFunctionStarts) {}

std::size_t Functions::Match(std::string_view rest, std::string& text) const {
  const std::string_view name = rest.substr(0, Skip(rest, 1, IsFunctionNameCharacter));
  if (!ParenthesisFollows(rest, name.size())) return 0;
  if (GetParser().IsReservedWord(name) && !SymbolTable().IsFunction(name)) return 0;
  text = name;
  return name.size();
}

NodePtr Functions::Create(NodeParts parts) const {
  const std::string& name = parts.text;
  if (!name.starts_with('@') && name != "iffunc" && !SymbolTable().IsFunction(name)) {
    throw Error("Unknown function \"" + name + "\"", parts.position);
  }
  return std::make_unique<FunctionReferenceNode>(GetParser(), parts.position, name);
}

Variables::Variables(const Parser& parser) : Rule(parser, Role::kReference, kVariableStarts) {}

std::size_t Variables::Match(std::string_view rest, std::string& text) const {
  const std::string_view name = rest.substr(0, Skip(rest, 1, IsVariableNameCharacter));
  if (ParenthesisFollows(rest, name.size()) || GetParser().IsReservedWord(name)) return 0;
  text = name;
  return name.size();
}

NodePtr Variables::Create(NodeParts parts) const {
  return std::make_unique<VariableReferenceNode>(GetParser(), parts.position, parts.text);
}

}  // namespace quarion::MathParser_NS
