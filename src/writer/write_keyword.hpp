#pragma once

#include <cstdio>

#include "descriptor/model/fwd.hpp"

namespace quarion {

class NOXPreObject;

/// Appends one keyword to an open file in the newest block format that its descriptor has: fixed
/// fields, lines of 100 columns, comment lines, no sub-objects. Nothing if it has no block format.
void WriteBlockKeyword(std::FILE* file, NOXPreObject& instance, const KdDescriptor_t& descriptor);

}  // namespace quarion
