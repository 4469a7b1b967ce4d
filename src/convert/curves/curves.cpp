#include <algorithm>
#include <functional>
#include <optional>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/messages.hpp"
#include "convert/curves/passes.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/cards/card_lines.hpp"
#include "sdi/views/model_view_po.hpp"
#include "sdi/views/references.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A curve whose abscissae, or a table whose values, go back somewhere: its name, what goes back
/// ("abscissae A1"), the value and its line, the one before it and its line, and the block entity
/// that keeps them as written.
constexpr Message kAbscissaeNotRising{305, MessageLevel::kError, true};

/// The ids of the functions and tables that some entity of the block model names. The block
/// model is a model of instances, as every view of it is.
class NamedFunctions {
 public:
  explicit NamedFunctions(const Conversion& conversion) {
    const auto& model = dynamic_cast<const sdi::ModelViewPO&>(conversion.target_view());
    // A table and a function share their ids: a field of either type may name either.
    constexpr uint32_t types[] = {type_code::kTable, type_code::kCurve};
    // Every kernel category of the block format that may hold a reference, as its view walks them.
    constexpr uint32_t kLastReferringCategory = 364;
    for (uint32_t category = 0; category <= kLastReferringCategory; ++category) {
      for (const NOXPreObject* instance : model.GetInstances(category)) {
        for (const uint32_t type : types) {
          sdi::CollectReferencesTo(*instance, type, references_, model);
        }
      }
    }
  }
  bool Names(uint32_t id) const { return references_.contains(id); }

 private:
  sdi::ReferenceMap references_;
};

/// A curve or table whose `abscissae` fall somewhere, by the row of the first that falls below the
/// one before it; a step, two of one value, is no fall.
struct Fall {
  Source entity;
  std::vector<double> abscissae;
  size_t row;
  const char* attribute;
  std::string what;
};

/// The attribute of a table's values, a row each.
constexpr const char* kTableValues = "VALUE";

std::optional<Fall> FallOf(const Source& entity, std::vector<double> abscissae,
                           const char* attribute, const char* what) {
  // LS-DYNA reads the abscissae, or a table's values, as SFA scales them: a negative SFA turns
  // their order, and the order of the scaled ones is the one that must rise.
  std::string named = what;
  if (const double scale = entity.Real(Maybe("SFA")); scale < 0) {
    for (double& abscissa : abscissae) abscissa = abscissa * scale + 0.0;
    named += Printf(", scaled by SFA %g,", scale);
  }
  const auto fall = std::ranges::adjacent_find(abscissae, std::greater<>());
  if (fall == abscissae.end()) return std::nullopt;
  const size_t row = static_cast<size_t>(fall - abscissae.begin()) + 1;
  return Fall{entity, std::move(abscissae), row, attribute, std::move(named)};
}

/// Where parameters give an axis its scale or offset, the converted factors follow them.
void FollowParameters(const Source& curve, const Target& move, const char* scale,
                      const char* offset, const char* to_scale, const char* to_shift) {
  const bool scale_varies = curve.IsParameterized(scale);
  if (scale_varies && curve.Real(scale) != 0) move.Copy(curve, scale, to_scale);
  if (!curve.IsParameterized(offset) && (!scale_varies || curve.Real(offset) == 0)) return;
  if (curve.Real(scale) == 0 || (!scale_varies && curve.Real(scale) == 1)) {
    move.Copy(curve, offset, to_shift);
  } else {
    move.Compute(curve, Printf("%s*%s", scale, offset), to_shift);
  }
}

void ConvertDefineCurve(Conversion& conversion, const Source& curve) {
  if (conversion.IsMadeFromDeck("/FUNCT", curve.id())) return;
  const Target function = conversion.Convert(curve, "/FUNCT");
  const Curve points = Curve::AsWritten(curve);
  // Whatever names it reads no value from it: told here once, for every card that names it, and
  // once for the curves of its keyword.
  if (points.points.empty())
    TellCountedAbout(conversion, kCurveWithoutPoints, curve, {}, "curves");
  const Target move =
      CreateMoveFunction(conversion, points.WriteTo(function), CurveFactors::Of(curve));
  FollowParameters(curve, move, "SFA", "OFFA", "Ascalex", "Ashiftx");
  FollowParameters(curve, move, "SFO", "OFFO", "Fscaley", "Fshifty");
}

/// One for each of `count` rows.
std::vector<double> RowValues(const Source& table, size_t count) {
  std::vector<double> values = TableValuesAsWritten(table);
  values.resize(count);
  return values;
}

/// The values of a plain table past the curves that follow it have no row in the model: told at
/// the table, with the counts and those values. The curves after the table's own are curves of
/// their own, as LS-DYNA reads them.
void TellValuesWithoutCurve(Conversion& conversion, const Source& table, const IdList& curves) {
  const std::vector<double> values = TableValuesAsWritten(table);
  // Without any, the table is not made, which the pass tells.
  if (values.size() <= curves.size() || curves.empty()) return;
  std::string lost;
  for (size_t row = curves.size(); row < values.size(); ++row) {
    if (row != curves.size()) lost += row + 1 == values.size() ? " and " : ", ";
    lost += Printf("%g", values[row]);
  }
  conversion.ReportAbout(kTableValuesWithoutCurve, table, static_cast<int>(values.size()),
                         static_cast<int>(curves.size()), lost);
}

/// Of a table's rows from an imported block deck of other units: "/TABLE/1 60" or "/FUNCT 50", each
/// once.
class RowsOfOtherUnits {
 public:
  explicit RowsOfOtherUnits(Conversion& conversion) : conversion_(conversion) {}

  void AddTable(uint32_t id, const UnitRatios& units) {
    if (!units.IsIdentity()) Add("/TABLE/1 " + std::to_string(id));
  }
  /// A row's function, where the deck has no curve of its id.
  void AddFunction(uint32_t id) {
    if (id == 0 || conversion_.FindSource("*DEFINE_CURVE", id)) return;
    if (!BlockFunctionOf(conversion_, id).units.IsIdentity()) Add("/FUNCT " + std::to_string(id));
  }
  /// Keeps them for `table`, to be told (200229) after the last pass, where a card takes the table
  /// as it stands.
  void Note(const Source& table) const {
    if (named_.empty()) return;
    std::string list;
    for (size_t i = 0; i < named_.size(); ++i)
      list += (i == 0 ? "" : i + 1 == named_.size() ? " and " : ", ") + named_[i];
    conversion_.tables_of_other_units.emplace_back(table, std::move(list));
  }

 private:
  void Add(std::string name) {
    if (std::ranges::find(named_, name) == named_.end()) named_.push_back(std::move(name));
  }

  Conversion& conversion_;
  std::vector<std::string> named_;
};

/// What a table that is not made lacks, behind why it holds no curve: each curve of a table of
/// curves by its field, and each table of a table of tables with what became of it, where the
/// read refused its card. `ids` is the field with the ids ("LCID 5, 6"), `rest` what follows it
/// ("; the read refused a field of the card of ...").
struct TableLacks {
  std::string ids, rest;
  /// Behind why the table holds no curve: " (LCID 5, 6); the read refused ...".
  std::string Text() const { return ids.empty() ? std::string() : " (" + ids + ")" + rest; }
  /// What the roll of the tables counted with it names it with: "LCID 5, 6; the read ...".
  std::string Detail() const { return ids + rest; }
};
TableLacks WhatTableLacks(Conversion& conversion, const Source& table) {
  const bool is_3d = table.Has("DEFINE_TABLE_3D");
  if (!is_3d && table.base_keyword() == "*DEFINE_TABLE") {
    // A plain table by the row that the read refused.
    for (const uint32_t id : TableRowCurves(conversion, table)) {
      if (const Source refused = conversion.FindRefused("curve", id))
        return {{},
                Printf("%s %u %s", std::string(refused.keyword()).c_str(), id,
                       conversion.AtLineOf(refused).c_str())};
    }
    return {};
  }
  const std::string_view field = is_3d ? "TableIds" : "CurveIds";
  std::string ids, lacking;
  std::vector<std::string> refused;
  for (const uint32_t id : table.Ids(Maybe(field))) {
    if (id == 0) continue;
    ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    if (const Source card = conversion.FindRefused(is_3d ? "table" : "curve", id))
      refused.push_back(Printf("%s %u %s", std::string(card.keyword()).c_str(), id,
                               conversion.AtLineOf(card).c_str()));
    else if (is_3d && !conversion.FindSource("*DEFINE_TABLE", id) &&
             BlockTableOf(conversion, id).functions.empty())
      lacking += (lacking.empty() ? "" : " and ") + std::to_string(id);
  }
  if (ids.empty()) return {};
  TableLacks lacks{DeckFieldName(table, field) + " " + ids, {}};
  if (!lacking.empty()) lacks.rest += "; it names table " + lacking + ", which does not exist";
  for (size_t i = 0; i < refused.size(); ++i) {
    lacks.rest += i == 0 ? refused.size() == 1 ? "; the read refused a field of the card of "
                                               : "; the read refused a field of the cards of "
                  : i + 1 == refused.size() ? " and "
                                            : ", ";
    lacks.rest += refused[i];
  }
  return lacks;
}

void ConvertDefineTable(Conversion& conversion, const Source& source) {
  const bool is_3d = source.Has("DEFINE_TABLE_3D");
  // A table of no curve is not made, and its lacking rows are told with it, not each as left out.
  const std::string why = WhyTableHoldsNoCurve(conversion, source);
  IdList curves;
  std::vector<double> outer, inner, scales;
  // Rows of an import of other units are copied as they stand, and told.
  RowsOfOtherUnits other_units(conversion);
  if (is_3d) {
    const IdList layers = source.Ids("TableIds");
    const std::vector<double> levels = RowValues(source, layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
      const Source layer = conversion.FindSource("*DEFINE_TABLE", layers[i]);
      // A table of the block deck gives its rows, each function with its value and scale.
      if (const BlockTableRows block =
              layer ? BlockTableRows() : BlockTableOf(conversion, layers[i])) {
        other_units.AddTable(layers[i], block.units);
        for (size_t row = 0; row < block.functions.size(); ++row) {
          if (!HasDeckCurve(conversion, block.functions[row])) continue;
          other_units.AddFunction(block.functions[row]);
          curves.push_back(block.functions[row]);
          inner.push_back(block.values[row]);
          scales.resize(curves.size() - 1, 0.0);
          scales.push_back(block.scales[row]);
        }
        outer.resize(curves.size(), levels[i]);
        continue;
      }
      // A layer that names no table of the deck is left out, with its level.
      if (!layer) {
        if (why.empty())
          conversion.missing_cards.NoteField(conversion, source, "table", layers[i], "TableIds",
                                             static_cast<int>(i));
        continue;
      }
      // A curve that the layer lacks, or a table that a row of it names, is told at the layer,
      // and has no row here either.
      const IdList ids = TableRowCurves(conversion, layer);
      const std::vector<double> values = RowValues(layer, ids.size());
      for (size_t row = 0; row < ids.size(); ++row) {
        const Source named = ids[row] != 0 ? conversion.FindSource("*DEFINE_TABLE", ids[row])
                                           : Source();
        if (named && named.keyword().starts_with("*DEFINE_TABLE")) continue;
        if (ids[row] != 0 && !HasDeckCurve(conversion, ids[row])) continue;
        other_units.AddFunction(ids[row]);
        curves.push_back(ids[row]);
        inner.push_back(values[row]);
      }
      outer.resize(curves.size(), levels[i]);
    }
  } else {
    curves = TableRowCurves(conversion, source);
    if (source.base_keyword() == "*DEFINE_TABLE")
      TellValuesWithoutCurve(conversion, source, curves);
    outer = RowValues(source, curves.size());
    // A curve that the deck lacks is told, and left out with its value.
    // Where it lacks them all, the table is not made, and they are told with it below.
    if (source.base_keyword() != "*DEFINE_TABLE" && why.empty()) {
      size_t kept = 0;
      for (size_t row = 0; row < curves.size(); ++row) {
        // A row that names a table names no curve: LS-DYNA takes curves there alone.
        if (TellsTableWhereACurveStandsIn(conversion, source, "CurveIds", curves[row],
                                          "each row of the /TABLE"))
          continue;
        if (curves[row] != 0 && !HasReferenced(conversion, source, At("CurveIds", row))) continue;
        curves[kept] = curves[row];
        outer[kept++] = outer[row];
      }
      curves.resize(kept);
      outer.resize(kept);
    }
  }
  // A table of no curve would leave whatever names it without its rows: it is not made, and each
  // card that names it tells so.
  if (!why.empty()) {
    // Its missing curves or tables are told here, once, with the table that is not converted.
    // Tables of one cause count together, each named in the roll with what it lacks: those of a
    // refused row whatever curve it is.
    const bool is_plain = !is_3d && source.base_keyword() == "*DEFINE_TABLE";
    const TableLacks lacks = WhatTableLacks(conversion, source);
    const std::string text = why + (is_plain ? std::string() : lacks.Text());
    return conversion.missing_cards.NoteCause(
        conversion, source, is_plain && !lacks.rest.empty() ? kTableRowCurveRefused : why, text, {},
        lacks.Detail());
  }
  // A scale of 0 is 1; only the block deck's tables give others.
  scales.resize(curves.size(), 0.0);
  const Target table = conversion.Convert(source, "/TABLE/1");
  table.Set("dimension", is_3d ? 3 : 2).SetCount("curverows", curves.size());
  table.ReferAll("fct_ID", "/FUNCT", curves).Set("A", outer).Set("Scale_y", scales);
  if (is_3d) table.Set("B", inner);
  if (!is_3d)
    for (const uint32_t curve : curves) other_units.AddFunction(curve);
  other_units.Note(source);
}

/// A velocity that rises, stays and falls, so that it covers a given distance.
void ConvertSmoothCurve(Conversion& conversion, const Source& source) {
  const double distance = source.Real("DIST"), start = source.Real("TSTART");
  double end = source.Real("TEND"), speed = source.Real("VMAX");
  if (speed == 0 && end == 0) {
    // Once for the curves of the keyword that give neither.
    return conversion.TellCounted(kSmoothCurveWithoutEnd, source,
                                  {.cause = {},
                                   .whom = {},
                                   .field = {},
                                   .tell =
                                       [&conversion, source](const std::string&) {
                                         conversion.ReportAboutUntitled(kSmoothCurveWithoutEnd,
                                                                        source);
                                       }},
                                  "curves");
  }
  const double rise = source.RealOr("TRISE", (end - start) / 10);
  if (speed != 0) {
    end = distance / speed + start + rise;
  } else if (end - start - rise != 0) {
    speed = distance / (end - start - rise);
  } else if (distance != 0) {
    // No time is left at a top speed: the curve stays at rest, and the distance is lost.
    conversion.missing_cards.NoteWith(
        conversion, source, DeckFieldName(source, "DIST"), 0,
        "the velocity of the /FUNCT_SMOOTH stays 0: the rise TRISE takes the whole time from "
        "TSTART to TEND, which leaves none at a top speed to cover the distance",
        kFieldLostChangesModel, {}, "DIST");
  }
  Curve curve{{{start, 0}, {start + rise, speed}, {end - rise, speed}, {end, 0}}};
  if (end - start == 2 * rise) curve.points.erase(curve.points.begin() + 2);
  if (distance == 0) curve.points = {{0, 0}, {1, 0}};
  curve.WriteTo(conversion.Convert(source, "/FUNCT_SMOOTH"))
      .Set({{"Ascalex", 1.0}, {"Fscaley", 1.0}, {"Ashiftx", 0.0}, {"Fshifty", 0.0}});
}

/// A curve of SIDR 1 or 2 has LS-DYNA bring the model to rest under its loads before the run,
/// which the block model does not. The loads and motions that name a curve of SIDR 1 tell that
/// the run does not apply them; other cards take it as a curve of the run.
void TellRelaxation(Conversion& conversion, const Source& curve) {
  const int sidr = curve.Int(Maybe("SIDR"));
  if (sidr == 0) return;
  conversion.missing_cards.NoteWith(
      conversion, curve, DeckFieldName(curve, "SIDR"), 0,
      sidr == 1
          ? "the run has no dynamic relaxation, the only phase in which LS-DYNA applies the curve, "
            "and no block keyword gives one"
          : "the run starts without the dynamic relaxation that brings the model to rest under "
            "it, which no block keyword gives",
      kFieldLostChangesModel, {}, "SIDR");
}

/// A curve or table, the block keyword and id it is converted as, the block deck's keyword that
/// holds that id too, and how many more do so.
constexpr Message kCurveIdOfBlockDeck{261, MessageLevel::kError, true};

/// The curves and tables whose id a function or table of the imported block deck holds. They keep
/// their ids, by which every card that names them refers to them, so the model holds two of one
/// id: told at the first, with a roll of each.
class BlockHeldIds {
 public:
  explicit BlockHeldIds(Conversion& conversion) : conversion_(conversion) {}

  /// Before the curve is converted, while the model holds only the block deck's of its id.
  void Note(const Source& curve) {
    const uint32_t id = curve.id();
    if (id == 0 || conversion_.new_ids.IsFree(IdGroup::kFunction, id)) return;
    for (const std::string_view keyword : {"/FUNCT", "/TABLE", "/FUNCT_SMOOTH"}) {
      const Target held = conversion_.FindTarget(keyword, id);
      if (held && !conversion_.OriginOf(held)) {
        held_.push_back({curve, std::string(held.keyword())});
        return;
      }
    }
  }

  void Tell() {
    // One that made nothing, as a table of no curve, holds no id in the model.
    std::erase_if(held_, [&](const auto& each) {
      return conversion_.log.TargetsOf(each.first.GetHandle()).empty();
    });
    if (held_.empty()) return;
    InstanceRoll roll;
    for (const auto& [curve, block] : held_) {
      conversion_.AddToRoll(roll, curve, "beside " + block, kIdFieldLine);
    }
    const auto& [curve, block] = held_.front();
    const Target as(conversion_, conversion_.log.TargetsOf(curve.GetHandle()).front());
    const size_t before = conversion_.MessageCount();
    conversion_.ReportOnAt(
        conversion_.FieldLine(curve, kIdFieldLine), curve, kCurveIdOfBlockDeck,
        std::string(curve.keyword()), static_cast<int>(curve.id()), std::string(as.keyword()),
        static_cast<int>(as.id()), block,
        held_.size() == 1 ? std::string()
                          : Printf("; %zu curves and tables in all keep an id so", held_.size()));
    if (held_.size() > 1) conversion_.AppendRoll(before, roll);
  }

 private:
  Conversion& conversion_;
  std::vector<std::pair<Source, std::string>> held_;
};

}  // namespace

void TellTablesOfOtherUnits(Conversion& conversion) {
  if (conversion.tables_of_other_units.empty()) return;
  const NamedFunctions named(conversion);
  for (const auto& [table, rows] : conversion.tables_of_other_units) {
    if (named.Names(table.id())) conversion.ReportAbout(kTableRowsOfOtherUnits, table, rows);
  }
}

void TellCurvesThatDoNotRise(Conversion& conversion) {
  std::vector<Fall> falls;
  for (const Source& curve : conversion.Sources("*DEFINE_CURVE")) {
    if (!forms::kCurve.Takes(curve.keyword())) continue;
    std::vector<double> abscissae;
    for (const Point& point : Curve::AsWritten(curve).points) abscissae.push_back(point.x);
    if (auto fall = FallOf(curve, std::move(abscissae), "points", "abscissae A1"))
      falls.push_back(std::move(*fall));
  }
  for (const Source& table : conversion.Sources("*DEFINE_TABLE")) {
    if (!forms::kTable.Takes(table.keyword())) continue;
    if (auto fall = FallOf(table, table.Reals(kTableValues), kTableValues, "values VALUE"))
      falls.push_back(std::move(*fall));
  }
  if (falls.empty()) return;
  const NamedFunctions named(conversion);
  std::erase_if(falls, [&](const Fall& fall) {
    const std::vector<sdi::HandleRead> made = conversion.log.TargetsOf(fall.entity.GetHandle());
    if (made.empty()) return true;
    // A curve that every card reads into one of its own (a relative volume turned into a strain)
    // reaches the solver in that one's order; a table's rows reach it in the deck's, whether the
    // card names the table or takes its rows into its own.
    return std::string_view(fall.attribute) != kTableValues &&
           !named.Names(Target(conversion, made.front()).id());
  });
  // The curves or tables of one keyword that go back are told together, at the deck's first, with
  // the others by id at the line where each goes back.
  const auto groups = Conversion::GroupsInDeckOrder(
      falls, [](const Fall& a, const Fall& b) { return a.entity.keyword() == b.entity.keyword(); },
      [](const Fall& fall) -> const Source& { return fall.entity; });
  for (const std::vector<const Fall*>& group : groups) {
    InstanceRoll roll;
    roll.SetLead(kGiversLead);
    for (const Fall* each : group)
      conversion.AddToRoll(roll, each->entity, {}, each->attribute, static_cast<int>(each->row));
    const Fall& fall = *group.front();
    const Target as(conversion, conversion.log.TargetsOf(fall.entity.GetHandle()).front());
    const uint32_t line = conversion.FieldLine(fall.entity, fall.attribute, fall.row);
    const size_t before = conversion.MessageCount();
    conversion.ReportAboutAt(
        line, kAbscissaeNotRising, fall.entity, fall.what, Printf("%g", fall.abscissae[fall.row]),
        static_cast<int>(line), Printf("%g", fall.abscissae[fall.row - 1]),
        static_cast<int>(conversion.FieldLine(fall.entity, fall.attribute, fall.row - 1)),
        EntityName(as.keyword(), as.id()));
    conversion.AppendRoll(before, roll);
  }
}

void ConvertCurves(Conversion& conversion) {
  BlockHeldIds held(conversion);
  for (const Source& curve : conversion.Sources("*DEFINE_CURVE")) {
    if (!forms::kCurve.Takes(curve.keyword())) continue;
    held.Note(curve);
    ConvertDefineCurve(conversion, curve);
    TellRelaxation(conversion, curve);
  }
  for (const Source& table : conversion.Sources("*DEFINE_TABLE")) {
    if (!forms::kTable.Takes(table.keyword())) continue;
    held.Note(table);
    ConvertDefineTable(conversion, table);
  }
  for (const Source& curve : conversion.Sources("*DEFINE_CURVE_SMOOTH")) {
    if (!forms::kSmoothCurve.Takes(curve.keyword())) continue;
    held.Note(curve);
    ConvertSmoothCurve(conversion, curve);
    TellRelaxation(conversion, curve);
  }
  held.Tell();
}

}  // namespace quarion::sdiD2Q
