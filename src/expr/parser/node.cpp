/*
 * Base behaviour of tree nodes: Evaluate wraps each node's DoEvaluate and narrows what escapes to
 * Error and AbortException, while Count bounds the tree as it is built.
 */
#include "expr/parser/node.hpp"

#include <algorithm>
#include <new>

#include "expr/parser/parser.hpp"

namespace quarion::ParserCore_NS {

ValuePtr Node::Evaluate() const {
  try {
    return DoEvaluate();
  } catch (Error& error) {
    // The innermost node catches first, so its position sticks as the same exception object is
    // rethrown outwards.
    error.SetPositionIfUnset(position_);
    throw;
  } catch (const AbortException&) {
    throw;
  } catch (const FunctionFailure& failure) {
    Fail(failure.what());
  } catch (const std::bad_alloc&) {
    Fail(kOutOfMemory);
  } catch (...) {
    Fail("Internal Error");
  }
}

ValuePtr Node::EvaluateOperand() const {
  ValuePtr value = Evaluate();
  return value ? std::move(value) : MakeValue();
}

NodeValue Node::EvaluateAsReference() const { return {nullptr, {}, EvaluateOperand()}; }

NodePtr Node::Differentiate(std::string_view variable) const {
  for (Parser::DerivativeHook hook : parser_.GetDerivativeHooks()) {
    // The first hook to answer wins, so their order matters.
    if (NodePtr derivative = hook(*this, variable)) return derivative;
  }
  return nullptr;
}

NodePtr Node::Simplify() { return nullptr; }

void Node::Fail(std::string message) const { throw Error(std::move(message), position_); }

void Node::Count(const Node& operand) {
  height_ = std::max(height_, operand.height_ + 1);
  // Both sides are at most 2^20 here, so the 32-bit sum cannot wrap before the check.
  size_ += operand.size_;
  if (height_ > kMaxHeight) Fail(kNestedTooDeeply);
  if (size_ > kMaxSize) Fail(kOutOfMemory);
}

void SimplifyInPlace(NodePtr& node) {
  if (NodePtr simpler = node->Simplify()) node = std::move(simpler);
}

}  // namespace quarion::ParserCore_NS
