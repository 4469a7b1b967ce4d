#pragma once

#include <string_view>
#include <vector>

#include "descriptor/format/cell.hpp"

namespace quarion {

class KdDescriptorParser_t;

/// Cuts a card's format into field formats, such as "%-10lg", and the runs of literal text between
/// them. The pieces are views of `format`, and joined they give it back.
std::vector<std::string_view> splitCellFormats(std::string_view format);

/// The cell of one piece. For a field format it reads `, argument`; for a literal, nothing.
Cell readCell(KdDescriptorParser_t& parser, std::string_view piece);

}  // namespace quarion
