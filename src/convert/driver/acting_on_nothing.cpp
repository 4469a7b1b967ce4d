#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "convert/core/set_members.hpp"
#include "convert/driver/final_passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The outputs that list entities of the table by id: one left out leaves their lists.
struct Listing {
  std::string_view output, listed;
};
constexpr Listing kListings[] = {{"/TH/INTER", "/INTER"}, {"/TH/RWALL", "/RWALL"}};

/// Takes the ids of `gone`, of the entities left out, from the lists of the outputs, and leaves
/// out an output that then lists nothing.
void ForgetInOutputs(Conversion& conversion,
                     const std::set<std::pair<std::string, uint32_t>>& gone) {
  for (const auto& [output, listed] : kListings) {
    std::vector<Target> emptied;
    for (const Target& history : conversion.Targets(output)) {
      IdList ids = history.Ids("Obj");
      const size_t before = ids.size();
      std::erase_if(ids, [&](uint32_t id) { return gone.contains({std::string(listed), id}); });
      if (ids.size() == before) continue;
      if (ids.empty()) {
        emptied.push_back(history);
        continue;
      }
      history.SetCount("idsmax", ids.size()).ReferAll("Obj", listed, std::move(ids));
    }
    for (const Target& history : emptied) history.Remove();
  }
}

}  // namespace

void LeaveOutWhatActsOnNothing(Conversion& conversion) {
  std::vector<std::pair<Target, Target>> left_out;
  // An interface both of whose sides hold nothing is left out once.
  std::unordered_set<const void*> taken;
  for (const auto& [keyword, group] : kActingOnGroups) {
    for (const Target& entity : conversion.Targets(keyword)) {
      const Target set = entity.Ref(Maybe(group));
      if (!HoldsNothing(conversion, set) && !IsBlockGroupOfLackingNodes(conversion, set)) continue;
      const std::span<const sdi::HandleRead> sources = conversion.log.SourcesOf(entity);
      // What the conversion made of its own accord has no card to tell.
      if (sources.empty() || !taken.insert(entity.GetHandle().object).second) continue;
      left_out.emplace_back(entity, set);
    }
  }
  std::set<std::pair<std::string, uint32_t>> gone;
  // A card is told once, at its first entity left out, which what it made alone goes with.
  std::unordered_set<const void*> cards, removed;
  for (const auto& [entity, set] : left_out) {
    if (removed.contains(entity.GetHandle().object)) continue;
    const Source card({&conversion.source_view(), conversion.log.SourcesOf(entity).front()});
    if (cards.insert(card.GetHandle().object).second)
      TellActingOnNothing(conversion, card, entity.keyword(), set);
    // What the conversion made for the card alone goes with it: the set of an interface's other
    // side, the frame of a velocity about an axis.
    std::vector<Target> made_for_it{entity};
    for (const sdi::HandleRead& made : conversion.log.TargetsOf(card.GetHandle())) {
      if (made.object == entity.GetHandle().object) continue;
      const Target other(conversion, made);
      const std::span<const sdi::HandleRead> origins = conversion.log.SourcesOf(other);
      if (origins.size() == 1 && origins.front().object == card.GetHandle().object)
        made_for_it.push_back(other);
    }
    for (const Target& made : made_for_it) {
      if (!removed.insert(made.GetHandle().object).second) continue;
      for (const auto& [output, listed] : kListings) {
        if (made.keyword().starts_with(listed)) gone.emplace(std::string(listed), made.id());
      }
      made.Remove();
    }
  }
  if (!gone.empty()) ForgetInOutputs(conversion, gone);
}

}  // namespace quarion::sdiD2Q
