#pragma once

#include <string>
#include <vector>

namespace quarion::templates {

/// A function written in the template language.
struct CalqoraFunctionDefinition {
  std::string name;
  std::vector<std::string> parameters;
  std::string body;  ///< From its opening brace.
  bool is_def = false;

  bool operator==(const CalqoraFunctionDefinition&) const = default;
};

/// Makes the function callable from every expression of the process. Replacing an earlier one
/// with another text is reported as a message.
void RegisterTemplateFunction(CalqoraFunctionDefinition definition);

}  // namespace quarion::templates
