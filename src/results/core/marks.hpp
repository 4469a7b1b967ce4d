#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace quarion::results {

/// Requests [first, end) of one (data type, component).
struct RequestRange {
  std::int32_t first;
  std::int32_t end;
  friend bool operator==(const RequestRange&, const RequestRange&) = default;
};

/// Ascending, disjoint ranges that never touch: marking N consecutive requests gives one range.
/// Look-ups and changes take logarithmic time in the number of ranges, in any order of marking.
class RangeList {
 public:
  void Insert(std::int32_t request);
  /// Shortens or splits the range that holds `request`.
  void Remove(std::int32_t request);
  bool Contains(std::int32_t request) const;
  bool empty() const { return ends_.empty(); }
  std::vector<RequestRange> ranges() const;

 private:
  std::map<std::int32_t, std::int32_t> ends_;  ///< first → end
};

/// Per data type a row, per component an entry; an empty entry marks nothing. A row without
/// marks is emptied, and so is the table when every row is.
class MarkTable {
 public:
  using Row = std::vector<RangeList>;

  bool HasAny() const { return !rows_.empty(); }
  void Clear() { rows_.clear(); }
  std::vector<Row>& rows() { return rows_; }
  const std::vector<Row>& rows() const { return rows_; }
  /// The entry, or null when the table does not reach it.
  const RangeList* Entry(std::uint32_t dt, std::uint32_t comp) const;

 private:
  std::vector<Row> rows_;
};

}  // namespace quarion::results
