#pragma once

namespace quarion {

struct DynaModel;

/// After the last keyword: gives every id and field of a keyword instance that names a parameter
/// its value, and lists the field among the parameter's uses. An undeclared name gets a
/// placeholder, and its field stays as it is.
void ResolveDynaDeferredParameters(DynaModel& model);

}  // namespace quarion
