/*
 * Keeps a name-to-code map and, derived from it by a rebuild, an array of names indexed by code,
 * with defaults for whatever neither holds.
 */
#include "descriptor/format/name_code_map.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace quarion {

KdNameCodeMap_t::KdNameCodeMap_t(int default_code, std::string default_name,
                                 std::initializer_list<Entry> entries)
    : default_code_(default_code), default_name_(std::move(default_name)) {
  for (const auto& [name, code] : entries) add(name, code);
  rebuild();
}

void KdNameCodeMap_t::add(std::string_view name, int code) { codes_[std::string(name)] = code; }

void KdNameCodeMap_t::rebuild() {
  // With no entries there is no smallest or largest element to dereference.
  if (codes_.empty()) return;
  const auto [smallest, largest] =
      std::minmax_element(codes_.begin(), codes_.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; });
  smallest_code_ = smallest->second;
  // One slot for each code in the range: codes -1 and 2 need 2 - (-1) + 1 = 4.
  names_.assign(largest->second - smallest_code_ + 1, std::string());
  for (const auto& [name, code] : codes_) names_[code - smallest_code_] = name;
}

int KdNameCodeMap_t::codeOf(std::string_view name) const {
  const auto found = codes_.find(name);
  return found == codes_.end() ? default_code_ : found->second;
}

const std::string& KdNameCodeMap_t::nameOf(int code) const {
  // Subtracting in 64 bits avoids int overflow. A code below the smallest turns into a huge index,
  // so one comparison rejects both sides.
  const auto index = static_cast<std::size_t>(std::int64_t{code} - smallest_code_);
  return index < names_.size() ? names_[index] : default_name_;
}

}  // namespace quarion
