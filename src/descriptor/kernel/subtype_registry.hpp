#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quarion {

/// One keyword kind, as a hierarchy file declares it. It lives as long as its kernel.
struct KdSubtype_t {
  /// `USER_NAMES`, then the card image. Never empty once registered.
  std::vector<std::string> names;
  std::set<std::string> optional_header_names;
  std::string card_image;
  int user_id = -1;
  int config_type = -1;
  int tq_type = -1;
  std::int16_t id_pool = -1;
  /// The place in its kernel's order of registration, from 1.
  int serial = 0;

  /// The name under which the kind is printed.
  const std::string& keywordName() const { return names.front(); }
};

/// Owns the keyword kinds of one kernel and finds them by entity type and name.
class SubtypeRegistry {
 public:
  /// Keeps `subtype`, which must have a name. With `enter_names` it can be found under each of its
  /// names, which it takes from any earlier kind. Throws for a type code out of range.
  const KdSubtype_t* add(int type, KdSubtype_t subtype, bool enter_names);

  /// The kind of exactly that name, or null. A component is also found under any name that begins
  /// with one of its own; the first such name in byte order wins, not the longest.
  const KdSubtype_t* find(int type, std::string_view name) const;

  /// The kinds of a type that can be found by name, in order of registration.
  std::vector<const KdSubtype_t*> all(int type) const;

 private:
  using NameMap = std::map<std::string, const KdSubtype_t*, std::less<>>;

  std::deque<KdSubtype_t> records_;
  std::map<int, NameMap> by_type_;
};

}  // namespace quarion
