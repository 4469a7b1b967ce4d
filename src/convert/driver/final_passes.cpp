#include "convert/driver/final_passes.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "convert/core/by_rule.hpp"
#include "convert/core/set_expansion.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Groups of ids, each known by its lowest.
class ConnectedIds {
 public:
  void Join(uint32_t a, uint32_t b) {
    const auto [lower, higher] = std::minmax({RootOf(a), RootOf(b)});
    if (lower != higher) lower_[higher] = lower;
  }

  /// The other members, ascending, by the lowest.
  std::map<uint32_t, IdList> Groups() {
    std::map<uint32_t, IdList> groups;
    for (const auto& entry : lower_) groups[RootOf(entry.first)].push_back(entry.first);
    return groups;
  }

 private:
  uint32_t RootOf(uint32_t id) {
    uint32_t root = id;
    while (lower_.contains(root)) root = lower_[root];
    while (id != root) id = std::exchange(lower_[id], root);
    return root;
  }

  std::map<uint32_t, uint32_t> lower_;
};

}  // namespace

void ConvertLeftoverKeywords(Conversion& conversion) {
  static constexpr std::string_view kNeverByRule[] = {
      "NODE", "ELEMENT", "SECTION",   "CONTROL",  "MAT",
      "EOS",  "INCLUDE", "PARAMETER", "DATABASE", "PART_SENSOR"};
  const sdi::ModelViewRead& deck = conversion.source_view();
  for (sdi::EntityType type = 0; type <= deck.GetMaxEntityType(); ++type) {
    const std::string& keyword = deck.GetKeyword(type);
    const auto is_in_keyword = [&](std::string_view word) { return Contains(keyword, word); };
    if (keyword.empty() || std::ranges::any_of(kNeverByRule, is_in_keyword)) continue;
    for (const Source& entity : conversion.Sources(keyword)) {
      // One keyword may begin another, whose entities have their own turn.
      if (entity.GetType() != type && deck.GetKeyword(entity.GetType()).starts_with(keyword))
        continue;
      if (conversion.log.TargetsOf(entity.GetHandle()).empty()) ConvertByRule(conversion, entity);
    }
  }
}

void ConvertRigidBodyMerges(Conversion& conversion) {
  ConnectedIds bodies;
  std::unordered_map<uint32_t, uint32_t> first_body_of_node;
  for (const Target& body : conversion.Targets("/RBODY")) {
    if (!conversion.OriginOf(body).Has("CONSTRAINED_NODAL_RIGID_BODY")) continue;
    for (const uint32_t node : GetSetNodeIds(conversion, body.Ref("grnd_ID"))) {
      const auto [first, is_new] = first_body_of_node.emplace(node, body.id());
      if (!is_new) bodies.Join(first->second, body.id());
    }
  }
  for (const auto& [main, others] : bodies.Groups()) {
    const Target merge =
        conversion.Create("/MERGE/RBODY", Printf("MERGE_RBODY_%u_%u", main, others.back()));
    merge.SetCount("NB_SUBOBJVE", others.size());
    for (size_t row = 0; row < others.size(); ++row) {
      merge.Set(At("M_type", row), 1).Refer(At("Main_ID", row), "/RBODY", main);
      merge.Set(At("S_type", row), 1).Refer(At("Secon_ID", row), "/RBODY", others[row]);
    }
  }
}

void ConvertBeginCard(Conversion& conversion, std::string_view run_name) {
  for (const auto& [keyword, field] : {std::pair{"/RUN", "RunName"}, {"/BEGIN", "Runname"}}) {
    for (const Target& card : conversion.Targets(keyword)) {
      if (card.Text(field).empty()) card.Set(field, run_name);
    }
  }
}

}  // namespace quarion::sdiD2Q
