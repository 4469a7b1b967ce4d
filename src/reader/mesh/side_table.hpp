#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

namespace quarion {

/// Fields of some records held apart from the records, for a class whose records mostly leave
/// them blank (`Record::SideFields`). They are kept by the record's position, in an array for each
/// block of the pool that is made the first time a record of the block gives any: a pool whose
/// records give none makes none, and one whose records all give them pays only for the fields. The
/// record's marks tell whether its entry holds its fields; an entry is never cleared.
///
/// Beside them, the few unit ids that the pool's records give, which a record names by its slot of
/// one byte: a keyword gives one unit to all its records. The unit of a record past the slots is
/// kept by its position.
///
/// A record's slot and the bits that tell which of its fields it left blank (its marks) are kept
/// by its position too, in an array for each block of which a record has a slot or a bit: a pool of
/// records of slot 0 with every field blank, as nearly every mesh, makes none.
template <class Fields, std::size_t kBlockSize>
class SideTable {
 public:
  /// The slot that tells that the record's unit is kept by its position.
  static constexpr std::uint8_t kUnitApart = 0xFF;

  struct Marks {
    std::uint8_t unit_slot = 0;
    /// The record's own bits: which of its fields it left blank, and where the others are.
    std::uint8_t blank_fields = 0;
  };

  Marks MarksAt(std::size_t position) const {
    const Marks* block = MarksBlockAt(position);
    return block ? block[position % kBlockSize] : Marks();
  }
  /// The marks of the block that holds this position; null when they are all 0.
  const Marks* MarksBlockAt(std::size_t position) const {
    const std::size_t block = position / kBlockSize;
    return block < marks_.size() ? marks_[block].get() : nullptr;
  }
  void SetUnitSlot(std::size_t position, std::uint8_t slot) {
    if (Marks* marks = MarksToSet(position, slot != 0)) marks->unit_slot = slot;
  }
  void SetBlankFields(std::size_t position, std::uint8_t bits) {
    if (Marks* marks = MarksToSet(position, bits != 0)) marks->blank_fields = bits;
  }

  /// The slot of a unit id, 0 for 0; none when all slots are taken by others.
  std::optional<std::uint8_t> SlotOf(std::uint32_t unit_id) {
    const auto found = std::find(units_.begin(), units_.end(), unit_id);
    if (found != units_.end()) return static_cast<std::uint8_t>(found - units_.begin());
    if (units_.size() == kUnitApart) return std::nullopt;
    units_.push_back(unit_id);
    return static_cast<std::uint8_t>(units_.size() - 1);
  }
  std::uint32_t UnitAt(std::uint8_t slot) const { return units_[slot]; }

  std::uint32_t UnitApartAt(std::size_t position) const {
    const auto found = units_apart_.find(position);
    return found == units_apart_.end() ? 0 : found->second;
  }
  void SetUnitApart(std::size_t position, std::uint32_t unit_id) {
    units_apart_[position] = unit_id;
  }
  void EraseUnitApart(std::size_t position) {
    if (!units_apart_.empty()) units_apart_.erase(position);
  }

  /// The entries of the block that holds this position; null when none of its records gave any.
  const Fields* BlockAt(std::size_t position) const {
    const std::size_t block = position / kBlockSize;
    return block < blocks_.size() ? blocks_[block].get() : nullptr;
  }
  /// The entry of a position whose record holds its fields here.
  const Fields& At(std::size_t position) const {
    return blocks_[position / kBlockSize][position % kBlockSize];
  }
  Fields& Own(std::size_t position) {
    const std::size_t block = position / kBlockSize;
    if (block >= blocks_.size() || !blocks_[block]) [[unlikely]] MakeBlock(block);
    return blocks_[block][position % kBlockSize];
  }

  /// Forgets what the record at this position kept here, as it leaves the pool: a record added
  /// there has slot 0 and every field blank.
  void Forget(std::size_t position) {
    EraseUnitApart(position);
    if (Marks* marks = MarksToSet(position, false)) *marks = {};
  }
  void Clear() {
    blocks_.clear();
    marks_.clear();
    units_apart_.clear();
    units_.assign(1, 0);
  }

  /// The arrays made, and the units kept apart.
  std::size_t array_count() const {
    return static_cast<std::size_t>(
        std::count_if(blocks_.begin(), blocks_.end(), [](const auto& block) { return !!block; }));
  }
  std::size_t units_apart_count() const { return units_apart_.size(); }
  /// The arrays of marks made.
  std::size_t marks_array_count() const {
    return static_cast<std::size_t>(
        std::count_if(marks_.begin(), marks_.end(), [](const auto& block) { return !!block; }));
  }

 private:
  // The marks of a position to be set; null when its block has no array and `makes` is false,
  // as for a value of 0, which such a block holds already.
  Marks* MarksToSet(std::size_t position, bool makes) {
    const std::size_t block = position / kBlockSize;
    if (block >= marks_.size() || !marks_[block]) [[unlikely]] {
      if (!makes) return nullptr;
      MakeMarksBlock(block);
    }
    return &marks_[block][position % kBlockSize];
  }
  [[gnu::noinline]] void MakeMarksBlock(std::size_t block) {
    if (block >= marks_.size()) marks_.resize(block + 1);
    marks_[block] = std::make_unique<Marks[]>(kBlockSize);
  }

  [[gnu::noinline]] void MakeBlock(std::size_t block) {
    if (block >= blocks_.size()) blocks_.resize(block + 1);
    blocks_[block] = std::make_unique_for_overwrite<Fields[]>(kBlockSize);
  }

  std::vector<std::unique_ptr<Fields[]>> blocks_;
  std::vector<std::unique_ptr<Marks[]>> marks_;
  boost::unordered_flat_map<std::size_t, std::uint32_t> units_apart_;
  std::vector<std::uint32_t> units_ = {0};
};

/// The unit ids of a pool's records, kept by position apart from the records, in an array for each
/// block of records of which one gives a unit: a pool whose records give none makes none.
template <std::size_t kBlockSize>
class UnitColumn {
 public:
  std::uint32_t At(std::size_t position) const {
    const std::uint32_t* block = BlockAt(position);
    return block ? block[position % kBlockSize] : 0;
  }
  /// The units of the block that holds this position; null when they are all 0.
  const std::uint32_t* BlockAt(std::size_t position) const {
    const std::size_t block = position / kBlockSize;
    return block < blocks_.size() ? blocks_[block].get() : nullptr;
  }
  void Set(std::size_t position, std::uint32_t unit_id) {
    const std::size_t block = position / kBlockSize;
    if (block >= blocks_.size()) {
      if (unit_id == 0) return;
      blocks_.resize(block + 1);
    }
    if (!blocks_[block]) {
      if (unit_id == 0) return;
      blocks_[block] = std::make_unique<std::uint32_t[]>(kBlockSize);
    }
    blocks_[block][position % kBlockSize] = unit_id;
  }
  bool empty() const { return blocks_.empty(); }

  /// The record at this position leaves the pool: a record added there has no unit.
  void Forget(std::size_t position) { Set(position, 0); }
  void Clear() { blocks_.clear(); }

  /// The arrays made.
  std::size_t array_count() const {
    return static_cast<std::size_t>(
        std::count_if(blocks_.begin(), blocks_.end(), [](const auto& block) { return !!block; }));
  }

 private:
  std::vector<std::unique_ptr<std::uint32_t[]>> blocks_;
};

/// The side table of a pool of Record: none for a class without side fields.
template <class Record, std::size_t kBlockSize>
struct SideTableOf {
  struct type {
    void Forget(std::size_t) {}
    void Clear() {}
  };
};
template <class Record, std::size_t kBlockSize>
  requires requires { typename Record::SideFields; }
struct SideTableOf<Record, kBlockSize> {
  using type = SideTable<typename Record::SideFields, kBlockSize>;
};
template <class Record, std::size_t kBlockSize>
  requires(Record::kUnitsApart)
struct SideTableOf<Record, kBlockSize> {
  using type = UnitColumn<kBlockSize>;
};

}  // namespace quarion
