#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

std::string Solids(std::initializer_list<int> materials) {
  std::string cards = "*SECTION_SOLID\n1\n";
  for (int material : materials) cards += Printf("*PART\np\n%d,1,%d\n", material, material);
  return cards;
}

TEST(MooneyRivlinRubber, TakesTwoOgdenTermsAndABulkCurve) {
  Model model(Solids({27}) + "*MAT_MOONEY-RIVLIN_RUBBER_TITLE\ntyre\n27,1.2e-9,0.45,1.0,0.5\n");
  model.Convert();
  const Target law = model.Find("/MAT", 27);
  EXPECT_EQ(law.keyword(), "/MAT/LAW42");
  EXPECT_THAT(law, HasValues({{"RHO_I", 1.2e-9},
                              {"Nu", 0.45},
                              {"Mu_1", 2},
                              {"Mu_2", -1},
                              {"alpha_1", 2},
                              {"alpha_2", -2}}));
  const Target bulk = law.Ref("funIDbulk");
  EXPECT_EQ(bulk.title(), "tyre");
  const std::vector<double> points = bulk.Reals("points");
  ASSERT_EQ(points.size(), 1000u);
  EXPECT_DOUBLE_EQ(points[0], 0.01);
  EXPECT_THAT(points[1], DoubleNear(1.3932e9, 0.0001e9));
  EXPECT_DOUBLE_EQ(points[198], 1.0000000000000007);
  EXPECT_DOUBLE_EQ(points[199], 1.0000000000000002);
  EXPECT_DOUBLE_EQ(points[998], 4.999999999999938);
  EXPECT_THAT(points[999], DoubleNear(4.689644137930932, 1e-12));
}

TEST(MooneyRivlinRubber, WithATestIsFittedToIt) {
  Model model(Solids({27, 28}) + "*MAT_027\n27,1.2e-9,0.45,1.0,0.5\n10.0,2.0,1.0,4\n" +
              "*MAT_027\n28,1.2e-9,0.5\n*DEFINE_CURVE\n4\n0.0,0.0\n1.0,1.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 27);
  EXPECT_EQ(law.keyword(), "/MAT/LAW69");
  EXPECT_THAT(law, HasValues({{"RHO_I", 1.2e-9}, {"NU", 0.45}, {"LAW_ID", 2}, {"FCT_ID1", 4}}));
  // An incompressible card without a test has no finite bulk curve.
  EXPECT_THAT(model.Find("/MAT", 28), HasValues({{"funIDbulk", 0}}));
  EXPECT_EQ(model.All("/FUNCT").size(), 1u);
}

TEST(SoftTissue, KeepsTheViscousTermsThatHaveAModulus) {
  Model model(Solids({91, 92}) +
              "*MAT_SOFT_TISSUE_VISCO_TITLE\nmuscle\n91,1.1e-9,3.0,4.0\n5000.0\n\n\n"
              "0.0,5.0,0.0,7.0\n0.1,0.2,0.3,0.4\n"
              "*MAT_091\n92,1.2e-9,5.0,6.0\n\n\n\n");
  model.Convert();
  const Target visco = model.Find("/MAT", 91);
  EXPECT_EQ(visco.keyword(), "/MAT/LAW42");
  EXPECT_THAT(visco, HasValues({{"RHO_I", 1.1e-9},
                                {"Nu", 0.495},
                                {"Mu_1", 6},
                                {"Mu_2", -8},
                                {"alpha_1", 2},
                                {"alpha_2", -2},
                                {"M", 2}}));
  EXPECT_THAT(visco.Reals("Gamma_arr"), ElementsAre(5, 7));
  EXPECT_THAT(visco.Reals("Tau_arr"), ElementsAre(0.2, 0.4));
  const Target plain = model.Find("/MAT", 92);
  EXPECT_THAT(plain, HasValues({{"Mu_1", 10}, {"Mu_2", -12}, {"M", 0}}));
  EXPECT_THAT(plain.Reals("Gamma_arr"), IsEmpty());
}

}  // namespace
}  // namespace quarion::sdiD2Q
