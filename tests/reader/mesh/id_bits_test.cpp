#include "reader/mesh/id_bits.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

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

}  // namespace
}  // namespace quarion
