#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;

constexpr char kCurves[] =
    "*DEFINE_CURVE_TITLE\nSpring\n7,,2.0,,0.5\n0,0\n1,10\n"
    "*DEFINE_CURVE\n10\n0,0\n1,20\n*DEFINE_CURVE\n20\n0,0\n1,30\n*DEFINE_CURVE\n30\n0,0\n1,5\n"
    "*DEFINE_TABLE_2D\n40\n0.1,10\n1.0,20\n";

/// Material 5 of number 181 on a part, made into law 88 by itself.
Target Law88(Model& model) {
  model.Convert();
  Conversion& conversion = model.conversion();
  const Source material = conversion.FindSource("*MAT", 5);
  FailureCounter failures(conversion);
  MaterialContext context(conversion, failures, material, conversion.FindSource("*PART", 1), false);
  ConvertToLaw88(material, context);
  return context.law;
}

TEST(Law88, MakesStressStrainFunctionsOfTheSpecimensCurves) {
  Model model(std::string(kCurves) +
              "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
              "*MAT_SIMPLIFIED_RUBBER\n5,1e-9,2.0\n50.0,10.0,2.0,40,1.0\n");
  const Target law = Law88(model);
  EXPECT_THAT(
      law, HasValues(
               {{"RHO_I", 1e-9}, {"K", 2}, {"NU", 0}, {"TENSION", 1}, {"F_SMOOTH", 1}, {"NL", 3}}));
  EXPECT_THAT(law.Reals("EPSI_LI"), ElementsAre(0.1, 1.0, 10.0));
  const IdList functions = law.Ids("FCT_ID_LI");
  ASSERT_EQ(functions.size(), 3u);
  EXPECT_EQ(functions[1], functions[2]);
  // Without unloading, it follows the first loading function.
  EXPECT_EQ(law.Id("FCT_ID_UN"), functions[0]);
  const Target first = model.Find("/FUNCT", functions[0]);
  EXPECT_THAT(first.Reals("points"), ElementsAre(0, 0, 1, 20));
  EXPECT_THAT(first.Ref(Maybe("SUBGRP_MOVE_FUNCT")),
              HasValues({{"Ascalex", 1.0 / 50}, {"Fscaley", 1.0 / 20}, {"Ashiftx", 0}}));
}

TEST(Law88, ScalesAndShiftsASingleCurveOnTheSameAxis) {
  Model model(std::string(kCurves) +
              "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
              "*MAT_SIMPLIFIED_RUBBER\n5,1e-9,2.0\n4.0,1.0,1.0,7\n30\n");
  const Target law = Law88(model);
  EXPECT_THAT(law, HasValues({{"NL", 1}}));
  EXPECT_THAT(law.Reals("EPSI_LI"), ElementsAre(1.0));
  const Target loading = law.Ref(At("FCT_ID_LI", 0));
  EXPECT_EQ(loading.title(), "Spring7");
  // A scale of 2 over a gauge length of 4, and the offset in that scale.
  EXPECT_THAT(loading.Ref(Maybe("SUBGRP_MOVE_FUNCT")),
              HasValues({{"Ascalex", 0.5}, {"Ashiftx", 0.25}, {"Fscaley", 1}}));
  EXPECT_THAT(law.Ref("FCT_ID_UN").Reals("points"), ElementsAre(0, 0, 1, 5));
}

TEST(Law88, WithoutASpecimenLoadsByItsCurveAsItStandsAndTakesTheHysteresis) {
  Model model(std::string(kCurves) +
              "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
              "*MAT_SIMPLIFIED_RUBBER\n5,1e-9,2.0\n0.0,1.0,1.0,7\n,0.3,2.0\n");
  const Target law = Law88(model);
  EXPECT_THAT(law, HasValues({{"HYS", 0.3}, {"SHAPE", 2}, {"FCT_ID_UN", 0}, {"NL", 1}}));
  // A gauge length of 0 leaves the curve's own scale of 2 and its offset.
  const Target loading = law.Ref(At("FCT_ID_LI", 0));
  EXPECT_THAT(loading.Ref(Maybe("SUBGRP_MOVE_FUNCT")),
              HasValues({{"Ascalex", 2}, {"Ashiftx", 1}, {"Fscaley", 1}}));
}

TEST(Law88, UnloadsAlongItsLoadingForABlankZeroOrUnitHysteresisAlike) {
  // LS-DYNA's HU defaults to 1, no dissipation, and reads a 0 as that default: the three give one
  // unloading, the first loading function; a factor below 1 takes the law's hysteresis.
  struct Case {
    const char* hu;
    double hys;
  };
  for (const Case& given : {Case{"", 0}, Case{"0.0", 0}, Case{"1.0", 0}, Case{"0.5", 0.5}}) {
    SCOPED_TRACE(given.hu);
    Model model(std::string(kCurves) +
                "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
                "*MAT_SIMPLIFIED_RUBBER\n5,1e-9,2.0\n50.0,10.0,2.0,40,1.0\n," +
                given.hu + ",2.0\n");
    const Target law = Law88(model);
    EXPECT_EQ(law.Real("HYS"), given.hys);
    EXPECT_EQ(law.Real("SHAPE"), given.hys == 0 ? 0 : 2);
    EXPECT_EQ(law.Id("FCT_ID_UN"), given.hys == 0 ? law.Ids("FCT_ID_LI").front() : 0);
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
