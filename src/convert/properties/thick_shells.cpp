#include <algorithm>
#include <cmath>

#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/properties/builders.hpp"
#include "convert/properties/material_axes.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The integration points of a thick shell: their number for the solid formulation, otherwise
/// the digits of the points along r, s (through the thickness) and t.
void SetIntegrationPoints(const Target& shell, int isolid, int points, bool is_layered) {
  if (isolid == 15) {
    shell.Set("NBP", points);
    return;
  }
  if (is_layered && points > 9) {
    shell.Set({{"Iint", points}, {"NBP", 202}});
    return;
  }
  shell.Set("NBP", 202 + 10 * std::clamp(points, 1, 9));
  if (is_layered) shell.Set("Iint", 0);
}

/// The first material direction, by a vector of the material. The element's own axes need none;
/// axes by a point, a cylinder or a coordinate system the thick shell has no place for, nor the
/// second vector of axes by vectors: told.
void SetMaterialDirection(const PropertyContext& context, const Target& shell) {
  Conversion& conversion = context.conversion;
  const Source& material = context.material;
  switch (AxisOption(material)) {
    case AxisOptionCode::kByVectors:
      TellAxesWithoutDirection(conversion, material, context.part, shell, "LSDYNA_A");
      CopyMaterialVector(conversion, shell, material, "LSDYNA_A");
      TellSecondVectorNotConverted(conversion, material, context.part, shell, "a thick shell");
      break;
    case AxisOptionCode::kByNormal:
      CopyMaterialVector(conversion, shell, material, "LSDYNA_V");
      break;
    case AxisOptionCode::kByPoint:
    case AxisOptionCode::kByCylinder:
    case AxisOptionCode::kBySystem:
      TellThickShellAxesNotHeld(conversion, material, context.part, shell);
      break;
    default:
      break;
  }
}

/// The angle in degrees from the first material direction of a thick shell, which runs along the
/// material's vector where its axes are about the normal, to LS-DYNA's first material axis: that
/// of a block shell, which about the normal stands along v crossed with the normal, a right angle
/// from v.
double AngleFromThickShellDirection(const Source& material) {
  const bool by_normal = AxisOption(material) == AxisOptionCode::kByNormal;
  return ShellMaterialAngle(material) + (by_normal ? 90.0 : 0.0);
}

/// A thick shell of one layer has no angle: where LS-DYNA turns the material's axes from the
/// element's (AOPT 0) or from v crossed with the normal (AOPT 3), the property's first axis runs
/// along the element's or along v, and the angle is told.
void TellMaterialAngleLost(const PropertyContext& context, const Target& shell) {
  const Source& material = context.material;
  const double angle = AngleFromThickShellDirection(material);
  if (angle == 0) return;
  const bool by_normal = AxisOption(material) == AxisOptionCode::kByNormal;
  const std::string angle_field = ShellMaterialAngleField(material);
  const std::string field = by_normal ? "AOPT" : angle_field;
  TakeAsTold(material, {angle_field});
  const std::string from = by_normal ? "v (V1, V2, V3) laid on the element" : "the element's";
  const std::string along = by_normal ? "v" : "the element's";
  TellFieldLostFor(context.conversion, material, field, Printf("%g degrees from %s", angle, from),
                   PropertyOfPart(shell, context.part),
                   [angle, from, along](const std::string& properties) {
                     return Printf(
                         "LS-DYNA turns the first material axis by %g degrees from %s, and %s, "
                         "which has no angle, takes it along %s",
                         angle, from, properties, along);
                   });
}

/// The thick-shell formulation of an ELFORM: the under-integrated one for LS-DYNA's forms of one
/// point in the plane (1, and the assumed-strain 5 and 6), the one of 2 by 2 points for the
/// selective-reduced and assumed-strain forms 2, 3 and 7. A form that LS-DYNA's thick shells do
/// not have is told, with the property `shell` that its elements take the latter of.
int ThickShellFormulation(const PropertyContext& context, const Target& shell) {
  switch (context.section.Int("LSD_ELFORM")) {
    case 0:  // LS-DYNA reads 0 as a blank: its default, 1
    case 1:
    case 5:
    case 6:
      return 15;
    case 2:
    case 3:
    case 7:
      return 14;
    default:
      TellFormulationNotTaken(context, "thick-shell property " + EntityName(shell.keyword(), 0),
                              "Isolid 14");
      return 14;
  }
}

/// Whether a part of shells takes `material` too.
bool IsOnShells(Conversion& conversion, const Source& material) {
  for (const Source& part : conversion.PartsOfMaterial(material.id())) {
    const Source section = part.Ref("SECID");
    if (section && section.base_keyword() == "*SECTION_SHELL") return true;
  }
  return false;
}

/// The modified plasticity's NUMINT (TakesFailedLayerShare), how many of a thick shell's layers of
/// points must fail before the element is deleted (below 0, their percentage), is the share of the
/// element's points that the law's failure criteria take: that of a solid's volume, Volfrac, since
/// the block thick shell is one. Where shells take the law too, the share is theirs, which the
/// shell's property gives, and the criteria keep it; so do they where the law has none.
void SetFailedLayerShare(const PropertyContext& context, int points) {
  if (!TakesFailedLayerShare(context)) return;
  const Source& material = context.material;
  const double count = material.Real(Maybe("NUMINT"));
  // More layers than the element has fail them all, as every one does in LS-DYNA; a percentage
  // counts whole layers, as an erosion card's does.
  const double layers = count < 0 ? std::ceil(-count / 100 * points) : count;
  const double share = std::min(1.0, layers / points);
  // The law's own criteria: an erosion card keeps the share of its NUMFIP.
  for (const Target& card :
       context.failure_cards->FailuresMadeBy("/FAIL/GENE1", context.MaterialId(), context.material))
    card.Set("Volfrac", share);
  TakeForPart(material, {"NUMINT"});
}

}  // namespace

ThicknessChangesLost::ThicknessChangesLost(Conversion& conversion) {
  // The last card counts.
  for (const Source& card : conversion.Sources("*CONTROL_SHELL")) control_ = card;
}

// LS-DYNA changes the thickness of its thick shells of one layer of plane stress, ELFORM 1 and 2,
// with their membrane strain where the deck's last *CONTROL_SHELL asks so by ISTUPD 2 or 3.
void ThicknessChangesLost::Note(const PropertyContext& context, const Target& shell) {
  if (!control_) return;
  const int option = control_.Int("ISTUPD");
  const int form = context.section.Int("LSD_ELFORM");
  if ((option != 2 && option != 3) || form < 0 || form > 2) return;
  std::string name = EntityName(shell.keyword(), shell.id());
  const bool renamed = shell.id() != context.section.id();
  // A section that parts of several laws share is one instance, with each of its properties.
  const auto found = std::ranges::find_if(lost_, [&](const Lost& lost) {
    return lost.section.GetHandle().object == context.section.GetHandle().object;
  });
  if (found != lost_.end()) {
    if (std::ranges::find(found->names, name) == found->names.end())
      found->names.push_back(std::move(name));
    found->renamed |= renamed;
    return;
  }
  lost_.push_back({context.section,
                   "the " + name + " of " + EntityName(context.part, "part"),
                   {name},
                   renamed});
}

void ThicknessChangesLost::Tell(Conversion& conversion) const {
  if (lost_.empty()) return;
  // The message names the deck's first section, and the others by id, in the deck's order.
  const auto groups = Conversion::GroupsInDeckOrder(
      lost_, [](const Lost&, const Lost&) { return true; },
      [](const Lost& lost) -> const Source& { return lost.section; });
  const std::vector<const Lost*>& group = groups.front();
  const Lost& lead = *group.front();
  InstanceRoll roll;
  roll.SetLead(" They are those of %d sections:");
  // Each by the properties that its id does not name, but the one that the message names.
  for (const Lost* each : group) {
    const bool is_lead = each == &lead;
    std::string properties;
    if (each->renamed || each->names.size() > 1) {
      for (size_t at = is_lead ? 1 : 0; at < each->names.size(); ++at) {
        if (!properties.empty()) properties += at + 1 == each->names.size() ? " and " : ", ";
        properties += each->names[at];
      }
    }
    conversion.AddToRoll(roll, each->section, properties);
  }
  const size_t before = conversion.MessageCount();
  conversion.ReportOnAt(conversion.FieldLine(control_, "ISTUPD"), control_,
                        kThickShellThicknessChange, EntityName(control_), control_.Int("ISTUPD"),
                        lead.property);
  conversion.AppendRoll(before, roll);
}

bool TakesFailedLayerShare(const PropertyContext& context) {
  const Source& material = context.material;
  if (context.material_number != 123 || material.Real(Maybe("NUMINT")) == 0 ||
      context.section.Int("NIP") < 0)
    return false;
  return !context.failure_cards
              ->FailuresMadeBy("/FAIL/GENE1", context.MaterialId(), context.material)
              .empty() &&
         !IsOnShells(context.conversion, material);
}

Target ConvertThickShellProperty(const PropertyContext& context) {
  const Source &section = context.section, &material = context.material;
  const int composite = section.Int("LSD_ICOMP");
  if (composite != 0 && composite != 1) return {};
  const bool is_layered = composite == 1;
  const bool is_orthotropic = !is_layered && material.Int(Maybe("axisOptFlag")) >= 1;
  const Target shell = context.NewProperty(is_layered       ? "/PROP/TYPE22"
                                           : is_orthotropic ? "/PROP/TYPE21"
                                                            : "/PROP/TYPE20");
  // LS-DYNA gives a NIP of 0 its default of 2, as a blank one.
  const int given = section.Int("NIP"), points = given == 0 ? 2 : given;
  const int isolid = ThickShellFormulation(context, shell);
  shell.Set("ISOLID", isolid);
  SetIntegrationPoints(shell, isolid, points, is_layered);
  // Points by their digits hold one to nine through the thickness: a count below or past them is
  // not taken as given. Layers take more as a count of their own.
  if (isolid != 15 && (points < 1 || (points > 9 && !is_layered)))
    context.conversion.TellFieldNotConverted(section, "LSD_NIP");
  context.thickness_changes_lost->Note(context, shell);
  SetFailedLayerShare(context, points);
  if (is_layered || is_orthotropic) SetMaterialDirection(context, shell);
  if (is_orthotropic) TellMaterialAngleLost(context, shell);
  if (is_layered && points > 0) {
    // LS-DYNA turns each ply by its angle from the material's axes, which BETA turns from the
    // reference direction.
    std::vector<double> angles = section.Reals("LSD_B");
    angles.resize(points);
    const double turned = AngleFromThickShellDirection(material);
    for (double& angle : angles) angle += turned;
    if (turned != 0) TakeForPart(material, {ShellMaterialAngleField(material)});
    shell.SetCount("layers", points)
        .ReferAll("mat_IDi", "/MAT", IdList(points, context.MaterialId()))
        .Set("Phi", angles)
        .Set("ti_t", std::vector<double>(points, 1.0 / points));
  }
  return shell;
}

}  // namespace quarion::sdiD2Q
