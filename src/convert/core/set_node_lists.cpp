/*
 * Appends each kept list to one shared pool and repacks that pool when forgotten lists fill too
 * much of it.
 */
#include "convert/core/set_node_lists.hpp"

#include <limits>
#include <utility>

namespace quarion::sdiD2Q {

void SetNodeLists::Keep(sdi::HandleRead set, std::span<const uint32_t> nodes) {
  // Goes first: `emplace` below would leave an older entry of the set in place.
  Forget(set);
  // Forgotten ids stay in the pool until they exceed the live ones by more than 1024: with 1000
  // live, it is repacked once it holds more than 3024.
  if (pool_.size() > 2 * live_ + 1024) Compact();
  // Places count in 32 bits: a list that would not fit is evaluated each time instead.
  if (pool_.size() + nodes.size() > std::numeric_limits<uint32_t>::max()) return;
  if (!IsKeptType(set.type)) types_.push_back(set.type);
  const Place place = {static_cast<uint32_t>(pool_.size()), static_cast<uint32_t>(nodes.size())};
  pool_.insert(pool_.end(), nodes.begin(), nodes.end());
  live_ += nodes.size();
  kept_.emplace(set.object, place);
}

void SetNodeLists::Compact() {
  std::vector<uint32_t> pool;
  pool.reserve(live_);
  for (auto& [set, place] : kept_) {
    const auto first = pool_.begin() + place.first;
    place.first = static_cast<uint32_t>(pool.size());
    pool.insert(pool.end(), first, first + place.size);
  }
  pool_ = std::move(pool);
}

}  // namespace quarion::sdiD2Q
