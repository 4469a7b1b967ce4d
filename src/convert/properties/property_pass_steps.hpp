#pragma once

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "convert/core/copy_census.hpp"
#include "convert/core/dropped_fields.hpp"
#include "convert/core/parts_of_made.hpp"
#include "convert/properties/builders.hpp"

// The property pass walks the parts once; its steps are cut by what they look after: the
// property of each pair of section and material (property_pass.cpp), the hourglass cards
// (hourglass.cpp), the kinds of elements that sections and materials take (element_kinds.cpp) and
// the parts whose references make nothing (part_messages.cpp).

namespace quarion::sdiD2Q::property_pass {

/// "part 7 (weld)", "part 7 (weld), part 8 and part 9", up to some twenty, then "and N others"
/// for two or more.
std::string PartNames(std::span<const Source> parts);

/// Gives each part the property of its section and material, made once for each such pair, and
/// tells what the parts lose. It lives for one conversion, which it refers to.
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
  void TellHourglassOfShellsOnly() const;

  /// A part's *HOURGLASS that no property took made nothing in the model: where it gives values
  /// that it would change, it is told once, with them and the parts that name it, in place of a
  /// message for each field, and counts among the instances not converted, as the control card
  /// does. The cards so are told together, at the deck's first, with the others by their lines.
  void CountHourglassCardsTakenByNone() const;

  void ConvertPartProperty(const Source& part);

  /// A value that the property of one material takes and that of another drops is lost for the
  /// parts of that one alone, and told so, with the properties that keep it.
  void TellThicknessChangesLost() const;

  void TellFieldsThatSomePropertiesDrop() const;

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
  bool TakeBlockProperty(const Source& part, const Target& converted);

  /// The property of a section with the block deck's law is made as for a material of no special
  /// kind: what a section takes of its material by the material's kind (its axes, its layers,
  /// the damping of a foam, the failed points through the thickness, a spring's mass) is read of
  /// LS-DYNA materials alone. That serves the block deck's isotropic elastic and plastic laws; of
  /// any other law the part is told, once for each pair of section and law.
  void TellPropertyOfBlockLaw(const Source& part, uint32_t law_id, const Target& property);

  /// A part that leaves its section or its material blank converts its elements without it, and
  /// is told so: they have no property, or no material, in the model. A part that no element
  /// names loses nothing by it.
  void TellBlankReferences(const Source& part) const;

  /// Whether an element of `keyword` is of the elements of `base` ("*ELEMENT_SHELL" takes
  /// "*ELEMENT_SHELL_THICKNESS", not "*ELEMENT_SHELLX"); an empty base takes none.
  static bool IsOfElements(std::string_view keyword, std::string_view base);

  /// The keywords of the deck's element types that hold elements, found once. An element's keyword
  /// begins with that of its type.
  const std::vector<std::string>& ElementKeywordsHeld() const;

  /// The deck's element types that the elements of a part are of, each with how many, by the id of
  /// the part. Found once, in one walk of the deck's elements: a part's own list of its elements
  /// would build the view's map of every part's elements, which holds a handle for each.
  using TypeCounts = std::vector<std::pair<sdi::EntityType, uint32_t>>;
  const TypeCounts& ElementTypesOf(uint32_t part_id) const;

  /// The element keywords that a section, or a property of the block deck, takes.
  struct Kind {
    std::string_view section, elements, also = {}, too = {};
    /// How a message names them, for a property of the block deck.
    std::string_view named = {};
  };

  /// LS-DYNA stops on a part whose elements are of another kind than its section (solids on a shell
  /// section, shells on a solid one, ...): told once at the part, naming each kind of its elements
  /// that the section does not take and how many there are of them, and converted as given.
  void TellSectionOfAnotherKind(const Source& part) const;

  /// The same for a part that takes the block deck's property: its kind says what elements it
  /// takes. An LS-DYNA beam on a truss or spring property is made a truss or a spring.
  void TellBlockPropertyOfAnotherKind(const Source& part, const Target& property) const;

  /// The element keywords, cut to their family ("*ELEMENT_SHELL"), of the part's elements that
  /// `kind` does not take, joined for a message, and in `count` how many they are; empty for none.
  std::string ElementsOfAnotherKind(const Source& part, const Kind& kind, uint32_t& count) const;

  /// LS-DYNA stops on a part that gives a material to elements that it does not run the material
  /// on: a foam or a soil of solids on shells or beams, a material of sheets or membranes on
  /// solids or beams. The model gives the elements the law and the property all the same, and the
  /// part is told at its own card with both; a part without elements is not. A property of the
  /// block deck is judged by its kind.
  void TellMaterialOfAnotherKind(const Source& part, const Target& converted,
                                 const Target& property) const;

  /// A part whose section, material or equation of state the deck holds, but of which the model
  /// has no property, material or equation of state for it, converts its elements without it: the
  /// card was told as not converted, or as making nothing for such elements, and the part is told
  /// at its own card with what its elements lack. A material that its elements' property holds as
  /// its law makes no /MAT of its own, and loses nothing by it; nor are the parts of a weld
  /// section that made no property, which its message names, nor a part that the material's
  /// message named already. The solver pairs a law with the equation of state of its id: a law
  /// without one, where the part names one, lost it (a null material becomes a void).
  void TellReferencesThatMadeNothing(const Source& part, const Target& converted,
                                     const Built& built, uint32_t law) const;

  /// The equation of state that the part names, if the deck holds it. Those read as cards carry
  /// their id as the id; those kept as their lines, as their first field.
  Source EquationOfStateOf(const Source& part) const;

  /// A spot weld beam's section, whose parts the message of a refused one names.
  static bool IsSpotWeldSection(const Source& section);

  /// Whether the property that the section makes of the material is its law as well: a muscle's
  /// beam or spring, and a spot weld's beam, make no /MAT.
  static bool IsLawOfItsProperty(const Source& material, const Source& section);

  /// The materials of a composite part's plies, each once.
  static std::vector<Source> PlyMaterials(const Source& part);

  /// Parts share a property while their section, their material and what the material became for
  /// them are the same: a law of its own (another equation of state) may need a property of its
  /// own.
  Built& PropertyFor(const Source& part, uint32_t law);

  /// Whether the hourglass cards apply to the property: only under-integrated solids take them.
  /// Fully integrated solids have no hourglass modes; particles have none either, and the `h` of
  /// their property is the smoothing length.
  static bool TakesHourglass(const Source& part, const Built& built);

  static bool IsFullyIntegrated(const Source& part, const Built& built);

  /// The property of the part with its hourglass values. Parts whose *HOURGLASS cards differ
  /// cannot share one, so each card after the first gets a copy of the property as the builder
  /// left it.
  Target WithHourglass(const Source& part, Built& built);

  /// The part's own *HOURGLASS overrides the control card. `h` is the property's own coefficient,
  /// which the control card leaves alone.
  void ApplyHourglass(const Source& own, const Target& property, double h);

  /// Notes whether the part's property takes the control of its *HOURGLASS: a control told as
  /// not converted for the parts of one kind (thick shells) and taken by those of another (solids)
  /// is named for those that lose it alone (200171), and is no loss where every part takes it. A
  /// type that the solid property has no counterpart for is not taken.
  void ServeHourglass(const Source& part, const Source& own, bool takes) const;

  /// A property that takes no hourglass values but a solid's has no place for the part's own
  /// control either.
  void TellHourglassControl(const Source& own) const;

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
  HourglassUse& UseOfHourglass(const Source& card) const;

  /// A composite part's layered shell property has no place for an hourglass control, nor for
  /// what the card gives beside it: bending and warping act on its shells.
  void TellCompositeHourglass(const Source& own);

  /// Tells those of `fields` that `own` gives as not converted.
  void ReportHourglassFields(const Source& own, std::initializer_list<std::string_view> fields);

  /// Whether the part's elements are shells or thick shells: of its section, or of the block
  /// deck's property that its SECID names.
  bool IsShellPart(const Source& part) const;

  /// What a part's *HOURGLASS gives beside its control. No property has a place for the part's
  /// own bulk viscosity; the bending and warping coefficients act on shells only. On a solid of
  /// type 6 the bending coefficient's field is the viscous damping of the hourglass modes, VDC,
  /// for which the solid property has no place either. The card is then used, so that whatever
  /// else it gives is accounted for.
  void AccountForHourglassRest(const Source& own, const Source& part, bool takes_hourglass);

  /// The damping of the rubbers and the foams goes to a solid's property; the other properties
  /// have no place for it.
  void TellSolidDamping(const Source& material, int material_number) const;

  /// How many points of these damage laws must fail before the element is deleted goes to a
  /// shell's property, or its failure card, as a share of its points through the thickness; the
  /// other properties have no place for it. (The tabulated failure of law 224 takes it for
  /// solids too.)
  void TellFailedPointCount(const Source& material) const;

  /// A block shell property has one thickness, T1: a corner's own thickness is told, once for
  /// each keyword and corner.
  void TellCornerThicknesses(const Source& section) const;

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
  /// The sections told as of no builder, and the pairs of section and material told as making no
  /// property: a section under two materials may fail for each.
  std::set<uint32_t> reported_;
  std::set<std::pair<uint32_t, uint32_t>> reported_with_;
  Source hourglass_control_;
  /// Of each *HOURGLASS that a part names, in the order the parts meet them.
  mutable std::vector<HourglassUse> hourglass_uses_;
  mutable boost::unordered_flat_map<const void*, size_t> hourglass_use_of_;
  bool control_applied_ = false;
  bool has_parts_without_hourglass_ = false;
  FailureCards failure_cards_;
  ThicknessChangesLost thickness_changes_lost_;
  PartsOfOtherSolids parts_of_other_solids_;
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

}  // namespace quarion::sdiD2Q::property_pass
