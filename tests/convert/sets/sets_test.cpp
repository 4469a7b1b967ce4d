#include <algorithm>

#include "convert/core/auxiliary.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// Nodes 1 to 12 on a line; part 1 has the quadrangle 1 and the triangle 2, part 2 the
// quadrangle 3, part 3 the beam 4 and the truss 5.
const std::string kMesh =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,2,0,0\n4,3,0,0\n5,4,0,0\n6,5,0,0\n7,6,0,0\n8,7,0,0\n9,8,0,0\n"
    "10,9,0,0\n11,10,0,0\n12,11,0,0\n"
    "*PART\nplate\n1,1,1\n*PART\nlid\n2,1,1\n*PART\nframe\n3,2,1\n"
    "*SECTION_SHELL\n1\n1.0\n*SECTION_BEAM\n2\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
    "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,1,3,4,5,5\n3,2,5,6,7,8\n"
    "*ELEMENT_BEAM\n4,3,9,10\n";

/// The /SET that an LS-DYNA set of that keyword and id became.
Target Converted(Model& model, std::string_view keyword, uint32_t id) {
  return model.ConvertedFrom(keyword, id);
}

IdList NodesOf(Model& model, std::string_view keyword, uint32_t id) {
  return GetSetNodeIds(model.conversion(), Converted(model, keyword, id));
}

std::vector<std::string> Clauses(const Target& set) { return test::SetClauses(set); }

TEST(Sets, OfEveryKindThatShareAnIdKeepTheirMembers) {
  // Node set 8 comes after the shell set 8 and so takes a new id, which the addition 6, written
  // before either, must still name; the intersection 9 names an addition and a general set, and
  // 11 a set that does not exist, so that it selects nothing.
  Model model(kMesh +
              "*SET_NODE_ADD\n6\n5,8\n"
              "*SET_NODE_INTERSECT\n9\n6,0,10\n"
              "*SET_NODE_INTERSECT\n11\n6,99\n"
              "*SET_NODE_LIST\n5\n1,2,3\n"
              "*SET_SHELL_LIST\n5\n1,2\n"
              "*SET_PART_LIST\n5\n2\n"
              "*SET_SHELL_LIST\n8\n3\n"
              "*SET_NODE_LIST_GENERATE\n8\n7,9\n"
              "*SET_NODE_GENERAL\n10\nPART,2\nDNODE,8\n"
              "*SET_BEAM\n5\n4\n");
  model.Convert();
  // The set that 11 names and the deck lacks is told; 11 is left empty.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(150));

  EXPECT_THAT(NodesOf(model, "*SET_NODE", 5), ElementsAre(1, 2, 3));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_LIST_GENERATE", 8), ElementsAre(7, 8, 9));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_ADD", 6), ElementsAre(1, 2, 3, 7, 8, 9));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_GENERAL", 10), ElementsAre(5, 6, 7));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_INTERSECT", 9), ElementsAre(7));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_INTERSECT", 11), IsEmpty());
  EXPECT_THAT(Clauses(Converted(model, "*SET_SHELL", 5)), ElementsAre("SHELL 1", "SH3N 2"));
  EXPECT_THAT(Clauses(Converted(model, "*SET_SHELL", 8)), ElementsAre("SHELL 3"));
  EXPECT_THAT(Clauses(Converted(model, "*SET_PART", 5)), ElementsAre("PART 2"));
  EXPECT_THAT(NodesOf(model, "*SET_PART", 5), ElementsAre(5, 6, 7, 8));
  EXPECT_THAT(NodesOf(model, "*SET_BEAM", 5), ElementsAre(9, 10));

  // Ten sets, ten ids; each keeps its title and its origin.
  std::set<uint32_t> ids;
  for (const Target& set : model.All("/SET/GENERAL")) ids.insert(set.id());
  EXPECT_EQ(ids.size(), 10u);
  EXPECT_THAT(model.Report(), testing::HasSubstr("*SET_NODE_GENERAL (10)"));
}

TEST(Sets, TakeNewIdsWhereTheBlockModelHasTheirs) {
  Model model(
      kMesh + "*SET_NODE_LIST\n3\n1\n*SET_NODE_LIST\n4\n2\n", {},
      Printf("#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
             "/SET/GENERAL/3\nheld\n/END\n",
             "kg", "m", "s", "kg", "m", "s"));
  model.Convert();
  const Target moved = Converted(model, "*SET_NODE", 3);
  EXPECT_NE(moved.id(), 3u);
  EXPECT_THAT(GetSetNodeIds(model.conversion(), moved), ElementsAre(1));
  EXPECT_EQ(Converted(model, "*SET_NODE", 4).id(), 4u);
}

TEST(Sets, OfNodesGiveTheirClausesNodesFromTheFirstQuestionOn) {
  // The pass keeps what a list of nodes gives; the same set evaluated afresh gives the same.
  Model model(kMesh +
              "*SET_NODE_LIST\n1\n7,3,3,0,12,1\n*SET_NODE_LIST\n2\n5,99,4\n"
              "*SET_NODE_LIST\n3\n0\n*SET_NODE_LIST\n4\n1,2,3,4,5,6,7,8\n9,9,2\n"
              "*SET_NODE_LIST_COLLECT\n5\n8,6\n*SET_NODE_LIST_COLLECT\n5\n6,2\n");
  model.Convert();
  const std::pair<uint32_t, std::vector<uint32_t>> expected[] = {
      {1, {1, 3, 7, 12}}, {2, {4, 5}}, {3, {}}, {4, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {5, {2, 6, 8}}};
  for (const auto& [id, nodes] : expected) {
    const Target set = Converted(model, "*SET_NODE", id);
    EXPECT_THAT(GetSetNodeIds(model.conversion(), set), ElementsAreArray(nodes)) << id;
    model.conversion().set_node_lists.Forget(set.GetHandle());
    EXPECT_THAT(GetSetNodeIds(model.conversion(), set), ElementsAreArray(nodes)) << id;
  }
  ASSERT_EQ(model.Messages().size(), 1u);
  EXPECT_THAT(model.Messages().at(0).second, HasSubstr("node 99"));
}

TEST(Sets, SplitElementsByTheKeywordTheyBecame) {
  Model model(kMesh +
              "*PART\nspring\n4,4,2\n*SECTION_DISCRETE\n4\n*MAT_SPRING_ELASTIC\n2,1000.0\n"
              "*ELEMENT_DISCRETE\n7,4,11,12\n" +
              "*SET_SHELL_GENERAL\n1\nALL\nELEM,2\n"
              "*SET_SHELL_LIST_GENERATE\n2\n1,3\n"
              "*SET_BEAM_GENERAL\n3\nDELEM,4,7,77\n"
              "*SET_NODE_LIST_GENERATE\n4\n5,99999999\n"
              "*SET_NODE_LIST_GENERATE_INCREMENT\n5\n1,9,4\n"
              "*SET_TSHELL\n6\n8\n"
              "*SET_SHELL_GENERAL\n7\nPART,1\nDELEM,1\n"
              "*SET_NODE_GENERAL\n8\nSHELL,1,2\nDSHELL,2\n"
              "*SET_NODE_LIST_GENERATE_INCREMENT\n9\n2,6,0\n"
              "*ELEMENT_TSHELL\n8,2,5,6,7,8,9,10,11,12\n*SET_NODE_GENERAL\n10\nTSHELL,8\n");
  model.Convert();
  EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", 1)),
              ElementsAre("SHELL opt_G 1-999999999", "SH3N opt_G 1-999999999", "SH3N 2"));
  EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", 2)),
              ElementsAre("SHELL opt_G 1-3", "SH3N opt_G 1-3"));
  EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", 3)),
              ElementsAre("BEAM opt_D 4", "SPRING opt_D 7"));
  EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", 4)), ElementsAre("NODE opt_G 5-14"));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_LIST_GENERATE", 4),
              ElementsAre(5, 6, 7, 8, 9, 10, 11, 12, 13));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_LIST_GENERATE_INCREMENT", 5), ElementsAre(1, 5, 9));
  EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", 6)), ElementsAre("SOLID 8"));
  EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", 7)), ElementsAre("PART 1", "SHELL opt_D 1"));
  EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", 8)),
              ElementsAre("SHELL 1", "SH3N 2", "SH3N opt_D 2"));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_GENERAL", 8), ElementsAre(1, 2));
  EXPECT_THAT(model.Find("/SET/GENERAL", 9).Ints(At("by", 0)), ElementsAre(1));
  EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", 10)), ElementsAre("SOLID 8"));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_GENERAL", 10), ElementsAre(5, 6, 7, 8, 9, 10, 11, 12));
  // Element 77 is nowhere: its removal is told and left out.
  ASSERT_THAT(model.ErrorNumbers(), ElementsAre(185));
  EXPECT_THAT(model.Messages()[0].second,
              HasSubstr("names element 77, which does not exist, in its field E3 of its line "
                        "DELEM;"));
}

TEST(Sets, OfRangesByIncrementsKeepEachRangesOwnStepPastABlankRow) {
  // A blank row between ranges is no range; the rows after it keep their own INCR.
  Model model(kMesh + "*SET_NODE_LIST_GENERATE_INCREMENT\n11\n1,5,2\n0,0,0\n6,12,3\n2,4,2\n");
  model.Convert();
  const Target set = Converted(model, "*SET_NODE_LIST_GENERATE_INCREMENT", 11);
  ASSERT_TRUE(set);
  EXPECT_THAT(set.Ints(At("by", 0)), ElementsAre(2, 3, 2));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_LIST_GENERATE_INCREMENT", 11),
              ElementsAre(1, 2, 3, 4, 5, 6, 9, 12));
}

TEST(Sets, OfSegmentsAreNumberedAcrossThePass) {
  Model model(kMesh +
              "*SET_SEGMENT\n1\n1,2,3,4\n3,4,5\n"
              "*SET_SEGMENT_GENERAL_TITLE\nfaces\n2\nSEG,5,6,7,8\nDPART,2\nPART,1,0,3\n"
              "BOX_SHELL,4\nSHELL,1,2\nDSEG,1,2,3\nNOSUCH,1\n"
              "*SET_SEGMENT\n3\n9,10,11,12\n"
              "*SET_SEGMENT_ADD\n4\n1,3,99\n");
  model.Convert();
  const Target listed = model.Find("/SET/GENERAL", 1);
  EXPECT_THAT(listed.Ints(At("segid", 0)), ElementsAre(1, 2));
  EXPECT_THAT(listed.Ids(At("ids3", 0)), ElementsAre(3, 5));
  EXPECT_THAT(listed.Ids(At("ids4", 0)), ElementsAre(4, 0));
  EXPECT_THAT(model.Find("/SET/GENERAL", 3).Ints(At("segid", 0)), ElementsAre(3));

  const Target general = model.Find("/SET/GENERAL", 2);
  EXPECT_EQ(general.title(), "faces");
  EXPECT_THAT(Clauses(general), ElementsAre("SEG", "PART opt_D 2", "PART 1 3", "SHELL opt_B 4",
                                            "SH3N opt_B 4", "SHELL 1", "SH3N 2", "SEG opt_D"));
  EXPECT_THAT(general.Ints(At("segid", 0)), ElementsAre(4));
  EXPECT_THAT(general.Ints(At("segid", 7)), ElementsAre(5));
  EXPECT_THAT(general.Ids(At("ids4", 7)), ElementsAre(0));
  EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", 4)), ElementsAre("SET 1 3"));
  EXPECT_THAT(NodesOf(model, "*SET_SEGMENT_ADD", 4), ElementsAre(1, 2, 3, 4, 5, 9, 10, 11, 12));
}

TEST(Sets, OfSegmentsTakeTheFacesOfTheShellAndSolidSetsThatTheyName) {
  // Shell set 5 and solid set 6 take new ids behind the node sets of theirs.
  Model model(kMesh +
              "*PART\nblock\n4\n*ELEMENT_SOLID\n6,4,1,2,3,4,5,6,7,8\n"
              "*SET_NODE_LIST\n5\n1\n*SET_NODE_LIST\n6\n2\n"
              "*SET_SHELL_LIST\n5\n1\n*SET_SOLID\n6\n6\n"
              "*SET_SEGMENT_GENERAL\n7\nSET_SHELL,5\nSET_SOLID,6\nSET_SLDIO,6\n");
  model.Convert();
  const std::string shells = std::to_string(Converted(model, "*SET_SHELL", 5).id()),
                    solids = std::to_string(Converted(model, "*SET_SOLID", 6).id());
  EXPECT_THAT(Clauses(Converted(model, "*SET_SEGMENT_GENERAL", 7)),
              ElementsAre("SET " + shells, "SET " + solids, "SET " + solids));
}

TEST(Sets, OfSegmentsIntersectAndCollectInEveryForm) {
  Model model(kMesh +
              "*SET_SEGMENT\n1\n1,2,3,4\n*SET_SEGMENT\n3\n3,4,5,6\n"
              "*SET_SEGMENT_INTERSECT\n5\n1,3\n"
              "*SET_SEGMENT_GENERAL_COLLECT\n6\nPART,1\n*SET_SEGMENT_GENERAL_COLLECT\n6\nPART,2\n"
              "*SET_SEGMENT_GENERAL\n8\nALL\nBOX,3\nBOX_SLDIO,3\nBOX_SOLID,3\nDBOX,3\n"
              "DBOX_SHELL,3\nDBOX_SOLID,3\nPART_IO,1\n*DEFINE_BOX\n3,-1,2,-1,2,-1,4\n");
  model.Convert();
  EXPECT_THAT(Clauses(Converted(model, "*SET_SEGMENT_INTERSECT", 5)),
              ElementsAre("SET 1", "SET opt_I 3"));
  EXPECT_THAT(NodesOf(model, "*SET_SEGMENT_INTERSECT", 5), ElementsAre(3, 4));
  EXPECT_THAT(NodesOf(model, "*SET_SEGMENT_GENERAL_COLLECT", 6),
              ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  // Each option as its table has it: the key, whether it takes away, selects by boxes, or takes
  // the inner faces too.
  EXPECT_THAT(Clauses(Converted(model, "*SET_SEGMENT_GENERAL", 8)),
              ElementsAre("ALL", "BOX 3", "BOX opt_A 3", "SOLID opt_B 3", "BOX opt_D 3",
                          "SHELL opt_D opt_B 3", "SH3N opt_D opt_B 3", "SOLID opt_D opt_B 3",
                          "PART opt_A 1"));
}

TEST(Sets, OfPartSetsAddRangesOfTheSetsThatExist) {
  Model model(kMesh +
              "*SET_PART_ADD\n1\n10,-20,30\n"
              "*SET_PART_ADD\n2\n20,-10,12\n"
              // A range needs its first entry: a blank one begins none.
              "*SET_PART_ADD\n3\n15,0,-30\n*SET_PART_ADD\n4\n-10,15\n"
              "*SET_NODE_LIST\n12\n1\n"
              "*SET_PART_LIST\n12\n1\n*SET_PART_LIST\n15\n2\n*SET_PART_LIST\n30\n3\n"
              "*SET_PART_LIST\n25\n3\n");
  model.Convert();
  const uint32_t twelve = Converted(model, "*SET_PART", 12).id();
  EXPECT_NE(twelve, 12u);
  EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", 1)),
              ElementsAre("SET 30 " + std::to_string(twelve) + " 15"));
  EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", 2)), ElementsAre("SET " + std::to_string(twelve)));
  for (const uint32_t id : {3u, 4u}) {
    EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", id)), ElementsAre("SET 15")) << id;
  }
  EXPECT_THAT(NodesOf(model, "*SET_PART_ADD", 1), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  // A negative entry that ends no range, as the first, one behind a blank, and a range that runs
  // down, are left out and told at their card.
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    EXPECT_EQ(number, 253u) << text;
    told.push_back(text);
  }
  EXPECT_THAT(
      told,
      ElementsAre("*SET_PART_ADD 2: in SID1..SID8, 20, -10 give a range of part sets from 20 down "
                  "to 10, which takes none; the set leaves that out, and holds its other entries.",
                  "*SET_PART_ADD 3: in SID1..SID8, -30 ends a range of part sets that no entry "
                  "before it begins; the set leaves that out, and holds its other entries.",
                  "*SET_PART_ADD 4: in SID1..SID8, -10 ends a range of part sets that no entry "
                  "before it begins; the set leaves that out, and holds its other entries."));
}

TEST(Sets, OfPartSetsTellEachNegativeEntryThatEndsNoRange) {
  Model model(kMesh +
              "*SET_PART_ADD\n5\n12,-13,-20,-25\n*SET_PART_ADD\n6\n-12\n"
              // A range of one set is that set, and is not told.
              "*SET_PART_ADD\n7\n13,-13\n"
              "*SET_PART_LIST\n12\n1\n*SET_PART_LIST\n13\n2\n");
  model.Convert();
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(
                              253u,
                              "*SET_PART_ADD 5: in SID1..SID8, -20 ends a range of part sets where "
                              "the entry before it, -13, ends one; and -25 ends a range of part "
                              "sets where the entry before it, -20, ends one; the set leaves that "
                              "out, and holds its other entries."),
                          testing::Pair(253u,
                                        "*SET_PART_ADD 6: in SID1..SID8, -12 ends a range of part "
                                        "sets that no entry before it begins; the set leaves that "
                                        "out, and holds nothing.")));
  EXPECT_THAT(NodesOf(model, "*SET_PART_ADD", 5), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_THAT(NodesOf(model, "*SET_PART_ADD", 7), ElementsAre(5, 6, 7, 8));
}

TEST(Sets, ThatRepeatAnIdAreReportedUnlessTheyAreCollected) {
  Model model(kMesh +
              "*SET_NODE_LIST_COLLECT\n4\n1,2\n*SET_NODE_LIST_COLLECT\n4\n3\n"
              "*SET_NODE_LIST\n7\n5\n*SET_NODE_LIST\n7\n6\n"
              "*SET_NODE_ADD\n8\n4,7\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(23));
  // Told at the second, with the place of the first and the id that the second takes.
  const std::string told = model.Messages()[0].second;
  EXPECT_THAT(told,
              testing::MatchesRegex("\\*SET_NODE_LIST 7 is defined more than once; the first is at "
                                    "line [0-9]+ of deck.k, and this one is converted as "
                                    "/SET/GENERAL [0-9]+\\."));
  const std::string taken = told.substr(told.rfind(" ") + 1);
  EXPECT_THAT(Clauses(model.Find("/SET/GENERAL", std::stoul(taken))), ElementsAre("NODE 6"));
  EXPECT_EQ(model.All("/SET/COLLECT").size(), 2u);
  EXPECT_THAT(NodesOf(model, "*SET_NODE", 4), ElementsAre(1, 2, 3));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_ADD", 8), ElementsAre(1, 2, 3, 5));
}

TEST(Sets, OfSetsTellAMemberSetThatTheDeckLacksAndHoldTheRest) {
  Model model(kMesh + "*SET_NODE_LIST\n7\n5\n*SET_NODE_ADD\n8\n7,9\n*SET_NODE_ADD\n10\n9\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(185, 150));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_ADD", 8), ElementsAre(5));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_ADD", 10), IsEmpty());
}

// A set whose members an include that is missing held names thousands that are not there: the set
// is told once for each kind of member and deck field that holds them, with the first and how
// many, however many lists or clauses name them, and keeps the rest.
TEST(Sets, TellTheMembersThatTheModelLacksOnceWithTheirCount) {
  struct Case {
    std::string cards;
    std::string keyword;
    /// What the message says of the first member that is not there, and the field that holds it.
    std::string first;
    std::string field;
    int missing;
    std::vector<std::string> clauses;
    /// How it names each, in the order of the card, where it says so.
    std::string each = {};
    /// A field that holds one more tells it by itself.
    std::vector<uint32_t> numbers = {220};
    /// What becomes of the set: a set that keeps none of them holds nothing.
    std::string then = "it is converted without them.";
  };
  const Case cases[] = {
      {"*SET_NODE_LIST\n1\n1,100,2,101,100\n102\n",
       "*SET_NODE_LIST",
       "node 100",
       "NID1..NID8",
       3,
       {"NODE 1 2"},
       " They are 100 at line 39 (NID2), 101 at line 39 (NID4) and 102 at line 40 (NID1)."},
      {"*SET_SOLID\n1\n1,100\n",
       "*SET_SOLID",
       "element 1",
       "K1..K8",
       2,
       {},
       " They are on line 39: 1 (K1) and 100 (K2).",
       {221},
       "it holds nothing."},
      {"*SET_SHELL_LIST\n1\n1,100,2,101\n",
       "*SET_SHELL_LIST",
       "element 100",
       "EID1..EID8",
       2,
       {"SHELL 1", "SH3N 2"}},
      {"*SET_PART_LIST\n1\n100,1,101,102\n",
       "*SET_PART_LIST",
       "part 100",
       "PID1..PID8",
       3,
       {"PART 1"}},
      {"*SET_NODE_GENERAL\n1\nNODE,1,100\nNODE,101,2\nDNODE,102\n",
       "*SET_NODE_GENERAL",
       "node 100",
       "E1..E7 of its line NODE",
       2,
       {"NODE 1", "NODE 2"},
       " They are 100 at line 39 (E2) and 101 at line 40 (E1).",
       {220, 185}},
      {"*SET_SEGMENT\n1\n1,2,3,4\n1,2,3,100\n5,6,7,101\n",
       "*SET_SEGMENT",
       "node 100",
       "N4",
       2,
       {"SEG"}},
      {"*SET_PART_LIST\n3\n1\n*SET_PART_ADD\n1\n3,90,91\n",
       "*SET_PART_ADD",
       "part set 90",
       "SID1..SID8",
       2,
       {"SET 3"}},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.cards);
    Model model(kMesh + given.cards);
    model.Convert();
    ASSERT_THAT(model.MessageNumbers(), ElementsAreArray(given.numbers));
    EXPECT_THAT(model.Messages()[0].second,
                testing::StartsWith(given.keyword + " 1 names " + given.first +
                                    ", which does not exist, in its field " + given.field + "; " +
                                    std::to_string(given.missing) + " of the "));
    EXPECT_THAT(model.Messages()[0].second, HasSubstr(given.then));
    if (!given.each.empty()) {
      EXPECT_THAT(model.Messages()[0].second, testing::EndsWith(given.each));
    }
    const std::vector<std::string> clauses = Clauses(Converted(model, given.keyword, 1));
    EXPECT_THAT(clauses, ElementsAreArray(given.clauses));
  }
}

// An option clause that the block set has no clause for is an error that gives the line, whose
// entries the set goes without; a set that an option names and the deck lacks is told, and the
// clause keeps the others.
TEST(Sets, OfOptionsTellWhatTheyCannotSelect) {
  Model model(kMesh +
              "*SET_NODE_LIST\n7\n5\n*SET_NODE_GENERAL\n11\nSET_NODE,7,9\nELEM,1\nSALEFAC,1\n"
              "*SET_NODE_GENERAL\n12\nSALEFAC,2,4\n"
              "*SET_SEGMENT_GENERAL\n13\nPART,1\nNODE,3\n");
  model.Convert();
  const auto messages = model.Messages();
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(50, 50, 185, 50, 50));
  EXPECT_THAT(messages[0].second, HasSubstr("*SET_NODE_GENERAL 11: the field OPTION ELEM is not "
                                            "converted, and the model behaves otherwise without "
                                            "it: /SET/GENERAL has no clause for the line ELEM, "
                                            "1, and holds nothing of what it selects."));
  EXPECT_THAT(messages[1].second, HasSubstr("the line SALEFAC, 1,"));
  EXPECT_THAT(messages[3].second, HasSubstr("*SET_NODE_GENERAL 12: the field OPTION SALEFAC"));
  EXPECT_THAT(messages[3].second, HasSubstr("the line SALEFAC, 2, 4,"));
  EXPECT_THAT(messages[4].second, HasSubstr("the line NODE, 3,"));
  EXPECT_THAT(model.ToldFields(), IsEmpty());
  EXPECT_THAT(Clauses(Converted(model, "*SET_NODE_GENERAL", 11)), ElementsAre("SET 7"));
  EXPECT_THAT(Clauses(Converted(model, "*SET_SEGMENT_GENERAL", 13)), ElementsAre("PART 1"));
}

// The later entries of a line that adds segments are the segments' attributes, which the block
// set has no place for: each that is given is told.
TEST(Sets, GeneralSegmentsTellTheAttributesOfWhatTheyAdd) {
  Model model(kMesh + "*SET_SEGMENT_GENERAL\n13\nPART,1,0,0,7,0,0,8\nSEG,1,2,3,4,5\nDPART,2\n");
  model.Convert();
  EXPECT_THAT(model.ToldFields(), ElementsAre("E4", "E7", "E5"));
  EXPECT_THAT(Clauses(Converted(model, "*SET_SEGMENT_GENERAL", 13)),
              ElementsAre("PART 1", "SEG", "PART opt_D 2"));
}

// The option SET names sets of the general set's own kind, which take new ids where another kind
// holds theirs: the shell set 50 and node set 50 come after the segment set 50.
TEST(Sets, GeneralNameTheirOwnKindOfSetByItsNewId) {
  Model model(kMesh +
              "*SET_SEGMENT\n50\n1,2,3,4\n*SET_NODE_LIST\n50\n5\n*SET_SHELL_LIST\n50\n3\n"
              "*SET_NODE_GENERAL\n60\nSET,50,99\n*SET_SHELL_GENERAL\n61\nSET,50\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(185));
  EXPECT_THAT(model.Messages().at(0).second, HasSubstr("names node set 99,"));
  const Target nodes = Converted(model, "*SET_NODE", 50),
               shells = Converted(model, "*SET_SHELL", 50);
  ASSERT_NE(nodes.id(), 50u);
  ASSERT_NE(shells.id(), 50u);
  EXPECT_THAT(Clauses(Converted(model, "*SET_NODE_GENERAL", 60)),
              ElementsAre("SET " + std::to_string(nodes.id())));
  EXPECT_THAT(NodesOf(model, "*SET_NODE_GENERAL", 60), ElementsAre(5));
  EXPECT_THAT(Clauses(Converted(model, "*SET_SHELL_GENERAL", 61)),
              ElementsAre("SET " + std::to_string(shells.id())));
}

TEST(Sets, GeneralAndAddedTellAMemberSetThatTheDeckLacksAndAnOptionTheyCannotTake) {
  // Part set 3 is there, set 9 of no kind; the block sets have no clause for a volume.
  Model model(kMesh +
              "*SET_PART_LIST\n3\n1\n*SET_PART_ADD\n21\n3,9\n"
              "*SET_NODE_GENERAL\n20\nPART,1\nSET_SHELL,9\nVOL,1\n"
              "*SET_SEGMENT_GENERAL\n22\nPART,2\nSET_SHELL,9\nVOL,1\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), testing::UnorderedElementsAre(185, 185, 185, 50, 50));
  for (const auto& [number, text] : model.Messages()) {
    if (number == 185) {
      EXPECT_THAT(text, testing::ContainsRegex("names (shell|part) set 9,"));
    }
  }
  for (const auto& [number, text] : model.Messages()) {
    if (number == 50) {
      EXPECT_THAT(text, HasSubstr("the line VOL, 1,"));
    }
  }
  EXPECT_THAT(Clauses(Converted(model, "*SET_PART_ADD", 21)),
              ElementsAre("SET " + std::to_string(Converted(model, "*SET_PART", 3).id())));
  EXPECT_THAT(Clauses(Converted(model, "*SET_NODE_GENERAL", 20)), ElementsAre("PART 1"));
}

// Rigid parts 1 and 3 and the elastic part 2, a shell each of nodes of its own. Node set 10 holds
// node 1 of the rigid part and node 5, node set 11 nodes 5 and 6 of the elastic part, part set 20
// the parts 2 and 3; with `boxes`, each also what lies in box 3.
std::string BoxedSets(bool boxes) {
  const std::string box = boxes ? "BOX,3\n" : "";
  std::string deck = "*NODE\n";
  for (int node = 1; node <= 12; ++node)
    deck += std::to_string(node) + "," + std::to_string(node % 2) + "," +
            std::to_string((node / 2) % 2) + "," + std::to_string(node / 4) + "\n";
  return deck +
         "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n7,7.8e-9,210000,0.3\n"
         "*MAT_RIGID\n9,7.8e-9,210000,0.3\n"
         "*PART\nbase\n1,1,9\n*PART\nsheet\n2,1,7\n*PART\nlid\n3,1,9\n"
         "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n3,3,9,10,11,12\n"
         "*DEFINE_BOX\n3,-1,2,-1,2,-1,4\n"
         "*DEFINE_CURVE\n11\n0,1\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
         "*SET_NODE_GENERAL\n10\nNODE,1,5\n" +
         box + "*SET_NODE_GENERAL\n11\nNODE,5,6\n" + box + "*SET_PART_GENERAL\n20\nPART,2,3\n" +
         box;
}

// What takes the ids of a set in place of the set itself tells that its boxes are left out: an
// error where the physics takes them, a warning for an output. The same deck without boxes tells
// nothing more, so the message is the boxes' alone.
TEST(Sets, ThatSelectByBoxesAreToldByWhatListsTheirIdsInstead) {
  struct Case {
    const char* user;
    std::string cards;
    uint32_t message;
  };
  const Case cases[] = {
      {"interior contact", "*CONTACT_INTERIOR\n20\n", 132},
      {"rigid bodies of a part set", "*CONSTRAINED_RIGID_BODIES_SET\n1,20\n", 132},
      {"constraint on a rigid body's node", "*BOUNDARY_SPC_SET\n10,0,1,1,1\n", 132},
      {"motion of a rigid body's node", "*BOUNDARY_PRESCRIBED_MOTION_SET\n10,1,0,11\n", 132},
      {"hybrid airbag",
       "*AIRBAG_HYBRID_ID\n21,hybrid\n20,1\n300,1.0e5\n0.7,0,0.01\n0,2.0e4,1\n"
       "11,12,,0.04,1.0,30,0.003,0.0001\n0\n",
       132},
      {"particle airbag",
       "*AIRBAG_PARTICLE_ID\n30,particle\n20,1,0,0\n,1,,,1.0e5,1,,0.04\n1,1,1\n"
       "1,0,0.5,0,0\n1.0e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001\n1,0.001,-1\n",
       132},
      {"preload of a cross section",
       "*DEFINE_CURVE\n5\n0,0\n0.01,1\n1,1\n*DATABASE_CROSS_SECTION_PLANE_ID\n3\n0,0,0,0,0,0,1\n"
       "0,0,0,0,0\n*INITIAL_STRESS_SECTION\n12,3,5,20\n",
       132},
      {"velocity of rigid bodies", "*INITIAL_VELOCITY\n11\n1.0,0,0\n", 132},
      {"velocity but that of rigid bodies", "*INITIAL_VELOCITY\n0,11\n1.0,0,0\n0,0,0\n", 132},
      {"nodal force group", "*DATABASE_NODAL_FORCE_GROUP\n10\n", 130},
      {"reactions", "*BOUNDARY_SPC_SET\n11,0,1,1,1\n*DATABASE_SPCFORC\n1.0\n", 130},
      {"springback", "*INTERFACE_SPRINGBACK_LSDYNA\n20\n", 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    Model plain(BoxedSets(false) + c.cards);
    std::vector<uint32_t> expected = plain.Convert().MessageNumbers();
    expected.push_back(c.message);
    std::ranges::sort(expected);
    Model boxed(BoxedSets(true) + c.cards);
    std::vector<uint32_t> told = boxed.Convert().MessageNumbers();
    std::ranges::sort(told);
    EXPECT_EQ(told, expected);
  }
}

// A set or part that a set's list or clause names and the deck lacks is told at the card that
// holds it, by the deck's fields that hold it; the set is converted without it, or holds nothing
// where it keeps no other.
TEST(Sets, TellTheFieldThatNamesASetOrPartThatTheDeckLacks) {
  const std::string base = "*NODE\n1,0,0,0\n*SET_NODE_LIST\n1\n1\n";
  const struct {
    std::string set;
    std::string told;
    uint32_t number = 185;
  } cases[] = {
      {"*SET_NODE_ADD\n5\n1,77\n", "node set 77, which does not exist, in its field SID2;"},
      // Without any of its members, the addition holds nothing.
      {"*SET_PART_ADD\n5\n77\n",
       "part set 77, which does not exist, in its field SID1, and holds nothing.", 150},
      {"*SET_PART_LIST\n5\n77\n",
       "part 77, which does not exist, in its field PID1, and holds nothing.", 150},
      {"*SET_SHELL_GENERAL\n5\nPART,77\n",
       "part 77, which does not exist, in its field E1 of its line PART, and holds nothing.", 150},
      {"*SET_NODE_GENERAL\n5\nSET,77\n",
       "node set 77, which does not exist, in its field E1 of its line SET, and holds nothing.",
       150},
      // With a member kept, the set is converted without the one that the deck lacks.
      {"*SET_NODE_GENERAL\n5\nSET,1,77\n",
       "node set 77, which does not exist, in its field E2 of its line SET;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    Model model(base + c.set);
    model.Convert();
    EXPECT_THAT(test::MessagesOfMissing(model, 77),
                ElementsAre(testing::FieldsAre(c.number, 9, HasSubstr(c.told))));
  }
}

// A member of a list, a clause or an addition that the deck lacks is told at the card that holds
// it, by the deck's field that holds it, with each id: one alone, several with their count, in
// deck order. An addition left without members, or an intersection that lacks one, holds
// nothing, and says so.
TEST(Sets, TellEachMemberThatTheDeckLacksByItsField) {
  const std::string deck =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_ELASTIC\n1,1e-9,210.,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
      "*SET_NODE_LIST\n1\n1\n*SET_SHELL_LIST\n2\n1\n*SET_PART_LIST\n3\n1\n";
  const char* const without = "it is converted without it.";
  const char* const nothing = ", and holds nothing.";
  const std::string several = "and it is converted without them. They are on line 28: ";
  const test::ToldAtItsCard cases[] = {
      {"*SET_NODE_LIST\n5\n1,97,98\n", 220,
       "node 97, which does not exist, in its field NID1..NID8; 2 of the node ids that it names "
       "there do not exist, " +
           several + "97 (NID2) and 98 (NID3).",
       "/SET/GENERAL", 4, 2},
      {"*SET_NODE_LIST\n5\n95\n", 150,
       "node 95, which does not exist, in its field NID1" + std::string(nothing), "/SET/GENERAL", 4,
       2},
      {"*SET_SHELL_LIST\n5\n1,55\n", 185, "element 55, which does not exist, in its field EID2;",
       "/SET/GENERAL", 4, 2},
      // A list whose every member the deck lacks holds nothing.
      {"*SET_SOLID\n5\n56,55\n", 221,
       "element 56, which does not exist, in its field K1..K8; 2 of the element ids that it names "
       "there do not exist, and it holds nothing. They are on line 28: 56 (K1) and 55 (K2).",
       "/SET/GENERAL", 4, 2},
      {"*SET_BEAM\n5\n55\n", 150,
       "element 55, which does not exist, in its field K1" + std::string(nothing), "/SET/GENERAL",
       4, 2},
      {"*SET_DISCRETE\n5\n55\n", 150, "in its field K1" + std::string(nothing), "/SET/GENERAL", 4,
       2},
      {"*SET_TSHELL\n5\n55\n", 150, "in its field K1" + std::string(nothing), "/SET/GENERAL", 4, 2},
      {"*SET_SEGMENT\n5\n1,2,3,4\n1,2,3,94\n", 185,
       "node 94, which does not exist, in its field N4;", "/SET/GENERAL", 4, 3},
      {"*SET_PART_LIST\n5\n1,8,7\n", 220,
       "part 8, which does not exist, in its field PID1..PID8; 2 of the part ids that it names "
       "there do not exist, " +
           several + "8 (PID2) and 7 (PID3).",
       "/SET/GENERAL", 4, 2},
      {"*SET_NODE_ADD\n5\n1,77,78\n", 220,
       "node set 77, which does not exist, in its field SID1..SID8; 2 of the node set ids that it "
       "names there do not exist, " +
           several + "77 (SID2) and 78 (SID3).",
       "/SET/GENERAL", 4, 2},
      {"*SET_NODE_ADD\n5\n76\n", 150,
       "node set 76, which does not exist, in its field SID1" + std::string(nothing),
       "/SET/GENERAL", 4, 2},
      {"*SET_NODE_INTERSECT\n5\n1,75\n", 150,
       "node set 75, which does not exist, in its field SID2" + std::string(nothing),
       "/SET/GENERAL", 4, 2},
      {"*SET_SHELL_INTERSECT\n5\n2,75,74\n", 221,
       "shell set 75, which does not exist, in its field SID1..SID8; 2 of the shell set ids that "
       "it names there do not exist, and it holds nothing. They are on line 28: 75 (SID2) and 74 "
       "(SID3).",
       "/SET/GENERAL", 4, 2},
      {"*SET_SOLID_ADD\n5\n73\n", 150,
       "solid set 73, which does not exist, in its field SID1" + std::string(nothing),
       "/SET/GENERAL", 4, 2},
      {"*SET_PART_ADD\n5\n3,74\n", 185,
       "part set 74, which does not exist, in its field SID2; " + std::string(without),
       "/SET/GENERAL", 4, 2},
      {"*SET_PART_ADD\n5\n74\n", 150,
       "part set 74, which does not exist, in its field SID1" + std::string(nothing),
       "/SET/GENERAL", 4, 2},
      {"*SET_NODE_GENERAL\n5\nNODE,1,93\n", 185,
       "node 93, which does not exist, in its field E2 of its line NODE;", "/SET/GENERAL", 4, 2},
      {"*SET_NODE_GENERAL\n5\nSET,72,1,71\n", 220,
       "node set 72, which does not exist, in its field E1..E7 of its line SET; 2 of the node set "
       "ids that it names there do not exist, " +
           several + "72 (E1) and 71 (E3).",
       "/SET/GENERAL", 4, 2},
      {"*SET_SHELL_GENERAL\n5\nELEM,1,71\n", 185,
       "element 71, which does not exist, in its field E2 of its line ELEM;", "/SET/GENERAL", 4, 2},
      {"*SET_SEGMENT_GENERAL\n5\nPART,1,88\n", 185,
       "part 88, which does not exist, in its field E2 of its line PART;", "/SET/GENERAL", 4, 2},
      {"*SET_SEGMENT_GENERAL\n5\nSEG,1,2,3,87\nPART,1\n", 185,
       "node 87, which does not exist, in its field E4 of its line SEG;", "/SET/GENERAL", 4, 2},
      {"*SET_SEGMENT_GENERAL\n5\nSHELL,1,86\n", 185,
       "element 86, which does not exist, in its field E2 of its line SHELL;", "/SET/GENERAL", 4,
       2},
  };
  test::ExpectEachToldAtItsCard(deck, cases);
}

// The solver takes the ids of a range that exist: a range that reaches none leaves its set without
// what it was written for, which is told with the range's fields and bounds, whatever the kind,
// the line or the step, and however far the range spans.
TEST(Sets, OfRangesTellARangeThatReachesNothing) {
  const std::string deck =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_ELASTIC\n1,1e-9,210.,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  // At the range's own line, named by its place among the ranges ("of its line 2" counts their
  // lines), which blank pairs before it keep.
  const test::ToldAtItsCard cases[] = {
      {"*SET_NODE_LIST_GENERATE\n5\n1,4,500,600\n", 222,
       "5: its range B2BEG..B2END, from 500 to 600, reaches no node of the deck, and the set holds "
       "nothing of it.",
       "/SET/GENERAL", 1, 2},
      {"*SET_SHELL_LIST_GENERATE\n5\n500,600\n", 222,
       "its range B1BEG..B1END, from 500 to 600, reaches no element", "/SET/GENERAL", 1, 2},
      {"*SET_PART_LIST_GENERATE\n5\n1,1,1,1,1,1,1,1\n500,600\n", 222,
       "its range B1BEG..B1END of its line 2, from 500 to 600, reaches no part", "/SET/GENERAL", 1,
       3},
      {"*SET_NODE_LIST_GENERATE\n5\n1,1,0,0,500,600\n", 222,
       "its range B3BEG..B3END, from 500 to 600, reaches no node", "/SET/GENERAL", 1, 2},
      {"*SET_NODE_LIST_GENERATE\n5\n0,0,0,0,0,0,0,0\n1,1,500,600\n", 222,
       "its range B2BEG..B2END of its line 2, from 500 to 600, reaches no node", "/SET/GENERAL", 1,
       3},
      {"*SET_NODE_LIST_GENERATE_INCREMENT\n5\n1,4,2\n5,9,2\n", 222,
       "its range BBEG..BEND of its line 2, from 5 to 9, reaches no node", "/SET/GENERAL", 1, 3},
      {"*SET_SOLID_GENERATE\n5\n1,100000000\n", 222,
       "its range B1BEG..B1END, from 1 to 100000000, reaches no element", "/SET/GENERAL", 1, 2},
      // A negative entry of a part-set addition ends a range of set ids.
      {"*SET_PART_ADD\n5\n40,-50\n", 222,
       "its range SID1..SID2, from 40 to 50, reaches no part set", "/SET/GENERAL", 1, 2},
      {"*SET_PART_ADD\n5\n0,0,0,0,0,0,0,0\n0,40,-50\n", 222,
       "its range SID2..SID3, from 40 to 50, reaches no part set", "/SET/GENERAL", 1, 3},
  };
  test::ExpectEachToldAtItsCard(deck, cases);
  // A range of the ids that exist, or one that steps onto one, is not told.
  Model model(deck + "*SET_NODE_LIST_GENERATE\n5\n3,600\n*SET_NODE_LIST_GENERATE_INCREMENT\n6\n"
                     "0,9,4\n*SET_SHELL_LIST_GENERATE\n7\n1,100000000\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

}  // namespace
}  // namespace quarion::sdiD2Q
