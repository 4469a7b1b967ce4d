// The derivatives of binary operators and of function calls. Nothing here simplifies.

#include "expr/nodes/differentiation.hpp"

#include <algorithm>
#include <numbers>

#include "expr/nodes/binary_node.hpp"
#include "expr/nodes/function_node.hpp"
#include "expr/nodes/leaf_nodes.hpp"
#include "expr/nodes/unary_node.hpp"
#include "expr/parser/symbol_table.hpp"

namespace quarion::MathParser_NS {
namespace {

using namespace ParserUtilties_NS;

/// A tree under construction, so that the rules below can be written as formulas. New nodes stand
/// at the position of `origin`, the node being differentiated.
class Term {
 public:
  // Takes over `tree` but keeps `origin` as a reference, so the node being differentiated must
  // outlive the term.
  Term(const Node& origin, NodePtr tree) : origin_(origin), tree_(std::move(tree)) {}
  // Copies the whole tree, since a node has one owner. The operators take their terms by value, so
  // a formula may use `u` twice and each use gets nodes of its own.
  Term(const Term& other) : origin_(other.origin_), tree_(other.tree_->Clone()) {}
  Term(Term&&) = default;

  NodePtr Release() && { return std::move(tree_); }

  Term Derivative(std::string_view variable) const {
    return DerivativeOf(origin_, *tree_, variable);
  }

  // Turns a null derivative into an error at the position of `origin`, so that the rules can use
  // the result without a check.
  static Term DerivativeOf(const Node& origin, const Node& node, std::string_view variable) {
    NodePtr derivative = node.Differentiate(variable);
    if (!derivative) throw Error("Internal error", origin.GetTokenPosition());
    return {origin, std::move(derivative)};
  }

  Term Number(double number) const { return {origin_, MakeNumberAt(origin_, number)}; }

  friend Term operator+(Term a, Term b) { return Join(NodeCode::kAdd, a, b); }
  friend Term operator-(Term a, Term b) { return Join(NodeCode::kSubtract, a, b); }
  friend Term operator*(Term a, Term b) { return Join(NodeCode::kMultiply, a, b); }
  friend Term operator/(Term a, Term b) { return Join(NodeCode::kDivide, a, b); }
  friend Term Power(Term a, Term b) { return Join(NodeCode::kPower, a, b); }

  friend Term Power(Term base, double exponent) {
    Term number = base.Number(exponent);
    return Join(NodeCode::kPower, base, number);
  }

  friend Term operator-(Term a) {
    const Node& origin = a.origin_;
    return {origin, MakeUnaryNode(NodeCode::kNegate, origin.GetParser(), origin.GetTokenPosition(),
                                  std::move(a.tree_))};
  }

  template <typename... More>
  static Term Call(const char* name, Term first, More... more) {
    const Node& origin = first.origin_;
    auto arguments = std::make_unique<ListNode>(origin.GetParser(), origin.GetTokenPosition());
    arguments->Append(std::move(first.tree_));
    (arguments->Append(std::move(more.tree_)), ...);
    return {origin, SymbolTable().CreateFunctionCall(origin.GetParser(), origin.GetTokenPosition(),
                                                     name, std::move(arguments))};
  }

 private:
  // Empties both terms. They are the operators' own parameters or locals, so no caller's tree is
  // lost.
  static Term Join(NodeCode code, Term& a, Term& b) {
    const Node& origin = a.origin_;
    return {origin, MakeBinaryNode(code, origin.GetParser(), origin.GetTokenPosition(),
                                   std::move(a.tree_), std::move(b.tree_))};
  }

  const Node& origin_;
  NodePtr tree_;
};

Term ArcsineSlope(const Term& u) { return Power(u.Number(1) - Power(u, 2), -0.5); }

/// A function of u, and its derivative by u.
struct ChainRule {
  std::string_view function;
  Term (*slope)(const Term& u);
};

// `log` is the natural logarithm here, as its slope u^-1 shows. `log10` and `atan2` have no entry
// because they are rewritten in terms of `log` and `atan`.
constexpr ChainRule kChainRules[] = {
    {"sin", [](const Term& u) { return Term::Call("cos", u); }},
    {"cos", [](const Term& u) { return -Term::Call("sin", u); }},
    {"tan", [](const Term& u) { return Power(Term::Call("cos", u), -2); }},
    {"exp", [](const Term& u) { return Term::Call("exp", u); }},
    {"log", [](const Term& u) { return Power(u, -1); }},
    {"sqrt", [](const Term& u) { return u.Number(0.5) * Power(u, -0.5); }},
    {"asin", ArcsineSlope},
    {"acos", [](const Term& u) { return -ArcsineSlope(u); }},
    {"atan", [](const Term& u) { return Power(u.Number(1) + Power(u, 2), -1); }},
};

Term DifferentiateCall(const SymbolicFunctionNode& call, std::string_view variable) {
  const std::string& name = call.GetName();
  const auto arguments = call.GetArguments();
  const auto* rule = std::ranges::find(kChainRules, name, &ChainRule::function);
  const bool has_chain_rule = rule != std::end(kChainRules);
  // Must come before the arguments are indexed below. `sin(x, y)` is reported as a wrong count,
  // but an unlisted function of two arguments as one that cannot be differentiated.
  if (arguments.size() != (name == "atan2" ? 2u : 1u)) {
    const bool is_known = has_chain_rule || name == "log10" || name == "atan2";
    throw Error(is_known ? kWrongArgumentCount : kIllegalDifferentiation, call.GetTokenPosition());
  }

  const Term u(call, arguments[0]->Clone());
  if (name == "atan2") {
    // atan2(a, b) is differentiated as atan(a / b), so the rules for `atan` and for quotients do
    // the work.
    return Term::Call("atan", u / Term(call, arguments[1]->Clone())).Derivative(variable);
  }
  if (name == "log10") {
    return (Term::Call("log", u) / u.Number(std::numbers::ln10)).Derivative(variable);
  }
  Term inner = u.Derivative(variable);
  // The chain rule: sin(x^2) gives cos(x^2) times the derivative of x^2. `rule` points past the
  // table when no name matched, hence the test before it is read; an unlisted f(u) gives
  // derivative(u, f(u)) times the derivative of u.
  return (has_chain_rule ? rule->slope(u) : Term::Call("derivative", u, Term(call, call.Clone()))) *
         std::move(inner);
}

Term DifferentiateBinary(const BinaryOperatorNode& node, std::string_view variable) {
  using enum NodeCode;
  const NodeCode code = node.GetCode();
  // Relies on the order of `NodeCode`: the four basic operators are not above `kDivide`, and power
  // is the one later code with a rule.
  if (code > kDivide && code != kPower)
    throw Error(kIllegalDifferentiation, node.GetTokenPosition());

  // Each call makes a fresh copy, as the result owns its nodes and the differentiated tree must
  // stay whole.
  const auto a = [&] { return Term(node, node.GetLeft().Clone()); };
  const auto b = [&] { return Term(node, node.GetRight().Clone()); };
  Term da = Term::DerivativeOf(node, node.GetLeft(), variable);
  if (code == kDivide) {
    // a / b is treated as a * b^-1 by the product rule, and the derivative of b^-1 comes back
    // through the power branch below. That derivative needs a statement of its own because the
    // next one moves `reciprocal` away.
    Term reciprocal = Power(b(), -1);
    Term first = a() * reciprocal.Derivative(variable);
    return std::move(first) + std::move(reciprocal) * std::move(da);
  }
  Term db = Term::DerivativeOf(node, node.GetRight(), variable);
  if (code == kAdd) return std::move(da) + std::move(db);
  if (code == kSubtract) return std::move(da) - std::move(db);
  if (code == kMultiply) return a() * std::move(db) + b() * std::move(da);

  // a^b gives b * a^(b - 1) * a' + a^b * log(a) * b', which also covers a variable in the
  // exponent. The derivative of x^3 by x starts as 3 * x^(3 - 1) * 1.
  Term by_base = b() * Power(a(), b() - db.Number(1)) * std::move(da);
  return std::move(by_base) + Power(a(), b()) * Term::Call("log", a()) * std::move(db);
}

}  // namespace

NodePtr BuildDerivativeRules(const Node& node, std::string_view variable) {
  const auto* call = NodeAs<SymbolicFunctionNode>(node);
  return call ? DifferentiateCall(*call, variable).Release() : nullptr;
}

}  // namespace quarion::MathParser_NS

namespace quarion::ParserUtilties_NS {

NodePtr BinaryOperatorNode::Differentiate(std::string_view variable) const {
  return MathParser_NS::DifferentiateBinary(*this, variable).Release();
}

}  // namespace quarion::ParserUtilties_NS
