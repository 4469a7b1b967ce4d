/*
 * Stores marked requests as half-open ranges in a map from first to end, so a long run costs one
 * entry. Insert, Remove and Contains each use upper_bound and step back once to reach the one
 * range that can hold the request. That single step is enough only while the ranges stay disjoint,
 * which Insert and Remove preserve.
 */
#include "results/core/marks.hpp"

#include <algorithm>

namespace quarion::results {

void RangeList::Insert(std::int32_t r) {
  auto next = ends_.upper_bound(r);  // the first range that starts after r
  if (next != ends_.begin()) {
    const auto before = std::prev(next);
    if (r < before->second) return;  // already marked
    if (r == before->second) {
      before->second = r + 1;
      // Closing a one-request gap joins both neighbours: marking 3 between [1,3) and [4,6) first
      // gives [1,4), then [1,6).
      if (next != ends_.end() && next->first == before->second) {
        before->second = next->second;
        ends_.erase(next);
      }
      return;
    }
  }
  if (next != ends_.end() && next->first == r + 1) {
    const std::int32_t end = next->second;
    ends_.erase(next);
    ends_.emplace(r, end);
    return;
  }
  ends_.emplace(r, r + 1);
}

void RangeList::Remove(std::int32_t r) {
  auto holder = ends_.upper_bound(r);
  if (holder == ends_.begin()) return;
  --holder;
  const std::int32_t first = holder->first;
  const std::int32_t end = holder->second;
  if (r >= end) return;
  // The tail is added while holder still describes the whole range; map insertion keeps holder
  // valid. Removing 4 from [2,7) leaves [2,4) and [5,7).
  if (r + 1 < end) ends_.emplace(r + 1, end);
  if (r == first) {
    ends_.erase(holder);
  } else {
    holder->second = r;
  }
}

bool RangeList::Contains(std::int32_t r) const {
  const auto next = ends_.upper_bound(r);
  return next != ends_.begin() && r < std::prev(next)->second;
}

std::vector<RequestRange> RangeList::ranges() const {
  std::vector<RequestRange> list;
  list.reserve(ends_.size());
  for (const auto& [first, end] : ends_) list.push_back({first, end});
  return list;
}

const RangeList* MarkTable::Entry(std::uint32_t dt, std::uint32_t comp) const {
  if (dt >= rows_.size() || comp >= rows_[dt].size()) return nullptr;
  return &rows_[dt][comp];
}

}  // namespace quarion::results
