#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/instance/kept_lines.hpp"

namespace quarion {

/// The comment lines that a reader has gathered and not yet handed to a keyword. A mark divides
/// them into those of the keyword being read and those of a later one. Empty lines are stored, so
/// that `DropLast` undoes any `Append`, but are never handed out.
///
/// A deck may hold millions of comment lines in a row, so a line costs its bytes and one more: the
/// lines stand one behind the other, each ended by '\n', in pages of `kPageBytes` that never move.
class LineStore {
 public:
  static constexpr size_t kMaxLineLength = 4095;
  static constexpr size_t kPageBytes = KeptLines::kPageBytes;

  /// Stores a copy, cut to `kMaxLineLength`.
  void Append(std::string_view line);
  /// Sets the mark behind the lines stored so far.
  void Mark();
  /// The number of non-empty lines before the mark; without a mark, of all.
  size_t Count() const;
  /// Those lines. The views live until the store changes.
  std::vector<std::string_view> Lines() const;
  /// Drops the lines before the mark (all, without one) and the mark. Mesh readers call it for
  /// every record, nearly always with nothing stored.
  void Release() {
    if (!IsEmpty() || mark_) ReleaseStored();
  }
  /// `Lines`, then `Release`.
  std::vector<std::string> Take();
  /// The same, as a model keeps them; `skip` bytes of each line are left out. Without a mark, a
  /// skip or an empty line the pages move rather than being copied.
  KeptLines TakeKept(std::size_t skip = 0);
  /// Removes the last `count` lines, or all when there are fewer.
  void DropLast(size_t count);

 private:
  struct Place {
    size_t page = 0;
    size_t offset = 0;
  };

  bool HoldsEmptyLine() const;
  bool IsEmpty() const { return pages_.empty() || (pages_.size() == 1 && pages_[0].empty()); }
  void ReleaseStored();
  Place End() const;
  /// Calls `visit` with each non-empty line before `End()`.
  template <class Visit>
  void ForEachLine(Visit visit) const;

  std::vector<std::string> pages_;
  std::optional<Place> mark_;
};

}  // namespace quarion
