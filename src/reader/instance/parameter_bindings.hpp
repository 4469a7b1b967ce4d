#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/instance/lazy.hpp"
#include "reader/instance/symbol.hpp"

namespace quarion {

/// The parameters that gave an instance's fields their values, and the signs ("-&") of its fields.
/// A field is an attribute name and a row, -1 for a scalar. The first parameter and the first sign
/// given for a field stay until the field is replaced or removed.
///
/// A deck may name a parameter from a million fields of one list, so a field costs 16 bytes: the
/// attribute's name is the descriptor's interned word, a list keeps its rows in an array of its
/// own, and a parameter's name is held once for the fields that repeat it one after the other.
class ParameterBindings {
 public:
  /// One field that names a parameter. The views live until the bindings change.
  struct Binding {
    const std::string& attribute;
    int row;
    std::string_view name;
    bool negated;
    /// The line of the card that holds the field in its keyword's file; 0 when unknown.
    uint32_t line;
    /// Which definition of the name was in force where the field stands, as counted by the
    /// definitions that later ones replaced; `kLatestDefinition` for whichever stands last.
    uint16_t definition;
  };
  /// A field read before its name was defined, or bound by whoever does not count definitions.
  static constexpr uint16_t kLatestDefinition = 0xFFFF;

  /// Whether no field names a parameter (fields with only a sign do not count).
  bool empty() const { return named_ == 0; }
  std::size_t size() const { return named_; }
  /// Whether any field has a parameter or a sign.
  bool HasAny() const { return !scalars_.empty() || !columns_.empty(); }

  /// Records that the field took its value from `name`, unless it names one already. A sign given
  /// before stays. `companion` is kept for whoever made the binding and means nothing here.
  void Bind(std::string_view name, std::string_view attribute, int row, bool negated,
            uint64_t companion, uint32_t line, uint16_t definition = kLatestDefinition);
  /// Records the sign of a field that has neither sign nor parameter yet.
  void SetSign(std::string_view attribute, int row, bool negated);
  /// Forgets the field's parameter and sign.
  void Remove(std::string_view attribute, int row);
  void Clear() { *this = ParameterBindings(); }

  /// The field's parameter; empty when it has none.
  std::string_view NameOf(std::string_view attribute, int row) const;
  bool IsNegated(std::string_view attribute, int row) const;
  uint64_t CompanionOf(std::string_view attribute, int row) const;

  /// Calls `visit` with each field that names a parameter, by attribute name (bytewise), then by
  /// row. `visit` must not change the bindings.
  template <class Visit>
  void ForEach(Visit visit) const;

 private:
  enum class State : uint8_t { kNamed, kSignOnly, kRemoved };
  struct Row {
    int32_t row = -1;
    uint32_t line = 0;
    /// Where the name starts in `names_`, for a named field.
    uint32_t name = 0;
    State state = State::kRemoved;
    bool negated = false;
    uint16_t definition = kLatestDefinition;
  };
  /// The rows of one attribute, in order.
  struct Column {
    Symbol attribute;
    std::vector<Row> rows;
  };
  static_assert(sizeof(Row) == 16, "a deck may name parameters from millions of fields");
  /// A scalar field.
  struct Scalar {
    Symbol attribute;
    Row field;
  };

  /// The field's record, made (in state kRemoved) when `make` and it has none; else null.
  Row* Place(std::string_view attribute, int row, bool make);
  const Row* Find(std::string_view attribute, int row) const;
  uint32_t AddName(std::string_view name);
  std::string_view NameAt(uint32_t start) const;
  void Give(const std::string& attribute, const Row& row, auto& visit) const {
    if (row.state == State::kNamed) {
      visit(Binding{attribute, row.row, NameAt(row.name), row.negated, row.line, row.definition});
    }
  }

  /// By attribute name; each name is in one of the two at most.
  std::vector<Scalar> scalars_;
  std::vector<Column> columns_;
  /// The names, each ended by '\0'.
  std::string names_;
  uint32_t last_name_ = 0;
  uint32_t named_ = 0;
  /// The companions other than 0, which no reader gives.
  Lazy<std::map<std::pair<std::string, int>, uint64_t>> companions_;
};

template <class Visit>
void ParameterBindings::ForEach(Visit visit) const {
  // Both lists are by name; a scalar row (-1) comes before the rows of a list of the same name.
  auto scalar = scalars_.begin();
  for (const Column& column : columns_) {
    for (; scalar != scalars_.end() && scalar->attribute.text() <= column.attribute.text();
         ++scalar) {
      Give(scalar->attribute.text(), scalar->field, visit);
    }
    for (const Row& row : column.rows) Give(column.attribute.text(), row, visit);
  }
  for (; scalar != scalars_.end(); ++scalar) Give(scalar->attribute.text(), scalar->field, visit);
}

}  // namespace quarion
