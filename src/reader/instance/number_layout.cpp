/*
 * Shares one layout among the blocks whose names and types were added in the same order, and keeps
 * each block's bytes in step with its layout. `With` tries the child it gave last and otherwise
 * asks the locked registry, which makes each layout once and keeps it. `Remove` and `CopyFrom`
 * finish with the bytes before they set `layout_`, since the layout tells where the values lie and
 * how many there are.
 */
#include "reader/instance/number_layout.hpp"

#include <algorithm>
#include <boost/unordered/unordered_flat_map.hpp>
#include <memory>
#include <mutex>
#include <new>
#include <tuple>
#include <utility>

namespace quarion {

/// Every layout, each filed under the layout it grew from and the slot it added.
class NumberLayouts {
 public:
  static NumberLayouts& Get() {
    // Never destroyed: a host may still use its model while static objects are being torn down.
    static NumberLayouts& layouts = *new NumberLayouts;
    return layouts;
  }

  const NumberLayout* Empty() const { return &empty_; }

  const NumberLayout* Child(const NumberLayout& parent, int type, const Symbol& name) {
    // The key holds addresses, not text: it relies on equal names sharing one string and on
    // layouts never moving.
    const Key key{&parent, type, &name.text()};
    // Held from the search to the insertion, so that two threads asking for the same child get one
    // object.
    const std::lock_guard lock(mutex_);
    if (const auto known = children_.find(key); known != children_.end()) return known->second;
    std::vector<NumberLayout::Slot> slots(parent.slots_);
    slots.push_back({name, type});
    const NumberLayout* child =
        layouts_.emplace_back(new NumberLayout(std::move(slots))).get();
    children_.emplace(key, child);
    return child;
  }

 private:
  using Key = std::tuple<const NumberLayout*, int, const std::string*>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      const auto [parent, type, text] = key;
      std::size_t hash = reinterpret_cast<std::uintptr_t>(parent) * 0x9e3779b97f4a7c15;
      hash ^= reinterpret_cast<std::uintptr_t>(text) + 0x7f4a7c15 + (hash << 6) + (hash >> 2);
      return hash ^ static_cast<std::size_t>(type);
    }
  };

  std::mutex mutex_;
  NumberLayout empty_;
  std::vector<std::unique_ptr<NumberLayout>> layouts_;
  boost::unordered_flat_map<Key, const NumberLayout*, KeyHash> children_;
};

NumberLayout::NumberLayout(std::vector<Slot> slots) : slots_(std::move(slots)) {
  for (std::size_t at = 0; at < slots_.size(); ++at) {
    // Slots of types bool, int, int give type 1 the slots 1 and 2, so its position 1 is slot 2.
    by_type_[slots_[at].type].push_back(static_cast<uint16_t>(at));
  }
}

const NumberLayout* NumberLayout::Empty() {
  static const NumberLayout* const empty = NumberLayouts::Get().Empty();
  return empty;
}

const NumberLayout* NumberLayout::With(int type, const Symbol& name) const {
  const NumberLayout* last = last_child_.load(std::memory_order_acquire);
  // A last child that fits spares the lock. The acquire pairs with the release below, so its slots
  // are seen complete.
  if (last && last->slots_.back().type == type && last->slots_.back().name.is(name)) return last;
  const NumberLayout* child = NumberLayouts::Get().Child(*this, type, name);
  last_child_.store(child, std::memory_order_release);
  return child;
}

const NumberLayout* NumberLayout::Without(int type, int position) const {
  const int removed = SlotOf(type, position);
  const NumberLayout* layout = Empty();
  for (int at = 0; at < static_cast<int>(slots_.size()); ++at) {
    // Starting again from the empty layout leads to the shared object: a, b, c without b is the
    // layout reached by adding a and then c.
    if (at != removed) layout = layout->With(slots_[at].type, slots_[at].name);
  }
  return layout;
}

void NumberBlock::Remove(int type, int position) {
  if (position < 0 || position >= layout_->Count(type)) return;
  const std::size_t removed = 8 * static_cast<std::size_t>(layout_->SlotOf(type, position));
  // Of 4 values with slot 1 removed, 32 - 8 - 8 = 16 bytes move from offset 16 to 8.
  std::memmove(data_ + removed, data_ + removed + 8, layout_->bytes() - removed - 8);
  layout_ = layout_->Without(type, position);
}

void NumberBlock::Grow(std::size_t bytes) {
  if (bytes == 0) return;
  auto* storage = static_cast<std::byte*>(::operator new(bytes));
  if (!layout_->empty()) std::memcpy(storage, data_, layout_->bytes());
  // `Release` resets the layout and the lent flag, so the layout is saved here and put back, and
  // the new storage counts as owned.
  const NumberLayout* layout = layout_;
  Release();
  layout_ = layout;
  data_ = storage;
  capacity_ = static_cast<uint32_t>(bytes);
}

void NumberBlock::CopyFrom(const NumberBlock& other) {
  Grow(other.layout_->bytes());
  if (!other.layout_->empty()) std::memcpy(data_, other.data_, other.layout_->bytes());
  layout_ = other.layout_;
}

// Expects a fresh or released block, since `data_` is overwritten without being freed. Lent room
// belongs to the owner of `other`, so values in it are copied; owned storage just changes hands.
void NumberBlock::Take(NumberBlock& other) noexcept {
  if (other.lent_) {
    CopyFrom(other);
    other.Release();
  } else {
    layout_ = std::exchange(other.layout_, NumberLayout::Empty());
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = other.capacity_;
    other.capacity_ = 0;
  }
}

void NumberBlock::Release() noexcept {
  if (data_ && !lent_) ::operator delete(data_);
  layout_ = NumberLayout::Empty();
  data_ = nullptr;
  capacity_ = 0;
  lent_ = false;
}

}  // namespace quarion
