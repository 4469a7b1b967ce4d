#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// Curves, tables and smooth curves. They keep their ids, by which everything else refers to them.
void ConvertCurves(Conversion& conversion);

}  // namespace quarion::sdiD2Q
