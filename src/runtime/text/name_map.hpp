#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace quarion {

/// For names of a few bytes asked for by the million (attribute names, type names): eight bytes
/// at a time, without the general hash's set-up. Weak alone; the flat maps mix its bits further.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept {
    std::uint64_t hash = 0x9e3779b97f4a7c15 ^ name.size();
    const char* next = name.data();
    std::size_t left = name.size();
    for (; left >= 8; left -= 8, next += 8) {
      std::uint64_t word;
      std::memcpy(&word, next, 8);
      hash = (hash ^ word) * 0xff51afd7ed558ccd;
      hash ^= hash >> 32;
    }
    std::uint64_t tail = 0;
    for (std::size_t byte = 0; byte < left; ++byte) {
      tail |= std::uint64_t{static_cast<unsigned char>(next[byte])} << (8 * byte);
    }
    return (hash ^ tail) * 0xc4ceb9fe1a85ec53;
  }
};

/// A hash map from short names, searchable by `std::string_view`. Insertion moves its values.
template <typename Value>
using NameMap = boost::unordered_flat_map<std::string, Value, NameHash, std::equal_to<>>;

}  // namespace quarion
