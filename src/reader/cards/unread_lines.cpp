/*
 * Gathers the lines with data behind their last field into one warning: Note keeps the text and
 * place of the first and counts the rest, and Text words the whole.
 */
#include "reader/cards/unread_lines.hpp"

#include <algorithm>

#include "reader/cards/card_line.hpp"
#include "reader/cards/read_messages.hpp"
#include "runtime/text/format.hpp"

namespace quarion {

void UnreadLines::Note(std::string_view text, std::size_t cursor, std::size_t length, bool is_free,
                       std::string_view file, std::uint32_t line, std::uint32_t id,
                       std::string_view copy, std::string_view field) {
  CardLine rest(text, std::max(length, cursor), is_free);
  rest.Advance(cursor);
  const std::string_view unread = UnreadData(rest);
  if (unread.empty()) return;
  if (roll_.IsFull()) {
    roll_.Count();
  } else {
    roll_.Add(id, file, line, {}, copy);
    has_ids_ = has_ids_ || id != 0;
  }
  // Only the first line is kept, as a copy, because the reader's view of it ends with the next
  // read.
  if (count_++ != 0) return;
  unread_ = Trim(unread);
  if (RunsOnFromField(rest)) unread_ += RestOfCutValue(field);
  text_ = text;
  file_ = file;
  line_ = line;
}

std::string UnreadLines::Text(std::string_view keyword) const {
  std::string text = GetReadMessageText(ReadText::kUnreadData, keyword, unread_);
  if (count_ > 1) AppendPrintf(text, " (%u lines)", count_);
  // Named by id where the cards have one, else by line.
  InstanceRoll roll = roll_;
  roll.SetLead(has_ids_ ? ". They are" : ". They stand");
  // The minimum keeps the unsigned difference from wrapping when the text is already longer than
  // the cap: the roll then gets 0.
  return text + roll.Sentence(file_, kMessageTextCap - std::min(kMessageTextCap, text.size()));
}

}  // namespace quarion
