/*
 * Pins the exact text that the real formatters give for a width, a mode and a value, blanks
 * included, and checks that such text reads back as the number it came from. The tables hold
 * hand-picked cases, while two tests sweep over many magnitudes: one reads back with strtod, the
 * other collects its lines in a file and runs a separate reader program on it. A short test at the
 * end covers cutting text into chunks and lines.
 */
#include "writer/real_fields.hpp"

#include <gmock/gmock.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "runtime/text/format.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"
#include "support/shortest_real.hpp"
#include "writer/field_text.hpp"

namespace quarion::test {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Turns a missing result into "none", so that the tables can expect a refusal as plain text.
std::string Text(const std::optional<RealText>& text) { return text ? text->c_str() : "none"; }

TEST(RealFields, ChooseTheFormByModeAndMagnitude) {
  using enum RealMode;
  const struct {
    RealMode mode;
    double value;
    // Its length is also the field width: "  0.0" asks for 5 columns, and the empty text for 0.
    // Adding or removing a blank therefore changes the case, not just the expectation. 0.125 and
    // 0.375 are exact in binary, so at two decimals both are true ties, and both go to the even
    // digit: 0.12 and 0.38.
    std::string_view text;
  } cases[] = {
      {kPadded, 0.25, "0.25000000"},
      {kTrimmed, 1.5, "       1.5"},
      {kTrimmed, -0.25, "   -0.25"},
      {kTrimmed, 2.0 / 3, "0.66666667"},
      {kTrimmed, 0.125, "0.12"},
      {kTrimmed, 0.375, "0.38"},
      {kTrimmed, 9.9999999999, "      10.0"},
      {kTrimmed, -9.9999999999, "     -10.0"},
      {kTrimmed, 123456789, "123456789."},
      {kTrimmed, 2147483647, "2.1475E+09"},
      {kTrimmed, 0.001, "1.0000E-03"},
      {kTrimmed, 1e-101, "1.000E-101"},
      {kTrimmed, 1e-101, "  0.0"},
      {kTrimmed, 1e18, "1000000000000000000."},
      {kTrimmed, 1e100, "1.000E+100"},
      {kTrimmed, -9.99999e99, "-1.00E+100"},
      {kTrimmed, 1e100, "*****"},
      {kTrimmed, kInfinity, "**********"},
      {kTrimmed, std::nan(""), "**********"},
      {kTrimmed, 1.5, ""},
      {kCompact, 0.5, "        .5"},
      {kCompact, -0.5, "      -0.5"},
      {kCompact, 123456, "  123456.0"},
      {kCompact, 2147483647, "2147483647"},
      {kCompact, 9999999999.9, "1.0000E+10"},
      {kCompact, 1.5e20, "1.5000E+20"},
      {kCompact, 2e20, "2E+20"},
      {kShortest, 1234567, "1E+06"},
      {kShortest, 1234567, "***"},
  };
  for (const auto& [mode, value, text] : cases) {
    EXPECT_EQ(Text(FormatDoubleField(text.size(), value, false, {mode})), text) << value;
  }
  // Left-justified, the blanks follow the number; the 3 in the next case asks for three decimals
  // and keeps their zeros.
  EXPECT_EQ(Text(FormatDoubleField(10, 1.5, true, {kTrimmed})), "1.5       ");
  EXPECT_EQ(Text(FormatDoubleField(10, 1.5, true, {kTrimmed, 3})), "1.500     ");
}

TEST(RealFields, FindTheShortestText) {
  const struct {
    int width;
    double value;
    // Without the letter, the column it frees goes to one more digit: in 8 columns 1.235E-4
    // becomes 1.2346-4. It can also decide whether a value fits at all, as 1.2+6 does in 5
    // columns.
    std::string_view right, left_without_letter;
  } cases[] = {
      {5, 0, "  0.0", "0.0  "},
      {2, 0, "0.", "0."},
      {1, 0, "none", "none"},
      {4, 100, "100.", "100."},
      {3, 100, "none", "none"},
      {10, 1.0 / 3, ".333333333", ".333333333"},
      {10, -1.0 / 3, "-.33333333", "-.33333333"},
      {8, 3.14159265358979, "3.141593", "3.141593"},
      {3, -1.5, "-2.", "-2."},
      {8, 0.000123456, "1.235E-4", "1.2346-4"},
      {10, 1e-5, "    1.0E-5", "1.0-5     "},
      {10, 1.23456789012e11, "1.2346E+11", "1.23457+11"},
      {5, 1234567, "none", "1.2+6"},
      {10, -2.5e-12, "  -2.5E-12", "-2.5-12   "},
      {10, 1e-120, "  1.0E-120", "1.0-120   "},
      {10, kInfinity, "none", "none"},
  };
  for (const auto& [width, value, right, left] : cases) {
    EXPECT_EQ(Text(FormatRealField(width, value, false)), right);
    EXPECT_EQ(Text(FormatRealField(width, value, true, true)), left);
  }
  // The text stops at 80 characters, however wide the field.
  EXPECT_EQ(FormatRealField(120, 1, false)->size(), 80u);
  EXPECT_EQ(Text(FormatRealField(7, 5e-10, false, false, 1e-9)), "    0.0");
  EXPECT_EQ(Text(FormatRealField(7, 5e-10, false, false, 1e-6)), "5.0E-10");
}

// Computed values need up to 17 digits; 15 of them would read back as another double.
TEST(RealFields, ReadBackAsTheSameDoubleWhereTheFieldHoldsTheShortestText) {
  using enum RealMode;
  const struct {
    RealMode mode;
    double value;
    // -1e22 / 3 would take 23 columns with all its 17 digits; the 21 given here leave room for 15.
    // The one-digit exponent matters too: 6.666666666666665E-8 fills exactly 20 columns, and E-08
    // would not fit.
    std::string_view text;
  } cases[] = {
      {kTrimmed, 5.0 / 6, "  0.8333333333333334"},
      {kTrimmed, 0.1 + 0.2, " 0.30000000000000004"},
      {kTrimmed, -1.0 / 3, " -0.3333333333333333"},
      {kTrimmed, 0.25, "                0.25"},
      {kTrimmed, 100, "               100.0"},
      {kTrimmed, 1e28, "1.00000000000000E+28"},
      {kTrimmed, 2.0 / 3 * 1e-7, "6.666666666666665E-8"},
      {kTrimmed, 1e22 / 3, "3.3333333333333335E+21"},
      {kTrimmed, -1e22 / 3, "-3.33333333333333E+21"},
      {kTrimmed, 1.0 / 3, "0.33333333"},
      {kShortest, 5.0 / 6, "  0.8333333333333334"},
      {kShortest, 2.0 / 3 * 1e-7, "6.666666666666665E-8"},
      {kShortest, 0.1, "                 0.1"},
  };
  for (const auto& [mode, value, text] : cases) {
    EXPECT_EQ(Text(FormatDoubleField(text.size(), value, false, {mode})), text) << value;
  }
  for (int k = 1; k < 400; ++k) {
    // The power runs from -20 to 19, and the sine supplies both signs and long mantissas.
    const double value = std::sin(k) * std::pow(10.0, k % 40 - 20);
    const std::string text = Text(FormatDoubleField(20, value, false, {kTrimmed}));
    // A value whose shortest text is longer than the field has to lose digits, so only the others
    // are held to exact equality.
    if (ShortestLength(value) <= 20) {
      EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
  }
}

TEST(RealFields, SizeTheExponentFormToTheWidth) {
  // A second argument of -1 lets the width set the decimals: 10 columns less sign, digit, point
  // and a four-column exponent leave 3. The sign's column stays blank for 0, but is given up for
  // 1e100 in 7 columns, where no decimals remain either.
  EXPECT_EQ(Text(FormatRealWithFormat(10, -1, -1.5)), "-1.500E+00");
  EXPECT_EQ(Text(FormatRealWithFormat(10, -1, 0)), " 0.000E+00");
  EXPECT_EQ(Text(FormatRealWithFormat(10, 1, 1.5)), "   1.5E+00");
  EXPECT_EQ(Text(FormatRealWithFormat(7, -1, 1e100)), "1.E+100");
}

TEST(RealFields, OfEveryExponentFillTheirFieldsAndAreReadBackByFortran) {
  std::vector<double> values;
  std::string lines;
  for (const RealMode mode :
       {RealMode::kPadded, RealMode::kTrimmed, RealMode::kCompact, RealMode::kShortest}) {
    // Within these bounds the products stay finite and clear of the subnormal range: the largest
    // is just under 1e308. Mantissas close to 10 round up into the next exponent, which at 99 also
    // makes the exponent one digit longer.
    for (int exponent = -307; exponent <= 307; ++exponent) {
      for (const double mantissa : {1.0, -1.0, 1.2345678901234567, -7.654321098765432,
                                    9.99999999999999, -9.99999999, 9.9999}) {
        const double value = mantissa * std::pow(10.0, exponent);
        // Even exponents, negative ones included, are written without the letter, so the reader
        // program meets both notations.
        const RealStyle style = {.mode = mode, .no_exponent_letter = exponent % 2 == 0};
        const std::string line = Text(FormatDoubleField(10, value, false, style)) +
                                 Text(FormatDoubleField(20, value, false, style));
        // Catches a refused value as well: "none" has 4 characters, so the line would fall short
        // of 10 + 20.
        ASSERT_EQ(line.size(), 30u) << line;
        lines += line + '\n';
        values.push_back(value);
      }
    }
  }

  const ScratchDirectory files;
  const std::string command = Printf("'%s' < '%s' > '%s'", BuildPath("tests/read_real_fields"),
                                     files.Write("fields", lines), files.PathOf("values"));
  // The program must have succeeded before its output is read.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::istringstream read(ReadFile(files.PathOf("values")));
  // However small, a value is read back as itself rather than as a zero.
  for (const double value : values) {
    // Two numbers come back per value, in the order in which the lines were written.
    double narrow = 0, wide = 0;
    ASSERT_TRUE(read >> narrow >> wide);
    // The narrow field holds few digits: -7.654321098765432E-101 shrinks to -7.65E-101, off by
    // less than 0.1 percent.
    ASSERT_NEAR(narrow, value, 1e-2 * std::abs(value));
    ASSERT_NEAR(wide, value, 1e-11 * std::abs(value));
  }
}

TEST(FieldText, IsCutIntoChunksOrLines) {
  // Cuts after every 4 characters, then drops the blanks around each piece: "  ab", "  cd", "ef".
  EXPECT_THAT(SplitTextIntoChunks("  ab  cdef", 4), testing::ElementsAre("ab", "cd", "ef"));
  // A width of 0 cuts at line ends instead, keeping empty lines and leading blanks; the final line
  // end adds no empty piece.
  EXPECT_THAT(SplitTextIntoChunks("ab\n\n cd\n", 0), testing::ElementsAre("ab", "", " cd"));
}

}  // namespace
}  // namespace quarion::test
