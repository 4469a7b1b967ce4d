#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace quarion {

/// Maps the ids of a pool's records to their positions. Of several records with one id the first
/// is found; id 0 marks a deleted record and is never found.
class IdIndex {
 public:
  IdIndex();
  ~IdIndex();

  /// The number of records indexed so far.
  std::uint32_t size() const { return size_; }

  /// Indexes the record at position size().
  void Append(std::uint32_t id) {
    if (run_length_ == size_ && id != 0 && (size_ == 0 || id - run_start_ == size_)) {
      run_start_ = id - run_length_++;
    } else {
      Insert(id, size_);
    }
    ++size_;
  }

  std::optional<std::uint32_t> Find(std::uint32_t id) const {
    if (id - run_start_ < run_length_) return id - run_start_;
    return FindInTable(id);
  }

  /// Follows one indexed record's change of id. Where the ids alone cannot tell which record comes
  /// first afterwards, the index empties itself and has to be filled again.
  void Rename(std::uint32_t old_id, std::uint32_t new_id);

  void Clear();

 private:
  struct Table;

  void Insert(std::uint32_t id, std::uint32_t position);
  std::optional<std::uint32_t> FindInTable(std::uint32_t id) const;
  void MoveRunToTable();

  // Most meshes are numbered consecutively: the leading run of such ids takes no memory.
  std::uint32_t run_start_ = 0;
  std::uint32_t run_length_ = 0;
  std::uint32_t size_ = 0;
  std::unique_ptr<Table> table_;
};

}  // namespace quarion
