#include "expr/builtins/builtins.hpp"

#include <mutex>

#include "expr/builtins/families.hpp"
#include "expr/functions/registry.hpp"

namespace quarion {

void RegisterBuiltins() {
  static std::once_flag once;
  std::call_once(once, [] {
    builtins::RegisterElementwise();
    builtins::RegisterScalarMath();
    builtins::RegisterOrderStatistics();
    builtins::RegisterWholeValue();
    builtins::RegisterStatistics();
    builtins::RegisterCalculus();
    builtins::RegisterInterpolation();
    builtins::RegisterCurveFeatures();
    builtins::RegisterLinearAlgebra();
    builtins::RegisterFitting();
    builtins::RegisterSpectra();
    builtins::RegisterFilters();
    builtins::RegisterRotation();
    builtins::RegisterShortTime();
    builtins::RegisterSegmentCentres();
    builtins::RegisterText();
    builtins::RegisterConstruction();
    builtins::RegisterVariables();
    builtins::RegisterFiles();
    builtins::RegisterSystem();
    builtins::RegisterTemplates();
    builtins::RegisterBridges();
    builtins::RegisterRetired();
  });
}

bool RegisterFunction(std::string_view name, BuiltinFunction function, int argument_count) {
  RegisterBuiltins();  // Their names are taken even before the first parser is made.
  return function != nullptr && RegisterSharedFunction({name, function, argument_count});
}

}  // namespace quarion
