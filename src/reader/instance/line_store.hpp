#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarion {

/// The comment lines that a reader has gathered and not yet handed to a keyword. A mark divides
/// them into those of the keyword being read and those of a later one. Empty lines are stored, so
/// that `DropLast` undoes any `Append`, but are never handed out.
class LineStore {
 public:
  static constexpr size_t kMaxLineLength = 4095;

  /// Stores a copy, cut to `kMaxLineLength`.
  void Append(std::string_view line);
  /// Sets the mark behind the lines stored so far.
  void Mark() { mark_ = lines_.size(); }
  /// The number of non-empty lines before the mark; without a mark, of all.
  size_t Count() const;
  /// Those lines. The views live until the store changes.
  std::vector<std::string_view> Lines() const;
  /// Drops the lines before the mark (all, without one) and the mark. Mesh readers call it for
  /// every record, nearly always with nothing stored.
  void Release() {
    if (!lines_.empty() || mark_) ReleaseStored();
  }
  /// `Lines`, then `Release`.
  std::vector<std::string> Take();
  /// Removes the last `count` lines, or all when there are fewer.
  void DropLast(size_t count);

 private:
  void ReleaseStored();
  size_t End() const { return mark_.value_or(lines_.size()); }

  std::vector<std::string> lines_;
  std::optional<size_t> mark_;
};

}  // namespace quarion
