// The starter's whole-deck write as a user runs it, one process a run: its wall time, and its peak
// memory beside that of the same deck read without the write. The write adds to the read's peak
// only what the host holds of the mesh, one kind of record at a time, while its text goes out as
// it is made.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {
namespace {

enum class Deck { kBlockPlate, kDynaPlate, kMaterials };

/// Ten-column fields.
void PutCard(std::FILE* file, std::initializer_list<const char*> fields) {
  for (const char* field : fields) std::fprintf(file, "%10s", field);
  std::fputc('\n', file);
}

/// A plate of `side` × `side` shells on a wavy grid, a part a strip; or `side` materials. Written
/// as it is made, so that this process stays small beside the starter that it measures.
void WriteDeck(std::FILE* file, Deck deck, int side) {
  const auto x = [](int i) { return i * 1.0371; };
  const auto y = [](int j) { return j * 0.9713; };
  const auto z = [](int i, int j) { return std::sin(i * 0.01 + j * 0.02); };
  const auto first_node = [side](int i, int j) { return j * (side + 1) + i + 1; };
  if (deck == Deck::kDynaPlate) {
    std::fputs("*KEYWORD\n*MAT_ELASTIC\n", file);
    PutCard(file, {"1", "7.8e-6", "210.0", "0.3"});
    std::fputs("*SECTION_SHELL\n", file);
    PutCard(file, {"1", "2", "1.0", "3"});
    PutCard(file, {"1.5", "1.5", "1.5", "1.5"});
    for (int j = 1; j <= side; ++j) {
      std::fprintf(file, "*PART\nstrip %d\n%10d%10d%10d\n", j, j, 1, 1);
    }
    std::fputs("*NODE\n", file);
    for (int j = 0; j <= side; ++j) {
      for (int i = 0; i <= side; ++i) {
        std::fprintf(file, "%8d%16.7f%16.7f%16.7f\n", first_node(i, j), x(i), y(j), z(i, j));
      }
    }
    std::fputs("*ELEMENT_SHELL\n", file);
    for (int j = 0; j < side; ++j) {
      for (int i = 0; i < side; ++i) {
        const int n = first_node(i, j);
        std::fprintf(file, "%8d%8d%8d%8d%8d%8d\n", j * side + i + 1, j + 1, n, n + 1, n + side + 2,
                     n + side + 1);
      }
    }
    std::fputs("*END\n", file);
    return;
  }
  std::fputs("#QUARION STARTER\n/BEGIN\nplate\n", file);
  PutCard(file, {"2612", "0"});
  for (int k = 0; k < 2; ++k) std::fprintf(file, "%20s%20s%20s\n", "kg", "mm", "ms");
  if (deck == Deck::kMaterials) {
    for (int k = 1; k <= side; ++k) {
      std::fprintf(file, "/MAT/LAW1/%d\nsteel %d\n%20.6e\n%20.4f%20.1f\n", k, k,
                   7.85e-6 + k * 1e-12, 210.0 + k * 1e-3, 0.3);
    }
  } else {
    std::fputs("/NODE\n", file);
    for (int j = 0; j <= side; ++j) {
      for (int i = 0; i <= side; ++i) {
        std::fprintf(file, "%10d%20.7f%20.7f%20.7f\n", first_node(i, j), x(i), y(j), z(i, j));
      }
    }
    for (int j = 0; j < side; ++j) {
      std::fprintf(file, "/SHELL/%d\n", j + 1);
      for (int i = 0; i < side; ++i) {
        const int n = first_node(i, j);
        std::fprintf(file, "%10d%10d%10d%10d%10d\n", j * side + i + 1, n, n + 1, n + side + 2,
                     n + side + 1);
      }
    }
  }
  std::fputs("/END\n", file);
}

struct Run {
  double seconds = 0;
  double peak_mib = 0;
  /// Empty when the starter ran and exited with 0.
  std::string failure;
};

/// The starter on those arguments, with what it prints thrown away. Started by fork, so that its
/// peak is its own from the exec on, as the time command measures it.
Run RunStarter(std::vector<std::string> arguments) {
  const std::string starter = BuildPath("bin/quarion-starter");
  arguments.insert(arguments.begin(), starter);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return {.failure = "cannot start " + starter};
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execv(starter.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return {.failure = "lost the starter"};
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {.failure = "the starter ended with status " + std::to_string(status)};
  }
  return {.seconds = elapsed.count(), .peak_mib = usage.ru_maxrss / 1024.0, .failure = {}};
}

void WriteWholeDeck(benchmark::State& state, Deck deck) {
  const ScratchDirectory files;
  const std::string input = files.PathOf(deck == Deck::kDynaPlate ? "deck.k" : "deck.qrn");
  std::FILE* file = std::fopen(input.c_str(), "w");
  if (file) WriteDeck(file, deck, static_cast<int>(state.range(0)));
  if (!file || std::fclose(file) != 0) return state.SkipWithError("cannot write the deck");
  const std::string output = files.PathOf("written.qrn");
  const Run read = RunStarter({input});
  if (!read.failure.empty()) return state.SkipWithError(read.failure.c_str());
  double peak = 0;
  for (auto _ : state) {
    const Run run = RunStarter({"--write", output, input});
    if (!run.failure.empty()) return state.SkipWithError(run.failure.c_str());
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peak_mib);
  }
  state.counters["read_peak_MiB"] = read.peak_mib;
  state.counters["write_peak_MiB"] = peak;
  state.counters["write_over_read"] = peak / read.peak_mib;
}

BENCHMARK_CAPTURE(WriteWholeDeck, BlockPlate, Deck::kBlockPlate)
    ->Arg(200)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WriteWholeDeck, LsDynaPlate, Deck::kDynaPlate)
    ->Arg(200)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WriteWholeDeck, Materials, Deck::kMaterials)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quarion::test
