#pragma once

#include <chrono>
#include <thread>

namespace quarion {

/// Looks at `is_done` until it holds or `spin_for` has passed; whether it held. For a thread that
/// expects what it waits for within about a block's work, sooner than a sleeping thread wakes.
/// Between looks it offers its processor to any other thread that wants it, so that a spin never
/// keeps one waiting.
template <class IsDone>
bool SpinUntil(std::chrono::microseconds spin_for, IsDone&& is_done) {
  const auto until = std::chrono::steady_clock::now() + spin_for;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (is_done()) return true;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
    if (std::chrono::steady_clock::now() >= until) return is_done();
    std::this_thread::yield();
  }
}

/// Whether at least `count` processors are idle, over the last minute as the load average tells and
/// now as the count of threads that want one does: a thread may spin there without taking a
/// processor from other work. The load is looked at no more than once a second, by whichever
/// thread asks; a system that tells neither has none idle.
bool AreProcessorsIdle(double count);

/// The idle processors that a helper thread of a reader needs to spin for its partner: its own, and
/// one to spare. The read-ahead of a file's blocks and the worker that makes a pool's pages ready
/// spin beside the mesh readers' crew even where the crew takes the other idle processors: where
/// four or five were idle, the block plate's read took a seventh less time with them spinning than
/// without. Where fewer than two are idle, nothing spins.
inline constexpr double kProcessorsIdleToSpin = 2;

}  // namespace quarion
