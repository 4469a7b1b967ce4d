#pragma once

#include <string>

namespace quarion {

/// Why `OpenDeckFile` gave null for `path`, in words that follow a colon: "it is a folder", "there
/// is no such file", "permission to read it is denied", ... Never empty.
std::string WhyDeckFileDidNotOpen(const std::string& path);

}  // namespace quarion
