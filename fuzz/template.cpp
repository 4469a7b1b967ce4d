// A template as a deck or a result file would carry it, filled with no right to run programs. Its
// output statements may create files: they go to the scratch folder, the run's working folder.
//
// An input with a line "%%data" is an import template over the lines before it, offered the
// lines after it as a result file: claimed, its table of contents built and every request read.

#include <string_view>

#include "expr/template/filler.hpp"
#include "fuzz_support.hpp"
#include "quarion/math_parser.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/import/import_template.hpp"
#include "results/import/template_reader.hpp"

namespace {

constexpr std::string_view kDataLine = "\n%%data\n";

void ReadThroughImportTemplate(std::string_view text, std::string_view data) {
  namespace results = quarion::results;
  const quarion::fuzz::ScratchFolder& scratch = quarion::fuzz::Scratch();
  const auto bytes = [](std::string_view view) {
    return reinterpret_cast<const std::uint8_t*>(view.data());
  };
  const std::unique_ptr<results::ImportTemplate> t =
      results::ParseImportTemplate(scratch.Write("import.tpl", bytes(text), text.size()));
  if (t == nullptr) return;
  results::VectorFileControl control(0);
  control.fileName = scratch.Write("curves.txt", bytes(data), data.size());
  results::SetCurrentControlObject(&control);
  if (!results::ClaimWithTemplate(control, *t)) return;
  for (std::uint32_t dt = 0; dt < control.requestCounts.size(); ++dt) {
    for (std::uint32_t req = 0; req < control.requestCounts[dt]; ++req) {
      control.MarkAllComponents(dt, req);
    }
  }
  results::ReadTemplateResults(control);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quarion::fuzz::UseBundledConfiguration();
  const std::string& folder = quarion::fuzz::Scratch().Path();
  if (folder.empty() || chdir(folder.c_str()) != 0) return 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const std::size_t cut = input.find(kDataLine); cut != std::string_view::npos) {
    ReadThroughImportTemplate(input.substr(0, cut + 1), input.substr(cut + kDataLine.size()));
    return 0;
  }
  quarion::MathParser parser(/*units_mode=*/false, quarion::TextOrigin::kInputFile);
  quarion::templates::TemplateSettings settings;
  quarion::templates::FillerImplementation::Fill(
      std::make_shared<quarion::templates::TemplateText>(std::string(input)),
      parser.GetImplementation(), settings);
  return 0;
}
