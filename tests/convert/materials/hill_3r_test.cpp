/*
 * Converts shell decks with an anisotropic material and checks how its hardening rule decides the
 * yield curve of the law. A linear rule makes a new curve from two constants, a curve rule refers
 * to the deck's own, and other rules leave the law without one. The card builder varies the id,
 * the rule and the curve.
 */
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;

// An empty rule leaves its field blank, and the default lcid of 0 names no curve.
std::string Hill(int id, const std::string& rule, const std::string& lcid = "0") {
  return "*MAT_HILL_3R\n" + std::to_string(id) + ",7.8e-9,210000.0,0.3," + rule +
         ",500.0,200.0\n1.8,1.5,2.1," + lcid + "\n";
}

// Parts for materials 17 to 20 share one section; curve 40 exists, and 41 does not.
constexpr char kParts[] =
    "*PART\np\n1,1,17\n*PART\nq\n2,1,18\n*PART\nr\n3,1,19\n*PART\ns\n4,1,20\n"
    "*SECTION_SHELL\n1\n1.0\n*DEFINE_CURVE\n40\n0.0,300.0\n1.0,400.0\n";

TEST(Hill3R, HardeningAlongACurveThatTheDeckLacksIsToldAndNotMade) {
  Model model(kParts + Hill(18, "3.0", "41"));
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), testing::Contains(188));
  EXPECT_FALSE(model.Find("/MAT", 18));
}

TEST(Hill3R, TellsARuleOfHardeningThatTheCardHasNot) {
  // 1, 2 and 3 are the rules: any other leaves the law without a yield curve, which is told.
  for (const auto& [rule, shown] : {std::pair{"0.5", "HR = 0.5 "}, {"4.0", "HR = 4 "}}) {
    // This deck has a part for material 17 alone, so that the message about the rule can be
    // required to be the only one.
    Model model("*PART\np\n1,1,17\n*SECTION_SHELL\n1\n1.0\n" + Hill(17, rule));
    model.Convert();
    EXPECT_THAT(model.Messages(), ElementsAre(testing::Pair(44, testing::HasSubstr(shown))))
        << rule;
    EXPECT_THAT(model.Find("/MAT", 17), HasValues({{"NUM_CURVES", 0}})) << rule;
  }
}

TEST(Hill3R, IsLaw43WithItsLinearHardeningOrItsCurve) {
  Model model(kParts + Hill(17, "1.0") + Hill(18, "3.0", "40") + Hill(19, "2.0") + Hill(20, ""));
  model.Convert();
  const Target linear = model.Find("/MAT", 17);
  EXPECT_EQ(linear.keyword(), "/MAT/LAW43");
  EXPECT_THAT(linear, HasValues({{"RHO_I", 7.8e-9},
                                 {"E", 210000},
                                 {"NU", 0.3},
                                 {"r00", 1.8},
                                 {"r45", 1.5},
                                 {"r90", 2.1},
                                 {"NUM_CURVES", 1}}));
  // P2 is the yield stress, and P1 the tangent modulus.
  const Target made = linear.Ref(At("func_IDi", 0));
  EXPECT_EQ(made.title(), "New curve_MatL43_17");
  // The line starts at the yield stress of 200 and rises by the modulus of 500 over a strain of 1,
  // to 700.
  EXPECT_THAT(made.Reals("points"), ElementsAre(0, 200, 1, 700));

  EXPECT_THAT(model.Find("/MAT", 18), HasValues({{"NUM_CURVES", 1}}));
  // The deck's curve is referred to under its own id, not copied into a new one.
  EXPECT_EQ(model.Find("/MAT", 18).Ref(At("func_IDi", 0)).id(), 40u);
  EXPECT_THAT(model.Find("/MAT", 19), HasValues({{"NUM_CURVES", 0}, {"r90", 2.1}}));
  // The rule's default is linear hardening.
  EXPECT_THAT(model.Find("/MAT", 20), HasValues({{"NUM_CURVES", 1}}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
