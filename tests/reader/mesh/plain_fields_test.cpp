#include "reader/mesh/plain_fields.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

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

}  // namespace
}  // namespace quarion
