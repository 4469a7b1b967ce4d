#include "reader/instance/symbol.hpp"

#include <array>
#include <atomic>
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

/// The words interned last, by where their text lay. Most texts come again from the same place (a
/// descriptor's attribute names, a reader's keyword), so a hit spares the lock and the hash. A hit
/// is taken only when the word is the text, so a place reused for other text costs a look-up and
/// nothing else. Words never change or die, so threads share the slots without a lock.
class RecentWords {
 public:
  const std::string* Find(std::string_view text) const {
    const std::string* word = slots_[SlotOf(text)].load(std::memory_order_acquire);
    return word && *word == text ? word : nullptr;
  }
  void Remember(std::string_view text, const std::string& word) {
    slots_[SlotOf(text)].store(&word, std::memory_order_release);
  }

 private:
  static constexpr std::size_t kSlots = 256;

  static std::size_t SlotOf(std::string_view text) {
    const auto place = reinterpret_cast<std::uintptr_t>(text.data());
    return ((place >> 3) ^ (place >> 11) ^ text.size()) % kSlots;
  }

  std::array<std::atomic<const std::string*>, kSlots> slots_{};
};

constinit RecentWords recent_words;

}  // namespace

const std::string Symbol::kUnset;

Symbol::Symbol(std::string_view text) {
  // Never destroyed: a host may still use its model while static objects are being torn down.
  static Vocabulary& vocabulary = *new Vocabulary;
  if (text.data() == nullptr) return;
  if (const std::string* word = recent_words.Find(text)) {
    text_ = word;
    return;
  }
  text_ = &vocabulary.Intern(text);
  recent_words.Remember(text, *text_);
}

}  // namespace quarion
