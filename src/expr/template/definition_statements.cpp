// Macros, functions, parameters, included files, and registrations beyond the template.

#include "expr/functions/include_path.hpp"
#include "expr/template/extensions.hpp"
#include "expr/template/filler.hpp"
#include "expr/template/template_function.hpp"
#include "expr/values/function_error.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::templates {
namespace {

void Offer(const TemplateExtensions::Service& service, const std::optional<std::string>& path) {
  if (service && path) service(*path);
}

}  // namespace

std::vector<std::string> FillerImplementation::ParseMacroParameters() {
  constexpr std::string_view kNotClosed = "')' expected after DEFINE statement";
  std::vector<std::string> names;
  for (bool separated = true; !cursor_.Accept(')'); separated = cursor_.Accept(',')) {
    if (cursor_.AtEnd()) Fail(kNotClosed);
    if (!separated || !cursor_.AtLetter()) {
      AddError(separated ? "illegal paramter name in macro definition"
                         : "illegal parameter specification in macro definition");
      Fail(kNotClosed);
    }
    names.emplace_back(cursor_.ReadWord());
  }
  return names;
}

// Like `undef`, `def` and `parameter`, this acts even while suppressed.
void FillerImplementation::Define() {
  const std::string name(ExpectName("illegal macro name"));
  Expect('(', "'(' expected in DEFINE statement");
  if (name == "header" || name == "footer") settings_.page_marker = 0;
  std::vector<std::string> parameters = ParseMacroParameters();
  Expect('}', "'}' expected after DEFINE statement");

  // The body keeps the '{' before the closing word, and so ends inside a block.
  constexpr std::string_view kEnd = "enddefine";
  const std::size_t length = cursor_.Rest().find(kEnd);
  if (length == std::string_view::npos) Fail("{enddefine} not found in file");
  settings_.macros[name] = {std::move(parameters), std::string(cursor_.Rest().substr(0, length))};
  cursor_.Advance(length + kEnd.size());
  Expect('}', "'}' expected after ENDDEFINE statement");
  in_block_ = false;
}

void FillerImplementation::Undef() {
  settings_.macros.erase(std::string(ExpectName("illegal macro name")));
}

void FillerImplementation::CallMacro(const MacroDefinition& macro) {
  cursor_.Advance();
  std::vector<std::string_view> arguments;
  while (!cursor_.Accept(')')) {
    if (cursor_.AtEnd()) FailQuietly("unexpected end of file");
    arguments.push_back(cursor_.ReadExpression());
    if (arguments.size() > macro.parameters.size())
      FailQuietly("too many parameters passed to macro");
    if (arguments.back().empty()) FailQuietly("syntax error in parameter list");
    cursor_.Accept(',');
  }
  Expect('}', "'}' expected after macro call");
  in_block_ = false;
  if (!Suppressed()) PushText(macro.Expand(arguments), false);
}

/// A function without arguments that its bare name calls.
void FillerImplementation::Def() {
  const std::string_view name = ExpectName("illegal definition name");
  Expect('=', "'=' expected in DEF statement");
  cursor_.SkipSpace();
  RegisterTemplateFunction({.name = std::string(name),
                            .parameters = {},
                            .body = Printf("{\nreturn %s\n}", Trim(cursor_.ReadExpression())),
                            .is_def = true});
}

void FillerImplementation::Function() {
  const auto read_brackets = [this](char opener, std::string_view message) {
    cursor_.SkipSpace();
    if (cursor_.Peek() != opener) Fail(message);
    const std::size_t start = cursor_.position();
    cursor_.SkipBrackets(Cursor::Comments::kRunToLineEnd);
    return cursor_.Since(start);
  };
  CalqoraFunctionDefinition definition;
  definition.name = ExpectName("bad function name in FUNCTION statement");
  const std::string_view list = read_brackets('(', "'(' expected in FUNCTION statement");
  definition.body = read_brackets('{', "'{' expected in FUNCTION statement");

  std::vector<std::string>& parameters = definition.parameters;
  kdSplitString(list, parameters, "(), \t\r\n");
  if (!parameters.empty() && parameters.back() == "...") parameters.pop_back();
  if (!Suppressed()) RegisterTemplateFunction(std::move(definition));
}

/// parameter(name, label, default, lowest, highest), or any list of choices after a quoted default.
void FillerImplementation::Parameter() {
  constexpr std::string_view kNoComma = "',' expected in PARAMETER statement";
  const auto next_item = [&] {
    Expect(',', kNoComma);
    cursor_.SkipSpace();
    return cursor_.ReadExpression();
  };
  if (!cursor_.Accept('(')) return;
  const std::string_view name = cursor_.ReadWord();
  next_item();
  const std::string_view default_text = next_item();
  if (default_text.starts_with('"')) {
    for (cursor_.SkipSpace(); cursor_.Peek() == ','; cursor_.SkipSpace()) next_item();
  } else {
    next_item();
    next_item();
  }
  Expect(')', "')' expected in PARAMETER statement");

  const ValuePtr value = evaluator_.Evaluate(default_text);
  // A default that fails is 0, and fails neither the run nor the call that started it.
  evaluator_.ResetError();
  ResetFunctionError();
  if (!evaluator_.GetVariableValue(name))
    evaluator_.SetVariable(value ? *value : MathValue(0), name);
}

void FillerImplementation::Path() {
  if (auto directory = TextArgument("string value required in PATH statement")) {
    TemplateIncludePath().push_back(std::move(*directory));
  }
}

/// The rest of the block goes on when the file ends. False when no file was entered.
bool FillerImplementation::PushIncludeFile(std::string_view wrong_type) {
  const std::optional<std::string> name = TextArgument(wrong_type);
  if (!name) return false;
  line_has_statement_ = line_has_output_ = false;
  const std::optional<std::string> path = FindIncludeFile(*name);
  if (!path) Fail("The file \"" + *name + "\" is not in the include path");
  const std::optional<std::string> text = ReadWholeFile(*path);
  if (!text) {
    AddError("file not found:  " + *path);
    return false;
  }
  PushText(*text, true);
  return true;
}

void FillerImplementation::Include() {
  PushIncludeFile("string value required in INCLUDE statement");
}

/// Reads a file as if it stood between the braces.
void FillerImplementation::ReadFill() {
  if (!PushIncludeFile("string value required in READFILL statement")) return;
  in_block_ = line_has_statement_ = line_has_output_ = true;
}

void FillerImplementation::RegisterExternalFunction() {
  const auto text = [this](std::string_view wrong_type) {
    const ValuePtr value = Evaluate();
    if (Suppressed()) return std::string();
    if (!value || value->strings().empty()) Fail(wrong_type);
    return value->strings()[0];
  };
  Expect('(', "'(' expected in registerexternalfunction statement");
  const std::string name = text("function name expected in registerexternalfunction statement");
  Expect(',', "',' expected in REGISTEREXTERNALFUNCTION statement");
  const std::string path = text("path name expected in REGISTEREXTERNALFUNCTION statement");
  Expect(')', "')' expected in REGISTEREXTERNALFUNCTION statement");

  const auto& service = GetTemplateExtensions().register_external_function;
  if (Suppressed() || !service) return;
  service(name, path);
  TemplateText::NoteFunctionsChanged();
}

void FillerImplementation::RegisterExternalReader() {
  Offer(GetTemplateExtensions().register_external_reader,
        TextArgument("string value expected in registerexternalreader statement"));
}

void FillerImplementation::RegisterImportTemplate() {
  Offer(GetTemplateExtensions().register_import_template,
        TextArgument("string value expected in registerimporttemplate statement"));
}

void FillerImplementation::RegisterSharedReader() {
  Offer(GetTemplateExtensions().register_shared_reader,
        TextArgument("string value expected in registersharedreader statement"));
}

}  // namespace quarion::templates
