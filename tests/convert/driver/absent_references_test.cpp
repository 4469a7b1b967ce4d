#include "convert/kit/conversion_kit.hpp"

// A field that names what the deck lacks stops LS-DYNA: the conversion tells it at the card, with
// the field and the id, and leaves nothing in the model that names what is not there.

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

const std::string kShell =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,1,1\n*SECTION_SHELL\n1,16\n1.0\n"
    "*ELEMENT_SHELL\n1,1,1,2,3,4\n*DEFINE_CURVE\n8\n0,0\n1,1\n*CONTROL_UNITS\nmm,ms,kg\n";
const std::string kElastic = "*MAT_ELASTIC\n1,7.8e-9,210000,0.3\n";

TEST(AbsentReferences, AreToldWithTheirFieldAndId) {
  struct Case {
    std::string cards;
    uint32_t number;
    /// What the message says after the card's name.
    const char* told;
  };
  const Case cases[] = {
      // A curve of a material, one of a load, one of a field that is not converted.
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,7.8e-9,210000,0.3,200,1000\n0,0,8,99\n", 185,
       "names curve 99, which does not exist, in its field LCSR; it is converted without it."},
      {kElastic + "*LOAD_BODY_Z\n8,1.0,99\n", 185,
       "names curve 99, which does not exist, in its field LCIDDR"},
      {kElastic + "*DAMPING_RELATIVE\n0.1,8,1,99\n", 185,
       "names part set 99, which does not exist, in its field PSID"},
      {kElastic + "*SET_NODE_LIST\n5\n1,2\n*BOUNDARY_PRESCRIBED_MOTION_SET\n5,4,0,8,1.0,99\n", 185,
       "names vector 99, which does not exist, in its field VID"},
      // A card that is nothing without what it names: a sensor of a part, the stresses of an
      // element, the reference place of a node.
      {kElastic + "*PART_SENSOR\n99\n", 188,
       "names part 99, which does not exist, in its field PID, and was not converted."},
      {kElastic + "*INITIAL_STRESS_SHELL\n99,1,1\n0.0,1.0,2.0,3.0,4.0,5.0,6.0,7.0\n", 188,
       "names element 99, which does not exist, in its field EID"},
      {kElastic + "*INITIAL_FOAM_REFERENCE_GEOMETRY\n"
                  "      99             0.0             0.0             0.0\n",
       188, "names node 99, which does not exist, in its field NID"},
      // What an addition names: the material it adds to.
      {kElastic + "*MAT_ADD_EROSION\n99\n0,0,0,0,0,1,1\n", 188,
       "names material 99, which does not exist, in its field MID"},
      // The hourglass card of a composite part, and the system of a discrete beam's section,
      // which no pass tells of itself.
      {kElastic + "*PART_COMPOSITE\nc\n2,0,0,0,0,99\n1,0.5,0.0\n*ELEMENT_SHELL\n2,2,1,2,3,4\n", 185,
       "*PART_COMPOSITE 2 (c) names hourglass control 99, which does not exist, in its field HGID"},
      {kElastic + "*PART\nb\n5,5,1\n*SECTION_BEAM\n5,6,1.0,2,0\n1.0,0.0,99\n"
                  "*ELEMENT_BEAM\n5,5,1,2\n",
       185, "*SECTION_BEAM 5 names coordinate system 99, which does not exist, in its field CID"},
      // Fields that the card fills from another are named by the one the deck writes: the system
      // of the material axes is -AOPT, the integration rule -QR/IRID.
      {"*MAT_ORTHOTROPIC_ELASTIC\n1,7.8e-9,100,200,300,0.1,0.1,0.1\n50,50,50,-99\n\n\n", 185,
       "*MAT_ORTHOTROPIC_ELASTIC 1 names coordinate system 99, which does not exist, in its field "
       "AOPT;"},
      {kElastic + "*PART\nq\n6,6,1\n*SECTION_SHELL\n6,16,,,,-5\n1.0\n*ELEMENT_SHELL\n6,6,1,2,3,4\n",
       185,
       "*SECTION_SHELL 6 names integration rule 5, which does not exist, in its field QR/IRID;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(kShell + c.cards);
    model.Convert();
    EXPECT_THAT(model.Messages(), Contains(Pair(c.number, HasSubstr(c.told))));
    // Nothing refers to what the model lacks.
    model.Check();
  }
}

TEST(AbsentReferences, AreToldOnceForTheCardsOfAKeyword) {
  Model model(kShell + kElastic + "*LOAD_BODY_X\n8,1.0,99\n*LOAD_BODY_Y\n8,1.0,98\n" +
              "*DAMPING_RELATIVE\n0.1,8,1,97\n");
  model.Convert();
  const auto messages = model.Messages();
  // Each keyword is told on its own; the load's two cards are one keyword family each.
  EXPECT_THAT(messages, Contains(Pair(185, HasSubstr("*LOAD_BODY_X names curve 99"))));
  EXPECT_THAT(messages, Contains(Pair(185, HasSubstr("*LOAD_BODY_Y names curve 98"))));
  EXPECT_THAT(messages, Contains(Pair(185, HasSubstr("part set 97"))));

  Model two(kShell + kElastic + "*DAMPING_RELATIVE\n0.1,8,1,97\n*DAMPING_RELATIVE\n0.2,8,1,96\n");
  two.Convert();
  EXPECT_THAT(two.Messages(),
              Contains(Pair(186, HasSubstr("names part set 97, which does not exist; it and the "
                                           "other cards of its keyword that name a part set that "
                                           "does not exist, 2 in all, are converted without it; the "
                                           "field is PSID. They are at line 24 (part set 97) "
                                           "and at line 26 (part set 96)."))));
}

TEST(AbsentReferences, AreNotToldAgainNorWhereTheModelHasThem) {
  // The converter tells the missing yield curve itself, with its id.
  Model own(kShell +
            "*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,7.8e-9,210000,0.3,200,1000\n"
            "0,0,99\n0,0.1\n200,300\n");
  own.Convert();
  EXPECT_THAT(own.Messages(), Contains(Pair(105, HasSubstr("names curve 99"))));
  EXPECT_THAT(own.Messages(), Each(Pair(Not(185), testing::_)));

  // A curve and a set that the deck has.
  Model whole(kShell + kElastic + "*SET_PART_LIST\n5\n1\n*DAMPING_RELATIVE\n0.1,8,1,5\n" +
              "*LOAD_BODY_Z\n8,1.0,8\n");
  whole.Convert();
  EXPECT_THAT(whole.Messages(), Each(Pair(Not(185), testing::_)));
}

}  // namespace
}  // namespace quarion::sdiD2Q
