/*
 * The public face of the evaluator: a MathParser owns one MathParserImplementation and forwards
 * nearly every call to it. Results, variables and errors thus live in that context, and the error
 * getters describe its latest evaluation or compilation.
 */
#include "quarion/math_parser.hpp"

#include <numbers>

#include "expr/functions/host_hooks.hpp"
#include "expr/parser/context.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

ValuePtr MakePiConstant(std::string_view name) {
  // Null for other names lets AskGetFuncs go on to the next callback.
  return EqualsIgnoringCase(name, "pi") ? MakeScalar(std::numbers::pi) : nullptr;
}

MathParser::MathParser(bool units_mode, TextOrigin origin)
    : implementation_(std::make_unique<MathParserImplementation>(units_mode, origin)) {}

MathParser::~MathParser() = default;

void MathParser::AddGetFunc(GetFunc function) { implementation_->AddGetFunc(function); }

void MathParser::SetVariable(const MathValue& value, std::string_view name) {
  implementation_->SetVariable(value, name);
}

void MathParser::SetVariable(double number, std::string_view name) {
  implementation_->SetVariable(MathValue(number), name);
}

ValuePtr MathParser::GetVariableValue(std::string_view name) const {
  return implementation_->GetVariableValue(name);
}

ValuePtr MathParser::Evaluate(std::string_view text) { return implementation_->Evaluate(text); }

std::unique_ptr<MathParserExpression> MathParser::CompileExpression(std::string_view text) {
  return implementation_->CompileExpression(text);
}

// The expression must come from CompileExpression, since the context casts it to its own compiled
// class unchecked.
ValuePtr MathParser::EvaluateExpression(const MathParserExpression& expression) {
  return implementation_->EvaluateExpression(expression);
}

bool MathParser::HasError() const { return implementation_->HasError(); }

// Refers to the context's own string, which the next evaluation clears; copy it to keep it.
const std::string& MathParser::GetErrorMessage() const {
  return implementation_->GetErrorMessage();
}

// Success does not reset the position, so ask HasError first.
std::int64_t MathParser::GetErrorPosition() const { return implementation_->GetErrorPosition(); }

const FunctionRecord* MathParser::FindFunction(std::string_view name) const {
  // Passes no local table, unlike the context's own FindFunction.
  return quarion::FindFunction(name);
}

void* MathParser::GetScriptHost() { return GetCurrentScriptHost(); }

}  // namespace quarion
