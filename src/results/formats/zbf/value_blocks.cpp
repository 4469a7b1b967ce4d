#include "results/formats/zbf/value_blocks.hpp"

#include <new>
#include <vector>

#include "results/core/text_helpers.hpp"

namespace quarion::results {
namespace {

/// Steps 1 to 3 shared by every block read: the vector in its storage kind, holding `count`.
bool Prepare(DataVector& vector, ZbfStream& stream, std::int32_t count, std::size_t element,
             bool doubles) {
  if (count <= 0) return false;
  stream.CheckBlockFits(static_cast<std::uint64_t>(count) * element);
  if (doubles) {
    vector.ConvertToDouble();
  } else {
    vector.ConvertToFloat();
  }
  try {
    vector.Resize(static_cast<std::uint64_t>(count), 0.0);
  } catch (const std::exception&) {
    return false;
  }
  const VectorKind kind = vector.kind();
  return (doubles ? kind == VectorKind::kDoubles : kind == VectorKind::kFloats) &&
         vector.Size() >= static_cast<std::uint64_t>(count);
}

template <typename Element, typename Target>
bool ReadDirect(DataVector& vector, ZbfStream& stream, std::int32_t count, Target* target) {
  const auto n = static_cast<std::size_t>(count);
  if (stream.ReadZbfPacked(target, sizeof(Element), n) != n) return false;
  if (stream.swap) swap_element_bytes(target, sizeof(Element), static_cast<std::ptrdiff_t>(n));
  (void)vector;
  return true;
}

template <typename Element, typename Target>
bool ReadConverted(ZbfStream& stream, std::int32_t count, Target* target) {
  const auto n = static_cast<std::size_t>(count);
  std::vector<Element> buffer;
  try {
    buffer.resize(n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (stream.ReadZbfPacked(buffer.data(), sizeof(Element), n) != n) return false;
  if (stream.swap && sizeof(Element) > 1) {
    swap_element_bytes(buffer.data(), sizeof(Element), static_cast<std::ptrdiff_t>(n));
  }
  for (std::size_t i = 0; i < n; ++i) target[i] = static_cast<Target>(buffer[i]);
  return true;
}

}  // namespace

bool ReadUInt8Block(DataVector& vector, ZbfStream& stream, std::int32_t count) {
  return Prepare(vector, stream, count, 1, false) &&
         ReadConverted<std::uint8_t>(stream, count, vector.floats()->data());
}

bool ReadInt16Block(DataVector& vector, ZbfStream& stream, std::int32_t count) {
  return Prepare(vector, stream, count, 2, false) &&
         ReadConverted<std::int16_t>(stream, count, vector.floats()->data());
}

bool ReadFloat32Block(DataVector& vector, ZbfStream& stream, std::int32_t count) {
  return Prepare(vector, stream, count, 4, false) &&
         ReadDirect<float>(vector, stream, count, vector.floats()->data());
}

bool ReadInt32Block(DataVector& vector, ZbfStream& stream, std::int32_t count) {
  return Prepare(vector, stream, count, 4, true) &&
         ReadConverted<std::int32_t>(stream, count, vector.doubles()->data());
}

bool ReadFloat64Block(DataVector& vector, ZbfStream& stream, std::int32_t count) {
  return Prepare(vector, stream, count, 8, true) &&
         ReadDirect<double>(vector, stream, count, vector.doubles()->data());
}

ValueBlockReader FindValueBlockReader(std::int32_t width, bool floats) {
  if (floats) {
    if (width == 4) return ReadFloat32Block;
    if (width == 8) return ReadFloat64Block;
    return nullptr;
  }
  if (width == 1) return ReadUInt8Block;
  if (width == 2) return ReadInt16Block;
  if (width == 4) return ReadInt32Block;
  return nullptr;
}

}  // namespace quarion::results
