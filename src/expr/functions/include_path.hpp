#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarion {

/// The directories in which templates and "fileopen" look for files, in order. One for the process.
std::vector<std::string>& TemplateIncludePath();

/// The first readable file of that name: in the current directory, else along the include path. A
/// file found the first way adds its directory to the path.
std::optional<std::string> FindIncludeFile(std::string_view name);

}  // namespace quarion
