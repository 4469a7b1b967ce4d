#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "quarion/host.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/binary_plot_reader.hpp"
#include "results/formats/column_reader.hpp"
#include "results/formats/format_readers.hpp"

namespace quarion::results {
namespace {

/// A file in the temporary directory, removed at the end of the scope.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& name, const std::string& bytes)
      : path_((std::filesystem::temp_directory_path() / name).string()) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TemporaryFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Identifying and reading one block of `rows` rows and four columns: linear in the rows.
void BM_ColumnFile(benchmark::State& state) {
  RegisterFormatReaders();
  std::string text = "Time,X,Y,Z\n";
  for (std::int64_t r = 0; r < state.range(0); ++r) {
    text += std::to_string(r * 0.001) + "," + std::to_string(r) + ",1.5e-3,-2\n";
  }
  const TemporaryFile file("quarion_bench_columns.csv", text);
  for (auto _ : state) {
    VectorFileControl control(0);
    control.fileName = file.path();
    control.readerKind = ReaderKind::kColumn;
    if (IdentifyColumnFile(control) != 0) state.SkipWithError("not recognised");
    control.MarkAllComponents(0, 0);
    if (control.ReadResultData() != 0) state.SkipWithError("read failed");
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ColumnFile)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();

/// A binary plot file of `channels` channels of 10 values, all of data type "Displacement".
std::string BinaryPlotFile(std::int32_t channels) {
  std::string out;
  const auto field = [&out](const std::string& text) {
    std::string f(200, '\0');
    f.replace(0, text.size(), text);
    out += f;
  };
  const auto put = [&out](auto value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  field("GYROS TRACE BINARY - v1.0");
  field("");
  put(std::int32_t{0});
  put(std::int32_t{1});
  put(std::int32_t{-1});
  put(std::int32_t{0});
  put(channels);
  field("Displacement");
  put(std::int32_t{1});
  field("X");
  const std::size_t table = out.size();
  out.append(4 * static_cast<std::size_t>(channels), '\0');
  put(std::int32_t{10});
  for (std::int32_t k = 0; k < channels; ++k) {
    const auto position = static_cast<std::uint32_t>(out.size());
    std::memcpy(out.data() + table + 4 * static_cast<std::size_t>(k), &position, 4);
    for (int i = 0; i < 10; ++i) put(static_cast<double>(i));
  }
  return out;
}

// Identifying a binary plot file of `channels` channels: linear in the channels.
void BM_BinaryPlotHeader(benchmark::State& state) {
  const TemporaryFile file("quarion_bench_plot.bin",
                           BinaryPlotFile(static_cast<std::int32_t>(state.range(0))));
  for (auto _ : state) {
    VectorFileControl control(0);
    control.fileName = file.path();
    if (IdentifyGyrotracerBinary(control) != 0) state.SkipWithError("not recognised");
    benchmark::DoNotOptimize(control.GetNumRequests(0));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BinaryPlotHeader)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

int OpenEveryReader() { return 1; }

// Opening a file the way the result built-ins do: the reader order, the preload of every channel
// of a small file and the abscissa analysis, up to 100,000 channels. Linear in the channels.
void BM_OpenThroughTheRegistry(benchmark::State& state) {
  RegisterFormatReaders();
  SetReaderExtensionGate(OpenEveryReader);
  const TemporaryFile file("quarion_bench_open.bin",
                           BinaryPlotFile(static_cast<std::int32_t>(state.range(0))));
  for (auto _ : state) {
    VectorFileControl* control = OpenVectorFileControl(0, file.path(), 1, -1, 1);
    if (control == nullptr || control->GetNumRequests(0) == 0) state.SkipWithError("not opened");
    CloseAllVectorFileControls();
  }
  SetReaderExtensionGate(nullptr);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenThroughTheRegistry)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

}  // namespace
}  // namespace quarion::results
