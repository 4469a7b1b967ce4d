/*
 * Checks the C interface to file formats against a descriptor that is parsed from text. One test
 * has the C walker print the whole format and compares the result line by line; the others call
 * single functions and check the status, and what was or was not written to the output. The
 * fixture hands the same parsed descriptor out both as C++ objects and as C handles. The allocator
 * is tested apart, without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "descriptor/format/handles.hpp"
#include "descriptor/kit/descriptor_kit.hpp"
#include "descriptor/model/input_versions.hpp"
#include "format_walker.h"

namespace quarion {
namespace {

// The expected walk below follows this text card by card, and the attribute and card tests rely on
// it too: card 0 must stay a HEADER of three cells and card 1 a BLANK, and N must keep XS and
// NODES as its users, in that order.
constexpr char kEveryKind[] = R"cfg(
ATTRIBUTES {
  I = VALUE(INT, "i");       J = VALUE(INT, "j");        K = VALUE(INT, "k");
  U = VALUE(UINT, "u");      X = VALUE(FLOAT, "x");      S = VALUE(STRING, "s");
  ON = VALUE(BOOL, "on");    CURVE = VALUE(FUNCT, "f");  SUB = VALUE(SUBOBJECT, "sub");
  N = SIZE("n");             M = SIZE("m");
  XS = ARRAY[N](FLOAT, "xs");      TRIO = ARRAY[3](FLOAT, "trio");
  NODES = ARRAY[N](NODE, "nodes"); PARTS = ARRAY[M](COMPONENT, "parts");
  GRID = ARRAY[M][4](INT, "grid");
}
FORMAT(quarion51) {
  HEADER("/ALL/%d%s", _ID_, APPEND_OPTIONS([I(1), "_ONE"]));
  BLANK;
  COMMENT("# abc");
  CARD_PREREAD("%10d", J);
  ASSIGN(K, _ADD(I, 2));
  CARD("%10s%11s%12d%13d", DIRECTION(RADIO, I, FALSE), DIRECTION(FLAGS, I, J, K), DIGITS(K, I),
       _BLANK_) { NO_COMMENT, NO_END; }
  FF_CARD("%20lg%10d%21lg", SCALAR_OR_FUNCTION(ON, X, CURVE), FLAGGED_OBJECT(CURVE, ON),
          SCALAR_OR_STRING(ON, X, S));
  if (I >= J || U < 7) {
    CARD("%10d", CELL_COND(if (X <= 1.5) J; else K;));
  } else if (!(S == "abc")) {
    CARD("%s", NAME_VALUE([X, "EX"], [J], "=", ","));
  } else if (CURVE != NONE && I > -2) {
  } else {
    LIST("%20lg", CELL_LIST(TRIO, 2), K);
  }
  CELL_LIST(3, "%20lg", CELL_PAIR(TRIO), 60) { BLOCK_TOGETHER, OFFSET("%8s", "+"); }
  FREE_CARD_LIST(N) { CARD("%20lg", XS); } { TOKEN_END = ("END", "STOP"); }
  OBJECT_LIST("%10d", NODES, PARTS, 80) { COMMENT = "# ids"; }
  SUBOBJECTS(SUB, /SUBOBJECT/ONE, (I, J));
  FREE_CARD(ON, "%10d", I);
}
)cfg";

// GoogleTest builds a new fixture for each test, so every test parses its own descriptor.
class Exports : public testing::Test {
 protected:
  int IKeyword(std::string_view name) const { return descriptor_->getIKeyword(name); }

  // The index is not checked here, so it must be below the number of cards.
  const QfmtCard* CardAt(int index) const { return ToHandle(&format_->cards[index]); }

  // Must stay the first member: members are initialized in the order of their declaration, and the
  // next two are taken from this one.
  const std::unique_ptr<KdDescriptor_t> descriptor_ = test::ParseDescriptor(kEveryKind);
  const QfmtDescriptor* const handle_ = ToHandle(&descriptor_->getDescriptorRecord());
  const FileFormat* const format_ = descriptor_->getFileFormat(input_version::kQuarion51);
};

TEST_F(Exports, ACProgramWalksEveryKindOfCardAndCell) {
  const test::ScratchDirectory directory;
  const std::string path = directory.PathOf("walk.txt");
  FILE* out = std::fopen(path.c_str(), "w");
  PrintFormat(out, handle_, input_version::kQuarion51);
  // Closing flushes the buffered text, which has to be in the file before it is read back.
  std::fclose(out);

  // The raw string opens with a line break, so one is put in front of the file's text as well. As
  // an example, the condition I >= J || U < 7 reads or(I>=J,U<7u), where the u marks an unsigned
  // constant, and the branch without cards leaves only its condition line.
  EXPECT_EQ("\n" + test::ReadFile(path), R"(
card 10 5=0 6=3 21=0
  cell 1 2=5 3='/ALL/'
  cell 3 4='%d'
  cell 15 4='%s'
card 1 21=0
card 2 6=1 21=0
  cell 1 2=5 3='# abc'
card 12 5=0 6=1 21=0
  cell 2 4='%10d' 6=J
card 13 21=0
card 3 5=0 6=4 21=10
  cell 4 4='%10s' 6=I 7=0
  cell 5 4='%11s' 8=I 9=J 10=K
  cell 6 4='%12d' 5=2 6=K 6=I
  cell 13 4='%13d'
card 11 5=0 6=3 21=0
  cell 7 4='%20lg' 11=ON 12=X 13=CURVE
  cell 8 4='%10d' 11=ON 13=CURVE
  cell 9 4='%21lg' 11=ON 12=X 14=S
card 7 10=4 21=0
  if or(I>=J,U<7u)
    card 3 5=0 6=1 21=0
      cell 10 15=2
        if X<=1.5
          cell 2 4='%10d' 6=J
        else
          cell 2 4='%10d' 6=K
  if not(S=='abc')
    card 3 5=0 6=1 21=0
      cell 14 4='%s' 18=2 19=X 19=J 20='EX' 20='' 21== 22=,
  if and(CURVE!=NONE,I>-2)
  else
    card 4 4=-1 6=1 21=0 26=K
      cell 12 4='%20lg' 6=TRIO 17=2
card 5 3=-3 4=60 5=0 6=1 21=48 22='%8s' 23='+'
  cell 11 4='%20lg' 6=TRIO
card 6 3=N 5=1 8=1 21=0 24=2 25='END' 25='STOP'
  card 3 5=0 6=1 21=0
    cell 2 4='%20lg' 6=XS
card 8 2='# ids' 4=80 5=0 12='%10d' 13=N 14=M 15=NODES 16=PARTS 17=2 18=1 18=3 21=0
card 9 19=SUB 20='/SUBOBJECT/ONE' 21=0 27='I' 28='J'
card 3 5=ON 6=1 21=0
  cell 2 4='%10d' 6=I
)");
}

// A missing output is reported ahead of a missing format: two nulls give 2, and a null format with
// a good output gives 1 and sets the count to 0.
TEST_F(Exports, TellEachMisuseByItsStatus) {
  const QfmtFormat* format = ToHandle(format_);
  const QfmtCard* card = CardAt(0);
  int count = -1;
  EXPECT_EQ(QFMT_get_fileformat_nb_cards(nullptr, nullptr), 2);
  EXPECT_EQ(QFMT_get_fileformat_nb_cards(nullptr, &count), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(QFMT_get_fileformat_card(nullptr, 0, nullptr), 3);
  // The index equal to the number of cards is the first one out of range. The card starts out
  // non-null, so the null below shows that the failed call reset it.
  EXPECT_EQ(QFMT_get_fileformat_card(format, format_->cards.size(), &card), 2);
  EXPECT_EQ(card, nullptr);

  const QfmtCell* cell = nullptr;
  EXPECT_EQ(QFMT_get_ff_card_tab(nullptr, QFMT_CARD_CELLS, 0, &cell), 1);
  // Card 1 is the BLANK, which has no cells to ask for.
  EXPECT_EQ(QFMT_get_ff_card_tab(CardAt(1), QFMT_CARD_CELLS, 0, &cell), 2);
  EXPECT_EQ(QFMT_get_ff_card_tab(CardAt(0), QFMT_CARD_CELLS, -1, &cell), 3);
  EXPECT_EQ(QFMT_get_ff_card_tab(CardAt(0), QFMT_CARD_CELLS, 0, nullptr), 4);

  // The walk stops at the first wrong code, and keeps what it wrote before.
  int wrong = -1, after = -1;
  // The header answers the first code with its three cells but has no count of cards, so the two
  // later outputs keep their -1.
  EXPECT_EQ(QFMT_get_ff_card_attributes(CardAt(0), QFMT_CARD_NB_CELLS, &count, QFMT_CARD_NB_CARDS,
                                        &wrong, QFMT_CARD_KIND, &after, 0),
            2);
  EXPECT_EQ(std::tuple(count, wrong, after), std::tuple(3, -1, -1));
}

TEST_F(Exports, DescribeAttributes) {
  // A value of -1 in a row means that the failed call wrote nothing; a status of 3 with 0 means
  // that it failed but cleared the output. XS has no fixed size and refuses ARRAY_SIZE, but names
  // N as the attribute that holds its size, while TRIO answers with 3.
  const struct {
    const char* name;
    int code, status, value;
  } kCases[] = {
      {"U", QFMT_ATTRIBUTE_TABLE, 0, 2},
      {"XS", QFMT_ATTRIBUTE_TABLE, 0, 6},
      {"M", QFMT_ATTRIBUTE_POSITION, 0, 4},
      {"NODES", QFMT_ATTRIBUTE_POSITION, 0, 2},
      {"PARTS", QFMT_ATTRIBUTE_OBJECT_TYPE, 0, 3},
      {"I", QFMT_ATTRIBUTE_OBJECT_TYPE, 3, 0},
      {"TRIO", QFMT_ATTRIBUTE_ARRAY_SIZE, 0, 3},
      {"XS", QFMT_ATTRIBUTE_ARRAY_SIZE, 3, 0},
      {"XS", QFMT_ATTRIBUTE_SIZE_IKEYWORD, 0, IKeyword("N")},
      {"N", QFMT_ATTRIBUTE_NB_USERS, 0, 2},
      {"I", QFMT_ATTRIBUTE_NB_USERS, 3, -1},
      {"I", QFMT_ATTRIBUTE_USERS, 2, -1},
      {"ABSENT", QFMT_ATTRIBUTE_KIND, 2, -1},
  };
  for (const auto& [name, code, status, expected] : kCases) {
    int ikeyword = 0, value = -1;
    // This look-up succeeds for ABSENT too; only the query that follows tells that there is no
    // such attribute.
    ASSERT_EQ(QFMT_get_descriptor_ikeyword(handle_, name, &ikeyword), 0);
    EXPECT_EQ(QFMT_get_descriptor_attribute(handle_, ikeyword, code, &value, 0), status) << name;
    EXPECT_EQ(value, expected) << name << ", code " << code;
  }

  const char* size_name = nullptr;
  const QfmtDimension* dimensions = nullptr;
  // GRID is declared [M][4], so its first dimension comes from M and its second is the fixed 4.
  ASSERT_EQ(QFMT_get_descriptor_attribute(handle_, IKeyword("GRID"), QFMT_ATTRIBUTE_SIZE_SKEYWORD,
                                          &size_name, QFMT_ATTRIBUTE_DIMENSIONS, &dimensions, 0),
            0);
  EXPECT_STREQ(size_name, "M");
  EXPECT_TRUE(!dimensions[0].is_static && dimensions[1].is_static && dimensions[1].value == 4);

  int user = 0;
  const int size = IKeyword("N");
  // The users of N count from 0: XS, then NODES. Index 2 is past the end and gives status 4.
  EXPECT_EQ(QFMT_get_descriptor_attribute_tab(handle_, size, QFMT_ATTRIBUTE_USERS, 1, &user), 0);
  EXPECT_EQ(user, IKeyword("NODES"));
  EXPECT_EQ(QFMT_get_descriptor_attribute_tab(handle_, size, QFMT_ATTRIBUTE_USERS, 2, &user), 4);

  const QfmtFormat* format = nullptr;
  // The text has a format for quarion51 alone. The look-up of the previous format falls back to
  // it, while the exact look-up for the same version fails with 3.
  EXPECT_EQ(QFMT_get_descriptor_previous_fileformat(handle_, input_version::kLastBlock, &format),
            0);
  EXPECT_EQ(format, ToHandle(format_));
  EXPECT_EQ(QFMT_get_descriptor_fileformat(handle_, input_version::kLastBlock, &format), 3);
}

TEST(Allocator, KeepsContentsAndZeroesTheRest) {
  EXPECT_EQ(my_malloc(0, 8), nullptr);
  // The arguments are the block, its old count, its new count and the size of an element. Element
  // 0 is not assigned in this test, so the 0 expected for it comes from the allocator.
  auto* block = static_cast<int*>(my_realloc(nullptr, 0, 2, sizeof(int)));
  block[1] = 7;
  // An unchanged count gives the same pointer back.
  EXPECT_EQ(my_realloc(block, 2, 2, sizeof(int)), block);
  // Growing from 2 to 4 may move the block, so the pointer is taken anew; the 7 is kept and the
  // two new elements are zero.
  block = static_cast<int*>(my_realloc(block, 2, 4, sizeof(int)));
  EXPECT_EQ(std::vector(block, block + 4), (std::vector{0, 7, 0, 0}));
  EXPECT_EQ(my_realloc(block, 4, 0, sizeof(int)), nullptr);
}

}  // namespace
}  // namespace quarion
