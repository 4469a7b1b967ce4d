#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "descriptor/format/card.hpp"
#include "reader/cards/card_target.hpp"
#include "writer/writer_model.hpp"

namespace quarion {

/// A value as the instance holds it; `std::monostate` when it has none. A bool is 1 or 0. Texts
/// and references live until the instance changes.
using StoredValue =
    std::variant<std::monostate, int, std::uint32_t, double, std::string_view, const ObjectRef*>;

/// False for no value, an empty text, the markers of array elements that were never set and a
/// reference of no type that names nothing.
bool IsSet(const StoredValue& value);

/// A number, or the id of a reference; 0 for a text and for what is not set.
double AsNumber(const StoredValue& value);

/// The elements or rows from `first` up to, but without, `end`.
struct IndexRange {
  int first = 0;
  int end = 0;
};

/// The keyword instance that is being written, seen through its descriptor. All three parts are
/// borrowed. A `row` counts only for array attributes, and is `kNoRow` outside lists.
class WrittenKeyword : private CardTarget {
 public:
  WrittenKeyword(NOXPreObject& instance, const KdDescriptor_t& descriptor,
                 const NOXIModelScanner* scanner = nullptr)
      : CardTarget(instance, descriptor, nullptr), scanner_(scanner) {}

  using CardTarget::descriptor;
  using CardTarget::instance;
  using CardTarget::IsAttributeActive;
  using CardTarget::TakenBranch;
  using CardTarget::operator[];

  /// Either may be null.
  const NOXIModelScanner* scanner() const { return scanner_; }
  WriterModel* model() const { return scanner_ ? scanner_->GetModel() : nullptr; }

  /// Where the instance keeps the attribute, in the table of its declared type; or -1.
  int PositionOf(const Attribute& attribute, int row) const;

  /// A `position` that is known saves looking the name up.
  StoredValue Value(const Attribute& attribute, int row, int position = -1) const;
  StoredValue DefaultOf(const Attribute& attribute) const;
  StoredValue ValueOrDefault(const Attribute& attribute, int row) const;
  double Number(int ikeyword, int row = kNoRow) const {
    return AsNumber(Value((*this)[ikeyword], row));
  }

  /// Whether the instance has the attribute, in the shape that its kind calls for.
  bool Holds(const Attribute& attribute) const;

  /// Whether the attribute of an APPEND_OPTIONS group has the value of one of its entries.
  bool IsChosen(const OptionGroup& group, const OptionEntry& entry) const;

  /// Of a SCALAR_OR_OBJECT or SCALAR_OR_STRING cell: the attribute that its flag selects.
  const Attribute& ChosenAttribute(const Cell& cell, int row) const;

  // ---- Counts, none of them negative

  int Count(int size_ikeyword) const;
  int Length(const KdArrayDimension& dimension) const;
  /// The product of an array's dimensions; 1 for a single value.
  int ElementCount(const Attribute& attribute) const;
  /// The elements of one row of a two-dimensional array.
  IndexRange MatrixRow(const Attribute& matrix, int row) const;
  /// The rows of a CELL_LIST or CARD_LIST card; those of a CELL_LIST in `row` of a card list.
  IndexRange RowsOf(const Card& list, int row = kNoRow) const;

 private:
  const NOXIModelScanner* scanner_;
};

}  // namespace quarion
