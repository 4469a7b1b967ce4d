#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "common/crew_threads.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/dyna/keywords/keyword_classifier.hpp"
#include "reader/dyna/lines/line_reader.hpp"
#include "reader/dyna/read_deck.hpp"
#include "runtime/text/format.hpp"
#include "support/deck_of_units.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

constexpr int kSide = 1000;

/// The block reader's plate of a million shells, with the given card formats.
std::string Plate(std::string_view node_card, std::string_view shell_card) {
  std::string deck = "*KEYWORD\n*NODE\n";
  for (int row = 0, id = 1; row <= kSide; ++row) {
    for (int column = 0; column <= kSide; ++column) {
      const double x = column * 1.0371;
      const double y = row * 0.9713;
      AppendPrintf(deck, node_card, id++, x, y, std::sin(0.01 * x + 0.02 * y));
    }
  }
  deck += "*ELEMENT_SHELL\n";
  for (int shell = 0; shell < kSide * kSide; ++shell) {
    const int node = shell + shell / kSide + 1;
    AppendPrintf(deck, shell_card, shell + 1, shell / kSide + 1, node, node + 1, node + kSide + 2,
                 node + kSide + 1);
  }
  return deck + "*END\n";
}

void ReadPlate(benchmark::State& state, std::string_view node_card, std::string_view shell_card) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.Write("plate.k", Plate(node_card, shell_card));
  for (auto _ : state) {
    if (ReadDynaDeck(path)->mesh.elements<ElemShell>().size() != kSide * kSide) {
      state.SkipWithError("shells are missing");
    }
  }
}
/// The plain node cards of the plate converted on one thread, or in pieces on several: the wall's
/// time, as the caller waits for the crew.
void ReadPlateOnThreads(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path =
      directory.Write("plate.k", Plate("%8d%16.7f%16.7f%16.7f\n", "%8d%8d%8d%8d%8d%8d\n"));
  const CrewThreadsOfBenchmark threads(state);
  for (auto _ : state) {
    if (ReadDynaDeck(path)->mesh.nodes.size() != (kSide + 1) * (kSide + 1)) {
      state.SkipWithError("nodes are missing");
    }
  }
}
BENCHMARK(ReadPlateOnThreads)->Apply(OnCrewThreads);
BENCHMARK_CAPTURE(ReadPlate, columns, "%8d%16.7f%16.7f%16.7f\n", "%8d%8d%8d%8d%8d%8d\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(ReadPlate, commas, "%d,%.7f,%.7f,%.7f\n", "%d,%d,%d,%d,%d,%d\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// Every node card gives TC and RC, which the mesh keeps apart from the nodes.
BENCHMARK_CAPTURE(ReadPlate, held, "%8d%16.7f%16.7f%16.7f       7       7\n",
                  "%8d%8d%8d%8d%8d%8d\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// As many writers give every card: TC and RC of 0, and N5 to N8 of 0.
BENCHMARK_CAPTURE(ReadPlate, zeros, "%8d%16.7f%16.7f%16.7f       0       0\n",
                  "%8d%8d%8d%8d%8d%8d       0       0       0       0\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Every shell card gives N5 to N8 as zeros, as many writers do, and the nodes give nothing past
// their position: the shell keeps its four nodes in its record.
BENCHMARK_CAPTURE(ReadPlate, shell_zeros, "%8d%16.7f%16.7f%16.7f\n",
                  "%8d%8d%8d%8d%8d%8d       0       0       0       0\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

/// A block of hexahedra, 100 along each edge: a million solids on their 1,030,301 nodes.
std::string Block() {
  constexpr int kEdge = 100;
  constexpr int kRow = kEdge + 1;
  std::string deck = "*KEYWORD\n*NODE\n";
  for (int id = 1; id <= kRow * kRow * kRow; ++id) {
    const int i = (id - 1) % kRow, j = (id - 1) / kRow % kRow, k = (id - 1) / (kRow * kRow);
    AppendPrintf(deck, "%8d%16.7f%16.7f%16.7f\n", id, i * 1.0371, j * 0.9713, k * 1.0127);
  }
  deck += "*ELEMENT_SOLID\n";
  for (int solid = 0; solid < kEdge * kEdge * kEdge; ++solid) {
    const int i = solid % kEdge, j = solid / kEdge % kEdge, k = solid / (kEdge * kEdge);
    const int n = k * kRow * kRow + j * kRow + i + 1, up = n + kRow * kRow;
    AppendPrintf(deck, "%8d%8d%8d%8d%8d%8d%8d%8d%8d%8d\n", solid + 1, 1, n, n + 1, n + kRow + 1,
                 n + kRow, up, up + 1, up + kRow + 1, up + kRow);
  }
  return deck + "*END\n";
}

void ReadBlock(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.Write("block.k", Block());
  for (auto _ : state) {
    if (ReadDynaDeck(path)->mesh.elements<ElemSolid>().size() != 1000000) {
      state.SkipWithError("solids are missing");
    }
  }
}
BENCHMARK(ReadBlock)->Unit(benchmark::kMillisecond)->Iterations(5);

/// Cards that descriptors read: 20,000 materials and as many curves of ten points.
void ReadCards(benchmark::State& state, std::string_view material, std::string_view point) {
  constexpr int kCount = 20000;
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  std::string deck = "*KEYWORD\n";
  for (int id = 1; id <= kCount; ++id) {
    deck += "*MAT_ELASTIC\n";
    AppendPrintf(deck, material, id, 7.85e-9, 210000.0, 0.3);
    deck += "*DEFINE_CURVE\n";
    AppendPrintf(deck, "%10d\n", id);
    for (int i = 0; i < 10; ++i) AppendPrintf(deck, point, 0.1 * i, 0.01 * i * i);
  }
  const std::string path = directory.Write("cards.k", deck + "*END\n");
  for (auto _ : state) {
    if (ReadDynaDeck(path)->keywords.Instances(kdTypeCode("MATERIAL")).size() != kCount) {
      state.SkipWithError("materials are missing");
    }
  }
}
BENCHMARK_CAPTURE(ReadCards, columns, "%10d%10.3e%10.1f%10.2f\n", "%20.7f%20.7f\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(ReadCards, commas, "%d,%.3e,%.1f,%.2f\n", "%.7f,%.7f\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

/// The peak resident memory of the process so far, in MiB.
double PeakMebibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

constexpr std::string_view kMaterial = "*MAT_ELASTIC\n         1    7.8e-6     210.0       0.3\n";
constexpr std::string_view kNode = "*NODE\n       1             0.0             0.0             0.0\n";

/// A keyword whose cards are followed by 64 MB of blank or comment lines up to the next keyword:
/// the reader looks over them for an enciphered block, and must not hold them in memory meanwhile.
/// Behind a material its descriptor's reader sees them, behind a node the node reader, behind
/// *KEYWORD alone the reader of its data lines. Run it alone for its peak: the counter is the
/// process's.
void ReadLinesBehindCards(benchmark::State& state, std::string_view filler, std::string_view head,
                          std::string_view tail = {}) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("behind.k");
  {
    std::ofstream out(path, std::ios::binary);
    out << "*KEYWORD\n" << head;
    std::string chunk;
    for (std::size_t i = 0; i < (std::size_t{1} << 20) / filler.size(); ++i) chunk += filler;
    for (int i = 0; i < 64; ++i) out << chunk;
    out << tail << "*END\n";
  }
  const double before = PeakMebibytes();
  for (auto _ : state) {
    const std::unique_ptr<DynaModel> model = ReadDynaDeck(path);
    if (model->keywords.Instances(kdTypeCode("MATERIAL")).size() + model->mesh.nodes.size() != 1) {
      state.SkipWithError("the material or node is missing");
    }
  }
  state.counters["peak_MiB"] = PeakMebibytes();
  state.counters["peak_before_MiB"] = before;
}
BENCHMARK_CAPTURE(ReadLinesBehindCards, blank, "\n", kMaterial)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadLinesBehindCards, comments, "$ a comment\n", kMaterial)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadLinesBehindCards, short_comments, "$ c\n", kMaterial)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadLinesBehindCards, blank_behind_node, "\n", kNode)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadLinesBehindCards, blank_behind_keyword, "\n", "", kNode)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

/// A deck whose node cards each name, in X, a parameter that the deck declares (at its end) or
/// never does: every such field waits for the end of the read. Run it alone for its peak.
void ReadWaitingFields(benchmark::State& state, bool declared) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  std::string deck = "*KEYWORD\n*NODE\n";
  for (int id = 1; id <= 200000; ++id) {
    AppendPrintf(deck, "%8d%16s%16.4f%16.4f\n", id, "&XPOS", id * 0.5, 0.0);
  }
  if (declared) deck += "*PARAMETER\nRXPOS,1.5\n";
  const std::string path = directory.Write("waiting.k", deck + "*END\n");
  const double before = PeakMebibytes();
  for (auto _ : state) {
    if (ReadDynaDeck(path)->mesh.nodes.size() != 200000) state.SkipWithError("nodes are missing");
  }
  state.counters["peak_MiB"] = PeakMebibytes();
  state.counters["peak_before_MiB"] = before;
}
BENCHMARK_CAPTURE(ReadWaitingFields, declared, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ReadWaitingFields, undeclared, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

enum class Waiting { kInList, kInTwoLists, kInKeywords };

/// Keywords read by their descriptor whose fields name a parameter that the deck declares at its
/// end, or never: one list of 200,000 node ids, a curve of 100,000 points whose two lists are read
/// side by side, or 50,000 materials of three such fields each.
void ReadWaitingDescriptorFields(benchmark::State& state, Waiting where, bool declared) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  std::string deck = "*KEYWORD\n";
  std::size_t expected = 0;
  if (where == Waiting::kInList) {
    deck += "*SET_NODE_LIST\n         1\n";
    for (int line = 0; line < 25000; ++line) {
      for (int field = 0; field < 8; ++field) deck += "     &NODE";
      deck += '\n';
    }
    expected = 1;
  } else if (where == Waiting::kInTwoLists) {
    deck += "*DEFINE_CURVE\n         1\n";
    for (int point = 0; point < 100000; ++point)
      deck += "           &ABSCISSA           &ORDINATE\n";
    expected = 1;
  } else {
    for (int id = 1; id <= 50000; ++id) {
      AppendPrintf(deck, "*MAT_ELASTIC\n%10d%10s%10s%10s\n", id, "&RHO", "&YOUNG", "&NU");
      ++expected;
    }
  }
  if (declared) {
    deck +=
        "*PARAMETER\nINODE,1\nRRHO,7.8e-9\nRYOUNG,210000.\nRNU,0.3\nRABSCISSA,1.\nRORDINATE,2.\n";
  }
  const std::string path = directory.Write("waiting.k", deck + "*END\n");
  const double before = PeakMebibytes();
  for (auto _ : state) {
    const auto model = ReadDynaDeck(path);
    std::size_t instances = 0;
    for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
      instances += model->keywords.Instances(type).size();
    }
    if (instances != expected) state.SkipWithError("instances are missing");
  }
  state.counters["peak_MiB"] = PeakMebibytes();
  state.counters["peak_before_MiB"] = before;
}
BENCHMARK_CAPTURE(ReadWaitingDescriptorFields, list_declared, Waiting::kInList, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadWaitingDescriptorFields, list_undeclared, Waiting::kInList, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadWaitingDescriptorFields, two_lists_declared, Waiting::kInTwoLists, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadWaitingDescriptorFields, keyword_declared, Waiting::kInKeywords, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadWaitingDescriptorFields, keyword_undeclared, Waiting::kInKeywords, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// *PARAMETER cards of four definitions each, or lines of digits that run far past their card's
// last column: what stands there is told once, and costs nothing for each line.
void ReadParameterCards(benchmark::State& state) {
  const bool long_lines = state.range(0) != 0;
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  std::string deck = "*KEYWORD\n*PARAMETER\n";
  const int lines = long_lines ? 1000 : 20000;
  for (int line = 0; line < lines; ++line) {
    if (long_lines) {
      AppendPrintf(deck, "R X%-7d%s\n", line, std::string(2000, '1').c_str());
    } else {
      for (int pair = 0; pair < 4; ++pair)
        AppendPrintf(deck, "R P%-7d%10.3f", 4 * line + pair, 0.5);
      deck += '\n';
    }
  }
  const std::string path = directory.Write("parameters.k", deck + "*END\n");
  const double before = PeakMebibytes();
  for (auto _ : state) {
    if (!ReadDynaDeck(path)->parameters.FindParameter(long_lines ? "X999" : "P79999", 0)) {
      state.SkipWithError("a parameter is missing");
    }
  }
  state.counters["peak_MiB"] = PeakMebibytes();
  state.counters["peak_before_MiB"] = before;
}
BENCHMARK(ReadParameterCards)
    ->ArgName("long_lines")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// test::DeckOfUnits at two sizes, the smaller inside the last-level cache and the larger not,
// shows how the reading of a keyword block grows with the deck.
void ReadManySmallKeywords(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.Write("units.k", test::DeckOfUnits(units));
  for (auto _ : state) {
    if (ReadDynaDeck(path)->keywords.Instances(kdTypeCode("COMPONENT")).size() !=
        static_cast<std::size_t>(units)) {
      state.SkipWithError("parts are missing");
    }
  }
  state.SetItemsProcessed(state.iterations() * units);
}
BENCHMARK(ReadManySmallKeywords)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

/// A million materials of one card each, as a deck of many small keywords holds them: the bytes
/// that the model keeps for each instance, which its shared names and small tables keep down. Run
/// it alone for its figure: the counter is the process's peak.
void HoldManyMaterials(benchmark::State& state) {
  constexpr int kCount = 1000000;
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("materials.k");
  {
    std::ofstream out(path, std::ios::binary);
    out << "*KEYWORD\n";
    std::string card;
    for (int id = 1; id <= kCount; ++id) {
      card = "*MAT_ELASTIC\n";
      AppendPrintf(card, "%d,7.8e-6,%.1f,0.3\n", id, 200.0 + id % 97);
      out << card;
    }
    out << "*END\n";
  }
  const double before = PeakMebibytes();
  for (auto _ : state) {
    if (ReadDynaDeck(path)->keywords.Instances(kdTypeCode("MATERIAL")).size() != kCount) {
      state.SkipWithError("materials are missing");
    }
  }
  state.counters["bytes_a_material"] = (PeakMebibytes() - before) * 1048576.0 / kCount;
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(HoldManyMaterials)->Unit(benchmark::kMillisecond)->Iterations(3);

/// What the reader does with each keyword line before its cards: the line's classification and
/// its name, on lines as decks write them.
void ClassifyKeywordLines(benchmark::State& state) {
  constexpr std::string_view kLines[] = {
      "*PART",
      "*SECTION_SHELL_TITLE",
      "*mat_piecewise_linear_plasticity_title",
      "*MAT_024",
      "*DEFINE_CURVE_TITLE",
      "*SET_NODE_LIST_TITLE",
      "*ELEMENT_SHELL_THICKNESS",
      "*NODE %",
      "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID",
      "*CONSTRAINED_JOINT_REVOLUTE_ID",
      "*BOUNDARY_SPC_SET                    ",
      "*INITIAL_VELOCITY_GENERATION +",
      "*DATABASE_HISTORY_NODE_ID",
      "*HOURGLASS",
  };
  std::string name;
  for (auto _ : state) {
    int sum = 0;
    for (const std::string_view line : kLines) {
      sum += static_cast<int>(ClassifyDynaKeyword(line, 150));
      AssignDynaKeywordName(name, line);
      sum += static_cast<int>(name.size());
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(kLines)));
}
BENCHMARK(ClassifyKeywordLines);

}  // namespace
}  // namespace quarion
