#include "reader/instance/parameter_bindings.hpp"

#include <algorithm>
#include <cstring>

namespace quarion {
namespace {

constexpr int kScalarRow = -1;

/// The entry of `attribute` in a list kept by name, or where it would go.
template <class Entries>
auto ByName(Entries& entries, std::string_view attribute) {
  return std::ranges::lower_bound(entries, attribute, {}, [](const auto& entry) {
    return std::string_view(entry.attribute.text());
  });
}

/// The row in a column kept in order, or where it would go. Lists come in order, so the end is
/// tried first.
template <class Rows>
auto ByRow(Rows& rows, int row) {
  if (rows.empty() || rows.back().row < row) return rows.end();
  return std::ranges::lower_bound(rows, row, {}, [](const auto& entry) { return entry.row; });
}

}  // namespace

ParameterBindings::Row* ParameterBindings::Place(std::string_view attribute, int row, bool make) {
  if (row == kScalarRow) {
    const auto scalar = ByName(scalars_, attribute);
    if (scalar != scalars_.end() && scalar->attribute == attribute) return &scalar->field;
    if (!make) return nullptr;
    return &scalars_.insert(scalar, Scalar{Symbol(attribute), Row{.row = row}})->field;
  }
  auto column = ByName(columns_, attribute);
  if (column == columns_.end() || !(column->attribute == attribute)) {
    if (!make) return nullptr;
    column = columns_.insert(column, Column{Symbol(attribute), {}});
  }
  std::vector<Row>& rows = column->rows;
  const auto place = ByRow(rows, row);
  if (place != rows.end() && place->row == row) return &*place;
  if (!make) return nullptr;
  return &*rows.insert(place, Row{.row = row});
}

const ParameterBindings::Row* ParameterBindings::Find(std::string_view attribute, int row) const {
  const Row* found = const_cast<ParameterBindings*>(this)->Place(attribute, row, false);
  return found && found->state != State::kRemoved ? found : nullptr;
}

uint32_t ParameterBindings::AddName(std::string_view name) {
  // Fields that name a parameter tend to name the one before them again; a few names are looked
  // through whole, a long list of them is not.
  if (names_.size() <= 64) {
    for (std::size_t start = 0; start < names_.size();) {
      const std::string_view known = NameAt(static_cast<uint32_t>(start));
      if (known == name) return static_cast<uint32_t>(start);
      start += known.size() + 1;
    }
  } else if (NameAt(last_name_) == name) {
    return last_name_;
  }
  last_name_ = static_cast<uint32_t>(names_.size());
  names_.append(name).push_back('\0');
  return last_name_;
}

std::string_view ParameterBindings::NameAt(uint32_t start) const {
  if (start >= names_.size()) return {};
  return std::string_view(names_.data() + start);
}

void ParameterBindings::Bind(std::string_view name, std::string_view attribute, int row,
                             bool negated, uint64_t companion, uint32_t line,
                             uint16_t definition) {
  Row& field = *Place(attribute, row, true);
  if (field.state == State::kNamed) return;
  if (field.state == State::kSignOnly) negated = field.negated;
  field = Row{.row = row,
              .line = line,
              .name = AddName(name),
              .state = State::kNamed,
              .negated = negated,
              .definition = definition};
  ++named_;
  if (companion != 0) companions_.Edit()[{std::string(attribute), row}] = companion;
}

void ParameterBindings::SetSign(std::string_view attribute, int row, bool negated) {
  Row& field = *Place(attribute, row, true);
  if (field.state != State::kRemoved) return;
  field = Row{.row = row, .state = State::kSignOnly, .negated = negated};
}

void ParameterBindings::Remove(std::string_view attribute, int row) {
  // The record stays, marked: an edit that clears the rows of a long list one by one would
  // otherwise move the rest of the list each time.
  Row* field = Place(attribute, row, false);
  if (!field) return;
  if (field->state == State::kNamed) --named_;
  field->state = State::kRemoved;
  if (auto* companions = companions_.IfPresent()) companions->erase({std::string(attribute), row});
}

std::string_view ParameterBindings::NameOf(std::string_view attribute, int row) const {
  const Row* field = Find(attribute, row);
  return field && field->state == State::kNamed ? NameAt(field->name) : std::string_view();
}

bool ParameterBindings::IsNegated(std::string_view attribute, int row) const {
  const Row* field = Find(attribute, row);
  return field && field->negated;
}

uint64_t ParameterBindings::CompanionOf(std::string_view attribute, int row) const {
  const auto& companions = *companions_;
  const auto found = companions.find({std::string(attribute), row});
  return found == companions.end() ? 0 : found->second;
}

}  // namespace quarion
