#include "reader/mesh/card_crew.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

namespace quarion {
namespace {

// Each piece runs once, whatever the threads, and every piece is done when Run returns: its
// results are the caller's to read. Runs follow each other closely, so that a worker that wakes
// late meets a later run, and a pause now and then puts the workers to sleep between two.
TEST(CardCrew, RunsEachPieceOnceAndReturnsWhenAllAreDone) {
  CardCrew& crew = CardCrew::Get();
  for (const std::size_t count : {1, 2, 8}) {
    crew.SetThreadCount(count);
    EXPECT_EQ(crew.thread_count(), count);
    for (std::size_t run = 0; run < 300; ++run) {
      const std::size_t pieces = run % 17;
      std::vector<std::size_t> done(pieces, 0);
      crew.Run(pieces, [&](std::size_t i) { done[i] += i + run; });
      for (std::size_t i = 0; i < pieces; ++i) ASSERT_EQ(done[i], i + run) << count << " " << run;
      // Now and then a pause longer than the workers look for the next run, so that they go to
      // sleep and the run must wake them.
      if (run % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Unset, the count follows the idle processors, up to eight.
  crew.SetThreadCount(0);
  EXPECT_GE(crew.thread_count(), 1u);
  EXPECT_LE(crew.thread_count(), 8u);
}

// Up to four threads, as many as the idle processors; beyond four, only those that leave a
// processor to each of the read's two helper threads, up to eight. A loaded machine, whose threads
// a crew of more would wait for, keeps the count it had.
TEST(CardCrew, TakesMoreThanFourThreadsOnlyWhereTheHelpersKeepAProcessorEach) {
  const std::pair<std::size_t, std::size_t> threads_for_idle[] = {
      {0, 1}, {1, 1}, {3, 3}, {4, 4}, {5, 4}, {6, 4}, {7, 5}, {9, 7}, {10, 8}, {14, 8}, {64, 8},
  };
  for (const auto& [idle, threads] : threads_for_idle) {
    EXPECT_EQ(CardCrew::ThreadsForIdleProcessors(idle), threads) << idle << " idle";
  }
}

}  // namespace
}  // namespace quarion
