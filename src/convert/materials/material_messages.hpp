#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "convert/core/conversion.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/part_references.hpp"

// Messages about the materials and sections of one card; each takes its keyword, id and title, and
// some values after them.

namespace quarion::sdiD2Q {

inline constexpr Message kViscoelasticWithoutRelaxation{3, MessageLevel::kError, true};
inline constexpr Message kSeatbeltLoadingTable{27, MessageLevel::kWarning, true};
/// A belt's mass per unit length that the shell law takes as its density: the material's name, its
/// field, the value, the law and the part.
inline constexpr Message kBeltMassAsDensity{312, MessageLevel::kError, true};
inline constexpr Message kRubberNegativePoissonRatio{28, MessageLevel::kWarning, true};
inline constexpr Message kFailureFormNotConverted{30, MessageLevel::kWarning, true};
inline constexpr Message kPlainSpotWeld{32, MessageLevel::kWarning, true};
/// And the part and its section's keyword: a material whose law the part's elements cannot take
/// leaves the parts of that section without a material.
inline constexpr Message kNoLawForSection{70, MessageLevel::kError, true};
/// And the exponent, or the rule of hardening that no law follows.
inline constexpr Message kBarlatExponentNot3{44, MessageLevel::kError, true};
/// And what could not be computed: an attribute, or a curve by its title.
inline constexpr Message kNotComputable{55, MessageLevel::kError};
/// The same for a curve that the entity is converted without.
inline constexpr Message kCurveNotComputable{55, MessageLevel::kError, true};
/// And the number of point cards and NIP.
inline constexpr Message kRuleIncomplete{56, MessageLevel::kError};

/// Tells that the material makes no law for `part`, whose elements its laws are not
/// made for: the part is converted without a material. Counted with the other materials of its
/// keyword (`Conversion::TellCounted`).
inline void ReportNoLawForSection(Conversion& conversion, const Source& material,
                                  const Source& part, const Source& section) {
  // Not of the material as a whole: where another part takes a law of it, the census still tells
  // what that law leaves out.
  // Beams of one keyword are of many kinds: their formulation says which.
  std::string named = section ? section.keyword() : std::string("none");
  if (section && section.base_keyword() == "*SECTION_BEAM")
    named += " of ELFORM " + std::to_string(section.Int(Maybe("LSD_ELFORM")));
  if (const uint32_t property = section ? 0 : BlockPropertyOfPart(conversion, part))
    named = "the block deck's property " +
            std::string(conversion.FindTarget("/PROP", property).keyword()) + " " +
            std::to_string(property);
  // Once for the materials of its keyword on sections of one kind, each part in the roll.
  const int64_t part_id = ShownId(part.id());
  // Told when the passes end: the part's check of what made nothing for it knows it now.
  conversion.NoteIdTold(material, part_id);
  conversion.TellCounted(
      kNoLawForSection, material,
      {.cause = "of part " + std::to_string(part_id) + ", whose section is " + named,
       .whom = {},
       .field = {},
       .tell =
           [&conversion, material, part_id, named](const std::string&) {
             conversion.ReportOn(material, kNoLawForSection, EntityName(material), part_id, named);
           },
       .topic = named,
       .marks_used = false});
  // Where no part takes a law of it, the material was not converted.
  conversion.log.MarkToldUnlessUsed(material.GetHandle());
}

/// Tells that the material is not converted (200001): once for the materials of its keyword that
/// are not, at the deck's first, counted with the others (`Conversion::TellCounted`).
inline void TellMaterialNotConverted(Conversion& conversion, const Source& material) {
  conversion.TellCounted(
      kNotConverted, material,
      {.cause = {}, .whom = {}, .field = {}, .tell = [&conversion, material](const std::string&) {
         conversion.ReportAbout(kNotConverted, material);
       }});
}

/// Tells that `what`, computed from the values of `card`, is no number: once for the card,
/// however many parts convert it, counted with the other cards of its keyword that fail so
/// (`Conversion::TellCounted`), each of which names its own `what`.
inline void ReportNotComputable(Conversion& conversion, const Source& card, std::string_view what) {
  conversion.TellCounted(
      kNotComputable, card,
      {.cause = std::string(what),
       .whom = {},
       .field = {},
       .tell = [&conversion, card, what = std::string(what)](
                   const std::string&) { conversion.ReportAbout(kNotComputable, card, what); },
       .topic = std::string(what)});
}

/// Tells that the curve `title`, computed from the values of `card`, has points that are no
/// numbers: `card` is converted without it.
inline void ReportCurveNotComputable(Conversion& conversion, const Source& card,
                                     std::string_view title) {
  conversion.ReportAbout(kCurveNotComputable, card, "the curve " + std::string(title));
}

/// Whether `value`, computed from the values of `card`, is a number. One that is not, such as a
/// modulus over a Poisson's ratio of -1, is reported with `what` it was to be.
inline bool IsComputable(Conversion& conversion, const Source& card, std::string_view what,
                         double value) {
  if (std::isfinite(value)) return true;
  ReportNotComputable(conversion, card, what);
  return false;
}

/// The plastic strain at failure of a spot weld material. The card of failure by stresses of its
/// damage form gives one of its own, which then counts; another that the weld's second card gives
/// is told.
inline double WeldFailureStrain(Conversion& conversion, const Source& weld) {
  const double strain = weld.Real("EFAIL"), by_stresses = weld.Real(Maybe("DAMAGE_EFAIL"));
  if (by_stresses == 0) return strain;
  if (strain != 0 && strain != by_stresses) conversion.TellFieldNotConverted(weld, "EFAIL");
  return by_stresses;
}

}  // namespace quarion::sdiD2Q
