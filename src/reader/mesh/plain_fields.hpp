#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

// Quick conversions for the fields that make up nearly all of a mesh: plain numbers, flush right.
// Each either gives the exact value or answers false and leaves the field to a general reader.

namespace quarion {
namespace plain_fields_internal {

static_assert(std::endian::native == std::endian::little);

inline constexpr std::uint64_t kEachByte = 0x0101010101010101;
inline constexpr std::uint64_t kBlanks = kEachByte * ' ';

inline std::uint64_t LoadEight(const char* text) {
  std::uint64_t bytes;
  std::memcpy(&bytes, text, sizeof bytes);
  return bytes;
}

/// Turns the blanks before the first other character into zeros.
inline std::uint64_t ZeroFill(std::uint64_t bytes) {
  const std::uint64_t others = bytes ^ kBlanks;
  return bytes | (kEachByte * ('0' ^ ' ') & ((others & (0 - others)) - 1));
}

inline bool AreDigits(std::uint64_t bytes) {
  return (((bytes + kEachByte * 0x46) | (bytes - kEachByte * '0')) & kEachByte * 0x80) == 0;
}

/// Adds up neighbouring digits, then pairs, then fours.
inline std::uint32_t ValueOfDigits(std::uint64_t bytes) {
  bytes = (bytes & 0x0F0F0F0F0F0F0F0F) * (10 << 8 | 1) >> 8;
  bytes = (bytes & 0x00FF00FF00FF00FF) * (100 << 16 | 1) >> 16;
  return static_cast<std::uint32_t>((bytes & 0x0000FFFF0000FFFF) * (10000ULL << 32 | 1) >> 32);
}

inline const char* AppendDigits(const char* at, const char* end, std::uint64_t& number) {
  for (; at != end && static_cast<unsigned char>(*at - '0') < 10; ++at) {
    number = number * 10 + static_cast<unsigned char>(*at - '0');
  }
  return at;
}

inline constexpr std::array<std::uint64_t, 9> kPowersOfTenUpToEight = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

/// As AppendDigits, for the digits behind a decimal point. When they are the last eight or fewer
/// of a field of at least eight characters, as in most fixed-point fields, all are taken at once.
inline const char* AppendFractionDigits(const char* first, const char* at, const char* end,
                                        std::uint64_t& number) {
  const std::ptrdiff_t count = end - at;
  if (count >= 1 && count <= 8 && end - first >= 8) {
    // The field's last eight bytes, with those before `at` made leading zeros.
    const std::uint64_t kept = ~std::uint64_t{0} << (8 * (8 - count));
    const std::uint64_t bytes = (LoadEight(end - 8) & kept) | (kEachByte * '0' & ~kept);
    if (AreDigits(bytes)) {
      number = number * kPowersOfTenUpToEight[count] + ValueOfDigits(bytes);
      return end;
    }
  }
  return AppendDigits(at, end, number);
}

inline constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace plain_fields_internal

/// Converts a field of 8 or 10 characters that is blanks followed by at most eight digits. A field
/// of blanks gives 0.
inline bool ReadPlainUnsigned(std::string_view field, std::uint32_t& value) {
  using namespace plain_fields_internal;
  if (field.size() != 8 && !(field.size() == 10 && field.starts_with("  "))) return false;
  const std::uint64_t digits = ZeroFill(LoadEight(field.data() + field.size() - 8));
  value = ValueOfDigits(digits);
  return AreDigits(digits);
}

/// Converts a field of one to nine digits and nothing else, as free-format cards write an id.
inline bool ReadPlainDigits(std::string_view field, std::uint32_t& value) {
  if (field.empty() || field.size() > 9) return false;
  std::uint32_t number = 0;
  for (const char c : field) {
    const auto digit = static_cast<unsigned char>(c - '0');
    if (digit > 9) return false;
    number = number * 10 + digit;
  }
  value = number;
  return true;
}

/// Converts blanks followed by a number such as "-1.25" or "3.5E+02", provided that one
/// multiplication or division rounds it correctly. A field of blanks is refused.
inline bool ReadPlainReal(std::string_view field, double& value) {
  using namespace plain_fields_internal;
  const char* at = field.data();
  const char* const end = at + field.size();
  for (int blanks = 8; blanks == 8 && end - at >= 8; at += blanks) {
    blanks = std::countr_zero(LoadEight(at) ^ kBlanks) / 8;
  }
  while (at != end && *at == ' ') ++at;
  const bool negative = at != end && *at == '-';
  at += negative;

  std::uint64_t mantissa = 0;
  const char* const point = AppendDigits(at, end, mantissa);
  const char* const fraction = point != end && *point == '.' ? point + 1 : point;
  const char* const rest = AppendFractionDigits(field.data(), fraction, end, mantissa);
  const std::ptrdiff_t digit_count = (point - at) + (rest - fraction);
  if (digit_count == 0 || digit_count > 19 || mantissa > 1ULL << 53) return false;

  std::ptrdiff_t exponent = fraction - rest;
  if (rest != end) {
    const bool has_exponent = end - rest >= 3 && end - rest <= 5 &&
                              (*rest == 'E' || *rest == 'e') && (rest[1] == '+' || rest[1] == '-');
    std::uint64_t written = 0;
    if (!has_exponent || AppendDigits(rest + 2, end, written) != end) return false;
    exponent += (rest[1] == '-' ? -1 : 1) * static_cast<std::ptrdiff_t>(written);
  }
  if (exponent < -22 || exponent > 22) return false;

  const auto whole = static_cast<double>(static_cast<std::int64_t>(mantissa));
  const double size =
      exponent < 0 ? whole / kExactPowersOfTen[-exponent] : whole * kExactPowersOfTen[exponent];
  value = negative ? -size : size;
  return true;
}

}  // namespace quarion
