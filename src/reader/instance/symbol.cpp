#include "reader/instance/symbol.hpp"

#include <array>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <deque>
#include <mutex>

namespace quarion {
namespace {

class Vocabulary {
 public:
  const std::string& Intern(std::string_view text) {
    const std::lock_guard lock(mutex_);
    if (const auto known = index_.find(text); known != index_.end()) return *known->second;
    const std::string& word = words_.emplace_back(text);
    index_.emplace(word, &word);
    return word;
  }

 private:
  std::mutex mutex_;
  std::deque<std::string> words_;
  boost::unordered_flat_map<std::string_view, const std::string*> index_;
};

/// The words that one thread interned last, by where their text lay. Most texts come again from
/// the same place (a descriptor's attribute names, a reader's keyword), so a hit spares the lock
/// and the hash. A hit is taken only when the text is the word, so a place reused for other text
/// costs a look-up and nothing else.
class RecentWords {
 public:
  const std::string* Find(std::string_view text) const {
    const Entry& entry = entries_[SlotOf(text)];
    return entry.data == text.data() && *entry.word == text ? entry.word : nullptr;
  }
  void Remember(std::string_view text, const std::string& word) {
    entries_[SlotOf(text)] = {text.data(), &word};
  }

 private:
  static constexpr std::size_t kSlots = 256;
  struct Entry {
    const char* data = nullptr;
    const std::string* word = nullptr;
  };

  static std::size_t SlotOf(std::string_view text) {
    const auto place = reinterpret_cast<std::uintptr_t>(text.data());
    return ((place >> 3) ^ (place >> 11) ^ text.size()) % kSlots;
  }

  std::array<Entry, kSlots> entries_{};
};

}  // namespace

const std::string Symbol::kUnset;

Symbol::Symbol(std::string_view text) {
  // Never destroyed: a host may still use its model while static objects are being torn down.
  static Vocabulary& vocabulary = *new Vocabulary;
  if (text.data() == nullptr) return;
  thread_local RecentWords recent;
  if (const std::string* word = recent.Find(text)) {
    text_ = word;
    return;
  }
  text_ = &vocabulary.Intern(text);
  recent.Remember(text, *text_);
}

}  // namespace quarion
