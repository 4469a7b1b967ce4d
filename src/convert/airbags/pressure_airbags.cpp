#include <algorithm>

#include "convert/airbags/workers.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"

namespace quarion::sdiD2Q::airbags {
namespace {

/// Where a linear fluid has no limit of its pressure.
constexpr double kNoPressureLimit = 1.0e20;

/// The dimensions of the bags' curves' abscissae and ordinates: a block function of an import of
/// other units gives them in those units.
constexpr Dimension kTime{.time = 1}, kPressure{1, -1, -2}, kDensity{1, -3, 0},
    kMassFlow{1, 0, -1};

}  // namespace

void ConvertLoadCurveAirbag(Conversion& conversion) {
  DroppedFields dropped(conversion);
  for (const Source& bag : conversion.Sources("*AIRBAG_LOAD_CURVE")) {
    // A pressure of the dynamic relaxation alone acts nowhere in the run, as a load's curve.
    if (!CurveActsInTheRun(conversion, bag, "LCID", bag.Id("LCID"))) continue;
    if (!HasItsSurface(conversion, bag)) continue;
    ReportVolumeSettings(dropped, bag);
    const Target volume = CreateVolume(conversion, bag, "/MONVOL/PRES");
    ReferToBagSurface(volume, bag).Set({{"Ascalet", 0.0}, {"Fscale", 0.0}, {"Itypfun", 1}});
    // The pressure curve, with its factors, starts at STIME; before it the pressure is 0.
    // A curve of the deck or a function of the block deck.
    const double start = bag.Real("STIME");
    if (bag.Id("LCID") != 0 && !bag.Ref("LCID") &&
        !IsInBlockDeck(conversion, "*DEFINE_CURVE", bag.Id("LCID"))) {
      conversion.missing_cards.NoteField(conversion, bag, "curve", bag.Id("LCID"), "LCID");
    }
    if (volume.TellsTableWhereACurveStands("fct_ID", bag, "LCID", bag.Id("LCID"))) continue;
    // A pressure by time, which a block function of other units gives in those.
    const UnitRatios units = BlockFunctionNamed(conversion, bag, "LCID").units;
    Curve law = CurveNamed(conversion, bag, "LCID")
                    .With({units.time, units.Stress()})
                    .Map([start](Point p) { return Point{p.x + start, p.y}; });
    if (law.points.empty()) continue;
    if (law.points.front().x > -1) law.points.insert(law.points.begin(), {-1, 0});
    volume.Refer("fct_ID", CreateFunction(conversion, bag.title(), law).LogFrom(bag));
  }
}

void ConvertLinearFluidAirbag(Conversion& conversion) {
  DroppedFields dropped(conversion);
  for (const Source& bag : conversion.Sources("*AIRBAG_LINEAR_FLUID")) {
    // Flows and an added pressure of the dynamic relaxation alone act nowhere in the run, as a
    // load's curve.
    constexpr const char* kTimeCurves[] = {"LCINT", "LCOUTT", "LCFIT"};
    if (!std::ranges::all_of(kTimeCurves, [&](const char* field) {
          return CurveActsInTheRun(conversion, bag, field, bag.Id(field));
        }))
      continue;
    // The fluid's pressure follows the volume that the surface bounds: without one, none.
    if (!HasItsSurface(conversion, bag)) continue;
    ReportVolumeSettings(dropped, bag);
    if (const Target volume = CreateVolume(conversion, bag, "/MONVOL/LFLUID")) {
      ReferToBagSurface(volume, bag);
      const std::string title = bag.title();
      if (bag.Id("LCBULK") != 0) {
        ReferToCurveInDeckUnits(conversion, volume, "fct_K", bag, "LCBULK", kDensity, kPressure,
                                title + "_LCBULK");
      } else {
        const Target constant =
            CreateConstantFunction(conversion, title + "_LCBULK", bag.Real("BULK"));
        volume.Refer("fct_K", constant.LogFrom(bag));
      }
      volume.Copy(bag, "RO", "Rho");
      // Mass flows by time and by pressure, a pressure by time.
      struct Flow {
        const char* from;
        const char* to;
        Dimension x, y;
      };
      for (const auto& [from, to, x, y] : {Flow{"LCINT", "fct_Mtin", kTime, kMassFlow},
                                           Flow{"LCOUTT", "Fct_Mtout", kTime, kMassFlow},
                                           Flow{"LCOUTP", "Fct_Mpout", kPressure, kMassFlow},
                                           Flow{"LCFIT", "Fct_Padd", kTime, kPressure}}) {
        // Without its inflow, the bag takes in no fluid.
        ReferToCurveInDeckUnits(conversion, volume, to, bag, from, x, y, title + "_" + from,
                                from == std::string_view("LCINT")
                                    ? "the field is converted blank, and no fluid flows in"
                                    : kConvertedBlank);
      }
      if (bag.Id("P_LIMLC") != 0) {
        ReferToCurveInDeckUnits(conversion, volume, "fct_Pmax", bag, "P_LIMLC", kTime, kPressure,
                                title + "_P_LIMLC");
      } else {
        const double value = bag.RealOr("P_LIMIT", kNoPressureLimit);
        volume.Refer("fct_Pmax",
                     CreateConstantFunction(conversion, title + "_P_LIMLC", value).LogFrom(bag));
      }
    }
    // Each airbag adds a group of all linear-fluid volumes so far.
    ListVolumes(conversion, "/MONVOL/LFLUID", {"DEF", "GAS"}, bag);
  }
}

}  // namespace quarion::sdiD2Q::airbags
