#include "writer/field_writer.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "runtime/text/strings.hpp"
#include "writer/field_text.hpp"

namespace quarion {
namespace {

constexpr int kIdWidth = 10;

bool FitsNarrowField(std::uint32_t magnitude, bool negative, int width) {
  return width >= kIdWidth || width < 1 || FitsInDigits(magnitude, width - negative);
}

/// Whether the format asks for more than a width and an alignment, as "%05d" and "%+8.3d" do.
bool HasPrintfOptions(const FieldSpec& format) {
  return format.field.precision >= 0 ||
         TrimLeft(format.text, "%-").find_first_of("0+ ") == std::size_t{0};
}

}  // namespace

void FieldWriter::WrapBefore(int width) {
  if (column_ > 0 && column_ + std::max(width, 1) > options_.line_length) EndLine();
}

void FieldWriter::EndLine() {
  context_.WriteText("\n");
  column_ = 0;
  is_line_open_ = false;
}

void FieldWriter::EndField(bool always) {
  if ((is_free_ || always) && !is_last_field_) Put(options_.separator, 0);
}

void FieldWriter::Put(std::string_view text, int columns) {
  context_.WriteText(text);
  column_ += columns;
  is_line_open_ = true;
}

void FieldWriter::WritePadded(std::string_view text, int width, bool left_aligned) {
  if (is_free_ || std::ssize(text) >= width) return Put(text, width);
  buffer_.assign(width, ' ');
  text.copy(buffer_.data() + (left_aligned ? 0 : width - text.size()), text.size());
  Put(buffer_, width);
}

void FieldWriter::WriteStringField(const FieldSpec& format, std::string_view text) {
  const FieldFormat& field = format.field;
  if (field.conversion == 's' && field.precision >= 0) text = text.substr(0, field.precision);
  WritePadded(text, field.width, field.left_aligned);
}

/// A format of another conversion gives only its width.
void FieldWriter::WriteWhole(const FieldSpec& format, char conversion, std::int64_t value) {
  if (format.text.empty()) return;
  const bool is_own = format.text.back() == conversion && !format.text.starts_with("%F");
  if (is_own && !is_free_ && HasPrintfOptions(format)) {
    return Put(Printf(format.text, value), format.width());
  }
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
  const auto magnitude = static_cast<std::uint32_t>(std::abs(std::int64_t{value}));
  if (is_free_ || FitsNarrowField(magnitude, value < 0, format.width())) {
    return WriteIntField(format, value);
  }
  WriteOverflow(format.width());
}

void FieldWriter::WriteCheckedUInt(const FieldSpec& format, std::uint32_t value) {
  if (is_free_ || FitsNarrowField(value, false, format.width())) {
    return WriteUIntField(format, value);
  }
  WriteOverflow(format.width());
}

void FieldWriter::WriteIdField(const FieldSpec& format, std::uint32_t id, bool negated) {
  constexpr std::uint32_t kLargestId = std::numeric_limits<int>::max();
  const bool negative = negated && id != 0;
  bool fits = FitsNarrowField(id, negative, format.width());
  if (format.width() == kIdWidth)
    fits = negative ? FitsInDigits(id, kIdWidth - 1) : id <= kLargestId;
  if (is_free_ || fits) return WriteIntField(format, negative ? -std::int64_t{id} : id);
  WriteOverflow(format.width());
}

void FieldWriter::WriteOverflow(int width) {
  Put(buffer_.assign(width, '*'), width);
  if (options_.on_overflow) options_.on_overflow(Printf("%%%ds", width), width);
}

void FieldWriter::WriteRealField(const FieldSpec& format, double value) {
  const FieldFormat& field = format.field;
  if (field.width == 0) return Put(Printf(format.text, value), 0);
  const RealText text =
      format.text.ends_with('e')
          ? FormatExponentField(field.width, value)
          : FormatDoubleField(field.width, value, field.left_aligned, options_.reals);
  WritePadded(is_free_ ? Trim(ViewOf(text)) : ViewOf(text), field.width, field.left_aligned);
}

void FieldWriter::WriteParameterReference(int width, std::string_view name, bool negated) {
  if (!name.empty()) WritePadded(Printf(negated ? "-&%s" : "&%s", name), width, true);
}

}  // namespace quarion
