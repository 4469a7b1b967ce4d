#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

#include "reader/mesh/card_crew.hpp"

namespace quarion {

/// While it lives, the card crew runs with the benchmark's argument as its thread count; after,
/// the count follows the idle processors again.
class CrewThreadsOfBenchmark {
 public:
  explicit CrewThreadsOfBenchmark(const benchmark::State& state) {
    CardCrew::Get().SetThreadCount(static_cast<std::size_t>(state.range(0)));
  }
  ~CrewThreadsOfBenchmark() { CardCrew::Get().SetThreadCount(0); }
  CrewThreadsOfBenchmark(const CrewThreadsOfBenchmark&) = delete;
  CrewThreadsOfBenchmark& operator=(const CrewThreadsOfBenchmark&) = delete;
};

/// One, two, four and eight threads, on the wall's time, as the caller waits for the crew:
/// `BENCHMARK(F)->Apply(OnCrewThreads)`.
inline void OnCrewThreads(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
}

}  // namespace quarion
