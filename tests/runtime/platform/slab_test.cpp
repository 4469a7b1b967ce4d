#include "runtime/platform/slab.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstddef>
#include <initializer_list>

namespace quarion {
namespace {

unsigned char Pattern(std::size_t i) { return static_cast<unsigned char>(i * 7 + 1); }

constexpr std::size_t kPage = 4096;

/// The pages of [first, first + bytes) that this thread gave memory to by writing one byte in each.
long PagesFaultedByWriting(unsigned char* first, std::size_t bytes) {
  rusage before{};
  rusage after{};
  getrusage(RUSAGE_THREAD, &before);
  for (std::size_t i = 0; i < bytes; i += kPage) first[i] = 1;
  getrusage(RUSAGE_THREAD, &after);
  return after.ru_minflt - before.ru_minflt;
}

// The worker gives pages their memory and nothing else: what the filler wrote before, during and
// after stays, at the edges of partly covered pages too.
TEST(Slab, PreparingPagesKeepsWhatTheSlabHolds) {
  constexpr std::size_t kBytes = std::size_t{4} << 20;
  const Slab slab = AllocateSlab(kBytes);
  auto* const bytes = static_cast<unsigned char*>(slab.get());
  for (std::size_t i = 0; i < kBytes / 2; ++i) bytes[i] = Pattern(i);
  PrepareSlabPages(bytes, kBytes);
  PrepareSlabPages(bytes + 1, 100);  // Within one page: nothing to prepare.
  for (std::size_t i = kBytes / 2; i < kBytes; ++i) bytes[i] = Pattern(i);
  PrepareSlabPages(bytes + 4096 * 3 + 5, kBytes / 2);
  WaitForSlabPages();
  for (std::size_t i = 0; i < kBytes; ++i) ASSERT_EQ(bytes[i], Pattern(i)) << i;
  WaitForSlabPages();
}

// Requests that follow each other closely, as a filled pool posts them, each while the worker
// still looks for the next or after it slept, are all done, and a wait sees each.
TEST(Slab, EveryRequestOfARunIsDone) {
  constexpr std::size_t kPages = 600;
  const Slab slab = AllocateSlab((kPages + 1) * kPage);
  auto* const bytes = static_cast<unsigned char*>(slab.get());
  for (std::size_t page = 0; page < kPages; ++page) {
    PrepareSlabPages(bytes + page * kPage, 2 * kPage);
    if (page % 50 == 0) WaitForSlabPages();
    bytes[page * kPage] = Pattern(page);
  }
  WaitForSlabPages();
  for (std::size_t page = 0; page < kPages; ++page) ASSERT_EQ(bytes[page * kPage], Pattern(page));
}

// A request of an owner takes the place of that owner's earlier ones not yet begun, and of no other
// owner's: after the wait, the pages of every request that no later one of its owner followed are
// ready, and writing them costs the writer no fault of its own.
TEST(Slab, ALaterRequestOfAnOwnerTakesThePlaceOnlyOfItsOwnEarlierOnes) {
  constexpr std::size_t kPart = std::size_t{1} << 20;
  const Slab slab = AllocateSlab(6 * kPart + kPage);
  auto* const bytes = static_cast<unsigned char*>(slab.get());
  const auto part = [&](std::size_t k) { return bytes + kPage + k * kPart; };
  PrepareSlabPages(part(0), kPart);
  WaitForSlabPages();
  // What writing a prepared part costs all the same: nothing, but for the pages a sanitizer keeps
  // beside the slab's own, which no worker prepares.
  const long prepared = PagesFaultedByWriting(part(0), kPart);
  if (prepared > static_cast<long>(kPart / kPage / 2)) {
    GTEST_SKIP() << "the system does not give pages their memory ahead";
  }
  const int first_owner = 0;
  const int second_owner = 0;
  // While the worker prepares the first part, the others wait in line.
  PrepareSlabPages(part(1), kPart, &first_owner);
  PrepareSlabPages(part(2), kPart);
  PrepareSlabPages(part(3), kPart, &second_owner);
  PrepareSlabPages(part(4), kPart, &first_owner);
  PrepareSlabPages(part(5), kPart);
  WaitForSlabPages();
  for (const std::size_t k : {2, 3, 4, 5}) {
    EXPECT_LT(PagesFaultedByWriting(part(k), kPart), prepared + 8) << "part " << k;
  }
}

}  // namespace
}  // namespace quarion
