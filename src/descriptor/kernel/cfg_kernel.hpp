#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "descriptor/kernel/descriptor_table.hpp"
#include "descriptor/kernel/hierarchy_index.hpp"
#include "descriptor/kernel/hierarchy_node.hpp"
#include "descriptor/kernel/pending_subtype.hpp"
#include "descriptor/kernel/profiles.hpp"
#include "descriptor/kernel/qualified_type.hpp"
#include "descriptor/kernel/subtype_registry.hpp"

namespace quarion {

class KdDescriptor_t;

/// The hierarchy flag of the keywords that the solver supports. Nodes have it unless they clear it.
inline constexpr char kSupportedFlag[] = "TQ_SUPPORTED";

/// Where a kernel finds its files. By default the environment says: `TQ_KD_CFG_DIR`,
/// `TQ_KD_UNITS_DIR` and, for a user's own descriptors, `KD_USR_DIR`.
struct KernelOptions {
  std::string installation_root = {};
  std::string sub_directory = {};
  std::string tree_domain_file = {};
  /// Declared before any file is read. The last is the default flag of the hierarchy's nodes.
  std::vector<std::string> flag_names = {kSupportedFlag};
};

/// The keyword descriptors of one solver profile, such as "quarion2612" or "Keyword971_R13.0".
///
/// The constructor reads the profile's data hierarchy and finds every descriptor file that it
/// names; each descriptor is read on first use, once, from any thread. What a descriptor holds does
/// not depend on when it is read, and everything that a look-up returns lives as long as the
/// kernel. A descriptor that cannot be read is told on standard error, and its keyword has no
/// descriptor.
class CFGKernel {
 public:
  /// Throws `QE_Error_t` for an unknown profile, a missing directory setting or a bad file. A
  /// profile without a hierarchy file gives a kernel without keywords.
  explicit CFGKernel(std::string_view profile_name, const KernelOptions& options = {});
  ~CFGKernel();
  CFGKernel(const CFGKernel&) = delete;
  CFGKernel& operator=(const CFGKernel&) = delete;

  /// The version code of the profile: the version whose file formats its readers use.
  int getProfileIndex() const { return profile_index_; }
  int getSolverCode() const { return solver_code_; }
  const std::vector<std::string>& getSearchRoots() const { return search_path_.roots(); }
  const std::vector<std::string>& getVersionDirectories() const { return search_path_.versions(); }

  /// The descriptor of a keyword such as "/MAT/LAW2". All four give null for an unknown kind.
  const KdDescriptor_t* getDescriptor(std::string_view keyword) const;
  const KdDescriptor_t* getDescriptorOfType(int type, const KdSubtype_t* subtype) const;
  const KdDescriptor_t* getDescriptorOfType(const KdQualifiedType_t& type) const {
    return getDescriptorOfType(type.type, type.subtype);
  }
  const KdDescriptor_t* getDescriptorFromTable(int type, std::string_view name) const;

  const KdDescriptorEntry_t* findDescriptorEntry(int type, int config_type, int tq_type,
                                                 std::string_view name) const {
    return descriptors_.find(type, config_type, tq_type, name);
  }

  const KdSubtype_t* getSubtypeDescriptor(int type, std::string_view name) const {
    return subtypes_.find(type, name);
  }
  std::vector<const KdSubtype_t*> getSubtypeDescriptors(int type) const {
    return subtypes_.all(type);
  }

  /// The subtype names of the children of the first group with that type and keyword.
  std::vector<std::string> getSubtypeNamesOfKeyword(int type, std::string_view keyword) const;

  /// The root of the data hierarchy; null when the profile has none.
  const KdHierarchyNode_t* getHierarchy() const { return hierarchy_ ? &*hierarchy_ : nullptr; }
  const HierarchyIndex& getHierarchyIndex() const { return hierarchy_index_; }

  /// The root of the user's tree hierarchy; null when there is none.
  const KdHierarchyNode_t* getTreeDomainRoot() const {
    return tree_domain_ ? &*tree_domain_ : nullptr;
  }

  /// The bit of a hierarchy flag; 0 when it was never declared.
  std::uint32_t getFlagBit(std::string_view name) const;

  /// The ikeyword that an attribute name has in every descriptor; 0 for all but "solverkeyword".
  static int getIKeyword(std::string_view name) { return name == "solverkeyword" ? 1 : 0; }

  // For the hierarchy parser, while the kernel is being built.

  /// The flag's bit, a new one for a new name; 0 once all 32 are taken.
  std::uint32_t declareFlag(std::string_view name);
  /// The bit that `declareFlag` gave last.
  std::uint32_t getCurrentFlag() const { return current_flag_; }
  const KdSubtype_t* registerSubtype(int type, KdSubtype_t subtype, bool enter_names) {
    return subtypes_.add(type, std::move(subtype), enter_names);
  }
  /// Registers the descriptor `file` of `node`, which is read on first use, under the node's ids
  /// and `names`, or leaves it on the node if there are none.
  void loadDescriptor(KdHierarchyNode_t& node, const std::string& file,
                      std::span<const std::string> names);

 private:
  void locateFiles(std::string_view profile_name, const KernelOptions& options);
  void readDataHierarchy();
  std::optional<KdHierarchyNode_t> readHierarchy(const std::string& path, std::string title);
  void readTreeDomain(const std::string& path);
  /// The entry's descriptor, read now if it has not been.
  const KdDescriptor_t* loaded(const KdDescriptorEntry_t* entry) const;
  void load(const KdDescriptorEntry_t& entry) const;
  void prepareAssignedData();
  const KdDescriptorEntry_t* findEntryOfType(const KdQualifiedType_t& type) const;

  int profile_index_ = 0;
  int solver_code_ = 0;
  ConfigSearchPath search_path_;
  /// One descriptor is read at a time.
  mutable std::recursive_mutex loading_;
  std::map<std::string, std::uint32_t, std::less<>> flag_bits_;
  std::uint32_t current_flag_ = 0;
  SubtypeRegistry subtypes_;
  KdDescriptorTable_t descriptors_;
  std::set<int> types_with_node_entries_;
  std::optional<KdHierarchyNode_t> hierarchy_;
  HierarchyIndex hierarchy_index_;
  std::optional<KdHierarchyNode_t> tree_domain_;
};

}  // namespace quarion
