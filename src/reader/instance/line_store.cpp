#include "reader/instance/line_store.hpp"

#include <algorithm>
#include <utility>

namespace quarion {

void LineStore::Append(std::string_view line) {
  lines_.emplace_back(line.substr(0, kMaxLineLength));
}

size_t LineStore::Count() const {
  return End() - std::count(lines_.begin(), lines_.begin() + End(), std::string_view());
}

std::vector<std::string_view> LineStore::Lines() const {
  std::vector<std::string_view> lines;
  for (size_t i = 0; i < End(); ++i) {
    if (!lines_[i].empty()) lines.push_back(lines_[i]);
  }
  return lines;
}

void LineStore::ReleaseStored() {
  lines_.erase(lines_.begin(), lines_.begin() + End());
  mark_.reset();
}

// The lines move out rather than being copied: a deck of many comment lines would otherwise hold
// them twice, and a view of each besides, until the store lets them go.
std::vector<std::string> LineStore::Take() {
  std::vector<std::string> lines;
  lines.reserve(Count());
  for (size_t i = 0; i < End(); ++i) {
    if (!lines_[i].empty()) lines.push_back(std::move(lines_[i]));
  }
  Release();
  return lines;
}

void LineStore::DropLast(size_t count) {
  lines_.resize(lines_.size() - std::min(count, lines_.size()));
  if (mark_) mark_ = std::min(*mark_, lines_.size());
}

}  // namespace quarion
