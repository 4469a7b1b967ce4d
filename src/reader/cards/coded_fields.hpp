#pragma once

#include <optional>
#include <string_view>

#include "descriptor/format/cell.hpp"
#include "reader/cards/card_target.hpp"

namespace quarion {

/// The number that `text` begins with, read as an INT, UINT, FLOAT or OBJECT attribute would be.
/// Nothing when there is none, and for the other types.
std::optional<double> LeadingValueOfType(std::string_view text, ValueType type);

/// Stores the tokens of a NAME_VALUE cell, such as "T=3 .5 FAST", in scalars. A token without a
/// name goes to the first unnamed pair that suits it; what suits no pair is passed over.
void ReadNameValueList(std::string_view text, const Cell& cell, CardTarget& target);

}  // namespace quarion
