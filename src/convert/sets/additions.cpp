#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "convert/core/entity_name.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/sets/set_pass.hpp"
#include "reader/block/set_cycles.hpp"
#include "runtime/text/strings.hpp"

// Sets that add sets, read back from the clauses that the pass wrote: the block format's sets of
// sets are unions, which the solver walks member by member, so a cycle among them never ends.

namespace quarion::sdiD2Q::sets {
namespace {

constexpr Message kAddsItselfThroughOthers{357, MessageLevel::kWarning, true};
/// The same where no rewrite keeps what each set of the cycle holds: its sets are left out, as
/// the solver would walk the cycle without end.
constexpr Message kCycleLeftOut{357, MessageLevel::kError, true};
constexpr const char* kLeftOut =
    ": no rewrite keeps what each of its sets holds, and the conversion leaves them out, each "
    "written holding nothing";
constexpr Message kNamesItself{350, MessageLevel::kWarning, true};
constexpr Message kAddsOnlyEmptySets{358, MessageLevel::kWarning, true};

/// One set that adds or intersects sets: the clauses that add sets, each by its place, those that
/// intersect it with sets, and whether it has clauses of another kind (nodes, parts, removals,
/// intersections...).
struct Addition {
  /// The set, or the pieces of a collected set of the block deck, which share its id.
  std::vector<Target> pieces;
  /// The deck's set that the pass made it of; invalid for a set of the block deck, which is told
  /// at the deck's sets of its cycle.
  Source source;
  /// Its clauses that add sets, without option, by piece and place.
  std::vector<std::pair<size_t, size_t>> adding = {};
  std::vector<size_t> adds = {};  ///< What its clauses of sets name, as indexes of the additions.
  bool has_own = false;
  /// Whether it intersects what it holds with sets, and whether every clause is one of sets, added
  /// or intersected, so that what it holds is what the sets that it names give.
  bool intersects = false;
  bool of_sets_alone = true;
  /// What its clauses that remove sets, and those that select sets by ranges of ids, name, as
  /// indexes of the additions: a cycle through one of these is no union of what its sets add.
  std::vector<size_t> removes = {};
  std::vector<size_t> ranges = {};
};

bool AddsSets(SetForm form) {
  return form == SetForm::kAddition || form == SetForm::kPartAddition ||
         form == SetForm::kGeneral || form == SetForm::kGeneralSegments ||
         form == SetForm::kIntersection;
}

bool IsSetClause(const Target& set, size_t clause) {
  return set.Text(At("KEY_type", clause)) == "SET" && set.Int(At("opt_D", clause)) == 0 &&
         set.Int(At("opt_G", clause)) == 0;
}

bool IsAddingClause(const Target& set, size_t clause) {
  return IsSetClause(set, clause) && set.Int(At("opt_I", clause)) == 0;
}

/// What a set of a cycle through intersections holds, as what the sets outside the cycle give: a
/// union of terms, each the intersection of the sets of its ids, ascending; no term holds
/// another's ids.
using Term = std::vector<uint32_t>;
using Union = std::vector<Term>;

/// Unions beyond this many terms are not written out: the cycle is then left out.
constexpr size_t kMostTerms = 64;

void Absorb(Union& terms) {
  std::ranges::sort(terms, [](const Term& a, const Term& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  terms.erase(std::unique(terms.begin(), terms.end()), terms.end());
  Union kept;
  for (Term& term : terms) {
    // A term that holds all the ids of a shorter one holds no member that the shorter lacks.
    const bool within = std::ranges::any_of(
        kept, [&](const Term& shorter) { return std::ranges::includes(term, shorter); });
    if (!within) kept.push_back(std::move(term));
  }
  terms = std::move(kept);
}

Union Intersection(const Union& a, const Union& b) {
  Union terms;
  for (const Term& x : a) {
    for (const Term& y : b) {
      Term both;
      std::ranges::set_union(x, y, std::back_inserter(both));
      terms.push_back(std::move(both));
    }
  }
  Absorb(terms);
  return terms;
}

/// "a, b and c"; names that give their places take a comma before the "and" too, "a, at line 7
/// of b.k, and c, at line 9 of b.k".
std::string Joined(const std::vector<std::string>& names, bool placed = true) {
  std::string text;
  for (size_t at = 0; at < names.size(); ++at) {
    text += at == 0 ? "" : at + 1 == names.size() ? (placed ? ", and " : " and ") : ", ";
    text += names[at];
  }
  return text;
}

/// The names of the sets of a cycle but `member`, as many as a message names, then a count of the
/// rest.
std::vector<std::string> OthersOfCycle(const std::vector<Addition>& additions,
                                       const std::vector<size_t>& component, size_t member,
                                       const std::function<std::string(uint32_t)>& name_of) {
  std::vector<std::string> others;
  for (const size_t other : component) {
    if (other == member) continue;
    if (others.size() == InstanceRoll::kNamed) {
      others.push_back(Printf("%zu more", component.size() - 1 - InstanceRoll::kNamed));
      break;
    }
    others.push_back(name_of(additions[other].pieces.front().id()));
  }
  return others;
}

/// Reads what the clauses of the set's pieces name into `addition`, anew; `by_id` gives the index
/// of each set that may add sets.
void Describe(Conversion& conversion, Addition& addition,
              const std::unordered_map<uint32_t, size_t>& by_id) {
  addition.adding.clear();
  addition.adds.clear();
  addition.removes.clear();
  addition.ranges.clear();
  addition.has_own = addition.intersects = false;
  addition.of_sets_alone = true;
  for (size_t piece = 0; piece < addition.pieces.size(); ++piece) {
    const Target& set = addition.pieces[piece];
    for (size_t clause = 0, count = set.Count("clausesmax"); clause < count; ++clause) {
      // A clause that removes sets, or takes those of a range of ids, leads to each of them as
      // well: the solver walks it as it walks a set that it adds.
      if (set.Text(At("KEY_type", clause)) == "SET" && !IsSetClause(set, clause)) {
        const bool ranged = set.Int(At("opt_G", clause)) != 0;
        const IdList named =
            ranged ? GetGeneratedIds(conversion, set, clause, "/SET") : set.Ids(At("ids", clause));
        for (const uint32_t id : named) {
          if (const auto found = by_id.find(id); found != by_id.end()) {
            addition.adds.push_back(found->second);
            (ranged ? addition.ranges : addition.removes).push_back(found->second);
          }
        }
        addition.has_own = true;
        addition.of_sets_alone = false;
        continue;
      }
      const bool of_sets = IsSetClause(set, clause);
      if (!of_sets) addition.of_sets_alone = false;
      if (!IsAddingClause(set, clause)) {
        addition.has_own = true;
        if (!of_sets) continue;
        addition.intersects = true;
      } else {
        addition.adding.emplace_back(piece, clause);
      }
      for (const uint32_t id : set.Ids(At("ids", clause))) {
        if (const auto found = by_id.find(id); found != by_id.end())
          addition.adds.push_back(found->second);
      }
    }
  }
}

/// The ranges of a clause of set ids, each from its start to its end by its step as
/// `GetGeneratedIds` reads them, without the ids `left_out` (ascending): a range that reaches one
/// is cut around it. Ranges that hold no id are dropped.
struct Ranges {
  std::vector<int> starts, ends, steps;
  bool empty() const { return starts.empty(); }
};
Ranges RangesWithout(const Target& set, size_t clause, const IdList& left_out) {
  const std::vector<int> starts = set.Ints(At("start", clause)), ends = set.Ints(At("end", clause)),
                         steps = set.Ints(At("by", clause));
  Ranges kept;
  const auto keep = [&](int64_t first, int64_t last, int64_t step) {
    kept.starts.push_back(static_cast<int>(first));
    kept.ends.push_back(static_cast<int>(last));
    kept.steps.push_back(static_cast<int>(step));
  };
  for (size_t range = 0, count = std::min({starts.size(), ends.size(), steps.size()});
       range < count; ++range) {
    const int64_t first = static_cast<uint32_t>(starts[range]);
    const int64_t step = std::max(steps[range], 1);
    if (static_cast<uint32_t>(ends[range]) < first) continue;
    const int64_t last = first + (static_cast<uint32_t>(ends[range]) - first) / step * step;
    int64_t from = first;
    for (const uint32_t id : left_out) {
      if (id < from || id > last || (id - first) % step != 0) continue;
      if (id > from) keep(from, id - step, step);
      from = id + step;
    }
    if (from <= last) keep(from, last, step);
  }
  return kept;
}

/// The ids of the sets of a cycle, ascending.
IdList IdsOfCycle(const std::vector<Addition>& additions, const std::vector<size_t>& component) {
  IdList ids;
  for (const size_t member : component) ids.push_back(additions[member].pieces.front().id());
  std::ranges::sort(ids);
  return ids;
}

/// Parts the sets of the cycle `ids` from each clause of the set that adds sets by ranges of ids
/// reaching them: the ranges keep the other ids, which sets made later may fill, and a clause of
/// their own lists the sets of the cycle, which the cycle's rewrite then takes as any set that the
/// set adds. False where a clause that removes or intersects by ranges reaches the cycle, or one
/// that adds by ranges stands before a clause that removes or intersects: no list of sets then
/// keeps what the set holds.
bool PartRangesFromCycle(Conversion& conversion, const Addition& addition, const IdList& ids) {
  for (const Target& set : addition.pieces) {
    const size_t count = set.Count("clausesmax");
    for (size_t clause = 0; clause < count; ++clause) {
      if (set.Text(At("KEY_type", clause)) != "SET" || set.Int(At("opt_G", clause)) == 0) continue;
      IdList reached = GetGeneratedIds(conversion, set, clause, "/SET");
      std::erase_if(reached, [&](uint32_t id) { return !std::ranges::binary_search(ids, id); });
      if (reached.empty()) continue;
      std::ranges::sort(reached);
      if (set.Int(At("opt_D", clause)) != 0 || set.Int(At("opt_I", clause)) != 0) return false;
      const Ranges rest = RangesWithout(set, clause, reached);
      if (rest.empty()) {
        // Nothing but sets of the cycle: the clause becomes their list.
        set.Set(At("opt_G", clause), 0).SetCount(At("genemax", clause), 0);
        set.SetCount(At("idsmax", clause), reached.size())
            .ReferAll(At("ids", clause), KeywordOfClause("SET"), reached);
        continue;
      }
      for (size_t later = clause + 1; later < count; ++later) {
        if (set.Int(At("opt_D", later)) != 0 || set.Int(At("opt_I", later)) != 0) return false;
      }
      set.SetCount(At("genemax", clause), rest.starts.size())
          .Set({{At("start", clause), rest.starts},
                {At("end", clause), rest.ends},
                {At("by", clause), rest.steps}});
      SetBuilder(set).Add("SET", reached);
    }
  }
  return true;
}

/// Takes the set's own id `own` out of each of its clauses of sets, listed or by ranges: a set met
/// again on its own walk adds, removes and selects nothing. The clauses that named it, "its
/// clause 2", "start..by of its clause 3".
std::string ForgetOwnId(Conversion& conversion, const Addition& addition, uint32_t own) {
  std::vector<std::string> clauses;
  for (const Target& set : addition.pieces) {
    for (size_t clause = 0, count = set.Count("clausesmax"); clause < count; ++clause) {
      if (set.Text(At("KEY_type", clause)) != "SET") continue;
      if (set.Int(At("opt_G", clause)) != 0) {
        const IdList reached = GetGeneratedIds(conversion, set, clause, "/SET");
        if (std::ranges::find(reached, own) == reached.end()) continue;
        const Ranges rest = RangesWithout(set, clause, {own});
        set.SetCount(At("genemax", clause), rest.starts.size());
        if (!rest.empty()) {
          set.Set({{At("start", clause), rest.starts},
                   {At("end", clause), rest.ends},
                   {At("by", clause), rest.steps}});
        }
      } else {
        IdList ids = set.Ids(At("ids", clause));
        if (std::erase(ids, own) == 0) continue;
        set.SetCount(At("idsmax", clause), ids.size());
        if (!ids.empty()) set.ReferAll(At("ids", clause), KeywordOfClause("SET"), ids);
      }
      clauses.push_back(Printf("%s of its clause %zu",
                               set.Int(At("opt_G", clause)) != 0 ? "start..by" : "ids",
                               clause + 1));
    }
  }
  return Joined(clauses, false);
}

/// Leaves the sets of a cycle that no rewrite can give out: each holds nothing.
void LeaveOut(const std::vector<Addition>& additions, const std::vector<size_t>& component,
              std::vector<bool>& empty) {
  for (const size_t member : component) {
    for (const Target& piece : additions[member].pieces) piece.SetCount("clausesmax", 0);
    empty[member] = true;
  }
}

/// Cycles of more sets than this, through intersections, are not written out.
constexpr size_t kMostSetsThroughIntersections = 8;

/// Writes a cycle of sets that passes through an intersection so that none names itself: each set
/// holds what the cycle gives it from outside, a union of intersections of the sets that its
/// members name outside it, as the walk of its members finds it when a set met again on the way
/// adds nothing. An intersection of two sets or more is a set of its own, which the sets that hold
/// it share. Each set is told; one that holds nothing is marked in `empty`. Null then; for a cycle
/// whose sets have lines of their own or are the block deck's, or whose unions are too large to
/// write out, why, and nothing is written or told.
const char* WriteCycleThroughIntersections(Conversion& conversion,
                                           const std::vector<Addition>& additions,
                                           const std::unordered_map<uint32_t, size_t>& by_id,
                                           const std::vector<size_t>& component,
                                           std::vector<bool>& empty,
                                           const std::function<std::string(uint32_t)>& name_of) {
  const auto in_cycle = [&](uint32_t id) -> std::optional<size_t> {
    const auto found = by_id.find(id);
    if (found == by_id.end() || !std::ranges::binary_search(component, found->second))
      return std::nullopt;
    return found->second;
  };
  // A set of the block deck gives no card to log the intersections made from.
  const bool of_sets_alone = std::ranges::all_of(component, [&](size_t member) {
    return additions[member].of_sets_alone && additions[member].source.IsValid();
  });
  bool too_large = component.size() > kMostSetsThroughIntersections;
  // What each set holds, known for all before any is written.
  std::vector<Union> held(component.size());
  if (of_sets_alone && !too_large) {
    std::unordered_set<size_t> path;
    const auto holds = [&](const auto& self, size_t member) -> Union {
      path.insert(member);
      const Target& set = additions[member].pieces.front();
      Union members;
      for (size_t clause = 0, count = set.Count("clausesmax"); clause < count; ++clause) {
        Union selected;
        for (const uint32_t id : set.Ids(At("ids", clause))) {
          const std::optional<size_t> inside = in_cycle(id);
          if (!inside) {
            selected.push_back({id});
          } else if (!path.contains(*inside)) {
            const Union more = self(self, *inside);
            selected.insert(selected.end(), more.begin(), more.end());
          }
        }
        if (set.Int(At("opt_I", clause)) != 0) {
          members = Intersection(members, selected);
        } else {
          members.insert(members.end(), selected.begin(), selected.end());
          Absorb(members);
        }
        if (members.size() > kMostTerms) too_large = true;
      }
      path.erase(member);
      return members;
    };
    for (size_t at = 0; at < component.size() && !too_large; ++at)
      held[at] = holds(holds, component[at]);
  }
  if (!of_sets_alone) {
    return "the cycle passes through an intersection, and one of its sets has lines of its own or "
           "is the block deck's";
  }
  if (too_large) {
    return "the cycle passes through intersections of more sets, or unions of more terms, than "
           "the conversion writes out";
  }
  // The intersections made, by their terms, which the sets of the cycle share.
  std::map<Term, uint32_t> made;
  for (size_t at = 0; at < component.size(); ++at) {
    const size_t member = component[at];
    const Addition& set = additions[member];
    const std::vector<std::string> others = OthersOfCycle(additions, component, member, name_of);
    const Target& target = set.pieces.front();
    const bool first_intersects = target.Int(At("opt_I", 0)) != 0;
    target.SetCount("clausesmax", 0);
    if (held[at].empty()) {
      empty[member] = true;
      conversion.ReportAbout(kAddsItselfThroughOthers, set.source, Joined(others),
                             std::string("the cycle passes through an intersection, and nothing "
                                         "from outside it reaches the set: it holds nothing"));
      continue;
    }
    IdList ids;
    std::vector<std::string> named;
    for (const Term& term : held[at]) {
      if (term.size() == 1) {
        ids.push_back(term.front());
        named.push_back(Printf("/SET/GENERAL %u", term.front()));
        continue;
      }
      auto [entry, is_new] = made.try_emplace(term, 0);
      if (is_new) {
        SetBuilder intersection(conversion, Printf("SET_GENERAL_INTERSECT_%u", target.id()));
        intersection.Add("SET", {term.front()});
        for (size_t each = 1; each < term.size(); ++each)
          intersection.Intersect("SET", {term[each]});
        entry->second = intersection.set().LogFrom(set.source).id();
      }
      ids.push_back(entry->second);
      std::vector<std::string> of;
      for (const uint32_t id : term) of.push_back(Printf("%u", id));
      named.push_back(Printf("/SET/GENERAL %u, the intersection of /SET/GENERAL %s", entry->second,
                             Joined(of, false)));
    }
    SetBuilder rewritten(target);
    rewritten.Add("SET", ids);
    if (first_intersects) rewritten.With("opt_I", 0);
    conversion.ReportAbout(
        kAddsItselfThroughOthers, set.source, Joined(others),
        Printf("the cycle passes through an intersection: /SET/GENERAL %u adds what the cycle "
               "gives it from outside, %s",
               target.id(), Joined(named, std::ranges::any_of(held[at], [](const Term& term) {
                                     return term.size() > 1;
                                   }))));
  }
  return nullptr;
}

}  // namespace

void SetPass::ResolveAdditions() {
  std::vector<Addition> additions;
  std::unordered_map<uint32_t, size_t> by_id;
  for (const PlannedSet& set : planned_) {
    if (!AddsSets(set.form) || set.target.keyword() != "/SET/GENERAL") continue;
    by_id.emplace(set.target.id(), additions.size());
    additions.push_back({{set.target}, set.source});
  }
  // The block deck's sets that a cycle may pass through: a collected set is one of all its pieces.
  for (const std::string_view keyword : {"/SET/GENERAL", "/SET/COLLECT"}) {
    for (const Target& set : conversion_.Targets(keyword)) {
      if (!conversion_.IsBlockDeckSet(set) || conversion_.OriginOf(set)) continue;
      const auto [entry, is_new] = by_id.try_emplace(set.id(), additions.size());
      if (is_new) {
        additions.push_back({{set}, Source()});
      } else if (!additions[entry->second].source) {
        additions[entry->second].pieces.push_back(set);
      }
    }
  }
  if (additions.empty()) return;
  for (Addition& addition : additions) Describe(conversion_, addition, by_id);
  // Whether each set holds nothing, known for every set of a component before those that add it.
  std::vector<bool> empty(additions.size(), false);
  // The sets of the pass by their block ids; the others (the block deck's) are taken as they are.
  std::unordered_map<uint32_t, size_t> planned_of_id;
  for (size_t at = 0; at < planned_.size(); ++at) {
    if (planned_[at].target.keyword() == "/SET/GENERAL")
      planned_of_id.emplace(planned_[at].target.id(), at);
  }
  const auto holds_nothing = [&](uint32_t id) {
    if (const auto found = by_id.find(id); found != by_id.end()) return bool(empty[found->second]);
    const auto found = planned_of_id.find(id);
    return found != planned_of_id.end() && planned_[found->second].target.Count("clausesmax") == 0;
  };
  // The block keyword of a set of the cycle: a collected set of the block deck is no /SET/GENERAL.
  const auto keyword_of = [&](uint32_t id) {
    const auto found = by_id.find(id);
    return found == by_id.end() ? std::string("/SET/GENERAL")
                                : additions[found->second].pieces.front().keyword();
  };
  // "*SET_NODE_LIST 3, at line 7 of a.k", or the block set where the pass made none.
  const auto name_of = [&](uint32_t id) {
    const auto found = planned_of_id.find(id);
    if (found == planned_of_id.end()) {
      const auto block = by_id.find(id);
      if (block != by_id.end()) return Printf("%s %u of the block deck", keyword_of(id), id);
      return Printf("/SET/GENERAL %u", id);
    }
    const Source& source = planned_[found->second].source;
    return EntityName(source) + ", " + conversion_.AtLineOf(source);
  };
  // A cycle of the block deck's sets alone is told at the card that brought the block deck in.
  Source block_include;
  for (const Source& include : conversion_.Sources("*INCLUDE_QUARION")) {
    block_include = include;
    break;
  }
  std::vector<std::vector<size_t>> edges;
  for (const Addition& addition : additions) edges.push_back(addition.adds);
  for (const std::vector<size_t>& component : StrongComponents(edges)) {
    const auto in_component = [&](size_t index) {
      return std::ranges::binary_search(component, index);
    };
    const size_t front = component.front();
    const bool of_block_deck_alone = std::ranges::none_of(
        component, [&](size_t member) { return additions[member].source.IsValid(); });
    // A cycle of the block deck's sets alone is told once, at the card that brought it in.
    const auto tell_of_block_deck = [&](Message message, const std::string& words) {
      const std::string first = name_of(additions[front].pieces.front().id());
      const std::string others = Joined(OthersOfCycle(additions, component, front, name_of), false);
      if (!block_include) {
        conversion_.Report(message, first, others, words);
      } else {
        conversion_.ReportAboutAs(message, block_include, first, others, words);
      }
    };
    // Sets that no rewrite can give are left out, each told.
    const auto leave_out = [&](const std::string& cause) {
      const std::string words = cause + kLeftOut;
      if (of_block_deck_alone) tell_of_block_deck(kCycleLeftOut, words);
      for (const size_t member : component) {
        if (!additions[member].source) continue;
        conversion_.ReportAbout(kCycleLeftOut, additions[member].source,
                                Joined(OthersOfCycle(additions, component, member, name_of)),
                                words);
      }
      LeaveOut(additions, component, empty);
    };
    if (component.size() == 1) {
      // A cycle of one: the deck's sets forget their own ids as they are written (`ForgetOwnSet`),
      // the block deck's here.
      if (std::ranges::find(additions[front].adds, front) != additions[front].adds.end()) {
        const uint32_t own = additions[front].pieces.front().id();
        const std::string clauses = ForgetOwnId(conversion_, additions[front], own);
        Describe(conversion_, additions[front], by_id);
        // The set is the block deck's: the deck's have forgotten their own ids.
        if (block_include) {
          conversion_.ReportAboutAs(kNamesItself, block_include, name_of(own), clauses);
        } else {
          conversion_.Report(kNamesItself, name_of(own), clauses);
        }
      }
      // A set that adds only sets that hold nothing, and has nothing of its own, holds nothing:
      // the cards that act on it are told so. The block deck's sets are taken as they are.
      const Addition& addition = additions[front];
      if (!addition.source) continue;
      const Target& set = addition.pieces.front();
      if (addition.has_own || addition.adding.empty()) {
        empty[front] = set.Count("clausesmax") == 0;
        continue;
      }
      std::vector<uint32_t> ids;
      for (const auto& [piece, clause] : addition.adding) {
        for (const uint32_t id : set.Ids(At("ids", clause))) ids.push_back(id);
      }
      if (ids.empty() || !std::ranges::all_of(ids, holds_nothing)) continue;
      empty[front] = true;
      std::vector<std::string> named;
      for (size_t at = 0; at < ids.size() && at < InstanceRoll::kNamed; ++at)
        named.push_back(name_of(ids[at]));
      if (ids.size() > InstanceRoll::kNamed)
        named.push_back(Printf("%zu more", ids.size() - InstanceRoll::kNamed));
      set.SetCount("clausesmax", 0);
      conversion_.ReportAbout(kAddsOnlyEmptySets, addition.source, Joined(named),
                              std::string(ids.size() == 1 ? "holds" : "hold"));
      continue;
    }
    // A range of set ids that reaches the cycle gives up its sets to a list of their own, which
    // the rewrite takes as any list of sets.
    const IdList cycle_ids = IdsOfCycle(additions, component);
    bool parted = true;
    for (const size_t member : component) {
      if (std::ranges::none_of(additions[member].ranges, in_component)) continue;
      if (!PartRangesFromCycle(conversion_, additions[member], cycle_ids)) parted = false;
      Describe(conversion_, additions[member], by_id);
    }
    // A cycle through a removal of sets, or through a range that removes or intersects, which
    // keeps its edges to the cycle as no other range does once parted, is no union of what its
    // sets add.
    const auto through = [&](std::vector<size_t> Addition::*edges) {
      return std::ranges::any_of(component, [&](size_t member) {
        return std::ranges::any_of(additions[member].*edges, in_component);
      });
    };
    if (through(&Addition::removes)) {
      leave_out("the cycle passes through a removal of sets, which no union of its sets gives");
      continue;
    }
    if (!parted) {
      leave_out(
          "the cycle passes through a range of set ids that removes or intersects sets, or that "
          "adds them ahead of lines that remove or intersect, which no union of its sets gives");
      continue;
    }
    if (std::ranges::any_of(component,
                            [&](size_t member) { return additions[member].intersects; })) {
      if (const char* cause = WriteCycleThroughIntersections(conversion_, additions, by_id,
                                                             component, empty, name_of))
        leave_out(cause);
      continue;
    }
    // Every set of a cycle holds what each of the others holds: the union of what the sets of the
    // cycle add from outside it. One set adds all of that; the others add that one set.
    const auto in_cycle = [&](uint32_t id) {
      const auto found = by_id.find(id);
      return found != by_id.end() && std::ranges::binary_search(component, found->second);
    };
    const auto with_own =
        std::ranges::find_if(component, [&](size_t member) { return additions[member].has_own; });
    // A set of clauses of its own beside another such in the cycle would need those copied.
    if (std::ranges::count_if(component, [&](size_t m) { return additions[m].has_own; }) > 1) {
      leave_out(
          "more than one of them has lines of its own, which no one set of the cycle gives without "
          "copying the others'");
      continue;
    }
    const size_t holder = with_own == component.end() ? front : *with_own;
    IdList outside;
    for (const size_t member : component) {
      for (const auto& [piece, clause] : additions[member].adding) {
        for (const uint32_t id : additions[member].pieces[piece].Ids(At("ids", clause)))
          if (!in_cycle(id) && std::ranges::find(outside, id) == outside.end())
            outside.push_back(id);
      }
    }
    // Sets that only add each other, or sets of nothing besides, hold nothing.
    const bool of_nothing =
        with_own == component.end() && std::ranges::all_of(outside, holds_nothing);
    for (const size_t member : component) {
      const Addition& addition = additions[member];
      const uint32_t id = addition.pieces.front().id();
      const uint32_t holder_id = additions[holder].pieces.front().id();
      const std::string holder_keyword = keyword_of(holder_id);
      const std::string written =
          of_nothing ? std::string(
                           "each holds the members of the others, and none adds a set that holds "
                           "anything from outside the cycle: it holds nothing")
          : member == holder
              ? Printf(
                    "each holds the members of the others, each once: %s %u adds what the sets "
                    "of the cycle add from outside it",
                    holder_keyword, holder_id)
              : Printf(
                    "each holds the members of the others, each once: %s %u adds %s %u, which "
                    "adds what the sets of the cycle add from outside it",
                    keyword_of(id), id, holder_keyword, holder_id);
      // A set of the block deck is told at the deck's sets of its cycle, which name it.
      if (addition.source) {
        conversion_.ReportAbout(kAddsItselfThroughOthers, addition.source,
                                Joined(OthersOfCycle(additions, component, member, name_of)),
                                written);
      } else if (of_block_deck_alone && member == front) {
        tell_of_block_deck(kAddsItselfThroughOthers, written);
      }
      if (of_nothing) {
        for (const Target& piece : addition.pieces) piece.SetCount("clausesmax", 0);
        empty[member] = true;
        continue;
      }
      bool first = true;
      for (const auto& [piece, clause] : addition.adding) {
        const Target& set = addition.pieces[piece];
        IdList ids = set.Ids(At("ids", clause));
        std::erase_if(ids, in_cycle);
        if (first) {
          if (member == holder) {
            for (const uint32_t id : outside)
              if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
          } else {
            ids.push_back(holder_id);
          }
          first = false;
        }
        set.SetCount(At("idsmax", clause), ids.size());
        if (!ids.empty()) set.ReferAll(At("ids", clause), KeywordOfClause("SET"), ids);
      }
    }
  }
}

}  // namespace quarion::sdiD2Q::sets
