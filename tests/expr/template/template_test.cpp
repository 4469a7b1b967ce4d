/*
 * Runs template texts through the filler and compares the output and the error text with what is
 * expected. The fixture owns a scratch folder for included and written files, and one parser that
 * carries variables and functions from one run to the next, so the order of cases in a table
 * matters. Later tests look at the same runs from outside: the messages they send, the failure of
 * an expression that calls fill, and the error texts that end a run. The last test feeds random
 * statements and asks just that nothing is thrown.
 */
#include <gmock/gmock.h>

#include <random>

#include "expr/kit/expression_kit.hpp"
#include "expr/template/filler.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {
namespace {

using templates::FillResult;
using testing::EndsWith;

class Template : public testing::Test {
 protected:
  // Templates find the scratch files through the variable folder, as in folder + "/table.txt".
  Template() { parser.SetVariable(MathValue::String(files.path()), "folder"); }

  FillResult Fill(const std::string& text) {
    // The settings are made anew for each run, while the parser lives as long as the test. A later
    // case therefore sees the variables of an earlier one, but starts from fresh settings.
    templates::TemplateSettings settings;
    return templates::FillerImplementation::Fill(std::make_shared<templates::TemplateText>(text),
                                                 parser.GetImplementation(), settings);
  }

  // Runs the cases in order and asks for an empty error text as well, so a case cannot pass on
  // output that was cut short by an error. The expected outputs are written with plain line feeds,
  // while the filler ends lines with CR LF.
  void ExpectOutputs(std::initializer_list<std::pair<std::string, std::string>> cases) {
    for (const auto& [text, output] : cases) {
      const FillResult result = Fill(text);
      EXPECT_EQ(result.output, WithCrLf(output)) << text;
      EXPECT_EQ(result.errors, "") << text;
    }
  }

  ScratchDirectory files;
  MathParser parser;
};

TEST_F(Template, AReportUsesEveryKindOfStatement) {
  // With i = 1 and 2, j = 1 prints a row, j = 2 is skipped by continue and j = 3 breaks off. With
  // i = 3, j = 3 is not greater than i and prints as well. That makes four rows, with the
  // factorials of 2, 3, 4 and 6, which are 2, 6, 24 and 720, and leaves seen at 4.
  files.Write("rows.tpl", R"({for (i = 1; i <= 3; i++)}
  {foreach (j = 1:3)}
    {if (j == 2)}{continue}{elseif (j > i)}{break}{endif}
    {seen = seen + 1}
{cell(i, fact(i + j))}
  {endloop}
{endloop}
)");
  ExpectOutputs({{R"({define cell(n, value)}n = {n}: {value, %5.1f} "n"
{enddefine}
{function fact(n)
 {
   ' The recursion ends at 1.
   if (n <= 1); return 1; endif
   return n * fact(n - 1)
 }}
{seen = 0; path folder; include "rows.tpl"; "seen "}{seen}
{open folder + "/table.txt"}
{table({"a", "b"}, {1.5, 2, 3}, 7:8, "%-3s|%5.2f|%2ld", -1, 2)}
{close}
done)",
                  "n = 1:   2.0 \"n\"\nn = 2:   6.0 \"n\"\nn = 3:  24.0 \"n\"\nn = 3: 720.0 \"n\"\n"
                  "seen 4\ndone"}});
  // What is printed between open and close goes to the file and is absent from the output above.
  // The columns hold 2, 3 and 2 values: the table runs to the longest, and the third row's gaps
  // become blanks of the column's width.
  EXPECT_EQ(ReadFile(files.PathOf("table.txt")),
            "a  | 1.50| 7\r\nb  | 2.00| 8\r\n   | 3.00|  \r\n");
}

TEST_F(Template, LinesOfStatementsLeaveNoTrace) {
  // The readfill case prints 6 for the second line of this file, and then its own y prints 2,
  // which gives "62".
  files.Write("statements", "y = 2\ny * 3");
  // A line that holds nothing but statements and blanks vanishes with its line end, while an empty
  // line stays. The first case leaves x at 2, and the later ones print that value. In the last
  // case x therefore keeps its 2 over the default 7 of parameter, while s, which has no value yet,
  // takes the default "p".
  ExpectOutputs({
      {"  {x = 1}  \r\n\na {x = 2} b  \n{x}\n", "\na  b\n2\n"},
      {"{' a comment}{x ' another\n; x + \\\n 1}{' {x} to the line's end\n}", "23"},
      {R"({safe_quotes_on}"{x} \" {"{x})", R"("{x} \" {"2)"},
      {"{calqora_off}\n{x} {calqora_off}{calqora_on}\n{calqora_on}\n{x}",
       "{x} {calqora_off}{calqora_on}\n2"},
      {R"({readfill folder + "/statements"; y})", "62"},
      {"a{tab(5); timeout 3; report_animate; page}{exit}b", "a"},
      {R"({parameter(x, "X", 7, 0, 9); parameter(s, S, "p", "q")}{x}{s})", "2p"},
  });
}

// Text in a branch that is not taken is passed over without being parsed, so even "{) , f}" raises
// no error there. The nested if and else inside such a branch must still be paired, or the outer
// elseif would be taken for theirs.
TEST_F(Template, BranchesAndLoops) {
  // The while case pins two tests that differ: a loop is not entered at x = 0.5, but one entered
  // at 1 goes round again at 0.5, which prints "0.5 0". In the case that counts n, continue still
  // performs i++, so i = 0, 1 and 3 are counted and the result is 3. A matrix in foreach is walked
  // row by row.
  ExpectOutputs({
      {"{if 0}a{if 1}b{else}c{endif}{elseif 0}d{elseif 1}e{else}f{endif}", "e"},
      {"{max_compatibility_on}{if 1}a{elseif 1}b{else}c{endif}", "ac"},
      {R"({ifdef "x"}a{else}b{endif})", "b"},
      {"{ifdef nothing}A{else}B{endif}{ifndef (nothing)}C{else}D{endif}{ifdef nothing;}E{endif}",
       "BC"},
      // A name that a variable or a function defines is true, whatever its value.
      {"{x = 0}{ifdef x}A{else}B{endif}{ifndef (x)}C{else}D{endif}{ifdef sin}E{endif}", "ADE"},
      {"{v = {1, 2}}{ifdef v}A{else}B{endif}{ifndef v;}C{endif}{if 0}{ifdef v}F{endif}{endif}",
       "A"},
      {"{x = 0.5}{while (x)}never{endloop}{x = 1}{while (x)}{x = x - 0.5}{x} {endloop}", "0.5 0"},
      {R"({foreach (s = {"p", "q"})}{s}{endloop}{foreach (s = array(0.5))}never{endloop})", "pq"},
      {"{n = 0; for (i = 0; i < 4; i++); if (i == 2); continue; endif; n = n + 1; endloop; n}",
       "3"},
      {"{if 0}{) , f}{endif}ok", "ok"},
      {"{for (i = 0; i < 0; i++)}x{i = 9}{endloop}{i}", "0"},
      {"{foreach (v = {{1, 2, 3}, {4, 5, 6}})}{v};{endloop}", "1;2;3;4;5;6;"},
      {"{for (i = 0; i < 2; i++)}{for (j = 0; j < 2; j++)}{if (j == 1)}{break}{endif}{i}{j} "
       "{endloop}{endloop}",
       "00 10"},
      {"{function q() {if 0; return; endif}}[{q()}]", "[]"},
  });
}

TEST_F(Template, FormatsAndLayouts) {
  // In the short formats a minus means right alignment, the reverse of printf: f6.2 gives "1.50  "
  // and f-6.2 gives "  1.50". Formats that start with a percent sign keep the printf meaning. A
  // width set by a format statement pads i5 and a-8, but f10.3 yields a bare "1.500".
  ExpectOutputs({
      {"{3.0} {2.5} {1e12} {255, x} {65, %c} {2.9, %ld}", "3 2.5 1e+12 ff A 2"},
      {R"([{1.5, f6.2}][{1.5, f-6.2}][{"s", a3}])", "[1.50  ][  1.50][s  ]"},
      {"{m = {{1, 2}, {3, 4}}}{m}/{m, g, array}/{m, i, matrix}",
       "{ 1, 2 }, { 3, 4 }/{ { 1, 2 }, { 3, 4 } }/|   1   2   |\n|   3   4   |"},
      {"{format f9.1, array; format a-3}{1:2} {0.25} {\"s\"}", "{ 1.0, 2.0 } 0.2   s"},
      {R"({{"a\"b", "c"}})", R"({ "a\"b", "c" })"},
      {R"({{"a", "b\"c"}})", R"({ "a", "b\"c" })"},
      {"{1.5, %+07.2f}|{2, % -3d}|", "+001.50| 2 |"},
      {"{margins(0, 8, 0, 0)}{1:5}", "1, 2, 3, \n4, 5"},
      {R"({format i5}{1.5}|{format f10}{1.5}|{format f10.3}{1.5}|{format a-8}{"s"}|)",
       "1    |1.500000|1.500|       s|"},
      {R"({format %8.3e}{1.5}|{format %-12s, array}{"a"}|{1:2})",
       "1.500e+00|a           |{ 1.000e+00, 2.000e+00 }"},
      {R"({table({"ab", "cd"}, {1, 2, 3}, "%-10s %8.2f", 0, 2)})",
       "ab             1.00\ncd             2.00\n               3.00\n"},
  });
}

TEST_F(Template, FunctionsHaveTheirOwnVariables) {
  // The capture has to stand before the first run, since the checks below look for messages that
  // these runs send.
  const CapturedMessages messages;
  // For pick(100, 7, 10), argc counts the 2 values after the named one and argv starts at 0, so
  // the sum is 100 + 2 + 10 = 112. The x = 9 inside the function leaves the outer x at 1. Function
  // names ignore case: defining U replaces u, which prints "121".
  ExpectOutputs({
      {"{function pick(a, ...) { x = 9; return a + argc + argv(1) }}{x = 1}{pick(100, 7, 10)} {x}",
       "112 1"},
      {"{def tau = 2 * pi}{tau, f.2}{def tau = 2 * pi }", "6.28"},
      {"{function g() {return 1}}{for (i = 0; i < 2; i++)}{g()}{function g() {return 2}}{endloop}",
       "12"},
      {"{function u() {return 1}}{u()}{function U() {return 2}}{u()}{function u() {return 1}}{u()}",
       "121"},
      {"{function lenient() {parameter(p, P, sqrt(-1), 0, 1); return}}[{lenient()}]", "[]"},
      {"{echo(1.5, f.2)}{fill(\"<{x}>\")}", "<1>"},
  });
  EXPECT_THAT(messages.lines(), testing::IsSupersetOf({EndsWith("Overwriting calqora function g"),
                                                       EndsWith("1.50")}));
  // The second definition of tau differs from the first by a trailing blank alone, and draws no
  // message about overwriting.
  EXPECT_THAT(messages.lines(), testing::Not(testing::Contains(EndsWith("function tau"))));
  // silent ends without a return, which fails the call, unlike a bare return. endless calls itself
  // twice in one expression, so the first failure has to stop the evaluation: otherwise the number
  // of calls would double at each level.
  Fill("{function silent() { x = 1 }}{function endless() { return endless() + endless() }}");
  // No parser is passed here, so functions defined through the fixture's parser must be visible
  // outside it.
  ExpectResults({
      {"pick()", Fails("Wrong number of arguments to Calqora function \"pick\"")},
      {"silent()", Fails("error in function silent")},
      {"endless()", Fails("Expression is nested too deeply")},
  });
}

// A run of fill that fails fails the call, with the run's errors, so that no host takes the text
// that it left for a whole report.
TEST_F(Template, AnErrorInsideAFillFailsTheCall) {
  // These messages break lines with a bare line feed, where the error text of a direct run has CR
  // LF. The 21 blanks put the caret under the closing brace: 3 for "ok ", 9 for "{include " and 9
  // for the quoted name. A fill within a fill carries the heading twice, and the inner expression
  // is named before the outer one.
  ExpectResults(
      parser,
      {
          {R"(fill("before {sqrt(-1)} after\n"))",
           Fails("Error in FILL function:\nDomain violation in expression:\nsqrt(-1)")},
          {R"(fill("before {undefined_var} after\n"))",
           Fails("Error in FILL function:\nUnknown symbol \"undefined_var\" in expression:\n"
                 "undefined_var")},
          {R"(fill("ok {include \"nowhere\"}"))",
           Fails("Error in FILL function:\nok {include \"nowhere\"}\n" + std::string(21, ' ') +
                 "^\nThe file \"nowhere\" is not in the include path")},
          {R"(fill("{function e() { return sqrt(-1) }}<{e()}>"))",
           Fails("Error in FILL function:\nDomain violation in function e in expression:\ne()")},
          {R"(fill("{fill(\"a {inverse({{1, 2}, {2, 4}})} b\")}|{1}"))",
           Fails("Error in FILL function:\nError in FILL function:\nMatrix is singular in "
                 "expression:\ninverse({{1, 2}, {2, 4}}) in expression:\n"
                 "fill(\"a {inverse({{1, 2}, {2, 4}})} b\")")},
          {R"(fill("<{1 + 1}>"))", MathValue::String("<2>")},
      });
}

TEST_F(Template, ErrorsAreShownAndStopTheRun) {
  const FillResult result = Fill("ok\nab {for i}\nnever");
  // The output keeps what was printed before the fault, then shows {error} in place of the
  // statement, and the rest of the text is not run. The 8 blanks before the caret point at the i,
  // where the parenthesis was expected.
  EXPECT_EQ(result.output, "ok\r\nab {error}");
  EXPECT_EQ(result.errors, "ab {for i}\r\n        ^\r\n'(' expected in FOR statement\r\n");

  // The file includes itself, so the run ends by the limit on nesting and not by a missing file.
  files.Write("self", "{include folder + \"/self\"}");
  // /dev/full can be opened but refuses the data, which reaches the write error, while the append
  // case fails at opening already.
  const std::pair<const char*, const char*> cases[] = {
      {"{sqrt(-1)}", "Domain violation in expression:\r\nsqrt(-1)"},
      {"{while (1)}", "improperly terminated loop"},
      {"{endif}", "unbalanced endif"},
      {"{elseif 1}", "unbalanced elseif"},
      {"{foreach (x = 1)}", "array expected in FOREACH statement"},
      {"{1, %5-3d}", "illegal format specifier '-'"},
      {"{table(1:2, \"%.-2f\", 0, 1)}", "illegal formatting string in TABLE statement"},
      {"{1, %n}", "illegal format specifier 'n'"},
      {"{\"a\", f}", "unsupported format type"},
      {"{table(1:2, \"%s\", 0, 1)}", "illegal formatting string in TABLE statement"},
      {"{table(1:2, \"%d %d\", 0, 1)}", "illegal formatting string in TABLE statement"},
      {"{append \"/no/such/file\"}", "could not open output file:  /no/such/file"},
      {"{open \"/dev/full\"}text", "could not write output file"},
      {"{include \"nowhere\"}", "The file \"nowhere\" is not in the include path"},
      {"{include folder + \"/self\"}", "nested too deeply"},
      {"{define m()}{m()}{enddefine}{m()}", "nested too deeply"},
      {"{define m()}{enddefine}{m(1)}", "too many parameters passed to macro"},
      {"{define m()}{enddefine}{undef m}{m()}", "in expression:\r\nm()"},
  };
  for (const auto& [text, error] : cases) {
    // Just the end of the error text is compared, since the source line and caret may come before
    // it.
    EXPECT_THAT(Fill(text).errors, EndsWith(std::string(error) + "\r\n")) << text;
  }
}

TEST_F(Template, ScrambledTextNeverCrashes) {
  // Both braces are listed twice and so are drawn twice as often, which opens and closes more
  // statements. The one loop word runs over 1:2, so no drawn text opens a loop without an end.
  constexpr std::string_view kWords[] = {"{",
                                         "{",
                                         "}",
                                         "}",
                                         "(",
                                         ")",
                                         ",",
                                         ";",
                                         " ",
                                         "\n",
                                         "\"",
                                         "'",
                                         "\\",
                                         "%",
                                         "1",
                                         "x",
                                         "=",
                                         "f",
                                         "if ",
                                         "else",
                                         "elseif ",
                                         "endif",
                                         "foreach(x=1:2)",
                                         "endloop",
                                         "break",
                                         "define m(a)}",
                                         "enddefine",
                                         "m(",
                                         "table(",
                                         "format ",
                                         "calqora_off",
                                         "function h",
                                         "parameter(",
                                         "return "};
  const CapturedMessages quiet;
  // The fixed seed draws the same texts in each run, and a failure prints the text that caused it.
  std::mt19937 random(5);
  for (int round = 0; round < 3000; ++round) {
    std::string text = "{";
    for (int i = random() % 20; i > 0; --i) text += kWords[random() % std::size(kWords)];
    ASSERT_NO_THROW(Fill(text)) << text;
  }
}

}  // namespace
}  // namespace quarion::test
