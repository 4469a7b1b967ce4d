/*
 * Creates one ceramic or concrete law per source card and hands the card's values across field by
 * field, computing no new numbers. The two functions share nothing with each other; they differ in
 * how they treat LSD_FS, which the first reports through context.unconverted and the second turns
 * into output fields.
 */
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {

/// Number 110: a renaming.
void ConvertJohnsonHolmquistCeramics(const Source& material, MaterialContext& context) {
  // The law has no failure criterion of its own.
  context.unconverted.TellGiven(material, {"LSD_FS"});
  // In each pair the source field comes first and the law's field second. The names do not always
  // correspond by spelling: MAT_E takes LSD_MAT110_HEL and MAT_EPS takes LSD_MAT110_PHEL, so check
  // a pair by position.
  context.NewMaterial("/MAT/LAW79")
      .Copy(material, {{"Rho", "MAT_RHO"},
                       {"LSD_G", "G"},
                       {"LSD_A", "MAT_A"},
                       {"LSD_B1", "MAT_B"},
                       {"LSD_C", "MAT_C"},
                       {"LSD_MAT_M", "MAT_M"},
                       {"LSD_MAT_N", "MAT_N"},
                       {"LSD_MAT110_EPSI", "MAT_Epsilon_F"},
                       {"LSD_MAT52_T", "MAT_T0"},
                       {"LSD_MAT110_SFMAX", "MAT_SIG1max_t"},
                       {"LSD_MAT110_HEL", "MAT_E"},
                       {"LSD_MAT110_PHEL", "MAT_EPS"},
                       {"LSD_BETA", "MAT_Beta"},
                       {"LSDYNA_D1", "D1"},
                       {"LSDYNA_D2", "D2"},
                       {"LSD_MATT2_K1", "K1"},
                       {"LSD_MATT2_K2", "K2"},
                       {"LSD_MATT2_K3", "K3"}});
}

/// Number 111: a renaming, and the sign of the failure criterion chooses how elements are
/// deleted.
void ConvertJohnsonHolmquistConcrete(const Source& material, MaterialContext& context) {
  const double criterion = material.Real("LSD_FS");
  // Only the sign matters for IDEL: a criterion of -1 gives 3, 0.5 gives 2 and 0 gives 1. The last
  // pair below also copies the same field to EPS_MAX, so a change to LSD_FS touches two outputs.
  context.NewMaterial("/MAT/LAW126")
      .Set("IDEL", criterion < 0   ? 3
                   : criterion > 0 ? 2
                                   : 1)
      .Copy(material, {{"Rho", "RHO_I"},
                       {"LSD_G", "G"},
                       {"LSD_A", "A"},
                       {"LSD_B1", "B"},
                       {"LSD_C", "C"},
                       {"LSD_MAT_N", "N"},
                       {"LSD_MAT_FC", "FC"},
                       {"LSD_MAT52_T", "T"},
                       {"LSD_MAT_EPSO", "EPS0"},
                       {"LSD_MAT111_EFMIN", "EFMIN"},
                       {"LSD_MAT110_SFMAX", "SFMAX"},
                       {"LSD_MAT111_PC", "PC"},
                       {"LSD_MAT111_UC", "MUC"},
                       {"LSD_MAT111_PL", "PL"},
                       {"LSD_MAT111_UL", "MUL"},
                       {"LSDYNA_D1", "D1"},
                       {"LSDYNA_D2", "D2"},
                       {"LSD_MATT2_K1", "K1"},
                       {"LSD_MATT2_K2", "K2"},
                       {"LSD_MATT2_K3", "K3"},
                       {"LSD_FS", "EPS_MAX"}});
}

}  // namespace quarion::sdiD2Q
