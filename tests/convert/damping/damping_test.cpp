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
using testing::UnorderedElementsAre;

/// The plain /DAMP entities, which a walk over "/DAMP" gives among all other kinds.
std::vector<Target> PlainDampings(Model& model) {
  std::vector<Target> plain;
  for (const Target& damping : model.All("/DAMP")) {
    if (damping.keyword() == "/DAMP") plain.push_back(damping);
  }
  return plain;
}

// Parts 1 and 2 of one shell each; part 2 is rigid.
const std::string kMesh =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,2\n6,1,0,2\n7,1,1,2\n8,0,1,2\n"
    "*PART\nsoft\n1,1,6\n*PART\nrigid\n2,1,7\n*SECTION_SHELL\n1\n1.0\n"
    "*MAT_ELASTIC\n6,7.8e-9,210000,0.3\n*MAT_RIGID\n7,7.8e-9,210000,0.3\n"
    "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n"
    "*DEFINE_CURVE\n12\n0.0,1.0\n1.0,1.0\n";

const std::map<std::string, double> kEvenFactors = {{"Alpha_x", 1},  {"Alpha_y", 1},
                                                    {"Alpha_z", 1},  {"Alpha_xx", 1},
                                                    {"Alpha_yy", 1}, {"Alpha_zz", 1}};

TEST(GlobalDamping, DampsEveryNodeByItsConstantOrItsCurve) {
  Model model(kMesh +
              "*DAMPING_GLOBAL\n0,0.05\n"
              "*DAMPING_GLOBAL\n12,0.05\n"
              "*DAMPING_GLOBAL\n0,0.05,0.5\n"
              "*DAMPING_GLOBAL\n0,0.05,0.1,0.2,0.3,0.4,0.5,0.6\n");
  model.Convert();
  const std::vector<Target> dampings = model.All("/DAMP/FUNCT");
  ASSERT_THAT(dampings, SizeIs(4));
  EXPECT_THAT(dampings[0], HasValues({{"Alpha", 0.05}, {"FuncID", 0}}));
  EXPECT_THAT(dampings[0], HasValues(kEvenFactors));
  sdiValue option;
  ASSERT_TRUE(dampings[0].GetValue(Key("Mass_Damp_Factor_Option"), option));
  bool on = false;
  EXPECT_TRUE(option.GetValue(on) && on);
  const Target all = dampings[0].Ref("grnod_id");
  EXPECT_EQ(all.Count("clausesmax"), 1u);
  EXPECT_EQ(all.Text(At("KEY_type", 0)), "ALL");
  EXPECT_NE(dampings[1].Id("grnod_id"), all.id());
  // A curve gives the constant, whatever VALDAMP holds.
  EXPECT_THAT(dampings[1], HasValues({{"Alpha", 1}, {"FuncID", 12}}));
  // One factor given leaves the others at 0.
  EXPECT_THAT(dampings[2], HasValues({{"Alpha_x", 0.5}, {"Alpha_y", 0}, {"Alpha_zz", 0}}));
  // STX, STY, STZ, SRX, SRY and SRZ scale the directions in that order.
  EXPECT_THAT(dampings[3], HasValues({{"Alpha_x", 0.1},
                                      {"Alpha_y", 0.2},
                                      {"Alpha_z", 0.3},
                                      {"Alpha_xx", 0.4},
                                      {"Alpha_yy", 0.5},
                                      {"Alpha_zz", 0.6}}));
}

TEST(PartDamping, OfAPartGetAGroupOfItAndOfASetTheConvertedSet) {
  Model model(kMesh +
              "*SET_PART_LIST\n4\n1,2\n"
              "*DAMPING_PART_STIFFNESS\n1,-0.02\n"
              "*DAMPING_PART_STIFFNESS_SET\n4,0.0\n"
              "*DAMPING_PART_MASS\n1,12,2.5,1\n0.7,0,0.2,0.3,0.4,0.5\n"
              "*DAMPING_PART_MASS_SET\n4,12,2.5,2\n"
              "*DAMPING_PART_MASS\n99,12\n*DAMPING_PART_MASS\n1,12,0.0\n");
  model.Convert();
  const std::vector<Target> stiffness = PlainDampings(model);
  ASSERT_THAT(stiffness, SizeIs(2));
  EXPECT_THAT(stiffness[0], HasValues({{"Beta", 0.02}}));
  const Target part = stiffness[0].Ref("grnod_id");
  EXPECT_EQ(part.Text(At("KEY_type", 0)), "PART");
  EXPECT_THAT(Members(part), ElementsAre(1));
  const uint32_t set = model.ConvertedFrom("*SET_PART", 4).id();
  EXPECT_THAT(stiffness[1], HasValues({{"Beta", 0}, {"grnod_id", set}}));

  const std::vector<Target> mass = model.All("/DAMP/FUNCT");
  ASSERT_THAT(mass, SizeIs(3));
  // The factors of FLAG 1 are taken as given.
  EXPECT_THAT(mass[0], HasValues({{"FuncID", 12},
                                  {"Alpha", 2.5},
                                  {"Alpha_x", 0.7},
                                  {"Alpha_y", 0},
                                  {"Alpha_z", 0.2},
                                  {"Alpha_xx", 0.3},
                                  {"Alpha_yy", 0.4},
                                  {"Alpha_zz", 0.5},
                                  {"Mass_Damp_Factor_Option", 1}}));
  EXPECT_FALSE(HasValue(mass[1], "Mass_Damp_Factor_Option"));
  // LS-DYNA reads a scale of 0 as a blank one, its default of 1.
  EXPECT_THAT(mass[2], HasValues({{"Alpha", 1.0}}));
  EXPECT_THAT(Members(mass[0].Ref("grnod_id")), ElementsAre(1));
  // Without FLAG 1 the factors are not given: all are 0, not the even 1 of global damping.
  EXPECT_THAT(mass[1], HasValues({{"Alpha_x", 0}, {"Alpha_zz", 0}, {"grnod_id", set}}));
  // A part that does not exist would leave the damping acting on nothing: it is told, and makes
  // neither a damping nor a group.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(188));
  EXPECT_THAT(model.Messages()[0].second,
              testing::HasSubstr("names part 99, which does not exist, in its field PID, and was "
                                 "not converted."));
  // The part set's, the rigid body's and one for each damping of a part.
  EXPECT_THAT(model.All("/SET/GENERAL"), SizeIs(5));
}

// A part set field may name a group of parts of the block deck, which a field of nodes cannot
// name: the damping takes the group's parts as a set of them, and a group of a box is told.
TEST(PartDamping, OfAGroupOfPartsOfTheBlockDeckTakeItsParts) {
  std::string block = test::BlockDeckOfEachKind(
      "/GRPART/GENE/71\nranges\n         1         2\n"
      "/GRPART/BOX/74\nin a box\n        50\n");
  for (const char* card :
       {"*DAMPING_PART_STIFFNESS_SET\n71,0.0\n", "*DAMPING_PART_MASS_SET\n71,12,2.5\n",
        "*DAMPING_RELATIVE\n0.1,10.0,2,71\n"}) {
    SCOPED_TRACE(card);
    Model model(kMesh + card, {}, block);
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    std::vector<Target> dampings = model.All("/DAMP");
    ASSERT_THAT(dampings, SizeIs(1));
    const Target nodes = dampings[0].Ref("grnod_id");
    ASSERT_TRUE(nodes);
    EXPECT_EQ(nodes.keyword(), "/SET/GENERAL");
    EXPECT_EQ(nodes.Text(At("KEY_type", 0)), "PART");
    EXPECT_THAT(Members(nodes), ElementsAre(1, 2));
  }
  Model boxed(kMesh + "*DAMPING_PART_STIFFNESS_SET\n74,0.0\n", {}, block);
  boxed.Convert();
  // One message for the one cause: the box, which the conversion cannot list.
  EXPECT_THAT(boxed.Messages(),
              ElementsAre(testing::Pair(132, testing::HasSubstr("names /GRPART/BOX 74, which "
                                                                "selects by boxes"))));
}

TEST(PartDamping, ByAFractionOfCriticalDampingNeedTheTimeStepOfMassScaling) {
  struct Case {
    std::string timestep;
    bool has_beta;
    double beta;
  };
  for (const Case& deck : {Case{"*CONTROL_TIMESTEP\n0,0.9,0,0,-2.0e-6\n", true, 2.0e-7},
                           Case{"*CONTROL_TIMESTEP\n0,0.9\n", true, 0}, Case{"", false, 0}}) {
    SCOPED_TRACE(deck.timestep);
    Model model(kMesh + deck.timestep + "*DAMPING_PART_STIFFNESS\n1,0.1\n");
    model.Convert();
    ASSERT_THAT(PlainDampings(model), SizeIs(1));
    const Target damping = PlainDampings(model)[0];
    EXPECT_EQ(HasValue(damping, "Beta"), deck.has_beta);
    if (deck.has_beta) {
      EXPECT_DOUBLE_EQ(damping.Real("Beta"), deck.beta);
    }
    // Without the step the fraction damps nothing, which changes the run: an error that says so.
    if (deck.beta != 0) {
      EXPECT_THAT(model.MessageNumbers(), testing::IsEmpty());
    } else {
      ASSERT_THAT(model.MessageNumbers(), ElementsAre(50));
      EXPECT_THAT(model.Messages()[0].second,
                  testing::HasSubstr("the field COEF is not converted, and the model behaves "
                                     "otherwise without it: its parts are not damped"));
    }
  }
}

// LS-DYNA numbers a nodal rigid body among the parts: PIDRB may name one.
TEST(RelativeDamping, FollowsANodalRigidBodyByItsPartId) {
  Model model(kMesh +
              "*SET_NODE_LIST\n5\n5,6,7\n*CONSTRAINED_NODAL_RIGID_BODY\n9,,5\n"
              "*SET_PART_LIST\n4\n1\n*DAMPING_RELATIVE\n0.1,2.0,9,4\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const Target body = model.ConvertedFrom("*CONSTRAINED_NODAL_RIGID_BODY", 9);
  ASSERT_TRUE(body);
  ASSERT_THAT(model.All("/DAMP/VREL"), SizeIs(1));
  EXPECT_EQ(model.All("/DAMP/VREL")[0].Id("RbodyID"), body.id());
}

TEST(RelativeDamping, FollowsTheRigidBodyOfItsRigidPart) {
  // Parts 2 and 3 share their rigid material, and each has a body of its own.
  Model model(kMesh +
              "*PART\nrigid too\n3,1,7\n*ELEMENT_SHELL\n3,3,1,2,6,5\n*SET_PART_LIST\n4\n1\n"
              "*DAMPING_RELATIVE\n0.1,2.0,2,4,0,12\n"
              "*DAMPING_RELATIVE\n0.1,2.0,1,4\n"
              "*DAMPING_RELATIVE\n0.1,2.0,3,4\n");
  model.Convert();
  const std::vector<Target> dampings = model.All("/DAMP/VREL");
  ASSERT_THAT(dampings, SizeIs(3));
  ASSERT_THAT(model.All("/RBODY"), SizeIs(2));
  const uint32_t set = model.ConvertedFrom("*SET_PART", 4).id();
  EXPECT_THAT(dampings[0],
              HasValues({{"Alpha_x", 0.1}, {"Freq", 2}, {"grnod_id", set}, {"FuncID", 12}}));
  EXPECT_EQ(dampings[0].Ref("RbodyID").title(), "rigid_PART_2");
  EXPECT_EQ(dampings[2].Ref("RbodyID").title(), "rigid_PART_3");
  // A part that is not rigid has no body to follow: the damping is relative to the ground, and
  // told so.
  EXPECT_FALSE(HasValue(dampings[1], "RbodyID"));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(80));
}

TEST(Damping, ByACurveTheDeckLacksIsToldNotBoundToAnotherFunction) {
  // Curve 13, one above the deck's, is the id a function made for another card would take.
  Model model(kMesh + "*PART\nrigid too\n3,1,7\n*ELEMENT_SHELL\n3,3,1,2,6,5\n" +
              "*DAMPING_GLOBAL\n13,0.05\n*DAMPING_PART_MASS\n1,13,2.5\n" +
              "*DAMPING_RELATIVE\n0.1,2.0,2,0,0,13\n");
  model.Convert();
  // Mass damping by a curve is nothing without it; relative damping only loses its scale.
  EXPECT_THAT(model.MessageNumbers(), UnorderedElementsAre(188, 188, 185));
  EXPECT_THAT(model.All("/DAMP/FUNCT"), IsEmpty());
  const std::vector<Target> relative = model.All("/DAMP/VREL");
  ASSERT_THAT(relative, SizeIs(1));
  EXPECT_FALSE(HasValue(relative[0], "FuncID"));
}

// A curve, part or set that a damping card names and the deck lacks is told at the card by its
// field: a damping that is nothing without its curve is not made, the others are made without it.
TEST(Damping, TellsTheFieldThatNamesWhatTheDeckLacks) {
  const test::ToldAtItsCard cases[] = {
      {"*DAMPING_GLOBAL\n77,0.05\n", 188, "curve 77, which does not exist, in its field LCID,",
       "/DAMP/FUNCT", 0},
      {"*DAMPING_PART_MASS\n1,77,2.5\n", 188, "curve 77, which does not exist, in its field LCID,",
       "/DAMP/FUNCT", 0},
      // A card whose one part or part set the deck lacks would damp nothing.
      {"*DAMPING_PART_MASS\n99,12,2.5\n", 188, "part 99, which does not exist, in its field PID,",
       "/DAMP/FUNCT", 0},
      {"*DAMPING_PART_MASS_SET\n91,12,2.5\n", 188,
       "part set 91, which does not exist, in its field PSID,", "/DAMP/FUNCT", 0},
      {"*DAMPING_PART_STIFFNESS\n99,-0.1\n", 188,
       "part 99, which does not exist, in its field PID,", "/DAMP", 0},
      {"*DAMPING_PART_STIFFNESS_SET\n91,-0.1\n", 188,
       "part set 91, which does not exist, in its field PSID,", "/DAMP", 0},
      {"*DAMPING_RELATIVE\n0.1,2.0,2,91\n", 188,
       "part set 91, which does not exist, in its field PSID,", "/DAMP/VREL", 0},
      {"*DAMPING_RELATIVE\n0.1,2.0,2,0,0,77\n", 185,
       "curve 77, which does not exist, in its field LCID;", "/DAMP/VREL", 1},
      {"*DAMPING_RELATIVE\n0.1,2.0,99\n", 185, "part 99, which does not exist, in its field PIDRB;",
       "/DAMP/VREL", 1},
      {"*DAMPING_FREQUENCY_RANGE\n0.05,1.0,100.0,92\n", 188,
       "part set 92, which does not exist, in its field PSID,", "/DAMP/FREQUENCY_RANGE", 0},
  };
  test::ExpectEachToldAtItsCard(kMesh, cases);
}

TEST(Damping, ByACurveOfTheRelaxationAloneIsNotAppliedAndTold) {
  // LS-DYNA applies a curve of SIDR 1 in the dynamic relaxation alone, which the run has not: the
  // damping that it scales would act throughout.
  for (const std::string sidr : {"", "1"}) {
    SCOPED_TRACE(sidr);
    Model model(kMesh + "*DEFINE_CURVE\n13," + sidr +
                "\n0.0,1.0\n1.0,1.0\n*DAMPING_GLOBAL\n13\n*DAMPING_PART_MASS\n1,13\n"
                "*DAMPING_RELATIVE\n0.1,2.0,2,0,0,13\n");
    model.Convert();
    const size_t made = sidr.empty() ? 1 : 0;
    EXPECT_THAT(model.All("/DAMP/FUNCT"), SizeIs(2 * made));
    EXPECT_THAT(model.All("/DAMP/VREL"), SizeIs(made));
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages())
      if (number == 4) told.push_back(text);
    EXPECT_THAT(told, SizeIs(3 * (1 - made)));
    for (const std::string& text : told)
      EXPECT_THAT(text, testing::HasSubstr("LCID names curve 13"));
  }
}

TEST(FrequencyRangeDamping, WithoutASetDampsAllThatTheOthersDoNot) {
  Model model(kMesh +
              "*SET_PART_LIST\n9\n1\n*SET_PART_LIST\n4\n2\n"
              "*DAMPING_FREQUENCY_RANGE\n0.02,1.0,100.0,9\n"
              "*DAMPING_FREQUENCY_RANGE\n0.03,1.0,100.0,0\n"
              "*DAMPING_FREQUENCY_RANGE\n0.02,1.0,100.0,4\n"
              "*DAMPING_FREQUENCY_RANGE\n0.02,1.0,100.0,9\n");
  model.Convert();
  const std::vector<Target> dampings = model.All("/DAMP/FREQUENCY_RANGE");
  ASSERT_THAT(dampings, SizeIs(4));
  const uint32_t set9 = model.ConvertedFrom("*SET_PART", 9).id();
  const uint32_t set4 = model.ConvertedFrom("*SET_PART", 4).id();
  EXPECT_THAT(
      dampings[0],
      HasValues({{"Cdamp", 0.02}, {"Freq_low", 1}, {"Freq_high", 100}, {"grpart_id", set9}}));
  const Target rest = dampings[1].Ref("grpart_id");
  EXPECT_EQ(rest.Count("clausesmax"), 3u);
  EXPECT_EQ(rest.Text(At("KEY_type", 0)), "ALL");
  // In ascending order of the LS-DYNA ids, whatever the order of the cards.
  for (size_t clause : {1u, 2u}) {
    EXPECT_EQ(rest.Text(At("KEY_type", clause)), "SET");
    EXPECT_EQ(rest.Int(At("opt_D", clause)), 1);
  }
  EXPECT_THAT(Members(rest, 1), ElementsAre(set4));
  EXPECT_THAT(Members(rest, 2), ElementsAre(set9));
}

TEST(Damping, CardsThatShareAnIdKeepDistinctOnes) {
  Model model(kMesh + "*DAMPING_GLOBAL\n0,0.05\n*DAMPING_PART_STIFFNESS\n1,-0.02\n");
  model.Convert();
  ASSERT_THAT(model.All("/DAMP/FUNCT"), SizeIs(1));
  ASSERT_THAT(PlainDampings(model), SizeIs(1));
  EXPECT_NE(model.All("/DAMP/FUNCT")[0].id(), PlainDampings(model)[0].id());
}

// A damping whose curve is a function of a block deck in kg, m, s, from (0, 0) to (1, 1), names a
// copy of it in the deck's units: a damping constant, per time, by time. The ratios of each
// system of units are written from the units themselves.
TEST(Damping, ByAFunctionOfABlockDeckOfOtherUnitsTakeItInTheDecksUnits) {
  for (const test::UnitRatios& units : test::kOtherUnits) {
    for (const std::string damping : {"*DAMPING_GLOBAL\n50\n", "*DAMPING_PART_MASS\n1,50\n"}) {
      SCOPED_TRACE(std::string(units.card) + "\n" + damping);
      Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n" + kMesh + damping, {},
                  test::BlockDeckOfEachKind());
      model.Convert();
      std::vector<Target> named;
      for (const Target& made : model.All("/DAMP"))
        if (const Target function = made.Ref(Maybe("FuncID"))) named.push_back(function);
      ASSERT_THAT(named, SizeIs(1));
      EXPECT_NE(named[0].id(), 50u);
      EXPECT_THAT(named[0].Reals("points"),
                  testing::Pointwise(testing::DoubleNear(1e-12),
                                     std::vector<double>{0, 0, units.time, 1 / units.time}));
    }
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
