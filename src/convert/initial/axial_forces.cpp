#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/missing_references.hpp"
#include "convert/initial/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The curve up to its first fall: the force builds up and is then held. A value that cannot be
/// compared ends it as a fall does.
Curve RisingPart(const Curve& curve) {
  Curve kept;
  for (const Point& point : curve.points) {
    if (!kept.points.empty() && !(point.y >= kept.points.back().y)) break;
    kept.points.push_back(point);
  }
  return kept;
}

}  // namespace

void ConvertInitialAxialForces(Conversion& conversion) {
  for (const Source& force : conversion.Sources("*INITIAL_AXIAL_FORCE_BEAM")) {
    // A preload on no beam set preloads nothing.
    if (TellsNoSetIn(conversion, force, "*SET_BEAM", "BSID")) continue;
    const Target preload = conversion.Convert(force, "/PRELOAD/AXIAL");
    if (!preload) continue;
    preload.Set("displayname", force.title());
    // The preload takes a group of beams of the block deck, and none of the trusses or springs
    // that a beam set may also name.
    const uint32_t set_id = force.Id("BSID");
    const Target group = conversion.FindTarget("/SET", set_id)
                             ? Target()
                             : FindBlockGroup(conversion, "*SET_BEAM", set_id);
    if (group && !group.keyword().starts_with("/GRBEAM")) {
      conversion.TellCounted(
          kBeamSetOfOtherElements, force,
          {.cause = Printf("%s %u", std::string(group.keyword()).c_str(), set_id),
           .whom = {},
           .field = {},
           .tell = [&conversion, force, set_id,
                    keyword = std::string(group.keyword())](const std::string&) {
             conversion.ReportOn(force, kBeamSetOfOtherElements, force.keyword(), "BSID", set_id,
                                 keyword);
           }});
    } else {
      preload.ReferToSet("set_id", "*SET_BEAM", force, "BSID");
    }
    // LS-DYNA gives a scale of 0 its default of 1, as a blank one.
    preload.Set("Preload", force.RealOr("SCALE", 1.0));
    // A curve of the deck, or a function of the block deck, which is cut alike: a force by time,
    // which a function of an import of other units gives in the deck's units.
    const BlockFunction curve =
        InDeckUnits(CurveOrBlockFunction(conversion, force.Ref("LCID"), force, "LCID"), {.time = 1},
                    {1, 1, -2});
    if (!curve) {
      // A curve that is nowhere is told.
      preload.ReferToCurve("curveid", force, "LCID");
      continue;
    }
    const std::string title = "Recalculated_" + std::to_string(curve.id) +
                              "_INITIAL_AXIAL_FORCE_BEAM_" + std::to_string(preload.id());
    const Target function =
        CreateFunction(conversion, title, RisingPart(curve.points), curve.factors);
    preload.Refer("curveid", function);
    function.LogFrom(force);
  }
}

}  // namespace quarion::sdiD2Q
