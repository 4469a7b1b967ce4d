#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sdi/value.hpp"

namespace quarion::sdi {

/// Names an attribute of an entity, or one row or cell of it. A bare name converts to a key:
///
///     part.GetValue("mat_ID", value);
///     set.SetValue(AttributeKey("ids").At(clause, member), reference);
struct AttributeKey {
  AttributeKey() = default;
  AttributeKey(std::string_view name) : name(name) {}
  AttributeKey(const std::string& name) : name(name) {}
  AttributeKey(const char* name) : name(name) {}
  AttributeKey(std::string_view name, uint32_t name_index, uint32_t row, uint32_t column = kNoIndex)
      : name(name), name_index(name_index), row(row), column(column) {}

  /// The attribute that has this identifier in its descriptor.
  static AttributeKey Numbered(uint32_t identifier) {
    AttributeKey numbered;
    numbered.key = identifier;
    return numbered;
  }

  /// The same attribute at a row and column, both from 0.
  AttributeKey At(uint32_t new_row, uint32_t new_column = kNoIndex) const {
    AttributeKey cell = *this;
    cell.row = new_row;
    cell.column = new_column;
    return cell;
  }

  /// The same key, for an access that is meant to fail on some keywords.
  AttributeKey Optional() const {
    AttributeKey tolerant = *this;
    tolerant.is_optional = true;
    return tolerant;
  }

  /// The same key, for a read of what the deck gave: a field left blank is not found, whatever
  /// default its descriptor has.
  AttributeKey AsGiven() const {
    AttributeKey given = *this;
    given.is_as_given = true;
    return given;
  }

  bool has_row() const { return row != kNoIndex; }
  bool has_column() const { return column != kNoIndex; }
  bool operator==(const AttributeKey&) const = default;

  /// When not 0, the attribute's identifier, which then counts in place of the name.
  uint32_t key = 0;
  /// The name in the descriptor, or the one that the solver's manual gives the field.
  std::string name;
  /// Carried along, never interpreted.
  uint32_t name_index = 0;
  /// The element of an array. For an attribute of repeated sub-objects the row is the sub-object
  /// and the column is the element.
  uint32_t row = kNoIndex;
  uint32_t column = kNoIndex;
  /// A failed access is not reported to the view's `AccessObserver`.
  bool is_optional = false;
  /// Descriptor defaults do not stand in for values that the instance lacks.
  bool is_as_given = false;
};

}  // namespace quarion::sdi
