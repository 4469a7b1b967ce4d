/*
 * Stores quantities densely by index, and finds quantities and units by name.
 */
#include "descriptor/units/units_database.hpp"

#include <utility>

namespace quarion {

void KzUnitsDatabase_t::setQuantity(int index, std::string name, KzDimensions_t dimensions) {
  // Setting index 7 in an empty database also makes entries 0 to 6, with empty names and zero
  // exponents.
  if (index >= size()) quantities_.resize(index + 1);
  // Must come before `name` is moved from.
  indexes_[name] = index;
  quantities_[index] = {std::move(name), std::move(dimensions)};
}

int KzUnitsDatabase_t::indexOf(std::string_view name) const {
  const auto found = indexes_.find(name);
  return found == indexes_.end() ? -1 : found->second;
}

const KzUnitsDatabase_t::UnitMeanings& KzUnitsDatabase_t::quantitiesOfUnit(
    std::string_view unit_name) const {
  static const UnitMeanings kNone;
  const auto found = units_.find(unit_name);
  return found == units_.end() ? kNone : found->second;
}

}  // namespace quarion
