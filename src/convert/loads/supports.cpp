#include <memory>
#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/set_members.hpp"
#include "convert/loads/load_messages.hpp"
#include "convert/loads/node_groups.hpp"
#include "convert/loads/passes.hpp"

// *BOUNDARY_SPC becomes /BCS. A node of a rigid body cannot be held by itself, so its body is
// held instead, through the body's main node.

namespace quarion::sdiD2Q {
namespace {

constexpr std::string_view kFlags[][2] = {
    {"DOF_X", "dof1"},  {"DOF_Y", "dof2"},  {"DOF_Z", "dof3"},
    {"DOF_RX", "dof4"}, {"DOF_RY", "dof5"}, {"DOF_RZ", "dof6"},
};

/// Moves the body's main node onto the held node, about which the body then turns: where the solver
/// places the held node, in the frame of the include of the body's card, which holds the main node.
Target HoldRigidBodyAt(Conversion& conversion, const Target& body, uint32_t node) {
  const Target main_node = conversion.FindTarget("/NODE", body.Id("node_ID"));
  if (const Target held = conversion.FindTarget("/NODE", node); held && main_node) {
    const Source origin = conversion.OriginOf(body);
    const Triple position =
        origin
            ? PlacedNodePosition(conversion, node, origin.GetIncludeId()).value_or(held.position())
            : held.position();
    // The LS-DYNA node of the main node's id may read its position from it: it keeps the one it
    // has.
    conversion.KeepSourcePositionOf(main_node.id());
    sdi::NodeEdit(&conversion.target_view(), main_node.GetHandle()).SetPosition(position);
  }
  body.Set("ICOG", 3);
  return main_node;
}

/// A /BCS holds its nodes from the start to the end: a lifetime of the deck's that is not the whole
/// run changes the model, which is an error. A death of 0 is none, as the default of 1e20.
void TellLifetime(Conversion& conversion, const Source& spc) {
  if (!spc.Has("BIRTH_DEATH")) return;
  if (spc.Real("BIRTH") > 0)
    conversion.missing_cards.NoteWith(
        conversion, spc, DeckFieldName(spc, "BIRTH"), 0,
        "the nodes are held before its birth, since the block support "
        "has no time of birth",
        kFieldLostChangesModel, "/BCS");
  if (const double death = spc.Real("DEATH"); death > 0 && death < 1e20)
    conversion.missing_cards.NoteWith(conversion, spc, DeckFieldName(spc, "DEATH"), 0,
                                      "the nodes are held after its death, since the block support "
                                      "has no time of death",
                                      kFieldLostChangesModel, "/BCS");
}

}  // namespace

void ConvertSupports(Conversion& conversion) {
  // The initial-velocity pass's index, where the model is still as it says; else one of the model
  // as it is now.
  std::unique_ptr<RigidBodyIndex> index = std::move(conversion.rigid_bodies_for_supports);
  if (!index) index = std::make_unique<RigidBodyIndex>(conversion);
  const RigidBodyIndex& bodies = *index;
  for (const Source& spc : conversion.Sources("*BOUNDARY_SPC")) {
    if (spc.Has("SYMMETRY")) continue;
    const bool set_form = spc.Has("SET");
    const uint32_t nodes_id = spc.Id("LSD_NSID");
    // A constraint on a set that does not exist would hold nothing.
    if (set_form && (nodes_id == 0 || !HasNodeSet(conversion, nodes_id))) {
      if (nodes_id != 0) {
        conversion.missing_cards.NoteFieldNotConverted(conversion, spc, SetKindName("*SET_NODE"),
                                                       nodes_id, "LSD_NSID");
      } else {
        TellNoNodeSet(conversion, spc, EntityName(spc, "*BOUNDARY_SPC_SET"));
      }
      continue;
    }
    if (!set_form && !HasNamedNode(conversion, spc, nodes_id, "LSD_NSID")) continue;
    const uint32_t system = spc.Id("CID");
    if (!HasConvertedSystem(conversion, spc, system, "CID")) continue;
    const Target bcs = conversion.Convert(
        spc, "/BCS", conversion.IdIfFree("/BCS", spc.id(), IdGroup::kBoundaryCondition));
    TellLifetime(conversion, spc);
    for (const auto& [from, to] : kFlags) {
      const int flag = spc.Int(from);
      if (flag == 0 || flag == 1) {
        bcs.Set(to, flag);
      } else {
        // A flag of another value holds nothing: the direction is free, which changes the model.
        conversion.missing_cards.NoteWith(
            conversion, spc, DeckFieldName(spc, from), 0,
            Printf("%d is neither 0 nor 1, and the nodes are free in that direction: its %s is 0",
                   flag, std::string(to).c_str()),
            kFieldLostChangesModel, "/BCS");
      }
    }
    bcs.Set("displayname", spc.title())
        .Refer("skew_ID", "/SKEW", conversion.ConvertedSystemId(system));

    const std::string title = "SET_GENERAL_BOUNDARY_SPC_" + std::to_string(spc.id());
    if (!set_form) {
      const std::vector<Target> holders = bodies.BodiesOf(nodes_id);
      const uint32_t held = holders.empty() ? nodes_id : holders.front().Id("node_ID");
      if (!holders.empty()) HoldRigidBodyAt(conversion, holders.front(), nodes_id);
      bcs.Refer("grnod_ID", CreateNodeSet(conversion, title, {held}).LogFrom(spc));
    } else if (auto nodes =
                   ReplaceRigidBodyNodes(bodies, GetNodeSetMembers(conversion, nodes_id))) {
      // The list stands for the set, whose boxes the solver alone could look into.
      const Target group = FindConvertedSet(conversion, "*SET_NODE", nodes_id);
      TellBoxesLeftOut(conversion, group, {spc, kBoxesNotTaken, "the boundary condition takes"});
      if (!SelectsByBox(conversion, group))
        TellGroupNodesUnlisted(conversion, spc, "LSD_NSID", group,
                               "the boundary condition takes none of them");
      bcs.Refer("grnod_ID", CreateNodeSet(conversion, title, std::move(*nodes)).LogFrom(spc));
    } else {
      bcs.ReferToSet("grnod_ID", "*SET_NODE", spc, "LSD_NSID");
    }
  }
}

}  // namespace quarion::sdiD2Q
