#pragma once

#include <string_view>

namespace quarion {

struct DynaModel;

/// After the last keyword: gives every id and field of a keyword instance that names a parameter
/// its value, and lists the field among the parameter's uses. An undeclared name gets a
/// placeholder, and its field stays as it is. `deck_name` names the deck itself in messages, which
/// name the line of the keyword; the parameters are left with that place source.
void ResolveDynaDeferredParameters(DynaModel& model, std::string_view deck_name);

}  // namespace quarion
