#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quarion {

/// Numbered from 1; the number minus one indexes the exponents.
enum class BaseDimension : int {
  kNone = 0,
  kMass = 1,
  kLength = 2,
  kTime = 3,
  kCurrent = 4,
  kTemperature = 5,
  kMoles = 6,
  kLight = 7,
  kPlaneAngle = 8,
  kSolidAngle = 9,
};
inline constexpr int kBaseDimensionCount = 9;

/// kNone for a text other than "MASS", "LENGTH", "TIME", ...
BaseDimension kdBaseDimensionIndex(std::string_view name);
std::string_view kdBaseDimensionName(BaseDimension base);

using Exponents = std::array<double, kBaseDimensionCount>;

/// The powers of the base dimensions that make up a physical quantity.
struct KzDimensions_t {
  Exponents exponents{};
  /// Empty, or for each base dimension an expression in the parameters; an empty text is none.
  std::vector<std::string> symbolic_exponents;
  std::vector<std::string> parameter_names;

  double exponent(BaseDimension base) const { return exponents[static_cast<int>(base) - 1]; }
};

/// Equal within 1e-8 of the first's exponents; a zero equals only a zero.
bool HaveEqualExponents(const Exponents& first, const Exponents& second);

/// Empty when the base dimension has no symbolic exponent.
const std::string& kdSymbolicExponent(const KzDimensions_t& dimensions, BaseDimension base);

/// What takes a value in some unit to its quantity's reference unit.
struct UnitValue {
  double factor = 1;
  double offset = 0;
};

/// Equal within 1e-10 of the first's factor and offset; a zero equals only a zero.
bool kdUnitValuesEqual(UnitValue first, UnitValue second);

}  // namespace quarion
