#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace quarion {

/// Where a reader found the records of one pool: the include and the line of each record's first
/// card, for the messages about it. Records hold no line. The table keeps runs of records whose
/// first cards follow each other at an even step, so a keyword of a million one-line cards, with
/// or without a comment between each two, is one entry; a comment or a blank line among the
/// cards begins the next run.
///
/// Where the runs would grow to more than one for every few records, the records of a keyword are
/// placed at their keyword's line instead, so that the table stays small beside the pool.
class RecordPlaces {
 public:
  struct Place {
    /// That of the record when it was read.
    std::uint32_t include_id = 0;
    /// 1 for the first line of the file; 0 when the place is not known.
    std::uint32_t line = 0;
  };

  /// Notes the record at pool position `index`, read at `place` under a keyword at
  /// `keyword_line` of the same file. Positions only grow; the records between the one noted
  /// before and this one, if any, have no place.
  void Note(std::size_t index, Place place, std::uint32_t keyword_line) {
    if (index == end_ && !runs_.empty() && Extends(runs_.back(), index, place, keyword_line)) {
      ++end_;
      return;
    }
    const auto first = static_cast<std::uint32_t>(index);
    if (index > end_) runs_.push_back({.first = end_, .is_unknown = true});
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

  /// The place of the record at pool position `index`; line 0 for one that was not noted.
  Place Find(std::size_t index) const {
    if (index >= end_) return {};
    const auto run = std::ranges::upper_bound(runs_, index, {}, &Run::first) - 1;
    if (run->is_unknown) return {};
    if (run->is_at_keyword) return {run->include_id, run->line};
    return {run->include_id,
            static_cast<std::uint32_t>(run->line + (index - run->first) * std::size_t{run->step})};
  }

  void Clear() {
    runs_.clear();
    end_ = 0;
  }

 private:
  // Up to these, runs are made however few records they hold.
  static constexpr std::size_t kFreeRuns = 4096;
  static constexpr std::size_t kRecordsPerRun = 4;

  struct Run {
    /// The pool position of its first record.
    std::uint32_t first = 0;
    /// That of the first record, or of the keyword.
    std::uint32_t line = 0;
    std::uint32_t include_id = 0;
    /// Lines from one record to the next; 0 while the run has a single record.
    std::uint16_t step = 0;
    bool is_at_keyword = false;
    /// Records that no reader noted.
    bool is_unknown = false;
  };

  static bool Extends(Run& run, std::size_t index, Place place, std::uint32_t keyword_line) {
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

  std::vector<Run> runs_;
  /// One past the last position noted.
  std::uint32_t end_ = 0;
};

}  // namespace quarion
