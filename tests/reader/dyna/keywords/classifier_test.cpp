/*
 * Pins the numeric codes, format marks, options and names that the deck reader derives from short
 * pieces of text or from numbers. Keyword lines go through classification together with a deck
 * version, and the same kind of line is also searched for a mark of its field widths. Option
 * strings are parsed into one structure whose fields are checked, and number codes are turned back
 * into display names. The tests share no state and need no deck, so a failure points at a single
 * lookup.
 */
#include <gmock/gmock.h>

#include <string>
#include <utility>

#include "reader/dyna/keywords/keyword_classifier.hpp"
#include "reader/dyna/messages/object_type_names.hpp"
#include "reader/dyna/read_deck.hpp"
#include "reader/dyna/reader_options.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;

TEST(DynaClassifier, GivesEachLineItsCode) {
  const struct {
    const char* line;
    // 0 is expected where a line matches no keyword at the given version. Unmatched material names
    // differ: *MAT_001_TITLE_X still gives 478.
    int code;
    // Rows with two values use 150. A name can be known at one version and not at another, in both
    // directions: *PARAMETER_DUPLICATION gives 14 at 150 but 0 at 61, while *SECTION_SPH_TENSOR
    // gives 246 at 71 but 0 at 150.
    int version = 150;
  } kCases[] = {
      {"*node", 193},
      {"*NODE+", 193},
      {"*NODES_RIGID_SURFACE %", 193},
      {"*NODE_TRANSFORM_A_B", 189},
      {"*keyword 100m", 183},
      {"*KEYWORD", 183},
      {"*KEYWORD+", 183},
      {"*keyword_jobid", 183},
      {"*KEYWORD_THAT_DOES_NOT_EXIST", 0},
      {"*KEYWORD_JOBID_X", 0},
      {"*FOO_KEYWORD", 0},
      {"*KEYWORDS", 0},
      {"*", 0},
      {"NODE", 0},
      {"*END_OF_SOMETHING", 0},
      {"*PARAMETER_DUPLICATION", 14},
      {"*PARAMETER_DUPLICATION", 0, 61},
      {"*CONTROL_ACOUSTIC_SPECTRAL", 39},
      {"*CONTROL_ACOUSTIC_SPECTRAL", 0, 120},
      {"*CONTROL_FORMING_UNKNOWN", 0},
      {"*CONTROL_SUBCYCLE_2_4", 80},
      {"*CONTROL_SUBCYCLE_3", 0},
      {"*SECTION_SPH_TENSOR", 246, 71},
      {"*SECTION_SPH_TENSOR", 0},
      {"*SENSOR_DEFINE_FORCE_X", 643, 120},
      {"*SENSOR_DEFINE_FORCE_X", 0},
      {"*AIRBAG_HYBRID_7", 612},
      {"*AIRBAG_HYBRID_0", 0},
      {"*DEFINE_HEX_SPOTWELD_ASSEMBLY_4", 232},
      {"*DEFINE_HEX_SPOTWELD_ASSEMBLY_4_4", 0},
      {"*ELEMENT_BEAM_SECTION_ORIENTATION_OFFSET", 195},
      {"*ELEMENT_BEAM_OFFSET_ORIENTATION_PID", 195},
      {"*ELEMENT_BEAM_OFFSET_OFFSET", 0},
      {"*ELEMENT_BEAM_ELBOW", 0},
      {"*ELEMENT_SHELL_OFFSET_THICKNESS", 0},
      {"*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID", 483},
      {"*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_TIED_WELD", 0, 80},
      {"*CONTACT_AUTOMATIC_SINGLE_SURFACE", 487},
      {"*CONTACT_2D_AUTOMATIC_SINGLE_SURFACE", 484},
      {"*CONTACT_2D_AUTOMATIC_TIED_ID", 484},
      {"*CONTACT_2D_SLIDING", 0},
      {"*CONTACT_INTERIOR_X", 0},
      {"*CONSTRAINED_JOINT_REVOLUTE_LOCAL_ID", 210},
      {"*CONSTRAINED_JOINT_REVOLUTE_LOCAL_ID_FAILURE_ID", 0},
      {"*CONSTRAINED_JOINT_RACK_AND_PINION_ID", 211},
      {"*RIGIDWALL_PLANAR_ORTHO_FINITE_ID", 689},
      {"*RIGIDWALL_PLANAR_FOO", 0},
      {"*PART_TITLE", 0},
      {"*PART_INERTIA", 236},
      {"*MAT_024", 286},
      {"*mat_piecewise_linear_plasticity_title", 286},
      {"*MAT_MOONEY-RIVLIN_RUBBER", 289},
      {"*MAT_024_LOG_INTERPOLATION", 478, 61},
      {"*MAT_001_TITLE_X", 478},
      {"*MAT", 478},
      {"*FRONT_BELT_PATH", 732},
      // The name ends at the first blank: the words behind it are no part of it.
      {"*ELEMENT_SOLID (ten nodes format)", 205},
      {"*PART was here", 236},
      {"*PART_X CONTACT", 0},
      {"*CONTACT_X SINGLE_SURFACE", 0},
      {"*NOSUCH KEYWORD", 0},
  };
  for (const auto& [line, code, version] : kCases) {
    EXPECT_EQ(static_cast<int>(ClassifyDynaKeyword(line, version)), code) << line << " " << version;
  }
}

// Keyword lines are short, and their classification keeps them on the stack: the rare long line,
// long name or name of many words must be classified as any other.
TEST(DynaClassifier, LongLinesAndNamesOfManyWordsAreClassifiedAlike) {
  const std::string blanks(200, ' ');
  std::string subcycle = "*CONTROL_SUBCYCLE_2";
  std::string geometric = "*RIGIDWALL_GEOMETRIC";
  std::string beam = "*ELEMENT_BEAM";
  // Forty more words go on each name. The wall alternates _ID and lower-case _flat, twenty of
  // each, and keeps its code 688, whereas the repeated _OFFSET makes the beam 0, just as two of
  // them do in the table above.
  for (int i = 0; i < 40; ++i) {
    subcycle += "_4";
    geometric += i % 2 ? "_flat" : "_ID";
    beam += "_OFFSET";
  }
  // The rows own their strings because most are concatenated here; a const char* would point into
  // a destroyed temporary.
  const std::pair<std::string, int> kCases[] = {
      {"*CONTACT_AUTOMATIC_SINGLE_SURFACE" + blanks, 487},
      {"*contact_automatic_single_surface" + blanks + "+", 487},
      {"*PART_INERTIA" + blanks, 236},
      {"*CONTACT_AUTOMATIC_SINGLE_SURFACE_" + std::string(150, 'X'), 487},
      {subcycle, 80},
      {subcycle + blanks, 80},
      {geometric, 688},
      {geometric + "_FOO", 0},
      {beam, 0},
      {"*ELEMENT_BEAM_THICKNESS_SCALAR_SECTION_PID_OFFSET_ORIENTATION_WARPAGE" + blanks, 195},
      {"*CONSTRAINED_JOINT_REVOLUTE_LOCAL_ID_FAILURE" + blanks, 210},
  };
  for (const auto& [line, code] : kCases) {
    EXPECT_EQ(static_cast<int>(ClassifyDynaKeyword(line, 150)), code) << line;
  }
}

// No mark (nullopt) is a different answer from kStandard, which an explicit minus gives.
TEST(DynaClassifier, ReadsFormatMarksButNotHyphens) {
  EXPECT_EQ(FindDynaFormatMark("*NODE +"), DynaFieldFormat::kLong);
  EXPECT_EQ(FindDynaFormatMark("*NODE %"), DynaFieldFormat::kWideIntegers);
  EXPECT_EQ(FindDynaFormatMark("*NODE -"), DynaFieldFormat::kStandard);
  // This hyphen has letters behind it, so it belongs to the name; a sign counts when it ends the
  // name or follows it after blanks.
  EXPECT_EQ(FindDynaFormatMark("*MAT_BLATZ-KO_RUBBER"), std::nullopt);
  EXPECT_EQ(FindDynaFormatMark("*NODE+"), DynaFieldFormat::kLong);
  EXPECT_EQ(FindDynaFormatMark("*NODE-   "), DynaFieldFormat::kStandard);
  // Words behind the name are not read: their signs are no marks.
  EXPECT_EQ(FindDynaFormatMark("*SECTION_SHELL (50% of the gauge)"), std::nullopt);
  // The plus stands alone between blanks, as a mark would, but other words come between it and the
  // name.
  EXPECT_EQ(FindDynaFormatMark("*ELEMENT_SOLID (tets + wedges)"), std::nullopt);
  EXPECT_EQ(FindDynaFormatMark("*ELEMENT_SOLID (ten nodes format)"), std::nullopt);
}

TEST(DynaOptions, TheFirstNameInAWordDecides) {
  // Two profiles, overlapping skip words, two include words and a repeated drive are given
  // together to show which one wins.
  const DynaReaderOptions options = ParseDynaReaderOptions(
      "Keyword971_R9.3  Keyword971_R12.0 EXTRANODES_SKIP SETS_SKIP nodes_skip "
      "include_stamped_part include [DRIVE_MAPPING= z:/b c | /m |y:|/n|y:|/o|odd]");
  // The later profile wins, and its release is held as ten times its number: R12.0 becomes 120.
  EXPECT_EQ(options.deck_version, 120);
  // Exactly three codes come out, although EXTRANODES_SKIP also contains the text NODES_SKIP.
  EXPECT_THAT(options.skipped_types, ElementsAre(111, 10, 49));
  // The plain include that follows does not replace the more specific kind.
  EXPECT_EQ(options.preset_include_kind, DynaIncludeKind::kStampedPart);
  // The list is read in pairs split at the bars, with outer blanks trimmed and the inner one of
  // "z:/b c" kept. The first mapping of y: holds against the second, and "odd", having no partner,
  // is dropped.
  EXPECT_THAT(options.drive_mappings,
              ElementsAre(testing::FieldsAre("y:", "/n"), testing::FieldsAre("z:/b c", "/m")));
  // R9 lacks the point and digit of R9.3, and the parser throws instead of assuming one.
  EXPECT_THROW(ParseDynaReaderOptions("Keyword971_R9"), std::runtime_error);
}

TEST(DynaNames, OfProfilesPoolsAndElementKinds) {
  // 93 reads as R9.3, but 51 and 55 both give the bare name. Numbers between or beyond the known
  // releases, such as 94 and 160, give an empty name.
  const std::pair<int, const char*> profiles[] = {
      {51, "Keyword971"},
      {55, "Keyword971"},
      {61, "Keyword971_R6.1"},
      {93, "Keyword971_R9.3"},
      {112, "Keyword971_R11.2"},
      {150, "Keyword971_R15.0"},
      {94, ""},
      {160, ""},
      {0, ""},
  };
  for (const auto& [version, profile] : profiles) EXPECT_EQ(GetDynaProfileName(version), profile);

  // Airbag gases are numbered from code 58, so the number is the code less 57: 158 gives 101, the
  // last one, and 159 has no name.
  const std::pair<int, const char*> pools[] = {
      {50, "Node"}, {53, "Thick Shell"},  {57, "SPH"}, {58, "Airbag1 Gas"}, {158, "Airbag101 Gas"},
      {159, ""},    {2, "ELEMENT_SHELL"}, {37, ""},    {49, "AIRBAG"},      {0, ""},
  };
  for (const auto& [code, name] : pools) EXPECT_EQ(GetDynaObjectTypeName(code), name) << code;
  EXPECT_EQ(GetDynaObjectKeywordName(103), "MAT_NONLOCAL");

  // Several codes share one kind, so a kind name cannot be turned back into its code.
  const std::pair<int, const char*> kinds[] = {
      {1, "Line"},  {40, "Line"},        {2, "Shell"}, {23, "Shell"},
      {3, "Solid"}, {11, "Thick Shell"}, {5, ""},
  };
  for (const auto& [code, kind] : kinds) EXPECT_EQ(GetDynaElementKindName(code), kind) << code;
}

}  // namespace
}  // namespace quarion::test
