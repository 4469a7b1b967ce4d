/*
 * Runs small keyword decks of elastic, plastic and shape memory materials through the converter
 * and checks the /MAT laws that come out. Each test joins literal cards into one string, builds a
 * Model from it, calls Convert, and then looks up results by keyword and id or reads what was
 * reported as not converted. Convert has to come before those lookups, since they read its output.
 * Most decks take their parts and sections from one helper and append the material cards under
 * test. Tests share constant text alone, so each starts from a fresh Model.
 */
#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;

// Section 1 is a shell with a second card for its thickness, section 2 a solid. The pairs given to
// Parts refer to these two ids.
constexpr char kShellAndSolid[] = "*SECTION_SHELL\n1\n1.0\n*SECTION_SOLID\n2\n";

// Builds one part per {section, material} pair, numbered from 1 in list order, so {{1, 5}, {2, 5}}
// gives part 1 on the shell and part 2 on the solid, both with material 5. Both sections are
// appended even when a part uses just one of them. The text ends in a newline, so a material card
// can follow directly.
std::string Parts(std::initializer_list<std::pair<int, int>> sections_and_materials) {
  std::string cards;
  int id = 1;
  for (const auto& [section, material] : sections_and_materials) {
    cards += Printf("*PART\np%d\n%d,%d,%d\n", id, id, section, material);
    ++id;
  }
  return cards + kShellAndSolid;
}

// With E = 300 and tangent modulus 100, the plastic hardening modulus is 300 * 100 / (300 - 100) =
// 150. The hardening parameter 0.25 becomes C_HARD = 1 - 0.25 = 0.75.
constexpr char kKinematic[] =
    "*MAT_PLASTIC_KINEMATIC_TITLE\nbar\n5,7.8e-9,300.0,0.3,0.2,100.0,0.25\n40.0,5.0,0.6,1.0\n";

TEST(Materials, AreMadeOnceForEachSectionAndTheLastKeepsTheId) {
  // Shell and solid parts alternate, which shows that a law is made per section and not per part:
  // parts 1 and 3 share the new id 6, while parts 2 and 4, on the later section, keep 5.
  Model model(Parts({{1, 5}, {2, 5}, {1, 5}, {2, 5}}) + kKinematic);
  model.Convert();
  EXPECT_THAT(model.Find("/PART", 1), HasValues({{"mat_ID", 6}}));
  EXPECT_THAT(model.Find("/PART", 2), HasValues({{"mat_ID", 5}}));
  EXPECT_THAT(model.Find("/PART", 3), HasValues({{"mat_ID", 6}}));
  EXPECT_THAT(model.Find("/PART", 4), HasValues({{"mat_ID", 5}}));
  // Stops the test here if the count is off, before the loop looks up both ids.
  ASSERT_EQ(model.All("/MAT").size(), 2u);
  for (uint32_t id : {5, 6}) {
    const Target law = model.Find("/MAT", id);
    EXPECT_EQ(law.keyword() + " " + law.title(), "/MAT/LAW44 bar");
    EXPECT_THAT(law, HasValues({{"E", 300}, {"B", 150}, {"C_HARD", 0.75}}));
  }
}

TEST(Materials, SharedByOneSectionAreMadeOnce) {
  Model model(Parts({{1, 5}, {1, 5}}) + kKinematic);
  model.Convert();
  EXPECT_EQ(model.All("/MAT").size(), 1u);
  EXPECT_THAT(model.Find("/PART", 2), HasValues({{"mat_ID", 5}}));
}

// DA and DB damp the resultant beam (ELFORM 2) alone: on shells, solids and other beams they
// change nothing and are not told; the resultant beam's law has no place for them.
TEST(Elastic, TellsItsBeamDampingOnTheResultantBeamAlone) {
  // The second number on each beam section card is ELFORM, so the two beam cases differ in that
  // alone.
  const struct {
    std::string section;
    std::vector<std::string> told;
  } cases[] = {
      {"*SECTION_SOLID\n1\n", {}},
      {"*SECTION_SHELL\n1\n1.0\n", {}},
      {"*SECTION_BEAM\n1,1\n1.0\n", {}},
      {"*SECTION_BEAM\n1,2\n1.0\n", {"DA", "DB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    Model model("*PART\np\n1,1,1\n" + c.section + "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3,0.5,0.6\n");
    model.Convert();
    // Compares the whole list in order, so an extra report fails as well as a missing one.
    EXPECT_EQ(test::FieldsNotConverted(model), c.told);
  }
}

// The law's terms that the card has no field for are written off, whatever the card holds.
TEST(PlasticKinematic, LeavesTheLawsOtherTermsOff) {
  Model model(Parts({{1, 5}}) + kKinematic);
  model.Convert();
  EXPECT_THAT(model.Find("/MAT", 5), HasValues({{"n", 1},
                                                {"sigmax", 0},
                                                {"ICC", 0},
                                                {"F_CUT", 0},
                                                {"EPST1", 0},
                                                {"EPST2", 0},
                                                {"Iflag", 0}}));
}

TEST(PlasticKinematic, IsTheCowperSymondsLaw) {
  // Both materials sit on the shell section, so neither is split and id 6 is the deck's own
  // material, not a copy of 5.
  Model model(Parts({{1, 5}, {1, 6}}) + kKinematic + "*MAT_003\n6,1.0,200.0,0.25,0.1,0.0,1.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/MAT", 5), HasValues({{"RHO_I", 7.8e-9},
                                                {"E", 300},
                                                {"nu", 0.3},
                                                {"A", 0.2},
                                                {"B", 150},
                                                {"C_HARD", 0.75},
                                                {"C", 40},
                                                {"P", 5},
                                                {"EPS_MAX", 0.6},
                                                {"VP", 1},
                                                {"ISMOOTH", 1},
                                                {"n", 1},
                                                // No cap, cut-off or tensile damage of its own.
                                                {"sigmax", 0},
                                                {"ICC", 0},
                                                {"F_CUT", 0},
                                                {"EPST1", 0},
                                                {"EPST2", 0},
                                                {"Iflag", 0}}));
  // Without the rate card; isotropic hardening, and no hardening at all.
  EXPECT_THAT(model.Find("/MAT", 6),
              HasValues({{"E", 200}, {"B", 0}, {"C_HARD", 0}, {"C", 0}, {"VP", 0}}));
}

TEST(OrthotropicElastic, GivesTheMajorPoissonRatios) {
  Model model(Parts({{1, 2}, {2, 3}}) +
              "*MAT_ORTHOTROPIC_ELASTIC\n2,1.5,100.0,50.0,25.0,0.1,0.2,0.3\n"
              "7.0,8.0,9.0\n\n\n"
              "*MAT_ANISOTROPIC_ELASTIC\n3,2.5,11.0,12.0,22.0\n0.5\n\n\n\n");
  model.Convert();
  // The card holds the minor ratios 0.1, 0.2 and 0.3, and each is scaled by the ratio of its two
  // moduli: NU12 = 0.1 * 100 / 50 = 0.2, NU13 = 0.2 * 100 / 25 = 0.8, NU23 = 0.3 * 50 / 25 = 0.6.
  EXPECT_THAT(model.Find("/MAT", 2), HasValues({{"RHO_I", 1.5},
                                                {"LAW93_E11", 100},
                                                {"LAW93_E22", 50},
                                                {"LAW93_E33", 25},
                                                {"LAW93_G12", 7},
                                                {"LAW93_G23", 8},
                                                {"LAW93_G13", 9},
                                                {"NU12", 0.2},
                                                {"NU13", 0.8},
                                                {"NU23", 0.6}}));
  // The stiffness matrix goes to the anisotropic elasticity of the modular law, but for the terms
  // that couple stretch and shear, which are told.
  const Target anisotropic = model.Find("/MAT", 3);
  EXPECT_EQ(anisotropic.keyword(), "/MAT/LAW131");
  EXPECT_THAT(anisotropic, HasValues({{"RHO", 2.5}, {"clausesmax", 1}}));
  EXPECT_EQ(anisotropic.Text(At("KEY_type", 0)), "ELAS_ANISOTROPIC");
  EXPECT_EQ(anisotropic.Real(At("C11", 0)), 11);
  EXPECT_EQ(anisotropic.Real(At("C12", 0)), 12);
  EXPECT_EQ(anisotropic.Real(At("C22", 0)), 22);
  // ElementsAre allows exactly one message, so nothing else in either material may be reported.
  EXPECT_THAT(model.Messages(),
              testing::ElementsAre(testing::Pair(22, testing::HasSubstr("the field C14"))));
}

TEST(ShapeMemory, SkipsTransformationStressesThatAreNotPositive) {
  // The two materials put their non-positive stresses in opposite places, so each of the four
  // fields is tried once with a usable value and once with zero or a negative one.
  Model model(Parts({{2, 4}, {2, 5}}) +
              "*MAT_SHAPE_MEMORY\n4,6.5e-9,60000.0,0.33\n520.0,0.0,300.0,-1.0,0.07,0.06,30000.0\n"
              "*MAT_SHAPE_MEMORY\n5,6.5e-9,60000.0,0.33\n0.0,480.0,-2.0,250.0,0.07,0.06,30000.0\n");
  model.Convert();
  // Both 0.0 and -1.0 come out as 0, so a negative stress never reaches the law. The card's alpha
  // is scaled by sqrt(2/3), which turns 0.06 into about 0.049.
  EXPECT_THAT(model.Find("/MAT", 4), HasValues({{"RHO_I", 6.5e-9},
                                                {"E", 60000},
                                                {"nu", 0.33},
                                                {"Sig_sas", 520},
                                                {"Sig_fas", 0},
                                                {"Sig_ssa", 300},
                                                {"Sig_fsa", 0},
                                                {"EpsL", 0.07},
                                                {"E_mart", 30000},
                                                {"alpha", 0.06 * std::sqrt(2.0 / 3)}}));
  EXPECT_THAT(model.Find("/MAT", 5),
              HasValues({{"Sig_sas", 0}, {"Sig_fas", 480}, {"Sig_ssa", 0}, {"Sig_fsa", 250}}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
