#include "reader/dyna/keywords/keyword_entries.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/type_map.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

std::uint32_t ReaderFlagsOf(const KdHierarchyNode_t& node, const CFGKernel& kernel) {
  std::uint32_t flags = 0;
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

/// Whether one of `options` stands more than once among the words of `name`, or, with `all`, any
/// word after the first does. A keyword takes each option once: LS-DYNA has no _ID_ID.
bool RepeatsOption(std::string_view name, std::span<const std::string_view> options, bool all) {
  std::vector<std::string_view> words;
  for (std::size_t start = name.find('_'); start != name.npos && start < name.size();) {
    const std::size_t end = std::min(name.find('_', start + 1), name.size());
    const std::string_view word = name.substr(start + 1, end - start - 1);
    if (all || std::ranges::find(options, word) != options.end()) {
      if (std::ranges::find(words, word) != words.end()) return true;
      words.push_back(word);
    }
    start = end;
  }
  return false;
}

/// 0 unless the last word is all digits.
std::uint32_t TrailingNumber(std::string_view name) {
  const std::size_t last = name.rfind('_');
  if (last == name.npos || !std::ranges::all_of(name.substr(last + 1), IsDigit)) return 0;
  return LeadingInt(name.substr(last + 1));
}

/// The stem and the words after it in byte order, so that names that differ only in the order of
/// their options are equal.
std::string SortedOptions(std::string_view stem, std::string_view options) {
  std::vector<std::string_view> words;
  for (std::size_t start = 0; start < options.size();) {
    const std::size_t end = std::min(options.find('_', start), options.size());
    words.push_back(options.substr(start, end - start));
    start = end + 1;
  }
  std::ranges::sort(words);
  std::string sorted(stem);
  for (const std::string_view word : words) (sorted += '_') += word;
  return sorted;
}

/// The options of a name that begins with the stem and an underscore; none otherwise.
std::optional<std::string_view> OptionsAfter(std::string_view name, std::string_view stem) {
  if (name.size() <= stem.size() + 1 || !name.starts_with(stem) || name[stem.size()] != '_') {
    return std::nullopt;
  }
  return name.substr(stem.size() + 1);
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
      if (flags & dyna_flag::kOptionsInAnyOrder) IndexOptionsInAnyOrder(node);
      for (const std::string& name : node.type.subtype->names) {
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

void DynaKeywordEntries::IndexOptionsInAnyOrder(const KdHierarchyNode_t& node) {
  const std::string_view stem = node.keyword;
  if (std::ranges::find(option_stems_, stem) == option_stems_.end()) {
    option_stems_.push_back(node.keyword);
  }
  for (const std::string& name : node.type.subtype->names) {
    if (const auto options = OptionsAfter(name, stem)) {
      any_order_names_.emplace(SortedOptions(stem, *options), name);
    }
  }
}

const DynaKeywordEntry* DynaKeywordEntries::FindKeywordEntry(std::string_view name) const {
  const std::string_view bare = name.substr(name.starts_with('*'));
  if (const auto found = entries_.find(bare); found != entries_.end()) {
    DynaKeywordEntry& entry = found->second;
    if (!entry.found) {
      entry.found = true;
      entry.descriptor = kernel_->getDescriptorFromTable(entry.type, bare);
      int version = kernel_->getProfileIndex();
      entry.format = entry.descriptor ? entry.descriptor->findFileFormat(&version) : nullptr;
    }
    return &entry;
  }
  for (const std::string& stem : option_stems_) {
    const auto options = OptionsAfter(bare, stem);
    if (!options) continue;
    const auto same = any_order_names_.find(SortedOptions(stem, *options));
    if (same != any_order_names_.end()) return FindKeywordEntry(same->second);
  }
  return nullptr;
}

DynaKeywordAnalysis DynaKeywordEntries::Analyse(std::string& name, bool is_part) const {
  using namespace dyna_flag;
  // Every part keyword is read as *PART, and an unlisted material as card text, so their
  // repeated options are refused here, as a name that the hierarchy lacks is for the others.
  constexpr std::string_view kOptions[] = {"TITLE", "ID", "MPP"};
  const bool is_plain_part =
      is_part && !name.starts_with("PART_COMPOSITE") && !name.starts_with("PART_SENSOR");
  if (RepeatsOption(name, kOptions, is_plain_part)) return {};
  const bool has_title = TakeOption(name, "_TITLE");
  const bool has_id = TakeOption(name, "_ID");
  const std::uint32_t number = has_id ? 0 : TrailingNumber(name);
  const bool has_mpp = name.starts_with("CONTACT_") && TakeOption(name, "_MPP");
  if (is_plain_part) {
    name = "PART";
  } else if (name.starts_with("COMMENT")) {
    name = "COMMENT";
  }

  const DynaKeywordEntry* entry = FindKeywordEntry(name);
  if (!entry) {
    const std::string_view base = std::string_view(name).substr(0, name.rfind('_'));
    if (number != 0 && base != "MAT") entry = FindKeywordEntry(base);
    if (!entry && name.starts_with("MAT_") && !name.starts_with("MAT_ADD")) {
      entry = FindKeywordEntry("MAT_");
    }
  }
  if (!entry || !entry->format) return {};
  // An option that the keyword does not have would have its card read as the keyword's first
  // card: the name is refused, and told so. A format that reads the keyword line takes its
  // options itself.
  const bool reads_options =
      !entry->format->cards.empty() && entry->format->cards.front().kind == CardKind::kHeader;
  if (!reads_options && !is_plain_part && name != "COMMENT") {
    if (has_id && !(entry->flags & kCanHaveIdCard))
      return {.refused_option = "_ID", .keyword_without_option = name};
    if (has_title && !(entry->flags & (kCanHaveTitleCard | kCanHaveIdCard)))
      return {.refused_option = "_TITLE", .keyword_without_option = name};
  }

  std::uint32_t flags = entry->flags | (has_mpp ? kHasMppCard : 0);
  if (has_title && (flags & kCanHaveTitleCard)) {
    flags |= kHasTitleCard;
  } else if ((has_id || has_title) && (flags & kCanHaveIdCard)) {
    flags |= kHasIdCard;  // Where there is no title card, _TITLE is another word for _ID.
  }
  return {entry, flags, number};
}

}  // namespace quarion
