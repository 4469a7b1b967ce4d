#pragma once

#include <array>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <vector>

namespace quarion::edits {

/// Tells, for the four-node shells of a seatbelt, on which of its two long sides each node lies,
/// starting from a shell that holds two given nodes across the belt and spreading breadth-first
/// through shells that share nodes with those already classed.
///
/// Classes are 1 and 2, and 0 for a node that was never reached. Only the belt's own nodes are
/// numbered, so the cost follows the belt, not the model.
class BeltSides {
 public:
  /// Adds a shell by its first four node ids, in element order.
  void AddShell(const std::array<uint32_t, 4>& node_ids);

  /// Classes the nodes from the first shell that holds both nodes. False, with every class 0,
  /// when no shell holds both.
  bool Classify(uint32_t first_node, uint32_t second_node);

  /// 0 for a node that is not classed or not on the belt.
  int ClassOf(uint32_t node_id) const {
    const auto found = local_numbers_.find(node_id);
    return found == local_numbers_.end() ? 0 : classes_[found->second];
  }

 private:
  using Shell = std::array<uint32_t, 4>;

  uint32_t LocalNumber(uint32_t node_id);
  /// For each node, the shells that use it: by corner position, then by shell.
  void BuildAdjacency();
  /// Classes the unclassed nodes of a shell from the two or three that are known.
  void ClassRest(const Shell& shell, int known, int sum);

  boost::unordered_flat_map<uint32_t, uint32_t> local_numbers_;
  uint32_t node_count_ = 0;
  /// Local node numbers, by shell.
  std::vector<Shell> shells_;
  std::vector<uint32_t> first_shell_;
  std::vector<uint32_t> shells_of_node_;
  std::vector<int> classes_;
};

}  // namespace quarion::edits
