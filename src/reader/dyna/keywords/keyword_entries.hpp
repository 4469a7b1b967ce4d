#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "descriptor/format/card.hpp"
#include "descriptor/model/fwd.hpp"
#include "runtime/text/string_map.hpp"

namespace quarion {

class CFGKernel;
struct KdHierarchyNode_t;

/// The hierarchy flags that the LS-DYNA reader heeds, as bits of its own.
namespace dyna_flag {
inline constexpr std::uint32_t kCanHaveTitleCard = 1 << 0;
inline constexpr std::uint32_t kHasTitleCard = 1 << 1;
inline constexpr std::uint32_t kCanHaveIdCard = 1 << 2;
inline constexpr std::uint32_t kHasIdCard = 1 << 3;
inline constexpr std::uint32_t kHasMppCard = 1 << 4;
inline constexpr std::uint32_t kOptionsInAnyOrder = 1 << 10;
}  // namespace dyna_flag

struct DynaFlagName {
  std::string_view name;
  /// The integer attribute that the flag sets to 1, if any.
  std::string_view attribute = {};
};

/// Row n is the flag of bit n.
inline constexpr DynaFlagName kDynaFlagNames[] = {
    {"CAN_HAVE_TITLE_CARD"},
    {"HAS_TITLE_CARD"},
    {"CAN_HAVE_ID_CARD"},
    {"HAS_ID_CARD"},
    {"HAS_MPP_CARD", "CARD_MPP_EXISTS"},
    {"KEYWORD_HAS_ID", "HAS_ID"},
    {"SECTION_KWD_HAS_SET", "HAS_OPTION_SET"},
    {"SECTION_KWD_HAS_PLANE", "HAS_OPTION_PLANE"},
    {"HAS_SPC_CARD", "SPC"},
    {"HAS_INERTIA_CARD", "HAS_OPTION_INERTIA"},
    {"OPTIONS_IN_ANY_ORDER"},
};

/// How one keyword name is read.
struct DynaKeywordEntry {
  /// Such as "/MATERIAL/MAT_024".
  std::string full_name;
  int type = 0;
  std::uint32_t flags = 0;
  /// The keyword of the first top-level hierarchy node of the type.
  std::string_view type_word;
  /// Both are found at the first look-up of the entry, which reads its descriptor.
  const KdDescriptor_t* descriptor = nullptr;
  /// Null when there is no descriptor, or none for the kernel's version.
  const FileFormat* format = nullptr;
  bool found = false;
};

/// An entry, with what the options in a keyword's name add to it.
struct DynaKeywordAnalysis {
  const DynaKeywordEntry* entry = nullptr;
  std::uint32_t flags = 0;
  /// Of a name that ends in one, as "*AIRBAG_HYBRID_7" does.
  std::uint32_t number = 0;
  /// Of a name refused for an option that its keyword does not have ("_ID" of *SECTION_SHELL_ID):
  /// the option and the keyword without it ("SECTION_SHELL"); empty otherwise.
  std::string_view refused_option = {};
  std::string keyword_without_option = {};
};

/// The keywords of a kernel's data hierarchy, by name.
class DynaKeywordEntries {
 public:
  /// Empty without a kernel.
  explicit DynaKeywordEntries(const CFGKernel* kernel);

  /// By exact name, with or without '*'; failing that, for a keyword whose options may come in
  /// any order, by its words in whatever order. The first look-up of a name reads its descriptor.
  const DynaKeywordEntry* FindKeywordEntry(std::string_view name) const;

  /// Takes the options off an upper-case name without '*' and finds its entry, which is null for a
  /// keyword that cannot be read. `is_part` says that it is *PART with any options. The name is
  /// worked on in place, so that a caller that keeps the string pays for no copy of it.
  DynaKeywordAnalysis Analyse(std::string& name, bool is_part) const;

 private:
  /// Where a hierarchy node lets its options come in any order, its keyword is the stem that they
  /// follow, and each of its names is also known by its options in byte order.
  void IndexOptionsInAnyOrder(const KdHierarchyNode_t& node);

  const CFGKernel* kernel_ = nullptr;
  mutable StringMap<DynaKeywordEntry> entries_;
  std::vector<std::string> option_stems_;
  /// Stem and sorted options to the name as the hierarchy lists it.
  StringMap<std::string> any_order_names_;
};

}  // namespace quarion
