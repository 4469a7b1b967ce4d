#pragma once

#include <string>

#include "reader/dyna/dyna_model.hpp"

namespace quarion::test {

/// Every value of the nodes and elements, a line for each, in the order in which they are served.
/// Trailing zeros of a list are left out, and so are lists of zeros; "-" is an unset field.
std::string MeshText(DynaModel& model);

/// The ids, titles and values of the keyword instances, by type and id.
std::string KeywordText(const DynaModel& model);

}  // namespace quarion::test
