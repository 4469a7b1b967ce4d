#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace quarion::results {

/// Wall-clock time of one reader attempt, to millisecond resolution. Reset then Resume starts a
/// measurement; Resume after Stop goes on counting from the old start.
class ReaderStopwatch {
 public:
  struct Pair {
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
  };

  void Reset();
  void Resume();
  void Stop();
  /// While running, brought up to date first. A clock that went back gives 0.
  const Pair& Elapsed();

  /// Start stamps for tests and callers that keep their own clock.
  void SetStartForTesting(std::int32_t seconds, std::int32_t microseconds);
  void UpdateAt(std::int32_t now_seconds, std::int32_t now_microseconds);

 private:
  bool running_ = false;
  Pair elapsed_;
  std::int32_t start_seconds_ = 0;
  std::int32_t start_microseconds_ = 0;
  bool fresh_ = true;
};

/// The process-wide stopwatch of the reader order.
ReaderStopwatch& IdentificationStopwatch();

/// "2.005000   label\n", written at once and flushed; nothing for a null stream.
void PrintReaderTimingLine(std::FILE* log, std::string_view label, ReaderStopwatch& watch);

}  // namespace quarion::results
