#include "convert/core/axis_option.hpp"

#include <cmath>

#include "descriptor/model/descriptor.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Whether the material's AOPT is one that LS-DYNA reads: 0 to 4, or minus the id of a
/// coordinate system. A material without the field gives its axes otherwise.
bool IsKnownAxisOption(const Source& material) {
  const KdDescriptor_t* descriptor = material.GetDescriptor();
  if (!descriptor || descriptor->getIKeyword("AOPT") <= 0) return true;
  const double option = material.Real(Maybe("AOPT"));
  return option < 0 || (option <= 4 && option == std::floor(option));
}

}  // namespace

AxisOptionCode AxisOption(const Source& material) {
  if (!IsKnownAxisOption(material)) return AxisOptionCode::kUnknown;
  return static_cast<AxisOptionCode>(material.Int(Maybe("axisOptFlag")));
}

}  // namespace quarion::sdiD2Q
