#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/rigid_body_index.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/initial/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The last node id that a generated "every node" clause reaches.
constexpr int kLastPossibleId = 999999999;
/// The axis direction that says the axis runs through two nodes.
constexpr double kAxisThroughNodes = -999;

/// A node that a later *INITIAL_VELOCITY_NODE card gives another velocity: with the entity's name,
/// the node, its velocities, the earlier card's line and file and its velocities. The model holds
/// both, and the solver may start the node with either: an error; the nodes so given are rolled.
constexpr Message kNodeVelocityGivenAgain{375, MessageLevel::kError, true};
/// The same for a card that repeats the velocities of the earlier one: nothing changes.
constexpr Message kNodeVelocityRepeated{383, MessageLevel::kInformation, true};
/// A node that two cards of the family give other velocities, a card of another form than
/// *INITIAL_VELOCITY_NODE among them: with the later card's name, the node, what it gives the node,
/// the earlier card's name, line and file, what that gives it, and what the model does: it holds
/// both, and the solver may start the node with either, or it holds the one of the two that is no
/// velocity of zero. An error; the nodes so given are rolled.
constexpr Message kVelocityGivenTwice{385, MessageLevel::kError, true};
/// The same for two cards that give the node the same velocities: nothing changes.
constexpr Message kVelocityRepeatedByAnother{389, MessageLevel::kInformation, true};
/// A rigid body that a later *INITIAL_VELOCITY_RIGID_BODY gives a velocity again: with the later
/// card's name, its part, its velocities, the earlier card's line and file and its velocities. The
/// later card's alone reach the model; the parts so given are rolled.
constexpr Message kRigidBodyVelocityGivenAgain{380, MessageLevel::kWarning, true};
/// The same for a card that repeats the velocities of the earlier one: nothing changes.
constexpr Message kRigidBodyVelocityRepeated{377, MessageLevel::kInformation, true};

bool IsZero(const Triple& vector) { return vector.x == 0 && vector.y == 0 && vector.z == 0; }

/// What the pass knows of a rigid body when it starts, which none of its steps changes.
struct RigidBody {
  uint32_t main_node = 0;
  /// The rigid part that it was made for, if any.
  std::optional<uint32_t> part;
  /// The parts that its group lists when that group selects parts, ascending.
  IdList parts;
  /// Whether its source gives it a mass and perhaps a velocity of its own.
  bool has_inertia = false;
};

class InitialVelocityPass {
 public:
  explicit InitialVelocityPass(Conversion& conversion)
      : conversion_(conversion), index_(std::make_unique<RigidBodyIndex>(conversion)) {}

  void Run();

 private:
  /// The bodies that have a group, in the index's order, with `rigid_bodies_` filled for them on
  /// the first call. Only velocities on node sets ask, and what they ask of the bodies no earlier
  /// step of the pass changes: a model that gives none is spared reading every body, its group
  /// and its card once more.
  const std::vector<Target>& Bodies();
  void ConvertVelocityGeneration();
  void ConvertNodeVelocities();
  /// Tells each node that more than one of `cards` gives a velocity, the cards in deck order.
  void TellNodesGivenAgain(std::vector<Source> cards);
  /// Tells each node that the groups of the velocities of two cards hold, where one of the two is
  /// no *INITIAL_VELOCITY_NODE (those are told apart), by whether the two give it the same.
  void TellNodesOfTwoCards();
  void ConvertSetVelocities();
  /// Tells each rigid body whose velocity a later *INITIAL_VELOCITY_RIGID_BODY replaces: `later`
  /// and `earlier` in deck order, of one main node each.
  void TellRigidBodiesGivenAgain(const std::vector<std::pair<Source, Source>>& again);

  /// The /INIVEL/TRA or /INIVEL/ROT of a source, unless its velocity is zero. `only_node` is the
  /// node that the group holds alone when the caller has just made it so; otherwise the group is
  /// read for it.
  void CreateVelocity(const Source& source, std::string_view kind, const Triple& velocity,
                      const Target& group, uint32_t skew,
                      std::optional<uint32_t> only_node = std::nullopt);
  /// Both of a source. A source whose velocities are both zero makes none; its group is kept, to
  /// be compared with the velocities that other cards give its nodes.
  void CreateVelocities(const Source& source, const Triple& moving, const Triple& turning,
                        const Target& group, uint32_t skew,
                        std::optional<uint32_t> only_node = std::nullopt);
  uint32_t NewVelocityId(uint32_t source_id);
  /// The nodes of the group that lie in the box; invalid for a box that is not there.
  Target InBox(const Target& group, uint32_t box, const std::string& suffix);
  /// The velocity that the nodes exempted from a set's velocity are given instead, if any.
  void ConvertExemptedVelocities(const Source& source, const Target& exempted, uint32_t skew);
  /// Takes away the velocities that the bodies of these main nodes had of their own: those on a
  /// group of the main node alone.
  void RemoveOwnVelocities(const IdList& main_nodes);
  /// Adds to the group the main nodes of the rigid bodies that it touches, or takes them out. A
  /// converted set of the deck, which other cards name too, is not changed: `group` becomes a
  /// copy of it of that title, logged from `source`, which takes the clauses.
  void AdjustRigidBodiesInGroup(const Source& source, Target& group, const std::string& title,
                                std::string_view field);
  /// The nodes of a group, by which the rigid bodies that it touches are found. The bodies in its
  /// boxes, if any, are not: that is told to the source.
  IdList NodesOfGroup(const Source& source, const Target& group, std::string_view field);
  /// Whether the group may hold a node of a rigid body: it has one, or selects by boxes.
  bool MayHoldRigidBodyNodes(const Target& group);
  /// Takes the bodies that a rigid-body velocity was given to out of every other group.
  void ExcludeRigidBodyMainNodes(const IdList& main_nodes);
  /// Tells that the source names what the model lacks: a set of a kind ("part set"), a part or a
  /// box.
  void TellMissing(const Source& source, std::string_view what, uint32_t id,
                   std::string_view field);
  /// The converted set of that kind; invalid for an id that names none.
  Target ConvertedSet(uint32_t source_id, std::string_view kind) const;

  Conversion& conversion_;
  /// Of the model as the pass finds it: the pass makes no rigid body and changes no group of one.
  std::unique_ptr<RigidBodyIndex> index_;
  /// Whether the pass added clauses to a set that it did not make just then, which may be a
  /// body's group or a set that one holds.
  bool edited_sets_in_place_ = false;
  /// The node that a velocity's group holds alone, if it is such a group.
  std::optional<uint32_t> OnlyNodeOf(const Target& initial);

  /// The cards that give the nodes of a group no velocity, with that group.
  std::vector<std::pair<Source, Target>> still_;
  std::optional<std::vector<Target>> bodies_;
  boost::unordered_flat_map<uint32_t, RigidBody> rigid_bodies_;
  /// Places in `bodies_`, ascending: those of each body id, those whose group lists a part, and
  /// those made for a rigid part. A group then reads the bodies that it may concern alone, not
  /// every body of the model.
  using Places = boost::container::small_vector<uint32_t, 1>;
  boost::unordered_flat_map<uint32_t, Places> places_of_id_;
  boost::unordered_flat_map<uint32_t, Places> places_by_listed_part_;
  boost::unordered_flat_map<uint32_t, Places> places_by_rigid_part_;
  /// The main nodes of the bodies with a velocity of their own, in the order of `bodies_`.
  std::optional<IdList> own_velocity_nodes_;
  /// The velocities whose group is one node alone, by that node: the candidates for removal.
  boost::unordered_flat_map<uint32_t, boost::container::small_vector<Target, 1>>
      single_node_velocities_;
};

void InitialVelocityPass::Run() {
  for (const std::string_view keyword : {"/INIVEL/TRA", "/INIVEL/ROT"}) {
    for (const Target& initial : conversion_.Targets(keyword)) {
      if (const auto node = OnlyNodeOf(initial)) single_node_velocities_[*node].push_back(initial);
    }
  }
  ConvertVelocityGeneration();
  ConvertNodeVelocities();
  ConvertSetVelocities();
  TellNodesOfTwoCards();
  // The support pass needs the same index, unless the groups may hold other nodes by then.
  conversion_.rigid_bodies_for_supports.reset();
  if (!edited_sets_in_place_ && !index_->depends_on_set_ids())
    conversion_.rigid_bodies_for_supports = std::move(index_);
}

const std::vector<Target>& InitialVelocityPass::Bodies() {
  if (bodies_) return *bodies_;
  bodies_.emplace();
  // The index was made as the pass began, of the same bodies.
  for (const auto& [body, group] : index_->bodies()) {
    if (!group) continue;
    RigidBody& entry = rigid_bodies_[body.id()];
    bodies_->push_back(body);
    entry.main_node = body.Id("node_ID");
    if (group.Text(Maybe(At("KEY_type", 0))) == "PART") {
      entry.parts = GetListedIds(group, "PART");
      std::ranges::sort(entry.parts);
    }
    const Source origin = conversion_.OriginOf(body);
    if (origin.Has("*CONSTRAINED_NODAL_RIGID_BODY")) {
      entry.has_inertia = origin.Has("INERTIA");
      continue;
    }
    const IdList parts = GetListedIds(group, "PART");
    if (group.Count(Maybe("clausesmax")) == 1 && parts.size() == 1) {
      entry.part = parts[0];
      const Source part = conversion_.OriginOf(conversion_.FindTarget("/PART", parts[0]));
      entry.has_inertia = part.Int(Maybe("HAS_INERTIA")) != 0 || part.Has("INERTIA");
    }
  }
  // Of each body as the loop left its entry, which a later body of the same id may have redone.
  for (uint32_t place = 0; place < bodies_->size(); ++place) {
    const uint32_t id = (*bodies_)[place].id();
    const RigidBody& entry = rigid_bodies_.at(id);
    places_of_id_[id].push_back(place);
    for (const uint32_t part : entry.parts) places_by_listed_part_[part].push_back(place);
    if (entry.part) places_by_rigid_part_[*entry.part].push_back(place);
  }
  return *bodies_;
}

uint32_t InitialVelocityPass::NewVelocityId(uint32_t source_id) {
  static constexpr std::array<std::string_view, 3> kKeywords = {"/INIVEL/TRA", "/INIVEL/ROT",
                                                                "/INIVEL/AXIS"};
  const auto is_free_in = [&](std::string_view keyword) {
    return conversion_.IdIfFree(keyword, source_id) != 0;
  };
  const bool is_free = source_id != 0 && std::ranges::all_of(kKeywords, is_free_in);
  return is_free ? source_id : conversion_.GetNewId(IdGroup::kInitialVelocity);
}

void InitialVelocityPass::CreateVelocity(const Source& source, std::string_view kind,
                                         const Triple& velocity, const Target& group, uint32_t skew,
                                         std::optional<uint32_t> only_node) {
  // A velocity of zero is the state that every node starts in.
  if (IsZero(velocity)) conversion_.log.MarkUsed(source.GetHandle());
  if (IsZero(velocity) || !group) return;
  const std::string keyword = "/INIVEL/" + std::string(kind);
  const Target initial = conversion_.Convert(source, keyword, NewVelocityId(source.id()));
  initial.SetVector("Vx", "Vy", "Vz", velocity)
      .Refer("Gnod_id", group)
      .Set({{"displayname", source.title()}, {"qrn_inivel_type", kind}});
  if (skew != 0) initial.Refer("Skew_id", "/SKEW", skew);
  if (!only_node) only_node = OnlyNodeOf(initial);
  if (only_node) single_node_velocities_[*only_node].push_back(initial);
}

void InitialVelocityPass::CreateVelocities(const Source& source, const Triple& moving,
                                           const Triple& turning, const Target& group,
                                           uint32_t skew, std::optional<uint32_t> only_node) {
  CreateVelocity(source, "TRA", moving, group, skew, only_node);
  CreateVelocity(source, "ROT", turning, group, skew, only_node);
  if (IsZero(moving) && IsZero(turning) && group) still_.emplace_back(source, group);
}

std::optional<uint32_t> InitialVelocityPass::OnlyNodeOf(const Target& initial) {
  const Target group = initial.Ref("Gnod_id");
  if (!group || group.Count(Maybe("clausesmax")) != 1 ||
      group.Text(Maybe(At("KEY_type", 0))) != "NODE") {
    return std::nullopt;
  }
  const IdList nodes = GetSetNodeIds(conversion_, group);
  return nodes.size() == 1 ? std::optional(nodes[0]) : std::nullopt;
}

void InitialVelocityPass::RemoveOwnVelocities(const IdList& main_nodes) {
  for (const uint32_t main : main_nodes) {
    const auto found = single_node_velocities_.find(main);
    if (found == single_node_velocities_.end()) continue;
    // A group may have grown since; a velocity that has is no longer the body's own.
    for (const Target& initial : std::exchange(found->second, {})) {
      if (OnlyNodeOf(initial) == main) initial.Remove();
    }
  }
}

void InitialVelocityPass::TellMissing(const Source& source, std::string_view what, uint32_t id,
                                      std::string_view field) {
  conversion_.missing_cards.NoteFieldNotConverted(conversion_, source, what, id, field);
}

Target InitialVelocityPass::ConvertedSet(uint32_t source_id, std::string_view kind) const {
  // A set of the block deck serves as well.
  const auto id = FindConvertedSetId(conversion_, kind, source_id);
  if (!id) return {};
  Conversion& conversion = conversion_;
  // The look-up by the set keyword finds a collected set as well: both are sets of the model.
  const Target set = conversion.FindTarget("/SET/GENERAL", *id);
  return set ? set : FindBlockGroup(conversion, kind, *id);
}

void InitialVelocityPass::TellNodesOfTwoCards() {
  // Each velocity that a card of the deck gave (a velocity that the deck gives in the block
  // format is the analyst's own), or the group that a card gives none, and the nodes that it
  // reaches, ascending.
  struct Given {
    Target initial;
    Source card;
    Target group;
    IdList nodes;
  };
  std::vector<Given> given;
  for (const std::string_view keyword : {"/INIVEL/TRA", "/INIVEL/ROT", "/INIVEL/AXIS"}) {
    for (const Target& initial : conversion_.Targets(keyword)) {
      const Source card = conversion_.OriginOf(initial);
      if (card)
        given.push_back(
            {initial, card, initial.Ref(keyword == "/INIVEL/AXIS" ? "GRNOD_ID" : "Gnod_id"), {}});
    }
  }
  for (const auto& [card, group] : still_) given.push_back({Target(), card, group, {}});
  // The velocities of one card never meet: its exempted nodes are out of its group.
  if (std::ranges::all_of(given, [&](const Given& each) {
        return each.card.GetHandle() == given.front().card.GetHandle();
      })) {
    return;
  }
  std::ranges::stable_sort(given, [](const Given& a, const Given& b) {
    return Conversion::IsEarlierInDeck(a.card, b.card);
  });
  // The cards in deck order, each with the first of its velocities in `given`, which follow one
  // another.
  std::vector<Source> cards;
  std::vector<uint32_t> first_velocity, card_of(given.size());
  for (uint32_t at = 0; at < given.size(); ++at) {
    if (cards.empty() || cards.back().GetHandle() != given[at].card.GetHandle()) {
      cards.push_back(given[at].card);
      first_velocity.push_back(at);
    }
    card_of[at] = static_cast<uint32_t>(cards.size() - 1);
  }
  first_velocity.push_back(static_cast<uint32_t>(given.size()));

  // A node that a card reaches after another, each by its place in `cards`: a velocity over every
  // node of a large model may meet another on all of them. A node is compared with the last card
  // that reached it before.
  struct Met {
    uint32_t node, later, earlier;
  };
  std::vector<Met> met;
  boost::unordered_flat_map<uint32_t, uint32_t> last_card;
  for (uint32_t at = 0; at < given.size(); ++at) {
    Given& velocity = given[at];
    if (!velocity.group) continue;
    velocity.nodes = GetSetNodeIds(conversion_, velocity.group);
    const uint32_t card = card_of[at];
    const bool is_node_card = cards[card].Has("*INITIAL_VELOCITY_NODE");
    for (const uint32_t node : velocity.nodes) {
      const auto [last, is_new] = last_card.try_emplace(node, card);
      if (is_new || last->second == card) continue;
      const uint32_t earlier = std::exchange(last->second, card);
      // Two node cards are told apart, by what each gives.
      if (is_node_card && cards[earlier].Has("*INITIAL_VELOCITY_NODE")) continue;
      met.push_back({node, card, earlier});
    }
  }
  if (met.empty()) return;

  // What a card gives a node: a translation, a rotation and a turn about an axis, each where the
  // card made one that reaches the node; none of a kind stands for a velocity of zero, which the
  // card gives as well.
  struct Velocities {
    std::array<const Given*, 3> of{};
  };
  const auto velocities_of = [&](uint32_t card, uint32_t node) {
    Velocities velocities;
    for (uint32_t at = first_velocity[card]; at < first_velocity[card + 1]; ++at) {
      const Given& velocity = given[at];
      if (!velocity.initial || !std::ranges::binary_search(velocity.nodes, node)) continue;
      const std::string_view keyword = velocity.initial.keyword();
      velocities.of[keyword == "/INIVEL/TRA" ? 0 : keyword == "/INIVEL/ROT" ? 1 : 2] = &velocity;
    }
    return velocities;
  };
  // A turn about an axis is compared by the card that gives it, whose frame is one of its own.
  static constexpr std::array<std::string_view, 10> kTurnFields = {
      "OMEGA", "VX", "VY", "VZ", "XC", "YC", "ZC", "LSD_NX", "LSD_NY", "LSD_NZ"};
  const auto is_same = [](const Given* a, const Given* b) {
    if (a == nullptr || b == nullptr) return a == b;
    if (a->initial.keyword() == "/INIVEL/AXIS") {
      return a->card.Id(Maybe("ICID")) == b->card.Id(Maybe("ICID")) &&
             std::ranges::all_of(kTurnFields, [&](std::string_view field) {
               return a->card.Real(Maybe(Key(field))) == b->card.Real(Maybe(Key(field)));
             });
    }
    return a->initial.Id(Maybe("Skew_id")) == b->initial.Id(Maybe("Skew_id")) &&
           std::ranges::all_of(std::array{"Vx", "Vy", "Vz"}, [&](const char* field) {
             return a->initial.Real(field) == b->initial.Real(field);
           });
  };
  // A turn of no speed about its axis gives the node its card's translation alone, in the global
  // frame where its card names no system: as a translation card's.
  const auto is_plain_translation = [](const Given* turn) {
    return turn != nullptr && turn->card.Real(Maybe("OMEGA")) == 0 &&
           turn->card.Int(Maybe("ICID")) == 0;
  };
  const auto turn_of = [&](const Velocities& velocities) {
    return is_plain_translation(velocities.of[2]) ? nullptr : velocities.of[2];
  };
  // The translation and its skew; none is a translation of zero.
  const auto translation_of = [&](const Velocities& velocities) {
    std::array<double, 4> translation{};
    if (const Given* given = velocities.of[0]) {
      translation = {given->initial.Real("Vx"), given->initial.Real("Vy"),
                     given->initial.Real("Vz"),
                     static_cast<double>(given->initial.Id(Maybe("Skew_id")))};
    } else if (const Given* turn = velocities.of[2]; is_plain_translation(turn)) {
      translation = {turn->card.Real("VX"), turn->card.Real("VY"), turn->card.Real("VZ"), 0};
    }
    return translation;
  };
  const auto text = [](const Velocities& velocities) {
    std::string text;
    const auto vector = [](const Given* given, std::array<const char*, 3> fields) {
      if (given == nullptr) return std::string("0, 0, 0");
      return Printf("%g, %g, %g", given->initial.Real(fields[0]), given->initial.Real(fields[1]),
                    given->initial.Real(fields[2]));
    };
    if (const Given* turn = velocities.of[2]) {
      const Source& card = turn->card;
      text = Printf("a turn of %g about the axis of its card and the velocity (%g, %g, %g)",
                    card.Real("OMEGA"), card.Real("VX"), card.Real("VY"), card.Real("VZ"));
    }
    if (velocities.of[0] != nullptr || velocities.of[1] != nullptr || text.empty()) {
      if (!text.empty()) text += ", and ";
      text += Printf("the velocity (%s) and the rotation (%s)",
                     vector(velocities.of[0], {"Vx", "Vy", "Vz"}).c_str(),
                     vector(velocities.of[1], {"Vx", "Vy", "Vz"}).c_str());
    }
    for (const Given* given : {velocities.of[0], velocities.of[1]}) {
      if (given == nullptr) continue;
      if (const uint32_t system = given->card.Id(Maybe("ICID")); system != 0) {
        text += Printf(" in the system %u", system);
        break;
      }
    }
    return text;
  };

  // Each node once for each outcome, at the first pair of cards that gives it.
  struct Told {
    bool changed = false, repeated = false;
  };
  boost::unordered_flat_map<uint32_t, Told> told;
  std::vector<Met> changed, repeated;
  for (const Met& each : met) {
    const Velocities later = velocities_of(each.later, each.node);
    const Velocities earlier = velocities_of(each.earlier, each.node);
    const bool same = is_same(later.of[1], earlier.of[1]) &&
                      is_same(turn_of(later), turn_of(earlier)) &&
                      translation_of(later) == translation_of(earlier);
    Told& node = told[each.node];
    bool& is_told = same ? node.repeated : node.changed;
    if (std::exchange(is_told, true)) continue;
    (same ? repeated : changed).push_back(each);
  }
  std::vector<CardPlace> places(cards.size());
  for (uint32_t at = 0; at < cards.size(); ++at) places[at] = conversion_.PlaceOf(cards[at]);
  for (const auto& [list, message] :
       {std::pair{&changed, kVelocityGivenTwice}, {&repeated, kVelocityRepeatedByAnother}}) {
    if (list->empty()) continue;
    // The nodes in the order of their later card.
    std::ranges::stable_sort(*list, [](const Met& a, const Met& b) { return a.later < b.later; });
    InstanceRoll roll;
    roll.SetLead(list == &changed ? " %d nodes are given two velocities so:"
                                  : " %d nodes are given the same velocities again so:");
    for (const Met& each : *list) {
      if (roll.IsFull()) {
        roll.Count();
        continue;
      }
      roll.Add(each.node, places[each.later].file, places[each.later].line);
    }
    const Met& lead = list->front();
    const CardPlace& first = places[lead.earlier];
    const std::string earlier_place = Printf("line %u of %s", first.line, first.file.c_str());
    const size_t before = conversion_.MessageCount();
    if (list == &changed) {
      const Velocities later = velocities_of(lead.later, lead.node);
      const Velocities earlier = velocities_of(lead.earlier, lead.node);
      const auto is_still = [](const Velocities& velocities) {
        return std::ranges::all_of(velocities.of, [](const Given* each) { return !each; });
      };
      // A card of no velocity makes nothing, and the node keeps the other's alone.
      const char* model = is_still(later) || is_still(earlier)
                              ? "a velocity of zero makes nothing in the model, which starts the "
                                "node with the other card's alone, where LS-DYNA may take the "
                                "zero one"
                              : "the model gives the node both velocities, and the solver may "
                                "start it with one that LS-DYNA does not take";
      conversion_.ReportAboutAt(0, message, cards[lead.later], static_cast<int>(lead.node),
                                text(later), EntityName(cards[lead.earlier]), earlier_place,
                                text(earlier), model);
    } else {
      conversion_.ReportAboutAt(0, message, cards[lead.later], static_cast<int>(lead.node),
                                text(velocities_of(lead.later, lead.node)),
                                EntityName(cards[lead.earlier]), earlier_place);
    }
    conversion_.AppendRoll(before, roll);
  }
}

// ---- *INITIAL_VELOCITY_GENERATION

/// The unit axes of the system of a velocity: the global ones, those of a fixed skew, or those
/// that the nodes of a moving skew have at the start, as the solver places them in the frame of
/// the include `within`, which holds the velocity's card. Zero for a system that does not exist.
Frame SystemAxes(Conversion& conversion, uint32_t system, uint32_t within) {
  Frame axes;
  if (system == 0) {
    axes.x = {1, 0, 0};
    axes.y = {0, 1, 0};
    axes.z = {0, 0, 1};
    return axes;
  }
  // Fixed and moving skews share their ids: a lookup by either finds whichever has the id.
  const Target skew = conversion.FindTarget("/SKEW/FIX", conversion.ConvertedSystemId(system));
  if (skew && skew.keyword() == "/SKEW/FIX") {
    const Target& fixed = skew;
    // The skew turns with the include of its system.
    const Source origin = conversion.OriginOf(fixed);
    const auto turned = [&](const Triple& direction) {
      return origin ? PlacedDirection(conversion, direction, origin.GetIncludeId(), within)
                    : direction;
    };
    const Triple y = turned(fixed.Vector("X1", "Y1", "Z1")),
                 z = NormalizeVector(turned(fixed.Vector("X2", "Y2", "Z2")));
    axes.x = NormalizeVector(CrossProduct(y, z));
    axes.y = CrossProduct(z, axes.x);
    axes.z = z;
    // The solver completes the skew's x axis where it has moved the y and z axes.
    return HeldByFile(conversion, axes, within, CompletedAxis::kX);
  }
  if (skew && skew.keyword() == "/SKEW/MOV") {
    const Target& moving = skew;
    const auto at = [&](const char* node) {
      const uint32_t id = moving.Id(node);
      if (const auto placed = PlacedNodePosition(conversion, id, within)) return *placed;
      // A node that the conversion made.
      return conversion.FindTarget("/NODE", id).position();
    };
    const Triple origin = at("N1");
    const Triple along = NormalizeVector(at("N2") - origin);
    const Triple third = NormalizeVector(CrossProduct(along, at("N3") - origin));
    const Triple next = CrossProduct(third, along);
    const std::string direction = moving.Text("DIR");
    if (direction == "Y") {
      axes.x = third, axes.y = along, axes.z = next;
    } else if (direction == "Z") {
      axes.x = next, axes.y = third, axes.z = along;
    } else {
      axes.x = along, axes.y = next, axes.z = third;
    }
    // As the solver builds it of the nodes that it has moved.
    return HeldByFile(conversion, axes, within,
                      direction == "Y"   ? CompletedAxis::kX
                      : direction == "Z" ? CompletedAxis::kY
                                         : CompletedAxis::kZ);
  }
  return axes;
}

void InitialVelocityPass::ConvertVelocityGeneration() {
  for (const Source& source : conversion_.SourcesOfFamily("*INITIAL_VELOCITY_GENERATION")) {
    if (source.Has("START")) continue;
    // A system that the deck lacks has no axes to give the velocities: told, and none made.
    if (!HasConvertedSystem(conversion_, source, source.Id("ICID"), "ICID")) continue;
    const uint32_t id = source.id();
    const std::string suffix = std::to_string(id);
    // A set that is named but not there gives the velocity to no node; none named, to all.
    const int of = source.Int("STYP");
    // LS-DYNA takes a part set (1), a part (2) or a node set (3): any other kind names no nodes,
    // and a velocity without a group would go to every node.
    if (of < 0 || of > 3) {
      conversion_.missing_cards.NoteBecause(
          conversion_, source,
          "STYP %d is none of the kinds of ID that LS-DYNA takes (1 a part "
          "set, 2 a part, 3 a node set), and names no nodes to give the velocity",
          of);
      continue;
    }
    const uint32_t named = static_cast<uint32_t>(std::max(0, source.Int("ID")));
    Target group;
    bool created = false;
    conversion_.SetCurrentInclude(source);
    const auto all_nodes = [&](const std::string& title) {
      created = true;
      return SetBuilder(conversion_, title).AddAll().set();
    };
    if (of == 0 || ((of == 1 || of == 3) && named == 0)) {
      group = all_nodes(of == 1 ? "ALL_NODE_SET_GENERAL_INIVEL_GEN" + suffix
                                : "ALL_NODE_SET_GENERAL_INIVEL_GEN");
    } else if (of == 1 || of == 3) {
      group = ConvertedSet(named, of == 1 ? "*SET_PART" : "*SET_NODE");
      if (!group) {
        TellMissing(source, of == 1 ? "part set" : "node set", named, "ID");
        continue;
      }
      // A group of parts of the block deck is no group of nodes: it goes in as a set of its parts.
      if (of == 1 && IsBlockGroup(group)) {
        created = true;
        const SetUser user{source, kBoxesNotTaken, "the velocity takes", "ID"};
        group = SetBuilder(conversion_, "SET_GENERAL_INIVEL_GEN_" + suffix)
                    .Add("PART", GetSetPartIds(conversion_, group, user))
                    .set();
      }
    } else if (of == 2) {
      if (named == 0) {
        group = all_nodes("ALL_NODE_SET_GENERAL_INIVEL_GEN" + suffix);
      } else {
        const Target part = conversion_.ConvertedPart(named);
        // A nodal rigid body, which LS-DYNA numbers among the parts, gives the nodes of its set,
        // to whose body the group then gives the velocity, as to a rigid part's.
        const Target nodal = part ? Target() : BodyOfNodalRigidBody(conversion_, named);
        const Target nodal_set = nodal ? nodal.Ref("grnd_ID") : Target();
        if (!part && !nodal_set) {
          TellMissing(source, "part", named, "ID");
          continue;
        }
        created = true;
        SetBuilder builder(conversion_, "SET_GENERAL_INIVEL_GEN_" + suffix);
        if (part) {
          // With the copies that the force scales of its discrete elements gave some of them.
          builder.Add("PART", conversion_.ConvertedPartIds({named}));
        } else {
          builder.Add("SET", {nodal_set.id()});
        }
        group = builder.set();
      }
    }

    const Target initial = conversion_.Convert(source, "/INIVEL/AXIS", NewVelocityId(id));
    if (!initial) continue;
    initial.Set({{"displayname", source.title()}, {"DIR", "Z"}, {"VR", source.Real("OMEGA")}});
    const Frame system = SystemAxes(conversion_, source.Id("ICID"), source.GetIncludeId());
    const Triple axis = source.Vector("LSD_NX", "LSD_NY", "LSD_NZ");
    Frame frame;
    frame.origin = source.Vector("XC", "YC", "ZC");
    if (IsZero(axis)) {
      // No axis of its own: only the translation remains.
      initial.Set("VR", 0.0);
      frame.z = system.z;
      frame.y = NormalizeVector(CrossProduct(system.z, system.x));
    } else {
      if (axis.x == kAxisThroughNodes) {
        // The nodes are given as numbers; one that the deck lacks is told by its field, and
        // stands at the origin, as before; so does a blank one, which names no node.
        const auto at = [&](double given, const char* field) {
          const auto node = static_cast<uint32_t>(std::max(0.0, given));
          // A node of the deck or of the block deck, where the solver places it in the frame of
          // the card's include, which holds the frame of the velocity.
          const std::optional<Triple> found =
              PlacedNodePosition(conversion_, node, source.GetIncludeId());
          if (!found && node != 0)
            conversion_.missing_cards.NoteField(conversion_, source, "node", node, field);
          if (node == 0) {
            conversion_.missing_cards.NoteWith(
                conversion_, source, DeckFieldName(source, field), 0,
                "it names no node, where an axis through two nodes (NX -999) takes one: the "
                "axis of the /INIVEL runs through the origin in its place",
                kFieldLostChangesModel);
          }
          return found.value_or(Triple());
        };
        frame.origin = at(axis.y, "LSD_NY");
        frame.z = NormalizeVector(at(axis.z, "LSD_NZ") - frame.origin);
      } else {
        // The direction is given in the system of the velocity, the point of the axis globally.
        frame.z = NormalizeVector(system.ToGlobalVector(axis));
      }
      frame.y = CrossProduct(frame.z, system.x);
      if (frame.y == Triple()) frame.y = CrossProduct(frame.z, system.z);
      frame.y = NormalizeVector(frame.y);
    }
    frame.x = NormalizeVector(CrossProduct(frame.y, frame.z));
    // The solver completes the frame's x axis where it has moved the y and z axes.
    frame = HeldByFile(conversion_, frame, source.GetIncludeId(), CompletedAxis::kX);

    const std::string title = "FRAME_FIX_INIVEL_GEN_" + suffix;
    const Target fixed =
        conversion_.Create("/FRAME/FIX", title, conversion_.GetNewId(IdGroup::kSkew));
    if (fixed) {
      // Made for the card alone, it goes with the velocity where that is left out.
      SetFixedFrame(fixed, frame, title).LogFrom(source);
      const Triple global = system.ToGlobalVector(source.Vector("VX", "VY", "VZ"));
      initial
          .Set({{"Vxt", DotProduct(frame.x, global)},
                {"Vyt", DotProduct(frame.y, global)},
                {"Vzt", DotProduct(frame.z, global)}})
          .Refer("inputsystem", fixed);
    }
    if (!group) continue;
    if (created) group.LogFrom(source);
    AdjustRigidBodiesInGroup(source, group, "SET_GENERAL_INIVEL_GEN_" + suffix, "ID");
    initial.Refer("GRNOD_ID", group);
  }
}

// ---- *INITIAL_VELOCITY_NODE and *INITIAL_VELOCITY

void InitialVelocityPass::ConvertNodeVelocities() {
  std::vector<Source> converted;
  for (const Source& source : conversion_.SourcesOfFamily("*INITIAL_VELOCITY_NODE")) {
    const uint32_t node = source.Id("NID");
    // A blank NID names no node, and is told so.
    if (!HasNamedNode(conversion_, source, node, "NID")) continue;
    const uint32_t system = source.Id("ICID");
    if (!HasConvertedSystem(conversion_, source, system, "ICID")) continue;
    converted.push_back(source);
    conversion_.SetCurrentInclude(source);
    SetBuilder group(conversion_, "SET_GEN_INIVEL_NODE_" + std::to_string(source.id()));
    group.Add("NODE", {node});
    // The velocities are in the node's own system when it names one, as those of a set are.
    const uint32_t skew = conversion_.ConvertedSystemId(system);
    CreateVelocities(source, source.Vector("VX", "VY", "VZ"), source.Vector("VXR", "VYR", "VZR"),
                     group.set(), skew, node);
    // The bodies of the node move with it, and give up velocities of their own.
    IdList main_nodes;
    for (const Target& body : index_->BodiesOf(node)) {
      if (const uint32_t main = body.Id("node_ID")) main_nodes.push_back(main);
    }
    if (main_nodes.empty()) continue;
    group.Add("NODE", main_nodes);
    RemoveOwnVelocities(main_nodes);
  }
  TellNodesGivenAgain(std::move(converted));
}

void InitialVelocityPass::TellNodesGivenAgain(std::vector<Source> cards) {
  if (cards.size() < 2) return;
  struct Again {
    Source later, earlier;
  };
  // The passes walk the cards by id; the deck's order says which card comes later.
  std::ranges::stable_sort(
      cards, [](const Source& a, const Source& b) { return Conversion::IsEarlierInDeck(a, b); });
  std::unordered_map<uint32_t, Source> given_by;
  std::vector<Again> changed, repeated;
  const auto velocities = [](const Source& card) {
    return std::pair{card.Vector("VX", "VY", "VZ"), card.Vector("VXR", "VYR", "VZR")};
  };
  for (const Source& card : cards) {
    const auto [found, is_new] = given_by.try_emplace(card.Id("NID"), card);
    if (is_new) continue;
    const Source earlier = std::exchange(found->second, card);
    const bool is_same =
        velocities(earlier) == velocities(card) && earlier.Id("ICID") == card.Id("ICID");
    (is_same ? repeated : changed).push_back({card, earlier});
  }
  const auto text = [](const Triple& p) { return Printf("%g, %g, %g", p.x, p.y, p.z); };
  for (const auto& [list, message] :
       {std::pair{&changed, kNodeVelocityGivenAgain}, {&repeated, kNodeVelocityRepeated}}) {
    if (list->empty()) continue;
    InstanceRoll roll;
    roll.SetLead(" %d nodes are given again:");
    for (const Again& again : *list) {
      const CardPlace place = conversion_.PlaceOf(again.later);
      roll.Add(again.later.Id("NID"), place.file, place.line);
    }
    const Again& lead = list->front();
    const CardPlace first = conversion_.PlaceOf(lead.earlier);
    const std::string earlier = Printf("line %u of %s", first.line, first.file.c_str());
    const int node = static_cast<int>(lead.later.Id("NID"));
    const size_t before = conversion_.MessageCount();
    if (list == &changed) {
      const auto [moving, turning] = velocities(lead.later);
      const auto [was_moving, was_turning] = velocities(lead.earlier);
      conversion_.ReportAboutAt(0, message, lead.later, node, text(moving), text(turning), earlier,
                                text(was_moving), text(was_turning));
    } else {
      conversion_.ReportAboutAt(0, message, lead.later, node, earlier);
    }
    conversion_.AppendRoll(before, roll);
  }
}

void InitialVelocityPass::ConvertSetVelocities() {
  IdList given_to_bodies;
  // The card that gave each main node its velocity, and the cards that a later one replaced.
  std::unordered_map<uint32_t, Source> body_given_by;
  std::vector<std::pair<Source, Source>> bodies_given_again;
  for (const Source& source : conversion_.SourcesOfFamily("*INITIAL_VELOCITY")) {
    if (source.HasAny({"NODE", "GENERATION"})) continue;
    if (!HasConvertedSystem(conversion_, source, source.Id(Maybe("ICID")), "ICID")) continue;
    const std::string suffix = std::to_string(source.id());
    conversion_.SetCurrentInclude(source);
    Target group;
    if (source.Has("RIGID")) {
      const uint32_t part_id = source.Id("PID");
      if (!HasNamedRigidPart(conversion_, source, part_id, "PID")) continue;
      const auto found = conversion_.renumbering.rigid_body_main_nodes.find(part_id);
      // A part that is no rigid body gets nothing.
      if (found == conversion_.renumbering.rigid_body_main_nodes.end() || found->second == 0) {
        conversion_.missing_cards.NoteBecause(conversion_, source, "PID names part %u, which is %s",
                                              part_id, WhyNoRigidBody(conversion_, part_id));
        continue;
      }
      const uint32_t main = found->second;
      given_to_bodies.push_back(main);
      // A later card takes away the velocity of an earlier one on the same body.
      if (const auto [earlier, is_new] = body_given_by.try_emplace(main, source); !is_new)
        bodies_given_again.emplace_back(source, std::exchange(earlier->second, source));
      group = SetBuilder(conversion_, "SET_GEN_INIVEL_RBODY" + suffix).Add("NODE", {main}).set();
      RemoveOwnVelocities({main});
    } else {
      const uint32_t included = source.Id("NSID"), exempted = source.Id("NSIDEX");
      const Target nodes = included != 0 ? ConvertedSet(included, "*SET_NODE") : Target();
      const Target others = exempted != 0 ? ConvertedSet(exempted, "*SET_NODE") : Target();
      // A set that is named but not there gives the velocity to no node; none named, to all.
      if ((included != 0 && !nodes) || (exempted != 0 && !others)) {
        const bool of_included = included != 0 && !nodes;
        TellMissing(source, "node set", of_included ? included : exempted,
                    of_included ? "NSID" : "NSIDEX");
        continue;
      }
      if (nodes && !others) {
        group = nodes;
      } else if (others) {
        SetBuilder builder(conversion_, "NODE_SET_GEN_INIVEL_" + suffix);
        if (nodes) {
          builder.Add("SET", {nodes.id()});
        } else {
          builder.AddRanges("NODE", {1}, {kLastPossibleId}, {1});
        }
        builder.Remove("SET", {others.id()});
        // Bodies that share a node with the exempted ones keep still with them.
        const IdList main_nodes = index_->MainNodesOf(NodesOfGroup(source, others, "NSIDEX"));
        if (!main_nodes.empty()) builder.Remove("NODE", main_nodes);
        group = builder.set();
      } else {
        group = SetBuilder(conversion_, "ALL_NODE_SET_GEN_INIVEL_" + suffix).AddAll().set();
      }
    }
    bool may_hold_bodies = true;
    if (const uint32_t box = source.Id(Maybe("BOXID")); box != 0 && !source.Has("RIGID")) {
      // A group that holds no node of a rigid body holds none inside the box either, so what the
      // box holds does not matter to the bodies.
      may_hold_bodies = MayHoldRigidBodyNodes(group);
      group = InBox(group, box, suffix);
      if (!group) {
        TellMissing(source, "box", box, "BOXID");
        continue;
      }
    }
    // The group is settled before the velocities refer to it.
    if (!source.Has("RIGID") && may_hold_bodies)
      AdjustRigidBodiesInGroup(source, group, "NODE_SET_GEN_INIVEL_" + suffix, "NSID");
    const uint32_t skew = conversion_.ConvertedSystemId(source.Id("ICID"));
    CreateVelocities(source, source.Vector("VX", "VY", "VZ"), source.Vector("VXR", "VYR", "VZR"),
                     group, skew);
    if (source.Has("RIGID")) continue;
    if (const uint32_t exempted = source.Id("NSIDEX"); exempted != 0) {
      ConvertExemptedVelocities(source, ConvertedSet(exempted, "*SET_NODE"), skew);
    }
  }
  if (!given_to_bodies.empty()) ExcludeRigidBodyMainNodes(given_to_bodies);
  if (!bodies_given_again.empty()) TellRigidBodiesGivenAgain(bodies_given_again);
}

void InitialVelocityPass::TellRigidBodiesGivenAgain(
    const std::vector<std::pair<Source, Source>>& again) {
  // The family's cards of one keyword come in the deck's order, so the later card is the one kept.
  const auto velocities = [](const Source& card) {
    return std::tuple{card.Vector("VX", "VY", "VZ"), card.Vector("VXR", "VYR", "VZR"),
                      card.Id("ICID")};
  };
  std::vector<std::pair<Source, Source>> changed, repeated;
  for (const auto& pair : again)
    (velocities(pair.first) == velocities(pair.second) ? repeated : changed).push_back(pair);
  const auto text = [](const Triple& p) { return Printf("%g, %g, %g", p.x, p.y, p.z); };
  for (const auto& [list, message] : {std::pair{&changed, kRigidBodyVelocityGivenAgain},
                                      {&repeated, kRigidBodyVelocityRepeated}}) {
    if (list->empty()) continue;
    InstanceRoll roll;
    roll.SetLead(" %d parts are given again:");
    for (const auto& [later, earlier] : *list) {
      const CardPlace place = conversion_.PlaceOf(later);
      roll.Add(later.Id("PID"), place.file, place.line);
    }
    const auto& [later, earlier] = list->front();
    const CardPlace first = conversion_.PlaceOf(earlier);
    const std::string earlier_place = Printf("line %u of %s", first.line, first.file.c_str());
    const int part = static_cast<int>(later.Id("PID"));
    const size_t before = conversion_.MessageCount();
    if (list == &changed) {
      conversion_.ReportAboutAt(0, message, later, part, text(later.Vector("VX", "VY", "VZ")),
                                text(later.Vector("VXR", "VYR", "VZR")), earlier_place,
                                text(earlier.Vector("VX", "VY", "VZ")),
                                text(earlier.Vector("VXR", "VYR", "VZR")));
    } else {
      conversion_.ReportAboutAt(0, message, later, part, earlier_place);
    }
    conversion_.AppendRoll(before, roll);
  }
}

Target InitialVelocityPass::InBox(const Target& group, uint32_t box, const std::string& suffix) {
  // A box that the box pass did not make would give the velocity to every node of the group.
  if (!conversion_.FindTarget("/BOX", box)) return {};
  const Target inside =
      SetBuilder(conversion_, "SET_GENERAL_BOX " + std::to_string(box)).Add("BOX", {box}).set();
  return SetBuilder(conversion_, "NODE_SET_GEN_INIVEL_BOX_" + suffix)
      .Add("SET", {group.id()})
      .Add("SET", {inside.id()})
      .With("opt_I")
      .set();
}

void InitialVelocityPass::ConvertExemptedVelocities(const Source& source, const Target& exempted,
                                                    uint32_t skew) {
  const Triple moving = source.Vector("VXE", "VYE", "VZE"),
               turning = source.Vector("VXRE", "VYRE", "VZRE");
  if (!exempted) return;
  // The exempted nodes are held still: nothing to make, but to compare with other cards.
  if (IsZero(moving) && IsZero(turning)) {
    still_.emplace_back(source, exempted);
    return;
  }
  // A group of its own, so that the bodies it takes in are not added to the exempted set itself.
  Target group =
      SetBuilder(conversion_, "NODE_SET_GEN_INIVEL_EXEMPTED_" + std::to_string(source.id()))
          .Add("SET", {exempted.id()})
          .set();
  AdjustRigidBodiesInGroup(source, group, {}, "NSIDEX");
  CreateVelocities(source, moving, turning, group, skew);
}

// ---- Rigid bodies in node groups

bool InitialVelocityPass::MayHoldRigidBodyNodes(const Target& group) {
  if (Bodies().empty()) return false;
  if (SelectsByBox(conversion_, group)) return true;
  return !index_->MainNodesOf(GetSetNodeIds(conversion_, group)).empty();
}

IdList InitialVelocityPass::NodesOfGroup(const Source& source, const Target& group,
                                         std::string_view field) {
  if (Bodies().empty()) return GetSetNodeIds(conversion_, group);
  return GetSetNodeIds(conversion_, group,
                       {source, kBoxesNotTaken, "the velocity of its rigid bodies takes", field});
}

void InitialVelocityPass::AdjustRigidBodiesInGroup(const Source& source, Target& group,
                                                   const std::string& title,
                                                   std::string_view field) {
  // A group of the block deck that holds no node of the model touches no body: the velocity on it
  // acts on nothing, and is left out at the end, as where the deck has no rigid body.
  if (IsBlockGroupOfLackingNodes(conversion_, group)) return;
  const int keep_own = source.Int("IRIGID");
  const size_t clauses = group.Count(Maybe("clausesmax"));
  const bool starts_with_all = group.Text(Maybe(At("KEY_type", 0))) == "ALL";
  const uint32_t group_id = group.id();
  std::optional<SetBuilder> edited;
  const auto builder = [&]() -> SetBuilder& {
    if (!edited) {
      const Target given = group;
      group = OwnSet(conversion_, group, title, source);
      if (group.GetHandle().object == given.GetHandle().object) edited_sets_in_place_ = true;
      edited.emplace(group);
    }
    return *edited;
  };
  if (clauses == 1 && starts_with_all) {
    // Every node is in the group: only the bodies with velocities of their own are in question.
    if (!own_velocity_nodes_) {
      own_velocity_nodes_.emplace();
      for (const Target& body : Bodies()) {
        const RigidBody& entry = rigid_bodies_.at(body.id());
        if (entry.has_inertia && entry.main_node != 0)
          own_velocity_nodes_->push_back(entry.main_node);
      }
    }
    const IdList& own = *own_velocity_nodes_;
    if (own.empty()) return;
    if (keep_own == 0) {
      builder().Remove("NODE", own);
    } else {
      RemoveOwnVelocities(own);
    }
    return;
  }
  const IdList members = NodesOfGroup(source, group, field);
  // A main node that the group names already, to take it in or to leave it out, stays as the
  // group has it: so a group that an earlier velocity extended, or one that leaves out the bodies
  // of exempted nodes, is not changed again.
  IdList decided = GetListedIds(group, "NODE");
  std::ranges::sort(decided);
  const auto is_member = [&](uint32_t node) { return std::ranges::binary_search(members, node); };
  const IdList removed_parts = starts_with_all ? GetSetDeletedPartIds(group) : IdList();
  std::unordered_map<uint32_t, bool> touched;
  for (const uint32_t node : members) {
    for (const Target& body : index_->BodiesOf(node)) touched[body.id()] = true;
  }
  // A group of parts takes in the bodies of its own parts, not those of parts that merely share
  // nodes with them.
  const bool of_parts = group.Text(Maybe(At("KEY_type", 0))) == "PART";
  const IdList group_parts = of_parts ? GetSetPartIds(conversion_, group) : IdList();
  const auto touches = [&](const Target& body, const RigidBody& entry) {
    if (!of_parts || entry.parts.empty()) return touched.contains(body.id());
    return std::ranges::any_of(
        entry.parts, [&](uint32_t part) { return std::ranges::binary_search(group_parts, part); });
  };
  // A body that none of these names is not touched, not excluded, and so left as it is.
  std::vector<uint32_t> candidates;
  const auto take = [&](const auto& places, uint32_t key) {
    if (const auto found = places.find(key); found != places.end()) {
      candidates.insert(candidates.end(), found->second.begin(), found->second.end());
    }
  };
  for (const auto& [id, is_touched] : touched) take(places_of_id_, id);
  for (const uint32_t part : group_parts) take(places_by_listed_part_, part);
  for (const uint32_t part : removed_parts) take(places_by_rigid_part_, part);
  std::ranges::sort(candidates);
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  IdList plain, own, excluded;
  for (const uint32_t place : candidates) {
    const Target& body = (*bodies_)[place];
    const RigidBody& entry = rigid_bodies_.at(body.id());
    if (entry.main_node == 0) continue;
    // A body over every node leaves its main node out of its own group, which decides nothing.
    if (body.Id("grnd_ID") != group_id && std::ranges::binary_search(decided, entry.main_node)) {
      continue;
    }
    if (entry.part && std::ranges::find(removed_parts, *entry.part) != removed_parts.end()) {
      excluded.push_back(entry.main_node);
      continue;
    }
    if (!touches(body, entry)) continue;
    (entry.has_inertia ? own : plain).push_back(entry.main_node);
  }
  const auto outside = [&](IdList nodes) {
    std::erase_if(nodes, is_member);
    return nodes;
  };
  if (const IdList added = outside(plain); !added.empty()) builder().Add("NODE", added);
  if (!own.empty()) {
    if (keep_own == 0) {
      builder().Remove("NODE", own);
    } else {
      if (const IdList added = outside(own); !added.empty()) builder().Add("NODE", added);
      RemoveOwnVelocities(own);
    }
  }
  if (!excluded.empty()) builder().Remove("NODE", excluded);
}

void InitialVelocityPass::ExcludeRigidBodyMainNodes(const IdList& main_nodes) {
  // Each group takes the clause once, however many velocities share it; a set of the deck is
  // replaced by a copy of its own, which the velocities on it share.
  // The groups of velocities that the deck gives in the block format may be edited in place.
  edited_sets_in_place_ = true;
  std::unordered_map<uint32_t, Target> copies;
  std::unordered_set<uint32_t> excluded;
  for (const std::string_view keyword : {"/INIVEL/TRA", "/INIVEL/ROT", "/INIVEL/AXIS"}) {
    const Key attribute = keyword == "/INIVEL/AXIS" ? "GRNOD_ID" : "Gnod_id";
    for (const Target& initial : conversion_.Targets(keyword)) {
      Target group = initial.Ref(attribute);
      if (!group || Contains(group.title(), "SET_GEN_INIVEL_RBODY")) continue;
      if (const auto copy = copies.find(group.id()); copy != copies.end()) {
        group = copy->second;
      } else {
        const Target own =
            OwnSet(conversion_, group, "NODE_SET_GEN_INIVEL_" + std::to_string(initial.id()),
                   conversion_.OriginOf(initial));
        group = copies[group.id()] = own;
      }
      initial.Refer(attribute, group);
      if (excluded.insert(group.id()).second) SetBuilder(group).Remove("NODE", main_nodes);
    }
  }
}

}  // namespace

void ConvertInitialVelocities(Conversion& conversion) { InitialVelocityPass(conversion).Run(); }

}  // namespace quarion::sdiD2Q
