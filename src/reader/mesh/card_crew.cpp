#include "reader/mesh/card_crew.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/platform/environment.hpp"

namespace quarion {
namespace {

// More threads than this gain little on a mesh card, whose conversion is as quick as the copy of
// its bytes from the file: the reader that adds the records becomes the bound.
constexpr std::size_t kMostThreads = 4;

/// How often the crew looks at the idle processors again.
constexpr std::chrono::seconds kLookEvery{1};

std::size_t CountForIdleProcessors() {
  static const bool is_single = FindEnvironment("ZW_NO_MULTITHREADING").has_value();
  if (is_single) return 1;
  // A system that does not tell lets each thread find a processor.
  const double idle = IdleProcessors().value_or(static_cast<double>(kMostThreads));
  return std::clamp<std::size_t>(static_cast<std::size_t>(idle), 1, kMostThreads);
}

}  // namespace

struct CardCrew::Shared {
  /// Takes the next piece of run `run`; none when that run has no piece left, or is over.
  std::optional<std::size_t> Claim(std::uint32_t run, std::size_t run_count) {
    std::uint64_t ticket = next.load(std::memory_order_relaxed);
    for (;;) {
      const std::size_t piece_index = ticket & kIndexMask;
      if (ticket >> 32 != run || piece_index >= run_count) return std::nullopt;
      if (next.compare_exchange_weak(ticket, ticket + 1, std::memory_order_relaxed)) {
        return piece_index;
      }
    }
  }

  /// Does pieces of run `run` while there are any, and counts them done.
  void Help(std::uint32_t run, std::size_t run_count,
            const std::function<void(std::size_t)>& run_piece) {
    while (const std::optional<std::size_t> piece_index = Claim(run, run_count)) {
      run_piece(*piece_index);
      const std::lock_guard lock(mutex);
      if (++finished == run_count) done.notify_one();
    }
  }

  void Work(std::size_t worker) {
    std::uint32_t seen = 0;
    std::unique_lock lock(mutex);
    for (;;) {
      posted.wait(lock, [&] { return generation != seen; });
      seen = generation;
      if (worker >= joining) continue;
      // A worker that wakes late finds the run over, or a later one; it helps with that.
      const std::function<void(std::size_t)>* const run_piece = piece;
      const std::size_t run_count = count;
      lock.unlock();
      Help(seen, run_count, *run_piece);
      lock.lock();
    }
  }

  static constexpr std::uint64_t kIndexMask = 0xFFFFFFFF;

  std::mutex mutex;  // Guards what follows but `next`.
  std::condition_variable posted;
  std::condition_variable done;
  /// Counts the runs, so that a worker knows a new one from the one it helped with.
  std::uint32_t generation = 0;
  const std::function<void(std::size_t)>* piece = nullptr;
  std::size_t count = 0;
  /// The workers that may help with the current run.
  std::size_t joining = 0;
  /// The pieces of the current run that are done.
  std::size_t finished = 0;
  std::vector<std::thread> workers;
  /// Whether the system refused a thread: the crew then stays as large as it is.
  bool refused = false;
  /// The run in its upper half, the next piece to be taken in its lower half: a piece is taken
  /// for the run it belongs to, whenever its taker woke.
  std::atomic<std::uint64_t> next{0};
};

CardCrew& CardCrew::Get() {
  // Never destroyed: its workers wait for the next run until the process ends.
  static CardCrew* const crew = new CardCrew;
  return *crew;
}

CardCrew::CardCrew() : shared_(new Shared) {}

std::size_t CardCrew::thread_count() {
  if (set_count_ != 0) return set_count_;
  const auto now = std::chrono::steady_clock::now();
  if (looked_at_ == std::chrono::steady_clock::time_point() || now - looked_at_ >= kLookEvery) {
    automatic_count_ = CountForIdleProcessors();
    looked_at_ = now;
  }
  return automatic_count_;
}

void CardCrew::SetThreadCount(std::size_t count) { set_count_ = count; }

void CardCrew::StartWorkers(std::size_t threads) {
  Shared& shared = *shared_;
  while (!shared.refused && shared.workers.size() + 1 < threads) {
    try {
      const std::size_t worker = shared.workers.size();
      shared.workers.emplace_back([&shared, worker] { shared.Work(worker); });
    } catch (const std::system_error&) {
      shared.refused = true;
    }
  }
}

void CardCrew::Run(std::size_t count, const std::function<void(std::size_t)>& piece) {
  if (count == 0) return;
  const std::size_t threads = thread_count();
  if (threads > 1 && count > 1) StartWorkers(threads);
  Shared& shared = *shared_;
  if (threads == 1 || shared.workers.empty() || count == 1) {
    for (std::size_t i = 0; i < count; ++i) piece(i);
    return;
  }
  std::uint32_t run;
  {
    const std::lock_guard lock(shared.mutex);
    run = ++shared.generation;
    shared.piece = &piece;
    shared.count = count;
    shared.joining = threads - 1;
    shared.finished = 0;
    shared.next.store(std::uint64_t{run} << 32, std::memory_order_relaxed);
  }
  shared.posted.notify_all();
  // The caller takes pieces too, so that the run ends even while no worker gets a processor: it
  // waits only for the pieces that workers took.
  shared.Help(run, count, piece);
  std::unique_lock lock(shared.mutex);
  shared.done.wait(lock, [&] { return shared.finished == count; });
}

}  // namespace quarion
