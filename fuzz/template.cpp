// A template as a deck or a result file would carry it, filled with no right to run programs. Its
// output statements may create files: they go to the scratch folder, the run's working folder.

#include "expr/template/filler.hpp"
#include "fuzz_support.hpp"
#include "quarion/math_parser.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quarion::fuzz::UseBundledConfiguration();
  const std::string& folder = quarion::fuzz::Scratch().Path();
  if (folder.empty() || chdir(folder.c_str()) != 0) return 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quarion::MathParser parser(/*units_mode=*/false, quarion::TextOrigin::kInputFile);
  quarion::templates::TemplateSettings settings;
  quarion::templates::FillerImplementation::Fill(
      std::make_shared<quarion::templates::TemplateText>(
          std::string(reinterpret_cast<const char*>(data), size)),
      parser.GetImplementation(), settings);
  return 0;
}
