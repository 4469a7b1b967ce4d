#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// Which /RBODY holds which node of the model in its group, as the block model is when the index
/// is made.
class RigidBodyIndex {
 public:
  explicit RigidBodyIndex(Conversion& conversion);

  struct Body {
    Target body;
    /// What its grnd_ID names; invalid for none.
    Target group;
  };
  /// Every body, in the order of the model's walk.
  std::span<const Body> bodies() const { return bodies_; }

  /// In the order of the model's walk.
  std::vector<Target> BodiesOf(uint32_t node_id) const;
  /// The main nodes of the bodies that hold any of the nodes, in that order too, each once.
  IdList MainNodesOf(const IdList& node_ids) const;
  /// Whether a body's group names a set that the model lacks, or a range of set ids: a set made
  /// after the index may then change what the group holds.
  bool depends_on_set_ids() const { return depends_on_set_ids_; }

 private:
  /// A node and the place in `bodies_` of a body that holds it.
  using Holding = std::pair<uint32_t, uint32_t>;
  /// The holdings of the node, by place.
  std::span<const Holding> HoldingsOf(uint32_t node_id) const;

  std::vector<Body> bodies_;
  /// One flat table for every body's nodes, ordered by node and then by place.
  std::vector<Holding> holdings_;
  bool depends_on_set_ids_ = false;
};

}  // namespace quarion::sdiD2Q
