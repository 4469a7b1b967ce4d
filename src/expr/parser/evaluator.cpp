// The road from text to value: the members of MathParserImplementation that parse and evaluate.

#include <cstdint>
#include <new>
#include <optional>
#include <utility>

#include "expr/functions/trust.hpp"
#include "expr/grammar/standard_parser.hpp"
#include "expr/parser/context.hpp"
#include "expr/values/function_error.hpp"
#include "quarion/math_targets.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using namespace ParserCore_NS;

/// How much stack nested evaluations (`eval`, template functions) may take between them. They are
/// not counted, since one level may take a hundred times what another does.
constexpr std::uintptr_t kNestingStackBudget = 2 << 20;

thread_local MathParserImplementation* current_implementation = nullptr;
thread_local std::uintptr_t outermost_frame = 0;

std::uintptr_t CurrentFrame() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

void CheckNesting() {
  if (CurrentFrame() + kNestingStackBudget < outermost_frame) throw Error(kNestedTooDeeply);
}

/// Null for a blank text.
NodePtr Parse(std::string_view text) {
  const Parser& parser = MathParser_NS::StandardParser::Instance();
  TokenList tokens = parser.Tokenize(text);
  return tokens.empty() ? nullptr : parser.BuildTree(std::move(tokens));
}

/// The exception being handled, as an `Error`.
Error CurrentError() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return Error(kOutOfMemory);
  } catch (...) {
    return Error("Internal error");
  }
}

class CompiledExpression final : public MathParserExpression {
 public:
  CompiledExpression(std::string_view source, NodePtr tree) : text(source), root(std::move(tree)) {}

  bool Accept(RPN_Visitor& visitor) const override { return root->Accept(visitor); }

  const std::string text;
  const NodePtr root;
};

}  // namespace

/// Makes a context current for one call.
class MathParserImplementation::Scope {
 public:
  explicit Scope(MathParserImplementation& context)
      : context_(context),
        outer_(std::exchange(current_implementation, &context)),
        outer_text_(context.current_text_) {
    if (!outer_) outermost_frame = CurrentFrame();
    if (context.origin_ == TextOrigin::kInputFile) untrusted_.emplace();
    // Parsing may evaluate too, and must not stumble over an earlier expression's error.
    ResetFunctionError();
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  ~Scope() {
    context_.current_text_ = outer_text_;
    current_implementation = outer_;
  }

 private:
  MathParserImplementation& context_;
  MathParserImplementation* outer_;
  std::string_view outer_text_;
  std::optional<UntrustedInputScope> untrusted_;
};

MathParserImplementation* GetCurrentMathParserImplementation() { return current_implementation; }

template <typename Work>
ValuePtr MathParserImplementation::Run(std::string_view text, Work work) {
  const Scope scope(*this);
  ResetError();
  variables_changed_ = false;
  try {
    CheckNesting();
    return work();
  } catch (const Error& error) {
    RecordFailure(text, error);
  } catch (const AbortException& abort) {
    return MakeValue(MathValue::Abort(abort.message));
  } catch (...) {
    RecordFailure(text, CurrentError());
  }
  return nullptr;
}

ValuePtr MathParserImplementation::Evaluate(std::string_view text) {
  text = TrimLeft(text);
  return Run(text, [&] {
    current_text_ = text;
    const NodePtr root = Parse(text);
    if (!root) throw Error(kSyntaxError);
    ResetFunctionError();
    // A function may rightly give nothing; that is no failure, as for a compiled expression.
    return root->Evaluate();
  });
}

ValuePtr MathParserImplementation::EvaluateExpression(const MathParserExpression& expression) {
  const auto& compiled = static_cast<const CompiledExpression&>(expression);
  return Run(compiled.text, [&] { return compiled.root->Evaluate(); });
}

std::unique_ptr<MathParserExpression> MathParserImplementation::CompileExpression(
    std::string_view text) {
  text = TrimLeft(text);
  const Scope scope(*this);
  current_text_ = text;
  const auto fail = [&](const Error& error) {
    ResetError();
    RecordFailure(text, error);
  };
  try {
    CheckNesting();
    if (NodePtr root = Parse(text))
      return std::make_unique<CompiledExpression>(text, std::move(root));
  } catch (const Error& error) {
    fail(error);
  } catch (...) {
    fail(CurrentError());
  }
  return nullptr;
}

void MathParserImplementation::RecordFailure(std::string_view text, const Error& error) {
  failed_text_ = ExpandTargetNames(text);  // as the host knows its objects
  error_position_ = error.GetPosition();
  DefaultErrorHandler(error.GetMessage());
}

/// The first message of an evaluation is kept: a nested one knew the cause best.
void MathParserImplementation::DefaultErrorHandler(std::string_view message) {
  if (!has_error_) SetErrorMessage(message.empty() ? kSyntaxError : message);
}

}  // namespace quarion
