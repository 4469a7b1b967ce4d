#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>

#include "reader/block/read_deck.hpp"
#include "runtime/text/format.hpp"
#include "sdi/block/build_view.hpp"
#include "sdi/selection.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

constexpr int kSide = 1000;

/// A square plate of a million shells, a part for each row.
void WritePlate(const std::string& path) {
  std::ofstream deck(path);
  deck << "#QUARION STARTER\n/BEGIN\nplate\n2612,0\nkg,mm,ms\nkg,mm,ms\n/NODE\n";
  for (int node = 0; node < (kSide + 1) * (kSide + 1); ++node) {
    const double x = node % (kSide + 1) * 1.0371;
    const double y = node / (kSide + 1) * 0.9713;
    deck << Printf("%10d%20.7f%20.7f%20.7f\n", node + 1, x, y, std::sin(0.01 * x + 0.02 * y));
  }
  for (int shell = 0; shell < kSide * kSide; ++shell) {
    if (shell % kSide == 0) deck << "/SHELL/" << shell / kSide + 1 << '\n';
    const int node = shell + shell / kSide + 1;
    deck << Printf("%10d%10d%10d%10d%10d\n", shell + 1, node, node + 1, node + kSide + 2,
                   node + kSide + 1);
  }
  deck << "/END\n";
}

void ReadPlate(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("plate.qrn");
  WritePlate(path);
  for (auto _ : state) {
    if (ReadBlockDeck(path)->mesh.elements<QuarionShell>().size() != kSide * kSide) {
      state.SkipWithError("shells are missing");
    }
  }
}
BENCHMARK(ReadPlate)->Unit(benchmark::kMillisecond)->Iterations(5);

void WalkPlate(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  WritePlate(directory.PathOf("plate.qrn"));
  const auto view = sdi::BuildBlockModelView(directory.PathOf("plate.qrn"));
  for (auto _ : state) {
    for (sdi::SelectionNodeRead nodes(view.get(), "/NODE"); nodes.Next();) {
      benchmark::DoNotOptimize(nodes->GetFields());
    }
    for (sdi::SelectionElementRead shells(view.get(), "/SHELL"); shells.Next();) {
      benchmark::DoNotOptimize(shells->GetFields());
    }
  }
}
BENCHMARK(WalkPlate)->Unit(benchmark::kMillisecond);

void CreateAndFindNodesInTurn(benchmark::State& state) {
  MeshPool<QuarionNODE> nodes;
  std::uint32_t id = 0;
  for (auto _ : state) {
    nodes.Add().id = id += 7;
    benchmark::DoNotOptimize(nodes.Find(id));
  }
}
BENCHMARK(CreateAndFindNodesInTurn)->Iterations(1'000'000);

}  // namespace
}  // namespace quarion
