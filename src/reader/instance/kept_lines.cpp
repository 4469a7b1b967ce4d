/*
 * Gathers comment lines into newline-ended pages and hands them out again as views. Appending
 * another set moves its pages over whole, so only line-by-line appending copies text.
 */
#include "reader/instance/kept_lines.hpp"

#include <iterator>

namespace quarion {

void KeptLines::Append(std::string_view line) {
  // The first page grows with its lines, so that a few lines cost a few bytes.
  if (pages_.empty() || pages_.back().size() + line.size() >= kPageBytes) {
    pages_.emplace_back();
    if (pages_.size() > 1) pages_.back().reserve(kPageBytes);
  }
  pages_.back().append(line);
  pages_.back().push_back('\n');
  ++count_;
}

void KeptLines::Append(KeptLines&& lines) {
  pages_.insert(pages_.end(), std::make_move_iterator(lines.pages_.begin()),
                std::make_move_iterator(lines.pages_.end()));
  count_ += lines.count_;
  lines.pages_.clear();
  lines.count_ = 0;
}

std::vector<std::string_view> KeptLines::Lines() const {
  std::vector<std::string_view> lines;
  lines.reserve(count_);
  for (const std::string_view page : pages_) {
    for (std::size_t start = 0; start < page.size();) {
      const std::size_t stop = page.find('\n', start);
      // Each page ends with a newline, so `stop` is always found: "ab\ncd\n" gives "ab", then
      // `start` moves to 3 and "cd" follows.
      lines.push_back(page.substr(start, stop - start));
      start = stop + 1;
    }
  }
  return lines;
}

}  // namespace quarion
