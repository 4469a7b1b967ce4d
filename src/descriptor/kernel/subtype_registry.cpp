/*
 * Holds the records in a deque, whose elements stay in place as it grows at the end, so the name
 * maps and the callers can point at them. add fills both, find looks up one name, and all lists
 * what the names still reach.
 */
#include "descriptor/kernel/subtype_registry.hpp"

#include <algorithm>
#include <utility>

#include "descriptor/kernel/kernel_error.hpp"
#include "descriptor/model/type_map.hpp"


namespace quarion {

const KdSubtype_t* SubtypeRegistry::add(int type, KdSubtype_t subtype, bool enter_names) {
  if (type < 0 || type > type_code::kMax) {
    throw KernelFailure(KernelError::kTypeOutOfRange, subtype.user_id, kdTypeName(type));
  }
  KdSubtype_t& record = records_.emplace_back(std::move(subtype));
  record.serial = static_cast<int>(records_.size());
  if (enter_names) {
    NameMap& names = by_type_[type];
    for (const std::string& name : record.names) names[name] = &record;
  }
  return &record;
}

const KdSubtype_t* SubtypeRegistry::find(int type, std::string_view name) const {
  const auto of_type = by_type_.find(type);
  if (of_type == by_type_.end()) return nullptr;
  const NameMap& names = of_type->second;
  if (const auto exact = names.find(name); exact != names.end()) return exact->second;

  if (type == type_code::kComponent) {
    // Byte order decides between prefixes: with "AB" and "ABC" registered, "ABCD" gives the record
    // of "AB".
    for (const auto& [prefix, record] : names) {
      if (name.starts_with(prefix)) return record;
    }
  }
  return nullptr;
}

std::vector<const KdSubtype_t*> SubtypeRegistry::all(int type) const {
  std::vector<const KdSubtype_t*> records;
  if (const auto of_type = by_type_.find(type); of_type != by_type_.end()) {
    for (const auto& [name, record] : of_type->second) records.push_back(record);
  }
  // A kind occurs once for each of its names. Sorting by serial puts these side by side, as unique
  // needs to drop the repeats.
  std::ranges::sort(records, {}, &KdSubtype_t::serial);
  records.erase(std::unique(records.begin(), records.end()), records.end());
  return records;
}

}  // namespace quarion
