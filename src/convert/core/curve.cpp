/*
 * Resolves the curves and tables that cards name and turns them into points, factors and rows for
 * the block model. A deck curve comes first; where the deck has nothing of the id, a function of
 * the block deck stands in, with its factors and units kept apart until a caller applies them. New
 * functions go out through CreateFunction, which writes the points and then the /MOVE_FUNCT. The
 * table functions rest on one walk over the rows, and read the /TABLE that the curve pass made
 * where there is one, so their answers differ before and after that pass. Causes of a loss are
 * told through the conversion as they are met.
 */
#include "convert/core/curve.hpp"

#include <algorithm>
#include <cstdlib>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/keyword_forms.hpp"
#include "descriptor/units/units.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {

bool ActsInTheRelaxationAlone(Conversion& conversion, uint32_t curve) {
  if (curve == 0) return false;
  // A curve that the deck lacks gives an invalid source, which answers false below: it counts as
  // acting in the run, and its absence is left for others to tell.
  const Source source = conversion.FindSource("*DEFINE_CURVE", curve);
  // A curve of the relaxation and of the run (SIDR 2) acts here as it acts after the relaxation.
  constexpr int kRelaxationAlone = 1;
  return source && source.Int(Maybe("SIDR")) == kRelaxationAlone;
}

bool CurveActsInTheRun(Conversion& conversion, const Source& card, std::string_view field,
                       uint32_t curve) {
  // Both 0 and an id that the deck lacks come out true here, so the note below is made just for a
  // curve that was found with SIDR 1.
  if (!ActsInTheRelaxationAlone(conversion, curve)) return true;
  conversion.missing_cards.NoteBecause(
      conversion, card,
      "%s names curve %u, which acts in the dynamic relaxation alone (SIDR 1); the run has none",
      DeckFieldName(card, field), curve);
  return false;
}

void TellBlankCurve(Conversion& conversion, const Source& card, std::string_view field,
                    std::string_view what, std::string_view made, std::string_view function) {
  // The views are copied into strings because %s reads up to a terminating zero, which a
  // string_view does not promise.
  conversion.missing_cards.NoteWith(
      conversion, card, DeckFieldName(card, field), 0,
      Printf("LS-DYNA's %s follows the curve that the field names against time, and its card "
             "layout gives the field no default; it is converted as %s, with %s blank",
             std::string(what).c_str(), std::string(made).c_str(), std::string(function).c_str()),
      kCurveFieldBlank);
}

// The cap at 0 leaves negative numbers alone: -5 gives -5, while 3 or 0 gives 0, so a caller can
// test the result for being nonzero.
int NegativeCurveNumber(const Source& card) { return std::min(card.Int(Maybe("NEG_LCID")), 0); }

void TellNegativeCurve(Conversion& conversion, const Source& card, std::string_view field,
                       int value, std::string_view made, std::string_view function) {
  conversion.missing_cards.NoteWith(
      conversion, card, DeckFieldName(card, field), 0,
      Printf("%d, which names no curve (a curve id is positive); it is converted as %s, with %s "
             "blank",
             value, std::string(made).c_str(), std::string(function).c_str()),
      kCurveFieldNegative);
}

void TellNegativePressureCurve(Conversion& conversion, const Source& card, std::string_view field,
                               int value) {
  // Just -1 has a meaning of its own and gets its own text; -7, say, takes the general one. The
  // ending about /PLOAD is joined to either, which is why the choice stands in brackets.
  const std::string what =
      (value == -1 ? std::string("-1, which names no curve but the blast pressure that *LOAD_BRODE "
                                 "defines, which is not converted")
                   : Printf("%d, which names no curve (a curve id is positive; -1 gives the blast "
                            "pressure of *LOAD_BRODE)",
                            value)) +
      "; it is converted as /PLOAD, with functIDT blank";
  conversion.missing_cards.NoteWith(conversion, card, DeckFieldName(card, field), 0, what,
                                    kCurveFieldNegative);
}

CurveFactors CurveFactors::Of(const Source& curve) {
  // The deck means (x + OFFA) * SFA, while CurveFactors scale first and shift after, so the shift
  // is the offset times the scale. With SFA 2 and OFFA 3, x = 1 gives (1 + 3) * 2 = 8, and here 1
  // * 2 + 6 = 8. The shift must use the scale after its default is applied, or a blank SFA would
  // wipe out the offset.
  const double x_scale = curve.RealOr("SFA", 1), y_scale = curve.RealOr("SFO", 1);
  return {x_scale, y_scale, curve.Real("OFFA") * x_scale, curve.Real("OFFO") * y_scale};
}

namespace {

/// The points of a *DEFINE_CURVE or a /FUNCT, which hold them alike.
Curve PointsOf(const Fields& curve) {
  // The list is flat, abscissa and ordinate in turn, as Curve::WriteTo writes it.
  const std::vector<double> values = curve.Reals("points");
  Curve points;
  // Testing i + 1 leaves out a last abscissa without an ordinate: 1, 10, 2, 20, 3 gives (1, 10)
  // and (2, 20). An empty list gives no points.
  for (size_t i = 0; i + 1 < values.size(); i += 2)
    points.points.push_back({values[i], values[i + 1]});
  return points;
}

}  // namespace

Curve Curve::AsWritten(const Source& source) { return PointsOf(source); }

BlockFunction BlockFunctionNamed(Conversion& conversion, const Source& card, const Key& field,
                                 std::string_view made) {
  // A reference that resolves means that the deck itself has the id, and the deck goes before the
  // block deck.
  if (card.Ref(field)) return {};
  return BlockFunctionOf(conversion, card.Id(field), card, field, made);
}

BlockFunction BlockFunctionOf(Conversion& conversion, uint32_t id, const Source& card,
                              const Key& field, std::string_view made) {
  BlockFunction named = BlockFunctionOf(conversion, id);
  // A function of units of its own reaches the model as a copy in the deck's units, which a
  // function of no points cannot give: the field goes blank, as one of a deck curve of none
  // goes without it.
  const int row = RowOf(field);
  // The first telling is asked last, once the other conditions hold. Its key joins the field's
  // name and row, so that two rows of one field are told apart, and the same row is not told
  // twice.
  if (named && card && named.points.points.empty() && !named.units.IsIdentity() &&
      !field.name.empty() &&
      conversion.IsFirstTelling(kBlockFunctionWithoutPoints, card,
                                field.name + '#' + std::to_string(row))) {
    conversion.ReportOnAt(conversion.FieldLine(card, field.name, row), card,
                          kBlockFunctionWithoutPoints, EntityName(card),
                          DeckFieldName(card, field.name), named.id, std::string(made));
  }
  // A function that was told is still returned with its id and tests true; it is CreateFunction
  // that then makes nothing of its empty points.
  return named;
}

BlockFunction BlockFunctionOf(Conversion& conversion, uint32_t id) {
  const Target function = id != 0 ? conversion.FindTarget("/FUNCT", id) : Target();
  // A function with an origin was made by this conversion from the deck. Taking it here would pass
  // the conversion's own output off as the block deck's input.
  if (!function || conversion.OriginOf(function)) return {};
  BlockFunction named{id, function.title(), PointsOf(function), {}, {}};
  // The function answers the factors of the block deck's /MOVE_FUNCT of its id, which belongs to
  // it, where it has one; a scale of 0 counts as 1, as the block format reads it.
  named.factors = {function.RealOr(Maybe("A_SCALE_X"), 1), function.RealOr(Maybe("F_SCALE_Y"), 1),
                   function.Real(Maybe("A_SHIFT_X")), function.Real(Maybe("F_SHIFT_Y"))};
  // The points and factors above stay in the function's own units; the ratios are only noted here,
  // for InDeckUnits or the caller to apply.
  named.units = UnitRatiosOf(conversion, function);
  return named;
}

BlockFunction InDeckUnits(const BlockFunction& function, Dimension x, Dimension y) {
  // Here the factors stay apart, unlike in the result below. A caller that reads the points alone
  // must therefore ask IsIdentity first, as ReferToCurveInDeckUnits does.
  if (function.units.IsIdentity()) return function;
  const UnitRatios& units = function.units;
  // The shifts stand in the function's own units, so the move comes before the unit scale: an
  // abscissa of 5 with a shift of 1 and a time ratio of 0.001 gives (5 + 1) * 0.001 = 0.006. The
  // result has neutral factors and units, so a second call changes nothing.
  return {function.id, function.title,
          function.Moved().With({units.Of(x.mass, x.length, x.time),
                                 units.Of(y.mass, y.length, y.time)}),
          {}, {}};
}

void ReferToCurveInDeckUnits(Conversion& conversion, const Target& target, const Key& key,
                             const Source& card, const Key& field, Dimension x, Dimension y,
                             std::string_view title, std::string_view made) {
  // Without a target there is nothing to refer from, so the field is not looked up and nothing is
  // told of it.
  const BlockFunction block =
      target ? BlockFunctionNamed(conversion, card, field, made) : BlockFunction();
  // This takes both a field that names no block function and one whose function is already in the
  // deck's units; neither needs a copy.
  if (!block || block.units.IsIdentity()) {
    target.ReferToCurve(key, card, field);
    return;
  }
  // Each call makes a new function under a new id, since the scaling depends on the dimensions
  // that this field gives the curve. A block function without points yields an invalid target
  // here.
  target.Refer(key, CreateFunction(conversion, title, InDeckUnits(block, x, y).points).LogFrom(card));
}

Curve PointsOfCurveOrBlockFunction(Conversion& conversion, const Source& named, const Source& card,
                                   const Key& field) {
  // Moved applies the factors and not the units: points that come from a block function still
  // stand in that function's own units. Where neither deck has the id, the curve is empty.
  return named ? Curve::Of(named) : BlockFunctionNamed(conversion, card, field).Moved();
}

Curve CurveNamed(Conversion& conversion, const Source& card, const Key& field) {
  if (const Source curve = card.Ref(field)) return Curve::Of(curve);
  return BlockFunctionNamed(conversion, card, field).Moved();
}

BlockFunction CurveOrBlockFunction(Conversion& conversion, const Source& named, const Source& card,
                                   const Key& field) {
  if (!named) return BlockFunctionNamed(conversion, card, field);
  // The units stay neutral, as a curve of the deck is already in the deck's units. Calling Moved
  // on this result gives the same points as Curve::Of.
  return {named.id(), named.title(), Curve::AsWritten(named), CurveFactors::Of(named), {}};
}

BlockFunction CurveOrBlockFunctionOrTold(Conversion& conversion, const Source& card,
                                         const Key& field, const Target& target, const Key& key) {
  // The block deck is asked first, because CurveNamedOrTold would tell its function as a curve
  // that the deck lacks. This does not put it before a deck curve: BlockFunctionNamed gives none
  // where the deck has the id.
  if (BlockFunction function = BlockFunctionNamed(conversion, card, field)) return function;
  return CurveOrBlockFunction(conversion, CurveNamedOrTold(conversion, card, field, target, key),
                              card, field);
}

Curve Curve::With(const CurveFactors& f) const {
  // Scale first, then shift: x = 2 with a scale of 3 and a shift of 1 gives 7. CurveFactors::Of
  // relies on this order.
  return Map([&](Point p) {
    return Point{p.x * f.x_scale + f.x_shift, p.y * f.y_scale + f.y_shift};
  });
}

Curve Curve::Mirrored() const {
  // Negating the abscissae turns a rising order into a falling one, so the points are reversed
  // after it: (1, 10), (2, 20) becomes (-2, -20), (-1, -10).
  Curve mirrored = With({-1, -1});
  std::ranges::reverse(mirrored.points);
  return mirrored;
}

const Target& Curve::WriteTo(const Target& function) const {
  std::vector<double> values;
  for (const Point& point : points) values.insert(values.end(), {point.x, point.y});
  // The count is set for an empty curve too, as 0, while the points are then left unset.
  function.SetCount("numberofpoints", points.size());
  return points.empty() ? function : function.Set("points", std::move(values));
}

Target CreateFunction(Conversion& conversion, std::string_view title, const Curve& curve,
                      const CurveFactors& factors) {
  // Returning before GetNewId keeps an empty curve from using up an id.
  if (curve.points.empty()) return {};
  const Target function =
      conversion.Create("/FUNCT", title, conversion.GetNewId(IdGroup::kFunction));
  // The points are written while the argument is formed, before the /MOVE_FUNCT is made. That card
  // is made even for neutral factors.
  if (function) CreateMoveFunction(conversion, curve.WriteTo(function), factors);
  return function;
}

Target CreateMoveFunction(Conversion& conversion, const Target& function,
                          const CurveFactors& factors) {
  // The /MOVE_FUNCT takes the function's own id, which is what ties the two together;
  // BlockFunctionOf reads the factors back through the function.
  const Target move = conversion.Create("/MOVE_FUNCT", function.title(), function.id());
  // It takes the function's title, which is written blank where the reader made it up.
  const NOXPreObject* titled = function.GetInstance();
  // GetInstance gives a pointer to const, and the mark changes the instance, hence the cast. The
  // mark is carried over only where both instances exist.
  if (auto* made = const_cast<NOXPreObject*>(move.GetInstance());
      made && titled && titled->IsTitleMadeUp()) {
    made->MarkTitleMadeUp();
  }
  return move.Set({{"Ascalex", factors.x_scale},
                   {"Fscaley", factors.y_scale},
                   {"Ashiftx", factors.x_shift},
                   {"Fshifty", factors.y_shift}});
}

namespace {

// An entity without an instance gets 0, which CurvesAfter drops, since 0 does not come after any
// table.
uint32_t ReadOrderOf(const Source& source) {
  const NOXPreObject* instance = source.GetInstance();
  return instance ? instance->GetReadOrder() : 0;
}

IdList CurvesAfter(Conversion& conversion, const Source& table) {
  // Each value of the table wants one curve, so the number of values is the most that the run may
  // take.
  const size_t count = table.Reals("VALUE").size();
  const uint32_t after = ReadOrderOf(table);
  std::vector<std::pair<uint32_t, uint32_t>> following;  // Read order and id.
  // Those whose field the read refused stand in the run too: the table lacks them, and says so.
  for (const sdi::EntityRead& entity :
       sdi::SelectionRead(&conversion.source_view(), "*DEFINE_CURVE")) {
    const Source curve(entity);
    // The selection can hold other forms than plain curves, and curves that stand before the
    // table; neither belongs to its rows.
    if (!forms::kCurve.Takes(curve.keyword()) || ReadOrderOf(curve) <= after) continue;
    following.emplace_back(ReadOrderOf(curve), curve.id());
  }
  // Pairs compare by read order first, so the walk below does not depend on the order of the
  // selection.
  std::ranges::sort(following);
  IdList curves;
  const sdi::ModelViewRead& deck = conversion.source_view();
  for (uint32_t place = after; const auto& [order, id] : following) {
    // The run ends at the first gap. For a table read at 10 with three values and curves at 11, 12
    // and 14, the curves at 11 and 12 are taken, and 14 ends it because 13 was due. A run shorter
    // than the values is returned as it is.
    if (curves.size() == count || order != place + 1 || deck.HasKeywordAfter(place)) break;
    curves.push_back(id);
    place = order;
  }
  return curves;
}

}  // namespace

IdList TableRowCurves(Conversion& conversion, const Source& table) {
  if (table.Has("DEFINE_TABLE_3D")) return {};
  return table.base_keyword() == "*DEFINE_TABLE" ? CurvesAfter(conversion, table)
                                                 : table.Ids(Maybe("CurveIds"));
}

UnitRatios UnitRatiosOf(Conversion& conversion, const Target& entity) {
  // None for an entity of no instance, the invalid one too.
  const NOXPreObject* instance = entity.GetInstance();
  // A unit id of 0 means that the entity names no /UNIT, and it then counts as being in the deck's
  // units.
  const Target unit =
      instance && instance->GetUnitId() != 0 ? conversion.FindTarget("/UNIT", instance->GetUnitId())
                                             : Target();
  if (!unit) return {};
  const auto factor = [&](const char* attribute, const char* dimension, double deck) {
    const std::string name = unit.Text(Maybe(attribute));
    // The /UNIT may give a number in place of a unit's name; the number is then the factor itself.
    const double given = kdIsNumber(name) ? std::strtod(name.c_str(), nullptr)
                                          : kdUnitValue(kdDimensionIndex(dimension), name).factor;
    // A factor of 0.001 against the deck's 1 gives the ratio 0.001. A factor that is not positive,
    // on either side, gives 1, which avoids a division by zero and keeps every ratio above 0.
    // Mass, length and time are decided each on its own.
    return given > 0 && deck > 0 ? given / deck : 1.0;
  };
  return {.mass = factor("MUNIT", "MASS", conversion.units.mass.factor),
          .length = factor("LUNIT", "LENGTH", conversion.units.length.factor),
          .time = factor("TUNIT", "TIME", conversion.units.time.factor)};
}

BlockTableRows BlockTableOf(Conversion& conversion, uint32_t id) {
  BlockTableRows rows;
  const Target table = conversion.FindTarget("/TABLE", id);
  if (!table || conversion.OriginOf(table) || table.Int(Maybe("dimension")) != 2) return rows;
  rows.is_found = true;
  rows.functions = table.Ids(Maybe("fct_ID"));
  rows.values = table.Reals(Maybe("A"));
  rows.scales = table.Reals(Maybe("Scale_y"));
  // Both lists are cut or filled with 0 to the number of functions, so that one row index serves
  // all three. A scale filled in this way stays 0 here.
  rows.values.resize(rows.functions.size(), 0.0);
  rows.scales.resize(rows.functions.size(), 0.0);
  rows.units = UnitRatiosOf(conversion, table);
  return rows;
}

LayerRows RowsOfLayer(Conversion& conversion, uint32_t id) {
  LayerRows rows;
  // A table of the deck settles the id even when no curve of it is left; the block deck is then
  // not asked. Its scales stay empty, so a caller must not index them by row.
  if (const Source table = conversion.FindSource("*DEFINE_TABLE", id)) {
    rows.curves = TableCurveIds(conversion, table);
    rows.values = TableValues(conversion, table);
    rows.values.resize(rows.curves.size(), 0.0);
    return rows;
  }
  const BlockTableRows block = BlockTableOf(conversion, id);
  rows.units = block.units;
  for (size_t row = 0; row < block.functions.size(); ++row) {
    // A function that the model lacks is left out of all three lists at once, which keeps them in
    // step: functions 4, 5 and 6 without 5 leave the rows of 4 and 6 with their own values.
    if (!HasDeckCurve(conversion, block.functions[row])) continue;
    rows.curves.push_back(block.functions[row]);
    rows.values.push_back(block.values[row]);
    rows.scales.push_back(block.scales[row]);
  }
  return rows;
}

LayerRows FirstLevelRows(Conversion& conversion, const Source& card, std::string_view field,
                         const Source& tables, std::string_view rows, std::string_view holder) {
  const std::vector<double> levels = TableValues(conversion, tables);
  const IdList ids = tables.Ids("TableIds");
  // A table may be named without a value for its level; it is then told at level 0.
  const auto level_of = [&](size_t i) { return i < levels.size() ? levels[i] : 0.0; };
  std::vector<size_t> others;
  // The number of tables, which is no valid index, stands for none taken yet.
  size_t taken = ids.size();
  LayerRows first;
  for (size_t i = 0; i < ids.size(); ++i) {
    // Once a table is taken, the later ones are not read at all. Tables without rows that come
    // before it join the others, and are told with them.
    if (taken == ids.size()) {
      if (LayerRows layer = RowsOfLayer(conversion, ids[i]); !layer.curves.empty()) {
        first = std::move(layer);
        taken = i;
        continue;
      }
    }
    others.push_back(i);
  }
  // Nothing is told here when no table holds rows, in which case the result is empty, or when the
  // one table there is was taken.
  if (taken != ids.size() && !others.empty()) {
    // "table 67 at 1, table 65 at 3 and table 66 at 5", the first of them by name and the rest
    // by their count, as a roll names what it counts.
    std::string not_taken;
    const size_t named = std::min(others.size(), InstanceRoll::kNamed);
    for (size_t at = 0; at < named; ++at) {
      // The word "and" joins the last name only when all are named; otherwise it is kept for the
      // count, as in "table 3 at 1, table 4 at 2 and 5 more".
      if (at != 0) not_taken += at + 1 == named && named == others.size() ? " and " : ", ";
      not_taken += Printf("table %u at %g", ids[others[at]], level_of(others[at]));
    }
    if (named < others.size())
      not_taken += Printf(" and %d more", static_cast<int>(others.size() - named));
    conversion.TellRowsLost(
        card, static_cast<int>(ids.size()),
        Printf("tables of its table of tables %s %u, each of %s at its level, where %s holds "
               "those of one level alone: it takes table %u at %g, and not %s",
               std::string(field).c_str(), tables.id(), std::string(rows).c_str(),
               std::string(holder).c_str(), ids[taken], level_of(taken), not_taken.c_str()),
        1, "the model takes that level's rows at every level", field);
  }
  return first;
}

// The arguments are the keyword, the id and the place of the card, in that order. The extern
// declaration in the header gives this constant external linkage, which a const at namespace scope
// would otherwise lack.
const char* const kTableRowCurveRefused =
    "the %s %u of its rows, whose card %s holds a field that the read refused, is not converted";

namespace {

/// Whether a row of a two-dimensional table names a curve: curves and tables share their ids, and
/// a table there is none. A function of the block deck counts as a curve of the deck does.
bool RowNamesCurve(Conversion& conversion, uint32_t id) {
  // The lookup may bring back a table of the same id, so its keyword is tested. A table found here
  // answers false without the block deck being asked.
  const Source found = conversion.FindSource("*DEFINE_CURVE", id);
  return found ? found.keyword().starts_with("*DEFINE_CURVE") : HasDeckCurve(conversion, id);
}

}  // namespace

std::string WhyTableHoldsNoCurve(Conversion& conversion, const Source& table) {
  // An empty text means that there is no reason to tell. An invalid source and a form that the
  // pass does not take thus count as tables without this trouble.
  if (!table || !forms::kTable.Takes(table.keyword())) return {};
  if (table.Has("DEFINE_TABLE_3D")) {
    for (const uint32_t id : table.Ids(Maybe("TableIds"))) {
      const Source layer = conversion.FindSource("*DEFINE_TABLE", id);
      // One table with a curve is enough for the whole. Tables of tables are skipped as layers, so
      // the call goes one level deep and cannot run in a circle.
      if (layer && !layer.Has("DEFINE_TABLE_3D") && WhyTableHoldsNoCurve(conversion, layer).empty())
        return {};
      // A table of the block deck, whose rows name its functions.
      if (!layer && std::ranges::any_of(BlockTableOf(conversion, id).functions,
                                        [&](uint32_t row) { return HasDeckCurve(conversion, row); }))
        return {};
    }
    return "none of the tables that it names holds a curve of the model";
  }
  const IdList curves = TableRowCurves(conversion, table);
  if (table.base_keyword() == "*DEFINE_TABLE") {
    for (const uint32_t id : curves) {
      // One refused curve in the run condemns a plain table, even beside good ones, and the first
      // is named. Among the tables that name their curves, below, one good curve is enough.
      if (const Source refused = conversion.FindRefused("curve", id)) {
        return Printf(kTableRowCurveRefused, std::string(refused.keyword()).c_str(), id,
                      conversion.AtLineOf(refused).c_str());
      }
    }
    return curves.empty() ? "no *DEFINE_CURVE follows it in the deck" : std::string();
  }
  for (const uint32_t id : curves) {
    if (id == 0) continue;
    if (RowNamesCurve(conversion, id)) return {};
  }
  // A curve whose card the read refused is in the deck, and is not converted.
  if (std::ranges::any_of(curves, [&](uint32_t id) {
        return id != 0 && conversion.FindRefused("curve", id);
      }))
    return "no curve that it names is converted";
  // A row that names a table of the deck names no curve.
  if (std::ranges::any_of(curves, [&](uint32_t id) {
        const Source named = id != 0 ? conversion.FindSource("*DEFINE_TABLE", id) : Source();
        return named && named.keyword().starts_with("*DEFINE_TABLE");
      }))
    return "its rows name tables or curves that the deck lacks, where each row names a curve";
  // This is reached as well by a table that names no curve at all, or only ids of 0.
  return "the deck lacks each curve that it names";
}

bool IsTableOfNoCurve(Conversion& conversion, const Source& source) {
  // A plain curve, or an invalid source, answers false, so both pass through CurveOrTableMade
  // unchanged.
  return source && source.keyword().starts_with("*DEFINE_TABLE") &&
         !WhyTableHoldsNoCurve(conversion, source).empty();
}

Source CurveOrTableMade(Conversion& conversion, const Source& card, const Key& field) {
  const Source named = card.Ref(field);
  return IsTableOfNoCurve(conversion, named) ? Source() : named;
}

Source CurveOrTableMadeOrTold(Conversion& conversion, const Source& card, const Key& field) {
  const Source named = card.Ref(field);
  // A field whose reference finds nothing also returns here, invalid and untold; only a table of
  // no curve is told below.
  if (!IsTableOfNoCurve(conversion, named)) return named;
  conversion.missing_cards.NoteField(conversion, card, "table", named.id(), field.name,
                                     RowOf(field));
  return {};
}

namespace {

/// The /TABLE that the curve pass made of a table of curves; invalid for a table of tables, or
/// for one that the pass did not take.
Target RowsOf(Conversion& conversion, const Source& table) {
  if (table.Has("DEFINE_TABLE_3D")) return {};
  // The table made by the pass has the id of the deck's table. Until the pass has run there is
  // none, and the callers fall back on the deck's own rows.
  return conversion.FindTarget("/TABLE", table.id());
}

}  // namespace

IdList TableCurveIds(Conversion& conversion, const Source& table) {
  if (const Target rows = RowsOf(conversion, table)) return rows.Ids(Maybe("fct_ID"));
  // A plain table names no curves, so without the pass's table there is nothing to list here;
  // TableRowCurves is the one that walks the deck for them.
  if (table.base_keyword() == "*DEFINE_TABLE" || table.Has("DEFINE_TABLE_3D")) return {};
  // Not taken by the curve pass: only the curves of the deck.
  IdList curves;
  for (const uint32_t id : table.Ids(Maybe("CurveIds")))
    if (RowNamesCurve(conversion, id)) curves.push_back(id);
  return curves;
}

std::vector<double> TableValues(Conversion& conversion, const Source& table) {
  if (const Target rows = RowsOf(conversion, table)) return rows.Reals(Maybe("A"));
  if (!table.Has("DEFINE_TABLE_3D")) {
    // As TableCurveIds keeps them.
    std::vector<double> values;
    const std::vector<double> written = TableValuesAsWritten(table);
    const IdList named = table.Ids(Maybe("CurveIds"));
    // The test must match the one in TableCurveIds, or values and curves would fall out of step.
    // Curves 7, 8 and 9 at 1, 2 and 3, with 8 lacking, give 7 and 9 there and 1 and 3 here.
    for (size_t row = 0; row < written.size() && row < named.size(); ++row)
      if (RowNamesCurve(conversion, named[row])) values.push_back(written[row]);
    return values;
  }
  // A table of tables keeps a value for each of its tables, with no row left out, so that
  // FirstLevelRows can index them by table.
  return TableValuesAsWritten(table);
}

std::vector<double> TableValuesAsWritten(const Source& table) {
  std::vector<double> values = table.Reals("VALUE");
  const double scale = table.RealOr("SFA", 1), offset = table.Real("OFFA");
  // The offset comes before the scale: a value of 1 with OFFA 2 and SFA 3 gives 9, not 5.
  for (double& value : values) value = (value + offset) * scale;
  return values;
}

void ReportFirstOrdinateOnly(Conversion& conversion, const Source& entity, std::string_view field,
                             const Curve& curve) {
  const auto differs = [&](const Point& point) { return point.y != curve.points.front().y; };
  // The test for no points comes first because the comparison reads the first point. The ordinates
  // are compared exactly, so a curve of one point or of one constant value loses nothing and is
  // not told.
  if (curve.points.empty() || std::ranges::none_of(curve.points, differs)) return;
  conversion.TellRowsLost(entity, static_cast<int>(curve.points.size()),
                          "points of its curve " + std::string(field), 1,
                          "the block card takes the curve's first value for every abscissa");
}

}  // namespace quarion::sdiD2Q
