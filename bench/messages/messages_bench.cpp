#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <memory>
#include <string>

#include "runtime/messages/reader_messages.hpp"
#include "runtime/text/format.hpp"
#include "support/project_paths.hpp"

namespace quarion {
namespace {

/// The records that a deck makes when each of its cards has a fault of its own, so that none is
/// counted into another: one catalogue entry, one file and one keyword, and a text and a line of
/// each card's own. The heap that a record takes, its own texts with it, is the counter.
void AppendDistinctMessages(benchmark::State& state) {
  test::UseBundledConfiguration();
  constexpr int kCards = 200000;
  constexpr std::uint32_t kFractionDropped = 100348;
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<zwReaderMessageList>();
    LoadReaderMessageFile(*list, ReaderMessageFilePath());
    list->idBase = kReaderMessageIdBase;
    const std::size_t heap_before = mallinfo2().uordblks;
    state.ResumeTiming();
    for (int card = 1; card <= kCards; ++card) {
      const std::string line = Printf("Ip%06d   %9d.5", card, card);
      AddReaderMessageAt(*list, kFractionDropped, MessageLevel::kWarning,
                         {.context1 = "*PARAMETER",
                          .context2 = line,
                          .fileName = "parameters_with_fractions.k",
                          .line = static_cast<std::uint32_t>(card + 4)},
                         Printf("p%06d = %d.5", card, card));
    }
    state.PauseTiming();
    state.counters["heap_per_record"] =
        static_cast<double>(mallinfo2().uordblks - heap_before) / kCards;
    list.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(AppendDistinctMessages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarion
