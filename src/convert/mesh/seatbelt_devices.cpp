#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/geometry.hpp"
#include "convert/mesh/passes.hpp"

// The devices of LS-DYNA seat belts: accelerometers, sensors, sliprings, retractors and their
// pretensioners. They refer to the belt elements, which the element pass has made, and keep their
// LS-DYNA ids, by which the retractors find the sensors.

namespace quarion::sdiD2Q {
namespace {

// ---- Accelerometers

void ConvertSeatbeltAccelerometer(Conversion& conversion, const Source& accelerometer,
                                  IdList& accels, DroppedFields& dropped) {
  const uint32_t node = accelerometer.Id("NID1");
  // It measures at that node, which LS-DYNA gives no default.
  if (node == 0) {
    const std::string cause =
        DeckFieldName(accelerometer, "NID1") + " is blank, and an accelerometer measures at its node";
    return conversion.missing_cards.NoteCause(conversion, accelerometer, cause, cause, "NID1");
  }
  if (!HasNamedNode(conversion, accelerometer, node, "NID1")) return;
  // Without both of its other nodes, the accelerometer measures along the global axes; one that
  // the deck lacks is told by its field.
  bool has_frame = true;
  for (const char* field : {"NID2", "NID3"}) {
    const uint32_t other = accelerometer.Id(field);
    if (other != 0 && !conversion.HasGivenNode(other))
      conversion.missing_cards.NoteField(conversion, accelerometer, "node", other, field);
    has_frame = has_frame && other != 0 && conversion.HasGivenNode(other);
  }
  // The block accelerometer has no place for these.
  if (accelerometer.Int("IGRAV") != 0) dropped.Report(accelerometer, "IGRAV");
  if (accelerometer.Int("INTOPT") != 0) dropped.Report(accelerometer, "INTOPT");
  // Its id, which names its output, is kept where the block deck has no accelerometer of it.
  const uint32_t id = accelerometer.id();
  const Target accel =
      conversion.Create("/ACCEL", accelerometer.title(),
                        conversion.FindTarget("/ACCEL", id) ? 0 : id)
          .Refer("Node", "/NODE", node);
  if (has_frame) {
    const Target skew =
        conversion.Create("/SKEW/MOV", accelerometer.title(), conversion.GetNewId(IdGroup::kSkew));
    SetMovingFrame(skew, node, accelerometer.Id("NID2"), accelerometer.Id("NID3"),
                   accelerometer.title())
        .LogFrom(accelerometer);
    accel.Refer("Iskew", skew);
  }
  conversion.Create("/ADMAS")
      .Set({{"type", 5}, {"entityids_type", "NODE"}})
      .SetCount("entityidsmax", 1)
      .ReferAll("node_ID", "/NODE", {node})
      .Set("MASS", sdiDoubleList{accelerometer.Real("MASS")})
      .LogFrom(accelerometer);
  accel.LogFrom(accelerometer);
  if (accel) accels.push_back(accel.id());
}

/// One history of the devices that this pass made, logged as made from all their origins.
void CreateDeviceHistory(Conversion& conversion, std::string_view keyword, std::string title,
                         std::string_view members, const IdList& ids) {
  std::vector<sdi::HandleRead> origins;
  for (const uint32_t id : ids) {
    const auto sources = conversion.log.SourcesOf(conversion.FindTarget(members, id));
    origins.insert(origins.end(), sources.begin(), sources.end());
  }
  const Target history =
      TimeHistory{keyword, std::move(title), members, "Obj"}.Create(conversion, ids);
  if (history) conversion.log.Add(history, std::move(origins));
}

// ---- Sensors

/// The first node that the sensor watches and the mesh lacks; 0 when there is none.
uint32_t MissingNodeOf(Conversion& conversion, const Source& sensor) {
  IdList nodes;
  if (sensor.Int("SBSTYP") == 1) nodes = {sensor.Id("NID")};
  if (sensor.Int("SBSTYP") == 4) nodes = {sensor.Id("NID1"), sensor.Id("NID2")};
  return FirstMissingNode(conversion, nodes);
}

struct SensorKind {
  int type;
  std::string_view keyword;
  std::string_view title;
  int sensor_type;
};
constexpr SensorKind kSensorKinds[] = {
    {1, "/SENSOR/ACCE", "Accelerometer sensor", 2},
    {3, "/SENSOR/TIME", "Time sensor", 1},
    {4, "/SENSOR/DIST", "Displacement sensor", 3},
};

const SensorKind* KindOf(const Source& sensor) {
  for (const SensorKind& kind : kSensorKinds) {
    if (kind.type == sensor.Int("SBSTYP")) return &kind;
  }
  return nullptr;
}

/// The block sensor of an LS-DYNA one, under the given title and id; invalid for a kind that the
/// block format lacks. Its delay is the LS-DYNA sensor's own.
Target CreateSensor(Conversion& conversion, const Source& sensor, std::string_view title,
                    uint32_t id) {
  const SensorKind* kind = KindOf(sensor);
  if (!kind) return {};
  const Target made =
      conversion.Create(kind->keyword, title, id).Set("Sensor_Type", kind->sensor_type);
  switch (kind->type) {
    case 1: {
      static constexpr std::array<const char*, 4> kDirections = {"", "X", "Y", "Z"};
      const int dof = sensor.Int("DOF");
      made.Set(
              {{"Nacc", 1}, {"Tdelay", 0.0}, {"dir", dof >= 1 && dof <= 3 ? kDirections[dof] : ""}})
          .Copy(sensor, {{"ACC", "Tomin"}, {"ATIME", "Tmin"}});
      if (const uint32_t node = sensor.Id("NID")) {
        const Target accel = conversion.Create("/ACCEL", "Accelerometer sensor")
                                 .Refer("nodeid", "/NODE", node)
                                 .Set("cutoff", 0.0);
        made.Refer("accel_ID", accel);
      }
      break;
    }
    case 3:
      made.Copy(sensor, "TIME", "Tdelay");
      break;
    case 4:
      made.Refer("N1", "/NODE", sensor.Id("NID1"))
          .Refer("N2", "/NODE", sensor.Id("NID2"))
          .Copy(sensor, {{"DMN", "Dmin"}, {"DMX", "Dmax"}})
          .Set("Tdelay", 0.0);
      break;
  }
  return made;
}

// ---- Sliprings

struct SlipringForm {
  std::string_view keyword;
  const char* first_belt;
  const char* second_belt;
  const char* anchor;
};
constexpr SlipringForm kSlipringForms[] = {
    {"/SLIPRING/SPRING", "EL_ID1", "EL_ID2", "Node_ID"},
    {"/SLIPRING/SHELL", "EL_SET1", "EL_SET2", "Node_SET"},
};

/// A coefficient of friction by time, or by the normal force.
constexpr Dimension kTime{.time = 1}, kForce{1, 1, -2}, kCoefficient{};

/// The curve that the field `curve` of the ring names for `to_curve`: a function of the block deck
/// of other units is named as a copy in the deck's units.
void ReferToFrictionCurve(Conversion& conversion, const Target& slipring, const Source& ring,
                          const char* curve, const char* to_curve, Dimension abscissa) {
  ReferToCurveInDeckUnits(conversion, slipring, to_curve, ring, curve, abscissa, kCoefficient,
                          "SLIPRING_" + std::to_string(slipring.id()) + "_" + curve);
}

/// A coefficient, or the curve that gives it over time.
void SetFriction(Conversion& conversion, const Target& slipring, const Source& source,
                 const char* flag, const char* value, const char* curve, const char* to_value,
                 const char* to_curve) {
  if (source.Int(flag) == 0) {
    slipring.Copy(source, value, to_value);
  } else if (source.Int(flag) == 1) {
    ReferToFrictionCurve(conversion, slipring, source, curve, to_curve, kTime);
  }
}

/// Belts of shells are given as sets, each by its own kind. The sets are converted after the
/// devices, and one that shares its id with a set of another kind may then take a new id, so the
/// references are made again once the sets exist (`ReferSlipringsToSets`).
void ReferToBeltSets(const Target& slipring, const Source& ring) {
  const SlipringForm& form = kSlipringForms[1];
  slipring.ReferToSet(form.first_belt, "*SET_SHELL", ring, "SBID1")
      .ReferToSet(form.second_belt, "*SET_SHELL", ring, "SBID2")
      .ReferToSet(form.anchor, "*SET_NODE", ring, "SBRNID");
}

void ConvertSeatbeltSlipring(Conversion& conversion, const Source& ring, IdList& sliprings,
                             DroppedFields& dropped) {
  const uint32_t first = ring.Id("SBID1"), second = ring.Id("SBID2");
  const int flag = ring.Int("SBRNID_FLAG");
  if (first == 0 || second == 0 || flag < 0 || flag > 1) return;
  const SlipringForm& form = kSlipringForms[flag];
  const Target slipring = conversion.Create(form.keyword, ring.title(), ring.id());
  if (!slipring) return;
  slipring.LogFrom(ring);
  if (ring.Id("FUNCID") != 0) dropped.Report(ring, "FUNCID");
  if (flag == 0) {
    slipring.Refer(form.first_belt, "/SPRING", first)
        .Refer(form.second_belt, "/SPRING", second)
        .Refer(form.anchor, "/NODE", ring.Id("SBRNID"));
  } else {
    ReferToBeltSets(slipring, ring);
  }
  SetFriction(conversion, slipring, ring, "FC_FLAG", "FC", "FC_FUNC", "Fricd", "Fct_ID1");
  // LS-DYNA's blank lock time, 1e20, is never reached.
  if (const double lock = ring.Real("LTIME"); lock > 0 && lock < 1e20) {
    const Target sensor = CreateTimeSensor(conversion, ring, lock).LogFrom(ring);
    slipring.Refer("Sens_ID", sensor);
  }
  SetFriction(conversion, slipring, ring, "FCS_FLAG", "FCS", "FCS_FUNC", "Frics", "Fct_ID3");
  slipring.Refer("Node_ID2", "/NODE", ring.Id("ONID")).Copy(ring, "K", "A");
  switch (ring.Int("DIRECT")) {
    case 0:
      slipring.Set("Flow_flag", 0);
      break;
    case 12:
      slipring.Set("Flow_flag", 1);
      break;
    case 21:
      slipring.Set("Flow_flag", 2);
      break;
    default:  // No direction of the card: the block ring lets the belt through both ways.
      dropped.Report(ring, "DIRECT");
      break;
  }
  slipring.Copy(ring, "DC", "Ed_factor");
  ReferToFrictionCurve(conversion, slipring, ring, "LCNFFD", "Fct_ID2", kForce);
  ReferToFrictionCurve(conversion, slipring, ring, "LCNFFS", "Fct_ID4", kForce);
  slipring.LogFrom(ring);
  if (flag == 0) sliprings.push_back(slipring.id());
}

// ---- Retractors and pretensioners

/// The first sensor of the four that is given, else the fourth.
uint32_t TriggerOf(const Source& device, const std::array<const char*, 4>& sensors) {
  for (const char* sensor : sensors) {
    if (const uint32_t id = device.Id(sensor)) return id;
  }
  return 0;
}

/// Refers the retractor to the sensor that triggers it. A delay makes a copy of the first of the
/// device's sensors that exists, which triggers that much later; a negative one leaves it unset,
/// and the sensors given are told as not converted.
void ReferToTrigger(Conversion& conversion, const Target& retractor, const char* key,
                    const Source& device, const std::array<const char*, 4>& sensors, double delay) {
  // A sensor that the deck lacks would leave the device untriggered, unsaid.
  for (const char* sensor : sensors) {
    if (const uint32_t id = device.Id(sensor); id != 0 && !device.Ref(sensor))
      conversion.missing_cards.NoteField(conversion, device, "sensor", id, sensor);
  }
  // The block device has one trigger: the sensors of the deck beside it are told.
  const auto tell_others = [&](const char* taken) {
    for (const char* sensor : sensors) {
      if (sensor != taken && device.Ref(sensor)) conversion.TellFieldNotConverted(device, sensor);
    }
  };
  // A sensor of the deck that is not converted, for a cause told at its own card, triggers
  // nothing: the device that it leaves without a trigger says so at its field.
  const auto tell_untriggered = [&](const char* field) {
    const Source sensor = device.Ref(field);
    conversion.missing_cards.NoteWith(
        conversion, device, DeckFieldName(device, field), 0,
        Printf("it names %s %u (%s), which is not converted, as its own message says, and the "
               "block device has no sensor that triggers it",
               std::string(sensor.keyword()).c_str(), sensor.id(),
               conversion.AtLineOf(sensor).c_str()),
        kFieldLostChangesModel, {}, field);
  };
  const uint32_t trigger = TriggerOf(device, sensors);
  const auto first = std::ranges::find_if(sensors, [&](const char* s) { return device.Id(s); });
  if (delay == 0) {
    if (trigger == 0 || conversion.FindTarget("/SENSOR", trigger)) {
      retractor.Refer(key, "/SENSOR", trigger);
    } else if (device.Ref(*first)) {
      tell_untriggered(*first);
    }
    if (first != sensors.end()) tell_others(*first);
    return;
  }
  // A delay below 0 leaves the device without a trigger: each sensor it gives is told.
  if (!(delay > 0)) return tell_others(nullptr);
  const char* untriggered = nullptr;
  for (const char* sensor : sensors) {
    const Source original = device.Ref(sensor);
    // A sensor on a node that the mesh lacks is not converted.
    if (original && MissingNodeOf(conversion, original) != 0 && !untriggered) untriggered = sensor;
    if (!original || MissingNodeOf(conversion, original) != 0) continue;
    const Target copy = CreateSensor(conversion, original, Printf("Duplicate_sensor_%d", trigger),
                                     conversion.GetNewId(IdGroup::kSensor));
    copy.Set("Tdelay", copy.Real("Tdelay") + delay);
    retractor.Refer(key, copy);
    tell_others(sensor);
    return;
  }
  if (untriggered) tell_untriggered(untriggered);
}

int PretensionerType(int kind) {
  switch (kind) {
    case 1:
    case 5:
      return 1;
    case 4:
      return 2;
    case 6:
    case 7:
      return 3;
    case 8:
      return 5;
    default:
      return 0;
  }
}

/// What the curve of a pretensioner of the kind SBPRTY gives by time: the belt's pull-in (1, 5),
/// a force (4, and 6 and 7, whose block type 3 pulls by force), an energy (8); none for a kind
/// of which the block retractor has no type.
std::optional<Dimension> PretensionerCurveOrdinate(int kind) {
  switch (PretensionerType(kind)) {
    case 1:
      return Dimension{.length = 1};
    case 2:
    case 3:
      return kForce;
    case 5:
      return Dimension{1, 2, -2};
    default:  // of no block type, which the retractor lets go before it reads the curve
      return std::nullopt;
  }
}

/// The pretensioner's curve by time, PTLCID, as the retractor's Fct_ID3. A function of the block
/// deck of other units is named as a copy in the deck's units, its times and what its kind pulls
/// by. The pretensioner is of a kind that the block retractor has a type for.
void ReferToPretensionCurve(Conversion& conversion, const Target& retractor,
                            const Source& pretensioner) {
  const uint32_t curve = pretensioner.Id("PTLCID");
  const BlockFunction block = BlockFunctionNamed(conversion, pretensioner, "PTLCID");
  if (!block || block.units.IsIdentity()) {
    if (curve != 0 && HasDeckCurve(conversion, curve) &&
        !TellsTableWhereACurveStands(conversion, pretensioner, "PTLCID", curve, retractor,
                                     "Fct_ID3"))
      retractor.Refer("Fct_ID3", "/FUNCT", curve);
    return;
  }
  const std::optional<Dimension> ordinate =
      PretensionerCurveOrdinate(pretensioner.Int("SBPRTY"));
  if (!ordinate) return;
  retractor.Refer("Fct_ID3",
                  CreateFunction(conversion, Printf("Pretensioner_%u_PTLCID", pretensioner.id()),
                                 InDeckUnits(block, kTime, *ordinate).points)
                      .LogFrom(pretensioner));
}

void ConvertSeatbeltRetractor(Conversion& conversion, const Source& source,
                              const std::unordered_map<uint32_t, Source>& pretensioners) {
  const Target retractor =
      conversion.Create("/RETRACTOR/SPRING", Printf("Retractor_%u", source.id()), source.id());
  if (!retractor) return;
  retractor.Refer("Node_ID", "/NODE", source.Id("SBRNID"))
      .Refer("EL_ID", "/SPRING", source.Id("SBID"));
  ReferToTrigger(conversion, retractor, "Sens_ID1", source, {"SID1", "SID2", "SID3", "SID4"},
                 source.Real("TDEL"));
  // A curve that the deck lacks is told after the conversion, at the card and field that name it
  // (the pretensioner's among them), and the retractor refers to none.
  // A table is told where it stands, and named by none.
  const auto refer_to_curve = [&](const char* key, const Source& card, const char* field) {
    const uint32_t curve = card.Id(field);
    if (curve != 0 && HasDeckCurve(conversion, curve) &&
        !TellsTableWhereACurveStands(conversion, card, field, curve, retractor, key))
      retractor.Refer(key, "/FUNCT", curve);
  };
  // The forces by pull-out: a function of the block deck of other units is named as a copy in
  // the deck's units.
  const auto refer_to_force_curve = [&](const char* key, const char* field) {
    refer_to_curve(key, source, field);
    const BlockFunction block = BlockFunctionNamed(conversion, source, field);
    if (!block || block.units.IsIdentity()) return;
    retractor.Refer(key, CreateFunction(conversion, Printf("Retractor_%u_%s", source.id(), field),
                                        InDeckUnits(block, {.length = 1}, kForce).points)
                             .LogFrom(source));
  };
  retractor.Copy(source, {{"PULL", "Pullout"}, {"LFED", "Elem_size"}});
  refer_to_force_curve("Fct_ID1", "LLCID");
  refer_to_force_curve("Fct_ID2", "ULCID");
  auto found = pretensioners.find(source.id());
  // A kind that the block retractor has no type for (the springs that 2 and 3 set free, the
  // buckle or anchor of 9) leaves the pretensioner out.
  if (found != pretensioners.end() && PretensionerType(found->second.Int("SBPRTY")) == 0) {
    conversion.missing_cards.NoteBecauseAt(
        conversion, found->second, "SBPRTY",
        "SBPRTY %d has no counterpart in the block retractor's kinds of pretensioner; 1 and 4 "
        "to 8 are converted",
        found->second.Int("SBPRTY"));
    found = pretensioners.end();
  }
  if (found != pretensioners.end()) {
    const Source& pretensioner = found->second;
    conversion.log.MarkUsed(pretensioner.GetHandle());
    ReferToTrigger(conversion, retractor, "Sens_ID2", pretensioner,
                   {"SBSID1", "SBSID2", "SBSID3", "SBSID4"}, pretensioner.Real("TIME"));
    ReferToPretensionCurve(conversion, retractor, pretensioner);
    retractor.Copy(pretensioner, "LMTFRC", "Force")
        .Set("Tens_typ", PretensionerType(pretensioner.Int("SBPRTY")));
  }
  retractor.LogFrom(source);
  // The mapping names the pretensioner with what it went into.
  if (found != pretensioners.end()) conversion.log.AddSource(retractor, found->second.GetHandle());
}

}  // namespace

void ConvertSeatbeltDevices(Conversion& conversion) {
  DroppedFields dropped(conversion);
  IdList accels;
  for (const Source& accelerometer : conversion.Sources("*ELEMENT_SEATBELT_ACCELEROMETER"))
    ConvertSeatbeltAccelerometer(conversion, accelerometer, accels, dropped);
  CreateDeviceHistory(conversion, "/TH/ACCEL", "TH-ACCEL", "/ACCEL", accels);

  for (const Source& sensor : conversion.Sources("*ELEMENT_SEATBELT_SENSOR")) {
    if (MissingNodeOf(conversion, sensor) != 0) {
      std::vector<NamedNode> nodes;
      if (sensor.Int("SBSTYP") == 1) nodes = {{"NID", sensor.Id("NID")}};
      if (sensor.Int("SBSTYP") == 4) nodes = {{"NID1", sensor.Id("NID1")}, {"NID2", sensor.Id("NID2")}};
      HasNamedNodes(conversion, sensor, nodes);
      continue;
    }
    if (const SensorKind* kind = KindOf(sensor)) {
      CreateSensor(conversion, sensor, kind->title, sensor.id()).LogFrom(sensor);
      continue;
    }
    // No block sensor measures a retractor's pull-out rate: the devices that name the sensor are
    // converted without its trigger.
    const int type = sensor.Int("SBSTYP");
    conversion.missing_cards.NoteBecauseAt(
        conversion, sensor, "SBSTYP",
        type == 2 ? "SBSTYP %d measures the pull-out rate of a retractor, which no block sensor "
                    "measures, and what names the sensor is not triggered by it"
                  : "SBSTYP %d is no kind of sensor that the conversion knows",
        type);
  }

  IdList sliprings;
  for (const Source& ring : conversion.Sources("*ELEMENT_SEATBELT_SLIPRING"))
    ConvertSeatbeltSlipring(conversion, ring, sliprings, dropped);

  // Each retractor takes the first pretensioner that names it; the block retractor has room for
  // one, and the others are told.
  std::unordered_map<uint32_t, Source> pretensioners;
  for (const Source& pretensioner : conversion.Sources("*ELEMENT_SEATBELT_PRETENSIONER")) {
    const uint32_t retractor = pretensioner.Id("SBRID");
    const auto [taken, is_first] = pretensioners.try_emplace(retractor, pretensioner);
    if (is_first || retractor == 0 ||
        !conversion.FindSource("*ELEMENT_SEATBELT_RETRACTOR", retractor))
      continue;
    conversion.missing_cards.NoteBecauseAt(
        conversion, pretensioner, "SBRID",
        "retractor %u, which its SBRID names, takes pretensioner %u, the first that names it, and "
        "a block retractor holds one pretensioner",
        retractor, taken->second.id());
  }
  for (const Source& retractor : conversion.Sources("*ELEMENT_SEATBELT_RETRACTOR"))
    ConvertSeatbeltRetractor(conversion, retractor, pretensioners);

  CreateDeviceHistory(conversion, "/TH/SLIPRING", "TH-SLIPRING", "/SLIPRING/SPRING", sliprings);
}

void ReferSlipringsToSets(Conversion& conversion) {
  const sdi::EntityType slipring = conversion.target_view().GetEntityType("/SLIPRING/SHELL");
  for (const Source& ring : conversion.Sources("*ELEMENT_SEATBELT_SLIPRING")) {
    if (ring.Int("SBRNID_FLAG") != 1) continue;
    for (const sdi::HandleRead made : conversion.log.TargetsOf(ring.GetHandle(), slipring))
      ReferToBeltSets(Target(conversion, made), ring);
  }
}

}  // namespace quarion::sdiD2Q
