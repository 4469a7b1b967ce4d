/*
 * Times the parser's fftreal on a sine of 1,048,576 (2^20) samples, built once before the timed
 * loop.
 */
#include <benchmark/benchmark.h>

#include "quarion/math_parser.hpp"

namespace quarion {
namespace {

void MillionSampleFft(benchmark::State& state) {
  MathParser parser;
  parser.Evaluate("x = sin(1:1048576)");
  for (auto _ : state) benchmark::DoNotOptimize(parser.Evaluate("fftreal(x)"));
}
BENCHMARK(MillionSampleFft)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarion
