/*
 * Reads small decks, written in place, through the keyword reader and compares the resulting
 * objects and messages. A fixture lays out a tree of descriptor files, in which the hierarchy maps
 * keyword names to a type and a format. Read then attaches a deck to the reader, takes its first
 * line as the keyword and lets the format consume the lines that follow. Messages returns what
 * that reading reported, each with its number, file and line. The tests build on this for headers,
 * versions, parameters, field checks, subobjects and references to other entities, where a first
 * reading may be deferred and a second one has to report.
 */
#include "reader/block/keywords/block_reader.hpp"

#include <gmock/gmock.h>

#include "descriptor/kit/descriptor_kit.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/block/lines/format_versions.hpp"
#include "reader/cards/instance_text.hpp"

namespace quarion::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The outer entries set the entity type and the inner ones match the keyword's own words, joined
// by an underscore: /TABLE/1/5 finds TABLE_1, and 5 is left as the id. Several keywords share
// small.cfg, so they differ in type, header or flags and not in their card.
constexpr char kHierarchy[] = R"(
  HIERARCHY { KEYWORD=MAT; TYPE=MAT; USER_NAMES=(MAT);
    HIERARCHY { KEYWORD=M2; USER_NAMES=(MAT_LAW2); FILE="small.cfg"; }
    HIERARCHY { KEYWORD=M0; USER_NAMES=(UNSUPPORTED); FILE="empty.cfg"; } }
  HIERARCHY { KEYWORD=PARTS; TYPE=COMPONENT;
    HIERARCHY { KEYWORD=P1; USER_NAMES=(PART); FILE="small.cfg"; } }
  HIERARCHY { KEYWORD=CURVES; TYPE=CURVE;
    HIERARCHY { KEYWORD=T1; USER_NAMES=(TABLE_1); FILE="small.cfg"; } }
  HIERARCHY { KEYWORD=BOXES; TYPE=BOX;
    HIERARCHY { KEYWORD=B1; USER_NAMES=(ALL); FILE="all.cfg"; }
    HIERARCHY { KEYWORD=B2; USER_NAMES=(NEW); FILE="new.cfg"; }
    HIERARCHY { KEYWORD=B3; USER_NAMES=(OWNER); FILE="owner.cfg"; }
    HIERARCHY { KEYWORD=B4; USER_NAMES=(RAW); FLAGS=(NO_PARAMETERS); FILE="small.cfg"; }
    HIERARCHY { KEYWORD=B5; USER_NAMES=(ANY); FILE="any.cfg"; } }
  HIERARCHY { KEYWORD=GEOS; TYPE=INITIALGEOMETRY;
    HIERARCHY { KEYWORD=G1; USER_NAMES=(INIGEO); FILE="small.cfg"; } }
  HIERARCHY { KEYWORD=SUBS; TYPE=SUBOBJECT;
    HIERARCHY { KEYWORD=S1; USER_NAMES=(ITEM); FILE="item.cfg"; } })";

// Columns 1 to 10 hold I, 11 to 20 hold F and 21 to 40 hold S. Many decks below depend on these
// widths, for instance with 20 blanks before a text for S.
constexpr char kSmall[] = R"(
  ATTRIBUTES { I = VALUE(INT,""); F = VALUE(FLOAT,""); S = VALUE(STRING,""); }
  FORMAT(quarion51) { CARD("%10d%10lg%20s", I, F, S); })";

// The literal ITEM marks the line as belonging to a subobject, so a list without a given length
// can tell where it ends.
constexpr char kItem[] = R"(
  ATTRIBUTES { V = VALUE(INT,""); }
  FORMAT(quarion51) { COMMENT("# item"); CARD("ITEM%6d", V); })";

constexpr char kOwner[] = R"(
  ATTRIBUTES { PART = VALUE(COMPONENT,""); I = VALUE(INT,""); TWO = ARRAY[2](SUBOBJECT,"");
               N = SIZE(""); MORE = ARRAY[N](SUBOBJECT,""); }
  FORMAT(quarion51) {
    CARD("%10d", PART); ASSIGN(I, _GET_ENTITY_VALUE(PART, I));
    SUBOBJECTS(TWO, /SUBOBJECT/ITEM); SUBOBJECTS(MORE, /SUBOBJECT/ITEM); })";

/// The target's type is named by a text of its own.
constexpr char kAny[] = R"(
  ATTRIBUTES {
    TARGET = VALUE(MULTIOBJECT,"") { SUBTYPES = (/BOX, /COMPONENT); }
    TARGET_type = VALUE(STRING,""); I = VALUE(INT,""); }
  FORMAT(quarion51) { CARD("%10d%10s", TARGET, TARGET_type); ASSIGN(I, _GET_ENTITY_VALUE(TARGET, I)); })";

// CARD_PREREAD looks at a line without using it up, so PEEK and the N of the next card both come
// from the same first five columns. PEEK then chooses the branch of the if further down. K and L
// size the two node lists, whereas M is counted from the free lines.
constexpr char kEveryKind[] = R"(
  ATTRIBUTES {
    TITLE = VALUE(STRING,""); OPT = VALUE(INT,""); NOTE = VALUE(INT,""); PEEK = VALUE(INT,"");
    N = SIZE(""); M = SIZE(""); K = SIZE(""); L = SIZE(""); DIR = VALUE(INT,""); X = VALUE(INT,"");
    Y = VALUE(INT,""); Z = VALUE(INT,""); D1 = VALUE(INT,""); D2 = VALUE(INT,"");
    ISF = VALUE(BOOL,""); VAL = VALUE(FLOAT,""); FCT = VALUE(CURVE,""); NEG = VALUE(BOOL,"");
    OBJ = VALUE(NODE,""); IST = VALUE(BOOL,""); NUM = VALUE(INT,""); TXT = VALUE(STRING,"");
    COND = VALUE(FLOAT,""); KEY = VALUE(INT,""); TWICE = VALUE(INT,""); HAS = VALUE(BOOL,"");
    LAST = VALUE(INT,""); SUB = VALUE(SUBOBJECT,""); ROW = ARRAY[2](INT,"");
    LST = ARRAY[N](FLOAT,""); PAIRS = ARRAY[4](INT,""); ROWS = ARRAY[N](INT,"");
    IN = ARRAY[K](NODE,""); OUT = ARRAY[L](NODE,""); FREE = ARRAY[M](INT,""); }
  FORMAT(quarion2612) {
    HEADER("/ALL/%d/%s", _ID_, APPEND_OPTIONS([OPT(2), "WIDE"]));
    CARD("%-100s", TITLE);
    COMMENT("# plain");
    COMMENT("#note%5d", NOTE);
    CARD_PREREAD("%5d", PEEK);
    CARD("%5d%5d%5d%5s%5s%5s%5d", N, K, L, _BLANK_, DIRECTION(RADIO, DIR),
         DIRECTION(FLAGS, X, Y, Z), DIGITS(D1, D2));
    CARD("GO%8lg%5d%5s%5lg%5d", SCALAR_OR_FUNCTION(ISF, VAL, FCT), FLAGGED_OBJECT(OBJ, NEG),
         SCALAR_OR_STRING(IST, NUM, TXT), CELL_COND(if (N == 2) COND; else _BLANK_;), CELL_LIST(ROW));
    BLANK;
    FF_CARD("%d", KEY);
    if (PEEK == 2) { CARD("%s", NAME_VALUE([KEY, "key"], "=", " ")); } else { BLANK; BLANK; }
    ASSIGN(TWICE, _MUL(KEY, 2));
    LIST("%10lg", LST);
    CELL_LIST(2, "%5d", CELL_PAIR(PAIRS));
    CARD_LIST(N) { CARD("%5d", ROWS); }
    OBJECT_LIST("%5d", IN, OUT);
    SUBOBJECTS(SUB, /SUBOBJECT/ITEM);
    FREE_CELL_LIST(M, "%5d", FREE);
    FREE_CARD(HAS, "%5d", LAST); })";

// Signs and letters carry meaning in these fields. In the GO line, -11 stands for function 11 in
// place of a value, and -12 for object 12 with its flag set. Y is direction 2, ZX sets the flags Z
// and X, and 45 is split into the digits 4 and 5. In 41, -42, 43 the negative id goes to the
// second list. The comment between 31 and 32 must not end the list of rows.
constexpr char kEveryKindDeck[] = R"(/ALL/9/WIDE
Every kind
#note   17
    2    2    1    0    Y   ZX   45
GO     -11  -12  abc  0.5    6    7
skipped
key=21
       1.5       2.5
    1    2    3    4
   31
$ between rows
   32
   41  -42   43
ITEM    51
   61   62
   63
   71
)";

// The order of the members matters, since they are built in the order they are declared: the
// factory takes the table and the parameters, and the reader keeps to the message list, so these
// stand before them.
class BlockKeyword : public testing::Test {
 protected:
  BlockKeyword() {
    // The descriptor tree is loaded before any deck is read, because keywords are looked up in it.
    // The message texts and the base of their numbers follow, and give numbers such as 109999.
    tree_.Load();
    LoadReaderMessageFile(messages_, ReaderMessageFilePath());
    messages_.idBase = kReaderMessageIdBase;
  }

  /// Reads the first keyword of `deck`.
  PreObjectPtr Read(std::string_view deck, bool second_reading = false, int version = 2612) {
    // Starts from an empty list, so that Messages covers the latest reading alone.
    messages_.clear();
    file_ = NOXInputFile::FromText("deck.qrn", deck);
    // ReadLine hands out a view, and the reader goes on to read more lines, so the keyword line is
    // copied. A deck must have at least one line.
    const std::string keyword_line(*file_->ReadLine());
    reader_.SetDeckVersion(version);
    reader_.Attach(file_.get(), /*include_id=*/4);
    // With second_reading set, a name that is still unknown is reported. Without it, the keyword
    // is marked as deferred and no message is given.
    reader_.data_reader().BeginKeyword(second_reading);
    PreObjectPtr instance = reader_.ReadKeywordObject(&factory_, keyword_line);
    // Each deck here is a read of its own, which ends with the counts.
    reader_.TellFaultCounts();
    return instance;
  }

  bool IsDeferred() { return reader_.data_reader().IsDeferred(); }

  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const zwReaderMessage& message : messages_) {
      // A message reads like "100102 deck.qrn:2 text", which lets a test check number, place and
      // wording with one substring each.
      texts.push_back(
          Printf("%u %s:%u %s", message.id, message.fileName, message.line, message.text));
    }
    return texts;
  }

  FixtureTree tree_{{
      {"quarion2612/data_hierarchy.cfg", kHierarchy},
      {"quarion110/small.cfg", kSmall},
      {"quarion110/item.cfg", kItem},
      {"quarion110/owner.cfg", kOwner},
      {"quarion110/any.cfg", kAny},
      {"quarion110/all.cfg", kEveryKind},
      {"quarion110/empty.cfg", "FORMAT(quarion51) { COMMENT(\"#\"); }"},
      {"quarion110/new.cfg", "FORMAT(quarion2022) { COMMENT(\"#\"); }"},
  }};
  zwReaderMessageList messages_;
  SampleParameters parameters_;
  KeywordTable table_;
  KdModelFactory_t factory_{table_, &parameters_};
  QuarionBlkReader reader_{messages_};
  // Owns the input while the reader works on a plain pointer to it, and lets a test see which line
  // comes next after a reading.
  std::unique_ptr<NOXInputFile> file_;
};

TEST_F(BlockKeyword, ReadsADescriptorWithEveryKindOfCardAndCell) {
  // The appended comment stands above the next keyword and belongs to it. The last check of this
  // test expects it to be the next line, so the free cards at the end must give back what they
  // looked at.
  const PreObjectPtr all = Read(kEveryKindDeck + std::string("# of the next\n/PART/1\n"));
  ASSERT_TRUE(all);
  EXPECT_THAT(Messages(), IsEmpty());
  // Attributes come in the order of their names, with references as #id. TWICE=42 is computed from
  // KEY=21, and M=3 is counted from 61, 62 and 63, while the last line is left to the free card as
  // LAST=71.
  EXPECT_EQ(InstanceText(*all),
            "COND=0.5 D1=4 D2=5 DIR=2 FCT=#11 FREE=[61,62,63] HAS=true IN=[#41,#43] ISF=true "
            "IST=true K=2 KEY=21 L=1 LAST=71 LST=[1.5,2.5] M=3 N=2 NEG=true NOTE=17 OBJ=#12 OPT=2 "
            "OUT=[#42] PAIRS=[1,2,3,4] PEEK=2 ROW=[6,7] ROWS=[31,32] SUB=#1 TWICE=42 TXT='abc' "
            "VAL=0 X=1 Y=0 Z=1");
  EXPECT_EQ(all->GetTitle(), "Every kind");
  EXPECT_EQ(all->GetId(), 9u);
  EXPECT_EQ(all->Get<ObjectRef>("FCT").type(), kdTypeName(type_code::kCurve));
  EXPECT_EQ(InstanceText(*all->GetSubObjects().at(0)), "V=51");
  EXPECT_EQ(file_->ReadLine(), "# of the next");
}

TEST_F(BlockKeyword, ReportsAKeywordCutOffBeforeAnyOfItsNeededLines) {
  const std::string_view deck = kEveryKindDeck;
  // Cuts the deck after each line in turn, from the keyword line up to the one before ITEM. The
  // lines from there to the end are left out of the cuts.
  for (std::size_t end = 0; (end = deck.find('\n', end) + 1) <= deck.find("ITEM");) {
    // Three things can follow the cut: the end of the file, another keyword or an include
    // directive. Each must end the keyword without being taken for a card.
    for (const std::string next : {"", "/PART/1", "#include more"}) {
      SCOPED_TRACE(std::string(deck.substr(0, end)) + next);
      // An object is still made from the lines that were there, and the message comes with it.
      ASSERT_TRUE(Read(std::string(deck.substr(0, end)) + next));
      EXPECT_THAT(Messages(), testing::Contains(testing::StartsWith("109999 deck.qrn:")));
      std::optional<std::string_view> line = file_->ReadLine();
      // When the cut falls right after "$ between rows", that comment is given back together with
      // the line below it, so it comes first.
      if (line && line->starts_with('$')) line = file_->ReadLine();
      EXPECT_EQ(line.value_or(""), next);
    }
  }
}

TEST_F(BlockKeyword, TakesKeywordLinesApart) {
  // Gives the keyword a title line and an empty line, and puts what was learnt from the header
  // into one text. A keyword that is not in the hierarchy yields no object, and so "none".
  const auto header = [this](const std::string& line, int version = 2612) -> std::string {
    const PreObjectPtr object = Read(line + "\n  Steel\n\n", false, version);
    if (!object) return "none";
    return Printf("%s %s %u %u '%s' %s", object->GetKernelFullType(), object->GetInputFullType(),
                  object->GetId(), object->GetUnitId(), object->GetTitle(),
                  object->GetIdParameterName());
  };
  // The number after the id is a unit in version 2612 but is not read as one in version 51, where
  // it gives 0. In version 44 the rest of the keyword line is the title and replaces the line
  // below, with its slash turned into a blank.
  EXPECT_EQ(header("/MAT/LAW2/7/2"), "/MATERIAL/MAT_LAW2 /MAT/LAW2 7 2 'Steel' ");
  EXPECT_EQ(header("/MAT/LAW2/7/2", 51), "/MATERIAL/MAT_LAW2 /MAT/LAW2 7 0 'Steel' ");
  EXPECT_EQ(header("/MAT/LAW2/7/old/steel", 44), "/MATERIAL/MAT_LAW2 /MAT/LAW2 7 0 'old steel' ");
  // An id given as a parameter is replaced by its value, 3, and the name P is kept beside it.
  EXPECT_EQ(header("/MAT/LAW2/&P"), "/MATERIAL/MAT_LAW2 /MAT/LAW2 3 0 'Steel' P");
  // An unlisted law falls back to the UNSUPPORTED entry and keeps its id, so it is not lost as an
  // unknown keyword would be.
  EXPECT_EQ(header("/MAT/LAW99/5"), "/MATERIAL/UNSUPPORTED /MAT/LAW99 5 0 'Steel' ");
  EXPECT_EQ(header("/PART/12"), "/" + kdTypeName(type_code::kComponent) + "/PART /PART 12 0 '' ");
  // INIGEO gets the id 0 although 5 is written in its header.
  EXPECT_EQ(header("/INIGEO/5"), "/INITIALGEOMETRY/INIGEO /INIGEO 0 0 '' ");
  EXPECT_EQ(header("/TABLE/1/5"),
            "/" + kdTypeName(type_code::kCurve) + "/TABLE_1 /TABLE/1 5 0 '' ");
  for (const char* unknown : {"/XYZ/1", "/", "//", "/5"}) EXPECT_EQ(header(unknown), "none");
  EXPECT_THAT(Messages(), IsEmpty());
}

/// The format's own line loop, which takes the end of the file for an error when asked to.
class ListeningReader : public KdReadD005X_t {
 public:
  ListeningReader() : KdReadD005X_t(2612) {}
  // Keeps the severity in front of the text, so that one comparison checks both.
  void Display(ReadSeverity severity, std::string_view text) override {
    heard.push_back(Printf("%d %s", static_cast<int>(severity), text));
  }
  std::vector<std::string> heard;
};

TEST(BlockLineLoop, SkipsCommentsGivesLinesBackAndReportsTheEnd) {
  // The process loads the message texts once, at the first message after they are found: load
  // them here, so that the message reads the same whichever test ran first.
  UseBundledMessages();
  ListeningReader reader;
  // Before a file is attached there is no name, and the line number is the largest 32-bit value,
  // which is -1 as an unsigned number.
  EXPECT_EQ(std::pair(reader.GetFileName(), reader.GetLineNumber()),
            std::pair(std::string_view(), 4294967295u));
  EXPECT_EQ(reader.ReadLine(/*follow_end=*/true, /*interpret=*/true), std::nullopt);

  const auto file = NOXInputFile::FromText("deck.qrn", "a\n# c\n$ d\nb\n");
  reader.Attach(file.get());
  reader.StartCollecting(/*clear_first=*/true);
  EXPECT_EQ(reader.ReadLine(true, true), "a");
  EXPECT_EQ(reader.ReadLine(true, true), "b");
  EXPECT_EQ(reader.GetLineNumber(), 4u);
  reader.RewindLine();
  // The comments above the line go back with it.
  EXPECT_EQ(reader.StopCollecting(), "a\n");
  // With interpret off, comments are returned like any other line, which shows where the rewind
  // has put the reader.
  EXPECT_EQ(reader.ReadLine(false, /*interpret=*/false), "# c");
  EXPECT_EQ(reader.ReadLine(false, false), "$ d");
  EXPECT_EQ(reader.ReadLine(true, true), "b");
  EXPECT_EQ(reader.GetLineNumber(), 4u);

  reader.heard.clear();
  // The end of the file is silent here, as no further line was required. The same call with
  // follow_end set reports it with severity 3.
  EXPECT_EQ(reader.ReadLine(/*follow_end=*/false, true), std::nullopt);
  EXPECT_THAT(reader.heard, IsEmpty());
  EXPECT_EQ(reader.ReadLine(/*follow_end=*/true, true), std::nullopt);
  // The end of the file, an error, as one message, which carries its place.
  EXPECT_THAT(reader.heard, ElementsAre("3 The file ends in the middle of a keyword"));
}

TEST_F(BlockKeyword, KnowsTheLinesAndFieldsOfEachVersion) {
  // The pairs stand on both sides of each step: 39 and 40, 49 and 50, 89 and 90. A deck version
  // without an index of its own takes that of the step below it, so 49 has the 9 of 40.
  const std::pair<int, int> indexes[] = {{39, 0},     {40, 9},     {49, 9},     {50, 13},
                                         {89, 13},    {90, 16},    {2016, 36},  {2017, 38},
                                         {2019, 42},  {2020, 44},  {2611, 50},  {2612, 51}};
  for (const auto& [deck_version, index] : indexes) {
    EXPECT_EQ(GetVersionIndex(deck_version), index) << deck_version;
  }
  for (const auto& [deck_version, width, index] :
       {std::tuple(44, 8, 9), std::tuple(51, 10, 13), std::tuple(2612, 10, 51)}) {
    reader_.SetDeckVersion(deck_version);
    EXPECT_EQ(reader_.field_width(), width);
    // A line has ten fields, so it is 80 columns long with fields of 8 and 100 columns long with
    // fields of 10.
    EXPECT_EQ(reader_.data_reader().line_length(), 10 * width);
    EXPECT_EQ(reader_.data_reader().version(), index);
  }
}

TEST_F(BlockKeyword, CountsKeywords) {
  reader_.CountKeyword("NODE", 12, 0, "/NODE");
  reader_.CountKeyword("PART", 1, 0, "/PART/1");
  reader_.CountKeyword("PART", 1, 0, "/PART/2");
  // The 7 groups the transforms, and the table keeps the place of each id in its group: id 3 came
  // first and has 0, id 4 has 1.
  reader_.CountKeyword("TRANSFORM", 1, 7, "/TRANSFORM/TRA/3");
  reader_.CountKeyword("TRANSFORM", 1, 7, "/TRANSFORM/ROT/4");
  // A unit keyword counts twice.
  reader_.CountKeyword("UNIT", 1, 0, "/UNIT/2");
  EXPECT_EQ(reader_.transform_table().at(7), (std::map<int, int>{{3, 0}, {4, 1}}));
  // Drops whatever the counting itself reported, so that the list below holds just the printed
  // counts.
  messages_.clear();
  reader_.PrintKeywordCounts();
  std::vector<std::string> texts;
  for (const zwReaderMessage& message : messages_) texts.push_back(message.text.str());
  EXPECT_THAT(texts, ElementsAre("NODE      : 12", "PART      : 2", "TRANSFORM : 2", "UNIT      : 2"));
}

// As a card's id is: "/PART/1x" is no part 1, nor "/MAT/LAW2/2a" a keyword of its own.
TEST_F(BlockKeyword, RefusesAnIdThatNoIdCanHold) {
  // The starter takes ids as signed 32-bit integers: 3000000000 would reach it as -1294967296.
  // No entity has a negative id: -3 would reach it as such, and stand here for 4294967293.
  const struct {
    const char* line;
    const char* word;
  } kRefused[] = {
      {"/PART/2147483648", "2147483648"},    {"/PART/3000000000", "3000000000"},
      {"/PART/4294967297", "4294967297"},    {"/PART/-2147483649", "-2147483649"},
      {"/PART/99999999999999999999", "99999999999999999999"},
      {"/PART/1x", "1x"},                    {"/PART/1.5", "1.5"},
      {"/PART/-2a", "-2a"},                  {"/PART/1/2x", "2x"},
      {"/MAT/LAW2/2a", "2a"},                {"/MAT/LAW2/7/.5", ".5"},
      {"/PART/-3", "-3"},                    {"/MAT/LAW2/-5", "-5"},
      {"/PART/1/-2", "-2"},                  {"/PART/-1", "-1"},
  };
  for (const auto& [line, word] : kRefused) {
    SCOPED_TRACE(line);
    // The keyword makes nothing: a part 0 or 1 would be served in its place.
    EXPECT_FALSE(Read(Printf("%s\n1\n", line)));
    EXPECT_THAT(Messages(), testing::ElementsAre(testing::AllOf(
                                HasSubstr("100110 deck.qrn:1"), HasSubstr(Printf(": %s", word)))));
  }
  // The largest signed 32-bit number is still taken, one less than the first refused case.
  EXPECT_EQ(Read("/PART/2147483647\n1\n")->GetId(), 2147483647u);
  EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(BlockKeyword, ChoosesTheFormatOfTheDeckVersion) {
  KdDescriptor_t descriptor;
  for (const int version : {11, 13, 19, 20, 46}) descriptor.addFileFormat(version, {});
  // The numbers on the right are format indexes. A deck of 2021 goes back to 20 and not forward to
  // 46. The choice is not simply the highest index below the deck's: 50 takes 13, but 51 and 100
  // take 11.
  const std::pair<int, int> choices[] = {{2612, 46}, {2021, 20}, {111, 20}, {110, 19},
                                         {100, 11},  {51, 11},   {50, 13},  {44, 11}};
  for (const auto& [deck_version, version] : choices) {
    EXPECT_EQ(ChooseBlockFormat(descriptor, deck_version).format, descriptor.getFileFormat(version))
        << deck_version;
  }
  // The one format here is newer than the deck, and is used all the same with a warning, so the
  // keyword is not dropped.
  EXPECT_TRUE(Read("/NEW/1\n", false, 2020));
  EXPECT_THAT(Messages(),
              ElementsAre(testing::AllOf(HasSubstr("109998"), HasSubstr("version 2022"))));
}

// A deck of an older version that gives many instances of a keyword newer than it is told so at
// the first, with the count of all; a single one is told as before.
TEST_F(BlockKeyword, TellsAKeywordNewerThanTheDeckAtItsFirstInstanceWithTheirCount) {
  // Read would tell the counts after a single keyword. This test therefore drives the reader
  // itself, so that one message can cover the three instances.
  file_ = NOXInputFile::FromText("deck.qrn", "/NEW/1\n/NEW/2\n/NEW/3\n/PART/1\n1\n");
  reader_.SetDeckVersion(2020);
  reader_.Attach(file_.get(), /*include_id=*/4);
  // The loop works because each keyword stops before the next keyword line, which this call then
  // picks up.
  while (const std::optional<std::string_view> line = file_->ReadLine()) {
    const std::string keyword_line(*line);
    reader_.data_reader().BeginKeyword(false);
    EXPECT_TRUE(reader_.ReadKeywordObject(&factory_, keyword_line)) << keyword_line;
  }
  reader_.TellFaultCounts();
  EXPECT_THAT(Messages(), ElementsAre("100358 deck.qrn:1 Keyword /NEW is newer than the deck, and "
                                      "is read in the format of version 2022; it and the other "
                                      "instances of the keyword, 3 in all, are read so. They stand at line 1, at "
                                      "line 2 and at line 3."));
}

TEST_F(BlockKeyword, SubstitutesParametersWithoutMovingOtherFields) {
  const auto values = [this](const std::string& keyword, const char* i, const char* f,
                             const char* s) {
    // Lays the three fields out in their columns of 10, 10 and 20, and returns the attributes that
    // were read.
    return InstanceText(*Read(keyword + Printf("\n%-10s%10s%-20s\n", i, f, s)));
  };
  // A field that is a parameter as a whole keeps its source text after a tilde beside the value,
  // with the sign for -&R. In the next case parameters are mixed with other text, and just the
  // result is kept.
  EXPECT_EQ(values("/PART/1", "&P", "-&R", "&W"), "F=-1.5 F~-&R I=3 I~&P S='web' S~&W");
  EXPECT_EQ(parameters_.last_include_id, 4u);
  // The dollar sign ends a name: 1&P$0 is 1, then 3, then 0, which makes 130. In the text, 1.5 and
  // 3 end up side by side as 1.53.
  EXPECT_EQ(values("/PART/1", "1&P$0", "2", "a_&W$_&R&P"), "F=2 I=130 S='a_web_1.53'");
  // An ampersand followed by a blank starts no parameter name and stays as it is. RAW keeps even a
  // known name unreplaced, because its entry in the hierarchy carries NO_PARAMETERS.
  EXPECT_EQ(values("/PART/1", "", "", "nuts & bolts"), "S='nuts & bolts'");
  EXPECT_EQ(values("/RAW/1", "", "", "R&D &W"), "S='R&D &W'");
  EXPECT_FALSE(IsDeferred());
  EXPECT_THAT(Messages(), IsEmpty());
}

// As the node and element cards are; a lone text field keeps its commas.
TEST_F(BlockKeyword, SplitsACardLineAtItsCommas) {
  EXPECT_EQ(InstanceText(*Read("/PART/1\n7, 2.5 ,web\n")), "F=2.5 I=7 S='web'");
  EXPECT_EQ(InstanceText(*Read("/PART/1\n,,web\n")), "S='web'");
  EXPECT_EQ(InstanceText(*Read("/PART/1\n&P,-&R,&W\n")), "F=-1.5 F~-&R I=3 I~&P S='web' S~&W");
  const std::string every_kind = Replaced(kEveryKindDeck, "Every kind", "Every, kind");
  EXPECT_EQ(Read(every_kind)->GetTitle(), "Every, kind");
  EXPECT_THAT(Messages(), IsEmpty());
}

// A field that holds more than its number is refused, and keeps its default: "210 0.3" is neither
// 210 nor 2100.3, and "7.85x-6" no 7.85.
TEST_F(BlockKeyword, RefusesAFieldThatHoldsTextAfterItsNumber) {
  EXPECT_EQ(InstanceText(*Read("/PART/1\n         7   210 0.3\n")), "I=7 S=''");
  EXPECT_THAT(Messages(), ElementsAre(testing::AllOf(HasSubstr("100102 deck.qrn:2"),
                                                     HasSubstr("210 0.3 in field F of /PART 1"))));
  // An integer field the same.
  EXPECT_EQ(InstanceText(*Read("/PART/1\n     7 2.5\n")), "S=''");
  EXPECT_THAT(Messages(), ElementsAre(testing::AllOf(HasSubstr("100101 deck.qrn:2"),
                                                     HasSubstr("7 2.5 in field I of /PART 1"))));
  // Exponents written the Fortran ways, blanks around the number, and references are whole.
  for (const char* field : {"  1.5D-3  ", "    1.5-3", "   &R    ", "-&R", "-2.5E+01"}) {
    SCOPED_TRACE(field);
    // The first field is a valid 7, so a message could come from the second field alone.
    Read(Printf("/PART/1\n         7%10s\n", field));
    EXPECT_THAT(Messages(), IsEmpty());
  }
  // Between commas too, where a field ends at the next blank or comma.
  const struct {
    const char* line;
    const char* values;
    const char* told;
    // The message number for real fields; rows where an integer field is at fault give 100101 in
    // its place.
    const char* number = "100102";
  } kFreeLines[] = {
      {"7,7.85x-6", "I=7 S=''", "7.85x-6 in field F of /PART 1"},
      // An exponent cut short leaves no number: 7.85 would be a million times 7.85e-6.
      {"7,7.85e-", "I=7 S=''", "7.85e- in field F of /PART 1"},
      {"7,7.85D", "I=7 S=''", "7.85D in field F of /PART 1"},
      // Text with no number is the same fault, under the same message.
      {"7,abc", "I=7 S=''", "abc in field F of /PART 1"},
      {"x,1.0", "F=1 S=''", "x in field I of /PART 1", "100101"},
      {"7x,1.0", "F=1 S=''", "7x in field I of /PART 1", "100101"},
      {"7.5,1.0", "F=1 S=''", "7.5 in field I of /PART 1", "100101"},
      // An integer written as a real is whole.
      {"7.,1.0", "F=1 I=7 S=''", nullptr},
      {"1.5e1,1.0", "F=1 I=15 S=''", nullptr},
  };
  for (const auto& [line, values, told, number] : kFreeLines) {
    // A null told marks a line that must read without a message. "7." and "1.5e1" are whole
    // numbers in value, 7 and 15, while 7.5 is refused for an integer.
    SCOPED_TRACE(line);
    EXPECT_EQ(InstanceText(*Read(Printf("/PART/1\n%s\n", line))), values);
    if (told) {
      EXPECT_THAT(Messages(), ElementsAre(testing::AllOf(
                                  HasSubstr(Printf("%s deck.qrn:2", number)), HasSubstr(told))));
    } else {
      EXPECT_THAT(Messages(), IsEmpty());
    }
  }
}

TEST_F(BlockKeyword, DefersWhatIsNotKnownYetAndReportsItTheSecondTime) {
  const struct {
    std::string deck;
    std::string message;
    std::string names = "not defined";
  } decks[] = {
      {"/PART/1\n&LATE\n", "100106 deck.qrn:2", "LATE in field I of /PART 1 is not defined"},
      // A text is kept as written, and the warning names its field and entity.
      {"/PART/1\n" + std::string(20, ' ') + "R&LATE\n", "109998 deck.qrn:2",
       "not defined, and is kept as it is written: R&LATE in field S of /PART 1"},
      {"/OWNER/1\n\nITEM &LATE\nITEM     2\n", "100106 deck.qrn:3"},
  };
  for (const auto& [deck, message, names] : decks) {
    SCOPED_TRACE(deck);
    // The name must be unknown again for each deck, because the end of the previous round has
    // declared it.
    parameters_.declared.erase("LATE");
    // The first reading stays silent, since the name may be defined further on. It just leaves the
    // mark that a second reading is needed.
    Read(deck);
    EXPECT_TRUE(IsDeferred());
    EXPECT_THAT(Messages(), IsEmpty());

    // Now the name counts as undefined for good: the same text gives one message and is not
    // deferred again, which would go on without end.
    Read(deck, /*second_reading=*/true);
    EXPECT_FALSE(IsDeferred());
    EXPECT_THAT(Messages(), ElementsAre(testing::AllOf(HasSubstr(message), HasSubstr(names))));

    // Once the name has a value, the second reading succeeds without a trace of the earlier
    // failure.
    parameters_.declared["LATE"] = parameters_.declared["P"];
    Read(deck, /*second_reading=*/true);
    EXPECT_THAT(Messages(), IsEmpty());
  }
}

TEST_F(BlockKeyword, ReadsSubobjectsAndValuesOfOtherEntities) {
  // The part has to be in the table that the factory works with before the owner is read, as I=77
  // is fetched from it.
  table_.Add(type_code::kComponent, Read("/PART/5\n        77\n"));
  const PreObjectPtr owner = Read("/OWNER/1\n5\nITEM 1\nITEM 2\nITEM 3\n#\nITEM 4\n/PART/2\n");
  EXPECT_FALSE(IsDeferred());
  // The first two items fill TWO and the rest go to MORE, across the comment line, until /PART/2
  // ends the list. The items are numbered 1 to 4 in the order they are read.
  EXPECT_EQ(InstanceText(*owner), "I=77 MORE=[#3,#4] N=2 PART=#5 TWO=[#1,#2]");
  EXPECT_EQ(InstanceText(*owner->FindSubObjectById(4)), "V=4");

  Read("/OWNER/2\n5\nITEM &LATE\n");
  // An unknown name inside an item defers the whole owner, as its items are read along with it.
  EXPECT_TRUE(IsDeferred());

  table_.Add(type_code::kBox, Read("/RAW/5\n        66\n"));
  EXPECT_EQ(InstanceText(*Read("/ANY/1\n         5      /BOX\n")),
            "I=66 TARGET=#5 TARGET_type='/BOX'");
  EXPECT_EQ(InstanceText(*Read("/ANY/2\n         5/COMPONENT\n")),
            "I=77 TARGET=#5 TARGET_type='/COMPONENT'");
  Read("/ANY/3\n         5     /NODE\n");
  EXPECT_TRUE(IsDeferred());
}

TEST_F(BlockKeyword, ChecksUnitDirectivesOnceEach) {
  // The directives start with # and stand where comments may, so the card after them is still read
  // and gives I=8.
  const PreObjectPtr part = Read(
      "/PART/1\n#/UNIT/MASS/kg\n#/UNIT/MASS/2.5\n#/UNIT/WEIGHT/kg\n#/UNIT/TIME/kg\n#/UNIT/3\n8\n");
  EXPECT_EQ(part->GetIntValue("I"), 8);
  std::vector<std::string> texts = Messages();
  // Leaves out the messages that tell a place with "At line", which keeps the list to one entry
  // for each fault found.
  std::erase_if(texts, [](const std::string& text) { return Contains(text, "At line"); });
  EXPECT_THAT(texts, ElementsAre(HasSubstr("not a number"), HasSubstr("WEIGHT"),
                                 HasSubstr("not a unit of TIME"), HasSubstr("/UNIT/3 is unknown")));

  Read("/PART/1\n#/UNIT\n/PART/2\n");
  // Other messages may come as well, since the keyword ends without its card, but the faulty
  // directive must be reported exactly once.
  EXPECT_THAT(Messages(), testing::Contains(HasSubstr("names neither")).Times(1));
}

}  // namespace
}  // namespace quarion::test
