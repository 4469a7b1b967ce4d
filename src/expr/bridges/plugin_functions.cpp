#include "expr/bridges/plugin_functions.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "expr/functions/messages.hpp"
#include "expr/parser/context.hpp"

namespace quarion {
namespace {

/// Frees what was handed over with a value.
void Release(CalqoraValue& value) {
  if (value.owned != 0) std::free(value.data);
  value.owned = 0;
}

/// Empty for a type that does not exist.
MathValue MathValueFromValue(const CalqoraValue& value) {
  const auto* numbers = static_cast<const double*>(value.data);
  if (value.data == nullptr) return {};
  if (value.type == CalqoraValue::kScalar) return MathValue(*numbers);
  if (value.type == CalqoraValue::kString) return MathValue::String(static_cast<char*>(value.data));
  if (value.type != CalqoraValue::kMatrix) return {};
  MathValue matrix = MathValue::Matrix(static_cast<std::uint32_t>(value.rows),
                                       static_cast<std::uint32_t>(value.columns));
  std::copy_n(numbers, matrix.elements().size(), matrix.elements().begin());
  return matrix;
}

/// Lends a number, a matrix, or the first text of a list.
std::optional<CalqoraValue> ValueFromMathValue(MathValue& value) {
  if (!value.strings().empty())
    return {{CalqoraValue::kString, 0, 0, 0, value.strings()[0].data()}};
  if (!value.IsNumeric()) return std::nullopt;
  return {{value.IsScalar() ? CalqoraValue::kScalar : CalqoraValue::kMatrix, 0, value.rows(),
           value.columns(), value.elements().data()}};
}

bool HandOver(MathValue& value, CalqoraValue& result) {
  const std::optional<CalqoraValue> lent = ValueFromMathValue(value);
  if (!lent) return false;
  result = *lent;
  if (value.IsScalar()) {
    static thread_local double number;
    result.data = &(number = value.number());
    return true;
  }
  const std::size_t size =
      value.IsMatrix() ? value.elements().size_bytes() : value.strings()[0].size();
  result.data = std::calloc(size + 1, 1);
  result.owned = 1;
  if (result.data != nullptr && size > 0) std::memcpy(result.data, lent->data, size);
  return result.data != nullptr;
}

class CalqoraFunction final : public ICalqoraFunction {
 public:
  explicit CalqoraFunction(const FunctionRecord& record) : record_(record.shared_from_this()) {}

  bool Call(CalqoraValue& result, const std::vector<CalqoraValue>& arguments) override {
    if (GetCurrentMathParserImplementation() == nullptr) return false;
    std::vector<ValuePtr> values;
    for (const CalqoraValue& argument : arguments) {
      values.push_back(MakeValue(MathValueFromValue(argument)));
      if (argument.type != CalqoraValue::kScalar) Release(const_cast<CalqoraValue&>(argument));
    }
    FunctionArgs args(values);
    const ValuePtr value = CallFunction(*record_, args);
    return value && HandOver(*value, result);
  }

 private:
  std::shared_ptr<const FunctionRecord> record_;
};

class CalqoraFunctionManager final : public ICalqoraFunctionManager {
 public:
  bool ListFunctions(std::vector<std::string>& names) override {
    names.clear();
    const MathParserImplementation* evaluator = GetCurrentMathParserImplementation();
    if (evaluator == nullptr) return false;
    for (const FunctionRecord* record : evaluator->ListFunctions()) names.push_back(record->name);
    return true;
  }

  bool FindFunction(ICalqoraFunction** function, const std::string& name) override {
    const MathParserImplementation* evaluator = GetCurrentMathParserImplementation();
    if (const FunctionRecord* record = evaluator ? evaluator->FindFunction(name) : nullptr) {
      functions_.try_emplace(name, *record);
    }
    const auto found = functions_.find(name);
    *function = found == functions_.end() ? nullptr : &found->second;
    return *function != nullptr;
  }

  void ReportError(const std::string& text) override { quarion::ReportError(text); }
  void ReportWarning(const std::string& text) override { quarion::ReportWarning(text); }

  void SetFunctionError(const char* text) override {
    if (text != nullptr && GetCurrentMathParserImplementation()) quarion::SetFunctionError(text);
  }

 private:
  std::map<std::string, CalqoraFunction> functions_;
};

}  // namespace

ValuePtr CallDllEntryPoint(PluginEntryPoint& entry, FunctionArgs& args) {
  static CalqoraFunctionManager manager;
  std::vector<CalqoraValue> arguments;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::optional<CalqoraValue> lent = ValueFromMathValue(args[i]);
    if (!lent) return nullptr;
    arguments.push_back(*lent);
  }
  CalqoraValue result = {};
  const bool answered =
      entry(&result, arguments.size(), arguments.empty() ? nullptr : arguments.data(), &manager);
  ValuePtr value = answered ? MakeValue(MathValueFromValue(result)) : nullptr;
  Release(result);
  for (CalqoraValue& argument : arguments) Release(argument);
  return value;
}

}  // namespace quarion
