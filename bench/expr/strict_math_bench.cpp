/*
 * Each benchmark hands a function of one double and a range to Each, which prepares 1024 arguments
 * before the clock starts and calls the function on all of them in every round. The library and
 * strict runs of a function share one range, so their rates per item can be compared directly.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "expr/numeric/strict_math.hpp"

// What the strict functions cost against the C library's, over arguments of everyday size and,
// for the sine, of the huge ones that need the long reduction.

namespace quarion {
namespace {

std::vector<double> Arguments(double low, double high) {
  std::vector<double> arguments(1024);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // The upper end is left out: from -10 to 10 the step is 20 / 1024 and the last argument is
    // 9.98046875.
    arguments[i] = low + (high - low) * static_cast<double>(i) / arguments.size();
  }
  return arguments;
}

void Each(benchmark::State& state, double (*function)(double), double low, double high) {
  const std::vector<double> arguments = Arguments(low, high);
  for (auto _ : state) {
    for (double x : arguments) benchmark::DoNotOptimize(function(x));
  }
  state.SetItemsProcessed(state.iterations() * arguments.size());
}

double LibrarySin(double x) { return std::sin(x); }
double LibraryExp(double x) { return std::exp(x); }
double LibraryAtan(double x) { return std::atan(x); }
double LibraryTanh(double x) { return std::tanh(x); }
// The exponent is fixed to fit the one-argument pointer that Each takes. As 1.7 is not a whole
// number, a negative base would give NaN, so the range must stay positive.
double LibraryPow(double x) { return std::pow(x, 1.7); }
double StrictPow(double x) { return StrictMath::pow(x, 1.7); }

BENCHMARK_CAPTURE(Each, library_sin, LibrarySin, -10.0, 10.0);
BENCHMARK_CAPTURE(Each, strict_sin, StrictMath::sin, -10.0, 10.0);
BENCHMARK_CAPTURE(Each, library_sin_huge, LibrarySin, 1e20, 1e22);
BENCHMARK_CAPTURE(Each, strict_sin_huge, StrictMath::sin, 1e20, 1e22);
BENCHMARK_CAPTURE(Each, library_exp, LibraryExp, -20.0, 20.0);
BENCHMARK_CAPTURE(Each, strict_exp, StrictMath::exp, -20.0, 20.0);
BENCHMARK_CAPTURE(Each, library_atan, LibraryAtan, -10.0, 10.0);
BENCHMARK_CAPTURE(Each, strict_atan, StrictMath::atan, -10.0, 10.0);
BENCHMARK_CAPTURE(Each, library_tanh, LibraryTanh, -5.0, 5.0);
BENCHMARK_CAPTURE(Each, strict_tanh, StrictMath::tanh, -5.0, 5.0);
BENCHMARK_CAPTURE(Each, library_pow, LibraryPow, 0.1, 100.0);
BENCHMARK_CAPTURE(Each, strict_pow, StrictPow, 0.1, 100.0);

}  // namespace
}  // namespace quarion
