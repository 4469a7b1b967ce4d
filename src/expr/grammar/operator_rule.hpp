#pragma once

#include <optional>
#include <string_view>

#include "expr/parser/rpn_visitor.hpp"
#include "expr/parser/rule.hpp"

namespace quarion::MathParser_NS {

using namespace ParserCore_NS;

struct OperatorSpec {
  /// A word matches in any letter case, unless another letter follows.
  std::string_view text;
  /// There is no longest-match rule: operators that begin alike exclude each other's characters.
  std::string_view not_followed_by;
  Role role;
  Level level;
  /// The node to make; with none the operand stands for itself.
  std::optional<NodeCode> code;
  Associativity associativity = Associativity::kLeft;
  std::string_view closing_text = {};
};

/// The rule for an operator that is a fixed text.
class EasyOperator final : public Operator {
 public:
  EasyOperator(const Parser& parser, const OperatorSpec& spec);

  std::size_t Match(std::string_view rest, std::string& text) const override;
  std::size_t MatchClose(std::string_view rest) const override;
  NodePtr Create(NodeParts parts) const override;

 private:
  OperatorSpec spec_;
};

}  // namespace quarion::MathParser_NS
