#pragma once

#include <cstdint>

namespace quarion {

/// The label, `public:` or `private:`, under which a parameter or a drawable was declared.
enum class Visibility : std::uint32_t { kPublic = 1, kPrivate = 2 };

}  // namespace quarion
