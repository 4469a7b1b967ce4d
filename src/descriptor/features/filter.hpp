#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quarion {

/// One "/FILTER" line, which narrows the entities that a reference may name.
struct KdDataFilter_t {
  enum class Kind : std::uint32_t { kComparison = 2, kCombination = 3, kMembership = 4 };

  Kind kind() const {
    if (fields[0] == "EXCLUSION" || fields[0] == "INCLUSION") return Kind::kMembership;
    if (fields[0] == "COMBINE" && (fields[1] == "AND" || fields[1] == "OR")) {
      return Kind::kCombination;
    }
    return Kind::kComparison;
  }

  /// The components after "/FILTER"; those that the line lacks are empty.
  std::array<std::string, 5> fields;
};

}  // namespace quarion
