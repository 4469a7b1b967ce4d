#include <algorithm>

#include "convert/airbags/workers.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"

namespace quarion::sdiD2Q::airbags {
namespace {

/// Where no ambient temperature is given.
constexpr double kRoomTemperature = 295.0;

/// The abscissas at which the coefficient of a pressure-volume airbag becomes a function of the
/// relative volume.
constexpr double kRelativeVolumes[] = {0.0001, 0.001, 0.01, 0.1, 0.2, 0.3, 0.4, 0.5,  0.6,
                                       0.7,    0.8,   0.9,  1.0, 1.1, 1.2, 1.3, 1.4,  1.5,
                                       1.6,    1.7,   1.8,  1.9, 2.0, 10,  100, 1000, 10000};

/// The ordinate of a curve at `x`, linear between its points and constant beyond its ends.
double ValueAt(const Curve& curve, double x) {
  const std::vector<Point>& points = curve.points;
  if (points.empty()) return 0;
  if (x <= points.front().x) return points.front().y;
  const auto after = std::ranges::find_if(points, [x](const Point& p) { return p.x > x; });
  if (after == points.end()) return points.back().y;
  const Point& before = *(after - 1);
  return before.y + (after->y - before.y) * (x - before.x) / (after->x - before.x);
}

}  // namespace

void ConvertSimplePressureVolume(Conversion& conversion) {
  DroppedFields dropped(conversion);
  for (const Source& bag : conversion.Sources("*AIRBAG_SIMPLE_PRESSURE_VOLUME")) {
    // The volume has no law of its own for the dynamic relaxation.
    ReportVolumeSettings(dropped, bag);
    dropped.ReportGiven(bag, {"LCIDDR"});
    const Target volume = CreateVolume(conversion, bag, "/MONVOL/PRES");
    if (!volume) continue;
    ReferToBagSurface(volume, bag);
    const int option = bag.Int("LSD_LCIDOpt");
    const auto missing = [&](uint32_t curve) {
      conversion.ReportOn(bag, kReferenceMissing, bag.keyword(), bag.id(), bag.title(), "curve",
                          static_cast<int32_t>(curve));
    };
    // A pressure curve that the deck lacks leaves the law of the coefficient.
    const uint32_t pressure = bag.Id("LCID");
    const bool has_pressure = pressure != 0 && HasDeckCurve(conversion, pressure);
    if (pressure != 0 && !has_pressure) missing(pressure);
    if (has_pressure) {
      volume.Set("Itypfun", 2).Refer("fct_ID", "/FUNCT", pressure);
    } else if (option == 0) {
      const double coefficient = bag.RealOr("BETA", 1) * bag.Real("LSD_CN");
      Curve law;
      for (const double x : kRelativeVolumes) law.points.push_back({x, coefficient * x});
      volume.Refer("fct_ID", CreateFunction(conversion, bag.title(), law).LogFrom(bag));
    } else if (const uint32_t coefficient = bag.Id("LSD_LCID10"); option > 0 && coefficient != 0) {
      if (!HasDeckCurve(conversion, coefficient)) {
        missing(coefficient);
        continue;
      }
      // BETA scales the coefficient, whether a number or a curve gives it.
      volume.Set("Itypfun", 3)
          .Refer("fct_ID", "/FUNCT", coefficient)
          .Set("Fscale", bag.RealOr("BETA", 1));
    }
  }
}

namespace {

/// The one vent of a simple airbag: by its area and shape factor, each a number or a curve of the
/// pressure, or by the mass that flows out against the pressure. The vent functions are of the
/// pressure above ambient, as those of the other bags: the curves of area and shape factor, which
/// are of the absolute pressure, shift by the ambient pressure; that of the outflow is of the
/// pressure above ambient already.
void ConvertVent(Conversion& conversion, const Source& bag, const Target& volume, double density) {
  const double ambient = bag.Real("PE"), area = bag.Real("LSD_A"), shape = bag.Real("LSD_MU");
  const Source area_curve = bag.Ref("LSD_AEnt"), shape_curve = bag.Ref("LSD_MUEnt_Airbag");
  const Source outflow = bag.Ref("LOU");

  double value = area * shape;
  bool vented = value != 0;  // A constant vent is a vent too.
  std::string_view function_key = "fct_IDP";
  Target function;
  if (area_curve && shape_curve) {
    // Area times shape factor, at the abscissas of the area curve.
    const Curve shapes = Curve::Of(shape_curve);
    const Curve product = Curve::Of(area_curve).Map([&](Point p) {
      return Point{p.x, p.y * ValueAt(shapes, p.x)};
    });
    value = 1;
    function = CreateFunction(conversion, "Recomputed Curve Using Area And Mu Curves", product,
                              {1, 1, -ambient, 0});
    vented = vented || function;
  } else {
    Source chosen;
    double scale = 1, shift = -ambient;
    if (shape > 0 && area_curve) {
      value = shape;
      chosen = area_curve;
    } else if (shape_curve && area > 0) {
      value = area;
      chosen = shape_curve;
    } else if (value == 0 && outflow && density > 0 && bag.Real("CV") == 0) {
      // The mass that flows out, as a volume.
      value = 1;
      chosen = outflow;
      scale = 1 / density;
      shift = 0;
      function_key = "fct_IDvvh";
      volume.SetCount("Nvent", 1).Set(At("Iform", 0), 2);
    }
    if (chosen) {
      vented = true;
      if (shift == 0 && scale == 1) {
        volume.SetCount("Nvent", 1).Refer(At(function_key, 0), "/FUNCT", chosen.id());
      } else {
        CurveFactors factors = CurveFactors::Of(chosen);
        factors.y_scale *= scale;
        factors.y_shift *= scale;
        factors.x_shift += shift;
        function = CreateFunction(conversion, chosen.title(), Curve::AsWritten(chosen), factors);
      }
    }
  }
  if (!vented) return;
  volume.SetCount("Nvent", 1).Set(At("Avent", 0), value);
  if (function) volume.Refer(At(function_key, 0), function);
  function.LogFrom(bag);
}

}  // namespace

void ConvertSimpleAirbagModel(Conversion& conversion) {
  DroppedFields dropped(conversion);
  for (const Source& bag : conversion.Sources("*AIRBAG_SIMPLE_AIRBAG_MODEL")) {
    ReportVolumeSettings(dropped, bag);
    const double ambient_pressure = bag.Real("PE"), cv = bag.Real("CV");
    const double ambient_temperature = bag.RealOr("LSD_TEXT", kRoomTemperature);
    double density = bag.Real("RO");
    if (const double gas_constant = bag.Real("GASC"); gas_constant != 0 && density == 0)
      density = bag.Real("MW") * ambient_pressure / ambient_temperature / gas_constant;

    const Target volume = CreateVolume(conversion, bag, "/MONVOL/AIRBAG1/");
    if (!volume) continue;
    ReferToBagSurface(volume, bag);
    volume.Set({{"Pext", ambient_pressure}, {"T0", ambient_temperature}});
    ConvertVent(conversion, bag, volume, density);

    const Target gas = cv > 0 ? conversion.Create("/MAT/GAS/CSTA", bag.title())
                                    .Set("MGAS_TYPE", 4)
                                    .Copy(bag, {{"CP", "Cp"}, {"CV", "Cv"}})
                              : conversion.Create("/MAT/GAS/MOLE", bag.title())
                                    .Set("MGAS_TYPE", 2)
                                    .Copy(bag, {{"LSD_aA", "Cpa"}, {"B", "Cpb"}, {"MW", "MW"}});
    volume.Refer("mat_ID", gas);

    const Target injector = conversion.Create("/PROP/INJECT1", bag.title());
    Target temperature;
    if (injector) {
      injector.SetCount("N_gases", 1).Set("Iflow", 1);
      if (gas) injector.ReferAll("Mat_ID", "/MAT", {gas.id()});
      if (const uint32_t inflow = bag.Id("LCID"); HasDeckCurve(conversion, inflow)) {
        injector.ReferAll("fun_ID_M", "/FUNCT", {inflow});
      } else {
        injector.ReferToCurve("fun_ID_M", inflow);  // tells a curve that the deck lacks
      }
      temperature = CreateConstantFunction(conversion, bag.title(), bag.Real("T"));
      if (temperature) injector.ReferAll("fun_ID_T", "/FUNCT", {temperature.id()});
      volume.SetCount("Njet", 1).ReferAll("inject_ID", "/PROP", {injector.id()});
    }
    temperature.LogFrom(bag);
    gas.LogFrom(bag);
    injector.LogFrom(bag);
  }
}

}  // namespace quarion::sdiD2Q::airbags
