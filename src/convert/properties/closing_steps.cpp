#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "convert/core/curve.hpp"
#include "convert/core/part_copies.hpp"
#include "convert/properties/builders.hpp"

namespace quarion::sdiD2Q {

Target CopyEntity(Conversion& conversion, const Target& entity, std::string_view title,
                  uint32_t id) {
  const Target copy = conversion.Create(entity.keyword(), title, id);
  for (const Key& key : entity.GetAttributeKeys()) {
    if (sdiValue value; entity.GetValue(key, value)) copy.Set(key, value);
  }
  return copy;
}

namespace {

/// A copy of `function` whose ordinates are `scale` times its own, as the block format moves them:
/// its /MOVE_FUNCT's scale and shift of the ordinates, or those that a function of the block deck
/// answers, times the factor.
Target ScaledFunction(Conversion& conversion, const Target& function, double scale) {
  const Target move = conversion.FindTarget("/MOVE_FUNCT", function.id());
  const Fields& factors = move ? static_cast<const Fields&>(move) : function;
  const auto [x_scale, y_scale, x_shift, y_shift] =
      move ? std::array{"Ascalex", "Fscaley", "Ashiftx", "Fshifty"}
           : std::array{"A_SCALE_X", "F_SCALE_Y", "A_SHIFT_X", "F_SHIFT_Y"};
  Curve points;
  const std::vector<double> values = function.Reals("points");
  for (size_t at = 0; at + 1 < values.size(); at += 2)
    points.points.push_back({values[at], values[at + 1]});
  return CreateFunction(
      conversion, "duplicate_" + function.title(), points,
      {factors.RealOr(Maybe(x_scale), 1), factors.RealOr(Maybe(y_scale), 1) * scale,
       factors.Real(Maybe(x_shift)), factors.Real(Maybe(y_shift)) * scale});
}

}  // namespace

void GiveScaledSpringsTheirLaws(Conversion& conversion) {
  for (const auto& [key, copy] : conversion.scaled_spring_parts) {
    const auto& [part_id, scale] = key;
    const Target part = conversion.ConvertedPart(part_id);
    const Target law = part.Ref("mat_ID");
    copy.Refer("prop_ID", part.Ref("prop_ID"));
    if (!law.Has("/MAT/LAW108")) {
      copy.Refer("mat_ID", law);
      continue;
    }
    const Target scaled = CopyEntity(conversion, law, "duplicate_" + law.title(),
                                     conversion.GetNewId(IdGroup::kMaterial))
                              .LogFrom(conversion.OriginOf(law));
    copy.Refer("mat_ID", scaled);
    const Source material = conversion.FindSource("*PART", part_id).Ref(Maybe("MID"));
    if (ForceScalingOf(material.base_keyword()) == ForceScaling::kForceCurves) {
      // Of each direction, the curves of its force: of loading (1), of unloading (3) and of the
      // damping (4). That of kind 2 scales the force by its rate, and is kept.
      for (const char direction : {'1', '2', '3', '4', '5', '6'}) {
        for (const char kind : {'1', '3', '4'}) {
          const Key field = Maybe(std::string("fct_ID") + kind + direction);
          if (const Target function = law.Ref(field))
            scaled.Refer(field, ScaledFunction(conversion, function, scale).LogFrom(material));
        }
      }
      continue;
    }
    // The force of each direction: of its stiffness, of its damping, and of its force curve, whose
    // scale of a blank or 0 is 1.
    for (const char direction : {'1', '2', '3', '4', '5', '6'}) {
      for (const char* stem : {"K", "C"}) {
        const Key field = Maybe(std::string(stem) + direction);
        if (const double value = law.Real(field); value != 0) scaled.Set(field, value * scale);
      }
      if (law.Id(Maybe(std::string("fct_ID1") + direction)) == 0) continue;
      const Key factor = Maybe(std::string("F") + direction);
      const double given = law.Real(factor);
      scaled.Set(factor, (given == 0 ? 1.0 : given) * scale);
    }
  }
}

void CreateDefSolid(Conversion& conversion) {
  for (const std::string_view keyword : {"/PROP/TYPE14", "/PROP/TYPE6", "/PROP/TYPE0"}) {
    if (conversion.Targets(keyword).empty()) continue;
    conversion.Create("/DEF_SOLID", "DEF_SOLID")
        .Set({{"Ismstr", -2}, {"Icpre", -2}, {"Iframe", -2}});
    return;
  }
}

void ConvertPartSensors(Conversion& conversion) {
  std::unordered_map<uint32_t, int> parts_by_property;
  Walk<Source> sensors = conversion.Sources("*PART_SENSOR");
  if (sensors.empty()) return;
  for (const Target& part : conversion.Targets("/PART")) ++parts_by_property[part.Id("prop_ID")];

  for (const Source& sensor : sensors) {
    const Target part = conversion.ConvertedPart(sensor.Id("PID"));
    Target property = part.Ref("prop_ID");
    if (!property) continue;
    if (!Accepts(property, "sens_ID")) {
      const Source section = conversion.OriginOf(property);
      conversion.missing_cards.NoteBecause(
          conversion, sensor, "the property of part %d, made of %s, takes no sensor",
          ShownId(sensor.Id("PID")),
          section ? EntityName(section) : std::string(property.keyword()));
      continue;
    }
    // A sensor switches the one part, so the part's property must be its own: its own and that of
    // the copies that the force scales of its discrete elements gave some of them, which share it.
    std::vector<Target> switched{part};
    const IdList block_parts = BlockPartsOf(conversion, sensor.Id("PID"));
    for (size_t copy = 1; copy < block_parts.size(); ++copy) {
      const Target copy_part = conversion.FindTarget("/PART", block_parts[copy]);
      if (copy_part.Id("prop_ID") == property.id()) switched.push_back(copy_part);
    }
    const int switching = static_cast<int>(switched.size());
    if (int& sharing = parts_by_property[property.id()]; sharing > switching) {
      sharing -= switching;
      property = CopyEntity(conversion, property, "duplicate_prop_" + std::to_string(property.id()),
                            conversion.GetNewId(IdGroup::kProperty));
      for (const Target& switched_part : switched) switched_part.Refer("prop_ID", property);
    }
    const int active = sensor.Int("ACTIVE");
    property.Refer("sens_ID", "/SENSOR", sensor.Id("SIDA"))
        .Set("ISFLAG", active == 0 ? 1 : 0)
        .LogFrom(sensor);
    // The property is made of its section already: it is made of the sensor as well.
    conversion.log.AddSource(property, sensor.GetHandle());
  }
}

}  // namespace quarion::sdiD2Q
