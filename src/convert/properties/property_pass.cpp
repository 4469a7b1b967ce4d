#include "convert/properties/property_pass.hpp"
#include "convert/core/keyword_forms.hpp"

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/copy_census.hpp"
#include "convert/core/dropped_fields.hpp"
#include "convert/core/parts_of_made.hpp"
#include "convert/materials/material_context.hpp"
#include "convert/properties/builders.hpp"
#include "convert/properties/material_axes.hpp"
#include "descriptor/model/descriptor.hpp"

namespace quarion::sdiD2Q {
namespace {

using Builder = std::pair<std::string_view, PropertyBuilder>;
constexpr Builder kBuilders[] = {
    {"*SECTION_SHELL", ConvertShellProperty},       {"*SECTION_TSHELL", ConvertThickShellProperty},
    {"*SECTION_BEAM", ConvertBeamProperty},         {"*SECTION_SOLID", ConvertSolidProperty},
    {"*SECTION_SEATBELT", ConvertSeatbeltProperty}, {"*SECTION_DISCRETE", ConvertDiscreteProperty},
    {"*SECTION_SPH", ConvertSphProperty},
};

/// "part 7 (weld)", "part 7 (weld), part 8 and part 9", up to some twenty, then "and N others"
/// for two or more.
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

/// A spot weld beam takes its law from its property: a section refused leaves its parts of that
/// material without either, which the message names with the section's own CST.
std::string WhyNoSpotWeldBeam(Conversion& conversion, const Source& section, const Source& material,
                              bool has_law) {
  std::vector<Source> parts;
  for (const Source& part : conversion.Sources("*PART")) {
    if (part.Id("SECID") == section.id() && part.Id("MID") == material.id()) parts.push_back(part);
  }
  const std::string named = material ? EntityName(material) : std::string("no material");
  const bool several = parts.size() > 1;
  return Printf(
      "%s 9 is converted with a spot weld material (*MAT_SPOTWELD) and %s 1 (a tube) only, and "
      "the section gives %s %g and %s %s %s; %s %s no property%s in the model, and %s beams "
      "carry "
      "nothing",
      DeckFieldName(section, "LSD_ELFORM"), DeckFieldName(section, "LSD_CST"),
      DeckFieldName(section, "LSD_CST"), section.Real(Maybe("LSD_CST")), PartNames(parts),
      several ? "give" : "gives", named, several ? "they" : "it", several ? "have" : "has",
      has_law ? "" : " and no material", several ? "their" : "its");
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

/// The kinds of element that a material is run on, where LS-DYNA runs it on one kind alone.
enum ElementKind : unsigned { kSolids = 1, kShells = 2 };

struct MaterialKinds {
  int number;
  unsigned kinds;
};

/// LS-DYNA's materials of solids alone (foams, soils, concretes, honeycombs, ceramics, the
/// Kelvin-Maxwell viscoelastic body), of shells alone (sheets under plane stress, such as Barlat's
/// and the transversely anisotropic sheet, membranes, layered glass, resultant composites), and of
/// shells and solids but no beams (the enhanced composite), by their numbers. Thick shells and
/// particles are not judged: they run materials of either kind.
constexpr MaterialKinds kMaterialKinds[] = {
    {5, kSolids},   {14, kSolids},           {16, kSolids},  {25, kSolids},  {26, kSolids},
    {32, kShells},  {34, kShells},           {36, kShells},  {37, kShells},  {39, kShells},
    {53, kSolids},  {54, kShells | kSolids}, {57, kSolids},  {61, kSolids},  {62, kSolids},
    {63, kSolids},  {72, kSolids},           {73, kSolids},  {75, kSolids},  {83, kSolids},
    {84, kSolids},  {96, kSolids},           {110, kSolids}, {111, kSolids}, {114, kShells},
    {116, kShells}, {117, kShells},          {118, kShells}, {122, kShells}, {126, kSolids},
    {134, kShells}, {136, kShells},          {142, kSolids}, {144, kSolids}, {154, kSolids},
    {159, kSolids}, {163, kSolids},          {177, kSolids}, {178, kSolids}, {179, kSolids},
    {190, kShells},
};

struct SectionKind {
  unsigned kinds;
  std::string_view name;
};

/// The kind of the elements that a section gives, where a material of one kind is judged on it.
/// A shell section's plane and axisymmetric forms (12 to 15) and those from 41 on are solids of a
/// plane or elements of their own; a beam section's discrete, plane and spot weld forms (6 to 9)
/// take materials of their own.
std::optional<SectionKind> JudgedKindOf(const Conversion& conversion, const Source& section) {
  const std::string_view keyword = section.base_keyword();
  // Read unnoted: whether the property takes the formulation is for its builder to say.
  sdi::ModelViewRead& view = const_cast<sdi::ModelViewRead&>(conversion.source_view());
  sdi::ReadObserver* const noted = view.SetReadObserver(nullptr);
  const int form = section.Int(Maybe("LSD_ELFORM"));
  view.SetReadObserver(noted);
  if (keyword == "*SECTION_SOLID") return SectionKind{kSolids, "solid"};
  if (keyword == "*SECTION_SHELL" && !(form >= 12 && form <= 15) && form < 41)
    return SectionKind{kShells, "shell"};
  if (keyword == "*SECTION_BEAM" && !(form >= 6 && form <= 9)) return SectionKind{0, "beam"};
  return std::nullopt;
}

/// The same for a property of the block deck, by its kind: thick shells are not judged, as above.
std::optional<SectionKind> JudgedKindOf(const Target& property) {
  switch (BlockPropertyKindOf(property.keyword()).elements) {
    case BlockElements::kSolids:
      return SectionKind{kSolids, "solid"};
    case BlockElements::kShells:
      return SectionKind{kShells, "shell"};
    case BlockElements::kBeams:
    case BlockElements::kTrusses:
      return SectionKind{0, "beam"};
    default:
      return std::nullopt;
  }
}

/// A part's *HOURGLASS that no property takes, which gives values that it would change: its name,
/// the parts that name it and its fields with their values.
constexpr Message kHourglassOfNoProperty{320, MessageLevel::kWarning, true};

/// The coefficient of an hourglass card with a blank one.
constexpr double kDefaultQh = 0.1;
/// Whether an LS-DYNA hourglass type has a solid formulation of the block format.
bool IsSolidHourglassType(int type) { return type >= 1 && type <= 7; }

void SetSolidHourglass(const Target& property, double coefficient, int type) {
  property.Set("h", coefficient);
  if (IsSolidHourglassType(type)) property.Set("ISOLID", type <= 3 ? 1 : type <= 5 ? 5 : 24);
}

class PropertyPass {
 public:
  PropertyPass(Conversion& conversion, PartReferenceMaps references)
      : conversion_(conversion),
        waiting_materials_(std::move(references.materials_by_section)),
        waiting_sections_(std::move(references.sections_by_material)),
        failure_cards_(conversion),
        thickness_changes_lost_(conversion) {
    // Each section that parts name makes at least one property.
    property_of_.reserve(waiting_materials_.size());
    parts_of_property_.Reserve(waiting_materials_.size());
    // The last card counts. It is used only where a property takes its values, so that one that
    // no property takes is told as left over.
    for (const Source& card : conversion.Sources("*CONTROL_HOURGLASS")) hourglass_control_ = card;
  }

  /// Shells and particles have no place for the hourglass cards: the control card is told when it
  /// went into no property and there are such parts it was meant for.
  void TellHourglassOfShellsOnly() const {
    if (!hourglass_control_ || control_applied_ || !has_parts_without_hourglass_) return;
    const Source& card = hourglass_control_;
    const bool has_type = card.Int("LSD_IHQ") != 0, has_coefficient = card.Real("QH") != kDefaultQh;
    if (has_type) conversion_.TellFieldNotConverted(card, "LSD_IHQ");
    if (has_coefficient) conversion_.TellFieldNotConverted(card, "QH");
    // Told of, it is not left over as well, and counts among the instances not converted; one of
    // the defaults alone loses nothing, and neither is told nor counts.
    if (has_type || has_coefficient) {
      conversion_.log.MarkTold(card.GetHandle());
    } else {
      conversion_.log.MarkUsed(card.GetHandle());
    }
  }

  /// A part's *HOURGLASS that no property took made nothing in the model: where it gives values
  /// that it would change, it is told once, with them and the parts that name it, in place of a
  /// message for each field, and counts among the instances not converted, as the control card
  /// does. The cards so are told together, at the deck's first, with the others by their lines.
  void CountHourglassCardsTakenByNone() const {
    std::vector<const HourglassUse*> lost;
    for (const HourglassUse& use : hourglass_uses_) {
      if (use.taken || !use.told) continue;
      conversion_.log.MarkTold(use.card.GetHandle());
      conversion_.TellFieldsOtherwise(use.card);
      lost.push_back(&use);
    }
    if (lost.empty()) return;
    std::ranges::stable_sort(lost, [this](const HourglassUse* one, const HourglassUse* other) {
      return Conversion::IsEarlierInDeck(one->card, other->card);
    });
    const auto values = [](const Source& card) {
      std::string given;
      for (const std::string_view field : {"IHQ", "QM", "IBQ", "Q1", "Q2", "QB", "QW"}) {
        const bool gives = field == "IHQ"  ? card.Int("IHQ") != 0
                           : field == "QM" ? card.Real("QM") != kDefaultQh
                                           : GivesValue(card, field);
        if (!gives) continue;
        const std::string name(DeckFieldName(card, field));
        given += Printf("%s%s %s", given.empty() ? "" : ", ", name.c_str(),
                        field == "IHQ" || field == "IBQ" ? std::to_string(card.Int(field)).c_str()
                                                         : Printf("%g", card.Real(field)).c_str());
      }
      return given;
    };
    InstanceRoll roll;
    roll.SetLead(" %d cards are so:");
    for (const HourglassUse* use : lost) {
      conversion_.AddToRoll(roll, use->card,
                            use == lost.front() ? std::string() : "of " + PartNames(use->parts));
    }
    const HourglassUse& first = *lost.front();
    conversion_.ReportCountedOn(roll, first.card, kHourglassOfNoProperty, EntityName(first.card),
                                PartNames(first.parts), values(first.card));
  }

  void ConvertPartProperty(const Source& part) {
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

  /// A value that the property of one material takes and that of another drops is lost for the
  /// parts of that one alone, and told so, with the properties that keep it.
  void TellThicknessChangesLost() const { thickness_changes_lost_.Tell(conversion_); }

  void TellFieldsThatSomePropertiesDrop() const {
    copies_.TellDropped(conversion_, [this](const Target& property) {
      return parts_of_property_.Of(property.id());
    });
  }

 private:
  struct Built {
    Target property;
    /// The part's own copy of its material, if the builder made one.
    Target material;
    /// By the id of the part's *HOURGLASS (0 for none): the property with what the hourglass cards
    /// make of it. The first one is `property` itself, the others are copies.
    std::map<uint32_t, Target> by_hourglass;
    /// What the hourglass cards write, as the builder left it.
    double h = 0;
    int isolid = 0;
    /// What the property took of its material, for each part that takes the property.
    TakenFields::Taken taken;
  };

  /// A part whose section names the block deck's property, where the deck has no section of the
  /// id, takes that property as it stands, whatever its material. Its own hourglass card has no
  /// place in it, and is told. Whether the part took one.
  bool TakeBlockProperty(const Source& part, const Target& converted) {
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

  /// The property of a section with the block deck's law is made as for a material of no special
  /// kind: what a section takes of its material by the material's kind (its axes, its layers,
  /// the damping of a foam, the failed points through the thickness, a spring's mass) is read of
  /// LS-DYNA materials alone. That serves the block deck's isotropic elastic and plastic laws; of
  /// any other law the part is told, once for each pair of section and law.
  void TellPropertyOfBlockLaw(const Source& part, uint32_t law_id, const Target& property) {
    // Elastic, Johnson-Cook, tabulated and Cowper-Symonds plasticity.
    constexpr std::string_view kPlainLaws[] = {"/MAT/LAW1", "/MAT/LAW2", "/MAT/LAW36",
                                               "/MAT/LAW44"};
    const Source section = part.Ref("SECID");
    if (law_id == 0 || !property || !section || part.Ref("MID")) return;
    const Target law = conversion_.FindTarget("/MAT", law_id);
    if (!law || std::ranges::find(kPlainLaws, law.keyword()) != std::end(kPlainLaws)) return;
    if (!block_laws_told_.insert({section.id(), law_id}).second) return;
    conversion_.ReportAbout(kPropertyOfBlockLaw, part, Printf("%s %u", law.keyword(), law_id),
                            DeckFieldName(part, "MID"), EntityName(section),
                            DeckFieldName(part, "SECID"),
                            Printf("%s %u", property.keyword(), property.id()));
  }

  /// A part that leaves its section or its material blank converts its elements without it, and
  /// is told so: they have no property, or no material, in the model. A part that no element
  /// names loses nothing by it.
  void TellBlankReferences(const Source& part) const {
    static constexpr struct {
      std::string_view field, what, lacked;
    } kNeeded[] = {{"SECID", "section", "no property"}, {"MID", "material", "no material"}};
    std::optional<uint32_t> elements;
    for (const auto& [field, what, lacked] : kNeeded) {
      if (part.Id(Maybe(field)) != 0) continue;
      if (!elements)
        elements = conversion_.ElementsHeld(part, sdi::SelectionElementRead(part).Count());
      if (*elements == 0) return;
      const size_t before = conversion_.MessageCount();
      conversion_.ReportAbout(kPartFieldBlank, part, std::string(what), DeckFieldName(part, field),
                              ItsElements(static_cast<int>(*elements), "carry", "carries", lacked));
      conversion_.AppendCardsOfPartId(before, part);
    }
  }

  /// Whether an element of `keyword` is of the elements of `base` ("*ELEMENT_SHELL" takes
  /// "*ELEMENT_SHELL_THICKNESS", not "*ELEMENT_SHELLX"); an empty base takes none.
  static bool IsOfElements(std::string_view keyword, std::string_view base) {
    return !base.empty() && keyword.starts_with(base) &&
           (keyword.size() == base.size() || keyword[base.size()] == '_');
  }

  /// The keywords of the deck's element types that hold elements, found once. An element's keyword
  /// begins with that of its type.
  const std::vector<std::string>& ElementKeywordsHeld() const {
    if (!element_keywords_held_) {
      std::vector<std::string>& held = element_keywords_held_.emplace();
      const sdi::ModelViewRead& deck = conversion_.source_view();
      for (sdi::EntityType type = 1; type <= deck.GetMaxEntityType(); ++type) {
        if (deck.GetEntityKind(type) != sdi::EntityKind::kElement) continue;
        const std::string& keyword = deck.GetKeyword(type);
        if (!keyword.empty() && sdi::SelectionElementRead(&deck, keyword).Next())
          held.push_back(keyword);
      }
    }
    return *element_keywords_held_;
  }

  /// The deck's element types that the elements of a part are of, each with how many, by the id of
  /// the part. Found once, in one walk of the deck's elements: a part's own list of its elements
  /// would build the view's map of every part's elements, which holds a handle for each.
  using TypeCounts = std::vector<std::pair<sdi::EntityType, uint32_t>>;
  const TypeCounts& ElementTypesOf(uint32_t part_id) const {
    if (!element_types_by_part_) {
      auto& by_part = element_types_by_part_.emplace();
      const sdi::ModelViewRead& deck = conversion_.source_view();
      // Elements of a part mostly come in runs, and a part has few types.
      uint32_t last_part = 0;
      TypeCounts* last = nullptr;
      for (sdi::EntityType type = 1; type <= deck.GetMaxEntityType(); ++type) {
        if (deck.GetEntityKind(type) != sdi::EntityKind::kElement) continue;
        const std::string& keyword = deck.GetKeyword(type);
        if (keyword.empty()) continue;
        for (sdi::SelectionElementRead elements(&deck, keyword); elements.Next();) {
          // A walk by keyword may pass the types whose keywords begin with it: each is walked
          // under its own.
          if (elements->GetType() != type) continue;
          const uint32_t part = elements->GetPartId();
          if (!last || part != last_part) last = &by_part[part], last_part = part;
          auto found = std::ranges::find(*last, type, &TypeCounts::value_type::first);
          if (found == last->end()) found = last->insert(last->end(), {type, 0});
          ++found->second;
        }
      }
    }
    static const TypeCounts kNone;
    const auto found = element_types_by_part_->find(part_id);
    return found == element_types_by_part_->end() ? kNone : found->second;
  }

  /// The element keywords that a section, or a property of the block deck, takes.
  struct Kind {
    std::string_view section, elements, also = {}, too = {};
    /// How a message names them, for a property of the block deck.
    std::string_view named = {};
  };

  /// LS-DYNA stops on a part whose elements are of another kind than its section (solids on a shell
  /// section, shells on a solid one, ...): told once at the part, naming each kind of its elements
  /// that the section does not take and how many there are of them, and converted as given.
  void TellSectionOfAnotherKind(const Source& part) const {
    static constexpr Kind kKinds[] = {
        // Seatbelt elements of four nodes are shells of a belt; thick shells take a shell section
        // as well as their own.
        {"*SECTION_SHELL", "*ELEMENT_SHELL", "*ELEMENT_SEATBELT", "*ELEMENT_TSHELL"},
        {"*SECTION_TSHELL", "*ELEMENT_TSHELL"},
        {"*SECTION_SOLID", "*ELEMENT_SOLID"},
        {"*SECTION_BEAM", "*ELEMENT_BEAM"},
        {"*SECTION_DISCRETE", "*ELEMENT_DISCRETE"},
        {"*SECTION_SEATBELT", "*ELEMENT_SEATBELT"},
        {"*SECTION_SPH", "*ELEMENT_SPH"},
    };
    const Source section = part.Ref("SECID");
    if (!section) return;
    const auto kind = std::ranges::find(kKinds, section.base_keyword(), &Kind::section);
    if (kind == std::end(kKinds)) return;
    uint32_t count = 0;
    const std::string named = ElementsOfAnotherKind(part, *kind, count);
    if (named.empty()) return;
    const size_t before = conversion_.MessageCount();
    conversion_.ReportAboutAt(conversion_.FieldLine(part, "SECID"), kSectionOfAnotherKind, part,
                              EntityName(section) + " (" + DeckFieldName(part, "SECID") + ")",
                              ItsElements(static_cast<int>(count), "", "", "", named),
                              std::string(kind->elements) + " elements",
                              std::string(count == 1 ? "it" : "them"));
    conversion_.AppendCardsOfPartId(before, part);
  }

  /// The same for a part that takes the block deck's property: its kind says what elements it
  /// takes. An LS-DYNA beam on a truss or spring property is made a truss or a spring.
  void TellBlockPropertyOfAnotherKind(const Source& part, const Target& property) const {
    if (!property) return;
    static constexpr Kind kShellKind{
        {}, "*ELEMENT_SHELL", "*ELEMENT_SEATBELT", "*ELEMENT_TSHELL", "shell"},
        kThickShellKind{{}, "*ELEMENT_TSHELL", {}, {}, "thick shell"},
        kSolidKind{{}, "*ELEMENT_SOLID", {}, {}, "solid"},
        kBeamKind{{}, "*ELEMENT_BEAM", {}, {}, "beam"},
        kTrussKind{{}, "*ELEMENT_BEAM", {}, {}, "truss"},
        kSpringKind{{}, "*ELEMENT_DISCRETE", "*ELEMENT_BEAM", "*ELEMENT_SEATBELT", "spring"};
    const Kind* kind = nullptr;
    switch (BlockPropertyKindOf(property.keyword()).elements) {
      case BlockElements::kShells:
        kind = &kShellKind;
        break;
      case BlockElements::kThickShells:
        kind = &kThickShellKind;
        break;
      case BlockElements::kSolids:
        kind = &kSolidKind;
        break;
      case BlockElements::kBeams:
        kind = &kBeamKind;
        break;
      case BlockElements::kTrusses:
        kind = &kTrussKind;
        break;
      case BlockElements::kSprings:
      case BlockElements::kMaterialSprings:
        kind = &kSpringKind;
        break;
      case BlockElements::kOther:
        return;
    }
    uint32_t count = 0;
    const std::string named = ElementsOfAnotherKind(part, *kind, count);
    if (named.empty()) return;
    const size_t before = conversion_.MessageCount();
    conversion_.ReportAboutAt(
        conversion_.FieldLine(part, "SECID"), kBlockPropertyOfAnotherKind, part,
        Printf("%s %u (", property.keyword(), property.id()) + DeckFieldName(part, "SECID") + ")",
        ItsElements(static_cast<int>(count), "", "", "", named),
        std::string(kind->named) + " elements", std::string(count == 1 ? "it" : "them"));
    conversion_.AppendCardsOfPartId(before, part);
  }

  /// The element keywords, cut to their family ("*ELEMENT_SHELL"), of the part's elements that
  /// `kind` does not take, joined for a message, and in `count` how many they are; empty for none.
  std::string ElementsOfAnotherKind(const Source& part, const Kind& kind, uint32_t& count) const {
    const auto takes = [&](std::string_view keyword) {
      return IsOfElements(keyword, kind.elements) || IsOfElements(keyword, kind.also) ||
             IsOfElements(keyword, kind.too);
    };
    // Asking a part for its elements builds the map of every part's elements: a deck that holds
    // no element of a kind that the section does not take need not ask.
    if (std::ranges::all_of(ElementKeywordsHeld(), takes)) return {};
    // The elements of an id that the deck gives on several cards are the first's.
    if (!conversion_.HoldsElementsOfItsId(part)) return {};
    const sdi::ModelViewRead& deck = conversion_.source_view();
    std::vector<std::string> others;
    for (const auto& [type, elements] : ElementTypesOf(part.id())) {
      const std::string& keyword = deck.GetKeyword(type);
      if (takes(keyword)) continue;
      const size_t cut = keyword.find('_', std::string_view("*ELEMENT_").size());
      const std::string family = keyword.substr(0, cut);
      const uint32_t held = conversion_.ElementsHeld(part, elements, type);
      if (held == 0) continue;
      if (std::ranges::find(others, family) == others.end()) others.push_back(family);
      count += held;
    }
    std::string named;
    for (size_t at = 0; at < others.size(); ++at) {
      if (at != 0) named += at + 1 == others.size() ? " and " : ", ";
      named += others[at];
    }
    return named;
  }

  /// LS-DYNA stops on a part that gives a material to elements that it does not run the material
  /// on: a foam or a soil of solids on shells or beams, a material of sheets or membranes on
  /// solids or beams. The model gives the elements the law and the property all the same, and the
  /// part is told at its own card with both; a part without elements is not. A property of the
  /// block deck is judged by its kind.
  void TellMaterialOfAnotherKind(const Source& part, const Target& converted,
                                 const Target& property) const {
    // A part without a section of the deck has the block deck's property as it stands.
    const Source section = part.Ref("SECID"), material = part.Ref("MID");
    if (!material || !property) return;
    const std::optional<SectionKind> kind =
        section ? JudgedKindOf(conversion_, section) : JudgedKindOf(property);
    if (!kind) return;
    const int number = MaterialNumber(material.base_keyword());
    const auto row = std::ranges::find(kMaterialKinds, number, &MaterialKinds::number);
    if (row == std::end(kMaterialKinds) || (row->kinds & kind->kinds) != 0) return;
    const Target law = conversion_.FindTarget("/MAT", converted.Id("mat_ID"));
    // A part that no element names runs nothing.
    if (!law || conversion_.ElementsHeld(part, sdi::SelectionElementRead(part).Count()) == 0)
      return;
    conversion_.ReportAboutAt(
        conversion_.FieldLine(part, "MID"), kMaterialOfAnotherKind, part,
        EntityName(material) + " (" + DeckFieldName(part, "MID") + ")", std::string(kind->name),
        (section ? EntityName(section)
                 : Printf("the block deck's property %s %u", property.keyword(), property.id())) +
            " (" + DeckFieldName(part, "SECID") + ")",
        std::string(row->kinds == kSolids   ? "solid elements"
                    : row->kinds == kShells ? "shell elements"
                                            : "shell and solid elements"),
        Printf("%s %u", law.keyword(), law.id()),
        Printf("%s %u", property.keyword(), property.id()));
  }

  /// A part whose section, material or equation of state the deck holds, but of which the model
  /// has no property, material or equation of state for it, converts its elements without it: the
  /// card was told as not converted, or as making nothing for such elements, and the part is told
  /// at its own card with what its elements lack. A material that its elements' property holds as
  /// its law makes no /MAT of its own, and loses nothing by it; nor are the parts of a weld
  /// section that made no property, which its message names, nor a part that the material's
  /// message named already. The solver pairs a law with the equation of state of its id: a law
  /// without one, where the part names one, lost it (a null material becomes a void).
  void TellReferencesThatMadeNothing(const Source& part, const Target& converted,
                                     const Built& built, uint32_t law) const {
    const Source section = part.Ref("SECID"), material = part.Ref("MID");
    const Source eos = EquationOfStateOf(part);
    const bool lacks_property = section && !built.property && !IsSpotWeldSection(section);
    const bool lacks_material = material && converted.Id("mat_ID") == 0 &&
                                !IsLawOfItsProperty(material, section) &&
                                !conversion_.IsIdTold(material, part.id());
    const bool lacks_eos = eos && law != 0 && !conversion_.FindTarget("/EOS", law);
    struct Lost {
      std::string card;
      std::string_view field, what;
    };
    std::vector<Lost> lost;
    if (lacks_property) lost.push_back({EntityName(section), "SECID", "property"});
    if (lacks_material) lost.push_back({EntityName(material), "MID", "material"});
    if (lacks_eos) {
      const std::string name = EntityName(eos.keyword(), part.Id(Maybe("EOSID")), eos.title());
      lost.push_back({name, "EOSID", "equation of state"});
    }
    if (lost.empty()) return;
    const uint32_t elements =
        conversion_.ElementsHeld(part, sdi::SelectionElementRead(part).Count());
    if (elements == 0) return;
    std::string cards, made;
    for (size_t at = 0; at < lost.size(); ++at) {
      if (at != 0) cards += at + 1 == lost.size() ? " and " : ", ";
      if (at != 0) made += " and no ";
      cards += lost[at].card + " (" + DeckFieldName(part, lost[at].field) + ")";
      made += lost[at].what;
    }
    const std::string lacked =
        lost.size() == 1 ? "no " + std::string(lost[0].what) : std::string("neither");
    const size_t before = conversion_.MessageCount();
    // At the card of the fields that the message names, which the analyst is to look at.
    conversion_.ReportAboutAt(conversion_.FieldLine(part, lost.front().field),
                              kPartReferenceMadeNothing, part, cards, made,
                              ItsElements(static_cast<int>(elements), "carry", "carries", lacked));
    conversion_.AppendCardsOfPartId(before, part);
  }

  /// The equation of state that the part names, if the deck holds it. Those read as cards carry
  /// their id as the id; those kept as their lines, as their first field.
  Source EquationOfStateOf(const Source& part) const {
    if (const Source eos = part.Ref(Maybe("EOSID"))) return eos;
    const uint32_t id = part.Id(Maybe("EOSID"));
    if (id == 0) return {};
    for (const Source& card : conversion_.SourcesOfFamily("*EOS_")) {
      if (card.id() == id || card.IdOfLines() == id) return card;
    }
    return {};
  }

  /// A spot weld beam's section, whose parts the message of a refused one names.
  static bool IsSpotWeldSection(const Source& section) {
    return section.base_keyword() == "*SECTION_BEAM" && section.Int(Maybe("LSD_ELFORM")) == 9;
  }

  /// Whether the property that the section makes of the material is its law as well: a muscle's
  /// beam or spring, and a spot weld's beam, make no /MAT.
  static bool IsLawOfItsProperty(const Source& material, const Source& section) {
    if (!section) return false;
    if (material.HasAny({"*MAT_MUSCLE", "*MAT_156"}))
      return section.base_keyword() == "*SECTION_BEAM";
    if (material.HasAny({"*MAT_SPRING_MUSCLE", "*MAT_S15"}))
      return section.base_keyword() == "*SECTION_DISCRETE";
    return material.HasAny({"*MAT_SPOTWELD", "*MAT_100"}) && IsSpotWeldSection(section);
  }

  /// The materials of a composite part's plies, each once.
  static std::vector<Source> PlyMaterials(const Source& part) {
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

  /// Parts share a property while their section, their material and what the material became for
  /// them are the same: a law of its own (another equation of state) may need a property of its
  /// own.
  Built& PropertyFor(const Source& part, uint32_t law) {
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
                                  .thickness_changes_lost = &thickness_changes_lost_};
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
    if (!property && reported_.insert(section.id()).second) {
      if (std::ranges::find(kBuilders, section.base_keyword(), &Builder::first) ==
          std::end(kBuilders)) {
        conversion_.ReportAbout(kNotConverted, section);
      } else {
        // Its causes name the section's own fields and values: sections of one cause are few.
        const std::string why = IsSpotWeldSection(section)
                                    ? WhyNoSpotWeldBeam(conversion_, section, material, law != 0)
                                    : WhyNoProperty(section, MaterialName(material, law));
        conversion_.missing_cards.NoteCause(conversion_, section, why, why);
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

  /// Whether the hourglass cards apply to the property: only under-integrated solids take them.
  /// Fully integrated solids have no hourglass modes; particles have none either, and the `h` of
  /// their property is the smoothing length.
  static bool TakesHourglass(const Source& part, const Built& built) {
    return built.property.Has("/PROP/TYPE14") && !IsFullyIntegrated(part, built);
  }

  static bool IsFullyIntegrated(const Source& part, const Built& built) {
    const int form = part.Ref("SECID").Int("LSD_ELFORM"), isolid = built.isolid;
    return form == 2 || form == 13 || isolid == 14 || isolid == 17 || isolid == 18;
  }

  /// The property of the part with its hourglass values. Parts whose *HOURGLASS cards differ
  /// cannot share one, so each card after the first gets a copy of the property as the builder
  /// left it.
  Target WithHourglass(const Source& part, Built& built) {
    const Target& property = built.property;
    if (!property) return property;
    const Source own = part.Ref("HGID");
    if (const Source material = part.Ref("MID");
        own && material && material.HasAny({"*MAT_RIGID", "*MAT_020"})) {
      // A rigid part does not deform: its hourglass control changes nothing.
      TakeAsWithoutEffect(own, {"IHQ", "QM", "IBQ", "Q1", "Q2", "QB", "QW"});
      ServeHourglass(part, own, /*takes=*/true);
      conversion_.log.MarkUsed(own.GetHandle());
      return property;
    }
    if (!TakesHourglass(part, built)) {
      if (property.Has("/PROP/TYPE14")) {
        // A fully integrated solid has no hourglass modes: the card's control changes nothing.
        static_cast<void>(part.Id(Maybe("HGID")));
        if (own) TakeAsWithoutEffect(own, {"IHQ", "QM"});
        ServeHourglass(part, own, /*takes=*/true);
      } else if (own) {
        TellHourglassControl(own);
        ServeHourglass(part, own, /*takes=*/false);
      }
      AccountForHourglassRest(own, part, false);
      return property;
    }
    ServeHourglass(part, own, /*takes=*/true);
    AccountForHourglassRest(own, part, true);
    const auto [entry, is_new] = built.by_hourglass.try_emplace(own.id());
    Target& result = entry->second;
    if (!is_new) return result;
    if (built.by_hourglass.size() == 1) {
      result = property;
    } else {
      result = CopyEntity(conversion_, property, property.title(),
                          conversion_.GetNewId(IdGroup::kProperty))
                   .LogFrom(part.Ref("SECID"));
      result.Set("h", built.h);
      if (result.Has("/PROP/TYPE14")) result.Set("ISOLID", built.isolid);
    }
    ApplyHourglass(own, result, built.h);
    return result;
  }

  /// The part's own *HOURGLASS overrides the control card. `h` is the property's own coefficient,
  /// which the control card leaves alone.
  void ApplyHourglass(const Source& own, const Target& property, double h) {
    if (hourglass_control_ && h == 0) {
      SetSolidHourglass(property, hourglass_control_.Real("QH"), hourglass_control_.Int("LSD_IHQ"));
      control_applied_ = true;
      // The part's own card overrides both values, or the coefficient alone when its type is none
      // that the property knows. The mapping names the cards whose values the property keeps.
      if (!own || !IsSolidHourglassType(own.Int("IHQ"))) {
        conversion_.log.MarkUsed(hourglass_control_.GetHandle());
        conversion_.log.AddSource(property, hourglass_control_.GetHandle());
      }
    }
    if (own) {
      SetSolidHourglass(property, own.Real("QM"), own.Int("IHQ"));
      conversion_.log.AddSource(property, own.GetHandle());
    }
    // A type that the solid property has no counterpart for (8 to 10, the assumed-strain and the
    // point-element forms) leaves the property's own formulation.
    const Source& deciding = own ? own : hourglass_control_;
    const std::string_view type = own ? "IHQ" : "LSD_IHQ";
    if (deciding && (own || h == 0)) {
      if (const int kind = deciding.Int(type); kind != 0 && !IsSolidHourglassType(kind))
        hourglass_fields_.Report(deciding, type);
    }
  }

  /// Notes whether the part's property takes the control of its *HOURGLASS: a control told as
  /// not converted for the parts of one kind (thick shells) and taken by those of another (solids)
  /// is named for those that lose it alone (200171), and is no loss where every part takes it. A
  /// type that the solid property has no counterpart for is not taken.
  void ServeHourglass(const Source& part, const Source& own, bool takes) const {
    if (!own) return;
    HourglassUse& use = UseOfHourglass(own);
    use.taken |= takes;
    if (use.parts.empty() || use.parts.back().GetHandle().object != part.GetHandle().object)
      use.parts.push_back(part);
    auto fields = std::make_shared<TakenFields::Fields>();
    if (takes) {
      fields->taken.insert(DeckFieldName(own, "QM"));
      if (const int type = own.Int("IHQ"); type == 0 || IsSolidHourglassType(type))
        fields->taken.insert(DeckFieldName(own, "IHQ"));
    }
    conversion_.taken_fields.Serve(part, {{own, std::move(fields)}});
  }

  /// A property that takes no hourglass values but a solid's has no place for the part's own
  /// control either.
  void TellHourglassControl(const Source& own) const {
    const bool has_type = own.Int("IHQ") != 0, has_coefficient = own.Real("QM") != kDefaultQh;
    if (has_type) conversion_.TellFieldNotConverted(own, "IHQ");
    if (has_coefficient) conversion_.TellFieldNotConverted(own, "QM");
    if (has_type || has_coefficient) UseOfHourglass(own).told = true;
  }

  /// What the parts that name a *HOURGLASS made of it.
  struct HourglassUse {
    Source card;
    /// By the property of some part.
    bool taken = false;
    /// Some of its fields, as not converted.
    bool told = false;
    /// Those that name it, in the pass's order.
    std::vector<Source> parts;
  };
  HourglassUse& UseOfHourglass(const Source& card) const {
    const auto [at, is_new] =
        hourglass_use_of_.try_emplace(card.GetHandle().object, hourglass_uses_.size());
    if (is_new) hourglass_uses_.push_back({card});
    return hourglass_uses_[at->second];
  }

  /// A composite part's layered shell property has no place for an hourglass control, nor for
  /// what the card gives beside it: bending and warping act on its shells.
  void TellCompositeHourglass(const Source& own) {
    if (!own) return;
    TellHourglassControl(own);
    conversion_.log.MarkUsed(own.GetHandle());
    ReportHourglassFields(own, {"IBQ", "Q1", "Q2", "QB", "QW"});
  }

  /// Tells those of `fields` that `own` gives as not converted.
  void ReportHourglassFields(const Source& own, std::initializer_list<std::string_view> fields) {
    hourglass_fields_.ReportGiven(own, fields);
    if (std::ranges::any_of(fields, [&](std::string_view field) { return GivesValue(own, field); }))
      UseOfHourglass(own).told = true;
  }

  /// Whether the part's elements are shells or thick shells: of its section, or of the block
  /// deck's property that its SECID names.
  bool IsShellPart(const Source& part) const {
    if (const Source section = part.Ref("SECID"))
      return section.HasAny({"*SECTION_SHELL", "*SECTION_TSHELL"});
    const uint32_t id = BlockPropertyOfPart(conversion_, part);
    if (id == 0) return false;
    const BlockElements kind =
        BlockPropertyKindOf(conversion_.FindTarget("/PROP", id).keyword()).elements;
    return kind == BlockElements::kShells || kind == BlockElements::kThickShells;
  }

  /// What a part's *HOURGLASS gives beside its control. No property has a place for the part's
  /// own bulk viscosity; the bending and warping coefficients act on shells only. On a solid of
  /// type 6 the bending coefficient's field is the viscous damping of the hourglass modes, VDC,
  /// for which the solid property has no place either. The card is then used, so that whatever
  /// else it gives is accounted for.
  void AccountForHourglassRest(const Source& own, const Source& part, bool takes_hourglass) {
    if (!own) return;
    conversion_.log.MarkUsed(own.GetHandle());
    ReportHourglassFields(own, {"IBQ", "Q1", "Q2"});
    if (IsShellPart(part)) {
      ReportHourglassFields(own, {"QB", "QW"});
    } else if (takes_hourglass && own.Int("IHQ") == 6) {
      ReportHourglassFields(own, {"QB"});
      TakeAsWithoutEffect(own, {"QW"});
    } else {
      TakeAsWithoutEffect(own, {"QB", "QW"});
    }
  }

  /// The damping of the rubbers and the foams goes to a solid's property; the other properties
  /// have no place for it.
  void TellSolidDamping(const Source& material, int material_number) const {
    static constexpr std::pair<int, std::string_view> kSolidDampings[] = {
        {181, "MU"}, {183, "MU"}, {57, "DAMP"}, {73, "DAMP"}, {83, "DAMP"}};
    for (const auto& [number, field] : kSolidDampings) {
      if (number == material_number && GivesValue(material, field))
        conversion_.TellFieldNotConverted(material, field);
    }
  }

  /// How many points of these damage laws must fail before the element is deleted goes to a
  /// shell's property, or its failure card, as a share of its points through the thickness; the
  /// other properties have no place for it. (The tabulated failure of law 224 takes it for
  /// solids too.)
  void TellFailedPointCount(const Source& material) const {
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

  /// A block shell property has one thickness, T1: a corner's own thickness is told, once for
  /// each keyword and corner.
  void TellCornerThicknesses(const Source& section) const {
    for (const char* corner : {"T2", "T3", "T4"}) {
      const double thickness = section.Real(Maybe(corner));
      if (thickness != 0 && thickness != section.Real("T1"))
        conversion_.TellFieldNotConverted(section, corner);
    }
  }

  Conversion& conversion_;
  PartReferenceMaps::Partners waiting_materials_;
  PartReferenceMaps::Partners waiting_sections_;
  /// In the order made; a deque, as the passes hold on to them while more are made.
  std::deque<Built> properties_;
  /// By section, material and law, the place in `properties_`. A model may make a property for
  /// each of its parts: a flat table keeps the look-up to a line or two of memory, where a tree
  /// of that many nodes strewn over the heap would miss the cache at each level.
  boost::unordered_flat_map<std::tuple<uint32_t, uint32_t, uint32_t>, size_t,
                            boost::hash<std::tuple<uint32_t, uint32_t, uint32_t>>>
      property_of_;
  Built none_;
  std::set<uint32_t> reported_;
  Source hourglass_control_;
  /// Of each *HOURGLASS that a part names, in the order the parts meet them.
  mutable std::vector<HourglassUse> hourglass_uses_;
  mutable boost::unordered_flat_map<const void*, size_t> hourglass_use_of_;
  bool control_applied_ = false;
  bool has_parts_without_hourglass_ = false;
  FailureCards failure_cards_;
  ThicknessChangesLost thickness_changes_lost_;
  /// The pairs of section and block law whose property was told (TellPropertyOfBlockLaw).
  std::set<std::pair<uint32_t, uint32_t>> block_laws_told_;
  mutable std::optional<std::vector<std::string>> element_keywords_held_;
  mutable std::optional<boost::unordered_flat_map<uint32_t, TypeCounts>> element_types_by_part_;
  DroppedFields hourglass_fields_{conversion_};
  /// What the property of each material read of its section.
  CopyCensus copies_;
  /// By the id of a property as its builder made it, the parts that take it.
  PartsOfMade parts_of_property_;
};

}  // namespace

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
  PropertyPass pass(conversion, std::move(references));
  for (const Source& part : conversion.Sources("*PART")) {
    if (forms::kPart.Takes(part.keyword())) pass.ConvertPartProperty(part);
  }
  pass.TellHourglassOfShellsOnly();
  pass.CountHourglassCardsTakenByNone();
  pass.TellThicknessChangesLost();
  pass.TellFieldsThatSomePropertiesDrop();
  CreateDefSolid(conversion);
  ConvertPartSensors(conversion);
}

}  // namespace quarion::sdiD2Q
