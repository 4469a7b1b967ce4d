#include "expr/template/template_text.hpp"

#include "runtime/text/strings.hpp"

namespace quarion::templates {

ValuePtr TemplateText::EvaluateAtCursor(Cursor& cursor, MathParserImplementation& evaluator) {
  const std::size_t start = cursor.position();
  // A copy, since a recursive call may replace the entry while this one runs.
  CompiledExpression compiled = cache_[start];
  if (compiled.generation != generation_) {
    const std::string source =
        Replaced(Replaced(cursor.ReadExpression(), "\\\r\n", " "), "\\\n", " ");
    compiled = {cursor.position(), generation_, evaluator.CompileExpression(source)};
    if (!compiled.code) return TrimLeft(source).empty() ? evaluator.Evaluate(source) : nullptr;
    cache_[start] = compiled;
  }
  cursor.MoveTo(compiled.end);
  return evaluator.EvaluateExpression(*compiled.code);
}

}  // namespace quarion::templates
