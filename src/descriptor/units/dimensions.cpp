/*
 * Translates between base dimension names and their numbers, and compares exponents and unit
 * values by relative tolerance. The name table is in enum order, so a position found in it is the
 * enum value, and position 0 doubles as the answer for unknown names and out-of-range numbers.
 */
#include "descriptor/units/dimensions.hpp"

#include <algorithm>
#include <cmath>

namespace quarion {
namespace {

constexpr std::array<std::string_view, kBaseDimensionCount + 1> kBaseNames = {
    "UNKNOWN",     "MASS",  "LENGTH", "TIME",        "CURRENT",
    "TEMPERATURE", "MOLES", "LIGHT",  "PLANE_ANGLE", "SOLID_ANGLE"};

// The tolerance scales with `reference`, so the order of the arguments matters.
bool IsClose(double reference, double value, double tolerance) {
  return reference == 0 ? value == 0 : std::abs((reference - value) / reference) <= tolerance;
}

}  // namespace

BaseDimension kdBaseDimensionIndex(std::string_view name) {
  const auto found = std::ranges::find(kBaseNames, name);
  return static_cast<BaseDimension>(found == kBaseNames.end() ? 0 : found - kBaseNames.begin());
}

std::string_view kdBaseDimensionName(BaseDimension base) {
  const auto index = static_cast<std::size_t>(base);
  return kBaseNames[index < kBaseNames.size() ? index : 0];
}

bool HaveEqualExponents(const Exponents& first, const Exponents& second) {
  return std::ranges::equal(first, second, [](double a, double b) { return IsClose(a, b, 1e-8); });
}

const std::string& kdSymbolicExponent(const KzDimensions_t& dimensions, BaseDimension base) {
  static const std::string kNone;
  // kNone wraps round to the largest size_t here, so the bound check sends it to the empty text,
  // as it does when the vector is empty.
  const std::size_t index = static_cast<std::size_t>(base) - 1;
  return index < dimensions.symbolic_exponents.size() ? dimensions.symbolic_exponents[index]
                                                      : kNone;
}

bool kdUnitValuesEqual(UnitValue first, UnitValue second) {
  return IsClose(first.factor, second.factor, 1e-10) && IsClose(first.offset, second.offset, 1e-10);
}

}  // namespace quarion
