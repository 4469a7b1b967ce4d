/*
 * Closes a descriptor once, through the object that holds it last; a move leaves -1 behind, which
 * the destructor skips.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace quarion {

/// Owns a file descriptor; -1 is none.
class SystemDescriptor {
 public:
  explicit SystemDescriptor(int number = -1) : number_(number) {}
  SystemDescriptor(SystemDescriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  // Taken by value: the swap puts the old descriptor into `other`, which closes it when destroyed.
  SystemDescriptor& operator=(SystemDescriptor other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~SystemDescriptor() {
    if (number_ >= 0) close(number_);
  }

  int get() const { return number_; }
  explicit operator bool() const { return number_ >= 0; }

 private:
  int number_;
};

}  // namespace quarion
