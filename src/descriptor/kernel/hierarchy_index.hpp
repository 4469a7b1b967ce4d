#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace quarion {

struct KdHierarchyNode_t;

/// Spares the readers a walk of the hierarchy for each keyword of a deck. It lists, in file order,
/// the nodes that are reached from the root through nodes of their own type only. The tree must
/// outlive the index unchanged.
class HierarchyIndex {
 public:
  using Nodes = std::span<const KdHierarchyNode_t* const>;

  HierarchyIndex() = default;
  explicit HierarchyIndex(const KdHierarchyNode_t& root);

  Nodes ofType(int type) const;

  /// The nodes with that keyword and the leaves with that subtype name.
  Nodes named(int type, std::string_view name) const;

 private:
  using NodeList = std::vector<const KdHierarchyNode_t*>;

  void add(const KdHierarchyNode_t& node);

  boost::unordered_flat_map<int, NodeList> by_type_;
  boost::unordered_flat_map<std::pair<int, std::string_view>, NodeList> by_name_;
};

}  // namespace quarion
