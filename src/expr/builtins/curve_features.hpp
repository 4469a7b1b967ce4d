#pragma once

#include <vector>

#include "expr/builtins/call_frame.hpp"

namespace quarion::builtins {

/// The ordinates filtered to a band, after `padding` copies of each end were put beyond it. A
/// `high` of 0 is the Nyquist frequency.
std::vector<double> FilterBand(const Curve& curve, double low, double high,
                               std::size_t padding = 0);

}  // namespace quarion::builtins
