/*
 * Holds a condition and two branches as the operands of one node, which owns them and refuses to
 * be differentiated.
 */
#pragma once

#include <array>

#include "expr/parser/node.hpp"

namespace quarion::MathParser_NS {

using namespace ParserCore_NS;

/// `condition ? if_true : if_false`. Only the chosen branch is evaluated.
class ConditionalNode final : public Node {
 public:
  ConditionalNode(const Parser& parser, Position position, NodePtr condition, NodePtr if_true,
                  NodePtr if_false)
      : Node(parser, position),
        operands_{Adopt(std::move(condition)), Adopt(std::move(if_true)),
                  Adopt(std::move(if_false))} {}

  NodePtr Clone() const override;
  NodePtr Differentiate(std::string_view) const override { Fail(kIllegalDifferentiation); }
  NodePtr Simplify() override;
  void VisitChildren(std::vector<std::string>& names) const override;
  bool Accept(RPN_Visitor& visitor) const override;

 private:
  ValuePtr DoEvaluate() const override;

  // The position gives the meaning: 0 is the condition, 1 the true branch, 2 the false one.
  // `DoEvaluate` and `Clone` rely on this order.
  std::array<NodePtr, 3> operands_;
};

}  // namespace quarion::MathParser_NS
