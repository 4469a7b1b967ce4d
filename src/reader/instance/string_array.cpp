/*
 * Builds string arrays from kept lines, either as whole pages with a sparse index or as separate
 * strings. The index is filled in one scan on construction, and a row is then reached from the
 * nearest noted place before it. Separate strings are made from the pages only on demand.
 */
#include "reader/instance/string_array.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quarion {

TextList::TextList(KeptLines lines, std::size_t skip)
    : pages_(std::move(lines.pages_)), count_(lines.count_), skip_(skip) {
  // Rounds up: 33 lines need 3 places, for rows 0, 16 and 32.
  places_.reserve((count_ + kRowsPerPlace - 1) / kRowsPerPlace);
  std::size_t row = 0;
  for (std::size_t page = 0; page < pages_.size(); ++page) {
    const std::string_view text = pages_[page];
    for (std::size_t start = 0; start < text.size(); ++row) {
      if (row % kRowsPerPlace == 0) {
        places_.push_back({static_cast<std::uint32_t>(page), static_cast<std::uint32_t>(start)});
      }
      // Each page must end in a line end: without one, find gives npos, the sum wraps to 0 and the
      // scan starts over.
      start = text.find('\n', start) + 1;
    }
  }
  // The lines as found, whatever count the pages came with.
  count_ = row;
}

std::string_view TextList::operator[](std::size_t row) const {
  Place place = places_[row / kRowsPerPlace];
  // Row 37 starts at place 2, which is row 32, and skips 5 lines; what a page cannot supply
  // carries over to the start of the next.
  for (std::size_t skipped = row % kRowsPerPlace;; ++place.page, place.offset = 0) {
    const std::string& page = pages_[place.page];
    const char* const end = page.data() + page.size();
    const char* line = page.data() + place.offset;
    for (; skipped > 0 && line != end; --skipped) {
      line = static_cast<const char*>(std::memchr(line, '\n', end - line)) + 1;
    }
    if (skipped == 0 && line != end) {
      const char* stop = static_cast<const char*>(std::memchr(line, '\n', end - line));
      return Cut(std::string_view(line, stop - line));
    }
  }
}

StringArray StringArray::FromLines(KeptLines lines, std::size_t skip) {
  if (lines.size() >= kLinesKeptAsText) return StringArray(TextList(std::move(lines), skip));
  StringArray array;
  array.strings_.reserve(lines.size());
  lines.ForEach([&](std::string_view line) {
    // The cap makes a line shorter than the skip empty, where substr would throw.
    array.strings_.emplace_back(line.substr(std::min(skip, line.size())));
  });
  return array;
}

void StringArray::BuildStrings() const {
  strings_.clear();
  strings_.reserve(text_->size());
  text_->ForEach([this](std::string_view line) { strings_.emplace_back(line); });
}

}  // namespace quarion
