#include <algorithm>

#include "convert/core/entity_name.hpp"
#include "convert/core/fields_lost.hpp"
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

/// A cohesive property.
constexpr std::string_view kConnectingMaterials[] = {"*MAT_SPOTWELD",
                                                     "*MAT_ARUP_ADHESIVE",
                                                     "*MAT_COHESIVE_MIXED_MODE_ELASTOPLASTIC_RATE",
                                                     "*MAT_COHESIVE_MIXED_MODE",
                                                     "*MAT_100",
                                                     "*MAT_169",
                                                     "*MAT_240",
                                                     "*MAT_138"};

/// An orthotropic property.
constexpr std::string_view kOrthotropicMaterials[] = {"*MAT_HONEYCOMB",
                                                      "*MAT_ORTHOTROPIC_ELASTIC",
                                                      "*MAT_MODIFIED_HONEYCOMB",
                                                      "*MAT_LAMINATED_COMPOSITE_FABRIC_SOLID",
                                                      "*MAT_026",
                                                      "*MAT_002",
                                                      "*MAT_126",
                                                      "*MAT_058",
                                                      "*MAT_ENHANCED_COMPOSITE_DAMAGE",
                                                      "*MAT_ANISOTROPIC_VISCOPLASTIC",
                                                      "*MAT_103"};

/// Materials whose axes the orthotropy settings carry, beside those of the numbers below.
constexpr std::string_view kAxisMaterials[] = {"*MAT_ENHANCED_COMPOSITE_DAMAGE",   "*MAT_054_055",
                                               "*MAT_ANISOTROPIC_VISCOPLASTIC",    "*MAT_103",
                                               "*MAT_ANISOTROPIC_ELASTIC_PLASTIC", "*MAT_157"};

struct Formulation {
  std::string_view keyword = "/PROP/TYPE14";
  int isolid = 0;
  int itetra4 = 0;
};

Formulation FormulationOf(int form, const Source& material) {
  if (material.HasAny({"*MAT_NULL", "*MAT_009"})) return {.isolid = 1};
  if (form == 13) {
    if (material.HasAny({"*MAT_ELASTIC_FLUID", "*MAT_001_FLUID"})) return {.isolid = 1};
    if (material.HasAny(kTetrahedronMaterials)) return {.isolid = 24, .itetra4 = 3};
    return {.isolid = material.HasAny({"*MAT_DAMAGE_2", "*MAT_105"}) ? 24 : 0};
  }
  if (material.HasAny(kConnectingMaterials)) return {.keyword = "/PROP/CONNECT"};
  const bool is_fully_integrated = form == 2 || form == 3;
  // An orthotropic solid takes the fully integrated form as the isotropic one does, and the
  // constant-stress one for the rest; a form of neither is told by the caller.
  if (material.HasAny(kOrthotropicMaterials))
    return {.keyword = "/PROP/TYPE6", .isolid = is_fully_integrated ? 18 : 1};
  return {.isolid = form >= -1 && form <= 1 ? 24 : is_fully_integrated ? 18 : 0};
}

/// A null material's solid is of constant stress whatever its formulation, which is no loss for a
/// Lagrangian one; an ALE or Eulerian one (5, 6, 7, 11, 12) lets the material flow through a mesh
/// that the property cannot give.
bool IsMovingMeshOfAFluid(int form, const Source& material) {
  constexpr int kFlowingForms[] = {5, 6, 7, 11, 12};
  return material.HasAny({"*MAT_NULL", "*MAT_009"}) &&
         std::ranges::find(kFlowingForms, form) != std::end(kFlowingForms);
}

/// A zero damping takes the common default.
double Damping(const Source& material) {
  TakeForPart(material, {"DAMP"});
  return material.RealOr(Maybe("DAMP"), 0.05);
}

/// What some material laws need of their solid.
void SetMaterialSettings(const PropertyContext& context, const Target& solid, int form) {
  const Source& material = context.material;
  switch (context.material_number) {
    case 181: {
      const double bulk = material.Real(Maybe("KM")), shear = material.Real(Maybe("G"));
      if (bulk > 0 || shear > 0) {
        const double poisson = (3 * bulk - 2 * shear) / (6 * bulk + 2 * shear);
        if (form != 13) solid.Set("ISOLID", poisson < 0.25 ? 1 : 5);
        if (poisson >= 0.25) solid.Set("Ihkt", 2);
      }
      // The rubber's own default damping, where the card leaves it blank or 0.
      solid.Set("Mu", material.RealOr(Maybe("MU"), 0.1));
      TakeForPart(material, {"MU"});
      break;
    }
    case 183:
      // The same damping as the plain rubber's, of the same default.
      solid.Set("Mu", material.RealOr(Maybe("MU"), 0.1));
      TakeForPart(material, {"MU"});
      break;
    case 2:
    case 26:
    case 58:
    case 126:
      solid.Set("Ismstr", 1);
      CreateOrthotropicSkew(context, solid);
      break;
    case 138:
    case 240:
      solid.Set("Ismstr", 1);
      break;
    case 57:
    case 83:
      solid.Set("Mu", Damping(material));
      break;
    default:
      break;
  }
}

void SetFoamOrAxisSettings(const PropertyContext& context, const Target& solid) {
  const Source& material = context.material;
  const bool is_viscous_foam = material.HasAny({"*MAT_LOW_DENSITY_VISCOUS_FOAM", "*MAT_073"});
  if (is_viscous_foam ||
      material.HasAny({"*MAT_LOW_DENSITY_FOAM", "*MAT_057", "*MAT_FU_CHANG_FOAM", "*MAT_083"})) {
    const double damping = Damping(material);
    const bool is_fu_chang = material.HasAny({"*MAT_FU_CHANG_FOAM", "*MAT_083"});
    solid.Set({{"Mu", damping},
               {"Lambda", damping / 3.0},
               {"Ismstr", !is_viscous_foam && is_fu_chang ? 1 : 10}});
  } else if (material.HasAny(kAxisMaterials)) {
    CreateOrthotropicSkew(context, solid);
  }
}

/// LS-DYNA's ELFORM 10 is its one-point tetrahedron, as the model's four-node tetrahedron of
/// Itetra4 0 is: a section of that form loses it only where the parts that take the property, of
/// the section and the material, hold other solids.
bool HoldsOnlyOnePointTetrahedra(const PropertyContext& context, int form) {
  if (form != 10) return false;
  const uint32_t section = context.section.id();
  for (const Source& part : context.conversion.PartsOfMaterial(context.material.id())) {
    if (part.Id(Maybe("SECID")) != section) continue;
    if (context.parts_of_other_solids->Holds(context.conversion,
                                             context.conversion.ConvertedPartId(part.id())))
      return false;
  }
  return true;
}

}  // namespace

bool PartsOfOtherSolids::Holds(Conversion& conversion, uint32_t part_id) {
  if (!parts_) {
    parts_.emplace();
    for (const char* keyword : {"/BRICK", "/BRIC20", "/TETRA10"}) {
      for (const Target& solid : conversion.Targets(keyword))
        parts_->insert(sdi::ElementRead(solid.GetModelView(), solid.GetHandle()).GetPartId());
    }
  }
  return parts_->contains(part_id);
}

void TellFormulationNotTaken(const PropertyContext& context, std::string_view property,
                             std::string_view instead) {
  const Source& section = context.section;
  const std::string elform = DeckFieldName(section, "LSD_ELFORM");
  TellFieldLost(context.conversion, section, "LSD_ELFORM",
                Printf("the %s has no formulation of %s %d, and its elements take %s",
                       std::string(property).c_str(), elform.c_str(), section.Int("LSD_ELFORM"),
                       std::string(instead).c_str()),
                "sections");
}

Target ConvertSolidProperty(const PropertyContext& context) {
  const int form = context.section.Int("LSD_ELFORM");
  const Formulation formulation = FormulationOf(form, context.material);
  const Target solid = context.NewProperty(formulation.keyword);
  solid.Set({{"ISOLID", formulation.isolid}, {"Itetra4", formulation.itetra4}});
  // A formulation of no counterpart (-2, 18, the user's own, 10 on other solids than tetrahedra and
  // the rest) leaves ISOLID 0; the rubber's own choice below takes its place.
  if (solid.Has("/PROP/TYPE14") && formulation.isolid == 0 &&
      !(context.material_number == 181 && form != 13) &&
      !HoldsOnlyOnePointTetrahedra(context, form)) {
    const std::string property = "solid property " + EntityName(solid.keyword(), 0);
    const std::string what =
        form == 13 ? property + " of " + EntityName(context.material) : property;
    TellFormulationNotTaken(context, what,
                            "the one that their hourglass type chooses, or else the solver's "
                            "default");
  } else if (solid.Has("/PROP/TYPE6") && !(form >= -1 && form <= 3)) {
    TellFormulationNotTaken(context, "orthotropic solid property /PROP/TYPE6", "Isolid 1");
  } else if (IsMovingMeshOfAFluid(form, context.material)) {
    TellFormulationNotTaken(context, "solid property " + EntityName(solid.keyword(), 0),
                            "Isolid 1, on a mesh that moves with the material");
  }
  // The soft tissue's axes turn its fibres alone, which its converter tells as not converted: its
  // law is isotropic, and takes no directions.
  const int number = context.material_number;
  if (number != 2 && number != 26 && number != 54 && number != 91 && number != 126)
    TellSolidAxesNotHeld(context, solid);
  SetMaterialSettings(context, solid, form);
  SetFoamOrAxisSettings(context, solid);
  return solid;
}

}  // namespace quarion::sdiD2Q
