#include <benchmark/benchmark.h>

#include "convert/driver/dyna_to_qrn.hpp"
#include "runtime/text/format.hpp"
#include "sdi/block/build_view.hpp"
#include "sdi/dyna/dyna_view.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

/// A square of shells with `side` nodes along each edge.
std::string Plate(int side) {
  std::string deck = "*KEYWORD\n*PART\nplate\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1.0,1.0,0.3\n*NODE\n";
  for (int i = 0; i < side * side; ++i) AppendPrintf(deck, "%8d%16.1f%16.1f%16.1f\n", i + 1, i % side * 1.0, i / side * 1.0, 0.0);
  deck += "*ELEMENT_SHELL\n";
  for (int n = 1; n < side * (side - 1); ++n) {
    if (n % side != 0) AppendPrintf(deck, "%8d%8d%8d%8d%8d%8d\n", n, 1, n, n + 1, n + side + 1, n + side);
  }
  return deck + "*END\n";
}

void ConvertMillionShells(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const auto deck = sdi::BuildDynaModelView(directory.Write("plate.k", Plate(1000)));
  for (auto _ : state) {
    const auto model = sdi::CreateEmptyBlockModelView();
    sdiD2Q::DynaToQrn(deck.get(), model.get(), "plate", nullptr).Convert();
  }
}
BENCHMARK(ConvertMillionShells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarion
