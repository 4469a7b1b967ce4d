#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "writer/real_fields.hpp"

namespace quarion {

/// A value that a field could not hold as it is: written as asterisks, unless it was shifted.
struct FieldLoss {
  enum class Kind {
    /// Its digits or its text are wider than the field.
    kTooWide,
    /// An infinity or a NaN, which no deck can hold.
    kNotFinite,
    /// A text that would begin a line as a keyword or a comment does, and so is written behind a
    /// blank, which it keeps when it is read.
    kShifted,
    /// A title wider than its field, of which the field holds what fits.
    kCut,
    /// A title that no card of the keyword holds, which the deck does not give back.
    kNoTitleCard,
  };
  Kind kind;
  /// The attribute, when the value is one.
  std::string_view attribute;
  /// The value in full.
  std::string_view text;
  int width;
};

/// How a `NOXDataWriter` lays its text out.
struct WriterOptions {
  int line_length = 100;
  /// The input version code of the deck; it decides whether headers carry a unit id.
  int format_version = 0;
  /// Fields have no padding and are followed by `separator`. Comments stay in columns.
  bool free_format = false;
  std::string separator = " ";
  RealStyle reals = {};
  bool write_comments = true;
  /// An attribute that the instance lacks is written with its default rather than left blank.
  bool write_defaults = false;
  /// When false, the rows of card lists give values in place of parameter references.
  bool parameters_in_rows = true;
  /// Told of each value that became asterisks or was shifted.
  std::function<void(const FieldLoss&)> on_loss = {};
};

}  // namespace quarion
