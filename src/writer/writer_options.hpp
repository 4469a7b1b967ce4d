#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "writer/real_fields.hpp"

namespace quarion {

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
  /// Told of each whole number that became asterisks: the text format of its field, and the width.
  std::function<void(std::string_view format, int width)> on_overflow = {};
};

}  // namespace quarion
