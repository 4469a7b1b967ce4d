#include <set>

#include "convert/kit/conversion_kit.hpp"

// A part of the LS-DYNA deck may name a material, a property or an equation of state that the
// imported block deck gives, where the deck has none of the id: the part takes it as it is.

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

const std::string kQuad = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*CONTROL_UNITS\nm,s,kg\n";

/// The block deck of each kind, with an elastic law 61, a shell property 70, an orthotropic law 62
/// and an equation of state 63 of the law 63.
std::string BlockDeck() {
  std::string block = test::BlockDeckOfEachKind();
  block.insert(block.rfind("/END"),
               "/MAT/LAW1/61\nblock steel\n7.8e3\n2.1e11,0.3\n"
               "/PROP/TYPE1/70\nblock sheet\n0,0,0,0\n2,,2.5\n"
               "/MAT/LAW25/62\nblock ply\n1.6e3\n"
               "/MAT/LAW1/63\nblock fluid\n1.0e3\n1.0e6,0.3\n"
               "/EOS/POLYNOMIAL/63\nblock water\n0,2.2e9,0,0\n0,0,0,0,0\n");
  return block;
}

TEST(BlockDeckEntities, AreTakenWhereAPartNamesThem) {
  // Its material alone, its section alone, and both.
  struct Case {
    const char* part;
    const char* other;
    uint32_t material;
    bool block_property;
  };
  const Case cases[] = {
      {"*PART\nblkmat\n1,1,61\n", "*SECTION_SHELL\n1,2\n1.0,1.0,1.0,1.0\n", 61, false},
      {"*PART\nblkprop\n1,70,5\n", "*MAT_ELASTIC\n5,7.8e3,2.1e11,0.3\n", 5, true},
      {"*PART\nblock both\n1,70,61\n", "", 61, true},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.part);
    Model model(kQuad + one.part + one.other + "*ELEMENT_SHELL\n1,1,1,2,3,4\n", {}, BlockDeck());
    model.Convert();
    EXPECT_THAT(model.Messages(), IsEmpty());
    const Target part = model.ConvertedFrom("*PART", 1);
    ASSERT_TRUE(part);
    EXPECT_EQ(part.Id("mat_ID"), one.material);
    const Target property = part.Ref("prop_ID");
    ASSERT_TRUE(property);
    EXPECT_EQ(property.keyword(), "/PROP/TYPE1");
    if (one.block_property) {
      EXPECT_EQ(property.id(), 70u);
      EXPECT_DOUBLE_EQ(property.Real("THICK"), 2.5);
    } else {
      EXPECT_DOUBLE_EQ(property.Real("THICK"), 1.0);
    }
  }
}

// A law other than the plain isotropic ones is told where the section's property is made for it as
// for a material of no special kind; a plain one is not.
TEST(BlockDeckEntities, TellAPropertyMadeForALawThatMayNeedMore) {
  Model model(kQuad + "*PART\nply\n1,1,62\n*SECTION_SHELL\n1,2\n1.0,1.0,1.0,1.0\n" +
                  "*ELEMENT_SHELL\n1,1,1,2,3,4\n",
              {}, BlockDeck());
  model.Convert();
  EXPECT_THAT(model.Messages(),
              testing::ElementsAre(Pair(
                  225, HasSubstr("*PART 1 (ply) gives its elements the block deck's law "
                                 "/MAT/LAW25 62 (MID) with *SECTION_SHELL 1 (SECID): the property "
                                 "/PROP/TYPE1 1 is made as for a material of no special kind"))));
  EXPECT_EQ(model.ConvertedFrom("*PART", 1).Id("mat_ID"), 62u);
}

// The solver pairs a law with the equation of state of its id: the block deck's one goes to the
// law of the part's material as a copy of the law's id, and to the block law of its own id as it
// is. One of the deck beside a block law is told, not converted.
TEST(BlockDeckEntities, GiveAnEquationOfStateOfTheBlockDeckToThePartsLaw) {
  Model model(kQuad + "*PART\nwater\n1,1,5,63\n*SECTION_SOLID\n1,1\n*MAT_NULL\n5,1.0e3\n" +
                  "*NODE\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
                  "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n",
              {}, BlockDeck());
  model.Convert();
  EXPECT_THAT(model.Messages(), IsEmpty());
  const Target eos = model.Find("/EOS", 5);
  ASSERT_TRUE(eos);
  EXPECT_EQ(eos.keyword(), "/EOS/POLYNOMIAL");
  EXPECT_DOUBLE_EQ(eos.Real("C1"), 2.2e9);
  EXPECT_TRUE(model.Find("/EOS", 63));

  Model deck_eos(kQuad + "*PART\nfluid\n1,1,63,3\n*SECTION_SHELL\n1,2\n1.0\n" +
                     "*EOS_LINEAR_POLYNOMIAL\n3,0.0,1000.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n",
                 {}, BlockDeck());
  deck_eos.Convert();
  EXPECT_THAT(deck_eos.Messages(),
              Contains(Pair(4, HasSubstr("*PART 1 (fluid) names it beside the block deck's law "
                                         "/MAT 63 (MID)"))));
}

// A null material with the block deck's equation of state is a fluid, as with one of the deck; two
// parts of one material and two such equations of state get a law each, each paired with its own.
TEST(BlockDeckEntities, GiveEachPartTheEquationOfStateOfTheBlockDeckThatItNames) {
  std::string block = BlockDeck();
  block.insert(block.rfind("/END"), "/EOS/POLYNOMIAL/64\nblock oil\n0,1.5e9,0,0\n0,0,0,0,0\n");
  Model model(kQuad + "*PART\nwater\n1,1,5,63\n*PART\noil\n2,1,5,64\n*SECTION_SOLID\n1,1\n" +
                  "*MAT_NULL\n5,1.0e3\n*NODE\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
                  "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n2,2,1,2,3,4,5,6,7,8\n",
              {}, block);
  model.Convert();
  EXPECT_THAT(model.Messages(), IsEmpty());
  std::set<uint32_t> laws;
  for (const auto& [part, pressure] : {std::pair{1u, 2.2e9}, std::pair{2u, 1.5e9}}) {
    SCOPED_TRACE(part);
    const Target law = model.ConvertedFrom("*PART", part).Ref("mat_ID");
    ASSERT_TRUE(law);
    EXPECT_EQ(law.keyword(), "/MAT/LAW6");
    laws.insert(law.id());
    const Target eos = model.Find("/EOS", law.id());
    ASSERT_TRUE(eos);
    EXPECT_DOUBLE_EQ(eos.Real("C1"), pressure);
  }
  EXPECT_EQ(laws.size(), 2u);
}

// The plies of a composite part take the block deck's law of a material the deck lacks; a ply of
// a material of the deck takes the law that it became, never a block law that shares its id.
TEST(BlockDeckEntities, AreTheLawsOfCompositePliesWhereTheDeckLacksTheMaterial) {
  Model model(kQuad + "*PART_COMPOSITE\nstack\n1,2\n61,0.5,0.0\n7,0.25,45.0\n63,0.25,90.0\n" +
                  "*MAT_ELASTIC\n7,7.8e3,2.1e11,0.3\n*MAT_ELASTIC\n63,2.7e3,7.0e10,0.33\n"
                  "*ELEMENT_SHELL\n1,1,1,2,3,4\n",
              {}, BlockDeck());
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), testing::ElementsAre(191));
  const Target stack = model.ConvertedFrom("*PART", 1).Ref("prop_ID");
  ASSERT_TRUE(stack);
  ASSERT_EQ(stack.Count("plyidlistmax"), 3u);
  std::vector<Target> laws;
  for (size_t ply = 0; ply < 3; ++ply)
    laws.push_back(stack.Ref(At("plyidlist", ply)).Ref("material"));
  EXPECT_EQ(laws[0].id(), 61u);
  EXPECT_EQ(laws[1].id(), 7u);
  // The block deck's law 63 keeps its id: the deck's material 63 became another law, of its E.
  ASSERT_TRUE(laws[2]);
  EXPECT_NE(laws[2].id(), 63u);
  EXPECT_DOUBLE_EQ(laws[2].Real("E"), 7.0e10);
}

// A spring material puts its values on the law along the direction that its discrete section
// chooses, which a property of the block deck does not give: the pair is told and makes no law, of
// a spring property and of any other alike.
TEST(BlockDeckEntities, TellASpringMaterialOnAPropertyOfTheBlockDeck) {
  std::string block = BlockDeck();
  block.insert(block.rfind("/END"), "/PROP/TYPE4/71\nblock spring\n                 1.0\n");
  for (const char* property : {"71", "70"}) {
    SCOPED_TRACE(property);
    Model model(kQuad + "*PART\nspr\n1," + property +
                    ",5\n*MAT_SPRING_ELASTIC\n5,1000.0\n*ELEMENT_DISCRETE\n1,1,1,2\n",
                {}, block);
    model.Convert();
    EXPECT_THAT(model.Messages(),
                testing::ElementsAre(Pair(
                    247, HasSubstr("*PART 1 (spr) gives *MAT_SPRING_ELASTIC 5 (MID) to the block "
                                   "deck's property /PROP/TYPE" +
                                   std::string(property == std::string("71") ? "4 71" : "1 70") +
                                   " (SECID): a spring material's values go to its law along "
                                   "the direction that the DRO of an LS-DYNA *SECTION_DISCRETE "
                                   "chooses, which a property of the block deck does not give; "
                                   "the part is given no law"))));
    EXPECT_EQ(model.ConvertedFrom("*PART", 1).Id("mat_ID"), 0u);
    EXPECT_EQ(model.ConvertedFrom("*PART", 1).Id("prop_ID"), std::stoul(property));
    EXPECT_THAT(model.All("/MAT/LAW108"), IsEmpty());
  }
}

// A law that LS-DYNA chooses by the section's element kind is chosen by the kind of the block
// deck's property: an elastic material is a beam's law on a beam or truss property, a shell's or
// solid's elsewhere; the resultant beam alone has a place for DA and DB, which it loses.
TEST(BlockDeckEntities, GiveALawOfTheKindOfTheBlockDecksProperty) {
  struct Case {
    const char* property;
    const char* law;
    bool tells_damping;
  };
  const Case cases[] = {
      {"/PROP/TYPE3/80\nblock beam\n", "/MAT/LAW2", true},
      {"/PROP/TYPE18/80\nblock integrated beam\n", "/MAT/LAW2", false},
      {"/PROP/TYPE1/80\nblock sheet\n0,0,0,0\n2,,2.5\n", "/MAT/LAW1", false},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.property);
    std::string block = BlockDeck();
    block.insert(block.rfind("/END"), one.property);
    Model model(kQuad + "*PART\nb\n1,80,5\n*MAT_ELASTIC\n5,7.8e3,2.1e11,0.3,0.1\n" +
                    "*ELEMENT_BEAM\n1,1,1,2,3\n",
                {}, block);
    model.Convert();
    const Target law = model.ConvertedFrom("*PART", 1).Ref("mat_ID");
    ASSERT_TRUE(law);
    EXPECT_EQ(law.keyword(), one.law);
    EXPECT_EQ(law.id(), 5u);
    EXPECT_DOUBLE_EQ(law.Real("E"), 2.1e11);
    EXPECT_EQ(model.ToldFields().size(), one.tells_damping ? 1u : 0u);
  }
}

// A cable's stiffness is its modulus times the area of its LS-DYNA section, which a property of
// the block deck does not give: the lost stiffness is told, naming the property.
TEST(BlockDeckEntities, TellACablesStiffnessOnAPropertyOfTheBlockDeck) {
  std::string block = BlockDeck();
  block.insert(block.rfind("/END"), "/PROP/TYPE13/81\nblock spring beam\n");
  Model model(kQuad + "*PART\nc\n1,81,6\n*MAT_CABLE_DISCRETE_BEAM\n6,7.8e3,2.1e11\n" +
                  "*ELEMENT_BEAM\n1,1,1,2,3\n",
              {}, block);
  model.Convert();
  EXPECT_THAT(model.Messages(),
              Contains(Pair(55, HasSubstr("the stiffness K1, E times the cable area CA of the "
                                          "part's section, which the block deck's property "
                                          "/PROP/TYPE13 81 (SECID) does not give"))));
}

// An addition to a law of the block deck is told, with why, and makes nothing.
TEST(BlockDeckEntities, TellAnAdditionToALawOfTheBlockDeck) {
  Model model(kQuad + "*PART\nblk\n1,1,61\n*SECTION_SHELL\n1,2\n1.0\n" +
                  "*ELEMENT_SHELL\n1,1,1,2,3,4\n*MAT_ADD_EROSION\n61\n0,0,0,0,0.3\n",
              {}, BlockDeck());
  model.Convert();
  EXPECT_THAT(model.Messages(),
              testing::ElementsAre(Pair(
                  4, HasSubstr("*MAT_ADD_EROSION was not converted: MID names /MAT/LAW1 61 of the "
                               "block deck"))));
  EXPECT_THAT(model.All("/FAIL/GENE1"), IsEmpty());
}

}  // namespace
}  // namespace quarion::sdiD2Q
