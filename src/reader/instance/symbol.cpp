#include "reader/instance/symbol.hpp"

#include <boost/unordered/unordered_flat_map.hpp>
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

}  // namespace

const std::string Symbol::kUnset;

Symbol::Symbol(std::string_view text) {
  // Never destroyed: a host may still use its model while static objects are being torn down.
  static Vocabulary& vocabulary = *new Vocabulary;
  if (text.data() != nullptr) text_ = &vocabulary.Intern(text);
}

}  // namespace quarion
