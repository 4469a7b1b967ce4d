#pragma once

#include <string>
#include <string_view>

namespace quarion {

/// A word of the descriptors' vocabulary (an attribute name, a keyword, a type name), stored once
/// however many instances use it. A symbol is one pointer; its text never changes or moves.
class Symbol {
 public:
  Symbol() = default;
  /// A default-constructed view gives the unset symbol, which reads as the empty text.
  explicit Symbol(std::string_view text);

  bool is_set() const { return text_ != &kUnset; }
  const std::string& text() const { return *text_; }

  /// Whether both are the same word: one text is interned once, so the addresses tell. The unset
  /// symbol and the interned empty text both read as the empty text, yet are not the same.
  bool is(const Symbol& other) const { return text_ == other.text_; }

  bool operator==(std::string_view other) const {
    // Names of one keyword tend to differ at the end (N1, N2, ...), so most misses stop here.
    return text_->size() == other.size() &&
           (other.empty() || (text_->back() == other.back() && *text_ == other));
  }

 private:
  static const std::string kUnset;

  const std::string* text_ = &kUnset;
};

}  // namespace quarion
