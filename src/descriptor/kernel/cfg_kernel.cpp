/*
 * Builds a profile's set of keyword descriptors and reads each descriptor file when it is first
 * asked for. The constructor settles directories and versions, then parses the data hierarchy,
 * while the parser registers subtypes and descriptors through the kernel it was given. A look-up
 * turns a keyword or type into an entry, found on a hierarchy node or in the descriptor table, and
 * loaded() has load() parse that entry's file once. Registration must be finished before the first
 * load, which consults the registered subtypes.
 */
#include "descriptor/kernel/cfg_kernel.hpp"

#include <iostream>
#include <utility>

#include "descriptor/kernel/kernel_error.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "descriptor/parser/descriptor_parser.hpp"
#include "descriptor/parser/hierarchy_parser.hpp"
#include "descriptor/units/units.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"

namespace quarion {
namespace {

constexpr char kDataHierarchyFile[] = "data_hierarchy.cfg";
constexpr char kDataHierarchyTitle[] = "Assigned data";
constexpr std::size_t kFlagCapacity = 32;

struct Directories {
  std::string config;
  std::string units;
};

Directories ChooseDirectories(const std::string& installation_root) {
  if (installation_root.empty()) {
    return {GetEnvironment("TQ_KD_CFG_DIR"), GetEnvironment("TQ_KD_UNITS_DIR")};
  }
  // A message directory that is already set takes precedence over the installation's.
  if (!FindEnvironment("TQ_MSG_DIR")) {
    SetEnvironment("TQ_MSG_DIR", installation_root + kInstalledMessageDirectory);
  }
  const std::string config = installation_root + kInstalledConfigDirectory;
  return {config, config + "/UNITS"};
}

void SetHeaderValues(KdDescriptor_t& descriptor, const KdDescriptorEntry_t& entry) {
  // Stands in for a missing subtype, so that the header fields are set for every entry.
  static const KdSubtype_t kNoSubtype;
  const KdSubtype_t& kind = entry.subtype ? *entry.subtype : kNoSubtype;
  descriptor.setCode(kind.user_id);
  descriptor.setConfigType(static_cast<unsigned>(kind.config_type));
  descriptor.setTqType(static_cast<unsigned>(kind.tq_type));
  descriptor.setName(entry.name);
  descriptor.setCardImage(kind.card_image);
  descriptor.setIdPool(kind.id_pool);
}

// Adds the subtypes that a reference permits: the named one, or all others of its type. With
// subtypes A, B and C, an exclusion of B allows A and C; an exclusion whose keyword has no subtype
// allows nothing.
void ResolvePendingSubtype(const CFGKernel& kernel, const PendingSubtypeRef& reference) {
  const KdQualifiedType_t named(kernel, reference.keyword);
  if (reference.kind == PendingSubtypeRef::Kind::kThisSubtype) {
    reference.allow(named);
  } else if (named.subtype) {
    for (const KdSubtype_t* other : kernel.getSubtypeDescriptors(named.type)) {
      if (other != named.subtype) reference.allow(KdQualifiedType_t(named.type, other));
    }
  }
}

// A user id of 0 counts as an id, while the other three must be above 0.
bool HasIds(const KdSubtype_t* kind) {
  return kind &&
         (kind->user_id >= 0 || kind->config_type > 0 || kind->tq_type > 0 || kind->id_pool > 0);
}

}  // namespace

CFGKernel::CFGKernel(std::string_view profile_name, const KernelOptions& options) {
  for (const std::string& name : options.flag_names) declareFlag(name);
  locateFiles(profile_name, options);
  readDataHierarchy();
  if (const auto user_directory = FindEnvironment("TQ_USER_DH_DIR")) {
    readTreeDomain(*user_directory + "/tree_hierarchy_domain.cfg");
  }
  // Needs the hierarchy, and must come before any descriptor is loaded, because load() looks at
  // the entry's mark only once.
  if (solver_code_ == kBlockSolverCode || solver_code_ == kDynaSolverCode) prepareAssignedData();
  // Read last, so it replaces a tree found through TQ_USER_DH_DIR.
  if (!options.tree_domain_file.empty()) readTreeDomain(options.tree_domain_file);
}

CFGKernel::~CFGKernel() = default;

void CFGKernel::locateFiles(std::string_view profile_name, const KernelOptions& options) {
  const Directories directories = ChooseDirectories(options.installation_root);
  const auto version = ResolveProfileVersion(options.sub_directory, profile_name);
  if (!version) throw QE_Error_t("Profile not supported");
  if (version->chain.empty()) throw QE_Error_t("Sub-Profile not supported");
  SetEnvironment("TQ_KD_VER_DIR", version->chain);
  profile_index_ = kdVersionCode(profile_name);
  solver_code_ = version->solver_code;

  if (directories.config.empty()) {
    throw QE_Error_t("ERROR: Environment variable %s is not set", "TQ_KD_CFG_DIR");
  }
  // The order matters to readDataHierarchy, which takes the last root for the installation and the
  // first for the user. The configuration directory is known to be set here, so at least one root
  // is left after the empty ones are erased.
  std::vector<std::string> roots = {GetEnvironment("KD_USR_DIR"), directories.config};
  std::erase(roots, "");
  search_path_ = ConfigSearchPath(std::move(roots), version->chain);
  if (search_path_.versions().empty()) {
    throw QE_Error_t("Please check for versions not set correctly");
  }
  if (directories.units.empty()) {
    throw QE_Error_t("TQ_KD_UNITS_DIR environment variable is not set correctly. Please check.");
  }
  kdLoadUnits(directories.units + "/units.cfg");
}

// The user's file is read first, so its descriptors are registered before the installation's.
void CFGKernel::readDataHierarchy() {
  const auto read_in_root = [&](std::size_t root) {
    return readHierarchy(search_path_.findInRoot(kDataHierarchyFile, root), kDataHierarchyTitle);
  };
  // With two roots the installation is 1 and the user 0. With one root it is 0, and the user's
  // step is skipped, or the same file would be read twice.
  const std::size_t installation = search_path_.roots().size() - 1;
  std::optional<KdHierarchyNode_t> user = installation > 0 ? read_in_root(0) : std::nullopt;
  hierarchy_ = read_in_root(installation);
  if (!hierarchy_) return;
  if (user) OverlayHierarchy(*hierarchy_, std::move(*user));
  // Indexed only after the overlay, since the index hands out pointers to nodes of the merged
  // tree.
  hierarchy_index_ = HierarchyIndex(*hierarchy_);
}

std::optional<KdHierarchyNode_t> CFGKernel::readHierarchy(const std::string& path,
                                                          std::string title) {
  // No file is not an error: the caller gets no tree.
  if (path.empty()) return std::nullopt;
  KdHierarchyNode_t root = KdDataCfgParser_t(*this, path).readFile(std::move(title));
  return root;
}

void CFGKernel::readTreeDomain(const std::string& path) {
  // A file that cannot be read is passed over, and a tree read earlier stays.
  if (CanRead(path)) tree_domain_ = readHierarchy(path, "ROOT");
}

void CFGKernel::prepareAssignedData() {
  if (profile_index_ == input_version::kUnknown || !hierarchy_) return;
  hierarchy_->forEachDescendant([&](const KdHierarchyNode_t& node) {
    // Only leaves are marked; a node with children is a group.
    if (!node.children.empty()) return;
    if (const KdDescriptorEntry_t* entry = findEntryOfType(node.type)) {
      entry->builds_solver_names = true;
    }
  });
}

void CFGKernel::loadDescriptor(KdHierarchyNode_t& node, const std::string& file,
                               std::span<const std::string> names) {
  KdDescriptorEntry_t& entry = descriptors_.create();
  entry.type = node.type.type;
  entry.name = node.keyword;
  entry.subtype = node.type.subtype;
  entry.file = file;
  entry.path = search_path_.find(file);
  if (entry.path.empty()) {
    // Told on standard error and thrown as well: a missing file ends the building of the kernel,
    // unlike one that fails to parse later.
    const QE_Error_t missing = KernelFailure(KernelError::kFileNotFound, file);
    std::cerr << missing.what() << '\n';
    throw missing;
  }
  if (HasIds(entry.subtype) || !names.empty()) {
    descriptors_.index(entry, names);
  } else {
    node.entry = &entry;
    // Tells findEntryOfType that a search of the tree can succeed for this type.
    types_with_node_entries_.insert(entry.type);
  }
}

void CFGKernel::load(const KdDescriptorEntry_t& entry) const {
  // The mutex is recursive, so a look-up made by this thread during parsing can load another entry
  // without blocking on itself.
  const std::lock_guard lock(loading_);
  try {
    KdDescriptorParser_t parser(*this, entry.path, /*own_numbering=*/entry.type != 0);
    std::unique_ptr<KdDescriptor_t> descriptor = parser.readBlocks();
    for (const PendingSubtypeRef& reference : parser.pendingSubtypes()) {
      ResolvePendingSubtype(*this, reference);
    }
    // Set after parsing, so the entry's values prevail over any that the parser gave these fields.
    SetHeaderValues(*descriptor, entry);
    if (entry.builds_solver_names) descriptor->buildSolverNames(profile_index_);
    // Stored as the last step: an error before it leaves the entry without a descriptor, not with
    // a partly prepared one.
    entry.descriptor = std::move(descriptor);
  } catch (const QE_Error_t& error) {
    std::cerr << error.what() << '\n';
  }
}

const KdDescriptor_t* CFGKernel::loaded(const KdDescriptorEntry_t* entry) const {
  if (!entry) return nullptr;
  // Since load() catches QE_Error_t, a failed read also completes the call and is not tried again;
  // later look-ups get null. An exception that escaped would let the next caller repeat the read.
  std::call_once(entry->loading, [&] { load(*entry); });
  return entry->descriptor.get();
}

// A node's own entry comes first, then the table under the subtype's keyword name. Subobjects skip
// the tree and work without a hierarchy; other types need one. A type with neither a node entry
// nor a subtype gives null.
const KdDescriptorEntry_t* CFGKernel::findEntryOfType(const KdQualifiedType_t& type) const {
  if (type.type != type_code::kSubobject) {
    if (!hierarchy_) return nullptr;
    // Most types have no entry on any node, and so need no search.
    if (types_with_node_entries_.contains(type.type)) {
      const KdHierarchyNode_t* node = hierarchy_->findByType(type);
      if (node && node->entry) return node->entry;
    }
  }
  return type.subtype ? descriptors_.findByName(type.type, type.subtype->keywordName()) : nullptr;
}

const KdDescriptor_t* CFGKernel::getDescriptor(std::string_view keyword) const {
  return getDescriptorOfType(KdQualifiedType_t(*this, keyword));
}

const KdDescriptor_t* CFGKernel::getDescriptorOfType(int type, const KdSubtype_t* subtype) const {
  return loaded(findEntryOfType(KdQualifiedType_t(type, subtype)));
}

const KdDescriptor_t* CFGKernel::getDescriptorFromTable(int type, std::string_view name) const {
  return loaded(descriptors_.findByName(type, name));
}

std::vector<std::string> CFGKernel::getSubtypeNamesOfKeyword(int type,
                                                             std::string_view keyword) const {
  std::vector<std::string> names;
  for (const KdHierarchyNode_t* node : hierarchy_index_.named(type, keyword)) {
    // Childless nodes do not count as the group. The first node with children ends the search,
    // even if none of them has a subtype and the list stays empty.
    if (node->children.empty()) continue;
    for (const KdHierarchyNode_t& child : node->children) {
      if (child.type.subtype) names.push_back(child.type.subtypeName());
    }
    break;
  }
  return names;
}

std::uint32_t CFGKernel::getFlagBit(std::string_view name) const {
  const auto found = flag_bits_.find(name);
  return found == flag_bits_.end() ? 0 : found->second;
}

std::uint32_t CFGKernel::declareFlag(std::string_view name) {
  // A known name becomes the current flag again and uses up no new bit.
  if (const std::uint32_t known = getFlagBit(name)) return current_flag_ = known;
  // Tested before the shift, as shifting a 32-bit value by 32 is undefined. The current flag stays
  // as it was.
  if (flag_bits_.size() == kFlagCapacity) return 0;
  // The number of flags so far is the bit's position: the third name finds 2 and gets 1 << 2 = 4.
  current_flag_ = std::uint32_t{1} << flag_bits_.size();
  flag_bits_.emplace(name, current_flag_);
  return current_flag_;
}

}  // namespace quarion
