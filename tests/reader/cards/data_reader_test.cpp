/*
 * Feeds short hand-written decks to NOXIDataReader and compares the filled instance, printed as
 * text, and the messages raised with what is expected. Reading joins the shared attribute block to
 * a card description, parses both into a descriptor, opens the deck text as a file, attaches it to
 * the context and lets the reader fill the instance. Check runs tables of cases, with a fresh
 * Reading for each, then looks at the next unread line to prove that the reader stopped in the
 * right place. Tests that need another line length, reader type or keyword line use Reading
 * directly.
 */
#include "reader/cards/data_reader.hpp"

#include <gmock/gmock.h>

#include "descriptor/kit/descriptor_kit.hpp"
#include "descriptor/model/input_versions.hpp"
#include "reader/cards/instance_text.hpp"

namespace quarion::test {
namespace {

using ::testing::HasSubstr;

constexpr char kAttributes[] = R"(
  ATTRIBUTES {
    I = VALUE(INT,""); J = VALUE(INT,""); K = VALUE(INT,""); U = VALUE(UINT,""); B = VALUE(BOOL,"");
    F = VALUE(FLOAT,""); G = VALUE(FLOAT,""); S = VALUE(STRING,""); T = VALUE(STRING,"");
    TITLE = VALUE(STRING,""); O = VALUE(CURVE,""); N = SIZE(""); M = SIZE("");
    XS = ARRAY[N](FLOAT,""); YS = ARRAY[N](FLOAT,""); BS = ARRAY[N](BOOL,""); SS = ARRAY[N](STRING,"");
    OS = ARRAY[N](NODE,""); PS = ARRAY[M](NODE,""); AS = ARRAY[M](INT,""); CS = ARRAY[M](INT,"");
    IS = ARRAY[3](INT,""); GRID = ARRAY[N][M](INT,"");
    if (I == 1) ONE = VALUE(INT,""); else OTHER = VALUE(INT,""); }
  GUI(COMMON) { RADIO(T) { ADD("FAST", "Fast"); } }
)";

/// A format with '*' keywords, '$' comments and comma-separated lines.
struct CommaSyntax : ISyntaxInfos {
  // An empty line is neither a comment nor a keyword here, so it reaches the reader as a card of
  // blank fields; the list cases with blank lines rely on this.
  bool IsCommentLine(std::string_view line) const override { return line.starts_with('$'); }
  bool IsKeywordLine(std::string_view line) const override { return line.starts_with('*'); }
  // One comma anywhere is enough, so a text such as "f(a, b)" also makes its line free-format. The
  // cases expect a text field that comes last on the card to keep such commas.
  bool IsFreeFormatLine(std::string_view line) const override { return Contains(line, ","); }
};

/// Records each message with the place that a reader gives it: the current file and line.
struct RecordingContext : NOXIReadContext {
  void Display(ReadSeverity severity, std::string_view text) override {
    // The place is taken at the moment of the report, while the context still stands on the line
    // concerned. A severity other than kError is labelled as a warning.
    messages.push_back(Printf("%s:%u: %s%s", GetFileName(), GetLineNumber(),
                              severity == ReadSeverity::kError ? "error: " : "warning: ", text));
  }
  std::vector<std::string> messages;
};

struct WideReader : NOXIDataReader {
  using NOXIDataReader::NOXIDataReader;
  // Doubles the width whatever the line length is, so "%5d" covers ten columns.
  int EffectiveFieldWidth(int width, int /*line_length*/) const override { return 2 * width; }
};

struct Case {
  std::string cards;
  std::string deck;  ///< A keyword line follows it, unless it ends in "EOF".
  // The text that InstanceText gives: attributes in alphabetical order, "#" before an object id,
  // and "~" before the parameter reference kept beside a value.
  std::string values;
  // Fragments of the expected messages, in the order they are raised. Left out, the case demands
  // that nothing is reported.
  std::vector<std::string> messages = {};
};

/// One keyword read from 40-column lines.
struct Reading {
  // The default of 40 columns decides how many items fit on a fixed line in the cases: two of
  // "%20lg", eight of "%5lg".
  template <typename Reader = NOXIDataReader>
  void Read(const std::string& cards, const std::string& deck, int line_length = 40) {
    UseBundledMessages();
    // The inner parentheses make a std::string first; without them two character arrays would be
    // added, which does not compile. The format name must agree with the input version looked up
    // below.
    descriptor = ParseDescriptor(kAttributes + ("FORMAT(quarion51) { " + cards + " }"));
    // Check searches the messages for this file name.
    file = NOXInputFile::FromText("deck.k", deck);
    // The context gets a plain pointer while this object keeps ownership, so the file is still
    // there when Check reads on from it.
    context.Attach(file.get());
    Reader reader(context, syntax, line_length);
    reader.ReadFileFormat(*descriptor->getFileFormat(input_version::kQuarion51), *instance,
                          &factory, *descriptor);
  }

  CommaSyntax syntax;
  RecordingContext context;
  // Supplies the parameters named in the decks: the cases show &P giving 3, &R giving 1.5 and &W
  // giving the text "web", while &LATE has no value yet and reads as 0.
  SampleParameters parameters;
  KeywordTable table;
  // Built from the two members above, which must stay declared before it because members are
  // initialised in declaration order.
  KdModelFactory_t factory{table, &parameters};
  // Exists before Read is called, so a test can prepare it first. The type and the id 7 are what
  // the messages quote.
  PreObjectPtr instance = CreatePreObject("/MAT/SAMPLE", "", "", 7);
  std::unique_ptr<KdDescriptor_t> descriptor;
  std::unique_ptr<NOXInputFile> file;
};

/// Each case must also take all of its lines and leave the next keyword's alone.
void Check(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards + "\n" + c.deck);
    // The suffix is a marker for this test and is stripped before reading. It makes the deck stop
    // at the end of the file instead of at a keyword line.
    const bool is_cut = c.deck.ends_with("EOF");
    Reading reading;
    reading.Read(c.cards, is_cut ? c.deck.substr(0, c.deck.size() - 3) : c.deck + "*NEXT\n");
    EXPECT_EQ(InstanceText(*reading.instance), c.values);
    // ReadLine gives no value at the end of the file, which value_or turns into "EOF". If the
    // reader took a line too few or too many, another text shows up here.
    EXPECT_EQ(reading.file->ReadLine().value_or("EOF"), is_cut ? "EOF" : "*NEXT");
    std::vector<testing::Matcher<std::string>> expected;
    for (const std::string& part : c.messages) {
      expected.push_back(testing::AllOf(HasSubstr("deck.k"), HasSubstr(part)));
    }
    // Compares number and order as well as content, so an extra or repeated message fails the
    // case.
    EXPECT_THAT(reading.context.messages, testing::ElementsAreArray(expected));
  }
}

// A negative number in an unsigned field wraps: -5 becomes 2^32 - 5 = 4294967291, and the object
// id -7 does the same but is also reported. Reals may have a D exponent or none of the letters, so
// 1234567-03 is 1234.567, yet "inf" is refused. "%10s" trims the text while "%-40s" keeps its
// leading blanks. The "%s" in the deck checks that deck text is not taken as a format when it is
// quoted in a message.
TEST(CardReader, ConvertsFixedFields) {
  Check({
      {R"(CARD("%5d%5d%5u%5d%10lg", I, J, U, O, F);)", "   12\n", "I=12 U=0u"},
      // An integer written as a real is read whole, not as the digits before its point.
      {R"(CARD("%8d%8lg%5u", I, J, U);)", "   1.5E3   1.5E3   -5\n", "I=1500 J=1500 U=4294967291u"},
      {R"(CARD("%10lg%10lg", F, G);)", "   1.0D+031234567-03\n", "F=1000 G=1234.567"},
      {R"(CARD("%5d%5lg%5d", I, F, J);)",
       "  a%s  inf    4\n",
       // A refused field is left at its default.
       "J=4",
       {"5 columns does not hold a valid integer (  a%s)", "valid real number (  inf)"}},
      {R"(CARD("%10d%5d", I, O);)",
       "9999999999   -7\n",
       "O=#4294967289",
       {"integer", "negative"}},
      {R"(CARD("%10s%-10s", S, T); CARD("%-40s", SS);)", "     a b  left\n  x, y\n",
       "S='a b' SS='  x, y' T='left'"},
      {R"(CARD("%5d", B); if (B == TRUE) { CARD("%5d", I); })", "    1\n    2\n", "B=1 I=2"},
  });
}

TEST(CardReader, ConvertsFreeFields) {
  Check({
      {R"(CARD("%5d%10lg%10lg%5d%5d", I, F, G, J, K);)", "1,1.23456789E+05,, ,5\n",
       "F=123456.789 I=1 K=5"},
      {R"(CARD("%5d%5s%5d", I, S, J);)", "x, name , 3\n", "J=3 S='name'", {"integer (x)"}},
      {R"(CARD("%5d%-.30s", I, S);)", "1,all of, it\n", "I=1 S='all of, it'"},
      // Between commas a text keeps its blanks.
      {R"(CARD("%5d%-70s", I, S);)", "8,my hinge\n", "I=8 S='my hinge'"},
      {R"(CARD("%5s%5d%5s", S, I, T);)", " a b ,4,c d\n", "I=4 S='a b' T='c d'"},
      {R"(CARD("%10lg%10lg", F, G);)", "1.00000000000000000000000000000000000,2.5e+3\n",
       "F=1 G=2500"},
      // A free field that no cell takes is told, as a fixed one is.
      {R"(CARD("%5d%5d%5d%5d", I, _BLANK_, CELL_COND(if (I==1) J; else K;), F);)", "1,9,22,4\n",
       "F=4 I=1 J=22", {"takes no value: 9"}},
      {R"(CARD("%5d%5d%5d%5d", I, _BLANK_, CELL_COND(if (I==1) J; else K;), F);)", "1,0,22,4\n",
       "F=4 I=1 J=22"},
  });
}

// The value is stored and the reference is recorded beside it, with its sign for a plain number:
// -&P gives I=-3 and I~-&P. An undefined &LATE stores 0 without a message, whereas the text of &W
// is refused as an integer. For objects the sign of the value decides: -&P is -3, so it sets the
// flag B or goes to the second list PS as #3, and &LATE, being 0, goes to OS.
TEST(CardReader, TakesParameterValuesAndRecordsThem) {
  Check({
      {R"(CARD("%5d%10lg%5d", I, F, J);)", "  -&P        &R    4\n", "F=1.5 F~&R I=-3 I~-&P J=4"},
      {R"(CARD("%5d%10lg%5d", I, F, J);)", "&P,-&R,4\n", "F=-1.5 F~-&R I=3 I~&P J=4"},
      {R"(CARD("%5d%5d", I, J);)", "&LATE   &W\n", "I=0 I~&LATE", {"integer"}},
      {R"(CARD("%5d%5d", FLAGGED_OBJECT(O, B), I);)", "  -&P    4\n", "B=true I=4 O=#3 O~-&P"},
      {R"(FREE_OBJECT_LIST("%5d", OS, PS);)", "   &P  -&P&LATE\n",
       "M=1 N=2 OS=[#3,#0] OS[0]~&P OS[1]~&LATE PS=[#3] PS[0]~&P"},
  });
}

TEST(CardReader, DecodesSpecialCells) {
  Check({
      {R"(CARD("%5s", DIRECTION(RADIO, I));)", "   YY\n", "I=22"},
      {R"(CARD("%5s", DIRECTION(RADIO, I, FALSE));)", "   YY\n", "", {"not a direction"}},
      {R"(CARD("%5s", DIRECTION(FLAGS, I, J, K));)", "   ZX\n", "I=1 J=0 K=1"},
      {R"(CARD("%5s", DIRECTION(FLAGS, I, J, K));)", "   XX\n", "", {"not a direction"}},
      {R"(CARD("%5d%5d", I, DIGITS(J, ONE, OTHER, K));)", "    1  456\n", "I=1 J=4 K=6 ONE=5"},
      // Digits are handed out from the last attribute on.
      {R"(CARD("%5d", DIGITS(I, J, K));)", "   23\n", "I=0 J=2 K=3"},
      {R"(CARD("%5lg", SCALAR_OR_OBJECT(B, F, O));)", "  -12\n", "B=true F=0 O=#12"},
      {R"(CARD("%5lg", SCALAR_OR_OBJECT(B, F, O));)", "  2.5\n", "B=false F=2.5"},
      {R"(CARD("%5d", FLAGGED_OBJECT(O, B));)", "  -12\n", "B=true O=#12"},
      {R"(CARD("%8s", SCALAR_OR_STRING(B, F, S));)", "  inflow\n", "B=true S='inflow'"},
      {R"(CARD("%8s", SCALAR_OR_STRING(B, F, S));)", "      &R\n", "B=false F=1.5 F~&R"},
      {R"(CARD("%s", NAME_VALUE([I, "KEY"], [F], [S], "=", " "));)", "KEY=3 .5 FAST word 7\n",
       "F=0.5 I=3 S='word' T='FAST'"},
      // A token that reads as an integer is for an unnamed integer only, even 2.5.
      {R"(CARD("%s", NAME_VALUE([I, "T"], [F], "=", " "));)", "T=3 .5 5 2.5\n", "F=0.5 I=3"},
      {R"(CARD("%10s", APPEND_OPTIONS([I(1), "web"]));)", "        &W\n", "I=1"},
      {R"(CARD("A%s", APPEND_OPTIONS([I({1, 2}), {"_ON", "_OFF"}], [B(TRUE), "_B"]));)",
       "A_B_OFF\n", "B=true I=2"},
      {R"(CARD("%3s", APPEND_OPTIONS([I(1), "_LONG"]));)",
       "_LONG\n",
       "I=1",
       {"do not fit", "cannot be read"}},
  });
}

// Zeros are treated as filler, so 0.0 in an unused place stays silent while 1.5 is reported. On a
// comma line the dropped range begins at the first value that is not zero: 1,0,0,5 names field 4,
// but 1,2,1,7,0 names fields 3 to 5, with the closing zero included.
TEST(CardReader, WarnsOfDataThatNoCellTakes) {
  Check({
      {R"(CARD("%5d%5s", I, _BLANK_);)", "    1  0.0       0.0\n", "I=1"},
      {R"(CARD("%5d%5s", I, _BLANK_);)",
       "    1  1.5         5\n",
       "I=1",
       // Each names the entity, as the deck gives it.
       {"/MAT/SAMPLE 7: unexpected data in a field that takes no value: 1.5",
        "/MAT/SAMPLE 7: the data after the last field of the card is ignored: 5"}},
      // A line of fields parted by commas gives the places of the fields it drops: a card of an
      // older layout shows which of its fields they are.
      {R"(CARD("%5d", I);)", "1,0,0,5\n", "I=1", {"ignored: 5 (field 4 of the line)"}},
      {R"(CARD("%5d%5d", I, J);)",
       "1,2,1,7,0\n",
       "I=1 J=2",
       {"ignored: 1,7,0 (fields 3 to 5 of the line)"}},
      // Only the number that begins a piece of ten columns counts.
      {R"(CARD("%5d", I);)", "    1  0.0   12\n", "I=1"},
      {R"(CARD("%5d", I);)", "    1     abc\n", "I=1", {"ignored: abc"}},
      {R"(CARD("X%5d", I);)", "Y    1\n", "", {"takes no value: Y", "cannot be read"}},
  });
}

// An absent optional card sets B to false silently, while an absent required one is reported and
// leaves B unset. CARD_PREREAD does not take its line, so the next card starts again at the first
// column and J is 1 as well. NO_END keeps the line open for the card that follows. COMMENT passes
// over comments that do not match and is silent if none does.
TEST(CardReader, HandlesMissingOptionalAndSharedLines) {
  const std::string optional = R"(CARD("%5d", I); FREE_CARD(B, "%5d", J);)";
  Check({
      {optional, "    1\n$ note\n    2\n", "B=true I=1 J=2"},
      {optional, "    1\n", "B=false I=1"},
      {optional, "    1\nEOF", "B=false I=1"},
      {optional, "", "", {"/MAT/SAMPLE with id 7 is incomplete"}},
      {optional, "EOF", "", {"missing"}},
      {R"(BLANK; CARD("%5d", I);)", "anything\n    1\n", "I=1"},
      {R"(BLANK;)", "", "", {"missing"}},
      {R"(CARD_PREREAD("%5d", I); if (I == 1) { CARD("%5d%5d", J, K); })", "    1    2\n",
       "I=1 J=1 K=2"},
      {R"(CARD("%5d", I) { NO_END; } CARD("%5d", J) { NO_END; } CARD("%5d", K);)",
       "    1    2    3\n", "I=1 J=2 K=3"},
      {R"(COMMENT("$ID%5d", I); CARD("%5d", J);)", "$ other\n$ID    4\n    5\n", "I=4 J=5"},
      {R"(COMMENT("$ID%5d", I); CARD("%5d", J);)", "$ other\n    5\n", "J=5"},
  });
}

// The text read ahead must be the first field, not ten raw columns, when the line has commas;
// otherwise "OPT,4" would not equal "OPT". In columns "    9    4" is one text of ten characters,
// and the next card still splits it into 9 and 4. OPTION must not pass for OPT, so it reaches the
// integer field and is refused.
TEST(CardReader, DecidesAlikeOnATextReadAheadInColumnsOrBetweenCommas) {
  const std::string cards = R"(CARD_PREREAD("%10s", S); if (S == "OPT") { CARD("%10s%5d", S, I); })"
                            R"( else { CARD("%5d%5d", J, K); })";
  Check({
      {cards, "OPT,4\n", "I=4 S='OPT'"},
      {cards, " OPT , 4\n", "I=4 S='OPT'"},
      {cards, "OPT           4\n", "I=4 S='OPT'"},
      {cards, "9,4\n", "J=9 K=4 S='9'"},
      {cards, "OPTION,4\n", "K=4 S='OPTION'", {"integer (OPTION)"}},
      {cards, "    9    4\n", "J=9 K=4 S='9    4'"},
  });
}

// Where a list shares its first line with N, the 15 columns leave room for one "%5lg%5lg" row, and
// OFFSET fills the place of N on later lines. A separate CELL_LIST of width 40 gives a line four
// "%10lg" slots, so a line holding 1 yields 1,0,0,0. A CELL_LIST inside a card instead takes just
// the fields a comma line has: 5,1,2 then 3,4,5 fills five. In OBJECT_LIST a negative id goes to
// PS and a 0 is skipped. A huge count must be reported, with N kept.
TEST(CardReader, ReadsListsOfAStatedLength) {
  Check({
      {R"(CARD("%5d", N); LIST("%20lg", XS);)", "    3\n" + Printf("%20d%20d\n%20d\n", 1, 2, 3),
       "N=3 XS=[1,2,3]"},
      {R"(CARD("%5d", N); LIST("%5lg", XS);)", "    1\n    8\n", "N=1 XS=[8]"},
      {R"(CARD("%5d", N); LIST("%20lg", XS);)", "    3\n1,2\n", "N=3 XS=[1,2,0]", {"missing"}},
      {R"(CARD("%5d%5d", N, M); LIST("%5d", GRID, M);)", "    2    2\n    1    2\n    3    4\n",
       "GRID=[1,2,3,4] M=2 N=2"},
      {R"(CARD("%5d", N) { NO_END; } CELL_LIST(N, "%5lg%5lg", XS, YS, 15) { OFFSET("%5s", "+"); })",
       "    2    1    2\n+        3    4\n", "N=2 XS=[1,3] YS=[2,4]"},
      {R"(CARD("%5d", N) { NO_END; } CELL_LIST(N, "%5lg", XS, 15) { OFFSET("%5s", "+"); })",
       "    4    1    2\n         3    4\n", "N=4 XS=[1,2,3,4]"},
      {R"(CARD("%5d%5d", N, M); CELL_LIST(N, "%5lg%5d", XS, CELL_LIST(GRID), 15);)",
       "    2    2\n    1    2    3\n    4    5    6\n", "GRID=[2,3,5,6] M=2 N=2 XS=[1,4]"},
      {R"(CARD("%5d", N); CARD("%5lg", CELL_LIST(XS));)",
       "   10\n" + Printf("%5d%5d%5d%5d%5d%5d%5d%5d\n%5d%5d\n", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10),
       "N=10 XS=[1,2,3,4,5,6,7,8,9,10]"},
      {R"(CARD("%5d", N); CARD("%5lg", CELL_LIST(XS));)",
       "    9\n" + Printf("%5d%5d%5d%5d%5d%5d%5d%5d\n", 1, 2, 3, 4, 5, 6, 7, 8),
       "N=9 XS=[1,2,3,4,5,6,7,8,0]",
       {"missing"}},
      {R"(CARD("%5d", N); CELL_LIST(N, "%5lg", XS); CARD("%5d", I);)", "    0\n    9\n",
       "I=9 N=0 XS=[]"},
      {R"(CELL_LIST(2, "%5lg", CELL_PAIR(XS));)", "1,2,3,4\n", "XS=[1,2,3,4]"},
      // A free-format line is a whole line of the list: the fields it lacks are blank.
      {R"(CARD("%5d", N); CELL_LIST(N, "%10lg", XS, 40); CARD("%5d", I);)", "    3\n1,2\n    9\n",
       "I=9 N=3 XS=[1,2,0]"},
      {R"(CARD("%5d", N); CELL_LIST(N, "%10lg", XS, 40);)", "    6\n1\n5,6\n",
       "N=6 XS=[1,0,0,0,5,6]"},
      {R"(CARD("%5d%10lg", N, CELL_LIST(XS));)", "5,1,2\n3,4,5\n", "N=5 XS=[1,2,3,4,5]"},
      {R"(CARD("%5d%10lg", N, CELL_LIST(XS));)", "3,1,2\n", "N=3 XS=[1,2,0]", {"missing"}},
      {R"(CARD("%10d", N); CELL_LIST(N, "%5lg", XS);)",
       "2000000000\n    1\n",
       "N=2000000000",
       {"cannot be read"}},
      // A count below zero reads no row, and says so.
      {R"(CARD("%5d", N); CELL_LIST(N, "%5lg", XS); CARD("%5d", I);)",
       "   -3\n    9\n",
       "I=9 N=0 XS=[]",
       {"cannot be negative"}},
      {R"(CARD("%5d", N); LIST("%5lg", XS); CARD("%5d", I);)",
       "   -1\n    9\n",
       "I=9 N=0 XS=[]",
       {"cannot be negative"}},
      {R"(CARD("%5d%5d", N, M); OBJECT_LIST("%5d", OS, PS); CARD("%5d", I);)",
       "    2    1\n   12   -7    0\n   13\n    4\n", "I=4 M=1 N=2 OS=[#12,#13] PS=[#7]"},
  });
}

// N is counted from the rows found, and a half-filled last row is completed with zeros. A blank
// line between data is skipped, but alone it makes one row. The first of two lists ends at TEXT,
// which is no number for XS, and leaves that line to the second; a parameter such as &P does not
// end it. Without a second list, a negative object id is reported and left out.
TEST(CardReader, ReadsListsThatEndWithTheirData) {
  const std::string pairs = R"(FREE_CELL_LIST(N, "%10lg%10lg", XS, YS);)";
  Check({
      {pairs, Printf("%10d%10d%10d%10d\n$\n%10d\n", 1, 2, 3, 4, 5), "N=3 XS=[1,3,5] YS=[2,4,0]"},
      {pairs, "1,2,\n\n3,4\n", "N=2 XS=[1,3] YS=[2,4]"},
      {pairs, "\n", "N=1 XS=[0] YS=[0]"},
      {pairs, "", ""},
      {pairs + R"(CARD("%5d", I);)", "1,2\n    9\n", "I=9 N=1 XS=[1] YS=[2]"},
      {pairs + R"(FREE_CELL_LIST(M, "%5s%5d", _BLANK_, AS);)", "1,2\n-.5,4\n&P,6\nTEXT     7\n",
       "AS=[7] M=1 N=3 XS=[1,-0.5,3] XS[2]~&P YS=[2,4,6]"},
      {R"(FREE_CELL_LIST(N, "%5lg", CELL_PAIR(XS));)", "1,2\n3,4\n", "N=2 XS=[1,2,3,4]"},
      {R"(FREE_CELL_LIST(N, "%lg", XS);)", "1 2 3\n4\n", "N=4 XS=[1,2,3,4]"},
      {R"(FREE_CELL_LIST(N, "%5lg", SCALAR_OR_OBJECT(BS, XS, OS));)", "   -4  2.5\n",
       "BS=[true,false] N=2 OS=[#4,#0] XS=[0,2.5]"},
      {R"(FREE_CELL_LIST(N, "%-40s", SS);)", "f(a, b)\n", "N=1 SS=['f(a, b)']"},
      {R"(FREE_OBJECT_LIST("%20d", OS);)",
       "1,2,3,4,5\n-6,\n",
       "N=5 OS=[#1,#2,#3,#4,#5]",
       {"negative"}},
  });
}

TEST(CardReader, CountsTheItemsOfFixedLines) {
  // Two full lines of eight items and a third of 25 columns, which holds three.
  Reading reading;
  // Read appends nothing, so the keyword line is written here. Each value stands at the end of its
  // line, and the blank items before it count as zeros: 8 + 8 + 3 = 19, the last being only five
  // columns wide.
  reading.Read(R"(FREE_CELL_LIST(N, "%10lg", XS, 80);)",
               Printf("%80d\n%80d\n%25d\n*NEXT\n", 1, 2, 3), 80);
  EXPECT_EQ(InstanceText(*reading.instance), "N=19 XS=[0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,2,0,0,3]");
  EXPECT_THAT(reading.context.messages, testing::IsEmpty());
}

TEST(CardReader, KeepsTheRowsThatALineLeavesBlankWhereAskedTo) {
  // Two rows a line; without the option a line's blank rows are none, as in a list of ids.
  const std::string rows = R"(FREE_CELL_LIST(N, "%10d%10lg%10lg%10d", AS, XS, YS, CS, 80))";
  // The shared text has no terminator, so that either this option block or a plain ";" can follow
  // it.
  const std::string slots = rows + " { BLANK_SLOTS; }";
  const std::string two_lines = Printf("%10d%10g%10g\n%10d%10g\n", 1, 0.5, 30.0, 2, 0.25);
  // The rows per line must come from the list's own 80 columns, which hold two rows of 40. Going
  // by a line of 120 would give three, and one more blank row would appear between 1 and 2.
  for (const int line_length : {80, 120}) {
    SCOPED_TRACE(line_length);
    for (const Case& c : std::initializer_list<Case>{
             {slots, two_lines, "AS=[1,0,2] CS=[0,0,0] N=3 XS=[0.5,0,0.25] YS=[30,0,0]"},
             {slots, "1,0.5,30\n2,0.25\n", "AS=[1,0,2] CS=[0,0,0] N=3 XS=[0.5,0,0.25] YS=[30,0,0]"},
             // A blank line between holds two blank rows; the last line's blank row is none.
             {slots, "1,0.5\n\n2,0.25,,,3\n4\n",
              "AS=[1,0,0,0,2,3,4] CS=[0,0,0,0,0,0,0] N=7 XS=[0.5,0,0,0,0.25,0,0] "
              "YS=[0,0,0,0,0,0,0]"},
             {rows + ";", two_lines, "AS=[1,2] CS=[0,0] N=2 XS=[0.5,0.25] YS=[30,0]"},
         }) {
      Reading reading;
      reading.Read(c.cards, c.deck + "*NEXT\n", line_length);
      EXPECT_EQ(InstanceText(*reading.instance), c.values) << c.cards << "\n" << c.deck;
      EXPECT_THAT(reading.context.messages, testing::IsEmpty());
    }
  }
}

// A row is two cards, so it takes two lines. With N stated as 4 and four lines present, N drops to
// 2, and a row cut after its first card stays with YS at 0. The fixed array IS has no count to
// shrink and keeps zeros silently. TOKEN_END leaves its line for the next card, hence S='END'.
// Where M is read again in each row, the arrays grow by 1 and then 2 entries, though M ends as 2.
TEST(CardReader, ReadsCardListsAndShrinksThoseThatEndEarly) {
  const std::string row = R"({ CARD("%5lg", XS); CARD("%5lg", YS); })";
  const std::string counted = R"(CARD("%5d", N); CARD_LIST(N) )" + row;
  Check({
      // Told once, though both the row's card and the list find the keyword ending.
      {counted, "4\n1\n2\n3\n4\n", "N=2 XS=[1,3] YS=[2,4]", {"incomplete"}},
      {counted, "4\n1\n2\n3\n", "N=2 XS=[1,3] YS=[2,0]", {"incomplete"}},
      {R"(CARD("%5d", N); CARD_LIST(N) { CARD("%5lg", CELL_PAIR(XS)); })",
       "4\n1,2\n3,4\n",
       "N=3 XS=[1,2,3,4,0,0]",
       {"incomplete"}},
      {R"(CARD_LIST(3) { CARD("%5d", IS); })", "5\n", "IS=[5,0,0]"},
      {counted + R"(CARD("%5d", I);)",
       "-2\n    9\n",
       "I=9 N=0 XS=[] YS=[]",
       {"cannot be negative"}},
      {"FREE_CARD_LIST(N) " + row, "1\n2\n$\n3\n4\n", "N=2 XS=[1,3] YS=[2,4]"},
      {"FREE_CARD_LIST(N) " + row, "1\n2\n3\n", "N=2 XS=[1,3] YS=[2,0]", {"incomplete"}},
      {R"(FREE_CARD_LIST(N) { CARD("%5lg", XS); } { TOKEN_END = ("END"); } CARD("%5s", S);)",
       "1\n2\nEND\n", "N=2 S='END' XS=[1,2]"},
      {R"(CARD_LIST(2) { CARD("%5d%5d%5d", M, CELL_LIST(AS), CELL_LIST(CS)); })",
       "1,1,2\n2,3,4,5,6\n", "AS=[1,3,4] CS=[2,5,6] M=2"},
      {R"(CARD("%5d%5d", N, M); CARD_LIST(N) { CARD("%5d", BS); CELL_LIST(M, "%5d", GRID); })",
       "2,2\n1\n1,2\n0\n3,4\n", "BS=[1,0] GRID=[1,2,3,4] M=2 N=2"},
  });
}

// Storing a real in an integer cuts the fraction: 2.5 + 1 gives I=3, while F*4+1 gives exactly 11.
// Division by zero leaves G unset, and an EXPORT assignment is not run on reading. The display
// status tells whether a field was filled, so ",1" gives 0 for F and 1 for B. _ERASE removes the
// first match alone, turning ABAB into AAB. The count of free cards leaves out the comment line.
TEST(CardReader, ExecutesAssignCards) {
  const std::string numbers = R"(CARD("%5lg%5d", F, B);)";
  Check({
      {numbers +
           "ASSIGN(I, _ADD(F, 1)); ASSIGN(G, _DIV(F, 0)); ASSIGN(J, F*4+1); ASSIGN(K, 5, EXPORT);"
           "ASSIGN(U, _MUL(B, 7));",
       "2.5,1\n", "B=1 F=2.5 I=3 J=11 U=7u"},
      {numbers + "ASSIGN(I, _GET_DISPLAY_STATUS(F)); ASSIGN(J, _GET_DISPLAY_STATUS(B));", ",1\n",
       "B=1 I=0 J=1"},
      {R"(ASSIGN(S, "ABAB"); ASSIGN(T, _ERASE(S, "B")); ASSIGN(I, _FIND(T, "AAB"));
          ASSIGN(S, _COMBINE("x", T));)",
       "", "I=1 S='xAAB' T='AAB'"},
      {R"(ASSIGN(S, "a b"); ASSIGN(T, _ATTRIB(S));)", "", "S='a b' T='a b'"},
      {R"(ASSIGN(N, _GET_NB_FREE_CARDS());
          CARD_LIST(N) { CARD("%5lg", XS); ASSIGN(YS, _SUB(XS, 1)); ASSIGN(M, 1); })",
       "4\n$\n6\n", "AS=[0] CS=[0] M=1 N=2 PS=[#0] XS=[4,6] YS=[3,5]"},
  });
}

TEST(CardReader, ReadsTheKeywordLineAndTheTitle) {
  Reading reading;
  reading.instance->SetAuxString("*KEY/12/name");
  reading.Read(R"(HEADER("*KEY/%d/%s/%d", _ID_, S, I); CARD("%20s", TITLE);)", "  My, part  \n");
  EXPECT_EQ(InstanceText(*reading.instance), "S='name'");
  EXPECT_EQ(reading.instance->GetId(), 12u);
  // The title is not part of the instance text, so it is checked apart. It keeps its leading
  // blanks and its comma but loses the trailing blanks.
  EXPECT_EQ(reading.instance->GetTitle(), "  My, part");
}

TEST(CardReader, WidensEveryFieldForAFormatThatAsksForIt) {
  Reading reading;
  // The five blanks between the fields widen too, so J ends at column 30, which "%10d%20d"
  // matches. The list's line of 10 columns must grow to 20 as well, so that it still holds two
  // items, 3 and 4.
  reading.Read<WideReader>(R"(CARD("%5d     %5d", I, J); FREE_CELL_LIST(N, "%5lg", XS, 10);)",
                           Printf("%10d%20d\n%10d%10d\n%10d\n", 1, 2, 3, 4, 5), 80);
  EXPECT_EQ(InstanceText(*reading.instance), "I=1 J=2 N=3 XS=[3,4,5]");
  EXPECT_THAT(reading.context.messages, testing::IsEmpty());
}

}  // namespace
}  // namespace quarion::test
