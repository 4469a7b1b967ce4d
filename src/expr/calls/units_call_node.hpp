#pragma once

#include <memory>
#include <string>
#include <vector>

#include "expr/calls/call_node.hpp"

namespace quarion::MathParser_NS {

/// A call whose arguments are converted to the units that the function expects. The host does the
/// converting, with two functions that it registers:
///
///   dounitconversion(value, getunitsfromexpression("argument as written"), "expected unit")
///
/// Without them, or when an argument is already scaled by hand, this is a plain call. It becomes
/// one for good when a conversion throws, gives no value or gives exactly the one text "Error";
/// an argument that fails by itself fails the call and leaves conversion on.
class UnitsCallNode final : public CallNode {
 public:
  UnitsCallNode(const Parser& parser, Position position, std::string name,
                std::unique_ptr<ParserUtilties_NS::ListNode> arguments,
                const FunctionRecord& record);

 private:
  struct Conversion {
    std::string argument_text;
    std::string unit;  ///< Empty when the argument is passed as it is.
  };

  /// Whether an argument has a factor or a divisor. Tells the user when that may be a leftover.
  bool CheckForExplicitScaling() const;

  ValuePtr DoEvaluate() const override;
  /// The converted value, or none when the host could not convert it.
  ValuePtr Convert(ValuePtr value, const Conversion& conversion) const;

  std::shared_ptr<const FunctionRecord> units_of_expression_;
  std::shared_ptr<const FunctionRecord> convert_units_;
  std::vector<Conversion> conversions_;  // One for each argument.
  mutable bool converts_ = false;
};

}  // namespace quarion::MathParser_NS
