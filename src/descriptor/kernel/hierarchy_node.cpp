#include "descriptor/kernel/hierarchy_node.hpp"

#include <algorithm>
#include <utility>

namespace quarion {
namespace {

/// Appends `kind` to `group`, in place of the direct child that stands for it.
void ReplaceOrAppend(KdHierarchyNode_t& group, const KdHierarchyNode_t& kind) {
  for (const KdHierarchyNode_t& child : group.children) {
    if (const KdHierarchyNode_t* match = child.findByType(kind.type)) {
      group.removeChild(match);
      break;
    }
  }
  group.addChild(kind);
}

}  // namespace

void KdHierarchyNode_t::addChild(KdHierarchyNode_t child) {
  type_codes.insert(child.type.type);
  type_codes.insert(child.type_codes.begin(), child.type_codes.end());
  children.push_back(std::move(child));
}

void KdHierarchyNode_t::removeChild(const KdHierarchyNode_t* child) {
  const auto found =
      std::ranges::find(children, child, [](const KdHierarchyNode_t& node) { return &node; });
  if (found != children.end()) children.erase(found);
}

const KdHierarchyNode_t* KdHierarchyNode_t::findByType(const KdQualifiedType_t& query) const {
  if (type.type != 0 && !query.matches(type)) return nullptr;
  if (children.empty()) return type.type != 0 ? this : nullptr;
  for (const KdHierarchyNode_t& child : children) {
    if (const KdHierarchyNode_t* found = child.findByType(query)) return found;
  }
  return nullptr;
}

void OverlayHierarchy(KdHierarchyNode_t& installed, KdHierarchyNode_t user) {
  if (installed.children.empty()) {
    installed.addChild(std::move(user));
    return;
  }
  const std::set<int> known_types = installed.type_codes;
  for (KdHierarchyNode_t& addition : user.children) {
    const int type = addition.type.type;
    if (!known_types.contains(type)) {
      installed.addChild(std::move(addition));
      continue;
    }
    for (KdHierarchyNode_t& group : installed.children) {
      if (!group.containsType(type)) continue;
      for (const KdHierarchyNode_t& kind : addition.children) ReplaceOrAppend(group, kind);
    }
  }
}

}  // namespace quarion
