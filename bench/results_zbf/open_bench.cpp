#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "results/core/vector_file_control.hpp"
#include "results/formats/zbf/zbf_reader.hpp"
#include "runtime/platform/file_system.hpp"
#include "zbf_writer.hpp"

namespace quarion::results {
namespace {

/// A stream of `requests` nodes with three components of 20 values each.
std::string WriteNodalStream(std::size_t requests) {
  test::ZbfFile file = test::DisplacementFile("11.0");
  test::ZbfDataType& nodes = file.dataTypes[1];
  nodes.components = {"X", "Y", "Z"};
  nodes.requests.clear();
  nodes.values.clear();
  const std::vector<double> values(20, 1.5);
  for (std::size_t r = 0; r < requests; ++r) {
    nodes.requests.push_back("Node " + std::to_string(r + 1));
    nodes.values.push_back({values, values, values});
  }
  const std::string path = SystemTemporaryDirectory() + "/bench-" + std::to_string(requests) + ".zbf";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  const std::string bytes = test::WriteZbf(file);
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  return path;
}

// The opening pass over a file of 3 × N channels: linear in the size of the file.
void BM_OpenStream(benchmark::State& state) {
  const std::string path = WriteNodalStream(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    VectorFileControl control(0);
    control.fileName = path;
    benchmark::DoNotOptimize(RunExternalReader(control));
  }
  state.SetComplexityN(state.range(0));
  DeleteFileByName(path);
}
BENCHMARK(BM_OpenStream)->RangeMultiplier(4)->Range(2048, 32768)->Complexity(benchmark::oN);

}  // namespace
}  // namespace quarion::results
