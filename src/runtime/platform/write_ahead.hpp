#pragma once

#include <cstddef>

namespace quarion {

/// Backs the whole pages within [data, data + bytes) with memory before they are written: a
/// caller's fresh array of millions of values then costs one call to the system in place of a page
/// fault for every page. Changes no byte; where the system refuses, as for a short array or on an
/// older kernel, it does nothing and the writes fault the pages in as usual.
void PrepareToWrite(void* data, std::size_t bytes);

/// The same for an array of `count` values.
template <class Value>
void PrepareArrayToWrite(Value* values, std::size_t count) {
  PrepareToWrite(values, count * sizeof(Value));
}

}  // namespace quarion
