#include <cmath>

#include "convert/core/geometry.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "convert/properties/builders.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::ExpectRightHandedAlong;
using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// One part on a section, with a material of its own.
std::string OnePart(const std::string& section, const std::string& material) {
  return "*PART\np\n1,1,1\n" + section + material;
}

const std::string kElastic = "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n";
const std::string kNull = "*MAT_NULL\n1,1e-9\n";

// ---- Solids

struct SolidCase {
  int form;
  std::string material;
  std::string keyword;
  int isolid;
  int itetra4;
};

// LS-DYNA stops on elements given a section of another kind; the model keeps what the section
// makes, and the part is told with the section and its elements. A section of their kind, or a
// shell section of belt shells, is not told.
TEST(SectionProperty, OfAnotherKindThanThePartsElementsIsToldAtThePart) {
  const std::string nodes =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "*MAT_ELASTIC\n7,1.0,210.,0.3\n";
  const std::string solid = "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n";
  const std::string shell = "*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  const struct {
    std::string section, elements, told;
  } cases[] = {
      {"*SECTION_SHELL\n1,2\n1.0\n", solid,
       "*SECTION_SHELL 1 (SECID) to its one *ELEMENT_SOLID "
       "element: LS-DYNA takes that section for *ELEMENT_SHELL elements only"},
      {"*SECTION_SOLID\n1,2\n", shell,
       "*SECTION_SOLID 1 (SECID) to its one *ELEMENT_SHELL "
       "element: LS-DYNA takes that section for *ELEMENT_SOLID elements only"},
      {"*SECTION_BEAM\n1,1\n1.,1.\n", "*ELEMENT_SHELL_THICKNESS\n1,1,1,2,3,4\n1.,1.,1.,1.\n",
       "*SECTION_BEAM 1 (SECID) to its one *ELEMENT_SHELL element: LS-DYNA takes that "
       "section for *ELEMENT_BEAM elements only"},
      {"*SECTION_TSHELL\n1,1\n", solid,
       "*SECTION_TSHELL 1 (SECID) to its one *ELEMENT_SOLID element:"},
      {"*SECTION_SHELL\n1,2\n1.0\n", shell, ""},
      {"*SECTION_SOLID\n1,2\n", "*ELEMENT_SOLID_ORTHO\n1,1\n1,2,3,4,5,6,7,8\n0,0,1\n0,1,0\n", ""},
      {"*SECTION_SHELL\n1,16\n1.0\n", "*ELEMENT_SEATBELT\n1,1,1,2,,,3,4\n", ""},
      {"*SECTION_SHELL\n1,2\n1.0\n", "*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n", ""},
      {"*SECTION_BEAM\n1,6\n1.,1.\n", "*ELEMENT_DISCRETE\n1,1,1,2\n",
       "*SECTION_BEAM 1 (SECID) to its one *ELEMENT_DISCRETE element: LS-DYNA takes that "
       "section for *ELEMENT_BEAM elements only"},
      // A part of several kinds is judged by every element, whichever comes first, and told once
      // with each kind that the section does not take and how many of those there are.
      {"*SECTION_SHELL\n1,2\n1.0\n", shell + "*ELEMENT_SOLID\n2,1,1,2,3,4,5,6,7,8\n",
       "*SECTION_SHELL 1 (SECID) to its one *ELEMENT_SOLID element:"},
      {"*SECTION_SHELL\n1,2\n1.0\n", "*ELEMENT_SOLID\n2,1,1,2,3,4,5,6,7,8\n" + shell,
       "*SECTION_SHELL 1 (SECID) to its one *ELEMENT_SOLID element:"},
      {"*SECTION_SOLID\n1,2\n",
       solid + "*ELEMENT_SHELL\n2,1,1,2,3,4\n3,1,5,6,7,8\n*ELEMENT_BEAM\n4,1,1,2\n",
       "*SECTION_SOLID 1 (SECID) to its *ELEMENT_BEAM and *ELEMENT_SHELL elements, 3 in all:"},
      {"*SECTION_SHELL\n1,2\n1.0\n", shell + "*ELEMENT_TSHELL\n2,1,1,2,3,4,5,6,7,8\n", ""},
      {"*SECTION_DISCRETE\n1,0\n", "*ELEMENT_BEAM\n1,1,1,2\n",
       "*SECTION_DISCRETE 1 (SECID) to its one *ELEMENT_BEAM element: LS-DYNA takes that "
       "section for *ELEMENT_DISCRETE elements only"},
      {"*SECTION_DISCRETE\n1,0\n", "*ELEMENT_DISCRETE\n1,1,1,2\n", ""},
      {"*SECTION_SEATBELT\n1\n", "*ELEMENT_BEAM\n1,1,1,2\n",
       "*SECTION_SEATBELT 1 (SECID) to its one *ELEMENT_BEAM element: LS-DYNA takes that "
       "section for *ELEMENT_SEATBELT elements only"},
      {"*SECTION_SEATBELT\n1\n", "*ELEMENT_SEATBELT\n1,1,1,2\n", ""},
      {"*SECTION_SPH\n1\n", "*ELEMENT_BEAM\n1,1,1,2\n",
       "*SECTION_SPH 1 (SECID) to its one *ELEMENT_BEAM element: LS-DYNA takes that "
       "section for *ELEMENT_SPH elements only"},
      {"*SECTION_SPH\n1\n", "*ELEMENT_SPH\n1,1\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section + c.elements);
    Model model(nodes + c.section + "*PART\np\n1,1,7\n" + c.elements);
    model.Convert();
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages()) {
      if (number == 195) told.push_back(text);
    }
    if (c.told.empty()) {
      EXPECT_THAT(told, IsEmpty());
    } else {
      EXPECT_THAT(told, ElementsAre(testing::StartsWith("*PART 1 (p) gives " + c.told)));
      EXPECT_TRUE(model.Find("/PART", 1).Ref("prop_ID"));
    }
  }
}

// LS-DYNA stops on a material given to elements of a kind it does not run it on; the model keeps
// the law and the property, and the part is told with both. A material of either kind, thick
// shells, a shell section's axisymmetric form, and a part without elements are not judged.
TEST(SectionProperty, OfElementsThatItsMaterialIsNotForIsToldAtThePart) {
  const std::string nodes =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "*DEFINE_CURVE\n8\n0,0\n1,1\n*DEFINE_TABLE\n9\n0.0\n*DEFINE_CURVE\n10\n0,0\n1,1\n";
  const std::string shell = "*SECTION_SHELL\n1,2\n1.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  const std::string solid = "*SECTION_SOLID\n1,1\n*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n";
  const std::string foam = "*MAT_LOW_DENSITY_FOAM\n7,1.0e-9,2000.0,8\n";
  const struct {
    std::string cards, told;
  } cases[] = {
      {shell + foam,
       "*MAT_LOW_DENSITY_FOAM 7 (MID) to the shell elements of its section *SECTION_SHELL 1 "
       "(SECID): LS-DYNA takes that material for solid elements only, and stops on such a deck; "
       "the model gives them /MAT/LAW90 7 and /PROP/TYPE1 1 all the same."},
      {shell + "*MAT_FU_CHANG_FOAM\n7,1.0e-9,2000.0,,,,,9\n\n\n\n",
       "*MAT_FU_CHANG_FOAM 7 (MID) to the shell elements of its section *SECTION_SHELL 1 (SECID): "
       "LS-DYNA takes that material for solid elements only, and stops on such a deck; the model "
       "gives them /MAT/LAW90 7 and /PROP/TYPE1 1 all the same."},
      {"*SECTION_BEAM\n1,1\n1.,1.\n*ELEMENT_BEAM\n1,1,1,2,3\n"
       "*MAT_CRUSHABLE_FOAM\n7,1.0e-9,100.0,0.0,8\n",
       "*MAT_CRUSHABLE_FOAM 7 (MID) to the beam elements of its section *SECTION_BEAM 1 (SECID): "
       "LS-DYNA takes that material for solid elements only"},
      {solid + "*MAT_FABRIC\n7,1.0e-9,1000.0,1000.0,0.0,0.3,0.3\n400.0\n0\n",
       "*MAT_FABRIC 7 (MID) to the solid elements of its section *SECTION_SOLID 1 (SECID): "
       "LS-DYNA takes that material for shell elements only"},
      // Sheets under plane stress: the transversely anisotropic one, and Barlat's.
      {solid + "*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC\n7,7.8e-9,210000.,0.3,200.0,1000.0\n",
       "*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC 7 (MID) to the solid elements of its section "
       "*SECTION_SOLID 1 (SECID): LS-DYNA takes that material for shell elements only, and stops "
       "on such a deck; the model gives them /MAT/LAW43 7 and /PROP/TYPE14 1 all the same."},
      {"*SECTION_BEAM\n1,1\n1.,1.\n*ELEMENT_BEAM\n1,1,1,2,3\n"
       "*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC\n7,7.8e-9,210000.,0.3,200.0,1000.0\n",
       "*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC 7 (MID) to the beam elements of its section "
       "*SECTION_BEAM 1 (SECID): LS-DYNA takes that material for shell elements only"},
      {solid + "*MAT_3-PARAMETER_BARLAT\n7,7.8e-9,210000.,0.3,3.0\n6.0,1.0,1.0,1.0,8\n\n\n\n\n",
       "*MAT_3-PARAMETER_BARLAT 7 (MID) to the solid elements of its section *SECTION_SOLID 1 "
       "(SECID): LS-DYNA takes that material for shell elements only"},
      {shell + "*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC\n7,7.8e-9,210000.,0.3,200.0,1000.0\n",
       ""},
      // The enhanced composite runs on shells and solids, and on no beam.
      {"*SECTION_BEAM\n1,1\n1.,1.\n*ELEMENT_BEAM\n1,1,1,2,3\n"
       "*MAT_ENHANCED_COMPOSITE_DAMAGE\n7,1.6e-9,100000.,8000.\n\n\n\n\n\n\n\n",
       "*MAT_ENHANCED_COMPOSITE_DAMAGE 7 (MID) to the beam elements of its section *SECTION_BEAM 1 "
       "(SECID): LS-DYNA takes that material for shell and solid elements only"},
      {solid + "*MAT_ENHANCED_COMPOSITE_DAMAGE\n7,1.6e-9,100000.,8000.\n\n\n\n\n\n\n\n", ""},
      {solid + foam, ""},
      // The Kelvin-Maxwell viscoelastic material runs on solids alone.
      {shell + "*MAT_KELVIN-MAXWELL_VISCOELASTIC\n7,1.0e-9,1000.0,10.0,5.0,0.1\n",
       "*MAT_KELVIN-MAXWELL_VISCOELASTIC 7 (MID) to the shell elements of its section "
       "*SECTION_SHELL 1 (SECID): LS-DYNA takes that material for solid elements only, and stops "
       "on such a deck; the model gives them /MAT/KELVINMAX 7 and /PROP/TYPE1 1 all the same."},
      {solid + "*MAT_KELVIN-MAXWELL_VISCOELASTIC\n7,1.0e-9,1000.0,10.0,5.0,0.1\n", ""},
      {shell + "*MAT_ELASTIC\n7,1.0,210.,0.3\n", ""},
      {"*SECTION_TSHELL\n1,1\n*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n" + foam, ""},
      {"*SECTION_SHELL\n1,14\n1.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n" + foam, ""},
      // The plane and axisymmetric forms run from 12 to 15, the elements of their own from 41; a
      // discrete beam takes a material of its own: none is judged.
      {"*SECTION_SHELL\n1,12\n1.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n" + foam, ""},
      {"*SECTION_SHELL\n1,15\n1.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n" + foam, ""},
      {"*SECTION_SHELL\n1,41\n1.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n" + foam, ""},
      {"*SECTION_SHELL\n1,11\n1.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n" + foam,
       "*MAT_LOW_DENSITY_FOAM 7 (MID) to the shell elements"},
      {"*SECTION_SHELL\n1,16\n1.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n" + foam,
       "*MAT_LOW_DENSITY_FOAM 7 (MID) to the shell elements"},
      {"*SECTION_BEAM\n1,6\n1.,1.\n*ELEMENT_BEAM\n1,1,1,2,3\n"
       "*MAT_CRUSHABLE_FOAM\n7,1.0e-9,100.0,0.0,8\n",
       ""},
      {"*SECTION_SHELL\n1,2\n1.0\n" + foam, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(nodes + "*PART\np\n1,1,7\n" + c.cards);
    model.Convert();
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages()) {
      if (number == kMaterialOfAnotherKind.number) told.push_back(text);
    }
    if (c.told.empty()) {
      EXPECT_THAT(told, IsEmpty());
    } else {
      EXPECT_THAT(told, ElementsAre(testing::StartsWith("*PART 1 (p) gives " + c.told)));
    }
  }
}

// A material on parts of both kinds is told for the part of the kind it is not for alone.
TEST(SectionProperty, OfElementsThatASharedMaterialIsNotForIsToldForThatPartAlone) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "*DEFINE_CURVE\n8\n0,0\n1,1\n*MAT_LOW_DENSITY_FOAM\n5,1.0e-9,2000.0,8,,,,0.0567\n"
      "*SECTION_SOLID\n2,1\n*PART\nldf solid\n55,2,5\n*ELEMENT_SOLID\n2,55,1,2,3,4,5,6,7,8\n"
      "*SECTION_SHELL\n1,2\n1.0\n*PART\nldf shell\n56,1,5\n*ELEMENT_SHELL\n1,56,1,2,3,4\n");
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (number == kMaterialOfAnotherKind.number) told.push_back(text);
  }
  EXPECT_THAT(told, ElementsAre(testing::StartsWith(
                        "*PART 56 (ldf shell) gives *MAT_LOW_DENSITY_FOAM 5 (MID) to the shell "
                        "elements of its section *SECTION_SHELL 1 (SECID)")));
}

// The elements that name a part's id are those of the first *PART card that gives it: a later one,
// in the same file or in a second copy of an included file, holds none. What the part's elements
// lack is told once, at the first, which names every card of the id.
TEST(SectionProperty, OfARepeatedPartIsToldOnceWithEveryCardOfItsId) {
  const std::string nodes = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*MAT_ELASTIC\n7,1.0,210.,0.3\n";
  const std::string beam = "*ELEMENT_BEAM\n4,1,1,2,3\n";
  const std::string shell = "*SECTION_SHELL\n1,2\n1.0\n";
  const std::string transform = "*INCLUDE_TRANSFORM\npart.k\n0\n0\n1.0\n0\n";
  const struct {
    std::string deck, part_file, told;
  } cases[] = {
      {nodes + shell + "*PART\np\n1,1,7\n*PART\nq\n1,1,7\n" + beam, "",
       "195 *PART 1 (p) gives *SECTION_SHELL 1 (SECID) to its one *ELEMENT_BEAM element: "
       "LS-DYNA takes that section for *ELEMENT_SHELL elements only, and stops on such a deck; "
       "the model gives it the property that the section makes. The deck gives part 1 on 2 "
       "cards, and the elements are the first's: 1 at line 13 and 1 at line 16 (converted as "
       "/PART 2)."},
      {nodes + shell + transform + transform + beam, "*KEYWORD\n*PART\np\n1,1,7\n*END\n",
       "195 *PART 1 (p) gives *SECTION_SHELL 1 (SECID) to its one *ELEMENT_BEAM element: "
       "LS-DYNA takes that section for *ELEMENT_SHELL elements only, and stops on such a deck; "
       "the model gives it the property that the section makes. The deck gives part 1 on 2 "
       "cards, and the elements are the first's: 1 at line 4 (included at line 12 of deck.k) and "
       "1 at line 4 (included at line 18 of deck.k, converted as /PART 2)."},
      // A blank section: the later card has no element to leave without a property.
      {nodes + "*PART\np\n1,,7\n*PART\nq\n1,,7\n" + beam, "",
       "192 *PART 1 (p) gives no section (SECID is blank or 0): its one element carries no "
       "property in the model. The deck gives part 1 on 2 cards, and the elements are the "
       "first's: 1 at line 10 and 1 at line 13 (converted as /PART 2)."},
      // A section that made nothing for the part.
      {nodes + "*SECTION_BEAM\n1,77\n*PART\np\n1,1,7\n*PART\nq\n1,1,7\n" + beam, "",
       "193 *PART 1 (p) names *SECTION_BEAM 1 (SECID), which made no property for it: its "
       "one element carries no property in the model. The deck gives part 1 on 2 cards, "
       "and the elements are the first's: 1 at line 12 and 1 at line 15 (converted as /PART 2)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deck);
    Model model = c.part_file.empty() ? Model(c.deck) : Model(c.deck, {{"part.k", c.part_file}});
    model.Convert();
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages()) {
      if (number >= 192 && number <= 195) told.push_back(Printf("%u %s", number, text));
    }
    EXPECT_THAT(told, ElementsAre(c.told));
  }
}

// A part's elements are counted as the model holds them: one that repeats an id, or that names a
// node the deck lacks, is left out of the model (and told so), and carries nothing there.
TEST(SectionProperty, CountsThePartsElementsThatTheModelHolds) {
  const std::string nodes = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*MAT_ELASTIC\n7,1.0,210.,0.3\n";
  const std::string beams = "*ELEMENT_BEAM\n4,1,1,2,3\n4,1,2,3,1\n5,1,1,9,3\n6,1,2,1,3\n";
  const struct {
    std::string part, told;
  } cases[] = {
      {"*PART\np\n1,,7\n",
       "192 *PART 1 (p) gives no section (SECID is blank or 0): its elements, 2 in all, carry no "
       "property in the model."},
      {"*SECTION_BEAM\n1,77\n*PART\np\n1,1,7\n",
       "193 *PART 1 (p) names *SECTION_BEAM 1 (SECID), which made no property for it: its "
       "elements, 2 in all, carry no property in the model."},
      {"*SECTION_SHELL\n1,2\n1.0\n*PART\np\n1,1,7\n",
       "195 *PART 1 (p) gives *SECTION_SHELL 1 (SECID) to its *ELEMENT_BEAM elements, 2 in all: "
       "LS-DYNA takes that section for *ELEMENT_SHELL elements only, and stops on such a deck; "
       "the model gives them the property that the section makes."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    Model model(nodes + c.part + beams);
    model.Convert();
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages()) {
      if (number >= 192 && number <= 195) told.push_back(Printf("%u %s", number, text));
    }
    EXPECT_THAT(told, ElementsAre(c.told));
  }
}

TEST(SolidProperty, FollowsTheFormulationAndTheMaterial) {
  const SolidCase cases[] = {
      {13, "*MAT_ELASTIC_FLUID\n1,1e-9,1.0,0.3\n\n\n\n\n", "/PROP/TYPE14", 1, 0},
      {13, "*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,1e-9\n\n\n\n\n", "/PROP/TYPE14", 24, 3},
      {13, "*MAT_HYPERELASTIC_RUBBER\n1,1e-9\n\n\n\n\n\n", "/PROP/TYPE14", 0, 0},
      {13, kNull, "/PROP/TYPE14", 1, 0},
      {13, "*MAT_DAMAGE_2\n1,1e-9\n\n\n\n\n", "/PROP/TYPE14", 24, 0},
      {1, "*MAT_HONEYCOMB\n1,1e-9\n\n\n\n\n\n", "/PROP/TYPE6", 1, 0},
      // An orthotropic solid of full integration stays fully integrated.
      {2, "*MAT_HONEYCOMB\n1,1e-9\n\n\n\n\n\n", "/PROP/TYPE6", 18, 0},
      {2, kElastic, "/PROP/TYPE14", 18, 0},
      {3, kElastic, "/PROP/TYPE14", 18, 0},
      {-1, kElastic, "/PROP/TYPE14", 24, 0},
      {10, kElastic, "/PROP/TYPE14", 0, 0},
      {2, "*MAT_SPOTWELD\n1,1e-9\n\n\n\n\n\n", "/PROP/CONNECT", 0, 0},
      {1, "*MAT_COHESIVE_MIXED_MODE\n1,1e-9\n\n\n\n\n\n", "/PROP/CONNECT", 0, 0},
  };
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.material + " on ELFORM " + std::to_string(c.form));
    Model model(OnePart("*SECTION_SOLID\n1," + std::to_string(c.form) + "\n", c.material));
    model.Convert();
    const Target property = model.Find("/PART", 1).Ref("prop_ID");
    EXPECT_EQ(property.keyword(), c.keyword);
    EXPECT_EQ(property.id(), 1u);
    EXPECT_THAT(property, HasValues({{"ISOLID", c.isolid}, {"Itetra4", c.itetra4}}));
  }
}

TEST(SectionProperty, TellsAFormulationThatItHasNoCounterpartFor) {
  // The elements would take the solver's default formulation without a word.
  const std::string plasticity = "*MAT_PLASTIC_KINEMATIC\n1,7.8e-9,210000.0,0.3,200.0\n";
  const struct {
    std::string section;
    std::string material;
    bool told;
  } cases[] = {
      {"*SECTION_SOLID\n1,-2\n", kElastic, true},
      {"*SECTION_SOLID\n1,18\n", kElastic, true},
      // The one-point tetrahedron is the model's four-node one: a part of no other solid loses
      // nothing of it.
      {"*SECTION_SOLID\n1,10\n", kElastic, false},
      {"*SECTION_SOLID\n1,101\n0\n", kElastic, true},
      {"*SECTION_SOLID\n1,13\n", "*MAT_HYPERELASTIC_RUBBER\n1,1e-9\n\n\n\n\n\n", true},
      {"*SECTION_SHELL\n1,101\n1.0\n0\n", kElastic, true},
      {"*SECTION_SOLID\n1,10\n", "*MAT_HONEYCOMB\n1,1e-9\n\n\n\n\n\n", true},
      {"*SECTION_TSHELL\n1,4\n", kElastic, true},
      {"*SECTION_SOLID\n1,3\n", "*MAT_HONEYCOMB\n1,1e-9\n\n\n\n\n\n", false},
      {"*SECTION_SOLID\n1,-1\n", "*MAT_HONEYCOMB\n1,1e-9\n\n\n\n\n\n", false},
      {"*SECTION_TSHELL\n1,7\n", kElastic, false},
      {"*SECTION_SOLID\n1,13\n", plasticity, false},
      {"*SECTION_SOLID\n1,2\n", kElastic, false},
      {"*SECTION_SOLID\n1\n", kElastic, false},
      {"*SECTION_SOLID\n1,18\n", kNull, false},
      // A fluid of ALE or Eulerian elements would flow through a mesh that moves with it.
      {"*SECTION_SOLID\n1,11\n", kNull, true},
      {"*SECTION_SOLID\n1,12\n", kNull, true},
      {"*SECTION_SOLID\n1,5\n", kNull, true},
      {"*SECTION_SOLID\n1,1\n", kNull, false},
      {"*SECTION_SHELL\n1,16\n1.0\n", kElastic, false},
      // Thickness stretch, quadratic and cohesive shells have no counterpart.
      {"*SECTION_SHELL\n1,25\n1.0\n", kElastic, true},
      {"*SECTION_SHELL\n1,26\n1.0\n", kElastic, true},
      {"*SECTION_SHELL\n1,23\n1.0\n", kElastic, true},
      {"*SECTION_SHELL\n1,29\n1.0\n", kElastic, true},
      {"*SECTION_SHELL\n1,9\n1.0\n", kElastic, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section + c.material);
    Model model(OnePart(c.section, c.material));
    model.Convert();
    if (c.told) {
      EXPECT_THAT(model.Messages(),
                  ElementsAre(testing::Pair(50, testing::HasSubstr("the field ELFORM"))));
    } else {
      EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
    }
  }
}

// The analyst finds the block keyword that lacks the formulation, as each thick shell takes one.
TEST(SectionProperty, NamesTheThickShellPropertyThatHasNoFormulationOfItsElform) {
  for (const auto& [section, property] : std::vector<std::pair<std::string, std::string>>{
           {"*SECTION_TSHELL\n1,4\n", "/PROP/TYPE20"},
           {"*SECTION_TSHELL\n1,4,,2,,,1\n0,90\n", "/PROP/TYPE22"}}) {
    SCOPED_TRACE(section);
    Model model(OnePart(section, kElastic));
    model.Convert();
    EXPECT_THAT(
        model.Messages(),
        ElementsAre(testing::Pair(50, testing::HasSubstr("the thick-shell property " + property +
                                                         " has no formulation "
                                                         "of ELFORM 4, and its elements "
                                                         "take Isolid 14"))));
  }
}

TEST(SolidProperty, TakesTheSettingsThatItsMaterialNeeds) {
  struct Case {
    int form;
    std::string material;
    std::map<std::string, double> values;
  };
  const std::string rubber = "*MAT_SIMPLIFIED_RUBBER\n1,1e-9,%s\n0,0,0,0\n";
  const Case cases[] = {
      // The Poisson's ratio of KM and G chooses the formulation; the rubber's damping is 0.1 where
      // blank or 0, as LS-DYNA reads it.
      {1, Printf(rubber.c_str(), "1.0,,1.0"), {{"ISOLID", 1}, {"Mu", 0.1}}},
      {1, Printf(rubber.c_str(), "10.0,0.2,1.0"), {{"ISOLID", 5}, {"Ihkt", 2}, {"Mu", 0.2}}},
      // A ratio of exactly 0.25 is the nearly incompressible one.
      {1, Printf(rubber.c_str(), "5.0,,3.0"), {{"ISOLID", 5}, {"Ihkt", 2}, {"Mu", 0.1}}},
      {13, Printf(rubber.c_str(), "10.0,0.0,1.0"), {{"ISOLID", 24}, {"Ihkt", 2}, {"Mu", 0.1}}},
      {1, "*MAT_LOW_DENSITY_FOAM\n1,1e-9\n", {{"Mu", 0.05}, {"Lambda", 0.05 / 3}, {"Ismstr", 10}}},
      {1, "*MAT_FU_CHANG_FOAM\n1,1e-9\n\n", {{"Mu", 0.05}, {"Lambda", 0.05 / 3}, {"Ismstr", 1}}},
      {1, "*MAT_COHESIVE_MIXED_MODE\n1,1e-9\n\n\n\n\n", {{"ISOLID", 0}, {"Ismstr", 1}}},
      {1,
       "*MAT_COHESIVE_MIXED_MODE_ELASTOPLASTIC_RATE\n1,1e-9\n\n\n",
       {{"ISOLID", 0}, {"Ismstr", 1}}},
      // Orthotropic solids take small strains.
      {1, "*MAT_HONEYCOMB\n1,1e-9\n\n\n\n\n\n", {{"ISOLID", 1}, {"Ismstr", 1}}},
      {1, "*MAT_MODIFIED_HONEYCOMB\n1,1e-9\n\n\n\n\n\n\n\n", {{"ISOLID", 1}, {"Ismstr", 1}}},
      {1, "*MAT_058\n1,1e-9\n\n\n\n\n\n\n", {{"ISOLID", 1}, {"Ismstr", 1}}},
      {1,
       "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,0.0\n0,0,0,0,0,0\n1,2,3\n",
       {{"ISOLID", 1}, {"Ismstr", 1}}},
      // A rubber without moduli keeps the formulation of its section.
      {1, Printf(rubber.c_str(), "0.0,,0.0"), {{"ISOLID", 24}, {"Mu", 0.1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material + " on ELFORM " + std::to_string(c.form));
    Model model(OnePart("*SECTION_SOLID\n1," + std::to_string(c.form) + "\n", c.material));
    model.Convert();
    const Target property = model.Find("/PROP", 1);
    EXPECT_THAT(property, HasValues(c.values));
    if (property.keyword() == "/PROP/TYPE14" && !c.values.contains("Ihkt")) {
      sdiValue value;
      EXPECT_FALSE(property.GetValue("Ihkt", value));
    }
  }
}

TEST(SolidProperty, TakesTheDampingOfTheRubberWithDamageAsThePlainRubbersOne) {
  // MU is the damping of both rubbers, 0.1 where blank or 0; a solid's property takes it, and a
  // shell's has no place for it.
  const std::string rubber =
      "*MAT_SIMPLIFIED_RUBBER_WITH_DAMAGE\n1,1e-9,2000.0,%s\n10.0,1.0,1.0,11\n"
      "*DEFINE_CURVE\n11\n-0.5,-100.0\n0.0,0.0\n0.5,80.0\n";
  for (const auto& [mu, damping] : {std::pair{"0.25", 0.25}, {"", 0.1}, {"0.0", 0.1}}) {
    SCOPED_TRACE(mu);
    Model model(OnePart("*SECTION_SOLID\n1,1\n", Printf(rubber.c_str(), mu)));
    model.Convert();
    EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"Mu", damping}}));
    EXPECT_THAT(model.ToldFields(), IsEmpty());
  }
  Model shell(OnePart("*SECTION_SHELL\n1\n1.0\n", Printf(rubber.c_str(), "0.25")));
  shell.Convert();
  EXPECT_THAT(shell.ToldFields(), testing::Contains("MU"));
  // So is the plain rubber's.
  Model plain(OnePart("*SECTION_SHELL\n1\n1.0\n",
                      "*MAT_SIMPLIFIED_RUBBER\n1,1e-9,10.0,0.25,1.0\n0,0,0,0\n"));
  plain.Convert();
  EXPECT_THAT(plain.ToldFields(), testing::Contains("MU"));
}

TEST(SolidProperty, OfAnOrthotropicMaterialCarriesItsAxes) {
  // AOPT 2: the axes from the vectors a and d.
  Model model(OnePart("*SECTION_SOLID_TITLE\nbrick\n1,1\n",
                      "*MAT_ORTHOTROPIC_ELASTIC\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n"
                      "1.0,1.0,1.0,2.0\n0,0,0,1.0,1.0,0.0\n0,0,0,0.0,1.0,0.0\n"));
  model.Convert();
  const Target solid = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(solid.keyword(), "/PROP/TYPE6");
  EXPECT_THAT(solid, HasValues({{"ISOLID", 1}, {"Ismstr", 1}, {"Ip", 0}, {"Phi", 0}}));
  const Target skew = solid.Ref("skew_ID");
  EXPECT_EQ(skew.keyword(), "/SKEW/FIX");
  EXPECT_EQ(skew.title(), "ORTH_brick");
  EXPECT_EQ(skew.Text("titlestr"), "brick");
  ExpectRightHandedAlong(skew, {1, 1, 0});
  EXPECT_THAT(model.Report(),
              testing::HasSubstr("*SECTION_SOLID_TITLE (1)  brick\n    is mapped to\n"
                                 "        /SKEW/FIX (1)  ORTH_brick\n"));
}

TEST(SolidProperty, OfAnOrthotropicMaterialByPointOrNormal) {
  const std::string cards =
      "1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,%s\n"
      "4.0,5.0,6.0,1,0,0\n7.0,8.0,9.0\n";
  Model point(OnePart("*SECTION_SOLID\n1,1\n", "*MAT_002\n" + Printf(cards.c_str(), "1.0")));
  point.Convert();
  EXPECT_THAT(point.Find("/PROP", 1), HasValues({{"Ip", 21}, {"Vx", 4}, {"Vy", 5}, {"Vz", 6}}));
  // AOPT 0: the element's axes, without angle, vector or skew.
  Model element(OnePart("*SECTION_SOLID\n1,1\n", "*MAT_002\n" + Printf(cards.c_str(), "0.0")));
  element.Convert();
  EXPECT_THAT(element.Find("/PROP", 1),
              HasValues({{"Ip", 20}, {"Phi", 0}, {"Vx", 0}, {"Vy", 0}, {"Vz", 0}}));
  Model normal(OnePart("*SECTION_SOLID\n1,1\n", "*MAT_002\n" + Printf(cards.c_str(), "3.0")));
  normal.Convert();
  EXPECT_THAT(normal.Find("/PROP", 1), HasValues({{"Ip", 23}, {"Vx", 7}, {"Vy", 8}, {"Vz", 9}}));
}

TEST(SolidProperty, OfAnOrthotropicMaterialLeavesNoAxisValueUnread) {
  // Each option takes some of the point and the vectors a, d and v; the others change nothing,
  // and the option itself is read as the code that the descriptor derives from AOPT.
  const std::string cards =
      "1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,%s\n"
      "4.0,5.0,6.0,1,0,0\n7.0,8.0,9.0,0,1,0\n";
  for (const char* option : {"0.0", "1.0", "2.0", "3.0", "4.0"}) {
    SCOPED_TRACE(option);
    Model model(OnePart("*SECTION_SOLID\n1,1\n", "*MAT_002\n" + Printf(cards.c_str(), option)));
    model.Convert();
    EXPECT_THAT(model.UnreadFields(), testing::IsEmpty());
  }
}

TEST(SolidProperty, RefersToTheSkewOfTheMaterialsSystem) {
  // Vector 7 is numbered apart from system 7, and its skew takes another id.
  Model model(OnePart("*SECTION_SOLID\n1,1\n",
                      "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,-7.0\n\n\n") +
              "*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,0,1,0\n-1,0,0\n*DEFINE_VECTOR\n7,0,0,0,0,0,1\n");
  model.Convert();
  EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"Ip", 0}, {"skew_ID", 7}}));
}

// ---- SPH

TEST(SphProperty, TakesTheSmoothingLengthOrItsBounds) {
  Model given(OnePart("*SECTION_SPH\n1,1.2,0.2,2.0,0.5,,,2\n", kElastic));
  given.Convert();
  const Target sph = given.Find("/PROP", 1);
  EXPECT_EQ(sph.keyword(), "/PROP/SPH");
  EXPECT_THAT(sph, HasValues({{"h_1D", 0}, {"h", 0.5}, {"hcst", 1.2}, {"ORDER", 2}}));
  EXPECT_EQ(sph.Real("hmin") + sph.Real("hmax"), 0);

  // LS-DYNA gives a CSLH of 0, an inadmissible factor, its default 1.2, as a blank one.
  for (const std::string factor : {"0", ""}) {
    Model by_default(OnePart("*SECTION_SPH\n1," + factor + ",0.3,3.0,0.5,,,1\n", kElastic));
    by_default.Convert();
    EXPECT_THAT(by_default.Find("/PROP", 1),
                HasValues({{"h_1D", 0}, {"h", 0.5}, {"hcst", 1.2}, {"ORDER", 0}}))
        << factor;
  }
}

// A negative CSLH gives no first length: the property is bounded by HMIN and HMAX alone.
TEST(SphProperty, OfANegativeFactorTakesTheBoundsOfTheSmoothingLength) {
  Model model(OnePart("*SECTION_SPH\n1,-1.5,0.2,2.0\n", kElastic));
  model.Convert();
  EXPECT_THAT(model.Find("/PROP", 1),
              HasValues({{"h_1D", 2}, {"hmin", 0.2}, {"hmax", 2.0}, {"hcst", -1.5}}));
}

TEST(SphProperty, KeepsItsSmoothingLengthUnderTheHourglassCards) {
  // Particles have no hourglass modes: neither card touches the smoothing length, and the values
  // that go nowhere are told.
  const std::string section = "*SECTION_SPH\n1,1.3,0.2,2.0,0.0123\n";
  const struct {
    std::string deck;
    std::vector<std::string> told;
  } cases[] = {
      {OnePart(section, kElastic) + "*CONTROL_HOURGLASS\n1,0.4\n", {"IHQ", "QH"}},
      {"*PART\np\n1,1,1,,4\n" + section + kElastic +
           "*CONTROL_HOURGLASS\n1,0.07\n*HOURGLASS\n4,1,0.02\n",
       {"IHQ", "QM", "IHQ", "QH"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deck);
    Model model(c.deck);
    model.Convert();
    EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"h", 0.0123}, {"h_1D", 0}, {"hcst", 1.3}}));
    EXPECT_THAT(model.ToldFields(), testing::UnorderedElementsAreArray(c.told));
  }
}

TEST(SphProperty, OfASecondMaterialTakesANewId) {
  Model model("*PART\np\n1,1,1\n*PART\nq\n2,1,2\n*SECTION_SPH\n1\n" + kElastic +
              "*MAT_ELASTIC\n2,1e-9,1.0,0.3\n");
  model.Convert();
  EXPECT_EQ(model.Find("/PART", 1).Id("prop_ID"), 1u);
  EXPECT_EQ(model.Find("/PART", 2).Id("prop_ID"), 2u);
}

// ---- Shells

struct ShellCase {
  int form;
  int points;
  int nip;
  int ishell;
  int ish3n;
};

TEST(ShellProperty, FollowsTheFormulation) {
  const ShellCase cases[] = {
      {2, 0, 2, 24, 2},
      {16, 12, 10, 24, 2},
      {-16, 3, 3, 12, 2},
      {17, 0, 2, 24, 30},
      {18, 4, 4, 24, 31},
      {5, 5, 1, 24, 2},
      {2, -3, -3, 24, 2},
      // The fully integrated membrane has no bending, as the one of one point; the
      // selective-reduced Hughes-Liu shells take the under-integrated one, as ELFORM 16 does.
      {9, 0, 1, 12, 2},
      {6, 3, 3, 24, 2},
      {7, 3, 3, 24, 2},
      {10, 3, 3, 24, 2},
  };
  for (const ShellCase& c : cases) {
    SCOPED_TRACE("ELFORM " + std::to_string(c.form) + ", NIP " + std::to_string(c.points));
    Model model(
        OnePart(Printf("*SECTION_SHELL_TITLE\nskin\n1,%d,,%d\n1.5\n", c.form, c.points), kElastic));
    model.Convert();
    const Target shell = model.Find("/PART", 1).Ref("prop_ID");
    EXPECT_EQ(shell.keyword(), "/PROP/TYPE1");
    EXPECT_EQ(shell.title(), "skin");
    EXPECT_THAT(shell, HasValues({{"THICK", 1.5},
                                  {"NIP", c.nip},
                                  {"Ishell", c.ishell},
                                  {"Ish3n", c.ish3n},
                                  {"Ismstr", 2},
                                  {"ITHICK", 0},
                                  {"IPLAS", 1},
                                  {"AREA_SHEAR", 1.0},
                                  {"P_Thick_Fail", 0}}));
  }
}

TEST(ShellProperty, TakesTheShearFactorOfItsSection) {
  // LS-DYNA's factor is SHRF, 1.0 where it is blank or 0; one that the block shell does not take
  // (above 1, or negative) gives its 5/6 and is told.
  struct Case {
    const char* shear;
    double factor;
    bool told;
  };
  const Case cases[] = {{"", 1.0, false},         {"1.0", 1.0, false},      {"0.0", 1.0, false},
                        {"0.833", 0.833, false},  {"0.9", 0.9, false},      {"0.5", 0.5, false},
                        {"1.2", 5.0 / 6, true},   {"-0.5", 5.0 / 6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shear);
    Model model(OnePart(Printf("*SECTION_SHELL\n1,2,%s,3\n1.5\n", c.shear), kElastic));
    model.Convert();
    EXPECT_THAT(model.Find("/PART", 1).Ref("prop_ID"), HasValues({{"AREA_SHEAR", c.factor}}));
    EXPECT_EQ(model.ToldFields(),
              c.told ? std::vector<std::string>{"SHRF"} : std::vector<std::string>{});
  }
}

// LS-DYNA adds the non-structural mass per area MAREA of a shell section to the shells of each
// part of the section, whatever property its material makes: each part takes it on its own
// surface. A section without it adds nothing.
TEST(ShellProperty, AddsTheMassPerAreaOfItsSectionToEachOfItsParts) {
  Model model(
      "*PART\na\n1,1,1\n*PART\nb\n2,1,2\n*PART\nc\n3,2,1\n"
      "*SECTION_SHELL\n1,2\n1.0,1.0,1.0,1.0,0.0,0.002\n*SECTION_SHELL\n2,2\n1.0\n" +
      kElastic + "*MAT_ORTHOTROPIC_ELASTIC\n2,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,2.0\n");
  model.Convert();
  std::vector<std::pair<double, IdList>> masses;
  for (const Target& mass : model.All("/ADMAS")) {
    EXPECT_THAT(mass, HasValues({{"type", 2}}));
    EXPECT_EQ(mass.Text("setid_type"), "/SETS/SURF");
    const Target set = mass.Ref("surf_ID");
    ASSERT_TRUE(set);
    masses.emplace_back(mass.Real("MASS"), set.Ids(At("ids", 0)));
  }
  EXPECT_THAT(masses, testing::UnorderedElementsAre(testing::Pair(0.002, ElementsAre(1)),
                                                    testing::Pair(0.002, ElementsAre(2))));
  EXPECT_THAT(model.ToldFields(), testing::Not(testing::Contains("MAREA")));
}

// A negative mass per area would take mass off the part's shells: none is added, and the loss is
// told at the section.
TEST(ShellProperty, AddsNoNegativeMassPerAreaAndTellsIt) {
  Model model("*PART\na\n1,1,1\n*SECTION_SHELL\n1,2\n1.0,1.0,1.0,1.0,0.0,-0.002\n" + kElastic);
  model.Convert();
  EXPECT_THAT(model.All("/ADMAS"), testing::IsEmpty());
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (number == 50) told.push_back(text);
  }
  using testing::AllOf;
  using testing::HasSubstr;
  EXPECT_THAT(told, ElementsAre(AllOf(HasSubstr("*SECTION_SHELL 1"), HasSubstr("MAREA"),
                                      HasSubstr("-0.002"), HasSubstr("*PART 1"))));
}

TEST(ShellProperty, TellsTheAxesOfAMaterialThatItsIsotropicShellHasNoPlaceFor) {
  // The anisotropic elastic law's shell is isotropic: axes given other than by the element's own
  // are lost.
  for (const auto& [aopt, told] : {std::pair{"", false}, {"2.0", true}, {"-1.0", true}}) {
    SCOPED_TRACE(aopt);
    Model model(OnePart("*SECTION_SHELL\n1,2,,3\n1.5\n",
                        Printf("*MAT_ANISOTROPIC_ELASTIC\n1,1e-9\n\n,,,,,,,%s\n\n\n", aopt)) +
                "*DEFINE_COORDINATE_SYSTEM\n1,0,0,0,1,0,0\n0,1,0\n");
    model.Convert();
    EXPECT_EQ(model.Find("/PART", 1).Ref("prop_ID").keyword(), "/PROP/TYPE1");
    EXPECT_EQ(model.ToldFields(),
              told ? std::vector<std::string>{"AOPT"} : std::vector<std::string>{});
  }
}

// LS-DYNA turns the material's axes in each ply by the ply's angle (ICOMP 1). A property whose
// plies all lie alike keeps none of them: for a material without axes that changes nothing, which
// is said; for one with axes the result changes, which is told of the section, its part and its
// material.
TEST(ShellProperty, TellsWhatPlyAnglesThatItHasNoPlaceForChange) {
  const std::string section = "*SECTION_SHELL\n1,2,1.0,2,1,0,1\n1.0,1.0,1.0,1.0\n0.0,45.0\n";
  const struct {
    const char* name;
    std::string material;
    std::string told;
  } kCases[] = {
      {"isotropic", kElastic,
       "190 *SECTION_SHELL 1: the ply angles B are not converted, which changes nothing: "
       "*MAT_ELASTIC 1, which has no material axes for the angles to turn, is the material of "
       "*PART 1 (p)."},
      // The shell of a plasticity with axes has one angle for all its points.
      {"a plasticity with axes",
       "*MAT_HILL_3R\n1,7.8e-9,200000.0,0.3\n1.0,1.0,1.0\n0\n\n0,0,0,0,0,0,0\n",
       "50 *SECTION_SHELL 1: the field B is not converted, and the model behaves otherwise without "
       "it: LS-DYNA turns the axes of *MAT_HILL_3R 1 by the angle of each ply, where the property "
       "/PROP/TYPE9 of *PART 1 (p) turns every ply alike."},
      {"a law with axes on the isotropic shell", "*MAT_ANISOTROPIC_ELASTIC\n1,1e-9\n\n\n\n\n",
       "50 *SECTION_SHELL 1: the field B is not converted, and the model behaves otherwise without "
       "it: LS-DYNA turns the axes of *MAT_ANISOTROPIC_ELASTIC 1 by the angle of each ply, where "
       "the property /PROP/TYPE1 of *PART 1 (p) turns every ply alike."},
  };
  for (const auto& [name, material, told] : kCases) {
    SCOPED_TRACE(name);
    Model model(OnePart(section, material));
    model.Convert();
    std::vector<std::string> of_section;
    for (const auto& [number, text] : model.Messages()) {
      if (text.starts_with("*SECTION_SHELL")) of_section.push_back(Printf("%u %s", number, text));
    }
    EXPECT_THAT(of_section, ElementsAre(told));
  }
}

// LS-DYNA turns each ply of a section of ICOMP 1 by its angle B beyond the material's axes: the
// layers of an orthotropic law's sandwich, and of a fabric's layered shell, each take theirs, and
// nothing is told of the section.
TEST(ShellProperty, TurnsEachLayerOfAnOrthotropicLawByItsPlyAngle) {
  const std::string section = "*SECTION_SHELL\n1,2,1.0,3,1,0,1,1\n1.0,1.0,1.0,1.0\n0,45,90\n";
  const std::string fabric_section = "*SECTION_SHELL\n1,4,,3,,,1\n0.6\n0,45,90\n";
  const struct {
    const char* name;
    std::string deck;
    const char* angles;
    int ip;
    std::vector<double> phi;
  } kCases[] = {
      {"by the element, BETA blank", section +
           "*MAT_ORTHOTROPIC_ELASTIC\n1,1.5e-6,140.0,10.0,10.0,0.3,0.3,0.3\n5.0,5.0,5.0\n"
           "0,0,0,0,0,0\n0,0,0,0,0,0,0\n",
       "Phi", 20, {0, 45, 90}},
      {"by the element, BETA -30", section +
           "*MAT_002\n1,1.5e-6,140.0,10.0,10.0,0.3,0.3,0.3\n5.0,5.0,5.0\n"
           "0,0,0,0,0,0\n0,0,0,0,0,0,-30.0\n",
       "Phi", 20, {-30, 15, 60}},
      {"by vectors, BETA -30, which LS-DYNA reads for AOPT 0 and 3 only", section +
           "*MAT_ORTHOTROPIC_ELASTIC\n1,1.5e-6,140.0,10.0,10.0,0.3,0.3,0.3\n5.0,5.0,5.0,2\n"
           "0,0,0,1,0,0\n0,1,0,0,0,1,-30.0\n",
       "Phi", 22, {0, 45, 90}},
      // About the normal, from v crossed with it, the reference of Ip 23.
      {"about the normal, BETA -30", section +
           "*MAT_ORTHOTROPIC_ELASTIC\n1,1.5e-6,140.0,10.0,10.0,0.3,0.3,0.3\n5.0,5.0,5.0,3\n"
           "0,0,0,0,0,0\n0,1,0,0,0,0,-30.0\n",
       "Phi", 23, {-30, 15, 60}},
      // Axes that a shell has no place for leave the element's, which the plies turn.
      {"about a cylinder", section +
           "*MAT_ORTHOTROPIC_ELASTIC\n1,1.5e-6,140.0,10.0,10.0,0.3,0.3,0.3\n5.0,5.0,5.0,4\n"
           "0,0,0,0,0,0\n0,0,1,0,0,0,-30.0\n",
       "Phi", 20, {0, 45, 90}},
      {"a fabric of curves, BETA 45", fabric_section +
           "*MAT_FABRIC\n1,1e-9,1.0,1.0,,0.3,0.3\n0.5,,,,,,,0.1\n0,,,,,14\n,,,1,0,0\n"
           "0,1,0,,,,45\n7\n*DEFINE_CURVE\n7\n0,0\n1,1\n",
       "Phi_i", 20, {45, 90, 135}},
  };
  for (const auto& [name, deck, angles, ip, phi] : kCases) {
    SCOPED_TRACE(name);
    Model model(OnePart(deck, ""));
    model.Convert();
    const Target shell = model.Find("/PART", 1).Ref("prop_ID");
    EXPECT_EQ(shell.Int("Ip"), ip);
    EXPECT_THAT(shell.Reals(angles), testing::ElementsAreArray(phi));
    std::vector<std::string> of_section;
    for (const auto& [number, text] : model.Messages()) {
      if (text.starts_with("*SECTION_SHELL")) of_section.push_back(Printf("%u %s", number, text));
    }
    EXPECT_THAT(of_section, IsEmpty());
  }
}

TEST(ShellProperty, OfAPlanarFormulationOrANullMaterialHasNoShellSettings) {
  // The plane and axisymmetric formulations 12 to 15 and the 2D ones of 99 take none; their
  // neighbours take them all.
  for (const auto& [form, planar] : {std::pair{11, false}, {12, true}, {13, true}, {14, true},
                                     {15, true}, {16, false}, {99, true}}) {
    Model model(OnePart(Printf("*SECTION_SHELL\n1,%d\n1.5\n", form), kElastic));
    model.Convert();
    const Target shell = model.Find("/PROP", 1);
    EXPECT_EQ(shell.keyword(), "/PROP/TYPE1") << form;
    if (planar) {
      EXPECT_THAT(shell, HasValues({{"THICK", 0}, {"NIP", 0}, {"Ishell", 0}})) << form;
    } else {
      EXPECT_THAT(shell, HasValues({{"THICK", 1.5}, {"NIP", 2}, {"Ishell", 24}})) << form;
    }
  }
  Model empty(OnePart("*SECTION_SHELL\n1,2\n0.8\n", kNull));
  empty.Convert();
  const Target shell = empty.Find("/PROP", 1);
  EXPECT_EQ(shell.keyword(), "/PROP/TYPE0");
  EXPECT_THAT(shell, HasValues({{"Prop_ThickOption", 1}, {"THICK", 0.8}}));
}

TEST(ShellProperty, OfAnOrthotropicMaterialHasLayers) {
  // AOPT 0 with BETA -30: the angle of every layer, negative as it is given.
  Model model(OnePart("*SECTION_SHELL\n1,2,,3\n1.2\n",
                      "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,0.0\n"
                      "0,0,0,0,0,0\n0,0,0,0,0,0,-30.0\n"));
  model.Convert();
  const Target shell = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(shell.keyword(), "/PROP/SH_SANDW");
  EXPECT_THAT(shell, HasValues({{"Thick", 1.2},
                                {"N", 3},
                                {"Ipos", 0},
                                {"Ip", 20},
                                {"Ishell", 24},
                                {"ISTRAIN", 1},
                                {"AREA_SHEAR", 1.0}}));
  EXPECT_THAT(shell.Reals("Phi"), ElementsAre(-30, -30, -30));
  EXPECT_THAT(shell.Reals("Prop_Thick"), testing::Each(testing::DoubleEq(1.2 / 3)));
  EXPECT_THAT(shell.Reals("Z"), ElementsAre(0, 0, 0));
  const uint32_t material = model.Find("/PART", 1).Id("mat_ID");
  EXPECT_THAT(shell.Ids("m"), ElementsAre(material, material, material));

  // AOPT 1, by a point, keeps the element's axes: the layers take no angle.
  Model by_point(OnePart("*SECTION_SHELL\n1,2,,3\n1.2\n",
                         "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,1.0\n"
                         "0,0,0,0,0,0\n0,0,0,0,0,0,-30.0\n"));
  by_point.Convert();
  const Target pointed = by_point.Find("/PART", 1).Ref("prop_ID");
  EXPECT_THAT(pointed, HasValues({{"Ip", 20}}));
  EXPECT_THAT(pointed.Reals("Phi"), ElementsAre(0, 0, 0));

  // AOPT 3 turns the layers by BETA from the vector v crossed with the normal, from which the
  // sandwich measures its angles (Ip 23).
  Model by_normal(OnePart("*SECTION_SHELL\n1,2,,3\n1.2\n",
                          "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,3.0\n"
                          "0,0,0,0,0,0\n0.0,1.0,2.0,0,0,0,-30.0\n"));
  by_normal.Convert();
  const Target normal = by_normal.Find("/PART", 1).Ref("prop_ID");
  EXPECT_THAT(normal, HasValues({{"Ip", 23}, {"Vx", 0}, {"Vy", 1}, {"Vz", 2}}));
  EXPECT_THAT(normal.Reals("Phi"), ElementsAre(-30, -30, -30));

  // A negative AOPT names a coordinate system, whose skew gives the axes as they stand: the
  // layers take no angle.
  Model by_system(OnePart("*SECTION_SHELL\n1,2,,3\n1.2\n",
                          "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,-7.0\n"
                          "0,0,0,0,0,0\n0,0,0,0,0,0,-30.0\n") +
                  "*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,0,1,0\n-1,0,0\n");
  by_system.Convert();
  const Target system = by_system.Find("/PART", 1).Ref("prop_ID");
  EXPECT_THAT(system, HasValues({{"Ip", 0}, {"SKEW_CSID", 7}}));
  EXPECT_EQ(system.Ref("SKEW_CSID").keyword(), "/SKEW/FIX");
  EXPECT_THAT(system.Reals("Phi"), ElementsAre(0, 0, 0));
}

TEST(ShellProperty, OfAnOrthotropicMaterialByVectorHasARightHandedSkew) {
  const Triple vectors[] = {{1, 0, 0}, {0, 0, 2}, {1, 2, 3}};
  for (const Triple& a : vectors) {
    Model model(OnePart("*SECTION_SHELL_TITLE\nskin\n1,2\n1.2\n",
                        Printf("*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,2.0\n"
                               "0,0,0,%g,%g,%g\n0,0,0,0,0,0,15.0\n",
                               a.x, a.y, a.z)));
    model.Convert();
    const Target shell = model.Find("/PROP", 1);
    // The skew gives the axes whole: LS-DYNA reads no BETA for them.
    EXPECT_THAT(shell, HasValues({{"Ip", 22}}));
    EXPECT_THAT(shell.Reals("Phi"), ElementsAre(0, 0));
    const Target skew = shell.Ref("SKEW_CSID");
    EXPECT_EQ(skew.Text("titlestr"), "skin");
    ExpectRightHandedAlong(skew, a);
  }
}

TEST(ShellProperty, SharedBySeveralMaterialsGivesEachPairItsOwn) {
  // Parts 1 and 2 share a material, part 3 has another: two properties, the last keeps the id.
  Model model("*PART\na\n1,4,1\n*PART\nb\n2,4,1\n*PART\nc\n3,4,2\n*SECTION_SHELL\n4\n1.0\n" +
              kElastic + "*MAT_ELASTIC\n2,1e-9,1.0,0.3\n");
  model.Convert();
  const uint32_t first = model.Find("/PART", 1).Id("prop_ID");
  EXPECT_EQ(model.Find("/PART", 2).Id("prop_ID"), first);
  EXPECT_NE(first, 4u);
  EXPECT_EQ(model.Find("/PART", 3).Id("prop_ID"), 4u);
  EXPECT_THAT(model.All("/PROP"), SizeIs(2));
}

TEST(ShellProperty, TakesTheShareOfFailedPointsFromTheMaterial) {
  // NUMINT counts the points through the thickness that fail the shell: of five, each out to the
  // surface holds an eighth of the thickness, k points (2k - 1) / 8, and as many as there are or
  // more hold it whole. A NUMINT of zero, every point in LS-DYNA, gives a share of 0, the solver's
  // whole thickness.
  const std::pair<std::string_view, double> cases[] = {{"0", 0},     {"1", 0.125}, {"2", 0.375},
                                                       {"3", 0.625}, {"5", 1},     {"7.5", 1}};
  for (const auto& [numint, share] : cases) {
    SCOPED_TRACE(numint);
    Model model(OnePart("*SECTION_SHELL\n1,2,,5\n1.0\n",
                        "*MAT_JOHNSON_COOK\n1,1e-9\n0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0," +
                            std::string(numint) + "\n"));
    model.Convert();
    EXPECT_NEAR(model.Find("/PROP", 1).Real("P_Thick_Fail"), share, 1e-12);
  }
}

TEST(ShellProperty, TakesTheShareOfFailedPointsAsACount) {
  // The damage of this material counts points as an integer; the share must not truncate.
  Model model(OnePart("*SECTION_SHELL\n1,2,,5\n1.0\n",
                      "*MAT_SIMPLIFIED_JOHNSON_COOK_ORTHOTROPIC_DAMAGE\n1,1e-9,1.0,0.3,,,,2\n"
                      "1.0\n"));
  model.Convert();
  const Target shell = model.Find("/PROP", 1);
  EXPECT_EQ(shell.keyword(), "/PROP/TYPE1");
  // Two of five points hold 37.5% of the thickness.
  EXPECT_THAT(shell, HasValues({{"P_Thick_Fail", 0.375}, {"NIP", 5}}));
}

struct ErosionCase {
  int form;
  int points;
  double numfip;
  double share;
};

TEST(ShellProperty, TakesTheShareOfFailedPointsFromTheErosionCard) {
  const ErosionCase cases[] = {
      {16, 5, 4, 0.2},     {16, 5, -40, 0.4}, {16, 5, -150, 0.5},
      {2, 5, 1, 0.125},    {2, 5, 3, 0.625},  {2, 5, -50, 0.625},
      {2, 5, -120, 0.125}, {2, 4, 2, 0.5001},
      // The other formulations of several points in the plane take the share of the points; the
      // selective-reduced 6 and 7 and the one-point 10, as 2, that of whole layers.
      {-16, 5, -40, 0.4},  {20, 5, -40, 0.4}, {2, 5, -40, 0.375},
      {6, 5, -40, 0.375},  {7, 5, -40, 0.375}, {10, 5, -40, 0.375},
      // Past seven points the share of a point is still half the distance between two, 1/16 of
      // nine: the count is not dropped.
      {2, 9, 1, 0.0625},
      // A NUMFIP of 0 is LS-DYNA's blank, one point.
      {16, 3, 0, 1.0 / 12}, {2, 3, 0, 0.25},
  };
  for (const ErosionCase& c : cases) {
    SCOPED_TRACE(Printf("ELFORM %d, NIP %d, NUMFIP %g", c.form, c.points, c.numfip));
    Model model(OnePart(Printf("*SECTION_SHELL\n1,%d,,%d\n1.0\n", c.form, c.points),
                        "*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,1e-9\n\n\n\n\n") +
                Printf("*MAT_ADD_EROSION\n1,,,,,,%g\n*MAT_ADD_EROSION\n2,,,,,,7\n", c.numfip));
    model.Convert();
    EXPECT_NEAR(model.Find("/PROP", 1).Real("P_Thick_Fail"), c.share, 1e-12);
  }
}

struct DamageCase {
  std::string keyword;
  std::string cards;
  std::string failure;
  std::string share;
  double value;
};

TEST(ShellProperty, GivesTheFailureCardsOfADamageMaterialTheShareOfFailedPoints) {
  // NUMINT is a count of points, 2 and 3 of 4, under the names and the numbers, whose share is the
  // thickness that they hold, (2k - 1) x 0.1667; 0 is every point, the failure card's share of 0;
  // below 0, the modified plasticity's percentage of the layers, counted whole.
  const std::string damage = "\n1,7.8e-9,210000,0.3,300,1000,0.2\n,,,,0.5,,,2\n";
  const std::string modified = "\n1,7.8e-9,210000,0.3,300,1000,0.3\n,,,,,,,3.0\n\n\n";
  const std::string percent = "\n1,7.8e-9,210000,0.3,300,1000,0.3\n,,,,,,,-50.0\n\n\n";
  const std::string every = "\n1,7.8e-9,210000,0.3,300,1000,0.3\n,,,,,,,0\n\n\n";
  const DamageCase cases[] = {
      {"*MAT_PLASTICITY_WITH_DAMAGE", damage, "/FAIL/TAB1", "P_THICKFAIL", 0.5001},
      {"*MAT_081", damage, "/FAIL/TAB1", "P_THICKFAIL", 0.5001},
      {"*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY", modified, "/FAIL/GENE1", "Pthickfail", 0.8335},
      {"*MAT_123", modified, "/FAIL/GENE1", "Pthickfail", 0.8335},
      {"*MAT_123_RTCL", modified, "/FAIL/GENE1", "Pthickfail", 0.8335},
      {"*MAT_123", percent, "/FAIL/GENE1", "Pthickfail", 0.5001},
      {"*MAT_123", every, "/FAIL/GENE1", "Pthickfail", 0},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.keyword);
    Model model(OnePart("*SECTION_SHELL\n1,2,,4\n1.0\n", c.keyword + c.cards));
    model.Convert();
    const std::vector<Target> failures = model.All(c.failure);
    ASSERT_THAT(failures, SizeIs(1));
    EXPECT_THAT(failures[0],
                HasValues({{"mat_id", model.Find("/PART", 1).Id("mat_ID")}, {c.share, c.value}}));
    // Every point is a share of 0, not the -0 of a percentage, which the deck would print as such.
    if (c.value == 0) {
      EXPECT_FALSE(std::signbit(failures[0].Real(c.share)));
    }
    // The share goes to the failure cards alone.
    EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"P_Thick_Fail", 0}}));
  }
}

TEST(SolidProperty, TellsTheCountOfFailedPointsThatOnlyAShellTakes) {
  // The share of points that must fail before the element is deleted is a shell's; a solid or a
  // beam has no place for it.
  const std::string damage = "\n1,7.8e-9,210000,0.3,300,1000,0.2\n,,,,0.5,,,2\n";
  const std::string cook = "\n1,1e-9\n0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0,3\n";
  const std::string sections[] = {"*SECTION_SOLID\n1,1\n", "*SECTION_BEAM\n1,1,,2,1\n1,1,1,1\n"};
  for (const auto& material :
       {"*MAT_PLASTICITY_WITH_DAMAGE" + damage, "*MAT_JOHNSON_COOK" + cook}) {
    for (const std::string& section : sections) {
      SCOPED_TRACE(material + section);
      Model model(OnePart(section, material));
      model.Convert();
      EXPECT_EQ(model.ToldFields(), std::vector<std::string>{"NUMINT"});
    }
  }
  // The tabulated failure of this law takes the count for a solid.
  Model tabulated(OnePart(sections[0], "*MAT_TABULATED_JOHNSON_COOK\n1,1e-9,1.0,0.3,,,,3\n1\n\n") +
                  "*DEFINE_CURVE\n1\n0,100\n1,200\n");
  tabulated.Convert();
  EXPECT_THAT(tabulated.All("/FAIL/TAB2"), ElementsAre(HasValues({{"FAILIP", 3}})));
  EXPECT_THAT(tabulated.ToldFields(), testing::Not(testing::Contains("NUMINT")));
}

// The membrane formulations 2, 5, 9 and 16 take one point for none or three, and for two of a
// composite; the others take two for none. Any other count is kept.
TEST(ShellProperty, OfAFabricHasAsManyLayersAsItsFormulationTakes) {
  struct Case {
    int form, points, composite, layers;
  };
  std::vector<Case> cases;
  for (const int form : {2, 5, 9, 16}) {
    cases.insert(cases.end(), {{form, 0, 0, 1},
                               {form, 3, 0, 1},
                               {form, 2, 1, 1},
                               {form, 2, 0, 2},
                               {form, 4, 0, 4},
                               {form, 1, 0, 1}});
  }
  for (const int form : {4, 1, -16, 0}) {
    cases.insert(cases.end(),
                 {{form, 0, 0, 2}, {form, 3, 0, 3}, {form, 2, 1, 2}, {form, 5, 1, 5}});
  }
  for (const Case& c : cases) {
    EXPECT_EQ(FabricIntegrationPoints(c.form, c.points, c.composite), c.layers)
        << "ELFORM " << c.form << ", NIP " << c.points << ", ICOMP " << c.composite;
  }
}

struct AxesShellCase {
  std::string material;
  int points;
  int layers;
  int iplas;
  /// LS-DYNA's blank SHRF of a shell that bends; none for a fabric's membrane.
  double shear;
};

TEST(ShellProperty, OfAnAnisotropicPlasticityHasMaterialAxes) {
  const AxesShellCase cases[] = {
      {"*MAT_FABRIC\n1,1e-9\n\n\n\n\n\n", 3, 1, 0, 0.0},
      {"*MAT_HILL_3R\n1,1e-9\n\n\n\n\n\n", 5, 5, 0, 1.0},
      {"*MAT_HILL_3R\n1,1e-9\n\n\n\n\n\n", 3, 3, 0, 1.0},
      {"*MAT_122\n1,1e-9\n\n\n\n\n\n", 7, 7, 0, 1.0},
      {"*MAT_3-PARAMETER_BARLAT\n1,1e-9\n\n\n\n\n\n", 5, 5, 0, 1.0},
      // LS-DYNA reads a NIP of 0 as a blank one: 2 points.
      {"*MAT_3-PARAMETER_BARLAT\n1,1e-9\n\n\n\n\n\n", 0, 2, 0, 1.0},
      {"*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC\n1,1e-9\n\n\n\n\n\n", 4, 4, 1, 1.0},
  };
  for (const AxesShellCase& c : cases) {
    SCOPED_TRACE(c.material);
    Model model(
        OnePart(Printf("*SECTION_SHELL_TITLE\nbelt\n1,2,,%d\n0.7\n", c.points), c.material));
    model.Convert();
    const Target shell = model.Find("/PART", 1).Ref("prop_ID");
    EXPECT_EQ(shell.keyword(), "/PROP/TYPE9");
    // Without *CONTROL_SHELL, LS-DYNA keeps the thickness.
    EXPECT_THAT(shell, HasValues({{"Thick", 0.7},
                                  {"N", c.layers},
                                  {"ITHICK", 0},
                                  {"IPLAS", c.iplas},
                                  {"Ashear", c.shear}}));
    // The transversely anisotropic law takes a shell of its own formulation; the others one of
    // full integration, in the element's axes that a blank AOPT gives. Neither has a use for the
    // values of thickness failure, hourglass or numerical damping.
    const bool of_its_own = c.iplas == 1;
    EXPECT_THAT(shell, HasValues({{"Ip", 20},
                                  {"Ishell", of_its_own ? 12 : 24},
                                  {"Ismstr", of_its_own ? 2 : 4},
                                  {"Ish3n", of_its_own ? 0 : 2},
                                  {"P_Thick_Fail", 0},
                                  {"Hm", 0},
                                  {"Hf", 0},
                                  {"Hr", 0},
                                  {"Dn", 0},
                                  {"ISTRAIN", 0},
                                  {"Dm", 0}}));
  }
}

TEST(ShellProperty, TellsOnceTheCornerThicknessesThatItHasNoPlaceFor) {
  // Corners of T1's thickness, or blank, lose nothing; the third corner's own is told once for
  // the two materials that share the section.
  Model model("*PART\np\n1,1,1\n*PART\nq\n2,1,2\n*SECTION_SHELL\n1\n2.0,2.0,3.0\n" + kElastic +
              "*MAT_ELASTIC\n2,7.8e-9,70000.0,0.3\n");
  model.Convert();
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(22));
  EXPECT_THAT(model.Messages()[0].second, testing::HasSubstr("the field T3 is not converted"));
  EXPECT_THAT(model.Find("/PART", 2).Ref("prop_ID"), test::HasValues({{"THICK", 2.0}}));
  Model even(OnePart("*SECTION_SHELL\n1\n2.0,2.0,0.0,2.0\n", kElastic));
  EXPECT_THAT(even.Convert().MessageNumbers(), IsEmpty());
}

TEST(SectionValues, ThatThePropertyOfOneMaterialDropsAndAnotherTakesAreTold) {
  // The void shell has no points through its thickness; the elastic one takes them.
  Model model("*PART\nvoid\n1,1,1\n*PART\nskin\n2,1,2\n*SECTION_SHELL\n1,2,,5\n1.5\n" + kNull +
              "*MAT_ELASTIC\n2,7.8e-9,210000.0,0.3\n");
  model.Convert();
  const Target skin = model.Find("/PART", 2).Ref("prop_ID");
  EXPECT_THAT(skin, HasValues({{"NIP", 5}}));
  // The value is lost for the void part alone: the message names it, its property, and the part
  // that keeps it.
  const uint32_t void_property = model.Find("/PART", 1).Id("prop_ID");
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(
                  5, Printf("*SECTION_SHELL 1: the field NIP is not converted for the /PROP/TYPE0 "
                            "%u of part 1 (void); it is kept for the %s %u of part 2 (skin).",
                            void_property, skin.keyword().c_str(), skin.id()))));
  // A value that one property tells as not converted and another drops is kept by none: it is
  // told once, for the section as a whole.
  Model told("*PART\nvoid\n1,1,1\n*PART\nskin\n2,1,2\n*SECTION_SHELL\n1,2,1.2\n1.5\n" + kNull +
             "*MAT_ELASTIC\n2,7.8e-9,210000.0,0.3\n");
  EXPECT_THAT(told.Convert().Messages(),
              ElementsAre(testing::Pair(22, "*SECTION_SHELL 1: the field SHRF is not converted.")));
  // Two materials whose properties take the same values lose none.
  Model same("*PART\na\n1,1,1\n*PART\nb\n2,1,2\n*SECTION_SHELL\n1,2,,5\n1.5\n" + kElastic +
             "*MAT_ELASTIC\n2,7.8e-9,70000.0,0.3\n");
  EXPECT_THAT(same.Convert().ToldFields(), IsEmpty());
}

TEST(SectionValues, ThatThePropertyHasNoPlaceForAreToldOnce) {
  struct Case {
    std::string deck;
    std::vector<std::string> told;
  };
  const std::string control = "*CONTROL_HOURGLASS\n4,0.05\n";
  const Case cases[] = {
      {OnePart("*SECTION_SHELL\n1,2,,5,,1\n1.5\n", kElastic), {"QR/IRID"}},
      // A CSLH of 0 is LS-DYNA's 1.2: the first length is taken, and other bounds are told.
      {OnePart("*SECTION_SPH\n1,0,0.3,3.0,0.5\n", kElastic), {"HMIN", "HMAX"}},
      {OnePart("*SECTION_BEAM\n1,1,,-3,0\n2,2,2,2\n", kElastic), {"QR/IRID"}},
      // A rule that LS-DYNA does not have leaves the beam's points to the solver.
      {OnePart("*SECTION_BEAM\n1,1,,6,0\n2,2,2,2\n", kElastic), {"QR/IRID"}},
      {OnePart("*SECTION_BEAM\n1,1,,2.5,1\n12.0,14.0,10.0,11.0\n", kElastic), {"QR/IRID"}},
      {OnePart("*SECTION_BEAM\n1,6\n2.0,3.0\n", kNull), {"VOL", "INER"}},
      {OnePart("*SECTION_BEAM\n1,1,0.8123,3,1\n12.0,14.0,10.0,11.0\n", kElastic), {"SHRF"}},
      {OnePart("*SECTION_BEAM\n1,5\n2.0,2.0,1.0,1.0\n", kNull), {"TS1", "TS2", "TT1", "TT2"}},
      // The control card went into no property, and shells have no place for it.
      {OnePart("*SECTION_SHELL\n1\n1.0\n", kElastic) + control, {"IHQ", "QH"}},
      {"*PART\np\n1,1,1,,4\n*SECTION_SHELL\n1\n1.0\n" + kElastic + "*HOURGLASS\n4,8,0.02\n",
       {"IHQ", "QM"}},
      // Two sections that lose the same value tell it once.
      {"*PART\np\n1,1,1\n*PART\nq\n2,2,1\n*SECTION_SHELL\n1,2,,5,,1\n1.0\n*SECTION_SHELL\n"
       "2,2,,5,,1\n2.0\n" +
           kElastic,
       {"QR/IRID"}},
      // Where the values go somewhere, nothing is told.
      {OnePart("*SECTION_SHELL\n1,2,,5\n1.5\n", kElastic), {}},
      {OnePart("*SECTION_SPH\n1,1.2,0.2,2.0,0.5\n", kElastic), {}},
      {"*PART\np\n1,1,1\n*PART\nq\n2,2,1\n*SECTION_SHELL\n1\n1.0\n*SECTION_SOLID\n2,1\n" +
           kElastic + control,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deck);
    Model model(c.deck);
    model.Convert();
    // By field, or a part's hourglass card that no property takes, once (200320).
    for (const auto& [number, text] : model.Messages())
      EXPECT_TRUE(number == 22u || number == 320u) << text;
    EXPECT_EQ(model.ToldFields(), c.told);
  }
}

TEST(ShellProperty, OfALaminatedMaterialHasEvenLayers) {
  Model model(OnePart("*SECTION_SHELL\n1,2,,4\n2.0\n", "*MAT_058\n1,1e-9\n\n\n\n\n\n\n"));
  model.Convert();
  const Target shell = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(shell.keyword(), "/PROP/SH_SANDW");
  EXPECT_THAT(shell, HasValues({{"N", 4}, {"THICK", 2.0}, {"Ipos", 0}}));
  EXPECT_THAT(shell.Reals("Prop_Thick"), ElementsAre(0.5, 0.5, 0.5, 0.5));
  // Without a converter for the material, its layers refer to none.
  EXPECT_THAT(shell.Ids("m"), ElementsAre(0, 0, 0, 0));
}

TEST(ShellProperty, OfALaminatedGlassPutsThePolymerInEveryFlaggedLayer) {
  // F = 0 is glass, any other flag the polymer, in every layer; a layer past the flags is glass.
  Model model(OnePart("*SECTION_SHELL\n1,2,,5\n4.0\n",
                      "*MAT_LAMINATED_GLASS\n1,2.5e-9,70000.0,0.22,50.0,10.0,0.02,2.0\n"
                      "0.45,8.0,1.5\n0.0,1.0,2.0,0.0\n"));
  model.Convert();
  const Target shell = model.Find("/PART", 1).Ref("prop_ID");
  ASSERT_EQ(shell.keyword(), "/PROP/SH_SANDW");
  const uint32_t glass = model.Find("/PART", 1).Id("mat_ID");
  ASSERT_THAT(model.Find("/MAT", glass).title(), testing::EndsWith("- Glass"));
  EXPECT_THAT(model.Find("/MAT", 1).title(), testing::EndsWith("- polymer"));
  EXPECT_THAT(shell.Ids("m"), ElementsAre(glass, 1, 1, glass, glass));
}

TEST(ShellProperty, OfALaminatedGlassOnTwoSectionsTakesItsOwnPair) {
  Model model(OnePart("*SECTION_SHELL\n1,2,,2\n4.0\n*SECTION_SHELL\n2,2,,2\n5.0\n",
                      "*MAT_032\n1\n\n0.0,1.0\n") +
              "*PART\nq\n2,2,1\n");
  model.Convert();
  for (const uint32_t part : {1u, 2u}) {
    const Target converted = model.Find("/PART", part);
    const IdList layers = converted.Ref("prop_ID").Ids("m");
    ASSERT_THAT(layers, SizeIs(2)) << part;
    EXPECT_EQ(layers[0], converted.Id("mat_ID")) << part;
    // The interlayer is a polymer of its own.
    EXPECT_NE(layers[1], layers[0]) << part;
    EXPECT_THAT(model.Find("/MAT", layers[1]).title(), testing::EndsWith("- polymer")) << part;
  }
  EXPECT_NE(model.Find("/PART", 1).Ref("prop_ID").Ids("m")[1],
            model.Find("/PART", 2).Ref("prop_ID").Ids("m")[1]);
}

TEST(ShellProperty, OfASeatbeltFollowsItsEdge) {
  Model model(OnePart("*SECTION_SHELL_TITLE\nbelt\n1,16\n0.9,,,,,,,7\n", "*MAT_SEATBELT\n1,0.1\n") +
              "*NODE\n1,5,2,0\n2,9,2,0\n3,9,3,0\n*SET_NODE_LIST\n7\n1,2,3\n");
  model.Convert();
  const Target belt = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(belt.keyword(), "/PROP/TYPE9");
  EXPECT_THAT(belt, HasValues({{"Ip", 24},
                               {"Thick", 0.9},
                               {"Ishell", 12},
                               {"Ismstr", 11},
                               {"Ish3n", 3},
                               {"N", 1},
                               {"Dm", 0.25},
                               {"P_Thick_Fail", 0},
                               {"Hm", 0},
                               {"Hf", 0},
                               {"Hr", 0},
                               {"Dn", 0},
                               {"ISTRAIN", 0},
                               {"Ashear", 0},
                               {"ITHICK", 0},
                               {"IPLAS", 0}}));
  const Target skew = belt.Ref("SKEW_CSID");
  EXPECT_EQ(skew.keyword(), "/SKEW/MOV");
  EXPECT_EQ(skew.Text("titlestr"), "belt");
  EXPECT_THAT(skew, HasValues({{"N1", 1}, {"N2", 2}}));
  EXPECT_EQ(skew.Ref("N3").position(), Triple(5, 3, 0));

  // An edge of two nodes runs in the order that the set lists them.
  Model reversed(OnePart("*SECTION_SHELL\n1,16\n0.9,,,,,,,7\n", "*MAT_SEATBELT\n1,0.1\n") +
                 "*NODE\n1,5,2,0\n2,9,2,0\n*SET_NODE_LIST\n7\n2,1\n");
  reversed.Convert();
  const Target edge = reversed.Find("/PART", 1).Ref("prop_ID").Ref("SKEW_CSID");
  EXPECT_THAT(edge, HasValues({{"N1", 2}, {"N2", 1}}));
  EXPECT_EQ(edge.Ref("N3").position(), Triple(9, 3, 0));
}

// A belt of shells has a layer for its coat on either side where both the coat's modulus and its
// thickness are given.
TEST(ShellProperty, OfACoatedSeatbeltHasThreeLayers) {
  const std::pair<std::string, int> cases[] = {
      {"", 1}, {",,2000.0,0.1", 3}, {",,0,0.1", 1}, {",,2000.0,0", 1}, {",,-1.0,0.1", 1}};
  for (const auto& [coat, layers] : cases) {
    Model model(OnePart("*SECTION_SHELL\n1,16\n0.9\n",
                        "*MAT_SEATBELT_2D\n1,0.1\n\n" + coat + "\n"));
    model.Convert();
    const Target belt = model.Find("/PART", 1).Ref("prop_ID");
    EXPECT_EQ(belt.keyword(), "/PROP/TYPE9") << coat;
    EXPECT_THAT(belt, HasValues({{"N", layers}})) << coat;
  }
}

TEST(ShellProperty, OfASeatbeltTellsAnEdgeSetThatGivesNoEdge) {
  // A general set gives its edge through the group it became; a set that the deck lacks, or of
  // one node, gives none.
  const std::string belt = "*SECTION_SHELL_TITLE\nbelt\n1,16\n0.9,,,,,,,7\n";
  const std::string nodes = "*NODE\n1,5,2,0\n2,9,2,0\n3,9,3,0\n";
  Model general(OnePart(belt, "*MAT_SEATBELT\n1,0.1\n") + nodes +
                "*SET_NODE_GENERAL\n7\nNODE,1,2\n");
  general.Convert();
  EXPECT_THAT(general.Find("/PART", 1).Ref("prop_ID").Ref("SKEW_CSID"),
              HasValues({{"N1", 1}, {"N2", 2}}));
  for (const std::string set : {"", "*SET_NODE_LIST\n7\n3\n"}) {
    SCOPED_TRACE(set);
    Model model(OnePart(belt, "*MAT_SEATBELT\n1,0.1\n") + nodes + set);
    model.Convert();
    EXPECT_FALSE(model.Find("/PART", 1).Ref("prop_ID").Ref("SKEW_CSID"));
    EXPECT_THAT(model.ToldFields(), testing::Contains("EDGSET"));
  }
}

TEST(ShellProperty, WithARuleOfIntegrationHasAPlyForEachPoint) {
  Model model(OnePart("*SECTION_SHELL_TITLE\nrule\n1,2,0.9,,,-5\n4.0\n", kElastic) +
              "*INTEGRATION_SHELL\n5,3,0\n-1,1\n0,2,2\n1,1\n"
              "*PART\nq\n2,1,12\n*MAT_ELASTIC\n12,1e-9,1.0,0.3\n");
  model.Convert();
  const Target stack = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(stack.keyword(), "/PROP/TYPE51");
  EXPECT_THAT(
      stack,
      HasValues(
          {{"plyidlistmax", 3}, {"Istrain", 1}, {"Ithick", 0}, {"Ashear", 0.9}, {"Ipos", 1}}));
  EXPECT_THAT(stack.Reals("Prop_Zi"), ElementsAre(-2, 0, 2));
  std::vector<double> thicknesses;
  IdList materials;
  for (size_t row = 0; row < 3; ++row) {
    const Target ply = stack.Ref(At("plyidlist", row));
    thicknesses.push_back(ply.Real("thickness1"));
    materials.push_back(ply.Id("material"));
  }
  EXPECT_THAT(thicknesses, ElementsAre(1, 2, 1));
  EXPECT_THAT(materials, ElementsAre(1, 12, 1));
}

// The rule's cards give the points, as LS-DYNA takes them whatever the section's NIP: a NIP
// blank, of the rule's own count or of another is no loss, and is not told.
TEST(ShellProperty, WithARuleOfIntegrationTakesItsPointsWhateverTheNip) {
  for (const char* nip : {"", "3", "5"}) {
    Model model(OnePart(std::string("*SECTION_SHELL\n1,2,0.9,") + nip + ",,-5\n4.0\n", kElastic) +
                "*INTEGRATION_SHELL\n5,3,0\n-1,1\n0,2\n1,1\n");
    model.Convert();
    const Target stack = model.Find("/PART", 1).Ref("prop_ID");
    EXPECT_EQ(stack.keyword(), "/PROP/TYPE51") << nip;
    EXPECT_EQ(stack.Count("plyidlistmax"), 3u) << nip;
    EXPECT_THAT(model.ToldFields(), testing::Not(testing::Contains("NIP"))) << nip;
  }
}

TEST(ShellProperty, WithARuleOfGivenPointsNeedsACardAndAWeightForEach) {
  // Five points and one card; then three cards whose weights add up to nothing.
  const std::pair<std::string, uint32_t> rules[] = {{"5,5,0\n0,1\n", 56},
                                                    {"5,3,0\n-1,0\n0,0\n1,0\n", 55}};
  for (const auto& [rule, message] : rules) {
    SCOPED_TRACE(rule);
    Model model(OnePart("*SECTION_SHELL\n1,2,0.9,,,-5\n4.0\n", kElastic) + "*INTEGRATION_SHELL\n" +
                rule);
    model.Convert();
    EXPECT_THAT(model.All("/PROP"), IsEmpty());
    EXPECT_EQ(model.Find("/PART", 1).Id("prop_ID"), 0u);
    EXPECT_THAT(model.MessageNumbers(), ElementsAre(4, message));
    EXPECT_THAT(model.Messages()[0].second,
                testing::EndsWith("its integration rule *INTEGRATION_SHELL 5 gives no stack of "
                                  "plies."));
  }
}

// A spacing of neither given points (0) nor even ones (1) spaces nothing: the rule makes no stack,
// rather than one without plies, and both the rule's ESOP and the section are told.
TEST(ShellProperty, WithARuleOfAnotherSpacingMakesNoStackAndTellsIt) {
  for (const char* spacing : {"2", "-1"}) {
    SCOPED_TRACE(spacing);
    Model model(OnePart("*SECTION_SHELL\n1,2,0.9,,,-5\n4.0\n", kElastic) +
                "*INTEGRATION_SHELL\n5,3," + spacing + "\n-1,1\n0,2\n1,1\n");
    model.Convert();
    EXPECT_THAT(model.All("/PROP"), IsEmpty());
    EXPECT_EQ(model.Find("/PART", 1).Id("prop_ID"), 0u);
    EXPECT_THAT(model.ToldFields(), testing::Contains("ESOP"));
    ASSERT_FALSE(model.Messages().empty());
    EXPECT_THAT(model.Messages().front().second,
                testing::EndsWith("its integration rule *INTEGRATION_SHELL 5 gives no stack of "
                                  "plies."));
  }
}

// LS-DYNA's NLOC puts the nodes on the shell's top surface (1) or its bottom one (-1): a stack of
// evenly spaced points lies so as well. An offset in between, or points that their cards place
// about the mid surface, the stack cannot place: NLOC is told.
TEST(ShellProperty, WithARuleLiesOnTheSurfaceThatItsSectionPutsTheNodesOn) {
  const struct {
    std::string spacing, surface;
    int ipos;
    bool told;
  } cases[] = {
      {"1", "1.0", 3, false}, {"1", "-1.0", 4, false}, {"1", "", 0, false},
      {"1", "0.5", 0, true},  {"0", "1.0", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spacing + " " + c.surface);
    Model model(OnePart("*SECTION_SHELL\n1,2,,,,-5\n3.0,3.0,3.0,3.0," + c.surface + "\n",
                        kElastic) +
                "*INTEGRATION_SHELL\n5,3," + c.spacing + "\n-1,1\n0,2\n1,1\n");
    model.Convert();
    const Target stack = model.Find("/PART", 1).Ref("prop_ID");
    EXPECT_EQ(stack.keyword(), "/PROP/TYPE51");
    EXPECT_EQ(stack.Int(Maybe("Ipos")), c.ipos);
    if (c.ipos >= 3) {
      EXPECT_THAT(stack, HasValues({{"Z0", 0}}));
    }
    EXPECT_EQ(testing::Value(model.ToldFields(), testing::Contains("NLOC")), c.told);
  }
}

// A shear factor of at most 1 is the stack's own, LS-DYNA's 1.0 where blank; above 1 it takes the
// common 5/6.
TEST(ShellProperty, WithARuleTakesItsShearFactorUpToOne) {
  for (const auto& [factor, shear] :
       {std::pair{"0.9", 0.9}, {"1.0", 1.0}, {"", 1.0}, {"1.2", 5.0 / 6}}) {
    SCOPED_TRACE(factor);
    Model model(OnePart(std::string("*SECTION_SHELL\n1,2,") + factor + ",,,-5\n3.0\n", kElastic) +
                "*INTEGRATION_SHELL\n5,3,1\n");
    model.Convert();
    EXPECT_THAT(model.Find("/PART", 1).Ref("prop_ID"), HasValues({{"Ashear", shear}}));
  }
}

// No points have no weights to share the thickness out: of either spacing, the rule makes no stack,
// rather than one without plies, and its NIP and the section are told.
TEST(ShellProperty, WithARuleOfNoPointsMakesNoStackAndTellsIt) {
  for (const char* spacing : {"0", "1"}) {
    SCOPED_TRACE(spacing);
    Model model(OnePart("*SECTION_SHELL\n1,2,0.9,,,-5\n4.0\n", kElastic) +
                "*INTEGRATION_SHELL\n5,0," + spacing + "\n");
    model.Convert();
    EXPECT_THAT(model.All("/PROP"), IsEmpty());
    EXPECT_EQ(model.Find("/PART", 1).Id("prop_ID"), 0u);
    EXPECT_THAT(model.ToldFields(), testing::Contains("NIP"));
    ASSERT_FALSE(model.Messages().empty());
    EXPECT_THAT(model.Messages().front().second,
                testing::EndsWith("its integration rule *INTEGRATION_SHELL 5 gives no stack of "
                                  "plies."));
  }
}

TEST(ShellProperty, WithARuleTellsTheCardsPastItsPoints) {
  // Two points and three cards: the third card's weight would change the thicknesses.
  Model model(OnePart("*SECTION_SHELL\n1,2,0.9,,,-5\n4.0\n", kElastic) +
              "*INTEGRATION_SHELL\n5,2,0\n-1,1\n1,1\n0,6\n");
  model.Convert();
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(125));
  EXPECT_EQ(model.Messages()[0].second,
            "*INTEGRATION_SHELL 5 gives 3 point cards; the block model "
            "takes 2 of them.");
  const Target stack = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_THAT(stack, HasValues({{"plyidlistmax", 2}}));
  EXPECT_THAT(stack.Ref(At("plyidlist", 0)), HasValues({{"thickness1", 2.0}}));
}

// Each part of a section and material makes a stack of its own from the rule; what the rule or
// the section cannot give is told once, whichever part comes first.
TEST(ShellProperty, WithARuleIsToldOfOnceHoweverManyPartsUseIt) {
  const std::string parts =
      "*PART\na\n1,1,1\n*PART\nb\n2,1,2\n*PART\nc\n3,2,1\n*PART\nd\n4,2,2\n"
      "*SECTION_SHELL\n1,2,0.9,,,-5\n4.0\n*SECTION_SHELL\n2,12,0.9,,,-5\n4.0\n" +
      kElastic + "*MAT_ELASTIC\n2,7.8e-9,70000.0,0.3\n";
  const std::pair<std::string, std::vector<uint32_t>> cases[] = {
      // Three cards for two points; the second section's formulation takes no rule.
      {"5,2,0\n-1,1\n1,1\n0,6\n", {26, 125}},
      // Five points and one card: no section is converted, both for one cause, told in one
      // message that names them.
      {"5,5,0\n0,1\n", {4, 56}},
  };
  for (const auto& [rule, messages] : cases) {
    SCOPED_TRACE(rule);
    Model model(parts + "*INTEGRATION_SHELL\n" + rule);
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), testing::ElementsAreArray(messages));
  }
}

TEST(ShellProperty, WithARuleReportsAFormulationThatTakesNone) {
  Model model(OnePart("*SECTION_SHELL\n1,12,0.9,,,-5\n3.0\n", kElastic) +
              "*INTEGRATION_SHELL\n5,3,1\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(26));
  const Target stack = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_THAT(stack, HasValues({{"plyidlistmax", 3}, {"Ashear", 0.9}}));
  EXPECT_THAT(stack.Ref(At("plyidlist", 2)), HasValues({{"thickness1", 1.0}, {"material", 1}}));
}

// The formulations of LS-DYNA that take a rule of integration are converted without a word; the
// others are reported, and their stack made all the same.
TEST(ShellProperty, WithARuleTakesTheFormulationsThatLsDynaAllows) {
  const std::pair<int, bool> cases[] = {
      {-16, true}, {0, true},   {2, true},   {11, true},  {16, true},  {17, true},
      {18, true},  {20, true},  {21, true},  {25, true},  {26, true},  {27, true},
      {-1, false}, {12, false}, {15, false}, {19, false}, {22, false}, {23, false},
      {24, false}, {28, false}, {99, false}};
  for (const auto& [form, takes] : cases) {
    Model model(OnePart(Printf("*SECTION_SHELL\n1,%d,0.9,,,-5\n3.0\n", form), kElastic) +
                "*INTEGRATION_SHELL\n5,3,1\n");
    model.Convert();
    const std::vector<uint32_t> messages = model.MessageNumbers();
    EXPECT_EQ(std::ranges::count(messages, 26u), takes ? 0 : 1) << "ELFORM " << form;
    EXPECT_THAT(model.Find("/PART", 1).Ref("prop_ID"), HasValues({{"plyidlistmax", 3}}))
        << "ELFORM " << form;
  }
}

// ---- Thick shells

TEST(ThickShellProperty, FollowsTheFormulationAndTheLayers) {
  Model solid(OnePart("*SECTION_TSHELL\n1,1,,3\n", kElastic));
  solid.Convert();
  const Target type20 = solid.Find("/PROP", 1);
  EXPECT_EQ(type20.keyword(), "/PROP/TYPE20");
  EXPECT_THAT(type20, HasValues({{"ISOLID", 15}, {"NBP", 3}}));
  // LS-DYNA reads ELFORM 0 as its default 1, as it reads a blank.
  for (const std::string form : {"0", ""}) {
    Model by_default(OnePart("*SECTION_TSHELL\n1," + form + ",,3\n", kElastic));
    by_default.Convert();
    EXPECT_THAT(by_default.Find("/PROP", 1), HasValues({{"ISOLID", 15}, {"NBP", 3}})) << form;
  }

  Model thick(OnePart("*SECTION_TSHELL\n1,2,,12\n", kElastic));
  thick.Convert();
  EXPECT_THAT(thick.Find("/PROP", 1), HasValues({{"ISOLID", 14}, {"NBP", 292}}));

  Model layered(OnePart("*SECTION_TSHELL\n1,2,,4,,,1\n0.0,45.0,-45.0,90.0\n", kElastic));
  layered.Convert();
  const Target type22 = layered.Find("/PROP", 1);
  EXPECT_EQ(type22.keyword(), "/PROP/TYPE22");
  EXPECT_THAT(type22, HasValues({{"NBP", 242}, {"Iint", 0}}));
  EXPECT_THAT(type22.Reals("Phi"), ElementsAre(0, 45, -45, 90));
  EXPECT_THAT(type22.Reals("ti_t"), ElementsAre(0.25, 0.25, 0.25, 0.25));
  EXPECT_THAT(type22.Ids("mat_IDi"), ElementsAre(1, 1, 1, 1));

  // A blank or 0 NIP is LS-DYNA's 2 points, whose two angles the next card gives.
  for (const std::string points : {"", "0"}) {
    SCOPED_TRACE(points);
    Model two(OnePart("*SECTION_TSHELL\n1,2,," + points + ",,,1\n30.0,-60.0\n", kElastic));
    two.Convert();
    EXPECT_THAT(two.MessageNumbers(), IsEmpty());
    const Target layers = two.Find("/PROP", 1);
    EXPECT_THAT(layers, HasValues({{"NBP", 222}}));
    EXPECT_THAT(layers.Reals("Phi"), ElementsAre(30, -60));
  }

  // Layers of up to 9 points take them as the middle digit of NBP; more, as the layer count Iint.
  const struct {
    int points;
    int nbp;
    int iint;
  } bounds[] = {{9, 292, 0}, {10, 202, 10}};
  for (const auto& [points, nbp, iint] : bounds) {
    Model model(OnePart(Printf("*SECTION_TSHELL\n1,2,,%d,,,1\n0,0,0,0,0,0,0,0\n0,0\n", points),
                        kElastic));
    model.Convert();
    EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"NBP", nbp}, {"Iint", iint}})) << points;
  }
}

TEST(ThickShellProperty, IntegratesInThePlaneAsItsFormulationDoes) {
  // Forms of one point in the plane, the assumed-strain 5 and 6 among them, are the
  // under-integrated thick shell; those of 2 by 2 points the integrated one.
  const struct {
    int form;
    int isolid;
    int points;
  } cases[] = {{0, 15, 3},   {1, 15, 3},   {5, 15, 3},  {6, 15, 3},
               {2, 14, 232}, {3, 14, 232}, {7, 14, 232}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    Model model(OnePart("*SECTION_TSHELL\n1," + std::to_string(c.form) + ",,3\n", kElastic));
    model.Convert();
    EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"ISOLID", c.isolid}, {"NBP", c.points}}));
    EXPECT_THAT(model.Messages(), IsEmpty());
  }
  // LS-DYNA reads a NIP of 0 as a blank one: its default of 2 points through the thickness.
  for (const auto& [form, points] : {std::pair{1, 2}, {2, 222}}) {
    SCOPED_TRACE(form);
    Model model(OnePart("*SECTION_TSHELL\n1," + std::to_string(form) + ",,0\n", kElastic));
    model.Convert();
    EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"NBP", points}}));
  }
}

TEST(ThickShellProperty, OfLayersNamesTheLawOfItsOwnPart) {
  // Two equations of state make two laws of one material, and each layered property names its own.
  Model model(
      "*PART\na\n1,1,9,1\n*PART\nb\n2,1,9,2\n*SECTION_TSHELL\n1,2,,2,,,1\n0.0,90.0\n"
      "*MAT_NULL\n9,1e-9\n*EOS_LINEAR_POLYNOMIAL\n1,0.0,1000.0\n*EOS_LINEAR_POLYNOMIAL\n2\n");
  model.Convert();
  for (const uint32_t part : {1u, 2u}) {
    const Target converted = model.Find("/PART", part);
    const uint32_t law = converted.Id("mat_ID");
    EXPECT_THAT(converted.Ref("prop_ID").Ids("mat_IDi"), ElementsAre(law, law)) << part;
  }
  EXPECT_NE(model.Find("/PART", 1).Id("mat_ID"), model.Find("/PART", 2).Id("mat_ID"));
}

TEST(ThickShellProperty, OfAnOrthotropicMaterialTakesItsDirection) {
  Model model(OnePart("*SECTION_TSHELL\n1,2,,12,,,1\n",
                      "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n"
                      "1.0,1.0,1.0,3.0\n0,0,0,0,0,0\n1,2,3\n"));
  model.Convert();
  const Target layered = model.Find("/PROP", 1);
  EXPECT_THAT(layered, HasValues({{"Iint", 12}, {"NBP", 202}, {"Vx", 1}, {"Vy", 2}, {"Vz", 3}}));
  Model plain(OnePart("*SECTION_TSHELL\n1,2,,2\n",
                      "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n"
                      "1.0,1.0,1.0,3.0\n0,0,0,0,0,0\n1,2,3\n"));
  plain.Convert();
  EXPECT_EQ(plain.Find("/PROP", 1).keyword(), "/PROP/TYPE21");
  EXPECT_THAT(plain.Find("/PROP", 1), HasValues({{"NBP", 222}, {"Vz", 3}}));
  // AOPT 0, the element's own axes, is orthotropic all the same, without a direction.
  Model own(OnePart("*SECTION_TSHELL\n1,2,,2\n",
                    "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n"
                    "1.0,1.0,1.0,0.0\n0,0,0,0,0,0\n1,2,3\n"));
  own.Convert();
  EXPECT_EQ(own.Find("/PROP", 1).keyword(), "/PROP/TYPE21");
}

TEST(ThickShellProperty, TellsAxesThatItHasNoPlaceFor) {
  // Axes by a point, a cylinder or a system, which thick shells take in LS-DYNA, have no place in
  // the block thick shell: told once (200323), their fields with them; nor the right angle from v
  // (V1, V2, V3) of AOPT 3, for the thick shell of one layer has no angle.
  const struct {
    const char* aopt;
    const char* normal;
    std::vector<std::string> told;
    std::vector<std::string> lost;
    int axes_told;
  } cases[] = {{"0.0", "0,0,0", {}, {}, 0},
               {"3.0", "0,0,1", {}, {"AOPT"}, 0},
               {"1.0", "0,0,0", {}, {}, 1},
               {"4.0", "0,0,0", {}, {}, 1},
               {"-7.0", "0,0,0", {}, {}, 1}};
  for (const auto& [aopt, normal, told, lost, axes_told] : cases) {
    SCOPED_TRACE(aopt);
    Model model(OnePart("*SECTION_TSHELL\n1,2,,2\n",
                        std::string("*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,") +
                            aopt + "\n0,0,0,0,0,0\n" + normal + "\n") +
                "*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,0,1,0\n-1,0,0\n");
    model.Convert();
    EXPECT_EQ(model.ToldFields(), told);
    std::vector<std::string> changing;
    for (const auto& [number, text] : model.Messages()) {
      if (number == 50) changing.push_back(text.substr(text.find("field ") + 6, 4));
    }
    EXPECT_EQ(changing, lost);
    const auto messages = model.Messages();
    EXPECT_EQ(std::ranges::count(messages, 323u, &std::pair<uint32_t, std::string>::first),
              axes_told);
  }
}

// ---- Beams and belts

struct BeamCase {
  std::string section;
  std::string material;
  std::string keyword;
  std::map<std::string, double> values;
};

TEST(BeamProperty, FollowsTheFormulationAndTheMaterial) {
  const BeamCase cases[] = {
      // Tubes: the outer radius and the inner one, of the diameters at both nodes.
      {"1,1,,,1\n10.0,0,4,0\n",
       kElastic,
       "/PROP/TYPE18",
       {{"L1", 5}, {"L2", 2}, {"NITRS", 2}, {"ISFLAG", 2}}},
      {"1,1,0.8123,3,1\n12.0,14.0,10.0,11.0\n",
       kElastic,
       "/PROP/TYPE18",
       {{"L1", 6.5}, {"L2", 5.25}, {"NITRS", 3}, {"ISFLAG", 2}}},
      {"1,0,,3.0,0\n2,4,6\n",
       kElastic,
       "/PROP/TYPE18",
       {{"L1", 3}, {"L2", 6}, {"NITRS", 3}, {"ISFLAG", 1}, {"Ismstr", 4}, {"Dm", 0}, {"df", 0}}},
      {"1,1,,4.0,1.7\n2,2\n", kElastic, "/PROP/TYPE18", {{"L1", 1}, {"NITRS", 25}, {"ISFLAG", 4}}},
      {"1,4,,-3,0\n2,2,2,2\n", kElastic, "/PROP/TYPE18", {{"NITRS", 0}, {"ISFLAG", 0}}},
      // A section of its own shape (CST 2) takes its widths as a rectangle does, a blank one at
      // the second node that of the first, and its points alone.
      {"1,1,,5.0,2\n4.0,0,6.0,8.0\n",
       kElastic,
       "/PROP/TYPE18",
       {{"L1", 4}, {"L2", 7}, {"NITRS", 3}, {"ISFLAG", 0}}},
      {"1,2\n5.0,2.0,3.0,0\n",
       kElastic,
       "/PROP/TYPE3",
       {{"Area", 5}, {"Iyy", 2}, {"Izz", 3}, {"Ixx", 5}}},
      {"1,2\n5.0,2.0,3.0,4.0\n", kElastic, "/PROP/TYPE3", {{"Ixx", 4}}},
      {"1,3\n0.5\n", kElastic, "/PROP/TRUSS", {{"AREA", 0.5}}},
      {"1,5\n0.5\n", kNull, "/PROP/TYPE2", {{"AREA", 0}}},
      {"1,3\n0.5\n", kNull, "/PROP/TYPE2", {{"AREA", 0.5}}},
      {"1,6\n0,0\n", kNull, "/PROP/TYPE23", {{"Imass", 0}}},
      {"1,6\n2.0,3.0,0,0.4\n",
       "*MAT_SPRING_ELASTIC\n1,5.0\n",
       "/PROP/TYPE23",
       {{"Imass", 2}, {"Volume", 2}, {"Inertia", 3}}},
      {"1,6\n2.0,3.0,0,0.4\n",
       "*MAT_CABLE_DISCRETE_BEAM\n1,1e-9\n",
       "/PROP/TYPE23",
       {{"Imass", 1}, {"AREA", 0.4}, {"Inertia", 3}}},
      {"1,6\n2.0,3.0,0,0.4\n",
       "*MAT_071\n1,1e-9\n",
       "/PROP/TYPE23",
       {{"Imass", 1}, {"AREA", 0.4}, {"Inertia", 3}}},
  };
  for (const BeamCase& c : cases) {
    SCOPED_TRACE(c.section + c.material);
    Model model(OnePart("*SECTION_BEAM\n" + c.section, c.material));
    model.Convert();
    const Target property = model.Find("/PART", 1).Ref("prop_ID");
    EXPECT_EQ(property.keyword(), c.keyword);
    EXPECT_THAT(property, HasValues(c.values));
  }
}

TEST(BeamProperty, OfAnUnmappedFormulationIsReported) {
  Model model(OnePart("*SECTION_BEAM\n1,7\n1,1,1,1\n", kElastic));
  model.Convert();
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(4, testing::EndsWith("ELFORM 7 is not converted."))));
  EXPECT_EQ(model.Find("/PART", 1).Id("prop_ID"), 0u);
}

TEST(BeamProperty, OfADiscreteBeamRefersToTheSkewOfItsSystem) {
  Model model(OnePart("*SECTION_BEAM\n1,6\n2.0,3.0,7\n", "*MAT_SPRING_ELASTIC\n1,5.0\n") +
              "*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,0,1,0\n-1,0,0\n*DEFINE_VECTOR\n7,0,0,0,0,0,1\n");
  model.Convert();
  EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"skew_ID", 7}}));
}

TEST(BeamProperty, OfASpotWeldIsASpringOfSixDirections) {
  constexpr double kPi = 3.14159265359;
  const std::string weld = "*SECTION_BEAM\n1,9,,,1.0\n10,10,0,0\n";
  Model model(OnePart(weld, "*MAT_SPOTWELD\n1,1.0,200.0,0.0,0.0\n0.3,5.0\n"));
  model.Convert();
  // The axial limit takes the place of the plastic strain at failure, which is told with the
  // block keyword and the fields that hold the limits.
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(40, testing::_),
                          testing::Pair(50, testing::AllOf(
                                                testing::HasSubstr("*MAT_SPOTWELD 1: the field EFAIL"),
                                                testing::HasSubstr("/PROP/TYPE13 DeltaMax1")))));
  const Target beam = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(beam.keyword(), "/PROP/TYPE13");
  const double area = 25 * kPi;
  EXPECT_THAT(beam, HasValues({{"Mass", area},
                               {"Inertia", 10000 * kPi * 0.03125},
                               {"K1", area * 200},
                               {"K2", area * 100},
                               {"DeltaMin1", -5},
                               {"DeltaMax1", 5},
                               {"DeltaMin2", -0.3},
                               {"DeltaMax6", 0.3},
                               {"Ifail2", 2},
                               {"H6", 1},
                               {"Ifail", 1},
                               {"Ileng", 1}}));
  // A yield stress of 0 is a hundredth of the modulus.
  EXPECT_THAT(
      beam.Ref("fct_ID11").Reals("points"),
      ElementsAre(-1.01, -2 * area, -0.01, -2 * area, 0, 0, 0.01, 2 * area, 1.01, 2 * area));
  EXPECT_EQ(beam.Id("fct_ID12"), beam.Id("fct_ID13"));
  EXPECT_EQ(beam.Id("fct_ID15"), beam.Id("fct_ID16"));
  EXPECT_EQ(beam.Ref("fct_ID14").title(), "SECTION_BEAM_1fct_ID4");
  // The diameter at the second node is that of the first unless the section gives it.
  Model first(OnePart("*SECTION_BEAM\n1,9,,,1.0\n10\n",
                      "*MAT_SPOTWELD\n1,1.0,200.0,0.0,0.0\n0.3,5.0\n"));
  first.Convert();
  EXPECT_THAT(first.Find("/PART", 1).Ref("prop_ID"), HasValues({{"Mass", area}, {"K1", area * 200}}));
  // A tube: the mean inner diameter, 4, of the first node's where the second is blank.
  for (const char* diameters : {"10,10,4,4", "10,,4"}) {
    Model tube(OnePart(std::string("*SECTION_BEAM\n1,9,,,1.0\n") + diameters + "\n",
                       "*MAT_SPOTWELD\n1,1.0,200.0,0.0,0.0\n0.3,5.0\n"));
    tube.Convert();
    EXPECT_THAT(tube.Find("/PART", 1).Ref("prop_ID"),
                HasValues({{"Mass", 21 * kPi}, {"Inertia", (10000 - 256) * kPi * 0.03125}}))
        << diameters;
  }

  // Without a modulus the curves would be infinite.
  Model soft(OnePart(weld, "*MAT_SPOTWELD\n1,1.0,0.0,0.0,5.0\n") + "*CONTROL_UNITS\nmm,ms,kg\n");
  soft.Convert();
  const Target soft_beam = soft.Find("/PART", 1).Ref("prop_ID");
  EXPECT_THAT(soft_beam, HasValues({{"Mass", area}, {"K1", 0}, {"fct_ID11", 0}, {"H1", 1}}));
  EXPECT_THAT(soft.MessageNumbers(), ElementsAre(55, 55, 55, 55));
  // Nor a yield stress: a hundredth of no modulus is none, and the weld never yields, so it has
  // its stiffnesses alone, without curves, limits or flags.
  Model elastic(OnePart(weld, "*MAT_SPOTWELD\n1,1.0,0.0,0.0,0.0\n") +
                "*CONTROL_UNITS\nmm,ms,kg\n");
  elastic.Convert();
  const Target elastic_beam = elastic.Find("/PART", 1).Ref("prop_ID");
  EXPECT_THAT(elastic_beam, HasValues({{"Mass", area}, {"K1", 0}, {"fct_ID11", 0}}));
  EXPECT_FALSE(test::HasValue(elastic_beam, "H1"));
  EXPECT_THAT(elastic.MessageNumbers(), IsEmpty());
  // Nor has a Poisson's ratio of -1 a shear stiffness: the weld gets no property.
  Model rigid(OnePart(weld, "*MAT_SPOTWELD\n1,1.0,200.0,-1.0,5.0\n") +
              "*CONTROL_UNITS\nmm,ms,kg\n");
  rigid.Convert();
  EXPECT_EQ(rigid.Find("/PART", 1).Id("prop_ID"), 0u);
  EXPECT_THAT(rigid.All("/PROP"), testing::IsEmpty());
  EXPECT_THAT(rigid.MessageNumbers(), ElementsAre(4, 55));

  Model solid(OnePart("*SECTION_BEAM\n1,9,,,0.0\n10,10,0,0\n", "*MAT_SPOTWELD\n1,1.0,200.0\n") +
              "*CONTROL_UNITS\nmm,ms,kg\n");
  solid.Convert();
  EXPECT_EQ(solid.Find("/PART", 1).Id("prop_ID"), 0u);
}

TEST(BeamProperty, OfASpotWeldYieldsInEachDirectionAsItsTubeAndMaterialGive) {
  // A solid tube of diameter 10 (wall 10) of E 200, Poisson's ratio 0.3, yield 4 and hardening
  // 10. Each stiffness and each curve's corners follow the spring's formulas of the weld, with the
  // solver's own digits of pi.
  constexpr double kPi = 3.14159265359;
  Model model(
      OnePart("*SECTION_BEAM\n1,9,,,1.0\n10,10,0,0\n", "*MAT_SPOTWELD\n1,1.0,200.0,0.3,4.0,10.0\n"));
  model.Convert();
  const Target beam = model.Find("/PART", 1).Ref("prop_ID");
  ASSERT_EQ(beam.keyword(), "/PROP/TYPE13");
  const double e = 200, yield = 4, hardening = 10, wall = 10;
  const double area = 100 * kPi * 0.25, polar = 10000, cubes = 1000;
  const double shear = e / (1.3 + 1.3);
  EXPECT_THAT(beam, HasValues({{"K3", area * shear},
                               {"K4", polar * e / 28.27433388231},
                               {"K5", polar * e * 3.0 * 0.015625},
                               {"K6", polar * e * 3.0 * 0.015625}}));
  const auto corners = [](double x, double y, double x_unit, double y_unit) {
    return std::vector<double>{-x - x_unit, -y - y_unit, -x, -y, 0, 0, x, y, x + x_unit, y + y_unit};
  };
  const auto expect_curve = [&beam](const char* attribute, const std::vector<double>& points) {
    EXPECT_THAT(beam.Ref(attribute).Reals("points"),
                testing::Pointwise(testing::DoubleNear(1e-9), points))
        << attribute;
  };
  // Shear: the yield stress halved over 0.875 of the shear modulus.
  const double shear_strain = yield * 0.5 / (shear * 0.875);
  const double shear_force = area * yield * 0.5 / 0.875;
  expect_curve("fct_ID12", corners(shear_strain, shear_force, 1, area * hardening * 5.0 * 0.0625));
  // Torsion: strains over a lever of 9 / (2 wall), moments of the tube's (D^3 - d^3) / 2 pi.
  const double twist = cubes / 6.28318530718, lever = 9.0 / (wall + wall);
  expect_curve("fct_ID14", corners(yield / e * lever, twist * yield, lever, twist * hardening));
  // Bending: (D^3 - d^3) pi / 16, turning at 4 pi yield / (3 E wall), by a unit of pi / wall.
  const double bending = cubes * kPi * 0.0625;
  expect_curve("fct_ID15", corners(yield * 4.0 * kPi / (e * 3.0 * wall), bending * yield,
                                   kPi / wall, bending * hardening));
}

TEST(BeamProperty, OfASpotWeldFailingByStressesTellsWhatItHasNoPlaceFor) {
  // The card of failure by stresses gives the plastic strain at failure, which stands where no
  // limit of a direction does; its stresses are told, and so is the other strain.
  Model model(OnePart("*SECTION_BEAM\n1,9,,,1.0\n10,10,0,0\n",
                      "*MAT_SPOTWELD_DAMAGE-FAILURE\n1,1.0,200.0,0.0,0.0\n0.3\n"
                      "0.2678,456.7,567.8,,,,,4.0\n") +
              "*CONTROL_UNITS\nmm,ms,kg\n");
  model.Convert();
  EXPECT_THAT(model.Find("/PART", 1).Ref("prop_ID"),
              HasValues({{"DeltaMin1", -0.2678}, {"DeltaMax6", 0.2678}}));
  EXPECT_THAT(model.ToldFields(), ElementsAre("EFAIL", "SIGAX", "SIGTU", "NF"));
  EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
}

TEST(BeamProperty, OfASpotWeldTellsAYieldCurveThatItHasNoPlaceFor) {
  // SIGY -8 names the yield curve 8: the spring's curves yield at one stress, E/100 here.
  Model model(OnePart("*SECTION_BEAM\n1,9,,,1.0\n10,10,0,0\n",
                      "*MAT_SPOTWELD\n1,1.0,200.0,0.3,-8,10.0\n") +
              "*DEFINE_CURVE\n8\n0,4\n1,5\n*CONTROL_UNITS\nmm,ms,kg\n");
  model.Convert();
  EXPECT_THAT(model.Messages(),
              testing::Contains(testing::Pair(50, testing::AllOf(testing::HasSubstr("the field SIGY "),
                                                        testing::HasSubstr("E/100")))));
}

TEST(MuscleProperty, OfABeamTurnsItsParametersIntoCurves) {
  Model model(OnePart("*SECTION_BEAM\n1,3\n2.0\n",
                      "*MAT_MUSCLE\n1,0.5,,3.0,4.0,0.5,0.0,0.2\n0.5,,3.0,-7,0\n") +
              "*DEFINE_CURVE\n7\n1.0,0.0\n1.5,1.0\n");
  model.Convert();
  const Target muscle = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(muscle.keyword(), "/PROP/SPR_MUSCLE");
  EXPECT_THAT(muscle, HasValues({{"Vel_max", 3},
                                 {"Damp", 0.2},
                                 {"Mass", 1},
                                 {"Scale_F", 8},
                                 {"fct_id3", 7},
                                 {"Idens", 0},
                                 {"Epsi", 0},
                                 {"Stiffness", 0},
                                 {"Xk", 0},
                                 {"Scale_t", 0},
                                 {"Scale_x", 0},
                                 {"Scale_v", 0}}));
  EXPECT_EQ(muscle.Ref("fct_id1").title(), "NewCurve_MatL156_ALM_1");
  EXPECT_THAT(muscle.Ref("fct_id1").Reals("points"), ElementsAre(0, 0.5, 1, 0.5));
  EXPECT_THAT(muscle.Ref("fct_id2").Reals("points"), ElementsAre(0, 1, 1, 1));
  const std::vector<double> passive = muscle.Ref("fct_id4").Reals("points");
  ASSERT_THAT(passive, SizeIs(204));
  EXPECT_THAT(std::vector<double>(passive.begin(), passive.begin() + 4), ElementsAre(-1, 0, 0, 0));
  EXPECT_DOUBLE_EQ(passive[2 * 26 + 1], 0.5);  // x = 0.25 over SSM 0.5
}

// Parameters of 0 are constants too: an activation of 0, and factors of 1 for the stretch and
// the rate; a stress of SSP other than 0 gives no curve.
TEST(MuscleProperty, OfABeamTakesParametersOfZeroAsConstants) {
  Model model(
      OnePart("*SECTION_BEAM\n1,3\n2.0\n", "*MAT_MUSCLE\n1,0.5,,3.0,4.0,0.5\n0,,0,0,2.0\n"));
  model.Convert();
  const Target muscle = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_THAT(muscle.Ref("fct_id1").Reals("points"), ElementsAre(0, 0, 1, 0));
  EXPECT_EQ(muscle.Ref("fct_id2").title(), "NewCurve_MatL156_SVS_1");
  EXPECT_THAT(muscle.Ref("fct_id2").Reals("points"), ElementsAre(0, 1, 1, 1));
  EXPECT_EQ(muscle.Ref("fct_id3").title(), "NewCurve_MatL156_SVR_1");
  EXPECT_THAT(muscle.Ref("fct_id3").Reals("points"), ElementsAre(0, 1, 1, 1));
  EXPECT_FALSE(muscle.Ref("fct_id4"));

  // Without a peak stress the force scales with the area alone.
  Model unstressed(
      OnePart("*SECTION_BEAM\n1,3\n2.0\n", "*MAT_MUSCLE\n1,0.5,,3.0,,0.5\n0,,0,0,2.0\n"));
  unstressed.Convert();
  EXPECT_THAT(unstressed.Find("/PART", 1).Ref("prop_ID"), HasValues({{"Scale_F", 2}}));
}

// The passive curve divides the stretch by SSM: of 0, its point at the origin is 0 over 0
// whatever CER, and the curve is told rather than made of the points beside it.
TEST(MuscleProperty, OfABeamTellsAPassiveCurveOfNoStrainAtItsPeak) {
  for (const char* rate : {"0.0", "1.0", "-1.0"}) {
    SCOPED_TRACE(rate);
    Model model(OnePart("*SECTION_BEAM\n1,3\n2.0\n",
                        std::string("*MAT_MUSCLE\n1,0.5,,3.0,4.0,0.0,") + rate + ",0.2\n0.5\n"));
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), ElementsAre(55));
    EXPECT_FALSE(model.Find("/PART", 1).Ref("prop_ID").Ref("fct_id4"));
  }
}

// SFR scales the maximum rate of strain: a curve of it, where negative, has no place in the
// property and is told; a value of 0 or more is LS-DYNA's constant 1.0, which changes nothing.
TEST(MuscleProperty, OfABeamTellsACurveThatScalesItsMaximumRateOfStrain) {
  for (const char* scale : {"-7", "", "2.0"}) {
    SCOPED_TRACE(scale);
    Model model(OnePart("*SECTION_BEAM\n1,3\n2.0\n",
                        std::string("*MAT_MUSCLE\n1,0.5,,3.0,4.0,0.5\n0,") + scale + ",0,0,2.0\n") +
                "*DEFINE_CURVE\n7\n0.0,1.0\n1.0,2.0\n");
    model.Convert();
    const std::vector<std::string> told =
        std::string(scale) == "-7" ? std::vector<std::string>{"SFR"} : std::vector<std::string>{};
    EXPECT_EQ(model.ToldFields(), told);
    EXPECT_THAT(model.Find("/PART", 1).Ref("prop_ID"), HasValues({{"Vel_max", 3}}));
  }
  // A spring's SV scales VMAX by the activation: a curve of it or a constant other than 1.
  for (const char* scale : {"-7", "2.0", "1.0", ""}) {
    SCOPED_TRACE(scale);
    Model model(OnePart("*SECTION_DISCRETE\n1\n", std::string("*MAT_SPRING_MUSCLE\n1,10.0,2.0,") +
                                                      scale + ",1.0,5.0\n0.3\n") +
                "*DEFINE_CURVE\n7\n0.0,1.0\n1.0,2.0\n");
    model.Convert();
    const bool told = std::string_view(scale) == "-7" || std::string_view(scale) == "2.0";
    EXPECT_EQ(model.ToldFields(),
              told ? std::vector<std::string>{"SV"} : std::vector<std::string>{});
    EXPECT_THAT(model.Find("/PART", 1).Ref("prop_ID"), HasValues({{"Vel_max", 2}}));
  }
}

TEST(MuscleProperty, OfABeamShiftsTheStretchOfItsCurvesAsTheirFactorsGiveIt) {
  // SVS and SSP name curve 8, whose ordinates are doubled after an offset of 0.5.
  Model model(
      OnePart("*SECTION_BEAM\n1,3\n2.0\n", "*MAT_MUSCLE\n1,0.5,,3.0,4.0,0.5\n0,,-8,0,-8\n") +
      "*DEFINE_CURVE\n8,0,0,2.0,0,0.5\n1.0,0.0\n1.5,1.0\n");
  model.Convert();
  const Target muscle = model.Find("/PART", 1).Ref("prop_ID");
  for (const char* attribute : {"fct_id2", "fct_id4"}) {
    const Target curve = muscle.Ref(attribute);
    EXPECT_EQ(curve.title(), "Recalculated_8_MAT_MUSCLE_1") << attribute;
    EXPECT_THAT(curve.Reals("points"), ElementsAre(0, 1, 0.5, 3)) << attribute;
  }
}

TEST(MuscleProperty, OfASpringRecalculatesItsCurves) {
  Model model(
      OnePart("*SECTION_DISCRETE\n1\n", "*MAT_SPRING_MUSCLE\n1,10.0,2.0,1.0,-7,5.0,-8,1.0\n0.3\n") +
      "*DEFINE_CURVE\n7\n0,1\n1,1\n*DEFINE_CURVE\n8,0,2.0,,0.1\n0.8,0\n1.2,1\n");
  model.Convert();
  const Target muscle = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(muscle.keyword(), "/PROP/TYPE46");
  EXPECT_THAT(muscle, HasValues({{"Vel_max", 2}, {"Force", 5}, {"Epsi", 1}, {"fct_id1", 7}}));
  const Target length = muscle.Ref("fct_id2");
  EXPECT_EQ(length.title(), "New_recalculated_curve_Mat_S15_TL_1");
  // The lengths that the curve's scale and offset give, 1.8 and 2.6 times L0, less L0.
  EXPECT_THAT(length.Reals("points"),
              testing::Pointwise(testing::DoubleNear(1e-12), std::vector<double>{8, 0, 16, 1}));
  const std::vector<Target> moves = model.All("/MOVE_FUNCT");
  const auto move = std::ranges::find(moves, length.id(), &Target::id);
  ASSERT_NE(move, moves.end());
  EXPECT_THAT(*move, HasValues({{"Ascalex", 1}, {"Fscaley", 1}, {"Ashiftx", 0}, {"Fshifty", 0}}));
  EXPECT_THAT(muscle.Ref("fct_id3").Reals("points"), ElementsAre(0, 1, 1, 1));
  EXPECT_THAT(muscle.Ref("fct_id4").Reals("points"), ElementsAre(0, 0, 1, 0));
}

// An FPE of 0 is the exponential passive force of FMAX, KSH and LMAX, over lengths of L0 times
// the base abscissae; it rises from nothing at a length of 0.
TEST(MuscleProperty, OfASpringOfNoPassiveCurveGeneratesIt) {
  Model model(OnePart("*SECTION_DISCRETE\n1\n",
                      "*MAT_SPRING_MUSCLE\n1,10.0,2.0,1.0,0.5,5.0,3.0,4.0\n0,0.5,2.0\n"));
  model.Convert();
  const Target passive = model.Find("/PART", 1).Ref("prop_ID").Ref("fct_id4");
  EXPECT_EQ(passive.title(), "New_curve_Mat_S15_FPE_1");
  const std::vector<double> points = passive.Reals("points");
  ASSERT_THAT(points, SizeIs(204));
  EXPECT_THAT(std::vector<double>(points.begin(), points.begin() + 4), ElementsAre(-10, 0, 0, 0));
  const double e = std::exp(1.0);
  EXPECT_DOUBLE_EQ(points[2 * 26], 2.5);
  // 5 (e^(2/0.5 x/10) - 1) / (e^2 - 1) at x = 2.5 and at x = 10.
  EXPECT_DOUBLE_EQ(points[2 * 26 + 1], 5 / (e + 1));
  EXPECT_DOUBLE_EQ(points[2 * 101], 10);
  EXPECT_DOUBLE_EQ(points[2 * 101 + 1], 5 * (e * e + 1));
}

// Positive values of A, TL and TV are constants: the activation is its own, the tension-length
// and tension-velocity factors are 1.
TEST(MuscleProperty, OfASpringTakesItsConstantsAsCurves) {
  Model model(OnePart("*SECTION_DISCRETE\n1\n",
                      "*MAT_SPRING_MUSCLE\n1,10.0,2.0,1.0,0.5,5.0,3.0,4.0\n-9\n") +
              "*DEFINE_CURVE\n9\n0,0\n1,2\n");
  model.Convert();
  const Target muscle = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(muscle.keyword(), "/PROP/TYPE46");
  EXPECT_THAT(muscle.Ref("fct_id1").Reals("points"), ElementsAre(0, 0.5, 1, 0.5));
  EXPECT_EQ(muscle.Ref("fct_id2").title(), "New_curve_Mat_S15_TL_1");
  EXPECT_THAT(muscle.Ref("fct_id2").Reals("points"), ElementsAre(0, 1, 1, 1));
  EXPECT_EQ(muscle.Ref("fct_id3").title(), "New_curve_Mat_S15_TV_1");
  EXPECT_THAT(muscle.Ref("fct_id3").Reals("points"), ElementsAre(0, 1, 1, 1));
  // A negative FPE names the curve of the passive force's share of FMAX by the relative length,
  // which the property takes as the force by the change of the length L0 of 10.
  EXPECT_EQ(muscle.Ref("fct_id4").title(), "New_recalculated_curve_Mat_S15_FPE_1");
  EXPECT_THAT(muscle.Ref("fct_id4").Reals("points"), ElementsAre(-10, 0, 0, 10));
  EXPECT_EQ(muscle.Int("Epsi"), 1);
}

// A muscle's material is its property's law: what the property has no place for is told of it,
// field by field, as of any law, and what the muscle's form leaves without effect is not. An
// initial stretch other than 1 has no place; the passive stress's constants shape nothing beside
// a passive stress of 0 or a curve of it; a spring's exponential passive force without LMAX is
// not made, and its KSH is lost.
TEST(MuscleProperty, TellsTheFieldsOfItsMaterialThatThePropertyHasNoPlaceFor) {
  const struct {
    std::string section, material;
    std::vector<std::string> told;
  } kCases[] = {
      {"*SECTION_BEAM\n1,3\n2.0\n", "*MAT_MUSCLE\n1,0.5,1.1,3.0,4.0,0.5,0.2\n0.5,,0,0,0\n",
       {"SNO"}},
      {"*SECTION_BEAM\n1,3\n2.0\n", "*MAT_MUSCLE\n1,0.5,1.0,3.0,4.0,0.5,0.2\n0.5,,0,0,2.0\n",
       {}},
      {"*SECTION_BEAM\n1,3\n2.0\n", "*MAT_MUSCLE\n1,0.5,,3.0,4.0,0.5,0.2\n0.5,,0,0,-7\n", {}},
      {"*SECTION_DISCRETE\n1\n", "*MAT_SPRING_MUSCLE\n1,10.0,2.0,1.0,0.5,5.0\n0,0,2.0\n",
       {"KSH"}},
      {"*SECTION_DISCRETE\n1\n",
       "*MAT_SPRING_MUSCLE\n1,10.0,2.0,1.0,0.5,5.0,3.0,4.0\n-7,0.5,2.0\n", {}},
      {"*SECTION_DISCRETE\n1\n",
       "*MAT_SPRING_MUSCLE\n1,10.0,2.0,1.0,0.5,5.0,3.0,4.0\n0.3,0.5,2.0\n", {}},
  };
  for (const auto& [section, material, told] : kCases) {
    Model model(OnePart(section, material) + "*DEFINE_CURVE\n7\n0.0,1.0\n1.0,2.0\n");
    model.Convert();
    EXPECT_EQ(model.ToldFields(), told) << material;
    EXPECT_THAT(model.ErrorNumbers(), IsEmpty()) << material;
  }
}

// A belt's mass is for each unit of its length: without an area, a unit one gives it the law's
// density, never one mass for each element.
TEST(SeatbeltProperty, WithoutAnAreaHasAUnitArea) {
  Model model(OnePart("*SECTION_SEATBELT\n1,0.1\n", kElastic));
  model.Convert();
  EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"Imass", 1}, {"AREA", 1}, {"Volume", 0}}));

  Model belt(OnePart("*SECTION_SEATBELT\n1,0.1\n", "*MAT_SEATBELT\n1,0.1\n2.5\n"));
  belt.Convert();
  const Target property = belt.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(property.keyword(), "/PROP/TYPE23");
  EXPECT_THAT(property, HasValues({{"Imass", 1}, {"AREA", 2.5}, {"Volume", 0}}));
}

TEST(SectionDispatch, ReportsAKeywordWithoutBuilderOnce) {
  Model model("*PART\np\n1,1,1\n*PART\nq\n2,1,2\n*SECTION_SPH_USER\n1\n" + kElastic +
              "*MAT_ELASTIC\n2,1e-9,1.0,0.3\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(1));
  EXPECT_EQ(model.Find("/PART", 2).Id("prop_ID"), 0u);
}

// ---- Discrete sections

TEST(DiscreteProperty, FillsTheSpringMaterialOfItsDirection) {
  Model elastic(OnePart("*SECTION_DISCRETE\n1,1\n", "*MAT_SPRING_ELASTIC\n1,50.0\n"));
  elastic.Convert();
  const Target part = elastic.Find("/PART", 1);
  EXPECT_EQ(part.Ref("prop_ID").keyword(), "/PROP/TYPE23");
  EXPECT_THAT(part.Ref("prop_ID"), HasValues({{"Imass", 1}, {"AREA", 1}, {"Inertia", 1e-12}}));
  EXPECT_THAT(part.Ref("mat_ID"), HasValues({{"K4", 50}, {"K1", 0}, {"RHO_I", 1e-12}}));

  Model plastic(OnePart("*SECTION_DISCRETE\n1,0\n", "*MAT_S03\n1,100.0,10.0,50.0\n"));
  plastic.Convert();
  const Target law = plastic.Find("/PART", 1).Ref("mat_ID");
  EXPECT_THAT(law, HasValues({{"K1", 100}, {"H1", 1}}));
  EXPECT_THAT(law.Ref("fct_ID11").Reals("points"),
              ElementsAre(-1.5, -60, -0.5, -50, 0, 0, 0.5, 50, 1.5, 60));
  // Without a stiffness, the spring would yield at an infinite deflection.
  Model rigid(OnePart("*SECTION_DISCRETE\n1,0\n", "*MAT_S03\n1,0,10.0,50.0\n"));
  rigid.Convert();
  EXPECT_THAT(rigid.Find("/PART", 1).Ref("mat_ID"), HasValues({{"H1", 1}, {"fct_ID11", 0}}));
  EXPECT_THAT(rigid.All("/FUNCT"), IsEmpty());

  Model nonlinear(OnePart("*SECTION_DISCRETE\n1,0\n", "*MAT_S04\n1,7,8\n") +
                  "*DEFINE_CURVE\n7\n0,0\n1,1\n*DEFINE_CURVE\n8\n0,1\n1,1\n");
  nonlinear.Convert();
  EXPECT_THAT(nonlinear.Find("/PART", 1).Ref("mat_ID"),
              HasValues({{"fct_ID11", 7}, {"fct_ID21", 8}, {"A1", 1}, {"E1", 1}}));

  Model damper(OnePart("*SECTION_DISCRETE\n1,0\n", "*MAT_DAMPER_VISCOUS\n1,3.0\n"));
  damper.Convert();
  EXPECT_THAT(damper.Find("/PART", 1).Ref("mat_ID"), HasValues({{"DAMP1", 3}, {"K1", 0}}));

  // Loading and unloading curves of the fourth direction, with the hardening of both.
  Model general(OnePart("*SECTION_DISCRETE\n1,1\n", "*MAT_SPRING_GENERAL_NONLINEAR\n1,7,8\n") +
                "*DEFINE_CURVE\n7\n0,0\n1,1\n*DEFINE_CURVE\n8\n0,0\n1,0.5\n");
  general.Convert();
  EXPECT_THAT(general.Find("/PART", 1).Ref("mat_ID"),
              HasValues({{"fct_ID14", 7}, {"fct_ID34", 8}, {"H4", 6}, {"fct_ID11", 0}}));
}

TEST(DiscreteProperty, OfAMaxwellSpringHasTheSpringLawAndReportsItsStiffness) {
  Model model(OnePart("*SECTION_DISCRETE\n1,0\n", "*MAT_SPRING_MAXWELL\n1,50.0,20.0,0.1\n"));
  model.Convert();
  const Target part = model.Find("/PART", 1);
  EXPECT_EQ(part.Ref("prop_ID").keyword(), "/PROP/TYPE23");
  const Target law = part.Ref("mat_ID");
  EXPECT_EQ(law.keyword(), "/MAT/LAW108");
  EXPECT_EQ(law.id(), 1u);
  EXPECT_THAT(law, HasValues({{"RHO_I", 1e-12}, {"K1", 0}}));
  // The values of the relaxing stiffness that the deck gives, in one error.
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(297, testing::HasSubstr("K0 50, KI 20 and BETA 0.1 are "
                                                                "not converted"))));
}

TEST(DiscreteProperty, ASpringMaterialOfAnotherSectionIsToldAndNotMade) {
  // Only a discrete section's builder fills the spring law: a discrete beam would leave it empty.
  Model model(OnePart("*SECTION_BEAM\n1,6\n2.0,3.0\n", "*MAT_SPRING_ELASTIC\n1,5.0\n"));
  model.Convert();
  EXPECT_FALSE(model.Find("/MAT/LAW108", 1));
  EXPECT_THAT(model.Find("/PART", 1), HasValues({{"mat_ID", 0}}));
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(
                  70, testing::HasSubstr("whose section is *SECTION_BEAM of ELFORM 6"))));
}

TEST(DiscreteProperty, TurnsAnInelasticSpringToCompressionWithItsScales) {
  Model model(OnePart("*SECTION_DISCRETE\n1,0\n", "*MAT_SPRING_INELASTIC\n1,7,3.0,0\n") +
              "*DEFINE_CURVE\n7,0,2.0,10.0\n0,0\n0.5,1\n1,1.5\n");
  model.Convert();
  const Target law = model.Find("/PART", 1).Ref("mat_ID");
  EXPECT_THAT(law, HasValues({{"K1", 3}}));
  const Target curve = law.Ref("fct_ID11");
  EXPECT_EQ(curve.title(), "modified_LCFD_MATS08:MAT_SPRING_INELASTIC_1");
  EXPECT_THAT(curve.Reals("points"), ElementsAre(-2, -15, -1, -10, 0, 0, 1, 0));
}

TEST(DiscreteProperty, KeepsAnInelasticSpringOnTheSideThatItsFlagNames) {
  // The curve of the positive side serves compression by default and with CTF 1, tension with
  // CTF -1; the other side bears no force.
  const struct {
    std::string ctf;
    std::vector<double> points;
  } cases[] = {{"", {-2, -15, -1, -10, 0, 0, 1, 0}},
               {"1.0", {-2, -15, -1, -10, 0, 0, 1, 0}},
               {"-1.0", {-1, 0, 0, 0, 1, 10, 2, 15}}};
  for (const auto& c : cases) {
    Model model(OnePart("*SECTION_DISCRETE\n1,0\n", "*MAT_SPRING_INELASTIC\n1,7,3.0," + c.ctf + "\n") +
                "*DEFINE_CURVE\n7,0,2.0,10.0\n0,0\n0.5,1\n1,1.5\n");
    model.Convert();
    EXPECT_EQ(model.Find("/PART", 1).Ref("mat_ID").Ref("fct_ID11").Reals("points"), c.points)
        << c.ctf;
    EXPECT_THAT(model.ToldFields(), IsEmpty()) << c.ctf;
  }
}

TEST(DiscreteProperty, TellsTheSideOfAnInelasticSpringWhoseCurveHasBothSigns) {
  // A curve through both signs is taken as it is: tension only (CTF -1) is not kept.
  for (const auto& [ctf, told] : {std::pair{"", false}, {"-1.0", true}, {"1.0", false}}) {
    SCOPED_TRACE(ctf);
    Model model(OnePart("*SECTION_DISCRETE\n1,0\n",
                        std::string("*MAT_SPRING_INELASTIC\n1,7,3.0,") + ctf + "\n") +
                "*DEFINE_CURVE\n7\n-1,-2\n0,0\n1,1.5\n");
    model.Convert();
    EXPECT_THAT(model.Find("/PART", 1).Ref("mat_ID").Ref("fct_ID11").Reals("points"),
                ElementsAre(-1, -2, 0, 0, 1, 1.5));
    EXPECT_EQ(model.ToldFields(),
              told ? std::vector<std::string>{"CTF"} : std::vector<std::string>{});
  }
}

TEST(DiscreteProperty, GivesEachSectionOfASharedSpringACopy) {
  Model model(
      "*PART\na\n1,1,1\n*PART\nb\n2,2,1\n*PART\nc\n3,3,1\n*PART\nd\n4,1,1\n"
      "*SECTION_DISCRETE\n1,0\n*SECTION_DISCRETE\n2,1\n*SECTION_DISCRETE\n3,0\n"
      "*MAT_SPRING_ELASTIC_TITLE\nspring\n1,50.0\n");
  model.Convert();
  const Target a = model.Find("/PART", 1).Ref("mat_ID"), b = model.Find("/PART", 2).Ref("mat_ID");
  const Target c = model.Find("/PART", 3).Ref("mat_ID"), d = model.Find("/PART", 4).Ref("mat_ID");
  EXPECT_EQ(a.title(), "duplicate_spring");
  EXPECT_EQ(b.title(), "duplicate_spring");
  EXPECT_EQ(c.id(), 1u);
  EXPECT_EQ(d.id(), a.id());
  EXPECT_THAT(a, HasValues({{"K1", 50}, {"K4", 0}}));
  EXPECT_THAT(b, HasValues({{"K4", 50}, {"K1", 0}}));
  EXPECT_THAT(c, HasValues({{"K1", 50}}));
}

// ---- Hourglass cards

struct HourglassCase {
  std::string cards;
  int form;
  double h;
  int isolid;
};

TEST(SolidProperty, TakesTheHourglassCards) {
  const std::string control = "*CONTROL_HOURGLASS\n6,0.2\n*CONTROL_HOURGLASS\n4,0.05\n";
  const HourglassCase cases[] = {
      {control, 1, 0.05, 5},
      {control + "*HOURGLASS\n9,2,0.03\n", 1, 0.03, 1},
      {"*HOURGLASS\n9,8,0.03\n", 1, 0.03, 24},
      {control + "*HOURGLASS\n9,0,0.03\n", 1, 0.03, 5},
      {control + "*HOURGLASS\n9,6,0.03\n", 2, 0, 18},
      {control + "*HOURGLASS\n9,6,0.03\n", 3, 0, 18},
      // Nor has the tetrahedron of ELFORM 13.
      {control + "*HOURGLASS\n9,4,0.03\n", 13, 0, 24},
      // Types 1 to 3 are the viscous formulation, 4 and 5 the stiffness one, 6 and 7 the physical
      // stabilisation: each bound of each range.
      {control + "*HOURGLASS\n9,1,0.03\n", 1, 0.03, 1},
      {control + "*HOURGLASS\n9,3,0.03\n", 1, 0.03, 1},
      {"*HOURGLASS\n9,5,0.03\n", 1, 0.03, 5},
      {control + "*HOURGLASS\n9,7,0.03\n", 1, 0.03, 24},
  };
  for (const HourglassCase& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(Printf("*PART\np\n1,1,1,,9\n*SECTION_SOLID\n1,%d\n", c.form) + kElastic + c.cards);
    model.Convert();
    EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"h", c.h}, {"ISOLID", c.isolid}}));
    // The mapping names the part's own card with the property that took its values.
    if (c.form == 1 && c.cards.find("*HOURGLASS\n") != std::string::npos) {
      EXPECT_TRUE(model.ConvertedFrom("*HOURGLASS", 9).Has("/PROP/TYPE14"));
    }
  }
  // ELFORM 2 is fully integrated whatever formulation its material gives the property.
  Model null("*PART\np\n1,1,1,,9\n*SECTION_SOLID\n1,2\n" + kNull + control +
             "*HOURGLASS\n9,6,0.03\n");
  null.Convert();
  EXPECT_THAT(null.Find("/PROP", 1), HasValues({{"h", 0}, {"ISOLID", 1}}));
  // A type of no counterpart keeps the formulation of the section, which is told.
  for (const std::string cards : {"*HOURGLASS\n9,9,0.03\n", "*CONTROL_HOURGLASS\n10,0.03\n"}) {
    Model model("*PART\np\n1,1,1,,9\n*SECTION_SOLID\n1,1\n" + kElastic + cards);
    EXPECT_THAT(model.Convert().ToldFields(), ElementsAre("IHQ")) << cards;
  }
}

TEST(SolidProperty, UsesTheHourglassControlOnlyWhereItTakesItsValues) {
  // A shell takes no hourglass card: the control's values are told as not converted. A part's
  // own card of a solid type overrides both values of the control, which then made nothing and is
  // told as left over. A solid without a card of its own takes it.
  const std::string control = "*CONTROL_HOURGLASS\n4,0.05\n";
  const std::string own = "*HOURGLASS\n9,2,0.03\n";
  const struct {
    std::string cards;
    uint32_t told;  ///< 22 for its fields, 64 as left over, 0 for nothing
  } cases[] = {
      {OnePart("*SECTION_SHELL\n1\n1.0\n", kElastic) + control, 22},
      {"*PART\np\n1,1,1,,9\n*SECTION_SOLID\n1,1\n" + kElastic + control + own, 64},
      {"*PART\np\n1,1,1\n*SECTION_SOLID\n1,1\n" + kElastic + control, 0},
      // A type that the block format lacks leaves the control's formulation in place.
      {"*PART\np\n1,1,1,,9\n*SECTION_SOLID\n1,1\n" + kElastic + control + "*HOURGLASS\n9,8\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(c.cards);
    model.Convert();
    uint32_t told = 0;
    for (const auto& [number, text] : model.Messages()) {
      if (text.starts_with("*CONTROL_HOURGLASS")) told = number;
    }
    EXPECT_EQ(told, c.told);
  }
}

TEST(HourglassCard, TellsTheValuesThatNoPropertyTakes) {
  // No property has a place for a part's own bulk viscosity; bending and warping act on shells.
  const std::string card = "*HOURGLASS\n61,4,0.0712,1,1.61,0.071,0.0813,0.0914\n";
  const struct {
    std::string section;
    std::vector<std::string> told;
  } cases[] = {
      {"*SECTION_SOLID\n1,1\n", {"IBQ", "Q1", "Q2"}},
      {"*SECTION_SOLID\n1,2\n", {"IBQ", "Q1", "Q2"}},
      {"*SECTION_SHELL\n1\n1.0\n", {"IHQ", "QM", "IBQ", "Q1", "Q2", "QB/VDC", "QW"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    Model model("*PART\np\n1,1,1,,61\n" + c.section + kElastic + card);
    model.Convert();
    EXPECT_THAT(model.ToldFields(), testing::UnorderedElementsAreArray(c.told));
  }
  // A composite part is a stack of shells: its card's control and coefficients reach no property.
  Model composite("*PART_COMPOSITE\nwall\n1,16,,0.0,,61\n1,0.5,0.0\n" + kElastic + card);
  composite.Convert();
  EXPECT_EQ(composite.Find("/PART", 1).Ref("prop_ID").keyword(), "/PROP/TYPE51");
  EXPECT_THAT(composite.ToldFields(), testing::UnorderedElementsAreArray(
                                          {"IHQ", "QM", "IBQ", "Q1", "Q2", "QB/VDC", "QW"}));
  Model solid("*PART\np\n1,1,1,,61\n*SECTION_SOLID\n1,1\n" + kElastic + card);
  solid.Convert();
  EXPECT_THAT(solid.Find("/PROP", 1), HasValues({{"h", 0.0712}, {"ISOLID", 5}}));
  // At their defaults, nothing is told.
  Model plain("*PART\np\n1,1,1,,61\n*SECTION_SOLID\n1,1\n" + kElastic +
              "*HOURGLASS\n61,4,0.0712,0,1.5,0.06\n");
  EXPECT_THAT(plain.Convert().ToldFields(), IsEmpty());
  // Of type 6, the field of shell bending is the viscous damping of an under-integrated solid,
  // which its property has no place for; a fully integrated one has no hourglass modes to damp.
  for (const auto& [form, told] : {std::pair{1, std::vector<std::string>{"QB/VDC"}}, {2, {}}}) {
    Model six(Printf("*PART\np\n1,1,1,,6\n*SECTION_SOLID\n1,%d\n", form) + kElastic +
              "*HOURGLASS\n6,6,0.1234,0,1.5,0.06,0.1,0.1\n");
    EXPECT_THAT(six.Convert().ToldFields(), testing::ElementsAreArray(told)) << form;
  }
}

TEST(HourglassCard, SharedByPartsThatTakeItAndPartsThatDoNotIsToldForThoseThatLoseIt) {
  // A thick shell's property has no place for the control that the solid's property takes: the
  // card was told as not converted, though the solid part's property held its type and its
  // coefficient.
  const std::string card = "*HOURGLASS\n1,6,1.0\n";
  const std::string shell = "*PART\nts\n1,1,1,,1\n*SECTION_TSHELL\n1,1\n";
  const std::string solid = "*PART\nsolid\n2,2,1,,1\n*SECTION_SOLID\n2,1\n";
  Model both(shell + solid + kElastic + card);
  both.Convert();
  EXPECT_THAT(both.Find("/PART", 2).Ref("prop_ID"), HasValues({{"h", 1.0}, {"ISOLID", 24}}));
  std::vector<std::pair<uint32_t, std::string>> told;
  for (const auto& [number, text] : both.Messages()) {
    if (text.starts_with("*HOURGLASS")) told.emplace_back(number, text);
  }
  EXPECT_THAT(told, ElementsAre(testing::Pair(171,
                                              "*HOURGLASS 1: the field IHQ is not converted for "
                                              "part 1 (ts); it is converted for part 2 (solid)."),
                                testing::Pair(171,
                                              "*HOURGLASS 1: the field QM is not converted for "
                                              "part 1 (ts); it is converted for part 2 (solid).")));
  // Alone, the thick shell loses both, and the solid neither.
  Model thick(shell + kElastic + card);
  EXPECT_THAT(thick.Convert().ToldFields(), testing::UnorderedElementsAre("IHQ", "QM"));
  Model brick(solid + kElastic + card);
  EXPECT_THAT(brick.Convert().ToldFields(), IsEmpty());
}

TEST(SolidProperty, IsSharedOnlyByPartsOfTheSameHourglass) {
  // a and c take the control card, b and d their own: two properties, each with its own values.
  Model model(
      "*CONTROL_HOURGLASS\n4, 0.05\n*PART\na\n1,1,1\n*PART\nb\n2,1,1,0,9\n*PART\nc\n3,1,1\n"
      "*PART\nd\n4,1,1,0,9\n*SECTION_SOLID\n1,1\n" +
      kElastic + "*HOURGLASS\n9,6,0.1\n");
  model.Convert();
  const Target a = model.Find("/PART", 1).Ref("prop_ID"), b = model.Find("/PART", 2).Ref("prop_ID");
  EXPECT_EQ(a.id(), 1u);
  EXPECT_THAT(a, HasValues({{"h", 0.05}, {"ISOLID", 5}}));
  ASSERT_NE(b.id(), a.id());
  EXPECT_EQ(b.keyword(), "/PROP/TYPE14");
  EXPECT_THAT(b, HasValues({{"h", 0.1}, {"ISOLID", 24}, {"Itetra4", 0}}));
  EXPECT_EQ(model.Find("/PART", 3).Id("prop_ID"), a.id());
  EXPECT_EQ(model.Find("/PART", 4).Id("prop_ID"), b.id());
  EXPECT_EQ(model.ConvertedFrom("*SECTION_SOLID", 1).id(), 1u);
  EXPECT_THAT(model.Report(), testing::HasSubstr("/PROP/TYPE14 (" + std::to_string(b.id())));
}

// ---- After all parts

TEST(SolidDefaults, AreWrittenForSolidAndVoidProperties) {
  Model shells(OnePart("*SECTION_SHELL\n1\n1.0\n", kElastic));
  shells.Convert();
  EXPECT_THAT(shells.All("/DEF_SOLID"), IsEmpty());
  Model voids(OnePart("*SECTION_SHELL\n1\n1.0\n", kNull));
  voids.Convert();
  ASSERT_THAT(voids.All("/DEF_SOLID"), SizeIs(1));
  EXPECT_THAT(voids.All("/DEF_SOLID")[0],
              HasValues({{"Ismstr", -2}, {"Icpre", -2}, {"Iframe", -2}}));
}

TEST(PartSensor, OnAPropertyWithoutSensorIsReported) {
  Model model(OnePart("*SECTION_SHELL\n1\n1.0\n", kElastic) + "*PART_SENSOR\n1,5,1\n");
  model.Convert();
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(4,
                                        "*PART_SENSOR was not converted: the property of "
                                        "part 1, made of *SECTION_SHELL 1, takes no sensor.")));
}

TEST(PartSensor, GivesTheSensedPartAPropertyOfItsOwn) {
  const std::string parts =
      "*PART\np\n1,1,1\n*PART\nq\n2,1,1\n*SECTION_BEAM\n1,6\n2.0,3.0\n*MAT_SPRING_ELASTIC\n1,5.0\n";
  const std::string sensor =
      "#QUARION "
      "STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n/SENSOR/TIME/5\nstart\n0.001\n/END\n";
  Model model(parts + "*PART_SENSOR\n2,5,1\n", {}, sensor);
  model.Convert();
  EXPECT_EQ(model.Find("/PART", 1).Id("prop_ID"), 1u);
  const Target own = model.Find("/PART", 2).Ref("prop_ID");
  EXPECT_EQ(own.keyword(), "/PROP/TYPE23");
  EXPECT_EQ(own.title(), "duplicate_prop_1");
  EXPECT_THAT(
      own, HasValues({{"Imass", 2}, {"Volume", 2}, {"Inertia", 3}, {"sens_ID", 5}, {"ISFLAG", 0}}));
  EXPECT_EQ(model.Find("/PROP", 1).Id("sens_ID"), 0u);

  Model alone(
      "*PART\np\n1,1,1\n*SECTION_BEAM\n1,6\n2.0,3.0\n*MAT_SPRING_ELASTIC\n1,5.0\n"
      "*PART_SENSOR\n1,5,0\n",
      {}, sensor);
  alone.Convert();
  EXPECT_THAT(alone.All("/PROP"), SizeIs(1));
  EXPECT_THAT(alone.Find("/PROP", 1), HasValues({{"sens_ID", 5}, {"ISFLAG", 1}}));
  // The property is made of the sensor too: it is no instance that made nothing.
  EXPECT_THAT(alone.MessageNumbers(), testing::Not(testing::Contains(81)));
  EXPECT_THAT(model.MessageNumbers(), testing::Not(testing::Contains(81)));
}

// The copies of a part that the force scales of its discrete elements made share its property:
// a sensor of the part switches them with it, by the one property of its own.
TEST(PartSensor, SwitchesTheCopiesOfAPartOfScaledSpringsWithIt) {
  const std::string sensor =
      "#QUARION "
      "STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n/SENSOR/TIME/5\nstart\n0.001\n/END\n";
  Model model(
      "*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n3,2.,0.,0.\n*PART\np\n1,1,1\n*PART\nq\n2,1,1\n"
      "*SECTION_DISCRETE\n1\n*MAT_SPRING_ELASTIC\n1,5.0\n*ELEMENT_DISCRETE\n1,1,1,2\n"
      "2,1,2,3,,0.5\n3,2,1,3\n*PART_SENSOR\n1,5,0\n",
      {}, sensor);
  model.Convert();
  const Target copy = model.Find("/PART", 3);
  ASSERT_EQ(copy.title(), "duplicate_p");
  const Target own = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(own.title(), "duplicate_prop_1");
  EXPECT_THAT(own, HasValues({{"sens_ID", 5}, {"ISFLAG", 1}}));
  EXPECT_EQ(copy.Id("prop_ID"), own.id());
  EXPECT_EQ(model.Find("/PART", 2).Id("prop_ID"), 1u);
  EXPECT_EQ(model.Find("/PROP", 1).Id("sens_ID"), 0u);
}

// ---- Composite parts

TEST(CompositePart, HasAPlyForEachLayerWithMaterialAndThickness) {
  Model model(
      "*PART_COMPOSITE\nwall\n1,-16,,-1.0,0.02\n"
      "1,0.5,0.0,,0,0.5,45.0,\n1,0.0,90.0,,1,0.25,-45.0,\n" +
      kElastic);
  model.Convert();
  const Target stack = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(stack.keyword(), "/PROP/TYPE51");
  EXPECT_EQ(stack.title(), "wall");
  EXPECT_THAT(stack,
              HasValues({{"Ishell", 12}, {"Ithick", 0}, {"Ip", 20}, {"Ipos", 4}, {"Z0", 0}}));
  const IdList plies = stack.Ids("plyidlist");
  ASSERT_THAT(plies, SizeIs(2));
  std::vector<std::string> titles;
  for (size_t row = 0; row < plies.size(); ++row) {
    const Target ply = stack.Ref(At("plyidlist", row));
    titles.push_back(ply.title());
    EXPECT_EQ(ply.Id("material"), 1u);
  }
  EXPECT_THAT(titles, ElementsAre("wall - ply 0", "wall - ply 1"));
  EXPECT_THAT(stack.Ref(At("plyidlist", 0)), HasValues({{"thickness1", 0.5}, {"delta_phi", 0}}));
  EXPECT_THAT(stack.Ref(At("plyidlist", 1)), HasValues({{"thickness1", 0.25}, {"delta_phi", -45}}));

  const std::vector<Target> masses = model.All("/ADMAS");
  ASSERT_THAT(masses, SizeIs(1));
  EXPECT_THAT(masses[0], HasValues({{"type", 2}, {"MASS", 0.02}}));
  EXPECT_EQ(masses[0].Text("setid_type"), "/SETS/SURF");
  EXPECT_EQ(masses[0].Ref("surf_ID").keyword(), "/SET/GENERAL");
}

// Axes about a cylinder are a solid's: the stack keeps the element's, and the cylinder is told.
TEST(CompositePart, OfAxesAboutACylinderTakesTheElementsAxes) {
  Model model(
      "*PART_COMPOSITE\nwall\n1,2\n1,0.5,0,0,1,0.5,45\n"
      "*MAT_ORTHOTROPIC_ELASTIC\n1,1.5e-6,140.0,10.0,10.0,0.3,0.3,0.3\n5.0,5.0,5.0,4\n"
      "0,0,0,1,0,0\n0,1,0,0,0,1,-30.0\n");
  model.Convert();
  const Target stack = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(stack.keyword(), "/PROP/TYPE51");
  EXPECT_THAT(stack, HasValues({{"Ip", 20}}));
  EXPECT_THAT(model.MessageNumbers(), testing::Contains(227));
}

// The added mass of a composite part goes on the elements of its id, which are the first card's:
// a later card of the id added it to them once more.
TEST(CompositePart, OfARepeatedIdAddsItsMassOnce) {
  const std::string card = "*PART_COMPOSITE\nwall\n1,-16,,-1.0,0.02\n1,0.5,0.0\n";
  Model model(card + card + kElastic);
  model.Convert();
  const std::vector<Target> masses = model.All("/ADMAS");
  ASSERT_THAT(masses, SizeIs(1));
  const Target set = masses[0].Ref("surf_ID");
  ASSERT_TRUE(set);
  EXPECT_THAT(set.Ids(At("ids", 0)), ElementsAre(1));
  // Each card has its stack, on its own part.
  EXPECT_EQ(model.Find("/PART", 1).Ref("prop_ID").keyword(), "/PROP/TYPE51");
  EXPECT_EQ(model.Find("/PART", 2).Ref("prop_ID").keyword(), "/PROP/TYPE51");
}

// The stack takes the part's shear factor as a section's rule gives it its own: LS-DYNA's 1.0
// where blank, and one above 1 is the block shell's 5/6, told.
TEST(CompositePart, TakesItsShearFactor) {
  for (const auto& [given, taken] : std::initializer_list<std::pair<std::string, double>>{
           {"0.9", 0.9}, {"0.8333", 0.8333}, {"1.0", 1.0}, {"1.2", 5.0 / 6}, {"", 1.0}}) {
    SCOPED_TRACE(given);
    Model model("*PART_COMPOSITE\nwall\n1,16," + given + "\n1,0.5,0.0\n" + kElastic);
    model.Convert();
    EXPECT_THAT(model.Find("/PART", 1).Ref("prop_ID"), HasValues({{"Ashear", taken}}));
    EXPECT_EQ(testing::Value(model.ToldFields(), testing::Contains("SHRF")), given == "1.2");
  }
}

// The long form with contact is a composite part as the other forms are: its contact card and its
// plies of a card each.
TEST(CompositePart, OfTheLongFormWithContactKeepsItsPliesAndContactThickness) {
  Model model("*PART_COMPOSITE_LONG_CONTACT\nwall\n1,-16\n,,,,0.004\n1,0.5,30.0\n1,0.25,-45.0\n" +
              kElastic);
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), testing::Not(testing::Contains(63)));
  const Target part = model.Find("/PART", 1);
  ASSERT_TRUE(part);
  EXPECT_THAT(part, HasValues({{"THICK", 0.004}}));
  const Target stack = part.Ref("prop_ID");
  EXPECT_EQ(stack.keyword(), "/PROP/TYPE51");
  ASSERT_THAT(stack.Ids("plyidlist"), SizeIs(2));
  EXPECT_THAT(stack.Ref(At("plyidlist", 0)), HasValues({{"thickness1", 0.5}, {"delta_phi", 30}}));
  EXPECT_THAT(stack.Ref(At("plyidlist", 1)), HasValues({{"thickness1", 0.25}, {"delta_phi", -45}}));
}

// A keyword holds one composite part, whose plies run to the next keyword: a ply line that leaves
// its first material blank ends neither, in any form or column layout.
TEST(CompositePart, KeepsThePliesAfterALineWhoseFirstMaterialIsBlank) {
  const std::string fixed_plies =
      "         1       0.5       0.0         0         1      0.25      45.0         0\n"
      "               0.125      90.0                   1     0.125     -45.0\n"
      "         1    0.0625      30.0\n";
  const std::string free_plies = "1,0.5,0.0,,1,0.25,45.0,\n,0.125,90.0,,1,0.125,-45.0,\n1,0.0625,30\n";
  const struct {
    std::string keyword, cards;
  } cases[] = {
      {"*PART_COMPOSITE", "1,2\n" + free_plies},
      {"*PART_COMPOSITE", "1,2\n" + fixed_plies},
      {"*PART_COMPOSITE_CONTACT", "1,2\n,,,,0.004\n" + free_plies},
      {"*PART_COMPOSITE_CONTACT", "1,2\n,,,,0.004\n" + fixed_plies},
      {"*PART_COMPOSITE_LONG",
       "1,2\n1,0.5,0.0\n1,0.25,45.0\n,0.125,90.0\n1,0.125,-45.0\n1,0.0625,30\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword + "\n" + c.cards);
    Model model(c.keyword + "\nwall\n" + c.cards + kElastic);
    model.Convert();
    ASSERT_THAT(model.All("/PART"), SizeIs(1));
    const Target stack = model.Find("/PART", 1).Ref("prop_ID");
    ASSERT_THAT(stack.Ids("plyidlist"), SizeIs(4));
    const double expected[][2] = {{0.5, 0}, {0.25, 45}, {0.125, -45}, {0.0625, 30}};
    for (size_t row = 0; row < 4; ++row) {
      EXPECT_THAT(stack.Ref(At("plyidlist", row)),
                  HasValues({{"thickness1", expected[row][0]}, {"delta_phi", expected[row][1]}}))
          << row;
    }
    // The ply of a thickness and no material is the third of the deck's.
    EXPECT_THAT(model.Messages(),
                ElementsAre(testing::Pair(125, testing::HasSubstr("gives 5 plies of a thickness; "
                                                                  "the block model takes 4"))));
  }
}

TEST(PartProperty, IsMadeOfItsSectionWhereTheMaterialIsMissing) {
  // The part is told as converted without its material; its section is not lost beside it.
  const struct {
    std::string section;
    std::string keyword;
    std::map<std::string, double> values;
  } cases[] = {
      {"*SECTION_SHELL\n4,2,,5\n1.5\n", "/PROP/TYPE1", {{"THICK", 1.5}, {"NIP", 5}}},
      {"*SECTION_SOLID\n4,1\n", "/PROP/TYPE14", {{"ISOLID", 24}}},
      {"*SECTION_BEAM\n4,1,,,1\n10.0,0,4,0\n", "/PROP/TYPE18", {{"L1", 5}, {"L2", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    Model model("*PART\np\n1,4,9\n" + c.section);
    model.Convert();
    const Target property = model.Find("/PART", 1).Ref("prop_ID");
    EXPECT_EQ(property.keyword(), c.keyword);
    EXPECT_EQ(property.id(), 4u);
    EXPECT_THAT(property, HasValues(c.values));
    EXPECT_THAT(model.Messages(),
                ElementsAre(testing::Pair(185, testing::HasSubstr("names material 9, which does not "
                                                                  "exist, in its field MID"))));
  }
}

TEST(CompositePart, TellsThePliesThatItLeavesOut) {
  // The second ply has a thickness and no material, the third a material that the deck lacks.
  Model model("*PART_COMPOSITE\nwall\n1,2\n1,0.5,0.0,,0,0.25,45.0,\n9,0.25,90.0\n" + kElastic);
  model.Convert();
  EXPECT_THAT(model.Find("/PART", 1).Ref("prop_ID").Ids("plyidlist"), SizeIs(1));
  EXPECT_THAT(
      model.Messages(),
      ElementsAre(
          testing::Pair(185, testing::HasSubstr("names material 9, which does not exist")),
          testing::Pair(125, testing::HasSubstr("gives 3 plies of a thickness; the block model "
                                                "takes 1 of them"))));
}

TEST(CompositePart, OfEachCopyHasItsOwnStack) {
  const std::string layers = "1,1.0,30.0\n";
  Model model("*PART_COMPOSITE\na\n1,2,,0.5\n" + layers + "*PART_COMPOSITE\nb\n2,2,,0.0\n" +
              layers + kElastic);
  model.Convert();
  const Target a = model.Find("/PART", 1).Ref("prop_ID"), b = model.Find("/PART", 2).Ref("prop_ID");
  EXPECT_NE(a.id(), b.id());
  EXPECT_THAT(a, HasValues({{"Ishell", 24}, {"Ipos", 0}}));
  EXPECT_THAT(b, HasValues({{"Ipos", 0}}));
  EXPECT_THAT(model.All("/ADMAS"), IsEmpty());
}

TEST(CompositePart, TakesTheFormulationAndSurfaceItCanOrTellsThem) {
  // A formulation or a reference surface that the stack cannot take is told, not made another.
  const struct {
    std::string form_and_surface;
    int ishell, ish3n, ipos;
    std::vector<std::string> told;
  } cases[] = {
      {"21,,1.0", 12, 0, 3, {}},
      {"26,,-1.0", 12, 0, 4, {}},
      // ELFORM 16 takes the under-integrated stack, as a shell section does; the membranes have no
      // stack.
      {"16", 24, 0, 0, {}},
      {"9", 24, 0, 0, {"ELFORM"}},
      {"17", 24, 30, 0, {}},
      {"18", 24, 31, 0, {}},
      {"2,,0.5", 24, 0, 0, {"NLOC"}},
      {"5", 24, 0, 0, {"ELFORM"}},
      {"13,,-0.25", 24, 0, 0, {"ELFORM", "NLOC"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form_and_surface);
    Model model("*PART_COMPOSITE\nwall\n1," + c.form_and_surface + "\n1,1.0,30.0\n" + kElastic);
    model.Convert();
    const Target stack = model.Find("/PART", 1).Ref("prop_ID");
    EXPECT_THAT(stack, HasValues({{"Ishell", c.ishell}, {"Ish3n", c.ish3n}}));
    EXPECT_EQ(stack.Int(Maybe("Ipos")), c.ipos);
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages()) {
      EXPECT_EQ(number, 22) << text;
      for (const char* field : {"ELFORM", "NLOC"})
        if (text.find("field " + std::string(field) + " ") != std::string::npos) told.push_back(field);
    }
    EXPECT_EQ(told, c.told);
  }
}

TEST(CompositePart, RefersToTheRightHandedSkewOfItsMaterialsSystem) {
  Model model(
      "*PART_COMPOSITE\nwall\n1,2\n1,1.0,30.0\n"
      "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,-7.0\n\n\n"
      "*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,0,1,0\n-1,0,0\n");
  model.Convert();
  const Target stack = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_THAT(stack, HasValues({{"Ip", 0}}));
  const Target skew = stack.Ref("SKEW_CSID");
  ASSERT_TRUE(skew);
  EXPECT_EQ(skew.id(), model.conversion().renumbering.GetConvertedSystemId(7));
  ExpectRightHandedAlong(skew, {0, 1, 0});
}

TEST(CompositePart, TakesTheAxesOfItsFirstMaterial) {
  Model model(
      "*PART_COMPOSITE\nwall\n1,2\n1,1.0,30.0\n"
      "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,3.0\n0,0,0,0,0,0\n1.0,2.0,3.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/PART", 1).Ref("prop_ID"),
              HasValues({{"Ip", 23}, {"Vx", 1}, {"Vy", 2}, {"Vz", 3}}));
  // AOPT 2: the first axis is the vector A, projected on the shell as the stack's reference
  // vector.
  Model by_vectors(
      "*PART_COMPOSITE\nwall\n1,2\n1,1.0,30.0\n"
      "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,2.0\n0,0,0,4.0,5.0,6.0\n\n");
  by_vectors.Convert();
  EXPECT_THAT(by_vectors.Find("/PART", 1).Ref("prop_ID"),
              HasValues({{"Ip", 0}, {"Vx", 4}, {"Vy", 5}, {"Vz", 6}}));
  // AOPT 0 and 1: the element's axes, for a point has no place on the stack.
  for (const char* aopt : {"0.0", "1.0"}) {
    Model by_element(
        "*PART_COMPOSITE\nwall\n1,2\n1,1.0,30.0\n"
        "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0," +
        std::string(aopt) + "\n0,0,0,4.0,5.0,6.0\n1.0,2.0,3.0\n");
    by_element.Convert();
    EXPECT_THAT(by_element.Find("/PART", 1).Ref("prop_ID"), HasValues({{"Ip", 20}})) << aopt;
  }
}



// A curve or sensor that a spring's, damper's or muscle's field names and the deck lacks is told
// once at its card, by the deck's field; the property is made without it.
TEST(Properties, TellTheFieldThatNamesACurveOrSensorThatTheDeckLacks) {
  const std::string discrete = "*SECTION_DISCRETE\n1,0\n*PART\np\n1,1,1\n";
  const std::string beam = "*SECTION_BEAM\n1,3\n1.0\n*PART\np\n1,1,1\n";
  const struct {
    std::string deck;
    std::string told;
    int line;
  } cases[] = {
      {discrete + "*MAT_SPRING_NONLINEAR_ELASTIC\n1,77\n", "curve 77, which does not exist, in its field LCD;", 8},
      {discrete + "*MAT_SPRING_NONLINEAR_ELASTIC\n1,,77\n", "curve 77, which does not exist, in its field LCR;", 8},
      {discrete + "*MAT_DAMPER_NONLINEAR_VISCOUS\n1,77\n", "curve 77, which does not exist, in its field LCDR;", 8},
      {discrete + "*MAT_SPRING_GENERAL_NONLINEAR\n1,77\n", "curve 77, which does not exist, in its field LCDL;", 8},
      {discrete + "*MAT_SPRING_GENERAL_NONLINEAR\n1,,77\n", "curve 77, which does not exist, in its field LCDU;", 8},
      {discrete + "*MAT_SPRING_MUSCLE\n1,1.0,1.0,1.0,-77,1.0,1.0,1.0\n0.0,1.0,1.0\n",
       "curve 77, which does not exist, in its field A;", 8},
      {beam + "*MAT_MUSCLE\n1,1.0e-6,,1.0,1.0,,,1.0\n-77,,1.0,1.0,1.0\n",
       "curve 77, which does not exist, in its field ALM;", 10},
      {discrete + "*MAT_SPRING_ELASTIC\n1,10.0\n*PART_SENSOR\n1,77,0\n",
       "*PART_SENSOR names sensor 77, which does not exist, in its field SIDA;", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deck);
    Model model(c.deck);
    model.Convert();
    EXPECT_THAT(test::MessagesOfMissing(model, 77),
                ElementsAre(testing::FieldsAre(185u, c.line, testing::HasSubstr(c.told))));
  }
}

// A force curve of one point gives a spring or damper no law of its force: the law takes the
// curve as written, and the material's card tells it with the field and what takes it. Two points
// are a law.
TEST(Properties, TellASpringsForceCurveOfOnePoint) {
  using testing::_;
  using testing::AllOf;
  using testing::Contains;
  using testing::HasSubstr;
  using testing::Not;
  const std::string discrete =
      "*SECTION_DISCRETE\n1,0\n*PART\np\n1,1,1\n*DEFINE_CURVE\n77\n0,0\n"
      "*DEFINE_CURVE\n78\n0,0\n1,10\n";
  const struct {
    std::string material;
    std::string told;
  } cases[] = {
      {"*MAT_SPRING_NONLINEAR_ELASTIC\n1,77\n", "curve 77 that LCD names gives one point"},
      {"*MAT_DAMPER_NONLINEAR_VISCOUS\n1,77\n", "curve 77 that LCDR names gives one point"},
      {"*MAT_SPRING_GENERAL_NONLINEAR\n1,77,78\n", "curve 77 that LCDL names gives one point"},
      {"*MAT_SPRING_GENERAL_NONLINEAR\n1,78,77\n", "curve 77 that LCDU names gives one point"},
      {"*MAT_SPRING_NONLINEAR_ELASTIC\n1,78\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    Model model(discrete + c.material);
    model.Convert();
    if (c.told.empty()) {
      EXPECT_THAT(model.MessageNumbers(), Not(Contains(286u)));
      continue;
    }
    EXPECT_THAT(model.MessagePlaces(), Contains(testing::FieldsAre(286u, _, 15)));
    EXPECT_THAT(model.Messages(),
                Contains(testing::Pair(286u, AllOf(HasSubstr(c.told), HasSubstr("/MAT/LAW108")))));
  }
}

// A spring's curve may be a function of the block deck, whose /MOVE_FUNCT moves function 50 to
// (0.5, 0.25) and (2.5, 3.25): the spring makes of it what it makes of curve 70 of those points,
// and a function of one point is told as a curve of one point is.
TEST(DiscreteProperty, TakesTheFunctionsOfTheBlockDeckAsCurvesOfTheDeck) {
  const std::string twin = "*DEFINE_CURVE\n70\n0.5,0.25\n2.5,3.25\n";
  std::vector<double> points[2];
  for (const bool from_block : {true, false}) {
    SCOPED_TRACE(from_block ? "function 50" : "curve 70");
    Model model(OnePart("*SECTION_DISCRETE\n1,0\n",
                        Printf("*MAT_SPRING_INELASTIC\n1,%d,3.0,0\n", from_block ? 50 : 70)) +
                    (from_block ? "" : twin),
                {}, test::BlockDeckOfMovedFunctions());
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const Target curve = model.Find("/PART", 1).Ref("mat_ID").Ref("fct_ID11");
    EXPECT_EQ(curve.title(), "modified_LCFD_MATS08:MAT_SPRING_INELASTIC_1");
    points[from_block] = curve.Reals("points");
  }
  EXPECT_THAT(points[1], ElementsAre(0.5, 0.25, 2.5, 3.25));
  EXPECT_EQ(points[0], points[1]);

  std::string block = test::BlockDeckOfMovedFunctions();
  block.insert(block.rfind("/END"), "/FUNCT/52\none point\n" + Printf("%20s%20s\n", "0.0", "1.0"));
  Model one(OnePart("*SECTION_DISCRETE\n1,0\n", "*MAT_SPRING_NONLINEAR_ELASTIC\n1,52\n"), {},
            block);
  one.Convert();
  EXPECT_THAT(one.Messages(), ElementsAre(testing::Pair(
                                  286u, testing::HasSubstr("the curve 52 that LCD names gives one "
                                                           "point"))));
}

// A spring's force curve has no default: a blank or 0 names none, and the spring bears no force.
// It is converted all the same and told as an error that changes the model, naming the field and
// the law's field left blank.
TEST(DiscreteProperty, TellsAForceCurveLeftBlank) {
  for (const auto& [material, field] :
       {std::pair{"*MAT_SPRING_INELASTIC\n1,0,3.0,0\n", "LCFD"},
        {"*MAT_SPRING_NONLINEAR_ELASTIC\n1\n", "LCD"}}) {
    SCOPED_TRACE(material);
    Model model(OnePart("*SECTION_DISCRETE\n1,0\n", material));
    model.Convert();
    EXPECT_THAT(model.Messages(),
                ElementsAre(testing::Pair(
                    50u, testing::AllOf(testing::HasSubstr("the field " + std::string(field) +
                                                           " is not converted"),
                                        testing::HasSubstr("blank or 0 and names no curve"),
                                        testing::HasSubstr("/MAT/LAW108 fct_ID11")))));
  }
}

// A muscle's curves may be functions of the block deck, moved by their /MOVE_FUNCT to (0.5, 0.25)
// and (2.5, 3.25) before their abscissae are mapped, as a curve's factors are.
TEST(MuscleProperty, RecalculatesTheFunctionsOfTheBlockDeck) {
  Model model(
      OnePart("*SECTION_BEAM\n1,3\n2.0\n", "*MAT_MUSCLE\n1,0.5,,3.0,4.0,0.5\n0,,-50,0,-50\n") +
          "*PART\nq\n2,2,2\n*SECTION_DISCRETE\n2\n"
          "*MAT_SPRING_MUSCLE\n2,10.0,2.0,1.0,0.5,5.0,-50,-50\n0.3\n",
      {}, test::BlockDeckOfMovedFunctions());
  model.Convert();
  EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
  const Target beam = model.Find("/PART", 1).Ref("prop_ID");
  for (const char* attribute : {"fct_id2", "fct_id4"}) {
    SCOPED_TRACE(attribute);
    const Target curve = beam.Ref(attribute);
    EXPECT_EQ(curve.title(), "Recalculated_50_MAT_MUSCLE_1");
    EXPECT_THAT(curve.Reals("points"), ElementsAre(-0.5, 0.25, 1.5, 3.25));
  }
  // The lengths less L0, of 10, and the speeds by VMAX, of 2.
  const Target spring = model.Find("/PART", 2).Ref("prop_ID");
  EXPECT_THAT(spring.Ref("fct_id2").Reals("points"), ElementsAre(-5, 0.25, 15, 3.25));
  EXPECT_THAT(spring.Ref("fct_id3").Reals("points"), ElementsAre(1, 0.25, 5, 3.25));

  // A curve that neither deck gives is told, and the spring goes without it.
  Model missing(OnePart("*SECTION_DISCRETE\n1\n",
                        "*MAT_SPRING_MUSCLE\n1,10.0,2.0,1.0,0.5,5.0,-99,1.0\n0.3\n"),
                {}, test::BlockDeckOfMovedFunctions());
  missing.Convert();
  EXPECT_THAT(
      test::MessagesOfMissing(missing, 99),
      ElementsAre(testing::FieldsAre(185u, testing::_, testing::HasSubstr("in its field TL;"))));
  EXPECT_FALSE(missing.Find("/PART", 1).Ref("prop_ID").Ref("fct_id2"));
}

// A Hill solid whose axes come from a system or from vectors a and d, on a solid property that
// has no place for axes, is told by the fields that give them; the material is LS-DYNA's of
// shells (its solids take *MAT_HILL_3R_3D), which the part's error tells.
TEST(SolidProperties, TellMaterialAxesThatThePropertyCannotHold) {
  const std::string solid =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "*PART\nh\n1,7,1\n*SECTION_SOLID\n7,1\n*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n"
      "*DEFINE_COORDINATE_SYSTEM\n4,0,0,0,1,0,0\n0,1,0\n"
      "*MAT_HILL_3R\n1,7.85e-9,210000,0.3,1,500\n1.2,1.1,1.3\n";
  const struct {
    const char* axes;
    const char* told;
  } cases[] = {
      {"-4\n", "AOPT -4 (coordinate system 4) are not converted for the /PROP/TYPE14 7 of part 1"},
      {"2.0\n0,0,0,1,1,0\n0,0,0,0,1,1\n", "AOPT 2 with A1, A2, A3 and D1, D2, D3 are not"},
  };
  for (const auto& [axes, told] : cases) {
    Model model(solid + axes);
    model.Convert();
    ASSERT_TRUE(model.Find("/PROP/TYPE14", 7)) << axes;
    const auto messages = model.Messages();
    ASSERT_EQ(messages.size(), 2u) << axes;
    // The part's message stands at its card, ahead of the material's.
    EXPECT_EQ(messages[1].first, 244u);
    EXPECT_THAT(messages[1].second, testing::HasSubstr(told));
    EXPECT_EQ(messages[0].first, kMaterialOfAnotherKind.number);
  }
}

// A spring's curve that is a function of a block deck in kg, m, s, from (0, 0) to (1, 1), is
// copied with its abscissae and ordinates put into the deck's units: a force by deflection or by
// its rate along a translation (DRO 0), a moment by angle or by its rate about a rotation (DRO 1),
// a scale of the force, of no unit, by the rate. The ratios of each system of units are written
// from the units themselves.
TEST(DiscreteProperty, PutsTheFunctionsOfABlockDeckOfOtherUnitsIntoTheDecksUnits) {
  const struct {
    int dro;
    std::string material;
    const char* attribute;   ///< Of the law, that names the copy.
    bool of_rate, of_force;  ///< Whether the abscissa is a rate, the ordinate a force or moment.
    bool of_tension = false;  ///< Whether the law's curve starts at (-1, 0) before the function's.
  } cases[] = {
      {0, "*MAT_SPRING_NONLINEAR_ELASTIC\n1,50,50\n", "fct_ID11", false, true},
      {0, "*MAT_SPRING_NONLINEAR_ELASTIC\n1,50,50\n", "fct_ID21", true, false},
      {1, "*MAT_SPRING_NONLINEAR_ELASTIC\n1,50,50\n", "fct_ID14", false, true},
      {1, "*MAT_SPRING_NONLINEAR_ELASTIC\n1,50,50\n", "fct_ID24", true, false},
      {0, "*MAT_DAMPER_NONLINEAR_VISCOUS\n1,50\n", "fct_ID41", true, true},
      {1, "*MAT_DAMPER_NONLINEAR_VISCOUS\n1,50\n", "fct_ID44", true, true},
      {0, "*MAT_SPRING_GENERAL_NONLINEAR\n1,50,50\n", "fct_ID11", false, true},
      {1, "*MAT_SPRING_GENERAL_NONLINEAR\n1,50,50\n", "fct_ID34", false, true},
      // An inelastic spring of tension (CTF -1), its curve kept and a point of no force before it.
      {0, "*MAT_SPRING_INELASTIC\n1,50,30.0,-1.0\n", "fct_ID11", false, true, true},
      {1, "*MAT_SPRING_INELASTIC\n1,50,30.0,-1.0\n", "fct_ID14", false, true, true},
  };
  for (const test::UnitRatios& units : test::kOtherUnits) {
    for (const auto& c : cases) {
      SCOPED_TRACE(Printf("%s DRO %d %s %s", units.card, c.dro, c.material.c_str(), c.attribute));
      Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n*NODE\n1\n2,1.\n" +
                      OnePart(Printf("*SECTION_DISCRETE\n1,%d\n", c.dro), c.material) +
                      "*ELEMENT_DISCRETE\n1,1,1,2\n",
                  {}, test::BlockDeckOfEachKind());
      model.Convert();
      const Target function = model.Find("/PART", 1).Ref("mat_ID").Ref(c.attribute);
      ASSERT_TRUE(function);
      const bool rotational = c.dro == 1;
      const double x = (rotational ? 1 : units.length) / (c.of_rate ? units.time : 1);
      const double y = c.of_force ? units.mass * units.length * (rotational ? units.length : 1) /
                                        (units.time * units.time)
                                  : 1;
      std::vector<double> expected{0, 0, x, y};
      if (c.of_tension) expected.insert(expected.begin(), {-1, 0});
      EXPECT_THAT(function.Reals("points"),
                  testing::Pointwise(testing::DoubleNear(1e-15), expected));
    }
  }
}

// A discrete element's factor S scales its spring's force: the elements of a factor take a copy of
// their part whose law has S times the stiffness, and S times the factor of the force curve, whose
// blank is 1; a spring of force curves takes copies of its curves, S times their forces.
TEST(DiscreteProperty, OfAScaledElementScalesTheForceOfItsSpringInACopyOfItsLaw) {
  const std::string elements = "*NODE\n1\n2,1.\n*ELEMENT_DISCRETE\n1,1,1,2,0,2.5\n2,1,1,2\n";
  for (const char* material :
       {"*MAT_SPRING_ELASTOPLASTIC\n1,40.0,4.0,10.0\n", "*MAT_SPRING_INELASTIC\n1,7,30.0\n"}) {
    SCOPED_TRACE(material);
    Model model(OnePart("*SECTION_DISCRETE\n1,0\n", material) + elements +
                "*DEFINE_CURVE\n7\n0,0\n1,5\n");
    model.Convert();
    const Target law = model.Find("/PART", 1).Ref("mat_ID");
    std::vector<Target> copies;
    for (const Target& part : model.All("/PART"))
      if (part.id() != 1) copies.push_back(part);
    ASSERT_THAT(copies, SizeIs(1));
    const Target scaled = copies[0].Ref("mat_ID");
    ASSERT_TRUE(scaled);
    ASSERT_NE(scaled.id(), law.id());
    EXPECT_EQ(scaled.Id("fct_ID11"), law.Id("fct_ID11"));
    EXPECT_NE(law.Id("fct_ID11"), 0u);
    EXPECT_THAT(law, HasValues({{"F1", 0}}));
    EXPECT_THAT(scaled, HasValues({{"K1", 2.5 * law.Real("K1")}, {"F1", 2.5}}));
  }
  // The curve's copy scales its forces; the unscaled element keeps the curve itself.
  Model curves(OnePart("*SECTION_DISCRETE\n1,0\n", "*MAT_SPRING_NONLINEAR_ELASTIC\n1,7\n") +
               elements + "*DEFINE_CURVE\n7,,,3.0\n0,0\n1,5\n");
  curves.Convert();
  const Target law = curves.Find("/PART", 1).Ref("mat_ID");
  EXPECT_EQ(law.Id("fct_ID11"), 7u);
  std::vector<Target> copies;
  for (const Target& part : curves.All("/PART"))
    if (part.id() != 1) copies.push_back(part);
  ASSERT_THAT(copies, SizeIs(1));
  const Target function = copies[0].Ref("mat_ID").Ref("fct_ID11");
  ASSERT_TRUE(function);
  EXPECT_NE(function.id(), 7u);
  EXPECT_THAT(function.Reals("points"), ElementsAre(0, 0, 1, 5));
  const Target move = function.Ref(Maybe("SUBGRP_MOVE_FUNCT"));
  ASSERT_TRUE(move);
  EXPECT_THAT(move, HasValues({{"Fscaley", 3.0 * 2.5}}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
