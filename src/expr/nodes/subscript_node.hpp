#pragma once

#include "expr/parser/node.hpp"

namespace quarion::MathParser_NS {

using namespace ParserCore_NS;

/// `base[index]`. A number picks an element or a row, a single text a dictionary entry, and a
/// vector a subrange. A variable is subscripted where it is stored, never copied.
class SquareBracesNode final : public Node {
 public:
  SquareBracesNode(const Parser& parser, Position position, NodePtr base, NodePtr index);

  NodeValue EvaluateAsReference() const override;
  NodePtr Clone() const override;
  NodePtr Differentiate(std::string_view) const override { Fail(kIllegalDifferentiation); }
  void VisitChildren(std::vector<std::string>& names) const override {
    base_->VisitChildren(names);
  }
  bool Accept(RPN_Visitor& visitor) const override;
  bool IsAssignable() const override { return true; }

 private:
  ValuePtr DoEvaluate() const override;

  /// This node's value, given that of its index.
  ValuePtr Select(const ValuePtr& index) const;

  /// The variable and the subscripts, without looking at the variable. When the base is not a
  /// variable, only the value.
  NodeValue CollectTarget() const;

  NodePtr base_;
  NodePtr index_;
  const SquareBracesNode* inner_;  ///< The base, when it is a subscript too.
};

}  // namespace quarion::MathParser_NS
