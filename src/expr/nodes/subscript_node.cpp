/*
 * Evaluates subscripts such as m[i][j], both as values and as targets of assignment. Reading takes
 * a short path for a variable with one or two subscripts and otherwise selects from the evaluated
 * base. As a target, the chain of braces is walked down to its base and the subscripts are
 * gathered on the way back.
 */
#include "expr/nodes/subscript_node.hpp"

#include <array>

#include "expr/parser/rpn_visitor.hpp"
#include "expr/parser/subscripts.hpp"
#include "expr/parser/symbol_table.hpp"

namespace quarion::MathParser_NS {
namespace {

// A number or a single string picks one part; any other index selects a subrange.
bool PicksOnePart(const MathValue& index) { return index.IsScalar() || index.IsSingleString(); }

ValuePtr SelectFrom(const MathValue& value, const ValuePtr& index) {
  return PicksOnePart(*index) ? ApplySubscripts(value, {&index, 1}) : Subrange(value, *index);
}

}  // namespace

SquareBracesNode::SquareBracesNode(const Parser& parser, Position position, NodePtr base,
                                   NodePtr index)
    : Node(parser, position),
      base_(Adopt(std::move(base))),
      index_(Adopt(std::move(index))),
      inner_(NodeAs<SquareBracesNode>(*base_)) {}

ValuePtr SquareBracesNode::DoEvaluate() const {
  ValuePtr index = index_->EvaluateOperand();
  // Not null just for two subscripts on a plain variable.
  const Symbol matrix = inner_ ? inner_->base_->VariableName() : nullptr;
  if (!matrix || !index->IsScalar()) return Select(index);

  // m[i][j] picks its element without copying row i.
  const std::array subscripts{inner_->index_->EvaluateOperand(), std::move(index)};
  if (subscripts[0]->IsScalar()) return SymbolTable().GetVariable(matrix, subscripts);
  // Row `i` is not a scalar. Its value is passed on, so that the inner index is not evaluated
  // twice.
  return SelectFrom(*inner_->Select(subscripts[0]), subscripts[1]);
}

ValuePtr SquareBracesNode::Select(const ValuePtr& index) const {
  const Symbol variable = base_->VariableName();
  if (!variable) return SelectFrom(*base_->EvaluateOperand(), index);
  ValuePtr resolved;
  return SelectFrom(SymbolTable().Reference(variable, resolved), index);
}

NodeValue SquareBracesNode::EvaluateAsReference() const {
  try {
    NodeValue target = CollectTarget();
    if (target.symbol) target.value = SymbolTable().ReferenceSubscripted(target);
    return target;
  } catch (Error& error) {
    error.SetPositionIfUnset(GetTokenPosition());
    throw;
  }
}

NodeValue SquareBracesNode::CollectTarget() const {
  ValuePtr index = index_->EvaluateOperand();
  // A subrange is returned as a value without a symbol, so it is no target.
  if (!PicksOnePart(*index)) return {nullptr, {}, Select(index)};

  // The recursion reaches the base first, so the subscripts are stored as written: m[1][2] gives
  // 1, 2. The indices are evaluated the other way round, the last one first.
  NodeValue target = inner_ ? inner_->CollectTarget() : base_->EvaluateAsReference();
  if (!target.symbol) return {nullptr, {}, SelectFrom(*target.value, index)};
  if (target.subscripts.size() == 2) Fail("Too many array subscripts");
  target.subscripts.push_back(std::move(index));
  return target;
}

NodePtr SquareBracesNode::Clone() const {
  return std::make_unique<SquareBracesNode>(GetParser(), GetTokenPosition(), base_->Clone(),
                                            index_->Clone());
}

bool SquareBracesNode::Accept(RPN_Visitor& visitor) const {
  return base_->Accept(visitor) && index_->Accept(visitor) &&
         visitor.Visit(NodeCode::kSubscript, {});
}

}  // namespace quarion::MathParser_NS
