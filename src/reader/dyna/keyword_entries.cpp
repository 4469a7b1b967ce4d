/*
 * Maps the name of an LS-DYNA keyword to its entry, which holds the descriptor and card format
 * that the keyword is read by. The constructor registers the leaf names of the kernel's hierarchy
 * without them, and FindKeywordEntry fills them in at an entry's first lookup and keeps them.
 * Analyse takes the option words off a name, looks up what is left, tries broader names where that
 * fails, and turns the options into flags. The entries point into the kernel, which must outlive
 * them.
 */
#include "reader/dyna/keyword_entries.hpp"

#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/type_map.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

std::uint32_t ReaderFlagsOf(const KdHierarchyNode_t& node, const CFGKernel& kernel) {
  std::uint32_t flags = 0;
  // A name's place in kDynaFlagNames is its bit in the result, whatever bit the kernel uses: the
  // third name sets 1u << 2 = 4. The table must keep the order of the flags that Analyse tests.
  for (std::size_t bit = 0; bit < std::size(kDynaFlagNames); ++bit) {
    if (node.flags & kernel.getFlagBit(kDynaFlagNames[bit].name)) flags |= 1u << bit;
  }
  return flags;
}

/// Removes the first occurrence of an option, if that is a whole word.
bool TakeOption(std::string& name, std::string_view option) {
  const std::size_t start = name.find(option);
  if (start == name.npos) return false;
  const std::size_t end = start + option.size();
  if (end != name.size() && name[end] != '_') return false;
  name.erase(start, option.size());
  return true;
}

/// 0 unless the last word is all digits.
std::uint32_t TrailingNumber(std::string_view name) {
  const std::size_t last = name.rfind('_');
  if (last == name.npos || !std::ranges::all_of(name.substr(last + 1), IsDigit)) return 0;
  return LeadingInt(name.substr(last + 1));
}

}  // namespace

DynaKeywordEntries::DynaKeywordEntries(const CFGKernel* kernel) : kernel_(kernel) {
  if (!kernel || !kernel->getHierarchy()) return;
  std::map<int, std::string_view> type_words;
  for (const KdHierarchyNode_t& top : kernel->getHierarchy()->children) {
    const int type = top.type.type;
    if (type == type_code::kSubobject) continue;
    const std::string_view type_word = type_words.emplace(type, top.keyword).first->second;
    const auto add_leaf = [&](const KdHierarchyNode_t& node) {
      if (!node.children.empty() || !node.type.subtype) return;
      const std::uint32_t flags = ReaderFlagsOf(node, *kernel);
      for (const std::string& name : node.type.subtype->names) {
        // A name registered twice keeps its first entry, as emplace changes nothing then.
        entries_.emplace(name, DynaKeywordEntry{
                                   .full_name = "/" + kdTypeName(type) + "/" + name,
                                   .type = type,
                                   .flags = flags,
                                   .type_word = type_word,
                               });
      }
    };
    add_leaf(top);
    top.forEachDescendant(add_leaf);
  }
}

const DynaKeywordEntry* DynaKeywordEntries::FindKeywordEntry(std::string_view name) const {
  const std::string_view bare = name.substr(name.starts_with('*'));
  const auto found = entries_.find(bare);
  if (found == entries_.end()) return nullptr;
  DynaKeywordEntry& entry = found->second;
  // Marked as found even without a descriptor, so that a failed search is not repeated.
  if (!entry.found) {
    entry.found = true;
    entry.descriptor = kernel_->getDescriptorFromTable(entry.type, bare);
    int version = kernel_->getProfileIndex();
    entry.format = entry.descriptor ? entry.descriptor->findFileFormat(&version) : nullptr;
  }
  return &entry;
}

DynaKeywordAnalysis DynaKeywordEntries::Analyse(std::string name, bool is_part) const {
  using namespace dyna_flag;
  const bool has_title = TakeOption(name, "_TITLE");
  const bool has_id = TakeOption(name, "_ID");
  // Counted after the options are gone, so that "MAT_24_TITLE" still ends in its number, 24.
  const std::uint32_t number = has_id ? 0 : TrailingNumber(name);
  const bool has_mpp = name.starts_with("CONTACT_") && TakeOption(name, "_MPP");
  if (is_part && !name.starts_with("PART_COMPOSITE") && !name.starts_with("PART_SENSOR")) {
    name = "PART";
  } else if (name.starts_with("COMMENT")) {
    name = "COMMENT";
  }

  const DynaKeywordEntry* entry = FindKeywordEntry(name);
  if (!entry) {
    const std::string_view base = std::string_view(name).substr(0, name.rfind('_'));
    // "MAT_24" without an entry of its own passes over the base "MAT" and takes the general entry
    // "MAT_", with 24 as its number. Other names may fall back to their base.
    if (number != 0 && base != "MAT") entry = FindKeywordEntry(base);
    if (!entry && name.starts_with("MAT_") && !name.starts_with("MAT_ADD")) {
      entry = FindKeywordEntry("MAT_");
    }
  }
  if (!entry || !entry->format) return {};

  std::uint32_t flags = entry->flags | (has_mpp ? kHasMppCard : 0);
  if (has_title && (flags & kCanHaveTitleCard)) {
    flags |= kHasTitleCard;
  } else if ((has_id || has_title) && (flags & kCanHaveIdCard)) {
    flags |= kHasIdCard;  // Where there is no title card, _TITLE is another word for _ID.
  }
  return {entry, flags, number};
}

}  // namespace quarion
