#include <optional>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/systems/frames.hpp"
#include "convert/systems/passes.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr Triple kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

/// Whether the sine of the angle between the two directions is within 1e-8 of 0.
bool AreParallel(const Triple& a, const Triple& b) {
  return VectorLength(CrossProduct(NormalizeVector(a), NormalizeVector(b))) <= 1e-8;
}

/// Why three points give no frame: the second at the first, or all three in a line; empty where
/// they give one. `names` name the points as the card gives them ("N1", "N2" and "N3").
std::string WhyNoFrame(const Triple& origin, const Triple& on_x, const Triple& in_plane,
                       const char* const (&names)[3]) {
  if (VectorLength(on_x - origin) == 0)
    return Printf("%s and %s stand at the same place, and give the system no x axis", names[0],
                  names[1]);
  if (VectorLength(in_plane - origin) == 0 || AreParallel(on_x - origin, in_plane - origin))
    return Printf("%s, %s and %s lie in a line, and give the system no plane", names[0], names[1],
                  names[2]);
  return {};
}

/// Tells a system that gives no frame as not converted (200004): LS-DYNA has no axes for it, and
/// a skew of no direction would be written in its place. Whether it was told.
bool ToldWithoutFrame(Conversion& conversion, const Source& system, const std::string& why) {
  if (why.empty()) return false;
  conversion.missing_cards.NoteCause(conversion, system, why, why);
  return true;
}

/// A global axis that spans a plane with `direction`.
Triple AxisBeside(const Triple& direction) { return AreParallel(direction, kX) ? kY : kX; }

/// Whether cards that name the definition's id find it: of definitions that repeat an id, the
/// first. A later one is told, and what it becomes is named by no card, as a repeated part's.
bool IsFoundById(Conversion& conversion, const Source& definition, std::string_view kind) {
  return conversion.FindSource(kind, definition.id()).GetHandle() == definition.GetHandle();
}

/// The skew of a coordinate system. It keeps the system's id unless the block model already holds a
/// skew of it; then it takes a new one, which references to the system follow.
Target ConvertToSkew(Conversion& conversion, const Source& system, std::string_view keyword) {
  const Target skew = conversion.Convert(system, keyword,
                                         conversion.IdIfFree("/SKEW", system.id(), IdGroup::kSkew));
  if (skew && skew.id() != system.id() && IsFoundById(conversion, system, "*DEFINE_COORDINATE"))
    conversion.renumbering.RegisterConvertedSystemId(system.id(), skew.id());
  return skew;
}

void Fix(Conversion& conversion, const Source& system, const Frame& frame) {
  SetFixedFrame(ConvertToSkew(conversion, system, "/SKEW/FIX"), frame, system.title());
}

/// Systems given in systems that are given in systems... end here; deeper ones, and a system that
/// names itself, count as given in global coordinates.
constexpr int kDeepestSystem = 16;

Frame FrameOfSystemAt(Conversion& conversion, const Source& system, int depth);

/// The skew of the block model that the field (CIDL, CID) of `entity` names, where it names no
/// system of the deck; invalid where it names none, or one that the deck's conversion made.
Target BlockSkewIn(Conversion& conversion, const Source& entity, const char* field) {
  const uint32_t id = entity.Id(field);
  if (id == 0 || entity.Ref(field)) return {};
  const Target skew = conversion.FindTarget("/SKEW", id);
  return skew && !conversion.OriginOf(skew) ? skew : Target();
}

/// Why the points of `entity` have no frame, where its field names a moving skew of the block
/// deck, which has none before the run; empty where it does not.
std::string WhyInMovingBlockSkew(Conversion& conversion, const Source& entity, const char* field) {
  const Target skew = BlockSkewIn(conversion, entity, field);
  if (!skew || skew.keyword() == "/SKEW/FIX") return {};
  return Printf(
      "%s names the skew %u of the block deck, a %s, whose axes are known only as the run moves "
      "its nodes",
      field, skew.id(), std::string(skew.keyword()).c_str());
}

bool GivesFrame(Conversion& conversion, const Source& system, int depth);

/// Whether the system is given by three nodes: *DEFINE_COORDINATE_NODES, or the same card under
/// its shorter name, *DEFINE_COORDINATE_NODE.
bool IsOfNodes(const Source& system) { return system.Has("*DEFINE_COORDINATE_NODE"); }

/// Why the points of `entity` have no frame, where its field names a system of the deck that is
/// not converted, however deep the systems that it is given in go; empty where they have one.
std::string WhyInSystemNotConverted(Conversion& conversion, const Source& entity, const char* field,
                                    int depth) {
  const Source system = entity.Ref(field);
  if (!system || depth >= kDeepestSystem || GivesFrame(conversion, system, depth + 1)) return {};
  return Printf("%s names %s, which is not converted, and gives the points no frame", field,
                EntityName(system).c_str());
}

/// Why a *DEFINE_COORDINATE_VECTOR gives no frame; empty where it gives one.
std::string WhyNoFrameOfVectors(const Source& system) {
  const Triple x = system.Vector("XX", "YX", "ZX"), v = system.Vector("XV", "YV", "ZV");
  if (VectorLength(x) == 0) return "the vector XX, YX, ZX is 0, and gives the system no x axis";
  if (VectorLength(v) == 0 || AreParallel(x, v))
    return "the vectors XX, YX, ZX and XV, YV, ZV lie in a line, and give the system no plane";
  return {};
}

/// Why a *DEFINE_COORDINATE_SYSTEM gives no frame: its points in a moving skew of the block deck,
/// or in a system that is not converted, or in a line; empty where it gives one.
std::string WhyNoFrameOfPoints(Conversion& conversion, const Source& system, int depth) {
  std::string why = WhyInMovingBlockSkew(conversion, system, "CIDL");
  if (why.empty())
    why = WhyNoFrame(system.Vector("XO", "YO", "ZO"), system.Vector("XL", "YL", "ZL"),
                     system.Vector("XP", "YP", "ZP"),
                     {"the origin XO, YO, ZO", "the point XL, YL, ZL", "the point XP, YP, ZP"});
  return why.empty() ? WhyInSystemNotConverted(conversion, system, "CIDL", depth) : why;
}

/// Whether the conversion makes a skew of the system: its nodes all there, not in a line, and of
/// a form converted; its vectors or points giving a frame.
bool GivesFrame(Conversion& conversion, const Source& system, int depth) {
  if (IsOfNodes(system)) {
    for (const char* name : {"N1", "N2", "N3"}) {
      if (!system.Ref(name) && !conversion.HasGivenNode(system.Id(name))) return false;
    }
    return (system.Int("FLAG") == 0 || system.Int("FLAG") == 1) &&
           WhyNoFrame(NodePosition(conversion, system, "N1"),
                      NodePosition(conversion, system, "N2"),
                      NodePosition(conversion, system, "N3"), {"N1", "N2", "N3"})
               .empty();
  }
  if (system.Has("VECTOR")) return WhyNoFrameOfVectors(system).empty();
  return forms::kSystem.Takes(system.keyword()) &&
         WhyNoFrameOfPoints(conversion, system, depth).empty();
}

/// Where a point given in the frame lies globally. The frame's axes count by their directions.
Triple ToGlobalPoint(const Frame& frame, const Triple& local) {
  const Frame unit{frame.origin, NormalizeVector(frame.x), NormalizeVector(frame.y),
                   NormalizeVector(frame.z)};
  return unit.origin + unit.ToGlobalVector(local);
}

/// The frame of a fixed skew of the block model: its origin, its y axis and its z axis as it
/// gives them; the x axis completes them, as the file of the system that the skew was made of
/// holds it.
Frame FrameOfFixedSkew(Conversion& conversion, const Target& skew) {
  const Triple y = skew.Vector("X1", "Y1", "Z1"),
               z = NormalizeVector(skew.Vector("X2", "Y2", "Z2"));
  const Triple x = NormalizeVector(CrossProduct(y, z));
  const Source origin = conversion.OriginOf(skew);
  return HeldByFile(conversion, {skew.Vector("Ox", "Oy", "Oz"), x, CrossProduct(z, x), z},
                    origin ? origin.GetIncludeId() : 0, CompletedAxis::kX);
}

/// The axis that the rule of a system of nodes completes: z where N1 to N2 is its x axis and N3
/// gives the x-y plane, x where they give y and the y-z plane, y where z and the z-x plane.
CompletedAxis CompletedAxisAlong(const std::string& axis) {
  return axis == "Y" ? CompletedAxis::kX : axis == "Z" ? CompletedAxis::kY : CompletedAxis::kZ;
}

/// The first two points lie along the axis that `axis` names, the third in the plane of that axis
/// and the next.
Frame FrameAlong(const Triple& origin, const Triple& on_axis, const Triple& in_plane,
                 const std::string& axis) {
  const Frame f = Frame::FromPoints(origin, on_axis, in_plane);
  if (axis == "Y") return {f.origin, f.z, f.x, f.y};
  return axis == "Z" ? Frame{f.origin, f.y, f.z, f.x} : f;
}

/// The points may be given in another system (CIDL): one of the deck, or a fixed skew of the block
/// deck. A CIDL that names neither counts as global, as it is told where the system is converted.
/// A system of another include stands where that include puts it, in the frame of the file of
/// `system`, which the solver moves with the skew made of it.
Frame FrameOfPoints(Conversion& conversion, const Source& system, int depth) {
  Triple origin = system.Vector("XO", "YO", "ZO"), on_x = system.Vector("XL", "YL", "ZL"),
         in_plane = system.Vector("XP", "YP", "ZP");
  std::optional<Frame> frame;
  if (const Source outer = system.Ref("CIDL"); outer && depth < kDeepestSystem)
    frame = PlacedFrame(conversion, FrameOfSystemAt(conversion, outer, depth + 1),
                        outer.GetIncludeId(), system.GetIncludeId());
  else if (const Target skew = BlockSkewIn(conversion, system, "CIDL");
           skew && skew.keyword() == "/SKEW/FIX")
    frame = FrameOfFixedSkew(conversion, skew);
  if (frame) {
    origin = ToGlobalPoint(*frame, origin);
    on_x = ToGlobalPoint(*frame, on_x);
    in_plane = ToGlobalPoint(*frame, in_plane);
  }
  return HeldByFile(conversion, Frame::FromPoints(origin, on_x, in_plane), system.GetIncludeId(),
                    CompletedAxis::kZ);
}

Frame FrameOfVectors(Conversion& conversion, const Source& system) {
  const Triple x = system.Vector("XX", "YX", "ZX"),
               z = CrossProduct(x, system.Vector("XV", "YV", "ZV"));
  return HeldByFile(conversion, {{}, x, CrossProduct(z, x), z}, system.GetIncludeId(),
                    CompletedAxis::kZ);
}

Frame FrameOfSystemAt(Conversion& conversion, const Source& system, int depth) {
  if (!system) return {};
  if (IsOfNodes(system)) return FrameOfNodes(conversion, system);
  return system.Has("VECTOR") ? FrameOfVectors(conversion, system)
                              : FrameOfPoints(conversion, system, depth);
}

void ConvertCoordinateNodes(Conversion& conversion, const Source& system) {
  // The system is nothing without its three nodes. A blank one names no node: the system has no
  // plane, as LS-DYNA gives it no default.
  for (const char* name : {"N1", "N2", "N3"}) {
    if (system.Ref(name) || system.Id(name) != 0) continue;
    const std::string cause = DeckFieldName(system, name) + " is blank, and a system of nodes "
                              "takes three";
    return conversion.missing_cards.NoteCause(conversion, system, cause, cause);
  }
  const NamedNode nodes[] = {
      {"N1", system.Id("N1")}, {"N2", system.Id("N2")}, {"N3", system.Id("N3")}};
  if (!HasNamedNodes(conversion, system, nodes)) return;
  if (const int flag = system.Int("FLAG"); flag != 0 && flag != 1) {
    return conversion.missing_cards.NoteBecauseAt(
        conversion, system, "FLAG",
        "FLAG %d is neither 0, a system that stays, nor 1, one that moves with its nodes", flag);
  }
  const std::string axis = AxisOfNodes(system);
  if (axis != "X" && axis != "Y" && axis != "Z") {
    return conversion.missing_cards.NoteBecauseAt(
        conversion, system, "DIR", "DIR %s names no axis: X, Y or Z is the axis along N1 to N2",
        axis.c_str());
  }
  // A moving system starts where its nodes stand, as a fixed one stays.
  if (ToldWithoutFrame(conversion, system,
                       WhyNoFrame(NodePosition(conversion, system, "N1"),
                                  NodePosition(conversion, system, "N2"),
                                  NodePosition(conversion, system, "N3"), {"N1", "N2", "N3"})))
    return;
  if (system.Int("FLAG") == 0) return Fix(conversion, system, FrameOfNodes(conversion, system));
  SetMovingFrame(ConvertToSkew(conversion, system, "/SKEW/MOV"), system.Id("N1"), system.Id("N2"),
                 system.Id("N3"), system.title())
      .Set("DIR", axis);
}

/// Where the solver places the node, in the frame of the file of `card`, which holds what is made
/// of it.
Triple PlacedIn(Conversion& conversion, const Source& node, const Source& card) {
  return PlacedPosition(conversion, node, card.GetIncludeId());
}

/// A moving skew from one node toward another, with a new node at `third` for its plane, which
/// stands in the file of `origin`, in whose frame `third` is given.
Target SkewAlongNodes(Conversion& conversion, const Source& origin, std::string_view name,
                      const Source& from, const Source& to, const Triple& third) {
  conversion.SetCurrentInclude(origin);
  const Target node = conversion.CreateNode(third, conversion.GetNewId(IdGroup::kNode));
  const Target skew = conversion.Create("/SKEW/MOV", name, conversion.GetNewId(IdGroup::kSkew));
  return SetMovingFrame(skew, from.id(), to.id(), node.id(), origin.title()).LogFrom(origin);
}

/// A fixed vector (IOP 0) or one that moves with two nodes (IOP 2). The forms that project the
/// spring's axis on the plane normal to a vector (IOP 1 and 3) have no skew to follow them, and
/// are told at their card, as is a form that gives no direction.
void ConvertOrientation(Conversion& conversion, const Source& orientation) {
  // The cards of one form count together, as do those of forms that are none.
  const auto not_converted = [&](const std::string& why, bool no_form = false) {
    conversion.missing_cards.NoteCause(conversion, orientation,
                                       no_form ? "IOP %d is none of the forms 0 to 3" : why,
                                       why + "; the springs that name it are made without it");
  };
  // The nodes serve the forms 1 to 3, which are nothing without them; the vector of IOP 0 is
  // converted without them. Either way LS-DYNA stops on a node that the deck lacks.
  if (orientation.Int("IOP") == 0) {
    HasReferenced(conversion, orientation, {Key("NID1"), Key("NID2")});
  } else {
    const NamedNode nodes[] = {{"NID1", orientation.Id("NID1")},
                               {"NID2", orientation.Id("NID2")}};
    if (!HasNamedNodes(conversion, orientation, nodes)) return;
  }
  Target skew;
  switch (const int form = orientation.Int("IOP")) {
    case 0: {
      const Triple direction = orientation.Vector("XT", "YT", "ZT");
      if (VectorLength(direction) == 0)
        return not_converted("IOP 0 takes the vector XT, YT, ZT, which is 0");
      skew = conversion.Convert(orientation, "/SKEW/FIX", conversion.GetNewId(IdGroup::kSkew));
      SetFixedFrame(skew,
                    HeldByFile(conversion, Frame::FromVectors({}, direction, AxisBeside(direction)),
                               orientation.GetIncludeId(), CompletedAxis::kZ),
                    orientation.title());
      break;
    }
    case 2: {
      // The nodes that the deck gives are there: a blank one names none, and the vector has no
      // end there.
      const Source from = orientation.Ref("NID1"), to = orientation.Ref("NID2");
      if (!from || !to) {
        return not_converted(Printf("IOP 2 takes the vector from node NID1 to node NID2, and %s",
                                    !from && !to ? "both are blank"
                                    : !from      ? "NID1 is blank"
                                                 : "NID2 is blank"));
      }
      // The third node beside them where the solver places them, whichever includes move them.
      const Triple tail = PlacedIn(conversion, from, orientation);
      const Triple direction = PlacedIn(conversion, to, orientation) - tail;
      if (VectorLength(direction) == 0)
        return not_converted(
            "IOP 2 takes the vector from node NID1 to node NID2, which stand at the same place");
      skew = SkewAlongNodes(conversion, orientation, "", from, to, tail + AxisBeside(direction));
      break;
    }
    case 1:
      return not_converted(
          "IOP 1 measures along the spring's axis projected on the plane normal to the vector XT, "
          "YT, ZT, which no skew of the block format follows");
    case 3:
      return not_converted(
          "IOP 3 measures along the spring's axis projected on the plane normal to the vector "
          "from node NID1 to node NID2, which no skew of the block format follows");
    default:
      return not_converted("IOP " + std::to_string(form) + " is none of the forms 0 to 3", true);
  }
  if (IsFoundById(conversion, orientation, "*DEFINE_SD_ORIENTATION"))
    conversion.renumbering.orientation_skews[orientation.id()] = skew.id();
}

Target ConvertNodeVector(Conversion& conversion, const Source& vector) {
  const Source tail = vector.Ref("NODET"), head = vector.Ref("NODEH");
  if (!tail || !head) {
    // A blank one names no node. Each of the tail and the head that the deck lacks is told: the
    // two in one message, or with the blank one.
    std::vector<NamedNode> missing;
    const char* blank = nullptr;
    for (const char* field : {"NODET", "NODEH"}) {
      if (vector.Ref(field)) continue;
      if (vector.Id(field) == 0) {
        if (!blank) blank = field;
      } else {
        missing.push_back({field, vector.Id(field)});
      }
    }
    if (blank) {
      const std::string cause =
          DeckFieldName(vector, blank) + " is blank, and a vector of nodes runs between two";
      conversion.missing_cards.NoteCause(
          conversion, vector, cause,
          missing.empty() ? cause : cause + "; its " + MissingNodesText(vector, missing));
    } else if (missing.size() == 1) {
      conversion.missing_cards.Note(conversion, vector, DeckFieldName(vector, missing[0].field),
                                    missing[0].node, kVectorNodeMissing);
    } else {
      conversion.missing_cards.NoteCause(conversion, vector,
                                         "several fields name nodes that the deck lacks",
                                         "its " + MissingNodesText(vector, missing));
    }
    return {};
  }
  // The third node beside them where the solver places them, whichever includes move them.
  const Triple from = PlacedIn(conversion, tail, vector), to = PlacedIn(conversion, head, vector);
  const Triple direction = to - from;
  // LS-DYNA has no direction for it, and a skew along nothing would be written in its place.
  if (ToldWithoutFrame(conversion, vector,
                       VectorLength(direction) == 0
                           ? std::string("NODET and NODEH stand at the same place, and give the "
                                         "vector no direction")
                           : std::string()))
    return {};
  Triple third = CrossProduct(from, to);
  if (AreParallel(direction, third - from)) third = from + AxisBeside(direction);
  const std::string name = Printf("SKEW_MOV_%s_%u", vector.keyword(), vector.id());
  return SkewAlongNodes(conversion, vector, name, tail, head, third).Set("DIR", "X");
}

/// The x axis points from the tail to the head, which may be given in a local system (CID); that
/// system also turns the skew about its x axis.
Target ConvertPointVector(Conversion& conversion, const Source& vector) {
  Triple tail = vector.Vector("XT", "YT", "ZT"), head = vector.Vector("XH", "YH", "ZH");
  Frame local{{}, kX, kY, kZ};
  // A system that the deck lacks is told, and the points are taken as global; one that has no
  // frame to give them leaves the vector unconverted.
  std::string why = WhyInMovingBlockSkew(conversion, vector, "CID");
  if (why.empty()) why = WhyInSystemNotConverted(conversion, vector, "CID", 0);
  if (ToldWithoutFrame(conversion, vector, why)) return {};
  if (const Source system = vector.Ref("CID"); HasReferenced(conversion, vector, "CID") && system) {
    // Where the system's include puts it, in the frame of the vector's file.
    local = PlacedFrame(conversion, FrameOfSystem(conversion, system), system.GetIncludeId(),
                        vector.GetIncludeId());
    tail = ToGlobalPoint(local, tail);
    head = ToGlobalPoint(local, head);
  } else if (const Target skew = BlockSkewIn(conversion, vector, "CID");
             skew && skew.keyword() == "/SKEW/FIX") {
    // Or in a fixed skew of the block deck.
    local = FrameOfFixedSkew(conversion, skew);
    tail = ToGlobalPoint(local, tail);
    head = ToGlobalPoint(local, head);
  }
  // Checked where the points stand: a local system turns them, and cannot part them.
  if (ToldWithoutFrame(conversion, vector,
                       VectorLength(head - tail) == 0
                           ? std::string("the tail XT, YT, ZT and the head XH, YH, ZH stand at the "
                                         "same place, and give the vector no direction")
                           : std::string()))
    return {};
  const Triple back = NormalizeVector(tail - head);
  const Triple aside = CrossProduct(back, AreParallel(back, local.z) ? local.x : local.z);
  const Triple z = NormalizeVector(CrossProduct(aside, back));
  const Target skew =
      conversion.Convert(vector, "/SKEW/FIX", conversion.IdIfFree("/SKEW", vector.id()));
  // Its x axis runs from the tail to the head, which the file's transformations move; the others
  // are this conversion's own.
  return SetFixedFrame(skew,
                       HeldByFile(conversion,
                                  {tail, -1 * back, NormalizeVector(CrossProduct(back, z)), z},
                                  vector.GetIncludeId(), CompletedAxis::kZ),
                       vector.title());
}

}  // namespace

std::string AxisOfNodes(const Source& system) {
  const std::string axis = ToUpper(Trim(system.Text("DIR")));
  return axis.empty() ? "X" : axis;
}

Triple NodePosition(Conversion& conversion, const Source& system, const char* field) {
  // Where the solver places it, in the file of the system, whose skew the solver moves with it.
  if (const Source node = system.Ref(field))
    return PlacedPosition(conversion, node, system.GetIncludeId());
  // A node of the block deck, which a node transform of the deck may move as well.
  return PlacedNodePosition(conversion, system.Id(field), system.GetIncludeId()).value_or(Triple());
}

Frame FrameOfNodes(Conversion& conversion, const Source& system) {
  const std::string axis = AxisOfNodes(system);
  return HeldByFile(conversion,
                    FrameAlong(NodePosition(conversion, system, "N1"),
                               NodePosition(conversion, system, "N2"),
                               NodePosition(conversion, system, "N3"), axis),
                    system.GetIncludeId(), CompletedAxisAlong(axis));
}

Frame FrameOfSystem(Conversion& conversion, const Source& system) {
  return FrameOfSystemAt(conversion, system, 0);
}

Frame FrameOfSkew(Conversion& conversion, const Target& skew) {
  if (skew.keyword() == "/SKEW/FIX") return FrameOfFixedSkew(conversion, skew);
  const auto at = [&](const char* node) {
    return conversion.FindTarget("/NODE", skew.Id(node)).position();
  };
  return FrameAlong(at("N1"), at("N2"), at("N3"), skew.Text("DIR"));
}

std::optional<Frame> FrameOfNamedSystem(Conversion& conversion, const Source& card,
                                        const char* field) {
  if (const Source system = card.Ref(field)) return FrameOfSystem(conversion, system);
  if (const Target skew = BlockSkewIn(conversion, card, field))
    return FrameOfSkew(conversion, skew);
  return std::nullopt;
}

void ConvertSystems(Conversion& conversion) {
  for (const Source& system : conversion.Sources("*DEFINE_COORDINATE_SYSTEM")) {
    if (!forms::kSystem.Takes(system.keyword())) continue;
    // Points given in a system that the deck lacks are told, and taken as global.
    HasReferenced(conversion, system, "CIDL");
    // A moving skew of the block deck has no frame to give the points before the run, nor has a
    // system that is not converted.
    if (ToldWithoutFrame(conversion, system, WhyNoFrameOfPoints(conversion, system, 0))) continue;
    Fix(conversion, system, FrameOfPoints(conversion, system, 0));
  }
  // *DEFINE_COORDINATE_NODE is the same card under a shorter name.
  for (const Source& system : conversion.Sources("*DEFINE_COORDINATE_NODE"))
    ConvertCoordinateNodes(conversion, system);
  for (const Source& card : conversion.Sources("*DEFINE_SD_ORIENTATION"))
    ConvertOrientation(conversion, card);
  for (const Source& system : conversion.Sources("*DEFINE_COORDINATE_VECTOR")) {
    if (ToldWithoutFrame(conversion, system, WhyNoFrameOfVectors(system))) continue;
    Fix(conversion, system, FrameOfVectors(conversion, system));
    // A fixed skew cannot turn with a node.
    if (system.Id("NID") != 0 && HasReferenced(conversion, system, "NID"))
      conversion.TellFieldNotConverted(system, "NID");
  }
  for (const Source& vector : conversion.Sources("*DEFINE_VECTOR")) {
    if (!forms::kVector.Takes(vector.keyword())) continue;
    const Target skew = vector.Has("NODES") ? ConvertNodeVector(conversion, vector)
                                            : ConvertPointVector(conversion, vector);
    if (skew && IsFoundById(conversion, vector, "*DEFINE_VECTOR"))
      conversion.renumbering.RegisterVectorSkewId(vector.id(), skew.id());
  }
}

}  // namespace quarion::sdiD2Q
