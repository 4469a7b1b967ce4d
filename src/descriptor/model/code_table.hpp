#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/name_map.hpp"

namespace quarion {

/// Names and their small, non-negative codes, with one look-up either way. The first name of a code
/// is its own; later ones are further spellings.
class CodeTable {
 public:
  struct Row {
    int code;
    std::string_view name;
  };

  explicit CodeTable(std::span<const Row> rows) {
    for (const Row& row : rows) Add(row);
  }

  /// Only a code above all others moves the names that were handed out.
  void Add(const Row& row) {
    codes_.try_emplace(std::string(row.name), row.code);
    if (row.code >= std::ssize(names_)) names_.resize(row.code + 1);
    if (names_[row.code].empty()) names_[row.code] = row.name;
  }

  bool Has(std::string_view name) const { return codes_.contains(name); }

  /// 0 for an unknown name.
  int CodeOf(std::string_view name) const {
    const auto found = codes_.find(name);
    return found == codes_.end() ? 0 : found->second;
  }

  /// The name of code 0 for a code that has none.
  const std::string& NameOf(int code) const {
    const bool is_named = code >= 0 && code < std::ssize(names_) && !names_[code].empty();
    return names_[is_named ? code : 0];
  }

 private:
  NameMap<int> codes_;
  std::vector<std::string> names_;
};

}  // namespace quarion
