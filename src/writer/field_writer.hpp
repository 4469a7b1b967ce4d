#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "descriptor/format/cell.hpp"
#include "writer/write_context.hpp"
#include "writer/writer_options.hpp"

namespace quarion {

/// The printf-style format of a field, as written and taken apart.
struct FieldSpec {
  FieldSpec(const Cell& cell) : text(cell.text), field(cell.field) {}
  explicit FieldSpec(std::string_view format) : text(format), field(FieldFormat::Parse(format)) {}

  int width() const { return field.width; }

  std::string_view text;
  FieldFormat field;
};

/// Turns values into the fields of a line, and counts its columns. In fixed format a field fills
/// its width; in free format it is the bare text. The context and the options are borrowed.
class FieldWriter {
 public:
  FieldWriter(NOXIWriteContext& context, const WriterOptions& options)
      : context_(context), options_(options), is_free_(options.free_format) {}

  const WriterOptions& options() const { return options_; }

  bool is_free() const { return is_free_; }
  void set_free(bool is_free) { is_free_ = is_free; }

  // ---- The line

  /// The widths of the fields so far, which in free format they do not fill.
  int column() const { return column_; }
  bool is_line_open() const { return is_line_open_; }

  /// Ends the line if a field of that width would not fit on it.
  void WrapBefore(int width);
  void TrimLine() { context_.TrimLine(); }
  void EndLine();

  /// The attribute whose value the fields that follow hold, for the report of a loss. Borrowed.
  void set_attribute(std::string_view name) { attribute_ = name; }

  /// Whether the fields that follow end their line, and so get no separator.
  bool is_last_field() const { return is_last_field_; }
  void set_last_field(bool is_last) { is_last_field_ = is_last; }

  /// The separator, in free format or when `always`.
  void EndField(bool always = false);

  // ---- Fields

  void WriteLiteral(std::string_view text) { Put(text, static_cast<int>(text.size())); }
  void WriteBlankField(int width) { WritePadded({}, width, false); }
  /// A longer text is a loss: the field is filled with asterisks. One that would begin a line as
  /// a keyword or a comment does is shifted by a blank.
  void WritePadded(std::string_view text, int width, bool left_aligned);
  void WriteStringField(const FieldSpec& format, std::string_view text);

  /// These two write all the digits, unless that is more than the field's width.
  void WriteIntField(const FieldSpec& format, std::int64_t value);
  void WriteUIntField(const FieldSpec& format, std::uint32_t value);

  /// These write asterisks for a number that is wider than the field, and for an id above the
  /// largest int in a field of 10.
  void WriteCheckedInt(const FieldSpec& format, int value);
  void WriteCheckedUInt(const FieldSpec& format, std::uint32_t value);
  void WriteIdField(const FieldSpec& format, std::uint32_t id, bool negated = false);

  /// Only a format without width is used as it stands. Of any other, just the width, the
  /// alignment and a final 'e' count. Infinities and NaNs are losses.
  void WriteRealField(const FieldSpec& format, double value);

  /// "&name" or "-&name", left-aligned.
  void WriteParameterReference(int width, std::string_view name, bool negated);

 private:
  void Put(std::string_view text, int columns);
  void WriteWhole(const FieldSpec& format, char conversion, std::int64_t value);
  void Tell(FieldLoss::Kind kind, std::string_view text, int width);
  /// Tells of the loss, then fills the field with asterisks.
  void WriteLoss(FieldLoss::Kind kind, std::string_view text, int width);

  NOXIWriteContext& context_;
  const WriterOptions& options_;
  bool is_free_;
  bool is_last_field_ = false;
  bool is_line_open_ = false;
  int column_ = 0;
  std::string buffer_;
  std::string_view attribute_;
};

}  // namespace quarion
