#include "reader/instance/instance_kind.hpp"

#include <array>
#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <tuple>

namespace quarion {

/// Every kind made, by its values; the words of a kind are known by their addresses, as a text is
/// interned once.
class InstanceKinds {
 public:
  static InstanceKinds& Get() {
    // Never destroyed: a host may still use its model while static objects are being torn down.
    static InstanceKinds& kinds = *new InstanceKinds;
    return kinds;
  }

  const InstanceKind* None() const { return none_; }

  const InstanceKind* Of(const Symbol& kernel_keyword, const Symbol& input_keyword, int code,
                         uint32_t number, uint16_t id_pool) {
    const Key key{&kernel_keyword.text(), &input_keyword.text(), code, number, id_pool};
    const std::lock_guard lock(mutex_);
    const auto [entry, is_new] = index_.try_emplace(key, nullptr);
    // Like the registry, a kind is never freed.
    if (is_new)
      entry->second = new InstanceKind(kernel_keyword, input_keyword, code, number, id_pool);
    return entry->second;
  }

 private:
  using Key = std::tuple<const std::string*, const std::string*, int, uint32_t, uint16_t>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const { return boost::hash_value(key); }
  };

  InstanceKinds() : none_(Of(Symbol(), Symbol(), 0, 0, 0)) {}

  std::mutex mutex_;
  boost::unordered_flat_map<Key, const InstanceKind*, KeyHash> index_;
  const InstanceKind* none_;
};

namespace {

/// The kinds without a descriptor made last, by the addresses of their words: instances come
/// keyword by keyword, so a hit spares the lock and the hash. Kinds never change or die, so
/// threads share the slots without a lock.
class RecentKinds {
 public:
  std::atomic<const InstanceKind*>& SlotOf(const Symbol& kernel_keyword,
                                           const Symbol& input_keyword) {
    const auto kernel = reinterpret_cast<std::uintptr_t>(&kernel_keyword.text());
    const auto input = reinterpret_cast<std::uintptr_t>(&input_keyword.text());
    return slots_[((kernel >> 5) ^ (input >> 3) ^ (input >> 11)) % kSlots];
  }

 private:
  static constexpr std::size_t kSlots = 64;
  std::array<std::atomic<const InstanceKind*>, kSlots> slots_{};
};

constinit RecentKinds recent_kinds;

}  // namespace

const InstanceKind* InstanceKind::None() { return InstanceKinds::Get().None(); }

const InstanceKind* InstanceKind::Of(const Symbol& kernel_keyword, const Symbol& input_keyword) {
  std::atomic<const InstanceKind*>& slot = recent_kinds.SlotOf(kernel_keyword, input_keyword);
  const InstanceKind* kind = slot.load(std::memory_order_acquire);
  if (kind && kind->kernel_keyword_.is(kernel_keyword) && kind->input_keyword_.is(input_keyword) &&
      kind->descriptor_code_ == 0 && kind->descriptor_number_ == 0 &&
      kind->descriptor_short_ == 0) {
    return kind;
  }
  kind = InstanceKinds::Get().Of(kernel_keyword, input_keyword, 0, 0, 0);
  slot.store(kind, std::memory_order_release);
  return kind;
}

const InstanceKind* InstanceKind::WithKernelKeyword(const Symbol& keyword) const {
  if (kernel_keyword_.is(keyword)) return this;
  return InstanceKinds::Get().Of(keyword, input_keyword_, descriptor_code_, descriptor_number_,
                                 descriptor_short_);
}

const InstanceKind* InstanceKind::WithInputKeyword(const Symbol& keyword) const {
  if (input_keyword_.is(keyword)) return this;
  return InstanceKinds::Get().Of(kernel_keyword_, keyword, descriptor_code_, descriptor_number_,
                                 descriptor_short_);
}

const InstanceKind* InstanceKind::WithDescriptor(int code, uint32_t number,
                                                 uint16_t id_pool) const {
  if (Has(kernel_keyword_, input_keyword_, code, number, id_pool)) return this;
  const InstanceKind* last = last_with_descriptor_.load(std::memory_order_acquire);
  if (last && last->Has(kernel_keyword_, input_keyword_, code, number, id_pool)) return last;
  const InstanceKind* kind =
      InstanceKinds::Get().Of(kernel_keyword_, input_keyword_, code, number, id_pool);
  last_with_descriptor_.store(kind, std::memory_order_release);
  return kind;
}

}  // namespace quarion
