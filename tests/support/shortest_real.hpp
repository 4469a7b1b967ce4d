#pragma once

#include <cstddef>

namespace quarion::test {

/// The fewest characters of a text that reads back as the value, in the fixed or the exponent
/// form as the writer gives them (1e+05 is written 1.0E+5): whether a field of some width can
/// hold the value exactly.
std::size_t ShortestLength(double value);

}  // namespace quarion::test
