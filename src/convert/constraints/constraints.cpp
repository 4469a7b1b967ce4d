#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "convert/constraints/passes.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/unconverted_keywords.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The directions of a code whose digits 1 to 6 name them; other digits name none.
std::array<int, 6> DigitFlags(int code) {
  std::array<int, 6> flags{};
  for (; code >= 1; code /= 10) {
    const int digit = code % 10;
    if (digit >= 1 && digit <= 6) flags[digit - 1] = 1;
  }
  return flags;
}

/// One row of an /RBE3: a group of independent nodes with their directions, weight and the
/// LS-DYNA system of their directions (0 for the global axes).
struct IndependentGroup {
  uint32_t set = 0;
  int directions = 0;
  double weight = 0;
  uint32_t system = 0;
};

/// What an independent entry of a constraint gives beside its node or set.
struct EntryValues {
  std::vector<int> directions;
  std::vector<double> weights;
  /// The system of the dependent node, which is that of every entry unless the entries give
  /// their own (`local`).
  uint32_t dependent_system = 0;
  bool local = false;
  IdList systems;

  int DirectionsAt(size_t row) const { return row < directions.size() ? directions[row] : 0; }
  uint32_t SystemAt(size_t row) const {
    if (!local) return dependent_system;
    return row < systems.size() ? systems[row] : 0;
  }
};

/// The weight of an independent entry; LS-DYNA takes 0 for 1.
double WeightAt(const std::vector<double>& weights, size_t row) {
  const double weight = row < weights.size() ? weights[row] : 0;
  return weight == 0 ? 1.0 : weight;
}

/// Independent nodes with the same directions, weight and system share a group, made in the
/// order in which each first occurs.
std::vector<IndependentGroup> GroupNodes(Conversion& conversion, const Source& card,
                                         const IdList& nodes, const EntryValues& entries,
                                         IdList& missing) {
  std::vector<IndependentGroup> groups;
  std::vector<IdList> members;
  std::map<std::tuple<int, double, uint32_t>, size_t> index;
  for (size_t row = 0; row < nodes.size(); ++row) {
    // A blank row names no node, as a blank row of sets names no set; a node that the deck lacks
    // is left out of the groups, which would name it.
    if (nodes[row] == 0) continue;
    if (!conversion.HasGivenNode(nodes[row])) {
      missing.push_back(nodes[row]);
      continue;
    }
    const IndependentGroup group{0, entries.DirectionsAt(row), WeightAt(entries.weights, row),
                                 entries.SystemAt(row)};
    const auto [place, added] =
        index.try_emplace({group.directions, group.weight, group.system}, groups.size());
    if (added) {
      groups.push_back(group);
      members.emplace_back();
    }
    members[place->second].push_back(nodes[row]);
  }
  for (size_t group = 0; group < groups.size(); ++group) {
    const Target set = SetBuilder(conversion, card.title())
                           .Add("NODE", std::move(members[group]))
                           .set()
                           .Set("iset_Type", 0)
                           .LogFrom(card);
    groups[group].set = set.id();
  }
  return groups;
}

std::vector<IndependentGroup> GroupSets(Conversion& conversion, const Source& card,
                                        const EntryValues& entries, IdList& missing) {
  std::vector<IndependentGroup> groups;
  const IdList sets = card.Ids("independentnodesets");
  for (size_t row = 0; row < sets.size(); ++row) {
    if (sets[row] == 0) continue;
    const std::optional<uint32_t> set = FindConvertedSetId(conversion, "*SET_NODE", sets[row]);
    if (!set) {
      missing.push_back(sets[row]);
      continue;
    }
    groups.push_back(
        {*set, entries.DirectionsAt(row), WeightAt(entries.weights, row), entries.SystemAt(row)});
  }
  return groups;
}

/// Tells the independent nodes or node sets that the deck lacks, by the field INID: converted
/// without them while any is left, and not converted where none is, since the dependent node
/// would then follow nothing.
void TellMissingIndependents(Conversion& conversion, const Source& card, bool of_sets,
                             const IdList& missing, bool none_left) {
  if (missing.empty()) return;
  const std::string what = of_sets ? SetKindName("*SET_NODE") : "node";
  // Both lists stand in the column INID, which the comment line names over the nodes.
  const std::string field = DeckFieldName(card, "independentnodes");
  if (!none_left) {
    MissingMembers members;
    const char* const held = of_sets ? "independentnodesets" : "independentnodes";
    for (const uint32_t id : missing) members.Note(what, id, field, held);
    return members.Tell(conversion, card);
  }
  if (missing.size() == 1) {
    return conversion.missing_cards.NoteWith(conversion, card, what, missing.front(), field,
                                             kFieldNamesMissingNotConverted);
  }
  std::string ids;
  for (size_t at = 0; at < missing.size(); ++at) {
    if (at != 0) ids += at + 1 == missing.size() ? " and " : ", ";
    ids += std::to_string(ShownId(missing[at]));
  }
  for (const uint32_t id : missing) conversion.NoteIdTold(card, id);
  // Counted with the cards of the keyword that are not converted for a cause of their own, each
  // named in the roll by its own ids.
  constexpr std::string_view kCause =
      "%s names the %ss %s, none of which exists, and its dependent node would follow nothing";
  conversion.missing_cards.NoteCause(conversion, card, kCause,
                                     Printf(kCause, field.c_str(), what.c_str(), ids.c_str()), {},
                                     what + "s " + ids);
}

/// Whether the deck has the dependent node. A card without it is told by DNID, and by every
/// independent node or node set that it names and the model lacks besides, in one message, so
/// that the analyst does not mend one to meet the next.
bool HasDependentNode(Conversion& conversion, const Source& card) {
  const uint32_t dependent = card.Id("DNID");
  if (dependent == 0 || conversion.HasGivenNode(dependent))
    return HasNamedNode(conversion, card, dependent, "DNID");
  if (card.Int("LSD_ITYP") != 0) {
    // Both lists stand in the column INID, which the comment line names over the nodes.
    std::vector<MissingCards::LackedReference> lacked{{"node", dependent, "DNID"}};
    const std::string what = SetKindName("*SET_NODE");
    for (const uint32_t set : card.Ids("independentnodesets")) {
      if (set != 0 && !FindConvertedSetId(conversion, "*SET_NODE", set))
        lacked.push_back({what, set, "independentnodes"});
    }
    if (lacked.size() == 1) return HasNamedNode(conversion, card, dependent, "DNID");
    for (const MissingCards::LackedReference& each : lacked) conversion.NoteIdTold(card, each.id);
    conversion.missing_cards.NoteEveryReferenceLacking(
        conversion, card, "its dependent node and independent node sets are lacking",
        "its dependent node and independent node sets name what the model lacks, and the "
        "constraint would tie nothing",
        lacked);
    return false;
  }
  std::vector<NamedNode> nodes{{"DNID", dependent}};
  for (const uint32_t node : card.Ids("independentnodes")) {
    if (node != 0) nodes.push_back({"independentnodes", node});
  }
  return HasNamedNodes(conversion, card, nodes);
}

constexpr const char* kDependent[] = {"LTX", "LTY", "LTZ", "LRX", "LRY", "LRZ"};
constexpr const char* kIndependent[] = {"tx", "ty", "tz", "rx", "ry", "rz"};

}  // namespace

void ConvertInterpolations(Conversion& conversion) {
  UnconvertedKeywords spot_welds;
  for (const Source& card : conversion.Sources("*CONSTRAINED_INTERPOLATION")) {
    // The walk also gives the interpolated spot welds, which have no converter.
    const bool local = card.base_keyword() == "*CONSTRAINED_INTERPOLATION_LOCAL";
    if (!local && card.base_keyword() != "*CONSTRAINED_INTERPOLATION") {
      spot_welds.Add(conversion, card);
      continue;
    }
    // Without its dependent node the constraint would move nothing. The independent nodes or
    // sets that the deck lacks besides are told as well: the analyst finds them all at once.
    const uint32_t dependent_node = card.Id("DNID");
    if (!HasDependentNode(conversion, card)) continue;
    // LS-DYNA stops on a system that the deck lacks; an entry that names one takes global axes.
    const bool has_dependent_system = HasReferenced(conversion, card, Key("CIDD"));
    if (local) {
      for (size_t row = 0, rows = card.Ids("CIDI").size(); row < rows; ++row)
        HasReferenced(conversion, card, At("CIDI", row));
    }
    // Each independent node set, or group of nodes, keeps its own directions, weight and system.
    const EntryValues entries{card.Ints("independentdofs"), card.Reals("LSD_TWGHTX"),
                              has_dependent_system ? card.Id("CIDD") : 0, local,
                              local ? card.Ids("CIDI") : IdList()};
    const bool of_sets = card.Int("LSD_ITYP") != 0;
    // A row whose INID is blank names nothing; where every row is, the dependent node would follow
    // nothing, and LS-DYNA has nothing to interpolate.
    if (std::ranges::all_of(card.Ids(of_sets ? "independentnodesets" : "independentnodes"),
                            [](uint32_t id) { return id == 0; })) {
      const std::string cause =
          DeckFieldName(card, "independentnodes") +
          " is blank in every row, and the dependent node would follow nothing";
      conversion.missing_cards.NoteCause(conversion, card, cause, cause);
      continue;
    }
    IdList missing;
    const std::vector<IndependentGroup> groups =
        of_sets ? GroupSets(conversion, card, entries, missing)
                : GroupNodes(conversion, card, card.Ids("independentnodes"), entries, missing);
    TellMissingIndependents(conversion, card, of_sets, missing, groups.empty());
    // Some row names a node or set, as the check above made sure: where none makes a group, each
    // is one that the deck lacks, and the card was told as not converted.
    if (groups.empty()) continue;

    const Target rbe3 = conversion.Convert(card, "/RBE3", conversion.IdIfFree("/RBE3", card.id()));
    const std::array<int, 6> dependent = DigitFlags(card.Int("DDOF"));
    for (size_t axis = 0; axis < 6; ++axis) rbe3.Set(kDependent[axis], dependent[axis]);
    rbe3.Refer("Node_IDr", conversion.FindTarget("/NODE", dependent_node)).Set("I_Modif", 2);
    // The block constraint gives the independent entries a system, and the dependent node none:
    // the dependent node's own system holds only where every entry has it too.
    if (entries.dependent_system != 0 &&
        std::ranges::any_of(groups, [&](const IndependentGroup& group) {
          return group.system != entries.dependent_system;
        }))
      conversion.TellFieldNotConverted(card, "CIDD");
    // The solver counts the groups by N_set: each one beyond it would be lost.
    rbe3.SetCount("nset", groups.size()).Set("N_set", static_cast<int>(groups.size()));
    for (size_t row = 0; row < groups.size(); ++row) {
      const IndependentGroup& group = groups[row];
      rbe3.Refer(At("independentnodesets", row), "/SET/GENERAL", group.set)
          .Set(At("independentnodesetcoeffs", row), group.weight);
      // A system that the deck lacks gives the global axes.
      if (const Target skew = conversion.ConvertedSystem(group.system))
        rbe3.Refer(At("SKEW_ARRAY", row), skew);
      const std::array<int, 6> flags = DigitFlags(group.directions);
      for (size_t axis = 0; axis < 6; ++axis) rbe3.Set(At(kIndependent[axis], row), flags[axis]);
    }
  }
  spot_welds.Tell(conversion);
}

void ConvertConstrainedNodes(Conversion& conversion) {
  // By DOF: the translations that are tied.
  static constexpr std::array<std::array<int, 3>, 8> kTranslations = {{
      {0, 0, 0},
      {1, 0, 0},
      {0, 1, 0},
      {0, 0, 1},
      {1, 1, 0},
      {0, 1, 1},
      {1, 0, 1},
      {1, 1, 1},
  }};
  for (const Source& card : conversion.Sources("*CONSTRAINED_NODE_SET")) {
    // A link ties nothing without its nodes.
    const uint32_t nodes_id = card.Id("NSID");
    const std::optional<uint32_t> nodes = FindConvertedSetId(conversion, "*SET_NODE", nodes_id);
    if (!nodes) {
      conversion.missing_cards.NoteFieldNotConverted(conversion, card, SetKindName("*SET_NODE"),
                                                     nodes_id, "NSID");
      continue;
    }
    conversion.SetCurrentInclude(card);
    const Target link = conversion
                            .Create("/RLINK", "CONSTRAINED_NODE_SET_" + std::to_string(card.id()),
                                    conversion.IdIfFree("/RLINK", card.id()))
                            .LogFrom(card);
    if (!link) continue;
    // The link holds for ever where the deck's fails, which is an error; LS-DYNA takes a failure
    // time of 0 for none, and no run reaches one past its end.
    const double failure = card.Real("TF"), end_time = RunEndTime(conversion);
    if (failure > 0 && failure < 1e20 && !(end_time > 0 && failure > end_time))
      conversion.missing_cards.NoteWith(
          conversion, card, DeckFieldName(card, "TF"), 0,
          "the link never fails, since the block link has no failure time", kFieldLostChangesModel,
          "/RLINK", "TF");
    link.Refer("grnod_ID", "/SET/GENERAL", *nodes);
    const int dof = card.Int("DOF");
    // A code outside 1 to 7 ties no direction: the nodes move apart, which changes the model.
    if (dof < 1 || dof > 7) {
      conversion.missing_cards.NoteWith(
          conversion, card, DeckFieldName(card, "DOF"), 0,
          Printf("%d is none of 1 to 7, and the link ties no direction: its Tx, Ty and Tz are 0",
                 dof),
          kFieldLostChangesModel, "/RLINK", "DOF");
    }
    const std::array<int, 3>& tied = dof >= 1 && dof <= 7 ? kTranslations[dof] : kTranslations[0];
    link.Set({{"Tx", tied[0]},
              {"Ty", tied[1]},
              {"Tz", tied[2]},
              {"OmegaX", 0},
              {"OmegaY", 0},
              {"OmegaZ", 0}});
  }
}

}  // namespace quarion::sdiD2Q
