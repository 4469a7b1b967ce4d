#include "reader/mesh/id_bits.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace quarion {
namespace {

TEST(IdBits, HoldsWhatWasTakenAcrossTheBoundOfTheBits) {
  // Small ids are bits that grow as larger ones come; past 2^27 ids are hashed. Ids just past the
  // bound are taken first, so that the bits, doubling, would reach them.
  IdBits ids;
  std::set<std::uint32_t> taken;
  const auto take = [&](std::uint32_t id) {
    ASSERT_EQ(ids.Take(id), taken.insert(id).second) << id;
  };
  for (const std::uint32_t id : {(1u << 27) + 5, (1u << 27) + 1000, 0xFFFFFFFFu}) take(id);
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t bound = 1u << (random() % 29);
    take(static_cast<std::uint32_t>(random() % bound));
  }
  take((1u << 27) - 1);
  take((1u << 27) + 5);
  for (const std::uint32_t id : taken) ASSERT_TRUE(ids.Has(id)) << id;
  for (int i = 0; i < 20000; ++i) {
    const auto id = static_cast<std::uint32_t>(random());
    ASSERT_EQ(ids.Has(id), taken.contains(id)) << id;
  }
  for (const std::uint32_t id : {0u, 1u, 64u, (1u << 27) + 6, (1u << 28) - 1}) {
    EXPECT_EQ(ids.Has(id), taken.contains(id)) << id;
  }
}

// A pass that only takes keeps the bits at hand; they grow under it, from nothing, and the ids past
// the bound are hashed as Take hashes them.
TEST(IdBits, APassThatTakesHoldsWhatTakingEachHolds) {
  IdBits each;
  IdBits passed;
  std::mt19937 random(6);
  std::vector<std::uint32_t> ids;
  for (int pass = 0; pass < 4; ++pass) {
    IdBits::Taker taker = passed.taker();
    for (int i = 0; i < 5000; ++i) {
      const std::uint32_t bound = 1u << (random() % 30);
      const auto id = static_cast<std::uint32_t>(random() % bound);
      ids.push_back(id);
      each.Take(id);
      taker.Take(id);
    }
  }
  for (const std::uint32_t id : ids) ASSERT_TRUE(passed.Has(id)) << id;
  for (int i = 0; i < 20000; ++i) {
    const auto id = static_cast<std::uint32_t>(random() % (1u << (random() % 30)));
    ASSERT_EQ(passed.Has(id), each.Has(id)) << id;
  }
}

}  // namespace
}  // namespace quarion
