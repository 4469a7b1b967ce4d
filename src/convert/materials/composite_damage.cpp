/*
 * Turns one composite damage card into a /MAT/LAW127 law by copying its fields, then adds what a
 * plain copy cannot carry: a /FAIL/GENE1 card for a small time step and references to strength
 * curves. The law comes first, and without it nothing else is written.
 */
#include <cmath>

#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {

/// Almost field for field; a time step below which plies are deleted becomes a failure model.
void ConvertEnhancedCompositeDamage(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW127");
  if (!law) return;
  law.Copy(material, {{"Rho", "RHO_I"},
                      {"EA", "E1"},
                      {"EB", "E2"},
                      {"EC", "E3"},
                      {"GAB", "G12"},
                      {"GCA", "G13"},
                      {"GBC", "G23"},
                      {"PRBA", "Nu21"},
                      {"PRCA", "Nu31"},
                      {"PRCB", "Nu32"},
                      {"SLIMS", "SLIMSC"}})
      .CopySame(material, {"TWOWAY", "TI",     "DFAILM", "DFAILS", "TFAIL", "ALPH", "FBRT",
                           "YCFAC",  "DFAILT", "DFAILC", "EFS",    "XC",    "XT",   "YC",
                           "YT",     "SC",     "BETA",   "PFL",    "EPSF",  "EPSR", "NCYRED",
                           "TSMD",   "SLIMT1", "SLIMT2", "SLIMC1", "SLIMC2"})
      .Set("RATIO", std::abs(material.Real("PFL")));
  // TFAIL has already gone to the law whatever its value. Only one strictly between 0 and 1 also
  // becomes a dtmin: 1e-7 makes a failure card, 0 or 1 makes none.
  if (const double deletion = material.Real("TFAIL"); deletion > 0 && deletion < 1) {
    NewLawCard(context, material, "/FAIL/GENE1").Set("dtmin", deletion);
  }
  for (const char* strength : {"LSD_LCXC", "LSD_LCXT", "LSD_LCYC", "LSD_LCYT", "LSD_LCSC"}) {
    // Each strength by the strain rate.
    ReferToSourceCurve(context, material, strength, strength, dimension::kRate, dimension::kStress);
  }
}

}  // namespace quarion::sdiD2Q
