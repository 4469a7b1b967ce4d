#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace quarion {

/// A vector of two words (a pointer and two 32-bit counts) for the small tables of a keyword
/// instance. It may start in room that its owner lends, such as bytes allocated with the owner
/// itself: lent room is never freed here, and a table that outgrows it moves to storage of its own.
/// The lender must keep the room in place for as long as the table uses it; a copy or a move never
/// takes lent room along, so only the table that was lent it ever points there.
///
/// Capacity doubles, from one, as the element count grows.
template <typename E>
class EntryTable {
 public:
  EntryTable() = default;
  EntryTable(const EntryTable& other) { CopyFrom(other.begin(), other.end()); }
  EntryTable(EntryTable&& other) noexcept {
    if (other.lent_) {
      MoveFrom(other);
    } else {
      Steal(other);
    }
  }
  /// Takes a table that owns its storage, as every copy and move does.
  EntryTable& operator=(EntryTable other) noexcept {
    Release();
    Steal(other);
    return *this;
  }
  ~EntryTable() { Release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  E& operator[](std::size_t at) { return data_[at]; }
  const E& operator[](std::size_t at) const { return data_[at]; }
  E* begin() { return data_; }
  E* end() { return data_ + size_; }
  const E* begin() const { return data_; }
  const E* end() const { return data_ + size_; }

  void push_back(E&& entry) {
    if (size_ == capacity_) Grow(std::max<std::size_t>(1, 2 * std::size_t{capacity_}));
    new (data_ + size_) E(std::move(entry));
    ++size_;
  }
  /// The entries behind `at` move down by one.
  void erase(E* at) {
    std::move(at + 1, end(), at);
    std::destroy_at(end() - 1);
    --size_;
  }
  void clear() {
    std::destroy(begin(), end());
    size_ = 0;
  }
  void reserve(std::size_t count) {
    if (count > capacity_) Grow(count);
  }
  /// Starts an empty table without storage in `room`, which holds `count` entries, is aligned for
  /// them and outlives the table. Anything else keeps the table as it is.
  void Lend(void* room, std::size_t count) {
    if (capacity_ != 0 || count == 0) return;
    data_ = static_cast<E*>(room);
    capacity_ = static_cast<std::uint32_t>(count);
    lent_ = true;
  }

 private:
  void Grow(std::size_t count) {
    E* storage = std::allocator<E>().allocate(count);
    std::uninitialized_move(begin(), end(), storage);
    std::destroy(begin(), end());
    const std::uint32_t size = size_;
    Release();
    data_ = storage;
    size_ = size;
    capacity_ = static_cast<std::uint32_t>(count);
  }
  void CopyFrom(const E* first, const E* last) {
    reserve(static_cast<std::size_t>(last - first));
    for (; first != last; ++first) push_back(E(*first));
  }
  /// Takes the storage of a table that owns its own.
  void Steal(EntryTable& other) {
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = other.capacity_;
    other.capacity_ = 0;
  }
  void MoveFrom(EntryTable& other) {
    reserve(other.size_);
    for (E& entry : other) push_back(std::move(entry));
    other.clear();
  }
  /// Destroys the entries and frees storage of its own.
  void Release() {
    std::destroy(begin(), end());
    if (data_ && !lent_) std::allocator<E>().deallocate(data_, capacity_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    lent_ = false;
  }

  E* data_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ : 31 = 0;
  /// The storage is the owner's room.
  std::uint32_t lent_ : 1 = 0;
};

}  // namespace quarion
