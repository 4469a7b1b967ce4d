/*
 * Builds and evaluates the nodes for arrays. `MakeArrayNode` sorts the parsed elements once: plain
 * numbers give a row literal, equally long rows of numbers give a matrix literal, and anything
 * else keeps its element nodes. Inner arrays are made first, so an outer one recognizes its rows
 * by their node class. The literals build their value from stored numbers, while `ArrayValueNode`
 * has to evaluate its elements.
 */
#include "expr/nodes/array_nodes.hpp"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "expr/nodes/leaf_nodes.hpp"
#include "expr/nodes/unary_node.hpp"
#include "expr/parser/value_operations.hpp"

namespace quarion::ParserUtilties_NS {
namespace {

using Numbers = ParserVariant::Numbers;
using NumberRows = ParserVariant::NumberRows;

// Refuses differentiation for all array nodes, whatever the variable. `Fail` must not return here,
// as there is no node to give back.
class ArrayNode : public Node {
 public:
  using Node::Node;
  NodePtr Differentiate(std::string_view) const override { Fail("Undefined derivative"); }
};

// `Contents` is `Numbers` for a row or `NumberRows` for a matrix; `kIsRow` tells them apart at
// compile time.
template <typename Contents>
class LiteralArrayNode final : public ArrayNode {
 public:
  LiteralArrayNode(const Parser& parser, Position position, Contents contents)
      : ArrayNode(parser, position), contents_(std::move(contents)) {}

  const Contents& GetContents() const { return contents_; }

  NodePtr Clone() const override {
    return std::make_unique<LiteralArrayNode>(GetParser(), GetTokenPosition(), contents_);
  }

  bool Accept(RPN_Visitor& visitor) const override {
    const char* name = kIsRow ? ParserVariant::kNumbersClass : ParserVariant::kNumberRowsClass;
    return visitor.Visit(NodeCode::kValue, ParserVariant(&contents_, name));
  }

 private:
  static constexpr bool kIsRow = std::is_same_v<Contents, Numbers>;

  ValuePtr DoEvaluate() const override {
    if constexpr (kIsRow) {
      return MakeRow(contents_);
    } else {
      // The first row sets the width, so there must be one, and all must be equally long.
      // `MakeArrayNode` sees to both.
      ValuePtr matrix = MakeMatrix(contents_.size(), contents_.front().size());
      auto out = matrix->elements().begin();
      // Each copy resumes where the last one ended, so {{1,2},{3,4}} is written as 1, 2, 3, 4.
      for (const Numbers& row : contents_) out = std::ranges::copy(row, out).out;
      return matrix;
    }
  }

  Contents contents_;
};

using Literal1DArrayValueNode = LiteralArrayNode<Numbers>;
using Literal2DArrayValueNode = LiteralArrayNode<NumberRows>;

class ArrayValueNode final : public ArrayNode {
 public:
  ArrayValueNode(const Parser& parser, Position position, std::unique_ptr<ListNode> elements)
      : ArrayNode(parser, position), elements_(Adopt(std::move(elements))) {}

  NodePtr Clone() const override {
    return std::make_unique<ArrayValueNode>(GetParser(), GetTokenPosition(),
                                            elements_->CloneList());
  }

  bool Accept(RPN_Visitor& visitor) const override {
    return elements_->Accept(visitor) && visitor.Visit(NodeCode::kArray, ParserVariant(""));
  }

 private:
  ValuePtr DoEvaluate() const override {
    std::vector<ValuePtr> values;
    values.reserve(elements_->GetChildren().size());
    for (const NodePtr& node : elements_->GetChildren()) values.push_back(node->EvaluateOperand());
    return MathParser_NS::MakeArray(values);
  }

  std::unique_ptr<ListNode> elements_;
};

/// The value of a number literal under any minus signs. This is not left to `Simplify`, whose
/// identities (0 * v is 0) would change what an element means.
std::optional<double> SignedNumber(const Node& node) {
  if (const auto* literal = NodeAs<MathParser_NS::DoubleValueNode>(node))
    return literal->GetNumber();
  const auto* unary = NodeAs<UnaryOperatorNode>(node);
  if (!unary || unary->GetCode() != NodeCode::kNegate) return {};
  // Each minus flips the sign on the way back, so -(-5) gives 5. A minus over anything else, such
  // as -x, gives no number.
  const auto number = SignedNumber(unary->GetOperand());
  return number ? std::optional(-*number) : std::nullopt;
}

}  // namespace

NodePtr MakeArrayNode(Position position, std::unique_ptr<ListNode> elements) {
  Numbers numbers;
  NumberRows rows;
  // An element goes into one list at most, and one that fits neither shows up only as a shortfall
  // in the counts below. In {{1,2},{3}} the second row has the wrong length, so `rows` ends with 1
  // of 2 and the element nodes are kept.
  for (const NodePtr& element : elements->GetChildren()) {
    const auto* row = NodeAs<Literal1DArrayValueNode>(*element);
    if (row && (rows.empty() || row->GetContents().size() == rows.front().size())) {
      rows.push_back(row->GetContents());
    } else if (const auto number = SignedNumber(*element)) {
      numbers.push_back(*number);
    }
  }

  const Parser& parser = elements->GetParser();
  const std::size_t count = elements->GetChildren().size();
  // With no elements both lists have the right size. Testing `numbers` first makes that case an
  // empty row and keeps an empty matrix from arising.
  if (numbers.size() == count) {
    return std::make_unique<Literal1DArrayValueNode>(parser, position, std::move(numbers));
  }
  if (rows.size() == count) {
    return std::make_unique<Literal2DArrayValueNode>(parser, position, std::move(rows));
  }
  return std::make_unique<ArrayValueNode>(parser, position, std::move(elements));
}

}  // namespace quarion::ParserUtilties_NS
