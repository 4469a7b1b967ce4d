#include "convert/properties/property_pass.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/materials/material_context.hpp"
#include "convert/properties/material_axes.hpp"
#include "convert/properties/property_pass_steps.hpp"
#include "descriptor/model/descriptor.hpp"

namespace quarion::sdiD2Q {
namespace property_pass {

std::string PartNames(std::span<const Source> parts) {
  constexpr size_t kNamed = 20;
  std::string names;
  const size_t named = parts.size() > kNamed + 1 ? kNamed : parts.size();
  for (size_t at = 0; at < named; ++at) {
    if (at != 0) names += at + 1 == parts.size() ? " and " : ", ";
    // Whatever form of *PART gives it, the part is named by what follows its keyword.
    const std::string name = EntityName(parts[at]);
    names += "part " + name.substr(name.find(' ') + 1);
  }
  if (named < parts.size()) names += Printf(" and %zu others", parts.size() - named);
  return names;
}

namespace {

using Builder = std::pair<std::string_view, PropertyBuilder>;
constexpr Builder kBuilders[] = {
    {"*SECTION_SHELL", ConvertShellProperty},       {"*SECTION_TSHELL", ConvertThickShellProperty},
    {"*SECTION_BEAM", ConvertBeamProperty},         {"*SECTION_SOLID", ConvertSolidProperty},
    {"*SECTION_SEATBELT", ConvertSeatbeltProperty}, {"*SECTION_DISCRETE", ConvertDiscreteProperty},
    {"*SECTION_SPH", ConvertSphProperty},
};

/// Why a spot weld section made no beam for the parts of a material, as `TellCounted` counts it:
/// the cause, the same for the sections that fail alike; the message; and what the section's parts
/// give, which the roll names for each.
struct SpotWeldRefusal {
  std::string cause, text, whom;
  /// The text up to `whom`, which the message of a section under several materials leads with.
  std::string head;
};

/// A spot weld beam takes its law from its property: a section refused leaves its parts of that
/// material without either, which the message names with the section's own CST. A weld material
/// on a tube made none where the stiffness of its values cannot be computed, which 200055 names.
SpotWeldRefusal WhyNoSpotWeldBeam(Conversion& conversion, const Source& section,
                                  const Source& material, bool has_law) {
  std::vector<Source> parts;
  for (const Source& part : conversion.Sources("*PART")) {
    if (part.Id("SECID") == section.id() && part.Id("MID") == material.id()) parts.push_back(part);
  }
  const std::string named = material ? EntityName(material) : std::string("no material");
  const bool several = parts.size() > 1;
  const std::string given = Printf("%s %s %s", PartNames(parts), several ? "give" : "gives", named);
  const std::string rest = Printf("; %s %s no property%s in the model, and %s beams carry nothing",
                                  several ? "they" : "it", several ? "have" : "has",
                                  has_law ? "" : " and no material", several ? "their" : "its");
  const std::string elform = DeckFieldName(section, "LSD_ELFORM");
  const std::string cst = DeckFieldName(section, "LSD_CST");
  if (material.HasAny({"*MAT_SPOTWELD", "*MAT_100"}) && section.Real(Maybe("LSD_CST")) == 1.0) {
    const std::string cause = Printf(
        "the stiffness of the weld beam of %s 9 cannot be computed from the values of its "
        "material",
        elform);
    return {cause, Printf("%s: %s%s", cause, given, rest), given, cause + ": "};
  }
  const std::string cause =
      Printf("%s 9 is converted with a spot weld material (*MAT_SPOTWELD) and %s 1 (a tube) only",
             elform, cst);
  const std::string head =
      Printf("%s, and the section gives %s %g and ", cause, cst, section.Real(Maybe("LSD_CST")));
  return {cause, head + given + rest, given, head};
}

/// Why a section of a converted keyword made no property for a part of that material, in the
/// deck's words. What an integration rule lacks, or a value that cannot be computed, is told
/// before by a message of its own.
std::string WhyNoProperty(const Source& section, const std::string& named) {
  const int form = section.Int(Maybe("LSD_ELFORM"));
  const std::string elform = DeckFieldName(section, "LSD_ELFORM");
  if (section.base_keyword() == "*SECTION_TSHELL") {
    if (const int composite = section.Int(Maybe("LSD_ICOMP")); composite != 0 && composite != 1)
      return Printf("%s %d is not converted", DeckFieldName(section, "LSD_ICOMP"), composite);
  }
  if (section.base_keyword() == "*SECTION_BEAM") {
    constexpr int kForms[] = {0, 1, 2, 3, 4, 6, 9};
    if (std::ranges::find(kForms, form) == std::end(kForms))
      return Printf("%s %d is not converted", elform, form);
  }
  if (const Source rule = section.Ref(Maybe("LSD_IRID"))) {
    return Printf("its integration rule %s gives no stack of plies", EntityName(rule));
  }
  return Printf("no property can be made of %s %d with %s", elform, form, named);
}

/// The part's material as a message names it: the LS-DYNA one, or the block deck's law.
std::string MaterialName(const Source& material, uint32_t law) {
  if (material) return EntityName(material);
  return law != 0 ? Printf("the block deck's law /MAT %u", law) : std::string("no material");
}

}  // namespace

void PropertyPass::ConvertPartProperty(const Source& part) {
  const Target converted = conversion_.PartMadeFrom(part);
  if (!converted) return;
  if (part.Has("COMPOSITE")) {
    conversion_.SetCurrentInclude(part);
    // What the plies' property takes of their materials, it takes for the part.
    TakenFields::Watch plies(PlyMaterials(part));
    const Target stack = ConvertCompositePart(conversion_, part);
    converted.Refer("prop_ID", stack);
    for (const Source& material : PlyMaterials(part))
      TellUnknownAxisOption(conversion_, material, part, part, stack);
    conversion_.taken_fields.Serve(part, plies.Finish());
    TellCompositeHourglass(part.Ref("HGID"));
    return;
  }
  TellBlankReferences(part);
  if (TakeBlockProperty(part, converted)) return;
  TellSectionOfAnotherKind(part);
  const uint32_t law = converted.Id("mat_ID");
  Built& built = PropertyFor(part, law);
  if (built.property) parts_of_property_.Note(built.property.id(), part);
  if (!built.taken.empty()) {
    conversion_.taken_fields.Serve(part, built.taken);
  } else if (const Source material = part.Ref("MID")) {
    // A part without a property of its own takes nothing of its material.
    conversion_.taken_fields.Serve(part, {{material, std::make_shared<TakenFields::Fields>()}});
  }
  const Target property = WithHourglass(part, built);
  converted.Refer("prop_ID", "/PROP", property.id()).Refer("mat_ID", built.material);
  // LS-DYNA adds a shell section's mass per area to the shells of each of its parts; a section
  // that made no property, which the part tells, gives them nothing.
  if (const Source section = part.Ref("SECID");
      section && built.property && section.Real(Maybe("MAREA")) != 0)
    AddMassPerArea(conversion_, section, part);
  TellReferencesThatMadeNothing(part, converted, built, law);
  TellMaterialOfAnotherKind(part, converted, property);
  TellPropertyOfBlockLaw(part, law, property);
}

void PropertyPass::TellThicknessChangesLost() const { thickness_changes_lost_.Tell(conversion_); }

void PropertyPass::TellFieldsThatSomePropertiesDrop() const {
  copies_.TellDropped(
      conversion_, [this](const Target& property) { return parts_of_property_.Of(property.id()); });
}

bool PropertyPass::TakeBlockProperty(const Source& part, const Target& converted) {
  const uint32_t id = part.Id(Maybe("SECID"));
  if (id == 0 || part.Ref("SECID") || !IsInBlockDeck(conversion_, "*SECTION", id)) return false;
  converted.Refer("prop_ID", "/PROP", id);
  TellBlockPropertyOfAnotherKind(part, conversion_.FindTarget("/PROP", id));
  TellMaterialOfAnotherKind(part, converted, conversion_.FindTarget("/PROP", id));
  if (const Source material = part.Ref("MID")) {
    // What a section would take of the material, the block property holds or lacks itself.
    conversion_.taken_fields.Serve(part, {{material, std::make_shared<TakenFields::Fields>()}});
  }
  if (const Source own = part.Ref("HGID")) {
    TellHourglassControl(own);
    ServeHourglass(part, own, /*takes=*/false);
    AccountForHourglassRest(own, part, false);
  }
  return true;
}

std::vector<Source> PropertyPass::PlyMaterials(const Source& part) {
  std::vector<Source> materials;
  const size_t plies = part.Ids("MID").size();
  for (size_t row = 0; row < plies; ++row) {
    const Source material = part.Ref(At("MID", row));
    const auto same = [&](const Source& other) {
      return other.GetHandle().object == material.GetHandle().object;
    };
    if (material && std::ranges::none_of(materials, same)) materials.push_back(material);
  }
  return materials;
}

PropertyPass::Built& PropertyPass::PropertyFor(const Source& part, uint32_t law) {
  // A part whose material the deck lacks is told so, and converted without it: its section
  // still becomes the property that a material of no special kind would have.
  const Source section = part.Ref("SECID"), material = part.Ref("MID");
  if (!section) return none_ = {};
  const auto [entry, is_new] =
      property_of_.try_emplace({section.id(), material.id(), law}, properties_.size());
  if (!is_new) return properties_[entry->second];
  Built& built = properties_.emplace_back();

  PartReferenceMaps::PartnerIds& waiting = waiting_materials_[section.id()];
  waiting.erase(material.id());
  conversion_.SetCurrentInclude(section);
  const PropertyContext context{.conversion = conversion_,
                                .part = part,
                                .section = section,
                                .material = material,
                                .is_shared = !waiting.empty(),
                                .material_number = MaterialNumber(material.base_keyword()),
                                .waiting_sections = &waiting_sections_[material.id()],
                                .own_material = &built.material,
                                .failure_cards = &failure_cards_,
                                .thickness_changes_lost = &thickness_changes_lost_,
                                .parts_of_other_solids = &parts_of_other_solids_};
  const bool is_muscle = material.HasAny({"*MAT_SPRING_MUSCLE", "*MAT_S15"});
  CopyCensus::Copy reads(copies_, section);
  // What the builder takes of the material counts for every part that takes the property: a
  // field that the material pass told as lost may reach the model through it.
  TakenFields::Watch material_reads({material});
  Target& property = built.property;
  if (is_muscle && section.base_keyword() == "*SECTION_DISCRETE") {
    property = ConvertSpringMuscleProperty(context);
  } else {
    for (const auto& [keyword, build] : kBuilders) {
      if (keyword == section.base_keyword()) property = build(context);
    }
  }
  if (!property) {
    if (std::ranges::find(kBuilders, section.base_keyword(), &Builder::first) ==
        std::end(kBuilders)) {
      if (reported_.insert(section.id()).second) conversion_.ReportAbout(kNotConverted, section);
    } else if (reported_with_.emplace(section.id(), material.id()).second) {
      if (IsSpotWeldSection(section)) {
        // Sections of one cause are counted, each named with what its parts give.
        // Under several materials of one cause, the message names what each material's parts
        // give.
        SpotWeldRefusal why = WhyNoSpotWeldBeam(conversion_, section, material, law != 0);
        Conversion& conversion = conversion_;
        conversion_.TellCounted(
            kNotConvertedBecause, section,
            {.cause = why.cause,
             .whom = why.whom,
             .to = "where",
             .field = {},
             .tell =
                 [&conversion, section, why](const std::string& whom) {
                   conversion.ReportAbout(
                       kNotConvertedBecause, section,
                       whom == why.whom ? why.text
                                        : why.head + whom +
                                              "; they have no property in the model, and their "
                                              "beams carry nothing");
                 },
             .topic = why.cause});
      } else {
        // Its causes name the section's own fields and values: the sections of the keyword are
        // counted together, each in the roll with its own cause where it is not the first's.
        const std::string why = WhyNoProperty(section, MaterialName(material, law));
        Conversion& conversion = conversion_;
        conversion_.TellCounted(kNotConvertedBecause, section,
                                {.cause = why,
                                 .whom = {},
                                 .field = {},
                                 .tell = [&conversion, section, why](const std::string&) {
                                   conversion.ReportAbout(kNotConvertedBecause, section, why);
                                 }});
      }
      // A weld beam's law is its property's: the message tells that the material made nothing
      // for these parts either.
      if (IsSpotWeldSection(section) && law == 0)
        conversion_.log.MarkToldUnlessUsed(material.GetHandle());
    }
  }
  TellUnknownAxisOption(conversion_, material, part, section, property);
  if (property && section.base_keyword() == "*SECTION_SHELL") TellCornerThicknesses(section);
  if (property && section.base_keyword() != "*SECTION_SHELL" &&
      !(section.base_keyword() == "*SECTION_TSHELL" && TakesFailedLayerShare(context)))
    TellFailedPointCount(material);
  if (property && !section.HasAny({"*SECTION_SOLID", "*SECTION_TSHELL"}))
    TellSolidDamping(material, context.material_number);
  // A property that was not made took nothing.
  TakenFields::Taken taken = material_reads.Finish();
  if (property) built.taken = std::move(taken);
  if (property) reads.Keep(property);
  has_parts_without_hourglass_ |=
      property && section.HasAny({"*SECTION_SHELL", "*SECTION_TSHELL", "*SECTION_SPH"});
  built.h = property.Real(Maybe("h"));
  built.isolid = property.Int(Maybe("ISOLID"));
  return built;
}

void PropertyPass::TellSolidDamping(const Source& material, int material_number) const {
  static constexpr std::pair<int, std::string_view> kSolidDampings[] = {
      {181, "MU"}, {183, "MU"}, {57, "DAMP"}, {73, "DAMP"}, {83, "DAMP"}};
  for (const auto& [number, field] : kSolidDampings) {
    if (number == material_number && GivesValue(material, field))
      conversion_.TellFieldNotConverted(material, field);
  }
}

void PropertyPass::TellFailedPointCount(const Source& material) const {
  static constexpr std::string_view kShellShares[] = {
      "*MAT_JOHNSON_COOK",
      "*MAT_015",
      "*MAT_SIMPLIFIED_JOHNSON_COOK_ORTHOTROPIC_DAMAGE",
      "*MAT_099",
      "*MAT_ANISOTROPIC_VISCOPLASTIC",
      "*MAT_103",
      "*MAT_PLASTICITY_WITH_DAMAGE",
      "*MAT_081",
      "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY",
      "*MAT_123"};
  if (material.HasAny(kShellShares) && GivesValue(material, "NUMINT"))
    conversion_.TellFieldNotConverted(material, "NUMINT");
}

void PropertyPass::TellCornerThicknesses(const Source& section) const {
  // Where LS-DYNA reads no thickness, the corners lose nothing. Read unnoted: whether the
  // property takes the formulation is for its builder to say.
  sdi::ModelViewRead& view = const_cast<sdi::ModelViewRead&>(conversion_.source_view());
  sdi::ReadObserver* const noted = view.SetReadObserver(nullptr);
  const int form = section.Int(Maybe("LSD_ELFORM"));
  view.SetReadObserver(noted);
  if (!ReadsShellThickness(form)) return;
  for (const char* corner : {"T2", "T3", "T4"}) {
    const double thickness = section.Real(Maybe(corner));
    if (thickness != 0 && thickness != section.Real("T1"))
      conversion_.TellFieldNotConverted(section, corner);
  }
}

}  // namespace property_pass

using property_pass::kBuilders;

Target PropertyContext::NewProperty(std::string_view keyword, bool by_pairs) const {
  const uint32_t id = by_pairs && is_shared
                          ? conversion.GetNewId(IdGroup::kProperty)
                          : conversion.IdIfFree("/PROP", section.id(), IdGroup::kProperty);
  return conversion.Convert(section, keyword, id);
}

uint32_t PropertyContext::MaterialId() const { return conversion.PartMadeFrom(part).Id("mat_ID"); }

bool Accepts(const Target& entity, std::string_view name) {
  const KdDescriptor_t* descriptor = entity.GetDescriptor();
  return descriptor && descriptor->getIKeyword(name) > 0;
}

bool IsConvertedSection(std::string_view keyword) {
  return std::ranges::any_of(kBuilders,
                             [&](const auto& builder) { return IsFormOf(keyword, builder.first); });
}

void ConvertProperties(Conversion& conversion, PartReferenceMaps references) {
  property_pass::PropertyPass pass(conversion, std::move(references));
  for (const Source& part : conversion.Sources("*PART")) {
    if (forms::kPart.Takes(part.keyword())) pass.ConvertPartProperty(part);
  }
  pass.TellHourglassOfShellsOnly();
  pass.CountHourglassCardsTakenByNone();
  pass.TellThicknessChangesLost();
  pass.TellFieldsThatSomePropertiesDrop();
  GiveScaledSpringsTheirLaws(conversion);
  CreateDefSolid(conversion);
  ConvertPartSensors(conversion);
}

}  // namespace quarion::sdiD2Q
