#include "reader/mesh/plain_fields.hpp"

#include "runtime/text/numbers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <regex>
#include <string>

namespace quarion {
namespace {

TEST(PlainFields, IntegersAreBlanksThenDigitsAndNothingElse) {
  const std::pair<const char*, std::uint32_t> plain[] = {
      {"        ", 0}, {"       7", 7}, {"98765432", 98765432}, {"      1020", 1020}};
  std::uint32_t value = 1;
  for (const auto& [field, expected] : plain) {
    EXPECT_TRUE(ReadPlainUnsigned(field, value)) << field;
    EXPECT_EQ(value, expected);
  }
  for (const char* field : {"      -5", "    1 23", "12      ", " 123456789", "  12", "     1.0"}) {
    EXPECT_FALSE(ReadPlainUnsigned(field, value)) << field;
  }
  for (int byte = 0; byte < 256; ++byte) {
    std::string field = "      12";
    field[5] = static_cast<char>(byte);
    EXPECT_EQ(ReadPlainUnsigned(field, value), byte == ' ' || (byte >= '0' && byte <= '9')) << byte;
  }
}

TEST(PlainFields, APairOfIntegersGivesWhatEachGivesAlone) {
  // Fields of blanks and digits, with a stray byte now and then in any place, also in the two
  // leading bytes of a field of ten; both widths, and every byte once in every place.
  std::mt19937_64 random(11);
  const auto check = [](const std::string& line, std::size_t width) {
    std::uint32_t first = 7;
    std::uint32_t second = 7;
    std::uint32_t alone_first = 0;
    std::uint32_t alone_second = 0;
    const bool plain = ReadPlainUnsigned(std::string_view(line).substr(0, width), alone_first) &&
                       ReadPlainUnsigned(std::string_view(line).substr(width, width), alone_second);
    ASSERT_EQ(ReadPlainUnsignedPair(line.data(), width, first, second), plain)
        << '"' << line << '"';
    if (plain) {
      EXPECT_EQ(first, alone_first) << line;
      EXPECT_EQ(second, alone_second) << line;
    }
  };
  for (const std::size_t width : {8, 10}) {
    for (int i = 0; i < 20000; ++i) {
      std::string line;
      for (int field = 0; field < 2; ++field) {
        const std::size_t digits = random() % (width + 1);
        std::string text(width - digits, ' ');
        for (std::size_t d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        line += text;
      }
      if (random() % 3 == 0) line[random() % line.size()] = " -+.e\t,\n0x"[random() % 10];
      check(line, width);
    }
    for (std::size_t place = 0; place < 2 * width; ++place) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string line =
            std::string(width - 3, ' ') + "123" + std::string(width - 4, ' ') + "4567";
        line[place] = static_cast<char>(byte);
        check(line, width);
      }
    }
  }
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  EXPECT_FALSE(ReadPlainUnsignedPair("      1      2      3", 7, first, second));
}

TEST(PlainFields, DigitsAloneAreAnUnsignedOfUpToNine) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 20000; ++i) {
    std::string field(random() % 12, '0');
    for (char& c : field) c = static_cast<char>('0' + random() % 10);
    if (!field.empty() && random() % 4 == 0) {
      field[random() % field.size()] = " +-.e\t,x"[random() % 8];
    }
    const bool digits = !field.empty() && field.size() <= 9 &&
                        field.find_first_not_of("0123456789") == std::string::npos;
    std::uint32_t value = 7;
    ASSERT_EQ(ReadPlainDigits(field, value), digits) << '"' << field << '"';
    if (digits) {
      ASSERT_EQ(value, std::stoul(field)) << field;
    }
  }
}

TEST(PlainFields, RealsAreCorrectlyRoundedOrRefused) {
  double value = 0;
  for (const char* field : {"", "          ", "-", ".", "1.5-3", "1.0D+03", "1 2", "&A", "1E+1x"}) {
    EXPECT_FALSE(ReadPlainReal(field, value)) << field;
  }
  std::mt19937_64 random(1);
  int converted = 0;
  for (int i = 0; i < 30000; ++i) {
    const double number = std::uniform_real_distribution(-1.0, 1.0)(random) *
                          std::pow(10.0, static_cast<int>(random() % 40) - 25);
    char field[64];
    std::snprintf(field, sizeof field, i % 2 ? "%20.*f" : "%20.*E", i % 19, number);
    if (!ReadPlainReal(field, value)) continue;
    ++converted;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(value),
              std::bit_cast<std::uint64_t>(std::strtod(field, nullptr)))
        << field;
  }
  EXPECT_GT(converted, 15000);
}

TEST(PlainFields, FractionsThatEndTheFieldAreReadWhole) {
  // Fractions of up to eight digits at the end of a field of eight or more are taken at once;
  // the others, and narrow fields, digit by digit.
  for (const char* field : {"    1.5", "1.2345678", "        1.23456789", "       -0.12345678",
                            "      12.123456789", "   7.", "        .5", "       3.25E+01",
                            "    0.000000000001"}) {
    double value = 0;
    ASSERT_TRUE(ReadPlainReal(field, value)) << field;
    EXPECT_EQ(value, std::strtod(field, nullptr)) << field;
  }
  for (int byte = 0; byte < 256; ++byte) {
    for (const std::size_t place : {12, 15, 19}) {
      std::string field = "          1.23456789";
      field[place] = static_cast<char>(byte);
      const bool is_digit = byte >= '0' && byte <= '9';
      double value = 0;
      ASSERT_EQ(ReadPlainReal(field, value), is_digit) << byte << " at " << place;
      if (is_digit) {
        EXPECT_EQ(value, std::strtod(field.c_str(), nullptr)) << field;
      }
    }
  }
}

/// Whether the fast reader is to take a field: blanks, a number of 1 to 19 digits and at most
/// 2^53, and an exponent that keeps the scaling exact.
bool IsPlain(const std::string& field) {
  static const std::regex kPlain(" *-?([0-9]*)(\\.([0-9]*))?([Ee][+-]([0-9]{1,3}))?");
  std::smatch parts;
  if (!std::regex_match(field, parts, kPlain)) return false;
  const std::string digits = parts[1].str() + parts[3].str();
  if (digits.empty() || digits.size() > 19 || std::stoull(digits) > 1ULL << 53) return false;
  const int written = parts[5].matched ? std::stoi(parts[5]) : 0;
  const int exponent = (parts[4].str().starts_with("e-") || parts[4].str().starts_with("E-") ? -1 : 1) *
                           written - static_cast<int>(parts[3].length());
  return exponent >= -22 && exponent <= 22;
}

TEST(PlainFields, FixedPointFieldsAreReadWordByWordExactly) {
  // Every count of digits on each side of the point, with and without a minus, in the widths of
  // the coordinate fields: the word-by-word reader takes each, and gives strtod's double.
  std::mt19937_64 random(13);
  int taken = 0;
  for (int width = 16; width <= 24; ++width) {
    for (int whole = 0; whole <= 8; ++whole) {
      for (int fraction = 0; fraction <= 7; ++fraction) {
        for (const bool negative : {false, true}) {
          for (int i = 0; i < 20; ++i) {
            std::string number = negative ? "-" : "";
            for (int d = 0; d < whole; ++d) number += static_cast<char>('0' + random() % 10);
            number += '.';
            for (int d = 0; d < fraction; ++d) number += static_cast<char>('0' + random() % 10);
            if (static_cast<int>(number.size()) > width) continue;
            const std::string field = std::string(width - number.size(), ' ') + number;
            double value = 0;
            // The sign, the digits and the point within the last sixteen bytes.
            const bool fits = number.size() <= 16 && whole + fraction > 0;
            ASSERT_EQ(plain_fields_internal::ReadFixedPoint(field.data(),
                                                            field.data() + field.size(), value),
                      fits)
                << '"' << field << '"';
            ASSERT_EQ(ReadPlainReal(field, value), whole + fraction > 0) << '"' << field << '"';
            if (whole + fraction == 0) continue;
            ++taken;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(value),
                      std::bit_cast<std::uint64_t>(std::strtod(field.c_str(), nullptr)))
                << '"' << field << '"';
          }
        }
      }
    }
  }
  EXPECT_GT(taken, 10000);
  // A stray byte anywhere in the plate's shape of field: taken exactly when plain.
  for (std::size_t place = 0; place < 20; ++place) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string field = "         -12.3456789";
      field[place] = static_cast<char>(byte);
      double value = 0;
      const bool plain = IsPlain(field);
      ASSERT_EQ(ReadPlainReal(field, value), plain) << '"' << field << '"';
      if (plain) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(value),
                  std::bit_cast<std::uint64_t>(std::strtod(field.c_str(), nullptr)))
            << '"' << field << '"';
      }
    }
  }
}

TEST(PlainFields, ThreeFixedPointsGiveWhatEachGivesAlone) {
  // Three fields side by side of every width that the one-field reader takes and of its edges,
  // with any count of digits on each side of the point, a minus or not, and a stray byte now and
  // then: taken exactly when each field alone is, to the bit, whichever of the three lanes of the
  // divisions a field falls in.
  std::mt19937_64 random(17);
  const auto check = [](const std::string& line, std::size_t width) {
    std::array<double, 3> alone{};
    bool plain = true;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      const char* const field = line.data() + axis * width;
      plain = plain && plain_fields_internal::ReadFixedPoint(field, field + width, alone[axis]);
    }
    std::array<double, 3> three{};
    ASSERT_EQ(plain_fields_internal::ReadThreeFixedPoints(line.data(), width, three), plain)
        << '"' << line << '"';
    if (!plain) return;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(three[axis]),
                std::bit_cast<std::uint64_t>(alone[axis]))
          << '"' << line << "\" axis " << axis;
    }
  };
  for (std::size_t width = 15; width <= 25; ++width) {
    for (int i = 0; i < 20000; ++i) {
      std::string line;
      for (int axis = 0; axis < 3; ++axis) {
        std::string number = random() % 2 ? "-" : "";
        for (std::size_t d = random() % 9; d > 0; --d)
          number += static_cast<char>('0' + random() % 10);
        number += '.';
        for (std::size_t d = random() % 9; d > 0; --d)
          number += static_cast<char>('0' + random() % 10);
        line += std::string(width - std::min(width, number.size()), ' ') + number.substr(0, width);
      }
      if (random() % 4 == 0) line[random() % line.size()] = " -+.eE\t,0x"[random() % 10];
      check(line, width);
    }
  }
  // Every byte in every place of the plate's shape of card.
  const std::string plate = "           1.0371000           0.9713000          -0.0099998";
  for (std::size_t place = 0; place < plate.size(); ++place) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string line = plate;
      line[place] = static_cast<char>(byte);
      check(line, 20);
    }
  }
}

TEST(PlainFields, RealsOfEveryShapeAndWidthAreTakenExactlyWhenPlain) {
  // Runs of digits longer and shorter than a word, at every place in fields of every width, with
  // stray characters; each field ends its own allocation, so that a read past it is caught.
  std::mt19937_64 random(7);
  const auto digits = [&](int most) {
    std::string run(random() % (most + 1), '0');
    for (char& digit : run) digit = static_cast<char>('0' + random() % 10);
    return run;
  };
  int taken = 0;
  for (int i = 0; i < 50000; ++i) {
    std::string number = (random() % 4 == 0 ? "-" : "") + digits(10);
    if (random() % 4 != 0) number += "." + digits(12);
    if (random() % 5 == 0) number += std::string("Ee").substr(random() % 2, 1) + "+-"[random() % 2] + digits(3);
    if (!number.empty() && random() % 10 == 0) number[random() % number.size()] = "x 9+.-E\0"[random() % 9];
    const std::string field = std::string(random() % 14, ' ') + number;
    const auto copy = std::make_unique<char[]>(field.size());
    std::copy(field.begin(), field.end(), copy.get());

    double value = 0;
    // A number scaled past 1e22 that the vector reader's fewer digits keep exact may be taken too.
    const bool plain = IsPlain(field);
    const bool read = ReadPlainReal({copy.get(), field.size()}, value);
    if (plain) {
      ASSERT_TRUE(read) << '"' << field << '"';
    }
    if (!read) continue;
    ++taken;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(value),
              std::bit_cast<std::uint64_t>(std::strtod(field.c_str(), nullptr)))
        << '"' << field << '"';
  }
  EXPECT_GT(taken, 25000);
}

/// What the general reader makes of a field that the quick one takes: the same double, bit for
/// bit, from the whole field.
void ExpectAsTheGeneralReader(std::string_view field, double value) {
  const LeadingNumber<double> general = ReadLeadingFortranReal(field);
  ASSERT_EQ(general.length, field.size()) << '"' << field << '"';
  ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(general.value))
      << '"' << field << '"';
}

/// The field as one of the one-vector readers takes it: without an exponent or with one.
bool ReadByVector(std::string_view field, double& value) {
  using namespace plain_fields_internal;
  const char* const end = field.data() + field.size();
  return ReadFixedPoint(field.data(), end, value) || ReadFloatingPoint(field.data(), end, value);
}

TEST(PlainFields, HardRealsAreTakenExactlyOrLeftToTheGeneralReader) {
  // Whether a one-vector reader takes the field; the others may take it too.
  const std::pair<const char*, bool> cases[] = {
      {"                -0.0", true},   {"                  0.", true},
      {"                 -.5", true},   {"                  .5", true},
      {"    12345678901234.5", true},   {"    999999999999999.", true},
      {"    .000000000000001", true},   {"   -.000000000000001", false},
      {"    -0.1234567890123", true},   {"   0.123456789012345", false},  // 16 digits
      {"  0.1234567890123456", false},  {"  9007199254740993.0", false},  // past 2^53
      {"  1.2345678901234567", false},  {" 0.12345678901234567", false},  // 17 digits
      {"              1e-300", false},  {"             1.5D+03", false},
      {"              1.5-03", false},  {"             +1.0000", false},
      {"1.7976931348623157E+308", false}, {"                   .", false},
      {"                  -.", false},  {"                   -", false},
      {"                    ", false},  {"              1.0 .5", false},
      {"             1..5000", false},  {"            1.5-0.25", false},
      {"             --1.500", false},  {"            1.5     ", false},
      {"    1  .5          0", false},  {"12345.67890123456789", false},
      {"   1.5\t   ", false},          {"-1234567890.1234", true},
      {"1234567890.12345", true},       {"   -1234567890.12345", false},
      // With an exponent of a sign and two digits.
      {"-2.309401035E+00", true},       {" 2.309401035e-01", true},
      {"-0.000000000E+00", true},       {"             1.5E+01", true},
      {"   -12345678.9012E-07", true},  {"  1.23456789012E+22", true},
      {"1.2345678901E+22", true},       {"1.0000000000E-20", false},  // past 1e-22
      {"      72175.E-20", false},
      {"           .E+01", false},      {"          1.5E+5", false},
      {"        1.5E+100", false},      {"         1.5D+01", false},
      {"          15E+01", false},      {"        1.5 E+01", false},
      {"        1.5E 01", false},       {"        1.5E+0x", false},
  };
  for (const auto& [text, is_fixed_point] : cases) {
    const std::string field = text;
    double value = 7;
    EXPECT_EQ(ReadByVector(field, value), is_fixed_point) << '"' << field << '"';
    if (is_fixed_point) ExpectAsTheGeneralReader(field, value);
    value = 7;
    if (ReadPlainReal(field, value)) ExpectAsTheGeneralReader(field, value);
  }
}

TEST(PlainFields, RealsOfBothWidthsGiveWhatTheGeneralReaderGivesToTheBit) {
  // Millions of fields of the node cards' two widths: fixed points of every count of digits on
  // each side, exponents of every kind the decks write, integers, long significands, and now and
  // then a stray byte. Each one the quick readers take gives the general reader's double, and
  // every fixed point of at most fifteen digits within the last sixteen bytes is taken by the
  // one-vector reader.
  std::uint64_t state = 35;
  const auto next = [&state] {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  };
  char number[40];
  char field[40];
  for (const int width : {16, 20}) {
    int fixed_points = 0;
    int floating_points = 0;
    int taken = 0;
    constexpr int kFields = 1500000;
    for (int i = 0; i < kFields; ++i) {
      const std::uint64_t bits = next();
      const std::uint64_t digit_bits = next();
      int length = 0;
      int digit_index = 0;
      const auto digits = [&](int count) {
        for (int d = 0; d < count; ++d) {
          number[length++] = static_cast<char>('0' + (digit_bits >> (4 * (digit_index++ % 16)) & 15) % 10);
        }
      };
      const bool plus = bits % 64 == 1;
      if (bits % 8 == 0) number[length++] = '-';
      if (plus) number[length++] = '+';
      const int whole = static_cast<int>(bits >> 3 & 15) % 12;
      const int fraction = static_cast<int>(bits >> 7 & 15);
      const int shape = static_cast<int>(bits >> 11 & 15);
      digits(whole);
      const bool has_point = shape != 0;
      if (has_point) number[length++] = '.';
      digits(has_point ? fraction : 0);
      const bool is_fixed_point = shape >= 4 && length <= width;
      // The shape of "-2.309401035E+00": a point, and an exponent of E or e, a sign, two digits.
      bool is_floating_point = false;
      int scale = 0;
      if (shape == 1 || shape == 2) {
        // An exponent: E, e, D, d, or a Fortran sign alone; 1 to 3 digits.
        const char* const marks[] = {"E+", "E-", "e+", "e-", "D+", "D-", "-", "+", "E", "d-"};
        const std::uint64_t mark_index = bits >> 15 & 7 ? (bits >> 18) % 10 : 0;
        for (const char* mark = marks[mark_index]; *mark; ++mark) number[length++] = *mark;
        const int exponent_digits = 1 + static_cast<int>(bits >> 22 & 3) % 3;
        int exponent = 0;
        for (int d = 0; d < exponent_digits; ++d) {
          const int digit = static_cast<int>(bits >> (24 + 4 * d) & 15) % 10;
          number[length++] = static_cast<char>('0' + digit);
          exponent = 10 * exponent + digit;
        }
        // A field of fewer than twenty bytes is read as sixteen with zeros for the exponent's.
        scale = (mark_index % 2 == 0 ? exponent : -exponent) - fraction - std::max(0, 20 - width);
        is_floating_point = has_point && mark_index < 4 && exponent_digits == 2 &&
                            length - 4 <= 16 && scale >= -22 && scale <= 22;
      }
      bool stray = false;
      if ((bits >> 40) % 24 == 0 && length > 0) {
        number[(bits >> 45) % static_cast<unsigned>(length)] = " -+.eE\t,x0D"[(bits >> 50) % 11];
        stray = true;
      }
      if (length == 0 || length > width) continue;
      std::memset(field, ' ', static_cast<std::size_t>(width));
      std::memcpy(field + width - length, number, static_cast<std::size_t>(length));
      const std::string_view text(field, static_cast<std::size_t>(width));

      double value = 0;
      const bool fixed = ReadByVector(text, value);
      if (fixed) ExpectAsTheGeneralReader(text, value);
      if ((is_fixed_point || is_floating_point) && !stray && !plus &&
          length - (is_floating_point ? 4 : 0) <= 16 && whole + fraction > 0) {
        ASSERT_TRUE(fixed) << '"' << text << '"';
        ++(is_fixed_point ? fixed_points : floating_points);
      }
      value = 0;
      if (ReadPlainReal(text, value)) {
        ExpectAsTheGeneralReader(text, value);
        ++taken;
      }
    }
    EXPECT_GT(fixed_points, kFields / 4) << width;
    EXPECT_GT(floating_points, kFields / 1000) << width;
    EXPECT_GT(taken, kFields / 2) << width;
  }
}

}  // namespace
}  // namespace quarion
