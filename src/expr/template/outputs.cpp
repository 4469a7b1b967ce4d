#include "expr/template/outputs.hpp"

#include <utility>

#include "runtime/platform/file_system.hpp"
#include "runtime/text/path_text.hpp"

namespace quarion::templates {
namespace {

class TextOutput final : public TemplateOutput {
 public:
  explicit TextOutput(std::string& text) : text_(text) {}
  void Write(std::string_view text) override { text_ += text; }

 private:
  std::string& text_;
};

class FileOutput final : public TemplateOutput {
 public:
  explicit FileOutput(FileStream file) : file_(std::move(file)) {}

  void Write(std::string_view text) override {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), file_.get());
  }
  bool Flush() override { return std::fflush(file_.get()) == 0 && !std::ferror(file_.get()); }

 private:
  FileStream file_;
};

class ScriptOutput final : public TemplateOutput {
 public:
  explicit ScriptOutput(std::function<void(const std::string&)> run) : run_(std::move(run)) {}

  /// Only the template's own line ends count: a value may hold a script of several lines.
  void Write(std::string_view text) override {
    script_ += text;
    if (text == "\r\n") Flush();
  }

  bool Flush() override {
    const std::string script = std::exchange(script_, {});
    if (run_ && !script.empty()) run_(script);
    return true;
  }

 private:
  std::function<void(const std::string&)> run_;
  std::string script_;
};

}  // namespace

std::unique_ptr<TemplateOutput> MakeTextOutput(std::string& text) {
  return std::make_unique<TextOutput>(text);
}

std::unique_ptr<TemplateOutput> MakeFileOutput(const std::string& path, bool append) {
  FileStream file = OpenFile(path_to_forward_slashes(path), append ? "ab" : "wb");
  return file ? std::make_unique<FileOutput>(std::move(file)) : nullptr;
}

std::unique_ptr<TemplateOutput> MakeScriptOutput(std::function<void(const std::string&)> run) {
  return std::make_unique<ScriptOutput>(std::move(run));
}

}  // namespace quarion::templates
