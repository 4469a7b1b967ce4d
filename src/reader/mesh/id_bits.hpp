#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <boost/unordered/unordered_flat_set.hpp>

namespace quarion {

/// A set of entity ids for the passes over the mesh, which ask about every node or element. Ids up
/// to a bound are bits, which costs a fraction of a look-up in a model; the few others are hashed.
class IdBits {
 public:
  bool Has(uint32_t id) const {
    if (id < bits_.size()) return bits_[id];
    return id >= kMostBits && others_.contains(id);
  }

  /// Whether the id was not in the set; it is now.
  bool Take(uint32_t id) {
    if (id >= kMostBits) [[unlikely]]
      return others_.insert(id).second;
    if (id >= bits_.size()) [[unlikely]]
      bits_.resize(std::max<size_t>(id + 1, bits_.size() * 2));
    std::vector<bool>::reference bit = bits_[id];
    if (bit) return false;
    bit = true;
    return true;
  }

 private:
  static constexpr uint32_t kMostBits = 1u << 27;

  std::vector<bool> bits_;
  boost::unordered_flat_set<uint32_t> others_;
};

}  // namespace quarion
