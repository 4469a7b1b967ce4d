#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace quarion {

/// `<` made a strict weak order: NaN comes after every number.
inline bool LessNanLast(double a, double b) { return a < b || (std::isnan(b) && !std::isnan(a)); }

inline void SortAscending(std::span<double> values) { std::ranges::sort(values, LessNanLast); }

}  // namespace quarion
