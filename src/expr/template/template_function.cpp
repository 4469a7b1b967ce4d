#include "expr/template/template_function.hpp"

#include <map>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/functions/messages.hpp"
#include "expr/parser/symbol_table.hpp"
#include "expr/template/filler.hpp"
#include "runtime/text/format.hpp"

namespace quarion::templates {
namespace {

using builtins::ExpectCount;

std::string ExtraArgumentName(int index) { return Printf("@arg%d", index); }

ValuePtr Argv(FunctionArgs& args) {
  ExpectCount(args, 1);
  const int index = builtins::IntArgument(args, 0, "Argument index expected");
  ValuePtr value = GetCurrentMathParserImplementation()->GetVariableValue(ExtraArgumentName(index));
  builtins::Require(value != nullptr, "Too few arguments passed to function");
  return value;
}

ValuePtr Global(FunctionArgs& args) {
  ExpectCount(args, 1);
  args[0].set_global(true);
  return args.Take(0);
}

/// Gives an evaluator "pi", and what the calling evaluator knows beside its variables.
void InheritFromCaller(MathParserImplementation& evaluator) {
  evaluator.AddGetFunc(MakePiConstant);
  const MathParserImplementation* caller = GetCurrentMathParserImplementation();
  if (caller == nullptr) return;
  if (caller->options().share_callbacks) evaluator.CopyGetFuncs(*caller);
  if (caller->IsErrorPrintingSuppressed()) evaluator.SuppressErrorPrinting();
}

/// Each call has variables and a run of its own, so a function may call itself.
class TemplateFunction final : public FunctionBackend {
 public:
  TemplateFunction(std::vector<std::string> parameters, std::shared_ptr<TemplateText> body)
      : parameters_(std::move(parameters)), body_(std::move(body)) {}

  ValuePtr Call(const FunctionRecord& record, FunctionArgs& args) override {
    builtins::Require(args.size() >= parameters_.size(),
                      "Wrong number of arguments to Calqora function \"" + record.name + '"');
    MathParserImplementation evaluator(true);
    InheritFromCaller(evaluator);
    evaluator.EnableLocalFunctionTable(true);
    evaluator.RegisterLocalFunction("argv", Argv, 1);
    evaluator.RegisterLocalFunction("global", Global, 1);
    for (std::size_t i = 0; i < args.size(); ++i) {
      const bool declared = i < parameters_.size();
      evaluator.SetVariable(std::move(args[i]),
                            declared ? parameters_[i] : ExtraArgumentName(i - parameters_.size()));
    }
    evaluator.SetVariable(MathValue(static_cast<double>(args.size() - parameters_.size())), "argc");

    // A function that declares no units works on plain numbers, and so do the calls in its body.
    using MathParser_NS::UnitsSuppression;
    const bool ignores_units =
        record.units_rule == UnitsRule::kNone && record.argument_units.empty();
    const UnitsSuppression suppression(ignores_units || UnitsSuppression::IsOn());
    FillResult result = FillerImplementation::Fill(body_, evaluator, settings_);
    if (result.return_value && !evaluator.HasError()) return std::move(result.return_value);
    SetFunctionError((evaluator.HasError() ? evaluator.GetErrorMessage() : "error") +
                     " in function " + record.name);
    return MakeValue();
  }

 private:
  std::vector<std::string> parameters_;
  std::shared_ptr<TemplateText> body_;
  TemplateSettings settings_;
};

/// The latest definition of a name.
struct Registration {
  // The compiled body of a recursive function holds the function, which holds the body.
  ~Registration() { body->ClearCache(); }

  CalqoraFunctionDefinition definition;
  std::shared_ptr<TemplateText> body;
  std::weak_ptr<FunctionRecord> record = {};
};

/// The errors of a run as one message: its lines without their CR LF.
std::string FillFailure(std::string_view errors) {
  std::string message = "Error in FILL function:";
  for (std::size_t start = 0; start < errors.size();) {
    std::size_t end = errors.find("\r\n", start);
    if (end == std::string_view::npos) end = errors.size();
    message.append("\n").append(errors.substr(start, end - start));
    start = end + 2;
  }
  return message;
}

/// Expands a template over a copy of the caller's variables. A run that fails fails the call, so
/// that the text it left is never taken for a whole one.
ValuePtr Fill(FunctionArgs& args) {
  ExpectCount(args, 1);
  std::string& text = builtins::TextArgument(args, 0, "String expected in FILL function");
  const MathParserImplementation& caller = *GetCurrentMathParserImplementation();
  MathParserImplementation evaluator(caller.GetModeFlag());
  InheritFromCaller(evaluator);
  evaluator.CopyVariablesFrom(caller);
  TemplateSettings settings;
  FillResult result =
      FillerImplementation::Fill(std::make_shared<TemplateText>(text), evaluator, settings);
  if (!result.errors.empty()) builtins::Fail(FillFailure(result.errors));
  text = std::move(result.output);
  return args.Take(0);
}

constexpr BuiltinSpec kFunctions[] = {
    TrustedOnly({"fill", Fill, 1}),
};

}  // namespace

void RegisterTemplateFunction(CalqoraFunctionDefinition definition) {
  static std::map<std::string, std::unique_ptr<Registration>> registrations;
  std::unique_ptr<Registration>& latest = registrations[definition.name];
  if (const FunctionRecord* current = FindFunction(definition.name); latest && current) {
    if (latest->definition == definition && latest->record.lock().get() == current) return;
    ReportMessage("Overwriting calqora function " + definition.name);
  }
  const auto body = std::make_shared<TemplateText>(definition.body);
  const auto record = MakeUserFunction(
      FunctionKind::kTemplate, definition.name, static_cast<int>(definition.parameters.size()),
      std::make_unique<TemplateFunction>(definition.parameters, body));
  record->is_def = definition.is_def;
  RegisterUserFunction(record);
  latest.reset(new Registration{std::move(definition), body, record});
  TemplateText::NoteFunctionsChanged();
}

}  // namespace quarion::templates

void quarion::builtins::RegisterTemplates() { RegisterFunctions(templates::kFunctions); }
