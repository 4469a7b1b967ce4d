/*
 * Collects comment lines in newline-ended pages and gives out those before the mark, or all
 * without one. Counting, listing and copying go through `ForEachLine`, which stops at `End` and
 * passes over empty lines. Copies are made before the lines are released, because `ReleaseStored`
 * shifts or frees the bytes that the views refer to.
 */
#include "reader/instance/line_store.hpp"

#include <algorithm>

namespace quarion {

void LineStore::Append(std::string_view line) {
  line = line.substr(0, kMaxLineLength);
  if (pages_.empty() || pages_.back().size() + line.size() >= kPageBytes) {
    // The first page grows with its lines, so that a store of a few costs a few bytes.
    pages_.emplace_back();
    if (pages_.size() > 1) pages_.back().reserve(kPageBytes);
  }
  std::string& page = pages_.back();
  page.append(line);
  page.push_back('\n');
}

void LineStore::Mark() {
  if (pages_.empty()) pages_.emplace_back();
  mark_ = Place{pages_.size() - 1, pages_.back().size()};
}

LineStore::Place LineStore::End() const {
  if (mark_) return *mark_;
  return pages_.empty() ? Place{} : Place{pages_.size() - 1, pages_.back().size()};
}

template <class Visit>
void LineStore::ForEachLine(Visit visit) const {
  const Place end = End();
  for (size_t p = 0; p < pages_.size() && p <= end.page; ++p) {
    const std::string_view page =
        std::string_view(pages_[p]).substr(0, p == end.page ? end.offset : pages_[p].size());
    for (size_t start = 0; start < page.size();) {
      const size_t stop = page.find('\n', start);
      if (stop > start) visit(page.substr(start, stop - start));
      start = stop + 1;
    }
  }
}

size_t LineStore::Count() const {
  size_t count = 0;
  ForEachLine([&count](std::string_view) { ++count; });
  return count;
}

std::vector<std::string_view> LineStore::Lines() const {
  std::vector<std::string_view> lines;
  ForEachLine([&lines](std::string_view line) { lines.push_back(line); });
  return lines;
}

void LineStore::ReleaseStored() {
  const Place end = End();
  // With the mark in page 2 at offset 30, pages 0 and 1 go whole and page 2, now the first, loses
  // 30 bytes.
  pages_.erase(pages_.begin(), pages_.begin() + static_cast<std::ptrdiff_t>(end.page));
  if (!pages_.empty()) pages_.front().erase(0, end.offset);
  mark_.reset();
}

std::vector<std::string> LineStore::Take() {
  std::vector<std::string> lines;
  lines.reserve(Count());
  ForEachLine([&lines](std::string_view line) { lines.emplace_back(line); });
  Release();
  return lines;
}

bool LineStore::HoldsEmptyLine() const {
  // Every line ends in a newline, so an empty one shows as a newline at the start of a page or
  // right behind another.
  return std::ranges::any_of(pages_, [](std::string_view page) {
    return page.starts_with('\n') || page.find("\n\n") != page.npos;
  });
}

KeptLines LineStore::TakeKept(std::size_t skip) {
  KeptLines lines;
  // Mesh readers and keywords ask at every record: nearly always there is nothing, and the page
  // stays for the lines to come.
  if (IsEmpty()) {
    mark_.reset();
    return lines;
  }
  // The pages may move only if they hold just what copying would give: `KeptLines` hands out empty
  // lines too, and knows neither mark nor skip.
  if (skip == 0 && !mark_ && !HoldsEmptyLine()) {
    lines.count_ = Count();
    // A release with the mark at the end of a page can leave that page empty at the front.
    std::erase_if(pages_, [](const std::string& page) { return page.empty(); });
    // A full page was made to hold a whole one: the last gives back what it does not use.
    if (pages_.size() > 1) pages_.back().shrink_to_fit();
    lines.pages_ = std::move(pages_);
    pages_.clear();
    return lines;
  }
  ForEachLine([&lines, skip](std::string_view line) {
    // A line shorter than `skip` is kept as an empty one; without `min`, `substr` would throw.
    lines.Append(line.substr(std::min(skip, line.size())));
  });
  Release();
  return lines;
}

void LineStore::DropLast(size_t count) {
  const auto drop_empty_pages = [this] {
    while (pages_.size() > 1 && pages_.back().empty()) pages_.pop_back();
  };
  for (drop_empty_pages(); count > 0 && !IsEmpty(); --count, drop_empty_pages()) {
    std::string& page = pages_.back();
    // In "ab\ncd\n" the last newline goes first, so that `rfind` meets the one before "cd" and the
    // page is cut to "ab\n".
    page.pop_back();
    const size_t previous_end = page.rfind('\n');
    page.resize(previous_end == page.npos ? 0 : previous_end + 1);
  }
  // A mark behind the new end would point at text that is gone, so it moves back to the end.
  if (mark_) {
    const Place end = pages_.empty() ? Place{} : Place{pages_.size() - 1, pages_.back().size()};
    if (mark_->page > end.page || (mark_->page == end.page && mark_->offset > end.offset)) {
      mark_ = end;
    }
  }
}

}  // namespace quarion
