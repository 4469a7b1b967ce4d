#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/loads/node_groups.hpp"
#include "convert/loads/passes.hpp"

// Pressures on segments and shells become /PLOAD on a surface. LS-DYNA presses along the
// negative normal, so the scale changes its sign; an arrival time becomes a time sensor.

namespace quarion::sdiD2Q {
namespace {

/// A block function of an import of other units gives its times and pressures in those units: the
/// scales of `pload` put them into the deck's.
void ScaleToBlockFunctionUnits(Conversion& conversion, const Target& pload, const Source& load,
                               uint32_t curve) {
  if (curve == 0 || conversion.FindSource("*DEFINE_CURVE", curve)) return;
  const UnitRatios units = BlockFunctionOf(conversion, curve).units;
  if (units.IsIdentity()) return;
  pload.Set({{"Ascale_x", units.time}, {"Fscale_Y", -load.RealOr("SF", 1.0) * units.Stress()}});
}

Target CreatePload(Conversion& conversion, const Source& load) {
  return ConvertKeepingFreeId(conversion, load, "/PLOAD").Set("displayname", load.title());
}

/// The sensor that starts a load at its arrival time, if it has one.
void ReferToArrival(Conversion& conversion, const Target& pload, const Source& load) {
  if (const Target sensor = CreateTimeSensor(conversion, load, load.Real("AT"))) {
    pload.Refer("sensor_ID", sensor.LogFrom(load));
  }
}

/// The ids of the elements that the element conversion made shells, and of those it made
/// triangles. An element that it made neither is told and left out.
struct ShellsAndTriangles {
  IdList shells;
  IdList triangles;
};

ShellsAndTriangles SortShells(Conversion& conversion, const Source& load, const IdList& elements) {
  ShellsAndTriangles sorted;
  for (const uint32_t id : elements) {
    if (conversion.FindTarget("/SHELL", id)) {
      sorted.shells.push_back(id);
    } else if (conversion.FindTarget("/SH3N", id)) {
      sorted.triangles.push_back(id);
    } else {
      conversion.missing_cards.NoteFieldNotConverted(conversion, load, "element", id, "EID");
    }
  }
  return sorted;
}

Target CreateShellSet(Conversion& conversion, const Source& load, ShellsAndTriangles elements) {
  const bool shells = !elements.shells.empty();
  const bool triangles = !elements.triangles.empty();
  if (!shells && !triangles) return {};
  const std::string_view prefix = !triangles ? "SH4N_SET_GENERAL_LOAD_SHELL"
                                  : !shells  ? "SH3N_SET_GENERAL_LOAD_SHELL"
                                             : "SET_GENERAL_LOAD_SHELL";
  SetBuilder set(conversion, std::string(prefix) + std::to_string(load.id()));
  if (shells) set.Add("SHELL", std::move(elements.shells));
  if (triangles) set.Add("SH3N", std::move(elements.triangles));
  return set.set();
}

}  // namespace

void ConvertSegmentLoads(Conversion& conversion) {
  for (const Source& load : conversion.Sources("*LOAD_SEGMENT")) {
    if (!forms::kSegmentLoad.Takes(load.keyword())) continue;
    if (load.Has("SET") && !HasConvertedSet(conversion, load, "*SET_SEGMENT", "SSID")) {
      continue;
    }
    // A segment on a node that is not there would press on nothing.
    if (!load.Has("SET")) {
      const NamedNode corners[] = {
          {"N1", load.Id("N1")}, {"N2", load.Id("N2")}, {"N3", load.Id("N3")}, {"N4", load.Id("N4")}};
      if (!HasNamedNodes(conversion, load, corners)) continue;
      // A segment takes three corners at least (a fourth of 0 makes it a triangle): without
      // them the pressure would stand on no surface.
      const char* blank = nullptr;
      for (const char* corner : {"N1", "N2", "N3"}) {
        if (load.Id(corner) == 0) {
          blank = corner;
          break;
        }
      }
      if (blank) {
        conversion.missing_cards.NoteCause(
            conversion, load, "a corner is blank",
            Printf("%s is blank, and a segment takes three corners at least, so that the load "
                   "presses on no surface",
                   blank));
        continue;
      }
    }
    // The card reads LCID first as a number, which a negative one stays; a curve id is taken
    // as the reference curveid.
    const bool by_number = load.Int("LSD_LCIDOpt") == 0;
    const int number = load.Int(Maybe("LCID"));
    const uint32_t curve = by_number ? std::max(number, 0) : load.Id(Maybe("curveid"));
    const char* const curve_field = by_number ? "LCID" : "curveid";
    if (!CurveActsInTheRun(conversion, load, curve_field, curve)) continue;
    // A negative LCID names no curve either; it is no blank.
    if (by_number && number < 0) {
      TellNegativePressureCurve(conversion, load, "LCID", number);
    } else if (curve == 0) {
      TellBlankCurve(conversion, load, curve_field, "pressure", "/PLOAD", "functIDT");
    }
    const Target pload = CreatePload(conversion, load);
    pload.Set("Fscale_Y", -load.RealOr("SF", 1.0));
    ScaleToBlockFunctionUnits(conversion, pload, load, curve);
    // A curve given by number is no reference: one that the deck lacks is told by its field all
    // the same.
    if (curve != 0 && !HasDeckCurve(conversion, curve)) {
      conversion.missing_cards.NoteField(conversion, load, "curve", curve, curve_field);
    } else if (!TellsTableWhereACurveStands(conversion, load, curve_field, curve, pload,
                                            "functIDT")) {
      pload.ReferToCurve("functIDT", curve);
    }
    if (load.Has("SET")) {
      pload.ReferToSet("surf_ID", "*SET_SEGMENT", load, "SSID");
    } else {
      const Target segment =
          SetBuilder(conversion, "SEG_SET_GENERAL_LOAD_SEGMENT" + std::to_string(load.id()))
              .AddSegment(load.Id("N1"), load.Id("N2"), load.Id("N3"), load.Id("N4"))
              .set();
      pload.Refer("surf_ID", segment.LogFrom(load));
    }
    ReferToArrival(conversion, pload, load);
  }
}

void ConvertShellLoads(Conversion& conversion) {
  for (const Source& load : conversion.Sources("*LOAD_SHELL")) {
    if (!forms::kShellLoad.Takes(load.keyword())) continue;
    if (!load.Has("ELEMENT") && load.Has("SET") &&
        !HasConvertedSet(conversion, load, "*SET_SHELL", "entityid")) {
      continue;
    }
    // A load on an element that is not there would press on nothing.
    ShellsAndTriangles elements;
    if (load.Has("ELEMENT")) {
      // A blank EID names no element.
      if (load.Id("EID") == 0) {
        conversion.missing_cards.NoteCause(conversion, load, "EID is blank",
                                           "EID is blank, and the load presses on no shell");
        continue;
      }
      elements = SortShells(conversion, load, {load.Id("EID")});
      // Told of by SortShells.
      if (elements.shells.empty() && elements.triangles.empty()) continue;
    }
    // A negative LCID names no curve; the card keeps it as a number, and no curveid.
    const int number = load.Int(Maybe("LCID"));
    const uint32_t curve = number < 0 ? 0 : load.Id(Maybe("curveid"));
    if (!CurveActsInTheRun(conversion, load, "curveid", curve)) continue;
    if (number < 0) {
      TellNegativePressureCurve(conversion, load, "LCID", number);
    } else if (curve == 0) {
      TellBlankCurve(conversion, load, "curveid", "pressure", "/PLOAD", "functIDT");
    }
    const Target pload = CreatePload(conversion, load);
    // As a segment's, a shell load's scale of 0 is LS-DYNA's default of 1.
    pload.Set({{"Ascale_x", 0.0}, {"Fscale_Y", -load.RealOr("SF", 1.0)}});
    ScaleToBlockFunctionUnits(conversion, pload, load, curve);
    if (load.Has("ELEMENT")) {
      pload.Refer("surf_ID", CreateShellSet(conversion, load, std::move(elements)));
    } else if (load.Has("SET")) {
      pload.ReferToSet("surf_ID", "*SET_SHELL", load, "entityid");
    }
    ReferToArrival(conversion, pload, load);
    if (number >= 0) pload.ReferToCurve("functIDT", load, "curveid");
  }
}

}  // namespace quarion::sdiD2Q
