// The bundled decks, and converted families that are easily missed, written through the exports
// and read again.

#include <gmock/gmock.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>

#include <fstream>
#include <sstream>

#include "api/kit/written_deck.hpp"
#include "quarion/reader.h"
#include "reader/block/messages/block_messages.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

struct Message {
  int id;
  int level;
  std::string text;
  int line = 0;
  std::string file = {};
};

/// Those of the block reader and of the writer.
std::vector<Message> BlockMessages() {
  int count = 0;
  CPP_GET_MESSAGE_NUMBER(&count);
  std::vector<Message> messages;
  for (int i = 1, id, level, line; i <= count; ++i) {
    char text[QUARION_MAX_MESSAGE_LENGTH + 1], file[QUARION_MAX_MESSAGE_LENGTH + 1],
        other[QUARION_MAX_MESSAGE_LENGTH + 1];
    CPP_GET_MESSAGE(&i, &id, &level, text, file, &line, other, other);
    if (id != 0) messages.push_back({id, level, text, line, file});
  }
  return messages;
}

std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

class RoundTrip : public testing::Test {
 protected:
  RoundTrip() {
    UseBundledConfiguration();
    const int version = 2612;
    int missing;
    EXPECT_EQ(TQ_READER_VARIABLES(&missing, &version), 0);
  }
  ~RoundTrip() override { CPP_DELETE_MODEL(); }

  std::string Check() { return ExpectWrittenDeckReadsBack(directory_); }

  /// Reads a block deck into the current model, as the starter does.
  void Build(const std::string& deck) {
    const int length = static_cast<int>(deck.size());
    int status = -1;
    CPP_BUILD_MODEL(deck.data(), &length, &status);
  }

  void Convert(const std::string& cards) {
    const std::string deck = directory_.Write("deck.k", "*KEYWORD\n" + cards + "*END\n");
    const int length = static_cast<int>(deck.size());
    ASSERT_TRUE(CPP_READ_DYNA_AND_CONVERT(deck.data(), &length, nullptr, "", &length));
  }

  ScratchDirectory directory_;
};

TEST_F(RoundTrip, KeepsTheBundledBlockDeck) {
  const std::string deck = SourcePath("examples/decks/rig/rig.qrn");
  Build(deck);
  Check();
}

// Written again, a long expression is cut where its next line would neither begin as a keyword nor
// lose a blank, which the reader drops at either end of a line.
TEST_F(RoundTrip, KeepsLongExpressionsWhateverTheirCharacters) {
  const std::string ones = "1.0+1.0+1.0+1.0+1.0+1.0+1.0+1.0+1.0+1.0+1.0+1.0+\n";
  const std::string twos = "2.0+2.0+2.0+2.0+2.0+2.0+2.0+2.0+2.0+2.0+";
  const std::string deck = directory_.Write(
      "deck.qrn",
      "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n"
      "/PARAMETER/GLOBAL/REAL_EXPR/1\n\nSLASH     " +
          ones + twos + "15/3.0+4.0*5.0\n/PARAMETER/GLOBAL/REAL_EXPR/2\n\nBLANK     " + ones +
          twos + "15 + SLASH\n/END\n");
  Build(deck);
  const std::string text = Check();
  EXPECT_THAT(text, HasSubstr("+2.0+1\n5/3.0+4.0*5.0\n"));
}

TEST_F(RoundTrip, KeepsTheBundledLsDynaDeckWithItsSetClauses) {
  const std::string deck = SourcePath("examples/decks/bracket.k");
  const int length = static_cast<int>(deck.size());
  ASSERT_TRUE(CPP_READ_DYNA_AND_CONVERT(deck.data(), &length, nullptr, "", &length));
  const std::string text = Check();
  EXPECT_THAT(text, HasSubstr("\n/SET/GENERAL/1\nSET_GEN_LOAD_NODE_0"));
  EXPECT_THAT(text, HasSubstr("\n      NODE         1"));
  EXPECT_THAT(text, HasSubstr("\n/MOVE_FUNCT/1\n"));
}

/// Makes the first entity of the keyword current.
void Select(const std::string& keyword) {
  const int length = static_cast<int>(keyword.size());
  CPP_OPTION_START(keyword.data(), &length);
  CPP_OPTION_NEXT();
}

bool SetReal(const std::string& name, double value) {
  const int length = static_cast<int>(name.size());
  bool is_set = false;
  CPP_SET_FLOATV(name.data(), &length, &value, &is_set);
  return is_set;
}

bool SetInteger(const std::string& name, int value) {
  const int length = static_cast<int>(name.size());
  bool is_set = false;
  CPP_SET_INTV(name.data(), &length, &value, &is_set);
  return is_set;
}

TEST_F(RoundTrip, WritesAValueThatAParameterGaveAsItWasSet) {
  const std::string deck = SourcePath("examples/decks/rig/rig.qrn");
  Build(deck);
  Select("/PROP/TYPE1");
  ASSERT_TRUE(SetReal("THICK", 2.5));
  const std::string text = Check();
  EXPECT_THAT(text, HasSubstr("\n         5                           2.5   "));
  EXPECT_THAT(text, Not(HasSubstr("&GAUGE")));
}

// The lowest numbers stand for blank fields; a size counts rows that keep their length. Each is
// refused and told, and the model written as it was.
TEST_F(RoundTrip, RefusesNumbersThatTheWrittenDeckWouldNotHold) {
  const std::string deck = SourcePath("examples/decks/bracket.k");
  const int length = static_cast<int>(deck.size());
  ASSERT_TRUE(CPP_READ_DYNA_AND_CONVERT(deck.data(), &length, nullptr, "", &length));
  const auto told = [] {
    const std::vector<Message> messages = BlockMessages();
    return messages.empty() ? Message{} : messages.back();
  };
  struct Refused {
    std::string keyword, name;
    std::function<bool(const std::string&)> set;
    std::string text;
  };
  const Refused refused[] = {
      {"/PROP/TYPE1", "THICK", [](auto& name) { return SetReal(name, -DBL_MAX); },
       "-1.7976931348623157e+308 is not set to THICK of /PROP/TYPE1 1, since it stands for a "
       "blank"},
      {"/PROP/TYPE1", "THICK", [](auto& name) { return SetReal(name, -INFINITY); },
       "-inf is not set"},
      {"/PROP/TYPE1", "Ishell", [](auto& name) { return SetInteger(name, INT_MIN); },
       "-2147483648 is not set to Ishell"},
      // As the attribute's type holds it.
      {"/PROP/TYPE1", "Ishell", [](auto& name) { return SetReal(name, -2147483648.0); },
       "-2147483648 is not set to Ishell"},
      {"/SET/GENERAL", "clausesmax", [](auto& name) { return SetInteger(name, 0); },
       "since it counts the rows of arrays"},
      {"/SET/GENERAL", "idsmax", [](auto& name) { return SetInteger(name, 5); },
       "5 is not set to idsmax of /SET/GENERAL"},
  };
  for (const Refused& edit : refused) {
    SCOPED_TRACE(edit.name);
    Select(edit.keyword);
    EXPECT_FALSE(edit.set(edit.name));
    EXPECT_EQ(told().id, 100306);
    EXPECT_THAT(told().text, HasSubstr(edit.text));
    // At the card of the LS-DYNA section that the property was made of; the set, made for a
    // load, has no card of its own.
    EXPECT_EQ(told().line > 0, edit.keyword == "/PROP/TYPE1");
  }
  Select("/SET/GENERAL");
  EXPECT_TRUE(SetInteger("clausesmax", 1));
  GetQuarionReaderMessages().clear();
  const std::string text = Check();
  EXPECT_THAT(text, HasSubstr("\n      NODE         1"));
}

int GetInteger(const std::string& name, int row = 0) {
  const int length = static_cast<int>(name.size());
  int value = 0, submodel = 0, reference_class = 0;
  bool found = false;
  CPP_GET_INTV_INDEX(name.data(), &length, &value, &row, &submodel, &found, &reference_class);
  return found ? value : -1;
}

// A clause that leaves an attribute out must not take the value meant for the clause that reads.
TEST_F(RoundTrip, SetsAClausesAttributeOnTheClauseThatItIsReadFrom) {
  const std::string deck = directory_.Write(
      "deck.qrn",
      "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n/SET/GENERAL/5\nparts and nodes\n"
      "      PART         2\n         7         8\n      NODE         0         1                  "
      " 0\n"
      "         1         4         1\n/END\n");
  Build(deck);
  Select("/SET/GENERAL");
  ASSERT_EQ(GetInteger("genemax"), 1);
  ASSERT_EQ(GetInteger("opt_D"), 0);
  EXPECT_TRUE(SetInteger("genemax", 1));
  EXPECT_TRUE(SetInteger("opt_D", 1));
  EXPECT_EQ(GetInteger("opt_D"), 1);
  const std::string text = Check();
  EXPECT_THAT(text, HasSubstr("\n      PART         2" + std::string(80, ' ') +
                              "\n#      ids\n         7         8\n"));
  EXPECT_THAT(text, HasSubstr("\n      NODE         0         1                   1" +
                              std::string(50, ' ') + "\n#    start       end        by\n"));
}

// A part is moved to another material and property, and given a subset that it had none of.
TEST_F(RoundTrip, SetsAReferenceByTheIdOfWhatItNames) {
  const std::string deck = directory_.Write(
      "deck.qrn",
      "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n"
      "/MAT/LAW1/1\nsteel\n7.8e-9\n210000,0.3\n/MAT/LAW1/2\nglass\n2.5e-9\n70000,0.2\n"
      "/PROP/TYPE1/3\nsheet\n\n\n1.0\n/PROP/TYPE1/4\nplate\n\n\n2.0\n"
      "/PART/5\ndoor\n3,1\n/END\n");
  Build(deck);
  Select("/PART");
  ASSERT_EQ(GetInteger("mat_ID"), 1);
  EXPECT_TRUE(SetInteger("mat_ID", 2));
  EXPECT_TRUE(SetReal("prop_ID", 4));
  EXPECT_TRUE(SetInteger("subset_ID", 7));
  EXPECT_EQ(GetInteger("mat_ID"), 2);
  EXPECT_EQ(GetInteger("prop_ID"), 4);
  EXPECT_EQ(GetInteger("subset_ID"), 7);
  EXPECT_FALSE(SetInteger("mat_ID", -2));
  const std::vector<Message> messages = BlockMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().id, 100306);
  EXPECT_THAT(messages.back().text,
              HasSubstr("-2 is not set to mat_ID of /PART 5, since an id is a whole number"));
  // No field holds a larger id; the largest unsigned one stands for a reference left blank.
  for (const double id : {2147483648.0, 4294967295.0}) {
    EXPECT_FALSE(SetReal("mat_ID", id));
    EXPECT_EQ(BlockMessages().back().id, 100306);
  }
  EXPECT_EQ(GetInteger("mat_ID"), 2);
  GetQuarionReaderMessages().clear();
  EXPECT_THAT(Check(), HasSubstr("\n#  prop_ID    mat_ID subset_ID               Thick    Irigid\n"
                                 "         4         2         7"));
}

/// The title of the current entity, as the exports give it.
std::string CurrentTitle() {
  char title[QUARION_MAX_TITLE_LENGTH + 1] = {}, keyword[QUARION_MAX_KEYWORD_LENGTH + 1] = {};
  int id = 0, unit_id = 0, submodel = 0, keyword_length = 0, title_length = 0;
  CPP_CURRENT_OPTION(&id, &unit_id, &submodel, keyword, &keyword_length, title, &title_length);
  return std::string(title, title_length);
}

// A title that would begin its line as a keyword or a comment is written behind a blank, which
// the reader takes off again.
TEST_F(RoundTrip, KeepsATitleThatBeginsAsAKeywordOrAComment) {
  const std::string deck = directory_.Write(
      "deck.qrn",
      "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n"
      "/PARAMETER/GLOBAL/REAL/1\n #depth\nDEPTH     4.0\n/PART/1\n /front\n         1         1\n"
      "/END\n");
  Build(deck);
  Select("/PARAMETER");
  EXPECT_EQ(CurrentTitle(), "#depth");
  Select("/PART");
  EXPECT_EQ(CurrentTitle(), "/front");
  EXPECT_THAT(Check(), AllOf(HasSubstr("\n/PARAMETER/GLOBAL/REAL/1\n #depth\nDEPTH "),
                             HasSubstr("\n/PART/1\n /front ")));
}

TEST_F(RoundTrip, CutsAParametersLongTitleAtAWholeCharacterAndTellsIt) {
  std::string title;
  for (int i = 0; i < 60; ++i) title += "\u00fc";
  const std::string deck =
      directory_.Write("deck.qrn",
                       "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n"
                       "/PARAMETER/GLOBAL/REAL/1\n" +
                           title + "\nHEIGHT    40.0\n/END\n");
  Build(deck);
  const std::string path = directory_.PathOf("written.qrn");
  const int path_length = static_cast<int>(path.size());
  CPP_MODEL_OPEN_FILE(path.data(), &path_length);
  const int keyword_length = 10;
  CPP_OPTION_START("/PARAMETER", &keyword_length);
  CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
  CPP_MODEL_CLOSE_FILE();
  EXPECT_THAT(Contents(path), HasSubstr("/1\n" + title.substr(0, 100) + "\nHEIGHT "));
  const std::vector<Message> messages = BlockMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().id, 100304);
  EXPECT_THAT(messages.back().text, HasSubstr("The title " + title + " of HEIGHT in /PARAMETER"));
  // The card's place, with the main deck named as the reader's own messages name it.
  EXPECT_EQ(messages.back().file, "deck.qrn");
  EXPECT_EQ(messages.back().line, 9);
}

/// A shell and a brick, each of a part of its own.
constexpr char kMesh[] =
    "*NODE\n1\n2,1\n3,0,1\n4,1,1\n5,0,0,1\n6,1,0,1\n7,0,1,1\n8,1,1,1\n"
    "*ELEMENT_SHELL\n1,1,1,2,4,3\n*ELEMENT_SOLID\n2,2,1,2,4,3,5,6,8,7\n"
    "*MAT_ELASTIC\n1,7.8e-9,2.1e5,.3\n*SECTION_SHELL\n1\n1.5,1.5,1.5,1.5\n*SECTION_SOLID\n2\n"
    "*PART\nplate\n1,1,1\n*PART\nblock\n2,2,3\n";

TEST_F(RoundTrip, KeepsConvertedFamiliesThatAListOfThemMissed) {
  // The rubber gives /VISC/PLAS, the brick's section /DEF_SOLID.
  Convert(kMesh +
          std::string("*MAT_OGDEN_RUBBER\n3,1.3e-9,0.49,0,,1.0,2.0\n"
                      "0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8\n1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8\n"
                      "1.0,0.0\n2.0,10.0\n3.0,-1.0\n4.0,4.0\n"
                      "*MAT_NONLOCAL\n1,2,8,8,2.5\n*INITIAL_STRESS_SOLID\n2,1\n1,2,3,4,5,6,0.01\n"
                      "*SET_NODE_LIST\n9\n1,2,3\n*BOUNDARY_SPC_SET\n9,0,1,1,1\n"));
  const std::string text = Check();
  for (const char* keyword : {"\n/VISC/PLAS/3\n", "\n/NONLOCAL/MAT/", "\n/DEF_SOLID",
                              "\n/INIBRI/STRS_FGLO/", "\n/SET/GENERAL/"}) {
    EXPECT_THAT(text, HasSubstr(keyword));
  }
}

TEST_F(RoundTrip, TellsOfValuesThatTheirFieldsCannotHold) {
  Convert(Replaced(kMesh, "*SECTION_SHELL\n1\n", "*SECTION_SHELL\n1,2,1.0,-1000000000\n"));
  const int property = 8;
  CPP_OPTION_START("PROPERTY", &property);
  CPP_OPTION_NEXT();
  const double nan = std::nan("");
  const int ashear = 6;
  bool is_set = false;
  CPP_SET_FLOATV("Ashear", &ashear, &nan, &is_set);
  ASSERT_TRUE(is_set);

  const std::string path = directory_.PathOf("written.qrn");
  const int length = static_cast<int>(path.size());
  CPP_MODEL_OPEN_FILE(path.data(), &length);
  CPP_OPTION_START("PROPERTY", &property);
  CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
  CPP_MODEL_CLOSE_FILE();
  const std::string text = Contents(path);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
  // Every later field keeps its columns.
  EXPECT_THAT(text, HasSubstr("\n**********                           1.5********************"
                              "         0         1\n"));
  const std::vector<Message> messages = BlockMessages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages.end()[-2].id, 100301);
  // Each field goes by the label over its columns in the written deck.
  EXPECT_THAT(messages.end()[-2].text, HasSubstr("-1000000000 of N in /PROP/TYPE1 1"));
  EXPECT_EQ(messages.back().id, 100302);
  EXPECT_THAT(messages.back().text, HasSubstr("nan of Ashear in /PROP/TYPE1 1 is not finite"));

  // A keyword without an id is named by its keyword alone.
  const std::string deck = directory_.Write(
      "controls.qrn",
      "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n/IOFLAG\n1\n/END\n");
  Build(deck);
  Select("/IOFLAG");
  ASSERT_TRUE(SetInteger("Ipri", -1234567890));
  CPP_MODEL_OPEN_FILE(path.data(), &length);
  const int ioflag = 7;
  CPP_OPTION_START("/IOFLAG", &ioflag);
  CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
  CPP_MODEL_CLOSE_FILE();
  EXPECT_THAT(BlockMessages().back().text, HasSubstr("-1234567890 of Ipri in /IOFLAG is wider"));
}

}  // namespace
}  // namespace quarion::test
