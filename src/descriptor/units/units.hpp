#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "descriptor/units/dimensions.hpp"

namespace quarion {

// The process-wide units system: the physical quantities of units.cfg, by index. While nothing is
// loaded it knows only quantity 0. What it returns by reference lives until it is unloaded.

inline constexpr int kUnknownQuantity = 0;
inline constexpr int kDimensionlessQuantity = 1;

/// Does nothing while the system is loaded. Throws QE_Error_t for a missing or damaged file, and
/// then leaves nothing loaded.
void kdLoadUnits(const std::string& path);
void kdUnloadUnits();

/// 0 when no quantity has the name.
int kdDimensionIndex(std::string_view name);
/// An index that is out of range is taken as 0.
const std::string& kdDimensionName(int quantity);
const KzDimensions_t& kdDimensions(int quantity);
/// 0 when there are as many arguments as the quantity has parameters, else -1.
int kdCheckParameterCount(int quantity, const std::vector<std::string>& arguments);

/// The first meaning of a unit expression such as "kg*mm/ms^2" that suits the quantity. When none
/// does, the factor is 1 for the dimensionless quantity and 0 for every other.
UnitValue kdUnitValue(int quantity, std::string_view unit_expression);
bool kdIsKnownUnit(int quantity, std::string_view unit_expression);

/// True when the text begins with a real number, after any white space.
bool kdIsNumber(std::string_view text);

}  // namespace quarion
