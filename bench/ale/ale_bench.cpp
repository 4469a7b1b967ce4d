#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "quarion/reader.h"
#include "runtime/text/format.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

/// A structured mesh of `cells`³ bricks over a cube of side 10, trimmed to the skin of a block of
/// 6·`side`³ tetrahedra that fills the cube's lower half.
std::string TrimmedMesh(int cells, int side) {
  std::string deck = "#QUARION STARTER\n/BEGIN\nale\n      2612\n";
  AppendPrintf(deck, "%20s%20s%20s\n%20s%20s%20s\n", "kg", "mm", "ms", "kg", "mm", "ms");
  AppendPrintf(deck, "/ALE/STRUCTURED_MESH/1\nfluid\n%10d%10d%10d%10d%10d%10d%10d%10d\n", 1, 2, 2,
               2, 0, 0, 0, 0);
  AppendPrintf(deck, "/ALE/STRUCTURED_MESH/CONTROL_POINTS/2\naxis\n%10d%20g%20g\n", 0, 0., 1.);
  AppendPrintf(deck, "%10d%20g%20g\n%10d%20g%20g\n", 1, 0., 0., cells + 1, 10., 0.);
  AppendPrintf(deck, "/ALE/STRUCTURED_MESH/TRIM/3\ncut\n%10d%10s%10d%10d%10d%10d%20g%20g\n", 1,
               "PART", 0, 0, 2, 0, 0., 0.);
  deck += "/MAT/LAW6/1\nwater\n                1e-6\n                   0                   0\n";
  deck += "/PART/1\nfluid\n         0         1\n/PART/2\nsolid\n         0         1\n/NODE\n";
  const int points = side + 1;
  const double step = 10.0 / side;
  const auto node = [&](int i, int j, int k) { return 1 + i + points * (j + points * k); };
  for (int k = 0; k < points; ++k) {
    for (int j = 0; j < points; ++j) {
      for (int i = 0; i < points; ++i) {
        AppendPrintf(deck, "%10d%20g%20g%20g\n", node(i, j, k), 0.1 + i * step * 0.98,
                     0.1 + j * step * 0.98, 0.1 + k * step * 0.49);
      }
    }
  }
  deck += "/TETRA4/2\n";
  constexpr std::array<std::array<int, 2>, 6> kPaths = {
      {{1, 3}, {1, 5}, {2, 3}, {2, 6}, {4, 5}, {4, 6}}};
  int id = 0;
  for (int k = 0; k < side; ++k) {
    for (int j = 0; j < side; ++j) {
      for (int i = 0; i < side; ++i) {
        const auto corner = [&](int c) {
          return node(i + (c & 1), j + (c >> 1 & 1), k + (c >> 2));
        };
        for (const auto [a, b] : kPaths) {
          AppendPrintf(deck, "%10d%10d%10d%10d%10d\n", ++id, corner(0), corner(a), corner(b),
                       corner(7));
        }
      }
    }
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
  const std::string path = directory.Write("ale.rad", TrimmedMesh(cells, 12));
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
