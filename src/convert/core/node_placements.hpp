#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "convert/core/source.hpp"

namespace quarion::sdiD2Q {

/// One row of a *DEFINE_TRANSFORMATION that moves a point: by `a`, by the factors `a`, about
/// the axis through `b` along `a` by `angle` degrees, in the plane through `b` whose unit normal
/// is `a`, or from the frame of the unit axes `from` at `b` to that of the axes `to` at `a`.
struct Move {
  enum Kind { kShift, kScale, kTurn, kMirror, kFrame } kind;
  Triple a, b;
  double angle = 0;
  std::array<Triple, 3> from{}, to{};

  Triple Of(const Triple& point, bool backwards) const;
  /// A direction is only turned or mirrored.
  Triple OfDirection(const Triple& direction, bool backwards) const;
};

/// What the placing of nodes where the solver has them (`PlacedPosition`) keeps through one
/// conversion, made on its first use: the deck's *NODE_TRANSFORM cards, and the moves of each
/// transformation as an include or a node transform applies it, read once.
struct NodePlacements {
  /// A *NODE_TRANSFORM of a node set and a transformation that the deck holds, with the nodes of
  /// its set, ascending: those that the set lists, until the set pass has made its group, which
  /// gives them for every kind of set.
  struct NodeTransform {
    Source card;
    /// The *DEFINE_TRANSFORMATION of its TRSID, and the id of its NSID.
    Source transformation;
    uint32_t set = 0;
    std::optional<IdList> nodes;
    bool of_group = false;
    /// What of the set the nodes before the set pass leave out ("its BOX option"), if anything.
    std::string unlisted;
  };
  /// In deck order.
  std::vector<NodeTransform> node_transforms;
  /// By the transformation's object and that of the include or node transform that applies it.
  std::map<std::pair<const void*, const void*>, std::vector<Move>> moves;
  /// Those whose nodes between two nodes are being placed: the nodes stand where they are before
  /// that transformation moves them.
  std::set<std::pair<const void*, const void*>> placing;
};

}  // namespace quarion::sdiD2Q
