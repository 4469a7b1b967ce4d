/*
 * Files the lines of pool records into runs and turns a position back into a line by arithmetic on
 * its run. NoteOther takes what the inline Note can't settle, then refreshes the guess that Note
 * tests first. Runs stay sorted by first position and cover 0 to end_ without gaps, which Find
 * relies on.
 */
#include "reader/mesh/record_places.hpp"

#include <algorithm>
#include <limits>

namespace quarion {

void RecordPlaces::NoteOther(std::size_t index, Place place, std::uint32_t keyword_line) {
  const auto first = static_cast<std::uint32_t>(index);
  if (index == end_ && !runs_.empty() && Extends(runs_.back(), index, place, keyword_line)) {
    ++end_;
  } else {
    // Skipped positions get a run of their own, or Find would count them into the run before.
    if (index > end_) runs_.push_back({.first = end_, .is_unknown = true});
    // With 4096 runs, a break at index 10000 falls back to the keyword's line (16384 > 10000); at
    // index 16384 it doesn't.
    if (runs_.size() >= kFreeRuns && runs_.size() * kRecordsPerRun > index) {
      runs_.push_back({.first = first,
                       .line = keyword_line,
                       .include_id = place.include_id,
                       .is_at_keyword = true});
    } else {
      runs_.push_back({.first = first, .line = place.line, .include_id = place.include_id});
    }
    end_ = first + 1;
  }
  const Run& last = runs_.back();
  const bool is_even = !last.is_at_keyword && !last.is_unknown && last.step != 0;
  next_line_ = is_even ? place.line + last.step : 0;
  next_include_ = last.include_id;
  next_step_ = last.step;
}

bool RecordPlaces::Extends(Run& run, std::size_t index, Place place, std::uint32_t keyword_line) {
  if (run.is_unknown || run.include_id != place.include_id) return false;
  if (run.is_at_keyword) return run.line == keyword_line;
  const std::size_t count = index - run.first;
  if (run.step == 0) {
    if (count != 1 || place.line <= run.line ||
        place.line - run.line > std::numeric_limits<std::uint16_t>::max()) {
      return false;
    }
    run.step = static_cast<std::uint16_t>(place.line - run.line);
    return true;
  }
  return place.line == run.line + count * run.step;
}

RecordPlaces::Place RecordPlaces::Find(std::size_t index) const {
  if (index >= end_) return {};
  // The first run starts at 0, so there is one to step back to.
  const auto run = std::ranges::upper_bound(runs_, index, {}, &Run::first) - 1;
  if (run->is_unknown) return {};
  if (run->is_at_keyword) return {run->include_id, run->line};
  return {run->include_id,
          static_cast<std::uint32_t>(run->line + (index - run->first) * std::size_t{run->step})};
}

void RecordPlaces::Truncate(std::size_t size) {
  if (size >= end_) return;
  while (!runs_.empty() && runs_.back().first >= size) runs_.pop_back();
  end_ = static_cast<std::uint32_t>(size);
  // The next record begins a run of its own, or extends the last one by the longer way.
  next_line_ = 0;
}

void RecordPlaces::Clear() { *this = {}; }

}  // namespace quarion
