#pragma once

#include <string_view>

// Display names for the block reader's object type codes. Each is empty for a code without one.

namespace quarion {

/// The name of an object class, such as "SHELL".
std::string_view BlockObjectTypeNames(int code);

/// The name of a pool kind, such as "Part", or else of an object class.
std::string_view BlockObjectTypeName(int code);

/// The element family of an object class: "Beam", "Shell" or "Solid".
std::string_view BlockObjectCategoryName(int code);

}  // namespace quarion
