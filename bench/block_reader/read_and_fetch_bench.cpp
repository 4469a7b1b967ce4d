// What a solver waits for: from the deck's name to the mesh in its own arrays, through the exports.
// The counter `times_bare_loop` sets that against the least that any reader of the deck must do.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <vector>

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

/// Returns the id of the last shell.
int ReadAndFetch(const std::string& path) {
  Build(path);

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
  std::vector<int> node_ids;
  std::vector<double> positions;
  std::vector<std::array<int, 5>> shells;
  const std::size_t size = std::filesystem::file_size(path);
  const int file = open(path.c_str(), O_RDONLY);
  void* const bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
  close(file);
  if (bytes == MAP_FAILED) return 0;

  std::string_view keyword;
  for (std::string_view rest(static_cast<char*>(bytes), size); !rest.empty();) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(line.size() + 1);
    if (line.starts_with('/')) {
      keyword = line;
    } else if (keyword == "/NODE") {
      node_ids.push_back(Field<int>(line, 0, 10));
      for (const int column : {10, 30, 50}) positions.push_back(Field<double>(line, column, 20));
    } else if (keyword.starts_with("/SHELL")) {
      auto& shell = shells.emplace_back();
      for (std::size_t i = 0; i < shell.size(); ++i) shell[i] = Field<int>(line, 10 * i, 10);
    }
  }
  munmap(bytes, size);
  benchmark::DoNotOptimize(node_ids.data());
  benchmark::DoNotOptimize(positions.data());
  return shells.back()[0];
}

void ReadAndFetchPlate(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("plate.qrn");
  WritePlate(path);

  // The peak is the process's: it is the model's only when this benchmark runs alone.
  Build(path);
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
BENCHMARK(ReadAndFetchPlate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace quarion
