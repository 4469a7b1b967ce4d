#include "descriptor/kernel/descriptor_table.hpp"

#include <algorithm>

#include "descriptor/kernel/subtype_registry.hpp"
#include "descriptor/model/descriptor.hpp"

namespace quarion {
namespace {

/// All absent numbers are alike. A zero is neither absent nor valid, so nothing is filed under it.
std::tuple<int, int, int> NumberKey(int type, int config_type, int tq_type) {
  return {type, std::max(config_type, -1), std::max(tq_type, -1)};
}

}  // namespace

KdDescriptorEntry_t::KdDescriptorEntry_t() = default;
KdDescriptorEntry_t::~KdDescriptorEntry_t() = default;

KdDescriptorEntry_t& KdDescriptorTable_t::create() {
  return *entries_.emplace_back(std::make_unique<KdDescriptorEntry_t>());
}

void KdDescriptorTable_t::index(const KdDescriptorEntry_t& entry,
                                std::span<const std::string> names) {
  if (const KdSubtype_t* kind = entry.subtype) {
    const auto key = NumberKey(entry.type, kind->config_type, kind->tq_type);
    if (kind->config_type > 0 && kind->tq_type > 0) {
      by_numbers_.try_emplace(key, &entry);
    } else if (kind->config_type != 0 && kind->tq_type != 0) {
      by_numbers_[key] = &entry;
    }
  }
  if (names.empty()) names = {&entry.name, 1};
  for (const std::string& name : names) by_name_[entry.type][name] = &entry;
}

const KdDescriptorEntry_t* KdDescriptorTable_t::findByName(int type, std::string_view name) const {
  const auto of_type = by_name_.find(type);
  if (of_type == by_name_.end()) return nullptr;
  const auto found = of_type->second.find(name);
  return found == of_type->second.end() ? nullptr : found->second;
}

const KdDescriptorEntry_t* KdDescriptorTable_t::find(int type, int config_type, int tq_type,
                                                     std::string_view name) const {
  if (config_type < 1 && tq_type < 1) return findByName(type, name);
  const auto found = by_numbers_.find(NumberKey(type, config_type, tq_type));
  return found == by_numbers_.end() ? nullptr : found->second;
}

}  // namespace quarion
