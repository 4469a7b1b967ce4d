#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;

// Solids 101 and 102 of a weld part, and solid 103 of a part whose material is elastic.
std::string Welds(const std::string& failure_values) {
  return "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
         "*PART\nweld\n1,1,1\n*SECTION_SOLID\n1,1\n*MAT_SPOTWELD\n1,7.8e-9,210000,0.3,300\n" +
         failure_values +
         "*PART\nother\n2,1,2\n*MAT_ELASTIC\n2,7.8e-9,210000,.3\n"
         "*ELEMENT_SOLID\n101,1,1,2,3,4,5,6,7,8\n102,1,1,2,3,4,5,6,7,8\n"
         "103,2,1,2,3,4,5,6,7,8\n";
}

bool HasValue(const Target& entity, const char* name) {
  sdiValue value;
  return entity.GetValue(sdi::AttributeKey(name), value);
}

TEST(HexSpotWelds, BecomeClustersOfTheirSolidsWithTheFailureValuesOfTheWeld) {
  Model model(Welds("0,5000,300,400,20,3,4\n") +
              "*DEFINE_HEX_SPOTWELD_ASSEMBLY\n8\n103\n"
              "*DEFINE_HEX_SPOTWELD_ASSEMBLY_TITLE\nnugget\n7\n       101       102\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const Target cluster = model.Find("/CLUSTER/BRICK", 7);
  ASSERT_TRUE(cluster);
  EXPECT_EQ(cluster.title(), "nugget");
  EXPECT_THAT(cluster, HasValues({{"elem_type", 1},
                                  {"Ifail", 3},
                                  {"skew_ID", 0},
                                  {"a1", 1.0},
                                  {"a4", 1.0},
                                  {"b1", 1.0},
                                  {"b4", 1.0},
                                  {"fn_fail1", 5000},
                                  {"fs_fail", 500},
                                  {"mt_fail", 20},
                                  {"mb_fail", 5}}));
  const Target set = cluster.Ref("group_ID");
  ASSERT_TRUE(set);
  EXPECT_EQ(set.title(), "GENERAL_SOLID_HEX_SPOTWELD_7");
  EXPECT_EQ(set.Count("clausesmax"), 1u);
  EXPECT_EQ(set.Text(At("KEY_type", 0)), "SOLID");
  EXPECT_THAT(set.Ids(At("ids", 0)), ElementsAre(101u, 102u));

  // A material that is no weld material gives no axial force or torsional moment at failure.
  const Target other = model.Find("/CLUSTER/BRICK", 8);
  ASSERT_TRUE(other);
  EXPECT_THAT(other.Ref("group_ID").Ids(At("ids", 0)), ElementsAre(103u));
  EXPECT_FALSE(HasValue(other, "fn_fail1"));
  EXPECT_FALSE(HasValue(other, "mt_fail"));

  const std::vector<Target> histories = model.All("/TH/CLUSTER");
  ASSERT_EQ(histories.size(), 1u);
  EXPECT_EQ(histories[0].title(), "TH-CLUSTER");
  EXPECT_THAT(histories[0].Ids("Obj"), ElementsAre(7u, 8u));
  EXPECT_THAT(histories[0].Texts("var"), ElementsAre("DEF"));
}

// A solid that the assembly names and the deck lacks is told at its card by its field, and the
// cluster holds the others.
TEST(HexSpotWelds, TellASolidThatTheDeckLacksByItsField) {
  const std::string deck = Welds("0,5000,300,400,20,3,4\n");
  Model model(deck + "*DEFINE_HEX_SPOTWELD_ASSEMBLY\n7\n101,77\n");
  model.Convert();
  const int line = static_cast<int>(std::ranges::count(deck, '\n')) + 4;
  EXPECT_THAT(test::MessagesOfMissing(model, 77),
              ElementsAre(testing::FieldsAre(
                  185u, line,
                  testing::HasSubstr("names element 77, which does not exist, in its field "
                                     "EID2; it is converted without it."))));
  EXPECT_THAT(model.Find("/CLUSTER/BRICK", 7).Ref("group_ID").Ids(At("ids", 0)), ElementsAre(101u));
}

TEST(HexSpotWelds, TakeTheFirstValueOfACurveAsItIsScaled) {
  // NRR by curve 9, doubled; NRS by curve 10 with NRT 0; MRR by a curve that does not exist.
  Model model(Welds("0,-9,-10,0,-11,3,4\n") +
              "*DEFINE_CURVE\n9,,1.0,2.0\n0,4000\n1,6000\n*DEFINE_CURVE\n10\n0,30\n"
              "*DEFINE_HEX_SPOTWELD_ASSEMBLY\n7\n101\n");
  model.Convert();
  const Target cluster = model.Find("/CLUSTER/BRICK", 7);
  ASSERT_TRUE(cluster);
  EXPECT_THAT(cluster, HasValues({{"fn_fail1", 8000}, {"fs_fail", 30}, {"mb_fail", 5}}));
  EXPECT_FALSE(HasValue(cluster, "mt_fail"));
  // The force of curve 9 varies with the rate, which the cluster has no place for; curve 10 has
  // one point.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(379, 185));
  EXPECT_THAT(model.Messages()[0].second, testing::HasSubstr("gives 2 points of its curve NRR;"));
}

// A failure curve may be a function of the block deck: the cluster takes its first value, and
// tells that the others are left out, as for a curve of the deck.
TEST(HexSpotWelds, TakeTheFirstValueOfAFunctionOfTheBlockDeck) {
  std::string block = test::BlockDeckOfEachKind(
      "/FUNCT/51\nweld curve\n                 0.0              4000.0\n"
      "                 1.0              6000.0\n");
  Model model(Welds("0,-51,300,400,20,3,4\n") + "*DEFINE_HEX_SPOTWELD_ASSEMBLY\n7\n101\n", {},
              block);
  model.Convert();
  const Target cluster = model.Find("/CLUSTER/BRICK", 7);
  ASSERT_TRUE(cluster);
  EXPECT_THAT(cluster, HasValues({{"fn_fail1", 4000}, {"fs_fail", 500}}));
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(379));
  EXPECT_THAT(model.Messages()[0].second, testing::HasSubstr("gives 2 points of its curve NRR;"));
}

// A curve of no points gives the cluster no failure force or moment: told at the curve's own card.
TEST(HexSpotWelds, TellACurveOfNoPointsThatGivesNoFailureValue) {
  Model model(Welds("0,-3,300,400,-3,3,4\n") + "*DEFINE_CURVE\n3\n" +
              "*DEFINE_HEX_SPOTWELD_ASSEMBLY\n7\n101\n");
  model.Convert();
  const Target cluster = model.Find("/CLUSTER/BRICK", 7);
  ASSERT_TRUE(cluster);
  EXPECT_FALSE(HasValue(cluster, "fn_fail1"));
  EXPECT_FALSE(HasValue(cluster, "mt_fail"));
  const auto places = model.MessagePlaces();
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(std::get<0>(places[0]), 243u);
  EXPECT_EQ(std::get<2>(places[0]), 29);
  EXPECT_THAT(model.Messages()[0].second, testing::HasSubstr("*DEFINE_CURVE 3 gives no point"));
}

// The cluster takes the failure values of the weld's material, whichever solid comes first: a
// solid of another material listed before the weld's stands for nothing of the weld, whose values
// are then not told as lost.
TEST(HexSpotWelds, TakeTheFailureValuesOfTheWeldWhicheverSolidComesFirst) {
  for (const char* solids : {"101,102\n", "103,101,102\n", "0,103,101\n"}) {
    SCOPED_TRACE(solids);
    Model model(Welds("0,5000,300,400,20,3,4\n") + "*DEFINE_HEX_SPOTWELD_ASSEMBLY\n7\n" + solids);
    model.Convert();
    const Target cluster = model.Find("/CLUSTER/BRICK", 7);
    ASSERT_TRUE(cluster);
    EXPECT_THAT(cluster, HasValues({{"fn_fail1", 5000}, {"fs_fail", 500}, {"mt_fail", 20}}));
    EXPECT_THAT(model.ToldFields(), IsEmpty());
  }
}

TEST(HexSpotWelds, TakeTheirSolidsInFreeFormatToo) {
  Model model(Welds("0,5000,300,400,20,3,4\n") + "*DEFINE_HEX_SPOTWELD_ASSEMBLY\n7\n101,102\n");
  model.Convert();
  const Target cluster = model.Find("/CLUSTER/BRICK", 7);
  ASSERT_TRUE(cluster);
  EXPECT_THAT(cluster.Ref("group_ID").Ids(At("ids", 0)), ElementsAre(101u, 102u));
}

TEST(HexSpotWelds, WithoutSolidsKeepTheirFixedValuesAndNoneMakeNoHistory) {
  Model empty(Welds("0,5000,300,400,20,3,4\n") + "*DEFINE_HEX_SPOTWELD_ASSEMBLY\n7\n\n");
  empty.Convert();
  const Target cluster = empty.Find("/CLUSTER/BRICK", 7);
  ASSERT_TRUE(cluster);
  EXPECT_THAT(cluster, HasValues({{"elem_type", 1}, {"Ifail", 3}}));
  EXPECT_FALSE(cluster.Ref("group_ID"));
  EXPECT_FALSE(HasValue(cluster, "fs_fail"));
  EXPECT_EQ(empty.All("/TH/CLUSTER").size(), 1u);

  Model none(Welds("0,5000,300,400,20,3,4\n"));
  none.Convert();
  EXPECT_TRUE(none.All("/TH/CLUSTER").empty());
}

}  // namespace
}  // namespace quarion::sdiD2Q
