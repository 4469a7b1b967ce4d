// An expression as a deck or a result file would carry it: parsed, evaluated, compiled and
// evaluated again, with no right to run programs or write files.

#include "fuzz_support.hpp"
#include "quarion/math_parser.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quarion::fuzz::UseBundledConfiguration();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  quarion::MathParser parser(/*units_mode=*/size % 2 == 1, quarion::TextOrigin::kInputFile);
  parser.Evaluate(text);
  if (auto compiled = parser.CompileExpression(text)) parser.EvaluateExpression(*compiled);
  return 0;
}
