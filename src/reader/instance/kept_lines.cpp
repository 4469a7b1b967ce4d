#include "reader/instance/kept_lines.hpp"

namespace quarion {

std::vector<std::string_view> KeptLines::Lines() const {
  std::vector<std::string_view> lines;
  lines.reserve(count_);
  const std::string_view text = text_;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t stop = text.find('\n', start);
    lines.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return lines;
}

}  // namespace quarion
