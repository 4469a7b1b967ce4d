/*
 * Keeps the state that evaluations read and change: variables by interned symbol, an ordered list
 * of name callbacks, an optional private function table and the last error. Names are interned on
 * the way in, so lookups compare symbols rather than text. The parsing and evaluating members are
 * defined in evaluator.cpp and report failures through SetErrorMessage.
 */
#include "expr/parser/context.hpp"

#include <algorithm>

#include "expr/builtins/builtins.hpp"
#include "expr/functions/messages.hpp"
#include "expr/parser/symbol_table.hpp"

namespace quarion {

using MathParser_NS::SymbolTable;

MathParserImplementation::MathParserImplementation(bool units_mode, TextOrigin origin)
    : units_mode_(units_mode), origin_(origin) {
  RegisterBuiltins();
}

void MathParserImplementation::SetErrorMessage(std::string_view message) {
  error_message_ = message;
  has_error_ = true;
}

void MathParserImplementation::ResetError() {
  // The failed text and position stay as they were, so they mean something only while has_error_
  // is set.
  error_message_.clear();
  has_error_ = false;
}

void MathParserImplementation::SetVariable(MathValue value, std::string_view name) {
  StoreSymbolValue(variables_, SymbolTable().InternSymbol(name), std::move(value));
}

ValuePtr MathParserImplementation::GetVariableValue(std::string_view name) const {
  const MathValue* value = FindSymbolValue(SymbolTable().InternSymbol(name));
  return value ? MakeValue(*value) : nullptr;
}

// The pointer leads into the variable table itself, so it must not be held across changes to the
// variables. GetVariableValue copies the value for callers who need to keep it.
const MathValue* MathParserImplementation::FindSymbolValue(Symbol symbol) const {
  const auto entry = variables_.find(symbol);
  return entry == variables_.end() || entry->second.IsEmpty() ? nullptr : &entry->second;
}

// Asking for an unknown name adds an empty entry, which FindSymbolValue still reports as no value.
MathValue& MathParserImplementation::GetStoredVariable(std::string_view name) {
  return GetSymbolValue(SymbolTable().InternSymbol(name));
}

void MathParserImplementation::SetSymbolValueByName(std::string_view name,
                                                    std::span<const double> numbers) {
  const std::span<double> stored = GetStoredVariable(name).elements();
  // The shorter side sets the count: two numbers written to a three-element variable leave the
  // third as it was, and surplus numbers are dropped.
  std::copy_n(numbers.begin(), std::min(numbers.size(), stored.size()), stored.begin());
}

void MathParserImplementation::SetSymbolValueByName(std::string_view name, std::string_view text) {
  MathValue& stored = GetStoredVariable(name);
  if (stored.IsStrings()) stored.SetContents(MathValue::String(std::string(text)));
}

void MathParserImplementation::ClearLocalVariables() {
  std::erase_if(variables_, [](const auto& entry) { return !entry.second.global(); });
}

void MathParserImplementation::AddGetFunc(GetFunc function) {
  if (function) AddCallback({function, nullptr});
}

void MathParserImplementation::AddGetFunc(std::shared_ptr<ParserGetFuncObject> object) {
  if (object) AddCallback({nullptr, std::move(object)});
}

void MathParserImplementation::CopyGetFuncs(const MathParserImplementation& other) {
  // Copying from the context itself is harmless: each callback is already held, so nothing is
  // appended during the loop.
  for (const Callback& callback : other.callbacks_) AddCallback(callback);
}

void MathParserImplementation::AddCallback(const Callback& callback) {
  if (std::ranges::count(callbacks_, callback) == 0) callbacks_.push_back(callback);
}

// Adding a callback that is already held appends nothing, so a caller who pairs an add with this
// removal must compare GetGetFuncCount before and after the add.
void MathParserImplementation::RemoveLastGetFunc() {
  if (!callbacks_.empty()) callbacks_.pop_back();
}

ValuePtr MathParserImplementation::AskGetFuncs(std::string_view name) const {
  // By index and by copy, since a callback may itself evaluate and so change the list.
  for (std::size_t i = 0; i < callbacks_.size(); ++i) {
    // The copy shares ownership of the object, which therefore outlives its own Resolve even if
    // that call removes it from the list.
    const auto [function, object] = callbacks_[i];
    if (ValuePtr value = function ? function(name) : object->Resolve(name)) return value;
  }
  return nullptr;
}

const FunctionRecord* MathParserImplementation::FindFunction(std::string_view name) const {
  return quarion::FindFunction(name, own_functions_.get());
}

std::vector<const FunctionRecord*> MathParserImplementation::ListFunctions() const {
  return quarion::ListFunctions(own_functions_.get());
}

void MathParserImplementation::EnableLocalFunctionTable(bool enabled) {
  // Enabling twice keeps the functions already registered; disabling destroys the table along with
  // them.
  if (enabled == HasOwnFunctionTable()) return;
  own_functions_ = enabled ? std::make_unique<FunctionTable>() : nullptr;
}

void MathParserImplementation::ClearLocalFunctionTable() {
  if (own_functions_) own_functions_->Clear();
}

bool MathParserImplementation::RegisterLocalFunction(std::string_view name,
                                                     BuiltinFunction function, int argument_count) {
  return own_functions_ && own_functions_->Add({name, function, argument_count});
}

bool MathParserImplementation::IsQuiet() const {
  return printing_suppressed_ || !HasMessageCallback();
}

}  // namespace quarion
