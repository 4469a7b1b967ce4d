#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/conversion.hpp"
#include "convert/core/list_id_details.hpp"
#include "convert/core/missing_references.hpp"

// The cards whose lists of ids make nothing in the model, and those whose every reference is
// lacking: each id or reference by its cause.

namespace quarion::sdiD2Q {

/// A card not converted whose list names only ids that make nothing in the model, not all of them
/// for want of them: its name, the kind and first id, the first's cause, the field, how many of how
/// many, the kind again, and the count of each cause. The cards of a keyword are told once.
constexpr Message kListedIdsNotTaken{356, MessageLevel::kError};

/// Why a card cannot take the `what` of that id, which the deck lacks as such: a set of another
/// kind ("the deck's *SET_PART_LIST 96, ..."), a definition whose card holds a field that the read
/// refused; empty where the deck has none of the id.
std::string NotTakenCause(const Conversion& conversion, std::string_view what, uint32_t id) {
  if (std::string other = OtherKindOf(conversion, what, id); !other.empty()) return other;
  const Conversion::RefusedCard refused = conversion.FindRefusedCard(what, id);
  if (!refused) return {};
  return Printf("%s %d is %s whose card %s %s", std::string(what), ShownId(id),
                WithArticle(refused.keyword), refused.at, std::string(refused.cause()));
}

std::string CausesOfEach(const Conversion& conversion, std::string_view what,
                         const std::vector<uint32_t>& ids) {
  std::vector<std::string> causes;
  std::vector<uint32_t> lacking;
  for (size_t at = 0; at < ids.size() && at < InstanceRoll::kNamed; ++at) {
    if (std::string cause = ListedIdDetail(conversion, what, ids[at]); !cause.empty()) {
      causes.push_back(std::move(cause));
    } else {
      lacking.push_back(ids[at]);
    }
  }
  // Where none has a cause of its own, the count of those it names does for them all.
  if (causes.empty()) return IdsOf(what, ids) + ", which do not exist";
  if (!lacking.empty()) {
    std::string lacked;
    for (size_t at = 0; at < lacking.size(); ++at) {
      if (at != 0) lacked += at + 1 == lacking.size() ? " and " : ", ";
      lacked += std::to_string(ShownId(lacking[at]));
    }
    causes.push_back(lacked + (lacking.size() == 1 ? " does not exist" : " do not exist"));
  }
  std::string text = IdsOf(what, ids) + ": ";
  for (size_t at = 0; at < causes.size(); ++at) text += (at != 0 ? "; " : "") + causes[at];
  return text;
}

void MissingCards::NoteIdsNotConverted(Conversion& conversion, const Source& card,
                                       std::string_view what, const std::vector<uint32_t>& ids,
                                       std::string_view label, std::string_view field,
                                       const std::vector<int>& rows, size_t names) {
  if (ids.empty()) return;
  if (ids.size() == 1) {
    // One that makes nothing for a cause of its own counts with the keyword's cards of several
    // such ids, told alone in its own words; one that the deck lacks, with those that lack all.
    OwnCause own;
    if (what.ends_with("set") && !conversion.UnconvertedSetKeyword(what, ids[0]).empty()) {
      // A set that the deck gives in a form that is not converted exists: it is told as such.
      conversion.NoteIdTold(card, ids[0]);
      own = {[card, what = std::string(what), id = ids[0]](Conversion& conversion, bool) {
               conversion.ReportAbout(kNoSuchSet, card, what, ShownId(id));
             },
             Printf("%s %d: %s", std::string(what), ShownId(ids[0]),
                    ListedIdDetail(conversion, what, ids[0]))};
    } else {
      own = TakeOwnCause(conversion, card, what, ids[0], [&] {
        NoteWith(conversion, card, what, ids[0], label, kFieldNamesMissingNotConverted, {}, field,
                 rows[0]);
      });
    }
    if (!own.tell) return;
    conversion.TellCounted(kListedIdsNotTaken, card,
                           {.cause = std::move(own.cause),
                            .field = std::string(field),
                            .tell = [&conversion, tell = std::move(own.tell)](
                                        const std::string&) { tell(conversion, /*marks=*/true); },
                            .topic = std::string(what),
                            .row = rows[0]});
    return;
  }
  for (const uint32_t id : ids) conversion.NoteIdTold(card, id);
  pending_detail_ = IdsOf(what, ids);
  // Alone, at the line of the first, naming each, and the lines of the first few where they stand
  // on more than one.
  pending_alone_ = [card, what = std::string(what), ids, rows, label = std::string(label),
                    field = std::string(field), names](Conversion& conversion, bool marks) {
    std::vector<CardPlace> places;
    for (size_t at = 0; at < ids.size() && at < InstanceRoll::kPlaced; ++at)
      places.push_back(conversion.PlaceOf(card, conversion.FieldLine(card, field, rows[at])));
    const bool one_line = std::ranges::all_of(places, [&](const CardPlace& place) {
      return place.line == places.front().line && place.file == places.front().file;
    });
    InstanceRoll roll;
    // Ids that share one line are told so, once.
    if (one_line && places.front().line != 0 && ids.size() <= places.size())
      roll.SetLead(Printf(" They are on line %u:", places.front().line));
    for (size_t at = 0; at < ids.size(); ++at) {
      if (roll.IsFull()) {
        roll.Count();
        continue;
      }
      const bool placed = !one_line && at < places.size();
      // Each by the columns of its own, where its list has them, and a set of another kind by
      // what it is.
      roll.Add(ids[at], placed ? places[at].file : std::string(), placed ? places[at].line : 0,
               JoinedDetail(OwnColumnOf(card, field, rows[at]),
                            ListedIdDetail(conversion, what, ids[at])));
    }
    const uint32_t line = conversion.FieldLine(card, field, rows[0]);
    const size_t before = conversion.MessageCount();
    const std::string name = EntityName(card);
    const int count = static_cast<int>(ids.size());
    const auto report = [&](const Message message, const auto&... counts) {
      if (marks) {
        return conversion.ReportOnAt(line, card, message, name, what, ShownId(ids[0]), label,
                                     counts..., what);
      }
      conversion.ReportAt(places.front().place(), message, name, what, ShownId(ids[0]), label,
                          counts..., what);
    };
    // Ids that name what the model does not take, not what the deck lacks, are counted by their
    // causes, each of which the roll gives with its id.
    if (const MissingIdsWords words = WordsOfListedIds(conversion, what, ids);
        words.all != "do not exist") {
      const std::string counted = names > ids.size()
                                      ? Printf("%d of the %d", count, static_cast<int>(names))
                                      : Printf("all %d", count);
      if (marks) {
        conversion.ReportOnAt(line, card, kListedIdsNotTaken, name, what, ShownId(ids[0]),
                              words.first, label, counted, what, words.all);
      } else {
        conversion.ReportAt(places.front().place(), kListedIdsNotTaken, name, what, ShownId(ids[0]),
                            words.first, label, counted, what, words.all);
      }
      return conversion.AppendRoll(before, roll);
    }
    // The list names ids that the deck has besides: the count is of those it lacks.
    if (names > ids.size())
      report(kFieldNamesSomeMissingNotConverted, count, static_cast<int>(names));
    else
      report(kFieldNamesOnlyMissingNotConverted, count);
    conversion.AppendRoll(before, roll);
  };
  // The cards of a keyword whose lists make nothing for causes of their own, not all for want of
  // them, are told once: the deck's first in its own words, each id with its cause, the others in
  // its roll with theirs. A deck that lacks an include of sets gives hundreds of them.
  if (WordsOfListedIds(conversion, what, ids).all != "do not exist") {
    conversion.TellCounted(kListedIdsNotTaken, card,
                           {.cause = CausesOfEach(conversion, what, ids),
                            .field = std::string(field),
                            .tell = [&conversion, alone = std::exchange(pending_alone_, {})](
                                        const std::string&) { alone(conversion, /*marks=*/true); },
                            .topic = std::string(what),
                            .row = rows[0]});
    pending_detail_.clear();
    return;
  }
  NoteWith(conversion, card, what, ids[0], label, kFieldNamesMissingNotConverted, {}, field,
           rows[0]);
  // The others by their columns too, as the first was counted.
  if (last_ < tallies_.size()) {
    for (size_t at = 1; at < ids.size(); ++at) {
      if (NamesListWhole(card, field, tallies_[last_].text))
        NoteColumn(tallies_[last_], card, ids[at], OwnColumnOf(card, field, rows[at]));
    }
  }
  pending_detail_.clear();
  pending_alone_ = {};
}

void MissingCards::NoteIdsLacking(Conversion& conversion, const Source& entity,
                                  std::string_view what, const std::vector<uint32_t>& ids,
                                  std::string_view text, std::string_view field,
                                  const std::vector<int>& rows, bool left_empty,
                                  std::function<void(Conversion&, bool marks)> alone) {
  pending_detail_ = IdsOf(what, ids);
  pending_alone_ = std::move(alone);
  NoteWith(conversion, entity, what, ids.front(), text,
           left_empty ? kSetLeftEmpty : kFieldNamesMissing, {}, field, rows.front());
  // The others by their columns too, as the first was counted.
  if (last_ < tallies_.size() && NamesListWhole(entity, field, tallies_[last_].text)) {
    for (size_t at = 1; at < ids.size() && at < rows.size(); ++at)
      NoteColumn(tallies_[last_], entity, ids[at], OwnColumnOf(entity, field, rows[at]));
  }
  pending_detail_.clear();
  pending_alone_ = {};
}

void MissingCards::NoteEveryReferenceLacking(Conversion& conversion, const Source& card,
                                             std::string_view cause, std::string_view lead,
                                             const std::vector<LackedReference>& lacked) {
  std::string told;
  for (const LackedReference& reference : lacked) {
    told += Printf("%s%s names %s %u, %s", told.empty() ? "" : "; ",
                   std::string(DeckFieldName(card, reference.field)), reference.what, reference.id,
                   CauseOfLacking(conversion, reference.what, reference.id));
  }
  // A later card of other references is named in the roll by its own.
  NoteCause(conversion, card, cause, std::string(lead) + ": " + told, lacked.front().field, told);
}

}  // namespace quarion::sdiD2Q
