#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "convert/core/auxiliary.hpp"
#include "convert/core/dropped_fields.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/list_id_details.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/initial/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// What each point of a row carries, as LS-DYNA names it and as the block format does.
constexpr size_t kValues = 8;
constexpr std::array<std::string_view, kValues> kSourceValues = {"xx", "yy", "zz",  "xy",
                                                                 "yz", "zx", "eps", "t"};
constexpr std::array<std::string_view, kValues> kTargetValues = {
    "sigma_X", "sigma_Y", "sigma_Z", "sigma_XY", "sigma_YZ", "sigma_ZX", "eps_p", "pos_nip"};
constexpr std::array<std::string_view, 6> kZeroPerRow = {"Thick", "Em", "Eb", "H1", "H2", "H3"};

/// The shell formulations whose elements always have four points in the plane, and one.
constexpr int kFourPointShell = 12;
constexpr int kOnePointShell = 24;

/// The points of one row, value by value: each list is as long as the row has points.
using PointValues = std::array<std::vector<double>, kValues>;

/// One row of an initial-stress keyword, read whole; the names are looked up once per row.
PointValues ReadPoints(const Source& stress, size_t row) {
  PointValues values;
  const size_t count = stress.Count(At("tot_nintegrationpoints", row));
  for (size_t value = 0; value < kValues; ++value) {
    values[value] = stress.Reals(At(Key(kSourceValues[value]), row));
    values[value].resize(count);
  }
  return values;
}

/// Each point four times over, for a shell that has four points in the plane where the row gives
/// one.
PointValues Repeated(const PointValues& points) {
  PointValues repeated;
  for (size_t value = 0; value < kValues; ++value) {
    repeated[value].reserve(4 * points[value].size());
    for (const double x : points[value]) repeated[value].insert(repeated[value].end(), 4, x);
  }
  return repeated;
}

/// One point for each group of four, their mean, for a triangle or a shell of the one-point
/// formulation, which have a single point in the plane where the row gives four. An incomplete
/// last group is left out.
PointValues Averaged(const PointValues& points) {
  PointValues averaged;
  for (size_t value = 0; value < kValues; ++value) {
    const std::vector<double>& from = points[value];
    for (size_t first = 0; first + 4 <= from.size(); first += 4) {
      averaged[value].push_back(0.25 * from[first] + 0.25 * from[first + 1] +
                                0.25 * from[first + 2] + 0.25 * from[first + 3]);
    }
  }
  return averaged;
}

/// Makes the block `keyword` of an initial state read from `source`, in the include of `source`,
/// with `count` rows under `count_field`. Empty where the block cannot be made.
Target CreateCounted(Conversion& conversion, const Source& source, std::string_view keyword,
                     const char* count_field, size_t count) {
  conversion.SetCurrentInclude(source);
  const Target initial = conversion.Create(keyword);
  if (initial) initial.SetCount(count_field, count);
  return initial;
}

/// An element that a row of an initial state applies to, and that row.
struct ElementRow {
  uint32_t element = 0;
  size_t row = 0;
};

/// The elements to which the rows of `initial` apply: the element that each row names, or, in the
/// _SET form, each element of the set that it names, of the clauses `kinds` of the block set that
/// the LS-DYNA set of `set_keyword` became. A set that did not become one applies to nothing.
std::vector<ElementRow> ElementRowsOf(Conversion& conversion, const Source& initial,
                                      std::string_view set_keyword,
                                      std::initializer_list<std::string_view> kinds) {
  std::vector<ElementRow> rows;
  // Whether a row's set is told as one whose elements the initial state cannot take.
  bool unlisted_told = false;
  const bool is_set = HasKeywordWord(initial.keyword(), "SET");
  // The strains' card calls the set EID.
  const std::string_view set_field =
      initial.keyword().starts_with("*INITIAL_STRAIN") ? "EID" : "SID";
  // The sets that the model lacks, each with its row.
  std::vector<ElementRow> absent;
  bool any_set = false;
  for (size_t row = 0, count = initial.Count("nrows"); row < count; ++row) {
    const uint32_t id = initial.Id(At("eid", row));
    if (!is_set) {
      rows.push_back({id, row});
      continue;
    }
    // A set of the deck or of the block deck.
    const auto set_id = FindConvertedSetId(conversion, set_keyword, id);
    if (!set_id) {
      if (id != 0) absent.push_back({id, row});
      continue;
    }
    any_set = true;
    const Target set = FindConvertedSet(conversion, set_keyword, id);
    // The values are given to each element, and only the solver knows what lies in a box.
    const SetUser user{initial,       kBoxesNotTaken,        "the initial state takes",
                       "eid",         static_cast<int>(row), set_field,
                       &unlisted_told};
    IdList members;
    for (const std::string_view kind : kinds) {
      const IdList more = GetSetMembers(conversion, set, kind, user);
      members.insert(members.end(), more.begin(), more.end());
    }
    EraseDuplicateIds(members);
    for (const uint32_t member : members) rows.push_back({member, row});
  }
  if (!absent.empty()) {
    const std::string what = SetKindName(set_keyword);
    if (!any_set) {
      // None of its sets is there: the instance applies to nothing and is not converted, as
      // LS-DYNA stops on it.
      const std::string_view field = set_field;
      IdList lacked;
      std::vector<int> lacked_rows;
      for (const auto& [id, row] : absent) {
        lacked.push_back(id);
        lacked_rows.push_back(static_cast<int>(row));
      }
      conversion.missing_cards.NoteIdsNotConverted(
          conversion, initial, what, lacked, DeckFieldName(initial, field), field, lacked_rows);
      return rows;
    }
    // The sets that some of its rows name and the model lacks are told once, with how many, each
    // at its row's card.
    MissingMembers missing;
    const std::string field(set_field);
    for (const auto& [id, row] : absent)
      missing.Note(what, id, field, "eid", static_cast<int>(row));
    missing.Tell(conversion, initial);
  }
  // The messages of a row tell of that row alone: where no row gives an element, the instance is
  // not converted, which they say already.
  if (rows.empty() && unlisted_told) conversion.log.MarkTold(initial.GetHandle());
  return rows;
}

/// Tells once for each keyword each kind of value of its points that the block model's initial
/// stresses have no place for: the history variables, which are read past, the tensors and
/// thermal variables, whose cards are not known and so not read either, and the ALE point of a
/// solid's row, whose stresses go to the element as a whole.
void ReportUnconverted(DroppedFields& dropped, const Source& stress, bool has_tensors) {
  const size_t rows = stress.Count("nrows");
  // The first row that gives each, at whose card it is told; -1 for none.
  int history = -1, tensors = -1, thermal = -1, ale = -1;
  const auto note = [](int& first, bool gives, size_t row) {
    if (first < 0 && gives) first = static_cast<int>(row);
  };
  for (size_t row = 0; row < rows && (history < 0 || tensors < 0 || thermal < 0 || ale < 0);
       ++row) {
    note(history, stress.Int(At("NHISV", row)) > 0, row);
    note(tensors, has_tensors && stress.Int(At("NTENSR", row)) > 0, row);
    // The sets of shells have no thermal variables, and thermal history variables of no thermal
    // points are none.
    const int thermal_points = stress.Int(Maybe(At("NTHINT", row)));
    const int thermal_history = stress.Int(Maybe(At("NTHHSV", row)));
    note(thermal, thermal_points > 0 && thermal_history > 0, row);
    note(ale, !has_tensors && stress.Int(Maybe(At("IALEGP", row))) != 0, row);
  }
  for (const auto& [first, field] : {std::pair{history, "NHISV"}, std::pair{tensors, "NTENSR"},
                                     std::pair{thermal, "NTHHSV"}, std::pair{ale, "IALEGP"}}) {
    if (first >= 0) dropped.Report(stress, field, first);
  }
}

/// Tells, once for the instance, that of its `rows` of elements that the model holds only `written`
/// have their values in the block model: the others name one whose formulation and node count have
/// no integration scheme there, which keeps its element alone. A row of an element that the model
/// lacks is told under that cause alone (by the check of what the instances name, or by
/// `TellRowsOfElementsLeftOut`); an instance that made nothing is told as a whole after the last
/// pass.
void ReportRowsLeftOut(Conversion& conversion, const Source& initial, size_t rows, size_t written) {
  if (written == rows || written == 0) return;
  conversion.TellRowsLost(initial, static_cast<int>(rows), "rows of elements that the model holds",
                          static_cast<int>(written),
                          "the elements of the others start without the state they give");
}

/// Tells each row of `rows` that names an element which the deck gives and the conversion left out,
/// as its own card's message tells (200376, counted): the check of what the instances name takes
/// such an element for one that the model holds. `holds` says whether the model holds a row's
/// element. A row of a set names none; an instance none of whose rows the model holds made nothing,
/// which is told of it as a whole.
template <typename Holds>
void TellRowsOfElementsLeftOut(Conversion& conversion, const Source& initial,
                               const std::vector<ElementRow>& rows, Holds holds) {
  if (HasKeywordWord(initial.keyword(), "SET")) return;
  if (std::ranges::none_of(rows, [&](const ElementRow& row) { return holds(row.element); })) return;
  for (const auto& [element, row] : rows) {
    if (element == 0 || holds(element) || !LeftOutElement(conversion, element)) continue;
    // The rows' field is EID on every card of the family; the instance keeps it as "eid".
    conversion.missing_cards.NoteWith(conversion, initial, "element", element, "EID",
                                      kFieldNamesMissing, {}, "eid", static_cast<int>(row));
  }
}

/// Hands the rows of an initial state of shells to `write` once for the quadrilaterals and once
/// for the triangles that they apply to, with the elements of all rows, the keyword to make, the
/// element keyword and the number of elements of that kind. A kind that no row names is left out.
template <typename Write>
void SplitByShellKind(Conversion& conversion, const Source& initial, std::string_view shell_keyword,
                      std::string_view triangle_keyword, Write write) {
  const std::vector<ElementRow> elements =
      ElementRowsOf(conversion, initial, "*SET_SHELL", {"SHELL", "SH3N"});
  // A row of an element that the model lacks is told under that cause alone.
  size_t shells = 0, triangles = 0;
  for (const ElementRow& each : elements) {
    shells += conversion.FindTarget("/SHELL", each.element).IsValid();
    triangles += conversion.FindTarget("/SH3N", each.element).IsValid();
  }
  TellRowsOfElementsLeftOut(conversion, initial, elements, [&](uint32_t element) {
    return conversion.FindTarget("/SHELL", element) || conversion.FindTarget("/SH3N", element);
  });
  if (shells > 0) write(elements, shell_keyword, std::string_view("/SHELL"), shells);
  if (triangles > 0) write(elements, triangle_keyword, std::string_view("/SH3N"), triangles);
}

/// An element that rows of two cards of one family give an initial state: with the later card's
/// name, the element, the kind of state and the earlier row's line and file. The model holds
/// both; the elements so given are rolled.
constexpr Message kElementStateGivenTwice{381, MessageLevel::kWarning, true};

/// Notes the element that each written row gives its state to, and tells those that rows of two
/// cards give. A family of one card notes nothing, so a model of one large card pays nothing.
class ElementsGivenTwice {
 public:
  ElementsGivenTwice(Conversion& conversion, size_t cards, std::string_view state)
      : conversion_(conversion), is_on_(cards >= 2), state_(state) {}

  void Note(const Source& card, std::string_view element_keyword, uint32_t element, size_t row) {
    if (!is_on_) return;
    if (cards_.empty() || cards_.back().GetHandle() != card.GetHandle()) cards_.push_back(card);
    const auto kind =
        static_cast<uint32_t>(std::ranges::find(kinds_, element_keyword) - kinds_.begin());
    if (kind == kinds_.size()) kinds_.push_back(element_keyword);
    given_.push_back(
        {static_cast<uint32_t>(cards_.size() - 1), kind, element, static_cast<uint32_t>(row)});
  }

  void Tell() {
    if (cards_.size() < 2) return;
    // The cards come type by type: the deck's order says which row is the later one.
    std::vector<uint32_t> rank(cards_.size());
    {
      std::vector<uint32_t> order(cards_.size());
      for (uint32_t at = 0; at < order.size(); ++at) order[at] = at;
      std::ranges::stable_sort(order, [&](uint32_t a, uint32_t b) {
        return Conversion::IsEarlierInDeck(cards_[a], cards_[b]);
      });
      for (uint32_t at = 0; at < order.size(); ++at) rank[order[at]] = at;
    }
    const auto earlier = [&](const Given& a, const Given& b) {
      return rank[a.card] != rank[b.card] ? rank[a.card] < rank[b.card] : a.row < b.row;
    };
    if (!std::ranges::is_sorted(given_, earlier)) std::ranges::stable_sort(given_, earlier);
    // The first row of each element; a row of the same card is that card's own affair.
    boost::unordered_flat_map<uint64_t, uint32_t> first_of;
    std::vector<std::pair<uint32_t, uint32_t>> twice;  // the later row's place, the first's
    for (uint32_t at = 0; at < given_.size(); ++at) {
      const Given& row = given_[at];
      const uint64_t key = (uint64_t{row.kind} << 32) | row.element;
      const auto [first, is_new] = first_of.try_emplace(key, at);
      if (is_new || given_[first->second].card == row.card) continue;
      twice.emplace_back(at, first->second);
      // The next card is told against this one, the last to give the element.
      first->second = at;
    }
    if (twice.empty()) return;
    const auto row_line = [&](const Given& row) {
      return conversion_.FieldLine(cards_[row.card], "eid", static_cast<int>(row.row));
    };
    InstanceRoll roll;
    roll.SetLead(" %d elements are given two initial states so:");
    for (const auto& [later, first] : twice) {
      if (roll.IsFull()) {
        roll.Count();
        continue;
      }
      const Given& row = given_[later];
      const CardPlace place = conversion_.PlaceOf(cards_[row.card], row_line(row));
      roll.Add(row.element, place.file, place.line);
    }
    const Given& later = given_[twice.front().first];
    const Given& first = given_[twice.front().second];
    const CardPlace place = conversion_.PlaceOf(cards_[first.card], row_line(first));
    const size_t before = conversion_.MessageCount();
    conversion_.ReportAboutAt(row_line(later), kElementStateGivenTwice, cards_[later.card],
                              static_cast<int>(later.element), std::string(state_),
                              Printf("line %u of %s", place.line, place.file.c_str()));
    conversion_.AppendRoll(before, roll);
  }

 private:
  struct Given {
    uint32_t card, kind, element, row;
  };
  Conversion& conversion_;
  bool is_on_;
  std::string_view state_;
  std::vector<Source> cards_;
  /// The element keywords of the rows, few.
  std::vector<std::string_view> kinds_;
  std::vector<Given> given_;
};

class ShellStresses {
 public:
  ShellStresses(Conversion& conversion, ElementsGivenTwice& twice)
      : conversion_(conversion), dropped_(conversion), twice_(twice) {}

  void Convert(const Source& stress) {
    ReportUnconverted(dropped_, stress, /*has_tensors=*/true);
    SplitByShellKind(conversion_, stress, "/INISHE/STRS_F/GLOB", "/INISH3/STRS_F/GLOB",
                     [&](auto&&... arguments) { Write(stress, arguments...); });
  }

 private:
  void Write(const Source& stress, const std::vector<ElementRow>& elements,
             std::string_view keyword, std::string_view element_keyword, size_t count) {
    const bool is_shell = element_keyword == "/SHELL";
    const Target initial =
        CreateCounted(conversion_, stress, keyword,
                      is_shell ? "inishe_strs_f_glob_count" : "inish3_strs_f_glob_count", count);
    if (!initial) return;
    size_t written = 0;
    for (const auto& [id, row] : elements) {
      const Target element = conversion_.FindTarget(element_keyword, id);
      if (!element) continue;
      twice_.Note(stress, element_keyword, id, row);
      const int given = stress.Int(At("ngaussianpoints", row));
      const int through = stress.Int(At("nintegrationpoints", row));
      PointValues points = ReadPoints(stress, row);
      int in_plane = given;
      const int formulation = is_shell ? FormulationOf(element) : 0;
      if (formulation == kFourPointShell) {
        in_plane = 4;
        if (given == 1) points = Repeated(points);
      } else if ((!is_shell || formulation == kOnePointShell) && given == 4) {
        in_plane = 1;
        points = Averaged(points);
      }
      const size_t k = written++;
      initial.Refer(At("shell_ID", k), element)
          .Set({{At("npg", k), in_plane}, {At("nb_integr", k), through}})
          .SetCount(At("nb_integr2", k), static_cast<size_t>(std::max(through * in_plane, 0)));
      for (const std::string_view name : kZeroPerRow) initial.Set(At(Key(name), k), 0.0);
      for (size_t value = 0; value < kValues; ++value) {
        initial.Set(At(Key(kTargetValues[value]), k), std::move(points[value]));
      }
    }
    initial.LogFrom(stress);
  }

  /// The "Ishell" of the property of the element's part; 0 when any of them is missing.
  int FormulationOf(const Target& element) {
    const sdi::ElementRead shell(element.GetModelView(), element.GetHandle());
    const auto [known, is_new] = formulations_.try_emplace(shell.GetPartId(), 0);
    if (is_new) {
      const Target part(conversion_, shell.GetPart());
      known->second = part.Ref("prop_ID").Int(Maybe("Ishell"));
    }
    return known->second;
  }

  Conversion& conversion_;
  DroppedFields dropped_;
  /// By part, since a model has many elements and few parts.
  std::unordered_map<uint32_t, int> formulations_;
  ElementsGivenTwice& twice_;
};

// ---- Solids

constexpr size_t kSolidValues = 7;
constexpr std::array<std::string_view, kSolidValues> kSolidSourceValues = {
    "SIGXX", "SIGYY", "SIGZZ", "SIGXY", "SIGYZ", "SIGZX", "EPS"};
constexpr std::array<std::string_view, kSolidValues> kSolidTargetValues = {
    "SIGMA1", "SIGMA2", "SIGMA3", "SIGMA12", "SIGMA23", "SIGMA31", "EPSILON_p"};

/// How the points of a row are fitted to the integration scheme of its element.
enum class Fit { kNone, kCopy, kMean, kFirst };

struct SolidScheme {
  int formulation = 0;
  int points = 0;
  std::array<int, 4> layout{};  // points along r, s and t, and layers
  Fit fit = Fit::kNone;
  /// How often the one point that a mean or the first point gives is written.
  int repeat = 1;
};

/// The scheme of a row of `given` points on an element of `nodes` nodes; none for a formulation
/// that the block model's initial stresses do not know. `writes_formulation` tells whether even
/// a row without scheme keeps the formulation.
SolidScheme SchemeOf(int formulation, int tetra, int given, int nodes, bool& writes_formulation) {
  const unsigned form = static_cast<unsigned>(formulation);
  writes_formulation = form == 1 || form == 2 || form == 5 || form == 24;
  if (writes_formulation) {
    if (given <= 0) return {formulation};
    return {formulation, 1, {1, 1, 1, 1}, given == 1 ? Fit::kFirst : Fit::kMean};
  }
  if (form != 17 && form != 18) return {};
  const bool simple_tetra = tetra == 0 || tetra == 3 || tetra == 1000;
  if (given == 8 && nodes == 8) return {formulation, 8, {2, 2, 2, 1}, Fit::kCopy};
  if (given == 1 && nodes == 8) return {18, 8, {2, 2, 2, 1}, Fit::kFirst, 8};
  if ((given == 8 || given == 1) && nodes == 4) {
    const Fit fit = given == 8 ? Fit::kMean : Fit::kFirst;
    if (tetra == 1) return {1, 4, {4, 1, 1, 1}, fit, 4};
    if (simple_tetra) return {1, 1, {1, 1, 1, 1}, fit};
  }
  return {};
}

/// The formulation, the number and the layout of the points of row `k`.
void WriteScheme(const Target& initial, size_t k, const SolidScheme& scheme) {
  initial.Set(At("Isolid", k), scheme.formulation)
      .SetCount(At("Nb_integr", k), static_cast<size_t>(scheme.points));
  constexpr std::array<std::string_view, 4> kLayout = {"nptr", "npts", "nptt", "nlay"};
  for (size_t i = 0; i < kLayout.size(); ++i) {
    initial.Set(At(Key(kLayout[i]), k), scheme.layout[i]);
  }
}

/// What the initial states of solids look up of each element, the property once for each part.
class SolidElements {
 public:
  explicit SolidElements(Conversion& conversion) : conversion_(conversion) {}

  /// The nodes of the LS-DYNA element of the brick, not counting empty places. A tetrahedron
  /// written as a brick whose upper face is its fourth node has four, as the element conversion
  /// makes it. A brick of the block deck, which no LS-DYNA element gave, has its distinct nodes.
  int NodeCount(const Target& brick) const {
    const Source element = conversion_.FindSource("*ELEMENT_SOLID", brick.id());
    if (!element) {
      const auto given = sdi::ElementRead(brick.GetModelView(), brick.GetHandle()).GetNodeIds();
      std::vector<uint32_t> ids(given.begin(), given.end());
      std::erase(ids, 0u);
      std::ranges::sort(ids);
      return static_cast<int>(std::ranges::distance(ids.begin(), std::ranges::unique(ids).begin()));
    }
    const auto ids = sdi::ElementRead(element.GetModelView(), element.GetHandle()).GetNodeIds();
    if (ids.size() >= 8 && ids[3] != 0 &&
        std::all_of(ids.begin() + 4, ids.begin() + 8,
                    [&](uint32_t node) { return node == ids[3]; }))
      return 4;
    return static_cast<int>(std::ranges::count_if(ids, [](uint32_t node) { return node != 0; }));
  }

  /// "Isolid" and "Itetra4" of the property of the brick's part; 0 when any of them is missing.
  std::pair<int, int> FormulationOf(const Target& brick) {
    const sdi::ElementRead solid(brick.GetModelView(), brick.GetHandle());
    const auto [known, is_new] = formulations_.try_emplace(solid.GetPartId());
    if (is_new) {
      const Target property = Target(conversion_, solid.GetPart()).Ref("prop_ID");
      // The isotropic solid spells its formulation in capitals, the others do not.
      const int formulation = property.Int(Maybe("ISOLID"));
      known->second = {formulation != 0 ? formulation : property.Int(Maybe("Isolid")),
                       property.Int(Maybe("Itetra4"))};
    }
    return known->second;
  }

 private:
  Conversion& conversion_;
  std::unordered_map<uint32_t, std::pair<int, int>> formulations_;
};

class SolidStresses {
 public:
  SolidStresses(Conversion& conversion, ElementsGivenTwice& twice)
      : conversion_(conversion), dropped_(conversion), elements_(conversion), twice_(twice) {}

  void Convert(const Source& stress) {
    ReportUnconverted(dropped_, stress, /*has_tensors=*/false);
    std::vector<std::pair<Target, size_t>> bricks;
    const std::vector<ElementRow> rows =
        ElementRowsOf(conversion_, stress, "*SET_SOLID", {"SOLID"});
    for (const auto& [id, row] : rows) {
      if (const Target brick = conversion_.FindTarget("/BRICK", id)) {
        bricks.emplace_back(brick, row);
        twice_.Note(stress, "/BRICK", id, row);
      }
    }
    TellRowsOfElementsLeftOut(conversion_, stress, rows, [&](uint32_t id) {
      return conversion_.FindTarget("/BRICK", id).IsValid();
    });
    if (bricks.empty()) return;
    const Target initial = CreateCounted(conversion_, stress, "/INIBRI/STRS_FGLO",
                                         "inibri_strs_fglo_count", bricks.size());
    if (!initial) return;
    size_t written = 0;
    for (size_t k = 0; k < bricks.size(); ++k)
      written += WriteRow(stress, bricks[k].second, bricks[k].first, initial, k);
    ReportRowsLeftOut(conversion_, stress, bricks.size(), written);
    initial.LogFrom(stress);
  }

 private:
  /// Whether the row's points were written: none are where the block model knows no scheme for
  /// the element.
  bool WriteRow(const Source& stress, size_t row, const Target& brick, const Target& initial,
                size_t k) {
    const int nodes = elements_.NodeCount(brick);
    initial.Refer(At("brick_ID", k), brick).Set(At("Isolnod", k), nodes);
    const auto [formulation, tetra] = elements_.FormulationOf(brick);
    const int given = static_cast<int>(stress.Count(At("NINT", row)));
    bool writes_formulation = false;
    const SolidScheme scheme = SchemeOf(formulation, tetra, given, nodes, writes_formulation);
    if (scheme.fit == Fit::kNone) {
      if (writes_formulation) initial.Set(At("Isolid", k), formulation);
      return false;
    }
    WriteScheme(initial, k, scheme);
    const size_t written = static_cast<size_t>(scheme.points);
    for (size_t value = 0; value < kSolidValues; ++value) {
      std::vector<double> points = stress.Reals(At(Key(kSolidSourceValues[value]), row));
      points.resize(static_cast<size_t>(given));
      if (scheme.fit == Fit::kMean) {
        double mean = 0;
        for (const double x : points) mean += x / given;
        points.assign(written, mean);
      } else if (scheme.fit == Fit::kFirst) {
        points.assign(written, points[0]);
      } else {
        points.resize(written);
      }
      initial.Set(At(Key(kSolidTargetValues[value]), k), std::move(points));
    }
    initial.Set(At("E_int", k), std::vector<double>(written, 0.0))
        .Set(At("RHO", k), std::vector<double>(written, 0.0));
    return true;
  }

  Conversion& conversion_;
  DroppedFields dropped_;
  SolidElements elements_;
  ElementsGivenTwice& twice_;
};

// ---- Strains of solids

constexpr std::array<std::string_view, 6> kStrainSourceValues = {"EPSxx", "EPSyy", "EPSzz",
                                                                 "EPSxy", "EPSyz", "EPSzx"};
constexpr std::array<std::string_view, 6> kStrainTargetValues = {
    "EPSILON_1", "EPSILON_2", "EPSILON_3", "EPSILON_12", "EPSILON_23", "EPSILON_31"};

/// The scheme of a strained solid, which has one strain for all its points: by its node count
/// and the property's tetrahedron formulation.
SolidScheme StrainSchemeOf(int nodes, int tetra) {
  if (nodes == 8) return {18, 8, {2, 2, 2, 1}, Fit::kFirst, 8};
  if (nodes != 4) return {};
  if (tetra == 1) return {1, 4, {4, 1, 1, 1}, Fit::kFirst, 4};
  if (tetra == 0 || tetra == 3 || tetra == 1000) return {1, 1, {1, 1, 1, 1}, Fit::kFirst};
  return {};
}

/// The points that a row gives: a set gives its count for all its rows, an element's row its own.
size_t GivenPoints(const Source& strain, size_t row) {
  if (strain.Has("SET"))
    return static_cast<size_t>(std::max(strain.Int(Maybe("tot_nintegrationpoints")), 1));
  return std::max<size_t>(strain.Count(At("tot_nintegrationpoints", row)), 1);
}

class SolidStrains {
 public:
  SolidStrains(Conversion& conversion, ElementsGivenTwice& twice)
      : conversion_(conversion), elements_(conversion), twice_(twice) {}

  void Convert(const Source& strain) {
    // Each row names an element, or a set whose elements all take the row's strains.
    struct Row {
      Target brick;
      size_t row;
    };
    std::vector<Row> rows;
    const std::vector<ElementRow> given =
        ElementRowsOf(conversion_, strain, "*SET_SOLID", {"SOLID"});
    for (const auto& [id, row] : given) {
      if (const Target brick = conversion_.FindTarget("/BRICK", id)) {
        rows.push_back({brick, row});
        twice_.Note(strain, "/BRICK", id, row);
      }
    }
    TellRowsOfElementsLeftOut(conversion_, strain, given, [&](uint32_t id) {
      return conversion_.FindTarget("/BRICK", id).IsValid();
    });
    if (rows.empty()) return;
    const Target initial = CreateCounted(conversion_, strain, "/INIBRI/STRA_FGLO",
                                         "inibri_stra_fglo_count", rows.size());
    if (!initial) return;
    size_t written = 0;
    bool points_left_out = false;
    for (size_t k = 0; k < rows.size(); ++k)
      written += WriteRow(strain, rows[k].row, rows[k].brick, initial, k, points_left_out);
    // A row of as many points as the element has keeps each; of any other, one strain for the
    // solid is all that is converted: that of the first point.
    if (points_left_out) {
      conversion_.TellCounted(kStrainPointsNotConverted, strain,
                              {.cause = {},
                               .whom = {},
                               .field = {},
                               .tell = [&conversion = conversion_, strain](const std::string&) {
                                 conversion.ReportOn(strain, kStrainPointsNotConverted,
                                                     strain.keyword());
                               }});
    }
    ReportRowsLeftOut(conversion_, strain, rows.size(), written);
    initial.LogFrom(strain);
  }

 private:
  /// Whether the row's strains were written; `points_left_out` is set where only its first
  /// point's were.
  bool WriteRow(const Source& strain, size_t row, const Target& brick, const Target& initial,
                size_t k, bool& points_left_out) {
    const int nodes = elements_.NodeCount(brick);
    initial.Set(At("Isolnod", k), nodes).Refer(At("brick_ID", k), brick);
    const SolidScheme scheme = StrainSchemeOf(nodes, elements_.FormulationOf(brick).second);
    if (scheme.fit == Fit::kNone) return false;
    WriteScheme(initial, k, scheme);
    const auto points = static_cast<size_t>(scheme.points);
    const size_t given = GivenPoints(strain, row);
    const bool each_point = given == points;
    points_left_out |= !each_point && given > 1;
    for (size_t value = 0; value < kStrainSourceValues.size(); ++value) {
      const Key key = At(Key(kStrainSourceValues[value]), row);
      // A set's card holds one strain, which stands for each of its points.
      std::vector<double> x =
          strain.Has("SET") ? std::vector(given, strain.Real(key)) : strain.Reals(key);
      x.resize(given);
      if (!each_point) x.assign(points, x.front());
      initial.Set(At(Key(kStrainTargetValues[value]), k), std::move(x));
    }
    return true;
  }

  Conversion& conversion_;
  SolidElements elements_;
  ElementsGivenTwice& twice_;
};

// ---- Strains of shells

constexpr size_t kStrainValues = 7;
constexpr std::array<std::string_view, kStrainValues> kShellStrainSourceValues = {
    "xx", "yy", "zz", "xy", "yz", "zx", "t"};
constexpr std::array<std::string_view, kStrainValues> kShellStrainTargetValues = {
    "eps_XX", "eps_YY", "eps_ZZ", "eps_XY", "eps_YZ", "eps_ZX", "T"};
constexpr size_t kPosition = kStrainValues - 1;

/// The shell formulation whose strains, where a row gives only its two surfaces, are spread over
/// all the points in the plane.
constexpr int kFullyIntegratedShell = 12;

/// How an LS-DYNA shell part lays its points through the thickness: the plies of a composite
/// part, else those of its section, which share its thickness evenly.
struct Plies {
  int count = 0;
  std::vector<double> thicknesses;
};

/// What the block property of a shell part gives its initial strains.
struct ShellProperty {
  int formulation = 0;
  uint32_t reference = 0;
  std::string keyword;
};

class ShellStrains {
 public:
  ShellStrains(Conversion& conversion, ElementsGivenTwice& twice)
      : conversion_(conversion), dropped_(conversion), twice_(twice) {}

  void Convert(const Source& strain) {
    // Strains in the frame of each element are written as they stand, as if they were global.
    for (size_t row = 0, rows = strain.Count("nrows"); row < rows; ++row) {
      // At the card of the first element that gives it.
      if (strain.Int(At("ILOCAL", row)) != 0) {
        dropped_.Report(strain, "ILOCAL", static_cast<int>(row));
        break;
      }
    }
    SplitByShellKind(conversion_, strain, "/INISHE/STRA_F/GLOB", "/INISH3/STRA_F/GLOB",
                     [&](auto&&... arguments) { Write(strain, arguments...); });
  }

 private:
  void Write(const Source& strain, const std::vector<ElementRow>& elements,
             std::string_view keyword, std::string_view element_keyword, size_t count) {
    const bool is_shell = element_keyword == "/SHELL";
    const Target initial =
        CreateCounted(conversion_, strain, keyword,
                      is_shell ? "inishe_stra_f_glob_count" : "inish3_stra_f_glob_count", count);
    if (!initial) return;
    size_t k = 0;
    // The elements whose property gives no points for the strains of their surfaces: the card is
    // told once, after the others of its keyword (`Tell`).
    Pointless pointless;
    pointless.strain = strain;
    pointless.is_shell = is_shell;
    for (const auto& [id, row] : elements) {
      const Target element = conversion_.FindTarget(element_keyword, id);
      if (!element) continue;
      twice_.Note(strain, element_keyword, id, row);
      initial.Refer(At("shell_ID", k), element);
      // A set's row gives no counts: always the two surfaces.
      int in_plane = strain.Int(Maybe(At("ngaussianpoints", row)));
      const bool one_in_plane = !is_shell || PropertyOf(element).formulation == kOnePointShell;
      if (one_in_plane && in_plane == 4) in_plane = 1;
      const int through = strain.Int(Maybe(At("nintegrationpoints", row)));
      if (in_plane >= 1 && through >= 1) {
        WriteGiven(strain, row, initial, k, in_plane, through, one_in_plane);
      } else if (!WriteBuilt(strain, row, element, initial, k, is_shell)) {
        if (pointless.count++ == 0) pointless.cause = PointsGivenBy(element);
        // As many as a roll names; the rest are counted.
        if (pointless.elements.size() < InstanceRoll::kNamed) {
          const CardPlace place = conversion_.PlaceOf(
              strain, conversion_.FieldLine(strain, "eid", static_cast<int>(row)));
          pointless.elements.push_back({id, place});
        }
      }
      ++k;
    }
    initial.LogFrom(strain);
    if (pointless.count != 0) pointless_.push_back(std::move(pointless));
  }

 public:
  /// After the last card: the cards of one keyword whose elements get no points are told together,
  /// at the deck's first, with every such element of them by its id and line.
  void Tell() {
    const auto groups = Conversion::GroupsInDeckOrder(
        pointless_,
        [](const Pointless& a, const Pointless& b) {
          return a.strain.keyword() == b.strain.keyword() && a.is_shell == b.is_shell;
        },
        [](const Pointless& each) -> const Source& { return each.strain; });
    for (const std::vector<const Pointless*>& group : groups) {
      InstanceRoll roll;
      int count = 0;
      for (const Pointless* card : group) {
        count += card->count;
        for (const auto& [id, place] : card->elements) {
          if (roll.IsFull()) {
            roll.Count();
          } else {
            roll.Add(id, place.file, place.line);
          }
        }
        for (size_t rest = card->elements.size(); rest < static_cast<size_t>(card->count); ++rest)
          roll.Count();
      }
      const Pointless& lead = *group.front();
      const char* kind = lead.is_shell ? "shell" : "triangle";
      std::string all;
      if (group.size() > 1) {
        all = Printf("; so are those of %d %ss of %zu cards of its keyword in all", count, kind,
                     group.size());
      } else if (count > 1) {
        all = Printf("; so are those of %d %ss of the card in all", count, kind);
      }
      const size_t before = conversion_.MessageCount();
      conversion_.ReportOnAt(lead.elements.front().second.line, lead.strain,
                             kStrainsOfSurfacesWithoutPoints, EntityName(lead.strain), kind,
                             lead.elements.front().first, lead.cause, all);
      // A roll of one shell adds nothing.
      conversion_.AppendRoll(before, roll);
    }
  }

 private:
  /// A card whose elements get no points: the first few of them, each by its id and the place of
  /// its row, how many there are, and why the first gets none.
  struct Pointless {
    Source strain;
    bool is_shell = true;
    std::vector<std::pair<uint32_t, CardPlace>> elements;
    int count = 0;
    std::string cause;
  };
  std::vector<Pointless> pointless_;

  /// What gives the shell its points through the thickness, and why it gives none.
  std::string PointsGivenBy(const Target& element) {
    const sdi::ElementRead shell(element.GetModelView(), element.GetHandle());
    const Target part(conversion_, shell.GetPart());
    if (!part) return "no part";
    const std::string of_part =
        Printf("%s%s %u", conversion_.OriginOf(part) ? "" : "the block deck's ", part.keyword(),
               part.id());
    const Target property = part.Ref("prop_ID");
    if (!property) return of_part + ", which has no property";
    return Printf("%s %u of %s, which gives no count of them", property.keyword(), property.id(),
                  of_part.c_str());
  }

  /// The row's own points; on an element of one point in the plane, a triangle or a shell of the
  /// one-point formulation, each group of four in the plane made one.
  void WriteGiven(const Source& strain, size_t row, const Target& initial, size_t k, int in_plane,
                  int through, bool one_in_plane) {
    const size_t given = strain.Count(At("tot_nintegrationpoints", row));
    const bool averaged = one_in_plane && strain.Int(At("ngaussianpoints", row)) == 4;
    initial.Set({{At("npg", k), in_plane}, {At("nb_integr", k), through}, {At("Thick", k), 0.0}});
    const size_t written = averaged ? given / 4 : given;
    initial.SetCount(At("nb_integr2", k), written);
    for (size_t value = 0; value < kStrainValues; ++value) {
      std::vector<double> points = strain.Reals(At(Key(kShellStrainSourceValues[value]), row));
      points.resize(given);
      if (averaged) {
        std::vector<double> means;
        means.reserve(written);
        for (size_t first = 0; first + 4 <= given; first += 4) {
          means.push_back(value == kPosition
                              ? points[first + 3]
                              : 0.25 * points[first] + 0.25 * points[first + 1] +
                                    0.25 * points[first + 2] + 0.25 * points[first + 3]);
        }
        points = std::move(means);
      }
      initial.Set(At(Key(kShellStrainTargetValues[value]), k), std::move(points));
    }
  }

  /// The strains of the row's two surfaces, spread linearly over the integration points that the
  /// element's part and property give it. False where they give none.
  bool WriteBuilt(const Source& strain, size_t row, const Target& element, const Target& initial,
                  size_t k, bool is_shell) {
    // The two values are those of the surfaces, the lower T the inner one, whichever comes
    // first: the places of the points between them are the property's, whatever places the
    // row gives.
    TakeAsWithoutEffect(strain, {"t"});
    std::vector<double> places = strain.Reals(At(Key(kShellStrainSourceValues[kPosition]), row));
    places.resize(2);
    const bool outer_first = places[0] > places[1];
    const Plies& plies = PliesOf(element);
    const ShellProperty& property = PropertyOf(element);
    std::vector<double> positions =
        GetThicknessPositions(property.keyword, plies.count, property.reference, plies.thicknesses);
    if (positions.empty() && plies.count > 0) positions = EvenPositions(plies.count);
    const int in_plane = property.formulation == kFullyIntegratedShell ? (is_shell ? 4 : 3) : 1;
    const size_t through = positions.size();
    // Every point in the plane has the same strains through the thickness.
    const size_t written = through * static_cast<size_t>(in_plane);
    initial
        .Set({{At("npg", k), in_plane},
              {At("nb_integr", k), static_cast<int>(through)},
              {At("Thick", k), 0.0}})
        .SetCount(At("nb_integr2", k), written);
    // A point's place runs from -1 at the inner surface to 1 at the outer one, as the row's own
    // places do; its strains are those of the line between the surfaces at that place, so that
    // the middle of a layer takes what lies there, not the value of the surface next to it.
    const double start = GetThicknessStart(property.keyword, property.reference);
    for (size_t value = 0; value < kStrainValues; ++value) {
      std::vector<double> points;
      points.reserve(written);
      std::vector<double> surfaces = strain.Reals(At(Key(kShellStrainSourceValues[value]), row));
      surfaces.resize(2);
      if (outer_first) std::swap(surfaces[0], surfaces[1]);
      for (const double position : positions) {
        const double s = position - start;
        const double x =
            value == kPosition ? 2 * s - 1 : surfaces[0] + (surfaces[1] - surfaces[0]) * s;
        points.insert(points.end(), static_cast<size_t>(in_plane), x);
      }
      initial.Set(At(Key(kShellStrainTargetValues[value]), k), std::move(points));
    }
    return through != 0;
  }

  static std::vector<double> EvenPositions(int count) {
    std::vector<double> positions;
    for (int i = 0; i < count; ++i)
      positions.push_back(count == 1 ? 0.0 : -0.5 + static_cast<double>(i) / (count - 1));
    return positions;
  }

  /// Of the LS-DYNA part of the LS-DYNA shell of the element's id; of a shell of the block deck,
  /// which no LS-DYNA shell gave, those of its block property: its layers, or its points sharing
  /// its thickness evenly (none where the property gives no count of them, as a stack of plies).
  const Plies& PliesOf(const Target& shell) {
    const Source element = conversion_.FindSource("*ELEMENT_SHELL", shell.id());
    if (!element) return BlockPliesOf(shell);
    const uint32_t part_id =
        sdi::ElementRead(element.GetModelView(), element.GetHandle()).GetPartId();
    const auto [known, is_new] = plies_.try_emplace(part_id);
    if (!is_new) return known->second;
    Plies& plies = known->second;
    const Source part = conversion_.FindSource("*PART", part_id);
    if (part.Has("COMPOSITE")) {
      plies.count = static_cast<int>(part.Count("Number_of_Plies"));
      plies.thicknesses = part.Reals("THICK");
    } else if (const Source section = part.Ref("SECID")) {
      plies.count = section.Int(Maybe("NIP"));
      if (plies.count > 0) {
        plies.thicknesses.assign(static_cast<size_t>(plies.count),
                                 section.Real(Maybe("T1")) / plies.count);
      }
    } else {
      // A part whose SECID names the block deck's property takes that property's layers.
      PliesOfProperty(conversion_.ConvertedPart(part_id).Ref("prop_ID"), plies);
    }
    return plies;
  }

  const Plies& BlockPliesOf(const Target& shell) {
    const sdi::ElementRead read(shell.GetModelView(), shell.GetHandle());
    const auto [known, is_new] = block_plies_.try_emplace(read.GetPartId());
    if (is_new) PliesOfProperty(Target(conversion_, read.GetPart()).Ref("prop_ID"), known->second);
    return known->second;
  }

  /// The layers of a block shell property.
  static void PliesOfProperty(const Target& property, Plies& plies) {
    // A stack's layers are its plies, each of the thickness that its ply property gives.
    if (const size_t stacked = property.Count(Maybe("plyidlistmax")); stacked > 0) {
      plies.count = static_cast<int>(stacked);
      for (size_t row = 0; row < stacked; ++row) {
        plies.thicknesses.push_back(
            property.Ref(Maybe(At("plyidlist", row))).Real(Maybe("thickness1")));
      }
      return;
    }
    plies.count = std::max(property.Int(Maybe("NIP")), property.Int(Maybe("N")));
    // Layers of their own thickness; else points that share the thickness evenly.
    for (const char* layers : {"Prop_Thick", "T_i"}) {
      plies.thicknesses = property.Reals(Maybe(layers));
      if (!plies.thicknesses.empty()) return;
    }
    const double thickness = std::max(property.Real(Maybe("THICK")), property.Real(Maybe("Thick")));
    if (plies.count > 0)
      plies.thicknesses.assign(static_cast<size_t>(plies.count), thickness / plies.count);
  }

  /// A part without a property, or an element without a part, spaces the points evenly.
  const ShellProperty& PropertyOf(const Target& element) {
    const sdi::ElementRead shell(element.GetModelView(), element.GetHandle());
    const auto [known, is_new] = properties_.try_emplace(shell.GetPartId());
    if (is_new) {
      const Target property = Target(conversion_, shell.GetPart()).Ref("prop_ID");
      known->second = {property.Int(Maybe("Ishell")),
                       static_cast<uint32_t>(property.Int(Maybe("Ipos"))),
                       property ? property.keyword() : std::string()};
    }
    return known->second;
  }

  Conversion& conversion_;
  DroppedFields dropped_;
  /// By part, since a model has many elements and few parts.
  std::unordered_map<uint32_t, Plies> plies_;
  /// By block part, of the shells of the block deck.
  std::unordered_map<uint32_t, Plies> block_plies_;
  std::unordered_map<uint32_t, ShellProperty> properties_;
  ElementsGivenTwice& twice_;
};

}  // namespace

namespace {

/// The cards of `keyword` (a family, where `of_family`) that `forms` takes, in the order they
/// are converted.
template <typename Forms>
std::vector<Source> CardsOf(Conversion& conversion, std::string_view keyword, const Forms& forms,
                            bool of_family = false) {
  std::vector<Source> cards;
  const auto take = [&](const Source& card) {
    if (forms.Takes(card.keyword())) cards.push_back(card);
  };
  if (of_family) {
    for (const Source& card : conversion.SourcesOfFamily(keyword)) take(card);
  } else {
    for (const Source& card : conversion.Sources(keyword)) take(card);
  }
  return cards;
}

}  // namespace

void ConvertInitialStresses(Conversion& conversion) {
  const std::vector<Source> shell_cards =
      CardsOf(conversion, "*INITIAL_STRESS_SHELL", forms::kShellStress);
  ElementsGivenTwice shells_twice(conversion, shell_cards.size(), "stress");
  ShellStresses shells(conversion, shells_twice);
  for (const Source& stress : shell_cards) shells.Convert(stress);
  shells_twice.Tell();
  const std::vector<Source> solid_cards =
      CardsOf(conversion, "*INITIAL_STRESS_SOLID", forms::kSolidStress);
  ElementsGivenTwice solids_twice(conversion, solid_cards.size(), "stress");
  SolidStresses solids(conversion, solids_twice);
  for (const Source& stress : solid_cards) solids.Convert(stress);
  solids_twice.Tell();
  ConvertSectionPreloads(conversion);
}

void ConvertInitialStrains(Conversion& conversion) {
  const std::vector<Source> shell_cards =
      CardsOf(conversion, "*INITIAL_STRAIN_SHELL", forms::kShellStrain);
  ElementsGivenTwice shells_twice(conversion, shell_cards.size(), "strain");
  ShellStrains shells(conversion, shells_twice);
  for (const Source& strain : shell_cards) shells.Convert(strain);
  shells.Tell();
  shells_twice.Tell();
  const std::vector<Source> solid_cards =
      CardsOf(conversion, "*INITIAL_STRAIN_SOLID", forms::kSolidStrain, /*of_family=*/true);
  ElementsGivenTwice solids_twice(conversion, solid_cards.size(), "strain");
  SolidStrains solids(conversion, solids_twice);
  for (const Source& strain : solid_cards) solids.Convert(strain);
  solids_twice.Tell();
}

}  // namespace quarion::sdiD2Q
