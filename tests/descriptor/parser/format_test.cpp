/*
 * Parses card text and checks the Card, Cell and Assignment records that come out. The helpers
 * wrap the text in a descriptor with the sample attributes, parse it and narrow the result step by
 * step: Cards gives the whole list, OneCard its first card, OneCell and Assign a part of that
 * card. Attributes appear in the records as ikeywords, so expectations name them by the
 * SampleAttribute enumerators. The splitting of format strings is tested directly, without a
 * descriptor.
 */
#include <gmock/gmock.h>

#include "descriptor/kit/descriptor_kit.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "descriptor/parser/cell_reader.hpp"
#include "descriptor/parser/sample_attributes.hpp"

namespace quarion::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using enum CardKind;

// Returns a copy, so a test can keep the cards without keeping the descriptor.
std::vector<Card> Cards(const std::string& text) {
  return ParseDescriptor(WithCards(text))->getFileFormat(input_version::kQuarion51)->cards;
}

// Cards after the first are ignored, and at() throws if the text gives none.
Card OneCard(const std::string& text) { return Cards(text).at(0); }

// The card has the single field "%10d", so the argument must describe exactly one cell.
Cell OneCell(const std::string& argument) {
  return OneCard("CARD(\"%10d\", " + argument + ");").cells.at(0);
}

Assignment Assign(const std::string& arguments) {
  return OneCard("ASSIGN(" + arguments + ");").assignment();
}

template <typename Record>
auto Kinds(const std::vector<Record>& records) {
  // Taking the type from the record lets one helper serve both cards and cells, whose kinds are
  // different enums.
  std::vector<decltype(Record::kind)> kinds;
  for (const Record& record : records) kinds.push_back(record.kind);
  return kinds;
}

TEST(FormatBlock, SplitsFormatsIntoFieldsAndLiterals) {
  EXPECT_THAT(splitCellFormats("%8d%-8s  %10.3lf"), ElementsAre("%8d", "%-8s", "  ", "%10.3lf"));
  EXPECT_THAT(splitCellFormats("/KEY/%d/x"), ElementsAre("/KEY/", "%d", "/x"));
  // An escaped percent starts no field, an x does not end one, so that piece runs on to the d, and
  // the unfinished "%7" is kept as it stands.
  EXPECT_THAT(splitCellFormats("%%d%5x%8d%7"), ElementsAre("%%d", "%5x%8d", "%7"));
}

TEST(FormatBlock, ReadsLinesOfCells) {
  const auto cards = Cards(R"(
    HEADER("/KEY/%d", _ID_);  COMMENT("# 100%s");  COMMENT("#%8d", I);  BLANK;
    CARD_PREREAD("%10s%10d", _BLANK_, I);  FF_CARD("%d", I) { FIXED_FORMAT; }
    FREE_CARD(B, "%20lg", F) { NO_END, NO_COMMENT, OFFSET("%8s", "+"); })");
  ASSERT_THAT(Kinds(cards),
              ElementsAre(kHeader, kComment, kComment, kBlank, kPreread, kFreeFormatCard, kCard));
  EXPECT_THAT(Kinds(cards[0].cells), ElementsAre(CellKind::kLiteral, CellKind::kId));
  // Without an argument to consume it, the "%s" stays part of the comment's text.
  EXPECT_EQ(cards[1].cells.at(0).text, "# 100%s");
  EXPECT_EQ(cards[2].cells.at(1).attribute, I);
  EXPECT_THAT(Kinds(cards[4].cells), ElementsAre(CellKind::kBlank, CellKind::kValue));
  EXPECT_EQ(cards[5].flags, 4u);
  // The flags add up by option: NO_END is 8, NO_COMMENT 2 and OFFSET 32. The width 20 comes from
  // "%20lg".
  EXPECT_EQ(std::tuple(cards[6].free_attribute, cards[6].flags, cards[6].cells.at(0).field.width),
            std::tuple(B, 8u | 2u | 32u, 20));
}

TEST(FormatBlock, ReadsLists) {
  const auto counts = [](const Card& card) {
    return std::pair(card.values_per_line, card.line_count_attribute);
  };
  EXPECT_THAT(counts(OneCard(R"(LIST("%20lg", FS);)")), FieldsAre(-1, -1));
  EXPECT_THAT(counts(OneCard(R"(LIST("%20lg", GRID, 80);)")), FieldsAre(80, 0));
  EXPECT_THAT(counts(OneCard(R"(LIST("%20lg", FS, I);)")), FieldsAre(-1, I));

  const Card cells = OneCard(R"(FREE_CELL_LIST(N, "%10d%20lg", OS, FS, 60) {
    BLOCK_TOGETHER, OFFSET("%-8s", "+"), BLANK_SLOTS; })");
  EXPECT_THAT(std::tie(cells.size, cells.is_free, cells.values_per_line, cells.flags),
              FieldsAre(N, true, 60, 16u | 32u | 64u));
  EXPECT_THAT(cells.offset(), FieldsAre("%-8s", "+"));

  const auto rows = Cards(R"(
    CARD_LIST(3) { COMMENT("#"); CARD("%10d", IS); } { TOKEN_END = ("A", "B"); OTHER; NO_COMMENT; }
    FREE_CARD_LIST(N) { if (I == 1) { FREE_CARD(B, "%10d", I); } })");
  // A fixed count is stored negated: 3 becomes -3 and cannot be confused with J, whose ikeyword is
  // 3. A size given by an attribute keeps its ikeyword, as N does above.
  EXPECT_THAT(std::tie(rows.at(0).size, rows[0].is_free, rows[0].flags, rows[0].end_tokens),
              FieldsAre(-3, false, 2u, ElementsAre("A", "B")));
  EXPECT_THAT(Kinds(rows[0].cards), ElementsAre(kComment, kCard));
  EXPECT_TRUE(rows.at(1).is_free);
}

TEST(FormatBlock, ReadsObjectListsAndSubobjects) {
  const Card both = OneCard(R"(OBJECT_LIST("%10d", PS, OS, 80);)");
  EXPECT_EQ(both.values_per_line, 80);
  // The sizes M and N are not written in the card; they come from the declarations of PS and OS.
  // The types are listed node first although the PROP array is written first.
  EXPECT_THAT(both.object_list(), FieldsAre("", "%10d", M, N, PS, OS,
                                            ElementsAre(type_code::kNode, type_code::kProperty)));
  const Card typed = OneCard(R"(FREE_OBJECT_LIST("%8d", OS) {
    COMMENT = "# ids"; OBJECT_TYPES = (ELEMENTS, 2D_ELEMENTS); })");
  // OBJECT_TYPES overrides the NODE type of OS, and its two names collapse into one element type.
  // The unused second array and its size are 0.
  EXPECT_THAT(typed.object_list(),
              FieldsAre("# ids", "%8d", N, 0, OS, 0, ElementsAre(type_code::kElement)));

  EXPECT_THAT(OneCard("SUBOBJECTS(O, /SUBOBJECT/W);").subobjects(),
              FieldsAre(O, "/SUBOBJECT/W", "", ""));
  // A single name after the type fills both of the last two strings; a parenthesized pair, as
  // below, sets them separately.
  EXPECT_THAT(OneCard("SUBOBJECTS(OS, W, X);").subobjects(), FieldsAre(OS, "W", "X", "X"));
  EXPECT_THAT(OneCard("SUBOBJECTS(O, W, (X, Y));").subobjects(), FieldsAre(O, "W", "X", "Y"));
}

TEST(FormatBlock, EndsAnIfCardAtTheNextCard) {
  // The 190 blanks leave a wide gap after the last if, and FF_CARD must still come out as a card
  // of its own.
  const auto cards = Cards(R"(
    if (I == 1) BLANK; else if (I == 2) { if (J == 1) BLANK; COMMENT("#"); } else { }
    if (I == 3) if (J == 2) BLANK; else COMMENT("#");
    )" + std::string(190, ' ') + R"(FF_CARD("%d", I);)");
  ASSERT_THAT(Kinds(cards), ElementsAre(kIf, kIf, kFreeFormatCard));
  // The empty else counts as a branch too; its null condition is what marks it as the else.
  ASSERT_EQ(cards[0].branches.size(), 3u);
  EXPECT_EQ(cards[0].branches[1].condition->int_value, 2);
  // The inner if has no else, so it ends at COMMENT, which becomes its sibling and not part of it.
  EXPECT_THAT(Kinds(cards[0].branches[1].cards), ElementsAre(kIf, kComment));
  EXPECT_EQ(cards[0].branches[2].condition, nullptr);
  ASSERT_EQ(cards[1].branches.size(), 1u) << "the else belongs to the inner if";
}

TEST(Cells, BindTheirAttributesInWrittenOrder) {
  const auto roles = [](const Cell& cell) {
    return std::tuple(cell.kind, cell.flag_attribute, cell.scalar_attribute, cell.object_attribute,
                      cell.string_attribute);
  };
  // Roles that a cell does not use stay 0, which is no sample attribute's ikeyword, so a misplaced
  // attribute shows up.
  EXPECT_THAT(roles(OneCell("SCALAR_OR_FUNCTION(B, F, O)")),
              FieldsAre(CellKind::kScalarOrObject, B, F, O, 0));
  EXPECT_THAT(roles(OneCell("SCALAR_OR_STRING(B, F, S)")),
              FieldsAre(CellKind::kScalarOrString, B, F, 0, S));
  // Here the object is written before its flag, while the two cells above take the flag first.
  EXPECT_THAT(roles(OneCell("FLAGGED_OBJECT(O, B)")),
              FieldsAre(CellKind::kFlaggedObject, B, 0, O, 0));
  EXPECT_TRUE(OneCell("DIRECTION(RADIO, I)").double_letters);
  EXPECT_FALSE(OneCell("DIRECTION(RADIO, I, FALSE)").double_letters);
  EXPECT_THAT(OneCell("DIRECTION(FLAGS, J, I, B)").axes, ElementsAre(J, I, B));
  EXPECT_THAT(OneCell("DIGITS(J, I)").digits, ElementsAre(J, I));
  EXPECT_EQ(OneCell("CELL_PAIR(FS)").kind, CellKind::kPair);
  // An index of -1 records that none was written.
  EXPECT_EQ(OneCell("CELL_LIST(GRID)").index, -1);
  EXPECT_EQ(OneCell("CELL_LIST(IS, 2)").index, 2);
}

TEST(Cells, ReadBranchesPairsAndOptions) {
  const Cell choice = OneCell("CELL_COND(if (I==1) J; else if (I==2) { DIGITS(J); } else _BLANK_;)");
  ASSERT_EQ(choice.branches.size(), 3u);
  // The card's one field applies to whichever branch is chosen, so a cell nested in a branch
  // carries "%10d" as well.
  EXPECT_EQ(choice.branches[1].cell.text, "%10d");
  EXPECT_EQ(choice.branches[2].cell.kind, CellKind::kBlank);
  EXPECT_EQ(choice.branches[2].condition, nullptr);

  const Cell named = OneCell(R"(NAME_VALUE([I, "KEY"], [F], "=", ","))");
  EXPECT_THAT(named.pairs, ElementsAre(FieldsAre(I, "KEY"), FieldsAre(F, "")));
  EXPECT_THAT(std::pair(named.assignment_char, named.separator_char), FieldsAre('=', ','));

  const Cell options = OneCell(
      R"(APPEND_OPTIONS([I({1, 2}), {"_ON", "_OFF"}], [NOSUCH(1), "_X"], [B(TRUE), "_B"],))");
  using Value = OptionEntry::Value;
  // NOSUCH is not declared, so its whole group is dropped and two of the three remain. The
  // trailing comma adds no group.
  ASSERT_EQ(options.options.size(), 2u);
  // Values and texts are matched by position: 1 goes with "_ON" and 2 with "_OFF".
  EXPECT_THAT(options.options[0].entries,
              ElementsAre(FieldsAre("_ON", Value(1)), FieldsAre("_OFF", Value(2))));
  EXPECT_THAT(options.options[1].entries, ElementsAre(FieldsAre("_B", Value(true))));
}

TEST(Assignments, AreToldApartByTheirText) {
  // The numbers are the enumerators' underlying values, so renumbering the enum fails here. A
  // quoted path instead of an attribute turns operation 6 into 7, and text that starts with no
  // known function is an expression, 17.
  const std::pair<const char*, int> cases[] = {
      {"F, _ADD(F, 1)", 1},
      {"F, _SUB(F, 1)", 2},
      {"F, _DIV(F, 1)", 3},
      {"F, _MUL(F, 1)", 4},
      {"N, _ATTRIB(B)", 5},
      {"F, _GET_ENTITY_VALUE(O, E)", 6},
      {"F, _GET_ENTITY_VALUE(\"/MAT/LAW2\", E)", 7},
      {"I, _GET_NLOOKUP_VALUE(1, 2, O)", 8},
      {"I, _GET_NEXT_MAX_AVAILABLE_ID()", 9},
      {"I, _GET_DISPLAY_STATUS(F)", 10},
      {"I, _GET_FORMAT_TYPE()", 11},
      {"FS, _PUSH(I)", 12},
      {"N, _GET_NB_FREE_CARDS()", 13},
      {"S, _COMBINE(S, T)", 14},
      {"S, _ERASE(S, T)", 15},
      {"I, _FIND(S, T)", 16},
      {"F, (I + 1) * max(F, 2)", 17},
  };
  for (const auto& [arguments, operation] : cases) {
    EXPECT_EQ(static_cast<int>(Assign(arguments).operation), operation) << arguments;
  }
}

TEST(Assignments, KeepTheirOperands) {
  const Assignment sum = Assign("F, _ADD(I, -2.5), EXPORT");
  EXPECT_THAT(std::tie(sum.target, sum.text, sum.first_attribute, sum.second_number, sum.direction),
              FieldsAre(F, "_ADD(I,-2.5)", I, -2.5, AssignDirection::kExport));
  const Assignment copy = Assign("F, _ATTRIB(FS, J)");
  // The column was left out, hence -1.
  EXPECT_THAT(std::tie(copy.source, copy.row_attribute, copy.column_attribute),
              FieldsAre(FS, J, -1));
  const Assignment fetch = Assign("F, _GET_ENTITY_VALUE(O, E, I, J)");
  EXPECT_THAT(std::tie(fetch.source, fetch.name, fetch.row_attribute, fetch.column_attribute),
              FieldsAre(O, "E", I, J));
  const Assignment joined = Assign("S, _COMBINE(\"pre\", T)");
  // A quoted operand goes to the literal and leaves its attribute at 0.
  EXPECT_THAT(std::tie(joined.first_attribute, joined.literal, joined.second_attribute),
              FieldsAre(0, "pre", T));
  // Inside quotes the comma does not end the argument and the blank survives; outside them, as in
  // the next case, blanks are dropped.
  EXPECT_EQ(Assign("S, \"a, b\", IMPORT").text, "a, b");
  EXPECT_EQ(Assign("FS, [1, 2]").text, "[1,2]");

  // The sample attributes do not declare _IOMODE_, yet it resolves to ikeyword 1, just below the
  // first sample attribute, I = 2.
  const auto descriptor = ParseDescriptor(WithCards("ASSIGN(_IOMODE_, 1); if (_IOMODE_ == 1) {}"));
  EXPECT_EQ(descriptor->getIKeyword("_IOMODE_"), 1);
}

}  // namespace
}  // namespace quarion::test
