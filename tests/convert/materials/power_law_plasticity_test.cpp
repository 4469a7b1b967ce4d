/*
 * Converts power law cards and checks the hardening curve sampled from them, stress = 500 *
 * (offset + plastic strain)^n, and the failure card. The strain offset places the first point: it
 * comes from the yield stress when there is one, and otherwise from where the power law meets the
 * elastic line. Each test builds its deck with one helper, converts it, then reads the curve
 * through the law's reference to it.
 */
#include <cmath>

#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::IsEmpty;
using testing::SizeIs;

// The modulus 200000 and the factor 500 are fixed, as the expected stresses below rely on them.
// The first argument is a whole card: yield stress, failure strain and VP.
std::string PowerLaw(const std::string& sigy_epsf_vp, const std::string& n = "0.2",
                     const std::string& rates = "40.0,5.0") {
  return "*PART\np\n1,1,5\n*SECTION_SHELL\n1\n1.0\n*MAT_POWER_LAW_PLASTICITY_TITLE\nsteel\n"
         "5,7.8e-9,200000.0,0.3,500.0," +
         n + "," + rates + "\n" + sigy_epsf_vp + "\n";
}

TEST(PowerLawPlasticity, SamplesItsHardeningIntoTheCowperSymondsLaw) {
  // VP loses its fraction towards zero: -1.5 gives -1 here, and 1.9 gives 1 in the next test.
  Model model(PowerLaw("0.0,0.8,-1.5"));
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW44");
  EXPECT_THAT(law, HasValues({{"RHO_I", 7.8e-9},
                              {"E", 200000},
                              {"nu", 0.3},
                              {"C", 40},
                              {"P", 5},
                              {"ISMOOTH", 1},
                              {"VP", -1},
                              {"Optional_card", 1}}));

  // Without a yield stress, yielding starts on the elastic line.
  const double start = std::pow(200000.0 / 500.0, 1 / (0.2 - 1));
  // Strain and stress alternate, so 94 values are 47 points: ten steps up to a strain of 0.01,
  // eighteen of 0.005 up to 0.1 and eighteen of 0.05 up to 1.
  const std::vector<double> points = law.Ref("fct_IDp").Reals("points");
  ASSERT_EQ(points.size(), 94u);
  EXPECT_EQ(points[0], 0);
  // The offset is 400^-1.25, about 0.00056, and the stress there about 111.8, which is also 200000
  // times the offset.
  EXPECT_DOUBLE_EQ(points[1], 500 * std::pow(start, 0.2));
  EXPECT_EQ(points[20], 0.01);
  EXPECT_EQ(points[22], 0.015);
  EXPECT_EQ(points[56], 0.1);
  EXPECT_EQ(points[58], 0.15);
  EXPECT_EQ(points[92], 1.0);
  EXPECT_DOUBLE_EQ(points[93], 500 * std::pow(1 + start, 0.2));
  EXPECT_EQ(law.Ref("fct_IDp").title(), "steel");

  ASSERT_THAT(model.All("/FAIL"), SizeIs(1));
  EXPECT_EQ(model.All("/FAIL")[0].keyword(), "/FAIL/JOHNSON");
  // With D2 to D5 at 0, the Johnson-Cook failure strain is the constant D1.
  EXPECT_THAT(model.All("/FAIL")[0], HasValues({{"mat_id", 5},
                                                {"D1", 0.8},
                                                {"D2", 0},
                                                {"D3", 0},
                                                {"D4", 0},
                                                {"D5", 0},
                                                {"Dadv", 0},
                                                {"Ifail_sh", 2},
                                                {"Ifail_so", 1},
                                                {"Epsilon_Dot_0", 0},
                                                {"Ixfem", 0}}));
}

TEST(PowerLawPlasticity, StartsYieldingAtTheYieldStressAboveItsThreshold) {
  struct Case {
    std::string sigy;
    std::string n;
    double first_stress;
  };
  // With a yield stress the offset is (yield / 500)^(1/n): 250 gives 0.5^5 = 0.03125, which leads
  // back to a first stress of 250.
  const Case cases[] = {
      {"250.0", "0.2", 500 * std::pow(std::pow(0.5, 5), 0.2)},
      {"0.0021", "0.2", 500 * std::pow(std::pow(0.0021 / 500, 5), 0.2)},
      // Up to 0.002 the yield stress counts as none.
      {"0.002", "0.2", 500 * std::pow(std::pow(400.0, -1.25), 0.2)},
      // A linear law from no strain offset.
      {"0.0", "1.0", 0},
  };
  for (const Case& c : cases) {
    Model model(PowerLaw(c.sigy + ",0.0,1.9", c.n, "0.0,0.0"));
    model.Convert();
    const Target law = model.Find("/MAT", 5);
    EXPECT_THAT(law, HasValues({{"VP", 1}, {"ISMOOTH", 0}, {"C", 0}})) << c.sigy;
    const std::vector<double> points = law.Ref("fct_IDp").Reals("points");
    ASSERT_EQ(points.size(), 94u);
    // The added 1 keeps a tolerance where the expected stress is 0.
    EXPECT_NEAR(points[1], c.first_stress, 1e-9 * (1 + c.first_stress)) << c.sigy;
    if (c.n == "1.0") {
      EXPECT_DOUBLE_EQ(points[93], 500);
    }
    EXPECT_THAT(model.All("/FAIL"), IsEmpty());
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
