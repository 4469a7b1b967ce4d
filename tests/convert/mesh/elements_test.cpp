#include "convert/kit/conversion_kit.hpp"
#include "convert/mesh/passes.hpp"
#include "reader/dyna/dyna_model.hpp"
#include "quarion/reader.h"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;

TEST(Shells, AverageTheThicknessesGivenAndTakeNoSystemAsAnAngle) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1\n"
      "*ELEMENT_SHELL_THICKNESS\n1,1,1,2,3,4\n1.0,1.0,2.0,2.0,30.0\n"
      "*ELEMENT_SHELL_THICKNESS\n2,1,1,2,3,4\n2.0\n"
      "*ELEMENT_SHELL_THICKNESS\n3,1,1,2,3,4\n0,0,0,0\n"
      "*ELEMENT_SHELL_MCID\n4,1,1,2,3,4\n3.0,3.0,1.0,1.0,7\n");
  model.Convert();
  EXPECT_THAT(model.Find("/SHELL", 1), HasValues({{"Thick", 1.5}, {"PHI_Z", 30}}));
  EXPECT_THAT(model.Find("/SHELL", 2), HasValues({{"Thick", 2}}));
  EXPECT_THAT(model.Find("/SHELL", 3), HasValues({{"Thick", 0}}));
  EXPECT_THAT(model.Find("/SHELL", 4), HasValues({{"Thick", 2}, {"PHI_Z", 0}}));
}

TEST(Shells, OfOneKeywordBetweenOthersKeepTheirThickness) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*ELEMENT_SHELL_THICKNESS\n2,1,1,2,3,4\n3.0\n"
      "*ELEMENT_SHELL\n3,1,1,2,3,4\n*ELEMENT_SHELL_BETA\n4,1,1,2,3,4\n4.0,,,,45.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/SHELL", 2), HasValues({{"Thick", 3}}));
  EXPECT_THAT(model.Find("/SHELL", 4), HasValues({{"Thick", 4}, {"PHI_Z", 45}}));
  // A plain shell leaves its angle and thickness unset: the starter reads zeros.
  EXPECT_THAT(model.Find("/SHELL", 3), HasValues({{"Thick", 0}, {"PHI_Z", 0}}));
  const int width = 6, count = 4;
  std::vector<int> rows(width * count), parts(count), submodels(count), units(count);
  std::vector<double> angles(count, -1), thicknesses(count, -1);
  CPP_SHELL_READ(rows.data(), &width, parts.data(), angles.data(), thicknesses.data(),
                 submodels.data(), units.data());
  EXPECT_THAT(angles, ElementsAre(0, 0, 0, 45));
  EXPECT_THAT(thicknesses, ElementsAre(0, 3, 0, 4));
}

// Plain shells and nodes are made a run at a time: runs end at another part, shape, keyword or
// include, and what each element is, and where, is as one by one.
TEST(Shells, MadeInRunsKeepTheirPartShapeIncludeAndIds) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1\n*PART\nq\n2\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,1,2,3,4\n3,2,1,2,3,3\n10,2,2,3,4\n11,2,2,3,4,0\n"
      "*ELEMENT_SHELL_THICKNESS\n4,1,1,2,3,4\n3.0\n"
      "*ELEMENT_SHELL\n5,2,4,3,2,1\n*INCLUDE\ninc.k\n*ELEMENT_SHELL\n9,1,1,2,3,4\n",
      {{"inc.k",
        "*NODE\n6,2,0,0\n7,2,1,0\n*ELEMENT_SHELL\n6,1,2,6,7,3\n8,1,1,2,3,4\n"
        "7,1,2,6,7\n"}});
  model.Convert();
  EXPECT_THAT(model.NodesOf("/SHELL", 2), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(model.NodesOf("/SHELL", 5), ElementsAre(4, 3, 2, 1));
  EXPECT_THAT(model.NodesOf("/SHELL", 6), ElementsAre(2, 6, 7, 3));
  EXPECT_THAT(model.NodesOf("/SH3N", 3), ElementsAre(1, 2, 3));
  EXPECT_THAT(model.NodesOf("/SH3N", 7), ElementsAre(2, 6, 7));
  // A fourth node left blank or 0 is a triangle's.
  EXPECT_THAT(model.NodesOf("/SH3N", 10), ElementsAre(2, 3, 4));
  EXPECT_THAT(model.NodesOf("/SH3N", 11), ElementsAre(2, 3, 4));
  EXPECT_THAT(model.Find("/SHELL", 4), HasValues({{"Thick", 3}}));
  for (const auto& [keyword, id, part] : {std::tuple("/SHELL", 1u, 1u),
                                          {"/SHELL", 2u, 2u},
                                          {"/SH3N", 3u, 2u},
                                          {"/SHELL", 5u, 2u},
                                          {"/SHELL", 8u, 1u},
                                          {"/SHELL", 9u, 1u}}) {
    EXPECT_EQ(model.Find(keyword, id).Id("part_ID"), part) << id;
  }
  const uint32_t include = model.Find("/NODE", 6).GetIncludeId();
  EXPECT_NE(include, 0u);
  EXPECT_EQ(model.Find("/NODE", 7).GetIncludeId(), include);
  EXPECT_EQ(model.Find("/NODE", 4).GetIncludeId(), 0u);
  for (const auto& [keyword, id] : {std::pair("/SHELL", 6u), {"/SHELL", 8u}, {"/SH3N", 7u}})
    EXPECT_EQ(model.Find(keyword, id).GetIncludeId(), include) << id;
  for (const uint32_t id : {1u, 2u, 4u, 5u, 9u})
    EXPECT_EQ(model.Find("/SHELL", id).GetIncludeId(), 0u) << id;
  EXPECT_THAT(model.All("/SHELL").size(), 7u);
  EXPECT_THAT(model.All("/SH3N").size(), 4u);
  // The ids that the runs took are known to the model, as those of one by one.
  sdi::ModelViewEdit& target = model.conversion().target_view();
  EXPECT_EQ(target.GetNextFreeId(target.GetEntityType("/NODE")), 8u);
  EXPECT_EQ(target.GetNextFreeId(target.GetEntityType("/SHELL")), 10u);
}

TEST(Beams, TakeTheKeywordOfTheirMaterialAndSection) {
  // Parts 2 to 4 are of a null material, part 5 of a spot weld, part 6 of an elastic one.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*SECTION_BEAM\n1,1\n1.0\n*SECTION_BEAM\n3,3\n1."
      "0\n"
      "*SECTION_BEAM\n6,6\n1.0\n*SECTION_BEAM\n7,2\n1.0\n*MAT_NULL\n2,1.0\n"
      "*MAT_SPOTWELD\n3,1.0,210.0,0.3\n*MAT_ELASTIC\n4,1.0,210.0,0.3\n"
      "*PART\nnull spring\n2,6,2\n*PART\nnull truss\n3,3,2\n*PART\nnull beam of form 2\n7,7,2\n"
      "*PART\nnull beam\n4,1,2\n*PART\nweld\n5,1,3\n*PART\nelastic truss\n6,3,4\n"
      "*ELEMENT_BEAM\n1,2,1,2,3\n2,3,1,2,3\n3,4,1,2,3\n4,5,1,2,3\n5,6,1,2,3\n9,7,1,2,3\n"
      "*ELEMENT_BEAM_ORIENTATION\n6,4,1,2\n0.0,0.0,2.0\n"
      "*ELEMENT_BEAM_ORIENTATION\n7,3,1,2\n0.0,0.0,2.0\n"
      "*ELEMENT_BEAM_OFFSET_ORIENTATION\n8,4,1,2\n0.5,0,0,0.5,0,0\n0.0,2.0,0.0\n");
  model.Convert();
  EXPECT_THAT(model.NodesOf("/SPRING", 1), ElementsAre(1, 2));
  EXPECT_THAT(model.NodesOf("/TRUSS", 2), ElementsAre(1, 2));
  EXPECT_THAT(model.NodesOf("/BEAM", 3), ElementsAre(1, 2, 3));
  EXPECT_THAT(model.NodesOf("/SPRING", 4), ElementsAre(1, 2, 3));
  EXPECT_THAT(model.NodesOf("/TRUSS", 5), ElementsAre(1, 2));
  // A null material makes a truss of the forms above 2 only.
  EXPECT_THAT(model.NodesOf("/BEAM", 9), ElementsAre(1, 2, 3));
  // The orientation vector gets a node of its own at the first node plus the vector; a truss
  // has no orientation.
  const IdList oriented = model.NodesOf("/BEAM", 6);
  ASSERT_EQ(oriented.size(), 3u);
  EXPECT_EQ(model.Find("/NODE", oriented[2]).position(), Triple(0, 0, 2));
  EXPECT_THAT(model.NodesOf("/TRUSS", 7), ElementsAre(1, 2));
  // Options in another order than the usual bring their cards in that order.
  const IdList offset_first = model.NodesOf("/BEAM", 8);
  ASSERT_EQ(offset_first.size(), 3u);
  EXPECT_EQ(model.Find("/NODE", offset_first[2]).position(), Triple(0, 2, 0));
}

TEST(DiscreteBeams, TurnInAFrameOfTheirThirdNodeUnlessTheirSectionGivesOne) {
  // Beams 1 and 2 differ by their third node alone, beam 3 by its orientation vector; the section
  // of part 2 gives a system; beam 5 has no length, beam 6 its third node on its axis.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n4,0,0,1\n5,2,0,0\n"
      "*SECTION_BEAM\n1,6\n1.0\n*SECTION_BEAM\n2,6\n1.0,,7\n"
      "*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,1,0,0\n0,1,0\n"
      "*MAT_LINEAR_ELASTIC_DISCRETE_BEAM\n5,1e-6,100,200,300,400,500,600\n0,0,0,0,0,0\n"
      "*PART\np\n1,1,5\n*PART\nin a system\n2,2,5\n"
      "*ELEMENT_BEAM\n1,1,1,2,3\n2,1,1,2,4\n4,2,1,2,3\n5,1,1,1,3\n6,1,1,2,5\n7,1,1,2\n"
      "*ELEMENT_BEAM_ORIENTATION\n3,1,1,2\n0.0,0.0,2.0\n");
  model.Convert();
  const auto third_node = [&](uint32_t spring) {
    const Target skew = model.Find("/SPRING", spring).Ref("Skew_ID");
    EXPECT_EQ(skew.keyword(), "/SKEW/MOV") << spring;
    EXPECT_EQ(skew.Id("N1"), 1u) << spring;
    EXPECT_EQ(skew.Id("N2"), 2u) << spring;
    return skew.Ref("N3").position();
  };
  EXPECT_EQ(third_node(1), Triple(0, 1, 0));
  EXPECT_EQ(third_node(2), Triple(0, 0, 1));
  EXPECT_EQ(third_node(3), Triple(0, 0, 2));
  // The section's system stands for the beams of its part; a beam without a third node keeps the
  // global axes, as do the beams whose nodes give none.
  EXPECT_FALSE(model.Find("/SPRING", 4).Ref("Skew_ID"));
  EXPECT_TRUE(model.Find("/PROP/TYPE23", 2).Ref("skew_ID"));
  for (uint32_t spring : {5u, 6u, 7u}) EXPECT_FALSE(model.Find("/SPRING", spring).Ref("Skew_ID"));
  EXPECT_EQ(model.All("/SKEW/MOV").size(), 3u);

  // A beam without length is in the global axes in LS-DYNA too; a third node on the axis of one
  // with a length orients nothing, and is told.
  for (const auto& [beam, told] : {std::pair{"1,1,1,1,3\n", false}, {"1,1,1,2,5\n", true}}) {
    Model alone(
        "*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n5,2,0,0\n*SECTION_BEAM\n1,6\n1.0\n"
        "*MAT_LINEAR_ELASTIC_DISCRETE_BEAM\n5,1e-6,100,200,300,400,500,600\n0,0,0,0,0,0\n"
        "*PART\np\n1,1,5\n*ELEMENT_BEAM\n" +
        std::string(beam));
    alone.Convert();
    EXPECT_FALSE(alone.Find("/SPRING", 1).Ref("Skew_ID")) << beam;
    EXPECT_EQ(alone.ToldFields(), told ? std::vector<std::string>{"N3"} : std::vector<std::string>{})
        << beam;
  }
}

TEST(Solids, OfTwentyNodesNeedTheirTwentiethByItsNumberOnTheCard) {
  // The second solid lacks N20, the third N16; the fourth, whose upper face is an edge, N20.
  std::string solids = "*NODE\n";
  for (int node = 1; node <= 20; ++node) solids += Printf("%d,%d.0,0.0,0.0\n", node, node);
  solids +=
      "*PART\np\n1,1,1\n*SECTION_SOLID\n1\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
      "*ELEMENT_SOLID_H20\n";
  const std::string corners = "1,2,3,4,5,6,7,8,9,10\n";
  solids += "1,1\n" + corners + "11,12,13,14,15,16,17,18,19,20\n";
  solids += "2,1\n" + corners + "11,12,13,14,15,16,17,18,19,0\n";
  solids += "3,1\n" + corners + "11,12,13,14,15,0,17,18,19,20\n";
  solids += "4,1\n1,2,3,4,5,5,6,6,9,10\n11,12,13,14,15,16,17,18,19,0\n";
  Model model(solids);
  model.Convert();
  EXPECT_EQ(model.NodesOf("/BRIC20", 1).size(), 20u);
  EXPECT_THAT(model.NodesOf("/BRICK", 2), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_TRUE(model.Find("/BRIC20", 3));
  EXPECT_THAT(model.NodesOf("/BRICK", 4), ElementsAre(1, 2, 3, 4, 5, 5, 6, 6));
  // The midside nodes that the bricks without N20 leave out are told as a change of the model,
  // once for the keyword, in one message that names each field that holds one.
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    EXPECT_EQ(number, 50u) << text;
    told.push_back(text.substr(text.find("the fields ")));
  }
  EXPECT_THAT(told,
              ElementsAre(testing::StartsWith(
                  "the fields N9, N10, N11, N12, N13, N14, N15, N16, N17, N18 and N19 are "
                  "not converted, and the model behaves otherwise without them: the solid is a "
                  "brick of eight nodes, on its corners, and its midside nodes are no nodes "
                  "of it. 2 cards are so")));
}

TEST(Parts, TellWhatTheyNameAndTheDeckLacks) {
  // Part 1 names a material, a section and an hourglass card that are not there; part 2 names
  // only what is.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,5,9,0,7\n*PART\nq\n2,1,1\n"
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,1,2,3,4\n");
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    EXPECT_EQ(number, 185u) << text;
    told.push_back(text);
  }
  // Each by the field that names it.
  EXPECT_THAT(told, ElementsAre(testing::HasSubstr("*PART 1 (p) names material 9, which does not "
                                                   "exist, in its field MID;"),
                                testing::HasSubstr("*PART 1 (p) names section 5, which does not "
                                                   "exist, in its field SECID;"),
                                testing::HasSubstr("*PART 1 (p) names hourglass 7, which does not "
                                                   "exist, in its field HGID;")));
  EXPECT_EQ(model.Find("/PART", 1).Id("prop_ID"), 0u);
  EXPECT_EQ(model.Find("/PART", 1).Id("mat_ID"), 0u);
  EXPECT_NE(model.Find("/PART", 2).Id("prop_ID"), 0u);
}

TEST(Parts, OfPliesTellEachMaterialThatTheDeckLacksOnce) {
  // Plies 2 and 3 name material 6, which is not there.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART_COMPOSITE\nlaminate\n1,2\n"
      "5,1.0,0.0,0,6,2.0,10.0,0\n6,3.0,20.0,0\n*MAT_ELASTIC\n5,1.0,2.0,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n");
  model.Convert();
  // The plies left out are told by that cause alone, not counted again as cut.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(185u));
  EXPECT_THAT(model.Messages()[0].second,
              testing::HasSubstr("*PART_COMPOSITE 1 (laminate) names material 6,"));
  EXPECT_TRUE(model.Find("/PART", 1));
}

// Ply 2 gives a thickness and no material, ply 3 a material that the deck lacks: each is told for
// its own cause alone, and no count of plies left out tells them again.
TEST(Parts, OfPliesTellThoseWithoutAMaterialApartFromThoseThatTheDeckLacks) {
  const std::string laminate =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART_COMPOSITE\nlaminate\n1,2\n"
      "5,1.0,0.0,0,0,2.0,10.0,0\n6,3.0,20.0,0\n*MAT_ELASTIC\n5,1.0,2.0,0.3\n";
  Model model(laminate + "*ELEMENT_SHELL\n1,1,1,2,3,4\n");
  model.Convert();
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(185u, 192u));
  EXPECT_THAT(model.Messages()[1].second,
              testing::StartsWith("*PART_COMPOSITE 1 (laminate) gives no material to a ply (MID2 "
                                  "of ply 2 is blank or 0): its one element lacks that ply, 2 "
                                  "thick,"));
  EXPECT_EQ(model.Find("/PART", 1).Ref("prop_ID").Count("plyidlistmax"), 1u);
  // Without elements nothing is lost by the blank, and only the count is told.
  Model unused(laminate);
  unused.Convert();
  EXPECT_THAT(unused.MessageNumbers(), ElementsAre(185u, 125u));
}

// A ply line holds two plies: one that leaves the second blank numbers the later plies as LS-DYNA
// does, in fixed and free format alike, and its blank ply is none of the stack.
TEST(Parts, OfPliesCountTwoALineWhereALineLeavesOneBlank) {
  constexpr std::string_view kPlies[] = {
      "         5       1.0      30.0\n"
      "         5       2.0      45.0                          3.0      60.0\n",
      "5,1.0,30.0\n5,2.0,45.0,,,3.0,60.0\n"};
  for (const std::string_view plies : kPlies) {
    Model model("*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART_COMPOSITE\nlaminate\n1,2\n" +
                std::string(plies) + "*MAT_ELASTIC\n5,1.0,2.0,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n");
    model.Convert();
    ASSERT_THAT(model.MessageNumbers(), ElementsAre(192u)) << plies;
    EXPECT_THAT(model.Messages()[0].second,
                testing::StartsWith("*PART_COMPOSITE 1 (laminate) gives no material to a ply "
                                    "(MID2 of ply 4 "))
        << plies;
    const Target stack = model.Find("/PART", 1).Ref("prop_ID");
    ASSERT_EQ(stack.Count("plyidlistmax"), 2u) << plies;
    EXPECT_THAT(stack.Ref(At("plyidlist", 1)),
                HasValues({{"thickness1", 2.0}, {"delta_phi", 45.0}, {"material", 5}}));
  }
}

TEST(Elements, OfAPartThatIsNotThereAreToldOncePerPart) {
  // Part 7 is the block deck's, which the elements may name too.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,1,1\n"
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,5,1,2,3,4\n3,5,1,2,3,4\n4,6,1,2,3,4\n5,5,1,2,3,4\n"
      "6,7,1,2,3,4\n*ELEMENT_BEAM\n7,5,1,2\n*ELEMENT_PLOTEL\n8,1,2\n",
      {},
      "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n"
      "                  kg                   m                   s\n"
      "                  kg                   m                   s\n"
      "/PART/7\nblock part\n         0         0\n/END\n");
  model.Convert();
  // Each at the deck's first element that names it, which the shells give before the beam.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(13));
  EXPECT_THAT(model.Messages()[0].second,
              testing::StartsWith("*ELEMENT_SHELL 2 names part 5, which does not exist; the "
                                  "elements of the keyword name 2 parts in all"));
  EXPECT_EQ(model.Find("/SHELL", 2).Id("part_ID"), 0u);
  EXPECT_EQ(model.Find("/SHELL", 6).Id("part_ID"), 7u);
}

// A deck whose include of parts is missing names many: each keyword is told once, with the count.
TEST(Elements, OfManyPartsThatAreNotThereAreToldOncePerKeyword) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT_SHELL\n1,5,1,2,3,4\n"
      "2,6,1,2,3,4\n3,5,1,2,3,4\n4,7,1,2,3,4\n7,8,1,2,3,4\n*ELEMENT_BEAM\n5,8,1,2\n6,8,1,2\n");
  model.Convert();
  // A part told for one keyword, that of its deck's first element, is not told again for another.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(13));
  EXPECT_THAT(model.Messages()[0].second,
              testing::StartsWith("*ELEMENT_SHELL 1 names part 5, which does not exist; the "
                                  "elements of the keyword name 4 parts in all that do not "
                                  "exist, and the 7 elements of those parts (1, 2, 3, 4, 5, 6 "
                                  "and 7) are left out of the model."));
  // The block format has no element without a part.
  for (const uint32_t id : {1u, 2u, 3u, 4u, 7u}) EXPECT_FALSE(model.Find("/SHELL", id));
}

TEST(Elements, OfAPartInAFormThatIsNotConvertedNameItsKeywordOnce) {
  const std::string mesh =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "*ELEMENT_TSHELL\n1,5,1,2,3,4,5,6,7,8\n2,5,1,2,3,4,5,6,7,8\n"
      "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n";
  const std::pair<std::string, std::string> parts[] = {
      {"*PART_COMPOSITE_TSHELL", "*PART_COMPOSITE_TSHELL\nc\n5,1\n1,0.5,0.0,0,1,0.5,30.0\n"},
      {"*PART_COMPOSITE_TSHELL_LONG", "*PART_COMPOSITE_TSHELL_LONG\nc\n5,1\n1,0.5,0.0,0,7,0.8\n"},
      {"*PART_FIELD", "*PART_FIELD\nf\n5,1,1\n0\n*SECTION_TSHELL\n1,1\n"},
  };
  for (const auto& [keyword, part] : parts) {
    SCOPED_TRACE(keyword);
    Model model(mesh + part);
    model.Convert();
    const auto messages = model.Messages();
    const auto told = std::ranges::count_if(messages, [](const auto& m) { return m.first == 10; });
    EXPECT_EQ(told, 1);
    EXPECT_THAT(messages, testing::Contains(testing::Pair(
                              10, testing::StartsWith("*ELEMENT_TSHELL 1 names part 5, a " +
                                                      keyword + ", which is not converted;"))));
    EXPECT_THAT(model.MessageNumbers(), testing::Not(testing::Contains(62u)));
    EXPECT_FALSE(model.Find("/BRICK", 2));
  }
}

TEST(Seatbelts, OfTwoNodesAreSpringsAndOfFourShells) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nbelt\n1\n"
      "*ELEMENT_SEATBELT\n1,1,1,2\n*ELEMENT_SEATBELT\n2,1,1,2,0,0.0,3,4\n");
  model.Convert();
  EXPECT_THAT(model.NodesOf("/SPRING", 1), ElementsAre(1, 2));
  EXPECT_THAT(model.NodesOf("/SHELL", 2), ElementsAre(1, 2, 3, 4));
}

TEST(DiscreteElements, TurnInASkewOfTheirOrientationOrOfTheirOwnNodes) {
  // Orientation 8 has no skew (IOP 1), so element 3 names it and gets none.
  Model model(
      "*NODE\n1,0,0,0\n2,1,2,3\n3,3,0,0\n*PART\ns\n1,1,1\n"
      "*SECTION_DISCRETE\n1\n*MAT_SPRING_ELASTIC\n1,100.0\n*DEFINE_SD_ORIENTATION\n8,1\n"
      "*ELEMENT_DISCRETE\n1,1,1,2\n2,1,1,3\n3,1,1,3,8\n4,1,1,1\n5,1,1,2,9\n");
  model.Convert();
  const auto third_node = [&](uint32_t spring) {
    const Target skew = model.Find("/SPRING", spring).Ref("Skew_ID");
    EXPECT_EQ(skew.Text("titlestr"), Printf("Elem_Disc_%u", spring));
    return skew.Ref("N3").position();
  };
  EXPECT_EQ(third_node(1), Triple(4, 5, 6));
  EXPECT_EQ(third_node(2), Triple(1, 2, 3));
  EXPECT_FALSE(model.Find("/SPRING", 3).Ref("Skew_ID"));
  // Both ends on one node give no axis to turn about.
  EXPECT_FALSE(model.Find("/SPRING", 4).Ref("Skew_ID"));
  // An orientation that the deck lacks is told, and no frame of the nodes takes its place.
  EXPECT_FALSE(model.Find("/SPRING", 5).Ref("Skew_ID"));
  // Orientation 8 gives no skew, and is told at its card; element 4 lies on one node; the
  // missing orientation is told by the field that names it.
  EXPECT_THAT(model.MessageNumbers(), testing::UnorderedElementsAre(4, 9, 185));
  EXPECT_THAT(model.Messages(),
              testing::Contains(std::pair<uint32_t, std::string>(
                  185, "*ELEMENT_DISCRETE 5 names orientation 9, which does not exist, in its "
                       "field VID; it is converted without it.")));
  EXPECT_EQ(model.All("/SKEW/MOV").size(), 2u);
}

// A card with NEND makes a particle of every node up to it; the volume form gives the volume, and
// the particle weighs that much of its material.
TEST(Particles, OfACardRunToItsLastNodeAndWeighTheirVolume) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,2,0,0\n4,3,0,0\n*MAT_ELASTIC\n1,1000.0,210.0,0.3\n"
      "*PART\nfluid\n1,1,1\n*SECTION_SPH\n1\n"
      "*ELEMENT_SPH\n1,1,0.5,3\n*ELEMENT_SPH_VOLUME\n4,1,2.0e-6\n");
  model.Convert();
  ASSERT_EQ(model.All("/SPHCEL").size(), 4u);
  for (const uint32_t id : {1u, 2u, 3u})
    EXPECT_THAT(model.Find("/SPHCEL", id), HasValues({{"MASS", 0.5}})) << id;
  EXPECT_THAT(model.Find("/SPHCEL", 4), HasValues({{"MASS", 2.0e-3}}));
  EXPECT_THAT(model.MessageNumbers(), testing::IsEmpty());
}

// Two nodes of one id would be one to all that names it: the starter gets the first, and the
// others are told once per keyword and left out, also those of the block deck's ids.
TEST(Nodes, ThatRepeatAnIdAreToldOncePerKeywordAndLeftOut) {
  Model model(
      "*NODE\n1,0,0,0\n3,1,0,0\n3,5,5,5\n2,0,1,0\n3,7,7,7\n*NODE\n1,9,9,9\n91,9,9,9\n", {},
      Printf("#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
             "/NODE\n        91                 0.0                 0.0                 0.0\n"
             "/END\n",
             "kg", "m", "s", "kg", "m", "s"));
  model.Convert();
  int count = 0;
  CPP_NODE_COUNT(&count);
  ASSERT_EQ(count, 4);
  std::vector<int> ids(count), submodels(count), units(count);
  std::vector<double> xyz(3 * count);
  CPP_NODE_READ(ids.data(), xyz.data(), nullptr, submodels.data(), units.data());
  EXPECT_THAT(ids, testing::UnorderedElementsAre(1, 2, 3, 91));
  for (int i = 0; i < count; ++i) {
    if (ids[i] == 3) {
      EXPECT_EQ(xyz[3 * i], 1.0);
    } else if (ids[i] == 1 || ids[i] == 91) {
      EXPECT_EQ(xyz[3 * i], 0.0);
    }
  }
  // The nodes are met in the order of their ids, but told in the deck's: the second node 3 is the
  // first repeat.
  EXPECT_THAT(
      model.Messages(),
      ElementsAre(std::pair(
          133u,
          std::string("*NODE 3 repeats the id of an earlier node; it and the other nodes of the "
                      "keyword that "
                      "repeat an id, 4 in all, are not converted. They are 3 at line 5, 3 at "
                      "line 7, 1 at line 9 and 91 at line 10."))));
}

// Once the model holds the deck's nodes, the deck's view reads their positions from the model's
// node of the same id: each node of the deck still reads its own, also one whose id repeats one of
// the deck or of the block deck, one of id 0 (as a model edit makes one), and one whose id took an
// include's offset.
TEST(Nodes, KeepTheirOwnPositionsOnceTheModelHoldsThem) {
  Model model(
      "*NODE\n1,0.5,0,0\n3,1.5,0.25,0\n3,5.5,5,5\n91,9.5,9,9\n"
      "*INCLUDE_TRANSFORM\nmore.k\n100\n\n1.0,1.0,1.0\n",
      {{"more.k", "*NODE\n4,3.5,3,3\n"}},
      Printf("#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
             "/NODE\n        91                 0.0                 0.0                 0.0\n"
             "/END\n",
             "kg", "mm", "ms", "kg", "mm", "ms"));
  Conversion& conversion = model.conversion();
  const sdi::ModelViewRead& deck = conversion.source_view();
  // The view gives a node that it is asked to make without an id one of its own: its data can make
  // one of id 0.
  const sdi::EntityType type = deck.GetEntityType("*NODE");
  ASSERT_TRUE(static_cast<sdi::SDINodeData*>(deck.GetEntityData(type))->CreateNode(type, 0, {2.5, 2, 2}));
  using Node = std::pair<uint32_t, std::array<double, 3>>;
  const auto nodes = [&] {
    std::vector<Node> all;
    for (const sdi::NodeRead& node : sdi::SelectionNodeRead(&deck, "*NODE"))
      all.emplace_back(node.GetId(), node.GetPosition().ToArray());
    return all;
  };
  const std::vector<Node> before = nodes();
  ASSERT_THAT(before, testing::Contains(Node(104, {3.5, 3, 3})));
  ASSERT_THAT(before, testing::Contains(Node(0, {2.5, 2, 2})));
  ASSERT_EQ(before.size(), 6u);
  ConvertNodes(conversion);
  ASSERT_TRUE(dynamic_cast<const sdi::SDIModelViewDynakey&>(deck).model().mesh.positions_handed_over());
  EXPECT_EQ(nodes(), before);
  EXPECT_EQ(conversion.FindSource("*NODE", 104).position().ToArray(), (std::array{3.5, 3.0, 3.0}));
  EXPECT_EQ(model.Find("/NODE", 91).position().x, 0.0);
}

// Into a model of no node, the records that hold the deck's positions become the model's nodes as
// they lie, each of its id, whatever the includes of the ids that rise; the deck's view then reads
// them from the model by id. Where a block deck gave nodes first, they are copied, as where the
// deck gives an id twice.
TEST(Nodes, BecomeTheModelsOwnWhereTheyLieWhereTheModelHasNone) {
  const std::string deck = "*NODE\n1,0.5,0,0\n3,1.5,0.25,0\n*INCLUDE\nmore.k\n*NODE\n8,7.5,7,7\n";
  const std::map<std::string, std::string> files = {{"more.k", "*NODE\n4,3.5,3,3\n5,4.5,4,4\n"}};
  using Made = std::pair<uint32_t, double>;
  for (const bool block_nodes : {false, true}) {
    SCOPED_TRACE(block_nodes ? "after the nodes of a block deck" : "into a model of no node");
    Model model(deck, files,
                block_nodes ? Printf("#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n"
                                     "%20s%20s%20s\n%20s%20s%20s\n/NODE\n        91"
                                     "                 0.0                 0.0"
                                     "                 0.0\n/END\n",
                                     "kg", "mm", "ms", "kg", "mm", "ms")
                            : std::string());
    Conversion& conversion = model.conversion();
    const auto& source = dynamic_cast<const sdi::SDIModelViewDynakey&>(conversion.source_view());
    const DynaMesh& mesh = source.model().mesh;
    const QuarionNODE* const records = mesh.PositionsAt(0, 1);
    ASSERT_NE(records, nullptr);
    ConvertNodes(conversion);
    ASSERT_TRUE(mesh.positions_handed_over());
    const sdi::ModelViewRead& target = conversion.target_view();
    std::vector<Made> made;
    for (const sdi::NodeRead& node : sdi::SelectionNodeRead(&target, "/NODE")) {
      made.emplace_back(node.GetId(), node.GetPosition().x);
    }
    const void* const node_1 = target.Find(target.types().node, 1).object;
    if (block_nodes) {
      EXPECT_THAT(made, testing::UnorderedElementsAre(Made(91, 0), Made(1, 0.5), Made(3, 1.5),
                                                      Made(4, 3.5), Made(5, 4.5), Made(8, 7.5)));
      EXPECT_NE(node_1, records);
    } else {
      EXPECT_THAT(
          made, ElementsAre(Made(1, 0.5), Made(3, 1.5), Made(4, 3.5), Made(5, 4.5), Made(8, 7.5)));
      EXPECT_EQ(node_1, records);
    }
    EXPECT_EQ(conversion.FindSource("*NODE", 3).position().ToArray(), (std::array{1.5, 0.25, 0.0}));
    EXPECT_EQ(conversion.FindSource("*NODE", 5).position().ToArray(), (std::array{4.5, 4.0, 4.0}));
  }
  // Each node made so stands in the include of its card, as a copy does.
  Model model(deck, files);
  model.Convert();
  const sdi::ModelViewRead& target = model.conversion().target_view();
  const auto include_of = [&](uint32_t id) {
    return sdi::NodeRead(&target, target.Find(target.types().node, id)).GetIncludeId();
  };
  EXPECT_NE(include_of(4), include_of(1));
  EXPECT_EQ(include_of(5), include_of(4));
  EXPECT_EQ(include_of(8), include_of(1));
  EXPECT_EQ(model.Find("/NODE", 5).position().x, 4.5);
}

// Two elements of one id would be one to all that names it: the first keeps the id, the others
// are told once per keyword and left out, whichever card or range gave the id again.
TEST(Elements, ThatRepeatAnIdAreToldOncePerKeywordAndLeftOut) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,2,0,0\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_ELASTIC\n1,1000.0,210.0,0.3\n*PART\nparticles\n2,2,1\n*SECTION_SPH\n2\n"
      "*PART\nspring\n3,3,3\n*SECTION_DISCRETE\n3\n*MAT_SPRING_ELASTIC\n3,1000.0\n"
      "*PART\nbar\n4,4,1\n*SECTION_BEAM\n4\n"
      "*ELEMENT_SPH\n1,2,0.5,3\n2,2,0.7\n3,2,0.8,5\n"
      "*ELEMENT_SHELL\n7,1,1,2,3,4\n7,1,4,3,2,1\n"
      "*ELEMENT_DISCRETE\n8,3,1,2\n*ELEMENT_PLOTEL\n8,2,3\n"
      "*ELEMENT_BEAM_ORIENTATION\n9,4,1,2\n0,0,1\n9,4,2,3\n0,0,1\n");
  model.Convert();
  EXPECT_EQ(model.All("/SPHCEL").size(), 5u);
  for (const uint32_t id : {1u, 2u, 3u})
    EXPECT_THAT(model.Find("/SPHCEL", id), HasValues({{"MASS", 0.5}})) << id;
  // The third card's own particle is the first card's; the nodes after it are its own.
  for (const uint32_t id : {4u, 5u})
    EXPECT_THAT(model.Find("/SPHCEL", id), HasValues({{"MASS", 0.8}})) << id;
  EXPECT_EQ(model.All("/SHELL").size(), 1u);
  EXPECT_THAT(model.NodesOf("/SHELL", 7), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(model.All("/SPRING").size(), 1u);
  EXPECT_THAT(model.NodesOf("/SPRING", 8), ElementsAre(1, 2));
  // The repeated beam makes no node for its orientation either: the deck's five, and one each
  // for the orientations of the spring and the first beam.
  EXPECT_EQ(model.All("/BEAM").size(), 1u);
  EXPECT_EQ(model.All("/NODE").size(), 7u);
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(131, 131, 131, 131));
  std::vector<std::string> texts;
  for (const auto& message : model.Messages()) texts.push_back(message.second);
  EXPECT_THAT(texts, ElementsAre(testing::StartsWith("*ELEMENT_SPH 2 would become"),
                                 testing::StartsWith("*ELEMENT_SHELL 7 would become"),
                                 testing::StartsWith("*ELEMENT_PLOTEL 8 would become a /SPRING"),
                                 testing::StartsWith("*ELEMENT_BEAM_ORIENTATION 9 would become")));
  EXPECT_THAT(texts[0], testing::HasSubstr("2 in all"));
}

// The solids of every shape share their ids, and the block deck's elements come first.
TEST(Elements, ThatRepeatAnIdOfAnotherShapeOrOfTheBlockDeckAreLeftOut) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "*PART\np\n1,1,1\n*SECTION_SOLID\n1\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
      "*PART\nq\n2,2,1\n*SECTION_SHELL\n2\n1.0\n"
      "*ELEMENT_SOLID\n5,1,1,2,3,4,5,6,7,8\n5,1,1,2,3,5,5,5,5,5\n"
      "*ELEMENT_SHELL\n7,2,1,2,3,4\n8,2,1,2,3,4\n",
      {},
      Printf("#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
             "/NODE\n        91                 0.0                 0.0                 0.0\n"
             "        92                 1.0                 0.0                 0.0\n"
             "        93                 1.0                 1.0                 0.0\n"
             "        94                 0.0                 1.0                 0.0\n"
             "/SHELL/1\n         7        91        92        93        94\n/END\n",
             "kg", "m", "s", "kg", "m", "s"));
  model.Convert();
  EXPECT_EQ(model.All("/BRICK").size(), 1u);
  EXPECT_THAT(model.NodesOf("/BRICK", 5), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_THAT(model.NodesOf("/SHELL", 7), ElementsAre(91, 92, 93, 94));
  EXPECT_TRUE(model.Find("/SHELL", 8));
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(131, 131));
  EXPECT_THAT(model.Messages()[1].second,
              testing::StartsWith("*ELEMENT_SHELL 7 would become a /SHELL of an id"));
  EXPECT_THAT(model.Messages()[0].second,
              testing::StartsWith("*ELEMENT_SOLID 5 would become a /TETRA4 of an id that an "
                                  "earlier element has;"));
}

TEST(Particles, ByVolumeOfAPartWithoutDensityAreToldOnceAndLeftOut) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,2,0,0\n*PART\nno material\n1,1\n*SECTION_SPH\n1\n"
      "*ELEMENT_SPH_VOLUME\n1,1,2.0e-6\n2,1,2.0e-6\n*ELEMENT_SPH\n3,1,0.5\n");
  model.Convert();
  EXPECT_FALSE(model.Find("/SPHCEL", 1));
  EXPECT_FALSE(model.Find("/SPHCEL", 2));
  EXPECT_THAT(model.Find("/SPHCEL", 3), HasValues({{"MASS", 0.5}}));
  // The part itself is told too: all its particles, the one converted among them, lack a material.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(121, 192));
  EXPECT_THAT(model.Messages()[0].second,
              testing::StartsWith("*ELEMENT_SPH_VOLUME 1 gives a volume, and its part 1 has no"));
  EXPECT_THAT(model.Messages()[1].second,
              testing::StartsWith("*PART 1 (no material) gives no material (MID is blank"));
}

TEST(PlotElements, ShareOnePartBesideTheDecksOwnParts) {
  Model model("*NODE\n1,0,0,0\n2,1,0,0\n*PART\nbig\n10000000\n*ELEMENT_PLOTEL\n5,1,2\n6,2,1\n");
  model.Convert();
  EXPECT_EQ(model.Find("/PART", 10000000).title(), "big");
  std::vector<Target> plot_parts;
  for (const Target& part : model.All("/PART")) {
    if (part.title() == "PLOTEL") plot_parts.push_back(part);
  }
  ASSERT_EQ(plot_parts.size(), 1u);
  EXPECT_NE(plot_parts[0].id(), 10000000u);
  IdList elements;
  for (const sdi::ElementRead& element : sdi::SelectionElementRead(plot_parts[0]))
    elements.push_back(element.GetId());
  EXPECT_THAT(elements, ElementsAre(5, 6));
  EXPECT_THAT(plot_parts[0].Ref("prop_ID"), HasValues({{"MASS", 1.1e-15}}));
}

// A card cut short, or blank where a node belongs, makes no element on node 0.
TEST(Elements, ThatLackANodeOfTheirShapeAreToldOncePerKeywordAndLeftOut) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n*PART\np\n1,1,1\n"
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
      "*PART\nblock\n2,2,1\n*SECTION_SOLID\n2\n*PART\nbar\n3,3,1\n*SECTION_BEAM\n3\n"
      "*PART\nspring\n4,4,4\n*SECTION_DISCRETE\n4\n*MAT_SPRING_ELASTIC\n4,1000.0\n"
      "*ELEMENT_SHELL\n1,1,1,2,3\n2,1,1,2\n3,1\n"
      "*ELEMENT_SOLID\n4,2,1,2,3,4\n5,2,1,2,3,4,5,6\n6,2,1,2,3\n"
      "*ELEMENT_BEAM\n7,3,1\n8,3\n*ELEMENT_SEATBELT\n9,1,1\n17,1,1,1\n18,1,2,2,0,0.0,3,4\n"
      "*ELEMENT_PLOTEL\n10,1,2\n11,1\n"
      "*ELEMENT_TSHELL\n12,1,1,2,3,3,4,5,6,6\n13,1,1,2,3,4\n"
      "*ELEMENT_DISCRETE\n14,4,1\n15,4,1,2\n16,4,2,2\n");
  model.Convert();
  // A triangle, a tetrahedron, and a beam whose second node is its first: told, as a spring on
  // one node is.
  EXPECT_THAT(model.NodesOf("/SH3N", 1), ElementsAre(1, 2, 3));
  EXPECT_THAT(model.NodesOf("/TETRA4", 4), ElementsAre(1, 2, 4, 3));
  EXPECT_THAT(model.NodesOf("/BEAM", 7), ElementsAre(1, 1));
  EXPECT_TRUE(model.Find("/SPRING", 10));
  EXPECT_TRUE(model.Find("/BRICK", 12));
  for (const uint32_t id : {2u, 3u, 5u, 6u, 8u, 9u, 11u, 13u}) {
    for (const char* type : {"/SH3N", "/SHELL", "/BRICK", "/TETRA4", "/BEAM", "/SPRING"})
      EXPECT_FALSE(model.Find(type, id)) << type << " " << id;
  }
  EXPECT_TRUE(model.Find("/SPRING", 14));
  // A belt of four nodes is a shell, which may lie on its first node twice.
  EXPECT_THAT(model.NodesOf("/SPRING", 17), ElementsAre(1, 1));
  EXPECT_THAT(model.NodesOf("/SHELL", 18), ElementsAre(2, 2, 3, 4));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(120, 120, 9, 120, 120, 9, 120, 120, 9));
  std::vector<std::string> texts;
  for (const auto& message : model.Messages()) texts.push_back(message.second);
  EXPECT_THAT(texts, ElementsAre(testing::StartsWith("*ELEMENT_SHELL 2 gives no node N3,"),
                                 testing::StartsWith("*ELEMENT_SOLID 5 gives no node N7,"),
                                 testing::StartsWith("*ELEMENT_BEAM 7 lies on node 1 alone: its "
                                                     "N2 is blank, 0 or the same node as N1; it "
                                                     "is converted with a length of 0."),
                                 testing::StartsWith("*ELEMENT_BEAM 8 gives no node N1,"),
                                 testing::StartsWith("*ELEMENT_SEATBELT 9 gives no node N2,"),
                                 testing::StartsWith("*ELEMENT_SEATBELT 17 lies on node 1 alone:"
                                                     " its N2 is blank, 0 or the same node as N1;"
                                                     " it is converted with a length of 0."),
                                 testing::StartsWith("*ELEMENT_PLOTEL 11 gives no node N2,"),
                                 testing::StartsWith("*ELEMENT_TSHELL 13 gives no node N5,"),
                                 testing::StartsWith("*ELEMENT_DISCRETE 14 lies on node 1 alone:"
                                                     " its N2 is blank, 0 or the same node as N1;"
                                                     " it and the other elements of the keyword "
                                                     "on one node, 2 in all,")));
  EXPECT_THAT(texts[0], testing::HasSubstr("2 in all"));
  EXPECT_THAT(texts[1], testing::HasSubstr("2 in all"));
}

// A deck whose include of nodes is missing names thousands of them: each keyword is told once.
TEST(Elements, OnANodeThatIsNotThereAreToldOncePerKeywordAndLeftOut) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,1,1\n"
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
      "*PART\nbar\n2,2,1\n*SECTION_BEAM\n2\n*PART\nspring\n3,3,3\n*SECTION_DISCRETE\n3\n"
      "*MAT_SPRING_ELASTIC\n3,1000.0\n"
      "*ELEMENT_SHELL\n1,1,1,2,97,99\n2,1,99,2,3,4\n3,1,1,2,3,4\n6,1,1,2,3,96\n"
      "*ELEMENT_BEAM_ORIENTATION\n4,2,98,2\n0,0,1\n*ELEMENT_DISCRETE\n5,3,1,3\n");
  model.Convert();
  for (const uint32_t id : {1u, 2u, 6u}) EXPECT_FALSE(model.Find("/SHELL", id)) << id;
  EXPECT_FALSE(model.Find("/BEAM", 4));
  EXPECT_TRUE(model.Find("/SHELL", 3));
  EXPECT_TRUE(model.Find("/SPRING", 5));
  // Each by the fields that name its nodes, each node: the count names every field met.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(189, 188));
  EXPECT_THAT(model.Messages()[1].second,
              testing::StartsWith("*ELEMENT_BEAM_ORIENTATION 4 names node 98, which does not "
                                  "exist, in its field N1, and was not converted."));
  EXPECT_THAT(model.Messages()[0].second,
              testing::StartsWith("*ELEMENT_SHELL 1 names node 97, which does not exist; it and "
                                  "the other cards of its keyword that name a node that does not "
                                  "exist, 3 in all, in their field N3, N4 or N1, are not "
                                  "converted. They are 1 at line 28 (nodes 97 and 99), 2 at line "
                                  "29 (node 99) and 6 at line 31 (node 96)."));
  // A blank midside slot before it is no node that the element lacks.
  std::string solid = "*NODE\n";
  for (int node = 1; node <= 19; ++node) solid += Printf("%d,%d.0,0.0,0.0\n", node, node);
  Model blank(solid +
              "*PART\np\n1\n*ELEMENT_SOLID_H20\n1,1\n1,2,3,4,5,6,7,8,9,10\n"
              "0,12,13,14,15,16,17,18,19,99\n");
  blank.Convert();
  EXPECT_THAT(blank.Messages(), testing::Contains(testing::Pair(
                                    testing::_, testing::HasSubstr(" 1 names node 99, which"))));
}

// The node that a beam's orientation makes takes the next id past the deck's: an element of a
// later keyword that names that id names a node that the deck lacks, and is told, not joined to it.
TEST(Elements, OnTheIdOfANodeMadeForAnOrientationAreToldAndLeftOut) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,1,1\n"
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
      "*ELEMENT_BEAM_ORIENTATION\n1,1,1,2\n0,0,1\n*ELEMENT_SHELL\n2,1,1,2,3,5\n3,1,1,2,3,4\n"
      "*ELEMENT_DISCRETE\n4,1,5,3\n");
  model.Convert();
  ASSERT_TRUE(model.Find("/BEAM", 1));
  EXPECT_TRUE(model.Find("/NODE", 5)) << "the beam's orientation node";
  EXPECT_FALSE(model.Find("/SHELL", 2));
  EXPECT_FALSE(model.Find("/SPRING", 4));
  EXPECT_TRUE(model.Find("/SHELL", 3));
  EXPECT_THAT(model.Messages(),
              testing::Contains(testing::Pair(
                  testing::_, testing::StartsWith("*ELEMENT_SHELL 2 names node 5,"))));
  EXPECT_THAT(model.Messages(),
              testing::Contains(testing::Pair(
                  testing::_, testing::StartsWith("*ELEMENT_DISCRETE 4 names node 5,"))));
}

// The element pass knows the nodes that the model holds as it begins, those that a pass between
// the nodes and the elements made among them: the node of an orientation's skew, which takes the
// next id past the deck's, is one that a shell may name.
TEST(Elements, NameTheNodesThatThePassesBeforeThemMade) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*DEFINE_SD_ORIENTATION\n7,2,,,,1,2\n"
      "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,5\n2,1,1,2,3,6\n3,1,1,2,3,4\n");
  model.Convert();
  ASSERT_TRUE(model.Find("/NODE", 5)) << "the skew's node";
  EXPECT_THAT(model.NodesOf("/SHELL", 1), ElementsAre(1, 2, 3, 5));
  EXPECT_FALSE(model.Find("/SHELL", 2));
  EXPECT_THAT(model.NodesOf("/SHELL", 3), ElementsAre(1, 2, 3, 4));
}

TEST(Elements, AndNodesAreToldAtTheFileAndLineOfTheirOwnCard) {
  // Comments, blank lines, cards of two lines and an include between the records.
  Model model(
      "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.,0.3\n"
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n$ between nodes\n4,0,1,0,9,0\n5,2,0,0\n"
      "*ELEMENT_SHELL\n$ before the shells\n1,1,1,2,3,4\n2,7,1,2,3,4\n3,1,1,2,99,4\n"
      "*INCLUDE\ninc.k\n"
      "*ELEMENT_SHELL_THICKNESS\n4,1,1,2,3,4\n1.0,1.0,1.0,1.0\n5,1,1,2,97,4\n1.0,1.0,1.0,1.0\n",
      {{"inc.k", "*NODE\n6,3,0,0,0,8\n*ELEMENT_SHELL\n6,1,1,2,3,4\n\n7,1,1,2,,4\n"}});
  model.Convert();
  using Place = std::tuple<uint32_t, std::string, int>;
  EXPECT_THAT(model.MessagePlaces(),
              testing::UnorderedElementsAre(Place(48, "deck.k", 15), Place(48, "inc.k", 2),
                                            Place(62, "deck.k", 20), Place(188, "deck.k", 21),
                                            Place(188, "deck.k", 27), Place(120, "inc.k", 6)));
}

// What is told of a field of an include stands at the card that holds it: FCTTEM at the card of
// the factors, behind the file's name and two blank cards.
TEST(Includes, AreToldAtTheCardOfTheirField) {
  Model model("*NODE\n1,0,0,0\n*INCLUDE_TRANSFORM\nparts.k\n\n\n1.0,1.0,1.0,K\n",
              {{"parts.k", "*NODE\n2,1,0,0\n"}});
  model.Convert();
  using Place = std::tuple<uint32_t, std::string, int>;
  EXPECT_THAT(model.MessagePlaces(), testing::Contains(Place(22, "deck.k", 8)));
}

// A composite thick shell is named by the keyword that the deck gives it, in either order of its
// options, where it loses its plies and its angle.
TEST(DroppedFields, OfCompositeThickShellsNameTheDecksKeyword) {
  const std::string base =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "*PART\np\n1\n";
  const struct {
    std::string keyword;
    std::string angle_card;
  } cases[] = {
      {"*ELEMENT_TSHELL_COMPOSITE", ""},
      {"*ELEMENT_TSHELL_COMPOSITE_BETA", ",,,,30.0\n"},
      {"*ELEMENT_TSHELL_BETA_COMPOSITE", ",,,,30.0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    Model model(base + c.keyword + "\n4,1,1,2,3,4,5,6,7,8\n" + c.angle_card + "1,0.5,0.0\n");
    model.Convert();
    std::vector<std::string> dropped;
    for (const auto& [number, text] : model.Messages()) {
      if (number == 22) dropped.push_back(text);
    }
    std::vector<std::string> expected;
    if (!c.angle_card.empty())
      expected.push_back(c.keyword + " 4: the field BETA is not converted.");
    EXPECT_THAT(dropped, testing::ElementsAreArray(expected));
    // Plies of the element's own change what it is made of.
    EXPECT_THAT(
        model.Messages(),
        testing::Contains(std::pair<uint32_t, std::string>(
            50, c.keyword + " 4: the fields MIDi, THICKi and Bi are not converted, and the "
                            "model behaves otherwise without them: the thick shell is made of its "
                            "part's section and material, not of the plies that its card "
                            "gives.")));
  }
}

TEST(DroppedFields, AreToldOncePerKeywordAndNotAtTheirDefaults) {
  const std::string base =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "*PART\np\n1\n*DEFINE_CURVE\n7\n0,0\n1,1\n";
  const std::string belts = "*ELEMENT_SEATBELT\n5,1,1,2\n6,1,2,3\n";
  const std::string ring = belts + "*ELEMENT_SEATBELT_SLIPRING\n3,5,6,0.2,2\n";
  struct Case {
    std::string cards;
    /// Each field told, by its own message; none when nothing is dropped.
    std::vector<std::string> fields;
    /// Each field told as a loss that changes the model (200050), by its own message.
    std::vector<std::string> lost = {};
  } cases[] = {
      // A scale factor of the force changes the spring: told by a message of its own (200328).
      {"*ELEMENT_DISCRETE\n1,1,1,2,0,2.0\n2,1,1,2,0,3.0\n", {}},
      {"*ELEMENT_DISCRETE\n1,1,1,2\n2,1,1,2,0,1.0,0,0.0\n3,1,1,2,0,0.0\n", {}},
      {"*ELEMENT_DISCRETE\n1,1,1,2,0,1.0,1\n2,1,1,2,0,1.0,1\n", {"PF"}},
      {"*ELEMENT_DISCRETE\n1,1,1,2,0,,,0.5\n", {"OFFSET"}},
      {"*ELEMENT_SEATBELT\n1,1,1,2,4\n2,1,2,3,4\n", {"SBRID"}},
      {"*ELEMENT_SEATBELT\n1,1,1,2,0,0.5\n", {"SLEN"}},
      {"*ELEMENT_SEATBELT\n1,1,1,2,0,0.0\n2,1,2,3\n", {}},
      {"*ELEMENT_SHELL_MCID\n1,1,1,2,3,4\n1.0,1.0,1.0,1.0,7\n2,1,1,2,3,4\n1.0,1.0,1.0,1.0,8\n",
       {"MCID"}},
      {"*ELEMENT_SHELL_MCID\n1,1,1,2,3,4\n1.0,1.0,1.0,1.0,0\n2,1,1,2,3,4\n1.0\n", {}},
      {"*ELEMENT_SOLID_ORTHO\n1,1\n1,2,3,4,5,6,7,8\n1.0,0,0\n0,1.0,0\n"
       "2,1\n1,2,3,4,5,6,7,8\n0,0,0\n0,0,1.0\n",
       {"A1", "D2", "D3"}},
      {"*ELEMENT_SOLID_ORTHO\n1,1\n1,2,3,4,5,6,7,8\n0,0,0\n0,0,0\n*ELEMENT_SOLID\n2,1\n"
       "1,2,3,4,5,6,7,8\n",
       {}},
      // The forms that add a card of nodes, or take the nodes apart, keep the option.
      {"*ELEMENT_SOLID_TET4TOTET10_ORTHO_FORMAT2\n1,1\n1,2,3,4,4,4,4,4\n1.0,0,0\n0,1.0,0\n",
       {"A1", "D2"}},
      // A shell of midside nodes is one of its corners alone, and a solid without N20 a brick.
      {"*ELEMENT_SHELL\n1,1,1,2,3,4,5,6,7,8\n2,1,1,2,3,4,5,6,7,8\n", {}, {"N5, N6, N7 and N8"}},
      // A midside node behind a blank one is dropped as well, and told.
      {"*ELEMENT_SHELL\n1,1,1,2,3,4,0,0,0,8\n", {}, {"N8"}},
      {"*ELEMENT_SHELL\n1,1,1,2,3,4,0,6\n", {}, {"N6"}},
      {"*NODE\n9\n10\n11\n13\n14\n15\n16\n17\n18\n*ELEMENT_SOLID_H20\n1,1\n"
       "1,2,3,4,5,6,7,8,9,10\n11,0,13,14,15,16,17,18\n",
       {},
       {"N9, N10, N11, N13, N14, N15, N16, N17 and N18"}},
      {"*ELEMENT_SHELL\n1,1,1,2,3,4\n2,1,1,2,3,3\n", {}},
      {"*ELEMENT_TSHELL_BETA\n1,1,1,2,3,4,5,6,7,8\n,,,,30.0\n2,1,1,2,3,4,5,6,7,8\n,,,,20.0\n",
       {"BETA"}},
      {"*ELEMENT_TSHELL_BETA\n1,1,1,2,3,4,5,6,7,8\n,,,,0.0\n*ELEMENT_TSHELL\n2,1,1,2,3,4,5,6,7,8\n",
       {}},
      {"*ELEMENT_TSHELL_COMPOSITE_BETA\n1,1,1,2,3,4,5,6,7,8\n,,,,30.0\n1,0.5,0.0\n",
       {"BETA"},
       {"MIDi, THICKi and Bi"}},
      {ring + "0,7\n", {"FUNCID"}},
      {ring + "0,0\n", {}},
      {"*ELEMENT_MASS_PART\n1,2.0,0.0,7\n", {"LCID"}},
      {"*ELEMENT_MASS_PART\n1,2.0,0.0,0\n", {}},
      {"*ELEMENT_SEATBELT_ACCELEROMETER\n1,1,2,3,1\n2,1,2,3,1\n", {"IGRAV"}},
      {"*ELEMENT_SEATBELT_ACCELEROMETER\n1,1,2,3,0,1\n", {"INTOPT"}},
      {"*ELEMENT_SEATBELT_ACCELEROMETER\n1,1,2,3,0,0\n", {}},
      // What the option cards of beams, discrete elements and shells give. A beam's release is
      // told as a loss that changes the model (200050), not as a field dropped.
      {"*ELEMENT_BEAM\n1,1,1,2,3,1\n2,1,1,2,3,0,0,0,2\n", {}, {"RT1", "RR2"}},
      {"*ELEMENT_BEAM\n1,1,1,2,3,0,0,0,0,1\n", {}},
      {"*ELEMENT_BEAM_THICKNESS\n1,1,1,2\n0.5,0.5\n", {"PARM1", "PARM2"}},
      {"*ELEMENT_BEAM_THICKNESS\n1,1,1,2\n\n", {}},
      {"*ELEMENT_BEAM_SCALAR\n1,1,1,2\n0.1,0.2\n", {"VOL", "INER"}},
      {"*ELEMENT_BEAM_SCALAR\n1,1,1,2\n,,,,2.0\n", {"DOFN2"}},
      {"*ELEMENT_BEAM_SCALAR\n1,1,1,2\n,,,1.0,1.0\n", {}},
      {"*ELEMENT_BEAM_SCALAR\n1,1,1,2\n0,0,0,0,0\n", {}},
      {"*ELEMENT_BEAM_SCALR\n1,1,1,2\n,,3.0\n", {"SCALR"}},
      {"*ELEMENT_BEAM_SECTION\n1,1,1,2\nSECTION_01,10.0,2.0\n", {"STYPE", "D1", "D2"}},
      {"*ELEMENT_BEAM_PID\n1,1,1,2\n1,1\n", {"PID1", "PID2"}},
      {"*ELEMENT_BEAM_PID\n1,1,1,2\n0,0\n", {}},
      {"*ELEMENT_BEAM_OFFSET\n1,1,1,2\n0,0,0,0,0,0.5\n", {"WZ2"}},
      {"*ELEMENT_BEAM_OFFSET\n1,1,1,2\n0,0,0,0,0,0\n", {}},
      {"*ELEMENT_DISCRETE_LCO\n1,1,1,2\n7,0\n", {"LCID"}},
      {"*ELEMENT_DISCRETE_LCO\n1,1,1,2\n0,0\n", {}},
      {"*ELEMENT_SHELL_OFFSET\n1,1,1,2,3,4\n0.5\n2,1,1,2,3,4\n-0.5\n", {}, {"OFFSET"}},
      {"*ELEMENT_SHELL_THICKNESS_OFFSET\n1,1,1,2,3,4\n1.0\n0.5\n", {}, {"OFFSET"}},
      {"*ELEMENT_SHELL_OFFSET\n1,1,1,2,3,4\n0.0\n", {}},
      // The fifth field of the thickness card is a system, which no other option hides.
      {"*ELEMENT_SHELL_THICKNESS_MCID\n1,1,1,2,3,4\n1.0,1.0,1.0,1.0,7\n", {"MCID"}},
      {"*ELEMENT_TSHELL_COMPOSITE\n1,1,1,2,3,4,5,6,7,8\n1,0.5,0.0\n", {}, {"MIDi, THICKi and Bi"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(base + c.cards);
    model.Convert();
    std::vector<std::string> dropped, lost;
    for (const auto& [number, text] : model.Messages()) {
      if (number == 22) dropped.push_back(text);
      if (number == 50) lost.push_back(text);
    }
    // A message of several fields names them all, by a verb of their number.
    const auto expected = [](const std::vector<std::string>& fields, bool changes_model) {
      std::vector<testing::Matcher<const std::string&>> each;
      for (const std::string& field : fields) {
        const bool several = field.find(" and ") != std::string::npos;
        std::string text = (several ? "the fields " : "the field ") + field +
                           (several ? " are" : " is") + " not converted";
        text += changes_model ? std::string(", and the model behaves otherwise without ") +
                                    (several ? "them: " : "it: ")
                              : ".";
        each.push_back(testing::HasSubstr(text));
      }
      return each;
    };
    EXPECT_THAT(dropped, testing::ElementsAreArray(expected(c.fields, false)));
    EXPECT_THAT(lost, testing::ElementsAreArray(expected(c.lost, true)));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
