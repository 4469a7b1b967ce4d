/*
 * Converts decks of solid foams and checks the loading curves, strain rates and viscous terms of
 * the laws made from them. The cases turn on where the loading comes from: a single curve, a table
 * that names its curves, a table followed by its curves, or nothing at all. Each test builds its
 * deck from parts, material cards and generated curves, converts it once, and then reads the laws
 * by material id and, where a loss is expected, the messages.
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
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

// Makes a straight curve for each id, which is also its last ordinate and part of its title: 12
// gives a curve titled c12 through (0, 0) and (1, 12). The curves come out in the order of the
// list, which matters after a plain table.
std::string Curves(std::initializer_list<int> ids) {
  std::string cards;
  for (int id : ids)
    cards += Printf("*DEFINE_CURVE_TITLE\nc%d\n%d\n0.0,0.0\n1.0,%d.0\n", id, id, id);
  return cards;
}

TEST(LowDensityFoam, LoadsAlongItsCurveOrItsTable) {
  // The fourth field of the card names the loading: curve 12 for foam 57, table 9 for foam 58, and
  // nothing for foam 59.
  Model model(Solids({57, 58, 59}) +
              "*MAT_LOW_DENSITY_FOAM_TITLE\nseat\n57,3e-11,0.5,12,0.1,0.2\n1.5,1.0,,,,0.7\n"
              "*MAT_057\n58,4e-11,0.6,9\n"
              "*MAT_057\n59,5e-11,0.7\n"
              "*DEFINE_TABLE_2D\n9\n0.1,21\n1.0,22\n10.0,23\n" +
              Curves({12, 21, 22, 23}));
  model.Convert();
  const Target curve = model.Find("/MAT", 57);
  EXPECT_EQ(curve.keyword(), "/MAT/LAW90");
  EXPECT_THAT(curve, HasValues({{"RHO_I", 3e-11},
                                {"E0", 0.5},
                                {"Hys", 0.2},
                                {"Shape", 1.5},
                                {"NL", 1},
                                {"MAT_NU", 0},
                                {"Ismooth", 1},
                                {"Fcut", 0},
                                {"TFLAG", 2},
                                {"Kcont", 0.7},
                                {"Tcut", 0.1},
                                {"FAIL", 1}}));
  // A single curve becomes one row at strain rate 0.
  EXPECT_THAT(curve.Ids("fct_idL"), ElementsAre(12));
  EXPECT_THAT(curve.Reals("eps_dot"), ElementsAre(0));
  EXPECT_THAT(curve.Reals("Fscale"), ElementsAre(0));

  const Target table = model.Find("/MAT", 58);
  // A table gives one row for each of its curves, in order, with the table's values as strain
  // rates.
  EXPECT_THAT(table.Ids("fct_idL"), ElementsAre(21, 22, 23));
  EXPECT_THAT(table.Reals("eps_dot"), ElementsAre(0.1, 1, 10));
  EXPECT_THAT(table.Reals("Fscale"), ElementsAre(0, 0, 0));
  // Without a curve the law is still made, with no rows.
  EXPECT_THAT(model.Find("/MAT", 59), HasValues({{"NL", 0}}));
}

TEST(LowDensityFoam, LoadsAlongTheCurvesThatFollowAPlainTable) {
  // This table lists only rates, and its curves are matched by position: 0.5 goes with 31 and 5.0
  // with 32. The curves must therefore stand directly after the table in the deck.
  Model model(Solids({57}) + "*MAT_LOW_DENSITY_FOAM\n57,3e-11,0.5,10\n\n" +
              "*DEFINE_TABLE_TITLE\nrates\n10\n0.5\n5.0\n" + Curves({31, 32}));
  model.Convert();
  const Target law = model.Find("/MAT", 57);
  EXPECT_THAT(law, HasValues({{"NL", 2}}));
  EXPECT_THAT(law.Ids("fct_idL"), ElementsAre(31, 32));
  EXPECT_THAT(law.Reals("eps_dot"), ElementsAre(0.5, 5));
}

TEST(FuChangFoam, ExtendsItsTableToRateZeroAndFarBeyondTheLast) {
  // Table 7 begins at rate 0.1 and table 8 at 0, while foam 85 gives the id of a curve where a
  // table belongs.
  Model model(Solids({83, 84, 85}) +
              "*MAT_FU_CHANG_FOAM\n83,2e-11,0.8,0.9,0.3,1.0,,7\n,,,0.0,,,,0.4\n"
              "*MAT_083\n84,2e-11,0.8,0.9,0.3,1.0,,8\n,,,1.0\n\n\n3.0\n"
              "*MAT_083\n85,2e-11,0.8,0.9,0.3,1.0,,5\n,,,1.0\n"
              "*DEFINE_TABLE_2D\n7\n0.1,5\n10.0,6\n*DEFINE_TABLE_2D\n8\n0.0,5\n10.0,6\n" +
              Curves({5, 6}));
  model.Convert();
  const Target law = model.Find("/MAT", 83);
  EXPECT_THAT(law, HasValues({{"RHO_I", 2e-11},
                              {"E0", 0.8},
                              {"Kcont", 0.9},
                              {"Tcut", 0.3},
                              {"FAIL", 1},
                              {"Hys", 0.4},
                              {"NL", 4},
                              {"TFLAG", 2},
                              {"MAT_NU", 0},
                              {"Ismooth", 1},
                              {"Fcut", 0}}));
  // The two curves of table 7 become four rows: curve 5 is repeated at rate 0, and curve 6 at
  // 1000, a hundred times the last rate of 10.
  EXPECT_THAT(law.Ids("fct_idL"), ElementsAre(5, 5, 6, 6));
  EXPECT_THAT(law.Reals("eps_dot"), ElementsAre(0, 0.1, 10, 1000));
  EXPECT_THAT(law.Reals("Fscale"), ElementsAre(0, 0, 0, 0));

  const Target from_zero = model.Find("/MAT", 84);
  // Table 8 already has a row at rate 0, so only the far one is added and three rows result.
  EXPECT_THAT(from_zero.Ids("fct_idL"), ElementsAre(5, 6, 6));
  EXPECT_THAT(from_zero.Reals("eps_dot"), ElementsAre(0, 10, 1000));
  // The flag of 1 on this card gives TFLAG 1, where the 0 of foam 83 gives 2.
  EXPECT_THAT(from_zero, HasValues({{"TFLAG", 1}, {"MAT_ALPHA", 3}}));
  // A curve is no table: the foam is left without loading curve, which is told.
  EXPECT_THAT(model.Find("/MAT", 85), HasValues({{"NL", 0}}));
  EXPECT_THAT(model.Messages(),
              ElementsAre(Pair(50, HasSubstr("*MAT_083 85: the field TBID is not converted"))));
}

TEST(LowDensityViscousFoam, KeepsTheTermsThatDecay) {
  // Foam 73 has three terms, the second with a decay of 0; foam 74 has neither a loading curve nor
  // terms.
  Model model(Solids({73, 74}) +
              "*MAT_LOW_DENSITY_VISCOUS_FOAM_TITLE\nfoam\n73,3e-11,0.5,12,0.1,0.2\n1.5\n\n"
              "0.01,0.5\n0.02,0.0\n0.03,0.7\n"
              "*MAT_073\n74,3e-11,0.5\n" +
              Curves({12}));
  model.Convert();
  const Target law = model.Find("/MAT", 73);
  EXPECT_THAT(law,
              HasValues({{"E0", 0.5}, {"Shape", 1.5}, {"NL", 1}, {"Ismooth", 1}, {"Fcut", 0}}));
  // Its tension cutoff; a blank one is the card's 1e20.
  EXPECT_THAT(law, HasValues({{"Tcut", 0.1}}));
  EXPECT_THAT(model.Find("/MAT", 74), HasValues({{"Tcut", 1e20}}));
  EXPECT_THAT(law.Ids("fct_idL"), ElementsAre(12));
  const Target terms = AdditionOf(model, "/VISC/PRONY", 73);
  EXPECT_EQ(terms.title(), "foam");
  EXPECT_THAT(terms, HasValues({{"M", 2}}));
  // The terms that remain close up, each modulus keeping its own decay: 0.01 with 0.5, and 0.03
  // with 0.7.
  EXPECT_THAT(terms.Reals("G_i"), ElementsAre(0.01, 0.03));
  EXPECT_THAT(terms.Reals("Beta_i"), ElementsAre(0.5, 0.7));
  // The term of a modulus that does not decay has no place: it is told.
  EXPECT_THAT(model.Messages(),
              ElementsAre(Pair(379, HasSubstr("gives 3 relaxation terms of a modulus GI; the "
                                              "block model takes 2 of them"))));

  // Unlike the *MAT_057 without a curve, which gives NL 0, this foam keeps a count of 1 although
  // its list of curves is empty.
  EXPECT_THAT(model.Find("/MAT", 74), HasValues({{"NL", 1}}));
  EXPECT_THAT(model.Find("/MAT", 74).Ids("fct_idL"), IsEmpty());
  // The card of viscous terms is made even when there are none, with a count of 0.
  EXPECT_THAT(AdditionOf(model, "/VISC/PRONY", 74), HasValues({{"M", 0}}));
}

TEST(FuChangFoam, WithoutALoadingCurveNamesTheLawsAttributeLeftEmpty) {
  // A blank TBID names no table: the law is made, and its loading curves are lost.
  Model model(Solids({83}) + "*MAT_FU_CHANG_FOAM\n83,2e-11,0.8,0.9,0.3,1.0\n,,,0.0\n");
  model.Convert();
  EXPECT_TRUE(model.Find("/MAT/LAW90", 83));
  // The whole text is compared, since it must name both the deck's field and the attribute of the
  // law that stays empty.
  EXPECT_THAT(model.Messages(),
              testing::Contains(testing::Pair(
                  50,
                  "*MAT_FU_CHANG_FOAM 83: the field TBID is not converted, and the model "
                  "behaves otherwise without it: the foam has no loading curve: /MAT/LAW90 "
                  "takes its curves by strain rate from the table in fct_idL, which is left "
                  "empty.")));
}
}  // namespace
}  // namespace quarion::sdiD2Q
