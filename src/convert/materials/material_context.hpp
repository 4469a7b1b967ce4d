#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/core/part_references.hpp"

namespace quarion::sdiD2Q {

/// Numbers the failure cards of one material pass 1, 2, 3, ... in the order in which they are
/// made, passing over every id that a failure card already holds, whether it came from the block
/// deck or from a converter that numbers its cards itself.
class FailureCounter {
 public:
  explicit FailureCounter(Conversion& conversion) : conversion_(conversion) {}

  uint32_t Next();

 private:
  Conversion& conversion_;
  uint32_t next_ = 1;
};

/// The Maxwell springs of a material pass that the block spring law makes of no force, told once
/// for each keyword at the deck's first, with the values it loses, and the others by id and line:
/// a deck of many such springs reads one message.
class SpringsOfNoForce {
 public:
  /// `material` makes `law` of no force for `part`, and loses `lost` ("K0 1000 and KI 10"). A
  /// material noted already is not noted again.
  void Note(const Source& material, const Target& law, const Source& part, std::string lost);
  void Tell(Conversion& conversion) const;

 private:
  struct Spring {
    Source material;
    std::string law;
    std::string part;
    std::string lost;
  };
  std::vector<Spring> springs_;
};

/// The fields of the materials that their laws have no place for, told once for each keyword and
/// field however many materials give them.
class UnconvertedFields {
 public:
  explicit UnconvertedFields(Conversion& conversion) : conversion_(conversion) {}

  /// Tells each of `fields` that `material` gives a value other than its default.
  void TellGiven(const Source& material, std::initializer_list<std::string_view> fields);
  /// Once for each keyword and field however many materials give it; a field that a later pass
  /// takes for the parts of the material is no longer told (`Conversion::FinishToldFields`).
  void Tell(const Source& material, std::string_view field);

 private:
  Conversion& conversion_;
};

/// What the converter of one material law is told. It makes its law through `NewMaterial`, or none.
class MaterialContext {
 public:
  /// Without `unconverted`, the fields that the law has no place for are told for this material.
  MaterialContext(Conversion& conversion, FailureCounter& failures, const Source& material,
                  const Source& part, bool is_shared, UnconvertedFields* unconverted = nullptr);

  /// With the title of the LS-DYNA material, and logged. It also has the id, unless other sections
  /// still wait for the material.
  Target NewMaterial(std::string_view keyword) {
    return law = conversion.Convert(material_, keyword, LawId());
  }
  uint32_t LawId() const;

  /// Tells that `field` of the material is not converted, by the name of its column on the card.
  void TellNotConverted(std::string_view field) { unconverted.Tell(material_, field); }
  /// The same, when the material gives `attribute` a value other than its default; `field` is its
  /// column when it has another name.
  void TellIfGiven(std::string_view attribute, std::string_view field = {});
  /// Whether the material gives frequency-independent damping: a spring of modulus G in series
  /// with a slider that slips at the stress SIGF. Either alone damps nothing, and is then taken as
  /// without effect.
  bool GivesFrequencyIndependentDamping();
  /// The same for a law that has no place for the damping: the damping given is told as not
  /// converted, and either field alone is no loss.
  void TellFrequencyIndependentDamping() {
    if (GivesFrequencyIndependentDamping()) {
      TellNotConverted("G");
      TellNotConverted("SIGF");
    }
  }

  /// A failure card of `law`, numbered by the pass and logged as made from the material.
  Target NewFailure(std::string_view keyword, std::string_view title);

  Conversion& conversion;
  FailureCounter& failures;
  UnconvertedFields own_unconverted;
  UnconvertedFields& unconverted;
  /// The first part with this pair of material and section; the section and the equation of state
  /// are invalid where it has none.
  const Source part;
  const Source section;
  /// The keyword of the block deck's property ("/PROP/TYPE3") that the part's SECID names where
  /// the deck has no section of the id; empty otherwise. A law that LS-DYNA chooses by the
  /// section's element kind is chosen by the property's kind.
  const std::string block_property;
  /// The kind of that property; of `BlockElements::kOther` where there is none.
  const BlockPropertyKind block_kind;
  const Source eos;
  /// Whether the part's EOSID names an equation of state of the block deck where the deck has none
  /// of the id: the law is made as for one of the deck, and takes a copy of it.
  const bool has_block_eos;
  /// The LS-DYNA material number; 0 for a keyword that has none.
  const int number;
  /// Where the pass tells its Maxwell springs together; null where each is told at once.
  SpringsOfNoForce* springs_of_no_force = nullptr;
  /// What the part is to refer to.
  Target law;
  /// Whether other sections wait for a law of their own.
  bool is_shared;

 private:
  const Source material_;
};

using MaterialConverter = void (*)(const Source& material, MaterialContext& context);

/// Whether the part's elements are beams of a beam formulation: those of a *SECTION_BEAM, or of
/// the block deck's beam or truss property (/PROP/TYPE3, /PROP/TYPE18, /PROP/TYPE2) that its SECID
/// names.
bool IsBeamPart(const MaterialContext& context);

/// Whether the elements of the section take a material's full three-dimensional stress: solids,
/// and thick shells of the formulations 3, 5 and 7. Shells and the other thick shells take it in
/// their plane, and LS-DYNA reads some cards otherwise for them.
bool TakesSolidStress(const Source& section);
/// The same for the part's section, or for the block deck's property that it names: a solid
/// property takes the full stress, a thick-shell one, which gives no LS-DYNA formulation, is read
/// as LS-DYNA's default thick shell (ELFORM 1), in its plane.
bool TakesSolidStress(const MaterialContext& context);

/// The number on which a material is dispatched: that of its keyword up to "_TITLE". A numbered
/// form ("*MAT_024", "*MAT_001_FLUID") counts as the named form of its number with the same
/// options, or as its number where that form is not listed.
int MaterialNumber(std::string_view keyword);

}  // namespace quarion::sdiD2Q
