/*
 * Feeds faulty descriptor and hierarchy texts to the parsers and checks the errors they report.
 * One group of tests pairs a single fault with the message it must give and the line it must name.
 * The other takes a valid text and damages it byte by byte, where each variant must be either
 * accepted or reported with a file and line. Descriptor texts are parsed from a string, while
 * hierarchy texts are first written into a fixture tree and loaded from there.
 */
#include <gmock/gmock.h>

#include "descriptor/kit/descriptor_kit.hpp"
#include "descriptor/parser/sample_attributes.hpp"

namespace quarion::test {
namespace {

using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// A faulty text, and what its error must say.
using Cases = std::vector<std::pair<std::string, std::string>>;

constexpr char kHierarchyFile[] = "quarion2612/data_hierarchy.cfg";

// Text 13 is used in many cases with the item the parser was waiting for.
std::string Expected(const char* text) { return KernelText(13, text); }

// Builds inputs far deeper or longer than real ones, to reach the limits of the parsers.
std::string Repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

void ExpectErrorsOnLine2(const Cases& cases, std::string (*complete)(const std::string&)) {
  for (const auto& [text, message] : cases) {
    EXPECT_THAT(DescriptorError(complete(text)),
                AllOf(HasSubstr("\"test.cfg\", at line 2"), HasSubstr(message)))
        << text;
  }
}

TEST(DamagedDescriptor, ErrorQuotesTheLine) {
  // The error repeats the whole faulty line, indentation included, between two messages. The line
  // after it is not quoted, which matching the end of the error makes sure of.
  EXPECT_THAT(DescriptorError("ATTRIBUTES { }\n  DEFAULTS { X = 1; }\nmore"),
              EndsWith(KernelText(17, "X") + "\n  DEFAULTS { X = 1; }\n" + KernelText(5)));
}

TEST(DamagedDescriptor, BlocksNameTheirFault) {
  // The 100000 brackets must be stopped by a limit on nesting, since a parser that recursed for
  // each of them could exhaust the stack. The long chain of comparisons is not nested, so it needs
  // a limit of its own.
  ExpectErrorsOnLine2(
      {
          {";", KernelText(4, "")},
          {"ATTRIBUTES(NOWHERE) { }", KernelText(21, "NOWHERE")},
          {"ATTRIBUTES { ; }", Expected("attribute name")},
          {"ATTRIBUTES { I = SIZE(\"\"); }", KernelText(49, "I", ";")},
          {"ATTRIBUTES { X = LIST(); }", KernelText(20, "LIST")},
          {"ATTRIBUTES { X = VALUE(FOO, \"\"); }", KernelText(14, "FOO")},
          {"ATTRIBUTES { X = VALUE(OBJECT, \"\"); }", ""},
          {"ATTRIBUTES { X = VALUE(MAT, \"\"); { } }", KernelText(85, ";")},
          {"ATTRIBUTES { X = VALUE(MULTIOBJECT, \"\"); }", Expected("{")},
          {"ATTRIBUTES { X = VALUE(MAT, \"\") { SUBTYPES = (/FOO); } }", KernelText(10, "FOO")},
          {"ATTRIBUTES { X = ARRAY[I](INT, \"\"); }", KernelText(16, "I")},
          {"ATTRIBUTES { X = ARRAY[K](INT, \"\"); }", KernelText(12, "K")},
          {"ATTRIBUTES { if (I == 1) { if (J == 1) B; } }", Expected("=")},
          {"ATTRIBUTES { if (I == 1 && IS[2] == 1) B; }", KernelText(66)},
          {"ATTRIBUTES { if (O == 1) B; }", KernelText(47, "O")},
          {"ATTRIBUTES { if (" + Repeated("(", 100000), "Nested"},
          {"ATTRIBUTES { if (I == 1" + Repeated(" || (I == 1)", 100000), "comparisons"},
          {"DEFAULTS { O = 1; }", KernelText(19, "O")},
          {"DEFAULTS { locked F = 1; }", KernelText(72, "F")},
          {"DEFINITIONS { MAINS = (); }", KernelText(20, "")},
          {"FORMAT(quarion7) { }", KernelText(36, "quarion7")},
      },
      WithAttributes);
}

TEST(DamagedDescriptor, CardsNameTheirFault) {
  // The number of format specifiers and of attributes must agree, and the error falls where the
  // lists part: with "%8d%8d" and one attribute a comma is expected, with "%8d" and two attributes
  // the closing bracket. Several ASSIGN cases fail on types instead, where the syntax is correct
  // but the attributes do not fit the function.
  ExpectErrorsOnLine2(
      {
          {"else BLANK;", KernelText(37, "else")},
          {"if (I == 1) { if (J == 1) BLANK; BLAMK }", KernelText(37, "BLAMK")},
          {Repeated("if (I == 1) ", 100000), "Nested"},
          {R"(CARD("%8d%8d", I);)", Expected(",")},
          {R"(CARD("%8d", I, J);)", Expected(")")},
          {R"(CARD("");)", KernelText(38, "")},
          {R"(CARD("%8d", NOSUCH);)", KernelText(20, "NOSUCH")},
          {R"(CARD("%8d", GRID);)", "GRID, multidimensional array isn't acceptable in this card."},
          {R"(CARD("%8d", I) { NO_END })", Expected("Expected , or ;")},
          {R"(CARD("%8d", I) { BLOCK_TOGETHER; })", KernelText(22, "BLOCK_TOGETHER")},
          {R"(CARD("%8d", I) { BLANK_SLOTS; })", KernelText(22, "BLANK_SLOTS")},
          {R"(CARD("%8d", I) { OFFSET("%8d", ""); })", KernelText(58, "Offset Format specifier")},
          {R"(CARD("%8d", I) { OFFSET("%s%s", ""); })", "More than one format specifier"},
          {R"(COMMENT("%8d", I);)", "Comment card should not start with %"},
          {R"(CARD("%8d", DIRECTION(TOGGLE, I));)", KernelText(67, "TOGGLE")},
          {R"(CARD("%8d", SCALAR_OR_OBJECT(F, I, O));)", KernelText(31, "F")},
          {R"(CARD("%8d", CELL_LIST(I));)", Expected("invalid attribute type")},
          {R"(CARD("%8d", CELL_COND(if (I==1) I; if (I==2) J;));)", Expected(")")},
          {R"(CARD("%s", APPEND_OPTIONS([I({1, 2}), {"_A"}]));)", "an option text for each value"},
          {R"(LIST("%8d", IS, x12);)", KernelText(4, "x12")},
          {R"(CELL_LIST(I, "%8d", IS);)", Expected("I")},
          {R"(CELL_LIST(-3, "%8d", IS);)", KernelText(20, "-3")},
          {R"(FREE_CELL_LIST(3, "%8d", IS);)", KernelText(20, "3")},
          {R"(CARD_LIST(N) { FREE_CARD(B, "%8d", I); })", KernelText(37, "FREE_CARD")},
          {R"(OBJECT_LIST("%8d", IS);)", KernelText(80, "IS")},
          {R"(OBJECT_LIST("%8d", FS);)", KernelText(81, "FS")},
          {"SUBOBJECTS(N, W);", KernelText(24, "N")},
          {"ASSIGN(F, _ADD(I, J, F));", KernelText(48, ",")},
          {"ASSIGN(F, _ADD(I, S));", KernelText(84, "S", "STRING")},
          {"ASSIGN(F, _ADD(I; J));", KernelText(38, "ASSIGN CARD")},
          {"ASSIGN(F, _ADD);", Expected("First argument")},
          {"ASSIGN(F, 1, OUT);", Expected(",")},
          {"ASSIGN(F, _ATTRIB(I));", Expected("Value types are different")},
          {"ASSIGN(I, _ATTRIB(J, I));", "No Index required for Attribute of Type Single"},
          {"ASSIGN(F, _GET_ENTITY_VALUE(O, E, N));", "Expected single attribute"},
          {"ASSIGN(I, _GET_FORMAT_TYPE(I));", "Assign _GET_FORMAT_TYPE expected No Argument"},
          {"ASSIGN(FS, _PUSH(S));", "String attributes cannot be pushed to Float array"},
          {R"(ASSIGN(S, _ERASE("a", "b"));)", "Both are defined as string literals"},
      },
      WithCards);
}

TEST(DamagedHierarchy, NamesItsFault) {
  // The tree is shared by the cases, and each one overwrites the same hierarchy file before
  // loading it.
  const FixtureTree tree;
  const Cases cases = {
      {"KEYWORD = A;", KernelText(4, "KEYWORD")},
      {"HIERARCHY KEYWORD", KernelText(6)},
      {"HIERARCHY() { }", KernelText(21, "")},
      {"HIERARCHY { }", KernelText(10, "")},
      {"HIERARCHY { NAME = A; }", KernelText(4, "NAME")},
      {"HIERARCHY { KEYWORD A; }", KernelText(7)},
      {"HIERARCHY { KEYWORD = A }", KernelText(8)},
      {"HIERARCHY { HTYPE = A, }", KernelText(8)},
      {"HIERARCHY { TYPE = FOO; }", KernelText(9, "FOO")},
      {"HIERARCHY { SUBTYPE = USER; }", KernelText(11)},
      {"HIERARCHY { TYPE = MAT; SUBTYPE = USER; }", KernelText(10, "USER")},
      {"HIERARCHY { USER_NAMES = (A, ); }", KernelText(2)},
      {R"(HIERARCHY { TITLE = "T"; FILE = "a.cfg"; })", KernelText(35, "T")},
      {"FLAGS = (A;", Expected(")")},
      {Repeated("HIERARCHY { ", 100000), "Nested"},
  };
  for (const auto& [text, message] : cases) {
    tree.Write(kHierarchyFile, "\n" + text);
    EXPECT_THAT(tree.LoadError(),
                AllOf(HasSubstr("data_hierarchy.cfg\", at line 2"), HasSubstr(message)))
        << text.substr(0, 80);
  }
}

/// Expects `error_of` to accept `text`, and to accept or locate each cut and each changed byte.
template <typename ErrorOf>
void ExpectEveryDamageIsLocated(const std::string& text, std::size_t from, ErrorOf error_of) {
  // The intact text must be accepted first. Otherwise one standing error could satisfy the check
  // below for each variant, and nothing would be tested.
  ASSERT_THAT(error_of(text), IsEmpty());
  constexpr std::string_view kStrayBytes = ";,(){}[]\"%/#=!";
  for (std::size_t at = from; at < text.size(); ++at) {
    // The text is split around the byte at this position. At the last byte the tail is empty,
    // which substr allows because the start equals the size.
    const std::string head = text.substr(0, at);
    const std::string tail = text.substr(at + 1);
    // Three variants for each position: the text cut off there, the byte left out, and the byte
    // replaced. The replacement follows from the position, so position 16 gets the third of the 14
    // stray bytes, an opening bracket, and a failure can be repeated.
    for (const std::string& damaged :
         {head, head + tail, head + kStrayBytes[at % kStrayBytes.size()] + tail}) {
      // Damage may leave a valid text, so no error is fine too. The pattern leaves out the file
      // name because both parsers are checked here. A failed assertion returns from this function,
      // so the first bad variant ends the run.
      ASSERT_THAT(error_of(damaged), AnyOf(IsEmpty(), HasSubstr(".cfg\", at line "))) << damaged;
    }
  }
}

TEST(DamagedDescriptor, NoDamageCrashesOrHangs) {
  // The text combines many block and card forms, so that the damage reaches many paths of the
  // parser. A form added here must be valid, or the check of the intact text fails. Run time grows
  // quickly with length, since each byte costs three parses of nearly the whole text.
  const std::string text = WithAttributes(R"(
ATTRIBUTES { if (I==1 || !S=="a") X = ARRAY[2][N](MAT,"x","y") { SUBTYPES = (/MAT/A); } else {J;} }
DEFAULTS(COMMON) { F = 1; } DEFINITIONS { MAINS = (I, J); }
FORMAT(quarion51) {
HEADER("/A%s/%d", APPEND_OPTIONS([I({1,2}),{"A","B"}],[B(TRUE),"C"]), _ID_);
CARD("%8d%s", CELL_COND(if(I==1) {J;} else DIGITS(I,J);), NAME_VALUE([I,"K"],[F],"=",","));
CARD_LIST(N) { CELL_LIST(2, "%8d", IS, 80) { OFFSET("%8s", ""); } } { TOKEN_END = ("E"); }
OBJECT_LIST("%8d", OS) { OBJECT_TYPES = (NODE); } SUBOBJECTS(O, W, (X, Y));
ASSIGN(F, _GET_ENTITY_VALUE("a", E), EXPORT); ASSIGN(S, _ERASE(T, "a")); }
)");
  // Damage starts at the first newline, so whatever stands before it is kept whole in each
  // variant.
  ExpectEveryDamageIsLocated(text, text.find('\n'), DescriptorError);
}

TEST(DamagedHierarchy, NoDamageCrashesOrHangs) {
  const FixtureTree tree;
  const std::string text = R"(FLAGS = (A | !B); HIERARCHY(CRASH) { TITLE = "T"; TYPE = MAT;
HIERARCHY { USER_NAMES = (A, "B"); OPTIONAL_HEADER_NAMES = (C); ID_POOL = 1; } }
)";
  // Here damage starts at the first byte. The loader reads from disk, so each variant must be
  // written before its error is asked for.
  ExpectEveryDamageIsLocated(text, 0, [&](const std::string& damaged) {
    tree.Write(kHierarchyFile, damaged);
    return tree.LoadError();
  });
}

}  // namespace
}  // namespace quarion::test
