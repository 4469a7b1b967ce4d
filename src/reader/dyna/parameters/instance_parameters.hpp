#pragma once

#include <bitset>
#include <string_view>

#include "reader/instance/keyword_table.hpp"

namespace quarion {

struct DynaModel;

/// The entity types of which some instance, or a sub-object of one, names a parameter.
using DynaParameterTypes = std::bitset<KeywordTable::kTypeCount>;

/// After the last keyword: gives every id and field of a keyword instance that names a parameter
/// its value, and lists the field among the parameter's uses. An undeclared name gets a
/// placeholder, and its field stays as it is. `deck_name` names the deck itself in messages, which
/// name the line of the keyword; the parameters are left with that place source. Only the types in
/// `types` are visited: the instances of the others name no parameter.
void ResolveDynaDeferredParameters(DynaModel& model, std::string_view deck_name,
                                   const DynaParameterTypes& types);

/// Whether the instance or one of its sub-objects names a parameter, by its id or by a field.
bool NamesDynaParameter(const NOXPreObject& instance);

}  // namespace quarion
