#include "runtime/platform/slab.hpp"

#include <gtest/gtest.h>

#include <cstddef>

namespace quarion {
namespace {

unsigned char Pattern(std::size_t i) { return static_cast<unsigned char>(i * 7 + 1); }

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
  constexpr std::size_t kPage = 4096;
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

}  // namespace
}  // namespace quarion
