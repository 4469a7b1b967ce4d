#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/materials/add_ons.hpp"
#include "convert/materials/law_cards.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A curve or a table of the deck that the field `from` of `deck_card` names, under the keyword of
/// the block format that it became. A table of no curve is not made: told, and nothing written.
/// A curve's abscissae are of the dimension `x`, its ordinates of none; the values of a table's
/// rows of `inner`.
void ReferToFunction(Conversion& conversion, const Target& card, const Key& to,
                     const Source& deck_card, const Key& from, Dimension x = {},
                     Dimension inner = {}) {
  const Source source = deck_card.Ref(from);
  if (IsTableOfNoCurve(conversion, source)) {
    conversion.missing_cards.NoteField(conversion, deck_card, "table", source.id(), from.name,
                                       RowOf(from));
  } else if (source.keyword().starts_with("*DEFINE_CURVE")) {
    card.Refer(to, "/FUNCT", source.id());
  } else if (source.keyword().starts_with("*DEFINE_TABLE")) {
    // Rows of the block deck of other units as the table's own copies in the deck's units.
    card.Refer(to, "/TABLE/1",
               TableOfRowsInDeckUnitsId(conversion, deck_card, from, source, x, {}, inner));
  } else if (const BlockFunction block = BlockFunctionNamed(conversion, deck_card, from)) {
    // A function of the block deck holds the factors of its /MOVE_FUNCT: it serves as it stands,
    // or of an import of other units as a copy in the deck's units.
    card.Refer(to, "/FUNCT", InDeckUnitsId(conversion, deck_card, from, block, x, {}));
  }
}

/// The least ordinate of a curve, or of all the curves of a table, with their factors; or of the
/// block deck's function of the id, moved as it moves it. The ordinates are displacements, which
/// a block function of an import of other units gives in those units.
std::optional<double> LeastOrdinate(Conversion& conversion, uint32_t id) {
  // Curves and tables share their ids, so the keyword tells which one the id names.
  const Source found = conversion.FindSource("*DEFINE_CURVE", id);
  std::vector<Curve> curves;
  if (found.keyword().starts_with("*DEFINE_CURVE")) {
    curves.push_back(Curve::Of(found));
  } else if (found.keyword().starts_with("*DEFINE_TABLE")) {
    // The rows of a table of tables are tables, whose points are not the displacements.
    for (const uint32_t row : TableCurveIds(conversion, found)) {
      // A row names a curve of the deck, or a function of the block deck.
      const Source curve = conversion.FindSource("*DEFINE_CURVE", row);
      if (curve.keyword().starts_with("*DEFINE_CURVE")) {
        curves.push_back(Curve::Of(curve));
      } else if (const BlockFunction block = BlockFunctionOf(conversion, row); block && !curve) {
        curves.push_back(block.Moved().With({1, block.units.length}));
      }
    }
  } else if (const BlockFunction block = BlockFunctionOf(conversion, id)) {
    curves.push_back(block.Moved().With({1, block.units.length}));
  } else {
    return std::nullopt;
  }
  double least = std::numeric_limits<double>::infinity();
  for (const Curve& curve : curves) {
    for (const Point& point : curve.points) least = std::min(least, point.y);
  }
  return std::isinf(least) ? 0.0 : least;
}

/// What only the criteria of the damage card have: where shear is checked, the regularisation of
/// each criterion and the exponent of an exponential evolution.
void WriteShapeOfCriterion(Conversion& conversion, const Target& damage, const Source& card,
                           size_t i) {
  if (const double where = card.Real(At("P4", i)); where == 0 || where == 1) {
    damage.Set("ISHEAR", where == 0 ? 1 : 0);
  }
  // The regularisation by element size.
  ReferToFunction(conversion, damage, At("TAB_EL", i), card, At("P5", i), {.length = 1});
  const double q1 = card.Real(At("Q1", i));
  const double exponent = card.Real(At("Q3", i));
  if (card.Real(At("DETYP", i)) == 0 && exponent > 0) {
    if (q1 > 0) {
      damage.Set({{At("ALPHA", i), exponent}, {At("EVOSHAP", i), 2}});
    } else if (q1 < 0) {
      // The block card takes a shape of the evolution beside a displacement of its own value
      // alone: one that a curve or table gives, which becomes its least ordinate, evolves
      // linearly.
      conversion.TellFieldNotConverted(card, "Q3", static_cast<int>(i));
    }
  }
}

/// The block card holds one shear check for all its criteria, which the last row that chooses
/// one decides: an earlier row that chooses otherwise loses its choice, which is told.
void TellShearCheckOfEarlierRows(Conversion& conversion, const Source& card, size_t criteria) {
  std::optional<double> last;
  bool differs = false;
  for (size_t i = 0; i < criteria; ++i) {
    const double where = card.Real(At("P4", i));
    if (where != 0 && where != 1) continue;
    differs = differs || (last && *last != where);
    last = where;
  }
  if (!differs) return;
  TellFieldLost(conversion, card, "P4",
                Printf("/FAIL/INIEVO checks shear for all its criteria or for none, by "
                       "one ISHEAR, which its last row that chooses, with P4 %d, decides for "
                       "the rows that choose otherwise",
                       TruncateToInt(*last)));
}

}  // namespace

size_t CriteriaRead(const Source& card, int64_t asked) {
  return asked <= 0 ? 0 : std::min(static_cast<size_t>(asked), card.Reals("DITYP").size());
}

void WriteDamageCriterion(Conversion& conversion, const Target& damage, const Source& card,
                          size_t i) {
  const double initiation = card.Real(At("DITYP", i));
  if (initiation == 0 || initiation == 1 || initiation == 2 || initiation == 3 || initiation == 4) {
    damage.Set(At("INITYPE", i), TruncateToInt(initiation) + 1);
  }
  // The strain at which damage starts by the triaxiality, a table's rows for each strain rate.
  ReferToFunction(conversion, damage, At("TAB_ID", i), card, At("P1", i), {}, dimension::kRate);
  if (initiation == 1 || initiation == 4) damage.Copy(card, At("P2", i), At("PARAM", i));
  if (initiation == 2 || initiation == 3) damage.Copy(card, At("P3", i), At("PARAM", i));
  const double evolution = card.Real(At("DETYP", i));
  if (evolution == 0 || evolution == 1) damage.Set(At("EVOTYPE", i), evolution == 0 ? 1 : 2);
  if (const double combination = card.Real(At("DCTYP", i)); combination == 0 || combination == 1) {
    damage.Set(At("COMPTYP", i), combination == 0 ? 1 : 2);
  }
  const double q1 = card.Real(At("Q1", i));
  if (evolution == 1) {
    damage.Copy(card, At("Q1", i), At("ENER", i));
  } else if (evolution == 0 && q1 < 0) {
    // A negative displacement names the curve or table that gives it.
    const auto id = static_cast<uint32_t>(-q1);
    if (const auto least = LeastOrdinate(conversion, id)) {
      damage.Set(At("DISP", i), *least);
    } else {
      // The row's evolution then has no displacement, which the card's reader must know.
      // At the row's own card, where the analyst finds the displacement.
      conversion.missing_cards.NoteWith(conversion, card, "curve or table", id,
                                        std::string_view(DeckFieldName(card, "Q1")),
                                        kFieldNamesMissing, {}, "Q1", static_cast<int>(i));
    }
  } else if (evolution == 0) {
    damage.Copy(card, At("Q1", i), At("DISP", i));
  }
}

void TellCriterionCodesNotTaken(Conversion& conversion, const Source& card, size_t criteria,
                                bool with_shear_check) {
  // A code of a kind that the block card lacks leaves its row without it: that of initiation
  // never starts damage, the others leave the card's default evolution or combination.
  struct Code {
    const char* field;
    bool (*is_known)(double);
  };
  static constexpr Code kCodes[] = {
      {"DITYP", [](double code) { return code >= 0 && code <= 4 && code == std::trunc(code); }},
      {"DETYP", [](double code) { return code == 0 || code == 1; }},
      {"DCTYP", [](double code) { return code == 0 || code == 1; }},
      // Whether shear is checked: 0 or 1, the block card has no other choice. Last, since the
      // erosion card's criteria have no such field.
      {"P4", [](double code) { return code == 0 || code == 1; }},
  };
  // Once a card for each field; the message names every card that gives it.
  for (const Code& code : std::span(kCodes).first(with_shear_check ? 4 : 3)) {
    for (size_t i = 0; i < criteria; ++i) {
      if (code.is_known(card.Real(At(code.field, i)))) continue;
      conversion.TellFieldNotConverted(card, code.field, static_cast<int>(i));
      break;
    }
  }
}

/// Each law of the material gets a card of its own, whose share of the thickness follows the
/// section of the first part on that law.
void ConvertAddDamageDiem(AddOnContext& context) {
  for (const Source& card : context.conversion.Sources("*MAT_ADD_DAMAGE_DIEM")) {
    const size_t criteria = CriteriaRead(card, card.Int("NDIEMC"));
    if (context.LawsOf(card.Ref("MID")).empty()) continue;
    TellCriterionCodesNotTaken(context.conversion, card, criteria, true);
    TellShearCheckOfEarlierRows(context.conversion, card, criteria);
    for (const Target& law : context.LawsOf(card.Ref("MID"))) {
      const Target damage =
          context.NewFailure("/FAIL/INIEVO", card, law).SetCount("NINIEVO", criteria);
      const double failed_points = card.Real("NUMFIP");
      // As an erosion card's failed points: a count of a solid's or a thick shell's points (their
      // points are LS-DYNA's), the share of a shell's thickness that they or a percentage of its
      // layers hold, or of its points where it has several in the plane.
      const ShellFailure shell = ShellFailure::Of(context.conversion, context.PartOf(law));
      if (failed_points > 0 && (context.has_solids || shell.is_thick_shell)) {
        damage.Set("FAILIP", TruncateToInt(failed_points));
      } else if (failed_points > 0 && context.has_shells && shell.points > 0) {
        if (shell.IsMultiPoint()) {
          damage.Set("VOLFRAC", failed_points / (4 * shell.points));
        } else {
          damage.Set("PTHICKFAIL", shell.ThicknessShare(failed_points));
        }
      } else if (failed_points < 0 && context.has_shells) {
        damage.Set("PTHICKFAIL", shell.IsMultiPoint() || shell.points < 2
                                     ? ShellFailure::PercentShare(failed_points)
                                     : shell.ThicknessShare(failed_points));
      } else if (failed_points < 0) {
        // A percentage of the layers, which the card's FAILIP of solids cannot hold.
        context.conversion.TellFieldNotConverted(card, "NUMFIP");
      }
      for (size_t i = 0; i < criteria; ++i) {
        WriteDamageCriterion(context.conversion, damage, card, i);
        WriteShapeOfCriterion(context.conversion, damage, card, i);
      }
    }
  }
}

}  // namespace quarion::sdiD2Q
