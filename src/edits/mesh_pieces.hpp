#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace quarion::edits {

/// The connected pieces of a mesh, in which two nodes are connected when an element holds both.
///
/// Nodes are numbered locally as they first appear, elements in the order given and nodes in
/// element order. Each piece lists its node ids in the order of a depth-first walk that starts at
/// the lowest unvisited local number and, at each node, stacks the unvisited neighbours in
/// ascending order, so that the last of them is visited next.
class MeshPieces {
 public:
  /// Adds an element by its node ids.
  void AddElement(std::span<const uint32_t> node_ids);

  /// Empty for a mesh without nodes.
  std::vector<std::vector<uint32_t>> Find() const;

 private:
  uint32_t LocalNumber(uint32_t node_id);

  boost::unordered_flat_map<uint32_t, uint32_t> local_numbers_;
  /// By local number.
  std::vector<uint32_t> node_ids_;
  /// Each both ways, as (local, local).
  std::vector<std::pair<uint32_t, uint32_t>> links_;
};

}  // namespace quarion::edits
