// A written deck is a fixed point: read back and written again it is the same text, and the model
// that it gives holds every value of the model that was written, but what a deck cannot carry.

#include <gmock/gmock.h>

#include <regex>
#include <string>
#include <vector>

#include "api/kit/written_deck.hpp"
#include "quarion/reader.h"
#include "runtime/text/format.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {
namespace {

/// What a written deck does not give back, each for its reason. Each pattern finds a difference
/// as the kit tells it: "ENTITY, FIELD: before -> after".
const std::vector<KnownDifference> kCannotCarry = {
    {R"(, displayname\[0\]: .* -> \(unset\)$)",
     "no card carries the name that the conversion gives an entity, the LS-DYNA keyword that it "
     "was made of or a title that its title card then carries; the name is compared apart"},
    {R"(^MONVOL_\w+/\d+ #\d+, keyword: (/MONVOL/\w+)/ -> \1$)",
     "three monitored volumes are made under their keyword with a closing /, which names the same "
     "keyword; a keyword line has none"},
    {R"(^FAIL_\w+/\d+ #\d+, name: .* -> $)",
     "a failure's cards have no title line, which the writer tells where the deck gave the title"},
    {R"(, name: [A-Z_]+ -> $)",
     "an entity that no card gives a title is named by the LS-DYNA keyword that made it"},
    {R"(, titlestr\[0\]: .* -> \(unset\)$)",
     "a text written in place of the title comes back as the title"},
    {R"(^FUNCT/\d+ #\d+, Function_scale_and_shift\[0\]: \(unset\) -> 1$)",
     "the reader marks a function that a /MOVE_FUNCT scales, which the conversion does not"},
};

class FixedPoint : public testing::Test {
 protected:
  FixedPoint() {
    UseBundledConfiguration();
    const int version = 2612;
    int missing;
    EXPECT_EQ(TQ_READER_VARIABLES(&missing, &version), 0);
  }
  ~FixedPoint() override { CPP_DELETE_MODEL(); }

  void Convert(const std::string& path) {
    const int length = static_cast<int>(path.size());
    ASSERT_TRUE(CPP_READ_DYNA_AND_CONVERT(path.data(), &length, nullptr, "", &length));
  }

  ScratchDirectory directory_;
};

TEST_F(FixedPoint, HoldsForTheBundledDecks) {
  Convert(SourcePath("examples/decks/bracket.k"));
  ExpectWrittenDeckIsAFixedPoint(directory_, kCannotCarry);

  // Read as the starter reads it, with the offsets of its sub-models.
  const std::string rig = SourcePath("examples/decks/rig/rig.qrn");
  const std::string folder = SourcePath("examples/decks/rig/");
  const int length = static_cast<int>(rig.size());
  const int folder_length = static_cast<int>(folder.size());
  int status = -1, includes = 0;
  CPP_BUILD_MODEL_INC(rig.data(), &length, &status, &includes, folder.data(), &folder_length);
  ExpectWrittenDeckIsAFixedPoint(directory_, kCannotCarry);
}

/// A shell, a brick and a beam, each of a part of its own, and sets of nodes and parts.
constexpr char kMesh[] =
    "*NODE\n1\n2,1\n3,0,1\n4,1,1\n5,0,0,1\n6,1,0,1\n7,0,1,1\n8,1,1,1\n9,2,0,0\n"
    "*ELEMENT_SHELL\n1,1,1,2,4,3\n*ELEMENT_SOLID\n2,2,1,2,4,3,5,6,8,7\n*ELEMENT_BEAM\n3,3,2,9,4\n"
    "*SECTION_SHELL\n1\n1.5,1.5,1.5,1.5\n*SECTION_SOLID\n2\n*SECTION_BEAM\n3,1\n1.0,1.0,1.0,1.0\n"
    "*PART\nplate\n1,1,1\n*PART\nblock\n2,2,2\n*PART\nbar\n3,3,3\n"
    "*SET_NODE_LIST\n9\n1,2,3\n*SET_PART_LIST\n5\n1,2\n";

// Computed values take all 17 digits, which a field of 20 columns holds.
TEST_F(FixedPoint, HoldsForConvertedDecksOfEveryFamily) {
  const struct {
    const char* family;
    std::string cards;
  } decks[] = {
      // The shell is rigid, the brick of Johnson-Cook steel, the beam elastic.
      {"materials",
       "*MAT_RIGID\n1,7.85e-9,210000.0,0.3\n1.0,7,7\n"
       "*MAT_JOHNSON_COOK\n2,7.85e-9,80000.0,0.3\n300.0,500.0,0.3,0.01,1.0,1700.0,293.0,1.0\n"
       "450.0,0,0,0,0,0,0,0\n0.05,3.44,-2.12,0.002,0.61\n"
       "*MAT_ELASTIC\n3,7.85e-9,210000.0,0.3\n"
       "*MAT_PIECEWISE_LINEAR_PLASTICITY\n4,7.85e-9,210000.0,0.3,250.0,1000.0\n\n\n\n"
       "*PART\nplastic shell\n4,1,4\n*ELEMENT_SHELL\n4,4,1,2,4,3\n"},
      {"properties and computed values",
       "*MAT_ELASTIC\n1,7.8e-9,2.1e5,.3\n*MAT_ELASTIC\n2,7.8e-9,2.1e5,.3\n"
       "*MAT_ELASTIC\n3,7.8e-9,2.1e5,.3\n*SECTION_SHELL\n4,2,0.8333333333333334\n1.1,1.1,1.1,1.1\n"
       "*DEFINE_CURVE\n40\n0.0,0.30000000000000004\n0.1,0.7142857142857143\n"},
      {"loads and constraints",
       "*MAT_ELASTIC\n1,7.8e-9,2.1e5,.3\n*MAT_ELASTIC\n2,7.8e-9,2.1e5,.3\n"
       "*MAT_ELASTIC\n3,7.8e-9,2.1e5,.3\n*DEFINE_CURVE\n6\n0.0,1.0\n1.0,2.0\n"
       "*LOAD_NODE_SET\n9,1,6,1.0\n*BOUNDARY_SPC_SET\n9,0,1,1,1\n"
       "*BOUNDARY_PRESCRIBED_MOTION_SET\n9,1,0,6,1.0\n*LOAD_BODY_Z\n6,9.81\n"
       "*CONSTRAINED_NODAL_RIGID_BODY\n7,0,9\n"},
      {"contacts, initial state and output",
       "*MAT_ELASTIC\n1,7.8e-9,2.1e5,.3\n*MAT_ELASTIC\n2,7.8e-9,2.1e5,.3\n"
       "*MAT_ELASTIC\n3,7.8e-9,2.1e5,.3\n*CONTACT_AUTOMATIC_SINGLE_SURFACE\n5,0,2\n0.1,0.1\n\n"
       "*INITIAL_VELOCITY_GENERATION\n5,1,1.5,0,0,0,0,0\n0,0,0,0,0,0\n"
       // The nodes have no system: the skews and the names of the history's rows stay blank.
       "*DATABASE_HISTORY_NODE\n1,2\n*DATABASE_HISTORY_SHELL\n1\n*CONTROL_TERMINATION\n1.0\n"
       "*DAMPING_GLOBAL\n0,0.05\n"},
      // A history that names one of its nodes and leaves the other's name blank.
      {"walls, segments and named histories",
       "*MAT_ELASTIC\n1,7.8e-9,2.1e5,.3\n*MAT_ELASTIC\n2,7.8e-9,2.1e5,.3\n"
       "*MAT_ELASTIC\n3,7.8e-9,2.1e5,.3\n*SET_SEGMENT\n3\n1,2,4,3\n"
       "*RIGIDWALL_PLANAR\n9\n0,0,-1,0,0,1\n*INITIAL_VELOCITY\n9\n1.0,0,0\n"
       "*DATABASE_HISTORY_NODE_ID\n1,first node\n2\n"
       "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE\n3,5,0,2\n0.2\n\n"},
      // Laws of several kinds, each with a header of its own, and a failure that has a title.
      {"rubbers, foams, fabrics and failures",
       "*MAT_OGDEN_RUBBER\n1,1.1e-9,0.495\n0.5,0.6,0.7,1.1,2.0,-1.5\n"
       "*MAT_LOW_DENSITY_FOAM\n2,5e-11,0.1,8\n*DEFINE_CURVE\n8\n0,0\n0.5,0.1\n0.9,2.0\n"
       "*MAT_JOHNSON_COOK_TITLE\n#hash steel\n3,7.85e-9,80000,0.3\n"
       "300,500,0.3,0.01,1.0,1700,293,1.0\n450,0,0,0,0,0,0,0\n0.05,3.44,-2.12,0.002,0.61\n"
       "*MAT_FABRIC\n4,1e-9,100,100,100,0.3,0.3,0.3\n10,10,10\n\n\n\n"
       "*MAT_NULL\n5,1e-9\n*PART\n $dollar part\n4,1,4\n*PART\n/slash part\n5,1,5\n"},
      // A spring along its nodes moves its frame with them.
      {"discrete springs and masses",
       "*MAT_ELASTIC\n1,7.8e-9,2.1e5,.3\n*MAT_ELASTIC\n2,7.8e-9,2.1e5,.3\n"
       "*MAT_ELASTIC\n3,7.8e-9,2.1e5,.3\n*ELEMENT_DISCRETE\n20,5,1,9\n*PART\nspring\n5,5,5\n"
       "*SECTION_DISCRETE\n5,0\n*MAT_SPRING_ELASTIC\n5,100.0\n"
       "*ELEMENT_MASS\n30,8,0.5\n31,7,0.3333333333333333\n"},
      {"rigid bodies, joints and rigid motions",
       "*MAT_ELASTIC\n1,7.8e-9,2.1e5,.3\n*MAT_RIGID\n2,7.85e-9,210000,0.3\n"
       "*MAT_ELASTIC\n3,7.8e-9,2.1e5,.3\n*CONSTRAINED_EXTRA_NODES_NODE\n2,9\n"
       "*CONSTRAINED_JOINT_SPHERICAL\n1,2\n*DEFINE_CURVE\n6\n0,0\n1,1\n"
       "*BOUNDARY_PRESCRIBED_MOTION_RIGID\n2,3,0,6,1.0\n*LOAD_RIGID_BODY\n2,1,6,2.0\n"
       "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n8,0,9\n1e-3,0,0,0\n1.0,0,0,1.0,0,1.0\n0,0,0\n"},
      // Lists with blank cells, generated ranges, clauses and sets of sets.
      {"sets of every kind",
       "*MAT_ELASTIC\n1,7.8e-9,2.1e5,.3\n*MAT_ELASTIC\n2,7.8e-9,2.1e5,.3\n"
       "*MAT_ELASTIC\n3,7.8e-9,2.1e5,.3\n*SET_NODE_LIST_TITLE\nnodes with blank "
       "cells\n20\n1,,3,,,6\n"
       "*SET_NODE_LIST_GENERATE\n21\n1,4,7,9\n*SET_NODE_GENERAL\n22\nPART,1,2\nNODE,5,6\n"
       "*SET_PART_LIST\n23\n1,,3\n*SET_PART_ADD\n24\n23,5\n*SET_NODE_ADD\n25\n20,21\n"
       "*SET_SHELL_LIST\n26\n1\n*SET_SOLID\n27\n2\n*SET_BEAM\n28\n3\n"
       "*SET_SHELL_GENERAL\n30\nPART,1\n*DATABASE_HISTORY_NODE_SET\n20\n"
       // A set of a part that the deck does not have holds nothing.
       "*SET_PART_LIST\n32\n99\n"},
      // Curves that the conversion scales and shifts, and loads on segments and shells.
      {"computed curves and loads on surfaces",
       "*MAT_ELASTIC\n1,7.8e-9,2.1e5,.3\n*MAT_ELASTIC\n2,7.8e-9,2.1e5,.3\n"
       "*MAT_ELASTIC\n3,7.8e-9,2.1e5,.3\n"
       "*DEFINE_CURVE_TITLE\n/slash curve\n31,0,2.0,0.1,0.5,0.25\n0.0,0.30000000000000004\n"
       "0.1,0.7142857142857143\n0.2,1e-300\n0.3,-1.2345678901234567e+20\n"
       "*SET_SEGMENT\n3\n1,2,4,3\n*SET_SHELL_LIST\n8\n1\n*LOAD_SEGMENT_SET\n3,31,1.25\n"
       "*LOAD_SHELL_SET\n8,31,0.5\n*LOAD_NODE_POINT\n9,3,31,-1.5\n"
       "*BOUNDARY_PRESCRIBED_MOTION_SET_ID\n5,#hash motion\n9,1,0,31,1.0\n"},
      // Parameters in fields and in a node, which the conversion writes as their values.
      {"parameters",
       "*PARAMETER\nRthick           1.5Rmodul      210000.0\nInpts              5\n"
       "*MAT_ELASTIC\n1,7.8e-9,&modul,.3\n*MAT_ELASTIC\n2,7.8e-9,2.1e5,.3\n"
       "*MAT_ELASTIC\n3,7.8e-9,2.1e5,.3\n*NODE\n10,0,0,&thick\n"
       "*SECTION_SHELL\n4,2,0.8333333333333334,&npts\n&thick,&thick,&thick,&thick\n"
       "*PART\nthick plate\n4,4,1\n*ELEMENT_SHELL\n4,4,1,2,10,3\n"},
      // A simple airbag of a part, with its gas, injector and vent.
      {"airbags",
       "*MAT_ELASTIC\n1,7.8e-9,2.1e5,.3\n*MAT_ELASTIC\n2,7.8e-9,2.1e5,.3\n"
       "*MAT_ELASTIC\n3,7.8e-9,2.1e5,.3\n*DEFINE_CURVE\n7\n0,0\n1,0.01\n"
       "*SET_PART_LIST\n11\n1\n*AIRBAG_SIMPLE_AIRBAG_MODEL\n11,1,0,0,0,0,0,0\n"
       "1736.0,2430.0,1200.0,7,0.7,0.0,0.1,3.821e-6\n0\n"},
  };
  for (const auto& [family, cards] : decks) {
    SCOPED_TRACE(family);
    Convert(directory_.Write(
        "deck.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n" + std::string(kMesh) + cards + "*END\n"));
    ExpectWrittenDeckIsAFixedPoint(directory_, kCannotCarry);
  }
}

// The cells that a written deck leaves blank in the rows of its lists stay unset when it is read:
// written again, they are blank, not 0, and the deck is a fixed point from its first read.
TEST_F(FixedPoint, LeavesTheBlankCellsOfListRowsBlank) {
  const std::string ranges =
      "#    start       end        by\n"
      "         1         4\n";
  const std::string rows =
      "#  elem_ID   skew_ID elem_name\n"
      "         1\n"
      "         2         0node two\n"
      "         3\n";
  const std::string deck = directory_.Write(
      "blank_cells.qrn",
      "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n" +
          Printf("%20s%20s%20s\n%20s%20s%20s\n", "kg", "mm", "ms", "kg", "mm", "ms") + "/NODE\n" +
          Printf("%10d%20s%20s%20s\n", 1, "0.0", "0.0", "0.0") +
          Printf("%10d%20s%20s%20s\n", 2, "1.0", "0.0", "0.0") +
          Printf("%10d%20s%20s%20s\n", 3, "0.0", "1.0", "0.0") +
          "/SET/GENERAL/9\nranges\n      NODE         0         1\n" + ranges +
          "/TH/NODE/4\nhistory\n         1\n       DEF\n" + rows + "/END\n");
  const int length = static_cast<int>(deck.size());
  const std::string folder = directory_.path() + "/";
  const int folder_length = static_cast<int>(folder.size());
  int status = -1, includes = 0;
  CPP_BUILD_MODEL_INC(deck.data(), &length, &status, &includes, folder.data(), &folder_length);
  std::string written = ExpectWrittenDeckIsAFixedPoint(directory_, kCannotCarry);
  // The writer pads a card to its width.
  written = std::regex_replace(written, std::regex(" +\n"), "\n");
  EXPECT_THAT(written, testing::HasSubstr(ranges + "/TH/NODE/4\n"));
  EXPECT_THAT(written, testing::HasSubstr(rows));
}

// A rigid material's constraint is named by what it constrains; a failure has no title card, so
// the title of its material, which the deck gives, is lost.
TEST_F(FixedPoint, WritesTheNameOfAnEntityWithoutTitleAndTellsATitleThatNoCardHolds) {
  Convert(directory_.Write(
      "deck.k",
      "*KEYWORD\n" + std::string(kMesh) +
          "*MAT_RIGID\n1,7.85e-9,210000.0,0.3\n1.0,7,7\n*MAT_JOHNSON_COOK_TITLE\njc\n"
          "2,7.85e-9,80000.0,0.3\n"
          "300.0,500.0,0.3,0.01,1.0,1700.0,293.0,1.0\n450.0,0,0,0,0,0,0,0\n"
          "0.05,3.44,-2.12,0.002,0.61\n*MAT_ELASTIC\n3,7.85e-9,210000.0,0.3\n*END\n"));
  // Writes the whole deck; gives what is told of titles that no card holds.
  const auto write = [](const std::string& path) {
    const int length = static_cast<int>(path.size());
    CPP_MODEL_OPEN_FILE(path.data(), &length);
    int count = 0;
    const int deck = 4;
    CPP_OPTION_COUNT("DECK", &deck, &count);
    int before = 0;
    CPP_GET_MESSAGE_NUMBER(&before);
    for (int i = 0; i < count; ++i) CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
    CPP_MODEL_CLOSE_FILE();
    int after = 0;
    CPP_GET_MESSAGE_NUMBER(&after);
    std::vector<std::string> told;
    for (int i = before + 1, id, level, line; i <= after; ++i) {
      char text[QUARION_MAX_MESSAGE_LENGTH + 1], file[QUARION_MAX_MESSAGE_LENGTH + 1],
          other[QUARION_MAX_MESSAGE_LENGTH + 1];
      CPP_GET_MESSAGE(&i, &id, &level, text, file, &line, other, other);
      if (id == 100367) told.push_back(text);
    }
    return told;
  };
  const std::string path = directory_.PathOf("written.qrn");
  EXPECT_THAT(write(path), testing::ElementsAre(
                               testing::HasSubstr("The title jc is not written, since no card of "
                                                  "/FAIL/JOHNSON holds a title: /FAIL/JOHNSON/2 "
                                                  "reads back without it")));
  EXPECT_THAT(ReadFile(path), testing::HasSubstr("\n/BCS/1\nBCS_RIGID_111111 "));
  // Read back, the failure has the name that the reader gives it, which no deck loses.
  const std::string written = ReadFile(path);
  ASSERT_THAT(written, testing::StartsWith("/BEGIN"));
  const std::string deck = directory_.Write("deck.qrn", "#QUARION STARTER\n" + written + "/END\n");
  const int length = static_cast<int>(deck.size());
  int status = -1;
  CPP_BUILD_MODEL(deck.data(), &length, &status);
  EXPECT_THAT(write(directory_.PathOf("again.qrn")), testing::IsEmpty());
}

}  // namespace
}  // namespace quarion::test
