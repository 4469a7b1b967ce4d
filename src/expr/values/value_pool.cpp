// The pool behind `new MathValue`. It grows by blocks, never shrinks, and hands out the cell that
// was released last, which is the one most likely to be in the cache.

#include <sanitizer/asan_interface.h>

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "quarion/math_value.hpp"

namespace quarion {
namespace {

class ValuePool {
 public:
  void* Take() {
    const std::lock_guard lock(mutex_);
    if (free_.empty()) Grow();
    void* cell = free_.back();
    free_.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(cell, sizeof(Cell));
    return cell;
  }

  void Release(void* cell) noexcept {
    ASAN_POISON_MEMORY_REGION(cell, sizeof(Cell));
    const std::lock_guard lock(mutex_);
    free_.push_back(cell);
  }

 private:
  static constexpr std::size_t kBlockSize = 256;
  struct Cell {
    alignas(MathValue) std::byte bytes[sizeof(MathValue)];
  };
  using Block = std::array<Cell, kBlockSize>;

  void Grow() {
    // With room for every cell there is, a release never allocates.
    const std::size_t cells = (blocks_.size() + 1) * kBlockSize;
    if (free_.capacity() < cells) free_.reserve(2 * cells);
    for (Cell& cell : *blocks_.emplace_back(std::make_unique<Block>())) free_.push_back(&cell);
  }

  std::mutex mutex_;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<void*> free_;
};

// Never destroyed: a host's static parser may release its values after our statics are gone.
ValuePool& Pool() {
  static ValuePool& pool = *new ValuePool;
  return pool;
}

}  // namespace

void* MathValue::operator new(std::size_t) { return Pool().Take(); }

void MathValue::operator delete(void* cell) noexcept {
  if (cell != nullptr) Pool().Release(cell);
}

}  // namespace quarion
