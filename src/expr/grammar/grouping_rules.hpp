#pragma once

// The rules for paired brackets.

#include "expr/parser/rule.hpp"

namespace quarion::MathParser_NS {

using namespace ParserCore_NS;

class EasyGroupingOperator : public Rule {
 public:
  EasyGroupingOperator(const Parser& parser, Role role, char opening, char closing)
      : Rule(parser, role, {&opening, 1}), closing_(closing) {}

  std::size_t Match(std::string_view rest, std::string& text) const override {
    text = rest.front();
    return 1;
  }
  std::size_t MatchClose(std::string_view rest) const override {
    return rest.starts_with(closing_) ? 1 : 0;
  }

 private:
  char closing_;
};

/// `(a)`, which leaves no node of its own.
class Parentheses final : public EasyGroupingOperator {
 public:
  explicit Parentheses(const Parser& parser)
      : EasyGroupingOperator(parser, Role::kGroup, '(', ')') {}
  NodePtr Create(NodeParts parts) const override { return std::move(parts.operands[0]); }
};

/// `{a, b}`
class CurlyBraces final : public EasyGroupingOperator {
 public:
  explicit CurlyBraces(const Parser& parser)
      : EasyGroupingOperator(parser, Role::kGroup, '{', '}') {}
  NodePtr Create(NodeParts parts) const override;
};

/// `v[i]`
class SquareBraces final : public EasyGroupingOperator {
 public:
  explicit SquareBraces(const Parser& parser)
      : EasyGroupingOperator(parser, Role::kFollowingGroup, '[', ']') {}
  NodePtr Create(NodeParts parts) const override;
};

/// `f(a, b)`: a call, the conditional "iffunc", or a directive.
class ParameterLists final : public EasyGroupingOperator {
 public:
  explicit ParameterLists(const Parser& parser)
      : EasyGroupingOperator(parser, Role::kFollowingGroup, '(', ')') {}
  NodePtr Create(NodeParts parts) const override;
};

}  // namespace quarion::MathParser_NS
