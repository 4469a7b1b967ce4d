#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// The hardening kind and curve, the failure fractions for four lengths, and the three curves of
/// fraction against length are the caller's.
std::string Gurson(const std::string& atyp, const std::string& lcss, const std::string& fractions,
                   const std::string& length_curves) {
  return "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
         "*DEFINE_CURVE\n12\n0.0,300.0\n1.0,400.0\n"
         "*DEFINE_CURVE\n13\n0.0,0.2\n1.0,0.4\n"
         "*DEFINE_CURVE\n14,,,2.0,,0.01\n0.0,0.15\n1.0,0.5\n"
         "*MAT_GURSON\n5,7.8e-9,200000.0,0.3,250.0,0.2,1.5,1.1\n"
         "0.15,0.002,0.3,0.1,0.04,1000.0," +
         atyp +
         ",0.25\n"
         "0.0,0.01,0.02,0.03,0.04,0.05,0.06,0.07\n"
         "250.0,260.0,270.0,280.0,290.0,300.0,310.0,320.0\n"
         "1.0,2.0,3.0,4.0," +
         fractions + "\n" + lcss + "," + length_curves + "\n";
}

TEST(Gurson, IsLaw52WithItsPorosities) {
  Model model(Gurson("1.0", "12", "0.0,0.0,0.0,0.0", "13,1.0,0,14,0"));
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW52");
  // With a yield curve the hardening constants come along; the fraction curves give their first
  // ordinate after the curve's own offset and scale, the failure fraction its mean.
  EXPECT_THAT(law, HasValues({{"RHO_I", 7.8e-9},
                              {"E", 200000},
                              {"NU_12", 0.3},
                              {"A", 250},
                              {"alpha_1", 1.5},
                              {"alpha_2", 1.1},
                              {"alpha_3", 2.25},
                              {"Iflag", 1},
                              {"EpsN", 0.3},
                              {"SN", 0.1},
                              {"FN", 0.04},
                              {"Fi", 0.002},
                              {"Fc", (0.15 + 0.01) * 2},
                              {"FF", 0.3},
                              {"N", 0.2},
                              {"B", 1000},
                              {"Tab_ID", 12},
                              {"Iyield", 1}}));
  EXPECT_EQ(law.Ref("Tab_ID").keyword(), "/FUNCT");
  // The critical fraction varies with the element length, which the law has no place for.
  EXPECT_THAT(model.Messages(),
              ElementsAre(std::pair<uint32_t, std::string>(
                  379,
                  "*MAT_GURSON 5 gives 2 points of its curve LCFC; the block model "
                  "takes 1 of them, and the model behaves otherwise without the others: the block "
                  "card takes the curve's first value for every abscissa.")));
}

TEST(Gurson, ChoosesItsHardeningByItsKind) {
  struct Case {
    const char* atyp;
    std::map<std::string, double> values;
  };
  // A blank or 0 ATYP is the default power law, as LS-DYNA reads it, whose exponent has no place.
  const Case cases[] = {
      {"", {{"B", 0}, {"N", 0}, {"Iyield", 0}, {"FF", 0.25}}},
      {"0.0", {{"B", 0}, {"N", 0}, {"Iyield", 0}, {"FF", 0.25}}},
      {"1.0", {{"B", 0}, {"N", 0}, {"Iyield", 0}}},
      {"2.0", {{"B", 1000 * 200000.0 / 199000}, {"N", 1}, {"Iyield", 0}}},
      {"5.0", {{"B", 1000}, {"N", 0.2}, {"Iyield", 0}, {"Tab_ID", 0}}},
  };
  for (const Case& c : cases) {
    Model model(Gurson(c.atyp, "0", "0.0,0.0,0.0,0.0", "0,1.0"));
    model.Convert();
    EXPECT_THAT(model.Find("/MAT/LAW52", 5), HasValues(c.values)) << c.atyp;
    EXPECT_THAT(model.All("/TABLE"), IsEmpty());
  }
}

TEST(Gurson, TabulatesItsEightPoints) {
  Model model(Gurson("3.0", "0", "0.2,0.3,0.4,0.5", "0,1.0"));
  model.Convert();
  const Target law = model.Find("/MAT/LAW52", 5);
  EXPECT_THAT(law, HasValues({{"Iyield", 1}, {"FF", 0.35}}));
  const Target table = law.Ref("Tab_ID");
  EXPECT_EQ(table.keyword(), "/TABLE/1");
  EXPECT_THAT(table, HasValues({{"dimension", 1}, {"curverows", 8}, {"entry_size", 16}}));
  EXPECT_THAT(table.Reals("table2darray"), ElementsAre(0.0, 250, 0.01, 260, 0.02, 270, 0.03, 280,
                                                       0.04, 290, 0.05, 300, 0.06, 310, 0.07, 320));
}

TEST(Gurson, TakesTheCardsOwnValuesForCurvesThatTheDeckLacksAndSaysSo) {
  // The yield curve 99, the failure fraction's 97 and the initial fraction's 98 are missing.
  Model model(Gurson("2.0", "99", "0.0,0.0,0.0,0.0", "97,1.0,98,14"));
  model.Convert();
  // The curve of the nucleation fraction is taken by its first point, which is told too.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(379, 105, 105, 105));
  EXPECT_THAT(model.Find("/MAT/LAW52", 5), HasValues({{"B", 1000 * 200000.0 / 199000},
                                                      {"Iyield", 0},
                                                      {"Tab_ID", 0},
                                                      {"FF", 0.25},
                                                      {"Fi", 0.002},
                                                      {"Fc", (0.15 + 0.01) * 2}}));
}

TEST(Gurson, TellsThePowerLawsExponentAndTheElementLengthsOfItsFractions) {
  // The law's own power law has no place for the exponent; the fractions are averaged over the
  // four lengths. The eight points and the single fraction change nothing here.
  Model model(Gurson("1.0", "0", "0.2,0.3,0.4,0.5", "0,1.0"));
  model.Convert();
  EXPECT_THAT(test::FieldsNotConverted(model), UnorderedElementsAre("L1", "L2", "L3", "L4", "N"));
  EXPECT_THAT(model.Find("/MAT/LAW52", 5), HasValues({{"FF", 0.35}}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
