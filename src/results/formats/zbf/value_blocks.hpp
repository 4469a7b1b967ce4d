#pragma once

#include <cstdint>

#include "results/core/data_vector.hpp"
#include "results/formats/zbf/zbf_stream.hpp"

namespace quarion::results {

// The value block of one channel: `count` elements of one type, read as a packed block and
// stored in `vector`, resized to `count`. Integers of 8 and 16 bits and 32-bit floats land as
// floats, 32-bit integers and doubles as doubles. False for a count below 1, a vector that cannot
// take the values, or a failed allocation; a short or corrupt stream throws ZbfFailure.
bool ReadUInt8Block(DataVector& vector, ZbfStream& stream, std::int32_t count);
bool ReadInt16Block(DataVector& vector, ZbfStream& stream, std::int32_t count);
bool ReadFloat32Block(DataVector& vector, ZbfStream& stream, std::int32_t count);
bool ReadInt32Block(DataVector& vector, ZbfStream& stream, std::int32_t count);
bool ReadFloat64Block(DataVector& vector, ZbfStream& stream, std::int32_t count);

/// The block reader for a stream's (width, float flag); null for a combination the format lacks.
using ValueBlockReader = bool (*)(DataVector&, ZbfStream&, std::int32_t);
ValueBlockReader FindValueBlockReader(std::int32_t width, bool floats);

}  // namespace quarion::results
