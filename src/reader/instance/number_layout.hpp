#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "reader/instance/symbol.hpp"

namespace quarion {

/// The names of the number scalars (bool, int, uint32_t, double) that an instance holds, in the
/// order in which they were added, each with its type. The instances of one keyword get their
/// names in the same order, so they share one layout: a name costs them nothing each, and the
/// values lie in a block of eight bytes a value, in the layout's order (see `NumberBlock`).
///
/// Layouts are made once, on the first instance that needs one, and never die, like symbols; a
/// layout reached once more from the same layout by the same name is the same object. Threads may
/// share them.
class NumberLayout {
 public:
  /// The number types, in the order of their tables.
  static constexpr int kTypeCount = 4;
  struct Slot {
    Symbol name;
    /// 0 bool, 1 int, 2 uint32_t, 3 double.
    int type;
  };

  /// The layout that holds no name.
  static const NumberLayout* Empty();
  /// These slots and one more at the end, of `type` and `name`.
  const NumberLayout* With(int type, const Symbol& name) const;
  /// These slots without the one at `position` among those of `type`; the ones behind it move up.
  const NumberLayout* Without(int type, int position) const;

  std::size_t size() const { return slots_.size(); }
  bool empty() const { return slots_.empty(); }
  /// The bytes of the values.
  std::size_t bytes() const { return 8 * slots_.size(); }
  std::span<const Slot> slots() const { return slots_; }
  int Count(int type) const { return static_cast<int>(by_type_[type].size()); }
  /// The slot of the `position`th value of `type`, which the layout must hold.
  int SlotOf(int type, int position) const { return by_type_[type][position]; }
  const Symbol& NameOf(int type, int position) const {
    return slots_[SlotOf(type, position)].name;
  }
  /// The position among those of `type`; -1 when the layout lacks the name.
  int Find(int type, std::string_view name) const {
    const std::vector<uint16_t>& slots = by_type_[type];
    for (std::size_t at = 0; at < slots.size(); ++at) {
      if (slots_[slots[at]].name == name) return static_cast<int>(at);
    }
    return -1;
  }
  /// The same for an interned name: the words tell.
  int Find(int type, const Symbol& name) const {
    const std::vector<uint16_t>& slots = by_type_[type];
    for (std::size_t at = 0; at < slots.size(); ++at) {
      if (slots_[slots[at]].name.is(name)) return static_cast<int>(at);
    }
    return -1;
  }

 private:
  friend class NumberLayouts;
  NumberLayout() = default;
  explicit NumberLayout(std::vector<Slot> slots);

  std::vector<Slot> slots_;
  /// The slots of each type, in the order of their positions.
  std::array<std::vector<uint16_t>, kTypeCount> by_type_;
  /// The layout that `With` gave last: the next instance of a keyword takes the same way.
  mutable std::atomic<const NumberLayout*> last_child_{nullptr};
};

/// The values of an instance's number scalars, eight bytes each in the order of its layout. It may
/// start in room that its owner lends, which is never freed here, as `EntryTable` does; a copy or a
/// move never takes lent room along.
class NumberBlock {
 public:
  template <typename T>
  static constexpr int kTypeOf = std::is_same_v<T, bool>       ? 0
                                 : std::is_same_v<T, int>      ? 1
                                 : std::is_same_v<T, uint32_t> ? 2
                                                               : 3;

  NumberBlock() = default;
  NumberBlock(const NumberBlock& other) { CopyFrom(other); }
  NumberBlock(NumberBlock&& other) noexcept { Take(other); }
  NumberBlock& operator=(NumberBlock other) noexcept {
    Release();
    Take(other);
    return *this;
  }
  ~NumberBlock() { Release(); }

  const NumberLayout& layout() const { return *layout_; }
  /// The value at `position` among those of `T`, which must be there.
  template <typename T>
  T Get(int position) const {
    T value;
    std::memcpy(&value, data_ + 8 * layout_->SlotOf(kTypeOf<T>, position), sizeof value);
    return value;
  }
  template <typename T>
  const T* Find(int position) const {
    if (position < 0 || position >= layout_->Count(kTypeOf<T>)) return nullptr;
    return reinterpret_cast<const T*>(data_ + 8 * layout_->SlotOf(kTypeOf<T>, position));
  }
  template <typename T>
  bool Set(int position, T value) {
    if (position < 0 || position >= layout_->Count(kTypeOf<T>)) return false;
    std::memcpy(data_ + 8 * layout_->SlotOf(kTypeOf<T>, position), &value, sizeof value);
    return true;
  }
  /// Adds a value of a name that the block lacks.
  template <typename T>
  void Append(const Symbol& name, T value) {
    const NumberLayout* next = layout_->With(kTypeOf<T>, name);
    Reserve(next->bytes());
    std::byte* slot = data_ + layout_->bytes();
    std::memset(slot, 0, 8);
    std::memcpy(slot, &value, sizeof value);
    layout_ = next;
  }
  /// The values behind the removed one move up.
  void Remove(int type, int position);
  /// Every value becomes zero; the names stay.
  void Zero() {
    if (!layout_->empty()) std::memset(data_, 0, layout_->bytes());
  }
  void Reserve(std::size_t bytes) {
    if (bytes > capacity_) Grow(std::max<std::size_t>(bytes, 2 * std::size_t{capacity_}));
  }
  /// Starts an empty block without storage in `room` of `bytes`, aligned to eight and outliving
  /// the block. Anything else keeps the block as it is.
  void Lend(std::byte* room, std::size_t bytes) {
    if (capacity_ != 0 || bytes == 0) return;
    data_ = room;
    capacity_ = static_cast<uint32_t>(bytes);
    lent_ = true;
  }

 private:
  void Grow(std::size_t bytes);
  /// Takes the layout and a copy of the values of `other` into an empty block.
  void CopyFrom(const NumberBlock& other);
  void Take(NumberBlock& other) noexcept;
  void Release() noexcept;

  const NumberLayout* layout_ = NumberLayout::Empty();
  std::byte* data_ = nullptr;
  uint32_t capacity_ : 31 = 0;
  uint32_t lent_ : 1 = 0;
};

}  // namespace quarion
