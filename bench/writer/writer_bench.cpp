/*
 * Measures how fast WriteBlockKeyword writes one in-memory keyword. Each case registered at the
 * end supplies its own card text and row count to a shared function, which parses a descriptor,
 * fills a matching instance and then writes it repeatedly to one temporary file. Only the writing
 * sits in the timed loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "descriptor/kit/descriptor_kit.hpp"
#include "reader/instance/pre_object.hpp"
#include "writer/write_keyword.hpp"

namespace quarion {
namespace {

constexpr char kAttributes[] = R"(
  ATTRIBUTES {
    TITLE = VALUE(STRING, ""); E = VALUE(FLOAT, ""); CURVE = VALUE(CURVE, ""); N = SIZE("");
    IDS = ARRAY[N](NODE, ""); X = ARRAY[N](FLOAT, "");
  })";

/// Writes a keyword with lists of `state.range(0)` rows, and counts those or else keywords.
void Write(benchmark::State& state, const std::string& cards) {
  const auto descriptor = test::ParseDescriptor(
      kAttributes + (R"(FORMAT(quarion51) { HEADER("/A/%d", _ID_); )" + cards + " }"));
  const int rows = static_cast<int>(state.range(0));
  const PreObjectPtr instance = CreatePreObject("/MAT/SAMPLE", "", "Steel", 7);
  instance->AddFloatValue("E", 210e3);
  instance->AddObjectValueById("CURVE", "CURVE", 12);
  // N is declared as the size of both IDS and X, so it must equal the number of rows pushed below.
  instance->AddIntValue("N", rows);
  for (int row = 0; row < rows; ++row) {
    instance->EditArray<ObjectRef>("IDS").push_back(ObjectRef::ById("NODE", row + 1));
    instance->EditArray<double>("X").push_back(std::sin(row));
  }

  std::FILE* file = std::tmpfile();
  for (auto _ : state) {
    WriteBlockKeyword(file, *instance, *descriptor);
    // With rows, every pass overwrites the same bytes. With none, the short keywords are appended
    // until the position exceeds 1 << 24, 16,777,216 bytes, which bounds the file without a rewind
    // per pass.
    if (rows > 0 || std::ftell(file) > 1 << 24) std::rewind(file);
  }
  std::fclose(file);
  state.SetItemsProcessed(state.iterations() * std::max(rows, 1));
}

BENCHMARK_CAPTURE(Write, Keywords,
                  R"(CARD("%-100s", TITLE); COMMENT("#  E"); CARD("%20lg%20lg%10d", E, E, CURVE);)")
    ->Arg(0);
BENCHMARK_CAPTURE(Write, GroupIds, R"(FREE_CELL_LIST(N, "%10d", IDS, 100);)")->Arg(1 << 20);
BENCHMARK_CAPTURE(Write, CurvePoints, R"(FREE_CARD_LIST(N) { CARD("%20lg%20lg", X, X); })")
    ->Arg(1 << 20);

}  // namespace
}  // namespace quarion
