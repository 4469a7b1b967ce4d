#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "results/core/abscissa_map_writer.hpp"
#include "results/core/vector_file_control.hpp"

namespace quarion::results {
namespace {

/// A file of one abscissa and one data type of `requests` nodes with three components.
std::unique_ptr<VectorFileControl> NodalFile(std::uint32_t requests) {
  auto control = std::make_unique<VectorFileControl>(0);
  control->readerKind = ReaderKind::kColumn;
  control->dataTypeCount = 2;
  control->dataTypeNames = {"Time", "Displacement"};
  NameList names;
  for (std::uint32_t r = 0; r < requests; ++r)
    names.emplace_back(("Node " + std::to_string(r + 1)).c_str());
  control->requestNames = {{"t"}, std::move(names)};
  control->componentNames = {{"Time"}, {"X", "Y", "Z"}};
  control->requestCounts = {1, requests};
  control->componentCounts = {1, 3};
  control->abscissaDataType = 0;
  return control;
}

// Every request looked up once by name and once by id: linear in the number of requests.
void BM_FindEveryRequest(benchmark::State& state) {
  const auto n = static_cast<std::uint32_t>(state.range(0));
  const std::unique_ptr<VectorFileControl> control = NodalFile(n);
  std::vector<std::string> names;
  for (std::uint32_t r = 0; r < n; ++r) names.push_back("Node " + std::to_string(n - r));
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (std::uint32_t r = 0; r < n; ++r) {
      sum += control->FindRequest(1, names[r].c_str(), nullptr);
      sum += control->FindRequestById(1, r + 1);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindEveryRequest)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

// Marking every channel, then asking for each of them.
void BM_MarkEveryChannel(benchmark::State& state) {
  const auto n = static_cast<std::uint32_t>(state.range(0));
  const std::unique_ptr<VectorFileControl> control = NodalFile(n);
  for (auto _ : state) {
    for (std::uint32_t r = 0; r < n; ++r) {
      for (std::uint32_t c = 0; c < 3; ++c) control->MarkRange(1, (r * 7919u) % n, c);
    }
    std::uint32_t marked = 0;
    for (std::uint32_t r = 0; r < n; ++r) marked += control->IsMarked(1, r, 2);
    benchmark::DoNotOptimize(marked);
    control->ClearMarks();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MarkEveryChannel)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

// A reader that gives every channel its own abscissa channel and asks for a shareable one each
// time, as plug-in readers do; ten distinct abscissas in all.
void BM_ShareAbscissas(benchmark::State& state) {
  const auto n = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) {
    const std::unique_ptr<VectorFileControl> control = NodalFile(n);
    AbscissaMapWriter writer(control.get());
    for (std::uint32_t r = 0; r < n; ++r) {
      auto abscissa = std::make_shared<DataVector>(8);
      for (int i = 0; i < 50; ++i) abscissa->Append(r % 10 + i);
      writer.MapToAbscissa(1, r, 0, 1, r, 2);
      std::shared_ptr<DataVector> shared = writer.FindShareableVector(abscissa.get());
      writer.StoreChannel(1, r, 2, shared ? shared : abscissa);
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShareAbscissas)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

}  // namespace
}  // namespace quarion::results
