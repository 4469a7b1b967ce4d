#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "descriptor/kernel/qualified_type.hpp"

namespace quarion {

struct KdDescriptorEntry_t;

/// The keyword of a node that names none.
inline constexpr char kNoKeyword[] = "NO_KEYWORD";
inline constexpr char kNoTitle[] = "NO_TITLE";

/// One `HIERARCHY` block of a hierarchy file, with the blocks nested in it. A copy is a copy of the
/// whole subtree; subtype records and descriptor entries belong to the kernel.
struct KdHierarchyNode_t {
  /// Appends `child` and notes its type and those below it.
  void addChild(KdHierarchyNode_t child);

  /// Removes `child` if it is a direct child. The noted types stay as they are.
  void removeChild(const KdHierarchyNode_t* child);

  /// Whether a node of that type was added anywhere below this one.
  bool containsType(int type_code) const { return type_codes.contains(type_code); }

  /// The first leaf, in file order, that stands for `query`. A typed group that does not itself
  /// stand for `query` hides its subtree.
  const KdHierarchyNode_t* findByType(const KdQualifiedType_t& query) const;

  /// Calls `visit` for every node below this one, each before its own children.
  template <typename Visit>
  void forEachDescendant(Visit&& visit) const {
    for (const KdHierarchyNode_t& child : children) {
      visit(child);
      child.forEachDescendant(visit);
    }
  }

  int domain = 1;
  std::string keyword = kNoKeyword;
  std::string title = kNoTitle;
  std::string htype;
  /// `type.subtype->names` are the names by which a deck calls the keyword.
  KdQualifiedType_t type;
  /// The node's `FILE` when it has no name or id to be registered under; otherwise null.
  const KdDescriptorEntry_t* entry = nullptr;
  std::vector<KdHierarchyNode_t> children;
  bool expand = false;
  std::set<int> type_codes;
  /// Bits as `CFGKernel::getFlagBit` gives them.
  std::uint32_t flags = 0;
};

/// Lays a user's hierarchy over the installation's: new types are added at the top, and the kinds
/// of a known type join every group of that type, each replacing the kind that it matches.
void OverlayHierarchy(KdHierarchyNode_t& installed, KdHierarchyNode_t user);

}  // namespace quarion
