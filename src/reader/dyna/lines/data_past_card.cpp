/*
 * Builds the message about data that stands beyond the columns a keyword's cards are read to, or
 * an empty string when there is none.
 */
#include "reader/dyna/lines/data_past_card.hpp"

#include "reader/cards/card_line.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

std::string DescribeDataPastCard(std::string_view keyword, std::string_view line,
                                 std::size_t length, std::string_view field) {
  // Whatever follows the first '$' does not count as data.
  line = line.substr(0, line.find('$'));
  if (line.size() <= length) return {};
  CardLine past(line, line.size(), false);
  past.Advance(length);
  const std::string_view data = Trim(UnreadData(past), " \t");
  if (data.empty()) return {};
  // The trimmed data is still a view into the line, so the pointer difference is its offset, and
  // columns count from 1: three characters at offset 82 give columns 83 to 85.
  const std::size_t first = static_cast<std::size_t>(data.data() - line.data()) + 1;
  const std::size_t last = first + data.size() - 1;
  const std::string columns = first == last ? Printf("column %zu holds", first)
                                            : Printf("columns %zu to %zu hold", first, last);
  const std::string cut = RunsOnFromField(past) ? RestOfCutValue(field) : std::string();
  return Printf("%s reads its cards to column %zu, and %s %s%s", keyword, length, columns,
                ShownInMessage(data), cut);
}

}  // namespace quarion
