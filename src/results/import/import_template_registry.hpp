#pragma once

#include <memory>
#include <string>
#include <vector>

#include "results/import/import_template.hpp"

namespace quarion::results {

/// The import templates registered in this process, in registration order. Nothing leaves it:
/// a template whose parse failed stays registered, and the template reader skips it.
class ImportTemplateRegistry {
 public:
  static ImportTemplateRegistry& Instance();

  /// What `registerimporttemplate` does with its file name: when the file can be opened, parses
  /// it and keeps the template (with an empty extension pattern beside it); otherwise nothing,
  /// without a message. A template only reads, so neither the host's reader gate nor trusted
  /// input is asked for. The template, or null.
  const ImportTemplate* Register(const std::string& file_name);

  const std::vector<std::unique_ptr<ImportTemplate>>& templates() const { return templates_; }
  const std::vector<std::string>& extension_patterns() const { return extensions_; }

 private:
  std::vector<std::unique_ptr<ImportTemplate>> templates_;
  std::vector<std::string> extensions_;
};

/// Lets the template statement `registerimporttemplate` register templates, and installs the
/// template reader in the reader table.
void InstallImportTemplateServices();

}  // namespace quarion::results
