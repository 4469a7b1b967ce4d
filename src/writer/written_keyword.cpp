/*
 * Reads an instance's values by descriptor attribute and turns them into one variant type, whose
 * empty state means that nothing is stored. `Value` finds the table and position, with special
 * paths for BOOLs and titles, and the other lookups build on it. The size functions at the end
 * turn size attributes and dimensions into element counts and index ranges for card lists.
 */
#include "writer/written_keyword.hpp"

#include <algorithm>
#include <cmath>

#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

// The table types run one ahead of the value types, so both enumerations must keep the same order,
// or lookups read the wrong table.
TableType TableOf(ValueType type) { return static_cast<TableType>(static_cast<int>(type) + 1); }

int RowFor(const Attribute& attribute, int row) { return attribute.is_array() ? row : kNoRow; }

// Texts and references are not copied: the result points at the argument, which must outlive it.
template <typename T>
StoredValue ToStoredValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return int{value};
  } else if constexpr (std::is_same_v<T, std::string>) {
    return std::string_view(value);
  } else if constexpr (std::is_same_v<T, ObjectRef>) {
    return &value;
  } else {
    return value;
  }
}

StoredValue ValueAt(const NOXPreObject& instance, TableType type, int position, int row) {
  StoredValue value;
  if (position < 0) return value;
  VisitTableType(type, [&]<typename T>() {
    // `std::ssize` is signed, so the negative row of a scalar passes. Against an unsigned size it
    // would become a huge number and fail. A row past the end leaves the value empty.
    if (row < std::ssize(instance.GetArrayAt<T>(position))) {
      value = ToStoredValue<T>(instance.GetElement<T>(position, row));
    }
  });
  return value;
}

// Length 3 and row 2 give 6 and 9. The products are taken in 64 bits and then clamped, so large
// sizes do not overflow.
IndexRange NthRun(int length, int row) {
  return {ClampToInt(std::int64_t{length} * row), ClampToInt(length * (row + std::int64_t{1}))};
}

}  // namespace

bool IsSet(const StoredValue& value) {
  struct Test {
    bool operator()(std::monostate) const { return false; }
    bool operator()(int number) const { return number != kUnsetIntElement; }
    bool operator()(std::uint32_t number) const { return number != kUnsetUIntElement; }
    // An infinity is set, and a value that no deck can hold.
    bool operator()(double number) const {
      // The negation matters: a NaN fails the comparison and so counts as set, which `>` would not
      // give. The second test adds minus infinity.
      return !(number <= kUnsetFloatElement) || std::isinf(number);
    }
    bool operator()(std::string_view text) const { return !text.empty(); }
    // A reference that no cell set has no type: the element of a list whose cell is blank.
    bool operator()(const ObjectRef* reference) const {
      if (!reference->name().empty()) return true;
      return reference->id() != kUnsetUIntElement &&
             !(reference->type().empty() && reference->id() == 0);
    }
  };
  return std::visit(Test(), value);
}

// A reference counts as its id; a text and anything unset count as 0.
double AsNumber(const StoredValue& value) {
  if (!IsSet(value)) return 0;
  return std::visit(
      []<typename T>(T content) -> double {
        if constexpr (std::is_arithmetic_v<T>) return content;
        if constexpr (std::is_pointer_v<T>) return content->id();
        return 0;
      },
      value);
}

int WrittenKeyword::PositionOf(const Attribute& attribute, int row) const {
  const TableKind kind = RowFor(attribute, row) < 0 ? TableKind::kScalar : TableKind::kArray;
  return instance().GetIndex(kind, TableOf(attribute.value_type), attribute.skeyword);
}

namespace {

/// The text that a block keyword writes in place of its title where it is set.
constexpr std::string_view kTitleInPlace = "titlestr";

}  // namespace

// The attribute's own table comes first, and the fallbacks apply only when it has no such name. An
// array attribute asked for without a row is looked up as a scalar. A caller that passes
// `position` saves the search by name.
StoredValue WrittenKeyword::Value(const Attribute& attribute, int row, int position) const {
  row = RowFor(attribute, row);
  if (position < 0) position = PositionOf(attribute, row);
  if (position >= 0) {
    const StoredValue value = ValueAt(instance(), TableOf(attribute.value_type), position, row);
    // A conversion may copy its source's title into a text written in the title's place: one that
    // no deck gave is not written there either.
    if (const auto* text = std::get_if<std::string_view>(&value);
        text && row < 0 && attribute.skeyword == kTitleInPlace && instance().IsTitleMadeUp() &&
        *text == instance().GetTitle()) {
      return std::string_view();
    }
    return value;
  }

  // The card reader keeps the field of a BOOL as an integer, and a title in the header.
  if (attribute.value_type == ValueType::kBool) {
    const TableKind kind = row < 0 ? TableKind::kScalar : TableKind::kArray;
    position = instance().GetIndex(kind, TableType::kInt, attribute.skeyword);
    return ValueAt(instance(), TableType::kInt, position, row);
  }
  // A title that no deck gave is not written as though one had.
  if (attribute.value_type == ValueType::kString && row < 0 &&
      attribute.skeyword.starts_with("TITLE")) {
    // A made-up title gives an empty text, not the empty state, so `ValueOrDefault` does not put a
    // default in its place.
    return instance().IsTitleMadeUp() ? std::string_view() : instance().GetTitle();
  }
  return {};
}

StoredValue WrittenKeyword::DefaultOf(const Attribute& attribute) const {
  const DefaultValue* fallback = descriptor().findDefaultValue(attribute.ikeyword);
  if (!fallback) return {};
  return std::visit([](const auto& value) { return ToStoredValue(value); }, *fallback);
}

StoredValue WrittenKeyword::ValueOrDefault(const Attribute& attribute, int row) const {
  const StoredValue value = Value(attribute, row);
  // Only a value that is not stored at all gets the default. One that is stored but unset, such as
  // `kUnsetIntElement`, is returned as it is.
  return std::holds_alternative<std::monostate>(value) ? DefaultOf(attribute) : value;
}

bool WrittenKeyword::Holds(const Attribute& attribute) const {
  const TableKind kind = attribute.is_array() ? TableKind::kArray : TableKind::kScalar;
  // Asks for the name in a table of whatever type, so a BOOL kept as an integer is found too, and
  // so is a value that is unset.
  return instance().FindValueType(kind, attribute.skeyword) != TableType::kNone;
}

bool WrittenKeyword::IsChosen(const OptionGroup& group, const OptionEntry& entry) const {
  return std::visit(
      [&]<typename T>(const T& wanted) {
        if constexpr (std::is_same_v<T, std::string>) {
          return instance().Get<std::string>(group.attribute_name) == wanted;
        } else {
          return Number(group.attribute) == wanted;
        }
      },
      entry.value);
}

const Attribute& WrittenKeyword::ChosenAttribute(const Cell& cell, int row) const {
  // A flag of 0 selects the plain value; any other selects the text or the object, by the kind of
  // the cell.
  if (Number(cell.flag_attribute, row) == 0) return (*this)[cell.scalar_attribute];
  const bool is_text = cell.kind == CellKind::kScalarOrString;
  return (*this)[is_text ? cell.string_attribute : cell.object_attribute];
}

int WrittenKeyword::Count(int size_ikeyword) const {
  // A negative size counts as no rows.
  return std::max(TruncateToInt(Number(size_ikeyword)), 0);
}

int WrittenKeyword::Length(const KdArrayDimension& dimension) const {
  // A static dimension holds the length itself, any other the number of the attribute that gives
  // it.
  return dimension.is_static ? std::max(dimension.value, 0) : Count(dimension.value);
}

int WrittenKeyword::ElementCount(const Attribute& attribute) const {
  // An attribute without dimensions has one element, so loops over elements visit a scalar once.
  // Dimensions 4 and 3 give 12, and a dimension of 0 gives none.
  int count = 1;
  for (const KdArrayDimension& dimension : attribute.dimensions) {
    count = ClampToInt(std::int64_t{count} * Length(dimension));
  }
  return count;
}

IndexRange WrittenKeyword::MatrixRow(const Attribute& matrix, int row) const {
  // The last dimension is the length of a row, as matrices are stored row after row.
  return NthRun(Length(matrix.dimensions.back()), row);
}

IndexRange WrittenKeyword::RowsOf(const Card& list, int row) const {
  if (!list.cells.empty()) {
    // A first cell with several dimensions makes the list follow that matrix: all its elements
    // without a row, else the elements of that row.
    if (const Attribute& first = (*this)[list.cells.front().attribute];
        first.dimensions.size() > 1) {
      return row < 0 ? IndexRange{0, ElementCount(first)} : MatrixRow(first, row);
    }
  }
  // A negative size is a fixed count, a positive one names the size attribute: size -5 with row 1
  // gives 5 to 10. Without a row, the first run is meant.
  return NthRun(list.size < 0 ? -list.size : Count(list.size), std::max(row, 0));
}

}  // namespace quarion
