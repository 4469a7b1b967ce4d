/*
 * Times one small formula with a new parser for each value, compiled once on a lasting parser, and
 * with its variables left unset, then an assignment to one element of a short and a long vector.
 */
#include <benchmark/benchmark.h>

#include "quarion/math_parser.hpp"

namespace quarion {
namespace {

// With the values from Bind this is 210000 / 2.6 + 210000, about 290769.
constexpr char kFormula[] = "E / (2 * (1 + nu)) + max(E, 100)";

void Bind(MathParser& parser) {
  parser.SetVariable(210000, "E");
  parser.SetVariable(0.3, "nu");
}

/// What the converter does for each value.
void NewParserForEachValue(benchmark::State& state) {
  for (auto _ : state) {
    MathParser parser;
    Bind(parser);
    benchmark::DoNotOptimize(parser.Evaluate(kFormula));
  }
}
BENCHMARK(NewParserForEachValue);

void CompiledFormula(benchmark::State& state) {
  MathParser parser;
  Bind(parser);
  const auto compiled = parser.CompileExpression(kFormula);
  for (auto _ : state) benchmark::DoNotOptimize(parser.EvaluateExpression(*compiled));
}
BENCHMARK(CompiledFormula);

void UnknownSymbol(benchmark::State& state) {
  // Bind is not called, so neither E nor nu is set on this parser.
  MathParser parser;
  for (auto _ : state) benchmark::DoNotOptimize(parser.Evaluate(kFormula));
}
BENCHMARK(UnknownSymbol);

/// The time must not depend on the length of the vector.
void ElementAssignment(benchmark::State& state) {
  MathParser parser;
  parser.SetVariable(MathValue::Matrix(1, static_cast<std::size_t>(state.range(0))), "v");
  // Nothing writes v[4], so each round stores the same value in v[5].
  const auto compiled = parser.CompileExpression("v[5] = v[4] + 1");
  for (auto _ : state) benchmark::DoNotOptimize(parser.EvaluateExpression(*compiled));
}
BENCHMARK(ElementAssignment)->Arg(10)->Arg(1'000'000);

}  // namespace
}  // namespace quarion
