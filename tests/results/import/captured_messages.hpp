#pragma once

#include <string>
#include <vector>

#include "quarion/math_function.hpp"

namespace quarion::results::test_messages {

/// The texts the host message call-back received while `Capture` was installed.
inline std::vector<std::string>& Messages() {
  static std::vector<std::string> messages;
  return messages;
}
inline void Capture(int /*level*/, const char* text) { Messages().emplace_back(text); }

}  // namespace quarion::results::test_messages
