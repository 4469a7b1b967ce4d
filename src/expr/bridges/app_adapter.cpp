#include "expr/bridges/app_adapter.hpp"

#include "runtime/platform/child_process.hpp"
#include "runtime/platform/environment.hpp"

namespace quarion {
namespace {

std::optional<int> Run(std::vector<std::string> words, bool wait) {
  const auto child = ChildProcess::Start({.words = std::move(words)});
  if (!child) return std::nullopt;
  if (wait) return child->Wait();
  child->Detach();
  return 0;
}

/// So that no name is taken for an option.
std::string AsOperand(const std::string& path) {
  return path.starts_with('-') ? "./" + path : path;
}

}  // namespace

std::optional<int> ZwAppAdapter::RunProcess(const std::string& command_line, bool wait) {
  return Run({"/bin/sh", "-c", "--", command_line}, wait);
}

int ZwAppAdapter::OpenDocument(const std::string& path) {
  return Run({"xdg-open", AsOperand(path)}, true) == 0 ? 0 : OpenInBrowser(path);
}

int ZwAppAdapter::OpenInBrowser(const std::string& document) {
  return Run({FindEnvironment("BROWSER").value_or("x-www-browser"), AsOperand(document)}, false)
             ? 0
             : 1;
}

}  // namespace quarion
