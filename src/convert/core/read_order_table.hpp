#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace quarion::sdiD2Q {

/// A value for each keyword instance of one view that has a place in its order of reading
/// (`ModelViewRead::GetReadOrder`), answering only for the object that first took the place. The
/// values lie in the order in which their instances were first met, not by place: a pass walks one
/// keyword, and a deck mostly interleaves its keywords, so values by place would put each instance
/// a pass meets on a line of its own, while values by meeting put one keyword's instances side by
/// side. Only the index from place to value, four bytes a place, is read at scattered places, and
/// every pass reads all of it, which keeps it in the cache.
///
/// A value stays where it is for the table's life: the room for one per place is reserved at once.
/// The index comes zeroed from the allocator, so that its pages cost memory only once a place among
/// them is taken: a conversion that meets few of a model's instances touches few of them.
template <typename Value>
class ReadOrderTable {
 public:
  ReadOrderTable() = default;
  /// Room for places 1 to `places` - 1; place 0 is none.
  explicit ReadOrderTable(size_t places)
      : slots_(places == 0 ? nullptr : static_cast<uint32_t*>(std::calloc(places, sizeof(uint32_t)))),
        places_(places) {
    if (places != 0 && !slots_) throw std::bad_alloc();
    held_.reserve(places);
  }
  ReadOrderTable(const ReadOrderTable& other) : ReadOrderTable(other.places_) {
    if (places_ != 0) std::memcpy(slots_.get(), other.slots_.get(), places_ * sizeof(uint32_t));
    held_ = other.held_;
  }
  ReadOrderTable& operator=(const ReadOrderTable& other) {
    if (this != &other) *this = ReadOrderTable(other);
    return *this;
  }
  /// A table moved from holds no place.
  ReadOrderTable(ReadOrderTable&& other) noexcept
      : slots_(std::move(other.slots_)),
        places_(std::exchange(other.places_, 0)),
        held_(std::move(other.held_)) {}
  ReadOrderTable& operator=(ReadOrderTable&& other) noexcept {
    slots_ = std::move(other.slots_);
    places_ = std::exchange(other.places_, 0);
    held_ = std::move(other.held_);
    return *this;
  }

  /// How many places were taken.
  size_t size() const { return held_.size(); }
  /// Whether the table has room for `place`: places outside it belong to no one.
  bool Holds(uint32_t place) const { return place != 0 && place < places_; }

  /// The value of `object` at `place`; null where the table has no room for the place, where no
  /// one took it yet or where another object holds it.
  Value* Find(uint32_t place, const void* object) {
    if (!Holds(place) || slots_[place] == 0) return nullptr;
    Held& held = held_[slots_[place] - 1];
    return held.object == object ? &held.value : nullptr;
  }
  const Value* Find(uint32_t place, const void* object) const {
    return const_cast<ReadOrderTable*>(this)->Find(place, object);
  }
  /// The same, made `first` on first meeting of the place; still null where the table has no room
  /// for the place or another object holds it.
  Value* Take(uint32_t place, const void* object, const Value& first = Value()) {
    if (!Holds(place)) return nullptr;
    if (slots_[place] == 0) {
      held_.push_back({object, first});
      slots_[place] = static_cast<uint32_t>(held_.size());
      return &held_.back().value;
    }
    Held& held = held_[slots_[place] - 1];
    return held.object == object ? &held.value : nullptr;
  }

 private:
  struct Held {
    const void* object;
    Value value;
  };
  struct Free {
    void operator()(uint32_t* slots) const { std::free(slots); }
  };
  /// By place: one more than the index of its value in `held_`, 0 while no one took it.
  std::unique_ptr<uint32_t[], Free> slots_;
  size_t places_ = 0;
  std::vector<Held> held_;
};

}  // namespace quarion::sdiD2Q
