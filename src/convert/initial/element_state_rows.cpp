#include "convert/initial/element_state_rows.hpp"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include "convert/core/auxiliary.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"

namespace quarion::sdiD2Q::initial {
namespace {

/// An element that two rows of one family, of one card or of two, give other initial states: with
/// the later row's card name, the element, the kind of state and the earlier row's line and file.
/// The model holds both, and the solver may start the element with either: an error; the
/// elements so given are rolled.
constexpr Message kElementStateGivenTwice{381, MessageLevel::kError, true};
/// The same for two rows that give the element the same state: nothing changes.
constexpr Message kElementStateRepeated{390, MessageLevel::kInformation, true};

/// Leaves out of `rows` every row of an element that a `refused` row of `initial` is for, the
/// refused rows among them, each element counted once among the instances not converted: the
/// read told each refused row at its field as leaving the element's rows out.
void LeaveOutRefused(Conversion& conversion, const Source& initial, std::span<const size_t> refused,
                     bool is_set, std::vector<ElementRow>& rows) {
  boost::unordered_flat_set<uint32_t> elements;
  if (is_set) {
    // A set's refused row was expanded with the others: its elements are those of its row.
    for (const ElementRow& each : rows) {
      if (std::ranges::binary_search(refused, each.row)) elements.insert(each.element);
    }
  } else {
    for (const size_t row : refused) elements.insert(initial.Id(At("eid", row)));
  }
  std::erase_if(rows, [&](const ElementRow& each) { return elements.contains(each.element); });
  // A set row whose set has no elements still gives a state the deck meant. A card left with no
  // row is counted as a whole: it made nothing.
  const size_t lost = std::max(elements.size(), is_set ? refused.size() : size_t{0});
  conversion.records_left_out += lost - (rows.empty() ? 1 : 0);
}

}  // namespace

Target CreateCounted(Conversion& conversion, const Source& source, std::string_view keyword,
                     const char* count_field, size_t count) {
  conversion.SetCurrentInclude(source);
  const Target initial = conversion.Create(keyword);
  if (initial) initial.SetCount(count_field, count);
  return initial;
}

Target CreateCountedOfShells(Conversion& conversion, const Source& source, std::string_view keyword,
                             std::string_view element_keyword, std::string_view kind,
                             size_t count) {
  const std::string field = std::string(element_keyword == "/SHELL" ? "inishe_" : "inish3_") +
                            std::string(kind) + "_f_glob_count";
  return CreateCounted(conversion, source, keyword, field.c_str(), count);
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
  // The rows whose field the read refused, told there: their elements keep none of the card's.
  std::vector<size_t> refused;
  for (size_t row = 0, count = initial.Count("nrows"); row < count; ++row) {
    const uint32_t id = initial.Id(At("eid", row));
    if (IsRowLeftOutAsRefused(initial, row)) {
      refused.push_back(row);
      if (!is_set) continue;
    }
    if (!is_set) {
      rows.push_back({id, row});
      continue;
    }
    // A set of the deck or of the block deck.
    const auto set_id = FindConvertedSetId(conversion, set_keyword, id);
    if (!set_id) {
      if (id != 0 && (refused.empty() || refused.back() != row)) absent.push_back({id, row});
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
  if (!refused.empty()) LeaveOutRefused(conversion, initial, refused, is_set, rows);
  // The messages of a row tell of that row alone: where no row gives an element, the instance is
  // not converted, which they say already.
  if (rows.empty() && (unlisted_told || !refused.empty()))
    conversion.log.MarkTold(initial.GetHandle());
  return rows;
}

void ReportRowsLeftOut(Conversion& conversion, const Source& initial, size_t rows, size_t written,
                       std::span<const std::string_view> values) {
  if (written == rows) return;
  // No row read its values: each field is told as not converted, as the message of the keyword.
  if (written == 0) {
    for (const std::string_view value : values) {
      TakeAsTold(initial, {value});
      conversion.TellFieldNotConverted(initial, value);
    }
    return;
  }
  conversion.TellRowsLost(initial, static_cast<int>(rows), "rows of elements that the model holds",
                          static_cast<int>(written),
                          "the elements of the others start without the state they give");
}

bool HaveSameValues(const Source& first, size_t a, const Source& second, size_t b,
                    std::string_view points, std::span<const std::string_view> lists,
                    std::span<const std::string_view> counts) {
  for (const std::string_view count : counts) {
    if (first.Int(Maybe(At(Key(count), a))) != second.Int(Maybe(At(Key(count), b)))) return false;
  }
  const size_t given = first.Count(Maybe(At(Key(points), a)));
  if (second.Count(Maybe(At(Key(points), b))) != given) return false;
  for (const std::string_view list : lists) {
    std::vector<double> x = first.Reals(Maybe(At(Key(list), a)));
    std::vector<double> y = second.Reals(Maybe(At(Key(list), b)));
    x.resize(given);
    y.resize(given);
    if (x != y) return false;
  }
  return true;
}

uint64_t DigestOf(std::initializer_list<int> counts, std::span<const std::vector<double>> lists) {
  uint64_t digest = 0xcbf29ce484222325u;
  const auto mix = [&digest](uint64_t bits) {
    digest ^= bits;
    digest *= 0x100000001b3u;
    digest ^= digest >> 29;
  };
  for (const int count : counts) mix(static_cast<uint32_t>(count));
  for (const std::vector<double>& list : lists) {
    mix(list.size());
    // Zeros of either sign are equal values.
    for (const double x : list) mix(std::bit_cast<uint64_t>(x + 0.0));
  }
  return digest == 0 ? 1 : digest;
}

std::vector<std::pair<uint32_t, uint32_t>> ElementsGivenTwice::FindTwice() {
  // One card whose rows give the elements of each kind in ascending order gives none twice.
  if (cards_.size() <= 1) {
    std::vector<std::optional<uint32_t>> last(kinds_.size());
    const bool ascending = std::ranges::all_of(given_, [&](const Given& row) {
      const bool after = !last[row.kind] || row.element > *last[row.kind];
      last[row.kind] = row.element;
      return after;
    });
    if (ascending) return {};
  }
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
  // The last row to give each element, against which the next is told.
  boost::unordered_flat_map<uint64_t, uint32_t> last_of;
  std::vector<std::pair<uint32_t, uint32_t>> twice;
  for (uint32_t at = 0; at < given_.size(); ++at) {
    const Given& row = given_[at];
    const uint64_t key = (uint64_t{row.kind} << 32) | row.element;
    const auto [last, is_new] = last_of.try_emplace(key, at);
    if (is_new) continue;
    twice.emplace_back(at, std::exchange(last->second, at));
  }
  return twice;
}

void ElementsGivenTwice::Tell() {
  const std::vector<std::pair<uint32_t, uint32_t>> twice = FindTwice();
  if (twice.empty()) return;
  // The rows of a set give each of its elements the same pair to compare: compared once.
  std::vector<std::pair<uint32_t, uint32_t>> changed, repeated;
  std::optional<std::pair<std::pair<uint64_t, uint64_t>, bool>> last;
  for (const auto& pair : twice) {
    const Given& later = given_[pair.first];
    const Given& first = given_[pair.second];
    const std::pair<uint64_t, uint64_t> rows = {(uint64_t{later.card} << 32) | later.row,
                                                (uint64_t{first.card} << 32) | first.row};
    if (!last || last->first != rows) {
      const bool other_digests =
          later.digest != 0 && first.digest != 0 && later.digest != first.digest;
      last = {rows, !other_digests &&
                        same_(cards_[later.card], later.row, cards_[first.card], first.row)};
    }
    (last->second ? repeated : changed).push_back(pair);
  }
  TellEach(changed, kElementStateGivenTwice);
  TellEach(repeated, kElementStateRepeated);
}

void ElementsGivenTwice::TellEach(const std::vector<std::pair<uint32_t, uint32_t>>& twice,
                                  const Message& message) {
  if (twice.empty()) return;
  const auto row_line = [&](const Given& row) {
    return conversion_.FieldLine(cards_[row.card], "eid", static_cast<int>(row.row));
  };
  InstanceRoll roll;
  roll.SetLead(&message == &kElementStateGivenTwice
                   ? " %d elements are given two initial states so:"
                   : " %d elements are given the same again so:");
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
  conversion_.ReportAboutAt(row_line(later), message, cards_[later.card],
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
