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
                              {"EPS_DOT_0", 1},
                              {"Fsmooth", 1}}));
  const std::vector<Target> failures = model.All("/FAIL/FLD");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].id(), 1u);
  EXPECT_THAT(failures[0], HasValues({{"mat_id", 4}, {"Ifail_sh", 2}, {"Ixfem", 0}}));
  const Target curve = failures[0].Ref("fct_ID");
  EXPECT_EQ(curve.title(), "sheet");
  EXPECT_THAT(curve.Reals("points"), ElementsAre(-1, 0.301, 1, 0.301));

  // A 0 of the damage start and of the reference rate is the card's default, as a blank is: the
  // damage never starts, and the rate is 1.
  EXPECT_THAT(model.Find("/MAT", 5),
              HasValues({{"E", 100}, {"a", 50}, {"SIG_max0", 700}, {"EPS_DOT_0", 1}}));

  // Without a modulus there is no elastic strain to add: the limit is PSFAIL itself.
  Model rigid("*PART\np\n1,1,6\n*SECTION_SHELL\n1\n1.0\n"
              "*MAT_099\n6,7.8e-9,,0.3\n200.0,500.0,0.4,0.0,0.25\n");
  rigid.Convert();
  ASSERT_EQ(rigid.All("/FAIL/FLD").size(), 1u);
  EXPECT_THAT(rigid.All("/FAIL/FLD")[0].Ref("fct_ID").Reals("points"),
              ElementsAre(-1, 0.25, 1, 0.25));
}

TEST(JohnsonCookOrthotropicDamage, NumbersItsFailurePastThoseThatTakeTheNextFreeId) {
  // The forming limit of number 37 takes the next free id; the counter of the pass goes past it.
  Model model(
      "*SECTION_SHELL\n1\n1.0\n*PART\np\n1,1,6\n*PART\nq\n2,1,4\n*PART\nr\n3,1,7\n"
      "*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC_ECHANGE_NLP_FAILURE\n"
      "6,7.8e-9,210000.0,0.3,200.0,500.0,1.4,11\n12,180000.0,40.0,13,,0.6\n"
      "*MAT_099\n4,7.8e-9,200000.0,0.3\n200.0,500.0,0.4,0.0,0.3\n"
      "*MAT_081\n7,7.8e-9,210000.0,0.3,200.0,100.0\n,,,,,0.9\n"
      "*DEFINE_CURVE\n11\n0.0,200.0\n1.0,300.0\n*DEFINE_CURVE\n12\n0.0,1.0\n1.0,1.0\n"
      "*DEFINE_CURVE\n13\n-1.0,0.3\n1.0,0.3\n");
  model.Convert();
  std::vector<std::pair<uint32_t, uint32_t>> failures;
  for (const char* keyword : {"/FAIL/FLD", "/FAIL/TAB1"}) {
    for (const Target& card : model.All(keyword))
      failures.emplace_back(card.id(), card.Id("mat_id"));
  }
  EXPECT_THAT(failures, testing::UnorderedElementsAre(std::pair{1u, 6u}, std::pair{2u, 4u},
                                                      std::pair{3u, 7u}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
