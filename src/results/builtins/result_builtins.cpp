#include "results/builtins/result_builtins.hpp"

#include <mutex>

namespace quarion::results {

void RegisterResultBuiltins() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterChannelReads();
    RegisterListQueries();
    RegisterSingleChannelReads();
    RegisterValueLookups();
    RegisterModeShapeComparison();
  });
}

namespace {

// The library's start-up: expressions find the result built-ins from the first evaluation on.
[[maybe_unused]] const bool kRegistered = (RegisterResultBuiltins(), true);

}  // namespace
}  // namespace quarion::results
