// The conversions that nearly every field of a mesh goes through, on the numbers of the plate.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "reader/mesh/plain_fields.hpp"

namespace quarion {
namespace {

/// The coordinates of a row of the plate, each in a field of `width` with seven decimals.
std::vector<std::string> CoordinateFields(int width) {
  std::vector<std::string> fields;
  for (int i = 0; i < 1000; ++i) {
    for (const double value : {i * 1.0371, 500 * 0.9713, std::sin(i * 0.01 + 10.0)}) {
      char field[32];
      std::snprintf(field, sizeof field, "%*.7f", width, value);
      fields.emplace_back(field);
    }
  }
  return fields;
}

void ReadCoordinates(benchmark::State& state, int width) {
  const std::vector<std::string> fields = CoordinateFields(width);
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

}  // namespace
}  // namespace quarion
