#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>

#include "expr/parser/node.hpp"

namespace quarion::ParserCore_NS {

/// The part that a rule's tokens play in an expression.
enum class Role {
  kLiteral,
  kReference,
  kPostfix,
  kPrefix,
  kBinary,
  kTrinary,         ///< Closed like a group: `a ? b : c`.
  kGroup,           ///< Stands alone: `(a)`.
  kFollowingGroup,  ///< Follows an operand: `a[i]`.
};

enum class Associativity { kLeft, kRight };

/// The index of a precedence level; 0 binds loosest.
using Level = int;

/// What a rule makes a node from. A group that follows an operand receives that operand and then
/// its contents, which are null when it is empty.
struct NodeParts {
  Position position = 0;
  std::string text;
  std::array<NodePtr, 3> operands;
};

/// One rule of a grammar: it recognises a kind of token and makes the node for it.
class Rule {
 public:
  Rule(const Parser& parser, Role role, std::string_view first_characters)
      : parser_(parser), role_(role) {
    for (char c : first_characters) first_characters_.set(static_cast<unsigned char>(c));
  }
  virtual ~Rule() = default;

  Role GetRole() const { return role_; }
  bool CanStartWith(char c) const { return first_characters_[static_cast<unsigned char>(c)]; }

  /// The length of the token at the start of `rest`, 0 for none. `text` receives the token's text
  /// on success. Only called when the rule `CanStartWith` the first character.
  virtual std::size_t Match(std::string_view rest, std::string& text) const = 0;

  /// The length of the text that closes this rule's group at the start of `rest`, 0 for none.
  virtual std::size_t MatchClose(std::string_view /*rest*/) const { return 0; }

  virtual NodePtr Create(NodeParts parts) const = 0;

 protected:
  const Parser& GetParser() const { return parser_; }

 private:
  const Parser& parser_;
  Role role_;
  std::bitset<256> first_characters_;
};

/// A prefix, postfix, binary or trinary rule.
class Operator : public Rule {
 public:
  Operator(const Parser& parser, Role role, std::string_view first_characters, Level level,
           Associativity associativity)
      : Rule(parser, role, first_characters), level_(level), associativity_(associativity) {}

  Level GetLevel() const { return level_; }
  Associativity GetAssociativity() const { return associativity_; }

 private:
  Level level_;
  Associativity associativity_;
};

}  // namespace quarion::ParserCore_NS
