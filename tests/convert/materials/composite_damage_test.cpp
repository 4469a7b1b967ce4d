/*
 * Runs small input decks, written as strings, through the converter and checks what comes out for
 * two kinds of composite material. Each test builds a Model from deck text and calls Convert()
 * before it looks anything up, since the lookups read the result of that call. The first test
 * expects a law with its fields and, for one material, a separate failure card. The second expects
 * no law at all, so it checks the fields on the source side, the message and the property that the
 * part refers to.
 */
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(EnhancedCompositeDamage, CarriesItsFieldsOverAndDeletesBySmallTimeSteps) {
  // Position gives a value its meaning, so blank fields and blank lines must stay. In materials 55
  // and 56 the three empty lines stand for cards two to four and put the last number, TFAIL, on
  // card five.
  Model model(
      "*SECTION_SHELL\n1\n1.0\n*PART\np\n1,1,54\n*PART\nq\n2,1,55\n*PART\nr\n3,1,56\n"
      "*MAT_ENHANCED_COMPOSITE_DAMAGE_TITLE\nply\n"
      "54,1.5e-9,120000.0,8000.0,8500.0,0.02,0.03,0.4\n"
      "4000.0,3000.0,4500.0,,,1.0,1.0\n\n"
      ",,,,,,0.04,0.05\n"
      "0.05,0.1,,0.3,2.5,0.06,-0.07,0.08\n"
      "1000.0,1500.0,200.0,50.0,70.0,,0.9\n"
      "-80.0,0.11,0.12,0.13\n"
      "0.14,0.15,0.16,0.17,0.18,2.0\n"
      "0,7\n"
      "*MAT_054\n55,1.0,1.0,1.0\n\n\n\n1.0\n*MAT_054\n56,1.0,1.0,1.0\n\n\n\n0.0\n"
      "*DEFINE_CURVE\n7\n0.0,1.0\n1.0,2.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 54);
  EXPECT_EQ(law.keyword(), "/MAT/LAW127");
  // PFL keeps its sign while RATIO takes its size: -80 gives 80. In "0,7" the first field is
  // LSD_LCXC and the second LSD_LCXT, hence 0 and curve 7.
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
  // Stops the test here on a wrong count, as failures[0] below would be out of range on an empty
  // list. One entry also shows that materials 55 and 56 add none.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].title(), "ply");
  // TFAIL of 0.05 lies between 0 and 1, so it becomes dtmin.
  EXPECT_THAT(failures[0], HasValues({{"mat_id", 54}, {"dtmin", 0.05}}));
  // A deletion time step of 1 or more, or of 0, is no criterion.
  EXPECT_THAT(model.Find("/MAT", 55), HasValues({{"TFAIL", 1}, {"RATIO", 0}}));
  EXPECT_THAT(model.Find("/MAT", 56), HasValues({{"TFAIL", 0}}));
}

TEST(LaminatedCompositeFabric, ReadsEachFormByNameAndIsReportedNotConverted) {
  // The block law of the same number is a fabric of another kind, so no law is made; the part's
  // property still follows the material.
  struct Case {
    std::string section;
    std::string material;
    std::string property;
    std::map<std::string, double> fields;
  };
  // Shared by the shell and solid forms, whose cards differ only after the seventh.
  const std::string cards1to7 =
      "1,1.6e-9,60000.0,8000.0,9000.0,0.02,30.0,0.01\n"
      "4000.0,3000.0,3500.0,0.1,0.2,0.3,0.4,0.5\n"
      "2.0,1e-8,0.9,0.8,-1.0,0.01,0.02\n"
      "1.0,2.0,3.0,0.0,1.0,0.0,0.25,0.35\n"
      ",,,1.0,,,45.0,7\n"
      "0.011,0.012,0.021,0.022,0.03\n"
      "500.0,900.0,100.0,40.0,60.0\n";
  // The second case fills the extra solid cards and the third leaves them blank, so ZC is 80 in
  // one and reads as 0 in the other.
  const Case cases[] = {
      {"*SECTION_SHELL\n1,2,,4\n2.0\n",
       "*MAT_058_TITLE\nply\n" + cards1to7 + "0,7,,,,,,1e-5\n,,,,,7\n",
       "/PROP/SH_SANDW",
       {{"Rho", 1.6e-9}, {"EA", 60000},   {"GAMMA1", 0.01}, {"SLIMS", 0.5},  {"TSIZE", 1e-8},
        {"FS", -1},      {"TSMD", 0.9},   {"PRCB", 0.35},   {"BETA", 45},    {"LCDFAIL", 7},
        {"GMS", 0.03},   {"SC", 60},      {"LCXT", 7},      {"DT", 1e-5},    {"LCEFS", 7}}},
      {"*SECTION_SOLID\n1,1\n",
       "*MAT_LAMINATED_COMPOSITE_FABRIC_SOLID\n" + cards1to7 +
           "0.013,0.014,0.04,0.05\n80.0,20.0,30.0,35.0\n0.6,0.7,0.8,0.9,31.0,0.05,32.0,0.06\n"
           "0,7\n\n\n,,,7\n",
       "/PROP/TYPE6",
       {{"EC", 9000},   {"XC", 500},  {"GM31", 0.05},   {"ZC", 80},       {"SC31", 35},
        {"SLIMS31", 0.9}, {"GAMMA3", 0.06}, {"LCXT", 7}, {"LCGMS31", 7}, {"TSMD", 0.9}}},
      {"*SECTION_SOLID\n1,1\n", "*MAT_058_SOLID\n" + cards1to7 + "\n\n\n", "/PROP/TYPE6",
       {{"EA", 60000}, {"ZC", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material);
    Model model("*PART\np\n1,1,1\n" + c.section + c.material +
                "*DEFINE_CURVE\n7\n0.0,1.0\n1.0,2.0\n");
    model.Convert();
    // With no law to inspect, the names are checked on the source material itself.
    EXPECT_THAT(model.conversion().FindSource("*MAT", 1), HasValues(c.fields));
    EXPECT_THAT(model.All("/MAT"), IsEmpty());
    EXPECT_THAT(model.MessageNumbers(), ElementsAre(1));
    EXPECT_EQ(model.Find("/PART", 1).Ref("prop_ID").keyword(), c.property);
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
