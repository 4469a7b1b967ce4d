/*
 * Writes single keywords from small descriptor texts and compares the lines with the expected
 * ones. Most tests go through Check, which hands each case to Write: the cards are parsed behind a
 * shared set of attributes, an instance is filled from a compact value text, and the writer's
 * output is captured in memory with '|' for each line end. Tests that need another title, the
 * field table or a part of the cards drive the writer themselves. SampleModel stands in for the
 * model behind the scanner where a card asks for data outside the keyword.
 */
#include "writer/data_writer.hpp"

#include <gmock/gmock.h>

#include "descriptor/kit/descriptor_kit.hpp"
#include "descriptor/model/input_versions.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/strings.hpp"
#include "writer/captured_file.hpp"
#include "writer/model_scanner.hpp"
#include "writer/write_keyword.hpp"

namespace quarion::test {
namespace {

using ::testing::ElementsAre;

constexpr char kAttributes[] = R"(
  ATTRIBUTES {
    I = VALUE(INT,"Eye"); J = VALUE(INT,"One/other"); K = VALUE(INT,"Kay"); U = VALUE(UINT,"");
    B = VALUE(BOOL,"Bee"); F = VALUE(FLOAT,"Eff"); G = VALUE(FLOAT,""); S = VALUE(STRING,"Ess");
    T = VALUE(STRING,""); TITLE = VALUE(STRING,"Title"); O = VALUE(CURVE,"Oh");
    N = SIZE(""); M = SIZE(""); XS = ARRAY[N](FLOAT,"Exes"); AS = ARRAY[N](INT,"");
    CS = ARRAY[M](INT,""); SS = ARRAY[N](STRING,""); OS = ARRAY[N](NODE,""); PS = ARRAY[M](NODE,"");
    IS = ARRAY[3](INT,""); GRID = ARRAY[N][M](INT,""); PARTS = ARRAY[N](SUBOBJECT,"");
    if (I == 1) ONE = VALUE(INT,""); else OTHER = VALUE(INT,""); }
  DEFAULTS { K = 9; G = 0.5; T = "none"; }
  DEFINITIONS { MAINS_EXPORT = (SS); }
  GUI { FLAG(B); }
)";

std::unique_ptr<KdDescriptor_t> Describe(const std::string& cards) {
  return ParseDescriptor(kAttributes + ("FORMAT(quarion51) { " + cards + " }"));
}

/// Sets attributes from a text such as "I=3 XS=1,2.5 F~-P", where '~' names a parameter.
void SetValues(NOXPreObject& instance, const KdDescriptor_t& descriptor, std::string_view values) {
  // Blanks separate the items, so a string value cannot contain one. Items are applied in the
  // order given.
  for (const std::string_view item : Split(values, ' ')) {
    if (item.empty()) continue;
    // The first of the two signs ends the name; a later one belongs to the value. The name must be
    // declared in the descriptor, as the result of the lookup is dereferenced unchecked.
    const std::size_t sign = item.find_first_of("=~");
    const Attribute& attribute = *descriptor.findAttribute(item.substr(0, sign));
    const std::string_view text = item.substr(sign + 1);
    int row = attribute.is_array() ? 0 : kNoRow;
    // A leading '-' asks for the negated parameter, as in "F~-Q". For an array the parameter goes
    // to row 0 only, so "AS=5 AS~P" gives the first element both a value and a parameter.
    if (item[sign] == '~') {
      instance.SetAttributeParameter(TrimLeft(text, "-"), attribute.skeyword, row, text[0] == '-');
      continue;
    }
    // An array grows by one element before each value is stored. Its size attribute is not
    // touched, so a case has to give N or M itself. GRID=5,6,7,8 with N=2 and M=2 is stored flat,
    // row after row: row 1 holds 7 and 8.
    for (const std::string_view value : Split(text, ',')) {
      if (row >= 0) {
        VisitTableType(TableTypeOf(descriptor, attribute.ikeyword),
                       [&]<typename T>() { instance.AddArray<T>(attribute.skeyword, row + 1); });
      }
      // Strings are taken out first, since std::stod throws on a text that is no number.
      if (attribute.value_type == ValueType::kString) {
        SetStringAttribute(instance, descriptor, attribute.ikeyword, value, row);
      } else if (attribute.kind == AttributeKind::kSize) {
        instance.AddIntValue(attribute.skeyword, std::stoi(std::string(value)));
      } else {
        // A double holds each 32-bit integer exactly, so ids such as 4294967295 arrive unchanged.
        // std::stod also reads "inf" and "-nan", which the cases on lost values use.
        SetAttributeFromDouble(instance, descriptor, attribute.ikeyword,
                               std::stod(std::string(value)), {}, row);
      }
      ++row;
    }
  }
}

/// Lines of 20 columns.
WriterOptions Narrow() {
  return {.line_length = 20, .format_version = 51, .separator = ",", .reals = {RealMode::kTrimmed}};
}

/// The lines of a keyword with id 7 and unit 2, each ended by '|'.
std::string Write(const std::string& cards, std::string_view values,
                  const WriterOptions& options = Narrow(), WriterModel* model = nullptr) {
  // The descriptor owns the file format used below and has to live until the writer is done.
  const auto descriptor = Describe(cards);
  // The title holds a conversion on purpose of the first test, where it must come out as "100%s":
  // a text is data and not a format. The id and the unit give the "/7/2" at the end of the
  // headers.
  const PreObjectPtr instance = CreatePreObject("/MAT/SAMPLE", "", "100%s", 7, 2);
  SetValues(*instance, *descriptor, values);
  const KdModelScanner_t scanner(model);
  // The line writer is a local of the callback, so it is gone before Captured closes the file and
  // reads the bytes.
  return Replaced(Captured([&](std::FILE* file) {
                    NOXSingleFileWriter lines(file, options.line_length);
                    NOXDataWriter(lines, options)
                        .WriteCards(*descriptor->getFileFormat(input_version::kQuarion51),
                                    *instance, *descriptor, &scanner);
                  }),
                  "\n", "|");
}

struct Case {
  std::string cards, values, text;
};

void Check(std::initializer_list<Case> cases, const WriterOptions& options = Narrow(),
           WriterModel* model = nullptr) {
  // A failed case does not stop the others, and its message shows the cards and the values.
  for (const auto& [cards, values, text] : cases) {
    EXPECT_EQ(Write(cards, values, options, model), text) << cards << '\n' << values;
  }
}

// An attribute without a value stays blank even if it has a default: K is blank in the first case.
// A number or text that does not fit fills its field with stars, as -12345 does in 5 columns,
// while "%.2s" cuts "long" to "lo". The lowest int, the highest unsigned and the lowest double are
// written as blanks.
TEST(DataWriter, FillsEachFieldOrLeavesItBlank) {
  // The id 2147483648 has ten digits and still becomes stars in "%10d", being one above the
  // largest int. Only a text at the start of a line gets a blank before '/' or '#': "/s" is
  // shifted, "#t" in column 6 is not. In a field of 2 columns the shifted "#t" would need 3, hence
  // the stars.
  Check({
      {R"(CARD("%3d%-3d%3d%3d%3d%03d", I, J, K, U, B, O);)", "I=-1 J=2 U=3 B=1 O=4",
       " -12       3  1004|"},
      {R"(CARD("%5d%5d%5d%4u", I, J, K, U);)", "I=123456 J=-1234 K=-12345 U=10000",
       "*****-1234*********|"},
      {R"(CARD("%4d%4u%4lg%4d", I, U, F, O);)",
       "I=-2147483648 U=4294967295 F=-1.7976931348623157e308 O=4294967295", "                |"},
      {R"(CARD("%10d%10d", O, FLAGGED_OBJECT(O, B));)", "O=2147483648", "********************|"},
      {R"(CARD("%5lg%-5lg%10le", F, G, F);)", "F=1.5 G=2", "  1.52.0  1.5000E+00|"},
      {R"(CARD("%10lg%3d", F, I);)", "F=1e100 I=1", "1.000E+100  1|"},
      // Tiny reals are not zeros: a deck's 0 often stands for a default.
      {R"(CARD("%10lg%5lg", F, G);)", "F=1e-300 G=1e-200", "1.000E-300  0.0|"},
      {R"(CARD("%20lg", F);)", "F=-2.5e-305", "-2.500000000000E-305|"},
      {R"(CARD("%-6lf%2s%3s%.2s", TITLE, S, _BLANK_, S);)", "S=long", "100%s **   lo|"},
      {R"(CARD("%6d%6lg%6d", I, F, FLAGGED_OBJECT(O, B));)", "I~P F~-Q O~R B=1",
       "&P    -&Q   -&R   |"},
      {R"(CARD("%-20s", S);)", "S=abcdefghijklmnopqrstuvwxyz", "********************|"},
      {R"(CARD("%10d%10d", I, J);)", "I=-1000000000 J=1000000000", "**********1000000000|"},
      {R"(CARD("%-5s%-5s", S, T);)", "S=/s T=#t", " /s  #t   |"},
      {R"(CARD("%-2s", S);)", "S=#t", "**|"},
  });
}

// A title keeps what fits of it, without half a character; any other text is whole or told lost.
TEST(DataWriter, CutsATitleThatIsWiderThanItsField) {
  // Write has a fixed title, so this test builds its own instance for each title.
  const auto descriptor = Describe(R"(CARD("%-7s", TITLE);)");
  struct Case {
    std::string title, text;
    std::vector<std::string> losses;
  };
  // Width counts bytes. Each of the four letters takes 2 bytes in UTF-8, 8 in all; 7 columns would
  // split the last, so three letters and a blank are written. In the last case the added blank
  // leaves 6 bytes for the title, and two losses are told: first the cut with the whole title,
  // then the shift with the text already cut.
  const Case cases[] = {
      {"fits", "fits   |", {}},
      {"\u00c4\u00c4\u00c4\u00c4", "\u00c4\u00c4\u00c4 |", {"3 \u00c4\u00c4\u00c4\u00c4 7"}},
      {"abcdefgh", "abcdefg|", {"3 abcdefgh 7"}},
      // Behind the blank that keeps it from being read as a keyword.
      {"/abcdefgh", " /abcde|", {"3 /abcdefgh 7", "2 /abcde 7"}},
  };
  for (const Case& test : cases) {
    std::vector<std::string> losses;
    WriterOptions options = Narrow();
    // Each loss becomes a text of kind, lost text and field width, so that a mismatch is readable.
    options.on_loss = [&](const FieldLoss& loss) {
      EXPECT_EQ(loss.attribute, "TITLE");
      losses.push_back(Printf("%d %s %d", static_cast<int>(loss.kind), loss.text, loss.width));
    };
    const PreObjectPtr instance = CreatePreObject("/MAT/SAMPLE", "", test.title, 7, 2);
    const KdModelScanner_t scanner(nullptr);
    EXPECT_EQ(Replaced(Captured([&](std::FILE* file) {
                         NOXSingleFileWriter lines(file, options.line_length);
                         NOXDataWriter(lines, options)
                             .WriteCards(*descriptor->getFileFormat(input_version::kQuarion51),
                                         *instance, *descriptor, &scanner);
                       }),
                       "\n", "|"),
              test.text);
    EXPECT_EQ(losses, test.losses) << test.title;
  }
}

TEST(DataWriter, WritesCodedCells) {
  // B picks the branch in all three cells. Without it F, the plain id and F are written; with B=1
  // the id appears negated in the first two cells and S in the third.
  const std::string choices =
      R"(CARD("%5lg%5d%5lg", SCALAR_OR_OBJECT(B, F, O), FLAGGED_OBJECT(O, B), SCALAR_OR_STRING(B, F, S));)";
  Check({
      {choices, "F=2 O=42 S=x", "  2.0   42  2.0|"},
      {choices, "F=2 O=42 S=x B=1", "  -42  -42    x|"},
      {R"(CARD("%3s%3s", DIRECTION(RADIO, I), DIRECTION(FLAGS, J, K, U));)", "I=22 J=1 U=1",
       " YY ZX|"},
      {R"(CARD("%5d", DIGITS(I, J, ONE, OTHER));)", "I=2 OTHER=3", "  203|"},
      {R"(CARD("%2d%03d", DIGITS(I, J, K), DIGITS(I, J, K));)", "I=1 J=2 K=3", "**123|"},
      {R"(CARD("%02d", DIGITS(I, J, K));)", "I=1 J=2 K=3", "**|"},
      {R"(CARD("%3d", CELL_COND(if (I == 1) J; else K;));)", "I=2 J=3 K=4", "  4|"},
      {R"(HEADER("/A%6s/%d", APPEND_OPTIONS([I(1), "_X"], [J({1, 2}), {"_Y", "_Z"}]), _ID_);)",
       "I=1 J=2", "/A_X_Z  /7/2|"},
      {R"(CARD("%s", NAME_VALUE([I, "N"], [J, "M"], [B, "ON"], [F], "=", ","));)", "I=3 B=1 F=2",
       ", N=3, ON, 2.000000|"},
      {R"(CARD("%4d%6d", I, CELL_LIST(AS)); CARD("%3d", CELL_LIST(AS, 3));)", "N=4 AS=1,2,3,4",
       "         1     2|     3     4|  4|"},
  });
}

// Conditions see defaults, unlike plain cells: K == 9 holds with no value set. A header also
// writes the default of T, and 0 for the unset I.
TEST(DataWriter, FollowsTheCards) {
  // NO_END leaves the line open for what follows: two cards of 5 columns and two list cells fill
  // 20, and the 3 starts a new line. An open line is still ended when the list after it is empty,
  // and at the end of the cards.
  Check({
      {R"(HEADER("/A/%d", _ID_); COMMENT("# i"); BLANK; CARD_PREREAD("%3d", I);)", "I=1",
       "/A/7/2|# i||"},
      {R"(HEADER("/%s/%d/%d", T, I, J);)", "J=3", "/none/0/3/2|"},
      {R"(FREE_CARD(I, "%2d", I); FREE_CARD(J, "%2d", J); CARD("%2d", I);)", "I=1 J=0", " 1|"},
      // Without a flag, the card's values decide: here an id, then nothing.
      {R"(FREE_CARD(B, "%2d", _ID_); FREE_CARD(K, "%2d", J); CARD("x");)", "", " 7|"},
      {R"(if (K == 1) CARD("a"); else if (K == 9) { CARD("b"); CARD("c"); } else CARD("d");)", "",
       "b|c|"},
      {R"(CARD("%5d", I) { NO_END; } CARD("%5d", I) { NO_END; } CELL_LIST(N, "%5d", AS, 20);)",
       "I=9 N=3 AS=1,2,3", "    9    9    1    2|    3|"},
      {R"(CARD("%2d", I) { NO_END; } CELL_LIST(N, "%5d", AS, 20); CARD("x") { NO_END; })", "I=9",
       " 9|x|"},
  });

  // With write_defaults the unset K, G and T appear as 9, 0.5 and none, while I, which has no
  // default, stays blank. With parameters_in_rows off, the row that has both a value and a
  // parameter shows the value 5.
  WriterOptions options = Narrow();
  options.write_comments = false;
  options.write_defaults = true;
  options.format_version = 45;
  options.parameters_in_rows = false;
  std::vector<std::string> losses;
  options.on_loss = [&](const FieldLoss& loss) {
    losses.push_back(
        Printf("%d %s %s %d", static_cast<int>(loss.kind), loss.attribute, loss.text, loss.width));
  };
  // In 10 columns the largest double would round up to 1.798E+308, which is beyond the range, so
  // stars are written. In 20 columns its digits round down to 1.7976931348623E+308, and no loss is
  // told.
  Check({{R"(COMMENT("#"); CARD("%2d%2d%4lg%5s%2d", I, K, G, T, J);)", "J=100", "   9 0.5 none**|"},
         {R"(CARD_LIST(N) { CARD("%3d", AS); })", "N=1 AS=5 AS~P", "  5|"},
         {R"(CARD("%4lg%4lg%3s%2d", F, G, S, K);)", "F=inf G=-nan S=long K=123", "*************|"},
         {R"(CARD("%3lg", F);)", "F=1e9", "***|"},
         {R"(CARD("%-3s", S);)", "S=/s", " /s|"},
         {R"(CARD("%-3s", S);)", "S=$s", " $s|"},
         // Rounded up, the largest reals read as infinities.
         {R"(CARD("%4lg%10lg", F, G);)", "F=-inf G=1.7976931348623157e308", "**************|"},
         {R"(CARD("%20lg", F);)", "F=1.7976931348623157e308", "1.7976931348623E+308|"}},
        options);
  // The losses pile up over all cases above in their order, so a new case that loses a value needs
  // its entry at the same place. Kind 0 is a value too wide, 1 one that is not finite, 2 a text
  // shifted by a blank.
  EXPECT_THAT(losses, ElementsAre("0 J 100 2", "1 F inf 4", "1 G -nan 4", "0 S long 3", "0 K 123 2",
                                  "0 F 1000000000 3", "2 S /s 3", "2 S $s 3", "1 F -inf 4",
                                  "0 G 1.7976931348623157e+308 10"));
}

TEST(DataWriter, BreaksListsIntoLines) {
  const std::string five = "N=5 AS=1,2,3,4,5 XS=1,2,3,4,5";
  // A literal limit is in columns, so 20 holds four cells of 5, and a limit of 40 is still held to
  // the line length of 20. The attribute I=2 counts values instead. Without BLOCK_TOGETHER a pair
  // may be split, as 3 and 3.0 are. The offset takes its share of the 9 columns: "  +" leaves room
  // for two cells. An empty list writes neither a line nor its comment.
  Check({
      {R"(LIST("%5d", AS, 20);)", five, "    1    2    3    4|    5|"},
      {R"(LIST("%2d", AS, I);)", five + " I=2", " 1 2| 3 4| 5|"},
      {R"(LIST("%8d", AS, 40);)", "N=3 AS=1,2,3", "       1       2|       3|"},
      {R"(LIST("%5d", AS, 20);)", "", ""},
      {R"(CELL_LIST(3, "%4d%4lg", AS, XS, 20);)", five, "   1 1.0   2 2.0   3| 3.0|"},
      {R"(CELL_LIST(3, "%4d%4lg", AS, XS, 20) { BLOCK_TOGETHER; })", five,
       "   1 1.0   2 2.0|   3 3.0|"},
      {R"(CELL_LIST(N, "%3d", AS, 9) { OFFSET("%3s", "+"); })", five, "  1  2  3|  +  4  5|"},
      {R"(CELL_LIST(3, "%5d%5s", AS, _BLANK_, 20);)", five, "    1         2     |    3     |"},
      {R"(CELL_LIST(N, "%d", AS, 0);)", five, "1,2,3,4,|5,|"},
      {R"(CELL_LIST(2, "%5lg", CELL_PAIR(XS), 20);)", five, "  1.0  2.0  3.0  4.0|"},
      {R"(OBJECT_LIST("%10d", OS, PS) { COMMENT = "# ids"; })", "N=2 M=1 OS=5,6 PS=9",
       "# ids|         5         6|        -9|"},
      {R"(OBJECT_LIST("%10d", OS) { COMMENT = "# ids"; })", "", ""},
  });
}

TEST(DataWriter, RepeatsTheCardsOfARow) {
  const std::string grid = "N=2 M=2 AS=1,2 GRID=5,6,7,8";
  // Inside CARD_LIST an array name means the element of the current row, and GRID the two cells of
  // that row. Where M is assigned per row, CELL_LIST(CS) goes on behind the cells already used:
  // M=1 takes 4, then M=2 takes 5 and 6. SS is named in MAINS_EXPORT and has no values here, and
  // no row is written although AS has some.
  Check({
      {R"(CARD_LIST(N) { COMMENT("#"); CARD("%2d%2d", AS, M); CELL_LIST(M, "%2d", GRID, 20); })",
       grid, "#| 1 2| 5 6|#| 2 2| 7 8|"},
      {R"(CARD_LIST(N) { LIST("%2d", GRID, 20); CARD("%2d", CELL_LIST(GRID, 1)); })", grid,
       " 5 6| 6| 7 8| 8|"},
      {R"(CARD_LIST(N) { if (AS == 2) CARD("%2d", AS); if (K == 9) CARD("k"); if (K == 1) CARD("x"); })",
       grid, "k| 2|k|"},
      // The first row gives I its value, after the cards were laid out.
      {R"(CARD_LIST(N) { ASSIGN(I, _ATTRIB(AS), EXPORT); if (I == 2) CARD("%2d", I); })", grid,
       " 2|"},
      {R"(CARD_LIST(N) { ASSIGN(M, _ATTRIB(AS), EXPORT); CARD("%2d", CELL_LIST(CS)); })",
       "N=2 AS=1,2 CS=4,5,6", " 4| 5 6|"},
      {R"(CARD_LIST(N) { CARD("%2d%2s", AS, SS); })", grid, ""},
      {R"(CARD_LIST(N) { CARD("%2d", AS); })", "N=-1", ""},
  });
}

// Free fields drop the padding and the stars, so 1234 passes through "%2d", and an empty field
// leaves just its separator. Widths still decide where a list breaks: two cells of 10 fill 20
// columns. Comments keep their padding.
TEST(DataWriter, SeparatesFreeFields) {
  WriterOptions options = Narrow();
  options.free_format = true;
  Check({{R"(COMMENT("#%3d", I); CARD("%3d%5d%5s%10lg%5s", I, J, _BLANK_, F, S);)", "I=1 F=2.5 S=a",
          "#  1|1,,,2.5,a|"},
         {R"(CARD("%2d%5lg", I, CELL_PAIR(XS));)", "I=1234 N=2 XS=1,2", "1234,1.0,2.0|"},
         {R"(LIST("%10d", AS, 20);)", "N=3 AS=1,2,3", "1,2|3|"},
         {R"(CELL_LIST(N, "%10d", AS, 20) { OFFSET("%10s", "+"); })", "N=3 AS=1,2,3", "1,2|+,3|"},
         {R"(OBJECT_LIST("%10d", OS);)", "N=3 OS=1,2,3", "1,2|3|"}},
        options);
}

// The helpers below assign a value to one attribute and then write that attribute, so the expected
// text is the result of the expression.
std::string Assigning(std::string_view assignment, std::string_view card) {
  return Printf("ASSIGN(%s, EXPORT); %s;", assignment, card);
}
std::string Real(std::string_view value) {
  return Assigning(Printf("F, %s", value), R"(CARD("%lg", F))");
}
std::string Whole(std::string_view value) {
  return Assigning(Printf("I, %s", value), R"(CARD("%d", I))");
}
std::string Text(std::string_view value) {
  return Assigning(Printf("S, %s", value), R"(CARD("%s", S))");
}
std::string Array(std::string_view value) {
  // CS has M as its size, but the list shows what the assignment stored even where a case gives no
  // M.
  return Assigning(Printf("CS, %s", value), R"(LIST("%2d", CS, 20))");
}

// Cases that start with a value of the target show whether the assignment took place: a division
// by 0 keeps 8, an _ATTRIB of an array without values keeps 5, and so does an ASSIGN without
// EXPORT with its 1. The id query without a model does assign, and gives 0.
TEST(DataWriter, RunsExportAssignments) {
  // Positions count from 0: "on" is at 1 in "none". _ERASE removes the first match only. Both
  // bounds of _ATTRIB(AS, I, J) are included, so 0 and 1 give two values, and an upper bound of 3
  // on three values gives none. A display status of 0 for K shows that a default is not a value.
  Check({
      {Real("_ADD(G, 1)"), "G=2.5", "3.5|"},
      {Real("_SUB(1, G)"), "", "0.5|"},
      {Real("_MUL(G, K)"), "", "4.5|"},
      {Real("_DIV(G, 0)"), "F=8", "8|"},
      {Real("I*2+1"), "I=4", "9|"},
      {Text("T"), "", "none|"},
      {Text(R"("word")"), "", "word|"},
      {Text(R"(_COMBINE(T, "CD"))"), "T=AB", "ABCD|"},
      {Text(R"(_ERASE(T, "B"))"), "T=ABAB", "AAB|"},
      {Whole(R"(_FIND(T, "on"))"), "", "1|"},
      {Whole("_GET_DISPLAY_STATUS(AS)"), "AS=4", "1|"},
      {Whole("_GET_DISPLAY_STATUS(K)"), "", "0|"},
      {Whole("_GET_NB_FREE_CARDS()"), "I=5", "0|"},
      {Whole("_GET_NEXT_MAX_AVAILABLE_ID()"), "I=5", "0|"},
      {Whole("_GET_ENTITY_VALUE(O, X)"), "I=5", "5|"},
      {Whole("_ATTRIB(AS)"), "I=5", "5|"},
      {Array("_ATTRIB(AS, I, J)"), "AS=4,5,6 I=0 J=1", " 4 5|"},
      {Array("_ATTRIB(AS, I, J)"), "AS=4,5,6 I=0 J=3", ""},
      {Array("_PUSH(AS)"), "M=1 CS=3 N=2 AS=4,5", " 3 4 5|"},
      {Array("_PUSH(I)"), "I=8", " 8|"},
      {R"(ASSIGN(I, 3); CARD("%d", I);)", "I=1", "1|"},
  });
}

/// Stands on a keyword with `values`, or on a sub-object whose I is 10 more than its element.
struct SampleModel : WriterModel {
  // Saves and restores must pair up, as a restore without a save would read an empty vector.
  void SaveState() override { saved.push_back(element); }
  void RestoreState() override {
    element = saved.back();
    saved.pop_back();
  }
  int GetCurrentType() const override { return 1; }
  bool MoveTo(std::string_view, const ObjectRef& reference, int to) override {
    // The element changes even when the move is refused for id 404, so a caller has to restore the
    // state in either case.
    element = to;
    return reference.id() != 404;
  }
  void Select(const KdDescriptor_t&, const AttributeSelection&) override {}
  void Fill(NOXPreObject& instance, const KdDescriptor_t& descriptor, const AttributeSelection&,
            int) override {
    // Element -1 is the keyword itself. Elements count from 0, so the sub-objects get I = 10, 11
    // and 12.
    SetValues(instance, descriptor, element < 0 ? values : Printf("I=%d", 10 + element));
  }
  void CopyEntityValue(NOXPreObject& instance, const KdDescriptor_t&,
                       const ValueRequest& request) override {
    // Echoes the request into the target, so the test can read which reference, type, name and row
    // the writer asked for.
    instance.AddStringValue(request.target, Printf("%s %d %s %d", request.reference, request.type,
                                                   request.value_name, request.row));
  }
  // The length serves as a recognizable code: "/MAT" gives 4. Evaluate does the same, and [abc]
  // gives 5 because the brackets are passed along.
  int GetTypeCode(std::string_view literal) const override { return literal.size(); }
  std::uint32_t LookUp(int first, int second, std::uint32_t key) const override {
    // Each argument lands in a decimal digit of its own: 1, 2 and 3 give 123, so swapped arguments
    // would show.
    return 100 * first + 10 * second + key;
  }
  std::uint32_t GetNextFreeId() override { return 77; }
  int GetFormatType() const override { return -2; }
  double Evaluate(std::string_view expression) override { return expression.size(); }

  std::string values;
  int element = -1;
  std::vector<int> saved;
};

TEST(DataWriter, AsksTheModelForWhatLiesOutsideTheKeyword) {
  SampleModel model;
  Check({{Whole("_GET_NEXT_MAX_AVAILABLE_ID()"), "", "77|"},
         {Whole("_GET_FORMAT_TYPE()"), "", "-2|"},
         {Whole("_GET_NLOOKUP_VALUE(1, 2, O)"), "O=3", "123|"},
         {Whole("[abc]"), "", "5|"},
         {Text("_GET_ENTITY_VALUE(O, X, I)"), "I=4", "O 0 X 4|"},
         {Text(R"(_GET_ENTITY_VALUE("/MAT", X))"), "", " 4 X -1|"}},
        Narrow(), &model);
}

TEST(DataWriter, WritesSubobjectsOnlyThroughAModel) {
  const FixtureTree tree({
      {"quarion2612/data_hierarchy.cfg",
       R"(HIERARCHY { KEYWORD=A; TYPE=SUBOBJECT; USER_NAMES=(PIECE); FILE="piece.cfg"; }
          HIERARCHY { KEYWORD=B; TYPE=CURVE; USER_NAMES=(PIECE); FILE="piece.cfg"; })"},
      {"quarion110/piece.cfg",
       R"(ATTRIBUTES { I = VALUE(INT,""); } FORMAT(quarion51) { CARD("%3d", I); })"},
  });
  // The doubled percent sign survives Printf as one, which leaves "%2d" for the card.
  const auto cards = [](std::string_view type) {
    return Printf(R"(SUBOBJECTS(PARTS, /%s/PIECE); CARD("%%2d", I);)", type);
  };
  const std::string values = "I=1 N=3 PARTS=1,404,3";
  // The tree has to be loaded before Write parses cards that name its types.
  tree.Load();
  SampleModel model;
  // The refused 404 is still written for a SUBOBJECT, as 11, but skipped for a CURVE.
  EXPECT_EQ(Write(cards("SUBOBJECT"), values, Narrow(), &model), " 10| 11| 12| 1|");
  EXPECT_EQ(Write(cards("CURVE"), values, Narrow(), &model), " 10| 12| 1|");
  // Back on the keyword: each state saved on the way was restored.
  EXPECT_EQ(model.element, -1);
  EXPECT_EQ(Write(cards("SUBOBJECT"), values), " 1|");
}

std::vector<std::string> Summaries(const std::vector<FieldRecord>& records) {
  std::vector<std::string> texts;
  for (const auto& [key, caption, at] : records) {
    // Reads as line:column+width, then name, element, caption and text.
    texts.push_back(Printf("%d:%d+%d %s[%d] '%s' %s", at.line, at.column, at.width, key.name,
                           key.element, caption, at.text));
  }
  return texts;
}

TEST(DataWriter, TablesTheFieldsOfTheCardsThatHaveValues) {
  const auto descriptor = Describe(R"(
      HEADER("/A/%d", _ID_);
      COMMENT("# dropped");
      CARD("*%5d%5d", K, B);
      COMMENT("#   i  jay");
      CARD("%5d%5d%5d%5lg%s", I, J, B, SCALAR_OR_OBJECT(U, F, O), S);
      CARD_LIST(N) { CARD("%5s%5lg", _BLANK_, XS); }
      CARD("%3d", CELL_LIST(IS, 1));)");
  SampleModel model;
  // These values reach the instance through SampleModel::Fill, not through SetValues as in Write.
  model.values = "I=1 S=abcdefghijkl N=2 IS=4,5,6";
  const KdModelScanner_t scanner(&model);
  NOXSingleFileWriter lines(nullptr, 100);
  const FieldTable table = NOXDataWriter(lines).WriteObjectTable(
      *descriptor, *descriptor->getFileFormat(input_version::kQuarion51), "/MAT/SAMPLE", &scanner,
      1);

  EXPECT_THAT(Summaries(table.labels),
              ElementsAre("1:1+3 [-1] '' /A/", "3:11+5 B[-1] 'Bee' 0", "6:1+3 IS[1] '' 5"));
  // F and O share the same place, as the cell can hold either. Both rows of XS are listed although
  // it has no values, because N is 2.
  EXPECT_THAT(Summaries(table.fields),
              ElementsAre("1:4+0 id[-1] '' ", "3:1+5 I[-1] 'Eye' ", "3:6+5 J[-1] '  jay' ",
                          "3:16+5 F[-1] 'Eff' ", "3:16+5 O[-1] 'Oh' ", "3:21+12 S[-1] 'Ess' ",
                          "4:6+5 XS[0] 'Exes' ", "5:6+5 XS[1] 'Exes' "));
}

TEST(DataWriter, WritesLeadingCommentsAndRangesOfCards) {
  const auto descriptor = Describe(R"(COMMENT("#a"); COMMENT("#b"); CARD("c"); CARD("d");)");
  const FileFormat& format = *descriptor->getFileFormat(input_version::kQuarion51);
  const PreObjectPtr instance = CreatePreObject("/MAT/SAMPLE");
  const std::string text = Captured([&](std::FILE* file) {
    NOXSingleFileWriter lines(file, 100);
    NOXDataWriter writer(lines);
    // Returns the index of the first card that is no comment. The last argument turns writing on:
    // this call writes nothing, the next one starts at 1 and writes "#b" only. The card range
    // includes both ends, so 2 to 2 is "c".
    EXPECT_EQ(writer.WriteLeadingComments(format, *instance, *descriptor, 0, -1, false), 2);
    EXPECT_EQ(writer.WriteLeadingComments(format, *instance, *descriptor, 1, -1, true), 2);
    writer.WriteCardRange(format, *instance, *descriptor, 2, 2);
  });
  EXPECT_EQ(text, "#b\nc\n");
}

// A title is told where no card holds it, but not where the keyword's name is all it says; the
// title line of an entity without a title of its own gives the name that the model gives it.
TEST(BlockKeyword, WritesTheNameOfTheEntityAndTellsATitleThatNoCardHolds) {
  const auto untitled = Describe(R"(HEADER("/A/%d", _ID_); CARD("%10d", I);)");
  const auto titled = Describe(R"(HEADER("/A/%d", _ID_); CARD("%-100s", TITLE);)");
  // The title "A" says no more than the keyword "/A", so it is not told as lost; "Steel" is.
  const struct {
    std::string keyword, title, displayname;
    const KdDescriptor_t* descriptor;
    std::vector<std::string> told;
    std::string line;
  } cases[] = {
      {"", "Steel", "", untitled.get(), {"Steel"}, "/A/7\n"},
      {"/A", "Steel", "", untitled.get(), {"Steel"}, "/A/7\n"},
      {"/A", "A", "", untitled.get(), {}, "/A/7\n"},
      {"/A", "", "", untitled.get(), {}, "/A/7\n"},
      {"/A", "", "BCS_RIGID_111111", titled.get(), {}, "/A/7\nBCS_RIGID_111111 "},
  };
  for (const auto& [keyword, title, displayname, descriptor, told, line] : cases) {
    SCOPED_TRACE(keyword + " " + title);
    const PreObjectPtr instance = CreatePreObject("/A", keyword, title, 7);
    if (!displayname.empty()) instance->AddStringValue("displayname", displayname);
    std::vector<std::string> losses;
    const std::string text = Captured([&](std::FILE* file) {
      WriteBlockKeyword(file, *instance, *descriptor, nullptr, [&](const FieldLoss& loss) {
        // Other kinds of loss are ignored here, so that only the missing title card counts.
        if (loss.kind == FieldLoss::Kind::kNoTitleCard) losses.emplace_back(loss.text);
      });
    });
    EXPECT_EQ(losses, told);
    // Only the beginning is compared, since the title field is padded to 100 columns.
    EXPECT_THAT(text, testing::StartsWith(line));
  }
}

TEST(SingleFileWriter, WritesWholeLinesOfLimitedLength) {
  // Write formats and cuts at 5 characters, while WriteText takes its text as it is, so "%d "
  // lands behind the 12. TrimLine strips the blanks after x while its line is still open. The last
  // text has no line end and never reaches the file.
  const std::string text = Captured([](std::FILE* file) {
    NOXSingleFileWriter lines(file, 5);
    lines.Write("%s\n%d", "abcdefg", 12);
    lines.WriteText("%d \n\nx  ");
    lines.TrimLine();
    lines.WriteText("\nnever ended");
  });
  EXPECT_EQ(text, "abcde\n12%d \n\nx\n");
}

TEST(ModelScanner, KeepsTheMainFileAndMarks) {
  struct Scanner : KdModelScanner_t {
    int GetEntryCount(std::string_view, int) const override { return 4; }
  } scanner;
  // Only the main file is kept: it is registered second and yet has index 0, and index 1 has no
  // name.
  scanner.RegisterFile("other.inc", 1);
  scanner.RegisterFile("main.qrn", KdModelScanner_t::kMainFileMode);
  EXPECT_STREQ(scanner.GetFileName(0), "main.qrn");
  EXPECT_EQ(scanner.GetFileName(1), nullptr);
  EXPECT_EQ(scanner.GetFileValue3(-1), KdModelScanner_t::kNoValue);

  const PreObjectPtr part = CreatePreObject("/COMPONENT");
  part->AddObjectValueById("mat", "MATERIAL", 3);
  // An attribute that the entity lacks counts as used.
  EXPECT_TRUE(scanner.IsReferenceUsed(*part, "absent", -1));
  // The order matters: marking with 3 leaves the reference unused and the count at 4, while
  // marking with 0 afterwards makes the reference used and the count 0.
  scanner.MarkTypeUsed("MAT", 3);
  EXPECT_FALSE(scanner.IsReferenceUsed(*part, "mat", -1));
  EXPECT_EQ(scanner.CountUnused("MAT", 0), 4);
  scanner.MarkTypeUsed("MAT", 0);
  EXPECT_TRUE(scanner.IsReferenceUsed(*part, "mat", -1));
  EXPECT_FALSE(scanner.IsReferenceUsedByCode(5, *part, "mat", -1));
  EXPECT_EQ(scanner.CountUnused("MAT", 0), 0);
}

}  // namespace
}  // namespace quarion::test
