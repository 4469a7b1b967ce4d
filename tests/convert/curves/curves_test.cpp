#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;

TEST(Curves, KeepTheirFactorsAndTheirTables) {
  Model model(
      "*DEFINE_CURVE\n1,0,2.0,0,3.0,4.0\n0,0\n*DEFINE_CURVE\n2\n0,1\n"
      "*DEFINE_TABLE_2D\n3,2.0,1.0\n0.5,1\n1.5,2\n*DEFINE_TABLE_3D\n4,3.0,1.0\n7.0,3\n"
      "*DEFINE_TABLE_2D\n7,0.0,0.5\n0.5,1\n1.5,2\n"
      "*DEFINE_CURVE_SMOOTH\n5,0,1.0\n*DEFINE_CURVE_SMOOTH\n6,0,9.0,0,10.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/FUNCT", 1),
              HasValues({{"Ascalex", 2}, {"Ashiftx", 6}, {"Fscaley", 1}, {"Fshifty", 4}}));
  // Values are offset, then scaled; a scale of 0 counts as 1.
  EXPECT_THAT(model.Find("/TABLE", 3).Reals("A"), ElementsAre(3, 5));
  EXPECT_THAT(model.Find("/TABLE", 7).Reals("A"), ElementsAre(1, 2));
  EXPECT_THAT(model.Find("/TABLE", 4).Reals("A"), ElementsAre(24, 24));
  // The rows of a table of tables keep the factors of the table that they come from.
  EXPECT_THAT(model.Find("/TABLE", 4).Reals("B"), ElementsAre(3, 5));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(39));
  EXPECT_THAT(model.All("/FUNCT_SMOOTH").at(0).Reals("points"),
              ElementsAre(0, 0, 1, 1, 9, 1, 10, 0));
  // A smooth curve is taken as it is: unit factors, no shifts.
  EXPECT_THAT(model.All("/FUNCT_SMOOTH").at(0),
              HasValues({{"Ascalex", 1}, {"Fscaley", 1}, {"Ashiftx", 0}, {"Fshifty", 0}}));
}

TEST(Curves, WhoseFactorsParametersGiveShiftByTheScaledOffset) {
  // The shift is the offset times the scale whichever of them a parameter gives; a plain scale
  // of 1 shifts by the offset as it stands.
  Model model(
      "*PARAMETER\nRsca,2.0,Roff,0.5,Rthree,3.0\n"
      "*DEFINE_CURVE\n1,0,&sca,1.0,&off,&off\n0,0\n"
      "*DEFINE_CURVE\n2,0,1.0,&sca,0.0,0.3\n0,0\n"
      "*DEFINE_CURVE\n3,0,&sca,2.0,0.0,&off\n0,0\n"
      "*DEFINE_CURVE\n4,0,3.0,&three,&off,0.0\n0,0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/FUNCT", 1),
              HasValues({{"Ascalex", 2}, {"Ashiftx", 1}, {"Fscaley", 1}, {"Fshifty", 0.5}}));
  EXPECT_THAT(model.Find("/FUNCT", 2),
              HasValues({{"Ascalex", 1}, {"Ashiftx", 0}, {"Fscaley", 2}, {"Fshifty", 0.6}}));
  EXPECT_THAT(model.Find("/FUNCT", 3),
              HasValues({{"Ascalex", 2}, {"Ashiftx", 0}, {"Fscaley", 2}, {"Fshifty", 1}}));
  EXPECT_THAT(model.Find("/FUNCT", 4),
              HasValues({{"Ascalex", 3}, {"Ashiftx", 1.5}, {"Fscaley", 3}, {"Fshifty", 0}}));
}

TEST(Curves, OfAPlainTableAreTheOnesThatFollowIt) {
  Model model(
      "*DEFINE_CURVE\n9\n0,0\n*DEFINE_TABLE_TITLE\nhot and cold\n3,2.0,1.0\n10.0\n20.0\n"
      "*DEFINE_CURVE\n7\n0,1\n*DEFINE_CURVE\n5\n0,2\n*DEFINE_CURVE\n8\n0,3\n"
      "*DEFINE_TABLE_3D\n4\n1.0,3\n");
  model.Convert();
  const Target table = model.Find("/TABLE", 3);
  EXPECT_EQ(table.title(), "hot and cold");
  EXPECT_THAT(table.Ids("fct_ID"), ElementsAre(7, 5));
  EXPECT_THAT(table.Reals("A"), ElementsAre(22, 42));
  EXPECT_THAT(model.Find("/TABLE", 4).Ids("fct_ID"), ElementsAre(7, 5));
  EXPECT_THAT(model.Find("/TABLE", 4).Reals("B"), ElementsAre(22, 42));
}

// LS-DYNA reads a plain table's curves from the cards right after it: values past the curves that
// follow are told, with the counts, and the table keeps a row for each curve; a curve past the
// table's values is a curve of its own.
TEST(Curves, OfAPlainTableOfMoreValuesThanCurvesAreToldAtTheTable) {
  Model model(
      "*DEFINE_TABLE\n4\n1.0\n*DEFINE_CURVE\n8\n0,3\n"
      "*DEFINE_TABLE\n3\n10.0\n20.0\n30.0\n40.0\n*DEFINE_CURVE\n7\n0,1\n*DEFINE_CURVE\n5\n0,2\n");
  model.Convert();
  EXPECT_THAT(model.Find("/TABLE", 3).Ids("fct_ID"), ElementsAre(7, 5));
  EXPECT_THAT(model.Find("/TABLE", 3).Reals("A"), ElementsAre(10, 20));
  EXPECT_THAT(model.Find("/TABLE", 4).Ids("fct_ID"), ElementsAre(8));
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(194, "*DEFINE_TABLE 3 gives 4 values of VALUE, and 2 "
                                             "curves follow it in the deck: the table is converted "
                                             "with a row for each of them, without the values 30 "
                                             "and 40.")));
}

// A plain table's curves follow it directly: a curve behind another keyword, whether one that
// makes an entity or a mesh, is a curve of its own, and the table is short of curves.
TEST(Curves, OfAPlainTableAreOnlyThoseRightBehindIt) {
  for (const char* between : {"*DEFINE_VECTOR\n1,0,0,0,1,0,0\n", "*NODE\n1,0,0,0\n"}) {
    Model model("*DEFINE_TABLE\n3\n10.0\n20.0\n30.0\n*DEFINE_CURVE\n11\n0,1\n"
                "*DEFINE_CURVE\n12\n0,2\n" +
                std::string(between) + "*DEFINE_CURVE\n13\n0,3\n");
    model.Convert();
    EXPECT_THAT(model.Find("/TABLE", 3).Ids("fct_ID"), ElementsAre(11, 12)) << between;
    EXPECT_TRUE(model.Find("/FUNCT", 13)) << between;
    EXPECT_THAT(model.Messages(),
                testing::Contains(testing::Pair(194, testing::HasSubstr("2 curves follow it in "
                                                                        "the deck"))))
        << between;
  }
}

// A layer of a table of tables that names no table is told and left out; the others keep their
// levels.
TEST(Curves, OfATableOfTablesNameTablesThatExist) {
  Model model(
      "*DEFINE_CURVE\n1\n0,0\n*DEFINE_CURVE\n2\n0,1\n*DEFINE_TABLE_2D\n3\n0.5,1\n1.5,2\n"
      "*DEFINE_TABLE_3D\n4\n7.0,9\n8.0,3\n");
  model.Convert();
  EXPECT_THAT(model.Find("/TABLE", 4).Ids("fct_ID"), ElementsAre(1, 2));
  EXPECT_THAT(model.Find("/TABLE", 4).Reals("A"), ElementsAre(8, 8));
  EXPECT_THAT(model.Find("/TABLE", 4).Reals("B"), ElementsAre(0.5, 1.5));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(185));
}

// A layer of a table of tables that is a table of the block deck keeps each of its rows whose
// function acts, each with its own value and scale: a row whose id is a table of the deck that
// holds no curve, and so is not made, is left out, and the rows after it keep their own.
TEST(Curves, OfATableOfTablesKeepTheOwnValuesOfTheBlockTablesRowsPastOneLeftOut) {
  const auto points = [](const char* x, const char* y) { return Printf("%20s%20s\n", x, y); };
  const std::string block = test::BlockDeckOfEachKind(
      "/FUNCT/61\nblock yield at 0.25\n" + points("0.0", "2.0e8") + points("0.5", "3.0e8") +
      "/FUNCT/62\nblock yield at 4\n" + points("0.0", "1.0e8") + points("1.0", "4.0e8") +
      "/FUNCT/63\nblock yield at 0.1\n" + points("0.0", "5.0e8") + points("1.0", "6.0e8") +
      "/TABLE/1/60\nblock yield by rate\n#dimension\n         2\n" +
      Printf("%10d%10s%20s%40s%20s\n", 63, "", "0.1", "", "2.5") +
      Printf("%10d%10s%20s%40s%20s\n", 61, "", "0.25", "", "1.5") +
      Printf("%10d%10s%20s%40s%20s\n", 62, "", "4.0", "", "3.5"));
  Model model("*DEFINE_TABLE\n63\n1.0\n*DEFINE_TABLE_3D\n70\n20.0,60\n", {}, block);
  model.Convert();
  const Target table = model.Find("/TABLE", 70);
  ASSERT_TRUE(table);
  EXPECT_THAT(table.Ids("fct_ID"), ElementsAre(61u, 62u));
  EXPECT_THAT(table.Reals("A"), ElementsAre(20.0, 20.0));
  EXPECT_THAT(table.Reals("B"), ElementsAre(0.25, 4.0));
  EXPECT_THAT(table.Reals("Scale_y"), ElementsAre(1.5, 3.5));
}

// A smooth curve whose rise takes its whole time has no time at a top speed: it stays at rest,
// and its distance is told as lost; one of no distance stays at rest untold.
TEST(Curves, SmoothOfARiseThatTakesItsWholeTimeTellTheDistanceLost) {
  Model model(
      "*DEFINE_CURVE_SMOOTH\n8,0,4.0,1.0,3.0,2.0\n*DEFINE_CURVE_SMOOTH\n9,0,0.0,1.0,3.0,2.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/FUNCT_SMOOTH", 8).Reals("points"),
              ElementsAre(1, 0, 3, 0, 1, 0, 3, 0));
  EXPECT_THAT(model.Find("/FUNCT_SMOOTH", 9).Reals("points"), ElementsAre(0, 0, 1, 0));
  const auto messages = model.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_THAT(messages[0].second, testing::HasSubstr("DIST"));
  EXPECT_THAT(messages[0].second, testing::HasSubstr("*DEFINE_CURVE_SMOOTH 8"));
}


/// The messages that tell id 77 as missing, each with its number and line.
std::vector<std::tuple<uint32_t, int, std::string>> MissingSeventySeven(const Model& model) {
  const auto places = model.MessagePlaces();
  const auto messages = model.Messages();
  std::vector<std::tuple<uint32_t, int, std::string>> told;
  for (size_t at = 0; at < messages.size() && at < places.size(); ++at) {
    if (messages[at].second.find(" 77, which does not exist") != std::string::npos)
      told.emplace_back(messages[at].first, std::get<2>(places[at]), messages[at].second);
  }
  return told;
}

// A table of tables whose only layer names a table the deck lacks is not made: told once, at the
// table, with the layer by its field.
TEST(Curves, OfATableOfTablesTellALayerThatTheDeckLacksByItsField) {
  Model model("*DEFINE_TABLE_3D\n5\n1.0,77\n");
  model.Convert();
  EXPECT_THAT(MissingSeventySeven(model),
              ElementsAre(testing::FieldsAre(
                  4u, 3, testing::HasSubstr("*DEFINE_TABLE_3D 5 was not converted: none of the "
                                            "tables that it names holds a curve of the model "
                                            "(TBID 77); it names table 77, which does not "
                                            "exist."))));
}

}  // namespace
}  // namespace quarion::sdiD2Q

namespace quarion::sdiD2Q {
namespace {

// A load, a wall's motion or an airbag's curve given as a table of curves is told at its card by
// the field, and names no function of the table's id, which is another or none.
TEST(Curves, ATableWhereACardTakesACurveIsToldAtTheCardAndNamedByNone) {
  const std::string quad = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n";
  const std::string bag = quad +
                          "*PART\nfabric\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n"
                          "*ELEMENT_SHELL\n1,1,1,2,3,4\n*SET_SEGMENT\n1\n1,2,3,4\n";
  const struct {
    std::string cards;
    std::string field;
    const char* keyword;
    const char* attribute;  // left blank; null where something else takes its place
  } cases[] = {
      {quad + "*LOAD_SEGMENT\n70,1.0,0.0,1,2,3,4\n", "LCID", "/PLOAD", "functIDT"},
      // The bounds of the time step are read off one curve: no /DTIX.
      {"*CONTROL_TIMESTEP\n0,0.9,0,0,0,70\n", "LCTM", "/FUNCT", nullptr},
      {quad + "*RIGIDWALL_GEOMETRIC_SPHERE_MOTION_ID\n4,rolling\n0\n5,0,0,0,0,0\n1.0\n70,0,1,0,0\n",
       "LCID", "/RWALL", nullptr},
      {bag + "*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n5,curve\n1,0\n0,0,70\n", "LCID", "/MONVOL",
       nullptr},
      {bag + "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n8,bag\n1,0\n0,0,300,0,0,0,0,2.0\n70\n", "LOU",
       "/MONVOL", nullptr},
      {bag + "*AIRBAG_SIMPLE_AIRBAG_MODEL\n1,0\n0,0,900,70,0,0,1.0e5,0\n"
             "0,0,29.0,0.1,0.029,8.314\n",
       "LCID", "/PROP/INJECT1", "fun_ID_M"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(c.cards +
                "*DEFINE_TABLE_2D\n70\n0.0,61\n1.0,62\n*DEFINE_CURVE\n61\n0.0,0.0\n1.0,1.0\n"
                "*DEFINE_CURVE\n62\n0.0,0.0\n1.0,2.0\n");
    model.Convert();
    ASSERT_FALSE(model.All(c.keyword).empty());
    if (c.attribute) {
      const Target made = model.All(c.keyword).front();
      EXPECT_EQ(made.Id(Maybe(c.attribute)), 0u);
      EXPECT_EQ(made.Ids(Maybe(c.attribute)), IdList{});
    }
    // The wall stands, rather than moving by a function that is not its curve.
    EXPECT_TRUE(model.All("/IMPVEL").empty());
    size_t told = 0;
    for (const auto& [number, text] : model.Messages()) {
      if (text.find("table 70") == std::string::npos) continue;
      ++told;
      EXPECT_EQ(number, 50u) << text;
      EXPECT_THAT(text, testing::HasSubstr("field " + c.field + " is not converted"));
      EXPECT_THAT(text, testing::HasSubstr("it names table 70, a *DEFINE_TABLE_2D, where "));
    }
    EXPECT_EQ(told, 1u);
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
