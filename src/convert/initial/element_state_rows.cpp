#include "convert/initial/element_state_rows.hpp"

#include <algorithm>
#include <string>

#include <boost/unordered/unordered_flat_map.hpp>

#include "convert/core/auxiliary.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"

namespace quarion::sdiD2Q::initial {
namespace {

/// An element that rows of two cards of one family give an initial state: with the later card's
/// name, the element, the kind of state and the earlier row's line and file. The model holds
/// both; the elements so given are rolled.
constexpr Message kElementStateGivenTwice{381, MessageLevel::kWarning, true};

}  // namespace

Target CreateCounted(Conversion& conversion, const Source& source, std::string_view keyword,
                     const char* count_field, size_t count) {
  conversion.SetCurrentInclude(source);
  const Target initial = conversion.Create(keyword);
  if (initial) initial.SetCount(count_field, count);
  return initial;
}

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

void ReportRowsLeftOut(Conversion& conversion, const Source& initial, size_t rows, size_t written) {
  if (written == rows || written == 0) return;
  conversion.TellRowsLost(initial, static_cast<int>(rows), "element rows",
                          static_cast<int>(written),
                          "the elements of the others start without the state they give");
}

void ElementsGivenTwice::Tell() {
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

void WriteScheme(const Target& initial, size_t k, const SolidScheme& scheme) {
  initial.Set(At("Isolid", k), scheme.formulation)
      .SetCount(At("Nb_integr", k), static_cast<size_t>(scheme.points));
  constexpr std::array<std::string_view, 4> kLayout = {"nptr", "npts", "nptt", "nlay"};
  for (size_t i = 0; i < kLayout.size(); ++i) {
    initial.Set(At(Key(kLayout[i]), k), scheme.layout[i]);
  }
}

int SolidElements::NodeCount(const Target& brick) const {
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
      std::all_of(ids.begin() + 4, ids.begin() + 8, [&](uint32_t node) { return node == ids[3]; }))
    return 4;
  return static_cast<int>(std::ranges::count_if(ids, [](uint32_t node) { return node != 0; }));
}

std::pair<int, int> SolidElements::FormulationOf(const Target& brick) {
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

}  // namespace quarion::sdiD2Q::initial
