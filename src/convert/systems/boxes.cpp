#include "convert/core/geometry.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/systems/passes.hpp"

namespace quarion::sdiD2Q {

void ConvertBoxes(Conversion& conversion) {
  for (const Source& box : conversion.Sources("*DEFINE_BOX")) {
    if (!forms::kBox.Takes(box.keyword())) continue;
    Triple lower = box.Vector("XMN", "YMN", "ZMN"), upper = box.Vector("XMX", "YMX", "ZMX");
    if (conversion.IsMadeFromDeck("/BOX", box.id())) continue;
    const Target recta = conversion.Convert(box, "/BOX/RECTA");
    if (box.Has("LOCAL")) {
      // The corners in global coordinates, and the frame in a skew of the box's own.
      // x along XX, YX, ZX and y toward XV, YV, ZV, as the box's file holds the frame.
      const Frame frame =
          HeldByFile(conversion,
                     Frame::FromVectors(box.Vector("CX", "CY", "CZ"), box.Vector("XX", "YX", "ZX"),
                                        box.Vector("XV", "YV", "ZV")),
                     box.GetIncludeId(), CompletedAxis::kZ);
      const std::string title = Printf("SKEW_FIX_DEFINE_BOX_%u", box.id());
      const Target skew =
          conversion.Create("/SKEW/FIX", title, conversion.GetNewId(IdGroup::kSkew));
      recta.Refer("box_system", SetFixedFrame(skew, frame, title).LogFrom(box));
      lower = frame.origin + frame.ToGlobalVector(lower);
      upper = frame.origin + frame.ToGlobalVector(upper);
    }
    recta.SetVector("box_corner1_x", "box_corner1_y", "box_corner1_z", lower)
        .SetVector("box_corner2_x", "box_corner2_y", "box_corner2_z", upper);
  }
}

}  // namespace quarion::sdiD2Q
