#include <string>

#include "convert/core/curve.hpp"
#include "convert/initial/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// When the preload ends: where the curve first comes back to zero after rising, or else its
/// last point above zero; 0 when it never rises.
double StopTime(const Curve& curve) {
  double stop = 0;
  bool has_risen = false;
  for (const Point& point : curve.points) {
    if (point.x <= 0) continue;
    if (point.y > 0) {
      stop = point.x;
      has_risen = true;
    } else if (point.y == 0 && has_risen) {
      return point.x;
    }
  }
  return stop;
}

}  // namespace

void ConvertInitialStressSection(Conversion& conversion) {
  for (const Source& section : conversion.Sources("*INITIAL_STRESS_SECTION")) {
    const Source curve = section.Ref("LCID");
    if (!curve) continue;
    const Target preload = conversion.Convert(section, "/PRELOAD");
    if (!preload) continue;
    const std::string title = section.Has("INITIAL_STRESS_SECTION_TITLE")
                                  ? section.title()
                                  : "DEFAULT_TITLE_" + std::to_string(section.id());
    // The stop time is read off the curve as the solver applies it, factors and offsets included.
    preload.Set("preload_title", title)
        .Refer("Fct_ID", "/FUNCT", curve.id())
        .Copy(section, "CSID", "sect_ID")
        .Set({{"Itype", 2},
              {"Preload", 0.0},
              {"Tstart", 0.0},
              {"Tstop", StopTime(Curve::Of(curve))}});
  }
}

}  // namespace quarion::sdiD2Q
