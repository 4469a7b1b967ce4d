#include "expr/template/value_format.hpp"

#include <algorithm>

#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::templates {
namespace {

constexpr std::string_view kDigits = "0123456789";

int ReadCount(Cursor& cursor) {
  if (!IsDigit(cursor.Peek()) && cursor.Peek() != '+' && cursor.Peek() != '-') return 0;
  const auto number = ReadLeadingInteger(cursor.Rest(), 0);
  cursor.Advance(number.length);
  return std::clamp<std::int64_t>(number.value, -1'000'000, 1'000'000);
}

}  // namespace

std::optional<std::string> Pattern::FormatNumber(double number) const {
  const std::string_view conversion(&text.back(), 1);
  if (Contains("eEfFgG", conversion)) return Printf(text, number);
  if (Contains("dioxXc", conversion)) return Printf(text, TruncateToInt(number));
  return std::nullopt;
}

std::optional<Pattern> ReadPattern(Cursor& cursor, bool allow_length) {
  const std::size_t start = cursor.position();
  cursor.Advance();
  cursor.Skip(" +-0");
  cursor.Skip(kDigits);
  if (cursor.Peek() == '.') cursor.Advance();
  cursor.Skip(kDigits);
  if (allow_length && ToLower(cursor.Peek()) == 'l') cursor.Advance();
  if (!IsLetter(cursor.Peek())) return std::nullopt;
  cursor.Advance();

  Pattern pattern = {std::string(cursor.Since(start))};
  if (Contains("SCDI", Slice(pattern.text, pattern.text.size() - 1))) {
    pattern.text.back() = ToLower(pattern.letter());
  }
  return pattern;
}

ShortFormat ShortFormat::Read(Cursor& cursor) {
  ShortFormat format;
  format.letter = ToLower(cursor.Take());
  format.width = ReadCount(cursor);
  if (cursor.Peek() == '.') cursor.Advance();
  format.precision = ReadCount(cursor);
  return format;
}

Pattern ShortFormat::With(char conversion, bool use_width, bool use_precision) const {
  std::string text = "%";
  if (use_width && width != 0) text += std::to_string(-width);
  if (use_precision && precision > 0) text += "." + std::to_string(precision);
  return {text + conversion};
}

std::optional<Layout> ReadLayout(Cursor& cursor) {
  const std::string_view word = cursor.ReadWord();
  if (word == "list") return Layout::kList;
  if (word == "array") return Layout::kArray;
  if (word == "matrix") return Layout::kMatrix;
  cursor.MoveTo(cursor.position() - word.size());
  return std::nullopt;
}

std::string ValuePrinter::Numbers(const MathValue& value, Layout layout,
                                  const NumberPrinter& print) && {
  if (value.IsScalar()) return print(value.number());
  if (value.elements().empty()) return "";
  if (layout == Layout::kMatrix) {
    AddGrid(value, print);
    return std::move(text_);
  }
  if (layout == Layout::kArray) text_ += "{ ";
  if (value.IsVector()) AddList(value.elements(), print);
  for (std::size_t row = 0; !value.IsVector() && row < value.rows(); ++row) {
    if (row > 0) Separate();
    text_ += "{ ";
    AddList(value.elements().subspan(row * value.columns(), value.columns()), print);
    text_ += " }";
  }
  if (layout == Layout::kArray) text_ += " }";
  return std::move(text_);
}

std::string ValuePrinter::Texts(std::span<const std::string> texts, const Pattern& pattern) && {
  if (texts.size() < 2) return Printf(pattern.text, texts.empty() ? "" : texts[0]);
  text_ = "{ ";
  for (const std::string& text : texts.first(texts.size() - 1)) {
    text_ += '"' + Replaced(text, "\"", "\\\"") + '"';
    Separate();
  }
  return text_ + '"' + Replaced(texts.back(), "\"", "\\\"") + "\" }";
}

void ValuePrinter::Separate() {
  text_ += ", ";
  if (right_margin_ <= 0 || std::ssize(text_) - static_cast<int>(line_start_) <= right_margin_)
    return;
  text_ += "\r\n";
  line_start_ = text_.size();
}

void ValuePrinter::AddList(std::span<const double> numbers, const NumberPrinter& print) {
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) Separate();
    text_ += print(numbers[i]);
  }
}

void ValuePrinter::AddGrid(const MathValue& matrix, const NumberPrinter& print) {
  for (std::size_t row = 0; row < matrix.rows(); ++row) {
    text_ += "|   ";
    for (std::size_t column = 0; column < matrix.columns(); ++column) {
      text_ += print(matrix.at(row, column)) + "   ";
    }
    const bool is_column = matrix.columns() == 1 && matrix.rows() > 1;
    text_ += is_column || row + 1 < matrix.rows() ? "|\r\n" : "|";
  }
}

MathValue EntriesAsList(const MathValue& dictionary, bool as_texts) {
  std::vector<double> numbers;
  std::vector<std::string> texts;
  for (const auto& [key, value] : dictionary.entries()) {
    numbers.push_back(value.number());
    texts.push_back(!value.elements().empty()  ? Printf("%g", value.elements()[0])
                    : !value.strings().empty() ? value.strings()[0]
                                               : "");
  }
  return as_texts ? MathValue::Strings(std::move(texts)) : MathValue::Row(std::move(numbers));
}

}  // namespace quarion::templates
