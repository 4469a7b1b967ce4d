#include "reader/cards/card_lines.hpp"

#include <algorithm>

#include "descriptor/format/card_labels.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion {

void CardLines::Keep(const NOXPreObject& instance, std::uint32_t first_line) {
  if (std::ranges::all_of(notes_, [&](const Entry& note) { return note.line == first_line; })) {
    if (!by_instance_.empty()) by_instance_.erase(&instance);
    return;
  }
  by_instance_[&instance] = {static_cast<std::uint32_t>(kept_.size()),
                             static_cast<std::uint32_t>(notes_.size()), first_line};
  kept_.insert(kept_.end(), notes_.begin(), notes_.end());
}

std::uint32_t CardLines::LineOf(const NOXPreObject& instance, int ikeyword, int row) const {
  const auto found = by_instance_.find(&instance);
  if (found == by_instance_.end() || ikeyword <= 0 ||
      found->second.first_line != instance.GetLine())
    return 0;
  const Entry* const first = kept_.data() + found->second.first;
  const Entry* const end = first + found->second.count;
  // The note of the row, or of the row that began the run of lines it lies in.
  const Entry* best = nullptr;
  for (const Entry* note = first; note != end; ++note) {
    if (!CardHoldsField(*note->card, ikeyword)) continue;
    if (row < 0 || note->row < 0) return note->line;
    if (note->row <= row && (!best || note->row > best->row)) best = note;
  }
  if (!best) return 0;
  return best->line + static_cast<std::uint32_t>(row - best->row);
}

}  // namespace quarion
