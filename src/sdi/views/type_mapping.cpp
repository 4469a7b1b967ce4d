#include "sdi/views/type_mapping.hpp"

#include <algorithm>
#include <boost/unordered/unordered_flat_map.hpp>
#include <map>
#include <set>
#include <utility>

#include "descriptor/kernel/cfg_kernel.hpp"
#include "runtime/messages/kernel_messages.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/output_file.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::sdi {
namespace {

using Entries = std::vector<KeywordEntry>;

/// Set by the program; it then counts in place of the environment.
std::optional<std::string>& ChosenDumpPath() {
  static std::optional<std::string> path;
  return path;
}

/// Asked at every build, so that a host may set it before the model it wants to see.
std::string DumpPath() {
  if (ChosenDumpPath()) return *ChosenDumpPath();
  return FindEnvironment(std::string(kTypeMappingDumpVariable)).value_or("");
}

/// A dump that does not reach the disk is told, with the system's cause; the mapping stands.
void WriteDump(const std::string& path, const TypeMapping& mapping) {
  OutputFile file = OutputFile::Open(path, "w");
  if (file) file.Write(DumpTypeMapping(SDITypeMapper(mapping)));
  if (!file.Close()) {
    DisplayMessageF(Severity::kWarning, "The type mapping could not be written to \"%s\": %s.",
                    path, file.error());
  }
}

bool IsSubobject(const KeywordEntry& entry) { return entry.kernel_type == type_code::kSubobject; }

void Collect(const KdHierarchyNode_t& node, uint32_t type, bool takes_leaves, Entries& entries) {
  if (type == type_code::kElement || type == type_code::kIncludeFile) return;
  const KdSubtype_t* kind = node.type.subtype;
  const bool is_named = kind && !kind->names.empty();
  const auto add = [&](const std::string& name) {
    entries.push_back({name, type, static_cast<uint32_t>(std::max<int>(kind->id_pool, 0))});
  };
  if (is_named && !node.children.empty()) {
    std::for_each(kind->names.rbegin(), kind->names.rend(), add);
    takes_leaves = false;
  }
  if (type == type_code::kSubobject) return;
  if (is_named && takes_leaves && !node.keyword.empty() && node.keyword != kNoKeyword) {
    add(kind->names.front());
    entries.back().other_names.assign(kind->names.begin() + 1, kind->names.end());
  }
  for (const KdHierarchyNode_t& child : node.children) {
    Collect(child, child.type.type, takes_leaves, entries);
  }
}

/// Shortens sorted keywords to the stems that they can stand for. A stem never becomes the keyword
/// of an element or a fixed keyword of the format (such as the node keyword), which would take that
/// keyword's entities away from it.
///
/// A hierarchy has a couple of thousand keywords, most of which merge away, so an entry that merges
/// is marked removed rather than erased, the keywords before the one being shortened are counted in
/// a table, and the entries of each kernel type are listed: each step looks at its neighbours and
/// its kind, not at all the entries.
class StemMerger {
 public:
  StemMerger(Entries& entries, const FormatKeywords& format)
      : entries_(entries), separator_(format.separator), format_(format) {}

  void MergeKeywordStems() {
    for (const KeywordEntry& entry : entries_) {
      if (entry.kernel_type == type_code::kCard) continue;
      sorted_keywords_.push_back(entry.keyword);
      sorted_keywords_.insert(sorted_keywords_.end(), entry.other_names.begin(),
                              entry.other_names.end());
    }
    std::ranges::sort(sorted_keywords_);
    removed_.assign(entries_.size(), false);
    for (size_t i = 0; i < entries_.size(); ++i) of_type_[entries_[i].kernel_type].push_back(i);
    // No entry moves until the end, so the table may view their keywords.
    for (at_ = 0; at_ < entries_.size(); ++at_) {
      if (removed_[at_]) continue;
      if (!IsSubobject(entries_[at_])) MergeStemsOfEntry();
      ++keywords_before_[entries_[at_].keyword];
    }
    std::size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (removed_[i]) continue;
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
    }
    entries_.resize(kept);
  }

 private:
  void MergeStemsOfEntry() {
    for (stem_ = entries_[at_].keyword; !IsStemTaken() && !IsReservedKeyword();) {
      if ((!HasConflict() || StemHoldsWholeType()) && !TakesSortedKeyword()) Merge();
      const size_t cut = stem_.rfind(separator_);
      if (cut == 0 || cut == stem_.npos) break;
      stem_.resize(cut);
    }
  }

  bool IsUnderStem(const KeywordEntry& entry) const {
    return entry.keyword.starts_with(stem_) &&
           (entry.keyword.size() == stem_.size() || entry.keyword[stem_.size()] == separator_);
  }
  /// Removed entries stand for nothing: walks over the neighbours step over them.
  bool IsRemovedOrUnderStem(size_t i) const { return removed_[i] || IsUnderStem(entries_[i]); }
  bool HasSameType(const KeywordEntry& entry) const {
    return entry.kernel_type == entries_[at_].kernel_type;
  }
  bool IsAlike(const KeywordEntry& entry) const {
    return HasSameType(entry) && entry.id_pool == entries_[at_].id_pool;
  }
  /// Whether an entry before this one has the stem as its keyword.
  bool IsStemTaken() const {
    const auto found = keywords_before_.find(std::string_view(stem_));
    return found != keywords_before_.end() && found->second != 0;
  }
  bool IsReservedKeyword() const {
    return std::ranges::any_of(format_.elements,
                               [&](const auto& element) { return element.keyword == stem_; }) ||
           std::ranges::any_of(format_.unique, [&](const auto& fixed) {
             return !fixed.keyword.empty() && fixed.keyword == stem_;
           });
  }

  bool HasConflict() const {
    size_t first = at_;
    while (first > 0 && IsRemovedOrUnderStem(first - 1)) --first;
    for (size_t i = first; i < entries_.size() && IsRemovedOrUnderStem(i); ++i) {
      if (!removed_[i] && !IsAlike(entries_[i])) return true;
    }
    return false;
  }
  /// Control cards stand apart from the sorted keywords, so a stem of theirs that begins one of
  /// those, by any of its names, would take its entities away from it: a keyword finds its type
  /// by the longest stem that begins it in whole words. A stem that begins one in part of a word
  /// is refused as well.
  bool TakesSortedKeyword() const {
    if (entries_[at_].kernel_type != type_code::kCard) return false;
    const auto under = std::ranges::lower_bound(sorted_keywords_, stem_);
    return under != sorted_keywords_.end() && under->starts_with(stem_);
  }

  bool StemHoldsWholeType() const {
    size_t count = 0;
    for (const size_t i : of_type_.at(entries_[at_].kernel_type)) {
      if (removed_[i]) continue;
      if (!IsAlike(entries_[i]) || !IsUnderStem(entries_[i])) return false;
      ++count;
    }
    return count > 1;
  }

  void Merge() {
    for (size_t i = at_ + 1; i < entries_.size() && IsRemovedOrUnderStem(i); ++i) {
      if (!removed_[i] && HasSameType(entries_[i])) removed_[i] = true;
    }
    for (size_t i = at_; i > 0 && (removed_[i - 1] || (IsUnderStem(entries_[i - 1]) &&
                                                         IsAlike(entries_[i - 1])));
         --i) {
      if (removed_[i - 1]) continue;
      removed_[i - 1] = true;
      --keywords_before_[entries_[i - 1].keyword];
    }
    entries_[at_].keyword = stem_;
  }

  Entries& entries_;
  char separator_;
  const FormatKeywords& format_;
  /// The entry that is being shortened, and to what.
  size_t at_ = 0;
  std::string stem_;
  /// The keywords of the types other than control cards, by all their names, before any was
  /// shortened.
  std::vector<std::string> sorted_keywords_;
  std::vector<bool> removed_;
  /// How many entries before `at_` that are not removed have each keyword.
  boost::unordered_flat_map<std::string_view, int> keywords_before_;
  /// The entries of each kernel type, in order.
  boost::unordered_flat_map<uint32_t, std::vector<size_t>> of_type_;
};

class MappingBuilder {
 public:
  MappingBuilder(const FormatKeywords& format, Entries entries)
      : format_(format),
        entries_(std::move(entries)),
        mapping_{.prefix = std::string(format.prefix),
                 .separator = format.separator,
                 .last_element_type = type_code::kMax - 1} {}

  TypeMapping Build() && {
    SortKeywordEntries();
    StemMerger(entries_, format_).MergeKeywordStems();
    MapElementKeywords();
    MapUniqueKeywords();
    MapSharedKeywords();
    MapSubobjectKeywords();
    return std::move(mapping_);
  }

 private:
  std::string Prefixed(std::string_view keyword) const {
    const bool is_complete = keyword.starts_with(format_.prefix) || keyword.starts_with('#');
    return std::string(is_complete ? "" : format_.prefix).append(keyword);
  }

  void SortKeywordEntries() {
    std::erase_if(entries_, [](const KeywordEntry& entry) {
      return IsSubobject(entry) && !Contains(entry.keyword, "_");
    });
    for (KeywordEntry& entry : entries_) {
      entry.keyword = Prefixed(entry.keyword);
      for (std::string& name : entry.other_names) name = Prefixed(name);
    }
    // Control cards come last, in the order of the hierarchy.
    const auto cards = std::ranges::stable_partition(
        entries_, [](const KeywordEntry& entry) { return entry.kernel_type != type_code::kCard; });
    std::ranges::stable_sort(entries_.begin(), cards.begin(), {}, &KeywordEntry::keyword);
  }

  void Enter(const TypeRecord& record) { mapping_.keywords[record.keyword] = record; }

  void RegisterIdPool(uint32_t pool, EntityType type) {
    if (pool == 0) return;
    std::vector<EntityType>& types = mapping_.type_of_id_pool;
    if (pool >= types.size()) types.resize(pool + 1);
    types[pool] = type;
  }

  void MapElementKeywords() {
    for (const auto& [keyword, type, id_pool] : format_.elements) {
      Enter({std::string(keyword), type});
      mapping_.last_element_type = std::max(mapping_.last_element_type, type);
      RegisterIdPool(id_pool, type);
    }
  }

  void AddUniqueKeyword(std::string_view keyword, uint32_t kernel_type) {
    if (!keyword.empty()) Enter({std::string(keyword), kernel_type});
    mapped_.insert(kernel_type);
  }

  void MapUniqueKeywords() {
    for (const auto& [keyword, kernel_type] : format_.unique)
      AddUniqueKeyword(keyword, kernel_type);
    boost::unordered_flat_map<uint32_t, int> entries_of_type;
    for (const KeywordEntry& entry : entries_) ++entries_of_type[entry.kernel_type];
    for (const KeywordEntry& entry : entries_) {
      if (!mapped_.contains(entry.kernel_type) && entries_of_type[entry.kernel_type] == 1) {
        AddUniqueKeyword(entry.keyword, entry.kernel_type);
      }
    }
  }

  /// The type that follows the elements goes to no keyword.
  EntityType LastGroupType() const {
    return mapping_.groups.empty() ? mapping_.last_element_type + 1
                                   : mapping_.groups.back().last_type;
  }

  void OpenKeywordGroup(uint32_t kernel_type) {
    mapping_.groups.push_back({LastGroupType(), kernel_type});
  }

  void AddGroupKeyword(std::string_view keyword, uint32_t id_pool) {
    const EntityType type = ++mapping_.groups.back().last_type;
    Enter({.keyword = std::string(keyword), .type = type, .id_pool = id_pool});
    RegisterIdPool(id_pool, type);
  }

  void MapSharedKeywords() {
    for (const auto& [keyword, kernel_type] : format_.grouped) {
      if (mapping_.groups.empty() || mapping_.groups.back().kernel_type != kernel_type) {
        OpenKeywordGroup(kernel_type);
      }
      AddGroupKeyword(keyword, 0);
    }
    for (const KeywordEntry& first : entries_) {
      if (!mapped_.insert(first.kernel_type).second) continue;
      OpenKeywordGroup(first.kernel_type);
      for (const KeywordEntry& entry : entries_) {
        if (entry.kernel_type == first.kernel_type) AddGroupKeyword(entry.keyword, entry.id_pool);
      }
    }
  }

  EntityType FindParentType(std::string keyword) const {
    const auto exact = mapping_.keywords.find(keyword);
    EntityType type = exact != mapping_.keywords.end() ? exact->second.type : 0;
    for (size_t cut; type == 0 && (cut = keyword.rfind(format_.separator)) != keyword.npos;) {
      keyword.resize(cut);
      type = mapping_.FindType(keyword, /*fallback=*/false);
    }
    return type;
  }

  void MapSubobjectKeywords() {
    EntityType type = LastGroupType();
    for (const KeywordEntry& entry : entries_) {
      std::vector<std::string_view> words = Split(entry.keyword, ' ');
      std::erase(words, "");
      if (!IsSubobject(entry) || words.size() < 3) continue;
      Enter(
          {Prefixed(words[0]), ++type, FindParentType(Prefixed(words[1])), std::string(words[2])});
    }
  }

  const FormatKeywords& format_;
  Entries entries_;
  TypeMapping mapping_;
  /// The kernel types that need no group.
  std::set<uint32_t> mapped_ = {type_code::kSubobject};
};

/// Calls `visit` with the record of each type from `first` to `last` that has one.
template <typename Visitor>
void ForEachRecord(const SDITypeMapper& mapper, EntityType first, EntityType last, Visitor visit) {
  for (EntityType type = first; type <= last; ++type) {
    if (const TypeRecord* record = mapper.FindRecord(type)) visit(*record);
  }
}

template <typename Visitor>
void ForEachGroupRecord(const SDITypeMapper& mapper, Visitor visit) {
  ForEachRecord(mapper, mapper.mapping().last_element_type + 1, mapper.GetMaxType(), visit);
}

}  // namespace

std::vector<KeywordEntry> CollectHierarchyKeywords(const CFGKernel* kernel) {
  Entries entries;
  if (kernel && kernel->getHierarchy()) Collect(*kernel->getHierarchy(), 0, true, entries);
  return entries;
}

TypeMapping BuildTypeMapping(const FormatKeywords& format, std::vector<KeywordEntry> entries) {
  TypeMapping mapping = MappingBuilder(format, std::move(entries)).Build();
  if (const std::string path = DumpPath(); !path.empty()) WriteDump(path, mapping);
  return mapping;
}

std::vector<std::vector<EntityType>> FindPoolSharingTypes(const SDITypeMapper& mapper) {
  std::vector<std::vector<EntityType>> sharing(mapper.GetMaxType() + 1);
  uint32_t kernel_type = 0;
  std::map<uint32_t, std::vector<EntityType>> run_by_pool;
  ForEachGroupRecord(mapper, [&](const TypeRecord& record) {
    const uint32_t previous = std::exchange(kernel_type, mapper.GetKernelType(record.type));
    if (kernel_type != previous) run_by_pool.clear();
    std::vector<EntityType>& earlier = run_by_pool[record.id_pool];
    for (const EntityType other : earlier) sharing[other].push_back(record.type);
    sharing[record.type] = earlier;
    earlier.push_back(record.type);
  });
  return sharing;
}

std::string DumpTypeMapping(const SDITypeMapper& mapper) {
  std::string text = "1 to 1 mapping\n";
  ForEachRecord(mapper, 0, type_code::kMax - 1, [&](const TypeRecord& record) {
    text += Printf("%s   %s   (%u)\n", record.keyword, kdTypeName(record.type), record.type);
  });
  text += "elements\n";
  ForEachRecord(mapper, type_code::kMax, mapper.mapping().last_element_type,
                [&](const TypeRecord& record) {
                  text += Printf("%s   (%u)\n", record.keyword, record.type);
                });

  text += "many to 1 mapping\n";
  const auto sharing = FindPoolSharingTypes(mapper);
  uint32_t kernel_type = 0;
  ForEachGroupRecord(mapper, [&](const TypeRecord& record) {
    const uint32_t previous = std::exchange(kernel_type, mapper.GetKernelType(record.type));
    if (kernel_type != previous) {
      text += Printf("// %s%s (%u)\n", record.parent_type != 0 ? "Subobjects of " : "",
                     kdTypeName(kernel_type), kernel_type);
    }
    text += Printf("   %s   (%u)", record.keyword, record.type);
    std::string others;
    for (const EntityType other : sharing[record.type]) {
      others += Printf(" %s (%u)", mapper.GetKeyword(other), other);
    }
    text += others.empty() ? "\n" : "   (Id pool with" + others + ")\n";
  });
  return text;
}

void SetTypeMappingDumpPath(std::optional<std::string> path) { ChosenDumpPath() = std::move(path); }

}  // namespace quarion::sdi
