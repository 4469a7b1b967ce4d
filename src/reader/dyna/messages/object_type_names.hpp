#pragma once

#include <string>
#include <string_view>

// Display names for the LS-DYNA reader's id pools. Each is empty for a code without one.

namespace quarion {

/// The keyword of a pool, such as "ELEMENT_SHELL".
std::string_view GetDynaObjectKeywordName(int code);

/// The name of a kind of object, such as "Node", or else the keyword of a pool.
std::string GetDynaObjectTypeName(int code);

/// "Line", "Shell", "Solid" or "Thick Shell".
std::string_view GetDynaElementKindName(int code);

}  // namespace quarion
