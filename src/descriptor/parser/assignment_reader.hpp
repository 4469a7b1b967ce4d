#pragma once

#include <string>

#include "descriptor/format/assignment.hpp"

namespace quarion {

class KdDescriptorParser_t;

/// Reads the rest of an ASSIGN card: `(target, value [, IMPORT | EXPORT]);`.
Assignment readAssignment(KdDescriptorParser_t& parser);

/// Decides what `text`, a value without blanks such as "_ADD(A,2.5)", computes, and checks its
/// arguments against the parser's descriptor. `target` is 0 for a name that is no attribute.
Assignment buildAssignment(KdDescriptorParser_t& parser, int target, std::string text,
                           AssignDirection direction = AssignDirection::kImport);

}  // namespace quarion
