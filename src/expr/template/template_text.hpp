#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "expr/parser/context.hpp"
#include "expr/template/cursor.hpp"

namespace quarion::templates {

/// The text of a template, an included file, a macro's expansion or a function. Its expressions
/// are compiled once, so loops and repeated calls only evaluate them.
class TemplateText {
 public:
  /// The text ends at its first zero character.
  explicit TemplateText(const std::string& text) : text_(text.c_str()) {}

  std::string_view text() const { return text_; }

  /// Evaluates the expression at `cursor`, which is in this text, and moves past it.
  ValuePtr EvaluateAtCursor(Cursor& cursor, MathParserImplementation& evaluator);

  /// Drops what was compiled, and with it any hold on the functions that it calls.
  void ClearCache() { cache_.clear(); }

  /// Makes every text compile afresh, because a name now means another function.
  static void NoteFunctionsChanged() { ++generation_; }

 private:
  struct CompiledExpression {
    std::size_t end = 0;
    std::size_t generation = 0;
    std::shared_ptr<const MathParserExpression> code;
  };

  static inline std::size_t generation_ = 1;

  const std::string text_;
  std::unordered_map<std::size_t, CompiledExpression> cache_;  // By position.
};

}  // namespace quarion::templates
