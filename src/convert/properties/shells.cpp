#include <algorithm>

#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/materials/add_ons.hpp"
#include "convert/properties/builders.hpp"
#include "convert/properties/material_axes.hpp"
#include "convert/properties/property_pass.hpp"
#include "descriptor/model/descriptor.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The builders that a shell's material chooses; in the order in which materials are tested.
enum class ShellKind {
  kFabric,
  kLaminated,
  kSeatbelt,
  kMaterialAxes,
  kAnisotropic,
  kOrthotropic,
  kIsotropic,
};

const KeywordRule<ShellKind> kShellKinds[] = {
    {{"*MAT_FABRIC", "*MAT_034"}, ShellKind::kFabric},
    {{"*MAT_LAMINATED_GLASS", "*MAT_032", "*MAT_LAMINATED_COMPOSITE_FABRIC", "*MAT_058"},
     ShellKind::kLaminated},
    {{"*MAT_SEATBELT", "*MAT_B01"}, ShellKind::kSeatbelt},
    {{"*MAT_HILL_3R", "*MAT_122", "*MAT_3-PARAMETER_BARLAT", "*MAT_036"}, ShellKind::kMaterialAxes},
    {{"*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC", "*MAT_037",
      "*MAT_ANISOTROPIC_ELASTIC_PLASTIC", "*MAT_157"},
     ShellKind::kAnisotropic},
    // A composite law's plies are orthotropic layers, each turned by its angle.
    {{"*MAT_ORTHOTROPIC_ELASTIC", "*MAT_002", "*MAT_ANISOTROPIC_VISCOPLASTIC", "*MAT_103",
      "*MAT_ENHANCED_COMPOSITE_DAMAGE", "*MAT_054"},
     ShellKind::kOrthotropic},
};

/// A fabric of formulation 14 with a load curve takes layers of its own.
bool IsFabricWithCurves(const Source& fabric) {
  const double form = fabric.Real(Maybe("FORM"));
  if (form != 14 && form != -14) return false;
  for (const char* curve : {"LCA", "LCB", "LCAB", "LCUA", "LCUB", "LCUAB"}) {
    if (fabric.Id(Maybe(curve)) != 0) return true;
  }
  return false;
}

/// LS-DYNA's membranes: Belytschko-Tsay's of one point and of four points in the plane.
bool IsMembrane(int form) { return form == 5 || form == 9; }

/// A shell section whose formulation no block shell has, one of the 2D model or of vibration
/// studies: its name, ELFORM and its value, what the formulation is, the property, what it takes
/// of the section, the parts whose shells take it, and what thickness they have.
constexpr Message kFormulationOfNoBlockShell{325, MessageLevel::kError, true};

/// LS-DYNA's shell formulations that the block format's shells have nothing of: the elements of
/// the 2D model, which stand in the x-y plane, and the linear shell of vibration studies. Plane
/// strain takes a unit thickness and the axisymmetric elements a radian, and read no T1.
struct FormulationOfNoBlockShell {
  int form;
  std::string_view what;
  bool reads_thickness;
};
constexpr FormulationOfNoBlockShell kFormulationsOfNoBlockShell[] = {
    {12, "a plane stress element of the x-y plane", true},
    {13, "a plane strain element of the x-y plane, of unit thickness", false},
    {14, "an axisymmetric solid of the x-y plane, weighted by area", false},
    {15, "an axisymmetric solid of the x-y plane, weighted by volume", false},
    {99, "the simplified linear shell of vibration studies", true},
};

/// Tells, once for the section, that `shell` takes none of its formulation's settings: a
/// /PROP/TYPE1 no thickness either, a /PROP/SH_SANDW the one that its builder gave its layers. T1
/// is taken as told, or as of no effect where the formulation reads none.
void TellFormulationOfNoBlockShell(const PropertyContext& context, const Target& shell,
                                   const FormulationOfNoBlockShell& formulation) {
  const Source& section = context.section;
  if (formulation.reads_thickness) {
    TakeAsTold(section, {"T1"});
  } else {
    TakeAsWithoutEffect(section, {"T1", "T2", "T3", "T4"});
  }
  if (!context.conversion.IsFirstTelling(kFormulationOfNoBlockShell, section, "LSD_ELFORM")) return;
  const std::string t1 = Printf("%s %g", DeckFieldName(section, "T1"), section.Real("T1"));
  const bool has_thickness = shell.Has("/PROP/SH_SANDW");
  std::string taken;
  if (has_thickness) {
    taken = formulation.reads_thickness ? "takes its thickness " + t1 + ", but not its formulation"
                                        : "takes not its formulation, and " + t1 +
                                              " as the thickness, where LS-DYNA reads none";
  } else {
    taken =
        formulation.reads_thickness
            ? "takes neither its formulation nor its thickness " + t1
            : Printf("takes neither its formulation nor a thickness (LS-DYNA reads no %s for it)",
                     DeckFieldName(section, "T1"));
  }
  int parts = 0;
  for (const Source& part : context.conversion.Sources("*PART"))
    parts += part.Id(Maybe("SECID")) == section.id() ? 1 : 0;
  std::string named = EntityName(context.part, "part");
  if (parts == 2) named += " and the other part of the section";
  if (parts > 2) named += Printf(" and the %d other parts of the section", parts - 1);
  // Once for the sections of the keyword, the others named with their formulation where it is
  // not the first's, and their parts.
  Conversion& conversion = context.conversion;
  const DeckField elform = DeckFieldName(section, "LSD_ELFORM");
  conversion.TellCounted(
      kFormulationOfNoBlockShell, section,
      {.cause = Printf("%s %d", std::string(elform), formulation.form),
       .whom = EntityName(context.part, "part"),
       .field = "LSD_ELFORM",
       .tell = [&conversion, section, elform, form = formulation.form,
                what = std::string(formulation.what),
                shell = Printf("%s %u", shell.keyword(), shell.id()), taken, named,
                has_thickness](const std::string&) {
         conversion.ReportAbout(
             kFormulationOfNoBlockShell, section, elform, form, what, shell, taken, named,
             std::string(has_thickness ? ""
                                       : " whose only thickness is what their element cards give"));
       }});
}

/// The formulations that the shell property takes as they are or by a near one: the shells of
/// one point in the plane (Hughes-Liu 1 and 11, Belytschko-Tsay 2, Belytschko-Leviathan 8,
/// Belytschko-Wong-Chiang 10), the fully integrated ones, the membranes and the C0, DKT and DK
/// triangles (4, 17, 18). The rest (the BCIZ triangle, the forms of thickness stretch, the
/// quadratic, cohesive, Eulerian, meshfree and enriched forms, the user's own) are told.
bool HasCounterpart(int form) {
  constexpr int kTaken[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18};
  return (IsFullyIntegrated(form) && form != 26) || std::ranges::count(kTaken, form) != 0;
}

/// The number of integration points through the thickness that the solver is given.
int PointsOf(int form, int section_points) {
  if (IsMembrane(form)) return 1;
  const int points = std::min(section_points, 10);
  return points == 0 ? 2 : points;
}

/// Of a material that counts failed integration points itself, the share of the thickness.
void SetFailedPointShare(const PropertyContext& context, const Target& shell, int points) {
  if (points <= 0) return;
  const Source& material = context.material;
  const Key numint = Maybe("NUMINT");
  // A count of points through the thickness is the share of it that they hold, as for the failed
  // points of an erosion card, and below 0 the percentage of the layers, counted whole; 0, every
  // point, the solver's default of the whole thickness. Each of these laws counts so.
  const ShellFailure failure{true, context.section.Int("LSD_ELFORM"), points};
  const auto share = [&](double count) { return count == 0 ? 0.0 : failure.ThicknessShare(count); };
  if (material.HasAny({"*MAT_SIMPLIFIED_JOHNSON_COOK_ORTHOTROPIC_DAMAGE", "*MAT_099"})) {
    shell.Set("P_Thick_Fail", share(material.Int(numint)));
    TakeForPart(material, {"NUMINT"});
  }
  if (material.HasAny({"*MAT_JOHNSON_COOK", "*MAT_015"})) {
    shell.Set("P_Thick_Fail", share(material.Real(numint)));
    TakeForPart(material, {"NUMINT"});
  }
  if (material.HasAny({"*MAT_ANISOTROPIC_VISCOPLASTIC", "*MAT_103"})) {
    shell.Set("P_Thick_Fail", share(material.Real(numint)));
    TakeForPart(material, {"NUMINT"});
  }
}

void SetCommonShellValues(const PropertyContext& context, const Target& shell) {
  const Source &section = context.section, &material = context.material;
  const int form = section.Int("LSD_ELFORM");
  // A formulation of no block shell takes no shell settings, its thickness among them.
  if (const auto planar =
          std::ranges::find(kFormulationsOfNoBlockShell, form, &FormulationOfNoBlockShell::form);
      planar != std::end(kFormulationsOfNoBlockShell)) {
    TellFormulationOfNoBlockShell(context, shell, *planar);
    return;
  }
  const bool is_full = IsFullyIntegrated(form) || form == 9;
  if (!HasCounterpart(form))
    TellFormulationNotTaken(context, "shell property " + EntityName(shell.keyword(), 0),
                            is_full ? "Ishell 12" : "Ishell 24");
  const int points = PointsOf(form, section.Int("NIP"));
  shell.Set({{"THICK", section.Real("T1")},
             {"NIP", points},
             {"Ishell", is_full ? 12 : 24},
             {"Ish3n", form == 17   ? 30
                       : form == 18 ? 31
                                    : 2},
             {"Ismstr", 2}});
  if (!shell.Has("/PROP/TYPE1")) shell.Set("ISTRAIN", 1);
  shell.Set({{"ITHICK", ThicknessChangeFlag(context.conversion, material, shell)},
             {"IPLAS", 1},
             {"AREA_SHEAR", ShellShearFactor(context.conversion, section, "LSD_SHRF")}});

  if (material.HasAny({"*MAT_PIECEWISE_LINEAR_PLASTICITY", "*MAT_024"})) {
    SetErosionThicknessFailure(context, shell, points);
  } else if (material.HasAny({"*MAT_PLASTICITY_WITH_DAMAGE", "*MAT_081",
                              "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY", "*MAT_123"})) {
    SetDamageThicknessFailure(context, points);
  }
  SetFailedPointShare(context, shell, points);
}

}  // namespace

bool IsFormulationOfNoBlockShell(int form) {
  return std::ranges::find(kFormulationsOfNoBlockShell, form, &FormulationOfNoBlockShell::form) !=
         std::end(kFormulationsOfNoBlockShell);
}

bool ReadsShellThickness(int form) {
  const auto* const found =
      std::ranges::find(kFormulationsOfNoBlockShell, form, &FormulationOfNoBlockShell::form);
  return found == std::end(kFormulationsOfNoBlockShell) || found->reads_thickness;
}

double ShellShearFactor(Conversion& conversion, const Source& card, std::string_view field) {
  const double shear = card.Real(field);
  if (shear == 0) return 1.0;
  if (shear > 0 && shear <= 1) return shear;
  conversion.TellFieldNotConverted(card, field);
  return 5.0 / 6;
}

int ThicknessChangeFlag(Conversion& conversion, const Source& material, const Target& property) {
  Source control;
  for (const Source& card : conversion.Sources("*CONTROL_SHELL")) control = card;
  if (!control) return 0;
  if (property) {
    conversion.log.MarkUsed(control.GetHandle());
    conversion.log.AddSource(property, control.GetHandle());
  }
  switch (control.Int("ISTUPD")) {
    case 1:
    case 3:
      return 1;
    case 4: {
      // Elastic laws keep their thickness under this option.
      const std::string_view law = material.base_keyword();
      constexpr std::string_view kElastic[] = {"*MAT_ELASTIC", "*MAT_001",
                                               "*MAT_ORTHOTROPIC_ELASTIC", "*MAT_002"};
      return std::ranges::count(kElastic, law) != 0 ? 0 : 1;
    }
    default:
      return 0;
  }
}

bool IsFullyIntegrated(int form) {
  // The fully integrated shell of -16, the implicit shells 20 and 21 and the one of thickness
  // stretch 26. ELFORM 16, and the selective-reduced Hughes-Liu forms 6 and 7, take the
  // under-integrated shell of physical stabilisation, as crash models are meant to.
  constexpr int kForms[] = {-16, 20, 21, 26};
  return std::ranges::count(kForms, form) != 0;
}

/// Ply angles that a property without plies has no place for (200190): a material without axes
/// has nothing for them to turn, so they change nothing.
constexpr Message kPlyAnglesChangeNothing{190, MessageLevel::kInformation, true};

bool HasMaterialAxes(const Source& material) {
  const KdDescriptor_t* descriptor = material.GetDescriptor();
  return descriptor && descriptor->getIKeyword("axisOptFlag") > 0;
}

/// LS-DYNA turns the material's axes in each ply by the ply's angle. A property of one ply keeps
/// none of them: for a material without axes that changes nothing, which is said so; for one with
/// axes the plies' directions are lost, which changes the result.
void TellPlyAnglesLost(const PropertyContext& context, const Target& shell, bool has_axes) {
  const Source &section = context.section, &material = context.material;
  if (section.Int(Maybe("LSD_ICOMP")) != 1 || !GivesValue(section, "LSD_B")) return;
  TakeAsTold(section, {"LSD_ICOMP", "LSD_B"});
  Conversion& conversion = context.conversion;
  const std::string part = EntityName(context.part), law = EntityName(material);
  // Of a material that the reader keeps as its lines, nothing says whether it has axes: the part
  // goes without it, as its own message tells.
  if (!has_axes && material.Count(Maybe("numberoflines")) != 0) return;
  const auto field = DeckFieldName(section, "LSD_B");
  if (!has_axes) {
    conversion.TellCounted(kPlyAnglesChangeNothing, section,
                           {.cause = law,
                            .whom = part,
                            .field = "LSD_B",
                            .tell =
                                [&conversion, section, field, law](const std::string& parts) {
                                  conversion.ReportOn(section, kPlyAnglesChangeNothing,
                                                      EntityName(section), field, law, parts);
                                }},
                           "sections");
    return;
  }
  const std::string property = shell.keyword();
  TellFieldLostFor(
      conversion, section, "LSD_B", law + " in " + property, part,
      [law, property](const std::string& parts) {
        return Printf(
            "LS-DYNA turns the axes of %s by the angle of each ply, where the property "
            "%s of %s turns every ply alike",
            law, property, parts);
      },
      "sections");
}

Target ConvertShellProperty(const PropertyContext& context) {
  const Source &section = context.section, &material = context.material;
  // A negative rule names a rule of integration; the block shells integrate by Gauss alone.
  if (section.Real("LSD_QR") > 0) context.conversion.TellFieldNotConverted(section, "LSD_QR");
  if (const Source rule = section.Ref("LSD_IRID"); rule && rule.id() != 0)
    return ConvertIntegrationRuleShell(context, rule);
  if (material.HasAny({"*MAT_NULL", "*MAT_009"})) {
    return context.NewProperty("/PROP/TYPE0")
        .Set({{"Prop_ThickOption", 1}, {"THICK", section.Real("T1")}});
  }
  Target shell;
  switch (const ShellKind* kind = FirstMatch(material, kShellKinds);
          kind ? *kind : ShellKind::kIsotropic) {
    case ShellKind::kFabric:
      if (IsFabricWithCurves(material)) {
        shell = ConvertFabricLayerShell(context);
        const int layers = FabricIntegrationPoints(section.Int("LSD_ELFORM"), section.Int("NIP"),
                                                   section.Int("LSD_ICOMP"));
        if (shell && !TakesPlyAngles(context, layers)) TellPlyAnglesLost(context, shell, true);
        return shell;
      }
      shell = ConvertMaterialAxesShell(context);
      if (shell) TellPlyAnglesLost(context, shell, true);
      return shell;
    case ShellKind::kLaminated:
      return ConvertLaminatedShell(context);
    case ShellKind::kSeatbelt:
      return ConvertSeatbeltShell(context);
    case ShellKind::kMaterialAxes:
      shell = ConvertMaterialAxesShell(context);
      if (shell) TellPlyAnglesLost(context, shell, true);
      return shell;
    case ShellKind::kAnisotropic:
      shell = ConvertAnisotropicShell(context);
      if (shell) TellPlyAnglesLost(context, shell, true);
      return shell;
    case ShellKind::kOrthotropic:
      shell = ConvertOrthotropicShell(context);
      break;
    case ShellKind::kIsotropic:
      shell = context.NewProperty("/PROP/TYPE1");
      // An isotropic shell has no material axes: those of an orthotropic law are lost on it. An
      // option that LS-DYNA does not read gives none, as its own message tells.
      if (const KdDescriptor_t* law = material.GetDescriptor();
          law && law->getIKeyword("axisOptFlag") > 0 && GivesValue(material, "AOPT") &&
          AxisOption(material) != AxisOptionCode::kUnknown) {
        context.conversion.TellFieldNotConverted(material, "AOPT");
        // A negative AOPT names the coordinate system, which is told with it.
        TakeAsTold(material, {"LSD_SYSTEM"});
      }
      // And so is the angle that turns them, where LS-DYNA reads it.
      if (HasMaterialAxes(material) && ShellMaterialAngle(material) != 0)
        context.conversion.TellFieldNotConverted(material, ShellMaterialAngleField(material));
      break;
  }
  SetCommonShellValues(context, shell);
  // An orthotropic law's layers each take their ply's angle, where the section gives one for each.
  if (shell &&
      !(shell.Has("/PROP/SH_SANDW") && TakesPlyAngles(context, OrthotropicShellLayers(section)))) {
    TellPlyAnglesLost(context, shell, HasMaterialAxes(material));
  }
  return shell;
}

}  // namespace quarion::sdiD2Q
