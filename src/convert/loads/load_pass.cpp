/*
 * Runs the load and boundary converters in a fixed order over one shared Conversion, so entities
 * of earlier steps already hold their ids when later steps ask for free ones.
 */
#include "convert/loads/passes.hpp"

namespace quarion::sdiD2Q {

void ConvertLoads(Conversion& conversion) {
  ConvertNodeLoads(conversion);
  ConvertBodyLoads(conversion);
  ConvertShellLoads(conversion);
  ConvertGravityLoads(conversion);
  ConvertRigidBodyLoads(conversion);
  ConvertSegmentLoads(conversion);
}

void ConvertBoundaryConditions(Conversion& conversion) {
  ConvertSupports(conversion);
  ConvertNodeConstraints(conversion);
  ConvertPrescribedMotions(conversion);
  ConvertFinalGeometries(conversion);
}

}  // namespace quarion::sdiD2Q
