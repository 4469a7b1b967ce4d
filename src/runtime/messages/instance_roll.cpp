#include "runtime/messages/instance_roll.hpp"

#include <algorithm>

#include "runtime/messages/reader_messages.hpp"

namespace quarion {

void InstanceRoll::Add(uint32_t id, std::string_view file, uint32_t line, std::string_view detail,
                       std::string_view copy) {
  AddAt(kAfterOrdered + count_, id, file, line, detail, copy);
}

void InstanceRoll::AddAt(uint64_t order, uint32_t id, std::string_view file, uint32_t line,
                         std::string_view detail, std::string_view copy) {
  const bool named = WouldName(order);
  ++count_;
  if (!named) return;
  const auto at =
      std::upper_bound(named_.begin(), named_.end(), order,
                       [](uint64_t given, const Named& each) { return given < each.order; });
  named_.insert(at, {id, line, std::string(file), std::string(detail), std::string(copy), order});
  if (named_.size() > kNamed) named_.pop_back();
}

void InstanceRoll::SetDetailAt(uint64_t order, std::string_view detail) {
  for (Named& named : named_) {
    if (named.order == order) named.detail = detail;
  }
}

std::string InstanceRoll::Sentence(std::string_view file, size_t room) const {
  if (count_ < 2) return {};
  // The roll names as many as the room holds, and counts the others: of a message whose text
  // would pass the cap, the ids that it leaves out are counted, never cut.
  for (size_t named = named_.size();; --named) {
    std::string sentence = SentenceNaming(named, file);
    if (sentence.size() <= room || named == 0) return sentence;
  }
}

std::string InstanceRoll::SentenceNaming(size_t shown, std::string_view file) const {
  std::string sentence = lead_;
  if (const size_t count = sentence.find("%d"); count != std::string::npos)
    sentence.replace(count, 2, std::to_string(count_));
  for (size_t each = 0; each < shown; ++each) {
    const Named& named = named_[each];
    if (each != 0) sentence += each + 1 == shown && count_ == shown ? " and" : ",";
    // An instance without an id is known by its line alone, however far down the roll, and so
    // is one whose id another of the roll shares, as the cards of a repeated id do.
    const bool shares_its_id =
        named.id != 0 && std::ranges::count(named_, named.id, &Named::id) > 1;
    const bool is_placed = named.line != 0 && (each < kPlaced || named.id == 0 || shares_its_id);
    if (named.id != 0) sentence += ' ' + std::to_string(named.id);
    if (is_placed) {
      sentence += named.file == file ? " at line " : " at " + named.file + ':';
      sentence += std::to_string(named.line);
    } else if (named.id == 0) {
      sentence += " one more card";
    }
    // Copies of one file that a deck includes more than once stand at one line of it: each is
    // known by the include card that brought it, whether or not an offset gave it another id.
    const bool shares_its_line = std::ranges::any_of(named_, [&named](const Named& other) {
      return other.line == named.line && other.file == named.file && other.copy != named.copy;
    });
    std::string detail = named.detail;
    // A caller may name the copy itself, as the roll of a repeated id does for each that stands
    // where the first does; what follows the include cards, the id that an offset moved, it
    // gives then too.
    if (shares_its_line && !named.copy.empty() &&
        !detail.starts_with(std::string_view(named.copy).substr(0, named.copy.find("; "))))
      detail = detail.empty()                               ? named.copy
               : named.copy.find("; ") == std::string::npos ? named.copy + ", " + detail
                                                            : named.copy + "; " + detail;
    if (!detail.empty()) sentence += " (" + detail + ')';
  }
  if (count_ > shown)
    sentence += (shown == 0 ? " " : " and ") + std::to_string(count_ - shown) + " more";
  sentence += '.';
  return sentence;
}

void InstanceRoll::AppendTo(zwReaderMessage& message) const {
  const std::string_view text = message.text;
  // Within the cap of the message's text, with the stop that may end the message's own.
  const size_t used = text.size() + (text.ends_with('.') ? 0 : 1);
  const std::string sentence =
      Sentence(message.fileName, kMessageTextCap - std::min(kMessageTextCap, used));
  if (sentence.empty()) return;
  // The sentence follows one that the message ends, or ends the message's own.
  message.text = std::string(text) + (text.ends_with('.') ? "" : ".") + sentence;
}

}  // namespace quarion
