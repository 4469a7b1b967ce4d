#include "writer/write_parameter.hpp"

#include <cmath>
#include <string>

#include "reader/instance/parameter.hpp"
#include "runtime/text/format.hpp"
#include "writer/field_text.hpp"
#include "writer/real_fields.hpp"

namespace quarion {
namespace {

constexpr std::size_t kNameWidth = 10;
constexpr std::size_t kIntegerWidth = 10;
constexpr int kRealWidth = 20;
constexpr std::size_t kLineLength = 100;

std::string_view KindOf(ParameterType type) {
  switch (type) {
    case ParameterType::kInteger:
      return "INTEGER";
    case ParameterType::kText:
      return "TEXT";
    case ParameterType::kRealExpression:
      return "REAL_EXPR";
    case ParameterType::kIntegerExpression:
      return "INT_EXPR";
    default:
      return "REAL";
  }
}

/// Where a line of an expression ends, at most `room` characters into it: never where the next
/// line would begin as a keyword or a comment does, nor at a blank, which the reader drops at
/// either end of a line. A line that cannot be cut so is cut full.
std::size_t CutOfExpression(std::string_view rest, std::size_t room) {
  const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  for (std::size_t cut = room; cut > 0; --cut) {
    if (!is_blank(rest[cut - 1]) && !is_blank(rest[cut]) &&
        std::string_view("/#$").find(rest[cut]) == std::string_view::npos) {
      return cut;
    }
  }
  return room;
}

/// A title that would begin its line as a keyword or a comment goes behind a blank, and one that is
/// wider than the line keeps the whole characters that fit.
template <class Lose>
std::string TitleLine(std::string_view title, const Lose& lose) {
  std::string line;
  if (!title.empty() && std::string_view("/#$").find(title.front()) != std::string_view::npos) {
    lose(FieldLoss::Kind::kShifted, title, static_cast<int>(kLineLength));
    line = " ";
  }
  const std::string_view kept = WholeCharacters(title, static_cast<int>(kLineLength - line.size()));
  if (kept.size() < title.size()) lose(FieldLoss::Kind::kCut, title, static_cast<int>(kLineLength));
  return line.append(kept);
}

}  // namespace

void WriteBlockParameter(std::FILE* file, const Parameter& parameter,
                         const std::function<void(const FieldLoss&)>& on_loss) {
  const auto lose = [&](FieldLoss::Kind kind, std::string_view text, int width) {
    if (on_loss) on_loss({.kind = kind, .attribute = parameter.name, .text = text, .width = width});
    return std::string(static_cast<std::size_t>(width), '*');
  };
  std::string text =
      Printf("/PARAMETER/%s/%s", parameter.local ? "LOCAL" : "GLOBAL", KindOf(parameter.type));
  if (parameter.id != 0) text += Printf("/%u", parameter.id);
  text += "\n" + TitleLine(parameter.title, lose) + "\n";
  text += parameter.name.size() <= kNameWidth
              ? Printf("%-10s", parameter.name)
              : lose(FieldLoss::Kind::kTooWide, parameter.name, static_cast<int>(kNameWidth));

  if (parameter.is_expression || parameter.type == ParameterType::kRealExpression ||
      parameter.type == ParameterType::kIntegerExpression) {
    // Continuation lines take up the expression where the line before it stopped.
    std::string_view rest = parameter.expression;
    std::size_t room = kLineLength - kNameWidth;
    while (rest.size() > room) {
      const std::size_t cut = CutOfExpression(rest, room);
      text += std::string(rest.substr(0, cut)) + "\n";
      rest.remove_prefix(cut);
      room = kLineLength;
    }
    text += std::string(rest);
  } else if (parameter.type == ParameterType::kInteger) {
    const std::string digits = Printf("%10d", parameter.GetIntValue());
    text += digits.size() <= kIntegerWidth
                ? digits
                : lose(FieldLoss::Kind::kTooWide, digits, static_cast<int>(kIntegerWidth));
  } else if (parameter.type == ParameterType::kText) {
    text += Printf("%10u\n%s", parameter.text_length, parameter.text);
  } else if (!std::isfinite(parameter.value)) {
    text += lose(FieldLoss::Kind::kNotFinite, Printf("%g", parameter.value), kRealWidth);
  } else {
    text +=
        ViewOf(FormatDoubleField(kRealWidth, parameter.value, false, {.mode = RealMode::kTrimmed}));
  }
  std::fputs((text + "\n").c_str(), file);
}

}  // namespace quarion
