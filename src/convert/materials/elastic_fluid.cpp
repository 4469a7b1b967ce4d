#include "convert/core/entity_name.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {

/// The fluid's bulk modulus goes into a linear equation of state under the law's id; without one
/// of its own it follows from the elastic constants, and a negative one is left to the solver.
void ConvertElasticFluid(const Source& fluid, MaterialContext& context) {
  const double bulk = fluid.Real("K");
  if (bulk == 0 && !IsComputable(context.conversion, fluid,
                                 "the bulk modulus " + DeckFormula(fluid, "E/(3*(1-2*NU))"),
                                 fluid.Real("E") / (3.0 * (1.0 - 2.0 * fluid.Real("NU"))))) {
    return;
  }
  const Target law = context.NewMaterial("/MAT/LAW6")
                         .Copy(fluid, {{"RHO", "RHO_I"}, {"VC", "Nu"}})
                         .Compute(fluid, "-CP", "Pmin");
  if (!law) return;
  const Target eos = context.conversion.Create("/EOS/LINEAR", fluid.title(), law.id())
                         .Set({{"EOS_Keyword", "LINEAR"}, {"EOS_Options", 13}})
                         .LogFrom(fluid);
  if (bulk > 0) {
    eos.Copy(fluid, "K", "B");
  } else if (bulk == 0) {
    eos.Compute(fluid, "E/(3.0*(1.0-2.0*NU))", "B");
  }
}

}  // namespace quarion::sdiD2Q
