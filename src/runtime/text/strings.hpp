#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Helpers on byte strings. Letters and white space are ASCII's, whatever the locale.

namespace quarion {

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsLetterOrDigit(char c) { return IsLetter(c) || IsDigit(c); }
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::string_view TrimLeft(std::string_view text, std::string_view set = kWhiteSpace) {
  return text.substr(std::min(text.find_first_not_of(set), text.size()));
}
constexpr std::string_view TrimRight(std::string_view text, std::string_view set = kWhiteSpace) {
  return text.substr(0, text.find_last_not_of(set) + 1);
}
constexpr std::string_view Trim(std::string_view text, std::string_view set = kWhiteSpace) {
  return TrimRight(TrimLeft(text, set), set);
}

/// Without final line feeds, carriage returns and blanks.
constexpr std::string_view TrimTrailingLineEnds(std::string_view text) {
  return TrimRight(text, "\n\r ");
}

/// Like `substr`, but empty instead of throwing when `start` lies beyond the end.
constexpr std::string_view Slice(std::string_view text, std::size_t start,
                                 std::size_t count = std::string_view::npos) {
  return start < text.size() ? text.substr(start, count) : std::string_view();
}

constexpr bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ToUpper(x) == ToUpper(y); });
}
constexpr bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

/// `text` with every `from` replaced by `to`, in one pass from the left.
std::string Replaced(std::string_view text, std::string_view from, std::string_view to);

/// A field's text as a message shows it: a tab as <tab>, which looks like a blank, and a NUL byte,
/// which would end the message where it stands, as <nul>.
std::string ShownInMessage(std::string_view text);

/// The pieces between the separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// Appends the pieces between runs of delimiter characters; never an empty one.
void kdSplitString(std::string_view text, std::vector<std::string>& pieces,
                   std::string_view delimiters);

/// Whether the text holds anything but digits, blanks, '+' and '-'.
bool str_has_non_numeric(std::string_view text);

// In-place edits; each returns its argument.
std::string& str_delete_range(std::string& text, std::size_t start, std::size_t count);
std::string& str_trim_blanks(std::string& text);
std::string& str_to_upper(std::string& text);

/// Lets a hash map keyed by `std::string` be searched with a view (with `std::equal_to<>`).
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>()(text);
  }
};

}  // namespace quarion
