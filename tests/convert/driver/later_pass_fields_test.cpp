/*
 * Builds small keyword decks in memory, converts each one and checks which warnings about a single
 * material field come out. The decks differ in which kinds of part share the material, so a field
 * can be taken by every part, by some of them or by none of those on one material. One helper
 * assembles the deck and another filters the messages of a converted model down to one field.
 * Conversion has to run before either the messages or the made cards are inspected, and each case
 * gets its own model so that no message carries over.
 */
#include <string>

#include "convert/kit/conversion_kit.hpp"
#include "runtime/text/format.hpp"

// A field that the material pass has no place for may still reach the model through the property
// of a part that uses the material: it is told as lost only for the parts whose property does not
// take it.

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

// Nodes 1 to 8 are the corners of a unit cube, which the solids use whole and the shells by its
// face 1-2-3-4. Node 9 lies outside the cube at x = 2, so a beam from node 1 to node 9 has a
// length of 2.
const std::string kNodes =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n9,2,0,0\n";
/// Part 1 of shells on section 1, part 2 of solids on section 2, both of material 5.
std::string ShellAndSolid(const std::string& shell_section, const std::string& material,
                          bool with_solid) {
  // The part card is fixed to section 1 and material 5, so the two strings passed in must define
  // those ids. They are joined as they stand, and each must end with a line break or its last card
  // would run into the next keyword.
  std::string cards = "*CONTROL_UNITS\nmm,ms,kg\n" + kNodes + shell_section + material +
                      "*PART\nshell\n1,1,5\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  // Part 2 has its own section but shares material 5, so one material field meets two kinds of
  // property in the same deck.
  if (with_solid)
    cards += "*SECTION_SOLID\n2,1\n*PART\nsolid\n2,2,5\n*ELEMENT_SOLID\n2,2,1,2,3,4,5,6,7,8\n";
  return cards;
}

/// The warnings that name the field, 200022 and 200171.
std::vector<std::pair<uint32_t, std::string>> ToldOf(const Model& model, const std::string& field) {
  std::vector<std::pair<uint32_t, std::string>> told;
  for (const auto& [number, text] : model.Messages()) {
    // Both message numbers are kept, so an empty result means that the field was reported neither
    // as lost everywhere nor as lost for some parts. The space after the name stops a short name
    // from matching a longer one that begins with it: "MU" does not match "the field MUX ".
    if ((number == kFieldNotConverted.number || number == kFieldNotConvertedForParts.number) &&
        text.find("the field " + field + " ") != std::string::npos)
      told.emplace_back(number, text);
  }
  return told;
}

// Checks both the silence and the value. Without the value check, a field dropped with no warning
// at all would pass.
TEST(LaterPassFields, AFieldThatEveryPartsPropertyTakesIsNotToldAsLost) {
  const std::string kShell = "*SECTION_SHELL\n1,2,1.0,3\n1.0,1.0,1.0,1.0\n";
  struct Case {
    const char* name;
    std::string cards;
    const char* field;
    const char* keyword;
    /// 0 for the only one of its keyword.
    uint32_t id;
    const char* attribute;
    // The value expected on the made card, which need not equal the one on the material card: a
    // DAMP of 0.0567 arrives as 0.0567, while a NUMINT of 2.0 arrives as a Pthickfail of 0.75.
    double value;
  };
  const Case cases[] = {
      {"a fabric's damping goes to its shell's property",
       ShellAndSolid(
           "*SECTION_SHELL\n1,9\n1.0,1.0,1.0,1.0\n",
           "*MAT_FABRIC\n5,1.0e-9,1000.0,1000.0,0.0,0.3,0.3\n400.0,0,0,0,0,0,0,0.0567\n0\n", false),
       "DAMP", "/PROP", 1, "Dm", 0.0567},
      {"a rubber's damping goes to its solid's property",
       "*CONTROL_UNITS\nmm,ms,kg\n" + kNodes +
           "*SECTION_SOLID\n2,1\n*PART\nsolid\n2,2,5\n*ELEMENT_SOLID\n2,2,1,2,3,4,5,6,7,8\n"
           "*DEFINE_CURVE\n8\n0,0\n1,1\n*MAT_SIMPLIFIED_RUBBER/FOAM\n5,1.0e-9,2000.0,0.0567\n"
           "1.0,1.0,1.0,8\n",
       "MU", "/PROP", 2, "Mu", 0.0567},
      {"the failed points of a modified plasticity go to the shell's failure card",
       ShellAndSolid(kShell,
                     "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY\n"
                     "5,7.8e-9,210000,0.3,200.0,1000.0,0.5\n0,0,0,0,0,0,0,2.0\n",
                     false),
       "NUMINT", "/FAIL/GENE1", 0, "Pthickfail", 0.75},
      {"a weld beam's property takes the weld's force at failure",
       "*CONTROL_UNITS\nmm,ms,kg\n" + kNodes +
           "*SECTION_BEAM\n1,9,1.0,2,1.0\n5.0,5.0\n*MAT_SPOTWELD\n5,7.8e-6,210.0,0.3,0.2,1.0\n"
           "0,15.0\n*PART\nweld\n1,1,5\n*ELEMENT_BEAM\n1,1,1,9\n",
       "NRR", "/PROP", 1, "DeltaMax1", 15.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model(c.cards);
    model.Convert();
    EXPECT_THAT(ToldOf(model, c.field), IsEmpty());
    const std::vector<Target> all = model.All(c.keyword);
    // With id 0 the card is looked up by keyword alone and must be the only one. If there are none
    // or several, an empty target is compared instead of an arbitrary pick.
    const Target made = c.id != 0         ? model.Find(c.keyword, c.id)
                        : all.size() == 1 ? all[0]
                                          : Target();
    EXPECT_THAT(made, HasValues({{c.attribute, c.value}}));
  }
}

TEST(LaterPassFields, AFieldThatSomePartsPropertiesTakeIsToldForTheOthersAlone) {
  struct Case {
    const char* name;
    std::string cards;
    const char* field;
    std::string told;
  };
  const std::string kShell = "*SECTION_SHELL\n1,2,1.0,3\n1.0,1.0,1.0,1.0\n";
  // The cases cover both directions: NUMINT is kept by the shell and lost by the solid, while the
  // damping of the rubber and the foam is kept by the solid and lost by the shell. The case with a
  // beam has two losing parts, which the text joins with "and".
  const Case cases[] = {
      {"the failed points of a modified plasticity on a shell and a solid",
       ShellAndSolid(kShell,
                     "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY\n"
                     "5,7.8e-9,210000,0.3,200.0,1000.0,0.5\n0,0,0,0,0,0,0,2.0\n",
                     true),
       "NUMINT",
       "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY 5: the field NUMINT is not converted for part "
       "2 (solid); it is converted for part 1 (shell)."},
      {"the failed points of a modified plasticity on a shell, a solid and a beam",
       ShellAndSolid(kShell,
                     "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY\n"
                     "5,7.8e-9,210000,0.3,200.0,1000.0,0.5\n0,0,0,0,0,0,0,2.0\n",
                     true) +
           "*SECTION_BEAM\n3,1\n*PART\nbeam\n3,3,5\n*ELEMENT_BEAM\n3,3,1,9\n",
       "NUMINT",
       "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY 5: the field NUMINT is not converted for part "
       "2 (solid) and part 3 (beam); it is converted for part 1 (shell)."},
      {"a rubber's damping on a shell and a solid",
       ShellAndSolid(kShell,
                     "*DEFINE_CURVE\n8\n0,0\n1,1\n*MAT_SIMPLIFIED_RUBBER/FOAM\n"
                     "5,1.0e-9,2000.0,0.0567\n1.0,1.0,1.0,8\n",
                     true),
       "MU",
       "*MAT_SIMPLIFIED_RUBBER/FOAM 5: the field MU is not converted for part 1 (shell); it is "
       "converted for part 2 (solid)."},
      {"a foam's damping on a shell and a solid",
       ShellAndSolid(kShell,
                     "*DEFINE_CURVE\n8\n0,0\n1,1\n*MAT_LOW_DENSITY_FOAM\n"
                     "5,1.0e-9,2000.0,8,,,,0.0567\n",
                     true),
       "DAMP",
       "*MAT_LOW_DENSITY_FOAM 5: the field DAMP is not converted for part 1 (shell); it is "
       "converted for part 2 (solid)."},
      {"a weld's force at failure on a weld beam and a solid",
       "*CONTROL_UNITS\nmm,ms,kg\n" + kNodes +
           "*SECTION_BEAM\n1,9,1.0,2,1.0\n5.0,5.0\n*MAT_SPOTWELD\n5,7.8e-6,210.0,0.3,0.2,1.0\n"
           "0,15.0\n*PART\nweld\n1,1,5\n*ELEMENT_BEAM\n1,1,1,9\n*SECTION_SOLID\n2,1\n*PART\nhex\n"
           "2,2,5\n*ELEMENT_SOLID\n2,2,1,2,3,4,5,6,7,8\n",
       "NRR",
       "*MAT_SPOTWELD 5: the field NRR is not converted for part 2 (hex); it is converted for part "
       "1 (weld)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model(c.cards);
    model.Convert();
    // ElementsAre with a single pair demands exactly one message about the field, so a second one
    // saying that it is lost everywhere would fail too.
    EXPECT_THAT(ToldOf(model, c.field),
                testing::ElementsAre(Pair(kFieldNotConvertedForParts.number, c.told)));
  }
}

TEST(LaterPassFields, TheMaterialsThatLoseAFieldEverywhereAreStillNamedTogether) {
  // Fabric 5 is on a shell, whose property takes its damping; fabrics 6 and 7 are on beams, whose
  // property has no place for it. The message that named 5 first names the two that lose it.
  const std::string fabric =
      "*MAT_FABRIC\n%d,1.0e-9,1000.0,1000.0,0.0,0.3,0.3\n"
      "400.0,0,0,0,0,0,0,0.0567\n0\n";
  // Part and material ids differ here: part 3 uses fabric 6 and part 4 uses fabric 7, both on beam
  // section 3.
  Model model("*CONTROL_UNITS\nmm,ms,kg\n" + kNodes + "*SECTION_SHELL\n1,9\n1.0,1.0,1.0,1.0\n" +
              Printf(fabric.c_str(), 5) + Printf(fabric.c_str(), 6) + Printf(fabric.c_str(), 7) +
              "*SECTION_BEAM\n3,1\n*PART\nshell\n1,1,5\n*PART\nb\n3,3,6\n*PART\nc\n4,3,7\n"
              "*ELEMENT_SHELL\n1,1,1,2,3,4\n*ELEMENT_BEAM\n3,3,1,9\n4,4,1,9\n");
  model.Convert();
  // The expected text stops before the line number, so the check does not depend on where the
  // cards stand in the deck.
  EXPECT_THAT(ToldOf(model, "DAMP"),
              Contains(Pair(kFieldNotConverted.number,
                            HasSubstr("*MAT_FABRIC 6: the field DAMP is not converted. 2 cards "
                                      "give it: 6 at line"))));
  // The check above is met by one fitting message, so this one rules out a further message that
  // names fabric 5 after its keyword.
  EXPECT_THAT(ToldOf(model, "DAMP"), Not(Contains(Pair(testing::_, HasSubstr("FABRIC 5")))));
}

TEST(LaterPassFields, AFieldLostForManyPartsNamesSomeTwentyAndCountsTwoOrMoreOthers) {
  // One shell takes the failed points; 21 or 22 solids lose them. One more than twenty is named
  // rather than counted as "1 others".
  const auto cards = [](int solids) {
    // The helper's own solid is left out, so the losing parts are exactly those added below, and
    // section 2 has to be given here for them.
    std::string text = ShellAndSolid("*SECTION_SHELL\n1,2,1.0,3\n1.0,1.0,1.0,1.0\n",
                                     "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY\n"
                                     "5,7.8e-9,210000,0.3,200.0,1000.0,0.5\n0,0,0,0,0,0,0,2.0\n",
                                     false) +
                       "*SECTION_SOLID\n2,1\n";
    // Ids start at 11, clear of the shell's part 1 and element 1, and each solid's element takes
    // the id of its part.
    for (int part = 11; part < 11 + solids; ++part)
      text += Printf("*PART\ns%d\n%d,2,5\n*ELEMENT_SOLID\n%d,%d,1,2,3,4,5,6,7,8\n", part, part,
                     part, part);
    return text;
  };
  std::string twenty;
  // Parts 11 to 30 make the twenty names that both cases share; only the first goes without a
  // leading comma.
  for (int part = 11; part < 31; ++part)
    twenty += Printf("%spart %d (s%d)", part == 11 ? "" : ", ", part, part);
  const struct {
    int solids;
    std::string lost;
  } cases[] = {{21, twenty + " and part 31 (s31)"}, {22, twenty + " and 2 others"}};
  // With 21 solids the last is part 31, and it is named. With 22, parts 31 and 32 are left after
  // the twenty and become "2 others".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.solids);
    Model model(cards(c.solids));
    model.Convert();
    EXPECT_THAT(ToldOf(model, "NUMINT"),
                testing::ElementsAre(Pair(kFieldNotConvertedForParts.number,
                                          "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY 5: the field "
                                          "NUMINT is not converted for " +
                                              c.lost + "; it is converted for part 1 (shell).")));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
