// Finding the lines of a deck, and whether each holds a mark: a look at every byte of a file, in
// memory and from the disk (where a worker reads the next block while the lines of one are found).

#include <benchmark/benchmark.h>

#include <string>

#include "reader/cards/input_file.hpp"
#include "runtime/text/format.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

/// Node and shell cards of the plate, in fixed columns.
std::string PlateCards(int count = 100000) {
  std::string text;
  for (int id = 1; id <= count; ++id) {
    AppendPrintf(text, "%8d%16.7f%16.7f%16.7f\n", id, id * 1.0371, id * 0.9713, 0.5);
    AppendPrintf(text, "%8d%8d%8d%8d%8d%8d\n", id, 1, id, id + 1, id + 1002, id + 1001);
  }
  return text;
}

void FindLines(benchmark::State& state) {
  const std::string text = PlateCards();
  for (auto _ : state) {
    const auto file = NOXInputFile::FromText("plate.k", text);
    bool has_mark = false;
    std::size_t marked = 0;
    while (file->ReadLine('B', has_mark)) marked += has_mark;
    benchmark::DoNotOptimize(marked);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(FindLines);

void FindLinesOnDisk(benchmark::State& state) {
  const std::string text = PlateCards(500000);
  const test::ScratchDirectory directory;
  const std::string path = directory.Write("plate.k", text);
  for (auto _ : state) {
    const auto file = NOXInputFile::Open(path);
    bool has_mark = false;
    std::size_t marked = 0;
    while (file->ReadLine('B', has_mark)) marked += has_mark;
    benchmark::DoNotOptimize(marked);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(FindLinesOnDisk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarion
