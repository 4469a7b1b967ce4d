#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <string>

#include "runtime/text/strings.hpp"

namespace quarion {

/// A hash map from names, searchable by `std::string_view`. Insertion moves its values.
template <typename Value>
using StringMap = boost::unordered_flat_map<std::string, Value, StringHash, std::equal_to<>>;

}  // namespace quarion
