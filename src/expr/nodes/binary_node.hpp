#pragma once

#include "expr/parser/node.hpp"
#include "expr/parser/rpn_visitor.hpp"

namespace quarion::ParserUtilties_NS {

using namespace ParserCore_NS;

/// The base of all operators with two operands, which are evaluated from left to right. The code
/// says which operator it is; the classes differ only in how they evaluate.
class BinaryOperatorNode : public Node {
 public:
  BinaryOperatorNode(NodeCode code, const Parser& parser, Position position, NodePtr left,
                     NodePtr right)
      : Node(parser, position),
        code_(code),
        left_(Adopt(std::move(left))),
        right_(Adopt(std::move(right))) {}

  NodeCode GetCode() const { return code_; }
  const Node& GetLeft() const { return *left_; }
  const Node& GetRight() const { return *right_; }

  NodePtr Clone() const override;
  NodePtr Differentiate(std::string_view variable) const override;
  NodePtr Simplify() override;
  void VisitChildren(std::vector<std::string>& names) const override;
  bool Accept(RPN_Visitor& visitor) const override;

 private:
  // The steps of `Simplify`, in order; each gives null when it does not apply.
  NodePtr ApplyIdentities();
  NodePtr FoldConstants() const;
  NodePtr MergeSameVariable();

  NodeCode code_;
  NodePtr left_;
  NodePtr right_;
};

/// The node of the right class for a code from `kAdd` to `kOr`, or for `kRange`.
NodePtr MakeBinaryNode(NodeCode code, const Parser& parser, Position position, NodePtr left,
                       NodePtr right);

}  // namespace quarion::ParserUtilties_NS
