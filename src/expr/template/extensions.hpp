#pragma once

#include <functional>
#include <string>

namespace quarion::templates {

/// What statements ask of the bridges and the result readers, which install these when they
/// register their built-ins. A statement whose service is missing does nothing.
struct TemplateExtensions {
  using Service = std::function<void(const std::string&)>;

  Service run_tcl;
  Service run_python;
  std::function<void(const std::string& name, const std::string& path)> register_external_function;
  Service register_external_reader;
  Service register_import_template;
  Service register_shared_reader;
};

inline TemplateExtensions& GetTemplateExtensions() {
  static TemplateExtensions extensions;
  return extensions;
}

}  // namespace quarion::templates
