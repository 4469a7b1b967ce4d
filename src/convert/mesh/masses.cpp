#include <optional>

#include "convert/core/auxiliary.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/missing_references.hpp"
#include "convert/core/part_copies.hpp"
#include "convert/mesh/passes.hpp"
#include "reader/cards/card_lines.hpp"

// LS-DYNA masses on nodes, node sets, parts and part sets, as /ADMAS of the matching type.

namespace quarion::sdiD2Q {
namespace {

/// How a part mass is spread: by the parts' masses or by their volumes. Other values say nothing.
std::optional<int> SpreadFlag(const Source& mass, const Key& key) {
  switch (mass.Int(key)) {
    case 0:
      return 1;
    case 1:
      return 0;
    default:
      return std::nullopt;
  }
}

struct PartMass {
  double mass;
  bool final;
};

/// FINMASS, when given, is the final mass and takes the place of the added one.
PartMass MassOfParts(const Source& mass) {
  const double added = mass.Real("ADDMASS"), final = mass.Real("FINMASS");
  return final != 0 ? PartMass{final, true} : PartMass{added, false};
}

void ConvertOnNodeSet(const Target& admas, const Source& mass) {
  admas.Set({{"type", 1}, {"setid_type", "/SETS/GRNOD"}})
      .ReferToSet("grnd_ID", "*SET_NODE", mass, "ID")
      .Set("MASS", mass.Real("MASS"));
}

void ConvertOnPartSet(const Target& admas, const Source& mass) {
  const PartMass parts = MassOfParts(mass);
  admas.Set("type", parts.final ? 4 : 3);
  if (const std::optional<int> spread = SpreadFlag(mass, "MWD")) admas.Set("IFLAG", *spread);
  admas.Set({{"MASS", parts.mass}, {"setid_type", "/SETS/GRPART"}})
      .ReferToSet("grpart_ID", "*SET_PART", mass, "ID");
}

void ConvertOnPart(Conversion& conversion, const Target& admas, const Source& mass) {
  const PartMass parts = MassOfParts(mass);
  // A part whose discrete elements stand partly in copies, for the factors of their force, takes
  // the mass as a set of the part and its copies would, spread over the elements of them all.
  if (const IdList block_parts = BlockPartsOf(conversion, mass.Id("ID")); block_parts.size() > 1) {
    admas.Set("type", parts.final ? 4 : 3);
    if (const std::optional<int> spread = SpreadFlag(mass, Maybe("MWD")))
      admas.Set("IFLAG", *spread);
    admas.Set({{"MASS", parts.mass}, {"setid_type", "/SETS/GRPART"}})
        .Refer("grpart_ID",
               SetBuilder(conversion, mass.title()).Add("PART", block_parts).set().LogFrom(mass));
    return;
  }
  admas.Set("type", parts.final ? 7 : 6);
  if (const std::optional<int> spread = SpreadFlag(mass, Maybe("MWD")))
    admas.Set("IFLAG", sdiValue(std::vector<int>{*spread}));
  admas.SetCount("entityidsmax", 1)
      .Set({{"entityids_type", "COMPONENT"}, {"MASS", sdiDoubleList{parts.mass}}})
      .ReferToParts("part_ID", {mass.Id("ID")});
}

/// A mass on a node whose card the read refused: the mass's name, the node, its keyword and line,
/// the field and what becomes of the mass.
constexpr Message kMassOnRefusedNode{256, MessageLevel::kError};
/// The same for a node of a keyword that is read and not converted.
constexpr Message kMassOnUnconvertedNode{386, MessageLevel::kError};

/// The masses on the nodes that the mesh has. A node that it lacks is told, and its mass left out.
struct NodeMasses {
  IdList nodes;
  std::vector<double> masses;

  static NodeMasses Of(Conversion& conversion, const Source& mass) {
    const IdList nodes = mass.Ids("ID");
    const std::vector<double> masses = mass.Reals("MASS");
    // One keyword holds the masses of many cards: a message names the mass by its own EID.
    const IdList elements = mass.Ids("location_unit_solvermass");
    NodeMasses kept;
    struct Missing {
      uint32_t element;
      uint32_t node;
      uint32_t line;  // of the mass's card
    };
    std::vector<Missing> missing;
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (!conversion.HasGivenNode(nodes[i])) {
        missing.push_back(
            {i < elements.size() ? elements[i] : 0, nodes[i],
             conversion.FieldLine(mass, "location_unit_solvermass", static_cast<int>(i))});
        continue;
      }
      kept.nodes.push_back(nodes[i]);
      kept.masses.push_back(i < masses.size() ? masses[i] : 0.0);
    }
    if (missing.empty()) return kept;
    // A blank or zero NID names no node, rather than one that does not exist: the masses that
    // leave it so are told apart from those on nodes that the mesh lacks, each with its roll.
    std::vector<Missing> blank, absent;
    for (const Missing& each : missing) (each.node == 0 ? blank : absent).push_back(each);
    for (const Missing& each : absent) conversion.NoteIdTold(mass, each.node);
    // A node whose card the read refused, or whose keyword is not converted, is told by that
    // card, where the analyst mends it.
    std::vector<Missing> refused;
    std::erase_if(absent, [&](const Missing& each) {
      if (!conversion.FindRefusedCard("node", each.node)) return false;
      refused.push_back(each);
      return true;
    });
    const std::string field = DeckFieldName(mass, "nodeid");
    const bool partial = !kept.nodes.empty();
    const auto tell = [&](const std::vector<Missing>& masses, bool names_none) {
      if (masses.empty()) return;
      const Missing& first = masses.front();
      Message message = names_none ? (masses.size() == 1 ? kFieldNamesNothing : kFieldsNameNothing)
                        : masses.size() == 1 ? kFieldNamesMissingNotConverted
                                             : kFieldNamesMissingCardsNotConverted;
      message.is_partial = partial;
      const std::string name = EntityName(mass.keyword(), first.element);
      if (masses.size() == 1) {
        if (names_none)
          return conversion.ReportAboutAsAt(first.line, message, mass, name, "node", field);
        return conversion.ReportAboutAsAt(first.line, message, mass, name, "node",
                                          static_cast<int32_t>(first.node), field);
      }
      InstanceRoll roll;
      for (const Missing& each : masses) {
        if (roll.IsFull()) {
          roll.Count();
          continue;
        }
        const CardPlace place = conversion.PlaceOf(mass, each.line);
        roll.Add(each.element, place.file, place.line,
                 names_none ? std::string() : Printf("node %u", each.node));
      }
      const size_t before = conversion.MessageCount();
      if (names_none) {
        conversion.ReportAboutAsAt(first.line, message, mass, name, "node", field,
                                   static_cast<int>(masses.size()));
      } else {
        conversion.ReportAboutAsAt(first.line, message, mass, name, "node",
                                   static_cast<int32_t>(first.node), WithArticle("node"),
                                   static_cast<int>(masses.size()), field);
      }
      conversion.AppendRoll(before, roll);
    };
    // In the deck's order of their first masses.
    const bool blank_first =
        absent.empty() || (!blank.empty() && blank.front().line <= absent.front().line);
    tell(blank_first ? blank : absent, blank_first);
    tell(blank_first ? absent : blank, !blank_first);
    if (!refused.empty()) [[unlikely]] {
      const Missing& first = refused.front();
      const Conversion::RefusedCard card = conversion.FindRefusedCard("node", first.node);
      Message message = card.not_converted ? kMassOnUnconvertedNode : kMassOnRefusedNode;
      message.is_partial = partial;
      InstanceRoll roll;
      roll.SetLead(" The masses on such nodes are %d:");
      for (const Missing& each : refused) {
        if (roll.IsFull()) {
          roll.Count();
          continue;
        }
        const CardPlace place = conversion.PlaceOf(mass, each.line);
        roll.Add(each.element, place.file, place.line, Printf("node %u", each.node));
      }
      const size_t before = conversion.MessageCount();
      conversion.ReportAboutAsAt(first.line, message, mass,
                                 EntityName(mass.keyword(), first.element), "node",
                                 static_cast<int32_t>(first.node), card.keyword, card.at, field,
                                 std::string("it was not converted"));
      conversion.AppendRoll(before, roll);
    }
    // Each mass is an element of its own: every one left out counts among the instances not
    // converted, the keyword itself once where it keeps none.
    conversion.records_left_out += missing.size() - (kept.nodes.empty() ? 1 : 0);
    return kept;
  }
};

void ConvertOnNodes(const Target& admas, NodeMasses on) {
  admas.Set({{"type", 5}, {"entityids_type", "NODE"}})
      .SetCount("entityidsmax", on.nodes.size())
      .Set("MASS", sdiValue(on.masses))
      .ReferAll("node_ID", "/NODE", std::move(on.nodes));
}

/// A keyword and how many masses its cards give, for an instance of the masses of several cards
/// that the read left out for a field it refused.
constexpr Message kMassesOfARefusedCard{262, MessageLevel::kError};

/// The read leaves out an instance that holds a field it refused, and tells that field alone. An
/// *ELEMENT_MASS on nodes holds the masses of all its cards, each an element of its own, so the
/// others are lost with it: told at the refused field, with a roll of every mass by its EID and
/// line.
void TellMassesOfARefusedCard(Conversion& conversion) {
  for (const sdi::HandleRead refused : conversion.RefusedInstances()) {
    const Source mass({&conversion.source_view(), refused});
    if (!mass.keyword().starts_with("*ELEMENT_MASS") ||
        !forms::kElementMass.Takes(mass.keyword()) || mass.Has("NODE_SET") || mass.Has("PART")) {
      continue;
    }
    const IdList elements = mass.Ids("location_unit_solvermass");
    if (elements.size() < 2) continue;
    InstanceRoll roll;
    for (size_t row = 0; row < elements.size(); ++row) {
      if (roll.IsFull()) {
        roll.Count();
        continue;
      }
      const CardPlace place = conversion.PlaceOf(
          mass, conversion.FieldLine(mass, "location_unit_solvermass", static_cast<int>(row)));
      roll.Add(elements[row], place.file, place.line);
    }
    const size_t before = conversion.MessageCount();
    conversion.ReportOnAt(conversion.FieldLine(mass, kRefusedFieldLine), mass,
                          kMassesOfARefusedCard, std::string(mass.keyword()),
                          static_cast<int>(elements.size()));
    conversion.AppendRoll(before, roll);
    // The refused instance counts once among those not converted; each of its other masses is
    // lost as well.
    conversion.records_left_out += elements.size() - 1;
  }
}

}  // namespace

void ConvertElementMasses(Conversion& conversion) {
  if (!conversion.RefusedInstances().empty()) TellMassesOfARefusedCard(conversion);
  DroppedFields dropped(conversion);
  for (const Source& mass : conversion.Sources("*ELEMENT_MASS")) {
    if (!forms::kElementMass.Takes(mass.keyword())) continue;
    // A mass on no set or part adds nothing.
    if (mass.Has("NODE_SET") || mass.Has("PART")) {
      const std::string_view kind = mass.Has("NODE_SET") ? "*SET_NODE"
                                    : mass.Has("SET")    ? "*SET_PART"
                                                         : "*PART";
      if (TellsNoSetIn(conversion, mass, kind, "ID") ||
          TellsLackingTargetIn(conversion, mass, kind, "ID"))
        continue;
    }
    const bool on_nodes = !mass.Has("NODE_SET") && !mass.Has("PART");
    NodeMasses on;
    if (on_nodes) {
      on = NodeMasses::Of(conversion, mass);
      if (on.nodes.empty()) continue;
    }
    const Target admas = conversion.Create("/ADMAS", mass.title()).LogFrom(mass);
    // The added mass is there from the start, whatever curve scales it over time.
    if (mass.Has("PART") && mass.Id(Maybe("LCID")) != 0) dropped.Report(mass, "LCID");
    if (mass.Has("NODE_SET")) {
      ConvertOnNodeSet(admas, mass);
    } else if (mass.Has("PART") && mass.Has("SET")) {
      ConvertOnPartSet(admas, mass);
    } else if (mass.Has("PART")) {
      ConvertOnPart(conversion, admas, mass);
    } else {
      ConvertOnNodes(admas, std::move(on));
    }
  }
}

}  // namespace quarion::sdiD2Q
