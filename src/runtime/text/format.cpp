/*
 * Formats text in the manner of printf from typed arguments. AppendVPrintf copies the plain text,
 * has TakeConversion cut each conversion off the front of the format, and hands it with its
 * argument to AppendArgument, which goes by both the argument's type and the letter. Integers,
 * reals and texts all end in AppendPadded, which applies the width. FormatSignature parses with
 * the same TakeConversion, so it lists the argument types in the order in which AppendVPrintf
 * takes them.
 */
#include "runtime/text/format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using Kind = FormatArgument::Kind;

// Keeps a hostile width or precision from asking for gigabytes.
constexpr int kMaxWidth = 1 << 16;
// Stands for a '*'. It differs from -1, which as a precision means that none was given, and
// ResolveStars must replace it before anything is rendered.
constexpr int kFromArgument = -2;

struct Conversion {
  bool left = false;
  bool plus = false;
  bool blank = false;
  bool alternate = false;
  bool zeros = false;
  int width = 0;
  int precision = -1;
  char letter = '\0';
  // The whole conversion as it stands in the format, such as "%-5d". It is a view, valid only
  // while the format's text is.
  std::string_view written;

  /// 'd', 'g' or 's' for the type of argument that it takes; 0 when it takes none.
  char Signature() const {
    constexpr auto kNone = std::string_view::npos;
    if (std::string_view("diuoxXc").find(letter) != kNone) return 'd';
    if (std::string_view("eEfFgG").find(letter) != kNone) return 'g';
    return letter == 's' ? 's' : '\0';
  }
};

// Moves `at` past a '*' or the digits. No digits give 0, so "%.f" has precision 0.
int TakeCount(std::string_view format, std::size_t& at) {
  if (at < format.size() && format[at] == '*') {
    ++at;
    return kFromArgument;
  }
  int count = 0;
  for (; at < format.size() && IsDigit(format[at]); ++at) {
    // Clamped at each digit, so the next step reaches at most 655369 and cannot overflow.
    count = std::min(count * 10 + (format[at] - '0'), kMaxWidth);
  }
  return count;
}

/// Removes the conversion at the start of `format`.
Conversion TakeConversion(std::string_view& format) {
  Conversion conversion;
  std::size_t at = std::min(format.find_first_not_of("-+ #0", 1), format.size());
  for (char flag : format.substr(1, at - 1)) {
    conversion.left |= flag == '-';
    conversion.plus |= flag == '+';
    conversion.blank |= flag == ' ';
    conversion.alternate |= flag == '#';
    conversion.zeros |= flag == '0';
  }
  conversion.width = TakeCount(format, at);
  if (at < format.size() && format[at] == '.') conversion.precision = TakeCount(format, ++at);
  // Length letters are skipped, as the argument carries its own type: "%-08.3lf" ends with width
  // 8, precision 3 and letter 'f'.
  at = std::min(format.find_first_not_of("hlLjzt", at), format.size());
  if (at < format.size()) conversion.letter = format[at++];
  conversion.written = format.substr(0, at);
  format.remove_prefix(at);
  return conversion;
}

void AppendPadded(std::string& out, const Conversion& conversion, std::string_view prefix,
                  std::string_view body, bool zeros) {
  const std::size_t length = prefix.size() + body.size();
  // The maximum keeps the unsigned subtraction from wrapping when the body is longer than the
  // width.
  const std::size_t padding = std::max<std::size_t>(conversion.width, length) - length;
  if (!conversion.left && !zeros) out.append(padding, ' ');
  out += prefix;
  // Zeros go between sign and digits: "%05d" with -42 has length 3 and padding 2, which gives
  // "-0042".
  if (!conversion.left && zeros) out.append(padding, '0');
  out += body;
  if (conversion.left) out.append(padding, ' ');
}

std::string_view Sign(const Conversion& conversion, bool negative) {
  if (negative) return "-";
  if (conversion.plus) return "+";
  return conversion.blank ? " " : "";
}

void AppendText(std::string& out, const Conversion& conversion, std::string_view text) {
  if (conversion.letter == 's' && conversion.precision >= 0) {
    text = text.substr(0, conversion.precision);
  }
  AppendPadded(out, conversion, "", text, false);
}

void AppendInteger(std::string& out, const Conversion& conversion, const FormatArgument& argument) {
  const char letter = conversion.letter;
  if (letter == 'c') return AppendText(out, conversion, std::string(1, char(argument.integer)));

  const bool is_signed = letter == 'd' || letter == 'i';
  const bool negative = is_signed && argument.kind == Kind::kSigned && argument.integer < 0;
  auto magnitude = static_cast<std::uint64_t>(argument.integer);
  // Negated as unsigned, so that the lowest 64-bit value does not overflow.
  if (negative) magnitude = 0 - magnitude;
  // Drops the upper half that sign extension filled: "%x" with a 32-bit -1 gives ffffffff, not
  // sixteen f's.
  if (!is_signed && !argument.is_wide) magnitude = static_cast<std::uint32_t>(magnitude);

  const int base = letter == 'o' ? 8 : ToLower(letter) == 'x' ? 16 : 10;
  char buffer[24];
  std::string digits(buffer, std::to_chars(buffer, std::end(buffer), magnitude, base).ptr);
  // "%.0d" with 0 prints no digit, while "%#.0o" still gets its "0" from the prefix below.
  if (magnitude == 0 && conversion.precision == 0) digits.clear();
  if (conversion.precision > std::ssize(digits)) {
    digits.insert(0, conversion.precision - digits.size(), '0');
  }
  std::string_view prefix = is_signed ? Sign(conversion, negative) : "";
  if (conversion.alternate && base == 8 && !digits.starts_with('0')) prefix = "0";
  if (conversion.alternate && base == 16 && magnitude != 0) prefix = letter == 'x' ? "0x" : "0X";
  if (letter == 'X') str_to_upper(digits);
  // A precision turns the '0' flag off: "%06.3d" with 7 gives three blanks and "007".
  AppendPadded(out, conversion, prefix, digits, conversion.zeros && conversion.precision < 0);
}

std::string Digits(double magnitude, std::chars_format style, int precision) {
  char buffer[64];
  const auto quick = std::to_chars(buffer, std::end(buffer), magnitude, style, precision);
  if (quick.ec == std::errc()) return std::string(buffer, quick.ptr);

  constexpr int kLongestWholePart = 320;
  // The largest double has 309 digits before the point, so 320 leaves room for the point as well.
  std::string text(kLongestWholePart + precision, '\0');
  const auto end = std::to_chars(text.data(), &text.back(), magnitude, style, precision).ptr;
  text.resize(end - text.data());
  return text;
}

/// "%#g": the style that "%g" chooses, with its trailing zeros.
std::string GeneralWithZeros(double magnitude, int precision) {
  precision = std::max(precision, 1);
  // The exponent is read after rounding: 999999.7 with precision 6 becomes 1.00000e+06, and
  // exponent 6 then keeps the scientific style.
  std::string scientific = Digits(magnitude, std::chars_format::scientific, precision - 1);
  const int exponent = LeadingInt(Slice(scientific, scientific.find('e') + 1));
  if (exponent < -4 || exponent >= precision) return scientific;
  // For 100 with precision 6 the exponent is 2, which leaves 3 decimals: "100.000".
  return Digits(magnitude, std::chars_format::fixed, precision - 1 - exponent);
}

std::string FiniteDigits(const Conversion& conversion, double magnitude) {
  const int precision = conversion.precision < 0 ? 6 : conversion.precision;
  std::string digits;
  switch (ToLower(conversion.letter)) {
    case 'e':
      digits = Digits(magnitude, std::chars_format::scientific, precision);
      break;
    case 'f':
      digits = Digits(magnitude, std::chars_format::fixed, precision);
      break;
    default:
      digits = conversion.alternate ? GeneralWithZeros(magnitude, precision)
                                    : Digits(magnitude, std::chars_format::general, precision);
  }
  if (conversion.alternate && !Contains(digits, ".")) {
    // The point goes before an exponent, else at the end: "%#.0e" with 3 turns "3e+00" into
    // "3.e+00".
    digits.insert(std::min(digits.find('e'), digits.size()), 1, '.');
  }
  return digits;
}

void AppendReal(std::string& out, const Conversion& conversion, double value) {
  const bool finite = std::isfinite(value);
  std::string digits = finite              ? FiniteDigits(conversion, std::abs(value))
                       : std::isnan(value) ? "nan"
                                           : "inf";
  if (IsUpper(conversion.letter)) str_to_upper(digits);
  // The sign bit is asked, not `value < 0`, so -0.0 keeps its minus. Infinity and NaN are padded
  // with blanks even under the '0' flag.
  AppendPadded(out, conversion, Sign(conversion, std::signbit(value)), digits,
               conversion.zeros && finite);
}

// Where type and letter disagree, the argument is converted or the letter replaced: under "%d" a
// text is printed as text and 3.9 as 3, and under "%s" a number prints as "%d" or "%g" would.
void AppendArgument(std::string& out, Conversion conversion, const FormatArgument& argument) {
  const char wanted = conversion.Signature();
  if (argument.kind == Kind::kText) return AppendText(out, conversion, argument.text);
  // For "%s" the precision counts characters, so it must not reach a number: "%.2s" with 12345
  // prints all five digits.
  if (wanted == 's') conversion.precision = -1;
  if (argument.kind == Kind::kReal) {
    if (wanted == 'd') return AppendInteger(out, conversion, TruncateToInt64(argument.real));
    if (wanted == 's') conversion.letter = 'g';
    return AppendReal(out, conversion, argument.real);
  }
  if (wanted == 'g') return AppendReal(out, conversion, static_cast<double>(argument.integer));
  if (wanted == 's') conversion.letter = 'd';
  AppendInteger(out, conversion, argument);
}

// Shortens the caller's span, so that the next call gives the next argument.
const FormatArgument* TakeArgument(FormatArguments& arguments) {
  if (arguments.empty()) return nullptr;
  const FormatArgument* argument = &arguments.front();
  arguments = arguments.subspan(1);
  return argument;
}

int TakeCountArgument(FormatArguments& arguments) {
  const FormatArgument* argument = TakeArgument(arguments);
  // Clamped while still 64 bits wide, so the narrowing to int keeps the value and `std::abs` in
  // ResolveStars cannot overflow.
  return argument ? std::clamp<std::int64_t>(argument->integer, -kMaxWidth, kMaxWidth) : 0;
}

void ResolveStars(Conversion& conversion, FormatArguments& arguments) {
  if (conversion.width == kFromArgument) {
    const int width = TakeCountArgument(arguments);
    // A negative width asks for left alignment: "%*d" with -6 and 42 gives "42" and four blanks.
    conversion.left |= width < 0;
    conversion.width = std::abs(width);
  }
  if (conversion.precision == kFromArgument) {
    // A negative precision counts as none given; a passed -2 must not remain, as it would read as
    // kFromArgument.
    conversion.precision = std::max(TakeCountArgument(arguments), -1);
  }
}

}  // namespace

void AppendVPrintf(std::string& out, std::string_view format, FormatArguments arguments) {
  for (std::size_t mark; (mark = format.find('%')) != std::string_view::npos;) {
    out += format.substr(0, mark);
    format.remove_prefix(mark);
    Conversion conversion = TakeConversion(format);
    const FormatArgument* argument = nullptr;
    if (conversion.Signature() != '\0') {
      // The stars take their arguments before the value does, width first; FormatSignature keeps
      // the same order.
      ResolveStars(conversion, arguments);
      argument = TakeArgument(arguments);
    }
    if (argument != nullptr) {
      AppendArgument(out, conversion, *argument);
    } else {
      // An unknown letter, or a conversion for which no argument is left, appears in the output as
      // it was written.
      out += conversion.written == "%%" ? "%" : conversion.written;
    }
  }
  out += format;
}

std::string VPrintf(std::string_view format, FormatArguments arguments) {
  std::string text;
  AppendVPrintf(text, format, arguments);
  return text;
}

// For "%-*.*f %s" the result is "ddgs": width, precision, real, text.
std::string FormatSignature(std::string_view format) {
  std::string signature;
  for (std::size_t mark; (mark = format.find('%')) != std::string_view::npos;) {
    format.remove_prefix(mark);
    const Conversion conversion = TakeConversion(format);
    if (conversion.Signature() == '\0') continue;
    if (conversion.width == kFromArgument) signature += 'd';
    if (conversion.precision == kFromArgument) signature += 'd';
    signature += conversion.Signature();
  }
  return signature;
}

}  // namespace quarion
