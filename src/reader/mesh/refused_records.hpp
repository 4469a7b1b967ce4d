#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

namespace quarion {

/// The nodes and elements whose card held a field that the read refused, and which it therefore
/// left out of its pools, and the elements that it reads and the model view does not serve: the
/// id each card gives, its keyword and where it stands. A card that
/// names one of them is told where that card is, and an id made later keeps clear of theirs. Only
/// a refused card adds to it; a deck of sound cards pays nothing.
///
/// It also holds the first card of each keyword that the read does not read, of a family whose
/// first field is the id of what it defines (an element, a set, a curve, a system, a vector, a
/// material, a section): the read knows no more of it than that field, and a card that names
/// the id is told that it may stand there. kOther is any such kind but a node or an element,
/// which the keyword tells.
enum class RefusedRecordKind : std::uint8_t { kNode, kElement, kOther };

/// One of `RefusedRecords`.
struct RefusedRecord {
  /// The id in the model, the offsets of the includes around its file added.
  std::uint32_t id = 0;
  std::uint32_t include_id = 0;
  /// The line of the record's first card in its include's file.
  std::uint32_t line = 0;
  RefusedRecordKind kind = RefusedRecordKind::kNode;
  /// As the deck writes it: "*ELEMENT_SHELL_THICKNESS".
  std::string keyword;
  /// Whether the card is sound and of a keyword that the read takes and the model view serves no
  /// element of (*ELEMENT_SHELL_OFFSET_COMPOSITE), rather than one whose field it refused.
  bool not_converted = false;
  /// Whether it is the first card of a keyword that the read does not read, whose first field
  /// gave `id`.
  bool not_read = false;
};

class RefusedRecords {
 public:
  using Kind = RefusedRecordKind;
  using Record = RefusedRecord;

  void Add(Record record) {
    const auto place = static_cast<std::uint32_t>(records_.size());
    by_id_.try_emplace(KeyOf(record.kind, record.id), place);
    if (record.kind == Kind::kOther) others_.push_back(place);
    records_.push_back(std::move(record));
  }
  /// Calls `visit` with each record of kind kOther, in the order of the deck, until it gives true;
  /// gives that record, or null. They are few: one a keyword that is not read.
  template <class Visit>
  const Record* FindOther(Visit visit) const {
    for (const std::uint32_t place : others_) {
      if (visit(records_[place])) return &records_[place];
    }
    return nullptr;
  }
  /// The first refused card of that kind and id; null where there is none.
  const Record* Find(Kind kind, std::uint32_t id) const {
    if (records_.empty()) return nullptr;
    const auto found = by_id_.find(KeyOf(kind, id));
    return found == by_id_.end() ? nullptr : &records_[found->second];
  }
  /// In the order of the deck.
  std::span<const Record> all() const { return records_; }
  bool empty() const { return records_.empty(); }

 private:
  static std::uint64_t KeyOf(Kind kind, std::uint32_t id) {
    return static_cast<std::uint64_t>(kind) << 32 | id;
  }

  std::vector<Record> records_;
  /// The places of those of kind kOther, which kinds of their own tell apart by their keywords.
  std::vector<std::uint32_t> others_;
  boost::unordered_flat_map<std::uint64_t, std::uint32_t> by_id_;
};

}  // namespace quarion
