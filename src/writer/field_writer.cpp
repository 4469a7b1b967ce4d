/*
 * Turns values into text for the write context, while `column_` adds up the widths of the fields
 * on the line. The string and number writers choose the text, most of them leave the alignment to
 * `WritePadded`, and `Put` writes it and counts its columns. What does not fit is told to
 * `on_loss` and replaced by asterisks, so that the fields after it keep their columns. The
 * attribute name and the last-field flag hold for the calls that follow until they are set again,
 * so a caller sets them before the field they concern.
 */
#include "writer/field_writer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/text/strings.hpp"
#include "writer/field_text.hpp"

namespace quarion {
namespace {

constexpr int kIdWidth = 10;

/// A field without width takes any number.
bool FitsField(std::uint32_t magnitude, bool negative, int width) {
  // The sign takes a column: a width of 5 holds -1234 but not -12345. Ten digits hold any 32-bit
  // magnitude, so such widths are accepted before `FitsInDigits`, which refuses more than 9
  // digits.
  return width < 1 || width >= kIdWidth + negative || FitsInDigits(magnitude, width - negative);
}

/// Whether the format asks for more than a width and an alignment, as "%05d" and "%+8.3d" do.
bool HasPrintfOptions(const FieldSpec& format) {
  // The flag must follow the percent sign and any minus signs directly, so the 0 in "%10d" does
  // not count as one.
  return format.field.precision >= 0 ||
         TrimLeft(format.text, "%-").find_first_of("0+ ") == std::size_t{0};
}

}  // namespace

void FieldWriter::WrapBefore(int width) {
  // An empty line is never ended, so a field wider than the line is still written, without a blank
  // line before it. A field without width is reckoned at one column.
  if (column_ > 0 && column_ + std::max(width, 1) > options_.line_length) EndLine();
}

void FieldWriter::EndLine() {
  context_.WriteText("\n");
  column_ = 0;
  is_line_open_ = false;
}

void FieldWriter::EndField(bool always) {
  // The separator counts for no columns, so that lines wrap by the widths of their fields alone.
  if ((is_free_ || always) && !is_last_field_) Put(options_.separator, 0);
}

void FieldWriter::Put(std::string_view text, int columns) {
  context_.WriteText(text);
  column_ += columns;
  is_line_open_ = true;
}

void FieldWriter::WritePadded(std::string_view text, int width, bool left_aligned) {
  if (!is_free_ && width > 0 && std::ssize(text) > width) {
    return WriteLoss(FieldLoss::Kind::kTooWide, text, width);
  }
  // A line that begins so is read as a keyword or a comment, and the card would be lost.
  const bool begins_line = !is_free_ && column_ == 0 && (left_aligned || std::ssize(text) >= width);
  if (begins_line && !text.empty() &&
      std::string_view("/#$").find(text.front()) != std::string_view::npos) {
    // The shift needs a spare column: "$ab" becomes " $ab" in a field of 10, but in a field of 3
    // it is lost.
    if (std::ssize(text) >= width) return WriteLoss(FieldLoss::Kind::kTooWide, text, width);
    Tell(FieldLoss::Kind::kShifted, text, width);
    // Only left-aligned texts get here, as a shorter right-aligned one already starts with blanks.
    // The new text begins with a blank, so the second call does not shift again.
    return WritePadded(" " + std::string(text), width, true);
  }
  if (is_free_ || std::ssize(text) >= width) return Put(text, width);
  // The text must not be a view of `buffer_`, which is overwritten here before the text is copied.
  // In a field of 8, a right-aligned "abc" is copied to offset 5.
  buffer_.assign(width, ' ');
  text.copy(buffer_.data() + (left_aligned ? 0 : width - text.size()), text.size());
  Put(buffer_, width);
}

void FieldWriter::WriteStringField(const FieldSpec& format, std::string_view text) {
  const FieldFormat& field = format.field;
  // A precision is what the reader reads of the field: the text is cut to it, as it would read
  // back, and told.
  if (field.conversion == 's' && field.precision >= 0 && std::ssize(text) > field.precision) {
    const std::string_view kept = WholeCharacters(text, field.precision);
    Tell(FieldLoss::Kind::kCut, std::string(text), field.precision);
    text = kept;
  }
  // A title says what an entity is, so what fits of it is kept; other texts are whole or lost.
  if (!is_free_ && field.width > 0 && attribute_.starts_with("TITLE")) {
    // `WritePadded` will put a blank before such a title, so one byte less is kept. In a field of
    // 80 that is 79; a title of the full 80 would be replaced by asterisks.
    const bool is_shifted = column_ == 0 && !text.empty() &&
                            std::string_view("/#$").find(text.front()) != std::string_view::npos;
    const std::string_view kept = WholeCharacters(text, field.width - is_shifted);
    if (kept.size() < text.size()) {
      Tell(FieldLoss::Kind::kCut, std::string(text), field.width);
      text = kept;
    }
  }
  WritePadded(text, field.width, field.left_aligned);
}

/// A format of another conversion gives only its width.
void FieldWriter::WriteWhole(const FieldSpec& format, char conversion, std::int64_t value) {
  if (format.text.empty()) return;
  const bool is_own = format.text.back() == conversion && !format.text.starts_with("%F");
  if (is_own && !is_free_ && HasPrintfOptions(format)) {
    // The format itself does the padding here, so "%05d" gives 00042 for 42. printf widens a field
    // rather than cut a number, hence the check that follows.
    const std::string text = Printf(format.text, value);
    if (format.width() > 0 && std::ssize(text) > format.width()) {
      return WriteLoss(FieldLoss::Kind::kTooWide, text, format.width());
    }
    return Put(text, format.width());
  }
  // The longest 64-bit number has 19 digits and a sign, 20 characters. `to_chars` writes no
  // terminator, so the text is built from both ends.
  char digits[24];
  const char* const end = std::to_chars(digits, std::end(digits), value).ptr;
  WritePadded({digits, end}, format.width(), is_own && format.field.left_aligned);
}

void FieldWriter::WriteIntField(const FieldSpec& format, std::int64_t value) {
  WriteWhole(format, 'd', value);
}

void FieldWriter::WriteUIntField(const FieldSpec& format, std::uint32_t value) {
  WriteWhole(format, 'u', value);
}

void FieldWriter::WriteCheckedInt(const FieldSpec& format, int value) {
  // The smallest int has no positive counterpart in 32 bits. Widened first, -2147483648 gives the
  // magnitude 2147483648, which an unsigned value holds.
  const auto magnitude = static_cast<std::uint32_t>(std::abs(std::int64_t{value}));
  if (is_free_ || FitsField(magnitude, value < 0, format.width())) {
    return WriteIntField(format, value);
  }
  WriteLoss(FieldLoss::Kind::kTooWide, Printf("%d", value), format.width());
}

void FieldWriter::WriteCheckedUInt(const FieldSpec& format, std::uint32_t value) {
  if (is_free_ || FitsField(value, false, format.width())) {
    return WriteUIntField(format, value);
  }
  WriteLoss(FieldLoss::Kind::kTooWide, Printf("%u", value), format.width());
}

void FieldWriter::WriteIdField(const FieldSpec& format, std::uint32_t id, bool negated) {
  constexpr std::uint32_t kLargestId = std::numeric_limits<int>::max();
  const bool negative = negated && id != 0;
  bool fits = FitsField(id, negative, format.width());
  // A field of 10 has rules of its own. A plain id may reach 2147483647, although larger ones have
  // 10 digits too; a negated one has 9 digits left beside its sign, so 999999999 fits and
  // 1000000000 does not.
  if (format.width() == kIdWidth)
    fits = negative ? FitsInDigits(id, kIdWidth - 1) : id <= kLargestId;
  // Negating in 64 bits keeps the value of any 32-bit id. An id of 0 never gets a sign.
  const std::int64_t value = negative ? -std::int64_t{id} : id;
  if (is_free_ || fits) return WriteIntField(format, value);
  WriteLoss(FieldLoss::Kind::kTooWide, Printf("%lld", static_cast<long long>(value)),
            format.width());
}

void FieldWriter::Tell(FieldLoss::Kind kind, std::string_view text, int width) {
  if (options_.on_loss)
    options_.on_loss({.kind = kind, .attribute = attribute_, .text = text, .width = width});
}

void FieldWriter::WriteLoss(FieldLoss::Kind kind, std::string_view text, int width) {
  // The text may be the buffer that the asterisks are about to fill.
  Tell(kind, std::string(text), width);
  // A field without width gets no asterisks, so there the report is the only trace of the loss.
  Put(buffer_.assign(std::max(width, 0), '*'), width);
}

void FieldWriter::WriteRealField(const FieldSpec& format, double value) {
  const FieldFormat& field = format.field;
  if (!std::isfinite(value)) {
    return WriteLoss(FieldLoss::Kind::kNotFinite, Printf("%g", value), field.width);
  }
  // A negated zero is written as zero here too.
  if (field.width == 0) return Put(Printf(format.text, value == 0 ? 0.0 : value), 0);
  const RealText text =
      format.text.ends_with('e')
          ? FormatExponentField(field.width, value)
          : FormatDoubleField(field.width, value, field.left_aligned, options_.reals);
  // A text of nothing but asterisks is taken as the sign that the number did not fit. The report
  // then gives the value itself, with the 17 significant digits that tell any two doubles apart.
  if (!is_free_ && text.find_first_not_of('*') == RealText::npos) {
    return WriteLoss(FieldLoss::Kind::kTooWide, Printf("%.17g", value), field.width);
  }
  WritePadded(is_free_ ? Trim(ViewOf(text)) : ViewOf(text), field.width, field.left_aligned);
}

void FieldWriter::WriteParameterReference(int width, std::string_view name, bool negated) {
  // An empty name writes nothing, not even a blank field, and leaves the column where it was.
  if (!name.empty()) WritePadded(Printf(negated ? "-&%s" : "&%s", name), width, true);
}

}  // namespace quarion
