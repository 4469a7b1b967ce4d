// The conversions that nearly every field of a mesh goes through, on the numbers of the plate.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "reader/mesh/plain_fields.hpp"

namespace quarion {
namespace {

/// The coordinates of a row of the plate, each in a field of `width` with seven decimals, or in
/// the exponent form of some writers.
std::vector<std::string> CoordinateFields(int width, bool exponent = false) {
  std::vector<std::string> fields;
  for (int i = 0; i < 1000; ++i) {
    for (const double value : {i * 1.0371, 500 * 0.9713, std::sin(i * 0.01 + 10.0)}) {
      char field[32];
      std::snprintf(field, sizeof field, exponent ? "%*.9E" : "%*.7f", width, value);
      fields.emplace_back(field);
    }
  }
  return fields;
}

void ReadCoordinates(benchmark::State& state, int width, bool exponent = false) {
  const std::vector<std::string> fields = CoordinateFields(width, exponent);
  for (auto _ : state) {
    for (const std::string& field : fields) {
      double value = 0;
      if (!ReadPlainReal(field, value)) state.SkipWithError("a field was refused");
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fields.size()));
}
BENCHMARK_CAPTURE(ReadCoordinates, block, 20);
BENCHMARK_CAPTURE(ReadCoordinates, dyna, 16);
BENCHMARK_CAPTURE(ReadCoordinates, dyna_exponents, 16, true);

/// The same fields three at a time, side by side as a node card holds them, as the node readers
/// take them.
void ReadPositions(benchmark::State& state, int width) {
  std::string cards;
  for (const std::string& field : CoordinateFields(width)) cards += field;
  const std::size_t length = 3 * static_cast<std::size_t>(width);
  for (auto _ : state) {
    for (std::size_t at = 0; at + length <= cards.size(); at += length) {
      std::array<double, 3> position;
      if (!plain_fields_internal::ReadThreeFixedPoints(cards.data() + at, width, position)) {
        state.SkipWithError("a field was refused");
      }
      benchmark::DoNotOptimize(position);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cards.size() / width));
}
BENCHMARK_CAPTURE(ReadPositions, block, 20);
BENCHMARK_CAPTURE(ReadPositions, dyna, 16);

/// The id and nodes of a row of the plate's shells, each in a field of ten, one field at a time
/// or two at once.
void ReadShellIds(benchmark::State& state, bool in_pairs) {
  std::string lines;
  for (int i = 0; i < 1000; ++i) {
    char line[64];
    const int first = 1001 * 500 + i + 1;
    std::snprintf(line, sizeof line, "%10d%10d%10d%10d%10d", 500000 + i + 1, first, first + 1,
                  first + 1002, first + 1001);
    lines += line;
  }
  constexpr std::size_t kWidth = 10;
  for (auto _ : state) {
    for (std::size_t at = 0; at < lines.size(); at += 5 * kWidth) {
      std::array<std::uint32_t, 5> ids{};
      const char* const line = lines.data() + at;
      bool plain = true;
      if (in_pairs) {
        plain = ReadPlainUnsignedPair(line, kWidth, ids[0], ids[1]) &&
                ReadPlainUnsignedPair(line + 2 * kWidth, kWidth, ids[2], ids[3]) &&
                ReadPlainUnsigned({line + 4 * kWidth, kWidth}, ids[4]);
      } else {
        for (std::size_t i = 0; i < ids.size(); ++i) {
          plain = plain && ReadPlainUnsigned({line + i * kWidth, kWidth}, ids[i]);
        }
      }
      if (!plain) state.SkipWithError("a field was refused");
      benchmark::DoNotOptimize(ids);
    }
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK_CAPTURE(ReadShellIds, alone, false);
BENCHMARK_CAPTURE(ReadShellIds, in_pairs, true);

}  // namespace
}  // namespace quarion
