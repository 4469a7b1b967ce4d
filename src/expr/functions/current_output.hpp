#pragma once

#include <string_view>

namespace quarion {

/// Where a function's own text goes, such as the report of a fit.
class FunctionOutput {
 public:
  virtual ~FunctionOutput() = default;
  virtual void WriteVerbatim(std::string_view text) = 0;
};

/// The output of this thread; null when there is none, and then reports are dropped.
FunctionOutput* GetCurrentTemplateOutput();

/// Installs an output, or none, and returns the one before. It is not owned.
FunctionOutput* SetCurrentTemplateOutput(FunctionOutput* output);

}  // namespace quarion
