/*
 * Checks what the import template parser builds from a template text, and which message it gives
 * when the text is wrong. The tests write their text to a scratch file, parse it, and look at the
 * settings of the returned object, at its header, record and request programs, or at the captured
 * messages. A program is a chain of operations walked with next(), so the checks follow the order
 * of the statements. The list of messages is shared between tests; the fixture empties it and
 * installs its own callback before each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captured_messages.hpp"
#include "quarion/math_function.hpp"
#include "results/import/import_template.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::results {
namespace {

using test_messages::Capture;
using test_messages::Messages;

class TemplateParser : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().clear();
    // The former callback is kept so that TearDown can put it back; without that, messages of
    // later tests outside this fixture would still go to Capture.
    saved_ = SetMessageCallback(Capture);
  }
  void TearDown() override { SetMessageCallback(saved_); }

  // Every call writes the same t.tpl, so a second Parse in one test replaces the text of the first
  // on disk. The returned object is then checked without going back to the file.
  std::unique_ptr<ImportTemplate> Parse(const std::string& text) {
    return ParseImportTemplate(scratch_.Write("t.tpl", text));
  }
  /// The message after the "Parse Error in '<file>':  " prefix, empty without one.
  std::string Error() const {
    if (Messages().empty()) return {};
    const std::string& text = Messages().back();
    const std::size_t at = text.find("':  ");
    // The mark is four characters long: quote, colon and two blanks. A message that lacks it comes
    // back whole; the empty string stands for an empty message list.
    return at == std::string::npos ? text : text.substr(at + 4);
  }

  test::ScratchDirectory scratch_;
  MessageCallback saved_ = nullptr;
};

TEST_F(TemplateParser, VariablesAreNumberedNewestFirst) {
  auto t = Parse("/ a comment\nint a\nint b\nheader {\n  do a {\n  }\n}\n");
  ASSERT_EQ(t->errorState, ImportTemplate::kNoError) << Error();
  EXPECT_EQ(t->variableCount, 2);
  // Of the two variables, b was declared last and has 0, while a has 1. The operation of `do a`
  // stores that number, not the name, as its countCode.
  EXPECT_EQ(t->FindVariable("b"), 0);
  EXPECT_EQ(t->FindVariable("a"), 1);
  const DoOp* op = As<DoOp>(t->headerProgram.get());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->countCode, 1);
  // Nothing between the braces gives a null body, and a block that the text does not have leaves
  // its program null. Code that walks a program has to expect both.
  EXPECT_EQ(op->body, nullptr);
  EXPECT_EQ(t->recordProgram, nullptr);
  EXPECT_EQ(t->requestProgram, nullptr);
}

TEST_F(TemplateParser, TopLevelSettings) {
  auto t = Parse(
      "explicit time\nlong\nnames\nassume linear\nrequests 'Node'\ncomponents \"Axis\"\n"
      "mangle \"a/b\"\ndemangle \"^N\"\nsort xtypes 2\nsort Y components 3\n");
  ASSERT_EQ(t->errorState, ImportTemplate::kNoError) << Error();
  EXPECT_EQ(t->timeName, "Time");
  EXPECT_TRUE(t->longNames);
  // `sort xtypes` and `sort Y` in this text also show that the axis may touch the category and may
  // be a capital letter.
  EXPECT_EQ(t->layout, 18);
  EXPECT_EQ(t->requestLabel, "Node");
  EXPECT_EQ(t->componentLabel, "Axis");
  EXPECT_EQ(t->manglePattern, "a/b");
  EXPECT_NE(t->demanglePattern, nullptr);
  // The first index is the axis (x 0, y 1) and the second the category (types 0, requests 1,
  // components 2), so `sort Y components 3` lands in [1][2].
  EXPECT_EQ(t->sortTable[0][0], 2);
  EXPECT_EQ(t->sortTable[1][2], 3);
}

TEST_F(TemplateParser, HeaderStatementsBuildTheirOperations) {
  auto t = Parse(
      "int n\nheader {\n requests \"a/b\"\n readln longname\n read until \"x\" mangle \"m\" "
      "longname\n read mangle \"m\" until \"x\" shortname\n read char 010 null\n"
      " fileext \".CSV\"\n display y overlay_comp \"%s\"\n sort x requests 1\n"
      " set n = sum(n,1)\n set start\n print \"hello\"\n print n\n}\n"
      "header {\n find \"/x\"\n}\n");
  ASSERT_EQ(t->errorState, ImportTemplate::kNoError) << Error();
  // The second header block replaced the first.
  const FindOp* find = As<FindOp>(t->headerProgram.get());
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->text, "/x");
  // Parsed again without the second header block, so that the operations of the first block can be
  // examined.
  auto first = Parse(
      "int n\nheader {\n requests \"a/b\"\n readln longname\n read until \"x\" mangle \"m\" "
      "longname\n read mangle \"m\" until \"x\" shortname\n read char 010 null\n"
      " fileext \".CSV\"\n display y overlay_comp \"%s\"\n sort x requests 1\n"
      " set n = sum(n,1)\n set start\n print \"hello\"\n print n\n}\n");
  ImportOperation* op = first->headerProgram.get();
  ASSERT_NE(As<RequestsOp>(op), nullptr);
  EXPECT_EQ(As<RequestsOp>(op)->text, "a/b");
  // Inside a block, `requests` becomes an operation and the label keeps its default; at the top
  // level the same word sets the label, as TopLevelSettings shows.
  EXPECT_EQ(first->requestLabel, "Request");
  op = op->next();
  ASSERT_NE(As<ReadStrOp>(op), nullptr);
  EXPECT_EQ(As<ReadStrOp>(op)->kind_code, value_code::kLongName);
  EXPECT_TRUE(As<ReadStrOp>(op)->readln);
  op = op->next();
  EXPECT_EQ(As<ReadStrOp>(op)->text, "x");  // `mangle` after `until` keeps it
  EXPECT_EQ(As<ReadStrOp>(op)->extra, "m");
  op = op->next();
  EXPECT_EQ(As<ReadStrOp>(op)->text, "x");
  EXPECT_EQ(As<ReadStrOp>(op)->extra, "m");
  op = op->next();
  EXPECT_EQ(As<ReadStrOp>(op)->kind_code, value_code::kLiteral);
  // The leading zero makes `read char 010` octal, hence 8. The count in `do 010` is decimal and
  // gives 10, see ReadTargetsDependOnTheBlock.
  EXPECT_EQ(As<ReadStrOp>(op)->column, 8);
  op = op->next();
  ASSERT_NE(As<FileExtOp>(op), nullptr);
  // The extension is stored in lower case with a `$` added at its end.
  EXPECT_EQ(As<FileExtOp>(op)->text, ".csv$");
  op = op->next();
  ASSERT_NE(As<DisplayOp>(op), nullptr);
  EXPECT_EQ(As<DisplayOp>(op)->axis, 1u);
  EXPECT_EQ(As<DisplayOp>(op)->overlay, 2u);
  op = op->next();  // sort builds nothing
  const SetOp* sum = As<SetOp>(op);
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(sum->target, 0);
  EXPECT_EQ(sum->source, value_code::kSum);
  // Operand 1 is the number of the variable n. The constant is held in two parts: operand2 says
  // that it is a literal and literal2 holds its value, 1.
  EXPECT_EQ(sum->operand1, 0);
  EXPECT_EQ(sum->operand2, value_code::kLiteral);
  EXPECT_EQ(sum->literal2, 1);
  EXPECT_EQ(first->sortTable[0][1], 1);
  op = op->next();
  EXPECT_EQ(As<SetOp>(op)->target, value_code::kStart);
  op = op->next();
  EXPECT_EQ(As<PrintOp>(op)->text, "hello");
  op = op->next();
  EXPECT_EQ(As<PrintOp>(op)->variable, 0);
  EXPECT_EQ(op->next(), nullptr);
}

TEST_F(TemplateParser, ReadTargetsDependOnTheBlock) {
  auto t = Parse(
      "record {\n readln time\n read value 3 speed\n read value \"v =\" mass\n do 010 {\n }\n}\n"
      "request {\n readln time\n read magnitude 12\n read digits 8\n if {\n }\n}\n");
  ASSERT_EQ(t->errorState, ImportTemplate::kNoError) << Error();
  ImportOperation* op = t->recordProgram.get();
  ASSERT_NE(As<ReadTimeOp>(op), nullptr);
  EXPECT_TRUE(As<ReadTimeOp>(op)->readln);
  op = op->next();
  // A number after `value` is stored as the column. A quoted label is stored as text instead, and
  // kLabelColumn in the column field tells the two forms apart.
  EXPECT_EQ(As<ReadStrOp>(op)->column, 3);
  EXPECT_EQ(As<ReadStrOp>(op)->extra, "speed");
  op = op->next();
  EXPECT_EQ(As<ReadStrOp>(op)->column, ReadStrOp::kLabelColumn);
  EXPECT_EQ(As<ReadStrOp>(op)->text, "v =");
  EXPECT_EQ(As<ReadStrOp>(op)->extra, "mass");
  op = op->next();
  EXPECT_EQ(As<DoOp>(op)->countCode, value_code::kLiteral);
  EXPECT_EQ(As<DoOp>(op)->literal, 10);
  op = t->requestProgram.get();
  EXPECT_FALSE(As<ReadTimeOp>(op)->readln);  // readln means nothing to a request time
  op = op->next();
  EXPECT_EQ(As<ReadDoubleOp>(op)->startColumn, 12);
  op = op->next();
  EXPECT_EQ(As<ReadDoubleDigitsOp>(op)->digits, 8);
  op = op->next();
  ASSERT_NE(As<IfOp>(op), nullptr);
  EXPECT_EQ(As<IfOp>(op)->subProgram, nullptr);
}

TEST_F(TemplateParser, TheFirstErrorEndsTheParse) {
  struct ErrorCase {
    const char* text;
    const char* message;
    // False where the message is about the end of the file: text added behind it would be read as
    // the rest of the open block, and the end would not be met there.
    bool more_follows = true;  ///< a valid statement behind, which must not be read
  };
  // Several cases turn on blanks and line ends: a variable name must stand on the line of its
  // `int`, and `sum` accepts no blank before its opening parenthesis nor before the closing one.
  const ErrorCase cases[] = {
      {"int\nn\n", "Invalid var name ''"},
      {"header\nx", "Left brace ('{') expected"},
      {"header {\n rewind\n", "Unexpected end of file", false},
      {"bogus\n", "Unrecognized token 'bogus'"},
      {"record {\n type \"t\"\n}\n", "Unimplemented token 'type'"},
      {"explicit names\n", "Only time may be explicit"},
      {"requests \"\"\n", "Illegal null string"},
      {"requests \"open\n", "Trailing quote not found"},
      {"requests open\n", "Leading quote not found"},
      {"header {\n read nothing\n}\n", "Unknown var 'nothing' referenced by read"},
      {"header {\n skipln k\n}\n", "Unknown var 'k' referenced by do"},
      {"header {\n set k = 1\n}\n", "Unknown var 'k' referenced by set"},
      {"int n\nheader {\n set n = sum(n,1 )\n}\n", "Close parenthesis (')') expected"},
      {"int n\nheader {\n set n = sum (n,1)\n}\n", "Open parenthesis ('(') expected"},
      {"int n\nheader {\n set n = sum(n 1)\n}\n", "Comma (',') expected"},
      {"int n\nheader {\n set n 1\n}\n", "Equals sign ('=') expected"},
      {"request {\n read magnitude x\n}\n", "magnitude requires a starting column (a number)"},
      {"header {\n read char x null\n}\n", "Integer expected in read char statement"},
      {"header {\n display z overlay_none \"t\"\n}\n",
       "Unknown display type 'z' referenced by set"},
      {"sort z types 1\n", "A sort axis must be specified"},
      {"sort x rows 1\n", "Unknown sort category:  rows"},
      {"sort x types\n", "A sort category number must be specified"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    Messages().clear();
    // The added block holds the unknown word bogus2. A parser that went on after the first error
    // would report that too, and the count of one message below would fail.
    auto t = Parse(c.text + std::string(c.more_follows ? "header {\n bogus2\n}\n" : ""));
    EXPECT_EQ(t->errorState, ImportTemplate::kParseError);
    EXPECT_EQ(Error(), c.message);
    EXPECT_EQ(Messages().size(), 1u);
  }
}

TEST_F(TemplateParser, PrintTakesEitherQuote) {
  struct Case {
    const char* text;
    const char* printed;
  };
  // The quote that opens the text also has to close it; the other kind is kept as an ordinary
  // character.
  for (const Case& c : {Case{"header {\n print 'it is \"so\"'\n}\n", "it is \"so\""},
                        Case{"header {\n print \"it is 'so'\"\n}\n", "it is 'so'"}}) {
    SCOPED_TRACE(c.text);
    auto t = Parse(c.text);
    ASSERT_EQ(t->errorState, ImportTemplate::kNoError) << Error();
    const PrintOp* print = As<PrintOp>(t->headerProgram.get());
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text, c.printed);
  }
}

TEST_F(TemplateParser, AFileNameIsTextInTheMessage) {
  // The name contains `%s`, which a printf-style formatter would take for a conversion if the path
  // became part of its format string. The message must show the path unchanged.
  const std::string path = scratch_.Write("100%s.tpl", "bogus\n");
  auto t = ParseImportTemplate(path);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Parse Error in '" + path + "':  Unrecognized token 'bogus'");
  auto missing = ParseImportTemplate(scratch_.PathOf("none.tpl"));
  // A file that cannot be opened still yields an object, with kIoError, so a caller must look at
  // errorState and not only at the pointer.
  EXPECT_EQ(missing->errorState, ImportTemplate::kIoError);
}

}  // namespace
}  // namespace quarion::results
