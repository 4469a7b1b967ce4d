#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarion::results {

/// Shell patterns over whole names, byte by byte and case-sensitive: '*' any run, '?' one
/// character, "[a-c]" a set with ranges, "[!...]" its complement. A set that is not closed matches
/// nothing. Decides whether a file fits a reader's file patterns.
bool WildcardMatch(std::string_view pattern, std::string_view candidate);

/// '*' and '?' only, case-sensitive, over the whole text. Matches names of a result file.
bool SimpleWildcardMatch(std::string_view pattern, std::string_view text);

/// The entity id of a request name: with long names an entity prefix ("Node ", "Shell ", any
/// case) and a number in C form ("Node 0x1F"); without, "N12" or "e12"; in both cases a name that
/// starts with digits is its own id. Nothing when no id can be read.
std::optional<std::uint32_t> ParseRequestEntityId(std::string_view name, bool long_names);

/// A few text pairs in order of addition; keys need not be unique and Find gives the first.
class KeyValueTable {
 public:
  void Add(std::string key, std::string value) {
    entries_.emplace_back(std::move(key), std::move(value));
  }
  /// Null when no key is equal byte for byte; the text stays owned by the table.
  const std::string* Find(std::string_view key) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace quarion::results
