/*
 * Checks the text helpers in two ways. Formatting and the plain number readers are run beside
 * snprintf, strtoll and strtod, so the C library supplies the expected results; Fortran numbers,
 * splitting and paths are compared with fixed tables. The number readers return a value and a
 * length, and both are checked, since a caller goes on reading where the number ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/path_text.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

// Tries 40 formats, 8 flags by 5 sizes, for each letter and value. T goes to snprintf unchecked,
// so the letters must suit it.
template <typename T>
void ExpectLikeTheCLibrary(std::string_view letters, std::initializer_list<T> values) {
  for (const char* flags : {"", "-", "+", " ", "0", "#", "+0", "-#"}) {
    for (const char* size : {"", "12", ".0", ".3", "25.17"}) {
      for (char letter : letters) {
        const std::string format = std::string("[%") + flags + size + letter + "]";
        for (T value : values) {
          // The longest result is 1e300 with %f and 17 decimals: 301 digits, the point and the
          // decimals, well within 512.
          char expected[512];
          std::snprintf(expected, sizeof expected, format.c_str(), value);
          ASSERT_EQ(Printf(format, value), expected) << format;
        }
      }
    }
  }
}

TEST(Printf, AgreesWithTheCLibrary) {
  ExpectLikeTheCLibrary<int>("diuxXo", {0, 7, -1, 123456, INT32_MIN});
  ExpectLikeTheCLibrary<double>(
      "efgEG", {0, -0.0, 0.5, 1.0 / 3, 99999.25, -2.5e-7, 1e300, 5e-324, INFINITY, NAN});
  ExpectLikeTheCLibrary<const char*>("s", {"", "a longer text"});
  // A star takes its number from the arguments; the width -3 means three columns, aligned left, so
  // 4 prints as "4  ".
  EXPECT_EQ(Printf("%*.*lf|%*d|%c|100%%", 6, 2, 1.5, -3, 4, 'x'), "  1.50|4  |x|100%");
}

TEST(Printf, SurvivesFormatsThatDoNotFitTheirArguments) {
  // The argument's own type decides how it prints, whatever the letter says.
  EXPECT_EQ(Printf("%s %d %g %s", 5, "text", 2, 0.25), "5 text 2 0.25");
  // %n is never carried out: it stays as text and uses up no argument, so "one" goes to the first
  // %s.
  EXPECT_EQ(Printf("%n %s %s %", "one"), "%n one %s %");
  EXPECT_LT(Printf("%99999999999d", 1).size(), 100'000u);
  // The star counts as an int argument of its own, hence two d; %% adds nothing.
  EXPECT_EQ(FormatSignature("%s at %*ld, 5%% of %10.3lg"), "sddg");
}

TEST(Numbers, IntegersReadLikeStrtoll) {
  for (const char* text :
       {"", " 12ab", "+7", "-", "--1", "+-1", "010", "0x1F", "0xg", "- 1", "9223372036854775808",
        "-9223372036854775808", "-99999999999999999999"}) {
    // Base 0 goes by the prefix: "010" is 8 there and 10 in base 10.
    for (int base : {0, 10}) {
      char* end;
      const long long expected = std::strtoll(text, &end, base);
      const auto number = ReadLeadingInteger(text, base);
      EXPECT_EQ(number.value, expected) << text;
      EXPECT_EQ(text + number.length, end) << text;
    }
  }
  EXPECT_EQ(LeadingInt("3000000000"), INT32_MAX);
  EXPECT_EQ(ParseInteger(" 12 "), 12);
  EXPECT_EQ(ParseInteger("12x"), std::nullopt);
}

TEST(Numbers, RealsReadLikeStrtod) {
  // "1D3" reads as 1 here, as strtod knows no D exponent; the Fortran reader takes it.
  for (const char* text : {"", ".", " +.5e1x", "1e", "1e+", "-1.e-2", "+-1", "1e999", "-1e999",
                           "1e-999", "0.0001e-400", "4.9e-324", "inf", "1D3"}) {
    char* end;
    const double expected = std::strtod(text, &end);
    const auto number = ReadLeadingReal(text);
    EXPECT_EQ(number.value, expected) << text;
    EXPECT_EQ(text + number.length, end) << text;
  }
}

TEST(Numbers, FortranExponentsAreExact) {
  // A sign alone may start the exponent, as in 7.85-9. A letter or sign without digits after it
  // stays unread, so "1.5D" has length 3, and a second exponent is left over. Leading blanks count
  // in the length.
  const std::tuple<const char*, double, std::size_t> cases[] = {
      {"1.1D-3", 1.1e-3, 6}, {" 7.85-9,", 7.85e-9, 7}, {"2d2", 200, 3},   {"1.+2", 100, 4},
      {"1.5D", 1.5, 3},      {"1.5-", 1.5, 3},         {"1e2-3", 100, 3}, {"nan", 0, 0},
  };
  for (const auto& [text, value, length] : cases) {
    EXPECT_EQ(ReadLeadingFortranReal(text).value, value) << text;
    EXPECT_EQ(ReadLeadingFortranReal(text).length, length) << text;
  }
}

TEST(Strings, SplittingAtDelimitersAppendsNoEmptyPiece) {
  std::vector<std::string> pieces = {"kept"};
  kdSplitString(",,a,/b,", pieces, ",/");
  kdSplitString("c,d", pieces, "");
  EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "a", "b", "c,d"}));
}

TEST(PathText, WorksOutDotsAgainstTheIncludingFile) {
  // The base is a file, so its last name is dropped before joining; "inc/" ends in a slash and
  // gets that name back. A ".." with nothing left to remove is kept, even after the root.
  const char* cases[][3] = {
      {"a/./b/../main", "c.dat", "a/c.dat"},
      {"C:\\m\\sub\\main.dat", "..\\inc\\a.dat", "C:\\m\\inc\\a.dat"},
      {"C:\\m\\sub\\main.dat", "inc/", "C:\\m\\sub\\inc/main.dat"},
      {"./x/main", "../../../y", "./../../y"},
      {"main", "../x", "../x"},
      {"/a/main", "../../x", "/../x"},
      {"/a/b//main", "../x", "/a/x"},
  };
  for (const auto& [base, relative, result] : cases) {
    EXPECT_EQ(ResolveRelativePath(base, relative), result);
  }
  EXPECT_EQ(NormalizeDirectoryPath("a\\b\\..\\c", true), "a\\c\\");
  EXPECT_EQ(NormalizeDirectoryPath("a/b/", false), "a/b");
  EXPECT_EQ(GetDirName("deck.inp") + GetDirName("/deck") + GetDirName("a\\b\\deck"), "./a/b");
  EXPECT_EQ(GetBaseNameNoExt("a.d/deck.inp.gz"), "deck.inp");
}

TEST(PathText, ConvertsBetweenAbsoluteAndRelative) {
  // Only whole names are shared: /a/b and /a/bc part after /a. Across drives there is no relative
  // path, so the absolute one is returned.
  const char* cases[][3] = {
      {"C:/a/b/c", "C:/a/x/y", "../../x/y"},
      {"C:/a", "C:/a/x/y", "x/y"},
      {"/a/b/", "/a/bc/d", "../bc/d"},
      {"C:/a", "D:/a", "D:/a"},
      {"/", "/x", "x"},
  };
  for (const auto& [base, absolute, relative] : cases) {
    EXPECT_EQ(AbsoluteToRelativePath(base, absolute), relative);
    EXPECT_EQ(RelativeToAbsolutePath(base, relative), absolute);
  }
  // Here the base is a directory, and ".." stops at a root, a drive or a server; only a relative
  // base keeps the surplus, as in "../c".
  const char* joined[][3] = {
      {"/a/b", "./c", "/a/b/c"},          {"/a/b", "../../../d", "/d"},
      {"/a/./b/", "x/./../y/", "/a/b/y"}, {"C:/a/b", "../../../c", "C:/c"},
      {"C:\\a", "..\\..\\c", "C:/c"},     {"\\\\server\\share", "../../x", "\\\\server/x"},
      {"a/b", "../../../c", "../c"},      {"a", "..", "."},
  };
  for (const auto& [base, relative, absolute] : joined) {
    EXPECT_EQ(RelativeToAbsolutePath(base, relative), absolute) << base << " + " << relative;
  }
  EXPECT_EQ(NormalizePathForCompare("//Dir\\\\Sub///F.TXT"), "//dir/sub/f.txt");
}

}  // namespace
}  // namespace quarion
