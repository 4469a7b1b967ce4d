#pragma once

#include <memory>
#include <span>
#include <vector>

#include "expr/parser/node.hpp"

namespace quarion::ParserUtilties_NS {

using namespace ParserCore_NS;

/// Expressions separated by commas: a sequence whose value is that of the last one, or the
/// arguments of a call, or the elements of an array.
class ListNode final : public Node {
 public:
  ListNode(const Parser& parser, Position position, std::vector<NodePtr> children = {});

  /// `node` itself when it is a list, else a list of that one node at `position`.
  static std::unique_ptr<ListNode> From(NodePtr node, Position position);

  /// The comma operator: a list on the left grows, so that `a, b, c` is one flat list.
  static NodePtr Join(Position position, NodePtr left, NodePtr right);

  void Append(NodePtr child) { children_.push_back(Adopt(std::move(child))); }
  std::span<const NodePtr> GetChildren() const { return children_; }
  std::vector<NodePtr> TakeChildren() { return std::move(children_); }

  std::unique_ptr<ListNode> CloneList() const;

  /// The children's part of `Accept`.
  bool AcceptChildren(RPN_Visitor& visitor) const;

  NodePtr Clone() const override { return CloneList(); }
  NodePtr Differentiate(std::string_view variable) const override;
  NodePtr Simplify() override;
  void VisitChildren(std::vector<std::string>& names) const override;
  bool Accept(RPN_Visitor& visitor) const override;

 private:
  ValuePtr DoEvaluate() const override;

  std::vector<NodePtr> children_;
};

}  // namespace quarion::ParserUtilties_NS
