#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reader/instance/pre_object.hpp"
#include "reader/parameters/number_evaluator.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

/// Evaluates expressions over the attributes of keyword instances, such as "NB*2" on an ASSIGN
/// card. Keep one for a whole read or write: it parses each text once, and no evaluation sees
/// the values of an earlier one.
class NOXPreObjectAttributeHandler_t {
 public:
  /// A name stands for the number, or the referenced id, that the instance holds under it; for an
  /// array, at `row`. Any other name is 0. None unless the result is a finite number.
  std::optional<double> EvaluateExpression(std::string_view text, const NOXPreObject& instance,
                                           const KdDescriptor_t& descriptor, int row = -1);

 private:
  struct Expression {
    std::string cleaned;
    std::vector<std::string> names;
    std::shared_ptr<const MathParserExpression> code = nullptr;
  };

  Expression& Remembered(std::string_view text);

  NumberEvaluator evaluator_;
  std::unordered_map<std::string, Expression, StringHash, std::equal_to<>> expressions_;
};

}  // namespace quarion
