#include "convert/core/missing_references.hpp"

#include <algorithm>
#include <iterator>
#include <span>
#include <tuple>

#include "convert/core/auxiliary.hpp"
#include "convert/core/conversion.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/list_id_details.hpp"
#include "convert/core/set_expansion.hpp"
#include "descriptor/format/card_labels.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"

namespace quarion::sdiD2Q {

void MissingMembers::Note(std::string_view what, uint32_t id, std::string_view field) {
  Note(what, id, field, {});
}

void MissingMembers::Note(std::string_view what, uint32_t id, std::string_view field,
                          std::string_view attribute, int row) {
  auto kind = std::ranges::find_if(
      kinds_, [&](const Kind& kind) { return kind.what == what && kind.field == field; });
  if (kind == kinds_.end())
    kind = kinds_.insert(kinds_.end(),
                         {std::string(what), id, std::string(field), {}, std::string(attribute)});
  if (!kind->ids.insert(id).second) return;
  if (kind->named.size() < InstanceRoll::kNamed) kind->named.push_back({id, row});
}

namespace {

/// The first row of the entity's array `attribute` that holds `id`: an array of references, or
/// one of plain numbers where signs carry a meaning (the ranges of *SET_PART_ADD); -1 for none.
int RowHolding(const Source& entity, const std::string& attribute, uint32_t id) {
  const IdList held = entity.Ids(Maybe(attribute));
  if (const auto found = std::ranges::find(held, id); found != held.end())
    return static_cast<int>(found - held.begin());
  const std::vector<int> numbers =
      held.empty() ? entity.Ints(Maybe(attribute)) : std::vector<int>();
  const auto found = std::ranges::find(numbers, static_cast<int64_t>(id));
  return found == numbers.end() ? -1 : static_cast<int>(found - numbers.begin());
}

}  // namespace

uint32_t MissingMembers::LineOf(const Conversion& conversion, const Source& entity,
                                const Kind& kind, const Named& named) {
  if (kind.attribute.empty()) return 0;
  // Told only, so the row is looked for here rather than kept for every id noted.
  const int row = named.row >= 0 ? named.row : RowHolding(entity, kind.attribute, named.id);
  return conversion.FieldLine(entity, kind.attribute, row);
}

std::string MissingMembers::OwnFieldOf(const Source& entity, const Kind& kind,
                                       const Named& named) const {
  if (own_) {
    // What the kind's field says of them all is not said again: "E3" of "E3 of its line SEG",
    // under "E1..E7 of its line SEG".
    std::string own = own_(named.id, named.row);
    const auto [in_own, in_kind] =
        std::ranges::mismatch(own.rbegin(), own.rend(), kind.field.rbegin(), kind.field.rend());
    const std::string_view shared(in_own.base(), own.end());
    if (const size_t blank = shared.find(' ');
        blank != std::string_view::npos && in_own != own.rend())
      own.erase(static_cast<size_t>(in_own.base() - own.begin()) + blank);
    return own;
  }
  if (kind.attribute.empty()) return {};
  const int row = named.row >= 0 ? named.row : RowHolding(entity, kind.attribute, named.id);
  return OwnColumnOf(entity, kind.attribute, row);
}

void MissingMembers::Tell(Conversion& conversion, const Source& entity) {
  Tell(conversion, entity, /*left_empty=*/false);
}

void MissingMembers::TellLeftEmpty(Conversion& conversion, const Source& entity) {
  Tell(conversion, entity, /*left_empty=*/true);
}

void MissingMembers::Tell(Conversion& conversion, const Source& entity, bool left_empty) {
  for (const Kind& kind : kinds_) {
    for (const uint32_t id : kind.ids) conversion.NoteIdTold(entity, id);
    const auto first = static_cast<int32_t>(kind.first);
    // At the card that holds the first: the row's, where the array is known.
    const Named& first_named = kind.named.front();
    int first_row = first_named.row;
    if (first_row < 0 && !kind.attribute.empty())
      first_row = RowHolding(entity, kind.attribute, first_named.id);
    if (kind.ids.size() == 1) {
      // Entities of one keyword that each lack one are told together, by the field.
      const Message message = left_empty ? kSetLeftEmpty : kFieldNamesMissing;
      // A field that the descriptor names as a whole is named by the id's own here. A part of a
      // form that is not converted, or a set of another kind, is told as such where the card is
      // noted.
      const std::string own = own_ ? own_(first_named.id, first_named.row) : std::string();
      const auto note = [&] {
        conversion.missing_cards.NoteWith(conversion, entity, kind.what, kind.first,
                                          own.empty() ? kind.field : own, message, {},
                                          kind.attribute, first_row);
      };
      if (!own_ && !NamesListWhole(entity, kind.attribute, kind.field)) {
        note();
        continue;
      }
      // An id of a list that makes nothing for a cause of its own counts with the entities of its
      // keyword whose field names several, in one message.
      MissingCards::OwnCause taken =
          conversion.missing_cards.TakeOwnCause(conversion, entity, kind.what, kind.first, note);
      if (!taken.tell) continue;
      conversion.TellCounted(left_empty ? kSetsMissingLeftEmpty : kFieldNamesMissingIds, entity,
                             {.cause = std::move(taken.cause),
                              .field = kind.attribute,
                              .tell = [&conversion, tell = std::move(taken.tell)](
                                          const std::string&) { tell(conversion, /*marks=*/true); },
                              .topic = kind.what + ' ' + kind.field,
                              .row = first_row});
      continue;
    }
    // Each is named by its id, up to as many as a roll names, the first few by their lines where
    // they stand on more than one.
    std::vector<CardPlace> places;
    for (size_t at = 0; at < kind.named.size() && at < InstanceRoll::kPlaced; ++at)
      places.push_back(
          conversion.PlaceOf(entity, LineOf(conversion, entity, kind, kind.named[at])));
    const bool one_line = std::ranges::all_of(places, [&](const CardPlace& place) {
      return place.line == places.front().line && place.file == places.front().file;
    });
    InstanceRoll roll;
    // Ids that share one line are told so, once; where some are not placed, each placed one says
    // its line.
    const bool share_line = !kind.attribute.empty() && one_line && places.front().line != 0 &&
                            kind.ids.size() <= places.size();
    if (share_line) roll.SetLead(Printf(" They are on line %u:", places.front().line));
    for (size_t at = 0; at < kind.named.size(); ++at) {
      const bool placed = !kind.attribute.empty() && !share_line && at < places.size();
      // Each by the columns of its own, where its list has them, and a set of another kind by
      // what it is.
      const Named& named = kind.named[at];
      roll.Add(named.id, placed ? places[at].file : std::string(), placed ? places[at].line : 0,
               JoinedDetail(OwnFieldOf(entity, kind, named),
                            ListedIdDetail(conversion, kind.what, named.id)));
    }
    for (size_t more = kind.named.size(); more < kind.ids.size(); ++more) roll.Count();
    const auto count = static_cast<int>(kind.ids.size());
    const uint32_t line = conversion.FieldLine(entity, kind.attribute, first_row);
    const MissingIdsWords words =
        WordsOfListedIds(conversion, kind.what, static_cast<uint32_t>(kind.first), kind.ids);
    const Message message = left_empty ? kSetsMissingLeftEmpty : kFieldNamesMissingIds;
    std::vector<uint32_t> named;
    for (const Named& each : kind.named) named.push_back(each.id);
    // Of ids that the deck lacks all, it counts with the entities of its keyword whose field
    // lacks one, as a card of several such ids not converted does.
    if (words.all == "do not exist") {
      std::vector<int> rows;
      for (const Named& each : kind.named) {
        rows.push_back(each.row >= 0 || kind.attribute.empty()
                           ? each.row
                           : RowHolding(entity, kind.attribute, each.id));
      }
      conversion.missing_cards.NoteIdsLacking(
          conversion, entity, kind.what, named, kind.field, kind.attribute, rows, left_empty,
          [entity, line, message, what = kind.what, first, words, field = kind.field, count, roll](
              Conversion& conversion, bool marks) {
            const size_t before = conversion.MessageCount();
            if (marks) {
              conversion.ReportAboutAt(line, message, entity, what, first, words.first, field,
                                       count, what, words.all);
            } else {
              conversion.ReportAt(conversion.PlaceOf(entity, line).place(), message,
                                  EntityName(entity), what, first, words.first, field, count, what,
                                  words.all);
            }
            conversion.AppendRoll(before, roll);
          });
      continue;
    }
    // The entities of a keyword whose field names several for other causes are told once, as a
    // deck that lacks an include of sets gives hundreds of them: the deck's first in its own
    // words, the others in its roll, each by its ids and their causes.
    conversion.TellCounted(message, entity,
                           {.cause = CausesOfEach(conversion, kind.what, named),
                            .field = kind.attribute,
                            .tell =
                                [&conversion, entity, line, message, what = kind.what, first, words,
                                 field = kind.field, count, roll](const std::string&) {
                                  const size_t before = conversion.MessageCount();
                                  conversion.ReportAboutAt(line, message, entity, what, first,
                                                           words.first, field, count, what,
                                                           words.all);
                                  conversion.AppendRoll(before, roll);
                                },
                            .topic = kind.what + ' ' + kind.field,
                            .row = first_row});
  }
  kinds_.clear();
}

}  // namespace quarion::sdiD2Q
