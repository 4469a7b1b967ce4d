#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reader/instance/kept_lines.hpp"

namespace quarion {

/// Lines held as one text: the pages of `KeptLines`, taken over whole, with the first `skip` bytes
/// of each line left out on reading. A line costs its bytes, its line end and half a byte of index,
/// where a string would cost 32 bytes: a deck may put millions of comment lines in front of one
/// keyword.
class TextList {
 public:
  TextList() = default;
  TextList(KeptLines lines, std::size_t skip);

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  /// The view lives as long as the list. `row` is below `size()`.
  std::string_view operator[](std::size_t row) const;
  /// Calls `visit` with each line, in order.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const std::string& page : pages_) {
      const std::string_view text = page;
      for (std::size_t start = 0; start < text.size();) {
        const std::size_t stop = text.find('\n', start);
        visit(Cut(text.substr(start, stop - start)));
        start = stop + 1;
      }
    }
  }

 private:
  /// Where a line starts.
  struct Place {
    std::uint32_t page = 0;
    std::uint32_t offset = 0;
  };
  /// One line in so many has its place noted; reaching another scans at most that many less one.
  static constexpr std::size_t kRowsPerPlace = 16;

  std::string_view Cut(std::string_view line) const {
    return line.substr(line.size() < skip_ ? line.size() : skip_);
  }

  std::vector<std::string> pages_;
  std::vector<Place> places_;
  std::size_t count_ = 0;
  std::size_t skip_ = 0;
};

/// The value of an array of strings: a vector of them, or a `TextList` that reads as one. Readers
/// that ask for the vector, or a reference to one of its strings, get it built once from the text
/// and kept beside it; views of single strings read the text. Any change turns the array into the
/// vector for good.
class StringArray {
 public:
  StringArray() = default;
  explicit StringArray(TextList text)
      : text_(text.empty() ? nullptr : std::make_unique<TextList>(std::move(text))) {}
  /// `lines` less the first `skip` bytes of each: as one text where that costs less than the
  /// strings, from `kLinesKeptAsText` lines on.
  static StringArray FromLines(KeptLines lines, std::size_t skip);
  /// Below it, a text list costs more than the strings: a few hundred bytes of its own.
  static constexpr std::size_t kLinesKeptAsText = 16;
  /// A copy of a text list copies the text, not the strings built from it.
  StringArray(const StringArray& other)
      : text_(other.text_ ? std::make_unique<TextList>(*other.text_) : nullptr),
        strings_(other.text_ ? std::vector<std::string>() : other.strings_) {}
  StringArray(StringArray&&) noexcept = default;
  StringArray& operator=(const StringArray& other) {
    if (this != &other) *this = StringArray(other);
    return *this;
  }
  StringArray& operator=(StringArray&&) noexcept = default;

  std::size_t size() const { return text_ ? text_->size() : strings_.size(); }
  /// `row` is below `size()`.
  std::string_view View(std::size_t row) const {
    return text_ ? (*text_)[row] : std::string_view(strings_[row]);
  }
  /// Whether the array is a text list.
  bool IsText() const { return text_ != nullptr; }

  const std::vector<std::string>& Strings() const {
    if (text_ && strings_.size() != text_->size()) BuildStrings();
    return strings_;
  }
  /// The vector for writing: the text, when there is one, becomes the vector first.
  std::vector<std::string>& Edit() {
    if (text_) {
      Strings();
      text_.reset();
    }
    return strings_;
  }
  /// Empties the array, as `Edit().clear()` would without building the strings.
  void clear() {
    text_.reset();
    strings_.clear();
  }

 private:
  void BuildStrings() const;

  std::unique_ptr<TextList> text_;
  /// The array; beside a text list, empty until built from it.
  mutable std::vector<std::string> strings_;
};

}  // namespace quarion
