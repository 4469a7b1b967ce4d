#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/materials/material_context.hpp"
#include "convert/properties/property_pass_steps.hpp"

namespace quarion::sdiD2Q::property_pass {
namespace {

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

}  // namespace

bool PropertyPass::IsOfElements(std::string_view keyword, std::string_view base) {
  return !base.empty() && keyword.starts_with(base) &&
         (keyword.size() == base.size() || keyword[base.size()] == '_');
}

const std::vector<std::string>& PropertyPass::ElementKeywordsHeld() const {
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

const PropertyPass::TypeCounts& PropertyPass::ElementTypesOf(uint32_t part_id) const {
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

void PropertyPass::TellSectionOfAnotherKind(const Source& part) const {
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

void PropertyPass::TellBlockPropertyOfAnotherKind(const Source& part,
                                                  const Target& property) const {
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

std::string PropertyPass::ElementsOfAnotherKind(const Source& part, const Kind& kind,
                                                uint32_t& count) const {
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

void PropertyPass::TellMaterialOfAnotherKind(const Source& part, const Target& converted,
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
  if (!law || conversion_.ElementsHeld(part, sdi::SelectionElementRead(part).Count()) == 0) return;
  const std::string given = EntityName(material) + " (" + DeckFieldName(part, "MID") + ")";
  const std::string holder =
      (section ? EntityName(section)
               : Printf("the block deck's property %s %u", property.keyword(), property.id())) +
      " (" + DeckFieldName(part, "SECID") + ")";
  const std::string taking(row->kinds == kSolids   ? "solid elements"
                           : row->kinds == kShells ? "shell elements"
                                                   : "shell and solid elements");
  const std::string made = Printf("%s %u", law.keyword(), law.id()),
                    held = Printf("%s %u", property.keyword(), property.id());
  // Counted with the other parts of its keyword, each named by its material where that is not of
  // the first's keyword or kind.
  Conversion& conversion = conversion_;
  conversion.TellCounted(
      kMaterialOfAnotherKind, part,
      {.cause = Printf("%s to %s elements", material.keyword(), std::string(kind->name)),
       .whom = {},
       .field = "MID",
       .tell =
           [&conversion, part, given, name = std::string(kind->name), holder, taking, made,
            held](const std::string&) {
             conversion.ReportAboutAt(conversion.FieldLine(part, "MID"), kMaterialOfAnotherKind,
                                      part, given, name, holder, taking, made, held);
           }},
      "parts");
}

}  // namespace quarion::sdiD2Q::property_pass
