#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quarion::templates {

/// Where a template's text goes.
class TemplateOutput {
 public:
  virtual ~TemplateOutput() = default;
  virtual void Write(std::string_view text) = 0;

  /// Hands on what is held back. False when any text could not be written.
  virtual bool Flush() { return true; }
};

/// Appends to `text`, which must outlive the output.
std::unique_ptr<TemplateOutput> MakeTextOutput(std::string& text);

/// Null when the file cannot be opened.
std::unique_ptr<TemplateOutput> MakeFileOutput(const std::string& path, bool append);

/// Runs each completed line, and whatever is left at a flush, as a script.
std::unique_ptr<TemplateOutput> MakeScriptOutput(std::function<void(const std::string&)> run);

}  // namespace quarion::templates
