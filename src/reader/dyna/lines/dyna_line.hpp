#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/text/free_fields.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quarion {

/// The line that opens an enciphered block, which no reader deciphers.
inline bool IsCryptedBlockStart(std::string_view line) {
  return line.find("BEGIN PGP MESSAGE") != line.npos;
}

/// The trailers that some pre-processors write after the model. They end it as "*END" would.
inline bool IsDynaDeckTrailer(std::string_view line) {
  return line.starts_with('<') &&
         (line.starts_with("<ProductDef>") || line.starts_with("<MassAdjustments>"));
}

enum class DynaFieldFormat {
  kStandard = 1,
  kLong = 2,          ///< Every number takes 20 columns.
  kWideIntegers = 3,  ///< "I10": integers take at least 10.
};

/// The current line of an LS-DYNA deck, without its line end, and a cursor that the readers move
/// along it. Widths are those of the standard format. A field lives until the next line is read.
class DynaLine {
 public:
  DynaLine() = default;
  DynaLine(const DynaLine&) = delete;
  DynaLine& operator=(const DynaLine&) = delete;

  /// Views a line of fixed columns from its start.
  void Set(std::string_view text) {
    text_ = text;
    cursor_ = 0;
    is_free_format_ = false;
    free_fields_.Reset();
  }
  /// Copies the text, so that it outlasts further reading in its file. Keyword lines are kept.
  void Keep() { text_ = kept_.assign(text_); }
  void ToUpperCase();

  std::string_view text() const { return text_; }
  std::string_view rest() const { return {text_.data() + cursor_, text_.size() - cursor_}; }
  std::size_t cursor() const { return cursor_; }
  void SetCursor(std::size_t column) { cursor_ = std::min(column, text_.size()); }

  bool IsKeyword() const { return text_.starts_with('*'); }
  bool IsComment() const { return text_.starts_with('$'); }
  bool IsBlank() const { return text_.find_first_not_of(" \t") == text_.npos; }
  /// No keyword, and without '$' or '#' in the first two columns.
  bool IsDataLine() const {
    return !IsKeyword() && text_.substr(0, 2).find_first_of("$#") == text_.npos;
  }

  /// The format of the current keyword's cards; it stays from line to line.
  DynaFieldFormat format() const { return format_; }
  void SetFormat(DynaFieldFormat format) { format_ = format; }
  bool is_long_format() const { return format_ == DynaFieldFormat::kLong; }

  /// Whether commas, not columns, separate the fields.
  bool is_free_format() const { return is_free_format_; }
  /// Whether blanks part the fields of a free line as commas do, as on the cards that descriptors
  /// read; the node and element cards ask for it. Otherwise a free field runs to the next comma.
  void SetBlanksPartFreeFields(bool parts) { blanks_part_free_fields_ = parts; }
  void SetFreeFormat(bool is_free) { is_free_format_ = is_free; }
  /// Once for the line, whether the field just taken is one that a blank, not a comma, parts from
  /// the field before it, as "1 2" between two commas gives two fields where blanks part them.
  bool TakeFieldPartedByBlank() { return free_fields_.TakePartedByBlank(cursor_); }
  /// No field of the line is to be told as parted by a blank: the line has been told otherwise.
  void SetPartingTold() { free_fields_.SetTold(); }
  /// The text between the two commas around the fields that a blank parts, without its blanks.
  std::string_view BlankPartedText() const { return free_fields_.PartedText(text_); }
  /// Takes the line as free if a comma stands in its first `columns` outside an inline expression.
  void DetectFreeFormat(std::size_t columns = 12) {
    // Most lines hold no comma in their first columns, which settles it.
    if (!HasCommaWithin(columns)) [[likely]] {
      is_free_format_ = false;
      return;
    }
    DetectCommaOutsideExpression(columns);
  }

  /// The next field as written: exactly `columns` in any format, or what precedes the next comma.
  std::string_view TakeField(std::size_t columns) {
    return is_free_format_ ? TakeUpToComma() : TakeColumns(columns);
  }
  std::string_view TakeRealField(std::size_t width) {
    return TakeField(is_long_format() ? kLongWidth : width);
  }
  std::string_view TakeIntegerField(std::size_t width) {
    return TakeRealField(format_ == DynaFieldFormat::kWideIntegers ? std::max(width, kWideWidth)
                                                                   : width);
  }
  /// How many of the next fields of `width` columns, up to `most`, stand whole within the line in
  /// the fixed columns of the standard format. TakeIntegerField(width) would take each as it is.
  std::size_t WholeStandardFields(std::size_t width, std::size_t most) const {
    if (is_free_format_ || format_ != DynaFieldFormat::kStandard) return 0;
    return std::min(most, (text_.size() - cursor_) / width);
  }
  /// The next `width` columns, which WholeStandardFields has found within the line.
  std::string_view TakeWholeColumns(std::size_t width) {
    const std::string_view taken(text_.data() + cursor_, width);
    cursor_ += width;
    return taken;
  }
  /// Whether every further field of fixed columns is empty.
  bool IsPastFixedColumns() const { return !is_free_format_ && cursor_ == text_.size(); }
  /// A text without surrounding blanks. The long format doubles its width.
  std::string_view ReadLineField(std::size_t width);
  /// Moves over `width` columns, scaled to the long format, or past a comma within them. False if
  /// the line had already ended.
  bool SkipColumns(std::size_t width);

 private:
  static constexpr std::size_t kLongWidth = 20;
  static constexpr std::size_t kWideWidth = 10;

  std::string_view TakeColumns(std::size_t count) {
    const std::string_view taken(text_.data() + cursor_, std::min(count, text_.size() - cursor_));
    cursor_ += taken.size();
    return taken;
  }
  std::string_view TakeUpToComma();
  /// The rest of DetectFreeFormat, out of line: the test above is made inline for every line.
  [[gnu::noinline]] void DetectCommaOutsideExpression(std::size_t columns);
  std::string_view TakeSeparatedField() { return free_fields_.Take(text_, cursor_); }

  /// Whether a comma stands in the first `columns`; every line is asked, so a line of sixteen
  /// bytes or more is looked at in one go.
  bool HasCommaWithin(std::size_t columns) const {
#if defined(__SSE2__)
    if (columns <= 16 && text_.size() >= 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data()));
      const auto commas = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(','))));
      return (commas & ((1u << columns) - 1)) != 0;
    }
#endif
    const std::size_t end = std::min(columns, text_.size());
    for (std::size_t i = 0; i < end; ++i) {
      if (text_[i] == ',') return true;
    }
    return false;
  }

  std::string_view text_;
  std::size_t cursor_ = 0;
  bool is_free_format_ = false;
  bool blanks_part_free_fields_ = false;
  FreeFieldTaker free_fields_{true};
  DynaFieldFormat format_ = DynaFieldFormat::kStandard;
  std::string kept_;
};

}  // namespace quarion
