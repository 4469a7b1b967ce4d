#include "results/core/marks.hpp"

#include <algorithm>

namespace quarion::results {

void RangeList::Insert(std::int32_t r) {
  // The first range that ends at or after r: the only one r can join or lie in.
  auto it = std::lower_bound(
      ranges_.begin(), ranges_.end(), r,
      [](const RequestRange& range, std::int32_t value) { return range.end < value; });
  if (it == ranges_.end()) {
    ranges_.push_back({r, r + 1});
    return;
  }
  if (r < it->first - 1) {
    ranges_.insert(it, {r, r + 1});
  } else if (r == it->first - 1) {
    it->first = r;
  } else if (r == it->end) {
    it->end = r + 1;
    const auto next = it + 1;
    if (next != ranges_.end() && next->first == it->end) {
      it->end = next->end;
      ranges_.erase(next);
    }
  }
  // Otherwise first <= r < end: already marked.
}

void RangeList::Remove(std::int32_t r) {
  auto it = std::upper_bound(
      ranges_.begin(), ranges_.end(), r,
      [](std::int32_t value, const RequestRange& range) { return value < range.end; });
  if (it == ranges_.end() || r < it->first) return;
  if (r == it->first) {
    ++it->first;
  } else if (r == it->end - 1) {
    --it->end;
  } else {
    const RequestRange tail{r + 1, it->end};
    it->end = r;
    ranges_.insert(it + 1, tail);
    return;
  }
  if (it->first >= it->end) ranges_.erase(it);
}

bool RangeList::Contains(std::int32_t r) const {
  const auto it = std::upper_bound(
      ranges_.begin(), ranges_.end(), r,
      [](std::int32_t value, const RequestRange& range) { return value < range.end; });
  return it != ranges_.end() && it->first <= r;
}

const RangeList* MarkTable::Entry(std::uint32_t dt, std::uint32_t comp) const {
  if (dt >= rows_.size() || comp >= rows_[dt].size()) return nullptr;
  return &rows_[dt][comp];
}

}  // namespace quarion::results
