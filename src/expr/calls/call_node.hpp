#pragma once

#include <boost/container/small_vector.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "expr/functions/function_record.hpp"
#include "expr/nodes/function_node.hpp"

namespace quarion::MathParser_NS {

using namespace ParserCore_NS;

/// A call of a function that was looked up once, when the node was built. The arguments are
/// evaluated from left to right into storage of that one evaluation, so a function may call itself.
class CallNode : public ParserUtilties_NS::SymbolicFunctionNode {
 public:
  CallNode(const Parser& parser, Position position, std::string name,
           std::unique_ptr<ParserUtilties_NS::ListNode> arguments, const FunctionRecord& record);

 protected:
  using Values = boost::container::small_vector<ValuePtr, 4>;

  const FunctionRecord& record() const { return *record_; }

  ValuePtr DoEvaluate() const override;

  /// Calls `function` and throws the function error, whenever in this evaluation it was set.
  static ValuePtr Call(const FunctionRecord& function, Values& values,
                       std::span<const std::string_view> variables = {});

 private:
  std::shared_ptr<const FunctionRecord> record_;
};

/// A call of a function that acts on variables, such as `freeze(x)`: it learns which of its
/// arguments are bare variables, and one without a value reaches it as its own name.
class NamedParameterCallNode final : public CallNode {
 public:
  using CallNode::CallNode;

 private:
  ValuePtr DoEvaluate() const override;
};

}  // namespace quarion::MathParser_NS
