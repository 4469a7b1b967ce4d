#pragma once

#include <functional>
#include <string>

#include "descriptor/kernel/qualified_type.hpp"

namespace quarion {

/// A descriptor's mention of a keyword kind that the hierarchy has yet to declare. The kernel
/// resolves it when it has read the whole hierarchy file.
struct PendingSubtypeRef {
  enum class Kind { kThisSubtype, kOtherSubtypes };

  /// Such as "/MAT/LAW2".
  std::string keyword;
  Kind kind = Kind::kThisSubtype;
  /// Receives each kind that the reference turns out to stand for.
  std::function<void(const KdQualifiedType_t&)> allow;
};

}  // namespace quarion
