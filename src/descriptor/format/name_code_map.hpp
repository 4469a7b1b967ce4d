#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarion {

/// Translates between the names and the codes of a closed vocabulary, and answers a fixed default
/// for anything outside it. Codes may be negative. Of several names of one code, the last in byte
/// order is the one that nameOf gives.
class KdNameCodeMap_t {
 public:
  using Entry = std::pair<std::string_view, int>;

  /// Adds the entries and rebuilds.
  KdNameCodeMap_t(int default_code, std::string default_name,
                  std::initializer_list<Entry> entries = {});

  /// The later code of a name wins. nameOf sees the entry after the next rebuild.
  void add(std::string_view name, int code);
  void rebuild();

  int codeOf(std::string_view name) const;
  /// Empty for a gap between the smallest and the largest code, the default name outside them.
  const std::string& nameOf(int code) const;

 private:
  std::map<std::string, int, std::less<>> codes_;
  std::vector<std::string> names_;
  int smallest_code_ = 0;
  int default_code_;
  std::string default_name_;
};

}  // namespace quarion
