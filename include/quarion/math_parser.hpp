#pragma once

// The expression language for hosts. docs/expressions.md describes the language itself.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "quarion/export.h"
#include "quarion/math_value.hpp"

namespace quarion {

class MathParserImplementation;
struct FunctionRecord;

namespace ParserCore_NS {
class RPN_Visitor;
}

/// Gives a value to a name that is no variable, or null to leave the name to others.
using GetFunc = ValuePtr (*)(std::string_view name);

/// The `GetFunc` that knows "pi", in any letter case.
QUARION_EXPORT ValuePtr MakePiConstant(std::string_view name);

/// Who wrote the texts that a parser is given.
enum class TextOrigin {
  kHost,
  /// A deck or a result file. Such text cannot run programs or scripts, nor write files, unless
  /// QRN_TRUST_INPUT=1 is in the environment.
  kInputFile,
};

/// A parsed expression. It holds no variables, so any parser may evaluate it, any number of times.
class QUARION_EXPORT MathParserExpression {
 public:
  virtual ~MathParserExpression() = default;
  virtual bool Accept(ParserCore_NS::RPN_Visitor& visitor) const = 0;
};

class QUARION_EXPORT BaseMathParser {
 public:
  virtual ~BaseMathParser() = default;
  virtual void AddGetFunc(GetFunc function) = 0;
  virtual ValuePtr Evaluate(std::string_view text) = 0;
};

/// Evaluates expressions over variables of its own, which persist from one evaluation to the next.
/// It is cheap to make, throws nothing for bad text, and is used by one thread at a time.
class QUARION_EXPORT MathParser : public BaseMathParser {
 public:
  /// In units mode, calls convert their arguments to the units that the function expects.
  explicit MathParser(bool units_mode = false, TextOrigin origin = TextOrigin::kHost);
  ~MathParser() override;

  /// Callbacks are asked in the order in which they were added.
  void AddGetFunc(GetFunc function) override;

  /// Stores a copy of `value`.
  void SetVariable(const MathValue& value, std::string_view name);
  void SetVariable(double number, std::string_view name);

  /// A copy of the variable's value; null when it has none.
  ValuePtr GetVariableValue(std::string_view name) const;

  /// Null after an error, and when a function gave no value: `HasError` tells the two apart.
  ValuePtr Evaluate(std::string_view text) override;

  /// Parses once what will be evaluated often. Null after an error, and for a blank text.
  std::unique_ptr<MathParserExpression> CompileExpression(std::string_view text);

  /// Null after an error, and when a function gave no value.
  ValuePtr EvaluateExpression(const MathParserExpression& expression);

  /// Whether the last evaluation, or a compilation since, failed.
  bool HasError() const;
  const std::string& GetErrorMessage() const;

  /// Where the last failure was, counted from 0 at the text's first non-blank character.
  std::int64_t GetErrorPosition() const;

  /// A function that all parsers share, or null.
  const FunctionRecord* FindFunction(std::string_view name) const;

  /// What `SetScriptHost` gave for this thread, or null.
  static void* GetScriptHost();

  /// For the library's own use.
  MathParserImplementation& GetImplementation() const { return *implementation_; }

 private:
  std::unique_ptr<MathParserImplementation> implementation_;
};

}  // namespace quarion
