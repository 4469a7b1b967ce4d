#pragma once

#include "descriptor/format/assignment.hpp"
#include "reader/cards/card_target.hpp"
#include "reader/cards/read_context.hpp"

namespace quarion {

/// Computes the value of an ASSIGN card and stores it; no line is consumed. Cards marked EXPORT do
/// nothing, and neither does any without a model factory. False when the card wants a value of an
/// entity that has not been read.
bool ExecuteAssignCard(const Assignment& assignment, CardTarget& target, int row,
                       NOXIReadContext& context, const ISyntaxInfos& syntax);

}  // namespace quarion
