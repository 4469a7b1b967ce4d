#include "convert/core/rigid_body_index.hpp"

#include <algorithm>

#include "convert/core/set_expansion.hpp"

namespace quarion::sdiD2Q {

RigidBodyIndex::RigidBodyIndex(Conversion& conversion) {
  for (const Target& body : conversion.Targets("/RBODY")) {
    const auto place = static_cast<uint32_t>(bodies_.size());
    const Target group = body.Ref("grnd_ID");
    bool depends_on_set_ids = false;
    // A group of the block deck, or a set that adds one, may list nodes that the deck lacks: the
    // body holds none of them, and a card that names them names no node of the body.
    for (const uint32_t node : GetSetNodeIds(conversion, group, depends_on_set_ids)) {
      if (!conversion.FindTarget("/NODE", node)) continue;
      holdings_.emplace_back(node, place);
    }
    depends_on_set_ids_ = depends_on_set_ids_ || depends_on_set_ids;
    bodies_.push_back({body, group});
  }
  std::ranges::sort(holdings_);
}

std::span<const RigidBodyIndex::Holding> RigidBodyIndex::HoldingsOf(uint32_t node_id) const {
  const auto first = std::ranges::lower_bound(holdings_, node_id, {}, &Holding::first);
  auto last = first;
  while (last != holdings_.end() && last->first == node_id) ++last;
  return {first, last};
}

std::vector<Target> RigidBodyIndex::BodiesOf(uint32_t node_id) const {
  std::vector<Target> bodies;
  for (const Holding& holding : HoldingsOf(node_id)) bodies.push_back(bodies_[holding.second].body);
  return bodies;
}

IdList RigidBodyIndex::MainNodesOf(const IdList& node_ids) const {
  std::vector<uint32_t> places;
  for (const uint32_t node : node_ids) {
    for (const Holding& holding : HoldingsOf(node)) places.push_back(holding.second);
  }
  std::ranges::sort(places);
  places.erase(std::unique(places.begin(), places.end()), places.end());
  IdList main_nodes;
  for (const uint32_t place : places) {
    if (const uint32_t id = bodies_[place].body.Id("node_ID")) main_nodes.push_back(id);
  }
  return main_nodes;
}

}  // namespace quarion::sdiD2Q
