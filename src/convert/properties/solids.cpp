#include "convert/properties/builders.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The materials for which a tetrahedron averages its nodal pressure.
constexpr std::string_view kTetrahedronMaterials[] = {
    "*MAT_ELASTIC",
    "*MAT_001",
    "*MAT_PLASTIC_KINEMATIC",
    "*MAT_003",
    "*MAT_USER_DEFINED_MATERIAL_MODELS",
    "*MAT_041-050",
    "*MAT_PLASTICITY_WITH_DAMAGE_ORTHO",
    "*MAT_082",
    "*MAT_PLASTICITY_POLYMER",
    "*MAT_089",
    "*MAT_SOFT_TISSUE_VISCO",
    "*MAT_092",
    "*MAT_ANISOTROPIC_VISCOPLASTIC",
    "*MAT_103",
    "*MAT_ELASTIC_VISCOPLASTIC_THERMAL",
    "*MAT_106",
    "*MAT_HEART_TISSUE",
    "*MAT_128",
    "*MAT_LUNG_TISSUE",
    "*MAT_129",
    "*MAT_BARLAT_YLD2000",
    "*MAT_133",
    "*MAT_ANISOTROPIC_ELASTIC_PLASTIC",
    "*MAT_157",
    "*MAT_SIMPLIFIED_RUBBER",
    "*MAT_181",
    "*MAT_SIMPLIFIED_RUBBER_WITH_DAMAGE",
    "*MAT_183",
    "*MAT_BARLAT_YLD2004",
    "*MAT_199",
    "*MAT_VISCOPLASTIC_MIXED_HARDENING",
    "*MAT_225",
    "*MAT_CAZACU_BARLAT",
    "*MAT_233",
    "*MAT_UHS_STEEL",
    "*MAT_244",
    "*MAT_LOU-YOON_ANISOTROPIC_PLASTICITY",
    "*MAT_263",
    "*MAT_TISSUE_DISPERSED",
    "*MAT_266",
    "*MAT_BERGSTROM_BOYCE_RUBBER",
    "*MAT_269",
    "*MAT_POWDER",
    "*MAT_271",
    "*MAT_RHT",
    "*MAT_272",
    "*MAT_CONCRETE_DAMAGE_PLASTIC_MODEL",
    "*MAT_273",
    "*MAT_VISCOELASTIC",
    "*MAT_006",
    "*MAT_BLATZ-KO_RUBBER",
    "*MAT_007",
    "*MAT_JOHNSON_COOK",
    "*MAT_015",
    "*MAT_PIECEWISE_LINEAR_PLASTICITY",
    "*MAT_024",
    "*MAT_MOONEY-RIVLIN_RUBBER",
    "*MAT_027",
    "*MAT_OGDEN_RUBBER",
    "*MAT_077_O",
    "*MAT_PLASTICITY_WITH_DAMAGE",
    "*MAT_081",
    "MAT_SOFT_TISSUE",
    "*MAT_091",
    "*MAT_SIMPLIFIED_JOHNSON_COOK",
    "*MAT_098",
    "*MAT_GURSON",
    "*MAT_120",
    "*MAT_HILL_3R",
    "*MAT_122",
    "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY",
    "*MAT_123",
    "*MAT_PLASTICITY_COMPRESSION_TENSION",
    "*MAT_124",
    "*MAT_SAMP-1",
    "*MAT_187",
    "*MAT_TABULATED_JOHNSON_COOK_LOG_INTERPOLATION",
    "*MAT_224"};

/// These need a cohesive property, or one with material axes.
constexpr std::string_view kDirectedMaterials[] = {"*MAT_SPOTWELD",
                                                   "*MAT_100",
                                                   "*MAT_ARUP_ADHESIVE",
                                                   "*MAT_169",
                                                   "*MAT_COHESIVE_MIXED_MODE",
                                                   "*MAT_240",
                                                   "*MAT_138",
                                                   "*MAT_HONEYCOMB",
                                                   "*MAT_026",
                                                   "*MAT_ORTHOTROPIC_ELASTIC",
                                                   "*MAT_002",
                                                   "*MAT_MODIFIED_HONEYCOMB",
                                                   "*MAT_126",
                                                   "*MAT_LAMINATED_COMPOSITE_FABRIC_SOLID",
                                                   "*MAT_058",
                                                   "*MAT_ENHANCED_COMPOSITE_DAMAGE",
                                                   "*MAT_ANISOTROPIC_VISCOPLASTIC",
                                                   "*MAT_103"};

struct Formulation {
  int isolid = 0;
  int itetra4 = 0;
};

Formulation FormulationOf(int form, const Source& material) {
  if (material.HasAny({"*MAT_NULL", "*MAT_009"})) return {1};
  if (form != 13) return {form >= -1 && form <= 1 ? 24 : form == 2 || form == 3 ? 18 : 0};
  if (material.HasAny({"*MAT_ELASTIC_FLUID", "*MAT_001_FLUID"})) return {1};
  if (material.HasAny(kTetrahedronMaterials)) return {24, 3};
  return {material.HasAny({"*MAT_DAMAGE_2", "*MAT_105"}) ? 24 : 0};
}

}  // namespace

Target ConvertSolidProperty(const PropertyContext& context) {
  if (context.material.HasAny(kDirectedMaterials)) return {};
  const auto [isolid, itetra4] = FormulationOf(context.section.Int("LSD_ELFORM"), context.material);
  return context.NewProperty("/PROP/TYPE14").Set({{"ISOLID", isolid}, {"Itetra4", itetra4}});
}

}  // namespace quarion::sdiD2Q
