#include "convert/sets/set_pass.hpp"

#include <algorithm>
#include <optional>

#include "convert/core/conversion.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/sets/passes.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/cards/card_lines.hpp"

namespace quarion::sdiD2Q {
namespace sets {
namespace {

struct KindOfSet {
  std::string_view kind;  ///< Empty for a set that the walk leaves to another step.
  SetForm form;
};

// The first rule whose text the keyword contains. A thick shell is a solid in the block format.
const KeywordRule<KindOfSet> kKinds[] = {
    {{"SEGMENT_ADD"}, {"SET", SetForm::kAddition}},
    {{"INTER"}, {"SET", SetForm::kIntersection}},
    {{"SEGMENT", "PART_ADD"}, {{}, SetForm::kList}},
    {{"ADD"}, {"SET", SetForm::kAddition}},
    {{"NODE"}, {"NODE", SetForm::kList}},
    {{"PART"}, {"PART", SetForm::kList}},
    {{"TSHELL"}, {"SOLID", SetForm::kList}},
    {{"SOLID"}, {"SOLID", SetForm::kList}},
    {{"SHELL"}, {"SHELL", SetForm::kElementList}},
    {{"BEAM"}, {"BEAM", SetForm::kElementList}},
    {{"DISCRETE"}, {"SPRING", SetForm::kList}},
};

struct ElementKind {
  std::string_view keyword;
  std::string_view kind;
  bool is_shell;
};
constexpr ElementKind kElementKinds[] = {
    {"/SHELL", "SHELL", true},  {"/SH3N", "SH3N", true},      {"/BEAM", "BEAM", false},
    {"/TRUSS", "TRUSS", false}, {"/SPRING", "SPRING", false},
};

// Segment lists; the longer keywords of the family are read as option clauses or member sets.
constexpr std::string_view kSegmentList = "*SET_SEGMENT";
constexpr std::string_view kSegmentListPiece = "*SET_SEGMENT_COLLECT";

/// The rule of a set keyword, or null. A tree of parts and an addition of sets of several kinds
/// hold the word of a kind, and are none.
const KindOfSet* FindKindOfSet(std::string_view keyword) {
  if (HasKeywordWord(keyword, "TREE") || HasKeywordWord(keyword, "ADVANCED") ||
      keyword.starts_with("*SET_2D_") ||
      std::ranges::any_of(kUnconvertedSetFamilies,
                          [&](std::string_view family) { return keyword.starts_with(family); }))
    return nullptr;
  for (const KeywordRule<KindOfSet>& rule : kKinds) {
    if (std::ranges::any_of(rule.any_of, [&](auto word) { return Contains(keyword, word); }))
      return &rule.value;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string_view> KeysOf(std::string_view kind) {
  if (kind == "SHELL") return {"SHELL", "SH3N"};
  if (kind == "BEAM") return {"BEAM", "SPRING", "TRUSS"};
  return {kind};
}

SetPass::SetPass(Conversion& conversion) : conversion_(conversion) {}

std::vector<Source> SetPass::SetsOfFamily(std::string_view prefix) const {
  std::vector<Source> sets = conversion_.SourcesOfFamily(prefix);
  std::erase_if(sets, [&](const Source& set) {
    return conversion_.source_view().GetTypeCategory(set.GetType()) != type_code::kSets;
  });
  return sets;
}

void SetPass::Run() {
  for (const Source& set : SetsOfFamily("*SET_PART")) part_set_ids_.push_back(set.id());
  EraseDuplicateIds(part_set_ids_);

  PlanSegmentSets();
  PlanSets();
  PlanPartAdditions();
  PlanGeneralSegmentSets();
  for (const PlannedSet& set : planned_) WriteClauses(set);
  ResolveAdditions();
}

void SetPass::CollectElementKinds() {
  // Only sets of elements ask, and a model may have millions of elements and no such set.
  if (element_kinds_collected_) return;
  element_kinds_collected_ = true;
  // A later keyword's entry replaces an earlier one of the same id.
  for (const ElementKind& entry : kElementKinds) {
    auto& kinds = entry.is_shell ? shell_kinds_ : line_kinds_;
    for (const Target& element : conversion_.Targets(entry.keyword))
      kinds[element.id()] = entry.kind;
  }
}

void SetPass::PlanSegmentSets() {
  for (const Source& set : SetsOfFamily(kSegmentList)) {
    const std::string_view keyword = set.base_keyword();
    if (keyword != kSegmentList && keyword != kSegmentListPiece) continue;
    Plan(set, FreeSetId(set.id()), SetForm::kSegments, "SEG");
  }
}

void SetPass::PlanSets() {
  for (const Source& set : SetsOfFamily("*SET_")) {
    const KindOfSet* found = FindKindOfSet(set.keyword());
    if (!found || found->kind.empty()) continue;
    const uint32_t id = FreeSetId(set.id());
    SetForm form = found->form;
    if (set.Has("GENERATE")) {
      form = SetForm::kGenerated;
    } else if (set.Has("GENERAL")) {
      form = SetForm::kGeneral;
    }
    Plan(set, id, form, found->kind);
  }
}

void SetPass::PlanPartAdditions() {
  for (const Source& set : SetsOfFamily("*SET_PART_ADD")) {
    Plan(set, FreeSetId(set.id()), SetForm::kPartAddition, "SET");
  }
}

void SetPass::PlanGeneralSegmentSets() {
  for (const Source& set : SetsOfFamily("*SET_SEGMENT_GENERAL")) {
    Plan(set, FreeSetId(set.id()), SetForm::kGeneralSegments, "SEG");
  }
}

namespace {

/// The kind of member that a set keyword's sets hold, whose sets share their ids in LS-DYNA
/// whatever their form: "NODE" of *SET_NODE_LIST_GENERATE, "SEGMENT" of *SET_SEGMENT_GENERAL.
std::string_view IdSpaceOf(std::string_view keyword) {
  constexpr std::string_view kSet = "*SET_";
  std::string_view rest = keyword.substr(std::min(keyword.size(), kSet.size()));
  return rest.substr(0, rest.find('_'));
}

}  // namespace

void SetPass::Plan(const Source& set, uint32_t id, SetForm form, std::string_view kind) {
  const bool is_collected = set.Has("COLL");
  if (is_collected) {
    // The pieces of a collected set make one set, wherever they stand in the deck.
    const auto [entry, is_first] = collected_.try_emplace({set.keyword(), set.id()}, id);
    id = entry->second;
  } else {
    // A repeat takes a free id, which references by the deck's id never find: the user is told
    // it, whichever form of the kind's sets each is. (The read makes no set of a blank id.)
    const auto [first, is_first] =
        first_of_id_.try_emplace({std::string(IdSpaceOf(set.keyword())), set.id()}, set);
    if (!is_first) {
      const Source& earlier = first->second;
      // Each at the card of its id, which a title's line comes before.
      const CardPlace place =
          conversion_.PlaceOf(earlier, conversion_.FieldLine(earlier, kIdFieldLine));
      conversion_.log.MarkUsed(set.GetHandle());
      conversion_.ReportOnAt(
          conversion_.FieldLine(set, kIdFieldLine), set, kIdRepeated, set.keyword(), set.id(),
          static_cast<int>(place.line),
          conversion_.FileOfFirstCopy(earlier, set,
                                      earlier.keyword() == set.keyword()
                                          ? std::string()
                                          : ", a " + std::string(earlier.keyword())),
          Printf(", and this one is converted as /SET/GENERAL %u", id));
    }
  }
  conversion_.renumbering.RegisterRenumberedSetId(set.id(), set.keyword(), id);
  const Target target =
      conversion_.Convert(set, is_collected ? "/SET/COLLECT" : "/SET/GENERAL", id);
  if (!target) return;
  target.Set("iset_Type", is_collected ? 1 : 0);
  planned_.push_back({set, target, form, kind});
}

uint32_t SetPass::FreeSetId(uint32_t source_id) {
  const bool is_free = conversion_.IdIfFree("/SET/COLLECT", source_id) != 0;
  return conversion_.IdIfFree("/SET/GENERAL", is_free ? source_id : 0, IdGroup::kSet);
}

void SetPass::WriteClauses(const PlannedSet& set) {
  SetBuilder clauses(set.target);
  switch (set.form) {
    case SetForm::kSegments:
      return WriteSegments(set.source, clauses);
    case SetForm::kList:
    case SetForm::kElementList:
      return WriteList(set, clauses);
    case SetForm::kAddition:
    case SetForm::kIntersection:
      return WriteMembers(set, clauses);
    case SetForm::kPartAddition:
      return WritePartAddition(set.source, clauses);
    case SetForm::kGenerated:
      return WriteRanges(set, clauses);
    case SetForm::kGeneral:
      return WriteGeneral(set, clauses);
    case SetForm::kGeneralSegments:
      return WriteGeneralSegments(set.source, clauses);
  }
}

std::vector<std::pair<std::string_view, IdList>> SetPass::SplitByElementKind(std::string_view kind,
                                                                             const IdList& ids) {
  std::vector<std::pair<std::string_view, IdList>> split;
  for (const std::string_view key : KeysOf(kind)) split.emplace_back(key, IdList{});
  const std::unordered_map<uint32_t, std::string_view>* kinds = nullptr;
  if (kind == "SHELL" || kind == "BEAM") {
    CollectElementKinds();
    kinds = kind == "SHELL" ? &shell_kinds_ : &line_kinds_;
  }
  for (const uint32_t id : ids) {
    if (id == 0) continue;
    // An element that no keyword holds counts as the first kind. Each kind that the tables give
    // is one of the keys of its kind of set.
    size_t place = 0;
    if (kinds) {
      const auto found = kinds->find(id);
      if (found != kinds->end()) {
        while (place + 1 < split.size() && split[place].first != found->second) ++place;
      }
    }
    split[place].second.push_back(id);
  }
  std::erase_if(split, [](const auto& part) { return part.second.empty(); });
  return split;
}

std::optional<uint32_t> SetPass::ResolveSet(uint32_t source_id, std::string_view kind) const {
  if (const auto id = conversion_.renumbering.FindRenumberedSetId(source_id, kind)) return id;
  // A set of the deck that is not converted yet is never the block deck's of its id.
  if (conversion_.FindSource(kind, source_id)) return std::nullopt;
  return FindConvertedSetId(conversion_, kind, source_id);
}

IdList SetPass::ResolveSets(const IdList& source_ids, std::string_view kind) const {
  IdList ids;
  for (const uint32_t source_id : source_ids) {
    if (const auto id = ResolveSet(source_id, kind)) ids.push_back(*id);
  }
  return ids;
}

std::vector<int> SetPass::NextSegmentNumbers(size_t count) {
  std::vector<int> numbers(count);
  for (int& number : numbers) number = static_cast<int>(++segment_counter_);
  return numbers;
}

}  // namespace sets

std::string_view SetKindOf(std::string_view keyword) {
  const sets::KindOfSet* found = sets::FindKindOfSet(keyword);
  return found ? found->kind : std::string_view();
}

void ConvertSets(Conversion& conversion) { sets::SetPass(conversion).Run(); }

}  // namespace quarion::sdiD2Q
