#include "convert/materials/material_pass.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/keyword_forms.hpp"
#include "reader/instance/pre_object.hpp"

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/by_rule.hpp"
#include "convert/core/copy_census.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/parts_of_made.hpp"
#include "convert/core/unconverted_keywords.hpp"
#include "convert/materials/add_ons.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"
#include "runtime/host/dyna_numbers.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The id of the block deck's equation of state that the part's EOSID names where the deck has
/// none of the id; 0 otherwise.
uint32_t BlockEquationOfStateOf(Conversion& conversion, const Source& part) {
  const uint32_t id = part.Id(Maybe("EOSID"));
  return id != 0 && IsInBlockDeck(conversion, "*EOS", id) ? id : 0;
}

struct Route {
  int number;
  MaterialConverter convert;
};

constexpr Route kRoutes[] = {
    {1, ConvertElasticOrFluid},
    {2, ConvertOrthotropicElastic},
    {3, ConvertPlasticKinematic},
    {5, ConvertSoilAndFoam},
    {6, ConvertViscoelastic},
    {7, ConvertBlatzKoRubber},
    {9, ConvertNull},
    {12, ConvertIsotropicElasticPlastic},
    {15, ConvertJohnsonCook},
    {18, ConvertPowerLawPlasticity},
    {19, ConvertStrainRateDependentPlasticity},
    {20, ConvertElastic},
    {24, ConvertPiecewiseLinear},
    {26, ConvertHoneycombMaterial},
    {27, ConvertMooneyRivlinRubber},
    {30, ConvertShapeMemory},
    {32, ConvertLaminatedGlass},
    {34, ConvertFabric},
    {36, ConvertThreeParameterBarlat},
    {37, ConvertTransverselyAnisotropicElasticPlastic},
    {54, ConvertEnhancedCompositeDamage},
    {57, ConvertLowDensityFoam},
    {61, ConvertKelvinMaxwellViscoelastic},
    {63, ConvertCrushableFoam},
    {66, ConvertLinearElasticDiscreteBeam},
    {67, ConvertNonlinearElasticDiscreteBeam},
    {68, ConvertNonlinearPlasticDiscreteBeam},
    {71, ConvertCableDiscreteBeam},
    {73, ConvertLowDensityViscousFoam},
    {74, ConvertElasticSpringDiscreteBeam},
    {76, ConvertGeneralViscoelastic},
    {77, ConvertHyperelasticRubber},
    {81, ConvertPlasticityWithDamage},
    {83, ConvertFuChangFoam},
    {91, ConvertSoftTissue},
    {98, ConvertSimplifiedJohnsonCook},
    {99, ConvertJohnsonCookOrthotropicDamage},
    {100, ConvertSpotWeldMaterial},
    {103, ConvertAnisotropicViscoplastic},
    {105, ConvertDamage2},
    {110, ConvertJohnsonHolmquistCeramics},
    {111, ConvertJohnsonHolmquistConcrete},
    {119, ConvertGeneralNonlinear6DofBeam},
    {120, ConvertGurson},
    {121, ConvertGeneralNonlinear1DofBeam},
    {122, ConvertHill3R},
    {123, ConvertModifiedPiecewiseLinear},
    {124, ConvertPlasticityCompressionTension},
    {126, ConvertHoneycombMaterial},
    {138, ConvertCohesiveMixedMode},
    {154, ConvertDeshpandeFleckFoam},
    {157, ConvertAnisotropicElasticPlastic},
    {169, ConvertArupAdhesive},
    {177, ConvertHillFoam},
    {181, ConvertSimplifiedRubber},
    {183, ConvertSimplifiedRubberWithDamage},
    {187, ConvertSamp1},
    {196, ConvertGeneralSpringDiscreteBeam},
    {224, ConvertTabulatedJohnsonCook},
    {240, ConvertCohesiveElastoplasticRate},
    {251, ConvertPiecewiseLinear},
    {252, ConvertToughenedAdhesivePolymer},
    {501, ConvertSpringMaterial},
    {502, ConvertSpringMaterial},
    {503, ConvertSpringMaterial},
    {504, ConvertSpringMaterial},
    {505, ConvertSpringMaterial},
    {506, ConvertSpringMaterial},
    {507, ConvertSpringMaxwell},
    {508, ConvertSpringMaterial},
    {801, ConvertSeatbeltMaterial},
    {7701, ConvertOgdenRubber},
};

/// Numbers whose laws have converters of their own: while a number has no row in `kRoutes`, its
/// materials are reported as not converted rather than guessed at by the rules.
constexpr int kLawsOfTheirOwn[] = {
    2,   3,   5,   6,   15,  18,  19,  24,  27,  30,  32,  34,  36,  37,  54,  57,  61,  63,  66,
    67,  68,  71,  73,  74,  76,  77,  81,  83,  91,  100, 103, 105, 110, 111, 119, 120, 121, 122,
    123, 124, 138, 154, 157, 169, 177, 181, 183, 187, 196, 224, 240, 251, 252, 801, 7701};

constexpr std::string_view kConvertedAddOns[] = {"*MAT_ADD_EROSION", "*MAT_ADD_DAMAGE_DIEM",
                                                 "*MAT_ADD_THERMAL_EXPANSION",
                                                 "*MAT_ADD_DAMAGE_GISSMO"};

/// Numbers whose block law of the same number is another law altogether (a laminated composite
/// becomes a fabric along stress curves): their materials are reported as not converted.
constexpr int kLawsOfAnotherKind[] = {58};

/// The material or part that an add-on card names: its first field, MID or PID, which is no id of
/// the card's own. A card kept as its lines gives it as the first number of its first line.
int32_t AddOnId(const Source& card) {
  if (card.id() != 0) return static_cast<int32_t>(card.id());
  for (const char* field : {"MID", "PID"}) {
    if (const uint32_t id = card.Ref(Maybe(field)).id(); id != 0) return static_cast<int32_t>(id);
  }
  const std::vector<std::string> lines = card.Texts(Maybe("lines"));
  if (lines.empty()) return 0;
  const std::string_view first = lines.front();
  const std::string_view field = Trim(first.substr(0, first.find(',')).substr(0, 10));
  return static_cast<int32_t>(ReadLeadingInteger(field).value);
}

/// Spring laws: those of discrete beams, which discrete elements take as well, and those of
/// discrete elements alone. On a shell, a solid, a belt or another beam the law would be a
/// spring's and the part's property another's.
constexpr int kDiscreteBeamLaws[] = {66, 67, 68, 71, 74, 119, 121, 196};
constexpr int kDiscreteElementLaws[] = {501, 502, 503, 504, 505, 506, 507, 508};

/// Whether a law of this number is a spring's that the section's elements do not take, or the
/// elements of the block deck's property of kind `block` where the part has no section. A part
/// without either is not judged here, nor a spring material on a block property, which makes no
/// law at all.
bool IsSpringOffItsElements(int number, const Source& section, BlockElements block) {
  const bool beam_law = std::ranges::count(kDiscreteBeamLaws, number) != 0;
  if (!beam_law && std::ranges::count(kDiscreteElementLaws, number) == 0) return false;
  if (!section) {
    constexpr BlockElements kNoSprings[] = {BlockElements::kShells, BlockElements::kThickShells,
                                            BlockElements::kSolids, BlockElements::kBeams,
                                            BlockElements::kTrusses};
    return beam_law && std::ranges::count(kNoSprings, block) != 0;
  }
  const std::string_view keyword = section.base_keyword();
  if (keyword == "*SECTION_DISCRETE") return false;
  return !(beam_law && keyword == "*SECTION_BEAM" && section.Int(Maybe("LSD_ELFORM")) == 6);
}

/// Numbers that make no material: the muscle laws live in their elements' properties.
constexpr int kWithoutLaw[] = {156, 515};

/// The two formats number their laws differently, so the law of the same number is only taken on
/// trust for a material whose values have been read.
void ConvertOther(const Source& material, MaterialContext& context) {
  context.law =
      ConvertMaterialByRule(context.conversion, material, context.number, context.LawId());
}

/// A material whose keyword has no descriptor keeps its cards as text: whatever its number, no
/// converter can read its values, which would all be zero.
bool IsUnread(const Source& material) { return material.Count(Maybe("numberoflines")) != 0; }

void ReportNotConverted(const Source& material, MaterialContext& context) {
  TellMaterialNotConverted(context.conversion, material);
}

void MakeNoLaw(const Source&, MaterialContext&) {}

MaterialConverter ConverterOf(int number) {
  if (const auto route = std::ranges::find(kRoutes, number, &Route::number);
      route != std::end(kRoutes)) {
    return route->convert;
  }
  if (std::ranges::find(kWithoutLaw, number) != std::end(kWithoutLaw)) return MakeNoLaw;
  if (std::ranges::find(kLawsOfTheirOwn, number) != std::end(kLawsOfTheirOwn) ||
      std::ranges::find(kLawsOfAnotherKind, number) != std::end(kLawsOfAnotherKind)) {
    return ReportNotConverted;
  }
  return ConvertOther;
}

class MaterialPass {
 public:
  MaterialPass(Conversion& conversion, PartReferenceMaps::Partners sections_by_material,
               PartReferenceMaps::Partners block_properties_by_material)
      : conversion_(conversion),
        failures_(conversion),
        waiting_sections_(std::move(sections_by_material)),
        waiting_block_properties_(std::move(block_properties_by_material)) {
    // Each material that parts name makes at least one law: the tables are made at that size at
    // once, not moved at every doubling.
    laws_.reserve(waiting_sections_.size());
    last_laws_.reserve(waiting_sections_.size());
    parts_of_law_.Reserve(waiting_sections_.size());
  }

  void ConvertPartMaterials(const Source& part) {
    const Target converted = conversion_.PartMadeFrom(part);
    if (!converted) return;
    // A part of the block deck's law keeps it, as the part pass gave it.
    if (const Source material = MaterialOfPart(part))
      converted.Refer("mat_ID", "/MAT", LawOfPart(material, part).id());
    else if (converted.Id("mat_ID") != 0)
      TellEquationOfStateOfBlockLaw(part, converted.Id("mat_ID"));
    if (!part.Has("COMPOSITE")) return;
    for (size_t ply = 1; ply < part.Count("Number_of_Plies"); ++ply)
      LawOfPart(part.Ref(At("MID", ply)), part);
  }

  /// After all parts: the Maxwell springs of no force, one message a keyword.
  void TellSpringsOfNoForce() { springs_of_no_force_.Tell(conversion_); }

  /// After all parts: a value that one law of a material takes and another law of it drops is
  /// lost for the parts of that law alone, and told so, with the laws that keep it.
  void TellFieldsThatSomeLawsDrop() {
    copies_.TellDropped(conversion_, [this](const Target& law) {
      return parts_of_law_.Of(law.id(), /*skip_repeats=*/true);
    });
  }

  /// After all parts: the add-on cards go to every law made of their material.
  void ConvertAddOns() {
    AddOnContext context(conversion_, failures_, std::move(first_parts_));
    TellAddOnsOfBlockLaws();
    ConvertAddErosion(context);
    ConvertAddDamageDiem(context);
    ConvertAddThermalExpansion(context);
    ConvertAddDamageGissmo(context);
    UnconvertedKeywords unconverted;
    for (const Source& card : conversion_.Sources("*MAT_ADD")) {
      const std::string_view keyword = card.base_keyword();
      if (std::ranges::find(kConvertedAddOns, keyword) != std::end(kConvertedAddOns)) continue;
      // One message, at the first card, tells of every card of the keyword.
      unconverted.Add(conversion_, card, EntityName(card.keyword(), AddOnId(card), card.title()));
    }
    unconverted.Tell(conversion_);
  }

 private:
  /// The law, and what it needs of the part beside it, which a law that parts share cannot hold.
  Target LawOfPart(const Source& material, const Source& part) {
    const Target law = LawFor(material, part);
    if (law) parts_of_law_.Note(law.id(), part);
    if (law && !referenced_parts_.contains(part.id()) &&
        ConvertReferenceGeometry(conversion_, material, part)) {
      referenced_parts_.insert(part.id());
    }
    return law;
  }

  /// Parts share a law while their material, their section and their equation of state are the
  /// same. While other sections wait for the material, each section gets a law of its own; the
  /// last one, and parts without a section, take the law under the material's id. A property of
  /// the block deck counts as a section: its kind may choose another law. Its id is no deck
  /// section's, since a part's SECID names the block deck's only where the deck has none of it.
  Target LawFor(const Source& material, const Source& part) {
    if (!material) return {};
    if (IsSpringOnBlockProperty(material, part)) return {};
    // Before the laws that parts share: a spring law that one section takes is not another's.
    const Source section = part.Ref(Maybe("SECID"));
    const uint32_t block_property = section ? 0 : BlockPropertyOfPart(conversion_, part);
    const uint32_t section_id = section ? section.id() : block_property;
    if (!IsUnread(material) && IsSpringOffItsElements(MaterialNumber(material.base_keyword()),
                                                      section, BlockElementsOf(block_property))) {
      if (off_their_elements_.insert({material.id(), section_id, part.Id(Maybe("EOSID"))}).second)
        ReportNoLawForSection(conversion_, material, part, section);
      return {};
    }
    // Parts of one material and other equations of state, of either deck, take laws of their own.
    // The key is the id the part names: a card that carries its id as a field, or is kept as its
    // lines, has none of its own, and would share the law of a part without an equation of state.
    const uint32_t named_eos = part.Id(Maybe("EOSID"));
    const uint32_t eos_id =
        named_eos != 0 && (part.Ref(Maybe("EOSID")) || DeckEquationOfState(named_eos))
            ? named_eos
            : BlockEquationOfStateOf(conversion_, part);
    const LawKey key{material.id(), section_id, eos_id};
    if (const auto law = laws_.find(key); law != laws_.end()) return law->second;
    const bool was_split = split_.contains({material.id(), section_id});
    if (!was_split) {
      if (const auto law = last_laws_.find({material.id(), eos_id}); law != last_laws_.end())
        return law->second;
    }

    PartReferenceMaps::PartnerIds& waiting = waiting_sections_[material.id()];
    // Nearly every deck names no block property: those materials file none, and are given none.
    PartReferenceMaps::PartnerIds* waiting_block = waiting_block_properties_.Find(material.id());
    const bool is_shared = waiting.size() + (waiting_block ? waiting_block->size() : 0) > 1;
    if (block_property == 0)
      waiting.erase(section_id);
    else if (waiting_block)
      waiting_block->erase(section_id);
    // A material converted again, for another section or equation of state, tells what it lacks
    // once: the messages of its earlier laws are kept for materials that told something.
    static const std::vector<zwReaderMessage> kNoneTold;
    const auto earlier = told_.find(material.id());
    std::vector<zwReaderMessage> told_now;
    std::optional<Conversion::RepeatsDropped> repeats;
    repeats.emplace(conversion_, earlier != told_.end() ? earlier->second : kNoneTold, told_now);
    MaterialContext context(conversion_, failures_, material, part, is_shared, &unconverted_);
    context.springs_of_no_force = &springs_of_no_force_;
    conversion_.SetCurrentInclude(material);
    CopyCensus::Copy reads(copies_, material);
    if (IsUnread(material))
      TellMaterialNotConverted(conversion_, material);
    else
      ConverterOf(context.number)(material, context);
    if (context.law) TakeUnusedAxesAsWithoutEffect(material);
    // The solver pairs an equation of state with the law of the same id: without a law, it would
    // pair with another material's.
    if (context.eos && context.law)
      ConvertEquationOfState(material, context);
    else if (context.eos && IsConvertedEquationOfState(context.eos.base_keyword()))
      conversion_.missing_cards.NoteBecause(
          conversion_, context.eos, "its material %s was not converted", EntityName(material));
    else if (context.eos)
      TellEquationOfStateNotConverted(conversion_, context.eos);
    else if (context.law)
      TellEquationOfStateNotTaken(part, context.law);
    repeats.reset();
    if (!told_now.empty()) {
      std::vector<zwReaderMessage>& kept = told_[material.id()];
      kept.insert(kept.end(), told_now.begin(), told_now.end());
    }
    if (context.law) reads.Keep(context.law);
    if (context.law) first_parts_.emplace(context.law.id(), part);
    if (context.is_shared) split_.insert({material.id(), section_id});
    if (!context.is_shared && !was_split) last_laws_[{material.id(), eos_id}] = context.law;
    return laws_[key] = context.law;
  }

  /// The kind of the block deck's property `id`; `kOther` for none.
  BlockElements BlockElementsOf(uint32_t id) const {
    if (id == 0) return BlockElements::kOther;
    return BlockPropertyKindOf(conversion_.FindTarget("/PROP", id).keyword()).elements;
  }

  /// A spring material's converter leaves its law empty for the discrete section's builder to fill
  /// along the direction that DRO chooses; a property of the block deck gives no DRO and takes no
  /// builder, so the law would be a spring of no force. The pair is told, once, and the part has
  /// no law. Whether the part's section is such a property.
  bool IsSpringOnBlockProperty(const Source& material, const Source& part) {
    const uint32_t property = part.Id(Maybe("SECID"));
    if (property == 0 || part.Ref(Maybe("SECID")) || IsUnread(material) ||
        std::ranges::count(kDiscreteElementLaws, MaterialNumber(material.base_keyword())) == 0 ||
        !IsInBlockDeck(conversion_, "*SECTION", property))
      return false;
    if (springs_on_block_.insert({material.id(), property}).second) {
      const Target held = conversion_.FindTarget("/PROP", property);
      // Once for the parts of its keyword, each in the roll with its material and property.
      Conversion& conversion = conversion_;
      const std::string named = EntityName(material);
      const std::string block = Printf("%s %u", held.keyword(), property);
      conversion.TellCounted(kSpringOnBlockProperty, part,
                             {.cause = named + " on " + block,
                              .whom = {},
                              .field = "MID",
                              .tell =
                                  [&conversion, part, named, block](const std::string&) {
                                    conversion.ReportAbout(kSpringOnBlockProperty, part, named,
                                                           DeckFieldName(part, "MID"), block,
                                                           DeckFieldName(part, "SECID"));
                                  }},
                             "parts");
      // The material makes nothing for the part: it counts among the instances not converted.
      conversion_.log.MarkTold(material.GetHandle());
    }
    // Nor does the property wait for a law of the material.
    if (PartReferenceMaps::PartnerIds* waiting = waiting_block_properties_.Find(material.id()))
      waiting->erase(property);
    return true;
  }

  /// An add-on card whose MID names no material of the deck but a law of the block deck is not
  /// converted: the cards go onto the laws that materials of the deck became, read with the parts
  /// and sections of those materials, and a law of the block deck takes its failure from the
  /// block deck's own /FAIL cards, beside which a converted one would act as well.
  void TellAddOnsOfBlockLaws() {
    for (const Source& card : conversion_.Sources("*MAT_ADD")) {
      const std::string_view keyword = card.base_keyword();
      if (std::ranges::find(kConvertedAddOns, keyword) == std::end(kConvertedAddOns)) continue;
      const uint32_t id = card.Id(Maybe("MID"));
      if (id == 0 || card.Ref(Maybe("MID")) || !IsInBlockDeck(conversion_, "*MAT", id)) continue;
      const Target law = conversion_.FindTarget("/MAT", id);
      conversion_.missing_cards.NoteBecause(
          conversion_, card,
          "%s names %s %u of the block deck, and an addition goes onto the laws that materials of "
          "the LS-DYNA deck became, read with their parts' sections; a law of the block deck "
          "takes its failure from that deck's own /FAIL cards",
          DeckFieldName(card, "MID"), law.keyword(), id);
    }
  }

  /// A part that names an equation of state the law did not get: one that no converter takes, or
  /// one the deck lacks. Without it a null material becomes a void, so it is told, once for each.
  /// One that the block deck gives goes to the law as a copy of the law's id, since the solver
  /// pairs a law with the equation of state of its own id.
  void TellEquationOfStateNotTaken(const Source& part, const Target& law) {
    const uint32_t id = part.Id(Maybe("EOSID"));
    if (id == 0) return;
    if (const Source card = DeckEquationOfState(id)) {
      if (untaken_eos_.insert(id).second) TellEquationOfStateNotConverted(conversion_, card, id);
      return;
    }
    if (IsInBlockDeck(conversion_, "*EOS", id)) return GiveBlockEquationOfState(part, law, id);
    if (untaken_eos_.insert(id).second)
      conversion_.missing_cards.NoteField(conversion_, part, "equation of state", id, "EOSID");
  }

  /// Those read as cards carry their id as the id; those kept as their lines, as their first field.
  Source DeckEquationOfState(uint32_t id) const {
    for (const Source& card : conversion_.SourcesOfFamily("*EOS_")) {
      if (card.id() == id || card.IdOfLines() == id) return card;
    }
    return {};
  }

  /// The block deck's equation of state `id`, copied under the id of the law: the block deck's own
  /// stays with the law of its id. A law that has one of its id already cannot take another.
  void GiveBlockEquationOfState(const Source& part, const Target& law, uint32_t id) {
    if (!law || law.id() == id || !given_eos_.insert(law.id()).second) return;
    const Target given = conversion_.FindTarget("/EOS", id);
    if (const Target held = conversion_.FindTarget("/EOS", law.id())) {
      TellFieldLost(
          conversion_, part, "EOSID",
          Printf("it names %s %u of the block deck, where %s %u, which the part's material "
                 "became, has %s %u of its own id, with which the solver pairs it",
                 given.keyword().c_str(), id, law.keyword().c_str(), law.id(),
                 held.keyword().c_str(), held.id()),
          "parts");
      return;
    }
    const Target copy = conversion_.Create(given.keyword(), given.title(), law.id());
    for (const Key& key : given.GetAttributeKeys()) {
      if (sdiValue value; given.GetValue(key, value)) copy.Set(key, value);
    }
    // Its values stand in the units of the one it copies, which an imported deck of other units
    // gives by a /UNIT.
    const NOXPreObject* original = given.GetInstance();
    if (NOXPreObject* made = copy.GetHandle().As<NOXPreObject>(); made && original) {
      made->SetUnitId(original->GetUnitId());
    }
    copy.LogFrom(part);
  }

  /// The block deck's law pairs with the block deck's equation of state of its id: one of the deck
  /// would need the LS-DYNA material that it is converted with, and is told at its card; one of
  /// the block deck goes to the law as its copy.
  void TellEquationOfStateOfBlockLaw(const Source& part, uint32_t law_id) {
    const uint32_t id = part.Id(Maybe("EOSID"));
    if (id == 0) return;
    if (const Source card = DeckEquationOfState(id)) {
      if (!untaken_eos_.insert(id).second) return;
      conversion_.missing_cards.NoteBecause(
          conversion_, card,
          "%s names it beside the block deck's law /MAT %u (%s), and an equation of state of the "
          "LS-DYNA deck is converted with the LS-DYNA material whose law it goes to",
          EntityName(part), law_id, DeckFieldName(part, "MID"));
      return;
    }
    if (IsInBlockDeck(conversion_, "*EOS", id))
      GiveBlockEquationOfState(part, conversion_.FindTarget("/MAT", law_id), id);
  }

  Conversion& conversion_;
  FailureCounter failures_;
  UnconvertedFields unconverted_{conversion_};
  SpringsOfNoForce springs_of_no_force_;
  /// The equations of state told by TellEquationOfStateNotTaken.
  std::set<uint32_t> untaken_eos_;
  /// The pairs of spring material and block property told by IsSpringOnBlockProperty.
  std::set<std::pair<uint32_t, uint32_t>> springs_on_block_;
  /// The laws that took an equation of state of the block deck, or were told that they cannot.
  std::set<uint32_t> given_eos_;
  PartReferenceMaps::Partners waiting_sections_;
  PartReferenceMaps::Partners waiting_block_properties_;
  // A model may have a material, a section and so a law for each of its parts: these are asked
  // for each part, and flat tables keep each question to a line or two of memory, where trees of
  // that many nodes strewn over the heap would miss the cache at each level.
  /// By material, section and equation of state.
  using LawKey = std::tuple<uint32_t, uint32_t, uint32_t>;
  using IdPair = std::pair<uint32_t, uint32_t>;
  boost::unordered_flat_map<LawKey, Target, boost::hash<LawKey>> laws_;
  /// By material and equation of state, the law under the material's id, for its last section and
  /// for parts without one.
  boost::unordered_flat_map<IdPair, Target, boost::hash<IdPair>> last_laws_;
  /// The pairs of material and section that took a law of their own.
  boost::unordered_flat_set<IdPair, boost::hash<IdPair>> split_;
  /// By material, the messages that the making of its laws told, for materials that told any.
  boost::unordered_flat_map<uint32_t, std::vector<zwReaderMessage>> told_;
  /// Spring materials on sections whose elements take no spring, told once for each law that
  /// would have been made.
  boost::unordered_flat_set<LawKey, boost::hash<LawKey>> off_their_elements_;
  /// The parts that have their reference geometry.
  boost::unordered_flat_set<uint32_t> referenced_parts_;
  /// By the id of a law, the part for which it was made.
  boost::unordered_flat_map<uint32_t, Source> first_parts_;
  /// What each law of a material read of it.
  CopyCensus copies_;
  /// By the id of a law, the parts that take it.
  PartsOfMade parts_of_law_;
};

}  // namespace

uint32_t FailureCounter::Next() {
  while (conversion_.FindTarget("/FAIL", next_)) ++next_;
  return next_++;
}

void UnconvertedFields::TellGiven(const Source& material,
                                  std::initializer_list<std::string_view> fields) {
  for (const std::string_view field : fields) {
    if (GivesValue(material, field)) Tell(material, field);
  }
}

void UnconvertedFields::Tell(const Source& material, std::string_view field) {
  conversion_.TellFieldNotConverted(material, field);
}

namespace {

std::string BlockPropertyOf(Conversion& conversion, const Source& part) {
  const uint32_t id = BlockPropertyOfPart(conversion, part);
  if (id == 0) return {};
  const Target property = conversion.FindTarget("/PROP", id);
  return property ? std::string(property.keyword()) : std::string();
}

}  // namespace

bool IsBeamPart(const MaterialContext& context) {
  if (context.section) return context.section.Has("BEAM");
  return context.block_kind.elements == BlockElements::kBeams ||
         context.block_kind.elements == BlockElements::kTrusses;
}

MaterialContext::MaterialContext(Conversion& conversion, FailureCounter& failures,
                                 const Source& material, const Source& part, bool is_shared,
                                 UnconvertedFields* unconverted)
    : conversion(conversion),
      failures(failures),
      own_unconverted(conversion),
      unconverted(unconverted ? *unconverted : own_unconverted),
      part(part),
      section(part.Ref(Maybe("SECID"))),
      block_property(BlockPropertyOf(conversion, part)),
      block_kind(BlockPropertyKindOf(block_property)),
      eos(part.Ref(Maybe("EOSID"))),
      has_block_eos(!eos && BlockEquationOfStateOf(conversion, part) != 0),
      number(MaterialNumber(material.base_keyword())),
      is_shared(is_shared),
      material_(material) {}

void MaterialContext::TellIfGiven(std::string_view attribute, std::string_view field) {
  if (GivesValue(material_, attribute)) TellNotConverted(field.empty() ? attribute : field);
}

bool MaterialContext::GivesFrequencyIndependentDamping() {
  if (material_.Real("G") > 0 && material_.Real("SIGF") > 0) return true;
  TakeAsWithoutEffect(material_, {"G", "SIGF"});
  return false;
}

bool TakesSolidStress(const Source& section) {
  if (!section) return false;
  const std::string_view keyword = section.base_keyword();
  if (keyword.starts_with("*SECTION_SOLID")) return true;
  if (!keyword.starts_with("*SECTION_TSHELL")) return false;
  const int formulation = section.Int(Maybe("LSD_ELFORM"));
  return formulation == 3 || formulation == 5 || formulation == 7;
}

bool TakesSolidStress(const MaterialContext& context) {
  if (context.section) return TakesSolidStress(context.section);
  return context.block_kind.elements == BlockElements::kSolids;
}

uint32_t MaterialContext::LawId() const {
  return is_shared ? conversion.GetNewId(IdGroup::kMaterial)
                   : conversion.IdIfFree("/MAT", material_.id(), IdGroup::kMaterial);
}

Target MaterialContext::NewFailure(std::string_view keyword, std::string_view title) {
  return conversion.Create(keyword, title, failures.Next())
      .Set("ID_CARD_EXIST", true)
      .Refer("mat_id", law)
      .LogFrom(material_);
}

int MaterialNumber(std::string_view keyword) {
  if (const int number = DynaMaterialNumber(keyword); number != 0) return number;
  return DynaMaterialNumber(DynaNamedMaterialForm(keyword));
}

bool IsConvertedMaterial(std::string_view keyword) {
  if (std::ranges::count(kConvertedAddOns, keyword) != 0 || IsFormOf(keyword, "*MAT_NONLOCAL"))
    return true;
  const int number = MaterialNumber(keyword);
  return number != 0 && std::ranges::find(kRoutes, number, &Route::number) != std::end(kRoutes);
}

void ConvertMaterials(Conversion& conversion, PartReferenceMaps::Partners sections_by_material,
                      PartReferenceMaps::Partners block_properties_by_material) {
  MaterialPass pass(conversion, std::move(sections_by_material),
                    std::move(block_properties_by_material));
  for (const Source& part : conversion.Sources("*PART")) {
    if (forms::kPart.Takes(part.keyword())) pass.ConvertPartMaterials(part);
  }
  pass.TellSpringsOfNoForce();
  pass.TellFieldsThatSomeLawsDrop();
  pass.ConvertAddOns();
  ConvertNonlocal(conversion);
}

}  // namespace quarion::sdiD2Q
