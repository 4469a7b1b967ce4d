// What a solver waits for: from the deck's name to the mesh in its own arrays, through the exports,
// for a block deck and for an LS-DYNA deck that is converted. The counter `times_bare_loop` sets
// that against the least that any reader of the deck must do.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "common/crew_threads.hpp"
#include "plate.hpp"
#include "quarion/reader.h"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

void Build(std::string path) {
  int length = static_cast<int>(path.size());
  int status = 0;
  CPP_BUILD_MODEL(path.data(), &length, &status);
}

bool IsDynaDeck(const std::string& path) { return path.ends_with(".k"); }

/// Builds the model from a block deck, or converts an LS-DYNA deck into it; false if the
/// conversion gave none.
bool Read(std::string path) {
  if (!IsDynaDeck(path)) {
    Build(path);
    return true;
  }
  int length = static_cast<int>(path.size());
  int unused = 0;
  return CPP_READ_DYNA_AND_CONVERT(path.data(), &length, &unused, "", &unused);
}

/// Returns the id of the last shell.
int ReadAndFetch(const std::string& path) {
  if (!Read(path)) return 0;

  int nodes = 0;
  CPP_NODE_COUNT(&nodes);
  std::vector<int> ids(nodes), submodels(nodes), unit_ids(nodes);
  std::vector<double> positions(3 * nodes), search_values(nodes);
  CPP_NODES_READ(ids.data(), positions.data(), search_values.data(), submodels.data(),
                 unit_ids.data());

  char keyword[] = "/SHELL";
  int keyword_length = sizeof keyword - 1, flag = 0, shells = 0, row_length = 6;
  CPP_ELEM_COUNT(keyword, &keyword_length, &shells, &flag);
  std::vector<int> rows(row_length * shells), parts(shells);
  std::vector<double> angles(shells), thicknesses(shells);
  submodels.resize(shells);
  unit_ids.resize(shells);
  CPP_SHELL_READ(rows.data(), &row_length, parts.data(), angles.data(), thicknesses.data(),
                 submodels.data(), unit_ids.data());
  return rows.empty() ? 0 : rows.back();
}

template <class Number>
Number Field(std::string_view line, std::size_t column, std::size_t width) {
  std::string_view field = line.substr(column, width);
  field.remove_prefix(field.find_first_not_of(' '));
  Number value{};
  std::from_chars(field.data(), field.data() + field.size(), value);
  return value;
}

/// Reads the plate's numbers into arrays and checks nothing. Returns the id of the last shell.
int BareLoop(const std::string& path) {
  const bool dyna = IsDynaDeck(path);
  const std::size_t int_width = dyna ? 8 : 10;
  const std::size_t real_width = dyna ? 16 : 20;
  const std::string_view nodes = dyna ? "*NODE" : "/NODE";
  const std::string_view shells_keyword = dyna ? "*ELEMENT_SHELL" : "/SHELL";
  std::vector<int> node_ids;
  std::vector<double> positions;
  std::vector<std::array<int, 6>> shells;
  const std::size_t size = std::filesystem::file_size(path);
  const int file = open(path.c_str(), O_RDONLY);
  void* const bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
  close(file);
  if (bytes == MAP_FAILED) return 0;

  std::string_view keyword;
  for (std::string_view rest(static_cast<char*>(bytes), size); !rest.empty();) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(line.size() + 1);
    if (line.starts_with('/') || line.starts_with('*')) {
      keyword = line;
    } else if (keyword == nodes) {
      node_ids.push_back(Field<int>(line, 0, int_width));
      for (std::size_t axis = 0; axis < 3; ++axis) {
        positions.push_back(Field<double>(line, int_width + axis * real_width, real_width));
      }
    } else if (keyword.starts_with(shells_keyword)) {
      auto& shell = shells.emplace_back();
      for (std::size_t i = 0; i < shell.size() - !dyna; ++i) {
        shell[i] = Field<int>(line, int_width * i, int_width);
      }
    }
  }
  munmap(bytes, size);
  benchmark::DoNotOptimize(node_ids.data());
  benchmark::DoNotOptimize(positions.data());
  return shells.back()[0];
}

/// Times reading the plate from `name` and fetching it, against the bare loop.
void ReadAndFetchPlate(benchmark::State& state, const char* name,
                       void (*write)(const std::string&)) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf(name);
  write(path);

  // The peak is the process's: it is the model's only when this benchmark runs alone.
  Read(path);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
  CPP_DELETE_MODEL();

  const auto seconds_of = [&](auto read) {
    const auto start = std::chrono::steady_clock::now();
    if (read(path) != kPlateShells) state.SkipWithError("shells are missing");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double library = 0;
  double bare_loop = 0;
  for (auto _ : state) {
    const double seconds = seconds_of(ReadAndFetch);
    state.SetIterationTime(seconds);
    CPP_DELETE_MODEL();
    library += seconds;
    bare_loop += seconds_of(BareLoop);
  }
  state.counters["times_bare_loop"] = library / bare_loop;
}
BENCHMARK_CAPTURE(ReadAndFetchPlate, block, "plate.qrn", WritePlate)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(ReadAndFetchPlate, convert, "plate.k", WriteDynaPlate)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

/// Only the fetch: the nodes and shells of a plate read once, into fresh arrays of the host's own,
/// which, like those of a Fortran or Python host, are not yet backed by memory.
/// Its argument is that of WritePlate: with 10 a tenth of the shells give an angle and a
/// thickness, with 1 all.
void FetchPlate(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("plate.qrn");
  WritePlate(path, false, static_cast<int>(state.range(0)));
  Build(path);
  int nodes = 0;
  CPP_NODE_COUNT(&nodes);
  char keyword[] = "/SHELL";
  int keyword_length = sizeof keyword - 1, flag = 0, shells = 0, row_length = 6;
  CPP_ELEM_COUNT(keyword, &keyword_length, &shells, &flag);
  // Mapped anew each time: the allocator would hand back the pages of the last round.
  const auto fresh = [](auto value, int count) {
    using Value = decltype(value);
    const std::size_t bytes = sizeof(Value) * static_cast<std::size_t>(count);
    void* const memory =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    const auto unmap = [bytes](Value* values) { munmap(values, bytes); };
    return std::unique_ptr<Value[], decltype(unmap)>(static_cast<Value*>(memory), unmap);
  };
  for (auto _ : state) {
    auto ids = fresh(0, nodes), node_submodels = fresh(0, nodes), node_units = fresh(0, nodes);
    auto positions = fresh(0.0, 3 * nodes), search_values = fresh(0.0, nodes);
    CPP_NODES_READ(ids.get(), positions.get(), search_values.get(), node_submodels.get(),
                   node_units.get());
    auto rows = fresh(0, row_length * shells), parts = fresh(0, shells);
    auto submodels = fresh(0, shells), units = fresh(0, shells);
    auto angles = fresh(0.0, shells), thicknesses = fresh(0.0, shells);
    CPP_SHELL_READ(rows.get(), &row_length, parts.get(), angles.get(), thicknesses.get(),
                   submodels.get(), units.get());
    if (rows[row_length * shells - 1] != kPlateShells) state.SkipWithError("shells are missing");
  }
  CPP_DELETE_MODEL();
}
BENCHMARK(FetchPlate)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(10)->Arg(1);

/// The copy alone, on the crew's threads: the nodes and shells of the plate into arrays that the
/// host has written already, as a Python host's zeroed arrays are, so that no page is first
/// touched by the copy.
void FetchPlateOnThreads(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("plate.qrn");
  WritePlate(path);
  Build(path);
  int nodes = 0;
  CPP_NODE_COUNT(&nodes);
  char keyword[] = "/SHELL";
  int keyword_length = sizeof keyword - 1, flag = 0, shells = 0, row_length = 6;
  CPP_ELEM_COUNT(keyword, &keyword_length, &shells, &flag);
  const auto count = [](int n) { return static_cast<std::size_t>(n); };
  std::vector<int> ids(count(nodes)), node_submodels(count(nodes)), node_units(count(nodes));
  std::vector<double> positions(3 * count(nodes)), search_values(count(nodes));
  std::vector<int> rows(count(row_length * shells)), parts(count(shells));
  std::vector<int> submodels(count(shells)), units(count(shells));
  std::vector<double> angles(count(shells)), thicknesses(count(shells));
  const CrewThreadsOfBenchmark threads(state);
  for (auto _ : state) {
    CPP_NODES_READ(ids.data(), positions.data(), search_values.data(), node_submodels.data(),
                   node_units.data());
    CPP_SHELL_READ(rows.data(), &row_length, parts.data(), angles.data(), thicknesses.data(),
                   submodels.data(), units.data());
    if (rows.back() != kPlateShells || ids.back() != nodes) {
      state.SkipWithError("nodes or shells are missing");
    }
  }
  CPP_DELETE_MODEL();
}
BENCHMARK(FetchPlateOnThreads)->Apply(OnCrewThreads);

/// Converting four times as many small entities should take about four times as long: the counter
/// `times_longer` is the ratio of the two conversions' times.
void ConvertUnitsFourTimesAsMany(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  constexpr int kSmall = 5000;
  const std::string small = directory.PathOf("small.k");
  const std::string large = directory.PathOf("large.k");
  WriteDynaUnits(small, kSmall);
  WriteDynaUnits(large, 4 * kSmall);

  const auto seconds_of = [&](const std::string& path, int shells) {
    const auto start = std::chrono::steady_clock::now();
    if (ReadAndFetch(path) != shells) state.SkipWithError("shells are missing");
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    CPP_DELETE_MODEL();
    return seconds.count();
  };
  double small_seconds = 0;
  double large_seconds = 0;
  for (auto _ : state) {
    small_seconds += seconds_of(small, kSmall);
    const double seconds = seconds_of(large, 4 * kSmall);
    state.SetIterationTime(seconds);
    large_seconds += seconds;
  }
  state.counters["times_longer"] = large_seconds / small_seconds;
}
BENCHMARK(ConvertUnitsFourTimesAsMany)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
}  // namespace quarion
