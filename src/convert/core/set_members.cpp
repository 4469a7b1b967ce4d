#include "convert/core/set_members.hpp"

#include <algorithm>
#include <set>

#include "convert/core/auxiliary.hpp"
#include "convert/core/set_expansion.hpp"

namespace quarion::sdiD2Q {
namespace {

class MemberGatherer {
 public:
  MemberGatherer(Conversion& conversion, std::string_view kind)
      : conversion_(conversion), kind_(kind), keyword_(KeywordOfClause(kind)) {}

  IdList MembersOf(const Target& set) {
    IdList members;
    // A set that holds itself, however indirectly, adds nothing the second time.
    if (!set || !visited_.insert(set.GetHandle().object).second) return members;
    for (size_t clause = 0, count = set.Count("clausesmax"); clause < count; ++clause) {
      const std::string kind = set.Text(At("KEY_type", clause));
      const auto has = [&](const char* option) { return set.Int(At(option, clause)) != 0; };
      if (kind.starts_with("BOX") || has("opt_B") || has("opt_C")) continue;
      IdList selected;
      if (kind == kind_) {
        selected = has("opt_G") ? GetGeneratedIds(conversion_, set, clause, keyword_)
                                : Existing(set.Ids(At("ids", clause)));
      } else if (kind == "SET") {
        for (const uint32_t id : set.Ids(At("ids", clause))) {
          const IdList nested = MembersOf(conversion_.FindTarget("/SET", id));
          selected.insert(selected.end(), nested.begin(), nested.end());
        }
      } else if (kind == "ALL") {
        for (const Target& entity : conversion_.Targets(keyword_)) selected.push_back(entity.id());
      } else {
        continue;
      }
      EraseDuplicateIds(members);
      EraseDuplicateIds(selected);
      if (has("opt_D")) {
        RemoveSortedIds(members, selected);
      } else if (has("opt_I")) {
        std::erase_if(members,
                      [&](uint32_t id) { return !std::ranges::binary_search(selected, id); });
      } else {
        members.insert(members.end(), selected.begin(), selected.end());
      }
    }
    EraseDuplicateIds(members);
    return members;
  }

 private:
  IdList Existing(IdList ids) {
    std::erase_if(ids, [&](uint32_t id) { return !conversion_.FindTarget(keyword_, id); });
    return ids;
  }

  Conversion& conversion_;
  const std::string kind_;
  const std::string_view keyword_;
  std::set<const void*> visited_;
};

}  // namespace

IdList GetSetMembers(Conversion& conversion, const Target& set, std::string_view kind) {
  if (KeywordOfClause(kind).empty()) return {};
  return MemberGatherer(conversion, kind).MembersOf(set);
}

}  // namespace quarion::sdiD2Q
