#include "convert/driver/kinematic_conflicts.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/core/entity_name.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/target.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A card that moves a node in a direction which another motion, or a support, holds too: the
/// card's name, what it moves ("node 7", "part 5"), the direction, what the other does ("*BOUNDARY_
/// SPC_SET 3 at line 30 of x.k fixes it"), and the two block entities.
constexpr Message kKinematicConflict{308, MessageLevel::kWarning, true};

/// The block's directions, as a motion names them and as the flags of a support stand.
constexpr std::array<std::string_view, 6> kDirections = {"X", "Y", "Z", "XX", "YY", "ZZ"};
constexpr std::array<std::string_view, 6> kDeckDirections = {
    "x", "y", "z", "rotation x", "rotation y", "rotation z"};

/// A motion of the block model, or a support, with its nodes.
struct Condition {
  Target entity;
  Source source;
  /// Ascending, as `GroupNodes` keeps them.
  const IdList* nodes;
  /// The directions that it holds, by their index in `kDirections`.
  std::vector<size_t> directions;
  double start = 0;
  double stop = 0;
  bool is_motion = false;
};

/// The nodes of the groups that the conditions name, each group's listed once: the cards of one
/// set share its group.
class GroupNodes {
 public:
  explicit GroupNodes(Conversion& conversion) : conversion_(conversion) {}
  const IdList& Of(const Target& group) {
    static const IdList kNone;
    if (!group) return kNone;
    auto [found, is_new] = lists_.try_emplace(group.GetHandle().object);
    if (is_new) {
      found->second = IsBlockGroup(group) ? GetGroupNodeIds(conversion_, group)
                                          : GetSetNodeIds(conversion_, group);
    }
    return found->second;
  }

 private:
  Conversion& conversion_;
  std::map<const void*, IdList> lists_;
};

/// The first deck card that the entity was made from; invalid for an entity of the block deck. The
/// log holds no invalid source.
Source SourceOf(Conversion& conversion, const Target& entity) {
  const std::span<const sdi::HandleRead> sources = conversion.log.SourcesOf(entity);
  return sources.empty() ? Source() : Source({&conversion.source_view(), sources.front()});
}

std::vector<Condition> ConditionsOf(Conversion& conversion, GroupNodes& groups) {
  std::vector<Condition> conditions;
  struct Motion {
    std::string_view keyword, nodes, direction, system;
  };
  constexpr Motion kMotions[] = {{"/IMPVEL", "grnod_ID", "Dir", "inputsystem"},
                                 {"/IMPACC", "grnod_ID", "Dir", "inputsystem"},
                                 {"/IMPDISP", "Gnod_id", "DIR", "inputsystem"}};
  for (const Motion& names : kMotions) {
    for (const Target& motion : conversion.Targets(names.keyword)) {
      // A final geometry (/IMPDISP/FGEO) drives every direction to a position of its own.
      if (motion.keyword() != names.keyword) continue;
      const auto direction = std::ranges::find(kDirections, motion.Text(Maybe(names.direction)));
      if (direction == kDirections.end() || motion.Id(Maybe(names.system)) != 0) continue;
      const Source source = SourceOf(conversion, motion);
      if (!source) continue;
      conditions.push_back({motion,
                            source,
                            &groups.Of(motion.Ref(names.nodes)),
                            {static_cast<size_t>(direction - kDirections.begin())},
                            motion.Real(Maybe("Tstart")),
                            motion.Real(Maybe("Tstop")),
                            true});
    }
  }
  if (conditions.empty()) return conditions;
  for (const Target& support : conversion.Targets("/BCS")) {
    if (support.Id(Maybe("skew_ID")) != 0) continue;
    std::vector<size_t> held;
    for (size_t axis = 0; axis < kDirections.size(); ++axis)
      if (support.Int(Maybe("dof" + std::to_string(axis + 1))) == 1) held.push_back(axis);
    const Source source = SourceOf(conversion, support);
    if (held.empty() || !source) continue;
    conditions.push_back(
        {support, source, &groups.Of(support.Ref("grnod_ID")), std::move(held), 0, 0, false});
  }
  return conditions;
}

/// What the deck's card moves, with how many more nodes the other holds so: the part of a rigid
/// body's motion, else the node, which the conversion may have made as the main node of a rigid
/// body that holds the card's nodes.
std::string MovedBy(Conversion& conversion, const Source& motion, uint32_t node, size_t nodes) {
  const std::string more =
      nodes > 1 ? Printf(" (and %zu more node%s)", nodes - 1, nodes > 2 ? "s" : "") : "";
  if (motion.keyword().find("_RIGID") != std::string::npos)
    return Printf("part %u, whose main node is %u%s,", motion.Id(Maybe("typeID")), node,
                  more.c_str());
  if (!conversion.HasGivenNode(node)) {
    return Printf("node %u%s, the main node of the rigid body that holds its nodes,", node,
                  more.c_str());
  }
  return Printf("node %u%s", node, more.c_str());
}

}  // namespace

void TellKinematicConflicts(Conversion& conversion) {
  GroupNodes groups(conversion);
  const std::vector<Condition> conditions = ConditionsOf(conversion, groups);
  // Each pair of cards once, by the first node that both hold in a direction and how many they
  // hold so; the nodes of each are ascending, and a pair is walked only where their directions,
  // times and ranges of ids meet.
  struct Meeting {
    uint32_t node;
    size_t direction;
    size_t nodes = 0;
  };
  std::map<std::pair<size_t, size_t>, Meeting> meetings;
  for (size_t first = 0; first < conditions.size(); ++first) {
    const Condition& one = conditions[first];
    if (!one.is_motion || one.nodes->empty()) continue;
    for (size_t second = first + 1; second < conditions.size(); ++second) {
      const Condition& other = conditions[second];
      const IdList &ours = *one.nodes, &theirs = *other.nodes;
      if (theirs.empty() || theirs.front() > ours.back() || ours.front() > theirs.back()) continue;
      if (other.is_motion && std::max(one.start, other.start) >= std::min(one.stop, other.stop))
        continue;
      // A motion holds one direction.
      const size_t direction = one.directions.front();
      if (std::ranges::find(other.directions, direction) == other.directions.end()) continue;
      Meeting meeting{0, direction, 0};
      auto at = ours.begin(), there = theirs.begin();
      while (at != ours.end() && there != theirs.end()) {
        if (*at < *there) {
          ++at;
        } else if (*there < *at) {
          ++there;
        } else {
          if (meeting.nodes++ == 0) meeting.node = *at;
          ++at, ++there;
        }
      }
      if (meeting.nodes != 0) meetings.try_emplace({first, second}, meeting);
    }
  }
  // Told at the motion, the later in the deck where both are motions; in the deck's order.
  const sdi::ModelViewRead& view = conversion.source_view();
  const auto order = [&](const Condition* condition) {
    return view.GetReadOrder(condition->source.GetHandle());
  };
  struct Told {
    const Condition* told;
    const Condition* other;
    Meeting meeting;
  };
  std::vector<Told> tellings;
  for (const auto& [pair, meeting] : meetings) {
    const Condition* told = &conditions[pair.first];
    const Condition* other = &conditions[pair.second];
    // A pair begins with a motion, as the conditions list motions first.
    if (other->is_motion && order(other) > order(told)) std::swap(told, other);
    tellings.push_back({told, other, meeting});
  }
  std::ranges::stable_sort(tellings, {}, [&](const Told& telling) {
    return std::pair(order(telling.told), order(telling.other));
  });
  // The cards of one keyword that meet those of another are told together, at the deck's first,
  // with the others by their lines, each with its node and the other card's line. A card that
  // meets several of the other keyword is named once a message: its further meetings are told
  // by the messages that follow, so that each message counts cards and names every meeting.
  const auto same_group = [](const Told& a, const Told& b) {
    return a.told->source.keyword() == b.told->source.keyword() &&
           a.other->source.keyword() == b.other->source.keyword();
  };
  std::vector<bool> is_told(tellings.size(), false);
  for (size_t first = 0; first < tellings.size(); ++first) {
    if (is_told[first]) continue;
    const auto& [told, other, meeting] = tellings[first];
    InstanceRoll roll;
    roll.SetLead(kGiversLead);
    std::vector<const Condition*> named;
    for (size_t each = first; each < tellings.size(); ++each) {
      if (is_told[each] || !same_group(tellings[first], tellings[each]) ||
          std::ranges::find(named, tellings[each].told) != named.end())
        continue;
      is_told[each] = true;
      named.push_back(tellings[each].told);
      const Told& telling = tellings[each];
      const bool rigid = telling.told->source.keyword().find("_RIGID") != std::string::npos;
      std::string detail = rigid ? Printf("part %u", telling.told->source.Id(Maybe("typeID")))
                                 : Printf("node %u", telling.meeting.node);
      if (telling.meeting.direction != meeting.direction)
        detail += Printf(" in %s", std::string(kDeckDirections[telling.meeting.direction]).c_str());
      // The other card by its line, with its file where that is another.
      const CardPlace with = conversion.PlaceOf(telling.other->source);
      detail += Printf(" and line %u", with.line);
      if (with.file != conversion.PlaceOf(telling.told->source).file) detail += " of " + with.file;
      conversion.AddToRoll(roll, telling.told->source, each == first ? std::string() : detail);
    }
    const std::string moved = MovedBy(conversion, told->source, meeting.node, meeting.nodes);
    // A rigid material's constraint at the card of its field.
    const bool by_material = !other->is_motion && other->source.keyword().starts_with("*MAT_RIGID");
    const char* field = meeting.direction < 3 ? "CON1" : "CON2";
    const CardPlace place = conversion.PlaceOf(
        other->source, by_material ? conversion.FieldLine(other->source, field) : 0);
    const std::string at = by_material ? Printf("at line %u of %s", place.line, place.file.c_str())
                                       : conversion.AtLineOf(other->source);
    const char* them = meeting.nodes > 1 ? "them" : "it";
    const std::string what =
        other->is_motion
            ? Printf("%s %s moves %s too over the same time", EntityName(other->source).c_str(),
                     at.c_str(), them)
            : Printf("%s %s holds %s fixed%s", EntityName(other->source).c_str(), at.c_str(), them,
                     by_material ? Printf(" by %s", field).c_str() : "");
    const size_t before = conversion.MessageCount();
    conversion.ReportAbout(kKinematicConflict, told->source, moved,
                           std::string(kDeckDirections[meeting.direction]), what,
                           EntityName(told->entity.keyword(), told->entity.id()),
                           EntityName(other->entity.keyword(), other->entity.id()));
    conversion.AppendRoll(before, roll);
  }
}

}  // namespace quarion::sdiD2Q
