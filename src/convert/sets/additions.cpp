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
#include "runtime/text/strings.hpp"

// Sets that add sets, read back from the clauses that the pass wrote: the block format's sets of
// sets are unions, which the solver walks member by member, so a cycle among them never ends.

namespace quarion::sdiD2Q::sets {
namespace {

constexpr Message kAddsItselfThroughOthers{357, MessageLevel::kWarning, true};
/// The same where the cycle stays in the block deck, which the solver may walk without end.
constexpr Message kCycleWrittenAsGiven{357, MessageLevel::kError, true};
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
  /// indexes of the additions: a cycle through one of these is written as the deck gives it.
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

/// Unions beyond this many terms are not written out: the cycle is then written as given.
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

/// The strongly connected components of the graph of additions, every set in one and a set of no
/// cycle alone, those that others add before them (Tarjan's order); walked without recursion, as a
/// deck may chain thousands of sets.
std::vector<std::vector<size_t>> StrongComponents(const std::vector<Addition>& additions) {
  const size_t count = additions.size();
  std::vector<int> index(count, -1), low(count, 0);
  std::vector<bool> on_stack(count, false);
  std::vector<size_t> stack;
  std::vector<std::vector<size_t>> components;
  int next = 0;
  for (size_t root = 0; root < count; ++root) {
    if (index[root] >= 0) continue;
    // Each frame: the set and the next of its edges to follow.
    std::vector<std::pair<size_t, size_t>> frames{{root, 0}};
    index[root] = low[root] = next++;
    stack.push_back(root);
    on_stack[root] = true;
    while (!frames.empty()) {
      auto& [at, edge] = frames.back();
      if (edge < additions[at].adds.size()) {
        const size_t to = additions[at].adds[edge++];
        if (index[to] < 0) {
          index[to] = low[to] = next++;
          stack.push_back(to);
          on_stack[to] = true;
          frames.emplace_back(to, 0);
        } else if (on_stack[to]) {
          low[at] = std::min(low[at], index[to]);
        }
        continue;
      }
      const size_t done = at;
      frames.pop_back();
      if (!frames.empty()) low[frames.back().first] = std::min(low[frames.back().first], low[done]);
      if (low[done] != index[done]) continue;
      std::vector<size_t> component;
      size_t member;
      do {
        member = stack.back();
        stack.pop_back();
        on_stack[member] = false;
        component.push_back(member);
      } while (member != done);
      std::ranges::sort(component);
      components.push_back(std::move(component));
    }
  }
  return components;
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

/// Cycles of more sets than this, through intersections, are not written out.
constexpr size_t kMostSetsThroughIntersections = 8;

/// Writes a cycle of sets that passes through an intersection so that none names itself: each set
/// holds what the cycle gives it from outside, a union of intersections of the sets that its
/// members name outside it, as the walk of its members finds it when a set met again on the way
/// adds nothing. An intersection of two sets or more is a set of its own, which the sets that hold
/// it share. Each set is told; one that holds nothing is marked in `empty`. A cycle whose sets have
/// lines of their own, or remove sets, is told and written as the deck gives it.
void WriteCycleThroughIntersections(Conversion& conversion, const std::vector<Addition>& additions,
                                    const std::unordered_map<uint32_t, size_t>& by_id,
                                    const std::vector<size_t>& component, std::vector<bool>& empty,
                                    const std::function<std::string(uint32_t)>& name_of) {
  const auto in_cycle = [&](uint32_t id) -> std::optional<size_t> {
    const auto found = by_id.find(id);
    if (found == by_id.end() || !std::ranges::binary_search(component, found->second))
      return std::nullopt;
    return found->second;
  };
  // A set of the block deck is written as the block deck gives it.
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
  // The intersections made, by their terms, which the sets of the cycle share.
  std::map<Term, uint32_t> made;
  for (size_t at = 0; at < component.size(); ++at) {
    const size_t member = component[at];
    const Addition& set = additions[member];
    const std::vector<std::string> others = OthersOfCycle(additions, component, member, name_of);
    if (!set.source) continue;
    if (!of_sets_alone || too_large) {
      conversion.ReportAbout(
          kCycleWrittenAsGiven, set.source, Joined(others),
          std::string(!of_sets_alone
                          ? "the cycle passes through an intersection, and one of its sets has "
                            "lines of its own, removes sets or is the block deck's: it is written "
                            "as the deck gives it"
                          : "the cycle passes through intersections of more sets than the "
                            "conversion writes out: it is written as the deck gives it"));
      continue;
    }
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
  for (Addition& addition : additions) {
    for (size_t piece = 0; piece < addition.pieces.size(); ++piece) {
      const Target& set = addition.pieces[piece];
      for (size_t clause = 0, count = set.Count("clausesmax"); clause < count; ++clause) {
        // A clause that removes sets, or takes those of a range of ids, leads to each of them as
        // well: the solver walks it as it walks a set that it adds.
        if (set.Text(At("KEY_type", clause)) == "SET" && !IsSetClause(set, clause)) {
          const bool ranged = set.Int(At("opt_G", clause)) != 0;
          const IdList named = ranged ? GetGeneratedIds(conversion_, set, clause, "/SET")
                                      : set.Ids(At("ids", clause));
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
  for (const std::vector<size_t>& component : StrongComponents(additions)) {
    const auto in_component = [&](size_t index) {
      return std::ranges::binary_search(component, index);
    };
    const bool of_block_deck_alone = std::ranges::none_of(
        component, [&](size_t member) { return additions[member].source.IsValid(); });
    if (component.size() > 1 && of_block_deck_alone) {
      const std::vector<std::string> others =
          OthersOfCycle(additions, component, component.front(), name_of);
      const std::string first = name_of(additions[component.front()].pieces.front().id());
      const std::string written =
          "the cycle is the block deck's, and is written as the block deck gives it";
      if (!block_include) {
        conversion_.Report(kCycleWrittenAsGiven, first, Joined(others, false), written);
      } else {
        conversion_.ReportAboutAs(kCycleWrittenAsGiven, block_include, first, Joined(others, false),
                                  written);
      }
      continue;
    }
    if (of_block_deck_alone) continue;
    // A cycle through a removal of sets, or through a range of set ids, is no union of what its
    // sets add: it is told at each of the deck's sets and written as the deck gives it.
    const auto through = [&](std::vector<size_t> Addition::*edges) {
      return std::ranges::any_of(component, [&](size_t member) {
        return std::ranges::any_of(additions[member].*edges, in_component);
      });
    };
    const bool through_removal = through(&Addition::removes);
    if (component.size() > 1 && (through_removal || through(&Addition::ranges))) {
      for (const size_t member : component) {
        const Addition& addition = additions[member];
        if (!addition.source) continue;
        const std::vector<std::string> others =
            OthersOfCycle(additions, component, member, name_of);
        conversion_.ReportAbout(
            kCycleWrittenAsGiven, addition.source, Joined(others),
            std::string(through_removal
                            ? "the cycle passes through a removal of sets, which no union of its "
                              "sets gives: it is written as the deck gives it"
                            : "the cycle passes through a range of set ids, which the conversion "
                              "does not write out: it is written as the deck gives it"));
      }
      continue;
    }
    const bool through_intersection =
        std::ranges::any_of(component, [&](size_t member) { return additions[member].intersects; });
    if (component.size() > 1 && through_intersection) {
      WriteCycleThroughIntersections(conversion_, additions, by_id, component, empty, name_of);
      continue;
    }
    if (component.size() > 1) {
      // Every set of a cycle holds what each of the others holds: the union of what the sets of
      // the cycle add from outside it. One set adds all of that; the others add that one set.
      const auto in_cycle = [&](uint32_t id) {
        const auto found = by_id.find(id);
        return found != by_id.end() && std::ranges::binary_search(component, found->second);
      };
      const auto with_own =
          std::ranges::find_if(component, [&](size_t member) { return additions[member].has_own; });
      const size_t holder = with_own == component.end() ? component.front() : *with_own;
      // A set of clauses of its own beside another such in the cycle would need those copied:
      // the cycle is then told and written as the deck gives it.
      const bool rewritable =
          std::ranges::count_if(component, [&](size_t m) { return additions[m].has_own; }) <= 1;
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
        const std::vector<std::string> others =
            OthersOfCycle(additions, component, member, name_of);
        const uint32_t holder_id = additions[holder].pieces.front().id();
        const std::string holder_keyword = keyword_of(holder_id);
        const std::string written =
            of_nothing ? std::string(
                             "each holds the members of the others, and none adds a set "
                             "that holds anything from outside the cycle: it holds nothing")
            : !rewritable ? std::string(
                                "more than one of them has lines of its own, and the cycle "
                                "is written as the deck gives it")
            : member == holder
                ? Printf(
                      "each holds the members of the others, each once: %s %u adds what the sets "
                      "of the cycle add from outside it",
                      holder_keyword, holder_id)
                : Printf(
                      "each holds the members of the others, each once: /SET/GENERAL %u adds %s "
                      "%u, which adds what the sets of the cycle add from outside it",
                      id, holder_keyword, holder_id);
        // A set of the block deck is told at the deck's sets of its cycle, which name it.
        if (addition.source)
          conversion_.ReportAbout(rewritable ? kAddsItselfThroughOthers : kCycleWrittenAsGiven,
                                  addition.source, Joined(others), written);
        if (!rewritable) continue;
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
      continue;
    }
    // A set that adds only sets that hold nothing, and has nothing of its own, holds nothing: the
    // cards that act on it are told so.
    const size_t member = component.front();
    const Addition& addition = additions[member];
    // The block deck's sets are taken as they are.
    if (!addition.source) continue;
    const Target& set = addition.pieces.front();
    if (addition.has_own || addition.adding.empty()) {
      empty[member] = set.Count("clausesmax") == 0;
      continue;
    }
    std::vector<uint32_t> ids;
    for (const auto& [piece, clause] : addition.adding) {
      for (const uint32_t id : set.Ids(At("ids", clause))) ids.push_back(id);
    }
    if (ids.empty() || !std::ranges::all_of(ids, holds_nothing)) continue;
    empty[member] = true;
    std::vector<std::string> named;
    for (size_t at = 0; at < ids.size() && at < InstanceRoll::kNamed; ++at)
      named.push_back(name_of(ids[at]));
    if (ids.size() > InstanceRoll::kNamed)
      named.push_back(Printf("%zu more", ids.size() - InstanceRoll::kNamed));
    set.SetCount("clausesmax", 0);
    conversion_.ReportAbout(kAddsOnlyEmptySets, addition.source, Joined(named),
                            std::string(ids.size() == 1 ? "holds" : "hold"));
  }
}

}  // namespace quarion::sdiD2Q::sets
