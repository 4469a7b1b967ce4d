#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/messages.hpp"
#include "convert/walls/passes.hpp"

// What planar and geometric walls share.

namespace quarion::sdiD2Q {

bool HasWhatItNames(Conversion& conversion, const Source& card) {
  // Without its node set, or its box, a wall would stop every node, or those outside the box.
  // A set may come from the deck or from the block deck that it includes.
  if (const uint32_t nodes = card.Id("NSID");
      nodes != 0 && !FindConvertedSetId(conversion, "*SET_NODE", nodes)) {
    conversion.missing_cards.NoteFieldNotConverted(conversion, card, SetKindName("*SET_NODE"),
                                                   nodes, "NSID");
    return false;
  }
  if (const uint32_t box = card.Id("BOXID"); box != 0 && !conversion.FindTarget("/BOX", box)) {
    conversion.missing_cards.NoteBecause(conversion, card,
                                         "BOXID names box %u, which the model does not hold", box);
    return false;
  }
  if (const uint32_t excluded = card.Id("NSIDEX");
      excluded != 0 && !FindConvertedSetId(conversion, "*SET_NODE", excluded)) {
    conversion.missing_cards.NoteField(conversion, card, SetKindName("*SET_NODE"), excluded,
                                       "NSIDEX");
  }
  return true;
}

Target GroupInBox(Conversion& conversion, const Source& card, uint32_t node_set) {
  const uint32_t box = card.Id("BOXID");
  if (!conversion.FindTarget("/BOX", box)) return {};
  SetBuilder group(conversion, card.title());
  if (const auto set = FindConvertedSetId(conversion, "*SET_NODE", node_set)) {
    // LS-DYNA looks for the nodes of the set within the box.
    group.Add("SET", {*set}).Intersect("BOX", {box});
  } else {
    group.Add("BOX", {box});
  }
  return group.set().LogFrom(card);
}

namespace {

/// A wall of a transformed include, whose points are written as its card gives them.
constexpr Message kWallMovedWithSubmodel{292, MessageLevel::kWarning, true};

}  // namespace

void WallsOfMovingIncludes::Note(Conversion& conversion, const Source& card, const Target& wall) {
  if (const Source include = MovingIncludeAround(conversion, card.GetIncludeId()))
    placed_.push_back({card, include, EntityName(wall.keyword(), wall.id())});
}

void WallsOfMovingIncludes::Tell(Conversion& conversion) const {
  const auto groups = Conversion::GroupsInDeckOrder(
      placed_,
      [](const Placed& a, const Placed& b) { return a.card.keyword() == b.card.keyword(); },
      [](const Placed& placed) -> const Source& { return placed.card; });
  for (const std::vector<const Placed*>& group : groups) {
    const Placed& lead = *group.front();
    InstanceRoll roll;
    roll.SetLead(kGiversLead);
    for (const Placed* each : group) {
      // Each by the wall it makes, and the include where it stands in another.
      std::string detail = each == &lead ? std::string() : each->wall;
      if (each->include.GetHandle().object != lead.include.GetHandle().object)
        detail += " in " + EntityName(each->include);
      conversion.AddToRoll(roll, each->card, detail);
    }
    conversion.ReportCountedOn(roll, lead.card, kWallMovedWithSubmodel, EntityName(lead.card),
                               EntityName(lead.include), lead.include.Id("TRANID"), lead.wall);
  }
}

void TellLifetime(Conversion& conversion, const Source& card) {
  const double birth = card.Real("BIRTH"), death = card.Real("DEATH");
  // The block wall stops nodes from the start to the end, which is an error where the deck's
  // does not. LS-DYNA takes a death of 0 for none, as the default of 1e20.
  if (birth > 0)
    conversion.missing_cards.NoteWith(conversion, card, DeckFieldName(card, "BIRTH"), 0,
                                      "the wall stops nodes before its birth, since the block "
                                      "wall has no time of birth",
                                      kFieldLostChangesModel, "/RWALL", "BIRTH");
  if (death > 0 && death < 1e20)
    conversion.missing_cards.NoteWith(conversion, card, DeckFieldName(card, "DEATH"), 0,
                                      "the wall stops nodes after its death, since the block wall "
                                      "has no time of death",
                                      kFieldLostChangesModel, "/RWALL", "DEATH");
}

}  // namespace quarion::sdiD2Q
