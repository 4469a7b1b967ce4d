#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quarion {

/// For names of a few bytes asked for by the million (attribute names, type names): a byte-wise
/// hash costs less than the general one at these lengths. Weak alone; the flat maps mix its bits
/// further.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char each : name) hash = (hash ^ static_cast<unsigned char>(each)) * 0x100000001b3;
    return hash;
  }
};

/// A hash map from short names, searchable by `std::string_view`. Insertion moves its values.
template <typename Value>
using NameMap = boost::unordered_flat_map<std::string, Value, NameHash, std::equal_to<>>;

}  // namespace quarion
