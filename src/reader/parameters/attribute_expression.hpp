#pragma once

#include <optional>
#include <string_view>

#include "reader/instance/pre_object.hpp"
#include "reader/parameters/number_evaluator.hpp"

namespace quarion {

/// Evaluates expressions over the attributes of keyword instances, such as "NB*2" on an ASSIGN
/// card. Keep one for a whole read or write: it reuses its parser, and no evaluation sees anything
/// of an earlier one.
class NOXPreObjectAttributeHandler_t {
 public:
  /// A name stands for the number, or the referenced id, that the instance holds under it; for an
  /// array, at `row`. Any other name is 0. None unless the result is a finite number.
  std::optional<double> EvaluateExpression(std::string_view text, const NOXPreObject& instance,
                                           const KdDescriptor_t& descriptor, int row = -1);

 private:
  NumberEvaluator evaluator_;
};

}  // namespace quarion
