// Characters, substrings, searching, and numbers as text. A list stands for its first text.

#include <algorithm>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/regex/regex_pattern.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::builtins {
namespace {

/// Not found, `npos`, is -1.
ValuePtr MakePosition(std::size_t position) {
  return MakeCount(static_cast<std::ptrdiff_t>(position));
}

ValuePtr Asc(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  ExpectCount(args, 1);
  return MakeScalar(
      static_cast<signed char>(TextArgument(args, 0, "String expected in ASC function")[0]));
}

ValuePtr Chr(FunctionArgs& args) {
  ExpectCount(args, 1);
  const auto code =
      static_cast<char>(IntArgument(args, 0, "The CHR function requires a scalar value"));
  return MakeString(std::string(code != 0, code));
}

/// A number to a text by a printf format, or a text to its leading number.
ValuePtr Convert(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  ExpectCount(args, 1, 2);
  const std::string format =
      args.size() == 2
          ? TextArgument(args, 1, "The format specifier must be a string in CONVERT function")
          : "%g";
  if (args[0].IsScalar()) return MakeString(Printf(format, args[0].number()));
  return MakeScalar(
      LeadingReal(TextArgument(args, 0, "String or scalar expected in CONVERT function")));
}

ValuePtr Cr(FunctionArgs& args) {
  ExpectCount(args, 0);
  return MakeString("\r\n");
}

/// A negative length is the rest of a text, and nothing of a vector.
ValuePtr Mid(FunctionArgs& args) {
  ExpectCount(args, 2, 3);
  const std::size_t start = IntArgument(args, 1, "The MID function requires a scalar index");
  const int length =
      args.size() == 3 ? IntArgument(args, 2, "The MID function requires a scalar length") : 1;
  if (!args[0].IsMatrix()) {
    const std::string& text = TextArgument(args, 0, "The MID function does not work on scalars");
    return MakeString(std::string(Slice(text, start, length)));
  }
  std::span<double> values =
      VectorArgument(args, 0, "The MID function does not work on two dimensional arrays");
  values = values.subspan(std::min(start, values.size()));
  values = values.first(std::min<std::size_t>(std::max(length, 0), values.size()));
  return MakeVectorLike(args[0], {values.begin(), values.end()});
}

ValuePtr Replace(FunctionArgs& args) {
  Require(args.size() == 3, "Invalid number of arguments in REPLACE function");
  const auto text = [&](std::size_t i) {
    return TextArgument(args, i, "String expected in REPLACE function");
  };
  std::optional<std::string> replaced = RegexPattern(text(1)).ReplaceFirst(text(0), text(2));
  return replaced ? MakeString(std::move(*replaced)) : args.Take(0);
}

ValuePtr Search(FunctionArgs& args) {
  Require(args.size() == 2 || args.size() == 3, "Invalid number of arguments in SEARCH function");
  const std::string& text =
      TextArgument(args, 0, "String expected for first parameter of SEARCH function");
  const RegexPattern pattern(
      TextArgument(args, 1, "String expected for second parameter of SEARCH function"));
  const int start =
      args.size() == 3 ? IntArgument(args, 2, "String expected in SEARCH function") : 0;
  const auto match = pattern.Search(text, std::min<std::size_t>(std::max(start, 0), text.size()));
  return match ? MakePosition(match->position) : MakeCount(-1);
}

template <bool kLast>
ValuePtr FindCharacter(FunctionArgs& args) {
  ExpectCount(args, 2);
  const std::string& text =
      TextArgument(args, 0, "The STRCHR function takes a string for its first parameter");
  const char c =
      args[1].IsScalar()
          ? static_cast<char>(IntArgument(args, 1))
          : TextArgument(
                args, 1,
                "The STRCHR function takes a string or number for its second parameter")[0];
  if (c == '\0') return MakePosition(text.size());
  return MakePosition(kLast ? text.rfind(c) : text.find(c));
}

ValuePtr StrStr(FunctionArgs& args) {
  ExpectCount(args, 2);
  const std::string& text =
      TextArgument(args, 0, "The STRSTR function takes a string for its first parameter");
  return MakePosition(text.find(
      TextArgument(args, 1, "The STRSTR function takes a string for its second parameter")));
}

ValuePtr StrLen(FunctionArgs& args) {
  ExpectCount(args, 1);
  return MakePosition(TextArgument(args, 0, "The STRLEN function takes a string parameter").size());
}

template <bool kUpper>
ValuePtr ChangeCase(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  ExpectCount(args, 1);
  const std::string_view not_text =
      kUpper ? "The input parameter must be a string in the TOUPPER function"
             : "The input parameter must be a string in the TOLOWER function";
  for (std::string& text : StringsArgument(args, 0, not_text))
    text = kUpper ? ToUpper(text) : ToLower(text);
  return args.Take(0);
}

constexpr BuiltinSpec kFunctions[] = {
    {"asc", Asc, 1},
    {"atoi", Convert, 1},
    {"chr", Chr, 1},
    {"convert", Convert, 1},
    {"cr", Cr, 1},
    {"itoa", Convert, 1},
    {"mid", Mid, 2},
    {"replace", Replace, 1},
    {"search", Search, 1},
    {"strchr", FindCharacter<false>, 2},
    {"strlen", StrLen, 1},
    {"strrchr", FindCharacter<true>, 2},
    {"strstr", StrStr, 2},
    {"tolower", ChangeCase<false>, 1},
    {"toupper", ChangeCase<true>, 1},
};

}  // namespace

void RegisterText() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
