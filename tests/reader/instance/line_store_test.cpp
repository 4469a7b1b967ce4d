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

// Long lines fill several pages: the mark, the release and the drop must all find their line there.
TEST(LineStore, PagesKeepEveryLineInOrder) {
  LineStore store;
  const size_t per_page = LineStore::kPageBytes / (LineStore::kMaxLineLength + 1);
  const auto line = [](size_t i) { return std::to_string(i) + std::string(4000, 'x'); };
  for (size_t i = 0; i < 2 * per_page; ++i) store.Append(line(i));
  store.Mark();
  for (size_t i = 2 * per_page; i < 3 * per_page + 3; ++i) store.Append(line(i));

  const std::vector<std::string> first = store.Take();
  ASSERT_EQ(first.size(), 2 * per_page);
  EXPECT_EQ(first.front(), line(0));
  EXPECT_EQ(first.back(), line(2 * per_page - 1));

  store.DropLast(5);
  const std::vector<std::string_view> rest = store.Lines();
  ASSERT_EQ(rest.size(), per_page - 2);
  EXPECT_EQ(rest.front(), line(2 * per_page));
  EXPECT_EQ(rest.back(), line(3 * per_page - 3));

  store.DropLast(3 * per_page);
  store.Append("a");
  EXPECT_THAT(store.Take(), ElementsAre("a"));
}

// Kept lines are the store's pages when nothing is cut or passed over, and copies otherwise: both
// must give the same lines, in order, and leave the store empty.
TEST(LineStore, KeptLinesAreTheLinesInTheirOrder) {
  const auto line = [](size_t i) { return "$" + std::to_string(i) + std::string(3000, 'x'); };
  for (const bool with_empty_line : {false, true}) {
    LineStore store;
    for (size_t i = 0; i < 1000; ++i) {
      store.Append(line(i));
      if (with_empty_line && i == 500) store.Append("");
    }
    const KeptLines kept = store.TakeKept(with_empty_line ? 1 : 0);
    const std::vector<std::string_view> lines = kept.Lines();
    ASSERT_EQ(lines.size(), 1000u);
    ASSERT_EQ(kept.size(), 1000u);
    for (size_t i : {size_t{0}, size_t{499}, size_t{500}, size_t{501}, size_t{999}}) {
      EXPECT_EQ(lines[i], line(i).substr(with_empty_line ? 1 : 0)) << i;
    }
    EXPECT_EQ(store.Count(), 0u);
    store.Append("a");
    EXPECT_THAT(store.Take(), ElementsAre("a"));
  }
}

}  // namespace
}  // namespace quarion
