#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/core/part_references.hpp"

namespace quarion::sdiD2Q {

struct Curve;

/// The cards that the thickness failure of shells reads and writes, by material; built once, when
/// first needed.
class FailureCards {
 public:
  explicit FailureCards(Conversion& conversion) : conversion_(conversion) {}
  const std::vector<Source>& ErosionOf(uint32_t source_material);
  /// Of a keyword such as "/FAIL/TAB2", by the id of their target material.
  const std::vector<Target>& FailuresOf(std::string_view keyword, uint32_t material);
  /// Those of them that the LS-DYNA material `law` made itself: not the cards of its erosion or
  /// damage cards, which take the share of failed points that their own NUMFIP gives.
  std::vector<Target> FailuresMadeBy(std::string_view keyword, uint32_t material,
                                     const Source& law);

 private:
  Conversion& conversion_;
  // Asked for every part of the model: flat tables, read only once filled, answer without
  // walking a tree and without taking room for a material that has no cards.
  std::optional<boost::unordered_flat_map<uint32_t, std::vector<Source>>> erosion_;
  std::map<std::string, boost::unordered_flat_map<uint32_t, std::vector<Target>>, std::less<>>
      failures_;
};

/// The thick-shell properties that LS-DYNA's change of thickness (ISTUPD 2 and 3 of the deck's last
/// *CONTROL_SHELL) does not reach: told together, at ISTUPD, once the pass has made them all.
class ThicknessChangesLost {
 public:
  explicit ThicknessChangesLost(Conversion& conversion);
  /// Notes `shell`, made from the context's section, where the change would reach its elements.
  void Note(const struct PropertyContext& context, const Target& shell);
  void Tell(Conversion& conversion) const;

 private:
  /// A section, once however many properties its parts make of it.
  struct Lost {
    Source section;
    /// "the /PROP/TYPE20 1 of part 1 (thick)": its first.
    std::string property;
    /// "/PROP/TYPE20 7" of each of its properties, in the order made.
    std::vector<std::string> names;
    /// Whether one of them has another id than the section's, which names it otherwise.
    bool renamed = false;
  };
  Source control_;
  std::vector<Lost> lost_;
};

/// The parts of the model that hold solids other than four-node tetrahedra (/BRICK, /BRIC20,
/// /TETRA10), found once, at the first asking, after the element pass.
class PartsOfOtherSolids {
 public:
  /// Whether the model's part of `part_id` holds such a solid.
  bool Holds(Conversion& conversion, uint32_t part_id);

 private:
  std::optional<boost::unordered_flat_set<uint32_t>> parts_;
};

/// What the builder of a property is told.
struct PropertyContext {
  /// With the section's title, and logged. It also has the section's id, unless that is taken or
  /// (when `by_pairs`) other materials still wait for the section.
  Target NewProperty(std::string_view keyword, bool by_pairs = true) const;
  /// The id of what the part's material became for this part; 0 if it was not converted.
  uint32_t MaterialId() const;

  Conversion& conversion;
  /// The first part with this pair of section and material.
  Source part;
  Source section;
  Source material;
  bool is_shared;
  /// The LS-DYNA number of the material; 0 for one that is not listed.
  int material_number;
  /// The sections whose parts still wait for the material; a builder that gives the part a copy
  /// of its material takes the section off, and hands the copy back for the pair's other parts.
  PartReferenceMaps::PartnerIds* waiting_sections;
  Target* own_material;
  FailureCards* failure_cards;
  ThicknessChangesLost* thickness_changes_lost;
  PartsOfOtherSolids* parts_of_other_solids;
};

/// Gives an invalid entity for a combination that it cannot convert.
using PropertyBuilder = Target (*)(const PropertyContext& context);

Target ConvertShellProperty(const PropertyContext& context);
/// Tells, once for the section, that `property` has no formulation of its ELFORM, and which one
/// its elements take `instead`.
void TellFormulationNotTaken(const PropertyContext& context, std::string_view property,
                             std::string_view instead);
/// Whether LS-DYNA's shell formulation (ELFORM) reads the section's thickness: plane strain and
/// the axisymmetric elements (13 to 15) take a unit one and a radian.
bool ReadsShellThickness(int form);
/// Whether a shell formulation (ELFORM) integrates fully in the plane: Ishell 12, not 24.
bool IsFullyIntegrated(int form);
/// The factor by which LS-DYNA scales the transverse shear of a shell: the card's `field` (SHRF),
/// 1.0 where it is blank. One outside (0, 1], which the block shells do not take, gives their 5/6
/// and is told.
double ShellShearFactor(Conversion& conversion, const Source& card, std::string_view field);
/// The ITHICK of a shell property of `material`: 1 where LS-DYNA changes the thickness with the
/// membrane strain, as ISTUPD of the deck's last *CONTROL_SHELL asks (1 and 3, and 4 for all but
/// the elastic laws); 0 where the deck has no such card (LS-DYNA's default) or asks 0, or 2 (for
/// thick shells alone). The card counts as used by `property`.
int ThicknessChangeFlag(Conversion& conversion, const Source& material, const Target& property);
Target ConvertSolidProperty(const PropertyContext& context);
/// Whether a thick shell's property gives the law's failure criteria the share of its layers that
/// the modified plasticity's NUMINT asks to fail, as it does where no shell takes the law.
bool TakesFailedLayerShare(const PropertyContext& context);
Target ConvertSphProperty(const PropertyContext& context);
/// A /PROP/TYPE20, TYPE21 or TYPE22, by the section's ICOMP and the material's axes.
Target ConvertThickShellProperty(const PropertyContext& context);
/// A truss, a beam, an integrated beam or a spring, by the formulation and the material.
Target ConvertBeamProperty(const PropertyContext& context);
/// A /PROP/TYPE13 of six directions, with the curves in which a spot weld yields.
Target ConvertSpotWeldBeamProperty(const PropertyContext& context);
/// A /PROP/SPR_MUSCLE of a beam, and a /PROP/TYPE46 of a discrete spring, with their curves.
Target ConvertMuscleBeamProperty(const PropertyContext& context);
Target ConvertSpringMuscleProperty(const PropertyContext& context);
/// A /PROP/TYPE23 with the belt's area, or a unit volume.
Target ConvertSeatbeltProperty(const PropertyContext& context);

// ---- Shells that the material chooses

/// A /PROP/TYPE9 with the material's axes, of fabrics and anisotropic plasticity.
Target ConvertMaterialAxesShell(const PropertyContext& context);
/// A /PROP/TYPE9 with fixed settings, of transversely anisotropic materials.
Target ConvertAnisotropicShell(const PropertyContext& context);
/// A /PROP/TYPE16 with a layer for each integration point, of fabrics with load curves.
Target ConvertFabricLayerShell(const PropertyContext& context);
/// A /PROP/SH_SANDW whose layers take the glass or the interlayer of a laminated glass.
Target ConvertLaminatedShell(const PropertyContext& context);
/// A /PROP/TYPE51 with a ply for each point of the section's rule of integration.
Target ConvertIntegrationRuleShell(const PropertyContext& context, const Source& rule);
/// A /PROP/TYPE9 of a seat belt, with a skew that follows its edge.
Target ConvertSeatbeltShell(const PropertyContext& context);
/// The number of layers of a fabric, by its formulation and the section's NIP and ICOMP.
int FabricIntegrationPoints(int form, int points, int composite);

/// How the first material axis of a /PROP/TYPE51 is given, by the axis option of `material`, the
/// first of `part`'s plies.
void SetStackAxes(Conversion& conversion, const Target& stack, const Source& material,
                  const Source& part);
/// A /PROP/TYPE51 with a /PROP/TYPE19 for each ply, and an /ADMAS for a mass per area.
Target ConvertCompositePart(Conversion& conversion, const Source& part);

/// The axes of the plies of a /PROP/TYPE51. LS-DYNA gives each ply the axes of its own material;
/// the stack holds one set for all of them, those of the first ply whose material has any. A ply
/// of a material of the same axes takes its own BETA; a ply of other axes takes the stack's, turned
/// by its B, and `Tell` names it by its material.
class PlyAxes {
 public:
  /// `materials`: the material of each ply, by row; invalid where a ply has none.
  explicit PlyAxes(std::vector<Source> materials);
  /// The material whose axes the stack takes: the first ply's where no ply's has axes.
  const Source& lead() const { return lead_; }
  /// Whether any ply's material has axes.
  bool has_axes() const { return has_axes_; }
  /// The angle in degrees from the stack's axes to those of the material of the ply of `row`,
  /// before the ply's own B.
  double AngleOf(size_t row);
  /// Tells (200293) the plies of other axes than the stack's at the line that `line_of_row` gives
  /// the first, `card` naming the card that lists them; tells what the stack has no place for of
  /// the other plies' axes of its kind (the vector d, a cylinder) as of the lead's.
  void Tell(Conversion& conversion, const Source& entity, const std::string& card,
            const std::function<uint32_t(size_t)>& line_of_row, const Source& part,
            const Target& stack) const;

 private:
  struct Plies {
    Source material;
    std::vector<size_t> rows;
  };
  std::vector<Source> materials_;
  Source lead_;
  bool has_axes_ = false;
  /// Materials of the stack's axes other than the lead, and those of other axes with their plies.
  std::vector<Source> alike_;
  std::vector<Plies> other_;
};

/// The non-structural mass per area MAREA of a composite part or of a shell section, as an /ADMAS
/// on the surface of the part's elements; nothing for a mass of 0.
void AddMassPerArea(Conversion& conversion, const Source& card, const Source& part);

// ---- Material axes

/// Of a solid property without orthotropy settings (/PROP/TYPE14), which has no place for axes:
/// tells those that the material gives by its vectors or its coordinate system.
void TellSolidAxesNotHeld(const PropertyContext& context, const Target& property);
/// Of a solid property: the orthotropy flag, angle, direction, point or skew.
void CreateOrthotropicSkew(const PropertyContext& context, const Target& property);
/// The axes of a shell property of layers by the material's AOPT: `layers` writes the property's
/// Ip and its layers' angles, then the option gives what it takes besides (a skew, a vector, the
/// message of axes that a shell has no place for). A material of no axes gives nothing.
void SetLayeredShellAxes(const PropertyContext& context, const Target& shell,
                         const std::function<void(int ip)>& layers);
/// A /PROP/SH_SANDW with a layer for each integration point, and the material's axes, each layer
/// turned by its ply's angle.
Target ConvertOrthotropicShell(const PropertyContext& context);
/// Axes by a point (AOPT 1) or about a cylinder (AOPT 4), which LS-DYNA gives solids and a shell
/// property has no place for: the property takes the element's axes, and 200227 tells the option
/// and its point (and the cylinder's vector) at the material's card. Whether the material gives
/// them.
bool TellsShellAxesNotHeld(Conversion& conversion, const Source& material, const Source& part,
                           const Target& property);
/// Axes by a point, about a cylinder or by a coordinate system, which LS-DYNA gives its thick
/// shells as its solids and a thick-shell property, of a first direction alone, has no place for:
/// 200323 tells the option and its fields at the material's card, once for each part.
void TellThickShellAxesNotHeld(Conversion& conversion, const Source& material, const Source& part,
                               const Target& property);
/// Whether a material of no special kind of shell has axes of its own (AOPT).
bool HasMaterialAxes(const Source& material);
/// The angle of each of `layers` plies that a section of ICOMP 1 gives (B), in degrees, a blank
/// or missing one 0; empty where the section gives none, or where its angles are not one for each
/// layer.
std::vector<double> PlyAngles(const Source& section, int layers);
/// The layers of the /PROP/SH_SANDW of an orthotropic law: one for each integration point.
int OrthotropicShellLayers(const Source& section);
/// Whether the property of a fabric's or an orthotropic law's `layers` gives each ply its angle:
/// its layers are the section's integration points, and the material's axes of a kind it takes.
bool TakesPlyAngles(const PropertyContext& context, int layers);

// ---- Thickness failure of shells

/// From the NUMFIP of the material's *MAT_ADD_EROSION cards, into the property and its /FAIL/TAB2.
void SetErosionThicknessFailure(const PropertyContext& context, const Target& property, int points);
/// From the material's NUMINT, into its /FAIL/TAB1 and /FAIL/GENE1.
void SetDamageThicknessFailure(const PropertyContext& context, int points);

// ---- After all parts

/// Gives each copy of a part of discrete elements that a force scale asks for (the element pass
/// makes them) the part's property and a copy of its law whose stiffnesses, dampings and scales of
/// force curves the factor scales.
void GiveScaledSpringsTheirLaws(Conversion& conversion);
/// A /DEF_SOLID when the model has solid or void properties.
void CreateDefSolid(Conversion& conversion);
/// Links each *PART_SENSOR's sensor to the property of its part, which gets a copy of its own if
/// other parts share it.
void ConvertPartSensors(Conversion& conversion);

/// A /PROP/TYPE23 whose part's /MAT/LAW108 takes the spring's stiffness, damping and curves.
Target ConvertDiscreteProperty(const PropertyContext& context);

/// A new entity of the same keyword with all the values of `entity`.
Target CopyEntity(Conversion& conversion, const Target& entity, std::string_view title,
                  uint32_t id);

/// Whether the keyword of the entity has the attribute.
bool Accepts(const Target& entity, std::string_view name);

}  // namespace quarion::sdiD2Q
