/*
 * Makes one orthotropic shell property from a shell section and its part's material, by three
 * converters that differ in how they give the layers and the material axes. Each creates the
 * property, writes thickness and formulation flags, and calls SetUnusedShellValues for the fields
 * with nothing to convert. That helper also writes Ashear as 0, so a converter with a real shear
 * factor sets it afterwards. The two converters that take fabrics share one rule for the number of
 * integration points.
 */
#include "convert/core/geometry.hpp"
#include "convert/properties/builders.hpp"
#include "convert/properties/material_axes.hpp"

// The /PROP/TYPE9 and /PROP/TYPE16 shells of anisotropic materials and fabrics.

namespace quarion::sdiD2Q {
namespace {

void SetUnusedShellValues(const Target& shell) {
  // Dm is not in this list, so a damping that the caller wrote before the call stays as it was.
  shell.Set({{"P_Thick_Fail", 0.0},
             {"Hm", 0.0},
             {"Hf", 0.0},
             {"Hr", 0.0},
             {"Dn", 0.0},
             {"ISTRAIN", 0},
             {"Ashear", 0.0}});
}

}  // namespace

// Gives the points through the thickness, where the thin forms 2, 5, 9 and 16 collapse the small
// counts to one. Form 9 with 3 points gives 1, while form 4 with 3 keeps 3. With 2 points a thin
// form gives 1 only if `composite` is 1, and 0 points become 1 or 2. Other counts pass unchanged,
// negative ones too, so callers must cope with a result that is not positive.
int FabricIntegrationPoints(int form, int points, int composite) {
  const bool is_thin = form == 2 || form == 5 || form == 9 || form == 16;
  switch (points) {
    case 0:
      return is_thin ? 1 : 2;
    case 3:
      return is_thin ? 1 : 3;
    case 2:
      return is_thin && composite == 1 ? 1 : 2;
    default:
      return points;
  }
}

Target ConvertAnisotropicShell(const PropertyContext& context) {
  const Source& section = context.section;
  // With false, the section's own ID is asked for where it is free, even if several materials
  // share the section.
  const Target shell = context.NewProperty("/PROP/TYPE9", false);
  shell.Copy(section, "T1", "Thick")
      .Set({{"Ip", 20}, {"Ishell", 12}, {"Ismstr", 2}, {"Ish3n", 0}, {"N", section.Int("NIP")}})
      .Set("Dm", 0.0);
  SetUnusedShellValues(shell);
  // Must follow SetUnusedShellValues, which has just written Ashear as 0.
  return shell.Set({{"Ashear", ShellShearFactor(context.conversion, section, "LSD_SHRF")},
                    {"ITHICK", ThicknessChangeFlag(context.conversion, context.material, shell)},
                    {"IPLAS", 1}});
}

Target ConvertMaterialAxesShell(const PropertyContext& context) {
  const Source &section = context.section, &material = context.material;
  const Target shell = context.NewProperty("/PROP/TYPE9", false);
  const int form = section.Int("LSD_ELFORM"), points = section.Int("NIP");
  // A plasticity keeps the section's points through the thickness; a fabric is a membrane.
  int layers = points;
  if (material.HasAny({"*MAT_FABRIC", "*MAT_034"})) {
    shell.Copy(material, Maybe("DAMP"), "Dm");
    TakeForPart(material, {"DAMP"});
    layers = FabricIntegrationPoints(form, points, section.Int("LSD_ICOMP"));
  }

  const double angle = ShellMaterialAngle(material);
  // Ip tells how the property reads its axes, so each case writes it with the data it depends on:
  // an angle, a skew or a vector. An option outside the cases leaves both Ip and Phi unwritten.
  switch (AxisOption(material)) {
    case AxisOptionCode::kByElement:
      shell.Set({{"Ip", 20}, {"Phi", angle}});
      break;
    case AxisOptionCode::kByPoint:
    case AxisOptionCode::kByCylinder:
      shell.Set({{"Ip", 20}, {"Phi", 0.0}});
      TellsShellAxesNotHeld(context.conversion, material, context.part, shell);
      break;
    case AxisOptionCode::kByVectors:
      TellAxesWithoutDirection(context.conversion, material, context.part, shell, "LSDYNA_A");
      CreateSkewFromVectorA(context.conversion, shell, "SKEW_CSID",
                            MaterialVector(material, "LSDYNA_A"), "", section.title(), section);
      TellSecondVectorNotConverted(context.conversion, material, context.part, shell, "a shell");
      shell.Set("Ip", 22);
      break;
    case AxisOptionCode::kByNormal:
      CopyMaterialVector(context.conversion, shell, material, "LSDYNA_V")
          .Set({{"Ip", 23}, {"Phi", angle}});
      break;
    case AxisOptionCode::kBySystem:
      shell.Refer("SKEW_CSID", SystemSkew(context.conversion, material))
          .Set({{"Phi", 0.0}, {"Ip", 0}});
      break;
    default:
      break;
  }
  shell.Set(
      {{"Thick", section.Real("T1")}, {"Ishell", 24}, {"Ismstr", 4}, {"Ish3n", 2}, {"N", layers}});
  SetUnusedShellValues(shell);
  // A fabric is a membrane, of no transverse shear, whose thickness the block shell keeps; the
  // plasticity of sheets bends and thins as LS-DYNA's does.
  if (material.HasAny({"*MAT_FABRIC", "*MAT_034"})) return shell.Set({{"ITHICK", 0}, {"IPLAS", 0}});
  return shell.Set({{"Ashear", ShellShearFactor(context.conversion, section, "LSD_SHRF")},
                    {"ITHICK", ThicknessChangeFlag(context.conversion, material, shell)},
                    {"IPLAS", 0}});
}

Target ConvertFabricLayerShell(const PropertyContext& context) {
  const Source &section = context.section, &material = context.material;
  const Target shell = context.NewProperty("/PROP/TYPE16", false);
  const int layers = FabricIntegrationPoints(section.Int("LSD_ELFORM"), section.Int("NIP"),
                                             section.Int("LSD_ICOMP"));
  shell.Copy(section, "T1", "Thick")
      .Set({{"Ishell", 24}, {"Ismstr", 4}, {"Ish3n", 2}, {"N", layers}, {"Dm", 0.05}});

  // LS-DYNA turns each ply further by its own angle.
  const double angle = ShellMaterialAngle(material);
  // Plies are added to the material's angle: 30 with plies of 0 and 45 in three layers gives 30,
  // 75 and 30. The loop runs over the plies, so there must be no more of them than layers.
  const std::vector<double> plies = PlyAngles(section, layers);
  // Handed to SetLayeredShellAxes, which supplies `ip`. Without layers only Ip is written, which
  // also avoids dividing T1 by zero. Otherwise the layers share T1 equally, 1.2 over 3 giving 0.4
  // each, and all name the part's converted material, so the part needs its mat_ID by then.
  const auto write_layers = [&](int ip) {
    shell.Set("Ip", ip);
    if (layers <= 0) return;
    std::vector<double> angles(layers, angle);
    for (size_t layer = 0; layer < plies.size(); ++layer) angles[layer] += plies[layer];
    shell.SetCount("layers", layers)
        .Set("Phi_i", angles)
        .Set("T_i", std::vector<double>(layers, section.Real("T1") / layers))
        .ReferAll("mat_IDi", "/MAT", IdList(layers, context.MaterialId()));
  };
  SetLayeredShellAxes(context, shell, write_layers);
  SetUnusedShellValues(shell);
  return shell.Set({{"ITHICK", 0}, {"Ipos", 0}});
}

}  // namespace quarion::sdiD2Q
