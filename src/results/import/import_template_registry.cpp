#include "results/import/import_template_registry.hpp"

#include <fstream>

#include "expr/functions/host_hooks.hpp"
#include "expr/template/extensions.hpp"

namespace quarion::results {

ImportTemplateRegistry& ImportTemplateRegistry::Instance() {
  static ImportTemplateRegistry registry;
  return registry;
}

const ImportTemplate* ImportTemplateRegistry::Register(const std::string& file_name) {
  if (!IsReaderExtensionGateOpen()) return nullptr;
  if (!std::ifstream(file_name, std::ios::binary)) return nullptr;
  templates_.push_back(ParseImportTemplate(file_name));
  extensions_.emplace_back();
  return templates_.back().get();
}

void InstallImportTemplateServices() {
  templates::GetTemplateExtensions().register_import_template = [](const std::string& name) {
    ImportTemplateRegistry::Instance().Register(name);
  };
}

namespace {
[[maybe_unused]] const bool kServicesInstalled = (InstallImportTemplateServices(), true);
}  // namespace

}  // namespace quarion::results
