/*
 * Holds a row of child expressions and carries each tree operation through them in order. Lists
 * grow by `Join` as commas are met, and every child enters through `Append`, which adopts it. The
 * same node serves as sequence, argument list and array content, so what its children mean is up
 * to the owner.
 */
#include "expr/nodes/list_node.hpp"

#include <algorithm>

#include "expr/parser/rpn_visitor.hpp"

namespace quarion::ParserUtilties_NS {

ListNode::ListNode(const Parser& parser, Position position, std::vector<NodePtr> children)
    : Node(parser, position) {
  children_.reserve(children.size());
  for (NodePtr& child : children) Append(std::move(child));
}

std::unique_ptr<ListNode> ListNode::From(NodePtr node, Position position) {
  if (NodeAs<ListNode>(*node)) {
    // The cast relies on the check above; ownership passes from `node` to the result.
    return std::unique_ptr<ListNode>(static_cast<ListNode*>(node.release()));
  }
  auto list = std::make_unique<ListNode>(node->GetParser(), position);
  list->Append(std::move(node));
  return list;
}

NodePtr ListNode::Join(Position position, NodePtr left, NodePtr right) {
  auto list = From(std::move(left), position);
  // Needed when `left` was already a list, which otherwise would keep the position of an earlier
  // comma.
  list->SetTokenPosition(position);
  // A list on the right is not flattened: it becomes one child.
  list->Append(std::move(right));
  return list;
}

ValuePtr ListNode::DoEvaluate() const {
  ValuePtr last;
  // Every child is evaluated, though just the last value is kept. An empty list yields null.
  for (const NodePtr& child : children_) last = child->Evaluate();
  return last;
}

std::unique_ptr<ListNode> ListNode::CloneList() const {
  auto copy = std::make_unique<ListNode>(GetParser(), GetTokenPosition());
  for (const NodePtr& child : children_) copy->Append(child->Clone());
  return copy;
}

NodePtr ListNode::Differentiate(std::string_view variable) const {
  auto derivatives = std::make_unique<ListNode>(GetParser(), GetTokenPosition());
  for (const NodePtr& child : children_) {
    NodePtr derivative = child->Differentiate(variable);
    if (!derivative) Fail("Differentiation failed");
    derivatives->Append(std::move(derivative));
  }
  return derivatives;
}

NodePtr ListNode::Simplify() {
  for (NodePtr& child : children_) SimplifyInPlace(child);
  return nullptr;
}

void ListNode::VisitChildren(std::vector<std::string>& names) const {
  for (const NodePtr& child : children_) child->VisitChildren(names);
}

bool ListNode::AcceptChildren(RPN_Visitor& visitor) const {
  return std::ranges::all_of(children_, [&](const auto& child) { return child->Accept(visitor); });
}

bool ListNode::Accept(RPN_Visitor& visitor) const {
  if (!AcceptChildren(visitor)) return false;
  // The count follows the children, so that a visitor working with a stack finds it on top.
  visitor.Visit(NodeCode::kValue, ParserVariant(static_cast<int>(children_.size())));
  visitor.Visit(NodeCode::kList, ParserVariant(""));
  return true;
}

}  // namespace quarion::ParserUtilties_NS
