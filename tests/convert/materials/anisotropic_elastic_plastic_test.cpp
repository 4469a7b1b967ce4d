#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

/// A material with a distinct value in every field that a clause or failure card reads; the
/// curve, yield stress, anisotropy fields, rate flag and failure model vary.
std::string Material(int id, const std::string& sigy_lcss, const std::string& anisotropy,
                     const std::string& s_vp, const std::string& extra,
                     const char* keyword = "*MAT_ANISOTROPIC_ELASTIC_PLASTIC") {
  return std::string(keyword) + "\n" + std::to_string(id) + ",7.8e-9," + sigy_lcss +
         ",11.0,12.0,13.0,14.0\n"
         "21.0,22.0,23.0,0.0,0.0,0.0,24.0,25.0\n"
         "0.0,0.0,0.0,26.0,0.0,0.0,0.0,27.0\n"
         "0.0,0.0,28.0,0.0,29.0," +
         anisotropy + "\n" + s_vp +
         "\n"
         "0.0,0.0,0.0,0.0,0.0,0.0,0.0," +
         extra +
         "\n"
         "0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0\n"
         "31.0,32.0,33.0,34.0,35.0,0.25\n";
}

constexpr char kShellParts[] =
    "*PART\np\n1,1,5\n*PART\nq\n2,1,6\n*PART\nr\n3,1,7\n*SECTION_SHELL\n1\n1.0\n"
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
    "*DEFINE_CURVE\n70\n0.0,100.0\n1.0,200.0\n";

/// Each clause's name with the values of its row.
std::vector<std::pair<std::string, std::vector<double>>> ClausesOf(
    const Target& law,
    std::initializer_list<std::pair<const char*, std::vector<const char*>>> layouts) {
  std::vector<std::pair<std::string, std::vector<double>>> clauses;
  for (size_t row = 0; row < law.Count("clausesmax"); ++row) {
    const std::string type = law.Text(At("KEY_type", row));
    std::vector<double> values;
    for (const auto& [name, keys] : layouts) {
      if (type != name) continue;
      for (const char* key : keys) {
        const bool is_flag = std::string_view(key) == "SRATE_VFLAG";
        values.push_back(is_flag ? law.Int(At(key, row)) : law.Real(At(key, row)));
      }
    }
    clauses.emplace_back(type, values);
  }
  return clauses;
}

const std::initializer_list<std::pair<const char*, std::vector<const char*>>> kLayouts = {
    {"HARD_TAB", {"SRATE_VFLAG"}},
    {"HARD_VOCE", {"R0", "Q1", "Q2", "B1", "B2"}},
    {"ELAS_ANISOTROPIC", {"C11", "C12", "C13", "C22", "C23", "C33", "C44", "C55", "C66"}},
    {"CRIT_HILL_1", {"R11", "R22", "R33", "R12"}},
    {"CRIT_HILL_2", {"F", "G", "H", "L", "M", "N"}},
    {"CRIT_HILL_3", {"r00", "r45", "r90"}},
};

const std::vector<double> kElasticity = {21, 22, 23, 24, 25, 26, 27, 28, 29};

TEST(AnisotropicElasticPlastic, WritesTheClausesThatTheCardImplies) {
  Model model(
      std::string(kShellParts) +
      // A curve outranks the yield stress; Lankford ratios give the third criterion.
      Material(5, "300.0,70", "1.2,1.0,1.5", "0.0,0.0,0.0,0.0,0.0,1.7,,1", "1.0") +
      // Voce hardening from the yield stress; stress ratios give the first criterion.
      Material(6, "250.0,0", "0.0,0.0,0.0", "0.9,0.8,0.7,0.6,0.0,-0.5,,1", "2.0", "*MAT_157") +
      // Neither hardening; equal unit ratios give no criterion.
      Material(7, "0.0,0", "1.0,1.0,1.0", "0.0,0.0,0.0,0.0,0.0,0.0,,1", "3.0"));
  model.Convert();

  const Target tabulated = model.Find("/MAT", 5);
  EXPECT_EQ(tabulated.keyword(), "/MAT/LAW131");
  EXPECT_THAT(tabulated, HasValues({{"RHO", 7.8e-9}, {"TAB_ID", 70}}));
  EXPECT_EQ(tabulated.Ref("TAB_ID").keyword(), "/FUNCT");
  EXPECT_THAT(
      ClausesOf(tabulated, kLayouts),
      ElementsAre(Pair("HARD_TAB", std::vector<double>{1}), Pair("ELAS_ANISOTROPIC", kElasticity),
                  Pair("CRIT_HILL_3", std::vector<double>{1.2, 1.0, 1.5})));

  EXPECT_THAT(ClausesOf(model.Find("/MAT/LAW131", 6), kLayouts),
              ElementsAre(Pair("HARD_VOCE", std::vector<double>{250, 11, 13, 12, 14}),
                          Pair("ELAS_ANISOTROPIC", kElasticity),
                          Pair("CRIT_HILL_1", std::vector<double>{0.9, 0.8, 0.7, 0.6})));
  EXPECT_THAT(ClausesOf(model.Find("/MAT/LAW131", 7), kLayouts),
              ElementsAre(Pair("ELAS_ANISOTROPIC", kElasticity)));

  // One failure card each for Tsai-Wu and Tsai-Hill, numbered by the pass; 3 asks for none.
  const std::vector<Target> wu = model.All("/FAIL/TSAIWU");
  const std::vector<Target> hill = model.All("/FAIL/TSAIHILL");
  ASSERT_THAT(wu, SizeIs(1));
  ASSERT_THAT(hill, SizeIs(1));
  EXPECT_THAT(wu[0], HasValues({{"mat_id", 5},
                                {"SIGMA_1T", 31},
                                {"SIGMA_2T", 33},
                                {"SIGMA_1C", 32},
                                {"SIGMA_2C", 34},
                                {"SIGMA_12", 35},
                                {"ALPHA", -0.5},
                                {"IFAIL_SH", 2},
                                {"IFAIL_SO", 2}}));
  EXPECT_THAT(hill[0], HasValues({{"mat_id", 6},
                                  {"X11", 31},
                                  {"X22", 33},
                                  {"S12", 35},
                                  {"IFAIL_SH", 2},
                                  {"IFAIL_SO", 2}}));
  EXPECT_EQ(hill[0].id(), wu[0].id() + 1);
  // Tsai-Hill takes the strengths in tension: those in compression are told.
  EXPECT_THAT(model.Messages(), ElementsAre(Pair(22, testing::HasSubstr("the field XC")),
                                            Pair(22, testing::HasSubstr("the field YC"))));
}

TEST(AnisotropicElasticPlastic, TellsTheStrengthsOutOfThePlaneOfItsFailure) {
  // The block criteria hold the strengths of the plane of directions 1 and 2 alone.
  Model model(
      std::string(kShellParts) +
      Material(5, "300.0,70", "1.2,1.0,1.5", "0.0,0.0,0.0,0.0,0.0,0.0,,1", "1.0") +
      "5.0,,,,,0.1\n*MAT_ELASTIC\n6,7.8e-9,210000.0,0.3\n*MAT_ELASTIC\n7,7.8e-9,210000.0,0.3\n");
  model.Convert();
  EXPECT_THAT(model.All("/FAIL/TSAIWU"), SizeIs(1));
  EXPECT_THAT(model.Messages(), ElementsAre(Pair(22, testing::HasSubstr("the field ZT ")),
                                            Pair(22, testing::HasSubstr("the field FF31 "))));
}

TEST(AnisotropicElasticPlastic, UnderTsaiHillTellsTheStrengthsInCompressionAndOutOfThePlane) {
  // The block Tsai-Hill criterion has one strength along each direction of the plane, in tension.
  Model model(
      std::string(kShellParts) +
      Material(5, "300.0,70", "1.2,1.0,1.5", "0.0,0.0,0.0,0.0,0.0,0.0,,1", "2.0") +
      "5.0,,,,,0.1\n*MAT_ELASTIC\n6,7.8e-9,210000.0,0.3\n*MAT_ELASTIC\n7,7.8e-9,210000.0,0.3\n");
  model.Convert();
  const std::vector<Target> failures = model.All("/FAIL/TSAIHILL");
  ASSERT_THAT(failures, SizeIs(1));
  EXPECT_THAT(failures[0], HasValues({{"X11", 31}, {"X22", 33}, {"S12", 35}, {"mat_id", 5}}));
  EXPECT_THAT(model.ToldFields(), testing::UnorderedElementsAre("XC", "YC", "ZT", "FF31"));
}

TEST(AnisotropicElasticPlastic, TellsAFailureModelThatIsNoneOfTheCards) {
  Model model(std::string(kShellParts) +
              Material(5, "300.0,70", "1.2,1.0,1.5", "0.0,0.0,0.0,0.0,0.0,0.0,,1", "4.0"));
  model.Convert();
  EXPECT_THAT(model.All("/FAIL"), testing::IsEmpty());
  EXPECT_EQ(model.ToldFields(), std::vector<std::string>{"EXTRA"});
}

TEST(AnisotropicElasticPlastic, GivesARateFlagOutOfRangeTheLowestInteger) {
  Model model(std::string(kShellParts) +
              Material(5, "300.0,70", "1.2,1.0,1.5", "0.0,0.0,0.0,0.0,0.0,1e30,,1", "1.0"));
  model.Convert();
  // The lowest integer is also the mark of a row's value that is not set: the exports read the
  // flag as unset, 0.
  EXPECT_THAT(ClausesOf(model.Find("/MAT/LAW131", 5), {{"HARD_TAB", {"SRATE_VFLAG"}}}),
              testing::Contains(Pair("HARD_TAB", std::vector<double>{0})));
}

TEST(AnisotropicElasticPlastic, ReadsItsAnisotropyAsTheElementsOfEachPartMeanIt) {
  constexpr char kSolidParts[] =
      "*PART\np\n1,1,5\n*PART\nq\n2,1,6\n*SECTION_SOLID\n1,1\n"
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n"
      "*ELEMENT_SOLID\n1,1,1,2,3,4,5,5,5,5\n*DEFINE_CURVE\n70\n0.0,100.0\n1.0,200.0\n";
  // On solids the columns of R00, R45, R90 and S11, S22, S33 hold Hill's constants F, G, H and
  // L, M, N, whatever else the model holds; blank ones are isotropic. A negative rate flag
  // truncates to 0.
  for (const char* shells : {"",
                             "*PART\nr\n3,3,7\n*SECTION_SHELL\n3\n1.0\n*MAT_ELASTIC\n"
                             "7,7.8e-9,210000.0,0.3\n*ELEMENT_SHELL\n9,3,1,2,3,4\n"}) {
    SCOPED_TRACE(shells);
    Model model(std::string(kSolidParts) + shells +
                Material(5, "0.0,0", "1.2,1.0,1.5", "2.0,2.5,0.0,0.6,0.0,0.0,,1", "0.0") +
                Material(6, "0.0,70", "0.0,0.0,0.0", "0.0,0.0,0.0,0.0,0.0,-0.5,,1", "0.0"));
    model.Convert();
    EXPECT_THAT(
        ClausesOf(model.Find("/MAT/LAW131", 5), kLayouts),
        ElementsAre(Pair("ELAS_ANISOTROPIC", kElasticity),
                    Pair("CRIT_HILL_2", std::vector<double>{1.2, 1.0, 1.5, 2.0, 2.5, 1.5})));
    EXPECT_THAT(
        ClausesOf(model.Find("/MAT/LAW131", 6), kLayouts),
        ElementsAre(Pair("HARD_TAB", std::vector<double>{0}), Pair("ELAS_ANISOTROPIC", kElasticity),
                    Pair("CRIT_HILL_2", std::vector<double>{0.5, 0.5, 0.5, 1.5, 1.5, 1.5})));
    EXPECT_THAT(model.All("/FAIL"), IsEmpty());
    // S12 is of shells alone.
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  }

  // One material on a shell part and a solid part: a law for each, with the shell's Lankford
  // ratios and the solid's constants from the same columns; a mix of zero and non-zero ratios
  // gives a shell no criterion.
  for (const char* ratios : {"1.2,1.0,1.5", "1.2,0.0,1.5"}) {
    SCOPED_TRACE(ratios);
    Model mixed(std::string(kShellParts) +
                "*PART\ns\n4,2,5\n*SECTION_SOLID\n2,1\n*NODE\n5,0,0,1\n"
                "*ELEMENT_SOLID\n2,4,1,2,3,4,5,5,5,5\n" +
                Material(5, "0.0,0", ratios, "0.0,0.0,0.0,0.0,0.0,0.0,,1", "0.0"));
    mixed.Convert();
    const Target on_shell = mixed.Find("/PART", 1).Ref("mat_ID");
    const Target on_solid = mixed.Find("/PART", 4).Ref("mat_ID");
    ASSERT_TRUE(on_shell);
    ASSERT_TRUE(on_solid);
    ASSERT_NE(on_shell.id(), on_solid.id());
    const bool lankford = std::string_view(ratios) == "1.2,1.0,1.5";
    if (lankford) {
      EXPECT_THAT(ClausesOf(on_shell, kLayouts),
                  ElementsAre(Pair("ELAS_ANISOTROPIC", kElasticity),
                              Pair("CRIT_HILL_3", std::vector<double>{1.2, 1.0, 1.5})));
    } else {
      EXPECT_THAT(ClausesOf(on_shell, kLayouts),
                  ElementsAre(Pair("ELAS_ANISOTROPIC", kElasticity)));
    }
    EXPECT_THAT(ClausesOf(on_solid, kLayouts),
                ElementsAre(Pair("ELAS_ANISOTROPIC", kElasticity),
                            Pair("CRIT_HILL_2", std::vector<double>{1.2, lankford ? 1.0 : 0.5, 1.5,
                                                                    1.5, 1.5, 1.5})));
  }
}

TEST(AnisotropicElasticPlastic, OnABeamPartReadsItsAnisotropyAsTheModelsElements) {
  // A beam's section is none that the law serves: the card reads as the model's elements read it,
  // shells first. In a model of solids and no shells the columns of R00, R45, R90 and S11, S22,
  // S33 hold Hill's constants F, G, H and L, M, N, and blank ones are isotropic; in a model of
  // beams alone the law has no criterion, not even the isotropic one of blank constants.
  constexpr char kBeamPart[] =
      "*PART\nb\n1,1,5\n*SECTION_BEAM\n1,1\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
      "5,0,0,1\n*ELEMENT_BEAM\n1,1,1,2,3\n";
  constexpr char kSolid[] =
      "*PART\ns\n2,2,6\n*SECTION_SOLID\n2,1\n*MAT_ELASTIC\n6,7.8e-9,210000.0,0.3\n"
      "*ELEMENT_SOLID\n2,2,1,2,3,4,5,5,5,5\n";
  for (const bool with_solid : {true, false}) {
    SCOPED_TRACE(with_solid ? "beside a solid" : "beams alone");
    Model model(std::string(kBeamPart) + (with_solid ? kSolid : "") +
                (with_solid
                     ? Material(5, "0.0,0", "1.2,1.0,0.0", "2.0,0.0,0.0,0.6,0.0,0.0,,1", "0.0")
                     : Material(5, "0.0,0", "0.0,0.0,0.0", "0.0,0.0,0.0,0.0,0.0,0.0,,1", "0.0")));
    model.Convert();
    const Target law = model.Find("/PART", 1).Ref("mat_ID");
    ASSERT_TRUE(law);
    if (with_solid) {
      EXPECT_THAT(
          ClausesOf(law, kLayouts),
          ElementsAre(Pair("ELAS_ANISOTROPIC", kElasticity),
                      Pair("CRIT_HILL_2", std::vector<double>{1.2, 1.0, 0.5, 2.0, 1.5, 1.5})));
    } else {
      EXPECT_THAT(ClausesOf(law, kLayouts), ElementsAre(Pair("ELAS_ANISOTROPIC", kElasticity)));
    }
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
