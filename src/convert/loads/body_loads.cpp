#include <string>

#include "convert/systems/frames.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/loads/load_messages.hpp"
#include "convert/loads/node_groups.hpp"
#include "convert/loads/passes.hpp"
#include "runtime/text/format.hpp"

// *LOAD_BODY: accelerations along an axis or a vector become /GRAV, rotations /LOAD/CENTRI in a
// frame about the centre. LS-DYNA gives the inertial load, the block format the acceleration, so
// the scale changes its sign. *LOAD_BODY_PARTS restricts them all to its parts.

namespace quarion::sdiD2Q {
namespace {

struct BodyOption {
  std::string_view word;  ///< The last word of the keyword.
  std::string_view curve;
  std::string_view scale;
  std::string_view direction;
  bool rotational;
};

constexpr BodyOption kOptions[] = {
    {"X", "LSD_LCID", "LSD_SFX", "X", false},         {"Y", "LSD_LCID3", "LSD_SFY", "Y", false},
    {"Z", "LSD_LCID5", "LSD_SFZ", "Z", false},        {"RX", "LSD_LCID7", "LSD_SFRX", "X", true},
    {"RY", "LSD_LCID9", "LSD_SFRY", "Y", true},       {"RZ", "LSD_LCID11", "LSD_SFRZ", "Z", true},
    {"VECTOR", "LSD_LCID13", "LSD_SFRV", "X", false},
};

std::string_view LastWord(std::string_view keyword) {
  const size_t underscore = keyword.find_last_of('_');
  return underscore == std::string_view::npos ? keyword : keyword.substr(underscore + 1);
}

const BodyOption* OptionOf(const Source& load) {
  const std::string_view word = LastWord(load.base_keyword());
  for (const BodyOption& option : kOptions) {
    if (option.word == word) return &option;
  }
  return nullptr;
}

/// What the loads act on: every node, the parts of a set, or, for a negative set id, nothing said.
class BodyLoadNodes {
 public:
  explicit BodyLoadNodes(Conversion& conversion) : conversion_(conversion) {
    // The last restriction holds for all, wherever it stands.
    for (const Source& parts : conversion.Sources("*LOAD_BODY_PARTS")) {
      part_set_ = parts.Int("PSID");
      restriction_ = parts;
      conversion.log.MarkUsed(parts.GetHandle());
    }
  }

  /// Whether the loads have what they act on; if not, `load` is told, by the restriction's field
  /// that names the set.
  bool Exist(const Source& load) {
    if (part_set_ <= 0) return true;
    const auto id = static_cast<uint32_t>(part_set_);
    if (FindConvertedSet(conversion_, "*SET_PART", id)) return true;
    const std::string what = SetKindName("*SET_PART");
    if (!conversion_.UnconvertedSetKeyword(id).empty()) {
      conversion_.missing_cards.Note(conversion_, load, what, id, kNoSuchSet);
      return false;
    }
    const CardPlace place = conversion_.PlaceOf(restriction_);
    conversion_.missing_cards.NoteWith(
        conversion_, load, what, id,
        Printf("PSID of *LOAD_BODY_PARTS at line %u of %s", place.line, place.file.c_str()),
        kFieldNamesMissingNotConverted);
    return false;
  }

  /// A load that a restriction holds to its parts, to every node or to none said is made of the
  /// restriction too: its PSID chooses which.
  void Refer(const Target& load, const Source& origin) {
    if (restriction_) conversion_.log.AddSource(load, restriction_.GetHandle());
    if (part_set_ > 0) {
      load.ReferToSet("grnod_ID", "*SET_PART", static_cast<uint32_t>(part_set_));
    } else if (part_set_ == 0) {
      if (!all_nodes_) {
        all_nodes_ =
            SetBuilder(conversion_, "ALL_NODE_SET_GENERAL_LOAD_BODY" + std::to_string(origin.id()))
                .AddAll()
                .set();
      }
      load.Refer("grnod_ID", all_nodes_);
    }
  }

 private:
  Conversion& conversion_;
  int64_t part_set_ = 0;
  Source restriction_;
  Target all_nodes_;
};

struct Axes {
  Triple origin, y, z;
};

/// The origin and the y and z axes of a skew or a frame.
Axes AxesOf(const Target& system) {
  return {system.Vector("Ox", "Oy", "Oz"), system.Vector("X1", "Y1", "Z1"),
          system.Vector("X2", "Y2", "Z2")};
}

/// The axes of the deck's `system` where the solver places them, with its include, in the frame of
/// the include of `load`, which holds what is made for it; those of a skew of the block deck (no
/// system) as they stand.
Axes PlacedAxes(Conversion& conversion, const Axes& axes, const Source& system,
                const Source& load) {
  if (!system) return axes;
  const uint32_t from = system.GetIncludeId(), within = load.GetIncludeId();
  return {PlacedPoint(conversion, axes.origin, from, within),
          PlacedDirection(conversion, axes.y, from, within),
          PlacedDirection(conversion, axes.z, from, within)};
}

void SetAxes(const Target& system, const Axes& axes) {
  system.SetVector("Ox", "Oy", "Oz", axes.origin)
      .SetVector("X1", "Y1", "Z1", axes.y)
      .SetVector("X2", "Y2", "Z2", axes.z);
}

/// The frame of a rotation: about the centre in global axes, or that of the coordinate system,
/// moving with its nodes when it does. Invalid when the system was not converted.
Target CreateRotationFrame(Conversion& conversion, const Source& load) {
  const std::string suffix = "_LOAD_CENTRI_" + std::to_string(load.id());
  const auto create = [&](std::string_view keyword, std::string_view prefix) {
    const std::string title = std::string(prefix) + suffix;
    return conversion.Create(keyword, title, conversion.GetNewId(IdGroup::kSkew))
        .Set("titlestr", title);
  };
  const uint32_t system_id = load.Id("CID");
  if (system_id == 0) {
    const Target frame = create("/FRAME/FIX", "FRAME_FIX");
    SetAxes(frame, {load.Vector("XC", "YC", "ZC"), {0, 1, 0}, {0, 0, 1}});
    return frame;
  }
  const Source system = conversion.FindSource("*DEFINE_COORDINATE", system_id);
  // Or a skew of the block deck.
  const Target block_skew = system || !IsInBlockDeck(conversion, "*DEFINE_COORDINATE", system_id)
                                ? Target()
                                : conversion.FindTarget("/SKEW", system_id);
  if (!system && !block_skew) return {};
  const Triple centre = load.Vector("XC", "YC", "ZC");
  if (system ? system.Has("NODE") && system.Int(Maybe("FLAG")) == 1
             : block_skew.keyword() == "/SKEW/MOV") {
    const Target skew = FindSkew(conversion, "/SKEW/MOV", conversion.ConvertedSystemId(system_id));
    if (!skew) return {};
    // A moving frame turns about its first node: it has no place for a centre of its own, and
    // each coordinate of one given is told.
    for (const char* const coordinate : {"XC", "YC", "ZC"}) {
      if (load.Real(coordinate) != 0) ReportFieldDropped(conversion, load, coordinate);
    }
    const Target frame = create("/FRAME/MOV", "FRAME_MOV");
    frame.Refer("N1", "/NODE", skew.Id("N1"))
        .Refer("N2", "/NODE", skew.Id("N2"))
        .Refer("N3", "/NODE", skew.Id("N3"))
        .Set("DIR", skew.Text("DIR"));
    return frame;
  }
  // A system of any other form was converted into a fixed skew, whose axes the frame takes.
  const Target skew = FindSkew(conversion, "/SKEW/FIX", conversion.ConvertedSystemId(system_id));
  if (!skew) return {};
  // The centre is given in the system's axes, from its origin, which the system's include places.
  Axes axes = PlacedAxes(conversion, AxesOf(skew), system, load);
  const Triple y = NormalizeVector(axes.y), z = NormalizeVector(axes.z);
  const Triple x = NormalizeVector(CrossProduct(y, z));
  axes.origin = axes.origin + centre.x * x + centre.y * y + centre.z * z;
  const Target frame = create("/FRAME/FIX", "FRAME_FIX");
  SetAxes(frame, axes);
  return frame;
}

/// A skew whose x axis is the direction of the load, and whose origin is the given point.
Target CreateVectorSkew(Conversion& conversion, const Source& load) {
  const Triple vector = load.Vector("V1", "V2", "V3");
  Triple y{0, 1, 0};
  Triple z{0, 0, 1};
  if (vector.x != 0 || vector.y != 0 || vector.z != 0) {
    Triple direction = vector;
    Triple first{0, 1, 0};
    Triple second{0, 0, 1};
    const uint32_t system_id = load.Id("CID");
    // The vector is given in the axes of the system, a moving one at its nodes' first positions;
    // without its skew, in the global axes.
    const Source system =
        system_id ? conversion.FindSource("*DEFINE_COORDINATE", system_id) : Source();
    // A moving skew of the block deck, as a moving system, at its nodes' first positions.
    const Target moving_block_skew =
        system_id && !system ? FindSkew(conversion, "/SKEW/MOV", system_id) : Target();
    const bool moving = (system && system.Has("NODE") && system.Int(Maybe("FLAG")) == 1) ||
                        (moving_block_skew && !conversion.OriginOf(moving_block_skew));
    const Target skew = system_id && !moving ? FindSkew(conversion, "/SKEW/FIX",
                                                        conversion.ConvertedSystemId(system_id))
                                             : Target();
    if (moving || skew) {
      Triple x;
      if (moving) {
        const Frame frame = system ? PlacedFrame(conversion, FrameOfNodes(conversion, system),
                                                 system.GetIncludeId(), load.GetIncludeId())
                                   : FrameOfSkew(conversion, moving_block_skew);
        x = frame.x;
        first = frame.y;
        second = frame.z;
      } else {
        const Axes axes = PlacedAxes(conversion, AxesOf(skew), system, load);
        first = NormalizeVector(axes.y);
        second = NormalizeVector(axes.z);
        // The solver completes the skew's x axis where it has moved the y and z axes.
        x = HeldByFile(conversion, {{}, CrossProduct(first, second), first, second},
                       load.GetIncludeId(), CompletedAxis::kX)
                .x;
        x = NormalizeVector(x);
      }
      direction = vector.x * x + vector.y * first + vector.z * second;
      // The first trial axis is then the system's x axis, the second its z axis.
      first = x;
    }
    Triple normal = CrossProduct(direction, first);
    if (VectorLength(normal) == 0) normal = CrossProduct(direction, second);
    z = NormalizeVector(normal);
    y = NormalizeVector(CrossProduct(z, direction));
  }
  const Target skew = conversion.Create("/SKEW/FIX");
  SetAxes(skew, {load.Vector("XC", "YC", "ZC"), y, z});
  return skew.Set("titlestr", "SKEW_FIX_GRAV_" + std::to_string(load.id()));
}

}  // namespace

void ConvertBodyLoads(Conversion& conversion) {
  BodyLoadNodes nodes(conversion);
  for (const Source& load : conversion.Sources("*LOAD_BODY")) {
    const BodyOption* option = OptionOf(load);
    if (!option) continue;
    if (option->word == "VECTOR" && load.Int("VectorOpt") != 1) continue;
    if (!nodes.Exist(load) || !HasConvertedSystem(conversion, load, load.Id("CID"), "CID")) continue;
    // The block model is not brought to rest before the run, so a load for that has no place.
    if (load.Id("LCIDDR") != 0) ReportFieldDropped(conversion, load, "LCIDDR");
    const double scale = -load.RealOr(Key(option->scale), 1.0);
    // A negative LCID is kept as a number, and names no curve.
    const int negative = NegativeCurveNumber(load);
    const uint32_t curve = negative < 0 ? 0 : load.Id(Maybe(option->curve));
    if (!CurveActsInTheRun(conversion, load, option->curve, curve)) continue;
    const char* const made = option->rotational ? "/LOAD/CENTRI" : "/GRAV";
    // A block function of an import of other units gives its times and its accelerations, or
    // angular velocities, in those units: the scales put them into the deck's.
    const UnitRatios units = negative == 0 && curve != 0
                                 ? BlockFunctionNamed(conversion, load, Key(option->curve)).units
                                 : UnitRatios();
    const double time_scale = units.IsIdentity() ? 0.0 : units.time;
    const double value_scale = scale * units.Of(0, option->rotational ? 0 : 1,
                                                option->rotational ? -1 : -2);
    if (negative < 0) {
      TellNegativeCurve(conversion, load, "NEG_LCID", negative, made, "funct_IDT");
    } else if (curve == 0) {
      TellBlankCurve(conversion, load, option->curve, "load", made, "funct_IDT");
    }
    if (option->rotational) {
      const Target centri = ConvertKeepingFreeId(conversion, load, "/LOAD/CENTRI");
      centri.Set({{"displayname", load.title()},
                  {"Ascalex", time_scale},
                  {"Fscaley", value_scale},
                  {"Dir", option->direction}});
      nodes.Refer(centri, load);
      if (negative == 0) centri.ReferToCurve("funct_IDT", load, option->curve);
      centri.Refer("frame_ID", CreateRotationFrame(conversion, load));
      continue;
    }
    const Target grav = ConvertKeepingFreeId(conversion, load, "/GRAV");
    grav.Set({{"displayname", load.title()},
              {"Ascale_x", time_scale},
              {"Fscale_Y", value_scale},
              {"DIR", option->direction}});
    nodes.Refer(grav, load);
    if (negative == 0) grav.ReferToCurve("funct_IDT", load, option->curve);
    if (option->word == "VECTOR") {
      grav.Set("qrn_system_input_type", 1).Refer("inputsystem", CreateVectorSkew(conversion, load));
    } else {
      grav.Refer("skew_ID", "/SKEW", conversion.ConvertedSystemId(load.Id("CID")));
    }
  }
}

}  // namespace quarion::sdiD2Q
