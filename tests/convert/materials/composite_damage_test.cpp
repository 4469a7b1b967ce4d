#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;

TEST(EnhancedCompositeDamage, CarriesItsFieldsOverAndDeletesBySmallTimeSteps) {
  Model model(
      "*SECTION_SHELL\n1\n1.0\n*PART\np\n1,1,54\n*PART\nq\n2,1,55\n"
      "*MAT_ENHANCED_COMPOSITE_DAMAGE_TITLE\nply\n"
      "54,1.5e-9,120000.0,8000.0,8500.0,0.02,0.03,0.4\n"
      "4000.0,3000.0,4500.0,,,1.0,1.0\n\n"
      ",,,,,,0.04,0.05\n"
      "0.05,0.1,,0.3,2.5,0.06,-0.07,0.08\n"
      "1000.0,1500.0,200.0,50.0,70.0,,0.9\n"
      "-80.0,0.11,0.12,0.13\n"
      "0.14,0.15,0.16,0.17,0.18,2.0\n"
      "0,7\n"
      "*MAT_054\n55,1.0,1.0,1.0\n\n\n\n1.0\n"
      "*DEFINE_CURVE\n7\n0.0,1.0\n1.0,2.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 54);
  EXPECT_EQ(law.keyword(), "/MAT/LAW127");
  EXPECT_THAT(law,
              HasValues({{"RHO_I", 1.5e-9}, {"E1", 120000},   {"E2", 8000},     {"E3", 8500},
                         {"Nu21", 0.02},    {"Nu31", 0.03},   {"Nu32", 0.4},    {"G12", 4000},
                         {"G23", 3000},     {"G13", 4500},    {"TWOWAY", 1},    {"TI", 1},
                         {"DFAILM", 0.04},  {"DFAILS", 0.05}, {"TFAIL", 0.05},  {"ALPH", 0.1},
                         {"FBRT", 0.3},     {"YCFAC", 2.5},   {"DFAILT", 0.06}, {"DFAILC", -0.07},
                         {"EFS", 0.08},     {"XC", 1000},     {"XT", 1500},     {"YC", 200},
                         {"YT", 50},        {"SC", 70},       {"BETA", 0.9},    {"PFL", -80},
                         {"RATIO", 80},     {"EPSF", 0.11},   {"EPSR", 0.12},   {"TSMD", 0.13},
                         {"SLIMT1", 0.14},  {"SLIMC1", 0.15}, {"SLIMT2", 0.16}, {"SLIMC2", 0.17},
                         {"SLIMSC", 0.18},  {"NCYRED", 2},    {"LSD_LCXT", 7},  {"LSD_LCXC", 0}}));
  const std::vector<Target> failures = model.All("/FAIL/GENE1");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].title(), "ply");
  EXPECT_THAT(failures[0], HasValues({{"mat_id", 54}, {"dtmin", 0.05}}));
  // A deletion time step of 1 or more is no criterion.
  EXPECT_THAT(model.Find("/MAT", 55), HasValues({{"TFAIL", 1}, {"RATIO", 0}}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
