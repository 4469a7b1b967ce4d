#include "convert/core/parts_of_made.hpp"

#include <algorithm>

namespace quarion::sdiD2Q {

std::vector<Source> PartsOfMade::Of(uint32_t made, bool skip_repeats) const {
  if (!is_ordered_) {
    // Stable, so that each entity's parts keep the order in which they were noted.
    std::ranges::stable_sort(notes_, {}, &Taken::made);
    is_ordered_ = true;
  }
  const auto [first, last] = std::ranges::equal_range(notes_, made, {}, &Taken::made);
  std::vector<Source> parts;
  for (auto note = first; note != last; ++note) {
    if (skip_repeats && !parts.empty() && parts.back().id() == note->part.id()) continue;
    parts.push_back(note->part);
  }
  return parts;
}

}  // namespace quarion::sdiD2Q
