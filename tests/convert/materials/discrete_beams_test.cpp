#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::DoubleEq;
using testing::ElementsAre;
using testing::Pointwise;

std::string Parts(std::initializer_list<int> materials) {
  std::string cards = "*SECTION_SOLID\n1\n";
  for (int material : materials) cards += Printf("*PART\np\n%d,1,%d\n", material, material);
  return cards;
}

TEST(LinearElasticDiscreteBeam, PreloadsBecomeForceCurves) {
  Model model(Parts({66}) +
              "*MAT_LINEAR_ELASTIC_DISCRETE_BEAM_TITLE\nmount\n"
              "66,1e-6,100.0,200.0,300.0,400.0,500.0,600.0\n1.0,2.0,3.0,4.0,5.0,6.0\n5.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 66);
  EXPECT_EQ(law.keyword(), "/MAT/LAW108");
  EXPECT_THAT(law, HasValues({{"RHO_I", 1e-6},
                              {"K1", 100},
                              {"K2", 200},
                              {"K3", 300},
                              {"K4", 400},
                              {"K5", 500},
                              {"K6", 600},
                              {"C1", 1},
                              {"C2", 2},
                              {"C3", 3},
                              {"C4", 4},
                              {"C5", 5},
                              {"C6", 6},
                              {"Mat_Name_OR_LawNo", 2},
                              {"Ifail", 0},
                              {"H1", 0},
                              {"fct_ID12", 0},
                              {"ThetaMax6", 0}}));
  const Target preload = law.Ref("fct_ID11");
  EXPECT_EQ(preload.title(), "functN11");
  EXPECT_THAT(preload.Reals("points"), ElementsAre(0, 5, 1, 105));
  EXPECT_EQ(model.All("/FUNCT").size(), 1u);
}

TEST(NonlinearPlasticDiscreteBeam, YieldsAlongSymmetricCurvesAndFailsAtForces) {
  Model model(Parts({68, 69}) +
              "*MAT_NONLINEAR_PLASTIC_DISCRETE_BEAM\n68,1e-6,100.0,0.0,300.0,,,600.0\n"
              "1.0,2.0,3.0\n9,9,,,,8\n0.0,5.0\n0.0,3.0\n,,,,,\n"
              "*MAT_068\n69,1e-6,10.0\n\n\n\n,,,0.2\n\n"
              "*DEFINE_CURVE\n9,0,1.0,2.0,0.0,0.5\n0.0,0.0\n1.0,50.0\n2.0,80.0\n"
              "*DEFINE_CURVE\n8\n0.0,1.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 68);
  EXPECT_THAT(law, HasValues({{"K1", 100},
                              {"K2", 0},
                              {"C3", 3},
                              {"Mat_Name_OR_LawNo", 2},
                              {"H1", 1},
                              {"H2", 0},
                              {"H6", 0},
                              {"fct_ID12", 0},
                              {"fct_ID16", 0},
                              {"Ifail", 1},
                              {"Ifail2", 1},
                              {"DeltaMin2", -5},
                              {"DeltaMax2", 5},
                              {"DeltaMax1", 0}}));
  const Target yield = law.Ref("fct_ID11");
  EXPECT_EQ(yield.title(), "Recaluclated_Curve_9_MatL68_68");
  EXPECT_THAT(
      yield.Reals("points"),
      Pointwise(DoubleEq(), std::vector<double>{-2.8, -80, -1.5, -50, 0, 0, 1.5, 50, 2.8, 80}));
  bool has_factors = false;
  for (const Target& move : model.All("/MOVE_FUNCT")) {
    if (move.id() != yield.id()) continue;
    has_factors = true;
    EXPECT_THAT(move, HasValues({{"Ascalex", 1}, {"Fscaley", 2}, {"Ashiftx", 0}, {"Fshifty", 1}}));
  }
  EXPECT_TRUE(has_factors);

  EXPECT_THAT(
      model.Find("/MAT", 69),
      HasValues({{"Ifail", 1}, {"Ifail2", 0}, {"ThetaMin4", -0.2}, {"ThetaMax4", 0.2}, {"H1", 0}}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
