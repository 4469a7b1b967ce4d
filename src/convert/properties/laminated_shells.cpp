#include <string>

#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/materials/material_messages.hpp"
#include "convert/properties/builders.hpp"
#include "convert/properties/material_axes.hpp"
#include "runtime/text/format.hpp"

// Shells of layers whose materials differ: laminated glass, and rules of integration of their own.

namespace quarion::sdiD2Q {
namespace {

/// The formulations that a rule of integration may have.
bool TakesIntegrationRule(int form) {
  return form == -16 || (form >= 0 && form <= 11) || form == 16 || form == 17 || form == 18 ||
         form == 20 || form == 21 || (form >= 25 && form <= 27);
}

/// A laminated glass becomes two materials: the glass, which the part refers to, and before it the
/// interlayer. A flag of 0 in F marks a layer of glass.
class LayerMaterials {
 public:
  explicit LayerMaterials(const PropertyContext& context)
      : flags_(context.material.Reals(Maybe("F"))),
        glass_(context.MaterialId()),
        interlayer_(InterlayerOf(context, glass_)) {}

  /// A flag that F lacks counts as glass.
  uint32_t Of(size_t layer) const {
    return layer < flags_.size() && flags_[layer] != 0 ? interlayer_ : glass_;
  }
  bool has_flags() const { return !flags_.empty(); }

 private:
  static uint32_t InterlayerOf(const PropertyContext& context, uint32_t glass) {
    Conversion& conversion = context.conversion;
    const std::vector<sdi::HandleRead> made = conversion.log.TargetsOf(
        context.material.GetHandle(), conversion.target_view().GetEntityType("/MAT"));
    for (size_t place = 1; place < made.size(); ++place) {
      if (made[place].GetId(&conversion.target_view()) == glass)
        return made[place - 1].GetId(&conversion.target_view());
    }
    // Without a material of its own, the interlayer takes that of the glass.
    return glass;
  }

  std::vector<double> flags_;
  uint32_t glass_;
  uint32_t interlayer_;
};

/// LS-DYNA reads NIP angles of a section of ICOMP 1, and a rule of integration gives the shell its
/// own count of points: where the two differ, some points take no angle of the deck, or some
/// angles no point.
void TellPlyAnglesOfOtherCount(Conversion& conversion, const Source& section, const Source& rule,
                               size_t angles, int points) {
  const int count = static_cast<int>(angles);
  // Once for the section, whose rule is the same for every material that its parts take.
  if (count == 0 || !conversion.IsFirstTelling(kPlyAnglesOfOtherCount, section)) return;
  // The section's NIP, which the rule's count of points supersedes, counts its angles.
  const int nip_given = section.Int("LSD_NIP");
  if (count == points || points <= 0) return;
  const std::string nip = GivesValue(section, "LSD_NIP") ? Printf("NIP %d reads", nip_given)
                                                         : Printf("a blank NIP reads %d", count);
  const auto span = [](int first, int last) {
    return first == last ? Printf("%d", first) : Printf("%d to %d", first, last);
  };
  const std::string what =
      count < points ? Printf("point%s %s take%s the angle 0", points - count > 1 ? "s" : "",
                              span(count + 1, points).c_str(), points - count > 1 ? "" : "s")
                     : Printf(
                           "the angle%s of point%s %s, which the rule does not have, %s taken by "
                           "no ply",
                           count - points > 1 ? "s" : "", count - points > 1 ? "s" : "",
                           span(points + 1, count).c_str(), count - points > 1 ? "are" : "is");
  conversion.ReportAboutAt(conversion.FieldLine(section, "LSD_B"), kPlyAnglesOfOtherCount, section,
                           count, nip, EntityName(rule), points, what);
}

}  // namespace

Target ConvertLaminatedShell(const PropertyContext& context) {
  const Source& section = context.section;
  const Target shell = context.NewProperty("/PROP/SH_SANDW");
  const double thickness = section.Real("T1");
  int points = section.Int("NIP");
  if (points == 0) points = 2;
  const bool is_even = section.Int("Sect_Option") == 0;
  shell.Set({{"N", points}, {"THICK", thickness}, {"Ipos", is_even ? 0 : 1}});
  shell.Set({{"AREA_SHEAR", ShellShearFactor(context.conversion, section, "LSD_SHRF")},
             {"ITHICK", ThicknessChangeFlag(context.conversion, context.material, shell)}});
  const int layers = is_even ? points : 1;
  if (layers <= 0) return shell;

  const LayerMaterials materials(context);
  IdList ids;
  for (int layer = 0; layer < layers; ++layer) ids.push_back(materials.Of(layer));
  return shell.SetCount("layers", layers)
      .Set("Z", std::vector<double>(layers, 0.0))
      .Set("Prop_Thick", std::vector<double>(layers, thickness / layers))
      .ReferAll("m", "/MAT", std::move(ids));
}

Target ConvertIntegrationRuleShell(const PropertyContext& context, const Source& rule) {
  Conversion& conversion = context.conversion;
  const Source &section = context.section, &material = context.material;
  const int points = std::max(rule.Int("NIP"), 0), spacing = rule.Int("ESOP");
  const std::vector<double> places = rule.Reals("S"), weights = rule.Reals("WF");
  double total_weight = 0;
  for (int point = 0; point < points && point < static_cast<int>(weights.size()); ++point)
    total_weight += weights[point];
  // LS-DYNA spaces the points by their cards (ESOP 0) or evenly (1); a rule of another spacing
  // gives no stack, and its parts are told that their section made no property.
  if (spacing != 0 && spacing != 1) {
    conversion.TellFieldNotConverted(rule, "ESOP");
    // Nor does the rule make anything else.
    conversion.log.MarkToldUnlessUsed(rule.GetHandle());
    return {};
  }
  // Given points have a card each, and their weights share out the thickness.
  // Each message of the rule, or of the section, is told once, whichever part uses them first.
  if (spacing == 0 && rule.Count("points") < static_cast<size_t>(points)) {
    // Once for the rules of the keyword, each with its own count where it is not the first's.
    const int given = static_cast<int>(rule.Count("points"));
    conversion.TellCounted(kRuleIncomplete, rule,
                           {.cause = Printf("%d of NIP %d", given, points),
                            .whom = {},
                            .field = {},
                            .tell =
                                [&conversion, rule, given, points](const std::string&) {
                                  conversion.ReportAbout(kRuleIncomplete, rule, given, points);
                                }},
                           "rules");
    return {};
  }
  if (spacing == 0 && points > 0 &&
      !IsComputable(conversion, rule, "the thickness of each point", 1 / total_weight)) {
    return {};
  }
  // The rule has NIP points: cards past them are read past.
  if (const size_t cards = rule.Count("points"); cards > static_cast<size_t>(points)) {
    conversion.TellRowsNotConverted(rule, static_cast<int>(cards), "point cards", points);
  }

  // A rule of no points gives the stack no ply, and the shell no material through its thickness:
  // none is made, and its parts are told that their section made no property.
  if (points == 0) {
    conversion.TellFieldNotConverted(rule, "NIP");
    conversion.log.MarkToldUnlessUsed(rule.GetHandle());
    return {};
  }
  // The rule gives the points, as LS-DYNA takes them whatever the section's NIP: NIP counts no
  // point, and of ICOMP 1 only the angles B, whose count against the rule's points is told below.
  TakeAsWithoutEffect(section, {"LSD_NIP"});
  const Target stack = context.NewProperty("/PROP/TYPE51");
  // The stack is the rule's as much as the section's: what the rule gives and the stack has no
  // place for is told of the rule.
  if (stack) conversion.log.AddSource(stack, rule.GetHandle());
  const int form = section.Int("LSD_ELFORM");
  // Once for the sections of the keyword, each with its own formulation where it differs.
  if (!TakesIntegrationRule(form)) {
    conversion.TellCounted(kFormulationWithoutRule, section,
                           {.cause = Printf("ELFORM %d", form),
                            .whom = {},
                            .field = {},
                            .tell = [&conversion, section, form](const std::string&) {
                              conversion.ReportAbout(kFormulationWithoutRule, section, form);
                            }});
  }
  const double thickness = section.Real("T1");
  stack.Set({{"Istrain", 1},
             {"Ithick", ThicknessChangeFlag(conversion, material, stack)},
             {"Ashear", ShellShearFactor(conversion, section, "LSD_SHRF")}});
  const bool is_glass = material.HasAny({"*MAT_LAMINATED_GLASS", "*MAT_032"});
  const LayerMaterials layers(context);
  // A point of a part of its own takes that part's material. A material with axes gives them to
  // the stack, as to that of a composite part, whose plies LS-DYNA makes such points; it turns
  // each point's ply by its angle B (ICOMP 1) from its material's axes, which BETA turns.
  std::vector<Source> owns, point_materials;
  for (int point = 0; point < points; ++point) {
    owns.push_back(rule.Ref(Maybe(At("PID", point))).Ref("MID"));
    point_materials.push_back(owns.back() ? owns.back() : material);
  }
  PlyAxes axes(std::move(point_materials));
  const bool has_axes = axes.has_axes();
  std::vector<double> ply_angles;
  if (has_axes) {
    SetStackAxes(conversion, stack, axes.lead(), context.part);
    if (section.Int(Maybe("LSD_ICOMP")) == 1) ply_angles = section.Reals(Maybe("LSD_B"));
    TellPlyAnglesOfOtherCount(conversion, section, rule, ply_angles.size(), points);
  }

  std::vector<Target> plies;
  std::vector<double> positions;
  for (int point = 0; point < points; ++point) {
    const Source& own = owns[point];
    const uint32_t ply_material = own        ? own.id()
                                  : is_glass ? layers.Of(point)
                                             : context.MaterialId();
    const Target ply =
        conversion.Create("/PROP/TYPE19", section.title(), conversion.GetNewId(IdGroup::kProperty));
    if (!ply) continue;
    double share = 1.0 / points;
    if (spacing == 0) {
      // No more than the cards give: blank fields may leave a list short.
      const double weight = point < static_cast<int>(weights.size()) ? weights[point] : 0;
      const double place = point < static_cast<int>(places.size()) ? places[point] : 0;
      share = weight / total_weight;
      positions.push_back(thickness * place * 0.5);
    }
    ply.Set("thickness1", thickness * share).Refer("material", "/MAT", ply_material);
    if (has_axes) {
      const double angle = point < static_cast<int>(ply_angles.size()) ? ply_angles[point] : 0;
      ply.Set("delta_phi", axes.AngleOf(point) + angle);
    }
    if (spacing == 0) ply.LogFrom(section);
    plies.push_back(ply);
  }
  stack.SetCount("plyidlistmax", plies.size());
  for (size_t row = 0; row < plies.size(); ++row) stack.Refer(At("plyidlist", row), plies[row]);
  if (spacing == 0) stack.Set({{"Ipos", 1}, {"Prop_Zi", positions}});
  if (has_axes) {
    axes.Tell(
        conversion, rule, EntityName(rule) + " of " + EntityName(context.part, "part"),
        [&](size_t row) { return conversion.FieldLine(rule, "PID", static_cast<int>(row)); },
        context.part, stack);
  }
  // LS-DYNA's NLOC puts the nodes on the top surface (1) or the bottom one (-1), and an evenly
  // spaced stack lies so too; points that their cards place lie about the mid surface, and an
  // offset in between the stack cannot place.
  const double surface = section.Real("NLOC");
  if (spacing == 1 && (surface == 1 || surface == -1))
    stack.Set({{"Ipos", surface < 0 ? 4 : 3}, {"Z0", 0.0}});
  else if (surface != 0)
    conversion.TellFieldNotConverted(section, "NLOC");
  return stack;
}

}  // namespace quarion::sdiD2Q
