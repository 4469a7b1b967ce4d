#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarion {

/// What a message says of the data that a line of fixed columns holds past the `length` columns
/// that its card is read to: "*SECTION_SHELL reads its cards to column 80, and columns 81 to 84
/// hold 1.25". Empty when the line holds none there. Blanks and zeros are no data, as they are
/// behind the last field within the columns, and nor is a remark: what follows a '$'. Data that
/// runs on from the last column is the rest of a value that it cuts, that of `field` (the deck's
/// name of the field that ends there; unnamed where empty).
std::string DescribeDataPastCard(std::string_view keyword, std::string_view line,
                                 std::size_t length, std::string_view field = {});

}  // namespace quarion
