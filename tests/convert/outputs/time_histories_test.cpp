#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const std::string kNodes = "*NODE\n1,1,0,0\n2,1,2,0\n3,1,0,3\n5,0,0,0\n";

TEST(TimeHistories, OfNodesKeepTheirOrderAndLeaveOutMissingNodes) {
  Model model(kNodes + "*DATABASE_HISTORY_NODE\n5,3,5,9\n*DATABASE_HISTORY_NODE\n9,9\n");
  model.Convert();
  // The missing node is told once for each request; the second, left with none, makes nothing.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(185, 188));
  ASSERT_THAT(model.All("/TH/NODE"), SizeIs(1));
  const Target history = model.All("/TH/NODE")[0];
  EXPECT_THAT(history, HasValues({{"idsmax", 3}, {"Number_Of_Variables", 4}}));
  EXPECT_THAT(history.Ids("elem_ID"), ElementsAre(5, 3, 5));
  EXPECT_THAT(history.Texts("var"), ElementsAre("DEF", "A", "AR", "VR"));
}

TEST(TimeHistories, OfSetsListTheirMembersOnce) {
  Model model(kNodes +
              "*SET_NODE_LIST\n1\n3,1\n*SET_NODE_LIST\n2\n1,2\n*DATABASE_HISTORY_NODE_SET\n1,2\n");
  model.Convert();
  EXPECT_THAT(model.All("/TH/NODE").at(0).Ids("elem_ID"), ElementsAre(1, 2, 3));
  // A general set has its members in clauses, which the set pass expanded.
  Model general(kNodes +
                "*PART\nsheet\n1\n*ELEMENT_SHELL\n7,1,2,3,5,5\n"
                "*SET_NODE_GENERAL\n5\nNODE,1\nPART,1\n*DATABASE_HISTORY_NODE_SET\n5\n");
  general.Convert();
  EXPECT_THAT(general.All("/TH/NODE").at(0).Ids("elem_ID"), ElementsAre(1, 2, 3, 5));
}

TEST(TimeHistories, OfGeneratedElementSetsListEveryElementInTheirRanges) {
  Model model(kNodes +
              "*PART\nsheet\n1\n*ELEMENT_SHELL\n7,1,1,2,3,5\n8,1,1,2,3,5\n12,1,1,2,3,5\n"
              "*SET_SHELL_LIST_GENERATE\n4\n7,9,11,20\n*DATABASE_HISTORY_SHELL_SET\n4\n");
  model.Convert();
  EXPECT_THAT(model.All("/TH/SHEL").at(0).Ids("elem_ID"), ElementsAre(7, 8, 12));
}

TEST(TimeHistories, OfGeneralSetsReachTheElementsOfTheirParts) {
  const std::string mesh = kNodes +
                           "*PART\nsheet\n1,1,1\n*PART\nother\n2,1,1\n*SECTION_SHELL\n1\n1.0\n"
                           "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
                           "*ELEMENT_SHELL\n7,1,1,2,3,5\n8,1,1,2,3,3\n9,1,1,2,3,5\n10,2,1,2,3,5\n";
  {
    Model model(mesh +
                "*SET_SHELL_GENERAL\n4\nPART,1\nDELEM,9\nELEM,10\n"
                "*DATABASE_HISTORY_SHELL_SET\n4\n");
    model.Convert();
    EXPECT_THAT(model.All("/TH/SHEL").at(0).Ids("elem_ID"), ElementsAre(7, 10));
    EXPECT_THAT(model.All("/TH/SH3N").at(0).Ids("elem_ID"), ElementsAre(8));
  }
  {
    // ALL is every shell of the model, of either keyword.
    Model model(mesh + "*SET_SHELL_GENERAL\n4\nALL\nDELEM,9\n*DATABASE_HISTORY_SHELL_SET\n4\n");
    model.Convert();
    EXPECT_THAT(model.All("/TH/SHEL").at(0).Ids("elem_ID"), ElementsAre(7, 10));
    EXPECT_THAT(model.All("/TH/SH3N").at(0).Ids("elem_ID"), ElementsAre(8));
  }
  {
    // An add set stops the request, with a warning: the sets before it stay.
    Model model(mesh +
                "*SET_SHELL_LIST\n1\n7\n*SET_SHELL_LIST\n2\n10\n*SET_SHELL_ADD\n3\n1,2\n"
                "*DATABASE_HISTORY_SHELL_SET\n3,1\n*DATABASE_HISTORY_SHELL_SET\n1,3,2\n");
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), ElementsAre(38, 38));
    ASSERT_THAT(model.All("/TH/SHEL"), SizeIs(1));
    EXPECT_THAT(model.All("/TH/SHEL")[0].Ids("elem_ID"), ElementsAre(7));
  }
}

// A general set is read as the set pass converted it, clause by clause; a box is the solver's to
// look into, so a set that selects by one is told, once for each. Part 1 also holds the solid
// 11, which is no shell of the history, though part 2 has a shell of its id; on the part's shell
// section, the solid is told at the part (200195) every time.
TEST(TimeHistories, OfGeneralSetsTakeEveryClauseOfTheSetTheyBecame) {
  const std::string mesh = kNodes +
                           "*PART\nsheet\n1,1,1\n*PART\nother\n2,1,1\n*SECTION_SHELL\n1\n1.0\n"
                           "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
                           "*ELEMENT_SHELL\n7,1,1,2,3,5\n8,1,1,2,3,3\n9,1,1,2,3,5\n10,2,1,2,3,5\n"
                           "11,2,1,2,3,5\n*ELEMENT_SOLID\n11,1,1,2,3,5,5,5,5,5\n"
                           "*SET_SHELL_LIST\n2\n9,10\n*DEFINE_BOX\n3,-1,1,-1,1,-1,1\n";
  struct Case {
    std::string clauses;
    std::vector<uint32_t> shells, triangles, messages;
  };
  const Case cases[] = {
      {"SET_SHELL,2\nELEM,7\n", {7, 9, 10}, {}, {}},
      {"ALL\nDPART,2\n", {7, 9}, {8}, {}},
      {"PART,1\nDSET_SHELL,2\n", {7}, {8}, {}},
      {"PART,2\nBOX,3\n", {10, 11}, {}, {130}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clauses);
    Model model(mesh + "*SET_SHELL_GENERAL\n4\n" + c.clauses +
                "*DATABASE_HISTORY_SHELL_SET\n4\n*DATABASE_HISTORY_SHELL_SET\n4\n");
    model.Convert();
    const auto ids = [&](const char* keyword) {
      const std::vector<Target> histories = model.All(keyword);
      return histories.empty() ? IdList() : histories[0].Ids("elem_ID");
    };
    EXPECT_THAT(ids("/TH/SHEL"), testing::ElementsAreArray(c.shells));
    EXPECT_THAT(ids("/TH/SH3N"), testing::ElementsAreArray(c.triangles));
    std::vector<uint32_t> told = c.messages;
    told.push_back(195);
    EXPECT_THAT(model.MessageNumbers(), testing::UnorderedElementsAreArray(told));
  }
  // The same for the nodes of a node set; a set that the deck lacks is told too.
  Model nodes(kNodes +
              "*DEFINE_BOX\n3,-1,1,-1,1,-1,1\n*SET_NODE_GENERAL\n5\nNODE,2\nBOX,3\n"
              "*DATABASE_HISTORY_NODE_SET\n5,9\n");
  nodes.Convert();
  EXPECT_THAT(nodes.All("/TH/NODE").at(0).Ids("elem_ID"), ElementsAre(2));
  // The box, told once for the histories of the keyword, follows what the card lacks.
  ASSERT_THAT(nodes.MessageNumbers(), ElementsAre(185, 130));
  EXPECT_EQ(nodes.Messages()[1].second,
            "*DATABASE_HISTORY_NODE_SET names *SET_NODE_GENERAL 5, which selects by boxes: what "
            "lies in them is known to the solver alone, and the history lists none of it.");
}

// A set of the block deck is read as the block model holds it: its clause ALL is every shell of
// the model, of either keyword, though a deck's ALL becomes ranges. The block deck's /TH/TITLE is
// the model's, and no second one is made.
TEST(TimeHistories, OfABlockSetOfEveryEntityListEveryShell) {
  std::string block =
      test::BlockDeckOfEachKind("/SET/GENERAL/51\nevery entity\n       ALL\n/TH/TITLE\n");
  Model model(kNodes +
                  "*PART\nsheet\n1\n*ELEMENT_SHELL\n7,1,1,2,3,5\n8,1,1,2,3,3\n9,1,1,2,3,5\n"
                  "*DATABASE_HISTORY_SHELL_SET\n51\n",
              {}, block);
  model.Convert();
  EXPECT_THAT(model.All("/TH/SHEL").at(0).Ids("elem_ID"), ElementsAre(7, 9));
  EXPECT_THAT(model.All("/TH/SH3N").at(0).Ids("elem_ID"), ElementsAre(8));
  EXPECT_THAT(model.All("/TH/TITLE"), SizeIs(1));
}

TEST(TimeHistories, OfShellsGoByTheKeywordThatEachBecame) {
  Model model(kNodes +
              "*PART\nsheet\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1.0,2.0,0.3\n*"
              "PART\nbare\n2,0,1\n"
              "*ELEMENT_SHELL\n7,1,1,2,3,5\n8,1,1,2,3,3\n9,2,1,2,3,5\n"
              "*DATABASE_HISTORY_SHELL\n8,7,99\n");
  model.Convert();
  EXPECT_THAT(model.All("/TH/SHEL").at(0).Ids("elem_ID"), ElementsAre(7));
  EXPECT_THAT(model.All("/TH/SH3N").at(0).Ids("elem_ID"), ElementsAre(8));
  EXPECT_THAT(model.All("/TH/SH3N")[0].Texts("var"), ElementsAre("DEF", "STRAIN"));
  // The part without a section is not in the history of all parts.
  ASSERT_THAT(model.All("/TH/PART"), SizeIs(1));
  EXPECT_EQ(model.All("/TH/PART")[0].title(), "Default_TH_PART");
  EXPECT_THAT(model.All("/TH/PART")[0].Ids("Obj"), ElementsAre(1));
}

// Each kind of request records what the block keyword of its elements can give: nodes their
// accelerations and rotational velocities, shells and solids their strains, the others their
// default variables alone.
TEST(TimeHistories, RecordTheVariablesOfEachKind) {
  const std::string mesh = kNodes +
                           "*PART\nsheet\n1\n*PART\nblock\n2\n*PART\nrod\n3\n*PART\nspring\n4\n"
                           "*PART\nbelt\n5,6\n*SECTION_SEATBELT\n6\n*PART\nparticles\n7\n"
                           "*ELEMENT_SHELL\n7,1,1,2,3,5\n*ELEMENT_SOLID\n11,2,1,2,3,5,5,5,5,5\n"
                           "*ELEMENT_BEAM\n21,3,1,2,3\n*ELEMENT_DISCRETE\n31,4,1,2\n"
                           "*ELEMENT_SEATBELT\n41,5,1,2\n*ELEMENT_SPH\n3,7,1.0\n";
  struct Case {
    std::string request, history;
    std::vector<std::string> variables;
  };
  const Case cases[] = {
      {"*DATABASE_HISTORY_NODE\n1\n", "/TH/NODE", {"DEF", "A", "AR", "VR"}},
      {"*DATABASE_HISTORY_SHELL\n7\n", "/TH/SHEL", {"DEF", "STRAIN"}},
      {"*DATABASE_HISTORY_SOLID\n11\n", "/TH/BRIC", {"DEF", "STRAIN"}},
      {"*DATABASE_HISTORY_BEAM\n21\n", "/TH/BEAM", {"DEF"}},
      {"*DATABASE_HISTORY_DISCRETE\n31\n", "/TH/SPRING", {"DEF"}},
      {"*DATABASE_HISTORY_SEATBELT\n41\n", "/TH/SPRING", {"DEF"}},
      {"*DATABASE_HISTORY_SPH\n3\n", "/TH/SPHCEL", {"DEF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    Model model(mesh + c.request);
    model.Convert();
    const std::vector<Target> histories = model.All(c.history);
    ASSERT_THAT(histories, SizeIs(1));
    EXPECT_THAT(histories[0].Texts("var"), testing::ElementsAreArray(c.variables));
    EXPECT_THAT(
        histories[0],
        HasValues({{"idsmax", 1}, {"Number_Of_Variables", static_cast<int>(c.variables.size())}}));
  }
}

TEST(TimeHistories, KeepEachHeadingWithItsId) {
  Model model(kNodes +
              "*PART\nsheet\n1\n*ELEMENT_SHELL\n7,1,1,2,3,5\n8,1,1,2,3,3\n"
              "*DATABASE_HISTORY_SHELL_ID\n8         corner\n7         middle\n"
              "*DATABASE_HISTORY_NODE_ID\n5         origin\n");
  model.Convert();
  EXPECT_THAT(model.All("/TH/SHEL").at(0).Texts("elem_name"), ElementsAre("middle"));
  EXPECT_THAT(model.All("/TH/SH3N").at(0).Texts("elem_name"), ElementsAre("corner"));
  EXPECT_THAT(model.All("/TH/NODE").at(0).Ids("elem_ID"), ElementsAre(5));
  EXPECT_THAT(model.All("/TH/NODE").at(0).Texts("elem_name"), ElementsAre("origin"));
}

TEST(TimeHistories, WithoutPartsOrRequestsMakeNothing) {
  Model model(kNodes + "*DATABASE_HISTORY_NODE\n99\n*DATABASE_HISTORY_TSHELL\n1\n");
  model.Convert();
  EXPECT_THAT(model.All("/TH/NODE"), IsEmpty());
  EXPECT_THAT(model.All("/TH/PART"), IsEmpty());
}

// A system that the deck lacks may be a skew of the block deck: the moving one 60 of nodes 50, 52
// and 51 gives a fixed skew at their first positions, its x axis along the global y axis, or a
// moving frame of them; the fixed one 50 is kept.
TEST(LocalFrames, FollowASkewOfTheBlockDeck) {
  Model model(kNodes + "*DATABASE_HISTORY_NODE_LOCAL\n1,60,0\n2,60,2\n3,50,0\n", {},
              test::BlockDeckOfEachKind());
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  ASSERT_THAT(model.All("/TH/NODE"), SizeIs(1));
  const IdList skews = model.All("/TH/NODE")[0].Ids("skew_ID");
  ASSERT_THAT(skews, SizeIs(3));
  const Target fixed = model.Find("/SKEW", skews[0]);
  EXPECT_EQ(fixed.keyword(), "/SKEW/FIX");
  EXPECT_THAT(fixed, HasValues({{"Ox", 0}, {"Oy", 0}, {"Oz", 9}}));
  test::ExpectRightHandedAlong(fixed, {0, 1, 0});
  EXPECT_THAT(model.Find("/FRAME", skews[1]), HasValues({{"N1", 50}, {"N2", 52}, {"N3", 51}}));
  EXPECT_EQ(skews[2], 50u);
}

TEST(LocalFrames, FollowTheReferenceOfEachNode) {
  const std::string systems =
      kNodes +
      "*DEFINE_COORDINATE_NODES\n5,1,2,3,1\n*DEFINE_COORDINATE_SYSTEM\n6,0,0,0,1,0,0\n0,1,0\n";
  {
    Model model(systems + "*DATABASE_HISTORY_NODE_LOCAL\n1,5,1\n2,5,1\n");
    model.Convert();
    EXPECT_THAT(model.All("/TH/NODE").at(0).Ids("skew_ID"), ElementsAre(5, 5));
    EXPECT_THAT(model.All("/SKEW"), SizeIs(2));
  }
  {
    Model model(systems + "*DATABASE_HISTORY_NODE_LOCAL\n1,5,2\n2,5,2\n3,6,2\n");
    model.Convert();
    EXPECT_THAT(model.All("/SKEW/MOV"), SizeIs(1));
    const std::vector<Target> frames = model.All("/FRAME/MOV");
    ASSERT_THAT(frames, SizeIs(2));
    EXPECT_THAT(frames[0], HasValues({{"N1", 1}, {"N2", 2}, {"N3", 3}}));
    EXPECT_GT(frames[0].id(), 6u);
    EXPECT_EQ(frames[1].Text("titlestr"), "FrameFix_TH_NODE_0");
    // A system given by points has no nodes to move with, and is kept. Each entry refers to what
    // it names, frames among skews.
    const auto skews = model.All("/TH/NODE").at(0).Get<sdiValueEntityList>("skew_ID");
    EXPECT_THAT(skews.ids, ElementsAre(frames[0].id(), frames[1].id(), 6));
    EXPECT_EQ(skews.TypeAt(0), frames[0].GetType());
    EXPECT_EQ(skews.TypeAt(2), model.Find("/SKEW", 6).GetType());
  }
  {
    // A frame keeps the axis that the system of nodes puts along its first two nodes, whether
    // the system moves with them or not; a blank one is X.
    Model model(kNodes +
                "*DEFINE_COORDINATE_NODES\n5,1,2,3,1,Y\n*DEFINE_COORDINATE_NODES\n7,2,3,5\n"
                "*DATABASE_HISTORY_NODE_LOCAL\n1,5,2\n2,7,2\n");
    model.Convert();
    const std::vector<Target> frames = model.All("/FRAME/MOV");
    ASSERT_THAT(frames, SizeIs(2));
    EXPECT_EQ(frames[0].Text("DIR"), "Y");
    EXPECT_THAT(frames[1], HasValues({{"N1", 2}, {"N2", 3}, {"N3", 5}}));
    EXPECT_EQ(frames[1].Text("DIR"), "X");
  }
  {
    // The fixed skew's x axis runs from the first node to the second.
    Model model(systems + "*DATABASE_HISTORY_NODE_LOCAL\n1,5,0\n2,6,0\n");
    model.Convert();
    const Target skew = model.All("/SKEW/FIX").at(1);
    EXPECT_THAT(skew,
                HasValues({{"Ox", 1}, {"Oy", 0}, {"X1", 0}, {"Z1", 1}, {"X2", 1}, {"Y2", 0}}));
    EXPECT_THAT(model.All("/TH/NODE").at(0).Ids("skew_ID"), ElementsAre(skew.id(), 6));
  }
  {
    // Each line of the _ID form is followed by the node's heading.
    Model model(systems + "*DATABASE_HISTORY_NODE_LOCAL_ID\n1,5,1\nfirst\n2,6,1\nsecond\n");
    model.Convert();
    const Target history = model.All("/TH/NODE").at(0);
    EXPECT_THAT(history.Ids("elem_ID"), ElementsAre(1, 2));
    EXPECT_THAT(history.Ids("skew_ID"), ElementsAre(5, 6));
    EXPECT_THAT(history.Texts("elem_name"), ElementsAre("first", "second"));
  }
  {
    // Each node keeps its own system: past a node that the model lacks, and after one without.
    Model model(systems + "*DATABASE_HISTORY_NODE_LOCAL\n99,5,2\n1,0,2\n2,5,2\n");
    model.Convert();
    const Target history = model.All("/TH/NODE").at(0);
    EXPECT_THAT(history.Ids("elem_ID"), ElementsAre(1, 2));
    ASSERT_THAT(model.All("/FRAME/MOV"), SizeIs(1));
    EXPECT_THAT(history.Ids("skew_ID"), ElementsAre(0, model.All("/FRAME/MOV")[0].id()));
  }
  {
    // The nodes of a set take its line's system; a node of two sets, the first.
    Model model(systems +
                "*SET_NODE_LIST\n1\n1,2\n*SET_NODE_LIST\n2\n3,2\n"
                "*DATABASE_HISTORY_NODE_SET_LOCAL\n1,5,1\n2,6,1\n");
    model.Convert();
    const Target history = model.All("/TH/NODE").at(0);
    EXPECT_THAT(history.Ids("elem_ID"), ElementsAre(1, 2, 3));
    EXPECT_THAT(history.Ids("skew_ID"), ElementsAre(5, 5, 6));
  }
}

// An id that a request lists and the deck lacks is told at the request by its field, with the
// others that it lacks; a request left with none makes nothing and is told so.
TEST(TimeHistories, TellTheFieldThatNamesWhatTheDeckLacks) {
  // The requests begin at line 8, under *KEYWORD, the nodes and their keyword line.
  const std::string deck = kNodes + "*SET_NODE_LIST\n1\n1,2\n";
  const test::ToldAtItsCard cases[] = {
      {"*DATABASE_HISTORY_NODE\n1,77\n", 185,
       "names node 77, which does not exist, in its field ID2; it is converted without it.",
       "/TH/NODE", 1},
      {"*DATABASE_HISTORY_NODE\n77\n", 188,
       "names node 77, which does not exist, in its field ID1, and was not converted.", "/TH/NODE",
       0},
      {"*DATABASE_HISTORY_NODE\n1,77,78\n", 11,
       "2 of the node ids that it names do not exist, and it is converted without them. They "
       "are on line 11: 77 (ID2) and 78 (ID3).",
       "/TH/NODE", 1},
      {"*DATABASE_HISTORY_NODE_ID\n77\n", 188,
       "names node 77, which does not exist, in its field ID, and was not converted.", "/TH/NODE",
       0},
      // An id that it lists twice is told once, at the line of its first.
      {"*DATABASE_HISTORY_NODE_ID\n77\n1\n77\n", 185,
       "names node 77, which does not exist, in its field ID; it is converted without it.",
       "/TH/NODE", 1},
      {"*DATABASE_HISTORY_NODE_LOCAL\n77\n", 188,
       "names node 77, which does not exist, in its field ID, and was not converted.", "/TH/NODE",
       0},
      {"*DATABASE_HISTORY_SHELL\n77\n", 188,
       "names element 77, which does not exist, in its field ID1, and was not converted.",
       "/TH/SHEL", 0},
      {"*DATABASE_HISTORY_NODE_SET\n1,77\n", 185,
       "names node set 77, which does not exist, in its field ID2; it is converted without it.",
       "/TH/NODE", 1},
      {"*DATABASE_HISTORY_NODE_SET\n77\n", 188,
       "names node set 77, which does not exist, in its field ID1, and was not converted.",
       "/TH/NODE", 0},
      {"*DATABASE_NODAL_FORCE_GROUP\n77\n", 188,
       "names node set 77, which does not exist, in its field NSID, and was not converted.",
       "/TH/NODE", 0},
  };
  test::ExpectEachToldAtItsCard(deck, cases);
}

// A request that lists none of the deck's ids makes nothing; each id is told, at its own line.
TEST(TimeHistories, TellEveryIdOfARequestLeftWithNone) {
  Model model(kNodes +
              "*DATABASE_HISTORY_SHELL\n5,6\n"
              "*DATABASE_HISTORY_BEAM_ID\n8,first\n9,second\n");
  model.Convert();
  // One message for each, at the line of its first id, naming them all.
  EXPECT_THAT(model.MessagePlaces(),
              ElementsAre(std::make_tuple(295, "deck.k", 8), std::make_tuple(295, "deck.k", 10)));
  std::vector<std::string> named;
  for (const auto& [number, text] : model.Messages()) named.push_back(text);
  EXPECT_THAT(named, ElementsAre(testing::HasSubstr("They are on line 8: 5 (ID1) and 6 (ID2)."),
                                 testing::HasSubstr("They are 8 at line 10 and 9 at line 11.")));
  EXPECT_THAT(model.All("/TH/SHEL"), IsEmpty());
  EXPECT_THAT(model.All("/TH/BEAM"), IsEmpty());
}

}  // namespace
}  // namespace quarion::sdiD2Q
