#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/text/numbers.hpp"

#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/materials/add_ons.hpp"
#include "convert/materials/law_cards.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr int kDamageOfGissmo = 1;

/// The cards of one erosion card for one of its material's laws.
class Erosion {
 public:
  Erosion(AddOnContext& context, const Source& card, const Target& law)
      : context_(context),
        card_(card),
        law_(law),
        shell_(ShellFailure::Of(context.conversion, context.PartOf(law))),
        // A 0 reads as the blank, LS-DYNA's one point.
        failed_points_(card.Get<double>(Key("NUMFIP"), 1.0)),
        excluded_(card.Real("EXCL")) {}

  void WriteDamage() {
    const Target failure = context_.NewFailure("/FAIL/TAB2", card_, law_);
    if (!shell_.found) return;
    WriteShellShares(failure, "VOLFRAC", "PTHICKFAIL");
    // A thick shell is a solid of the block model, of LS-DYNA's points in the plane and through
    // the thickness: it counts them as they are, and a percentage of its layers is their share.
    if ((context_.has_solids || shell_.is_thick_shell) && failed_points_ > 0) {
      failure.Set("FAILIP", failed_points_);
    } else if (shell_.is_thick_shell) {
      failure.Set("VOLFRAC", shell_.PointShare(failed_points_));
    }
    ReferToCurve(failure, "EPSF_ID", card_, "LCSDG");
    WriteDamageEvolution(context_.conversion, failure, card_);
  }

  /// Damage by the initiation and evolution criteria that follow the card, one row each; all
  /// take the card's regularisation by element size.
  void WriteCriteriaDamage(size_t criteria) {
    const Target damage =
        context_.NewFailure("/FAIL/INIEVO", card_, law_).SetCount("NINIEVO", criteria);
    if (shell_.found) {
      WriteShellShares(damage, "VOLFRAC", "PTHICKFAIL");
      if ((context_.has_solids || shell_.is_thick_shell) && failed_points_ > 0) {
        damage.Set("FAILIP", TruncateToInt(failed_points_));
      } else if (shell_.is_thick_shell && !context_.has_shells) {
        // A percentage of the layers, which the card's FAILIP of solids cannot hold.
        context_.conversion.TellFieldNotConverted(card_, "NUMFIP");
      }
    }
    for (size_t i = 0; i < criteria; ++i) {
      ReferToCurveOf(context_.conversion, damage, At("TAB_EL", i), card_, "LCREGD",
                     dimension::kLength, dimension::kNone);
      WriteDamageCriterion(context_.conversion, damage, card_, i);
    }
  }

  /// All criteria on one card; `others` are met by cards written before it. A criterion that
  /// the deck sets to EXCL is off, which the block card says by leaving it out.
  void WriteCriteria(int others) {
    const Target failure = context_.NewFailure("/FAIL/GENE1", card_, law_);
    CopyCriteria(failure, {{"MXPRES", "Pmax"}, {"MNEPS", "Eps_min"}});
    if (const double strain = card_.Real("EFFEPS"); IsExcluded("EFFEPS")) {
      // Off, whatever its sign.
    } else if (strain < 0) {
      failure.Set("Eps_eff", -strain);
    } else {
      failure.Copy(card_, "EFFEPS", "Eps_eff");
    }
    CopyCriteria(failure, {{"VOLEPS", "Eps_vol"}});
    WritePointShares(failure);
    if (others == 0) {
      failure.Copy(card_, "NCS", "NCS");
    } else {
      failure.Compute(card_, "(NCS-1)", "NCS");
    }
    CopyCriteria(failure, {{"MNPRES", "Pmin"}, {"SIGP1", "SigP1_max"}});
    if (card_.Get<bool>(Key("SIGVM_IS_CURVE"))) {
      // The stress by the strain rate.
      ReferToCurveOf(context_.conversion, failure, "fct_IDsm", card_, "SIGVM_CURVE",
                     dimension::kRate, dimension::kStress);
    } else {
      CopyCriteria(failure, {{"SIGVM", "Sig_max"}});
    }
    if (card_.Get<bool>(Key("MXEPS_IS_CURVE"))) {
      ReferToCurveOf(context_.conversion, failure, "fct_IDps", card_, "MXEPS_CURVE",
                     dimension::kRate, dimension::kNone);
    } else {
      CopyCriteria(failure, {{"MXEPS", "Eps_max"}});
    }
    CopyCriteria(failure, {{"EPSSH", "Eps_s"}, {"SIGTH", "Sigr"}, {"IMPULSE", "K"}});
    if (card_.Real("FAILTM") > 0 && !IsExcluded("FAILTM")) {
      failure.Copy(card_, "FAILTM", "Time_max");
    }
    ReferToCurveOf(context_.conversion, failure, "fct_IDel", card_, "LCREGD", dimension::kLength,
                   dimension::kNone);
    const Source limit = card_.Ref("LCFLD");
    if (IsTableOfNoCurve(context_.conversion, limit)) {
      // Not made: the failure goes without its forming limit.
      context_.conversion.missing_cards.NoteField(context_.conversion, card_, "table", limit.id(),
                                                  "LCFLD");
    } else if (limit.keyword().starts_with("*DEFINE_TABLE")) {
      failure.Refer("tab_IDfld", "/TABLE/1", limit.id())
          .Set({{"Itab", 1}, {"Istrain", 1}, {"Ismooth", 1}});
    } else if (limit.keyword().starts_with("*DEFINE_CURVE") ||
               BlockFunctionNamed(context_.conversion, card_, "LCFLD")) {
      // A forming limit of one curve, in the deck's percents, is not taken: a function of the
      // block deck is one curve too.
      context_.conversion.TellFieldNotConverted(card_, "LCFLD");
    }
    failure.Copy(card_, "NSFF", "Nstep");
    CopyCriteria(failure, {{"EPSTHIN", "Thinning"}});
    // The strain limits by element size.
    for (const auto& [to, from] :
         {std::pair{"fct_IDg12", "LCEPS12"}, std::pair{"fct_IDg13", "LCEPS13"},
          std::pair{"fct_IDe1c", "LCEPSMX"}}) {
      ReferToCurveOf(context_.conversion, failure, to, card_, from, dimension::kLength,
                     dimension::kNone);
    }
    CopyCriteria(failure, {{"MXTMP", "Temp_max"}, {"DTMIN", "dtmin"}});
  }

 private:
  /// Whether the deck switches the criterion off by setting it to EXCL; an EXCL of 0 excludes
  /// nothing, since 0 already leaves a criterion out.
  bool IsExcluded(const Key& criterion) const {
    return excluded_ != 0 && card_.Real(criterion) == excluded_;
  }

  void CopyCriteria(const Target& failure, std::initializer_list<Target::Mapping> criteria) const {
    for (const Target::Mapping& criterion : criteria) {
      if (!IsExcluded(criterion.from)) failure.Copy(card_, criterion.from, criterion.to);
    }
  }

  /// The share of a shell's points or thickness that must fail, where the deck has shells.
  void WriteShellShares(const Target& failure, const Key& volume, const Key& thickness) const {
    if (!context_.has_shells) return;
    if (shell_.IsMultiPoint()) {
      if (failed_points_ > 0 && shell_.points > 0) {
        failure.Set(volume, std::abs(failed_points_) / (4 * shell_.points));
      } else if (failed_points_ < 0) {
        failure.Set(thickness, ShellFailure::PercentShare(failed_points_));
      }
    } else if (shell_.IsByVolume()) {
      failure.Copy(card_, "VOLFRAC", volume);
    } else {
      failure.Set(thickness, shell_.ThicknessShare(failed_points_));
    }
  }

  /// Of the section of the first part on the law; solids decide where the deck has them, and so
  /// do thick shells, which are solids of the block model, where the deck has no other.
  void WritePointShares(const Target& failure) const {
    if (!shell_.found) return;
    WriteShellShares(failure, "Volfrac", "Pthickfail");
    if (context_.has_solids || shell_.is_thick_shell) {
      const int formulation = shell_.formulation;
      if (shell_.is_thick_shell) {
        // A count of LS-DYNA's points, of all its layers; a percentage of the layers fails the
        // share of the element that its whole layers are.
        failure.Set("Volfrac", shell_.PointShare(failed_points_));
      } else if (formulation == 2 || formulation == 3) {
        // Of the eight points, more than all fail them all.
        failure.Set("Volfrac", std::min(1.0, std::abs(failed_points_) * 0.125));
      } else if (formulation >= 24 && formulation <= 29) {
        failure.Copy(card_, "VOLFRAC", "Volfrac");
      } else {
        failure.Set("Volfrac", 0.5);
      }
    }
  }

  AddOnContext& context_;
  const Source& card_;
  const Target& law_;
  const ShellFailure shell_;
  double failed_points_;
  const double excluded_;
};

}  // namespace

void ConvertAddErosion(AddOnContext& context) {
  for (const Source& card : context.conversion.Sources("*MAT_ADD_EROSION")) {
    // The walk also gives _OLD, whose cards are laid out otherwise.
    if (card.base_keyword() != "*MAT_ADD_EROSION") continue;
    // It adds to the material it names, and LS-DYNA gives MID no default.
    if (card.Id("MID") == 0 && !card.Ref("MID")) {
      const std::string cause =
          DeckFieldName(card, "MID") + " is blank, and the erosion adds to the material it names";
      context.conversion.missing_cards.NoteCause(context.conversion, card, cause, cause, "MID");
      continue;
    }
    const std::vector<Target> laws = context.LawsOf(card.Ref("MID"));
    const int damage = card.Int("IDAM");
    const double criteria = card.Real("NCS");
    // A damage model meets one of the criteria; the others stay on a card of their own.
    const bool has_damage = damage == kDamageOfGissmo || damage < 0;
    if (damage > kDamageOfGissmo) {
      context.conversion.missing_cards.NoteBecauseAt(
          context.conversion, card, "IDAM",
          "IDAM %d is no damage model that the conversion takes: 0 none, 1 a damage of its own, "
          "or a negative count of damage criteria",
          damage);
      continue;
    }
    if (has_damage && criteria != 0 && !(criteria >= 1)) {
      context.conversion.missing_cards.NoteBecauseAt(
          context.conversion, card, "NCS",
          "NCS %g, beside the damage model of IDAM %d, is no count of the criteria that fail it",
          criteria, damage);
      continue;
    }
    const size_t damage_criteria = damage < 0 ? CriteriaRead(card, -int64_t{damage}) : 0;
    if (!laws.empty()) {
      TellCriterionCodesNotTaken(context.conversion, card, damage_criteria, false);
    }
    for (const Target& law : laws) {
      context.conversion.log.MarkUsed(card.GetHandle());
      Erosion erosion(context, card, law);
      if (damage == kDamageOfGissmo) erosion.WriteDamage();
      if (damage < 0) erosion.WriteCriteriaDamage(damage_criteria);
      if (!has_damage || criteria > 1) erosion.WriteCriteria(has_damage ? 1 : 0);
    }
  }
}

}  // namespace quarion::sdiD2Q
