#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using test::Shells;
using test::Solids;

// A table's values are offset, then scaled, by its own factors; a scale of 0 counts as 1. Rates
// of 0 and 1 become 1 and 3 here, and 0.5 and 1.5 in the table without a scale.
constexpr char kTables[] =
    "*DEFINE_TABLE_2D\n60,2.0,0.5\n0.0,61\n1.0,62\n"
    "*DEFINE_TABLE\n63,0.0,0.5\n0.0\n1.0\n"
    "*DEFINE_CURVE\n61\n0.0,100.0\n1.0,200.0\n*DEFINE_CURVE\n62\n0.0,110.0\n1.0,210.0\n";

TEST(RateTables, EveryLawTakesTheRatesOfItsTableWithTheTablesFactors) {
  struct Case {
    std::string cards;
    const char* rates;
    std::vector<double> expected;
  };
  const Case cases[] = {
      // From rate 0, which the scaled rates no longer start at, to twice the last.
      {Shells({5}) + "*MAT_036\n5,2.8e-9,71000.0,0.34,3.0\n6.0,0.9,1.1,1.2,60\n\n\n\n\n",
       "EPS_i",
       {0, 1, 3, 6}},
      {Solids({5}) + "*MAT_057\n5,4e-11,0.6,60\n", "eps_dot", {1, 3}},
      {Solids({5}) + "*MAT_057\n5,4e-11,0.6,63\n", "eps_dot", {0.5, 1.5}},
      // Held beyond ten times the last rate.
      {Solids({5}) + "*MAT_181\n5,1e-9,10.0,0.1\n10.0,1.0,1.0,60\n", "EPSI_LI", {1, 3, 30}},
      {Solids({5}) + "*MAT_183\n5,1e-9,2.0\n50.0,10.0,2.0,60\n0\n", "EPSI_LI", {1, 3, 30}},
  };
  for (const Case& c : cases) {
    Model model(c.cards + kTables);
    model.Convert();
    const Target law = model.Find("/MAT", 5);
    ASSERT_TRUE(law) << c.cards;
    EXPECT_EQ(law.Reals(c.rates), c.expected) << c.cards;
  }
}

// Curves that a table names and the deck lacks are told at the table and have no row: no law names
// them, and the rates stay with their curves. A table whose curves are all missing leaves the law
// without hardening, which its material tells.
TEST(RateTables, ACurveThatTheDeckLacksHasNoRowInAnyLaw) {
  const char* laws[] = {
      "*MAT_024\n5,7.85e-6,210.0,0.3,0.3\n0,0,70\n",
      "*MAT_057\n5,4e-11,0.6,70\n",
      "*MAT_181\n5,1e-9,10.0,0.1\n10.0,1.0,1.0,70\n",
  };
  for (const char* law : laws) {
    const std::string cards = std::string(law) +
                              "*DEFINE_TABLE_2D\n70\n0.0,998\n1.0,61\n2.0,997\n"
                              "*DEFINE_CURVE\n61\n0.0,100.0\n1.0,200.0\n";
    Model model((std::string(law).starts_with("*MAT_024") ? Shells({5}) : Solids({5})) + cards);
    model.Convert();
    const Target made = model.Find("/MAT", 5);
    ASSERT_TRUE(made) << law;
    for (const char* field : {"func_ID", "fct_ID", "fct_idL", "fct_IDL", "FunctionIds"}) {
      for (const uint32_t id : made.Ids(Maybe(field))) EXPECT_EQ(id, 61u) << law << field;
    }
    EXPECT_THAT(model.Find("/TABLE", 70).Ids("fct_ID"), testing::ElementsAre(61)) << law;
    // Both, 998 and 997, in one message.
    EXPECT_THAT(model.MessageNumbers(), testing::ElementsAre(220)) << law;
  }
  Model model(Shells({5}) + "*MAT_024\n5,7.85e-6,210.0,0.3,0.3\n0,0,70\n"
              "*DEFINE_TABLE_2D\n70\n0.0,998\n1.0,997\n");
  model.Convert();
  EXPECT_TRUE(model.Find("/TABLE", 70).Ids(Maybe("fct_ID")).empty());
  // The table is not made, and each card that names it tells so.
  EXPECT_FALSE(model.Find("/TABLE", 70));
  // Its curves are told once, with the table that is not converted for them.
  EXPECT_THAT(model.MessageNumbers(), testing::ElementsAre(4, 4));
  EXPECT_THAT(model.Messages().front().second,
              testing::HasSubstr("not converted: the deck lacks each curve that it names (LCID "
                                 "998, 997)"));
}

// A table that holds no curve of the model is not made: the curves that it names are all missing,
// no curve follows a plain table, or none of a 3D table's tables holds one. A card that names it is
// told at its own line by the field, with why the table holds none, and refers to nothing
// (`Convert` fails on a reference that dangles): converted without it, taking another value in its
// place, or not converted.
TEST(RateTables, OfNoCurveAreNotMadeAndToldAtTheCardThatNamesThem) {
  const std::string tables[] = {
      "*DEFINE_TABLE_2D\n77\n0.0,998\n1.0,997\n",
      "*DEFINE_TABLE\n77\n0.0\n1.0\n*MAT_ELASTIC\n99,1.0,1.0\n",
      "*DEFINE_TABLE_3D\n77\n0.0,78\n*DEFINE_TABLE_2D\n78\n0.0,998\n",
  };
  const char* whys[] = {"the deck lacks each curve that it names",
                        "no *DEFINE_CURVE follows it in the deck",
                        "none of the tables that it names holds a curve of the model"};
  const struct {
    std::string cards;
    uint32_t number;
    std::string field;
    bool on_solid = false;
  } cases[] = {
      {"*MAT_SIMPLIFIED_RUBBER\n5,1e-9,10.0,0.1\n10.0,1.0,1.0,77\n", 230, "LC/TBID", true},
      {"*MAT_SAMP-1\n5,7.8e-9,1000.,500.,1200.,0.3\n77\n", 231, "LCID-T"},
      {"*MAT_SAMP-1\n5,7.8e-9,1000.,500.,1200.,0.3\n61\n,,,,77\n", 230, "LCID_LC"},
      {"*MAT_SAMP-1\n5,7.8e-9,1000.,500.,1200.,0.3\n61\n,,,77,61\n", 232, "LCID-TRI"},
      {"*MAT_SAMP-1\n5,7.8e-9,1000.,500.,1200.,0.3\n61,,,,,77\n", 230, "LCID-P"},
      {"*MAT_224\n5,7.8e-9,210000.0,0.3\n77\n\n", 231, "LCK1"},
      {"*MAT_224\n5,7.8e-9,210000.0,0.3\n61,77\n\n", 230, "LCKT"},
      {"*MAT_224\n5,7.8e-9,210000.0,0.3\n61,,77\n\n", 230, "LCF"},
      {"*MAT_224\n5,7.8e-9,210000.0,0.3\n61,,,,,77\n\n", 230, "LCI"},
      {"*MAT_GURSON\n5,7.8e-9,200000.0,0.3,250.0\n0.15,,,,,,1\n\n\n\n77\n", 232, "LCSS"},
      {"*MAT_ELASTIC\n5,1.0,2.0,0.3\n*MAT_ADD_EROSION\n5,,,,0.5\n\n\n77\n", 230, "LCFLD"},
      {"*MAT_ADD_DAMAGE_DIEM\n5,1\n0.0,77\n0.0,0.0,0.2\n*MAT_ELASTIC\n5,1.0,2.0,0.3\n", 230,
       "P1"},
  };
  for (size_t form = 0; form < std::size(tables); ++form) {
    for (const auto& c : cases) {
      SCOPED_TRACE(tables[form] + c.cards);
      const std::string parts = c.on_solid ? Solids({5}) : Shells({5});
      Model model(parts + c.cards + tables[form] + "*DEFINE_CURVE\n61\n0.0,100.0\n1.0,200.0\n");
      model.Convert();
      EXPECT_FALSE(model.Find("/TABLE", 77));
      const int line = static_cast<int>(std::ranges::count(parts, '\n')) + 2;
      std::vector<std::tuple<uint32_t, std::string, int>> told;
      const auto texts = model.Messages();
      const auto places = model.MessagePlaces();
      for (size_t i = 0; i < texts.size() && i < places.size(); ++i) {
        if (texts[i].second.find("table 77") != std::string::npos)
          told.emplace_back(texts[i].first, texts[i].second, std::get<2>(places[i]));
      }
      if (told.size() != 1u) { ADD_FAILURE() << told.size(); continue; }
      const auto& [number, text, at] = told.front();
      EXPECT_EQ(number, c.number);
      EXPECT_THAT(text, testing::HasSubstr("names table 77, which holds no curve (" +
                                           std::string(whys[form]) + ") and is not converted"));
      if (c.number != 232) {
        EXPECT_THAT(text, testing::HasSubstr("in its field " + c.field));
      }
      EXPECT_GE(at, line);
    }
  }
}

// A field that takes a curve only, given a table of curves, refers to nothing, and is told at
// its card: no reference to a function of the table's id, which is another or none.
TEST(RateTables, ATableWhereOnlyACurveFitsIsToldAndNotReferredTo) {
  const struct {
    std::string cards;
    std::string field;
    const char* keyword;
    const char* attribute;
  } cases[] = {
      {"*MAT_SAMP-1\n5,7.8e-9,1000.,500.,1200.,0.3\n61,,,,,70\n", "LCID-P", "/MAT", "fct_IDpr"},
      {"*MAT_SAMP-1\n5,7.8e-9,1000.,500.,1200.,0.3\n61\n70\n", "LCID_D", "/MAT", "fct_ID1"},
      {"*MAT_224\n5,7.8e-9,210000.0,0.3\n61,,,70\n\n", "LCG", "/FAIL", "FCT_SR"},
      {"*MAT_224\n5,7.8e-9,210000.0,0.3\n61,,,,70\n\n", "LCH", "/FAIL", "FCT_TEMP"},
      {"*MAT_124\n5,7.8e-9,210000.,0.3,,,0.5\n61,61,,,2,70\n\n0\n", "LCFAIL", "/FAIL", "fct_ID"},
      {"*MAT_138\n5,1e-9,,,1.0,1.0,1.0,1.0\n,-70,1.0,0.1,0.1\n", "T", "/MAT", "MAT_Fct_TN"},
      {"*MAT_076\n5,1e-9,100.0\n70,6,,,61\n\n", "LCID", "/VISC/PRONY", "Ifunc_G"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(Solids({5}) + c.cards + "*DEFINE_TABLE_2D\n70\n0.0,61\n1.0,62\n" +
                "*DEFINE_CURVE\n61\n0.0,100.0\n1.0,200.0\n*DEFINE_CURVE\n62\n0.0,110.0\n1.0,210.0\n");
    model.Convert();
    ASSERT_EQ(model.All(c.keyword).size(), 1u);
    EXPECT_EQ(model.All(c.keyword).front().Id(Maybe(c.attribute)), 0u);
    size_t told = 0;
    for (const auto& [number, text] : model.Messages()) {
      if (number != 50) continue;
      ++told;
      EXPECT_THAT(text, testing::HasSubstr("field " + c.field + " is not converted"));
      EXPECT_THAT(text, testing::HasSubstr("it names table 70, where"));
    }
    EXPECT_EQ(told, 1u);
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q

namespace quarion::sdiD2Q {
namespace {

using test::DiscreteBeams;
using test::Model;
using test::Shells;
using test::Solids;

constexpr char kTableOfTwoCurves[] =
    "*DEFINE_TABLE_2D\n70\n0.0,61\n1.0,62\n"
    "*DEFINE_CURVE\n61\n0.0,100.0\n1.0,200.0\n*DEFINE_CURVE\n62\n0.0,110.0\n1.0,210.0\n";

// A field whose block attribute takes one curve, given a table of curves, is told at its card by
// the deck's field and what the attribute is, and refers to nothing: no /FUNCT of the table's id,
// which is another or none (`Convert` fails on a reference that dangles).
TEST(RateTables, WhereTheModelTakesACurveAreToldInEveryFamilyAndNotReferredTo) {
  const struct {
    std::string cards;
    std::string field;
    const char* keyword;
    const char* attribute;       // left blank; null where something else takes its place
    const char* what = nullptr;  // the attribute's title, as the text gives it
  } cases[] = {
      {Solids({5}) + "*MAT_124\n5,7.8e-9,210000.,0.3\n61,61,70\n\n0\n", "LCSRC", "/MAT",
       "fnYrt_IDc", "its scale of the yield stress against strain rate in compression."},
      {Solids({5}) + "*MAT_019\n5,7.8e-9,210000.,0.3\n61,,70\n", "LC2", "/MAT", "Fct_YOUN",
       "its Young's modulus against strain rate."},
      {Solids({5}) + "*MAT_124\n5,7.8e-9,210000.,0.3\n70,61\n\n0\n", "LCIDC", "/MAT", "funct_IDc"},
      {Solids({5}) + "*MAT_019\n5,7.8e-9,210000.,0.3\n70\n", "LC1", "/MAT", "Fct_SIG0"},
      {Shells({5}) + "*MAT_ELASTIC\n5,1.0,2.0,0.3\n*MAT_ADD_DAMAGE_GISSMO\n5\n70\n", "LCSDG",
       "/FAIL", "EPSF_ID"},
      {DiscreteBeams({5}) + "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n5,1e-6,70\n\n\n\n\n\n", "LCIDTR",
       "/MAT", "fct_ID11"},
      {DiscreteBeams({5}) + "*MAT_NONLINEAR_PLASTIC_DISCRETE_BEAM\n5,1e-6,10.0\n\n70\n\n", "LCPDR",
       "/MAT", "fct_ID11"},
      // The line of the stiffness takes its place.
      {DiscreteBeams({5}) + "*MAT_CABLE_DISCRETE_BEAM\n5,1e-6,1000.0,70\n", "LCID", "/MAT",
       nullptr},
      {DiscreteBeams({5}) + "*MAT_ELASTIC_SPRING_DISCRETE_BEAM\n5,1e-6,10.0\n70\n", "FLCID", "/MAT",
       "fct_ID11"},
      {DiscreteBeams({5}) + "*MAT_ELASTIC_SPRING_DISCRETE_BEAM\n5,1e-6,10.0\n61,70\n", "HLCID",
       "/MAT", "fct_ID21"},
      {"*SECTION_DISCRETE\n1,0\n*PART\np\n5,1,5\n*MAT_SPRING_NONLINEAR_ELASTIC\n5,70\n", "LCD",
       "/PROP", nullptr},
      {"*SECTION_DISCRETE\n1,0\n*PART\np\n5,1,5\n*MAT_SPRING_INELASTIC\n5,70,10.0\n", "LCFD",
       "/PROP", nullptr},
      {DiscreteBeams({5}) + "*MAT_196\n5,1e-6\n1,0,10.0,0,0,0,70\n0.0,0.0,0.0,0\n", "FLCID", "/MAT",
       "fct_ID11"},
      // Where the points of a curve are taken.
      {Solids({5}) + "*MAT_CRUSHABLE_FOAM\n5,1.0e-9,2000.0,0.0,70\n", "LCID", "/MAT", "FUN_A1"},
      {Solids({5}) + "*MAT_HONEYCOMB\n5,1.0e-9,2000.0,0.3,100.0,0.1\n70,61,61,61\n\n\n\n", "LCA",
       "/MAT", nullptr},
      // The law scales its yield curve by one curve of the rate, made before the law is.
      {Solids({5}) + "*MAT_024\n5,7.8e-9,210000.,0.3,200.\n0,0,61,70\n\n\n", "LCSR", "/MAT",
       nullptr},
      {"*SECTION_BEAM\n1,3\n2.0\n*PART\np\n5,1,5\n*MAT_MUSCLE\n5,0.5,,3.0,4.0,0.5\n0,,-70,0,0\n",
       "SVS", "/PROP", "fct_id2"},
      {"*SECTION_BEAM\n1,3\n2.0\n*PART\np\n5,1,5\n*MAT_MUSCLE\n5,0.5,,3.0,4.0,0.5\n0,,0,0,-70\n",
       "SSP", "/PROP", "fct_id4"},
      {Solids({5}) + "*MAT_OGDEN_RUBBER\n5,1e-9,0.49,1\n,,,70\n", "LCID1", "/MAT", "FCT_ID1"},
      {Solids({5}) + "*MAT_SIMPLIFIED_RUBBER\n5,1e-9,10.0,0.1\n10.0,1.0,1.0,61\n70\n", "LCUNLD",
       "/MAT", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(c.cards + kTableOfTwoCurves);
    model.Convert();
    ASSERT_FALSE(model.All(c.keyword).empty());
    if (c.attribute) {
      EXPECT_EQ(model.All(c.keyword).front().Id(Maybe(c.attribute)), 0u);
    }
    size_t told = 0;
    for (const auto& [number, text] : model.Messages()) {
      if (text.find("table 70") == std::string::npos) continue;
      ++told;
      EXPECT_EQ(number, 50u) << text;
      EXPECT_THAT(text, testing::HasSubstr("field " + c.field + " is not converted"));
      EXPECT_THAT(text, testing::HasSubstr("it names table 70, a *DEFINE_TABLE_2D, where "));
      if (c.attribute) {
        EXPECT_THAT(text, testing::HasSubstr("takes a curve and no table in " +
                                             std::string(c.attribute) + ", its "));
      }
      if (c.what) {
        EXPECT_THAT(text, testing::EndsWith(c.what));
      }
    }
    EXPECT_EQ(told, 1u);
  }
}

// Where the law takes a table by strain rate as well as a curve, a table is its hardening,
// without a word.
TEST(RateTables, WhereTheLawTakesATableTooAreItsHardening) {
  const struct {
    std::string cards;
    const char* attribute;
  } cases[] = {
      {Solids({5}) + "*MAT_157\n5,7.8e-9,,70\n", "TAB_ID"},
      {Solids({5}) + "*MAT_103\n5,7.8e-9,210000.0,0.3,,,70\n", "tab_ID"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(c.cards + kTableOfTwoCurves);
    model.Convert();
    ASSERT_EQ(model.All("/MAT").size(), 1u);
    EXPECT_EQ(model.All("/MAT").front().Id(c.attribute), 70u);
    for (const auto& [number, text] : model.Messages())
      EXPECT_EQ(text.find("table 70"), std::string::npos) << text;
  }
}

// A curve of a discrete beam or a rubber that the deck lacks is told by its field, where the law
// went without it silently.
TEST(RateTables, ACurveThatADiscreteBeamOrARubberLacksIsToldByItsField) {
  const struct {
    std::string cards;
    std::string field;
  } cases[] = {
      {DiscreteBeams({5}) + "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n5,1e-6,99\n\n\n\n\n\n",
       "LCIDTR"},
      {DiscreteBeams({5}) + "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n5,1e-6,,,,99\n\n\n\n\n\n",
       "LCIDRR"},
      {DiscreteBeams({5}) + "*MAT_NONLINEAR_PLASTIC_DISCRETE_BEAM\n5,1e-6,10.0\n\n99\n\n", "LCPDR"},
      {Solids({5}) + "*MAT_SIMPLIFIED_RUBBER\n5,1e-9,10.0,0.1\n10.0,1.0,1.0,99\n", "LC/TBID"},
      {Solids({5}) + "*MAT_SIMPLIFIED_RUBBER\n5,1e-9,10.0,0.1\n10.0,1.0,1.0,61\n99\n", "LCUNLD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(c.cards + kTableOfTwoCurves);
    model.Convert();
    size_t told = 0;
    for (const auto& [number, text] : model.Messages()) {
      if (text.find("curve 99") == std::string::npos) continue;
      ++told;
      EXPECT_EQ(number, 185u) << text;
      EXPECT_THAT(text, testing::HasSubstr("in its field " + c.field));
    }
    EXPECT_EQ(told, 1u);
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
