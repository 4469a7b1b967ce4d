#pragma once

// What the channel-reading built-ins share: splitting a component list, turning entity-id request
// texts into request indices, the nearest existing name for one that was not found, and the
// argument checks of "readsimsubcases".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quarion/math_function.hpp"

namespace quarion::results {

class VectorFileControl;

/// "{X}{Y}" gives X and Y; a text without braces is the one name; text outside the pairs and an
/// unmatched "{" with what follows are ignored. With `trim_blanks` one leading and one trailing
/// blank of each name are removed.
std::vector<std::string> ParseComponentList(std::string_view text, bool trim_blanks);

enum class IdListOutcome { kNotApplicable, kFilled, kFailed };

/// For entity ids: when both texts hold a decimal digit, the digits from the first one on are the
/// ids a and b, and the requests whose ids lie in [a, b] are appended in increasing id order (the
/// first request of each id). Fails for texts whose tails are not plain numbers, and for a > b.
IdListOutcome BuildRequestIdList(VectorFileControl& control, std::uint32_t dt,
                                 std::string_view start, std::string_view end,
                                 std::vector<std::uint32_t>& requests);

/// The candidate nearest to `wanted` by edit distance (letters compared as they are; the first of
/// equally near ones); empty when there are no candidates.
std::string SuggestNearestName(std::string_view wanted, const std::vector<std::string>& candidates);

/// Fails with "Invalid number of arguments, got N. Expecting minimum A and maximum B" (with
/// `most` 0: ". Expecting A") unless the count fits.
void CheckArgumentCount(std::size_t count, std::size_t least, std::size_t most);
/// Fails with "Argument N: type is incorrect. Expecting: <word>" unless `holds`.
void CheckArgumentType(bool holds, std::size_t number, std::string_view word);

}  // namespace quarion::results
