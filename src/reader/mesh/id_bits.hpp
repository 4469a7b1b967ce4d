#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <boost/unordered/unordered_flat_set.hpp>

namespace quarion {

/// A set of entity ids for the passes over the mesh, which ask about every node or element. Ids up
/// to a bound are bits, which costs a fraction of a look-up in a model; the few others are hashed.
class IdBits {
 public:
  /// Whether no id was ever taken.
  bool empty() const { return words_.empty() && others_.empty(); }

  [[gnu::always_inline]] bool Has(uint32_t id) const {
    const std::size_t word = id / kWordBits;
    if (word < words_.size()) [[likely]]
      return (words_[word] >> (id % kWordBits) & 1) != 0;
    return HasOther(id);
  }

  /// The set as it stands, for a pass that asks about many ids and takes none: its bits stay in
  /// registers across the pass. Valid until the next Take.
  class View {
   public:
    explicit View(const IdBits& bits)
        : words_(bits.words_.data()), word_count_(bits.words_.size()), bits_(&bits) {}
    [[gnu::always_inline]] bool Has(uint32_t id) const {
      const std::size_t word = id / kWordBits;
      if (word < word_count_) [[likely]]
        return (words_[word] >> (id % kWordBits) & 1) != 0;
      return bits_->HasOther(id);
    }

   private:
    const std::uint64_t* words_;
    std::size_t word_count_;
    const IdBits* bits_;
  };
  View view() const { return View(*this); }

  /// The set, for a pass that takes many ids and asks nothing: its bits stay in registers across
  /// the pass but while they grow. The set may be used again once the pass has ended.
  class Taker {
   public:
    explicit Taker(IdBits& bits) : bits_(&bits) { Load(); }
    [[gnu::always_inline]] void Take(uint32_t id) {
      const std::size_t word = id / kWordBits;
      if (word < word_count_) [[likely]] {
        words_[word] |= std::uint64_t{1} << (id % kWordBits);
        return;
      }
      bits_->TakeOther(id);
      Load();
    }

   private:
    void Load() {
      words_ = bits_->words_.data();
      word_count_ = bits_->words_.size();
    }

    std::uint64_t* words_;
    std::size_t word_count_;
    IdBits* bits_;
  };
  Taker taker() { return Taker(*this); }

  /// Whether the id was not in the set; it is now.
  [[gnu::always_inline]] bool Take(uint32_t id) {
    const std::size_t word = id / kWordBits;
    if (word >= words_.size()) [[unlikely]]
      return TakeOther(id);
    const std::uint64_t bit = std::uint64_t{1} << (id % kWordBits);
    const bool is_new = (words_[word] & bit) == 0;
    words_[word] |= bit;
    return is_new;
  }

 private:
  static constexpr uint32_t kMostBits = 1u << 27;
  static constexpr uint32_t kWordBits = 64;

  // Out of line, so that the test of a bit is inlined into the passes.
  [[gnu::noinline]] bool HasOther(uint32_t id) const {
    return id >= kMostBits && others_.contains(id);
  }
  [[gnu::noinline]] bool TakeOther(uint32_t id) {
    if (id >= kMostBits) return others_.insert(id).second;
    // Never past the bound: a hashed id must not fall among the bits later.
    words_.resize(std::min<std::size_t>(
        std::max<std::size_t>(id / kWordBits + 1, words_.size() * 2), kMostBits / kWordBits));
    return Take(id);
  }

  std::vector<std::uint64_t> words_;
  boost::unordered_flat_set<uint32_t> others_;
};

}  // namespace quarion
