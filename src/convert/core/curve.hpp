#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

/// As the block format applies them: first the scale, then the shift.
struct CurveFactors {
  /// Those of a *DEFINE_CURVE, whose offsets come before its scales. A scale of 0 counts as 1.
  static CurveFactors Of(const Source& curve);

  double x_scale = 1;
  double y_scale = 1;
  double x_shift = 0;
  double y_shift = 0;
};

struct Curve {
  /// The points of a *DEFINE_CURVE with its factors applied; none for an invalid entity.
  static Curve Of(const Source& curve) { return AsWritten(curve).With(CurveFactors::Of(curve)); }
  static Curve AsWritten(const Source& curve);

  template <typename PointToPoint>
  Curve Map(PointToPoint map) const {
    Curve mapped = *this;
    for (Point& point : mapped.points) point = map(point);
    return mapped;
  }
  Curve With(const CurveFactors& factors) const;
  /// Turned half a circle about the origin, still in rising order.
  Curve Mirrored() const;

  /// Writes the points of a /FUNCT or its like.
  const Target& WriteTo(const Target& function) const;

  std::vector<Point> points;
};

/// The ratios of the units that an entity of an imported block deck names by its /UNIT to the
/// deck's: mass, length and time, each 1 for an entity of the deck's units or of a unit that the
/// units system does not know.
struct UnitRatios {
  double mass = 1;
  double length = 1;
  double time = 1;

  bool IsIdentity() const { return mass == 1 && length == 1 && time == 1; }
  /// Of a stress, and of a rate.
  double Stress() const { return mass / (length * time * time); }
  double Rate() const { return 1.0 / time; }
  /// Of a quantity of the dimension mass^m length^l time^t.
  double Of(int m, int l, int t) const {
    return std::pow(mass, m) * std::pow(length, l) * std::pow(time, t);
  }
};
UnitRatios UnitRatiosOf(Conversion& conversion, const Target& entity);

/// A function of the block deck that a card of the deck names: its points as the block deck writes
/// them, and the factors of its /MOVE_FUNCT apart (none where it has no /MOVE_FUNCT).
struct BlockFunction {
  explicit operator bool() const { return id != 0; }
  /// The points as the block deck applies the factors.
  Curve Moved() const { return points.With(factors); }

  uint32_t id = 0;
  std::string title;
  Curve points;
  CurveFactors factors;
  /// Its abscissae and ordinates stand in the units of its /UNIT, which an import may give it.
  UnitRatios units;
};

/// Of a quantity of the dimension mass^mass length^length time^time.
struct Dimension {
  int mass = 0;
  int length = 0;
  int time = 0;
};

/// `function` with its points in the deck's units, its abscissae of the dimension `x` and its
/// ordinates of `y`: moved by its factors and scaled, with no factors apart. As it is where its
/// units are the deck's.
BlockFunction InDeckUnits(const BlockFunction& function, Dimension x, Dimension y);

/// What a card makes of a field that names a block function of units of its own that gives no
/// point, where it loses no more than the field (200276).
inline constexpr std::string_view kConvertedBlank = "the field is converted blank";

/// Refers `key` of `target` to the curve that the field of `card` names, as
/// `Target::ReferToCurve`, whose abscissae are of the dimension `x` and ordinates of `y`: a block
/// function of an import of other units is copied into the deck's units as a function of `title`.
void ReferToCurveInDeckUnits(Conversion& conversion, const Target& target, const Key& key,
                             const Source& card, const Key& field, Dimension x, Dimension y,
                             std::string_view title, std::string_view made = kConvertedBlank);

/// The block deck's function that the field of `card` names, where the deck has no curve or table
/// of the id; invalid where the deck has one, or the block deck none (a function that the
/// conversion made for another card is none).
/// A function of units of its own that gives no point is told as `BlockFunctionOf` tells it, with
/// what `made` of the field then.
BlockFunction BlockFunctionNamed(Conversion& conversion, const Source& card, const Key& field,
                                 std::string_view made = kConvertedBlank);

/// The block deck's function of `id`, for a card that names it by a number and not by a reference
/// (a negative value that names a curve): invalid where the block deck has none (a function that
/// the conversion made for another card is none). Whether the deck has a curve of the id is the
/// caller's to ask first. For a caller that takes the function as it stands, scaled where its
/// units are not the deck's: it needs no copy, so a function of no points is the block deck's own.
BlockFunction BlockFunctionOf(Conversion& conversion, uint32_t id);

/// The same for `field` of `card` (the row of a table's field, where the key names one), which a
/// copy in the deck's units takes: a function of units of its own that gives no point has none,
/// and is told at the field (200276), with what `made` of the field then.
BlockFunction BlockFunctionOf(Conversion& conversion, uint32_t id, const Source& card,
                              const Key& field, std::string_view made = kConvertedBlank);

/// The points of `named`, the curve that the field of `card` names as the deck gives it, with its
/// factors; where the deck gives none, those of the block deck's function of the id, moved.
Curve PointsOfCurveOrBlockFunction(Conversion& conversion, const Source& named, const Source& card,
                                   const Key& field);

/// The points of the curve that the field of `card` names, with its factors: a *DEFINE_CURVE of the
/// deck, or else a /FUNCT of the block deck with the /MOVE_FUNCT of its id where it gives one; none
/// where neither gives the id (a function that the conversion made for another card is none).
Curve CurveNamed(Conversion& conversion, const Source& card, const Key& field);

/// `named`, the curve of the deck that the field of `card` names as the caller found it, in the
/// form of a block function: its points as written and its factors apart; where it is invalid,
/// the block deck's function of the field's id (`BlockFunctionNamed`), or none.
BlockFunction CurveOrBlockFunction(Conversion& conversion, const Source& named, const Source& card,
                                   const Key& field);

/// The same for the curve that `CurveNamedOrTold` gives, for `key` of `target`, which takes one
/// curve: a function of the block deck is no curve that the deck lacks, and is not told.
BlockFunction CurveOrBlockFunctionOrTold(Conversion& conversion, const Source& card,
                                         const Key& field, const Target& target = {},
                                         const Key& key = {});

/// A /FUNCT under a new id, with a /MOVE_FUNCT for the factors; invalid for a curve without points.
Target CreateFunction(Conversion& conversion, std::string_view title, const Curve& curve,
                      const CurveFactors& factors = {});

/// The /MOVE_FUNCT of a function.
Target CreateMoveFunction(Conversion& conversion, const Target& function,
                          const CurveFactors& factors);

/// Tells, where a block value is the first ordinate of `curve`, the field `field` of `entity`,
/// that the curve's other points are left out; nothing for a curve whose ordinates are all one.
void ReportFirstOrdinateOnly(Conversion& conversion, const Source& entity, std::string_view field,
                             const Curve& curve);

/// Whether LS-DYNA applies the curve of the deck in the dynamic relaxation alone (SIDR 1), which
/// the block model has not: the run never applies it.
bool ActsInTheRelaxationAlone(Conversion& conversion, uint32_t curve);

/// Whether the run applies the curve that the field `field` of `card` names, `curve` (0 for none):
/// LS-DYNA applies a curve of SIDR 1 in the dynamic relaxation alone, which the block model has
/// not, so that the card's load would act through the whole run. Such a card is told as not
/// converted, and the answer is false.
bool CurveActsInTheRun(Conversion& conversion, const Source& card, std::string_view field,
                       uint32_t curve);

/// Tells the field `field` of `card`, which must name the curve that its `what` ("load",
/// "motion") follows against time, and is blank or 0: it names no curve, and LS-DYNA's card
/// layout gives it no default. The card is converted all the same, as with a curve that the deck
/// lacks, as `made` ("/CLOAD") whose function field `function` ("funct_IDT") is left blank: the
/// message says so, and claims nothing of what either program then applies (200235, or 200236
/// for the cards of a keyword).
void TellBlankCurve(Conversion& conversion, const Source& card, std::string_view field,
                    std::string_view what, std::string_view made, std::string_view function);

/// The negative number that `card` gives in its curve field, which its descriptor keeps as the
/// number NEG_LCID and not as a curve; 0 where it gives none.
int NegativeCurveNumber(const Source& card);

/// Tells the negative number `value` of the field `field` of `card`: it names no curve. The card
/// is converted all the same, as `made` whose function field `function` is left blank (200254, or
/// 200255 for the cards of a keyword).
void TellNegativeCurve(Conversion& conversion, const Source& card, std::string_view field,
                       int value, std::string_view made, std::string_view function);

/// Tells the field `field` of a pressure `card`, which holds `value`, a negative number: it names
/// no curve, and -1 is LS-DYNA's blast pressure of *LOAD_BRODE, which is not converted. The card
/// is converted all the same, as a /PLOAD without a function (200254, or 200255 for the cards of
/// a keyword).
void TellNegativePressureCurve(Conversion& conversion, const Source& card, std::string_view field,
                               int value);

/// The curves that the rows of an LS-DYNA table of curves give, as the deck gives them, whether
/// the deck has them or not: those that it names, or for a plain *DEFINE_TABLE, which names none,
/// the curves that come right after it in the deck, one for each of its values, as far as no other
/// keyword stands between (a curve behind another keyword is a curve of its own). None for a
/// table of tables.
IdList TableRowCurves(Conversion& conversion, const Source& table);

/// Why the curve pass makes nothing of the deck's table, a form that it takes: none of its rows
/// is a curve of the model ("the deck lacks each curve that it names"). Empty for a table that
/// holds a curve, and for a table of tables of which one does. A row refused by the read is named
/// with the line of its card.
std::string WhyTableHoldsNoCurve(Conversion& conversion, const Source& table);
/// The template of a refused row's text of `WhyTableHoldsNoCurve`, by which the tables of that
/// cause count together whatever curves they name.
extern const char* const kTableRowCurveRefused;

/// Whether `source` is a table of the deck that holds no curve, of which the curve pass makes
/// nothing (`WhyTableHoldsNoCurve`).
bool IsTableOfNoCurve(Conversion& conversion, const Source& source);

/// The curve or table that the reference `field` of `card` names, as `Source::Ref` finds it, but
/// invalid for a table that holds no curve, which the model lacks: the caller tells it as it tells
/// a curve that the deck lacks (by `MissingCards::NoteField` and the like, which name it as a
/// table of no curve), and refers to nothing.
Source CurveOrTableMade(Conversion& conversion, const Source& card, const Key& field);
/// The same for a caller that has no telling of its own for a curve that the deck lacks: a table
/// of no curve is told here, at the card by the field (200230).
Source CurveOrTableMadeOrTold(Conversion& conversion, const Source& card, const Key& field);

/// The curves of an LS-DYNA table, one for each of its rows, as the curve pass made them: those
/// that it names, or for a plain *DEFINE_TABLE, which names none, the curves that follow it. A
/// curve that the deck lacks was told at the table and has no row, so none of the table's users
/// names it. Of a table of tables, the curves that it names itself: none.
IdList TableCurveIds(Conversion& conversion, const Source& table);

/// The rows of the block deck's /TABLE of one variable of `id`, which a table of tables may name as
/// one of its tables: its functions with their values and scales. Empty where the block deck has
/// none of the id (a table that the conversion made is none).
struct BlockTableRows {
  explicit operator bool() const { return is_found; }

  bool is_found = false;
  IdList functions;
  std::vector<double> values;
  std::vector<double> scales;
  /// The values and scales stand in the table's own units, which an import may give it.
  UnitRatios units;
};
BlockTableRows BlockTableOf(Conversion& conversion, uint32_t id);

/// The rows of one table that a table of tables names: of the deck's, its curves (as
/// TableCurveIds gives them) and their values; of the block deck's, its functions that the model
/// holds, with their values and the scales of their ordinates, which a table of the deck has none
/// of. None for an id of neither deck.
struct LayerRows {
  IdList curves;
  std::vector<double> values;
  std::vector<double> scales;
  /// Of a block table, as BlockTableRows has them.
  UnitRatios units;
};
LayerRows RowsOfLayer(Conversion& conversion, uint32_t id);

/// The rows of the first table of a table of tables that holds any, for a card that holds `rows`
/// (such as "the yield curves by strain rate") of one level alone, where LS-DYNA reads them by the
/// level of a third variable as well: the tables of the other levels are told (200125) at `card`,
/// naming `field`, `holder` (what holds them in the block model) and each table with its level.
LayerRows FirstLevelRows(Conversion& conversion, const Source& card, std::string_view field,
                         const Source& tables, std::string_view rows, std::string_view holder);

/// The values of an LS-DYNA table as the deck means them, each offset and then scaled by the
/// table's own factors, as a curve's abscissae are (a scale of 0 counts as 1): of a table of
/// curves, one for each of TableCurveIds, in its order; of a table of tables, one for each table.
std::vector<double> TableValues(Conversion& conversion, const Source& table);

/// The values of a table as the deck gives them, one for each of its value lines, with the
/// table's factors applied; whether a curve stands for each is not asked.
std::vector<double> TableValuesAsWritten(const Source& table);

}  // namespace quarion::sdiD2Q
