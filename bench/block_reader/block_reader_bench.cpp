#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "common/crew_threads.hpp"
#include "descriptor/model/type_map.hpp"
#include "plate.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/block/missing_references.hpp"
#include "reader/block/read_deck.hpp"
#include "reader/block/repeated_ids.hpp"
#include "sdi/block/build_view.hpp"
#include "sdi/selection.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

/// Cards in fixed columns are read where they lie; those with commas take the general reader.
void ReadPlate(benchmark::State& state, bool commas, int angle_rows) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("plate.qrn");
  WritePlate(path, commas, angle_rows);
  for (auto _ : state) {
    if (ReadBlockDeck(path)->mesh.elements<QuarionShell>().size() != kPlateShells) {
      state.SkipWithError("shells are missing");
    }
  }
}
BENCHMARK_CAPTURE(ReadPlate, columns, false, 0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ReadPlate, commas, true, 0)->Unit(benchmark::kMillisecond)->Iterations(5);
// A tenth of the shells, or all, hold fields apart from their records.
BENCHMARK_CAPTURE(ReadPlate, angles, false, 10)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ReadPlate, mapped, false, 1)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The plain cards of the plate converted on one thread, or in pieces on several: the wall's time,
/// as the caller waits for the crew.
void ReadPlateOnThreads(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("plate.qrn");
  WritePlate(path, false, 0);
  const CrewThreadsOfBenchmark threads(state);
  for (auto _ : state) {
    if (ReadBlockDeck(path)->mesh.elements<QuarionShell>().size() != kPlateShells) {
      state.SkipWithError("shells are missing");
    }
  }
}
BENCHMARK(ReadPlateOnThreads)->Apply(OnCrewThreads);

/// A million node cards of one line length, converted where their records go, with a comment
/// line after every `every` of them: each comment ends a run, whose records behind it are undone.
void ReadNodesBrokenByComments(benchmark::State& state, int every) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("nodes.qrn");
  constexpr int kNodes = 1'000'000;
  {
    std::ofstream out(path, std::ios::binary);
    out << "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n/NODE\n";
    char line[96];
    for (int i = 1; i <= kNodes; ++i) {
      std::snprintf(line, sizeof line, "%10d%20.7f%20.7f%20.7f\n", i, i * 1.0371, -0.9713 * i,
                    i * 1e-3);
      out << line;
      if (every != 0 && i % every == 0) out << "# a comment\n";
    }
    out << "/END\n";
  }
  const CrewThreadsOfBenchmark threads(state);
  for (auto _ : state) {
    if (ReadBlockDeck(path)->mesh.nodes.size() != kNodes) state.SkipWithError("nodes are missing");
  }
}
BENCHMARK_CAPTURE(ReadNodesBrokenByComments, none, 0)->Apply(OnCrewThreads);
BENCHMARK_CAPTURE(ReadNodesBrokenByComments, every_100, 100)->Apply(OnCrewThreads);
BENCHMARK_CAPTURE(ReadNodesBrokenByComments, every_5000, 5000)->Apply(OnCrewThreads);

/// The check that every element's part and nodes exist: the plate defines no part, so each row of
/// shells names one that the deck lacks, and one message counts them all.
void CheckPlateReferences(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("plate.qrn");
  WritePlate(path);
  const auto model = ReadBlockDeck(path);
  for (auto _ : state) {
    const std::size_t first = GetQuarionReaderMessages().size();
    TellMissingBlockReferences(*model);
    const auto& messages = GetQuarionReaderMessages();
    if (messages.size() != first + 1 ||
        messages.back().text.view().find(std::to_string(kPlateSide) + " parts in all") ==
            std::string_view::npos) {
      state.SkipWithError("the rows' missing parts were not counted in one message");
    }
    GetQuarionReaderMessages().resize(first);
  }
}
BENCHMARK(CheckPlateReferences)->Unit(benchmark::kMillisecond);

/// The same check with one thread, as a loaded machine leaves the crew, or several.
void CheckPlateReferencesOnThreads(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("plate.qrn");
  WritePlate(path);
  const auto model = ReadBlockDeck(path);
  const CrewThreadsOfBenchmark threads(state);
  for (auto _ : state) {
    const std::size_t first = GetQuarionReaderMessages().size();
    TellMissingBlockReferences(*model);
    if (GetQuarionReaderMessages().size() != first + 1) {
      state.SkipWithError("the rows' missing parts were not counted in one message");
    }
    GetQuarionReaderMessages().resize(first);
  }
}
BENCHMARK(CheckPlateReferencesOnThreads)->Apply(OnCrewThreads);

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

/// Ordering a million nodes created in the order of their ids: each chunk is found to be in order
/// and needs no sort.
void OrderNodesCreatedInOrder(benchmark::State& state) {
  MeshPool<QuarionNODE> nodes;
  for (int id = 1; id <= kPlateShells; ++id) nodes.AddIdIn(0, static_cast<std::uint32_t>(id));
  for (auto _ : state) {
    nodes.SetInclude(nodes[0], 0);  // Forgets the order.
    benchmark::DoNotOptimize(nodes.InOrder(RecordOrder::kByIncludeThenId));
  }
}
BENCHMARK(OrderNodesCreatedInOrder)->Unit(benchmark::kMillisecond);

/// Adding a million nodes in the order of their ids, then ordering them: the pool learns as it
/// grows that each chunk is in order.
void AddNodesInOrderThenOrderThem(benchmark::State& state) {
  for (auto _ : state) {
    MeshPool<QuarionNODE> nodes;
    for (int id = 1; id <= kPlateShells; ++id) nodes.AddIdIn(0, static_cast<std::uint32_t>(id));
    benchmark::DoNotOptimize(nodes.InOrder(RecordOrder::kByIncludeThenId));
  }
}
BENCHMARK(AddNodesInOrderThenOrderThem)->Unit(benchmark::kMillisecond);

/// Filling a fresh pool with a million nodes, positions and all: the first touch of its pages,
/// which a worker prepares ahead of the filler.
void FillAFreshNodePool(benchmark::State& state) {
  for (auto _ : state) {
    MeshPool<QuarionNODE> nodes;
    for (int id = 1; id <= kPlateShells; ++id) {
      QuarionNODE& node = nodes.AddIdIn(0, static_cast<std::uint32_t>(id));
      node.position = {id * 0.5, id * 0.25, 1.0};
    }
    benchmark::DoNotOptimize(nodes.size());
  }
}
BENCHMARK(FillAFreshNodePool)->Unit(benchmark::kMillisecond);

/// The search for repeated ids in a plate numbered in rising order, which has none.
void FindRepeatsOfPlate(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("plate.qrn");
  WritePlate(path);
  const auto model = ReadBlockDeck(path);
  const std::size_t told = GetQuarionReaderMessages().size();
  for (auto _ : state) TellRepeatedBlockIds(*model);
  if (GetQuarionReaderMessages().size() != told) state.SkipWithError("a repeat was told");
}
BENCHMARK(FindRepeatsOfPlate)->Unit(benchmark::kMillisecond);

/// Walking the ids of a million nodes that the pool keeps by runs, numbered one after another or,
/// with `at_random`, at random, where each block keeps them as an array.
void WalkNodeIds(benchmark::State& state, bool at_random) {
  MeshPool<QuarionNODE> nodes;
  std::uint32_t random = 1;
  for (int id = 1; id <= kPlateShells; ++id) {
    random = random * 1664525u + 1013904223u;
    nodes.AddIdIn(0, at_random ? random : static_cast<std::uint32_t>(id));
  }
  for (auto _ : state) {
    auto id_of = nodes.WalkIds();
    std::uint32_t sum = 0;
    for (std::size_t position = 0; position < nodes.size(); ++position) sum += id_of(position);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK_CAPTURE(WalkNodeIds, running, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WalkNodeIds, at_random, true)->Unit(benchmark::kMillisecond);

void CreateAndFindNodesInTurn(benchmark::State& state) {
  MeshPool<QuarionNODE> nodes;
  std::uint32_t id = 0;
  for (auto _ : state) {
    nodes.AddIdIn(0, id += 7);
    benchmark::DoNotOptimize(nodes.Find(id));
  }
}
BENCHMARK(CreateAndFindNodesInTurn)->Iterations(1'000'000);

/// The plate with each line ended by CR LF: its runs of plain cards are read where they lie as
/// those ended by LF are.
void ReadPlateEndedByCrLf(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("plate.qrn");
  WritePlate(path);
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string crlf;
  crlf.reserve(text.size() + text.size() / 20);
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::ofstream(path, std::ios::binary) << crlf;
  for (auto _ : state) {
    if (ReadBlockDeck(path)->mesh.elements<QuarionShell>().size() != kPlateShells) {
      state.SkipWithError("shells are missing");
    }
  }
}
BENCHMARK(ReadPlateEndedByCrLf)->Unit(benchmark::kMillisecond)->Iterations(5);

/// Where the comment lines of `ReadCommentLines` stand.
enum class CommentPlace { kAtTheEnd, kBetweenNodes, kInFrontOfAKeyword, kInFrontOfAParameter };

/// 64 MB of comment lines: behind a material up to the end of the deck, where the reader keeps
/// them for the model; between two node cards, where it drops them; in front of a material,
/// which keeps them as its COMMENTS; or in front of a parameter, which keeps them too. A line
/// should cost about its bytes. Run each alone for its
/// peak: the counter is the process's.
void ReadCommentLines(benchmark::State& state, std::string_view line, CommentPlace place) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("comments.qrn");
  constexpr std::string_view kMaterial = "/MAT/LAW1/1\nsteel\n7.85e-06\n210.0,0.3\n";
  {
    std::ofstream out(path, std::ios::binary);
    out << "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n";
    if (place == CommentPlace::kBetweenNodes) out << "/NODE\n1,0.0,0.0,0.0\n";
    if (place == CommentPlace::kAtTheEnd) out << kMaterial;
    std::string chunk;
    for (std::size_t i = 0; i < (std::size_t{1} << 20) / line.size(); ++i) chunk += line;
    for (int i = 0; i < 64; ++i) out << chunk;
    if (place == CommentPlace::kBetweenNodes) out << "2,1.0,0.0,0.0\n";
    if (place == CommentPlace::kInFrontOfAKeyword) out << kMaterial;
    if (place == CommentPlace::kInFrontOfAParameter) {
      out << "/PARAMETER/GLOBAL/REAL/1\nheight\nHEIGHT    4.0\n";
    }
    out << "/END\n";
  }
  const auto holds_what_it_read = [place](const BlockModel& model) {
    switch (place) {
      case CommentPlace::kAtTheEnd:
        return !model.final_comments.empty();
      case CommentPlace::kBetweenNodes:
        return model.mesh.nodes.size() == 2;
      case CommentPlace::kInFrontOfAKeyword: {
        const auto& materials = model.keywords.Instances(type_code::kMaterial);
        return !materials.empty() && materials[0]->GetIntValue("NUM_COMMENTS") > 0;
      }
      case CommentPlace::kInFrontOfAParameter: {
        const Parameter* height = model.parameters.FindParameter("HEIGHT", 0);
        return height && !height->comments->empty();
      }
    }
    return false;
  };
  for (auto _ : state) {
    const std::unique_ptr<BlockModel> model = ReadBlockDeck(path);
    if (!holds_what_it_read(*model)) state.SkipWithError("the nodes or the comments are missing");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK_CAPTURE(ReadCommentLines, kept,
                  "# a comment line of some length, as an analyst writes one\n",
                  CommentPlace::kAtTheEnd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadCommentLines, short_between_nodes, "#\n", CommentPlace::kBetweenNodes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadCommentLines, short_in_front_of_a_keyword, "#\n",
                  CommentPlace::kInFrontOfAKeyword)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadCommentLines, short_in_front_of_a_parameter, "#\n",
                  CommentPlace::kInFrontOfAParameter)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace quarion
