#include "convert/core/rigid_body_index.hpp"

#include <set>

#include "convert/core/set_expansion.hpp"

namespace quarion::sdiD2Q {

RigidBodyIndex::RigidBodyIndex(Conversion& conversion) {
  for (const Target& body : conversion.Targets("/RBODY")) {
    for (const uint32_t node : GetSetNodeIds(conversion, body.Ref("grnd_ID")))
      places_by_node_[node].push_back(bodies_.size());
    bodies_.push_back(body);
  }
}

std::vector<Target> RigidBodyIndex::BodiesOf(uint32_t node_id) const {
  std::vector<Target> bodies;
  if (const auto found = places_by_node_.find(node_id); found != places_by_node_.end()) {
    for (const size_t place : found->second) bodies.push_back(bodies_[place]);
  }
  return bodies;
}

IdList RigidBodyIndex::MainNodesOf(const IdList& node_ids) const {
  std::set<size_t> places;
  for (const uint32_t node : node_ids) {
    const auto found = places_by_node_.find(node);
    if (found != places_by_node_.end()) places.insert(found->second.begin(), found->second.end());
  }
  IdList main_nodes;
  for (const size_t place : places) {
    if (const uint32_t id = bodies_[place].Id("node_ID")) main_nodes.push_back(id);
  }
  return main_nodes;
}

}  // namespace quarion::sdiD2Q
