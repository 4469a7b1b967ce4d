#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarion {

/// Comment lines that a model keeps, in their order. A deck may hold millions of them, so they
/// stand one behind the other in pages, each ended by '\n': a line costs its bytes and one more.
class KeptLines {
 public:
  static constexpr std::size_t kPageBytes = std::size_t{1} << 20;

  /// `line` holds no line end.
  void Append(std::string_view line);
  /// Takes the pages of `lines` behind these.
  void Append(KeptLines&& lines);

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  /// The views live as long as the lines are not changed.
  std::vector<std::string_view> Lines() const;
  /// Calls `visit` with a view of each line, in order, without a vector of them all.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const std::string_view page : pages_) {
      for (std::size_t start = 0; start < page.size();) {
        const std::size_t stop = page.find('\n', start);
        visit(page.substr(start, stop - start));
        start = stop + 1;
      }
    }
  }

 private:
  friend class LineStore;
  friend class TextList;

  std::vector<std::string> pages_;
  std::size_t count_ = 0;
};

}  // namespace quarion
