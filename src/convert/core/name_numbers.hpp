#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/name_map.hpp"

namespace quarion::sdiD2Q {

/// Numbers attribute names from 0 in the order first met, for the notes of what passes read. A
/// conversion asks by the million for a few hundred names, so a small table keyed by the first
/// bytes of a name and its length answers most questions before the hash, which reads every byte.
class NameNumbers {
 public:
  uint32_t NumberOf(std::string_view name) {
    const uint64_t head = HeadOf(name);
    Recent& recent = recent_[((head ^ name.size()) * 0x9E3779B97F4A7C15) >> (64 - kRecentBits)];
    if (recent.head == head && recent.size == name.size() &&
        (name.size() <= sizeof(head) ||
         std::string_view(names_[recent.number]).substr(sizeof(head)) == name.substr(sizeof(head))))
      return recent.number;
    auto found = numbers_.find(name);
    if (found == numbers_.end()) {
      found = numbers_.emplace(name, static_cast<uint32_t>(names_.size())).first;
      names_.emplace_back(name);
    }
    recent = {head, name.size(), found->second};
    return found->second;
  }
  const std::string& NameOf(uint32_t number) const { return names_[number]; }
  /// By number.
  const std::vector<std::string>& names() const { return names_; }
  size_t size() const { return names_.size(); }

 private:
  static constexpr int kRecentBits = 7;
  /// The first eight bytes of the name, or all of a shorter one.
  static uint64_t HeadOf(std::string_view name) {
    uint64_t head = 0;
    if (name.size() >= sizeof(head)) {
      std::memcpy(&head, name.data(), sizeof(head));
    } else {
      for (size_t at = 0; at < name.size(); ++at)
        head |= uint64_t{static_cast<unsigned char>(name[at])} << (8 * at);
    }
    return head;
  }

  struct Recent {
    uint64_t head = 0;
    /// None fits a name of no bytes until one is met.
    size_t size = SIZE_MAX;
    uint32_t number = 0;
  };
  std::array<Recent, size_t{1} << kRecentBits> recent_{};
  NameMap<uint32_t> numbers_;
  /// By number; each one a key of `numbers_`.
  std::vector<std::string> names_;
};

}  // namespace quarion::sdiD2Q
