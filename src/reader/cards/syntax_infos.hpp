#pragma once

#include <string_view>

namespace quarion {

/// How a deck format marks its lines. The defaults describe a format of fixed columns.
class ISyntaxInfos {
 public:
  virtual ~ISyntaxInfos() = default;

  virtual bool IsCommentLine(std::string_view line) const = 0;
  virtual bool IsKeywordLine(std::string_view line) const = 0;
  /// Whether a line that is no keyword line ends a keyword's cards and rows all the same.
  virtual bool IsDataEndLine(std::string_view /*line*/) const { return false; }

  /// The name on a keyword line: without the mark in column 1, up to the first blank.
  static std::string_view GetKeywordName(std::string_view line) {
    line.remove_prefix(!line.empty());
    return line.substr(0, line.find(' '));
  }

  /// Whether the line's fields end at separators instead of columns.
  virtual bool IsFreeFormatLine(std::string_view /*line*/) const { return false; }
  virtual char GetSeparator() const { return ','; }

  /// The columns at the start of a list's lines that hold a continuation mark instead of data.
  virtual int GetContinuationMarkLength() const { return 0; }

  /// Whether a keyword line goes on in the next line once its cells have passed the limit.
  virtual bool HasHeaderContinuation() const { return false; }
  virtual int GetHeaderContinuationLimit() const { return 0; }

  /// Told of a keyword line whose cells are about to be read.
  virtual void NoteLine(std::string_view /*line*/) const {}
};

}  // namespace quarion
