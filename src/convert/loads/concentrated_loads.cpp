#include <array>
#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/loads/load_messages.hpp"
#include "convert/loads/node_groups.hpp"
#include "convert/loads/passes.hpp"
#include "runtime/text/format.hpp"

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

/// DOF 4 and 8, the follower force and moment, act normal to the plane of their nodes M1, M2 and
/// M3 and turn with them, whatever the system CID; every other DOF acts in the system CID and
/// takes no nodes.
bool IsFollower(int dof) { return dof == 4 || dof == 8; }

/// How a load is directed: by the plane of its nodes, or in its system.
struct Direction {
  std::string_view dir;
  /// M1, M2 and M3 of a follower whose card gives its plane; all 0 otherwise.
  std::array<uint32_t, 3> plane{};
  /// The first blank of M1, M2 and M3 of a follower whose card does not give its plane.
  const char* blank = nullptr;

  bool by_plane() const { return plane[0] != 0; }
};

/// The fields of a follower's plane, by place.
constexpr const char* kPlaneNodes[] = {"M1", "M2", "M3"};

/// `third` stands in for a blank M3 (the loaded node, the set's first, the body's main node):
/// two nodes then give the load's direction, from M1 toward M2, as the x axis of the plane.
Direction DirectionOfLoad(const Source& load, int dof, uint32_t third) {
  Direction direction{DirectionOf(dof)};
  if (!IsFollower(dof)) return direction;
  std::array<uint32_t, 3> nodes = {load.Id("M1"), load.Id("M2"), load.Id("M3")};
  if (nodes[0] != 0 && nodes[1] != 0 && nodes[2] == 0 && third != 0) {
    nodes[2] = third;
    direction.dir = dof == 4 ? "X" : "XX";
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i] == 0) {
      direction.blank = kPlaneNodes[i];
      return direction;
    }
  }
  direction.plane = nodes;
  return direction;
}

/// Whether what the load's direction names is there: the nodes of its plane, or its system. The
/// node that stands in for a blank M3 is the loaded one, or the body's main node, which the
/// conversion may have made: the card names it not.
bool HasWhatItIsDirectedBy(Conversion& conversion, const Source& load, const Direction& direction) {
  if (!direction.by_plane()) return HasConvertedSystem(conversion, load, load.Id("CID"), "CID");
  std::vector<NamedNode> plane;
  for (size_t i = 0; i < direction.plane.size(); ++i) {
    if (load.Id(kPlaneNodes[i]) != 0) plane.push_back({kPlaneNodes[i], direction.plane[i]});
  }
  return HasNamedNodes(conversion, load, plane);
}

/// The skew that moves with the plane's nodes, or the load's system; a follower whose card does
/// not give its plane keeps the z axis of its system, and is told so.
Target CreateCload(Conversion& conversion, const Source& load, const Direction& direction) {
  const Target cload = ConvertKeepingFreeId(conversion, load, "/CLOAD");
  // LS-DYNA gives a scale of 0 its default of 1, as a blank one.
  cload.Set({{"displayname", load.title()}, {"Dir", direction.dir}})
      .Set({{"Ascalex", 0.0}, {"Fscaley", load.RealOr("SF", 1.0)}});
  // A block function of an import of other units gives its times and its forces or moments in
  // those units: the scales put them into the deck's.
  if (const UnitRatios units = NegativeCurveNumber(load) == 0
                                   ? BlockFunctionNamed(conversion, load, "LCID").units
                                   : UnitRatios();
      !units.IsIdentity()) {
    const bool moment = load.Int("DOF") >= 5;
    cload.Set({{"Ascalex", units.time},
               {"Fscaley", load.RealOr("SF", 1.0) * units.Of(1, moment ? 2 : 1, -2)}});
  }
  // A negative LCID is kept as a number, and names no curve.
  if (NegativeCurveNumber(load) == 0) cload.ReferToCurve("funct_IDT", load, "LCID");
  if (!direction.by_plane()) {
    cload.Refer("skew_ID", "/SKEW", conversion.ConvertedSystemId(load.Id("CID")));
    if (!direction.blank) TakeAsWithoutEffect(load, {"M1", "M2", "M3"});
    if (direction.blank) {
      // Once for the loads of the keyword, each with its own blank nodes.
      TellFieldLost(conversion, load, "DOF",
                    Printf("DOF %d is a follower load, normal to the plane of the nodes M1, M2 and "
                           "M3 and turning with it, of which the card leaves %s blank: its /CLOAD "
                           "keeps the fixed z axis of the system CID, skew_ID, instead",
                           load.Int("DOF"), direction.blank),
                    "loads");
    }
    return cload;
  }
  const std::string title = "SKEW_MOV_" + load.keyword() + "_" + std::to_string(load.id());
  const Target skew = conversion.Create("/SKEW/MOV", title, conversion.GetNewId(IdGroup::kSkew))
                          .Set("titlestr", title)
                          .Refer("N1", "/NODE", direction.plane[0])
                          .Refer("N2", "/NODE", direction.plane[1])
                          .Refer("N3", "/NODE", direction.plane[2]);
  cload.Refer("skew_ID", skew);
  TakeAsWithoutEffect(load, {"CID"});
  return cload;
}

}  // namespace

void ConvertNodeLoads(Conversion& conversion) {
  for (const Source& load : conversion.Sources("*LOAD_NODE")) {
    // *LOAD_NODE without an option is the form on one node.
    const bool point = !load.Has("SET");
    const uint32_t node_set = point ? 0 : load.Id("NSID");
    if (!point && !HasNodeSet(conversion, node_set)) {
      if (node_set != 0) {
        conversion.missing_cards.NoteFieldNotConverted(conversion, load, SetKindName("*SET_NODE"),
                                                       node_set, "NSID");
      } else {
        TellNoNodeSet(conversion, load);
      }
      continue;
    }
    const uint32_t node = point ? load.Id("NODE") : 0;
    if (point && !HasNamedNode(conversion, load, node, "NODE")) continue;
    const int dof = load.Int("DOF");
    if (DirectionOf(dof).empty()) {
      conversion.missing_cards.NoteBecause(conversion, load,
                                           "DOF %d has no counterpart; 1 to 8 are converted", dof);
      continue;
    }
    // The loaded node, or the set's first, is the third node of a follower of two.
    uint32_t third = node;
    if (!point) {
      IdList nodes = GetNodeSetIds(conversion, node_set);
      if (nodes.empty()) nodes = GetNodeSetMembers(conversion, node_set);
      if (!nodes.empty()) third = nodes.front();
    }
    const Direction direction = DirectionOfLoad(load, dof, third);
    if (!HasWhatItIsDirectedBy(conversion, load, direction)) continue;
    const int negative = NegativeCurveNumber(load);
    const uint32_t curve = negative < 0 ? 0 : load.Id(Maybe("LCID"));
    if (!CurveActsInTheRun(conversion, load, "LCID", curve)) continue;
    if (negative < 0) {
      TellNegativeCurve(conversion, load, "NEG_LCID", negative, "/CLOAD", "funct_IDT");
    } else if (curve == 0) {
      TellBlankCurve(conversion, load, "LCID", "load", "/CLOAD", "funct_IDT");
    }
    const Target cload = CreateCload(conversion, load, direction);
    if (point) {
      cload.Refer(
          "grnod_ID",
          CreateNodeSet(conversion, "SET_GEN_LOAD_NODE_" + std::to_string(load.id()), {node}));
    } else {
      cload.ReferToSet("grnod_ID", "*SET_NODE", load, "NSID");
    }
  }
}

void ConvertRigidBodyLoads(Conversion& conversion) {
  for (const Source& load : conversion.Sources("*LOAD_RIGID_BODY")) {
    // LS-DYNA gives a DOF of 0, as a blank one, its default: along x.
    const int dof = load.Int("DOF") == 0 ? 1 : load.Int("DOF");
    // Such as the directions that turn with the body.
    if (DirectionOf(dof).empty()) {
      conversion.missing_cards.NoteBecause(conversion, load,
                                           "DOF %d has no counterpart; 1 to 8 are converted", dof);
      continue;
    }
    // Once for the loads of the keyword.
    if (load.Int("negLCIDFlag") > 0)
      TellCountedAbout(conversion, kNegativeCurveId, load, {}, "loads");
    const uint32_t part_id = load.Id("PID");
    if (!HasNamedRigidPart(conversion, load, part_id, "PID")) continue;
    const Source material = conversion.FindSource("*PART", part_id).Ref("MID");
    if (material && !IsRigidMaterial(material.keyword())) {
      conversion.missing_cards.NoteBecause(conversion, load, "PID names part %u, which is not rigid",
                                           part_id);
      continue;
    }
    // Without its rigid body the part has no node to load, and the load is not made.
    const uint32_t main_node = MainNodeOf(conversion, part_id);
    const Direction direction = DirectionOfLoad(load, dof, main_node);
    if (!HasWhatItIsDirectedBy(conversion, load, direction)) continue;
    if (!CurveActsInTheRun(conversion, load, "LCID", load.Id("LCID"))) continue;
    if (main_node == 0) {
      conversion.missing_cards.NoteBecause(conversion, load, "PID names part %u, which is %s",
                                           part_id, WhyNoRigidBody(conversion, part_id));
      continue;
    }
    // A negative LCID is told as such.
    if (load.Id("LCID") == 0 && load.Int("negLCIDFlag") <= 0)
      TellBlankCurve(conversion, load, "LCID", "load", "/CLOAD", "funct_IDT");
    const Target cload = CreateCload(conversion, load, direction);
    const Target set =
        CreateNodeSet(conversion, "SET_GEN_LOAD_RIGID_BODY" + std::to_string(load.id()),
                      {main_node})
            .LogFrom(load);
    cload.Refer("grnod_ID", set);
  }
}

void ConvertGravityLoads(Conversion& conversion) {
  for (const Source& load : conversion.Sources("*LOAD_GRAVITY")) {
    if (load.Has("PART_SET") && !HasConvertedSet(conversion, load, "*SET_PART", "PSID")) {
      continue;
    }
    const int negative = NegativeCurveNumber(load);
    const uint32_t curve = negative < 0 ? 0 : load.Id(Maybe("LC"));
    if (!CurveActsInTheRun(conversion, load, "LC", curve)) continue;
    // The acceleration has no default: LS-DYNA's load of a blank or 0 one is none, where the
    // block load would take a scale of 0 for 1.
    const double acceleration = load.Real("ACCEL");
    if (acceleration == 0) {
      TellCountedAbout(conversion, kLoadOfNothing, load, "", "loads", DeckFieldName(load, "ACCEL"));
      continue;
    }
    // LS-DYNA's staged load, of STGA or STGR, takes no curve: its stages are told below.
    if (negative < 0) {
      TellNegativeCurve(conversion, load, "NEG_LCID", negative, "/GRAV", "funct_IDT");
    } else if (curve == 0 && load.Int("STGA") == 0 && load.Int("STGR") == 0) {
      TellBlankCurve(conversion, load, "LC", "acceleration", "/GRAV", "funct_IDT");
    }
    const Target grav = ConvertKeepingFreeId(conversion, load, "/GRAV");
    grav.Set({{"displayname", load.title()}, {"Ascale_x", 0.0}, {"Fscale_Y", -acceleration}});
    // LC is a factor of ACCEL by time: a block function of an import of other units gives its
    // times in those units, which the scale of the abscissa puts into the deck's.
    if (const UnitRatios units =
            curve != 0 ? BlockFunctionNamed(conversion, load, Maybe("LC")).units : UnitRatios();
        units.time != 1)
      grav.Set("Ascale_x", units.time);
    // Gravity acts along x, y or z (DOF 1 to 3; 0, a blank, is the default): another code names no
    // direction, and the load takes the default one.
    if (const int dof = load.Int("DOF"); dof >= 1 && dof <= 3) {
      grav.Set("DIR", DirectionOf(dof));
    } else if (dof != 0) {
      conversion.TellFieldNotConverted(load, "DOF");
    }
    // Neither a load to bring the model to rest nor stages have a place in the block format.
    if (load.Id("LCDR") != 0) ReportFieldDropped(conversion, load, "LCDR");
    for (const char* stage : {"STGA", "STGR"}) {
      if (load.Int(stage) != 0) ReportFieldDropped(conversion, load, stage);
    }
    const std::string suffix = "_SET_GENERAL_LOAD_GRAVITY" + std::to_string(load.id());
    if (load.Has("PART_SET")) {
      grav.ReferToSet("grnod_ID", "*SET_PART", load, "PSID");
    } else if (load.Has("PART")) {
      const uint32_t part_id = load.Id("PID");
      // A rigid part moves with its main node alone.
      if (const uint32_t main_node = MainNodeOf(conversion, part_id)) {
        grav.Refer("grnod_ID",
                   CreateNodeSet(conversion, "NODE" + suffix, {main_node}).LogFrom(load));
      } else {
        grav.Refer("grnod_ID", SetBuilder(conversion, "PART" + suffix)
                                   .Add("PART", conversion.ConvertedPartIds({part_id}))
                                   .set());
      }
    }
    if (negative == 0) grav.ReferToCurve("funct_IDT", load, "LC");
  }
}

}  // namespace quarion::sdiD2Q
