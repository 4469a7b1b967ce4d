#pragma once

// The rules for literals and names.

#include "expr/parser/rule.hpp"

namespace quarion::MathParser_NS {

using namespace ParserCore_NS;

/// An unsigned number. A "d" after it, in place of an exponent, turns degrees into radians.
class DoubleValues final : public Rule {
 public:
  explicit DoubleValues(const Parser& parser);
  std::size_t Match(std::string_view rest, std::string& text) const override;
  NodePtr Create(NodeParts parts) const override;
};

/// A text in double quotes, read by the current context's options. Unclosed, it runs to the end.
class StringValues final : public Rule {
 public:
  explicit StringValues(const Parser& parser);
  std::size_t Match(std::string_view rest, std::string& text) const override;
  NodePtr Create(NodeParts parts) const override;
};

/// A name that "(" follows.
class Functions final : public Rule {
 public:
  explicit Functions(const Parser& parser);
  std::size_t Match(std::string_view rest, std::string& text) const override;
  NodePtr Create(NodeParts parts) const override;
};

/// Any other name.
class Variables final : public Rule {
 public:
  explicit Variables(const Parser& parser);
  std::size_t Match(std::string_view rest, std::string& text) const override;
  NodePtr Create(NodeParts parts) const override;
};

}  // namespace quarion::MathParser_NS
