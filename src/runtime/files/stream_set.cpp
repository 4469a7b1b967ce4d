/*
 * Reads a file range into a buffer piece by piece, on a worker thread or, for small jobs, on the
 * caller's. Post fills in the job while the state is idle and queues it; RunJob raises `arrived`
 * after each piece, and Await sleeps until enough has come or the job has ended. Post and TakeJob
 * go through Cancel first, which brings the state back to idle. A timed-out wait is final: both
 * then leave the job alone.
 */
#include "runtime/files/stream_set.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>

namespace quarion {
namespace {

// Up to here, reading costs less than waking the worker.
constexpr std::size_t kLargestJobOnCallersThread = 4096;

}  // namespace

struct zwStreamSet::Shared {
  enum class State { kIdle, kQueued, kRunning };

  Shared(const std::string& path, const FileSettings& settings) : file(path), settings(settings) {}

  /// Reads the job in order, so that `arrived` never has a gap. The lock is free while reading.
  void RunJob(std::unique_lock<std::mutex>& lock) {
    state = State::kRunning;
    std::size_t issued = 0;
    // The cancel flag is read here under the lock, so it takes effect between two pieces. A short
    // read also ends the job, with `arrived` below its length.
    for (bool whole = true; whole && !cancel && arrived < job.length;) {
      const std::size_t start = arrived;
      const std::size_t size = std::min(settings.stream_size, job.length - start);
      const std::size_t horizon = std::min(job.length, start + settings.LargestJob());
      lock.unlock();
      // Keeps a window of prefetches ahead of the read. With pieces of 100, a LargestJob of 400
      // and a job of 1000, the first pass requests bytes 0 to 399 and the second 400 to 499. When
      // only the current piece is left, the read alone fetches it.
      if (!settings.synchronous && horizon > std::max(issued, start + size)) {
        file.Prefetch(job.offset + issued, horizon - issued);
        issued = horizon;
      }
      const std::size_t count = file.Read({&job.buffer[start], size}, job.offset + start);
      lock.lock();
      arrived += count;
      whole = count == size;
      progress.notify_one();
    }
    state = State::kIdle;
    progress.notify_one();
  }

  void Work() {
    std::unique_lock lock(mutex);
    while (true) {
      queue.wait(lock, [this] { return stop || state == State::kQueued; });
      if (stop) return;
      RunJob(lock);
    }
  }

  /// Waits for `done` as long as bytes keep coming; false when they stop.
  template <typename Condition>
  bool AwaitProgress(std::unique_lock<std::mutex>& lock, Condition done) {
    while (!done()) {
      // The timeout restarts with each piece, so it limits silence and not the whole job: at 5
      // seconds, pieces arriving 3 seconds apart do not time out.
      const auto advanced = [&, before = arrived] { return done() || arrived != before; };
      if (!settings.timeout) {
        progress.wait(lock, advanced);
      } else if (!progress.wait_for(lock, *settings.timeout, advanced)) {
        return false;
      }
    }
    return true;
  }

  const ReadOnlyFile file;
  const FileSettings settings;
  zwReadJob job;  // Changed only by the owner, and only while idle.

  std::mutex mutex;  // Guards what follows.
  std::condition_variable queue;
  std::condition_variable progress;
  State state = State::kIdle;
  std::size_t arrived = 0;
  bool cancel = false;
  bool stop = false;
};

zwStreamSet::zwStreamSet(const std::string& path, const FileSettings& settings)
    : shared_(std::make_shared<Shared>(path, settings)) {}

zwStreamSet::~zwStreamSet() { StopWorker(); }

const ReadOnlyFile& zwStreamSet::file() const { return shared_->file; }

const zwReadJob& zwStreamSet::job() const { return shared_->job; }

void zwStreamSet::Post(std::int64_t offset, std::size_t length) {
  if (!Cancel()) return;
  std::unique_lock lock(shared_->mutex);
  zwReadJob& job = shared_->job;
  if (job.buffer.size() < length) job.buffer.resize(length);
  job.offset = offset;
  job.length = length;
  shared_->arrived = 0;
  shared_->cancel = false;
  if (length <= kLargestJobOnCallersThread) return shared_->RunJob(lock);

  if (!worker_.joinable()) {
    shared_->stop = false;
    try {
      // The thread gets its own copy of the shared pointer, which keeps the state alive if
      // StopWorker has to detach it.
      worker_ = std::thread(&Shared::Work, shared_);
    } catch (const std::system_error&) {
      return shared_->RunJob(lock);  // Out of threads: the same bytes, without the overlap.
    }
  }
  shared_->state = Shared::State::kQueued;
  shared_->queue.notify_one();
}

std::size_t zwStreamSet::Arrived() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->arrived;
}

std::size_t zwStreamSet::Await(std::size_t target) {
  std::unique_lock lock(shared_->mutex);
  timed_out_ = timed_out_ || !shared_->AwaitProgress(lock, [&] {
    // Idle ends the wait too, since a target beyond the end of the file would never be met.
    return shared_->arrived >= target || shared_->state == Shared::State::kIdle;
  });
  return shared_->arrived;
}

void zwStreamSet::TakeJob(zwReadJob& other) {
  // Cleared first, so that a failed cancel leaves the caller with no bytes. Otherwise, if 300 of
  // 1000 bytes had arrived, `other` ends with length 300 and the set keeps the buffer it was
  // given, with length 0.
  other.length = 0;
  if (!Cancel()) return;
  const std::lock_guard lock(shared_->mutex);
  std::swap(shared_->job, other);
  other.length = std::exchange(shared_->arrived, 0);
}

bool zwStreamSet::Cancel() {
  std::unique_lock lock(shared_->mutex);
  shared_->cancel = true;
  // The worker has not begun a queued job, so it is dropped on the spot; a running one must first
  // finish its piece.
  if (shared_->state == Shared::State::kQueued) shared_->state = Shared::State::kIdle;
  timed_out_ = timed_out_ || !shared_->AwaitProgress(
                                 lock, [&] { return shared_->state == Shared::State::kIdle; });
  // After a timeout the worker may still be using the job, so its length is left as it is.
  if (!timed_out_) shared_->job.length = shared_->arrived;
  return !timed_out_;
}

void zwStreamSet::StopWorker() {
  if (!worker_.joinable()) return;
  const bool idle = Cancel();
  {
    const std::lock_guard lock(shared_->mutex);
    // Set under the lock, so that the worker cannot miss it between testing its condition and
    // going to sleep.
    shared_->stop = true;
  }
  shared_->queue.notify_one();
  // Joining a worker that is stuck in a read would block the owner as well.
  idle ? worker_.join() : worker_.detach();
}

}  // namespace quarion
