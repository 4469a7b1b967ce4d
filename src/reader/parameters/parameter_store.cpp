/*
 * Keeps the records in a pool and files pointers to them in two indexes, one keyed by scope and
 * name, the other by name alone for records that are not local. Filing and unfiling both derive
 * the keys from the record's current fields, so its name or scope must not change while it is
 * filed; a rename unfiles first. The list under a key stays sorted by sequence number, so its
 * front is the earliest record.
 */
#include "reader/parameters/parameter_store.hpp"

#include <algorithm>

#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

// A renamed record regains its place by age here: number 2 goes before number 5 even when it
// arrives later.
void InsertInOrder(std::vector<Parameter*>& records, Parameter& record) {
  records.insert(
      std::ranges::upper_bound(records, record.sequence_number, {}, &Parameter::sequence_number),
      &record);
}

}  // namespace

Parameter& ParameterStore::Add(Parameter record, Filing filing) {
  record.sequence_number = static_cast<uint32_t>(records_.size());
  Parameter& stored = records_.Add(std::move(record));
  File(stored, filing);
  return stored;
}

void ParameterStore::Rename(Parameter& record, std::string name) {
  const Filing filing = Unfile(record);
  record.name = std::move(name);
  File(record, filing);
}

void ParameterStore::Remove(Parameter& record) {
  Unfile(record);
  record = Parameter{.sequence_number = record.sequence_number};
}

std::span<Parameter* const> ParameterStore::InScope(std::string_view name, uint32_t scope) const {
  const auto found = by_scope_.find(KeyOf(name, scope));
  if (found == by_scope_.end()) return {};
  return found->second;
}

Parameter* ParameterStore::FindGlobal(std::string_view name) const {
  const auto found = globals_.find(KeyOf(name));
  // Unfiling can leave an empty list under a key, so finding the key is not enough.
  return found == globals_.end() || found->second.empty() ? nullptr : found->second.front();
}

std::string ParameterStore::KeyOf(std::string_view name) const {
  return names_ == Names::kExact ? std::string(name) : ToUpper(name);
}

std::string ParameterStore::KeyOf(std::string_view name, uint32_t scope) const {
  return std::to_string(scope) + ' ' + KeyOf(name);
}

void ParameterStore::File(Parameter& record, Filing filing) {
  if (filing == Filing::kInScope)
    InsertInOrder(by_scope_[KeyOf(record.name, record.scope)], record);
  if (!record.local) InsertInOrder(globals_[KeyOf(record.name)], record);
}

ParameterStore::Filing ParameterStore::Unfile(Parameter& record) {
  std::erase(globals_[KeyOf(record.name)], &record);
  const bool was_in_scope = std::erase(by_scope_[KeyOf(record.name, record.scope)], &record) > 0;
  return was_in_scope ? Filing::kInScope : Filing::kUnscoped;
}

}  // namespace quarion
