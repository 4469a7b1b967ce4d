#include "runtime/files/block_read_ahead.hpp"

#include <system_error>

namespace quarion {

BlockReadAhead::~BlockReadAhead() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  posted_.notify_one();
  worker_.join();
}

void BlockReadAhead::Post(char* target, std::size_t size) {
  {
    const std::lock_guard lock(mutex_);
    target_ = target;
    size_ = size;
    ready_ = false;
    requested_ = true;
  }
  if (!worker_.joinable()) {
    try {
      worker_ = std::thread(&BlockReadAhead::Work, this);
    } catch (const std::system_error&) {
      // Out of threads: the same bytes, without the overlap.
      const std::lock_guard lock(mutex_);
      requested_ = false;
      result_ = ReadNow(target, size);
      ready_ = true;
      return;
    }
  }
  posted_.notify_one();
}

BlockReadAhead::Result BlockReadAhead::Take() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return ready_; });
  ready_ = false;
  return result_;
}

BlockReadAhead::Result BlockReadAhead::ReadNow(char* target, std::size_t size) const {
  const std::size_t count = fread(target, 1, size, file_);
  return {count, count < size && ferror(file_) != 0};
}

void BlockReadAhead::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    posted_.wait(lock, [this] { return stop_ || requested_; });
    if (stop_) return;
    requested_ = false;
    char* const target = target_;
    const std::size_t size = size_;
    lock.unlock();
    const Result result = ReadNow(target, size);
    lock.lock();
    result_ = result;
    ready_ = true;
    done_.notify_one();
  }
}

}  // namespace quarion
