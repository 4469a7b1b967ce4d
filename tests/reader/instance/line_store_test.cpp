#include "reader/instance/line_store.hpp"

#include <gmock/gmock.h>

namespace quarion {
namespace {

using testing::ElementsAre;

TEST(LineStore, LinesBehindTheMarkWaitForTheNextKeyword) {
  LineStore store;
  for (const char* line : {"a", "", "b"}) store.Append(line);
  store.Mark();
  store.Append(std::string(5000, 'c'));

  EXPECT_EQ(store.Count(), 2u);
  EXPECT_THAT(store.Take(), ElementsAre("a", "b"));
  EXPECT_THAT(store.Take(), ElementsAre(std::string(4095, 'c')));
  EXPECT_EQ(store.Count(), 0u);
}

TEST(LineStore, DroppingCountsEmptyLinesAndMayPassTheMark) {
  LineStore store;
  for (const char* line : {"a", "b", ""}) store.Append(line);
  store.Mark();
  store.DropLast(2);
  EXPECT_THAT(store.Lines(), ElementsAre("a"));
  store.DropLast(5);
  EXPECT_EQ(store.Count(), 0u);
}

}  // namespace
}  // namespace quarion
