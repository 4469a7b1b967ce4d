#include "expr/builtins/builtins.hpp"

#include <mutex>

#include "expr/builtins/families.hpp"

namespace quarion {

void RegisterBuiltins() {
  static std::once_flag once;
  std::call_once(once, [] {
    builtins::RegisterElementwise();
    builtins::RegisterScalarMath();
    builtins::RegisterOrderStatistics();
    builtins::RegisterWholeValue();
    builtins::RegisterRetired();
  });
}

}  // namespace quarion
