/*
 * Converts decks with the viscoelastic material cards of LS-DYNA and checks the block laws and the
 * messages that result. The simple cards map onto fields of one law, with a modulus read from a
 * curve where its field is negative. The general card yields two linked objects, a base law and a
 * /VISC/PRONY series, and the tests reach the second through the id of the first. Messages are
 * compared in order, which follows the cards of the deck.
 */
#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::AdditionOf;
using test::HasValues;
using test::Model;
using test::Solids;
using testing::ElementsAre;

TEST(Viscoelastic, TakesModuliFromCurvesWhereTheyStart) {
  // Curve 3 scales its ordinate by 2 after an offset of 0.5, so its first value is (7 + 0.5) * 2 =
  // 15, the Gl expected wherever a card gives -3. Curve 4 has no factors and gives 20.
  Model model(Solids({6, 7, 8, 9}) +
              "*MAT_VISCOELASTIC_TITLE\ngel\n6,1.1e-9,300.0,5.0,2.0,0.4\n"
              "*MAT_006\n7,1.2e-9,310.0,5.5,-3,0.5\n"
              "*MAT_006\n8,1.3e-9,320.0,1.0,1.0,0.6\n"
              "*MAT_006\n9,1.4e-9,330.0,-4,-3,0.7\n"
              "*DEFINE_CURVE\n3,0,1.0,2.0,0.0,0.5\n0.0,7.0\n1.0,8.0\n"
              "*DEFINE_CURVE\n4\n0.0,20.0\n1.0,21.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/MAT", 6),
              HasValues({{"RHO_I", 1.1e-9}, {"K", 300}, {"G0", 5}, {"Gl", 2}, {"Beta", 0.4}}));
  // The curve's ordinate is scaled and shifted.
  EXPECT_THAT(model.Find("/MAT", 7), HasValues({{"G0", 5.5}, {"Gl", 15}, {"Beta", 0.5}}));
  // Equal moduli are passed on unchanged, although the material then does not relax; the
  // conversion only adds message 3 to the list checked below.
  EXPECT_THAT(model.Find("/MAT", 8), HasValues({{"G0", 1}, {"Gl", 1}}));
  // Both moduli by curves, which differ: only material 8 has nothing to relax.
  EXPECT_THAT(model.Find("/MAT", 9), HasValues({{"G0", 20}, {"Gl", 15}}));
  // Each curve of moduli that vary is told, for it is taken where it starts.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(379, 3, 379, 379));
  // Material 7 is the first card with a curve, so its message leads the list. Material 9 adds two
  // more, one for each of its moduli.
  EXPECT_EQ(model.Messages()[0].second,
            "*MAT_006 7 gives 2 points of its curve GI; the block model takes 1 of them, and "
            "the model behaves otherwise without the others: the block card takes the curve's "
            "first value for every abscissa.");
  // A curve whose ordinates are all one loses nothing.
  Model flat(Solids({7}) + "*MAT_006\n7,1.2e-9,310.0,5.5,-3,0.5\n*DEFINE_CURVE\n3\n0,2\n1,2\n");
  EXPECT_THAT(flat.Convert().MessageNumbers(), testing::IsEmpty());
}

TEST(KelvinMaxwellViscoelastic, HasOneTerm) {
  Model model(Solids({61}) + "*MAT_KELVIN-MAXWELL_VISCOELASTIC\n61,1.0e-9,400.0,5.0,2.0,0.7\n");
  model.Convert();
  // The block law wants the long-term modulus and the part that decays, not the short-term one: G1
  // = 5 - 2 = 3 beside G_inf = 2. The unused terms are checked to be 0, since a stray value there
  // would add relaxation.
  EXPECT_THAT(model.Find("/MAT", 61), HasValues({{"RHO_I", 1e-9},
                                                 {"K", 400},
                                                 {"G_inf", 2},
                                                 {"G1", 3},
                                                 {"BETA1", 0.7},
                                                 {"G2", 0},
                                                 {"G3", 0},
                                                 {"G4", 0},
                                                 {"G5", 0},
                                                 {"BETA2", 0},
                                                 {"BETA3", 0},
                                                 {"BETA4", 0},
                                                 {"BETA5", 0},
                                                 {"Astass", 0},
                                                 {"Bstass", 0},
                                                 {"Kvm", 0}}));
}

TEST(GeneralViscoelastic, RelaxesByItsTermsOrByCurvesToFit) {
  Model model(Solids({76, 77}) +
              "*MAT_GENERAL_VISCOELASTIC_TITLE\nfoam\n76,1.5e-9,2000.0\n0,6,,,0,6\n"
              "10.0,0.1,20.0,0.2\n11.0,0.3,21.0,0.4\n"
              "*MAT_076\n77,1.6e-9,3000.0\n10,4,,,11,5\n"
              "*DEFINE_CURVE\n10\n0.0,1.0\n1.0,0.5\n*DEFINE_CURVE\n11\n0.0,2.0\n1.0,1.5\n");
  model.Convert();
  EXPECT_THAT(model.Find("/MAT", 76), HasValues({{"RHO_I", 1.5e-9},
                                                 {"Nu", 0.495},
                                                 {"Mu_1", 20},
                                                 {"Mu_2", -20},
                                                 {"alpha_1", 2},
                                                 {"alpha_2", -2}}));
  // The series is a separate card that carries the title of its law. M is 2, the number of term
  // cards given, and not the 6 that the card states as NT. Each term card is read across as shear
  // modulus, its decay, bulk modulus and its decay.
  const Target series = AdditionOf(model, "/VISC/PRONY", 76);
  EXPECT_EQ(series.title(), "foam");
  EXPECT_THAT(series, HasValues({{"Itab", 0}, {"M", 2}}));
  EXPECT_THAT(series.Reals("G_i"), ElementsAre(10, 11));
  EXPECT_THAT(series.Reals("Beta_i"), ElementsAre(0.1, 0.3));
  EXPECT_THAT(series.Reals("Ki"), ElementsAre(20, 21));
  EXPECT_THAT(series.Reals("Beta_ki"), ElementsAre(0.2, 0.4));
  // With both curves named, the series switches to Itab 1 and refers to them by id. The card asks
  // for 4 shear and 5 bulk terms, and M carries the larger.
  EXPECT_THAT(AdditionOf(model, "/VISC/PRONY", 77),
              HasValues({{"Itab", 1}, {"Ifunc_G", 10}, {"Ifunc_K", 11}, {"M", 5}}));
}

TEST(GeneralViscoelastic, TellsAFitOfMoreTermsThanTheSeriesHolds) {
  Model model(Solids({76}) + "*MAT_GENERAL_VISCOELASTIC\n76,1.5e-9,2000.0\n10,8,,,11,6\n" +
              "*DEFINE_CURVE\n10\n0.0,1.0\n1.0,0.5\n*DEFINE_CURVE\n11\n0.0,2.0\n1.0,1.5\n");
  model.Convert();
  // Only the 8 of the shear fit is told; the 6 bulk terms are within the limit and pass silently.
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(125, testing::HasSubstr("gives 8 terms of its fit NT;"))));
  EXPECT_THAT(AdditionOf(model, "/VISC/PRONY", 76), HasValues({{"M", 6}}));
}

TEST(GeneralViscoelastic, TellsARelaxationCurveOfOneKindAloneThatTheSeriesDoesNotFit) {
  // The law fits its series to a shear and a bulk curve together: a curve of one kind alone
  // leaves the card's terms, and is told, whichever kind it is.
  Model model(Solids({76, 77}) + "*MAT_GENERAL_VISCOELASTIC\n76,1.5e-9,2000.0\n10,6,,,0,6\n" +
              "10.0,0.1,20.0,0.2\n*MAT_076\n77,1.5e-9,2000.0\n0,6,,,11,6\n10.0,0.1,20.0,0.2\n" +
              "*DEFINE_CURVE\n10\n0.0,1.0\n1.0,0.5\n*DEFINE_CURVE\n11\n0.0,2.0\n1.0,1.5\n");
  model.Convert();
  for (const uint32_t id : {76, 77}) {
    const Target series = AdditionOf(model, "/VISC/PRONY", id);
    // Itab must fall back to 0 and both function ids must stay empty, or the law would look for a
    // fit to a pair of curves that is incomplete. M is 1, for the single term card.
    EXPECT_THAT(series, HasValues({{"Itab", 0}, {"M", 1}, {"Ifunc_G", 0}, {"Ifunc_K", 0}}));
    EXPECT_THAT(series.Reals("G_i"), ElementsAre(10));
  }
  // Each material reports the field that its own card fills: LCID for 76, LCIDK for 77.
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(22, testing::HasSubstr("76: the field LCID is not")),
                          testing::Pair(22, testing::HasSubstr("77: the field LCIDK is not"))));
}

TEST(GeneralViscoelastic, OnTwoSectionsGivesEachLawItsOwnSeries) {
  // Part 1 is of a solid section and part 2 of a shell section, yet both name material 76, so one
  // card must serve two kinds of element.
  Model model(
      "*SECTION_SOLID\n1\n*SECTION_SHELL\n2\n1.0\n*PART\np\n1,1,76\n*PART\nq\n2,2,76\n"
      "*MAT_GENERAL_VISCOELASTIC_TITLE\nfoam\n76,1.5e-9,2000.0\n0,6,,,0,6\n10.0,0.1,20.0,0.2\n");
  model.Convert();
  // The first section's law takes a new id; each series has the id and title of its law.
  EXPECT_THAT(model.Find("/PART", 1), HasValues({{"mat_ID", 77}}));
  // The last part keeps the deck's id 76, while the first moved to 77, the next id after it.
  EXPECT_THAT(model.Find("/PART", 2), HasValues({{"mat_ID", 76}}));
  for (const uint32_t id : {76, 77}) {
    const Target series = AdditionOf(model, "/VISC/PRONY", id);
    EXPECT_EQ(series.title(), "foam");
    EXPECT_THAT(series.Reals("G_i"), ElementsAre(10));
  }
  // The total guards against a third series, left over from the card itself and belonging to
  // neither law.
  EXPECT_EQ(model.All("/VISC/PRONY").size(), 2u);
}

}  // namespace
}  // namespace quarion::sdiD2Q
