#include <filesystem>

#include "deck_fixture.hpp"
#include "descriptor/kernel/kernel_holder.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "support/environment.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using DeckStructure = DeckTest;

TEST_F(DeckStructure, AcceptsEachKindOfHeader) {
  const std::string begin = "/BEGIN\nrun\n" + Card(90, 0);
  const std::string parameter = "/PARAMETER/GLOBAL/INTEGER/1\n\nN,4\n";
  // Parameters may stand in front of /BEGIN, and an engine deck that closes with /END/ENGINE may
  // come before the starter. The state header has no /BEGIN at all and takes version 51.
  const std::pair<std::string, int> headers[] = {
      {"#QUARION STARTER 2026\n# note\n" + parameter + begin, 90},
      {"# QUARION 2026\n# note\n" + parameter + begin, 90},
      {"# QUARION\n/RUN/crash/1\n0.1\n/ANIM/DT\n/END/ENGINE\n#QUARION STARTER\n" + begin, 90},
      {"#QUARION STATE F\n", 51},
      // A byte-order mark hides nothing of the first line.
      {"\xEF\xBB\xBF# QUARION 2026\n" + parameter + begin, 90},
  };
  for (const auto& [header, version] : headers) {
    EXPECT_EQ(ReadText(header + "/NODE\n4\n/END\n/NODE\n5\n").begin.version, version) << header;
    // Node 5 stands behind /END, so finding just node 4 shows that the read ended there.
    EXPECT_THAT(NodeIds(), ElementsAre(4));
    EXPECT_THAT(Messages(), IsEmpty());
  }
}

// However many instances an unknown keyword has, the message list holds one record for it.
TEST_F(DeckStructure, AnUnknownKeywordRepeatedCostsOneMessage) {
  std::string keywords;
  for (int id = 1; id <= 20000; ++id) keywords += "/NOSUCH/KEYWORD/" + std::to_string(id) + "\n1\n";
  Read(keywords + "/NODE\n4\n");
  EXPECT_THAT(NodeIds(), ElementsAre(4));
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:7 100340"));
  EXPECT_THAT(GetQuarionReaderMessages().back().text, HasSubstr(", 20000 in all,"));
}

TEST_F(DeckStructure, StopsWithANumberedMessageAndKeepsWhatWasRead) {
  const std::pair<std::string, std::string> decks[] = {
      {"#QUARION START\n", "main.qrn:1 100201"},
      {"# QUARION\n/RUN\n", "main.qrn:1 100201"},
      {"#QUARION STARTER\n/NODE\n", "main.qrn:2 100202"},
      {Begin(95), "main.qrn:4 100202"},
      {Begin() + "/NODE\n1\n//SUBMODEL\n", "main.qrn:9 100101"},
  };
  for (const auto& [deck, message] : decks) {
    EXPECT_FALSE(ReadText(deck).is_complete);
    EXPECT_THAT(Messages(), ElementsAre(message));
  }
  EXPECT_THAT(NodeIds(), ElementsAre(1));

  GetQuarionReaderMessages().clear();
  EXPECT_FALSE(ReadBlockDeck(files_.PathOf("absent.qrn"))->is_complete);
  EXPECT_THAT(Messages(), ElementsAre("absent.qrn:0 100001"));
}

TEST_F(DeckStructure, AParameterCutShortLeavesTheNextKeywordAlone) {
  const std::pair<std::string, std::string> decks[] = {
      {"/PARAMETER/GLOBAL/REAL/1\n", "main.qrn:8 109999"},
      {"/PARAMETER/GLOBAL/REAL/1\n\n", "main.qrn:9 109999"},
      {"/PARAMETER/GLOBAL/TEXT/1\n\nS         4\n", "main.qrn:10 109999"},
  };
  for (const auto& [parameter, message] : decks) {
    const BlockModel& model = Read(parameter + "/NODE\n1\n2\n");
    EXPECT_THAT(NodeIds(), ElementsAre(1, 2)) << parameter;
    EXPECT_THAT(Messages(), ElementsAre(message)) << parameter;
    // A record that was kept can only be the text parameter S, with nothing in its text. The loop
    // also passes when no record was kept.
    for (const Parameter& record : model.parameters.store().records()) {
      EXPECT_EQ(std::pair(record.name, record.text), std::pair(std::string("S"), std::string()));
    }
  }
}

// A parameter keeps the comment lines in front of its card as the text they were gathered in,
// however many, in their order; those behind its card are the next keyword's.
TEST_F(DeckStructure, AParameterKeepsTheCommentLinesInFrontOfItsCard) {
  std::string comments;
  for (int row = 0; row < 200000; ++row) comments += "# note " + std::to_string(row) + "\n";
  const BlockModel& model = Read(comments + "/PARAMETER/GLOBAL/REAL/1\nheight\n# of the card\n" +
                                 "HEIGHT    4.0\n# of the gauge\n/PARAMETER/GLOBAL/REAL/2\n\n" +
                                 "GAUGE     1.5\n/NODE\n1\n");
  EXPECT_THAT(Messages(), IsEmpty());
  const Parameter& height = *model.parameters.FindParameter("HEIGHT", 0);
  EXPECT_EQ(height.GetRealValue(), 4.0);
  const std::vector<std::string_view> lines = height.comments->Lines();
  // The 200000 notes and the line between the title and the card make 200001. Rows count from 0,
  // so index 123456 holds note 123456.
  ASSERT_EQ(lines.size(), 200001u);
  EXPECT_EQ(lines.front(), "# note 0");
  EXPECT_EQ(lines[123456], "# note 123456");
  EXPECT_EQ(lines.back(), "# of the card");
  EXPECT_THAT(model.parameters.FindParameter("GAUGE", 0)->comments->Lines(),
              ElementsAre("# of the gauge"));
  EXPECT_THAT(NodeIds(), ElementsAre(1));
}

// Whenever a parameter's message comes, it names the card that declares the parameter.
TEST_F(DeckStructure, ParameterMessagesNameTheCardOfTheParameter) {
  const BlockModel& model = Read(
      "/PARAMETER/GLOBAL/REAL/1\nh\nHEIGHT 4.0\n"
      "/PARAMETER/GLOBAL/REAL_EXPR/2\ng\nGAUGE     HEIGHT/32\n"
      "/PARAMETER/GLOBAL/REAL/3\nd\nGAUGE                3.0\n"
      "/NODE\n1\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:9 100346", "main.qrn:15 109998",
                                      "main.qrn:12 100106", "main.qrn:12 109999"));
  // The name field is read as its columns say.
  EXPECT_NE(model.parameters.FindParameter("HEIGHT4.0", 0), nullptr);
  EXPECT_THAT(NodeIds(), ElementsAre(1));
}

// An input unit of no known name or size is an error: the default taken in its place need not be
// what the deck means.
TEST_F(DeckStructure, ReadsTheUnitsOfBeginByNameOrSize) {
  files_.Write("a.inc", "/BEGIN\ndoor\n2019,3\ng,cm,mus\n,,\n/NODE\n1\n");
  const BlockModel& model = ReadText(
      "#QUARION STARTER\n/BEGIN\ncar  \n2020,1\n1000,inch,1e-3\nkg,mm,x\nstray\n"
      "#include a.inc\n/END\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:5 109999", "main.qrn:7 100219"));
  EXPECT_EQ(model.begin.run_name, "car");
  EXPECT_EQ(model.begin.input_units, (UnitSystem{"Mg", "m", "ms"}));
  const Includefile_Begin& include = *model.include_tree.FindInclude(1);
  EXPECT_EQ(std::pair(include.name, include.begin.version), std::pair(std::string("door"), 2019));
  // The work units of the include are left blank in ",,", so they equal its input units.
  EXPECT_EQ(include.begin.work_units, (UnitSystem{"g", "cm", "mus"}));
  EXPECT_THAT(NodeIds(), ElementsAre(1));

  // A unit of no name stands as its size, as a deck converted from inches and pounds writes it,
  // so that the deck reads back in its own units.
  const BlockModel& imperial = ReadText(
      "#QUARION STARTER\n/BEGIN\nrun\n2612,0\n0.45359237,0.0254,s\n0.45359237,0.0254,s\n/END\n");
  EXPECT_THAT(Messages(), testing::IsEmpty());
  EXPECT_EQ(imperial.begin.input_units, (UnitSystem{"0.45359237", "0.0254", "s"}));
}

// One deck has one system of units: a second /BEGIN in the main deck is not read, and tells
// what it would have changed, an error when its units differ. The nodes behind it stay in the
// first units, and the /BEGIN of an included file is its own.
TEST_F(DeckStructure, ASecondBeginIsToldAndNotRead) {
  files_.Write("a.inc", "/BEGIN\ndoor\n2612,0\ng,cm,s\ng,cm,s\n/NODE\n3\n");
  const BlockModel& model = ReadText(
      "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n/NODE\n1\n"
      "/BEGIN\nrun\n2612,0\nkg,m,s\nkg,m,s\n/NODE\n2\n/BEGIN\nrun\n2612,0\nkg,mm,ms\n"
      "kg,mm,ms\n#include a.inc\n/END\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:9 109999", "main.qrn:16 109998"));
  EXPECT_THAT(MessageTexts(),
              AllOf(HasSubstr("A second /BEGIN in the deck is not read: it gives version 2612 and "
                              "units of kg, m and s, where the first gives version 2612 and units "
                              "of kg, mm and ms; the cards behind it are read as the first says"),
                    HasSubstr("it gives the same version and units as the first")));
  EXPECT_EQ(model.begin.input_units, (UnitSystem{"kg", "mm", "ms"}));
  EXPECT_THAT(NodeIds(), ElementsAre(1, 2, 3));
}

TEST_F(DeckStructure, FollowsIncludesFromTheMainDecksDirectory) {
  // The nested path is resolved from the main deck's directory and not from "sub dir", and its
  // backslash counts as a separator. Node 91 behind #enddata and node 92 behind /END stay unread,
  // but each ends only its own file: node 4 still follows the inner include.
  files_.Write("sub dir/a.inc", "#QUARION STARTER\n2\n#INCLUDE parts\\b.inc\n4\n#enddata\n91\n");
  files_.Write("parts/b.inc", Gzipped(WithCrLf("3\n/END\n92\n")));
  const BlockModel& model =
      Read("/NODE\n1\n#include absent.inc\n#include    sub dir/a.inc  \n#enddata\n5\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:9 100002", "main.qrn:11 109998"));
  EXPECT_THAT(NodeIds(), ElementsAre(1, 2, 3, 4, 5));
  // Ids are given in the order of the include lines. The absent file uses up 1, "sub dir/a.inc" is
  // 2 and the nested file is 3, so node 3 belongs to 3 and node 4 to 2.
  EXPECT_EQ(model.mesh.nodes.IncludeAt(2), 3u);
  EXPECT_EQ(model.mesh.nodes.IncludeAt(3), 2u);
  EXPECT_EQ(model.include_tree.FindInclude(1), nullptr);
  const Includefile_Begin& inner = *model.include_tree.FindInclude(3);
  EXPECT_EQ(std::tuple(inner.parent_id, inner.file_name, inner.name),
            std::tuple(2u, "parts/b.inc", "b.inc"));
}

TEST_F(DeckStructure, FilesStructuredBlocksUnderTheirIncludeEvenWhenUnfinished) {
  files_.Write("a.inc",
               "##CONNECTORS_XML_INFO_START and ##<Vexlor_JSON_Export>\n##<c/>\n"
               "##Vexlor_JSON_Export\n/NODE\n2\n#CONNECTORS_XML_INFO_START\n##<d/>\n");
  // The unfinished block in a.inc stops at the end of that file, so node 3 in the main deck is
  // still read. The custom export marker adds no entry to the export blocks and does not hide node
  // 4.
  const BlockModel& model =
      Read("#IDRULES_XML_INFO_START\n#<rule/>\n#IDRULES_XML_INFO_END\n/NODE\n1\n#include a.inc\n"
           "/NODE\n3\n##<Vexlor_CUSTOM_Export>\n/NODE\n4\n");
  EXPECT_THAT(NodeIds(), ElementsAre(1, 2, 3, 4));
  const auto blocks = [&model](CommentBlockKind kind) {
    std::vector<std::pair<std::uint32_t, std::string>> entries;
    for (const CommentBlock& block : model.comment_blocks.blocks(kind)) {
      entries.emplace_back(block.include_id, block.text);
    }
    return entries;
  };
  using Entry = std::pair<std::uint32_t, std::string>;
  // Include id 0 is the main deck. The leading comment signs are taken off each stored line.
  EXPECT_THAT(blocks(CommentBlockKind::kIdRules), ElementsAre(Entry(0, "<rule/>\n")));
  // The export marker comes first; a block without its end marker runs to the end of its file.
  EXPECT_THAT(blocks(CommentBlockKind::kExport), ElementsAre(Entry(1, "<c/>\n")));
  EXPECT_THAT(blocks(CommentBlockKind::kConnectors), ElementsAre(Entry(1, "<d/>\n")));
}

TEST_F(DeckStructure, RefusesAFileThatIncludesItselfButNotOneIncludedTwice) {
  files_.Write("a.inc", "1\n#include ./a.inc\n#include main.qrn\n");
  Read("/NODE\n#include a.inc\n#include a.inc\n");
  EXPECT_THAT(NodeIds(), ElementsAre(1, 1));
  // The file is there: what keeps it out is that it is being read.
  EXPECT_THAT(Messages(),
              ElementsAre("a.inc:2 100004", "a.inc:3 100004", "a.inc:2 100004", "a.inc:3 100004",
                          "a.inc:1 100103"));
  EXPECT_THAT(MessageTexts(), HasSubstr("The include file ./a.inc is being read already"));
  EXPECT_THAT(MessageTexts(), testing::Not(HasSubstr("Cannot open")));
}

TEST_F(DeckStructure, AnEmptyFileIsRefusedAndNoEmptyModel) {
  const BlockModel& model = ReadText("");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:1 100005"));
  EXPECT_FALSE(model.is_complete);
}

// Its card has 100 columns, but the expression goes on: cut there, it would give another value.
TEST_F(DeckStructure, AParameterExpressionIsReadWholeBeyondTheColumnsOfACard) {
  // One term and 39 more make 40.0 in 159 characters. LONGY ends its card with a plus and goes on
  // in the next line, so it is 2.0 + 40.0 = 42.0.
  std::string sum = "1.0";
  for (int term = 1; term < 40; ++term) sum += "+1.0";
  const BlockModel& model = Read("/PARAMETER/GLOBAL/REAL_EXPR/1\nlong\nLONGX     " + sum +
                                 "\n/PARAMETER/GLOBAL/REAL_EXPR/2\non\nLONGY     2.0+\n" + sum +
                                 "\n/NODE\n1\n");
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_EQ(model.parameters.FindParameter("LONGX", 0)->GetRealValue(), 40.0);
  EXPECT_EQ(model.parameters.FindParameter("LONGY", 0)->GetRealValue(), 42.0);
}

// A parameter's value is all of its field: "7.85e-" would give 7.85, a million times 7.85e-6.
TEST_F(DeckStructure, AParameterValueThatHoldsMoreThanItsNumberIsRefused) {
  for (const char* value : {"7.85e-", "7.85x-6", "1.5 2.0"}) {
    SCOPED_TRACE(value);
    Read(Printf("/PARAMETER/GLOBAL/REAL/1\n\nDENS      %20s\n", value));
    EXPECT_THAT(Messages(), ElementsAre("main.qrn:9 100102")) << MessageTexts();
    EXPECT_THAT(MessageTexts(), HasSubstr(" in the value of parameter DENS"));
  }
  // 3000000000 fits the ten columns but is above 2147483647, the largest 32-bit integer.
  Read("/PARAMETER/GLOBAL/INTEGER/1\n\nN         3000000000\n");
  EXPECT_THAT(MessageTexts(), HasSubstr("3000000000 in the value of parameter N"));
  // An exponent may be written without its letter or with D, as Fortran writes it, and blanks
  // around the number do no harm.
  for (const char* value : {"7.85e-6", "7.85-6", "7.85D-6", " 7.85E-06 "}) {
    SCOPED_TRACE(value);
    const BlockModel& model = Read(Printf("/PARAMETER/GLOBAL/REAL/1\n\nDENS      %20s\n", value));
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_DOUBLE_EQ(model.parameters.FindParameter("DENS", 0)->GetRealValue(), 7.85e-6);
  }
  // An integer's field is ten columns: one written further right would make the parameter 0.
  Read("/PARAMETER/GLOBAL/INTEGER/1\n\nN                   5\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:9 109998"));
  EXPECT_THAT(MessageTexts(), HasSubstr("The card of parameter N holds 5 behind its value"));
  // A value that goes on past its field is no number that its columns hold: -2147483649 would be
  // -214748364, and 1.2345678901234567890123 would be 1.2345678901234567890. It is refused whole.
  Read(
      "/PARAMETER/GLOBAL/INTEGER/1\n\nN         -2147483649\n"
      "/PARAMETER/GLOBAL/REAL/2\n\nX         1.2345678901234567890123\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:9 100101", "main.qrn:12 100102"));
  EXPECT_THAT(MessageTexts(),
              AllOf(HasSubstr(": -2147483649 in the value of parameter N, which goes on past the "
                              "field's 10 columns; read by its columns it would be -214748364\n"),
                    HasSubstr(": 1.2345678901234567890123 in the value of parameter X, which goes "
                              "on past the field's 20 columns")));
  // A refused parameter can still be found by its name; the failed flag tells it from one with a
  // value.
  for (const char* name : {"N", "X"})
    EXPECT_TRUE(model_->parameters.FindParameter(name, 0)->failed);
}

TEST_F(DeckStructure, ReportsACompressedFileThatIsCutShort) {
  std::string nodes;
  for (int id = 1; id < 2000; ++id) nodes += Card(id);
  const std::string cut = Gzipped(nodes).substr(0, 2000);
  files_.Write("a.gz", cut);
  Read("/NODE\n#include a.gz\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:8 100003"));
  EXPECT_THAT(MessageTexts(), testing::HasSubstr("a.gz is damaged"));
  ReadText(cut);
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:1 100003"));
}

TEST_F(DeckStructure, AReadThatStopsLeavesNoPlaceForWhatItPutOff) {
  // The curve waits for a parameter; the sub-model's id stops the read before the end.
  const BlockModel& model = Read("/FUNCT/1\n&N\n//SUBMODEL/0\n");
  EXPECT_FALSE(model.is_complete);
  // The list must be empty, not hold an unfilled entry for the curve that was put off.
  EXPECT_THAT(model.keywords.Instances(type_code::kCurve), IsEmpty());
}

TEST_F(DeckStructure, ReadsEveryKindOfLineEnd) {
  const std::string deck =
      Begin() + "/NODE\n" + Card(1) + Card(2) + "/PART/3\n" + Card(4, 5) + "#include a.inc\n/END\n";
  // The plus turns each lambda into a function pointer, so that the list has one element type with
  // &WithCrLf. The include is rewritten in each round, since its line ends must change along with
  // those of the deck.
  for (const auto ends :
       {+[](std::string_view text) { return std::string(text); }, &WithCrLf, &WithMixedLineEnds,
        +[](std::string_view text) { return Replaced(text, "\n", "\r"); }}) {
    files_.Write("a.inc", ends("/NODE\n" + Card(7)));
    ReadText(ends(deck));
    EXPECT_THAT(NodeIds(), ElementsAre(1, 2, 7)) << ends("|\n|");
    EXPECT_EQ(Instance(type_code::kComponent).GetId(), 3u);
    EXPECT_THAT(Messages(), IsEmpty());
  }
}

TEST_F(DeckStructure, TheTailOfALongLineIsNoCard) {
  // The line is longer than what is kept of a comment, and the rest is all digits. Taken as a line
  // of its own, it would read as another node.
  const BlockModel& model = Read("/NODE\n1\n#" + std::string(5000, '7') + "\n");
  EXPECT_THAT(NodeIds(), ElementsAre(1));
  EXPECT_THAT(model.final_comments.Lines(), ElementsAre(testing::SizeIs(511)));
}

TEST_F(DeckStructure, KeepsOnlyTheCommentsThatPeopleWrote) {
  const BlockModel& model = Read(R"(# dropped with the unknown keyword
/XYZ/1
card
# one
## Tessaloom Version : 2019.1.0.26
## Template Version : SA1-140
#---1----|----2----|
#- 12. CONTROL CARDS
#- A. NODES
$#TQ marker
##<Vexlor_JSON_Export>
##{"tqattributes": 1}
/NODE
##</Vexlor_JSON_Export>
$$INCLUDE_XML_INFO_START
/NODE
$$INCLUDE_XML_INFO_END
### two
/PART/1
1
)");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:8 100210"));
  // Rulers, numbered headings, version lines and tool markers are dropped, and one leading sign is
  // taken off each line that stays. The comments pass over the /NODE that has no cards and reach
  // the part.
  EXPECT_THAT(Instance(type_code::kComponent).GetArray<std::string>("COMMENTS"),
              ElementsAre(" one", "- A. NODES", "$INCLUDE_XML_INFO_START", "$INCLUDE_XML_INFO_END",
                          "## two"));
  ASSERT_EQ(model.comment_blocks.blocks(CommentBlockKind::kExport).size(), 1u);
  // Inside the export block /NODE is text and opens no keyword. The key "tqattributes" is stored
  // as "<xmlattr>".
  EXPECT_EQ(model.comment_blocks.blocks(CommentBlockKind::kExport)[0].text,
            "{\"<xmlattr>\": 1}\n/NODE\n");
  // The version lines are not kept as comments, but their numbers are: 2019 and 1 from the first,
  // 140 from the end of the second.
  const DeckHeaderVersions& versions = model.header_versions;
  EXPECT_EQ(std::tuple(versions.major, versions.minor, versions.template_version),
            std::tuple(2019, 1, 140));
}

TEST_F(DeckStructure, ReadsStateFilesThroughPrivateCopiesThatItRemoves) {
  const ScratchDirectory temporary;
  // Declared after the directory, so the variable is gone before the directory it points to.
  const ScopedVariable variable("TEMP", temporary.path());
  files_.Write("s/a.sta", Gzipped("#QUARION STATE F\n/NODE\n1\n/PART/1\n&LATE\n"));
  files_.Write("a.sta", "/NODE\n2\n");
  // Two different files are both called a.sta, and each must give its own nodes. The part in the
  // first one uses LATE, which the deck declares only after the state files.
  Read(
      "/STATE/STR_FILE\n1\ns/a.sta\n/STATE/STR_FILE\n1\ns/../a.sta\n/STATE/STR_FILE\n0\na.sta\n"
      "/STATE/STR_FILE\n1\nabsent.sta\n/PARAMETER/GLOBAL/INTEGER/1\n\nLATE,4\n");
  EXPECT_THAT(NodeIds(), ElementsAre(1, 2, 2));
  EXPECT_EQ(Instance(type_code::kComponent).Get<ObjectRef>("PROP").id(), 4u);
  // The same file read twice gives its node twice.
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:18 109999", "a.sta:2 100103"));
  EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

TEST_F(DeckStructure, TheBundledDescriptorsReadUnitsAndKeepUnknownLaws) {
  std::string error;
  // The constructor has loaded the small descriptors, so a reload is needed to put the bundled
  // ones in their place.
  ASSERT_TRUE(LoadKernelForProfile("quarion2612", error, {}, /*reload=*/true)) << error;
  Read("/UNIT/3\nmillimetres\n" + Card("", "Mg", "", "mm", "", "s") +
       "/MAT/LAW999/4\nsteel\n1.0 &X\n2.0\n/PROP/TYPE999/5\nskin\n3.0\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:10 100210", "main.qrn:14 100210"));
  EXPECT_EQ(Instance(type_code::kUnit).Get<std::string>("LUNIT"), "mm");
  const NOXPreObject& material = Instance(type_code::kMaterial);
  EXPECT_EQ(std::tuple(material.GetId(), material.GetTitle(), material.Get<std::string>("LAW")),
            std::tuple(4u, "steel", "LAW999"));
  // The cards of an unknown law are kept as written: &X stays text and draws no message, though no
  // such parameter exists.
  EXPECT_THAT(material.GetArray<std::string>("LINES"), ElementsAre("1.0 &X", "2.0"));
  EXPECT_EQ(Instance(type_code::kProperty).GetTitle(), "skin");
}

TEST_F(DeckStructure, ReportsDescriptorsThatCannotBeLoaded) {
  // No deck is read here, so the list has to be cleared by hand.
  GetQuarionReaderMessages().clear();
  EXPECT_EQ(CreateEmptyBlockModel(2013), nullptr);
  EXPECT_THAT(Messages(), ElementsAre(":0 109001"));
  EXPECT_THAT(MessageTexts(), HasSubstr("quarion2013"));
  // Version 90 has no profile name of its own and uses quarion110, while 2013 above keeps its
  // number and fails to load.
  EXPECT_EQ(MakeBlockProfileName(90), "quarion110");
}

}  // namespace
}  // namespace quarion::test
