/*
 * Cuts fields, titles and keyword words off a deck line, each moving the shared cursor past what
 * it took.
 */
#include "reader/block/lines/deck_line.hpp"

#include "runtime/text/strings.hpp"

namespace quarion {

bool DeckLine::IsCommentLine() const {
  if (text_.starts_with("##")) return text_.starts_with("###");
  return text_.starts_with('#') || text_.starts_with('$');
}

std::string_view DeckLine::TakeUpToComma() {
  // With no comma left, the count is npos and the rest is taken; "1,,3" gives "1", "" and "3".
  const std::string_view field = TakeLineChars(rest().find(','));
  TakeLineChars(1);
  return field;
}

std::string_view DeckLine::TakeRestOfLine(int deck_version) {
  const std::string_view text = TrimTrailingLineEnds(TakeLineChars(100));
  return deck_version <= 44 && text.starts_with('/') ? text.substr(1) : text;
}

std::string DeckLine::ReadKeywordToken(std::size_t max_length) {
  std::string word;
  for (; cursor_ < text_.size() && word.size() < max_length; ++cursor_) {
    const char c = text_[cursor_];
    // Leading slashes are skipped while the word is empty: "/AB/C" gives "AB", then "C".
    if (c == '/' && !word.empty()) break;
    if (c != '/' && !IsSpace(c)) word += c;
  }
  return word;
}

}  // namespace quarion
