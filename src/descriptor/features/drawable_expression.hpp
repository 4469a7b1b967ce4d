#pragma once

#include <iosfwd>
#include <memory>
#include <string_view>

namespace quarion {

class IDrawableContext;
class KdDescriptor_t;

/// A node of the expression of an EVAL drawable. It owns its operands.
class DrExpression_t {
 public:
  virtual ~DrExpression_t() = default;

  virtual double evaluate(const IDrawableContext& context) const = 0;

  /// Writes the expression without blanks or parentheses.
  virtual std::ostream& print(std::ostream& out) const = 0;
};

/// Parses numbers and names of the descriptor's drawables, joined by `+ -`, `* /` and `^` (loosest
/// first) and grouped by parentheses. Only `^` groups to the right; a sign binds tighter still.
/// Blanks mean nothing. Gives null when the text is empty or no operator joins its operands, and
/// throws `QE_Error_t` when it is malformed in another way.
std::unique_ptr<DrExpression_t> ParseDrawableExpression(const KdDescriptor_t& descriptor,
                                                        std::string_view text);

}  // namespace quarion
