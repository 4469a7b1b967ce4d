/*
 * Keeps one process-wide units database and answers questions about quantities and units from it.
 * Loading and unloading replace the whole system, and the queries read whichever is in place. A
 * unit's value comes from parsing its expression and taking the first meaning whose exponents
 * match the quantity's.
 */
#include "descriptor/units/units.hpp"

#include <algorithm>
#include <utility>

#include "descriptor/units/unit_expression.hpp"
#include "descriptor/units/units_parser.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

struct UnitsSystem {
  explicit UnitsSystem(KzUnitsDatabase_t quantities = {}, bool is_loaded = false)
      : database(std::move(quantities)), is_loaded(is_loaded) {
    // Done after the move, so index 0 is "UNKNOWN" without dimensions whatever the file put there,
    // and QuantityAt has an entry to fall back on.
    database.setQuantity(kUnknownQuantity, "UNKNOWN", {});
  }

  KzUnitsDatabase_t database;
  bool is_loaded;
};

UnitsSystem& System() {
  // Never destroyed: kernels unload the units while the process's statics are going away.
  static auto* const system = new UnitsSystem;
  return *system;
}

const KzUnitsDatabase_t::Quantity& QuantityAt(int index) {
  const KzUnitsDatabase_t& database = System().database;
  return database[index >= 0 && index < database.size() ? index : kUnknownQuantity];
}

}  // namespace

void kdLoadUnits(const std::string& path) {
  // The file is read in full before the assignment, so an exception leaves the unloaded system in
  // place and a later call can try again.
  if (!System().is_loaded) System() = UnitsSystem(KzUnitsParser_t(path).readFile(), true);
}

void kdUnloadUnits() { System() = UnitsSystem(); }

int kdDimensionIndex(std::string_view name) {
  return std::max(System().database.indexOf(name), kUnknownQuantity);
}

const std::string& kdDimensionName(int quantity) { return QuantityAt(quantity).name; }

const KzDimensions_t& kdDimensions(int quantity) { return QuantityAt(quantity).dimensions; }

int kdCheckParameterCount(int quantity, const std::vector<std::string>& arguments) {
  return arguments.size() == kdDimensions(quantity).parameter_names.size() ? 0 : -1;
}

UnitValue kdUnitValue(int quantity, std::string_view unit_expression) {
  const Exponents& wanted = kdDimensions(quantity).exponents;
  for (const auto& [exponents, value] : kdParseUnitExpression(System().database, unit_expression)) {
    if (HaveEqualExponents(wanted, exponents)) return value;
  }
  return {.factor = quantity == kDimensionlessQuantity ? 1.0 : 0.0};
}

bool kdIsKnownUnit(int quantity, std::string_view unit_expression) {
  // For the dimensionless quantity a failed match yields the factor 1, so such a text still counts
  // as known.
  return !kdUnitValuesEqual(kdUnitValue(quantity, unit_expression), {.factor = 0});
}

bool kdIsNumber(std::string_view text) { return static_cast<bool>(ReadLeadingReal(text)); }

}  // namespace quarion
