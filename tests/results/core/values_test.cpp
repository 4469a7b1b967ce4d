#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "quarion/host.hpp"
#include "quarion/results/short_string.hpp"
#include "results/core/data_vector.hpp"
#include "results/core/guards.hpp"
#include "results/core/marks.hpp"
#include "results/core/name_matching.hpp"
#include "results/core/reader_timing.hpp"
#include "results/core/text_helpers.hpp"
#include "support/project_paths.hpp"

namespace quarion::results {
namespace {

TEST(ShortString, KeepsSevenCharactersInlineAndCopiesEveryLength) {
  ShortString seven("abcdefg");
  ShortString eight("abcdefgh");
  EXPECT_EQ(seven.c_str(), reinterpret_cast<const char*>(&seven));  // inline
  EXPECT_NE(eight.c_str(), reinterpret_cast<const char*>(&eight));
  ShortString copy = eight;
  copy = copy;  // self-assignment leaves it unchanged
  EXPECT_EQ(copy.view(), "abcdefgh");
  ShortString moved = std::move(copy);
  EXPECT_EQ(moved.view(), "abcdefgh");
  moved.Assign(moved.view().substr(2));  // a text inside the string itself
  EXPECT_EQ(moved.view(), "cdefgh");
  moved.Assign(static_cast<const char*>(nullptr));
  EXPECT_TRUE(moved.empty());
  EXPECT_STREQ(moved.c_str(), "");
}

TEST(ShortString, HashFollowsTheText) {
  ShortString name("Node 12");
  const std::uint64_t before = HashShortString(name);
  EXPECT_EQ(before, HashShortString(ShortString("Node 12")));
  name.Assign("Node 13");
  EXPECT_NE(HashShortString(name), before);
  EXPECT_EQ(HashShortString(ShortString("")), 0u);
}

TEST(DataVector, WidthChoosesTheStorage) {
  EXPECT_EQ(DataVector(8).kind(), VectorKind::kDoubles);
  EXPECT_EQ(DataVector(4).kind(), VectorKind::kFloats);
  EXPECT_EQ(DataVector(2).kind(), VectorKind::kNone);
  DataVector a(8), b(8);
  EXPECT_LT(a.stamp(), b.stamp());
}

TEST(DataVector, FloatsWidenAndBorrowedListsStayWithTheirLender) {
  DataVector floats(4);
  for (const double v : {1.5, 2.25, -3.0}) floats.Append(v);
  DataVector borrower(8);
  borrower.BorrowFloats(*floats.floats());
  borrower.ConvertToDouble();
  EXPECT_EQ(borrower.kind(), VectorKind::kDoubles);
  EXPECT_EQ(floats.Size(), 3u);  // the lender keeps its floats
  floats.ConvertToDouble();
  ASSERT_EQ(floats.kind(), VectorKind::kDoubles);
  EXPECT_EQ(floats.ValueAt(2), -3.0);
  EXPECT_TRUE(floats == borrower);
}

TEST(DataVector, EqualityOfBorrowersAndOfNaN) {
  const std::vector<double> list = {1.0, std::numeric_limits<double>::quiet_NaN()};
  DataVector a, b;
  a.BorrowDoubles(list);
  b.BorrowDoubles(list);
  EXPECT_TRUE(a == b);  // one list: equal without a look
  DataVector owned(8);
  owned.Assign(a);
  EXPECT_EQ(owned.kind(), VectorKind::kBorrowedDoubles);
  DataVector copy(8);
  for (const double v : list) copy.Append(v);
  EXPECT_FALSE(copy == copy);  // a NaN is never equal, not even to itself
  DataVector other(8);
  other.Append(1.0);
  EXPECT_FALSE(other == copy);
}

TEST(DataVector, LibraryTablesWithoutTheLibrary) {
  DataVector table;
  table.SetTableObject(7, 2);
  EXPECT_EQ(table.Size(), 0u);
  table.Append(1.0);
  EXPECT_EQ(table.Size(), 0u);
  std::vector<double> out = {4.0};
  table.CopyValuesTo(out);
  EXPECT_EQ(out, std::vector<double>{4.0});
  DataVector single;
  single.SetTable(&out);
  EXPECT_EQ(single.Size(), 0u);
}

TEST(DataVector, LibraryTablesReadThroughTheInstalledLibrary) {
  SetInstallationInfo({{test::BuildPath("test-installation")}});
  const double values[] = {3, 1.5, 2.5, 3.5};
  DataVector table;
  table.SetTable(values);
  EXPECT_EQ(table.Size(), 3u);
  EXPECT_EQ(table.ValueAt(1), 2.5);
  std::vector<double> out;
  table.CopyValuesTo(out);
  EXPECT_EQ(out, (std::vector<double>{1.5, 2.5, 3.5}));
  DataVector object;
  object.SetTableObject(10, 2);
  EXPECT_EQ(object.Size(), 2u);
  EXPECT_EQ(object.ValueAt(1), 11.0);
  object.CopyValuesTo(out);
  EXPECT_EQ(out, (std::vector<double>{10, 11}));
  SetInstallationInfo(std::nullopt);
}

TEST(RangeList, MergesNeighboursAndSplitsOnRemoval) {
  RangeList list;
  const auto ranges = [&list] { return list.ranges(); };
  for (const int r : {3, 5, 4}) list.Insert(r);
  EXPECT_EQ(ranges(), (std::vector<RequestRange>{{3, 6}}));
  list.Insert(2);
  list.Insert(7);
  EXPECT_EQ(ranges(), (std::vector<RequestRange>{{2, 6}, {7, 8}}));
  list.Insert(6);
  EXPECT_EQ(ranges(), (std::vector<RequestRange>{{2, 8}}));
  list.Remove(4);
  EXPECT_EQ(ranges(), (std::vector<RequestRange>{{2, 4}, {5, 8}}));
  list.Remove(2);
  list.Remove(3);
  list.Remove(9);
  EXPECT_EQ(ranges(), (std::vector<RequestRange>{{5, 8}}));
  EXPECT_TRUE(list.Contains(7));
  EXPECT_FALSE(list.Contains(8));
  EXPECT_FALSE(list.Contains(4));
}

TEST(WildcardMatch, Table) {
  struct Case {
    const char* pattern;
    const char* candidate;
    bool match;
  };
  for (const Case& c : std::initializer_list<Case>{{"*", "", true},
                                                   {"", "", true},
                                                   {"", "a", false},
                                                   {"*.zbf", "a.zbf", true},
                                                   {"*.zbf", ".zbf", true},
                                                   {"*.zbf", "a.ZBF", false},
                                                   {"*.zbf", "a.zbf2", false},
                                                   {"[]]", "]", true},
                                                   {"[!a]", "b", true},
                                                   {"[!a]", "a", false},
                                                   {"[a-c]", "b", true},
                                                   {"[c-a]", "-", true},
                                                   {"[c-a]", "b", false},
                                                   {"[-a]", "-", true},
                                                   {"a?", "a", false},
                                                   {"a*", "a", true},
                                                   {"[ab", "a", false},
                                                   {"*x*y", "axbxcy", true}}) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.candidate), c.match) << c.pattern << " / " << c.candidate;
  }
  EXPECT_TRUE(SimpleWildcardMatch("node 1*", "node 17"));
  EXPECT_FALSE(SimpleWildcardMatch("node 1*", "Node 17"));
  EXPECT_TRUE(SimpleWildcardMatch("*a*a*a*b", std::string(5000, 'a') + "b"));
}

TEST(KeyValueTable, FirstOfEqualKeysWins) {
  KeyValueTable table;
  EXPECT_EQ(table.Find("x"), nullptr);
  table.Add("x", "1");
  table.Add("x", "2");
  ASSERT_NE(table.Find("x"), nullptr);
  EXPECT_EQ(*table.Find("x"), "1");
  EXPECT_EQ(table.Find("X"), nullptr);
}

TEST(ReaderStopwatch, ElapsedNeverGoesBelowZero) {
  ReaderStopwatch watch;
  watch.SetStartForTesting(10, 900000);
  watch.UpdateAt(12, 100000);
  EXPECT_EQ(watch.Elapsed().seconds, 1);
  EXPECT_EQ(watch.Elapsed().microseconds, 200000);
  watch.UpdateAt(9, 0);
  EXPECT_EQ(watch.Elapsed().seconds, 0);
  EXPECT_EQ(watch.Elapsed().microseconds, 0);
}

TEST(ReaderStopwatch, PrintsOneLine) {
  ReaderStopwatch watch;
  watch.SetStartForTesting(0, 0);
  watch.UpdateAt(2, 5000);
  std::FILE* log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  PrintReaderTimingLine(log, "Internal column reader", watch);
  PrintReaderTimingLine(nullptr, "nothing", watch);
  std::rewind(log);
  char line[128] = {};
  ASSERT_NE(std::fgets(line, sizeof line, log), nullptr);
  EXPECT_STREQ(line, "2.005000   Internal column reader\n");
  std::fclose(log);
  ReaderStopwatch fresh;
  fresh.Stop();
  EXPECT_EQ(fresh.Elapsed().seconds, 0);
}

TEST(Guards, StampsIncreaseAndSuspensionsNest) {
  const std::int64_t a = NextUniqueTimestamp(nullptr);
  const std::int64_t b = NextUniqueTimestamp(nullptr);
  EXPECT_GT(b, a);
  {
    FileChangeCheckSuspender outer;
    {
      FileChangeCheckSuspender inner;
      EXPECT_EQ(FileCheckSuspensionCount(), 2u);
    }
    EXPECT_EQ(FileCheckSuspensionCount(), 1u);
  }
  EXPECT_EQ(FileCheckSuspensionCount(), 0u);
  {
    ReaderErrorReportingSuspender quiet;
    { ReaderErrorReportingSuspender quieter; }
    EXPECT_FALSE(GetReaderErrorReporting());
  }
  EXPECT_TRUE(GetReaderErrorReporting());
}

}  // namespace
}  // namespace quarion::results

namespace quarion::results {
namespace {

TEST(TextHelpers, FastStrtodKeepsNineDigits) {
  const char* end = nullptr;
  const char* text = "  -1.5e3 rest";
  EXPECT_EQ(fast_strtod(text, &end), -1500.0);
  EXPECT_EQ(end, text + 8);
  EXPECT_EQ(fast_strtod("1234567891234", nullptr), 1234567890000.0);
  EXPECT_EQ(fast_strtod("1e400", nullptr), 1e299);
  EXPECT_EQ(fast_strtod("0.000125", nullptr), 0.000125);
  const char* x = "x";
  EXPECT_EQ(fast_strtod(x, &end), 0.0);
  EXPECT_EQ(end, x);
  EXPECT_EQ(TrimmedText(" \t ab c\r\n"), "ab c");
  unsigned char bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
  swap_element_bytes(bytes, 4, 2);
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 8),
            (std::vector<unsigned char>{4, 3, 2, 1, 8, 7, 6, 5}));
  EXPECT_TRUE(MatchesExtensionPattern("*.CSV", "csv"));
  EXPECT_FALSE(MatchesExtensionPattern("*.csv,*.txt", "csv"));
}

}  // namespace
}  // namespace quarion::results
