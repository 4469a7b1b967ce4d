/*
 * Converts small LS-DYNA decks holding a *MAT_224 card, or its logarithmic form, and checks the
 * /MAT/LAW109 and /FAIL/TAB2 cards that come out. Each test joins a shell mesh, the shared curve
 * text and its own material cards into one deck, runs Convert, then follows references from the
 * law to its tables and functions. The same tables serve several tests, so a changed value in the
 * shared text can move expectations far from the test being edited. The message numbers tell a
 * dropped reference, where the law survives, from a law that could not be made.
 */
#include <cmath>

#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::FactorsOf;
using test::HasValues;
using test::Model;
using test::Shells;
using testing::DoubleEq;
using testing::ElementsAre;

// A table row pairs a value with the id of a curve, or of a 2D table under a 3D one, so the ids
// here must stay in step with each other. Whether a table or curve starts below 0 matters: 20 and
// 41 do and are read as logarithms where they give rates or heating, while 22, 23 and 26 do not.
// Curve 14 alone carries a factor, an ordinate scale of 2, which its copies must keep.
constexpr std::string_view kCurves =
    "*DEFINE_CURVE\n11\n0.0,300.0\n1.0,400.0\n"
    "*DEFINE_CURVE\n12\n0.0,310.0\n1.0,410.0\n"
    "*DEFINE_CURVE\n13\n0.0,320.0\n1.0,420.0\n"
    "*DEFINE_CURVE\n14,0,0.0,2.0\n-1.0,1.0\n1.0,0.5\n"
    "*DEFINE_CURVE\n15\n-1.0,0.9\n1.0,0.4\n"
    "*DEFINE_CURVE\n16\n0.1,1.0\n10.0,0.8\n"
    "*DEFINE_CURVE\n17\n0.1,1.1\n10.0,0.7\n"
    "*DEFINE_CURVE\n23\n0.0,1.0\n100.0,1.2\n"
    "*DEFINE_CURVE\n24\n293.0,1.0\n900.0,0.6\n"
    "*DEFINE_CURVE\n40\n20.0,210.0\n500.0,150.0\n"
    "*DEFINE_CURVE\n41\n-2.3,0.9\n0.0,0.8\n"
    "*DEFINE_TABLE_2D\n20\n-6.9,11\n0.0,12\n4.6,13\n"
    "*DEFINE_TABLE_2D\n21\n293.0,11\n"
    "*DEFINE_TABLE_2D\n22\n0.0,14\n1000.0,15\n"
    "*DEFINE_TABLE_2D\n25\n0.1,16\n0.5,17\n"
    "*DEFINE_TABLE_2D\n26\n0.001,11\n1.0,12\n"
    "*DEFINE_TABLE_2D\n27\n0.2,12\n0.6,13\n"
    "*DEFINE_TABLE_3D\n30\n20.0,25\n300.0,27\n";

TEST(TabulatedJohnsonCook, HardensAlongACurveOfOneRateAndTellsCurvesThatTheDeckLacks) {
  // Hardening curve 11; the temperature table 98 and the failure curve 97 are missing.
  Model model(Shells({3}) + std::string(kCurves) +
              "*MAT_224\n3,7.8e-9,210000.0,0.3,4.5e8,293.0,0.9,50\n11,98,97\n\n");
  model.Convert();
  // One message for each missing id, 98 and 97. Neither stops the law, whose temperature table is
  // simply left at 0.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(185, 185));
  const Target law = model.Find("/MAT/LAW109", 3);
  EXPECT_THAT(law, HasValues({{"tab_ID_h", 11}, {"tab_ID_t", 0}}));
  EXPECT_EQ(law.Ref("tab_ID_h").keyword(), "/FUNCT");

  // Without its hardening, or the curve of its modulus, the law is not made.
  for (const char* cards : {"3,7.8e-9,210000.0,0.3\n99\n\n", "3,7.8e-9,-99,0.3\n11\n\n"}) {
    // The first card names hardening curve 99, the second gives -99 as its modulus, where a
    // negative value names a curve. Neither exists, and each failure is told once under another
    // number than a reference that is merely dropped.
    Model none(Shells({3}) + std::string(kCurves) + "*MAT_224\n" + cards);
    none.Convert();
    EXPECT_THAT(none.MessageNumbers(), ElementsAre(188)) << cards;
    EXPECT_FALSE(none.Find("/MAT", 3)) << cards;
  }
}

TEST(TabulatedJohnsonCook, TellsCurvesWhereItTakesTablesOfCurves) {
  // LCKT and LCI take a curve for each temperature or triaxiality: a curve alone has no place.
  Model model(Shells({3}) + std::string(kCurves) +
              "*MAT_224\n3,7.8e-9,210000.0,0.3\n11,12,,,,16\n\n");
  model.Convert();
  // The hardening field takes curve 11 without a message, so a lone curve is refused field by
  // field and not for the whole card.
  EXPECT_THAT(model.ToldFields(), testing::UnorderedElementsAre("LCKT", "LCI"));
  EXPECT_THAT(model.Find("/MAT/LAW109", 3), HasValues({{"tab_ID_t", 0}}));
  // Tables of curves are taken.
  Model tables(Shells({3}) + std::string(kCurves) +
               "*MAT_224\n3,7.8e-9,210000.0,0.3\n11,21,,,,25\n\n");
  tables.Convert();
  EXPECT_THAT(tables.ToldFields(), testing::IsEmpty());
}

TEST(TabulatedJohnsonCook, TakesItsCurvesByTemperatureAndLogarithmicRates) {
  Model model(Shells({3}) + std::string(kCurves) +
              "*MAT_TABULATED_JOHNSON_COOK_LOG_INTERPOLATION_TITLE\nsteel\n"
              "3,7.8e-9,-40,0.3,4.5e8,293.0,-41,50\n20,21,22,23,24,25,0\n\n");
  model.Convert();
  const Target law = model.Find("/MAT", 3);
  ASSERT_EQ(law.keyword(), "/MAT/LAW109");
  // The modulus field of -40 names curve 40, and E is that curve's first ordinate, 210. It is not
  // the value at T_ref, which interpolation between 20 and 500 would put at 175.875. Table 21
  // holds temperatures and is referenced under its own id, without a copy.
  EXPECT_THAT(law, HasValues({{"RHO_I", 7.8e-9},
                              {"E", 210.0},
                              {"Nu", 0.3},
                              {"C_p", 4.5e8},
                              {"T_ref", 293.0},
                              {"I_smooth", 2},
                              {"tab_ID_t", 21}}));

  // Logarithmic rates become rates, held a decade beyond the last.
  const Target rates = law.Ref("tab_ID_h");
  ASSERT_TRUE(rates);
  EXPECT_EQ(rates.title(), "Duplicate_table_ID_20_MatL224_ID_3");
  EXPECT_THAT(rates, HasValues({{"dimension", 2}, {"curverows", 4}}));
  // Table 20 has three rows and the made table four: curve 13 is repeated, so that hardening stays
  // constant past the last rate. With exp(4.6) near 99.5, the added row stands at about 995.8.
  EXPECT_THAT(rates.Ids("fct_ID"), ElementsAre(11, 12, 13, 13));
  EXPECT_THAT(rates.Reals("A"), ElementsAre(DoubleEq(std::exp(-6.9)), 1.0, DoubleEq(std::exp(4.6)),
                                            DoubleEq(10 * std::exp(4.6) + 1)));
  EXPECT_THAT(rates.Reals("Scale_y"), ElementsAre(1, 1, 1, 1));

  // Every abscissa of a curve that starts below 0 is a logarithm, its 0 as well.
  const Target heating = law.Ref("TAB_ETA");
  ASSERT_TRUE(heating);
  EXPECT_EQ(heating.title(), "Table_from_fuction_41_MatL224_3");
  // The array is flat, abscissa then ordinate: -2.3 becomes about 0.1 with 0.9, and 0 becomes 1
  // with 0.8.
  EXPECT_THAT(heating.Reals("table2darray"), ElementsAre(DoubleEq(std::exp(-2.3)), 0.9, 1.0, 0.8));

  const std::vector<Target> failures = model.All("/FAIL/TAB2");
  // One criterion comes from the one material card, and mat_id ties it to the law.
  ASSERT_EQ(failures.size(), 1u);
  const Target& failure = failures[0];
  EXPECT_EQ(failure.title(), "steel");
  // A count of failed points, not a share of them.
  EXPECT_THAT(failure, HasValues({{"FAILIP", 50.0},
                                  {"FCT_SR", 23},
                                  {"FCT_TEMP", 24},
                                  {"DCRIT", 1.0},
                                  {"IREG", 2},
                                  {"mat_id", 3}}));
  const Target by_size = failure.Ref("TAB_EL");
  ASSERT_TRUE(by_size);
  // In a 2D size table the sizes themselves change sign, 0.1 to -0.1, and curves 16 and 17 are
  // named directly. A 3D table is handled the other way round: its sizes stay positive and its
  // curves are copied.
  EXPECT_THAT(by_size.Reals("A"), ElementsAre(-0.1, -0.5));
  EXPECT_THAT(by_size.Ids("fct_ID"), ElementsAre(16, 17));

  const Target by_lode = failure.Ref("EPSF_ID");
  ASSERT_TRUE(by_lode);
  EXPECT_EQ(by_lode.title(), "Duplicate_table_ID_22_MatL224_ID_3");
  EXPECT_THAT(by_lode.Reals("A"), ElementsAre(0.0, 1000.0));
  const Target duplicate = model.Find("/FUNCT", by_lode.Ids("fct_ID").at(0));
  ASSERT_TRUE(duplicate);
  EXPECT_EQ(duplicate.title(), "Duplicate_14_MatL224_3");
  // The copy turns the abscissa over with a factor of -1 and keeps the ordinate scale of 2 from
  // curve 14. Losing that 2 would halve the failure strain, so both factors are checked.
  EXPECT_THAT(FactorsOf(model, duplicate), ElementsAre(-1.0, 2.0, 0.0, 0.0));
}

TEST(TabulatedJohnsonCook, InterpolatesLogarithmicallyWhereItsRatesAreLogarithms) {
  // A *MAT_224 whose hardening table starts below rate 0 is over logarithms of the rates: the
  // table made over the rates themselves is read logarithmically, whatever ETA is.
  // One that starts at rate 0 is over the rates themselves, and is taken as it stands.
  Model model(Shells({9, 10}) + std::string(kCurves) +
              "*MAT_224\n9,7.8e-9,210000.0,0.3,4.5e8,293.0,0.9,50\n20\n\n"
              "*MAT_224\n10,7.8e-9,210000.0,0.3,4.5e8,293.0,0.9,50\n22\n\n");
  model.Convert();
  const Target law = model.Find("/MAT", 9);
  ASSERT_EQ(law.keyword(), "/MAT/LAW109");
  // The constant 0.9 stays in ETA and TAB_ETA stays empty, because here the field is positive and
  // names no curve.
  EXPECT_THAT(law, HasValues({{"ETA", 0.9}, {"I_smooth", 2}, {"TAB_ETA", 0}}));
  const Target rates = law.Ref("tab_ID_h");
  ASSERT_TRUE(rates);
  EXPECT_EQ(rates.title(), "Duplicate_table_ID_20_MatL224_ID_9");

  const Target from_zero = model.Find("/MAT", 10);
  // Table 22 begins at exactly 0, which is the boundary case: only a start below 0 makes
  // logarithms, so the law names the deck's table and not a duplicate.
  EXPECT_THAT(from_zero, HasValues({{"tab_ID_h", 22}, {"I_smooth", 0}}));
  EXPECT_EQ(from_zero.Ref("tab_ID_h").keyword(), "/TABLE/1");
}

TEST(TabulatedJohnsonCook, FlattensAThreeDimensionalSizeTable) {
  Model model(Shells({4}) + std::string(kCurves) +
              "*MAT_224\n4,7.9e-9,200000.0,0.29,4.6e8,290.0,0.85,-80\n26,0,14,0,0,30\n\n");
  model.Convert();
  const Target law = model.Find("/MAT", 4);
  ASSERT_EQ(law.keyword(), "/MAT/LAW109");
  // Table 26 starts at 0.001, above 0, so it is used under its own id with linear interpolation.
  EXPECT_THAT(law, HasValues({{"E", 200000.0},
                              {"ETA", 0.85},
                              {"I_smooth", 0},
                              {"tab_ID_h", 26},
                              {"tab_ID_t", 0},
                              {"TAB_ETA", 0}}));

  const std::vector<Target> failures = model.All("/FAIL/TAB2");
  ASSERT_EQ(failures.size(), 1u);
  // The negative count of -80 is a percentage of the thickness and becomes 0.8 in PTHICKFAIL, with
  // FAILIP left at 0. A positive count such as 50 goes to FAILIP instead.
  EXPECT_THAT(failures[0], HasValues({{"FAILIP", 0.0}, {"PTHICKFAIL", 0.8}, {"FCT_SR", 0}}));
  const Target by_size = failures[0].Ref("TAB_EL");
  ASSERT_TRUE(by_size);
  EXPECT_EQ(by_size.title(), "Duplicate_table_ID_30_MatL224_ID_4");
  EXPECT_THAT(by_size, HasValues({{"dimension", 3}, {"curverows", 4}}));
  // Each row of the 3D table expands into the rows of its sub-table: 20 names table 25 with sizes
  // 0.1 and 0.5, and 300 names table 27 with 0.2 and 0.6. A holds the size, and B repeats the
  // outer value for each of them, which gives 2 x 2 = 4 rows.
  EXPECT_THAT(by_size.Reals("A"), ElementsAre(0.1, 0.5, 0.2, 0.6));
  EXPECT_THAT(by_size.Reals("B"), ElementsAre(20, 20, 300, 300));
  // The rows are copies of the sub-tables' curves over minus their abscissas.
  const Target first = model.Find("/FUNCT", by_size.Ids("fct_ID").at(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first.title(), "Duplicate_16_MatL224_4");
  EXPECT_THAT(FactorsOf(model, first), ElementsAre(-1.0, 1.0, 0.0, 0.0));

  const Target by_triaxiality = failures[0].Ref("EPSF_ID");
  ASSERT_TRUE(by_triaxiality);
  // The failure field names a lone curve here, so its turned copy is referenced directly and no
  // table is built around it.
  EXPECT_EQ(by_triaxiality.title(), "Duplicate_14_MatL224_4");
  EXPECT_EQ(by_triaxiality.keyword(), "/FUNCT");
}

TEST(TabulatedJohnsonCook, TakesTheValuesOfItsTablesAndCurvesWithTheirFactors) {
  // Each table offsets its values, then scales them; a scale of 0 counts as 1.
  Model model(Shells({6, 7, 8}) + std::string(kCurves) +
              "*DEFINE_CURVE\n42,0,2.0,1.0,0.5\n-1.5,0.9\n0.0,0.8\n"
              "*DEFINE_TABLE_2D\n50,2.0,0.5\n-3.0,11\n-0.5,12\n"
              "*DEFINE_TABLE_2D\n51,0.0,0.1\n0.1,16\n0.5,17\n"
              "*DEFINE_TABLE_2D\n52,10.0\n0.0,14\n1.0,15\n"
              "*DEFINE_TABLE_2D\n54,3.0\n0.2,12\n0.6,13\n"
              "*DEFINE_TABLE_3D\n53,2.0,1.0\n20.0,51\n300.0,54\n"
              "*MAT_224\n6,7.8e-9,210000.0,0.3,4.5e8,293.0,-42,50\n50,0,52,0,0,51\n\n"
              "*MAT_224\n7,7.8e-9,210000.0,0.3,4.5e8,293.0,0.9,50\n26,0,0,0,0,53\n\n"
              "*MAT_224\n8,7.8e-9,210000.0,0.3,4.5e8,293.0,-23,50\n26\n\n");
  model.Convert();
  const Target law = model.Find("/MAT", 6);
  ASSERT_EQ(law.keyword(), "/MAT/LAW109");
  // Rates of -5 and 0 once scaled: logarithms, which the offset alone would not make.
  const Target rates = law.Ref("tab_ID_h");
  ASSERT_TRUE(rates);
  // Table 50 has scale 2 and offset 0.5: (-3 + 0.5) * 2 = -5 and (-0.5 + 0.5) * 2 = 0. The
  // exponentials are exp(-5) and 1, and the closing row is 10 * 1 + 1 = 11.
  EXPECT_THAT(rates.Reals("A"), ElementsAre(DoubleEq(std::exp(-5.0)), 1.0, 11.0));
  // The curve's abscissae are logarithms once its factors are applied: -2 and 1.
  const Target heating = law.Ref("TAB_ETA");
  ASSERT_TRUE(heating);
  // Curve 42 has the same factors: (-1.5 + 0.5) * 2 = -2 and (0 + 0.5) * 2 = 1. The exponential
  // must come after the factors, or both abscissas would be wrong.
  EXPECT_THAT(heating.Reals("table2darray"),
              ElementsAre(DoubleEq(std::exp(-2.0)), 0.9, DoubleEq(std::exp(1.0)), 0.8));
  // A curve that starts at 0 is over temperatures, not their logarithms.
  const Target linear = model.Find("/MAT", 8);
  EXPECT_THAT(linear, HasValues({{"I_smooth", 0}}));
  ASSERT_TRUE(linear.Ref("TAB_ETA"));
  EXPECT_THAT(linear.Ref("TAB_ETA").Reals("table2darray"), ElementsAre(0.0, 1.0, 100.0, 1.2));

  const std::vector<Target> failures = model.All("/FAIL/TAB2");
  // Material 8 names no failure curve and still gets a criterion, hence three. They stand in the
  // order of the cards, so index 0 is material 6 and index 1 is material 7.
  ASSERT_EQ(failures.size(), 3u);
  const Target by_size = failures[0].Ref("TAB_EL");
  ASSERT_TRUE(by_size);
  // Table 51 gives a scale of 0, read as 1, and an offset of 0.1. Sizes 0.1 and 0.5 become 0.2 and
  // 0.6 before the sign is turned.
  EXPECT_THAT(by_size.Reals("A"), ElementsAre(DoubleEq(-0.2), DoubleEq(-0.6)));
  const Target by_lode = failures[0].Ref("EPSF_ID");
  ASSERT_TRUE(by_lode);
  EXPECT_THAT(by_lode.Reals("A"), ElementsAre(0.0, 10.0));

  const Target flattened = failures[1].Ref("TAB_EL");
  ASSERT_TRUE(flattened);
  // Factors apply at both levels: sub-table 54 scales 0.2 and 0.6 by 3 to 0.6 and 1.8, while the
  // outer table 53 turns 20 into (20 + 1) * 2 = 42 and 300 into 602.
  EXPECT_THAT(flattened.Reals("A"),
              ElementsAre(DoubleEq(0.2), DoubleEq(0.6), DoubleEq(0.6), DoubleEq(1.8)));
  EXPECT_THAT(flattened.Reals("B"), ElementsAre(42, 42, 602, 602));
}

}  // namespace
}  // namespace quarion::sdiD2Q
