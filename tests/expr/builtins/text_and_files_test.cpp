/*
 * Exercises the functions for text, array construction, variables, files and the host system
 * through evaluated expressions. Cases in a list depend on the ones before them: a variable
 * assigned, frozen or sorted, or a file handle moved forward, stays that way for the next case.
 * The file tests put paths into parser variables first, because the expressions refer to them by
 * name. The last test also runs expressions as an input file, where changes to the disk must not
 * happen.
 */
#include <gtest/gtest.h>

#include "expr/kit/expression_kit.hpp"
#include "support/environment.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {
namespace {

// Characters count as signed, so 200 reads back as 200 - 256 = -56. A format replaces its first
// conversion and leaves later ones as plain text. Positions start at 0, and a search starting
// beyond the end is held to the length, which is why "$" from 9 is found at 3.
TEST(Text, IsCutSearchedAndConverted) {
  ExpectResults({
      {R"({asc("A"), asc(""), asc(chr(200)), strlen(chr(0)), atoi(" 12.5abc")})",
       Row({65, 0, -56, 0, 12.5})},
      {R"({convert(1e300), itoa(2, "%05.1f"), convert(2.5, "%s %n %d")})",
       Texts({"1e+300", "002.0", "2.5 %n %d"})},
      {R"({mid("abcdef", 2, 3), mid("abc", -1), mid("abc", 1, -1)})", Texts({"cde", "", "bc"})},
      {"mid(1:4, 1, 10)", Row({2, 3, 4})},
      {R"({search("abcabc", "b", 2), search("abc", "x"), search("abc", "$", 9)})", Row({4, -1, 3})},
      {R"(replace("aXXbX", "X+", "-"))", "a-bX"},
      {R"({strchr("abc", 0), strrchr("abca", "a"), strstr("abc", "cd")})", Row({3, 3, -1})},
      {R"(toupper({"ab", "c1"}))", Texts({"AB", "C1"})},
      {"strlen(stringarray(0.5))", Fails("The STRLEN function takes a string parameter")},
  });
}

TEST(Construction, MakesAndJoinsValues) {
  const Fails too_large("Array too large:  out of memory in array() function");
  // Sizes are cut to whole numbers, so 2.9 makes two rows. The product 65536 * 65536 is 2^32,
  // which would wrap to 0 in 32 bits and pass as a tiny array if the limit were checked after such
  // a multiplication.
  ExpectResults({
      {"array(2.9, 3, 7)", Matrix({{7, 7, 7}, {7, 7, 7}})},
      {"array(1, 1)", Fails("Both arguments cannot be 1")},
      {"array(2, -1)", Fails("Argument 2 must be positive")},
      {"array(65536, 65536)", too_large},
      {"array(1e12)", too_large},
      {"cat(1, 2:3)", Column({1, 2, 3})},
      {R"(cat("a", stringarray(2)))", Texts({"a", "", ""})},
      {R"(cat(1, "a"))", Fails("Cannot mix concatenation argument types")},
      {"catoffset(1, 0:2, {5, 6}, {1, 0})", Row({0, 1, 2, 3, 2})},
      {R"({typeof(1), typeof(1:2), typeof("a"), typeof(dictionary())})", Row({1, 2, 3, 4})},
  });
}

TEST(Variables, ChangeOnlyWhenNamedBare) {
  // Sorting -k works on a temporary and leaves k alone, while sorting k itself reorders it and
  // carries s along. Freezing k[0] does not freeze k, so the assignment after it still works: 3 +
  // 2 + 2 = 7. Once k is frozen, k = 5 yields 5 but k keeps its two points until thaw.
  ExpectResults({
      {R"(numpts(k = {3, 1, 2}) + numpts(s = {"x", "y", "z"}))", 6},
      {"sort(0, -k)", Row({-3, -2, -1})},
      {"k", Row({3, 1, 2})},
      {"sort(1, k, s)", Texts({"x", "z", "y"})},
      {"k", Row({3, 2, 1})},
      {"freeze(k[0]) + numpts(k = 1:2) + numpts(freeze(k))", 7},
      {"(k = 5) * 0 + numpts(k)", 2},
      {"numpts(thaw(k)) + (k = 5) + k", 12},
  });
}

TEST(Variables, EvalSeesACopyOfThem) {
  // The inner assignment yields 8 and leaves the outer x at 4, so the sum is 4 + 8 + 4 = 16.
  ExpectResults({
      {R"((x = 4) + eval("x = x * 2") + x)", 16},
      {R"(eval("1+"))", ""},
      {R"x(eval("sqrt(-1)"))x", Fails("Domain violation")},
  });
  MathParser parser;
  // The text evaluates itself, so without a bound on nesting this would recurse until the stack
  // runs out. The evaluation has to end without a value instead.
  parser.SetVariable(MathValue::String("eval(s)"), "s");
  EXPECT_EQ(parser.Evaluate("eval(s)"), nullptr);
}

TEST(Files, AreSearchedThroughAHandle) {
  const ScratchDirectory files;
  MathParser parser;
  parser.SetVariable(MathValue::String(files.PathOf("run")), "folder");
  parser.SetVariable(MathValue::String(files.Write("run/out.1.txt", "ab1cb2d\nkey: 12 b3\n")),
                     "path");
  // The order matters: the name is found once its folder has been added, and each read or search
  // continues behind the previous match. That is why "key:" is found once and then no more, and
  // why "12" is what follows it. The size is 8 + 11 = 19 bytes, newlines included.
  ExpectResults(
      parser,
      {
          {R"(fileopen("out.1.txt", "rb"))", Fails("File not found")},
          {R"(strlen(addfilepath(folder)) + typeof(h = fileopen("out.1.txt", "rb")))", 3},
          {R"(filereadstring(h, "b."))", "b1"},
          {R"(filefindstring(h, "key:"))", 1},
          {R"(filereadstring(h, "[^ ]+"))", "12"},
          {R"(filefindstring(h, "key:"))", 0},
          {"cat(fileclose(h), removefilepath(folder))", Texts({"", ""})},
          {"fileclose(h)", Fails("Invalid file handle")},
          {R"({fileinfo(path, "SIZE"), fileinfo(path, "contains", "b*"), fileinfo("nowhere", "dir1")})",
           Row({19, 3, -1})},
          {R"({fileinfo(path, "rootname"), fileinfo(path, "dir1")})", Texts({"out.1", "run"})},
          {R"(fileinfo(path, "colour"))", Fails("Invalid query type")},
          {"abstorelative(folder, path)", "out.1.txt"},
          {R"(relativetoabs("/a/b", "../c.txt"))", "/a/c.txt"},
          {R"(relativetoabs("/a/b", "./c"))", "/a/b/c"},
          {R"(relativetoabs("/a/b", "../../../d"))", "/d"},
          {R"({fileexists(path), fileexists(folder), fileexists("nowhere")})", Row({1, 1, 0})},
      });
}

// A device never ends and a directory is no text, so neither is read; a line is read whole
// however long it is.
TEST(Files, OnlyRegularFilesAreReadAndLinesAreWhole) {
  const ScratchDirectory files;
  // The key stands 20000 characters into its line, so a reader that split lines at a smaller
  // buffer size could miss it or cut it in two.
  const std::string long_line = std::string(20000, 'a') + "key:tail " + std::string(20000, 'b');
  MathParser parser;
  parser.SetVariable(MathValue::String(files.Write("long.txt", "x\n" + long_line + "\nz\n")),
                     "path");
  parser.SetVariable(MathValue::String(files.PathOf("")), "folder");
  ExpectResults(
      parser,
      {
          {R"(fileopen("/dev/zero", "rb"))", Fails("File not found")},
          {R"(fileopen(folder, "rb"))", Fails("File not found")},
          {R"({fileinfo("/dev/zero", "contains", "x"), fileinfo(path, "contains", "key:t")})",
           Row({-1, 1})},
          {R"(typeof(h = fileopen(path, "rb")))", 3},
          {R"(filefindstring(h, "key:"))", 1},
          {R"(filereadstring(h, "[a-z]+"))", "tail"},
          {R"(filefindstring(h, "z"))", 1},
          {R"(filefindstring(h, "key:"))", 0},
          {"fileclose(h)", ""},
      });
}

TEST(System, AnswersTheHostButNotAnInputFile) {
  const ScopedVariable variable("QUARION_TEST_VALUE", "7");
  ExpectResults({
      {R"(system("echo $QUARION_TEST_VALUE; exit 3"))", "7\n"},
      {R"({getenv("QUARION_TEST_VALUE"), date(1e9, "%Y-%m")})", Texts({"7", "2001-09"})},
      {"{sysid(), sysarch()}", Texts({"linux", ""})},
      {R"(time("%Q"))", Fails("Invalid format specifier %Q")},
      {"strlen(date(1e300))", 8},
      {"timer(5000) <= timer()", 1},
  });

  const ScratchDirectory files;
  MathParser deck(false, TextOrigin::kInputFile);
  deck.SetVariable(MathValue::String(files.Write("results", "kept")), "path");
  deck.SetVariable(MathValue::String("system(\"rm " + files.PathOf("results") + "\")"), "attack");
  // The result is ignored on purpose; whether the command ran shows in the file, which is read at
  // the end. That last check also covers the refused "w" mode, since opening for writing would
  // have emptied the file.
  deck.Evaluate("eval(attack)");
  ExpectResults(deck, {{R"(fileopen(path, "w"))", Fails("Argument 2 must be a read mode")}});
  EXPECT_EQ(ReadFile(files.PathOf("results")), "kept");
}

}  // namespace
}  // namespace quarion::test
