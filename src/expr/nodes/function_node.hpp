#pragma once

#include <memory>
#include <span>
#include <string>

#include "expr/nodes/list_node.hpp"

namespace quarion::ParserUtilties_NS {

/// The base of every function call. It does all but evaluate.
class SymbolicFunctionNode : public Node {
 public:
  /// `arguments` is null for a call without any.
  SymbolicFunctionNode(const Parser& parser, Position position, std::string name,
                       std::unique_ptr<ListNode> arguments);

  /// As written in the call.
  const std::string& GetName() const { return name_; }

  std::span<const NodePtr> GetArguments() const {
    return arguments_ ? arguments_->GetChildren() : std::span<const NodePtr>();
  }

  /// Looks the function up again, in the current context.
  NodePtr Clone() const override;
  NodePtr Simplify() override;
  void VisitChildren(std::vector<std::string>& names) const override;
  bool Accept(RPN_Visitor& visitor) const override;

 private:
  std::string name_;
  std::unique_ptr<ListNode> arguments_;
};

}  // namespace quarion::ParserUtilties_NS
