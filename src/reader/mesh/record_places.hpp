#pragma once

#include <cstddef>
#include <cstdint>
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
  [[gnu::always_inline]] void Note(std::size_t index, Place place, std::uint32_t keyword_line) {
    // The reader's hot path: the record that continues the last run.
    if (index == end_ && place.line == next_line_ && place.include_id == next_include_) [[likely]] {
      ++end_;
      next_line_ += next_step_;
      return;
    }
    NoteOther(index, place, keyword_line);
  }

  /// Notes `count` records from pool position `index` on, read from as many lines one after the
  /// other from `first` on, as Note does each.
  void NoteConsecutive(std::size_t index, std::size_t count, Place first,
                       std::uint32_t keyword_line) {
    for (std::size_t i = 0; i < count; ++i) {
      const Place place = {first.include_id, first.line + static_cast<std::uint32_t>(i)};
      if (index + i == end_ && place.line == next_line_ && place.include_id == next_include_ &&
          next_step_ == 1) {
        // The rest continue the last run, a line a record.
        const auto rest = static_cast<std::uint32_t>(count - i);
        end_ += rest;
        next_line_ += rest;
        return;
      }
      Note(index + i, place, keyword_line);
    }
  }

  /// The place of the record at pool position `index`; line 0 for one that was not noted.
  Place Find(std::size_t index) const;

  /// Forgets the places of the records from pool position `size` on.
  void Truncate(std::size_t size);

  void Clear();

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

  void NoteOther(std::size_t index, Place place, std::uint32_t keyword_line);
  /// Whether the record at `index`, the next position, joins `run`; it may give the run its step.
  static bool Extends(Run& run, std::size_t index, Place place, std::uint32_t keyword_line);

  std::vector<Run> runs_;
  /// One past the last position noted.
  std::uint32_t end_ = 0;
  /// Where the next record would continue the last run: 0 when that takes more than a look.
  std::uint32_t next_line_ = 0;
  std::uint32_t next_include_ = 0;
  std::uint32_t next_step_ = 0;
};

}  // namespace quarion
