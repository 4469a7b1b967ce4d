#include "results/core/reader_timing.hpp"

#include <chrono>
#include <string>

namespace quarion::results {
namespace {

ReaderStopwatch::Pair Now() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
  return {static_cast<std::int32_t>(milliseconds / 1000),
          static_cast<std::int32_t>(milliseconds % 1000 * 1000)};
}

}  // namespace

void ReaderStopwatch::Reset() {
  const Pair now = Now();
  start_seconds_ = now.seconds;
  start_microseconds_ = now.microseconds;
  elapsed_ = {};
}

void ReaderStopwatch::Resume() {
  if (fresh_) {
    Reset();
    fresh_ = false;
  }
  running_ = true;
}

void ReaderStopwatch::Stop() {
  Elapsed();
  running_ = false;
}

const ReaderStopwatch::Pair& ReaderStopwatch::Elapsed() {
  if (running_) {
    const Pair now = Now();
    UpdateAt(now.seconds, now.microseconds);
  }
  return elapsed_;
}

void ReaderStopwatch::SetStartForTesting(std::int32_t seconds, std::int32_t microseconds) {
  start_seconds_ = seconds;
  start_microseconds_ = microseconds;
  fresh_ = false;
}

void ReaderStopwatch::UpdateAt(std::int32_t now_seconds, std::int32_t now_microseconds) {
  if (now_microseconds < start_microseconds_) {
    elapsed_ = now_seconds <= start_seconds_
                   ? Pair{}
                   : Pair{now_seconds - start_seconds_ - 1,
                          now_microseconds - start_microseconds_ + 1000000};
  } else {
    elapsed_ = now_seconds < start_seconds_
                   ? Pair{}
                   : Pair{now_seconds - start_seconds_, now_microseconds - start_microseconds_};
  }
}

ReaderStopwatch& IdentificationStopwatch() {
  static ReaderStopwatch watch;
  return watch;
}

void PrintReaderTimingLine(std::FILE* log, std::string_view label, ReaderStopwatch& watch) {
  if (log == nullptr) return;
  const ReaderStopwatch::Pair& elapsed = watch.Elapsed();
  std::string micro = std::to_string(elapsed.microseconds);
  std::string line = std::to_string(elapsed.seconds) + ".";
  line.append(micro.size() < 6 ? 6 - micro.size() : 0, '0');
  line += micro;
  line += "   ";
  line += label;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), log);
  std::fflush(log);
}

}  // namespace quarion::results
