#pragma once

#include <functional>
#include <optional>
#include <string>

#include "expr/template/cursor.hpp"
#include "quarion/math_value.hpp"

namespace quarion::templates {

enum class Layout { kList, kArray, kMatrix };

/// One printf conversion.
struct Pattern {
  char letter() const { return text.back(); }

  /// Nothing when the letter is not one for numbers.
  std::optional<std::string> FormatNumber(double number) const;

  std::string text;
};

/// Reads '%', flags, width, precision and, where allowed, an 'l'. Nothing when no letter follows;
/// the cursor then stands on what does.
std::optional<Pattern> ReadPattern(Cursor& cursor, bool allow_length);

/// A letter with an optional width and precision, such as "f10.3".
struct ShortFormat {
  static ShortFormat Read(Cursor& cursor);

  /// With a positive written width the field is left-justified.
  Pattern With(char conversion, bool use_width, bool use_precision) const;

  char letter = '\0';
  int width = 0;
  int precision = 0;
};

std::optional<Layout> ReadLayout(Cursor& cursor);

/// Turns a scalar, a matrix or a list of texts into text.
class ValuePrinter {
 public:
  using NumberPrinter = std::function<std::string(double)>;

  /// With a positive margin, a list breaks its line after the separator that passes it.
  explicit ValuePrinter(int right_margin) : right_margin_(right_margin) {}

  std::string Numbers(const MathValue& value, Layout layout, const NumberPrinter& print) &&;
  std::string Texts(std::span<const std::string> texts, const Pattern& pattern) &&;

 private:
  void Separate();
  void AddList(std::span<const double> numbers, const NumberPrinter& print);
  void AddGrid(const MathValue& matrix, const NumberPrinter& print);

  int right_margin_;
  std::string text_;
  std::size_t line_start_ = 0;
};

/// The values of a dictionary's entries, as texts or as a row of numbers.
MathValue EntriesAsList(const MathValue& dictionary, bool as_texts);

}  // namespace quarion::templates
