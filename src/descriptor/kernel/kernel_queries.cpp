#include "descriptor/kernel/kernel_queries.hpp"

#include <algorithm>
#include <bit>
#include <span>

#include "descriptor/kernel/kernel_holder.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/type_map.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using Node = KdHierarchyNode_t;

std::span<const Node> TopLevelNodes() {
  const CFGKernel* kernel = GetCurrentKernel();
  if (!kernel || !kernel->getHierarchy()) return {};
  return kernel->getHierarchy()->children;
}

const HierarchyIndex& CurrentIndex() {
  static const HierarchyIndex kEmpty;
  const CFGKernel* kernel = GetCurrentKernel();
  return kernel ? kernel->getHierarchyIndex() : kEmpty;
}

bool IsSupported(const Node& node) {
  return (node.flags & GetCurrentKernelFlagBit(kSupportedFlag)) != 0;
}

/// The kind that answers an id-pool query at `node`; null when the search goes on.
const KdSubtype_t* PoolOwner(const Node& node, int config_type, int tq_type,
                             std::string_view name) {
  if (!node.children.empty()) {
    return node.keyword == name ? node.children.front().type.subtype : nullptr;
  }
  const KdSubtype_t* kind = node.type.subtype;
  if (!kind) return nullptr;
  if (config_type <= 0 || tq_type == 0) {
    return std::ranges::find(kind->names, name) != kind->names.end() ? kind : nullptr;
  }
  const bool is_same = kind->config_type == config_type && kind->tq_type == tq_type;
  return tq_type < 0 || is_same ? kind : nullptr;
}

/// The kind that an attribute with one allowed target refers to.
KdQualifiedType_t OnlyTarget(const KdDescriptor_t& descriptor, int ikeyword) {
  const KdQualifiedTypeSet allowed = GetAllowedObjectTypes(descriptor, ikeyword);
  return allowed.empty() ? KdQualifiedType_t(descriptor.getObjectType(ikeyword)) : *allowed.begin();
}

/// The kind that the text attribute `selector` names, as in "/MAT/LAW2" or "MAT".
KdQualifiedType_t SelectedTarget(const CFGKernel& kernel, const KdDescriptor_t& descriptor,
                                 const std::string& selector, const TextAttributeLookup& text_of) {
  if (descriptor.getValueType(descriptor.getIKeyword(selector)) != ValueType::kString) return {};
  std::vector<std::string> pieces;
  kdSplitString(text_of(selector).value_or(descriptor.getStringDefaultValue(selector)), pieces,
                "/");
  if (pieces.empty()) return {};
  return KdQualifiedType_t(kernel, kdTypeCode(pieces[0]), pieces[pieces.size() == 2 ? 1 : 0]);
}

}  // namespace

const KdDescriptor_t* GetDescriptorOfKeyword(std::string_view keyword) {
  const CFGKernel* kernel = GetCurrentKernel();
  return kernel ? kernel->getDescriptor(keyword) : nullptr;
}

const KdDescriptor_t* GetDescriptorOfQualifiedType(const KdQualifiedType_t& type) {
  const CFGKernel* kernel = GetCurrentKernel();
  return kernel ? kernel->getDescriptorOfType(type) : nullptr;
}

std::uint32_t GetCurrentKernelFlagBit(std::string_view name) {
  const CFGKernel* kernel = GetCurrentKernel();
  return kernel ? kernel->getFlagBit(name) : 0;
}

void CollectTypeIfNotSupported(int type, std::set<int>& types) {
  for (const Node& top : TopLevelNodes()) {
    if (top.type.type == type && !IsSupported(top)) types.insert(type);
  }
}

void CollectUnsupportedSubtypeNames(int type, std::set<std::string>& names) {
  for (const Node& top : TopLevelNodes()) {
    if (top.type.type != type) continue;
    top.forEachDescendant([&](const Node& node) {
      const KdSubtype_t* kind = node.type.subtype;
      if (kind && !IsSupported(node)) names.insert(kind->names.begin(), kind->names.end());
    });
  }
}

std::vector<TopLevelDataType> ListTopLevelDataTypes() {
  std::vector<TopLevelDataType> types;
  for (const Node& top : TopLevelNodes()) types.push_back({top.type.type, top.keyword, top.title});
  return types;
}

std::uint32_t GetHighestHierarchyFlag() {
  std::uint32_t used = 0;
  for (const Node& top : TopLevelNodes()) {
    used |= top.flags;
    top.forEachDescendant([&](const Node& node) { used |= node.flags; });
  }
  return used > 1 ? std::bit_floor(used) : 0;
}

std::uint32_t GetHierarchyFlagsOfName(int type, std::string_view name) {
  const auto nodes = name.empty() ? CurrentIndex().ofType(type) : CurrentIndex().named(type, name);
  return nodes.empty() ? 0 : nodes.front()->flags;
}

std::optional<int> GetIdPool(int type, int config_type, int tq_type, std::string_view name) {
  const bool by_name = config_type <= 0 || tq_type == 0;
  const HierarchyIndex& index = CurrentIndex();
  for (const Node* node : by_name ? index.named(type, name) : index.ofType(type)) {
    if (const KdSubtype_t* kind = PoolOwner(*node, config_type, tq_type, name)) {
      return kind->id_pool == -1 ? 0 : kind->id_pool;
    }
  }
  return std::nullopt;
}

std::map<std::string, int, std::less<>> BuildNameTypeMap(bool with_keywords) {
  std::map<std::string, int, std::less<>> types;
  for (const Node& top : TopLevelNodes()) {
    if (with_keywords) types[top.keyword] = top.type.type;
    top.forEachDescendant([&](const Node& node) {
      if (!node.type.subtype) return;
      for (const std::string& name : node.type.subtype->names) types[name] = top.type.type;
    });
  }
  return types;
}

bool HasTypeWithChildren(int type) {
  return std::ranges::any_of(TopLevelNodes(), [&](const Node& top) {
    return top.type.type == type && !top.children.empty();
  });
}

KdQualifiedTypeSet GetAllowedObjectTypes(const KdDescriptor_t& descriptor, int ikeyword) {
  KdQualifiedTypeSet allowed;
  const CFGKernel* kernel = GetCurrentKernel();
  if (!kernel) return allowed;
  for (const auto& [type, subtype] : descriptor.getAllowedTargets(ikeyword)) {
    if (subtype.empty()) {
      allowed.emplace(type);
    } else if (const KdSubtype_t* kind = kernel->getSubtypeDescriptor(type, subtype)) {
      allowed.emplace(type, kind);
    } else {
      for (const std::string& name : kernel->getSubtypeNamesOfKeyword(type, subtype)) {
        allowed.emplace(*kernel, type, name);
      }
    }
  }
  return allowed;
}

std::optional<ObjectAttributeTarget> GetObjectAttributeTarget(const KdDescriptor_t& descriptor,
                                                              std::string_view skeyword,
                                                              const TextAttributeLookup& text_of) {
  const CFGKernel* kernel = GetCurrentKernel();
  const int ikeyword = descriptor.getIKeyword(skeyword);
  if (!kernel || descriptor.getNbAllowedTypes(ikeyword) == 0) return std::nullopt;
  const KdQualifiedType_t target =
      descriptor.getNbAllowedTypes(ikeyword) < 2
          ? OnlyTarget(descriptor, ikeyword)
          : SelectedTarget(*kernel, descriptor, std::string(skeyword) + "_type", text_of);
  if (target.type < 1) return std::nullopt;
  return ObjectAttributeTarget{target.type,
                               target.subtype ? std::max(target.subtype->user_id, 0) : 0};
}

}  // namespace quarion
