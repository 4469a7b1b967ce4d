#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using test::Shells;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::string_view kCurves =
    "*DEFINE_CURVE\n12,0,1.0,2.0,0.5\n0.0,10.0\n1.0,20.0\n"
    "*DEFINE_CURVE\n13\n0.0,30.0\n2.0,50.0\n"
    "*DEFINE_CURVE\n14\n0.0,0.3\n1.0,0.4\n"
    "*DEFINE_CURVE\n15\n0.0,0.0\n1.0,0.5\n"
    "*DEFINE_CURVE\n16\n0.0,1.0\n10.0,0.7\n"
    "*DEFINE_CURVE\n17\n-1.0,2.0\n1.0,0.2\n"
    "*DEFINE_TABLE_2D\n30\n0.0,13\n100.0,14\n";

TEST(Samp1, TellsTheValuesThatTheLawHasNoPlaceFor) {
  Model model(Shells({5}) + std::string(kCurves) +
              "*MAT_SAMP-1_TITLE\npolymer\n5,1.1e-9,2000.0,800.0,2100.0,0.35,0.9,3\n"
              "12,13,30,0,0.42,14,,1\n15,0.6,0.2,17,16\n1,2,,0,1,0.8,,4\n0,0.1,0.2,,,0.3\n");
  model.Convert();
  // The iteration counts and the history variables written change nothing in the model.
  EXPECT_THAT(test::FieldsNotConverted(model),
              testing::UnorderedElementsAre("ASAF", "BETA", "BULK", "FILT", "GMOD", "INCDAM",
                                            "RBCFAC", "VFAST"));
}

TEST(Samp1, CurvesThatTheDeckLacksAreToldAndTheTensileOneMakesNoLaw) {
  // Without its curve in tension: told, and no law.
  Model none(Shells({5}) + std::string(kCurves) +
             "*MAT_SAMP-1\n5,1.1e-9,,,2100.0,0.35\n98\n\n\n\n");
  none.Convert();
  EXPECT_THAT(none.MessageNumbers(), ElementsAre(188));
  EXPECT_FALSE(none.Find("/MAT", 5));

  // Compression 97 and plastic Poisson's ratio 96 are left out; failure without its triaxiality
  // curve 95 falls back on the deletion strains.
  Model some(Shells({5}) + std::string(kCurves) +
             "*MAT_SAMP-1\n5,1.1e-9,,,2100.0,0.35\n12,97,0,0,0.42,96\n15,0.6,0.2,95,16\n\n\n");
  some.Convert();
  EXPECT_THAT(some.MessageNumbers(), ElementsAre(185, 185, 105));
  const Target law = some.Find("/MAT/LAW76", 5);
  ASSERT_TRUE(law);
  EXPECT_TRUE(law.Ref("TAB_ID1"));
  EXPECT_FALSE(law.Ref("TAB_ID2"));
  EXPECT_FALSE(law.Ref("fct_IDpr"));
  EXPECT_THAT(some.All("/FAIL/TENSSTRAIN"), testing::SizeIs(1));
}

TEST(Samp1, TakesItsYieldCurvesAsTablesAndFailsByTriaxiality) {
  Model model(Shells({5}) + std::string(kCurves) +
              "*MAT_SAMP-1_TITLE\npolymer\n5,1.1e-9,2000.0,800.0,2100.0,0.35,0.9,3\n"
              "12,13,30,0,0.42,14,,1\n15,0.6,0.2,17,16\n1,2,,0,1,0.8,,4\n0,0.1,0.2,,,0.3\n");
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  ASSERT_EQ(law.keyword(), "/MAT/LAW76");
  EXPECT_EQ(law.title(), "polymer");
  EXPECT_THAT(law, HasValues({{"RHO_I", 1.1e-9},
                              {"E", 2100.0},
                              {"nu", 0.35},
                              {"Nu_p", 0.42},
                              {"Epsilon_f_p", 0.6},
                              {"Epsilon_r_p", 0.8},
                              {"ICONV", 1},
                              {"Fsmooth", 1},
                              {"Fcut", 0.0},
                              {"fct_IDpr", 14},
                              {"fct_ID1", 15}}));
  // Shear names a table of rates, which has no one-row form: the law goes without it, and says so.
  EXPECT_EQ(law.Id("TAB_ID3"), 0u);
  EXPECT_THAT(model.Messages(),
              testing::Contains(testing::Pair(
                  testing::_,
                  "*MAT_SAMP-1_TITLE 5 (polymer): the field LCID-S is not converted, "
                  "and the model behaves otherwise without it: it names table 30, a "
                  "table by strain rate, where /MAT/LAW76 TAB_ID3, its curve of shear, "
                  "takes a curve of the plastic strain alone.")));

  const Target tension = law.Ref("TAB_ID1");
  const Target compression = law.Ref("TAB_ID2");
  ASSERT_TRUE(tension && compression);
  EXPECT_EQ(tension.keyword(), "/TABLE/1");
  EXPECT_EQ(tension.title(), "Table_from_fuction_12_MatL187_5");
  EXPECT_EQ(compression.title(), "Table_from_fuction_13_MatL187_5");
  EXPECT_EQ(compression.id(), tension.id() + 1);
  // The curve's scale and offset carry over into the table's points.
  EXPECT_THAT(tension, HasValues({{"dimension", 1}, {"curverows", 2}, {"entry_size", 4}}));
  EXPECT_THAT(tension.Reals("table2darray"), ElementsAre(0.5, 20.0, 1.5, 40.0));
  EXPECT_THAT(compression.Reals("table2darray"), ElementsAre(0.0, 30.0, 2.0, 50.0));
  // Both tables are reported as made from the material.
  EXPECT_THAT(model.Report(),
              HasSubstr("polymer\n    is mapped to\n        /TABLE/1 (" +
                        std::to_string(tension.id()) + ")  Table_from_fuction_12_MatL187_5\n"));

  const std::vector<Target> failures = model.All("/FAIL/TAB2");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].title(), "polymer");
  EXPECT_THAT(failures[0], HasValues({{"FAILIP", 3.0},
                                      {"PTHICKFAIL", 3.0},
                                      {"FCRIT", 0.6},
                                      {"EPSF_ID", 17},
                                      {"TAB_EL", 16},
                                      {"IREG", 2},
                                      {"mat_id", 5}}));
  EXPECT_THAT(model.All("/FAIL/TENSSTRAIN"), IsEmpty());
}

TEST(Samp1, FailsByTriaxialityWhenItsCountOfPointsIsAPercentageOfTheLayers) {
  // A negative NUMINT is the percentage of the layers that must fail: a share of the thickness,
  // on one failed point. A count of one point is copied to both.
  struct Case {
    const char* numint;
    double failed_points, share;
  };
  for (const Case& each : {Case{"-40", 1, 0.4}, Case{"-100", 1, 1}, Case{"0", 1, 0}, Case{"1", 1, 1}}) {
    SCOPED_TRACE(each.numint);
    Model model(Shells({5}) + std::string(kCurves) + "*MAT_SAMP-1\n5,1.1e-9,,,2100.0,0.35,," +
                each.numint + "\n12\n,0.6,,17,16\n\n\n");
    model.Convert();
    const std::vector<Target> failures = model.All("/FAIL/TAB2");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasValues({{"FAILIP", each.failed_points},
                                        {"PTHICKFAIL", each.share},
                                        {"FCRIT", 0.6},
                                        {"mat_id", 5}}));
  }
}

TEST(Samp1, TakesATableOfRatesInTensionAsItIs) {
  Model model(Shells({6, 7}) + std::string(kCurves) +
              // Size regularisation alone gives a tensile strain; no points to fail counts one.
              "*MAT_187\n6,1.2e-9,,,2200.0,0.3\n30\n,0.5,0.25,,16\n\n\n"
              "*MAT_SAMP-1\n7,1.3e-9,,,2300.0,0.31,,0\n\n,0.4,,17,16\n\n\n");
  model.Convert();
  const Target rated = model.Find("/MAT", 6);
  ASSERT_EQ(rated.keyword(), "/MAT/LAW76");
  EXPECT_THAT(rated, HasValues({{"TAB_ID1", 30}, {"TAB_ID2", 0}, {"Epsilon_r_p", 0.75}}));
  // Only the LS-DYNA table itself.
  const std::vector<Target> tables = model.All("/TABLE/1");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].id(), 30u);

  const std::vector<Target> tensile = model.All("/FAIL/TENSSTRAIN");
  ASSERT_EQ(tensile.size(), 1u);
  EXPECT_THAT(tensile[0], HasValues({{"S_Flag", 2},
                                     {"EPSILON_F1", 0.5},
                                     {"EPSILON_F2", 0.75},
                                     {"fct_IDel", 16},
                                     {"EPSILON_T1", 0.0},
                                     {"fct_ID", 0},
                                     {"mat_id", 6}}));
  const std::vector<Target> tabulated = model.All("/FAIL/TAB2");
  ASSERT_EQ(tabulated.size(), 1u);
  EXPECT_THAT(tabulated[0], HasValues({{"FAILIP", 1.0}, {"PTHICKFAIL", 0.0}, {"mat_id", 7}}));
  EXPECT_NE(tabulated[0].id(), tensile[0].id());
}

TEST(Samp1, WithoutCurvesIsTheLawAlone) {
  Model model(Shells({8}) + "*MAT_SAMP-1\n8,1.0e-9,,,1000.0,0.4\n\n,,,0,16\n\n\n" +
              "*DEFINE_CURVE\n16\n0.0,1.0\n1.0,1.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 8);
  ASSERT_EQ(law.keyword(), "/MAT/LAW76");
  // The card's default failure strain; the size curve alone, without a strain curve, is no
  // failure by triaxiality but a tensile one.
  EXPECT_THAT(law, HasValues({{"Epsilon_f_p", 100000.0}, {"TAB_ID1", 0}, {"fct_IDpr", 0}}));
  EXPECT_EQ(model.All("/TABLE/1").size(), 0u);
  EXPECT_EQ(model.All("/FAIL/TENSSTRAIN").size(), 1u);
}

}  // namespace
}  // namespace quarion::sdiD2Q
