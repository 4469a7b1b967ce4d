/*
 * Feeds short texts from memory to the token reader and checks the values it returns, the place
 * its errors name and where it finds the end. Parser builds the reader for those three tests; each
 * read moves one shared position on, so the calls on a reader depend on their order. The last test
 * writes two message tables into a scratch directory and checks how one is laid over the other.
 */
#include "runtime/messages/parser_base.hpp"

#include <gmock/gmock.h>

#include <functional>

#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

KdParserBase_t Parser(std::string text) {
  test::UseBundledConfiguration();
  return KdParserBase_t(NamedText{"f.cfg", std::move(text)});
}

TEST(TokenReader, ReadsEveryKindOfToken) {
  // A # comment, its line end included, does not end a word: AB and the CD of the next line read
  // as ABCD.
  KdParserBase_t parser = Parser(
      "AB# joined\nCD /* a */ x/y=12ab, 99999999999 1e3 TRUE <=5 &&!= two words;\n"
      "\"a\\\"b\\q // \\n\" // the end");
  EXPECT_EQ(parser.readWord(), "ABCD");
  EXPECT_EQ(parser.readWord(), "x/y");
  // At the = there is no word to read: the result is empty and the sign stays for accept.
  EXPECT_EQ(parser.readWord(), "");
  EXPECT_TRUE(parser.accept('='));
  // The letters that follow the digits go with the number, so the comma is next.
  EXPECT_EQ(parser.readInt(), 12);
  EXPECT_EQ(parser.skipBlanks(), ',');
  // 99999999999 does not fit 32 bits and is clamped, not wrapped.
  EXPECT_EQ(parser.readInt(), INT32_MAX);
  EXPECT_EQ(parser.readDouble(), 1000);
  EXPECT_TRUE(parser.readBool());
  EXPECT_EQ(parser.readComparisonOperator(), "<=");
  EXPECT_EQ(parser.readInt(), 5);
  EXPECT_EQ(parser.readLogicalOperator(), "&&");
  EXPECT_EQ(parser.readLogicalOperator(), "!");
  EXPECT_TRUE(parser.accept('='));
  EXPECT_EQ(parser.readWord(true), "two words");
  EXPECT_FALSE(parser.isEndOfFile());
  EXPECT_TRUE(parser.accept(';'));
  // Within quotes \" and \n are translated, the unknown \q keeps its backslash, and // starts no
  // comment.
  EXPECT_EQ(parser.readQuotedString(), "a\"b\\q // \n");
  EXPECT_TRUE(parser.isEndOfFile());
}

TEST(TokenReader, ErrorsNameTheFileAndTheLine) {
  using P = KdParserBase_t;
  // A token that touches the end of the text is an error too: "last" has nothing after it that
  // ends the word.
  const std::tuple<std::string, std::function<void(P&)>, std::string> cases[] = {
      {"\n\n x12\n", &P::readInt, "at line 3:\nERROR: \"x12\" is not an integer"},
      {std::string(450, ' ') + "true\n", &P::readBool, "at line 1:\nERROR: \"true\""},
      {"=5\n", &P::readComparisonOperator, "\"=\" is not an operator"},
      {"&x\n", &P::readLogicalOperator, "\"&\" is not an operator"},
      {"/* open\n\n", &P::skipBlanks, "at line 3:\nERROR: End of file"},
      {"\"open\nstill", [](P& p) { p.readQuotedString(); }, "at line 2:\nERROR: End of file"},
      {"bare\n", [](P& p) { p.readQuotedString(); }, "Quoted string not found"},
      {"\nlast", [](P& p) { p.readWord(); }, "at line 2:\nERROR: End of file"},
  };
  for (const auto& [text, read, error] : cases) {
    KdParserBase_t parser = Parser(text);
    EXPECT_THAT([&] { read(parser); },
                ThrowsMessage<QE_Error_t>(AllOf(HasSubstr("f.cfg"), HasSubstr(error))));
  }
}

TEST(TokenReader, OnlyBlanksAndCommentsLeftAreTheEnd) {
  // A text, and the character that follows its blanks and comments; 0 at the end.
  const std::pair<std::string, char> cases[] = {
      {"", 0},     {" \n\t", 0},   {"# c", 0},         {"# c\n", 0},      {"#", 0},
      {"// c", 0}, {"/* c */", 0}, {"/* c\n*/\n", 0},  {"/**/ # c\n", 0}, {"/", '/'},
      {"/x", '/'}, {" x", 'x'},    {"/* c */ x", 'x'},
  };
  for (const auto& [text, next] : cases) {
    KdParserBase_t parser = Parser(text);
    EXPECT_EQ(parser.isEndOfFile(), next == 0) << text;
    // The check for the end must leave the character in place, as skipBlanks still has to return
    // it.
    if (next != 0) {
      EXPECT_EQ(parser.skipBlanks(), next) << text;
    }
  }
}

TEST(KernelMessages, TheSecondFileOverridesAndGapsHaveAText) {
  const test::ScratchDirectory tree;
  tree.Write("CONFIG/msg_arrays.cfg", "KERNEL { 0 \"old\" 2000000000 \"far %s\" } UTILS {}\n");
  tree.Write("CONFIG/msg_table.cfg", "KERNEL { 0 \"new\" }\n");
  const KdMsgArray_t kernel = LoadMessageTable(tree.path()).at(MessageSection::kKernel);
  EXPECT_EQ(kernel[0], "new");
  EXPECT_EQ(kernel[2000000000], "far %s");
  // Number 7 lies in the gap between 0 and 2000000000, so the text is made up from the section,
  // the number and the arguments.
  EXPECT_EQ(kernel.Format(7, MakeFormatArguments("f", 2)), "Message 7 of section KERNEL: f, 2");

  for (const char* damaged : {"KERNEL { -1 \"x\" }\n", "KERNEL 1\n", "KERNEL { 1 \"x\"\n"}) {
    tree.Write("CONFIG/msg_table.cfg", damaged);
    EXPECT_THAT([&] { LoadMessageTable(tree.path()); },
                ThrowsMessage<QE_Error_t>(HasSubstr("msg_table.cfg\", at line")));
  }
}

}  // namespace
}  // namespace quarion
