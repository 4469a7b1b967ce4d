#include <algorithm>
#include <array>
#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/unresolved_references.hpp"
#include "convert/walls/bounds.hpp"
#include "convert/walls/passes.hpp"

// *RIGIDWALL_GEOMETRIC becomes a /RWALL/PARAL (a flat face, or each of the six faces of a prism), a
// /RWALL/CYL or a /RWALL/SPHER. The block format moves no such wall by itself: a moving wall gets a
// main node at its tail point, in a group on which an imposed velocity or displacement acts along
// the x axis of a skew whose x is the direction of the motion.

namespace quarion::sdiD2Q {
namespace {

enum class Shape { kFace, kCylinder, kSphere };

// In this order: a keyword that holds several shape words takes the first.
const KeywordRule<Shape> kShapes[] = {
    {{"FLAT", "PRISM"}, Shape::kFace},
    {{"CYLINDER"}, Shape::kCylinder},
    {{"SPHERE"}, Shape::kSphere},
};

constexpr std::string_view kKeywords[] = {"/RWALL/PARAL", "/RWALL/CYL", "/RWALL/SPHER"};

/// A deformable wall, or one that stops nodes from within, is of another kind.
bool IsGeometricWall(std::string_view keyword) {
  return IsFormOf(keyword, "*RIGIDWALL_GEOMETRIC",
                  {"FLAT", "PRISM", "CYLINDER", "SPHERE", "MOTION", "DISPLAY"});
}

/// The main node of a moving wall and the group that holds it and, for a prism, the main nodes of
/// the other faces.
struct WallMotion {
  Target node;
  Target group;
};

/// A skew whose x axis is `direction`: y = h × v and z = v × y, with h the global z axis, or the x
/// axis when v lies along z. Neither is scaled; the solver takes x as y × z, so that z stands
/// reversed in a file that its transformations mirror (as the file holds every frame).
Target CreateMotionSkew(Conversion& conversion, const Source& card, const Triple& direction) {
  Triple helper{0, 0, 1};
  if (VectorLength(CrossProduct(direction, helper)) == 0) helper = {1, 0, 0};
  const Triple y = CrossProduct(helper, direction);
  const Triple z = HeldByFile(conversion, {{}, direction, y, CrossProduct(direction, y)},
                              card.GetIncludeId(), CompletedAxis::kZ)
                       .z;
  return conversion.Create("/SKEW/FIX", {}, conversion.GetNewId(IdGroup::kSkew))
      .SetVector("Ox", "Oy", "Oz", {0, 0, 0})
      .SetVector("X1", "Y1", "Z1", y)
      .SetVector("X2", "Y2", "Z2", z)
      .Set("titlestr", card.title())
      .LogFrom(card);
}

/// Gives the wall its main node and group, and imposes the motion of LCID on the group.
WallMotion ConvertWallMotion(Conversion& conversion, const Source& card, const Target& wall) {
  WallMotion motion;
  motion.node = conversion.CreateNode(card.Vector("XT", "YT", "ZT")).LogFrom(card);
  if (motion.node) {
    wall.Refer("node_ID", motion.node);
    motion.group =
        SetBuilder(conversion, card.title()).Add("NODE", {motion.node.id()}).set().LogFrom(card);
  }
  // Without a curve the wall stands, whichever way it would move.
  const Triple direction = card.Vector("VX", "VY", "VZ");
  const uint32_t curve = card.Id("LCID");
  if (curve == 0) return motion;
  // A curve that the deck lacks is told with the card's other references.
  if (!HasDeckCurve(conversion, curve)) return motion;
  // A table has no course over time to move the wall by: told, and the wall stands.
  // OPT, which chooses between the two, is read only where the curve moves the wall.
  if (TellsTableWhereACurveStandsIn(conversion, card, "LCID", curve,
                                    "the wall's motion, /IMPVEL funct_IDT or /IMPDISP Ifunct,"))
    return motion;
  // The run has no dynamic relaxation, the only time in which such a curve moves the wall.
  if (ActsInTheRelaxationAlone(conversion, curve)) {
    conversion.missing_cards.NoteWith(
        conversion, card, DeckFieldName(card, "LCID"), 0,
        Printf("curve %u moves the wall in the dynamic relaxation alone (SIDR 1), which the run "
               "has not: the wall stands, with no /IMPVEL or /IMPDISP on its node",
               curve),
        kFieldLostChangesModel, "/RWALL", "LCID");
    return motion;
  }
  const bool velocity = card.Int("OPT") == 0;
  const std::string_view keyword = velocity ? "/IMPVEL" : "/IMPDISP";
  const Target imposed = conversion
                             .Create(keyword, card.title(),
                                     conversion.GetNewId(velocity ? IdGroup::kImposedVelocity
                                                                  : IdGroup::kImposedDisplacement))
                             .Set("displayname", card.title())
                             .Refer(velocity ? "funct_IDT" : "Ifunct", "/FUNCT", curve)
                             .Set(velocity ? "Dir" : "DIR", "X")
                             .Refer(velocity ? "grnod_ID" : "Gnod_id", motion.group)
                             .LogFrom(card);
  // A velocity or a displacement by time, which neither keyword can scale by its abscissa: a
  // function of the block deck of other units is named as a copy in the deck's units.
  if (const BlockFunction block = conversion.FindSource("*DEFINE_CURVE", curve)
                                      ? BlockFunction()
                                      : BlockFunctionOf(conversion, curve, card, "LCID");
      block && !block.units.IsIdentity()) {
    const Dimension course{.length = 1, .time = velocity ? -1 : 0};
    imposed.Refer(velocity ? "funct_IDT" : "Ifunct",
                  CreateFunction(conversion, std::string(card.title()) + "_LCID",
                                 InDeckUnits(block, {.time = 1}, course).points)
                      .LogFrom(card));
  }
  if (direction.x == 0 && direction.y == 0 && direction.z == 0) return motion;
  if (const Target skew = CreateMotionSkew(conversion, card, direction)) {
    imposed.Set("qrn_system_input_type", 1).Refer("inputsystem", skew);
  }
  return motion;
}

/// The clause of a wall's secondary-node group that leaves its main nodes out.
struct MainNodesLeftOut {
  Target group;
  size_t clause = 0;
};

/// The nodes that the wall stops: its set, within its box when it names one; else the nodes of its
/// box; else every node. A group made here leaves the main node out. NSIDEX takes nodes out.
MainNodesLeftOut ConvertSecondaryNodes(Conversion& conversion, const Source& card,
                                       const Target& wall, const Target& main_node) {
  const uint32_t set = card.Id("NSID");
  const uint32_t box = card.Id("BOXID");
  Target group;
  if (set != 0) {
    // The deck's set or the block deck's: the wall's card was not converted without it.
    group = box != 0 ? GroupInBox(conversion, card, set) : Target{};
    if (!group) wall.ReferToSet("grnd_ID1", "*SET_NODE", set);
  } else if (box != 0) {
    group = GroupInBox(conversion, card, 0);
  } else {
    group = SetBuilder(conversion, card.title()).AddAll().set().LogFrom(card);
  }
  wall.Refer("grnd_ID1", group);
  if (card.Id("NSIDEX") != 0 && FindConvertedSetId(conversion, "*SET_NODE", card.Id("NSIDEX")))
    wall.ReferToSet("grnd_ID2", "*SET_NODE", card.Id("NSIDEX"));
  // Every node, and a box about the wall, hold the main node, which the wall must not stop. A
  // static wall has none to leave out.
  if (!group || !main_node) return {};
  const MainNodesLeftOut left_out{group, group.Count("clausesmax")};
  SetBuilder(group).Remove("NODE", {main_node.id()});
  return left_out;
}

/// The corner and the two edge ends of a face.
struct Face {
  Triple corner, first, second;
};

/// The five faces of the box behind the main face, in the order 2 to 6. The main face spans l and
/// w at the tail, with the normal n outward; the box reaches a depth P against n. Each face's first
/// edge × second edge points out of the box.
std::array<Face, 5> PrismFaces(const Triple& tail, const Triple& n, const Triple& w,
                               const Triple& l, double length, double width, double depth) {
  const Triple far_w = tail + width * w;
  const Triple far_wl = far_w + length * l;
  const Triple bottom = tail - depth * n;
  return {{
      {tail, tail - depth * n, tail + length * l},
      {tail, tail + width * w, tail - depth * n},
      {far_w, far_w + length * l, far_w - depth * n},
      {far_wl, far_wl - width * w, far_wl - depth * n},
      {bottom, bottom + width * w, bottom + length * l},
  }};
}

void AddPrismFaces(Conversion& conversion, const Source& card, const Target& wall, const Face& base,
                   const std::array<Triple, 3>& frame, WallMotion& motion,
                   const MainNodesLeftOut& left_out) {
  const auto& [n, w, l] = frame;
  const double length = LengthOrUnbounded(card.Real("LENL"));
  const double width = LengthOrUnbounded(card.Real("LENM"));
  const double depth = card.Real("LENP");
  const bool moving = card.Has("MOTION");
  IdList main_nodes;
  if (motion.node) main_nodes.push_back(motion.node.id());
  int number = 2;
  for (const Face& face : PrismFaces(base.corner, n, w, l, length, width, depth)) {
    const Target side =
        conversion.Create("/RWALL/PARAL", wall.title() + "_FLAT_" + std::to_string(number++),
                          conversion.GetNewId(IdGroup::kRigidWall));
    if (!side) continue;
    for (const char* name : {"Slide", "fric"}) {
      sdiValue value;
      if (wall.GetValue(Key(name), value)) side.Set(name, value);
    }
    for (const char* name : {"grnd_ID1", "grnd_ID2"}) {
      if (const Target group = wall.Ref(name)) side.Refer(name, group);
    }
    side.SetVector("XM1", "YM1", "ZM1", face.first).SetVector("XM2", "YM2", "ZM2", face.second);
    side.LogFrom(card);
    if (!moving) {
      side.SetVector("XM", "YM", "ZM", face.corner);
      continue;
    }
    if (const Target node = conversion.CreateNode(face.corner).LogFrom(card)) {
      side.Refer("node_ID", node);
      main_nodes.push_back(node.id());
    }
  }
  if (main_nodes.empty()) return;
  // The faces share the main face's secondary nodes, among which no face's own main node may be.
  if (left_out.group) {
    left_out.group.SetCount(At("idsmax", left_out.clause), main_nodes.size())
        .ReferAll(At("ids", left_out.clause), "/NODE", main_nodes);
  }
  // The imposed motion moves all six faces together.
  if (motion.group) {
    motion.group.SetCount(At("idsmax", 0), main_nodes.size())
        .ReferAll(At("ids", 0), "/NODE", std::move(main_nodes));
  }
}

}  // namespace

std::string_view GeometricWallKeyword(std::string_view keyword) {
  if (!IsGeometricWall(keyword)) return {};
  for (const KeywordRule<Shape>& rule : kShapes) {
    if (std::ranges::any_of(rule.any_of, [&](auto word) { return Contains(keyword, word); }))
      return kKeywords[static_cast<int>(rule.value)];
  }
  return {};
}

void ConvertGeometricWalls(Conversion& conversion, WallsOfMovingIncludes& moving) {
  for (const Source& card : conversion.Sources("*RIGIDWALL_GEOMETRIC")) {
    // Interior and deforming cylinders have no counterpart.
    if (!IsGeometricWall(card.keyword())) {
      TellCountedAbout(conversion, kNotConverted, card, "", "walls");
      continue;
    }
    const Shape* shape = FirstMatch(card, kShapes);
    if (!shape) continue;
    if (!HasWhatItNames(conversion, card)) continue;
    const std::string_view keyword = kKeywords[static_cast<int>(*shape)];
    const Target wall = conversion.Convert(
        card, keyword, conversion.IdIfFree("/RWALL", card.id(), IdGroup::kRigidWall));
    if (!wall) continue;
    moving.Note(conversion, card, wall);
    TellLifetime(conversion, card);
    TellUnresolvedReferences(conversion, card, {"NSID", "NSIDEX", "BOXID"});

    const Triple tail = card.Vector("XT", "YT", "ZT");
    const Triple head = card.Vector("XH", "YH", "ZH");
    WallMotion motion;
    if (card.Has("MOTION")) {
      motion = ConvertWallMotion(conversion, card, wall);
    } else {
      wall.SetVector("XM", "YM", "ZM", tail);
    }
    const MainNodesLeftOut left_out = ConvertSecondaryNodes(conversion, card, wall, motion.node);
    const double friction = card.Real("FRIC");
    if (friction > 0) wall.Set({{"Slide", 2}, {"fric", friction}});

    switch (*shape) {
      case Shape::kCylinder:
        wall.SetVector("XM1", "YM1", "ZM1", head).Set("Diameter", 2 * card.Real("RADCYL"));
        // The solver's cylinder has no end: one that LS-DYNA cuts off now stops nodes beyond it.
        if (card.Real("LENCYL") > 0)
          conversion.missing_cards.NoteWith(
              conversion, card, DeckFieldName(card, "LENCYL"), 0,
              "the block cylinder has no end, and stops nodes beyond the length that the deck "
              "gives it as well",
              kFieldLostChangesModel, "/RWALL", "LENCYL");
        break;
      case Shape::kSphere:
        wall.Set("Diameter", 2 * card.Real("RADSPH"));
        // A sphere about its tail point has no direction for the head to give.
        TakeAsWithoutEffect(card, {"XH", "YH", "ZH"});
        break;
      case Shape::kFace: {
        const Triple n = NormalizeVector(head - tail);
        const Triple l =
            EdgeInPlane(conversion, card, tail, head, kTail, kNormalHead, kEdgeHead, "wall");
        const Triple w = CrossProduct(n, l);
        const Face base{tail, tail + LengthOrUnbounded(card.Real("LENL")) * l,
                        tail + LengthOrUnbounded(card.Real("LENM")) * w};
        wall.SetVector("XM1", "YM1", "ZM1", base.first).SetVector("XM2", "YM2", "ZM2", base.second);
        if (card.Has("PRISM"))
          AddPrismFaces(conversion, card, wall, base, {n, w, l}, motion, left_out);
        break;
      }
    }
  }
}

void ConvertWallForceOutput(Conversion& conversion) {
  TimeHistory{"/TH/RWALL", "TH-RWALL", "/RWALL", "Obj"}.CreateOnRequest(conversion,
                                                                        "*DATABASE_RWFORC");
}

}  // namespace quarion::sdiD2Q
