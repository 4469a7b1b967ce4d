/*
 * Runs the LAW44 builder on single cards and checks the hardening, rate and failure fields it
 * fills. Law44Of finds a card by id, wraps it in a context and returns the law left there. The
 * decks need no parts or sections, since the builder works from the material card.
 */
#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;

// The builder is handed a card by the converters of piecewise plasticity; here it is called alone,
// after the deck's curves are converted.
Target Law44Of(Model& model, uint32_t id) {
  const Source card = model.conversion().FindSource("*MAT", id);
  FailureCounter failures(model.conversion());
  MaterialContext context(model.conversion(), failures, card, Source(), false);
  CreateLaw44(card, context);
  return context.law;
}

TEST(Law44, HardensLinearlyOrAlongTheYieldCurve) {
  Model model(
      "*MAT_PLASTICITY_WITH_DAMAGE_TITLE\nsteel\n7,7.8e-9,200.0,0.3,0.25,100.0\n40.0,5.0,0,0,,1.0\n"
      "*MAT_081\n8,7.9e-9,300.0,0.29,0.26,100.0\n41.0,6.0,3,0,,0.9\n"
      "*DEFINE_CURVE\n3\n0.0,0.25\n1.0,0.5\n");
  model.Convert();
  const Target linear = Law44Of(model, 7);
  EXPECT_EQ(linear.keyword(), "/MAT/LAW44");
  EXPECT_EQ(linear.title(), "steel");
  // B is the plastic modulus from E and the tangent modulus of 100: 200 x 100 / (200 - 100) = 200.
  // An n of 1 keeps the hardening linear.
  EXPECT_THAT(linear, HasValues({{"RHO_I", 7.8e-9},
                                 {"E", 200},
                                 {"nu", 0.3},
                                 {"A", 0.25},
                                 {"B", 200},
                                 {"C", 40},
                                 {"P", 5},
                                 {"n", 1},
                                 {"ISMOOTH", 1},
                                 {"VP", 1},
                                 {"EPS_MAX", 0},
                                 {"fct_IDp", 0},
                                 {"Optional_card", 0}}));
  const Target curved = Law44Of(model, 8);
  // B is filled beside the curve too: 300 x 100 / (300 - 100) = 150. VP is 0 here, but 1 on the
  // card without a curve.
  EXPECT_THAT(curved, HasValues({{"E", 300},
                                 {"nu", 0.29},
                                 {"A", 0.26},
                                 {"B", 150},
                                 {"VP", 0},
                                 {"fct_IDp", 3},
                                 {"Optional_card", 1}}));
  // The law holds only the curve's number, so a function must exist under that same id.
  EXPECT_TRUE(model.Find("/FUNCT", 3));
}

TEST(Law44, IgnoresACurveThatTheDeckLacks) {
  Model model("*MAT_081\n9,1.0,200.0,0.3,0.25,100.0\n0,0,4\n");
  const Target law = Law44Of(model.Convert(), 9);
  // Curve 4 is named but not defined; both fields fall to 0, so the law refers to no absent
  // function.
  EXPECT_THAT(law, HasValues({{"fct_IDp", 0}, {"Optional_card", 0}}));
}

TEST(Law44, FailsAtAPositiveFailureStrain) {
  Model model(
      "*MAT_PIECEWISE_LINEAR_PLASTICITY\n4,1.0,200.0,0.3,0.25,100.0,0.3\n\n\n\n"
      "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,1.0,200.0,0.3,0.25,100.0,-1.0\n\n\n\n");
  model.Convert();
  EXPECT_THAT(Law44Of(model, 4), HasValues({{"EPS_MAX", 0.3}, {"B", 200}}));
  // A negative strain is not passed on: -1.0 becomes 0, where 0.3 above stands as given.
  EXPECT_THAT(Law44Of(model, 5), HasValues({{"EPS_MAX", 0}}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
