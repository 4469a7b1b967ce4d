#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/core/group_usage_query.hpp"

// On request, the block model's sets become the groups and surfaces of the solver: each set is
// tried against every kind of group, and the group that stands for it in a kind takes the set's
// id, so that a reference to the set by id names that group. The sets are removed afterwards.

namespace quarion::sdiD2Q {

/// Orders texts by their common beginning only, so that a keyword finds the kind it begins with.
struct KeywordPrefixLess {
  bool operator()(std::string_view a, std::string_view b) const {
    const size_t common = std::min(a.size(), b.size());
    return a.substr(0, common) < b.substr(0, common);
  }
};

/// One kind of group: its keyword, the word of the group that lists its members, and for each
/// clause column the keyword tail of the group made from such a clause (empty: none).
struct GroupKind {
  std::string keyword;
  std::string type_word;
  std::array<std::string, 19> row;
  int32_t type = 0;
};

class ConvertQuarionSetsToGroups {
 public:
  ConvertQuarionSetsToGroups(Conversion& conversion, GroupUsageQuery* usage);
  virtual ~ConvertQuarionSetsToGroups() = default;

  void ConvertAllSets();
  /// Whether a group of the kind now has the set's id.
  bool ConvertOneSet(const Target& set, const std::string& kind);

 private:
  uint32_t NextId(const std::string& kind) { return ++counters_[kind]; }
  /// The pieces of a collected set share its id, and their clauses make one set.
  std::vector<Target> PiecesOf(const Target& set) const;
  /// The group of the kind that holds `positive` less `negative`.
  Target Combine(const std::string& keyword, const std::string& title, uint32_t id,
                 const IdList& positive, const IdList& negative);
  /// Leaves in `positive` less `negative` only what `selected` holds too.
  void Intersect(const std::string& keyword, const std::string& title, const IdList& selected,
                 IdList& positive, IdList& negative);

  Conversion& conversion_;
  std::map<std::string, GroupKind, KeywordPrefixLess> kinds_;
  std::map<std::string, uint32_t> columns_;
  std::map<std::string, uint32_t> counters_;
  std::map<std::string, std::set<uint32_t>> converted_;
  std::map<std::string, std::set<uint32_t>> empty_;
  /// The sets being expanded, for each kind: a set that reaches itself gives nothing there.
  std::map<std::string, std::set<uint32_t>> open_;
  /// The pieces of each collected set, in the view's order.
  std::map<uint32_t, std::vector<Target>> collected_;
  GroupUsageQuery* usage_;
};

/// Runs the step over the whole block model.
void ConvertSetsToGroups(Conversion& conversion, GroupUsageQuery* usage);

}  // namespace quarion::sdiD2Q
