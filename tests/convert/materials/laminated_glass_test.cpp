/*
 * Checks that a laminated glass card becomes two materials, a polymer and a glass, and that its
 * parts are pointed at the glass. Pairs go by section: parts on one section share a pair, and a
 * second section gets its own. One polymer keeps the card's id, and the other materials take ids
 * after it.
 */
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;

// The first row describes the glass up to 0.02; its closing 2.0 is already the polymer's E, which
// the second row continues. Both take the density.
constexpr char kGlass[] =
    "*MAT_LAMINATED_GLASS_TITLE\nscreen\n"
    "3,2.5e-9,70000.0,0.22,50.0,10.0,0.02,2.0\n0.45,8.0,1.5\n0.0,1.0,0.0\n";

TEST(LaminatedGlass, SplitsIntoGlassAndPolymer) {
  Model model("*PART\nw\n1,1,3\n*PART\nv\n2,1,3\n*SECTION_SHELL\n1\n4.0\n" + std::string(kGlass));
  model.Convert();
  const Target polymer = model.Find("/MAT", 3), glass = model.Find("/MAT", 4);
  EXPECT_EQ(polymer.keyword() + " " + polymer.title(), "/MAT/PLAS_BRIT screen- polymer");
  EXPECT_EQ(glass.keyword() + " " + glass.title(), "/MAT/PLAS_BRIT screen- Glass");
  // The later strains lie at fixed distances past the card's 0.02: 0.02 + 0.05 = 0.07 and 0.02 +
  // 0.1 = 0.12, the same in both directions.
  EXPECT_THAT(glass, HasValues({{"RHO_I", 2.5e-9},
                                {"E", 70000},
                                {"NU", 0.22},
                                {"a", 50},
                                {"b", 10},
                                {"n", 1},
                                {"EPS_t1", 0.02},
                                {"EPS_t2", 0.02},
                                {"EPS_m1", 0.07},
                                {"EPS_m2", 0.07},
                                {"EPS_f1", 0.12},
                                {"EPS_f2", 0.12}}));
  EXPECT_THAT(polymer, HasValues({{"RHO_I", 2.5e-9},
                                  {"E", 2},
                                  {"NU", 0.45},
                                  {"a", 8},
                                  {"b", 1.5},
                                  {"n", 1},
                                  {"EPS_t1", 0}}));
  // Both parts are glass; the layers' flags stay with the card.
  EXPECT_THAT(model.Find("/PART", 1), HasValues({{"mat_ID", 4}}));
  EXPECT_THAT(model.Find("/PART", 2), HasValues({{"mat_ID", 4}}));
  EXPECT_THAT(model.conversion().FindSource("*MAT", 3).Reals("F"), ElementsAre(0, 1, 0));
  EXPECT_EQ(model.All("/MAT").size(), 2u);
}

TEST(LaminatedGlass, MakesAPairForEachSection) {
  Model model(
      "*PART\nw\n1,1,3\n*PART\nv\n2,2,3\n*SECTION_SHELL\n1\n4.0\n*SECTION_SHELL\n2\n"
      "5.0\n*MAT_032\n3\n\n");
  model.Convert();
  EXPECT_EQ(model.All("/MAT").size(), 4u);
  // The first section's pair is new; the second's polymer keeps the card's id.
  EXPECT_THAT(model.Find("/MAT", 4).title(), testing::EndsWith("- polymer"));
  // The first section takes the new ids 4 and 5; the second reuses 3 and adds 6 for its glass.
  EXPECT_THAT(model.Find("/PART", 1), HasValues({{"mat_ID", 5}}));
  EXPECT_THAT(model.Find("/MAT", 3).title(), testing::EndsWith("- polymer"));
  EXPECT_THAT(model.Find("/PART", 2), HasValues({{"mat_ID", 6}}));
  // On a blank card the distances start from 0, which leaves 0.05 and 0.1 themselves.
  EXPECT_THAT(model.Find("/MAT", 6), HasValues({{"EPS_t1", 0}, {"EPS_m1", 0.05}, {"EPS_f1", 0.1}}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
