#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/files/file_settings.hpp"
#include "runtime/platform/read_only_file.hpp"

namespace quarion {

/// A range of a file, and the buffer that receives it.
struct zwReadJob {
  bool Holds(std::int64_t position) const { return position >= offset && position < End(); }
  std::int64_t End() const { return offset + static_cast<std::int64_t>(length); }

  std::vector<char> buffer;  ///< At least `length` bytes; it only grows.
  std::int64_t offset = 0;
  std::size_t length = 0;
};

/// Reads one job at a time from a file, on a worker thread, with several reads in flight. The
/// owner may use the start of the job's buffer as it arrives, while the rest is still being read.
class zwStreamSet {
 public:
  /// Throws `std::runtime_error` when the file cannot be opened.
  zwStreamSet(const std::string& path, const FileSettings& settings);
  ~zwStreamSet();

  const ReadOnlyFile& file() const;
  const zwReadJob& job() const;

  /// Cancels the current job and starts one for this range. Small jobs are done at once, on the
  /// caller's thread.
  void Post(std::int64_t offset, std::size_t length);

  /// How many bytes from the start of the job are complete.
  std::size_t Arrived() const;

  /// Waits until `target` bytes have arrived, and returns `Arrived`. That is less than `target`
  /// only when the job has ended short or the device has stopped answering.
  std::size_t Await(std::size_t target);

  /// Cancels the current job and exchanges it, cut to what had arrived, for the buffer of `other`.
  void TakeJob(zwReadJob& other);

  /// Cancels the current job and ends the thread. A later job starts a new one.
  void StopWorker();

  /// Whether a wait has timed out. No job is taken after that.
  bool TimedOut() const { return timed_out_; }

 private:
  struct Shared;

  /// False when the job could not be stopped in time.
  bool Cancel();

  // The worker holds it too: one that is stuck on a dead device is left behind, never awaited.
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
  bool timed_out_ = false;
};

}  // namespace quarion
