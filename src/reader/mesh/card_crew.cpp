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
#include "runtime/platform/spin_wait.hpp"

namespace quarion {
namespace {

// Up to this many threads, as many as the processors that other work leaves idle.
constexpr std::size_t kThreadsWhereIdle = 4;
// The threads that work beside the crew while it converts a mesh: the read-ahead of the file and
// the worker that makes the pool's pages ready. Beyond kThreadsWhereIdle, the crew takes only the
// idle processors that leave one to each of them.
constexpr std::size_t kHelperThreads = 2;
// More threads than this gain little on a mesh card, whose conversion is as quick as the copy of
// its bytes from the file: the reader that adds the records becomes the bound.
constexpr std::size_t kMostThreads = 8;

/// How often the crew looks at the idle processors again.
constexpr std::chrono::seconds kLookEvery{1};

/// How long a thread that waits for the crew looks before it sleeps: about the time between two
/// runs of one keyword's cards, far less than a time slice of a processor that others want.
constexpr std::chrono::microseconds kSpinFor{200};

/// Looks at `is_done` until it holds or the spin's time is up; whether it held.
template <class IsDone>
bool SpinUntil(IsDone&& is_done) {
  const auto until = std::chrono::steady_clock::now() + kSpinFor;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (is_done()) return true;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
    if (std::chrono::steady_clock::now() >= until) return is_done();
  }
}

/// The processors that other work leaves idle, whole. A system that does not tell lets each
/// thread find one.
std::size_t IdleProcessorCount() {
  return static_cast<std::size_t>(
      IdleProcessors().value_or(static_cast<double>(kThreadsWhereIdle)));
}

bool IsSingleThreaded() {
  static const bool is_single = FindEnvironment("ZW_NO_MULTITHREADING").has_value();
  return is_single;
}

std::size_t CountForIdleProcessors(std::size_t idle) {
  if (IsSingleThreaded()) return 1;
  const std::size_t threads = CardCrew::ThreadsForIdleProcessors(idle);
  // The load average lags a burst of other work by tens of seconds, in which a crew of more than
  // four would wait for its threads far longer than four do: those beyond four are taken only
  // where the threads that want a processor now leave them idle too, with one for each helper.
  if (threads > kThreadsWhereIdle &&
      !AreProcessorsIdle(static_cast<double>(threads + kHelperThreads))) {
    return kThreadsWhereIdle;
  }
  return threads;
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
      if (finished.fetch_add(1, std::memory_order_acq_rel) + 1 == run_count) {
        // The caller may be asleep, or on its way there under the lock.
        const std::lock_guard lock(mutex);
        done.notify_one();
      }
    }
  }

  /// Waits for the caller's run to end: with `may_spin`, a spin first, as the workers' last pieces
  /// end about when the caller's do.
  void WaitForRun(std::size_t run_count, bool may_spin) {
    if (may_spin &&
        SpinUntil([&] { return finished.load(std::memory_order_acquire) == run_count; })) {
      return;
    }
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished.load(std::memory_order_acquire) == run_count; });
  }

  void Work(std::size_t worker) {
    std::uint32_t seen = 0;
    std::unique_lock lock(mutex);
    for (;;) {
      // The runs of one keyword come a block of the file apart, sooner than a sleeping thread
      // wakes: a worker looks for the next one a while before it sleeps.
      if (generation == seen && spins.load(std::memory_order_relaxed)) {
        lock.unlock();
        SpinUntil([&] { return posted_generation.load(std::memory_order_acquire) != seen; });
        lock.lock();
      }
      ++sleepers;
      posted.wait(lock, [&] { return generation != seen; });
      --sleepers;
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

  std::mutex mutex;  // Guards what follows but the atomics.
  std::condition_variable posted;
  std::condition_variable done;
  /// Counts the runs, so that a worker knows a new one from the one it helped with.
  std::uint32_t generation = 0;
  /// The workers waiting on `posted`, which a new run must wake.
  std::size_t sleepers = 0;
  const std::function<void(std::size_t)>* piece = nullptr;
  std::size_t count = 0;
  /// The workers that may help with the current run.
  std::size_t joining = 0;
  /// The pieces of the current run that are done.
  std::atomic<std::size_t> finished{0};
  /// Whether the workers of the last run spin for the next one; see Run.
  std::atomic<bool> spins{false};
  /// `generation` as the spinning workers read it, without the lock.
  std::atomic<std::uint32_t> posted_generation{0};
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

void CardCrew::LookAtProcessorsIfDue() {
  const auto now = std::chrono::steady_clock::now();
  if (looked_at_ != std::chrono::steady_clock::time_point() && now - looked_at_ < kLookEvery) return;
  idle_count_ = IdleProcessorCount();
  automatic_count_ = CountForIdleProcessors(idle_count_);
  looked_at_ = now;
}

std::size_t CardCrew::thread_count() {
  if (set_count_ != 0) return set_count_;
  LookAtProcessorsIfDue();
  return automatic_count_;
}

std::size_t CardCrew::thread_count_where_idle() {
  const std::size_t threads = thread_count();
  if (set_count_ != 0 || threads < 2) return threads;
  return AreProcessorsIdle(static_cast<double>(threads + kHelperThreads)) ? threads : 1;
}

bool CardCrew::LeavesAProcessorForAnotherHelper() {
  if (IsSingleThreaded()) return false;
  return AreProcessorsIdle(static_cast<double>(thread_count() + kHelperThreads + 1));
}

void CardCrew::SetThreadCount(std::size_t count) { set_count_ = count; }

std::size_t CardCrew::ThreadsForIdleProcessors(std::size_t idle) {
  if (idle <= kThreadsWhereIdle + kHelperThreads) {
    return std::clamp<std::size_t>(idle, 1, kThreadsWhereIdle);
  }
  return std::min(idle - kHelperThreads, kMostThreads);
}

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
  // Threads that spin while others want every processor take the processors from the caller:
  // they spin only where that many are idle, whatever the count set.
  LookAtProcessorsIfDue();
  const bool spins = idle_count_ >= threads;
  if (threads == 1 || shared.workers.empty() || count == 1) {
    for (std::size_t i = 0; i < count; ++i) piece(i);
    return;
  }
  std::uint32_t run;
  bool is_any_asleep;
  {
    const std::lock_guard lock(shared.mutex);
    run = ++shared.generation;
    shared.piece = &piece;
    shared.count = count;
    shared.joining = threads - 1;
    shared.finished.store(0, std::memory_order_relaxed);
    shared.next.store(std::uint64_t{run} << 32, std::memory_order_relaxed);
    shared.spins.store(spins, std::memory_order_relaxed);
    shared.posted_generation.store(run, std::memory_order_release);
    is_any_asleep = shared.sleepers != 0;
  }
  // Workers that still spin find the run by themselves, without a call to the system.
  if (is_any_asleep) shared.posted.notify_all();
  // The caller takes pieces too, so that the run ends even while no worker gets a processor: it
  // waits only for the pieces that workers took.
  shared.Help(run, count, piece);
  shared.WaitForRun(count, spins);
}

}  // namespace quarion
