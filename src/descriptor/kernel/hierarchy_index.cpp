#include "descriptor/kernel/hierarchy_index.hpp"

#include "descriptor/kernel/hierarchy_node.hpp"

namespace quarion {

HierarchyIndex::HierarchyIndex(const KdHierarchyNode_t& root) {
  for (const KdHierarchyNode_t& top : root.children) add(top);
}

void HierarchyIndex::add(const KdHierarchyNode_t& node) {
  const int type = node.type.type;
  by_type_[type].push_back(&node);
  by_name_[{type, node.keyword}].push_back(&node);
  if (node.children.empty() && node.type.subtype) {
    for (const std::string& name : node.type.subtype->names) {
      if (name != node.keyword) by_name_[{type, name}].push_back(&node);
    }
  }
  for (const KdHierarchyNode_t& child : node.children) {
    if (child.type.type == type) add(child);
  }
}

HierarchyIndex::Nodes HierarchyIndex::ofType(int type) const {
  const auto found = by_type_.find(type);
  return found == by_type_.end() ? Nodes() : found->second;
}

HierarchyIndex::Nodes HierarchyIndex::named(int type, std::string_view name) const {
  const auto found = by_name_.find({type, name});
  return found == by_name_.end() ? Nodes() : found->second;
}

}  // namespace quarion
