#include <array>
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
  std::string block = test::BlockDeckOfEachKind(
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

// The block deck of the examples with a second equation of state, an oil's, beside its water's.
std::string BlockDeckWithOil() {
  std::string block = BlockDeck();
  block.insert(block.rfind("/END"), "/EOS/POLYNOMIAL/64\nblock oil\n0,1.5e9,0,0\n0,0,0,0,0\n");
  return block;
}

// Solids of parts 1 and 2 of *MAT_NULL 5, after `parts`, converted beside `block`: each part gets a
// fluid's law of its own without a word, paired with the /EOS of its id whose C1 is `pressures`.
void ExpectEachPartAFluidOfItsOwn(const std::string& parts, const std::string& block,
                                  std::array<double, 2> pressures) {
  Model model(kQuad + parts + "*SECTION_SOLID\n1,1\n*MAT_NULL\n5,1.0e3\n" +
                  "*NODE\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
                  "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n2,2,1,2,3,4,5,6,7,8\n",
              {}, block);
  model.Convert();
  EXPECT_THAT(model.Messages(), IsEmpty());
  std::set<uint32_t> laws;
  for (const uint32_t part : {1u, 2u}) {
    SCOPED_TRACE(part);
    const Target law = model.ConvertedFrom("*PART", part).Ref("mat_ID");
    ASSERT_TRUE(law);
    EXPECT_EQ(law.keyword(), "/MAT/LAW6");
    laws.insert(law.id());
    const Target eos = model.Find("/EOS", law.id());
    ASSERT_TRUE(eos);
    EXPECT_DOUBLE_EQ(eos.Real("C1"), pressures[part - 1]);
  }
  EXPECT_EQ(laws.size(), 2u);
  // The block deck's own equation of state stays as it was.
  EXPECT_DOUBLE_EQ(model.Find("/EOS", 64).Real("C1"), 1.5e9);
}

// A null material with the block deck's equation of state is a fluid, as with one of the deck; two
// parts of one material and two such equations of state get a law each, each paired with its own.
TEST(BlockDeckEntities, GiveEachPartTheEquationOfStateOfTheBlockDeckThatItNames) {
  ExpectEachPartAFluidOfItsOwn("*PART\nwater\n1,1,5,63\n*PART\noil\n2,1,5,64\n", BlockDeckWithOil(),
                               {2.2e9, 1.5e9});
}

// A law copied for the second equation of state of the deck takes no id of one of the block deck,
// with which the solver would pair it.
TEST(BlockDeckEntities, GiveACopiedLawNoIdOfAnEquationOfStateOfTheBlockDeck) {
  ExpectEachPartAFluidOfItsOwn(
      "*PART\na\n1,1,5,3\n*PART\nb\n2,1,5,4\n*EOS_LINEAR_POLYNOMIAL\n3,0.0,1000.0\n"
      "*EOS_LINEAR_POLYNOMIAL\n4,0.0,2000.0\n",
      BlockDeckWithOil(), {1000.0, 2000.0});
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
    // A spring on the shell property is also of another kind than the property (200272).
    const bool on_shells = property == std::string("70");
    EXPECT_THAT(model.MessageNumbers(),
                testing::UnorderedElementsAreArray(on_shells ? std::vector<uint32_t>{247, 272}
                                                             : std::vector<uint32_t>{247}));
    EXPECT_THAT(model.Messages(),
                Contains(Pair(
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
      {"/PROP/TYPE3/80\nblock beam\n\n\n", "/MAT/LAW2", true},
      {"/PROP/TYPE18/80\nblock integrated beam\n\n\n", "/MAT/LAW2", false},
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

// Parts of one material on properties of two kinds take a law of each kind, whichever part the deck
// gives first and whether a property is the block deck's or a section of the deck: the law of the
// part converted last, of the higher id, keeps the material's id, as between two deck sections.
TEST(BlockDeckEntities, GiveEachKindOfPropertyItsOwnLawOfOneMaterial) {
  struct Case {
    const char* parts;
    uint32_t beam_part;  // the other is on a shell property
  };
  const Case cases[] = {
      {"*PART\na\n1,80,5\n*PART\nb\n2,70,5\n", 1},
      {"*PART\na\n2,80,5\n*PART\nb\n1,70,5\n", 2},
      {"*PART\na\n1,3,5\n*SECTION_BEAM\n3,1\n*PART\nb\n2,70,5\n", 1},
      {"*PART\nb\n1,70,5\n*PART\na\n2,3,5\n*SECTION_BEAM\n3,1\n", 2},
      {"*PART\na\n1,80,5\n*PART\nb\n2,4,5\n*SECTION_SHELL\n4,2\n1.0\n", 1},
  };
  std::string block = BlockDeck();
  block.insert(block.rfind("/END"), "/PROP/TYPE3/80\nblock beam\n\n\n");
  for (const Case& one : cases) {
    SCOPED_TRACE(one.parts);
    const uint32_t shell_part = 3 - one.beam_part;
    Model model(kQuad + one.parts + "*MAT_ELASTIC\n5,7.8e3,2.1e11,0.3\n" +
                    Printf("*ELEMENT_BEAM\n1,%u,1,2,3\n*ELEMENT_SHELL\n2,%u,1,2,3,4\n",
                           one.beam_part, shell_part),
                {}, block);
    model.Convert();
    const Target beam = model.ConvertedFrom("*PART", one.beam_part).Ref("mat_ID");
    const Target shell = model.ConvertedFrom("*PART", shell_part).Ref("mat_ID");
    ASSERT_TRUE(beam);
    ASSERT_TRUE(shell);
    EXPECT_EQ(beam.keyword(), "/MAT/LAW2");
    EXPECT_EQ(shell.keyword(), "/MAT/LAW1");
    EXPECT_DOUBLE_EQ(beam.Real("E"), 2.1e11);
    EXPECT_DOUBLE_EQ(shell.Real("E"), 2.1e11);
    EXPECT_EQ((one.beam_part == 2 ? beam : shell).id(), 5u);
    EXPECT_NE(beam.id(), shell.id());
  }
}

// A converter that LS-DYNA's section kind steers reads the kind of the block deck's property:
// a null material on a spring whose law gives the force is a spring of no force, as on a discrete
// beam; a solid's Johnson-Cook takes its shear modulus; a belt's material goes to a spring or a
// shell; the anisotropic law reads Hill's constants on a solid although the model has shells; a
// property named in its other form is of the same kind. A law that the kind does not take is
// told naming the property.
TEST(BlockDeckEntities, AreReadByConvertersOfTheKindOfTheBlockDecksProperty) {
  struct Case {
    const char* secid;
    const char* material;
    const char* element;
    const char* law;  // empty: none, and 200070 naming the property
    double value;     // of `attribute`, where one is named
    const char* attribute;
  };
  const std::string anisotropic =
      "*MAT_ANISOTROPIC_ELASTIC_PLASTIC\n5,7.8e3,300.0,0,0,0,0\n"
      "21.0,22.0,23.0,0.0,0.0,0.0,24.0,25.0\n0.0,0.0,0.0,26.0,0.0,0.0,0.0,27.0\n"
      "0.0,0.0,28.0,0.0,29.0,1.2,1.0,1.5\n0.0,0.0,0.0,0.0,0.0,0.0,,1\n\n\n"
      "31.0,32.0,33.0,34.0,35.0,0.25\n";
  const std::string solid = "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n*ELEMENT_SHELL\n2,2,1,2,3,4\n";
  const Case cases[] = {
      {"81", "*MAT_NULL\n5,7.8e3\n", "*ELEMENT_BEAM\n1,1,1,2,3\n", "/MAT/LAW108", 7.8e3, "RHO_I"},
      {"82", "*MAT_NULL\n5,7.8e3\n", "*ELEMENT_BEAM\n1,1,1,2,3\n", "/MAT/VOID", 7.8e3, "RHO_I"},
      {"83", "*MAT_JOHNSON_COOK\n5,7.8e3,8.0e10,2.1e11,0.3\n200e6,500e6,0.3,0.01,1.0\n",
       solid.c_str(), "/MAT/PLAS_JOHNS", 2.08e11, "E"},
      {"70", "*MAT_JOHNSON_COOK\n5,7.8e3,8.0e10,2.1e11,0.3\n200e6,500e6,0.3,0.01,1.0\n",
       "*ELEMENT_SHELL\n1,1,1,2,3,4\n", "/MAT/PLAS_JOHNS", 2.1e11, "E"},
      {"81", "*MAT_SEATBELT\n5,0.1,1,1\n*DEFINE_CURVE\n1\n0,0\n1,1000\n",
       "*ELEMENT_BEAM\n1,1,1,2,3\n", "/MAT/LAW114", 0.1, "RHO_I"},
      {"70", "*MAT_SEATBELT\n5,0.1,1,1\n*DEFINE_CURVE\n1\n0,0\n1,1000\n",
       "*ELEMENT_SHELL\n1,1,1,2,3,4\n", "/MAT/LAW119", 0.1, "RHO_I"},
      {"80", "*MAT_SEATBELT\n5,0.1,1,1\n*DEFINE_CURVE\n1\n0,0\n1,1000\n",
       "*ELEMENT_BEAM\n1,1,1,2,3\n", "", 0, ""},
      {"83", anisotropic.c_str(), solid.c_str(), "/MAT/LAW131", 0, ""},
      {"85", "*MAT_ELASTIC\n5,7.8e3,2.1e11,0.3\n", "*ELEMENT_BEAM\n1,1,1,2,3\n", "/MAT/LAW2",
       2.1e11, "E"},
      {"70", "*MAT_LINEAR_ELASTIC_DISCRETE_BEAM\n5,7.8e3,1000.0\n0,0,0,0,0,0\n",
       "*ELEMENT_SHELL\n1,1,1,2,3,4\n", "", 0, ""},
      {"80", "*MAT_SPOTWELD\n5,7.8e3,2.1e11,0.3,300e6\n", "*ELEMENT_BEAM\n1,1,1,2,3\n", "", 0, ""},
  };
  std::string block = BlockDeck();
  block.insert(
      block.rfind("/END"),
      "/PROP/TYPE3/80\nblock beam\n\n\n/PROP/TYPE23/81\nblock spring\n\n\n"
      "/PROP/TYPE13/82\nblock spring beam\n\n\n\n\n\n\n\n/PROP/TYPE14/83\nblock solid\n\n\n"
      "/PROP/BEAM/85\nblock beam named otherwise\n\n\n");
  const std::map<std::string, std::string> names = {
      {"80", "/PROP/TYPE3 80"}, {"70", "/PROP/TYPE1 70"}, {"81", "/PROP/TYPE23 81"}};
  for (const Case& one : cases) {
    SCOPED_TRACE(std::string(one.secid) + " " + one.material);
    Model model(kQuad + "*NODE\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n*PART\np\n1," + one.secid +
                    ",5\n*PART\nq\n2,70,9\n*MAT_ELASTIC\n9,7.8e3,2.1e11,0.3\n" + one.material +
                    one.element,
                {}, block);
    model.Convert();
    const Target law = model.ConvertedFrom("*PART", 1).Ref("mat_ID");
    if (*one.law == '\0') {
      EXPECT_FALSE(law);
      EXPECT_THAT(model.Messages(),
                  Contains(Pair(70, HasSubstr("is not made for the elements of part 1, whose "
                                              "section is the block deck's property " +
                                              names.at(one.secid)))));
      continue;
    }
    // Each case runs whatever an earlier one found.
    EXPECT_TRUE(law);
    if (!law) continue;
    EXPECT_EQ(law.keyword(), one.law);
    if (*one.attribute != '\0') {
      EXPECT_DOUBLE_EQ(law.Real(one.attribute), one.value);
    }
    if (std::string_view(one.law) == "/MAT/LAW131") {
      // Hill's constants, not the Lankford ratios of a shell.
      std::vector<std::string> clauses;
      for (size_t row = 0; row < law.Count("clausesmax"); ++row)
        clauses.push_back(law.Text(At("KEY_type", row)));
      EXPECT_THAT(clauses, Contains(std::string("CRIT_HILL_2")));
      EXPECT_THAT(clauses, Not(Contains(std::string("CRIT_HILL_3"))));
    }
  }
}

// An LS-DYNA beam is the element of its property's kind: of the block deck's spring properties a
// spring, which keeps the third node that orients it, of its truss a truss of two nodes, of its
// beams a beam; with the block deck's law as well.
TEST(BlockDeckEntities, MakeABeamTheElementOfItsPropertysKind) {
  std::string block = BlockDeck();
  block.insert(block.rfind("/END"),
               "/PROP/TYPE3/80\nblock beam\n\n\n/PROP/TYPE23/81\nblock spring\n\n\n"
               "/PROP/TYPE13/82\nblock spring beam\n\n\n\n\n\n\n\n/PROP/TYPE2/86\nblock truss\n\n");
  const struct {
    const char* part;
    const char* element;
    std::vector<uint32_t> nodes;
  } kCases[] = {
      {"1,81,5", "/SPRING", {1, 2, 3}}, {"1,82,5", "/SPRING", {1, 2, 3}},
      {"1,86,5", "/TRUSS", {1, 2}},     {"1,80,5", "/BEAM", {1, 2, 3}},
      {"1,86,61", "/TRUSS", {1, 2}},
  };
  for (const auto& [part, element, nodes] : kCases) {
    SCOPED_TRACE(part);
    Model model(kQuad + "*PART\nb\n" + part + "\n*MAT_ELASTIC\n5,7.8e3,2.1e11,0.3\n" +
                    "*ELEMENT_BEAM\n1,1,1,2,3\n",
                {}, block);
    model.Convert();
    for (const char* kind : {"/BEAM", "/SPRING", "/TRUSS"})
      EXPECT_EQ(model.All(kind).size(), kind == std::string_view(element) ? 1u : 0u) << kind;
    EXPECT_EQ(model.NodesOf(element, 1), nodes);
  }
}

// A material that LS-DYNA runs on one kind of element alone is told on a block deck's property of
// another kind, as on a section of the deck; on one of its own kind it is not.
TEST(BlockDeckEntities, TellAMaterialOfAnotherKindThanTheirProperty) {
  std::string block = BlockDeck();
  block.insert(block.rfind("/END"), "/PROP/TYPE14/83\nblock solid\n\n\n/PROP/SOLID/84\nsolid too\n\n\n"
                                    "/PROP/TYPE3/85\nblock beam\n\n\n/PROP/TYPE2/86\nblock truss\n\n");
  const std::string kelvin = "*MAT_KELVIN-MAXWELL_VISCOELASTIC\n5,1.0e-9,1000.0,10.0,5.0,0.1\n";
  const std::string barlat = "*MAT_3-PARAMETER_BARLAT\n5,7.8e-9,210000.,0.3,3.0\n6.0\n\n\n\n\n";
  const struct {
    std::string cards;
    const char* told;
  } kCases[] = {
      {"1,70,5\n" + kelvin + "*ELEMENT_SHELL\n1,1,1,2,3,4\n",
       "*MAT_KELVIN-MAXWELL_VISCOELASTIC 5 (MID) to the shell elements of its section the block "
       "deck's property /PROP/TYPE1 70 (SECID): LS-DYNA takes that material for solid elements "
       "only, and stops on such a deck; the model gives them /MAT/KELVINMAX 5 and /PROP/TYPE1 70 "
       "all the same."},
      {"1,84,5\n" + barlat + "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n",
       "*MAT_3-PARAMETER_BARLAT 5 (MID) to the solid elements of its section the block deck's "
       "property /PROP/SOLID 84 (SECID): LS-DYNA takes that material for shell elements only"},
      {"1,83,5\n" + kelvin + "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n", ""},
      // Beams and trusses run neither kind.
      {"1,85,5\n" + kelvin + "*ELEMENT_BEAM\n1,1,1,2,3\n",
       "*MAT_KELVIN-MAXWELL_VISCOELASTIC 5 (MID) to the beam elements of its section the block "
       "deck's property /PROP/TYPE3 85 (SECID): LS-DYNA takes that material for solid elements "
       "only"},
      {"1,86,5\n" + barlat + "*ELEMENT_BEAM\n1,1,1,2\n",
       "*MAT_3-PARAMETER_BARLAT 5 (MID) to the beam elements of its section the block deck's "
       "property /PROP/TYPE2 86 (SECID): LS-DYNA takes that material for shell elements only"},
  };
  for (const auto& [cards, told] : kCases) {
    SCOPED_TRACE(cards);
    Model model(kQuad + "*NODE\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n*PART\np\n" + cards, {}, block);
    model.Convert();
    std::vector<std::string> texts;
    for (const auto& [number, text] : model.Messages()) {
      if (number == 238) texts.push_back(text);
    }
    if (*told == '\0') {
      EXPECT_THAT(texts, IsEmpty());
    } else {
      EXPECT_THAT(texts, testing::ElementsAre(
                             testing::StartsWith(std::string("*PART 1 (p) gives ") + told)));
    }
  }
}

// An addition's share of the shell's points that must fail is taken of the block deck's shell
// property as of a section of the deck of the same points: two through the thickness, of one
// point in the plane or of several (Ishell 12, as ELFORM 16).
TEST(BlockDeckEntities, GiveAnAdditionsFailureTheShellPointsOfTheirProperty) {
  std::string block = BlockDeck();
  block.insert(block.rfind("/END"), "/PROP/TYPE1/71\nblock full sheet\n12,0,0,0\n2,,2.5\n");
  const std::string rest =
      "*MAT_ELASTIC\n5,7.8e3,2.1e11,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
      "*MAT_ADD_EROSION\n5\n0,0,0,0,0.3,0,-2\n*MAT_ADD_DAMAGE_GISSMO\n5,,,,-2\n";
  const struct {
    const char* block_secid;
    const char* deck_section;
  } kTwins[] = {{"70", "*SECTION_SHELL\n3,2,,2\n2.5,2.5,2.5,2.5\n"},
                {"71", "*SECTION_SHELL\n3,16,,2\n2.5,2.5,2.5,2.5\n"}};
  // The shares of each failure card, read before the next model takes the exports.
  const auto shares = [&](const std::string& part) {
    Model model(kQuad + part + rest, {}, block);
    model.Convert();
    std::vector<double> values;
    for (const char* keyword : {"/FAIL/GENE1", "/FAIL/TAB2"}) {
      EXPECT_EQ(model.All(keyword).size(), 1u) << keyword;
      if (model.All(keyword).empty()) continue;
      const Target failure = model.All(keyword)[0];
      for (const char* share : {"Pthickfail", "PTHICKFAIL", "Volfrac", "VOLFRAC"})
        values.push_back(failure.Real(Maybe(share)));
    }
    return values;
  };
  for (const auto& [block_secid, deck_section] : kTwins) {
    SCOPED_TRACE(block_secid);
    const std::vector<double> on_block = shares("*PART\np\n1," + std::string(block_secid) + ",5\n");
    const std::vector<double> on_deck = shares("*PART\np\n1,3,5\n" + std::string(deck_section));
    EXPECT_EQ(on_block, on_deck);
    EXPECT_THAT(on_deck, Contains(testing::Ne(0.0)));
  }
}

// A part's *HOURGLASS has no place in the block deck's property: its bending and warping
// coefficients, which act on shells, are told lost on a shell property, and of no effect on a
// solid one.
TEST(BlockDeckEntities, TellTheShellCoefficientsOfAnHourglassCardOnAShellProperty) {
  std::string block = BlockDeck();
  block.insert(block.rfind("/END"), "/PROP/TYPE14/83\nblock solid\n\n\n");
  for (const char* secid : {"70", "83"}) {
    SCOPED_TRACE(secid);
    Model model(kQuad + "*NODE\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n*PART\np\n1," + secid +
                    ",5,,9\n*MAT_ELASTIC\n5,7.8e3,2.1e11,0.3\n*HOURGLASS\n9,0,0.1,,,,0.2,0.3\n" +
                    (secid == std::string("70") ? "*ELEMENT_SHELL\n1,1,1,2,3,4\n"
                                                : "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n"),
                {}, block);
    model.Convert();
    const std::vector<std::string> told = model.ToldFields();
    const bool on_shells = secid == std::string("70");
    EXPECT_EQ(std::ranges::count(told, "QB/VDC"), on_shells ? 1 : 0);
    EXPECT_EQ(std::ranges::count(told, "QW"), on_shells ? 1 : 0);
  }
}

// A cable's stiffness is its modulus times the area of its LS-DYNA section, which a property of
// the block deck does not give: the lost stiffness is told, naming the property and its part,
// with advice of the LS-DYNA deck's fields.
TEST(BlockDeckEntities, TellACablesStiffnessOnAPropertyOfTheBlockDeck) {
  std::string block = BlockDeck();
  block.insert(block.rfind("/END"), "/PROP/TYPE13/81\nblock spring beam\n\n\n\n\n\n\n\n");
  Model model(kQuad + "*PART\nc\n1,81,6\n*MAT_CABLE_DISCRETE_BEAM\n6,7.8e3,2.1e11,0,5.0\n" +
                  "*ELEMENT_BEAM\n1,1,1,2,3\n",
              {}, block);
  model.Convert();
  EXPECT_THAT(model.Messages(),
              ElementsAre(Pair(282, HasSubstr("the stiffness K1, E times the cable area CA of "
                                              "the part's section, cannot be computed, since the "
                                              "block deck's property /PROP/TYPE13 81 (SECID of "
                                              "*PART 1 (c)) gives no area, nor the strain by "
                                              "which F0 shifts the force; the cable's law has no "
                                              "stiffness."))));
  EXPECT_THAT(model.MessagePlaces(),
              testing::ElementsAre(std::tuple(282u, std::string("deck.k"), 13)));
}

// An addition to a law of the block deck is told, with why, and makes nothing.
TEST(BlockDeckEntities, TellAnAdditionToALawOfTheBlockDeck) {
  Model model(kQuad + "*PART\nblk\n1,1,61\n*SECTION_SHELL\n1,2\n1.0\n" +
                  "*ELEMENT_SHELL\n1,1,1,2,3,4\n*MAT_ADD_EROSION\n61\n0,0,0,0,0.3\n",
              {}, BlockDeck());
  model.Convert();
  EXPECT_THAT(
      model.Messages(),
      testing::ElementsAre(Pair(
          4,
          HasSubstr("*MAT_ADD_EROSION of MID 61 was not converted: MID names /MAT/LAW1 61 of the "
                    "block deck"))));
  EXPECT_THAT(model.All("/FAIL/GENE1"), IsEmpty());
}

// LS-DYNA elements of a kind that the block deck's property of their part is not for take it all
// the same, and the part tells them, as of a section of the deck: an LS-DYNA beam on a truss or
// spring property is made a truss or a spring, and is of its kind.
TEST(BlockDeckEntities, TellElementsOfAnotherKindThanTheirPartsProperty) {
  struct Case {
    const char* secid;
    std::string elements;
    const char* told;  // empty: nothing
  };
  const std::string solid = "*ELEMENT_SOLID\n3,1,1,2,3,4,5,6,7,8\n";
  const Case cases[] = {
      {"80", "*ELEMENT_SHELL\n1,1,1,2,3,4\n",
       "*PART 1 (p) gives the block deck's property /PROP/TYPE3 80 (SECID) to its one "
       "*ELEMENT_SHELL element: the block format takes that property for beam elements only; the "
       "model gives it that property all the same."},
      {"70", "*ELEMENT_BEAM\n1,1,1,2,3\n2,1,2,3,4\n" + solid,
       "*PART 1 (p) gives the block deck's property /PROP/TYPE1 70 (SECID) to its *ELEMENT_BEAM "
       "and *ELEMENT_SOLID elements, 3 in all: the block format takes that property for shell "
       "elements only; the model gives them that property all the same."},
      {"83", "*ELEMENT_DISCRETE\n1,1,1,2\n",
       "*PART 1 (p) gives the block deck's property /PROP/TYPE14 83 (SECID) to its one "
       "*ELEMENT_DISCRETE element: the block format takes that property for solid elements only"},
      {"84", "*ELEMENT_BEAM\n1,1,1,2,3\n*ELEMENT_DISCRETE\n2,1,1,2\n", ""},
      {"86", "*ELEMENT_BEAM\n1,1,1,2,3\n", ""},
      {"70", "*ELEMENT_SHELL\n1,1,1,2,3,4\n", ""},
      {"83", solid, ""},
      // A property that takes no kind of element (a void) tells none.
      {"87", "*ELEMENT_SHELL\n1,1,1,2,3,4\n", ""},
      {"88", "*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n", ""},
      {"88", "*ELEMENT_SHELL\n1,1,1,2,3,4\n",
       "*PART 1 (p) gives the block deck's property /PROP/TYPE20 88 (SECID) to its one "
       "*ELEMENT_SHELL element: the block format takes that property for thick shell elements "
       "only"},
  };
  std::string block = BlockDeck();
  block.insert(block.rfind("/END"),
               "/PROP/TYPE3/80\nblock beam\n\n\n/PROP/TYPE14/83\nblock solid\n\n\n"
               "/PROP/TYPE4/84\nblock spring\n\n/PROP/TYPE2/86\nblock truss\n\n"
               "/PROP/TYPE0/87\nblock void\n\n/PROP/TYPE20/88\nblock thick shell\n\n\n");
  for (const Case& one : cases) {
    SCOPED_TRACE(std::string(one.secid) + " " + one.elements);
    Model model(kQuad + "*NODE\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n*PART\np\n1," + one.secid +
                    ",61\n" + one.elements,
                {}, block);
    model.Convert();
    if (*one.told == '\0') {
      EXPECT_THAT(model.MessageNumbers(), Not(Contains(272u)));
      continue;
    }
    EXPECT_THAT(model.Messages(), Contains(Pair(272, HasSubstr(one.told))));
    EXPECT_EQ(model.ConvertedFrom("*PART", 1).Id("prop_ID"), std::stoul(one.secid));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
