#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/unresolved_references.hpp"
#include "convert/walls/bounds.hpp"
#include "convert/walls/passes.hpp"

// *RIGIDWALL_PLANAR becomes an infinite /RWALL/PLANE or, with _FINITE, a /RWALL/PARAL. A moving
// wall gets a main node at its tail point, which carries its mass and initial velocity.

namespace quarion::sdiD2Q {
namespace {

/// FRIC 0 and 2 let the nodes slide freely, 1 and 3 hold them; any other value is a friction
/// coefficient. FRIC 2 also welds a node to the wall once it strikes it, which a sliding wall
/// does not: told.
void SetFriction(Conversion& conversion, const Source& card, const Target& wall) {
  const double friction = card.Real("FRIC");
  // Once for the walls of the keyword, each in the roll of the first.
  if (friction == 2) {
    TellFieldLost(conversion, card, "FRIC",
                  Printf("the nodes slide on the wall and may leave it, where FRIC 2 welds them to "
                         "it once they strike it: %s takes Slide 0, sliding without friction, as "
                         "none of its Slide codes welds a node",
                         EntityName(wall.keyword(), 0).c_str()),
                  "walls");
  }
  if (friction == 0 || friction == 2) {
    wall.Set("Slide", 0);
  } else if (friction == 1 || friction == 3) {
    wall.Set("Slide", 1);
  } else {
    wall.Set({{"Slide", 2}, {"fric", friction}});
  }
}

/// A finite wall that holds nothing, and why.
struct Degenerate {
  Source card;
  std::string cause;
};

/// Whether a finite wall lacks a normal or an edge l across it; if so, it holds nothing and is
/// noted in `degenerate`, to be told. An infinite one of no normal is kept as the deck gives it.
bool IsDegenerateWall(const Source& card, bool finite, std::vector<Degenerate>& degenerate) {
  if (!finite) return false;
  const Triple tail = card.Vector("XT", "YT", "ZT");
  const Triple normal = card.Vector("XH", "YH", "ZH") - tail;
  std::string cause;
  if (VectorLength(normal) == 0) {
    cause = "its normal, from XT, YT, ZT to XH, YH, ZH, has no length";
  } else {
    const Triple edge = card.Vector("XHEV", "YHEV", "ZHEV") - tail;
    if (VectorLength(edge) == 0) {
      cause = "its edge l, from XT, YT, ZT to XHEV, YHEV, ZHEV, has no length";
    } else if (VectorLength(CrossProduct(edge, normal)) <=
               1e-12 * VectorLength(edge) * VectorLength(normal)) {
      cause = "its edge l, from XT, YT, ZT to XHEV, YHEV, ZHEV, runs along its normal";
    }
  }
  if (cause.empty()) return false;
  degenerate.push_back({card, std::move(cause)});
  return true;
}

/// The walls of one keyword and cause are told together, at the deck's first, with the others by
/// their lines.
void TellDegenerateWalls(Conversion& conversion, const std::vector<Degenerate>& degenerate) {
  const auto groups = Conversion::GroupsInDeckOrder(
      degenerate,
      [](const Degenerate& a, const Degenerate& b) {
        return a.card.keyword() == b.card.keyword() && a.cause == b.cause;
      },
      [](const Degenerate& each) -> const Source& { return each.card; });
  for (const std::vector<const Degenerate*>& group : groups) {
    InstanceRoll roll;
    roll.SetLead(kGiversLead);
    for (const Degenerate* each : group) {
      conversion.AddToRoll(roll, each->card);
      conversion.log.MarkTold(each->card.GetHandle());
    }
    const Degenerate& lead = *group.front();
    conversion.ReportCountedOn(roll, lead.card, kDegenerateWall, EntityName(lead.card), lead.cause);
  }
}

}  // namespace

std::string_view PlanarWallKeyword(std::string_view keyword) {
  if (!IsFormOf(keyword, "*RIGIDWALL_PLANAR", {"ORTHO", "FINITE", "MOVING", "DISPLAY", "FORCES"}))
    return {};
  return HasKeywordWord(keyword, "FINITE") ? "/RWALL/PARAL" : "/RWALL/PLANE";
}

void ConvertPlanarWalls(Conversion& conversion, WallsOfMovingIncludes& moving) {
  std::vector<Degenerate> degenerate;
  for (const Source& card : conversion.Sources("*RIGIDWALL_PLANAR")) {
    const std::string_view keyword = PlanarWallKeyword(card.keyword());
    if (keyword.empty()) continue;
    const bool finite = keyword == "/RWALL/PARAL";
    if (!HasWhatItNames(conversion, card)) continue;
    if (IsDegenerateWall(card, finite, degenerate)) continue;
    const Target wall = conversion.Convert(
        card, keyword, conversion.IdIfFree("/RWALL", card.id(), IdGroup::kRigidWall));
    if (!wall) continue;
    moving.Note(conversion, card, wall);
    TellLifetime(conversion, card);
    TellUnresolvedReferences(conversion, card, {"NSID", "NSIDEX", "BOXID"});

    // The nodes of the set, within the box when the card names one.
    // Either set may be one of the block deck's.
    const uint32_t nodes = card.Id("NSID");
    const Target in_box = card.Id("BOXID") != 0 ? GroupInBox(conversion, card, nodes) : Target{};
    if (in_box) {
      wall.Refer("grnd_ID1", in_box);
    } else if (nodes != 0) {
      wall.ReferToSet("grnd_ID1", "*SET_NODE", nodes);
    }
    if (const uint32_t excluded = card.Id("NSIDEX");
        excluded != 0 && FindConvertedSetId(conversion, "*SET_NODE", excluded))
      wall.ReferToSet("grnd_ID2", "*SET_NODE", excluded);
    // Without a set or a box of its own the wall stops every node, however far.
    const double offset = card.Real("OFFSET");
    wall.Set("d", nodes != 0 || in_box ? offset : kUnbounded);
    if (nodes == 0 && !in_box && offset != 0) conversion.TellFieldNotConverted(card, "OFFSET");
    SetFriction(conversion, card, wall);

    const Triple tail = card.Vector("XT", "YT", "ZT");
    const Triple head = card.Vector("XH", "YH", "ZH");
    if (card.Has("MOVING")) {
      wall.Refer("node_ID", conversion.CreateNode(tail).LogFrom(card));
      wall.Set("Mass", card.Real("MASS"))
          .SetVector("VX0", "VY0", "VZ0", card.Real("V0") * NormalizeVector(head - tail));
    } else {
      wall.SetVector("XM", "YM", "ZM", tail);
    }

    if (!finite) {
      wall.SetVector("XM1", "YM1", "ZM1", head);
      continue;
    }
    const Triple edge =
        EdgeInPlane(conversion, card, tail, head, kTail, kNormalHead, kEdgeHead, "wall");
    const Triple across = NormalizeVector(CrossProduct(head - tail, edge));
    // The corner's edges go along l and m; a length of 0 leaves that way unbounded, as it does for
    // the geometric walls.
    wall.SetVector("XM1", "YM1", "ZM1", tail + LengthOrUnbounded(card.Real("LENL")) * edge)
        .SetVector("XM2", "YM2", "ZM2", tail + LengthOrUnbounded(card.Real("LENM")) * across);
  }
  TellDegenerateWalls(conversion, degenerate);
}

void ConvertRigidWalls(Conversion& conversion) {
  WallsOfMovingIncludes moving;
  ConvertPlanarWalls(conversion, moving);
  ConvertGeometricWalls(conversion, moving);
  moving.Tell(conversion);
  ConvertWallForceOutput(conversion);
}

}  // namespace quarion::sdiD2Q
