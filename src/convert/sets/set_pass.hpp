#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q::sets {

/// How a source set is read.
enum class SetForm {
  kSegments,         ///< Of segments, four nodes each.
  kList,             ///< Of ids of one keyword.
  kElementList,      ///< Of shells or beams, which the element pass may have given other keywords.
  kAddition,         ///< Of sets of the same kind.
  kIntersection,     ///< The same, intersected.
  kPartAddition,     ///< Of part sets and ranges of part-set ids.
  kGenerated,        ///< Of ranges of ids.
  kGeneral,          ///< Of option clauses.
  kGeneralSegments,  ///< Of option clauses that select faces.
};

/// The keywords that the elements of a set of that kind may have become, in clause order: "SHELL"
/// and "SH3N" for shells, "BEAM", "SPRING" and "TRUSS" for beams; any other kind as it is.
std::vector<std::string_view> KeysOf(std::string_view kind);

/// One LS-DYNA set and the /SET made from it.
struct PlannedSet {
  Source source;
  Target target;
  SetForm form;
  /// What its clauses select, in their words: "NODE", "PART", "SHELL", "SOLID", "BEAM", "SPRING";
  /// "SET" for additions and intersections.
  std::string_view kind;
};

/// The set pass. All sets are created, and their ids registered, before any clause is written, so
/// that an addition finds each member's new id, whichever comes first in the deck.
class SetPass {
 public:
  explicit SetPass(Conversion& conversion);

  void Run();

 private:
  /// The sets of the family: keywords of other kinds that merely begin so, such as those that the
  /// deck keeps as cards, are no sets of this pass.
  std::vector<Source> SetsOfFamily(std::string_view prefix) const;

  // ---- Creation, in the order that decides who keeps a contested id
  /// Fills the kinds of the elements on the first call; sets write no elements.
  void CollectElementKinds();
  void PlanSegmentSets();
  void PlanSets();
  void PlanPartAdditions();
  void PlanGeneralSegmentSets();
  void Plan(const Source& set, uint32_t id, SetForm form, std::string_view kind);
  /// The source's id while no /SET has it, otherwise a new one.
  uint32_t FreeSetId(uint32_t source_id);

  // ---- Clauses
  void WriteClauses(const PlannedSet& set);
  void WriteSegments(const Source& set, SetBuilder& clauses);
  void WriteList(const PlannedSet& set, SetBuilder& clauses);
  void WriteMembers(const PlannedSet& set, SetBuilder& clauses);
  void WritePartAddition(const Source& set, SetBuilder& clauses);
  void WriteRanges(const PlannedSet& set, SetBuilder& clauses);
  void WriteGeneral(const PlannedSet& set, SetBuilder& clauses);
  /// Tells each range of a generated set that reaches no id of the deck's entities of its kind.
  void TellRangesOfNothing(const PlannedSet& set, const std::vector<int>& starts,
                           const std::vector<int>& ends, const std::vector<int>& steps);
  /// Whether the deck has an entity of the kind of a set ("NODE", "SHELL", "PART", ...) whose id
  /// the range reaches; `step` is at least 1.
  bool RangeReachesAny(std::string_view kind, int64_t first, int64_t last, int64_t step);
  void WriteGeneralSegments(const Source& set, SetBuilder& clauses);

  /// The block ids of the parts that were converted; each other one is told and left out.
  /// The ids that the parts became; those that the model lacks are noted in `missing`, as held by
  /// the deck's `field`, each at the card of its row of the set's array `attribute` where given
  /// (at `row`, or where -1 at the row that holds it).
  IdList KeepConvertedParts(const IdList& parts, MissingMembers& missing, std::string_view field,
                            std::string_view attribute = {}, int row = -1);
  /// The ids by the keyword that each element became, in the order of `KeysOf`, each with at
  /// least one id. Zeros are left out.
  std::vector<std::pair<std::string_view, IdList>> SplitByElementKind(std::string_view kind,
                                                                      const IdList& ids);
  /// What the LS-DYNA set of that kind ("*SET_NODE") and id became, or else the block deck's set of
  /// the id where the deck gives no such set; nothing where there is neither.
  std::optional<uint32_t> ResolveSet(uint32_t source_id, std::string_view kind) const;
  /// What the LS-DYNA sets of that kind became, as `ResolveSet`; ids that name none are left out.
  IdList ResolveSets(const IdList& source_ids, std::string_view kind) const;
  /// The same for the sets that a set names in the deck's `field` (none where it is not known),
  /// noting those that the deck lacks in `missing`, and those that it gives in a form that is not
  /// converted for `TellLeftOut`; `attribute` and `row` place each as for `KeepConvertedParts`.
  IdList ResolveNamedSets(const IdList& values, std::string_view keyword, MissingMembers& missing,
                          std::string_view field, std::string_view attribute = {}, int row = -1);
  /// Tells the members that `set` left out, as noted in `missing` and by ResolveNamedSets: the set
  /// is converted without them, or holds nothing where `clauses` made none.
  void TellLeftOut(MissingMembers& missing, const Source& set, const SetBuilder& clauses);
  /// An option clause that the block set has no clause for.
  void TellOptionNotConverted(const Source& set, size_t clause);
  std::vector<int> NextSegmentNumbers(size_t count);

  // ---- Sets that add sets, once all are written
  /// A set that adds others, which some set it adds adds in turn, would be walked without end:
  /// each cycle is told at each of its sets, and written so that no set names itself through
  /// another. A set that adds only sets that hold nothing holds nothing, and says so.
  void ResolveAdditions();

  Conversion& conversion_;
  std::unordered_map<uint32_t, std::string_view> shell_kinds_;
  std::unordered_map<uint32_t, std::string_view> line_kinds_;
  bool element_kinds_collected_ = false;
  uint32_t segment_counter_ = 0;
  /// The sets of a form that is not converted that the set being written names, by kind and id.
  std::vector<std::pair<std::string, uint32_t>> unconverted_members_;
  std::vector<PlannedSet> planned_;
  /// The collected sets, by keyword and source id, with the id that all their pieces share.
  std::map<std::pair<std::string, uint32_t>, uint32_t> collected_;
  /// The ids of all LS-DYNA part sets, ascending, for the ranges of part-set additions.
  IdList part_set_ids_;
  /// By kind of member ("NODE", "PART", "SEGMENT", ...) and source id, the first set planned.
  std::map<std::pair<std::string, uint32_t>, Source> first_of_id_;
};

}  // namespace quarion::sdiD2Q::sets
