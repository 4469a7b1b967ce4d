#include "convert/core/field_census.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The card's anisotropy fields mean one thing on shells and another on solids: R00, R45, R90
/// are Lankford ratios and S11, S22, S33, S12 ratios of yield stresses on shells, while on solids
/// the same columns hold Hill's constants F, G, H and L, M, N (S12 is of shells alone).
enum class Reading { kNone, kShell, kSolid };

/// As the elements of the law's section read the card: a thick shell of a formulation with the
/// full stress of a solid reads it as a solid does, the others as a shell; a block deck's property
/// as its kind (`TakesSolidStress`). A section of another kind, which this law does not serve,
/// takes whatever kind the model holds, shells first.
Reading ReadingOf(const MaterialContext& context) {
  const Source& section = context.section;
  if (TakesSolidStress(context)) return Reading::kSolid;
  const std::string_view keyword = section ? section.base_keyword() : std::string_view();
  if (keyword.starts_with("*SECTION_SHELL") || keyword.starts_with("*SECTION_TSHELL") ||
      context.block_kind.elements == BlockElements::kShells ||
      context.block_kind.elements == BlockElements::kThickShells)
    return Reading::kShell;
  // Only whether the model has any such element matters, which needs no count.
  if (!context.conversion.Sources("*ELEMENT_SHELL").empty()) return Reading::kShell;
  if (!context.conversion.Sources("*ELEMENT_SOLID").empty()) return Reading::kSolid;
  return Reading::kNone;
}

/// The Hill criterion takes its form from what the card gives and from how the law's elements
/// read it.
enum class Criterion { kNone, kStressRatios, kConstants, kLankford };

Criterion CriterionOf(const Source& material, Reading reading) {
  if (reading == Reading::kSolid) return Criterion::kConstants;
  if (reading == Reading::kNone) return Criterion::kNone;
  const double r00 = material.Real("R00");
  const double r45 = material.Real("R45");
  const double r90 = material.Real("R90");
  const bool no_ratios = r00 == 0 && r45 == 0 && r90 == 0;
  const bool any_stress_ratio = material.Real("S11") != 0 || material.Real("S22") != 0 ||
                                material.Real("S33") != 0 || material.Real("S12") != 0;
  if (no_ratios && any_stress_ratio) return Criterion::kStressRatios;
  if (r00 != 0 && r45 != 0 && r90 != 0 && !(r00 == 1 && r45 == 1 && r90 == 1)) {
    return Criterion::kLankford;
  }
  return Criterion::kNone;
}

/// Writes the clauses one row after the other and counts them.
class Clauses {
 public:
  explicit Clauses(const Target& law) : law_(law) {}

  size_t Begin(const char* type) {
    law_.Set(At("KEY_type", row_), std::string(type));
    return row_++;
  }
  void CopyAt(const Source& material, size_t row, std::initializer_list<Target::Mapping> pairs) {
    for (const auto& [from, to] : pairs) law_.Copy(material, from, At(to, row));
  }
  size_t count() const { return row_; }

 private:
  const Target& law_;
  size_t row_ = 0;
};

}  // namespace

/// Number 157. A modular law: a hardening clause, the anisotropic elasticity and a Hill criterion,
/// with Tsai-Wu or Tsai-Hill failure on request.
void ConvertAnisotropicElasticPlastic(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW131").Copy(material, "RHO", "RHO");
  if (!law) return;
  Conversion& conversion = context.conversion;

  Clauses clauses(law);
  // A hardening curve that neither deck has leaves Voce's hardening.
  const Source curve = CurveOrTold(context, material, "LCSS");
  const BlockFunction block = BlockFunctionNamed(conversion, material, "LCSS");
  if (curve || block) {
    const size_t row = clauses.Begin("HARD_TAB");
    // A table by strain rate is the tabulated hardening too, whose rate formulation acts on it. A
    // function of the block deck holds the factors of its /MOVE_FUNCT: it serves as it stands, or
    // of an import of other units as a copy of its stresses in the deck's units.
    // A table of rows of a block deck of other units is the law's own, in the deck's units.
    law.Refer("TAB_ID", curve.Has("TABLE") ? "/TABLE" : "/FUNCT",
              curve.Has("TABLE") ? TableInDeckUnitsId(conversion, material, "LCSS", curve,
                                                      dimension::kStress)
              : curve            ? curve.id()
                                 : InDeckUnitsId(conversion, material, "LCSS", block,
                                                 dimension::kNone, dimension::kStress))
        .Set(At("SRATE_VFLAG", row), TruncateToInt(material.Real("MATL251_VP")));
  } else if (material.Real("SIGY") > 0) {
    clauses.CopyAt(material, clauses.Begin("HARD_VOCE"),
                   {{"QR1", "Q1"}, {"QR2", "Q2"}, {"CR1", "B1"}, {"CR2", "B2"}, {"SIGY", "R0"}});
  }
  clauses.CopyAt(material, clauses.Begin("ELAS_ANISOTROPIC"),
                 {{"C11", "C11"},
                  {"C12", "C12"},
                  {"C13", "C13"},
                  {"C22", "C22"},
                  {"C23", "C23"},
                  {"C33", "C33"},
                  {"C44", "C44"},
                  {"C55", "C55"},
                  {"C66", "C66"}});
  switch (CriterionOf(material, ReadingOf(context))) {
    case Criterion::kStressRatios:
      clauses.CopyAt(material, clauses.Begin("CRIT_HILL_1"),
                     {{"S11", "R11"}, {"S22", "R22"}, {"S33", "R33"}, {"S12", "R12"}});
      break;
    case Criterion::kConstants: {
      // The card's anisotropy fields hold Hill's constants on solids; blank ones are isotropic.
      // S12 has no place among them.
      TakeAsWithoutEffect(material, {"S12"});
      const size_t row = clauses.Begin("CRIT_HILL_2");
      law.Set({{At("F", row), material.RealOr("F", 0.5)},
               {At("G", row), material.RealOr("G", 0.5)},
               {At("H", row), material.RealOr("H", 0.5)},
               {At("L", row), material.RealOr("L", 1.5)},
               {At("M", row), material.RealOr("M", 1.5)},
               {At("N", row), material.RealOr("N", 1.5)}});
      break;
    }
    case Criterion::kLankford:
      clauses.CopyAt(material, clauses.Begin("CRIT_HILL_3"),
                     {{"R00", "r00"}, {"R45", "r45"}, {"R90", "r90"}});
      // The Lankford ratios take the place of the ratios of yield stresses.
      TakeAsWithoutEffect(material, {"S11", "S22", "S33", "S12"});
      break;
    case Criterion::kNone:
      break;
  }
  law.SetCount("clausesmax", clauses.count());

  const double extra = material.Real("EXTRA");
  // 0 and 3 ask for no failure; any value other than these and the two criteria is none of the
  // card's.
  if (extra != 0 && extra != 1 && extra != 2 && extra != 3)
    conversion.TellFieldNotConverted(material, "EXTRA");
  if (extra == 1) {
    context.NewFailure("/FAIL/TSAIWU", material.title())
        .Copy(material, {{"XT", "SIGMA_1T"},
                         {"YT", "SIGMA_2T"},
                         {"XC", "SIGMA_1C"},
                         {"YC", "SIGMA_2C"},
                         {"SXY", "SIGMA_12"}})
        .Compute(material, "-2.0*FF12", "ALPHA")
        .Set({{"IFAIL_SH", 2}, {"IFAIL_SO", 2}});
  } else if (extra == 2) {
    context.NewFailure("/FAIL/TSAIHILL", material.title())
        .Copy(material, {{"XT", "X11"}, {"YT", "X22"}, {"SXY", "S12"}})
        .Set({{"IFAIL_SH", 2}, {"IFAIL_SO", 2}});
    // The block criterion has one strength along each direction, the one in tension.
    context.TellIfGiven("XC");
    context.TellIfGiven("YC");
  }
  // Both block criteria are of the plane of directions 1 and 2 alone, and fail a point as it is.
  if (extra == 1 || extra == 2) {
    for (const char* field : {"ZT", "ZC", "SYZ", "SZX", "FF23", "FF31", "NCFAIL"})
      context.TellIfGiven(field);
  }
}

}  // namespace quarion::sdiD2Q
