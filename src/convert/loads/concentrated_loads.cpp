#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/loads/load_messages.hpp"
#include "convert/loads/node_groups.hpp"
#include "convert/loads/passes.hpp"

// Forces and moments on nodes and rigid bodies become /CLOAD, gravity on parts /GRAV. Rigid bodies
// are loaded through their main node.

namespace quarion::sdiD2Q {
namespace {

/// "Dir" by DOF; 4 and 8, the follower force and moment, act along the local z axis. Empty for a
/// DOF that has no counterpart.
std::string_view DirectionOf(int dof) {
  constexpr std::string_view kDirections[] = {"", "X", "Y", "Z", "Z", "XX", "YY", "ZZ", "ZZ"};
  return dof >= 1 && dof <= 8 ? kDirections[dof] : "";
}

struct Follower {
  uint32_t m1, m2, m3;
};

/// A skew that moves with the three nodes; invalid unless all are given and no system is: `system`
/// is the load's CID.
Target CreateFollowerSkew(Conversion& conversion, const Source& load, const Follower& nodes,
                          uint32_t system) {
  if (nodes.m1 == 0 || nodes.m2 == 0 || nodes.m3 == 0 || system != 0) return {};
  const std::string title = "SKEW_MOV_" + load.keyword() + "_" + std::to_string(load.id());
  return conversion.Create("/SKEW/MOV", title, conversion.GetNewId(IdGroup::kSkew))
      .Set("titlestr", title)
      .Refer("N1", "/NODE", nodes.m1)
      .Refer("N2", "/NODE", nodes.m2)
      .Refer("N3", "/NODE", nodes.m3);
}

/// M1, M2 and M3 give the plane of a follower force or moment (DOF 4 or 8) alone.
void TakeFollowerNodesAsWithoutEffect(const Source& load, int dof) {
  if (dof != 4 && dof != 8) TakeAsWithoutEffect(load, {"M1", "M2", "M3"});
}

Target CreateCload(Conversion& conversion, const Source& load, std::string_view direction,
                   double scale, const Target& follower, uint32_t system) {
  const Target cload = ConvertKeepingFreeId(conversion, load, "/CLOAD");
  cload.Set({{"displayname", load.title()}, {"Dir", direction}})
      .ReferToCurve("funct_IDT", load.Id("LCID"))
      .Set({{"Ascalex", 0.0}, {"Fscaley", scale}});
  if (follower) {
    cload.Refer("skew_ID", follower);
  } else {
    cload.Refer("skew_ID", "/SKEW", conversion.ConvertedSystemId(system));
  }
  return cload;
}

}  // namespace

void ConvertLoadNode(Conversion& conversion) {
  for (const Source& load : conversion.Sources("*LOAD_NODE")) {
    // *LOAD_NODE without an option is the form on one node.
    const bool point = !load.Has("SET");
    const uint32_t node_set = point ? 0 : load.Id("NSID");
    if (!point && !HasNodeSet(conversion, node_set)) {
      if (node_set != 0) {
        conversion.missing_cards.Note(conversion, load, SetKindName("*SET_NODE"), node_set,
                                      kNoSuchSet);
      } else {
        conversion.ReportAbout(kNoNodeSet, load);
      }
      continue;
    }
    const uint32_t node = point ? load.Id("NODE") : 0;
    if (point && !HasNamedNode(conversion, load, node)) continue;
    const int dof = load.Int("DOF");
    std::string_view direction = DirectionOf(dof);
    if (direction.empty()) {
      conversion.missing_cards.NoteBecause(conversion, load,
                                           "DOF %d has no counterpart; 1 to 8 are converted", dof);
      continue;
    }
    const uint32_t system = load.Id("CID");
    if (!HasConvertedSystem(conversion, load, system)) continue;
    if (!CurveActsInTheRun(conversion, load, "LCID", load.Id("LCID"))) continue;
    TakeFollowerNodesAsWithoutEffect(load, dof);
    Follower follower{load.Id("M1"), load.Id("M2"), load.Id("M3")};
    // Two nodes give the x axis of a follower load, and the set its third node.
    if ((dof == 4 || dof == 8) && follower.m1 != 0 && follower.m2 != 0 && follower.m3 == 0) {
      direction = dof == 4 ? "X" : "XX";
      if (!point) {
        IdList nodes = GetNodeSetIds(conversion, node_set);
        if (nodes.empty()) nodes = GetNodeSetMembers(conversion, node_set);
        if (!nodes.empty()) follower.m3 = nodes.front();
      }
    }
    const Target skew = CreateFollowerSkew(conversion, load, follower, system);
    // LS-DYNA gives a scale of 0 its default of 1, as a blank one.
    const Target cload =
        CreateCload(conversion, load, direction, load.RealOr("SF", 1.0), skew, system);
    if (point) {
      cload.Refer(
          "grnod_ID",
          CreateNodeSet(conversion, "SET_GEN_LOAD_NODE_" + std::to_string(load.id()), {node}));
    } else {
      cload.ReferToSet("grnod_ID", "*SET_NODE", node_set);
    }
  }
}

void ConvertLoadRigidBody(Conversion& conversion) {
  for (const Source& load : conversion.Sources("*LOAD_RIGID_BODY")) {
    // LS-DYNA gives a DOF of 0, as a blank one, its default: along x.
    const int dof = load.Int("DOF") == 0 ? 1 : load.Int("DOF");
    // Such as the directions that turn with the body.
    const std::string_view direction = DirectionOf(dof);
    if (direction.empty()) {
      conversion.missing_cards.NoteBecause(conversion, load,
                                           "DOF %d has no counterpart; 1 to 8 are converted", dof);
      continue;
    }
    if (load.Int("negLCIDFlag") > 0) conversion.ReportAbout(kNegativeCurveId, load);
    const uint32_t part_id = load.Id("PID");
    const Source material = conversion.FindSource("*PART", part_id).Ref("MID");
    if (material && !IsRigidMaterial(material.keyword())) {
      conversion.ReportAbout(kLoadedPartNotRigid, load);
      continue;
    }
    const uint32_t system = load.Id("CID");
    if (!HasConvertedSystem(conversion, load, system)) continue;
    if (!CurveActsInTheRun(conversion, load, "LCID", load.Id("LCID"))) continue;
    TakeFollowerNodesAsWithoutEffect(load, dof);
    // Without its rigid body the part has no node to load, and the load is not made.
    const uint32_t main_node = MainNodeOf(conversion, part_id);
    if (main_node == 0) {
      conversion.missing_cards.NoteBecause(conversion, load,
                                           "PID names part %u, which is no rigid body", part_id);
      continue;
    }
    const Target skew =
        CreateFollowerSkew(conversion, load, {load.Id("M1"), load.Id("M2"), load.Id("M3")}, system);
    const Target cload =
        CreateCload(conversion, load, direction, load.RealOr("SF", 1.0), skew, system);
    const Target set =
        CreateNodeSet(conversion, "SET_GEN_LOAD_RIGID_BODY" + std::to_string(load.id()),
                      {main_node})
            .LogFrom(load);
    cload.Refer("grnod_ID", set);
  }
}

void ConvertLoadGravity(Conversion& conversion) {
  for (const Source& load : conversion.Sources("*LOAD_GRAVITY")) {
    if (load.Has("PART_SET") && !HasConvertedSet(conversion, load, "*SET_PART", load.Id("PSID"))) {
      continue;
    }
    if (!CurveActsInTheRun(conversion, load, "LC", load.Id("LC"))) continue;
    // The acceleration has no default: LS-DYNA's load of a blank or 0 one is none, where the
    // block load would take a scale of 0 for 1.
    const double acceleration = load.Real("ACCEL");
    if (acceleration == 0) {
      conversion.ReportAbout(kLoadOfNothing, load, DeckFieldName(load, "ACCEL"));
      continue;
    }
    const Target grav = ConvertKeepingFreeId(conversion, load, "/GRAV");
    grav.Set({{"displayname", load.title()}, {"Ascale_x", 0.0}, {"Fscale_Y", -acceleration}});
    if (const int dof = load.Int("DOF"); dof >= 1 && dof <= 3) grav.Set("DIR", DirectionOf(dof));
    // Neither a load to bring the model to rest nor stages have a place in the block format.
    if (load.Id("LCDR") != 0) ReportFieldDropped(conversion, load, "LCDR");
    for (const char* stage : {"STGA", "STGR"}) {
      if (load.Int(stage) != 0) ReportFieldDropped(conversion, load, stage);
    }
    const std::string suffix = "_SET_GENERAL_LOAD_GRAVITY" + std::to_string(load.id());
    if (load.Has("PART_SET")) {
      grav.ReferToSet("grnod_ID", "*SET_PART", load.Id("PSID"));
    } else if (load.Has("PART")) {
      const uint32_t part_id = load.Id("PID");
      // A rigid part moves with its main node alone.
      if (const uint32_t main_node = MainNodeOf(conversion, part_id)) {
        grav.Refer("grnod_ID",
                   CreateNodeSet(conversion, "NODE" + suffix, {main_node}).LogFrom(load));
      } else {
        grav.Refer("grnod_ID", SetBuilder(conversion, "PART" + suffix)
                                   .Add("PART", {conversion.ConvertedPartId(part_id)})
                                   .set());
      }
    }
    grav.ReferToCurve("funct_IDT", load.Id("LC"));
  }
}

}  // namespace quarion::sdiD2Q
