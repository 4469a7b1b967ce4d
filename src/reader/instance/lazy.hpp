#pragma once

#include <memory>

namespace quarion {

/// A value that costs one pointer until it is first written. It reads as a default-constructed
/// value until then, and copies like a value.
template <typename T>
class Lazy {
 public:
  Lazy() = default;
  Lazy(const Lazy& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  Lazy(Lazy&&) noexcept = default;
  Lazy& operator=(Lazy other) noexcept {
    value_.swap(other.value_);
    return *this;
  }

  const T& operator*() const { return value_ ? *value_ : Default(); }
  const T* operator->() const { return &**this; }

  /// The value for writing, allocated if need be.
  T& Edit() {
    if (!value_) value_ = std::make_unique<T>();
    return *value_;
  }
  /// The value for writing; null when it was never written.
  T* IfPresent() { return value_.get(); }
  void Reset() { value_.reset(); }

 private:
  static const T& Default() {
    static const T value{};
    return value;
  }

  std::unique_ptr<T> value_;
};

}  // namespace quarion
