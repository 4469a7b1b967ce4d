#include <algorithm>

#include "convert/properties/builders.hpp"

namespace quarion::sdiD2Q {
namespace {

/// These need a property with layers or material axes.
constexpr std::string_view kAnisotropicMaterials[] = {
    "*MAT_FABRIC",
    "*MAT_034",
    "*MAT_LAMINATED_GLASS",
    "*MAT_032",
    "*MAT_LAMINATED_COMPOSITE_FABRIC",
    "*MAT_058",
    "*MAT_SEATBELT",
    "*MAT_B01",
    "*MAT_HILL_3R",
    "*MAT_122",
    "*MAT_3-PARAMETER_BARLAT",
    "*MAT_036",
    "*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC",
    "*MAT_037",
    "*MAT_ANISOTROPIC_ELASTIC_PLASTIC",
    "*MAT_157",
    "*MAT_ORTHOTROPIC_ELASTIC",
    "*MAT_002",
    "*MAT_ANISOTROPIC_VISCOPLASTIC",
    "*MAT_103"};

void SetCommonShellValues(const Target& shell, const Source& section) {
  const int form = section.Int("LSD_ELFORM");
  const bool is_planar = (form >= 12 && form <= 15) || form == 99;
  if (is_planar) return;
  const bool is_fully_integrated =
      form == 9 || form == -16 || form == 20 || form == 21 || form == 26;
  const int points = std::min(section.Int("NIP"), 10);
  shell.Set({{"THICK", section.Real("T1")},
             {"NIP", form == 5     ? 1
                     : points == 0 ? 2
                                   : points},
             {"Ishell", is_fully_integrated ? 12 : 24},
             {"Ish3n", form == 17   ? 30
                       : form == 18 ? 31
                                    : 2},
             {"Ismstr", 2},
             {"ITHICK", 1},
             {"IPLAS", 1},
             {"AREA_SHEAR", 5.0 / 6}});
}

}  // namespace

Target ConvertShellProperty(const PropertyContext& context) {
  const Source &section = context.section, &material = context.material;
  if (section.Int("LSD_IRID") != 0 || material.HasAny(kAnisotropicMaterials)) return {};
  if (material.HasAny({"*MAT_NULL", "*MAT_009"})) {
    return context.NewProperty("/PROP/TYPE0")
        .Set({{"Prop_ThickOption", 1}, {"THICK", section.Real("T1")}});
  }
  const Target shell = context.NewProperty("/PROP/TYPE1");
  SetCommonShellValues(shell, section);
  return shell;
}

}  // namespace quarion::sdiD2Q
