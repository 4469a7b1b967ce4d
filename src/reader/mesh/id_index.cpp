/*
 * Resolves ids through two stores: a leading run of consecutive ids, answered by subtraction, and
 * a hash table for the rest. Ids held by several records are noted apart, since the table keeps
 * one position for each.
 */
#include "reader/mesh/id_index.hpp"

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

namespace quarion {

struct IdIndex::Table {
  boost::unordered_flat_map<std::uint32_t, std::uint32_t> positions;
  boost::unordered_flat_set<std::uint32_t> shared_ids;
};

IdIndex::IdIndex() : table_(std::make_unique<Table>()) {}
IdIndex::~IdIndex() = default;

void IdIndex::Insert(std::uint32_t id, std::uint32_t position) {
  if (id == 0) return;
  // Unsigned wrap tests both ends at once: for a run of 5 to 7, id 4 gives 4294967295, not below
  // 3.
  const bool in_run = id - run_start_ < run_length_;
  if (in_run || !table_->positions.emplace(id, position).second) table_->shared_ids.insert(id);
}

std::optional<std::uint32_t> IdIndex::FindInTable(std::uint32_t id) const {
  const auto found = table_->positions.find(id);
  if (found == table_->positions.end()) return std::nullopt;
  return found->second;
}

void IdIndex::Rename(std::uint32_t old_id, std::uint32_t new_id) {
  const std::optional<std::uint32_t> position = Find(old_id);
  // The other holders of a shared id have no recorded position, so size() drops to 0 for
  // refilling.
  if (!position || table_->shared_ids.contains(old_id)) return Clear();

  MoveRunToTable();
  table_->positions.erase(old_id);
  if (new_id == 0) return;
  const auto [entry, added] = table_->positions.emplace(new_id, *position);
  if (added) return;
  entry->second = std::min(entry->second, *position);
  table_->shared_ids.insert(new_id);
}

void IdIndex::MoveRunToTable() {
  // The run begins at position 0, so the offset is the position.
  for (std::uint32_t i = 0; i < run_length_; ++i) table_->positions.emplace(run_start_ + i, i);
  run_length_ = 0;
}

void IdIndex::Clear() {
  if (size_ == 0) return;
  *table_ = {};
  run_start_ = run_length_ = size_ = 0;
}

}  // namespace quarion
