#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// History requests, by the block keywords that their entities became; a history of all parts.
void ConvertTimeHistories(Conversion& conversion);
/// The kind of entity whose history a history keyword asks for, such as "NODE"; empty for a
/// keyword that the pass does not convert, such as the history of seatbelt retractors.
std::string_view HistoryKindOf(std::string_view keyword);

}  // namespace quarion::sdiD2Q
