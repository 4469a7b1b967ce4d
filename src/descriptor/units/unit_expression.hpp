#pragma once

#include <string_view>
#include <vector>

#include "descriptor/units/units_database.hpp"

namespace quarion {

/// One meaning of a unit text: "min" could be a minute or a thousandth of an inch.
struct KzQuantityUnit_t {
  Exponents exponents{};
  UnitValue value;
};

/// The meanings of a unit expression, the most literal first; none when the text is not one.
///
/// Units may carry an SI prefix, and combine by "*", "/", parentheses and powers: "^", "**", and
/// the Latin-1 superscripts two and three. There are no blanks, and numbers are exponents only.
/// Only a bare unit keeps its offset.
std::vector<KzQuantityUnit_t> kdParseUnitExpression(const KzUnitsDatabase_t& database,
                                                    std::string_view text);

}  // namespace quarion
