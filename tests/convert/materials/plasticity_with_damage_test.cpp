/*
 * Converts one deck with three damage materials and checks the law that each becomes, together
 * with the failure card beside it. The failure cards come back as one list in the order of the
 * materials, while the laws are found by material number. What sets the materials apart is whether
 * they give stress points, failure strains or a curve by rate.
 */
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;

// Parts 1 to 3 share one shell section and use materials 5, 6 and 7.
constexpr char kParts[] =
    "*SECTION_SHELL\n1\n1.0\n*PART\np\n1,1,5\n*PART\nq\n2,1,6\n*PART\nr\n3,1,7\n";

TEST(PlasticityWithDamage, StartsAndEndsDamageAtPlasticStrains) {
  Model model(std::string(kParts) +
              "*MAT_PLASTICITY_WITH_DAMAGE_TITLE\ncast\n5,7.8e-9,210000.0,0.3,200.0,0.0,0.2\n"
              ",,,,0.5\n0.0,0.1\n200.0,300.0\n"
              "*MAT_081\n6,7.8e-9,210000.0,0.3,200.0,100.0\n,,,,,0.9\n"
              "*MAT_081\n7,7.8e-9,210000.0,0.3,200.0\n,,,9\n0.0,0.1\n200.0,300.0\n"
              "*DEFINE_CURVE\n9\n0.0,1.0\n0.1,1.2\n1.0,1.5\n");
  model.Convert();
  const Target law = model.Find("/MAT/LAW36", 5);
  EXPECT_THAT(law, HasValues({{"F_smooth", 1}}));
  EXPECT_THAT(law.Reals("Eps_dot"), ElementsAre(0));

  const std::vector<Target> failures = model.All("/FAIL/TAB1");
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_EQ(failures[0].id(), 1u);
  EXPECT_THAT(failures[0], HasValues({{"mat_id", 5}, {"Ifail_sh", 2}, {"Ifail_so", 1}}));
  EXPECT_EQ(failures[0].Ref("table2_ID").title(), "cast");
  // The array holds pairs, with the same strain at -1 and at 1, so the strain is constant between
  // them. The 0.2 of the first card starts the damage here; the 0.5 of the second card ends it in
  // table 1.
  EXPECT_THAT(failures[0].Ref("table2_ID").Reals("table2darray"), ElementsAre(-1, 0.2, 1, 0.2));
  EXPECT_THAT(failures[0].Ref("table1_ID").Reals("table2darray"), ElementsAre(-1, 0.5, 1, 0.5));
  EXPECT_THAT(failures[0].Ref("table1_ID"), HasValues({{"dimension", 1}, {"entry_size", 4}}));

  // Without points the law is Cowper-Symonds; without strains damage never starts.
  EXPECT_THAT(model.Find("/MAT/LAW44", 6), HasValues({{"VP", 0}, {"E", 210000}}));
  EXPECT_THAT(failures[1], HasValues({{"mat_id", 6}}));
  EXPECT_THAT(failures[1].Ref("table2_ID").Reals("table2darray"), ElementsAre(-1, 1e14, 1, 1e14));
  EXPECT_THAT(failures[1].Ref("table1_ID").Reals("table2darray"), ElementsAre(-1, 1e14, 1, 1e14));

  // The rate held beyond the last one lies five times further out.
  EXPECT_THAT(model.Find("/MAT/LAW36", 7).Reals("Eps_dot"), ElementsAre(0, 0.1, 1, 10));
}

}  // namespace
}  // namespace quarion::sdiD2Q
