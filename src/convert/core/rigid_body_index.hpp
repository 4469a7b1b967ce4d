#pragma once

#include <unordered_map>
#include <vector>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// Which /RBODY holds which node in its group, as the block model is when the index is made.
class RigidBodyIndex {
 public:
  explicit RigidBodyIndex(Conversion& conversion);

  /// In the order of the model's walk.
  std::vector<Target> BodiesOf(uint32_t node_id) const;
  /// The main nodes of the bodies that hold any of the nodes, in that order too, each once.
  IdList MainNodesOf(const IdList& node_ids) const;

 private:
  std::vector<Target> bodies_;
  std::unordered_map<uint32_t, std::vector<size_t>> places_by_node_;
};

}  // namespace quarion::sdiD2Q
