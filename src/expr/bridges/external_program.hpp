#pragma once

#include <span>
#include <string>

#include "quarion/math_value.hpp"

// A function that is a program. Each call starts it with the numbers of two descriptors as its
// arguments, writes the values to the first as lines of text, and reads replies from the second.

namespace quarion {

/// `kTimedOut`: the program neither took the request nor replied in time.
enum class IpcStatus {
  kSuccess = 0,
  kReadFailed = 2,
  kNotStarted = 8,
  kBadHeader = 11,
  kTimedOut = 12
};

inline constexpr char kIpcBadHeader[] = "IPC bad header";
inline constexpr char kExternalProgram[] = "External program";

struct IpcResult {
  IpcStatus status = IpcStatus::kSuccess;
  MathValue value = {};
  std::string child_error = {};  ///< What the program gave as the reason for failing, if anything.
};

/// A scalar, a vector, or one text of one line.
bool IsSendable(const MathValue& value);

/// The program's messages go to the current output, or else to standard output.
IpcResult IpcStartChild(const std::string& program, std::span<const MathValue> arguments);

}  // namespace quarion
