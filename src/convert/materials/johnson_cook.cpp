#include <cmath>

#include "convert/core/field_census.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

/// LS-DYNA takes G as the shear modulus of a solid, and E and PR as the elasticity of shells
/// alone: a solid's law gets the E that gives G beside its Poisson's ratio. Elsewhere E as given,
/// or from the shear modulus where it is 0; neither leaves the law's default.
void WriteYoungsModulus(const MaterialContext& context, const Source& material, const Target& law) {
  if (TakesSolidStress(context) && material.Real("G") != 0) {
    TakeAsWithoutEffect(material, {"E"});
    law.Compute(material, "2.0 * G * ( 1.0 + PR)", "E");
  } else if (material.Real("E") != 0) {
    TakeAsWithoutEffect(material, {"G"});
    law.Copy(material, "E", "E");
  } else if (material.Real("G") != 0) {
    law.Compute(material, "2.0 * G * ( 1.0 + PR)", "E");
  }
}

/// The damage constants become Johnson-Cook failure, whose triaxiality exponent is negative
/// whichever sign the card gives it.
void AddJohnsonFailure(const Source& material, MaterialContext& context) {
  bool any = false;
  for (const char* constant : {"D1", "D2", "D3", "D4", "D5"}) any |= material.Real(constant) != 0;
  // The least failure strain and the deletion bound a failure that the card does not give.
  if (!any) return TakeAsWithoutEffect(material, {"EFMIN", "EROD"});
  context.NewFailure("/FAIL/JOHNSON", material.title())
      .Copy(material, {{"D1", "D1"}, {"D2", "D2"}, {"D4", "D4"}, {"D5", "D5"}})
      .Set({{"D3", -std::abs(material.Real("D3"))},
            {"Ifail_so", material.Real("EROD") == 0 ? 1 : 2},
            {"Ifail_sh", 2}})
      .Copy(material, "EFMIN", "EPSF_MIN");
}

/// The law of a part without an equation of state, which fails at a time step or by damage.
void ConvertWithoutEquationOfState(const Source& material, MaterialContext& context) {
  const Target law =
      context.NewMaterial("/MAT/PLAS_JOHNS")
          .Set({{"LAW2_ID", 1}, {"rhoC_p", material.Real("RHO") * material.Real("CP")}})
          .ComputeInt(material, "LSD_VP15", "MAT_VP");
  WriteYoungsModulus(context, material, law);
  law.Copy(material, {{"RHO", "RHO_I"},
                      {"PR", "Nu"},
                      {"A", "a"},
                      {"B", "b"},
                      {"C", "c"},
                      {"N", "n"},
                      {"M", "m"},
                      {"TM", "T_melt"},
                      {"TR", "T_r"},
                      {"EPSO", "EPS_DOT_0"}});
  if (!law) return;
  // The law has a pressure cutoff of its own, and one form of the rate term.
  context.unconverted.TellGiven(material, {"PC", "SPALL"});
  if (material.Real("RATEOP") != 0) context.unconverted.Tell(material, "RATEOP");
  if (material.Real("DTF") > 0) {
    context.NewFailure("/FAIL/GENE1", material.title()).Copy(material, "DTF", "dtmin");
    // The failure at a time step stands in for the damage constants.
    context.unconverted.TellGiven(material, {"D1", "D2", "D3", "D4", "D5", "EFMIN"});
  } else {
    AddJohnsonFailure(material, context);
  }
  // The law has no pressure cutoff and one form of the rate term.
  for (const char* field : {"PC", "SPALL", "RATEOP"}) context.TellIfGiven(field);
}

/// The law whose pressure the part's equation of state gives; the pass converts that afterwards.
void ConvertWithEquationOfState(const Source& material, MaterialContext& context) {
  const Target law =
      context.NewMaterial("/MAT/LAW4").Set("RHOCP", material.Real("RHO") * material.Real("CP"));
  WriteYoungsModulus(context, material, law);
  // The card bounds no temperature of its own: the law's largest one stays at its default.
  law.Copy(material, {{"RHO", "RHO_I"},
                      {"PR", "nu"},
                      {"A", "A"},
                      {"B", "B"},
                      {"C", "C"},
                      {"N", "n"},
                      {"M", "M"},
                      {"TM", "Tmelt"},
                      {"TR", "T_r"},
                      {"EPSO", "EPS_DOT_0"}});
  if (!law) return;
  // The least pressure is the card's cutoff, which is negative; of the spall forms, the law has
  // that one only.
  if (material.Real("PC") < 0) {
    law.Copy(material, "PC", "P_min");
  } else {
    context.unconverted.TellGiven(material, {"PC"});
  }
  if (const double spall = material.Real("SPALL"); spall != 0 && spall != 1)
    context.unconverted.Tell(material, "SPALL");
  // The law has one form of the rate term, and fails by its damage constants alone.
  if (material.Real("RATEOP") != 0) context.unconverted.Tell(material, "RATEOP");
  context.unconverted.TellGiven(material, {"LSD_VP15", "DTF"});
  AddJohnsonFailure(material, context);
}

}  // namespace

/// Number 15: the Johnson-Cook law of its own, or the one of an equation of state when the part
/// has one.
void ConvertJohnsonCook(const Source& material, MaterialContext& context) {
  if (context.eos || context.has_block_eos) return ConvertWithEquationOfState(material, context);
  ConvertWithoutEquationOfState(material, context);
}

}  // namespace quarion::sdiD2Q
