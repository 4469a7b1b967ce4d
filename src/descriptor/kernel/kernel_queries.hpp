#pragma once

// Questions to the current kernel. Without one, or without a data hierarchy, each gives 0, null or
// nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "descriptor/kernel/qualified_type.hpp"

namespace quarion {

class KdDescriptor_t;

/// The descriptor of a keyword such as "/MAT/LAW2".
const KdDescriptor_t* GetDescriptorOfKeyword(std::string_view keyword);
const KdDescriptor_t* GetDescriptorOfQualifiedType(const KdQualifiedType_t& type);

std::uint32_t GetCurrentKernelFlagBit(std::string_view name);

/// Adds `type` if one of its top-level nodes is not flagged as supported.
void CollectTypeIfNotSupported(int type, std::set<int>& types);

/// Adds the names of the kinds below the top-level nodes of `type` that are not supported.
void CollectUnsupportedSubtypeNames(int type, std::set<std::string>& names);

struct TopLevelDataType {
  int type;
  std::string keyword;
  std::string title;
};

/// The top-level nodes in file order.
std::vector<TopLevelDataType> ListTopLevelDataTypes();

/// The highest flag bit, other than 1, that any node has.
std::uint32_t GetHighestHierarchyFlag();

/// The flags of the first node of `type` with that keyword, or leaf with that subtype name. The
/// empty name stands for the first node of the type.
std::uint32_t GetHierarchyFlagsOfName(int type, std::string_view name);

/// The id pool of a kind, 0 if it names none; nothing for an unknown kind. A leaf is identified by
/// `config_type` and `tq_type` when both are positive. A group answers for its first child.
std::optional<int> GetIdPool(int type, int config_type, int tq_type, std::string_view name);

/// Maps every subtype name below a top-level node, and with `with_keywords` the keyword of that
/// node, to the node's type. A name that occurs twice keeps the later type.
std::map<std::string, int, std::less<>> BuildNameTypeMap(bool with_keywords);

/// Whether the keywords of `type` have subtypes: a top-level node of the type has children.
bool HasTypeWithChildren(int type);

/// The kinds that an object attribute's `SUBTYPES` allow. The keyword of a group stands for the
/// group's children.
KdQualifiedTypeSet GetAllowedObjectTypes(const KdDescriptor_t& descriptor, int ikeyword);

struct ObjectAttributeTarget {
  int type = 0;
  /// The `USER_ID` of the subtype; 0 when there is no subtype or it has none.
  int subtype_id = 0;
};

/// Gives a keyword instance's text attribute of that name; nothing when it is not set.
using TextAttributeLookup = std::function<std::optional<std::string>(std::string_view skeyword)>;

/// What the object attribute `skeyword` of an instance refers to. Where several kinds are allowed,
/// the attribute `<skeyword>_type` says which. Nothing when it cannot be told.
std::optional<ObjectAttributeTarget> GetObjectAttributeTarget(const KdDescriptor_t& descriptor,
                                                              std::string_view skeyword,
                                                              const TextAttributeLookup& text_of);

}  // namespace quarion
