#include "writer/real_fields.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr int kSignificantDigits = 15;
constexpr std::size_t kNowhere = RealText::npos;

int Length(const RealText& text) { return static_cast<int>(text.size()); }
bool Has(const RealText& text, char c) { return text.find(c) != kNowhere; }

/// As printf's f, E or g conversion.
RealText Print(double value, std::chars_format form, int precision) {
  char buffer[RealText::static_capacity];
  char* const end = std::to_chars(buffer, std::end(buffer), value, form, precision).ptr;
  std::replace(buffer, end, 'e', 'E');
  return RealText(buffer, end);
}

/// The fewest digits that read back as the value, in that form; as printf's f or E without a
/// precision would write them if it could.
RealText Shortest(double value, std::chars_format form) {
  char buffer[RealText::static_capacity];
  char* const end = std::to_chars(buffer, std::end(buffer), value, form).ptr;
  std::replace(buffer, end, 'e', 'E');
  return RealText(buffer, end);
}

/// As printf's g with 15 digits chooses its form, with the fewest digits that read back: more
/// than 15 where 15 do not.
RealText ShortestGeneral(double value) {
  const RealText scientific = Shortest(value, std::chars_format::scientific);
  const int exponent = LeadingInt(ViewOf(scientific).substr(scientific.find('E') + 1));
  if (exponent < -4 || exponent >= kSignificantDigits) return scientific;
  return Shortest(value, std::chars_format::fixed);
}

/// The digits of the mantissa of an exponent form, without its sign and point.
int MantissaDigits(const RealText& scientific) {
  const std::size_t letter = scientific.find('E');
  const int sign = scientific.front() == '-';
  const bool has_point = scientific.find('.') < letter;
  return static_cast<int>(letter) - sign - has_point;
}

RealText Padded(RealText text, int width, bool left_aligned) {
  const auto blanks = static_cast<std::size_t>(std::max(width - Length(text), 0));
  return text.insert(left_aligned ? text.size() : 0, blanks, ' ');
}

/// Removes final zeros, down to one digit behind the point, and returns their number.
int DropTrailingZeros(RealText& text) {
  const std::size_t point = text.find('.');
  int dropped = 0;
  for (; point != kNowhere && text.size() > point + 2 && text.back() == '0'; ++dropped) {
    text.pop_back();
  }
  return dropped;
}

int ExponentOf(const RealText& text) { return LeadingInt(ViewOf(text).substr(text.find('E') + 1)); }

// ---- The shortest text

std::optional<RealText> ShortestFixedForm(const RealText& full, int width, double value,
                                          bool left_aligned) {
  if (!Has(full, '.')) return PadWholeNumberText(ViewOf(full), width, left_aligned);
  if (Length(full) <= width) return Padded(full, width, left_aligned);

  const int sign = value < 0;
  const int digits = width - sign - 1;
  if (digits < 1) return std::nullopt;
  RealText text = Print(value, std::chars_format::general, digits);
  if (Has(text, 'E')) return std::nullopt;
  if (!Has(text, '.')) return PadWholeNumberText(ViewOf(text), width, left_aligned);
  if (Length(text) > width && text[sign] == '0') text.erase(sign, 1);
  return PadFieldText(ViewOf(text), width, left_aligned);
}

std::optional<RealText> ShortestExponentForm(int exponent, int width, double value,
                                             bool left_aligned, bool no_letter) {
  int exponent_digits = 0;
  for (; exponent != 0; exponent /= 10) ++exponent_digits;
  const int decimals = width - (no_letter ? 1 : 2) - (value < 0) - exponent_digits - 2;
  if (decimals < 1) return std::nullopt;

  // Printed with as many decimals as fit, a value of 16 or 17 digits may show digits that no
  // double needs; the shortest are used wherever they fit.
  const RealText shortest = Shortest(value, std::chars_format::scientific);
  const RealText printed = MantissaDigits(shortest) - 1 <= decimals
                               ? shortest
                               : Print(value, std::chars_format::scientific, decimals);
  const std::size_t letter = printed.find('E');
  RealText text = printed.substr(0, letter);
  if (!Has(text, '.')) text += ".0";
  DropTrailingZeros(text);
  if (!no_letter) text += 'E';
  text += printed[letter + 1];
  text += printed.substr(std::min(printed.find_first_not_of('0', letter + 2), printed.size()));
  return PadFieldText(ViewOf(text), width, left_aligned);
}

// ---- The fixed form

bool SuitsFixedForm(double value, int width) {
  constexpr double kSmallest = 0.0011;
  constexpr double kMargin = 0.0001;
  if (value == 0) return true;
  const double limit = std::pow(10.0, width - (value < 0 ? 2 : 1)) - kMargin;
  return width >= 2 && std::abs(value) > kSmallest && std::abs(value) < limit;
}

/// Cuts the text to `width` characters. Only the first digit that is cut off decides the rounding,
/// and a 5 rounds to even.
void RoundAtCut(RealText& text, int width) {
  if (Length(text) <= width) return;
  const char next = text[width];
  const bool last_is_odd = IsDigit(text[width - 1]) && (text[width - 1] - '0') % 2 == 1;
  if (IsDigit(next) && (next > '5' || (next == '5' && last_is_odd))) {
    const int first = text[0] == '-';
    int at = width - 1;
    for (; at >= first && (text[at] == '9' || text[at] == '.'); --at) {
      if (text[at] == '9') text[at] = '0';
    }
    if (at >= first) {
      ++text[at];
    } else {
      text.insert(first, 1, '1');
    }
  }
  text.resize(width);
}

RealText FixedForm(int width, double value, bool left_aligned, const RealStyle& style) {
  int decimals = kSignificantDigits;
  for (double power = 1; power <= std::abs(value); power *= 10) --decimals;
  if (style.digits > 0) decimals = std::min(decimals, style.digits);

  RealText text = Padded(Print(value, std::chars_format::fixed, decimals < 0 ? 6 : decimals), width,
                         left_aligned && style.digits > 0);
  RoundAtCut(text, width);
  if (style.mode != RealMode::kPadded) DropTrailingZeros(text);
  return text;
}

/// Written a column too wide, and then shortened by what matters least.
RealText CompactForm(int width, double value, bool left_aligned, const RealStyle& style) {
  if (SuitsFixedForm(value, width + 1)) {
    RealText text = FixedForm(width + 1, value, left_aligned, style);
    if (text.front() == '0' && width > 1) text.erase(0, 1);
    // Without its point in sight, a carry has made the whole part too long.
    if (Has(text, '.')) return Padded(text.substr(0, width), width, left_aligned);
  }
  RealText text = FormatExponentField(width + 1, value);
  const std::size_t letter = text.find('E');
  const bool has_spare_digit = letter != kNowhere && Has(text, '.');
  return has_spare_digit ? text.erase(letter - 1, 1) : FormatExponentField(width, value);
}

/// Rounded up, the largest reals give texts that read as infinities.
bool ReadsFinite(const RealText& text, double value) {
  constexpr double kSafelyBelowLargest = 1e308;
  return std::abs(value) < kSafelyBelowLargest ||
         std::isfinite(std::strtod(std::string(ViewOf(text)).c_str(), nullptr));
}

bool ReadsBackAs(const RealText& text, double value) {
  const char* const end = text.data() + text.size();
  const char* first = text.data();
  while (first != end && *first == ' ') ++first;
  double read = 0;
  const auto [stop, error] = std::from_chars(first, end, read);
  return error == std::errc() && read == value;
}

/// The shortest fixed form that reads back, with the point that a real field needs. None where
/// the exponent form is shorter by far, and the fixed one longer than any field.
std::optional<RealText> ShortestFixedText(double value) {
  constexpr double kSmallest = 1e-5;
  constexpr double kLargest = 1e21;
  const double magnitude = std::abs(value);
  if (value != 0 && !(magnitude >= kSmallest && magnitude < kLargest)) return std::nullopt;
  RealText text = Shortest(value, std::chars_format::fixed);
  if (!Has(text, '.')) text += ".0";
  return text;
}

/// The shortest exponent form that reads back, its exponent without leading zeros: 1.5E+3.
RealText ShortestExponentText(double value) {
  const RealText printed = Shortest(value, std::chars_format::scientific);
  const std::size_t letter = printed.find('E');
  RealText text = printed.substr(0, letter);
  if (!Has(text, '.')) text += ".0";
  text += 'E';
  text += printed[letter + 1];
  text += printed.substr(std::min(printed.find_first_not_of('0', letter + 2), printed.size()));
  return text;
}

/// A text that reads back as another double gives way to the shortest that reads back as the
/// value, where the field holds one.
RealText ExactWhereItFits(RealText text, int width, double value, bool left_aligned) {
  if (!std::isfinite(value) || ReadsBackAs(text, value)) return text;
  const std::optional<RealText> fixed = ShortestFixedText(value);
  const RealText exponent = ShortestExponentText(value);
  const RealText& shorter = fixed && Length(*fixed) <= Length(exponent) ? *fixed : exponent;
  return Length(shorter) <= width ? Padded(shorter, width, left_aligned) : text;
}

RealText ExponentForm(int width, int precision, double value) {
  return Padded(Print(value, std::chars_format::scientific, precision), width, false);
}

}  // namespace

std::optional<RealText> PadFieldText(std::string_view text, int width, bool left_aligned) {
  width = std::min(width, kMaxRealWidth);
  if (std::ssize(text) > width) return std::nullopt;
  return Padded(RealText(text.data(), text.size()), width, left_aligned);
}

std::optional<RealText> PadWholeNumberText(std::string_view digits, int width, bool left_aligned) {
  width = std::min(width, kMaxRealWidth);
  if (std::ssize(digits) >= width) return std::nullopt;
  RealText text(digits.data(), digits.size());
  text += Length(text) + 1 == width ? "." : ".0";
  return Padded(text, width, left_aligned);
}

std::optional<RealText> FormatRealField(int width, double value, bool left_aligned,
                                        bool no_exponent_letter, double zero_tolerance) {
  constexpr double kLargestTolerance = 1e-8;
  // Anything above may round to a number that no double holds.
  constexpr double kLargestValue = 1.7958954417274534e308;

  width = std::min(width, kMaxRealWidth);
  const double tolerance = std::abs(zero_tolerance);
  if (std::abs(value) <= (tolerance <= kLargestTolerance ? tolerance : 0)) {
    return PadWholeNumberText("0", width, left_aligned);
  }
  if (!(std::abs(value) <= kLargestValue)) return std::nullopt;

  RealText full = ShortestGeneral(value);
  if (!Has(full, 'E')) {
    if (auto text = ShortestFixedForm(full, width, value, left_aligned)) return text;
    full = Print(value, std::chars_format::scientific, kSignificantDigits);
  }
  return ShortestExponentForm(ExponentOf(full), width, value, left_aligned, no_exponent_letter);
}

RealText FormatRealWithFormat(int width, int precision, double value) {
  width = width < 0 ? 6 : std::min(width, kMaxRealWidth);
  if (precision < 0) precision = width - (value > 0 ? 6 : 7);
  const double magnitude = std::abs(value);
  const bool has_long_exponent = magnitude >= 1e100 || (magnitude > 0 && magnitude < 1e-99);
  precision = std::clamp(precision - has_long_exponent, 0, kMaxRealWidth);

  RealText text = Print(value, std::chars_format::scientific, precision);
  if (has_long_exponent && width <= 8 && precision == 0 && Has(text, 'E')) {
    text.insert(text.find('E'), 1, '.');
  }
  return Padded(text, width, false);
}

RealText FormatExponentField(int width, double value) {
  width = std::clamp(width, 0, kMaxRealWidth);
  // A negated zero, such as a negated blank stop, is written as the zero that a deck gives.
  if (value == 0) value = 0;
  if (std::isfinite(value)) {
    RealText text = FormatRealWithFormat(width, -1, value);
    // Rounding may have lengthened the exponent, and a text that is cut is another number.
    for (int precision = std::max(width - 7, 0); Length(text) > width && precision >= 0;) {
      text = ExponentForm(width, precision--, value);
    }
    if (Length(text) == width && ReadsFinite(text, value)) return text;
  }
  return RealText(width, '*');
}

RealText FormatDoubleField(int width, double value, bool left_aligned, const RealStyle& style) {
  constexpr double kLargestZero = 1e-100;

  width = std::min(width, kMaxRealWidth);
  if (width < 1) return {};
  // A negated zero, such as a negated blank stop, is written as the zero that a deck gives.
  if (value == 0) value = 0;
  if (style.mode == RealMode::kShortest) {
    const std::optional<RealText> text =
        FormatRealField(width, value, left_aligned, style.no_exponent_letter, style.zero_tolerance);
    return text ? *text : FormatExponentField(width, value);
  }
  if (std::abs(value) <= kLargestZero && value != 0) {
    // A deck's 0 often stands for a default, so a value this small is no zero where it fits.
    const RealText text = FormatExponentField(width, value);
    if (text.find_first_not_of('*') != RealText::npos) return text;
    value = 0;
  }
  if (style.mode == RealMode::kCompact) return CompactForm(width, value, left_aligned, style);
  // Trimmed, a value's text is the shortest that reads back as it where the field holds that:
  // computed values need up to 17 digits.
  const bool is_exact = style.mode == RealMode::kTrimmed && style.digits == 0;
  if (!SuitsFixedForm(value, width)) {
    const RealText text = FormatExponentField(width, value);
    return is_exact ? ExactWhereItFits(text, width, value, false) : text;
  }
  if (is_exact && !left_aligned) {
    // The fixed form of 15 digits, without its final zeros, is this text wherever it reads back.
    const std::optional<RealText> text = ShortestFixedText(value);
    if (text && Length(*text) <= width) {
      return Padded(*text, width, false);
    }
  }
  const RealText text = Padded(FixedForm(width, value, left_aligned, style), width, left_aligned);
  return is_exact ? ExactWhereItFits(text, width, value, left_aligned) : text;
}

}  // namespace quarion
