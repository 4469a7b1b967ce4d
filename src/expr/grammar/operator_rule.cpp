/*
 * Turns one row of operator data into a parser rule. `Match` and `MatchClose` share one text test
 * that answers with the number of characters taken, where 0 means no match. `Create` then picks
 * the node from the row's code and role, and moves the operands it needs out of `parts`.
 */
#include "expr/grammar/operator_rule.hpp"

#include "expr/nodes/binary_node.hpp"
#include "expr/nodes/conditional_node.hpp"
#include "expr/nodes/list_node.hpp"
#include "expr/nodes/unary_node.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::MathParser_NS {
namespace {

using namespace ParserUtilties_NS;

std::size_t MatchOperatorText(std::string_view rest, std::string_view pattern,
                              std::string_view not_followed_by) {
  if (pattern.empty() || !StartsWithIgnoringCase(rest, pattern)) return 0;
  if (rest.size() > pattern.size()) {
    const char next = rest[pattern.size()];
    // A word operator must end where the letters end: "dot" is refused in "dotted" but taken in
    // "dot2".
    if (IsLetter(pattern.front()) && IsLetter(next)) return 0;
    if (not_followed_by.find(next) != std::string_view::npos) return 0;
  }
  return pattern.size();
}

}  // namespace

EasyOperator::EasyOperator(const Parser& parser, const OperatorSpec& spec)
    : Operator(parser, spec.role, std::string{ToLower(spec.text[0]), ToUpper(spec.text[0])},
               spec.level, spec.associativity),
      spec_(spec) {}

std::size_t EasyOperator::Match(std::string_view rest, std::string& text) const {
  const std::size_t length = MatchOperatorText(rest, spec_.text, spec_.not_followed_by);
  // The caller gets the spelling of the specification, so "DOT" yields "dot". Without a match
  // `text` stays untouched.
  if (length != 0) text = spec_.text;
  return length;
}

std::size_t EasyOperator::MatchClose(std::string_view rest) const {
  return MatchOperatorText(rest, spec_.closing_text, "");
}

NodePtr EasyOperator::Create(NodeParts parts) const {
  auto& [first, second, third] = parts.operands;
  // Prefix + has no code, so +x gives back the node of x itself.
  if (!spec_.code) return std::move(first);
  // Tested before the roles, because the comma is a binary operator too and would otherwise end in
  // `MakeBinaryNode`.
  if (spec_.code == NodeCode::kList) {
    return ListNode::Join(parts.position, std::move(first), std::move(second));
  }
  if (spec_.role == Role::kTrinary) {
    return std::make_unique<ConditionalNode>(GetParser(), parts.position, std::move(first),
                                             std::move(second), std::move(third));
  }
  if (spec_.role == Role::kBinary) {
    return MakeBinaryNode(*spec_.code, GetParser(), parts.position, std::move(first),
                          std::move(second));
  }
  return MakeUnaryNode(*spec_.code, GetParser(), parts.position, std::move(first));
}

}  // namespace quarion::MathParser_NS
