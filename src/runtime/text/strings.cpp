/*
 * Implements the string helpers that need to allocate or to edit in place. Case changes go
 * character by character through the ASCII overloads of the header. Split returns views that live
 * only as long as the text behind them, while kdSplitString stores copies.
 */
#include "runtime/text/strings.hpp"

namespace quarion {

std::string ToUpper(std::string_view text) {
  std::string result(text);
  str_to_upper(result);
  return result;
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ToLower(c);
  return result;
}

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match at 0 forever. What was put in is not searched again: "aa" to "a"
  // turns "aaa" into "aa".
  for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  result.append(text);
  return result;
}

std::string ShownInMessage(std::string_view text) {
  // The length is given because a plain literal would end at its NUL and be empty, which replaces
  // nothing.
  return Replaced(Replaced(text, "\t", "<tab>"), std::string_view("\0", 1), "<nul>");
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  // The rest is always a piece, so an empty text gives one empty piece.
  pieces.push_back(text);
  return pieces;
}

void kdSplitString(std::string_view text, std::vector<std::string>& pieces,
                   std::string_view delimiters) {
  while (!(text = TrimLeft(text, delimiters)).empty()) {
    pieces.emplace_back(text.substr(0, text.find_first_of(delimiters)));
    text.remove_prefix(pieces.back().size());
  }
}

bool str_has_non_numeric(std::string_view text) {
  return text.find_first_not_of("0123456789 +-") != std::string_view::npos;
}

std::string& str_delete_range(std::string& text, std::size_t start, std::size_t count) {
  // erase throws when the start lies beyond the end, but cuts a count that is too large by itself.
  return text.erase(std::min(start, text.size()), count);
}

// Trim returns a view into `text`, so a copy is made before the assignment.
std::string& str_trim_blanks(std::string& text) { return text = std::string(Trim(text, " ")); }

std::string& str_to_upper(std::string& text) {
  for (char& c : text) c = ToUpper(c);
  return text;
}

}  // namespace quarion
