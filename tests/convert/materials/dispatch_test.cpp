#include <set>

#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_context.hpp"
#include "convert/materials/material_fixtures.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;

/// One part of the given section on the material with id 5.
std::string OnePart(const std::string& material, const std::string& extra = {}) {
  return "*PART\np\n1,1,5\n*SECTION_SHELL\n1\n1.0\n" + material + extra;
}

TEST(Dispatch, TellsTheValuesThatALawHasNoPlaceForOnceForEachKeywordAndField) {
  struct Case {
    std::string cards;
    std::vector<std::string> fields;
  };
  const std::string solid = "*PART\np\n1,1,5\n*PART\nq\n2,1,6\n*SECTION_SOLID\n1\n";
  const Case cases[] = {
      // The exponential rule has no counterpart; with a curve, its constants change nothing.
      {OnePart("*MAT_HILL_3R\n5,7.8e-9,210000.0,0.3,2.0,500.0,200.0\n1.8,1.5,2.1\n"), {"P1", "P2"}},
      {OnePart("*MAT_HILL_3R\n5,7.8e-9,210000.0,0.3,3.0,500.0,200.0\n1.8,1.5,2.1,40\n"
               "*DEFINE_CURVE\n40\n0.0,300.0\n1.0,400.0\n"),
       {}},
      // Two foams that give the bulk modulus of their contact stiffness: one message.
      {solid + "*MAT_HILL_FOAM\n5,5e-11,0.1,0.2\n2.0\n4.0\n*MAT_HILL_FOAM\n6,5e-11,0.3,0.2\n"
               "2.0\n4.0\n",
       {"K"}},
      {solid + "*MAT_JOHNSON_HOLMQUIST_CERAMICS\n5,3.7e-9,90.0,0.93,0.31,0.007,0.6,0.64\n"
               "1.5,0.2,0.8,2.79,1.46,1.1\n0.005,1.2,130.0,-160.0,3000.0,0.9\n",
       {"FS"}},
      {solid + "*MAT_SIMPLIFIED_JOHNSON_COOK\n5,7.8,210.0,0.3\n1.0,2.0,0.5,0.01,0.8,3.0,4.0\n",
       {"SIGSAT"}},
      // Of the viscous terms, one without modulus adds nothing, whatever its time.
      {solid + "*MAT_SOFT_TISSUE_VISCO\n5,1.1e-9,3.0,4.0\n5000.0\n\n\n0.0,5.0\n0.1,0.2\n", {"XK"}},
      {OnePart("*MAT_SEATBELT_2D\n5,0.1,0,0,0.05\n\n3,1.0\n"), {"FORM", "P1DOFF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(c.cards);
    model.Convert();
    EXPECT_TRUE(model.Find("/MAT", 5));
    EXPECT_EQ(test::FieldsNotConverted(model), c.fields);
  }
}

TEST(Dispatch, TellsACurveThatTheDeckLacksAndMakesNoLawThatIsNothingWithoutIt) {
  struct Case {
    std::string cards;
    std::vector<uint32_t> messages;
    bool is_made;
  };
  const std::string solid = "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n";
  const std::string kTable =
      "*DEFINE_TABLE_2D\n70\n0.0,61\n1.0,62\n"
      "*DEFINE_CURVE\n61\n0.0,100.0\n1.0,200.0\n*DEFINE_CURVE\n62\n0.0,110.0\n1.0,210.0\n";
  const Case cases[] = {
      // A honeycomb direction without its curve falls back on the curve of a.
      {solid + "*MAT_HONEYCOMB\n5,1e-10,1000.0,0.25,50.0,0.2\n6,99\n\n\n,,,0.7,0.8\n"
               "*DEFINE_CURVE\n6\n0.0,1.0\n1.0,2.0\n",
       {185},
       true},
      {solid + "*MAT_LOW_DENSITY_VISCOUS_FOAM\n5,3e-11,0.5,99\n\n\n", {188}, false},
      {solid + "*MAT_LOW_DENSITY_FOAM\n5,3e-11,0.5,99\n", {188}, false},
      // A rubber fitted to a test that the deck lacks is fitted to nothing.
      {solid + "*MAT_HYPERELASTIC_RUBBER\n5,1.2e-9,0.3,2\n2.0,4.0,0.5,99,2\n", {188}, false},
      // Without its test curve, the rubber of no constants would have no stiffness; a table
      // has no place there, and neither has the modulus of a tabulated Johnson-Cook.
      {solid + "*MAT_MOONEY-RIVLIN_RUBBER\n5,1.2e-9,0.45\n1.0,1.0,1.0,99\n", {188}, false},
      {solid + "*MAT_MOONEY-RIVLIN_RUBBER\n5,1.2e-9,0.45\n1.0,1.0,1.0,0\n", {4}, false},
      {solid + "*MAT_MOONEY-RIVLIN_RUBBER\n5,1.2e-9,0.45\n1.0,1.0,1.0,70\n" + kTable,
       {50, 4},
       false},
      {solid + "*MAT_224\n5,7.8e-9,-70,0.3\n61\n\n" + kTable, {50, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(c.cards);
    model.Convert();
    EXPECT_EQ(model.MessageNumbers(), c.messages);
    EXPECT_EQ(static_cast<bool>(model.Find("/MAT", 5)), c.is_made);
  }
}

// A table where a law not made yet takes a curve names that law and its attribute all the same.
TEST(MaterialDispatch, ATableWhereALawToBeMadeTakesACurveNamesTheLawAndItsAttribute) {
  const std::string solid = "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n";
  const std::string table =
      "*DEFINE_TABLE_2D\n70\n0.0,61\n1.0,62\n"
      "*DEFINE_CURVE\n61\n0.0,100.0\n1.0,200.0\n*DEFINE_CURVE\n62\n0.0,110.0\n1.0,210.0\n";
  const std::pair<std::string, std::string> cases[] = {
      {"*MAT_MOONEY-RIVLIN_RUBBER\n5,1.2e-9,0.45\n1.0,1.0,1.0,70\n",
       "*MAT_MOONEY-RIVLIN_RUBBER 5: the field LCID is not converted, and the model behaves "
       "otherwise without it: it names table 70, a *DEFINE_TABLE_2D, where /MAT/LAW69 FCT_ID1 "
       "takes a curve and no table."},
      {"*MAT_224\n5,7.8e-9,-70,0.3\n61\n\n",
       "*MAT_224 5: the field E is not converted, and the model behaves otherwise without it: it "
       "names table 70, a *DEFINE_TABLE_2D, where /MAT/LAW109 E, of its first point, takes a "
       "curve and no table."},
  };
  for (const auto& [cards, told] : cases) {
    SCOPED_TRACE(cards);
    Model model(solid + cards + table);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::Contains(testing::Pair(50, told)));
  }
}

TEST(MaterialNumber, OfNamedAndNumberedForms) {
  const std::pair<std::string_view, int> cases[] = {
      {"*MAT_ELASTIC", 1},
      {"*MAT_001_FLUID", 1},
      {"*MAT_005", 5},
      {"*MAT_030", 30},
      {"*MAT_252", 252},
      {"*MAT_077_O", 7701},
      {"*MAT_024_LOG_INTERPOLATION", 24},
      {"*MAT_024_NO_SUCH_OPTION", 0},
      {"*MAT_999", 0},
      {"*MAT_01", 0},
      {"*MAT_024X", 0},
      {"*MAT_NO_SUCH_NAME", 0},
  };
  for (const auto& [keyword, number] : cases) EXPECT_EQ(MaterialNumber(keyword), number) << keyword;
}

TEST(Dispatch, MakesNoLawForAMaterialThatLivesInItsProperty) {
  // A muscle has its law in its property: nothing is made and nothing is reported.
  Model model("*PART\nc\n3,0,7\n*MAT_MUSCLE\n7,1.0\n\n");
  model.Convert();
  EXPECT_THAT(model.All("/MAT"), IsEmpty());
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  EXPECT_THAT(model.Find("/PART", 3), HasValues({{"mat_ID", 0}}));
}

TEST(Dispatch, ConvertsEveryPlyOfACompositePart) {
  // The first ply names no material, so the part refers to none; the others still get theirs.
  Model model(
      "*PART_COMPOSITE\nlaminate\n1,2\n0,1.0,0.0,0,5,2.0,10.0,0\n6,3.0,20.0,0\n"
      "*MAT_ELASTIC\n5,1.0,2.0,0.3\n*MAT_ELASTIC\n6,4.0,5.0,0.2\n");
  model.Convert();
  EXPECT_THAT(model.Find("/PART", 1), HasValues({{"mat_ID", 0}}));
  EXPECT_THAT(model.Find("/MAT/LAW1", 5), HasValues({{"E", 2}}));
  EXPECT_THAT(model.Find("/MAT/LAW1", 6), HasValues({{"E", 5}}));
}

TEST(Dispatch, ReadsTheNumberedFormsOfOptions) {
  struct Case {
    std::string material;
    std::string keyword;
    std::map<std::string, double> values;
  };
  const Case cases[] = {
      {"*MAT_224_LOG_INTERPOLATION\n5,7.8e-9,210000.0,0.3\n\n\n",
       "/MAT/LAW109",
       {{"RHO_I", 7.8e-9}, {"E", 210000}, {"Nu", 0.3}, {"I_smooth", 2}}},
      {"*MAT_091_VISCO\n5,1.1e-9,3.0,4.0\n5000.0\n\n\n0.0,5.0\n0.1,0.2\n",
       "/MAT/LAW42",
       {{"RHO_I", 1.1e-9}, {"Mu_1", 6}}},
      {"*MAT_801_2D\n5,0.2,0,0,0.5\n\n1,2.0,700.0,0.1\n", "/MAT/LAW119", {{"RHO_I", 0.2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material);
    Model model(OnePart(c.material));
    model.Convert();
    const Target law = model.Find("/PART", 1).Ref("mat_ID");
    EXPECT_EQ(law.keyword(), c.keyword);
    EXPECT_THAT(law, HasValues(c.values));
  }
}

TEST(Dispatch, ToldOfACurveThatTheDeckLacksMakesTheLawWithoutItOrNone) {
  // A law that is its curve is not made; one that has something to fall back on is made without
  // the curve. Either is told.
  struct Case {
    const char* material;
    uint32_t message;
    const char* field;
  };
  const Case cases[] = {
      {"*MAT_LOW_DENSITY_FOAM\n5,3e-11,0.5,99\n1.5\n", 188, "LCID"},
      {"*MAT_LOW_DENSITY_VISCOUS_FOAM\n5,3e-11,0.5,99\n1.5\n\n", 188, "LCID"},
      {"*MAT_FU_CHANG_FOAM\n5,2e-11,0.8,0.9,0.3,1.0,,99\n\n", 188, "TBID"},
      {"*MAT_CRUSHABLE_FOAM\n5,3e-11,0.6,0.0,99,0.02\n", 188, "LCID"},
      // A negative GI is the curve of the moduli.
      {"*MAT_VISCOELASTIC\n5,1.1e-9,300.0,5.0,-99,0.4\n", 188, "GI"},
      // The card's own pairs of strain and pressure.
      {"*MAT_SOIL_AND_FOAM\n5,2e-9,10.0,1.0\n0.0,,99\n\n-0.1,0.0\n\n1.0,0.0\n\n", 185, "LCID"},
      // The relaxation by the card's terms.
      {"*MAT_GENERAL_VISCOELASTIC\n5,1.5e-9,2000.0\n10,4,,,99,5\n*DEFINE_CURVE\n10\n0,1\n1,1\n",
       185, "LCIDK"},
      // Voce's hardening.
      {"*MAT_ANISOTROPIC_ELASTIC_PLASTIC\n5,7.8e-9,300.0,99\n\n\n\n\n", 185, "LCSS"},
      // The line of the stiffness, and the linear spring.
      {"*MAT_CABLE_DISCRETE_BEAM\n5,1e-6,-100.0,99,10.0\n", 185, "LCID"},
      {"*MAT_ELASTIC_SPRING_DISCRETE_BEAM\n5,1e-6,2.0,1.0\n99\n", 185, "FLCID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material);
    // Discrete beam laws are made for discrete beams only.
    Model model(std::string_view(c.material).find("DISCRETE_BEAM") != std::string_view::npos
                    ? std::string("*PART\np\n1,1,5\n*SECTION_BEAM\n1,6\n") + c.material
                    : OnePart(c.material));
    model.Convert();
    EXPECT_THAT(model.Messages(),
                ElementsAre(testing::Pair(c.message, testing::HasSubstr(" 5 names curve"))));
    EXPECT_THAT(model.Messages(),
                ElementsAre(testing::Pair(
                    c.message, testing::HasSubstr("names curve 99, which does not exist, in its "
                                                  "field " + std::string(c.field)))));
    EXPECT_EQ(static_cast<bool>(model.Find("/MAT", 5)), c.message == 185);
  }
}

TEST(Dispatch, ReportsAMaterialWhoseCardsWereNotRead) {
  // These names have a converter but no descriptor: their values would all read as zero. The
  // part's equation of state has no law to pair with, so it is reported too.
  for (const char* material :
       {"*MAT_119_GNEE\n5,1e-9,100.0,200.0\n", "*MAT_501\n5,100.0\n", "*MAT_077\n5,1e-9,1.0\n"}) {
    SCOPED_TRACE(material);
    Model model("*PART\np\n1,1,5,3\n*SECTION_SHELL\n1\n1.0\n*EOS_GRUNEISEN\n3,1.1\n" +
                std::string(material));
    model.Convert();
    EXPECT_THAT(model.All("/MAT"), IsEmpty());
    EXPECT_THAT(model.All("/EOS"), IsEmpty());
    EXPECT_EQ(model.Find("/PART", 1).Id("mat_ID"), 0u);
    EXPECT_THAT(model.Messages(),
                ElementsAre(testing::Pair(4, testing::HasSubstr("its material *MAT_")),
                            testing::Pair(1, testing::_)));
  }
}

TEST(Dispatch, MakesNoLawOfConstantsThatCannotBeComputed) {
  // Each law needs a value that the card's constants cannot give; it is reported by what it is and
  // its formula in the deck's field names.
  const std::pair<std::string, std::string> cases[] = {
      {"*MAT_SOIL_AND_FOAM\n5,2e-9,0.0,0.0\n\n\n\n\n\n",
       "the Poisson's ratio (3*BULK-2*G)/(6*BULK+2*G)"},
      {"*MAT_HILL_FOAM\n5,5e-11,0.1,-0.5\n0.0,2.0\n4.0,-1.0\n", "the Poisson's ratio N/(2*N+1)"},
      // A negative viscous stress has no rate that reaches the yield stress.
      {"*MAT_103\n5,7.8e-9,210000.0,0.3,200.0\n0.0\n-10.0,0.3\n",
       "the reference strain rate (VK/SIGY)^(-1/VM)"},
      // A negative strength coefficient meets the elastic line at no strain.
      {"*MAT_POWER_LAW_PLASTICITY\n5,7.8e-9,210000.0,0.3,-500.0,0.3\n0.0\n", "the yield curve"},
      // The formulas of these would give 0 for the value they cannot compute.
      {"*MAT_ELASTIC_FLUID\n5,1.5,3000.0,0.5\n0.7,1e5\n", "the bulk modulus E/(3*(1-2*NU))"},
      {"*MAT_PLASTIC_KINEMATIC\n5,7.8e-9,210000.0,0.3,200.0,210000.0\n\n",
       "the hardening modulus E*ETAN/(E-ETAN)"},
      {"*MAT_ISOTROPIC_ELASTIC_PLASTIC\n5,7.8e-9,90.0,0.3,2.0,-30.0\n",
       "Young's modulus 9*BULK*G/(3*BULK+G)"},
      {"*MAT_ORTHOTROPIC_ELASTIC\n5,1e-9,3.0,0.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,2.0\n"
       "0,0,0,1.0,1.0,0.0\n0,0,0,0.0,1.0,0.0\n",
       "the Poisson's ratio EA*PRBA/EB"},
      {"*MAT_034\n5,9e-10,10.0,20.0,,-1.0\n0.0\n\n\n\n\n",
       "the shear modulus EA/(2*(1+PRBA)) that a GAB of 0 takes"},
      {"*EOS_GRUNEISEN\n3,1.1\n*MAT_NULL\n5,0.0,0.0,0.2\n", "the kinematic viscosity MU/RO"},
  };
  for (const auto& [material, value] : cases) {
    SCOPED_TRACE(material);
    // The part names an equation of state, which only the null material has.
    Model model("*PART\np\n1,1,5,3\n*SECTION_SOLID\n1\n" + material);
    model.Convert();
    EXPECT_THAT(model.All("/MAT"), IsEmpty());
    EXPECT_THAT(model.All("/EOS"), IsEmpty());
    EXPECT_EQ(model.Find("/PART", 1).Id("mat_ID"), 0u);
    const auto messages = model.Messages();
    // Beside the value, the null material's equation of state, or the part's that the deck lacks.
    EXPECT_EQ(messages.size(), 2u);
    // In the order of the deck, where the equation of state may stand first.
    const auto told = std::ranges::find(messages, 55u, [](const auto& m) { return m.first; });
    ASSERT_NE(told, messages.end());
    EXPECT_THAT(told->second, testing::HasSubstr(value + " cannot be computed"));
  }
}

TEST(FailureCounter, PassesOverIdsThatFailureCardsHold) {
  Model model("", {},
              "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n"
              "                  kg                   m                   s\n"
              "                  kg                   m                   s\n"
              "/FAIL/JOHNSON/1\n1.0\n0.0\n2\n/FAIL/JOHNSON/1\n1.0\n0.0\n3\n/END\n");
  FailureCounter counter(model.conversion());
  EXPECT_EQ(counter.Next(), 1u);
  EXPECT_EQ(counter.Next(), 4u);
  EXPECT_EQ(counter.Next(), 5u);
}

TEST(InlineLaws, TakeTheLawOfTheirNumberAndSection) {
  struct Case {
    std::string section;
    std::string material;
    std::string keyword;
    std::map<std::string, double> values;
  };
  const std::string beam = "*SECTION_BEAM\n1,1\n1.0,1.0,1.0,1.0\n",
                    spring_beam = "*SECTION_BEAM\n1,6\n2.0,3.0\n";
  const Case cases[] = {
      {"*SECTION_SHELL\n1\n1.0\n",
       "*MAT_ELASTIC\n5,7.8,210.0,0.3\n",
       "/MAT/LAW1",
       {{"RHO_I", 7.8}, {"E", 210}, {"nu", 0.3}}},
      {beam,
       "*MAT_RIGID\n5,7.8,210.0,0.3\n",
       "/MAT/LAW2",
       {{"RHO_I", 7.8}, {"E", 210}, {"Nu", 0.3}, {"a", 1e20}, {"LAW2_ID", 1}}},
      {beam, "*MAT_001\n5,7.8,210.0,0.3\n", "/MAT/LAW2", {{"E", 210}, {"a", 1e20}}},
      {"*SECTION_SOLID\n1\n",
       "*MAT_ISOTROPIC_ELASTIC_PLASTIC\n5,7.8,80.0,0.3,2.0,160.0\n",
       "/MAT/PLAS_JOHNS",
       {{"RHO_I", 7.8},
        {"E", 9.0 * 160 * 80 / (3 * 160 + 80)},
        {"Nu", (3.0 * 160 - 2 * 80) / (6 * 160 + 2 * 80)},
        {"a", 0.3},
        {"b", 2},
        {"n", 1}}},
      {"*SECTION_SOLID\n1\n",
       "*MAT_SIMPLIFIED_JOHNSON_COOK\n5,7.8,210.0,0.3\n1.0,2.0,0.5,0.01,0.8,3.0,,1e-3\n",
       "/MAT/PLAS_JOHNS",
       {{"RHO_I", 7.8},
        {"E", 210},
        {"Nu", 0.3},
        {"a", 1},
        {"b", 2},
        {"n", 0.5},
        {"c", 0.01},
        {"EPS_p_max", 0.8},
        {"SIG_max0", 3},
        {"EPS_DOT_0", 1e-3},
        {"LAW2_ID", 1}}},
      {spring_beam, "*MAT_NULL\n5,7.8\n", "/MAT/LAW108", {{"RHO_I", 7.8}}},
      {beam,
       "*MAT_NULL\n5,7.8,,,,,210.0,0.3\n",
       "/MAT/VOID",
       {{"RHO_I", 7.8}, {"E", 210}, {"Nu", 0.3}, {"Mat_RhoEOption", 1}}},
      {"*SECTION_SHELL\n1\n1.0\n",
       "*MAT_BLATZ-KO_RUBBER\n5,1.2,3.0\n",
       "/MAT/LAW42",
       {{"RHO_I", 1.2}, {"Mu_1", 3}, {"Nu", 0.463}, {"alpha_1", 2}}},
  };
  for (const Case& law : cases) {
    Model model("*PART\np\n1,1,5\n" + law.section + law.material);
    model.Convert();
    const Target converted = model.Find(law.keyword, 5);
    ASSERT_TRUE(converted) << law.material;
    EXPECT_EQ(converted.keyword(), law.keyword) << law.material;
    EXPECT_THAT(converted, HasValues(law.values)) << law.material;
    EXPECT_THAT(model.All("/XREF"), IsEmpty());
    // A null material's spring has no place for the volume and inertia of the section.
    if (law.section == spring_beam && std::string(law.keyword) == "/MAT/LAW108") {
      EXPECT_THAT(model.MessageNumbers(), ElementsAre(22, 22));
    } else {
      EXPECT_THAT(model.MessageNumbers(), IsEmpty()) << law.material;
    }
  }
}

TEST(InlineLaws, OfAnElasticModulusGivenByAFunctionAreReportedNotMade) {
  // The second card belongs to the material: it is not read as another one. A fluid without a
  // bulk modulus of its own would take it from E.
  for (const char* material :
       {"*MAT_ELASTIC\n5,7.8,-7,0.3\nP,0.001,3\n", "*MAT_ELASTIC_FLUID\n5,7.8,-7,0.3\nP\n0.1\n"}) {
    SCOPED_TRACE(material);
    Model model(OnePart(material, "*DEFINE_CURVE\n7\n0.0,210.0\n1.0,220.0\n"));
    model.Convert();
    EXPECT_THAT(model.All("/MAT"), IsEmpty());
    EXPECT_EQ(model.Find("/PART", 1).Id("mat_ID"), 0u);
    EXPECT_THAT(model.MessageNumbers(), ElementsAre(4));
    EXPECT_THAT(model.Messages()[0].second, testing::HasSubstr("a negative E names a curve"));
  }
  // With one, the function is not needed.
  Model fluid(OnePart("*MAT_ELASTIC_FLUID\n5,7.8,-7,0.3,,,2000.0\nP\n0.1\n",
                      "*DEFINE_CURVE\n7\n0.0,210.0\n1.0,220.0\n"));
  fluid.Convert();
  EXPECT_EQ(fluid.Find("/MAT", 5).keyword(), "/MAT/LAW6");
  EXPECT_THAT(fluid.MessageNumbers(), IsEmpty());
}

TEST(InlineLaws, OfAMaterialOnThreeSectionsFollowEachSection) {
  // The beam and the first shell section take new ids, the section served last the material's;
  // a part that repeats a section shares its law.
  Model model(
      "*PART\na\n1,1,5\n*PART\nb\n2,2,5\n*PART\nc\n3,1,5\n*PART\nd\n4,3,5\n"
      "*SECTION_BEAM\n1,1\n1.0,1.0,1.0,1.0\n*SECTION_SHELL\n2\n1.0\n*SECTION_SHELL\n3\n2.0\n"
      "*MAT_RIGID\n5,7.8,210.0,0.3\n");
  model.Convert();
  const Target beam = model.Find("/PART", 1).Ref("mat_ID");
  const Target shell = model.Find("/PART", 2).Ref("mat_ID");
  EXPECT_EQ(beam.keyword(), "/MAT/LAW2");
  EXPECT_EQ(shell.keyword(), "/MAT/LAW1");
  EXPECT_THAT(std::set<uint32_t>({beam.id(), shell.id(), 5}), testing::SizeIs(3));
  EXPECT_EQ(model.Find("/PART", 3).Id("mat_ID"), beam.id());
  EXPECT_THAT(model.Find("/PART", 4).Ref("mat_ID"), HasValues({{"E", 210}}));
  EXPECT_EQ(model.Find("/PART", 4).Id("mat_ID"), 5u);
  EXPECT_THAT(model.All("/MAT"), testing::SizeIs(3));
}

TEST(InlineLaws, OfAMaterialOnManySectionsTellWhatTheyLackOnce) {
  // Each section converts the material again: what it tells is told once, at its card, and the
  // parts left without a law are each named, by one message that counts them.
  struct Case {
    std::string material;
    uint32_t number;
    bool is_made;
  };
  const Case cases[] = {
      // Of no converter, of cards that were not read, of equal shear moduli.
      {"*MAT_058\n5,1e-9,1000,1000\n\n\n\n\n\n\n", 1, false},
      {"*MAT_077\n5,1e-9,1.0\n", 1, false},
      {"*MAT_VISCOELASTIC\n5,1e-9,1000,100,100,0\n", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material);
    Model model(
        "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
        "*PART\na\n1,1,5\n*PART\nb\n2,2,5\n*PART\nc\n3,3,5\n*SECTION_SHELL\n1\n1.0\n"
        "*SECTION_SHELL\n2\n2.0\n*SECTION_SOLID\n3,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
        "2,2,1,2,3,4\n*ELEMENT_SOLID\n3,3,1,2,3,4,5,6,7,8\n" +
        c.material);
    model.Convert();
    std::vector<uint32_t> told;
    std::vector<std::string> parts;
    for (const auto& [number, text] : model.Messages()) {
      if (number == c.number) told.push_back(number);
      if (number == 193) parts.push_back(text);
    }
    EXPECT_THAT(told, testing::SizeIs(1));
    if (c.is_made) {
      EXPECT_THAT(parts, testing::IsEmpty());
    } else {
      EXPECT_THAT(parts, testing::ElementsAre(testing::HasSubstr(
                             " 3 parts are so: 1 at line 13, 2 at line 16 and 3 at line 19.")));
    }
  }
}

TEST(InlineLaws, OfARubberFromItsReferenceGeometryGiveEachPartAnXref) {
  // Both parts share the law; each finds its own reference geometry.
  Model model(
      "*PART\na\n1,1,5\n*PART\nb\n2,1,5\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_BLATZ-KO_RUBBER\n5,1.2,3.0,1.0\n");
  model.Convert();
  EXPECT_EQ(model.Find("/PART", 1).Id("mat_ID"), model.Find("/PART", 2).Id("mat_ID"));
  std::set<uint32_t> parts;
  for (const Target& xref : model.All("/XREF")) {
    EXPECT_THAT(xref, HasValues({{"Nitrs", 100}}));
    parts.insert(xref.Id("Comp_Id"));
  }
  EXPECT_THAT(parts, ElementsAre(1, 2));
  EXPECT_THAT(model.All("/XREF"), testing::SizeIs(2));
}

TEST(InlineLaws, OfARubberTellAReferenceFlagThatIsNeitherOnNorOff) {
  Model model("*PART\na\n1,1,5\n*SECTION_SHELL\n1\n1.0\n*MAT_BLATZ-KO_RUBBER\n5,1.2,3.0,0.5\n");
  model.Convert();
  EXPECT_THAT(model.All("/XREF"), testing::IsEmpty());
  EXPECT_EQ(model.ToldFields(), std::vector<std::string>{"REF"});
}

TEST(ElasticFluid, GetsALinearEquationOfStateUnderItsOwnId) {
  struct Case {
    std::string keyword;
    std::string bulk;
    std::map<std::string, double> eos;
  };
  const Case cases[] = {
      {"*MAT_ELASTIC_FLUID", "2200.0", {{"B", 2200}}},
      {"*MAT_001_FLUID_TITLE\nwater", "", {{"B", 2000}}},
      {"*MAT_ELASTIC_FLUID", "-1.0", {}},
  };
  for (const Case& fluid : cases) {
    Model model(OnePart(fluid.keyword + "\n5,1.5,3000.0,0.25,,," + fluid.bulk + "\n0.7,1e5\n"));
    model.Convert();
    EXPECT_THAT(model.Find("/MAT/LAW6", 5),
                HasValues({{"RHO_I", 1.5}, {"Nu", 0.7}, {"Pmin", -1e5}}));
    const Target eos = model.Find("/EOS/LINEAR", 5);
    ASSERT_TRUE(eos) << fluid.keyword;
    EXPECT_EQ(eos.Text("EOS_Keyword") + std::to_string(eos.Int("EOS_Options")), "LINEAR13");
    EXPECT_THAT(eos, HasValues(fluid.eos)) << fluid.keyword;
    sdiValue modulus;
    EXPECT_EQ(eos.GetValue("B", modulus), !fluid.eos.empty());
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  }
}

TEST(ElasticFluid, OnTwoSectionsPairsEachLawWithItsEquationOfState) {
  Model model(
      "*PART\na\n1,1,5\n*PART\nb\n2,2,5\n*SECTION_SHELL\n1\n1.0\n*SECTION_SOLID\n2\n"
      "*MAT_ELASTIC_FLUID\n5,1.5,3000.0,0.25,,,2200.0\n0.7,1e5\n");
  model.Convert();
  const uint32_t first = model.Find("/PART", 1).Id("mat_ID");
  EXPECT_NE(first, 5u);
  EXPECT_THAT(model.Find("/PART", 2), HasValues({{"mat_ID", 5}}));
  for (const uint32_t id : {first, 5u})
    EXPECT_THAT(model.Find("/EOS/LINEAR", id), HasValues({{"B", 2200}}));
}

TEST(EquationOfState, TakesTheLawsIdAndADensityFromTheReferenceVolume) {
  // The null material of density 4 on a Gruneisen form and a polynomial one; the third part puts
  // the second material on another equation of state, so it has a law of its own.
  Model model(
      "*PART\na\n1,1,5,3\n*PART\nb\n2,1,6,4\n*PART\nc\n3,1,6,3\n*SECTION_SOLID\n1\n"
      "*MAT_NULL\n5,4.0,-10.0,0.2\n*MAT_NULL_TITLE\nair\n6,7.8e-9\n"
      "*EOS_GRUNEISEN_TITLE\nshock\n3,1.1,1.2,1.3,1.4,1.5,1.6,1.7\n2.0\n"
      "*EOS_LINEAR_POLYNOMIAL\n4,0.1,0.2,0.3,0.4,0.5,0.6,0.7\n0.8,1.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/MAT/LAW6", 5), HasValues({{"RHO_I", 4}, {"Pmin", -10}, {"Nu", 0.05}}));
  const Target gruneisen = model.Find("/EOS/GRUNEISEN", 5);
  EXPECT_EQ(gruneisen.title(), "shock");
  EXPECT_THAT(gruneisen, HasValues({{"C", 1.1},
                                    {"S1", 1.2},
                                    {"S2", 1.3},
                                    {"S3", 1.4},
                                    {"Y0", 1.5},
                                    {"MAT_A", 1.6},
                                    {"E0", 1.7},
                                    {"RHO_0", 8},
                                    {"EOS_Options", 2}}));
  // The solver tells the forms apart by the keyword's second word and its number, as a block deck
  // of either form gives them.
  const Target polynomial = model.Find("/EOS/POLYNOMIAL", 6);
  const std::pair<Target, std::string> forms[] = {{gruneisen, "GRUNEISEN2"},
                                                  {polynomial, "POLYNOMIAL3"}};
  for (const auto& [eos, form] : forms)
    EXPECT_EQ(eos.Text("EOS_Keyword") + std::to_string(eos.Int("EOS_Options")), form);
  EXPECT_THAT(polynomial, HasValues({{"C0", 0.1},
                                     {"C1", 0.2},
                                     {"C2", 0.3},
                                     {"C3", 0.4},
                                     {"C4", 0.5},
                                     {"C5", 0.6},
                                     {"C6", 0.7},
                                     {"MAT_EA", 0.8},
                                     {"V0", 7.8e-9},
                                     {"EOS_Options", 3}}));
  const Target own = model.Find("/PART", 3).Ref("mat_ID");
  EXPECT_EQ(own.keyword(), "/MAT/LAW6");
  EXPECT_NE(own.id(), 5u);
  EXPECT_NE(own.id(), 6u);
  EXPECT_THAT(model.Find("/EOS/GRUNEISEN", own.id()),
              HasValues({{"C", 1.1}, {"RHO_0", 2 * 7.8e-9}}));
  EXPECT_EQ(model.All("/EOS").size(), 3u);
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

TEST(EquationOfState, OfEachPartIsPairedWithALawOfItsOwn) {
  // One null material on one section, with two equations of state; a third part repeats the
  // first pair and shares its law.
  Model model(
      "*PART\nw1\n1,1,9,1\n*PART\nw2\n2,1,9,2\n*PART\nw3\n3,1,9,1\n*SECTION_SOLID\n1,1\n"
      "*MAT_NULL\n9,1e-9\n*EOS_LINEAR_POLYNOMIAL\n1,0.0,1000.0\n"
      "*EOS_LINEAR_POLYNOMIAL\n2,0.0,2000.0\n");
  model.Convert();
  const Target first = model.Find("/PART", 1).Ref("mat_ID");
  const Target second = model.Find("/PART", 2).Ref("mat_ID");
  EXPECT_EQ(first.id(), 9u);
  ASSERT_NE(second.id(), first.id());
  EXPECT_EQ(second.keyword(), "/MAT/LAW6");
  EXPECT_THAT(second, HasValues({{"RHO_I", 1e-9}}));
  EXPECT_THAT(model.Find("/EOS/POLYNOMIAL", 9), HasValues({{"C1", 1000}}));
  EXPECT_THAT(model.Find("/EOS/POLYNOMIAL", second.id()), HasValues({{"C1", 2000}}));
  EXPECT_EQ(model.Find("/PART", 3).Id("mat_ID"), 9u);
  EXPECT_EQ(model.All("/EOS").size(), 2u);
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

TEST(EquationOfState, NamesThePartsOfEachLawInTheOrderOfTheDeck) {
  // The parts of the two laws alternate in the deck: each law names its own parts, in order.
  Model model(
      "*PART\nfluid a\n1,1,9,3\n*PART\nvoid a\n2,1,9\n*PART\nfluid b\n3,1,9,3\n"
      "*PART\nvoid b\n4,1,9\n*SECTION_SOLID\n1,1\n"
      "*MAT_NULL\n9,1e-9,-10.0,,,,210.0\n*EOS_LINEAR_POLYNOMIAL\n3,0.0,1000.0\n");
  model.Convert();
  const Target empty = model.Find("/PART", 2).Ref("mat_ID");
  EXPECT_EQ(model.Find("/PART", 4).Id("mat_ID"), empty.id());
  EXPECT_EQ(model.Find("/PART", 3).Id("mat_ID"), 9u);
  const std::string void_law = "the /MAT/VOID " + std::to_string(empty.id());
  EXPECT_THAT(
      model.Messages(),
      ElementsAre(testing::Pair(5, "*MAT_NULL 9: the field PC is not converted for " + void_law +
                                       " of parts 2 (void a) and 4 (void b); it is kept "
                                       "for the /MAT/LAW6 9 of parts 1 (fluid a) and 3 "
                                       "(fluid b)."),
                  testing::Pair(5,
                                "*MAT_NULL 9: the field YM is not converted for the "
                                "/MAT/LAW6 9 of parts 1 (fluid a) and 3 (fluid b); it "
                                "is kept for " +
                                    void_law + " of parts 2 (void a) and 4 (void b).")));
}

// A null material's solids erode by their relative volume, which no law made of it does: a loss
// that changes the model, with or without an equation of state; a shell erodes by none.
TEST(EquationOfState, TellsTheErosionOfANullMaterialsSolidsAsAChangeOfTheModel) {
  const std::string kNull = "*MAT_NULL\n9,1e-9,,,2.5,0.25\n";
  const std::string kLost =
      "is not converted, and the model behaves otherwise without it: its solids do not erode "
      "where their relative volume goes ";
  for (const std::string& parts :
       {std::string("*PART\nfluid\n1,1,9,3\n*EOS_LINEAR_POLYNOMIAL\n3,0.0,1000.0\n"),
        std::string("*PART\nvoid\n1,1,9\n")}) {
    SCOPED_TRACE(parts);
    Model model(parts + "*SECTION_SOLID\n1,1\n" + kNull);
    model.Convert();
    std::vector<std::string> lost;
    for (const auto& [number, text] : model.Messages())
      if (number == 50) lost.push_back(text);
    EXPECT_THAT(
        lost, ElementsAre("*MAT_NULL 9: the field TEROD " + kLost + "above 2.5, in tension.",
                          "*MAT_NULL 9: the field CEROD " + kLost + "below 0.25, in compression."));
  }
  Model shells("*PART\nsheet\n1,1,9\n*SECTION_SHELL\n1\n1.0\n" + kNull);
  EXPECT_THAT(shells.Convert().Messages(),
              ElementsAre(testing::Pair(22, "*MAT_NULL 9: the field TEROD is not converted."),
                          testing::Pair(22, "*MAT_NULL 9: the field CEROD is not converted.")));
}

TEST(EquationOfState, OnOnlySomePartsOfAMaterialTellsWhatTheOtherLawsDrop) {
  // The fluid law takes the cutoff and the viscosity, the void of the part without an equation
  // of state the contact constants; each drops what the other takes.
  Model model(
      "*PART\nfluid\n1,1,9,3\n*PART\nvoid\n2,1,9\n*SECTION_SOLID\n1,1\n"
      "*MAT_NULL\n9,1e-9,-10.0,0.002,,,210.0,0.3\n*EOS_LINEAR_POLYNOMIAL\n3,0.0,1000.0\n");
  model.Convert();
  const Target fluid = model.Find("/PART", 1).Ref("mat_ID");
  const Target empty = model.Find("/PART", 2).Ref("mat_ID");
  EXPECT_EQ(fluid.keyword(), "/MAT/LAW6");
  EXPECT_THAT(fluid, HasValues({{"Pmin", -10}, {"Nu", 0.002 / 1e-9}}));
  EXPECT_EQ(empty.keyword(), "/MAT/VOID");
  EXPECT_THAT(empty, HasValues({{"E", 210}, {"Nu", 0.3}}));
  // Each value is lost for the parts of one law only, and the message says which.
  const std::string lost_for_void = " is not converted for the /MAT/VOID " +
                                    std::to_string(empty.id()) +
                                    " of part 2 (void); it is kept for the /MAT/LAW6 9 of part 1 "
                                    "(fluid).";
  const std::string lost_for_fluid =
      " is not converted for the /MAT/LAW6 9 of part 1 (fluid); "
      "it is kept for the /MAT/VOID " +
      std::to_string(empty.id()) + " of part 2 (void).";
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(5, "*MAT_NULL 9: the field PC" + lost_for_void),
                          testing::Pair(5, "*MAT_NULL 9: the field MU" + lost_for_void),
                          testing::Pair(5, "*MAT_NULL 9: the field YM" + lost_for_fluid),
                          testing::Pair(5, "*MAT_NULL 9: the field PR" + lost_for_fluid)));

  // A material of one law each way loses nothing that it is not told of already.
  Model alone("*PART\nfluid\n1,1,9,3\n*SECTION_SOLID\n1,1\n"
              "*MAT_NULL\n9,1e-9,-10.0,0.002\n*EOS_LINEAR_POLYNOMIAL\n3,0.0,1000.0\n");
  EXPECT_THAT(alone.Convert().MessageNumbers(), IsEmpty());
}

TEST(EquationOfState, ThatAPartNamesAndNoConverterTakesIsReported) {
  // Without its equation of state the null material becomes a void: the fluid would be lost.
  const std::pair<std::string, uint32_t> cases[] = {
      {"", 185},
      {"*EOS_TABULATED\n3,1.0,0.0,1.0\n", 1},
      // Kept as its lines: the first number of its first card is its id.
      {"*EOS_JWL_AFTERBURN\n3,1.0,1.0,4.5\n0.1,1.0\n", 1},
      {"*EOS_002_AFTERBURN\n         3       1.0\n", 1},
  };
  for (const auto& [eos, message] : cases) {
    SCOPED_TRACE(eos);
    Model model("*PART\na\n1,1,9,3\n*PART\nb\n2,1,9,3\n*SECTION_SOLID\n1\n*MAT_NULL\n9,1e-9\n" +
                eos);
    model.Convert();
    EXPECT_THAT(model.All("/EOS"), IsEmpty());
    const auto messages = model.Messages();
    // Each part that names the missing one is told by the field that names it: the first by the
    // material pass, the second, which shares the first's law, after the conversion.
    ASSERT_EQ(messages.size(), message == 185 ? 2u : 1u);
    EXPECT_EQ(messages[0].first, message);
    if (message == 185) {
      EXPECT_THAT(messages[0].second, testing::HasSubstr("*PART 1 (a) names equation of state 3, "
                                                         "which does not exist, in its field EOSID"));
      EXPECT_THAT(messages[1], testing::Pair(185, testing::HasSubstr("*PART 2 (b) names equation of "
                                                                     "state 3")));
    } else {
      EXPECT_THAT(messages[0].second, testing::HasSubstr(eos.substr(0, eos.find('\n')) + " 3"));
    }
  }
}

TEST(EquationOfState, OfAFluidThatHasOneOfItsOwnIsReported) {
  Model model(
      "*PART\na\n1,1,5,3\n*SECTION_SOLID\n1\n*EOS_GRUNEISEN\n3,1.1\n"
      "*MAT_ELASTIC_FLUID\n5,1.5,3000.0,0.25,,,2200.0\n0.7,1e5\n");
  model.Convert();
  EXPECT_THAT(model.Find("/EOS/LINEAR", 5), HasValues({{"B", 2200}}));
  EXPECT_THAT(model.All("/EOS"), testing::SizeIs(1));
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(4,
                                        "*EOS_GRUNEISEN 3 was not converted: the law made of "
                                        "*MAT_ELASTIC_FLUID 5 brings an equation of state of "
                                        "its own.")));
}

TEST(EquationOfState, WithoutAReferenceVolumeLeavesTheDensityToTheLaw) {
  Model model("*PART\na\n1,1,5,3\n*SECTION_SOLID\n1\n*MAT_NULL\n5,4.0\n*EOS_GRUNEISEN\n3,1.1\n");
  model.Convert();
  sdiValue density;
  EXPECT_FALSE(model.Find("/EOS/GRUNEISEN", 5).GetValue("RHO_0", density));
}

}  // namespace
}  // namespace quarion::sdiD2Q
