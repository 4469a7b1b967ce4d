#include <benchmark/benchmark.h>

#include "convert/core/conversion.hpp"
#include "convert/driver/dyna_to_qrn.hpp"
#include "convert/initial/passes.hpp"
#include "runtime/text/format.hpp"
#include "sdi/block/build_view.hpp"
#include "sdi/dyna/dyna_view.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

/// A square plate of shells, `side` nodes along each edge, each shell with an initial stress at
/// five points through its thickness.
std::string StressedPlate(int side) {
  std::string deck =
      "*KEYWORD\n*PART\nplate\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1.0,1.0,0.3\n"
      "*NODE\n";
  for (int i = 0; i < side * side; ++i) {
    AppendPrintf(deck, "%8d%16.1f%16.1f%16.1f\n", i + 1, i % side * 1.0, i / side * 1.0, 0.0);
  }
  std::string stresses = "*INITIAL_STRESS_SHELL\n";
  deck += "*ELEMENT_SHELL\n";
  for (int n = 1; n < side * (side - 1); ++n) {
    if (n % side == 0) continue;
    AppendPrintf(deck, "%8d%8d%8d%8d%8d%8d\n", n, 1, n, n + 1, n + side + 1, n + side);
    AppendPrintf(stresses, "%10d%10d%10d\n", n, 1, 5);
    for (int point = 0; point < 5; ++point) {
      AppendPrintf(stresses, "%10.1f%10.1f%10.1f%10.1f%10.1f%10.1f%10.1f%10.3f\n", point * 0.5 - 1,
                   1.0 * n, 2.0, 3.0, 4.0, 5.0, 6.0, 0.01);
    }
  }
  return deck + stresses + "*END\n";
}

/// The initial-stress pass alone, over a model whose shells are converted already.
void ConvertInitialShellStresses(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const int side = static_cast<int>(state.range(0));
  const auto deck = sdi::BuildDynaModelView(directory.Write("plate.k", StressedPlate(side)));
  const auto model = sdi::CreateEmptyBlockModelView();
  sdiD2Q::DynaToQrn(deck.get(), model.get(), "plate", nullptr).Convert();
  sdiD2Q::Conversion conversion(*deck, *model, nullptr);
  for (auto _ : state) sdiD2Q::ConvertInitialStresses(conversion);
  state.SetComplexityN(static_cast<int64_t>(side - 1) * (side - 1));
}
BENCHMARK(ConvertInitialShellStresses)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

/// `count` nodes, each with a velocity of its own, and every fourth one in a rigid body with the
/// node after it: the velocity pass indexes the bodies and keeps the velocities of single nodes.
std::string MovingNodes(int count) {
  std::string deck = "*KEYWORD\n*NODE\n";
  for (int n = 1; n <= count; ++n) {
    AppendPrintf(deck, "%8d%16.1f%16.1f%16.1f\n", n, 1.0 * n, 0.0, 0.0);
  }
  for (int n = 1; n + 1 <= count; n += 4) {
    AppendPrintf(deck, "*SET_NODE_LIST\n%10d\n%10d%10d\n", n, n, n + 1);
    AppendPrintf(deck, "*CONSTRAINED_NODAL_RIGID_BODY\n%10d%10d%10d\n", n, 0, n);
  }
  deck += "*INITIAL_VELOCITY_NODE\n";
  for (int n = 1; n <= count; ++n) AppendPrintf(deck, "%10d%10.1f%10.1f\n", n, 1.0, 0.5 * n);
  return deck + "*END\n";
}

/// The whole conversion of the deck that `make` writes for the benchmark's argument, into a new
/// block model in each round.
void ConvertEachRound(benchmark::State& state, std::string_view name,
                      std::string (*make)(int count)) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const int count = static_cast<int>(state.range(0));
  const auto deck = sdi::BuildDynaModelView(directory.Write(std::string(name) + ".k", make(count)));
  for (auto _ : state) {
    const auto model = sdi::CreateEmptyBlockModelView();
    sdiD2Q::DynaToQrn(deck.get(), model.get(), name, nullptr).Convert();
  }
  state.SetComplexityN(count);
}

void ConvertNodeVelocities(benchmark::State& state) {
  ConvertEachRound(state, "moving", MovingNodes);
}
BENCHMARK(ConvertNodeVelocities)
    ->Arg(2000)
    ->Arg(8000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

/// `count` patches of one shell on four nodes of their own, each with a part, a rigid body over two
/// of its nodes and, on the other two, a support, a velocity and a point load: the rigid-body,
/// velocity, load and support passes on many small groups.
std::string HeldPatches(int count) {
  std::string deck =
      "*KEYWORD\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-6,210.0,0.3\n"
      "*DEFINE_CURVE\n1\n0.0,0.0\n1.0,1.0\n";
  for (int patch = 1; patch <= count; ++patch) {
    const int first = 4 * patch;
    AppendPrintf(deck, "*PART\npatch %d\n%d,1,1\n*NODE\n", patch, patch);
    for (int corner = 0; corner < 4; ++corner) {
      AppendPrintf(deck, "%8d%16.1f%16.1f%16.1f\n", first + corner, 2.0 * patch + corner % 2,
                   1.0 * (corner / 2), 0.0);
    }
    AppendPrintf(deck, "*ELEMENT_SHELL\n%8d%8d%8d%8d%8d%8d\n", patch, patch, first, first + 1,
                 first + 3, first + 2);
    AppendPrintf(deck, "*SET_NODE_LIST\n%10d\n%10d%10d\n", patch, first, first + 1);
    AppendPrintf(deck, "*CONSTRAINED_NODAL_RIGID_BODY\n%10d%10d%10d\n", count + patch, 0, patch);
    AppendPrintf(deck, "*BOUNDARY_SPC_NODE\n%10d%10d%10d%10d%10d\n", first + 2, 0, 1, 1, 1);
    AppendPrintf(deck, "*INITIAL_VELOCITY_NODE\n%10d%10.1f\n", first + 3, 1.0);
    AppendPrintf(deck, "*LOAD_NODE_POINT\n%10d%10d%10d%10.1f\n", first + 3, 3, 1, 1.0);
  }
  return deck + "*END\n";
}

void ConvertHeldPatches(benchmark::State& state) { ConvertEachRound(state, "held", HeldPatches); }
BENCHMARK(ConvertHeldPatches)
    ->Arg(2000)
    ->Arg(8000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarion
