#pragma once

#include <cstdint>

namespace quarion::sdiD2Q {

/// What a host may tell the sets-to-groups step of the model that it will hand the sets to. The
/// library implements none.
class GroupUsageQuery {
 public:
  virtual ~GroupUsageQuery() = default;
  /// False when the query cannot answer. Otherwise `used` tells whether some entity refers to a
  /// group of that entity type and id; it is false on the call.
  virtual bool IsGroupUsed(int32_t entity_type, uint32_t id, bool& used) = 0;
};

}  // namespace quarion::sdiD2Q
