#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/platform/child_process.hpp"

namespace quarion {

inline constexpr char kBridgeTimeoutSetting[] = "QRN_BRIDGE_TIMEOUT";

/// How long the matrix-language server, an external program or a reader program may keep the
/// host waiting, for a reply or to take a request: the setting's seconds, 300 when it is unset or
/// no number; nothing for 0, or more than 1e9 s, which wait as long as it takes.
std::optional<std::chrono::milliseconds> BridgeTimeout();

/// "<who> did not answer within ... s", naming the setting.
std::string BridgeTimeoutMessage(std::string_view who);

/// Reads a child's output without ever waiting for more than is asked. Memory grows only with
/// what really arrives, so a false count cannot exhaust it.
class ReplyReader {
 public:
  /// The output ended, or made no sense.
  struct Failure {};

  explicit ReplyReader(ChildProcess& child) : child_(child) {}

  /// `EOF` at the end.
  int Peek() {
    if (next_ == filled_) {
      filled_ = child_.ReadSome(buffer_);
      next_ = 0;
    }
    return next_ < filled_ ? static_cast<unsigned char>(buffer_[next_]) : EOF;
  }

  template <typename Predicate>
  std::string TakeWhile(Predicate wanted) {
    std::string text;
    while (Peek() != EOF && wanted(buffer_[next_])) text += buffer_[next_++];
    return text;
  }

  std::string Take(std::size_t count) {
    std::string bytes;
    while (bytes.size() < count) {
      if (Peek() == EOF) throw Failure();
      const std::size_t part = std::min(count - bytes.size(), filled_ - next_);
      bytes.append(&buffer_[next_], part);
      next_ += part;
    }
    return bytes;
  }

 private:
  ChildProcess& child_;
  std::array<char, 4096> buffer_;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace quarion
