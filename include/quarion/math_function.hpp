#pragma once

// What a host needs to add functions to the expression language and to receive its messages.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quarion/export.h"
#include "quarion/math_value.hpp"

namespace quarion {

/// The arguments of one call, counted from 0. They belong to this call alone, so a function may
/// change them, and may take one to keep it or to return it. The caller releases the others.
class FunctionArgs {
 public:
  FunctionArgs() = default;
  /// No value may be null. `variables` is either empty or has one name for each value.
  explicit FunctionArgs(std::span<ValuePtr> values,
                        std::span<const std::string_view> variables = {})
      : values_(values), variables_(variables) {}

  std::size_t size() const { return values_.size(); }
  /// An argument that has not been taken.
  MathValue& operator[](std::size_t index) const { return *values_[index]; }
  ValuePtr Take(std::size_t index) { return std::move(values_[index]); }

  /// The variable that an argument was written as. Empty for any other expression, and for every
  /// argument of a function that is not registered as taking names.
  std::string_view VariableName(std::size_t index) const {
    return index < variables_.size() ? variables_[index] : std::string_view();
  }

 private:
  std::span<ValuePtr> values_;
  std::span<const std::string_view> variables_;
};

/// A function of the language. It checks its own arguments, and fails by throwing FunctionFailure
/// or by calling SetFunctionError. A null result without an error means that it has no value.
using BuiltinFunction = ValuePtr (*)(FunctionArgs& args);

/// Fails the evaluation that runs on this thread. The first error of an evaluation wins.
QUARION_EXPORT void SetFunctionError(std::string_view text);

/// Adds a function for every parser of the process. False when the name, in any case, is taken.
/// The argument count is only listed; it is not enforced.
QUARION_EXPORT bool RegisterFunction(std::string_view name, BuiltinFunction function,
                                     int argument_count);

/// Declares the unit that each argument of a registered function expects ("" for none).
QUARION_EXPORT void SetArgumentUnits(std::string_view name, std::vector<std::string> units);

/// Receives the texts that otherwise go to standard error. The level is 0 for an error, 1 for a
/// warning, 2 for a message and 3 for an annotation. The text lives only during the call.
using MessageCallback = void (*)(int level, const char* text);

/// Installs a callback, or none, and returns the one before.
QUARION_EXPORT MessageCallback SetMessageCallback(MessageCallback callback);

}  // namespace quarion
