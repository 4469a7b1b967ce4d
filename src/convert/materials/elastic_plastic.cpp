#include "convert/core/entity_name.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {

namespace {

/// The orthotropic law has no place for a stiffness matrix, which the modular law's anisotropic
/// elasticity holds but for the terms that couple stretch and shear.
void ConvertAnisotropicElastic(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW131").Copy(material, "Rho", "RHO");
  if (!law) return;
  law.SetCount("clausesmax", 1).Set(At("KEY_type", 0), std::string("ELAS_ANISOTROPIC"));
  for (const char* term : {"C11", "C12", "C13", "C22", "C23", "C33", "C44", "C55", "C66"})
    law.Copy(material, term, At(term, 0));
  for (const char* coupling :
       {"C14", "C15", "C16", "C24", "C25", "C26", "C34", "C35", "C36", "C45", "C46", "C56"}) {
    context.TellIfGiven(coupling);
  }
}

}  // namespace

/// The anisotropic card shares the number, but not the law: the orthotropic one has no place for
/// its stiffness matrix.
void ConvertOrthotropicElastic(const Source& material, MaterialContext& context) {
  const bool is_anisotropic = material.Has("ANISOTROPIC");
  if (is_anisotropic) return ConvertAnisotropicElastic(material, context);
  if (!IsComputable(context.conversion, material,
                    "the Poisson's ratio " + DeckFormula(material, "EA*PRBA/EB"),
                    material.Real("EA") * material.Real("PRBA") / material.Real("EB")) ||
      !IsComputable(context.conversion, material,
                    "the Poisson's ratio " + DeckFormula(material, "EA*PRCA/EC"),
                    material.Real("EA") * material.Real("PRCA") / material.Real("EC"))) {
    return;
  }
  const Target law = context.NewMaterial("/MAT/LAW93").Copy(material, "Rho", "RHO_I");
  law.Copy(material, {{"EA", "LAW93_E11"},
                      {"EB", "LAW93_E22"},
                      {"EC", "LAW93_E33"},
                      {"GAB", "LAW93_G12"},
                      {"GBC", "LAW93_G23"},
                      {"GCA", "LAW93_G13"}})
      .Compute(material, "EA*PRBA/EB", "NU12")
      .Compute(material, "EA*PRCA/EC", "NU13")
      .Compute(material, "EB*PRCB/EC", "NU23");
  // The law has no place for frequency-independent damping: given, it is told as not converted.
  context.TellFrequencyIndependentDamping();
}

void ConvertPlasticKinematic(const Source& material, MaterialContext& context) {
  if (!IsComputable(context.conversion, material, TangentHardeningText(material),
                    TangentHardening(material))) return;
  context.NewMaterial("/MAT/LAW44")
      .Copy(material, {{"E", "E"},
                       {"PR", "nu"},
                       {"RHO", "RHO_I"},
                       {"SRC", "C"},
                       {"SRP", "P"},
                       {"SIGY", "A"},
                       {"FS", "EPS_MAX"},
                       {"VP", "VP"}})
      .Compute(material, "ETAN*E/(E-ETAN)", "B")
      .Compute(material, "1-BETA", "C_HARD")
      .Set({{"ISMOOTH", 1},
            {"n", 1.0},
            {"sigmax", 0.0},
            {"ICC", 0},
            {"F_CUT", 0.0},
            {"EPST1", 0.0},
            {"EPST2", 0.0},
            {"Iflag", 0}});
}

/// A transformation stress that is not positive leaves the law's default.
void ConvertShapeMemory(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW71")
                         .Copy(material, {{"RHO", "RHO_I"}, {"E", "E"}, {"PR", "nu"}});
  for (const auto& [from, to] : {std::pair{"SIG_ASS", "Sig_sas"},
                                 {"SIG_ASF", "Sig_fas"},
                                 {"SIG_SAS", "Sig_ssa"},
                                 {"SIG_SAF", "Sig_fsa"}}) {
    if (material.Real(from) > 0) law.Copy(material, from, to);
  }
  law.Copy(material, {{"EPSL", "EpsL"}, {"YMRT", "E_mart"}})
      .Compute(material, "sqrt(2/3)*ALPHA", "alpha");
}

}  // namespace quarion::sdiD2Q
