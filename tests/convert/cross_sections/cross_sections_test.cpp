#include <cmath>

#include "convert/core/geometry.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "convert/loads/load_decks.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValue;
using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

Triple PositionOf(const Target& entity, const char* node) { return entity.Ref(node).position(); }

TEST(PlaneSections, WhoseEdgeLeavesTheirPlaneKeepTheirNormalAndTellIt) {
  // The edge head (1, 0, 2) lies off the plane z = 1 through the tail: the cut stays in that
  // plane, its edge along x, at the head's distance from the tail.
  Model model(Nodes(1) + "*DATABASE_CROSS_SECTION_PLANE_ID\n2,cut\n0,0,0,1,0,0,2\n1,0,2,2,3\n");
  model.Convert();
  const Target paral = model.Find("/SECT/PARAL", 2);
  ASSERT_TRUE(paral);
  const Triple edge = PositionOf(paral, "node_ID2"), across = PositionOf(paral, "node_ID3");
  EXPECT_NEAR(edge.x, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(edge.z, 1, 1e-12);
  EXPECT_NEAR(across.z, 1, 1e-12);
  EXPECT_THAT(paral, HasValues({{"XM1", 2}, {"ZM1", 1}, {"YM2", 3}, {"ZM2", 1}}));
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(240));
  EXPECT_THAT(model.Messages()[0].second,
              testing::HasSubstr("from XCT, YCT, ZCT to XHEV, YHEV, ZHEV, is not perpendicular to "
                                 "the normal from XCT, YCT, ZCT to XCH, YCH, ZCH, but 45 degrees "
                                 "off; the section keeps its normal"));
}

TEST(PlaneSections, AreBoundedByACircleOrAParallelogramOrNothing) {
  Model model(Nodes(1) +
              "*SET_PART_LIST\n5\n1\n"
              "*DATABASE_CROSS_SECTION_PLANE_ID\n1,disc\n5,0,0,0,0,0,2,50\n9,9,9\n"
              "*DATABASE_CROSS_SECTION_PLANE_ID\n2\n0,0,0,0,0,0,1\n1,0,0,2,3\n"
              "*DATABASE_CROSS_SECTION_PLANE_ID\n3\n0,0,0,0,1,0,0\n0,0,0,100,0\n");
  model.Convert();
  const Target disc = model.Find("/SECT/CIRCLE", 1);
  ASSERT_TRUE(disc);
  EXPECT_EQ(disc.title(), "disc");
  EXPECT_THAT(
      disc,
      HasValues(
          {{"R", 50}, {"Dir_X", 0}, {"Dir_Y", 0}, {"Dir_Z", 1}, {"XM", 0}, {"YM", 0}, {"ZM", 0}}));
  const uint32_t parts = model.ConvertedFrom("*SET_PART", 5).id();
  // A plane cuts beams, trusses and springs as well as solids and shells.
  for (const char* group :
       {"grbric_ID", "grshel_ID", "grtria_ID", "grbeam_ID", "grtrus_ID", "grsprg_ID"}) {
    EXPECT_EQ(disc.Id(group), parts) << group;
  }
  // The frame of a circle ignores its edge vector; its z axis is the normal.
  EXPECT_EQ(PositionOf(disc, "node_ID2"), Triple(1, 0, 0));
  EXPECT_EQ(PositionOf(disc, "node_ID3"), Triple(0, 1, 0));

  const Target paral = model.Find("/SECT/PARAL", 2);
  ASSERT_TRUE(paral);
  EXPECT_THAT(
      paral,
      HasValues(
          {{"XM", 0}, {"XM1", 2}, {"YM1", 0}, {"ZM1", 0}, {"XM2", 0}, {"YM2", 3}, {"ZM2", 0}}));
  EXPECT_EQ(PositionOf(paral, "node_ID1"), Triple(0, 0, 0));
  EXPECT_EQ(PositionOf(paral, "node_ID2"), Triple(1, 0, 0));
  EXPECT_EQ(PositionOf(paral, "node_ID3"), Triple(0, 1, 0));
  // Without a set it cuts everything.
  const Target all = paral.Ref("grshel_ID");
  EXPECT_EQ(all.title(), "SET_GENERAL_ALL_DB_CROSS_SECTION_2");
  EXPECT_EQ(all.Text(At("KEY_type", 0)), "ALL");
  for (const char* group : {"grbric_ID", "grbeam_ID", "grtrus_ID", "grsprg_ID"}) {
    EXPECT_EQ(paral.Id(group), all.id()) << group;
  }

  // A single bound, the other length 0 and so infinite, is a strip, which no block section is:
  // told, and cut as an unbounded section with a moving frame of its own.
  const auto messages = model.Messages();
  // (The part set names only a part that the deck lacks, by its field, and holds nothing: 200150.)
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(150, 50));
  EXPECT_THAT(messages[1].second, testing::StartsWith("*DATABASE_CROSS_SECTION_PLANE_ID 3: the "
                                                      "field LENL is not converted"));
  EXPECT_THAT(messages[1].second, testing::HasSubstr("with LENM 0, infinite, the plane is a strip "
                                                     "of width 100"));
  const Target plane = model.Find("/SECT", 3);
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane.keyword(), "/SECT");
  EXPECT_FALSE(HasValue(plane, "node_ID1"));
  const Target frame = plane.Ref("Frame_ID");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame.Text("titlestr"), "FRAME_MOV_DB_CROSS_SECTION_3");
  // Its normal lies along x, so its first axis is taken from y, and the second is x by y.
  EXPECT_EQ(PositionOf(frame, "N1"), Triple(0, 0, 0));
  EXPECT_EQ(PositionOf(frame, "N2"), Triple(0, 1, 0));
  EXPECT_EQ(PositionOf(frame, "N3"), Triple(0, 0, 1));
  EXPECT_NE(all.id(), plane.Id("grbric_ID"));
}

TEST(PlaneSections, InACoordinateSystemTakeItsNodesOrElseTheCardsCut) {
  Model model(
      "*NODE\n1,5,0,0\n2,5,1,0\n3,5,0,1\n"
      "*DEFINE_COORDINATE_NODES\n8,1,2,3,1\n"
      "*DEFINE_COORDINATE_SYSTEM\n9,0,0,0,0,1,0\n0,0,1\n"
      "*DATABASE_CROSS_SECTION_PLANE_ID\n1\n0,0,0,0,0,0,1\n1,0,0,2,3,8,2\n"
      "*DATABASE_CROSS_SECTION_PLANE_ID\n2\n0,0,0,7,0,0,8\n1,0,7,2,3,9,2\n"
      "*DATABASE_CROSS_SECTION_PLANE_ID\n3\n0,0,0,0,0,0,1\n1,0,0,2,3,0,3\n"
      "*DATABASE_CROSS_SECTION_PLANE_ID\n4\n0,0,0,1,0,0,2\n1,0,1,2,3,0,1\n"
      "*SET_NODE_LIST\n1\n1,2,3\n*DATABASE_CROSS_SECTION_SET_ID\n5\n1,,,,,,9,2\n");
  model.Convert();
  const Target moving = model.Find("/SECT/PARAL", 1);
  EXPECT_THAT(moving, HasValues({{"node_ID1", 1}, {"node_ID2", 2}, {"node_ID3", 3}}));
  EXPECT_THAT(
      moving,
      HasValues(
          {{"XM", 5}, {"XM1", 5}, {"YM1", 2}, {"ZM1", 0}, {"XM2", 5}, {"YM2", 0}, {"ZM2", 3}}));
  // A fixed system gives new nodes along its axes, which keep the section's forces in them, and
  // the cut that the card describes; so does a set section.
  const Target fixed = model.Find("/SECT/PARAL", 2);
  EXPECT_EQ(PositionOf(fixed, "node_ID1"), Triple(0, 0, 0));
  EXPECT_EQ(PositionOf(fixed, "node_ID2"), Triple(0, 1, 0));
  EXPECT_EQ(PositionOf(fixed, "node_ID3"), Triple(0, 0, 1));
  const Target set = model.Find("/SECT", 5);
  EXPECT_EQ(PositionOf(set, "node_ID2"), Triple(0, 1, 0));
  EXPECT_EQ(PositionOf(set, "node_ID3"), Triple(0, 0, 1));
  EXPECT_THAT(fixed, HasValues({{"XM", 0},
                                {"YM", 0},
                                {"ZM", 7},
                                {"XM1", 2},
                                {"YM1", 0},
                                {"ZM1", 7},
                                {"XM2", 0},
                                {"YM2", 3},
                                {"ZM2", 7}}));
  // A deformable surface (ITYPE 1) takes the frame of the plane, as a rigid one (0) does.
  const Target plane = model.Find("/SECT/PARAL", 4);
  EXPECT_EQ(PositionOf(plane, "node_ID1"), Triple(0, 0, 1));
  EXPECT_EQ(PositionOf(plane, "node_ID2"), Triple(1, 0, 1));
  EXPECT_EQ(PositionOf(plane, "node_ID3"), Triple(0, 1, 1));
  EXPECT_THAT(plane, HasValues({{"XM1", 2}, {"ZM1", 1}, {"YM2", 3}, {"ZM2", 1}}));
  // Another kind of frame leaves the section with its groups only.
  const Target other = model.Find("/SECT/PARAL", 3);
  EXPECT_FALSE(HasValue(other, "node_ID1"));
  EXPECT_FALSE(HasValue(other, "XM"));
  EXPECT_TRUE(HasValue(other, "grshel_ID"));
}

TEST(SetSections, CutTheirGroupsInAFrameOfTheirFirstNodes) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
      "*SET_NODE_LIST\n1\n2,3,4\n*SET_NODE_LIST\n2\n1,2\n"
      "*SET_SHELL_LIST\n1\n1\n*SET_BEAM\n1\n1\n*SET_SOLID\n1\n1\n*SET_DISCRETE\n1\n1\n"
      "*DATABASE_CROSS_SECTION_SET_ID\n1,cut\n1,1,1,1,0,1\n"
      "*DATABASE_CROSS_SECTION_SET_ID\n2\n2,0,0,0,0,1\n"
      "*DATABASE_CROSS_SECTION_SET_ID\n3\n1,1,,,,,,1\n"
      "*SET_NODE_LIST\n3\n4,2,3\n*DATABASE_CROSS_SECTION_SET_ID\n4\n3\n");
  model.Convert();
  const Target cut = model.Find("/SECT", 1);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut.Int("Iframe"), 2);
  EXPECT_EQ(cut.Id("grnod_ID"), model.ConvertedFrom("*SET_NODE", 1).id());
  EXPECT_EQ(cut.Id("grshel_ID"), model.ConvertedFrom("*SET_SHELL", 1).id());
  EXPECT_EQ(cut.Id("grtria_ID"), cut.Id("grshel_ID"));
  EXPECT_EQ(cut.Id("grbric_ID"), model.ConvertedFrom("*SET_SOLID", 1).id());
  EXPECT_EQ(cut.Id("grbeam_ID"), model.ConvertedFrom("*SET_BEAM", 1).id());
  EXPECT_THAT(cut, HasValues({{"node_ID1", 2}, {"node_ID2", 3}, {"node_ID3", 4}}));
  // Beams and discrete elements together are one group of springs.
  const Target springs = cut.Ref("grsprg_ID");
  EXPECT_EQ(springs.title(), "Combined_BSID_DSID_Cross_Section_1");
  EXPECT_THAT(Members(springs), ElementsAre(model.ConvertedFrom("*SET_BEAM", 1).id(),
                                            model.ConvertedFrom("*SET_DISCRETE", 1).id()));
  // Two nodes make no frame: the stand-in one is taken; discrete elements alone are the springs.
  const Target few = model.Find("/SECT", 2);
  EXPECT_EQ(PositionOf(few, "node_ID3"), Triple(0, 1, 0));
  EXPECT_EQ(few.Id("grsprg_ID"), model.ConvertedFrom("*SET_DISCRETE", 1).id());
  // A deformable surface (ITYPE 1) lies in the frame of its first nodes as a rigid one does.
  EXPECT_THAT(model.Find("/SECT", 3),
              HasValues({{"node_ID1", 2}, {"node_ID2", 3}, {"node_ID3", 4}}));
  // The first three in the set's own order, not in that of their ids.
  EXPECT_THAT(model.Find("/SECT", 4),
              HasValues({{"node_ID1", 4}, {"node_ID2", 2}, {"node_ID3", 3}}));
}

TEST(SetSections, CutThickShellsAsBricks) {
  // Section 1 cuts thick shells alone, section 2 thick shells and solids.
  Model model(Nodes(3) +
              "*SET_NODE_LIST\n1\n1,2,3\n*SET_SOLID\n1\n1\n*SET_TSHELL\n1\n2\n"
              "*DATABASE_CROSS_SECTION_SET_ID\n1\n1,0,0,0,1\n"
              "*DATABASE_CROSS_SECTION_SET_ID\n2\n1,1,0,0,1\n");
  model.Convert();
  const uint32_t thick = model.ConvertedFrom("*SET_TSHELL", 1).id();
  ASSERT_NE(thick, 0u);
  EXPECT_EQ(model.Find("/SECT", 1).Id("grbric_ID"), thick);
  const Target bricks = model.Find("/SECT", 2).Ref("grbric_ID");
  ASSERT_TRUE(bricks);
  EXPECT_EQ(bricks.title(), "Combined_HSID_TSID_Cross_Section_2");
  EXPECT_EQ(bricks.Text(At("KEY_type", 0)), "SET");
  EXPECT_THAT(Members(bricks), ElementsAre(model.ConvertedFrom("*SET_SOLID", 1).id(), thick));
}

TEST(SetSections, OfAGeneratedOrGeneralNodeSetTakeTheFirstNodesOfItsGroup) {
  for (const char* set :
       {"*SET_NODE_LIST_GENERATE\n3\n2,4\n", "*SET_NODE_GENERAL\n3\nNODE,2,3,4\n"}) {
    SCOPED_TRACE(set);
    Model model(std::string("*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n") + set +
                "*DATABASE_CROSS_SECTION_SET_ID\n1\n3\n");
    model.Convert();
    EXPECT_THAT(model.Find("/SECT", 1),
                HasValues({{"node_ID1", 2}, {"node_ID2", 3}, {"node_ID3", 4}}));
  }
}

// LS-DYNA cuts a section of sets at the nodes of its NSID: one without them sums no force, whatever
// frame ITYPE and ID give it, and is told rather than made.
TEST(SetSections, WithoutNodesAreToldAndNotMade) {
  Model model(Nodes(4) +
              "*SET_SHELL_LIST\n3\n1\n*DATABASE_CROSS_SECTION_SET_ID\n5,cut\n0,0,0,3,0,0,2,2\n"
              "*DATABASE_SECFORC\n0.001\n");
  model.Convert();
  // The shell set's missing element is told on its own.
  EXPECT_THAT(model.MessagePlaces(),
              ElementsAre(std::make_tuple(150, "deck.k", 9), std::make_tuple(4, "deck.k", 12)));
  EXPECT_THAT(model.Messages().at(1).second,
              testing::HasSubstr("*DATABASE_CROSS_SECTION_SET_ID 5 (cut) was not converted: its "
                                 "NSID is blank"));
  EXPECT_THAT(model.All("/SECT"), testing::IsEmpty());
}

// A section of sets that the deck lacks would cut nothing, and a plane of a missing part set every
// part: neither is made, nor listed in the history; a set section keeps the sets that are there.
TEST(Sections, OfSetsThatTheDeckLacksAreTold) {
  Model model(Nodes(4) +
              "*SET_NODE_LIST\n1\n1,2,3\n"
              "*DATABASE_CROSS_SECTION_SET_ID\n1\n0,8,9\n"
              "*DATABASE_CROSS_SECTION_SET_ID\n2\n1,7\n"
              "*DATABASE_CROSS_SECTION_PLANE_ID\n3\n6,0,0,0,0,0,1\n0,0,0\n"
              "*DATABASE_SECFORC\n0.001\n");
  model.Convert();
  EXPECT_THAT(model.MessagePlaces(),
              ElementsAre(std::make_tuple(4, "deck.k", 12), std::make_tuple(185, "deck.k", 15),
                          std::make_tuple(188, "deck.k", 18)));
  const auto messages = model.Messages();
  ASSERT_THAT(messages, SizeIs(3));
  EXPECT_THAT(messages[2].second,
              testing::HasSubstr("names part set 6, which does not exist, in its field PSID, and "
                                 "was not converted."));
  // Each set that it lacks, by its field.
  EXPECT_THAT(messages[0].second,
              testing::HasSubstr("each of its sets names what the model lacks, and the section "
                                 "would cut nothing: HSID names solid set 8, which does not exist; "
                                 "BSID names beam set 9, which does not exist."));
  EXPECT_THAT(
      messages[1].second,
      testing::HasSubstr("names solid set 7, which does not exist, in its field HSID; it is "
                         "converted without it."));
  EXPECT_FALSE(model.Find("/SECT", 1));
  EXPECT_FALSE(model.Find("/SECT", 3));
  const Target kept = model.Find("/SECT", 2);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.Id("grnod_ID"), model.ConvertedFrom("*SET_NODE", 1).id());
  EXPECT_FALSE(HasValue(kept, "grbric_ID"));
  ASSERT_THAT(model.All("/TH/SECTIO"), SizeIs(1));
  EXPECT_THAT(model.All("/TH/SECTIO")[0].Ids("Obj"), ElementsAre(2));
}

TEST(SectionForces, AreOneTimeHistoryOverEverySectionWhenAsked) {
  const std::string sections =
      "*DATABASE_CROSS_SECTION_PLANE_ID\n1\n0,0,0,0,0,0,1\n1,0,0,2,3\n"
      "*DATABASE_CROSS_SECTION_PLANE_ID\n2\n0,0,0,0,0,0,1,5\n0,0,0\n"
      "*SET_NODE_LIST\n4\n1\n*DATABASE_CROSS_SECTION_SET_ID\n3\n4\n";
  Model asked(Nodes(1) + sections + "*DATABASE_SECFORC\n0.001\n*DATABASE_SECFORC\n0.002\n");
  asked.Convert();
  ASSERT_THAT(asked.All("/TH/SECTIO"), SizeIs(1));
  const Target history = asked.All("/TH/SECTIO")[0];
  EXPECT_EQ(history.title(), "TH-SECTIO");
  EXPECT_EQ(history.Count("idsmax"), 3u);
  EXPECT_THAT(history.Ids("Obj"), testing::UnorderedElementsAre(1, 2, 3));

  Model unasked(Nodes(1) + sections);
  unasked.Convert();
  EXPECT_THAT(unasked.All("/TH/SECTIO"), IsEmpty());
  Model without_sections(Nodes(1) + "*DATABASE_SECFORC\n0.001\n");
  without_sections.Convert();
  EXPECT_THAT(without_sections.All("/TH/SECTIO"), IsEmpty());
  // The filtered forces are a request of their own, which the block model has no place for.
  Model filtered(Nodes(1) + sections + "*DATABASE_SECFORC_FILTER\n0.001\n0.1,0.2,0.3,1\n");
  filtered.Convert();
  EXPECT_THAT(filtered.All("/TH/SECTIO"), IsEmpty());
}

// An ITYPE that names none of the frames (0 rigid body, 1 accelerometer, 2 coordinate system)
// leaves the section without the card's plane or nodes: that is told, of each kind of section.
TEST(CrossSections, TellAnItypeThatNamesNoFrame) {
  Model model(Nodes(4) + "*SET_NODE_LIST\n1\n1,2,3\n"
                         "*DATABASE_CROSS_SECTION_PLANE_ID\n3\n0,0,0,0,0,0,1\n0,0,0,0,0,0,-1\n"
                         "*DATABASE_CROSS_SECTION_SET_ID\n4\n1,,,,,,0,3\n");
  model.Convert();
  const auto messages = model.Messages();
  ASSERT_THAT(messages, SizeIs(2));
  EXPECT_THAT(messages[0], testing::Pair(22, testing::StartsWith("*DATABASE_CROSS_SECTION_PLANE_ID "
                                                                 "3: the field ITYPE is not "
                                                                 "converted")));
  EXPECT_THAT(messages[1], testing::Pair(22, testing::StartsWith("*DATABASE_CROSS_SECTION_SET_ID 4: "
                                                                 "the field ITYPE is not "
                                                                 "converted")));
}

/// The frame that LS-DYNA turns a section's forces with, a rigid part's (ITYPE 0) or an
/// accelerometer's (1), is not the section's: each section that names one is told, the others not.
TEST(CrossSections, TellTheRigidPartOrAccelerometerThatTheirForcesWouldFollow) {
  Model model(Nodes(4) + "*SET_NODE_LIST\n1\n1,2,3\n*PART\nbody\n5\n"
                         "*DATABASE_CROSS_SECTION_PLANE_ID\n3\n0,0,0,0,0,0,1\n0,0,0,0,0,5,0\n"
                         "*DATABASE_CROSS_SECTION_SET_ID\n4\n1,,,,,,5,0\n"
                         "*DATABASE_CROSS_SECTION_SET_ID\n6\n1,,,,,,0,0\n");
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (number == 22 && text.find("the field ID is not converted") != std::string::npos) {
      told.push_back(text.substr(0, text.find(':')));
    }
  }
  EXPECT_THAT(told, testing::ElementsAre("*DATABASE_CROSS_SECTION_PLANE_ID 3",
                                         "*DATABASE_CROSS_SECTION_SET_ID 4"));
}

// ID may name a skew, and NSID a set, of the block deck: the moving skew 60 of nodes 50, 52 and 51
// gives the plane its nodes, as a moving system does, and the set of nodes 50 to 52 its first
// three; a part of the block deck is told as the deck's is, and not as one that does not exist.
TEST(CrossSections, TakeTheSkewsSetsAndPartsOfTheBlockDeck) {
  Model model(Nodes(4) +
                  "*DATABASE_CROSS_SECTION_PLANE_ID\n1\n0,0,0,0,0,0,1\n1,0,0,2,3,60,2\n"
                  "*DATABASE_CROSS_SECTION_SET_ID\n2\n50\n"
                  "*DATABASE_CROSS_SECTION_PLANE_ID\n3\n0,0,0,0,0,0,1\n0,0,0,0,0,50,0\n",
              {}, test::BlockDeckOfEachKind());
  model.Convert();
  EXPECT_THAT(model.Find("/SECT", 1),
              HasValues({{"node_ID1", 50}, {"node_ID2", 52}, {"node_ID3", 51}}));
  EXPECT_THAT(model.Find("/SECT", 2),
              HasValues({{"node_ID1", 50}, {"node_ID2", 51}, {"node_ID3", 52}}));
  EXPECT_THAT(model.ToldFields(), testing::ElementsAre("ID"));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22));
}

}  // namespace
}  // namespace quarion::sdiD2Q
