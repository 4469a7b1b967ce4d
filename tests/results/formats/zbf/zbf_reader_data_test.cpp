/*
 * Checks the side data that a ZBF reader keeps next to the curves: aliases, entity names, channel
 * values, units, and the names of programs and part files. Most tests fill a
 * ZBFReaderPrivateDatatype by hand, without a control or a stream, and then query it, so they pin
 * down its look-up rules: which spelling matches, which of several entries answers, and what an
 * unknown index returns. Order matters for units, where the first question fixes the answer.
 */
#include <gtest/gtest.h>

#include "results/core/vector_file_control.hpp"
#include "results/formats/zbf/zbf_queries.hpp"
#include "results/formats/zbf/zbf_reader_data.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::results {
namespace {

TEST(ZbfReaderData, KeepsAliasesUniqueAndGrowsTheirTables) {
  ZBFReaderPrivateDatatype data(nullptr, "");
  // The repeated "A" is dropped, while "a" counts as another alias because aliases are compared
  // with their case. That leaves two.
  data.AddDataTypeAlias(1, "A");
  data.AddDataTypeAlias(1, "A");
  data.AddDataTypeAlias(1, "a");
  ASSERT_NE(data.GetDataTypeAliases(1), nullptr);
  EXPECT_EQ(data.GetDataTypeAliases(1)->size(), 2u);
  EXPECT_EQ(data.FindDataTypeByAlias("a"), 1u);
  EXPECT_EQ(data.FindDataTypeByAlias("b"), kNoIndex);
  // Adding at request 5 grows the table of data type 3 to six entries. Request 4 therefore has an
  // empty list, while request 6 and data type 4 lie outside the tables and give null.
  data.AddRequestAlias(3, 5, "R");
  ASSERT_NE(data.GetRequestAliases(3, 4), nullptr);
  EXPECT_TRUE(data.GetRequestAliases(3, 4)->empty());
  EXPECT_EQ(data.GetRequestAliases(3, 6), nullptr);
  EXPECT_EQ(data.GetRequestAliases(4, 0), nullptr);
  EXPECT_EQ(data.FindRequestByAlias(3, "R"), 5u);
  EXPECT_EQ(data.FindRequestByAlias(9, "R"), kNoIndex);
  // The first index in index order answers, whatever the order the names came in.
  data.AddRequestAlias(3, 2, "R");
  data.AddComponentAlias(0, 4, "X");
  data.AddComponentAlias(0, 1, "X");
  data.AddSubcaseAlias(6, "S");
  data.AddSubcaseAlias(6, "T");
  EXPECT_EQ(data.FindRequestByAlias(3, "R"), 2u);
  EXPECT_EQ(data.FindComponentByAlias(0, "X"), 1u);
  EXPECT_EQ(data.FindSubcaseByAlias("T"), 6u);
  EXPECT_EQ(data.FindComponentByAlias(0, "x"), kNoIndex);
}

TEST(ZbfReaderData, NamesEntitiesByClassWord) {
  ZBFReaderPrivateDatatype data(nullptr, "");
  // "2d" and "SHELL" name the same class, and class words and entity names are both matched
  // without regard to case.
  data.AddEntityName("2d", 17, "door");
  data.AddEntityName("node", 5, "A");
  // An id keeps the first name it was given, so "B" is ignored.
  data.AddEntityName("node", 5, "B");
  data.AddEntityName("beam", 9, "nothing");
  EXPECT_EQ(data.FindEntityIdByName("SHELL", "Door"), 17u);
  EXPECT_STREQ(data.GetEntityName("Node", 5), "A");
  // "beam" is no known class, so its entry was dropped and it has no list. "brick" is known but
  // unused and has an empty list, not null.
  EXPECT_EQ(data.GetEntityList("beam"), nullptr);
  EXPECT_EQ(data.GetEntityList("brick")->size(), 0u);
  // Entries a caller puts in the list it was handed are found like the added ones.
  EntityNameList* nodes = data.GetEntityListForUpdate("node");
  ASSERT_NE(nodes, nullptr);
  nodes->push_back({8, "Hinge"});
  (*nodes)[0].name = "Pivot";
  EXPECT_STREQ(data.GetEntityName("node", 8), "Hinge");
  EXPECT_STREQ(data.GetEntityName("node", 5), "Pivot");
  EXPECT_EQ(data.FindEntityIdByName("node", "hinge"), 8u);
  // Renaming the entry through the list has to retire the old name too, so a look-up may not
  // answer from names it gathered before the change.
  EXPECT_EQ(data.FindEntityIdByName("node", "A"), kNoIndex);
  data.AddEntityName("node", 8, "again");
  EXPECT_EQ(data.GetEntityList("node")->size(), 2u);
  nodes->push_back({9, "Tip"});  // appended after the look-ups above
  EXPECT_STREQ(data.GetEntityName("node", 9), "Tip");
}

TEST(ZbfReaderData, KeepsChannelValuesAndComputesUnitsOnce) {
  ZBFReaderPrivateDatatype data(nullptr, "");
  data.SetChannelValue(ChannelKey(1, 2, kNoIndex), "mass", "m", "3", 0);
  // The value was stored for the whole request, with kNoIndex as component, and answers for
  // component 3, which has none of its own.
  EXPECT_EQ(data.GetChannelValue(ChannelKey(1, 2, 3), 0)->value, "3");
  data.SetChannelValue(ChannelKey(0, 4, 0), "peak", "first", "1", 0);
  // The same channel and name replace the earlier entry instead of adding one. The last argument 7
  // comes back as kind 2.
  data.SetChannelValue(ChannelKey(0, 4, 0), "peak", "second", "2", 7);
  EXPECT_EQ(data.GetNumChannelValues(ChannelKey(0, 4, 0)), 1u);
  const ChannelValue* peak = data.FindChannelValueOccurrence("peak", 4, 0);
  ASSERT_NE(peak, nullptr);
  EXPECT_EQ(peak->label, "second");
  EXPECT_EQ(peak->kind, 2);
  EXPECT_FALSE(data.HasUnitInformation());
  data.SetDataTypeUnit(0, "mm");
  // The question asked before the unit was set fixed the answer, so units have to be stored before
  // anyone asks. GetUnit still finds the new unit, for any request and component of the data type.
  EXPECT_FALSE(data.HasUnitInformation());  // the first answer stays
  EXPECT_EQ(data.GetUnit(ChannelKey(0, 9, 9)), "mm");
}

TEST(ZbfReaderData, NamesItsReaderAndItsSolver) {
  EXPECT_EQ(ZBFReaderPrivateDatatype(nullptr, "").GetReaderName(), "Internal ZBF reader");
  EXPECT_EQ(ZBFReaderPrivateDatatype(nullptr, "a/b\\c.exe").GetReaderName(), "c.exe");
  EXPECT_EQ(ZBFReaderPrivateDatatype(nullptr, "c.exe").GetReaderName(), "c.exe");
  // "wqadamsdyna" contains both "adams" and "dyna", and the former has to win. "None" is the
  // answer for a known program without a solver and differs from "Unknown".
  const std::pair<const char*, const char*> solvers[] = {
      {"/x/wqadamsdyna", "ADAMS"}, {"/x/wqdyna", "LS-DYNA"}, {"/x/thpread", "PAM-CRASH"},
      {"/x/wqiso", "None"},        {"/x/other", "Unknown"},  {"", "Unknown"}};
  for (const auto& [program, solver] : solvers) {
    EXPECT_STREQ(GuessSolverFromReaderName(program), solver) << program;
  }
}

TEST(ZbfReaderData, NamesAndFindsThePartsOfASet) {
  // The part index counts from 0 and the file number from 1: index 9 with four digits gives 0010.
  // With zero digits nothing is padded.
  EXPECT_EQ(MakePartFileName("run", 9, 4), "run0010.zbf");
  EXPECT_EQ(MakePartFileName("run", 0, 0), "run1.zbf");
  quarion::test::ScratchDirectory scratch;
  scratch.Write("run0001.zbf", "x");
  scratch.Write("1001.zbf", "x");
  std::string base;
  std::uint32_t digits = 0;
  // The part asked about need not exist, and its extension may be in capitals; run0001.zbf on disk
  // is what makes the set. For set0001.zbf there is no such first file, so it is refused.
  EXPECT_TRUE(ParseMultiPartZbfName(scratch.PathOf("run0003.ZBF"), base, digits));
  EXPECT_EQ(base, scratch.PathOf("run"));
  EXPECT_EQ(digits, 4u);
  EXPECT_FALSE(ParseMultiPartZbfName(scratch.PathOf("run1001.zbf"), base, digits));
  // Nothing is left in front of the digits to serve as a base name.
  EXPECT_FALSE(ParseMultiPartZbfName("0001.zbf", base, digits));
  EXPECT_FALSE(ParseMultiPartZbfName(scratch.PathOf("set0001.zbf"), base, digits));
  EXPECT_TRUE(base.empty());
}

}  // namespace
}  // namespace quarion::results
