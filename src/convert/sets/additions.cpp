#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "convert/core/entity_name.hpp"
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

/// One set that adds sets: the clauses that add sets, each by its place, and whether it has
/// clauses of another kind (nodes, parts, removals, intersections...).
struct Addition {
  size_t planned;
  std::vector<size_t> adding;  ///< Its clauses that add sets, without option.
  std::vector<size_t> adds;    ///< What those clauses name, as indexes of the additions.
  bool has_own = false;
};

bool AddsSets(SetForm form) {
  return form == SetForm::kAddition || form == SetForm::kPartAddition ||
         form == SetForm::kGeneral || form == SetForm::kGeneralSegments;
}

bool IsAddingClause(const Target& set, size_t clause) {
  return set.Text(At("KEY_type", clause)) == "SET" && set.Int(At("opt_D", clause)) == 0 &&
         set.Int(At("opt_I", clause)) == 0;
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

/// "a, b, and c": the names give their places, "a, at line 7 of b.k, and c, at line 9 of b.k",
/// which take a comma before the "and" too.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (size_t at = 0; at < names.size(); ++at) {
    text += at == 0 ? "" : at + 1 == names.size() ? ", and " : ", ";
    text += names[at];
  }
  return text;
}

}  // namespace

void SetPass::ResolveAdditions() {
  std::vector<Addition> additions;
  std::unordered_map<uint32_t, size_t> by_id;
  for (size_t at = 0; at < planned_.size(); ++at) {
    const PlannedSet& set = planned_[at];
    if (!AddsSets(set.form) || set.target.keyword() != "/SET/GENERAL") continue;
    by_id.emplace(set.target.id(), additions.size());
    additions.push_back({at, {}, {}, false});
  }
  if (additions.empty()) return;
  for (Addition& addition : additions) {
    const Target& set = planned_[addition.planned].target;
    for (size_t clause = 0, count = set.Count("clausesmax"); clause < count; ++clause) {
      if (!IsAddingClause(set, clause)) {
        addition.has_own = true;
        continue;
      }
      addition.adding.push_back(clause);
      for (const uint32_t id : set.Ids(At("ids", clause))) {
        if (const auto found = by_id.find(id); found != by_id.end())
          addition.adds.push_back(found->second);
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
  // "*SET_NODE_LIST 3, at line 7 of a.k", or the block set where the pass made none.
  const auto name_of = [&](uint32_t id) {
    const auto found = planned_of_id.find(id);
    if (found == planned_of_id.end()) return Printf("/SET/GENERAL %u", id);
    const Source& source = planned_[found->second].source;
    return EntityName(source) + ", " + conversion_.AtLineOf(source);
  };
  for (const std::vector<size_t>& component : StrongComponents(additions)) {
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
        const Target& set = planned_[additions[member].planned].target;
        for (const size_t clause : additions[member].adding) {
          for (const uint32_t id : set.Ids(At("ids", clause)))
            if (!in_cycle(id) && std::ranges::find(outside, id) == outside.end())
              outside.push_back(id);
        }
      }
      // Sets that only add each other, or sets of nothing besides, hold nothing.
      const bool of_nothing =
          with_own == component.end() && std::ranges::all_of(outside, holds_nothing);
      for (const size_t member : component) {
        const PlannedSet& planned = planned_[additions[member].planned];
        std::vector<std::string> others;
        for (const size_t other : component) {
          if (other == member) continue;
          if (others.size() == InstanceRoll::kNamed) {
            others.push_back(Printf("%zu more", component.size() - 1 - InstanceRoll::kNamed));
            break;
          }
          others.push_back(name_of(planned_[additions[other].planned].target.id()));
        }
        const uint32_t holder_id = planned_[additions[holder].planned].target.id();
        const std::string written =
            of_nothing ? std::string(
                             "each holds the members of the others, and none adds a set "
                             "that holds anything from outside the cycle: it holds nothing")
            : !rewritable ? std::string(
                                "more than one of them has lines of its own, and the cycle "
                                "is written as the deck gives it")
            : member == holder
                ? Printf(
                      "each holds the members of the others, each once: /SET/GENERAL %u adds "
                      "what the sets of the cycle add from outside it",
                      holder_id)
                : Printf(
                      "each holds the members of the others, each once: /SET/GENERAL %u adds "
                      "/SET/GENERAL %u, which adds what the sets of the cycle add from outside "
                      "it",
                      planned.target.id(), holder_id);
        conversion_.ReportAbout(rewritable ? kAddsItselfThroughOthers : kCycleWrittenAsGiven,
                                planned.source, Joined(others), written);
        if (!rewritable) continue;
        const Target& set = planned.target;
        if (of_nothing) {
          set.SetCount("clausesmax", 0);
          empty[member] = true;
          continue;
        }
        bool first = true;
        for (const size_t clause : additions[member].adding) {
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
          if (!ids.empty()) set.ReferAll(At("ids", clause), "/SET/GENERAL", ids);
        }
      }
      continue;
    }
    // A set that adds only sets that hold nothing, and has nothing of its own, holds nothing: the
    // cards that act on it are told so.
    const size_t member = component.front();
    const Addition& addition = additions[member];
    const PlannedSet& planned = planned_[addition.planned];
    const Target& set = planned.target;
    if (addition.has_own || addition.adding.empty()) {
      empty[member] = set.Count("clausesmax") == 0;
      continue;
    }
    std::vector<uint32_t> ids;
    for (const size_t clause : addition.adding) {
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
    conversion_.ReportAbout(kAddsOnlyEmptySets, planned.source, Joined(named),
                            std::string(ids.size() == 1 ? "holds" : "hold"));
  }
}

}  // namespace quarion::sdiD2Q::sets
