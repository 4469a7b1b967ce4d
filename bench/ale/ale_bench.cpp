#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "quarion/reader.h"
#include "runtime/text/format.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

/// A structured mesh of `cells`³ bricks over a cube of side 10, trimmed to a sphere of radius 4 at
/// its centre, given as the skin of a part of 2·`rings`² three-node shells.
std::string TrimmedMesh(int cells, int rings) {
  std::string deck = "#QUARION STARTER\n/BEGIN\nale\n      2612\n";
  AppendPrintf(deck, "%20s%20s%20s\n%20s%20s%20s\n", "kg", "mm", "ms", "kg", "mm", "ms");
  AppendPrintf(deck, "/ALE/STRUCTURED_MESH/1\nfluid\n%10d%10d%10d%10d%10d%10d%10d%10d\n", 1, 1, 1,
               1, 0, 0, 0, 0);
  AppendPrintf(deck, "/ALE/STRUCTURED_MESH/CONTROL_POINTS/1\naxis\n%10d%20g%20g\n", 0, 0., 1.);
  AppendPrintf(deck, "%10d%20g%20g\n%10d%20g%20g\n", 1, 0., 0., cells + 1, 10., 0.);
  AppendPrintf(deck, "/ALE/STRUCTURED_MESH/TRIM/1\ncut\n%10d%10s%10d%10d%10d%10d%20g%20g\n", 1,
               "PART", 0, 0, 2, 0, 0., 0.);
  deck += "/MAT/LAW6/1\nwater\n                1e-6\n                   0                   0\n";
  deck += "/PART/1\nfluid\n         0         1\n/PART/2\nball\n         0         1\n/NODE\n";
  // Rings of latitude from pole to pole, each of `2·rings` nodes; the poles are single nodes.
  const int around = 2 * rings;
  const auto at = [&](int ring, int step) { return 2 + (ring - 1) * around + step % around; };
  const int south = 2 + (rings - 1) * around;
  AppendPrintf(deck, "%10d%20g%20g%20g\n", 1, 5., 5., 9.);
  for (int ring = 1; ring < rings; ++ring) {
    const double polar = std::numbers::pi * ring / rings;
    for (int step = 0; step < around; ++step) {
      const double azimuth = 2 * std::numbers::pi * step / around;
      AppendPrintf(deck, "%10d%20.12g%20.12g%20.12g\n", at(ring, step),
                   5 + 4 * std::sin(polar) * std::cos(azimuth),
                   5 + 4 * std::sin(polar) * std::sin(azimuth), 5 + 4 * std::cos(polar));
    }
  }
  AppendPrintf(deck, "%10d%20g%20g%20g\n/SH3N/2\n", south, 5., 5., 1.);
  int id = 0;
  const auto shell = [&](int a, int b, int c) {
    AppendPrintf(deck, "%10d%10d%10d%10d\n", ++id, a, b, c);
  };
  for (int step = 0; step < around; ++step) {
    shell(1, at(1, step), at(1, step + 1));
    for (int ring = 1; ring + 1 < rings; ++ring) {
      shell(at(ring, step), at(ring + 1, step), at(ring + 1, step + 1));
      shell(at(ring, step), at(ring + 1, step + 1), at(ring, step + 1));
    }
    shell(south, at(rings - 1, step + 1), at(rings - 1, step));
  }
  return deck + "/END\n";
}

/// The time of the mesh builder alone; it should grow with the number of grid nodes, and only
/// logarithmically with the triangles of the skin.
void BuildTrimmedMesh(benchmark::State& state) {
  test::UseBundledConfiguration();
  const int version = 2612;
  int missing;
  TQ_READER_VARIABLES(&missing, &version);
  const test::ScratchDirectory directory;
  const int cells = static_cast<int>(state.range(0));
  const std::string path = directory.Write("ale.rad", TrimmedMesh(cells, 60));
  const int length = static_cast<int>(path.size());
  const std::string keyword = "/ALE/STRUCTURED_MESH";
  const int keyword_length = static_cast<int>(keyword.size());
  for (auto _ : state) {
    state.PauseTiming();
    int status;
    CPP_BUILD_MODEL(path.data(), &length, &status);
    CPP_OPTION_START(keyword.data(), &keyword_length);
    CPP_OPTION_NEXT();
    std::array<int, 45> slots{};
    state.ResumeTiming();
    CPP_SALE_MESH_CREATE(slots.data());
    state.PauseTiming();
    if (slots[37] != 0) state.SkipWithError("the mesh was refused");
    state.counters["kept"] = double(slots[14]) / (double(cells) * cells * cells);
    CPP_DELETE_MODEL();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (cells + 1LL) * (cells + 1) * (cells + 1));
}
BENCHMARK(BuildTrimmedMesh)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
}  // namespace quarion
