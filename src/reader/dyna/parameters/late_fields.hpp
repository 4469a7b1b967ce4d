#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "reader/dyna/parameters/parameter_references.hpp"

namespace quarion {

/// The fields whose parameters have no value yet, in the order they were read. A deck may refer
/// to an undeclared name in every one of a million cards, so a field is kept compact: its texts
/// that repeat (the reference, the file) are stored once each and named by number, its label
/// stands in pages of text, and its link and record are kept only when it has them.
class DynaLateFields {
 public:
  using Target = decltype(DynaParameterField::target);

  /// Kept apart from the deque's: the mesh readers ask for it at every record.
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void Add(const DynaParameterField& field);
  /// The field as it was added.
  DynaParameterField Get(std::size_t index) const;
  /// The number of the field's reference, "&a", among the `reference_count()` kept: the same for
  /// every field that refers alike.
  std::uint32_t reference_number(std::size_t index) const { return fields_[index].text; }
  std::size_t reference_count() const { return texts_.size(); }
  /// Whether the field's parameter keeps a link to it.
  bool is_linked(std::size_t index) const { return fields_[index].use != kNone; }
  /// Where the value of a field goes; a reader may point it elsewhere while the card is read.
  Target& target(std::size_t index) { return fields_[index].target; }
  /// Forgets the fields from `count` on.
  void Truncate(std::size_t count);
  void Clear();

 private:
  static constexpr std::uint32_t kNone = 0xffffffff;
  static constexpr std::size_t kPageBytes = std::size_t{1} << 16;

  /// A link without the include, which the field has.
  struct Use {
    std::uint32_t entity_id;
    std::uint32_t entity_type;
    std::uint32_t entity_sub_type;
    std::uint32_t attribute_id;
    std::uint32_t attribute_name;
    std::int32_t index;
  };
  struct Field {
    Target target;
    std::uint32_t text;
    std::uint32_t path;
    std::uint32_t include_id;
    std::uint32_t line_number;
    /// The label's page, its place in the page and its size.
    std::uint32_t label_page;
    std::uint32_t label_offset;
    std::uint32_t label_size;
    std::uint32_t use;
    std::uint32_t record;
    DynaFieldType type;
  };

  std::uint32_t NumberOf(std::string_view text);
  void StoreLabel(std::string_view label, Field& field);
  std::string_view Label(const Field& field) const;

  std::deque<Field> fields_;
  std::size_t size_ = 0;
  std::deque<Use> uses_;
  std::deque<DynaFieldRecord> records_;
  std::vector<std::string> label_pages_;
  /// The texts by number; a deque, so that the keys of `numbers_` stay where they are.
  std::deque<std::string> texts_;
  boost::unordered_flat_map<std::string_view, std::uint32_t> numbers_;
};

}  // namespace quarion
