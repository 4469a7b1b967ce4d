/*
 * Builds a graph of the deck's sets, with an edge from each set to the sets its SET clauses name,
 * and reports an error for each group of sets that reach each other and for each set that names
 * itself. TellBlockSetCycles first gathers every set, then resolves the named ids to positions in
 * `sets`, and only then looks for cycles, because a clause may name a set that comes later in the
 * deck. StrongComponents knows nothing of sets and works on positions alone. The model is only
 * read.
 */
#include "reader/block/set_cycles.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include <boost/unordered/unordered_flat_map.hpp>

#include "descriptor/model/type_map.hpp"
#include "reader/block/block_model.hpp"
#include "reader/block/includes/submodel_offsets.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/messages/reader_messages.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr std::uint32_t kSetsAddEachOther = 200382;

/// A set of the block deck: its pieces, the first of which names it, and the ids of the sets that
/// its SET clauses name, listed or by ranges.
struct BlockSet {
  // Borrowed from the model's instances, so a BlockSet must not outlive them.
  std::vector<const NOXPreObject*> pieces;
  std::uint32_t id = 0;  ///< In the model, its sub-model's offset added.
  std::vector<std::uint32_t> listed;
  /// Each range's first and last id and its step, as the solver walks it: a step below 1 is 1, and
  /// a range that ends below its start holds none.
  std::vector<std::array<std::int64_t, 3>> ranges;
  /// The first clause that names the set itself, from 1; 0 for none.
  std::size_t own_clause = 0;
};

}  // namespace

// Every edge must be below `edges.size()`, as it is used as an index unchecked. `index` is the
// order of discovery, -1 before a visit, and `low` the earliest index found reachable on the
// stack. With edges {{1}, {0}, {0}}, node 1 finds 0 on the stack and gets low 0, so it closes
// nothing; node 0 then closes {0, 1}. Node 2 finds 0 off the stack and closes {2} alone.
std::vector<std::vector<std::size_t>> StrongComponents(
    const std::vector<std::vector<std::size_t>>& edges) {
  const std::size_t count = edges.size();
  std::vector<int> index(count, -1), low(count, 0);
  std::vector<bool> on_stack(count, false);
  std::vector<std::size_t> stack;
  std::vector<std::vector<std::size_t>> components;
  int next = 0;
  for (std::size_t root = 0; root < count; ++root) {
    if (index[root] >= 0) continue;
    // Each frame: the node and the next of its edges to follow.
    std::vector<std::pair<std::size_t, std::size_t>> frames{{root, 0}};
    index[root] = low[root] = next++;
    stack.push_back(root);
    on_stack[root] = true;
    while (!frames.empty()) {
      auto& [at, edge] = frames.back();
      if (edge < edges[at].size()) {
        // `at` and `edge` refer into `frames`, which the emplace_back below may reallocate. The
        // edge is therefore advanced here, and neither name is used after the new frame is added.
        const std::size_t to = edges[at][edge++];
        if (index[to] < 0) {
          index[to] = low[to] = next++;
          stack.push_back(to);
          on_stack[to] = true;
          frames.emplace_back(to, 0);
        } else if (on_stack[to]) {
          // Only nodes still on the stack count. One that is off it belongs to a closed component,
          // and taking its index would join sets that are linked one way only.
          low[at] = std::min(low[at], index[to]);
        }
        continue;
      }
      const std::size_t done = at;
      frames.pop_back();
      // Hands the result to the parent frame, as a return from recursion would.
      if (!frames.empty()) low[frames.back().first] = std::min(low[frames.back().first], low[done]);
      // A node that reaches nothing earlier on the stack is the root of its component, and
      // whatever lies above it there is the rest.
      if (low[done] != index[done]) continue;
      std::vector<std::size_t> component;
      std::size_t member;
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

void TellBlockSetCycles(const BlockModel& model, bool ids_carry_offsets) {
  // A set that no sub-model owns gets 0, as do all sets when the ids carry their offsets already.
  const auto offset_of = [&](const NOXPreObject& set) -> std::int64_t {
    if (ids_carry_offsets) return 0;
    const SubmodelRecord* owner = model.include_tree.OwningSubmodel(set.GetIncludeId());
    return owner ? SubmodelOffsetForType(owner->resolved_offsets, type_code::kSets) : 0;
  };
  std::vector<BlockSet> sets;
  boost::unordered_flat_map<std::uint32_t, std::size_t> by_id;
  for (const PreObjectPtr& instance : model.keywords.Instances(type_code::kSets)) {
    const std::string& keyword = instance->GetInputFullType();
    if (!keyword.starts_with("/SET/GENERAL") && !keyword.starts_with("/SET/COLLECT")) continue;
    const std::int64_t offset = offset_of(*instance);
    const auto id = static_cast<std::uint32_t>(instance->GetId() + offset);
    // `sets.size()` is the position that a new set is about to take. An id met before leads to its
    // existing entry, and the instance becomes a further piece of it.
    const auto [entry, is_new] = by_id.try_emplace(id, sets.size());
    if (is_new) sets.emplace_back();
    BlockSet& set = sets[entry->second];
    set.pieces.push_back(instance.get());
    set.id = id;
    for (const PreObjectPtr& clause : instance->GetSubObjects()) {
      const std::string* kind = clause->GetStringValue("KEY_type");
      if (!kind || *kind != "SET") continue;
      // Marks where this clause's entries start, so that the test for the set's own id looks at
      // this clause alone.
      const std::size_t listed = set.listed.size(), ranged = set.ranges.size();
      if (clause->GetIntValue("opt_G") != 0) {
        const auto& starts = clause->GetArray<int>("start");
        const auto& ends = clause->GetArray<int>("end");
        const auto& steps = clause->GetArray<int>("by");
        for (std::size_t at = 0; at < std::min({starts.size(), ends.size(), steps.size()}); ++at) {
          // An id above the range of int is stored as a negative number: -1294967296 is read back
          // as 3000000000. The 64-bit sum with the offset then cannot wrap.
          const std::int64_t first = static_cast<std::uint32_t>(starts[at]) + offset;
          const std::int64_t last = static_cast<std::uint32_t>(ends[at]) + offset;
          if (last >= first) set.ranges.push_back({first, last, std::max(steps[at], 1)});
        }
      } else {
        for (const ObjectRef& named : clause->GetArray<ObjectRef>("ids")) {
          // An id of 0 names no set. It has to be dropped before the offset is added, or with an
          // offset of 1000 it would pass for set 1000.
          if (named.id() != 0) set.listed.push_back(static_cast<std::uint32_t>(named.id() + offset));
        }
      }
      const bool own = std::ranges::find(set.listed.begin() + listed, set.listed.end(), id) !=
                           set.listed.end() ||
                       std::any_of(set.ranges.begin() + ranged, set.ranges.end(), [&](auto& r) {
                         // A range from 10 to 20 by 4 holds 10, 14 and 18, so set 14 names itself
                         // through it and set 16 does not.
                         return id >= r[0] && id <= r[1] && (id - r[0]) % r[2] == 0;
                       });
      // The position counts all sub-objects of this piece, those of other kinds included, and a
      // later clause does not replace the first one found.
      if (own && set.own_clause == 0)
        set.own_clause = static_cast<std::size_t>(&clause - instance->GetSubObjects().data()) + 1;
    }
  }
  if (sets.empty()) return;
  // The ranges reach the ids of sets the deck has, ascending.
  std::vector<std::uint32_t> ids;
  ids.reserve(by_id.size());
  for (const auto& [id, at] : by_id) ids.push_back(id);
  // The map yields its ids in no set order, and lower_bound below needs them ascending.
  std::ranges::sort(ids);
  std::vector<std::vector<std::size_t>> edges(sets.size());
  for (std::size_t at = 0; at < sets.size(); ++at) {
    for (const std::uint32_t id : sets[at].listed) {
      // An id that no gathered set has is dropped, since it cannot be part of a cycle.
      if (const auto found = by_id.find(id); found != by_id.end()) edges[at].push_back(found->second);
    }
    for (const auto& [first, last, step] : sets[at].ranges) {
      // Walks the ids that exist instead of the numbers in the range, so a range over millions of
      // ids costs no more than the sets it meets.
      for (auto id = std::ranges::lower_bound(ids, first); id != ids.end() && *id <= last; ++id) {
        if ((*id - first) % step == 0) edges[at].push_back(by_id.find(*id)->second);
      }
    }
  }
  const auto name_of = [&](const BlockSet& set) {
    const NOXPreObject& first = *set.pieces.front();
    std::string name = first.GetInputFullType() + "/" + std::to_string(set.id);
    if (const std::string_view title = Trim(first.GetTitle()); !title.empty())
      name.append(" (").append(title).append(")");
    return name;
  };
  const auto place_of = [&](const BlockSet& set) {
    const NOXPreObject& first = *set.pieces.front();
    return MessagePlace{.context1 = first.GetInputFullType(),
                        .fileName = model.MessageFileOf(first.GetIncludeId()),
                        .line = first.GetLine()};
  };
  for (const std::vector<std::size_t>& component : StrongComponents(edges)) {
    const BlockSet& first = sets[component.front()];
    std::string others;
    if (component.size() == 1) {
      // An edge from a set to itself still leaves it in a component of one, so only `own_clause`
      // tells it from a set without a cycle.
      if (first.own_clause == 0) continue;
      others = Printf("its own clause %zu", first.own_clause);
    }
    // "b, at line 7 of a.qrn, and c, at line 9 of a.qrn", as many as a message names.
    for (std::size_t at = 1; at < component.size(); ++at) {
      // If kNamed were 3, a component of six would name the three sets after the first and end
      // with ", and 2 more".
      const bool last = at + 1 == component.size() || at > InstanceRoll::kNamed;
      others += at == 1 ? "" : last ? ", and " : ", ";
      if (at > InstanceRoll::kNamed) {
        others += Printf("%zu more", component.size() - at);
        break;
      }
      const NOXPreObject& card = *sets[component[at]].pieces.front();
      others += name_of(sets[component[at]]) + Printf(", at line %u of ", card.GetLine()) +
                std::string(model.MessageFileOf(card.GetIncludeId()));
    }
    AddReaderMessageAt(GetQuarionReaderMessages(), kSetsAddEachOther, MessageLevel::kError,
                       place_of(first), name_of(first), others);
  }
}

}  // namespace quarion
