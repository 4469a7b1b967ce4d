#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;

constexpr char kParts[] = "*PART\np\n1,1,4\n*PART\nq\n2,1,5\n*SECTION_SHELL\n1\n1.0\n";

TEST(JohnsonCookOrthotropicDamage, LimitsTheStrainWhereDamageStarts) {
  Model model(std::string(kParts) +
              "*MAT_SIMPLIFIED_JOHNSON_COOK_ORTHOTROPIC_DAMAGE_TITLE\nsheet\n"
              "4,7.8e-9,200000.0,0.3,0.0,0.9\n200.0,500.0,0.4,0.01,0.3,900.0,800.0,0.0\n"
              "*MAT_099\n5,1.0,100.0,0.2\n50.0,60.0,0.5,0.0,0.0,700.0,1e28,0.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 4);
  EXPECT_EQ(law.keyword(), "/MAT/PLAS_JOHNS");
  EXPECT_THAT(law, HasValues({{"RHO_I", 7.8e-9},
                              {"E", 200000},
                              {"Nu", 0.3},
                              {"EPS_p_max", 0.9},
                              {"a", 200},
                              {"b", 500},
                              {"n", 0.4},
                              {"c", 0.01},
                              {"SIG_max0", 800},
                              {"EPS_DOT_0", 1e-20},
                              {"Fsmooth", 1}}));
  const std::vector<Target> failures = model.All("/FAIL/FLD");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].id(), 1u);
  EXPECT_THAT(failures[0], HasValues({{"mat_id", 4}, {"Ifail_sh", 2}, {"Ixfem", 0}}));
  const Target curve = failures[0].Ref("fct_ID");
  EXPECT_EQ(curve.title(), "sheet");
  EXPECT_THAT(curve.Reals("points"), ElementsAre(-1, 0.301, 1, 0.301));

  // No damage, and no rate effects.
  EXPECT_THAT(model.Find("/MAT", 5),
              HasValues({{"E", 100}, {"a", 50}, {"SIG_max0", 700}, {"EPS_DOT_0", 0}}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
