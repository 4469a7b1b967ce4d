#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expr/parser/node.hpp"
#include "expr/parser/rule.hpp"

namespace quarion::ParserCore_NS {

struct Token {
  const Rule* rule = nullptr;
  bool is_closing = false;  ///< Ends a group, or the middle part of a trinary operator.
  Position position = 0;
  std::string text;
};

using TokenList = std::vector<Token>;

/// An operator-precedence parser that knows no grammar of its own: the grammar is the rules added
/// to it. Parsing does not change the parser, which must outlive its trees. Failures throw `Error`.
class Parser {
 public:
  /// The derivative of a node that has no rule of its own, or null.
  using DerivativeHook = NodePtr (*)(const Node& node, std::string_view variable);

  /// How deep groups, prefix operators and right-grouping operators may nest.
  static constexpr int kMaxNesting = 500;

  Parser() = default;
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // Rules of one kind are asked in the order in which they were added; operators by level first.
  void AddOperator(std::unique_ptr<Operator> rule);
  void AddGroupingOperator(std::unique_ptr<Rule> rule) { groups_.push_back(std::move(rule)); }
  void AddLiteral(std::unique_ptr<Rule> rule) { literals_.push_back(std::move(rule)); }
  void AddReference(std::unique_ptr<Rule> rule) { references_.push_back(std::move(rule)); }

  /// Keeps a word for an operator; reference rules leave it alone, in any letter case.
  void AddReservedWord(std::string word) { reserved_words_.push_back(std::move(word)); }
  bool IsReservedWord(std::string_view word) const;

  void AddDerivativeHook(DerivativeHook hook);
  std::span<const DerivativeHook> GetDerivativeHooks() const { return derivative_hooks_; }

  /// Cuts `text` into tokens and checks that every group is closed.
  TokenList Tokenize(std::string_view text) const;

  NodePtr BuildTree(TokenList tokens) const;

 private:
  class Tokenizer;
  using Rules = std::vector<std::unique_ptr<Rule>>;

  Rules operators_;
  Rules groups_;
  Rules literals_;
  Rules references_;
  std::vector<std::string> reserved_words_;
  std::vector<DerivativeHook> derivative_hooks_;
};

}  // namespace quarion::ParserCore_NS
