#include "convert/core/geometry.hpp"

namespace quarion::sdiD2Q {

Frame Frame::FromVectors(const Triple& origin, const Triple& along, const Triple& in_plane) {
  const Triple x = NormalizeVector(along);
  const Triple z = NormalizeVector(CrossProduct(x, NormalizeVector(in_plane)));
  return {origin, x, CrossProduct(z, x), z};
}

const Target& SetFixedFrame(const Target& skew, const Frame& frame, std::string_view title) {
  return skew.SetVector("Ox", "Oy", "Oz", frame.origin)
      .SetVector("X1", "Y1", "Z1", frame.y)
      .SetVector("X2", "Y2", "Z2", frame.z)
      .Set("titlestr", title);
}

Target FindSkew(Conversion& conversion, std::string_view keyword, uint32_t id) {
  Target skew = conversion.FindTarget(keyword, id);
  return skew && skew.keyword() == keyword ? skew : Target();
}

const Target& SetMovingFrame(const Target& skew, uint32_t origin_node, uint32_t axis_node,
                             uint32_t plane_node, std::string_view title) {
  return skew.Set("titlestr", title)
      .Refer("N1", "/NODE", origin_node)
      .Refer("N2", "/NODE", axis_node)
      .Refer("N3", "/NODE", plane_node);
}

}  // namespace quarion::sdiD2Q
