#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarion {

/// Comment lines that a model keeps, in their order. A deck may hold millions of them, so they
/// stand in one text, each ended by '\n': a line costs its bytes and one more.
class KeptLines {
 public:
  /// `line` holds no line end.
  void Append(std::string_view line) {
    text_.append(line);
    text_.push_back('\n');
    ++count_;
  }
  void Append(const KeptLines& lines) {
    text_.append(lines.text_);
    count_ += lines.count_;
  }
  void Reserve(std::size_t bytes) { text_.reserve(bytes); }

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  /// The views live as long as the lines are not changed.
  std::vector<std::string_view> Lines() const;

 private:
  std::string text_;
  std::size_t count_ = 0;
};

}  // namespace quarion
