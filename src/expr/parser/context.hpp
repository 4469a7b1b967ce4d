#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expr/functions/registry.hpp"
#include "expr/parser/variable_table.hpp"
#include "quarion/math_parser.hpp"

namespace quarion {

/// A name-resolution callback with a state of its own.
class ParserGetFuncObject {
 public:
  virtual ~ParserGetFuncObject() = default;

  /// Null leaves the name to the next callback.
  virtual ValuePtr Resolve(std::string_view name) = 0;
};

/// One evaluation context, which is what stands behind a `MathParser`: variables, callbacks,
/// private functions, options and the last error. While it evaluates it is the thread's current
/// context. One thread uses it at a time; its evaluations may nest.
class MathParserImplementation {
 public:
  struct Options {
    bool escape_characters = true;  ///< A backslash in a string literal escapes.
    bool template_quotes = false;   ///< Quotes may stand inside a string literal.
    bool assignments_allowed = true;
    bool share_callbacks = true;  ///< Template functions inherit this context's callbacks.
  };

  /// Whatever is evaluated from within untrusted text is untrusted too, whatever `origin` says.
  explicit MathParserImplementation(bool units_mode, TextOrigin origin = TextOrigin::kHost);
  MathParserImplementation(const MathParserImplementation&) = delete;
  MathParserImplementation& operator=(const MathParserImplementation&) = delete;

  // Evaluation, as described for `MathParser`. Nothing is thrown.
  ValuePtr Evaluate(std::string_view text);
  std::unique_ptr<MathParserExpression> CompileExpression(std::string_view text);
  ValuePtr EvaluateExpression(const MathParserExpression& expression);

  /// The text that `Evaluate` or `CompileExpression` is working on; empty at other times.
  std::string_view GetCurrentExpressionText() const { return current_text_; }

  /// Whether the last evaluation assigned to a variable. A template prints only those that did not.
  bool HaveVariablesChanged() const { return variables_changed_; }
  void NoteVariableChange() { variables_changed_ = true; }

  // The error of the last evaluation. Its text and position last until the next failure.
  bool HasError() const { return has_error_; }
  const std::string& GetErrorMessage() const { return error_message_; }
  const std::string& GetFailedExpressionText() const { return failed_text_; }
  ParserCore_NS::Position GetErrorPosition() const { return error_position_; }
  void SetErrorMessage(std::string_view message);
  void ResetError();

  // Variables. One that holds the empty value counts as having none.
  void SetVariable(MathValue value, std::string_view name);
  ValuePtr GetVariableValue(std::string_view name) const;
  const MathValue* FindSymbolValue(Symbol symbol) const;

  /// The variable's own storage, made empty when there is none.
  MathValue& GetSymbolValue(Symbol symbol) { return variables_[symbol]; }
  MathValue& GetStoredVariable(std::string_view name);

  /// Overwrites a numeric variable's numbers and keeps its shape; any other variable stays.
  void SetSymbolValueByName(std::string_view name, std::span<const double> numbers);
  /// Makes a string variable hold the one `text`; any other variable stays.
  void SetSymbolValueByName(std::string_view name, std::string_view text);

  void CopyVariablesFrom(const MathParserImplementation& other) { variables_ = other.variables_; }
  /// Drops all but the global variables.
  void ClearLocalVariables();
  void MoveVariablesIn(VariableTable& table) { MoveVariables(variables_, table); }
  void MoveVariablesOut(VariableTable& table) { MoveVariables(table, variables_); }

  // Name-resolution callbacks, asked in order for a name without value. None is held twice.
  void AddGetFunc(GetFunc function);
  void AddGetFunc(std::shared_ptr<ParserGetFuncObject> object);
  void CopyGetFuncs(const MathParserImplementation& other);
  void RemoveLastGetFunc();
  std::size_t GetGetFuncCount() const { return callbacks_.size(); }
  ValuePtr AskGetFuncs(std::string_view name) const;

  // Functions. The local table, when there is one, is searched before the shared one.
  const FunctionRecord* FindFunction(std::string_view name) const;
  std::vector<const FunctionRecord*> ListFunctions() const;
  bool HasOwnFunctionTable() const { return own_functions_ != nullptr; }
  void EnableLocalFunctionTable(bool enabled);
  void ClearLocalFunctionTable();
  /// False when there is no local table, or the name is taken in it.
  bool RegisterLocalFunction(std::string_view name, BuiltinFunction function, int argument_count);

  bool GetModeFlag() const { return units_mode_; }
  Options& options() { return options_; }
  const Options& options() const { return options_; }
  void SetEscapeCharacters(bool enabled) { options_.escape_characters = enabled; }

  void SuppressErrorPrinting() { printing_suppressed_ = true; }
  void AllowErrorPrinting() { printing_suppressed_ = false; }
  bool IsErrorPrintingSuppressed() const { return printing_suppressed_; }
  /// Printing is suppressed, or no host listens for messages.
  bool IsQuiet() const;

 private:
  class Scope;

  /// Either a function or an object.
  struct Callback {
    GetFunc function = nullptr;
    std::shared_ptr<ParserGetFuncObject> object;
    bool operator==(const Callback&) const = default;
  };

  void AddCallback(const Callback& callback);

  /// Runs one evaluation of `text`, and turns whatever `work` throws into this context's error.
  template <typename Work>
  ValuePtr Run(std::string_view text, Work work);

  void RecordFailure(std::string_view text, const ParserCore_NS::Error& error);
  void DefaultErrorHandler(std::string_view message);

  VariableTable variables_;
  std::vector<Callback> callbacks_;
  std::unique_ptr<FunctionTable> own_functions_;
  Options options_;
  bool units_mode_;
  TextOrigin origin_;
  bool variables_changed_ = false;
  bool printing_suppressed_ = false;

  std::string_view current_text_;
  bool has_error_ = false;
  std::string error_message_;
  std::string failed_text_;
  ParserCore_NS::Position error_position_ = 0;
};

/// The context that is evaluating on this thread; null when none is.
MathParserImplementation* GetCurrentMathParserImplementation();

}  // namespace quarion
