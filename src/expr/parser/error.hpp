#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace quarion::ParserCore_NS {

/// An offset into the text of an expression, counted from 0.
using Position = std::int64_t;

inline constexpr Position kNoPosition = -1;

inline constexpr char kSyntaxError[] = "Syntax error";
inline constexpr char kOutOfMemory[] = "Out of memory";
inline constexpr char kWrongArgumentCount[] = "Wrong number of arguments";
inline constexpr char kIllegalDifferentiation[] = "Illegal differentiation";
inline constexpr char kNestedTooDeeply[] = "Expression is nested too deeply";

/// Why an expression could not be parsed or evaluated. It never leaves the evaluator.
class Error {
 public:
  explicit Error(std::string message, Position position = kNoPosition)
      : message_(std::move(message)), position_(position) {}

  const std::string& GetMessage() const { return message_; }

  /// 0 when nobody knew the position.
  Position GetPosition() const { return position_ == kNoPosition ? 0 : position_; }

  /// The innermost code that knows a position wins.
  Error& SetPositionIfUnset(Position position) {
    if (position_ == kNoPosition) position_ = position;
    return *this;
  }

 private:
  std::string message_;
  Position position_;
};

/// Thrown by a function to end the evaluation without an error. The result is an abort marker.
struct AbortException {
  std::string message;
};

}  // namespace quarion::ParserCore_NS
