#pragma once

#include <boost/unordered/unordered_flat_map.hpp>

#include <optional>
#include <vector>

#include "convert/materials/material_context.hpp"

// The cards that add failure and thermal behaviour to a material of the deck, and go to every law
// that the part loop made of it.

namespace quarion::sdiD2Q {

/// What the conversions of the add-on cards need of the part loop.
class AddOnContext {
 public:
  /// `first_parts` gives, by the id of a law, the first part that refers to it.
  AddOnContext(Conversion& conversion, FailureCounter& failures,
               boost::unordered_flat_map<uint32_t, Source> first_parts);

  /// The laws made of `material`, in the order made; none when it was not converted.
  std::vector<Target> LawsOf(const Source& material) const;
  /// Invalid for a law that only the plies of composite parts have.
  Source PartOf(const Target& law) const;
  /// A failure card of `law`, numbered by the pass, titled and logged after `card`.
  Target NewFailure(std::string_view keyword, const Source& card, const Target& law);

  Conversion& conversion;
  FailureCounter& failures;
  /// Whether the deck has elements of that kind at all, which decides how a criterion on
  /// integration points is read.
  const bool has_shells;
  const bool has_solids;

 private:
  boost::unordered_flat_map<uint32_t, Source> first_parts_;
};

void ConvertAddErosion(AddOnContext& context);
void ConvertAddDamageDiem(AddOnContext& context);
void ConvertAddThermalExpansion(AddOnContext& context);
void ConvertAddDamageGissmo(AddOnContext& context);

/// Refers to the function that the curve of a reference became; nothing when it names none. For a
/// curve of no dimension, which a block function of other units gives as it stands; one of a
/// dimension takes `ReferToCurveOf`.
void ReferToCurve(const Target& card, const Key& to, const Source& source, const Key& from);

/// The damage, fading and regularisation of a /FAIL/TAB2, from a card with the names of the GISSMO
/// card: the damage card itself, or an erosion card that asks for the same damage.
void WriteDamageEvolution(Conversion& conversion, const Target& failure, const Source& card);

/// How many of the `asked` damage criteria of `card` the deck holds: a card cut short by the
/// next keyword has fewer rows than it announced.
size_t CriteriaRead(const Source& card, int64_t asked);

/// Row `i` of a /FAIL/INIEVO from the criterion of that row of `card`: how damage starts, how it
/// grows and how it combines with the other criteria. Cards with the names of the damage card: the
/// damage card itself, or an erosion card that asks for its criteria.
void WriteDamageCriterion(Conversion& conversion, const Target& damage, const Source& card,
                          size_t i);
/// Tells each code of initiation, evolution and combination of the first `criteria` rows of
/// `card` that the block card has no kind for, once a field; with `with_shear_check`, also the
/// choice of where shear is checked (P4), which only the damage card has.
void TellCriterionCodesNotTaken(Conversion& conversion, const Source& card, size_t criteria,
                                bool with_shear_check);

/// How many integration points of a shell must fail, as the section of a part has them.
struct ShellFailure {
  /// Of the section of `part`, or of the block deck's shell property that it names; `found` is
  /// false for a part that is invalid.
  static ShellFailure Of(Conversion& conversion, const Source& part);

  /// Formulations with several points in the plane, where a share of the thickness is counted.
  bool IsMultiPoint() const;
  /// Formulations whose failure is a share of the volume.
  bool IsByVolume() const { return formulation == 23 || formulation == 24; }
  /// The share of the thickness that a percentage (-100 to 0) or a percentage past 100 (below
  /// -100) of the points stands for.
  static double PercentShare(double failed_points);
  /// The share of the thickness that holds `failed_points` points of `points` through it, or
  /// their percentage as above; 0 for fewer than two points, and for more than 7.
  double ThicknessShare(double failed_points) const;
  /// The share of a thick shell's points that a percentage of its layers (-100 to 0) stands for:
  /// LS-DYNA counts whole layers, as a shell's points through the thickness are counted, of
  /// `points` (two for a blank NIP); below -100, a percentage of the points, that share of them.
  double LayerShare(double failed_points) const;
  /// The share of a thick shell's points that `failed_points` stands for: a count of LS-DYNA's
  /// points, of all its layers' (four in the plane of its formulations of 2 by 2, one of the
  /// others), or a percentage of the layers as `LayerShare`.
  double PointShare(double failed_points) const;

  /// How many points through the thickness `failed_points` stands for, of `layers`: the count
  /// itself, or as many as its percentage reaches.
  static double FailedLayers(double failed_points, int layers);

  bool found = false;
  int formulation = 0;
  int points = 0;
  /// A thick shell's section, whose layers a percentage counts as a shell's do.
  bool is_thick_shell = false;
};

}  // namespace quarion::sdiD2Q
