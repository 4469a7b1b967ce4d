#include "reader/cards/card_lines.hpp"

#include <algorithm>
#include <iterator>

#include "descriptor/format/card_labels.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion {

void CardLines::NoteRows(const Card& card, int first_row, int count, std::uint32_t line) {
  if (line == 0 || count < 1) return;
  // The line's note, made as the line was read, learns the row it begins with.
  if (!notes_.empty() && notes_.back().card == &card && notes_.back().line == line) {
    Entry& last = notes_.back();
    if (continued_.empty() || continued_.back() != notes_.size() - 1) {
      last.row = first_row;
      last.several = count > 1;
    }
    return;
  }
  if (count == 1) return Note(card, first_row, line);
  notes_.push_back({&card, first_row, line, 1});
}

void CardLines::NoteListRows(const Card& card, int first_row, std::uint32_t line) {
  if (line == 0) return;
  // The note made as the line was read learns the rows of the first list that the line holds;
  // each other list's rows there take a note of their own.
  if (!notes_.empty() && notes_.back().card == &card && notes_.back().line == line &&
      notes_.back().several == 0 &&
      (continued_.empty() || continued_.back() != notes_.size() - 1)) {
    notes_.back().row = first_row;
    notes_.back().several = 1;
    return;
  }
  notes_.push_back({&card, first_row, line, 1});
}

bool CardLines::IsKept(std::size_t note, std::uint32_t first_line) const {
  // The cards on the instance's own first line need no note: a field that no note holds stands
  // there. The first row of a list there notes the rows on the lines after it.
  return notes_[note].line != first_line || std::ranges::binary_search(continued_, note);
}

void CardLines::Keep(const NOXPreObject& instance, std::uint32_t first_line) {
  const std::uint32_t read_order = instance.GetReadOrder();
  if (!shifts_.empty() && (kept_shifts_.empty() || read_order > kept_shifts_.back().read_order)) {
    std::ranges::sort(shifts_, {}, &Shift::row);
    for (const Shift& shift : shifts_) kept_shifts_.push_back({read_order, shift});
  }
  if (!spans_.empty() && read_order <= spans_.back().read_order) return;
  const auto first = static_cast<std::uint32_t>(kept_.size());
  for (std::size_t note = 0; note < notes_.size(); ++note) {
    if (IsKept(note, first_line)) kept_.push_back(notes_[note]);
  }
  if (kept_.size() != first) spans_.push_back({read_order, first, first_line});
}

std::uint32_t CardLines::LineOf(const NOXPreObject& instance, int ikeyword, int row) const {
  const std::uint32_t read_order = instance.GetReadOrder();
  const auto found = std::ranges::lower_bound(spans_, read_order, {}, &Span::read_order);
  if (found == spans_.end() || found->read_order != read_order ||
      found->first_line != instance.GetLine())
    return 0;
  return LineIn(*found, found + 1 == spans_.end() ? kept_.size() : (found + 1)->first, ikeyword,
                row);
}

bool CardLines::IsLeftOut(const NOXPreObject& instance, int ikeyword) const {
  const auto found =
      std::ranges::lower_bound(spans_, instance.GetReadOrder(), {}, &Span::read_order);
  if (ikeyword <= 0 || found == spans_.end() || found->read_order != instance.GetReadOrder() ||
      found->first_line != instance.GetLine())
    return false;
  const std::size_t end = found + 1 == spans_.end() ? kept_.size() : (found + 1)->first;
  for (const Entry* note = kept_.data() + found->first; note != kept_.data() + end; ++note) {
    if (note->line == 0 && CardHoldsField(*note->card, ikeyword)) return true;
  }
  return false;
}

void CardLines::KeepFrom(const NOXPreObject& instance, std::uint32_t first_line,
                         std::size_t first_note) {
  const auto first = static_cast<std::uint32_t>(kept_.size());
  for (std::size_t note = first_note; note < notes_.size(); ++note) {
    if (IsKept(note, first_line)) kept_.push_back(notes_[note]);
  }
  if (kept_.size() == first) {
    by_address_.erase(&instance);
    return;
  }
  by_address_.insert_or_assign(
      &instance,
      PlacedSpan{{0, first, first_line}, static_cast<std::uint32_t>(kept_.size()) - first});
}

std::uint32_t CardLines::LineAt(const NOXPreObject& instance, int ikeyword, int row) const {
  const auto found = by_address_.find(&instance);
  if (found == by_address_.end() || found->second.span.first_line != instance.GetLine()) return 0;
  const PlacedSpan& placed = found->second;
  return LineIn(placed.span, placed.span.first + placed.count, ikeyword, row);
}

std::uint32_t CardLines::LineIn(const Span& span, std::size_t end, int ikeyword, int row) const {
  if (ikeyword <= 0) return 0;
  // The note of the row, or of the row that began the run of lines it lies in.
  const Entry* best = nullptr;
  for (const Entry* note = kept_.data() + span.first; note != kept_.data() + end; ++note) {
    if (!CardHoldsField(*note->card, ikeyword)) continue;
    if (row < 0 || note->row < 0) return note->line;
    if (note->row <= row && (!best || note->row > best->row)) best = note;
  }
  // A second list's row has a note of that list, or none.
  if (!best || (row >= kSecondListRows && best->row < kSecondListRows)) return 0;
  if (best->several) return best->line;
  return best->line + static_cast<std::uint32_t>(row - best->row);
}

int CardLines::PlaceOf(const NOXPreObject& instance, int ikeyword, int row) const {
  if (ikeyword <= 0 || row < 0) return -1;
  const std::uint32_t read_order = instance.GetReadOrder();
  const bool of_second = row >= kSecondListRows;
  // A row that no note places stands on the instance's first line, the list's first there.
  int place = of_second ? row - kSecondListRows : row;
  const auto found = std::ranges::lower_bound(spans_, read_order, {}, &Span::read_order);
  if (found != spans_.end() && found->read_order == read_order &&
      found->first_line == instance.GetLine()) {
    const std::size_t end = found + 1 == spans_.end() ? kept_.size() : (found + 1)->first;
    const Entry* best = nullptr;
    for (const Entry* note = kept_.data() + found->first; note != kept_.data() + end; ++note) {
      if (!CardHoldsField(*note->card, ikeyword) || note->row < 0) continue;
      if (note->row <= row && (!best || note->row > best->row)) best = note;
    }
    // A row that a card of another layout read, one a line, has no place along a line.
    if (best && !IsListAlongLines(std::span(best->card, 1), ikeyword)) return -1;
    if (best && (best->row >= kSecondListRows) == of_second)
      place = best->several ? row - best->row : 0;
  }
  const auto shifted = std::ranges::lower_bound(
      kept_shifts_, std::pair(read_order, row), {},
      [](const KeptShift& kept) { return std::pair(kept.read_order, kept.shift.row); });
  for (auto at = shifted;
       at != kept_shifts_.end() && at->read_order == read_order && at->shift.row == row; ++at) {
    if (CardHoldsField(*at->shift.card, ikeyword)) return place + at->shift.shift;
  }
  return place;
}

namespace {

bool HoldsIdCell(const Card& card) {
  if (!card.has_cells()) return false;
  return std::ranges::any_of(card.cells, [](const Cell& cell) {
    return cell.kind == CellKind::kId ||
           (cell.kind == CellKind::kConditional &&
            std::ranges::any_of(cell.branches, [](const CellBranch& branch) {
              return branch.cell.kind == CellKind::kId;
            }));
  });
}

}  // namespace

std::uint32_t CardLines::IdLineOf(const NOXPreObject& instance) const {
  const std::uint32_t read_order = instance.GetReadOrder();
  const auto found = std::ranges::lower_bound(spans_, read_order, {}, &Span::read_order);
  if (found == spans_.end() || found->read_order != read_order ||
      found->first_line != instance.GetLine())
    return 0;
  const Entry* const first = kept_.data() + found->first;
  const Entry* const end =
      kept_.data() + (found + 1 == spans_.end() ? kept_.size() : (found + 1)->first);
  for (const Entry* note = first; note != end; ++note) {
    if (HoldsIdCell(*note->card)) return note->line;
  }
  return 0;
}

void CardLines::KeepRefusedLine(const NOXPreObject& instance, std::uint32_t line) {
  const std::uint32_t read_order = instance.GetReadOrder();
  if (line == 0 || read_order == 0) return;
  // Kept as the read files them, or later, as the parameters are given values.
  const auto place = std::ranges::lower_bound(refused_lines_, read_order, {},
                                              &std::pair<std::uint32_t, std::uint32_t>::first);
  if (place != refused_lines_.end() && place->first == read_order) return;
  refused_lines_.insert(place, {read_order, line});
}

std::uint32_t CardLines::RefusedLineOf(const NOXPreObject& instance) const {
  const std::uint32_t read_order = instance.GetReadOrder();
  const auto found = std::ranges::lower_bound(refused_lines_, read_order, {},
                                              &std::pair<std::uint32_t, std::uint32_t>::first);
  return found != refused_lines_.end() && found->first == read_order ? found->second : 0;
}

}  // namespace quarion
