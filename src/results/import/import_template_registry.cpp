#include "results/import/import_template_registry.hpp"

#include <algorithm>
#include <fstream>

#include "expr/template/extensions.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/import/template_reader.hpp"
#include "results/import/template_reader_state.hpp"

namespace quarion::results {

ImportTemplateRegistry& ImportTemplateRegistry::Instance() {
  static ImportTemplateRegistry registry;
  return registry;
}

const ImportTemplate* ImportTemplateRegistry::Register(const std::string& file_name) {
  if (!std::ifstream(file_name, std::ios::binary)) return nullptr;
  templates_.push_back(ParseImportTemplate(file_name));
  extensions_.emplace_back();
  NoteResultReadersChanged();
  return templates_.back().get();
}

void InstallImportTemplateServices() {
  templates::GetTemplateExtensions().register_import_template = [](const std::string& name) {
    ImportTemplateRegistry::Instance().Register(name);
  };
  ResultReaders& readers = GetResultReaders();
  readers.try_templates = TryImportTemplates;
  readers.template_request_by_id = FindTemplateRequestById;
  readers.template_table_value = [](const VectorFileControl& control, std::uint32_t row,
                                    std::uint32_t column) -> std::uint32_t {
    const TemplateReaderState* state = GetTemplateReaderState(control);
    if (state == nullptr || row >= 2 || column >= 3) return 0;
    return static_cast<std::uint32_t>(state->import_template().sortTable[row][column]);
  };
  readers.template_has_extension = [](const std::string& extension) {
    const auto& patterns = ImportTemplateRegistry::Instance().extension_patterns();
    return std::find(patterns.begin(), patterns.end(), extension) != patterns.end();
  };
  readers.read[static_cast<std::size_t>(ReaderKind::kTemplate)] = ReadTemplateResults;
}

namespace {
[[maybe_unused]] const bool kServicesInstalled = (InstallImportTemplateServices(), true);
}  // namespace

}  // namespace quarion::results
