#include "convert/loads/passes.hpp"

namespace quarion::sdiD2Q {

void ConvertLoad(Conversion& conversion) {
  ConvertLoadNode(conversion);
  ConvertLoadBody(conversion);
  ConvertLoadShell(conversion);
  ConvertLoadGravity(conversion);
  ConvertLoadRigidBody(conversion);
  ConvertLoadSegment(conversion);
}

void ConvertBoundaryConditions(Conversion& conversion) {
  ConvertSpc(conversion);
  ConvertNodeConstraints(conversion);
  ConvertPrescribedMotion(conversion);
  ConvertPrescribedFinalGeometry(conversion);
}

}  // namespace quarion::sdiD2Q
