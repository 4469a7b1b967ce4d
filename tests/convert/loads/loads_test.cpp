#include <gtest/gtest-spi.h>

#include <cmath>
#include <memory>

#include "convert/core/auxiliary.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "convert/loads/load_decks.hpp"
#include "convert/loads/passes.hpp"
#include "convert/mesh/passes.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

const std::string kCurve = "*DEFINE_CURVE\n4\n0.0,0.0\n1.0,1.0\n";

TEST(NodalLoads, ActOnTheirNodeOrTheirSetWithTheScaleAsLsDynaReadsIt) {
  Model model(Nodes(4) + kCurve +
              "*LOAD_NODE_POINT\n2,3,4,2.5\n3,5,4,0.0\n*SET_NODE_LIST\n20\n3,1\n"
              "*LOAD_NODE_SET\n20,4,4,1.0,0,1,2\n");
  model.Convert();
  const std::vector<Target> loads = model.All("/CLOAD");
  ASSERT_THAT(loads, SizeIs(3));
  EXPECT_EQ(loads[0].Text("Dir"), "Z");
  EXPECT_THAT(loads[0], HasValues({{"funct_IDT", 4}, {"Fscaley", 2.5}, {"Ascalex", 0}}));
  EXPECT_EQ(loads[0].Ref("grnod_ID").title(), "SET_GEN_LOAD_NODE_0");
  EXPECT_THAT(Members(loads[0].Ref("grnod_ID")), ElementsAre(2));
  // LS-DYNA gives a zero scale its default of 1, and each point load has a set of its own.
  EXPECT_EQ(loads[1].Text("Dir"), "XX");
  EXPECT_THAT(loads[1], HasValues({{"Fscaley", 1}}));
  EXPECT_THAT(Members(loads[1].Ref("grnod_ID")), ElementsAre(3));
  // Two nodes and the set's first give a follower force along x.
  EXPECT_EQ(loads[2].Text("Dir"), "X");
  EXPECT_THAT(loads[2], HasValues({{"grnod_ID", 20}}));
  const Target skew = loads[2].Ref("skew_ID");
  EXPECT_EQ(skew.keyword(), "/SKEW/MOV");
  EXPECT_THAT(skew, HasValues({{"N1", 1}, {"N2", 2}, {"N3", 3}}));
}

TEST(NodalLoads, OfAFollowerTurnWithThePlaneOfTheirNodesInAnySystemAndTheOthersTakeNone) {
  // LS-DYNA's follower force and moment (DOF 4 and 8) act normal to the plane of M1, M2 and M3
  // whatever CID says; two nodes direct them from M1 toward M2, with the loaded node, or the
  // set's first, for the plane. Every other DOF acts in CID, and its nodes are nothing to it.
  const std::string systems =
      "*DEFINE_COORDINATE_SYSTEM\n9,0,0,0,0,1,0\n0,0,1\n*SET_NODE_LIST\n20\n5,1\n";
  struct Case {
    std::string load;
    std::string skew;  // the skew's kind; empty for none
    std::vector<uint32_t> plane;
    std::string dir;
  };
  for (const Case& each : {
           Case{"*LOAD_NODE_POINT\n1,4,4,1.0,9,2,3,4\n", "/SKEW/MOV", {2, 3, 4}, "Z"},
           Case{"*LOAD_NODE_SET\n20,8,4,1.0,9,2,3,4\n", "/SKEW/MOV", {2, 3, 4}, "ZZ"},
           Case{"*LOAD_NODE_POINT\n1,4,4,1.0,9,2,3\n", "/SKEW/MOV", {2, 3, 1}, "X"},
           Case{"*LOAD_NODE_SET\n20,8,4,1.0,0,2,3\n", "/SKEW/MOV", {2, 3, 5}, "XX"},
           Case{"*LOAD_NODE_POINT\n1,1,4,1.0,0,2,3,4\n", "", {}, "X"},
           Case{"*LOAD_NODE_POINT\n1,2,4,1.0,9,2,3,4\n", "/SKEW/FIX", {}, "Y"},
       }) {
    SCOPED_TRACE(each.load);
    Model model(Nodes(5) + kCurve + systems + each.load);
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const std::vector<Target> loads = model.All("/CLOAD");
    ASSERT_THAT(loads, SizeIs(1));
    EXPECT_EQ(loads[0].Text("Dir"), each.dir);
    const Target skew = loads[0].Ref("skew_ID");
    EXPECT_EQ(skew.keyword(), each.skew);
    if (!each.plane.empty()) {
      EXPECT_THAT(skew,
                  HasValues({{"N1", each.plane[0]}, {"N2", each.plane[1]}, {"N3", each.plane[2]}}));
    }
    EXPECT_THAT(model.All("/SKEW/MOV"), SizeIs(each.plane.empty() ? 0 : 1));
  }
}

TEST(NodalLoads, OfAFollowerWithoutItsPlaneAreToldAndOfAMissingNodeNotConverted) {
  Model model(Nodes(3) + kCurve + "*LOAD_NODE_POINT\n1,4,4,1.0,0,2\n*LOAD_NODE_POINT\n" +
              "2,8,4,1.0,0,1,3,77\n*SET_NODE_LIST\n20\n1\n*LOAD_NODE_SET\n20,8,4,1.0\n");
  model.Convert();
  const auto messages = model.Messages();
  // Each load stands at its own card; the one whose node is missing is told as not converted.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(50, 188, 50));
  EXPECT_EQ(messages[0].second,
            "*LOAD_NODE_POINT: the field DOF is not converted, and the model behaves otherwise "
            "without it: DOF 4 is a follower load, normal to the plane of the nodes M1, M2 and M3 "
            "and turning with it, of which the card leaves M2 blank: its /CLOAD keeps the fixed z "
            "axis of the system CID, skew_ID, instead.");
  EXPECT_THAT(messages[1].second, HasSubstr("names node 77, which does not exist, in its field M3,"));
  EXPECT_THAT(messages[2].second, HasSubstr("DOF 8 is a follower load"));
  EXPECT_THAT(messages[2].second, HasSubstr("leaves M1 blank"));
  // The loads without their plane keep the z axis; that of a missing node is not made.
  const std::vector<Target> loads = model.All("/CLOAD");
  ASSERT_THAT(loads, SizeIs(2));
  EXPECT_EQ(loads[0].Text("Dir"), "Z");
  EXPECT_EQ(loads[1].Text("Dir"), "ZZ");
  EXPECT_THAT(model.All("/SKEW/MOV"), IsEmpty());
}

TEST(NodalLoads, AndMotionsOfACurveOfTheRelaxationAloneAreNotAppliedAndTold) {
  // SIDR 1: LS-DYNA applies the curve in the dynamic relaxation alone, which the run has not;
  // SIDR 2: in both. Either way the relaxation itself is lost.
  struct Case {
    std::string sidr;
    bool applied;
    std::vector<uint32_t> errors;
  };
  for (const Case& each : {Case{"", true, {}}, Case{"0", true, {}}, Case{"1", false, {50, 4, 4}},
                           Case{"2", true, {50}}}) {
    SCOPED_TRACE(each.sidr);
    Model model(Nodes(4) + "*DEFINE_CURVE\n6," + each.sidr +
                "\n0.0,0.0\n1.0,1.0\n*SET_NODE_LIST\n9\n1\n*LOAD_NODE_SET\n9,3,6,2.5\n"
                "*BOUNDARY_PRESCRIBED_MOTION_NODE\n2,3,2,6\n");
    model.Convert();
    EXPECT_THAT(model.All("/CLOAD"), SizeIs(each.applied ? 1 : 0));
    EXPECT_THAT(model.All("/IMPDISP"), SizeIs(each.applied ? 1 : 0));
    EXPECT_THAT(model.ErrorNumbers(), testing::UnorderedElementsAreArray(each.errors));
    if (!each.applied) {
      EXPECT_THAT(model.Messages().front().second,
                  HasSubstr("the only phase in which LS-DYNA applies the curve"));
      EXPECT_THAT(model.Messages().back().second, HasSubstr("LCID names curve 6"));
    }
  }
}

TEST(NodalLoads, NeverTakeAFunctionMadeForAnotherCardForTheCurveTheyName) {
  // The motion's axes at rest take function 5, the first id above the deck's curves; the load
  // names curve 5, which the deck lacks.
  Model model(Nodes(2) + kCurve + "*DEFINE_VECTOR\n1,0,0,0,1,0,0\n" +
              "*BOUNDARY_PRESCRIBED_MOTION_NODE\n2,-4,0,4,1.0,1\n*LOAD_NODE_POINT\n1,1,5,1.0\n");
  model.Convert();
  ASSERT_TRUE(model.Find("/FUNCT", 5));
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(185));
  EXPECT_THAT(model.Messages()[0].second,
              HasSubstr("names curve 5, which does not exist, in its field LCID"));
  const std::vector<Target> loads = model.All("/CLOAD");
  ASSERT_THAT(loads, SizeIs(1));
  EXPECT_FALSE(test::HasValue(loads[0], "funct_IDT"));
}

TEST(NodalLoads, WithoutAnOptionActOnTheirNode) {
  Model model(Nodes(2) + kCurve + "*LOAD_NODE\n2,3,4,2.5\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> loads = model.All("/CLOAD");
  ASSERT_THAT(loads, SizeIs(1));
  EXPECT_EQ(loads[0].Text("Dir"), "Z");
  EXPECT_THAT(loads[0], HasValues({{"funct_IDT", 4}, {"Fscaley", 2.5}}));
  EXPECT_THAT(Members(loads[0].Ref("grnod_ID")), ElementsAre(2));
}

TEST(NodalLoads, InADirectionWithoutCounterpartAreToldNotLeftWithoutOne) {
  // Rigid bodies are also loaded in the axes that turn with them, which have no counterpart.
  Model model(Nodes(2) + "*LOAD_NODE_POINT\n1,0,0,1.0\n1,9,0,1.0\n*PART\np\n5\n" +
              "*LOAD_RIGID_BODY\n5,11\n");
  model.Convert();
  // The two point loads are told at the first, with their count.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(72, 4));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr("DOF 0 has no counterpart"));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr("the same cause, 2 in all"));
  EXPECT_THAT(model.Messages()[1].second,
              HasSubstr("DOF 11 has no counterpart; 1 to 8 are converted"));
  EXPECT_THAT(model.All("/CLOAD"), IsEmpty());
  EXPECT_THAT(model.All("/SET/GENERAL"), IsEmpty());
}

TEST(NodalLoads, OfTwoFamiliesWithOneIdKeepBoth) {
  Model model(Nodes(2) + "*PART\np\n5\n*LOAD_NODE_POINT_ID\n3,a\n1,1,0,1.0\n" +
              "*LOAD_RIGID_BODY_ID\n3,b\n5,2\n");
  Conversion& conversion = model.conversion();
  conversion.renumbering.rigid_body_main_nodes[5] = 2;
  ConvertNodes(conversion);
  ConvertNodeLoads(conversion);
  ConvertRigidBodyLoads(conversion);
  model.Check();
  const std::vector<Target> loads = model.All("/CLOAD");
  ASSERT_THAT(loads, SizeIs(2));
  EXPECT_EQ(model.Find("/CLOAD", 3).title(), "a");
  EXPECT_NE(loads[1].id(), 3u);
  EXPECT_EQ(loads[1].title(), "b");
}

TEST(SetLoadsAndSupports, MakeNothingOfANegativeSetIdThatTheReaderTold) {
  // The reader tells each negative id, which the kit takes for a fault of the deck: that is the
  // card's one message, and the card makes nothing.
  testing::TestPartResultArray reader_errors;
  std::unique_ptr<Model> deck;
  {
    const testing::ScopedFakeTestPartResultReporter intercept(&reader_errors);
    deck = std::make_unique<Model>(Nodes(1) + "*LOAD_GRAVITY_PART_SET\n-21,3\n");
  }
  EXPECT_EQ(reader_errors.size(), 1);
  Model& model = *deck;
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  EXPECT_THAT(model.All("/GRAV"), IsEmpty());
}

TEST(BodyLoads, OfPartSetMinusOneActOnNoGroupAndAreNotTold) {
  // -1 says "no group": the reader takes it as it stands, and the load names no nodes.
  Model model(Nodes(1) + kCurve + "*LOAD_BODY_Z\n4,1.0\n*LOAD_BODY_PARTS\n-1\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> loads = model.All("/GRAV");
  ASSERT_THAT(loads, SizeIs(1));
  EXPECT_FALSE(test::HasValue(loads[0], "grnod_ID"));
  EXPECT_THAT(model.All("/SET/GENERAL"), IsEmpty());
}

TEST(SetLoadsAndSupports, NeverTakeASetMadeForAnotherCardForTheOneTheyName) {
  // The rigid part's group takes the first free set id, 1, which no set of the deck has.
  Model model(Nodes(4) +
              "*PART\nrigid\n5,1,20\n*SECTION_SHELL\n1\n1.0\n*MAT_020\n20,7.8e-9,210000.0,0.3\n"
              "*ELEMENT_SHELL\n1,5,1,2,3,4\n*LOAD_NODE_SET\n1,1,0,1.0\n"
              "*BOUNDARY_SPC_SET\n1,0,1\n");
  model.Convert();
  ASSERT_TRUE(model.Find("/SET/GENERAL", 1));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(188, 188));
  EXPECT_THAT(model.All("/CLOAD"), IsEmpty());
  EXPECT_THAT(model.All("/BCS"), IsEmpty());
}

// Four nodes, their node set 5, segment set 6, a rigid shell part 1 in part set 7 and shell set 8.
const std::string kLoaded =
    Nodes(4) +
    "*SET_NODE_LIST\n5\n1,2\n*SET_SEGMENT\n6\n1,2,3,4\n*SET_PART_LIST\n7\n1\n"
    "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n0.1\n*MAT_RIGID\n1,7800,2e11,0.3\n"
    "*ELEMENT_SHELL\n1,1,1,2,3,4\n*SET_SHELL_LIST\n8\n1\n";

/// The messages that tell of what a card names and the deck lacks, each with its line.
std::vector<std::tuple<uint32_t, std::string, int>> MissingTold(const Model& model) {
  std::vector<std::tuple<uint32_t, std::string, int>> told;
  const auto texts = model.Messages();
  const auto places = model.MessagePlaces();
  for (size_t i = 0; i < texts.size() && i < places.size(); ++i) {
    const uint32_t number = texts[i].first;
    if (number == 12 || number == 14 || number == 45 || number == 60 || number == 185 ||
        number == 186 || number == 188 || number == 189)
      told.emplace_back(number, texts[i].second, std::get<2>(places[i]));
  }
  return told;
}

// A curve that a load or a motion names and the deck lacks is told at the card by its field, and
// the card is converted without it, as before.
TEST(LoadsAndMotions, TellTheFieldThatNamesACurveThatTheDeckLacks) {
  const struct {
    std::string card;
    std::string field;
    std::string_view made;
  } cases[] = {
      {"*LOAD_NODE_POINT\n1,3,77,-1.0\n", "LCID", "/CLOAD"},
      {"*LOAD_NODE_SET\n5,3,77,-1.0\n", "LCID", "/CLOAD"},
      {"*LOAD_RIGID_BODY\n1,3,77,-1.0\n", "LCID", "/CLOAD"},
      {"*LOAD_GRAVITY_PART_SET\n7,3,77,9.81\n", "LC", "/GRAV"},
      {"*LOAD_SEGMENT_SET\n6,77\n", "LCID", "/PLOAD"},
      {"*LOAD_SEGMENT\n77,1.0,0.0,1,2,3,4\n", "LCID", "/PLOAD"},
      {"*LOAD_SHELL_SET\n8,77\n", "LCID", "/PLOAD"},
      {"*LOAD_SHELL_ELEMENT\n1,77\n", "LCID", "/PLOAD"},
      {"*LOAD_BODY_Z\n77,1.0\n", "LCID", "/GRAV"},
      {"*LOAD_BODY_RX\n77,1.0\n", "LCID", "/LOAD/CENTRI"},
      {"*BOUNDARY_PRESCRIBED_MOTION_SET\n5,3,0,77,1.0\n", "LCID", "/IMPVEL"},
      {"*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n1,77\n1,0.0,0.0,0.0\n", "LCIDF", "/IMPDISP/FGEO"},
  };
  const int line = static_cast<int>(std::ranges::count(kLoaded, '\n')) + 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    Model model(kLoaded + c.card);
    model.Convert();
    EXPECT_THAT(
        MissingTold(model),
        ElementsAre(testing::FieldsAre(
            185u, HasSubstr("names curve 77, which does not exist, in its field " + c.field),
            line)));
    EXPECT_THAT(model.All(c.made), SizeIs(1));
  }
}

// A load or a motion follows the curve that its field names against time; a blank or 0 names none,
// and LS-DYNA's card layout gives the field no default. The card is converted with its function
// field blank, as with a curve that the deck lacks, and told at its line by the field, with the
// block keyword and its field as the written deck has them.
TEST(LoadsAndMotions, TellTheFieldOfTheirCurveLeftBlank) {
  const struct {
    std::string card;
    std::string field;
    std::string what;
    std::string_view made;
    const char* function;
  } cases[] = {
      {"*LOAD_NODE_POINT\n1,3,0,2.0\n", "LCID", "load", "/CLOAD", "funct_IDT"},
      {"*LOAD_NODE_SET\n5,3,,-1.0\n", "LCID", "load", "/CLOAD", "funct_IDT"},
      {"*LOAD_RIGID_BODY\n1,3,0,-1.0\n", "LCID", "load", "/CLOAD", "funct_IDT"},
      {"*LOAD_GRAVITY_PART_SET\n7,3,0,9.81\n", "LC", "acceleration", "/GRAV", "funct_IDT"},
      {"*LOAD_SEGMENT_SET\n6,0\n", "LCID", "pressure", "/PLOAD", "functIDT"},
      {"*LOAD_SEGMENT\n,1.0,0.0,1,2,3,4\n", "LCID", "pressure", "/PLOAD", "functIDT"},
      {"*LOAD_SHELL_SET\n8,0\n", "LCID", "pressure", "/PLOAD", "functIDT"},
      {"*LOAD_SHELL_ELEMENT\n1\n", "LCID", "pressure", "/PLOAD", "functIDT"},
      {"*LOAD_BODY_Z\n0,1.0\n", "LCID", "load", "/GRAV", "funct_IDT"},
      {"*LOAD_BODY_RX\n,1.0\n", "LCID", "load", "/LOAD/CENTRI", "funct_IDT"},
      {"*BOUNDARY_PRESCRIBED_MOTION_SET\n5,3,0,0,1.0\n", "LCID", "motion", "/IMPVEL", "funct_IDT"},
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,3,2\n", "LCID", "motion", "/IMPDISP", "Ifunct"},
      {"*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n1,0\n1,0.0,0.0,0.0\n", "LCIDF", "motion",
       "/IMPDISP/FGEO", "fct_ID"},
  };
  const int line = static_cast<int>(std::ranges::count(kLoaded, '\n')) + 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    Model model(kLoaded + c.card);
    model.Convert();
    const std::string keyword = c.card.substr(0, c.card.find('\n'));
    EXPECT_THAT(model.MessagePlaces(), testing::Contains(testing::FieldsAre(235u, testing::_, line)));
    // The written deck's column of the function: an imposed motion's is fct_ID.
    const std::string column = c.what == "motion" ? "fct_ID" : c.function;
    EXPECT_THAT(model.Messages(),
                testing::Contains(testing::Pair(
                    235u, keyword + ": " + c.field +
                              " is blank or 0, and names no curve, where LS-DYNA's " + c.what +
                              " follows the curve that the field names against time, and its card "
                              "layout gives the field no default; it is converted as " +
                              std::string(c.made) + ", with " + column + " blank.")));
    const std::vector<Target> made = model.All(c.made);
    ASSERT_THAT(made, SizeIs(1));
    EXPECT_EQ(made[0].Id(c.function), 0u);
  }
}

// A negative curve field names no curve: a pressure's -1 is LS-DYNA's blast pressure of
// *LOAD_BRODE, which is not converted, and another is no id. The card reads it as a number, not as
// a curve id, and is converted without a function, told by the field with what the number gives;
// the cards of a keyword that give the same are told at the first, with each line.
TEST(LoadsAndMotions, TellANegativeCurveForWhatItIs) {
  const std::string brode =
      "-1, which names no curve but the blast pressure that *LOAD_BRODE defines, which is not "
      "converted; it is converted as /PLOAD, with functIDT blank.";
  const std::string none = ", which names no curve (a curve id is positive); it is converted as ";
  const struct {
    std::string card;
    std::string told;
    std::string_view made = "/PLOAD";
    const char* function = "functIDT";
  } cases[] = {
      {"*LOAD_SEGMENT\n-1,1.0,0.0,1,2,3,4\n", "*LOAD_SEGMENT: LCID is " + brode},
      {"*LOAD_SEGMENT_SET\n6,-1\n", "*LOAD_SEGMENT_SET: LCID is " + brode},
      {"*LOAD_SEGMENT_SET\n6,-2,2.0\n",
       "*LOAD_SEGMENT_SET: LCID is -2, which names no curve (a curve id is positive; -1 gives the "
       "blast pressure of *LOAD_BRODE); it is converted as /PLOAD, with functIDT blank."},
      {"*LOAD_SHELL_ELEMENT\n1,-1\n", "*LOAD_SHELL_ELEMENT: LCID is " + brode},
      {"*LOAD_SHELL_SET\n8,-1\n", "*LOAD_SHELL_SET: LCID is " + brode},
      {"*LOAD_NODE_POINT\n1,3,-1,2.0\n",
       "*LOAD_NODE_POINT: LCID is -1" + none + "/CLOAD, with funct_IDT blank.", "/CLOAD",
       "funct_IDT"},
      {"*LOAD_NODE_SET\n5,3,-2,2.0\n",
       "*LOAD_NODE_SET: LCID is -2" + none + "/CLOAD, with funct_IDT blank.", "/CLOAD",
       "funct_IDT"},
      {"*LOAD_GRAVITY_PART\n1,3,-1,9.81\n",
       "*LOAD_GRAVITY_PART: LC is -1" + none + "/GRAV, with funct_IDT blank.", "/GRAV",
       "funct_IDT"},
      {"*LOAD_BODY_Z\n-1,9.81\n",
       "*LOAD_BODY_Z: LCID is -1" + none + "/GRAV, with funct_IDT blank.", "/GRAV", "funct_IDT"},
      {"*LOAD_BODY_RX\n-1,1.0\n",
       "*LOAD_BODY_RX: LCID is -1" + none + "/LOAD/CENTRI, with funct_IDT blank.", "/LOAD/CENTRI",
       "funct_IDT"},
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,3,2,-1,1.0\n",
       "*BOUNDARY_PRESCRIBED_MOTION_NODE: LCID is -1" + none + "/IMPDISP, with fct_ID blank.",
       "/IMPDISP", "Ifunct"},
      {"*BOUNDARY_PRESCRIBED_MOTION_SET\n5,3,0,-1,1.0\n",
       "*BOUNDARY_PRESCRIBED_MOTION_SET: LCID is -1" + none + "/IMPVEL, with fct_ID blank.",
       "/IMPVEL", "funct_IDT"},
      {"*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n1,-1\n1,0.0,0.0,0.0\n",
       "*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY: LCIDF is -1" + none +
           "/IMPDISP/FGEO, with fct_ID blank.",
       "/IMPDISP/FGEO", "fct_ID"},
  };
  const int line = static_cast<int>(std::ranges::count(kLoaded, '\n')) + 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    Model model(kLoaded + c.card);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::Contains(testing::Pair(254u, c.told)));
    EXPECT_THAT(model.MessagePlaces(),
                testing::Contains(testing::FieldsAre(254u, testing::_, line)));
    const std::vector<Target> made = model.All(c.made);
    ASSERT_THAT(made, SizeIs(1));
    EXPECT_EQ(made[0].Id(c.function), 0u);
  }
  Model rows(kLoaded + "*LOAD_SEGMENT\n-1,1.0,0.0,1,2,3,4\n7,1.0,0.0,1,2,3,4\n"
                       "-1,2.0,0.0,1,2,3,4\n*DEFINE_CURVE\n7\n0,1\n1,1\n");
  rows.Convert();
  EXPECT_THAT(rows.Messages(),
              ElementsAre(testing::Pair(
                  255u, AllOf(HasSubstr("*LOAD_SEGMENT: LCID is -1, which names no curve"),
                              HasSubstr("whose field holds the same, 2 in all."),
                              HasSubstr(Printf("at line %d and at line %d", line, line + 2))))));
  std::vector<uint32_t> functions;
  for (const Target& pload : rows.All("/PLOAD")) functions.push_back(pload.Id("functIDT"));
  EXPECT_THAT(functions, testing::UnorderedElementsAre(0u, 7u, 0u));
}

// The cards of a keyword that leave their curve blank are told at the first, with each by its line;
// a staged gravity, which takes no curve, and a curve that the card names are not told.
TEST(LoadsAndMotions, ThatLeaveTheirCurveBlankAreToldAtTheFirstWithEachLine) {
  Model model(kLoaded + "*DEFINE_CURVE\n9\n0,1\n1,1\n*LOAD_NODE_POINT\n1,3\n2,3,9\n3,1,0\n4,2\n" +
              "*LOAD_GRAVITY_PART_SET\n7,3,0,9.81,,1\n");
  model.Convert();
  const int first = static_cast<int>(std::ranges::count(kLoaded, '\n')) + 7;
  std::vector<std::tuple<uint32_t, std::string, int>> blank;
  const auto texts = model.Messages();
  const auto places = model.MessagePlaces();
  for (size_t i = 0; i < texts.size() && i < places.size(); ++i) {
    if (texts[i].first == 235 || texts[i].first == 236)
      blank.emplace_back(texts[i].first, texts[i].second, std::get<2>(places[i]));
  }
  EXPECT_THAT(blank, ElementsAre(testing::FieldsAre(
                         236u,
                         AllOf(HasSubstr("*LOAD_NODE_POINT: LCID is blank or 0, and names no "
                                         "curve"),
                               HasSubstr("it is converted as /CLOAD, with funct_IDT blank; the "
                                         "same holds for the other cards of its keyword whose "
                                         "field is blank or 0, 3 in all."),
                               HasSubstr(Printf("at line %d, at line %d and at line %d", first,
                                                first + 2, first + 3))),
                         first)));
  EXPECT_THAT(model.All("/CLOAD"), SizeIs(4));
}

// A curve that the deck gives as an expression or a tabulated function, which no pass converts,
// exists: the card that names it is told so, by its field, and not that the curve is missing.
TEST(LoadsAndMotions, NamingACurveOfAFormThatIsNotConvertedTellItsForm) {
  const std::string curves =
      "*DEFINE_CURVE_FUNCTION\n77\nsin(time)\n*DEFINE_FUNCTION\n78\nf(t)=2*t\n"
      "*DEFINE_FUNCTION_TABULATED\n79\n\n0.0,0.0\n1.0,1.0\n*DEFINE_CURVE_DUPLICATE\n80,77,2.0\n"
      "*DEFINE_CURVE_FEEDBACK\n81,1\n0.1,0.2\n"
      // Kept as text, its id the first field of its first card.
      "*DEFINE_CURVE_STRESS\n82,1,200.0,0.1\n*DEFINE_CURVE_STRESS_TITLE\nbiaxial\n83,2,1.0\n"
      "*DEFINE_TABLE_4D\n84\n0.0,60\n*DEFINE_TABLE_COMPACT\n85,1\n"
      "*DEFINE_TABLE_MATRIX\n86,stress.txt\n*DEFINE_CURVE_TRIAXIAL_LIMIT_FROM_FLD\n87\n";
  const struct {
    std::string card;
    uint32_t number;
    std::string told;
    std::string_view made;
  } cases[] = {
      {"*LOAD_NODE_POINT\n1,3,77,-1.0\n", 241,
       "*LOAD_NODE_POINT names curve 77, a *DEFINE_CURVE_FUNCTION, which is not converted, in its "
       "field LCID; it is converted without it.",
       "/CLOAD"},
      {"*BOUNDARY_PRESCRIBED_MOTION_SET\n5,3,0,78,1.0\n", 241,
       "*BOUNDARY_PRESCRIBED_MOTION_SET names curve 78, a *DEFINE_FUNCTION, which is not "
       "converted, in its field LCID; it is converted without it.",
       "/IMPVEL"},
      {"*LOAD_SHELL_SET\n8,79\n", 241,
       "*LOAD_SHELL_SET names curve 79, a *DEFINE_FUNCTION_TABULATED, which is not converted, in "
       "its field LCID; it is converted without it.",
       "/PLOAD"},
      // Curves given by another curve or by a feedback of the forming are not converted either.
      {"*LOAD_NODE_POINT\n1,3,80,-1.0\n", 241,
       "*LOAD_NODE_POINT names curve 80, a *DEFINE_CURVE_DUPLICATE, which is not converted, in its "
       "field LCID; it is converted without it.",
       "/CLOAD"},
      {"*BOUNDARY_PRESCRIBED_MOTION_SET\n5,3,0,81,1.0\n", 241,
       "*BOUNDARY_PRESCRIBED_MOTION_SET names curve 81, a *DEFINE_CURVE_FEEDBACK, which is not "
       "converted, in its field LCID; it is converted without it.",
       "/IMPVEL"},
      // Curves of stresses, tables of more dimensions, compact or of a file, and limits of
      // triaxiality are not converted either.
      {"*LOAD_NODE_POINT\n1,3,82,-1.0\n", 241,
       "*LOAD_NODE_POINT names curve 82, a *DEFINE_CURVE_STRESS, which is not converted, in its "
       "field LCID; it is converted without it.",
       "/CLOAD"},
      {"*LOAD_NODE_POINT\n1,3,83,-1.0\n", 241,
       "*LOAD_NODE_POINT names curve 83, a *DEFINE_CURVE_STRESS, which is not converted, in its "
       "field LCID; it is converted without it.",
       "/CLOAD"},
      {"*LOAD_NODE_POINT\n1,3,84,-1.0\n", 241,
       "*LOAD_NODE_POINT names curve 84, a *DEFINE_TABLE_4D, which is not converted, in its "
       "field LCID; it is converted without it.",
       "/CLOAD"},
      {"*BOUNDARY_PRESCRIBED_MOTION_SET\n5,3,0,85,1.0\n", 241,
       "*BOUNDARY_PRESCRIBED_MOTION_SET names curve 85, a *DEFINE_TABLE_COMPACT, which is not "
       "converted, in its field LCID; it is converted without it.",
       "/IMPVEL"},
      {"*LOAD_SHELL_SET\n8,86\n", 241,
       "*LOAD_SHELL_SET names curve 86, a *DEFINE_TABLE_MATRIX, which is not converted, in its "
       "field LCID; it is converted without it.",
       "/PLOAD"},
      {"*LOAD_NODE_POINT\n1,3,87,-1.0\n", 241,
       "*LOAD_NODE_POINT names curve 87, a *DEFINE_CURVE_TRIAXIAL_LIMIT_FROM_FLD, which is not "
       "converted, in its field LCID; it is converted without it.",
       "/CLOAD"},
      // A damping scaled by a curve that it lacks is nothing.
      {"*DAMPING_GLOBAL\n77,0.05\n", 242,
       "*DAMPING_GLOBAL names curve 77, a *DEFINE_CURVE_FUNCTION, which is not converted, in its "
       "field LCID, and was not converted.",
       "/DAMP"},
  };
  const int line = static_cast<int>(std::ranges::count(kLoaded + curves, '\n')) + 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    Model model(kLoaded + curves + c.card);
    model.Convert();
    const auto texts = model.Messages();
    const auto places = model.MessagePlaces();
    std::vector<std::tuple<uint32_t, std::string, int>> told;
    for (size_t i = 0; i < texts.size() && i < places.size(); ++i) {
      if (texts[i].first == c.number || texts[i].first == 185)
        told.emplace_back(texts[i].first, texts[i].second, std::get<2>(places[i]));
    }
    EXPECT_THAT(told, ElementsAre(testing::FieldsAre(c.number, c.told, line)));
    EXPECT_THAT(model.All(c.made), SizeIs(c.number == 242 ? 0 : 1));
  }
}

// A node or element that a load or a motion names and the deck lacks is told at the card by its
// field: a row of a final geometry is left out, and a shell load is not converted.
TEST(LoadsAndMotions, TellTheFieldThatNamesANodeOrElementThatTheDeckLacks) {
  const struct {
    std::string card;
    uint32_t number;
    std::string told;
    std::string_view made;
    size_t count;
    /// The line of the card that holds the field, from 1 under the keyword.
    int card_line = 1;
  } cases[] = {
      // At the row of the node the deck lacks, not the first of the list.
      {"*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n1,9\n1,0.0,0.0,0.0\n77,0.0,0.0,0.0\n"
       "*DEFINE_CURVE\n9\n0,0\n1,1\n",
       185,
       "names node 77, which does not exist, in its field NID; it is converted without it.",
       "/IMPDISP/FGEO", 1, 3},
      {"*LOAD_SHELL_ELEMENT\n77,0,1.0\n", 188,
       "names element 77, which does not exist, in its field EID, and was not converted.",
       "/PLOAD", 0},
      // A blank EID names no element, not an element 0 that the deck lacks.
      {"*LOAD_SHELL_ELEMENT\n0,0,1.0\n", 4,
       "*LOAD_SHELL_ELEMENT was not converted: EID is blank, and the load presses on no shell.",
       "/PLOAD", 0},
      // A segment takes three corners at least: a blank one leaves the pressure on no surface.
      {"*LOAD_SEGMENT\n0,1.0,0.0,1,2\n", 4,
       "*LOAD_SEGMENT was not converted: N3 is blank, and a segment takes three corners at least, "
       "so that the load presses on no surface.",
       "/PLOAD", 0},
      {"*LOAD_SEGMENT\n0,1.0,0.0,1,,3,4\n", 4,
       "*LOAD_SEGMENT was not converted: N2 is blank, and a segment takes three corners at least, "
       "so that the load presses on no surface.",
       "/PLOAD", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    const int line = static_cast<int>(std::ranges::count(kLoaded, '\n')) + 2 + c.card_line;
    Model model(kLoaded + c.card);
    model.Convert();
    EXPECT_THAT(model.Messages(), ElementsAre(testing::Pair(c.number, HasSubstr(c.told))));
    if (!model.MessagePlaces().empty()) {
      EXPECT_EQ(std::get<2>(model.MessagePlaces()[0]), line);
    }
    EXPECT_THAT(model.All(c.made), SizeIs(c.count));
  }
}

TEST(SetLoadsAndSupports, OfSeveralCardsOnSetsThatDoNotExistAreToldOnceNamingEach) {
  Model model(Nodes(1) + "*LOAD_NODE_SET\n91,3\n*LOAD_NODE_SET\n92,3\n*LOAD_NODE_SET\n93,3\n");
  model.Convert();
  EXPECT_THAT(MissingTold(model),
              ElementsAre(testing::FieldsAre(
                  189u,
                  AllOf(HasSubstr("names node set 91, which does not exist; it and the other "
                                  "cards of its keyword that name a node set that does not exist, "
                                  "3 in all, in their field NSID, are not converted."),
                        HasSubstr("at line 5 (node set 91), at line 7 (node set 92) and at line 9 "
                                  "(node set 93)")),
                  5)));
  EXPECT_THAT(model.All("/CLOAD"), IsEmpty());
}

TEST(SetLoadsAndSupports, OnASetThatDoesNotExistAreToldAndNotConverted) {
  // Each card names set 21, which no deck holds, and the message that tells of it names it with
  // its kind; a card that names no set is told so.
  const struct {
    std::string cards;
    uint32_t message;
    std::string_view named;
  } cases[] = {
      {"*LOAD_NODE_SET\n21,1,0,1.0\n", 188,
       "node set 21, which does not exist, in its field NSID,"},
      {"*BOUNDARY_SPC_SET\n21,0,1\n", 188, "node set 21, which does not exist, in its field NSID,"},
      {"*BOUNDARY_PRESCRIBED_MOTION_SET\n21,1,0\n", 188,
       "node set 21, which does not exist, in its field NSID,"},
      {"*BOUNDARY_PRESCRIBED_MOTION_SET\n0,1,0\n", 37, ""},
      {"*BOUNDARY_PRESCRIBED_MOTION_SET_BOX\n21,1,0\n0\n", 188,
       "node set 21, which does not exist, in its field NSID,"},
      {"*BOUNDARY_PRESCRIBED_MOTION_SET_BOX\n0,1,0\n0\n", 37, ""},
      {"*LOAD_GRAVITY_PART_SET\n21,3\n", 188,
       "part set 21, which does not exist, in its field PSID,"},
      // The restriction's card names the set, and each load that it holds is not converted.
      {"*LOAD_BODY_Z\n0,1.0\n*LOAD_BODY_PARTS\n21\n", 188,
       "part set 21, which does not exist, in its field PSID of *LOAD_BODY_PARTS at line 7 of "
       "deck.k,"},
      {"*LOAD_SHELL_SET\n21,0,1.0\n", 188,
       "shell set 21, which does not exist, in its field ESID,"},
      {"*LOAD_SEGMENT_SET\n21,0,1.0,0.5\n", 188,
       "segment set 21, which does not exist, in its field SSID,"},
  };
  for (const auto& [cards, message, named] : cases) {
    SCOPED_TRACE(cards);
    Model model(Nodes(1) + cards);
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), ElementsAre(message));
    if (message == 188) {
      EXPECT_THAT(model.Messages()[0].second, HasSubstr(" names " + std::string(named)));
    }
    for (const char* keyword : {"/CLOAD", "/BCS", "/IMPVEL", "/GRAV", "/PLOAD", "/SENSOR"}) {
      EXPECT_THAT(model.All(keyword), IsEmpty()) << keyword;
    }
  }
}

TEST(BodyLoads, ShareOneSetOfAllNodesAndTurnTheirScale) {
  Model model(Nodes(2) + kCurve + "*LOAD_BODY_Z\n4,9.81\n*LOAD_BODY_X\n0,0.0,0,0,0,0,0\n");
  model.Convert();
  const std::vector<Target> loads = model.All("/GRAV");
  ASSERT_THAT(loads, SizeIs(2));
  EXPECT_EQ(loads[0].Text("DIR"), "Z");
  EXPECT_THAT(loads[0], HasValues({{"Fscale_Y", -9.81}, {"Ascale_x", 0}, {"funct_IDT", 4}}));
  EXPECT_THAT(loads[1], HasValues({{"Fscale_Y", -1}, {"funct_IDT", 0}}));
  const Target all = loads[0].Ref("grnod_ID");
  EXPECT_EQ(all.Text(At("KEY_type", 0)), "ALL");
  EXPECT_EQ(loads[1].Ref("grnod_ID").id(), all.id());
  EXPECT_THAT(model.All("/SET/GENERAL"), SizeIs(1));
}

// The load after those left out keeps its own scale and curve.
TEST(BodyLoads, InACoordinateSystemThatWasNotConvertedAreToldNotTakenAsGlobal) {
  Model model(Nodes(2) + "*LOAD_BODY_RZ\n0,3.5,0,9,9,9,77\n*LOAD_BODY_VECTOR\n0,4.5,0,0,0,0,77\n" +
              "1,0,0\n*LOAD_BODY_X\n0,5.5,0,0,0,0,77\n" + kCurve + "*LOAD_BODY_Y\n4,1.25\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(188, 188, 188));
  for (const auto& [number, text] : model.Messages())
    EXPECT_THAT(text, HasSubstr("coordinate system 77, which does not exist, in its field CID,"));
  EXPECT_THAT(model.All("/LOAD/CENTRI"), IsEmpty());
  ASSERT_THAT(model.All("/GRAV"), SizeIs(1));
  EXPECT_EQ(model.All("/GRAV")[0].Text("DIR"), "Y");
  EXPECT_THAT(model.All("/GRAV")[0],
              HasValues({{"Fscale_Y", -1.25}, {"Ascale_x", 0}, {"funct_IDT", 4}, {"skew_ID", 0}}));
}

TEST(BodyLoads, OfThePartsOfASetWhereverItStands) {
  Model model(Nodes(2) + "*LOAD_BODY_Y\n0,2.0\n*LOAD_BODY_PARTS\n5\n", {}, Groups({5}));
  model.Convert();
  EXPECT_THAT(model.All("/GRAV")[0], HasValues({{"grnod_ID", 5}, {"Fscale_Y", -2}}));
  EXPECT_THAT(model.All("/SET/GENERAL"), SizeIs(1));
  // The restriction went into the load: the mapping names it among the load's origins.
  const Target restricted = model.ConvertedFrom("*LOAD_BODY_PARTS", 0);
  ASSERT_TRUE(restricted);
  EXPECT_EQ(restricted.keyword(), "/GRAV");
}

TEST(BodyLoads, TurnAboutTheirCentreInAFrame) {
  Model model(Nodes(2) + "*LOAD_BODY_RY\n0,3.0,0,1.0,2.0,3.0\n");
  model.Convert();
  ASSERT_THAT(model.All("/LOAD/CENTRI"), SizeIs(1));
  const Target centri = model.All("/LOAD/CENTRI")[0];
  EXPECT_EQ(centri.Text("Dir"), "Y");
  EXPECT_THAT(centri, HasValues({{"Fscaley", -3}, {"Ascalex", 0}}));
  const Target frame = centri.Ref("frame_ID");
  EXPECT_EQ(frame.keyword(), "/FRAME/FIX");
  EXPECT_THAT(frame, HasValues({{"Ox", 1}, {"Oy", 2}, {"Oz", 3}, {"Y1", 1}, {"Z2", 1}}));
}

TEST(BodyLoads, AlongAVectorActInARightHandedSkewWhoseXAxisIsTheVector) {
  // For each vector, the y and z axes of the skew.
  const std::vector<std::pair<Triple, std::pair<Triple, Triple>>> cases = {
      {{0, 0, -1}, {{0, 1, 0}, {1, 0, 0}}},
      {{0, 2, 0}, {{0, 0, 1}, {1, 0, 0}}},
      {{0, 0, 0}, {{0, 1, 0}, {0, 0, 1}}},
  };
  for (const auto& [vector, axes] : cases) {
    Model model(Nodes(1) + Printf("*LOAD_BODY_VECTOR\n0,1.0,0,5.0,6.0,7.0\n%g,%g,%g\n", vector.x,
                                  vector.y, vector.z));
    model.Convert();
    const Target grav = model.All("/GRAV")[0];
    EXPECT_EQ(grav.Text("DIR"), "X");
    // The card takes its system from inputsystem only for an input type of 1.
    EXPECT_EQ(grav.Int("qrn_system_input_type"), 1);
    const Target skew = grav.Ref("inputsystem");
    EXPECT_THAT(skew, HasValues({{"Ox", 5},
                                 {"Oy", 6},
                                 {"Oz", 7},
                                 {"X1", axes.first.x},
                                 {"Y1", axes.first.y},
                                 {"Z1", axes.first.z},
                                 {"X2", axes.second.x},
                                 {"Y2", axes.second.y},
                                 {"Z2", axes.second.z}}));
  }
}

TEST(BodyLoads, InACoordinateSystemTakeItsAxes) {
  // Local x is global y, local y global z.
  Model model(Nodes(1) + "*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,0,1,0\n0,0,1\n" +
              "*LOAD_BODY_VECTOR\n0,1.0,0,0,0,0,7\n1,0,0\n*LOAD_BODY_RZ\n0,1.0,0,1,2,3,7\n");
  model.Convert();
  EXPECT_THAT(model.All("/GRAV")[0].Ref("inputsystem"),
              HasValues({{"X1", 1}, {"Y1", 0}, {"Z1", 0}, {"X2", 0}, {"Y2", 0}, {"Z2", -1}}));
  // The centre is given in the system's axes: local (1, 2, 3) is global (3, 1, 2).
  EXPECT_THAT(
      model.All("/LOAD/CENTRI")[0].Ref("frame_ID"),
      HasValues({{"Ox", 3}, {"Oy", 1}, {"Oz", 2}, {"X1", 0}, {"Z1", 1}, {"X2", 1}, {"Z2", 0}}));
}

TEST(BodyLoads, InAMovingSystemTakeTheAxesOfItsNodesAtTheStart) {
  // Local x is global y, local y global z, as the nodes first stand.
  Model model(
      "*NODE\n1,0,0,0\n2,0,2,0\n3,0,0,3\n*DEFINE_COORDINATE_NODES\n7,1,2,3,1\n"
      "*LOAD_BODY_VECTOR\n0,1.0,0,0,0,0,7\n1,0,0\n");
  model.Convert();
  EXPECT_THAT(model.All("/GRAV")[0].Ref("inputsystem"),
              HasValues({{"X1", 1}, {"Y1", 0}, {"Z1", 0}, {"X2", 0}, {"Y2", 0}, {"Z2", -1}}));
}

// A system that the deck lacks may be a skew of the block deck: a fixed one gives its axes and
// its origin to the centre of a rotation, a moving one its nodes, and the axes that its nodes have
// at the start to a vector (the skew's x axis is the global y axis there). The load follows the
// block deck's function.
TEST(BodyLoads, InASkewOfTheBlockDeckTakeItsAxes) {
  Model fixed(Nodes(1) + "*LOAD_BODY_RZ\n50,1.0,0,1,2,3,50\n", {}, test::BlockDeckOfEachKind());
  fixed.Convert();
  EXPECT_THAT(fixed.MessageNumbers(), IsEmpty());
  // Local (1, 2, 3) from (10, 0, 0) along x = z, y = y, z = -x is global (7, 2, 1).
  ASSERT_THAT(fixed.All("/LOAD/CENTRI"), SizeIs(1));
  EXPECT_THAT(fixed.All("/LOAD/CENTRI")[0].Ref("frame_ID"), HasValues({{"Ox", 7},
                                                                       {"Oy", 2},
                                                                       {"Oz", 1},
                                                                       {"X1", 0},
                                                                       {"Y1", 1},
                                                                       {"Z1", 0},
                                                                       {"X2", -1},
                                                                       {"Y2", 0},
                                                                       {"Z2", 0}}));

  Model moving(Nodes(1) +
                   "*LOAD_BODY_RZ\n50,1.0,0,0,0,0,60\n*LOAD_BODY_VECTOR\n50,1.0,0,0,0,0,60\n"
                   "1,0,0\n",
               {}, test::BlockDeckOfEachKind());
  moving.Convert();
  EXPECT_THAT(moving.MessageNumbers(), IsEmpty());
  ASSERT_THAT(moving.All("/LOAD/CENTRI"), SizeIs(1));
  const Target frame = moving.All("/LOAD/CENTRI")[0].Ref("frame_ID");
  EXPECT_EQ(frame.keyword(), "/FRAME/MOV");
  EXPECT_THAT(frame, HasValues({{"N1", 50}, {"N2", 52}, {"N3", 51}}));
  ASSERT_THAT(moving.All("/GRAV"), SizeIs(1));
  test::ExpectRightHandedAlong(moving.All("/GRAV")[0].Ref("inputsystem"), {0, 1, 0});
}

TEST(BodyLoads, TurningInAMovingFrameTellEachCoordinateOfTheCentreGiven) {
  // A moving frame turns about its first node: each coordinate of a centre is told by its own
  // name, and only those given (a centre of YC alone was told as XC).
  struct Case {
    std::string_view centre;
    std::vector<std::string_view> told;
  };
  const Case cases[] = {{"0,2.0,0", {"YC"}}, {"1.0,0,3.0", {"XC", "ZC"}}, {"0,0,0", {}}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.centre);
    Model model("*NODE\n1,0,0,0\n2,0,2,0\n3,0,0,3\n*DEFINE_COORDINATE_NODES\n7,1,2,3,1\n"
                "*LOAD_BODY_RX\n0,1.0,0," + std::string(each.centre) + ",7\n");
    model.Convert();
    ASSERT_THAT(model.All("/LOAD/CENTRI"), SizeIs(1));
    std::vector<std::string_view> told;
    for (const auto& [number, text] : model.Messages()) {
      for (const std::string_view field : {"XC", "YC", "ZC"}) {
        if (text.find("field " + std::string(field) + " ") != std::string::npos) told.push_back(field);
      }
    }
    EXPECT_EQ(told, each.told);
  }
}

TEST(BodyLoads, OfEveryNodeOrOfNoneSaidAreMadeOfTheRestrictionToo) {
  // PSID 0 and a negative PSID choose the load's nodes as a set does: the restriction is among
  // the load's origins whatever its PSID.
  for (const std::string_view parts : {"0", "-1"}) {
    SCOPED_TRACE(parts);
    Model model(Nodes(2) + "*LOAD_BODY_Y\n0,2.0\n*LOAD_BODY_PARTS\n" + std::string(parts) + "\n");
    model.Convert();
    const Target restricted = model.ConvertedFrom("*LOAD_BODY_PARTS", 0);
    ASSERT_TRUE(restricted);
    EXPECT_EQ(restricted.keyword(), "/GRAV");
  }
}

TEST(GravityLoads, OnAPartOrAPartSet) {
  Model model(Nodes(2) + kCurve + "*PART\np\n4\n*LOAD_GRAVITY_PART\n4,3,4,9.81\n" +
                  "*LOAD_GRAVITY_PART_SET\n8,1,0,0.0\n*LOAD_GRAVITY_PART\n4,4\n",
              {}, Groups({8}));
  model.Convert();
  const std::vector<Target> loads = model.All("/GRAV");
  // The acceleration has no default: a blank or 0 one loads nothing, as LS-DYNA reads it, and
  // makes nothing, with a note.
  ASSERT_THAT(loads, SizeIs(1));
  EXPECT_EQ(loads[0].Text("DIR"), "Z");
  EXPECT_THAT(loads[0], HasValues({{"Fscale_Y", -9.81}, {"Ascale_x", 0}, {"funct_IDT", 4}}));
  const Target parts = loads[0].Ref("grnod_ID");
  EXPECT_EQ(parts.Text(At("KEY_type", 0)), "PART");
  EXPECT_THAT(Members(parts), ElementsAre(4));
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(170, testing::HasSubstr("its ACCEL is 0")),
                          testing::Pair(170, testing::HasSubstr("*LOAD_GRAVITY_PART loads"))));

  Model unset(
      Nodes(2) + "*PART\np\n4\n*LOAD_GRAVITY_PART_SET\n8,1,,1.0\n*LOAD_GRAVITY_PART\n4,4,,2.0\n",
      {}, Groups({8}));
  unset.Convert();
  const std::vector<Target> given = unset.All("/GRAV");
  ASSERT_THAT(given, SizeIs(2));
  EXPECT_EQ(given[0].Text("DIR"), "X");
  EXPECT_THAT(given[0], HasValues({{"grnod_ID", 8}, {"Fscale_Y", -1}}));
  EXPECT_FALSE(given[1].GetValue(Key("DIR"), *std::make_unique<sdiValue>()));
  // DOF 4 names no direction of gravity: the load takes the default one, which is told.
  EXPECT_THAT(unset.Messages(),
              testing::Contains(testing::Pair(
                  22, testing::StartsWith("*LOAD_GRAVITY_PART: the field DOF is not converted"))));
}

TEST(BodyLoads, TellOfWhatTheBlockFormatHasNoPlaceFor) {
  // Per card: whether it is told, with message 22, of a curve for the rest before the run or of
  // a stage.
  const std::pair<std::string, bool> cases[] = {
      {"*LOAD_BODY_Z\n4,9.81,4\n", true},
      {"*LOAD_BODY_Z\n4,9.81\n", false},
      {"*LOAD_BODY_RX\n4,1.0,4\n", true},
      {"*PART\np\n4\n*LOAD_GRAVITY_PART\n4,3,4,9.81,4\n", true},
      {"*PART\np\n4\n*LOAD_GRAVITY_PART\n4,3,4,9.81,0,2\n", true},
      {"*PART\np\n4\n*LOAD_GRAVITY_PART\n4,3,4,9.81\n", false},
  };
  for (const auto& [cards, told] : cases) {
    SCOPED_TRACE(cards);
    Model model(Nodes(1) + kCurve + cards);
    model.Convert();
    EXPECT_EQ(model.MessageNumbers(), told ? std::vector<uint32_t>{22} : std::vector<uint32_t>{});
    // The load itself is converted all the same.
    EXPECT_THAT(model.All("/GRAV").size() + model.All("/LOAD/CENTRI").size(), 1u);
  }
}

TEST(RigidBodyLoads, ActOnTheMainNodeAndTellANonRigidPart) {
  Model model(Nodes(2) +
              "*PART\nrigid\n5,0,20\n*MAT_020\n20,7.8e-9,210000.0,0.3\n"
              "*PART\nsoft\n6,0,21\n*MAT_ELASTIC\n21,7.8e-9,210000.0,0.3\n"
              "*LOAD_RIGID_BODY\n5,3,0,0.0\n6,4,0,-2.5,0,1,2,1\n");
  Conversion& conversion = model.conversion();
  ConvertNodes(conversion);
  conversion.CreateNode({0, 0, 0}, 900);
  conversion.renumbering.rigid_body_main_nodes[5] = 900;
  ConvertRigidBodyLoads(conversion);
  conversion.missing_cards.Tell(conversion);
  model.Check();
  // The rigid material is known by its number too; a part that is not rigid is told at its load,
  // by its field and id, and what is told as not converted leaves nothing: no load, no set, no
  // skew.
  EXPECT_THAT(model.Messages(),
              ElementsAre(Pair(235, HasSubstr("LCID is blank or 0")),
                          Pair(4, HasSubstr("*LOAD_RIGID_BODY was not converted: PID names part "
                                            "6, which is not rigid"))));
  const std::vector<Target> loads = model.All("/CLOAD");
  ASSERT_THAT(loads, SizeIs(1));
  EXPECT_EQ(loads[0].Text("Dir"), "Z");
  EXPECT_THAT(loads[0], HasValues({{"Fscaley", 1}}));
  EXPECT_THAT(Members(loads[0].Ref("grnod_ID")), ElementsAre(900));
  EXPECT_THAT(model.All("/SET/GENERAL"), SizeIs(1));
  EXPECT_THAT(model.All("/SKEW"), IsEmpty());
}

TEST(RigidBodyLoads, WithTheirMainNodeActLikeThoseOfRigidParts) {
  Model model(Nodes(2) + "*LOAD_RIGID_BODY\n6,4,0,-2.5,0,1,2,1\n");
  Conversion& conversion = model.conversion();
  ConvertNodes(conversion);
  conversion.CreateNode({0, 0, 0}, 901);
  conversion.renumbering.rigid_body_main_nodes[6] = 901;
  ConvertRigidBodyLoads(conversion);
  model.Check();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> loads = model.All("/CLOAD");
  ASSERT_THAT(loads, SizeIs(1));
  EXPECT_THAT(loads[0], HasValues({{"Fscaley", -2.5}}));
  EXPECT_EQ(loads[0].Ref("skew_ID").keyword(), "/SKEW/MOV");
  EXPECT_THAT(Members(loads[0].Ref("grnod_ID")), ElementsAre(901));
}

// A follower of two nodes takes the body's main node for its plane, as a node load takes its
// node: M3 is blank, and the main node the conversion made is no node of the deck's to tell.
TEST(RigidBodyLoads, OfAFollowerOfTwoNodesTurnWithThePlaneOfThemAndTheMainNode) {
  for (const auto& [dof, dir] : {std::pair{"4", "X"}, std::pair{"8", "XX"}}) {
    SCOPED_TRACE(dof);
    Model model(Nodes(3) + "*PART\nrigid\n5,0,20\n*MAT_RIGID\n20,7.8e-9,210000.0,0.3\n" +
                "*LOAD_RIGID_BODY\n5," + dof + ",0,2.0,0,2,3\n");
    Conversion& conversion = model.conversion();
    ConvertNodes(conversion);
    const uint32_t main_node = conversion.CreateNode({0, 0, 0}).id();
    conversion.renumbering.rigid_body_main_nodes[5] = main_node;
    ConvertRigidBodyLoads(conversion);
    model.Check();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const std::vector<Target> loads = model.All("/CLOAD");
    ASSERT_THAT(loads, SizeIs(1));
    EXPECT_EQ(loads[0].Text("Dir"), dir);
    const Target skew = loads[0].Ref("skew_ID");
    EXPECT_EQ(skew.keyword(), "/SKEW/MOV");
    EXPECT_THAT(skew, HasValues({{"N1", 2}, {"N2", 3}, {"N3", main_node}}));
    EXPECT_THAT(Members(loads[0].Ref("grnod_ID")), ElementsAre(main_node));
  }
}

TEST(RigidBodyLoads, TakeADirectionOfZeroAsTheDefaultAlongX) {
  // LS-DYNA reads a DOF of 0 as a blank one: its default 1.
  for (const std::string dof : {"", "0"}) {
    SCOPED_TRACE(dof);
    Model model(Nodes(2) + "*LOAD_RIGID_BODY\n6," + dof + ",0,2.0\n");
    Conversion& conversion = model.conversion();
    ConvertNodes(conversion);
    conversion.CreateNode({0, 0, 0}, 901);
    conversion.renumbering.rigid_body_main_nodes[6] = 901;
    ConvertRigidBodyLoads(conversion);
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const std::vector<Target> loads = model.All("/CLOAD");
    ASSERT_THAT(loads, SizeIs(1));
    EXPECT_EQ(loads[0].Text("Dir"), "X");
  }
}

TEST(PressureLoads, OnSegmentsTurnTheirScaleAndStartAtTheirArrival) {
  Model model(Nodes(4) + kCurve + "*LOAD_SEGMENT\n4,2.5,0.01,1,2,3,4\n0,0.0,0.0,1,2,0\n" +
                  "*LOAD_SEGMENT_SET\n12,4,-3.0\n",
              {}, Groups({12}));
  model.Convert();
  const std::vector<Target> loads = model.All("/PLOAD");
  ASSERT_THAT(loads, SizeIs(2));
  EXPECT_THAT(loads[0], HasValues({{"Fscale_Y", -2.5}, {"functIDT", 4}}));
  const Target segment = loads[0].Ref("surf_ID");
  EXPECT_EQ(segment.Text(At("KEY_type", 0)), "SEG");
  EXPECT_THAT(segment.Ids(At("ids4", 0)), ElementsAre(4));
  EXPECT_THAT(loads[0].Ref("sensor_ID"), HasValues({{"Tdelay", 0.01}}));
  // Without a third node there is no segment, and no load: the card is told.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(4));
  EXPECT_THAT(loads[1], HasValues({{"Fscale_Y", 3}, {"surf_ID", 12}}));
}

// Segment loads after cards left out, on a node that the deck lacks or without a third corner,
// keep their own scale, curve, arrival and corners.
TEST(PressureLoads, OnSegmentsAfterCardsLeftOutKeepTheirOwnValues) {
  Model model(Nodes(5) + kCurve + "*DEFINE_CURVE\n5\n0.0,0.0\n1.0,2.0\n" +
              "*LOAD_SEGMENT\n5,7.5,0.07,1,2,3,9\n4,8.5,0.08,1,2,0,0\n"
              "4,1.5,0.02,1,2,3,4\n5,2.5,0.03,2,3,5,1\n");
  model.Convert();
  ASSERT_THAT(model.MessageNumbers(), testing::UnorderedElementsAre(188, 4));
  const std::vector<Target> loads = model.All("/PLOAD");
  ASSERT_THAT(loads, SizeIs(2));
  const struct {
    double scale, curve, arrival;
    std::vector<uint32_t> corners;
  } kept[] = {{1.5, 4, 0.02, {1, 2, 3, 4}}, {2.5, 5, 0.03, {2, 3, 5, 1}}};
  for (size_t at = 0; at < loads.size(); ++at) {
    SCOPED_TRACE(at);
    EXPECT_THAT(loads[at],
                HasValues({{"Fscale_Y", -kept[at].scale}, {"functIDT", kept[at].curve}}));
    EXPECT_THAT(loads[at].Ref("sensor_ID"), HasValues({{"Tdelay", kept[at].arrival}}));
    const Target segment = loads[at].Ref("surf_ID");
    EXPECT_EQ(segment.Text(At("KEY_type", 0)), "SEG");
    const char* const corners[] = {"ids1", "ids2", "ids3", "ids4"};
    for (size_t corner = 0; corner < 4; ++corner) {
      EXPECT_THAT(segment.Ids(At(corners[corner], 0)), ElementsAre(kept[at].corners[corner]))
          << corners[corner];
    }
  }
}

TEST(PressureLoads, OnShellsSortQuadranglesFromTrianglesAndGiveAZeroScaleItsDefault) {
  Model model(Nodes(4) + kCurve + "*PART\np\n1\n*ELEMENT_SHELL\n10,1,1,2,3,4\n11,1,1,2,3,3\n" +
                  "*LOAD_SHELL_ELEMENT\n10,4,2.0\n11,0,0.0,0.5\n*LOAD_SHELL_SET\n5,0,1.0\n",
              {}, Groups({5}));
  model.Convert();
  const std::vector<Target> loads = model.All("/PLOAD");
  ASSERT_THAT(loads, SizeIs(3));
  EXPECT_THAT(loads[0], HasValues({{"Fscale_Y", -2}, {"Ascale_x", 0}, {"functIDT", 4}}));
  EXPECT_EQ(loads[0].Ref("surf_ID").title(), "SH4N_SET_GENERAL_LOAD_SHELL0");
  EXPECT_EQ(loads[0].Ref("surf_ID").Text(At("KEY_type", 0)), "SHELL");
  // As LS-DYNA reads it, a scale of 0 is the default of 1.
  EXPECT_THAT(loads[1], HasValues({{"Fscale_Y", -1}}));
  EXPECT_EQ(loads[1].Ref("surf_ID").Text(At("KEY_type", 0)), "SH3N");
  EXPECT_THAT(loads[1].Ref("sensor_ID"), HasValues({{"Tdelay", 0.5}}));
  EXPECT_THAT(loads[2], HasValues({{"surf_ID", 5}}));
}

TEST(PressureLoads, OnAShellOrANodeThatIsNotThereAreToldAndNotConverted) {
  Model model(Nodes(4) +
              "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n" +
              "*ELEMENT_SHELL\n10,1,1,2,3,4\n" +
              "*LOAD_SHELL_ELEMENT\n12,0,1.0\n13,0,1.0\n*LOAD_SEGMENT\n0,1.0,0.0,1,2,3,9\n");
  model.Convert();
  // Once for each keyword and kind of what the cards name, at the first card, with their count.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(189, 188));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr("names element 12,"));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr("2 in all, in their field EID,"));
  EXPECT_THAT(model.Messages()[1].second, HasSubstr("names node 9, which does not exist, in its field N4,"));
  EXPECT_THAT(model.All("/PLOAD"), IsEmpty());
  EXPECT_THAT(model.All("/SET/GENERAL"), IsEmpty());
}

// A load whose curve is a function of a block deck in kg, m, s takes its times and its values in
// those units into its scales in the deck's: the abscissa's scale is the ratio of the seconds to
// the deck's time, the ordinate's the ratio of the field's own dimension times the load's scale,
// of the sign that the block load takes. Each row's dimension, and the ratios of each system of
// units, are written from the units themselves.
TEST(LoadCurves, OfABlockFunctionOfOtherUnitsTakeEachFieldsUnitIntoTheirScales) {
  const struct {
    std::string cards;
    std::string keyword;
    const char *x, *y;       ///< The scales of the abscissa and of the ordinate.
    test::Dimension value;   ///< Of the ordinate.
    double scale;            ///< The card's scale, of the block load's sign.
  } cases[] = {
      // A force and a moment on a node.
      {"*LOAD_NODE_POINT\n3,1,50,2.0\n", "/CLOAD", "Ascalex", "Fscaley", {1, 1, -2}, 2.0},
      {"*LOAD_NODE_POINT\n3,5,50,2.0\n", "/CLOAD", "Ascalex", "Fscaley", {1, 2, -2}, 2.0},
      // A pressure on a segment and on a shell, which presses along the negative normal.
      {"*LOAD_SEGMENT\n50,4.0,,1,2,3,4\n", "/PLOAD", "Ascale_x", "Fscale_Y", {1, -1, -2}, -4.0},
      {"*PART\np\n1\n*ELEMENT_SHELL\n10,1,1,2,3,4\n*LOAD_SHELL_ELEMENT\n10,50,3.0\n",
       "/PLOAD",
       "Ascale_x",
       "Fscale_Y",
       {1, -1, -2},
       -3.0},
      // A body's acceleration, and its angular velocity.
      {"*LOAD_BODY_Z\n50,9.81\n", "/GRAV", "Ascale_x", "Fscale_Y", {0, 1, -2}, -9.81},
      {"*LOAD_BODY_RX\n50,2.0\n", "/LOAD/CENTRI", "Ascalex", "Fscaley", {0, 0, -1}, -2.0},
      // A part's gravity, whose curve is a factor of ACCEL, of no dimension, by time.
      {"*PART\np\n1\n*ELEMENT_SHELL\n10,1,1,2,3,4\n*LOAD_GRAVITY_PART\n1,3,50,9.81\n",
       "/GRAV",
       "Ascale_x",
       "Fscale_Y",
       {0, 0, 0},
       -9.81},
  };
  for (const test::UnitRatios& units : test::kOtherUnits) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(units.card) + "\n" + c.cards);
      Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n" + Nodes(4) + c.cards, {},
                  test::BlockDeckOfEachKind());
      model.Convert();
      const std::vector<Target> loads = model.All(c.keyword);
      ASSERT_THAT(loads, SizeIs(1));
      const double unit = units.Of(c.value);
      // A scale of 0 is the block format's default of 1.
      const double x = loads[0].Real(c.x);
      EXPECT_DOUBLE_EQ(x == 0 ? 1 : x, units.time);
      EXPECT_THAT(loads[0], HasValues({{c.y, c.scale * unit}}));
    }
  }
}

// An imposed motion whose curve is a function of a block deck in kg, m, s: its times put into the
// deck's, by a copy where they differ, as the motion has no scale of its abscissa; its values, a
// velocity, an acceleration or a displacement, or of an angle's motion of no length, by the copy or
// by its scale. What acts, the points times the scale, is checked against the units themselves.
TEST(ImposedMotions, OfABlockFunctionOfOtherUnitsMoveByWhatItGivesInTheDecksUnits) {
  const struct {
    int dof, vad;
    std::string keyword;
    const char *curve, *scale;
    test::Dimension value;
  } cases[] = {
      {1, 0, "/IMPVEL", "funct_IDT", "Scale_y", {0, 1, -1}},
      {1, 1, "/IMPACC", "funct_IDT", "Fscale_Y", {0, 1, -2}},
      {1, 2, "/IMPDISP", "Ifunct", "Scale_y", {0, 1, 0}},
      {5, 0, "/IMPVEL", "funct_IDT", "Scale_y", {0, 0, -1}},
      {5, 2, "/IMPDISP", "Ifunct", "Scale_y", {0, 0, 0}},
  };
  for (const test::UnitRatios& units : test::kOtherUnits) {
    for (const auto& c : cases) {
      SCOPED_TRACE(Printf("%s DOF %d VAD %d", units.card, c.dof, c.vad));
      Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n" + Nodes(4) +
                      Printf("*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,%d,%d,50,3.0\n", c.dof, c.vad),
                  {}, test::BlockDeckOfEachKind());
      model.Convert();
      const std::vector<Target> motions = model.All(c.keyword);
      ASSERT_THAT(motions, SizeIs(1));
      const Target function = motions[0].Ref(c.curve);
      ASSERT_TRUE(function);
      std::vector<double> acting = test::MovedPoints(function);
      for (size_t i = 1; i < acting.size(); i += 2) acting[i] *= motions[0].Real(c.scale);
      const double value = 3.0 * units.Of(c.value);
      EXPECT_THAT(acting, testing::Pointwise(testing::DoubleNear(1e-9),
                                             std::vector<double>{0, 0, units.time, value}));
    }
  }
}

// A load's scale keeps the sign that the deck gives it, on either side of zero: a node's force
// and an imposed motion take SF as it stands; a gravity takes ACCEL negated, a body load its scale
// negated, and a pressure SF negated, as the block load pulls against what LS-DYNA's pushes along.
TEST(Loads, KeepTheSignOfTheirScaleOnEitherSideOfZero) {
  const std::string part = "*PART\np\n4\n*ELEMENT_SHELL\n10,4,1,2,3,4\n";
  const struct {
    std::string cards;
    std::string keyword;
    const char* scale;
    double expected;
  } cases[] = {
      {"*LOAD_NODE_POINT\n3,1,4,-2.0\n", "/CLOAD", "Fscaley", -2.0},
      {"*LOAD_NODE_POINT\n3,1,4,2.0\n", "/CLOAD", "Fscaley", 2.0},
      {part + "*LOAD_GRAVITY_PART\n4,3,4,-9.81\n", "/GRAV", "Fscale_Y", 9.81},
      {part + "*LOAD_GRAVITY_PART\n4,3,4,9.81\n", "/GRAV", "Fscale_Y", -9.81},
      {"*LOAD_GRAVITY_PART_SET\n8,1,4,-2.5\n", "/GRAV", "Fscale_Y", 2.5},
      {"*LOAD_BODY_Z\n4,-9.81\n", "/GRAV", "Fscale_Y", 9.81},
      {"*LOAD_BODY_RX\n4,-2.0\n", "/LOAD/CENTRI", "Fscaley", 2.0},
      {"*LOAD_SEGMENT\n4,-4.0,,1,2,3,4\n", "/PLOAD", "Fscale_Y", 4.0},
      {part + "*LOAD_SHELL_ELEMENT\n10,4,-3.0\n", "/PLOAD", "Fscale_Y", 3.0},
      {part + "*LOAD_SHELL_ELEMENT\n10,4,3.0\n", "/PLOAD", "Fscale_Y", -3.0},
      // A motion's scale as it stands.
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,1,0,4,-3.0\n", "/IMPVEL", "Scale_y", -3.0},
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,1,2,4,-0.5\n", "/IMPDISP", "Scale_y", -0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(Nodes(4) + kCurve + c.cards, {}, Groups({8}));
    model.Convert();
    const std::vector<Target> loads = model.All(c.keyword);
    ASSERT_THAT(loads, SizeIs(1));
    EXPECT_THAT(loads[0], HasValues({{c.scale, c.expected}}));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
