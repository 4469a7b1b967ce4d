#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "quarion/reader.h"
#include "runtime/text/format.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

/// A cube of `side`³ cells, each cut into six tetrahedra around its main diagonal, in one part
/// whose property asks for ten-node tetrahedra.
std::string TetraBlock(int side) {
  std::string deck = "#QUARION STARTER\n/BEGIN\nblock\n      2612\n";
  AppendPrintf(deck, "%20s%20s%20s\n%20s%20s%20s\n", "kg", "mm", "ms", "kg", "mm", "ms");
  deck += "/MAT/LAW1/1\nsteel\n              7.8e-6\n                 210.                 0.3\n";
  AppendPrintf(deck, "/PROP/TYPE14/1\nsolid\n%10d%10d%10d\n\n", 0, 0, 1000);
  AppendPrintf(deck, "/PART/1\nblock\n%10d%10d\n/NODE\n", 1, 1);
  const int points = side + 1;
  const auto node = [&](int i, int j, int k) { return 1 + i + points * (j + points * k); };
  for (int k = 0; k < points; ++k) {
    for (int j = 0; j < points; ++j) {
      for (int i = 0; i < points; ++i) {
        AppendPrintf(deck, "%10d%20g%20g%20g\n", node(i, j, k), double(i), double(j), double(k));
      }
    }
  }
  deck += "/TETRA4/1\n";
  // The six paths from corner 0 to corner 7 of a cell, one tetrahedron each.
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

/// The time of the edit alone; it should grow in proportion to the number of tetrahedra.
void RaiseTetrahedra(benchmark::State& state) {
  test::UseBundledConfiguration();
  const int version = 2612;
  int missing;
  TQ_READER_VARIABLES(&missing, &version);
  const test::ScratchDirectory directory;
  const int side = static_cast<int>(state.range(0));
  const std::string path = directory.Write("block.rad", TetraBlock(side));
  const int length = static_cast<int>(path.size());
  const int flag = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    int status;
    CPP_BUILD_MODEL(path.data(), &length, &status);
    state.ResumeTiming();
    CPP_CONVERT_TETRA4_TO_TETRA10(&flag);
    state.PauseTiming();
    CPP_DELETE_MODEL();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 6LL * side * side * side);
  state.counters["tetrahedra"] = 6.0 * side * side * side;
}
// About 20 thousand, 160 thousand and a million tetrahedra.
BENCHMARK(RaiseTetrahedra)->Arg(15)->Arg(30)->Arg(55)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace quarion
