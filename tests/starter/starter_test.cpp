// Runs the Fortran starter as a user would. Under the sanitizers a leak fails these tests too.

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// The text of a printf format and its arguments.
template <class... Arguments>
std::string Printf(const char* format, Arguments... arguments) {
  std::string text(std::snprintf(nullptr, 0, format, arguments...), '\0');
  std::snprintf(text.data(), text.size() + 1, format, arguments...);
  return text;
}

/// The eight corners of a unit cube, which the solids of several decks share, and the deck's end.
constexpr std::string_view kUnitCubeNodes =
    "*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n3,1.,1.,0.\n4,0.,1.,0.\n5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n"
    "8,0.,1.,1.\n*END\n";

class Starter : public testing::Test {
 protected:
  /// Runs in the scratch directory, with no setting but `environment`. Returns all it printed.
  std::string Run(const std::string& arguments, int expected_exit = 0,
                  const std::string& environment = "") const {
    const std::string command = "cd '" + files_.path() + "' && env -i " + environment + " '" +
                                BuildPath("bin/quarion-starter") + "' " + arguments + " >out 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = Written("out");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expected_exit)
        << arguments << " ended with status " << status << ":\n"
        << output;
    EXPECT_THAT(output, Not(AnyOf(HasSubstr("Sanitizer"), HasSubstr("runtime error"))));
    return output;
  }

  std::string Written(std::string_view name) const { return ReadFile(files_.PathOf(name)); }

  /// Writes `deck` as `name`, runs the starter on it, which ends with `expected_exit`, and expects
  /// its listing to tell `told`. Returns the listing.
  std::string ExpectDeckTells(const std::string& name, const std::string& deck,
                              const std::string& told, int expected_exit = 1) {
    files_.Write(name, deck);
    const std::string out = Run(name, expected_exit);
    EXPECT_THAT(out, HasSubstr(told)) << out;
    return out;
  }

  /// A table test's row: the cards that a deck adds to its head, and what the listing tells of
  /// them.
  struct DeckRow {
    std::string cards, told;
  };

  /// For each row, writes `head`, the row's cards and *END as `name`, runs the starter on it, which
  /// ends with an error, and expects its listing to tell the row's text.
  void ExpectEachDeckTells(const std::string& name, const std::string& head,
                           const std::vector<DeckRow>& rows) {
    for (const DeckRow& row : rows) {
      SCOPED_TRACE(row.cards);
      ExpectDeckTells(name, head + row.cards + "*END\n", row.told);
    }
  }

  /// A row of a message that the cards of a keyword give, counted: each instance's cards as a
  /// block of the deck, and where the card told stands in it.
  struct CountedRow {
    std::string number;
    std::function<std::string(int)> block;
    int lines;   // of a block
    int offset;  // of the card told within its block
    std::string keyword, kind;
    std::function<std::string(int)> detail;  // of each named by its line but the first
    int exit = 1;
  };

  /// For each row, a deck of `head` and 1, 3 and 22 of the row's blocks, whose first stands at
  /// `first_line`: the message is told once, at the first instance's card, and its roll names the
  /// others in the deck's order, the first five with their lines and their own detail, twenty by
  /// their ids, then how many more.
  void ExpectEachCountedInOneMessage(const std::string& head, int first_line,
                                     const std::vector<CountedRow>& rows) {
    for (const CountedRow& row : rows) {
      for (const int count : {1, 3, 22}) {
        SCOPED_TRACE(row.number + " of " + row.keyword + ", " + std::to_string(count));
        std::string deck = head;
        for (int id = 1; id <= count; ++id) deck += row.block(id);
        files_.Write("many.k", deck + "*END\n");
        const std::string out = Run("many.k", row.exit);
        const std::string number = row.number.substr(row.number.find(' ') + 1);
        ASSERT_EQ(out.find(number), out.rfind(number)) << out;
        const size_t at = out.find(Printf("\nmany.k:%d: %s: %s 1", first_line + row.offset,
                                          row.number.c_str(), row.keyword.c_str()));
        ASSERT_NE(at, std::string::npos) << out;
        const std::string told = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
        if (count == 1) {
          EXPECT_THAT(told, Not(HasSubstr(" are so:"))) << told;
          continue;
        }
        std::string roll = Printf(" %d %s are so:", count, row.kind.c_str());
        const int named = std::min(count, 20);
        for (int id = 1; id <= named; ++id) {
          roll += id == 1 ? " " : id == named && named == count ? " and " : ", ";
          roll += std::to_string(id);
          if (id <= 5)
            roll += " at line " + std::to_string(first_line + row.offset + (id - 1) * row.lines);
          if (id > 1 && id <= 5 && !row.detail(id).empty()) roll += " (" + row.detail(id) + ")";
        }
        if (count > named) roll += Printf(" and %d more", count - named);
        EXPECT_THAT(told, EndsWith(roll + ".")) << told;
      }
    }
  }

  /// The block deck written as `name`, which must read back to itself without a message: written
  /// again from it, it is the same.
  std::string WrittenReadingBackToItself(const std::string& name) const {
    const std::string written = Written(name);
    EXPECT_THAT(Run("--write again.qrn " + name), HasSubstr("Summary: errors 0, warnings 0,"))
        << name << " does not read back without a message";
    EXPECT_EQ(Written("again.qrn"), written) << name << " does not read back to itself";
    return written;
  }

  /// A folder of the scratch directory, as the messages give the folders searched for a file.
  std::string Folder(const std::string& name = {}) const {
    std::string folder = std::filesystem::weakly_canonical(files_.PathOf(name)).string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }

  static std::string Example(const std::string& name) {
    return "'" + SourcePath("examples/decks/" + name) + "'";
  }

  /// A block deck of `keywords`, its input and work units `units`.
  void WriteDeck(std::string_view name, const std::string& keywords,
                 const std::string& units = "kg,mm,ms") const {
    files_.Write(name, "#QUARION STARTER\n/BEGIN\nrun\n2612,0\n" + units + "\n" + units + "\n" +
                           keywords + "/END\n");
  }

  ScratchDirectory files_;
};

TEST_F(Starter, ListsADeckWithIncludesSubmodelsAndParameters) {
  std::filesystem::copy(SourcePath("examples/decks/rig"), files_.path());
  EXPECT_EQ(Run("rig.qrn"), R"(Counts
  /NODE                    15
  /SHELL                    1
  /SH3N                     1
  /BRICK                    1
  /BEAM                     1
  /TRUSS                    1
  /PART                     3
  /MAT                      3
  /PROP                     3
  /PARAMETER                2
Includes
  1 frame.inc
  2 rig.qrn, sub-model 1, offsets 100 1000 0 0 0 0
  3 panel.inc, within 2
  4 panel.inc, within 2, sub-model 102, offsets 10 10 0 0 0 0
Parts
  1 "Frame"
    material 1 /MAT/LAW1 "Steel", RHO_I = 7.8500E-06 L^-3 M, E = 2.1000E+02 L^-1 M T^-2
    property 1 /PROP/TYPE0 "Frame members"
  101 "Panel"
    material 101 /MAT/LAW1 "Aluminium", RHO_I = 2.7000E-06 L^-3 M, E = 7.0000E+01 L^-1 M T^-2
    property 101 /PROP/TYPE1 "Sheet", THICK = 1.2500E+00 L
  111 "Gusset"
    material 111 /MAT/VOID "Air", RHO_I = 1.2000E-09 L^-3 M
    property 111 /PROP/TYPE0 "Marker", THICK = 2.0000E+00 L
Summary: errors 0, warnings 0, keyword instances not converted 0, exit status 0
)");
}

TEST_F(Starter, TakesOffsetsOffAndPutsThemBack) {
  const std::string output = Run("--local-mesh --mesh " + Example("rig/rig.qrn"));
  const std::size_t second = output.rfind("Mesh\n");
  ASSERT_NE(second, std::string::npos);
  EXPECT_THAT(output.substr(0, second), AllOf(HasSubstr("/NODE 2 in 4:  5.0000000E+00"),
                                              HasSubstr("/SH3N 1 in 4, part 1: 1 2 3\n")));
  EXPECT_THAT(output.substr(second),
              AllOf(HasSubstr("/NODE 7 in 0:  2.0000000E+01  2.0000000E+01  4.0000000E+01\n"),
                    HasSubstr("/NODE 1012 in 4:  5.0000000E+00"),
                    HasSubstr("/SHELL 101 in 2, part 101: 1001 1002 1003 1004\n"),
                    HasSubstr("/SH3N 111 in 4, part 111: 1011 1012 1013\n")));
}

// The deck holds neither the parts nor the nodes that its elements name: each kind of element is
// warned of both, and the mesh is served as the deck gives it.
TEST_F(Starter, FetchesEveryKindOfElement) {
  WriteDeck("all.qrn", R"(/SHELL/1
21,1,2,3,4
/SH3N/2
22,1,2,3
/QUAD/3
23,1,2,3,4
/TRIA/4
24,1,2,3
/BRICK/5
25,1,2,3,4,5,6,7,8
/PENTA6/6
26,1,2,3,4,5,6
/BRIC20/7
27,1,2,3,4,5,6,7,8
9,10,11,12,13,14,15,16
17,18,19,20
/SHEL16/8
28,1,2,3,4,5,6,7,8
9,10,11,12
13,14,15,16
/TETRA4/9
29,1,2,3,4
/TETRA10/10
30,
1,2,3,4,5,6,7,8,9,10
/BEAM/11
31,1,2,3
/TRUSS/12
32,1,2
/SPRING/13
33,1,2,3,4
/RIVET/14
34,1,2
/SPHCEL/15
35,
/XELEM/16
36,1
)");
  const std::string output = Run("--mesh all.qrn");
  EXPECT_THAT(output, HasSubstr(R"(Mesh
  /SHELL 21 in 0, part 1: 1 2 3 4
  /SH3N 22 in 0, part 2: 1 2 3
  /QUAD 23 in 0, part 3: 1 2 3 4
  /TRIA 24 in 0, part 4: 1 2 3
  /BRICK 25 in 0, part 5: 1 2 3 4 5 6 7 8
  /BRICK 26 in 0, part 6: 1 2 3 4 5 6 0 0
  /BRIC20 27 in 0, part 7: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20
  /SHEL16 28 in 0, part 8: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16
  /TETRA4 29 in 0, part 9: 1 2 3 4
  /TETRA10 30 in 0, part 10: 1 2 3 4 5 6 7 8 9 10
  /BEAM 31 in 0, part 11: 1 2 3
  /TRUSS 32 in 0, part 12: 1 2
  /SPRING 33 in 0, part 13: 1 2 3 4
  /RIVET 34 in 0, part 14: 1 2
  /SPHCEL 35 in 0, part 15: 35
  /XELEM 36 in 0, part 16
)"));
  // The three parts of the brick records are told at the first, with their count.
  EXPECT_THAT(output, AllOf(HasSubstr("all.qrn:8: warning 100350: /SHELL 21: the part of its keyword "
                                      "line names /PART 1, which the deck does not define.\n"),
                            HasSubstr("all.qrn:16: warning 100357: /BRICK 25: the part of its "
                                      "keyword line names /PART 5, which the deck does not define; "
                                      "the elements of the keyword name 3 parts in all that the "
                                      "deck does not define, and keep the ids as given. They are 25 at line 16 (/PART 5), "
                                      "26 at line 18 (/PART 6) and 29 at line 28 (/PART 9).\n"),
                            EndsWith("Summary: errors 0, warnings 26, keyword instances not "
                                     "converted 0, exit status 0\n")));
}

TEST_F(Starter, ConvertsAnLsDynaDeckAndWritesItsReports) {
  files_.Write("mapping", "stale");
  EXPECT_THAT(Run("--write keywords --mapping mapping " + Example("bracket.k")),
              HasSubstr("  1 \"Bracket\"\n    material 1 /MAT/"));
  // Every family that the model holds, with the clauses of its sets.
  EXPECT_THAT(
      Written("keywords"),
      AllOf(StartsWith("#QUARION STARTER\n/BEGIN\nbracket"), HasSubstr("/PART/1\nBracket"),
            HasSubstr("Mild steel"), HasSubstr("\n/DEF_SOLID\n"), HasSubstr("\n/MOVE_FUNCT/1\n"),
            HasSubstr("\n/SET/GENERAL/1\nSET_GEN_LOAD_NODE_0" + std::string(81, ' ') +
                      "\n# KEY_type")));
  EXPECT_THAT(
      Written("mapping"),
      AllOf(HasSubstr("*PART (1)  Bracket\n    is mapped to\n/PART (1)"), Not(HasSubstr("stale"))));

  Run("--write keywords --parameters parameters " + Example("rig/rig.qrn"));
  EXPECT_THAT(Written("keywords"), HasSubstr("\n/BEGIN\nrig" + std::string(97, ' ') +
                                             "\n#   Invers      Irun\n      2612         0\n"));
  EXPECT_THAT(Written("keywords"),
              HasSubstr("ms\n/PARAMETER/GLOBAL/REAL/1\nHeight of the frame\nHEIGHT        "));
  EXPECT_THAT(Written("parameters"), HasSubstr("= GAUGE\n*              VALUE. .  . . . = 1.25\n"));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

/// What the starter told of the deck: its messages and summary, without the model's listing.
std::string Told(const std::string& output, const std::string& deck) {
  return output.substr(std::min(output.find(deck + ":"), output.size()));
}

/// What the starter lists of a model, but the sub-models that hold each node and element and the
/// messages: a written deck is one file.
std::string ModelListing(const std::string& output) {
  std::istringstream lines(output);
  std::string listing;
  bool in_includes = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Includes")) in_includes = true;
    if (line.starts_with("Mesh") || line.starts_with("Parts")) in_includes = false;
    if (in_includes || line.starts_with(" .. ") || line.find(": note ") != std::string::npos ||
        line.find(": warning ") != std::string::npos) {
      continue;
    }
    const std::size_t in = line.find(" in ");
    if (line.starts_with("  /") && in != std::string::npos) {
      line.erase(in, line.find_first_of(":,", in) - in);
    }
    listing += line + "\n";
  }
  return listing;
}

TEST_F(Starter, WritesAWholeDeckThatReadsBack) {
  WriteDeck("mesh.qrn", R"(/NODE
1,0,0,0
2,1.5,0,0
3,0,-2.25e-7,1e120
4,123456.78901234,0.001,-0.5
/NODE/7
5,3,2,1
/CNODE/2.5
6,1,1,1
/NODE
7,0.30000000000000004,0.3333333333333333,-1.2345678901234567e-2
8,1e13,-1e-300,12345678901234567
/SHELL/1
21,1,2,3,4,,30.0,0.5
/SH3N/2
22,1,2,3,,,,1.25
/BEAM/11
31,1,2,3,0,0,1
/SPRING/13
33,1,2,3,4,,,,,7
/SPHCEL/15
35,1,2.5
/BRIC20/7
27,1,2,3,4,5,6,7,8
9,10,11,12,13,14,15,16
17,18,19,20
/SHEL16/8
28,1,2,3,4,5,6,7,8
9,10,11,12
13,14,15,16
/TETRA10/10
30,
1,2,3,4,5,6,7,8,9,10
/PENTA6/6
26,1,2,3,4,5,6
/XELEM/16
36,1
)");
  // The nodes of a history request have no system of their own.
  files_.Write("history.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n"
               "*DATABASE_HISTORY_NODE\n1,2\n*END\n");
  for (const std::string& deck : {Example("bracket.k"), Example("rig/rig.qrn"),
                                  std::string("history.k"), std::string("mesh.qrn")}) {
    SCOPED_TRACE(deck);
    const std::string listed = Run("--mesh --write written.qrn " + deck);
    const std::string written = Written("written.qrn");
    EXPECT_THAT(written, AllOf(StartsWith("#QUARION STARTER\n/BEGIN\n"), EndsWith("\n/END\n")));
    EXPECT_EQ(written.find("\n/BEGIN", 1), written.find("\n/BEGIN")) << "a second /BEGIN";
    // A converted law keeps the keyword that it was made with, /MAT/PLAS_JOHNS. A title that the
    // reader made of the keyword and the id, which the deck does not give, is not written.
    EXPECT_EQ(ModelListing(Run("--mesh --write again.qrn written.qrn")),
              std::regex_replace(ModelListing(listed), std::regex(" \"[A-Z_]+_[0-9]+\""), ""));
    // Every value that the listing does not show: the model read back writes the same deck.
    EXPECT_EQ(Written("again.qrn"), written);
  }
  // What the listing does not show: the values that some elements carry, and a node's unit.
  EXPECT_THAT(Written("written.qrn"),
              AllOf(HasSubstr("\n/NODE\n         1                 0.0                 0.0"
                              "                 0.0\n         2                 1.5  "),
                    HasSubstr("\n         3                 0.0            -2.25E-7"
                              "            1.0E+120\n         4     123456.78901234"
                              "               0.001                -0.5\n/NODE/7\n"),
                    // The fewest digits that read back, as many as the field holds.
                    HasSubstr("\n         7 0.30000000000000004  0.3333333333333333"
                              "-0.01234567890123457\n         8             1.0E+13"
                              "           -1.0E-300 12345678901234568.0\n"),
                    HasSubstr("\n/CNODE/2.5\n         6                 1.0                 1.0"
                              "                 1.0\n"),
                    HasSubstr("\n/SHELL/1\n        21         1         2         3         4"
                              "                          30.0                 0.5\n"),
                    HasSubstr("\n/SH3N/2\n        22         1         2         3" +
                              std::string(56, ' ') + "1.25\n"),
                    HasSubstr("\n/BEAM/11\n        31         1         2         3"
                              "                 0.0                 0.0                 1.0\n"),
                    HasSubstr("\n/SPRING/13\n        33         1         2         3         4" +
                              std::string(49, ' ') + "7\n"),
                    HasSubstr("\n/SPHCEL/15\n        35         1                 2.5\n"),
                    HasSubstr("\n/SHEL16/8\n        28         1         2         3         4"
                              "         5         6         7         8\n         9        10"
                              "        11        12\n        13        14        15        16\n")));
}

// The rig's frame takes its height from a parameter, which the written deck keeps for its nodes as
// for the fields of keywords.
TEST_F(Starter, WritesTheParameterThatGivesANodesCoordinate) {
  Run("--write written.qrn --parameters before.txt " + Example("rig/rig.qrn"));
  EXPECT_THAT(Written("written.qrn"),
              HasSubstr("\n         5                 0.0                 0.0&HEIGHT\n"));
  Run("--write again.qrn --parameters after.txt written.qrn");
  EXPECT_EQ(Written("again.qrn"), Written("written.qrn"));
  const auto node_uses = [this](std::string_view name) {
    const std::string listing = Written(name);
    std::size_t count = 0;
    for (std::size_t at = listing.find("/NODE WITH ID"); at != std::string::npos;
         at = listing.find("/NODE WITH ID", at + 1)) {
      ++count;
    }
    return count;
  };
  EXPECT_EQ(node_uses("before.txt"), 4u);
  EXPECT_EQ(node_uses("after.txt"), 4u);
}

// An integer parameter gives a coordinate as a real one does, negated or not.
TEST_F(Starter, WritesTheIntegerParameterThatGivesANodesCoordinate) {
  const std::string blank(17, ' '), units = blank + " kg" + blank + " mm" + blank + " ms\n";
  files_.Write("deck.qrn", "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n" + units + units +
                               "/PARAMETER/GLOBAL/INTEGER/1\nwidth\nW                  3\n/NODE\n" +
                               "         1" + blank + "0.0" + blank + " &W" + blank + "0.0\n" +
                               "         2" + blank + "-&W" + blank + "0.0" + blank + "0.0\n" +
                               "/END\n");
  Run("--write written.qrn --parameters before.txt deck.qrn");
  // A reference stands at the left of its field.
  EXPECT_THAT(Written("written.qrn"),
              AllOf(HasSubstr("\n         1" + blank + "0.0&W" + std::string(18, ' ') + blank +
                              "0.0\n"),
                    HasSubstr("\n         2-&W" + blank + blank + "0.0" + blank + "0.0\n")));
  Run("--write again.qrn --parameters after.txt written.qrn");
  EXPECT_EQ(Written("after.txt"), Written("before.txt"));
}

// No deck gives an infinity or a NaN, but an edit may set one: its field is asterisks, which no
// reader takes for a number, rather than another value.
TEST_F(Starter, WritesARealThatIsNotFiniteAsAsterisks) {
  const std::string command =
      "'" + BuildPath("tests/starter_fields") + "' > '" + files_.PathOf("fields") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string stars(20, '*');
  EXPECT_THAT(Written("fields"), StartsWith("|                 1.5|\n| -0.3333333333333333|\n|" +
                                            stars + "|\n|" + stars + "|\n|" + stars + "|\n"));
}

// Ids are written in ten columns as the solver's reader takes them; one that takes more is
// asterisks, as the edit descriptor i10 writes it, rather than another number.
TEST_F(Starter, WritesAnIntegerTooWideForItsColumnsAsAsterisks) {
  const std::string command =
      "'" + BuildPath("tests/starter_fields") + "' > '" + files_.PathOf("fields") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_THAT(Written("fields"), EndsWith("\n|         0         7        -7"
                                          "2147483647-999999999********************|\n"));
}

// A deck whose set takes the highest id that the solver's fields hold leaves no id above it: the
// sets made for its cards take the lowest ids that no set holds, each its own, and the element
// death names its set by an id that its columns hold.
TEST_F(Starter, MakesSetsOfFreeIdsBelowASetOfTheHighestId) {
  files_.Write("top.k", R"(*KEYWORD
*NODE
1,0,0,0
2,1,0,0
3,1,1,0
4,0,1,0
*PART
one
1,1,1
*SECTION_SHELL
1,16,0.9,3
1.1,1.1,1.1,1.1
*MAT_ELASTIC
1,7.8e-9,210000.0,0.3
*ELEMENT_SHELL
1,1,1,2,3,4
*SET_NODE_LIST
2147483647
1,2
*SET_NODE_LIST
2
3,4
*BOUNDARY_SPC_NODE
1,0,1,1,1,0,0,0
2,0,1,1,1,0,0,0
*DEFINE_ELEMENT_DEATH_SHELL
1,0.5
*END
)");
  Run("--write top.qrn top.k");
  std::vector<std::string> sets;
  const std::string written = Written("top.qrn");
  for (size_t at = written.find("/SET/GENERAL/"); at != std::string::npos;
       at = written.find("/SET/GENERAL/", at + 1))
    sets.push_back(written.substr(at, written.find('\n', at) - at));
  EXPECT_THAT(sets,
              testing::UnorderedElementsAre("/SET/GENERAL/1", "/SET/GENERAL/2", "/SET/GENERAL/3",
                                            "/SET/GENERAL/4", "/SET/GENERAL/2147483647"));
  EXPECT_THAT(written, AllOf(HasSubstr("\n/ACTIV/"), Not(HasSubstr("**********"))));
}

// With its mesh, a converted deck of each family: read back and written again, the written deck is
// the same text.
TEST_F(Starter, WritesADeckThatIsAFixedPointForEachFamily) {
  const std::string mesh =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,0,1\n4,1,1\n5,0,0,1\n6,1,0,1\n"
      "7,0,1,1\n8,1,1,1\n9,2,0,0\n*ELEMENT_SHELL\n1,1,1,2,4,3\n*ELEMENT_SOLID\n"
      "2,2,1,2,4,3,5,6,8,7\n*ELEMENT_BEAM\n3,3,2,9,4\n*SECTION_SHELL\n1\n1.5,1.5,1.5,1.5\n"
      "*SECTION_SOLID\n2\n*SECTION_BEAM\n3,1\n1.0,1.0,1.0,1.0\n*PART\nplate\n1,1,1\n"
      "*PART\nblock\n2,2,2\n*PART\nbar\n3,3,3\n*SET_NODE_LIST\n9\n1,2,3\n*SET_PART_LIST\n5\n1,2\n";
  const std::string families[] = {
      "*MAT_RIGID\n1,7.85e-9,210000.0,0.3\n1.0,7,7\n*MAT_JOHNSON_COOK\n2,7.85e-9,80000.0,0.3\n"
      "300.0,500.0,0.3,0.01,1.0,1700.0,293.0,1.0\n450.0,0,0,0,0,0,0,0\n"
      "0.05,3.44,-2.12,0.002,0.61\n*MAT_ELASTIC\n3,7.85e-9,210000.0,0.3\n",
      "*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,7.85e-9,210000.0,0.3,250.0,1000.0\n\n\n\n"
      "*MAT_ELASTIC\n2,7.8e-9,2.1e5,.3\n*MAT_ELASTIC\n3,7.8e-9,2.1e5,.3\n"
      "*DEFINE_CURVE\n6\n0.0,0.30000000000000004\n1.0,2.0\n*LOAD_NODE_SET\n9,1,6,1.0\n"
      "*BOUNDARY_SPC_SET\n9,0,1,1,1\n*BOUNDARY_PRESCRIBED_MOTION_SET\n9,1,0,6,1.0\n"
      "*LOAD_BODY_Z\n6,9.81\n*CONSTRAINED_NODAL_RIGID_BODY\n7,0,9\n"
      "*CONTACT_AUTOMATIC_SINGLE_SURFACE\n5,0,2\n0.1,0.1\n\n"
      "*INITIAL_VELOCITY_GENERATION\n5,1,1.5,0,0,0,0,0\n0,0,0,0,0,0\n"
      "*DATABASE_HISTORY_NODE\n1,2\n*CONTROL_TERMINATION\n1.0\n*DAMPING_GLOBAL\n0,0.05\n",
      // A spring's moving frame and new node, a simple airbag, sets with blank cells.
      "*MAT_ELASTIC\n1,7.8e-9,2.1e5,.3\n*MAT_ELASTIC\n2,7.8e-9,2.1e5,.3\n"
      "*MAT_ELASTIC\n3,7.8e-9,2.1e5,.3\n*ELEMENT_DISCRETE\n20,5,1,9\n*PART\nspring\n5,5,5\n"
      "*SECTION_DISCRETE\n5,0\n*MAT_SPRING_ELASTIC\n5,100.0\n*DEFINE_CURVE\n7\n0,0\n1,0.01\n"
      "*SET_PART_LIST\n11\n1\n*AIRBAG_SIMPLE_AIRBAG_MODEL\n11,1,0,0,0,0,0,0\n"
      "1736.0,2430.0,1200.0,7,0.7,0.0,0.1,3.821e-6\n0\n*SET_NODE_LIST\n20\n1,,3,,,6\n"
      "*SET_NODE_GENERAL\n22\nPART,1,2\nNODE,5,6\n"};
  for (const std::string& cards : families) {
    files_.Write("family.k", mesh + cards + "*END\n");
    Run("--mesh --write written.qrn family.k");
    Run("--mesh --write again.qrn written.qrn");
    EXPECT_EQ(Written("again.qrn"), Written("written.qrn"));
  }
}

// The comment over the columns of a card goes with the card: a part that is no rigid body writes
// none of its body's comments, an airbag without vents none of its vents' comment, and the written
// deck is a fixed point all the same.
TEST_F(Starter, WritesTheCommentsOfAPartOverTheCardsThatItWrites) {
  files_.Write("parts.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n*SECTION_SHELL\n1\n"
               "1.5,1.5,1.5,1.5\n*MAT_ELASTIC\n1,7.8e-6,210,0.3\n*MAT_RIGID\n2,7.8e-6,210,0.3\n"
               "*PART\nplate\n1,1,1\n*PART\nlid\n2,1,2\n*ELEMENT_SHELL\n1,1,1,2,3,3\n"
               "2,2,1,2,3,3\n*END\n");
  WriteDeck("body.qrn", "/NODE\n5,0,0,0\n/PART/3\nbody\n0,0,0,0,1\n5,0,0,2.5\n1,2,3\n0,0,0\n");
  files_.Write("bag.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n*SECTION_SHELL\n1\n"
               "1.5,1.5,1.5,1.5\n*MAT_ELASTIC\n1,7.8e-6,210,0.3\n*PART\nbag\n1,1,1\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,3\n*SET_PART_LIST\n11\n1\n*DEFINE_CURVE\n7\n0,0\n"
               "1,0.01\n*AIRBAG_SIMPLE_AIRBAG_MODEL\n11,1,0,0,0,0,0,0\n"
               "1736.0,2430.0,1200.0,7,0.7,0.0,0.0,3.821e-6\n0\n*END\n");
  for (const char* deck : {"parts.k", "body.qrn", "bag.k"}) {
    Run(std::string("--write written.qrn ") + deck);
    Run("--write again.qrn written.qrn");
    const std::string written = Written("written.qrn");
    EXPECT_EQ(Written("again.qrn"), written) << deck;
    // Past the header line, a comment over a keyword line stands over no card.
    std::istringstream lines(written);
    std::string line, next;
    std::getline(lines, line);
    for (std::getline(lines, line); std::getline(lines, next); line = next) {
      EXPECT_FALSE(line.starts_with('#') && next.starts_with('/'))
          << deck << ": a comment over no card, " << line << "\n"
          << next;
    }
    if (deck == std::string("body.qrn")) {
      EXPECT_THAT(
          written,
          HasSubstr("\n#  Node_ID   Skew_ID   Sens_ID                Mass\n         5    "));
    }
  }
}

// A transformed include is told at its file name's card, and listed with the file it holds, by the
// number of its sub-model (an include whose file is missing makes none), and with the offsets that
// its ids took; an inline expression under a title is told at the field's card.
TEST_F(Starter, TellsTransformedIncludesAndTitledCardsAtTheLinesThatGiveThem) {
  files_.Write("part.k", "*KEYWORD\n*NODE\n5,0,0,0\n*END\n");
  files_.Write("main.k",
               "*KEYWORD\n*INCLUDE_TRANSFORM\ngone.k\n100\n\n\n0\n*INCLUDE_TRANSFORM\npart.k\n"
               "100,0,0,0,10,20,30\n\n\n0\n*DEFINE_CURVE_TITLE\nXYZ\n$ c\n         8         0       1.0"
               "<NOPE+1.0>\n0,0\n1,1\n*CONTROL_UNITS\nmm,ms,kg\n*END\n");
  const std::string output = Run("--mesh main.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("\nmain.k:3: error 100002: Cannot open the include file gone.k,"),
                    HasSubstr("\nIncludes\n  1 part.k, within 2\n  2 Submodel 1 of part.k, ids "
                              "offset by IDNOFF 100, IDSOFF 10, IDFOFF 20, IDDOFF 30, sub-model 1\n"
                              "Mesh\n"),
                    HasSubstr("\n  /NODE 105 in 2: "),
                    HasSubstr("\nmain.k:17: error 109999: Parameter with name NOPE, referred in "
                              "the expression <NOPE+1.0> of the field SFO on line 17 ")));
}

TEST_F(Starter, WritesOneBeginForADeckOfTransformedIncludes) {
  files_.Write("part.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,3\n"
               "*PART\nplate\n1,1\n*END\n");
  files_.Write("main.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*SECTION_SHELL\n1\n1.5,1.5,1.5,1.5\n"
               "*INCLUDE_TRANSFORM\npart.k\n100,100,100\n\n1.0,1.0,1.0\n"
               "*INCLUDE_TRANSFORM\npart.k\n200,200,200\n\n1.0,1.0,1000.0\n*END\n");
  // The second include's lengths are in metres: the model holds them in millimetres, its part
  // naming a /UNIT of the include's units, so that the written deck, of one /BEGIN, reads back as
  // the same model.
  const std::string listed = Run("--mesh --write written.qrn main.k", 1);
  const std::string written = WrittenReadingBackToItself("written.qrn");
  EXPECT_EQ(written.find("\n/BEGIN", 1), written.find("\n/BEGIN"));
  EXPECT_THAT(listed,
              AllOf(HasSubstr("\n  /NODE 102 in 3:  1.0000000E+00  0.0000000E+00  0.0"),
                    HasSubstr("\n  /NODE 202 in 4:  1.0000000E+03  0.0000000E+00  0.0"),
                    Not(HasSubstr("100305"))))
      << listed;
  EXPECT_THAT(written,
              AllOf(HasSubstr("\n/PART/101\n"), HasSubstr("\n/PART/201/1\n"),
                    HasSubstr("\n/UNIT/1\nUnits of the include Submodel 2 of part.k   "),
                    HasSubstr("\n                   1                   1               0.001\n"),
                    Not(HasSubstr("/UNIT/2"))))
      << written;
  EXPECT_THAT(ModelListing(Run("--mesh written.qrn")),
              HasSubstr("/SH3N 201, part 201: 201 202 203\n"));
}

// A rigid part's inertia goes into the body that its material makes: the mapping names the part
// with the body as well as with its own part.
TEST_F(Starter, MapsARigidPartsInertiaToTheBodyThatHoldsIt) {
  files_.Write("engine.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PART_INERTIA\nengine\n1,1,2\n"
               "0.0,0.0,0.0,150.0\n1.0e4,0.0,0.0,1.0e4,0.0,1.0e4\n0.0\n*SECTION_SHELL\n1\n"
               "1.0,1.0,1.0,1.0\n*MAT_RIGID\n2,7.85e-6,210.0,0.3\n*NODE\n1,0,0,0\n2,1,0,0\n"
               "3,1,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,3\n*END\n");
  Run("--mapping map.txt engine.k");
  EXPECT_THAT(Written("map.txt"),
              AllOf(HasSubstr("*PART_INERTIA (1)  engine\n    is mapped to\n/PART (1)  engine\n"),
                    ContainsRegex("\\*PART_INERTIA \\(1\\)  engine\n    is mapped to\n/RBODY "
                                  "\\([0-9]+\\)  rigid_PART_1\n")));
}

// The written deck is flat: a transformation of a sub-model moves a group of the sub-model's nodes
// in its place, those of the sub-models within it too, and the deck reads back to the same model.
// Every kind of step moves the group, and a transformation of several steps moves it by each.
TEST_F(Starter, WritesATransformationOfASubModelAsOneOfAGroupOfItsNodes) {
  files_.Write("part.k", "*KEYWORD\n*NODE\n5,0,0,0\n6,1,0,0\n*END\n");
  files_.Write("outer.k",
               "*KEYWORD\n*NODE\n7,0,0,1\n*DEFINE_TRANSFORMATION\n8\nSCALE,2.0,2.0,2.0\n"
               "*INCLUDE_TRANSFORM\npart.k\n10\n0\n1.0,1.0,1.0\n8\n*END\n");
  files_.Write("main.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0,0,0\n2,0,0,1\n"
               "*DEFINE_TRANSFORMATION\n7\nTRANSL,0.0,100.0,0.0\n"
               "ROTATE,0.0,0.0,1.0,0.0,0.0,0.0,90.0\nMIRROR,0,0,0,1,0,0\nTRANSL2ND,1,2,5.0\n"
               "*DEFINE_TRANSFORMATION\n9\nPOS6N,1,2,1,1,2,2\n"
               "*INCLUDE_TRANSFORM\npart.k\n100\n0\n1.0,1.0,1.0\n7\n"
               "*INCLUDE_TRANSFORM\npart.k\n200\n0\n1.0,1.0,1.0\n0\n"
               "*INCLUDE_TRANSFORM\nouter.k\n1000\n0\n1.0,1.0,1.0\n9\n*END\n");
  const std::string listed = Run("--mesh --write written.qrn main.k");
  const std::string written = Written("written.qrn");
  EXPECT_THAT(listed, Not(HasSubstr(" error ")));
  // The include without a transformation has no group; the nested one is in its own and in the
  // outer one's.
  EXPECT_THAT(
      written,
      AllOf(HasSubstr("\n/GRNOD/NODE/1\nNodes of sub-model 1 "),
            HasSubstr("\n#      ids\n       105       106\n/GRNOD/NODE/2\n"),
            HasSubstr("\n#      ids\n      1007      1015      1016\n/GRNOD/NODE/3\n"),
            HasSubstr("\n#      ids\n      1015      1016\n/"), Not(HasSubstr("/GRNOD/NODE/4\n"))));
  // A sub-model moves with what it includes: the scaling of the nested include comes before the
  // positioning of the outer one, which moves its nodes too; the steps of one keep their order.
  const std::string steps[] = {"/TRANSFORM/SCA/", "/TRANSFORM/TRA/7\n", "/TRANSFORM/ROT/",
                               "/TRANSFORM/SYM/", "/TRANSFORM/TRA/",    "/TRANSFORM/POSITION/"};
  const std::string groups[] = {"3", "1", "1", "1", "1", "2"};
  std::size_t at = 0;
  for (std::size_t step = 0; step < std::size(steps); ++step) {
    at = written.find("\n" + steps[step], at);
    ASSERT_NE(at, std::string::npos) << steps[step];
    const std::size_t card = written.find("\n#  GR_NODE  SUBMODEL", at);
    ASSERT_NE(card, std::string::npos);
    const std::string fields = written.substr(written.find('\n', card + 1) + 1, 20);
    EXPECT_EQ(fields, std::string(9, ' ') + groups[step] + std::string(10, ' ')) << steps[step];
    ++at;
  }
  // Read back, the same model, with no reference that it lacks, and written again, the same deck.
  const std::string read_back = Run("--mesh --write again.qrn written.qrn");
  EXPECT_THAT(read_back, AllOf(HasSubstr("Summary: errors 0, warnings 0,"),
                               HasSubstr("\n  /TRANSFORM                6\n")));
  // The node that the step between two nodes makes is written by id with the others, as the deck
  // read back lists it.
  EXPECT_EQ(Written("again.qrn"), written);
  // The nodes of the flat deck are in no sub-model, and in the order of their ids.
  const auto mesh = [](const std::string& listing) {
    const std::size_t begin = listing.find("\nMesh\n");
    std::istringstream lines(
        std::regex_replace(listing.substr(begin, listing.find("\nSummary: ") - begin),
                           std::regex(" in [0-9]+([:,])"), " in 0$1"));
    std::vector<std::string> sorted;
    for (std::string line; std::getline(lines, line);) sorted.push_back(line);
    std::ranges::sort(sorted);
    return sorted;
  };
  EXPECT_EQ(mesh(read_back), mesh(listed));
}

// The flat deck reads back its keywords, its nodes and its elements of a kind by id: the
// first write gives them so, those of an include among the others, and the deck is written again
// the same.
TEST_F(Starter, WritesTheKeywordsAndMeshOfIncludesByIdAsTheDeckReadsBack) {
  files_.Write("part.k",
               "*KEYWORD\n*NODE\n5,0,0,1\n6,1,0,1\n*PART\ninner\n2,1,1\n"
               "*ELEMENT_SHELL\n3,5,5,6,12,13\n4,2,5,6,12,13\n*END\n");
  files_.Write("main.k",
               "*KEYWORD\n*NODE\n10,0,0,0\n11,1,0,0\n12,1,1,0\n13,0,1,0\n*SECTION_SHELL\n1\n"
               "1.0,1.0,1.0,1.0\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*PART\nplate\n5,1,1\n"
               "*ELEMENT_SHELL\n20,5,10,11,12,13\n*INCLUDE\npart.k\n*END\n");
  Run("--write written.qrn main.k");
  const std::string written = Written("written.qrn");
  EXPECT_LT(written.find("\n/PART/2\n"), written.find("\n/PART/5\n"));
  EXPECT_THAT(written, HasSubstr("\n/NODE\n         5 "));
  EXPECT_THAT(written, HasSubstr("\n/SHELL/5\n         3         5         6        12        13\n"
                                 "/SHELL/2\n         4         5         6        12        13\n"
                                 "/SHELL/5\n        20        10"));
  Run("--write again.qrn written.qrn");
  EXPECT_EQ(Written("again.qrn"), written);
}

// A group of the sub-model's nodes moves no skew, frame or box that the sub-model places by
// coordinates, which a transformation of the sub-model moves: the write puts them where the
// transformations of the sub-model and of those around it, in the order they apply, would, and the
// deck reads back as the same model and writes again the same. One it cannot move is told once for
// the sub-model at the transformation's card, with why; a plain include's box stays. A sub-model
// of other units has them written in its units, and moved in them.
TEST_F(Starter, WritesTheSkewsAndBoxesOfATransformedSubModelWhereItsTransformationPutsThem) {
  files_.Write("part.k",
               "*KEYWORD\n*NODE\n5,0,0,1\n6,1,0,1\n*DEFINE_COORDINATE_SYSTEM\n"
               "7,0.0,0.0,0.0,1.0,0.0,0.0\n0.0,1.0,0.0\n*DEFINE_BOX\n3,0.0,1.0,0.0,1.0,0.0,1.0\n"
               "*END\n");
  files_.Write("plain.k", "*KEYWORD\n*NODE\n8,0,0,2\n*DEFINE_BOX\n4,0.0,1.0,0.0,1.0,0.0,1.0\n*END\n");
  const std::string include_part = "*INCLUDE_TRANSFORM\npart.k\n0\n0\n1.0,1.0,1.0\n4\n";
  files_.Write("mid.k", "*KEYWORD\n" + include_part + "*END\n");
  const auto card = [](const std::string& x, const std::string& y, const std::string& z) {
    const auto cell = [](const std::string& value) {
      return std::string(20 - value.size(), ' ') + value;
    };
    return cell(x) + cell(y) + cell(z) + "\n";
  };
  const struct {
    std::string what;
    std::string transformation;
    std::string includes;
    std::string skew;  // The origin and the two axes of /SKEW/FIX 7.
    std::string box;   // The corners of /BOX/RECTA 3.
    std::string told;
  } kCases[] = {
      {"a translation, then a scale", "TRANSL,0.0,5.0,0.0\nSCALE,2.0,2.0,2.0\n", include_part,
       card("0.0", "10.0", "0.0") + card("0.0", "2.0", "0.0") + card("0.0", "0.0", "2.0"),
       "          " + card("0.0", "10.0", "0.0") + "          " + card("2.0", "12.0", "2.0"), ""},
      {"a quarter turn about z through (1,0,0)", "ROTATE,0.0,0.0,1.0,1.0,0.0,0.0,90.0\n",
       include_part,
       card("1.0", "-1.0", "0.0") + card("-1.0", "0.0", "0.0") + card("0.0", "0.0", "1.0"),
       "          " + card("1.0", "-1.0", "0.0") + "          " + card("0.0", "0.0", "1.0"), ""},
      {"the inner sub-model's translation, then the outer one's quarter turn",
       "TRANSL,0.0,5.0,0.0\n*DEFINE_TRANSFORMATION\n9\nROTATE,0.0,0.0,1.0,0.0,0.0,0.0,90.0\n",
       "*INCLUDE_TRANSFORM\nmid.k\n0\n0\n1.0,1.0,1.0\n9\n",
       card("-5.0", "0.0", "0.0") + card("-1.0", "0.0", "0.0") + card("0.0", "0.0", "1.0"),
       "          " + card("-5.0", "0.0", "0.0") + "          " + card("-6.0", "1.0", "1.0"), ""},
      // LS-DYNA builds the system of its mirrored points: x and y stay, z = x by y stays too.
      {"a mirror, which moves the box, and the skew as its system is built",
       "MIRROR,0.0,0.0,0.0,0.0,0.0,1.0\n", include_part,
       card("0.0", "0.0", "0.0") + card("0.0", "1.0", "0.0") + card("0.0", "0.0", "1.0"),
       "          " + card("0.0", "0.0", "0.0") + "          " + card("1.0", "1.0", "-1.0"), ""},
      {"a turn off the axes, which the skew follows and a box of two corners cannot",
       "ROTATE,0.0,0.0,1.0,0.0,0.0,0.0,45.0\n", include_part,
       card("0.0", "0.0", "0.0") + card("-0.7071067811865475", "0.7071067811865476", "0.0") +
           card("0.0", "0.0", "1.0"),
       "          " + card("0.0", "0.0", "0.0") + "          " + card("1.0", "1.0", "1.0"),
       "which leaves /BOX/RECTA 3 of the sub-model where the coordinates put them, since the "
       "transformations turn it off the model's axes, which a box given by two corners cannot "
       "follow: they are not moved with it"},
      {"a turn, then a scale uneven across the turned skew's axes",
       "ROTATE,0.0,0.0,1.0,0.0,0.0,0.0,45.0\nSCALE,2.0,1.0,1.0\n", include_part,
       card("0.0", "0.0", "0.0") + card("0.0", "1.0", "0.0") + card("0.0", "0.0", "1.0"),
       "          " + card("0.0", "0.0", "0.0") + "          " + card("1.0", "1.0", "1.0"),
       "which leaves /SKEW/FIX 7 and /BOX/RECTA 3 of the sub-model where the coordinates put "
       "them, since the transformations stretch it unevenly across its axes, which would leave "
       "them no longer square and the transformations turn it off the model's axes"},
      // FCTLEN 0.001: the skew and the box are written in their sub-model's unit, 0.001 mm, and
      // moved by 5 mm, 5000 of it.
      {"a translation of a sub-model of other units", "TRANSL,0.0,5.0,0.0\n",
       "*INCLUDE_TRANSFORM\npart.k\n0\n0\n1.0,1.0,0.001\n4\n",
       card("0.0", "5000.0", "0.0") + card("0.0", "1.0", "0.0") + card("0.0", "0.0", "1.0"),
       "          " + card("0.0", "5000.0", "0.0") + "          " + card("1.0", "5001.0", "1.0"),
       ""},
      // Node 90 (0, 0, 0) to node 91 (0, 3, 0), by the vector between them.
      {"a translation between nodes", "TRANSL2ND,90,91,2.0\n", include_part,
       card("0.0", "2.0", "0.0") + card("0.0", "1.0", "0.0") + card("0.0", "0.0", "1.0"),
       "          " + card("0.0", "2.0", "0.0") + "          " + card("1.0", "3.0", "1.0"), ""},
      // About the axis along y from node 90, by the points where the nodes stand.
      {"a turn about the axis through two nodes", "ROTATE3NA,90,91,90,30.0\n", include_part,
       card("0.0", "0.0", "0.0") + card("0.0", "1.0", "0.0") +
           card("0.49999999999999994", "0.0", "0.8660254037844387"),
       "          " + card("0.0", "0.0", "0.0") + "          " + card("1.0", "1.0", "1.0"),
       "/ROT 4 moves sub-model 1 by a group of its nodes in the written deck, which leaves "
       "/BOX/RECTA 3 of the sub-model where the coordinates put them, since the transformations "
       "turn it off the model's axes, which a box given by two corners cannot follow: they are "
       "not moved with it, and the deck reads back as another model\n"},
  };
  for (const auto& [what, transformation, includes, skew, box, told] : kCases) {
    files_.Write("main.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n90,0,0,0\n91,0,3,0\n"
                           "*DEFINE_TRANSFORMATION\n4\n" +
                               transformation + includes +
                               "*INCLUDE_TRANSFORM\nplain.k\n0\n0\n1.0,1.0,1.0\n0\n*END\n");
    const std::string listed = Run("--write written.qrn main.k", told.empty() ? 0 : 1);
    const std::string written = Written("written.qrn");
    const auto values = [&](const std::string& header, int cards) {
      // The header, and the id of its unit where it names one.
      std::istringstream lines(written.substr(written.find("\n" + header) + 1));
      std::string line, kept;
      for (std::getline(lines, line), std::getline(lines, line); cards > 0;) {
        std::getline(lines, line);
        if (line.starts_with("#")) continue;
        if (line.find_first_not_of(' ') != std::string::npos || cards > 2) kept += line + "\n";
        --cards;
      }
      return kept;
    };
    EXPECT_EQ(values("/SKEW/FIX/7", 3), skew) << what << "\n" << written;
    EXPECT_EQ(values("/BOX/RECTA/3", 3).substr(11), box) << what << "\n" << written;
    EXPECT_THAT(written, HasSubstr("\n/BOX/RECTA/4\n" + std::string(100, ' ') +
                                   "\n#  skew_ID\n          \n# node_ID1" +
                                   std::string(17, ' ') + "Xp1" + std::string(17, ' ') + "Yp1" +
                                   std::string(17, ' ') + "Zp1\n          " +
                                   card("0.0", "0.0", "0.0")))
        << what;
    if (told.empty()) {
      EXPECT_THAT(listed, Not(HasSubstr(" 100379: "))) << what << "\n" << listed;
      // The flat deck holds the skew and the box where they are, and moves only nodes.
      EXPECT_THAT(Run("--write again.qrn written.qrn"), HasSubstr("Summary: errors 0, warnings 0,"))
          << what;
      EXPECT_EQ(Written("again.qrn"), written) << what;
    } else {
      EXPECT_THAT(listed, HasSubstr(told)) << what << "\n" << listed;
      EXPECT_EQ(listed.find(" 100379: ", listed.find(" 100379: ") + 1), std::string::npos)
          << listed;
    }
  }
}

// A loss names the keyword as its header is written: a failure's header gives its material's id.
TEST_F(Starter, NamesAFailureAsItsHeaderIsWritten) {
  std::string deck =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n*SECTION_SHELL\n1\n"
      "1.5,1.5,1.5,1.5\n";
  for (const char* material : {"1", "2"}) {
    deck += std::string("*MAT_PIECEWISE_LINEAR_PLASTICITY\n") + material +
            ",7.8e-6,210,0.3,0.2\n*PART\np\n" + material + ",1," + material + "\n";
  }
  deck += "*MAT_ADD_EROSION_TITLE\nsecond\n2\n0,0,0,0,0.5\n*MAT_ADD_EROSION_TITLE\nfirst\n1\n"
          "0,0,0,0,0.5\n*ELEMENT_SHELL\n1,1,1,2,3,3\n2,2,1,2,3,3\n*END\n";
  files_.Write("eroded.k", deck);
  const std::string listed = Run("--write written.qrn eroded.k");
  const std::string written = Written("written.qrn");
  ASSERT_LT(written.find("\n/FAIL/GENE1/2\n"), written.find("\n/FAIL/GENE1/1\n"));
  // Told once for the keyword, at the first written, whose roll names the other by its header.
  EXPECT_THAT(listed, HasSubstr(": The title second is not written, since no card of /FAIL/GENE1 "
                                "holds a title: /FAIL/GENE1/2 reads back without it. 2 of "
                                "/FAIL/GENE1 are so: 2 at line 22 and 1 at line 26 (titled "
                                "first).\n"));
}

// A transformation that names a group of nodes of its own besides its sub-model keeps both, and a
// group may list sub-models among its members, which the written deck cannot hold: each told at
// its card.
TEST_F(Starter, TellsWhatNamesASubModelThatTheWrittenDeckCannotHold) {
  WriteDeck("moved.qrn",
            "//SUBMODEL/3\nsub\n0\n/NODE\n5,0,0,0\n//ENDSUB\n/GRNOD/NODE/4\nnodes\n5\n"
            "/TRANSFORM/TRA/7\nmove\n4,3\n0,100,0\n/GRNOD/SUBMODEL/8\nby sub-model\n3\n"
            "/SET/GENERAL/9\nby clause\n      SUBM         1\n         3\n");
  const std::string listed = Run("--write written.qrn moved.qrn", 1);
  EXPECT_THAT(listed,
              AllOf(HasSubstr("\nmoved.qrn:16: error 100316: /TRANSFORM/TRA 7 names sub-model 3 in "
                              "its field SUBMODEL, which the written deck does not hold: it moves "
                              "nothing there, and the deck reads back as another model\n"),
                    HasSubstr("\nmoved.qrn:20: error 100378: /GRNOD/SUBMODEL 8 lists sub-models 3 "
                              "in its field ids, which the written deck does not hold: the group "
                              "holds nothing of them there, and the deck reads back as another "
                              "model\n"),
                    HasSubstr("\nmoved.qrn:23: error 100378: /SET/GENERAL 9 lists sub-models 3 in "
                              "its field ids, ")));
  EXPECT_THAT(Written("written.qrn"), Not(HasSubstr("/GRNOD/NODE/10\n")));
}

// Sixty two-byte characters are 120 bytes on a line of 100: the title keeps the fifty that fit,
// and the message its whole text, at the card of its keyword.
TEST_F(Starter, CutsATitleWiderThanItsLineAndTellsItAtItsCard) {
  std::string title;
  for (int i = 0; i < 60; ++i) title += "\u00fc";
  files_.Write("inc/steel.inc", "/MAT/LAW1/1\n" + title + "\n7.8e-6\n210,0.3\n");
  WriteDeck("titled.qrn", "#include inc/steel.inc\n");
  EXPECT_THAT(Run("--write written.qrn titled.qrn"),
              HasSubstr("inc/steel.inc:1: warning 100304: The title " + title +
                        " of TITLE in /MAT/LAW1 1 is wider than its 100 columns"));
  EXPECT_THAT(Written("written.qrn"), HasSubstr("\n/MAT/LAW1/1\n" + title.substr(0, 100) + "\n"));
  EXPECT_THAT(Run("written.qrn"), Not(HasSubstr(": warning ")));

  // A converted entity is told at the LS-DYNA card that it was made of.
  files_.Write("sheet.k", "*KEYWORD\n*PART\nplate\n1,1,1\n*SECTION_SHELL_TITLE\n" + title +
                             "\n1,2\n1.5,1.5,1.5,1.5\n*MAT_ELASTIC\n1,7.8e-6,210,0.3\n*END\n");
  EXPECT_THAT(Run("--write written.qrn sheet.k"),
              ContainsRegex("\nsheet\\.k:[1-9][0-9]*: warning 100304: The title " + title +
                            " of TITLE in /PROP/TYPE1 1 "));
}

// The run name, the deck's file name, is read back in 80 columns: the written deck holds those
// and tells the cut, so that it reads back as written, the name of any length over them.
TEST_F(Starter, WritesTheRunNameAsTheReaderReadsItBack) {
  for (const int length : {93, 103}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'r');
    files_.Write(name + ".k", "*KEYWORD\n*NODE\n1,0,0,0\n*END\n");
    EXPECT_THAT(Run("--write written.qrn " + name + ".k"),
                HasSubstr(".k: warning 100304: The title " + name +
                          " of Runname in /BEGIN 1 is wider than its 80 columns"));
    const std::string written = Written("written.qrn");
    EXPECT_THAT(written, HasSubstr("\n/BEGIN\n" + name.substr(0, 80) + std::string(20, ' ') +
                                   "\n#   Invers"));
    EXPECT_THAT(Run("--write again.qrn written.qrn"), Not(HasSubstr(" warning ")));
    EXPECT_EQ(Written("again.qrn"), written);
  }
}

// Titles of every length and of any bytes, given or made for a card that gives none, reach the
// starter as the deck gives them, and the written deck keeps those that the deck gives.
TEST_F(Starter, KeepsEveryTitleAsTheDeckGivesIt) {
  const std::string titles[] = {
      std::string(39, 'i'), std::string(40, 'j'), "",
      "a title that runs well past the room that an instance keeps for one",
      "Kotfl\u00fcgel vorn \u4e2d\u6587 \u00e4\u00f6\u00fc",
      // Written behind a blank, which the reader takes off again.
      "#7 front", "/rear"};
  std::string deck = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*DEFINE_CURVE_TITLE\n" + titles[1] +
                     "\n7\n0.0,0.2\n1.0,0.4\n"
                     "*SECTION_SHELL_TITLE\n   " +
                     titles[3] +
                     "   \n1,2\n1.5,1.5,1.5,1.5\n"
                     "*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,7.8e-6,210,0.3,0.2\n0,0,7\n"
                     "*MAT_PIECEWISE_LINEAR_PLASTICITY_TITLE\n\n2,7.8e-6,210,0.3,0.2\n0,0,7\n";
  for (std::size_t at = 0; at < std::size(titles); ++at) {
    deck += "*PART\n" + titles[at] + "\n" + std::to_string(at + 1) + ",1," +
            std::to_string(at % 2 + 1) + "\n";
  }
  files_.Write("titles.k", deck + "*END\n");
  const std::string listed = Run("--write written.qrn titles.k");
  const std::string read_back = Run("written.qrn");
  for (const bool is_read_back : {false, true}) {
    const std::string& listing = is_read_back ? read_back : listed;
    for (std::size_t at = 0; at < std::size(titles); ++at) {
      const std::string title = titles[at].empty() ? "PART_" + std::to_string(at + 1) : titles[at];
      EXPECT_THAT(listing,
                  HasSubstr("\n  " + std::to_string(at + 1) +
                            (is_read_back && titles[at].empty() ? "\n" : " \"" + title + "\"\n")));
    }
    EXPECT_THAT(listing, HasSubstr(" /PROP/TYPE1 \"" + titles[3] + "\", "));
    if (is_read_back) {
      EXPECT_THAT(listing, Not(HasSubstr("MAT_PIECEWISE_LINEAR_PLASTICITY_")));
    } else {
      EXPECT_THAT(listing, AllOf(HasSubstr(" /MAT/LAW36 \"MAT_PIECEWISE_LINEAR_PLASTICITY_1\""),
                                 HasSubstr(" /MAT/LAW36 \"MAT_PIECEWISE_LINEAR_PLASTICITY_2\"")));
    }
  }
  // The curve's scale and shift, a sub-object, takes its title.
  EXPECT_THAT(Written("written.qrn"), AllOf(HasSubstr("\n/PART/5\n" + titles[4] + "   "),
                                            HasSubstr("\n/FUNCT/7\n" + titles[1] + "   "),
                                            HasSubstr("\n/MOVE_FUNCT/7\n" + titles[1] + "   ")));
}

// A title that the reader makes for a card that gives none is the model's, and no deck's: the
// written deck leaves it blank, tells no loss of it where no card holds a title, and the mapping
// gives the LS-DYNA card none. A title that the deck gives is written, and told where it is lost.
TEST_F(Starter, WritesNoTitleThatTheDeckNeverGave) {
  files_.Write("sheet.k", "*KEYWORD\n*MAT_ELASTIC\n5,7.85e-6,210,0.3\n*PART\nsheet\n3,1,5\n*END\n");
  files_.Write("jc.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n*SECTION_SHELL\n1\n"
               "1.5,1.5,1.5,1.5\n*MAT_JOHNSON_COOK_TITLE\njc steel\n"
               "1,7.85e-6,80.0,0.3\n0.3,0.5,0.3,0.01,1.0,1700.0,293.0,1.0\n0.45\n"
               "0.05,3.44,-2.12,0.002,0.61\n*MAT_JOHNSON_COOK\n2,7.85e-6,80.0,0.3\n"
               "0.3,0.5,0.3,0.01,1.0,1700.0,293.0,1.0\n0.45\n0.05,3.44,-2.12,0.002,0.61\n"
               "*MAT_ADD_EROSION\n2\n0,0,0,0,0.5\n*PART\nplate\n1,1,1\n*PART\nlid\n2,1,2\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,3\n2,2,1,2,3,3\n3,3,1,2,3,3\n"
               "*INCLUDE_TRANSFORM\nsheet.k\n0,0,0,100\n0\n1.0,1.0,1.0\n0\n*END\n");
  const std::string listed = Run("--write written.qrn --mapping map.txt jc.k");
  EXPECT_THAT(listed,
              HasSubstr("\njc.k:12: warning 100367: The title jc steel is not written, since "
                        "no card of /FAIL/JOHNSON holds a title: /FAIL/JOHNSON 1 reads back "
                        "without it\n"));
  EXPECT_EQ(listed.find("100367", listed.find("100367") + 1), std::string::npos) << listed;
  // The model keeps the titles that it was given.
  EXPECT_THAT(listed, AllOf(HasSubstr(" /MAT/PLAS_JOHNS \"MAT_JOHNSON_COOK_2\""),
                            HasSubstr(" /MAT/LAW1 \"MAT_ELASTIC_105\"")));
  const std::string written = Written("written.qrn");
  const std::string blank(100, ' ');
  EXPECT_THAT(written, AllOf(HasSubstr("\n/MAT/PLAS_JOHNS/1\njc steel  "),
                             HasSubstr("\n/MAT/PLAS_JOHNS/2\n" + blank + "\n"),
                             HasSubstr("\n/MAT/LAW1/105\n" + blank + "\n"),
                             HasSubstr("\n/PROP/TYPE1/1\n" + blank + "\n"),
                             HasSubstr("\n/PART/3\nsheet  "), Not(HasSubstr("MAT_"))));
  EXPECT_THAT(Written("map.txt"),
              AllOf(HasSubstr("\n*MAT_JOHNSON_COOK (2)  \n    is mapped to\n/MAT/PLAS_JOHNS (2)  "),
                    HasSubstr("\n*MAT_ELASTIC (105)  \n    is mapped to\n/MAT/LAW1 (105)  "),
                    HasSubstr("\n*MAT_JOHNSON_COOK_TITLE (1)  jc steel\n    is mapped to\n"
                              "/MAT/PLAS_JOHNS (1)  jc steel\n")));
  // Read back, the deck gives what it was written with: no title where it gives none.
  const std::string read_back = Run("--write again.qrn written.qrn");
  EXPECT_THAT(read_back, AllOf(HasSubstr("\n    material 2 /MAT/PLAS_JOHNS, "),
                               HasSubstr("\n    material 1 /MAT/PLAS_JOHNS \"jc steel\", "),
                               Not(HasSubstr(" warning 100367:"))));
  EXPECT_EQ(Written("again.qrn"), written);
}

// The conversions that title what they make after they made it, as the systems' skews and frames
// are titled once their axes are known, write no made-up title either.
TEST_F(Starter, WritesNoMadeUpTitleOfASystem) {
  files_.Write("systems.k",
               "*KEYWORD\n*NODE\n1\n2,1\n3,1,1\n*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,1,0,0\n0,1,0\n"
               "*DEFINE_COORDINATE_NODES\n8,1,2,3\n*DEFINE_VECTOR\n9,0,0,0,0,0,1\n"
               "*DEFINE_COORDINATE_SYSTEM_TITLE\nkept\n10,0,0,0,1,0,0\n0,1,0\n"
               "*DEFINE_CURVE\n11\n0,0\n1,1\n*DEFINE_CURVE_TITLE\nramp\n12\n0,0\n1,1\n*END\n");
  const std::string listed = Run("--write written.qrn systems.k");
  const std::string written = Written("written.qrn");
  const std::string blank(100, ' ');
  // A curve's factors are written apart from its points, under the curve's title.
  EXPECT_THAT(written,
              AllOf(HasSubstr("\n/SKEW/FIX/7\n" + blank + "\n"),
                    HasSubstr("\n/SKEW/FIX/10\nkept  "), HasSubstr("\n/FUNCT/11\n" + blank + "\n"),
                    HasSubstr("\n/MOVE_FUNCT/11\n" + blank + "\n"),
                    HasSubstr("\n/MOVE_FUNCT/12\nramp  "), Not(HasSubstr("DEFINE_"))))
      << written;
  EXPECT_THAT(listed, Not(HasSubstr("100367")));
}

// The written keywords outgrow the piece in which the starter moves them behind its header: every
// one of them keeps its place, whole, and the mesh follows them.
TEST_F(Starter, WritesADeckOfManyKeywordsWholeAndInOrder) {
  constexpr int kMaterials = 6000;
  std::string keywords = "/NODE\n1,0,0,0\n";
  for (int id = 1; id <= kMaterials; ++id) {
    keywords +=
        "/MAT/LAW1/" + std::to_string(id) + "\nSteel " + std::to_string(id) + "\n7.8e-6\n210,0.3\n";
  }
  WriteDeck("many.qrn", keywords);
  Run("--write written.qrn many.qrn");
  const std::string written = Written("written.qrn");
  ASSERT_GT(written.size(), std::size_t{1} << 20);
  EXPECT_THAT(written, AllOf(StartsWith("#QUARION STARTER\n/BEGIN\n"), EndsWith("\n/END\n")));
  std::size_t at = 0;
  for (int id = 1; id <= kMaterials; ++id) {
    // Its title, as long as the line or not.
    const std::string material =
        "\n/MAT/LAW1/" + std::to_string(id) + "\nSteel " + std::to_string(id);
    const std::size_t found = written.find(material, at);
    ASSERT_NE(found, std::string::npos) << "material " << id;
    EXPECT_THAT(std::string(" \n"), HasSubstr(written.substr(found + material.size(), 1))) << id;
    at = found + material.size();
  }
  EXPECT_NE(written.find("\n/NODE\n         1 ", at), std::string::npos) << "the mesh";
  EXPECT_THAT(Run("--write again.qrn written.qrn"),
              HasSubstr("\n  /MAT                   " + std::to_string(kMaterials) + "\n"));
  EXPECT_EQ(Written("again.qrn"), written);
}

// Two sub-models declare T, which a deck of one file declares once: the second one's fields and
// expressions keep their values, and the name stays the first's.
TEST_F(Starter, WritesTheValuesOfAParameterWhoseNameAnotherSubModelTakes) {
  const auto sheet = [](const std::string& thickness, const std::string& half) {
    return "/PARAMETER/LOCAL/REAL/1\nThickness\nT         " + thickness +
           "\n/PARAMETER/LOCAL/REAL_EXPR/2\nHalf\n" + half + "     T/2\n/PROP/TYPE1/1\nSheet\n"
           "0,0,0,0\n5,,&T,&" + half + "\n";
  };
  files_.Write("a.inc", sheet("1.5", "HALFA"));
  files_.Write("b.inc", sheet("2.5", "HALFB"));
  WriteDeck("two.qrn",
            "//SUBMODEL/1\nA\n100,1000\n#include a.inc\n//ENDSUB\n"
            "//SUBMODEL/2\nB\n200,2000\n#include b.inc\n//ENDSUB\n");
  EXPECT_THAT(Run("--write written.qrn two.qrn"),
              HasSubstr("b.inc:3: warning 100307: The parameter T of sub-model 2 is not written, "
                        "since the written deck declares its name once, for sub-model 1"));
  const std::string written = Written("written.qrn");
  EXPECT_THAT(written, AllOf(HasSubstr("\nT                          1.5\n"),
                             Not(HasSubstr("\nT                          2.5\n")),
                             HasSubstr("\nHALFA     T/2\n"),
                             HasSubstr("\nHALFB                     1.25\n"),
                             HasSubstr("\n         5                           2.5&HALFB ")));
  EXPECT_EQ(Run("--write again.qrn written.qrn").find(": warning "), std::string::npos);
}

TEST_F(Starter, FindsAnLsDynaDeckWhateverItsNameAndPlace) {
  const std::string bracket = ReadFile(SourcePath("examples/decks/bracket.k"));
  files_.Write("model/bracket.txt", "$ comment\n" + bracket);
  files_.Write("bracket.key.gz", Gzipped(bracket));
  WriteDeck("model/mixed.qrn", "/INCLUDE_LS-DYNA\nbracket.txt\n");
  for (const char* deck : {"model/bracket.txt", "bracket.key.gz", "model/mixed.qrn"}) {
    EXPECT_THAT(Run(deck), HasSubstr("\"Mild steel\"")) << deck;
  }
}

TEST_F(Starter, HelpNamesTheBundledTreeAndHowTheFormatIsFound) {
  EXPECT_THAT(Run("--help"),
              AllOf(HasSubstr("first keyword line tells its format"), HasSubstr("L^-3 M"),
                    HasSubstr("unset, it is " + SourcePath("data") + "\n")));
}

// A file that cannot be written still leaves the deck's messages and the summary to read.
TEST_F(Starter, TellsAFileItCannotWriteAfterTheMessagesOfTheDeck) {
  files_.Write("unit.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg,sec\n*END\n");
  for (const char* option : {"--write", "--mapping", "--parameters"}) {
    const std::string out = Run(std::string(option) + " absent/x.qrn unit.k", 2);
    EXPECT_THAT(out, AllOf(HasSubstr("quarion-starter: cannot write absent/x.qrn\n"),
                           ContainsRegex("absent/x.qrn: error 100344: The file cannot be opened "
                                         "(for writing|to append to it) \\(No such file"),
                           HasSubstr("unit.k:3: "), EndsWith(", exit status 2\n")))
        << option;
  }
}

// The starter's own part of a whole deck, its header and its mesh, is checked as the library's
// keywords are, and what the library writes alone, the mapping and the parameters, by the
// library's message: a disk that takes none of it is told, and the run fails.
TEST_F(Starter, TellsAFileThatTheDiskDoesNotTake) {
  const struct {
    const char* option;
    const char* deck;
  } cases[] = {
      {"--write", "rig/rig.qrn"}, {"--mapping", "bracket.k"}, {"--parameters", "rig/rig.qrn"}};
  for (const auto& c : cases) {
    EXPECT_THAT(Run(std::string(c.option) + " /dev/full " + Example(c.deck), 2),
                AllOf(HasSubstr("quarion-starter: cannot write /dev/full\n"),
                      HasSubstr("/dev/full: error 100344: "), EndsWith(", exit status 2\n")))
        << c.option;
  }
}

// The block deck that an LS-DYNA deck takes by *INCLUDE_QUARION is imported: its instance made
// what the deck holds, and nothing is told of it.
TEST_F(Starter, ImportsTheBlockDeckThatAnLsDynaDeckIncludes) {
  std::filesystem::copy(SourcePath("examples/decks/rig"), files_.path());
  files_.Write("mixed.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nrig.qrn\n*NODE\n"
                          "9001,0.0,0.0,0.0\n*END\n");
  EXPECT_THAT(Run("mixed.k"), AllOf(HasSubstr("\n  1 \"Frame\"\n"), Not(HasSubstr("200063")),
                                    Not(HasSubstr("100380")), EndsWith("exit status 0\n")));
}

// An imported block deck of other units than the LS-DYNA deck's is put into the deck's units as
// the block format puts a deck's input units into its working ones: its nodes and shells are
// scaled, so that the conversion meets them in the deck's units (a nodal rigid body's main node at
// the mean of a block group), and its keywords of an id name a /UNIT of the block deck's units. The
// written deck reads back as the same model. Units equal as factors change nothing; a keyword of no
// id, which can name no unit, is told.
TEST_F(Starter, PutsAnImportedBlockDeckOfOtherUnitsIntoTheDecksUnits) {
  const std::string block =
      "/NODE\n50,0.0,0.0,9.0\n51,1.0,0.0,9.0\n52,1.0,1.0,9.0\n/GRNOD/NODE/61\npair\n50,51\n"
      "/MAT/LAW1/61\nsteel\n7800.0\n2.1e11,0.3\n/PROP/TYPE1/70\nsheet\n0,0,0,0\n2,,0.002\n"
      "/PART/9\nblock\n70,61\n/SHELL/9\n90,50,51,52,52,,0.5,0.003\n/FUNCT/7\ncurve\n0.0,0.0\n1.0,2.5e8\n";
  const auto block_deck = [&](const std::string& units, const std::string& more = {}) {
    files_.Write("block.qrn", "#QUARION STARTER\n/BEGIN\nrun\n2612,0\n" + units + "\nkg,m,s\n" +
                                  block + more + "/END\n");
  };
  files_.Write("mixed.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                          "*CONSTRAINED_NODAL_RIGID_BODY\n5,,61\n*END\n");
  block_deck("kg,m,s");
  const std::string listed = Run("--mesh --write written.qrn mixed.k");
  EXPECT_THAT(listed,
              AllOf(HasSubstr("\n  /NODE 50 in 0:  0.0000000E+00  0.0000000E+00  9.0000000E+03\n"
                              "  /NODE 51 in 0:  1.0000000E+03  0.0000000E+00  9.0000000E+03\n"),
                    HasSubstr("  /NODE 53 in 0:  5.0000000E+02  0.0000000E+00  9.0000000E+03\n"),
                    HasSubstr("property 70 /PROP/TYPE1 \"sheet\", THICK = 2.0000E-03 L"),
                    Not(HasSubstr(" 10038")), EndsWith("exit status 0\n")))
      << listed;
  const std::string written = WrittenReadingBackToItself("written.qrn");
  EXPECT_THAT(written,
              AllOf(HasSubstr("\n/UNIT/1\n"),
                    HasSubstr("\n                  kg                   m"
                              "                   s\n"),
                    HasSubstr("\n/MAT/LAW1/61/1\n"), HasSubstr("\n/PROP/TYPE1/70/1\n"),
                    HasSubstr("\n/FUNCT/7/1\n"), HasSubstr("\n/PART/9/1\n"),
                    HasSubstr("\n/SHELL/9\n        90        50        51        52        52"
                              "                           0.5                 3.0\n"),
                    HasSubstr("\n/RBODY/5\n"),
                    HasSubstr("\n        51              1000.0                 0.0              "
                              "9000.0\n")))
      << written;

  // The same units as factors, or a deck of the block deck's units, take the values as given.
  block_deck("1,1e-3,0.001");
  EXPECT_THAT(Run("--mesh mixed.k"),
              AllOf(HasSubstr("\n  /NODE 51 in 0:  1.0000000E+00  0.0000000E+00  9.0000000E+00\n"),
                    Not(HasSubstr("/UNIT")), Not(HasSubstr(" 10038"))));
  files_.Write("plain.k", "*KEYWORD\n*INCLUDE_QUARION\nblock.qrn\n*END\n");
  block_deck("kg,m,s");
  EXPECT_THAT(Run("--mesh plain.k"),
              AllOf(HasSubstr("\n  /NODE 51 in 0:  1.0000000E+00  0.0000000E+00  9.0000000E+00\n"),
                    Not(HasSubstr("/UNIT")), Not(HasSubstr(" 10038"))));

  // A /CNODE's search distance is a length, as its place is.
  block_deck("kg,m,s", "/CNODE/0.002\n60,1.0,0.0,0.0\n");
  EXPECT_THAT(Run("--write cnode.qrn mixed.k"), HasSubstr("Summary: errors 0, warnings 0,"));
  EXPECT_THAT(Written("cnode.qrn"),
              HasSubstr("\n/CNODE/2.0\n        60              1000.0                 0.0"));

  block_deck("kg,m,s", "/DT/NODA\n0.9,1e-7\n");
  EXPECT_THAT(Run("mixed.k", 1),
              HasSubstr("mixed.k:5: error 100381: The block deck block.qrn gives its values in kg, m "
                        "and s (mass, length and time), and the converted model stands in kg, mm "
                        "and ms, the units of the LS-DYNA deck: its nodes, shells and particles are "
                        "scaled into these, and its keywords of an id name /UNIT 1, of its units; "
                        "/DT/NODA, of no id, can name no unit, so their values are taken as they "
                        "stand, unscaled, and are wrong in the model\n"));
}

// A sub-model of an imported block deck gives its values in the units of its own /BEGIN, and one
// without a /BEGIN in those of the level that holds it.
TEST_F(Starter, PutsEachSubModelOfAnImportIntoTheDecksUnitsFromItsOwn) {
  WriteDeck("block.qrn",
            "/NODE\n50,1.0,0.0,0.0\n"
            "/FUNCT/7\nouter\n0.0,0.0\n1.0,1.0\n"
            "//SUBMODEL/1\nsame as the deck\n0\n/BEGIN\ninner\n2612,0\nkg,mm,ms\nkg,mm,ms\n"
            "/NODE\n60,1.0,0.0,0.0\n"
            "//SUBMODEL/2\nwithin\n0\n/NODE\n70,1.0,0.0,0.0\n//ENDSUB\n//ENDSUB\n"
            "//SUBMODEL/3\nof grams\n0\n/BEGIN\ngrams\n2612,0\ng,cm,s\ng,cm,s\n"
            "/NODE\n80,1.0,0.0,0.0\n/FUNCT/8\ninner\n0.0,0.0\n1.0,1.0\n//ENDSUB\n",
            "kg,m,s");
  files_.Write("mixed.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n*END\n");
  const std::string listed = Run("--local-mesh --write written.qrn mixed.k");
  EXPECT_THAT(listed, AllOf(HasSubstr("  /NODE 50 in 0:  1.0000000E+03  0.0000000E+00"),
                            HasSubstr("  /NODE 60 in 2:  1.0000000E+00  0.0000000E+00"),
                            HasSubstr("  /NODE 70 in 3:  1.0000000E+00  0.0000000E+00"),
                            HasSubstr("  /NODE 80 in 4:  1.0000000E+01  0.0000000E+00"),
                            Not(HasSubstr(" 10038")), EndsWith("exit status 0\n")))
      << listed;
  const std::string written = Written("written.qrn");
  EXPECT_THAT(written, AllOf(HasSubstr("\n/FUNCT/7/1\n"), HasSubstr("\n/FUNCT/8/2\n"),
                             HasSubstr("\n/UNIT/2\n"),
                             HasSubstr("\n                   g                  cm"
                                       "                   s\n")))
      << written;
}

// A history or nodal force output whose sets are groups of an import that give their members by
// subsets lists none of them: told, and, where it makes nothing else, counted among the instances
// not converted.
TEST_F(Starter, CountsAHistoryOfGroupsItCannotListAmongTheInstancesNotConverted) {
  WriteDeck("block.qrn",
            "/SUBSET/90\nall\n"
            "/GRSHEL/SUBSET/67\nshells\n        90\n/GRNOD/SUBSET/70\nnodes\n        90\n");
  files_.Write("histories.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
               "*DATABASE_HISTORY_SHELL_SET\n67\n*DATABASE_HISTORY_NODE_SET\n70\n"
               "*DATABASE_NODAL_FORCE_GROUP\n70\n*END\n");
  const std::string out = Run("histories.k");
  EXPECT_THAT(out, AllOf(HasSubstr("histories.k:7: warning 200270: *DATABASE_HISTORY_SHELL_SET"),
                         HasSubstr("histories.k:9: warning 200226: *DATABASE_HISTORY_NODE_SET"),
                         HasSubstr("histories.k:11: warning 200226: *DATABASE_NODAL_FORCE_GROUP"),
                         HasSubstr("keyword instances not converted 3,")))
      << out;
}

// What a sub-model of an import leaves in its own units is told of that sub-model, whose /BEGIN
// gives them, not of the file around it, whose /BEGIN gives others.
TEST_F(Starter, TellsTheUnitsLeftInASubModelOfAnImportBySubModel) {
  WriteDeck("block.qrn",
            "/NODE\n50,1.0,0.0,0.0\n"
            "//SUBMODEL/3\nof grams\n0\n/BEGIN\ngrams\n2612,0\ng,cm,s\ng,cm,s\n"
            "/NODE\n80,1.0,0.0,0.0\n/DT/NODA\n0.9,1e-7\n//ENDSUB\n");
  files_.Write("mixed.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n*END\n");
  EXPECT_THAT(Run("mixed.k", 1),
              HasSubstr("mixed.k:5: error 100381: The block deck block.qrn, in its //SUBMODEL 3 "
                        "(of grams), gives its values in g, cm and s (mass, length and time), and "
                        "the converted model stands in kg, mm and ms"));
}

// The rows of a block table of an import of other units give their rates and the scales of their
// stresses in its units: a law of the deck that takes them takes them in the deck's.
TEST_F(Starter, PutsTheRowsOfABlockTableOfOtherUnitsIntoTheDecksUnits) {
  // A row's scale of 0 (blank) counts as 1 before the units put it into the deck's.
  for (const auto& [row, scale] : {std::pair{"50,,0.25,,2.0", "2.00000000000000E-09"},
                                   std::pair{"50,,0.25", "1.00000000000000E-09"}}) {
    files_.Write("block.qrn",
                 std::string("#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,m,s\nkg,m,s\n"
                             "/FUNCT/50\nrate\n0.0,100.0\n1.0,200.0\n/TABLE/1/60\nrows\n2\n") +
                     row + "\n/END\n");
    const struct {
      std::string material;
      std::string rows;
    } kCases[] = {
        {"*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,70\n",
         "        50          2.00000000000000E-092.50000000000000E-04\n"
         "        50          2.00000000000000E-095.00000000000000E-04\n"},
        {"*MAT_TAILORED_PROPERTIES\n5,7.8e-6,210.,0.3\n0,0,70\n",
         "        50          2.00000000000000E-09                20.0\n"
         "        50          2.00000000000000E-09                40.0\n"},
    };
    for (const auto& [material, rows] : kCases) {
      files_.Write("mixed.k",
                   "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                   "*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\np\n1,1,5\n*SECTION_SHELL\n"
                   "1,2,1.0\n1.0,1.0,1.0,1.0\n" +
                       material +
                       "*DEFINE_TABLE_3D\n70\n20.0,60\n"
                       "*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n");
      const std::string listed = Run("--write written.qrn mixed.k");
      // The law puts the rows into the deck's units; the deck's table, as written, holds them as
      // they stand, which no card reads: not told.
      EXPECT_THAT(listed, AllOf(Not(HasSubstr(" error ")), HasSubstr(" /MAT/LAW36"),
                                Not(HasSubstr("200229"))))
          << listed;
      std::string scaled = rows;
      for (size_t at = 0; (at = scaled.find("2.00000000000000E-09", at)) != std::string::npos;
           at += 20)
        scaled.replace(at, 20, scale);
      EXPECT_THAT(Written("written.qrn"), HasSubstr(scaled)) << material << row;
    }
  }
  // A table of the deck whose row is a function of the import, which an erosion's forming limit
  // takes as it stands: told, where the table's own line stands.
  files_.Write("mixed.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
               "*DEFINE_TABLE_2D\n71\n0.5,50\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\np\n1,1,5\n"
               "*SECTION_SHELL\n1\n1.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*MAT_ELASTIC\n"
               "5,7.8e-6,210.,0.3\n*MAT_ADD_EROSION\n5\n\n0,0,0,0,0,0,0,0\n71\n*END\n");
  EXPECT_THAT(Run("mixed.k"), HasSubstr("mixed.k:7: warning 200229: *DEFINE_TABLE_2D 71 takes rows "
                                        "from /FUNCT 50 of the imported block deck"));
  // The same table that no card reads is not told.
  files_.Write("mixed.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
               "*DEFINE_TABLE_2D\n71\n0.5,50\n*END\n");
  EXPECT_THAT(Run("mixed.k"), Not(HasSubstr("200229")));
}

// A card of the deck that names a function of an import in kg, m, s takes its abscissae and
// ordinates in those units, by the dimensions of its field, into its scales in the deck's kg, mm,
// ms: a stress 1e-9 of the deck's, a force 1e-3, a moment and a velocity 1, a length and a time
// 1000. A scale that the block keyword has not is told.
TEST_F(Starter, PutsABlockFunctionOfOtherUnitsThatACardNamesIntoTheDecksUnits) {
  // Table 44 stands in the deck's own units, and its row names function 50 with a blank scale.
  WriteDeck("block.qrn",
            "/FUNCT/50\nf\n0.0,2.0e8\n1.0,2.5e8\n/UNIT/2\ndeck units\n" + std::string(18, ' ') +
                "kg" + std::string(18, ' ') + "mm" + std::string(18, ' ') +
                "ms\n/TABLE/1/44/2\nrows\n2\n50,,0.5\n",
            "kg,m,s");
  // A fluid's bulk modulus by density, its mass flows by time and by pressure, its pressure limit
  // by time.
  const std::string kLinearFluid =
      "*SET_PART_LIST\n1\n1\n*AIRBAG_LINEAR_FLUID_ID\n8,lf\n1,1\n2000.,1e-6,50,0,50,0,50,0\n"
      "0,50\n";
  // A hybrid bag of a fabric that leaks by the bag's own porosity curves.
  const std::string kFabricBag =
      "*PART\nfab\n2,2,6\n*SECTION_SHELL\n2\n1.0\n*ELEMENT_SHELL\n2,2,1,2,3,4\n*MAT_FABRIC\n"
      "6,1e-9,500.,500.,,0.3\n\n\n\n\n\n*SET_PART_LIST\n1\n2\n*AIRBAG_HYBRID_ID\n7,bag\n1,1\n"
      "300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0,50,0,50\n0,2.0e4,2\n"
      "0,0,,0.028,1.0,29,0.001,0\n0\n0,0,,0.04,0,30,0.003,0.0001\n0\n";
  // A simple bag's mass flow in by time, its vent area and its mass flow out by pressure.
  const std::string kSimple =
      "*SET_PART_LIST\n1\n1\n*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n7,bag\n1,1\n"
      "1000.,1400.,300,50,0.7,-50,0,1.2e-9\n50\n";
  // A particle bag's vent coefficient by time and by pressure.
  const std::string kParticleBag =
      "*SET_PART_LIST\n1\n1\n*AIRBAG_PARTICLE_ID\n7,bag\n1,1,0,0,0,0,0,0\n1000,0,1,293,1e5,1\n"
      "0,0,0,0,0,0,0\n1,1,0.7,50,50\n0,0,0,0,0,0,0\n";
  const std::string kPoints = std::string(100, ' ') + "\n#                  X                   Y\n";
  // A written function of two points from abscissa 0: its title, then its points as the writer
  // puts them, each number right of its 20 columns.
  const auto function = [&](const std::string& title, std::string_view y0, std::string_view x1,
                            std::string_view y1) {
    const auto cell = [](std::string_view value) {
      return std::string(20 - value.size(), ' ') + std::string(value);
    };
    return title + kPoints.substr(title.size()) + cell("0.0") + cell(y0) + "\n" + cell(x1) +
           cell(y1) + "\n";
  };
  const std::string kBeamPart = "*PART\nb\n2,2,6\n*SECTION_BEAM\n2,6\n1.0,0\n";
  const std::string kBeam = "*ELEMENT_BEAM\n2,2,1,2\n";
  const std::string kSpringPart = "*PART\ns\n2,2,6\n*SECTION_DISCRETE\n2,0\n";
  const std::string kSpring = "*ELEMENT_DISCRETE\n2,2,1,2\n";
  const std::string kSection =
      "*DATABASE_CROSS_SECTION_PLANE_ID\n1\n0,0.5,0.,0.,1.5,0.,0.\n0.5,1.,0.,10.,10.\n"
      "*INITIAL_STRESS_SECTION\n1,1,50\n";
  const std::string kBelt =
      "*PART\nbelt\n2,2,6\n*SECTION_SEATBELT\n2\n*MAT_SEATBELT\n6,0.1,7,7\n*DEFINE_CURVE\n7\n"
      "0,0\n1,1\n*ELEMENT_SEATBELT\n15,2,1,2\n16,2,2,3\n";
  const std::string kSlipring =
      kBelt + "*ELEMENT_SEATBELT_SLIPRING\n3,15,16,-50,2\n0,0,0,0,,50,50\n";
  const std::string kPretensioner = kBelt +
                                    "*ELEMENT_SEATBELT_SENSOR\n1,3\n0.02\n"
                                    "*ELEMENT_SEATBELT_RETRACTOR\n1,1,15\n0.0,0.1,7,7,0.5\n"
                                    "*ELEMENT_SEATBELT_PRETENSIONER\n";
  const std::string kWall =
      "*SET_NODE_LIST\n1\n1\n*RIGIDWALL_GEOMETRIC_FLAT_MOTION\n1\n0,0,0,0,0,1\n0.,1.,0.,10.,10.\n";
  const std::string kTranslationalJoint =
      "*DEFINE_COORDINATE_SYSTEM\n9,0,0,0,1,0,0\n0,1,0\n*CONSTRAINED_JOINT_TRANSLATIONAL_ID\n4\n"
      "1,1,2,2,3,3\n*CONSTRAINED_JOINT_STIFFNESS_TRANSLATIONAL\n12,1,1,9,9,4\n50,0,0,50\n";
  const std::string kShellPart =
      "*PART\nsh\n2,2,6\n*SECTION_SHELL\n2\n1.0\n*ELEMENT_SHELL\n2,2,1,2,3,4\n";
  // A fabric along curves (FORM 14), of a leakage coefficient by time; one that leaks by its
  // volume flow (FVOPT 7).
  const std::string kFabricCurves =
      kShellPart + "*MAT_FABRIC\n6,1e-9,500.,500.,,0.3\n\n0,-50,,,,14\n\n\n50\n";
  const std::string kLeakingFabric =
      kShellPart + "*MAT_FABRIC\n6,1e-9,500.,500.,,0.3\n\n0,0,-50,,,,7\n\n\n\n";
  const std::string kElasticFirst = "*MAT_ELASTIC\n5,7.8e-6,210.,0.3\n";
  const std::string kErosion =
      kElasticFirst + "*MAT_ADD_EROSION\n5\n,,-50,-50\n0,0,0,0,0,0,0,50\n0,10,0,0,0,50,50,50\n";
  const std::string kGissmo = kElasticFirst + "*MAT_ADD_DAMAGE_GISSMO\n5\n0,0.5,1.0,0,-50,50\n50\n";
  const std::string kDiem = kElasticFirst + "*MAT_ADD_DAMAGE_DIEM\n5,1\n0,50,0,0,0,50\n0,0,-50\n";
  const std::string kTabulatedJohnsonCook =
      "*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n50,0,0,50\n";
  const std::string kCompressionTension =
      "*MAT_PLASTICITY_COMPRESSION_TENSION\n5,7.8e-6,210.,0.3\n50,50,50,0,2,50\n0\n";
  const std::string kBeltOnFunction = kElasticFirst +
                            "*PART\nbelt\n2,2,6\n*SECTION_SEATBELT\n2\n*MAT_SEATBELT\n"
                            "6,1e-6,50,50,0.1\n*ELEMENT_SEATBELT\n2,2,1,2\n";
  const std::string kRowsTable = "*DEFINE_TABLE_2D\n70\n0.0,50\n10.0,50\n";
  // Its row of 10.0 in a /TABLE/1, scaled from Pa into GPa.
  const std::string kStressRow =
      "        50                          10.0                                        "
      "1.00000000000000E-09\n";
  const std::string kSixDirections =
      "*PART\nb\n2,2,6\n*SECTION_BEAM\n2,6\n1.0,0\n*MAT_GENERAL_NONLINEAR_6DOF_DISCRETE_BEAM\n"
      "6,1e-6,100.0,100.0\n50,0,0,50\n\n0,0,0,0,0,50\n\n\n\n\n*ELEMENT_BEAM\n2,2,1,2\n";
  const std::string kSixDirectionsAlongT =
      "*PART\nb\n2,2,6\n*SECTION_BEAM\n2,6\n1.0,0\n*MAT_GENERAL_NONLINEAR_6DOF_DISCRETE_BEAM\n"
      "6,1e-6,100.0,100.0\n0,0,50\n\n0,0,50\n\n\n\n\n*ELEMENT_BEAM\n2,2,1,2\n";
  const struct {
    std::string cards;
    std::string written;
    /// The start of the message that tells a scale the block keyword has not.
    std::string told = {};
  } kCases[] = {
      // The yield stress, by plastic strain.
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,50\n",
       "        50          1.00000000000000E-09                 0.0\n"},
      // The scale of the rate, by the strain rate: rates 0 and 1 per second are 0 and 1e-3 per ms.
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,0,50\n0.,0.1\n"
       "0.2,0.3\n",
       "        51                   250000000.01.00000000000000E-03\n"},
      // A force and a moment, by time.
      {"*LOAD_NODE_POINT\n3,1,50,2.0\n", "              1000.0               0.002\n"},
      {"*LOAD_NODE_POINT\n3,5,50,2.0\n", "              1000.0                 2.0\n"},
      // A pressure, by time.
      {"*LOAD_SEGMENT\n50,4.0,,1,2,3,4\n", "              1000.0-4.0000000000000E-09\n"},
      // A body's acceleration by time, and its angular velocity: 9.81 m/s2 is 9.81e-3 mm/ms2,
      // 2 per second 2e-3 per ms (the scale's sign turned, as the block format takes them).
      {"*LOAD_BODY_Z\n50,9.81\n", "              1000.0            -0.00981\n"},
      {"*LOAD_BODY_RX\n50,2.0\n", "              1000.0              -0.002\n"},
      // A gas's mass flow and temperature by time, copied into functions of the deck's units.
      {"*SET_PART_LIST\n1\n1\n*AIRBAG_HYBRID_ID\n7,bag\n1,1\n300,1.0e5,1.2,8.314,1,0\n"
       "0.7,0,0.01,0,0.5,0,0,0\n0,2.0e4,2\n0,0,,0.028,1.0,29,0.001,0\n0\n"
       "50,50,,0.04,0,30,0.003,0.0001\n0\n",
       function("bag_curve_LCIDM_50", "200000.0", "1000.0", "250000.0")},
      {"*SET_PART_LIST\n1\n1\n*AIRBAG_HYBRID_ID\n7,bag\n1,1\n300,1.0e5,1.2,8.314,1,0\n"
       "0.7,0,0.01,0,0.5,0,0,0\n0,2.0e4,2\n0,0,,0.028,1.0,29,0.001,0\n0\n"
       "50,50,,0.04,0,30,0.003,0.0001\n0\n",
       function("bag_curve_LCIDT_50", "200000000.0", "1000.0", "250000000.0")},
      // A vent coefficient by time (minus the curve in LCC23), copied with its times in ms; a vent
      // area by absolute pressure, its pressures in GPa and its areas in mm2.
      {"*SET_PART_LIST\n1\n1\n*AIRBAG_HYBRID_ID\n7,bag\n1,1\n300,1.0e5,1.2,8.314,1,0\n"
       "0.7,-50,0.01,0,0.5,0,0,0\n0,2.0e4,2\n0,0,,0.028,1.0,29,0.001,0\n0\n"
       "0,0,,0.04,0,30,0.003,0.0001\n0\n",
       function("fct_IDt_from_LCC23_ID_50", "200000000.0", "1000.0", "250000000.0")},
      {"*SET_PART_LIST\n1\n1\n*AIRBAG_HYBRID_ID\n7,bag\n1,1\n300,1.0e5,1.2,8.314,1,0\n"
       "0.7,0,-1,50,0,0,0,0\n0,2.0e4,2\n0,0,,0.028,1.0,29,0.001,0\n0\n"
       "0,0,,0.04,0,30,0.003,0.0001\n0\n",
       function("fct_IDP_with_shifted_abscisa_from_LCA23_ID_50", "200000000000000.0",
                "1.00000000000000E-09", "250000000000000.0")},
      // The leakage coefficient of the bag's fabric by time, and its leakage area by pressure.
      {kFabricBag,
       function("ABG_fct_cps_from_LCP23_ID_50", "200000000.0", "1000.0", "250000000.0")},
      {kFabricBag, function("Porosity_shift_modified_function_50", "200000000000000.0",
                            "1.00000000000000E-09", "250000000000000.0")},
      {kParticleBag, function("bag_Vent1_LCTC23", "200000000.0", "1000.0", "250000000.0")},
      {kParticleBag,
       function("bag_Vent1_LCPC23", "200000000.0", "1.00000000000000E-09", "250000000.0")},
      // A bag's pressure by time, from its start time 0.5 on.
      {"*SET_PART_LIST\n1\n1\n*AIRBAG_LOAD_CURVE_ID\n7,bag\n1,1\n0.5,50,1.2e-9,0.1,0,300\n",
       "bag" + std::string(97, ' ') +
           "\n#                  X                   Y\n                -1.0                 0.0\n"
           "                 0.5                 0.2\n              1000.5                0.25\n"},
      {kLinearFluid, function("lf_LCBULK", "0.2", "1.00000000000000E-09", "0.25")},
      {kLinearFluid, function("lf_LCINT", "200000.0", "1000.0", "250000.0")},
      {kLinearFluid, function("lf_LCOUTP", "200000.0", "1.00000000000000E-09", "250000.0")},
      {kLinearFluid, function("lf_P_LIMLC", "0.2", "1000.0", "0.25")},
      {kSimple, function("bag_LCID", "200000.0", "1000.0", "250000.0")},
      {kSimple, function("f", "200000000000000.0", "1.00000000000000E-09", "250000000000000.0")},
      {kSimple, function("f", "200000.0", "1.00000000000000E-09", "250000.0")},
      // A displacement by time, whose times /IMPDISP cannot scale: copied, 2e8 m being 2e11 mm,
      // under the card's scale.
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,1,2,50,3.0\n",
       function("BOUNDARY_PRESCRIBED_MOTION_NODE_LCID", "200000000000.0", "1000.0",
                "250000000000.0")},
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,1,2,50,3.0\n",
       "#            Scale_y              Tstart               Tstop\n                 3.0 "},
      // An angle about x has no length: copied with its times alone put into ms, its scale 3.0.
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,5,2,50,3.0\n",
       function("BOUNDARY_PRESCRIBED_MOTION_NODE_LCID", "200000000.0", "1000.0", "250000000.0")},
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,5,2,50,3.0\n",
       "XX         0         1         1\n#            Scale_y              Tstart               "
       "Tstop\n"
       "                 3.0 "},
      // Foams: the stress by volumetric strain, as the function named or as a copy of its points.
      {"*MAT_LOW_DENSITY_FOAM\n5,3e-11,0.5,50\n\n",
       "        50                           0.01.00000000000000E-09\n"},
      {"*MAT_CRUSHABLE_FOAM\n5,3e-11,0.6,0.0,50\n",
       "                 0.0                 0.2\n                 1.0                0.25\n"},
      // A honeycomb's stress by volumetric strain, scaled by a rate curve of the same function:
      // its scales 2e8 and 2.5e8, its rates 0 and 1 per second.
      {"*MAT_HONEYCOMB\n5,1e-10,1000.0,0.25,50.0,0.2\n50,,,,,,,50\n\n\n",
       "        50                           0.2                 0.0\n"
       "#funID11-2                   Fscale_11-2       Eps_rate_11-2\n"
       "        50                          0.251.00000000000000E-03\n"},
      // A rubber's force by change of gauge length, of a specimen 4 long of area 2, and its stress
      // by strain for a specimen of no size.
      {"*MAT_SIMPLIFIED_RUBBER\n5,1e-9,2.0\n4.0,1.0,2.0,50\n50\n",
       "               250.05.00000000000000E-04                 0.0                 0.0\n"},
      {"*MAT_SIMPLIFIED_RUBBER\n5,1e-9,2.0\n0.0,1.0,2.0,50\n50\n",
       "                 1.01.00000000000000E-09                 0.0                 0.0\n"},
      // The stresses of tension, compression and shear, by plastic strain, as tables of one row;
      // the failure's scale by element size, copied.
      {"*MAT_SAMP-1\n5,1.1e-9,2000.0,800.0,2100.0,0.35\n50,50,50,0,0.42\n,0.6,0.2,50,50\n\n\n",
       "Table_from_fuction_50_MatL187_5" + std::string(69, ' ') +
           "\n#dimension\n         1\n#                  X                   Y\n"
           "                 0.0                 0.2\n                 1.0                0.25\n"},
      {"*MAT_SAMP-1\n5,1.1e-9,2000.0,800.0,2100.0,0.35\n50,50,50,0,0.42\n,0.6,0.2,50,50\n\n\n",
       function("MAT_SAMP-1_5_LCID_LC", "200000000.0", "1000.0", "250000000.0")},
      // Discrete beams, on a beam part of their own: a force by displacement, copied, and a
      // damping force by velocity (1 m/s is 1 mm/ms), each mirrored into the negative quadrant;
      // a yield force by plastic displacement, added to the elastic part of a stiffness 100; a
      // spring's force by deflection, scaled by its stiffness 2.
      {kBeamPart + "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n6,1e-6,50\n50\n\n\n\n" + kBeam,
       "             -1000.0           -250000.0\n                 0.0            200000.0\n"
       "              1000.0            250000.0\n"},
      {kBeamPart + "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n6,1e-6,50\n50\n\n\n\n" + kBeam,
       "                -1.0           -250000.0\n                 0.0            200000.0\n"
       "                 1.0            250000.0\n"},
      // The same force by displacement along t; a moment by rotation about r, in the same
      // units in both decks.
      {kBeamPart + "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n6,1e-6,,,50\n\n\n\n\n" + kBeam,
       "             -1000.0           -250000.0\n                 0.0            200000.0\n"
       "              1000.0            250000.0\n"},
      {kBeamPart + "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n6,1e-6,,,,50\n\n\n\n\n" + kBeam,
       "                -1.0        -250000000.0\n                 0.0         200000000.0\n"
       "                 1.0         250000000.0\n"},
      {kBeamPart + "*MAT_NONLINEAR_PLASTIC_DISCRETE_BEAM\n6,1e-6,100.0\n\n50\n\n\n\n" + kBeam,
       "              2000.0            200000.0\n              3500.0            250000.0\n"},
      {kBeamPart + "*MAT_ELASTIC_SPRING_DISCRETE_BEAM\n6,1e-6,2.0\n50\n" + kBeam,
       "              1000.0               0.002                 0.0                 0.0\n"},
      // The same spring's factor by deflection and force by velocity, copied; a cable's stress
      // by strain, which a section of area 1 makes its force.
      {kBeamPart + "*MAT_ELASTIC_SPRING_DISCRETE_BEAM\n6,1e-6,2.0\n50,50,,,1.0,50\n" + kBeam,
       "                 0.0         200000000.0\n              1000.0         250000000.0\n"},
      {kBeamPart + "*MAT_ELASTIC_SPRING_DISCRETE_BEAM\n6,1e-6,2.0\n50,50,,,1.0,50\n" + kBeam,
       "                 0.0            200000.0\n                 1.0            250000.0\n"},
      {"*PART\nb\n2,2,6\n*SECTION_BEAM\n2,6\n1.0,0,0,1.0\n*MAT_CABLE_DISCRETE_BEAM\n"
       "6,1e-6,1.0,50\n\n" +
           kBeam,
       "                 1.01.00000000000000E-09                 0.0                 0.0\n"},
      // Springs and dampers of a discrete section, copied: a force by displacement, as it is
      // and as an inelastic spring's, and a damper's force by velocity.
      {kSpringPart + "*MAT_SPRING_NONLINEAR_ELASTIC\n6,50\n" + kSpring,
       "                 0.0            200000.0\n              1000.0            250000.0\n"},
      {kSpringPart + "*MAT_SPRING_INELASTIC\n6,50,1.0\n" + kSpring,
       "                 0.0            200000.0\n              1000.0            250000.0\n"},
      {kSpringPart + "*MAT_DAMPER_NONLINEAR_VISCOUS\n6,50\n" + kSpring,
       "                 0.0            200000.0\n                 1.0            250000.0\n"},
      // A spring of rotations (DRO 1): its moment by rotation (a moment is 1), and the factor of
      // its rate by the rate of rotation (per second 1e-3 per ms).
      {"*PART\ns\n2,2,6\n*SECTION_DISCRETE\n2,1\n*MAT_SPRING_NONLINEAR_ELASTIC\n6,50,50\n" +
           kSpring,
       function("f_LCD_50", "200000000.0", "1.0", "250000000.0")},
      {"*PART\ns\n2,2,6\n*SECTION_DISCRETE\n2,1\n*MAT_SPRING_NONLINEAR_ELASTIC\n6,50,50\n" +
           kSpring,
       function("f_LCR_50", "200000000.0", "1.00000000000000E-03", "250000000.0")},
      // Dampings, copied: a damping constant by time (2e8 per second is 2e5 per ms), and a share
      // of the critical damping by time.
      {"*DAMPING_GLOBAL\n50\n",
       function("DAMPING_GLOBAL_1_LCID", "200000.0", "1000.0", "250000.0")},
      {"*DAMPING_RELATIVE\n0.1,2.0,0,0,0.0,50\n",
       function("DAMPING_RELATIVE_1_LCID", "200000000.0", "1000.0", "250000000.0")},
      // A part's gravity: the curve a factor of ACCEL by time.
      {"*LOAD_GRAVITY_PART\n1,3,50,9.81\n", "              1000.0               -9.81\n"},
      // The share of the way to a final geometry by time, copied.
      {"*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n1,50\n1,0.0,0.0,1.0\n",
       function("BOUNDARY_PRESCRIBED_FINAL_GEOMETRY_1_LCIDF", "200000000.0", "1000.0",
                "250000000.0")},
      // The largest time step by time: its first and last steps, of 2e8 and 2.5e8 seconds.
      {"*CONTROL_TIMESTEP\n0,0.9,0,0,0,50\n", "      200000000000.0      250000000000.0\n"},
      // A beam's preload force by time, and a section's preload stress by time, copied: the
      // section's preload stops at the end of the curve's rise, at 1 second.
      {"*PART\nb\n2,2,5\n*SECTION_BEAM\n2,1\n1.0,2,1,0\n*ELEMENT_BEAM\n2,2,1,2,3\n*SET_BEAM\n1\n2\n"
       "*INITIAL_AXIAL_FORCE_BEAM\n1,50,2.0\n",
       function("Recalculated_50_INITIAL_AXIAL_FORCE_BEAM_1", "200000.0", "1000.0", "250000.0")},
      {kSection, function("DEFAULT_TITLE_1_LCID", "0.2", "1000.0", "0.25")},
      {kSection,
       "#            Preload              Tstart               Tstop\n"
       "                 0.0                 0.0              1000.0\n"},
      // A slipring's friction coefficients by time and by normal force, copied.
      {kSlipring, function("SLIPRING_3_FC_FUNC", "200000000.0", "1000.0", "250000000.0")},
      {kSlipring,
       function("SLIPRING_3_LCNFFD", "200000000.0", "1.00000000000000E-03", "250000000.0")},
      // Muscles' activations by time, copied.
      {"*PART\nm\n2,2,6\n*SECTION_BEAM\n2,3\n1.0\n*MAT_MUSCLE\n6,1e-6,1.0,1.0,1.0,1.0,1.0,0.1\n"
       "-50,1.0,1.0,1.0,1.0\n" +
           kBeam,
       function("MAT_MUSCLE_6_ALM_CURVE", "200000000.0", "1000.0", "250000000.0")},
      {kSpringPart + "*MAT_SPRING_MUSCLE\n6,100.,1.0,1.0,-50,2.0\n1.0\n" + kSpring,
       function("MAT_MUSCLE_6_LSD_AID", "200000000.0", "1000.0", "250000000.0")},
      // A spring muscle's passive force as a share of FMAX 2 by the relative length, which have no
      // unit: the force by the change of the length L0 of 100.
      {kSpringPart + "*MAT_SPRING_MUSCLE\n6,100.,1.0,1.0,1.0,2.0\n-50\n" + kSpring,
       "New_recalculated_curve_Mat_S15_FPE_6" + kPoints.substr(36) +
           "              -100.0         400000000.0\n                 0.0         500000000.0\n"},
      // A weld's failure force and moment, the first values of their curves by strain rate.
      {"*MAT_SPOTWELD\n5,7.8e-9,210000,0.3,300\n0,-50,0,0,-50\n"
       "*DEFINE_HEX_SPOTWELD_ASSEMBLY\n7\n1\n",
       "            200000.0                 0.0         200000000.0                 0.0\n"},
      // A joint's moment by angular velocity, and a translational joint's forces by displacement
      // and by velocity, copied.
      {"*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,1\n*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n"
       "12,1,1,0,0,4\n50,0,0,50\n",
       function("JOINT_STIFFNESS_12_DLCIDPH", "200000000.0", "1.00000000000000E-03",
                "250000000.0")},
      {kTranslationalJoint, function("JOINT_STIFFNESS_12_LCIDX", "200000.0", "1000.0", "250000.0")},
      {kTranslationalJoint, function("JOINT_STIFFNESS_12_DLCIDX", "200000.0", "1.0", "250000.0")},
      // Their yield moment of friction by angle, and yield force by displacement, copied.
      {"*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,1\n*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n"
       "12,1,1,0,0,4\n0\n0,-50\n",
       function("JOINT_STIFFNESS_12_LSD_FMPH_CURVE", "200000000.0", "1.0", "250000000.0")},
      {kTranslationalJoint + "0,-50\n",
       function("JOINT_STIFFNESS_12_FFX_CURVE", "200000.0", "1000.0", "250000.0")},
      // A moving wall's velocity (1 m/s is 1 mm/ms) and displacement by time, copied.
      {kWall + "50,0,0,0,1\n",
       function("RIGIDWALL_GEOMETRIC_LCID", "200000000.0", "1000.0", "250000000.0")},
      {kWall + "50,1,0,0,1\n",
       function("RIGIDWALL_GEOMETRIC_LCID", "200000000000.0", "1000.0", "250000000000.0")},
      // A bag's pressure by relative volume, and its coefficient, a pressure, by time, copied.
      {"*SET_PART_LIST\n1\n1\n*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n7,bag\n1,1\n0,1.0,50\n",
       function("bag_LCID", "0.2", "1.0", "0.25")},
      {"*SET_PART_LIST\n1\n1\n*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n7,bag\n1,1\n-50,2.0\n",
       function("bag_LSD_LCID10", "0.2", "1000.0", "0.25")},
      // A retractor's loading force by pull-out, copied.
      {kBelt + "*ELEMENT_SEATBELT_RETRACTOR\n1,1,15\n0.0,0.1,50,50,0.5\n",
       function("Retractor_1_LLCID", "200000.0", "1000.0", "250000.0")},
      // A cable whose E is its stiffness: the curve gives forces.
      {"*PART\nb\n2,2,6\n*SECTION_BEAM\n2,6\n1.0,0,0,1.0\n*MAT_CABLE_DISCRETE_BEAM\n"
       "6,1e-6,-1.0,50\n\n" +
           kBeam,
       "                 1.01.00000000000000E-03                 0.0                 0.0\n"},
      // Viscoelastic laws: a shear modulus at its first point, and the relaxation moduli by time
      // that a series is fitted to.
      {"*MAT_VISCOELASTIC\n5,1e-9,1.0,-50,0.1,0.3\n",
       "                 1.0                 0.2                 0.1                 0.3"},
      {"*MAT_GENERAL_VISCOELASTIC\n5,1e-9,1000.\n50,2,,,50,2\n",
       function("MAT_GENERAL_VISCOELASTIC_5_LCID", "0.2", "1000.0", "0.25")},
      {"*MAT_GENERAL_VISCOELASTIC\n5,1e-9,1000.\n50,2,,,50,2\n",
       function("MAT_GENERAL_VISCOELASTIC_5_LCIDK", "0.2", "1000.0", "0.25")},
      // Rubbers fitted to a test of force by change of gauge length: of a specimen 4 long of area
      // 2, and of a specimen of no size given (1 each); law 88 of a specimen of no size, whose
      // curve gives stresses by strain.
      {"*MAT_MOONEY-RIVLIN_RUBBER\n5,1e-9,0.49,0,0\n4.0,1.0,2.0,50\n",
       "               250.05.00000000000000E-04                 0.0                 0.0\n"},
      {"*MAT_HYPERELASTIC_RUBBER\n5,1e-9,0.49,2\n0,0,0,50,1\n",
       "              1000.01.00000000000000E-03                 0.0                 0.0\n"},
      {"*MAT_SIMPLIFIED_RUBBER_WITH_DAMAGE\n5,1e-9,2.0\n0,0,0,50\n0\n",
       "                 1.01.00000000000000E-09                 0.0                 0.0\n"},
      // A solid weld's yield stress by plastic strain.
      {"*MAT_SPOTWELD\n5,7.8e-9,210.,0.3,-50\n",
       "        50        50                 0.01.00000000000000E-09\n"},
      // A fabric's stress by strain, as true stress by true strain, and its leakage coefficient by
      // time; its volume flow through a unit of area by absolute pressure (FVOPT 7), under a
      // hybrid and a particle bag.
      {kFabricCurves, function("Recalculated_50_MatL34_6", "0.2", "0.6931471805599453", "0.5")},
      {kFabricCurves, function("MAT_FABRIC_6_FLC", "200000000.0", "1000.0", "250000000.0")},
      {kLeakingFabric + "*SET_PART_LIST\n1\n2\n*AIRBAG_HYBRID_ID\n7,bag\n1,1\n"
                        "300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0,0,0,0\n0,2.0e4,2\n"
                        "0,0,,0.028,1.0,29,0.001,0\n0\n0,0,,0.04,0,30,0.003,0.0001\n0\n",
       function("Porosity_shift_modified_function_50", "200000000.0", "1.00000000000000E-09",
                "250000000.0")},
      {kLeakingFabric + "*SET_PART_LIST\n1\n2\n*AIRBAG_PARTICLE_ID\n7,bag\n1,1,0,0,0,0,0,0\n"
                        "1000,0,1,293,1e5,1\n0,0,0,0,0,0,0\n1,1,0.7,0,0\n0,0,0,0,0,0,0\n",
       function("Porosity_shift_50_MatL34_6", "200000000.0", "1.00000000000000E-09",
                "250000000.0")},
      // Erosion: a stress and a strain by strain rate, its regularisation and a strain limit by
      // element size.
      {kErosion, function("MAT_ADD_EROSION_SIGVM", "0.2", "1.00000000000000E-03", "0.25")},
      {kErosion,
       function("MAT_ADD_EROSION_MXEPS", "200000000.0", "1.00000000000000E-03", "250000000.0")},
      {kErosion, function("MAT_ADD_EROSION_LCREGD", "200000000.0", "1000.0", "250000000.0")},
      {kErosion, function("MAT_ADD_EROSION_LCEPSMX", "200000000.0", "1000.0", "250000000.0")},
      // GISSMO: its fading exponent and regularisation by element size, its scale by strain rate.
      {kGissmo, function("MAT_ADD_DAMAGE_GISSMO_FADEXP", "200000000.0", "1000.0", "250000000.0")},
      {kGissmo, function("MAT_ADD_DAMAGE_GISSMO_LCREGD", "200000000.0", "1000.0", "250000000.0")},
      {kGissmo, function("MAT_ADD_DAMAGE_GISSMO_LCSRS", "200000000.0", "1.00000000000000E-03",
                         "250000000.0")},
      // DIEM: its scale by element size, and its plastic displacement at failure, the least
      // ordinate 2e8 m.
      {kDiem, function("MAT_ADD_DAMAGE_DIEM_P5", "200000000.0", "1000.0", "250000000.0")},
      {kDiem, "         1         1                200000000000.0"},
      // The same of a table of the deck whose rows name the function.
      {kElasticFirst + "*MAT_ADD_DAMAGE_DIEM\n5,1\n0,50,0,0,0,50\n0,0,-70\n" + kRowsTable,
       "         1         1                200000000000.0"},
      // Yield stresses, moduli and failure stresses by strain rate.
      {"*MAT_STRAIN_RATE_DEPENDENT_PLASTICITY\n5,7.8e-6,210.,0.3\n50,1.0\n",
       function("MAT_STRAIN_RATE_DEPENDENT_PLASTICITY_5_LC1", "0.2", "1.00000000000000E-03",
                "0.25")},
      {kShellPart +
           "*MAT_ENHANCED_COMPOSITE_DAMAGE\n6,1.5e-6,100.,10.,,0.3\n5.,,,,0\n\n\n\n\n\n\n50\n",
       function("MAT_ENHANCED_COMPOSITE_DAMAGE_6_LCXC", "0.2", "1.00000000000000E-03", "0.25")},
      // Tabulated Johnson-Cook: the yield stress by plastic strain, the failure's scale by
      // strain rate.
      {kTabulatedJohnsonCook, function("MAT_TABULATED_JOHNSON_COOK_5_LCK1", "0.2", "1.0", "0.25")},
      {kTabulatedJohnsonCook, function("MAT_TABULATED_JOHNSON_COOK_5_LCG", "200000000.0",
                                       "1.00000000000000E-03", "250000000.0")},
      // A viscous foam's stress by strain, on its scale.
      {"*MAT_LOW_DENSITY_VISCOUS_FOAM\n5,3e-11,0.5,50\n\n\n\n",
       "        50                              1.00000000000000E-09\n"},
      // Yield stresses in compression by plastic strain, their scale by strain rate, and the
      // failure strain by strain rate.
      {kCompressionTension,
       function("MAT_PLASTICITY_COMPRESSION_TENSION_5_LCIDC", "0.2", "1.0", "0.25")},
      {kCompressionTension, function("MAT_PLASTICITY_COMPRESSION_TENSION_5_LCSRC", "200000000.0",
                                     "1.00000000000000E-03", "250000000.0")},
      {kCompressionTension, function("MAT_PLASTICITY_COMPRESSION_TENSION_5_LCFAIL", "200000000.0",
                                     "1.00000000000000E-03", "250000000.0")},
      // Yield stresses by plastic strain: law 44's of Cowper-Symonds rates, and those of the
      // sheet and anisotropic laws.
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n40.,5.,50\n",
       function("MAT_PIECEWISE_LINEAR_PLASTICITY_5_LCSS", "0.2", "1.0", "0.25")},
      {kShellPart + "*MAT_3-PARAMETER_BARLAT\n6,7.8e-6,210.,0.3,3.0\n8.0,1.0,1.0,1.0,50\n\n\n"
                    "\n\n\n",
       function("MAT_3-PARAMETER_BARLAT_6_LCID", "0.2", "1.0", "0.25")},
      {kShellPart + "*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC\n6,7.8e-6,210.,0.3,0.2,0.0,"
                    "1.0,50\n",
       function("MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC_6_HLCID", "0.2", "1.0", "0.25")},
      {kShellPart + "*MAT_HILL_3R\n6,7.8e-6,210.,0.3,3.0\n1.0,1.0,1.0,50\n\n\n\n",
       function("MAT_HILL_3R_6_LCID", "0.2", "1.0", "0.25")},
      {"*MAT_ANISOTROPIC_ELASTIC_PLASTIC\n5,7.8e-6,0.2,50\n\n\n\n\n\n\n\n",
       function("MAT_ANISOTROPIC_ELASTIC_PLASTIC_5_LCSS", "0.2", "1.0", "0.25")},
      {"*MAT_ANISOTROPIC_VISCOPLASTIC\n5,7.8e-6,210.,0.3,0.2,0,50\n\n1.0,1.0\n\n\n\n",
       function("MAT_ANISOTROPIC_VISCOPLASTIC_5_LCSS", "0.2", "1.0", "0.25")},
      {"*MAT_TOUGHENED_ADHESIVE_POLYMER\n5,7.8e-6,210.,0.3\n50\n\n\n",
       function("MAT_TOUGHENED_ADHESIVE_POLYMER_5_LCSS", "0.2", "1.0", "0.25")},
      // Discrete beams of one and of six directions: forces by displacement and by velocity,
      // moments by rotation and by its rate.
      {kBeamPart + "*MAT_GENERAL_NONLINEAR_1DOF_DISCRETE_BEAM\n6,1e-6,100.0\n50,0,50\n\n" + kBeam,
       function("MAT_GENERAL_NONLINEAR_1DOF_DISCRETE_BEAM_6_LCIDT", "200000.0", "1000.0",
                "250000.0")},
      {kBeamPart + "*MAT_GENERAL_NONLINEAR_1DOF_DISCRETE_BEAM\n6,1e-6,100.0\n50,0,50\n\n" + kBeam,
       function("MAT_GENERAL_NONLINEAR_1DOF_DISCRETE_BEAM_6_LCIDTD", "200000.0", "1.0",
                "250000.0")},
      {kSixDirections, function("MAT_GENERAL_NONLINEAR_6DOF_DISCRETE_BEAM_6_LCIDTR", "200000.0",
                                "1000.0", "250000.0")},
      {kSixDirections, function("MAT_GENERAL_NONLINEAR_6DOF_DISCRETE_BEAM_6_LCIDRDT", "200000000.0",
                                "1.00000000000000E-03", "250000000.0")},
      // The third translation's, along t: a force by displacement and by velocity, as the first's.
      {kSixDirectionsAlongT, function("MAT_GENERAL_NONLINEAR_6DOF_DISCRETE_BEAM_6_LCIDTT",
                                      "200000.0", "1000.0", "250000.0")},
      {kSixDirectionsAlongT, function("MAT_GENERAL_NONLINEAR_6DOF_DISCRETE_BEAM_6_LCIDTDT",
                                      "200000.0", "1.0", "250000.0")},
      // A general spring's force by displacement, as it stands and as the plastic part of an
      // inelastic row of stiffness 100, and its damping force by velocity.
      {kBeamPart + "*MAT_GENERAL_SPRING_DISCRETE_BEAM\n6,1e-6\n1,0,100.,,,,50,50\n\n" + kBeam,
       function("MAT_GENERAL_SPRING_DISCRETE_BEAM_6_FLCID", "200000.0", "1000.0", "250000.0")},
      {kBeamPart + "*MAT_GENERAL_SPRING_DISCRETE_BEAM\n6,1e-6\n1,0,100.,,,,50,50\n\n" + kBeam,
       function("MAT_GENERAL_SPRING_DISCRETE_BEAM_6_HLCID", "200000.0", "1.0", "250000.0")},
      {kBeamPart + "*MAT_GENERAL_SPRING_DISCRETE_BEAM\n6,1e-6\n1,1,100.,,,,50\n\n" + kBeam,
       "              2000.0            200000.0\n              3500.0            250000.0\n"},
      // A belt's forces by strain, loading and unloading.
      {kBeltOnFunction, function("MAT_SEATBELT_6_LLCID", "200000.0", "1.0", "250000.0")},
      {kBeltOnFunction, function("MAT_SEATBELT_6_ULCID", "200000.0", "1.0", "250000.0")},
      // Tabulated Johnson-Cook's modulus, where its curve by temperature starts; a cohesive law's
      // peak traction by element size.
      {"*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-6,-50,0.3,1.0,293.,1.0,1.0\n50\n",
       "                 0.2                 0.3                 1.0               293.0\n"},
      {"*MAT_COHESIVE_MIXED_MODE\n5,1e-9,0,1,1000.,1000.,1.0,1.0\n1.0,-50,-50\n",
       function("MAT_COHESIVE_MIXED_MODE_5_T", "0.2", "1000.0", "0.25")},
      // Gurson's yield stress by plastic strain.
      {"*MAT_GURSON\n5,7.8e-6,210.,0.3,0.2,0.0,1.5,1.0\n0,0,0,0,0,0,1\n\n\n\n50\n",
       function("MAT_GURSON_5_LCSS", "0.2", "1.0", "0.25")},
      // A hexahedral weld's axial force and torsional moment at failure, of the curves by rate
      // where they start: 2e8 N is 2e5 kN, 2e8 N m is 2e8 kN mm.
      {"*MAT_SPOTWELD\n5,7.8e-9,210.,0.3,0.3\n0,-50,0,0,-50\n*DEFINE_HEX_SPOTWELD_ASSEMBLY\n7\n1\n",
       "            200000.0                 0.0         200000000.0                 0.0\n"},
      // A table of the deck whose rows name the function, by strain rate: the law scales each
      // row's stresses, as a yield curve by plastic strain, whether the table is the law's own or
      // a level of a table of tables.
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,70\n" + kRowsTable,
       "        50          1.00000000000000E-09                10.0\n"},
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,80\n" + kRowsTable +
           "*DEFINE_TABLE_3D\n80\n20.0,70\n",
       "        50          1.00000000000000E-09                10.0\n"},
      {"*MAT_TAILORED_PROPERTIES\n5,7.8e-6,210.,0.3\n0,0,80\n" + kRowsTable +
           "*DEFINE_TABLE_3D\n80\n20.0,70\n",
       "        50          1.00000000000000E-09                20.0\n"},
      // A first level of a block table of the deck's units: its row's blank scale is 1, which the
      // function's units scale, at the row's rate.
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,80\n*DEFINE_TABLE_3D\n80\n"
       "20.0,44\n",
       "        50          1.00000000000000E-09                 0.5\n"},
      {kShellPart +
           "*MAT_3-PARAMETER_BARLAT\n6,7.8e-6,210.,0.3,3.0\n8.0,1.0,1.0,1.0,70\n\n\n\n\n\n" +
           kRowsTable,
       "        50          1.00000000000000E-09                10.0\n"},
      {"*MAT_SPOTWELD\n5,7.8e-9,210.,0.3,-70\n" + kRowsTable,
       "        50        50                10.01.00000000000000E-09\n"},
      {"*MAT_LOW_DENSITY_FOAM\n5,3e-11,0.5,70\n\n" + kRowsTable,
       "        50                          10.01.00000000000000E-09\n"},
      // Fu Chang's, whose last row holds up to a hundred times its rate.
      {"*MAT_FU_CHANG_FOAM\n5,3e-11,0.5,,,,,70\n\n\n\n" + kRowsTable,
       "        50                        1000.01.00000000000000E-09\n"},
      // Its pretensioner's pull-in, force and energy by time, by its kind, copied.
      {kPretensioner + "3,1,1\n1,0.0,50\n",
       function("Pretensioner_3_PTLCID", "200000000000.0", "1000.0", "250000000000.0")},
      {kPretensioner + "3,4,1\n1,0.0,50\n",
       function("Pretensioner_3_PTLCID", "200000.0", "1000.0", "250000.0")},
      {kPretensioner + "3,8,1\n1,0.0,50\n",
       function("Pretensioner_3_PTLCID", "200000000.0", "1000.0", "250000000.0")},
      // Kind 6's force, which the block retractor pulls by as kind 4's.
      {kPretensioner + "3,6,1\n1,0.0,50\n",
       function("Pretensioner_3_PTLCID", "200000.0", "1000.0", "250000.0")},
      // A law that takes such a table as a table of the block format takes a table of its own,
      // whose rows scale their stresses into the deck's units: the tabulated Johnson-Cook's
      // hardening by strain rate, over rates or over their logarithms, and by temperature;
      // the yield stresses by strain rate of an anisotropic viscoplastic law, of a toughened
      // adhesive and in tension of SAMP-1.
      {"*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n70\n" + kRowsTable,
       kStressRow},
      // The table of its own is one of curves, as the deck's is.
      {"*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n70\n" + kRowsTable,
       "MAT_TABULATED_JOHNSON_COOK_5_LCK1" + std::string(67, ' ') + "\n#dimension\n         2\n"},
      {"*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n70\n"
       "*DEFINE_TABLE_2D\n70\n-1.0,50\n0.0,50\n",
       "        50                          11.0                                        "
       "1.00000000000000E-09\n"},
      {"*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n50,70\n" + kRowsTable,
       kStressRow},
      {"*MAT_ANISOTROPIC_VISCOPLASTIC\n5,7.8e-6,210.,0.3,0.2,,70\n\n\n\n" + kRowsTable, kStressRow},
      {"*MAT_TOUGHENED_ADHESIVE_POLYMER\n5,1e-6,2.,0.3\n70\n\n\n" + kRowsTable, kStressRow},
      {"*MAT_SAMP-1\n5,1e-6,2.,1.,2.,0.3\n70\n\n\n\n" + kRowsTable, kStressRow},
      // The hardening by strain rate of an anisotropic elastic-plastic law.
      {"*MAT_ANISOTROPIC_ELASTIC_PLASTIC\n5,7.8e-6,0,70\n210.\n\n\n\n\n" + kRowsTable,
       kStressRow},
  };
  const std::string kElastic = "*MAT_ELASTIC\n5,7.8e-6,210.,0.3\n";
  for (const auto& [cards, written, told] : kCases) {
    files_.Write("mixed.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                            "*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n"
                            "7,1.,1.,1.\n8,0.,1.,1.\n*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
                            "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n" +
                                (cards.starts_with("*MAT") ? "" : kElastic) + cards + "*END\n");
    const std::string listed = Run("--write written.qrn mixed.k", told.empty() ? 0 : 1);
    EXPECT_THAT(Written("written.qrn"), HasSubstr(written)) << cards;
    if (told.empty()) {
      EXPECT_THAT(listed, Not(HasSubstr(" error "))) << listed;
    } else {
      EXPECT_THAT(listed, HasSubstr(told)) << listed;
    }
  }
  // A pretensioner of a kind that the block retractor has no type for is not converted, its
  // curve named by none.
  files_.Write("mixed.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                          "*NODE\n1\n2,1.\n3,1.,1.\n" +
                              kPretensioner + "3,2,1\n1,0.0,50\n*END\n");
  EXPECT_THAT(Run("--write written.qrn mixed.k", 1),
              HasSubstr("mixed.k:31: error 200004: *ELEMENT_SEATBELT_PRETENSIONER 3 was not "
                        "converted: SBPRTY 2 has no counterpart in the block retractor's kinds of "
                        "pretensioner; 1 and 4 to 8 are converted."));
  EXPECT_THAT(Written("written.qrn"),
              HasSubstr("#  Fct_ID1   Fct_ID2   Fct_ID3             Pullout           Elem_size\n"
                        "         7         7                           0.1                 0.5\n"));
}

// A failure that reads a table of the deck whose rows are a block function of an import in kg, m,
// s takes a table of its own: by element size, its rows copied with their sizes from m into the
// deck's mm (1.0 is 1000.0); by triaxiality, of rows that no unit scales, the rows as they stand.
// Neither names the deck's table, which is not told.
TEST_F(Starter, GivesAFailureByElementSizeOrTriaxialityATableOfItsOwnOfBlockRowsOfOtherUnits) {
  WriteDeck("block.qrn", "/FUNCT/50\nf\n0.0,2.0e8\n1.0,2.5e8\n", "kg,m,s");
  const std::string kByRate = "*DEFINE_TABLE_2D\n70\n0.0,50\n10.0,50\n";
  const std::string kSizes = std::string(100, ' ') +
                             "\n#                  X                   Y\n"
                             "                 0.0         200000000.0\n"
                             "              1000.0         250000000.0\n";
  const struct {
    std::string material;
    std::string by_size;
    std::string by_triaxiality;
  } kCases[] = {
      {"*MAT_SAMP-1\n5,1.1e-9,2000.0,800.0,2100.0,0.35\n50\n,0.6,0.2,70,70\n\n\n",
       "MAT_SAMP-1_5_LCID_LC", "MAT_SAMP-1_5_LCID-TRI"},
      {"*MAT_ELASTIC\n5,7.8e-6,210.,0.3\n*MAT_ADD_DAMAGE_DIEM\n5,1\n0,70,0,0,0,70\n0,0,0.1\n",
       "MAT_ADD_DAMAGE_DIEM_P5", "MAT_ADD_DAMAGE_DIEM_P1"},
  };
  for (const auto& [material, by_size, by_triaxiality] : kCases) {
    files_.Write("mixed.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                 "*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n"
                 "7,1.,1.,1.\n8,0.,1.,1.\n*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
                 "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n" +
                     material + kByRate + "*END\n");
    const std::string listed = Run("--write written.qrn mixed.k");
    EXPECT_THAT(listed, AllOf(Not(HasSubstr(" error ")), Not(HasSubstr("200229")))) << listed;
    const std::string written = Written("written.qrn");
    // The function's copy, after its title.
    EXPECT_THAT(written, HasSubstr("\n" + by_size + kSizes.substr(by_size.size())))
        << material << written;
    // Each a table of the deck's two values, whose rows are that copy or the block function.
    for (const std::string& title : {by_size, by_triaxiality}) {
      std::string card;
      for (std::size_t at = written.find("\n/TABLE/1/"); at != std::string::npos && card.empty();
           at = written.find("\n/TABLE/1/", at + 1)) {
        const std::size_t name = written.find('\n', at + 1) + 1;
        if (written.compare(name, title.size() + 1, title + " ") == 0)
          card = written.substr(at, written.find("\n/", at + 1) - at);
      }
      EXPECT_THAT(card, AllOf(HasSubstr("#dimension\n         2\n"), HasSubstr("10.0")))
          << title << written;
      EXPECT_EQ(card.find("        50 ") == std::string::npos, title == by_size) << card;
    }
  }
}

// A factor by the strain rate whose curve starts at a negative abscissa is a factor by the
// logarithm of the rate: a block function of an import in kg, m, s gives the logarithms of rates
// per second, which are those per millisecond plus ln(1000).
TEST_F(Starter, ShiftsTheLogarithmicRatesOfABlockFunctionOfOtherUnitsIntoTheDecksUnits) {
  WriteDeck("block.qrn", "/FUNCT/50\nf\n-1.0,1.0\n2.0,1.5\n", "kg,m,s");
  const std::string kShifted = std::string(100, ' ') +
                               "\n#                  X                   Y\n"
                               "  -7.907755278982137                 1.0\n"
                               "  -4.907755278982137                 1.5\n";
  const struct {
    std::string material;
    std::string title;
  } kCases[] = {
      {"*MAT_ELASTIC\n5,7.8e-6,210.,0.3\n*MAT_ADD_DAMAGE_GISSMO\n5\n0,0.5\n50\n",
       "MAT_ADD_DAMAGE_GISSMO_LCSRS"},
      {"*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n0,0,0,50\n",
       "MAT_TABULATED_JOHNSON_COOK_5_LCG"},
  };
  for (const auto& [material, title] : kCases) {
    files_.Write("mixed.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                 "*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n"
                 "7,1.,1.,1.\n8,0.,1.,1.\n*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
                 "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n" +
                     material + "*END\n");
    const std::string listed = Run("--write written.qrn mixed.k");
    EXPECT_THAT(listed, Not(HasSubstr(" error "))) << listed;
    EXPECT_THAT(Written("written.qrn"), HasSubstr("\n" + title + kShifted.substr(title.size())))
        << material;
  }
}

// A /UNIT of the block deck that leaves a unit blank gives that dimension in the deck's unit: a
// function of kg (blank), m, s that a yield curve names scales its stresses by 1e-9 into the
// deck's kg, mm, ms, as one of kg, m, s does, and not by nothing.
TEST_F(Starter, TakesABlankUnitOfABlockFunctionAsTheDecksUnit) {
  WriteDeck("block.qrn",
            "/UNIT/2\nhalf\n" + std::string(39, ' ') + "m" + std::string(19, ' ') +
                "s\n/FUNCT/50/2\nf\n0.0,2.0e8\n1.0,2.5e8\n",
            "kg,m,s");
  files_.Write("mixed.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n*NODE\n1\n2,1.\n"
               "3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*PART\np\n1,1,5\n"
               "*SECTION_SOLID\n1\n*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n"
               "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,50\n*END\n");
  const std::string listed = Run("--write written.qrn mixed.k");
  EXPECT_THAT(listed, Not(HasSubstr(" error "))) << listed;
  EXPECT_THAT(Written("written.qrn"),
              HasSubstr("\n        50          1.00000000000000E-09                 0.0\n"));
}

// A part of the LS-DYNA deck that names the imported block deck's law and property takes them.
TEST_F(Starter, GivesAPartTheLawAndPropertyOfTheBlockDeckThatItNames) {
  WriteDeck("block.qrn",
            "/MAT/LAW1/61\nblock steel\n7.8e-9\n210000.0,0.3\n"
            "/PROP/TYPE1/70\nblock sheet\n0,0,0,0\n2,,2.5\n");
  files_.Write("mixed.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                          "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*PART\nblkmat\n1,70,61\n"
                          "*ELEMENT_SHELL\n1,1,1,2,3,3\n*END\n");
  EXPECT_THAT(Run("mixed.k"),
              AllOf(HasSubstr("  1 \"blkmat\"\n    material 61 /MAT/LAW1 \"block steel\""),
                    HasSubstr("    property 70 /PROP/TYPE1 \"block sheet\", THICK = 2.5000E+00 L"),
                    Not(HasSubstr("200185")), EndsWith("exit status 0\n")));
}

// A table of tables may name a table of the block deck, of one variable: its rows are the layer's,
// each function with its value and scale.
TEST_F(Starter, TakesABlockTableIntoATableOfTables) {
  WriteDeck("block.qrn",
            "/FUNCT/50\nrate\n0.0,100.0\n1.0,200.0\n/TABLE/1/60\nrows\n2\n50,,0.25,,2.0\n");
  files_.Write("mixed.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                          "*DEFINE_TABLE_3D\n70\n20.0,60\n*END\n");
  const std::string listed = Run("--write written.qrn mixed.k");
  EXPECT_THAT(listed, AllOf(Not(HasSubstr("200185")), Not(HasSubstr("200004")),
                            Not(HasSubstr("200229")), EndsWith("exit status 0\n")))
      << listed;
  const std::string written = Written("written.qrn");
  const std::size_t table = written.find("\n/TABLE/1/70\n");
  ASSERT_NE(table, std::string::npos) << written;
  // The layer's level 20 is the first variable, the block row's 0.25 the second.
  EXPECT_THAT(written.substr(table, written.find("\n/", table + 1) - table),
              AllOf(HasSubstr("#dimension\n         3\n"),
                    HasSubstr("\n        50                          20.0                0.25"
                              "                                     2.0")));
}

// A table of tables whose tables or rows are the block deck's, of an import in kg, m, s under a deck
// in mm, ms, kg, read by a law that takes it as a table of the block format: the law's own copy
// holds each row's stresses scaled from Pa into GPa, and a block table's rates from 1/s into 1/ms
// (0.25 is 2.5e-4); the deck's table is not told, as its one reader puts it into the deck's units.
TEST_F(Starter, PutsATableOfTablesOfBlockRowsOfOtherUnitsIntoTheDecksUnitsForTheLawsThatReadIt) {
  WriteDeck("block.qrn",
            "/FUNCT/50\nf\n0.0,2.0e8\n1.0,2.5e8\n/TABLE/1/60\nrows\n2\n50,,0.25,,2.0\n", "kg,m,s");
  const std::string kLayerOfFunctions = "*DEFINE_TABLE_2D\n70\n0.0,50\n10.0,50\n";
  const struct {
    std::string material;
    std::string tables;
    std::string rows;
  } kCases[] = {
      {"*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n80\n",
       kLayerOfFunctions + "*DEFINE_TABLE_3D\n80\n20.0,70\n",
       "        50                          20.0                 0.0                    "
       "1.00000000000000E-09\n"
       "        50                          20.0                10.0                    "
       "1.00000000000000E-09\n"},
      {"*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n80\n",
       "*DEFINE_TABLE_3D\n80\n20.0,60\n",
       "        50                          20.02.50000000000000E-04                    "
       "2.00000000000000E-09\n"},
      {"*MAT_ANISOTROPIC_VISCOPLASTIC\n5,7.8e-6,210.,0.3,0.2,,80\n\n\n\n",
       kLayerOfFunctions + "*DEFINE_TABLE_3D\n80\n20.0,70\n",
       "        50                          20.0                10.0                    "
       "1.00000000000000E-09\n"},
      {"*MAT_TOUGHENED_ADHESIVE_POLYMER\n5,1e-6,2.,0.3\n80\n\n\n",
       kLayerOfFunctions + "*DEFINE_TABLE_3D\n80\n20.0,70\n",
       "        50                          20.0                10.0                    "
       "1.00000000000000E-09\n"},
  };
  for (const auto& [material, tables, rows] : kCases) {
    files_.Write("mixed.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                            "*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n"
                            "7,1.,1.,1.\n8,0.,1.,1.\n*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
                            "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n" +
                                material + tables + "*END\n");
    const std::string listed = Run("--write written.qrn mixed.k");
    EXPECT_THAT(listed, AllOf(Not(HasSubstr(" error ")), Not(HasSubstr("200229")))) << listed;
    const std::string written = Written("written.qrn");
    // The law's copy is the table after the deck's, whose rows stand as they are.
    const std::size_t copy = written.find("\n/TABLE/1/81\n");
    ASSERT_NE(copy, std::string::npos) << material << written;
    EXPECT_THAT(written.substr(copy, written.find("\n/", copy + 1) + 1 - copy),
                AllOf(HasSubstr("#dimension\n         3\n"), HasSubstr(rows)))
        << material << tables;
  }
}

// A table of tables read by a material takes its tables' rows as the curve pass does: a block
// table's row with the scale of its ordinates. Piecewise linear plasticity holds the yield curves
// by strain rate of one level: it takes the first level's table, of either deck, and tells the
// others.
TEST_F(Starter, TakesTheRowsAndScalesOfATableOfTablesIntoTheMaterialsThatReadOne) {
  WriteDeck("block.qrn",
            "/FUNCT/50\nrate\n0.0,100.0\n1.0,200.0\n/TABLE/1/60\nrows\n2\n50,,0.25,,2.0\n"
            // A row's scale left blank or 0 is a factor of 1, as the block format reads it.
            "/TABLE/1/61\nunscaled rows\n2\n50,,0.5\n50,,1.0,,0\n");
  const std::string tables =
      "*DEFINE_TABLE\n80\n0.0\n10.0\n*DEFINE_CURVE\n81\n0.,150.\n1.,250.\n*DEFINE_CURVE\n82\n"
      "0.,170.\n1.,270.\n";
  const std::string levels_told =
      "gives 2 tables of its table of tables LCSS 70, each of the yield curves by strain rate at "
      "its level, where /MAT/LAW36 holds those of one level alone: it takes table ";
  const struct {
    std::string what;
    std::string material;
    std::string levels;
    std::string header;  // Of the written keyword whose rows are checked.
    std::string rows;
    std::string told;
  } kCases[] = {
      {"law 224's failure by element size", "*MAT_TABULATED_JOHNSON_COOK\n"
       "5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n81,0,0,0,0,70\n",
       "20.0,60\n", "/TABLE/1/84",
       "        83                          0.25                20.0                                "
       "     2.0\n",
       ""},
      {"law 224's failure strain, of the first level", "*MAT_TABULATED_JOHNSON_COOK\n"
       "5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n81,0,70,0,0,0\n",
       "20.0,60\n100.0,80\n", "/TABLE/1/84",
       "        83                          0.25                                                   "
       "      2.0\n",
       "gives 2 tables of its table of tables LCF 70, each of the failure strains by triaxiality for "
       "each Lode parameter at its level, where /FAIL/TAB2 EPSF_ID holds those of one level alone: "
       "it takes table 60 at 20, and not table 80 at 100; the block model takes 1 of them."},
      {"a piecewise linear plasticity of a block table first",
       "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,70\n",
       "20.0,60\n100.0,80\n", "/MAT/LAW36/5",
       "        50                           2.0                0.25\n"
       "        50                           2.0                 0.5\n",
       levels_told + "60 at 20, and not table 80 at 100; the block model takes 1 of them."},
      {"a piecewise linear plasticity of a deck table first",
       "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,70\n",
       "20.0,80\n100.0,60\n", "/MAT/LAW36/5",
       "        81                           1.0                 0.0\n"
       "        82                           1.0                10.0\n"
       "        82                           1.0                20.0\n",
       levels_told + "80 at 20, and not table 60 at 100; the block model takes 1 of them."},
      {"law 224's failure by element size, of rows scaled by 1", "*MAT_TABULATED_JOHNSON_COOK\n"
       "5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n81,0,0,0,0,70\n",
       "20.0,61\n", "/TABLE/1/85",
       "        83                           0.5                20.0                                "
       "     1.0\n"
       "        84                           1.0                20.0                                "
       "     1.0\n",
       ""},
      {"a piecewise linear plasticity of rows scaled by 1",
       "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,70\n",
       "20.0,61\n", "/MAT/LAW36/5",
       "        50                           1.0                 0.5\n"
       "        50                           1.0                 1.0\n",
       ""},
      {"tailored properties, by the first row of each table", "*MAT_TAILORED_PROPERTIES\n"
       "5,7.8e-6,210.,0.3\n0,0,70\n",
       "20.0,60\n", "/MAT/LAW36/5",
       "        50                           2.0                20.0\n"
       "        50                           2.0                40.0\n",
       ""},
  };
  for (const auto& [what, material, levels, header, rows, told] : kCases) {
    files_.Write("mixed.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                            "*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\np\n1,1,5\n*SECTION_SHELL\n"
                            "1,2,1.0\n1.0,1.0,1.0,1.0\n" +
                                material + "*DEFINE_TABLE_3D\n70\n" + levels + tables +
                                "*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n");
    const std::string listed = Run("--write written.qrn mixed.k");
    EXPECT_THAT(listed, AllOf(Not(HasSubstr(" error ")), HasSubstr(" /MAT/LAW"))) << what << listed;
    if (!told.empty()) {
      EXPECT_THAT(listed, HasSubstr(told)) << what;
    }
    const std::string written = Written("written.qrn");
    const std::size_t at = written.find("\n" + header + "\n");
    ASSERT_NE(at, std::string::npos) << what << "\n" << written;
    const std::string keyword = written.substr(at, written.find("\n/", at + 1) + 1 - at);
    EXPECT_THAT(keyword, HasSubstr(rows)) << what << "\n" << keyword;
  }
}

// A field that names a table of the block deck, where the conversion takes a curve of either deck
// or a table of the LS-DYNA deck, names the table as it is: not as an id the deck lacks.
TEST_F(Starter, TellsAFieldThatNamesATableOfTheBlockDeckByThatTable) {
  WriteDeck("block.qrn",
            "/FUNCT/50\nrate\n0.0,100.0\n1.0,200.0\n/TABLE/1/60\nrows\n2\n50,,0.25,,2.0\n");
  const struct {
    std::string material;
    std::string told;
  } kCases[] = {
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,60\n",
       "mixed.k:19: error 200264: *MAT_PIECEWISE_LINEAR_PLASTICITY 5 names /TABLE/1 60 of the "
       "block deck, a table of functions, in its field LCSS, where the conversion takes a curve of "
       "either deck or a table of the LS-DYNA deck; it is converted without it.\n"},
      {"*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n60\n",
       "mixed.k:19: error 200266: *MAT_TABULATED_JOHNSON_COOK 5 names /TABLE/1 60 of the block "
       "deck, a table of functions, in its field LCK1, where the conversion takes a curve of "
       "either deck or a table of the LS-DYNA deck, and was not converted.\n"},
  };
  for (const auto& [material, told] : kCases) {
    files_.Write("mixed.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                            "*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\np\n1,1,5\n*SECTION_SHELL\n"
                            "1,2,1.0\n1.0,1.0,1.0,1.0\n" +
                                material + "*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n");
    const std::string listed = Run("mixed.k", 1);
    EXPECT_THAT(listed, AllOf(HasSubstr(told), Not(HasSubstr("does not exist")))) << listed;
  }
}

// Several block decks are none read: the error stands at the first card and names each line.
TEST_F(Starter, TellsTheLinesOfSeveralBlockIncludes) {
  files_.Write("two.k", "*KEYWORD\n*INCLUDE_QUARION\na.qrn\n*INCLUDE_QUARION\nb.qrn\n*END\n");
  EXPECT_THAT(Run("two.k", 1),
              AllOf(HasSubstr("two.k:3: error 200031: There is more than one *INCLUDE_QUARION, so "
                              "none was read."),
                    HasSubstr("at line 3 and at line 5"), Not(HasSubstr("200063"))));
}

// A block deck that an LS-DYNA deck imports is checked for repeated ids as it is when read alone:
// each repeat is told by the same message, what is served and left out is the same, and the
// summary counts the same. Sub-model offsets are added once, so that the repeats that only they
// make are told, and nothing is moved twice.
TEST_F(Starter, TellsTheRepeatedIdsOfAnImportedBlockDeckAsOfThatDeckAlone) {
  const std::string shell = "/PROP/TYPE1/5\nsheet\n0,0,0,0\n1.0\n";
  const struct {
    std::string what;
    std::string keywords;
    std::string inner;
    int repeats;
  } kDecks[] = {
      {"two of each kind",
       "/NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n3,1.0,1.0,0.0\n4,0.0,1.0,0.0\n2,9.0,9.0,9.0\n"
       "/MAT/LAW1/4\nsteel\n7.8e-9\n210000.0,0.3\n/MAT/LAW1/4\nalu\n2.7e-9\n70000.0,0.33\n" +
           shell + "/PROP/TYPE1/5\nplate\n0,0,0,0\n2.0\n/PART/1\nfirst\n5,4\n/PART/1\nsecond\n5,4\n"
                   "/SHELL/1\n7,1,2,3,4\n7,4,3,2,1\n",
       "", 5},
      {"repeats that a sub-model's offsets make",
       "/NODE\n101,0.0,0.0,0.0\n/MAT/LAW1/104\nsteel\n7.8e-9\n210000.0,0.3\n/PROP/TYPE1/105\n"
       "sheet\n0,0,0,0\n1.0\n/PART/101\nouter\n105,104\n/SHELL/101\n107,101,101,101,101\n"
       "//SUBMODEL/1\nsub\n100,100,100\n#include inner.inc\n//ENDSUB\n",
       "/NODE\n1,5.0,5.0,5.0\n/MAT/LAW1/4\ninner\n2.7e-9\n70000.0,0.33\n" + shell +
           "/PART/1\ninner\n5,4\n/SHELL/1\n7,1,1,1,1\n",
       5},
  };
  files_.Write("mixed.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n*END\n");
  for (const auto& [what, keywords, inner, repeats] : kDecks) {
    WriteDeck("block.qrn", keywords);
    files_.Write("inner.inc", inner);
    const std::string alone = Run("--mesh block.qrn", 1);
    const std::string imported = Run("--mesh mixed.k", 1);
    const std::size_t told = alone.find("Mesh\n");
    ASSERT_NE(told, std::string::npos) << what;
    // The mesh, the parts with their materials and properties, the messages and the summary.
    EXPECT_EQ(imported.substr(imported.find("Mesh\n")), alone.substr(told)) << what;
    // The counts; the import adds a time history of its own, and an include around the deck.
    const std::size_t counts = alone.find("Counts\n");
    const std::size_t counted = std::min(alone.find("Includes\n"), told);
    EXPECT_THAT(imported, HasSubstr(alone.substr(counts, counted - counts))) << what;
    std::size_t count = 0;
    for (std::size_t at = alone.find("error 100103"); at != std::string::npos;
         at = alone.find("error 100103", at + 1)) {
      ++count;
    }
    EXPECT_EQ(count, repeats) << what << "\n" << alone;
    EXPECT_THAT(alone, HasSubstr(", keyword instances not converted " + std::to_string(repeats)))
        << what;
  }
}

// The read tells a sub-model's cards by the ids that its offsets give them in the model and by
// those that the cards write, which the analyst searches the file for.
TEST_F(Starter, NamesASubmodelsCardsByTheirIdsAsWrittenAndAsMoved) {
  WriteDeck("block.qrn",
            "/NODE\n1,0.0,0.0,0.0\n"
            "//SUBMODEL/1\nsub\n100,100,100\n#include sub.inc\n//ENDSUB\n");
  files_.Write("sub.inc",
               "/NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n3,1.0,1.0,0.0\n/PROP/TYPE1/5\nsheet\n"
               "0,0,0,0\n1.5x\n/PART/1\ninner\n5,99\n/PART/1\nagain\n5,4\n/MAT/LAW1/4\nsteel\n"
               "7.8e-9\n210000.0,0.3\n/SHELL/1\n9,1,2,3,9\n/SHELL/7\n8,1,2,3,3\n");
  const std::string output = Run("block.qrn", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("sub.inc:8: error 100101: An integer is expected, but is missing or "
                              "not valid: 1.5x in field N of /PROP/TYPE1 105 (sheet, 5 as "
                              "written, moved by the offset 100)\n"),
                    HasSubstr("sub.inc:12: error 100103: /PART 101 (1 as written, moved by the "
                              "offset 100) repeats the id of the one on line 9 of sub.inc"),
                    HasSubstr("sub.inc:11: warning 100350: /PART/101 (inner, 1 as written, moved "
                              "by the offset 100): mat_ID names /MAT 199, which the deck does not "
                              "define; it is /MAT 99 as written, moved by the offset 100.\n"),
                    // The mesh's records, whose messages the walk over them tells apart.
                    HasSubstr("sub.inc:20: warning 100350: /SHELL 109 (9 as written, moved by the "
                              "offset 100): node_ID4 names /NODE 109, which the deck does not "
                              "define; it is /NODE 9 as written, moved by the offset 100.\n"),
                    HasSubstr("sub.inc:22: warning 100350: /SHELL 108 (8 as written, moved by the "
                              "offset 100): the part of its keyword line names /PART 107, which "
                              "the deck does not define; it is /PART 7 as written, moved by the "
                              "offset 100.\n")))
      << output;
  // Outside sub-models the ids are those written, and named once.
  files_.Write("sub.inc", "");
  WriteDeck("flat.qrn", "/PART/1\ninner\n5,99\n/PART/1\nagain\n5,4\n");
  EXPECT_THAT(Run("flat.qrn", 1),
              AllOf(HasSubstr("flat.qrn:10: error 100103: /PART 1 repeats the id of the one on "
                              "line 7 of flat.qrn"),
                    HasSubstr("flat.qrn:9: warning 100350: /PART/1 (inner): mat_ID names /MAT 99, "
                              "which the deck does not define.\n")));
}

// A block card's missing reference stands at the line of the card that holds the field, below the
// keyword line, its title and the comment over the card: where the analyst mends it.
TEST_F(Starter, TellsABlockCardsMissingReferenceAtTheLineOfItsCard) {
  WriteDeck("card.qrn",
            "/PROP/TYPE0/1\nframe\n#   Ithick\n         0\n"
            "/PART/1\nFrame\n#  prop_ID    mat_ID\n         1         9\n"
            "/BCS/1\nfixed\n#  Tx,Ty,Tz,Rx,Ry,Rz,skew_ID,grnod_ID\n1,1,1,0,0,0,8,0\n");
  const std::string output = Run("card.qrn");
  EXPECT_THAT(output,
              AllOf(HasSubstr("card.qrn:14: warning 100350: /PART/1 (Frame): mat_ID names /MAT 9, "
                              "which the deck does not define.\n"),
                    HasSubstr("card.qrn:18: warning 100350: /BCS/1 (fixed): skew_ID names /SKEW "
                              "8, which the deck does not define.\n")))
      << output;
}

// An id list stands at the line of the id that names nothing, one id a line or several, whether
// it keeps its ids or leaves them out.
TEST_F(Starter, TellsAMissingIdOfABlockListAtItsOwnLine) {
  WriteDeck("ids.qrn",
            "/NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n/GRNOD/NODE/5\nnodes\n#ids\n1\n2\n77\n"
            "/GRNOD/NODE/6\npairs\n         1         2\n         2        78\n"
            "/GRNOD/NODE/7\nleft out\n-1\n-76\n");
  const std::string output = Run("ids.qrn");
  EXPECT_THAT(output,
              AllOf(HasSubstr("ids.qrn:15: warning 100353: /GRNOD/NODE/5 (nodes): ids names "
                              "/NODE 77, which the deck does not define; "),
                    HasSubstr(" They are 5 at line 15 (/NODE 77) and 6 at line 19 (/NODE 78).\n"),
                    HasSubstr("ids.qrn:23: warning 100350: /GRNOD/NODE/7 (left out): ids left out "
                              "names /NODE 76, which the deck does not define.\n")))
      << output;
  // A list of both signs notes each list's rows apart: it stood at the list's first line, as a
  // set's second clause stood at the set's keyword line.
  WriteDeck("mixed.qrn",
            "/NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n3,1.0,1.0,0.0\n/GRNOD/NODE/7\nmixed\n"
            "         1        -2\n       -77\n         3\n/GRNOD/NODE/9\nmixed\n"
            "         1        -2\n         3        88\n/SET/GENERAL/5\nclauses\n"
            "      NODE         1\n         1\n      NODE         1\n        79\n");
  const std::string mixed = Run("mixed.qrn");
  EXPECT_THAT(mixed,
              AllOf(HasSubstr("mixed.qrn:14: warning 100350: /GRNOD/NODE/7 (mixed): ids left out "
                              "names /NODE 77, which the deck does not define.\n"),
                    HasSubstr("mixed.qrn:19: warning 100350: /GRNOD/NODE/9 (mixed): ids names "
                              "/NODE 88, which the deck does not define.\n"),
                    // A clause of a set, a sub-object of it, at the clause's own card.
                    HasSubstr("mixed.qrn:24: warning 100350: /SET/GENERAL/5 (clauses): ids names "
                              "/NODE 79, which the deck does not define.\n")))
      << mixed;
}

// The read tells a card as it reads it, and what it finds once the deck is read (missing
// references, the elements' parts and nodes) later: the messages come in the deck's order all the
// same, the lines of each file in turn, the files in the order the read meets them.
TEST_F(Starter, TellsTheBlockReadsMessagesInTheDecksOrder) {
  WriteDeck("block.qrn",
            "/PART/2\nouter\n0,98\n//SUBMODEL/1\nsub\n100,100,100\n#include sub.inc\n//ENDSUB\n"
            "/MAT/LAW1/3\nbad\n7.8e-9\nabc,0.3\n");
  files_.Write("sub.inc",
               "/NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n3,1.0,1.0,0.0\n/PROP/TYPE1/5\nsheet\n"
               "0,0,0,0\n1.5x\n/PART/1\ninner\n5,99\n/PART/1\nagain\n5,4\n/MAT/LAW1/4\nsteel\n"
               "7.8e-9\n210000.0,0.3\n/SHELL/1\n9,1,2,3,9\n/SHELL/7\n8,1,2,3,3\n");
  const std::string output = Run("block.qrn", 1);
  std::vector<std::string> places;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("block.qrn:") || line.starts_with("sub.inc:"))
      places.push_back(line.substr(0, line.find(": ")));
  }
  // The sub-model's part of a missing material is counted in the outer one's message.
  EXPECT_THAT(places, ElementsAre("block.qrn:9", "block.qrn:18", "sub.inc:8", "sub.inc:12",
                                  "sub.inc:20", "sub.inc:22"))
      << output;
}

// What an imported block deck names is told missing once the conversion is done and neither deck
// defines it, at the block deck's cards: a material that only an unused LS-DYNA card gives, and a
// node. What the LS-DYNA deck defines is found, and a sub-model's ids are moved only once.
TEST_F(Starter, TellsWhatAnImportedBlockDeckNamesAndNeitherDeckDefines) {
  WriteDeck("block.qrn",
            "/NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n3,1.0,1.0,0.0\n/PROP/TYPE1/5\nsheet\n0,0,0,0\n"
            "1.0\n/PART/2\nused\n5,4\n/PART/3\nunused\n5,99\n/PART/6\nnone\n5,98\n"
            "/SHELL/3\n7,1,2,3,3\n8,1,2,3,77\n"
            "//SUBMODEL/1\nsub\n100,100,100\n#include sub.inc\n//ENDSUB\n");
  // The sub-model's part 1 and node 1 are 101: its part, and a node of the LS-DYNA deck.
  files_.Write("sub.inc", "/PART/1\ninner\n0,0\n/SHELL/1\n9,1,1,1,1\n");
  files_.Write("mixed.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n*NODE\n"
               "101,0.0,0.0,1.0\n*PART\nlater\n11,15,4\n*SECTION_SHELL\n15\n1.5,1.5,1.5,1.5\n"
               "*MAT_ELASTIC\n4,2.7e-9,70000.0,0.33\n*MAT_ELASTIC\n99,7.8e-9,210000.0,0.3\n*END\n");
  const std::string output = Run("mixed.k");
  EXPECT_THAT(
      output,
      AllOf(HasSubstr("block.qrn:20: warning 100353: /PART/3 (unused): mat_ID names /MAT 99, "
                      "which the deck does not define; it and the other cards of its keyword "
                      "whose field names one that the deck does not define, 2 in all, keep "
                      "the id as given. They are 3 at line 20 (/MAT 99) and 6 at line 23 "
                      "(/MAT 98).\n"),
            HasSubstr("block.qrn:26: warning 100350: /SHELL 8: node_ID4 names /NODE 77, "
                      "which the deck does not define.\n"),
            HasSubstr("warning 200064: *MAT_ELASTIC 99 made nothing in the model.\n"),
            Not(HasSubstr("/PART/2")), Not(HasSubstr("/MAT 4,")), Not(HasSubstr("/NODE 201")),
            Not(HasSubstr("/PART 201")),
            EndsWith("warnings 3, keyword instances not converted 1, exit status 0\n")))
      << output;
}

// A block deck that includes an LS-DYNA deck is checked once the conversion is done: what the
// LS-DYNA deck defines is not told missing, what neither defines is, and a sub-model's ids are
// moved once.
TEST_F(Starter, TellsWhatABlockDeckNamesAndTheLsDynaDeckItIncludesDoesNotDefine) {
  WriteDeck("block.qrn",
            "/NODE\n1,0.0,0.0,0.0\n/PROP/TYPE1/5\nsheet\n0,0,0,0\n1.0\n/PART/2\nused\n5,4\n"
            "/PART/3\nmissing\n5,98\n/SHELL/2\n7,1,1,1,1\n"
            "//SUBMODEL/1\nsub\n100,100,100\n#include sub.inc\n//ENDSUB\n"
            "/INCLUDE_LS-DYNA\ndyna.k\n");
  files_.Write("sub.inc", "/MAT/LAW1/4\ninner\n2.7e-9\n70000.0,0.33\n/PART/1\ninner\n0,4\n");
  files_.Write("dyna.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n201,0.0,0.0,1.0\n*PART\nlater\n"
               "11,15,4\n*SECTION_SHELL\n15\n1.5,1.5,1.5,1.5\n*MAT_ELASTIC\n4,2.7e-9,70000.0,0.33\n"
               "*ELEMENT_SHELL\n207,11,201,201,201,201\n*END\n");
  const std::string output = Run("block.qrn");
  EXPECT_THAT(output, AllOf(HasSubstr("\nblock.qrn:18: warning 100350: /PART/3 (missing): mat_ID "
                                      "names /MAT 98, which the deck does not define.\n"),
                            Not(HasSubstr("/PART/2")), Not(HasSubstr("/PART/1")),
                            EndsWith("warnings 1, keyword instances not converted 0, exit status 0\n")))
      << output;
}

// The model stands in the units of the block deck's /BEGIN: an LS-DYNA deck of other units that
// it includes is converted in its own, reading the block deck's values in these (the mean of a
// block group), and what the conversion makes is put into the block deck's units: its nodes and
// shells scaled, its keywords of an id naming a /UNIT of the LS-DYNA deck's units, a run's
// settings scaled by their dimensions. The written deck holds the conversion and not the
// /INCLUDE_LS-DYNA, which would convert the deck again, and reads back as the same model.
TEST_F(Starter, PutsAnIncludedLsDynaDeckOfOtherUnitsIntoTheBlockDecksUnits) {
  // kg, mm, ms; the LS-DYNA deck, without *CONTROL_UNITS, is in kg, m, s.
  WriteDeck("block.qrn",
            "/NODE\n5,1.0,0.0,0.0\n6,3.0,0.0,0.0\n/GRNOD/NODE/61\npair\n5,6\n"
            "/INCLUDE_LS-DYNA\ndyna.k\n");
  files_.Write("dyna.k",
               "*KEYWORD\n*CONTROL_TERMINATION\n0.02\n*NODE\n1,0.0,0.0,0.002\n2,0.001,0.0,0.002\n"
               "3,0.001,0.001,0.002\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n0.003\n"
               "*MAT_ELASTIC\n1,7800.0,2.1e11,0.3\n*ELEMENT_SHELL_THICKNESS\n1,1,1,2,3,3\n"
               "0.004,0.004,0.004,0.004\n*CONSTRAINED_NODAL_RIGID_BODY\n7,,61\n*END\n");
  const std::string listed = Run("--mesh --write written.qrn block.qrn");
  EXPECT_THAT(listed,
              AllOf(HasSubstr("\n  /NODE 1 in 0:  0.0000000E+00  0.0000000E+00  2.0000000E+00\n"
                              "  /NODE 2 in 0:  1.0000000E+00  0.0000000E+00  2.0000000E+00\n"),
                    HasSubstr("\n  /NODE 5 in 0:  1.0000000E+00  0.0000000E+00  0.0000000E+00\n"
                              "  /NODE 6 in 0:  3.0000000E+00  0.0000000E+00  0.0000000E+00\n"),
                    // The rigid body's main node, at the mean of the block group.
                    HasSubstr("\n  /NODE 7 in 0:  2.0000000E+00  0.0000000E+00  0.0000000E+00\n"),
                    HasSubstr("\ndyna.k: warning 200049: The deck has no *CONTROL_UNITS"),
                    Not(HasSubstr("block.qrn: warning")), Not(HasSubstr(" 10038")),
                    EndsWith("exit status 0\n")))
      << listed;
  const std::string written = WrittenReadingBackToItself("written.qrn");
  EXPECT_THAT(written,
              AllOf(StartsWith("#QUARION STARTER\n/BEGIN\nrun  "),
                    HasSubstr("\n                  kg                  mm                  ms\n"),
                    // The model's first unit: the one made for the conversion is gone.
                    HasSubstr("\n/UNIT/1\nUnits of the included LS-DYNA deck dyna.k"),
                    HasSubstr("\n                  kg                   m                   s\n"),
                    HasSubstr("\n/MAT/LAW1/1/1\n"), HasSubstr("\n/PROP/TYPE1/1/1\n"),
                    HasSubstr("\n/PART/1/1\n"), HasSubstr("\n/RBODY/7/1\n"),
                    HasSubstr("\n/GRNOD/NODE/61\n"),
                    // The run is the block deck's; 0.02 s, and 4 mm.
                    HasSubstr("\n/RUN\nrun  "), HasSubstr("\n         1                20.0\n"),
                    HasSubstr("\n/SH3N/1\n         1         1         2         3     "
                              "                                                    4.0\n"),
                    HasSubstr("\n         1                 0.0                 0.0"
                              "                 2.0\n"),
                    Not(HasSubstr("/INCLUDE_LS-DYNA")), Not(HasSubstr("  0.002\n"))))
      << written;

  // Of the block deck's units, nothing is scaled and no unit made; the run is the block deck's
  // all the same.
  files_.Write("dyna.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*CONTROL_TERMINATION\n20.0\n*NODE\n"
               "1,0.0,0.0,2.0\n*END\n");
  EXPECT_THAT(Run("--mesh --write same.qrn block.qrn"),
              AllOf(HasSubstr("\n  /NODE 1 in 0:  0.0000000E+00  0.0000000E+00  2.0000000E+00\n"),
                    Not(HasSubstr("/UNIT")), Not(HasSubstr(" 10038"))));
  EXPECT_THAT(Written("same.qrn"),
              AllOf(StartsWith("#QUARION STARTER\n/BEGIN\nrun  "), HasSubstr("\n/RUN\nrun  "),
                    HasSubstr("\n         1                20.0\n"), Not(HasSubstr("dyna"))));
}

// A sub-model of the block deck whose /BEGIN gives units of its own is read by the conversion in
// those, not in the block deck's: the model holds it in the block deck's units, by a /UNIT of its
// own; the /UNIT that the LS-DYNA deck's units take is the next, made of its *CONTROL_UNITS.
TEST_F(Starter, ReadsASubmodelOfUnitsOfItsOwnInThemWhereAnIncludedLsDynaDeckHasOthers) {
  // kg, mm, ms; the sub-model's node 8 at 1 cm, the block deck's node 5 at 1 mm.
  files_.Write("sub.inc", "/BEGIN\nsub\n2612,0\ng,cm,s\ng,cm,s\n/NODE\n8,1.0,0.0,0.0\n");
  WriteDeck("block.qrn",
            "/NODE\n5,1.0,0.0,0.0\n//SUBMODEL/1\nsub\n0,0,0\n#include sub.inc\n//ENDSUB\n"
            "/GRNOD/NODE/61\npair\n5,8\n/INCLUDE_LS-DYNA\ndyna.k\n");
  files_.Write("dyna.k",
               "*KEYWORD\n*CONTROL_UNITS\nm,s,kg\n*NODE\n1,0.0,0.0,0.002\n"
               "*CONSTRAINED_NODAL_RIGID_BODY\n7,,61\n*END\n");
  const std::string listed = Run("--mesh --write written.qrn --mapping map.txt block.qrn");
  EXPECT_THAT(listed,
              AllOf(HasSubstr("\n  /NODE 1 in 0:  0.0000000E+00  0.0000000E+00  2.0000000E+00\n"),
                    // The main node at the mean of 1 mm and 10 mm, node 8 in millimetres.
                    HasSubstr("\n  /NODE 9 in 0:  5.5000000E+00  0.0000000E+00  0.0000000E+00\n"),
                    HasSubstr("\n  /NODE 8 in 1:  1.0000000E+01  0.0000000E+00  0.0000000E+00\n"),
                    EndsWith("exit status 0\n")))
      << listed;
  const std::string written = Written("written.qrn");
  EXPECT_THAT(written, AllOf(HasSubstr("\n/UNIT/1\nUnits of the block deck's include 2 "),
                             HasSubstr("\n/UNIT/2\nUnits of the included LS-DYNA deck dyna.k"),
                             Not(HasSubstr("/UNIT/3")), HasSubstr("\n/RBODY/7/2\n")))
      << written;
  EXPECT_THAT(Written("map.txt"),
              HasSubstr("*CONTROL_UNITS (0)  \n    is mapped to\n/UNIT (2)  Units of the included "
                        "LS-DYNA deck dyna.k\n"));

  // A second deck takes the next unit, and leaves none of those made for its conversion.
  files_.Write("other.k", "*KEYWORD\n*CONTROL_UNITS\nm,s,kg\n*NODE\n2,0.0,0.0,0.003\n*END\n");
  WriteDeck("block.qrn",
            "/NODE\n5,1.0,0.0,0.0\n//SUBMODEL/1\nsub\n0,0,0\n#include sub.inc\n//ENDSUB\n"
            "/GRNOD/NODE/61\npair\n5,8\n/INCLUDE_LS-DYNA\ndyna.k\n/INCLUDE_LS-DYNA\nother.k\n");
  EXPECT_THAT(Run("--write written.qrn block.qrn"), EndsWith("exit status 0\n"));
  EXPECT_THAT(Written("written.qrn"),
              AllOf(HasSubstr("\n/UNIT/2\nUnits of the included LS-DYNA deck dyna.k"),
                    HasSubstr("\n/UNIT/3\nUnits of the included LS-DYNA deck other.k"),
                    Not(HasSubstr("/UNIT/4")), Not(HasSubstr("Units of the block deck\n")),
                    Not(HasSubstr("Units of the block deck ")),
                    HasSubstr("\n         2                 0.0                 0.0"
                              "                 3.0\n")));
}

// The passes meet nodes and elements by id, and the mesh keeps no read order: their counted
// messages stood at the lowest id and named the others in id order. They follow the deck.
TEST_F(Starter, CountedMessagesOfNodesAndElementsFollowTheDeck) {
  files_.Write("mesh.k", "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*PART\np\n1,1,1\n"
                         "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,210000,0.3\n"
                         "*ELEMENT_SHELL\n19,1,1,2,3,99\n13,1,1,2,3,98\n17,1,1,2,3,97\n"
                         "*ELEMENT_SHELL\n5,1,1,2,3,96\n*ELEMENT_SHELL\n31,7,1,2,3,3\n"
                         "29,8,1,2,3,3\n*NODE\n9,0,0,0\n8,0,0,0\n9,0,0,0\n8,0,0,0\n*END\n");
  const std::string output = Run("mesh.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("mesh.k:15: error 200189: *ELEMENT_SHELL 19 names node 99, which "
                              "does not exist; "),
                    HasSubstr(" They are 19 at line 15 (node 99), 13 at line 16 (node 98), 17 at "
                              "line 17 (node 97) and 5 at line 19 (node 96).\n"),
                    HasSubstr("mesh.k:21: error "), HasSubstr("*ELEMENT_SHELL 31 names part 7"),
                    HasSubstr("mesh.k:26: error 200133: *NODE 9 repeats the id of an earlier "
                              "node; "),
                    HasSubstr(" They are 9 at line 26 and 8 at line 27.\n")))
      << output;
}

// A sensor's definitions and switches give their id in their first field: the messages name them
// by it, where they were named by their lines alone.
TEST_F(Starter, NamesSensorDefinitionsByTheirIds) {
  files_.Write("sensors.k", "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n*SENSOR_DEFINE_NODE\n7,1,2\n"
                            "*SENSOR_DEFINE_NODE\n8,1,2\n*SENSOR_DEFINE_ELEMENT\n9,SHELL,77\n"
                            "*SENSOR_DEFINE_FORCE\n10,JOINT,3\n*SENSOR_SWITCH\n11,,7,GT,1.0\n*END\n");
  const std::string output = Run("sensors.k", 1);
  EXPECT_THAT(output, AllOf(HasSubstr("They are 7 at line 6 and 8 at line 8.\n"),
                            HasSubstr("sensors.k:10: error 200063: *SENSOR_DEFINE_ELEMENT 9 made "),
                            HasSubstr("sensors.k:12: error 200063: *SENSOR_DEFINE_FORCE 10 made "),
                            HasSubstr("sensors.k:14: error 200063: *SENSOR_SWITCH 11 made ")))
      << output;
}

// A block group shares the sets' ids: an LS-DYNA card whose set field names a group of another
// kind says what the group is, where it was told as a set that does not exist; a group of the
// right kind is taken.
TEST_F(Starter, NamesABlockGroupOfAnotherKindThatASetFieldNames) {
  WriteDeck("block.qrn", "/NODE\n1,0,0,0\n/GRPART/PART/81\nparts\n1\n/GRNOD/NODE/82\nnodes\n1\n"
                         "/INCLUDE_LS-DYNA\ndyna.k\n");
  files_.Write("dyna.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*DATABASE_HISTORY_NODE_SET\n81\n"
                         "*DATABASE_HISTORY_NODE_SET\n82\n*BOUNDARY_SPC_SET\n81,0,1,1,1\n*END\n");
  const std::string output = Run("block.qrn", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("\ndyna.k:5: error 200233: *DATABASE_HISTORY_NODE_SET names node set "
                              "81, which does not exist, in its field ID1: the block deck's "
                              "/GRPART/PART 81, which holds that id, is a group of /PART, not a "
                              "node set; it was not converted.\n"),
                    HasSubstr("\ndyna.k:9: error 200233: *BOUNDARY_SPC_SET names node set 81, "),
                    Not(HasSubstr("set 82")), Not(HasSubstr("200188"))))
      << output;
}

// The other ways that ids meet in the model: those of an LS-DYNA deck and of the block deck that
// it imports, and with offsets, a block deck's sub-model around the ids that an LS-DYNA deck it
// includes gives too, and an *INCLUDE_TRANSFORM's offsets onto the ids of the deck. Each repeat is
// told once, by the conversion, and the model keeps the first: the block deck's, or the deck's
// own. A part, material or section of the LS-DYNA deck takes a free id, which is told.
// A curve keeps its id, by which every card names it: beside a block function or table of that id
// the model would hold two, and the written deck reads back without one of them.
TEST_F(Starter, TellsACurveOfAnIdThatTheImportedBlockDeckHolds) {
  WriteDeck("block.qrn",
            "/FUNCT/80\nblock\n0,0\n1,1\n/TABLE/1/70\nrows\n1\n0,0\n1,1\n/FUNCT/90\nalone\n0,0\n"
            "1,1\n");
  files_.Write("mixed.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n*NODE\n1,0,0,0\n"
               "*DEFINE_CURVE\n80\n0,0\n1,2\n*DEFINE_CURVE\n70\n0,0\n1,3\n*DEFINE_CURVE\n91\n0,0\n"
               "1,4\n*LOAD_NODE_POINT\n1,1,80,1.0\n*END\n");
  const std::string output = Run("mixed.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("mixed.k:13: error 200261: *DEFINE_CURVE 70 is converted as /FUNCT "
                              "70, an id that the block deck's /TABLE/1 holds too: the model holds "
                              "both "
                              "under it, a card that names it finds one of them alone, and the "
                              "written deck reads back with the first that it writes; 2 curves and "
                              "tables in all keep an id so. They are 80 at line 9 (beside /FUNCT) "
                              "and 70 at line 13 (beside /TABLE/1).\n"),
                    Not(HasSubstr("91 at")), EndsWith("exit status 1\n")))
      << output;
}

TEST_F(Starter, TellsOnceTheRepeatedIdsThatOffsetsMake) {
  const auto part = [](int id) {
    return "*PART\nlater\n" + std::to_string(id) +
           ",5,4\n*SECTION_SHELL\n5\n1.5,1.5,1.5,1.5\n*MAT_ELASTIC\n4,2.7e-9,70000.0,0.33\n";
  };
  files_.Write("sub.inc", "/NODE\n1,0.0,0.0,0.0\n/PART/1\nfirst\n0,0\n/SHELL/1\n7,1,1,1,1\n");
  WriteDeck("block.qrn",
            "//SUBMODEL/1\nsub\n100,100,100\n#include sub.inc\n//ENDSUB\n"
            "/INCLUDE_LS-DYNA\ndyna.k\n");
  files_.Write("dyna.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n101,5.0,5.0,5.0\n"
               "102,6.0,5.0,5.0\n" +
                   part(101) + "*ELEMENT_SHELL\n107,101,101,102,102,101\n*END\n");
  WriteDeck("imported.qrn",
            "/NODE\n1,0.0,0.0,0.0\n"
            "2,1.0,0.0,0.0\n3,1.0,1.0,0.0\n/MAT/LAW1/4\nsteel\n7.8e-9\n210000.0,0.3\n"
            "/PROP/TYPE1/5\nsheet\n0,0,0,0\n1.0\n/PART/1\nfirst\n5,4\n/SHELL/1\n7,1,2,3,3\n");
  files_.Write("importing.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nimported.qrn\n"
                              "*NODE\n1,5.0,5.0,5.0\n4,0.0,1.0,0.0\n" +
                                  part(1) + "*ELEMENT_SHELL\n7,1,1,2,3,4\n*END\n");
  files_.Write("moved.k",
               "*KEYWORD\n*NODE\n1,5.0,5.0,5.0\n*PART\nlater\n1,5,4\n*ELEMENT_SHELL\n"
               "7,1,1,1,1,1\n*END\n");
  files_.Write("transformed.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1001,0.0,0.0,0.0\n" + part(301) +
                   "*ELEMENT_SHELL\n2007,301,1001,1001,1001,1001\n"
                   "*INCLUDE_TRANSFORM\nmoved.k\n1000,2000,300,0,0,0,0\n0\n0,0,0\n\n*END\n");
  const struct {
    const char* deck;
    std::vector<std::string> told;
    std::string kept;
  } kRoads[] = {
      {"importing.k",
       {"importing.k:7: error 200133: *NODE 1 repeats the id of an earlier node;",
        "importing.k:18: error 200131: *ELEMENT_SHELL 7 would become a /SHELL of an id that an "
        "earlier element has;",
        "importing.k:11: warning 200191: *PART 1 is converted as /PART 2, since the block deck's "
        "/PART of that id keeps it.\n",
        "importing.k:16: warning 200191: *MAT_ELASTIC 4 is converted as /MAT/LAW1 5, since the "
        "block deck's /MAT/LAW1 of that id keeps it.\n",
        "importing.k:13: warning 200191: *SECTION_SHELL 5 is converted as /PROP/TYPE1 6, since the "
        "block deck's /PROP/TYPE1 of that id keeps it.\n"},
       "  /NODE 4 in 0:  0.0000000E+00  1.0000000E+00  0.0000000E+00\n"
       "  /NODE 1 in 0:  0.0000000E+00  0.0000000E+00  0.0000000E+00\n"
       "  /NODE 2 in 0:  1.0000000E+00  0.0000000E+00  0.0000000E+00\n"
       "  /NODE 3 in 0:  1.0000000E+00  1.0000000E+00  0.0000000E+00\n"
       "  /SHELL 7 in 0, part 1: 1 2 3 3\nParts\n  2 \"later\"\n"
       "    material 5 /MAT/LAW1 \"MAT_ELASTIC_4\", RHO_I = 2.7000E-09 L^-3 M, E = 7.0000E+04 "
       "L^-1 M T^-2\n    property 6 /PROP/TYPE1 \"SECTION_SHELL_5\", THICK = 1.5000E+00 L\n"
       "  1 \"first\"\n    material 4 /MAT/LAW1 \"steel\""},
      {"block.qrn",
       {"dyna.k:5: error 200133: *NODE 101 repeats the id of an earlier node; it is not "
        "converted.\n",
        "dyna.k:16: error 200131: *ELEMENT_SHELL 107 would become a /SHELL of an id that an "
        "earlier element has;",
        "dyna.k:9: warning 200191: *PART 101 is converted as /PART 102, since the block deck's "
        "/PART of that id keeps it.\n"},
       "  /NODE 101 in 1:  0.0000000E+00  0.0000000E+00  0.0000000E+00\n"
       "  /SHELL 107 in 1, part 101: 101 101 101 101\nParts\n  102 \"later\"\n"},
      {"transformed.k",
       {"moved.k:3: error 200133: *NODE 1001 repeats the id of an earlier node; it is not "
        "converted.\n",
        "moved.k:8: error 200131: *ELEMENT_SHELL 2007 would become a /SH3N of an id that an "
        "earlier element has;",
        "moved.k:6: error 200023: *PART 301 is defined more than once; the first is at line 8 of "
        "transformed.k, and this one is converted as /PART 302.\n"},
       "  /NODE 1001 in 0:  0.0000000E+00  0.0000000E+00  0.0000000E+00\n"
       "  /SH3N 2007 in 0, part 301: 1001 1001 1001\nParts\n  301 \"later\"\n"},
  };
  for (const auto& [deck, told, kept] : kRoads) {
    const std::string output = Run(std::string("--mesh ") + deck, 1);
    EXPECT_THAT(output, AllOf(HasSubstr(kept), Not(HasSubstr("error 100103")),
                              HasSubstr(", keyword instances not converted 2, ")))
        << deck;
    // Each once, and no other message of the conversion.
    for (const std::string& message : told) {
      EXPECT_THAT(output, HasSubstr(message)) << deck << "\n" << output;
    }
    std::size_t count = 0;
    for (std::size_t at = output.find(": error 200"); at != std::string::npos;
         at = output.find(": error 200", at + 1)) {
      ++count;
    }
    for (std::size_t at = output.find(": warning 200"); at != std::string::npos;
         at = output.find(": warning 200", at + 1)) {
      ++count;
    }
    EXPECT_EQ(count, told.size()) << deck << "\n" << output;
  }
}

TEST_F(Starter, PrintsErrorsWithTheirPlaceAndFails) {
  WriteDeck("bad.qrn", "#include absent.inc\n");
  EXPECT_THAT(Run("bad.qrn", 1), HasSubstr("bad.qrn:7: error 100002: "));
  files_.Write("bad.k", "*KEYWORD\n*INCLUDE\nabsent.k\n*END\n");
  for (const char* deck : {"bad.k", "absent.qrn", "absent.k"}) {
    EXPECT_THAT(Run(deck, 1), HasSubstr(": error 1")) << deck;
  }
}

// The list of includes names the files that were read; one that is not found is told by its error.
TEST_F(Starter, ListsOnlyTheIncludesThatWereRead) {
  files_.Write("nodes.k", "*KEYWORD\n*NODE\n1,0.0,0.0,0.0\n*END\n");
  files_.Write("main.k", "*KEYWORD\n*INCLUDE\nabsent.k\n*INCLUDE\nnodes.k\n"
                         "*INCLUDE_TRANSFORM\nmoved.k\n0,0,0,0,0,0,0\n0\n0,0,0\n\n0\n*END\n");
  const std::string listed = Run("main.k", 1);
  EXPECT_THAT(listed, AllOf(HasSubstr("Includes\n  1 nodes.k\n"), Not(HasSubstr("absent.k\n")),
                            Not(HasSubstr("moved.k\n")),
                            HasSubstr("main.k:3: error 100002: Cannot open the include file "
                                      "absent.k")));
  files_.Write("nodes.inc", "/NODE\n1,0.0,0.0,0.0\n");
  WriteDeck("main.qrn", "#include absent.inc\n#include nodes.inc\n");
  EXPECT_THAT(Run("main.qrn", 1), AllOf(HasSubstr("Includes\n  2 nodes.inc\n"),
                                        Not(HasSubstr("absent.inc\n"))));
}

TEST_F(Starter, TellsEachMessageAtItsCardWithItsAdviceAndSumsThemUp) {
  // Three motions under one keyword line: each is told at its own first card.
  files_.Write("motions.k", R"(*KEYWORD
*NODE
       1             0.0             0.0             0.0
*SET_NODE_LIST
         5
         1
*DEFINE_CURVE
         1
0.0,0.0
1.0,1.0
*BOUNDARY_PRESCRIBED_MOTION_SET
         5         1         0         1
        18         2         0         1
        19         3         0         1
*CONTROL_ACCURACY
         1
*END
)");
  const std::string output = Run("motions.k", 1);
  // The two motions on sets that the deck lacks are told once, at the first, with their count,
  // and each with its line and the set it names.
  EXPECT_THAT(output, HasSubstr("motions.k:13: error 200189: *BOUNDARY_PRESCRIBED_MOTION_SET "
                                "names node set 18, which does not exist; it and the other cards "
                                "of its keyword that name a node set that does not exist, 2 in "
                                "all, in their field NSID, are not converted. They are at line 13 "
                                "(node set 18) and at line 14 (node set 19).\n"));
  // The catalogue's advice stands under its message.
  EXPECT_THAT(output, HasSubstr("(node set 19).\n    Check the ids, or define what they "
                                "name: LS-DYNA stops on a card that names what the deck "
                                "lacks.\n"));
  EXPECT_THAT(output,
              HasSubstr("motions.k:16: warning 200064: *CONTROL_ACCURACY made nothing in the "
                        "model.\n"));
  // A message of no card names the deck alone, never a line 0.
  EXPECT_THAT(output, AllOf(HasSubstr("\nmotions.k: warning 200049: The deck has no "
                                      "*CONTROL_UNITS"),
                            Not(HasSubstr(":0:"))));
  EXPECT_THAT(output, EndsWith("Summary: errors 1, warnings 2, keyword instances not converted 3, "
                               "exit status 1\n"));

  // The summary counts instances, as the messages that it sums up do.
  files_.Write("unused.k", "*KEYWORD\n*MAT_ELASTIC\n1,7.8e-9,2.1e5,0.3\n2,7.8e-9,2.1e5,0.3\n*END\n");
  EXPECT_THAT(Run("unused.k"),
              AllOf(HasSubstr("*MAT_ELASTIC: 2 of its instances made nothing in the model"),
                    EndsWith("keyword instances not converted 2, exit status 0\n")));

  // An instance told as not converted counts as such, and is not told again as one that made
  // nothing: the part that names the material is converted.
  files_.Write("told.k",
               "*KEYWORD\n*PART\np\n1,1,5\n*SECTION_SHELL\n1\n1.0\n*MAT_VISCOELASTIC\n"
               "5,1.1e-9,300.0,5.0,-99,0.4\n*CONTROL_UNITS\nmm,ms,kg\n*END\n");
  const std::string told = Run("told.k", 1);
  EXPECT_THAT(told, AllOf(HasSubstr("told.k:9: error 200188: *MAT_VISCOELASTIC 5 names curve 99, "
                                    "which does not exist, in its field GI, and was not "
                                    "converted."),
                          Not(HasSubstr(" 200064: ")), Not(HasSubstr(" 200081: ")),
                          EndsWith("keyword instances not converted 1, exit status 1\n")));
  // Several curves that the deck lacks are each named, in one message.
  files_.Write("told.k",
               "*KEYWORD\n*PART\np\n1,1,5\n*SECTION_SHELL\n1\n1.0\n*MAT_VISCOELASTIC\n"
               "5,1.1e-9,300.0,-98,-99,0.4\n*CONTROL_UNITS\nmm,ms,kg\n*END\n");
  EXPECT_THAT(Run("told.k", 1),
              HasSubstr("told.k:9: error 200004: *MAT_VISCOELASTIC 5 was not converted: its moduli "
                        "are not known, as several of its curves name what the model lacks: G0 "
                        "names curve 98, which does not exist; GI names curve 99, which does not "
                        "exist.\n"));

  // A history whose first set adds others keeps nothing, and counts as not converted; one that
  // keeps the sets before it does not. Each names the sets after it, which it loses too.
  files_.Write("added.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.0\n*SET_NODE_LIST\n1\n1\n"
               "*SET_NODE_ADD\n3\n1\n*DATABASE_HISTORY_NODE_SET\n3,1,5\n"
               "*DATABASE_HISTORY_NODE_SET\n1,3,5\n*SET_NODE_LIST\n5\n2\n*END\n");
  EXPECT_THAT(Run("added.k"),
              AllOf(HasSubstr("added.k:14: warning 200038: *DATABASE_HISTORY_NODE_SET: set 3 adds "
                              "other sets, and is not converted; nor are sets 1 and 5, after "
                              "it.\n"),
                    HasSubstr("added.k:16: warning 200038: *DATABASE_HISTORY_NODE_SET: set 3 adds "
                              "other sets, and is not converted; nor is set 5, after it.\n"),
                    EndsWith("warnings 2, keyword instances not converted 1, exit status 0\n")));

  // A field that no pass reads is told once, and names each card that gives it.
  files_.Write("foams.k",
               "*KEYWORD\n*PART\np\n1,1,2\n*PART\nq\n2,1,3\n*SECTION_SOLID\n1\n"
               "*DEFINE_CURVE\n8\n0,0\n1,1\n*MAT_CRUSHABLE_FOAM\n2,1e-9,100,0,8,0,0.1\n"
               "*MAT_CRUSHABLE_FOAM\n3,1e-9,100,0,8,0,0.1\n*CONTROL_UNITS\nmm,ms,kg\n*END\n");
  EXPECT_THAT(Run("foams.k"),
              HasSubstr("foams.k:15: warning 200022: *MAT_CRUSHABLE_FOAM 2: the field DAMP is not "
                        "converted. 2 cards give it: 2 at line 15 and 3 at line 17.\n"));

  // What the read leaves out of the model counts too: each instance of a keyword that is not
  // read, and each element of a keyword that is read and not kept, which its message counts.
  files_.Write("unread.k",
               "*KEYWORD\n*NODE_TYPO\n1,0,0,0\n2,1,0,0\n*ICFD_PART\n1,1,1\n*ICFD_PART\n2,1,1\n"
               "*ELEMENT_SHELL_COMPOSITE\n1,1,1,2,3,4\n2,1,1,2,3,4\n*CONTROL_UNITS\nmm,ms,kg\n"
               "*END\n");
  EXPECT_THAT(Run("unread.k", 1),
              AllOf(HasSubstr("*ELEMENT_SHELL_COMPOSITE (2 elements in all, none of them in the "
                              "model). They are 1 at line 10 and 2 at line 11.\n"),
                    EndsWith("keyword instances not converted 5, exit status 1\n")));

  // A deck that is not there makes no model to list.
  EXPECT_EQ(Run("absent.k", 1), R"( .. READING LS-DYNA INPUT FORMAT MODEL
absent.k: error 100001: Cannot open the input file absent.k: there is no such file
    Check the name of the file and the permission to read it.
Summary: errors 1, warnings 0, keyword instances not converted 0, exit status 1
)");
  EXPECT_EQ(Run("absent.qrn", 1),
            R"(absent.qrn: error 100001: Cannot open the input file absent.qrn: there is no such file
    Check the name of the file and the permission to read it.
Summary: errors 1, warnings 0, keyword instances not converted 0, exit status 1
)");
}

// A folder where a deck or an include is named is told as a folder, in both formats; an include
// that is nowhere keeps its own message.
TEST_F(Starter, TellsAFolderNamedAsADeckOrAnIncludeAsAFolder) {
  std::filesystem::create_directories(files_.PathOf("model.k"));
  std::filesystem::create_directories(files_.PathOf("parts.inc"));
  EXPECT_THAT(Run("model.k", 1),
              HasSubstr("model.k: error 100001: Cannot open the input file model.k: it is a "
                        "folder\n"));
  const std::string folder = std::filesystem::canonical(files_.path()).string();
  files_.Write("main.k", "*KEYWORD\n*INCLUDE\nparts.inc\n*INCLUDE\ngone.k\n*INCLUDE\nparts.inc\n"
                         "*CONTROL_UNITS\nmm,ms,kg\n*END\n");
  EXPECT_THAT(Run("main.k", 1),
              AllOf(HasSubstr("\nmain.k:3: error 100342: Cannot open the include file parts.inc, "
                              "found as " + folder + "/parts.inc: it is a folder; the deck names "
                              "it 2 times in all"),
                    HasSubstr("\nmain.k:5: error 100002: Cannot open the include file gone.k, "
                              "which none of the folders searched holds: " + folder + "\n")));
  WriteDeck("main.qrn", "#include parts.inc\n");
  EXPECT_THAT(Run("main.qrn", 1),
              HasSubstr("main.qrn:7: error 100009: Cannot open the include file parts.inc, found "
                        "as " + folder + "/parts.inc: it is a folder\n"));
}

// A code that holds nothing leaves the node free: the result changes, so the run fails. A repeated
// global damping says where the first stands and what the model gets of both.
TEST_F(Starter, TellsALostConstraintAsAnErrorAndARepeatedDampingWithWhatItBecomes) {
  files_.Write("held.k", R"(*KEYWORD
*DAMPING_GLOBAL
0,0.1
*NODE
1,0,0,0,9,0
*DAMPING_GLOBAL
0,0.2
*CONTROL_UNITS
mm,ms,kg
*END
)");
  const std::string output = Run("held.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("held.k:5: error 200048: *NODE 1: the constraint code TC = 9 is none "
                              "of 0 to 7, and is not converted: the node is free in those "
                              "directions.\n"),
                    HasSubstr("held.k:7: warning 109998: *DAMPING_GLOBAL repeats the one at line "
                              "3 of the same file: each is converted to a damping of its own over "
                              "every node, and the model is damped by each\n"),
                    HasSubstr("/DAMP                     2"),
                    EndsWith("Summary: errors 1, warnings 1, keyword instances not converted 0, "
                             "exit status 1\n")));
}

// A reference to what the deck does not define is told at the card that names it, with its field;
// the model is served as the deck gives it, so each is a warning.
TEST_F(Starter, WarnsOfEachBlockReferenceToAnEntityThatTheDeckLacks) {
  WriteDeck("refs.qrn", R"(/MAT/LAW1/1
Steel
7.85e-06
210.0,0.3
/PROP/TYPE0/1
Frame
0
/PART/1
Frame
1,8
/PART/2
Other
5,1
/NODE
1,0,0,0
2,1,0,0
/TRUSS/3
1,1,2
2,9,1
3,1,10
/GRNOD/NODE/4
nodes
1,2,77,78
)");
  const std::string output = Run("refs.qrn");
  EXPECT_THAT(output,
              AllOf(HasSubstr("refs.qrn:16: warning 100350: /PART/1 (Frame): mat_ID names /MAT 8, "
                              "which the deck does not define.\n    Define the entity"),
                    HasSubstr("refs.qrn:19: warning 100350: /PART/2 (Other): prop_ID names /PROP "
                              "5, which the deck does not define.\n"),
                    HasSubstr("refs.qrn:29: warning 100350: /GRNOD/NODE/4 (nodes): ids names /NODE "
                              "77, which the deck does not define; 2 of its ids name none.\n"),
                    HasSubstr("refs.qrn:24: warning 100350: /TRUSS 1: the part of its keyword line "
                              "names /PART 3, which the deck does not define.\n"),
                    // The node field by the deck's name, as the mesh cards' own messages give it.
                    HasSubstr("refs.qrn:25: warning 100350: /TRUSS 2: node_ID1 names /NODE 9, "
                              "which the deck does not define; 2 /TRUSS elements name a node that "
                              "the deck lacks.\n"),
                    EndsWith("Summary: errors 0, warnings 5, keyword instances not converted 0, "
                             "exit status 0\n")));

  // What the deck defines is found, in a sub-model with its offsets as outside.
  EXPECT_THAT(Run(Example("rig/rig.qrn")), Not(HasSubstr("100350")));
}

// A group's id that it leaves out (with a minus sign) is told as left out, not as a second
// instance of the ids that it holds: part 3, held and left out, is told once for each.
TEST_F(Starter, TellsTheIdsThatAGroupLeavesOutApartFromThoseItHolds) {
  WriteDeck("left.qrn", R"(/PART/2
held
0,0
/GRPART/PART/70
parts
2,3,-3
)");
  const std::string output = Run("left.qrn");
  EXPECT_THAT(output,
              AllOf(HasSubstr("left.qrn:12: warning 100350: /GRPART/PART/70 (parts): ids names "
                              "/PART 3, which the deck does not define.\n"),
                    HasSubstr("left.qrn:12: warning 100350: /GRPART/PART/70 (parts): ids left out "
                              "names /PART 3, which the deck does not define.\n"),
                    Not(HasSubstr("100353"))));
}

// Every kind of entity that a block card names is sought: groups, systems, sensors, sub-models.
// What the deck defines is found, in a sub-model with its offsets as outside.
TEST_F(Starter, WarnsOfAReferenceOfAnyKindThatTheDeckLacks) {
  WriteDeck("kinds.qrn", R"(/NODE
1,0,0,0
2,1,0,0
/GRNOD/NODE/5
good
1,2
/BCS/1
fixed
1,1,1,0,0,0,8,55
/BCS/2
sound
1,1,1,0,0,0,3,5
/TRANSFORM/TRA/1
moved
55,7,0,0
1.0,0.0,0.0
/TRANSFORM/TRA/2
kept
0,1,0,0
1.0,0.0,0.0
/CLOAD/1
force
0,X,0,9,5
1.0,1.0
/SKEW/FIX/3
axes
0,0,0
1,0,0
0,1,0
/LOAD/CENTRI/1
spin
0,X,4,0,5
1.0,1.0
/TH/RWALL/1
walls
1
DEF
6
/PROP/TYPE51/8
layers
24,0,0,1,0,20,0,0
0,0,0,0
0,0.833
9
10
/PROP/TYPE19/9
ply
0,0.5,0.0
//SUBMODEL/1
sub
100,100,100
#include sub.inc
//ENDSUB
)");
  files_.Write("sub.inc", "/NODE\n1,0,0,1\n/GRNOD/NODE/6\ninner\n1\n/BCS/3\ninside\n"
                          "1,1,1,0,0,0,0,6\n");
  const std::string output = Run("kinds.qrn");
  EXPECT_THAT(output,
              AllOf(HasSubstr("kinds.qrn:15: warning 100350: /BCS/1 (fixed): skew_ID names /SKEW 8, "
                              "which the deck does not define.\n"),
                    HasSubstr("kinds.qrn:15: warning 100350: /BCS/1 (fixed): grnod_ID names /GRNOD "
                              "55, which the deck does not define.\n"),
                    HasSubstr("kinds.qrn:21: warning 100350: /TRANSFORM/TRA/1 (moved): GR_NODE "
                              "names /GRNOD 55, which the deck does not define.\n"),
                    HasSubstr("kinds.qrn:21: warning 100350: /TRANSFORM/TRA/1 (moved): SUBMODEL "
                              "names /SUBMODEL 7, which the deck does not define.\n"),
                    HasSubstr("kinds.qrn:29: warning 100350: /CLOAD/1 (force): sensor_ID names "
                              "/SENSOR 9, which the deck does not define.\n"),
                    // A field that takes a frame names a frame.
                    HasSubstr("kinds.qrn:38: warning 100350: /LOAD/CENTRI/1 (spin): frame_ID "
                              "names /FRAME 4, which the deck does not define.\n"),
                    HasSubstr("kinds.qrn:44: warning 100350: /TH/RWALL/1 (walls): Obj names "
                              "/RWALL 6, which the deck does not define.\n"),
                    // A ply is a property of its own type.
                    HasSubstr("kinds.qrn:51: warning 100350: /PROP/TYPE51/8 (layers): ply_ID names "
                              "/PROP/TYPE19 10, which the deck does not define.\n"),
                    Not(HasSubstr("/PROP/TYPE19 9")), Not(HasSubstr("/BCS/2")),
                    Not(HasSubstr("/BCS/3")),
                    Not(HasSubstr("/TRANSFORM/TRA/2"))))
      << output;
}

// An element group is checked against the elements of its kind: a brick group takes tetrahedra and
// 20-node bricks, a shell group 16-node shells; a shell of the id of a missing brick is no brick.
// A group of groups is checked against the groups of every kind.
TEST_F(Starter, WarnsOfAnElementGroupMemberThatTheDeckLacks) {
  WriteDeck("groups.qrn", R"(/NODE
1,0,0,0
2,1,0,0
3,1,1,0
4,0,1,0
/SHELL/1
1,1,2,3,4
/SHEL16/1
2,1,2,3,4,1,2,3,4
1,2,3,4
1,2,3,4
/TETRA4/1
3,1,2,3,4
/BEAM/1
4,1,2,3
/GRSHEL/SHEL/1
shells
1,2,777,778
/GRBRIC/BRIC/2
bricks
3,1
/GRBEAM/BEAM/3
beams
4
/GRTRUS/TRUS/4
trusses
4
/GRNOD/NODE/5
nodes
1
/GRNOD/GRNOD/6
groups
5,1,99
)");
  const std::string output = Run("groups.qrn");
  EXPECT_THAT(
      output,
      AllOf(HasSubstr("groups.qrn:24: warning 100350: /GRSHEL/SHEL/1 (shells): ids names "
                      "/SHELL 777, which the deck does not define; 2 of its ids name none.\n"),
            HasSubstr("groups.qrn:27: warning 100350: /GRBRIC/BRIC/2 (bricks): ids names "
                      "/BRICK 1, which the deck does not define.\n"),
            HasSubstr("groups.qrn:33: warning 100350: /GRTRUS/TRUS/4 (trusses): ids names "
                      "/TRUSS 4, which the deck does not define.\n"),
            // A member of a group of groups is sought among the groups of every kind.
            HasSubstr("groups.qrn:39: warning 100350: /GRNOD/GRNOD/6 (groups): ids names "
                      "/GRNOD 99, which the deck does not define.\n"),
            Not(HasSubstr("/GRBEAM/BEAM/3"))))
      << output;
}

// A set that a type field chooses is named with its kind, as are the sets that a card names alone.
TEST_F(Starter, NamesAMissingSetWithItsKind) {
  files_.Write("sets.k", R"(*KEYWORD
*NODE
1,0.0,0.0,0.0
*INITIAL_VELOCITY_GENERATION
2,1,1.0,2.0
0,0,0,0,0,1
*INITIAL_VELOCITY_GENERATION
3,3,1.0,2.0
0,0,0,0,0,1
*SET_PART_ADD
4
2,3
*END
)");
  EXPECT_THAT(Run("sets.k", 1),
              AllOf(HasSubstr("sets.k:5: error 200188: *INITIAL_VELOCITY_GENERATION names part "
                              "set 2, which does not exist, in its field ID,"),
                    HasSubstr("sets.k:8: error 200188: *INITIAL_VELOCITY_GENERATION names node "
                              "set 3, which does not exist, in its field ID,"),
                    HasSubstr("sets.k:12: error 200221: *SET_PART_ADD 4 names part set 2, which "
                              "does not exist, in its field SID1..SID8; 2 of the part set ids "
                              "that it names there do not exist, and it holds nothing."),
                    Not(HasSubstr("names set "))));
}

TEST_F(Starter, TellsACardThatNamesASetOfAFormNotConvertedWhatTheSetIs) {
  // Sets that give a value with each member, and smoothing lists, are read but not converted: a
  // card that names one is told so, not that the set is missing; one that nothing names is left
  // over as a setting.
  files_.Write("columns.k", R"(*KEYWORD
*NODE
       1             0.0             0.0             0.0
       2             1.0             0.0             0.0
*SET_NODE_COLUMN
        11
         1       0.1
         2       0.2
*SET_NODE_LIST_SMOOTH_COLLECT
        12
         1         2
*SET_PART_COLUMN
        13
         1       0.5
*BOUNDARY_SPC_SET
        11         0         1         1         1
        12         0         1         1         1
        14         0         1         1         1
        41         0         1         1         1
*SET_NODE_ADD_ADVANCED
        41
        11         1
*END
)");
  const std::string output = Run("columns.k", 1);
  EXPECT_THAT(
      output,
      AllOf(HasSubstr("columns.k:16: error 200051: *BOUNDARY_SPC_SET names set 11, a "
                      "*SET_NODE_COLUMN, which is not converted; it was not converted "
                      "either.\n"),
            HasSubstr("columns.k:17: error 200051: *BOUNDARY_SPC_SET names set 12, a "
                      "*SET_NODE_LIST_SMOOTH_COLLECT, which is not converted"),
            HasSubstr("columns.k:18: error 200188: *BOUNDARY_SPC_SET names node set 14, which "
                      "does not exist, in its field NSID,"),
            HasSubstr("columns.k:19: error 200051: *BOUNDARY_SPC_SET names set 41, a "
                      "*SET_NODE_ADD_ADVANCED, which is not converted"),
            HasSubstr(
                "columns.k:13: warning 200064: *SET_PART_COLUMN of SID 13 made nothing in the "
                "model.\n")));
  EXPECT_THAT(output, Not(HasSubstr("names node set 41, which does not exist")));
  EXPECT_THAT(output, Not(HasSubstr("names set 11, which does not exist")));
}

// A field that no pass reads is found at the end, by a walk of the materials by id: its message
// stands at the deck's first card that gives it, as the roll names them in the deck's order.
TEST_F(Starter, TellsAFieldThatNoPassReadsAtTheDecksFirstCardThatGivesIt) {
  files_.Write("foams.k", R"(*KEYWORD
*CONTROL_UNITS
mm,ms,kg
*NODE
1,0,0,0
2,1,0,0
3,1,1,0
4,0,1,0
5,0,0,1
6,1,0,1
7,1,1,1
8,0,1,1
*DEFINE_CURVE
1
0,0
1,1
*SECTION_SOLID
1,1
*MAT_CRUSHABLE_FOAM
9,1e-9,100,0.1,1
*MAT_CRUSHABLE_FOAM
8,1e-9,100,0.1,1
*PART
a
8,1,8
*PART
b
9,1,9
*ELEMENT_SOLID
1,8,1,2,3,4,5,6,7,8
2,9,1,2,3,4,5,6,7,8
*END
)");
  EXPECT_THAT(Run("foams.k"),
              HasSubstr("foams.k:20: warning 200022: *MAT_CRUSHABLE_FOAM 9: the field PR is not "
                        "converted. 2 cards give it: 9 at line 20 and 8 at line 22.\n"));
}

TEST_F(Starter, TellsAPartAtItsCardsAndWhatLacksAReferenceAsTheDeckNamesIt) {
  // Two parts under one keyword line, each told at its own cards (parts that lack the same kind of
  // entity would be told together): a field at the card that holds it, a repeated id at the
  // card of its id; a load whose curve is missing is named by the deck's keyword, not by the block
  // keyword it became.
  files_.Write("parts.k", R"(*KEYWORD
*PART
Plate3
1,1
Plate4
1,0,1
*LOAD_NODE_SET
5,3,77,-1.0
*SET_NODE_LIST
5
1
*NODE
1,0.0,0.0,0.0
*END
)");
  const std::string output = Run("parts.k", 1);
  EXPECT_THAT(output, AllOf(HasSubstr("parts.k:4: error 200185: *PART 1 (Plate3) names section 1, "
                                      "which does not exist, in its field SECID;"),
                            HasSubstr("parts.k:6: error 200185: *PART 1 (Plate4) names material 1, "
                                      "which does not exist, in its field MID;"),
                            HasSubstr("parts.k:6: error 200023: *PART 1 is defined more than once; "
                                      "the first is at line 4 of parts.k, and this one is "
                                      "converted as /PART 2.\n"),
                            HasSubstr("parts.k:8: error 200185: *LOAD_NODE_SET "),
                            HasSubstr(" names curve 77, which does not exist, in its field LCID")));
  EXPECT_THAT(Told(output, "parts.k"), Not(HasSubstr("/CLOAD")));
}

// A card of one node that names a node the deck lacks is told by the field that names it, and is
// not converted; cards of one keyword that each name one are told once, each with its node.
TEST_F(Starter, TellsANodeThatASingleNodeCardLacksByItsField) {
  const struct {
    std::string_view keyword;
    std::string card;  // Its lines; '#' stands for the node that the deck lacks.
    std::string_view field;
  } cases[] = {
      {"*BOUNDARY_SPC_NODE", "#,0,1,1,1\n", "NID"},
      {"*LOAD_NODE_POINT", "#,3,1,-1.0\n", "NID"},
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE", "#,1,0,1\n", "NID"},
      {"*INITIAL_VELOCITY_NODE", "#,1.0,0.0,0.0\n", "NID"},
      {"*CONSTRAINED_INTERPOLATION", "#,#,123456\n1,123456,1.0\n", "DNID"},
      {"*CONSTRAINED_JOINT_SPHERICAL", "1,#\n", "N2"},
      {"*LOAD_NODE_POINT", "1,4,1,-1.0,0,#,1,1\n", "M1"},
      {"*LOAD_SEGMENT", "1,1.0,0.0,1,#,1,1\n", "N2"},
  };
  // The deck's own lines before the cards, which start at line 8.
  const std::string head = "*KEYWORD\n*NODE\n1,0.,0.,0.\n*DEFINE_CURVE\n1\n0,0\n1,1\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    const auto block = [&](uint32_t node) {
      return std::string(c.keyword) + "\n" + Replaced(c.card, "#", std::to_string(node));
    };
    files_.Write("one.k", head + block(999) + "*END\n");
    const std::string one = Told(Run("one.k", 1), "one.k");
    EXPECT_THAT(one, AllOf(ContainsRegex("one.k:9: error 200188: \\" + std::string(c.keyword) +
                                         "( [0-9]+)? names node 999, which does not exist, in its "
                                         "field " + std::string(c.field) + ", "),
                           Not(HasSubstr(" 200061: ")), Not(HasSubstr(" 200012: "))));

    files_.Write("three.k", head + block(997) + block(998) + block(999) + "*END\n");
    const int lines = static_cast<int>(std::ranges::count(block(0), '\n'));
    const std::string three = Told(Run("three.k", 1), "three.k");
    EXPECT_THAT(
        three,
        AllOf(ContainsRegex("three.k:9: error 200189: \\" + std::string(c.keyword) +
                            "( [0-9]+)? names node 997, which does not exist; it and the other "
                            "cards of its keyword that name a node that does not exist, 3 in "
                            "all, in their field " + std::string(c.field) + ", are not converted"),
              // A card of an id is named by it before its line.
              ContainsRegex("at line 9 \\(node 997\\), ([0-9]+ )?at line " +
                            std::to_string(9 + lines) + " \\(node 998\\) and ([0-9]+ )?at line " +
                            std::to_string(9 + 2 * lines) + " \\(node 999\\)"),
              Not(HasSubstr(" 200061: ")), Not(HasSubstr(" 200012: "))));
  }
}

// A card that acts on a rigid body and names a part that the deck lacks is told by its field, as
// one that names no such part; one that names a part that is there and not rigid says so.
TEST_F(Starter, TellsARigidBodysCardByTheFieldThatNamesAPartThatTheDeckLacks) {
  const struct {
    std::string_view keyword;
    std::string card;  // '#' stands for the part that it names.
    std::string_view field;
    std::string_view not_rigid;  // What is told of part 1, which is there and not rigid.
  } cases[] = {
      {"*LOAD_RIGID_BODY", "#,1,5,1.0\n", "PID", "PID names part 1, which is not rigid."},
      {"*BOUNDARY_PRESCRIBED_MOTION_RIGID", "#,1,0,5,1.0\n", "PID",
       "PID names part 1, which is not rigid."},
      {"*INITIAL_VELOCITY_RIGID_BODY", "#,1.0,0,0\n", "PID", "PID names part 1, which is not rigid."},
      {"*CONSTRAINED_EXTRA_NODES_NODE", "#,3\n", "PID",
       "PID names 1, which is neither a rigid part nor a *CONSTRAINED_NODAL_RIGID_BODY."},
      {"*CONSTRAINED_RIGID_BODIES", "2,#\n", "PIDC",
       "PIDC names 1, which is neither a rigid part nor a *CONSTRAINED_NODAL_RIGID_BODY."},
  };
  const std::string head =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,1,1\n*PART\nr\n2,1,2\n"
      "*SECTION_SHELL\n1\n1.0,1.0,1.0,1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.,0.3\n"
      "*MAT_RIGID\n2,7.8e-9,210000.,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,1,2,3,4\n"
      "*DEFINE_CURVE\n5\n0,1\n1,1\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    const auto deck = [&](uint32_t part) {
      return head + std::string(c.keyword) + "\n" + Replaced(c.card, "#", std::to_string(part)) +
             "*END\n";
    };
    files_.Write("absent.k", deck(99));
    EXPECT_THAT(Run("absent.k", 1),
                AllOf(ContainsRegex("absent.k:28: error 200188: \\" + std::string(c.keyword) +
                                    "( [0-9]+)? names part 99, which does not exist, in its field " +
                                    std::string(c.field) + ", and was not converted.\n"),
                      Not(HasSubstr("rigid"))));
    files_.Write("soft.k", deck(1));
    EXPECT_THAT(Run("soft.k", 1), AllOf(HasSubstr(c.not_rigid), Not(HasSubstr(" 200188: "))));
  }
}

// A curve that an airbag's injector or a belt retractor names and the deck lacks is told once for
// each field at the card that names it, never as the block entity made of it, without a card.
TEST_F(Starter, TellsACurveThatAnInjectorOrRetractorLacksAtTheCardThatNamesIt) {
  files_.Write("devices.k", R"(*KEYWORD
*CONTROL_UNITS
mm,ms,kg
*PART
bag
1,1,1
*PART
belt
2,2,2
*SECTION_SHELL
1,9
0.35,0.35,0.35,0.35
*SECTION_SEATBELT
2
*MAT_FABRIC
1,9.0e-7,0.5,0.5,,0.3,0.3
0.02
*MAT_SEATBELT
2,1.0e-6,51,51
*DEFINE_CURVE
51
0.0,0.0
0.1,5.0
*SET_PART_LIST
1
1
*AIRBAG_SIMPLE_AIRBAG_MODEL
1,2
1.736e-3,2.43e-3,1200.0,77,0.7,12.0,1.0e-4,1.2e-9
*ELEMENT_SEATBELT_RETRACTOR
1,3,1,,,,,
0.0,10.0,61,62,5.0
*ELEMENT_SHELL
1,1,1,2,3,4
*ELEMENT_SEATBELT
2,2,3,4
*NODE
1,0.,0.,0.
2,1.,0.,0.
3,1.,1.,0.
4,0.,1.,0.
*END
)");
  const std::string output = Run("devices.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("devices.k:29: error 200185: *AIRBAG_SIMPLE_AIRBAG_MODEL names curve "
                              "77, which does not exist, in its field LCID; it is converted "
                              "without it.\n"),
                    HasSubstr("devices.k:32: error 200185: *ELEMENT_SEATBELT_RETRACTOR 1 names "
                              "curve 61, which does not exist, in its field LLCID;"),
                    HasSubstr("devices.k:32: error 200185: *ELEMENT_SEATBELT_RETRACTOR 1 names "
                              "curve 62, which does not exist, in its field ULCID;")));
  EXPECT_THAT(Told(output, "devices.k"),
              Not(AnyOf(HasSubstr("/PROP/INJECT1"), HasSubstr("/RETRACTOR"),
                        HasSubstr("devices.k: error"))));
}

// A curve, set or part that a material, a spring, a set or a table names and the deck lacks is told
// at the card that names it, by the deck's field, once for each field; cards of one keyword that
// name such in the same field are told together, naming each card and what it names.
TEST_F(Starter, TellsWhatAMaterialSetOrTableLacksAtItsCardByTheField) {
  files_.Write("fields.k", R"(*KEYWORD
*CONTROL_UNITS
mm,ms,kg
*SECTION_SHELL
1
1.0
*PART
p
1,1,1
*PART
q
2,1,2
*PART
r
3,1,3
*MAT_PIECEWISE_LINEAR_PLASTICITY
1,7.8e-9,2.0e5,0.3
,,77
*MAT_PIECEWISE_LINEAR_PLASTICITY
2,7.8e-9,2.0e5,0.3
,,78
*MAT_PIECEWISE_LINEAR_PLASTICITY
3,7.8e-9,2.0e5,0.3
,,79
*SECTION_DISCRETE
4,0
*PART
s
4,4,4
*MAT_SPRING_NONLINEAR_ELASTIC
4,0,81
*SET_NODE_ADD
5
9,82
*SET_PART_LIST
6
1,83
*DEFINE_TABLE_3D
7
1.0,84
*SET_NODE_LIST
9
1
*ELEMENT_SHELL
1,1,1,2,3,4
*ELEMENT_DISCRETE
2,4,1,2
*NODE
1,0.,0.,0.
2,1.,0.,0.
3,1.,1.,0.
4,0.,1.,0.
*END
)");
  const std::string output = Run("fields.k", 1);
  EXPECT_THAT(
      output,
      AllOf(HasSubstr("fields.k:18: error 200186: *MAT_PIECEWISE_LINEAR_PLASTICITY 1 names curve "
                      "77, which does not exist; it and the other cards of its keyword that name "
                      "a curve that does not exist, 3 in all, are converted without it; the field "
                      "is LCSS. They are 1 at line 18 (curve 77), 2 at line 21 (curve 78) and 3 "
                      "at line 24 (curve 79).\n"),
            HasSubstr("fields.k:31: error 200185: *MAT_SPRING_NONLINEAR_ELASTIC 4 names curve 81, "
                      "which does not exist, in its field LCR;"),
            HasSubstr("fields.k:34: error 200185: *SET_NODE_ADD 5 names node set 82, which does "
                      "not exist, in its field SID2;"),
            HasSubstr("fields.k:37: error 200185: *SET_PART_LIST 6 names part 83, which does not "
                      "exist, in its field PID2;"),
            HasSubstr("fields.k:39: error 200004: *DEFINE_TABLE_3D 7 was not converted: none of "
                      "the tables that it names holds a curve of the model (TBID 84); it names "
                      "table 84, which does not exist.\n")));
  EXPECT_THAT(output, Not(HasSubstr(" 200060: ")));
}

// A part or a set that a contact's side names and the deck lacks is told at the contact's card by
// the deck's field, once for each side, never as the block entity made of it; a contact that lacks
// both its sides is not converted.
TEST_F(Starter, TellsAPartOrSetThatAContactSideLacksAtItsCardByTheField) {
  files_.Write("sides.k", R"(*KEYWORD
*CONTACT_NODES_TO_SURFACE
$    SSID      MSID     SSTYP     MSTYP
         3         2         3         3
       0.5       0.5
         1
*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID
8
        77        78         2         0
0.0
0.0
*PART
plate
1
*ELEMENT_SHELL
1,1,1,2,3,4
*NODE
1,0.,0.,0.
2,1.,0.,0.
3,1.,1.,0.
4,0.,1.,0.
*END
)");
  const std::string told = Told(Run("sides.k", 1), "sides.k");
  EXPECT_THAT(
      told, AllOf(HasSubstr("sides.k:4: error 200004: *CONTACT_NODES_TO_SURFACE was not converted: "
                            "both its sides name what the model lacks, and the interface would "
                            "act on nothing: SURFA names part 3, which does not exist; SURFB "
                            "names part 2, which does not exist.\n"),
                  HasSubstr("sides.k:9: error 200004: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID 8 "
                            "was not converted: both its sides name what the model lacks, and "
                            "the interface would act on nothing: SURFA names part set 77, which "
                            "does not exist; SURFB names segment set 78, which does not "
                            "exist.\n")));
  EXPECT_THAT(told, Not(AnyOf(HasSubstr("200060"), HasSubstr("/INTER"), HasSubstr("/SET"))));
}

// A part that leaves its section or its material blank has elements that carry nothing of it:
// told at the part's card with the field, as a section or material that the deck lacks is; so is
// a ply of a thickness and no material, which the stack of plies lacks. A part that no element
// names loses nothing.
TEST_F(Starter, TellsAPartWhoseElementsHaveNoSectionOrNoMaterial) {
  files_.Write("blank.k", R"(*KEYWORD
*CONTROL_UNITS
mm,ms,kg
*PART
plate
1,,1
*PART
bare
2,1
*PART
unused
3
*PART_COMPOSITE
laminate
4
1,0.5,0.0,0,,0.25,45.0,0
0,0.25,90.0,0,0,0.0,0.0,0
*SECTION_SHELL
1
1.0,1.0,1.0,1.0
*MAT_ELASTIC
1,7.85e-6,210.0,0.3
*ELEMENT_SHELL
1,1,1,2,3,4
2,1,2,5,6,3
3,2,1,2,3,4
4,4,2,5,6,3
*NODE
1,0.,0.,0.
2,1.,0.,0.
3,1.,1.,0.
4,0.,1.,0.
5,2.,0.,0.
6,2.,1.,0.
*END
)");
  const std::string output = Run("blank.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("blank.k:6: error 200192: *PART 1 (plate) gives no section (SECID is "
                              "blank or 0): its elements, 2 in all, carry no property in the "
                              "model.\n"),
                    HasSubstr("blank.k:9: error 200192: *PART 2 (bare) gives no material (MID is "
                              "blank or 0): its one element carries no material in the "
                              "model.\n"),
                    HasSubstr("blank.k:16: error 200192: *PART_COMPOSITE 4 (laminate) gives no "
                              "material to 2 plies (each of MID2 of ply 2 at line 16 and MID1 of "
                              "ply 3 at line 17 is blank or 0): its one element lacks those "
                              "plies, 0.5 thick in all, in the model.\n"),
                    HasSubstr("Summary: errors 3, warnings 0,")));
  EXPECT_THAT(output, Not(AnyOf(HasSubstr("*PART 3"), HasSubstr("*PART 2 (bare) gives no section"),
                                HasSubstr("*PART 1 (plate) gives no material"))));
}

// A part whose section or material the deck holds, but that made nothing for its elements, is
// told at the part's card, beside the message on the card itself: a belt law without its curve,
// a refused material, a beam formulation that is not converted. A part that the material's own
// message names, a muscle whose property is its law, and a part of no elements are not told.
TEST_F(Starter, TellsAPartWhoseSectionOrMaterialMadeNothingForIt) {
  files_.Write("made.k", R"(*KEYWORD
*CONTROL_UNITS
mm,ms,kg
*PART
belt a
1,1,7
*PART
belt b
2,1,7
*PART
fabric
3,2,8
*PART
beam
4,3,9
*PART
unused
5,1,7
*PART
belt beam a
6,4,10
*PART
belt beam b
7,4,10
*PART
muscle
8,5,11
*PART
neither
9,3,8
*SECTION_SEATBELT
1
*SECTION_SHELL
2
1.0,1.0,1.0,1.0
*SECTION_BEAM
3,5
*SECTION_BEAM
4,1
1.0,1.0
*SECTION_DISCRETE
5
*MAT_SEATBELT
7,0.001,99
*MAT_SEATBELT
10,0.001,12
*MAT_058
8,7.8e-6,10.0,10.0,10.0,0.3
*MAT_ELASTIC
9,7.85e-6,210.0,0.3
*MAT_SPRING_MUSCLE
11,10.0,2.0,1.0,0.5,5.0,3.0,4.0
-12
*DEFINE_CURVE
12
0.0,0.0
1.0,2.0
*ELEMENT_SEATBELT
1,1,1,2
2,2,2,3
3,2,3,4
*ELEMENT_SHELL
4,3,1,2,5,6
*ELEMENT_BEAM
5,4,1,2,3
6,6,1,2,3
7,7,2,3,4
8,9,3,4,1
*ELEMENT_DISCRETE
9,8,1,2
*NODE
1,0.,0.,0.
2,1.,0.,0.
3,2.,0.,0.
4,3.,0.,0.
5,1.,1.,0.
6,0.,1.,0.
*END
)");
  const std::string output = Run("made.k", 1);
  // The parts that lack a material are told in one message, those that lack a property in
  // another; each names what the parts beside the first name where it is not the first's.
  EXPECT_THAT(
      output,
      AllOf(HasSubstr("made.k:6: error 200193: *PART 1 (belt a) names *MAT_SEATBELT 7 (MID), which "
                      "made no material for it: its one element carries no material in the "
                      "model. 4 parts are so: 1 at line 6, 2 at line 9, 3 at line 12 (*MAT_058 8 "
                      "(MID) made no material) and 7 at line 24 (*MAT_SEATBELT 10 (MID) made no "
                      "material).\n"),
            HasSubstr("made.k:15: error 200193: *PART 4 (beam) names *SECTION_BEAM 3 (SECID), "
                      "which made no property for it: its one element carries no property in the "
                      "model. 2 parts are so: 4 at line 15 and 9 at line 30 (*SECTION_BEAM 3 "
                      "(SECID) and *MAT_058 8 (MID) made no property and no material).\n"),
            HasSubstr("error 200070: *MAT_SEATBELT 10 is not made for the elements of "
                      "part 6,"),
            // *MAT_058 8, converted for the shell and again for the beam, is told once.
            HasSubstr("Summary: errors 6,")));
  EXPECT_THAT(output, Not(AnyOf(HasSubstr("*PART 5 (unused)"), HasSubstr("*PART 6 (belt beam a)"),
                                HasSubstr("*PART 8 (muscle)"))));
}

// The same for a composite part's plies, whose material the deck holds but that made no law: the
// stack of its elements lacks them, named with the material and their thickness, where a ply
// whose material the deck lacks is told by the part's missing reference and counted as before.
// And for an equation of state that made nothing for the part's law: without it a null material
// becomes a void. One read as a card carries its id as a field; one that the law brings of its
// own, and one that was converted, are not told.
TEST_F(Starter, TellsAPartWhosePlyMaterialOrEquationOfStateMadeNothingForIt) {
  files_.Write("laws.k", R"(*KEYWORD
*CONTROL_UNITS
mm,ms,kg
*PART_COMPOSITE
laminate
3
58,0.5,0.0,0,1,0.25,45.0,0
99,0.125,90.0,0,58,0.125,30.0,0
59,0.25,0.0,0
*PART_COMPOSITE
unused
4
58,0.5,0.0,0,1,0.25,45.0,0
*PART
bird
5,2,5,1
*PART
fluid
6,2,6,2
*PART
water
7,2,5,3
*SECTION_SOLID
2
*MAT_LAMINATED_COMPOSITE_FABRIC
58,1.5e-6,50.0,50.0,10.0,0.1
0.,0.,0.,0.,0.,0.,0.,0.
*MAT_LAMINATED_COMPOSITE_FABRIC
59,1.5e-6,50.0,50.0,10.0,0.1
0.,0.,0.,0.,0.,0.,0.,0.
*MAT_ELASTIC
1,7.85e-6,210.0,0.3
*MAT_NULL
5,1.0e-6
*MAT_ELASTIC_FLUID
6,1.0e-6,3000.0,0.25,,,2200.0
0.7,1e5
*EOS_TABULATED
1,1.0,0.0,1.0
0.1,0.,-0.1,-0.2,-0.3
-0.4,-0.5,-0.6,-0.7,-0.8
0.,10.,20.,30.,40.
50.,60.,70.,80.,90.
0.,0.,0.,0.,0.
0.,0.,0.,0.,0.
*EOS_GRUNEISEN
2,1.1
*EOS_LINEAR_POLYNOMIAL
3,0.,2000.
*ELEMENT_SHELL
1,3,1,2,3,4
*ELEMENT_SOLID
2,5,1,2,3,4,5,6,7,8
3,5,1,2,3,4,5,6,7,8
4,6,1,2,3,4,5,6,7,8
5,7,1,2,3,4,5,6,7,8
)" + std::string(kUnitCubeNodes));
  const std::string output = Run("laws.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("laws.k:7: error 200193: *PART_COMPOSITE 3 (laminate) names "
                              "*MAT_LAMINATED_COMPOSITE_FABRIC 58 (MID1 of ply 1 at line 7 and "
                              "MID2 of ply 4 at line 8) and *MAT_LAMINATED_COMPOSITE_FABRIC 59 "
                              "(MID1 of ply 5), which made no material for it: its one element "
                              "lacks those plies, 0.875 thick in all, in the model.\n"),
                    HasSubstr("laws.k:8: error 200185: *PART_COMPOSITE 3 (laminate) names "
                              "material 99, which does not exist, in its field MID1 of ply 3; it "
                              "is converted without it.\n"),
                    HasSubstr("laws.k:5: warning 200125: *PART_COMPOSITE 3 (laminate) gives 5 "
                              "plies of a thickness; the block model takes 1 of them.\n"),
                    HasSubstr("laws.k:11: warning 200125: *PART_COMPOSITE 4 (unused) gives 2 "
                              "plies of a thickness; the block model takes 1 of them.\n"),
                    HasSubstr("laws.k:16: error 200193: *PART 5 (bird) names *EOS_TABULATED 1 "
                              "(EOSID), which made no equation of state for it: its elements, 2 in "
                              "all, carry no equation of state in the model.\n")));
  EXPECT_THAT(output, Not(AnyOf(HasSubstr("*PART_COMPOSITE 4 (unused) names"),
                                HasSubstr("*PART 6 (fluid) names"), HasSubstr("*PART 7 (water) names"),
                                HasSubstr("(MID of ply 3)"))));
}

// The plies of a composite part run to the next keyword: a ply line whose first material is blank
// is one of them, and its ply of a thickness is told as such, not read as another part.
TEST_F(Starter, ReadsThePliesAfterALineWhoseFirstMaterialIsBlankAsTheSamePart) {
  files_.Write("plies.k", R"(*KEYWORD
*CONTROL_UNITS
mm,ms,kg
*PART_COMPOSITE
laminate
         4
         1       0.5       0.0         0         1      0.25      45.0         0
                0.25      90.0         0         1     0.125     -45.0         0
         1     0.125      30.0
*MAT_ELASTIC
1,7.85e-6,210.0,0.3
*ELEMENT_SHELL
1,4,1,2,3,4
*NODE
1,0.,0.,0.
2,1.,0.,0.
3,1.,1.,0.
4,0.,1.,0.
*END
)");
  const std::string output = Run("plies.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("  /PART                     1\n"),
                    HasSubstr("  /PROP                     5\n"),
                    HasSubstr("plies.k:8: error 200192: *PART_COMPOSITE 4 (laminate) gives no "
                              "material to a ply (MID1 of ply 3 is blank or 0): its one element "
                              "lacks that ply, 0.25 thick, in the model.\n"),
                    HasSubstr("Summary: errors 1, warnings 0, keyword instances not converted 0")));
  EXPECT_THAT(output, Not(AnyOf(HasSubstr("100310"), HasSubstr("100101"))));
}

// The thick-shell and isogeometric composite parts take as many ply lines as they hold, two plies
// a line in the short form and one in the long: each part is one instance, told once as not
// converted, and no ply line is read as the heading of another part.
TEST_F(Starter, CountsACompositePartOfManyPlyLinesAsOneInstanceInEachThickAndIsogeometricForm) {
  constexpr std::string_view kShortPlies =
      "         1       0.5       0.0         0         1      0.25      45.0         0\n"
      "         1      0.25      90.0         0         1     0.125     -45.0         0\n"
      "         1     0.125      30.0         0         1     0.125      60.0         0\n";
  constexpr std::string_view kLongPlies =
      "         1       0.5       0.0         0         7       0.8\n"
      "         1      0.25      45.0         0         8       0.8\n"
      "         1     0.125      90.0         0         9       0.8\n";
  for (const std::string form : {"TSHELL", "IGA_SHELL"}) {
    for (const std::string option : {"", "_CONTACT", "_LONG", "_LONG_CONTACT"}) {
      const std::string keyword = "*PART_COMPOSITE_" + form + option;
      SCOPED_TRACE(keyword);
      std::string deck = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n" + keyword + "\nlaminate\n";
      deck += form == "TSHELL" ? "         4         1       1.0\n" : "         4         2       1.0\n";
      if (option.ends_with("_CONTACT")) deck += "       0.2       0.1\n";
      deck += option.starts_with("_LONG") ? kLongPlies : kShortPlies;
      deck += "*MAT_ELASTIC\n1,7.85e-6,210.0,0.3\n*END\n";
      files_.Write("plies.k", deck);
      const std::string output = Run("plies.k", 1);
      // The part's id is that of its card, PID.
      EXPECT_THAT(output, AllOf(HasSubstr("plies.k:5: error 200063: " + keyword +
                                          " 4 (laminate) made nothing in the model: the "
                                          "keyword is read, and is not converted.\n"),
                                EndsWith("Summary: errors 1, warnings 1, keyword instances not "
                                         "converted 2, exit status 1\n")))
          << output;
      EXPECT_THAT(output, Not(AnyOf(HasSubstr("100101"), HasSubstr("109998"))));
    }
  }
}

// A keyword is named by its line up to the first blank, as the solver reads it. Pre-processors
// head two-card solids with a remark in words, under which the whole mesh stands; other words are
// told once, as a note, and neither rename the keyword nor give it options.
TEST_F(Starter, ReadsAKeywordByItsNameUpToTheFirstBlank) {
  const std::string model =
      "*NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n3,0.0,1.0,0.0\n4,0.0,0.0,1.0\n"
      "*SECTION_SOLID\n1,10\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n*END\n";
  const std::string solids = "1,1\n1,2,3,4,4,4,4,4,0,0\n";
  files_.Write("bare.k", "*KEYWORD\n*ELEMENT_SOLID\n" + solids + "*PART\np\n1,1,1\n" + model);
  files_.Write("ten.k", "*KEYWORD\n*ELEMENT_SOLID (ten nodes format)\n" + solids +
                            "*PART\np\n1,1,1\n" + model);
  const std::string bare = Run("--mesh bare.k");
  ASSERT_THAT(bare, HasSubstr("/TETRA4 1 in 0, part 1: 1 2 4 3\n"));
  EXPECT_EQ(Run("--mesh ten.k"), Replaced(bare, "bare.k", "ten.k"));

  files_.Write("words.k",
               "*KEYWORD\n*COMMENT on the model\nIt is:\n*PART was here\np\n1,1,1\n"
               "*PART was here\nq\n2,1,1\n*PARTX\np\n1\n*ELEMENT_SHELL was THICKNESS\n"
               "3,2,1,2,3,4\n" +
                   model);
  const std::string output = Run("words.k", 1);
  EXPECT_THAT(
      output,
      AllOf(HasSubstr("\n  1 \"p\"\n"), HasSubstr("\n  2 \"q\"\n"),
            HasSubstr("\n  /SHELL                    1\n"),
            HasSubstr("words.k:4: note 100211: The words behind a keyword's name are no "
                      "part of it, and are not read: \"was here\" behind *PART\n"),
            HasSubstr("words.k:13: note 100211: The words behind a keyword's name are no "
                      "part of it, and are not read: \"was THICKNESS\" behind "
                      "*ELEMENT_SHELL\n"),
            HasSubstr("words.k:10: error 100210: Unsupported keyword, not read: *PARTX; its block "
                      "holds 2 data lines, which are lost\n")));
  EXPECT_THAT(output, Not(AnyOf(HasSubstr("words.k:2:"), HasSubstr("words.k:7:"),
                                HasSubstr("is missing"), HasSubstr("109999"))));
}

// A deck of cases gives a run for each: its base model, which every case shares, with the keywords
// of the case. The model is the base model; the keywords of each case are left out unread, an
// include among them too, and told with their count.
TEST_F(Starter, LeavesOutTheKeywordsOfEachCase) {
  files_.Write("sub.k", "*KEYWORD\n*CASE_BEGIN_3\n*NODE\n3,0.0,0.0,0.0\n");
  files_.Write("case.k",
               "*KEYWORD\n*NODE\n1,0.0,0.0,0.0\n*SET_NODE_LIST\n7\n1\n*CASE_BEGIN_1\n"
               "*INITIAL_VELOCITY\n7\n0.1246,0.0,0.0\n*case_end_1\n*CASE_BEGIN_2\n"
               "*INITIAL_VELOCITY\n7\n0.0623,0.0,0.0\n*INCLUDE\nabsent.k\n*CASE_END_2\n"
               "*INCLUDE\nsub.k\n*NODE\n2,1.0,0.0,0.0\n*CASE\n1,run1\n2,run2\n*END\n");
  const std::string output = Run("case.k", 1);
  constexpr std::string_view kTold =
      ": error 100213: The keywords of a case are left out, and the model is the deck's base "
      "model, which every case shares: ";
  EXPECT_THAT(output,
              AllOf(HasSubstr("  /NODE                     2\n"),
                    HasSubstr("case.k:7" + std::string(kTold) +
                              "the case of *CASE_BEGIN_1 holds 1 keyword\n"),
                    HasSubstr("case.k:12" + std::string(kTold) +
                              "the case of *CASE_BEGIN_2 holds 2 keywords. They stand at line 13 "
                              "(*INITIAL_VELOCITY) and at line 16 (*INCLUDE).\n"),
                    HasSubstr("sub.k:2" + std::string(kTold) +
                              "the case of *CASE_BEGIN_3 holds 1 keyword, up to the end of its "
                              "file, which has no *CASE_END_3\n"),
                    HasSubstr("case.k:23: warning 100214: The runs of the cases that the keyword "
                              "defines are not made: the model is the deck's base model, which "
                              "every case shares: *CASE\n"),
                    // The keywords of the cases and the *CASE card, which reach no model.
                    HasSubstr(", keyword instances not converted 5, ")));
  EXPECT_THAT(output, Not(AnyOf(HasSubstr("/INIVEL"), HasSubstr("absent.k"), HasSubstr("100210"))));
}

// The counts name every kind of block keyword that the model holds: loads, initial states and the
// rest are counted beside the families that the starter lists by name, so that nothing converted
// looks lost.
TEST_F(Starter, CountsEveryKindOfKeywordThatTheModelHolds) {
  files_.Write("loads.k", R"(*KEYWORD
*CONTROL_UNITS
mm,ms,kg
*PART
plate
1,1,1
*SECTION_SHELL
1,2
1.5
*MAT_ELASTIC
1,7.8e-6,210.0,0.3
*DEFINE_CURVE
5
0.0,1.0
1.0,1.0
*LOAD_BODY_Z
5,9.81e-3
*LOAD_SEGMENT
5,1.0,0.0,1,2,3,4
*LOAD_SEGMENT
5,2.0,0.0,1,2,3,4
*LOAD_NODE_POINT
1,3,5,1.0
*INITIAL_STRESS_SHELL
1,1,1
0.0,1.0,2.0,3.0,4.0,5.0,6.0,0.0
*ELEMENT_SHELL
1,1,1,2,3,4
*NODE
1,0.,0.,0.
2,1.,0.,0.
3,1.,1.,0.
4,0.,1.,0.
*END
)");
  const std::string output = Run("loads.k");
  const std::string counts = output.substr(0, output.find("Parts\n"));
  EXPECT_THAT(counts, AllOf(HasSubstr("\n  /GRAV                     1\n"),
                            HasSubstr("\n  /PLOAD                    2\n"),
                            HasSubstr("\n  /CLOAD                    1\n"),
                            HasSubstr("\n  /INISHE                   1\n"),
                            HasSubstr("\n  /FUNCT                    1\n")));
  // Each kind once: a family that the list names is not counted again among the others.
  for (const char* family : {"/GRAV ", "/FUNCT ", "/PART ", "/MAT ", "/PROP "}) {
    SCOPED_TRACE(family);
    const size_t first = counts.find(family);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(counts.find(family, first + 1), std::string::npos);
  }
  EXPECT_THAT(counts, Not(HasSubstr("/BEGIN")));
}

// Elements and nodes that the conversion leaves out reach no model: each counts among the
// instances not converted, as a keyword instance left out does.
TEST_F(Starter, CountsTheElementsAndNodesLeftOutInTheSummary) {
  files_.Write("left.k",
               "*KEYWORD\n*NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n3,1.0,1.0,0.0\n4,0.0,1.0,0.0\n"
               "4,0.0,2.0,0.0\n*PART\nshell\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n"
               "1,7.8e-9,210000.0,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,1,1,2\n3,1,1,2,99,4\n"
               "1,1,4,3,2,1\n5,1,1,2,3,4\n*END\n");
  const std::string output = Run("left.k", 1);
  // Node 4 given twice, shell 2 without N3, shell 3 on node 99 and the second shell 1.
  EXPECT_THAT(output, AllOf(HasSubstr("  /SHELL                    2\n"),
                            HasSubstr(", keyword instances not converted 4, ")));

  // What the read itself leaves out counts as well, each record and instance once.
  files_.Write("moved.k", "*KEYWORD\n*NODE\n1,0.0,0.0,0.0\n20,1.0,0.0,0.0\n30,2.0,0.0,0.0\n*END\n");
  const struct {
    std::string deck;
    std::string what;
    int left_out;
  } kDecks[] = {
      {"*KEYWORD\n*INCLUDE_TRANSFORM\nmoved.k\n2147483640\n\n*END\n",
       "nodes 20 and 30 that the include's offset takes out of range", 2},
      {"*KEYWORD\n*NODE\n1,0,0,0\nabc,1,0,0\n0,2,0,0\n&nope,3,0,0\n5,4,0,0\n*END\n",
       "node cards whose id is refused or given by no parameter", 3},
      {"*KEYWORD\n*MAT_ELASTIC\nabc,7.8e-9,2.1e5,0.3\n*ELEMENT_SHELL_COMPOSITE\n"
       "1,1,1,2,3,4\n1,0.1,0.0\nabc,1,1,2,3,4\n1,0.1,0.0\n*CONTROL_UNITS\nmm,ms,kg\n*END\n",
       "a material of a refused id, a composite shell and a refused one", 3},
  };
  // The composite shell that the deck's read keeps is named, the refused one is told as such.
  files_.Write("read.k", kDecks[2].deck);
  EXPECT_THAT(Run("read.k", 1), HasSubstr("*ELEMENT_SHELL_COMPOSITE (its one element, 1, is not in "
                                          "the model)\n"));
  for (const auto& [deck, what, left_out] : kDecks) {
    files_.Write("read.k", deck);
    EXPECT_THAT(Run("read.k", 1), HasSubstr(", keyword instances not converted " +
                                            std::to_string(left_out) + ", "))
        << what;
  }
}

// A block deck's summary counts what its messages tell the model lacks, as an LS-DYNA deck's does.
TEST_F(Starter, CountsWhatABlockDeckLeavesOutInTheSummary) {
  const auto node = [](std::string id) {
    return std::string(10 - id.size(), ' ') + id + "                 0.0                 0.0" +
           "                 0.0\n";
  };
  const std::string material = "\nm\n              7.8e-6\n               210.0                 0.3\n";
  const struct {
    std::string keywords;
    std::string what;
    int left_out;
  } kDecks[] = {
      {"/NODE\n" + node("1") + node("2") + node("1") + node("2") + node("2"),
       "three nodes that repeat an id", 3},
      {"/MAT/LAW1/5" + material + "/MAT/LAW1/5" + material + "/MAT/LAW1" + material,
       "a material that repeats an id and one without", 2},
      {"/NODE\n" + node("1") + node("abc") + node("0") + node("3"), "two refused node cards", 2},
      {"//SUBMODEL/1\nsub\n2100000000         0         0\n/NODE\n" + node("1") +
           node("99999991") + node("99999992") + "/MAT/LAW1/99999991" + material + "//ENDSUB\n",
       "two nodes and a material that a sub-model's offset takes out of range", 3},
      {"/NOSUCHKEYWORD/1\nx\n/NOSUCHKEYWORD/2\ny\n", "two instances of a keyword not read", 2},
  };
  for (const auto& [keywords, what, left_out] : kDecks) {
    WriteDeck("deck.qrn", keywords);
    EXPECT_THAT(Run("deck.qrn", 1), HasSubstr(", keyword instances not converted " +
                                              std::to_string(left_out) + ", "))
        << what;
  }
  // And so does an LS-DYNA deck's summary for the block deck that it includes.
  WriteDeck("block.qrn", "/NOSUCHKEYWORD/1\nx\n/NODE\n" + node("1") + node("abc"));
  files_.Write("mixed.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n*END\n");
  EXPECT_THAT(Run("mixed.k", 1), HasSubstr(", keyword instances not converted 2, "));
}

// An unknown keyword is told once, at its first instance, with how many there are in all files
// of the read and where they stand: a deck of many costs no message for each.
TEST_F(Starter, TellsEachUnsupportedKeywordOnceWithItsCount) {
  files_.Write("more.k", "*KEYWORD\n*nosuch\n*NO_OTHER\n*END\n");
  // Its data lines are what the model lacks, blank lines and remarks aside: they are told, as
  // how many instances they held is not known.
  files_.Write("many.k",
               "*KEYWORD\n*NOSUCH\n1\n*NOSUCH\n*INCLUDE\nmore.k\n*NOSUCH_THIRD\n1,2\n$ x\n\n"
               "3,4\n*NOSUCH\n5\n6\n*END\n");
  const std::string output = Run("many.k", 1);
  EXPECT_THAT(
      output,
      AllOf(HasSubstr("\nmany.k:2: error 100340: Unsupported keyword, not read: *NOSUCH; it "
                      "and the other instances of the keyword, 4 in all, are not read; their "
                      "blocks hold 3 data lines, which are lost. They stand at line 2 (1 data "
                      "line), at line 4, at more.k:2 and at line 12 (2 data lines).\n"),
            HasSubstr("\nmore.k:3: error 100210: Unsupported keyword, not read: *NO_OTHER; its "
                      "block holds no data line\n"),
            HasSubstr("\nmany.k:7: error 100210: Unsupported keyword, not read: "
                      "*NOSUCH_THIRD; its block holds 2 data lines, which are lost\n"),
            HasSubstr("Summary: errors 3, ")));
  EXPECT_THAT(output, Not(AnyOf(HasSubstr("many.k:4:"), HasSubstr("many.k:12:"),
                                HasSubstr("more.k:2:"))));

  // The block reader alike: the ids of a keyword make no other keyword.
  WriteDeck("many.qrn", "/NOSUCH/KEYWORD/1\nx\n/NOSUCH/KEYWORD/2\n/nosuch/keyword\n/OTHER/3\n");
  const std::string blocks = Run("many.qrn", 1);
  EXPECT_THAT(blocks, AllOf(HasSubstr("many.qrn:7: error 100340: Unsupported keyword, not read: "
                                      "/NOSUCH/KEYWORD/1; it and the other instances of the "
                                      "keyword, 3 in all, are not read. They are 1 at line 7, 2 at "
                                      "line 9 and at line 10.\n"),
                            HasSubstr("\nmany.qrn:11: error 100210: Unsupported keyword, not "
                                      "read: /OTHER/3\n"),
                            HasSubstr("Summary: errors 2, ")));
  EXPECT_THAT(blocks, Not(AnyOf(HasSubstr("many.qrn:9:"), HasSubstr("many.qrn:10:"))));
}

// An include file that is nowhere is told where the deck first names it, with how often it does.
TEST_F(Starter, TellsAMissingIncludeOnceWithTheCountOfItsNames) {
  files_.Write("sub/in.k", "*KEYWORD\n*INCLUDE\ngone.k\n*END\n");
  files_.Write("main.k", "*KEYWORD\n*INCLUDE\ngone.k\n*INCLUDE\nsub/in.k\n*INCLUDE\ngone.k\n"
                         "*INCLUDE\nother.k\n*INCLUDE\ngone.k\n*END\n");
  const std::string output = Run("main.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("main.k:3: error 100342: Cannot open the include file gone.k, which "
                              "none of the folders searched holds: " +
                              Folder() +
                              "; the deck names it 4 times in all, and none is read. They stand at "
                              "line 3, at line 7, at line 11 and at sub/in.k:3.\n"),
                    HasSubstr("main.k:9: error 100002: Cannot open the include file other.k,"),
                    HasSubstr("Summary: errors 2, ")));

  WriteDeck("main.qrn", "#include gone.inc\n#include other.inc\n#include gone.inc\n");
  EXPECT_THAT(Run("main.qrn", 1),
              AllOf(HasSubstr("main.qrn:7: error 100342: Cannot open the include file gone.inc, "
                              "which none of the folders searched holds: " +
                              Folder() +
                              "; the deck names it 2 times in all, and none is read. They stand at "
                              "line 7 and at line 9.\n"),
                    HasSubstr("main.qrn:8: error 100002: "), HasSubstr("Summary: errors 2, ")));
}

// A field that the descriptor fills from another is named by the field the deck writes: a
// negative AOPT gives both the way of the axes and their system, which the deck writes in one
// column. Lost, the column is told once, with every card that gives it.
TEST_F(Starter, TellsAColumnThatFillsTwoFieldsOnceWhenBothAreLost) {
  files_.Write("axes.k", R"(*KEYWORD
*CONTROL_UNITS
mm,s,kg
*DEFINE_COORDINATE_SYSTEM
94,0.,0.,0.,1.,0.,0.
0.,1.,0.
*SECTION_SOLID
1,1
*MAT_ANISOTROPIC_ELASTIC
1,7.8e-9,100.,10.,100.,10.,10.,100.
0.,0.,0.,50.,0.,0.,0.,0.
50.,0.,0.,0.,0.,0.,50.,-94
*MAT_ANISOTROPIC_ELASTIC
2,7.8e-9,100.,10.,100.,10.,10.,100.
0.,0.,0.,50.,0.,0.,0.,0.
50.,0.,0.,0.,0.,0.,50.,-94
*PART
one
1,1,1
*PART
two
2,1,2
*ELEMENT_SOLID
1,1,1,2,3,4,5,6,7,8
2,2,1,2,3,4,5,6,7,8
)" + std::string(kUnitCubeNodes));
  const std::string output = Run("axes.k", 0);
  // At the card of AOPT, the third of each material.
  const std::string told = "axes.k:12: warning 200022: *MAT_ANISOTROPIC_ELASTIC 1: the field AOPT "
                           "is not converted. 2 cards give it: 1 at line 12 and 2 at line 16.\n";
  EXPECT_THAT(output, HasSubstr(told));
  EXPECT_EQ(output.find(" 200022: "), output.rfind(" 200022: ")) << output;
}

// A unit word that the conversion does not know leaves the deck's values in another unit than
// the one it means: the results are not the deck's, which is an error.
TEST_F(Starter, AUnitThatTheConversionDoesNotKnowIsAnError) {
  files_.Write("units.k", "*KEYWORD\n*CONTROL_UNITS\nmm,s,tonne\n*END\n");
  EXPECT_THAT(Run("units.k", 1),
              AllOf(HasSubstr("units.k:3: error 200047: *CONTROL_UNITS: MASS \"tonne\" is no unit "
                              "that the conversion knows"),
                    // What the conversion adds is in millimetres, seconds and kilograms too.
                    Not(HasSubstr(" 200071: ")),
                    EndsWith("Summary: errors 1, warnings 0, keyword instances not converted 0, "
                             "exit status 1\n")));
}

TEST_F(Starter, NamesEachFileFromTheMainDecksFolder) {
  // Two included files of one base name, and one that is nowhere.
  const std::string mesh = "*KEYWORD\n*NODE\n1,0.0,0.0,0.0\n*CONTROL_ACCURACY\n1\n*END\n";
  files_.Write("model/front/mesh.k", mesh);
  files_.Write("model/rear/mesh.k", "*KEYWORD\n*NODE\n2,0.0,0.0,0.0\n*NO_SUCH_KEYWORD\n1\n*END\n");
  files_.Write("model/main.k",
               "*KEYWORD\n*INCLUDE_PATH\nextra\n*INCLUDE\nfront/mesh.k\n*INCLUDE\n"
               "rear/mesh.k\n*INCLUDE\nmissing_part.k\n*END\n");
  const std::string output = Run("model/main.k", 1);
  // The reader and the converter name them alike, and the missing file is told at the card that
  // names it, with the folders searched, by paths that open from anywhere.
  EXPECT_THAT(output, AllOf(HasSubstr("\nfront/mesh.k:5: warning 200064: *CONTROL_ACCURACY"),
                            HasSubstr("\nrear/mesh.k:4: error 100210: "),
                            HasSubstr("main.k:9: error 100002: Cannot open the include file "
                                      "missing_part.k, which none of the folders searched "
                                      "holds: " +
                                      Folder("model") + ", " + Folder("model/extra") + "\n")));
  EXPECT_THAT(output, Not(HasSubstr("missing_part.k:1:")));
  EXPECT_THAT(output.substr(0, output.find("missing_part.k, which")), Not(HasSubstr(Folder())));
  EXPECT_THAT(output, HasSubstr("\nmain.k: warning 200049: "));
  // A folder named again, as the deck's own or by another spelling, is given once.
  files_.Write("model/again.k",
               "*KEYWORD\n*INCLUDE_PATH\n.\nextra\nextra/\n*INCLUDE_PATH_RELATIVE\nextra\n"
               "*INCLUDE\nmissing_part.k\n*END\n");
  EXPECT_THAT(Run("model/again.k", 1),
              HasSubstr("again.k:9: error 100002: Cannot open the include file missing_part.k, "
                        "which none of the folders searched holds: " +
                        Folder("model") + ", " + Folder("model/extra") + "\n"));

  // So does the block reader, in the messages of the read as in those told after it.
  files_.Write("model/parts/p.inc", "/NO_SUCH_KEYWORD\n1\n");
  WriteDeck("model/blocks.qrn", "#include parts/p.inc\n#include absent.inc\n"
                                "/SUBSET/4\ns\n/SUBSET/4\nt\n/DAMP/5\nd\n&NONE\n");
  const std::string blocks = Run("model/blocks.qrn", 1);
  EXPECT_THAT(blocks,
              AllOf(HasSubstr("\nparts/p.inc:1: error 100210: "),
                    HasSubstr("\nblocks.qrn:8: error 100002: Cannot open the include file "
                              "absent.inc, which none of the folders searched holds: " +
                              Folder("model") + "\n"),
                    HasSubstr("\nblocks.qrn:11: error 100103: /SUBSET 4 repeats the id of the one "
                              "on line 9 of blocks.qrn,"),
                    HasSubstr("\nblocks.qrn:15: error 100106: ")));
  EXPECT_THAT(blocks, Not(HasSubstr("model/blocks.qrn")));
}

TEST_F(Starter, TakesTheDefaultsOfTrailingCardsThatTheDeckLeavesOut) {
  // No EPS and no ES card: the curve gives the hardening, and nothing is missing. The part's title
  // stands where a wide card would put it.
  files_.Write("plastic.k", R"(*KEYWORD
*PART
                                                Plate
         1         1         1
*SECTION_SHELL
         1
       1.0
*MAT_PIECEWISE_LINEAR_PLASTICITY
         1   7.85e-9  210000.0       0.3     250.0
                             1
*DEFINE_CURVE
         1
0.0,250.0
1.0,400.0
*NODE
       1             0.0             0.0             0.0
       2             1.0             0.0             0.0
       3             1.0             1.0             0.0
*ELEMENT_SHELL
       1       1       1       2       3       3
*END
)");
  const std::string output = Run("plastic.k");
  EXPECT_THAT(output, Not(HasSubstr(": error ")));
  // The blanks that place the title in its columns are not part of it.
  EXPECT_THAT(output, HasSubstr("\n  1 \"Plate\"\n"));
  EXPECT_THAT(output, EndsWith("exit status 0\n"));
  // A card left out reads as a blank one, also a keyword's first: a setting takes its defaults,
  // an entity whose id it would hold makes nothing, and a value that no default gives is told.
  files_.Write("bare.k",
               "*KEYWORD\n*CONTROL_MPP_DECOMPOSITION_DISTRIBUTE_ALE_ELEMENTS\n*INCLUDE\nnode.k\n"
               "*END\n");
  files_.Write("node.k", "*KEYWORD\n*NODE\n1,0.0,0.0,0.0\n*END\n");
  EXPECT_THAT(Run("bare.k"),
              AllOf(HasSubstr("  /NODE                     1\n"), Not(HasSubstr(": error ")),
                    Not(HasSubstr("bare.k:2: warning 10"))));
  files_.Write("cut.k", "*KEYWORD\n*MAT_ELASTIC\n*END\n");
  EXPECT_THAT(Run("cut.k", 1), HasSubstr("cut.k:2: error 100310: The keyword instance makes "
                                         "nothing in the model, since its id field gives no id: "
                                         "field MID of *MAT_ELASTIC is blank\n"));
  files_.Write("untitled.k", "*KEYWORD\n*PART\nPlate\n*END\n");
  const std::string untitled = Run("untitled.k", 1);
  EXPECT_THAT(untitled, HasSubstr("untitled.k:3: error 100310: The keyword instance makes nothing "
                                  "in the model, since its id field gives no id: field PID of "
                                  "*PART (Plate) is blank\n"));
  EXPECT_THAT(untitled, Not(HasSubstr("/PART ")));
  files_.Write("thin.k", "*KEYWORD\n*SECTION_SHELL\n1\n*END\n");
  EXPECT_THAT(Run("thin.k"),
              HasSubstr("thin.k:3: warning 100212: The keyword ends before a card of its instance, "
                        "which is read as blank; no default gives these values, which are 0: T1, "
                        "T2, T3, T4, NLOC, MAREA, IDOF of *SECTION_SHELL 1\n"));
  // The block format has no such reading.
  WriteDeck("cut.qrn", "/RBODY/1\nrigid\n         1\n");
  EXPECT_THAT(Run("cut.qrn", 1),
              HasSubstr("cut.qrn:9: error 109999: Keyword /RBODY with id 1 is incomplete"));
}

// A law that takes its hardening from LCSS has no strain and stress pairs to lose: a keyword that
// ends before them is told only where no curve stands in for them. The copies of a file that two
// transforms include are named by the ids they take and by the includes that brought them.
TEST_F(Starter, TellsLeftOutHardeningPairsOnlyWithoutACurveAndNamesCopiesByTheirIds) {
  const std::string shell =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n"
      "1.0,1.0,1.0,1.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*DEFINE_CURVE\n5\n0,250\n1,350\n";
  for (const char* law : {"*MAT_PIECEWISE_LINEAR_PLASTICITY", "*MAT_024",
                          "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY", "*MAT_TAILORED_PROPERTIES"}) {
    SCOPED_TRACE(law);
    const bool is_tailored = std::string_view(law) == "*MAT_TAILORED_PROPERTIES";
    const std::string card2 = is_tailored ? ",," : "0,0,";
    files_.Write("curve.k", "*KEYWORD\n" + shell + law + "\n1,7.8e-9,210000.,0.3\n" +
                                card2 + "5\n*END\n");
    EXPECT_THAT(Run("curve.k"), Not(HasSubstr("EPS1")));
    files_.Write("pairs.k", "*KEYWORD\n" + shell + law + "\n1,7.8e-9,210000.,0.3\n" +
                                card2 + "0\n*END\n");
    EXPECT_THAT(Run("pairs.k"),
                HasSubstr("warning 100212: The keyword ends before a card of its instance, which "
                          "is read as blank; no default gives these values, which are 0: EPS1, "
                          "EPS2, EPS3, EPS4, EPS5, EPS6, EPS7, EPS8, ES1, ES2, ES3, ES4, ES5, "
                          "ES6, ES7, ES8 of "));
  }
  files_.Write("main.k", "*KEYWORD\n" + shell + "*MAT_ELASTIC\n1,7.8e-9,210000.,0.3\n" +
                             "*INCLUDE_TRANSFORM\ndoor.k\n0,0,0,10\n"
                             "*INCLUDE_TRANSFORM\ndoor.k\n0,0,0,20\n*END\n");
  files_.Write("door.k",
               "*KEYWORD\n*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,7.8e-9,210000.,0.3,250.\n0,0,0\n"
               "*END\n");
  EXPECT_THAT(Run("main.k"), HasSubstr("in 2 instances in all, this one and those behind it. "
                                       "They are 11 at line 4 (included at line 22 of main.k) "
                                       "and 21 at line 4 (included at line 25 of main.k).\n"));
}

// Data behind the last field of a /BEGIN line is dropped, and told as on every other card.
TEST_F(Starter, DataBehindTheFieldsOfTheBeginLinesIsTold) {
  const std::string past(83, ' ');
  files_.Write("past.qrn", "#QUARION STARTER\n/BEGIN\nrun\n      2612         0" + past + "77\n" +
                               "                  kg                  mm                  ms" +
                               std::string(43, ' ') + "77\n" +
                               "                  kg                  mm                  ms   0\n" +
                               "/NODE\n         1                 0.0                 0.0"
                               "                 0.0\n/END\n");
  const std::string out = Run("past.qrn", 0);
  const std::string text = ": warning 109998: Keyword /BEGIN: the data after the last field of the "
                           "card is ignored: 77\n";
  EXPECT_THAT(out, AllOf(HasSubstr("past.qrn:4" + text), HasSubstr("past.qrn:5" + text),
                         Not(HasSubstr("past.qrn:6:")), HasSubstr("Summary: errors 0, warnings 2,")));
}

// A block may hold millions of blank lines: each block tells its cards without an id once, at the
// first, with their count. A refused id that is not blank is still told on its own line.
TEST_F(Starter, BlankLinesOfAMeshBlockAreToldOncePerBlock) {
  WriteDeck("mesh.qrn", "/NODE\n"
                        "         1                 0.0                 0.0                 0.0\n"
                        "\n\n\n"
                        "         2                 1.0                 0.0                 0.0\n"
                        "         0                 1.0                 1.0                 0.0\n"
                        "                           1.0                 1.0                 0.0\n"
                        "         4                 0.0                 1.0                 0.0\n"
                        "/NODE\n"
                        "\n"
                        "         3                 1.0                 1.0                 0.0\n"
                        "/SHELL/1\n"
                        "         1         1         2         3         4\n"
                        "\n\n"
                        "         2         1         2         3         4\n"
                        "/PART/1\np\n         1         1\n");
  const std::string out = Run("mesh.qrn", 1);
  EXPECT_THAT(out, HasSubstr("  /NODE                     4\n  /SHELL                    2\n"));
  const std::string blank = "The card makes no node or element, since its id is not one from 1 to "
                            "2147483647: blank";
  EXPECT_THAT(out, AllOf(HasSubstr("mesh.qrn:9: error 100343: " + blank +
                                   "; it and the other cards of the block with a blank id, 4 in "
                                   "all, make nothing. They stand at line 9, at line 10, at line "
                                   "11 and at line 14.\n"),
                         HasSubstr("mesh.qrn:13: error 100322: The card makes no node or element, "
                                   "since its id is not one from 1 to 2147483647: 0\n"),
                         HasSubstr("mesh.qrn:17: error 100322: " + blank + "\n"),
                         HasSubstr("mesh.qrn:21: error 100343: " + blank +
                                   "; it and the other cards of the block with a blank id, 2 in "
                                   "all, make nothing. They stand at line 21 and at line 22.\n")));
  EXPECT_THAT(out, HasSubstr("Summary: errors 4,"));
}

TEST_F(Starter, MeshCardsRefuseTextBehindANumberAndMakeNothingOfACardWhoseIdIsRefused) {
  // In both formats a tab parts two numbers, as a blank between columns would: a field that holds
  // more than its number is refused.
  WriteDeck("mesh.qrn", "/NODE\n"
                        "         1             20.0abc               1.5x2                 3.0\n"
                        "2\t20.0\t5.0\t7.0\n"
                        "3000000000                 1.0                 2.0                 3.0\n"
                        "                           1.0                 2.0                 3.0\n"
                        "         4                 1.0                 2.0                 3.0\n"
                        "/SHELL/1\n"
                        "         0         1         2         4         4\n"
                        "         7         1         2         4         4\n");
  const std::string block = Run("--mesh mesh.qrn", 1);
  EXPECT_THAT(block, HasSubstr("Mesh\n"
                               "  /NODE 1 in 0:  0.0000000E+00  0.0000000E+00  3.0000000E+00\n"
                               "  /NODE 4 in 0:  1.0000000E+00  2.0000000E+00  3.0000000E+00\n"
                               "  /SHELL 7 in 0, part 1: 1 2 4 4\n"));
  EXPECT_THAT(block, AllOf(HasSubstr("mesh.qrn:8: error 100102: A real number is expected, but "
                                     "is not valid: 20.0abc in field X of /NODE 1\n"),
                           HasSubstr("mesh.qrn:8: error 100102: A real number is expected, but "
                                     "is not valid: 1.5x2 in field Y of /NODE 1\n"),
                           // The id of line 10 is refused as that of line 9 is; the blank
                           // one of line 11 is told with the blank cards of its block.
                           HasSubstr("mesh.qrn:9: error 100117: "),
                           HasSubstr(": 2<tab>20.0<tab>5.0 in field node_ID of /NODE; the same "
                                     "field holds no valid integer on 2 lines in all"),
                           HasSubstr("mesh.qrn:9: error 100323: "),
                           HasSubstr("from 1 to 2147483647: 2<tab>20.0<tab>5.0; it and the other "
                                     "cards of the keyword whose id is refused, 2 in all, make "
                                     "nothing. They stand at line 9 and at line 10.\n"),
                           HasSubstr("mesh.qrn:11: error 100322: The card makes no node or "
                                     "element, since its id is not one from 1 to 2147483647: "
                                     "blank\n"),
                           HasSubstr("mesh.qrn:14: error 100322: ")));

  files_.Write("mesh.k", "*KEYWORD\n*NODE\n3000000000,1.0,2.0,3.0\n5,1.0,2.0,3.0\n"
                         "2\t20.0\t5.0\t7.0\n"
                         "*ELEMENT_SHELL\n       0       1       5       2       5\n*END\n");
  const std::string dyna = Run("--mesh mesh.k", 1);
  // The tabs leave the id field no integer: that card makes nothing either.
  EXPECT_THAT(dyna, HasSubstr("Mesh\n"
                              "  /NODE 5 in 0:  1.0000000E+00  2.0000000E+00  3.0000000E+00\n"
                              "mesh.k:"));
  EXPECT_THAT(dyna,
              AllOf(HasSubstr("mesh.k:3: error 100373: An integer is expected, but is "
                              "missing or not valid: 3000000000 in field NID of *NODE, which "
                              "is beyond the largest id (2147483647); the "
                              "same field holds no valid integer on 2 lines in all"),
                    HasSubstr("mesh.k:3: error 100323: "), HasSubstr("mesh.k:5: error 100102: "),
                    HasSubstr("mesh.k:7: error 100322: "), Not(HasSubstr("/SHELL "))));

  // A NUL byte would end the message where it stands, before the field and the entity.
  std::string nul = "*KEYWORD\n*NODE\n       1      0.0";
  nul += '\0';
  files_.Write("nul.k", nul + "1.0             0.0             0.0\n*END\n");
  WriteDeck("nul.qrn", "/NODE\n         1                 1.0" + nul.substr(nul.size() - 4) +
                           "             0.0                 0.0\n");
  EXPECT_THAT(Run("nul.k", 1), HasSubstr("not valid: 0.0<nul>1.0 in field X of *NODE 1; the "
                                         "instance that holds it is left out\n"));
  EXPECT_THAT(Run("nul.qrn", 1),
              HasSubstr("not valid: 0.0<nul>             0.0 in field Y of /NODE 1\n"));

  // A descriptor card shows a tab as the mesh cards do: it looks like a blank.
  WriteDeck("tab.qrn", "/MAT/LAW1/1\nsteel\n            7.85e-06\n210.0\t0.3\n");
  EXPECT_THAT(Run("tab.qrn", 1), HasSubstr("is not valid: 210.0<tab>0.3 in field E of /MAT/LAW1 1"));
  files_.Write("tab.k", "*KEYWORD\n*MAT_ELASTIC\n         1\t7.85e-6\t210.0\t0.3\n*END\n");
  EXPECT_THAT(Run("tab.k", 1), HasSubstr("is not valid: 7.85e-6<tab>2 in field RO of *MAT_ELASTIC"));

  // A block element's refused node is named with its element, and a negative one is refused too:
  // as 0 it would make the quadrangle a triangle under a warning.
  WriteDeck("nodes.qrn", "/SHELL/1\n         7         1         2         3        -4\n"
                         "         8         1         2        3x         4\n"
                         "/PART/1\npanel\n0,0\n/NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n");
  EXPECT_THAT(
      Run("--mesh nodes.qrn", 1),
      AllOf(HasSubstr("nodes.qrn:8: error 100101: An integer is expected, but is missing "
                      "or not valid: -4 in field node_ID4 of /SHELL 7, which is negative\n"),
            HasSubstr("nodes.qrn:9: error 100101: An integer is expected, but is missing "
                      "or not valid: 3x in field node_ID3 of /SHELL 8\n"),
            Not(HasSubstr(": warning "))));

  // An id beyond any integer ends the read, told at its card; what the card began is not kept.
  files_.Write("wide.k", "*KEYWORD\n*NODE %\n9999999999             1.0             2.0\n*END\n");
  EXPECT_THAT(Run("--mesh wide.k", 1),
              HasSubstr("Mesh\nwide.k:3: error 100101: An integer is expected, but is missing or "
                        "not valid: 9999999999 in field NID of *NODE, which is beyond the largest "
                        "id (2147483647); the read stops here"));
}

// A field of an LS-DYNA node or element card that holds more than its number is told by the deck's
// name of the field and the record's id, once the card has given it, at the record's own line.
TEST_F(Starter, NamesTheFieldAndTheRecordOfARefusedMeshField) {
  files_.Write("fields.k", R"(*KEYWORD
*NODE
1,0.0,0.0,0.0
2,1.0x,0.0,0.0
3,1.0,1.0,abc
4,0.0,1.0,0.0,2q
5x,0.0,1.0,0.0
*ELEMENT_SHELL
1,1,1,2,3,4
2,1,1,2x,3,4
3,1y,1,2,3,4
*ELEMENT_SOLID
5,1,1,2,3,4,1,2,3,4q
*ELEMENT_BEAM
7,1,1,2z
*ELEMENT_SHELL_THICKNESS
9,1,1,2,3,4
1.0,1.0x,1.0,1.0
*ELEMENT_DISCRETE
12,2,1,2,0,1.0q
*END
)");
  const std::string out = Run("fields.k", 1);
  constexpr std::string_view kReal = ": error 100102: A real number is expected, but is not valid: ";
  constexpr std::string_view kInteger =
      ": error 100101: An integer is expected, but is missing or not valid: ";
  const struct {
    int line;
    std::string_view kind;
    std::string_view text;
  } kCases[] = {
      {4, kReal, "1.0x in field X of *NODE 2"},
      {5, kReal, "abc in field Z of *NODE 3"},
      {6, kInteger, "2q in field TC of *NODE 4"},
      {7, kInteger, "5x in field NID of *NODE"},
      {10, kInteger, "2x in field N2 of *ELEMENT_SHELL 2"},
      {11, kInteger, "1y in field PID of *ELEMENT_SHELL 3"},
      {13, kInteger, "4q in field N8 of *ELEMENT_SOLID 5"},
      {15, kInteger, "2z in field N2 of *ELEMENT_BEAM 7"},
      {18, kReal, "1.0x in field THIC2 of *ELEMENT_SHELL_THICKNESS 9"},
      {20, kReal, "1.0q in field S of *ELEMENT_DISCRETE 12"},
  };
  for (const auto& expected : kCases) {
    EXPECT_THAT(
        out, HasSubstr("fields.k:" + std::to_string(expected.line) + std::string(expected.kind) +
                       std::string(expected.text) + "; the instance that holds it is left out\n"));
  }
}

// An id that a parameter fails to give makes nothing in every family that takes its id from a
// field or the keyword line, in both formats, whether the parameter is not declared, its own card
// is refused or it is 0; a field that names a refused parameter keeps its default, an element's
// PID that names one leaves the element out, and an expression that uses one fails.
TEST_F(Starter, AnIdThatAParameterDoesNotGiveMakesNothing) {
  files_.Write("ids.k", R"(*KEYWORD
*PARAMETER
I PI      1x        R RH      7.85x-9
*PARAMETER_EXPRESSION
R TWICE   RH*2
*NODE
1,&RH,1.0,0.0
2,1.0,0.0,0.0
3,1.0,1.0,0.0
*PART
plate
&Q,&S,&M
*PART
second
&PI,1,1
*SECTION_SHELL
&S
1.0
*MAT_ELASTIC
&M,7.85e-9,210000.0,0.3
*DEFINE_CURVE
&C
0.0,0.0
*SET_NODE_LIST
&N
1,2
*DEFINE_COORDINATE_NODES
&PI,1,2,3
*ELEMENT_SHELL
1,&PI,1,2,3,3
*END
)");
  const std::string out = Run("--mesh ids.k", 1);
  // Node 1, whose X names a parameter of no value, is left out rather than kept at X 0.
  EXPECT_THAT(out, AllOf(HasSubstr("Mesh\n  /NODE 2 in 0:  1.0000000E+00  0.0000000E+00"),
                         Not(ContainsRegex("  /(PART|MAT|PROP|SET|FUNCT|SKEW) ")),
                         HasSubstr("ids.k:5: error 109999: Parameter Expression (TWICE) cannot be "
                                   "evaluated: it uses RH, which cannot be evaluated"),
                         HasSubstr("ids.k:30: error 100114: The card makes no node or element, "
                                   "since the parameter that should give its id, part or node "
                                   "gives none: field PID of *ELEMENT_SHELL 1 names parameter PI, "
                                   "which has no value\n"),
                         Not(HasSubstr("/SHELL")), Not(HasSubstr("not found in the model"))));
  constexpr std::string_view kMakesNothing =
      ": error 100113: The keyword instance makes nothing in the model, since the parameter that "
      "should give its id gives none: ";
  const struct {
    int line;
    std::string_view text;
  } kCases[] = {
      {12, "field PID of *PART (plate) names parameter Q, which is not declared\n"},
      {15, "field PID of *PART (second) names parameter PI, which has no value\n"},
      {17, "field SECID of *SECTION_SHELL names parameter S, which is not declared\n"},
      {20, "field MID of *MAT_ELASTIC names parameter M, which is not declared\n"},
      {22, "field LCID of *DEFINE_CURVE names parameter C, which is not declared\n"},
      {25, "field SID of *SET_NODE_LIST names parameter N, which is not declared\n"},
      {28, "field CID of *DEFINE_COORDINATE_NODES names parameter PI, which has no value\n"},
  };
  for (const auto& expected : kCases) {
    EXPECT_THAT(out, HasSubstr("ids.k:" + std::to_string(expected.line) +
                               std::string(kMakesNothing) + std::string(expected.text)));
  }

  WriteDeck("ids.qrn", "/PARAMETER/GLOBAL/INTEGER/1\nzero\nZ         0\n"
                       "/PARAMETER/GLOBAL/REAL/2\nrho\nRH        7.8x-9\n"
                       "/PARAMETER/GLOBAL/REAL_EXPR/3\ntwice\nTW        RH*2\n"
                       "/PART/&Q\nplate\n1,1\n/MAT/LAW1/&Z\nsteel\n7.8e-9\n210000.0,0.3\n"
                       "/MAT/LAW1/5\nsteel\n&RH\n210000.0,0.3\n/PART/2\np\n1,5\n");
  const std::string block = Run("ids.qrn", 1);
  EXPECT_THAT(block,
              AllOf(HasSubstr("Counts\n  /PART                     1\n  /MAT                      1\n"),
                    HasSubstr("ids.qrn:16" + std::string(kMakesNothing) +
                              "the keyword line of /PART (plate) names parameter Q, which is not "
                              "declared\n"),
                    HasSubstr("ids.qrn:19" + std::string(kMakesNothing) +
                              "the keyword line of /MAT/LAW1 (steel) names parameter Z, whose "
                              "value is 0, which is no id\n"),
                    HasSubstr("material 5 /MAT/LAW1 \"steel\", E = "),
                    HasSubstr("ids.qrn:15: error 109999: Parameter Expression (TW) cannot be "
                              "evaluated: it uses RH"),
                    Not(HasSubstr("100106"))));
}

// A negative value would be taken as an id near 4294967295: -7 made a /FUNCT 4294967289.
// A field may name a parameter that its file declares further on, or that an include declares:
// each takes its value once the whole deck is read, in a keyword's own cards as in a list card,
// and a name that nothing declares is told at the field's card.
TEST_F(Starter, FieldsWaitingForAParameterTakeItsValueWhereverItIsDeclared) {
  files_.Write("waits.k", R"(*KEYWORD
*NODE
1,0.0,0.0,0.0
2,1.0,0.0,0.0
3,1.0,1.0,0.0
4,0.0,1.0,0.0
*MAT_ELASTIC
1,&RO1,&E1,-&PRN
*MAT_ELASTIC
2,&RO1,&EINC,&GONE
*SET_NODE_LIST
1
&N1,&N2,&NIN
*SET_NODE_LIST
2
&N1,&LOST
*PART
plate
1,1,1
*SECTION_SHELL
1
1.0,1.0,1.0,1.0
*ELEMENT_SHELL
1,1,1,2,3,4
*INCLUDE
declares.k
*PARAMETER
R RO1,7.8e-9
R E1,210000.
R PRN,-0.3
I N1,1
I N2,2
*END
)");
  files_.Write("declares.k", "*KEYWORD\n*PARAMETER\nR EINC,70000.\nI NIN,4\n*END\n");
  const std::string out = Run("waits.k --write written.qrn", 1);
  const std::string written = Written("written.qrn");
  const struct {
    std::string_view what;
    const std::string& text;
    std::string expected;
  } kCases[] = {
      {"declared later, in a keyword's cards", out,
       "material 1 /MAT/LAW1 \"MAT_ELASTIC_1\", RHO_I = 7.8000E-09 L^-3 M, E = 2.1000E+05"},
      {"negated", written,
       "#                  E                  Nu\n            210000.0                 0.3\n"},
      {"in a list card, across an include", written,
       "/SET/GENERAL/1\n" + std::string(100, ' ') +
           "\n# KEY_type    idsmax   genemax    segmax     opt_D     opt_I     opt_G     opt_B     "
           "opt_C     opt_A\n      NODE         3" +
           std::string(80, ' ') + "\n#      ids\n         1         2         4\n"},
      {"never declared, in a list card", out,
       "waits.k:16: error 109999: Parameter with name LOST, referred in field NID2 of "
       "*SET_NODE_LIST with id 2, not found in the model; each instance that names it is left "
       "out.\n"},
      {"never declared, in a keyword's cards", out,
       "waits.k:10: error 109999: Parameter with name GONE, referred in field PR of *MAT_ELASTIC "
       "with id 2, not found in the model; each instance that names it is left out.\n"},
      // The material of the unknown parameter is not converted, and its error is its one message.
      {"the count", out, "Summary: errors 2, warnings 1,"},
  };
  for (const auto& expected : kCases) {
    EXPECT_THAT(expected.text, HasSubstr(expected.expected)) << expected.what;
  }
  EXPECT_THAT(out, Not(HasSubstr("name N1"))) << out;
}

// A name that nothing declares is told at the card that holds the field, in the card's own file:
// a keyword's later card, a list's later line, an include's card.
TEST_F(Starter, AnUndeclaredParameterIsToldAtTheCardThatHoldsTheField) {
  files_.Write("cards.k", R"(*KEYWORD
*NODE
1,0.0,0.0,0.0
2,1.0,0.0,0.0
3,1.0,1.0,0.0
4,0.0,1.0,0.0
*SECTION_SHELL
1
&T1,1.0,1.0,1.0
*SET_NODE_LIST
3
1,2
&N9
*INCLUDE
inner.k
*END
)");
  files_.Write("inner.k", "*KEYWORD\n*SET_NODE_LIST\n4\n1,\n2,&N8\n*END\n");
  const std::string out = Run("cards.k", 1);
  const struct {
    std::string_view what;
    std::string expected;
  } kCases[] = {
      {"a keyword's second card", "cards.k:9: error 109999: Parameter with name T1,"},
      {"a list's second line", "cards.k:13: error 109999: Parameter with name N9,"},
      {"an include's card", "inner.k:5: error 109999: Parameter with name N8,"},
  };
  for (const auto& expected : kCases) {
    EXPECT_THAT(out, HasSubstr(expected.expected)) << expected.what << "\n" << out;
  }
}

// A name that nothing declares is told once, at the first field in deck order (card line, then
// column), whichever keyword is resolved first, with the count of the fields that wait for it.
// A curve's point is told by the column that holds the undeclared parameter, the abscissa A1 or
// the ordinate O1, on any row, as a bad number there is; a list that runs over its line is named
// whole.
TEST_F(Starter, AnUndeclaredParameterInACurvesPointNamesItsOwnColumn) {
  files_.Write("points.k", R"(*KEYWORD
*CONTROL_UNITS
mm,ms,kg
*DEFINE_CURVE
40
0.0,0.0
5.0,&k_stop
10.0,5.0
&k_end,6.0
*END
)");
  const std::string output = Run("points.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("points.k:7: error 109999: Parameter with name k_stop, referred in "
                              "field O1 of *DEFINE_CURVE with id 40, not found in the model; each "
                              "instance that names it is left out.\n"),
                    HasSubstr("points.k:9: error 109999: Parameter with name k_end, referred in "
                              "field A1 of *DEFINE_CURVE with id 40, not found in the model; each "
                              "instance that names it is left out.\n")));
}

// Every field that names it is named, in deck order, so that none is searched for.
TEST_F(Starter, AnUndeclaredParameterIsToldAtItsFirstFieldWithTheCount) {
  files_.Write("order.k", R"(*KEYWORD
*MAT_ELASTIC
1,&UNDEF,&UNDEF,&BOTH
*SECTION_SHELL
1
&ACROSS,1.0,1.0,1.0
*MAT_ELASTIC
2,7.8e-9,&UNDEF,&ACROSS
*SECTION_SHELL
2
&BOTH,1.0,1.0,1.0
*END
)");
  const std::string out = Run("order.k", 1);
  for (const std::string_view expected : {
           "order.k:3: error 109999: Parameter with name UNDEF, referred in field RO of "
           "*MAT_ELASTIC with id 1, not found in the model; each instance that names it is left "
           "out. It is named in 3 fields in all. They are "
           "at line 3 (field RO of *MAT_ELASTIC 1), at line 3 (field E of *MAT_ELASTIC 1) and at "
           "line 8 (field E of *MAT_ELASTIC 2).\n",
           "order.k:3: error 109999: Parameter with name BOTH, referred in field PR of "
           "*MAT_ELASTIC with id 1, not found in the model; each instance that names it is left "
           "out. It is named in 2 fields in all. They are "
           "at line 3 (field PR of *MAT_ELASTIC 1) and at line 11 (field T1 of *SECTION_SHELL "
           "2).\n",
           "order.k:6: error 109999: Parameter with name ACROSS, referred in field T1 of "
           "*SECTION_SHELL with id 1, not found in the model; each instance that names it is left "
           "out. It is named in 2 fields in all. They are "
           "at line 6 (field T1 of *SECTION_SHELL 1) and at line 8 (field PR of *MAT_ELASTIC 2).\n",
           "Summary: errors 3,",
       }) {
    EXPECT_THAT(out, HasSubstr(expected));
  }
}

// What the read tells once it has read every card (fields that waited for a parameter, fields of
// a parameter or an expression without value, offsets that take ids out of range, repeated
// dampings) names the copy of a file that two transforms
// include, as the messages told while it reads do; an undeclared parameter names every field.
TEST_F(Starter, MessagesToldAtTheEndOfTheReadNameTheCopyOfAFileReadTwice) {
  files_.Write("door.k",
               "*KEYWORD\n*NODE\n5,0,0,&ZZ\n6,1,0,0\n*ELEMENT_SHELL\n1,1,5,6,&QQ,5\n"
               "*DAMPING_GLOBAL\n0,0.1\n*DAMPING_GLOBAL\n0,0.2\n*PARAMETER_EXPRESSION_LOCAL\n"
               "R Y,Y+1\n*MAT_ELASTIC\n6,1.0e-9,<1.0/0.0>,&Y\n*END\n");
  files_.Write("main.k",
               "*KEYWORD\n*INCLUDE_TRANSFORM\ndoor.k\n0\n0\n1.0\n0\n"
               "*INCLUDE_TRANSFORM\ndoor.k\n2147483646\n0\n1.0\n0\n*END\n");
  const std::string out = Run("main.k", 1);
  const auto copy = [](int line) {
    return " This is the copy of door.k included at line " + std::to_string(line) + " of main.k.\n";
  };
  EXPECT_THAT(out, HasSubstr("door.k:3: error 109999: Parameter with name ZZ, referred in field Z "
                             "of *NODE 5 on line 3 for file door.k, not found in the model; each "
                             "instance that names it is left out. It is "
                             "named in 2 fields in all. They are at line 3 (included at line 3 of "
                             "main.k, field Z of *NODE 5) and at line 3 (included at line 9 of "
                             "main.k, field Z of *NODE 5).\n"));
  for (const int include : {3, 9}) {
    EXPECT_THAT(out, HasSubstr("field N3 of *ELEMENT_SHELL 1 names parameter QQ, which is not "
                               "declared." +
                               copy(include)));
    EXPECT_THAT(out, HasSubstr("field PR of *MAT_ELASTIC 6 names parameter Y; the instance that "
                               "holds it is left out." +
                               copy(include)));
    EXPECT_THAT(out, HasSubstr("door.k:14: error 109999: The expression <1.0/0.0> of the field E "
                               "cannot be evaluated: Divide by zero; the instance that holds it is "
                               "left out." +
                               copy(include)));
  }
  EXPECT_THAT(out, HasSubstr("which is beyond 2147483647; 2 of this kind in all. They are 5 at "
                             "line 3 and 6 at line 4." +
                             copy(9)));
  EXPECT_THAT(out, HasSubstr("door.k:10: warning 109998: *DAMPING_GLOBAL repeats the one at line 8 "
                             "of the same file: each is converted to a damping of its own over "
                             "every node, and the model is damped by each." +
                             copy(3)));
}

// A card without an id is named by its keyword, its file and its line, never as an id 0.
TEST_F(Starter, AnUndeclaredParameterOfACardWithoutAnIdNamesTheCardByItsLine) {
  files_.Write("loads.k", R"(*KEYWORD
*NODE
1,0,0,0
*DEFINE_CURVE
7
0.0,0.0
*LOAD_NODE_POINT
1,3,7,&NOPE
*LOAD_NODE_POINT
1,2,7,&NOPE
*END
)");
  EXPECT_THAT(
      Run("loads.k", 1),
      HasSubstr("loads.k:8: error 109999: Parameter with name NOPE, referred in field SF of "
                "the *LOAD_NODE_POINT card at line 8 of loads.k, not found in the model; each "
                "instance that names it is left out. It "
                "is named in 2 fields in all. They are at line 8 (field SF of "
                "*LOAD_NODE_POINT) and at line 10 (field SF of *LOAD_NODE_POINT).\n"));
}

// A name that an inline expression meets first is told by that expression's message, which names
// the fields that name it after; a second expression that names it is told at its own field.
TEST_F(Starter, AnUndeclaredParameterOfAnExpressionNamesEveryOtherFieldThatLosesItsValue) {
  files_.Write("shifts.k", R"(*KEYWORD
*DEFINE_CURVE
7,0,1.0,1.0,<NOPE+1.0>
0.0,0.0
*DEFINE_CURVE
8,0,1.0,1.0,<NOPE+2.0>
0.0,0.0
*DEFINE_CURVE
9
0.0,&NOPE
1.0,&NOPE
*END
)");
  const std::string output = Run("shifts.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("shifts.k:3: error 109999: Parameter with name NOPE, referred in the "
                              "expression <NOPE+1.0> of the field OFFA on line 3 for file "
                              "shifts.k, not found in the model; each instance that names it is "
                              "left out. It is named in 2 fields too: at "
                              "line 10 (field O1 of *DEFINE_CURVE 9) and at line 11 (field O1 of "
                              "*DEFINE_CURVE 9).\n"),
                    HasSubstr("shifts.k:6: error 109999: The expression <NOPE+2.0> of the field "
                              "OFFA cannot be evaluated: NOPE is not declared; the instance that "
                              "holds it is left out.\n"),
                    HasSubstr("Summary: errors 2,")));
}

// A refused id parameter is told at the card whose field names it, in that card's file: behind a
// title card, on a keyword's later card, in an include, on a block keyword's own id card; the
// keyword line names it in the block format's other keywords. A reference field made negative by
// its parameter is told at its own card too.
TEST_F(Starter, AParameterGivingNoIdIsToldAtTheCardThatNamesIt) {
  files_.Write("titled.k", R"(*KEYWORD
*PARAMETER
I NEG     -3
*SECTION_SHELL_TITLE
shell section
&NEG
1.0
*PART
plate
&GONE,1,1
*INCLUDE
inner.k
*END
)");
  files_.Write("inner.k", "*KEYWORD\n*DEFINE_CURVE_TITLE\ncurve\n&NEG\n0.0,0.0\n*END\n");
  const std::string dyna = Run("titled.k", 1);
  WriteDeck("card.qrn",
            "/PARAMETER/GLOBAL/INTEGER/1\nneg\nNEG       -7\n/MAT/LAW1/7\nsteel\n7.8e-9\n"
            "210000.0,0.3\n/FAIL/CONNECT/7\n                 0.1                 0.2\n"
            "      &NEG\n/PART/&NEG\nplate\n         0         7\n/PART/2\nsecond\n"
            "                &NEG\n");
  const std::string block = Run("card.qrn", 1);
  const struct {
    std::string_view what;
    const std::string& out;
    std::string expected;
  } kCases[] = {
      {"behind a title card", dyna,
       "titled.k:6: error 100113: The keyword instance makes nothing in the model, since the "
       "parameter that should give its id gives none: field SECID of *SECTION_SHELL_TITLE (shell "
       "section) names parameter NEG, whose value -3 is no id from 1 to 2147483647\n"},
      {"on a keyword's second card", dyna, "titled.k:10: error 100113: "},
      {"in an include", dyna, "inner.k:4: error 100113: "},
      {"on a block keyword's id card", block,
       "card.qrn:16: error 100113: The keyword instance makes nothing in the model, since the "
       "parameter that should give its id gives none: the id field of /FAIL/CONNECT names "
       "parameter NEG, whose value -7 is no id"},
      {"on a block keyword line", block,
       "card.qrn:17: error 100113: The keyword instance makes nothing in the model, since the "
       "parameter that should give its id gives none: the keyword line of /PART (plate) names "
       "parameter NEG"},
      {"a negative reference", block,
       "card.qrn:22: error 109999: An id cannot be negative (-7, from parameter NEG) in field "
       "mat_ID of /PART 2 (second)\n"},
  };
  for (const auto& expected : kCases) {
    EXPECT_THAT(expected.out, HasSubstr(expected.expected)) << expected.what << "\n"
                                                            << expected.out;
  }
}

// A block deck written back names the parameters where the deck named them, with their signs.
TEST_F(Starter, WritesBackTheParametersThatFieldsWaitedFor) {
  WriteDeck("late.qrn",
            "/MAT/LAW1/7\nsteel\n&RHO\n&E,-&NU\n/PARAMETER/GLOBAL/REAL/1\np\nRHO       7.8e-9\n"
            "/PARAMETER/GLOBAL/REAL/2\ne\nE         210000.0\n/PARAMETER/GLOBAL/REAL/3\nnu\n"
            "NU        -0.3\n/PART/1\nplate\n         1         7\n");
  const std::string out = Run("late.qrn --write written.qrn");
  EXPECT_THAT(out, HasSubstr("material 7 /MAT/LAW1 \"steel\", RHO_I = 7.8000E-09 L^-3 M, E = "
                             "2.1000E+05 L^-1 M T^-2\n"));
  EXPECT_THAT(Written("written.qrn"),
              AllOf(HasSubstr("\n&RHO" + std::string(36, ' ') + "\n"),
                    HasSubstr("\n&E" + std::string(18, ' ') + "-&NU" + std::string(16, ' ') + "\n")));

  // The two lists of a curve, read row by row: each row keeps its own names and signs.
  WriteDeck("curve.qrn",
            "/FUNCT/3\nramp\n&X0,&Y0\n&X1,-&Y1\n&X0,&Y2\n/PARAMETER/GLOBAL/REAL/1\nx0\n"
            "X0        0.0\n/PARAMETER/GLOBAL/REAL/2\nx1\nX1        1.0\n"
            "/PARAMETER/GLOBAL/REAL/3\ny0\nY0        5.0\n/PARAMETER/GLOBAL/REAL/4\ny1\n"
            "Y1        6.0\n/PARAMETER/GLOBAL/REAL/5\ny2\nY2        7.0\n");
  Run("curve.qrn --write curve_written.qrn");
  const auto row = [](std::string_view x, std::string_view y) {
    return std::string(x) + std::string(20 - x.size(), ' ') + std::string(y) +
           std::string(20 - y.size(), ' ') + "\n";
  };
  EXPECT_THAT(Written("curve_written.qrn"),
              HasSubstr("#                  X                   Y\n" + row("&X0", "&Y0") +
                        row("&X1", "-&Y1") + row("&X0", "&Y2")));
}

TEST_F(Starter, AnIdFromAParameterIsOneFrom1To2147483647) {
  files_.Write("neg.k",
               "*KEYWORD\n*PARAMETER\nI NEG            -7\nR HUGE       3.0e12\n"
               "*DEFINE_CURVE\n      &NEG\n0.0,0.0\n"
               "*DEFINE_CURVE\n     &HUGE\n0.0,0.0\n*END\n");
  const std::string dyna = Run("--write neg.qrn neg.k", 1);
  constexpr std::string_view kMakesNothing =
      "error 100113: The keyword instance makes nothing in the model, since the parameter that "
      "should give its id gives none: ";
  EXPECT_THAT(dyna, AllOf(HasSubstr("neg.k:6: " + std::string(kMakesNothing) +
                                    "field LCID of *DEFINE_CURVE names parameter NEG, whose value "
                                    "-7 is no id from 1 to 2147483647\n"),
                          HasSubstr("neg.k:9: error 100101: An integer is expected, but is "
                                    "missing or not valid: &HUGE in field LCID of *DEFINE_CURVE"
                                    "; the instance that holds it is left out\n")));
  EXPECT_THAT(ReadFile(files_.PathOf("neg.qrn")), Not(HasSubstr("/FUNCT/")));

  WriteDeck("neg.qrn",
            "/PARAMETER/GLOBAL/INTEGER/1\nneg\nNEG       -7\n"
            "/MAT/LAW1/&NEG\nsteel\n7.8e-9\n210000.0,0.3\n");
  EXPECT_THAT(Run("neg.qrn", 1),
              AllOf(Not(HasSubstr("  /MAT ")),
                    HasSubstr("neg.qrn:10: " + std::string(kMakesNothing) +
                              "the keyword line of /MAT/LAW1 (steel) names parameter NEG, whose "
                              "value -7 is no id from 1 to 2147483647\n")));
}

// A descriptor reads the cards it has and no more: a line behind them was lost without a word.
// Rows of a list are cards, and a blank line holds nothing. A parameter keyword has one card.
TEST_F(Starter, TellsEachLineBehindTheLastCardOfAKeyword) {
  WriteDeck("extra.qrn",
            "/PARAMETER/GLOBAL/INTEGER/1\nids\nN         -7\nM          7\n/PROP/TYPE1/3\nsheet\n        24\n         5\n                    1.5\n\n"
            "/MAT/LAW1/2\nsteel\n7.8e-9\n210000.0,0.3\n999.0\n998.0\n\n997.0\n"
            "/FUNCT/4\ncurve\n                 0.0                 0.0\n"
            "                 1.0                 2.0\n"
            "/PART/1\nplate\n         3         2\n");
  const std::string out = Run("extra.qrn");
  EXPECT_THAT(out, AllOf(HasSubstr("extra.qrn:10: warning 100219: Unexpected line, ignored: M    "
                                   "      7, behind the last card of /PARAMETER/GLOBAL/INTEGER/1\n"),
                         HasSubstr("extra.qrn:15: warning 100219: Unexpected line, ignored: 1.5, "
                                   "behind the last card of /PROP/TYPE1 3 (sheet)\n"),
                         // A run of them is told at its first, with their count.
                         HasSubstr("extra.qrn:21: warning 100341: Unexpected line, ignored: 999.0, "
                                   "behind the last card of /MAT/LAW1 2 (steel); it and the lines "
                                   "that follow it there, 3 in all, are ignored\n"),
                         HasSubstr("Summary: errors 0, warnings 3,")))
      << out;
}

// Additions of sets other than of part sets take no ranges: a negative entry names no set, and is
// left out, told by the list's field, the keyword and the set's id at its line.
TEST_F(Starter, TellsANegativeMemberOfASetAdditionByItsField) {
  files_.Write("adds.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
               "*SET_NODE_LIST\n7\n1\n*SET_NODE_ADD\n8\n-7,7\n"
               "*SET_SEGMENT\n9\n1,2,3,4\n*SET_SEGMENT_ADD\n10\n-9,9\n*END\n");
  const std::string out = Run("--write adds.qrn adds.k", 1);
  EXPECT_THAT(
      out,
      AllOf(
          HasSubstr("adds.k:12: error 109999: An id cannot be negative (-7) in "
                    "field SID1 of *SET_NODE_ADD 8; the instance that holds it is left out\n"),
          HasSubstr("adds.k:18: error 109999: An id cannot be negative (-9) in "
                    "field SID1 of *SET_SEGMENT_ADD 10; the instance that holds it is left out\n")))
      << out;
  // The addition refused a member: it is refused as a whole, as an instance of any refused field.
  EXPECT_THAT(Written("adds.qrn"),
              AllOf(HasSubstr("/SET/GENERAL/7\n"), Not(HasSubstr("/SET/GENERAL/8\n")),
                    Not(HasSubstr("/SET/GENERAL/10\n"))));
  EXPECT_THAT(out, HasSubstr("keyword instances not converted 2,"));
}
// A block field fault counted over many cards names each by its id in the model, a sub-model's
// offsets applied, as the LS-DYNA side does: it named lines alone.
TEST_F(Starter, CountedBlockFieldFaultsNameTheirInstances) {
  const std::string cards =
      "/NODE\n1,abc,0,0\n2,abc,0,0\n/MAT/LAW1/1\nsteel\n7.85e-06\n210x,0.3\n"
      "/MAT/LAW1/2\nsteel\n7.85e-06\n210x,0.3\n";
  files_.Write("sub.inc", cards);
  WriteDeck("counted.qrn", cards + "//SUBMODEL/1\nsub\n       100      1000\n#include sub.inc\n"
                                   "//ENDSUB\n");
  const std::string out = Run("counted.qrn", 1);
  EXPECT_THAT(out, AllOf(HasSubstr("\ncounted.qrn:8: error 100118: A real number is expected, but "
                                   "is not valid: abc in field X of /NODE 1; the same field holds "
                                   "no valid real number on 4 lines in all, this one and those "
                                   "behind it, and is read as blank on each. They are 1 at line 8, "
                                   "2 at line 9, 1001 at sub.inc:2 and 1002 at sub.inc:3.\n"),
                         HasSubstr("\ncounted.qrn:13: error 100118: "),
                         HasSubstr(" They are 1 at line 13, 2 at line 17, 101 at sub.inc:7 and 102 "
                                   "at sub.inc:11.\n")))
      << out;
  // A sub-model's first one is named by its id in the model, as the others are, and the id that
  // its card writes.
  WriteDeck("sub.qrn", "//SUBMODEL/1\nsub\n       100      1000\n#include sub.inc\n//ENDSUB\n");
  const std::string sub = Run("sub.qrn", 1);
  EXPECT_THAT(sub, HasSubstr("\nsub.inc:2: error 100118: A real number is expected, but is not "
                             "valid: abc in field X of /NODE 1001 (1 as written, moved by the "
                             "offset 1000); the same field holds no valid real number on 2 lines "
                             "in all, this one and those behind it, and is read as blank on each. "
                             "They are 1001 at line 2 and 1002 at line 3.\n"))
      << sub;
}


// A field that the reader refuses keeps its default, which is not what the deck means: blank
// there is a whole model's nodes, or no material. The reader's error is the instance's one
// message, and the conversion makes nothing of it.
// A node or element of a refused field is left out as any instance of one: kept, node 2 stood at
// x 0, a shell of a refused N4 was a triangle and one of a refused PID had no part. The cards
// naming a node left out are told as naming one the deck lacks.
TEST_F(Starter, LeavesOutANodeOrElementWhoseFieldTheReaderRefused) {
  files_.Write("mesh.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n2,abc,0,0\n3,1,1,0\n4,0,1,0\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,1,1,3,4,xyz\n3,abc,1,3,4,1\n4,1,1,3,4,1\n"
               "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,2e5,0.3\n*END\n");
  const std::string out = Run("--mesh mesh.k", 1);
  EXPECT_THAT(out, HasSubstr("\nMesh\n"
                             "  /NODE 1 in 0:  0.0000000E+00  0.0000000E+00  0.0000000E+00\n"
                             "  /NODE 3 in 0:  1.0000000E+00  1.0000000E+00  0.0000000E+00\n"
                             "  /NODE 4 in 0:  0.0000000E+00  1.0000000E+00  0.0000000E+00\n"
                             "  /SHELL 4 in 0, part 1: 1 3 4 1\n"
                             "Parts\n"));
  EXPECT_THAT(
      out,
      AllOf(HasSubstr("mesh.k:4: error 100102: A real number is expected, but is not "
                      "valid: abc in field X of *NODE 2; the instance that holds it is left out\n"),
            HasSubstr("mesh.k:8: error 200188: *ELEMENT_SHELL 1 names node 2, which "
                      "does not exist, in its field N2, and was not converted.\n"),
            Not(HasSubstr("error 100112")), HasSubstr("keyword instances not converted 4,")))
      << out;
}

// The masses of an *ELEMENT_MASS are one keyword instance: the read leaves them out together for
// one refused field, and every mass lost with it is named. One mass alone is the read's error.
// LS-DYNA numbers a nodal rigid body among the parts: a card that acts on a rigid body by its
// part id acts on it, flat or in an include that moves both by IDPOFF, and is not told of a
// missing part.
TEST_F(Starter, ActsOnANodalRigidBodyByItsPartId) {
  const std::string kBody =
      "*KEYWORD\n*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n*SET_NODE_LIST\n4\n1,2\n"
      "*CONSTRAINED_NODAL_RIGID_BODY\n2,,4\n*DEFINE_CURVE\n9\n0,0\n1,1\n"
      "*BOUNDARY_PRESCRIBED_MOTION_RIGID\n2,1,0,9,1.0\n*LOAD_RIGID_BODY\n2,3,9,1.0\n"
      "*INITIAL_VELOCITY_RIGID_BODY\n2,1.0,0,0\n*END\n";
  files_.Write("body.k", kBody);
  files_.Write("moved.k", "*KEYWORD\n*INCLUDE_TRANSFORM\nbody.k\n100,0,10,0,20\n\n*END\n");
  for (const auto& [deck, node] : {std::pair{"body.k", "         3\n"},
                                   std::pair{"moved.k", "       103\n"}}) {
    const std::string out = Run(std::string("--write written.qrn ") + deck);
    EXPECT_THAT(out, AllOf(Not(HasSubstr(" error ")), EndsWith("exit status 0\n"))) << out;
    // The motion, the load and the velocity each act on a group of the body's main node.
    const std::string written = Written("written.qrn");
    for (const char* made : {"/IMPVEL/", "/CLOAD/", "/INIVEL/"})
      EXPECT_THAT(written, HasSubstr(made)) << deck << written;
    size_t groups = 0;
    for (size_t at = 0; (at = written.find("#      ids\n" + std::string(node), at)) !=
                        std::string::npos;
         ++at)
      ++groups;
    EXPECT_EQ(groups, 3u) << deck << written;
  }
}

TEST_F(Starter, NamesEveryMassLostWithAMassWhoseFieldTheReaderRefused) {
  const std::string kNodes = "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT_MASS\n";
  files_.Write("masses.k", kNodes + "7,1,2.0\n8,2,abc\n9,1,1.0\n*END\n");
  const std::string out = Run("--write masses.qrn masses.k", 1);
  EXPECT_THAT(out, HasSubstr("masses.k:7: error 200262: *ELEMENT_MASS holds a field that the read "
                             "refused on one of its cards, and the read leaves out the whole "
                             "keyword: none of the 3 masses that its cards give is converted, "
                             "those of the other cards as well. They are 7 at line 6, 8 at line 7 "
                             "and 9 at line 8.\n"))
      << out;
  // Each mass that the model lacks counts among the instances not converted.
  EXPECT_THAT(out, HasSubstr("keyword instances not converted 3,")) << out;
  EXPECT_THAT(Written("masses.qrn"), Not(HasSubstr("/ADMAS")));
  // Two are named as well.
  files_.Write("two.k", kNodes + "7,1,2.0\n8,2,abc\n*END\n");
  EXPECT_THAT(Run("two.k", 1), HasSubstr("two.k:7: error 200262: *ELEMENT_MASS holds a field that "
                                         "the read refused on one of its cards, and the read "
                                         "leaves out the whole keyword: none of the 2 masses that "
                                         "its cards give is converted, those of the other cards "
                                         "as well. They are 7 at line 6 and 8 at line 7.\n"));
  files_.Write("mass.k", kNodes + "8,2,abc\n*END\n");
  EXPECT_THAT(Run("mass.k", 1),
              AllOf(HasSubstr("in field MASS of *ELEMENT_MASS"), Not(HasSubstr("200262"))));
}

// Each card of an *ELEMENT_MASS is a mass of its own: those on nodes that the mesh lacks are
// named with their lines and each counts among the instances not converted, whether or not the
// keyword keeps a mass.
TEST_F(Starter, CountsEachMassOnANodeThatTheMeshLacks) {
  const std::string kNodes = "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT_MASS\n";
  files_.Write("some.k", kNodes + "7,1,2.0\n8,99,2.0\n9,98,1.0\n*END\n");
  std::string out = Run("--write some.qrn some.k", 1);
  EXPECT_THAT(out, HasSubstr("They are 8 at line 7 (node 99) and 9 at line 8 (node 98).\n")) << out;
  EXPECT_THAT(out, HasSubstr("keyword instances not converted 2,")) << out;
  EXPECT_THAT(Written("some.qrn"), HasSubstr("/ADMAS/"));
  files_.Write("none.k", kNodes + "8,99,2.0\n9,98,1.0\n*END\n");
  out = Run("none.k", 1);
  EXPECT_THAT(out, HasSubstr("keyword instances not converted 2,")) << out;
  files_.Write("one.k", kNodes + "7,1,2.0\n8,99,2.0\n*END\n");
  out = Run("one.k", 1);
  EXPECT_THAT(out, HasSubstr("keyword instances not converted 1,")) << out;
}

TEST_F(Starter, MakesNothingOfAnInstanceWhoseFieldTheReaderRefused) {
  const std::string kMesh =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT_SHELL\n1,2,1,2,3,4\n"
      "*SECTION_SHELL\n1,2\n1.0,1.0,1.0,1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.,0.3\n";
  const std::string kPart = "*PART\nq\n2,1,1\n";
  struct Case {
    std::string cards;
    std::string refused;  // The reader's error, behind "refused.k:LINE: error ".
    std::string lost;     // What the written deck must not hold.
  };
  for (const Case& c : {
           Case{"*INITIAL_VELOCITY\n-1\n1.0,0,0\n" + kPart,
                "109999: An id cannot be negative (-1        ) in field NSID of *INITIAL_VELOCITY; "
                "the instance that holds it is left out\n",
                "/INIVEL"},
           Case{"*INITIAL_VELOCITY\nabc\n1.0,0,0\n" + kPart,
                "100101: An integer is expected, but is missing or not valid: abc in field NSID of "
                "*INITIAL_VELOCITY; the instance that holds it is left out\n",
                "/INIVEL"},
           Case{"*INITIAL_VELOCITY\n3000000000\n1.0,0,0\n" + kPart,
                "100101: An integer is expected, but is missing or not valid: 3000000000 in field "
                "NSID of *INITIAL_VELOCITY, which is more than the field can hold; the instance "
                "that holds it is left out\n",
                "/INIVEL"},
           // A parameter that gives no value leaves the field its default all the same.
           Case{"*INITIAL_VELOCITY\n&nope\n1.0,0,0\n" + kPart,
                "109999: Parameter with name nope, referred in field NSID of the *INITIAL_VELOCITY "
                "card at line 15 of refused.k, not found in the model; each instance that names it "
                "is left out.\n",
                "/INIVEL"},
           Case{"*CONTACT_AUTOMATIC_SINGLE_SURFACE\n-1,0,2\n" + kPart,
                "109999: An id cannot be negative (-1) in field SURFA of "
                "*CONTACT_AUTOMATIC_SINGLE_SURFACE; the instance that holds it is left out\n",
                "/INTER"},
           Case{"*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE\n6,-1,2,2\n" + kPart,
                "109999: An id cannot be negative (-1) in field SURFB of "
                "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE; the instance that holds it is left out\n",
                "/INTER"},
       }) {
    SCOPED_TRACE(c.cards);
    files_.Write("refused.k", "*KEYWORD\n" + kMesh + c.cards + "*END\n");
    const std::string out = Run("--write refused.qrn refused.k", 1);
    EXPECT_THAT(out, AllOf(HasSubstr(": error " + c.refused), Not(HasSubstr("blank or 0")),
                           HasSubstr("keyword instances not converted 1,")))
        << out;
    EXPECT_THAT(Written("refused.qrn"), Not(HasSubstr(c.lost)));
  }

  // A part refused is no part: its elements say so, and no message takes its MID for blank.
  files_.Write("part.k", "*KEYWORD\n" + kMesh + "*PART\nq\n2,1,-1\n*END\n");
  const std::string out = Run("part.k", 1);
  EXPECT_THAT(out,
              AllOf(HasSubstr("part.k:16: error 109999: An id cannot be negative (-1) in "
                              "field MID of *PART 2 (q); the instance that holds it is left out\n"),
                    HasSubstr("part.k:8: error 200250: *ELEMENT_SHELL 1 names part 2, a "
                              "*PART whose card at line 16 of part.k holds a field that the "
                              "read refused, which is not converted"),
                    Not(HasSubstr("blank or 0")), Not(HasSubstr("does not exist")),
                    HasSubstr("Summary: errors 2,")))
      << out;
  // Elements of two refused parts name each part's card.
  files_.Write("parts.k", "*KEYWORD\n" + kMesh + "*ELEMENT_SHELL\n5,3,1,2,3,4\n*PART\nq\n2,1,-1\n" +
                              "*PART\nr\n3,1,-1\n*END\n");
  EXPECT_THAT(
      Run("parts.k", 1),
      HasSubstr("parts.k:8: error 200251: *ELEMENT_SHELL 1 names part 2, a *PART whose card "
                "at line 18 of parts.k holds a field that the read refused, which is not "
                "converted; the elements of the keyword name 2 parts in all that are not "
                "converted, and the 2 elements of those parts (1 and 5) are left out of the model. "
                "They are 1 at line 8 (part 2, "
                "whose card is at line 18 of parts.k) and 5 at line 15 (part 3, whose card is "
                "at line 21 of parts.k).\n"));
}

// A definition whose field the reader refused holds its default there, not what the deck means:
// whatever its family, it is not converted, and each card that names it says so at its own line,
// with the refused card's, where it would otherwise name what does not exist or take the default
// as meant.
// A *CONTROL_UNITS whose field the read refused is not converted, as no card so refused is: the run
// is in the units of an earlier one, or in the defaults, which the conversion tells, and no word of
// the refused card is judged.
TEST_F(Starter, TakesNoUnitsFromAControlUnitsWhoseFieldTheReaderRefused) {
  const std::string kNode = "*NODE\n1,0,0,0\n";
  struct Case {
    std::string cards;
    std::vector<std::string> told;
    std::string begin;  // The units of /BEGIN, mass, length and time.
  };
  const auto units = [](std::initializer_list<std::string> words) {
    std::string line;
    for (const std::string& word : words) line += std::string(20 - word.size(), ' ') + word;
    return line + "\n#     Work_mass_unit";
  };
  for (const Case& c : {
           Case{"*CONTROL_UNITS\nmm,ms,g\nabc,1.0,1.0\n",
                {"units.k:4: error 100102: A real number is expected, but is not valid: abc in "
                 "field LENGTH_SCALE of *CONTROL_UNITS; the instance that holds it is left out\n",
                 "units.k:4: error 200258: *CONTROL_UNITS holds a field that the read refused, so "
                 "it is not converted: the deck's values are taken to be in m, sec and kg.\n"},
                units({"kg", "m", "s"})},
           Case{"*CONTROL_UNITS\nuser,user,user\n1.0,abc,1.0\n",
                {"in field TIME_SCALE of *CONTROL_UNITS; the instance that holds it is left out\n",
                 "error 200258"},
                units({"kg", "m", "s"})},
           // An earlier card holds: the refused one is told by the read alone.
           Case{"*CONTROL_UNITS\nmm,ms,g\n*CONTROL_UNITS\ncm,sec,kg\n1.0,1.0,abc\n",
                {"in field MASS_SCALE of *CONTROL_UNITS; the instance that holds it is left out\n"},
                units({"g", "mm", "ms"})},
       }) {
    SCOPED_TRACE(c.cards);
    files_.Write("units.k", "*KEYWORD\n" + c.cards + kNode + "*END\n");
    const std::string out = Run("--write units.qrn units.k", 1);
    for (const std::string& told : c.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    EXPECT_THAT(out, AllOf(Not(HasSubstr("error 200047")), Not(HasSubstr("warning 200049")),
                           HasSubstr("keyword instances not converted 1,")))
        << out;
    EXPECT_EQ(out.find("error 200258") != std::string::npos, c.told.size() == 2) << out;
    EXPECT_THAT(Written("units.qrn"), HasSubstr(c.begin));
  }
}

// A name of the comment line over a card that runs past its field's columns is no name of that
// field: the message names the field as the keyword's layout does.
TEST_F(Starter, NamesAFieldWhoseNameIsWiderThanItsColumnsWhole) {
  files_.Write("long.k",
               "*KEYWORD\n*MAT_037_ECHANGE_NLP_FAILURE\n7,7.9e-9,200000.0,0.29,0.0,0.0,1.6,11\n"
               "12,180000.0,40.0,13,,abc\n*END\n");
  EXPECT_THAT(Run("long.k", 1),
              HasSubstr("long.k:4: error 100102: A real number is expected, but is not valid: abc "
                        "in field STRAINLT of *MAT_037_ECHANGE_NLP_FAILURE 7; the instance that "
                        "holds it is left out\n"));
  // The block format's comment over /SECT writes "#  node_ID1" in 11 columns: the names run a
  // column into the next field's.
  const std::string units(20 - 2, ' ');
  files_.Write("sect.qrn", "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n" + units + "kg" +
                               units + " m" + units + " s\n" + units + "kg" + units + " m" + units +
                               " s\n/NODE\n         1" + std::string(18, ' ') + "0." +
                               std::string(18, ' ') + "0." + std::string(18, ' ') + "0.\n" +
                               "/SECT/3\ncut\n         1        77         0\n\n/END\n");
  EXPECT_THAT(Run("sect.qrn", 0),
              HasSubstr("sect.qrn:11: warning 100350: /SECT/3 (cut): node_ID2 names /NODE 77, which "
                        "the deck does not define.\n"));
}

TEST_F(Starter, ACardNamingADefinitionWhoseFieldTheReaderRefusedSaysItIsNotConverted) {
  const std::string kMesh =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT_SHELL\n1,2,1,2,3,4\n"
      "*SECTION_SHELL\n1,2\n1.0,1.0,1.0,1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.,0.3\n*PART\nq\n";
  // Of a definition on line 18, the first card after the part's, whose field on line `line` the
  // read refused: the card the analyst mends.
  const auto refused = [](std::string names, std::string definition, std::string field,
                          std::string then, std::string line = "18") {
    return names + ", a " + definition + " whose card at line " + line + " of named.k holds a "
           "field that the read refused, which is not converted, in its field " + field + "; " +
           then + ".\n";
  };
  // At the part's card that holds the field, behind its title.
  const std::string kPart = "named.k:16: error 200256: *PART 2 (q) names ";
  struct Case {
    std::string cards;
    std::vector<std::string> told;  // Lines of the output.
    std::vector<std::string> lost;  // What the written deck must not hold.
  };
  files_.Write("far.k", "*KEYWORD\n*NODE\n9,5.0,0,0\n*END\n");
  for (const Case& c : {
           // A support on a refused set would hold no node: it makes nothing.
           Case{"2,1,1\n*SET_NODE_LIST\n5,abc\n1,2\n*BOUNDARY_SPC_SET\n5,0,1,1,1\n",
                {"named.k:18: error 100102: A real number is expected, but is not valid: abc in "
                 "field DA1 of *SET_NODE_LIST 5; the instance that holds it is left out\n",
                 "named.k:21: error 200257: *BOUNDARY_SPC_SET names set 5, a *SET_NODE_LIST whose "
                 "card at line 18 of named.k holds a field that the read refused, which is not "
                 "converted; it was not converted either.\n    Mend the field that the read "
                 "refused, as the read's own error at that card says.\n"},
                {"/SET/GENERAL/5", "/BCS"}},
           // A list that lost a member is refused as a whole: it is not the set written.
           Case{"2,1,1\n*SET_NODE_LIST\n5\n1,abc\n*BOUNDARY_SPC_SET\n5,0,1,1,1\n",
                {"named.k:19: error 100101: An integer is expected, but is missing or not valid: "
                 "abc in field NID2 of *SET_NODE_LIST 5; the instance that holds it is left "
                 "out\n",
                 "named.k:21: error 200257: *BOUNDARY_SPC_SET names set 5, a *SET_NODE_LIST whose "
                 "card at line 19 of named.k holds a field that the read refused, which is not "
                 "converted; it was not converted either.\n",
                 "keyword instances not converted 2,"},
                {"/SET/GENERAL/5", "/BCS"}},
           Case{"2,1,1\n*SET_NODE_LIST\n6\n1,2\n*SET_NODE_ADD\n5\n6,abc\n*BOUNDARY_SPC_SET\n"
                "5,0,1,1,1\n",
                {"named.k:24: error 200257: *BOUNDARY_SPC_SET names set 5, a *SET_NODE_ADD whose "
                 "card at line 22 of named.k holds a field that the read refused, which is not "
                 "converted; it was not converted either.\n",
                 "keyword instances not converted 2,"},
                {"/SET/GENERAL/5", "/BCS"}},
           Case{"2,1,1\n*SET_NODE_LIST\n5,abc\n1,2\n*DATABASE_HISTORY_NODE_SET\n5\n",
                {"named.k:21: error 200257: *DATABASE_HISTORY_NODE_SET names set 5, a "
                 "*SET_NODE_LIST whose card at line 18 of named.k holds a field that the read "
                 "refused, which is not converted; it was not converted either.\n"},
                {"/TH/NODE"}},
           Case{"2,1,1\n*SET_SHELL_LIST\n5,abc\n1\n*SET_SHELL_LIST\n6\n1\n"
                "*DATABASE_HISTORY_SHELL_SET\n5,6\n",
                {"named.k:24: error 200257: *DATABASE_HISTORY_SHELL_SET names set 5, a "
                 "*SET_SHELL_LIST whose card at line 18 of named.k holds a field that the read "
                 "refused, which is not converted; it is converted without it.\n"},
                {"/SET/GENERAL/5"}},
           Case{"2,1,1\n*SET_PART_LIST\n5,abc\n2\n*INTERFACE_SPRINGBACK_LSDYNA\n5\n",
                {"named.k:21: error 200257: *INTERFACE_SPRINGBACK_LSDYNA names set 5, a "
                 "*SET_PART_LIST whose card at line 18 of named.k holds a field that the read "
                 "refused, which is not converted; it is converted without it.\n"},
                {"/SET/GENERAL/5"}},
           Case{"2,1,1\n*DEFINE_CURVE\n7,abc\n0,0\n1,1\n*LOAD_NODE_POINT\n1,3,7,1.0\n",
                {"named.k:22: error 200256: " + refused("*LOAD_NODE_POINT names curve 7",
                                                        "*DEFINE_CURVE", "LCID",
                                                        "it is converted without it")},
                {"/FUNCT/7"}},
           // A material's curve, which its converter reads.
           Case{"2,1,3\n*MAT_PIECEWISE_LINEAR_PLASTICITY\n3,7.8e-9,2e5,0.3,250.\n0,0,8\n"
                "*DEFINE_CURVE\n8,abc\n0,250\n1,300\n",
                {"named.k:19: error 200256: *MAT_PIECEWISE_LINEAR_PLASTICITY 3 names curve 8, a "
                 "*DEFINE_CURVE whose card at line 21 of named.k holds a field that the read "
                 "refused, which is not converted, in its field LCSS; it is converted without "
                 "it.\n"},
                {"/FUNCT/8"}},
           // A row of a table, which holds its curves in the order of the deck.
           Case{"2,1,3\n*MAT_PIECEWISE_LINEAR_PLASTICITY\n3,7.8e-9,2e5,0.3,250.\n0,0,10\n"
                "*DEFINE_TABLE\n10\n0.0\n1.0\n*DEFINE_CURVE\n11,abc\n0,250\n1,300\n"
                "*DEFINE_CURVE\n12\n0,260\n1,310\n",
                {"named.k:21: error 200004: *DEFINE_TABLE 10 was not converted: the "
                 "*DEFINE_CURVE 11 of its rows, whose card at line 25 of named.k holds a field "
                 "that the read refused, is not converted.\n"},
                {"/TABLE/1/10", "/FUNCT/11"}},
           Case{"2,1,1\n*DEFINE_BOX\n6,-1,1,-1,1,-1,abc\n*INITIAL_VELOCITY\n0,0,6\n1,0,0\n",
                {"named.k:20: error 200256: " + refused("*INITIAL_VELOCITY names box 6",
                                                        "*DEFINE_BOX", "BOXID",
                                                        "it was not converted")},
                {"/BOX", "/INIVEL"}},
           // The included file's nodes would move by a transformation of a default offset.
           Case{"2,1,1\n*DEFINE_TRANSFORMATION\n3\nOFFSET,abc,0,0\n*INCLUDE_TRANSFORM\n"
                "far.k\n0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n3\n",
                // At TRANID's card, behind the file name's line (21).
                {"named.k:25: error 200256: " +
                 refused("*INCLUDE_TRANSFORM 1 (far.k) names transformation 3",
                         "*DEFINE_TRANSFORMATION", "TRANID", "it is converted without it", "19")},
                {"/TRANSFORM"}},
           Case{"2,3,1\n*SECTION_SHELL\n3,abc\n1.0,1.0,1.0,1.0\n",
                {kPart +
                 refused("section 3", "*SECTION_SHELL", "SECID", "it is converted without it")},
                {"/PROP/TYPE1/3"}},
           Case{
               "2,1,3\n*MAT_ELASTIC\n3,7.8e-9,abc,0.3\n",
               {kPart + refused("material 3", "*MAT_ELASTIC", "MID", "it is converted without it")},
               {"/MAT/LAW1/3"}},
           // The negative curve id is the material's one message: no curve -50 is looked for.
           Case{"2,1,3\n*MAT_SPRING_INELASTIC\n3,-50,3.0,0\n",
                {"named.k:18: error 109999: An id cannot be negative (-50) in field LCFD of "
                 "*MAT_SPRING_INELASTIC 3; the instance that holds it is left out\n",
                 kPart + refused("material 3", "*MAT_SPRING_INELASTIC", "MID",
                                 "it is converted without it")},
                {"/MAT/LAW", "-50"}},
           Case{"2,1,3,4\n*MAT_NULL\n3,1e-9\n*EOS_LINEAR_POLYNOMIAL\n4,abc\n",
                {"named.k:16: error 200256: *PART 2 (q) names equation of state 4, a "
                 "*EOS_LINEAR_POLYNOMIAL whose card at line 20 of named.k holds a field that the "
                 "read refused, which is not converted, in its field EOSID; it is converted "
                 "without it.\n"},
                {"/EOS"}},
           Case{
               "2,1,1,0,5\n*HOURGLASS\n5,abc,0.5\n",
               {kPart + refused("hourglass 5", "*HOURGLASS", "HGID", "it is converted without it")},
               {"5.0E-01", "0.5"}},
           // A part form that the check of references reads: an hourglass control there.
           Case{"2,1,1\n*HOURGLASS\n5,abc,0.5\n*PART_FIELD\nf\n77,1,1,0,5\n",
                {"named.k:21: error 200256: " +
                 refused("*PART_FIELD 77 (f) names hourglass control 5", "*HOURGLASS", "HGID",
                         "it was not converted")},
                {}},
           // Curves of every form: a curve where a table or a curve may stand, a table or a
           // function where a curve stands. A function or a curve of an expression holds its id as
           // a plain number.
           Case{"2,1,1\n*DEFINE_CURVE\n8,abc\n0,0\n1,1\n*DEFINE_CURVE\n15\n0,1\n1,1\n"
                "*MAT_ADD_DAMAGE_DIEM\n1,1\n0.0,15\n0.0,0.0,-8.0\n",
                // At the criterion's row that holds Q1.
                {"named.k:28: error 200256: " +
                 refused("*MAT_ADD_DAMAGE_DIEM of MID 1 names curve or table 8", "*DEFINE_CURVE",
                         "Q1", "it is converted without it")},
                {"/FUNCT/8"}},
           Case{"2,1,1\n*DEFINE_TABLE\n7,abc\n0.0\n*DEFINE_CURVE\n8\n0,0\n1,1\n"
                "*LOAD_NODE_POINT\n1,3,7,1.0\n",
                {"named.k:25: error 200256: " + refused("*LOAD_NODE_POINT names curve 7",
                                                        "*DEFINE_TABLE", "LCID",
                                                        "it is converted without it")},
                {"/TABLE"}},
           Case{
               "2,1,1\n*DEFINE_FUNCTION_TABULATED\n7\nx\n0,0\n1,abc\n*LOAD_NODE_POINT\n1,3,7,1.0\n",
               {"named.k:23: error 200256: " + refused("*LOAD_NODE_POINT names curve 7",
                                                       "*DEFINE_FUNCTION_TABULATED", "LCID",
                                                       "it is converted without it", "21")},
               {"/FUNCT/7"}},
           Case{"2,1,1\n*DEFINE_CURVE_FUNCTION\n7,0,abc\nsin(time)\n*LOAD_NODE_POINT\n1,3,7,1.0\n",
                {"named.k:21: error 200256: " + refused("*LOAD_NODE_POINT names curve 7",
                                                        "*DEFINE_CURVE_FUNCTION", "LCID",
                                                        "it is converted without it")},
                {"/FUNCT/7"}},
           Case{
               "2,1,1\n*DEFINE_SD_ORIENTATION\n6,0,abc,0,1\n*PART\nd\n3,4,5\n*SECTION_DISCRETE\n4\n"
               "*MAT_SPRING_ELASTIC\n5,100.\n*ELEMENT_DISCRETE\n9,3,1,2,6\n",
               {"named.k:27: error 200256: " + refused("*ELEMENT_DISCRETE 9 names orientation 6",
                                                       "*DEFINE_SD_ORIENTATION", "VID",
                                                       "it is converted without it")},
               {"/SKEW"}},
           // Of a refused field on the joint's second card.
           Case{"2,1,1\n*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,abc\n"
                "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,2,2,0,0,4\n0\n100,5\n",
                {"named.k:21: error 200256: " +
                 refused("*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED 12 names joint 4",
                         "*CONSTRAINED_JOINT_SPHERICAL_ID", "JID", "it was not converted", "19")},
                {"/SPRING", "/PROP/TYPE45"}},
           Case{"2,1,1\n*ELEMENT_SEATBELT_SENSOR\n9,1\n1,abc,100.0,0.01\n*PART\nbelt\n3,3,3\n"
                "*SECTION_SEATBELT\n3\n*MAT_SEATBELT\n3,0.1,7,7\n*DEFINE_CURVE\n7\n0,0\n1,1\n"
                "*ELEMENT_SEATBELT\n5,3,1,2\n*ELEMENT_SEATBELT_RETRACTOR\n1,1,5,9\n0.0,0.1,7,7\n",
                {"named.k:34: error 200256: " +
                 refused("*ELEMENT_SEATBELT_RETRACTOR 1 names sensor 9", "*ELEMENT_SEATBELT_SENSOR",
                         "SID1", "it is converted without it", "19")},
                {"/SENSOR"}},
           // An addition to a refused material has no law to go to.
           Case{"2,1,3\n*MAT_ELASTIC\n3,7.8e-9,abc,0.3\n*MAT_ADD_EROSION\n3,,,,0.5\n",
                {"named.k:20: error 200256: *MAT_ADD_EROSION of MID 3 names material 3, a "
                 "*MAT_ELASTIC "
                 "whose card at line 18 of named.k holds a field that the read refused, which is "
                 "not converted, in its field MID; it was not converted.\n"},
                {"/FAIL"}},
           Case{
               "2,1,-1\n*SET_PART_LIST\n3\n2\n*CONTACT_AUTOMATIC_SINGLE_SURFACE\n2,0,3\n",
               {"named.k:8: error 200250: *ELEMENT_SHELL 1 names part 2, a *PART whose card at "
                "line 16 of named.k holds a field that the read refused, which is not converted; "
                "it is left out of the model.\n    Mend the field of the part",
                "named.k:19: error 200252: *SET_PART_LIST 3 names part 2, a *PART whose card at "
                "line 16 of named.k holds a field that the read refused, which is not converted, "
                "in its field PID1; it holds nothing.\n",
                "named.k:21: error 200252: *CONTACT_AUTOMATIC_SINGLE_SURFACE names part 2, a *PART "
                "whose card at line 16 of named.k holds a field that the read refused, which is "
                "not converted, in its field SURFA; it was not converted.\n"},
               {"/PART/2", "/INTER"}},
       }) {
    SCOPED_TRACE(c.cards);
    files_.Write("named.k", "*KEYWORD\n" + kMesh + c.cards + "*END\n");
    const std::string out = Run("--write named.qrn named.k", 1);
    for (const std::string& told : c.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    EXPECT_THAT(out, AllOf(Not(HasSubstr("does not exist")), Not(HasSubstr("error 200081"))))
        << out;
    const std::string written = Written("named.qrn");
    for (const std::string& lost : c.lost) EXPECT_THAT(written, Not(HasSubstr(lost))) << lost;
  }
}

// A message about an id or a field stands at the card that holds it: the id card behind a title,
// the card of a refused field behind the first, the row of a repeated card.
TEST_F(Starter, TellsAnIdOrAFieldAtTheCardThatHoldsIt) {
  const std::string kMesh = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n";
  files_.Write("part.inc", "*KEYWORD\n*NODE\n9,5.0,0,0\n*END\n");
  struct Case {
    std::string cards;  // From line 7 on.
    std::string told;
  };
  for (const Case& c : {
           Case{"*MAT_ELASTIC_TITLE\nsteel\n1,7.8e-9,210000,0.3\n*MAT_ELASTIC_TITLE\nsoft\n"
                "1,7.8e-9,70000,0.3\n",
                "at.k:12: error 200023: *MAT_ELASTIC_TITLE 1 is defined more than once; the first "
                "is at line 9 of at.k"},
           Case{"*SET_NODE_LIST_TITLE\nfirst\n5\n1,2\n*SET_NODE_LIST_TITLE\nsecond\n5\n3,4\n",
                "at.k:13: error 200023: *SET_NODE_LIST_TITLE 5 is defined more than once; the "
                "first is at line 9 of at.k"},
           // The node of the transformation's second step.
           Case{"*DEFINE_TRANSFORMATION\n3\nOFFSET,1.0,0,0\nTRANSL2ND,1,77\n*INCLUDE_TRANSFORM\n"
                "part.inc\n0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n3\n",
                "at.k:10: error 200359: *DEFINE_TRANSFORMATION 3 moves the nodes of "
                "*INCLUDE_TRANSFORM 1 (part.inc) by its row TRANSL2ND by A3 0 along the line from "
                "node A1 1 to node A2 77, and the deck lacks node 77 (A2)"},
           // The second criterion's Q1 names a curve that the deck lacks.
           Case{
               "*DEFINE_CURVE\n15\n0,1\n1,1\n*MAT_ADD_DAMAGE_DIEM\n1,2\n0.0,15\n0.0,0.0,-15.0\n"
               "0.0,15\n0.0,0.0,-8.0\n*MAT_ELASTIC\n1,7.8e-9,210000,0.3\n*SECTION_SHELL\n1\n"
               "*PART\nq\n1,1,1\n",
               "at.k:16: error 200185: *MAT_ADD_DAMAGE_DIEM of MID 1 names curve or table 8, which "
               "does not exist, in its field Q1"},
           // N2 on the joint's second card, which the read's own error names too.
           Case{"*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,abc\n"
                "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,2,2,0,0,4\n0\n100,5\n",
                "a *CONSTRAINED_JOINT_SPHERICAL_ID whose card at line 9 of at.k holds a field that "
                "the read refused"},
       }) {
    SCOPED_TRACE(c.cards);
    files_.Write("at.k", "*KEYWORD\n" + kMesh + c.cards + "*END\n");
    EXPECT_THAT(Run("at.k", 1), HasSubstr(c.told));
  }
}

// A field of an *INCLUDE_TRANSFORM is told at the card that holds it, behind comment lines too,
// and a file that cannot be opened at its name's line.
TEST_F(Starter, TellsAFieldOfAnIncludeTransformAtItsOwnCard) {
  files_.Write("part.inc", "*KEYWORD\n*NODE\n5,0,0,0\n*END\n");
  files_.Write("at.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n*INCLUDE_TRANSFORM\npart.inc\n"
               "$#  idnoff    ideoff\n       100       100\n$#  idroff\n         0\n"
               "$#  fctmas    fcttim    fctlen    fcttem\n       1.0       1.0       1.0      FtoC\n"
               "$#  tranid\n         9\n"
               "*INCLUDE_TRANSFORM\ngone.inc\n100,100\n0\n1.0,1.0,1.0\n0\n*END\n");
  const std::string told = Run("at.k", 1);
  EXPECT_THAT(told,
              AllOf(HasSubstr("at.k:13: error 200185: *INCLUDE_TRANSFORM 1 (part.inc) names "
                              "transformation 9, which does not exist, in its field TRANID"),
                    HasSubstr("at.k:11: warning 200022: *INCLUDE_TRANSFORM 1 (part.inc): the "
                              "field FCTTEM is not converted"),
                    HasSubstr("at.k:15: error 100002: Cannot open the include file gone.inc")))
      << told;
}

// The sign of a reference field is the "-&NAME" flag: a parameter's own sign is no flag, and the
// -7 it gives is told as one written in the field, which gives no material 7.
TEST_F(Starter, AReferenceFromANegativeParameterIsToldAsANegativeIdWrittenInTheField) {
  WriteDeck("sign.qrn",
            "/PARAMETER/GLOBAL/INTEGER/1\nneg\nNEG       -7\n/PARAMETER/GLOBAL/INTEGER/2\npos\n"
            "POS        7\n"
            "/MAT/LAW1/7\nsteel\n7.8e-9\n210000.0,0.3\n"
            "/PART/1\nwritten\n                  -7\n/PART/2\nnegative\n                &NEG\n"
            "/PART/3\nflagged\n               -&POS\n");
  const std::string out = Run("sign.qrn", 1);
  EXPECT_THAT(out, AllOf(HasSubstr("sign.qrn:19: error 109999: An id cannot be negative (        "
                                   "-7) in field mat_ID of /PART 1 (written)\n"),
                         HasSubstr("sign.qrn:22: error 109999: An id cannot be negative (-7, from "
                                   "parameter NEG) in field mat_ID of /PART 2 (negative)\n"),
                         HasSubstr("  2 \"negative\"\n    material -7 (not defined)\n"),
                         HasSubstr("  3 \"flagged\"\n    material 7 /MAT/LAW1 \"steel\""),
                         // The error says it all: no warning of a /MAT -7 that the deck lacks
                         // follows for the same fields.
                         Not(HasSubstr("names /MAT -7")),
                         HasSubstr("Summary: errors 2, warnings 0,")))
      << out;
}

// A field that the read refuses says what becomes of its card: an LS-DYNA card so refused makes
// nothing, which the count of many said was "read as blank on each"; a block card's field is read
// as blank, and a block list leaves the refused entry out, which its single message did not say.
TEST_F(Starter, ARefusedFieldSaysWhatBecomesOfItsCard) {
  files_.Write("nodes.k", "*KEYWORD\n*NODE\n1,abc,0,0\n2,xyz,0,0\n3,1.0,0,0\n*MAT_ELASTIC\n"
                          "5,7.8e-9,x,0.3\n*MAT_ELASTIC\n6,7.8e-9,y,0.3\n*END\n");
  const std::string dyna = Run("--mesh nodes.k", 1);
  EXPECT_THAT(dyna,
              AllOf(HasSubstr("nodes.k:3: error 100374: A real number is expected, but is not "
                              "valid: abc in field X of *NODE 1; the same field holds no valid "
                              "real number on 2 lines in all, this one and those behind it, and "
                              "each instance that holds one is left out. They are 1 at line 3 and "
                              "2 at line 4.\n"),
                    HasSubstr("nodes.k:7: error 100374: "), HasSubstr(" and 6 at line 9.\n"),
                    Not(HasSubstr("/NODE 1 in")), HasSubstr("/NODE 3 in"),
                    Not(HasSubstr("read as blank"))))
      << dyna;
  WriteDeck("group.qrn", "/NODE\n1,0,0,0\n2,1,0,0\n/GRNOD/NODE/5\nt\n         1       abc\n"
                         "         2\n");
  const std::string block = Run("--write out.qrn group.qrn", 1);
  EXPECT_THAT(block, HasSubstr("group.qrn:12: error 100101: An integer is expected, but is missing "
                               "or not valid: abc in field ids of /GRNOD/NODE 5 (t), an entry that "
                               "is read as blank\n"))
      << block;
  EXPECT_THAT(Written("out.qrn"), HasSubstr("/GRNOD/NODE/5\nt  "));
  EXPECT_THAT(Written("out.qrn"), HasSubstr("\n#      ids\n         1         2\n/NODE\n"));
}

// A message told once for many instances alike names where each of them stands: their ids where
// the keyword's cards have them, else their lines, the file where it is another, twenty of them
// and then how many more.
TEST_F(Starter, CountedMessagesNameTheirInstances) {
  const auto rows = [](int first, int count, const char* format) {
    std::string text;
    for (int id = first; id < first + count; ++id) text += Printf(format, id);
    return text;
  };
  const auto material = [](const char* id) {
    return Printf("/MAT/LAW1%s%s\nm\n              7.8e-6\n               210.0                 0.3\n",
                  *id ? "/" : "", id);
  };
  std::string lines_9_to_27;
  for (int line = 9; line <= 27; ++line) lines_9_to_27 += Printf(" at line %d,", line);
  lines_9_to_27.pop_back();
  const struct {
    const char* name;
    const char* deck;
    std::string text;
    std::string told;
    int exit = 1;
  } kCases[] = {
      {"three bad reals of an LS-DYNA keyword", "deck.k",
       "*KEYWORD\n*NODE\n" + rows(1, 3, "%d,1.0x,2.0,3.0\n") + "*END\n",
       "deck.k:3: error 100374: A real number is expected, but is not valid: 1.0x in field X of "
       "*NODE 1; the same field holds no valid real number on 3 lines in all, this one and those "
       "behind it, and each instance that holds one is left out. They are 1 at line 3, 2 at line 4 "
       "and 3 at line "
       "5.\n"},
      {"more than twenty, one in an include", "deck.k",
       "*KEYWORD\n*INCLUDE\nnodes.k\n*NODE\n" + rows(1, 24, "%d,1.0,2.0z,3.0\n") + "*END\n",
       "nodes.k:3: error 100374: A real number is expected, but is not valid: 2.0z in field Y of "
       "*NODE 100; the same field holds no valid real number on 25 lines in all, this one and "
       "those behind it, and each instance that holds one is left out. They are 100 at line 3, 1 "
       "at deck.k:5, 2 at "
       "deck.k:6, 3 at deck.k:7, 4 at deck.k:8, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, "
       "18, 19 and 5 more.\n"},
      {"bad fields of LS-DYNA definitions, named by id", "deck.k",
       "*KEYWORD\n*MAT_CRUSHABLE_FOAM\n2,1e-9,100.,0.3,7,10.,0.1,0.2\n*MAT_CRUSHABLE_FOAM\n"
       "3,1e-9,100.,0.3,7,10.,0.1,0.2\n*END\n",
       "deck.k:3: error 100373: An integer is expected, but is missing or not valid: 0.2 in field "
       "MODEL of *MAT_CRUSHABLE_FOAM 2; the same field holds no valid integer on 2 lines in all, "
       "this one and those behind it, and each instance that holds one is left out. They are 2 at "
       "line 3 and 3 at "
       "line 5.\n"},
      {"bad fields of LS-DYNA cards of no id, named by line", "deck.k",
       "*KEYWORD\n*BOUNDARY_SPC_SET\n1,0,x,1\n2,0,y,1\n*END\n",
       "deck.k:3: error 100373: An integer is expected, but is missing or not valid: x in field "
       "DOFX of *BOUNDARY_SPC_SET; the same field holds no valid integer on 2 lines in all, this "
       "one and those behind it, and each instance that holds one is left out. They stand at line "
       "3 and at line "
       "4.\n"},
      {"refused ids of an LS-DYNA keyword", "deck.k",
       "*KEYWORD\n*NODE\n" + rows(1, 3, "300000000%d,1.0,2.0,3.0\n") + "*END\n",
       "deck.k:3: error 100323: The card makes no node or element, since its id is not one from 1 "
       "to "
       "2147483647: 3000000001; it and the other cards of the keyword whose "
       "id is refused, 3 in all, make nothing. They stand at line 3, at line 4 and at line 5.\n"},
      {"three bad reals of a block keyword", "deck.qrn",
       "/NODE\n" + rows(1, 3, "%10d                1.0x                 2.0                 3.0\n"),
       "deck.qrn:8: error 100118: A real number is expected, but is not valid: 1.0x in field X "
       "of /NODE 1; the same field holds no valid real number on 3 lines in all, this one and "
       "those behind it, and is read as blank on each. They are 1 at line 8, 2 at line 9 and 3 "
       "at line 10.\n"},
      {"more than twenty bad integers of a block keyword", "deck.qrn",
       "/NODE\n" +
           rows(1, 23, "%9dx                 1.0                 2.0                 3.0\n"),
       "of /NODE; the same field holds no valid integer on 23 lines in all, this one and those "
       "behind it, and is read as blank on each. They stand at line 8," +
           lines_9_to_27 + " and 3 more.\n"},
      {"block cards naming a missing material", "deck.qrn",
       "/MAT/LAW1/1\nm\n              7.8e-6\n               210.0                 0.3\n" +
           rows(1, 3, "/PART/%d\np\n         0         9\n"),
       "deck.qrn:13: warning 100353: /PART/1 (p): mat_ID names /MAT 9, which the deck does not "
       "define; it and the other cards of its keyword whose field names one that the deck does "
       "not define, 3 in all, keep the id as given. They are 1 at line 13 (/MAT 9), 2 at line 16 "
       "(/MAT 9) and 3 at line 19 (/MAT 9).\n",
       0},
      {"block elements naming missing parts", "deck.qrn",
       "/NODE\n         1                 0.0                 0.0                 0.0\n"
       "/SPRING/5\n         1         1         1\n/SPRING/6\n         2         1         1\n"
       "/SPRING/7\n         3         1         1\n",
       "the elements of the keyword name 3 parts in all that the deck does not define, and keep "
       "the ids as given. They are 1 at line 10 (/PART 5), 2 at line 12 (/PART 6) and 3 at line "
       "14 (/PART 7).\n",
       0},
      {"block keywords repeating ids", "deck.qrn",
       material("1") + material("1") + material("2") + material("2") + material("1"),
       "deck.qrn:11: error 100103: /MAT 1 repeats the id of the one on line 7 of deck.qrn, which "
       "is the one that references find; 3 of this kind repeat an id in all, and only that one is "
       "in the model. They are 1 at line 11, 2 at line 19 and 1 at line 23.\n"},
      {"block keywords without an id", "deck.qrn", material("") + material(""),
       "deck.qrn:7: error 100311: /MAT/LAW1 (m) makes nothing in the model, since its keyword "
       "line gives it no id; 2 of this kind in all. They stand at line 7 and at line 11.\n"},
      {"block ids that a sub-model's offset takes out of the range", "deck.qrn",
       "//SUBMODEL/1\nsub\n2100000000         0         0\n/NODE\n" +
           rows(99999991, 3, "%10d                 0.0                 0.0                 0.0\n") +
           "//ENDSUB\n",
       "deck.qrn:11: error 100308: /NODE 99999991 of sub-model 1 takes the id 2199999991 with its "
       "offset 2100000000, which is beyond 2147483647; 3 of this kind in all. They are 99999991 at "
       "line 11, 99999992 at line 12 and 99999993 at line 13.\n"},
      {"LS-DYNA ids that an include's offset takes out of the range", "deck.k",
       "*KEYWORD\n*INCLUDE_TRANSFORM\nfar.k\n2100000000\n\n\n0\n*END\n",
       "far.k:3: error 100309: The offsets of an *INCLUDE_TRANSFORM take an id out of the range of "
       "the starter's ids: *NODE 99999991 of far.k takes the id 2199999991 with the offset "
       "2100000000, which is beyond 2147483647; 2 of this kind in all. They are 99999991 at line 3 "
       "and 99999993 at line 5.\n"},
      {"LS-DYNA elements without a part", "deck.k",
       "*KEYWORD\n*NODE\n1,0,0,0\n*ELEMENT_SHELL\n" + rows(1, 3, "%d,0,1,1,1,1\n") + "*END\n",
       "deck.k:5: error 100112: *ELEMENT_SHELL 1: its PID is blank, 0 or refused and names no "
       "part, and it and the other elements of its keyword whose PID names none, 3 in all, are "
       "left out of the model. They are 1 at line 5, 2 at line 6 and 3 at line 7.\n"},
      // Elements and nodes are named with the lines of their cards, in the deck's order.
      {"LS-DYNA elements naming missing nodes", "deck.k",
       "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*ELEMENT_SHELL\n19,1,1,2,3,99\n"
       "13,1,1,2,3,98\n*ELEMENT_SHELL\n17,1,1,2,3,97\n*END\n",
       "in their field N4, are not converted. They are 19 at line 7 (node 99), 13 at line 8 "
       "(node 98) and 17 at line 10 (node 97).\n"},
      {"LS-DYNA nodes repeating an id", "deck.k",
       "*KEYWORD\n*NODE\n1,0,0,0\n2,0,0,0\n1,1,0,0\n*NODE\n2,0,1,0\n*END\n",
       "deck.k:5: error 200133: *NODE 1 repeats the id of an earlier node; it and the other nodes "
       "of the keyword that repeat an id, 2 in all, are not converted. They are 1 at line 5 and 2 "
       "at line 7.\n"},
      {"LS-DYNA elements repeating an id", "deck.k",
       "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*ELEMENT_BEAM\n4,1,1,2\n4,1,2,3\n"
       "*ELEMENT_BEAM\n4,1,1,3\n*PART\nb\n1\n*END\n",
       "They are 4 at line 8 and 4 at line 10.\n"},
      // The passes meet parts and sets by id: the message stands at the deck's first.
      {"LS-DYNA parts naming missing materials, out of the order of their ids", "deck.k",
       "*KEYWORD\n*PART\np9\n9,1,79\n*PART\np3\n3,1,73\n*END\n",
       "deck.k:4: error 200186: *PART 9 (p9) names material 79, which does not exist; it and the "
       "other cards of its keyword that name a material that does not exist, 2 in all, are "
       "converted without it; the field is MID. They are 9 at line 4 (material 79) and 3 at line "
       "7 (material 73).\n"},
      {"LS-DYNA sets naming missing parts, out of the order of their ids", "deck.k",
       "*KEYWORD\n*SET_PART_LIST\n59\n69\n*SET_PART_LIST\n53\n63\n*END\n",
       "deck.k:4: error 200015: *SET_PART_LIST 59 names part 69, which does not exist; it and the "
       "other sets of its keyword that name a part that does not exist, 2 in all, hold nothing; "
       "the field is PID1. They are 59 at line 4 (part 69) and 53 at line 7 (part 63).\n"},
      {"LS-DYNA keywords that end before a card", "deck.k",
       "*KEYWORD\n" + rows(1, 3, "*SECTION_SHELL\n%d\n") + "*END\n",
       "deck.k:3: warning 100371: The keyword ends before a card of its instance, which is read as "
       "blank; no default gives these values, which are 0: T1, T2, T3, T4, NLOC, MAREA, IDOF of "
       "*SECTION_SHELL 1; the keyword's cards end as early, with the same values left out, in 3 "
       "instances in all, this one and those behind it. They are 1 at line 3, 2 at line 5 and 3 "
       "at line 7.\n",
       0},
      {"the keywords of a case", "deck.k",
       "*KEYWORD\n*CASE_BEGIN_1\n*MAT_ELASTIC\n5,7.8e-6,210.,0.3\n*PART\np\n1,1,5\n"
       "*CASE_END_1\n*END\n",
       "deck.k:2: error 100213: The keywords of a case are left out, and the model is the deck's "
       "base model, which every case shares: the case of *CASE_BEGIN_1 holds 2 keywords. They "
       "stand at line 3 (*MAT_ELASTIC) and at line 5 (*PART).\n"},
  };
  files_.Write("nodes.k", "*KEYWORD\n*NODE\n100,1.0,2.0z,3.0\n*END\n");
  files_.Write("far.k", "*KEYWORD\n*NODE\n99999991,0,0,0\n3,0,0,0\n99999993,0,0,0\n*END\n");
  for (const auto& [name, deck, text, told, exit] : kCases) {
    SCOPED_TRACE(name);
    if (std::string_view(deck).ends_with(".k")) {
      files_.Write(deck, text);
    } else {
      WriteDeck(deck, text);
    }
    const std::string out = Run(std::string("--mesh ") + deck, exit);
    EXPECT_THAT(out, HasSubstr(told)) << out;
  }
}

// A message names each instance as the deck gives it: an id that an include's offset took beyond
// the signed range by its number, a repeated id by each card's own keyword.
TEST_F(Starter, MessagesNameIdsAndKeywordsAsTheDeckGivesThem) {
  files_.Write("big.k", "*KEYWORD\n*NODE\n1,0,0,0\n*SET_NODE_LIST\n1000\n1\n"
                        "*BOUNDARY_SPC_SET\n1000,0,1,1,1\n*END\n");
  const std::string contact = "*NODE\n1,0,0,0\n2,1,0,0\n*SET_NODE_LIST\n1\n1\n*SET_NODE_LIST\n2\n2\n";
  const struct {
    const char* name;
    std::string text;
    std::string told;
  } kCases[] = {
      {"an offset id beyond the signed range",
       "*KEYWORD\n*INCLUDE_TRANSFORM\nbig.k\n2147483000,0,0,0,2147483000\n\n\n*END\n",
       "big.k:8: error 200188: *BOUNDARY_SPC_SET names node set 2147484000, which does not exist"},
      // The reader refuses it, and its error is the card's one message: the card is not converted.
      {"a negative id as written", "*KEYWORD\n*BOUNDARY_SPC_SET\n-5,0,1,1,1\n*END\n",
       "deck.k:3: error 109999: An id cannot be negative (-5) in field NSID of *BOUNDARY_SPC_SET; "
       "the instance that holds it is left out\n"
       "deck.k: warning 200049"},
      {"one id of two keywords",
       "*KEYWORD\n" + contact +
           "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n4\n1,2,4,4\n\n\n"
           "*CONTACT_AUTOMATIC_SINGLE_SURFACE_ID\n4\n1,0,4\n\n\n"
           "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n4\n2,1,4,4\n\n\n*END\n",
       "deck.k:17: error 200023: *CONTACT_AUTOMATIC_SINGLE_SURFACE_ID 4 is defined more than once; "
       "the first is at line 12 of deck.k, a *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID, and this "
       "one is converted as /INTER/TYPE25 5. They are 4 at line 17 (converted as /INTER/TYPE25 5) "
       "and 4 at line 22 (*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID, converted as /INTER/TYPE25 6)"
       ".\n"},
  };
  for (const auto& [name, text, told] : kCases) {
    SCOPED_TRACE(name);
    files_.Write("deck.k", text);
    const std::string out = Run("--mesh deck.k", 1);
    EXPECT_THAT(out, HasSubstr(told)) << out;
  }
}

// A fault that many block cards of a keyword share is told at the first, with its file and line,
// and counted there; a single card is told as it always was. The count changes no exit status.
TEST_F(Starter, BlockCardsOfAKeywordWithOneFaultAreToldAtTheFirstWithTheirCount) {
  const auto part = [](int id, int mat, const char* tail = "") {
    return Printf("/PART/%d\np\n         0%10d%70s\n", id, mat, tail);
  };
  const auto mat = [](int id, const char* tail = "") {
    return Printf(
        "/MAT/LAW1/%d\nm\n              7.8e-6%70s\n               210.0                 0.3\n", id,
        tail);
  };
  const std::string kMissing = "which the deck does not define";
  const std::string kMissingCount =
      "; it and the other cards of its keyword whose field names one that the deck does not "
      "define, %d in all, keep the id as given. They are ";
  const std::string kTail = "the data after the last field of the card is ignored: ";
  const std::string kTailCount =
      "; it and the other cards of its keyword with data after their last field, %d in all, are "
      "read without it. They are 1 at line %d and 2 at line %d.\n";
  files_.Write("e.inc", "");
  const struct {
    const char* name;
    std::string keywords;
    std::vector<std::string> told;
  } kCases[] = {
      {"many cards of one cause",
       mat(1) + part(1, 9) + part(2, 9) + part(3, 9),
       {"deck.qrn:13: warning 100353: /PART/1 (p): mat_ID names /MAT 9, " + kMissing +
        Printf(kMissingCount.c_str(), 3) +
        "1 at line 13 (/MAT 9), 2 at line 16 (/MAT 9) and 3 at line 19 (/MAT 9).\n"}},
      {"two causes of one keyword",
       mat(1) + part(1, 9, "x") + part(2, 9, "w"),
       {"deck.qrn:13: warning 100353: /PART/1 (p): mat_ID names /MAT 9, " + kMissing +
            Printf(kMissingCount.c_str(), 2) + "1 at line 13 (/MAT 9) and 2 at line 16 (/MAT 9).\n",
        "deck.qrn:13: warning 100354: Keyword /PART 1 (p): " + kTail + "x (columns 81 to 90)" +
            Printf(kTailCount.c_str(), 2, 13, 16)}},
      {"two keywords of one cause",
       mat(1, "y") + mat(2, "z") + part(1, 1, "x") + part(2, 2, "w"),
       {"deck.qrn:9: warning 100354: Keyword /MAT/LAW1 1 (m): " + kTail + "y (columns 81 to 90)" +
            Printf(kTailCount.c_str(), 2, 9, 13),
        "deck.qrn:17: warning 100354: Keyword /PART 1 (p): " + kTail + "x (columns 81 to 90)" +
            Printf(kTailCount.c_str(), 2, 17, 20)}},
      {"a single card of each cause",
       mat(1) + part(1, 9) + part(2, 1, "x"),
       {"deck.qrn:13: warning 100350: /PART/1 (p): mat_ID names /MAT 9, " + kMissing + ".\n",
        "deck.qrn:16: warning 109998: Keyword /PART 2 (p): " + kTail + "x (columns 81 to 90)\n"}},
      {"an empty include named three times",
       "#include e.inc\n#include e.inc\n#include e.inc\n",
       {"deck.qrn:7: warning 100356: The include file e.inc is empty: it holds no keyword and no "
        "card, and adds nothing to the model; the deck includes it 3 times in all, and each adds "
        "nothing. They stand at line 7, at line 8 and at line 9.\n"}},
      {"a keyword kept as text",
       "/MAT/LAW999/1\nm\n1.0\n/MAT/LAW999/2\nm\n1.0\n",
       {"deck.qrn:7: warning 100340: Unsupported keyword, not read: /MAT/LAW999/1; it and the "
        "other instances of the keyword, 2 in all, are not read. They are 1 at line 7 and 2 at line "
        "10.\n"}},
      {"an empty include named once",
       "#include e.inc\n",
       {"deck.qrn:7: warning 100105: The include file e.inc is empty: it holds no keyword and no "
        "card, and adds nothing to the model\n"}},
  };
  for (const auto& [name, keywords, told] : kCases) {
    SCOPED_TRACE(name);
    WriteDeck("deck.qrn", keywords);
    const std::string out = Run("deck.qrn");
    for (const std::string& message : told) EXPECT_THAT(out, HasSubstr(message)) << out;
    EXPECT_THAT(out, HasSubstr(Printf("Summary: errors 0, warnings %zu,", told.size()))) << out;
  }
}

// The same for what is told of a whole instance: a part that elements name and the deck lacks, a
// keyword whose cards end early, an obsolete keyword. A single one is told as it always was.
TEST_F(Starter, BlockInstancesOfAKeywordWithOneFaultAreToldAtTheFirstWithTheirCount) {
  // Each block's keyword line ends with the part of its element.
  const auto shells = [](std::initializer_list<const char*> parts) {
    std::string text = "/NODE\n";
    for (int node = 1; node <= 4; ++node)
      text += Printf("%10d%20s%20s%20s\n", node, "0.", "0.", "0.");
    int id = 0;
    for (const char* part : parts)
      text += Printf("/SHELL/%s\n%10d%10d%10d%10d%10d\n", part, ++id, 1, 2, 3, 4);
    return text;
  };
  const std::string kMissingPart =
      "warning 100350: /SHELL 1: the part of its keyword line names /PART 5, which the deck does "
      "not define";
  const std::string kIncomplete =
      "Keyword /MAT/LAW1 with id 1 is incomplete: the next keyword stands where a card is expected";
  const std::string kObsolete = "deck.qrn:7: warning 109998: /LEVSET/SEG keyword is obsolete\n";
  const auto obsolete = [](int id) { return Printf("/LEVSET/SEG/%d\nt\n         1\n", id); };
  const struct {
    const char* name;
    std::string keywords;
    std::vector<std::string> told;
    int errors;
  } kCases[] = {
      {"elements naming three parts the deck lacks",
       shells({"5", "6", "5", "7"}),
       {"deck.qrn:13: warning 100357: /SHELL 1: the part of its keyword line names /PART 5, which "
        "the deck does not define; the elements of the keyword name 3 parts in all that the deck "
        "does not define, and keep the ids as given. They are 1 at line 13 (/PART 5), 2 at line 15 "
        "(/PART 6) and 4 at line 19 (/PART 7).\n"},
       0},
      {"elements naming one part the deck lacks",
       shells({"5", "5"}),
       {"deck.qrn:13: " + kMissingPart + ".\n"},
       0},
      {"keyword lines of three blocks that give no part",
       shells({"5x", "6x", "&Q", "9x", "&Q"}),
       {"deck.qrn:12: error 100117: An integer is expected, but is missing or not valid: 5x on the "
        "keyword line /SHELL/5x; the same field holds no valid integer on 3 lines in all, this one "
        "and those behind it, and is read as blank on each. They stand at line 12, at line 14 and at line 18.\n",
        "deck.qrn:16: error 100119: The parameter Q in the keyword line /SHELL/&Q, which this card "
        "needs declared above it, is not defined; the same field names it on 2 lines in all, this "
        "one and those behind it. They stand at line 16 and at line 20.\n"},
       2},
      {"keyword line of one block that gives no part",
       shells({"5x"}),
       {"deck.qrn:12: error 100101: An integer is expected, but is missing or not valid: 5x on the "
        "keyword line /SHELL/5x\n"},
       1},
      {"three incomplete instances",
       "/MAT/LAW1/1\nm\n/MAT/LAW1/2\nm\n/MAT/LAW1/3\nm\n",
       {"deck.qrn:8: error 100359: " + kIncomplete +
        "; it and the other instances of the keyword that end so, 3 in all, lack the values of "
        "their missing cards. They are 1 at line 8, 2 at line 10 and 3 at line 12.\n"},
       1},
      {"one incomplete instance",
       "/MAT/LAW1/1\nm\n",
       {"deck.qrn:8: error 109999: " + kIncomplete + "\n"},
       1},
      // The keyword that is not read gives the count.
      {"three obsolete instances",
       obsolete(1) + obsolete(2) + obsolete(3),
       {kObsolete,
        "deck.qrn:7: error 100340: Unsupported keyword, not read: /LEVSET/SEG/1; it and "
        "the other instances of the keyword, 3 in all, are not read. They are 1 at line 7, 2 at line "
        "10 and 3 at line 13.\n"},
       1},
      {"one obsolete instance",
       obsolete(1),
       {kObsolete, "deck.qrn:7: error 100210: Unsupported keyword, not read: /LEVSET/SEG/1\n"},
       1},
  };
  for (const auto& [name, keywords, told, errors] : kCases) {
    SCOPED_TRACE(name);
    WriteDeck("deck.qrn", keywords);
    const std::string out = Run("deck.qrn", errors == 0 ? 0 : 1);
    for (const std::string& message : told) EXPECT_THAT(out, HasSubstr(message)) << out;
    EXPECT_THAT(
        out, HasSubstr(Printf("Summary: errors %d, warnings %zu,", errors, told.size() - errors)))
        << out;
  }
}

// A keyword whose cards are read a second time, once a parameter is known that decides how they
// read, counts its faults once, with those of the other instances of its keyword: whether it is
// deferred at its first reading, or read again at the end of the read since a sub-model declares
// the parameter later. Sub-model keywords that name a parameter count together too.
TEST_F(Starter, AKeywordReadTwiceCountsItsFaultsOnceWithTheOthers) {
  // The count of variables comes from the card: a parameter there defers the keyword.
  const auto history = [](int id, const char* count, const char* tail) {
    return Printf("/TH/PART/%d\nt\n%10s%10s\n       DEF\n\n", id, count, tail);
  };
  const auto material = [](int id, const char* density, const char* modulus) {
    return Printf("/MAT/LAW1/%d\nm\n%20s\n%20s                 0.3\n", id, density, modulus);
  };
  const std::string kGlobal = "/PARAMETER/GLOBAL/INTEGER/1\nn\nN          1\n";
  const std::string kLocal = "/PARAMETER/LOCAL/INTEGER/2\nn\nN          1\n";
  const std::string kSubmodel = "//SUBMODEL/1\nA\n100,1000\n#include s.inc\n//ENDSUB\n";
  const auto tail = [](const char* place, const char* entity, const char* data, int count,
                       const char* lines) {
    return Printf(
        "%s: warning 100354: Keyword /TH/PART %s: the data after the last field of "
        "the card is ignored: %s; it and the other cards of its keyword with data after "
        "their last field, %d in all, are read without it. They are %s.\n",
        place, entity, data, count, lines);
  };
  // A sub-model's card is named by the id that its offset gives it and by the one it writes.
  constexpr const char* kMoved = "101 (t, 1 as written, moved by the offset 100)";
  const struct {
    const char* name;
    std::string keywords;
    std::string include;
    std::string told;
  } kCases[] = {
      {"deferred between two others",
       history(1, "1", "x") + history(2, "&N", "y") + history(3, "1", "z") + kGlobal, "",
       tail("deck.qrn:9", "1 (t)", "x (columns 11 to 20)", 3,
            "1 at line 9, 2 at line 14 and 3 at line 19")},
      {"deferred after the first",
       material(1, "7.8q-6", "210.0") + material(2, "7.8q-6", "&E") +
           "/PARAMETER/GLOBAL/REAL/1\ne\nE         210.0\n",
       "",
       "deck.qrn:9: error 100118: A real number is expected, but is not valid: 7.8q-6 in field "
       "Init. dens. of /MAT/LAW1 1 (m); the same field holds no valid real number on 2 lines in "
       "all, this one and those behind it, and is read as blank on each. They are 1 at line 9 and "
       "2 at line 13.\n"},
      {"a sub-model's first, read again", kGlobal + kSubmodel,
       history(1, "&N", "x") + history(2, "1", "y") + history(3, "1", "z") + kLocal,
       tail("s.inc:3", kMoved, "x (columns 11 to 20)", 3,
            "101 at line 3, 102 at line 8 and 103 at line 13")},
      {"a sub-model's keywords that name a parameter", kGlobal + kSubmodel,
       history(1, "&N", "x") + history(2, "&N", "y") + history(3, "&N", "z"),
       tail("s.inc:3", kMoved, "x (columns 11 to 20)", 3,
            "101 at line 3, 102 at line 8 and 103 at line 13")},
  };
  for (const auto& [name, keywords, include, told] : kCases) {
    SCOPED_TRACE(name);
    files_.Write("s.inc", include);
    WriteDeck("deck.qrn", keywords);
    const bool is_error = told.find(": error ") != std::string::npos;
    const std::string out = Run("deck.qrn", is_error ? 1 : 0);
    EXPECT_THAT(out, HasSubstr(told)) << out;
    EXPECT_THAT(out, HasSubstr(is_error ? "Summary: errors 1, warnings 0,"
                                        : "Summary: errors 0, warnings 1,"))
        << out;
  }
}

// The same holds for the cards of an LS-DYNA keyword that the deck gives in many blocks, a *PART
// for each part: a field fault is counted over the whole read, not block by block.
TEST_F(Starter, LsDynaKeywordsGivenInManyBlocksCountAFieldFaultTogether) {
  const auto part = [](int id, const char* secid) {
    return Printf("*PART\np\n%10d%10s%10d\n", id, secid, 1);
  };
  const std::string head =
      "*KEYWORD\n*MAT_ELASTIC\n         1    7.8e-6     210.0       0.3\n*SECTION_SHELL\n"
      "         1         2       1.0         3\n       1.5       1.5       1.5       1.5\n";
  const std::string kBad =
      ": error %s: An integer is expected, but is missing or not valid: a1 in "
      "field SECID of *PART 1 (p)";
  const struct {
    const char* name;
    std::string keywords;
    std::string told;
    int errors;
  } kCases[] = {
      {"three blocks", part(1, "a1") + part(2, "a2") + part(3, "a3"),
       Printf(("deck.k:9" + kBad).c_str(), "100373") +
           "; the same field holds no valid integer on 3 lines in all, this one and those behind "
           "it, and each instance that holds one is left out. They are 1 at line 9, 2 at line 12 "
           "and 3 at line "
           "15.\n",
       1},
      {"one block", part(1, "a1") + part(2, "1"),
       Printf(("deck.k:9" + kBad).c_str(), "100101") + "; the instance that holds it is left out\n",
       1},
  };
  for (const auto& [name, keywords, told, errors] : kCases) {
    SCOPED_TRACE(name);
    files_.Write("deck.k", head + keywords + "*END\n");
    const std::string out = Run("deck.k", 1);
    EXPECT_THAT(out, HasSubstr(told)) << out;
    EXPECT_THAT(out, HasSubstr(Printf("Summary: errors %d,", errors))) << out;
  }
}

// An entity that references name by id makes nothing without one: a *PART whose PID is blank had
// become a part 2 that the deck never had, and a curve without LCID a /FUNCT 1.
TEST_F(Starter, AnEntityWhoseIdFieldIsBlankOr0MakesNothing) {
  files_.Write("noid.k", R"(*KEYWORD
*PART
plate
,1,1
*SECTION_SHELL
1
1.0
*MAT_ELASTIC
0,7.85e-9,210000.0,0.3
*MAT_ELASTIC
1,7.85e-9,210000.0,0.3
*DEFINE_CURVE

0.0,0.0
*SET_NODE_LIST
0
1
*DEFINE_BOX
,0.0,1.0,0.0,1.0,0.0,1.0
*DEFINE_VECTOR
0,0.0,0.0,0.0,1.0,0.0,0.0
*NODE
1,0.0,0.0,0.0
*END
)");
  const std::string out = Run("--mapping map.txt noid.k", 1);
  EXPECT_THAT(out, Not(ContainsRegex("  /(PART|FUNCT|SET|BOX|SKEW) ")));
  constexpr std::string_view kMakesNothing =
      ": error 100310: The keyword instance makes nothing in the model, since its id field gives "
      "no id: field ";
  const struct {
    int line;
    std::string_view text;
  } kCases[] = {
      {4, "PID of *PART (plate) is blank\n"}, {9, "MID of *MAT_ELASTIC holds 0\n"},
      {13, "LCID of *DEFINE_CURVE is blank\n"}, {16, "SID of *SET_NODE_LIST holds 0\n"},
      {19, "BOXID of *DEFINE_BOX is blank\n"}, {21, "VID of *DEFINE_VECTOR holds 0\n"},
  };
  for (const auto& expected : kCases) {
    EXPECT_THAT(out, HasSubstr("noid.k:" + std::to_string(expected.line) +
                               std::string(kMakesNothing) + std::string(expected.text)));
  }

  // A negative id is none either: it had become a part 4294967291. A *PART without any card, whose
  // PID is left out with its title, had become a part 0, which the converter made /PART 1.
  files_.Write("negative.k",
               "*KEYWORD\n*PART\nneg\n-5,1,1\n*MAT_ELASTIC\n-3,7.85e-9,210000.0,0.3\n"
               "*SET_NODE_LIST\n-2\n1\n*PART\n*NODE\n1,0.0,0.0,0.0\n*END\n");
  const std::string negative = Run("negative.k", 1);
  EXPECT_THAT(
      negative,
      AllOf(
          Not(ContainsRegex("  /(PART|MAT|SET) ")),
          HasSubstr("negative.k:4" + std::string(kMakesNothing) + "PID of *PART (neg) holds -5\n"),
          HasSubstr("negative.k:6" + std::string(kMakesNothing) + "MID of *MAT_ELASTIC holds -3\n"),
          HasSubstr("negative.k:8" + std::string(kMakesNothing) +
                    "SID of *SET_NODE_LIST holds -2\n"),
          HasSubstr("negative.k:10" + std::string(kMakesNothing) + "PID of *PART is blank\n")));

  // So with a block keyword line that gives 0 or no id.
  WriteDeck("noid.qrn", "/PART/0\nplate\n1,1\n/PART\nrib\n1,1\n/MAT/LAW1/0\nsteel\n7.8e-9\n"
                        "210000.0,0.3\n/PART/3\nkept\n1,1\n");
  EXPECT_THAT(Run("noid.qrn", 1),
              AllOf(HasSubstr("  3 \"kept\"\n"), Not(HasSubstr("  0 \"")),
                    HasSubstr("noid.qrn:7: error 100311: /PART (plate) makes nothing in the model, "
                              "since its keyword line gives it no id; 2 of this kind in all. They "
                              "stand at line 7 and at line 10.\n"),
                    HasSubstr("noid.qrn:13: error 100311: /MAT/LAW1 (steel) makes nothing")));
}

// A refused field never gives its leading number: it is not what the deck means, and 7.85 would
// make the steel a million times too dense. A block card keeps the field at its default; an
// LS-DYNA card so refused makes nothing, and a node keeps the field at 0.
TEST_F(Starter, ARefusedFieldDoesNotGiveItsLeadingNumber) {
  files_.Write("rho.k", "*KEYWORD\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.5e-,1.5,1.5,1.5\n"
                        "*MAT_ELASTIC\n1,7.85x-6,210000.0,0.3\n*NODE\n1,1.0x,2.0,3.0\n*END\n");
  const std::string dyna = Run("--mesh rho.k", 1);
  // The LS-DYNA node is left out as any instance of a refused field; the block one is kept.
  EXPECT_THAT(dyna, AllOf(Not(HasSubstr("  /NODE 1 ")),
                          HasSubstr("    material 0 (not defined)\n    property 0 (not defined)\n"),
                          HasSubstr("rho.k:9: error 100102: "), Not(HasSubstr("7.8500E+00"))));
  WriteDeck("rho.qrn", "/NODE\n1,7.85e-,2.0,3.0\n/MAT/LAW1/1\nsteel\n7.85e-\n210000.0,0.3\n");
  const std::string block = Run("--mesh rho.qrn", 1);
  EXPECT_THAT(block, AllOf(HasSubstr("  /NODE 1 in 0:  0.0000000E+00  2.0000000E+00"),
                           HasSubstr("rho.qrn:11: error 100102: "),
                           HasSubstr("rho.qrn:8: error 100102: "), Not(HasSubstr("7.8500E+00"))));
}

// A number beyond what its field can hold is refused under the same message as text in a number
// field, with its field and entity, in both formats.
TEST_F(Starter, ANumberBeyondItsFieldIsToldAsABadField) {
  files_.Write("range.k", "*KEYWORD\n*PART\np\n1,3000000000,1\n*MAT_ELASTIC\n1,1e309,210.0,0.3\n"
                          "*END\n");
  EXPECT_THAT(
      Run("range.k", 1),
      AllOf(HasSubstr("range.k:4: error 100101: An integer is expected, but is missing or not "
                      "valid: 3000000000 in field SECID of *PART 1 (p), which is more than the "
                      "field can hold; the instance that holds it is left out\n"),
            HasSubstr("range.k:6: error 100102: A real number is expected, but is not valid: 1e309 "
                      "in field RO of *MAT_ELASTIC 1, which is more than the field can hold; the "
                      "instance that holds it is left out\n"),
            Not(HasSubstr("109999"))));
  WriteDeck("range.qrn", "/MAT/LAW1/1\nsteel\n1e400\n210000.0,0.3\n/PART/1\np\n3000000000,1\n");
  EXPECT_THAT(
      Run("range.qrn", 1),
      AllOf(HasSubstr("range.qrn:9: error 100102: A real number is expected, but is not valid: "
                      "1e400 in field Init. dens. of /MAT/LAW1 1 (steel), which is more than the "
                      "field can hold\n"),
            HasSubstr("range.qrn:13: error 100101: An integer is expected, but is missing or not "
                      "valid: 3000000000 in field prop_ID of /PART 1 (p), which is more than the "
                      "field can hold\n"),
            Not(HasSubstr("109999"))));
}

// An input unit that the format does not know is taken as the default one, so the deck's values
// would be read in another unit: an error, as in an LS-DYNA deck.
TEST_F(Starter, AnUnknownInputUnitOfABlockDeckIsAnError) {
  files_.Write("units.qrn", "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nton,mm,ms\nkg,mm,ms\n/END\n");
  EXPECT_THAT(Run("units.qrn", 1),
              HasSubstr("units.qrn:5: error 109999: Unit system found in the imported deck is "
                        "unsupported: (Found ton)"));
}

// An include file that holds nothing, or comments alone, may be one cut short or the wrong one.
TEST_F(Starter, WarnsOfAnEmptyIncludeFileAtTheLineThatNamesIt) {
  files_.Write("empty.k", "");
  files_.Write("remarks.k", "$ nodes to come\n$\n\n");
  files_.Write("nodes.k", "*NODE\n1,0.0,0.0,0.0\n");
  files_.Write("main.k", "*KEYWORD\n*INCLUDE\nempty.k\n*INCLUDE\nremarks.k\n*INCLUDE\nnodes.k\n*END\n");
  EXPECT_THAT(Run("main.k"),
              AllOf(HasSubstr("main.k:3: warning 100105: The include file empty.k is empty"),
                    HasSubstr("main.k:5: warning 100105: The include file remarks.k is empty"),
                    Not(HasSubstr("nodes.k is empty"))));
  // Named again, it is told once with the count of its names, as in a block deck.
  files_.Write("again.k",
               "*KEYWORD\n*INCLUDE\nempty.k\n*INCLUDE\nremarks.k\n*INCLUDE\nempty.k\n"
               "*INCLUDE\nempty.k\n*END\n");
  EXPECT_THAT(Run("again.k"),
              AllOf(HasSubstr("again.k:3: warning 100356: The include file empty.k is empty: it "
                              "holds no keyword and no card, and adds nothing to the model; the "
                              "deck includes it 3 times in all, and each adds nothing. They "
                              "stand at line 3, at line 7 and at line 9.\n"),
                    HasSubstr("again.k:5: warning 100105: The include file remarks.k is empty"),
                    HasSubstr("Summary: errors 0, warnings 3,")));
  files_.Write("empty.inc", "");
  files_.Write("remarks.inc", "# nodes to come\n\n");
  files_.Write("nodes.inc", "/NODE\n1,0.0,0.0,0.0\n");
  WriteDeck("main.qrn", "#include empty.inc\n#include remarks.inc\n#include nodes.inc\n");
  EXPECT_THAT(Run("main.qrn"),
              AllOf(HasSubstr("main.qrn:7: warning 100105: The include file empty.inc is empty"),
                    HasSubstr("main.qrn:8: warning 100105: The include file remarks.inc is empty"),
                    Not(HasSubstr("nodes.inc is empty"))));
}

// The two fields of a curve's point are named as the comment line over them names them.
TEST_F(Starter, NamesEachFieldOfACurvesPointAfterItsColumn) {
  WriteDeck("curve.qrn", "/FUNCT/1\ncurve\n#                  X                   Y\n"
                         "               1.0e-                 2.0\n"
                         "                 2.0               3.0e+\n");
  EXPECT_THAT(Run("curve.qrn", 1),
              AllOf(HasSubstr("curve.qrn:10: error 100102: A real number is expected, but is not "
                              "valid: 1.0e- in field X of /FUNCT 1 (curve)\n"),
                    HasSubstr("curve.qrn:11: error 100102: A real number is expected, but is not "
                              "valid: 3.0e+ in field Y of /FUNCT 1 (curve)\n")));
}

// Every kind whose ids name one entity each is held to them, not only parts, curves and sets.
// A field that holds no number is told by the name that the deck's comment line gives it, with
// the entity whose card it is, in either format.
TEST_F(Starter, NamesTheDecksFieldAndItsEntityInTheMessagesOfAField) {
  files_.Write("fields.k", R"(*KEYWORD
*SECTION_SHELL_TITLE
Sheet
         1       abc     0.833         5
*MAT_ELASTIC_TITLE
Steel
         1  7.85e-6x     210.0       0.3
*DEFINE_BOX
         3       0.0       1.0       0.0       1.0       0.0       1.0        77
*CONTROL_SHELL
        20         0        -1         0         2         2         1         0
       1.0         0         0         1         0         1         1         0
*END
)");
  // A card of an older layout shows the columns of the fields that the current one has not, and
  // the names of those fields where the descriptor knows them.
  EXPECT_THAT(Run("fields.k", 1),
              AllOf(HasSubstr("fields.k:9: warning 109998: Keyword *DEFINE_BOX 3: the data after "
                              "the last field of the card is ignored: 77 (columns 71 to 80)\n"),
                    HasSubstr("fields.k:12: warning 109998: Keyword *CONTROL_SHELL: the data "
                              "after the last field of the card is ignored: 1         1         0 "
                              "(columns 51 to 80, which NFAIL1, NFAIL4 and PSNFAIL of another "
                              "layout of the card give)\n"),
                    HasSubstr("fields.k:4: error 100101: An integer is expected, but is missing "
                              "or not valid: abc in field ELFORM of *SECTION_SHELL_TITLE 1 "
                              "(Sheet); the instance that holds it is left out\n"),
                    HasSubstr("fields.k:7: error 100102: A real number is expected, but is not "
                              "valid: 7.85e-6x in field RO of *MAT_ELASTIC_TITLE 1 (Steel); the "
                              "instance that holds it is left out\n")));
  WriteDeck("fields.qrn", "/PROP/TYPE1/3\nsheet\n        24\n         5             1.5x\n"
                          "/BCS/4\nclamp\n     1 2\n");
  EXPECT_THAT(Run("fields.qrn", 1),
              AllOf(HasSubstr("fields.qrn:10: error 100102: A real number is expected, but is not "
                              "valid: 1.5x in field Thick of /PROP/TYPE1 3 (sheet)\n"),
                    HasSubstr("fields.qrn:13: error 100101: An integer is expected, but is missing "
                              "or not valid: 1 2 in field dof1 of /BCS 4 (clamp)\n")));
}

// A square shell of *SECTION_SHELL_TITLE 1 (Sheet), of ELFORM `elform` and an EDGSET of 7, beside
// node set `set`.
std::string SquareOfATitledSection(std::string_view elform, int set) {
  return std::string(R"(*KEYWORD
*NODE
1,0.0,0.0,0.0
2,1.0,0.0,0.0
3,1.0,1.0,0.0
4,0.0,1.0,0.0
*SET_NODE_LIST
)") + std::to_string(set) + R"(
1
*PART
p
1,1,1
*SECTION_SHELL_TITLE
Sheet
1,)" + std::string(elform) + R"(,1.0
1.0,1.0,1.0,1.0,0.0,0.0,0.0,7
*MAT_ELASTIC
1,7.85e-9,210000.,0.3
*ELEMENT_SHELL
1,1,1,2,3,4
*END
)";
}

// One card is named one way by every message, the read's and the conversion's: by its keyword as
// the deck writes it, which a search of the deck finds.
TEST_F(Starter, NamesACardByItsKeywordAsWrittenInEveryMessage) {
  files_.Write("titled.k", SquareOfATitledSection("abc", 7));
  EXPECT_THAT(Run("titled.k", 1),
              AllOf(HasSubstr("error 100101: An integer is expected, but is missing or not valid: "
                              "abc in field ELFORM of *SECTION_SHELL_TITLE 1 (Sheet); the instance "
                              "that holds it is left out\n"),
                    HasSubstr("error 200256: *PART 1 (p) names section 1, a *SECTION_SHELL_TITLE "
                              "whose card at line 15 of titled.k holds a field that the read "
                              "refused")));
}

// A message about a field stands at the line of the card that holds it, past a title card, a
// comment line and the cards before it, and so does each card that a counted message names.
TEST_F(Starter, TellsAFieldAtTheLineOfItsOwnCard) {
  files_.Write("cards.k", R"(*KEYWORD
*CONTROL_UNITS
mm,ms,kg
*NODE
1,0,0,0
2,1,0,0
3,1,1,0
4,0,1,0
*PART
p
1,1,1
*SECTION_SHELL_TITLE
sheet
1,2
$ the thicknesses, and the degrees of freedom
1.0,1.0,1.0,1.0,,,2.0,5
*SECTION_SHELL
2,2
1.0,1.0,1.0,1.0,,,2.0
*PART
q
2,2,1
*MAT_PIECEWISE_LINEAR_PLASTICITY
1,7.8e-9,210000.,0.3,200.,0.,0.
0.,0.,9,0
0.,0.2,0.1,0.3
200.,250.,300.,350.
*ELEMENT_SHELL
1,1,1,2,3,4
2,2,1,2,3,4
*END
)");
  const std::string output = Run("cards.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("cards.k:16: error 200185: *SECTION_SHELL_TITLE 1 (sheet) names node "
                              "set 5, which does not exist, in its field EDGSET"),
                    HasSubstr("cards.k:16: warning 200022: *SECTION_SHELL_TITLE 1 (sheet): the "
                              "field IDOF is not converted. 2 cards give it: 1 at line 16 and 2 at "
                              "line 19.\n"),
                    HasSubstr("cards.k:25: error 200105: *MAT_PIECEWISE_LINEAR_PLASTICITY 1 names "
                              "curve 9, which does not exist; it takes the yield curve of its pairs "
                              "EPS and ES for LCSS instead.\n")))
      << output;
}

// A message about a row of a list stands at that row's line, and one about a field that shares its
// columns with another at that field's card.
TEST_F(Starter, TellsARowOfAListAndASharedFieldAtTheirOwnLines) {
  // A part of one triangle, whose *PART card ends at line 4 and its element at line 13.
  const std::string kShellPart =
      "*PART\np\n1,1,5\n*SECTION_SHELL\n1\n1.0\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,3\n";
  const struct {
    const char* name;
    std::string deck;
    std::string told;
    int exit = 1;
  } kCases[] = {
      {"a history's node that the deck lacks, on its third card",
       "*NODE\n1,0,0,0\n2,1,0,0\n*DATABASE_HISTORY_NODE_ID\n1,first\n2,second\n77,third\n",
       "rows.k:8: error 200185: *DATABASE_HISTORY_NODE_ID names node 77, which does not exist, in "
       "its field ID; it is converted without it.\n"},
      {"a final geometry's node that the deck lacks, on its second row",
       "*NODE\n1,0,0,0\n*DEFINE_CURVE\n9\n0,0\n1,1\n*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n1,9\n"
       "1,0,0,0\n77,0,0,0\n",
       "rows.k:11: error 200185: *BOUNDARY_PRESCRIBED_FINAL_GEOMETRY names node 77, which does not "
       "exist, in its field NID; it is converted without it.\n"},
      {"a honeycomb's LCA, whose sign is a flag, on its second card",
       "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
       "*PART\np\n1,1,1\n*SECTION_SOLID\n1\n*MAT_HONEYCOMB\n"
           "$ mid ro e pr sigy vf mu bulk\n1,1e-9,1000,0.3,10,0.2,0.05\n$ lca lcb\n"
           "-5,5,5,5,5,5,5,5\n100,100,100,50,50,50\n*DEFINE_CURVE\n5\n0,0\n1,1\n"
           "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n",
       "rows.k:20: warning 200022: *MAT_HONEYCOMB 1: the field LCA is not converted.\n", 0},
      {"a 3D table's layer on the second line of its free list",
       "*NODE\n1,0,0,0\n*DEFINE_TABLE_3D\n70\n10.0,20\n20.0,88\n*DEFINE_CURVE\n20\n0,0\n1,1\n",
       "rows.k:7: error 200185: *DEFINE_TABLE_3D 70 names table 88, which does not exist, in its "
       "field TBID; it is converted without it.\n"},
      // A field not converted that a later row gives stands at that row, not at the first.
      {"an initial stress's history variables, on its second element's card",
       "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,1,1,2,3,4\n"
       "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,2e5,0.3\n"
       "*INITIAL_STRESS_SHELL\n1,1,1\n0,1,2,3,4,5,6,0.1\n2,1,1,1\n0,1,2,3,4,5,6,0.1\n7\n",
       "rows.k:21: warning 200022: *INITIAL_STRESS_SHELL: the field NHISV is not converted.\n", 0},
      {"an initial stress's history variables that each element gives, on the first's card",
       "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,1,1,2,3,4\n"
       "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,2e5,0.3\n"
       "*INITIAL_STRESS_SHELL\n1,1,1,1\n0,1,2,3,4,5,6,0.1\n7\n2,1,1,1\n0,1,2,3,4,5,6,0.1\n7\n",
       "rows.k:19: warning 200022: *INITIAL_STRESS_SHELL: the field NHISV is not converted.\n", 0},
      {"an initial strain's local frame, on its second element's card",
       "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,1,1,2,3,4\n"
       "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,2e5,0.3\n"
       "*INITIAL_STRAIN_SHELL\n1,1,1\n0.1,0,0,0,0,0,0\n2,1,1,0,,,,1\n0.1,0,0,0,0,0,0\n",
       "rows.k:21: warning 200022: *INITIAL_STRAIN_SHELL: the field ILOCAL is not converted.\n", 0},
      {"a segment's attribute on a general set's second clause",
       "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*SET_SEGMENT_GENERAL\n6\nSEG,1,2,3,4\n"
       "SEG,1,2,3,4,9\n",
       "rows.k:10: warning 200022: *SET_SEGMENT_GENERAL 6: the field E5 is not converted.\n", 0},
      {"a final geometry's second node that the deck lacks, on a later row than the first",
       "*NODE\n1,0,0,0\n2,1,0,0\n*DEFINE_CURVE\n9\n0,0\n1,1\n*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n"
       "1,9\n77,0,0,0\n2,0,0,0\n78,0,0,0\n",
       "rows.k:11: error 200220: *BOUNDARY_PRESCRIBED_FINAL_GEOMETRY names node 77, which does not "
       "exist, in its field NID; 2 of the node ids that it names there do not exist, and it is "
       "converted without them. They are 77 at line 11 and 78 at line 13.\n"},
      {"a composite part's ply material that the deck lacks, on its second line of plies",
       "*PART_COMPOSITE\nc\n1\n1,1.0,0.0,,1,1.0,0.0\n1,1.0,0.0,,9,1.0,0.0\n*MAT_ELASTIC\n"
       "1,7.8e-6,210.,0.3\n",
       "rows.k:6: error 200185: *PART_COMPOSITE 1 (c) names material 9, which does not exist, in "
       "its field MID2 of ply 4; it is converted without it.\n"},
      // Fields that the messages name in their own words, on the card after the first.
      {"a material whose table LCSS holds no curve",
       kShellPart + "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,12\n"
                    "*DEFINE_TABLE\n12\n1.0\n*DEFINE_CURVE\n14\n0,0\n1,abc\n",
       "rows.k:16: error 200004: *MAT_PIECEWISE_LINEAR_PLASTICITY 5 was not converted: its table "
       "LCSS 12 holds no curve of the yield stress.\n"},
      {"a material of a table of tables LCSS, of which one level is taken",
       kShellPart + "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,70\n"
                    "*DEFINE_TABLE_3D\n70\n10.0,20\n20.0,21\n*DEFINE_TABLE\n20\n1.0\n"
                    "*DEFINE_CURVE\n22\n0,1\n1,2\n*DEFINE_TABLE\n21\n1.0\n*DEFINE_CURVE\n23\n0,1\n"
                    "1,2\n",
       "rows.k:16: warning 200125: *MAT_PIECEWISE_LINEAR_PLASTICITY 5 gives 2 tables of its table "
       "of tables LCSS 70,",
       0},
      {"a part whose material made nothing for it, by its MID",
       kShellPart + "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,12\n"
                    "*DEFINE_TABLE\n12\n1.0\n*DEFINE_CURVE\n14\n0,0\n1,abc\n",
       "rows.k:4: error 200193: *PART 1 (p) names *MAT_PIECEWISE_LINEAR_PLASTICITY 5 (MID), which "
       "made no material for it:"},
      {"a part whose section is for other elements, by its SECID",
       "*PART\np\n1,1,1\n*SECTION_BEAM\n1,1\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*NODE\n1,0,0,0\n"
       "2,1,0,0\n3,1,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,3\n",
       "rows.k:4: error 200195: *PART 1 (p) gives *SECTION_BEAM 1 (SECID) to its one "
       "*ELEMENT_SHELL element:"},
  };
  for (const auto& [name, deck, told, exit] : kCases) {
    SCOPED_TRACE(name);
    files_.Write("rows.k", "*KEYWORD\n" + deck + "*END\n");
    const std::string output = Run("rows.k", exit);
    EXPECT_THAT(output, HasSubstr(told)) << output;
  }
}

// What a list names and the deck lacks stands at the card that holds it, with the deck's field: a
// set's member, several of them with the line of each, a history's ids, an initial state's element
// or set on the cards of its second row. They stood at the first card of the keyword.
// A section in a moving system (ITYPE 2) takes the nodes of the system's skew as its frame, whose x
// axis runs from N1 to N2: where DIR makes that the system's y or z axis, its forces stand in
// other axes than LS-DYNA's, and that is told. DIR X keeps the system's axes.
TEST_F(Starter, TellsASectionInAMovingSystemWhoseNodesGiveAnotherAxis) {
  for (const std::string axis : {"X", "Y", "Z"}) {
    files_.Write("section.k",
                 "*KEYWORD\n*NODE\n11,5,0,0\n12,5,1,0\n13,5,0,1\n*DEFINE_COORDINATE_NODES\n"
                 "8,11,12,13,1," +
                     axis +
                     "\n*DATABASE_CROSS_SECTION_PLANE_ID\n1\n0,0,0,0,0,0,1\n1,0,0,2,3,8,2\n"
                     "*END\n");
    if (axis == "X") {
      EXPECT_THAT(Run("section.k"), Not(HasSubstr("200263")));
      continue;
    }
    const std::string out = Run("--write written.qrn section.k", 1);
    EXPECT_THAT(out, HasSubstr("section.k:11: error 200263: *DATABASE_CROSS_SECTION_PLANE_ID 1: "
                               "ID names coordinate system 8, a moving one whose DIR " +
                               axis + " makes N1 to N2 its " +
                               (axis == "Y" ? "y" : "z") +
                               " axis, where the section's frame takes N1 to N2 as its x axis: "
                               "its forces stand in other axes than the system's.\n"))
        << out;
    // The section is made all the same, on the system's nodes.
    EXPECT_THAT(Written("written.qrn"),
                HasSubstr("# node_ID1  node_ID2  node_ID3  grnod_ID    Iframe  Frame_ID\n"
                          "        11        12        13"));
  }
}

TEST_F(Starter, TellsAMissingMemberOfAListAtTheCardThatHoldsIt) {
  const std::string nodes = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n";
  const std::string shell =
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n"
      "1,7.8e-9,2e5,0.3\n";
  const struct {
    const char* name;
    std::string deck;
    std::string told;
  } kCases[] = {
      {"a set's member on its second card of members", nodes + "*SET_NODE_LIST\n5\n1,2\n2,77\n",
       "list.k:10: error 200185: *SET_NODE_LIST 5 names node 77, which does not exist, in its "
       "field "
       "NID2; it is converted without it.\n"},
      {"members on two cards", nodes + "*SET_NODE_LIST\n5\n1,2\n2,77\n78\n",
       "list.k:10: error 200220: *SET_NODE_LIST 5 names node 77, which does not exist, in its "
       "field "
       "NID1..NID8; 2 of the node ids that it names there do not exist, and it is converted "
       "without them. They are 77 at line 10 (NID2) and 78 at line 11 (NID1).\n"},
      {"a general set's second clause", nodes + "*SET_NODE_GENERAL\n5\nNODE,1,2\nNODE,77\n",
       "list.k:10: error 200185: *SET_NODE_GENERAL 5 names node 77, which does not exist, in its "
       "field E1 of its line NODE;"},
      {"a history's ids on their own cards",
       nodes + "*DATABASE_HISTORY_NODE_ID\n1,first\n77,second\n2,third\n78,fourth\n",
       "list.k:9: error 200011: *DATABASE_HISTORY_NODE_ID names node 77, which does not exist; 2 "
       "of "
       "the node ids that it names do not exist, and it is converted without them. In its field "
       "ID, they are 77 at line 9 and 78 at line 11.\n"},
      {"a history's set on its second card",
       nodes + "*SET_NODE_LIST\n5\n1\n*DATABASE_HISTORY_NODE_SET\n5\n76\n",
       "list.k:12: error 200185: *DATABASE_HISTORY_NODE_SET names node set 76, which does not "
       "exist, in its field ID1; it is converted without it.\n"},
      {"an initial stress's second element",
       nodes + shell +
           "*INITIAL_STRESS_SHELL\n1,1,1\n0,1,2,3,4,5,6,0.1\n77,1,1\n0,1,2,3,4,5,6,0.1\n",
       "list.k:20: error 200185: *INITIAL_STRESS_SHELL names element 77, which does not exist, in "
       "its field EID; it is converted without it.\n"},
      {"an initial stress's second set, by its field",
       nodes + shell +
           "*SET_SHELL_LIST\n5\n1\n*INITIAL_STRESS_SHELL_SET\n5,1,1\n"
           "0,1,2,3,4,5,6,0.1\n9,1,1\n0,1,2,3,4,5,6,0.1\n",
       "list.k:23: error 200185: *INITIAL_STRESS_SHELL_SET names shell set 9, which does not "
       "exist, "
       "in its field SID; it is converted without it.\n"},
      // Its entries are plain numbers, whose signs give ranges.
      {"a part addition's sets on their own cards",
       nodes + shell + "*SET_PART_LIST\n6\n1\n*SET_PART_ADD\n9\n6\n19\n39\n",
       "list.k:23: error 200220: *SET_PART_ADD 9 names part set 19, which does not exist, in its "
       "field SID1..SID8; 2 of the part set ids that it names there do not exist, and it is "
       "converted without them. They are 19 at line 23 (SID1) and 39 at line 24 (SID1).\n"},
  };
  for (const auto& [name, deck, told] : kCases) {
    SCOPED_TRACE(name);
    files_.Write("list.k", "*KEYWORD\n" + deck + "*END\n");
    const std::string output = Run("list.k", 1);
    EXPECT_THAT(output, HasSubstr(told)) << output;
  }
}

// A node or element whose field names a parameter that gives it no value is left out as one of a
// refused field is: kept, node 5 stood at x 0 and node 6 at the 0 of a failed expression. The
// parameter's own message tells it, and the cards naming the node say it does not exist.
TEST_F(Starter, LeavesOutANodeOrElementWhoseParameterGivesNoValue) {
  files_.Write("values.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n5,&p,0,0\n6,<1.0/0.0>,1,0\n7,1,1,0\n"
               "*ELEMENT_BEAM\n1,1,1,5\n2,1,1,7\n*PART\nb\n1,1,1\n*SECTION_BEAM\n1,1\n"
               "*MAT_ELASTIC\n1,7.8e-9,2e5,0.3\n*END\n");
  const std::string out = Run("--mesh values.k", 1);
  EXPECT_THAT(out, HasSubstr("\nMesh\n"
                             "  /NODE 1 in 0:  0.0000000E+00  0.0000000E+00  0.0000000E+00\n"
                             "  /NODE 7 in 0:  1.0000000E+00  1.0000000E+00  0.0000000E+00\n"))
      << out;
  EXPECT_THAT(out,
              AllOf(HasSubstr("values.k:4: error 109999: Parameter with name p, referred in "
                              "field X of *NODE 5"),
                    HasSubstr("values.k:5: error 109999: The expression <1.0/0.0> of the field "
                              "X of *NODE 6 cannot be evaluated: Divide by zero; the instance that "
                              "holds it is left out.\n"),
                    HasSubstr("values.k:8: error 200188: *ELEMENT_BEAM 1 names node 5, which "
                              "does not exist, in its field N2, and was not converted.\n"),
                    HasSubstr("keyword instances not converted 3,")))
      << out;
}

// A field that names what the deck lacks is told so once: not again as a field not converted.
TEST_F(Starter, TellsAFieldThatNamesWhatTheDeckLacksByThatAlone) {
  files_.Write("edge.k", SquareOfATitledSection("2", 8));
  const std::string output = Run("edge.k", 1);
  EXPECT_THAT(output, AllOf(HasSubstr("error 200185: *SECTION_SHELL_TITLE 1 (Sheet) names node set "
                                      "7, which does not exist, in its field EDGSET"),
                            Not(HasSubstr("200022")),
                            EndsWith("Summary: errors 1, warnings 1, keyword instances not "
                                     "converted 0, exit status 1\n")))
      << output;
}

TEST_F(Starter, TellsARepeatedIdOfEveryKindThatOwnsItsIds) {
  const std::string entities = "/SUBSET/4\ns\n/DAMP/4\nd\n0.1\n/ADMAS/0/4\nm\n1.0\n";
  WriteDeck("twice.qrn", entities + entities);
  EXPECT_THAT(Run("twice.qrn", 1),
              AllOf(HasSubstr("twice.qrn:15: error 100103: /SUBSET 4 repeats the id of the one on "
                              "line 7 of twice.qrn"),
                    HasSubstr("twice.qrn:17: error 100103: /DAMP 4 repeats the id of the one on "
                              "line 9 of twice.qrn"),
                    HasSubstr("twice.qrn:20: error 100103: /ADMAS 4 repeats the id of the one on "
                              "line 12 of twice.qrn")));
}

// A sub-model body in the deck is the deck: what the checks after the read tell there is named as
// every other message names the deck, also when the deck is given by its full path.
TEST_F(Starter, NamesTheDeckAsOneFileWhereASubmodelBodyInItRepeatsOrLacksAnId) {
  const std::string steel = "/MAT/LAW1/4\nsteel\n7.8e-9\n210000.0,0.3\n";
  WriteDeck("body.qrn", steel + "//SUBMODEL/1\nsub\n0,0,0\n" + steel +
                            "/PART/1\ninner\n0,99\n//ENDSUB\n" + steel);
  for (const std::string& deck : {std::string("body.qrn"), files_.PathOf("body.qrn")}) {
    EXPECT_THAT(Run("'" + deck + "'", 1),
                AllOf(HasSubstr("\nbody.qrn:14: error 100103: /MAT 4 repeats the id of the one on "
                                "line 7 of body.qrn, which is the one that references find; 2 of "
                                "this kind repeat an id in all, and only that one is in the model. "
                                "They are 4 at line 14 and 4 at line 22.\n"),
                      HasSubstr("\nbody.qrn:20: warning 100350: /PART/1 (inner): mat_ID names "
                                "/MAT 99,")))
        << deck;
  }
}

// The first of an id is the one that references find, so it is the only one served and written:
// with both, the starter would count two parts of one id and a written deck would hold both.
TEST_F(Starter, ServesAndWritesOnlyTheFirstOfARepeatedId) {
  WriteDeck("twice.qrn",
            "/MAT/LAW1/4\nsteel\n7.8e-9\n210000.0,0.3\n/MAT/LAW2/4\nalu\n2.7e-9\n70000.0,0.33\n"
            "/PART/1\nfirst\n1,4\n/PART/1\nsecond\n2,4\n/PART/1\nthird\n3,4\n");
  const std::string listed = Run("--write written.qrn twice.qrn", 1);
  EXPECT_THAT(listed, AllOf(HasSubstr("  /PART                     1\n  /MAT                      1\n"),
                            HasSubstr("  1 \"first\"\n    material 4 /MAT/LAW1 \"steel\", RHO_I = "
                                      "7.8000E-09"),
                            HasSubstr("twice.qrn:18: error 100103: /PART 1 repeats the id of the "
                                      "one on line 15 of twice.qrn"),
                            HasSubstr("2 of this kind repeat an id in all, and only that one is in "
                                      "the model"),
                            HasSubstr("twice.qrn:11: error 100103: /MAT 4 "),
                            Not(HasSubstr("second")), Not(HasSubstr("alu"))));
  const std::string written = Written("written.qrn");
  EXPECT_THAT(written, AllOf(HasSubstr("/PART/1\nfirst"), HasSubstr("/MAT/LAW1/4\nsteel"),
                             Not(HasSubstr("second")), Not(HasSubstr("third")),
                             Not(HasSubstr("/MAT/LAW2"))));
}

// Each part finds its material and property whatever order the deck gives them in.
TEST_F(Starter, ListsEachPartWithItsOwnMaterialAndProperty) {
  std::string deck;
  for (const int id : {9, 2, 5, 12, 1}) {
    deck +=
        "/MAT/LAW1/" + std::to_string(id) + "\nm" + std::to_string(id) + "\n7.8e-9\n210000.0,0.3\n";
  }
  for (const int id : {3, 1, 8}) {
    deck += "/PROP/TYPE0/" + std::to_string(id) + "\np" + std::to_string(id) + "\n0\n";
  }
  // Material and property of each part.
  const std::pair<int, int> parts[] = {{5, 8}, {9, 1}, {7, 3}, {1, 4}, {12, 3}, {2, 0}};
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    deck += "/PART/" + std::to_string(i + 1) + "\npart\n" + std::to_string(parts[i].second) + "," +
            std::to_string(parts[i].first) + "\n";
  }
  WriteDeck("parts.qrn", deck);
  const std::string units = ", RHO_I = 7.8000E-09 L^-3 M, E = 2.1000E+05 L^-1 M T^-2\n";
  EXPECT_THAT(Run("parts.qrn"), HasSubstr("Parts\n"
                                          "  1 \"part\"\n    material 5 /MAT/LAW1 \"m5\"" +
                                          units +
                                          "    property 8 /PROP/TYPE0 \"p8\"\n"
                                          "  2 \"part\"\n    material 9 /MAT/LAW1 \"m9\"" +
                                          units +
                                          "    property 1 /PROP/TYPE0 \"p1\"\n"
                                          "  3 \"part\"\n    material 7 (not defined)\n"
                                          "    property 3 /PROP/TYPE0 \"p3\"\n"
                                          "  4 \"part\"\n    material 1 /MAT/LAW1 \"m1\"" +
                                          units +
                                          "    property 4 (not defined)\n"
                                          "  5 \"part\"\n    material 12 /MAT/LAW1 \"m12\"" +
                                          units +
                                          "    property 3 /PROP/TYPE0 \"p3\"\n"
                                          "  6 \"part\"\n    material 2 /MAT/LAW1 \"m2\"" +
                                          units + "    property 0 (not defined)\n"));
}

// So with nodes and elements: the first of an id is the only one counted, fetched and written, in
// every class and however the records are ordered, and a search node counts as a node.
TEST_F(Starter, ServesAndWritesOnlyTheFirstNodeAndElementOfARepeatedId) {
  WriteDeck("twice.qrn", R"(/NODE
4,0.0,1.0,0.0
1,0.0,0.0,0.0
3,1.0,1.0,0.0
3,9.0,9.0,9.0
2,1.0,0.0,0.0
/CNODE/2.5
2,8.0,8.0,8.0
5,5.0,5.0,5.0
/SHELL/1
7,1,2,3,4
7,4,3,2,1
8,1,2,3,4
/SH3N/1
7,1,2,3
/BRICK/2
9,1,2,3,4,1,2,3,4
/TETRA4/2
9,4,3,2,1
/BEAM/3
6,1,2,3
6,2,3,4
)");
  const std::string listed = Run("--mesh --write written.qrn twice.qrn", 1);
  EXPECT_THAT(listed, AllOf(HasSubstr("  /NODE                     5\n  /SHELL                    2\n"
                                      "  /SH3N                     1\n  /BRICK                    1\n"
                                      "  /BEAM                     1\n"),
                            HasSubstr("/NODE 3 in 0:  1.0000000E+00  1.0000000E+00"),
                            HasSubstr("/NODE 2 in 0:  1.0000000E+00  0.0000000E+00"),
                            HasSubstr("/SHELL 7 in 0, part 1: 1 2 3 4\n  /SHELL 8"),
                            HasSubstr("/BEAM 6 in 0, part 3: 1 2 3\n"), Not(HasSubstr("TETRA4")),
                            Not(HasSubstr("9.0000000E+00")), Not(HasSubstr("8.0000000E+00")),
                            Not(HasSubstr(": 4 3 2 1")), Not(HasSubstr(": 2 3 4")),
                            HasSubstr("twice.qrn:11: error 100103: /NODE 3 repeats the id of the "
                                      "one on line 10 of twice.qrn"),
                            HasSubstr("2 of this kind repeat an id in all, and only that one is in "
                                      "the model"),
                            HasSubstr("twice.qrn:25: error 100103: /BRICK 9 repeats")));
  const std::string written = Written("written.qrn");
  EXPECT_THAT(written, AllOf(HasSubstr("/CNODE/2.5\n         5"), Not(HasSubstr("9.0  ")),
                             Not(HasSubstr("8.0  ")), Not(HasSubstr("/TETRA4")),
                             HasSubstr("/SHELL/1\n         7         1         2         3         4\n"
                                       "         8")));
}

// A mesh of several blocks of records, nearly in the order of its ids: a repeat, a missing node or
// an id that falls, wherever it lies, is told as in any other mesh, and the chunks are served in
// order all the same.
TEST_F(Starter, TellsWhatAMeshOfManyBlocksLacksOrRepeatsWhereverItLies) {
  constexpr std::uint32_t kNodes = 2500;
  constexpr std::uint32_t kShells = 2400;
  struct Mesh {
    std::vector<std::uint32_t> nodes;
    std::vector<std::uint32_t> shells;
    // A node of one shell, by its position and slot, and the node it names instead.
    std::size_t changed_shell = kShells;
    std::uint32_t changed_node = 0;
  };
  const auto deck = [&](const Mesh& mesh) {
    std::ostringstream text;
    text << "/PART/1\nP\n0,0\n/NODE\n";
    for (const std::uint32_t node : mesh.nodes) text << node << "," << node << ".0,0,0\n";
    for (std::size_t position = 0; position < mesh.shells.size(); ++position) {
      // Two keyword lines, the second of a part that the deck lacks.
      if (position % (kShells / 2) == 0) text << "/SHELL/" << 1 + position / (kShells / 2) << "\n";
      const std::uint32_t id = mesh.shells[position];
      const std::uint32_t first = id % (kNodes - 4) + 1;
      text << id << "," << first << ","
           << (position == mesh.changed_shell ? mesh.changed_node : first + 1) << "," << first + 2
           << "," << first + 3 << "\n";
    }
    return text.str();
  };
  Mesh plain;
  for (std::uint32_t node = 1; node <= kNodes; ++node) plain.nodes.push_back(node);
  for (std::uint32_t shell = 1; shell <= kShells; ++shell) plain.shells.push_back(shell);
  const std::string part_two =
      "m.qrn:3713: warning 100350: /SHELL 1201: the part of its keyword "
      "line names /PART 2, which the deck does not define.";

  struct Case {
    std::string name;
    std::function<void(Mesh&)> change;
    std::vector<std::string> told;
    std::string served;
  };
  const std::vector<Case> cases = {
      {"in order",
       [](Mesh&) {},
       {part_two},
       "/SHELL 1500 in 0, part 2: 1501 1502 1503 1504\n  /SHELL 1501 "},
      {"a shell's id repeated in the middle",
       [](Mesh& mesh) { mesh.shells[1500] = 700; },
       {part_two,
        "m.qrn:4013: error 100103: /SHELL 700 repeats the id of the one on line 3211 of m.qrn, "
        "which is the one that references find, and only that one is in the model"},
       "/SHELL 1500 in 0, part 2: 1501 1502 1503 1504\n  /SHELL 1502 "},
      {"a missing node in the last chunk",
       [](Mesh& mesh) {
         mesh.changed_shell = kShells - 3;
         mesh.changed_node = 99999;
       },
       {part_two,
        "m.qrn:4910: warning 100350: /SHELL 2398: node_ID2 names /NODE 99999, which the "
        "deck does not define."},
       "/SHELL 2398 in 0, part 2: 2399 99999 2401 2402\n"},
      // Across the end of a chunk: each chunk is served in order by itself.
      {"shell ids that fall once",
       [](Mesh& mesh) {
         std::rotate(mesh.shells.begin() + 1500, mesh.shells.begin() + 2000, mesh.shells.end());
       },
       {part_two},
       "/SHELL 1500 in 0, part 2: 1501 1502 1503 1504\n  /SHELL 2001 in 0, part 2: 2002 2003 2004 "
       "2005\n"},
      {"node ids that fall once",
       [](Mesh& mesh) {
         std::rotate(mesh.nodes.begin() + 1999, mesh.nodes.begin() + 2400,
                     mesh.nodes.begin() + 2401);
       },
       {part_two},
       "/NODE 2401 in 0:  2.4010000E+03  0.0000000E+00  0.0000000E+00\n"
       "  /NODE 2000 in 0:  2.0000000E+03"},
      {"a node left out",
       [](Mesh& mesh) { std::erase(mesh.nodes, 1200); },
       {"m.qrn:3706: warning 100350: /SHELL 1196: node_ID4 names /NODE 1200, which the deck does "
        "not define; 4 /SHELL elements name a node that the deck lacks.",
        "m.qrn:3712: warning 100350: /SHELL 1201: the part of its keyword line names /PART 2, "
        "which the deck does not define."},
       "/SHELL 1196 in 0, part 1: 1197 1198 1199 1200\n"},
      {"a node's id repeated",
       [](Mesh& mesh) { mesh.nodes[2100] = 17; },
       {"m.qrn:2111: error 100103: /NODE 17 repeats the id of the one on line 27 of m.qrn, which "
        "is "
        "the one that references find, and only that one is in the model",
        part_two,
        "m.qrn:4609: warning 100350: /SHELL 2097: node_ID4 names /NODE 2101, which the deck does "
        "not define; 4 /SHELL elements name a node that the deck lacks."},
       "/NODE 2100 in 0:  2.1000000E+03  0.0000000E+00  0.0000000E+00\n"
       "  /NODE 2102 in 0:  2.1020000E+03"},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.name);
    Mesh mesh = plain;
    one.change(mesh);
    WriteDeck("m.qrn", deck(mesh));
    const bool has_error = std::ranges::any_of(one.told, [](const std::string& message) {
      return message.find(" error ") != message.npos;
    });
    const std::string listed = Run("--mesh m.qrn", has_error ? 1 : 0);
    // The messages, each on its first line, in the order told: the deck's.
    std::vector<std::string> told;
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("m.qrn:")) told.push_back(line);
    }
    EXPECT_EQ(told, one.told);
    EXPECT_NE(listed.find(one.served), std::string::npos) << one.served;
  }
}

TEST_F(Starter, TellsALineLongerThanAnyCardAndReadsOn) {
  const std::string endless(3'000'000, '1');
  WriteDeck("long.qrn", "/NODE\n         1" + endless + "\n");
  EXPECT_THAT(Run("--mesh long.qrn", 1), HasSubstr("long.qrn:8: error 100008: "));
  files_.Write("long.k", "*KEYWORD\n*NODE\n       1" + endless);
  EXPECT_THAT(Run("--mesh long.k", 1), HasSubstr("long.k:3: error 100008: "));
}

// A title longer than its field is data after the card's last field, a warning, however long its
// line: no cut line error, whose data would be lost. A data line cut so stays an error.
TEST_F(Starter, ATitleLongerThanItsFieldIsDataAfterTheLastField) {
  const std::string title = std::string(250, 'a') + std::string(262, 'b') + std::string(8, 'c');
  WriteDeck("titles.qrn", "/PARAMETER/GLOBAL/INTEGER/1\n" + title +
                              "\nN          3\n/PARAMETER/GLOBAL/INTEGER/2\n" + title +
                              "\nM          4\n/MAT/LAW1/2\nsteel\n7.8e-9\n210000.0,0.3\n"
                              "/PART/1\n" +
                              title + "\n                   2\n");
  const std::string out = Run("titles.qrn");
  EXPECT_THAT(out,
              AllOf(HasSubstr("titles.qrn:8: warning 100354: Keyword "
                              "/PARAMETER/GLOBAL/INTEGER/1: the data after the last field of "
                              "the card is ignored: bbbbbbbb"),
                    ContainsRegex("b{8}c{8}, the rest of the title, "
                                  "which is read without it; it and the other cards of its "
                                  "keyword with data "
                                  "after their last field, 2 in all, are read without it. They "
                                  "stand at line 8 and at line 11.\n"),
                    HasSubstr("titles.qrn:18: warning 109998: Keyword /PART 1 (aaaa"),
                    Not(HasSubstr("100313"))))
      << out;

  WriteDeck("titles.qrn",
            "/PARAMETER/GLOBAL/INTEGER/1\nshort\nN          3" + std::string(600, ' ') + "7\n");
  EXPECT_THAT(Run("titles.qrn", 1), HasSubstr("titles.qrn:9: error 100313: "));
}

// A line longer than the columns that the cards read is read whole: what its last field leaves,
// a material's title line past its last column as well, is told and never cut in silence.
TEST_F(Starter, TellsAllThatStandsPastTheLastFieldOfALongLine) {
  const std::string title = std::string(100, 'a') + std::string(102, 'b') + "tail";
  const std::string kTail = "the data after the last field of the card is ignored: ";
  const struct {
    const char* what;
    std::string keywords;
    std::string told;
  } kCases[] = {
      {"a material's title", "/MAT/LAW1/2\n" + title + "\n7.8e-9\n210000.0,0.3\n",
       "d.qrn:8: warning 109998: Keyword /MAT/LAW1 2 (" + title.substr(0, 202) + "): " + kTail +
           "tail, the rest of the title, which is read without it\n"},
      {"two materials' titles",
       "/MAT/LAW1/2\n" + title + "\n7.8e-9\n210000.0,0.3\n/MAT/LAW1/3\n" + title +
           "\n7.8e-9\n210000.0,0.3\n",
       "d.qrn:8: warning 100354: Keyword /MAT/LAW1 2 (" + title.substr(0, 202) + "): " + kTail +
           "tail, the rest of the title, which is read without it; it and "
           "the other cards of its keyword with data after their last field, 2 in "
           "all, are read without it. They stand at line 8 and at line 12.\n"},
      {"a part's title", "/PART/1\n" + title + "\n                   0\n",
       "d.qrn:8: warning 109998: Keyword /PART 1 (" + title.substr(0, 100) + "): " + kTail +
           title.substr(100) +
           " (columns 101 to 206), the rest of the value of TITLE, which is read without it\n"},
      {"a parameter's title past the longest line",
       "/PARAMETER/GLOBAL/INTEGER/1\n" + std::string(100, 'a') + std::string(600, 'b') +
           "tail\nN          7\n",
       "d.qrn:8: warning 109998: Keyword /PARAMETER/GLOBAL/INTEGER/1: " + kTail +
           std::string(442, 'b') + "tail, the rest of the title, which is read without it\n"},
      {"a card's data",
       "/MAT/LAW1/2\nsteel\n7.8e-9\n               210.0                 0.3" +
           std::string(170, ' ') + "9.0\n",
       "d.qrn:10: warning 109998: Keyword /MAT/LAW1 2 (steel): " + kTail +
           "9.0 (columns 211 to 213)\n"},
  };
  for (const auto& one : kCases) {
    WriteDeck("d.qrn", one.keywords);
    EXPECT_THAT(Run("d.qrn"), HasSubstr(one.told)) << one.what;
  }
}

// A remark cut where the file is read loses nothing of the model: a warning, once a file, and a
// data line cut after it is still the file's error. A comment line that something reads, such as a
// header comment or a pre-processor's record, is no remark.
TEST_F(Starter, ALongRemarkIsCutWithAWarningAndALongDataLineStaysAnError) {
  const std::string remark(70'000, 'r');
  const std::string node =
      "/NODE\n         1                 0.0                 0.0"
      "                 0.0\n";
  const std::string tail = std::string(70'000, ' ') + "5.0";
  constexpr std::string_view kRemarkCut =
      ": warning 100314: The comment line is longer than any card, and is read up to its first "
      "65536 characters: the rest of the comment is skipped, which changes nothing of the model";
  const struct {
    std::string name;
    std::string deck;
    int status;
    std::vector<std::string> told;
    std::vector<std::string> untold;
  } kCases[] = {
      {"remark.qrn",
       "# " + remark + "\n" + node + "#" + remark + "\n",
       0,
       {"remark.qrn:7" + std::string(kRemarkCut), "Summary: errors 0, warnings 1,"},
       {"100008"}},
      {"data.qrn",
       "$" + remark + "\n" + node + "         2                 1.0" + tail + "\n",
       1,
       {"data.qrn:7" + std::string(kRemarkCut), "data.qrn:10: error 100008: "},
       {}},
      {"header.qrn", "## " + remark + "\n" + node, 1, {"header.qrn:7: error 100008: "}, {"100314"}},
      {"remark.k",
       "*KEYWORD\n$" + remark + "\n*NODE\n$ " + remark + "\n1,0.0,0.0,0.0\n*END\n",
       0,
       {"remark.k:2" + std::string(kRemarkCut)},
       {"100008"}},
      {"data.k",
       "*KEYWORD\n$" + remark + "\n*NODE\n1,0.0,0.0,0.0\n       2" + tail + "\n*END\n",
       1,
       {"data.k:2" + std::string(kRemarkCut), "data.k:5: error 100008: "},
       {}},
      {"record.k",
       "*KEYWORD\n$TQASSEM " + remark + "\n*NODE\n1,0.0,0.0,0.0\n*END\n",
       1,
       {"record.k:2: error 100008: "},
       {"100314"}},
  };
  for (const auto& expected : kCases) {
    if (expected.name.ends_with(".k")) {
      files_.Write(expected.name, expected.deck);
    } else {
      WriteDeck(expected.name, expected.deck);
    }
    const std::string out = Run(expected.name, expected.status);
    for (const std::string& told : expected.told) {
      EXPECT_THAT(out, HasSubstr(told)) << expected.name << "\n" << out;
    }
    for (const std::string& untold : expected.untold) {
      EXPECT_THAT(out, Not(HasSubstr(untold))) << expected.name << "\n" << out;
    }
  }
}

// Whichever reader reads a cut line, a title or a card read by its descriptor, tells it: a silent
// first cut would also silence the cuts after it, such as that of node 2, whose Z is lost.
TEST_F(Starter, TellsTheFirstCutLineOfAFileWhicheverReaderReadsIt) {
  const std::string wide(70'000, 'T');
  const std::string past = std::string(70'000, ' ') + "5.0";
  const std::string nodes = "/NODE\n         1                 0.0                 0.0"
                            "                 0.0\n         2                 1.0"
                            "                 0.0" + past + "\n";
  const std::string law = "/MAT/LAW1/1\n";
  const std::string cards = "7.85e-06\n210.0,0.3\n";
  const struct {
    std::string deck;
    std::string told;
  } blocks[] = {
      {law + wide + "\n" + cards + nodes, "cut.qrn:8: error 100008: "},
      {law + "steel\n7.85e-06" + past + "\n210.0,0.3\n" + nodes, "cut.qrn:9: error 100008: "},
  };
  for (const auto& [deck, told] : blocks) {
    WriteDeck("cut.qrn", deck);
    EXPECT_THAT(Run("--mesh cut.qrn", 1), HasSubstr(told));
  }
  files_.Write("cut.k", "*KEYWORD\n*PART\n" + wide + "\n1,1,1\n*NODE\n1,0.0,0.0,0.0\n" +
                            "       2             1.0             0.0" + past + "\n*END\n");
  EXPECT_THAT(Run("--mesh cut.k", 1), HasSubstr("cut.k:3: error 100008: "));
}

// A block line is read to its 511th character. What a cut drops is told at the file's first such
// line: an expression so cut gives another value. Blanks and remarks may run on.
TEST_F(Starter, TellsDataThatABlockLineHoldsPastTheLongestLineRead) {
  const std::string expression = "/PARAMETER/GLOBAL/REAL_EXPR/2\nt\nX         1";
  const std::string node =
      "/NODE\n         1                  &X                 0.0"
      "                 0.0\n";
  WriteDeck("long.qrn", expression + std::string(600, ' ') + "+1000\n" + node +
                            "/PARAMETER/GLOBAL/REAL_EXPR/3\nt\nY         1" +
                            std::string(600, ' ') + "+2\n");
  const std::string told = Run("--mesh long.qrn", 1);
  EXPECT_THAT(told, AllOf(HasSubstr("long.qrn:9: error 100313: A line is read up to its first 511 "
                                    "characters, and this one has 616: what stands behind them is "
                                    "not read: +1000. Longer lines of the file are cut as well, "
                                    "without a further message\n"),
                          HasSubstr("Summary: errors 1, warnings 0,")))
      << told;

  WriteDeck("long.qrn",
            "# " + std::string(600, 'r') + "\n" + expression + std::string(600, ' ') + "\n" + node);
  EXPECT_THAT(Run("--mesh long.qrn"),
              AllOf(HasSubstr("/NODE 1 in 0:  1.0000000E+00"), Not(HasSubstr("100313"))));
}

// Data past a block card's last column is told as data behind its last field is: a number that
// the column edge cuts is not read short in silence.
TEST_F(Starter, TellsDataPastTheLastColumnOfABlockCard) {
  const std::string fields = "         9         1         2         3         4          ";
  std::string ids;  // Ten to a line: the eleventh is past the last column.
  for (const char* id : {"1", "2", "3", "4", "1", "2", "3", "4", "1", "2", "3"}) {
    ids += std::string(9, ' ') + id;
  }
  WriteDeck("wide.qrn", "/NODE\n1,1,0,0\n2,2,0,0\n3,3,0,0\n4,4,0,0\n/SHELL/1\n" + fields +
                            "                30.0                 1.5e+1\n"
                            "/MAT/LAW1/1\nsteel\n7.85e-06\n"
                            "               210.0                 0.3" +
                            std::string(60, ' ') + "9.0\n/GRNOD/NODE/1\nset\n" + ids + "\n");
  EXPECT_THAT(
      Run("--mesh wide.qrn"),
      AllOf(HasSubstr("wide.qrn:13: warning 109998: Keyword /SHELL: the data after the "
                      "last field of the card is ignored: e+1, the rest of the value of "
                      "Thick, which is read without it\n"),
            HasSubstr("wide.qrn:17: warning 109998: Keyword /MAT/LAW1 1 (steel): the data "
                      "after the last field of the card is ignored: 9.0 (columns 101 to 103)\n"),
            HasSubstr("wide.qrn:20: warning 109998: Keyword /GRNOD/NODE 1 (set): the data "
                      "after the last field of the card is ignored: 3 (columns 101 to 110)\n")));
}

// A blank or refused PID names no part: each element keyword tells its own, at the first of them,
// and no part 2147483647 is named in their place; a part of that id is a part as any other.
TEST_F(Starter, TellsTheElementsOfEachKeywordThatNameNoPart) {
  files_.Write("noparts.k", R"(*KEYWORD
*NODE
1,0.0,0.0,0.0
2,1.0,0.0,0.0
3,1.0,1.0,0.0
4,0.0,1.0,0.0
*PART
top
2147483647,1,1
*SECTION_SHELL
1
1.0
*MAT_ELASTIC
1,7.85e-9,210000.0,0.3
*ELEMENT_SHELL
1,,1,2,3,4
2,2147483647,1,2,3,4
3,0,1,2,3,4
4,x,1,2,3,4
*ELEMENT_SOLID
5,,1,2,3,4,1,2,3,4
*ELEMENT_BEAM
7,,1,2
*END
)");
  const std::string out = Run("noparts.k", 1);
  EXPECT_THAT(out,
              // Shell 4, whose PID the read refused, is left out.
              AllOf(HasSubstr("noparts.k:16: error 100112: *ELEMENT_SHELL 1: its PID is blank, 0 "
                              "or refused and names no part, and it and the other elements of "
                              "its keyword whose PID names none, 2 in all, are left out of the "
                              "model. They are 1 at line 16 and 3 at line 18.\n"),
                    HasSubstr("noparts.k:21: error 100112: *ELEMENT_SOLID 5: its PID is blank, 0 "
                              "or refused and names no part, and it is left out of the model.\n"),
                    HasSubstr("noparts.k:23: error 100112: *ELEMENT_BEAM 7: its PID is blank, 0 "
                              "or refused and names no part, and it is left out of the model.\n"),
                    Not(HasSubstr("200062")), Not(HasSubstr("names part 2147483647"))));
}

// The read's messages about a card in a copy that an include's offsets move name the id that the
// model gives it beside the one its card writes, as the conversion's do: the analyst searches the
// deck for the one and the model for the other.
TEST_F(Starter, TheReadsMessagesNameAnIdThatAnOffsetMovedByBothIds) {
  files_.Write("inc4.k", R"(*KEYWORD
*NODE
1,0.0,0.0,0.0
2,1.0,0.0,0.0
3,1.0,1.0,0.0
5,abc,1.0,0.0
*ELEMENT_SHELL
7,,1,2,3,99
*MAT_ELASTIC_TITLE
Steel
1,7.8x,210000.,0.3
*DEFINE_CURVE
5,,1.0,&nope
0.0,0.0
*END
)");
  files_.Write("main.k", R"(*KEYWORD
*INCLUDE
inc4.k
*INCLUDE_TRANSFORM
inc4.k
100,100,0,100,0,100,0
0
0
*END
)");
  const std::string out = Run("main.k", 1);
  const std::string plain = " This is the copy of inc4.k included at line 3 of main.k.\n";
  const std::string moved = " This is the copy of inc4.k included at line 5 of main.k.\n";
  EXPECT_THAT(
      out,
      AllOf(HasSubstr("inc4.k:8: error 100112: *ELEMENT_SHELL 7: its PID is blank, 0 or refused "
                      "and names no part, and it is left out of the model." +
                      plain),
            HasSubstr("inc4.k:8: error 100112: *ELEMENT_SHELL 107 (7 as written, moved by the "
                      "offset 100): its PID is blank, 0 or refused and names no part, and it is "
                      "left out of the model." +
                      moved),
            // A fault that both copies give is told once, at the first copy's card; its roll
            // names the other copy's by its id in the model.
            HasSubstr("at line 13 (included at line 5 of main.k, field SFO of *DEFINE_CURVE 105 "
                      "(5 as written, moved by the offset 100))"),
            // The conversion names the same element so.
            HasSubstr("They are 7 at line 8 (included at line 3 of main.k, node 99) and 107 at "
                      "line 8 (included at line 5 of main.k, node 199).")));
  // A copy that only the transform reads: each field's fault names both ids.
  files_.Write("moved.k",
               "*KEYWORD\n*INCLUDE_TRANSFORM\ninc4.k\n100,100,0,100,0,100,0\n0\n0\n*END\n");
  EXPECT_THAT(Run("moved.k", 1),
              AllOf(HasSubstr("abc in field X of *NODE 105 (5 as written, moved by the offset "
                              "100); the instance that holds it is left out\n"),
                    HasSubstr("7.8x in field RO of *MAT_ELASTIC_TITLE 101 (Steel, 1 as written, "
                              "moved by the offset 100); the instance that holds it is left out\n"),
                    HasSubstr("field SFO of *DEFINE_CURVE with id 105 (5 as written, moved by "
                              "the offset 100), not found in the model; each instance that names "
                              "it is left out.\n")));
}

// A negative id is named as the deck writes it, not as the unsigned number of its bits; it is no
// id, so that the part makes nothing.
TEST_F(Starter, NamesANegativeIdAsTheDeckWritesIt) {
  files_.Write("negative.k", "*KEYWORD\n*PART\nneg\n-3,1,9\n*SECTION_SHELL\n1\n1.0\n*END\n");
  EXPECT_THAT(Run("negative.k", 1),
              AllOf(HasSubstr("negative.k:4: error 100310: The keyword instance makes nothing in "
                              "the model, since its id field gives no id: field PID of *PART (neg) "
                              "holds -3\n"),
                    Not(HasSubstr("4294967293")), Not(HasSubstr("  -3 \"neg\""))));
}

// The starter looks for the first keyword to tell the format: a file of one endless line must not
// cost the starter as much memory as the line is long, before the reader tells it.
TEST_F(Starter, TellsTheFormatOfAFileWithoutLineEndsInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve more memory than the limit allows";
#endif
  files_.Write("endless.k", std::string(96 << 20, 'a'));
  const std::string command = "cd '" + files_.path() + "' && ulimit -v 80000 && env -i '" +
                              BuildPath("bin/quarion-starter") + "' endless.k >out 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << Written("out");
  // The read stops with one numbered message, not a second raw text beside it.
  EXPECT_THAT(Written("out"), AllOf(HasSubstr("endless.k:1: error 100008: "),
                                    HasSubstr("endless.k:1: error 100111: The read stops, and the "
                                              "model holds only what was read before: The file "
                                              "selected is not a ls-dyna keyword file\n"),
                                    Not(HasSubstr("Reader Error"))));
}

TEST_F(Starter, SaysWhyItCannotRun) {
  const std::string rig = Example("rig/rig.qrn");
  EXPECT_THAT(Run("", 2), HasSubstr("no deck"));
  EXPECT_THAT(Run(rig + " --write", 2), HasSubstr("needs a file name"));
  EXPECT_THAT(Run(rig + " --write absent/file", 2), HasSubstr("cannot write absent/file"));
  EXPECT_THAT(Run(rig, 2, "QRN_CFG_PATH=absent"), HasSubstr("QRN_CFG_PATH"));
}

// A line of numbers with commas is read between blanks and commas, in both formats. One that
// aligns some of its fields in columns as well may not mean the fields it gives: it is told.
TEST_F(Starter, TellsALineThatMixesFixedColumnsAndCommas) {
  const std::string shell = "/PROP/TYPE1/1\nsheet\n\n";
  WriteDeck("mixed.qrn", shell + "         5                       1.5,2.0\n");
  const std::string mixed = Run("mixed.qrn");
  EXPECT_THAT(mixed, AllOf(HasSubstr("mixed.qrn:10: warning 100104: The line mixes fixed columns "
                                     "and commas"),
                           HasSubstr("1.5,2.0\n"), HasSubstr("takes no value: 1.5")));
  for (const char* line : {"5,,1.5,2.0", "5, 0, 1.5, 2.0", "         5                 1.5"}) {
    WriteDeck("clean.qrn", shell + line + "\n");
    EXPECT_THAT(Run("clean.qrn"), Not(HasSubstr(": warning "))) << line;
  }

  const std::string section = "*KEYWORD\n*SECTION_SHELL\n1,2\n";
  files_.Write("mixed.k", section + "       1.5       1.5,2.0,2.0\n*END\n");
  EXPECT_THAT(Run("mixed.k"), HasSubstr("mixed.k:4: warning 100104: "));
  // A node card with its first comma past its first 12 columns is read in its columns.
  files_.Write("fixed.k", "*KEYWORD\n*NODE\n       3             1.0,2.0,3.0\n*END\n");
  EXPECT_THAT(Run("fixed.k", 1), AllOf(HasSubstr("fixed.k:3: warning 100115: The line is read in "
                                                 "fixed columns"),
                                       Not(HasSubstr("100104"))));
  files_.Write("clean.k", section + "1.5, 1.5 ,2.0,2.0\n*END\n");
  EXPECT_THAT(Run("clean.k"), Not(HasSubstr("100104")));
}

// A blank between two commas parts two fields: the values are read as it parts them, and the
// analyst is told which field takes the value behind it. A card read without a descriptor refuses
// such a field, which it would read as one number.
TEST_F(Starter, TellsAFieldThatABlankPartsBetweenCommas) {
  const std::string plate =
      "*KEYWORD\n*NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n3,1.0,1.0,0.0\n4,0.0,1.0,0.0\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*PART\nplate\n1,1,1\n*SECTION_SHELL\n1,2\n1.0,1.0,1.0,1.0\n";
  files_.Write("parted.k", plate + "*MAT_ELASTIC\n1,7.8e-9 2,210000.0,0.3\n*END\n");
  EXPECT_THAT(Run("parted.k"),
              AllOf(HasSubstr("RHO_I = 7.8000E-09 L^-3 M, E = 2.0000E+00"),
                    HasSubstr("parted.k:16: warning 100116: On a line with commas, a blank parts "
                              "fields as a comma does, so the fields behind it are read one "
                              "further on than its commas give: \"7.8e-9 2\" gives 2 values, and "
                              "the second is read as field E of *MAT_ELASTIC 1\n")));
  files_.Write("clean.k", plate + "*MAT_ELASTIC\n1, 7.8e-9 , 210000.0,\t0.3\n*END\n");
  EXPECT_THAT(Run("clean.k"), Not(HasSubstr("100116")));

  files_.Write("joined.k", "*KEYWORD\n*PARAMETER\nR RHO,7.8e-9 2\n" + plate.substr(9) +
                               "*MAT_ELASTIC\n1,&RHO,210000.0,0.3\n*END\n");
  EXPECT_THAT(Run("joined.k", 1),
              AllOf(HasSubstr("joined.k:3: error 100102: A real number is expected, but is not "
                              "valid: 7.8e-9 2 in the value of parameter RHO, where a blank parts "
                              "two values between the same two commas"),
                    Not(HasSubstr("E-92"))));

  // The block format parts such a line alike, and tells it alike.
  WriteDeck("parted.qrn", "/NODE\n1,0.0,0.0 0.0\n/MAT/LAW1/1\nsteel\n7.8e-9\n210000.0 0.3,\n");
  EXPECT_THAT(Run("parted.qrn"),
              AllOf(HasSubstr("parted.qrn:8: warning 100116: On a line with commas, a blank parts "
                              "fields as a comma does, so the fields behind it are read one "
                              "further on than its commas give: \"0.0 0.0\" gives 2 values, and "
                              "the second is read as field Z of /NODE 1\n"),
                    HasSubstr("parted.qrn:12: warning 100116: On a line with commas, a blank parts "
                              "fields as a comma does, so the fields behind it are read one "
                              "further on than its commas give: \"210000.0 0.3\" gives 2 values, "
                              "and the second is read as field Nu of /MAT/LAW1 1 (steel)\n")));
}

// A field that holds no number on every card of a mesh costs one message, not one a card: each
// fault of each field of a keyword is told at its first card, with the count of all, in either
// format. A field that is wrong once keeps its message as it was.
TEST_F(Starter, TellsABadFieldOfManyCardsOnceWithItsCount) {
  WriteDeck("bad.qrn",
            "/NODE\n"
            "1,abc,0,abc\n"  // line 8
            "2,1.5x,0,0\n"
            "3,2.0,0,y\n"
            "/SHELL/1\n"
            "1,x,2,3,3\n"  // line 12
            "2,x,2,3,3\n"
            "x4,1,2,3,3\n"
            "x5,1,2,3,3\n"
            "0,1,2,3,3\n"
            "/NODE\n"
            "4,q,0,0\n"
            "/GRNOD/NODE/1\nset\n"
            "1,x,3\n"  // line 21
            "y,1,2\n");
  const std::string blocks = Run("bad.qrn", 1);
  EXPECT_THAT(
      blocks,
      AllOf(HasSubstr(
                "\nbad.qrn:8: error 100118: A real number is expected, but is not valid: abc "
                "in field X of /NODE 1; the same field holds no valid real number on 3 lines "
                "in all, this one and those behind it, and is read as blank on each. They are 1 at "
                "line 8, 2 at line 9 and 4 at line 18.\n"),
            HasSubstr("\nbad.qrn:8: error 100118: A real number is expected, but is not valid: abc "
                      "in field Z of /NODE 1; the same field holds no valid real number on 2 "
                      "lines in all,"),
            HasSubstr("\nbad.qrn:12: error 100117: An integer is expected, but is missing or not "
                      "valid: x in field node_ID1 of /SHELL 1; the same field holds no valid "
                      "integer on 2 lines in all,"),
            HasSubstr("\nbad.qrn:14: error 100117: An integer is expected, but is missing or not "
                      "valid: x4 in field shell_ID of /SHELL; the same field holds no valid "
                      "integer on 2 lines in all,"),
            HasSubstr("\nbad.qrn:14: error 100323: The card makes no node or element, since its id "
                      "is not one from 1 to 2147483647: x4; it and the other cards of the keyword "
                      "whose id is refused, 3 in all, make nothing. They stand at line 14, at "
                      "line 15 and at line 16.\n"),
            HasSubstr("\nbad.qrn:21: error 100117: An integer is expected, but is missing or not "
                      "valid: x in field ids of /GRNOD/NODE 1 (set), an entry; the same field "
                      "holds no valid integer on 2 lines in all,"),
            HasSubstr("Summary: errors 6, ")));
  EXPECT_THAT(blocks,
              Not(AnyOf(HasSubstr("bad.qrn:9:"), HasSubstr("bad.qrn:10:"), HasSubstr("bad.qrn:13:"),
                        HasSubstr("bad.qrn:18:"), HasSubstr("bad.qrn:22:"), HasSubstr("100101"),
                        HasSubstr("100102"), HasSubstr("100322"))));

  files_.Write("bad.k",
               "*KEYWORD\n*NODE\n"
               "1,abc,0,abc\n"  // line 3
               "2,1.5x,0,0\n"
               "3,2.0,0,y\n"
               "*ELEMENT_SHELL\n"
               "1,1,x,2,3,3\n"  // line 7
               "2,1,x,2,3,3\n"
               "x3,1,1,2,3,3\n"
               "x4,1,1,2,3,3\n"
               "0,1,1,2,3,3\n"
               "*DEFINE_CURVE\n7\n"
               "0.0,a\n"  // line 14
               "1.0,b\n");
  const std::string dyna = Run("bad.k", 1);
  EXPECT_THAT(
      dyna,
      AllOf(HasSubstr("\nbad.k:3: error 100374: A real number is expected, but is not valid: abc "
                      "in field X of *NODE 1; the same field holds no valid real number on 2 lines "
                      "in all, this one and those behind it, and each instance that holds one is left out. They "
                      "are 1 at line 3 and "
                      "2 at line 4.\n"),
            HasSubstr("\nbad.k:3: error 100374: A real number is expected, but is not valid: abc "
                      "in field Z of *NODE 1; the same field holds no valid real number on 2 lines "
                      "in all,"),
            HasSubstr("\nbad.k:7: error 100373: An integer is expected, but is missing or not "
                      "valid: x in field N1 of *ELEMENT_SHELL 1; the same field holds no valid "
                      "integer on 2 lines in all,"),
            HasSubstr("\nbad.k:9: error 100373: An integer is expected, but is missing or not "
                      "valid: x3 in field EID of *ELEMENT_SHELL; the same field holds no valid "
                      "integer on 2 lines in all,"),
            HasSubstr("\nbad.k:9: error 100323: The card makes no node or element, since its id is "
                      "not one from 1 to 2147483647: x3; it and the other cards of the keyword "
                      "whose id is refused, 3 in all, make nothing. They stand at line 9, at line "
                      "10 and at line 11.\n"),
            HasSubstr("\nbad.k:14: error 100374: A real number is expected, but is not valid: a in "
                      "field O1 of *DEFINE_CURVE 7; the same field holds no valid real number "
                      "on 2 lines in all,")));
  EXPECT_THAT(dyna, Not(AnyOf(HasSubstr("bad.k:4:"), HasSubstr("bad.k:5:"), HasSubstr("bad.k:8:"),
                              HasSubstr("bad.k:10:"), HasSubstr("bad.k:15:"), HasSubstr("100101"),
                              HasSubstr("100102"), HasSubstr("100322"))));
}

// A *PARAMETER card holds four definitions in its 80 columns: what stands past them names no
// parameter, and the node whose Y names it is left out. Bad type letters, as a long line of digits
// gives many, are told once with their count.
TEST_F(Starter, ReadsParametersToTheLastColumnOfTheirCard) {
  files_.Write("past.k",
               "*KEYWORD\n*PARAMETER\n"
               "R A       1.0       R B       2.0       R C       3.0       R D       4.0       "
               "R E       5.0\n"
               "*NODE\n       1              &D              &E             0.0\n*END\n");
  const std::string past = Run("--mesh past.k", 1);
  EXPECT_THAT(past,
              AllOf(Not(HasSubstr("/NODE 1 in 0:")),
                    HasSubstr("past.k:3: warning 100351: A card is read to its last column, and "
                              "the data behind that column is ignored: *PARAMETER reads its cards "
                              "to column 80, and columns 81 to 93 hold R E       5.0\n"),
                    HasSubstr("past.k:5: error 109999: Parameter with name E, referred in field Y "
                              "of *NODE 1")))
      << past;

  // Runs of nine digits, each ended by a blank, so that no value goes on past its columns.
  std::string digits;
  for (int run = 0; run < 20; ++run) digits += "111111111 ";
  files_.Write("digits.k",
               "*KEYWORD\n*PARAMETER\nR X       " + digits + "\nR Y       " + digits + "\n*END\n");
  const std::string told = Run("digits.k");
  EXPECT_THAT(told, AllOf(HasSubstr("digits.k:3: warning 100312: The type letter of a parameter is "
                                    "none of R, I and C, so the parameter has no value that a "
                                    "field can take: 111111111; the keyword's cards give 6 such "
                                    "parameters in all, this one and those behind it. They stand at "
                                    "line 3 and at line 4.\n"),
                          HasSubstr("digits.k:3: warning 100352: A card is read to its last "
                                    "column, and the data behind that column is ignored: "
                                    "*PARAMETER reads its cards to column 80, and columns 81 to "
                                    "209 hold "),
                          HasSubstr("hold data there on 2 lines in all,")))
      << told;
  EXPECT_THAT(told, Not(HasSubstr("100349")));
}

// Warnings of a line's form are told so too: once for the keyword, or its field, with the count.
TEST_F(Starter, TellsTheFormOfManyLinesOnceWithItsCount) {
  WriteDeck("form.qrn",
            "/NODE\n"
            "1,1.0 2.0,3.0\n"  // line 8
            "2,1.0 2.0,3.0\n"
            "         3                 1.0                 2.0,                3.0\n"
            "         4                 1.0                 2.0,                3.0\n");
  EXPECT_THAT(
      Run("form.qrn"),
      AllOf(HasSubstr("\nform.qrn:8: warning 100327: On a line with commas, a blank parts fields "
                      "as a comma does, so the fields behind it are read one further on than its "
                      "commas give: \"1.0 2.0\" gives 2 values, and the second is read as field Y "
                      "of /NODE 1; the same field is parted so on 2 lines in all, this one and "
                      "those behind it. They stand at line 8 and at line 9.\n"),
            HasSubstr("\nform.qrn:10: warning 100325: The line mixes fixed columns and commas"),
            HasSubstr("; it and the other lines of the keyword that mix them, 2 in all, are read "
                      "so. They stand at line 10 and at line 11.\n"),
            HasSubstr("Summary: errors 0, warnings 2, ")));

  files_.Write("form.k",
               "*KEYWORD\n*NODE\n"
               "1,1.0 2.0,3.0\n"  // line 3
               "2,1.0 2.0,3.0\n"
               "       3             1.0,2.0,3.0\n"
               "       4             1.0,2.0,3.0\n*END\n");
  EXPECT_THAT(Run("form.k", 1),
              AllOf(HasSubstr("\nform.k:3: warning 100327: "),
                    HasSubstr("the second is read as field Y of *NODE 1; the same field is parted "
                              "so on 2 lines in all,"),
                    HasSubstr("\nform.k:5: warning 100326: The line is read in fixed columns, as "
                              "no comma stands in its first 12 columns, so a field that holds one "
                              "is refused:        3             1.0,2.0,3.0; it and the other "
                              "lines of the keyword read so, 2 in all, refuse such fields. They stand at line "
                              "5 and at line 6.\n"),
                    HasSubstr("\nform.k:5: error 100374: "), Not(HasSubstr("form.k:4:")),
                    Not(HasSubstr("form.k:6:"))));
}

// A parameter whose declaration is refused has no value: each field that names it keeps its
// default and is told, in a node, an element and a keyword's card alike; "1.5 2.0" is no integer.
TEST_F(Starter, TellsTheFieldsOfAParameterWithoutValue) {
  WriteDeck("refused.qrn",
            "/PARAMETER/GLOBAL/INTEGER/1\nlate\nLATE      1.5 2.0\n/PARAMETER/GLOBAL/REAL/2\n"
            "rl\nRL        1.5 2.0\n/NODE\n         1                 0.0                 0.0"
            "                 0.0\n         4                 &RL                 1.0"
            "                 0.0\n/SHELL/1\n         1         1         4     &LATE\n"
            "/PART/1\np\n         1     &LATE\n/MAT/LAW1/1\nsteel\n7.8e-9\n210000.0,&RL\n");
  files_.Write("refused.k",
               "*KEYWORD\n*PARAMETER\nI LATE    1.5 2.0\nR RL      1.5 2.0\n"
               "*NODE\n1,0.0,0.0,0.0\n4,&RL,1.0,0.0\n*PART\np\n1,1,&LATE\n"
               "*MAT_ELASTIC\n1,7.8e-9,210000.0,&RL\n*END\n");
  constexpr std::string_view kNoValue =
      ": error 100368: A field names a parameter that has no value, since its declaration was "
      "refused or cannot be evaluated, so the field keeps its default: ";
  const std::string block = Run("refused.qrn", 1);
  const std::string dyna = Run("refused.k", 1);
  const struct {
    const std::string& out;
    std::string expected;
  } kCases[] = {
      {dyna,
       "refused.k:3: error 100101: An integer is expected, but is missing or not valid: "
       "1.5 2.0 in the value of parameter LATE\n"},
      {block, "refused.qrn:15" + std::string(kNoValue) + "field X of /NODE 4 names parameter RL\n"},
      {block, "refused.qrn:17" + std::string(kNoValue) +
                  "field node_ID3 of /SHELL 1 names parameter LATE\n"},
      {block, "refused.qrn:20" + std::string(kNoValue) +
                  "field mat_ID of /PART 1 (p) names parameter LATE\n"},
      {block, "refused.qrn:24" + std::string(kNoValue) +
                  "field Nu of /MAT/LAW1 1 (steel) names parameter RL\n"},
      {dyna, "refused.k:7" + std::string(kNoValue) +
                 "field X of *NODE 4 names parameter RL; the instance that holds it is left out\n"},
      {dyna, "refused.k:10" + std::string(kNoValue) +
                 "field MID of *PART 1 (p) names parameter LATE; the instance that holds it is "
                 "left out\n"},
      {dyna, "refused.k:12" + std::string(kNoValue) +
                 "field PR of *MAT_ELASTIC 1 names parameter RL; the instance that holds it is "
                 "left out\n"},
  };
  for (const auto& [out, expected] : kCases) EXPECT_THAT(out, HasSubstr(expected));
  EXPECT_THAT(block, Not(HasSubstr("is not defined")));
}

// A keyword line's "-&NAME" id is read in every keyword and written back as the deck gave it; a
// block of elements whose keyword line gives no part is told; a title written to the right of its
// columns is named without its blanks.
TEST_F(Starter, ReadsAndWritesNegatedKeywordLineIds) {
  WriteDeck("neg.qrn",
            "/PARAMETER/GLOBAL/INTEGER/1\nneg\nNEG       -5\n/PARAMETER/GLOBAL/INTEGER/2\nzero\n"
            "P         0\n/PARAMETER/GLOBAL/REAL/3\nr\nRP        2.7\n/MAT/LAW1/-&NEG\nsteel\n"
            "7.8e-9\n210000.0,0.3\n/PART/-&NEG\n         T\n       &RP    -&NEG\n/NODE\n"
            "         1                 0.0                 0.0                 0.0\n"
            "         2                 1.0                 0.0                 0.0\n"
            "         3                 1.0                 1.0                 0.0\n"
            "/SHELL/&P\n         1         1         2         3\n");
  const std::string out = Run("--write written.qrn neg.qrn", 1);
  EXPECT_THAT(out, AllOf(HasSubstr("  5 \"         T\"\n"), HasSubstr("material 5 /MAT/LAW1 \"steel\""),
                         HasSubstr("neg.qrn:28: error 100369: The elements of a keyword line that "
                                   "gives no part name none, and are read without one: /SHELL/&P "
                                   "names parameter P, whose value 0 gives part 0\n"),
                         HasSubstr("field prop_ID of /PART 5 (T) names parameter RP"),
                         Not(HasSubstr("100210"))));
  EXPECT_THAT(Written("written.qrn"),
              AllOf(HasSubstr("\n/MAT/LAW1/-&NEG\n"), HasSubstr("\n/PART/-&NEG\n")));
  EXPECT_THAT(Run("written.qrn", 1), HasSubstr("material 5 /MAT/LAW1 \"steel\""));
}

// A generated velocity of a kind of set that LS-DYNA does not take names no nodes: it is told, and
// no /INIVEL is written, which without a group would go to every node.
TEST_F(Starter, WritesNoGeneratedVelocityOfAKindOfSetThatNamesNoNodes) {
  for (const char* const kind : {"4", "-1"}) {
    SCOPED_TRACE(kind);
    files_.Write("spin.k", std::string("*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0,0,0\n"
                                       "2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,1,1\n"
                                       "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n"
                                       "*ELEMENT_SHELL\n1,1,1,2,3,4\n"
                                       "*INITIAL_VELOCITY_GENERATION\n5,") +
                               kind + ",1.0,2.0\n0,0,0,0,0,1\n*END\n");
    const std::string listed = Run("--write written.qrn spin.k", 1);
    EXPECT_THAT(listed, HasSubstr(std::string("spin.k:20: error 200004: "
                                              "*INITIAL_VELOCITY_GENERATION was not converted: "
                                              "STYP ") +
                                  kind + " is none of the kinds of ID that LS-DYNA takes (1 a "
                                         "part set, 2 a part, 3 a node set), and names no nodes "
                                         "to give the velocity.\n"))
        << listed;
    EXPECT_THAT(Written("written.qrn"), AllOf(Not(HasSubstr("/INIVEL")), Not(HasSubstr("/FRAME"))));
  }
}

// A field that names a coordinate system takes a skew of the imported block deck, fixed or
// moving; a block frame of that id is of another kind, which none of them takes, and is told as
// a system that the deck lacks rather than passed over as global axes.
TEST_F(Starter, TakesASkewOfTheBlockDeckForASystemAndTellsAFrameOfItsId) {
  files_.Write("block.qrn",
               "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n"
               "                  kg                  mm                  ms\n"
               "                  kg                  mm                  ms\n/NODE\n"
               "        50                 0.0                 0.0                 9.0\n"
               "        51                 1.0                 0.0                 9.0\n"
               "        52                 0.0                 1.0                 9.0\n"
               "/SKEW/FIX/50\nfixed\n                10.0                 0.0                 0.0\n"
               "                 0.0                 1.0                 0.0\n"
               "                -1.0                 0.0                 0.0\n"
               "/SKEW/MOV/60\nmoving\n        50        52        51X\n"
               "/FRAME/FIX/51\nframe\n                10.0                 0.0                 0.0\n"
               "                 0.0                 1.0                 0.0\n"
               "                -1.0                 0.0                 0.0\n"
               "/SET/GENERAL/52\nset\n      NODE         3\n        50        51        52\n/END\n");
  const auto deck = [&](const std::string& id) {
    files_.Write("systems.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                              "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,1,1\n"
                              "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n"
                              "*ELEMENT_SHELL\n1,1,1,2,3,4\n*DEFINE_COORDINATE_SYSTEM\n"
                              "7,0,0,0,1,0,0," + id + "\n0,1,0\n*DEFINE_VECTOR\n8,0,0,0,1,0,0," +
                                  id + "\n*DATABASE_CROSS_SECTION_PLANE\n0,0,0,0,1,0,0\n,,,,," +
                                  id + ",2\n*END\n");
  };
  const std::string skew = "\n/SKEW/FIX/7\n" + std::string(100, ' ') +
                           "\n#                 Ox                  Oy                  Oz\n"
                           "                10.0                 0.0                 0.0\n";
  deck("50");
  std::string listed = Run("--write written.qrn systems.k");
  EXPECT_THAT(listed, HasSubstr("Summary: errors 0, warnings 0,")) << listed;
  EXPECT_THAT(Written("written.qrn"), HasSubstr(skew));
  deck("60");
  listed = Run("--write written.qrn systems.k", 1);
  EXPECT_THAT(listed, HasSubstr("systems.k:22: error 200004: *DEFINE_COORDINATE_SYSTEM 7 was not "
                                "converted: CIDL names the skew 60 of the block deck, a /SKEW/MOV"))
      << listed;
  EXPECT_THAT(listed, Not(HasSubstr("200185")));
  for (const char* const other : {"51", "52", "77"}) {
    SCOPED_TRACE(other);
    deck(other);
    listed = Run("--write written.qrn systems.k", 1);
    const std::string id = other;
    EXPECT_THAT(listed,
                AllOf(HasSubstr("systems.k:22: error 200185: *DEFINE_COORDINATE_SYSTEM 7 names "
                                "coordinate system " + id + ", which does not exist, in its field "
                                "CIDL; it is converted without it.\n"),
                      HasSubstr("systems.k:25: error 200185: *DEFINE_VECTOR 8 names coordinate "
                                "system " + id + ", which does not exist, in its field CID; it "
                                "is converted without it.\n"),
                      HasSubstr("systems.k:28: error 200185: *DATABASE_CROSS_SECTION_PLANE names "
                                "coordinate system " + id + ", which does not exist, in its field "
                                "ID; it is converted without it.\n")))
        << listed;
    const std::string written = Written("written.qrn");
    EXPECT_THAT(written, Not(HasSubstr(skew)));
    // The section takes no stand-in frame of nodes of its own for a system that is not there.
    EXPECT_THAT(written, HasSubstr("# node_ID1  node_ID2  node_ID3  grnod_ID    Iframe  Frame_ID"
                                   "\n" + std::string(60, ' ') + "\n"))
        << written;
  }
}

// A keyword whose cards are rows of a table of its own kind names the row by its own id, in the
// single message and in the roll of the counted one, as a keyword of one instance a card does; a
// belt's slack, read behind the fields it follows, is named by its field.
TEST_F(Starter, NamesTheRowOfATableThatAFieldFaultStandsOn) {
  const std::string kNodes = "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n";
  struct Case {
    std::string cards;
    std::string told;
  };
  for (const Case& c : {
           Case{"*ELEMENT_MASS\n6,1,abc\n7,2,1.0\n",
                "rows.k:6: error 100102: A real number is expected, but is not valid: abc in field "
                "MASS of *ELEMENT_MASS 6; the instance that holds it is left out\n"},
           Case{"*ELEMENT_MASS\n6,1,abc\n7,2,xyz\n8,2,1.0\n",
                "rows.k:6: error 100374: A real number is expected, but is not valid: abc in field "
                "MASS of *ELEMENT_MASS 6; the same field holds no valid real number on 2 lines in "
                "all, this one and those behind it, and each instance that holds one is left out. "
                "They are 6 at "
                "line 6 and 7 at line 7.\n"},
           Case{"*ELEMENT_SEATBELT\n12,1,1,2,0,abc\n",
                "rows.k:6: error 100102: A real number is expected, but is not valid: abc in field "
                "SLEN of *ELEMENT_SEATBELT 12; the instance that holds it is left out\n"},
       }) {
    files_.Write("rows.k", kNodes + c.cards + "*END\n");
    const std::string out = Run("rows.k", 1);
    EXPECT_THAT(out, HasSubstr("\n" + c.told)) << c.cards << out;
  }
}

// A keyword instance that its pass read and made nothing of is told so, and counted among the
// instances not converted; one that went into the model is logged with what it went into, so
// that what it gives and the model has no place for is told of it.
TEST_F(Starter, TellsAndCountsInstancesThatTheirPassReadAndMadeNothingOf) {
  const std::string kShell = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n";
  const std::string kSolid = kShell + "*NODE\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n*PART\nsolid\n"
                                      "1,1,7\n*SECTION_SOLID\n1,1\n";
  const std::string kSolidElement = "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n";
  struct Case {
    std::string cards;
    std::vector<std::string> told;
    int unconverted;
  };
  for (const Case& c : {
           // A spring law on a shell part makes no law at all.
           Case{kShell + "*PART\nshell\n1,1,31\n*SECTION_SHELL\n1,2,0.9,3\n1.1,1.1,1.1,1.1\n"
                         "*MAT_S01\n31,100.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n",
                {"cases.k:14: error 200070: *MAT_S01 31 is not made for the elements of part 1, "
                 "whose section is *SECTION_SHELL;"},
                1},
           // A weld beam's law is its property's, which a tube alone makes.
           Case{kShell + "*PART\nweld\n7,6,9\n*SECTION_BEAM\n6,9,0.8,,2\n0.5,0.5\n"
                         "*MAT_SPOTWELD\n9,7.8e-9,210000.0,0.3,300.0\n*ELEMENT_BEAM\n7,7,1,2,3\n",
                {"cases.k:11: error 200004: *SECTION_BEAM 6 was not converted: ELFORM 9 is "
                 "converted with a spot weld material (*MAT_SPOTWELD) and CST 1 (a tube) only"},
                2},
           // The rule of integration makes the stack of plies with the section.
           Case{kShell + "*PART\nshell\n1,1,1\n*SECTION_SHELL\n1,2,1.0,3,1,-3.0\n"
                         "1.0,1.0,1.0,1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
                         "*INTEGRATION_SHELL\n3,3,0,1\n-0.5,0.3\n0.0,0.4\n0.5,0.3\n"
                         "*ELEMENT_SHELL\n1,1,1,2,3,4\n",
                {"cases.k:16: warning 200022: *INTEGRATION_SHELL 3: the field FAILOPT is not "
                 "converted.\n"},
                0},
           // A rule of another spacing makes nothing.
           Case{kShell + "*PART\nshell\n1,1,1\n*SECTION_SHELL\n1,2,1.0,3,1,-3.0\n"
                         "1.0,1.0,1.0,1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
                         "*INTEGRATION_SHELL\n3,3,2\n*ELEMENT_SHELL\n1,1,1,2,3,4\n",
                {"cases.k:16: warning 200022: *INTEGRATION_SHELL 3: the field ESOP is not "
                 "converted.\n",
                 "cases.k:11: error 200004: *SECTION_SHELL 1 was not converted: its integration "
                 "rule *INTEGRATION_SHELL 3 gives no stack of plies.\n"},
                2},
           Case{kShell + "*PART\nbelt\n2,2,6\n*SECTION_SEATBELT\n2\n*MAT_SEATBELT\n6,0.1,7,7\n"
                         "*DEFINE_CURVE\n7\n0,0\n1,1\n*ELEMENT_SEATBELT\n15,2,1,2\n"
                         "*ELEMENT_SEATBELT_SENSOR\n1,2\n1,0.1,0.01\n"
                         "*ELEMENT_SEATBELT_RETRACTOR\n1,1,15,1\n0.0,0.1,7,7,0.5\n",
                {"cases.k:21: error 200004: *ELEMENT_SEATBELT_SENSOR 1 was not converted: SBSTYP "
                 "2 measures the pull-out rate of a retractor, which no block sensor measures, "
                 "and what names the sensor is not triggered by it.\n"},
                1},
           Case{kSolid + "*MAT_HYPERELASTIC_RUBBER\n7,1e-9,0.49,-1\n0.5,0.2\n" + kSolidElement,
                {"cases.k:18: error 200004: *MAT_HYPERELASTIC_RUBBER 7 was not converted: N is "
                 "-1, and the law is made of the constants given (N 0) or of a fit to a uniaxial "
                 "test (N above 0) only.\n"},
                1},
           Case{kSolid + "*MAT_OGDEN_RUBBER\n7,1e-9,0.49,-1\n0.5,2.0\n\n" + kSolidElement,
                {"cases.k:18: error 200004: *MAT_OGDEN_RUBBER 7 was not converted: N is -1"},
                1},
           Case{kShell + "*DEFINE_COORDINATE_NODES\n9,1,2,4,2\n*DEFINE_VECTOR\n7,0,0,0,1,0,0,9\n",
                {"cases.k:8: error 200004: *DEFINE_COORDINATE_NODES 9 was not converted: FLAG 2 "
                 "is neither 0, a system that stays, nor 1, one that moves with its nodes.\n"},
                2},
       }) {
    files_.Write("cases.k", "*KEYWORD\n" + c.cards + "*END\n");
    const bool has_error = std::ranges::any_of(
        c.told, [](const std::string& told) { return told.find(": error ") != std::string::npos; });
    const std::string out = Run("cases.k", has_error ? 1 : 0);
    for (const std::string& told : c.told) EXPECT_THAT(out, HasSubstr("\n" + told)) << out;
    EXPECT_THAT(out, HasSubstr(", keyword instances not converted " +
                               std::to_string(c.unconverted) + ","))
        << out;
    EXPECT_THAT(out, Not(HasSubstr("200064"))) << out;
  }
}

// A stop that the deck leaves at 0 is written as 0, not as the -0.0 that negating it gives; the
// other stop turns from degrees to radians.
TEST_F(Starter, WritesANegatedZeroAsZero) {
  files_.Write("joint.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n4,0,0,1\n*PART\na\n1,1,1\n"
               "*SECTION_SHELL\n1\n1.0,1.0,1.0,1.0\n*MAT_RIGID\n1,7.8e-9,210000,0.3\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,1\n"
               "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,1,0,0,4\n0\n0\n0,10,0,20,0,30\n"
               "*END\n");
  Run("--write joint.qrn joint.k");
  const std::string written = Written("joint.qrn");
  EXPECT_THAT(written, HasSubstr("SAx-                SAx+\n" + std::string(47, ' ') + "0.0" +
                                 " 0.17453292519943295\n"));
  EXPECT_THAT(written, Not(ContainsRegex("-0\\.0*( |\n|E)")));
}

// An instance that its keyword gives no id is named by the element or node that it stands for,
// alone and in the roll of the counted message; each is told why it made nothing: its keyword is
// read, and has no conversion. A contact of that kind is named by its id, as its keyword gives it.
TEST_F(Starter, NamesTheElementOrNodeOfAnInstanceWithoutAnIdThatMadeNothing) {
  files_.Write("bare.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n*ELEMENT_SOLID_H27\n7,1\n"
               "1,2,1,2,1,2,1,2,1,2\n*ELEMENT_DISCRETE_SPHERE\n2,1,1.0\n3,1,1.0\n"
               "*CONTACT_SURFACE_TO_SURFACE_ID\n5\n1,99,3,3\n0.3\n"
               "*CONTACT_SURFACE_TO_SURFACE_ID\n6\n1,1,3,3\n0.3\n*END\n");
  const std::string out = Run("bare.k", 1);
  const std::string cause = "made nothing in the model: the keyword is read, and is not converted";
  EXPECT_THAT(out,
              HasSubstr("bare.k:7: error 200063: *ELEMENT_SOLID_H27 of EID 7 " + cause + ".\n"));
  EXPECT_THAT(out, HasSubstr("bare.k:10: error 200063: *ELEMENT_DISCRETE_SPHERE: 2 of its "
                             "instances " +
                             cause +
                             "; this is the first. They are at line 10 (NID 2) and at line 11 "
                             "(NID 3).\n"));
  EXPECT_THAT(out,
              HasSubstr("bare.k:13: error 200063: *CONTACT_SURFACE_TO_SURFACE_ID: 2 of its "
                        "instances " +
                        cause + "; this is the first. They are 5 at line 13 and 6 at line 17.\n"));
}

// An equation of state that no converter takes is told at its card, whatever part of the material
// names it, though another part of the material and section has none: the part with it takes a law
// of its own. One named by nothing is told by its id, which its first field gives.
TEST_F(Starter, TellsAnUnconvertedEquationOfStateByItsIdBesideAPartWithout) {
  const std::string kParts =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "*PART\nsolid\n8,4,7\n*PART\nsolid with eos\n10,4,7,1\n*SECTION_SOLID\n4,1\n"
      "*MAT_JOHNSON_COOK\n7,7.8e-9,80000.0,0.3\n*ELEMENT_SOLID\n8,8,1,2,3,4,5,6,7,8\n"
      "10,10,1,2,3,4,5,6,7,8\n";
  for (const std::string_view eos : {"*EOS_IDEAL_GAS\n1,1.0,1.4\n", "*EOS_JWL_AFTERBURN\n1,1.0\n"}) {
    files_.Write("eos.k", kParts + std::string(eos) + "*END\n");
    const std::string output = Run("eos.k", 1);
    const std::string keyword(eos.substr(0, eos.find('\n')));
    EXPECT_THAT(output, HasSubstr("eos.k:25: error 200001: " + keyword + " 1 is not supported"))
        << output;
  }
  files_.Write("gas.k", "*KEYWORD\n*EOS_IDEAL_GAS\n5,1.0,1.4\n*END\n");
  const std::string output = Run("gas.k", 0);
  EXPECT_THAT(output, HasSubstr("gas.k:3: warning 200064: *EOS_IDEAL_GAS 5 made nothing in the "
                                "model.\n"))
      << output;
}

// A card that its pass made nothing of says why: a field that it cannot be without is blank, or a
// value chooses no form that the conversion takes.
TEST_F(Starter, SaysWhyACardOfAConvertedKeywordMadeNothing) {
  const std::string kShell =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nshell\n1,1,7\n"
      "*SECTION_SHELL\n1,2,0.9\n1.0,1.0,1.0,1.0\n*MAT_ELASTIC\n7,7.8e-9,210000.0,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  struct Case {
    std::string cards;
    std::string told;
  };
  for (const Case& c : {
           Case{kShell + "*ELEMENT_SEATBELT_ACCELEROMETER\n4,,2,3\n",
                "cases.k:18: error 200004: *ELEMENT_SEATBELT_ACCELEROMETER 4 was not converted: "
                "NID1 is blank, and an accelerometer measures at its node.\n"},
           Case{kShell + "*MAT_ADD_EROSION\n0,0,0,0,0,0,0,0\n2\n",
                "cases.k:18: error 200004: *MAT_ADD_EROSION was not converted: MID is blank, and "
                "the erosion adds to the material it names.\n"},
           Case{kShell + "*MAT_ADD_EROSION\n7,0,0,0,0,0,0,0\n\n2\n",
                "cases.k:20: error 200004: *MAT_ADD_EROSION of MID 7 was not converted: IDAM 2 is "
                "no damage "
                "model that the conversion takes: 0 none, 1 a damage of its own, or a negative "
                "count of damage criteria.\n"},
           Case{kShell + "*MAT_ADD_EROSION\n7,0,0,0,0,0,0,0.5\n\n1\n",
                "cases.k:18: error 200004: *MAT_ADD_EROSION of MID 7 was not converted: NCS 0.5, "
                "beside the "
                "damage model of IDAM 1, is no count of the criteria that fail it.\n"},
       }) {
    files_.Write("cases.k", c.cards + "*END\n");
    const std::string output = Run("cases.k", 1);
    EXPECT_THAT(output, AllOf(HasSubstr(c.told), Not(HasSubstr("200081")))) << output;
  }
}

// A sub-model or include whose own /BEGIN gives other units than the deck's holds its values in
// those: the model, and the deck written of it, hold them in the deck's units, its nodes scaled and
// its keywords of an id naming a /UNIT of its units, so that the written deck reads back as itself.
// A keyword of no id can name no unit, and is told.
TEST_F(Starter, PutsABlockSubmodelOfUnitsOfItsOwnIntoTheDecksUnits) {
  files_.Write("sub.inc", "/BEGIN\nsub\n2612,0\ng,cm,s\ng,cm,s\n/NODE\n8,1.0\n"
                          "/MAT/LAW1/9\nsteel\n7.8\n2.1e12,0.3\n");
  WriteDeck("deck.qrn", "/NODE\n5,1.0\n//SUBMODEL/1\nsub\n0,0,0\n#include sub.inc\n//ENDSUB\n"
                        "/PART/1\np\n0,9\n");
  const std::string listed = Run("--mesh --write written.qrn deck.qrn");
  EXPECT_THAT(listed,
              AllOf(HasSubstr("\n  /NODE 5 in 0:  1.0000000E+00  0.0000000E+00  0.0000000E+00\n"),
                    HasSubstr("\n  /NODE 8 in 1:  1.0000000E+01  0.0000000E+00  0.0000000E+00\n"),
                    HasSubstr("Summary: errors 0, warnings 0,")))
      << listed;
  const std::string written = WrittenReadingBackToItself("written.qrn");
  EXPECT_THAT(written,
              AllOf(HasSubstr("\n/MAT/LAW1/9/1\nsteel "), HasSubstr("\n                 7.8    "),
                    HasSubstr("\n/UNIT/1\nUnits of the block deck's include 2 "),
                    HasSubstr("\n                   g                  cm                   s\n"),
                    HasSubstr("\n         8                10.0                 0.0"),
                    Not(HasSubstr("/UNIT/2"))))
      << written;

  // Of the deck's units, nothing is made; a keyword of no id stands as given, and is told.
  files_.Write("sub.inc", "/BEGIN\nsub\n2612,0\nkg,mm,ms\nkg,mm,ms\n/NODE\n8,1.0\n");
  EXPECT_THAT(Run("--mesh deck.qrn"),
              AllOf(HasSubstr("/NODE 8 in 1:  1.0000000E+00  0.0"), Not(HasSubstr("/UNIT"))));
  files_.Write("sub.inc",
               "/BEGIN\nsub\n2612,0\ng,cm,s\ng,cm,s\n/NODE\n8,1.0\n/DT/NODA\n0.9,1e-7\n");
  const std::string told = Run("deck.qrn", 1);
  EXPECT_THAT(told, HasSubstr("sub.inc: error 200249: The include sub.inc, by its own /BEGIN, gives "
                              "its values in g, cm and s (mass, length and time), and the model "
                              "stands in kg, mm and ms: its nodes, shells and particles are scaled "
                              "into these, and its keywords of an id name /UNIT 1, of its units; "
                              "/DT/NODA, of no id, can name no unit"))
      << told;
}

// The cards that the configuration keeps as their lines have fields that the reader does not know:
// an include's offsets cannot move the ids in them, which is told once for each keyword, with its
// cards; a curve form's id, in its first field, moves. An include of no offsets tells nothing.
TEST_F(Starter, TellsTheCardsKeptAsLinesWhoseIdsAnIncludesOffsetsCannotMove) {
  files_.Write("part.k", "*KEYWORD\n*NODE\n1\n2,1.\n*INITIAL_STRESS_BEAM\n3,0,1,1\n0.0,1.0\n"
                         "*MESH_VOLUME\n4,1\n1,2\n*INITIAL_STRESS_BEAM\n5,0,1,1\n0.0,1.0\n"
                         "*DEFINE_CURVE_STRESS\n8,1,1.0\n*END\n");
  for (const std::string offsets : {"100,200,10,5,20,40,50\n30", "0,0,0,0,0,0,0\n0"}) {
    files_.Write("t.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_TRANSFORM\npart.k\n" +
                            offsets + "\n\n0\n*END\n");
    const std::string output = Run("t.k", 1);
    if (offsets.starts_with('0')) {
      EXPECT_THAT(output, Not(HasSubstr("200259"))) << output;
      continue;
    }
    EXPECT_THAT(
        output,
        AllOf(HasSubstr("part.k:6: warning 200259: *INITIAL_STRESS_BEAM of part.k is kept as its "
                        "lines, whose fields the reader does not know: the offsets of the "
                        "*INCLUDE_TRANSFORM that reads the file move none of the ids in it, which "
                        "stand as written; 2 such cards in all. They are at line 6 and at line "
                        "12.\n"),
              HasSubstr("part.k:9: warning 200259: *MESH_VOLUME of part.k is kept as its lines"),
              HasSubstr("part.k:15: warning 200259: *DEFINE_CURVE_STRESS of part.k is kept as its "
                        "lines, whose fields the reader does not know: the offsets of the "
                        "*INCLUDE_TRANSFORM that reads the file move the id that its first field "
                        "gives, and the ids of its other fields stand as written.\n")))
        << output;
  }
}

// A failure by element size or triaxiality may name a table of tables whose rows are functions of
// a block deck of other units: each law takes a table of tables of its own, its rows by element
// size copies in the deck's units (1.0 m is 1000.0), its triaxiality rows as they stand, and the
// values of a block table's rows by their meaning, DIEM's strain rates of P1 into the deck's.
TEST_F(Starter, GivesAFailureByElementSizeOrTriaxialityATableOfTablesOfItsOwnOfBlockRows) {
  WriteDeck("block.qrn",
            "/FUNCT/50\nf\n0.0,2.0e8\n1.0,2.5e8\n/TABLE/1/60\nrows\n2\n50,,0.25,,2.0\n", "kg,m,s");
  const std::string kTables =
      "*DEFINE_TABLE_2D\n70\n0.0,50\n10.0,50\n*DEFINE_TABLE_3D\n80\n20.0,70\n30.0,60\n";
  const std::string kSizes = "\n#                  X                   Y\n"
                             "                 0.0         200000000.0\n"
                             "              1000.0         250000000.0\n";
  const std::string kDiem = "*MAT_ELASTIC\n5,7.8e-6,210.,0.3\n*MAT_ADD_DAMAGE_DIEM\n5,1\n";
  const struct {
    std::string material;
    std::string title;
    // The rows of 70 and of 60, as the copy names them: the function's copy by size, else 50.
    bool is_by_size;
    std::string block_row_value;
  } kCases[] = {
      {"*MAT_SAMP-1\n5,1.1e-9,2000.0,800.0,2100.0,0.35\n50\n,0.6,0.2,80,80\n\n\n",
       "MAT_SAMP-1_5_LCID_LC", true, "0.25"},
      {"*MAT_SAMP-1\n5,1.1e-9,2000.0,800.0,2100.0,0.35\n50\n,0.6,0.2,80,80\n\n\n",
       "MAT_SAMP-1_5_LCID-TRI", false, "0.25"},
      {kDiem + "0,80,0,0,0,80\n0,0,0.1\n", "MAT_ADD_DAMAGE_DIEM_P5", true, "0.25"},
      {kDiem + "0,80,0,0,0,80\n0,0,0.1\n", "MAT_ADD_DAMAGE_DIEM_P1", false,
       "2.50000000000000E-04"},
  };
  for (const auto& [material, title, is_by_size, block_row_value] : kCases) {
    files_.Write("mixed.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                 "*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n"
                 "7,1.,1.,1.\n8,0.,1.,1.\n*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
                 "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n" +
                     material + kTables + "*END\n");
    const std::string listed = Run("--write written.qrn mixed.k");
    EXPECT_THAT(listed, AllOf(Not(HasSubstr(" error ")), Not(HasSubstr("200229")))) << listed;
    const std::string written = Written("written.qrn");
    const std::size_t at = written.find("\n/TABLE/1/", written.find("\n" + title + " ") - 12);
    ASSERT_NE(at, std::string::npos) << title << written;
    const std::string card = written.substr(at, written.find("\n/", at + 1) - at);
    EXPECT_THAT(card, AllOf(HasSubstr("\n" + title + " "), HasSubstr("#dimension\n         3\n"),
                            HasSubstr("20.0                10.0"),
                            HasSubstr(std::string(20 - block_row_value.size(), ' ') +
                                      block_row_value + std::string(37, ' ') + "2.0")))
        << title << card;
    EXPECT_EQ(card.find("        50 ") == std::string::npos, is_by_size) << title << card;
    if (is_by_size) {
      EXPECT_THAT(written, HasSubstr("\n" + title + std::string(100 - title.size(), ' ') + kSizes))
          << title << written;
    }
  }

  // The tabulated Johnson-Cook law's LCI, of a table by triaxiality or of tables: its rows of
  // element sizes in the deck's units.
  for (const std::string lci : {"70", "80"}) {
    files_.Write("mixed.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                 "*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n"
                 "7,1.,1.,1.\n8,0.,1.,1.\n*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
                 "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n*MAT_TABULATED_JOHNSON_COOK\n"
                 "5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n50,0,0,0,0," +
                     lci + "\n" + kTables + "*END\n");
    EXPECT_THAT(Run("--write written.qrn mixed.k"), Not(HasSubstr(" error ")));
    const std::string written = Written("written.qrn");
    const std::size_t at = written.find("\nDuplicate_table_ID_" + lci + "_MatL224_ID_5 ");
    ASSERT_NE(at, std::string::npos) << written;
    const std::string card = written.substr(at, written.find("\n/", at) - at);
    EXPECT_THAT(card, Not(HasSubstr("        50 "))) << card;
    // Each of its rows a copy, of sizes in millimetres.
    std::size_t copies = 0;
    for (std::size_t row = card.find("\n        ", card.find("#   fct_ID"));
         row != std::string::npos;
         row = card.find("\n        ", row + 1)) {
      const std::string id = card.substr(row + 1, 10);
      const std::size_t function = written.find("\n/FUNCT/" + std::to_string(std::stoi(id)) + "\n");
      ASSERT_NE(function, std::string::npos) << id << written;
      EXPECT_THAT(written.substr(function, written.find("\n/", function + 1) - function),
                  HasSubstr("              1000.0         250000000.0"))
          << id;
      ++copies;
    }
    EXPECT_EQ(copies, lci == "70" ? 2u : 3u) << card;
  }
}

// An LS-DYNA deck that a block deck includes may give an *INCLUDE_TRANSFORM units of its own by its
// FCTLEN: its sub-model is put into the deck's units as the block deck's own are, its nodes scaled
// and its material naming a /UNIT of the sub-model's units.
TEST_F(Starter, PutsTheSubmodelOfAnIncludeTransformOfOtherUnitsIntoTheDecksUnits) {
  files_.Write("part.k", "*KEYWORD\n*NODE\n8,1.0\n9,0,1.0\n10,1.0,1.0\n*PART\np\n1,1,9\n"
                         "*SECTION_SHELL\n1\n0.1,0.1,0.1,0.1\n*MAT_ELASTIC\n9,7.8e-6,210.,0.3\n"
                         "*ELEMENT_SHELL\n1,1,8,9,10,10\n*END\n");
  files_.Write("dyna.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_TRANSFORM\npart.k\n"
                         "0,0,0,0,0,0,0\n0\n1.0,1.0,10.0\n0\n*END\n");
  WriteDeck("block.qrn", "/NODE\n5,1.0\n/INCLUDE_LS-DYNA\ndyna.k\n");
  const std::string listed = Run("--mesh --write written.qrn block.qrn");
  EXPECT_THAT(listed,
              AllOf(HasSubstr("\n  /NODE 5 in 0:  1.0000000E+00  0.0000000E+00  0.0000000E+00\n"),
                    HasSubstr("\n  /NODE 9 in 2:  0.0000000E+00  1.0000000E+01  0.0000000E+00\n"),
                    HasSubstr("Summary: errors 0, warnings 0,")))
      << listed;
  const std::string written = WrittenReadingBackToItself("written.qrn");
  EXPECT_THAT(written,
              AllOf(HasSubstr("\n/MAT/LAW1/9/1\n"), HasSubstr("\n/PROP/TYPE1/1/1\n"),
                    HasSubstr("\n/UNIT/1\nUnits of the include Submodel 1 of part.k "),
                    HasSubstr("\n                   1                0.01               0.001\n"),
                    HasSubstr("\n        10                10.0                10.0"),
                    Not(HasSubstr("/UNIT/2"))))
      << written;

  // Of an LS-DYNA deck in metres, FCTLEN 10 makes the sub-model's unit 10 m: its nodes in the
  // block deck's millimetres, its material naming that unit, the others the LS-DYNA deck's.
  files_.Write("dyna.k", "*KEYWORD\n*CONTROL_UNITS\nm,s,kg\n*INCLUDE_TRANSFORM\npart.k\n"
                         "0,0,0,0,0,0,0\n0\n1.0,1.0,10.0\n0\n*END\n");
  EXPECT_THAT(Run("--mesh --write written.qrn block.qrn"),
              AllOf(HasSubstr("\n  /NODE 9 in 2:  0.0000000E+00  1.0000000E+04  0.0000000E+00\n"),
                    HasSubstr("Summary: errors 0, warnings 0,")));
  const std::string in_metres = WrittenReadingBackToItself("written.qrn");
  EXPECT_THAT(in_metres,
              AllOf(HasSubstr("\nUnits of the include Submodel 1 of part.k "),
                    HasSubstr("\n                   1                  10                   1\n"),
                    HasSubstr("\nUnits of the included LS-DYNA deck dyna.k "),
                    HasSubstr("\n                  kg                   m                   s\n")))
      << in_metres;
}

// Tabulated Johnson-Cook regularises its failure strain by the element size: a table of rows
// that are block functions of other units, or a table of such tables, gives its sizes in the
// deck's units, as the failure cards of the other laws take theirs.
TEST_F(Starter, GivesTabulatedJohnsonCooksFailureByElementSizeOfBlockRowsInTheDecksUnits) {
  // Sizes of 1 and 10 mm, written in m.
  WriteDeck("block.qrn",
            "/FUNCT/52\nsize\n"
            "0.001,1.0\n0.01,0.5\n",
            "kg,m,s");
  const auto field_at = [](const std::string& text, std::size_t at) {
    std::string field = text.substr(at, 10);
    field.erase(0, field.find_first_not_of(' '));
    return field;
  };
  const std::string kSizes = "*DEFINE_TABLE_2D\n90\n-0.3,52\n0.6,52\n";
  for (const auto& [field, tables, count] :
       {std::tuple{"90", kSizes, 2},
        std::tuple{"91", kSizes + "*DEFINE_TABLE_3D\n91\n0.0,90\n1.0,90\n", 4}}) {
    files_.Write(
        "sizes.k",
        "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
        "*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n"
        "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n"
        "*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n81,0,0,0,0," +
            std::string(field) + "\n*DEFINE_CURVE\n81\n0,0.2\n1,0.3\n" + tables + "*END\n");
    const std::string listed = Run("--write written.qrn sizes.k");
    EXPECT_THAT(listed, Not(HasSubstr(" error "))) << listed;
    const std::string written = Written("written.qrn");
    // The table that the failure card names, and the function of each of its rows.
    const std::size_t failure = written.find("\n/FAIL/TAB2/5\n");
    ASSERT_NE(failure, std::string::npos) << written;
    const std::size_t names = written.find('\n', written.find("TAB_EL", failure)) + 1;
    const std::size_t table = written.find("\n/TABLE/1/" + field_at(written, names + 40) + "\n");
    ASSERT_NE(table, std::string::npos) << written;
    const std::size_t end = written.find("\n/", table + 1);
    int rows = 0;
    for (std::size_t row = written.find('\n', written.find("Scale_y", table)) + 1; row < end;
         row = written.find('\n', row) + 1, ++rows) {
      // A function of the block deck keeps its unit.
      const std::string id = field_at(written, row);
      std::size_t function = written.find("\n/FUNCT/" + id + "\n");
      if (function == std::string::npos) function = written.find("\n/FUNCT/" + id + "/");
      ASSERT_NE(function, std::string::npos) << written;
      EXPECT_THAT(written.substr(function, written.find("\n/", function + 1) - function),
                  HasSubstr("\n                 1.0                 1.0\n"
                            "                10.0                 0.5"))
          << "LCI " << field << "\n"
          << written;
    }
    EXPECT_EQ(rows, count) << written;
  }
}

// The block retractor holds one pretensioner: a second that names the same retractor is told
// with the one that it takes, in the deck's order, where it was told as having made nothing.
TEST_F(Starter, TellsAPretensionerOfARetractorThatTakesAnotherAlready) {
  files_.Write("belt.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n*PART\nbelt\n2,2,6\n"
               "*SECTION_SEATBELT\n2\n*MAT_SEATBELT\n6,0.1,7,7\n*DEFINE_CURVE\n7\n0,0\n1,1\n"
               "*ELEMENT_SEATBELT\n15,2,1,2\n16,2,2,3\n*ELEMENT_SEATBELT_SENSOR\n1,3\n0.02\n"
               "*ELEMENT_SEATBELT_RETRACTOR\n1,1,15\n0.0,0.1,7,7,0.5\n"
               "*ELEMENT_SEATBELT_PRETENSIONER\n3,4,1\n1,0.0,7\n4,1,1\n1,0.0,7\n*END\n");
  const std::string output = Run("--write written.qrn belt.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("belt.k:32: error 200004: *ELEMENT_SEATBELT_PRETENSIONER 4 was not "
                              "converted: retractor 1, which its SBRID names, takes pretensioner 3, "
                              "the first that names it, and a block retractor holds one "
                              "pretensioner.\n"),
                    Not(HasSubstr("200081")), HasSubstr("keyword instances not converted 1,")))
      << output;
  // The first is converted: a force by time (SBPRTY 4).
  EXPECT_THAT(Written("written.qrn"),
              HasSubstr("#    EL_ID   Node_ID  Sens_ID1  Sens_ID2  Tens_typ\n"
                        "        15         1         0         1         2\n"));
}

// An *INCLUDE_TRANSFORM of the LS-DYNA deck that a block deck of other units includes stands in the
// LS-DYNA deck's units times its factors, and is put into the block deck's units once: node 101 at
// 2 m, or at 2 mm by FCTLEN 0.001, as LS-DYNA places it (it stood at 2.0e-3 where both the
// sub-model's units and the deck's were applied), and the written deck reads back to itself.
TEST_F(Starter, PutsAnIncludeTransformOfAnIncludedLsDynaDeckOfOtherUnitsIntoTheBlockDecksUnitsOnce) {
  // kg, mm, ms; the LS-DYNA deck, without *CONTROL_UNITS, is in kg, m, s.
  WriteDeck("block.qrn", "/NODE\n5,1.0,0.0,0.0\n/INCLUDE_LS-DYNA\ndyna.k\n");
  files_.Write("sub.k",
               "*KEYWORD\n*NODE\n1,0.0,0.0,2.0\n2,1.0,0.0,2.0\n3,1.0,1.0,2.0\n*PART\nq\n1,1,1\n"
               "*SECTION_SHELL\n1\n3.0\n*MAT_ELASTIC\n1,7.8e-6,210.0,0.3\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,3\n*END\n");
  for (const auto& [factors, z, unit] :
       {std::tuple{"0.0,0.0,0.0\n", "2.0000000E+03", "                  kg                   m"},
        std::tuple{"0.0,0.0,0.001\n", "2.0000000E+00", "                   1               0.001"}}) {
    files_.Write("dyna.k", std::string("*KEYWORD\n*NODE\n1,0.0,0.0,0.002\n*INCLUDE_TRANSFORM\n"
                                       "sub.k\n100,100,100,100,100,100,100\n100\n") +
                               factors + "0\n*END\n");
    const std::string listed = Run("--mesh --write written.qrn block.qrn");
    EXPECT_THAT(listed, AllOf(HasSubstr("\n  /NODE 1 in 0:  0.0000000E+00  0.0000000E+00  "
                                        "2.0000000E+00\n"),
                              HasSubstr("\n  /NODE 101 in 2:  0.0000000E+00  0.0000000E+00  " +
                                        std::string(z) + "\n"),
                              Not(HasSubstr("100304")), Not(HasSubstr("100305")),
                              EndsWith("exit status 0\n")))
        << factors << listed;
    // The sub-model's material and property name the unit of its values.
    const std::string written = Written("written.qrn");
    EXPECT_THAT(written, AllOf(HasSubstr("\n/MAT/LAW1/101/"), HasSubstr("\n/PROP/TYPE1/101/"),
                               HasSubstr(unit)))
        << written;
    EXPECT_THAT(Run("--write again.qrn written.qrn"), HasSubstr("Summary: errors 0, warnings 0,"));
    EXPECT_EQ(Written("again.qrn"), written) << factors;
  }
}

// Ply angles on a material that the reader does not know are not said to change nothing: nothing
// tells whether the material has axes, and the part goes without a material, which is told.
TEST_F(Starter, SaysNothingOfThePlyAnglesOfAMaterialThatItDoesNotKnow) {
  files_.Write("plies.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\np\n"
               "1,1,1\n*SECTION_SHELL\n1,2,1.0,3,1,0,1,1\n1.0,1.0,1.0,1.0\n0,45,90\n"
               "*MAT_COMPOSITE_DAMAGE\n1,1.5e-6,140.0,10.0,10.0,0.3,0.3,0.3\n5.0,5.0,5.0,0,0\n"
               "0,0,0,0,0,0\n0,0,0,0,0,0,-30.0\n0.1,1.0,0.1,0.2,0,0.1\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n");
  const std::string output = Run("plies.k", 1);
  EXPECT_THAT(output, AllOf(HasSubstr("plies.k:17: error 200001: *MAT_COMPOSITE_DAMAGE 1 is not "
                                      "supported"),
                            HasSubstr("plies.k:11: error 200193: *PART 1 (p) names "
                                      "*MAT_COMPOSITE_DAMAGE 1"),
                            Not(HasSubstr("200190")), Not(HasSubstr("*SECTION_SHELL 1"))))
      << output;
}

// DIR of a system of nodes names its axis along N1 to N2 in either case, blank for X: a fixed
// system of DIR y took N1 to N2 as its x axis, and a moving one wrote "y" into its skew; a DIR of
// no axis was taken as X, or written as it stands, without a word.
TEST_F(Starter, TakesTheAxisOfASystemOfNodesInEitherCaseAndTellsOneOfNoAxis) {
  const std::string kNodes = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n4,0.,1.\n";
  // The fixed skew of DIR Y, whose y axis is N1 to N2.
  const std::string kYAxes =
      "                 0.0                 0.0                 0.0\n"
      "#                 X1                  Y1                  Z1\n"
      "                 1.0                 0.0                 0.0\n";
  for (const auto& [flag, dir, written] :
       {std::tuple{"0", "y", std::string("\n/SKEW/FIX/12\n")},
        std::tuple{"1", "y", std::string("\n         1         2         4         Y\n")},
        std::tuple{"1", "z", std::string("\n         1         2         4         Z\n")},
        std::tuple{"1", "", std::string("\n         1         2         4         X\n")}}) {
    files_.Write("axes.k", kNodes + "*DEFINE_COORDINATE_NODES\n12,1,2,4," + flag + "," + dir +
                               "\n*DATABASE_HISTORY_NODE_LOCAL\n2,12\n*END\n");
    const std::string listed = Run("--write written.qrn axes.k");
    EXPECT_THAT(listed, HasSubstr("errors 0, warnings 0,")) << listed;
    const std::string deck = Written("written.qrn");
    EXPECT_THAT(deck, HasSubstr(written)) << flag << dir << deck;
    if (std::string(flag) == "0") {
      EXPECT_THAT(deck.substr(deck.find(written)), HasSubstr(kYAxes)) << deck;
    }
  }
  for (const char* flag : {"0", "1"}) {
    files_.Write("axes.k", kNodes + "*DEFINE_COORDINATE_NODES\n12,1,2,4," + flag +
                               ",W\n*DATABASE_HISTORY_NODE_LOCAL\n2,12\n*END\n");
    const std::string listed = Run("axes.k", 1);
    EXPECT_THAT(listed, HasSubstr("axes.k:9: error 200004: *DEFINE_COORDINATE_NODES 12 was not "
                                  "converted: DIR W names no axis: X, Y or Z is the axis along "
                                  "N1 to N2.\n"))
        << listed;
  }
}

// A transformation's OPTION is read in either case, as LS-DYNA reads it; one that names no
// transformation is told at its row, where it moved nothing without a word.
TEST_F(Starter, TakesATransformationsOptionInEitherCaseAndTellsOneOfNoKind) {
  files_.Write("part.k", "*KEYWORD\n*NODE\n1,0.0,0.0,2.0\n*END\n");
  files_.Write(
      "moved.k",
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*DEFINE_TRANSFORMATION\n5\ntransl,0.0,0.0,10.0\n"
      "SHIFT,1.0,2.0,3.0\n*INCLUDE_TRANSFORM\npart.k\n100\n0\n0\n5\n*END\n");
  const std::string listed = Run("--write written.qrn moved.k", 1);
  EXPECT_THAT(listed, AllOf(HasSubstr("moved.k:7: error 200050: *DEFINE_TRANSFORMATION 5: the "
                                      "field OPTION is not converted, and the model behaves "
                                      "otherwise without it: SHIFT names no transformation that "
                                      "the conversion takes (POINT, TRANSL, TRANSL2ND, ROTATE, "
                                      "ROTATE3NA, SCALE, MIRROR, POS6P or POS6N), and moves no "
                                      "node.\n"),
                            Not(HasSubstr("200022"))))
      << listed;
  const std::string written = Written("written.qrn");
  EXPECT_THAT(written, HasSubstr("\n/TRANSFORM/TRA/5\n")) << written;
  EXPECT_THAT(written.substr(written.find("\n/TRANSFORM/TRA/5\n")),
              HasSubstr("#      translation_x       translation_y       translation_z\n"
                        "                 0.0                 0.0                10.0\n"))
      << written;
  EXPECT_EQ(written.find("\n/TRANSFORM/", written.find("\n/TRANSFORM/TRA/5\n") + 1),
            std::string::npos)
      << written;
}

// The options of a general set are read in either case, as LS-DYNA reads them: "node" was told as
// an option that the block set has no clause for, and the set held nothing.
TEST_F(Starter, TakesTheOptionsOfAGeneralSetInEitherCase) {
  const std::string kShell =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n"
      "1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-6,210.0,0.3\n*ELEMENT_SHELL\n"
      "1,1,1,2,3,4\n";
  const std::string kSpc = "*BOUNDARY_SPC_SET\n5,0,1,1,1\n";
  const std::string kPressure = "*LOAD_SEGMENT_SET\n5,9\n*DEFINE_CURVE\n9\n0,0\n1,1\n";
  for (const auto& [lower, upper] : {std::pair{"*SET_NODE_GENERAL\n5\nnode,1,2\n" + kSpc,
                                               "*SET_NODE_GENERAL\n5\nNODE,1,2\n" + kSpc},
                                     std::pair{"*SET_NODE_GENERAL\n5\nPart,1\ndnode,2\n" + kSpc,
                                               "*SET_NODE_GENERAL\n5\nPART,1\nDNODE,2\n" + kSpc},
                                     std::pair{"*SET_SEGMENT_GENERAL\n5\npart,1\n" + kPressure,
                                               "*SET_SEGMENT_GENERAL\n5\nPART,1\n" + kPressure}}) {
    files_.Write("sets.k", kShell + upper + "*END\n");
    EXPECT_THAT(Run("--write upper.qrn sets.k"), HasSubstr("errors 0, warnings 0,"));
    files_.Write("sets.k", kShell + lower + "*END\n");
    const std::string listed = Run("--write lower.qrn sets.k");
    EXPECT_THAT(listed, HasSubstr("errors 0, warnings 0,")) << listed;
    EXPECT_EQ(Written("lower.qrn"), Written("upper.qrn")) << lower;
  }
}

// A node that a general segment set lacks is told at the line of the segment that names it first,
// though a later segment names it by its first corner: the place is the row where it was met.
TEST_F(Starter, TellsALackingNodeOfASegmentAtTheSegmentThatNamesItFirst) {
  files_.Write("segments.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
               "*SET_SEGMENT_GENERAL\n5\nSEG,1,2,99,4\nSEG,98,2,3,4\nSEG,99,2,3,4\n"
               "*SET_SEGMENT_GENERAL\n6\nSEG,1,2,99,4\nSEG,99,2,3,4\n*END\n");
  const std::string output = Run("segments.k", 1);
  EXPECT_THAT(output,
              HasSubstr("segments.k:9: error 200221: *SET_SEGMENT_GENERAL 5 names node 99, "
                        "which does not exist, in its field E1..E7 of its line SEG; 2 of "
                        "the node ids that it names there do not exist, and it holds nothing. "
                        "They are 99 at line 9 (E3) and 98 at line 10 (E1).\n"))
      << output;
  EXPECT_THAT(output,
              HasSubstr("segments.k:14: error 200150: *SET_SEGMENT_GENERAL 6 names node 99, "
                        "which does not exist, in its field E3 of its line SEG, and holds "
                        "nothing.\n"))
      << output;
}

// Beams of a part whose SECID names a property of the block deck are the elements of that
// property's kind: a truss of its two nodes, a spring that keeps the third node, which orients it,
// for a spring property and a spring property of a law, and a beam for a beam property.
TEST_F(Starter, MakesTheBeamsOfAPartOnABlockPropertyTheElementsOfItsKind) {
  WriteDeck("properties.qrn",
            "/PROP/TYPE4/71\nblock spring\n                 1.0\n"
            "/PROP/TYPE2/93\nblock truss\n\n/PROP/TYPE23/94\nblock material spring\n\n\n"
            "/PROP/TYPE3/92\nblock beam\n\n\n",
            "kg,m,s");
  files_.Write("beams.k",
               "*KEYWORD\n*INCLUDE_QUARION\nproperties.qrn\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n"
               "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n*PART\ntruss\n31,93,1\n*PART\nspring\n"
               "32,71,1\n*PART\nspring of a law\n33,94,1\n*PART\nbeam\n34,92,1\n"
               "*ELEMENT_BEAM\n31,31,1,2,3\n32,32,1,2,3\n33,33,1,2,3\n34,34,1,2,3\n*END\n");
  const std::string output = Run("--mesh beams.k");
  EXPECT_THAT(output, AllOf(HasSubstr("  /BEAM 34 in 0, part 34: 1 2 3\n"),
                            HasSubstr("  /TRUSS 31 in 0, part 31: 1 2\n"),
                            HasSubstr("  /SPRING 32 in 0, part 32: 1 2 3 0\n"),
                            HasSubstr("  /SPRING 33 in 0, part 33: 1 2 3 0\n")))
      << output;
}

// A history of a block group whose nodes the model lacks makes nothing: told by the first node,
// with the roll of the group's ids only where there are more than that one.
TEST_F(Starter, TellsAHistoryOfABlockGroupOfLackingNodesWithTheRollOfSeveral) {
  WriteDeck("groups.qrn",
            "/GRNOD/NODE/70\none lacking node\n        99\n"
            "/GRNOD/NODE/71\ntwo lacking nodes\n        98        99\n",
            "kg,m,s");
  files_.Write("histories.k",
               "*KEYWORD\n*INCLUDE_QUARION\ngroups.qrn\n*NODE\n1,0,0,0\n"
               "*DATABASE_HISTORY_NODE_SET\n70\n*DATABASE_HISTORY_NODE_SET\n71\n*END\n");
  const std::string output = Run("histories.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("histories.k:7: error 200188: *DATABASE_HISTORY_NODE_SET names node "
                              "99, which does not exist, in its field ID1 through /GRNOD/NODE 70 "
                              "of the block deck, and was not converted.\n"),
                    HasSubstr("histories.k:9: error 200188: *DATABASE_HISTORY_NODE_SET names node "
                              "98, which does not exist, in its field ID1 through /GRNOD/NODE 71 "
                              "of the block deck, and was not converted. The ids that its sets "
                              "hold are 98 and 99.\n")))
      << output;
}

/// The values that the written block `header` gives in the column `name` of its comment line, one
/// for each card that the comment heads.
std::vector<double> WrittenColumn(const std::string& deck, const std::string& header,
                                  const std::string& name) {
  const size_t at = deck.find("\n" + header + "\n");
  if (at == std::string::npos) return {};
  std::istringstream lines(deck.substr(at + 1));
  std::string line;
  std::getline(lines, line);
  std::vector<double> values;
  int column = -1;
  while (std::getline(lines, line) && !line.starts_with("/")) {
    const bool is_comment = line.starts_with("#");
    std::istringstream words(is_comment ? line.substr(1) : line);
    const std::vector<std::string> tokens{std::istream_iterator<std::string>(words), {}};
    if (is_comment) {
      if (column >= 0 && !values.empty()) break;
      const auto found = std::ranges::find(tokens, name);
      column = found == tokens.end() ? -1 : static_cast<int>(found - tokens.begin());
    } else if (column >= 0 && column < static_cast<int>(tokens.size())) {
      values.push_back(std::stod(tokens[column]));
    }
  }
  return values;
}

// LS-DYNA turns the material's axes of a shell by BETA for the element's axes (AOPT 0) and for
// axes about the normal (AOPT 3), from v crossed with the normal there, whence the block shells
// measure (Ip 23), and a right angle from v, along which a thick shell lays its first direction;
// it reads no BETA for the other options.
// Each ply turns further by its own angle. Every family of shell property takes them alike, and
// tells the axes that it has no place for; the axes by a point or about a cylinder that LS-DYNA
// gives solids leave a shell its own, and are told.
TEST_F(Starter, TurnsTheShellsOfEveryFamilyByBetaWhereLsDynaReadsIt) {
  const std::string kShell =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  const std::string kThick = std::string(kUnitCubeNodes.substr(0, kUnitCubeNodes.size() - 5)) +
                             "*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n";
  const auto orthotropic = [](int aopt) {
    return "*MAT_ORTHOTROPIC_ELASTIC\n1,1.5e-6,140.0,10.0,10.0,0.3,0.3,0.3\n5.0,5.0,5.0," +
           std::to_string(aopt) + "\n0,0,0,1,0,0\n0,1,0,0,0,1,-30.0\n";
  };
  const auto fabric = [](int aopt, double beta, const std::string& curves) {
    return "*MAT_FABRIC\n1,1e-9,1.0,1.0,,0.3,0.3\n0.5,,,,,,,0.1\n" + std::to_string(aopt) +
           ",,,,,14\n,,,1,0,0\n0,1,0,,,," + std::to_string(beta) + "\n" + curves;
  };
  const std::string kCurve = "7\n*DEFINE_CURVE\n7\n0,0\n1,1\n";
  const std::string kPlies = "*PART\np\n1,1,1\n*SECTION_SHELL\n1,2,1.0,3,1,0,1\n1.0\n0,45,90\n";
  const std::string kFabricPlies = "*PART\np\n1,1,1\n*SECTION_SHELL\n1,4,,3,1,,1\n0.6\n0,45,90\n";
  const std::string kThickPlies = "*PART\np\n1,1,1\n*SECTION_TSHELL\n1,2,,3,,,1\n0,45,90\n";
  const std::string kComposite = "*PART_COMPOSITE\nc\n1,2\n1,0.5,0,0,1,0.5,45\n";
  const std::string kCylinderLost =
      ": warning 200227: *MAT_ORTHOTROPIC_ELASTIC 1: AOPT 4, the axes of a cylinder by XP, YP, "
      "ZP and V1, V2, V3, which LS-DYNA gives solids, are not converted for the ";
  struct Case {
    std::string name;
    std::string cards;
    std::string header;
    std::string column;
    std::vector<double> angles;
    std::string told;
  };
  for (const Case& c : {
           Case{"sandwich, AOPT 0", kPlies + orthotropic(0) + kShell, "/PROP/SH_SANDW/1", "Phi",
                {-30, 15, 60}, ""},
           Case{"sandwich, AOPT 2", kPlies + orthotropic(2) + kShell, "/PROP/SH_SANDW/1", "Phi",
                {0, 45, 90}, ""},
           Case{"sandwich, AOPT 3", kPlies + orthotropic(3) + kShell, "/PROP/SH_SANDW/1", "Phi",
                {-30, 15, 60}, ""},
           Case{"sandwich, AOPT 4", kPlies + orthotropic(4) + kShell, "/PROP/SH_SANDW/1", "Phi",
                {0, 45, 90},
                "plies.k:11" + kCylinderLost +
                    "/PROP/SH_SANDW 1 of part 1 (p), whose shells take their own axes.\n"},
           Case{"fabric layers, AOPT 3", kFabricPlies + fabric(3, -30, kCurve) + kShell,
                "/PROP/TYPE16/1", "Phi_i", {-30, 15, 60}, ""},
           // Axes by a point are for solids: a shell takes its own, and its layers, told even
           // where the point is the origin.
           Case{"sandwich, AOPT 1", kPlies + orthotropic(1) + kShell, "/PROP/SH_SANDW/1", "Phi",
                {0, 45, 90},
                "plies.k:11: warning 200227: *MAT_ORTHOTROPIC_ELASTIC 1: AOPT 1, the axes by a "
                "point XP, YP, ZP, which LS-DYNA gives solids, are not converted for the "
                "/PROP/SH_SANDW 1 of part 1 (p), whose shells take their own axes.\n"},
           Case{"fabric layers, AOPT 1", kFabricPlies + fabric(1, -30, kCurve) + kShell,
                "/PROP/TYPE16/1", "Phi_i", {0, 45, 90},
                "plies.k:12: warning 200227: *MAT_FABRIC 1: AOPT 1, the axes by a point, which "
                "LS-DYNA gives solids, are not converted for the /PROP/TYPE16 1 of part 1 (p), "
                "whose shells take their own axes.\n"},
           Case{"fabric shell, AOPT 1", "*PART\np\n1,1,1\n*SECTION_SHELL\n1,4,,3\n0.6\n" +
                fabric(1, 0, "") + kShell, "/PROP/TYPE9/1", "Phi", {0},
                "plies.k:11: warning 200227: *MAT_FABRIC 1: AOPT 1, the axes by a point"},
           // The fabric has no point of the cylinder: only its vector is told.
           Case{"fabric layers, AOPT 4", kFabricPlies + fabric(4, -30, kCurve) + kShell,
                "/PROP/TYPE16/1", "Phi_i", {0, 45, 90},
                "plies.k:12: warning 200227: *MAT_FABRIC 1: AOPT 4, the axes of a cylinder by V1, "
                "V2, V3, which LS-DYNA gives solids, are not converted for the /PROP/TYPE16 1 of "
                "part 1 (p), whose shells take their own axes.\n"},
           Case{"fabric shell, AOPT 3, BETA 0",
                "*PART\np\n1,1,1\n*SECTION_SHELL\n1,4,,3\n0.6\n" + fabric(3, 0, "") + kShell,
                "/PROP/TYPE9/1", "Phi", {0}, ""},
           Case{"thick shell of plies, AOPT 0", kThickPlies + orthotropic(0) + kThick,
                "/PROP/TYPE22/1", "Phi", {-30, 15, 60}, ""},
           Case{"thick shell of plies, AOPT 3", kThickPlies + orthotropic(3) + kThick,
                "/PROP/TYPE22/1", "Phi", {60, 105, 150}, ""},
           Case{"thick shell of one layer, AOPT 3",
                "*PART\np\n1,1,1\n*SECTION_TSHELL\n1,2,,3\n" + orthotropic(3) + kThick,
                "/PROP/TYPE21/1", "Phi", {},
                // At the card of AOPT, the field that it names.
                "plies.k:9: error 200050: *MAT_ORTHOTROPIC_ELASTIC 1: the field AOPT is not "
                "converted, and the model behaves otherwise without it: LS-DYNA turns the first "
                "material axis by 60 degrees from v (V1, V2, V3) laid on the element, and the "
                "/PROP/TYPE21 1 of part 1 (p), which has no angle, takes it along v."},
           Case{"composite part, AOPT 0", kComposite + orthotropic(0) + kShell, "/PROP/TYPE19/3",
                "delta_phi", {15}, ""},
           Case{"integration rule, AOPT 0",
                "*PART\np\n1,1,1\n*SECTION_SHELL\n1,2,1.0,3,1,-3.0,1\n1.0\n0,45,90\n" +
                    orthotropic(0) + "*INTEGRATION_SHELL\n3,3,1\n" + kShell,
                "/PROP/TYPE19/3", "delta_phi", {15}, ""},
           Case{"composite part, AOPT 4", kComposite + orthotropic(4) + kShell, "/PROP/TYPE19/3",
                "delta_phi", {45}, "plies.k:8" + kCylinderLost + "/PROP/TYPE51 1 of part 1 (c)"},
           Case{"composite part, AOPT 1", kComposite + orthotropic(1) + kShell, "/PROP/TYPE19/3",
                "delta_phi", {45},
                "plies.k:8: warning 200227: *MAT_ORTHOTROPIC_ELASTIC 1: AOPT 1, the axes by a "
                "point XP, YP, ZP, which LS-DYNA gives solids, are not converted for the "
                "/PROP/TYPE51 1 of part 1 (c)"},
       }) {
    SCOPED_TRACE(c.name);
    files_.Write("plies.k", "*KEYWORD\n" + c.cards + "*END\n");
    const std::string out =
        Run("--write plies.qrn plies.k", c.told.find(": error ") != std::string::npos ? 1 : 0);
    EXPECT_THAT(WrittenColumn(Written("plies.qrn"), c.header, c.column),
                testing::ElementsAreArray(c.angles));
    if (!c.told.empty()) {
      EXPECT_THAT(out, HasSubstr(c.told)) << out;
    }
    // The angles that the property takes are not told as lost.
    EXPECT_THAT(out, Not(HasSubstr("the field BETA is not converted"))) << out;
    EXPECT_THAT(out, Not(HasSubstr("*SECTION_"))) << out;
  }
}

// Every form of prescribed motion that no imposed motion holds is told by what it moves, with its
// fields and why; a rigid part's motion whose state LS-DYNA also writes for a later run is
// converted as the plain one, and only that state is told.
TEST_F(Starter, TellsEachFormOfPrescribedMotionThatItCannotMakeByWhatItMoves) {
  const std::string kRigid =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nrigid\n2,1,1\n"
      "*SECTION_SHELL\n1,2,1.0\n1.0,1.0,1.0,1.0\n*MAT_RIGID\n1,7.8e-9,210000.0,0.3\n"
      "*ELEMENT_SHELL\n1,2,1,2,3,4\n*DEFINE_CURVE\n9\n0,0\n1,1\n*SET_NODE_LIST\n5\n1,2\n";
  struct Case {
    std::string cards;
    std::string told;
  };
  for (const Case& c : {
           Case{"*BOUNDARY_PRESCRIBED_MOTION_RIGID_LOCAL\n2,1,0,9\n",
                "cases.k:25: error 200004: *BOUNDARY_PRESCRIBED_MOTION_RIGID_LOCAL was not "
                "converted: its DOF 1 (VAD 0) moves the rigid body of PID 2 in the body's own "
                "axes, which turn with it, and a block imposed motion acts in fixed axes or in a "
                "skew of nodes.\n"},
           Case{"*BOUNDARY_PRESCRIBED_MOTION_RIGID_LOCAL_BNDOUT2DYNAIN_ID\n7,lift\n2,6,2,9\n",
                "cases.k:25: error 200004: *BOUNDARY_PRESCRIBED_MOTION_RIGID_LOCAL_BNDOUT2DYNAIN_"
                "ID 7 (lift) was not converted: its DOF 6 (VAD 2) moves the rigid body of PID 2"},
           Case{"*BOUNDARY_PRESCRIBED_MOTION_FACE_XYZ\n12,3,0,9\n0,1.0\n",
                "cases.k:25: error 200004: *BOUNDARY_PRESCRIBED_MOTION_FACE_XYZ was not "
                "converted: its TYPEID 12 (DOF 3, VAD 0) names an isogeometric entity of a spline "
                "patch, which the block format does not hold.\n"},
           Case{"*BOUNDARY_PRESCRIBED_MOTION_SET_LINE\n5,2,1,9\n1,2\n",
                "cases.k:25: error 200004: *BOUNDARY_PRESCRIBED_MOTION_SET_LINE was not "
                "converted: its motion of NSID 5 (DOF 2, VAD 1) along the line from NBEG 1 to "
                "NEND 2 has no counterpart in the block imposed motions.\n"},
           Case{"*BOUNDARY_PRESCRIBED_MOTION_SET_SEGMENT\n5,3,0,9\n*SET_SEGMENT\n5\n1,2,3,4\n",
                "cases.k:25: error 200004: *BOUNDARY_PRESCRIBED_MOTION_SET_SEGMENT was not "
                "converted: its SID 5 (DOF 3, VAD 0) is a segment set"},
           Case{"*BOUNDARY_PRESCRIBED_MOTION_RIGID\n2,9,0,9\n0,0,2,1,2\n",
                "cases.k:25: error 200004: *BOUNDARY_PRESCRIBED_MOTION_RIGID was not converted: "
                "DOF 9 has no counterpart for its PID 2; 1 to 8, -4 and -8 are converted.\n"},
       }) {
    files_.Write("cases.k", kRigid + c.cards + "*END\n");
    const std::string out = Run("cases.k", 1);
    EXPECT_THAT(out, AllOf(HasSubstr("\n" + c.told), Not(HasSubstr("200063")),
                           HasSubstr(", keyword instances not converted 1,")))
        << out;
  }
  files_.Write("dynain.k",
               kRigid + "*BOUNDARY_PRESCRIBED_MOTION_RIGID_BNDOUT2DYNAIN\n2,3,2,9,0.5\nRIGID\n*END\n");
  const std::string out = Run("--write dynain.qrn dynain.k", 0);
  EXPECT_THAT(out, AllOf(HasSubstr("dynain.k:26: warning 200022: "
                                   "*BOUNDARY_PRESCRIBED_MOTION_RIGID_BNDOUT2DYNAIN: the field PRMR "
                                   "is not converted.\n"),
                         HasSubstr(", keyword instances not converted 0,")))
      << out;
  EXPECT_THAT(Written("dynain.qrn"), ContainsRegex("/IMPDISP/1\n.*\n.*\n +9 +Z +0 +1 +[0-9]+\n.*\n"
                                                   " +0.5 "));
}

// A nodal rigid body is numbered among the parts, and every card that names a rigid body by its
// part id takes one; a card that takes a part of elements there tells it as the body that it is.
TEST_F(Starter, TakesANodalRigidBodyWhereverACardNamesARigidBodyByItsPartId) {
  const std::string kBodies =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "10,2,0,0\n11,3,0,0\n12,3,1,0\n13,2,1,0\n20,5,5,5\n*PART\nshell\n1,1,1\n*PART\nrigid\n2,1,2\n"
      "*SECTION_SHELL\n1,2,1.0\n1.0,1.0,1.0,1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
      "*MAT_RIGID\n2,7.8e-9,210000.0,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,10,11,12,13\n"
      "*SET_NODE_LIST\n4\n5,6,7,8\n*CONSTRAINED_NODAL_RIGID_BODY\n9,,4\n";
  struct Case {
    std::string cards;
    std::vector<std::string> told;  // in the listing
    std::string written;            // a regular expression over the written deck
    int exit = 0;
  };
  for (
      const Case& c : {
          // The nodal body, /RBODY 9, joins the rigid part's /RBODY 10 by the deck's part set.
          Case{"*SET_PART_LIST\n3\n9\n*CONSTRAINED_RIGID_BODIES_SET\n2,3\n",
               {},
               "#  Main_ID    M_type  Secon_ID    S_type     Iflag\n +10 +1 +9 +1 +2\n"},
          Case{"*CONSTRAINED_RIGID_BODIES\n9,2\n", {}, "\n +9 +1 +10 +1 +2\n"},
          Case{"*CONSTRAINED_EXTRA_NODES_NODE\n9,20\n", {}, "\n +9 +1 +20 +2 +2\n"},
          // The joint between the bodies takes the stiffness, its stops in radians.
          Case{"*CONSTRAINED_JOINT_SPHERICAL\n5,10\n*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n"
               "1,9,2,0,0,0\n0\n0\n0,10,0,20,0,30\n",
               {},
               "/PROP/TYPE45/[0-9]+\nCONSTRAINED_JOINT_STIFFNESS_1 *\n",
               1},
          // The velocity goes to the body's nodes and its main node, 21.
          Case{
              "*INITIAL_VELOCITY_GENERATION\n9,2,0.0,1.0\n0,0,0,0,0,1\n",
              {},
              "SET_GENERAL_INIVEL_GEN_0 *\n.*\n +SET +1 .*\n.*\n +4\n.*\n +NODE +1 .*\n.*\n +21\n"},
          Case{
              "*DAMPING_FREQUENCY_RANGE\n0.02,1.0,10.0,0,,9\n",
              {"error 200050: *DAMPING_FREQUENCY_RANGE: the field PIDREL is not converted, and the "
               "model behaves otherwise without it: the /DAMP/FREQUENCY_RANGE damps the velocities "
               "as they are, where LS-DYNA damps them relative to those of the rigid body 9"},
              "/DAMP/FREQUENCY_RANGE/",
              1},
          Case{
              "*CONTACT_AUTOMATIC_NODES_TO_SURFACE\n9,1,3,3\n\n\n",
              {"cases.k:38: error 200260: *CONTACT_AUTOMATIC_NODES_TO_SURFACE names part 9 in its "
               "field SURFA: that id is *CONSTRAINED_NODAL_RIGID_BODY 9 (at line 36 of cases.k), a "
               "nodal rigid body, which LS-DYNA numbers among the parts; the field takes a part of "
               "elements, which the body has none of, and it is converted without it.\n"},
              "/INTER/",
              1},
          Case{"*SET_PART_LIST\n3\n1,9\n*LOAD_BODY_PARTS\n3\n*LOAD_BODY_Z\n9,1.0\n"
               "*DEFINE_CURVE\n9\n0,0\n1,1\n",
               {"cases.k:39: error 200260: *SET_PART_LIST 3 names part 9 in its field PID2: "
                "that id is *CONSTRAINED_NODAL_RIGID_BODY 9"},
               "/GRAV/",
               1},
      }) {
    files_.Write("cases.k", kBodies + c.cards + "*END\n");
    const std::string out = Run("--write cases.qrn cases.k", c.exit);
    for (const std::string& told : c.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    EXPECT_THAT(out, AllOf(Not(HasSubstr("which does not exist")),
                           HasSubstr(", keyword instances not converted 0,")))
        << out;
    EXPECT_THAT(Written("cases.qrn"), ContainsRegex(c.written)) << c.cards;
  }
}

// Cards of a keyword whose field names what the conversion cannot take, for one cause, are told
// once at the first, in its words, with the count and each card: a block group of another kind,
// a curve of a form that is not converted. A card alone keeps its own message.
TEST_F(Starter, CountsTheCardsWhoseFieldNamesWhatTheConversionCannotTake) {
  WriteDeck("block.qrn",
            "/NODE\n1,0,0,0\n/GRPART/PART/81\nparts\n1\n/GRPART/PART/83\nparts\n1\n"
            "/INCLUDE_LS-DYNA\ndyna.k\n");
  files_.Write("dyna.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*DATABASE_HISTORY_NODE_SET\n81\n"
               "*DATABASE_HISTORY_NODE_SET\n83\n*BOUNDARY_SPC_SET\n81,0,1,1,1\n"
               "*DEFINE_CURVE_STRESS\n8,1,1.0\n*LOAD_NODE_POINT\n1,3,8,1.0\n"
               "*LOAD_NODE_POINT\n1,2,8,1.0\n*END\n");
  const std::string output = Run("block.qrn", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("\ndyna.k:5: error 200269: *DATABASE_HISTORY_NODE_SET names node set "
                              "81 in its field ID1, which the conversion cannot take: the "
                              "block deck's /GRPART/PART 81, which holds that id, is a group of "
                              "/PART, not a node set; it and the other cards of its keyword whose "
                              "field names one that it cannot take so, 2 in all, are not "
                              "converted. They are at line 5 (node set 81) and at line 7 (node "
                              "set 83).\n"),
                    HasSubstr("\ndyna.k:9: error 200233: *BOUNDARY_SPC_SET names node set 81, "),
                    HasSubstr("\ndyna.k:13: error 200271: *LOAD_NODE_POINT names curve 8 in its "
                              "field LCID, which the conversion cannot take: it is a "
                              "*DEFINE_CURVE_STRESS, which is not converted; it and the other "
                              "cards of its keyword whose field names one that it cannot take so, "
                              "2 in all, are converted without it. They are at line 13 (curve 8) "
                              "and at line 15 (curve 8).\n"),
                    Not(HasSubstr("200241")), Not(HasSubstr("/PART 83, which"))))
      << output;
}

// The ids that a set of sets names and the model lacks are told with their lines, and ids that
// share a line are told so.
TEST_F(Starter, TellsTheLineThatTheMissingIdsOfASetOfSetsShare) {
  files_.Write("sets.k", "*KEYWORD\n*SET_PART_ADD\n9\n19,39\n*SET_PART_ADD\n10\n6\n19\n*END\n");
  const std::string output = Run("sets.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("\nsets.k:4: error 200221: *SET_PART_ADD 9 names part set 19,"),
                    HasSubstr(" They are on line 4: 19 (SID1) and 39 (SID2).\n"),
                    HasSubstr(" They are 6 at line 7 (SID1) and 19 at line 8 (SID1).\n")))
      << output;
}

// Refused entries of lists of a block deck's groups are told once with their count, which says
// once what becomes of them.
TEST_F(Starter, CountsRefusedEntriesOfGroupsInOneText) {
  WriteDeck("groups.qrn",
            "/NODE\n1,0,0,0\n2,1,0,0\n/GRNOD/NODE/5\ng\n1 abc\n/GRNOD/NODE/6\nh\n"
            "2 xyz\n");
  const std::string output = Run("groups.qrn", 1);
  EXPECT_THAT(output, HasSubstr("groups.qrn:12: error 100117: An integer is expected, but is "
                                "missing or not valid: 1 abc in field ids of /GRNOD/NODE 5 (g), an "
                                "entry; the same field holds no valid integer on 2 lines in all, "
                                "this one and those behind it, and is read as blank on each. They "
                                "are 5 at line 12 and 6 at line 15.\n"))
      << output;
}

// A material add-on has no id of its own: its messages name it by the material or part that it
// adds to, and a roll names each so.
TEST_F(Starter, NamesAMaterialAddOnByWhatItAddsTo) {
  files_.Write(
      "addons.k",
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*PART\np\n"
      "1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,210000,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,3\n*MAT_ADD_EROSION\n1\n0,0\n5\n*MAT_ADD_EROSION\n2\n0,0\n"
      "7\n*MAT_ADD_DAMAGE_GISSMO\n1,,1,,,,-5.0\n0,0.0,0.0\n*END\n");
  const std::string output = Run("addons.k", 1);
  EXPECT_THAT(output,
              AllOf(HasSubstr("addons.k:21: error 200072: *MAT_ADD_EROSION of MID 1 was not "
                              "converted: IDAM 5 is no damage model"),
                    HasSubstr(" They are at line 21 (MID 1) and at line 25 (MID 2).\n"),
                    HasSubstr("addons.k:27: warning 200022: *MAT_ADD_DAMAGE_GISSMO of MID 1: the "
                              "field DTYP is not converted.\n")))
      << output;
}

// A curve whose cards are kept as text has no id but the one its first field gives: its messages
// and the rolls that count it name it by that.
TEST_F(Starter, NamesACurveKeptAsItsLinesByItsFirstField) {
  files_.Write("curves.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*DEFINE_CURVE_STRESS\n8,1,1.0\n"
               "*DEFINE_CURVE_STRESS\n9,1,1.0\n*END\n");
  const std::string two = Run("curves.k");
  EXPECT_THAT(two, HasSubstr("curves.k:5: warning 200064: *DEFINE_CURVE_STRESS: 2 of its instances "
                             "made nothing in the model; this is the first. They are 8 at line 5 "
                             "and 9 at line 7.\n"))
      << two;
  files_.Write("curve.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*DEFINE_CURVE_STRESS\n8,1,1.0\n"
               "*END\n");
  const std::string one = Run("curve.k");
  EXPECT_THAT(one,
              HasSubstr("curve.k:5: warning 200064: *DEFINE_CURVE_STRESS 8 made nothing in the "
                        "model.\n"))
      << one;
}

// What the conversion computes from nodes takes them where the solver places them: moved by the
// *DEFINE_TRANSFORMATION and scaled by the FCTLEN of the *INCLUDE_TRANSFORM that holds them, as
// the sub-model and its transformations move them. A row that moves them in another way is told,
// and the nodes are taken as the other rows place them.
TEST_F(Starter, PlacesARigidBodysMainNodeByTheNodesOfAnIncludeWhereTheSolverPlacesThem) {
  struct Case {
    std::string factors;         // FCTMAS, FCTTIM, FCTLEN
    std::string transformation;  // the rows of *DEFINE_TRANSFORMATION 5
    std::string body;            // the body's keyword and cards over node set 61
    std::string main_node;       // as the listing gives /NODE 102
    std::string told = {};
    bool is_in_include = false;  // the body's card and its set
  };
  const std::string kCentre = "*CONSTRAINED_NODAL_RIGID_BODY\n7,,61\n";
  for (const Case& c : {
           Case{"1.0,1.0,1.0", "TRANSL,0,0,10\n", kCentre,
                "in 0:  0.0000000E+00  0.0000000E+00  6.0010000E+00"},
           Case{"1.0,1.0,0.001", "TRANSL,0,0,0\n", kCentre,
                "in 0:  0.0000000E+00  0.0000000E+00  2.0000000E-03"},
           // Scaled first, then moved by rows in the deck's units; about x by a right angle.
           Case{"1.0,1.0,0.5", "SCALE,1,1,2\nROTATE,1,0,0,0,0,0,90\n", kCentre,
                "in 0:  0.0000000E+00 -1.0000000E+00  1.0000000E-03"},
           // Whole turns about x, either way, leave the nodes where they are.
           Case{"1.0,1.0,1.0", "ROTATE,1,0,0,0,0,0,360\n", kCentre,
                "in 0:  0.0000000E+00  0.0000000E+00  1.0010000E+00"},
           Case{"1.0,1.0,1.0", "ROTATE,1,0,0,0,0,0,-720\n", kCentre,
                "in 0:  0.0000000E+00  0.0000000E+00  1.0010000E+00"},
           // The node that gives the centre of mass.
           Case{"1.0,1.0,1.0", "TRANSL,0,0,10\n",
                "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n7,,61\n0,0,0,1.0,0,101\n1,0,0,1,0,1\n"
                "0,0,0,0,0,0\n",
                "in 0:  0.0000000E+00  0.0000000E+00  1.2000000E+01"},
           // A main node in the include, which the solver moves with it, stands where it moves
           // to the mean of 0.002 and 11: in the model's units, before the translation.
           Case{"1.0,1.0,0.5", "TRANSL,0,0,10\n", kCentre,
                "in 2:  0.0000000E+00  0.0000000E+00 -4.4990000E+00", {}, true},
           // Up to 12, then mirrored in z 0: the mean of 0.002 and -12.
           Case{"1.0,1.0,1.0", "TRANSL,0,0,10\nMIRROR,0,0,0,0,0,1\n", kCentre,
                "in 0:  0.0000000E+00  0.0000000E+00 -5.9990000E+00", {}},
       }) {
    const std::string body = "*SET_NODE_LIST\n61\n1,101\n" + c.body;
    files_.Write("part.k", "*KEYWORD\n*NODE\n101,0.0,0.0,2.0\n" +
                               (c.is_in_include ? body : std::string()) + "*END\n");
    files_.Write("moved.k", "*KEYWORD\n*NODE\n1,0.0,0.0,0.002\n*INCLUDE_TRANSFORM\npart.k\n"
                            "0,0,0,0,0,0,0\n0\n" +
                                c.factors + "\n5\n*DEFINE_TRANSFORMATION\n5\n" + c.transformation +
                                (c.is_in_include ? std::string() : body) + "*END\n");
    const std::string out = Run("--mesh moved.k");
    EXPECT_THAT(out, AllOf(HasSubstr("\n  /NODE 102 " + c.main_node + "\n"),
                           c.told.empty() ? testing::Matcher<std::string>(Not(HasSubstr("200290")))
                                          : HasSubstr(c.told),
                           HasSubstr(", keyword instances not converted 0,")))
        << c.transformation << c.body << out;
  }
}


// A fixed system by three nodes of an *INCLUDE_TRANSFORM takes its axes from where the solver
// places them: turned with the include by a quarter turn about z, its y axis runs along -x, whether
// it is made in the main deck or in the include, which turns it with its nodes.
TEST_F(Starter, TakesTheAxesOfASystemByNodesOfAnIncludeWhereTheSolverPlacesThem) {
  files_.Write("nodes.k",
               "*KEYWORD\n*NODE\n101,0.0,0.0,0.0\n102,1.0,0.0,0.0\n103,0.0,1.0,0.0\n*END\n");
  const std::string kSystem = "*DEFINE_COORDINATE_NODES\n3,101,102,103,0\n";
  for (const bool in_include : {false, true}) {
    files_.Write("system.k", "*KEYWORD\n*INCLUDE_TRANSFORM\n" +
                                 std::string(in_include ? "own.k" : "nodes.k") +
                                 "\n0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n5\n*DEFINE_TRANSFORMATION\n5\n"
                                 "ROTATE,0,0,1,0,0,0,90\n" +
                                 (in_include ? std::string() : kSystem) + "*END\n");
    files_.Write("own.k", "*KEYWORD\n*INCLUDE\nnodes.k\n" + kSystem + "*END\n");
    EXPECT_THAT(Run("--write system.qrn system.k"), EndsWith("exit status 0\n"));
    EXPECT_THAT(Written("system.qrn"),
                HasSubstr("\n#                 X1                  Y1                  Z1\n"
                          "                -1.0                 0.0                 0.0\n"))
        << in_include;
  }
}

// The cards that name a nodal rigid body where a part of elements is taken are counted as those
// that name what the deck lacks, each named; an element tells the body by what it is.
TEST_F(Starter, TellsEachCardThatNamesANodalRigidBodyWhereAPartOfElementsIsTaken) {
  const std::string kBodies =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "*PART\nshell\n1,1,1\n*SECTION_SHELL\n1,2,1.0\n1.0,1.0,1.0,1.0\n"
      "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
      "*SET_NODE_LIST\n4\n5,6\n*SET_NODE_LIST\n3\n7,8\n"
      "*CONSTRAINED_NODAL_RIGID_BODY\n9,,4\n*CONSTRAINED_NODAL_RIGID_BODY\n8,,3\n";
  const std::string kBody =
      ", a nodal rigid body, which LS-DYNA numbers among the parts; the field takes a part of "
      "elements, which the body has none of, and ";
  const std::string kContact = "*CONTACT_AUTOMATIC_NODES_TO_SURFACE\n";
  struct Case {
    std::string cards;
    std::vector<std::string> told;
    /// How many instances are not converted: the elements on a body are left out.
    int unconverted = 0;
  };
  for (const Case& c : {
           Case{
               kContact + "9,1,3,3\n\n\n" + kContact + "8,1,3,3\n\n\n" + kContact + "9,1,3,3\n\n\n",
               {"cases.k:32: error 200268: *CONTACT_AUTOMATIC_NODES_TO_SURFACE names part 9 in its "
                "field SURFA: that id is *CONSTRAINED_NODAL_RIGID_BODY 9 (at line 28 of cases.k)" +
                kBody +
                "it and the other cards of its keyword that name a nodal rigid body there, 3 in "
                "all, are converted without it. They are at line 32 (part 9), at line 36 (part 8) "
                "and at line 40 (part 9).\n"}},
           Case{
               "*ELEMENT_SHELL\n2,9,5,6,7,8\n3,9,1,2,6,5\n4,8,2,3,7,6\n",
               {"cases.k:32: error 200260: *ELEMENT_SHELL 2 names part 9 in its field PID: that id "
                "is *CONSTRAINED_NODAL_RIGID_BODY 9 (at line 28 of cases.k)" +
                    kBody + "the 2 elements of that part (2 and 3) are left out of the model.\n",
                "cases.k:34: error 200260: *ELEMENT_SHELL 4 names part 8 in its field PID: that id "
                "is *CONSTRAINED_NODAL_RIGID_BODY 8 (at line 30 of cases.k)"},
               3},
       }) {
    files_.Write("cases.k", kBodies + c.cards + "*END\n");
    const std::string out = Run("cases.k", 1);
    for (const std::string& told : c.told) EXPECT_THAT(out, HasSubstr("\n" + told)) << out;
    EXPECT_THAT(out,
                AllOf(Not(HasSubstr("does not exist")), Not(HasSubstr(" 200062: ")),
                      Not(HasSubstr(" 200013: ")),
                      HasSubstr(Printf(", keyword instances not converted %d,", c.unconverted))))
        << out;
  }
}

// A box form's motion that is not converted is told by what it moves and its DOF, whatever the
// cause.
TEST_F(Starter, TellsABoxFormOfPrescribedMotionByWhatItMoves) {
  const std::string kSet =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n*SET_NODE_LIST\n5\n1,2\n*DEFINE_CURVE\n9\n0,0\n1,1\n"
      "*BOUNDARY_PRESCRIBED_MOTION_SET_BOX\n";
  struct Case {
    std::string cards;
    std::string told;
  };
  for (const Case& c : {
           Case{"5,3,0,9,1.0\n7\n",
                "BOXID names box 7, which the model does not hold, for its motion of NSID 5 in the "
                "box (DOF 3).\n"},
           Case{"0,3,0,9,1.0\n7\n",
                "BOXID names box 7, which the model does not hold, for its motion of the nodes in "
                "the box (DOF 3).\n"},
           Case{"5,4,0,9,1.0,0\n7\n",
                "DOF 4 of its NSID 5 acts along a vector, and VID names none.\n"},
       }) {
    files_.Write("cases.k", kSet + c.cards + "*END\n");
    const std::string out = Run("cases.k", 1);
    EXPECT_THAT(out, AllOf(HasSubstr("\ncases.k:13: error 200004: "
                                     "*BOUNDARY_PRESCRIBED_MOTION_SET_BOX was not converted: " +
                                     c.told),
                           HasSubstr(", keyword instances not converted 1,")))
        << out;
  }
}

// LS-DYNA gives each ply of a composite part, or of a rule of integration whose point names a part,
// the axes of its own material, turned by its B. A block stack holds one set of axes for all its
// plies: a ply whose material gives the same takes its own BETA; one whose material gives others
// is told by ply, and no field of those axes is told again; a ply of no axes asks for none. LS-DYNA
// reads no BETA of axes by vectors (AOPT 2).
TEST_F(Starter, GivesEachPlyTheAxesOfItsOwnMaterialWhereTheStackHoldsThem) {
  const std::string kShell =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  // Material `id` of AOPT `aopt`, vectors a and v, and BETA.
  const auto orthotropic = [](int id, int aopt, const std::string& a, const std::string& v,
                              const std::string& beta) {
    return "*MAT_ORTHOTROPIC_ELASTIC\n" + std::to_string(id) +
           ",1.5e-6,140.0,10.0,10.0,0.3,0.3,0.3\n5.0,5.0,5.0," + std::to_string(aopt) + "\n0,0,0," +
           a + ",0\n" + v + ",0,0,0,1," + beta + "\n";
  };
  const std::string kElastic = "*MAT_ELASTIC\n2,7.8e-9,210000.0,0.3\n";
  const std::string kComposite = "*PART_COMPOSITE\nc\n1,2\n1,0.5,0,0,2,0.5,45\n";
  // Three points, the second of part 2, of material 2; ICOMP 1 gives their angles. Part 2's
  // property takes id 2.
  const std::string kRule =
      "*PART\np\n1,1,1\n*SECTION_SHELL\n1,2,1.0,,1,-3.0,1\n1.0\n0,45,90\n"
      "*INTEGRATION_SHELL\n3,3,1\n0,0\n0,0,2\n0,0\n*PART\nply\n2,2,2\n*SECTION_SHELL\n2,2,1.0\n1."
      "0\n";
  const std::string kTakes =
      "takes the axes of *MAT_ORTHOTROPIC_ELASTIC 1 (AOPT 0, BETA -30), which the /PROP/TYPE51 1 "
      "holds for all its plies, turned by its B: LS-DYNA gives each ply the axes of its own "
      "material.\n";
  struct Case {
    std::string name;
    std::string cards;
    std::string header;
    std::vector<double> angles;
    std::string told;
  };
  for (const Case& c : {
           Case{"composite, AOPT 0 twice",
                kComposite + orthotropic(1, 0, "1,0", "0,0", "-30") +
                    orthotropic(2, 0, "1,0", "0,0", "-20") + kShell,
                "/PROP/TYPE19/3",
                {25},
                ""},
           Case{"composite, AOPT 3 of one vector",
                kComposite + orthotropic(1, 3, "1,0", "0,1", "-30") +
                    orthotropic(2, 3, "1,0", "0,1", "10") + kShell,
                "/PROP/TYPE19/3",
                {55},
                ""},
           Case{"composite, AOPT 2 of one vector",
                kComposite + orthotropic(1, 2, "1,0", "0,0", "-30") +
                    orthotropic(2, 2, "1,0", "0,0", "-20") + kShell,
                "/PROP/TYPE19/3",
                {45},
                ""},
           // The stack takes the axes of the first ply whose material has any.
           Case{"composite, a first ply of no axes",
                "*PART_COMPOSITE\nc\n1,2\n2,0.5,0,0,1,0.5,45\n" +
                    orthotropic(1, 3, "1,0", "0,1", "-30") + kElastic + kShell,
                "/PROP/TYPE19/3",
                {15},
                ""},
           Case{
               "composite, AOPT 0 and AOPT 2",
               kComposite + orthotropic(1, 0, "1,0", "0,0", "-30") +
                   orthotropic(2, 2, "1,0", "0,0", "-20") + kShell,
               "/PROP/TYPE19/3",
               {15},
               "plies.k:5: error 200293: *PART_COMPOSITE 1 (c): ply 2, of *MAT_ORTHOTROPIC_ELASTIC "
               "2 (AOPT 2, a 1, 0, 0), " +
                   kTakes},
           Case{
               "composite, AOPT 3 of two vectors",
               kComposite + orthotropic(1, 3, "1,0", "0,1", "-30") +
                   orthotropic(2, 3, "1,0", "1,0", "0") + kShell,
               "/PROP/TYPE19/3",
               {15},
               "plies.k:5: error 200293: *PART_COMPOSITE 1 (c): ply 2, of *MAT_ORTHOTROPIC_ELASTIC "
               "2 (AOPT 3, v 1, 0, 0), takes the axes of *MAT_ORTHOTROPIC_ELASTIC 1 (AOPT 3, v 0, "
               "1, 0, BETA -30), which the /PROP/TYPE51 1 holds"},
           Case{"rule, AOPT 0 twice",
                kRule + orthotropic(1, 0, "1,0", "0,0", "-30") +
                    orthotropic(2, 0, "1,0", "0,0", "-20") + kShell,
                "/PROP/TYPE19/4",
                {25},
                ""},
           Case{"rule, AOPT 0 and AOPT 2",
                kRule + orthotropic(1, 0, "1,0", "0,0", "-30") +
                    orthotropic(2, 2, "1,0", "0,0", "-20") + kShell,
                "/PROP/TYPE19/4",
                {15},
                "plies.k:12: error 200293: *INTEGRATION_SHELL 3 of part 1 (p): ply 2, of "
                "*MAT_ORTHOTROPIC_ELASTIC 2 (AOPT 2, a 1, 0, 0), " +
                    kTakes},
       }) {
    SCOPED_TRACE(c.name);
    files_.Write("plies.k", "*KEYWORD\n" + c.cards + "*END\n");
    const std::string out =
        Run("--write plies.qrn plies.k", c.told.find(" error ") != std::string::npos ? 1 : 0);
    EXPECT_THAT(WrittenColumn(Written("plies.qrn"), c.header, "delta_phi"),
                testing::ElementsAreArray(c.angles));
    if (!c.told.empty()) {
      EXPECT_THAT(out, HasSubstr(c.told)) << out;
    }
    // The axes that a ply takes, or that its one message tells, are not told field by field.
    EXPECT_THAT(out, AllOf(Not(HasSubstr(" 200022: ")), Not(HasSubstr(" 200064: ")))) << out;
  }
}

// Thick shells become bricks of their ids: a history of thick shells is one of those bricks, by
// its ids or by its sets. An id that a solid holds is that solid's brick, and the thick shell of
// the id is not in the model: the history names no such brick.
TEST_F(Starter, MakesAHistoryOfThickShellsOfTheBricksThatTheyBecame) {
  const std::string kDeck =
      "*KEYWORD\n" + std::string(kUnitCubeNodes.substr(0, kUnitCubeNodes.size() - 5)) +
      "*PART\nthick\n1,1,1\n*SECTION_TSHELL\n1,1\n*PART\nsolid\n2,2,1\n*SECTION_SOLID\n2,1\n"
      "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n*ELEMENT_SOLID\n5,2,1,2,3,4,5,6,7,8\n"
      "*ELEMENT_TSHELL\n7,1,1,2,3,4,5,6,7,8\n5,1,1,2,3,4,5,6,7,8\n*SET_TSHELL\n3\n7\n";
  struct Case {
    std::string request;
    std::string told;
  };
  for (const Case& c : {
           Case{"*DATABASE_HISTORY_TSHELL\n7\n", ""},
           Case{"*DATABASE_HISTORY_TSHELL_SET\n3\n", ""},
           Case{"*DATABASE_HISTORY_TSHELL\n7,5\n",
                "cases.k:32: error 200185: *DATABASE_HISTORY_TSHELL names element 5, which does "
                "not exist"},
       }) {
    SCOPED_TRACE(c.request);
    files_.Write("cases.k", kDeck + c.request + "*END\n");
    // Thick shell 5 is told as a brick of an id that solid 5 has (200131).
    const std::string out = Run("--write cases.qrn cases.k", 1);
    EXPECT_THAT(
        Written("cases.qrn"),
        ContainsRegex("/TH/BRIC/[0-9]+\n.*\n#     Nvar\n +2\n#.*\n +DEF +STRAIN\n#.*\n +7 *\n/"));
    if (!c.told.empty()) {
      EXPECT_THAT(out, HasSubstr(c.told)) << out;
    }
    EXPECT_THAT(out, Not(HasSubstr(" 200064: "))) << out;
  }
}

// A form of prescribed motion that no imposed motion holds, on a set that the deck lacks, names the
// set by its field, as the converted set forms do, counted over the cards of its keyword.
TEST_F(Starter, TellsTheMissingSetOfAFormOfPrescribedMotionThatItCannotMake) {
  files_.Write("cases.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n*DEFINE_CURVE\n9\n0,0\n1,1\n"
               "*BOUNDARY_PRESCRIBED_MOTION_SET_LINE\n5,2,1,9\n1,2\n"
               "*BOUNDARY_PRESCRIBED_MOTION_SET_LINE\n6,2,1,9\n1,2\n"
               "*BOUNDARY_PRESCRIBED_MOTION_SET_SEGMENT\n8,3,0,9\n*END\n");
  const std::string out = Run("cases.k", 1);
  EXPECT_THAT(out,
              AllOf(HasSubstr("\ncases.k:10: error 200189: *BOUNDARY_PRESCRIBED_MOTION_SET_LINE "
                              "names node set 5, which does not exist; it and the other cards of "
                              "its keyword that name a node set that does not exist, 2 in all, in "
                              "their field NSID, are not converted. They are at line 10 (node set "
                              "5) and at line 13 (node set 6).\n"),
                    HasSubstr("\ncases.k:16: error 200188: *BOUNDARY_PRESCRIBED_MOTION_SET_SEGMENT "
                              "names segment set 8, which does not exist, in its field SID, and "
                              "was not converted.\n"),
                    Not(HasSubstr(" 200004: ")), Not(HasSubstr(" 200072: ")),
                    HasSubstr(", keyword instances not converted 3,")))
      << out;
}

// An include's offset moves the id that the first field of a curve kept as its lines gives once,
// as the read gives it: a card that names the id moved twice names a curve that the deck lacks.
TEST_F(Starter, TakesTheIdOfACurveKeptAsItsLinesInAnIncludeMovedOnce) {
  files_.Write("offset.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_TRANSFORM\ncurves.k\n100,,,,,1000\n0\n"
               "1.0,1.0,1.0\n0\n*END\n");
  for (const auto& [curve, told] : std::vector<std::pair<std::string, std::string>>{
           {"1008",
            "curves.k:5: error 200185: *CONTROL_TIMESTEP names curve 2008, which does not "
            "exist, in its field LCTM; it is converted without it.\n"},
           {"8", ""},
       }) {
    SCOPED_TRACE(curve);
    files_.Write("curves.k",
                 "*KEYWORD\n*DEFINE_CURVE_STRESS\n8,1,1.0\n*CONTROL_TIMESTEP\n"
                 "0,0.9,0,0,0," +
                     curve + "\n*END\n");
    const std::string out = Run("offset.k", told.empty() ? 0 : 1);
    if (told.empty()) {
      EXPECT_THAT(out, Not(HasSubstr("does not exist"))) << out;
    } else {
      EXPECT_THAT(out, HasSubstr(told)) << out;
    }
    EXPECT_THAT(out, HasSubstr("*DEFINE_CURVE_STRESS 1008 (8 as written, moved by the offset "
                               "1000) made nothing in the model.\n"))
        << out;
  }
}

// Cards of a keyword that take something else in the place of a table that their field names, a
// table of no curve or one of the block deck, are told once at the first, with the count, each
// card and what they take; a card alone keeps its own words.
TEST_F(Starter, CountsTheCardsThatTakeSomethingElseInThePlaceOfATable) {
  WriteDeck("block.qrn",
            "/FUNCT/50\nrate\n0.0,100.0\n1.0,200.0\n/TABLE/1/60\nrows\n2\n50,,0.5\n"
            "/INCLUDE_LS-DYNA\ndyna.k\n",
            "kg,mm,ms");
  const auto gurson = [](int id, int table) {
    return "*MAT_GURSON\n" + std::to_string(id) +
           ",7.8e-9,200000.0,0.3,250.0\n0.15,,,,,,1\n0\n0\n0\n" + std::to_string(table) + "\n";
  };
  const std::string kParts =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*SECTION_SHELL\n1,2,1.0\n1.0\n"
      "*PART\na\n1,1,5\n*PART\nb\n2,1,6\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,1,2,3,4\n";
  const std::string kTable = "*DEFINE_TABLE_2D\n77\n0.0,998\n1.0,997\n";
  const std::string kInstead = "take the hardening that ATYP gives for LCSS instead.";
  struct Case {
    std::string cards;
    std::string told;
  };
  for (const Case& c : {
           Case{gurson(5, 77) + gurson(6, 77) + kTable,
                "dyna.k:10: error 200294: *MAT_GURSON 5 names table 77 in its field LCSS, which "
                "the conversion cannot take: it holds no curve (the deck lacks each curve that "
                "it names) and is not converted; it and the other cards of its keyword whose "
                "field names one that it cannot take so, 2 in all, " +
                    kInstead + " They are 5 at line 10 (table 77) and 6 at line 17 (table 77).\n"},
           Case{gurson(5, 60) + gurson(6, 60),
                "dyna.k:10: error 200294: *MAT_GURSON 5 names table 60 in its field LCSS, which "
                "the conversion cannot take: it is a table of functions of the block deck, "
                "where the conversion takes a curve of either deck or a table of the LS-DYNA "
                "deck; it and the other cards of its keyword whose field names one that it "
                "cannot take so, 2 in all, " +
                    kInstead + " They are 5 at line 10 (table 60) and 6 at line 17 (table 60).\n"},
           Case{gurson(5, 60) + gurson(6, 50),
                "dyna.k:10: error 200267: *MAT_GURSON 5 names /TABLE/1 60 of the block deck, a "
                "table of functions, where the conversion takes a curve of either deck or a "
                "table of the LS-DYNA deck; it takes the hardening that ATYP gives for LCSS "
                "instead.\n"},
       }) {
    files_.Write("dyna.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n" + c.cards + kParts + "*END\n");
    const std::string out = Run("block.qrn", 1);
    EXPECT_THAT(out, AllOf(HasSubstr("\n" + c.told), Not(HasSubstr(" 200232: "))));
    EXPECT_THAT(out, c.told.find(" 200294: ") != std::string::npos ? Not(HasSubstr(" 200267: "))
                                                                   : Not(HasSubstr(" 200294: ")))
        << out;
  }
}

// Cards of a keyword that name parts whose fields the read refused are told once, the first by
// its part's card; a later card whose part is another card, of another form or line, is named in
// the roll with its own.
TEST_F(Starter, NamesEachRefusedPartOfTheCardsOfAKeywordByItsCard) {
  files_.Write("parts.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n*PART\nrefused part\n9,abc,1\n*MAT_ELASTIC\n"
               "1,7.8e-9,210000.0,0.3\n*PART_INERTIA\nx\n8,xyz,1\n0,0,0,1\n1,0,1,0,1\n0,0,0,0\n"
               "*DEFINE_CURVE\n9\n0,0\n1,1\n*BOUNDARY_PRESCRIBED_MOTION_RIGID\n9,1,0,9\n"
               "*BOUNDARY_PRESCRIBED_MOTION_RIGID\n9,2,0,9\n*BOUNDARY_PRESCRIBED_MOTION_RIGID\n"
               "8,2,0,9\n*END\n");
  const std::string out = Run("parts.k", 1);
  EXPECT_THAT(out, HasSubstr("\nparts.k:20: error 200269: *BOUNDARY_PRESCRIBED_MOTION_RIGID names "
                             "part 9 in its field PID, which the conversion cannot take: it is a "
                             "*PART whose card at line 6 of parts.k holds a field that the read "
                             "refused; it and the other cards of its keyword whose field names "
                             "one that it cannot take so, 3 in all, are not converted. They are "
                             "at line 20 (part 9), at line 22 (part 9) and at line 24 (part 8: it "
                             "is a *PART_INERTIA whose card at line 11 of parts.k holds a field "
                             "that the read refused).\n"))
      << out;
}

// Elements of several keywords on the part id of a nodal rigid body are each told: the body's
// message, at the deck's first, names the first of each keyword in the deck, whatever their ids.
TEST_F(Starter, NamesTheFirstElementOfEachKeywordOnANodalRigidBody) {
  const std::string head = "*KEYWORD\n" +
                           std::string(kUnitCubeNodes.substr(0, kUnitCubeNodes.size() - 5)) +
                           "*SET_NODE_LIST\n4\n5,6,7,8\n*CONSTRAINED_NODAL_RIGID_BODY\n9,,4\n";
  for (const auto& [elements, told] : std::vector<std::pair<std::string, std::string>>{
           {"*ELEMENT_SHELL\n2,9,5,6,7,8\n3,9,1,2,6,5\n*ELEMENT_SOLID\n4,9,1,2,3,4,5,6,7,8\n"
            "*ELEMENT_BEAM\n5,9,1,2\n",
            "\nbody.k:17: error 200260: *ELEMENT_SHELL 2 names part 9 in its field PID: that id is "
            "*CONSTRAINED_NODAL_RIGID_BODY 9 (at line 15 of body.k), a nodal rigid body, which "
            "LS-DYNA numbers among the parts; the field takes a part of elements, which the body "
            "has none of, and the 4 elements of that part in 3 keywords (2, 3, 4 and 5) are left "
            "out of the model. The first of each keyword are 2 at line 17 (*ELEMENT_SHELL), 4 at "
            "line 20 (*ELEMENT_SOLID) and 5 at line 22 (*ELEMENT_BEAM).\n"},
           {"*ELEMENT_SHELL\n9,9,5,6,7,8\n3,9,1,2,6,5\n*ELEMENT_BEAM\n8,9,1,2\n2,9,1,2\n",
            "\nbody.k:17: error 200260: *ELEMENT_SHELL 9 names part 9 in its field PID: that id is "
            "*CONSTRAINED_NODAL_RIGID_BODY 9 (at line 15 of body.k), a nodal rigid body, which "
            "LS-DYNA numbers among the parts; the field takes a part of elements, which the body "
            "has none of, and the 4 elements of that part in 2 keywords (2, 3, 8 and 9) are left "
            "out of the model. The first of each keyword are 9 at line 17 (*ELEMENT_SHELL) and 8 "
            "at line 20 (*ELEMENT_BEAM).\n"},
           // Elements of one keyword alone: the message names its first, and lists no others.
           {"*ELEMENT_SHELL\n2,9,5,6,7,8\n3,9,1,2,6,5\n",
            "\nbody.k:17: error 200260: *ELEMENT_SHELL 2 names part 9 in its field PID: that id is "
            "*CONSTRAINED_NODAL_RIGID_BODY 9 (at line 15 of body.k), a nodal rigid body, which "
            "LS-DYNA numbers among the parts; the field takes a part of elements, which the body "
            "has none of, and the 2 elements of that part (2 and 3) are left out of the model.\n"},
       }) {
    files_.Write("body.k", head + elements + "*END\n");
    const std::string body = Run("body.k", 1);
    EXPECT_THAT(body, HasSubstr(told)) << body;
  }
}

// A function is named by its FID, as the offset of its include moves it, alone and in a roll.
TEST_F(Starter, NamesAFunctionByItsId) {
  files_.Write("offset.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_TRANSFORM\nfunctions.k\n100,,,,,1000\n"
               "0\n1.0,1.0,1.0\n0\n*DEFINE_FUNCTION\n7\nf(a)=a\n*END\n");
  files_.Write("functions.k",
               "*KEYWORD\n*DEFINE_FUNCTION\n9\nf(a)=a\n*DEFINE_FUNCTION\n8\n"
               "f(a)=2*a\n*END\n");
  const std::string out = Run("offset.k");
  EXPECT_THAT(out, HasSubstr("functions.k:3: warning 200064: *DEFINE_FUNCTION: 3 of its instances "
                             "made nothing in the model; this is the first. They are 1009 at line "
                             "3, 1008 at line 6 and 7 at offset.k:11.\n"))
      << out;
  files_.Write("function.k", "*KEYWORD\n*DEFINE_FUNCTION\n7\nf(a)=a\n*END\n");
  EXPECT_THAT(Run("function.k"),
              HasSubstr("function.k:3: warning 200064: *DEFINE_FUNCTION 7 made nothing in the "
                        "model.\n"));
}

// A rigid part of no elements stands its main node at the origin, where merges and extra nodes
// may give it nodes; a nodal body on a set that names only nodes the model lacks makes nothing,
// whether it takes the mean of its nodes for its centre or for its centre of mass.
TEST_F(Starter, StandsTheMainNodeOfABodyOfNoNodesAtTheOrigin) {
  struct Case {
    std::string cards;
    int exit;
    std::string told;
  };
  const std::string kLacking = "*SET_NODE_LIST\n61\n98,99\n";
  const std::string kNothing =
      " was not converted: the /RBODY made of it would act on *SET_NODE_LIST 61, at line 7 of "
      "empty.k, which holds nothing.\n";
  for (const Case& c : {
           Case{kLacking + "*CONSTRAINED_NODAL_RIGID_BODY\n7,,61\n", 1,
                "empty.k:10: error 200004: *CONSTRAINED_NODAL_RIGID_BODY 7" + kNothing},
           Case{kLacking + "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n7,,61\n0,0,0,1.0,0,0\n"
                           "1,0,0,1,0,1\n0,0,0,0,0,0\n",
                1, "empty.k:10: error 200004: *CONSTRAINED_NODAL_RIGID_BODY_INERTIA 7" + kNothing},
           Case{"*PART\nrigid\n5,1,1\n*SECTION_SHELL\n1,2,1.0\n1.0,1.0,1.0,1.0\n"
                "*MAT_RIGID\n1,7.8e-9,210000.0,0.3\n",
                0, "\n  /NODE 2 in 0:  0.0000000E+00  0.0000000E+00  0.0000000E+00\n"},
       }) {
    files_.Write("empty.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0,0,1.0\n" + c.cards + "*END\n");
    const std::string out = Run("--mesh empty.k", c.exit);
    EXPECT_THAT(out, HasSubstr(c.told)) << c.cards << out;
    if (c.exit != 0) {
      EXPECT_THAT(out, Not(HasSubstr("/NODE 2 "))) << out;
    }
  }
}

// A curve kept as its lines whose first field gives no id is named by its line alone, also where
// an include's offsets move the ids of its keyword.
TEST_F(Starter, NamesACurveKeptAsItsLinesOfNoIdByItsLineUnderOffsets) {
  files_.Write("curves.k", "*KEYWORD\n*DEFINE_CURVE_STRESS\n,1,1.0\n*DEFINE_CURVE_STRESS\n"
                           ",1,1.0\n*END\n");
  files_.Write("main.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_TRANSFORM\ncurves.k\n"
                         "0,0,0,0,0,40,0\n0\n1.0,1.0,1.0\n0\n*END\n");
  const std::string out = Run("main.k");
  EXPECT_THAT(out, HasSubstr("curves.k:3: warning 200064: *DEFINE_CURVE_STRESS: 2 of its "
                             "instances made nothing in the model; this is the first. They are at "
                             "line 3 and at line 5.\n"))
      << out;
}

// The share of the points that an erosion card's NUMFIP fails, on a part of thick shells or solids
// in a model of solids, is a share of the element: a percentage of the layers (NUMFIP below 0, as
// LS-DYNA reads it for elements of layers) is the share of a thick shell that its whole layers
// are, a count is of all its points (2 by 2 in the plane of ELFORM 3, one of ELFORM 1), and a
// count of more points than the element has fails them all.
TEST_F(Starter, SharesTheFailedPointsOfAnErodedThickShellOrSolidWithinTheElement) {
  struct Case {
    std::string section;
    std::string elements;
    std::string numfip;
    std::string volume;  // the /FAIL/GENE1's Volfrac as written
  };
  for (const Case& c : {
           Case{"*SECTION_TSHELL\n1,3,,5\n", "*ELEMENT_TSHELL\n", "-50.0", "0.6"},
           Case{"*SECTION_TSHELL\n1,1,,5\n", "*ELEMENT_TSHELL\n", "-40.0", "0.4"},
           Case{"*SECTION_TSHELL\n1,3,,5\n", "*ELEMENT_TSHELL\n", "2.0", "0.1"},
           Case{"*SECTION_TSHELL\n1,1,,5\n", "*ELEMENT_TSHELL\n", "2.0", "0.4"},
           Case{"*SECTION_SOLID\n1,2\n", "*ELEMENT_SOLID\n", "12.0", "1.0"},
           Case{"*SECTION_SOLID\n1,2\n", "*ELEMENT_SOLID\n", "3.0", "0.375"},
       }) {
    files_.Write(
        "eroded.k",
        "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n"
        "7,1,1,1\n8,0,1,1\n*PART\nwall\n1,1,5\n" +
            c.section + c.elements +
            "1,1,1,2,3,4,5,6,7,8\n*MAT_ELASTIC\n5,7.8e-9,210000.0,0.3\n"
            "*MAT_ADD_EROSION\n5,,,,0.3,," +
            c.numfip +
            "\n*PART\nblock\n2,2,6\n*SECTION_SOLID\n2,1\n*MAT_ELASTIC\n6,7.8e-9,210000.0,0.3\n"
            "*ELEMENT_SOLID\n2,2,1,2,3,4,5,6,7,8\n*END\n");
    EXPECT_THAT(Run("--write eroded.qrn eroded.k"), EndsWith("exit status 0\n"));
    EXPECT_THAT(Written("eroded.qrn"),
                HasSubstr("/FAIL/GENE1/5\n#                NCS             Volfrac          "
                          "Pthickfail     Nstep\n                 1.0" +
                          std::string(20 - c.volume.size(), ' ') + c.volume + "    "))
        << c.section << c.numfip;
  }
}

// A damage card's NUMFIP below 0, a percentage of the layers, has no place in the failure card of
// a model without shells, whose FAILIP counts points: it is told.
TEST_F(Starter, TellsAPercentageOfLayersOfADamageCardInAModelWithoutShells) {
  for (const std::string& card :
       {std::string("*MAT_ADD_DAMAGE_GISSMO\n5,,,,-50.0\n9\n"),
        std::string("*MAT_ADD_DAMAGE_DIEM\n5,1,,,-50.0\n0,9\n0,,0.1\n")}) {
    files_.Write("damaged.k",
                 "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n"
                 "7,1,1,1\n8,0,1,1\n*PART\nwall\n1,1,5\n*SECTION_TSHELL\n1,3,,5\n"
                 "*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n*MAT_ELASTIC\n5,7.8e-9,210000.0,0.3\n"
                 "*DEFINE_CURVE\n9\n0,0.5\n1,0.4\n" +
                     card + "*END\n");
    const std::string out = Run("damaged.k");
    EXPECT_THAT(out, HasSubstr(": the field NUMFIP is not converted.")) << out;
  }
}

// The curve that bounds the time step gives /DTIX its first and its last ordinates: a bound that
// changes between them is told, a constant one is not.
TEST_F(Starter, TellsABoundOfTheTimeStepThatChangesInTime) {
  for (const bool changes : {true, false}) {
    files_.Write("bounded.k", std::string("*KEYWORD\n*NODE\n1,0,0,0\n*CONTROL_TIMESTEP\n") +
                                  "0.0,0.9,0,0.0,0.0,190\n*DEFINE_CURVE\n190,0,0.001,1.0e-6\n" +
                                  (changes ? "0.0,0.5\n5.0,0.5\n" : "0.0,0.8\n5.0,0.8\n") +
                                  "15.0,0.8\n*END\n");
    const std::string out = Run("--write bounded.qrn bounded.k");
    EXPECT_THAT(Written("bounded.qrn"),
                HasSubstr("/DTIX\n#      ENG_DTIX_tIni       ENG_DTIX_tMax\n" +
                          std::string(changes ? "5.00000000000000E-07" : "8.00000000000000E-07") +
                          "8.00000000000000E-07\n"));
    if (changes) {
      EXPECT_THAT(out,
                  HasSubstr("\nbounded.k:5: warning 200298: *CONTROL_TIMESTEP: its LCTM names "
                            "curve 190, whose largest time step changes with time, from 5e-07 at "
                            "0 to 8e-07 at 0.015; /DTIX bounds the whole run by one largest step, "
                            "the curve's last ordinate (ENG_DTIX_tMax), and starts from its first "
                            "(ENG_DTIX_tIni).\n"))
          << out;
    } else {
      EXPECT_THAT(out, Not(HasSubstr(" 200298: "))) << out;
    }
  }
}

// What the conversion makes at a place computed from nodes of an *INCLUDE_TRANSFORM stands where
// the solver places those nodes (FCTLEN 0.001, then 10 along z: node 101 of z 2.0 at 10.002), in
// the frame of the include of the card that it is made for, which the solver moves with that
// include: a main node moved onto a held node, a beam's orientation node, the frame of a velocity
// about an axis through two nodes, a cut on the nodes of a system; and moved by a *NODE_TRANSFORM.
TEST_F(Starter, PlacesWhatItComputesFromNodesOfAnIncludeWhereTheSolverPlacesThem) {
  struct Case {
    std::string cards;  // beside set 61 of nodes 1 (z 0.002) and 101
    bool is_in_include;
    std::string placed;  // a line of --mesh, or a card of the written deck
    std::string rows = {};  // of the transformation, after FCTLEN 0.001; TRANSL,0,0,10 if empty
    std::string own = {};   // cards of the include
  };
  const std::string kBeam =
      "*PART\nbeam\n1,1,1\n*SECTION_BEAM\n1,1\n1.0,2.0,0,0,0,0,0\n*MAT_ELASTIC\n"
      "1,7800.0,2.1e11,0.3\n*ELEMENT_BEAM_ORIENTATION\n";
  const std::string kVelocity = "*INITIAL_VELOCITY_GENERATION\n61,3,1.0,0,0,0\n0,0,0,-999,";
  const std::string kOrigin = "#                 Ox                  Oy                  Oz\n";
  // Origin (0, 0, 2), x along x, y along y.
  const std::string kSystem = "*DEFINE_COORDINATE_SYSTEM\n3,0,0,2.0,1.0,0,2.0\n0,1.0,2.0\n";
  const std::string kBag =
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1.0,210.0,0.3\n*PART\nbag\n1,1,1\n"
      "*ELEMENT_SHELL\n1,1,101,102,103,103\n"
      "*AIRBAG_SHELL_REFERENCE_GEOMETRY\n1,1,101,102,103,103\n";
  const std::string kReference = "*AIRBAG_REFERENCE_GEOMETRY\n101,0.0,0.0,5.0\n";
  const std::string kNodeTransform =
      "*DEFINE_TRANSFORMATION\n6\nTRANSL,0,0,10\n*NODE_TRANSFORM\n6,61\n";
  for (const Case& c : {
           // The body's main node, in the main deck, moves onto node 101.
           Case{"*CONSTRAINED_NODAL_RIGID_BODY\n7,,61\n*BOUNDARY_SPC_NODE\n101,0,1,1,1,0,0,0\n",
                false, "/NODE 104 in 0:  0.0000000E+00  0.0000000E+00  1.0002000E+01"},
           // In the include, onto node 1: at (0.002 - 10) / 0.001 before the include's move.
           Case{"*CONSTRAINED_NODAL_RIGID_BODY\n7,,61\n*BOUNDARY_SPC_NODE\n1,0,1,1,1,0,0,0\n", true,
                "/NODE 104 in 2:  0.0000000E+00  0.0000000E+00 -9.9980000E+00"},
           // VX, VY, VZ (0, 1, 0) from the first node.
           Case{kBeam + "1,1,101,102\n0.0,1.0,0.0\n", false,
                "/NODE 104 in 0:  0.0000000E+00  1.0000000E+00  1.0002000E+01"},
           Case{kBeam + "1,1,1,101\n0.0,1.0,0.0\n", true,
                "/NODE 104 in 2:  0.0000000E+00  1.0000000E-03 -9.9980000E+00"},
           // The axis from node 101 to node 102; the written deck moves the include's frame itself.
           Case{kVelocity + "101,102\n", false,
                kOrigin + "                 0.0                 0.0              10.002\n"},
           // In the include, from node 1: at (0.002 - 10) / 0.001 in its units, which the written
           // deck moves to 0.002 m, 2.0 of them.
           Case{kVelocity + "1,101\n", true,
                kOrigin + "                 0.0                 0.0                 2.0\n"},
           // A *NODE_TRANSFORM of the main deck moves the nodes of set 61 by 10 along z more:
           // the body's centre at the mean of 10.002 and 20.002, a beam's first node at 10.002.
           Case{kNodeTransform + "*CONSTRAINED_NODAL_RIGID_BODY\n7,,61\n", false,
                "/NODE 104 in 0:  0.0000000E+00  0.0000000E+00  1.5002000E+01"},
           Case{kNodeTransform + kBeam + "1,1,1,101\n0.0,1.0,0.0\n", false,
                "/NODE 104 in 0:  0.0000000E+00  1.0000000E+00  1.0002000E+01"},
           // The first node of a fixed system by vectors of the include, its origin (0, 0, 2).
           Case{"*DATABASE_CROSS_SECTION_PLANE\n0,0,0,0,0,0,1\n1,0,0,0,0,3,2\n", false,
                "/NODE 104 in 0:  0.0000000E+00  0.0000000E+00  1.0002000E+01", "", kSystem},
           // The axes of that system turned by a quarter turn about z: the velocity's axis along
           // its z, the frame's y axis across z and the system's x, which now runs along y.
           Case{"*INITIAL_VELOCITY_GENERATION\n61,3,1.0,1.0,0,0,0,3\n0,0,0,0,0,1\n", false,
                kOrigin + "                 0.0                 0.0                 0.0\n"
                          "#                 X1                  Y1                  Z1\n"
                          "                -1.0                 0.0                 0.0\n",
                "ROTATE,0,0,1,0,0,0,90\n", kSystem},
           // The copy of node 101 that a bag's reference shell of the include lies on, placed
           // by an airbag reference geometry of the include, or of the main deck.
           Case{"", false, "/NODE 205 in 2:  0.0000000E+00  0.0000000E+00  5.0000000E-03", "",
                kBag + kReference},
           Case{kReference, false, "/NODE 205 in 2:  0.0000000E+00  0.0000000E+00 -5.0000000E+00",
                "", kBag},
           // A history in the fixed axes that a system of the include on nodes 101 to 103 has at
           // the start.
           Case{"*DATABASE_HISTORY_NODE_LOCAL\n1,3,0\n", false,
                kOrigin + "                 0.0                 0.0              10.002\n", "",
                "*DEFINE_COORDINATE_NODES\n3,101,102,103,1\n"},
           // A body load along z of that system turned a quarter about x: along -y, the x axis
           // of its skew, whose y and z axes are x and z.
           Case{"*DEFINE_CURVE\n9\n0,1\n1,1\n*LOAD_BODY_VECTOR\n9,1.0,0,0,0,0,3\n0,0,1.0\n", false,
                "#                 X1                  Y1                  Z1\n"
                "                 1.0                 0.0                 0.0\n"
                "#                 X2                  Y2                  Z2\n"
                "                 0.0                 0.0                 1.0\n",
                "ROTATE,1,0,0,0,0,0,90\n", kSystem},
           // A bounded cut at the origin of a system that moves with nodes 101 to 103.
           Case{"*DEFINE_COORDINATE_NODES\n3,101,102,103,1\n*DATABASE_CROSS_SECTION_PLANE\n"
                "0,0,0,0,0,0,1\n1,0,0,1.0,1.0,3,2\n",
                false,
                "#                 XM                  YM                  ZM\n"
                "                 0.0                 0.0              10.002\n"
                "#                XM1                 YM1                 ZM1\n"
                "                 1.0                 0.0              10.002\n"},
       }) {
    files_.Write("part.k", "*KEYWORD\n*NODE\n101,0.0,0.0,2.0\n102,1.0,0.0,2.0\n103,0.0,1.0,2.0\n" +
                               c.own + (c.is_in_include ? c.cards : std::string()) + "*END\n");
    files_.Write("moved.k",
                 "*KEYWORD\n*NODE\n1,0.0,0.0,0.002\n*INCLUDE_TRANSFORM\npart.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,0.001\n5\n*DEFINE_TRANSFORMATION\n5\n" +
                     (c.rows.empty() ? "TRANSL,0,0,10\n" : c.rows) + "*SET_NODE_LIST\n61\n1,101\n" +
                     (c.is_in_include ? std::string() : c.cards) + "*END\n");
    const bool is_node = c.placed.starts_with("/NODE");
    const std::string out =
        Run((is_node ? "--mesh" : "--write moved.qrn") + std::string(" moved.k"));
    EXPECT_THAT(
        out, AllOf(HasSubstr(", keyword instances not converted 0,"), HasSubstr("exit status 0\n")))
        << c.cards << out;
    if (is_node) {
      EXPECT_THAT(out, HasSubstr("\n  " + c.placed + "\n")) << c.cards << out;
    } else {
      EXPECT_THAT(Written("moved.qrn"), HasSubstr("\n" + c.placed)) << c.cards;
    }
  }
}

// *MAT_ENHANCED_COMPOSITE_DAMAGE gives the angle of its axes by MANGLE, and its BETA weighs the
// shear stress in fibre tension: the plies of a composite part and of a layered thick shell turn
// by MANGLE, and BETA goes to the law alone; so do the layers of a shell section's property.
TEST_F(Starter, TurnsTheShellsOfAnEnhancedCompositeDamageByItsMaterialAngle) {
  files_.Write("plies.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n"
               "8,0,1,1\n*PART_COMPOSITE\nplies\n1,2\n5,0.5,0.0,,5,0.5,45.0\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n*PART\nthick\n2,2,5\n*SECTION_TSHELL\n2,2,,2,,,1\n"
               "0.0,90.0\n*ELEMENT_TSHELL\n2,2,1,2,3,4,5,6,7,8\n*PART\nsheet\n3,3,5\n"
               "*SECTION_SHELL\n3\n1.0\n*ELEMENT_SHELL\n3,3,5,6,7,8\n"
               "*MAT_ENHANCED_COMPOSITE_DAMAGE\n5,1.5e-9,135000.0,9000.0,9000.0,0.02,0.02,0.45\n"
               "5000.0,3200.0,5000.0,,0.0\n,,,,,,30.0\n\n\n"
               "1200.0,2200.0,200.0,50.0,90.0,54.0,0.5\n*END\n");
  const std::string out = Run("--write plies.qrn plies.k");
  EXPECT_THAT(out, Not(HasSubstr("MANGLE"))) << out;
  const std::string written = Written("plies.qrn");
  // The layers of the shell section, the plies of the composite part, then the layers of the
  // thick shell.
  EXPECT_THAT(written,
              AllOf(HasSubstr("#                Phi                   t                   Z    "
                              "mat_ID\n                30.0                 0.5                 0.0"
                              "         5\n                30.0                 0.5"),
                    HasSubstr("delta_phi\n         6                 0.5                30.0\n"),
                    HasSubstr("delta_phi\n         6                 0.5                75.0\n"),
                    HasSubstr("#                Phi                ti/t    mat_ID\n"
                              "                30.0                 0.5         7\n"
                              "               120.0                 0.5         7\n")))
      << written;
}

// The output file of the deck's ASCII databases is the main deck's, whatever include the pass
// before it converted last: after a part set of an include of other units it stands in the deck's
// units, and names no unit that it cannot take.
TEST_F(Starter, WritesTheOutputFileOfTheDatabasesInTheMainDeckAfterAnIncludeOfOtherUnits) {
  files_.Write("sub.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n2,0.001,0,0\n3,0.001,0.001,0\n4,0,0.001,0\n*PART\nplate\n"
               "1,1,1\n*SECTION_SHELL\n1\n0.001\n*MAT_ELASTIC\n1,7850.0,2.1e11,0.3\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n*SET_PART_LIST\n30\n1\n*END\n");
  files_.Write("main.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*DATABASE_GLSTAT\n0.05\n*INCLUDE_TRANSFORM\n"
               "sub.k\n100,100,100,100,100,100,100\n100\n1.0,1000.0,1000.0\n0\n*END\n");
  const std::string out = Run("--write main.qrn main.k");
  EXPECT_THAT(out, AllOf(Not(HasSubstr(" 200249: ")), EndsWith("exit status 0\n"))) << out;
  EXPECT_THAT(Written("main.qrn"), HasSubstr("\n/TFILE\n#     Type           DeltaThis\n"
                                             "         4                0.05\n"));
}

// The listing gives a value in the deck's units, or says the /UNIT whose units it stands in: a
// material of an include of its own units keeps its values in them.
TEST_F(Starter, ListsTheValuesOfASubmodelOfItsOwnUnitsWithTheirUnit) {
  files_.Write("sub.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n2,0.001,0,0\n3,0.001,0.001,0\n4,0,0.001,0\n*PART\nplate\n"
               "1,1,1\n*SECTION_SHELL\n1\n0.001\n*MAT_ELASTIC\n1,7850.0,2.1e11,0.3\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n");
  files_.Write("main.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_TRANSFORM\nsub.k\n"
               "100,100,100,100,100,100,100\n100\n1.0,1000.0,1000.0\n0\n*END\n");
  EXPECT_THAT(Run("main.k"),
              HasSubstr("\n    material 101 /MAT/LAW1 \"MAT_ELASTIC_101\", RHO_I = 7.8500E+03 L^-3 M, "
                        "E = 2.1000E+11 L^-1 M T^-2, in the units of /UNIT 1\n"
                        "    property 101 /PROP/TYPE1 \"SECTION_SHELL_101\", THICK = 1.0000E-03 L, "
                        "in the units of /UNIT 1\n"));
}

// Where the conversion compares or builds on nodes of a transformed include, it places them as
// the solver does: FCTLEN and the TRANID's rows move them before a joint's pairs are judged
// apart and before an axis through two nodes gives a velocity's frame.
TEST_F(Starter, PlacesTheNodesThatJointsAndAnAxisOfInitialVelocityNameInATransformedInclude) {
  // The headrest's file is in metres; its transformation lifts it onto the back.
  files_.Write("head.k", "*KEYWORD\n*NODE\n11,0,0,0\n13,0,0.1,0\n*END\n");
  const auto deck = [&](const std::string& lift) {
    files_.Write("seat.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0,0,950\n3,0,100,950\n"
                 "*DEFINE_TRANSFORMATION\n5\nTRANSL,0,0," +
                     lift +
                     "\n*INCLUDE_TRANSFORM\nhead.k\n0,0,0,0,0,0,0\n0\n1.0,1000.0,1000.0\n5\n"
                     "*CONSTRAINED_JOINT_REVOLUTE\n1,11,3,13\n*CONSTRAINED_JOINT_SPHERICAL\n1,11\n"
                     "*SET_NODE_LIST\n7\n1,3\n"
                     "*INITIAL_VELOCITY_GENERATION\n7,3,10.0,0,0,0\n0,0,0,-999,11,13\n*END\n");
  };
  deck("950");
  const std::string out = Run("--write written.qrn seat.k");
  EXPECT_THAT(out, AllOf(Not(HasSubstr(" 200050: ")), HasSubstr("Summary: errors 0, warnings 0,")))
      << out;
  // The axis runs along y through node 11, where the solver places it.
  const std::string written = Written("written.qrn");
  EXPECT_THAT(written,
              HasSubstr("\n/FRAME/FIX/1\nFRAME_FIX_INIVEL_GEN_0 ")) << written;
  EXPECT_THAT(written, HasSubstr("#                 Ox                  Oy                  Oz\n"
                                 "                 0.0                 0.0               950.0\n"
                                 "#                 X1                  Y1                  Z1\n"
                                 "                 0.0                 0.0                -1.0\n"))
      << written;
  // Lifted 50 short, each pair lies 50 apart where the solver places it.
  deck("900");
  const std::string apart = Run("seat.k", 1);
  EXPECT_THAT(apart,
              AllOf(HasSubstr("seat.k:17: error 200050: *CONSTRAINED_JOINT_REVOLUTE: the field N2 "
                              "is not converted, and the model behaves otherwise without it: node "
                              "11 (N2) lies 50 from node 1 (N1), "),
                    HasSubstr("node 13 (N4) lies 50 from node 3 (N3), "),
                    HasSubstr("seat.k:19: error 200050: *CONSTRAINED_JOINT_SPHERICAL: the field N2 "
                              "is not converted, and the model behaves otherwise without it: node "
                              "11 (N2) lies 50 from node 1 (N1), ")))
      << apart;
}

// A joint stiffness of blank CIDB takes the first body's system for both, as LS-DYNA does: the
// axis turned onto x makes one skew, and no second one of zero axes, which no card names.
TEST_F(Starter, MakesNoSkewOfZeroAxesForTheBlankSystemOfAJointStiffness) {
  files_.Write("joint.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2\n3,0,1\n4,0,1\n5,1\n6,1,1\n7,-1\n"
               "8,-1,1\n*PART\na\n1,1,1\n*PART\nb\n2,1,2\n*SECTION_SHELL\n1\n1.0,1.0,1.0,1.0\n"
               "*MAT_RIGID\n1,7.8e-6,210.0,0.3\n*MAT_RIGID\n2,7.8e-6,210.0,0.3\n"
               "*ELEMENT_SHELL\n1,1,1,5,6,3\n2,2,2,4,8,7\n*DEFINE_COORDINATE_NODES\n11,1,5,3\n"
               "*CONSTRAINED_JOINT_REVOLUTE_ID\n21\n1,2,3,4\n"
               "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n1,1,2,11,0,21\n0,8\n0,0,100.0,1e20\n"
               "0,0,-10.0,25.0\n*DEFINE_CURVE\n8\n0,0\n1,10\n*END\n");
  const std::string out = Run("--write written.qrn joint.k");
  EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 0,")) << out;
  const std::string written = Written("written.qrn");
  // The revolute axis, CIDA's y, becomes the skew's x: its y is -x, its z stays z.
  EXPECT_THAT(written, AllOf(HasSubstr("\n/SKEW/FIX/12\n"), Not(HasSubstr("\n/SKEW/FIX/13\n")),
                             HasSubstr("\n         2        12                              \n")))
      << written;
  EXPECT_THAT(written, Not(HasSubstr("#                 X1                  Y1                  Z1\n"
                                     "                 0.0                 0.0                 0.0\n")))
      << written;
}

// The title of the time histories is written without an id, and a block deck lists it before
// the others of its kind: the conversion numbers it first, so that the written deck of a slipring's
// history reads back to itself.
TEST_F(Starter, WritesTheTitleOfTimeHistoriesAheadOfThoseMadeBeforeTheControlCards) {
  files_.Write("belt.k", "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n1\n2,0,0,0.1\n3,0,0,0.2\n"
                         "*PART\nbelt\n1,1,1\n*SECTION_SEATBELT\n1\n*MAT_SEATBELT\n1,0.08,7\n"
                         "*DEFINE_CURVE\n7\n0,0\n0.1,1000\n*ELEMENT_SEATBELT\n1,1,1,2\n2,1,2,3\n"
                         "*ELEMENT_SEATBELT_SLIPRING\n1,1,2,0.2,2\n*END\n");
  EXPECT_THAT(Run("--write written.qrn belt.k"), HasSubstr("Summary: errors 0, warnings 0,"));
  const std::string written = WrittenReadingBackToItself("written.qrn");
  EXPECT_THAT(written, HasSubstr("\n/TH/TITLE\n/TH/SLIPRING/2\n")) << written;
}

// A sensor that is not converted, for a cause told at its own card, leaves each retractor and
// pretensioner that it triggers without a trigger: each device says so at its field.
TEST_F(Starter, TellsTheDevicesThatASensorWhichIsNotConvertedLeavesWithoutATrigger) {
  files_.Write("belt.k", "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n1\n2,0,0,0.1\n3,0,0,0.2\n"
                         "*PART\nbelt\n1,1,1\n*SECTION_SEATBELT\n1\n*MAT_SEATBELT\n1,0.08,7\n"
                         "*DEFINE_CURVE\n7\n0,0\n0.1,1000\n*ELEMENT_SEATBELT\n1,1,1,2\n2,1,2,3\n"
                         "*ELEMENT_SEATBELT_SENSOR\n4,1\n9,1,196.2,0.001\n"
                         "*ELEMENT_SEATBELT_RETRACTOR\n1,1,1,4\n0.0,0.005,7,7,0.02\n"
                         "*ELEMENT_SEATBELT_RETRACTOR\n2,3,2,4\n0.001,0.005,7,7,0.02\n"
                         "*ELEMENT_SEATBELT_PRETENSIONER\n1,1,4\n1,0.01,7\n*END\n");
  const std::string out = Run("belt.k", 1);
  const std::string kLost =
      "the model behaves otherwise without it: it names *ELEMENT_SEATBELT_SENSOR 4 (at line 23 of "
      "belt.k), which is not converted, as its own message says, and the block device has no "
      "sensor that triggers it";
  EXPECT_THAT(out,
              AllOf(HasSubstr("\nbelt.k:24: error 200188: *ELEMENT_SEATBELT_SENSOR 4 names node "
                              "9, which does not exist, in its field NID"),
                    HasSubstr("\nbelt.k:26: error 200020: *ELEMENT_SEATBELT_RETRACTOR 1: the "
                              "field SID1 is not converted, and " +
                              kLost + "; the same holds for the other cards of its keyword that "
                                      "give it, 2 in all. They are 1 at line 26 and 2 at line 29.\n"),
                    HasSubstr("\nbelt.k:32: error 200050: *ELEMENT_SEATBELT_PRETENSIONER 1: the "
                              "field SBSID1 is not converted, and " +
                              kLost + ".\n")))
      << out;
}

// A belt element's SBRID names the retractor that holds it: where that retractor's SBID names the
// element, the block retractor holds it all the same, and only an element that its retractor does
// not hold is told.
TEST_F(Starter, TellsTheRetractorOfABeltElementOnlyWhereThatRetractorHoldsAnother) {
  files_.Write("belt.k", "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n1\n2,0,0,0.1\n3,0,0,0.2\n"
                         "*PART\nbelt\n1,1,1\n*SECTION_SEATBELT\n1\n*MAT_SEATBELT\n1,0.08,7\n"
                         "*DEFINE_CURVE\n7\n0,0\n0.1,1000\n*ELEMENT_SEATBELT\n1,1,1,2,1\n2,1,2,3,1\n"
                         "*ELEMENT_SEATBELT_RETRACTOR\n1,1,1\n0.0,0.005,7,7,0.02\n*END\n");
  const std::string out = Run("belt.k");
  EXPECT_THAT(out, AllOf(HasSubstr("\nbelt.k:21: warning 200022: *ELEMENT_SEATBELT 2: the field "
                                   "SBRID is not converted.\n"),
                         Not(HasSubstr("*ELEMENT_SEATBELT 1: ")),
                         HasSubstr("Summary: errors 0, warnings 1,")))
      << out;
}

// A system of nodes under its shorter name, *DEFINE_COORDINATE_NODE, is the same card, and one
// that moves with its nodes (FLAG 1) has its axes where they first stand: a vector and a system
// given in either take its axes. A vector along the system's x axis, and a system of its own three
// axes, are skews of the system's axes: x along N1 to N2 (global Y), y toward N3 (global Z), z
// their cross product (global X).
TEST_F(Starter, GivesAVectorAndASystemInASystemOfNodesOfEitherNameItsAxes) {
  const std::string kAxes =
      "#                 Ox                  Oy                  Oz\n"
      "                 0.0                 0.0                 0.0\n"
      "#                 X1                  Y1                  Z1\n"
      "                 0.0                 0.0                 1.0\n"
      "#                 X2                  Y2                  Z2\n"
      "                 1.0                 0.0                 0.0\n";
  for (const std::string system :
       {"*DEFINE_COORDINATE_NODE\n7,1,2,4\n", "*DEFINE_COORDINATE_NODES\n7,1,2,4,0\n",
        "*DEFINE_COORDINATE_NODES\n7,1,2,4,1\n"}) {
    files_.Write("system.k",
                 "*KEYWORD\n*NODE\n1,0.0,0.0,0.0\n2,0.0,1.0,0.0\n4,0.0,0.0,1.0\n" + system +
                     "*DEFINE_VECTOR\n5,0.0,0.0,0.0,1.0,0.0,0.0,7\n"
                     "*DEFINE_COORDINATE_SYSTEM\n8,0.0,0.0,0.0,1.0,0.0,0.0,7\n0.0,1.0,0.0\n*END\n");
    const std::string out = Run("--write system.qrn system.k");
    EXPECT_THAT(out, AllOf(Not(HasSubstr("200004")), EndsWith("exit status 0\n"))) << out;
    const bool moves = system.ends_with(",1\n");
    const std::string written = Written("system.qrn");
    for (const char* skew : {"/SKEW/FIX/5\n", "/SKEW/FIX/8\n"}) {
      EXPECT_THAT(written, HasSubstr(std::string(skew) + std::string(100, ' ') + "\n" + kAxes))
          << system << skew;
    }
    EXPECT_THAT(written, HasSubstr(moves ? "/SKEW/MOV/7\n" + std::string(100, ' ') +
                                               "\n#       N1        N2        N3       DIR\n"
                                               "         1         2         4         X\n"
                                         : "/SKEW/FIX/7\n" + std::string(100, ' ') + "\n" + kAxes))
        << system;
  }
}

// A list whose count another field gives ends on a line that may hold more: what LS-DYNA does not
// read there is told at its line, and a rule of integration of more points than the section's
// angles says which points take none.
TEST_F(Starter, TellsTheValuesOfAListsLastLinePastItsCount) {
  struct Case {
    std::string cards, told;
  };
  const std::string mesh = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  const std::string composite =
      "*PART\nplate\n1,1,1\n*MAT_ENHANCED_COMPOSITE_DAMAGE\n1,1.5e-9,40000.,10000.,10000.,0.3,"
      "0.3,0.3\n4000.,4000.,4000.\n0\n,,,,,,,\n,,,,,,,\n";
  for (const Case& c : {
           Case{mesh + composite +
                    "*SECTION_SHELL\n1,2,1.0,,1,-3.0,1\n1.0\n0,45,90\n"
                    "*INTEGRATION_SHELL\n3,3,1\n",
                "deck.k:23: warning 109998: Keyword *SECTION_SHELL 1: the data after the last "
                "field of the card is ignored: 90 (field 3 of the line)\n"},
           Case{mesh + composite +
                    "*SECTION_SHELL\n1,2,1.0,,1,-3.0,1\n1.0\n0,45,90\n"
                    "*INTEGRATION_SHELL\n3,3,1\n",
                "deck.k:23: warning 200228: *SECTION_SHELL 1: ICOMP 1 gives 2 angles B, as a "
                "blank NIP reads 2, and its rule of integration *INTEGRATION_SHELL 3 has 3 "
                "points: point 3 takes the angle 0.\n"},
           Case{mesh + composite +
                    "*SECTION_SHELL\n1,2,1.0,4,1,-3.0,1\n1.0\n0,45,90,30\n"
                    "*INTEGRATION_SHELL\n3,2,1\n",
                "deck.k:23: warning 200228: *SECTION_SHELL 1: ICOMP 1 gives 4 angles B, as NIP 4 "
                "reads, and its rule of integration *INTEGRATION_SHELL 3 has 2 points: the "
                "angles of points 3 to 4, which the rule does not have, are taken by no ply.\n"},
           Case{mesh + composite +
                    "*SECTION_SHELL\n1,2,1.0,3,1,-3.0,1\n1.0\n0,45,90\n"
                    "*INTEGRATION_SHELL\n3,2,1\n",
                "deck.k:23: warning 200228: *SECTION_SHELL 1: ICOMP 1 gives 3 angles B, as NIP 3 "
                "reads, and its rule of integration *INTEGRATION_SHELL 3 has 2 points: the angle "
                "of point 3, which the rule does not have, is taken by no ply.\n"},
           Case{mesh + composite +
                    "*SECTION_SHELL\n1,2,1.0,1,1,-3.0,1\n1.0\n45\n"
                    "*INTEGRATION_SHELL\n3,3,1\n",
                "deck.k:23: warning 200228: *SECTION_SHELL 1: ICOMP 1 gives 1 angles B, as NIP 1 "
                "reads, and its rule of integration *INTEGRATION_SHELL 3 has 3 points: points 2 to "
                "3 take the angle 0.\n"},
           Case{"*SECTION_TSHELL\n1,1,1.0,2,1,0,1\n         0        45        90\n",
                "deck.k:6: warning 109998: Keyword *SECTION_TSHELL 1: the data after the last "
                "field of the card is ignored: 90 (columns 21 to 30)\n"},
       }) {
    files_.Write("deck.k", "*KEYWORD\n*CONTROL_UNITS\nmm,sec,mtrc_ton\n" + c.cards + "*END\n");
    const std::string out = Run("deck.k");
    EXPECT_THAT(out, HasSubstr("\n" + c.told)) << out;
  }
  // A list that its line fills as its count says leaves nothing to tell.
  files_.Write("full.k", "*KEYWORD\n*CONTROL_UNITS\nmm,sec,mtrc_ton\n" + mesh + composite +
                             "*SECTION_SHELL\n1,2,1.0,3,1,-3.0,1\n1.0\n0,45,90\n"
                             "*INTEGRATION_SHELL\n3,3,1\n*END\n");
  const std::string full = Run("full.k");
  EXPECT_THAT(full, AllOf(Not(HasSubstr(" 109998: ")), Not(HasSubstr(" 200228: ")))) << full;
}

// A part that elements of several keywords name, and that the deck lacks, is told at the deck's
// first of them, whichever keyword the conversion walks first.
TEST_F(Starter, TellsAMissingPartAtTheDecksFirstElementOnIt) {
  const std::string head =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nplate\n1,1,1\n"
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.,0.3\n";
  files_.Write("part.k", head +
                             "*ELEMENT_SHELL\n2,9,1,2,3,4\n3,1,1,2,3,4\n*ELEMENT_BEAM\n5,9,1,2\n"
                             "6,8,1,2\n*ELEMENT_SOLID\n7,9,1,2,3,4,1,2,3,4\n*END\n");
  const std::string out = Run("part.k", 1);
  EXPECT_THAT(out, AllOf(HasSubstr("\npart.k:16: error 200062: *ELEMENT_SHELL 2 names part 9, "
                                   "which does not exist;"),
                         HasSubstr("\npart.k:20: error 200062: *ELEMENT_BEAM 6 names part 8,"),
                         Not(HasSubstr("*ELEMENT_BEAM 5 names")),
                         Not(HasSubstr("*ELEMENT_SOLID 7 names"))))
      << out;
  // A part that the deck gives in a form that is not converted, alike.
  files_.Write("inertia.k", head +
                                "*ELEMENT_SHELL\n2,9,1,2,3,4\n*ELEMENT_BEAM\n5,9,1,2\n"
                                "*PART_FIELD\nf\n9,1,1\n*END\n");
  const std::string unconverted = Run("inertia.k", 1);
  EXPECT_THAT(unconverted, AllOf(HasSubstr("\ninertia.k:16: "), Not(HasSubstr("inertia.k:18: "))))
      << unconverted;
}

// A transformed include whose ids the read moved, in a frame and units of its own, is listed with
// the offsets that its title names: its sub-model holds none of its own, and no row of zeros
// stands beside them.
TEST_F(Starter, ListsATransformedIncludeByTheOffsetsItsIdsTook) {
  files_.Write("sub.k", "*KEYWORD\n*NODE\n5,0,0,0\n*END\n");
  files_.Write("main.k", "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*DEFINE_TRANSFORM\n10\n"
                         "TRANSL,10.0,0.0,0.0\n*INCLUDE_TRANSFORM\nsub.k\n900000,0,0,0,0,0,0\n"
                         "0,0,0\n1000.0,1000.0,1.0,,0\n10\n*END\n");
  const std::string output = Run("--mesh main.k");
  EXPECT_THAT(output, AllOf(HasSubstr("\nIncludes\n  1 sub.k, within 2\n  2 Submodel 1 of sub.k, "
                                      "ids offset by IDNOFF 900000, sub-model 1\nMesh\n"),
                            HasSubstr("\n  /NODE 900005 in 2: "), Not(HasSubstr("offsets 0"))))
      << output;
}

// A joint's stop angles turn from degrees to radians by pi/180: 25 degrees are 0.436332, not the
// 0.43625 of a rounded factor.
TEST_F(Starter, TurnsAJointsStopAnglesIntoRadiansExactly) {
  files_.Write("joint.k",
               "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n4,0,0,1\n*PART\na\n1,1,1\n"
               "*SECTION_SHELL\n1\n1.0,1.0,1.0,1.0\n*MAT_RIGID\n1,7.8e-9,210000,0.3\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,1\n"
               "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,1,0,0,4\n0\n0\n25,25\n*END\n");
  Run("--write joint.qrn joint.k");
  const std::string written = Written("joint.qrn");
  EXPECT_THAT(written, HasSubstr("SAx-                SAx+\n")) << written;
  EXPECT_THAT(written, ContainsRegex("-0\\.436332[0-9]* +0\\.436332")) << written;
}

// The block format has no place for a deck's title: *TITLE's line is told at its card, with the
// name that the run takes instead, and the result does not change.
TEST_F(Starter, TellsThatTheTitleIsNotKeptAndWhereTheRunTakesItsName) {
  files_.Write("crash.model.k", "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*TITLE\nFrontal crash 56 kph"
                                "\n*NODE\n1,0,0,0\n*END\n");
  const std::string output = Run("--write crash.qrn crash.model.k");
  EXPECT_THAT(output,
              AllOf(HasSubstr("\ncrash.model.k:5: note 200277: The title of the deck, "
                              "\"Frontal crash 56 kph\", is not kept: the block format has no "
                              "place for it, and the run is named crash.model.\n"),
                    HasSubstr("Summary: errors 0, warnings 0,")))
      << output;
  EXPECT_THAT(Written("crash.qrn"), HasSubstr("/BEGIN\ncrash.model "));
}

// An AOPT that LS-DYNA does not read gives no axes: the material says so at its field, with the
// property that takes none and the ply angles that turn them, on shells and solids alike.
TEST_F(Starter, TellsAnAxisOptionThatLsDynaDoesNotRead) {
  struct Case {
    const char* aopt;
    bool is_shell;
    const char* told;
  };
  const std::string kShellTold =
      "the /PROP/SH_SANDW 1 of part 1 (p) takes no material axes from it, nor the ply angles B of "
      "*SECTION_SHELL 1.";
  for (const Case& c : {Case{"6", true, "axes.k:22: warning 200275: "},
                        Case{"5", true, "axes.k:22: warning 200275: "},
                        Case{"2.5", true, "axes.k:22: warning 200275: "},
                        Case{"7", false, "axes.k:20: warning 200275: "}}) {
    SCOPED_TRACE(std::string("AOPT ") + c.aopt);
    files_.Write("axes.k",
                 std::string("*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n"
                             "5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n*PART\np\n1,1,1\n") +
                     (c.is_shell ? "*SECTION_SHELL\n1,2,1.0,3,1,0,1\n1.,1.,1.,1.\n0.,45.,90.\n"
                                 : "*SECTION_SOLID\n1,1\n") +
                     "*MAT_ORTHOTROPIC_ELASTIC\n1,7.8e-6,100.,50.,50.,0.3,0.3,0.3\n40.,40.,40.," +
                     c.aopt + "\n0.,0.,0.,1.,0.,0.\n0.,1.,0.,0.,0.,1.,0.\n" +
                     (c.is_shell ? "*ELEMENT_SHELL\n1,1,1,2,3,4\n"
                                 : "*ELEMENT_SOLID\n1,1\n1,2,3,4,5,6,7,8\n") +
                     "*END\n");
    const std::string out = Run("axes.k");
    EXPECT_THAT(
        out,
        HasSubstr(std::string("\n") + c.told + "*MAT_ORTHOTROPIC_ELASTIC 1: AOPT " + c.aopt +
                  " is no axis option that LS-DYNA reads (0 to 4, or minus the id "
                  "of a coordinate system): " +
                  (c.is_shell ? kShellTold
                              : "the /PROP/TYPE6 1 of part 1 (p) takes no material axes from it.") +
                  "\n"))
        << out;
  }
  // The plies of a composite part, each of its own material.
  files_.Write("axes.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n"
                         "*PART_COMPOSITE\nc\n1,2\n1,0.5,0.,,1,0.5,45.\n"
                         "*MAT_ORTHOTROPIC_ELASTIC\n1,7.8e-6,100.,50.,50.,0.3,0.3,0.3\n"
                         "40.,40.,40.,6.\n0.,0.,0.,1.,0.,0.\n0.,1.,0.,0.,0.,1.,0.\n"
                         "*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n");
  const std::string out = Run("axes.k");
  EXPECT_THAT(out, HasSubstr("\naxes.k:15: warning 200275: *MAT_ORTHOTROPIC_ELASTIC 1: AOPT 6 is "
                             "no axis option that LS-DYNA reads (0 to 4, or minus the id of a "
                             "coordinate system): the /PROP/TYPE51 1 of part 1 (c) takes no "
                             "material axes from it.\n"))
      << out;
}

// A function of the block deck, of units of its own, is copied into the deck's: one that gives no
// point has no copy, and the field that names it is told, as a deck curve of none is.
TEST_F(Starter, TellsAFieldThatNamesABlockFunctionOfOtherUnitsWithoutPoints) {
  WriteDeck("block.qrn", "/UNIT/3\nsi\n" + std::string(18, ' ') + "kg" + std::string(19, ' ') +
                             "m" + std::string(19, ' ') + "s\n/FUNCT/63/3\nempty\n");
  files_.Write("mixed.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
               "*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n"
               "8,0.,1.,1.\n*PART\np\n1,1,5\n*SECTION_SOLID\n1\n*ELEMENT_SOLID\n"
               "1,1,1,2,3,4,5,6,7,8\n*MAT_ELASTIC\n5,7.8e-6,210.,0.3\n"
               "*MAT_ADD_DAMAGE_GISSMO\n5\n50,0.5,1.0,0,1.0,63\n*DEFINE_CURVE\n50\n"
               "0,0.5\n1,0.5\n*END\n");
  const std::string out = Run("mixed.k", 1);
  EXPECT_THAT(out, HasSubstr("\nmixed.k:26: error 200276: *MAT_ADD_DAMAGE_GISSMO of MID 5: its "
                             "field LCREGD names /FUNCT 63 of the block deck, of units of its own, "
                             "which gives no point: no copy of it in the deck's units can be made, "
                             "so the field is converted blank.\n"))
      << out;
}

// A curve gives its points, and a table its rows, in rising order of the abscissa: one that goes
// back is told at the point or value that goes back, with the one before it, and the block deck
// keeps them as the deck writes them. A step, two points of one abscissa, is no fall.
TEST_F(Starter, TellsACurveOrATableWhoseAbscissaeDoNotRise) {
  files_.Write("rising.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n*BOUNDARY_PRESCRIBED_MOTION_NODE\n"
               "1,3,0,10,-1.0\n*DEFINE_CURVE\n10\n0.,0.\n1.,1.\n0.5,2.\n2.,3.\n"
               "*DEFINE_TABLE\n20\n0.0\n0.01\n0.001\n*DEFINE_CURVE\n21\n0,0\n1,1\n"
               "*DEFINE_CURVE\n22\n0,0\n1,2\n*DEFINE_CURVE\n23\n0,0\n1,3\n*DEFINE_CURVE\n30\n"
               "0,0\n1,1\n1,2\n2,2\n*LOAD_NODE_POINT\n1,1,30\n*PART\np\n1,1,1\n*SECTION_SHELL\n"
               "1\n1.,1.,1.,1.\n*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,7.8e-9,210000.,0.3,200.\n,,20\n"
               "*NODE\n2,1.\n3,1.,1.\n4,0.,1.\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n");
  const std::string out = Run("--write rising.qrn rising.k", 1);
  EXPECT_THAT(out,
              HasSubstr("\nrising.k:12: error 200305: *DEFINE_CURVE 10: its abscissae A1 do "
                        "not rise, 0.5 at line 12 following 1 at line 11: /FUNCT 10 keeps "
                        "them in the deck's order, where they are to stand in rising order.\n"))
      << out;
  EXPECT_THAT(out, HasSubstr("\nrising.k:18: error 200305: *DEFINE_TABLE 20: its values VALUE do "
                             "not rise, 0.001 at line 18 following 0.01 at line 17: /TABLE/1 20 "
                             "keeps them in the deck's order, where they are to stand in rising "
                             "order.\n"))
      << out;
  EXPECT_THAT(out, Not(HasSubstr("*DEFINE_CURVE 30: its abscissae"))) << out;
  EXPECT_THAT(out, HasSubstr("Summary: errors 2, warnings 0,")) << out;
  EXPECT_THAT(WrittenReadingBackToItself("rising.qrn"),
              HasSubstr("                 1.0                 1.0\n"
                        "                 0.5                 2.0\n"));
}

// A field that names a table where its block attribute takes one curve says what that attribute
// is in the words of its title, whatever the title begins with.
TEST_F(Starter, TellsATableWhereAMotionTakesACurveInPlainWords) {
  files_.Write("motion.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n"
               "*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,3,0,20,-1.0\n*DEFINE_TABLE\n20\n"
               "0.0\n1.0\n*DEFINE_CURVE\n21\n0,0\n1,1\n*DEFINE_CURVE\n22\n0,0\n1,2\n"
               "*END\n");
  const std::string out = Run("motion.k", 1);
  EXPECT_THAT(out, HasSubstr("\nmotion.k:7: error 200050: *BOUNDARY_PRESCRIBED_MOTION_NODE: the "
                             "field LCID is not converted, and the model behaves otherwise without "
                             "it: it names table 20, a *DEFINE_TABLE, where /IMPVEL 1 takes a "
                             "curve and no table in funct_IDT, its course over time.\n"))
      << out;
}

// A TRANSL2ND row moves the nodes of its include or node set along the line between two nodes,
// which stand where LS-DYNA has them: moved by the transformation of their own include first. The
// solver's form by two nodes would take them where it has moved them when it moves this
// sub-model, so the row becomes a translation by its vector, and the conversion's geometry
// follows it. Nodes 101 (0, 0, 2) and 102 (1, 0, 2) of an include of FCTLEN 0.001 and TRANID 5.
TEST_F(Starter, TranslatesBetweenTwoNodesWhereTheirIncludesPutThem) {
  struct Case {
    std::string rows;    // of transformation 5
    std::string cards;   // of the main deck
    std::string placed;  // a line of --mesh, or a card of the written deck
  };
  const std::string kBetween = "*DEFINE_TRANSFORMATION\n6\nTRANSL2ND,101,102,3.0\n";
  const std::string kTranslation = "#      translation_x       translation_y       translation_z\n";
  for (const Case& c : {
           // 0.001 m apart along x, 10 up: 3 along x.
           Case{"TRANSL,0,0,10\n", kBetween,
                kTranslation + "                 3.0                 0.0                 0.0\n"},
           // Turned a quarter about z, they lie along y.
           Case{"ROTATE,0,0,1,0,0,0,90\n", kBetween,
                kTranslation + "                 0.0                 3.0                 0.0\n"},
           // A node transform of node 1 by 2 along them.
           Case{"ROTATE,0,0,1,0,0,0,90\n",
                "*DEFINE_TRANSFORMATION\n6\nTRANSL,0,0,0\n*DEFINE_TRANSFORMATION\n7\n"
                "TRANSL2ND,101,102,2.0\n*SET_NODE_LIST\n62\n1\n*NODE_TRANSFORM\n7,62\n",
                kTranslation + "                 0.0                 2.0                 0.0\n"},
           // A body on node 1 (0, 0, 0.002) and node 201 of the other include, which moves from
           // (0, 0, 2) to (0, 3, 2): its main node at their mean.
           Case{"ROTATE,0,0,1,0,0,0,90\n",
                kBetween + "*SET_NODE_LIST\n63\n1,201\n*CONSTRAINED_NODAL_RIGID_BODY\n7,,63\n",
                "/NODE 202 in 0:  0.0000000E+00  1.5000000E+00  1.0010000E+00"},
       }) {
    files_.Write("part.k", "*KEYWORD\n*NODE\n101,0.0,0.0,2.0\n102,1.0,0.0,2.0\n*END\n");
    files_.Write("other.k", "*KEYWORD\n*NODE\n201,0.0,0.0,2.0\n*END\n");
    files_.Write("moved.k",
                 "*KEYWORD\n*NODE\n1,0.0,0.0,0.002\n*INCLUDE_TRANSFORM\npart.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,0.001\n5\n*INCLUDE_TRANSFORM\nother.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n6\n*DEFINE_TRANSFORMATION\n5\n" +
                     c.rows + c.cards + "*END\n");
    const bool is_node = c.placed.starts_with("/NODE");
    const std::string out =
        Run((is_node ? "--mesh" : "--write moved.qrn") + std::string(" moved.k"));
    EXPECT_THAT(out, AllOf(HasSubstr("Summary: errors 0, warnings 1, keyword instances not "
                                     "converted 0,"),
                           Not(HasSubstr(" 200290: "))))
        << c.cards << out;
    if (is_node) {
      EXPECT_THAT(out, HasSubstr("\n  " + c.placed + "\n")) << c.cards << out;
    } else {
      const std::string written = Written("moved.qrn");
      EXPECT_THAT(written, HasSubstr("\n" + c.placed)) << c.cards << written;
      EXPECT_THAT(written, Not(HasSubstr("\n       202 "))) << c.cards << written;
    }
  }
}

// A joint stiffness's spring stands in the stiffness's file, and its systems in files of their
// own, each include turned a quarter about z its own way: CIDA's x runs along y, and its y, along
// which the revolute axis lies, along -x. The axis becomes the x of a skew of each system.
TEST_F(Starter, TakesTheSystemsOfAJointStiffnessWhereTheirIncludesTurnThem) {
  files_.Write("a.k", "*KEYWORD\n*DEFINE_COORDINATE_VECTOR\n11,1.0,0,0,0,1.0,0\n*END\n");
  files_.Write("b.k", "*KEYWORD\n*DEFINE_COORDINATE_VECTOR\n12,1.0,0,0,0,1.0,0\n*END\n");
  files_.Write("joint.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2\n3,1\n4,1\n5,0,1\n6,1,1\n7,0,-1\n"
               "8,1,-1\n*PART\na\n1,1,1\n*PART\nb\n2,1,2\n*SECTION_SHELL\n1\n1.0,1.0,1.0,1.0\n"
               "*MAT_RIGID\n1,7.8e-6,210.0,0.3\n*MAT_RIGID\n2,7.8e-6,210.0,0.3\n"
               "*ELEMENT_SHELL\n1,1,1,3,6,5\n2,2,2,4,8,7\n"
               "*INCLUDE_TRANSFORM\na.k\n0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n5\n"
               "*INCLUDE_TRANSFORM\nb.k\n0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n6\n"
               "*DEFINE_TRANSFORMATION\n5\nROTATE,0,0,1,0,0,0,90\n"
               "*DEFINE_TRANSFORMATION\n6\nROTATE,0,0,1,0,0,0,-90\n"
               "*CONSTRAINED_JOINT_REVOLUTE_ID\n21\n1,2,3,4\n"
               "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n1,1,2,11,12,21\n0,8\n0,0,100.0,1e20\n"
               "0,0,-10.0,25.0\n*DEFINE_CURVE\n8\n0,0\n1,10\n*END\n");
  const std::string out = Run("--write written.qrn joint.k");
  EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 0,")) << out;
  const std::string written = Written("written.qrn");
  const auto skew = [](int id, const char* y) {
    return Printf("\n/SKEW/FIX/%d\n%100s\n#%19s%20s%20s\n%20s%20s%20s\n#%19s%20s%20s\n%s\n", id, "",
                  "Ox", "Oy", "Oz", "0.0", "0.0", "0.0", "X1", "Y1", "Z1", y);
  };
  // Its y axis: -x of CIDA, turned to (0, -1, 0), and of CIDB, turned to (0, 1, 0).
  EXPECT_THAT(written, AllOf(HasSubstr(skew(13,
                                            "                 0.0                -1.0"
                                            "                 0.0")),
                             HasSubstr(skew(14,
                                            "                 0.0                 1.0"
                                            "                 0.0")),
                             HasSubstr("\n         2        13        14                    \n")))
      << written;
  // The stops about the axis, in radians.
  EXPECT_THAT(written, ContainsRegex("\n         8 +-0\\.174532[0-9]* +0\\.436332")) << written;
}

// A *NODE_TRANSFORM moves its set's nodes, 10 up, however the set gives them: the fixed axes of a
// system by nodes 101 to 103, taken before the set pass, stand at node 101 where it moves. A box
// is looked into only by the set pass, and is told.
TEST_F(Starter, MovesTheNodesOfEveryFormOfNodeSetBeforeItsGroupIsMade) {
  struct Case {
    std::string set;  // 61
    std::string z;    // of the skew's origin
    std::string told = {};
  };
  for (const Case& c : {
           Case{"*SET_NODE_LIST_GENERATE\n61\n101,103\n", "12.0"},
           Case{"*SET_NODE_LIST_GENERATE_INCREMENT\n61\n101,103,2\n", "12.0"},
           Case{"*SET_NODE_GENERAL\n61\nNODE,101,102,103\n", "12.0"},
           // The node of the skew's origin in the last of the seven fields E1 to E7.
           Case{"*SET_NODE_GENERAL\n61\nNODE,102,103,102,103,102,103,101\n", "12.0"},
           Case{"*SET_NODE_GENERAL\n61\nPART,1\n", "12.0"},
           Case{"*SET_NODE_GENERAL\n61\nALL\nDNODE,101\n", "2.0"},
           Case{"*SET_NODE_ADD\n61\n62\n*SET_NODE_LIST\n62\n101,102,103\n", "12.0"},
           Case{"*SET_NODE_INTERSECT\n61\n62,63\n*SET_NODE_LIST\n62\n101,102\n"
                "*SET_NODE_LIST\n63\n101,103\n",
                "12.0"},
           // Sixteen additions deep: a chain of sets is followed to a list 16 sets below, and is
           // taken for one that adds itself only past it.
           Case{[] {
                  std::string chain;
                  for (int set = 61; set < 77; ++set)
                    chain += Printf("*SET_NODE_ADD\n%d\n%d\n", set, set + 1);
                  return chain + "*SET_NODE_LIST\n77\n101,102,103\n";
                }(),
                "12.0"},
           Case{"*SET_NODE_GENERAL\n61\nBOX,1\n", "2.0",
                "moved.k:27: warning 200291: *NODE_TRANSFORM moves the nodes of *SET_NODE_GENERAL "
                "61, of which the conversion lists those that its BOX option selects only in its "
                "set pass: the positions that it computes from nodes before it (the fixed axes of "
                "systems by nodes, the orientation nodes of beams, the main nodes of welds) take "
                "those nodes where their file writes them, which the solver moves.\n"},
       }) {
    files_.Write("moved.k",
                 "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n101,0.0,0.0,2.0\n102,1.0,0.0,2.0\n"
                 "103,0.0,1.0,2.0\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n"
                 "1,7800.0,2.1e11,0.3\n*ELEMENT_SHELL\n1,1,101,102,103,103\n"
                 "*DEFINE_BOX\n1,-1,1,-1,1,-1,5\n*DEFINE_TRANSFORMATION\n6\nTRANSL,0,0,10\n" +
                     c.set +
                     "*NODE_TRANSFORM\n6,61\n*DEFINE_COORDINATE_NODES\n3,101,102,103,0\n*END\n");
    const std::string out = Run("--write moved.qrn moved.k");
    EXPECT_THAT(out, HasSubstr(c.told.empty() ? "Summary: errors 0, warnings 0," : "\n" + c.told))
        << c.set << out;
    EXPECT_THAT(Written("moved.qrn"),
                HasSubstr(Printf("\n/SKEW/FIX/3\n%100s\n#%19s%20s%20s\n%20s%20s%20s\n", "", "Ox",
                                 "Oy", "Oz", "0.0", "0.0", c.z.c_str())))
        << c.set;
  }
}

// A rigid wall of a transformed include moves with it in LS-DYNA. It is written in the include's
// sub-model at its card's points, in the include's unit of 0.001 m, which the solver is taken to
// move with the sub-model, and told; the written deck, which holds no sub-model, moves them as it
// moves the sub-model's skews: a point as a point, a velocity as a direction. One that a scale
// would stretch is not moved, and told. A wall of the main deck stands where its card puts it.
TEST_F(Starter, MovesTheRigidWallsOfATransformedIncludeWithIt) {
  struct Case {
    std::string rows;  // of transformation 5
    std::string wall;
    bool in_include;
    std::string points;  // of the written wall, from its XM line
    std::string told;
  };
  const auto card = [](const char* x, const char* y, const char* z) {
    return Printf("%20s%20s%20s\n", x, y, z);
  };
  const std::string kPlane = "*RIGIDWALL_PLANAR\n0\n0.0,0.0,2.0,0.0,0.0,3.0\n";
  const std::string kWarned = "part.k:5: warning 200292: *RIGIDWALL_";
  for (const Case& c : {
           // 10 m up, 10000 of the include's unit.
           Case{"TRANSL,0,0,10\n", kPlane, true,
                card("0.0", "0.0", "10002.0") + "#" +
                    Printf("%19s%20s%20s\n", "XM1", "YM1", "ZM1") + card("0.0", "0.0", "10003.0"),
                kWarned + "PLANAR stands in *INCLUDE_TRANSFORM 1 (part.k), whose transformation 5 "
                          "moves it with the include's nodes in LS-DYNA: /RWALL/PLANE 1 is "
                          "written in the include's sub-model at the points that the card gives, "
                          "which the solver is taken to move with the sub-model, as it moves the "
                          "sub-model's nodes, skews, frames and boxes.\n"},
           Case{"TRANSL,0,0,10\n", kPlane, false,
                card("0.0", "0.0", "2.0") + "#" + Printf("%19s%20s%20s\n", "XM1", "YM1", "ZM1") +
                    card("0.0", "0.0", "3.0"),
                ""},
           // A quarter turn about z: the axis from (1, 0, 2) to (1, 0, 3) stands at x 0, y 1.
           Case{"ROTATE,0,0,1,0,0,0,90\n",
                "*RIGIDWALL_GEOMETRIC_CYLINDER\n0\n1.0,0.0,2.0,1.0,0.0,3.0\n0.5\n", true,
                card("0.0", "1.0", "2.0") + "#" + Printf("%19s%20s%20s\n", "XM1", "YM1", "ZM1") +
                    card("0.0", "1.0", "3.0"),
                kWarned + "GEOMETRIC_CYLINDER stands in"},
           // A moving wall stands at its main node; its normal's head and its velocity turn.
           Case{"ROTATE,0,0,1,0,0,0,90\n",
                "*RIGIDWALL_PLANAR_MOVING\n0\n0.0,0.0,2.0,1.0,0.0,2.0\n1.0,5.0\n", true,
                Printf("%60s\n#%19s%20s%20s\n", "", "XM1", "YM1", "ZM1") +
                    card("0.0", "1.0", "2.0") +
                    Printf("#%19s%20s%20s%20s\n%20s%20s%20s%20s\n", "Mass", "VX0", "VY0", "VZ0",
                           "1.0", "0.0", "5.0", "0.0"),
                kWarned + "PLANAR_MOVING stands in"},
           Case{"SCALE,2,2,2\n", kPlane, true, card("0.0", "0.0", "2.0"),
                "error 100379: /TRANSFORM/SCA 5 moves sub-model 1 by a group of its nodes in the "
                "written deck, which leaves /RWALL/PLANE 1 of the sub-model where the "
                "coordinates put them, since the transformations scale it, which its diameter "
                "and distances do not follow: they are not moved with it"},
       }) {
    files_.Write("part.k", "*KEYWORD\n*NODE\n101,0.0,0.0,2.0\n" +
                               (c.in_include ? c.wall : std::string()) + "*END\n");
    files_.Write("moved.k",
                 "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*INCLUDE_TRANSFORM\npart.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,0.001\n5\n*DEFINE_TRANSFORMATION\n5\n" +
                     c.rows + (c.in_include ? std::string() : c.wall) + "*END\n");
    const bool is_error = c.told.starts_with("error");
    const std::string out = Run("--write moved.qrn moved.k", is_error ? 1 : 0);
    if (c.told.empty()) {
      EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 0,")) << c.wall << out;
    } else {
      EXPECT_THAT(out, HasSubstr(c.told)) << c.wall << out;
    }
    const std::string written =
        is_error ? Written("moved.qrn") : WrittenReadingBackToItself("moved.qrn");
    EXPECT_THAT(written, HasSubstr(Printf("#%19s%20s%20s\n", "XM", "YM", "ZM") + c.points))
        << c.wall << written;
  }
}

// A bag's reference shape of a transformed include lies on copies of its nodes in the include,
// which the solver moves with it; a second reference geometry that scales lies on copies of those
// copies, in the include too. The /XREF of a reference geometry stands in the main deck at the
// places that LS-DYNA gives its nodes, as does a foam's, whichever include holds its card: the
// include's FCTLEN 0.001, then 10 up.
TEST_F(Starter, PlacesTheReferenceGeometriesOfATransformedIncludeWhereItPutsThem) {
  struct Case {
    std::string own;     // cards of the include
    std::string placed;  // a line of --mesh, or cards of the written deck
  };
  const std::string kBag =
      "*NODE\n101,0.0,0.0,2.0\n102,1.0,0.0,2.0\n103,0.0,1.0,2.0\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_ELASTIC\n1,1.0,210.0,0.3\n*PART\nbag\n1,1,1\n*ELEMENT_SHELL\n1,1,101,102,103,103\n"
      "*AIRBAG_SHELL_REFERENCE_GEOMETRY\n1,1,101,102,103,103\n"
      "*AIRBAG_SHELL_REFERENCE_GEOMETRY_ID\n2,2.0,2.0,2.0,101\n1,1,101,102,103,103\n"
      "*AIRBAG_REFERENCE_GEOMETRY\n101,0.0,0.0,5.0\n";
  std::string foam = "*NODE\n";
  for (int i = 0; i < 8; ++i) foam += Printf("%d,%d,%d,%d\n", i + 1, i % 2, (i / 2) % 2, i / 4);
  foam +=
      "*SECTION_SOLID\n2,1\n*MAT_LOW_DENSITY_FOAM\n57,3e-11,0.5,12,0.1,0.2\n1.5,1.0\n"
      "*DEFINE_CURVE\n12\n0,0\n1,1\n*PART\nfoam\n3,2,57\n*ELEMENT_SOLID\n1,3,1,2,4,3,5,6,8,7\n"
      "*INITIAL_FOAM_REFERENCE_GEOMETRY\n";
  for (int node = 1; node <= 8; ++node) foam += Printf("%d,%d.0,0.0,0.0\n", node, node);
  const auto row = [](int node, const char* x, const char* z) {
    return Printf("%10d%20s%20s%20s\n", node, x, "0.0", z);
  };
  for (const Case& c : {
           // The copy of 101's copy, for the scaling geometry, at 5 of the include's unit.
           Case{kBag, "/NODE 208 in 2:  0.0000000E+00  0.0000000E+00  5.0000000E-03"},
           Case{kBag, "/XREF/3\nAIRBAG_REFERENCE_GEOMETRY_ID_0_PART_1" + std::string(63, ' ') +
                          "\n#  part_ID     Nitrs\n         1          \n" +
                          Printf("#  node_ID%20s%20s%20s\n", "Xref", "Yref", "Zref") +
                          row(205, "0.0", "10.005")},
           Case{foam, Printf("#  node_ID%20s%20s%20s\n", "Xref", "Yref", "Zref") +
                          row(1, "1.00000000000000E-03", "10.0") + row(2, "0.002", "10.0")},
       }) {
    files_.Write("part.k", "*KEYWORD\n" + c.own + "*END\n");
    files_.Write("moved.k",
                 "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n99,0.0,0.0,0.002\n"
                 "*INCLUDE_TRANSFORM\npart.k\n0,0,0,0,0,0,0\n0\n1.0,1.0,0.001\n5\n"
                 "*DEFINE_TRANSFORMATION\n5\nTRANSL,0,0,10\n*END\n");
    const bool is_node = c.placed.starts_with("/NODE");
    const std::string out =
        Run((is_node ? "--mesh" : "--write moved.qrn") + std::string(" moved.k"));
    EXPECT_THAT(out, HasSubstr("Summary: errors 0, ")) << out;
    if (is_node) {
      EXPECT_THAT(out, HasSubstr("\n  " + c.placed + "\n")) << out;
    } else {
      const std::string written = Written("moved.qrn");
      EXPECT_THAT(written, HasSubstr(c.placed)) << written;
    }
  }
}

// A belt's edge skew moves with nodes 101 and 102 of an include of FCTLEN 0.001 and a third node
// of the section's file beside the first, where the solver places them: across the edge as the
// include's transformation turns it, or 10 up with it.
TEST_F(Starter, PlacesTheEdgeSkewOfABeltOfAnIncludeByItsNodesWhereTheSolverPlacesThem) {
  const std::pair<std::string, std::string> cases[] = {
      {"ROTATE,0,0,1,0,0,0,90\n", "1.0000000E+00  0.0000000E+00  2.0000000E-03"},
      {"TRANSL,0,0,10\n", "0.0000000E+00  1.0000000E+00  1.0002000E+01"},
  };
  for (const auto& [rows, third] : cases) {
    files_.Write("part.k",
                 "*KEYWORD\n*NODE\n101,0.0,0.0,2.0\n102,1.0,0.0,2.0\n103,1.0,1.0,2.0\n"
                 "104,0.0,1.0,2.0\n*END\n");
    files_.Write("belt.k",
                 "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*INCLUDE_TRANSFORM\npart.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,0.001\n5\n*DEFINE_TRANSFORMATION\n5\n" +
                     rows +
                     "*PART\nbelt\n1,1,1\n*SECTION_SHELL\n1,16\n0.9,,,,,,,7\n"
                     "*MAT_SEATBELT\n1\n*ELEMENT_SHELL\n1,1,101,102,103,104\n"
                     "*SET_NODE_LIST\n7\n101,102\n*END\n");
    const std::string out = Run("--mesh belt.k");
    EXPECT_THAT(out, AllOf(HasSubstr("\n  /NODE 105 in 0:  " + third + "\n"),
                           HasSubstr("Summary: errors 0, warnings 0,")))
        << rows << out;
  }
}

// The name of an include file may go on over lines that end in " +": a file that is nowhere, or
// that is named a second time, is told at the line where its name begins, the card that names
// it, for a plain include as for a transformed one.
TEST_F(Starter, TellsAnIncludeByTheLineWhereItsNameBegins) {
  files_.Write("twice.k", "*KEYWORD\n*NODE\n1,0,0,0\n*END\n");
  files_.Write("names.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE\nlong_name_ +\n"
                          "missing.k\n*INCLUDE_TRANSFORM\nlong_tr_ +\nmissing.k\n"
                          "100,0,0,0,0,0,0\n0,0,0\n1.0,1.0,1.0,,0\n0\n*INCLUDE\ntwice.k\n"
                          "*INCLUDE\ntw +\nice.k\n*END\n");
  const std::string out = Run("names.k", 1);
  EXPECT_THAT(out, AllOf(HasSubstr("\nnames.k:5: error 100002: Cannot open the include file "
                                   "long_name_missing.k,"),
                         HasSubstr("\nnames.k:8: error 100002: Cannot open the include file "
                                   "long_tr_missing.k,"),
                         HasSubstr("\nnames.k:17: error 100372: The include file twice.k is read "
                                   "once: line 15 of names.k includes it already")))
      << out;
}

// Cards that share their id are known by their lines alone: a roll of a repeated id names the
// line of each card that it names, past the first few as well.
TEST_F(Starter, NamesEachCardOfARepeatedIdByItsLine) {
  std::string deck = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n";
  for (int i = 1; i <= 25; ++i) deck += "*DEFINE_CURVE\n5\n0,0\n1," + std::to_string(i) + "\n";
  files_.Write("curves.k", deck + "*END\n");
  std::string lines;
  for (int line = 9; line <= 85; line += 4) lines += "5 at line " + std::to_string(line) + ", ";
  const std::string out = Run("curves.k", 1);
  EXPECT_THAT(out, HasSubstr("\ncurves.k:9: error 200023: *DEFINE_CURVE 5 is defined more than "
                             "once; the first is at line 5 of curves.k, which is converted, and "
                             "the 24 later ones are not. They are " +
                             lines.substr(0, lines.size() - 2) + " and 4 more.\n"))
      << out;
}

// A gzip deck is known by its name alone: one of another name is read as a block deck, and its
// error says how to name an LS-DYNA one.
TEST_F(Starter, TellsHowToNameACompressedLsDynaDeck) {
  files_.Write("model.gz", Gzipped("*KEYWORD\n*NODE\n1,0,0,0\n*END\n"));
  EXPECT_THAT(Run("model.gz", 1),
              StartsWith("model.gz:1: error 100201: The file model.gz is not a starter deck\n"
                        "    Begin the deck with a starter header line, followed by the BEGIN "
                        "keyword; a compressed LS-DYNA deck is known by its name alone: "
                        "name it .k.gz, .key.gz or .dyn.gz.\n"));
}

// Data lines that nothing reads, at the head of an include or behind the one card of *TITLE,
// are told at the first of them, with their count; comments and the lines past *END are not.
TEST_F(Starter, TellsDataLinesThatStandUnderNoKeyword) {
  files_.Write("stray.k", "$ a comment\n1,0,0,0\n2,1,0,0\n\n*NODE\n3,0,1,0\n*END\n");
  files_.Write("nokey.k", "5,0,0,1\n");
  files_.Write("main.k", "*KEYWORD\n*TITLE\nA run\nof two lines\n*CONTROL_UNITS\nmm,ms,kg\n"
                         "*INCLUDE\nstray.k\n*INCLUDE\nnokey.k\n*END\nbehind the end\n");
  const std::string out = Run("--mesh main.k");
  EXPECT_THAT(out, AllOf(HasSubstr("\nmain.k:4: warning 100219: Unexpected line, ignored: of two "
                                   "lines, behind the last card of *TITLE\n"),
                         HasSubstr("\nstray.k:2: warning 100341: Unexpected line, ignored: "
                                   "1,0,0,0; it and the lines that follow it there, 2 in all, are "
                                   "ignored\n"),
                         HasSubstr("\nnokey.k:1: warning 100219: Unexpected line, ignored: "
                                   "5,0,0,1\n"),
                         HasSubstr("\n  /NODE 3 in 0:"), Not(HasSubstr("behind the end")),
                         Not(HasSubstr("stray.k:1:"))))
      << out;
}

// A *TITLE whose card is blank gives no title to lose: nothing is told of it.
TEST_F(Starter, TellsNothingOfABlankTitle) {
  files_.Write("blank.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*TITLE\n\n*NODE\n1,0,0,0\n*END\n");
  EXPECT_THAT(Run("blank.k"), AllOf(Not(HasSubstr("200277")), HasSubstr("Summary: errors 0, "
                                                                         "warnings 0,")));
}

/// That the listing `out` tells `told` where the row says it is told, and no message of its
/// number (" 200330: ") where not.
void ExpectToldWhere(const std::string& out, bool is_told, const std::string& told,
                     const std::string& number) {
  if (is_told) {
    EXPECT_THAT(out, HasSubstr(told)) << out;
  } else {
    EXPECT_THAT(out, Not(HasSubstr(number))) << out;
  }
}

/// The value of `field` of the `keyword` card of a written block deck, in the columns under its
/// name on the comment line that names it; empty where it has none.
std::string WrittenValue(const std::string& written, const std::string& keyword,
                         const std::string& field) {
  size_t at = written.find("\n" + keyword + "\n");
  if (at == std::string::npos) return {};
  const size_t end = written.find("\n/", at + 1);
  const std::string block = written.substr(at, end == std::string::npos ? end : end - at);
  std::istringstream lines(block);
  std::string line, card;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] != '#') continue;
    const size_t name = line.find(" " + field);
    if (name == std::string::npos ||
        (name + 1 + field.size() < line.size() && line[name + 1 + field.size()] != ' '))
      continue;
    if (!std::getline(lines, card)) return {};
    // Columns end at multiples of ten, where some comment lines end their names short of them.
    const auto column_end = [](size_t end) { return (end + 9) / 10 * 10; };
    const size_t last = column_end(name + 1 + field.size());
    const size_t first = line.find_last_not_of(' ', name);
    const size_t from = first == 0 ? 0 : column_end(first + 1);
    if (card.size() < from) return {};
    std::string value = card.substr(from, last - from);
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
  }
  return {};
}

/// One shell of `section` lines on `material` lines, with the deck's *CONTROL_SHELL `control`.
std::string ShellOf(const std::string& section, const std::string& material,
                    const std::string& control = "") {
  return "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n" + control +
         "*NODE\n1\n2,1\n3,1,1\n4,0,1\n*PART\np\n1,1,1\n" + section + material +
         "*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n";
}

// LS-DYNA scales the transverse shear of a shell by SHRF, 1.0 where it is blank: every shell
// property of bending takes that factor as its own, and one that it cannot hold is told.
TEST_F(Starter, GivesAShellPropertyTheShearFactorOfItsSection) {
  const std::string elastic = "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n";
  const std::string orthotropic =
      "*MAT_ORTHOTROPIC_ELASTIC\n1,7.8e-6,100.,50.,50.,0.3,0.3,0.3\n40.,40.,40.,0.\n"
      "0.,0.,0.,1.,0.,0.\n0.,1.,0.,0.,0.,1.,0.\n";
  const std::string barlat =
      "*MAT_3-PARAMETER_BARLAT\n1,7.8e-6,210.,0.3,3.0\n8.0,1.0,1.0,1.0,50\n"
      "\n\n\n\n\n*DEFINE_CURVE\n50\n0.,0.2\n1.,0.3\n";
  struct Case {
    const char* name;
    std::string section, material;
    const char* keyword;
    const char* field;
    const char* shear;
    const char* told;
  };
  const std::string told_shrf = "shell.k:13: warning 200022: *SECTION_SHELL 1: the field SHRF";
  for (const Case& c : {
           Case{"blank", "*SECTION_SHELL\n1,2,,3\n1.5,1.5,1.5,1.5\n", elastic, "/PROP/TYPE1/1",
                "Ashear", "1.0", nullptr},
           Case{"1.0", "*SECTION_SHELL\n1,2,1.0,3\n1.5,1.5,1.5,1.5\n", elastic, "/PROP/TYPE1/1",
                "Ashear", "1.0", nullptr},
           Case{"0.8", "*SECTION_SHELL\n1,16,0.8,3\n1.5,1.5,1.5,1.5\n", elastic, "/PROP/TYPE1/1",
                "Ashear", "0.8", nullptr},
           Case{"above 1", "*SECTION_SHELL\n1,2,1.2,3\n1.5,1.5,1.5,1.5\n", elastic, "/PROP/TYPE1/1",
                "Ashear", "0.8333333333333334", "told"},
           Case{"orthotropic", "*SECTION_SHELL\n1,2,,3\n1.5,1.5,1.5,1.5\n", orthotropic,
                "/PROP/SH_SANDW/1", "Ashear", "1.0", nullptr},
           Case{"anisotropic plasticity", "*SECTION_SHELL\n1,2,0.9,3\n1.5,1.5,1.5,1.5\n", barlat,
                "/PROP/TYPE9/1", "Ashear", "0.9", nullptr},
           Case{"rule of integration", "*SECTION_SHELL\n1,2,,3,1,-3\n1.5,1.5,1.5,1.5\n",
                elastic + "*INTEGRATION_SHELL\n3,3,1\n", "/PROP/TYPE51/1", "Ashear", "1.0",
                nullptr},
       }) {
    SCOPED_TRACE(c.name);
    files_.Write("shell.k", ShellOf(c.section, c.material));
    const std::string out = Run("--write shell.qrn shell.k");
    EXPECT_EQ(WrittenValue(Written("shell.qrn"), c.keyword, c.field), c.shear)
        << Written("shell.qrn");
    if (c.told)
      EXPECT_THAT(out, HasSubstr("\n" + told_shrf)) << out;
    else
      EXPECT_THAT(out, Not(HasSubstr("SHRF"))) << out;
  }
  // A composite part's own SHRF, blank.
  files_.Write("composite.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n"
               "*PART_COMPOSITE\nc\n1,2\n1,0.5,0.,,1,0.5,45.\n" +
                   orthotropic + "*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n");
  Run("--write composite.qrn composite.k");
  EXPECT_EQ(WrittenValue(Written("composite.qrn"), "/PROP/TYPE51/1", "Ashear"), "1.0")
      << Written("composite.qrn");
}

// LS-DYNA changes a shell's thickness with its membrane strain only where *CONTROL_SHELL's ISTUPD
// asks for it (1, 3, or 4 for elastic-plastic laws); without it, or with 0, the thickness stays.
TEST_F(Starter, ChangesTheThicknessOfShellsAsIstupdAsks) {
  const std::string section = "*SECTION_SHELL\n1,2,,3\n1.5,1.5,1.5,1.5\n";
  const std::string elastic = "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n";
  const std::string plastic = "*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,7.8e-6,210.,0.3,0.2,1.\n0.,0.\n";
  struct Case {
    const char* control;
    std::string material;
    const char* ithick;
  };
  for (const Case& c :
       {Case{"", elastic, "0"}, Case{"*CONTROL_SHELL\n20.0,1,0,0,2\n", elastic, "0"},
        Case{"*CONTROL_SHELL\n20.0,1,0,1,2\n", elastic, "1"},
        Case{"*CONTROL_SHELL\n20.0,1,0,2,2\n", elastic, "0"},
        Case{"*CONTROL_SHELL\n20.0,1,0,3,2\n", plastic, "1"},
        Case{"*CONTROL_SHELL\n20.0,1,0,4,2\n", elastic, "0"},
        Case{"*CONTROL_SHELL\n20.0,1,0,4,2\n", plastic, "1"}}) {
    SCOPED_TRACE(std::string(c.control) + c.material);
    files_.Write("shell.k", ShellOf(section, c.material, c.control));
    const std::string out = Run("--write shell.qrn shell.k");
    EXPECT_EQ(WrittenValue(Written("shell.qrn"), "/PROP/TYPE1/1", "Ithick"), c.ithick)
        << Written("shell.qrn");
    // The card is taken, and only the fields that no property takes are told.
    EXPECT_THAT(out, Not(HasSubstr("*CONTROL_SHELL made nothing"))) << out;
    EXPECT_THAT(out, Not(HasSubstr("ISTUPD"))) << out;
  }
}

// A composite law's plies, each of its own angle (ICOMP 1), are the layers of an orthotropic
// shell property, each turned by its angle from the material's axes.
TEST_F(Starter, GivesTheLayersOfACompositeLawsShellTheirPlyAngles) {
  files_.Write("plies.k",
               ShellOf("*SECTION_SHELL\n1,2,1.0,3,1,0,1\n1.5,1.5,1.5,1.5\n0.,45.,90.\n",
                       "*MAT_ENHANCED_COMPOSITE_DAMAGE\n1,1.6e-6,140.,10.,10.,0.02,0.3,0.3\n"
                       "5.,5.,5.,,0\n0.,0.,0.,1.,0.,0.,10.\n\n\n1.5,1.2,0.05,0.2,0.07\n"));
  const std::string out = Run("--write plies.qrn plies.k");
  EXPECT_THAT(out, AllOf(Not(HasSubstr(" 200050: ")), Not(HasSubstr("field B ")),
                         HasSubstr("property 1 /PROP/SH_SANDW ")))
      << out;
  EXPECT_THAT(Written("plies.qrn"),
              HasSubstr("        Ip\n                                                              "
                        "                20\n#                Phi                   t          "
                        "         Z    mat_ID\n                10.0                 0.5          "
                        "       0.0         1\n                55.0                 0.5          "
                        "       0.0         1\n               100.0                 0.5          "
                        "       0.0         1\n"))
      << Written("plies.qrn");
}

// LS-DYNA takes a time or limit of failure of 0 as "never", and decks write 1e20 or more for the
// same: such a value is no loss, nor a time past the run's end (ENDTIM), where a time that the run
// can reach is told.
TEST_F(Starter, TakesATimeOfFailureThatNoRunReachesAsNever) {
  const std::string weld =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n" + std::string(kUnitCubeNodes.substr(0, 94)) +
      "*PART\nweld\n1,1,1\n*SECTION_SOLID\n1,1\n*ELEMENT_SOLID\n1,1\n1,2,3,4,5,6,7,8\n"
      "*PART\nbeam\n2,2,1\n*SECTION_BEAM\n2,9,,,1\n5.0\n*ELEMENT_BEAM\n2,2,1,2\n"
      "*MAT_SPOTWELD\n1,7.8e-6,210.,0.3,0.3,1.,0.,";
  const std::string joint =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
      "5,0,0,0\n6,-1,0,0\n7,-1,-1,0\n8,0,-1,0\n*PART\na\n1,1,1\n*PART\nb\n2,1,1\n"
      "*SECTION_SHELL\n1\n1.0,1.0,1.0,1.0\n*MAT_RIGID\n1,7.8e-9,210000,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n*CONSTRAINED_JOINT_SPHERICAL_FAILURE\n1,5\n";
  struct Case {
    std::string deck;
    const char* told;
  };
  for (const Case& c : {
           Case{weld + "1e20\n0.1\n*END\n", nullptr},
           Case{weld + "1.E21\n0.1\n*END\n", nullptr},
           Case{weld + "5.0\n0.1\n*END\n",
                "failure.k:30: warning 200022: *MAT_SPOTWELD 1: the field TFAIL is not converted."},
           Case{joint + "0,1e20,,\n0.,1e20\n*END\n", nullptr},
           Case{joint + "0,3.0\n\n*END\n",
                "failure.k:29: error 200050: *CONSTRAINED_JOINT_SPHERICAL_FAILURE: the field TFAIL "
                "is not converted, and the model behaves otherwise without it: the joint never "
                "fails"},
           Case{joint + "0,1e20\n0.,2000.\n*END\n",
                "failure.k:30: error 200050: *CONSTRAINED_JOINT_SPHERICAL_FAILURE: the field NYY "
                "is not converted"},
           // A run that ends first reaches no later time.
           Case{weld + "5.0\n0.1\n*CONTROL_TERMINATION\n2.0\n*END\n", nullptr},
           Case{joint + "0,3.0\n\n*CONTROL_TERMINATION\n2.0\n*END\n", nullptr},
           Case{weld + "5.0\n0.1\n*CONTROL_TERMINATION\n8.0\n*END\n",
                "failure.k:30: warning 200022: *MAT_SPOTWELD 1: the field TFAIL is not converted."},
       }) {
    SCOPED_TRACE(c.deck);
    files_.Write("failure.k", c.deck);
    const std::string out = Run(
        "failure.k", c.told && std::string(c.told).find(" error ") != std::string::npos ? 1 : 0);
    if (c.told)
      EXPECT_THAT(out, HasSubstr("\n" + std::string(c.told))) << out;
    else
      EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 0,")) << out;
  }
}

// The soft tissue reads its AOPT as every family does: an option that LS-DYNA does not read is
// told once, by 200275, and gives no vectors to tell; one that it reads names the vectors it takes.
TEST_F(Starter, ReadsTheAxisOptionOfASoftTissueAsEveryFamilyDoes) {
  struct Case {
    const char* aopt;
    std::vector<const char*> told;
    std::vector<const char*> untold;
  };
  for (const Case& c : {Case{"6",
                             {" 200275: *MAT_SOFT_TISSUE 1: AOPT 6 is no axis option"},
                             {"field AOPT", "field AX", "field BY"}},
                        Case{"2.5",
                             {" 200275: *MAT_SOFT_TISSUE 1: AOPT 2.5 is no axis option"},
                             {"field AOPT", "field AX", "field BY"}},
                        Case{"2", {"field AOPT", "field AX", "field BY"}, {" 200275:", " 200244:"}},
                        Case{"1", {"field AOPT", "field AX"}, {"field BY", " 200275:"}}}) {
    SCOPED_TRACE(c.aopt);
    files_.Write("tissue.k", std::string("*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n") +
                                 std::string(kUnitCubeNodes.substr(0, 94)) +
                                 "*PART\ntissue\n1,1,1\n*SECTION_SOLID\n1,1\n*MAT_SOFT_TISSUE\n"
                                 "1,1e-6,0.1,0.01\n10.\n" +
                                 c.aopt +
                                 ",1.,0.,0.,0.,1.,0.\n1.,0.,0.\n*ELEMENT_SOLID\n1,1\n"
                                 "1,2,3,4,5,6,7,8\n*END\n");
    const std::string out = Run("tissue.k");
    for (const char* told : c.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    for (const char* untold : c.untold) EXPECT_THAT(out, Not(HasSubstr(untold))) << out;
  }
  // So does a law with axes on an isotropic shell, which has no place for them: once, by 200275.
  files_.Write("shell.k", ShellOf("*SECTION_SHELL\n1,2,,3\n1.5,1.5,1.5,1.5\n",
                                  "*MAT_ANISOTROPIC_ELASTIC\n1,1e-9,100.,1.,100.,1.,1.,100.\n\n"
                                  ",,,,,,,6.\n\n\n"));
  const std::string out = Run("shell.k");
  EXPECT_THAT(out, AllOf(HasSubstr("shell.k:18: warning 200275: *MAT_ANISOTROPIC_ELASTIC 1: AOPT 6 "
                                   "is no axis option"),
                         Not(HasSubstr("field AOPT"))))
      << out;
}

// A belt element weighs MPUL for each unit of its length, with or without the area A: the spring
// property takes its mass per length, never one mass for each element.
TEST_F(Starter, GivesABeltTheMassOfItsLength) {
  struct Case {
    const char* material;
    const char* density;
    const char* area;
  };
  for (const Case& c : {Case{"1,0.05,7,,0.001\n", "5.0000E-02", "1.0"},
                        Case{"1,0.2,7,,0.001\n4.0\n", "5.0000E-02", "4.0"}}) {
    SCOPED_TRACE(c.material);
    files_.Write("belt.k", std::string("*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n1,0.,0.,0.\n"
                                       "2,0.2,0.,0.\n3,0.4,0.,0.\n*PART\nbelt\n1,1,1\n"
                                       "*SECTION_SEATBELT\n1\n*MAT_SEATBELT\n") +
                               c.material +
                               "*DEFINE_CURVE\n7\n0.,0.\n0.1,10000.\n*ELEMENT_SEATBELT\n"
                               "1,1,1,2\n2,1,2,3\n*END\n");
    const std::string out = Run("--write belt.qrn belt.k");
    EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 0,")) << out;
    const std::string written = Written("belt.qrn");
    EXPECT_EQ(WrittenValue(written, "/PROP/TYPE23/1", "Imass"), "1") << written;
    EXPECT_EQ(WrittenValue(written, "/PROP/TYPE23/1", "Area"), c.area) << written;
    EXPECT_EQ(WrittenValue(written, "/PROP/TYPE23/1", "Volume"), "") << written;
    EXPECT_THAT(out, HasSubstr("/MAT/LAW114 \"MAT_SEATBELT_1\", RHO_I = " +
                               std::string(c.density) + " L^-3 M\n"))
        << out;
  }
}

// A density, modulus or shell thickness given negative, which the block entity takes as it
// stands, is told at its field, once for a section whose corners make one thickness; a converter
// that reads the sign (a negative E of *MAT_ELASTIC names a curve) is not told so.
TEST_F(Starter, TellsANegativeDensityModulusOrThicknessTakenAsItStands) {
  files_.Write("negative.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,1,2,3,4\n3,3,1,2,3,4\n*PART\nplate\n1,1,1\n"
               "*PART\nskin\n2,2,2\n*PART\nfoil\n3,1,3\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n"
               "*SECTION_SHELL\n2\n-1.5,-1.5,-1.5,-1.5\n*MAT_PIECEWISE_LINEAR_PLASTICITY\n"
               "1,-7.8e-6,-210.,0.3,0.2\n*MAT_ELASTIC\n2,7.8e-6,210.,0.3\n*MAT_ELASTIC\n"
               "3,7.8e-6,-210.,0.3\n*END\n");
  const std::string out = Run("--write negative.qrn negative.k", 1);
  for (const char* told : {
           "\nnegative.k:29: error 200306: *MAT_PIECEWISE_LINEAR_PLASTICITY 1: "
           "its RO -7.8e-06 is negative, and /MAT/LAW44 1 takes it as it stands "
           "in RHO_I, where a density is positive.\n",
           "\nnegative.k:29: error 200306: *MAT_PIECEWISE_LINEAR_PLASTICITY 1: "
           "its E -210 is negative, and /MAT/LAW44 1 takes it as it stands in "
           "E, where a Young's modulus is positive.\n",
           "\nnegative.k:27: error 200306: *SECTION_SHELL 2: its T1 -1.5 is "
           "negative, and /PROP/TYPE1 2 takes it as it stands in THICK, where a "
           "thickness is positive.\n",
       })
    EXPECT_THAT(out, HasSubstr(told)) << out;
  for (const char* line : {"its T2", "*MAT_ELASTIC 3: its E"})
    EXPECT_THAT(out, Not(HasSubstr(line))) << out;
  EXPECT_THAT(out, HasSubstr("Summary: errors 5,")) << out;
}

// A field that names a set of one kind, where the deck holds a set of another kind of that id,
// says which set that is and where, for each card of a count, rather than that none exists.
TEST_F(Starter, TellsASetFieldThatNamesASetOfAnotherKind) {
  files_.Write("kinds.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n*PART\nplate\n1,1,1\n*SECTION_SHELL\n1\n"
               "1.,1.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*SET_PART_LIST\n6\n1\n"
               "*SET_SHELL_LIST\n7\n1\n*BOUNDARY_SPC_SET\n6,0,1,1,1\n*BOUNDARY_SPC_SET\n"
               "7,0,1,1,1\n*BOUNDARY_PRESCRIBED_MOTION_SET\n6,3,0,10,-1.0\n*DEFINE_CURVE\n10\n"
               "0,0\n1,1\n*END\n");
  const std::string out = Run("kinds.k", 1);
  EXPECT_THAT(out, HasSubstr("\nkinds.k:26: error 200269: *BOUNDARY_SPC_SET names node set 6 in "
                             "its field NSID, which the conversion cannot take: the deck's "
                             "*SET_PART_LIST 6, at line 20 of kinds.k, is a part set, not a node "
                             "set; it and the other cards of its keyword whose field names one "
                             "that it cannot take so, 2 in all, are not converted. They are at "
                             "line 26 (node set 6) and at line 28 (node set 7: the deck's "
                             "*SET_SHELL_LIST 7, at line 23 of kinds.k, is a shell set, not a "
                             "node set).\n"))
      << out;
  EXPECT_THAT(out, HasSubstr("\nkinds.k:30: error 200307: *BOUNDARY_PRESCRIBED_MOTION_SET names "
                             "node set 6, which does not exist, in its field NSID: the deck's "
                             "*SET_PART_LIST 6, at line 20 of kinds.k, is a part set, not a node "
                             "set; it was not converted.\n"))
      << out;
  EXPECT_THAT(out, HasSubstr("keyword instances not converted 3,")) << out;
  // A set of sets, and a field that takes a part set and finds a node set, are converted without
  // it.
  files_.Write("added.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n*PART\nplate\n1,1,1\n*SECTION_SHELL\n1\n"
               "1.,1.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*SET_PART_LIST\n6\n1\n"
               "*SET_NODE_LIST\n8\n1,2\n*SET_NODE_ADD\n9\n6,8\n"
               "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE\n8,6,2,2\n0.1\n0.\n*END\n");
  const std::string added = Run("added.k", 1);
  EXPECT_THAT(added,
              HasSubstr("\nadded.k:27: error 200307: *SET_NODE_ADD 9 names node set 6, which "
                        "does not exist, in its field SID1: the deck's *SET_PART_LIST "
                        "6, at line 20 of added.k, is a part set, not a node set; it is "
                        "converted without it.\n"))
      << added;
  EXPECT_THAT(added, HasSubstr("\nadded.k:29: error 200307: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE "
                               "names part set 8, which does not exist, in its field SURFA: the "
                               "deck's *SET_NODE_LIST 8, at line 23 of added.k, is a node set, not "
                               "a part set; it is converted without it.\n"))
      << added;
  EXPECT_THAT(added, HasSubstr("keyword instances not converted 0,")) << added;
}

// A motion of a node in a direction that another motion of an overlapping time, a support or a
// rigid material's constraint also holds is told at the motion, with the other card and its line:
// both reach the block deck. Motions one after the other, and a free direction, are not told.
TEST_F(Starter, TellsAMotionOfANodeInADirectionThatAnotherConditionHolds) {
  files_.Write("held.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,5.\n"
               "*ELEMENT_SHELL\n1,5,1,2,3,4\n*PART\npole\n5,5,5\n*SECTION_SHELL\n5\n"
               "1.,1.,1.,1.\n*MAT_RIGID\n5,7.8e-6,210.,0.3\n1.,4,0\n"
               "*BOUNDARY_PRESCRIBED_MOTION_RIGID\n5,2,0,10,1.0\n"
               "*BOUNDARY_PRESCRIBED_MOTION_RIGID\n5,3,0,10,1.0\n"
               "*BOUNDARY_PRESCRIBED_MOTION_NODE\n5,3,0,10,1.0\n"
               "*BOUNDARY_PRESCRIBED_MOTION_NODE\n5,3,0,10,2.0\n"
               "*BOUNDARY_PRESCRIBED_MOTION_NODE\n5,1,0,10,1.0,,0.5\n"
               "*BOUNDARY_PRESCRIBED_MOTION_NODE\n5,1,0,10,1.0,,,0.5\n*BOUNDARY_SPC_NODE\n"
               "5,0,0,0,1\n*SET_NODE_LIST\n7\n1,2\n*BOUNDARY_PRESCRIBED_MOTION_SET\n"
               "7,1,0,10,1.0\n*DEFINE_CURVE\n10\n0.,0.\n1.,1.\n*END\n");
  const std::string out = Run("held.k");
  for (const char* told : {
           "\nheld.k:22: warning 200308: *BOUNDARY_PRESCRIBED_MOTION_RIGID moves "
           "part 5, whose main node is 6, in y, where *MAT_RIGID 5 at line 20 of "
           "held.k holds it fixed by CON1: both are written, as /IMPVEL 3 and "
           "/BCS 1, two conditions on one direction of a node.\n",
           "\nheld.k:28: warning 200308: *BOUNDARY_PRESCRIBED_MOTION_NODE moves "
           "node 5 in z, where *BOUNDARY_PRESCRIBED_MOTION_NODE at line 26 of "
           "held.k moves it too over the same time: both are written, as /IMPVEL "
           "6 and /IMPVEL 5, two conditions on one direction of a node.\n",
           "\nheld.k:26: warning 200308: *BOUNDARY_PRESCRIBED_MOTION_NODE moves "
           "node 5 in z, where *BOUNDARY_SPC_NODE at line 34 of held.k holds it "
           "fixed: both are written, as /IMPVEL 5 and /BCS 2, two conditions on "
           "one direction of a node. 2 cards give it: at line 26 and at line 28 "
           "(node 5 and line 34).\n",
           // A set of a rigid body's nodes moves the body's main node, which the deck does not
           // hold.
           "\nheld.k:39: warning 200308: *BOUNDARY_PRESCRIBED_MOTION_SET moves "
           "node 6, the main node of the rigid body that holds its nodes, in x, "
           "where *MAT_RIGID 5 at line 20 of held.k holds it fixed by CON1",
       })
    EXPECT_THAT(out, HasSubstr(told)) << out;
  for (const char* line : {"held.k:24:", "held.k:30:", "held.k:32:"})
    EXPECT_THAT(out, Not(HasSubstr(line))) << out;
  EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 4,")) << out;
}

// A contact's fields are named as the deck's layout of today names them, as decks write them in
// their comment lines: the sides' boxes and outputs, and the scales of card 3.
TEST_F(Starter, NamesTheFieldsOfAContactAsTheDecksLayoutNamesThem) {
  files_.Write("contact.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\np\n"
               "1,1,1\n*SECTION_SHELL\n1,2\n1.,1.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE\n"
               "1,1,3,3,7,8,1,2\n0.1\n1.,1.,1.,\n*END\n");
  const std::string out = Run("contact.k", 1);
  for (const std::string_view told :
       {"\ncontact.k:20: error 200185: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE names box 7, which "
        "does not exist, in its field SABOXID; it is converted without it.\n",
        "\ncontact.k:20: error 200185: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE names box 8, which "
        "does not exist, in its field SBBOXID; it is converted without it.\n",
        "\ncontact.k:20: warning 200022: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE: the field SAPR is "
        "not converted.\n",
        "\ncontact.k:20: warning 200022: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE: the field SBPR is "
        "not converted.\n"}) {
    EXPECT_THAT(out, HasSubstr(std::string(told))) << out;
  }
  EXPECT_THAT(out, Not(HasSubstr("SPR"))) << out;
  EXPECT_THAT(out, Not(HasSubstr("MPR"))) << out;

  // Boxes that the deck gives: the interface takes each whole side, which changes the contact.
  files_.Write("boxed.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
               "*PART\np\n1,1,1\n*SECTION_SHELL\n1,2\n1.,1.,1.,1.\n*MAT_ELASTIC\n"
               "1,7.8e-6,210.,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*DEFINE_BOX\n"
               "7,-1.,2.,-1.,2.,-1.,2.\n*DEFINE_BOX\n8,-1.,2.,-1.,2.,-1.,2.\n"
               "*CONTACT_AUTOMATIC_NODES_TO_SURFACE_ID\n4,boxed\n1,1,3,3,7,8\n0.1\n"
               "*END\n");
  const std::string boxed = Run("boxed.k", 1);
  for (const std::string_view told :
       {"\nboxed.k:25: error 200050: *CONTACT_AUTOMATIC_NODES_TO_SURFACE_ID 4 (boxed): the field "
        "SABOXID is not converted, and the model behaves otherwise without it: the interface "
        "takes the whole of side A, not only what lies in box 7.\n",
        "\nboxed.k:25: error 200050: *CONTACT_AUTOMATIC_NODES_TO_SURFACE_ID 4 (boxed): the field "
        "SBBOXID is not converted, and the model behaves otherwise without it: the interface "
        "takes the whole of side B, not only what lies in box 8.\n"}) {
    EXPECT_THAT(boxed, HasSubstr(std::string(told))) << boxed;
  }
  EXPECT_THAT(boxed, Not(HasSubstr("200022"))) << boxed;
}

// A card that names nothing but what the deck lacks names each of its ids in one message, and
// the counted message of several such cards names each card's ids.
TEST_F(Starter, NamesEveryIdOfACardThatNamesNothingButWhatTheDeckLacks) {
  const std::string mesh =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\np\n1,1,1\n"
      "*SECTION_SHELL\n1,2\n1.,1.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*ELEMENT_SHELL\n"
      "1,1,1,2,3,4\n*SET_SHELL_LIST\n5\n1\n";
  files_.Write("lacks.k", mesh +
                              "*DATABASE_HISTORY_NODE\n91,92,93\n*DATABASE_HISTORY_NODE\n94,95\n"
                              "*DATABASE_HISTORY_BEAM\n21,22\n"
                              "*DATABASE_HISTORY_NODE_ID\n81,first\n82,second\n"
                              "*DATABASE_HISTORY_SHELL_SET\n61,62\n"
                              "*DATABASE_HISTORY_SHELL_SET\n5,63,64\n"
                              "*INITIAL_STRESS_SHELL_SET\n71,1,1\n0.,1.,2.,3.,4.,5.,6.\n"
                              "72,1,1\n0.,1.,2.,3.,4.,5.,6.\n*END\n");
  const std::string out = Run("lacks.k", 1);
  const std::string all = " do not exist, and it was not converted. They are ";
  for (const std::string& told : std::vector<std::string>{
           "lacks.k:23: error 200189: *DATABASE_HISTORY_NODE names node 91, which does not exist; "
           "it and the other cards of its keyword that name a node that does not exist, 2 in all, "
           "in their field ID1, ID2 or ID3, are not converted. They are at line 23 (nodes 91 in "
           "ID1, 92 in ID2 and 93 in ID3) and at line 25 (nodes 94 in ID1 and 95 in ID2).",
           "lacks.k:27: error 200295: *DATABASE_HISTORY_BEAM names element 21, which does not "
           "exist, in its field ID1..ID8; all 2 of the element ids that it names there" +
               all + "on line 27: 21 (ID1) and 22 (ID2).",
           "lacks.k:29: error 200295: *DATABASE_HISTORY_NODE_ID names node 81, which does not "
           "exist, in its field ID; all 2 of the node ids that it names there" +
               all + "81 at line 29 and 82 at line 30.",
           "lacks.k:32: error 200295: *DATABASE_HISTORY_SHELL_SET names shell set 61, which does "
           "not exist, in its field ID1..ID8; all 2 of the shell set ids that it names there" +
               all + "on line 32: 61 (ID1) and 62 (ID2).",
           // One that keeps some of its sets is converted without the others.
           "lacks.k:34: error 200220: *DATABASE_HISTORY_SHELL_SET names shell set 63, which does "
           "not exist, in its field ID1..ID8; 2 of the shell set ids that it names there do not "
           "exist, and it is converted without them. They are on line 34: 63 (ID2) and 64 (ID3).",
           "lacks.k:36: error 200295: *INITIAL_STRESS_SHELL_SET names shell set 71, which does not "
           "exist, in its field SID; all 2 of the shell set ids that it names there" +
               all + "71 at line 36 and 72 at line 38.",
           "Summary: errors 6, warnings 0, keyword instances not converted 6, exit status 1"}) {
    EXPECT_THAT(out, HasSubstr("\n" + told + "\n")) << out;
  }
  EXPECT_THAT(out, Not(HasSubstr("200188"))) << out;

  // Past twenty ids, the rest are counted.
  std::string ids;
  for (int id = 101; id <= 125; ++id) ids += std::to_string(id) + ((id - 100) % 8 ? "," : "\n");
  files_.Write("many.k", mesh + "*DATABASE_HISTORY_NODE\n" + ids + "\n*END\n");
  EXPECT_THAT(Run("many.k", 1),
              HasSubstr("\nmany.k:23: error 200295: *DATABASE_HISTORY_NODE names node 101, which "
                        "does not exist, in its field ID1..ID8; all 25 of the node ids that it "
                        "names there" +
                        all +
                        "101 (ID1), 102 (ID2), 103 (ID3), 104 (ID4), 105 (ID5), 106 (ID6), "
                        "107 (ID7), 108 (ID8), 109 (ID1), 110 (ID2), 111 (ID3), 112 (ID4), "
                        "113 (ID5), 114 (ID6), 115 (ID7), 116 (ID8), 117 (ID1), 118 (ID2), "
                        "119 (ID3), 120 (ID4) and 5 more.\n"));

  // A field of rows that no pass reads further, each row naming a node that the deck lacks.
  files_.Write("rows.k", mesh + "*AIRBAG_REFERENCE_GEOMETRY\n91,0.,0.,0.\n92,1.,0.,0.\n*END\n");
  EXPECT_THAT(Run("rows.k", 1),
              HasSubstr("\nrows.k:23: error 200295: *AIRBAG_REFERENCE_GEOMETRY names node 91, "
                        "which does not exist, in its field NID; all 2 of the node ids that it "
                        "names there" +
                        all + "91 at line 23 and 92 at line 24.\n"));
}

// The deck's first element on a part that it lacks is the first as the analyst reads the deck,
// an include where it stands, whatever the order of ids, keywords and files that the walk takes.
TEST_F(Starter, TellsAMissingPartAtTheFirstElementInTheDecksOrderAcrossIncludes) {
  const std::string head =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\np\n1,1,1\n"
      "*SECTION_SHELL\n1,2\n1.,1.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n";
  struct Case {
    std::string deck, include, told, left_out;
  };
  for (const Case& c : {
           // A card of two shells, the later of the lower id.
           Case{"*ELEMENT_SHELL\n5,9,1,2,3,4\n3,9,1,2,3,4\n", "",
                "deck.k:18: error 200062: "
                "*ELEMENT_SHELL 5",
                "the 2 elements of that part (3 and 5)"},
           // A beam between shells, the last of the lowest id.
           Case{"*ELEMENT_SHELL\n2,9,1,2,3,4\n*ELEMENT_BEAM\n5,9,1,2\n*ELEMENT_SHELL\n"
                "1,9,1,2,3,4\n",
                "", "deck.k:18: error 200062: *ELEMENT_SHELL 2",
                "the 3 elements of that part (1, 2 and 5)"},
           // An include before a shell of the main deck, its shell before its beam.
           Case{"*INCLUDE\npart.k\n*ELEMENT_SHELL\n1,9,1,2,3,4\n",
                "*KEYWORD\n*ELEMENT_SHELL\n2,9,1,2,3,4\n*ELEMENT_BEAM\n5,9,1,2\n*END\n",
                "part.k:3: error 200062: *ELEMENT_SHELL 2",
                "the 3 elements of that part (1, 2 and 5)"},
           // A shell of the main deck before the include of a beam, whose keyword is walked
           // first.
           Case{"*ELEMENT_SHELL\n2,9,1,2,3,4\n*INCLUDE\npart.k\n",
                "*KEYWORD\n*ELEMENT_BEAM\n5,9,1,2\n*END\n",
                "deck.k:18: error 200062: *ELEMENT_SHELL 2",
                "the 2 elements of that part (2 and 5)"},
       }) {
    SCOPED_TRACE(c.deck);
    files_.Write("deck.k", head + c.deck + "*END\n");
    if (!c.include.empty()) files_.Write("part.k", c.include);
    const std::string out = Run("deck.k", 1);
    EXPECT_THAT(out, HasSubstr("\n" + c.told + " names part 9, which does not exist; " +
                               c.left_out + " are left out of the model.\n"))
        << out;
  }
}

// Strains given by the two surfaces are spread over the points that the shell's property gives:
// a shell of the block deck whose part has no property gives none, which is told.
TEST_F(Starter, TellsStrainsBySurfacesOfAShellWhosePartGivesNoPoints) {
  WriteDeck("block.qrn",
            "/NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n/PART/96\nbare\n         0"
            "         0\n/SHELL/96\n        35         1         2         3         4\n"
            "        36         1         2         3         4\n");
  files_.Write("strains.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
               "*INITIAL_STRAIN_SHELL\n35,0\n0.01,0.,0.,0.,0.,0.,-0.5\n"
               "0.02,0.,0.,0.,0.,0.,0.5\n36,0\n0.01,0.,0.,0.,0.,0.,-0.5\n"
               "0.02,0.,0.,0.,0.,0.,0.5\n*END\n");
  const std::string out = Run("strains.k", 1);
  EXPECT_THAT(out, HasSubstr("\nstrains.k:7: error 200296: *INITIAL_STRAIN_SHELL: shell 35 takes "
                             "its points through the thickness from the block deck's /PART 96, "
                             "which has no property, and so has none: the strains of its two "
                             "surfaces are written at no point; so are those of 2 shells of the "
                             "card in all. They are 35 at line 7 and 36 at line 10.\n"))
      << out;
  EXPECT_THAT(out, HasSubstr("keyword instances not converted 0,")) << out;
}

// A table's row that names a block function of units of its own without points is told at the
// row, with what the material's copy of the table makes of it, as a field that names one is.
TEST_F(Starter, TellsATableRowThatNamesABlockFunctionOfOtherUnitsWithoutPoints) {
  WriteDeck("block.qrn", "/UNIT/3\nsi\n" + std::string(18, ' ') + "kg" + std::string(19, ' ') +
                             "m" + std::string(19, ' ') + "s\n/FUNCT/63/3\nempty\n");
  // The sizes of elements (LCI) and the failure strains (LCF) of a tabulated Johnson-Cook law.
  for (const std::string fields : {"50,0,0,50,0,70", "50,0,70,50"}) {
    SCOPED_TRACE(fields);
    files_.Write("rows.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
                 "*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n"
                 "8,0.,1.,1.\n*PART\np\n1,1,5\n*SECTION_SOLID\n1\n*ELEMENT_SOLID\n"
                 "1,1,1,2,3,4,5,6,7,8\n*MAT_TABULATED_JOHNSON_COOK\n"
                 "5,7.8e-6,210.,0.3,1.0,293.,1.0,1.0\n" +
                     fields +
                     "\n*DEFINE_TABLE_2D\n70\n0.0,63\n10.0,63\n*DEFINE_CURVE\n50\n"
                     "0,0.5\n1,0.5\n*END\n");
    const std::string out = Run("rows.k", 1);
    for (const int line : {27, 28}) {
      EXPECT_THAT(out, HasSubstr("\nrows.k:" + std::to_string(line) +
                                 ": error 200276: *DEFINE_TABLE_2D 70: its field LCID names /FUNCT "
                                 "63 of the block deck, of units of its own, which gives no point: "
                                 "no copy of it in the deck's units can be made, so the row of the "
                                 "copy of the table that *MAT_TABULATED_JOHNSON_COOK 5 takes is "
                                 "blank.\n"))
          << out;
    }
  }
}

// A card of an older layout holds fields past those of today's: the data that stands there is
// named by the fields that the older layout gives it, in fields parted by commas or in columns.
TEST_F(Starter, NamesTheFieldsOfAnOlderLayoutThatDataPastACardsLastFieldStandsIn) {
  for (const auto& [card, told] : std::vector<std::pair<std::string, std::string>>{
           {"1.0,0,0,1,2,1,1,0",
            "1,1,0 (fields 6 to 8 of the line, which NFAIL1, NFAIL4 and "
            "PSNFAIL of another layout of the card give)"},
           {"       1.0         0         0         1         2         1",
            "1 (columns 51 to 60, which NFAIL1 of another layout of the card gives)"},
           // Past what the older layout gives, the data is named by its place alone.
           {"1.0,0,0,1,2,,,,7", "7 (field 9 of the line)"}}) {
    files_.Write("shells.k", "*KEYWORD\n*CONTROL_SHELL\n20.0,0,-1,0,2,2,1,0\n" + card + "\n*END\n");
    const std::string out = Run("shells.k");
    EXPECT_THAT(out, HasSubstr("\nshells.k:4: warning 109998: Keyword *CONTROL_SHELL: the data "
                               "after the last field of the card is ignored: " +
                               told + "\n"))
        << out;
  }
}

// LS-DYNA joins the cards of one id of a _COLLECT set into one set: what reads the set's members
// from the deck takes those of every card. A *NODE_TRANSFORM of such a set moves node 101 of its
// second card, where the fixed axes of a system by nodes stand; a rigid body joins the nodal rigid
// bodies of both cards of a collected part set.
TEST_F(Starter, ReadsEveryCardOfACollectedSetWhereItsMembersAreTakenFromTheDeck) {
  const std::string head =
      "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n101,0.0,0.0,2.0\n102,1.0,0.0,2.0\n"
      "103,0.0,1.0,2.0\n104,0.0,2.0,2.0\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n";
  files_.Write("moved.k", head +
                              "*MAT_ELASTIC\n1,7800.0,2.1e11,0.3\n*ELEMENT_SHELL\n1,1,101,102,103,"
                              "103\n*DEFINE_TRANSFORMATION\n6\nTRANSL,0,0,10\n"
                              "*SET_NODE_LIST_COLLECT\n61\n102\n*SET_NODE_LIST_COLLECT\n61\n101\n"
                              "*NODE_TRANSFORM\n6,61\n*DEFINE_COORDINATE_NODES\n3,101,102,103,0\n"
                              "*END\n");
  EXPECT_THAT(Run("--write moved.qrn moved.k"), HasSubstr("Summary: errors 0, warnings 0,"));
  EXPECT_THAT(Written("moved.qrn"),
              HasSubstr(Printf("\n/SKEW/FIX/3\n%100s\n#%19s%20s%20s\n%20s%20s%20s\n", "", "Ox",
                               "Oy", "Oz", "0.0", "0.0", "12.0")));

  files_.Write("merged.k", head +
                               "*MAT_RIGID\n1,7800.0,2.1e11,0.3\n*ELEMENT_SHELL\n1,1,101,102,103,"
                               "103\n*SET_NODE_LIST\n71\n103,104\n*SET_NODE_LIST\n72\n101,102\n"
                               "*CONSTRAINED_NODAL_RIGID_BODY\n7,,71\n8,,72\n"
                               "*SET_PART_LIST_COLLECT\n5\n7\n*SET_PART_LIST_COLLECT\n5\n8\n"
                               "*CONSTRAINED_RIGID_BODIES_SET\n1,5\n*END\n");
  EXPECT_THAT(Run("--write merged.qrn merged.k"), HasSubstr("Summary: errors 0, warnings 0,"));
  EXPECT_THAT(Written("merged.qrn"),
              ContainsRegex("\n/MERGE/RBODY/1\n.*\n.*\n +9 +1 +7 +1 +2\n +9 +1 +8 +1 +2\n"));

  // A history of a collected shell set lists the shells of both cards.
  files_.Write("history.k",
               head +
                   "*MAT_ELASTIC\n1,7800.0,2.1e11,0.3\n*ELEMENT_SHELL\n1,1,101,102,104,"
                   "103\n2,1,101,103,104,102\n*SET_SHELL_LIST_COLLECT\n61\n1\n"
                   "*SET_SHELL_LIST_COLLECT\n61\n2\n*DATABASE_HISTORY_SHELL_SET\n61\n"
                   "*END\n");
  EXPECT_THAT(Run("--write history.qrn history.k"), HasSubstr("Summary: errors 0, warnings 0,"));
  EXPECT_THAT(Written("history.qrn"),
              ContainsRegex("\n/TH/SHEL/3\n(.*\n){5}#  elem_ID elem_name\n +1 +\n +2 +\n"));
}


// The block spring law has no stiffness that relaxes: a Maxwell spring on a discrete element is
// made of no force, which changes the result, and is told as an error naming its part and values.
TEST_F(Starter, TellsAMaxwellSpringThatTheBlockSpringLawCannotGiveItsForce) {
  files_.Write("spring.k",
               "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n*PART\n"
               "spring\n3,4,4\n*SECTION_DISCRETE\n4,0\n*MAT_SPRING_MAXWELL\n4,10.,5.,0.1,1.,2.\n"
               "*ELEMENT_DISCRETE\n1,3,1,2\n*END\n");
  const std::string out = Run("spring.k", 1);
  EXPECT_THAT(out,
              HasSubstr("\nspring.k:13: error 200297: *MAT_SPRING_MAXWELL 4: the block format "
                        "has no spring law whose stiffness relaxes from K0 to KI, as a Maxwell "
                        "spring's does: /MAT/LAW108 4 of *PART 3 (spring) is a spring of no "
                        "force, and K0 10, KI 5, BETA 0.1, TC 1 and FC 2 are not converted.\n"))
      << out;
  EXPECT_THAT(out, HasSubstr("Summary: errors 1, warnings 0,")) << out;
}

// A repeated id says which card the model takes: a later one that made nothing is told as not
// converted, each repeat of one kind once, with the rest in its roll.
TEST_F(Starter, SaysWhichCardOfARepeatedIdIsConvertedAndWhichIsNot) {
  files_.Write("repeated.k",
               "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n"
               "3,0.0,1.0,0.0\n*PART\np\n1,1,1\n*PART\nq\n1,1,1\n*SECTION_SHELL\n1\n1.0\n"
               "*SECTION_SHELL\n1\n2.0\n*MAT_ELASTIC\n1,7800.0,2.1e11,0.3\n*MAT_ELASTIC\n"
               "1,7000.0,2.1e11,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,3\n*DEFINE_CURVE\n5\n0.0,0.0\n"
               "1.0,1.0\n*DEFINE_CURVE\n5\n0.0,0.0\n1.0,2.0\n*DEFINE_CURVE\n5\n0.0,0.0\n1.0,3.0\n"
               "*END\n");
  const std::string out = Run("repeated.k", 1);
  for (const std::string told : {
           "repeated.k:13: error 200023: *PART 1 is defined more than once; the first is at line "
           "10 of repeated.k, and this one is converted as /PART 2.\n",
           "repeated.k:23: error 200023: *MAT_ELASTIC 1 is defined more than once; the first is "
           "at line 21 of repeated.k, which is converted, and this one is not.\n",
           "repeated.k:18: error 200023: *SECTION_SHELL 1 is defined more than once; the first is "
           "at line 15 of repeated.k, which is converted, and this one is not.\n",
           "repeated.k:31: error 200023: *DEFINE_CURVE 5 is defined more than once; the first is "
           "at line 27 of repeated.k, which is converted, and the 2 later ones are not. They are "
           "5 at line 31 and 5 at line 35.\n",
       }) {
    EXPECT_THAT(out, HasSubstr("\n" + told)) << out;
  }
}

// A POS6N row of another include's transformation takes its six nodes where their include puts
// them (0.001 m apart, 10 up), as points: the solver's form by nodes would take them where it has
// moved them when it moves the sub-model.
TEST_F(Starter, PositionsBySixNodesWhereTheirIncludesPutThem) {
  files_.Write("part.k",
               "*KEYWORD\n*NODE\n101,0.0,0.0,2.0\n102,1.0,0.0,2.0\n103,0.0,1.0,2.0\n"
               "104,0.0,0.0,3.0\n105,0.0,1.0,3.0\n106,-1.0,0.0,3.0\n*END\n");
  files_.Write("other.k", "*KEYWORD\n*NODE\n201,0.0,0.0,2.0\n*END\n");
  files_.Write("moved.k",
               "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n1,0.0,0.0,0.002\n*INCLUDE_TRANSFORM\n"
               "part.k\n0,0,0,0,0,0,0\n0\n1.0,1.0,0.001\n5\n*INCLUDE_TRANSFORM\nother.k\n"
               "0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n6\n*DEFINE_TRANSFORMATION\n5\nTRANSL,0,0,10\n"
               "*DEFINE_TRANSFORMATION\n6\nPOS6N,101,102,103,104,105,106\n*END\n");
  EXPECT_THAT(Run("--write moved.qrn moved.k"), HasSubstr("Summary: errors 0, warnings 0,"));
  std::string points;
  const char* const kRows[] = {
      "                 0.0                 0.0              10.002",
      "1.00000000000000E-03                 0.0              10.002",
      "                 0.01.00000000000000E-03              10.002",
      "                 0.0                 0.0              10.003",
      "                 0.01.00000000000000E-03              10.003",
      "-1.0000000000000E-03                 0.0              10.003",
  };
  for (int k = 1; k <= 6; ++k) {
    points += Printf("#          X_Point_%d           Y_Point_%d           Z_Point_%d\n%s\n", k, k,
                     k, kRows[k - 1]);
  }
  EXPECT_THAT(Written("moved.qrn"),
              HasSubstr("\n/TRANSFORM/POSITION/6\n" + std::string(100, ' ') +
                        "\n#  GR_NODE  SUBMODEL     node1     node2     node3     node4     node5 "
                        "    node6\n         2" +
                        std::string(70, ' ') + "\n" + points));
}

// The plies of other axes than their stack's are named in one error, each by its material and
// the axes that the material gives: other coordinate systems, a vector a of another direction, and
// of no direction at all, are other axes.
TEST_F(Starter, NamesEachPlyOfOtherAxesThanItsStackByItsMaterialsAxes) {
  // Material `id` of AOPT `aopt` and vector a `a`.
  const auto orthotropic = [](int id, const std::string& aopt, const std::string& a) {
    return "*MAT_ORTHOTROPIC_ELASTIC\n" + std::to_string(id) +
           ",1.5e-6,140.0,10.0,10.0,0.3,0.3,0.3\n5.0,5.0,5.0," + aopt + "\n0,0,0," + a +
           "\n0,0,1\n";
  };
  const std::string kHead =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
      "*DEFINE_COORDINATE_SYSTEM\n1,0,0,0,1,0,0\n0,1,0\n*DEFINE_COORDINATE_SYSTEM\n2,0,0,0,0,1,0\n"
      "0,0,1\n*PART_COMPOSITE\nc\n1,2\n";
  struct Case {
    std::string name, cards, told;
  };
  for (const Case& c : {
           Case{"systems, and a vector",
                kHead + "1,0.5,0,0,2,0.5,45\n3,0.5,0,0,2,0.5,-45\n" +
                    orthotropic(1, "-1", "0,0,0") + orthotropic(2, "-2", "0,0,0") +
                    orthotropic(3, "2", "1,0,0"),
                "plies.k:18: error 200293: *PART_COMPOSITE 1 (c): plies 2 and 4, of "
                "*MAT_ORTHOTROPIC_ELASTIC 2 (AOPT -2 (coordinate system 2)), and ply 3, of "
                "*MAT_ORTHOTROPIC_ELASTIC 3 (AOPT 2, a 1, 0, 0), take the axes of "
                "*MAT_ORTHOTROPIC_ELASTIC 1 (AOPT -1 (coordinate system 1)), which the "
                "/PROP/TYPE51 1 holds for all its plies, turned by their B: LS-DYNA gives each "
                "ply the axes of its own material.\n"},
           Case{"a vector of no direction",
                kHead + "1,0.5,0,0,2,0.5,45\n" + orthotropic(1, "2", "1,0,0") +
                    orthotropic(2, "2", ",,"),
                "plies.k:18: error 200293: *PART_COMPOSITE 1 (c): ply 2, of "
                "*MAT_ORTHOTROPIC_ELASTIC 2 (AOPT 2, a 0, 0, 0), takes the axes of "
                "*MAT_ORTHOTROPIC_ELASTIC 1 (AOPT 2, a 1, 0, 0), which the /PROP/TYPE51 1 holds "
                "for all its plies, turned by its B: LS-DYNA gives each ply the axes of its own "
                "material.\n"},
       }) {
    SCOPED_TRACE(c.name);
    files_.Write("plies.k", c.cards + "*END\n");
    const std::string out = Run("plies.k", 1);
    EXPECT_THAT(out, HasSubstr("\n" + c.told)) << out;
  }
}

// A material of an axis option that LS-DYNA does not read is told once, naming each section whose
// ply angles it loses, which the first telling, of another part, does not.
TEST_F(Starter, TellsThePlyAnglesOfEachSectionThatAnUnknownAxisOptionLoses) {
  files_.Write("aopt.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n5,2,0\n6,2,1\n"
               "*PART\nplain\n1,1,1\n*PART\nplies\n2,2,1\n*PART\nmore plies\n3,2,1\n"
               "*SECTION_SHELL\n1,2,1.0\n1.,1.,1.,1.\n*SECTION_SHELL\n2,2,1.0,3,1,0,1\n"
               "1.,1.,1.,1.\n0.,45.,90.\n*MAT_ORTHOTROPIC_ELASTIC\n"
               "1,7.8e-6,100.,50.,50.,0.3,0.3,0.3\n40.,40.,40.,6.\n0.,0.,0.,1.,0.,0.\n"
               "0.,1.,0.,0.,0.,1.,0.\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,2,5,6,3\n3,3,2,5,6,3\n"
               "*END\n");
  const std::string out = Run("aopt.k");
  const std::string kTold =
      "aopt.k:29: warning 200275: *MAT_ORTHOTROPIC_ELASTIC 1: AOPT 6 is no axis option that "
      "LS-DYNA reads (0 to 4, or minus the id of a coordinate system): ";
  EXPECT_THAT(out, AllOf(HasSubstr("\n" + kTold +
                                   "the /PROP/SH_SANDW 1 of part 1 (plain) takes no material axes "
                                   "from it. It is so too: AOPT 6, with the ply angles B of "
                                   "*SECTION_SHELL 2, for the /PROP/SH_SANDW 2 of part 2 "
                                   "(plies).\n"),
                         Not(HasSubstr("part 3 (more plies)"))))
      << out;
}

// A rule of integration of no points gives the stack no ply, and the shell no material through
// its thickness: no property is made, and the rule, the section and the part are told.
TEST_F(Starter, MakesNoStackOfARuleOfIntegrationOfNoPoints) {
  files_.Write("rule.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n"
               "*PART\np\n1,1,1\n*SECTION_SHELL\n1,2,1.0,,,-3.0\n1.0\n"
               "*INTEGRATION_SHELL\n3,0,0\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n");
  const std::string out = Run("--write rule.qrn rule.k", 1);
  EXPECT_THAT(out,
              AllOf(HasSubstr("\nrule.k:16: warning 200022: *INTEGRATION_SHELL 3: the field NIP "
                              "is not converted.\n"),
                    HasSubstr("\nrule.k:11: error 200193: *PART 1 (p) names *SECTION_SHELL 1 "
                              "(SECID), which made no property for it:")))
      << out;
  EXPECT_THAT(Written("rule.qrn"), Not(HasSubstr("/PROP/TYPE51")));
}

// Data behind the last field of a card, and a block keyword that ends before a card, are told once
// for the cards of a keyword that repeat it: at the first, with its dropped data, the count of all
// and each instance by id in the deck's order, twenty of them and how many more. One card is told
// as it always was.
TEST_F(Starter, NamesEachCardOfAKeywordWhoseDataItDropsOrWhoseCardsEndEarly) {
  std::string elastic = "*KEYWORD\n*MAT_ELASTIC\n";
  for (int id = 1; id <= 23; ++id) elastic += std::to_string(id) + ",7.8e-9,210000.,0.3,,,,99\n";
  const std::string head =
      "#QUARION STARTER\n/BEGIN\nrig\n      2612         0\n"
      "                  kg                  mm                  ms\n"
      "                  kg                  mm                  ms\n";
  std::string law1 = head, ended = head, nodes = head + "/NODE\n";
  for (int id = 4; id <= 6; ++id) {
    const std::string x = std::to_string(id) + ".0";
    law1 += "/MAT/LAW1/" + std::to_string(id) +
            "\nSteel\n            7.85e-06\n               210.0                 0.3      99\n";
    ended += "/MAT/LAW1/" + std::to_string(id) + "\nSteel\n            7.85e-06\n";
    nodes += std::string(9, ' ') + std::to_string(id) + std::string(20 - x.size(), ' ') + x +
             std::string(17, ' ') + "0.0" + std::string(17, ' ') + "0.0   77\n";
  }
  struct Case {
    const char* file;
    std::string deck;
    const char* told;
  };
  for (const Case& c : {
           Case{"elastic.k", elastic + "*END\n",
                "elastic.k:3: warning 100354: Keyword *MAT_ELASTIC 1: the data after the last "
                "field of the card is ignored: 99 (field 8 of the line); it and the other cards of "
                "its keyword with data after their last field, 23 in all, are read without it. "
                "They are 1 at line 3, 2 at line 4, 3 at line 5, 4 at line 6, 5 at line 7, 6, 7, "
                "8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 and 3 more."},
           Case{"one.k", "*KEYWORD\n*MAT_ELASTIC\n1,7.8e-9,210000.,0.3,,,,99\n*END\n",
                "one.k:3: warning 109998: Keyword *MAT_ELASTIC 1: the data after the last field "
                "of the card is ignored: 99 (field 8 of the line)\n"},
           Case{"sensor.k",
                "*KEYWORD\n*SENSOR_DEFINE_NODE\n1,2,3,0,99,VEL\n2,2,3,0,98,VEL\n*NODE\n2,0.,0.,0.\n"
                "3,1.,0.,0.\n*END\n",
                "sensor.k:3: warning 100355: Keyword *SENSOR_DEFINE_NODE 1: unexpected data in a "
                "field that takes no value: 99; it and the other cards of its keyword with data in "
                "such a field, 2 in all, are read without it. They are 1 at line 3 and 2 at line "
                "4."},
           Case{"law1.qrn", law1 + "/END\n",
                "law1.qrn:10: warning 100354: Keyword /MAT/LAW1 4 (Steel): the data after the last "
                "field of the card is ignored: 99 (columns 41 to 48); it and the other cards of "
                "its keyword with data after their last field, 3 in all, are read without it. "
                "They are 4 at line 10, 5 at line 14 and 6 at line 18."},
           Case{"ended.qrn", ended + "/END\n",
                "ended.qrn:9: error 100359: Keyword /MAT/LAW1 with id 4 is incomplete: the next "
                "keyword stands where a card is expected; it and the other instances of the "
                "keyword that end so, 3 in all, lack the values of their missing cards. They are "
                "4 at line 9, 5 at line 12 and 6 at line 15."},
           Case{"nodes.qrn", nodes + "/END\n",
                "nodes.qrn:8: warning 109998: Keyword /NODE: the data after the last field of the "
                "card is ignored: 77 (3 lines). They are 4 at line 8, 5 at line 9 and 6 at line "
                "10."}}) {
    SCOPED_TRACE(c.file);
    files_.Write(c.file, c.deck);
    const std::string_view file = c.file;
    const std::string out = Run(c.file, file == "ended.qrn" || file == "sensor.k" ? 1 : 0);
    EXPECT_THAT(out, HasSubstr(c.told)) << out;
    EXPECT_THAT(out, Not(HasSubstr("109998: Keyword *MAT_ELASTIC 2"))) << out;
  }
}

// *CONTROL_SHELL's ISTUPD 2 and 3 change the thickness of LS-DYNA's thick shells of ELFORM 1 and 2
// with their membrane strain; the thick-shell properties have no field for it, and say so once.
TEST_F(Starter, TellsAThicknessChangeOfThickShellsThatTheirPropertiesCannotTake) {
  struct Case {
    const char* istupd;
    const char* elform;
    bool told;
  };
  for (const Case& c : {Case{"2", "2", true}, Case{"3", "1", true}, Case{"2", "", true},
                        Case{"1", "2", false}, Case{"4", "2", false}, Case{"2", "3", false}}) {
    SCOPED_TRACE(std::string(c.istupd) + " " + c.elform);
    files_.Write("thick.k", std::string("*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*CONTROL_SHELL\n"
                                        "20.0,1,0,") +
                                c.istupd + ",2\n*PART\nthick\n1,1,1\n*SECTION_TSHELL\n1," +
                                c.elform +
                                ",,3\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*ELEMENT_TSHELL\n"
                                "1,1,1,2,3,4,5,6,7,8\n" +
                                std::string(kUnitCubeNodes));
    const std::string out = Run("thick.k");
    const std::string told = "thick.k:5: warning 200273: *CONTROL_SHELL: ISTUPD " +
                             std::string(c.istupd) +
                             " changes the thickness of thick shells of ELFORM 1 and 2 with their "
                             "membrane strain, which the thick-shell properties have no field "
                             "for: the thick shells of those forms, the first of them the "
                             "/PROP/TYPE20 1 of part 1 (thick), are converted without it.\n";
    ExpectToldWhere(out, c.told, told, " 200273: ");
  }
}

// The modified plasticity's NUMINT on a thick shell, the layers of points that must fail before
// the element is deleted (below 0, their percentage), is the share of the element's points that
// the law's failure criteria take, Volfrac: more layers than the element has fail them all. A law
// without criteria has no place for it, and tells it.
TEST_F(Starter, SharesTheFailedLayersOfAThickShellOfTheModifiedPlasticity) {
  struct Case {
    const char* numint;
    const char* fail;
    const char* volfrac;  ///< empty: NUMINT is told
  };
  for (const Case& c : {Case{"2", "0.3", "0.5"}, Case{"-25", "0.3", "0.25"},
                        Case{"6", "0.3", "1.0"}, Case{"2", "", ""}}) {
    SCOPED_TRACE(std::string(c.numint) + " " + c.fail);
    files_.Write("thick.k",
                 std::string("*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PART\nthick\n1,1,1\n"
                             "*SECTION_TSHELL\n1,2,,4\n*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY\n"
                             "1,7.8e-6,210.,0.3,0.2,1.,") +
                     c.fail + "\n0.,0.,,,,,," + c.numint +
                     "\n\n\n*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n" + std::string(kUnitCubeNodes));
    const std::string out = Run("--write thick.qrn thick.k");
    if (*c.volfrac == '\0') {
      EXPECT_THAT(out, HasSubstr("thick.k:11: warning 200022: "
                                 "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY 1: the field NUMINT "
                                 "is not converted."))
          << out;
      continue;
    }
    EXPECT_THAT(out, Not(HasSubstr("NUMINT"))) << out;
    EXPECT_EQ(WrittenValue(Written("thick.qrn"), "/FAIL/GENE1/1", "Volfrac"), c.volfrac)
        << Written("thick.qrn");
  }
}

// A card that acts on a set, or a part, that one field gives and leaves blank makes nothing, as
// LS-DYNA stops on it: it is told, at its own line, and written not at all.
TEST_F(Starter, TellsACardWhoseSetOrPartIsBlank) {
  struct Row {
    std::string card;
    std::string told;
    std::string written;  // the keyword that it would make
  };
  for (const Row& row : std::vector<Row>{
           {"*INITIAL_AXIAL_FORCE_BEAM\n0,9,1.0",
            "error 200309: *INITIAL_AXIAL_FORCE_BEAM names no beam set in its field BSID, and was "
            "not converted.",
            "/PRELOAD/AXIAL"},
           {"*ELEMENT_MASS_NODE_SET\n1,0,1.0",
            "error 200037: *ELEMENT_MASS_NODE_SET 1 names no node set, and was not converted.",
            "/ADMAS"},
           {"*ELEMENT_MASS_PART_SET\n0,1.0",
            "error 200309: *ELEMENT_MASS_PART_SET names no part set in its field PSID, and was not "
            "converted.",
            "/ADMAS"},
           {"*ELEMENT_MASS_PART\n0,1.0",
            "error 200309: *ELEMENT_MASS_PART names no part in its field PID, and was not "
            "converted.",
            "/ADMAS"},
           {"*DAMPING_PART_MASS_SET\n0,9,1.0",
            "error 200309: *DAMPING_PART_MASS_SET names no part set in its field PSID, and was not "
            "converted.",
            "/DAMP"},
           {"*DAMPING_PART_MASS\n0,9,1.0",
            "error 200309: *DAMPING_PART_MASS names no part in its field PID, and was not "
            "converted.",
            "/DAMP"},
           {"*DAMPING_PART_STIFFNESS_SET\n0,-0.1",
            "error 200309: *DAMPING_PART_STIFFNESS_SET names no part set in its field PSID, and was "
            "not converted.",
            "/DAMP"},
           // Those that told it as "part 0, which does not exist".
           {"*LOAD_RIGID_BODY\n0,1,9",
            "error 200309: *LOAD_RIGID_BODY names no part in its field PID, and was not converted.",
            "/CLOAD"},
           {"*BOUNDARY_PRESCRIBED_MOTION_RIGID\n0,1,0,9",
            "error 200309: *BOUNDARY_PRESCRIBED_MOTION_RIGID names no part in its field PID, and "
            "was not converted.",
            "/IMPVEL"},
           {"*INITIAL_VELOCITY_RIGID_BODY\n0,1.",
            "error 200309: *INITIAL_VELOCITY_RIGID_BODY names no part in its field PID, and was not "
            "converted.",
            "/INIVEL"},
           {"*CONSTRAINED_EXTRA_NODES_NODE\n0,1",
            "error 200309: *CONSTRAINED_EXTRA_NODES_NODE names no part in its field PID, and was "
            "not converted.",
            "/RBODY"},
           {"*CONSTRAINED_EXTRA_NODES_SET\n0,5",
            "error 200309: *CONSTRAINED_EXTRA_NODES_SET names no part in its field PID, and was not "
            "converted.",
            "/RBODY"},
           {"*CONSTRAINED_RIGID_BODIES\n0,1",
            "error 200309: *CONSTRAINED_RIGID_BODIES names no part in its field PIDL, and was not "
            "converted.",
            "/MERGE"},
           {"*LOAD_SEGMENT_SET\n0,9",
            "error 200309: *LOAD_SEGMENT_SET names no segment set in its field SSID, and was not "
            "converted.",
            "/PLOAD"},
           {"*LOAD_SHELL_SET\n0,9",
            "error 200309: *LOAD_SHELL_SET names no shell set in its field ESID, and was not "
            "converted.",
            "/PLOAD"},
           {"*ELEMENT_MASS\n1,0,1.0",
            "error 200309: *ELEMENT_MASS 1 names no node in its field NID, and was not converted.",
            "/ADMAS"},
           {"*CONSTRAINED_INTERPOLATION\n1,0,123456\n2,1.,1.,1.",
            "error 200309: *CONSTRAINED_INTERPOLATION 1 names no node in its field DNID, and was not "
            "converted.",
            "/RBE3"},
       }) {
    SCOPED_TRACE(row.card);
    files_.Write("blank.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
                 "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n*MAT_ELASTIC\n"
                 "1,7.8e-6,210.,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*DEFINE_CURVE\n9\n0,1\n1,1\n" +
                     row.card + "\n*END\n");
    const std::string out = Run("--write blank.qrn blank.k", 1);
    EXPECT_THAT(out, HasSubstr("\nblank.k:24: " + row.told + "\n")) << out;
    EXPECT_THAT(out, HasSubstr("keyword instances not converted 1,")) << out;
    EXPECT_THAT(Written("blank.qrn"), Not(HasSubstr("\n" + row.written + "/"))) << out;
  }
}

// A finite planar wall without a plane, of a normal or an edge l that has no length or an edge
// along the normal, holds nothing: it is told, and written not at all.
TEST_F(Starter, TellsAPlanarWallThatHasNoPlane) {
  for (const auto& [card, cause] : std::vector<std::pair<std::string, std::string>>{
           {"*RIGIDWALL_PLANAR_FINITE\n0\n0,0,0,0,0,1\n0,0,0,1.0,1.0",
            "its edge l, from XT, YT, ZT to XHEV, YHEV, ZHEV, has no length"},
           {"*RIGIDWALL_PLANAR_FINITE\n0\n0,0,0,0,0,0\n1,0,0,1.0,1.0",
            "its normal, from XT, YT, ZT to XH, YH, ZH, has no length"},
           {"*RIGIDWALL_PLANAR_FINITE\n0\n1,1,1,2,2,2\n3,3,3,1.0,1.0",
            "its edge l, from XT, YT, ZT to XHEV, YHEV, ZHEV, runs along its normal"}}) {
    SCOPED_TRACE(card);
    files_.Write("wall.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n" + card + "\n*END\n");
    const std::string out = Run("--write wall.qrn wall.k", 1);
    EXPECT_THAT(out, HasSubstr("\nwall.k:7: error 200310: " +
                               std::string(card.substr(0, card.find('\n'))) + ": " + cause +
                               ", so the wall has no plane and holds nothing; it was not "
                               "converted.\n"))
        << out;
    EXPECT_THAT(Written("wall.qrn"), Not(HasSubstr("/RWALL/"))) << out;
  }
}

// Points given in a system of another include stand where that include puts the system: system 11
// of a.k, turned a quarter about z, has its x along y. Whether the card of the points stands in the
// main deck or in b.k, turned back a quarter, the origin (1, 0, 0) in 11 is at (0, 1, 0), and the
// y axis runs along -x. The third node of a skew along two nodes of a.k stands beside them where
// the solver places them, not on the second.
TEST_F(Starter, TakesPointsInASystemOfAnotherIncludeWhereItsIncludePutsIt) {
  struct Case {
    std::string main, other;  // cards of the main deck and of b.k
    std::string placed;       // a skew of the written deck, or a line of --mesh
  };
  const auto skew = [](int id, const char* origin, const char* y) {
    return Printf("\n/SKEW/FIX/%d\n%100s\n#%19s%20s%20s\n%s\n#%19s%20s%20s\n%s\n", id, "", "Ox",
                  "Oy", "Oz", origin, "X1", "Y1", "Z1", y);
  };
  const std::string kOrigin = "                 0.0                 1.0                 0.0";
  const std::string kAlongMinusX = "                -1.0                 0.0                 0.0";
  const std::string kSystem = "*DEFINE_COORDINATE_SYSTEM\n12,1.0,0.0,0.0,2.0,0.0,0.0,11\n1.0,1.0\n";
  for (const Case& c : {
           Case{kSystem, "", skew(12, kOrigin.c_str(), kAlongMinusX.c_str())},
           Case{"", kSystem, skew(12, kOrigin.c_str(), kAlongMinusX.c_str())},
           Case{"*DEFINE_VECTOR\n13,1.0,0.0,0.0,2.0,0.0,0.0,11\n", "",
                skew(13, kOrigin.c_str(), kAlongMinusX.c_str())},
           Case{"*DEFINE_VECTOR_NODES\n14,101,102\n", "",
                "/NODE 103 in 0:  1.0000000E+00  0.0000000E+00  0.0000000E+00"},
           Case{"*DEFINE_SD_ORIENTATION\n15,2,,,,101,102\n", "",
                "/NODE 103 in 0:  1.0000000E+00  0.0000000E+00  0.0000000E+00"},
       }) {
    files_.Write("a.k",
                 "*KEYWORD\n*DEFINE_COORDINATE_SYSTEM\n11,0.0,0.0,0.0,1.0,0.0,0.0\n"
                 "0.0,1.0,0.0\n*NODE\n101,0.0,0.0,0.0\n102,1.0,0.0,0.0\n*END\n");
    files_.Write("b.k", "*KEYWORD\n" + c.other + "*END\n");
    files_.Write("main.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_TRANSFORM\na.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n5\n*INCLUDE_TRANSFORM\nb.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n6\n*DEFINE_TRANSFORMATION\n5\n"
                 "ROTATE,0,0,1,0,0,0,90\n*DEFINE_TRANSFORMATION\n6\n"
                 "ROTATE,0,0,1,0,0,0,-90\n" +
                     c.main + "*END\n");
    const std::string out = Run("--mesh --write main.qrn main.k");
    EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 0,")) << c.main << c.other << out;
    if (c.placed.starts_with("/NODE")) {
      EXPECT_THAT(out, HasSubstr("\n  " + c.placed + "\n")) << c.main << out;
    } else {
      EXPECT_THAT(Written("main.qrn"), HasSubstr(c.placed)) << c.main << c.other;
    }
  }
}

// A ROTATE3NA row turns by A4 about the axis along node A1 to node A2 through node A3, its centre,
// as the solver's rotation by three nodes takes them. Nodes 201 (0, 0, 2), 202 (0, 0, 3) and 203
// (0, 1, 2) of other.k, read before part.k, stand 1 along x where its transformation puts them,
// and the row is written by the points where LS-DYNA has them, as the solver would take the nodes
// where it has moved them. Node 101 (2, 0, 0) of part.k, which the row turns, is the main node of
// a body with node 1 (0, 0, 0): at their mean, where the conversion follows the turn.
TEST_F(Starter, TurnsAboutThreeNodesWhereTheirIncludesPutThem) {
  struct Case {
    std::string row;     // of transformation 5
    std::string placed;  // a line of --mesh, or a card of the written deck
    std::string told;
  };
  const std::string kPoints =
      "#  rotation_point1_x   rotation_point1_y   rotation_point1_z\n"
      "                 1.0                 0.0                 2.0\n"
      "#  rotation_point2_x   rotation_point2_y   rotation_point2_z      rotation_angle\n"
      "                 1.0                 0.0                 3.0                90.0\n";
  for (const Case& c : {
           Case{"ROTATE3NA,201,202,201,90.0\n", kPoints, ""},
           // (2, 0, 0) turned a quarter about (1, 0, z): (1, 1, 0), the body at (0.5, 0.5, 0).
           Case{"ROTATE3NA,201,202,201,90.0\n",
                "/NODE 204 in 0:  5.0000000E-01  5.0000000E-01  0.0000000E+00", ""},
           // About the axis through 203 at (1, 1, 2): (2, 2, 0), the body at (1, 1, 0).
           Case{"ROTATE3NA,201,202,203,90.0\n",
                "/NODE 204 in 0:  1.0000000E+00  1.0000000E+00  0.0000000E+00",
                "moved.k:23: warning 200316: *DEFINE_TRANSFORMATION 5 turns the nodes of "
                "*INCLUDE_TRANSFORM 2 (part.k) by its row ROTATE3NA about an axis through node "
                "A3 203, at (1, 1, 2), which lies off the line from node A1 201, at (1, 0, 2), to "
                "node A2 202, at (1, 0, 3), where LS-DYNA has them: /TRANSFORM/ROT 5 turns them "
                "about the axis through A3 along A1 to A2, as the solver's rotation by three nodes "
                "takes its centre and its axis.\n"},
           Case{"ROTATE3NA,201,201,201,90.0\n",
                "/NODE 204 in 0:  1.0000000E+00  0.0000000E+00  0.0000000E+00",
                "moved.k:23: error 200317: *DEFINE_TRANSFORMATION 5 turns the nodes of "
                "*INCLUDE_TRANSFORM 2 (part.k) by its row ROTATE3NA about the axis from node A1 "
                "201 to node A2 201, which stand at one place, (1, 0, 2), where LS-DYNA has them: "
                "the turn has no axis, and the row is not converted and moves no node.\n"},
       }) {
    files_.Write("part.k", "*KEYWORD\n*NODE\n101,2.0,0.0,0.0\n*END\n");
    files_.Write("other.k",
                 "*KEYWORD\n*NODE\n201,0.0,0.0,2.0\n202,0.0,0.0,3.0\n203,0.0,1.0,2.0\n*END\n");
    files_.Write("moved.k",
                 "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n1,0.0,0.0,0.0\n"
                 "*INCLUDE_TRANSFORM\nother.k\n0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n6\n"
                 "*DEFINE_TRANSFORMATION\n6\nTRANSL,1.0,0,0\n*INCLUDE_TRANSFORM\npart.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n5\n*DEFINE_TRANSFORMATION\n5\n" +
                     c.row +
                     "*SET_NODE_LIST\n63\n1,101\n*CONSTRAINED_NODAL_RIGID_BODY\n7,,63\n*END\n");
    const bool is_node = c.placed.starts_with("/NODE");
    const bool is_error = c.told.find(": error ") != std::string::npos;
    const std::string out =
        Run((is_node ? "--mesh" : "--write moved.qrn") + std::string(" moved.k"), is_error ? 1 : 0);
    EXPECT_THAT(out, Not(HasSubstr(" 200290: "))) << c.row << out;
    if (c.told.empty()) {
      EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 0,")) << c.row << out;
    } else {
      EXPECT_THAT(out, HasSubstr("\n" + c.told)) << c.row << out;
    }
    if (is_node) {
      EXPECT_THAT(out, HasSubstr("\n  " + c.placed + "\n")) << c.row << out;
    } else {
      // By its points alone.
      const std::string written = Written("moved.qrn");
      for (const char* node : {"node1", "node2", "node3"})
        EXPECT_EQ(WrittenValue(written, "/TRANSFORM/ROT/5", node), "") << node << written;
      EXPECT_THAT(written, HasSubstr(c.placed)) << c.row << written;
    }
  }
}

// LS-DYNA scales a shell reference geometry about its centre, NID0, along the axes of its own file,
// and then moves it with the include. The solver scales a group of the copies along the axes of
// the model, before or after it turns their sub-model: where a turn takes those axes to others of
// other factors, the copies stand scaled already, and no scaling is written. Nodes 101 (0, 0, 2),
// 102 (1, 0, 2) and 103 (0, 1, 2) of part.k, whose copies are 205 to 207.
TEST_F(Starter, ScalesAShellReferenceGeometryAlongTheAxesOfItsFileWhateverItsIncludeTurns) {
  struct Case {
    std::string rows;     // of transformation 5
    std::string factors;  // SX, SY, SZ
    std::string copy;     // of node 102, as --mesh lists it
    bool is_scaled_by_solver;
  };
  const std::string kAsGiven = "1.0000000E+00  0.0000000E+00  2.0000000E+00";
  for (const Case& c : {
           Case{"ROTATE,0,0,1,0,0,0,90\n", "2.0,1.0,1.0",
                "2.0000000E+00  0.0000000E+00  2.0000000E+00", false},
           // A turn about x leaves x, and a quarter about z swaps two axes of one factor.
           Case{"ROTATE,1,0,0,0,0,0,30\n", "2.0,1.0,1.0", kAsGiven, true},
           Case{"ROTATE,0,0,1,0,0,0,90\n", "2.0,2.0,1.0", kAsGiven, true},
           Case{"ROTATE,0,0,1,0,0,0,90\n", "2.0,2.0,2.0", kAsGiven, true},
           Case{"TRANSL,0,0,10\n", "2.0,1.0,1.0", kAsGiven, true},
           // A mirror in the plane x = y swaps x and y; one in the plane z = 0 keeps every axis.
           Case{"MIRROR,0,0,0,1,-1,0\n", "2.0,1.0,1.0",
                "2.0000000E+00  0.0000000E+00  2.0000000E+00", false},
           Case{"MIRROR,0,0,0,0,0,1\n", "2.0,1.0,1.0", kAsGiven, true},
           // A placement by six points that takes x to y.
           Case{"POINT,1,0,0,0\nPOINT,2,1,0,0\nPOINT,3,0,1,0\nPOINT,4,0,0,0\nPOINT,5,0,1,0\n"
                "POINT,6,-1,0,0\nPOS6P,1,2,3,4,5,6\n",
                "2.0,1.0,1.0", "2.0000000E+00  0.0000000E+00  2.0000000E+00", false},
           // A turn about x of 2.1e-10 degrees takes y 3.7e-12 towards z, past the rounding of
           // the factors' length (2.4e-12); one of 1e-10 degrees stays within it.
           Case{"ROTATE,1,0,0,0,0,0,2.1e-10\n", "1.0,2.0,1.0", kAsGiven, false},
           Case{"ROTATE,1,0,0,0,0,0,1.0e-10\n", "1.0,2.0,1.0", kAsGiven, true},
       }) {
    files_.Write("part.k",
                 "*KEYWORD\n*NODE\n101,0.0,0.0,2.0\n102,1.0,0.0,2.0\n103,0.0,1.0,2.0\n"
                 "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1.0,210.0,0.3\n*PART\nbag\n1,1,1\n"
                 "*ELEMENT_SHELL\n1,1,101,102,103,103\n*AIRBAG_SHELL_REFERENCE_GEOMETRY_ID\n2," +
                     c.factors + ",101\n1,1,101,102,103,103\n*END\n");
    files_.Write("bag.k",
                 "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*INCLUDE_TRANSFORM\npart.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n5\n*DEFINE_TRANSFORMATION\n5\n" +
                     c.rows + "*END\n");
    const std::string out = Run("--mesh --write bag.qrn bag.k");
    EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 0,")) << c.rows << c.factors << out;
    EXPECT_THAT(out, AllOf(HasSubstr("\n  /NODE 205 in 2:  0.0000000E+00  0.0000000E+00  "
                                     "2.0000000E+00\n"),
                           HasSubstr("\n  /NODE 206 in 2:  " + c.copy + "\n")))
        << c.rows << c.factors << out;
    EXPECT_EQ(Written("bag.qrn").find("\n/TRANSFORM/SCA/") != std::string::npos,
              c.is_scaled_by_solver)
        << c.rows << c.factors;
  }
}

// A value that the last column of a card cuts, as 1.E20 read as 1.E2, is told by what follows it,
// even a 0, which a field of its own may hold without a word: what the field reads is not what
// the deck gives.
TEST_F(Starter, TellsTheRestOfAValueThatTheLastColumnOfItsCardCuts) {
  struct Row {
    std::string name;
    std::string deck;
    std::string told;  // empty: nothing is told
  };
  const std::string weld = "        61   7.85E-6     210.0       0.3      0.50      1.00       0.0";
  for (const Row& row : std::vector<Row>{
           {"cards.k", "*KEYWORD\n*MAT_SPOTWELD\n" + weld + "      1.E20\n*END\n",
            "\ncards.k:3: warning 100351: A card is read to its last column, and the data behind "
            "that column is ignored: *MAT_SPOTWELD reads its cards to column 80, and column 81 "
            "holds 0, the rest of the value of TFAIL, which is read without it\n"},
           {"plastic.k",
            "*KEYWORD\n*MAT_PIECEWISE_LINEAR_PLASTICITY\n         1   7.8e-09  210000.0       0.3"
            "     250.0     100.0       0.0      1.E20\n*END\n",
            "\nplastic.k:3: warning 100351: A card is read to its last column, and the data behind "
            "that column is ignored: *MAT_PIECEWISE_LINEAR_PLASTICITY reads its cards to column "
            "80, and column 81 holds 0, the rest of the value of TDEL, which is read without it\n"},
           {"erosion.k",
            "*KEYWORD\n*NODE\n1\n2,1.\n3,1.,1.\n*ELEMENT_SHELL\n1,1,1,2,3,3\n*PART\np\n1,1,1\n"
            "*SECTION_SHELL\n1,2\n1.,1.,1.,1.\n*MAT_ELASTIC\n1,7.8e-9,210000.,.3\n*MAT_ADD_"
            "EROSION\n1\n       0.0       0.0       0.0       0.0       0.0"
            "       0.0       0.0      1.E20\n*END\n",
            "\nerosion.k:18: warning 100351: A card is read to its last column, and the data "
            "behind "
            "that column is ignored: *MAT_ADD_EROSION reads its cards to column 80, and column 81 "
            "holds 0, the rest of the value of FAILTM, which is read without it\n"},
           {"list.k",
            "*KEYWORD\n*NODE\n1\n*SET_NODE_LIST\n1\n         1         1         1         1"
            "         1         1         1         12\n*END\n",
            "\nlist.k:6: warning 100351: A card is read to its last column, and the data behind "
            "that column is ignored: *SET_NODE_LIST reads its cards to column 80, and column 81 "
            "holds 2, the rest of the value of NID8, which is read without it\n"},
           // A title card is read whole, past column 80 too: nothing of it is left.
           {"title.k",
            "*KEYWORD\n*MAT_ELASTIC_TITLE\n" + std::string(80, 'T') +
                "TAIL\n1,7.8e-9,210000.,.3\n"
                "*END\n",
            ""},
           {"mesh.k",
            "*KEYWORD\n*NODE\n1\n2,1.\n*ELEMENT_BEAM\n       1       1       1       2       0"
            "       0       0       0       0       20\n*PART\nb\n1,1,1\n*SECTION_BEAM\n1,1\n"
            "0.1,0.1\n*MAT_ELASTIC\n1,7.8e-9,210000.,.3\n*END\n",
            "\nmesh.k:6: warning 100351: A card is read to its last column, and the data behind "
            "that column is ignored: *ELEMENT_BEAM reads its cards to column 80, and column 81 "
            "holds 0, the rest of the value of LOCAL, which is read without it\n"},
           {"apart.k", "*KEYWORD\n*MAT_SPOTWELD\n" + weld + "     1.E20         0\n*END\n", ""},
           {"nodes.qrn",
            "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n/NODE\n         1"
            "                 0.0                 0.0                1.E20\n/END\n",
            "\nnodes.qrn:8: warning 109998: Keyword /NODE: the data after the last field of the "
            "card "
            "is ignored: 0, the rest of the value of Z, which is read without it\n"},
           {"block.qrn",
            "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n/RUN\nrun\n"
            "         1                1.E20\n/END\n",
            "\nblock.qrn:9: warning 109998: Keyword /RUN: the data after the last field of the "
            "card "
            "is ignored: 0 (columns 31 to 31), the rest of the value of Tstop, which is read "
            "without it\n"},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write(row.name, row.deck);
    const std::string out = Run(row.name);
    if (row.told.empty()) {
      EXPECT_THAT(out, Not(AnyOf(HasSubstr("100351"), HasSubstr("109998")))) << out;
    } else {
      EXPECT_THAT(out, HasSubstr(row.told)) << out;
    }
  }
}

// The share of the points through the thickness that the modified plasticity's NUMINT fails is
// its own failure card's: an erosion card of the material keeps the share of its own NUMFIP, on
// shells (Pthickfail) as on thick shells (Volfrac), in a model with solids or without.
TEST_F(Starter, KeepsTheFailedPointsOfAnErosionCardBesideThoseOfItsMaterial) {
  struct Row {
    std::string name;
    std::string part;  // section and element
    std::string field;
    std::string law;      // of the law's own /FAIL/GENE1
    std::string erosion;  // of the erosion card's
  };
  const std::string solid =
      "*PART\nblock\n2,2,6\n*SECTION_SOLID\n2,1\n*MAT_ELASTIC\n"
      "6,7.8e-6,210.,0.3\n*ELEMENT_SOLID\n2,2,1,2,3,4,5,6,7,8\n";
  for (const Row& row : std::vector<Row>{
           {"shells", "*SECTION_SHELL\n1,2,,5\n1.,1.,1.,1.\n*ELEMENT_SHELL\n1,1,1,2,3,4\n",
            "Pthickfail", "0.625", "0.375"},
           {"thick shells", "*SECTION_TSHELL\n1,3,,5\n*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n",
            "Volfrac", "0.6", "0.4"},
           {"thick shells and solids",
            "*SECTION_TSHELL\n1,3,,5\n*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n" + solid, "Volfrac",
            "0.6", "0.4"},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("eroded.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0,0,1.\n"
                 "6,1.,0,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*PART\np\n1,1,1\n" +
                     row.part +
                     "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY\n1,7.8e-6,210.,0.3,0.3,0.5,0.4\n"
                     "0,0,0,0,0,0.,0.,3.0\n\n\n*MAT_ADD_EROSION\n1,,,,,,-40.\n,,,0.5\n*END\n");
    const std::string out = Run("--write eroded.qrn eroded.k");
    const std::string written = Written("eroded.qrn");
    // The law's card comes first, the erosion card's behind it, of the same material.
    const size_t second = written.find("\n/FAIL/GENE1/1\n", written.find("\n/FAIL/GENE1/1\n") + 1);
    ASSERT_NE(second, std::string::npos) << written;
    EXPECT_EQ(WrittenValue(written.substr(0, second + 1), "/FAIL/GENE1/1", row.field), row.law)
        << written;
    EXPECT_EQ(WrittenValue(written.substr(second), "/FAIL/GENE1/1", row.field), row.erosion)
        << written;
    EXPECT_EQ(WrittenValue(written.substr(second), "/FAIL/GENE1/1", "Eps_max"), "0.5") << written;
  }
}

// A part's *HOURGLASS that no property takes, as on shells, makes nothing in the model: told
// field by field, it counts among the instances not converted, as the control card does; a card
// of the defaults alone loses nothing, and neither is told nor counts.
TEST_F(Starter, CountsAnHourglassCardThatNoPropertyTakesAsNotConverted) {
  struct Row {
    std::string name;
    std::string cards;
    std::string solid;  // a part of under-integrated solids that takes the card
    int unconverted;
  };
  const std::string solid = "*PART\nblock\n2,2,1,,5\n*SECTION_SOLID\n2,1\n*ELEMENT_SOLID\n"
                            "2,2\n1,2,3,4,5,6,7,8\n";
  for (const Row& row : std::vector<Row>{
           {"own card on shells", "*HOURGLASS\n5,4,0.05\n", "", 1},
           {"own card on shells and solids", "*HOURGLASS\n5,4,0.05\n", solid, 0},
           {"control of the defaults", "*CONTROL_HOURGLASS\n0,0.1\n*HOURGLASS\n5\n", "", 0},
           {"control of a type", "*CONTROL_HOURGLASS\n4,0.1\n*HOURGLASS\n5\n", "", 1},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("hourglass.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n5,0,0,1\n"
                 "6,1,0,1\n7,1,1,1\n8,0,1,1\n*PART\np\n1,1,1,,5\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n"
                 "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n" +
                     row.cards + row.solid + "*END\n");
    const std::string out = Run("hourglass.k");
    EXPECT_THAT(out, HasSubstr(Printf("keyword instances not converted %d,", row.unconverted)))
        << out;
    if (row.name == "own card on shells") {
      EXPECT_THAT(out, HasSubstr(": warning 200320: *HOURGLASS 5 made nothing in the model:"))
          << out;
    }
    if (row.name == "control of the defaults") {
      EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 0,")) << out;
    }
  }
}

// A field whose loss changes the model is told at the line of its own card, not at the first card
// of its keyword, which an _ID or _TITLE form makes the line of its id or title.
TEST_F(Starter, TellsAFieldThatChangesTheModelAtItsOwnCard) {
  for (const auto& [cards, told] : std::vector<std::pair<std::string, std::string>>{
           {"*RIGIDWALL_PLANAR_ID\n5,wall\n0,0,0,0,1.0\n0,0,0,0,0,1\n",
            "fields.k:8: error 200050: *RIGIDWALL_PLANAR_ID 5 (wall): the field BIRTH"},
           {"*RIGIDWALL_PLANAR_ID\n5,wall\n0,0,0,0,0,5.0\n0,0,0,0,0,1\n",
            "fields.k:8: error 200050: *RIGIDWALL_PLANAR_ID 5 (wall): the field DEATH"},
           {"*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n1,pair\n3,2,4,3\n0.1\n1.0,1.5\n",
            "fields.k:10: error 200050: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID 1 (pair): the "
            "field SFSB"},
           {"*CONSTRAINED_NODE_SET_ID\n4\n3,7,5.0\n",
            "fields.k:8: error 200050: *CONSTRAINED_NODE_SET_ID 4: the field TF"},
           {"*DEFINE_CURVE_TITLE\ngravity\n8,2\n0,1\n1,1\n*LOAD_BODY_Z\n8,9.81\n",
            "fields.k:8: error 200050: *DEFINE_CURVE_TITLE 8 (gravity): the field SIDR"},
       }) {
    SCOPED_TRACE(cards);
    files_.Write("fields.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n" + cards +
                                 "*SET_NODE_LIST\n3\n1\n*END\n");
    const std::string out = Run("fields.k", 1);
    EXPECT_THAT(out, HasSubstr("\n" + told + " is not converted, and the model behaves otherwise"))
        << out;
  }
}

// A field that the read refuses leaves its LS-DYNA card out, which the conversion never sees: the
// one message says so, as its count does for several. An *INCLUDE or a *PARAMETER is taken as read
// without the field, and its message says nothing of the kind.
TEST_F(Starter, TellsThatACardOfARefusedFieldIsLeftOut) {
  struct Row {
    std::string cards;
    std::string told;  // with its line
  };
  for (const Row& row : std::vector<Row>{
           {"*LOAD_NODE_POINT\n1,1,9,abc",
            "12: error 100102: A real number is expected, but is not valid: abc in field SF of "
            "*LOAD_NODE_POINT; the instance that holds it is left out\n"},
           {"*BOUNDARY_SPC_NODE\n1,0,1x",
            "12: error 100101: An integer is expected, but is missing or not valid: 1x in field "
            "DOFX of "
            "*BOUNDARY_SPC_NODE; the instance that holds it is left out\n"},
           {"*NODE\n11,1.0x,0,0",
            "12: error 100102: A real number is expected, but is not valid: 1.0x in field X of "
            "*NODE "
            "11; the instance that holds it is left out\n"},
           {"*ELEMENT_SHELL\n2,1,1,2,3x,4",
            "12: error 100101: An integer is expected, but is missing or not valid: 3x in field N3 "
            "of "
            "*ELEMENT_SHELL 2; the instance that holds it is left out\n"},
           {"*DEFINE_CURVE\n7x\n0,0\n1,1",
            "12: error 100101: An integer is expected, but is missing or not valid: 7x in field "
            "LCID "
            "of *DEFINE_CURVE; the instance that holds it is left out\n"},
           {"*INITIAL_VELOCITY\n-1\n1.0,0,0",
            "12: error 109999: An id cannot be negative (-1        ) in field NSID of "
            "*INITIAL_VELOCITY; the instance that holds it is left out\n"},
           {"*LOAD_NODE_POINT\n1,1,9,<1.0/0.0>",
            "12: error 109999: The expression <1.0/0.0> of the field SF cannot be evaluated: "
            "Divide by zero; the instance that holds it is left out.\n"},
           // A name that no parameter has refuses every field that names it.
           {"*LOAD_NODE_POINT\n1,1,9,<NOPE*2>",
            "12: error 109999: Parameter with name NOPE, referred in the expression <NOPE*2> of "
            "the field SF on line 12 for file refused.k, not found in the model; each instance "
            "that names it is left out.\n"},
           {"*NODE\n11,&NOPE,0,0",
            "12: error 109999: Parameter with name NOPE, referred in field X of *NODE 11 on line "
            "12 for file refused.k, not found in the model; each instance that names it is left "
            "out.\n"},
           {"*INCLUDE_TRANSFORM\nnone.k\n<NOPE>",
            "13: error 109999: Parameter with name NOPE, referred in the expression <NOPE> of the "
            "field IDNOFF of *INCLUDE_TRANSFORM 1 (none.k) on line 13 for file refused.k, not "
            "found in the model.\n"},
           {"*PARAMETER\nR X,1.0x",
            "12: error 100102: A real number is expected, but is not valid: 1.0x in the value of "
            "parameter X\n"},
           {"*INCLUDE_TRANSFORM\nnone.k\n1x",
            "13: error 100101: An integer is expected, but is missing or not valid: 1x in field "
            "IDNOFF "
            "of *INCLUDE_TRANSFORM 1 (none.k)\n"},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("refused.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
                 "*ELEMENT_SHELL\n1,1,1,2,3,4\n" +
                     row.cards +
                     "\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n*MAT_ELASTIC\n"
                     "1,7.8e-6,210.,0.3\n*DEFINE_CURVE\n9\n0,1\n1,1\n*END\n");
    const std::string out = Run("refused.k", 1);
    EXPECT_THAT(out, HasSubstr("\nrefused.k:" + row.told)) << out;
  }
  // Several cards of one field are counted in one message, which says the same.
  files_.Write("two.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n*LOAD_NODE_POINT\n1,1,9,abc\n"
               "*LOAD_NODE_POINT\n1,1,9,def\n*DEFINE_CURVE\n9\n0,1\n1,1\n*END\n");
  const std::string out = Run("two.k", 1);
  EXPECT_THAT(out, HasSubstr("two.k:7: error 100374: A real number is expected, but is not valid: "
                             "abc in field SF of *LOAD_NODE_POINT; the same field holds no valid "
                             "real number on 2 lines in all"))
      << out;
  EXPECT_THAT(out, HasSubstr("keyword instances not converted 2,")) << out;
}

// A refused id of a list of ids is named by the deck's label of its own columns, on any line of
// the list, as a value of a curve's row is: the message names the field that holds the text.
TEST_F(Starter, NamesTheColumnOfARefusedIdInAList) {
  files_.Write("list.k",
               "*KEYWORD\n*NODE\n1\n2,1.\n3,1.,1.\n*SET_NODE_LIST\n5\n1,2,3x\n*SET_PART_LIST\n6\n"
               "1,2,3,4,5,6,7,8\n9,10x\n*SET_NODE_ADD\n7\n5,-6\n*END\n");
  const std::string out = Run("list.k", 1);
  EXPECT_THAT(out, HasSubstr("list.k:8: error 100101: An integer is expected, but is missing or "
                             "not valid: 3x in field NID3 of *SET_NODE_LIST 5; the instance that "
                             "holds it is left out\n"))
      << out;
  EXPECT_THAT(out, HasSubstr("list.k:12: error 100101: An integer is expected, but is missing or "
                             "not valid: 10x in field PID2 of *SET_PART_LIST 6; the instance that "
                             "holds it is left out\n"))
      << out;
  EXPECT_THAT(out, HasSubstr("list.k:15: error 109999: An id cannot be negative (-6) in field SID2 "
                             "of *SET_NODE_ADD 7; the instance that holds it is left out\n"))
      << out;  // The ranges of a set: a row of two fields, four a line.
  files_.Write("ranges.k",
               "*KEYWORD\n*SET_NODE_LIST_GENERATE\n4\n1,3,5,7x\n*SET_PART_LIST_GENERATE\n5\n"
               "1,3,5,7,9,11,13,15\n17x,19\n*END\n");
  const std::string ranges = Run("ranges.k", 1);
  EXPECT_THAT(ranges, AllOf(HasSubstr("ranges.k:4: error 100101: An integer is expected, but is "
                                      "missing or not valid: 7x in field B2END of "
                                      "*SET_NODE_LIST_GENERATE 4;"),
                            HasSubstr("ranges.k:8: error 100101: An integer is expected, but is "
                                      "missing or not valid: 17x in field B1BEG of "
                                      "*SET_PART_LIST_GENERATE 5;")))
      << ranges;
}

// A density, Young's modulus or shell thickness of 0, given or blank, that the block entity holds
// as it stands leaves no run possible, and is an error as a negative one is; a 0 that a shell's
// own thicknesses make up for, or that a null or rigid material means, is not told. A negative
// count of integration points is a negative magnitude too.
TEST_F(Starter, TellsAZeroMagnitudeThatNoElementMakesUpForAndANegativeCountOfPoints) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*PART\nplate\n1,1,1\n";
  const std::string kShell = "*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  struct Case {
    std::string name;
    std::string cards;
    std::vector<std::string> told;
    std::vector<std::string> not_told;
  };
  for (const Case& c : {
           Case{"zero density, zero thickness",
                "*SECTION_SHELL\n1\n0.\n*MAT_ELASTIC\n1,0.,210.,0.3\n" + kShell,
                {"\nzero.k:18: error 200311: *SECTION_SHELL 1: its T1 is 0, and /PROP/TYPE1 1 "
                 "takes it as it stands in THICK, where a thickness of 0 leaves no run possible, "
                 "and shell 1 of part 1 (plate) gives none of its own.\n",
                 "\nzero.k:20: error 200311: *MAT_ELASTIC 1: its RO is 0, and /MAT/LAW1 1 takes "
                 "it as it stands in RHO_I, where a density of 0 leaves no run possible.\n"},
                {}},
           Case{"zero modulus, shells of their own thickness",
                "*SECTION_SHELL\n1\n0.\n*MAT_ELASTIC\n1,7.8e-6,0.,0.3\n"
                "*ELEMENT_SHELL_THICKNESS\n1,1,1,2,3,4\n1.,1.,1.,1.\n",
                {"\nzero.k:20: error 200311: *MAT_ELASTIC 1: its E is 0, and /MAT/LAW1 1 takes it "
                 "as it stands in E, where a Young's modulus of 0 leaves no run possible.\n"},
                {"*SECTION_SHELL 1: its T1"}},
           // LS-DYNA reads a blank density as 0.
           Case{"blank density", "*SECTION_SHELL\n1\n1.\n*MAT_ELASTIC\n1,,210.,0.3\n" + kShell,
                {"\nzero.k:20: error 200311: *MAT_ELASTIC 1: its RO is 0, and /MAT/LAW1 1 takes "
                 "it as it stands in RHO_I, where a density of 0 leaves no run possible.\n"},
                {}},
           Case{"null shells of no thickness",
                "*SECTION_SHELL\n1\n0.\n*MAT_NULL\n1,1e-9\n" + kShell, {}, {"200311"}},
           Case{"rigid body of no modulus", "*SECTION_SHELL\n1\n1.\n*MAT_RIGID\n1,7.8e-6\n" + kShell,
                {}, {"200311"}},
           Case{"rigid body of no mass", "*SECTION_SHELL\n1\n1.\n*MAT_RIGID\n1,0.,210.,0.3\n" + kShell,
                {"\nzero.k:20: error 200311: *MAT_RIGID 1: its RO is 0, and "}, {"its E is 0"}},
           // A rigid part weighs by *PART_INERTIA, and by the part that *CONSTRAINED_RIGID_BODIES
           // joins it to; the shells of one of *PART_INERTIA give it no mass by their thickness.
           Case{"rigid bodies that weigh by their inertia or by the body they join",
                "*SECTION_SHELL\n1\n1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n" + kShell +
                    "*SECTION_SHELL\n2\n0.\n*MAT_RIGID\n2,0.,210.,0.3\n*MAT_RIGID\n3,0.,210.,0.3\n"
                    "*MAT_RIGID\n4,7.8e-6,210.,0.3\n*PART_INERTIA\nbody\n2,2,2\n0.5,0.5,0.0,2.0\n"
                    "1.0,0.0,0.0,1.0,0.0,1.0\n1.0,2.0,3.0\n*PART\njoined\n3,1,3\n*PART\nweighs\n"
                    "4,1,4\n*CONSTRAINED_RIGID_BODIES\n4,3\n*ELEMENT_SHELL\n2,2,5,6,7,8\n"
                    "3,3,5,6,7,8\n4,4,5,6,7,8\n",
                {},
                {"200311"}},
           Case{"rigid bodies of no mass joined together",
                "*SECTION_SHELL\n1\n1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n" + kShell +
                    "*MAT_RIGID\n2,0.,210.,0.3\n*MAT_RIGID\n3,0.,210.,0.3\n*PART\nmain\n2,1,2\n"
                    "*PART\njoined\n3,1,3\n*CONSTRAINED_RIGID_BODIES\n2,3\n*ELEMENT_SHELL\n"
                    "2,2,5,6,7,8\n3,3,5,6,7,8\n",
                {"\nzero.k:24: error 200311: *MAT_RIGID 2: its RO is 0, and /MAT/LAW1 2 takes it "
                 "as it stands in RHO_I, where a density of 0 leaves no run possible. 2 cards give "
                 "it: 2 at line 24 and 3 at line 26.\n"},
                {}},
           Case{"shells of no thickness of a deformable part of *PART_INERTIA",
                "*SECTION_SHELL\n1\n1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n" + kShell +
                    "*SECTION_SHELL\n2\n0.\n*PART_INERTIA\nbody\n2,2,1\n0.5,0.5,0.0,2.0\n"
                    "1.0,0.0,0.0,1.0,0.0,1.0\n1.0,2.0,3.0\n*ELEMENT_SHELL\n2,2,5,6,7,8\n",
                {"\nzero.k:25: error 200311: *SECTION_SHELL 2: its T1 is 0, and /PROP/TYPE1 2 "
                 "takes it as it stands in THICK, where a thickness of 0 leaves no run possible, "
                 "and shell 2 of part 2 (body) gives none of its own.\n"},
                {}},
           Case{"negative points of a shell",
                "*SECTION_SHELL\n1,2,1.0,-3\n1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n" + kShell,
                {"\nzero.k:17: error 200306: *SECTION_SHELL 1: its NIP -3 is negative, and "
                 "/PROP/TYPE1 1 takes it as it stands in NIP, where a count of integration points "
                 "is positive.\n"},
                {}},
           Case{"negative points of a thick shell",
                "*SECTION_TSHELL\n1,1,,-3\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n"
                "*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n",
                {"\nzero.k:17: error 200306: *SECTION_TSHELL 1: its NIP -3 is negative, and "
                 "/PROP/TYPE20 1 takes it as it stands in NBP, where a count of integration "
                 "points is positive.\n"},
                {}},
       }) {
    SCOPED_TRACE(c.name);
    files_.Write("zero.k", kHead + c.cards + "*END\n");
    const std::string out = Run("zero.k", c.told.empty() ? 0 : 1);
    for (const std::string& told : c.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    for (const std::string& line : c.not_told) EXPECT_THAT(out, Not(HasSubstr(line))) << out;
  }
}

// LS-DYNA reads a curve's abscissae as its SFA scales them: under a negative SFA, abscissae that
// rise as written fall, and those that fall as written rise.
TEST_F(Starter, TellsTheAbscissaeOfACurveThatDoNotRiseAsItsScaleTurnsThem) {
  files_.Write("sfa.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n*BOUNDARY_PRESCRIBED_MOTION_NODE\n"
               "1,3,0,10,-1.0\n*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,2,0,11,-1.0\n"
               "*DEFINE_CURVE\n10,0,-1.0\n0.,0.\n1.,1.\n2.,3.\n"
               "*DEFINE_CURVE\n11,0,-2.0\n2.,0.\n1.,1.\n0.,3.\n*END\n");
  const std::string out = Run("sfa.k", 1);
  EXPECT_THAT(out, HasSubstr("\nsfa.k:13: error 200305: *DEFINE_CURVE 10: its abscissae A1, scaled "
                             "by SFA -1, do not rise, -1 at line 13 following 0 at line 12: "
                             "/FUNCT 10 keeps them in the deck's order, where they are to stand "
                             "in rising order.\n"))
      << out;
  EXPECT_THAT(out, Not(HasSubstr("*DEFINE_CURVE 11"))) << out;
  // A table's values likewise.
  files_.Write("sfa.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*DEFINE_TABLE\n20,-1.0\n0.0\n0.01\n"
               "*DEFINE_CURVE\n21\n0,0\n1,1\n*DEFINE_CURVE\n22\n0,0\n1,2\n*PART\np\n1,1,1\n"
               "*SECTION_SHELL\n1\n1.,1.,1.,1.\n*MAT_PIECEWISE_LINEAR_PLASTICITY\n"
               "1,7.8e-9,210000.,0.3,200.\n,,20\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n");
  EXPECT_THAT(Run("sfa.k", 1),
              HasSubstr("\nsfa.k:7: error 200305: *DEFINE_TABLE 20: its values VALUE, scaled by "
                        "SFA -1, do not rise, -0.01 at line 7 following 0 at line 6: /TABLE/1 20 "
                        "keeps them in the deck's order"));
}

// A belt's mass is MPUL for each unit of its length; the shell belts' law takes a density, which
// MPUL is not, and nothing gives the width that would make the one the other: told, once for each
// material, where it gives a mass.
TEST_F(Starter, TellsTheMassPerLengthOfABeltThatItsShellsTakeAsTheirDensity) {
  const std::string kBelt =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,1,2,3,4\n*PART\nbelt\n1,1,5\n*PART\nstrap\n2,1,5\n"
      "*SECTION_SHELL\n1,16\n1.2\n*DEFINE_CURVE\n11\n0.0,0.0\n1.0,5.0\n";
  for (const std::string mass : {"1.5e-6", "0"}) {
    SCOPED_TRACE(mass);
    files_.Write("belt.k", kBelt + "*MAT_SEATBELT\n5," + mass + ",11\n*END\n");
    const std::string out = Run("--write belt.qrn belt.k", mass == "0" ? 0 : 1);
    const std::string told =
        "\nbelt.k:26: error 200312: *MAT_SEATBELT 5: its MPUL 1.5e-06 is the belt's mass per unit "
        "length, and /MAT/LAW119 5 of the shells of part 1 (belt) takes it as it stands as their "
        "density RHO_I, a mass per volume: each shell weighs it times its thickness and its area, "
        "where LS-DYNA gives the belt that mass for each unit of its length.\n";
    if (mass == "0") {
      EXPECT_THAT(out, Not(HasSubstr("200312"))) << out;
    } else {
      EXPECT_THAT(out, HasSubstr(told)) << out;
      // Once for the material, whose two parts share it.
      EXPECT_EQ(out.find("200312"), out.rfind("200312")) << out;
    }
  }
}

// The instances of one keyword that a message is about are told together, at the deck's first,
// with the others by id or line, in the deck's order: twenty named, the rest counted, the lines
// of the first five. Each row is a keyword of 25 such cards, or of two.
TEST_F(Starter, CountsTheInstancesOfAKeywordInOneMessage) {
  struct Row {
    std::string file;
    std::string deck;
    int exit;
    std::vector<std::string> told;
    std::vector<std::string> untold;
  };
  const std::string shell_model = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n";

  // 25 laws of a negative RO, and two shell sections of negative thicknesses.
  std::string negatives = shell_model;
  for (int i = 1; i <= 25; ++i) {
    negatives += "*PART\np\n" + std::to_string(i) + "," + std::to_string(i % 2 + 1) + "," +
                 std::to_string(i) + "\n*ELEMENT_SHELL\n" + std::to_string(i) + "," +
                 std::to_string(i) + ",1,2,3,4\n*MAT_PIECEWISE_LINEAR_PLASTICITY\n" +
                 std::to_string(i) + ",-7.8e-6,210.,0.3,0.2\n";
  }
  negatives += "*SECTION_SHELL\n1\n-1.,-1.,-1.,-1.\n*SECTION_SHELL\n2\n-2.,-2.,-2.,-2.\n*END\n";

  // 25 laws, each naming its own curve that goes back; two titled curves; two tables.
  std::string falls = shell_model + "*SECTION_SHELL\n1\n1.,1.,1.,1.\n";
  for (int i = 1; i <= 25; ++i) {
    const std::string id = std::to_string(i), curve = std::to_string(100 + i);
    falls += "*PART\np\n" + id + ",1," + id + "\n*ELEMENT_SHELL\n" + id + "," + id +
             ",1,2,3,4\n*MAT_PIECEWISE_LINEAR_PLASTICITY\n" + id + ",7.8e-6,210.,0.3,0.2\n,," +
             curve + "\n*DEFINE_CURVE\n" + curve + "\n0.,200.\n2.,300.\n1.,400.\n";
  }
  falls +=
      "*DEFINE_CURVE_TITLE\nt\n300\n0.,1.\n2.,2.\n1.,3.\n*DEFINE_CURVE_TITLE\nt\n301\n0.,1.\n"
      "2.,2.\n1.,3.\n*LOAD_NODE_POINT\n1,1,300\n1,2,301\n";
  for (const std::string table : {"400", "500"}) {
    falls += "*DEFINE_TABLE\n" + table + "\n0.01\n0.001\n*DEFINE_CURVE\n" + table + "1\n0,0\n1,1\n" +
             "*DEFINE_CURVE\n" + table + "2\n0,0\n1,2\n";
  }
  falls += "*END\n";

  // 25 motions of nodes that a support holds fixed.
  std::string held = shell_model +
                     "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n*MAT_ELASTIC\n"
                     "1,7.8e-6,210.,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*DEFINE_CURVE\n9\n0,0\n1,1\n"
                     "*NODE\n";
  for (int i = 1; i <= 25; ++i) held += std::to_string(100 + i) + "," + std::to_string(i) + ".,5.\n";
  for (int i = 1; i <= 25; ++i) {
    const std::string node = std::to_string(100 + i);
    held += "*BOUNDARY_SPC_NODE\n" + node + ",0,1\n*BOUNDARY_PRESCRIBED_MOTION_NODE\n" + node +
            ",1,2,9\n";
  }
  held += "*END\n";

  // 25 node transforms of sets whose nodes only the set pass lists.
  std::string transforms =
      "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n101,0.0,0.0,2.0\n102,1.0,0.0,2.0\n"
      "103,0.0,1.0,2.0\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n"
      "1,7800.0,2.1e11,0.3\n*ELEMENT_SHELL\n1,1,101,102,103,103\n*DEFINE_BOX\n1,-1,1,-1,1,-1,5\n"
      "*DEFINE_TRANSFORMATION\n6\nTRANSL,0,0,10\n";
  for (int set = 61; set <= 85; ++set)
    transforms += "*SET_NODE_GENERAL\n" + std::to_string(set) + "\nBOX,1\n";
  transforms += "*NODE_TRANSFORM\n";
  for (int set = 61; set <= 85; ++set) transforms += "6," + std::to_string(set) + "\n";
  transforms += "*DEFINE_COORDINATE_NODES\n3,101,102,103,0\n*END\n";

  // 25 planar walls and a cylinder in a transformed include.
  std::string part = "*KEYWORD\n*NODE\n101,0.0,0.0,2.0\n";
  for (int i = 1; i <= 25; ++i)
    part += Printf("*RIGIDWALL_PLANAR\n0\n0.0,0.0,%d.0,0.0,0.0,%d.0\n", i, i + 1);
  files_.Write("part.k",
               part + "*RIGIDWALL_GEOMETRIC_CYLINDER\n0\n1.0,0.0,2.0,1.0,0.0,3.0\n0.5\n*END\n");

  // 25 cards of strains by surfaces of shells whose block part has no property.
  std::string block = "/NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n/PART/96\nbare\n         0"
                      "         0\n";
  std::string strains = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n";
  for (int shell = 35; shell < 60; ++shell) {
    block += Printf("/SHELL/96\n%10d         1         2         3         4\n", shell);
    strains += Printf("*INITIAL_STRAIN_SHELL\n%d,0\n0.01,0.,0.,0.,0.,0.,-0.5\n"
                      "0.02,0.,0.,0.,0.,0.,0.5\n",
                      shell);
  }
  WriteDeck("block.qrn", block);
  strains += "*END\n";

  // 25 thick-shell sections that a thickness change does not reach, in falling order of their ids.
  std::string thick =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*CONTROL_SHELL\n20.0,1,0,2,2\n*MAT_ELASTIC\n"
      "1,7.8e-6,210.,0.3\n";
  for (int i = 25; i >= 1; --i)
    thick += Printf("*PART\np\n%d,%d,1\n*SECTION_TSHELL\n%d,2,,3\n*ELEMENT_TSHELL\n"
                    "%d,%d,1,2,3,4,5,6,7,8\n",
                    i, i, i, i, i);
  thick += kUnitCubeNodes;

  // 25 finite walls of an edge of no length, and one of a normal of no length.
  std::string planes = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n";
  for (int i = 1; i <= 25; ++i) planes += "*RIGIDWALL_PLANAR_FINITE\n0\n0,0,0,0,0,1\n0,0,0,1.0,1.0\n";
  planes += "*RIGIDWALL_PLANAR_FINITE\n0\n0,0,0,0,0,0\n1,0,0,1.0,1.0\n*END\n";

  // 25 loads of rigid bodies that name no part.
  std::string blank = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*DEFINE_CURVE\n9\n0,0\n";
  for (int i = 1; i <= 25; ++i) blank += "*LOAD_RIGID_BODY\n0,1,9\n";
  blank += "*END\n";

  for (const Row& row : std::vector<Row>{
           {"negatives.k",
            negatives,
            1,
            {"\nnegatives.k:15: error 200306: *MAT_PIECEWISE_LINEAR_PLASTICITY 1: its RO -7.8e-06 "
             "is negative, and /MAT/LAW44 1 takes it as it stands in RHO_I, where a density is "
             "positive. 25 cards give it: 1 at line 15, 2 at line 22, 3 at line 29, 4 at line 36, "
             "5 at line 43, 6, 7, ",
             ", 20 and 5 more.",
             "negatives.k:186: error 200306: *SECTION_SHELL 1: its T1 -1 is negative",
             " 2 cards give it: 1 at line 186 and 2 at line 189 (-2).", "Summary: errors 2,"},
            {"*MAT_PIECEWISE_LINEAR_PLASTICITY 2: its RO"}},
           {"falls.k",
            falls,
            1,
            {"\nfalls.k:24: error 200305: *DEFINE_CURVE 101: its abscissae A1 do not rise, 1 at "
             "line 24 following 2 at line 23: /FUNCT 101 keeps them in the deck's order, where "
             "they are to stand in rising order. 25 cards give it: 101 at line 24, 102 at line "
             "37, 103 at line 50, 104 at line 63, 105 at line 76, 106, 107, ",
             ", 120 and 5 more.\n",
             "\nfalls.k:342: error 200305: *DEFINE_CURVE_TITLE 300 (t): its abscissae A1 do not "
             "rise, 1 at line 342 following 2 at line 341: /FUNCT 300 keeps them in the deck's "
             "order, where they are to stand in rising order. 2 cards give it: 300 at line 342 "
             "and 301 at line 348.\n",
             "\nfalls.k:355: error 200305: *DEFINE_TABLE 400: its values VALUE do not rise, 0.001 "
             "at line 355 following 0.01 at line 354: /TABLE/1 400 keeps them in the deck's "
             "order, where they are to stand in rising order. 2 cards give it: 400 at line 355 "
             "and 500 at line 367.\n",
             "Summary: errors 3, warnings 0,"},
            {"*DEFINE_CURVE 102: its abscissae"}},
           {"held.k",
            held,
            0,
            {"\nheld.k:52: warning 200308: *BOUNDARY_PRESCRIBED_MOTION_NODE moves node 101 in x, "
             "where *BOUNDARY_SPC_NODE at line 50 of held.k holds it fixed: both are written, as "
             "/IMPDISP 26 and /BCS 1, two conditions on one direction of a node. 25 cards give "
             "it: at line 52, at line 56 (node 102 and line 54), at line 60 (node 103 and line "
             "58), ",
             " (node 120 and line 126) and 5 more.\n", "Summary: errors 0, warnings 1,"},
            {}},
           {"moved.k",
            transforms,
            0,
            {"\nmoved.k:99: warning 200291: *NODE_TRANSFORM moves the nodes of *SET_NODE_GENERAL "
             "61, of which the conversion lists those that its BOX option selects only in its set "
             "pass: ",
             " which the solver moves. 25 cards give it: at line 99, at line 100 (set 62), at line "
             "101 (set 63), ",
             ", at line 118 (set 80) and 5 more.\n", "Summary: errors 0, warnings 1,"},
            {}},
           {"walls.k",
            "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*INCLUDE_TRANSFORM\npart.k\n0,0,0,0,0,0,0\n0\n"
            "1.0,1.0,0.001\n5\n*DEFINE_TRANSFORMATION\n5\nTRANSL,0,0,10\n*END\n",
            0,
            {"\npart.k:5: warning 200292: *RIGIDWALL_PLANAR stands in *INCLUDE_TRANSFORM 1 "
             "(part.k), whose transformation 5 moves it with the include's nodes in LS-DYNA: "
             "/RWALL/PLANE 1 is written in the include's sub-model at the points that the card "
             "gives, which the solver is taken to move with the sub-model, as it moves the "
             "sub-model's nodes, skews, frames and boxes. 25 cards give it: at line 5, at line 8 "
             "(/RWALL/PLANE 2), at line 11 (/RWALL/PLANE 3), ",
             ", at line 62 (/RWALL/PLANE 20) and 5 more.\n",
             "\npart.k:80: warning 200292: *RIGIDWALL_GEOMETRIC_CYLINDER stands in "
             "*INCLUDE_TRANSFORM 1 (part.k), whose transformation 5 moves it ",
             "Summary: errors 0, warnings 2,"},
            {}},
           {"strains.k",
            strains,
            1,
            {"\nstrains.k:7: error 200296: *INITIAL_STRAIN_SHELL: shell 35 takes its points "
             "through the thickness from the block deck's /PART 96, which has no property, and so "
             "has none: the strains of its two surfaces are written at no point; so are those of "
             "25 shells of 25 cards of its keyword in all. They are 35 at line 7, 36 at line 11, "
             "37 at line 15, 38 at line 19, 39 at line 23, 40, 41, ",
             ", 54 and 5 more.\n", "Summary: errors 1, warnings 0,"},
            {}},
           {"blank.k",
            blank,
            1,
            {"\nblank.k:8: error 200314: *LOAD_RIGID_BODY names no part in its field PID; it and "
             "the other cards of its keyword that leave the field so, 25 in all, are not "
             "converted. They are at line 8, at line 10, at line 12, at line 14, at line 16, ",
             " and 5 more.\n", "Summary: errors 1,"},
            {"200309"}},
           {"planes.k",
            planes,
            1,
            {"\nplanes.k:7: error 200310: *RIGIDWALL_PLANAR_FINITE: its edge l, from XT, YT, ZT to "
             "XHEV, YHEV, ZHEV, has no length, so the wall has no plane and holds nothing; it was "
             "not converted. 25 cards give it: at line 7, at line 11, at line 15, at line 19, at "
             "line 23, ",
             " and 5 more.\n",
             "\nplanes.k:107: error 200310: *RIGIDWALL_PLANAR_FINITE: its normal, from XT, YT, ZT "
             "to XH, YH, ZH, has no length, so the wall has no plane and holds nothing; it was not "
             "converted.\n",
             "Summary: errors 2, warnings 0, keyword instances not converted 26,"},
            {}},
           {"thick.k",
            thick,
            0,
            {"\nthick.k:5: warning 200273: *CONTROL_SHELL: ISTUPD 2 changes the thickness of "
             "thick shells of ELFORM 1 and 2 with their membrane strain, which the thick-shell "
             "properties have no field for: the thick shells of those forms, the first of them "
             "the /PROP/TYPE20 25 of part 25 (p), are converted without it. They are those of 25 "
             "sections: 25 at line 12, 24 at line 19, 23 at line 26, 22 at line 33, 21 at line "
             "40, 20, 19, ",
             ", 7, 6 and 5 more.\n", "Summary: errors 0, warnings 2,"},
            {}},
       }) {
    SCOPED_TRACE(row.file);
    files_.Write(row.file, row.deck);
    const std::string out = Run(row.file, row.exit);
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    for (const std::string& untold : row.untold) EXPECT_THAT(out, Not(HasSubstr(untold))) << out;
  }
}

// A card converted without several ids that its field names, which the deck lacks, is told once,
// naming every one, at the line of the first; with the lines of each where they stand on more;
// the cards of a keyword that do so are counted, each with its ids.
TEST_F(Starter, NamesEveryIdThatACardConvertedWithoutThemLacksInOneMessage) {
  for (const auto& [plies, told] : std::vector<std::pair<std::string, std::string>>{
           {"91,1.,0.,,92,1.,0.\n",
            "composite.k:22: error 200220: *PART_COMPOSITE 2 (c) names material 91, which does not "
            "exist, in its field MID; 2 of the material ids that it names there do not exist, and "
            "it is converted without them. They are on line 22: 91 (MID1 of ply 1) and 92 (MID2 "
            "of ply 2).\n"},
           {"91,1.,0.,,92,1.,0.\n93,1.,0.,,1,1.,0.\n",
            "composite.k:22: error 200220: *PART_COMPOSITE 2 (c) names material 91, which does not "
            "exist, in its field MID; 3 of the material ids that it names there do not exist, and "
            "it is converted without them. They are 91 at line 22 (MID1 of ply 1), 92 at line 22 "
            "(MID2 of ply 2) and 93 at line 23 (MID1 of ply 3).\n"},
           // With another card of its keyword, the count names each card's ids.
           {"91,1.,0.,,92,1.,0.\n93,1.,0.\n*PART_COMPOSITE\nd\n3\n94,1.,0.,,95,1.,0.\n",
            "composite.k:22: error 200186: *PART_COMPOSITE 2 (c) names material 91, which does not "
            "exist; it and the other cards of its keyword that name a material that does not "
            "exist, 2 in all, are converted without it; the field is MID1 or MID2. They are 2 at "
            "line 22 (materials 91 in MID1 of ply 1, 92 in MID2 "
            "of ply 2 and 93 in MID1 of ply 3) and 3 at line 27 (materials 94 in MID1 of ply 1 "
            "and 95 in MID2 of ply 2).\n"},
       }) {
    files_.Write("composite.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\np\n"
                 "1,1,1\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n"
                 "*ELEMENT_SHELL\n1,1,1,2,3,4\n*PART_COMPOSITE\nc\n2\n" +
                     plies + "*END\n");
    const std::string out = Run("composite.k", 1);
    EXPECT_THAT(out, HasSubstr("\n" + told)) << out;
    EXPECT_THAT(out, Not(HasSubstr("200185"))) << out;
  }
}

// A part of the block deck is no rigid body of the deck: every card that takes one says so in the
// same words, whatever its family.
TEST_F(Starter, TellsABlockPartWhereARigidBodyIsTakenInOneWording) {
  WriteDeck("block.qrn", "/NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n/PART/96\nbare\n         0"
                         "         0\n/SHELL/96\n        35         1         2         3         4\n");
  const std::string block_part =
      "part 96, which is a part of the block deck, and no rigid part of the LS-DYNA deck, which "
      "alone give the rigid bodies that such a card acts on";
  for (const auto& [card, told] : std::vector<std::pair<std::string, std::string>>{
           {"*LOAD_RIGID_BODY\n96,1,9",
            "error 200004: *LOAD_RIGID_BODY was not converted: PID names " + block_part + "."},
           {"*BOUNDARY_PRESCRIBED_MOTION_RIGID\n96,1,0,9",
            "error 200004: *BOUNDARY_PRESCRIBED_MOTION_RIGID was not converted: PID names " +
                block_part + "."},
           {"*INITIAL_VELOCITY_RIGID_BODY\n96,1.",
            "error 200004: *INITIAL_VELOCITY_RIGID_BODY was not converted: PID names " + block_part +
                "."},
           {"*DAMPING_RELATIVE\n0.1,9,96",
            "error 200080: *DAMPING_RELATIVE: PIDRB names " + block_part +
                "; the damping is converted relative to the ground."},
           {"*CONSTRAINED_EXTRA_NODES_NODE\n96,11",
            "error 200004: *CONSTRAINED_EXTRA_NODES_NODE was not converted: PID names " + block_part +
                "."},
           {"*CONSTRAINED_RIGID_BODIES\n96,1",
            "error 200004: *CONSTRAINED_RIGID_BODIES was not converted: PIDL names " + block_part +
                "."},
       }) {
    SCOPED_TRACE(card);
    files_.Write("rigid.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n*NODE\n11,0,0,0\n"
                 "12,1,0,0\n13,1,1,0\n*PART\nr\n1,1,1\n*SECTION_SHELL\n1\n1.\n*MAT_RIGID\n"
                 "1,7.8e-6,210.,0.3\n*ELEMENT_SHELL\n2,1,11,12,13,13\n*DEFINE_CURVE\n9\n0,0\n1,1\n" +
                     card + "\n*END\n");
    const std::string out = Run("rigid.k", 1);
    EXPECT_THAT(out, HasSubstr("\nrigid.k:25: " + told + "\n")) << out;
  }
}

// Each name of a written deck's comment line stands over its column: it ends where the values of
// the card below end, or begins where one set to the left begins. A list that runs on past the
// names (the variables of a history) is not asked.
TEST_F(Starter, WritesEachColumnNameOverItsColumn) {
  const auto off_their_columns = [](const std::string& written) {
    std::vector<std::string> off;
    std::istringstream lines(written);
    std::string line, header, keyword;
    while (std::getline(lines, line)) {
      if (line.starts_with("/")) keyword = line;
      const bool is_header = line.starts_with("#");
      if (!is_header && !header.empty()) {
        std::set<size_t> starts, ends;
        for (size_t at = 1; at < header.size(); ++at) {
          if (header[at] == ' ') continue;
          if (header[at - 1] == ' ' || header[at - 1] == '#') starts.insert(at);
          if (at + 1 == header.size() || header[at + 1] == ' ') ends.insert(at + 1);
        }
        for (size_t at = 0; at < line.size() && at < header.size(); ++at) {
          if (line[at] == ' ') continue;
          const size_t begin = at;
          while (at < line.size() && line[at] != ' ') ++at;
          if (ends.contains(at) || starts.contains(begin) || starts.contains(begin + 1) ||
              (begin > 0 && starts.contains(begin - 1)))
            continue;
          off.push_back(keyword + "\n" + header + "\n" + line);
          break;
        }
      }
      header = is_header ? line : std::string();
    }
    return off;
  };
  files_.Write("sandwich.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PART\np\n1,1,1\n*SECTION_SHELL\n"
               "1,2,1.0,3,1,0,1\n1.0\n0,45,90\n*MAT_ORTHOTROPIC_ELASTIC\n"
               "1,1.5e-6,140.0,10.0,10.0,0.3,0.3,0.3\n5.0,5.0,5.0,0\n0,0,0,1,0,0\n0,1,0,0,0,1\n"
               "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
               "*SET_NODE_LIST\n5\n1,2\n*DATABASE_CROSS_SECTION_SET\n5\n*END\n");
  for (const auto& [deck, holds] : std::vector<std::pair<std::string, std::string>>{
           {"sandwich.k", "\n/PROP/SH_SANDW/1\n"}, {Example("bracket.k"), "\n/PROP/TYPE25/3\n"}}) {
    SCOPED_TRACE(deck);
    Run("--write written.qrn " + deck);
    const std::string written = Written("written.qrn");
    ASSERT_THAT(written, HasSubstr(holds)) << written;
    EXPECT_THAT(off_their_columns(written), testing::IsEmpty());
  }
}

// A collected element set is the whole of its pieces: an initial state gives its values to the
// elements of each piece, and a box of any piece is told, as it is of the first.
TEST_F(Starter, TakesEveryPieceOfACollectedElementSet) {
  struct Row {
    std::string name;
    std::string pieces;
    std::vector<std::string> stressed;  // the shells of the initial state, in the written order
    bool box_told;
  };
  for (const Row& row : std::vector<Row>{
           {"lists",
            "*SET_SHELL_LIST_COLLECT\n5\n1\n*SET_SHELL_LIST_COLLECT\n5\n2\n",
            {"1", "2"},
            false},
           {"a box in the second piece",
            "*SET_SHELL_GENERAL_COLLECT\n5\nELEM,1\n*SET_SHELL_GENERAL_COLLECT\n5\nBOX,7\n",
            {"1"},
            true},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("collected.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n5,2\n6,2,1\n"
                 "*PART\np\n1,1,1\n*SECTION_SHELL\n1,2\n1.,1.,1.,1.\n*MAT_ELASTIC\n"
                 "1,7.8e-6,210.,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,1,2,5,6,3\n"
                 "*DEFINE_BOX\n7,1.5,2.5,-1,2,-1,1\n" +
                     row.pieces +
                     "*DATABASE_HISTORY_SHELL_SET\n5\n*INITIAL_STRESS_SHELL_SET\n5,1,1\n"
                     "0.0,10.0,20.0,30.0\n*END\n");
    const std::string out = Run("--write collected.qrn collected.k", row.box_told ? 1 : 0);
    const std::string written = Written("collected.qrn");
    std::vector<std::string> stressed;
    std::istringstream lines(written.substr(written.find("\n/INISHE/")));
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("# shell_ID") || !std::getline(lines, line)) continue;
      std::istringstream words(line);
      stressed.emplace_back();
      words >> stressed.back();
    }
    EXPECT_EQ(stressed, row.stressed) << written;
    // The history lists what the pieces list.
    EXPECT_THAT(WrittenColumn(written, "/TH/SHEL/3", "elem_ID"),
                testing::ElementsAreArray(row.box_told ? std::vector<double>{1}
                                                       : std::vector<double>{1, 2}))
        << written;
    const std::string told =
        "collected.k:33: error 200132: *INITIAL_STRESS_SHELL_SET names "
        "*SET_SHELL_GENERAL_COLLECT 5, which selects by boxes";
    if (row.box_told) {
      EXPECT_THAT(out, HasSubstr(told)) << out;
    } else {
      EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 0,")) << out;
    }
  }
}

// A motion that meets another condition on several nodes names the first and counts the others;
// a rotation of a rigid part that its material holds names the rotational constraint, CON2.
TEST_F(Starter, CountsTheNodesOfAMotionThatAnotherConditionHolds) {
  for (const auto& [moved, told] : std::vector<std::pair<std::string, std::string>>{
           {"5,9,10", "node 9 (and 1 more node) in x, where *BOUNDARY_SPC_SET at line 30"},
           {"9,10,11", "node 9 (and 2 more nodes) in x, where *BOUNDARY_SPC_SET at line 30"}}) {
    SCOPED_TRACE(moved);
    files_.Write("held.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,5.\n"
                 "*ELEMENT_SHELL\n1,5,1,2,3,4\n*PART\npole\n5,5,5\n*SECTION_SHELL\n5\n"
                 "1.,1.,1.,1.\n*MAT_RIGID\n5,7.8e-6,210.,0.3\n1.,0,7\n"
                 "*BOUNDARY_PRESCRIBED_MOTION_RIGID\n5,5,0,10,1.0\n*SET_NODE_LIST\n7\n" +
                     moved +
                     "\n*SET_NODE_LIST\n8\n9,10,11\n*BOUNDARY_SPC_SET\n8,0,1,1,1\n"
                     "*BOUNDARY_PRESCRIBED_MOTION_SET\n7,1,0,10,1.0\n*DEFINE_CURVE\n10\n0.,0.\n"
                     "1.,1.\n*NODE\n9,2.\n10,3.\n11,4.\n*END\n");
    const std::string out = Run("held.k");
    EXPECT_THAT(out, HasSubstr("\nheld.k:22: warning 200308: *BOUNDARY_PRESCRIBED_MOTION_RIGID "
                               "moves part 5, whose main node is 12, in rotation x, where "
                               "*MAT_RIGID 5 at line 20 of held.k holds it fixed by CON2: both are "
                               "written, as /IMPVEL 3 and /BCS 1, two conditions on one direction "
                               "of a node.\n"))
        << out;
    EXPECT_THAT(out, HasSubstr("\nheld.k:32: warning 200308: *BOUNDARY_PRESCRIBED_MOTION_SET "
                               "moves " +
                               told + " of held.k holds them fixed: both are written, as /IMPVEL "
                               "4 and /BCS 2, two conditions on one direction of a node.\n"))
        << out;
  }
}

// A card of an included file that a second include of the file repeats: the message says of the
// first copy that it is converted before it names the include of the second.
TEST_F(Starter, SaysOfTheFirstCopyOfARepeatedCardThatItIsConvertedBeforeNamingTheSecond) {
  files_.Write("c.k", "*KEYWORD\n*DEFINE_CURVE\n61\n0.0,0.0\n1.0,1.0\n*END\n");
  const std::string include = "*INCLUDE_TRANSFORM\nc.k\n0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n0\n";
  files_.Write("twice.k", "*KEYWORD\n" + include + include + "*END\n");
  const std::string out = Run("twice.k", 1);
  EXPECT_THAT(out, HasSubstr("\nc.k:3: error 200023: *DEFINE_CURVE 61 is defined more than once; "
                             "the first is at line 3 of c.k as included at line 3 of twice.k, "
                             "which is converted; this copy is included at line 9 of twice.k, "
                             "and this one is not.\n"))
      << out;
}

// An edge l that leans off the wall's normal by more than the round-off of its coordinates gives
// the wall a plane: the wall is written, with its edge's part in that plane.
TEST_F(Starter, KeepsAPlanarWallWhoseEdgeLeansOffItsNormalBeyondRoundOff) {
  files_.Write("wall.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n*RIGIDWALL_PLANAR_FINITE\n0\n"
                         "0,0,0,0,0,1\n1.5e-12,0,1,1.0,1.0\n*END\n");
  const std::string out = Run("--write wall.qrn wall.k");
  EXPECT_THAT(out, Not(HasSubstr("200310"))) << out;
  EXPECT_THAT(out, HasSubstr("\nwall.k:8: warning 200240: *RIGIDWALL_PLANAR_FINITE: its edge vector "
                             "l, from XT, YT, ZT to XHEV, YHEV, ZHEV, is not perpendicular to the "
                             "normal"))
      << out;
  EXPECT_THAT(Written("wall.qrn"), HasSubstr("/RWALL/")) << out;
}

// A rigid part that *CONSTRAINED_RIGID_BODIES joins to another body takes that body's mass: its
// density of 0 is no error where a part of the body weighs, and is one where none does.
TEST_F(Starter, TakesTheMassOfARigidBodyFromThePartsJoinedToIt) {
  const std::string kDeck =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n7,1.,1.,1.\n*PART\na\n1,1,1\n*PART\nb\n2,1,2\n*SECTION_SHELL\n1\n1.\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7\n*MAT_RIGID\n2,0.,210.,0.3\n";
  struct Case {
    std::string name;
    std::string cards;
    bool is_told;
  };
  for (const Case& c : {Case{"joined to a body that weighs",
                             "*MAT_RIGID\n1,7.8e-6,210.,0.3\n"
                             "*CONSTRAINED_RIGID_BODIES\n1,2\n",
                             false},
                        Case{"the body's main part",
                             "*MAT_RIGID\n1,7.8e-6,210.,0.3\n"
                             "*CONSTRAINED_RIGID_BODIES\n2,1\n",
                             false},
                        Case{"joined to a body of no mass either",
                             "*MAT_RIGID\n1,0.,210.,0.3\n"
                             "*CONSTRAINED_RIGID_BODIES\n1,2\n",
                             true},
                        Case{"alone", "*MAT_RIGID\n1,7.8e-6,210.,0.3\n", true}}) {
    SCOPED_TRACE(c.name);
    files_.Write("joined.k", kDeck + c.cards + "*END\n");
    const std::string out = Run("--mesh --write joined.qrn joined.k", c.is_told ? 1 : 0);
    const std::string told = "\njoined.k:25: error 200311: *MAT_RIGID 2: its RO is 0, and ";
    if (c.is_told) {
      EXPECT_THAT(out, HasSubstr(told)) << out;
    } else {
      EXPECT_THAT(out, Not(HasSubstr("200311"))) << out;
    }
  }
}

// A rigid part of *PART_INERTIA takes its mass from there, and its shells' thickness, which would
// give them their mass, is no error at 0; a deformable part's is.
TEST_F(Starter, TakesNoThicknessOfTheShellsOfARigidPartOfGivenInertia) {
  for (const std::string material :
       {"*MAT_RIGID\n1,7.8e-6,210.,0.3\n", "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n"}) {
    SCOPED_TRACE(material);
    files_.Write("lid.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
                 "*PART_INERTIA_TITLE\nlid\n1,1,1\n0.,0.,0.,1.e-3\n1.,0.,0.,1.,0.,1.\n0.,0.,0.\n"
                 "*SECTION_SHELL_TITLE\nthin\n1\n0.\n" + material +
                 "*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n");
    const bool is_rigid = material.starts_with("*MAT_RIGID");
    const std::string out = Run("--mesh --write lid.qrn lid.k", is_rigid ? 0 : 1);
    const std::string told = "\nlid.k:18: error 200311: *SECTION_SHELL_TITLE 1 (thin): its T1 is 0, "
                             "and /PROP/TYPE1 1 takes it as it stands in THICK";
    if (is_rigid) {
      EXPECT_THAT(out, Not(HasSubstr("200311"))) << out;
    } else {
      EXPECT_THAT(out, HasSubstr(told)) << out;
    }
  }
}

// A rigid part does not deform, and its *HOURGLASS changes nothing: neither told nor counted as
// not converted, where a deformable part's of the same card is, as a card that shells alone name.
TEST_F(Starter, TakesTheHourglassCardOfARigidPartAsOfNoEffect) {
  const std::string kDeck =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\nlid\n"
      "1,1,1,,5\n*SECTION_SHELL\n1\n1.\n*HOURGLASS_TITLE\nstiff\n5,4,0.05\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  for (const std::string material : {"*MAT_RIGID_TITLE\nlid\n", "*MAT_ELASTIC_TITLE\nplate\n"}) {
    SCOPED_TRACE(material);
    files_.Write("hourglass.k", kDeck + material + "1,7.8e-6,210.,0.3\n*END\n");
    const std::string out = Run("--write hourglass.qrn hourglass.k");
    if (material.starts_with("*MAT_RIGID")) {
      EXPECT_THAT(out, Not(HasSubstr("*HOURGLASS_TITLE 5 (stiff)"))) << out;
      EXPECT_THAT(out, HasSubstr("keyword instances not converted 0,")) << out;
    } else {
      EXPECT_THAT(out, HasSubstr("\nhourglass.k:16: warning 200320: *HOURGLASS_TITLE 5 (stiff) made "
                                 "nothing in the model: only the properties of under-integrated "
                                 "solids take an hourglass card, and none of those of the parts "
                                 "that name it (part 1 (lid)) has a place for its IHQ 4, QM 0.05, "
                                 "which are not converted.\n"))
          << out;
      EXPECT_THAT(out, HasSubstr("keyword instances not converted 1,")) << out;
    }
  }
}

// A strain card of a single shell without points is told alone: no count of the card's shells and
// no roll of them, which name one shell more than once.
TEST_F(Starter, TellsTheStrainsOfASingleShellWithoutPointsWithoutACount) {
  WriteDeck("block.qrn",
            "/NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n/PART/96\nbare\n         0"
            "         0\n/SHELL/96\n        35         1         2         3         4\n");
  files_.Write("strains.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n"
               "*INITIAL_STRAIN_SHELL\n35,0\n0.01,0.,0.,0.,0.,0.,-0.5\n"
               "0.02,0.,0.,0.,0.,0.,0.5\n*END\n");
  const std::string out = Run("strains.k", 1);
  EXPECT_THAT(out, HasSubstr("\nstrains.k:7: error 200296: *INITIAL_STRAIN_SHELL: shell 35 takes "
                             "its points through the thickness from the block deck's /PART 96, "
                             "which has no property, and so has none: the strains of its two "
                             "surfaces are written at no point.\n"))
      << out;
}

// A mirror and a placement by six points or nodes move what the conversion computes from the
// nodes of their include as the solver moves the nodes: a nodal rigid body of node 1 (0, 0, 0.002)
// of the main deck and node 101 (0, 0, 2) of the include has its main node at their mean. A row
// that gives no plane or frame is told, and the nodes are taken as the other rows place them.
TEST_F(Starter, FollowsAMirrorAndAPlacementBySixPointsOfAnIncludeWhereTheSolverPlacesItsNodes) {
  struct Case {
    std::string rows;       // of *DEFINE_TRANSFORMATION 5
    std::string main_node;  // as the listing gives /NODE 102
    std::string told;
  };
  // Points 1 to 3 give the deck's axes at the origin, 4 to 6 a frame at (5, 0, 0) whose x runs
  // along y and whose z along x: node 101 goes to (7, 0, 0).
  const std::string kPoints =
      "POINT,1,0,0,0\nPOINT,2,1,0,0\nPOINT,3,0,1,0\nPOINT,4,5,0,0\nPOINT,5,5,1,0\n"
      "POINT,6,5,0,1\n";
  for (const Case& c : {
           // The plane through (1, 0, 0) normal to the line to (1, 0, 1): z 0.
           Case{"MIRROR,1,0,0,1,0,1\n", "in 0:  0.0000000E+00  0.0000000E+00 -9.9900000E-01", ""},
           Case{kPoints + "POS6P,1,2,3,4,5,6\n",
                "in 0:  3.5000000E+00  0.0000000E+00  1.0000000E-03", ""},
           // Nodes 11 to 16 of the main deck stand at points 1 to 6.
           Case{"POS6N,11,12,13,14,15,16\n", "in 0:  3.5000000E+00  0.0000000E+00  1.0000000E-03",
                ""},
           // Points on a line give no frame.
           Case{"POINT,1,0,0,0\nPOINT,2,1,0,0\nPOINT,3,2,0,0\nPOS6P,1,2,3,1,2,3\n",
                "in 0:  0.0000000E+00  0.0000000E+00  1.0010000E+00",
                "moved.k:21: warning 200290: *DEFINE_TRANSFORMATION 5 moves the nodes of "
                "*INCLUDE_TRANSFORM 1 (part.k) by POS6P, whose points give"},
           Case{"MIRROR,1,0,0,1,0,0\n", "in 0:  0.0000000E+00  0.0000000E+00  1.0010000E+00",
                "moved.k:18: warning 200290: *DEFINE_TRANSFORMATION 5 moves the nodes of "
                "*INCLUDE_TRANSFORM 1 (part.k) by MIRROR, whose points give"},
           // Three points give a frame where the third stands off the line of the first two by
           // more than 1e-12 of the square of their larger distance, and none at 1e-12.
           Case{"POINT,1,0,0,0\nPOINT,2,1,0,0\nPOINT,3,0,1.5e-12,0\nPOINT,4,5,0,0\nPOINT,5,5,1,0\n"
                "POINT,6,5,0,1\nPOS6P,1,2,3,4,5,6\n",
                "in 0:  3.5000000E+00  0.0000000E+00  1.0000000E-03", ""},
           Case{"POINT,1,0,0,0\nPOINT,2,1,0,0\nPOINT,3,0,1e-12,0\nPOINT,4,5,0,0\nPOINT,5,5,1,0\n"
                "POINT,6,5,0,1\nPOS6P,1,2,3,4,5,6\n",
                "in 0:  0.0000000E+00  0.0000000E+00  1.0010000E+00",
                "moved.k:24: warning 200290: *DEFINE_TRANSFORMATION 5 moves the nodes of "
                "*INCLUDE_TRANSFORM 1 (part.k) by POS6P, whose points give"},
       }) {
    files_.Write("part.k", "*KEYWORD\n*NODE\n101,0.0,0.0,2.0\n*END\n");
    files_.Write("moved.k",
                 "*KEYWORD\n*NODE\n1,0.0,0.0,0.002\n11,0,0,0\n12,1,0,0\n13,0,1,0\n14,5,0,0\n"
                 "15,5,1,0\n16,5,0,1\n*INCLUDE_TRANSFORM\npart.k\n0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n5\n"
                 "*DEFINE_TRANSFORMATION\n5\n" +
                     c.rows +
                     "*SET_NODE_LIST\n61\n1,101\n*CONSTRAINED_NODAL_RIGID_BODY\n7,,61\n*END\n");
    const std::string out = Run("--mesh moved.k");
    EXPECT_THAT(out, AllOf(HasSubstr("\n  /NODE 102 " + c.main_node + "\n"),
                           c.told.empty() ? testing::Matcher<std::string>(Not(HasSubstr("200290")))
                                          : HasSubstr(c.told),
                           HasSubstr(", keyword instances not converted 0,")))
        << c.rows << out;
  }
}


// A keyword that ends before a card of its instance leaves out every card behind it as well: the
// message names the fields of each that no default gives, once for a keyword's cards that end
// alike.
TEST_F(Starter, NamesTheFieldsOfEveryCardThatAKeywordLeavesOut) {
  const std::string kPlastic = "*MAT_PIECEWISE_LINEAR_PLASTICITY\n";
  const std::string kPairs =
      "EPS1, EPS2, EPS3, EPS4, EPS5, EPS6, EPS7, EPS8, ES1, ES2, ES3, ES4, ES5, ES6, ES7, ES8";
  for (const auto& [cards, told] : std::vector<std::pair<std::string, std::string>>{
           {kPlastic + "1,7.8e-6,210.,0.3,0.25\n0,0,0,0\n",
            "cards.k:6: warning 100212: The keyword ends before a card of its instance, which is "
            "read as blank; no default gives these values, which are 0: " +
                kPairs + " of *MAT_PIECEWISE_LINEAR_PLASTICITY 1\n"},
           {kPlastic + "1,7.8e-6,210.,0.3,0.25\n0,0,0,0\n" + kPlastic +
                "2,7.8e-6,210.,0.3,0.25\n0,0,0,0\n",
            "cards.k:6: warning 100371: The keyword ends before a card of its instance, which is "
            "read as blank; no default gives these values, which are 0: " +
                kPairs + " of *MAT_PIECEWISE_LINEAR_PLASTICITY 1; the keyword's cards end as early"},
           // A curve LCSS gives the hardening: no pair is lost.
           {kPlastic + "1,7.8e-6,210.,0.3,0.25\n0,0,7\n", ""},
       }) {
    SCOPED_TRACE(cards);
    files_.Write("cards.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n" + cards + "*END\n");
    const std::string out = Run("cards.k");
    EXPECT_THAT(out, told.empty() ? testing::Matcher<std::string>(Not(HasSubstr(" 100212: ")))
                                  : HasSubstr(told))
        << out;
  }
}


// A block title that runs on past its last column is told as a value that the column cuts: with
// the rest of it, which is read without it, as a data line's is; a title that a blank ends at the
// column has no such rest.
TEST_F(Starter, TellsTheRestOfATitleThatItsLastColumnCuts) {
  const std::string kTail = "the data after the last field of the card is ignored: ";
  const std::string kRest = ", the rest of the title, which is read without it";
  const std::string cut = std::string(100, 'a') + std::string(102, 'b');
  for (const auto& [keywords, told] : std::vector<std::pair<std::string, std::string>>{
           {"/MAT/LAW1/2\n" + cut + "tail\n7.8e-9\n210000.0,0.3\n",
            "d.qrn:8: warning 109998: Keyword /MAT/LAW1 2 (" + cut + "): " + kTail + "tail" +
                kRest + "\n"},
           {"/MAT/LAW1/2\n" + cut + " tail\n7.8e-9\n210000.0,0.3\n",
            "d.qrn:8: warning 109998: Keyword /MAT/LAW1 2 (" + cut + "): " + kTail + "tail\n"},
           {"/PARAMETER/GLOBAL/INTEGER/1\n" + std::string(258, 'a') + "tail\nN          7\n",
            "d.qrn:8: warning 109998: Keyword /PARAMETER/GLOBAL/INTEGER/1: " + kTail + "tail" +
                kRest + "\n"},
       }) {
    SCOPED_TRACE(keywords.substr(0, 30));
    WriteDeck("d.qrn", keywords);
    EXPECT_THAT(Run("d.qrn"), HasSubstr(told));
  }
}


// A part's *HOURGLASS that only shells name makes nothing: it is told once, with the values that
// it gives and the parts that name it, in place of a message for each field, and the cards so are
// told together; a card that a part of under-integrated solids takes keeps its messages by field.
TEST_F(Starter, TellsAnHourglassCardThatOnlyShellsNameOnceWithItsValues) {
  const std::string kShells =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n5,0,0,1\n6,1,0,1\n7,1,1,1\n"
      "8,0,1,1\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*PART\np\n1,1,1,,5\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*HOURGLASS\n5,4,0.05,0,1.5,0.06,0.2,0.3\n";
  const std::string kSecond = "*PART\nq\n2,1,1,,6\n*ELEMENT_SHELL\n2,2,1,2,3,4\n*HOURGLASS\n6,4\n";
  const std::string kSolid = "*PART\nblock\n3,2,1,,5\n*SECTION_SOLID\n2,1\n*ELEMENT_SOLID\n3,3\n"
                             "1,2,3,4,5,6,7,8\n";
  const std::string kLead =
      "hourglass.k:24: warning 200320: *HOURGLASS 5 made nothing in the model: only the properties "
      "of under-integrated solids take an hourglass card, and none of those of the parts that name "
      "it (part 1 (p)) has a place for its IHQ 4, QM 0.05, QB/VDC 0.2, QW 0.3, which are not "
      "converted.";
  struct Row {
    std::string cards;
    std::string told;
    int unconverted;
  };
  for (const Row& row : {
           Row{"", kLead + "\n", 1},
           Row{kSecond, kLead + " 2 cards are so: 5 at line 24 and 6 at line 31 (of part 2 (q)).\n",
               2},
           Row{kSolid, "hourglass.k:24: warning 200022: *HOURGLASS 5: the field QW is not converted.",
               0},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("hourglass.k", kShells + row.cards + "*END\n");
    const std::string out = Run("hourglass.k");
    EXPECT_THAT(out, AllOf(HasSubstr(row.told),
                           HasSubstr(Printf("keyword instances not converted %d,", row.unconverted))))
        << out;
    if (row.cards != kSolid) {
      EXPECT_THAT(out, Not(HasSubstr(" 200022: "))) << out;
    }
  }
}

// Unit words that the conversion does not know are told in the order of the card's fields, and a
// binary include, which is not read, says so at its file's name.
TEST_F(Starter, TellsUnknownUnitsInOrderAndBinaryIncludesAsNotRead) {
  files_.Write("units.k", "*KEYWORD\n*CONTROL_UNITS\nMM,MS,KG\n*NODE\n1\n*END\n");
  const std::string units = Run("units.k", 1);
  const size_t length = units.find("LENGTH \"MM\"");
  const size_t time = units.find("TIME \"MS\"");
  const size_t mass = units.find("MASS \"KG\"");
  ASSERT_NE(mass, std::string::npos) << units;
  EXPECT_TRUE(length < time && time < mass) << units;
  struct Row {
    std::string keyword, cards, file;
  };
  for (const Row& row :
       {Row{"*INCLUDE_BINARY", "\n", "mesh.bin"},
        Row{"*INCLUDE_TRANSFORM_BINARY", "\n0,0,0,0,0,0,0\n0,0\n1.,1.,1.\n0\n", "sub/crash.bin"}}) {
    files_.Write("binary.k", "*KEYWORD\n" + row.keyword + "\n$ the file\n" + row.file + row.cards +
                                 "*NODE\n1\n*END\n");
    const std::string out = Run("binary.k", 1);
    EXPECT_THAT(out, HasSubstr("binary.k:4: error 200318: " + row.keyword +
                               " names the binary file \"" + row.file +
                               "\", which the conversion does not read: nothing of it reaches "
                               "the model.\n"))
        << out;
    EXPECT_THAT(out, Not(HasSubstr("200063"))) << out;
  }
}

// The messages of a pass are listed in the deck's order, whatever order the pass meets its
// keywords in: by the file, the main deck before the includes that it reads, then by the line.
// The passes keep their order, and one thread or many list the same.
TEST_F(Starter, ListsTheMessagesOfAPassInTheOrderOfTheDeck) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n*ELEMENT_SHELL\n"
      "1,1,1,2,3,4\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n*MAT_ELASTIC\n"
      "1,7.8e-6,210.,0.3\n*SET_NODE_LIST\n5\n1,2,3\n";
  // ITYPE 5 names no frame: each is told at its card.
  const std::string kSetSection = "*DATABASE_CROSS_SECTION_SET_ID\n7,sset\n5,,,,,,,5\n";
  const std::string kPlane =
      "*DATABASE_CROSS_SECTION_PLANE_ID\n8,plane\n0,0,0,0,0,0,1\n0,0,0,0,0,0,5\n";
  const std::string kLostPart = "*SET_PART_LIST\n9\n3\n";
  struct Row {
    std::string deck, included;
    std::vector<std::string> places;
  };
  for (const Row& row : {
           // The set sections are met after the plane ones.
           Row{kHead + kSetSection + kPlane,
               "",
               {"order.k:24: warning 200022", "order.k:28: warning 200022"}},
           // The main deck before its include, which the pass met first.
           Row{kHead + "*INCLUDE\ninc.k\n" + kSetSection,
               kPlane,
               {"order.k:26: warning 200022", "inc.k:5: warning 200022"}},
           // The sets' pass runs before the sections'.
           Row{kHead + kPlane + kLostPart,
               "",
               {"order.k:28: error 200150", "order.k:25: warning 200022"}},
       }) {
    SCOPED_TRACE(row.deck.substr(kHead.size()));
    files_.Write("order.k", row.deck + "*END\n");
    files_.Write("inc.k", "*KEYWORD\n" + row.included + "*END\n");
    const int exit = row.places.front().find("error") != std::string::npos ? 1 : 0;
    for (const std::string environment : {"", "ZW_NO_MULTITHREADING=1"}) {
      const std::string out = Run("order.k", exit, environment);
      std::vector<std::string> places;
      std::istringstream lines(out);
      for (std::string line; std::getline(lines, line);) {
        static const std::regex kPlace(R"(^(\S+:\d+: \w+ 2\d{5}):)");
        if (std::smatch match; std::regex_search(line, match, kPlace)) places.push_back(match[1]);
      }
      EXPECT_EQ(places, row.places) << out;
    }
  }
}


// A plane section is cut through its tail, normal to the line to its head, its first edge toward
// the edge vector's head and its second across it (the normal crossed with the first), and its
// frame stands on three nodes that are never on one line. In an *INCLUDE_TRANSFORM the written
// deck, which moves a group of the include's nodes, moves the cut's points and normal with them.
TEST_F(Starter, FollowsTheCutOfAPlaneSectionToItsWrittenSect) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n*ELEMENT_SHELL\n"
      "1,1,1,2,3,4\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n*MAT_ELASTIC\n"
      "1,7.8e-6,210.,0.3\n";
  const std::string kMoved = "*INCLUDE_TRANSFORM\ncut.k\n0,0,0,0,0,0,0\n0\n1.,1.,1.\n1\n"
                             "*DEFINE_TRANSFORMATION\n1\nROTATE,1,0,0,0,0,0,90\nTRANSL,100,0,0\n";
  const std::string kMirrored = "*INCLUDE_TRANSFORM\ncut.k\n0,0,0,0,0,0,0\n0\n1.,1.,1.\n1\n"
                                "*DEFINE_TRANSFORMATION\n1\nMIRROR,0,0,0,0,1,0\n";
  const auto cells = [](std::initializer_list<std::string_view> values) {
    std::string line;
    for (const std::string_view value : values) line += std::string(20 - value.size(), ' ') += value;
    return line + "\n";
  };
  const auto node = [&](int id, std::string_view x, std::string_view y, std::string_view z) {
    return Printf("%10d", id) + cells({x, y, z});
  };
  // The tail (1,2,3), the head (1,2,4): the normal is z.
  const std::string kTailAndHead = "0,1.,2.,3.,1.,2.,4.";
  struct Row {
    std::string main, included;
    std::vector<std::string> written;
  };
  for (const Row& row : {
           // Without an edge, the frame's nodes stand at the tail, along x and along y: its z is
           // the normal, as a parallelogram's is; a circle's too.
           Row{"*DATABASE_CROSS_SECTION_PLANE_ID\n8,plain\n" + kTailAndHead + "\n",
               "",
               {node(5, "1.0", "2.0", "3.0") + node(6, "2.0", "2.0", "3.0") +
                node(7, "1.0", "3.0", "3.0")}},
           Row{"*DATABASE_CROSS_SECTION_PLANE_ID\n10,circle\n" + kTailAndHead + ",3.\n\n",
               "",
               {node(5, "1.0", "2.0", "3.0") + node(6, "2.0", "2.0", "3.0") +
                node(7, "1.0", "3.0", "3.0")}},
           // An edge along -x: the third node stands along -y.
           Row{"*DATABASE_CROSS_SECTION_PLANE_ID\n8,plain\n" + kTailAndHead + "\n0.,2.,3.\n",
               "",
               {node(5, "1.0", "2.0", "3.0") + node(6, "0.0", "2.0", "3.0") +
                node(7, "1.0", "1.0", "3.0")}},
           // An edge along y, where the default third node stands too, takes the third across
           // it, at -x: three nodes on one line make no frame.
           Row{"*DATABASE_CROSS_SECTION_PLANE_ID\n8,plain\n" + kTailAndHead + "\n1.,3.,3.\n",
               "",
               {node(5, "1.0", "2.0", "3.0") + node(6, "1.0", "3.0", "3.0") +
                node(7, "0.0", "2.0", "3.0")}},
           // LENL 5 along the edge (x), LENM 7 across it (z x x = y).
           Row{"*DATABASE_CROSS_SECTION_PLANE_ID\n9,paral\n" + kTailAndHead + "\n2.,2.,3.,5.,7.\n",
               "",
               {cells({"XM1", "YM1", "ZM1"}).substr(1) + cells({"6.0", "2.0", "3.0"}) +
                "#" + cells({"XM2", "YM2", "ZM2"}).substr(1) + cells({"1.0", "9.0", "3.0"})}},
           // Turned a quarter about x, then moved by 100 along it: (1,2,3) is at (101,-3,2), the
           // edge x stays x, the second edge y turns to z.
           Row{kMoved,
               "*DATABASE_CROSS_SECTION_PLANE_ID\n9,paral\n" + kTailAndHead + "\n2.,2.,3.,5.,7.\n",
               {cells({"101.0", "-3.0", "2.0"}), cells({"106.0", "-3.0", "2.0"}),
                cells({"101.0", "-3.0", "9.0"})}},
           // The circle's centre moves, and its normal z turns to -y.
           Row{kMoved,
               "*DATABASE_CROSS_SECTION_PLANE_ID\n10,circle\n" + kTailAndHead + ",3.\n\n",
               {cells({"101.0", "-3.0", "2.0"}), cells({"3.0", "0.0", "-1.0", "0.0"})}},
           // Mirrored in the plane y = 0, LS-DYNA builds the cut of the moved points: the tail at
           // (1,-2,3), the first edge along x to (6,-2,3), the second along z by x = y to
           // (1,5,3). The frame's nodes stand where the file puts them, for the solver to mirror:
           // the third across the edge from where it stands in a file that moves by no mirror,
           // so that the mirrored frame's z is the normal.
           Row{kMirrored,
               "*DATABASE_CROSS_SECTION_PLANE_ID\n9,paral\n" + kTailAndHead + "\n2.,2.,3.,5.,7.\n",
               {cells({"1.0", "-2.0", "3.0"}), cells({"6.0", "-2.0", "3.0"}),
                cells({"1.0", "5.0", "3.0"}),
                node(5, "1.0", "2.0", "3.0") + node(6, "2.0", "2.0", "3.0") +
                    node(7, "1.0", "1.0", "3.0")}},
           Row{kMirrored,
               "*DATABASE_CROSS_SECTION_PLANE_ID\n10,circle\n" + kTailAndHead + ",3.\n\n",
               {cells({"1.0", "-2.0", "3.0"}), cells({"3.0", "0.0", "0.0", "1.0"}),
                node(5, "1.0", "2.0", "3.0") + node(6, "2.0", "2.0", "3.0") +
                    node(7, "1.0", "1.0", "3.0")}},
       }) {
    SCOPED_TRACE(row.main + row.included);
    files_.Write("cut.k", "*KEYWORD\n" + row.included + "*END\n");
    files_.Write("sections.k", kModel + row.main + "*END\n");
    const std::string out = Run("--write sections.qrn sections.k");
    EXPECT_THAT(out, HasSubstr("Summary: errors 0,")) << out;
    const std::string written = WrittenReadingBackToItself("sections.qrn");
    for (const std::string& lines : row.written) EXPECT_THAT(written, HasSubstr(lines));
  }
}


// The parts that a message lists are named by their ids and titles, whatever form of *PART gives
// them.
TEST_F(Starter, NamesThePartsOfAnHourglassCardByTheirIdsInEveryFormOfPart) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n*SECTION_SHELL\n1\n"
      "1.,1.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*HOURGLASS\n"
      "5,4,0.05\n";
  for (const char* part : {"*PART\np\n1,1,1,,5\n", "*PART_TITLE\np\n1,1,1,,5\n",
                           "*PART_INERTIA\np\n1,1,1,,5\n0.,0.,0.,1.\n1.,0.,0.,1.,0.,1.\n"}) {
    SCOPED_TRACE(part);
    files_.Write("hourglass.k", kModel + part + "*END\n");
    const std::string out = Run("hourglass.k");
    EXPECT_THAT(out, HasSubstr("warning 200320: *HOURGLASS 5 made nothing in the model")) << out;
    EXPECT_THAT(out, HasSubstr("none of those of the parts that name it (part 1 (p)) has")) << out;
  }
}


// The vector d that a thick shell has no place for is told at the line of its card, behind the
// material's title and its other cards.
TEST_F(Starter, TellsTheVectorDOfAThickShellAtTheLineOfItsCard) {
  files_.Write("axes.k", std::string("*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n") +
                             std::string(kUnitCubeNodes.substr(0, 94)) +
                             "*PART\nlid\n1,1,1\n*SECTION_TSHELL\n1,2,,2\n"
                             "*MAT_ORTHOTROPIC_ELASTIC_TITLE\nglass mat\n"
                             "1,7.8e-9,100.,50.,20.,0.1,0.1,0.1\n10.,11.,12.,2.0\n,,,1.0,1.0,0.0\n"
                             ",,,0.0,1.0,1.0\n*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n*END\n");
  const std::string out = Run("axes.k");
  EXPECT_THAT(out, HasSubstr("\naxes.k:23: warning 200008: *MAT_ORTHOTROPIC_ELASTIC_TITLE 1 (glass "
                             "mat): the vector d (D1, D2, D3) of AOPT 2 is not converted"))
      << out;
}


// A Maxwell spring's values are told at the line of their card, behind the material's title.
TEST_F(Starter, TellsTheValuesOfAMaxwellSpringAtTheLineOfTheirCard) {
  files_.Write("spring.k",
               "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n*PART\n"
               "spring\n3,4,4\n*SECTION_DISCRETE\n4,0\n*MAT_SPRING_MAXWELL_TITLE\nhinge\n"
               "4,10.,5.,0.1,1.,2.\n*ELEMENT_DISCRETE\n1,3,1,2\n*END\n");
  const std::string out = Run("spring.k", 1);
  EXPECT_THAT(out, HasSubstr("\nspring.k:14: error 200297: *MAT_SPRING_MAXWELL_TITLE 4 (hinge):"))
      << out;
}


// An edge of a cross section off its plane is told at the card of its points, behind the heading
// of the _ID form as without it.
TEST_F(Starter, TellsAnEdgeOffTheSectionsPlaneAtTheCardOfItsPoints) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n3,1.,1.,0.\n4,0.,1.,0.\n"
      "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  const std::string kCards = "0,0.5,0.,0.,1.5,0.,0.\n1.0,1.,0.5,10.,10.\n";
  for (const std::string& section : {"*DATABASE_CROSS_SECTION_PLANE\n" + kCards,
                                     "*DATABASE_CROSS_SECTION_PLANE_ID\n9,paral\n" + kCards}) {
    SCOPED_TRACE(section);
    files_.Write("cut.k", kModel + section + "*END\n");
    const std::string out = Run("cut.k");
    const int line = section.find("_ID") == std::string::npos ? 20 : 21;
    EXPECT_THAT(out, HasSubstr(Printf("\ncut.k:%d: warning 200240: ", line))) << out;
  }
}

// A shell reference geometry of no NID0 is scaled about the origin of its own file: where a
// quarter turn of its include takes the axes of its factors to others, its copies stand scaled
// already, and where a translation moves it, the solver scales them about a node of its own at
// that origin. Nodes 101 (1, 0, 2), 102 (2, 0, 2) and 103 (1, 1, 2), whose copies are 205 to 207.
TEST_F(Starter, ScalesAShellReferenceGeometryOfNoCentreAboutTheOriginOfItsFile) {
  files_.Write("part.k",
               "*KEYWORD\n*NODE\n101,1.0,0.0,2.0\n102,2.0,0.0,2.0\n103,1.0,1.0,2.0\n"
               "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1.0,210.0,0.3\n*PART\nbag\n1,1,1\n"
               "*ELEMENT_SHELL\n1,1,101,102,103,103\n*AIRBAG_SHELL_REFERENCE_GEOMETRY_ID\n"
               "2,2.0,1.0,1.0\n1,1,101,102,103,103\n*END\n");
  for (const std::string rows : {"ROTATE,0,0,1,0,0,0,90\n", "TRANSL,0,0,10\n"}) {
    SCOPED_TRACE(rows);
    const bool turns = rows.starts_with("ROTATE");
    files_.Write("bag.k",
                 "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*INCLUDE_TRANSFORM\npart.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n5\n*DEFINE_TRANSFORMATION\n5\n" +
                     rows + "*END\n");
    const std::string out = Run("--mesh --write bag.qrn bag.k");
    EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 0,")) << out;
    const std::string copy_of_102 = turns ? "4.0000000E+00  0.0000000E+00  2.0000000E+00"
                                          : "2.0000000E+00  0.0000000E+00  2.0000000E+00";
    EXPECT_THAT(out, HasSubstr("\n  /NODE 206 in 2:  " + copy_of_102 + "\n")) << out;
    const std::string written = Written("bag.qrn");
    if (turns) {
      EXPECT_THAT(written, Not(HasSubstr("\n/TRANSFORM/SCA/"))) << written;
    } else {
      const std::string centre = WrittenValue(written, "/TRANSFORM/SCA/6", "node1");
      EXPECT_THAT(out, HasSubstr("\n  /NODE " + centre +
                                 " in 2:  0.0000000E+00  0.0000000E+00  0.0000000E+00\n"))
          << centre << out;
    }
  }
}

// Axes by a point, about a cylinder or by a system, which shell and thick-shell properties have no
// place for, are told once, at AOPT, by the message that names their fields: none of those is told
// again as not converted.
TEST_F(Starter, TellsTheAxesThatShellsAndThickShellsDoNotTakeOnce) {
  const std::string kNodes =
      "*KEYWORD\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n"
      "8,0.,1.,1.\n*DEFINE_COORDINATE_SYSTEM\n5,0.,0.,0.,1.,0.,0.\n0.,1.,0.\n";
  const auto material = [](int id, const std::string& aopt) {
    return "*MAT_ORTHOTROPIC_ELASTIC\n" + std::to_string(id) +
           ",7.8e-9,100.,50.,50.,0.3,0.3,0.3\n40.,40.,40.," + aopt + "\n1.,2.,3.\n0.,0.,1.\n";
  };
  const std::string kShell = "*PART\np\n1,1,1\n*SECTION_SHELL\n1,2,1.0,3\n1.,1.,1.,1.\n"
                             "*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  const std::string kThick = "*PART\nt\n2,2,2\n*SECTION_TSHELL\n2,1,,3\n*ELEMENT_TSHELL\n"
                             "2,2,1,2,3,4,5,6,7,8\n";
  const std::string kTold = " are not converted for the /PROP/TYPE21 2 of part 2 (t), which holds "
                            "a first material direction alone: its thick shells take their own "
                            "axes.\n";
  struct Row {
    std::string aopt;
    std::string parts;
    std::string told;
    std::string census = {};  // what the census tells of the fields besides; empty: nothing
  };
  for (const Row& row : {
           Row{"1", kShell,
               "axes.k:16: warning 200227: *MAT_ORTHOTROPIC_ELASTIC 1: AOPT 1, the axes by a "
               "point XP, YP, ZP, which LS-DYNA gives solids, are not converted for the "
               "/PROP/SH_SANDW 1 of part 1 (p), whose shells take their own axes.\n"},
           Row{"1", kThick,
               "axes.k:16: warning 200323: *MAT_ORTHOTROPIC_ELASTIC 2: AOPT 1, the axes by a "
               "point XP, YP, ZP, which LS-DYNA gives thick shells as it gives solids," +
                   kTold},
           Row{"4", kThick,
               "axes.k:16: warning 200323: *MAT_ORTHOTROPIC_ELASTIC 2: AOPT 4, the axes of a "
               "cylinder by XP, YP, ZP and V1, V2, V3, which LS-DYNA gives thick shells as it "
               "gives solids," +
                   kTold},
           Row{"-5", kThick,
               "axes.k:16: warning 200323: *MAT_ORTHOTROPIC_ELASTIC 2: AOPT -5, the axes of "
               "coordinate system 5, which LS-DYNA gives thick shells as it gives solids," +
                   kTold},
           // A beam of the material drops the point too, which the census tells.
           Row{"1",
               kShell + "*PART\nb\n3,3,1\n*SECTION_BEAM\n3,1\n0.1,0.1\n*ELEMENT_BEAM\n3,3,1,2\n",
               "axes.k:16: warning 200227: *MAT_ORTHOTROPIC_ELASTIC 1: AOPT 1, the axes by a "
               "point XP, YP, ZP, which LS-DYNA gives solids, are not converted for the "
               "/PROP/SH_SANDW 1 of part 1 (p), whose shells take their own axes.\n",
               "warning 200022: *MAT_ORTHOTROPIC_ELASTIC 1: the field XP is not converted."},
       }) {
    SCOPED_TRACE(row.aopt + row.parts);
    const int id = row.parts.starts_with(kShell) ? 1 : 2;
    files_.Write("axes.k", kNodes + material(id, row.aopt) + row.parts + "*END\n");
    const std::string out = Run("axes.k");
    EXPECT_THAT(out, HasSubstr(row.told)) << out;
    if (row.census.empty()) {
      EXPECT_THAT(out, Not(HasSubstr(" 200022: "))) << out;
    } else {
      EXPECT_THAT(out, HasSubstr(row.census)) << out;
    }
  }
}

// A magnitude of a card that the deck leaves out was never given: the reader tells it read as 0
// (100212), and the conversion's error (200311) that no run is possible on it says why it is 0.
// A card that the deck gives, of blank fields, is the error alone.
TEST_F(Starter, TellsAZeroOfACardLeftOutAsAnErrorOfItsCause) {
  const std::string kShell = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n"
                             "*ELEMENT_SHELL\n1,1,1,2,3,3\n*PART\np\n1,1,1\n*MAT_ELASTIC\n"
                             "1,7.8e-6,210.,0.3\n*SECTION_SHELL\n1,2\n";
  struct Row {
    std::string name;
    std::string cards;  // behind the section's first card
    bool left_out;
  };
  for (const Row& row : {Row{"the keyword ends", "", true},
                         Row{"the next keyword follows", "*DEFINE_CURVE\n9\n0,0\n1,1\n", true},
                         Row{"a blank card", ",,,\n", false}}) {
    SCOPED_TRACE(row.name);
    files_.Write("zero.k", kShell + row.cards + "*END\n");
    const std::string out = Run("zero.k", 1);
    EXPECT_EQ(out.find("T1, T2, T3, T4") != std::string::npos, row.left_out) << out;
    EXPECT_THAT(out, HasSubstr("error 200311: *SECTION_SHELL 1: its T1 is 0")) << out;
    EXPECT_EQ(out.find("leaves no run possible, and shell 1 of part 1 (p) gives none of its own; "
                       "the deck leaves out the card that holds T1.\n") != std::string::npos,
              row.left_out)
        << out;
  }
}

// Maxwell springs of no force are told in one message, at the deck's first, whatever their
// count, with the others by id and line.
TEST_F(Starter, TellsTheMaxwellSpringsOfNoForceInOneMessage) {
  std::string deck = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n";
  for (const int id : {3, 1, 2}) {
    const std::string n = std::to_string(id);
    deck += "*PART\ns" + n + "\n" + n + "," + n + "," + n + "\n*SECTION_DISCRETE\n" + n +
            "\n*MAT_SPRING_MAXWELL\n" + n + "," + std::to_string(1000 * id) +
            ",10.,0.5\n*ELEMENT_DISCRETE\n" + n + "," + n + ",1,2\n";
  }
  files_.Write("maxwell.k", deck + "*END\n");
  const std::string out = Run("maxwell.k", 1);
  EXPECT_THAT(out, HasSubstr("\nmaxwell.k:13: error 200297: *MAT_SPRING_MAXWELL 3: the block format "
                             "has no spring law whose stiffness relaxes from K0 to KI, as a "
                             "Maxwell spring's does: /MAT/LAW108 3 of *PART 3 (s3) is a spring "
                             "of no force, and K0 3000, KI 10 and BETA 0.5 are not converted. 3 "
                             "materials are so: 3 at line 13, 1 at line 22 (of *PART 1 (s1)) and "
                             "2 at line 31 (of *PART 2 (s2)).\n"))
      << out;
  EXPECT_EQ(out.find("200297", out.find("200297") + 1), std::string::npos) << out;
}

// An element death names an element of its own kind: a solid and a thick shell are both bricks
// of the block model, and a beam and a discrete element both may be springs, but the death of
// one kills none of the other.
TEST_F(Starter, KillsOnlyTheElementsOfTheKindThatAnElementDeathNames) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*PART\nblock\n1,1,1\n*SECTION_SOLID\n1,1\n"
      "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*ELEMENT_SOLID\n1,1\n1,2,3,4,5,6,7,8\n*PART\nspring\n"
      "2,2,2\n*SECTION_DISCRETE\n2\n*MAT_SPRING_ELASTIC\n2,10.\n*ELEMENT_DISCRETE\n2,2,1,2\n";
  struct Row {
    std::string death;
    std::string told;  // empty: the element dies
  };
  for (const Row& row : {
           Row{"*DEFINE_ELEMENT_DEATH_SOLID\n1,0.5\n", ""},
           Row{"*DEFINE_ELEMENT_DEATH_SOLID\n2,0.5\n",
               "death.k:33: error 200188: *DEFINE_ELEMENT_DEATH_SOLID names solid 2, which does "
               "not exist, in its field EID, and was not converted.\n"},
           Row{"*DEFINE_ELEMENT_DEATH_SHELL\n1,0.5\n",
               "death.k:33: error 200188: *DEFINE_ELEMENT_DEATH_SHELL names shell 1, which does "
               "not exist, in its field EID, and was not converted.\n"},
           Row{"*DEFINE_ELEMENT_DEATH_THICK_SHELL\n1,0.5\n",
               "death.k:33: error 200188: *DEFINE_ELEMENT_DEATH_THICK_SHELL names thick shell 1, "
               "which does not exist, in its field EID, and was not converted.\n"},
           Row{"*DEFINE_ELEMENT_DEATH_BEAM\n2,0.5\n",
               "death.k:33: error 200188: *DEFINE_ELEMENT_DEATH_BEAM names beam 2, which does "
               "not exist, in its field EID, and was not converted.\n"},
       }) {
    SCOPED_TRACE(row.death);
    files_.Write("death.k", kModel + row.death + "*END\n");
    const std::string out = Run("--write death.qrn death.k", row.told.empty() ? 0 : 1);
    if (row.told.empty()) {
      EXPECT_THAT(Written("death.qrn"), HasSubstr("\n/ACTIV/")) << out;
    } else {
      EXPECT_THAT(out, HasSubstr(row.told)) << out;
      EXPECT_THAT(Written("death.qrn"), Not(HasSubstr("\n/ACTIV/"))) << out;
    }
  }
}

// An id of a list that the deck lacks is named by the columns of its own on its line, as the read
// names a refused one: past entries that hold no id, on a later line, in a general set's clause,
// in an addition's range. The cards of a keyword whose ids stand in several columns name them
// all, and each card its own.
TEST_F(Starter, NamesTheColumnOfAnIdThatAListLacks) {
  const std::string kHead = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n*PART\np\n1\n";
  struct Row {
    std::string cards, told;
  };
  for (const Row& row : {
           Row{"*SET_NODE_LIST\n6\n1,,,91\n",
               "lists.k:11: error 200185: *SET_NODE_LIST 6 names node 91, which does not exist, "
               "in its field NID4; it is converted without it.\n"},
           Row{"*SET_NODE_LIST\n6\n       1       0      91\n",
               "lists.k:11: error 200185: *SET_NODE_LIST 6 names node 91, which does not exist, "
               "in its field NID3; it is converted without it.\n"},
           Row{"*SET_PART_LIST\n1\n9,1\n*SET_PART_LIST\n2\n1,0,7\n*SET_PART_LIST\n3\n"
               "1,1,1,1,1,1,1,1\n1,8\n",
               "lists.k:11: error 200186: *SET_PART_LIST 1 names part 9, which does not exist; it "
               "and the other cards of its keyword that name a part that does not exist, 3 in "
               "all, are converted without it; the field is PID1, PID3 or PID2. They are 1 at line "
               "11 (part 9 in PID1), 2 at line 14 (part 7 in PID3) and 3 at line 17 (part 8 in "
               "PID2).\n"},
           Row{"*SET_NODE_LIST\n6\n1,91\n0,92\n",
               "lists.k:11: error 200220: *SET_NODE_LIST 6 names node 91, which does not exist, "
               "in its field NID1..NID8; 2 of the node ids that it names there do not exist, and "
               "it is converted without them. They are 91 at line 11 (NID2) and 92 at line 12 "
               "(NID2).\n"},
           Row{"*SET_NODE_GENERAL\n6\nNODE,1,0,95\n",
               "lists.k:11: error 200185: *SET_NODE_GENERAL 6 names node 95, which does not "
               "exist, in its field E3 of its line NODE; it is converted without it.\n"},
           Row{"*SET_PART_LIST\n5\n1\n*SET_PART_ADD\n6\n5,77\n",
               "lists.k:14: error 200185: *SET_PART_ADD 6 names part set 77, which does not "
               "exist, in its field SID2; it is converted without it.\n"},
           Row{"*SET_PART_ADD\n6\n0,40,-50\n",
               "lists.k:11: warning 200222: *SET_PART_ADD 6: its range SID2..SID3, from 40 to 50, "
               "reaches no part set of the deck, and the set holds nothing of it.\n"},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("lists.k", kHead + row.cards + "*END\n");
    const std::string out = Run("lists.k", row.told.find(" error ") != std::string::npos ? 1 : 0);
    EXPECT_THAT(out, HasSubstr(row.told)) << out;
    // A list is named whole only where a card lacks several of its ids.
    if (row.told.find(" 200220: ") == std::string::npos) {
      EXPECT_THAT(out, Not(testing::ContainsRegex("field [A-Z]+1\\.\\.[A-Z]+8"))) << out;
    }
  }
}

// A card not converted whose list names ids that the deck has beside those it lacks counts those
// it lacks of all that the list names, each once; one that names none that the deck has says all.
TEST_F(Starter, CountsTheIdsThatAListLacksAmongThoseItNames) {
  const std::string kHead = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n";
  ExpectEachDeckTells(
      "geometry.k", kHead,
      {
          {"*AIRBAG_REFERENCE_GEOMETRY\n1,0,0,0\n91,1,0,0\n92,2,0,0\n91,1,0,0\n",
           "geometry.k:8: error 200321: *AIRBAG_REFERENCE_GEOMETRY names node 91, which does "
           "not exist, in its field NID; 2 of the 3 node ids that it names there do not exist, "
           "and it was not converted. They are 91 at line 8 and 92 at line 9.\n"},
          {"*AIRBAG_REFERENCE_GEOMETRY\n91,1,0,0\n92,2,0,0\n",
           "geometry.k:7: error 200295: *AIRBAG_REFERENCE_GEOMETRY names node 91, which does "
           "not exist, in its field NID; all 2 of the node ids that it names there do not "
           "exist, and it was not converted. They are 91 at line 7 and 92 at line 8.\n"},
          {"*AIRBAG_SHELL_REFERENCE_GEOMETRY\n1,1,1,1,91\n2,1,1,1,93\n3,1,1,1,1\n",
           "geometry.k:7: error 200321: *AIRBAG_SHELL_REFERENCE_GEOMETRY names node 91, which "
           "does not exist, in its field N3; 2 of the 3 node ids that it names there do not "
           "exist, and it was not converted. They are 91 at line 7 and 93 at line 8.\n"},
      });
}

// A motion that meets several supports of one keyword, of the deck and of an include, is told
// once for each, and the roll of each message counts the cards that give it, each once.
TEST_F(Starter, CountsEachCardOnceWhereMotionsMeetSupportsOfSeveralFiles) {
  files_.Write("support.k", "*KEYWORD\n*BOUNDARY_SPC_SET\n1,0,1,0,0,0,0,0\n*END\n");
  files_.Write("held.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*CONTROL_TERMINATION\n1.0\n*NODE\n1\n2,1\n3,2\n"
               "*DEFINE_CURVE\n1\n0,1\n1,1\n*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,1,0,1,1.0\n"
               "2,1,0,1,1.0\n3,1,0,1,1.0\n*SET_NODE_LIST\n1\n1,2,3\n*BOUNDARY_SPC_SET\n"
               "1,0,1,0,0,0,0,0\n*INCLUDE\nsupport.k\n*END\n");
  const std::string out = Run("held.k");
  const std::string kLead =
      "held.k:15: warning 200308: *BOUNDARY_PRESCRIBED_MOTION_NODE moves node 1 in x, where "
      "*BOUNDARY_SPC_SET ";
  EXPECT_THAT(out, HasSubstr(kLead + "at line 22 of held.k holds it fixed: both are written, as "
                                     "/IMPVEL 3 and /BCS 1, two conditions on one direction of a "
                                     "node. 3 cards give it: at line 15, at line 16 (node 2 and "
                                     "line 22) and at line 17 (node 3 and line 22).\n"))
      << out;
  EXPECT_THAT(out, HasSubstr(kLead + "at line 3 of support.k holds it fixed: both are written, "
                                     "as /IMPVEL 3 and /BCS 2, two conditions on one direction of "
                                     "a node. 3 cards give it: at line 15, at line 16 (node 2 and "
                                     "line 3 of support.k) and at line 17 (node 3 and line 3 of "
                                     "support.k).\n"))
      << out;
}

// LS-DYNA's shell formulations of the 2D model (12 to 15) have no block shell: their property is
// written bare, and told with what the formulation reads of the thickness. Plane strain and the
// axisymmetric elements read no T1, so neither its 0 nor its value is a loss of its own; a plane
// stress element's T1 is its thickness, lost with it.
TEST_F(Starter, TellsAShellFormulationOfThe2DModelWithWhatItReadsOfTheThickness) {
  struct Row {
    std::string name;
    std::string section;
    std::vector<std::string> told;
    std::vector<std::string> not_told;
    std::string material = "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n";
  };
  const std::string lead = "\nplane.k:13: error 200325: *SECTION_SHELL 1: its ELFORM ";
  const std::string shells =
      "and the shells of part 1 (p) are shells of the 3D model whose only thickness is what their "
      "element cards give.\n";
  for (const Row& row : std::vector<Row>{
           {"plane strain of no thickness",
            "1,13\n0.\n",
            {lead +
             "13 is a plane strain element of the x-y plane, of unit thickness, which no "
             "shell of the block format is: /PROP/TYPE1 1 takes neither its formulation "
             "nor a thickness (LS-DYNA reads no T1 for it), " +
             shells},
            {"200311", "the field T1 is not converted"}},
           {"axisymmetric by area",
            "1,14\n1.\n",
            {lead +
             "14 is an axisymmetric solid of the x-y plane, weighted by area, which no "
             "shell of the block format is: /PROP/TYPE1 1 takes neither its formulation "
             "nor a thickness (LS-DYNA reads no T1 for it), " +
             shells},
            {"the field T1 is not converted"}},
           {"axisymmetric by volume, corners of their own",
            "1,15\n1.,2.,2.,2.\n",
            {lead + "15 is an axisymmetric solid of the x-y plane, weighted by volume, "},
            {"the field T2 is not converted"}},
           {"plane stress",
            "1,12\n1.5\n",
            {lead +
             "12 is a plane stress element of the x-y plane, which no shell of the block "
             "format is: /PROP/TYPE1 1 takes neither its formulation nor its thickness T1 "
             "1.5, " +
             shells},
            {"the field T1 is not converted", "200311"}},
           {"plane strain of two parts",
            "1,13\n1.\n",
            {"and the shells of part 1 (p) and the other part of the section are shells of the 3D "
             "model whose only thickness is what their element cards give.\n"},
            {},
            "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*PART\nq\n2,1,1\n"},
           {"orthotropic layers of plane strain",
            "1,13\n1.\n",
            {lead +
             "13 is a plane strain element of the x-y plane, of unit thickness, which no shell of "
             "the block format is: /PROP/SH_SANDW 1 takes not its formulation, and T1 1 as the "
             "thickness, where LS-DYNA reads none, and the shells of part 1 (p) are shells of the "
             "3D model.\n"},
            {},
            "*MAT_ORTHOTROPIC_ELASTIC\n1,7.8e-6,210.,210.,210.,0.3,0.3,0.3\n80.,80.,80.\n"},
           {"a shell of the 3D model",
            "1,2\n0.\n",
            {"\nplane.k:14: error 200311: *SECTION_SHELL 1: its T1 is 0"},
            {"200325"}},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("plane.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\np\n"
                 "1,1,1\n*SECTION_SHELL\n" +
                     row.section + row.material + "*ELEMENT_SHELL\n1,1,1,2,3,4\n*END\n");
    const std::string out = Run("--write plane.qrn plane.k", 1);
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    for (const std::string& line : row.not_told) EXPECT_THAT(out, Not(HasSubstr(line))) << out;
    // The shell property of a formulation of the 2D model takes no thickness; the layers of an
    // orthotropic law keep theirs.
    if (row.name.starts_with("orthotropic")) {
      EXPECT_EQ(WrittenValue(Written("plane.qrn"), "/PROP/SH_SANDW/1", "Thick"), "1.0");
    } else if (!row.name.starts_with("a shell")) {
      EXPECT_EQ(WrittenValue(Written("plane.qrn"), "/PROP/TYPE1/1", "Thick"), "");
    }
  }
}

// A section of plies (ICOMP 1) gives an angle for each point, as many as its NIP counts without
// a sign: a negative NIP, which is told, leaves its angle card a card of the section, not a
// section of its own.
TEST_F(Starter, ReadsTheAnglesOfASectionOfANegativeCountOfPointsAsItsOwnCard) {
  struct Row {
    std::string name;
    std::string cards;
    std::vector<std::string> told;
  };
  for (const Row& row : std::vector<Row>{
           {"shell",
            "*SECTION_SHELL\n1,2,1.0,-3,1,0,1\n1.\n0.,45.,90.\n*MAT_ORTHOTROPIC_ELASTIC\n"
            "1,7.8e-6,210.,210.,210.,0.3,0.3,0.3\n80.,80.,80.\n0.,0.,0.,0.,0.,0.\n"
            "*ELEMENT_SHELL\n1,1,1,2,3,4\n",
            {"error 200306: *SECTION_SHELL 1: its NIP -3 is negative",
             "error 200050: *SECTION_SHELL 1: the field B is not converted"}},
           {"thick shell",
            "*SECTION_TSHELL\n1,1,,-3,,,1\n0.,45.,90.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n"
            "*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n",
            {"error 200306: *SECTION_TSHELL 1: its NIP -3 is negative",
             "warning 200022: *SECTION_TSHELL 1: the field B is not converted."}},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("plies.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
                 "6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*PART\np\n1,1,1\n" +
                     row.cards + "*END\n");
    const std::string out = Run("plies.k", 1);
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    EXPECT_THAT(out, Not(HasSubstr("100310"))) << out;
    EXPECT_THAT(out, HasSubstr("keyword instances not converted 0,")) << out;
  }
}

// A rigid part of no density that *CONSTRAINED_RIGID_BODIES_SET joins to a body that weighs, or
// that joins such a set itself, weighs by the merged body, as by *CONSTRAINED_RIGID_BODIES; so
// does one that a chain of such cards joins to a part that weighs.
TEST_F(Starter, TakesTheMassOfARigidBodyFromThePartsThatASetJoinsToIt) {
  const std::string kDeck =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*PART\na\n1,1,1\n*PART\nb\n2,1,2\n*PART\nc\n3,1,3\n"
      "*SECTION_SHELL\n1\n1.\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7\n3,3,5,6,8\n"
      "*MAT_RIGID\n2,0.,210.,0.3\n*MAT_RIGID\n3,0.,210.,0.3\n";
  struct Row {
    std::string name;
    std::string cards;
    bool is_told;
  };
  const std::string weighs = "*MAT_RIGID\n1,7.8e-6,210.,0.3\n";
  for (const Row& row : std::vector<Row>{
           {"a set joined to a body that weighs",
            weighs + "*SET_PART_LIST\n10\n2,3\n*CONSTRAINED_RIGID_BODIES_SET\n1,10\n", false},
           {"the body of no mass joining a set that weighs",
            weighs + "*SET_PART_LIST\n10\n1,3\n*CONSTRAINED_RIGID_BODIES_SET\n2,10\n", false},
           {"a chain to a body that weighs",
            weighs + "*CONSTRAINED_RIGID_BODIES\n2,3\n*CONSTRAINED_RIGID_BODIES\n3,1\n", false},
           {"a set of no mass either",
            "*MAT_RIGID\n1,0.,210.,0.3\n*SET_PART_LIST\n10\n2,3\n"
            "*CONSTRAINED_RIGID_BODIES_SET\n1,10\n",
            true},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("joined.k", kDeck + row.cards + "*END\n");
    const std::string out = Run("--write joined.qrn joined.k", row.is_told ? 1 : 0);
    if (row.is_told) {
      EXPECT_THAT(out, HasSubstr("error 200311: *MAT_RIGID 2: its RO is 0, and ")) << out;
      EXPECT_THAT(out, HasSubstr(" 3 cards give it: ")) << out;
    } else {
      EXPECT_THAT(out, Not(HasSubstr("200311"))) << out;
    }
  }
}

// LS-DYNA counts the layers that a percentage of them asks to fail (NUMFIP or NUMINT below 0) as
// whole ones of NIP: a thick shell's failure takes the share of its points that those layers
// are, as a shell's takes the thickness that as many points hold, so that both fail at one count.
TEST_F(Starter, CountsTheFailedLayersOfAThickShellAsThoseOfAShell) {
  struct Row {
    std::string name;
    std::string section;
    std::string material;
    std::string field;
    std::string share;
  };
  const std::string erosion = "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*MAT_ADD_EROSION\n1,,,,0.3,,";
  for (const Row& row : std::vector<Row>{
           {"thick shell, half of five layers", "*SECTION_TSHELL\n1,3,,5\n", erosion + "-50.\n",
            "Volfrac", "0.6"},
           {"shell, half of five layers", "*SECTION_SHELL\n1,2,,5\n1.\n", erosion + "-50.\n",
            "Pthickfail", "0.625"},
           {"thick shell, two of five layers", "*SECTION_TSHELL\n1,3,,5\n", erosion + "-40.\n",
            "Volfrac", "0.4"},
           {"thick shell, half of the points", "*SECTION_TSHELL\n1,3,,5\n", erosion + "-150.\n",
            "Volfrac", "0.5"},
           {"thick shell of the modified plasticity", "*SECTION_TSHELL\n1,2,,4\n",
            "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY\n1,7.8e-6,210.,0.3,0.2,1.,0.3\n"
            "0.,0.,,,,,,-30.\n\n\n",
            "Volfrac", "0.5"},
       }) {
    SCOPED_TRACE(row.name);
    const std::string elements = row.section.starts_with("*SECTION_TSHELL")
                                     ? "*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n"
                                     : "*ELEMENT_SHELL\n1,1,1,2,3,4\n";
    files_.Write("layers.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PART\np\n1,1,1\n" + row.section +
                                 row.material + elements + std::string(kUnitCubeNodes));
    Run("--write layers.qrn layers.k");
    EXPECT_EQ(WrittenValue(Written("layers.qrn"), "/FAIL/GENE1/1", row.field), row.share)
        << Written("layers.qrn");
  }
}

// A thick shell of points by their digits (ISOLID 14) has one to nine of them through its
// thickness: a NIP past them, or below 0, is not taken as given, and is told; the layers of
// ICOMP 1 take more as a count of their own.
TEST_F(Starter, TellsACountOfPointsThatAThickShellDoesNotTakeAsGiven) {
  struct Row {
    std::string section;
    std::string property;
    std::string points;
    bool is_told;
  };
  for (const Row& row : std::vector<Row>{
           {"1,2,,-3", "/PROP/TYPE20/1", "212", true},
           {"1,2,,12", "/PROP/TYPE20/1", "292", true},
           {"1,2,,9", "/PROP/TYPE20/1", "292", false},
           {"1,2,,1", "/PROP/TYPE20/1", "212", false},
           {"1,2,,12,,,1", "/PROP/TYPE22/1", "202", false},
       }) {
    SCOPED_TRACE(row.section);
    files_.Write("points.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PART\np\n1,1,1\n*SECTION_TSHELL\n" +
                     row.section + "\n" + (row.section.ends_with(",1") ? std::string("\n\n") : "") +
                     "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n" +
                     std::string(kUnitCubeNodes));
    const std::string out = Run("--write points.qrn points.k");
    EXPECT_EQ(WrittenValue(Written("points.qrn"), row.property, "Inpts"), row.points);
    const std::string told = "points.k:8: warning 200022: *SECTION_TSHELL 1: the field NIP is not "
                             "converted.";
    if (row.is_told) {
      EXPECT_THAT(out, HasSubstr(told)) << out;
    } else {
      EXPECT_THAT(out, Not(HasSubstr(told))) << out;
    }
  }
}

// A list of sets that names sets of another kind, where LS-DYNA numbers each kind on its own,
// says of each which set that is and where, as a field of one such set does: the analyst mends the
// kind, rather than looking for sets that do not exist.
TEST_F(Starter, TellsEachSetOfAnotherKindThatAListNames) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*PART\nplate\n1,1,1\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n"
      "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*SET_PART_LIST\n95\n1\n*SET_PART_LIST\n96\n1\n"
      "*SET_NODE_LIST\n97\n1,2\n";
  // Each id by its own column, then what it is.
  const auto k95 = [](const std::string& column) {
    return "95 (" + column +
           "; the deck's *SET_PART_LIST 95, at line 20 of lists.k, is a part set, not a node set)";
  };
  const auto k96 = [](const std::string& column) {
    return "96 (" + column +
           "; the deck's *SET_PART_LIST 96, at line 23 of lists.k, is a part set, not a node set)";
  };
  struct Row {
    std::string cards, told;
  };
  for (const Row& row : {
           // A history of none of its sets makes nothing.
           Row{"*DATABASE_HISTORY_NODE_SET\n95,96\n",
               "lists.k:29: error 200356: *DATABASE_HISTORY_NODE_SET names node set 95, which "
               "does not exist, in its field ID1..ID8; all 2 of the node set ids that it names "
               "there are sets of another kind, and it was not converted. They are on line 29: " +
                   k95("ID1") + " and " + k96("ID2") + ".\n"},
           // One of a set that the deck holds is converted without them.
           Row{"*DATABASE_HISTORY_NODE_SET\n97,95,96\n",
               "lists.k:29: error 200220: *DATABASE_HISTORY_NODE_SET names node set 95, which "
               "does not exist, in its field ID1..ID8; 2 of the node set ids that it names there "
               "are sets of another kind, and it is converted without them. They are on line 29: " +
                   k95("ID2") + " and " + k96("ID3") + ".\n"},
           // A set of sets holds nothing; its sets stand on the line below its id.
           Row{"*SET_NODE_ADD\n9\n95,96\n",
               "lists.k:30: error 200221: *SET_NODE_ADD 9 names node set 95, which does not "
               "exist, in its field SID1..SID8; 2 of the node set ids that it names there are sets "
               "of another kind, and it holds nothing. They are on line 30: " +
                   k95("SID1") + " and " + k96("SID2") + ".\n"},
           Row{"*SET_NODE_ADD\n9\n95\n",
               "lists.k:30: error 200150: *SET_NODE_ADD 9 names node set 95, which does not "
               "exist, in its field SID1..SID8 (the deck's *SET_PART_LIST 95, at line 20 of "
               "lists.k, is a part set, not a node set), and holds nothing.\n"},
           // Each card of such a list by its own message, naming all its sets: a count of cards
           // would give the first card's causes alone.
           Row{"*DATABASE_HISTORY_NODE_SET\n95,96\n*DATABASE_HISTORY_NODE_SET\n96,98\n",
               "lists.k:31: error 200356: *DATABASE_HISTORY_NODE_SET names node set 96, which "
               "does not exist, in its field ID1..ID8; all 2 of the node set ids that it names "
               "there make nothing in the model (1 is a set of another kind, 1 does not exist), "
               "and it was not converted. They are on line 31: " +
                   k96("ID1") + " and 98 (ID2).\n"},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("lists.k", kModel + row.cards + "*END\n");
    const std::string out = Run("lists.k", 1);
    EXPECT_THAT(out, HasSubstr("\n" + row.told)) << out;
  }
}

// A curve of what flows into a bag that names a function of the block deck, of units of its own,
// that gives no point is converted blank, as any such field is: the message says that the gas or
// the fluid then never flows in.
TEST_F(Starter, TellsAnInflowOfABlockFunctionWithoutPointsThatNothingFlowsIn) {
  WriteDeck("block.qrn", "/FUNCT/50\nf\n0.0,2.0e8\n1.0,2.5e8\n/FUNCT/63\nempty\n", "kg,m,s");
  const std::string kBag =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n*NODE\n1\n2,1.\n3,1.,1.\n"
      "4,0.,1.\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n*MAT_FABRIC\n"
      "1,1e-9,500.,500.,,0.3\n\n\n\n\n\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*SET_PART_LIST\n1\n1\n";
  // A hybrid bag of an initial gas and an injected one, on line 37, of the curves `curves`.
  const auto hybrid = [](const std::string& curves) {
    return "*AIRBAG_HYBRID_ID\n7,bag\n1,1\n300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0.5,0,0,0\n"
           "0,2.0e4,2\n0,0,,0.028,1.0,29,0.001,0\n0\n" +
           curves + ",,0.04,0,30,0.003,0.0001\n0\n";
  };
  const std::string kGasNeverFlows =
      "and gas 2 of the bag, which /PROP/INJECT1 injects by its mass flow and its temperature, "
      "never flows in.\n";
  struct Row {
    std::string cards, told;
  };
  for (const Row& row : {
           Row{hybrid("50,63"), "bag.k:37: error 200276: *AIRBAG_HYBRID_ID 7 (bag): its field "
                                "LCIDT names /FUNCT 63 " + kGasNeverFlows},
           Row{hybrid("63,50"), "bag.k:37: error 200276: *AIRBAG_HYBRID_ID 7 (bag): its field "
                                "LCIDM names /FUNCT 63 " + kGasNeverFlows},
           Row{"*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n7,bag\n1,1\n1000.,1400.,300,63,0.7,0,0,1.2e-9\n0\n",
               "bag.k:32: error 200276: *AIRBAG_SIMPLE_AIRBAG_MODEL_ID 7 (bag): its field LCID "
               "names /FUNCT 63 and the bag's /PROP/INJECT1 takes no mass flow: no gas flows in.\n"},
           Row{"*AIRBAG_LINEAR_FLUID_ID\n8,lf\n1,1\n2000.,1e-6,63,0,0,0,0,0\n0,0\n",
               "bag.k:32: error 200276: *AIRBAG_LINEAR_FLUID_ID 8 (lf): its field LCINT names "
               "/FUNCT 63 and no fluid flows in.\n"},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("bag.k", kBag + row.cards + "*END\n");
    const std::string out = Run("bag.k", 1);
    // The message between the function and what the card makes of it, as for any such field.
    const std::string between =
        "of the block deck, of units of its own, which gives no point: no copy of it in the "
        "deck's units can be made, so the field is converted blank, ";
    std::string told = row.told;
    told.insert(told.find(" /FUNCT 63 ") + 11, between);
    EXPECT_THAT(out, HasSubstr("\n" + told)) << out;
  }
}

// An expansion goes to the part's law under the law's id: a second part of the same law takes the
// first card's expansion, and a card of another one is told, not dropped without a word.
TEST_F(Starter, TellsAThermalExpansionThatASharedLawCannotTake) {
  struct Row {
    std::string name;
    std::string materials;  // of parts 1 and 2
    std::string second;     // the expansion of part 2
    bool is_told;
    std::string second_law_scale;  // Fscale_x of /THERM_STRESS/MAT/2, "" where none
  };
  for (const Row& row : std::vector<Row>{
           {"shared law, another expansion", "1,1", "2,0,2.e-5\n", true, ""},
           {"shared law, the same expansion", "1,1", "2,0,1.e-5\n", false, ""},
           {"a law of each part", "1,2", "2,0,2.e-5\n", false, "2.00000000000000E-05"},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("expansion.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PART\np1\n1,1," +
                     row.materials.substr(0, 1) + "\n*PART\np2\n2,1," + row.materials.substr(2) +
                     "\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n"
                     "*MAT_ADD_THERMAL_EXPANSION\n1,0,1.e-5\n*MAT_ADD_THERMAL_EXPANSION\n" +
                     row.second +
                     (row.materials == "1,2" ? "*MAT_ELASTIC\n2,7.8e-6,210.,0.3\n" : "") +
                     "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n" + std::string(kUnitCubeNodes));
    const std::string out = Run("--write expansion.qrn expansion.k", row.is_told ? 1 : 0);
    const std::string written = Written("expansion.qrn");
    EXPECT_EQ(WrittenValue(written, "/THERM_STRESS/MAT/1", "Fscale_x"), "1.00000000000000E-05");
    if (row.second_law_scale.empty()) {
      EXPECT_THAT(written, Not(HasSubstr("/THERM_STRESS/MAT/2"))) << written;
    } else {
      EXPECT_EQ(WrittenValue(written, "/THERM_STRESS/MAT/2", "Fscale_x"), row.second_law_scale);
    }
    const std::string told =
        "expansion.k:18: error 200330: *MAT_ADD_THERMAL_EXPANSION of PID 2: the part's law, "
        "/MAT/LAW1 1, is that of part 1 too, whose expansion the card at line 16 of expansion.k "
        "gives; the solver pairs an expansion with a law, so the part takes that expansion, and "
        "this card's LCID, MULT, LCIDY, MULTY, LCIDZ and MULTZ are not converted.";
    ExpectToldWhere(out, row.is_told, told, "200330");
  }
}

// The nodes of a rigid surface are nodes of the deck's own id space: one that repeats an id is
// told under its own keyword, not as a node of *NODE.
TEST_F(Starter, TellsARepeatedIdUnderTheKeywordOfItsNode) {
  struct Row {
    std::string keyword;
    std::string told;
  };
  for (const Row& row : std::vector<Row>{
           {"*NODE_RIGID_SURFACE", "*NODE_RIGID_SURFACE 1 repeats the id of an earlier node"},
           {"*NODES_RIGID_SURFACE", "*NODE_RIGID_SURFACE 1 repeats the id of an earlier node"},
           {"*NODE", "*NODE 1 repeats the id of an earlier node"},
       }) {
    SCOPED_TRACE(row.keyword);
    files_.Write("surface.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n" +
                                  row.keyword + "\n1,0,0,0\n94,1,0,0\n*END\n");
    const std::string out = Run("surface.k", 1);
    EXPECT_THAT(out, HasSubstr("surface.k:8: error 200133: " + row.told)) << out;
  }
}

// A field that the read takes twice, first to choose the card's layout (a negative LCID) and then
// as itself, is one field of the deck: the roll of an undeclared parameter names it once.
TEST_F(Starter, NamesEachFieldOfAnUndeclaredParameterOnceWhereTheReadTakesItTwice) {
  struct Row {
    std::string keyword;
    std::string card;  // naming &NOPE in its LCID
  };
  for (const Row& row : std::vector<Row>{
           {"*LOAD_NODE_SET", "         1         1     &NOPE       1.0\n"},
           {"*BOUNDARY_PRESCRIBED_MOTION_RIGID", "         1         1         2     &NOPE\n"},
       }) {
    SCOPED_TRACE(row.keyword);
    files_.Write("twice.k", "*KEYWORD\n" + row.keyword + "\n" + row.card + row.keyword + "\n" +
                                row.card + "*END\n");
    const std::string out = Run("twice.k", 1);
    EXPECT_THAT(out, HasSubstr("It is named in 2 fields in all. They are at line 3 (field LCID of " +
                               row.keyword + ") and at line 5 (field LCID of " + row.keyword +
                               ").\n"))
        << out;
  }
}

// IREAD of a cable says only that its second card follows, whose values are read, or told, each.
TEST_F(Starter, TellsTheValuesOfACablesSecondCardAndNotTheFlagThatReadsIt) {
  files_.Write("cable.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PART\nbelt\n1,1,1\n*SECTION_BEAM\n1,6\n"
               "0.,0.,0,60.\n*MAT_CABLE_DISCRETE_BEAM\n1,1.e-6,2.,0,0.,0.,0.,1\n0,0.,0.,0.3\n"
               "*ELEMENT_BEAM\n1,1,1,2\n*NODE\n1,0.,0.,0.\n2,10.,0.,0.\n*END\n");
  const std::string out = Run("cable.k");
  EXPECT_THAT(out, HasSubstr("cable.k:12: warning 200022: *MAT_CABLE_DISCRETE_BEAM 1: the field "
                             "MXEPS is not converted.\n"))
      << out;
  EXPECT_THAT(out, Not(HasSubstr("the field IREAD"))) << out;
  EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 1,")) << out;
}

// LS-DYNA's general contact takes beams as lines, and a beams-to-surface contact its beams' side;
// the interface that they become meets surfaces of shell and solid faces alone, so a part of beams
// on such a side keeps no contact: each such part is named, at the contact.
TEST_F(Starter, NamesThePartsOfBeamsThatAContactOfSurfacesCannotTake) {
  struct Row {
    std::string name;
    std::string contact;  // keyword and cards, the beams being part 2 and the panel part 1
    std::string told;     // "" where nothing is lost
  };
  const std::string lost =
      "error 200334: *CONTACT_AUTOMATIC_GENERAL_ID 5 (beam to panel): part 2 (beam) of its side "
      "SURFA is a part of beams or discrete elements, which LS-DYNA's contact takes and "
      "/INTER/TYPE25 5 does not, since the interface's side that holds it is a surface of shell "
      "and solid faces: the contact of its elements is not converted.";
  for (const Row& row : std::vector<Row>{
           {"general, the beams a side",
            "*CONTACT_AUTOMATIC_GENERAL_ID\n5,beam to panel\n2,1,3,3\n0.,0.\n1.,1.\n", lost},
           {"general, every part",
            "*CONTACT_AUTOMATIC_GENERAL_ID\n5,beam to panel\n0,0,5\n0.,0.\n1.,1.\n",
            "error 200334: *CONTACT_AUTOMATIC_GENERAL_ID 5 (beam to panel): part 2 (beam) of its "
            "side SURFA is a part of beams"},
           {"beams to surface",
            "*CONTACT_AUTOMATIC_BEAMS_TO_SURFACE_ID\n5,beam to panel\n2,1,3,3\n0.,0.\n1.,1.\n",
            "error 200334: *CONTACT_AUTOMATIC_BEAMS_TO_SURFACE_ID 5 (beam to panel): part 2 (beam) "
            "of its side SURFA is a part of beams"},
           {"general, shells alone",
            "*CONTACT_AUTOMATIC_GENERAL_ID\n5,panel\n1,0,3\n0.,0.\n1.,1.\n", ""},
           {"general, as lines",
            "*CONTACT_AUTOMATIC_GENERAL_ID\n5,beam to panel\n2,1,3,3\n0.,0.\n"
            "1.,1.\n-11\n",
            ""},
           {"general, as surfaces and their edges",
            "*CONTACT_AUTOMATIC_GENERAL_ID\n5,beam to panel\n2,1,3,3\n0.,0.\n1.,1.\n-19\n",
            "error 200334: *CONTACT_AUTOMATIC_GENERAL_ID 5 (beam to panel): part 2 (beam) of its "
            "side SURFA is a part of beams or discrete elements, which LS-DYNA's contact takes and "
            "/INTER/TYPE19 5 does not"},
           {"general, as nodes to a surface",
            "*CONTACT_AUTOMATIC_GENERAL_ID\n5,beam to panel\n2,1,3,3\n0.,0.\n1.,1.\n-7\n",
            "error 200329: *CONTACT_AUTOMATIC_GENERAL_ID 5 (beam to panel): part 2 (beam) of its "
            "side SURFA is a part of beams or discrete elements, which LS-DYNA's contact takes as "
            "lines and /INTER/TYPE7 5 as the nodes of its side that meet a surface: its elements "
            "keep their contact at their nodes alone, not along their length."},
           {"general, as nodes to a surface, the beams its surface",
            "*CONTACT_AUTOMATIC_GENERAL_ID\n5,beam to panel\n1,2,3,3\n0.,0.\n1.,1.\n-7\n",
            "error 200334: *CONTACT_AUTOMATIC_GENERAL_ID 5 (beam to panel): part 2 (beam) of its "
            "side SURFB is a part of beams or discrete elements, which LS-DYNA's contact takes and "
            "/INTER/TYPE7 5 does not"},
           {"nodes to surface, the beams' nodes",
            "*CONTACT_AUTOMATIC_NODES_TO_SURFACE_ID\n5,beam to panel\n2,1,3,3\n0.,0.\n1.,1.\n",
            ""},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("lines.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PART\npanel\n1,1,1\n*PART\nbeam\n2,2,1\n"
                 "*SECTION_SHELL\n1\n1.,1.,1.,1.\n*SECTION_BEAM\n2,1,1.,2,1\n10.,10.,8.,8.\n"
                 "*MAT_ELASTIC\n1,7.8e-6,210.,.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*ELEMENT_BEAM\n"
                 "2,2,5,6,7\n" +
                     row.contact +
                     "*NODE\n1,0.,0.,0.\n2,10.,0.,0.\n3,10.,10.,0.\n4,0.,10.,0.\n5,0.,5.,1.\n"
                     "6,10.,5.,1.\n7,5.,20.,1.\n*END\n");
    const std::string out = Run("lines.k", row.told.empty() ? 0 : 1);
    if (row.told.empty()) {
      EXPECT_THAT(out, Not(HasSubstr("200334"))) << out;
    } else {
      EXPECT_THAT(out, HasSubstr("lines.k:24: " + row.told)) << out;
    }
  }
}

// A file that ends at a keyword line, as a file cut short does, gives that keyword no card: the
// keyword is read, and told as such, not as one without a descriptor.
TEST_F(Starter, TellsAKeywordLineThatEndsItsFileAsAKeywordWithoutCards) {
  for (const std::string ending : {"*MAT_ELASTIC\n", "*MAT_ELASTIC"}) {
    SCOPED_TRACE(ending);
    files_.Write("cut.k", "*KEYWORD\n*MAT_ELASTIC\n1,7.8e-6,210.,.3\n" + ending);
    files_.Write("deck.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE\ncut.k\n*END\n");
    const std::string out = Run("deck.k", 1);
    EXPECT_THAT(out, HasSubstr("cut.k:4: error 100385: *MAT_ELASTIC stands at the end of its file "
                               "with no card behind it, so it makes nothing in the model: the "
                               "file may be cut short.\n"))
        << out;
    EXPECT_THAT(out, Not(HasSubstr("Unsupported keyword"))) << out;
    EXPECT_THAT(out, HasSubstr("keyword instances not converted 2,")) << out;  // and material 1
  }
}

// The same in a block deck: a file that ends at a keyword line says so, and the keyword, which is
// read, is not told again as one without a descriptor; one that ends after its first card gives it
// blank cards, as it always did.
TEST_F(Starter, TellsABlockKeywordThatItsFileEndsInOnceAsSuch) {
  struct Row {
    std::string ending;
    std::string told;
    int unconverted;
  };
  for (const Row& row : std::vector<Row>{
           {"/MAT/LAW1/1\n", "cut.qrn:9: error 109999: The file ends in the middle of a keyword\n",
            1},
           {"/MAT/LAW1/1\nsteel\n",
            "cut.qrn:10: error 109999: A card is missing: the keyword ends too early\n", 0},
       }) {
    SCOPED_TRACE(row.ending);
    files_.Write("cut.qrn", "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n"
                            "                  kg                  mm                  ms\n"
                            "                  kg                  mm                  ms\n"
                            "/NODE\n         1                 0.0                 0.0       "
                            "          0.0\n" +
                                row.ending);
    const std::string out = Run("cut.qrn", 1);
    EXPECT_THAT(out, HasSubstr(row.told)) << out;
    EXPECT_THAT(out, Not(HasSubstr("Unsupported keyword"))) << out;
    EXPECT_THAT(out, HasSubstr("Summary: errors 1, warnings 1, keyword instances not converted " +
                               std::to_string(row.unconverted) + ","))
        << out;
  }
}

// A fraction that an integer field drops from its parameter is told for each copy of a file that
// two transforms include, each naming its copy, as the read's other messages of parameters do.
TEST_F(Starter, NamesTheCopyOfAFileWhoseFieldDropsTheFractionOfAParameter) {
  struct Row {
    std::string name;
    std::string section;  // naming &ef
    std::string told;     // the message before the copy's sentence
  };
  for (const Row& row : std::vector<Row>{
           {"a value", "         1       &ef\n",
            "inc.k:3: warning 100365: A field of whole numbers names a parameter whose value has a "
            "fraction, which is dropped: field ELFORM of *SECTION_SHELL 1 names parameter ef, "
            "whose value 2.5 gives 2"},
           {"an id", "       &ef         2\n",
            "inc.k:3: warning 100365: A field of whole numbers names a parameter whose value has a "
            "fraction, which is dropped: field SECID of *SECTION_SHELL"},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("inc.k", "*KEYWORD\n*SECTION_SHELL\n" + row.section + "1.,1.,1.,1.\n*END\n");
    files_.Write("main.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PARAMETER\nR ef           2.5\n"
                 "*INCLUDE_TRANSFORM\ninc.k\n0,0,0,0,0,0,0\n0\n1.0\n0\n*INCLUDE_TRANSFORM\ninc.k\n"
                 "0,0,0,0,0,0,0\n100\n1.0\n0\n*END\n");
    const std::string out = Run("main.k");
    std::vector<std::string> told;
    for (std::string_view rest = out; !rest.empty();) {
      const std::string_view line = rest.substr(0, rest.find('\n'));
      if (line.starts_with(row.told)) told.emplace_back(line);
      rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    }
    EXPECT_THAT(told, ElementsAre(EndsWith(" This is the copy of inc.k included at line 7 of "
                                           "main.k."),
                                  EndsWith(" This is the copy of inc.k included at line 13 of "
                                           "main.k.")))
        << out;
  }
}

// A count of points through a shell's thickness that must fail, whether a material's NUMINT or a
// damage card's NUMFIP, is the share of the thickness that they hold (below 0, of the whole layers
// that the percentage asks); a thick shell's count is of all its points, in the plane too, and its
// damage cards take it as its erosion's criteria do.
TEST_F(Starter, TakesTheShareOfFailedPointsAsLSDYNACountsThem) {
  struct Row {
    std::string name;
    std::string section;
    std::string material;
    std::string entity;
    std::string field;
    std::string share;
  };
  const std::string modified =
      "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY\n1,7.8e-6,210.,0.3,0.2,1.,0.3\n0.,0.,,,,,,";
  const std::string elastic = "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n";
  for (const Row& row : std::vector<Row>{
           {"modified plasticity, two of five points", "*SECTION_SHELL\n1,2,,5\n1.\n",
            modified + "2.\n\n\n", "/FAIL/GENE1/1", "Pthickfail", "0.375"},
           {"modified plasticity, half of five layers", "*SECTION_SHELL\n1,2,,5\n1.\n",
            modified + "-50.\n\n\n", "/FAIL/GENE1/1", "Pthickfail", "0.625"},
           {"Johnson-Cook, two of five points", "*SECTION_SHELL\n1,2,,5\n1.\n",
            "*MAT_JOHNSON_COOK\n1,7.8e-6,80.,210.,0.3\n0.3,0.5,0.3\n\n0,0,0,0,2\n", "/PROP/TYPE1/1",
            "P_Thick_Fail", "0.375"},
           {"Johnson-Cook, 40 percent of five layers, two of them", "*SECTION_SHELL\n1,2,,5\n1.\n",
            "*MAT_JOHNSON_COOK\n1,7.8e-6,80.,210.,0.3\n0.3,0.5,0.3\n\n0,0,0,0,-40\n",
            "/PROP/TYPE1/1", "P_Thick_Fail", "0.375"},
           // NUMINT counts layers on a shell of several points in the plane, each failed where
           // one of its points fails, as on any other.
           {"Johnson-Cook, 40 percent of five layers of a fully integrated shell",
            "*SECTION_SHELL\n1,16,,5\n1.\n",
            "*MAT_JOHNSON_COOK\n1,7.8e-6,80.,210.,0.3\n0.3,0.5,0.3\n\n0,0,0,0,-40\n",
            "/PROP/TYPE1/1", "P_Thick_Fail", "0.375"},
           {"anisotropic viscoplastic, two of five points", "*SECTION_SHELL\n1,2,,5\n1.\n",
            "*MAT_ANISOTROPIC_VISCOPLASTIC\n1,7.8e-6,210.,0.3,0.2\n\n0,0,1,1,1,3,3,3\n0,0,2.\n",
            "/PROP/SH_SANDW/1", "P_Thick_Fail", "0.375"},
           {"anisotropic viscoplastic, half of five layers", "*SECTION_SHELL\n1,2,,5\n1.\n",
            "*MAT_ANISOTROPIC_VISCOPLASTIC\n1,7.8e-6,210.,0.3,0.2\n\n0,0,1,1,1,3,3,3\n0,0,-50.\n",
            "/PROP/SH_SANDW/1", "P_Thick_Fail", "0.625"},
           {"damage of criteria, two of five points", "*SECTION_SHELL\n1,2,,5\n1.\n",
            elastic + "*MAT_ADD_DAMAGE_DIEM\n1,1,,,2.\n0,50\n0,0,-50\n*DEFINE_CURVE\n50\n0.,0.5\n1."
                      ",0.5\n",
            "/FAIL/INIEVO/1", "PTHICKFAIL", "0.375"},
           {"damage of criteria, 30 percent of two layers, one of them",
            "*SECTION_SHELL\n1,2,,2\n1.\n",
            elastic +
                "*MAT_ADD_DAMAGE_DIEM\n1,1,,,-30.\n0,50\n0,0,-50\n*DEFINE_CURVE\n50\n0.,0.5\n1.,"
                "0.5\n",
            "/FAIL/INIEVO/1", "PTHICKFAIL", "0.5"},
           {"thick shell of 2 by 2 points, two of twelve", "*SECTION_TSHELL\n1,2,,3\n",
            elastic + "*MAT_ADD_EROSION\n1,,,,0.3,,2.\n", "/FAIL/GENE1/1", "Volfrac",
            "0.16666666666666666"},
           {"thick shell of one point in the plane, two of three", "*SECTION_TSHELL\n1,1,,3\n",
            elastic + "*MAT_ADD_EROSION\n1,,,,0.3,,2.\n", "/FAIL/GENE1/1", "Volfrac",
            "0.6666666666666666"},
           {"thick shell of a NIP of 0, LS-DYNA's two layers, half of them",
            "*SECTION_TSHELL\n1,1,,0\n", elastic + "*MAT_ADD_EROSION\n1,,,,0.3,,-50.\n",
            "/FAIL/GENE1/1", "Volfrac", "0.5"},
           {"thick shell of a NIP of 0, one of its two points", "*SECTION_TSHELL\n1,1,,0\n",
            elastic + "*MAT_ADD_EROSION\n1,,,,0.3,,1.\n", "/FAIL/GENE1/1", "Volfrac", "0.5"},
           {"thick shell's damage card, two points", "*SECTION_TSHELL\n1,2,,3\n",
            elastic + "*MAT_ADD_EROSION\n1,,,,,,2.\n\n1\n", "/FAIL/TAB2/1", "FAILIP", "2.0"},
           {"thick shell's damage card, half of five layers", "*SECTION_TSHELL\n1,3,,5\n",
            elastic + "*MAT_ADD_EROSION\n1,,,,,,-50.\n\n1\n", "/FAIL/TAB2/1", "VOLFRAC", "0.6"},
       }) {
    SCOPED_TRACE(row.name);
    const std::string elements = row.section.starts_with("*SECTION_TSHELL")
                                     ? "*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n"
                                     : "*ELEMENT_SHELL\n1,1,1,2,3,4\n";
    files_.Write("points.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PART\np\n1,1,1\n" + row.section +
                                 row.material + elements + std::string(kUnitCubeNodes));
    Run("--write points.qrn points.k");
    EXPECT_EQ(WrittenValue(Written("points.qrn"), row.entity, row.field), row.share)
        << Written("points.qrn");
  }
}

// LS-DYNA gives a rigid body the masses that the deck adds to its part, to a set of parts that
// holds it, to a node of its elements, and the masses of the nodes that it takes as extra nodes: a
// rigid part of no density that weighs so is no zero that leaves no run possible.
TEST_F(Starter, TakesTheMassOfARigidPartFromTheMassesThatTheDeckAddsToIt) {
  const std::string kDeck =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n9,2.,2.,2.\n*PART\na\n1,1,1\n*PART\nb\n2,1,2\n"
      "*SECTION_SHELL\n1\n1.\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7\n"
      "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*MAT_RIGID\n2,0.,210.,0.3\n";
  struct Row {
    std::string name;
    std::string cards;
    bool is_told;
  };
  for (const Row& row : std::vector<Row>{
           {"a mass added to the part", "*ELEMENT_MASS_PART\n2,5.\n", false},
           {"a final mass of the part", "*ELEMENT_MASS_PART\n2,,5.\n", false},
           {"a mass added to a set of parts",
            "*SET_PART_LIST\n10\n2\n*ELEMENT_MASS_PART_SET\n10,5.\n", false},
           {"a mass on a node of the part", "*ELEMENT_MASS\n1,5,5.\n", false},
           {"a mass on a set of nodes of the part",
            "*SET_NODE_LIST\n11\n6\n*ELEMENT_MASS_NODE_SET\n1,11,5.\n", false},
           {"an extra node of a part that weighs", "*CONSTRAINED_EXTRA_NODES_NODE\n2,1\n", false},
           {"a set of extra nodes, one of a part that weighs",
            "*SET_NODE_LIST\n11\n1,9\n*CONSTRAINED_EXTRA_NODES_SET\n2,11\n", false},
           {"an extra node of a mass",
            "*CONSTRAINED_EXTRA_NODES_NODE\n2,9\n*ELEMENT_MASS\n1,9,5.\n", false},
           {"an extra node of no mass", "*CONSTRAINED_EXTRA_NODES_NODE\n2,9\n", true},
           {"a mass on a node of no element", "*ELEMENT_MASS\n1,9,5.\n", true},
           {"a mass added to another part", "*ELEMENT_MASS_PART\n1,5.\n", true},
           {"a mass of 0 added to the part", "*ELEMENT_MASS_PART\n2,0.\n", true},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("added.k", kDeck + row.cards + "*END\n");
    const std::string out = Run("added.k", row.is_told ? 1 : 0);
    ExpectToldWhere(out, row.is_told,
                    "added.k:29: error 200311: *MAT_RIGID 2: its RO is 0, and /MAT/LAW1 2 takes it "
                    "as it stands in RHO_I, where a density of 0 leaves no run possible.",
                    "200311");
  }
}

// LS-DYNA scales each discrete element's force by its S; the solver's spring takes its force from
// its part alone, so a factor other than 1 that no copy of the part's law can take (a Maxwell
// spring's, whose force the law has no place for) changes the result and is told as such, with
// every element that gives one.
TEST_F(Starter, TellsTheScaleFactorOfADiscreteElementsForceAsAChangeOfTheResult) {
  struct Row {
    std::string elements;
    std::string told;  // empty: nothing told
  };
  const std::string lead =
      "springs.k:17: error 200328: *ELEMENT_DISCRETE 5: its S 0.5 scales the "
      "force of the spring, which the solver's spring takes from its part "
      "alone: ";
  for (const Row& row : std::vector<Row>{
           {"5,1,1,2,,0.5\n6,1,2,3,,2.\n7,1,3,4\n8,1,1,4,,1.\n",
            lead + "it and the other elements of the keyword whose S scales their force, 2 in all, "
                   "are converted with the force of the part unscaled. They are 5 at line 17 "
                   "(S 0.5) and 6 at line 18 (S 2)."},
           {"5,1,1,2,,0.5\n", lead + "it is converted with the force of the part unscaled."},
           {"5,1,1,2,,0.\n6,1,2,3,,1.\n", ""},
       }) {
    SCOPED_TRACE(row.elements);
    files_.Write("springs.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n3,2.,0.,0.\n"
                 "4,3.,0.,0.\n*PART\nspring\n1,1,1\n*SECTION_DISCRETE\n1\n"
                 "*MAT_SPRING_MAXWELL\n1\n*ELEMENT_DISCRETE\n" +
                     row.elements + "*END\n");
    const std::string out = Run("springs.k", row.told.empty() ? 0 : 1);
    ExpectToldWhere(out, !row.told.empty(), "\n" + row.told + "\n", "200328");
    EXPECT_THAT(out, Not(HasSubstr("the field S is not converted"))) << out;
  }
}

namespace quarion::test {
namespace {

// A history that keeps some of its ids names each that the deck lacks by its own column, as one
// that keeps none does; the form of one id a card names it by its line.
TEST_F(Starter, NamesTheColumnOfEachIdThatAHistoryKeepsOthersBeside) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\np\n1,1,1\n"
      "*SECTION_SHELL\n1\n1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  const std::string lacks = "names node 91, which does not exist; 2 of the node ids that it names "
                            "do not exist, and it is converted without them.";
  ExpectEachDeckTells(
      "history.k", kHead,
      {
          {"*DATABASE_HISTORY_NODE\n1,91,0,92\n",
           "history.k:20: error 200011: *DATABASE_HISTORY_NODE " + lacks +
               " They are on line 20: 91 (ID2) and 92 (ID4).\n"},
          {"*DATABASE_HISTORY_NODE\n1,91\n0,0,92\n",
           "history.k:20: error 200011: *DATABASE_HISTORY_NODE " + lacks +
               " They are 91 at line 20 (ID2) and 92 at line 21 (ID3).\n"},
          {"*DATABASE_HISTORY_SHELL\n91,1,,92\n",
           "history.k:20: error 200011: *DATABASE_HISTORY_SHELL names element 91, which does "
           "not exist; 2 of the element ids that it names do not exist, and it is converted "
           "without them. They are on line 20: 91 (ID1) and 92 (ID4).\n"},
          {"*DATABASE_HISTORY_NODE_ID\n1,a\n91,b\n92,c\n",
           "history.k:21: error 200011: *DATABASE_HISTORY_NODE_ID " + lacks +
               " In its field ID, they are 91 at line 21 and 92 at line 22.\n"},
      });
}

// A beam's releases have no place in the block beam, which holds its ends to their nodes: each
// field that a card gives is told by itself as a loss that changes the model, the beams that give
// one counted together.
TEST_F(Starter, TellsEachReleaseOfABeamThatItsCardGivesAsAChangeOfTheModel) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,0.,1.\n*MAT_ELASTIC\n"
      "1,7.8e-6,210.,0.3\n*SECTION_BEAM\n1,1\n1.,1.,1.,1.\n*PART\nb\n1,1,1\n*ELEMENT_BEAM\n";
  const std::string kTurn = "the model behaves otherwise without it: it frees the beam to turn at ";
  struct Row {
    std::string beams;
    std::vector<std::string> told;
  };
  for (const Row& row : std::vector<Row>{
           {"1,1,1,2,3,0,1,0,0\n",
            {"beam.k:17: error 200050: *ELEMENT_BEAM 1: the field RR1 is not converted, and " +
             kTurn + "its node N1, which the block element holds to it in every rotation.\n"}},
           {"1,1,1,2,3,0,0,0,7\n2,1,1,2,3,0,0,0,3\n3,1,1,2,3,0,0,2,0\n",
            {"beam.k:17: error 200020: *ELEMENT_BEAM 1: the field RR2 is not converted, and " +
                 kTurn +
                 "its node N2, which the block element holds to it in every rotation; the same "
                 "holds for the other cards of its keyword that give it, 2 in all. They are 1 at "
                 "line 17 and 2 at line 18.\n",
             "beam.k:19: error 200050: *ELEMENT_BEAM 3: the field RT2 is not converted, and the "
             "model behaves otherwise without it: it frees the beam to move at its node N2, which "
             "the block element holds to it in every direction.\n"}},
       }) {
    SCOPED_TRACE(row.beams);
    files_.Write("beam.k", kHead + row.beams + "*END\n");
    const std::string out = Run("beam.k", 1);
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    EXPECT_THAT(out, Not(HasSubstr("RT1, RR1"))) << out;
  }
}

// A parameter named by an id of a list that runs along its lines is told by that id's own column,
// as a refused id is: where its line stands, behind a blank column, on a list's second line.
TEST_F(Starter, NamesTheColumnOfAParameterInAList) {
  files_.Write("list.k",
               "*KEYWORD\n*PARAMETER\nR half,2.5\n*NODE\n1\n2\n3\n*SET_NODE_LIST\n5\n"
               "1,2,&lost\n*SET_NODE_LIST\n6\n       1               &gone\n*SET_PART_LIST\n7\n"
               "1,2,3,4,5,6,7,8\n9,&miss\n*SET_NODE_LIST\n8\n1,3,&half\n*END\n");
  const std::string out = Run("list.k", 1);
  const std::string kLost = ", not found in the model; each instance that names it is left out.\n";
  for (const std::string& told : {
           "list.k:10: error 109999: Parameter with name lost, referred in field NID3 of "
           "*SET_NODE_LIST with id 5" + kLost,
           "list.k:13: error 109999: Parameter with name gone, referred in field NID3 of "
           "*SET_NODE_LIST with id 6" + kLost,
           "list.k:17: error 109999: Parameter with name miss, referred in field PID2 of "
           "*SET_PART_LIST with id 7" + kLost,
           std::string("list.k:20: warning 100365: A field of whole numbers names a parameter "
                       "whose value has a fraction, which is dropped: field NID3 of "
                       "*SET_NODE_LIST 8 (SET_NODE_8) names parameter half, whose value 2.5 "
                       "gives 2\n"),
       }) {
    EXPECT_THAT(out, HasSubstr(told)) << out;
  }
}

// A keyword that gives its instances no id of their own, but a first field that is one, is named
// by it where an instance makes nothing, alone or in the roll of several.
TEST_F(Starter, NamesAnInstanceThatMadeNothingByTheIdOfItsFirstField) {
  struct Row {
    std::string cards, told;
  };
  for (const Row& row : {
           Row{"*DEFINE_TABLE_COMPACT\n77,2\n0.,1.\n",
               "table.k:5: warning 200064: *DEFINE_TABLE_COMPACT of TBID 77 made nothing in the "
               "model.\n"},
           Row{"*DEFINE_TABLE_COMPACT\n77,2\n0.,1.\n*DEFINE_TABLE_COMPACT\n78,2\n0.,1.\n",
               "table.k:5: warning 200064: *DEFINE_TABLE_COMPACT: 2 of its instances made nothing "
               "in the model; this is the first. They are at line 5 (TBID 77) and at line 8 (TBID "
               "78).\n"},
           Row{"*DEFINE_BOX_COARSEN\n5,0.,1.,0.,1.,0.,1.\n",
               "table.k:5: warning 200064: *DEFINE_BOX_COARSEN of BOXID 5 made nothing in the "
               "model.\n"},
           // A set of columns is known by its own id, not by the node or element of its first row.
           Row{"*SET_NODE_COLUMN\n72\n1\n",
               "table.k:5: warning 200064: *SET_NODE_COLUMN of SID 72 made nothing in the model.\n"},
           Row{"*SET_SHELL_COLUMN\n73\n1\n",
               "table.k:5: warning 200064: *SET_SHELL_COLUMN of SID 73 made nothing in the "
               "model.\n"},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("table.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n" + row.cards + "*END\n");
    EXPECT_THAT(Run("table.k"), HasSubstr(row.told));
  }
}

// Where the cards of a keyword name several sets each, of causes of their own, each card is told by
// its own message, whose roll gives each set's cause beside its id: what keeps the card from each.
TEST_F(Starter, GivesTheCauseOfEachSetThatACardOfSeveralCausesNames) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*PART\nplate\n1,1,1\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n"
      "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*SET_PART_LIST\n95\n1\n*SET_PART_LIST\n96\n1\n";
  const std::string k95 =
      "the deck's *SET_PART_LIST 95, at line 20 of sets.k, is a part set, not a node set";
  const std::string k96 =
      "the deck's *SET_PART_LIST 96, at line 23 of sets.k, is a part set, not a node set";
  const std::string kCauses =
      " in its field ID1..ID8; all 2 of the node set ids that it names there make nothing in the "
      "model (1 is a set of another kind, 1 does not exist), and it was not converted. They are on "
      "line 26: ";
  ExpectEachDeckTells(
      "sets.k", kModel,
      {
          // The card's second set does not exist; the lead gives why its first is not taken.
          {"*DATABASE_HISTORY_NODE_SET\n95,99\n*DATABASE_HISTORY_NODE_SET\n96\n",
           "sets.k:26: error 200356: *DATABASE_HISTORY_NODE_SET names node set 95, which does not "
           "exist," +
               kCauses + "95 (ID1; " + k95 + ") and 99 (ID2).\n"},
          // A card that names sets the deck lacks, one of them a set of another kind, beside one
          // that names lacking sets alone.
          {"*DATABASE_HISTORY_NODE_SET\n91,95\n*DATABASE_HISTORY_NODE_SET\n92,93\n",
           "sets.k:26: error 200356: *DATABASE_HISTORY_NODE_SET names node set 91, which does not "
           "exist," +
               kCauses + "91 (ID1) and 95 (ID2; " + k95 + ").\n"},
          {"*DATABASE_HISTORY_NODE_SET\n91,96\n*DATABASE_HISTORY_NODE_SET\n92\n",
           "91 (ID1) and 96 (ID2; " + k96 + ").\n"},
      });
}

// A composite part's ply is named by its place among the plies and the field that the card's
// layout gives it, two plies a line (MID1, MID2) or one (_LONG).
TEST_F(Starter, NamesAPlyOfACompositePartByItsPlaceAndItsField) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n*MAT_ELASTIC\n"
      "1,7.8e-6,210.,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  struct Row {
    std::string part;
    std::vector<std::string> told;
  };
  for (const Row& row : std::vector<Row>{
           {"*PART_COMPOSITE\ncomp\n1,2\n1,0.5,0.,0,1,0.5,45.,0\n99,0.5,90.,0,0,0.4,0.,0\n",
            {"plies.k:17: error 200185: *PART_COMPOSITE 1 (comp) names material 99, which does "
             "not exist, in its field MID1 of ply 3; it is converted without it.\n",
             "plies.k:17: error 200192: *PART_COMPOSITE 1 (comp) gives no material to a ply (MID2 "
             "of ply 4 is blank or 0): its one element lacks that ply, 0.4 thick, in the "
             "model.\n"}},
           {"*PART_COMPOSITE_LONG\ncomp\n1,2\n1,0.5,0.,0,0,0.\n99,0.5,90.,0,0,0.\n"
            "0,0.5,90.,0,0,0.\n",
            {"plies.k:17: error 200185: *PART_COMPOSITE_LONG 1 (comp) names material 99, which "
             "does not exist, in its field MID of ply 2; it is converted without it.\n",
             "plies.k:18: error 200192: *PART_COMPOSITE_LONG 1 (comp) gives no material to a ply "
             "(MID of ply 3 is blank or 0): its one element lacks that ply, 0.5 thick, in the "
             "model.\n"}},
       }) {
    SCOPED_TRACE(row.part);
    files_.Write("plies.k", kHead + row.part + "*END\n");
    const std::string out = Run("plies.k", 1);
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told)) << out;
  }
}

// Data that runs on from the last column of a mesh card or a *PARAMETER line is the rest of the
// value of the field that the card's layout ends there, and is told by that field's name, as the
// cards read by their descriptor are.
TEST_F(Starter, NamesTheFieldWhoseValueTheLastColumnOfAMeshOrParameterCardCuts) {
  const auto fields = [](std::initializer_list<std::pair<const char*, int>> each) {
    std::string line;
    for (const auto& [text, width] : each)
      line += std::string(width - std::string_view(text).size(), ' ') + text;
    return line;
  };
  const std::string kParameters = "R a              1.0R b              2.0R c              3.0"
                                  "R d              4.05\n";
  files_.Write(
      "cut.k",
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PARAMETER\n" + kParameters + "*NODE\n" +
          fields({{"1", 8}, {"0.0", 16}, {"0.0", 16}, {"0.0", 16}, {"0", 8}, {"0", 8}}) + "7\n" +
          "2,1.,0.,0.\n3,1.,1.,0.\n4,0.,1.,0.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*SECTION_SHELL\n"
          "1\n1.0\n*PART\np\n1,1,1\n*ELEMENT_SHELL\n" +
          fields({{"1", 8}, {"1", 8}, {"1", 8}, {"2", 8}, {"3", 8}, {"4", 8}, {"0", 8}, {"0", 8},
                  {"0", 8}, {"0", 8}}) +
          "5\n*ELEMENT_SHELL_THICKNESS_MCID\n2,1,1,2,3,4\n" +
          fields({{"1.0", 16}, {"1.0", 16}, {"1.0", 16}, {"1.0", 16}, {"3", 16}}) + "5\n*END\n");
  const std::string out = Run("cut.k", 1);
  const std::string kPast = "warning 100351: A card is read to its last column, and the data "
                            "behind that column is ignored: ";
  for (const std::string& told : {
           "cut.k:5: " + kPast + "*PARAMETER reads its cards to column 80, and column 81 holds 5, "
                                 "the rest of the value of parameter d, which is read without "
                                 "it\n",
           std::string("cut.k:7: warning 109998: Keyword *NODE: the data after the last field of "
                       "the card is ignored: 7, the rest of the value of RC, which is read "
                       "without it\n"),
           "cut.k:20: " + kPast + "*ELEMENT_SHELL reads its cards to column 80, and column 81 "
                                  "holds 5, the rest of the value of N8, which is read without "
                                  "it\n",
           "cut.k:23: " + kPast + "*ELEMENT_SHELL_THICKNESS_MCID reads its cards to column 80, and "
                                  "column 81 holds 5, the rest of the value of MCID, which is "
                                  "read without it\n",
       }) {
    EXPECT_THAT(out, HasSubstr(told)) << out;
  }
  EXPECT_THAT(out, Not(HasSubstr("of the field before it"))) << out;
}

// A ply of a negative thickness was written as it stands, with no word: it is told as any negative
// thickness is, by the ply's own field, in either layout of the plies.
TEST_F(Starter, TellsANegativeThicknessOfAPly) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n*MAT_ELASTIC\n"
      "1,7.8e-6,210.,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  struct Row {
    std::string part, told;
  };
  for (const Row& row : {
           Row{"*PART_COMPOSITE\ncomp\n1,2\n1,0.5,0.,0,1,0.5,45.,0\n1,-0.5,90.,0,1,0.4,0.,0\n",
               "ply.k:17: error 200306: *PART_COMPOSITE 1 (comp): its THICK1 of ply 3 -0.5 is "
               "negative, and /PROP/TYPE19 4 takes it as it stands in thickness1, where a "
               "thickness is positive.\n"},
           Row{"*PART_COMPOSITE_LONG\ncomp\n1,2\n1,0.5,0.,0,0,0.\n1,-0.25,90.,0,0,0.\n",
               "ply.k:17: error 200306: *PART_COMPOSITE_LONG 1 (comp): its THICK of ply 2 -0.25 is "
               "negative, and /PROP/TYPE19 3 takes it as it stands in thickness1, where a "
               "thickness is positive.\n"},
       }) {
    SCOPED_TRACE(row.part);
    files_.Write("ply.k", kHead + row.part + "*END\n");
    EXPECT_THAT(Run("ply.k", 1), HasSubstr(row.told));
  }
}

// LS-DYNA builds a system of a mirrored include from its moved data by its keyword's rule: the
// axes that the data give follow the mirror, and the one that completes them is their cross
// product, so that the frame stays right-handed. The written skew gives that frame as the solver
// completes it, x the cross product of its y and z axes; so do a vector's skew, whose x runs from
// the moved tail to the moved head, and the skews of the main deck's cards given in a system of
// the include. part.k is mirrored in the plane y = 0: its nodes 1 (0,0,0), 2 (1,0,0) and
// 3 (0,1,0) stand at (0,0,0), (1,0,0) and (0,-1,0).
TEST_F(Starter, WritesTheSkewOfASystemOfAMirroredIncludeAsItsKeywordBuildsIt) {
  using Axis = std::array<double, 3>;
  struct Row {
    std::string what, included, main;
    std::string skew;  // the header of the skew of the card checked
    Axis origin, x, y, z;
    bool only_x = false;  // a vector's skew: its y and z are the conversion's own
    std::string rows = "MIRROR,0.0,0.0,0.0,0.0,1.0,0.0\n";
    bool is_left = false;  // told as a skew that the write leaves where its file puts it
  };
  const std::string kPoints = "*DEFINE_COORDINATE_SYSTEM\n7,1.0,2.0,3.0,2.0,2.0,3.0\n1.0,3.0,3.0\n";
  const Axis kOrigin{0, 0, 0};
  const std::string kUpperNodes = "*NODE\n4,0.0,0.0,1.0\n5,1.0,0.0,1.0\n6,0.0,1.0,1.0\n";
  const auto orthotropic = [](const char* aopt) {
    return std::string("*MAT_ORTHOTROPIC_ELASTIC\n1,7.8e-6,210.,100.,100.,0.3,0.3,0.3\n80.,80.,") +
           "80.," + aopt + "\n";
  };
  for (const Row& row : std::vector<Row>{
           // x from O to L, y toward P, z = x by y.
           {"three points", kPoints, "", "/SKEW/FIX/7", {1, -2, 3}, {1, 0, 0}, {0, -1, 0},
            {0, 0, -1}},
           {"three points, mirrored by a scale of one factor below 0", kPoints, "", "/SKEW/FIX/7",
            {1, -2, 3}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}, false, "SCALE,1.0,-1.0,1.0\n"},
           // A factor of 0 mirrors nothing: the write cannot move the skew, and says so.
           {"three points, squashed by a scale of 0", kPoints, "", "/SKEW/FIX/7", {1, 2, 3},
            {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, false, "SCALE,0.0,1.0,1.0\n", true},
           // x along XX, YX, ZX, y toward XV, YV, ZV.
           {"two vectors", "*DEFINE_COORDINATE_VECTOR\n7,1.0,0.0,0.0,1.0,1.0,0.0\n", "",
            "/SKEW/FIX/7", kOrigin, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
           // DIR X: x from N1 to N2, y toward N3; Y: y, and z toward N3; Z: z, and x toward N3.
           {"nodes along x", "*DEFINE_COORDINATE_NODES\n7,1,2,3,0,X\n", "", "/SKEW/FIX/7", kOrigin,
            {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
           {"nodes along y", "*DEFINE_COORDINATE_NODES\n7,1,2,3,0,Y\n", "", "/SKEW/FIX/7", kOrigin,
            {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
           {"nodes along z", "*DEFINE_COORDINATE_NODES\n7,1,2,3,0,Z\n", "", "/SKEW/FIX/7", kOrigin,
            {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
           {"a vector from its tail to its head", "*DEFINE_VECTOR\n7,0.0,0.0,0.0,0.0,1.0,0.0\n",
            "", "/SKEW/FIX/7", kOrigin, {0, -1, 0}, {}, {}, true},
           // System 7 of the include has its origin at (1,-2,3) and its z axis along -z.
           {"a vector of the main deck along z of the include's system", kPoints,
            "*DEFINE_VECTOR\n8,0.0,0.0,0.0,0.0,0.0,1.0,7\n", "/SKEW/FIX/8", {1, -2, 3},
            {0, 0, -1}, {}, {}, true},
           // O at its origin, L along its x axis, P along its z axis.
           {"a system of the main deck in the include's system", kPoints,
            "*DEFINE_COORDINATE_SYSTEM\n8,0.0,0.0,0.0,1.0,0.0,0.0,7\n0.0,0.0,1.0\n",
            "/SKEW/FIX/8", {1, -2, 3}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
           // The skew of a wall's motion along VX, VY, VZ = y.
           {"a wall that moves along y",
            "*SET_NODE_LIST\n1\n1,2\n*DEFINE_CURVE\n3\n0.0,1.0\n1.0,1.0\n"
            "*RIGIDWALL_GEOMETRIC_FLAT_MOTION\n1\n0.0,0.0,0.0,0.0,0.0,1.0\n"
            "1.0,0.0,0.0,10.0,10.0\n3,0,0.0,1.0,0.0\n",
            "", "/SKEW/FIX/1", kOrigin, {0, -1, 0}, {}, {}, true},
           // A material's axes by vectors (AOPT 2) on a solid: x along a, z = a by d, y = z by x.
           {"a solid's material axes along a, in the plane of a and d",
            kUpperNodes + "*PART\np\n1,1,1\n*SECTION_SOLID\n1,1\n" + orthotropic("2.") +
                "0.,0.,0.,1.,1.,0.\n0.,0.,0.,0.,0.,1.,0.\n*ELEMENT_SOLID\n1,1,1,2,3,3,4,5,6,6\n",
            "", "/SKEW/FIX/1", kOrigin, {2, -2, 0}, {0, 0, 2}, {-1, -1, 0}},
           // On a shell, x along a laid on the element: its y and z are the conversion's own.
           {"a shell's material axes along a",
            "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.\n" + orthotropic("2.") +
                "0.,0.,0.,1.,1.,0.\n\n*ELEMENT_SHELL\n1,1,1,2,3,3\n",
            "", "/SKEW/FIX/1", kOrigin, {2, -2, 0}, {}, {}, true},
       }) {
    SCOPED_TRACE(row.what);
    files_.Write("part.k", "*KEYWORD\n*NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n3,0.0,1.0,0.0\n" +
                               row.included + "*END\n");
    files_.Write("main.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_TRANSFORM\npart.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n5\n*DEFINE_TRANSFORMATION\n5\n" +
                     row.rows + row.main + "*END\n");
    EXPECT_THAT(Run("--write main.qrn main.k", row.is_left ? 1 : 0),
                HasSubstr(row.is_left ? " error 100379: " : "Summary: errors 0,"));
    const std::string written = WrittenReadingBackToItself("main.qrn");
    const auto value = [&](const char* field) {
      const std::string text = WrittenValue(written, row.skew, field);
      return text.empty() ? 0.0 : std::stod(text);
    };
    const auto axis = [&](const char* x, const char* y, const char* z) {
      return Axis{value(x), value(y), value(z)};
    };
    const Axis y = axis("X1", "Y1", "Z1"), z = axis("X2", "Y2", "Z2");
    // As the solver completes it.
    const Axis x{y[1] * z[2] - y[2] * z[1], y[2] * z[0] - y[0] * z[2], y[0] * z[1] - y[1] * z[0]};
    const auto expect_near = [](const Axis& is, const Axis& expected, const char* name) {
      for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(is[i], expected[i], 1e-12) << name << i;
    };
    expect_near(axis("Ox", "Oy", "Oz"), row.origin, "origin ");
    expect_near(x, row.x, "x ");
    if (row.only_x) continue;
    expect_near(y, row.y, "y ");
    expect_near(z, row.z, "z ");
  }
}

// A message of a material's card that many materials give is told once, at the deck's first, and
// names every material in the deck's order, each with what it is told for: a deck of many such
// materials does not flood the listing, and none of them goes unnamed.
TEST_F(Starter, TellsTheMaterialsThatAMessageCountsInOneMessage) {
  const std::string kHeader =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n3,1.,1.,0.\n4,0.,1.,0.\n"
      "5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*DEFINE_CURVE\n11\n0.0,0.0\n1.0,5.0\n";
  constexpr int kFirstLine = 17;
  const auto orthotropic = [](int id, const char* axes) {
    return "*MAT_ORTHOTROPIC_ELASTIC\n" + std::to_string(id) +
           ",7.8e-9,100.,50.,50.,0.3,0.3,0.3\n" + axes;
  };
  const auto part = [](int id, const std::string& title, const std::string& section,
                       const std::string& element) {
    const std::string n = std::to_string(id);
    return "*PART\n" + title + n + "\n" + n + "," + n + "," + n + "\n" + section + element + n +
           "," + n + ",1,2,3,4,5,6,7,8\n";
  };
  struct Row {
    std::string number;
    std::function<std::string(int)> block;
    int lines;   // of a block
    int offset;  // of the card told within its block
    std::function<std::string(int)> whom;
    std::string keyword;
    int exit = 0;
  };
  const auto shell = [&](int id) {
    const std::string n = std::to_string(id);
    return orthotropic(id, "40.,40.,40.,1\n1.,2.,3.\n0.,0.,1.\n") + "*PART\np" + n + "\n" + n +
           "," + n + "," + n + "\n*SECTION_SHELL\n" + n +
           ",2,1.0,3\n1.,1.,1.,1.\n*ELEMENT_SHELL\n" + n + "," + n + ",1,2,3,4\n";
  };
  const auto thick = [&](const char* axes) {
    return [&, axes](int id) {
      return orthotropic(id, axes) + part(id, "t",
                                          "*SECTION_TSHELL\n" + std::to_string(id) + ",1,,3\n",
                                          "*ELEMENT_TSHELL\n");
    };
  };
  const auto property = [](const char* keyword, const char* title) {
    return
        [=](int id) { return Printf("the %s %d of part %d (%s%d)", keyword, id, id, title, id); };
  };
  for (const Row& row : std::vector<Row>{
           {"warning 200227", shell, 13, 2, property("/PROP/SH_SANDW", "p"),
            "*MAT_ORTHOTROPIC_ELASTIC"},
           {"warning 200323", thick("40.,40.,40.,1\n1.,2.,3.\n0.,0.,1.\n"), 12, 2,
            property("/PROP/TYPE21", "t"), "*MAT_ORTHOTROPIC_ELASTIC"},
           {"warning 200008", thick("10.,11.,12.,2.0\n,,,1.0,1.0,0.0\n,,,0.0,1.0,1.0\n"), 12, 4,
            property("/PROP/TYPE21", "t"), "*MAT_ORTHOTROPIC_ELASTIC"},
           {"warning 200244",
            [&](int id) {
              return "*MAT_HILL_3R\n" + std::to_string(id) +
                     ",7.85e-9,210000,0.3,1,500\n1.2,1.1,1.3\n2.0\n0,0,0,1,1,0\n0,0,0,0,1,1\n" +
                     part(id, "s", "*SECTION_SOLID\n" + std::to_string(id) + ",1\n",
                          "*ELEMENT_SOLID\n");
            },
            13, 3, property("/PROP/TYPE14", "s"), "*MAT_HILL_3R", 1},
           {"error 200312",
            [](int id) {
              const std::string n = std::to_string(id);
              return "*MAT_SEATBELT\n" + n + ",1.5e-6,11\n*PART\nb" + n + "\n" + n + "," + n + "," +
                     n + "\n*SECTION_SHELL\n" + n + ",16\n1.2\n*ELEMENT_SHELL\n" + n + "," + n +
                     ",1,2,3,4\n";
            },
            10, 1,
            [](int id) {
              return Printf("/MAT/LAW119 %d of the shells of part %d (b%d)", id, id, id);
            },
            "*MAT_SEATBELT", 1},
           {"warning 200032",
            [&](int id) {
              return "*MAT_SPOTWELD_DAMAGE-FAILURE\n" + std::to_string(id) +
                     ",7.8e-9,210000.0,0.3,250.0,1000.0\n0.07,1.0e4,2.0e4,3.0e4\n"
                     "0.2678,456.7,567.8\n" +
                     part(id, "w", "*SECTION_SOLID\n" + std::to_string(id) + ",1\n",
                          "*ELEMENT_SOLID\n");
            },
            11, 1, [](int) { return std::string(); }, "*MAT_SPOTWELD_DAMAGE-FAILURE"},
           // A field lost, which changes the model, is told as a field not converted is.
           {"error 200050",
            [](int id) {
              const std::string n = std::to_string(id);
              return "*MAT_SEATBELT_2D\n" + n + ",0.2,11\n\n\n*PART\nb" + n + "\n" + n + "," + n +
                     "," + n + "\n*SECTION_SHELL\n" + n + ",16\n1.2\n*ELEMENT_SHELL\n" + n + "," +
                     n + ",1,2,3,4\n";
            },
            12, 3, [](int) { return std::string(); }, "*MAT_SEATBELT_2D", 1},
           {"warning 200028",
            [&](int id) {
              return "*MAT_OGDEN_RUBBER\n" + std::to_string(id) +
                     ",1e-9,-0.49,0\n\n1.,2.\n2.,-2.\n" +
                     part(id, "r", "*SECTION_SOLID\n" + std::to_string(id) + ",1\n",
                          "*ELEMENT_SOLID\n");
            },
            12, 1, [](int) { return std::string(); }, "*MAT_OGDEN_RUBBER"},
       }) {
    for (const int count : {1, 3, 22}) {
      SCOPED_TRACE(row.number + " of " + std::to_string(count));
      std::string deck = kHeader;
      for (int id = 1; id <= count; ++id) deck += row.block(id);
      files_.Write("many.k", deck + "*END\n");
      const std::string out = Run("many.k", row.exit);
      const std::string number = row.number.substr(row.number.find(' ') + 1);
      // One message, at the deck's first.
      ASSERT_EQ(out.find(number), out.rfind(number)) << out;
      const size_t at = out.find(Printf("\nmany.k:%d: %s: %s 1", kFirstLine + row.offset,
                                        row.number.c_str(), row.keyword.c_str()));
      ASSERT_NE(at, std::string::npos) << out;
      const std::string told = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
      EXPECT_THAT(told, HasSubstr(row.whom(1))) << told;
      if (count == 1) {
        EXPECT_THAT(told, Not(HasSubstr(" are so:"))) << told;
        continue;
      }
      std::string roll = Printf(" %d materials are so:", count);
      const int named = std::min(count, 20);
      for (int id = 1; id <= named; ++id) {
        roll += id == 1 ? " " : id == named && named == count ? " and " : ", ";
        roll += std::to_string(id);
        if (id <= 5)
          roll += " at line " + std::to_string(kFirstLine + row.offset + (id - 1) * row.lines);
        // Those named by their lines say what they are told for.
        if (id > 1 && id <= 5 && !row.whom(id).empty())
          roll += " (" + std::string(row.number == "error 200312" ? "taken by " : "for ") +
                  row.whom(id) + ")";
      }
      if (count > named) roll += Printf(" and %d more", count - named);
      EXPECT_THAT(told, EndsWith(roll + ".")) << told;
    }
  }
}

// A cross section's id takes the offset IDROFF of the *INCLUDE_TRANSFORM that reads it, as every
// id that no other offset names: two copies of one file of IDROFF 0 repeat its id, which is the
// error of a repeated id (a preload that names the section by its id finds the first), and the
// later copy takes a free one.
TEST_F(Starter, GivesACrossSectionOfATransformedIncludeTheOffsetOfOtherIds) {
  files_.Write("cut.k",
               "*KEYWORD\n*DATABASE_CROSS_SECTION_PLANE_ID\n7,cut\n0,0.,0.,0.5,0.,0.,1.\n\n*END\n");
  const auto transform = [](int offset, int others) {
    const std::string n = std::to_string(offset);
    return "*INCLUDE_TRANSFORM\ncut.k\n" + n + "," + n + "," + n + "," + n + "," + n + "," + n +
           "," + n + "\n" + std::to_string(others) + "\n1.,1.,1.\n0\n";
  };
  struct Row {
    int first_others, second_others;
    std::vector<std::string> sections;
    bool is_repeated;
  };
  for (const Row& row : std::vector<Row>{
           {0, 0, {"/SECT/7\n", "/SECT/8\n"}, true},
           {1000, 2000, {"/SECT/1007\n", "/SECT/2007\n"}, false},
       }) {
    SCOPED_TRACE(row.first_others);
    files_.Write("main.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n" +
                               transform(100, row.first_others) +
                               transform(200, row.second_others) + "*END\n");
    const std::string out = Run("--write main.qrn main.k", row.is_repeated ? 1 : 0);
    const std::string written = Written("main.qrn");
    for (const std::string& section : row.sections)
      EXPECT_THAT(written, HasSubstr("\n" + section)) << written;
    const std::string told =
        "cut.k:3: error 200023: *DATABASE_CROSS_SECTION_PLANE_ID 7 is defined more than once; the "
        "first is at line 3 of cut.k as included at line 5 of main.k; this copy is included at "
        "line "
        "11 of main.k, and this one is converted as ";
    if (row.is_repeated) {
      EXPECT_THAT(out, HasSubstr(told)) << out;
    } else {
      EXPECT_THAT(out, Not(HasSubstr("200023"))) << out;
    }
  }
}

// A message names what a card names as the card names it: a set of the kind of its field, a node
// by the field and the group that hold it, and the tables that a table of tables loses as a list
// that reads as a sentence.
TEST_F(Starter, TellsWhatACardNamesByTheKindAndTheGroupThatNameIt) {
  WriteDeck("block.qrn", "/GRNOD/NODE/76\ngroup\n1,99\n");
  const std::string shell =
      "*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n3,1.,1.,0.\n4,0.,1.,0.\n*PART\np\n1,1,5\n*SECTION_SHELL\n"
      "1,2,1.0\n1.0,1.0,1.0,1.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  const std::string elastic = "*MAT_ELASTIC\n5,7.8e-6,210.,0.3\n";
  const std::string table_of_tables =
      "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-6,210.,0.3,0.2\n0.,0.,70\n*DEFINE_TABLE_3D\n70\n"
      "20.0,80\n100.0,83\n200.0,84\n*DEFINE_TABLE\n80\n0.0\n*DEFINE_TABLE\n83\n0.0\n"
      "*DEFINE_TABLE\n84\n0.0\n10.0\n*DEFINE_CURVE\n81\n0.,150.\n1.,250.\n*DEFINE_CURVE\n82\n"
      "0.,170.\n1.,270.\n";
  struct Row {
    std::string name;
    std::string cards;  // after the shell's, its material among them
    std::string told;
    std::string not_told;
  };
  // Each deck has an error: the one told, or else tables of no curve.
  for (const Row& row : std::vector<Row>{
           // A set of another kind of the same id is no part set: the part set is missing.
           {"a part set of the id of a node set not converted",
            elastic + "*SET_NODE_COLUMN\n71\n1,1.0\n*SET_PART_ADD\n76\n1,71\n",
            "deck.k:26: error 200221: *SET_PART_ADD 76 names part set 1, which does not exist, in "
            "its field SID1..SID8; 2 of the part set ids that it names there do not exist, and it "
            "holds nothing. They are on line 26: 1 (SID1) and 71 (SID2).",
            "200052"},
           {"a part set not converted",
            elastic + "*SET_PART_COLUMN\n71\n1,1.0\n*SET_PART_ADD\n76\n71\n",
            "deck.k:25: error 200053: *SET_PART_ADD 76 names set 71, a *SET_PART_COLUMN, which is "
            "not converted, and holds nothing.",
            "200150"},
           {"a shell set of a history, of the id of a node set not converted",
            elastic + "*SET_NODE_COLUMN\n71\n1,1.0\n*DATABASE_HISTORY_SHELL_SET\n71\n",
            "deck.k:25: error 200188: *DATABASE_HISTORY_SHELL_SET names shell set 71, which does "
            "not exist, in its field ID1, and was not converted.",
            "200051"},
           {"a body load of a part set, of the id of a shell set not converted",
            elastic +
                "*SET_SHELL_COLUMN\n71\n1,1.0\n*DEFINE_CURVE\n9\n0.,1.\n1.,1.\n*LOAD_BODY_Z\n9\n"
                "*LOAD_BODY_PARTS\n71\n",
            "deck.k:29: error 200188: *LOAD_BODY_Z names part set 71, which does not exist, in its "
            "field PSID of *LOAD_BODY_PARTS at line 31 of deck.k, and was not converted.",
            "200051"},
           // The same for a set whose field the read refused.
           {"a part set of the id of a refused node set",
            elastic + "*SET_NODE_LIST\n71\n1,abc\n*SET_PART_ADD\n76\n71\n",
            "deck.k:26: error 200150: *SET_PART_ADD 76 names part set 71, which does not exist, in "
            "its field SID1, and holds nothing.",
            "200257"},
           {"a refused node set of a node history",
            elastic + "*SET_NODE_LIST\n71\n1,abc\n*DATABASE_HISTORY_NODE_SET\n71\n",
            "deck.k:25: error 200257: *DATABASE_HISTORY_NODE_SET names set 71, a *SET_NODE_LIST "
            "whose card at line 23 of deck.k holds a field that the read refused, which is not "
            "converted; it was not converted either.",
            "200188"},
           // A node that a group of the block deck holds and the model lacks.
           {"a node history of a group that holds one missing",
            elastic + "*DATABASE_HISTORY_NODE_SET\n76\n",
            "deck.k:22: error 200185: *DATABASE_HISTORY_NODE_SET names node 99, which does not "
            "exist, in its field ID1 through /GRNOD/NODE 76 of the block deck; it is converted "
            "without it.",
            "200060"},
           {"a table of tables whose first layers hold no curve", table_of_tables,
            "deck.k:21: warning 200125: *MAT_PIECEWISE_LINEAR_PLASTICITY 5 gives 3 tables of its "
            "table of tables LCSS 70, each of the yield curves by strain rate at its level, where "
            "/MAT/LAW36 holds those of one level alone: it takes table 84 at 200, and not table 80 "
            "at 20 and table 83 at 100; the block model takes 1 of them.",
            "at 20, table 83"},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("deck.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n" +
                               shell + row.cards + "*END\n");
    const std::string out = Run("deck.k", 1);
    EXPECT_THAT(out, AllOf(HasSubstr(row.told), Not(HasSubstr(row.not_told)))) << out;
  }
}

// A side of many parts of beams names the first twenty and counts the others, where a twenty-first
// alone is named as the others are.
TEST_F(Starter, NamesTwentyPartsOfBeamsOfASideOfSurfacesAndCountsTheOthers) {
  for (const int beams : {21, 22}) {
    SCOPED_TRACE(beams);
    std::string deck =
        "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PART\npanel\n1,1,1\n*SECTION_SHELL\n1\n1.,1.,1.,1.\n"
        "*SECTION_BEAM\n2,1,1.,2,1\n10.,10.,8.,8.\n*MAT_ELASTIC\n1,7.8e-6,210.,.3\n"
        "*ELEMENT_SHELL\n1,1,1,2,3,4\n*NODE\n1,0.,0.,0.\n2,10.,0.,0.\n3,10.,10.,0.\n4,0.,10.,0.\n"
        "5,0.,5.,1.\n6,10.,5.,1.\n7,5.,20.,1.\n*SET_PART_LIST\n10\n";
    std::string parts, elements = "*ELEMENT_BEAM\n";
    for (int part = 2; part < 2 + beams; ++part) {
      deck += std::to_string(part) + (part % 8 == 1 || part == 1 + beams ? "\n" : ",");
      parts += "*PART\nb" + std::to_string(part) + "\n" + std::to_string(part) + ",2,1\n";
      elements += std::to_string(part) + "," + std::to_string(part) + ",5,6,7\n";
    }
    files_.Write("lines.k", deck + parts + elements +
                                "*CONTACT_AUTOMATIC_GENERAL_ID\n5,beams to panel\n10,1,2,3\n0.,0.\n"
                                "1.,1.\n*END\n");
    const std::string out = Run("lines.k", 1);
    const std::string others = beams == 21 ? "20 (b20), 21 (b21) and 22 (b22) of its side SURFA"
                                           : "20 (b20), 21 (b21) and 2 others of its side SURFA";
    EXPECT_THAT(out, HasSubstr("error 200334: *CONTACT_AUTOMATIC_GENERAL_ID 5 (beams to panel): "
                               "parts 2 (b2), 3 (b3), 4 (b4), "))
        << out;
    EXPECT_THAT(out, HasSubstr(others + " are parts of beams or discrete elements")) << out;
  }
}

// A stiffness that names a joint whose spring would stand on a node that the deck lacks, or join
// nothing, makes no spring of it: the joint is told as the joints' walk tells it, and the
// stiffness as one whose joint makes no spring.
TEST_F(Starter, MakesNoSpringOfAStiffnessForAJointOnANodeThatTheDeckLacks) {
  files_.Write("stiff.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2\n3,1.\n4,1.\n5,0.,1.,1.\n"
               "6,1.,1.,1.\n*PART\na\n1,1,1\n*PART\nb\n2,1,2\n*SECTION_SHELL\n1\n1.\n"
               "*MAT_RIGID\n1,7.8e-6,210.,0.3\n*MAT_RIGID\n2,7.8e-6,210.,0.3\n"
               "*ELEMENT_SHELL\n1,1,1,3,5,5\n2,2,2,4,6,6\n"
               "*CONSTRAINED_JOINT_REVOLUTE_ID\n11\n1,2,999,4\n*CONSTRAINED_JOINT_SPHERICAL_ID\n12\n"
               "1,0\n*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n21,0,0,0,0,11\n"
               "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n22,0,0,0,0,12\n*END\n");
  const std::string out = Run("--mesh stiff.k", 1);
  for (const std::string told : {
           "stiff.k:29: error 200188: *CONSTRAINED_JOINT_REVOLUTE_ID 11 names node 999, which does "
           "not exist, in its field N3, and was not converted.",
           "stiff.k:31: error 200004: *CONSTRAINED_JOINT_SPHERICAL_ID 12 was not converted: N2 "
           "names no node, and the joint would join nothing.",
           "stiff.k:34: error 200072: *CONSTRAINED_JOINT_STIFFNESS_GENERALIZED 21 was not "
           "converted: its joint *CONSTRAINED_JOINT_REVOLUTE_ID 11 makes no spring: N3 names node "
           "999, which does not exist; it and the other cards of its keyword that are not "
           "converted for the same cause, 2 in all, are left out. They are 21 at line 34 and 22 at "
           "line 36.",
       }) {
    EXPECT_THAT(out, HasSubstr(told)) << out;
  }
  EXPECT_THAT(out, Not(HasSubstr("/SPRING"))) << out;
}

// LS-DYNA places a material's points and vectors of its axes as their include places its nodes; a
// property's point or vector, which nothing moves later, is written placed so.
TEST_F(Starter, PlacesTheAxesOfAMaterialOfATransformedIncludeInItsProperty) {
  struct Row {
    std::string name;
    std::string part;  // section, axes card and element of part 1 on nodes 1 to 8
    std::string transformation;
    std::string property;
    std::array<std::string, 3> vector;
  };
  const std::string kMaterial =
      "*MAT_ORTHOTROPIC_ELASTIC\n1,7.8e-6,210.,100.,100.,0.3,0.3,0.3\n80.,80.,80.,";
  const std::string kShell = "*SECTION_SHELL\n1\n1.\n" + kMaterial + "3.\n0.,0.,0.,0.,0.,0.\n"
                             "1.,1.,0.,0.,0.,0.,0.\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  const std::string kSolid = "*SECTION_SOLID\n1,1\n" + kMaterial + "1.\n1.,2.,3.\n\n"
                             "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n";
  for (const Row& row : std::vector<Row>{
           // v along x = y turned a quarter about z.
           {"a shell's vector, turned", kShell, "ROTATE,0.,0.,1.,0.,0.,0.,90.\n",
            "/PROP/SH_SANDW/1", {"-1.0", "1.0", "0.0"}},
           {"a shell's vector, mirrored about y", kShell, "MIRROR,0.,0.,0.,0.,1.,0.\n",
            "/PROP/SH_SANDW/1", {"1.0", "-1.0", "0.0"}},
           {"a solid's point, moved", kSolid, "TRANSL,10.,0.,0.\n", "/PROP/TYPE6/1",
            {"11.0", "2.0", "3.0"}},
           {"a solid's point, untouched by a scale of 1", kSolid, "SCALE,1.,1.,1.\n",
            "/PROP/TYPE6/1", {"1.0", "2.0", "3.0"}},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("part.k", "*KEYWORD\n*PART\np\n1,1,1\n" + row.part + std::string(kUnitCubeNodes));
    files_.Write("main.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_TRANSFORM\npart.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n5\n*DEFINE_TRANSFORMATION\n5\n" +
                     row.transformation + "*END\n");
    EXPECT_THAT(Run("--write main.qrn main.k"), HasSubstr("Summary: errors 0,"));
    const std::string written = Written("main.qrn");
    EXPECT_EQ((std::array<std::string, 3>{WrittenValue(written, row.property, "Vx"),
                                          WrittenValue(written, row.property, "Vy"),
                                          WrittenValue(written, row.property, "Vz")}),
              row.vector)
        << written;
  }
}

// LS-DYNA scales a discrete element's force by its S. The solver's spring takes its force from the
// law of its part: the elements of each factor get a copy of the part whose law has the stiffness,
// the damping and the scale of the force curve that the factor scales.
TEST_F(Starter, GivesTheDiscreteElementsOfEachScaleFactorAPartWhoseLawItScales) {
  struct Row {
    std::string name;
    std::string material;  // of id 1
    std::string field;     // of the law that the factor scales
    std::array<std::string, 3> values;  // of the part's law, of S 0.5 and of S 2
  };
  for (const Row& row : std::vector<Row>{
           {"an elastic spring", "*MAT_SPRING_ELASTIC\n1,50.\n", "K1", {"50.0", "25.0", "100.0"}},
           {"a viscous damper", "*MAT_DAMPER_VISCOUS\n1,3.\n", "C1", {"3.0", "1.5", "6.0"}},
           // The force curve of K 100, KT 10 and FY 50, and its stiffness of unloading.
           {"an elastoplastic spring's stiffness", "*MAT_SPRING_ELASTOPLASTIC\n1,100.,10.,50.\n",
            "K1", {"100.0", "50.0", "200.0"}},
           {"an elastoplastic spring's force curve", "*MAT_SPRING_ELASTOPLASTIC\n1,100.,10.,50.\n",
            "F1", {"", "0.5", "2.0"}},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("springs.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n3,2.,0.,0.\n"
                 "4,3.,0.,0.\n*PART\nspring\n1,1,1\n*SECTION_DISCRETE\n1\n" +
                     row.material +
                     "*ELEMENT_DISCRETE\n5,1,1,2,,0.5\n6,1,2,3,,2.\n7,1,3,4\n8,1,1,4,,1.\n"
                     "9,1,1,3,,0.5\n*SET_PART_LIST\n10\n1\n*END\n");
    const std::string out = Run("--write springs.qrn springs.k");
    EXPECT_THAT(out, Not(HasSubstr("200328"))) << out;
    const std::string written = Written("springs.qrn");
    // The copies take the next part and material ids, in the order of the elements.
    EXPECT_EQ((std::array<std::string, 3>{WrittenValue(written, "/MAT/LAW108/1", row.field),
                                          WrittenValue(written, "/MAT/LAW108/2", row.field),
                                          WrittenValue(written, "/MAT/LAW108/3", row.field)}),
              row.values)
        << written;
    for (const char* part : {"/PART/2", "/PART/3"}) {
      EXPECT_EQ(WrittenValue(written, part, "prop_ID"), "1") << part;
      EXPECT_EQ(WrittenValue(written, part, "mat_ID"), std::string(1, part[6])) << part;
    }
    EXPECT_THAT(written, HasSubstr("duplicate_spring")) << written;
    // A set of the part holds its elements of every factor.
    EXPECT_THAT(written, HasSubstr("#      ids\n         1         2         3\n")) << written;
    EXPECT_THAT(written, AllOf(HasSubstr("/SPRING/1\n         7 "),
                               HasSubstr("/SPRING/2\n         5 "),
                               HasSubstr("/SPRING/3\n         6 ")))
        << written;
  }
}

// The discrete elements of a force scale stand in a copy of their part: every card that names the
// LS-DYNA part reaches the copy too, by a group of the part and its copies where the card names
// one part.
TEST_F(Starter, GivesTheCopiesOfAPartOfScaledSpringsWhatACardOfThePartGivesIt) {
  struct Row {
    std::string family;
    std::string cards;
    std::string keyword;  // of the block card that names the group, and its field
    std::string field;
    std::string held;  // the clauses of the group
  };
  const std::string kCurve = "*DEFINE_CURVE\n7\n0.,1.\n1.,1.\n";
  const std::string kPartAndCopy = "#      ids\n         1         2\n";
  const std::string kRangeSet =
      "*ELEMENT_MASS_PART_SET\n10,,2.\n*SET_PART_LIST_GENERATE\n10\n1,1\n";
  for (const Row& row : std::vector<Row>{
           {"an added mass", "*ELEMENT_MASS_PART\n1,,2.\n", "/ADMAS/4/1", "grpart_ID",
            kPartAndCopy},
           {"an initial velocity", "*INITIAL_VELOCITY_GENERATION\n1,2,0.,1.,0.,0.\n0.,0.,0.\n",
            "/INIVEL/AXIS/1", "GRNOD_ID", kPartAndCopy},
           {"a damping", "*DAMPING_PART_MASS\n1,7,1.\n" + kCurve, "/DAMP/FUNCT/1", "grnod_id",
            kPartAndCopy},
           {"a gravity", "*LOAD_GRAVITY_PART\n1,1,7,9.81\n" + kCurve, "/GRAV/1", "grnod_ID",
            kPartAndCopy},
           {"a friction of a pair", "*DEFINE_FRICTION\n1,0.1,0.1\n1,1,0.2,0.2\n", "/FRICTION/1",
            "grpart1", kPartAndCopy},
           // The sheet is part 2: the copy takes the next id.
           {"a contact", "*NODE\n5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n*PART\nsheet\n2,2,2\n"
                         "*SECTION_SHELL\n2\n1.\n*MAT_ELASTIC\n2,7.8e-6,210.,0.3\n"
                         "*ELEMENT_SHELL\n1,2,5,6,7,7\n*CONTACT_NODES_TO_SURFACE\n1,2,3,3\n\n\n",
            "/INTER/TYPE25/1", "surf_ID1", "#      ids\n         1         3\n"},
           {"a set of a list", "*ELEMENT_MASS_PART_SET\n10,,2.\n*SET_PART_LIST\n10\n1\n",
            "/ADMAS/4/1", "grpart_ID", kPartAndCopy},
           // The range of the LS-DYNA ids misses the copy's.
           {"a set of a range", kRangeSet, "/ADMAS/4/1", "grpart_ID",
            "         1         1         1\n#"},
           {"a set of a range", kRangeSet, "/ADMAS/4/1", "grpart_ID", "#      ids\n         2\n"},
       }) {
    SCOPED_TRACE(row.family);
    files_.Write("springs.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n3,2.,0.,0.\n"
                 "4,3.,0.,0.\n*ELEMENT_DISCRETE\n1,1,1,2\n2,1,3,4,,0.5\n*PART\nsprings\n1,1,1\n"
                 "*SECTION_DISCRETE\n1\n*MAT_SPRING_ELASTIC\n1,50.\n" +
                     row.cards + "*END\n");
    const std::string out = Run("--write springs.qrn springs.k");
    EXPECT_THAT(out, Not(AnyOf(HasSubstr("200328"), HasSubstr("200331")))) << out;
    const std::string written = Written("springs.qrn");
    const std::string group = WrittenValue(written, row.keyword, row.field);
    const size_t at = written.find("\n/SET/GENERAL/" + group + "\n");
    if (group.empty() || at == std::string::npos) {
      ADD_FAILURE() << "no group in " << row.field << " of " << row.keyword << ":\n" << written;
      continue;
    }
    EXPECT_THAT(written.substr(at, written.find("\n/", at + 1) + 1 - at), HasSubstr(row.held))
        << written;
    EXPECT_THAT(written, HasSubstr("\nduplicate_springs")) << written;
  }
}

// A message of the parts of a contact's side names a part of scaled springs once, as the deck gives
// it, and not again for its copies.
TEST_F(Starter, NamesAPartOfScaledSpringsOnceAmongThePartsOfAContactsSide) {
  ExpectDeckTells(
      "contact.k",
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n3,2.,0.,0.\n4,3.,0.,0.\n"
      "5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n*ELEMENT_DISCRETE\n1,1,1,2\n2,1,3,4,,0.5\n*PART\n"
      "springs\n1,1,1\n*SECTION_DISCRETE\n1\n*MAT_SPRING_ELASTIC\n1,50.\n*PART\nsheet\n2,2,2\n"
      "*SECTION_SHELL\n2\n1.\n*MAT_ELASTIC\n2,7.8e-6,210.,0.3\n*ELEMENT_SHELL\n1,2,5,6,7,7\n"
      "*CONTACT_AUTOMATIC_GENERAL\n1,2,3,3\n\n\n*END\n",
      "contact.k:33: error 200334: *CONTACT_AUTOMATIC_GENERAL: part 1 (springs) of its side SURFA "
      "is a part of beams or discrete elements");
}

}  // namespace
}  // namespace quarion::test

// Data that runs on from the last field that a node or element card's reader takes is the rest of
// that field's value, named as the card's layout names it: the block format's own names, each
// further card of an LS-DYNA record, a composite shell's layers by their place, and the columns
// of long lines and of wide integers.
TEST_F(Starter, NamesTheFieldWhoseValueTheLastColumnOfAnyMeshCardCuts) {
  const auto fields = [](std::initializer_list<std::pair<const char*, int>> each) {
    std::string line;
    for (const auto& [text, width] : each)
      line += std::string(width - std::string_view(text).size(), ' ') + text;
    return line;
  };
  const auto ids = [](int count, int width) {
    std::string line;
    for (int id = 1; id <= count; ++id) {
      const std::string text = std::to_string((id - 1) % 4 + 1);
      line += std::string(width - text.size(), ' ') + text;
    }
    return line;
  };
  const std::string kBlock = "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n";
  const std::string kNodes = "/NODE\n" + fields({{"1", 10}, {"0.", 20}, {"0.", 20}, {"0.", 20}}) +
                             "\n" + fields({{"2", 10}, {"1.", 20}, {"0.", 20}, {"0.", 20}}) + "\n" +
                             fields({{"3", 10}, {"1.", 20}, {"1.", 20}, {"0.", 20}}) + "\n" +
                             fields({{"4", 10}, {"0.", 20}, {"1.", 20}, {"0.", 20}}) + "\n";
  const std::string kDyna =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*MAT_ELASTIC\n1,7.8e-9,210000.,.3\n*SECTION_BEAM\n1,1\n"
      "0.1,0.1\n*PART\nb\n1,1,1\n*SECTION_SHELL\n2\n1.0\n*PART\ns\n2,2,1\n*SECTION_SOLID\n3\n"
      "*PART\nv\n3,3,1\n";
  const std::string kBeam = fields({{"1", 8}, {"1", 8}, {"1", 8}, {"2", 8}, {"3", 8}}) + "\n";
  const std::string kShell = "1,2,1,2,3,4\n";
  const std::string kRest = ", the rest of the value of ";
  const std::string kPast = ": the data after the last field of the card is ignored: ";
  const std::string kLast = " reads its cards to column 80, and column 81 holds 5" + kRest;
  struct Row {
    std::string name, deck, told;
    int exit = 0;
  };
  for (const Row& row : std::vector<Row>{
           // The block format: a node's Z, an element's last node, a shell's thickness, a beam's
           // Vz, the node of a further line.
           {"z.qrn",
            kBlock + "/NODE\n" + fields({{"1", 10}, {"0.", 20}, {"0.", 20}, {"1.E2", 20}}) +
                "0\n/END\n",
            "z.qrn:8: warning 109998: Keyword /NODE" + kPast + "0" + kRest + "Z, which"},
           {"brick.qrn", kBlock + kNodes + "/BRICK/1\n" + ids(9, 10) + "5\n/END\n",
            "Keyword /BRICK" + kPast + "5" + kRest + "node_ID8, which"},
           {"shell.qrn",
            kBlock + kNodes + "/SHELL/1\n" + ids(5, 10) + std::string(10, ' ') +
                fields({{"0.", 20}, {"1.5", 20}}) + "5\n/END\n",
            "Keyword /SHELL" + kPast + "5" + kRest + "Thick, which"},
           {"beam.qrn",
            kBlock + kNodes + "/BEAM/1\n" + ids(4, 10) +
                fields({{"0.", 20}, {"0.", 20}, {"1.", 20}}) + "5\n/END\n",
            "Keyword /BEAM" + kPast + "5" + kRest + "Vz, which"},
           {"tetra.qrn",
            kBlock + kNodes + "/TETRA10/1\n" + fields({{"1", 10}}) + "\n" + ids(10, 10) +
                "5\n/END\n",
            "Keyword /TETRA10" + kPast + "5" + kRest + "node_ID10, which"},
           // A beam's option cards.
           {"offset.k",
            kDyna + "*ELEMENT_BEAM_OFFSET\n" + kBeam +
                fields({{"0.", 10}, {"0.", 10}, {"0.", 10}, {"0.", 10}, {"0.", 10}, {"0.2", 10}}) +
                "5\n*END\n",
            "Keyword *ELEMENT_BEAM_OFFSET" + kPast + "5" + kRest + "WZ2, which"},
           {"orientation.k",
            kDyna + "*ELEMENT_BEAM_ORIENTATION\n" + kBeam +
                fields({{"0.", 10}, {"0.", 10}, {"1.0", 10}}) + "5\n*END\n",
            "Keyword *ELEMENT_BEAM_ORIENTATION" + kPast + "5" + kRest + "VZ, which"},
           {"section.k",
            kDyna + "*ELEMENT_BEAM_SECTION\n" + kBeam +
                fields({{"SECTION_01", 10},
                        {"0.1", 10},
                        {"0.", 10},
                        {"0.", 10},
                        {"0.", 10},
                        {"0.", 10},
                        {"0.2", 10}}) +
                "5\n*END\n",
            "Keyword *ELEMENT_BEAM_SECTION" + kPast + "5" + kRest + "D6, which"},
           {"pid.k",
            kDyna + "*ELEMENT_BEAM_PID\n" + kBeam + fields({{"1", 8}, {"1", 8}}) + "5\n*END\n",
            "Keyword *ELEMENT_BEAM_PID" + kPast + "5" + kRest + "PID2, which"},
           {"thickness.k",
            kDyna + "*ELEMENT_BEAM_THICKNESS\n" + kBeam +
                fields({{"0.1", 16}, {"0.1", 16}, {"0.", 16}, {"0.", 16}, {"0.2", 16}}) +
                "5\n*END\n",
            "*ELEMENT_BEAM_THICKNESS" + kLast + "PARM5, which"},
           {"scalar.k",
            kDyna + "*ELEMENT_BEAM_SCALAR\n" + kBeam +
                fields({{"0.1", 16}, {"0.1", 16}, {"0", 16}, {"1.", 16}, {"1.", 16}}) + "5\n*END\n",
            "*ELEMENT_BEAM_SCALAR" + kLast + "DOFN2, which"},
           // A solid's card of nodes, of the two-line and ten-node forms, and its axes.
           {"nodes.k",
            kDyna + "*ELEMENT_SOLID\n" + fields({{"1", 8}, {"3", 8}}) + "\n" +
                fields({{"1", 8},
                        {"2", 8},
                        {"3", 8},
                        {"4", 8},
                        {"5", 8},
                        {"6", 8},
                        {"7", 8},
                        {"8", 8},
                        {"0", 8},
                        {"0", 8}}) +
                "5\n*END\n",
            "*ELEMENT_SOLID" + kLast + "N10, which"},
           {"tet10.k",
            kDyna + "*ELEMENT_SOLID_TET4TOTET10\n" + fields({{"1", 8}, {"3", 8}}) + "\n" +
                fields({{"1", 8},
                        {"2", 8},
                        {"3", 8},
                        {"5", 8},
                        {"0", 8},
                        {"0", 8},
                        {"0", 8},
                        {"0", 8},
                        {"0", 8},
                        {"0", 8}}) +
                "5\n*END\n",
            "*ELEMENT_SOLID_TET4TOTET10" + kLast + "N10, which"},
           {"ortho.k",
            kDyna + "*ELEMENT_SOLID_ORTHO\n1,3,1,2,3,4,5,6,7,8\n" +
                fields({{"1.", 16}, {"0.", 16}}) + "\n" +
                fields({{"0.", 16}, {"1.", 16}, {"0.5", 16}}) + "5\n*END\n",
            "ortho.k:35: warning 109998: Keyword *ELEMENT_SOLID_ORTHO" + kPast + "5" + kRest +
                "D3, which"},
           // A shell's offset, and a composite shell's layer by its place among the layers.
           {"shell.k",
            kDyna + "*ELEMENT_SHELL_OFFSET\n" + kShell + fields({{"0.25", 16}}) + "5\n*END\n",
            "Keyword *ELEMENT_SHELL_OFFSET" + kPast + "5" + kRest + "OFFSET, which"},
           {"layers.k",
            kDyna + "*ELEMENT_SHELL_COMPOSITE_LONG\n" + kShell +
                fields({{"1", 10}, {"0.5", 10}, {"0.", 10}, {"", 10}, {"1", 10}}) + "\n" +
                fields({{"1", 10}, {"0.5", 10}, {"45.", 10}, {"", 10}, {"2", 10}}) + "5\n*END\n",
            "Keyword *ELEMENT_SHELL_COMPOSITE_LONG" + kPast + "5" + kRest +
                "PLYID1 of layer 2, which",
            1},
           // Long lines give every field 20 columns; wide integers give the integers 10.
           {"long.k",
            kDyna + "*NODE +\n" +
                fields({{"9", 20}, {"0.", 20}, {"0.", 20}, {"1.", 20}, {"0", 20}, {"0", 20}}) +
                "7\n*END\n",
            "Keyword *NODE" + kPast + "7" + kRest + "RC, which"},
           {"wide.k",
            kDyna + "*ELEMENT_SHELL %\n" +
                fields({{"1", 10},
                        {"2", 10},
                        {"1", 10},
                        {"2", 10},
                        {"3", 10},
                        {"4", 10},
                        {"0", 10},
                        {"0", 10},
                        {"0", 10},
                        {"0", 10}}) +
                "5\n*END\n",
            "*ELEMENT_SHELL reads its cards to column 100, and column 101 holds 5" + kRest +
                "N8, which"},
       }) {
    SCOPED_TRACE(row.name);
    ExpectDeckTells(row.name, row.deck, row.told, row.exit);
  }
}

// A field of a card behind an LS-DYNA record's first that holds no number is told by its name,
// a composite shell's by its layer.
TEST_F(Starter, NamesTheFieldOfAFurtherMeshCardThatHoldsNoNumber) {
  const std::string kDyna =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*MAT_ELASTIC\n"
      "1,7.8e-9,210000.,.3\n*SECTION_BEAM\n1,1\n0.1,0.1\n*PART\nb\n1,1,1\n*SECTION_SHELL\n2\n1.0\n"
      "*PART\ns\n2,2,1\n";
  for (const auto& [cards, told] : std::vector<std::pair<std::string, std::string>>{
           {"*ELEMENT_BEAM_OFFSET\n1,1,1,2\n0.1,0.,0.,0.,x0.2,0.\n",
            "valid: x0.2 in field WY2 of *ELEMENT_BEAM_OFFSET 1;"},
           {"*ELEMENT_BEAM_SECTION\n1,1,1,2\nSECTION_01,0.1,0.x\n",
            "valid: 0.x in field D2 of *ELEMENT_BEAM_SECTION 1;"},
           {"*ELEMENT_DISCRETE_LCO\n1,1,1,2,0,1.,0,0.\n1,2x\n",
            "valid: 2x in field LCIDDR of *ELEMENT_DISCRETE_LCO 1;"},
           {"*ELEMENT_SHELL_COMPOSITE\n1,2,1,2,3,4\n1,0.5,0.,,1,0.5,45.\n1,0.5,0.,,1,0.x,45.\n",
            "valid: 0.x in field THICK2 of layer 4 of *ELEMENT_SHELL_COMPOSITE 1;"},
           {"*ELEMENT_SHELL_COMPOSITE_LONG\n1,2,1,2,3,4\n1,0.5,0.,,1\n1,0.5,0.,,2x\n",
            "valid: 2x in field PLYID1 of layer 2 of *ELEMENT_SHELL_COMPOSITE_LONG 1;"},
       }) {
    SCOPED_TRACE(cards);
    ExpectDeckTells("field.k", kDyna + cards + "*END\n", told);
  }
}

// A set of sets that keeps none of the sets that it names holds nothing, whichever way it lost
// them: a set of a form that is not converted, one whose card the read refused, one that the deck
// lacks; and a list whose every member the deck lacks.
TEST_F(Starter, TellsASetThatKeepsNoneOfItsMembersAsHoldingNothing) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*MAT_ELASTIC\n"
      "1,7.8e-9,210000.,.3\n*SECTION_SHELL\n1\n1.0\n*PART\ns\n1,1,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  const std::string kColumn = "*SET_PART_COLUMN\n71\n1\n";
  ExpectEachDeckTells(
      "sets.k", kModel,
      {
          {kColumn + "*SET_PART_ADD\n76\n71\n",
           "error 200053: *SET_PART_ADD 76 names set 71, a *SET_PART_COLUMN, which is not "
           "converted, and holds nothing.\n"},
          {kColumn + "*SET_PART_GENERAL\n76\nSET_PART,71\n",
           "error 200053: *SET_PART_GENERAL 76 names set 71, a *SET_PART_COLUMN, which is not "
           "converted, and holds nothing.\n"},
          {"*SET_NODE_COLUMN\n71\n1\n*SET_NODE_GENERAL\n76\nSET_NODE,71\n",
           "error 200053: *SET_NODE_GENERAL 76 names set 71, a *SET_NODE_COLUMN, which is not "
           "converted, and holds nothing.\n"},
          {"*SET_PART_LIST\n71\n1x\n*SET_PART_ADD\n76\n71\n",
           "holds a field that the read refused, which is not converted; it holds nothing.\n"},
          {"*SET_SHELL_GENERAL\n76\nSET_SHELL,71\n",
           "error 200150: *SET_SHELL_GENERAL 76 names shell set 71, which does not exist, in its "
           "field E1 of its line SET_SHELL, and holds nothing.\n"},
          {"*SET_NODE_LIST\n76\n98,99\n",
           "error 200221: *SET_NODE_LIST 76 names node 98, which does not exist, in its field "
           "NID1..NID8; 2 of the node ids that it names there do not exist, and it holds "
           "nothing."},
          // One that keeps another member is converted without the lost one.
          {kColumn + "*SET_PART_LIST\n72\n1\n*SET_PART_ADD\n76\n71,72\n",
           "error 200052: *SET_PART_ADD 76 names set 71, a *SET_PART_COLUMN, which is not "
           "converted; it is converted without it.\n"},
          {kColumn + "*SET_PART_GENERAL\n76\nSET_PART,71\nPART,1\n",
           "error 200052: *SET_PART_GENERAL 76 names set 71, a *SET_PART_COLUMN, which is not "
           "converted; it is converted without it.\n"},
      });
}

// A system on nodes that a *NODE_TRANSFORM moves is built where the solver moves them, and a nodal
// rigid body's main node at their mean, whether the nodes are the deck's or the block deck's that
// a set of the deck lists: the skew and the node are fixed at the conversion, and the solver moves
// the nodes after it.
TEST_F(Starter, BuildsASystemOfNodesThatANodeTransformMovesWhereItMovesThem) {
  using Axis = std::array<double, 3>;
  struct Row {
    std::string what, rows;
    Axis origin, x, y, z;
    std::string main_node;  // /NODE 53 as the listing gives it
  };
  const std::string kNodes = "50,0.0,0.0,9.0\n51,1.0,0.0,9.0\n52,0.0,1.0,9.0\n";
  for (const bool of_block_deck : {false, true}) {
    for (const Row& row : std::vector<Row>{
             // The nodes at (1,0,9), (2,0,9), (1,1,9): x from N1 to N2, y toward N3.
             {"a translation", "TRANSL,1.0,0.0,0.0\n", {1, 0, 9}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
              "in 0:  1.3333333E+00  3.3333333E-01  9.0000000E+00"},
             // A quarter turn about z: (0,0,9), (0,1,9), (-1,0,9).
             {"a turn about z", "ROTATE,0.0,0.0,1.0,0.0,0.0,0.0,90.0\n", {0, 0, 9}, {0, 1, 0},
              {-1, 0, 0}, {0, 0, 1}, "in 0: -3.3333333E-01  3.3333333E-01  9.0000000E+00"},
         }) {
      SCOPED_TRACE(row.what + (of_block_deck ? " of block nodes" : " of the deck's nodes"));
      WriteDeck("block.qrn", of_block_deck ? "/NODE\n" + kNodes : "");
      files_.Write("deck.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n" +
                                 (of_block_deck ? "" : "*NODE\n" + kNodes) +
                                 "*SET_NODE_LIST\n44\n50,51,52\n*DEFINE_TRANSFORMATION\n45\n" +
                                 row.rows +
                                 "*NODE_TRANSFORM\n45,44\n*DEFINE_COORDINATE_NODES\n46,50,51,52\n"
                                 "*CONSTRAINED_NODAL_RIGID_BODY\n7,,44\n*END\n");
      EXPECT_THAT(Run("--mesh --write out.qrn deck.k"),
                  AllOf(HasSubstr("Summary: errors 0,"),
                        HasSubstr("\n  /NODE 53 " + row.main_node + "\n")));
      const std::string written = Written("out.qrn");
      const auto value = [&](const char* field) {
        const std::string text = WrittenValue(written, "/SKEW/FIX/46", field);
        return text.empty() ? 0.0 : std::stod(text);
      };
      const auto axis = [&](const char* x, const char* y, const char* z) {
        return Axis{value(x), value(y), value(z)};
      };
      const Axis y = axis("X1", "Y1", "Z1"), z = axis("X2", "Y2", "Z2");
      // As the solver completes it.
      const Axis x{y[1] * z[2] - y[2] * z[1], y[2] * z[0] - y[0] * z[2],
                   y[0] * z[1] - y[1] * z[0]};
      const auto expect_near = [](const Axis& is, const Axis& expected, const char* name) {
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(is[i], expected[i], 1e-12) << name << i;
      };
      expect_near(axis("Ox", "Oy", "Oz"), row.origin, "origin ");
      expect_near(x, row.x, "x ");
      expect_near(y, row.y, "y ");
      expect_near(z, row.z, "z ");
    }
  }
}

// A message that a section, a part or a material gives is told once for all of its keyword that
// give it, at the deck's first: the roll names the others by their ids, the first five by their
// lines and by what they are told for, and an entity told for two causes once, with both.
TEST_F(Starter, CountsTheSectionsPartsAndMaterialsThatAMessageTellsInOneMessage) {
  const std::string kHeader =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n3,1.,1.,0.\n4,0.,1.,0.\n"
      "5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*DEFINE_CURVE\n11\n0.0,0.0\n1.0,5.0\n";
  constexpr int kFirstLine = 17;
  const auto part = [](int id, const char* title, const std::string& section, const char* element,
                       const char* nodes) {
    const std::string n = std::to_string(id);
    return std::string("*PART\n") + title + n + "\n" + n + "," + n + "," + n + "\n" + section +
           element + n + "," + n + "," + nodes + "\n";
  };
  const auto on_shells = [&](int id, const char* title, const std::string& section) {
    return part(id, title, section, "*ELEMENT_SHELL\n", "1,2,3,4");
  };
  const auto on_solids = [&](int id, const char* title, const std::string& section) {
    return part(id, title, section, "*ELEMENT_SOLID\n", "1,2,3,4,5,6,7,8");
  };
  // A spot weld of PR -1 on a weld beam's section.
  const auto weld = [&](int id) {
    return Printf(
               "*MAT_SPOTWELD_DAMAGE-FAILURE\n%d,7.8e-9,210000.0,-1.0,250.0,1000.0\n"
               "0.07,1.0e4,2.0e4,3.0e4\n0.2678,456.7,567.8\n",
               id) +
           part(id, "w", Printf("*SECTION_BEAM\n%d,9,,,1\n5.,5.\n", id), "*ELEMENT_BEAM\n", "1,2");
  };
  const auto elastic = [](int id) {
    return "*MAT_ELASTIC\n" + std::to_string(id) + ",7.8e-9,210.,0.3\n";
  };
  const auto hill = [](int id) {
    return "*MAT_HILL_3R\n" + std::to_string(id) +
           ",7.85e-9,210000,0.3,1,500\n1.2,1.1,1.3\n2.0\n0,0,0,1,1,0\n0,0,0,0,1,1\n";
  };
  const auto plies = [](int id) {
    return "*SECTION_SHELL\n" + std::to_string(id) + ",2,1.0,2,,,1\n1.,1.,1.,1.\n10.,20.\n";
  };
  const auto none = [](int) { return std::string(); };
  ExpectEachCountedInOneMessage(
      kHeader, kFirstLine,
      {
          {"error 200050",
           [&](int id) {
             return elastic(id) + on_solids(id, "s", Printf("*SECTION_SOLID\n%d,-2\n", id));
           },
           9, 6, "*SECTION_SOLID", "sections", none},
          // A thick shell's angle, told for the property of each part.
          {"error 200050",
           [&](int id) {
             return Printf(
                        "*MAT_ORTHOTROPIC_ELASTIC\n%d,7.8e-9,100.,50.,50.,0.3,0.3,0.3\n"
                        "40.,40.,40.,0\n\n,,,,,,30.\n",
                        id) +
                    part(id, "t", Printf("*SECTION_TSHELL\n%d,1,,1\n", id), "*ELEMENT_TSHELL\n",
                         "1,2,3,4,5,6,7,8");
           },
           12, 4, "*MAT_ORTHOTROPIC_ELASTIC", "materials",
           [](int id) { return Printf("for the /PROP/TYPE21 %d of part %d (t%d)", id, id, id); }},
          // Ply angles, lost where the material has axes and changing nothing where it has none.
          {"error 200050", [&](int id) { return hill(id) + on_shells(id, "h", plies(id)); }, 15, 12,
           "*SECTION_SHELL", "sections",
           [](int id) {
             return Printf("*MAT_HILL_3R %d in /PROP/TYPE9, for *PART %d (h%d)", id, id, id);
           }},
          {"note 200190", [&](int id) { return elastic(id) + on_shells(id, "p", plies(id)); }, 11,
           8, "*SECTION_SHELL", "sections",
           [](int id) { return Printf("*MAT_ELASTIC %d, for *PART %d (p%d)", id, id, id); }, 0},
          {"error 200050",
           [&](int id) {
             return Printf("*MAT_SPRING_NONLINEAR_ELASTIC\n%d,0\n", id) +
                    part(id, "d", Printf("*SECTION_DISCRETE\n%d\n", id), "*ELEMENT_DISCRETE\n",
                         "1,2");
           },
           9, 1, "*MAT_SPRING_NONLINEAR_ELASTIC", "materials", none},
          {"error 200050",
           [&](int id) {
             return elastic(id) +
                    on_shells(id, "m", Printf("*SECTION_SHELL\n%d,2\n1.,1.,1.,1.,0,-0.5\n", id));
           },
           10, 7, "*SECTION_SHELL", "sections",
           [](int id) { return Printf("for *PART %d (m%d)", id, id); }},
          {"error 200238",
           [&](int id) {
             return hill(id) + on_solids(id, "s", Printf("*SECTION_SOLID\n%d,1\n", id));
           },
           13, 8, "*PART", "parts", none},
          {"error 200055", weld, 12, 1, "*MAT_SPOTWELD_DAMAGE-FAILURE", "materials", none},
          // The weld beam that its value makes none of, each section with what its part gives.
          {"error 200004", weld, 12, 8, "*SECTION_BEAM", "sections",
           [](int id) {
             return Printf("where part %d (w%d) gives *MAT_SPOTWELD_DAMAGE-FAILURE %d", id, id, id);
           }},
          {"error 200001",
           [&](int id) {
             return Printf("*MAT_058\n%d,7.8e-6,10.0,10.0,10.0,0.3\n", id) +
                    on_shells(id, "f", Printf("*SECTION_SHELL\n%d,2\n1.,1.,1.,1.\n", id));
           },
           10, 1, "*MAT_058", "materials", none},
          // A cable's stress curve on a section of no area, named with its section.
          {"error 200239",
           [&](int id) {
             return Printf("*MAT_CABLE_DISCRETE_BEAM\n%d,1.e-6,2.,11\n", id) +
                    part(id, "c", Printf("*SECTION_BEAM\n%d,6\n\n", id), "*ELEMENT_BEAM\n",
                         "1,2,3");
           },
           10, 1, "*MAT_CABLE_DISCRETE_BEAM", "materials",
           [](int id) { return Printf("of *SECTION_BEAM %d", id); }},
          // Shell formulations that no block shell is, or that take no integration rule.
          {"error 200325",
           [&](int id) {
             return elastic(id) +
                    on_shells(id, "q", Printf("*SECTION_SHELL\n%d,12\n1.,1.,1.,1.\n", id));
           },
           10, 6, "*SECTION_SHELL", "sections",
           [](int id) { return Printf("for part %d (q%d)", id, id); }},
          {"error 200026",
           [&](int id) {
             return elastic(id) + Printf("*INTEGRATION_SHELL\n%d,2,0\n-1,1\n1,1\n", id) +
                    on_shells(id, "r",
                              Printf("*SECTION_SHELL\n%d,13,1.0,2,1,-%d\n1.,1.,1.,1.\n", id, id));
           },
           14, 10, "*SECTION_SHELL", "sections", none},
      });
  // A material on shells and on thick shells, which the message tells for both.
  const std::string orthotropic =
      "*MAT_ORTHOTROPIC_ELASTIC\n%d,7.8e-9,100.,50.,50.,0.3,0.3,0.3\n10.,11.,12.,2.0\n"
      ",,,1.0,1.0,0.0\n,,,0.0,1.0,1.0\n";
  const auto shell = [](int id, int material) {
    return Printf(
        "*PART\np%d\n%d,%d,%d\n*SECTION_SHELL\n%d,2,1.0,3\n1.,1.,1.,1.\n*ELEMENT_SHELL\n"
        "%d,%d,1,2,3,4\n",
        id, id, id, material, id, id, id);
  };
  const auto thick = [](int id, int material) {
    return Printf(
        "*PART\nt%d\n%d,%d,%d\n*SECTION_TSHELL\n%d,1,,3\n*ELEMENT_TSHELL\n"
        "%d,%d,1,2,3,4,5,6,7,8\n",
        id, id, id, material, id, id, id);
  };
  ExpectDeckTells("two.k",
                  kHeader + Printf(orthotropic.c_str(), 1) + shell(1, 1) + thick(2, 1) + "*END\n",
                  "not converted for the /PROP/SH_SANDW 1 of part 1 (p1), as a shell takes its "
                  "first material axis along a, laid on its surface, and its normal as the third. "
                  "It is so too: on a thick shell, for the /PROP/TYPE21 2 of part 2 (t2).\n",
                  0);
  ExpectDeckTells("two.k",
                  kHeader + Printf(orthotropic.c_str(), 1) + Printf(orthotropic.c_str(), 2) +
                      shell(1, 1) + shell(2, 2) + thick(3, 2) + "*END\n",
                  " 2 materials are so: 1 at line 21 and 2 at line 26 (for the /PROP/SH_SANDW 2 of "
                  "part 2 (p2); on a thick shell, for the /PROP/TYPE21 3 of part 3 (t3)).\n",
                  0);
  // A weld beam that a value of its material cannot be computed for is told by that cause.
  ExpectDeckTells("weld.k",
                  kHeader +
                      "*MAT_SPOTWELD_DAMAGE-FAILURE\n1,7.8e-9,210000.0,-1.0,250.0,1000.0\n"
                      "0.07,1.0e4,2.0e4,3.0e4\n0.2678,456.7,567.8\n" +
                      part(1, "w", "*SECTION_BEAM\n1,9,,,1\n5.,5.\n", "*ELEMENT_BEAM\n", "1,2") +
                      "*END\n",
                  "weld.k:25: error 200004: *SECTION_BEAM 1 was not converted: the stiffness of "
                  "the weld beam of ELFORM 9 cannot be computed from the values of its material: "
                  "part 1 (w1) gives *MAT_SPOTWELD_DAMAGE-FAILURE 1; it has no property and no "
                  "material in the model, and its beams carry nothing.\n");
  // Each material that a counted message tells as not converted counts among the instances not
  // converted, named in the roll or not.
  std::string plastic = kHeader;
  for (int id = 1; id <= 3; ++id) {
    plastic += Printf("*MAT_ISOTROPIC_ELASTIC_PLASTIC\n%d,7.8e-6,0.,0.2,0.,0.\n", id) +
               part(id, "e", Printf("*SECTION_SHELL\n%d,2\n1.,1.,1.,1.\n", id), "*ELEMENT_SHELL\n",
                    "1,2,3,4");
  }
  ExpectDeckTells("plastic.k", plastic + "*END\n", "keyword instances not converted 3,");
}

// A title that no card of its written keyword holds is told once for the entities of that keyword,
// at the first: the roll names the others by the ids they are written with, each copy of a file
// included twice by its include card, and a title other than the first's.
TEST_F(Starter, TellsTheTitlesThatAWrittenKeywordHoldsNoCardForOnce) {
  const std::string steel =
      "*MAT_JOHNSON_COOK_TITLE\nsteel %d\n%d,7.85e-6,80.0,0.3\n"
      "0.3,0.5,0.3,0.01,1.0,1700.0,293.0,1.0\n0.45\n0.05,3.44,-2.12,0.002,0.61\n*PART\np%d\n"
      "%d,1,%d\n*ELEMENT_SHELL\n%d,%d,1,2,3,3\n";
  const std::string head =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n101\n102,1\n103,1,1\n";
  const std::string section = "*SECTION_SHELL\n1\n1.5,1.5,1.5,1.5\n";
  files_.Write("steel.k",
               "*KEYWORD\n" + section + Printf(steel.c_str(), 1, 1, 1, 1, 1, 1, 1) + "*END\n");
  files_.Write("outer.k", "*KEYWORD\n*INCLUDE\nsteel.k\n*INCLUDE_TRANSFORM\nsteel.k\n"
                          "100,100,100,100,100,100,100\n100\n1.0,1.0,1.0\n0\n*END\n");
  struct Row {
    std::string name, cards, told;
  };
  for (const Row& row : std::vector<Row>{
           {"three in the deck",
            section + Printf(steel.c_str(), 1, 1, 1, 1, 1, 1, 1) +
                Printf(steel.c_str(), 2, 2, 2, 2, 2, 2, 2) +
                Printf(steel.c_str(), 2, 3, 3, 3, 3, 3, 3),
            "deck.k:15: warning 100367: The title steel 1 is not written, since no card of "
            "/FAIL/JOHNSON holds a title: /FAIL/JOHNSON 1 reads back without it. 3 of "
            "/FAIL/JOHNSON are so: 1 at line 15, 2 at line 26 (titled steel 2) and 3 at line 37 "
            "(titled steel 2).\n"},
           {"two copies of one file",
            "*INCLUDE\nsteel.k\n*INCLUDE_TRANSFORM\nsteel.k\n100,100,100,100,100,100,100\n100\n"
            "1.0,1.0,1.0\n0\n",
            "steel.k:6: warning 100367: The title steel 1 is not written, since no card of "
            "/FAIL/JOHNSON holds a title: /FAIL/JOHNSON 1 reads back without it. 2 of "
            "/FAIL/JOHNSON are so: 1 at line 6 (included at line 12 of deck.k) and 101 at line 6 "
            "(included at line 14 of deck.k).\n"},
           // Each copy of a nested include by its chain of include cards.
           {"two copies in an included file", "*INCLUDE\nouter.k\n",
            "steel.k:6: warning 100367: The title steel 1 is not written, since no card of "
            "/FAIL/JOHNSON holds a title: /FAIL/JOHNSON 1 reads back without it. 2 of "
            "/FAIL/JOHNSON are so: 1 at line 6 (included at line 3 of outer.k, itself included at "
            "line 12 of deck.k) and 101 at line 6 (included at line 5 of outer.k, itself included "
            "at line 12 of deck.k).\n"},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("deck.k", head + row.cards + "*END\n");
    const std::string listed = Run("--write written.qrn deck.k");
    EXPECT_THAT(listed, HasSubstr(row.told));
    EXPECT_EQ(listed.find("100367"), listed.rfind("100367")) << listed;
  }
}

TEST_F(Starter, TellsATableWhoseRowsTheReadRefusedOnceAtTheTable) {
  const std::string kCurves = "*DEFINE_CURVE\n5\n0.,0.\n1.,1.\n*DEFINE_CURVE\n6\n0.,0.\n1.,2.\n";
  const std::string kRefusedCurves =
      "*DEFINE_CURVE\n5,,1e400\n0.,0.\n1.,1.\n*DEFINE_CURVE\n6,,1e400\n0.,0.\n1.,2.\n";
  struct Row {
    std::string cards, told;
    bool converted_without = false;
  };
  for (const Row& row : std::vector<Row>{
           {"*DEFINE_TABLE_3D\n90\n1.0,72\n2.0,71\n*DEFINE_TABLE_2D\n72,,1e400\n0.1,5\n"
            "*DEFINE_TABLE_2D\n71,,1e400\n0.1,6\n" + kCurves,
            "tables.k:3: error 200004: *DEFINE_TABLE_3D 90 was not converted: none of the tables "
            "that it names holds a curve of the model (TBID 72, 71); the read refused a field of "
            "the cards of *DEFINE_TABLE_2D 72 at line 7 of tables.k and *DEFINE_TABLE_2D 71 at "
            "line 10 of tables.k.\n"},
           {"*DEFINE_TABLE_2D\n72\n0.1,5\n0.2,6\n" + kRefusedCurves,
            "tables.k:3: error 200004: *DEFINE_TABLE_2D 72 was not converted: no curve that it "
            "names is converted (LCID 5, 6); the read refused a field of the cards of "
            "*DEFINE_CURVE 5 at line 7 of tables.k and *DEFINE_CURVE 6 at line 11 of tables.k.\n"},
           {"*DEFINE_TABLE\n72\n0.1\n0.2\n" + kRefusedCurves,
            "tables.k:3: error 200004: *DEFINE_TABLE 72 was not converted: the *DEFINE_CURVE 5 of "
            "its rows, whose card at line 7 of tables.k holds a field that the read refused, is "
            "not converted.\n"},
           // A table that keeps a row is converted without the refused one.
           {"*DEFINE_TABLE_3D\n90\n1.0,72\n2.0,71\n*DEFINE_TABLE_2D\n72,,1e400\n0.1,5\n"
            "*DEFINE_TABLE_2D\n71\n0.1,6\n" + kCurves,
            "tables.k:4: error 200256: *DEFINE_TABLE_3D 90 names table 72, a *DEFINE_TABLE_2D "
            "whose card at line 7 of tables.k holds a field that the read refused, which is not "
            "converted, in its field TBID; it is converted without it.\n",
            true},
       }) {
    SCOPED_TRACE(row.cards);
    const std::string out = ExpectDeckTells("tables.k", "*KEYWORD\n" + row.cards + "*END\n",
                                            row.told);
    EXPECT_EQ(out.find("200256") != std::string::npos, row.converted_without) << out;
  }
}

TEST_F(Starter, TellsACardOnABlockGroupWhoseEveryNodeTheDeckLacks) {
  files_.Write("group.qrn",
               "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n"
               "/GRNOD/NODE/77\ng\n999\n/GRNOD/NODE/76\nh\n         1       998\n/END\n");
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\ngroup.qrn\n"
      "*NODE\n1\n2,1.\n*DEFINE_CURVE\n9\n0.,0.\n1.,1.\n";
  // Such a card would act on nothing: it is not converted.
  const std::string kGroup =
      " made of it would act on /GRNOD/NODE 77 of the block deck, which holds no node of the "
      "model: "
      "the deck lacks node 999 that it lists.\n";
  ExpectEachDeckTells(
      "groups.k", kModel,
      {
          {"*CONSTRAINED_NODAL_RIGID_BODY\n5,,77\n",
           "groups.k:14: error 200004: *CONSTRAINED_NODAL_RIGID_BODY 5 was not converted: the "
           "/RBODY" +
               kGroup},
          {"*BOUNDARY_SPC_SET\n77,0,1,1,1\n",
           "groups.k:14: error 200004: *BOUNDARY_SPC_SET was not converted: the /BCS" + kGroup},
          {"*LOAD_NODE_SET\n77,1,9,1.0\n",
           "groups.k:14: error 200004: *LOAD_NODE_SET was not converted: the /CLOAD" + kGroup},
          {"*PART\np\n3,0,3\n*MAT_RIGID\n3,7.8e-9,210000.,.3\n"
           "*CONSTRAINED_EXTRA_NODES_SET\n3,77\n",
           "groups.k:19: error 200004: *CONSTRAINED_EXTRA_NODES_SET was not converted: the "
           "/MERGE/RBODY" +
               kGroup},
      });
  // A group that keeps a node is taken with it, as the read's warning at the group says.
  const std::string out =
      ExpectDeckTells("groups.k", kModel + "*CONSTRAINED_NODAL_RIGID_BODY\n5,,76\n*END\n",
                      "76 at line 12 (/NODE 998)", 0);
  EXPECT_THAT(out, Not(HasSubstr("200339"))) << out;
}

// A shell with midside nodes keeps its corners: the thicknesses at its midside nodes that its
// second thickness card gives are told, once for the keyword, and one of zeros is not.
TEST_F(Starter, TellsTheThicknessesOfAShellsMidsideNodesThatItDoesNotKeep) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,10.\n3,10.,10.\n4,0.,10.\n5,5.\n"
      "6,10.,5.\n7,5.,10.\n8,0.,5.\n*MAT_ELASTIC\n1,7.8e-9,210000.,.3\n*SECTION_SHELL\n1\n1.0\n"
      "*PART\ns\n1,1,1\n";
  const std::string kMidside =
      "warning 100388: Shell 1 of *ELEMENT_SHELL_THICKNESS gives thicknesses at its midside "
      "nodes, THIC5 to THIC8, which are not kept, nor those of the later shells of its keyword: "
      "each shell keeps its corners, and its thickness is the mean of THIC1 to THIC4";
  struct Row {
    std::string cards, told;
    bool tells_midside;
  };
  for (const Row& row : std::vector<Row>{
           {"*ELEMENT_SHELL_THICKNESS\n"
            "       1       1       1       2       3       4       5       6       7       8\n"
            "             1.1             1.2             1.3             1.4\n"
            "             2.1             2.2             2.3             2.4\n"
            "       2       1       1       2       3       4       5       6       7       8\n"
            "             1.1             1.2             1.3             1.4\n"
            "             2.1             2.2             2.3             2.4\n",
            "shells.k:24: " + kMidside, true},
           {"*ELEMENT_SHELL_THICKNESS\n"
            "       1       1       1       2       3       4       5       6       7       8\n"
            "             1.1             1.2             1.3             1.4\n"
            "             0.0             0.0              0.             0.0\n",
            "Summary: errors 0, warnings 4,", false},
       }) {
    SCOPED_TRACE(row.cards);
    const std::string out = ExpectDeckTells("shells.k", kModel + row.cards + "*END\n", row.told, 0);
    const std::size_t first = out.find(" 100388: ");
    EXPECT_EQ(first != std::string::npos, row.tells_midside) << out;
    if (row.tells_midside) {
      EXPECT_EQ(out.find(" 100388: ", first + 1), std::string::npos) << out;
    }
    for (const char* field : {"N5", "N6", "N7", "N8"})
      EXPECT_THAT(out, HasSubstr(std::string("the field ") + field + " is not converted")) << out;
  }
}

// A card that names a part of a form that no pass converts names it as such, not as a part that
// the deck lacks: alone, among others that the deck lacks, and where the set keeps no other.
TEST_F(Starter, NamesAPartOfAFormThatIsNotConvertedAsSuch) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,.3\n"
      "*PART_COMPOSITE_TSHELL\nbeam\n1,1\n1,0.5,0.,,1,0.5,90.\n*SECTION_SHELL\n2\n1.\n*PART\n"
      "s\n2,2,1\n*ELEMENT_TSHELL\n1,1,1,2,3,4,5,6,7,8\n*ELEMENT_SHELL\n2,2,1,2,3,4\n";
  ExpectEachDeckTells(
      "parts.k", kModel,
      {
          {"*SET_PART_LIST\n5\n1,2\n",
           "parts.k:31: error 200338: *SET_PART_LIST 5 names part 1, a *PART_COMPOSITE_TSHELL, "
           "which is not converted, in its field PID1; it is converted without it.\n"},
          {"*SET_PART_LIST\n6\n1\n",
           "parts.k:31: error 200338: *SET_PART_LIST 6 names part 1, a *PART_COMPOSITE_TSHELL, "
           "which is not converted, in its field PID1; it holds nothing.\n"},
          {"*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE\n1,2,3,3\n\n",
           "parts.k:30: error 200338: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE names part 1, a "
           "*PART_COMPOSITE_TSHELL, which is not converted, in its field SURFA; it is converted "
           "without it.\n"},
          // The lead says what holds for each cause, whichever the list names first.
          {"*SET_PART_LIST\n7\n1,2,9\n",
           "parts.k:31: error 200220: *SET_PART_LIST 7 names part 1, a *PART_COMPOSITE_TSHELL, "
           "which is not converted, in its field PID1..PID8; 2 of the part ids that it names there "
           "make nothing in the model (1 is a part of a form that is not converted, 1 does not "
           "exist), and it is converted without them. They are on line 31: 1 (PID1; the deck's "
           "*PART_COMPOSITE_TSHELL 1, at line 16 of parts.k, is not converted) and 9 (PID3).\n"},
          {"*SET_PART_LIST\n8\n9,2,1,8\n",
           "parts.k:31: error 200220: *SET_PART_LIST 8 names part 9, which does not exist, in its "
           "field PID1..PID8; 3 of the part ids that it names there make nothing in the model (1 "
           "is a part of a form that is not converted, 2 do not exist), and it is converted "
           "without them."},
          {"*SET_PART_LIST\n9\n9,2,8\n",
           "parts.k:31: error 200220: *SET_PART_LIST 9 names part 9, which does not exist, in its "
           "field PID1..PID8; 2 of the part ids that it names there do not exist, and it is "
           "converted without them."},
          {"*PART_COMPOSITE_TSHELL\nmore\n3,1\n1,0.5,0.\n*SET_PART_LIST\n10\n1,2,3\n",
           "parts.k:35: error 200220: *SET_PART_LIST 10 names part 1, a *PART_COMPOSITE_TSHELL, "
           "which is not converted, in its field PID1..PID8; 2 of the part ids that it names there "
           "are parts of a form that is not converted, and it is converted without them."},
          {"*PART_COMPOSITE_TSHELL\nmore\n3,1\n1,0.5,0.\n*SET_PART_LIST\n11\n1,2,3,9\n",
           "parts.k:35: error 200220: *SET_PART_LIST 11 names part 1, a *PART_COMPOSITE_TSHELL, "
           "which is not converted, in its field PID1..PID8; 3 of the part ids that it names there "
           "make nothing in the model (2 are parts of a form that is not converted, 1 does not "
           "exist), and it is converted without them."},
      });
}

// A fixed field that holds a number and then a parameter's name is neither: LS-DYNA takes a name
// only at the head of its field, so what follows the number is refused as any other text is, and
// the instance is left out, where "1.0 &grav" was read as 1.0 without a word.
TEST_F(Starter, RefusesAFixedFieldThatHoldsANumberAndThenAParametersName) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PARAMETER\nR grav       0.00981\n*NODE\n1\n2,1.\n"
      "3,1.,1.\n4,0.,1.\n*PART\np\n1,1,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  ExpectEachDeckTells(
      "fields.k", kModel,
      {
          {"*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n         1 1.0 &grav     210.0       0.3\n",
           "fields.k:20: error 100102: A real number is expected, but is not valid: 1.0 &grav in "
           "field RO of *MAT_ELASTIC 1; the instance that holds it is left out\n"},
          {"*SECTION_SHELL\n         1         2       1.0\n"
           " 1.5 &grav\n*MAT_ELASTIC\n1,7.8e-6,210.,.3\n",
           "fields.k:18: error 100102: A real number is expected, but is not valid: 1.5 &grav in "
           "field T1 of *SECTION_SHELL 1; the instance that holds it is left out\n"},
          {"*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-6,210.,.3\n*DEFINE_CURVE\n7\n"
           "       0.0     &grav\n               100.0               &grav\n",
           "fields.k:23: error 100102: A real number is expected, but is not valid: 0.0     &grav "
           "in field A1 of *DEFINE_CURVE 7; the instance that holds it is left out\n"},
          {"*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-6,210.,.3\n*SET_NODE_LIST\n"
           "         5\n         1 2 &grav\n",
           "fields.k:23: error 100101: An integer is expected, but is missing or not valid: 2 &grav "
           "in field NID2 of *SET_NODE_LIST 5"},
      });
  // A name at the head of its field is still a reference, negated or not.
  const std::string out = ExpectDeckTells(
      "fields.k",
      kModel + "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-6,210.,.3\n*DEFINE_CURVE\n7\n"
               "               &grav              -&grav\n*END\n",
      "Summary: errors 0, warnings 0,", 0);
  EXPECT_THAT(out, Not(HasSubstr("100102"))) << out;

  // A block field reads as the text that its parameters' values make: "2.0&x" is no 2.0 either,
  // where "&x" alone and the exponent of "1.0e&e" are the values they make.
  const std::string kParameters =
      "/PARAMETER/GLOBAL/REAL/1\nx\nx                        0.5\n/PARAMETER/GLOBAL/INTEGER/2\n"
      "e\ne                  3\n";
  for (const auto& [density, told] : std::vector<std::pair<std::string, std::string>>{
           {"             2.0&x", "b.qrn:15: error 100102: A real number is expected, but is "
                                  "not valid: 2.0&x in field Init. dens. of /MAT/LAW1 1"},
           {"            1.0 &x", "b.qrn:15: error 100102: A real number is expected, but is "
                                  "not valid: 1.0 &x in field Init. dens. of /MAT/LAW1 1"},
           {"                &x", "Summary: errors 0, warnings 0,"},
           {"            1.0e&e", "Summary: errors 0, warnings 0,"},
       }) {
    SCOPED_TRACE(density);
    WriteDeck("b.qrn", kParameters + "/MAT/LAW1/1\nsteel\n" + density + "\n210.0,0.3\n");
    const std::string listing = Run("b.qrn", told.starts_with("Summary") ? 0 : 1);
    EXPECT_THAT(listing, HasSubstr(told)) << listing;
  }
}

// A field that the properties of some of the parts that share an entity take, and not of the
// others, is told once for the entities of its keyword, at the deck's first: the roll names each
// other with the parts that lose it and those that take it.
TEST_F(Starter, CountsTheEntitiesWhoseFieldSomeOfTheirPartsTakeInOneMessage) {
  std::string deck =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*SECTION_SHELL\n1,2,1.0,3\n1.0,1.0,1.0,1.0\n"
      "*SECTION_SOLID\n2,1\n";
  for (const int id : {5, 6, 7}) {
    const std::string i = std::to_string(id);
    deck += "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY\n" + i +
            ",7.8e-6,210.,0.3,0.2,1.0,0.5\n0,0,0,0,0,0,0,2.0\n*PART\ns" + i + "\n" + i + "1,1," +
            i + "\n*PART\nh" + i + "\n" + i + "2,2," + i + "\n*ELEMENT_SHELL\n" + i + "1," + i +
            "1,1,2,3,4\n*ELEMENT_SOLID\n" + i + "2," + i + "2,1,2,3,4,5,6,7,8\n";
  }
  const std::string out = ExpectDeckTells("parts.k", deck + "*END\n", "Summary: errors 0", 0);
  EXPECT_THAT(out, HasSubstr("parts.k:20: warning 200171: *MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY "
                             "5: the field NUMINT is not converted for part 52 (h5); it is "
                             "converted for part 51 (s5). 3 materials are so: 5 at line 20, 6 at "
                             "line 33 (not converted for part 62 (h6), converted for part 61 (s6)) "
                             "and 7 at line 46 (not converted for part 72 (h7), converted for part "
                             "71 (s7)).\n"))
      << out;
  EXPECT_EQ(out.find("200171", out.find("200171") + 1), std::string::npos) << out;

  // So too a field that the copies of an entity made for some of its parts drop and others keep.
  std::string copies =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*MAT_NULL\n"
      "9,1.0e-9\n*MAT_ELASTIC\n2,7.8e-9,210000.0,0.3\n";
  for (const std::string i : {"1", "2"}) {
    copies += "*SECTION_SHELL\n" + i + ",2,,5\n1.5\n*PART\nvoid " + i + "\n" + i + "1," + i +
              ",9\n*PART\nskin " + i + "\n" + i + "2," + i + ",2\n*ELEMENT_SHELL\n" + i + "1," +
              i + "1,1,2,3,4\n" + i + "2," + i + "2,1,2,3,4\n";
  }
  const std::string kept = ExpectDeckTells("copies.k", copies + "*END\n", "Summary: errors 0", 0);
  EXPECT_THAT(kept, HasSubstr("copies.k:14: warning 200005: *SECTION_SHELL 1: the field NIP is not "
                              "converted for the /PROP/TYPE0 3 of part 11 (void 1); it is kept for "
                              "the /PROP/TYPE1 1 of part 12 (skin 1). 2 sections are so: 1 at line "
                              "14 and 2 at line 26 (not converted for the /PROP/TYPE0 4 of part 21 "
                              "(void 2), kept for the /PROP/TYPE1 2 of part 22 (skin 2)).\n"))
      << kept;
  EXPECT_EQ(kept.find("200005", kept.find("200005") + 1), std::string::npos) << kept;
}

// Cables on a property of the block deck, unknown axis options, incomplete integration rules,
// sections that make no property, walls and cross sections that lose a field, laws of no
// relaxation, curves of no point and force curves of one are each told once for the cards of
// their keyword, at the deck's first: the roll names the others in the deck's order, the first
// five with their lines and their own cause where it is not the first's, twenty by their ids, then
// how many more.
TEST_F(Starter, CountsTheCardsOfAKeywordThatAMessageTellsInOneMessage) {
  files_.Write("blk.qrn",
               "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n/PROP/TYPE13/81\n"
               "block spring beam\n\n\n\n\n\n\n\n/MAT/VOID/82\nblock void\n1.2e-9\n/END\n");
  const std::string kHeader =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblk.qrn\n*NODE\n1,0.,0.,0.\n"
      "2,1.,0.,0.\n3,1.,1.,0.\n4,0.,1.,0.\n5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n";
  constexpr int kFirstLine = 15;
  const auto elastic = [](int id) {
    return "*MAT_ELASTIC\n" + std::to_string(id) + ",7.8e-9,210.,0.3\n";
  };
  const auto rule = [&](int id) {
    return Printf("*INTEGRATION_SHELL\n%d,%d,0\n-1,1\n1,1\n", id, 2 + id) + elastic(id) +
           Printf("*PART\nr%d\n%d,%d,%d\n*SECTION_SHELL\n%d,2,1.0,2,1,-%d\n1.,1.,1.,1.\n"
                  "*ELEMENT_SHELL\n%d,%d,1,2,3,4\n",
                  id, id, id, id, id, id, id, id);
  };
  ExpectEachCountedInOneMessage(
      kHeader, kFirstLine,
      {
          {"error 200282",
           [](int id) {
             return Printf(
                 "*MAT_CABLE_DISCRETE_BEAM\n%d,7.8e3,2.1e11,0,5.0\n*PART\nc%d\n%d,81,%d\n"
                 "*ELEMENT_BEAM\n%d,%d,1,2,3\n",
                 id, id, id, id, id, id);
           },
           7, 1, "*MAT_CABLE_DISCRETE_BEAM", "materials",
           [](int id) { return Printf("SECID of *PART %d (c%d)", id, id); }},
          {"warning 200275",
           [](int id) {
             return Printf(
                 "*MAT_ORTHOTROPIC_ELASTIC\n%d,7.8e-6,100.,50.,50.,0.3,0.3,0.3\n40.,40.,40.,%d\n"
                 "0.,0.,0.,1.,0.,0.\n0.,1.,0.,0.,0.,1.,0.\n*PART\np%d\n%d,%d,%d\n"
                 "*SECTION_SOLID\n%d,1\n*ELEMENT_SOLID\n%d,%d\n1,2,3,4,5,6,7,8\n",
                 id, 5 + id, id, id, id, id, id, id, id);
           },
           13, 2, "*MAT_ORTHOTROPIC_ELASTIC", "materials",
           [](int id) {
             return Printf("AOPT %d, for the /PROP/TYPE6 %d of part %d (p%d)", 5 + id, id, id, id);
           },
           0},
          {"error 200056", rule, 14, 1, "*INTEGRATION_SHELL", "rules",
           [](int id) { return Printf("2 of NIP %d", 2 + id); }},
          {"error 200004", rule, 14, 10, "*SECTION_SHELL", "sections",
           [](int id) {
             return Printf("its integration rule *INTEGRATION_SHELL %d gives no stack of plies",
                           id);
           }},
          // Formulations that no beam property is, the same or not the first's.
          {"error 200004",
           [&](int id) {
             return elastic(id) + Printf(
                                      "*PART\nb%d\n%d,%d,%d\n*SECTION_BEAM\n%d,%d\n\n"
                                      "*ELEMENT_BEAM\n%d,%d,1,2,3\n",
                                      id, id, id, id, id, id % 2 == 1 ? 5 : 7, id, id);
           },
           10, 6, "*SECTION_BEAM", "sections",
           [](int id) { return id % 2 == 1 ? std::string() : "ELFORM 7 is not converted"; }},
          // Fields lost of walls and cross sections, and a law of no relaxation.
          {"error 200050",
           [](int id) {
             return Printf("*RIGIDWALL_PLANAR_ID\n%d\n0,0\n0.,0.,%d.,0.,0.,10.,2.\n", id, id);
           },
           4, 3, "*RIGIDWALL_PLANAR_ID", "walls", [](int) { return std::string(); }},
          {"error 200050",
           [](int id) {
             return Printf("*DATABASE_CROSS_SECTION_PLANE_ID\n%d\n0,0,0,0,1,0,0\n0,0,0,%d,0\n", id,
                           100 * id);
           },
           4, 3, "*DATABASE_CROSS_SECTION_PLANE_ID", "cross sections",
           [](int id) { return Printf("a strip of width %d", 100 * id); }},
          {"error 200003",
           [](int id) {
             return Printf(
                 "*MAT_VISCOELASTIC\n%d,1e-9,1000,100,100,0\n*SECTION_SOLID\n%d,1\n*PART\n"
                 "v%d\n%d,%d,%d\n*ELEMENT_SOLID\n%d,%d\n1,2,3,4,5,6,7,8\n",
                 id, id, id, id, id, id, id, id);
           },
           10, 1, "*MAT_VISCOELASTIC", "materials", [](int) { return std::string(); }},
          // Curves of no point, and force curves of one.
          {"error 200243", [](int id) { return Printf("*DEFINE_CURVE\n%d\n", id); }, 2, 1,
           "*DEFINE_CURVE", "curves", [](int) { return std::string(); }},
          {"error 200286",
           [](int id) {
             return Printf(
                 "*DEFINE_CURVE\n%d\n0.,0.\n*MAT_SPRING_NONLINEAR_ELASTIC\n%d,%d\n"
                 "*SECTION_DISCRETE\n%d\n*PART\nd%d\n%d,%d,%d\n*ELEMENT_DISCRETE\n%d,%d,1,2\n",
                 100 + id, id, 100 + id, id, id, id, id, id, id, id);
           },
           12, 4, "*MAT_SPRING_NONLINEAR_ELASTIC", "materials",
           [](int id) { return Printf("LCD %d", 100 + id); }},
          // Springs on a property of the block deck, and properties made for a law of it.
          {"error 200247",
           [](int id) {
             return Printf("*MAT_SPRING_ELASTIC\n%d,10.\n*PART\ns%d\n%d,81,%d\n*ELEMENT_DISCRETE\n"
                           "%d,%d,1,2\n",
                           id, id, id, id, id, id);
           },
           7, 4, "*PART", "parts",
           [](int id) { return Printf("*MAT_SPRING_ELASTIC %d on /PROP/TYPE13 81", id); }},
          {"warning 200225",
           [](int id) {
             return Printf(
                 "*PART\nv%d\n%d,%d,82\n*SECTION_SHELL\n%d\n1.\n*ELEMENT_SHELL\n%d,%d,1,2,3,4\n",
                 id, id, id, id, id, id);
           },
           8, 2, "*PART", "parts",
           [](int id) {
             return Printf("/MAT/VOID 82 with *SECTION_SHELL %d, the /PROP/TYPE1 %d", id, id);
           },
           0},
          // Plies that leave their material blank, each part at its ply's card.
          {"error 200192",
           [&](int id) {
             return elastic(id) + Printf(
                                      "*PART_COMPOSITE\nc%d\n%d,2\n%d,0.5,0.,0,0,%d.,0.,0\n"
                                      "*ELEMENT_SHELL\n%d,%d,1,2,3,4\n",
                                      id, id, id, id, id, id);
           },
           8, 5, "*PART_COMPOSITE", "parts",
           [](int id) {
             return Printf("MID2 of ply 2, its one element lacks that ply, %d thick", id);
           }},
          // Equations of state that no converter takes.
          {"error 200001",
           [](int id) {
             return Printf(
                 "*PART\ne%d\n%d,%d,%d,%d\n*SECTION_SOLID\n%d,1\n*MAT_NULL\n%d,1e-9\n"
                 "*EOS_IDEAL_GAS\n%d,1.0,1.4\n*ELEMENT_SOLID\n%d,%d\n1,2,3,4,5,6,7,8\n",
                 id, id, id, id, id, id, id, id, id, id);
           },
           12, 8, "*EOS_IDEAL_GAS", "equations of state", [](int) { return std::string(); }},
          // Welds of no node set, joints whose pairs lie apart or that leave a node of a pair
          // blank.
          {"error 200037",
           [](int id) { return Printf("*CONSTRAINED_GENERALIZED_WELD_SPOT_ID\n%d\n0\n", id); }, 3,
           1, "*CONSTRAINED_GENERALIZED_WELD_SPOT_ID", "cards", [](int) { return std::string(); }},
          {"error 200050",
           [](int id) {
             return Printf(
                 "*NODE\n%d,0,0,0\n%d,0,0,%d\n*CONSTRAINED_JOINT_SPHERICAL_ID\n%d\n%d,%d\n",
                 100 + 2 * id, 101 + 2 * id, 10 * id, id, 100 + 2 * id, 101 + 2 * id);
           },
           6, 5, "*CONSTRAINED_JOINT_SPHERICAL_ID", "joints",
           [](int id) {
             return Printf("node %d (N2) lies %d from node %d (N1)", 101 + 2 * id, 10 * id,
                           100 + 2 * id);
           }},
          {"warning 200223",
           [](int id) {
             const int n = 300 + 3 * id;
             return Printf("*NODE\n%d\n%d\n%d,0,1\n*CONSTRAINED_JOINT_REVOLUTE_ID\n%d\n%d,%d,%d\n",
                           n, n + 1, n + 2, id, n, n + 1, n + 2);
           },
           7, 5, "*CONSTRAINED_JOINT_REVOLUTE_ID", "joints",
           [](int id) {
             return Printf("the spring takes node %d (N3) for both bodies", 302 + 3 * id);
           },
           0},
          // Conditions of no node set, a rigid body's displacement taken as a velocity, contacts of
          // no friction definition and walls of a form that is not converted.
          {"error 200037",
           [](int id) { return Printf("*BOUNDARY_SPC_SET_ID\n%d,s%d\n0,0,1,1,1\n", id, id); }, 3, 1,
           "*BOUNDARY_SPC_SET", "cards", [](int) { return std::string(); }},
          {"error 200037",
           [](int id) {
             return Printf("*BOUNDARY_PRESCRIBED_MOTION_SET_ID\n%d,m%d\n0,1,0,9\n", id, id);
           },
           3, 1, "*BOUNDARY_PRESCRIBED_MOTION_SET_ID", "cards", [](int) { return std::string(); }},
          {"warning 200002",
           [](int id) {
             return Printf("*BOUNDARY_PRESCRIBED_MOTION_RIGID_ID\n%d,r%d\n1,3,3,9\n", id, id);
           },
           3, 1, "*BOUNDARY_PRESCRIBED_MOTION_RIGID", "motions", [](int) { return std::string(); }},
          {"warning 200029",
           [](int id) {
             return Printf(
                 "*SET_NODE_LIST\n%d\n1,2,3,4\n*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n%d,c%d\n"
                 "%d,0,4,5\n-2,0\n\n",
                 100 + id, id, id, 100 + id);
           },
           8, 4, "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID", "contacts",
           [](int) { return std::string(); }, 0},
          {"error 200001",
           [](int id) {
             return Printf(
                 "*RIGIDWALL_GEOMETRIC_CYLINDER_INTERIOR_ID\n%d\n0\n0.,0.,0.,0.,0.,1.\n1.,10.\n",
                 id);
           },
           5, 1, "*RIGIDWALL_GEOMETRIC_CYLINDER_INTERIOR_ID", "walls",
           [](int) { return std::string(); }},
      });
  // Contacts that take parts of beams on a side of surfaces.
  ExpectEachCountedInOneMessage(
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PART\npanel\n1,1,1\n*PART\nbeam\n2,2,1\n"
      "*SECTION_SHELL\n1\n1.\n*SECTION_BEAM\n2,1,1.,2,1\n10.,10.,8.,8.\n*MAT_ELASTIC\n"
      "1,7.8e-6,210.,.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*ELEMENT_BEAM\n2,2,5,6,7\n*NODE\n1\n"
      "2,10.\n3,10.,10.\n4,0.,10.\n5,0.,5.,1.\n6,10.,5.,1.\n7,5.,20.,1.\n",
      30,
      {
          {"error 200334",
           [](int id) {
             return Printf("*CONTACT_AUTOMATIC_GENERAL_ID\n%d,c%d\n2,1,3,3\n0.,0.\n1.,1.\n", id,
                           id);
           },
           5, 2, "*CONTACT_AUTOMATIC_GENERAL_ID", "contacts",
           [](int id) { return Printf("part 2 (beam) in /INTER/TYPE25 %d", id); }},
      });
  // Nodes whose constraint codes fix nothing known, each with its own where it is not the
  // first's.
  ExpectEachCountedInOneMessage(
      "*KEYWORD\n*NODE\n", 3,
      {
          {"error 200048", [](int id) { return Printf("%d,0.,0.,0.,%d\n", id, 8 + id % 2); }, 1,
           0, "*NODE", "nodes", [](int id) { return std::string(id % 2 == 0 ? "TC 8" : ""); }},
      });
  // Cards of no id are named by their lines alone.
  std::string loads = kHeader;
  for (int id = 1; id <= 3; ++id) {
    loads += Printf(
        "*MAT_RIGID\n%d,7.8e-9,210000.,.3\n*SECTION_SHELL\n%d\n1.\n*PART\nr%d\n%d,%d,%d\n"
        "*ELEMENT_SHELL\n%d,%d,1,2,3,4\n*LOAD_RIGID_BODY\n%d,3,-5,1.0\n",
        id, id, id, id, id, id, id, id, id);
  }
  ExpectDeckTells("loads.k", loads + "*END\n",
                  "loads.k:26: error 200033: *LOAD_RIGID_BODY: a negative curve id is not "
                  "supported. 3 loads are so: at line 26, at line 38 and at line 50.\n");
  std::string merges = kHeader;
  for (int id = 1; id <= 3; ++id) {
    merges += Printf(
        "*MAT_RIGID\n%d,7.8e-9,210000.,.3\n*SECTION_SHELL\n%d\n1.\n*PART\nr%d\n%d,%d,%d\n"
        "*ELEMENT_SHELL\n%d,%d,1,2,3,4\n*CONSTRAINED_RIGID_BODIES\n%d,%d\n",
        id, id, id, id, id, id, id, id, id, id);
  }
  const auto itself = [](int id) {
    return Printf("PIDL and PIDC both name part %d (r%d), and a rigid body is not joined to itself",
                  id, id);
  };
  // Loads of no node set or of no acceleration, perturbations of a file and transformations of no
  // node set.
  std::string cards = kHeader;
  for (int id = 1; id <= 3; ++id) {
    cards += Printf("*LOAD_NODE_SET\n0,1,9\n*PERTURBATION_NODE\n3,%d\n*NODE_TRANSFORM\n1,0\n"
                    "*LOAD_GRAVITY_PART\n1,3,9,0.\n",
                    id);
  }
  const std::string out = ExpectDeckTells(
      "cards.k", cards + "*END\n",
      "cards.k:16: error 200037: *LOAD_NODE_SET names no node set, and was not converted. 3 cards "
      "are so: at line 16, at line 24 and at line 32.\n");
  EXPECT_THAT(out, AllOf(HasSubstr("cards.k:18: warning 200025: *PERTURBATION_NODE: this type of "
                                   "perturbation is not converted. 3 perturbations are so: at line "
                                   "18, at line 26 and at line 34.\n"),
                         HasSubstr("cards.k:20: error 200037: *NODE_TRANSFORM names no node set, "
                                   "and was not converted. 3 cards are so: at line 20, at line 28 "
                                   "and at line 36.\n"),
                         HasSubstr("cards.k:22: note 200170: *LOAD_GRAVITY_PART loads nothing: its "
                                   "ACCEL is 0; nothing is made of it. 3 loads are so: at line 22, "
                                   "at line 30 and at line 38.\n")))
      << out;
  // Parts of merged sets that are not rigid, or one body with the merge's own already.
  std::string sets =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n*SECTION_SHELL\n1\n1.\n"
      "*MAT_RIGID\n1,7.8e-9,210000.,.3\n*MAT_ELASTIC\n2,7.8e-9,210.,.3\n";
  for (int id = 1; id <= 3; ++id) {
    const int a = 10 + id, b = 20 + id, c = 30 + id, d = 40 + id;
    sets += Printf(
        "*PART\na%d\n%d,1,1\n*PART\nb%d\n%d,1,1\n*PART\nc%d\n%d,1,2\n*PART\nd%d\n%d,1,1\n"
        "*ELEMENT_SHELL\n%d,%d,1,2,3,4\n%d,%d,1,2,3,4\n%d,%d,1,2,3,4\n%d,%d,1,2,3,4\n"
        "*SET_PART_LIST\n%d\n%d,%d,%d\n*CONSTRAINED_RIGID_BODIES\n%d,%d\n"
        "*CONSTRAINED_RIGID_BODIES_SET\n%d,%d\n",
        id, a, id, b, id, c, id, d, a, a, b, b, c, c, d, d, id, b, c, d, a, d, a, id);
  }
  const auto one_body = [](int id) {
    return Printf("part %d (d%d) of PIDC's part set %d is one body with PIDL's part %d (a%d) "
                  "already, through *CONSTRAINED_RIGID_BODIES at line %d of sets.k",
                  40 + id, id, id, 10 + id, id, 24 * id + 13);
  };
  const std::string merged = ExpectDeckTells(
      "sets.k", sets + "*END\n",
      "sets.k:39: error 200265: *CONSTRAINED_RIGID_BODIES_SET: part 31 (c1) of PIDC's part set 1 "
      "is not rigid, and is left out of the merge; the rigid body is converted without it. 3 "
      "merges are so: at line 39, at line 63 (part 32 (c2) of PIDC's part set 2 is not rigid) and "
      "at line 87 (part 33 (c3) of PIDC's part set 3 is not rigid).\n");
  EXPECT_THAT(merged, HasSubstr("sets.k:39: warning 200007: *CONSTRAINED_RIGID_BODIES_SET: " +
                                one_body(1) + ", and is left out of the merge. 3 merges are so: at "
                                "line 39, at line 63 (" + one_body(2) + ") and at line 87 (" +
                                one_body(3) + ").\n"))
      << merged;
  // Dampings relative to a part that is no rigid body, or to a body that their block damping
  // cannot follow.
  std::string dampings =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1\n3,1,1\n4,0,1\n*MAT_ELASTIC\n"
      "1,7.8e-9,210.,0.3\n*SECTION_SHELL\n1\n1.\n*PART\np\n1,1,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  for (int id = 1; id <= 3; ++id)
    dampings += Printf(
        "*DAMPING_RELATIVE\n0.%d,1.,1\n*DAMPING_FREQUENCY_RANGE\n0.0%d,1.,10.,0,,1\n", id, id);
  const std::string damped = ExpectDeckTells(
      "damping.k", dampings + "*END\n",
      "damping.k:20: error 200080: *DAMPING_RELATIVE: PIDRB names part 1, which is not rigid; the "
      "damping is converted relative to the ground. 3 cards are so: at line 20, at line 24 and at "
      "line 28.\n");
  EXPECT_THAT(damped, HasSubstr("damped as they move. 3 cards are so: at line 22, at line 26 and "
                                "at line 30.\n"))
      << damped;
  // Histories whose first set adds others, which keep nothing.
  std::string added = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n*SET_NODE_LIST\n1\n1\n";
  for (int id = 2; id <= 4; ++id)
    added += Printf("*SET_NODE_ADD\n%d\n1\n*DATABASE_HISTORY_NODE_SET\n%d\n", id, id);
  ExpectDeckTells("added.k", added + "*END\n",
                  "added.k:13: warning 200038: *DATABASE_HISTORY_NODE_SET: set 2 adds other sets, "
                  "and is not converted. 3 histories are so: at line 13, at line 18 (set 3) and "
                  "at line 23 (set 4).\n",
                  0);
  ExpectDeckTells("merges.k", merges + "*END\n",
                  "merges.k:26: warning 200006: *CONSTRAINED_RIGID_BODIES was not converted, as it "
                  "joins nothing: " +
                      itself(1) + ". 3 merges are so: at line 26, at line 38 (" + itself(2) +
                      ") and at line 50 (" + itself(3) + ").\n",
                  0);
}

// A value of an element card that the block element has no place for is told by the field that
// holds it, each field by a message of its own, so that none names fields that hold nothing.
TEST_F(Starter, NamesEachFieldOfAnElementCardThatHoldsAValueLost) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n9,.5\n*MAT_ELASTIC\n1,7.8e-9,210.,.3\n"
      "*SECTION_SOLID\n1\n*SECTION_SHELL\n2\n1.\n*SECTION_BEAM\n3,1\n1.,1.\n*PART\ns\n1,1,1\n"
      "*PART\nh\n2,2,1\n*PART\nb\n3,3,1\n";
  struct Row {
    std::string cards;
    std::vector<std::string> told, not_told;
  };
  for (const Row& row : std::vector<Row>{
           {"*ELEMENT_SOLID_ORTHO\n1,1\n1,2,3,4,5,6,7,8\n1.,0.,0.\n0.,0.5,0.\n",
            {"warning 200022: *ELEMENT_SOLID_ORTHO 1: the field A1 is not converted.",
             "warning 200022: *ELEMENT_SOLID_ORTHO 1: the field D2 is not converted."},
            {"A2", "A3", "D1", "D3"}},
           {"*ELEMENT_SHELL\n1,2,1,2,3,4,0,9\n",
            {"warning 200022: *ELEMENT_SHELL 1: the field N6 is not converted."},
            {"N5", "N7", "N8"}},
           {"*ELEMENT_BEAM_SECTION\n1,3,1,2,3\nSECTION_01,10.0,2.0\n",
            {"warning 200022: *ELEMENT_BEAM 1: the field STYPE is not converted.",
             "warning 200022: *ELEMENT_BEAM 1: the field D1 is not converted.",
             "warning 200022: *ELEMENT_BEAM 1: the field D2 is not converted."},
            {"D3", "D4", "D5", "D6"}},
           {"*ELEMENT_BEAM_OFFSET\n1,3,1,2,3\n0,0,0,0,0,0.5\n",
            {"warning 200022: *ELEMENT_BEAM 1: the field WZ2 is not converted."},
            {"WX1", "WY1", "WZ1", "WX2", "WY2"}},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("ortho.k", kModel + row.cards + "*END\n");
    const std::string out = Run("ortho.k");
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told + "\n")) << out;
    for (const std::string& field : row.not_told)
      EXPECT_THAT(out, Not(HasSubstr("the field " + field + " "))) << out;
  }
}

// The block format has no element without a part: the elements of a part that the model lacks, or
// that names none, are left out and named, and the written deck reads back to itself.
TEST_F(Starter, LeavesOutTheElementsOfAPartThatTheModelLacks) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,.3\n*SECTION_SHELL\n1\n1.\n"
      "*PART\ns\n1,1,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  // Shells 10 and 11 of part 8, 12 to 31 of part 9.
  std::string shells = "*ELEMENT_SHELL\n";
  for (int id = 10; id < 32; ++id) shells += Printf("%d,%d,1,2,3,4\n", id, id < 12 ? 8 : 9);
  for (const DeckRow& row : std::vector<DeckRow>{
           {"*ELEMENT_SHELL\n2,9,1,2,3,4\n",
            "parts.k:24: error 200062: *ELEMENT_SHELL 2 names part 9, which does not exist; it is "
            "left out of the model.\n"},
           {shells,
            "parts.k:24: error 200013: *ELEMENT_SHELL 10 names part 8, which does not exist; the "
            "elements of the keyword name 2 parts in all that do not exist, and the 22 elements of "
            "those parts (10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, "
            "28, 29 and 2 more) are left out of the model. They are 10 at line 24 (part 8) and 12 "
            "at line 26 (part 9).\n"},
           {"*PART_COMPOSITE_TSHELL\nt\n2,1\n1,0.5,0.,,1,0.5,90.\n*ELEMENT_TSHELL\n"
            "3,2,1,2,3,4,5,6,7,8\n4,2,1,2,3,4,5,6,7,8\n",
            "parts.k:28: error 200010: *ELEMENT_TSHELL 3 names part 2, a *PART_COMPOSITE_TSHELL, "
            "which is not converted; the 2 elements of that part (3 and 4) are left out of the "
            "model.\n"},
           {"*ELEMENT_SHELL\n5,0,1,2,3,4\n",
            "parts.k:24: error 100112: *ELEMENT_SHELL 5: its PID is blank, 0 or refused and names "
            "no part, and it is left out of the model.\n"},
           {"*CONSTRAINED_NODAL_RIGID_BODY\n9,,1\n*SET_NODE_LIST\n1\n1,2\n*ELEMENT_SHELL\n"
            "6,9,5,6,7,8\n*ELEMENT_SOLID\n7,9,1,2,3,4,5,6,7,8\n",
            "the 2 elements of that part in 2 keywords (6 and 7) are left out of the model. The "
            "first of each keyword are 6 at line 29 (*ELEMENT_SHELL) and 7 at line 31 "
            "(*ELEMENT_SOLID).\n"},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("parts.k", kModel + row.cards + "*END\n");
    const std::string out = Run("--write out.qrn parts.k", 1);
    EXPECT_THAT(out, HasSubstr(row.told)) << out;
    const std::string written = WrittenReadingBackToItself("out.qrn");
    EXPECT_THAT(written, AllOf(Not(ContainsRegex("\n/[A-Z0-9]+/0\n")), HasSubstr("/SHELL/1\n")));
  }
}

// A card that acts on an LS-DYNA set which holds nothing, every member that the set names being
// one the deck lacks, makes nothing, and is told at its own card: the written deck holds no body,
// support, load or interface of no node, and no output lists what was left out.
TEST_F(Starter, MakesNothingOfACardOnASetThatHoldsNothing) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*MAT_ELASTIC\n"
      "1,7.8e-6,210.,.3\n*SECTION_SHELL\n1\n1.\n*PART\ns\n1,1,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
      "*DEFINE_CURVE\n9\n0.,0.\n1.,1.\n*SET_NODE_LIST\n77\n998,999\n*SET_PART_LIST\n78\n99\n";
  const std::string kSet = ", which holds nothing.\n";
  const std::string kNodes = " made of it would act on *SET_NODE_LIST 77, at line 24 of sets.k";
  const std::string kParts = " made of it would act on *SET_PART_LIST 78, at line 27 of sets.k";
  for (const DeckRow& row : std::vector<DeckRow>{
           {"*CONSTRAINED_NODAL_RIGID_BODY\n5,,77\n",
            "sets.k:30: error 200004: *CONSTRAINED_NODAL_RIGID_BODY 5 was not converted: the "
            "/RBODY" +
                kNodes + kSet},
           {"*BOUNDARY_SPC_SET\n77,0,1,1,1\n",
            "sets.k:30: error 200004: *BOUNDARY_SPC_SET was not converted: the /BCS" + kNodes +
                kSet},
           {"*LOAD_NODE_SET\n77,1,9,1.0\n",
            "error 200004: *LOAD_NODE_SET was not converted: the /CLOAD" + kNodes + kSet},
           {"*BOUNDARY_PRESCRIBED_MOTION_SET\n77,1,2,9\n",
            "was not converted: the /IMPDISP" + kNodes + kSet},
           {"*INITIAL_VELOCITY\n77\n1.,0.,0.\n",
            "was not converted: the /INIVEL/TRA" + kNodes + kSet},
           // A spin alone.
           {"*INITIAL_VELOCITY\n77\n0.,0.,0.,1.,0.,0.\n",
            "was not converted: the /INIVEL/ROT" + kNodes + kSet},
           {"*RIGIDWALL_PLANAR\n77\n0.,0.,0.,1.,0.,0.\n*DATABASE_RWFORC\n1.\n",
            "was not converted: the /RWALL/PLANE" + kNodes + kSet},
           {"*ELEMENT_MASS_NODE_SET\n5,77,1.0\n", "was not converted: the /ADMAS" + kNodes + kSet},
           {"*LOAD_BODY_PARTS\n78\n*LOAD_BODY_Z\n9\n",
            "was not converted: the /GRAV" + kParts + kSet},
           {"*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE\n78,1,2,3\n0.,0.\n*DATABASE_NODOUT\n1.\n",
            "was not converted: the /INTER/TYPE25" + kParts + kSet},
           // The main side alone holding nothing.
           {"*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE\n1,78,3,2\n0.,0.\n*DATABASE_NODOUT\n1.\n",
            "was not converted: the /INTER/TYPE25" + kParts + kSet},
           {"*CONSTRAINED_NODE_SET\n77,1\n", "was not converted: the /RLINK" + kNodes + kSet},
           {"*SET_SHELL_LIST\n79\n998\n*DEFINE_ELEMENT_DEATH_SHELL_SET\n79,1.\n",
            "was not converted: the /ACTIV made of it would act on *SET_SHELL_LIST 79, at line 30 "
            "of sets.k" +
                kSet},
           // The frame of the axis goes with the velocity.
           {"*INITIAL_VELOCITY_GENERATION\n78,1,0.,1.,0.,0.\n0.,0.,0.,0.,0.,1.\n",
            "was not converted: the /INIVEL/AXIS" + kParts + kSet},
           // A bag of no surface encloses nothing: neither its volume nor its gas is made.
           {"*AIRBAG_SIMPLE_AIRBAG_MODEL\n78,1\n1736.,2430.,1200.,9,.7,0.,14.7,3.8e-6\n0\n",
            "sets.k:30: error 200004: *AIRBAG_SIMPLE_AIRBAG_MODEL was not converted: the /MONVOL" +
                kParts + kSet},
           {"*PART\nr\n2,1,2\n*MAT_RIGID\n2,7.8e-6,210.,.3\n*ELEMENT_SHELL\n2,2,1,2,3,4\n"
            "*CONSTRAINED_EXTRA_NODES_SET\n2,77\n",
            "was not converted: the /MERGE/RBODY" + kNodes + kSet},
           // An output of nothing changes no result.
           {"*DATABASE_CROSS_SECTION_SET\n77\n*DATABASE_SECFORC\n1.\n",
            "warning 200343: *DATABASE_CROSS_SECTION_SET makes no output: the /SECT" + kNodes +
                kSet},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("sets.k", kModel + row.cards + "*END\n");
    const std::string out = Run("--write out.qrn sets.k", 1);
    EXPECT_THAT(out, HasSubstr(row.told)) << out;
    const std::string written = WrittenReadingBackToItself("out.qrn");
    // The keyword that the message names, and the outputs that would list it.
    const size_t from = row.told.find(" the /") + 5;
    const std::string gone = row.told.substr(from, row.told.find(" made of it") - from) + "/";
    EXPECT_THAT(written,
                AllOf(Not(HasSubstr(gone)),
                      Not(ContainsRegex("/TH/(INTER|RWALL|SECTIO|MONV)/|/PROP/INJECT|/FRAME/"))))
        << gone << "\n"
        << written;
  }
}

// The parts of beams on a side of surfaces of a contact other than the general one and that of
// beams to surfaces are told as left out of its interface, once for each side; a side of nodes
// takes their nodes.
TEST_F(Starter, TellsThePartsOfBeamsThatAnInterfaceOfSurfacesLeavesOut) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*MAT_ELASTIC\n"
      "1,7.8e-6,210.,.3\n*SECTION_SHELL\n1\n1.\n*PART\ns\n1,1,1\n*SECTION_BEAM\n5,1\n"
      "1.,1.,1.,1.\n*PART\nbar\n5,5,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*ELEMENT_BEAM\n2,5,1,3\n"
      "*SET_PART_LIST\n1\n1,5\n";
  const auto left_out = [](int interface) {
    return Printf(
        ": part 5 (bar) of its side SURFA is a part of beams or discrete elements, and "
        "the side of /INTER/TYPE25 %d that holds it is a surface of shell and solid "
        "faces: its elements are left out of the interface.\n",
        interface);
  };
  struct Row {
    std::string cards;
    std::vector<std::string> told;
    size_t count;
  };
  for (const Row& row : std::vector<Row>{
           {"*CONTACT_AUTOMATIC_SINGLE_SURFACE\n1,0,2\n0.\n",
            {"contact.k:31: warning 200342: *CONTACT_AUTOMATIC_SINGLE_SURFACE" + left_out(1)},
            1},
           {"*CONTACT_ERODING_SINGLE_SURFACE\n1,0,2\n0.\n",
            {"contact.k:31: warning 200342: *CONTACT_ERODING_SINGLE_SURFACE" + left_out(1)},
            1},
           {"*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n7\n1,5,2,3\n0.\n",
            {"contact.k:32: warning 200342: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID 7" +
                 left_out(7),
             "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID 7: part 5 (bar) of its side SURFB is a "
             "part of beams"},
            2},
           // The side of nodes takes the beams' nodes; the surface holds no beam.
           {"*CONTACT_AUTOMATIC_NODES_TO_SURFACE\n5,1,3,3\n0.\n", {}, 0},
       }) {
    SCOPED_TRACE(row.cards);
    const std::string out = ExpectDeckTells("contact.k", kModel + row.cards + "*END\n", "", 0);
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    size_t count = 0;
    for (size_t at = out.find(" 200342: "); at != std::string::npos;
         at = out.find(" 200342: ", at + 1))
      ++count;
    EXPECT_EQ(count, row.count) << out;
  }
}

// A spring whose law takes its force from curves alone has its force scaled by S through copies of
// those curves in the law of the part's copy, their ordinates scaled; a curve that scales the force
// by its rate is kept. A Maxwell spring, whose force the model does not hold, keeps its S told.
TEST_F(Starter, ScalesTheForceCurvesOfASpringLawForTheFactorOfItsElements) {
  struct Row {
    std::string name;
    std::string material;             // of id 1, of force curve 9 of SFO 2 and rate curve 8
    std::vector<std::string> curves;  // the fields of the law that take a scaled copy
    std::string kept;                 // and a field that keeps its curve
  };
  const std::string kCurves =
      "*DEFINE_CURVE\n9,,,2.0\n0.,0.\n1.,10.\n*DEFINE_CURVE\n8\n0.,1.\n"
      "1.,2.\n";
  for (const Row& row : std::vector<Row>{
           {"a nonlinear elastic spring",
            "*MAT_SPRING_NONLINEAR_ELASTIC\n1,9,8\n",
            {"fct_ID11"},
            "fct_ID21"},
           {"a nonlinear viscous damper", "*MAT_DAMPER_NONLINEAR_VISCOUS\n1,9\n", {"fct_ID41"}, ""},
           {"a general nonlinear spring",
            "*MAT_SPRING_GENERAL_NONLINEAR\n1,9,9\n",
            {"fct_ID11", "fct_ID31"},
            ""},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("springs.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n3,2.,0.,0.\n"
                 "*PART\nspring\n1,1,1\n*SECTION_DISCRETE\n1\n" +
                     row.material + kCurves +
                     "*ELEMENT_DISCRETE\n5,1,1,2,,0.5\n6,1,2,3,,2.\n7,1,1,3\n*END\n");
    const std::string out = Run("--write springs.qrn springs.k");
    EXPECT_THAT(out, Not(HasSubstr("200328"))) << out;
    const std::string written = WrittenReadingBackToItself("springs.qrn");
    // The part's law keeps the deck's curve; the copies' laws, of S 0.5 and 2, scaled ones.
    for (const std::string& field : row.curves) {
      EXPECT_EQ(WrittenValue(written, "/MAT/LAW108/1", field), "9") << field;
      std::vector<std::string> scales;
      for (const char* law : {"/MAT/LAW108/2", "/MAT/LAW108/3"}) {
        const std::string copy = WrittenValue(written, law, field);
        EXPECT_NE(copy, "9") << law << " " << field;
        scales.push_back(WrittenValue(written, "/MOVE_FUNCT/" + copy, "Fscaley"));
      }
      EXPECT_THAT(scales, ElementsAre("1.0", "4.0")) << field << "\n" << written;
    }
    if (!row.kept.empty()) {
      for (const char* law : {"/MAT/LAW108/1", "/MAT/LAW108/2", "/MAT/LAW108/3"})
        EXPECT_EQ(WrittenValue(written, law, row.kept), "8") << law;
    }
    EXPECT_THAT(written,
                AllOf(HasSubstr("/PART/2\nduplicate_spring"), HasSubstr("/SPRING/2\n         5 "),
                      HasSubstr("/SPRING/3\n         6 ")));
  }
  files_.Write("maxwell.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n2,1.,0.,0.\n*PART\nspring\n"
               "1,1,1\n*SECTION_DISCRETE\n1\n*MAT_SPRING_MAXWELL\n1,10.,5.,0.1\n"
               "*ELEMENT_DISCRETE\n5,1,1,2,,0.5\n*END\n");
  EXPECT_THAT(Run("maxwell.k", 1),
              HasSubstr("maxwell.k:15: error 200328: *ELEMENT_DISCRETE 5: its S 0.5 scales the "
                        "force of the spring"));
}

// A material's vector is placed by the transformation of the file that gives its card, whichever
// file holds the section, the part and the elements that take it.
TEST_F(Starter, PlacesAMaterialsVectorByItsOwnFileAndNotBySection) {
  const std::string kMaterial =
      "*MAT_ORTHOTROPIC_ELASTIC\n1,7.8e-6,210.,100.,100.,0.3,0.3,0.3\n80.,80.,80.,3.\n"
      "0.,0.,0.,0.,0.,0.\n1.,1.,0.,0.,0.,0.,0.\n";
  const std::string kPart =
      "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.\n*ELEMENT_SHELL\n1,1,1,2,3,4\n" +
      std::string(kUnitCubeNodes.substr(0, kUnitCubeNodes.size() - 5));
  struct Row {
    std::string name, included, main;
    std::array<std::string, 3> vector;
  };
  for (const Row& row : std::vector<Row>{
           {"the material turned, its part not", kMaterial, kPart, {"-1.0", "1.0", "0.0"}},
           {"the part turned, its material not", kPart, kMaterial, {"1.0", "1.0", "0.0"}},
       }) {
    SCOPED_TRACE(row.name);
    files_.Write("part.k", "*KEYWORD\n" + row.included + "*END\n");
    files_.Write("main.k",
                 "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_TRANSFORM\npart.k\n"
                 "0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n5\n*DEFINE_TRANSFORMATION\n5\n"
                 "ROTATE,0.,0.,1.,0.,0.,0.,90.\n" +
                     row.main + "*END\n");
    EXPECT_THAT(Run("--write main.qrn main.k"), HasSubstr("Summary: errors 0,"));
    const std::string written = WrittenReadingBackToItself("main.qrn");
    EXPECT_EQ((std::array<std::string, 3>{WrittenValue(written, "/PROP/SH_SANDW/1", "Vx"),
                                          WrittenValue(written, "/PROP/SH_SANDW/1", "Vy"),
                                          WrittenValue(written, "/PROP/SH_SANDW/1", "Vz")}),
              row.vector)
        << written;
  }
}

// The ranges of a generated part set reach the LS-DYNA parts of their ids, whichever ids the parts
// take: where one takes a new id, as the block deck's part of its id keeps that, the set lists the
// parts that its ranges reach by the ids that they took, and never the block deck's part.
TEST_F(Starter, ListsThePartsThatAGeneratedSetReachesByTheIdsThatTheyTook) {
  files_.Write("block.qrn",
               "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,m,s\nkg,m,s\n/NODE\n50,0.0,0.0,9.0\n"
               "/PART/50\nblock part\n0,0\n/END\n");
  struct Row {
    std::string set;
    std::string ids;  // of the set's one clause of parts
  };
  for (const Row& row : std::vector<Row>{
           {"*SET_PART_LIST_GENERATE\n7\n1,50\n", "         1         2        51\n"},
           {"*SET_PART_LIST_GENERATE\n7\n2,2,40,60\n", "         2        51\n"},
           {"*SET_PART_LIST_GENERATE_INCREMENT\n7\n2,50,2\n", "         2        51\n"},
           // 50 lies off the step of 1 to 50 by 2; 2 lies before the second range.
           {"*SET_PART_LIST_GENERATE_INCREMENT\n7\n1,50,2\n3,9,1\n", "         1\n"},
       }) {
    SCOPED_TRACE(row.set);
    files_.Write(
        "parts.k",
        "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\nblock.qrn\n*NODE\n1\n2,1.\n"
        "3,1.,1.\n4,0.,1.\n*SECTION_SHELL\n1\n1.\n*MAT_ELASTIC\n1,7.8e-6,210.,.3\n*PART\n"
        "one\n1,1,1\n*PART\ntwo\n2,1,1\n*PART\nfifty\n50,1,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
        "2,2,1,2,3,4\n50,50,1,2,3,4\n" +
            row.set + "*END\n");
    const std::string out = Run("--write parts.qrn parts.k");
    EXPECT_THAT(out, HasSubstr("warning 200191: *PART 50 is converted as /PART 51")) << out;
    const std::string written = Written("parts.qrn");
    const size_t at = written.find("\n/SET/GENERAL/7\n");
    ASSERT_NE(at, std::string::npos) << written;
    const std::string set = written.substr(at, written.find("\n/", at + 1) + 1 - at);
    EXPECT_THAT(set, AllOf(HasSubstr("\n      PART"), HasSubstr("#      ids\n" + row.ids))) << set;
    EXPECT_THAT(set, Not(HasSubstr("#    start"))) << set;
  }
}

// A velocity generated on a part set that the block deck gives as a group of parts goes to the
// nodes of its parts, as on a part set of the deck: through a set of those parts, never through
// the group of parts where the velocity takes a group of nodes. One of parts that the conversion
// cannot list is told, and gives the velocity to none of them.
TEST_F(Starter, GivesAGeneratedVelocityOnABlockGroupOfPartsToTheNodesOfItsParts) {
  WriteDeck("groups.qrn", "/GRPART/PART/84\nparts\n1\n/GRPART/SUBMODEL/85\nparts of sub-models\n");
  files_.Write("deck.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*PART\none\n"
               "1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-6,210.,.3\n*ELEMENT_SHELL\n"
               "1,1,1,2,3,4\n*INCLUDE_QUARION\ngroups.qrn\n*INITIAL_VELOCITY_GENERATION\n"
               "84,1,0.0,1.0\n0.0,0.0,0.0,0.0,0.0,1.0\n*INITIAL_VELOCITY_GENERATION\n"
               "85,1,0.0,2.0\n0.0,0.0,0.0,0.0,0.0,1.0\n*END\n");
  const std::string out = Run("--write out.qrn deck.k", 1);
  EXPECT_THAT(out, HasSubstr("deck.k:25: error 200245: *INITIAL_VELOCITY_GENERATION: ID names "
                             "/GRPART/SUBMODEL 85 of the block deck, whose parts the conversion "
                             "cannot list"));
  const std::string written = Written("out.qrn");
  for (const char* velocity : {"/INIVEL/AXIS/1", "/INIVEL/AXIS/2"}) {
    SCOPED_TRACE(velocity);
    const std::string group = WrittenValue(written, velocity, "GRNOD_ID");
    ASSERT_FALSE(group.empty());
    EXPECT_THAT(written, HasSubstr("\n/SET/GENERAL/" + group + "\n")) << written;
  }
  const std::string parts = WrittenValue(written, "/INIVEL/AXIS/1", "GRNOD_ID");
  const size_t set = written.find("\n/SET/GENERAL/" + parts + "\n");
  ASSERT_NE(set, std::string::npos);
  EXPECT_THAT(written.substr(set, written.find("\n/", set + 1) - set),
              AllOf(HasSubstr("\n      PART         1"), HasSubstr("\n#      ids\n         1")));
}

// A message about a field of an element's card behind its first stands at that card's line, as
// its roll names each element's: the mesh keeps an element's first line alone, and comments may
// stand between its cards.
TEST_F(Starter, TellsAFieldOfAnElementAtTheLineOfItsCard) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*MAT_ELASTIC\n1,7.8e-9,210.,.3\n*SECTION_SOLID\n1\n"
      "*SECTION_SHELL\n2\n1.\n*SECTION_BEAM\n3,1\n1.,1.\n*PART\ns\n1,1,1\n*PART\nh\n2,2,1\n"
      "*PART\nb\n3,3,1\n";
  const std::string kAxes = "1.,0.,0.\n0.,1.,0.\n";
  const std::string kWide = std::string(19, ' ');
  files_.Write("inc.k",
               "*KEYWORD\n*ELEMENT_BEAM_THICKNESS_PID_OFFSET\n1,3,1,2,3\n1.,1.\n$ parts\n3,3\n"
               "0.,0.,0.5\n*END\n");
  struct Row {
    std::string cards;
    std::vector<std::string> told;
    int exit = 0;
  };
  for (const Row& row : std::vector<Row>{
           {"*ELEMENT_SOLID_ORTHO\n1,1,1,2,3,4,5,6,7,8\n" + kAxes +
                "2,1,1,2,3,4,5,6,7,8\n$ between\n" + kAxes + "3,1,1,2,3,4,5,6,7,8\n" + kAxes,
            {"t.k:34: warning 200022: *ELEMENT_SOLID_ORTHO 1: the field A1 is not converted. 3 "
             "cards give it: 1 at line 34, 2 at line 38 and 3 at line 41.",
             "t.k:35: warning 200022: *ELEMENT_SOLID_ORTHO 1: the field D2 is not converted. 3 "
             "cards give it: 1 at line 35, 2 at line 39 and 3 at line 42."}},
           // The nodes on a card of their own, and the long format.
           {"*ELEMENT_SOLID_ORTHO\n1,1\n1,2,3,4,5,6,7,8\n" + kAxes,
            {"t.k:35: warning 200022: *ELEMENT_SOLID_ORTHO 1: the field A1 is not converted."}},
           {"*ELEMENT_SOLID_ORTHO +\n" + kWide + "1" + kWide + "1" + kWide + "1" + kWide + "2" +
                kWide + "3" + kWide + "4" + kWide + "5" + kWide + "6" + kWide + "7" + kWide +
                "8\n$ axes\n" + std::string(17, ' ') + "1.0\n" + std::string(37, ' ') + "1.0\n",
            {"t.k:35: warning 200022: *ELEMENT_SOLID_ORTHO 1: the field A1 is not converted.",
             "t.k:36: warning 200022: *ELEMENT_SOLID_ORTHO 1: the field D2 is not converted."}},
           {"*ELEMENT_SHELL_THICKNESS_MCID\n1,2,1,2,3,4\n1.,1.,1.,1.,5\n*ELEMENT_SHELL_OFFSET\n"
            "2,2,5,6,7,8\n$ offset\n0.5\n",
            {"t.k:34: warning 200022: *ELEMENT_SHELL_THICKNESS_MCID 1: the field MCID is not "
             "converted.",
             "t.k:38: warning 200022: *ELEMENT_SHELL_OFFSET 2: the field OFFSET is not "
             "converted."}},
           // The beam's option cards in an include.
           {"*INCLUDE\ninc.k\n",
            {"inc.k:4: warning 200022: *ELEMENT_BEAM 1: the field PARM1 is not converted.",
             "inc.k:6: warning 200022: *ELEMENT_BEAM 1: the field PID1 is not converted.",
             "inc.k:6: warning 200022: *ELEMENT_BEAM 1: the field PID2 is not converted.",
             "inc.k:7: warning 200022: *ELEMENT_BEAM 1: the field WZ1 is not converted."}},
           // The nodes that a 10- or 20-node solid lacks, alone and counted.
           {"*ELEMENT_SOLID\n1,1\n1,2,3,4,5,6,7,8,9,10\n",
            {"t.k:34: error 200188: *ELEMENT_SOLID 1 names node 9, which does not exist, in its "
             "field N9, and was not converted."},
            1},
           {"*ELEMENT_SOLID\n1,1\n1,2,3,4,5,6,7,8,9,10\n*ELEMENT_SOLID_H20\n2,1,1,2,3,4,5,6,7,8\n"
            "$ midside\n11,12,13,14,15,16,17,18,19,20\n",
            {"t.k:34: error 200189: *ELEMENT_SOLID 1 names node 9, which does not exist; it and "
             "the other cards of its keyword that name a node that does not exist, 2 in all, in "
             "their field N9 or N11, are not converted. They are 1 at line 34 (node 9) and 2 at "
             "line 38 (node 11)."},
            1},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("t.k", kHead + row.cards + "*END\n");
    const std::string out = Run("t.k", row.exit);
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told + "\n")) << out;
  }
}

// A weld section that makes no property under two materials names the parts of each: those of
// the second are not left without a word.
TEST_F(Starter, NamesThePartsOfEveryMaterialThatAWeldSectionMakesNoPropertyFor) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,2.\n4,3.\n"
      "*MAT_SPOTWELD\n1,7.8e-6,210.,.3,0.5\n*MAT_ELASTIC\n2,7.8e-6,210.,.3\n"
      "*SECTION_BEAM\n9,9,,,0\n1.0\n*PART\nw1\n552,9,1\n";
  ExpectEachDeckTells(
      "weld.k", kHead,
      {{"*PART\nw2\n553,9,2\n*PART\nw3\n554,9,2\n*ELEMENT_BEAM\n1,552,1,2\n2,553,3,4\n"
        "3,554,3,4\n",
        "weld.k:14: error 200004: *SECTION_BEAM 9 was not converted: ELFORM 9 is converted with a "
        "spot weld material (*MAT_SPOTWELD) and CST 1 (a tube) only, and the section gives CST 0 "
        "and part 552 (w1) gives *MAT_SPOTWELD 1 and part 553 (w2) and part 554 (w3) give "
        "*MAT_ELASTIC 2; they have no property in the model, and their beams carry nothing."},
       {"*ELEMENT_BEAM\n1,552,1,2\n",
        "weld.k:14: error 200004: *SECTION_BEAM 9 was not converted: ELFORM 9 is converted with a "
        "spot weld material (*MAT_SPOTWELD) and CST 1 (a tube) only, and the section gives CST 0 "
        "and part 552 (w1) gives *MAT_SPOTWELD 1; it has no property and no material in the "
        "model, and its beams carry nothing."}});
}

// A set that adds itself, by its list or by a range of part sets that covers its own id, is told
// at its card, and written without its own id: it holds what its other members hold.
TEST_F(Starter, LeavesOutTheOwnIdOfASetThatAddsItself) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*MAT_ELASTIC\n"
      "1,7.8e-6,210.,.3\n*SECTION_SHELL\n1\n1.\n*PART\ns\n1,1,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
      "*SET_PART_LIST\n80\n1\n*SET_NODE_LIST\n3\n1,2\n";
  struct Row {
    std::string cards, told, written;
  };
  for (const Row& row : std::vector<Row>{
           {"*SET_PART_ADD\n84\n84,80\n",
            "sets.k:26: warning 200350: *SET_PART_ADD 84 names itself in its field SID1..SID8: the "
            "set holds what its other members hold, each once.\n",
            "/SET/GENERAL/84\n" + std::string(100, ' ') +
                "\n# KEY_type    idsmax   genemax    segmax     opt_D     opt_I     opt_G     opt_B  "
                "   opt_C     opt_A\n       SET         1"},
           {"*SET_PART_ADD\n85\n80,-90\n", "warning 200350: *SET_PART_ADD 85 names itself", ""},
           {"*SET_NODE_ADD\n86\n86,3\n",
            "sets.k:26: warning 200350: *SET_NODE_ADD 86 names itself in its field SID1: the set "
            "holds what its other members hold, each once.\n",
            ""},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("sets.k", kModel + row.cards + "*END\n");
    const std::string out = Run("--write out.qrn sets.k", 0);
    EXPECT_THAT(out, AllOf(HasSubstr(row.told),
                           HasSubstr("warnings 1, keyword instances not converted 0,")))
        << out;
    const std::string written = WrittenReadingBackToItself("out.qrn");
    EXPECT_THAT(written, HasSubstr(row.written));
    // No set of the written deck names itself.
    for (const char* own : {"84", "85", "86"}) {
      const size_t at = written.find(std::string("/SET/GENERAL/") + own + "\n");
      if (at == std::string::npos) continue;
      const size_t end = written.find("\n/", at + 1);
      EXPECT_THAT(written.substr(at, end - at), Not(ContainsRegex(std::string("\\s") + own + "\\s*$")))
          << written;
    }
  }
}

// A ROTATE3NA row's centre counts as on its axis while it lies within 1e-8 of the larger of the
// axis's length and the centre's distance from A1, as two points within 1e-8 are one: node 203 a
// hundred-millionth off the unit axis from 201 to 202 is on it and nothing is told; twice as far
// it is off, and told.
TEST_F(Starter, TakesACentreWithinTheToleranceOfATurnsAxisAsOnIt) {
  for (const auto& [offset, told] :
       std::vector<std::pair<std::string, bool>>{{"1e-8", false}, {"2e-8", true}, {"0.5", true}}) {
    SCOPED_TRACE(offset);
    files_.Write("part.k", "*KEYWORD\n*NODE\n101,2.0,0.0,0.0\n*END\n");
    files_.Write("main.k",
                 "*KEYWORD\n*CONTROL_UNITS\nm,sec,kg\n*NODE\n201,0.0,0.0,2.0\n202,0.0,0.0,3.0\n"
                 "203,0.0," +
                     offset +
                     ",2.0\n*INCLUDE_TRANSFORM\npart.k\n0,0,0,0,0,0,0\n0\n1.0,1.0,1.0\n5\n"
                     "*DEFINE_TRANSFORMATION\n5\nROTATE3NA,201,202,203,90.0\n*END\n");
    const std::string out = Run("--write main.qrn main.k");
    if (told) {
      EXPECT_THAT(out, HasSubstr("main.k:16: warning 200316: *DEFINE_TRANSFORMATION 5 turns the "
                                 "nodes of *INCLUDE_TRANSFORM 1 (part.k) by its row ROTATE3NA "
                                 "about an axis through node A3 203"))
          << out;
    } else {
      EXPECT_THAT(out, HasSubstr("Summary: errors 0, warnings 0,")) << out;
    }
  }
}

// An exempted group of the block deck whose every node the deck lacks is told by the deck's field
// that names it; a velocity on such a group alone acts on nothing, and is told so.
TEST_F(Starter, NamesTheFieldOfAVelocityOnABlockGroupOfLackingNodes) {
  files_.Write("group.qrn", "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n"
                            "/GRNOD/NODE/75\ng\n998\n/END\n");
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\ngroup.qrn\n*NODE\n1\n2,1.\n3,0.,1.\n"
      "*PART\np\n3,3,3\n*SECTION_SHELL\n3\n1.\n*MAT_RIGID\n3,7.8e-9,210000.,.3\n"
      "*ELEMENT_SHELL\n1,3,1,2,3,3\n";
  ExpectEachDeckTells(
      "velocities.k", kModel,
      {
          // The velocity of the group alone acts on nothing, as where the deck has no rigid body.
          {"*INITIAL_VELOCITY\n75\n1.,0.,0.\n",
           "velocities.k:21: error 200004: *INITIAL_VELOCITY was not converted: the /INIVEL/TRA "
           "made of it would act on /GRNOD/NODE 75 of the block deck, which holds no node of the "
           "model: the deck lacks node 998 that it lists.\n"},
          {"*INITIAL_VELOCITY\n0,75\n1.,0.,0.\n1.,0.,0.\n",
           "velocities.k:21: error 200339: *INITIAL_VELOCITY: NSIDEX names /GRNOD/NODE 75 of the "
           "block deck"},
      });
}
// A set that holds nothing without the part of a form that is not converted says so, apart from
// the sets of its keyword converted without it; those that hold nothing count together.
TEST_F(Starter, TellsSetsLeftEmptyByAPartNotConvertedApartFromThoseConvertedWithoutIt) {
  const std::string kModel =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nplate\n1,1,1\n"
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,210000.,0.3\n*ELEMENT_SHELL\n2,1,1,2,3,4\n"
      "*PART_FIELD\nf\n9,1,1\n";
  const std::string kept = ExpectDeckTells(
      "sets.k", kModel + "*SET_PART_LIST\n85\n1,9\n*SET_PART_LIST\n86\n9\n*END\n",
      "sets.k:25: error 200338: *SET_PART_LIST 86 names part 9, a *PART_FIELD, which is not "
      "converted, in its field PID1; it holds nothing.");
  EXPECT_THAT(kept, AllOf(HasSubstr("sets.k:22: error 200338: *SET_PART_LIST 85 names part 9"),
                          Not(HasSubstr("200271"))))
      << kept;
  ExpectDeckTells("sets.k", kModel + "*SET_PART_LIST\n86\n9\n*SET_PART_LIST\n87\n9\n*END\n",
                  "sets.k:22: error 200352: *SET_PART_LIST 86 names part 9 in its field PID1, "
                  "which the conversion cannot take: it is a *PART_FIELD, which is not converted; "
                  "it and the other sets of its keyword whose field names one that it cannot take "
                  "so, 2 in all, hold nothing. They are 86 at line 22 (part 9) and 87 at line 25 "
                  "(part 9).");
}

// A material whose laws the elements of its parts do not take is told once for the materials of
// its keyword, at the deck's first, each of the others in the roll with its part and section; no
// part is told again for the material that made nothing for it.
TEST_F(Starter, CountsTheMaterialsThatThePartsOfTheirSectionsDoNotTake) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n";
  const auto welds = [](int parts) {
    std::string cards, shells = "*ELEMENT_SHELL\n";
    for (int id = 1; id <= parts; ++id) {
      const std::string at = std::to_string(id);
      cards += "*PART\np" + at + "\n" + at + "," + at + "," + at + "\n*SECTION_SHELL\n" + at +
               "\n1.\n*MAT_SPOTWELD\n" + at + ",7.8e-6,210.,0.3,1.,1.\n";
      shells += at + "," + at + ",1,2,3,4\n";
    }
    return cards + shells;
  };
  const std::string kFirst =
      "weld.k:16: error 200070: *MAT_SPOTWELD 1 is not made for the elements of part 1, whose "
      "section is *SECTION_SHELL; the parts of that section are converted without a material.";
  const auto of = [](int part) {
    return std::to_string(part) + " at line " + std::to_string(8 * part + 8) + " (of part " +
           std::to_string(part) + ", whose section is *SECTION_SHELL)";
  };
  const struct {
    int parts;
    std::string told;
  } kRows[] = {
      {1, kFirst + "\n"},
      {3, kFirst + " 3 materials are so: 1 at line 16, " + of(2) + " and " + of(3) + ".\n"},
      {22, kFirst + " 22 materials are so: 1 at line 16, " + of(2) + ", " + of(3) + ", " + of(4) +
               ", " + of(5) +
               ", 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 and 2 more.\n"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.parts);
    const std::string out =
        ExpectDeckTells("weld.k", kHead + welds(row.parts) + "*END\n", row.told);
    EXPECT_THAT(out, Not(AnyOf(HasSubstr("weld.k:24: error 200070"), HasSubstr("200193")))) << out;
  }
}

// A part that leaves its section or its material blank is told once for the parts of its keyword
// that leave that field so, each in the roll with what its elements carry where it is not the
// first's.
TEST_F(Starter, CountsThePartsThatLeaveASectionOrAMaterialBlank) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*SECTION_SHELL\n1\n1."
      "\n"
      "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*PART\np1\n1,1,0\n";
  const std::string kNoMaterial =
      "blank.k:16: error 200192: *PART 1 (p1) gives no material (MID is "
      "blank or 0): its one element carries no material in the model.";
  struct Row {
    std::string cards;
    std::vector<std::string> told;
  };
  for (const Row& row : std::vector<Row>{
           {"*ELEMENT_SHELL\n1,1,1,2,3,4\n", {kNoMaterial + "\n"}},
           {"*PART\np2\n2,1,0\n*PART\np3\n3,0,0\n*PART\np4\n4,0,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
            "2,2,1,2,3,4\n3,2,1,2,3,4\n4,3,1,2,3,4\n5,4,1,2,3,4\n",
            {kNoMaterial + " 3 parts are so: 1 at line 16, 2 at line 19 (its elements, 2 in all, "
                           "carry no material) and 3 at line 22.\n",
             "blank.k:22: error 200192: *PART 3 (p3) gives no section (SECID is blank or 0): its "
             "one element carries no property in the model. 2 parts are so: 3 at line 22 and 4 "
             "at line 25.\n"}},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("blank.k", kHead + row.cards + "*END\n");
    const std::string out = Run("blank.k", 1);
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    EXPECT_THAT(out, Not(HasSubstr("blank.k:19: error 200192"))) << out;
  }
}

// A mass whose NID is blank or 0 names no node, and is told so, apart from the masses on nodes
// that the mesh lacks: each message leads with a mass of its own cause.
TEST_F(Starter, TellsMassesOfNoNodeApartFromThoseOnNodesThatTheDeckLacks) {
  const std::string kHead = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n*ELEMENT_MASS\n";
  struct Row {
    std::string masses;
    std::vector<std::string> told;
  };
  for (const Row& row : std::vector<Row>{
           {"1,0,1.\n2,999,1.\n3,1,1.\n",
            {"masses.k:7: error 200309: *ELEMENT_MASS 1 names no node in its field NID, and was "
             "not converted.",
             "masses.k:8: error 200188: *ELEMENT_MASS 2 names node 999, which does not exist, in "
             "its field NID, and was not converted."}},
           {"1,999,1.\n2,,1.\n3,0,1.\n4,998,1.\n",
            {"masses.k:7: error 200189: *ELEMENT_MASS 1 names node 999, which does not exist; it "
             "and the other cards of its keyword that name a node that does not exist, 2 in all, "
             "in their field NID, are not converted. They are 1 at line 7 (node 999) and 4 at "
             "line 10 (node 998).",
             "masses.k:8: error 200314: *ELEMENT_MASS 2 names no node in its field NID; it and "
             "the other cards of its keyword that leave the field so, 2 in all, are not "
             "converted. They are 2 at line 8 and 3 at line 9."}},
       }) {
    SCOPED_TRACE(row.masses);
    const std::string out = ExpectDeckTells("masses.k", kHead + row.masses + "*END\n", row.told[0]);
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    EXPECT_THAT(out, Not(AnyOf(HasSubstr("node 0"), HasSubstr("no node)")))) << out;
  }
}

// A list whose ids make nothing for several causes (a set of another kind, one whose card the read
// refused, one the deck lacks) is told by one message, whose lead counts each cause and whose roll
// gives each id's own.
TEST_F(Starter, TellsTheIdsOfAListThatMakeNothingForSeveralCausesInOneMessage) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n*SET_PART_LIST\n92\n1\n"
      "*SET_NODE_LIST\n94,abc\n1,2\n";
  const std::string k92 =
      "92 (ID1; the deck's *SET_PART_LIST 92, at line 8 of causes.k, is a part set, not a node "
      "set)";
  const std::string k94 =
      "the deck's *SET_NODE_LIST 94, whose card at line 11 of causes.k holds a field that the read "
      "refused";
  struct Row {
    std::string cards, told;
  };
  for (const Row& row : std::vector<Row>{
           {"*DATABASE_HISTORY_NODE_SET\n91,94\n",
            "causes.k:14: error 200356: *DATABASE_HISTORY_NODE_SET names node set 91, which does "
            "not exist, in its field ID1..ID8; all 2 of the node set ids that it names there make "
            "nothing in the model (1 is a set whose card holds a field that the read refused, 1 "
            "does not exist), and it was not converted. They are on line 14: 91 (ID1) and 94 "
            "(ID2; " +
                k94 + ").\n"},
           {"*DATABASE_HISTORY_NODE_SET\n92,91\n",
            "causes.k:14: error 200356: *DATABASE_HISTORY_NODE_SET names node set 92, which does "
            "not exist, in its field ID1..ID8; all 2 of the node set ids that it names there make "
            "nothing in the model (1 is a set of another kind, 1 does not exist), and it was not "
            "converted. They are on line 14: " +
                k92 + " and 91 (ID2).\n"},
           // Each card of such a list by its own message, which no count of cards could give.
           {"*SET_NODE_LIST\n93,abc\n1\n*DATABASE_HISTORY_NODE_SET\n94,91\n"
            "*DATABASE_HISTORY_NODE_SET\n93,90\n",
            "causes.k:19: error 200356: *DATABASE_HISTORY_NODE_SET names node set 93, a "
            "*SET_NODE_LIST whose card holds a field that the read refused, in its field ID1..ID8; "
            "all 2 of the node set ids that it names there make nothing in the model (1 is a set "
            "whose card holds a field that the read refused, 1 does not exist), and it was not "
            "converted. They are on line 19: 93 (ID1; the deck's *SET_NODE_LIST 93, whose card at "
            "line 14 of causes.k holds a field that the read refused) and 90 (ID2).\n"},
           // Of causes all other than a lacking set.
           {"*DATABASE_HISTORY_NODE_SET\n92,94\n",
            "causes.k:14: error 200356: *DATABASE_HISTORY_NODE_SET names node set 92, which does "
            "not exist, in its field ID1..ID8; all 2 of the node set ids that it names there make "
            "nothing in the model (1 is a set of another kind, 1 is a set whose card holds a field "
            "that the read refused), and it was not converted. They are on line 14: " +
                k92 + " and 94 (ID2; " + k94 + ").\n"},
           {"*SET_NODE_ADD\n95\n94,92,91\n",
            "causes.k:15: error 200221: *SET_NODE_ADD 95 names node set 94, a *SET_NODE_LIST "
            "whose card holds a field that the read refused, in its field SID1..SID8; 3 of the "
            "node set ids that it names there make nothing in the model (1 is a set whose card "
            "holds a field that the read refused, 1 is a set of another kind, 1 does not exist), "
            "and it holds nothing. They are on line 15: 94 (SID1; " +
                k94 +
                "), 92 (SID2; the deck's *SET_PART_LIST 92, at line 8 of causes.k, is a part set, "
                "not a node set) and 91 (SID3).\n"},
           {"*SET_NODE_LIST_SMOOTH\n96\n1\n*DATABASE_HISTORY_NODE_SET\n91,96\n",
            "causes.k:17: error 200356: *DATABASE_HISTORY_NODE_SET names node set 91, which does "
            "not exist, in its field ID1..ID8; all 2 of the node set ids that it names there make "
            "nothing in the model (1 is a set of a form that is not converted, 1 does not exist), "
            "and it was not converted. They are on line 17: 91 (ID1) and 96 (ID2; the deck's "
            "*SET_NODE_LIST_SMOOTH 96, at line 14 of causes.k, is not converted).\n"},
           // Converted with the set that it has, as a set of sets is.
           {"*SET_NODE_LIST\n97\n1\n*DATABASE_HISTORY_NODE_SET\n97,91,94\n",
            "causes.k:17: error 200220: *DATABASE_HISTORY_NODE_SET names node set 91, which does "
            "not exist, in its field ID1..ID8; 2 of the node set ids that it names there make "
            "nothing in the model (1 is a set whose card holds a field that the read refused, 1 "
            "does not exist), and it is converted without them. They are on line 17: 91 (ID2) and "
            "94 (ID3; " +
                k94 + ").\n"},
           {"*PART\np\n1,1,abc\n*SET_PART_LIST\n5\n1,99\n",
            "causes.k:18: error 200221: *SET_PART_LIST 5 names part 1, a *PART whose card holds a "
            "field that the read refused, in its field PID1..PID8; 2 of the part ids that it names "
            "there make nothing in the model (1 is a part whose card holds a field that the read "
            "refused, 1 does not exist), and it holds nothing. They are on line 18: 1 (PID1; the "
            "deck's *PART 1, whose card at line 15 of causes.k holds a field that the read "
            "refused) and 99 (PID2).\n"},
       }) {
    SCOPED_TRACE(row.cards);
    const std::string out = ExpectDeckTells("causes.k", kModel + row.cards + "*END\n", row.told);
    EXPECT_THAT(out,
                Not(AnyOf(HasSubstr("200257"), HasSubstr("200188"), HasSubstr("200150: *SET_NODE"),
                          HasSubstr("do not exist, and"), HasSubstr("200269"))))
        << out;
  }
}

// Sets that add each other, of any kind and through any number of sets, are told at each set of the
// cycle and written so that none names itself through another: one adds what the cycle adds from
// outside it, the others add that one; the written deck reads back.
TEST_F(Starter, WritesSetsThatAddEachOtherWithoutACycle) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*PART\nplate\n1,1,1\n*SECTION_SHELL\n1\n1.\n"
      "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n";
  // The ids that the one clause of /SET/GENERAL `id` lists, blanks collapsed.
  const auto ids_of = [](const std::string& written, int id) {
    const size_t at = written.find("/SET/GENERAL/" + std::to_string(id) + "\n");
    if (at == std::string::npos) return std::string("none");
    std::istringstream lines(written.substr(at));
    std::string line;
    // The keyword, its title and the clause's kind, then its ids; comments of field names aside.
    for (int skip = 0; skip < 4 && std::getline(lines, line);) skip += line.starts_with('#') ? 0 : 1;
    std::istringstream words(line);
    std::string word, ids;
    while (words >> word) ids += (ids.empty() ? "" : " ") + word;
    return ids;
  };
  struct Row {
    std::string sets, told;
    std::vector<std::pair<int, std::string>> written;
  };
  for (const Row& row : std::vector<Row>{
           {"*SET_NODE_LIST\n3\n1,2\n*SET_NODE_ADD\n1\n2,3\n*SET_NODE_ADD\n2\n1\n",
            "cycle.k:23: warning 200357: *SET_NODE_ADD 1 adds itself through *SET_NODE_ADD 2, at "
            "line 26 of cycle.k: each holds the members of the others, each once: /SET/GENERAL 1 "
            "adds what the sets of the cycle add from outside it.\n",
            {{1, "3"}, {2, "1"}}},
           {"*SET_PART_LIST\n3\n1\n*SET_PART_ADD\n1\n2,3\n*SET_PART_ADD\n2\n1\n",
            "cycle.k:26: warning 200357: *SET_PART_ADD 2 adds itself through *SET_PART_ADD 1, at "
            "line 23 of cycle.k: each holds the members of the others, each once: /SET/GENERAL 2 "
            "adds /SET/GENERAL 1, which adds what the sets of the cycle add from outside it.\n",
            {{1, "3"}, {2, "1"}}},
           {"*SET_SHELL_LIST\n3\n1\n*SET_SHELL_ADD\n1\n2,3\n*SET_SHELL_ADD\n2\n1\n",
            "warning 200357: *SET_SHELL_ADD 1 adds itself through *SET_SHELL_ADD 2",
            {{1, "3"}, {2, "1"}}},
           {"*SET_SEGMENT\n3\n1,2,3,4\n*SET_SEGMENT_ADD\n1\n2,3\n*SET_SEGMENT_ADD\n2\n1\n",
            "warning 200357: *SET_SEGMENT_ADD 1 adds itself through *SET_SEGMENT_ADD 2",
            {{1, "3"}, {2, "1"}}},
           // Through three sets, one of which is general.
           {"*SET_NODE_LIST\n3\n1,2\n*SET_NODE_LIST\n5\n4\n*SET_NODE_ADD\n1\n2\n"
            "*SET_NODE_GENERAL\n2\nSET,4,5\n*SET_NODE_ADD\n4\n1,3\n",
            "cycle.k:26: warning 200357: *SET_NODE_ADD 1 adds itself through *SET_NODE_GENERAL "
            "2, at line 29 of cycle.k, and *SET_NODE_ADD 4, at line 32 of cycle.k:",
            {{1, "5 3"}, {2, "5 1"}, {4, "3 1"}}},
           // The one set of lines of its own holds them and what the cycle adds.
           {"*SET_NODE_GENERAL\n1\nNODE,1\nSET,2\n*SET_NODE_ADD\n2\n1\n",
            "cycle.k:20: warning 200357: *SET_NODE_GENERAL 1 adds itself through *SET_NODE_ADD 2, "
            "at line 24 of cycle.k: each holds the members of the others, each once: /SET/GENERAL "
            "1 adds what the sets of the cycle add from outside it.\n",
            {{1, "1"}, {2, "1"}}},
           // Sets that add only each other hold nothing.
           {"*SET_NODE_ADD\n1\n2\n*SET_NODE_ADD\n2\n1\n",
            "cycle.k:20: warning 200357: *SET_NODE_ADD 1 adds itself through *SET_NODE_ADD 2, at "
            "line 23 of cycle.k: each holds the members of the others, and none adds a set that "
            "holds anything from outside the cycle: it holds nothing.\n",
            {}},
       }) {
    SCOPED_TRACE(row.sets);
    files_.Write("cycle.k", kModel + row.sets + "*END\n");
    const std::string out = Run("--write cycle.qrn cycle.k");
    EXPECT_THAT(out, HasSubstr(row.told)) << out;
    const std::string written = WrittenReadingBackToItself("cycle.qrn");
    for (const auto& [id, ids] : row.written) EXPECT_EQ(ids_of(written, id), ids) << id;
  }
  // Two sets of lines of their own would each need the other's copied: the cycle stays, an error.
  ExpectDeckTells("cycle.k",
                  kModel + "*SET_NODE_GENERAL\n1\nNODE,1\nSET,2\n*SET_NODE_GENERAL\n2\nNODE,2\n"
                           "SET,1\n*END\n",
                  "cycle.k:20: error 200357: *SET_NODE_GENERAL 1 adds itself through "
                  "*SET_NODE_GENERAL 2, at line 24 of cycle.k: more than one of them has lines of "
                  "its own, and the cycle is written as the deck gives it.\n");
}

// A set that adds only sets that hold nothing, of any kind, holds nothing, and says so, rather than
// that they do not exist; a card that acts on it is told as acting on nothing.
TEST_F(Starter, TellsASetThatAddsOnlySetsOfNothing) {
  const std::string kModel = "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n";
  for (const std::string kind : {"SEGMENT", "NODE", "PART", "SHELL"}) {
    SCOPED_TRACE(kind);
    const std::string list = kind == "SEGMENT" ? "*SET_SEGMENT" : "*SET_" + kind + "_LIST";
    const std::string out = ExpectDeckTells(
        "empty.k", kModel + list + "\n91\n*SET_" + kind + "_ADD\n92\n91\n*END\n",
        "empty.k:9: warning 200358: *SET_" + kind + "_ADD 92 adds only " + list +
            " 91, at line 7 of empty.k, which holds nothing: it holds nothing.\n",
        0);
    EXPECT_THAT(out, Not(HasSubstr("does not exist"))) << out;
    Run("--write empty.qrn empty.k");
    EXPECT_THAT(WrittenReadingBackToItself("empty.qrn"),
                AllOf(HasSubstr("/SET/GENERAL/91\n"), HasSubstr("/SET/GENERAL/92\n")));
  }
  ExpectDeckTells("empty.k",
                  kModel + "*SET_NODE_LIST\n91\n*SET_NODE_ADD\n92\n91\n*BOUNDARY_SPC_SET\n92,0,1\n"
                           "*END\n",
                  "empty.k:12: error 200004: *BOUNDARY_SPC_SET was not converted: the /BCS made "
                  "of it would act on *SET_NODE_ADD 92, at line 9 of empty.k, which holds "
                  "nothing.");
}

// A card of one node whose node field is blank or 0 names no node, whatever its keyword, and is
// told so, rather than as naming a node 0 or as making nothing.
TEST_F(Starter, TellsACardOfABlankNodeFieldAsNamingNoNode) {
  ExpectEachDeckTells(
      "blank.k", "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n",
      {
          {"*INITIAL_VELOCITY_NODE\n0,1.\n",
           "blank.k:7: error 200309: *INITIAL_VELOCITY_NODE names no node in its field NID, and "
           "was not converted.\n"},
          {"*BOUNDARY_SPC_NODE\n0,0,1\n",
           "blank.k:7: error 200309: *BOUNDARY_SPC_NODE names no node in its field NID, and was "
           "not converted.\n"},
          {"*LOAD_NODE_POINT\n,1,1,1.\n",
           "blank.k:7: error 200309: *LOAD_NODE_POINT names no node in its field NID, and was "
           "not converted.\n"},
      });
}

// Tables that make nothing for one cause are one message, whatever curves they name: the roll
// names each of the others with its line and what it lacks.
TEST_F(Starter, CountsTablesOfOneCauseEachWithWhatItLacks) {
  const auto refused = [](int id) {
    return "*DEFINE_CURVE\n" + std::to_string(id) + ",,1e400\n0.,0.\n1.,1.\n";
  };
  struct Row {
    std::string cards, told;
  };
  for (const Row& row : std::vector<Row>{
           {"*DEFINE_TABLE\n72\n0.1\n" + refused(5) + "*DEFINE_TABLE\n73\n0.1\n" + refused(6),
            "tables.k:3: error 200072: *DEFINE_TABLE 72 was not converted: the *DEFINE_CURVE 5 of "
            "its rows, whose card at line 6 of tables.k holds a field that the read refused, is "
            "not converted; it and the other cards of its keyword that are not converted for the "
            "same cause, 2 in all, are left out. They are 72 at line 3 and 73 at line 10 "
            "(*DEFINE_CURVE 6 at line 13 of tables.k).\n"},
           {"*DEFINE_TABLE_2D\n72\n0.1,5\n*DEFINE_TABLE_2D\n73\n0.1,6\n" + refused(5) + refused(6),
            "tables.k:3: error 200072: *DEFINE_TABLE_2D 72 was not converted: no curve that it "
            "names is converted (LCID 5); the read refused a field of the card of *DEFINE_CURVE 5 "
            "at line 9 of tables.k; it and the other cards of its keyword that are not converted "
            "for the same cause, 2 in all, are left out. They are 72 at line 3 and 73 at line 6 "
            "(LCID 6; the read refused a field of the card of *DEFINE_CURVE 6 at line 13 of "
            "tables.k).\n"},
           {"*DEFINE_TABLE_2D\n74\n0.1,99\n*DEFINE_TABLE_2D\n75\n0.1,98\n",
            "tables.k:3: error 200072: *DEFINE_TABLE_2D 74 was not converted: the deck lacks each "
            "curve that it names (LCID 99); it and the other cards of its keyword that are not "
            "converted for the same cause, 2 in all, are left out. They are 74 at line 3 and 75 "
            "at line 6 (LCID 98).\n"},
       }) {
    SCOPED_TRACE(row.cards);
    const std::string out =
        ExpectDeckTells("tables.k", "*KEYWORD\n" + row.cards + "*END\n", row.told);
    EXPECT_EQ(out.find("error 2000"), out.rfind("error 2000")) << out;
  }
}

// A turn about three nodes that has no axis is told once, for its cause: a node that the deck
// lacks, or two at one place; not again by the angle that it does not take.
TEST_F(Starter, TellsATurnWithoutAnAxisOnceForItsCause) {
  struct Row {
    std::string row, told;
  };
  for (const Row& row : std::vector<Row>{
           {"ROTATE3NA,1,77,3,90.0\n",
            "turn.k:9: error 200359: *DEFINE_TRANSFORMATION 5 turns the nodes of "
            "*INCLUDE_TRANSFORM 1 (inc.k) by its row ROTATE3NA about the axis from node A1 1 to "
            "node A2 77, and the deck lacks node 77 (A2): the turn has no axis, and the row is not "
            "converted and moves no node.\n"},
           {"ROTATE3NA,76,77,78,90.0\n",
            "and the deck lacks nodes 76 (A1) and 77 (A2) and 78 (A3): the turn has no axis"},
           {"ROTATE3NA,1,1,3,90.0\n",
            "turn.k:9: error 200317: *DEFINE_TRANSFORMATION 5 turns the nodes of "
            "*INCLUDE_TRANSFORM 1 (inc.k) by its row ROTATE3NA about the axis from node A1 1 to "
            "node A2 1, which stand at one place, (0, 0, 0)"},
       }) {
    SCOPED_TRACE(row.row);
    files_.Write("inc.k", "*KEYWORD\n*NODE\n10,1.,2.,3.\n*END\n");
    const std::string out = ExpectDeckTells(
        "turn.k",
        "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n3,1.,0.,0.\n"
        "*DEFINE_TRANSFORMATION\n5\n" +
            row.row + "*INCLUDE_TRANSFORM\ninc.k\n0,0,0,0,0,0,0\n0\n1.,1.,1.\n5\n*END\n",
        row.told);
    EXPECT_EQ(out.find(" 2000"), out.rfind(" 2000")) << out;
  }
  // A row that two includes apply is told once, naming both.
  const std::string out = ExpectDeckTells(
      "turn.k",
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n3,1.,0.,0.\n"
      "*DEFINE_TRANSFORMATION\n5\nROTATE3NA,1,77,3,90.0\n*INCLUDE_TRANSFORM\ninc.k\n"
      "0,0,0,0,0,0,0\n0\n1.,1.,1.\n5\n*INCLUDE_TRANSFORM\ninc.k\n100,100,100,100,100,100,100\n"
      "0\n1.,1.,1.\n5\n*END\n",
      "turn.k:9: error 200359: *DEFINE_TRANSFORMATION 5 turns the nodes of *INCLUDE_TRANSFORM 1 "
      "(inc.k) and *INCLUDE_TRANSFORM 2 (inc.k) by its row ROTATE3NA about the axis from node A1 "
      "1 to node A2 77, and the deck lacks node 77 (A2)");
  EXPECT_EQ(out.find(" 2000"), out.rfind(" 2000")) << out;
}

// A message about a card that each of its users would give is told once: a spot-weld material
// that two sections' parts take, a thick-shell section that parts of two laws take.
TEST_F(Starter, TellsOnceWhatTwoUsersOfACardWouldTellAgain) {
  const std::string kNodes =
      "*KEYWORD\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n";
  struct Row {
    std::string cards, told, number;
    int exit;
  };
  for (const Row& row : std::vector<Row>{
           {"*PART\na\n1,1,1\n*PART\nb\n2,2,1\n*SECTION_BEAM\n1,9,1.,2,1\n1.0\n*SECTION_BEAM\n"
            "2,9,1.,2,1\n1.0\n*MAT_SPOTWELD\n1,7.8e-9,210000.,0.3,200.\n*ELEMENT_BEAM\n1,1,1,2\n"
            "2,2,1,2\n",
            "users.k:24: error 200040: *MAT_SPOTWELD 1: spot-weld beams need to know the units.\n",
            "200040", 1},
           {"*CONTROL_UNITS\nmm,ms,kg\n*CONTROL_SHELL\n20.0,1,0,2,2,2,1\n*PART\na\n1,581,1\n"
            "*PART\nb\n2,581,2\n*SECTION_TSHELL\n581,1\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n"
            "*MAT_PLASTIC_KINEMATIC\n2,7.8e-6,210.,0.3,0.2\n*ELEMENT_TSHELL\n"
            "1,1,1,2,3,4,5,6,7,8\n2,2,1,2,3,4,5,6,7,8\n",
            "users.k:14: warning 200273: *CONTROL_SHELL: ISTUPD 2 changes the thickness of thick "
            "shells of ELFORM 1 and 2 with their membrane strain, which the thick-shell properties "
            "have no field for: the thick shells of those forms, the first of them the "
            "/PROP/TYPE20 582 of part 1 (a), are converted without it.\n",
            "200273", 0},
       }) {
    SCOPED_TRACE(row.cards);
    const std::string out =
        ExpectDeckTells("users.k", kNodes + row.cards + "*END\n", row.told, row.exit);
    EXPECT_EQ(out.find(row.number), out.rfind(row.number)) << out;
  }
}

// A keyword named with _ID or _TITLE where it has neither card is not read, as LS-DYNA reads
// none such: read without the option, its card would be taken for the keyword's first.
TEST_F(Starter, RefusesAnOptionThatTheKeywordDoesNotHave) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n"
      "4,0.,1.\n*PART\np\n1,1,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  ExpectEachDeckTells(
      "options.k", kHead,
      {
          {"*SECTION_SHELL_ID\n1,2\n1.0\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n",
           "options.k:14: error 100389: Keyword not read: *SECTION_SHELL_ID, as _ID is no option "
           "that *SECTION_SHELL is read with; its block holds 2 data lines, which are lost\n"},
          {"*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC_ID\n1,steel\n1,7.8e-6,210.,0.3\n",
           "options.k:17: error 100389: Keyword not read: *MAT_ELASTIC_ID, as _ID is no option "
           "that *MAT_ELASTIC is read with; its block holds 2 data lines, which are lost\n"},
      });
  // An _ID form whose rows each give an id and a heading has cards of its own, which the
  // descriptor lacks.
  ExpectDeckTells("options.k", "*KEYWORD\n*DATABASE_MAX_SHELL_ID\n3,heading\n*END\n",
                  "options.k:2: error 100389: Keyword not read: *DATABASE_MAX_SHELL_ID, as _ID is "
                  "no option that *DATABASE_MAX_SHELL is read with; its block holds 1 data line, "
                  "which is lost\n");
  // The options that the keywords have are read as before, and an _ID of LS-DYNA's id card with
  // it.
  files_.Write("options.k", kHead +
                                "*SECTION_SHELL_TITLE\nplate\n1\n1.0\n*MAT_ELASTIC_TITLE\nsteel\n"
                                "1,7.8e-6,210.,0.3\n*SET_NODE_LIST\n5\n1,2\n"
                                "*DATABASE_NODAL_FORCE_GROUP_ID\n7,reactions\n5\n*END\n");
  const std::string out = Run("--write written.qrn options.k");
  EXPECT_THAT(out, Not(AnyOf(HasSubstr("100389"), HasSubstr("100101")))) << out;
  EXPECT_THAT(Written("written.qrn"), HasSubstr("DATABASE NODAL FORCE GROUP NSET 5"));
}

// LS-DYNA's ELFORM 10 is its one-point tetrahedron, which the model's four-node tetrahedron of
// Itetra4 0 is: a section of that form on tetrahedra loses nothing, and on other solids it is
// told.
TEST_F(Starter, TakesTheOnePointTetrahedronOfASolidSectionOnTetrahedra) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n"
      "4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n*PART\np\n"
      "1,1,1\n*SECTION_SOLID\n1,10\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n";
  struct Row {
    std::string elements;
    bool told;
  };
  for (const Row& row : std::vector<Row>{
           {"*ELEMENT_SOLID\n1,1,1,2,3,5,5,5,5,5\n", false},
           {"*ELEMENT_SOLID\n1,1,1,2,3,5\n", false},
           {"*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n", true},
           {"*ELEMENT_SOLID\n1,1,1,2,3,5,5,5,5,5\n2,1,1,2,3,4,5,6,7,8\n", true},
       }) {
    SCOPED_TRACE(row.elements);
    files_.Write("tetra.k", kHead + row.elements + "*END\n");
    const std::string out = Run("--write written.qrn tetra.k", row.told ? 1 : 0);
    EXPECT_EQ(out.find("tetra.k:17: error 200050: *SECTION_SOLID 1: the field ELFORM") !=
                  std::string::npos,
              row.told)
        << out;
    EXPECT_THAT(Written("written.qrn"), HasSubstr("/PROP/TYPE14/1\n"));
  }
}

// Axes by vectors whose vector a is 0, 0, 0 have no direction: told at the card of a, once for
// the materials of the keyword, with the properties that get none.
TEST_F(Starter, TellsMaterialAxesAlongAVectorOfNoDirection) {
  const std::string kNodes =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n"
      "4,0.,1.\n5,0.,0.,1.\n6,1.,0.,1.\n7,1.,1.,1.\n8,0.,1.,1.\n";
  const auto shell = [](const std::string& a) {
    return "*PART\np\n1,1,1\n*SECTION_SHELL\n1,2\n1.0,1.0,1.0,1.0\n"
           "*MAT_ENHANCED_COMPOSITE_DAMAGE\n1,1.6e-6,100.,10.,10.,0.3,0.3,0.3\n5.,5.,5.,0.,2.\n"
           "0.,0.,0.," +
           a + "\n0.,0.,0.,0.,1.,0.\n*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  };
  const auto solid = [](const std::string& a) {
    return "*PART\np\n1,1,1\n*SECTION_SOLID\n1,1\n*MAT_ORTHOTROPIC_ELASTIC\n"
           "1,7.8e-6,100.,10.,10.,0.3,0.3,0.3\n5.,5.,5.,2.\n0.,0.,0.," +
           a + "\n0.,0.,0.,0.,1.,0.\n*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n";
  };
  struct Row {
    std::string cards, told;
  };
  for (const Row& row : std::vector<Row>{
           {shell("0.,0.,0."),
            "axes.k:22: error 200360: *MAT_ENHANCED_COMPOSITE_DAMAGE 1: AOPT 2 gives its material "
            "axes along the vector a (A1, A2, A3), which is 0, 0, 0 and has no direction: the "
            "/PROP/SH_SANDW 1 of part 1 (p) gets no direction of them.\n"},
           {solid("0.,0.,0."),
            "axes.k:21: error 200360: *MAT_ORTHOTROPIC_ELASTIC 1: AOPT 2 gives its material axes "
            "along the vector a (A1, A2, A3), which is 0, 0, 0 and has no direction: the "
            "/PROP/TYPE6 1 of part 1 (p) gets no direction of them.\n"},
           {shell("1.,0.,0."), ""},
           {solid("1.,0.,0."), ""},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("axes.k", kNodes + row.cards + "*END\n");
    const std::string out = Run("axes.k", row.told.empty() ? 0 : 1);
    if (row.told.empty()) {
      EXPECT_THAT(out, Not(HasSubstr("200360"))) << out;
    } else {
      EXPECT_THAT(out, HasSubstr(row.told)) << out;
      EXPECT_EQ(out.find("200360"), out.rfind("200360")) << out;
    }
  }
}

// A section of ICOMP 1 whose angles its rule of integration does not count is told once, however
// many materials its parts take.
TEST_F(Starter, TellsTheAnglesOfASectionThatPartsOfTwoLawsTakeOnce) {
  const std::string kComposite =
      "*MAT_ENHANCED_COMPOSITE_DAMAGE\n%d,1.5e-9,40000.,10000.,10000.,0.3,0.3,0.3\n"
      "4000.,4000.,4000.\n0\n,,,,,,,\n,,,,,,,\n";
  files_.Write("plies.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,sec,mtrc_ton\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n"
               "4,0,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,1,2,3,4\n*PART\nplate\n1,1,1\n*PART\n"
               "plate2\n2,1,2\n" +
                   Printf(kComposite.c_str(), 1) + Printf(kComposite.c_str(), 2) +
                   "*SECTION_SHELL\n1,2,1.0,4,1,-3.0,1\n1.0\n0,45,90,30\n*INTEGRATION_SHELL\n"
                   "3,2,1\n*END\n");
  const std::string out = Run("plies.k");
  EXPECT_THAT(out, HasSubstr("plies.k:33: warning 200228: *SECTION_SHELL 1: ICOMP 1 gives 4 "
                             "angles B, as NIP 4 reads"))
      << out;
  EXPECT_EQ(out.find("200228"), out.rfind("200228")) << out;
  // A section of ICOMP 0 gives no angle, whatever its rule's points.
  files_.Write("plies.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,sec,mtrc_ton\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n"
               "4,0,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*PART\nplate\n1,1,1\n" +
                   Printf(kComposite.c_str(), 1) +
                   "*SECTION_SHELL\n1,2,1.0,4,1,-3.0,0\n1.0\n*INTEGRATION_SHELL\n3,2,1\n*END\n");
  EXPECT_THAT(Run("plies.k", 0), Not(HasSubstr("200228")));
}

// A card not converted whose list names a definition that the deck lacks beside one whose card the
// read refused names, alone as among others of its keyword, the cause of the refused one.
TEST_F(Starter, NamesTheRefusedDefinitionsOfAListBesideLackingOnesAlone) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*MAT_ELASTIC\n92,abc,210.,0.3\n"
      "*PART_COMPOSITE_TSHELL\nplies\n71,1\n91,0.5,0.0,,92,0.5,90.0\n";
  ExpectDeckTells(
      "plies.k", kHead + "*END\n",
      "plies.k:9: error 200356: *PART_COMPOSITE_TSHELL 71 (plies) names material 91, which does "
      "not exist, in its field MID1, MID2; all 2 of the material ids that it names there make "
      "nothing in the model (1 is a definition whose card holds a field that the read refused, 1 "
      "does not exist), and it was not converted. They are on line 9: 91 (MID1 of ply 1) and 92 "
      "(MID2 of ply 2; the deck's *MAT_ELASTIC 92, whose card at line 5 of plies.k holds a field "
      "that the read refused).\n");
  // Among others of its keyword, each by its own message.
  ExpectDeckTells("plies.k",
                  kHead +
                      "*PART_COMPOSITE_TSHELL\nmore plies\n72,1\n91,0.5,0.0,,92,0.5,90.0\n"
                      "*END\n",
                  "plies.k:13: error 200356: *PART_COMPOSITE_TSHELL 72 (more plies) names material "
                  "91, which does not exist, in its field MID1, MID2; all 2 of the material ids "
                  "that it names there make nothing in the model (1 is a definition whose card "
                  "holds a field that the read refused, 1 does not exist), and it was not "
                  "converted. They are on line 13: 91 (MID1 of ply 1) and 92 (MID2 of ply 2; the "
                  "deck's *MAT_ELASTIC 92, whose card at line 5 of plies.k holds a field that the "
                  "read refused).\n");
}

// A block set that takes a range of sets selects by a box where one of them does: a history of it
// tells so, as one of that set would, in place of leaving the box's nodes out unsaid.
TEST_F(Starter, TellsAHistoryOfABlockRangeOfSetsThatSelectsByABox) {
  files_.Write("sets.qrn",
               "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,m,s\nkg,m,s\n/BOX/RECTA/89\nbox\n0\n"
               "0,0.0,0.0,0.0\n0,1.0,1.0,1.0\n"
               "/SET/GENERAL/52\nlisted\n"
               "      NODE         2         0         0         0         0         0         0\n"
               "         1         2\n"
               "/SET/GENERAL/53\nin a box\n"
               "      NODE         1         0         0         0         0         0         1\n"
               "        89\n"
               "/SET/GENERAL/62\nof a range of sets\n"
               "       SET         0         1         0         0         0         1         0\n"
               "        52        53         1\n/END\n");
  files_.Write("range.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n*INCLUDE_QUARION\nsets.qrn\n"
               "*DATABASE_HISTORY_NODE_SET\n62\n*END\n");
  EXPECT_THAT(Run("range.k"),
              HasSubstr("range.k:10: warning 200130: *DATABASE_HISTORY_NODE_SET names /SET/GENERAL "
                        "62, which selects by boxes: what lies in them is known to the solver "
                        "alone, and the history lists none of it.\n"));
  // A shell history of a range of sets lists the shells of each.
  files_.Write("shells.qrn",
               "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,m,s\nkg,m,s\n"
               "/SET/GENERAL/56\nfirst\n"
               "     SHELL         1         0         0         0         0         0         0\n"
               "         1\n"
               "/SET/GENERAL/57\nsecond\n"
               "     SHELL         1         0         0         0         0         0         0\n"
               "         2\n"
               "/SET/GENERAL/63\nof a range of shell sets\n"
               "       SET         0         1         0         0         0         1         0\n"
               "        56        57         1\n/END\n");
  files_.Write("shells.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
               "*SECTION_SHELL\n1\n1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*PART\np\n1,1,1\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,1,1,2,3,4\n*INCLUDE_QUARION\nshells.qrn\n"
               "*DATABASE_HISTORY_SHELL_SET\n63\n*END\n");
  const std::string listed = Run("--write written.qrn shells.k", 0);
  EXPECT_THAT(listed, Not(HasSubstr("200064"))) << listed;
  EXPECT_THAT(Written("written.qrn"),
              ContainsRegex("/TH/SHEL/3\n(.*\n){5}#  elem_ID elem_name\n +1 +\n +2 +\n/"));
}

// An initial state of a group of the block deck whose elements the conversion cannot list names
// the deck's field that names the group.
TEST_F(Starter, NamesTheSetFieldOfAnInitialStateOfAGroupItCannotList) {
  files_.Write("groups.qrn",
               "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,m,s\nkg,m,s\n/SUBSET/90\nassembly\n"
               "/GRSHEL/SUBSET/67\nshells of a subset\n90\n/END\n");
  ExpectDeckTells(
      "states.k",
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\ngroups.qrn\n"
      "*INITIAL_STRESS_SHELL_SET\n67,1,1\n0.0,1.0,2.0,3.0\n*END\n",
      "states.k:7: error 200248: *INITIAL_STRESS_SHELL_SET: SID names /GRSHEL/SUBSET 67 "
      "of the block deck, whose elements the conversion cannot list, since it or a "
      "group that it names gives them by subsets; the initial state takes none of "
      "them.\n");
}

// A card whose one target, its part, part set, node set, both sides of an interface or every set of
// a section, names what the model lacks makes nothing: it is told at its own card, by the field and
// why, and the written deck holds neither its entity nor a group of it. A card with a target left
// keeps it.
TEST_F(Starter, MakesNothingOfACardWhoseOneTargetTheModelLacks) {
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n*MAT_ELASTIC\n"
      "1,7.8e-6,210.,.3\n*SECTION_SHELL\n1\n1.\n*PART\ns\n1,1,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
      "*DEFINE_CURVE\n9\n0.,1.\n1.,1.\n";
  const std::string kComposite = "*PART_COMPOSITE_TSHELL\nc\n8,1\n1,1.,0.\n";
  const std::string kNodalBody = "*CONSTRAINED_NODAL_RIGID_BODY\n5,,7\n*SET_NODE_LIST\n7\n1,2\n";
  struct Row {
    std::string cards;
    std::vector<std::string> told;
    std::string made;  // the block keyword that the card would make, or that it keeps
    bool kept = false;
    int sets = 0;  // the /SET/GENERAL that the deck's own sets make
  };
  // A card whose `field` names `what`, which the deck lacks: told by the keyword of its first line
  // (and `id`, where the message names it).
  const auto lacking = [](std::string cards, std::string what, std::string field, std::string made,
                          std::string id = "") {
    const std::string keyword = cards.substr(0, cards.find('\n')) + id;
    return Row{cards,
               {"targets.k:24: error 200188: " + keyword + " names " + what +
                ", which does not exist, in its field " + field + ", and was not converted.\n"},
               made};
  };
  for (const Row& row : std::vector<Row>{
           lacking("*DAMPING_PART_MASS\n78,9\n", "part 78", "PID", "/DAMP"),
           lacking("*DAMPING_PART_MASS_SET\n99,9\n", "part set 99", "PSID", "/DAMP"),
           lacking("*DAMPING_PART_STIFFNESS\n78,-.1\n", "part 78", "PID", "/DAMP"),
           lacking("*DAMPING_PART_STIFFNESS_SET\n99,-.1\n", "part set 99", "PSID", "/DAMP"),
           lacking("*DAMPING_RELATIVE\n.1,1.,1,99,9\n", "part set 99", "PSID", "/DAMP"),
           // A blank set would damp every part: a lacking one damps none.
           lacking("*DAMPING_FREQUENCY_RANGE\n.05,1.,100.,99\n", "part set 99", "PSID", "/DAMP"),
           lacking("*ELEMENT_MASS_PART\n78,1.\n", "part 78", "PID", "/ADMAS"),
           lacking("*ELEMENT_MASS_PART_SET\n99,1.\n", "part set 99", "PSID", "/ADMAS"),
           lacking("*ELEMENT_MASS_NODE_SET\n5,99,1.\n", "node set 99", "NSID", "/ADMAS", " 5"),
           lacking("*CONTACT_AUTOMATIC_SINGLE_SURFACE\n78,0,3\n0.\n*DATABASE_RCFORC\n1.\n",
                   "part 78", "SURFA", "/INTER"),
           // Both sides in one message, each by its cause.
           {"*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE\n99,98,2,2\n0.\n",
            {"targets.k:24: error 200004: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE was not "
             "converted: both its sides name what the model lacks, and the interface would act on "
             "nothing: SURFA names part set 99, which does not exist; SURFB names part set 98, "
             "which does not exist.\n"},
            "/INTER"},
           {"*CONTACT_TIED_NODES_TO_SURFACE\n99,98,4,0\n0.\n",
            {"SURFA names node set 99, which does not exist; SURFB names segment set 98, which "
             "does not exist.\n"},
            "/INTER"},
           // So are the sets of a section, a set whose card the read refused by that cause.
           {"*DATABASE_CROSS_SECTION_SET\n88,0,0,89\n",
            {"targets.k:24: error 200004: *DATABASE_CROSS_SECTION_SET was not converted: each of "
             "its sets names what the model lacks, and the section would cut nothing: NSID names "
             "node set 88, which does not exist; SSID names shell set 89, which does not exist.\n"},
            "/SECT"},
           {"*SET_SHELL_LIST\n89\n1,x\n*DATABASE_CROSS_SECTION_SET\n88,0,0,89\n",
            {"NSID names node set 88, which does not exist; SSID names shell set 89, its card at "
             "line 25 of targets.k holds a field that the read refused.\n"},
            "/SECT"},
           {kComposite + kNodalBody + "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE\n8,5,3,3\n0.\n",
            {"targets.k:33: error 200004: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE was not "
             "converted: both its sides name what the model lacks, and the interface would act on "
             "nothing: SURFA names part 8, the deck's *PART_COMPOSITE_TSHELL 8, at line 24 of "
             "targets.k, is not converted; SURFB names part 5, that id is "
             "*CONSTRAINED_NODAL_RIGID_BODY 5, at line 28 of targets.k, a nodal rigid body, which "
             "has no elements.\n"},
            "/INTER",
            false,
            1},
           // A part that the model lacks for another cause is told by it.
           {kComposite + "*DAMPING_PART_MASS\n8,9\n",
            {"targets.k:28: error 200338: *DAMPING_PART_MASS names part 8, a "
             "*PART_COMPOSITE_TSHELL, which is not converted, in its field PID; it was not "
             "converted.\n"},
            "/DAMP"},
           {kComposite + "*ELEMENT_MASS_PART\n8,1.\n",
            {"targets.k:28: error 200338: *ELEMENT_MASS_PART names part 8"},
            "/ADMAS"},
           {kNodalBody + "*ELEMENT_MASS_PART\n5,1.\n",
            {"targets.k:29: error 200260: *ELEMENT_MASS_PART names part 5 in its field PID: that "
             "id is *CONSTRAINED_NODAL_RIGID_BODY 5 (at line 24 of targets.k), a nodal rigid "
             "body, which LS-DYNA numbers among the parts; the field takes a part of elements, "
             "which the body has none of, and it was not converted.\n"},
            "/ADMAS",
            false,
            1},
           // An interface with a side left keeps it.
           {"*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE\n78,1,3,3\n0.\n",
            {"targets.k:24: error 200185: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE names part 78, "
             "which does not exist, in its field SURFA; it is converted without it.\n"},
            "/INTER",
            true,
            1},
           {kNodalBody + "*CONTACT_AUTOMATIC_NODES_TO_SURFACE\n5,1,3,3\n0.\n",
            {"it is converted without it.\n"},
            "/INTER",
            true,
            2},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("targets.k", kModel + row.cards + "*END\n");
    const std::string out = Run("--write out.qrn targets.k", 1);
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    const std::string written = WrittenReadingBackToItself("out.qrn");
    EXPECT_EQ(written.find(row.made + "/") != std::string::npos, row.kept) << written;
    size_t sets = 0;
    for (size_t at = written.find("/SET/GENERAL/"); at != std::string::npos;
         at = written.find("/SET/GENERAL/", at + 1))
      ++sets;
    EXPECT_EQ(sets, static_cast<size_t>(row.sets)) << written;
    if (row.kept) continue;
    EXPECT_THAT(written, Not(HasSubstr("/TH/INTER/"))) << written;
    // A part of a form that is not converted, and a card that the read refused, count as well.
    const bool also = row.cards.find("_TSHELL") != std::string::npos ||
                      row.cards.find(",x\n") != std::string::npos;
    const size_t forms = also ? 1 : 0;
    EXPECT_THAT(out, HasSubstr("keyword instances not converted " + std::to_string(1 + forms)))
        << out;
  }
}

// A card that acts on a group of the block deck whose every node the deck lacks makes nothing, as
// on a set of the deck that holds nothing: told at its own card with the nodes that the group
// lists, and the written deck holds neither the card's entity nor a set made for it. A group that
// keeps a node of the model is taken with it.
TEST_F(Starter, MakesNothingOfACardOnABlockGroupOfLackingNodes) {
  files_.Write("group.qrn",
               "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n"
               "/GRNOD/NODE/75\ng\n998\n/GRNOD/NODE/76\nh\n         1       998\n/END\n");
  const std::string kModel =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\ngroup.qrn\n*NODE\n1\n2,1.\n3,1.,1.\n"
      "4,0.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,.3\n*SECTION_SHELL\n1\n1.\n*PART\ns\n1,1,1\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*DEFINE_CURVE\n9\n0.,1.\n1.,1.\n";
  // A body of the group that keeps node 1 beside the lacking one.
  const std::string kBodyOnKeptNode = "*CONSTRAINED_NODAL_RIGID_BODY\n5,,76\n";
  const auto not_made = [](std::string keyword, std::string made) {
    return "groups.k:26: error 200004: " + keyword + " was not converted: the " + made +
           " made of it would act on /GRNOD/NODE 75 of the block deck, which holds no node of the "
           "model: the deck lacks node 998 that it lists.\n";
  };
  struct Row {
    std::string cards, told, made;
    bool kept = false;
  };
  for (const Row& row : std::vector<Row>{
           {"*INITIAL_VELOCITY\n75\n1.,0.,0.\n", not_made("*INITIAL_VELOCITY", "/INIVEL/TRA"),
            "/INIVEL"},
           {"*BOUNDARY_SPC_SET\n75,0,1,1,1\n", not_made("*BOUNDARY_SPC_SET", "/BCS"), "/BCS"},
           {"*LOAD_NODE_SET\n75,1,9,1.\n", not_made("*LOAD_NODE_SET", "/CLOAD"), "/CLOAD"},
           {"*BOUNDARY_PRESCRIBED_MOTION_SET\n75,1,2,9\n",
            not_made("*BOUNDARY_PRESCRIBED_MOTION_SET", "/IMPDISP"), "/IMPDISP"},
           {"*CONSTRAINED_NODAL_RIGID_BODY\n5,,75\n",
            not_made("*CONSTRAINED_NODAL_RIGID_BODY 5", "/RBODY"), "/RBODY"},
           {"*ELEMENT_MASS_NODE_SET\n5,75,1.\n", not_made("*ELEMENT_MASS_NODE_SET 5", "/ADMAS"),
            "/ADMAS"},
           {"*RIGIDWALL_PLANAR\n75\n0.,0.,0.,1.,0.,0.\n",
            not_made("*RIGIDWALL_PLANAR", "/RWALL/PLANE"), "/RWALL"},
           {"*CONSTRAINED_NODE_SET\n75,1\n", not_made("*CONSTRAINED_NODE_SET", "/RLINK"), "/RLINK"},
           // The interface's side of the part goes with it.
           {"*CONTACT_AUTOMATIC_NODES_TO_SURFACE\n75,1,4,3\n0.\n",
            not_made("*CONTACT_AUTOMATIC_NODES_TO_SURFACE", "/INTER/TYPE25"), "/INTER"},
           {"*BOUNDARY_SPC_SET\n76,0,1,1,1\n", "Summary: errors 0,", "/BCS", true},
           // A rigid body that the group's lacking node is listed in holds no node of it: the card
           // is left out as in a deck without rigid bodies, not given to the body.
           {"*BOUNDARY_SPC_SET\n75,0,1,1,1\n" + kBodyOnKeptNode,
            not_made("*BOUNDARY_SPC_SET", "/BCS"), "/BCS"},
           {"*BOUNDARY_PRESCRIBED_MOTION_SET\n75,1,2,9\n" + kBodyOnKeptNode,
            not_made("*BOUNDARY_PRESCRIBED_MOTION_SET", "/IMPDISP"), "/IMPDISP"},
           {"*INITIAL_VELOCITY\n75\n1.,0.,0.\n" + kBodyOnKeptNode,
            not_made("*INITIAL_VELOCITY", "/INIVEL/TRA"), "/INIVEL"},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("groups.k", kModel + row.cards + "*END\n");
    const std::string out = Run("--write out.qrn groups.k", row.kept ? 0 : 1);
    EXPECT_THAT(out, AllOf(HasSubstr(row.told), Not(HasSubstr("200339")))) << out;
    const std::string written = Written("out.qrn");
    EXPECT_EQ(written.find(row.made + "/") != std::string::npos, row.kept) << written;
    EXPECT_THAT(written, Not(HasSubstr("/SET/GENERAL/"))) << written;
    if (!row.kept) {
      EXPECT_THAT(out, HasSubstr("keyword instances not converted 1,")) << out;
    }
  }
}

// A card that the read refuses is left out: where the deck gives its id again, the other card is
// the one that the model holds, found by id (a rigid part, with its body, on which a motion of the
// rigid part acts) and by reference (the material of a part).
TEST_F(Starter, TakesTheCardOfAnIdBesideOneThatTheReadRefused) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
      "*SECTION_SHELL\n1\n1.\n";
  struct Row {
    std::string cards;
    std::vector<std::string> told;
  };
  for (const Row& row : std::vector<Row>{
           {"*MAT_RIGID\n1,7.8e-6,210.,0.3\n*PART\nrefused\n5,abc,1\n*PART\nrigid\n5,1,1\n"
            "*ELEMENT_SHELL\n1,5,1,2,3,4\n*BOUNDARY_PRESCRIBED_MOTION_RIGID\n5,1,2,2,1.\n"
            "*DEFINE_CURVE\n2\n0.,0.\n1.,1.\n",
            {"again.k:16: error 100101", "  /RBODY                    1\n",
             "  /IMPDISP                  1\n"}},
           {"*MAT_ELASTIC\n1,abc,210.,0.3\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*PART\np\n1,1,1\n"
            "*ELEMENT_SHELL\n1,1,1,2,3,4\n",
            {"again.k:13: error 100102",
             "    material 1 /MAT/LAW1 \"MAT_ELASTIC_1\", RHO_I = 7.8000E-06 L^-3 M"}},
           // A box that a contact names, resolved as any reference that the converter leaves.
           {"*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*PART\np\n1,1,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
            "*DEFINE_BOX\n7,abc,1.,-1.,1.,-1.,1.\n*DEFINE_BOX\n7,-1.,2.,-1.,2.,-1.,1.\n"
            "*CONTACT_AUTOMATIC_SINGLE_SURFACE\n0,0,5,0,7\n",
            {"again.k:20: error 100102", "  /INTER                    1\n"}},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("again.k", kHead + row.cards + "*END\n");
    const std::string out = Run("again.k", 1);
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    EXPECT_THAT(out, Not(AnyOf(HasSubstr("200252"), HasSubstr("200256"), HasSubstr("200004"),
                               HasSubstr("200064"))))
        << out;
    EXPECT_THAT(out, HasSubstr("keyword instances not converted 1,")) << out;
  }
}

// A two-dimensional table whose rows name tables names no curve: it is not made, and a law that
// names it takes none of its rows as a curve, where it took the tables' ids into its functions.
TEST_F(Starter, TakesNoTableThatATableOfCurvesNamesAsACurve) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
      "*SECTION_SHELL\n1\n1.\n*MAT_PIECEWISE_LINEAR_PLASTICITY\n"
      "1,7.8e-6,210.,0.3,0.2\n0.,0.,400\n0.,0.1\n0.2,0.3\n*PART\np\n1,1,1\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*DEFINE_TABLE_2D\n400\n0.0,401\n";
  struct Row {
    std::string rows;
    std::vector<std::string> told;
    std::string written;
  };
  for (const Row& row : std::vector<Row>{
           {"1.0,404\n*DEFINE_TABLE\n401\n0.0\n*DEFINE_CURVE\n403\n0.0,0.2\n1.0,0.3\n"
            "*DEFINE_TABLE\n404\n0.0\n*DEFINE_CURVE\n405\n0.0,0.2\n1.0,0.4\n",
            {"rows.k:23: error 200004: *DEFINE_TABLE_2D 400 was not converted: its rows name "
             "tables or curves that the deck lacks, where each row names a curve (LCID 401, "
             "404).\n",
             "rows.k:14: error 200004: *MAT_PIECEWISE_LINEAR_PLASTICITY 1 was not converted: its "
             "table LCSS 400 holds no curve of the yield stress.\n",
             "    material 0 (not defined)\n"},
            ""},
           // A table and a curve: the curve's row alone is made, and the law takes its curve, as
           // a three-dimensional table of the table does.
           {"1.0,402\n*DEFINE_TABLE\n401\n0.0\n*DEFINE_CURVE\n403\n0.0,0.2\n1.0,0.3\n"
            "*DEFINE_CURVE\n402\n0.0,0.2\n1.0,0.4\n*DEFINE_TABLE_3D\n500\n0.0,400\n",
            {"rows.k:24: error 200050: *DEFINE_TABLE_2D 400: the field LCID is not converted, and "
             "the model behaves otherwise without it: it names table 401, a *DEFINE_TABLE, where "
             "each row of the /TABLE takes a curve and no table.\n",
             "    material 1 /MAT/LAW36"},
            "#   fct_ID                             A                                            "
            "         Scale_y\n       402                           1.0                         "
            "                                0.0\n/TABLE/1/401\n"},
       }) {
    SCOPED_TRACE(row.rows);
    files_.Write("rows.k", kHead + row.rows + "*END\n");
    const std::string out = Run("--write rows.qrn rows.k", 1);
    for (const std::string& told : row.told) EXPECT_THAT(out, HasSubstr(told)) << out;
    if (row.written.empty()) continue;
    const std::string written = Written("rows.qrn");
    EXPECT_THAT(written, HasSubstr(row.written)) << written;
    const std::string layers = written.substr(written.find("/TABLE/1/500"));
    EXPECT_THAT(layers, StartsWith("/TABLE/1/500\n" + std::string(100, ' ') +
                                   "\n#dimension\n         3\n#   fct_ID"))
        << written;
    EXPECT_THAT(layers.substr(0, layers.find("\n/", 1)),
                AllOf(HasSubstr("       402                           0.0                 1.0"),
                      Not(HasSubstr("       401"))))
        << written;
    // Each strain rate of the law takes the curve, and none the table.
    EXPECT_THAT(written, AllOf(HasSubstr("       402                           1.0"),
                               Not(HasSubstr("       401                           1.0"))))
        << written;
  }
}

// A set that a row of an initial state, or a condition of a reaction output, names and whose
// members a group of the block deck gives as the conversion cannot list is told by the deck's field
// that names it, at the card of its own row.
TEST_F(Starter, NamesTheFieldOfASetOfTheBlockDeckThatARowOrAReactionOutputCannotList) {
  files_.Write("groups.qrn",
               "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n/SUBSET/90\n"
               "block assembly\n        91\n/SUBSET/91\nblock sub-assembly\n/GRSHEL/SUBSET/67\n"
               "shells of subsets\n        90\n/GRNOD/SUBSET/86\nnodes of subsets\n        90\n"
               "/END\n");
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE_QUARION\ngroups.qrn\n*NODE\n1\n2,1\n3,1,1\n"
      "4,0,1\n*PART\np\n1,1,1\n*SECTION_SHELL\n1,2\n1.,1.,1.,1.\n*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*SET_SHELL_LIST\n5\n1\n*DEFINE_CURVE\n9\n0.,0.\n1.,1.\n";
  const std::string kUnlisted =
      " names /GRNOD/SUBSET 86 of the block deck, whose nodes the conversion cannot list, since it "
      "or a group that it names gives them by subsets; the output of reactions lists none of "
      "them.\n";
  ExpectEachDeckTells(
      "groups.k", kHead,
      {
          {"*INITIAL_STRESS_SHELL_SET\n5,1,1\n0.,10.,20.,30.\n67,1,1\n0.,10.,20.,30.\n",
           "groups.k:31: error 200248: *INITIAL_STRESS_SHELL_SET: SID names /GRSHEL/SUBSET 67 of "
           "the block deck, whose elements the conversion cannot list, since it or a group that it "
           "names gives them by subsets; the initial state takes none of them.\n"},
          {"*BOUNDARY_SPC_SET\n86,0,1,1,1\n*DATABASE_SPCFORC\n0.1\n"
           "*INITIAL_STRESS_SHELL_SET\n67,1,1\n0.,10.,20.,30.\n",
           "groups.k:29: warning 200226: *BOUNDARY_SPC_SET: NSID" + kUnlisted},
          {"*BOUNDARY_PRESCRIBED_MOTION_SET\n86,1,0,9\n*DATABASE_BNDOUT\n0.1\n"
           "*INITIAL_STRESS_SHELL_SET\n67,1,1\n0.,10.,20.,30.\n",
           "groups.k:29: warning 200226: *BOUNDARY_PRESCRIBED_MOTION_SET: NSID" + kUnlisted},
      });
}

// A row of a transformation that places the nodes of an include by nodes the deck lacks moves them
// by no place that LS-DYNA has: it is not converted, and told once for its row, naming each node
// lacking by its field; the include's nodes are written where the deck has them.
TEST_F(Starter, TellsARowOfATransformationByNodesThatTheDeckLacksOnceAndMovesNoNode) {
  struct Row {
    std::string row, told;
  };
  const std::string kNotConverted = ", and the row is not converted and moves no node.\n";
  for (const Row& row : std::vector<Row>{
           {"TRANSL2ND,3,77,3.0\n",
            "place.k:10: error 200359: *DEFINE_TRANSFORMATION 5 moves the nodes of "
            "*INCLUDE_TRANSFORM 1 (inc.k) by its row TRANSL2ND by A3 3 along the line from node A1 "
            "3 to node A2 77, and the deck lacks node 77 (A2): the move has no direction" +
                kNotConverted},
           {"TRANSL2ND,76,3,3.0\n", "the deck lacks node 76 (A1): the move has no direction"},
           {"POS6N,1,3,4,1,3,77\n",
            "place.k:10: error 200359: *DEFINE_TRANSFORMATION 5 places the nodes of "
            "*INCLUDE_TRANSFORM 1 (inc.k) by its row POS6N from nodes A1 to A3 1, 3, 4 onto nodes "
            "A4 to A6 1, 3, 77, and the deck lacks node 77 (A6): the placement has no frame" +
                kNotConverted},
           {"POS6N,76,3,4,1,78,4\n", "the deck lacks nodes 76 (A1) and 78 (A5): the placement"},
           {"ROTATE3NA,1,3,78,90.0\n",
            "by its row ROTATE3NA about the axis from node A1 1 to node A2 3, and the deck lacks "
            "node 78 (A3): the turn has no centre" +
                kNotConverted},
           {"ROTATE3NA,1,77,3,90.0\n", "and the deck lacks node 77 (A2): the turn has no axis"},
       }) {
    SCOPED_TRACE(row.row);
    files_.Write("inc.k", "*KEYWORD\n*NODE\n10,1.,2.,3.\n*END\n");
    const std::string deck =
        "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n3,1.,0.,0.\n4,0.,1.,0.\n"
        "*DEFINE_TRANSFORMATION\n5\n" +
        row.row + "*INCLUDE_TRANSFORM\ninc.k\n0,0,0,0,0,0,0\n0\n1.,1.,1.\n5\n*END\n";
    files_.Write("place.k", deck);
    const std::string out = Run("--write out.qrn place.k", 1);
    EXPECT_THAT(out, HasSubstr(row.told)) << out;
    EXPECT_EQ(out.find(" 2000"), out.rfind(" 2000")) << out;
    const std::string written = Written("out.qrn");
    EXPECT_THAT(written, Not(HasSubstr("/TRANSFORM"))) << written;
    EXPECT_THAT(written, HasSubstr("\n        10                 1.0                 2.0          "
                                   "       3.0\n"))
        << written;
  }
  // A row of the deck's nodes is converted, and moves them; a bad row leaves the others.
  files_.Write("place.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n3,1.,0.,0.\n"
               "*DEFINE_TRANSFORMATION\n5\nTRANSL2ND,1,77,2.0\nTRANSL2ND,1,3,3.0\n"
               "*INCLUDE_TRANSFORM\ninc.k\n0,0,0,0,0,0,0\n0\n1.,1.,1.\n5\n*END\n");
  const std::string out = Run("--write out.qrn place.k", 1);
  EXPECT_THAT(out, HasSubstr("place.k:9: error 200359:")) << out;
  EXPECT_EQ(out.find(" 2000"), out.rfind(" 2000")) << out;
  const std::string written = Written("out.qrn");
  EXPECT_EQ(WrittenValue(written, "/TRANSFORM/TRA/5", "translation_x"), "3.0") << written;
  // A node transform's row is told the same way.
  const std::string node_out = ExpectDeckTells(
      "place.k",
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0.,0.,0.\n3,1.,0.,0.\n*SET_NODE_LIST\n7\n1,3\n"
      "*DEFINE_TRANSFORMATION\n5\nTRANSL2ND,1,77,2.0\n*NODE_TRANSFORM\n5,7\n*END\n",
      "place.k:12: error 200359: *DEFINE_TRANSFORMATION 5 moves the nodes of *NODE_TRANSFORM");
  EXPECT_EQ(node_out.find(" 2000"), node_out.rfind(" 2000")) << node_out;
  // What the conversion computes from a node of the include follows the rows converted alone: a
  // rigid body's main node at node 101, moved by 10 along z.
  files_.Write("part.k", "*KEYWORD\n*NODE\n101,0.0,0.0,2.0\n*END\n");
  files_.Write("moved.k",
               "*KEYWORD\n*NODE\n1,0.0,0.0,0.002\n*INCLUDE_TRANSFORM\npart.k\n0,0,0,0,0,0,0\n0\n"
               "1.0,1.0,0.001\n5\n*DEFINE_TRANSFORMATION\n5\nTRANSL2ND,1,777,5.0\nTRANSL,0,0,10\n"
               "*SET_NODE_LIST\n61\n1,101\n*CONSTRAINED_NODAL_RIGID_BODY\n7,,61\n"
               "*BOUNDARY_SPC_NODE\n101,0,1,1,1,0,0,0\n*END\n");
  const std::string mesh = Run("--mesh moved.k", 1);
  EXPECT_THAT(mesh, AllOf(HasSubstr("moved.k:12: error 200359:"),
                          HasSubstr("\n  /NODE 102 in 0:  0.0000000E+00  0.0000000E+00  "
                                    "1.0002000E+01\n")))
      << mesh;
}

// A history or a set that names an element the conversion left out names that element's card and
// why it was left out, rather than calling it one that does not exist; one of several ids alike.
TEST_F(Starter, NamesTheCardOfAnElementLeftOutThatAHistoryOrSetNames) {
  files_.Write("lost.k",
               "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n"
               "*MAT_ELASTIC\n1,7.8e-6,210.,0.3\n*SECTION_SHELL\n1\n1.\n*PART\np\n1,1,1\n"
               "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,1,1,2,3,7777\n3,8,1,2,3,4\n"
               "*DATABASE_HISTORY_SHELL\n1,2\n*SET_SHELL_LIST\n5\n1,2,3\n*END\n");
  const std::string out = Run("lost.k", 1);
  EXPECT_THAT(out, HasSubstr("lost.k:22: error 200376: *DATABASE_HISTORY_SHELL names element 2, a "
                             "*ELEMENT_SHELL whose card at line 19 of lost.k the conversion left "
                             "out, as it names node 7777, which the model lacks, in its field ID2; "
                             "it is converted without it.\n"))
      << out;
  EXPECT_THAT(out, HasSubstr("the deck's *ELEMENT_SHELL 3, whose card at line 20 of lost.k the "
                             "conversion left out, as its part 8 is not in the model"))
      << out;
  EXPECT_THAT(out, Not(HasSubstr("which does not exist, in its field ID2"))) << out;
}

// The parts and springs that welds and joints make, and the skews of material axes, take ids that
// no card of the deck holds: an id of a card that the model left out stays free, so what names
// that card finds nothing in its place (a set took the weld's part for a refused part, a history
// the weld's spring for a discrete element of a part that the deck lacks).
TEST_F(Starter, GivesWhatItMakesIdsThatNoCardOfTheDeckHolds) {
  const std::string kHead =
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1\n2,1.\n3,1.,1.\n4,0.,1.\n5,0.,0.,1.\n"
      "6,1.,0.,1.\n*MAT_RIGID\n1,7.8e-6,210.,0.3\n*SECTION_SHELL\n1\n1.\n*PART\nrigid\n1,1,1\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  const std::string kRefusedPart = "*PART\nrefused\n2,1,abc\n*SET_PART_LIST\n7\n1,2\n";
  const std::string kPartTold = "ids.k:26: error 200252: *SET_PART_LIST 7 names part 2, a *PART";
  const std::string kStiffness =
      "*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,5\n*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n"
      "12,1,1,0,0,4\n";
  const std::string kSprings =
      "*PART\nk\n3,3,3\n*SECTION_DISCRETE\n3,0\n*MAT_SPRING_ELASTIC\n3,50.0\n"
      "*ELEMENT_DISCRETE\n972,3,1,5\n973,77,2,6\n*DATABASE_HISTORY_DISCRETE\n973\n";
  const std::string kSpringTold =
      "error 200376: *DATABASE_HISTORY_DISCRETE names element 973, a *ELEMENT_DISCRETE whose "
      "card at line 30 of ids.k the conversion left out, as its part 77 is not in the model, in "
      "its field ID1; it was not converted.";
  struct Row {
    std::string cards, told, unwritten;
  };
  for (const Row& row : std::vector<Row>{
           {kRefusedPart + "*CONSTRAINED_SPOTWELD\n1,5\n", kPartTold, "\n/PART/2\n"},
           {kRefusedPart + "*CONSTRAINED_JOINT_SPHERICAL\n2,6\n", kPartTold, "\n/PART/2\n"},
           {kRefusedPart + kStiffness, kPartTold, "\n/PART/2\n"},
           {kSprings + "*CONSTRAINED_SPOTWELD\n3,4\n", kSpringTold, "\n       973 "},
           {kSprings + "*CONSTRAINED_JOINT_SPHERICAL\n3,4\n", kSpringTold, "\n       973 "},
           // The skew of a material's axes on a shell.
           {"*PART\northo\n2,1,2\n*MAT_ORTHOTROPIC_ELASTIC\n2,7.8e-6,210.,100.,100.,.3,.3,.3\n"
            "50.,50.,50.,2\n0,0,0,1.,0.,0.\n0,0,0,0.,1.,0.\n*ELEMENT_SHELL\n2,2,1,2,5,6\n"
            "*DEFINE_COORDINATE_SYSTEM\n1,0.,0.,0.,1.,x,0.\n0.,1.,0.\n",
            "error 100102: A real number is expected, but is not valid: x in field YL of "
            "*DEFINE_COORDINATE_SYSTEM 1",
            "\n/SKEW/FIX/1\n"},
       }) {
    SCOPED_TRACE(row.cards);
    files_.Write("ids.k", kHead + row.cards + "*END\n");
    const std::string out = Run("--write ids.qrn ids.k", 1);
    EXPECT_THAT(out, HasSubstr(row.told)) << out;
    EXPECT_THAT(Written("ids.qrn"), Not(HasSubstr(row.unwritten)));
  }
}
}  // namespace
}  // namespace quarion::test
