#include "convert/core/field_census.hpp"
#include "convert/materials/add_ons.hpp"
#include "convert/materials/law_cards.hpp"

namespace quarion::sdiD2Q {

void WriteDamageEvolution(Conversion& conversion, const Target& failure, const Source& card) {
  using namespace dimension;
  if (card.Get<bool>(Key("ECRIT_IS_CURVE"))) {
    ReferToCurve(failure, "INST_ID", card, "ECRIT_CURVE");
  } else {
    failure.Copy(card, "ECRIT", "ECRIT");
  }
  failure.Copy(card, {{"DMGEXP", "N"}, {"DCRIT", "DCRIT"}});
  if (card.Get<bool>(Key("FADEXP_IS_CURVE"))) {
    // The fading exponent by element size.
    ReferToCurveOf(conversion, failure, "FCT_EXP", card, "FADEXP_CURVE", kLength, kNone);
  } else {
    failure.Copy(card, "FADEXP", "EXP");
  }
  // The factors of the failure strain by element size, and by the strain rate.
  ReferToCurveOf(conversion, failure, "TAB_EL", card, "LCREGD", kLength, kNone);
  ReferToRateFactors(conversion, failure, "FCT_SR", card, Maybe("LCSRS"));
  failure.Copy(card,
               {{Maybe("REFSZ"), "EL_REF"}, {Maybe("SHRF"), "SHRF"}, {Maybe("BIAXF"), "BIAXF"}});
}

/// Each law of the material gets a card of its own, whose share of the thickness follows the
/// section of the first part on that law.
void ConvertAddDamageGissmo(AddOnContext& context) {
  for (const Source& card : context.conversion.Sources("*MAT_ADD_DAMAGE_GISSMO")) {
    // The walk also gives _STOCHASTIC, whose scatter the block law cannot hold.
    if (card.base_keyword() != "*MAT_ADD_DAMAGE_GISSMO") continue;
    for (const Target& law : context.LawsOf(card.Ref("MID"))) {
      const Target failure = context.NewFailure("/FAIL/TAB2", card, law);
      const ShellFailure shell = ShellFailure::Of(context.conversion, context.PartOf(law));
      double failed_points = card.Real("NUMFIP");
      if (shell.found && context.has_shells) {
        if (failed_points == 0) failed_points = 1;
        if (!shell.IsMultiPoint()) {
          if (!shell.IsByVolume()) failure.Set("PTHICKFAIL", shell.ThicknessShare(failed_points));
        } else if (failed_points < 0) {
          failure.Set("PTHICKFAIL", ShellFailure::PercentShare(failed_points));
        } else if (GivesValue(card, "NUMFIP")) {
          // On several points in the plane the card's VOLFRAC holds the share of the volume, and
          // a count of points is no share of the thickness.
          context.conversion.TellFieldNotConverted(card, "NUMFIP");
        }
      }
      // A thick shell is a solid of the block model, whose points are LS-DYNA's.
      if (shell.found && (context.has_solids || shell.is_thick_shell) && failed_points > 0) {
        failure.Copy(card, "NUMFIP", "FAILIP");
      } else if (failed_points < 0 && !context.has_shells) {
        // A percentage of the layers, which the card's FAILIP of solids cannot hold.
        context.conversion.TellFieldNotConverted(card, "NUMFIP");
      }
      ReferToCurve(failure, "EPSF_ID", card, "LCSDG");
      WriteDamageEvolution(context.conversion, failure, card);
      ReferToCurve(failure, "FCT_DLIM", card, "LCDLIM");
      failure.Copy(card, "VOLFRAC", "VOLFRAC");
    }
  }
}

}  // namespace quarion::sdiD2Q
