// The default way of starting programs and opening documents, and the host's choice of another.

#include "expr/functions/host_hooks.hpp"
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

ZwAppAdapter* g_installed = nullptr;

}  // namespace

std::optional<int> ZwAppAdapter::RunProcess(const std::string& command_line, bool wait) {
  return Run({"/bin/sh", "-c", "--", command_line}, wait);
}

int ZwAppAdapter::OpenDocument(const std::string& path) {
  return Run({"xdg-open", AsOperand(path)}, true) == 0 ? 0 : OpenInBrowser(path);
}

int ZwAppAdapter::OpenInBrowser(const std::string& document) {
  const std::string browser = FindSetting("BROWSER").value_or("x-www-browser");
  return Run({browser, AsOperand(document)}, false) ? 0 : 1;
}

ZwAppAdapter& GetZwAppAdapter() {
  static ZwAppAdapter* const default_adapter = new ZwAppAdapter;  // never destroyed
  return g_installed != nullptr ? *g_installed : *default_adapter;
}

void SetZwAppAdapter(ZwAppAdapter* adapter) { g_installed = adapter; }

}  // namespace quarion
