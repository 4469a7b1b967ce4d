#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
/// Row `place` is all ones in the bytes up to `place` and zero behind.
struct alignas(16) UpToPlaceMasks {
  std::array<std::array<std::uint8_t, 16>, 16> rows;
};
inline constexpr UpToPlaceMasks kUpToPlace = [] {
  UpToPlaceMasks masks{};
  for (std::size_t place = 0; place < 16; ++place) {
    for (std::size_t byte = 0; byte <= place; ++byte) masks.rows[place][byte] = 0xFF;
  }
  return masks;
}();

/// A number written with a point, as its digits without the point: at most fifteen, so below 2^53.
struct SixteenBytes {
  std::uint64_t digits;
  /// The count of digits behind the point.
  unsigned fraction_count;
  bool negative;
};

/// The number of sixteen bytes: blanks, a minus or not, digits with one point among them, a digit
/// at least among the bytes of `own` (a bit for each, the first lowest). The sixteen are
/// classified at once as one vector, and the digits, closed up over the point, converted at once,
/// with no branch on the counts of digits or on the sign, which vary from field to field. False
/// for any other bytes.
[[gnu::always_inline]] inline bool ReadSixteenBytes(__m128i bytes, SixteenBytes& number,
                                                    unsigned own = 0xFFFF) {
  const auto bytes_of = [&](char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
  };
  const unsigned points = bytes_of('.');
  const unsigned blanks = bytes_of(' ');
  const unsigned minus = bytes_of('-');
  const __m128i digits = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits);
  const auto digit_bytes = static_cast<unsigned>(_mm_movemask_epi8(is_digit));
  // Blanks first, then the minus if any in the byte behind them, and the rest digits with a
  // single point; a digit at least.
  const unsigned behind_blanks = blanks + 1;
  const bool is_plain = points != 0 && (points & (points - 1)) == 0 &&
                        (blanks & behind_blanks) == 0 && (minus & ~behind_blanks) == 0 &&
                        (blanks | minus | points | digit_bytes) == 0xFFFF &&
                        (digit_bytes & own) != 0;
  if (!is_plain) return false;

  // Each byte up to the point takes the one before it: the digits close up over the point, and a
  // zero comes first. Blanks and the minus count as zeros.
  const auto point = static_cast<unsigned>(std::countr_zero(points));
  const __m128i values = _mm_and_si128(digits, is_digit);
  const __m128i up_to_point =
      _mm_load_si128(reinterpret_cast<const __m128i*>(kUpToPlace.rows[point].data()));
  const __m128i closed = _mm_or_si128(_mm_and_si128(up_to_point, _mm_slli_si128(values, 1)),
                                      _mm_andnot_si128(up_to_point, values));
  // Pairs (the first digit of each is the low byte), fours, then eights, each lane at once.
  const __m128i pairs = _mm_srli_epi16(_mm_mullo_epi16(closed, _mm_set1_epi16(10 << 8 | 1)), 8);
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(1 << 16 | 100));
  const __m128i eights =
      _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(1 << 16 | 10000));
  const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
  number = {(both & 0xFFFFFFFF) * 100000000 + (both >> 32), 15 - point, minus != 0};
  return true;
}

/// Whether the `count` bytes at `text`, 0 to 8 of them, are blanks. Eight bytes are read.
[[gnu::always_inline]] inline bool LeadAreBlanks(const char* text, unsigned count) {
  return ((LoadEight(text) ^ kBlanks) << (32 - 4 * count) << (32 - 4 * count)) == 0;
}

/// 1e15 down to 1e0: by the place of the point among sixteen bytes, the power that its fraction
/// digits make.
inline constexpr std::array<double, 16> kPowersOfTenDownFrom15 = [] {
  std::array<double, 16> powers{};
  for (std::size_t i = 0; i < powers.size(); ++i) powers[i] = kExactPowersOfTen[15 - i];
  return powers;
}();

/// The shape of nearly every coordinate, in a field of 16 to 24 characters: blanks, a minus or
/// not, and digits with one point among them, all within the last sixteen characters
/// (ReadSixteenBytes). The one division by an exact power of ten rounds the quotient correctly.
/// False for any other field.
[[gnu::always_inline]] inline bool ReadFixedPoint(const char* first, const char* end,
                                                  double& value) {
  const std::ptrdiff_t width = end - first;
  if (width < 16 || width > 24) return false;
  // Blanks before the last sixteen bytes.
  if (!LeadAreBlanks(first, static_cast<unsigned>(width - 16))) return false;
  SixteenBytes number;
  if (!ReadSixteenBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16)), number)) {
    return false;
  }
  const double size = static_cast<double>(static_cast<std::int64_t>(number.digits)) /
                      kPowersOfTenDownFrom15[15 - number.fraction_count];
  value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(size) |
                                std::uint64_t{number.negative} << 63);
  return true;
}

/// ReadFixedPoint on the three fields of `width` that follow one another at `first`, as a node's
/// coordinates do. The quotients of the first two come from one packed division, which rounds each
/// of its lanes as a division of that lane alone does: the values are ReadFixedPoint's, bit for
/// bit, for a third fewer divisions. False, with the values unspecified, unless all three fields
/// are of its shape.
[[gnu::always_inline]] inline bool ReadThreeFixedPoints(const char* first, std::size_t width,
                                                        std::array<double, 3>& values) {
  if (width < 16 || width > 24) return false;
  const auto lead = static_cast<unsigned>(width - 16);
  std::array<SixteenBytes, 3> numbers;
#pragma GCC unroll 3
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const char* const field = first + axis * width;
    if (!LeadAreBlanks(field, lead) ||
        !ReadSixteenBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(field + lead)),
                          numbers[axis])) {
      return false;
    }
  }
  const auto whole = [&](std::size_t axis) {
    return static_cast<double>(static_cast<std::int64_t>(numbers[axis].digits));
  };
  const auto power = [&](std::size_t axis) {
    return kPowersOfTenDownFrom15[15 - numbers[axis].fraction_count];
  };
  const auto sign = [&](std::size_t axis) {
    return static_cast<long long>(std::uint64_t{numbers[axis].negative} << 63);
  };
  const __m128d sizes = _mm_div_pd(_mm_set_pd(whole(1), whole(0)), _mm_set_pd(power(1), power(0)));
  _mm_storeu_pd(values.data(),
                _mm_or_pd(sizes, _mm_castsi128_pd(_mm_set_epi64x(sign(1), sign(0)))));
  values[2] = std::bit_cast<double>(std::bit_cast<std::uint64_t>(whole(2) / power(2)) |
                                    static_cast<std::uint64_t>(sign(2)));
  return true;
}

/// The same followed by an exponent of a sign and two digits, as "-2.309401035E+00", the number
/// before it within its last sixteen characters. One division or multiplication by an exact power
/// of ten rounds the value correctly. False for any other field.
[[gnu::always_inline]] inline bool ReadFloatingPoint(const char* first, const char* end,
                                                     double& value) {
  const std::ptrdiff_t width = end - first;
  if (width < 16 || width > 24 || (end[-4] | 0x20) != 'e') return false;
  const auto tens = static_cast<unsigned char>(end[-2] - '0');
  const auto ones = static_cast<unsigned char>(end[-1] - '0');
  if ((end[-3] != '+' && end[-3] != '-') || tens > 9 || ones > 9) return false;
  const int exponent = (end[-3] == '-' ? -1 : 1) * (10 * tens + ones);
  // The number before the exponent: its last sixteen bytes, or, when it is shorter, the field's
  // first sixteen with the exponent's bytes among them made zeros behind the digits, which add as
  // many to the digits behind the point.
  const std::ptrdiff_t length = width - 4;
  __m128i bytes;
  unsigned own = 0xFFFF;
  if (length >= 16) {
    if (!LeadAreBlanks(first, static_cast<unsigned>(length - 16))) return false;
    bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + length - 16));
  } else {
    const __m128i kept = _mm_load_si128(reinterpret_cast<const __m128i*>(
        kUpToPlace.rows[static_cast<std::size_t>(length - 1)].data()));
    bytes = _mm_or_si128(
        _mm_and_si128(kept, _mm_loadu_si128(reinterpret_cast<const __m128i*>(first))),
        _mm_andnot_si128(kept, _mm_set1_epi8('0')));
    own = (1U << length) - 1;
  }
  SixteenBytes number;
  if (!ReadSixteenBytes(bytes, number, own)) return false;
  const int scale = exponent - static_cast<int>(number.fraction_count);
  if (scale < -22 || scale > 22) return false;
  const auto whole = static_cast<double>(static_cast<std::int64_t>(number.digits));
  const double size = scale < 0 ? whole / kExactPowersOfTen[static_cast<std::size_t>(-scale)]
                                : whole * kExactPowersOfTen[static_cast<std::size_t>(scale)];
  value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(size) |
                                std::uint64_t{number.negative} << 63);
  return true;
}
#else
inline bool ReadFixedPoint(const char*, const char*, double&) { return false; }
inline bool ReadThreeFixedPoints(const char*, std::size_t, std::array<double, 3>&) { return false; }
inline bool ReadFloatingPoint(const char*, const char*, double&) { return false; }
#endif

}  // namespace plain_fields_internal

/// Converts a field of 8 or 10 characters that is blanks followed by at most eight digits. A field
/// of blanks gives 0.
[[gnu::always_inline]] inline bool ReadPlainUnsigned(std::string_view field, std::uint32_t& value) {
  using namespace plain_fields_internal;
  if (field.size() != 8 && !(field.size() == 10 && field[0] == ' ' && field[1] == ' '))
    return false;
  const std::uint64_t digits = ZeroFill(LoadEight(field.data() + field.size() - 8));
  value = ValueOfDigits(digits);
  return AreDigits(digits);
}

/// ReadPlainUnsigned on the two fields of `width` side by side at `at`, at once; false, with the
/// values unspecified, unless both are plain.
[[gnu::always_inline]] inline bool ReadPlainUnsignedPair(const char* at, std::size_t width,
                                                         std::uint32_t& first,
                                                         std::uint32_t& second) {
#if defined(__SSE2__)
  using namespace plain_fields_internal;
  // Each field's last eight bytes are a 64-bit lane, its first byte lowest; a field of ten begins
  // with two blanks.
  __m128i bytes;
  if (width == 10) {
    constexpr std::uint16_t kTwoBlanks = ' ' << 8 | ' ';
    std::uint16_t heads[2];
    std::memcpy(&heads[0], at, 2);
    std::memcpy(&heads[1], at + 10, 2);
    if (heads[0] != kTwoBlanks || heads[1] != kTwoBlanks) return false;
    bytes = _mm_set_epi64x(static_cast<long long>(LoadEight(at + 12)),
                           static_cast<long long>(LoadEight(at + 2)));
  } else if (width == 8) {
    bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  } else {
    return false;
  }
  // As ZeroFill, lane by lane: the blanks below the lowest other byte become zeros.
  const __m128i others = _mm_xor_si128(bytes, _mm_set1_epi8(' '));
  const __m128i lowest = _mm_and_si128(others, _mm_sub_epi64(_mm_setzero_si128(), others));
  const __m128i leading = _mm_sub_epi64(lowest, _mm_set1_epi64x(1));
  const __m128i filled = _mm_or_si128(bytes, _mm_and_si128(leading, _mm_set1_epi8('0' ^ ' ')));
  // As AreDigits, byte by byte, so that no carry crosses a byte.
  const __m128i digits = _mm_sub_epi8(filled, _mm_set1_epi8('0'));
  if (_mm_movemask_epi8(_mm_or_si128(_mm_add_epi8(filled, _mm_set1_epi8(0x46)), digits)) != 0) {
    return false;
  }
  // As ValueOfDigits: pairs, fours, eights.
  const __m128i pairs = _mm_add_epi16(
      _mm_mullo_epi16(_mm_and_si128(digits, _mm_set1_epi16(0xFF)), _mm_set1_epi16(10)),
      _mm_srli_epi16(digits, 8));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(1 << 16 | 100));
  const __m128i eights =
      _mm_add_epi64(_mm_mul_epu32(fours, _mm_set1_epi64x(10000)), _mm_srli_epi64(fours, 32));
  first = static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights));
  second = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 8)));
  return true;
#else
  return ReadPlainUnsigned({at, width}, first) && ReadPlainUnsigned({at + width, width}, second);
#endif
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
  // A caller that took no exponent form tried the fixed point first.
  if (ReadFloatingPoint(at, end, value) || ReadFixedPoint(at, end, value)) [[likely]]
    return true;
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
