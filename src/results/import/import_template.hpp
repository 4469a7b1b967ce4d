#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "expr/regex/regex_pattern.hpp"
#include "results/import/import_operations.hpp"

namespace quarion::results {

/// A registered import template: its settings and its three programs, built once from the
/// template file and not changed afterwards.
struct ImportTemplate {
  enum ErrorState : std::int32_t { kNoError = 0, kIoError = 1, kParseError = 2, kRuntimeError = 3 };

  std::string requestLabel = "Request";
  std::string componentLabel = "Component";
  /// The last word token read, shown in messages.
  std::string token;
  std::string fileName;
  std::optional<std::string> timeName;
  std::string manglePattern;
  std::unique_ptr<RegexPattern> demanglePattern;
  std::string demangleText;
  /// Newest first: the variable declared last has index 0.
  std::vector<std::string> variables;
  std::int32_t variableCount = 0;
  bool longNames = false;
  std::int32_t layout = 0;  ///< 18 after `assume linear`
  std::int32_t errorState = kNoError;
  /// Row 0 axis x, row 1 axis y; columns types, requests, components.
  std::array<std::array<std::int32_t, 3>, 2> sortTable{};
  ImportProgram headerProgram;
  ImportProgram recordProgram;
  ImportProgram requestProgram;

  /// The index of the newest variable of that name, −1 when none.
  std::int32_t FindVariable(std::string_view name) const;
};

/// Reads a template file into a new template. It always gives one; errorState tells whether the
/// parse succeeded, and the first error, reported through ReportError, ends it.
std::unique_ptr<ImportTemplate> ParseImportTemplate(const std::string& file_name);

const std::string& GetImportTemplateName(const ImportTemplate& import_template);

/// Reports "<kind> Error in '<file>':  " and the message, and sets the error state. The file
/// name is text, never a format.
void ReportTemplateError(ImportTemplate& import_template, std::int32_t kind,
                         const std::string& message);

}  // namespace quarion::results
