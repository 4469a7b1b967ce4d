#include "convert/core/missing_references.hpp"

#include <algorithm>
#include <iterator>
#include <span>
#include <tuple>
#include <utility>

#include "convert/core/auxiliary.hpp"
#include "convert/core/conversion.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/list_id_details.hpp"
#include "convert/core/set_expansion.hpp"
#include "descriptor/format/card_labels.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"

namespace quarion::sdiD2Q {
/// Whether `text` names the card's field `attribute` as a list whole, whose ids its own columns
/// name: as its label does, or, where another layout gives the field one a line ("ID" of a
/// request's _ID form), as the list's labels do ("ID1..ID8"), which the caller names by the form.
bool NamesListWhole(const Source& card, std::string_view attribute, std::string_view text) {
  const KdDescriptor_t* descriptor = card.GetDescriptor();
  const int ikeyword = descriptor ? descriptor->getIKeyword(attribute) : 0;
  const FileFormat* format =
      ikeyword > 0 ? descriptor->getKeywordFileFormatAtOrBelow(input_version::kLastDyna) : nullptr;
  // Rows that the analyst counts are named by their place in either layout (the plies of a
  // composite part, a card each in the _LONG form): the field's own name names them whole.
  if (HasCountedRows(card) && text == DeckFieldName(card, attribute)) return true;
  if (format && IsListAlongLines(format->cards, ikeyword) &&
      !IsReadAlongLinesOnly(format->cards, ikeyword))
    return ListLabelAlongLines(format->cards, ikeyword) == text;
  return text == DeckFieldName(card, attribute);
}

namespace {

using Gives = CountedForm::Gives;

/// A field names a part whose card holds a field that the reader refused: the card is converted
/// without it, or not at all, as the last argument says.
constexpr Message kRefusedPartLeftOut{252, MessageLevel::kError, true};
constexpr Message kRefusedPartNotConverted{252, MessageLevel::kError};
/// A field names a part that the deck gives in a form that no pass converts: the card is converted
/// without it, or not at all, as the last argument says.
constexpr Message kUnconvertedPartLeftOut{338, MessageLevel::kError, true};
constexpr Message kUnconvertedPartNotConverted{338, MessageLevel::kError};
/// A part field names the id of a nodal rigid body, which LS-DYNA numbers among the parts, where
/// the card takes a part of elements: the card is converted without it, or not at all; the cards
/// of a keyword that do are told at the first, with how many and each by its line.
constexpr Message kNodalBodyAsPartLeftOut{260, MessageLevel::kError, true};
constexpr Message kNodalBodyAsPartNotConverted{260, MessageLevel::kError};
constexpr Message kNodalBodiesAsParts{268, MessageLevel::kError};
/// The same for a definition of another kind, with the line of its card.
constexpr Message kRefusedLeftOut{256, MessageLevel::kError, true};
constexpr Message kRefusedNotConverted{256, MessageLevel::kError};
/// The same for a node or element whose card stands under a keyword that is read and not
/// converted: the card's name, the kind and id, its keyword and line, the field and what becomes of
/// the card.
constexpr Message kUnconvertedLeftOut{386, MessageLevel::kError, true};
constexpr Message kUnconvertedNotConverted{386, MessageLevel::kError};
/// The same for what the first card of a keyword that the read does not read gives the id of.
constexpr Message kUnreadLeftOut{387, MessageLevel::kError, true};
constexpr Message kUnreadNotConverted{387, MessageLevel::kError};
/// The same for an element of the deck that the conversion left out, told at its own card: the
/// card's name, the id, the element's keyword and line, why in a few words, the field and what
/// becomes of the card.
constexpr Message kLeftOutElementLeftOut{376, MessageLevel::kError, true};
constexpr Message kLeftOutElementNotConverted{376, MessageLevel::kError};
/// A field names a set that the deck lacks, whose id a set of the deck of another kind holds: the
/// card's name, the kind and id asked, the field, that set's keyword, id, line and kind, the kind
/// asked again, and what becomes of the card.
constexpr Message kSetIsOtherKindLeftOut{307, MessageLevel::kError, true};
/// An element that names more than one node the deck lacks, or one in more than one field: its
/// name, the nodes ("nodes 998 and 999") and the fields that name them.
constexpr Message kElementLacksNodes{372, MessageLevel::kError};
constexpr Message kSetIsOtherKindNotConverted{307, MessageLevel::kError};

constexpr CountedForm kCountedForms[] = {
    {kMissingNotConverted, kMissingCardsNotConverted},
    {kNoSuchSet, kMissingCardsNotConverted},
    {kReferenceMissing, kMissingCardsConvertedWithout},
    {kSetLeftEmpty, kMissingSetsLeftEmpty, Gives::kWhatIdAndText},
    {kMissingTakesInstead, kMissingCardsTakeInstead, Gives::kWhatIdAndText},
    {kFieldNamesMissing, kFieldsNameMissing, Gives::kWhatIdAndText},
    {kFieldNamesMissingNotConverted, kFieldNamesMissingCardsNotConverted, Gives::kWhatIdAndText},
    {kNoSuchSystem, kSystemsNotConverted, Gives::kId},
    {kVectorNodeMissing, kVectorNodesMissing, Gives::kWhatAndId, /*names_kind=*/false},
    {kFieldLostChangesModel, kFieldLostOnCards, Gives::kFieldAndText},
    {kNotConvertedBecause, kCardsNotConvertedBecause, Gives::kCause},
    {kCurveFieldBlank, kCurveFieldsBlank, Gives::kFieldAndText},
    {kCurveFieldNegative, kCurveFieldsNegative, Gives::kFieldAndText},
    {kFieldNamesNothing, kFieldsNameNothing, Gives::kFieldAndText},
    // The counted form of each is that of its level: not converted, or converted without it.
    {kSetIsOtherGroupNotConverted, kNotTakenNotConverted, Gives::kFieldAndCause},
    {kSetIsOtherGroupLeftOut, kNotTakenLeftOut, Gives::kFieldAndCause},
    {kCurveNotConvertedLeftOut, kNotTakenLeftOut, Gives::kFieldAndCause},
    {kCurveNotConvertedNotConverted, kNotTakenNotConverted, Gives::kFieldAndCause},
    {kTableWithoutCurveLeftOut, kNotTakenLeftOut, Gives::kFieldAndCause},
    {kTableWithoutCurveNotConverted, kNotTakenNotConverted, Gives::kFieldAndCause},
    {kBlockTableNotTakenLeftOut, kNotTakenLeftOut, Gives::kFieldAndCause},
    {kBlockTableNotTakenNotConverted, kNotTakenNotConverted, Gives::kFieldAndCause},
    {kTableWithoutCurveTakesInstead, kNotTakenTakeInstead, Gives::kFieldAndCause},
    {kBlockTableNotTakenTakesInstead, kNotTakenTakeInstead, Gives::kFieldAndCause},
    {kRefusedPartNotConverted, kNotTakenNotConverted, Gives::kFieldAndCause},
    {kUnconvertedPartNotConverted, kNotTakenNotConverted, Gives::kFieldAndCause},
    {kRefusedNotConverted, kNotTakenNotConverted, Gives::kFieldAndCause},
    {kUnconvertedNotConverted, kNotTakenNotConverted, Gives::kFieldAndCause},
    {kUnreadNotConverted, kNotTakenNotConverted, Gives::kFieldAndCause},
    {kLeftOutElementNotConverted, kNotTakenNotConverted, Gives::kFieldAndCause},
    {kSetIsOtherKindNotConverted, kNotTakenNotConverted, Gives::kFieldAndCause},
    {kNodalBodyAsPartLeftOut, kNodalBodiesAsParts, Gives::kNodalBody},
};

/// Whether the message tells a card that names one whose field the read refused, or a set of
/// another kind: each card of the count names its own by its cause.
bool IsOfRefusedCard(Message message) {
  return message.number == kRefusedPartNotConverted.number ||
         message.number == kUnconvertedPartNotConverted.number ||
         message.number == kRefusedNotConverted.number ||
         message.number == kUnconvertedNotConverted.number ||
         message.number == kUnreadNotConverted.number ||
         message.number == kLeftOutElementNotConverted.number ||
         message.number == kSetIsOtherKindNotConverted.number;
}

/// The message of a tally's counted form: one number serves both levels of some.
Message CountedMessage(const CountedForm& form, Message one) {
  if (form.gives != Gives::kFieldAndCause || form.counted.number == kNotTakenTakeInstead.number)
    return form.counted;
  return one.is_partial ? kNotTakenLeftOut : kNotTakenNotConverted;
}

/// Messages that share a counted form count together: the first card's is told.
uint32_t CountedNumber(Message one) {
  const CountedForm* form = CountedFormOf(one);
  return form ? form->counted.number : one.number;
}

}  // namespace

const CountedForm* CountedFormOf(Message message) {
  const auto found = std::ranges::find(kCountedForms, message.number,
                                       [](const CountedForm& form) { return form.one.number; });
  return found == std::end(kCountedForms) ? nullptr : &*found;
}

std::string MissingCards::DetailOf(const Tally& tally, uint32_t id) {
  const CountedForm* form = CountedFormOf(tally.message);
  const CountedForm::Gives gives = form ? form->gives : CountedForm::Gives::kWhatAndId;
  switch (gives) {
    case CountedForm::Gives::kWhatAndId:
    case CountedForm::Gives::kWhatIdAndText:
    case CountedForm::Gives::kFieldAndCause:
    case CountedForm::Gives::kNodalBody:
      return tally.what + ' ' + std::to_string(id);
    case CountedForm::Gives::kId:
      return std::to_string(id);
    default:
      return {};
  }
}

void MissingCards::AddToRoll(const Conversion& conversion, Tally& tally, const Source& card,
                             uint32_t id) {
  const std::string detail = pending_detail_.empty() ? DetailOf(tally, id) : pending_detail_;
  conversion.AddToRoll(tally.roll, card, detail, tally.field);
  if (pending_detail_.empty()) tally.ids_of_cards[card.GetHandle().object] = {id};
}

void MissingCards::AddIdToRoll(const Conversion& conversion, Tally& tally, const Source& card,
                               uint32_t id) {
  // Where the roll names a card by what it lacks ("material 91"), it names each id of it.
  const CountedForm* form = CountedFormOf(tally.message);
  if (form == nullptr || (form->gives != Gives::kWhatAndId && form->gives != Gives::kWhatIdAndText))
    return;
  const auto found = tally.ids_of_cards.find(card.GetHandle().object);
  if (found == tally.ids_of_cards.end() ||
      std::ranges::find(found->second, id) != found->second.end())
    return;
  found->second.push_back(id);
  conversion.SetRollDetail(tally.roll, card, IdsOf(tally.what, found->second));
}

MissingCards::Tally& MissingCards::TallyOf(const Source& card, std::string_view keyword,
                                           std::string_view what, Message message,
                                           std::string_view text) {
  const uint32_t number = CountedNumber(message);
  // A cause's text carries each card's own values: its key, in `what`, counts the cards.
  const CountedForm* form = CountedFormOf(message);
  const bool keys_text = form == nullptr || form->gives != Gives::kCause;
  // Those that give their cause count with those of the same cause and level alone.
  const bool keys_message = form != nullptr && form->gives == Gives::kFieldAndCause;
  const auto is_it = [&](const Tally& tally) {
    return CountedNumber(tally.message) == number && tally.keyword == keyword &&
           tally.what == what && (!keys_text || tally.text == text) &&
           tally.instead == pending_instead_ && tally.left_empty == pending_left_empty_ &&
           (!keys_message || (tally.message.number == message.number &&
                              tally.message.is_partial == message.is_partial));
  };
  if (last_ < tallies_.size() && is_it(tallies_[last_])) return tallies_[last_];
  const auto found = std::ranges::find_if(tallies_, is_it);
  last_ = static_cast<size_t>(found - tallies_.begin());
  if (found == tallies_.end()) {
    tallies_.push_back(
        {card, {}, std::string(keyword), std::string(what), std::string(text), 0, 0, message});
    tallies_.back().instead = pending_instead_;
    tallies_.back().left_empty = pending_left_empty_;
  }
  return tallies_[last_];
}

void MissingCards::Count(Conversion& conversion, Tally& tally, const Source& card,
                         std::string_view name, uint32_t id, std::string_view field, int row) {
  // Each id counts as told of the card, even where its tally names only the first.
  conversion.NoteIdTold(card, id);
  // A list that the text names whole names each id by its own columns when told.
  if (row >= 0 && NamesListWhole(card, field, tally.text))
    NoteColumn(tally, card, id, OwnColumnOf(card, field, row));
  const void* object = card.GetHandle().object;
  if (tally.count != 0 && object == tally.first.GetHandle().object) {
    AddIdToRoll(conversion, tally, card, id);
    if (std::ranges::find(tally.first_ids, id) != tally.first_ids.end()) return;
    tally.first_ids.push_back(id);
    tally.first_rows.push_back(row);
    if (pending_tell_) tally.first_tells.push_back(std::exchange(pending_tell_, {}));
    // Told at once while no other card has followed, as it would be alone: the ids of one field
    // in one message, in the place of the first's; others each at its own row. The card was
    // marked by its first id, and counts once.
    if (!list_ || tally.count != 1) return;
    if (!NamesIdsTogether(tally) || tally.record == kUntold)
      return TellOne(conversion, tally, nullptr, id, /*marks=*/false, row);
    const size_t before = list_->size();
    TellIdsOfFirst(conversion, tally, /*marks=*/false);
    if (list_->size() > before && tally.record < before) {
      (*list_)[tally.record] = std::move(list_->back());
      list_->pop_back();
    }
    return;
  }
  if (!tally.cards.insert(object).second) return AddIdToRoll(conversion, tally, card, id);
  if (tally.count == 0) tally.field = field, tally.row = row;
  if (tally.count != 0 && IsOfRefusedCard(tally.message) && !pending_cause_.empty() &&
      pending_cause_ != tally.cause) {
    // A card that names another refused card than the first's, of its own keyword and line,
    // names it by its own cause.
    conversion.AddToRoll(tally.roll, card, DetailOf(tally, id) + ": " + pending_cause_,
                         tally.field);
  } else {
    AddToRoll(conversion, tally, card, id);
  }
  // A card converted without what it names is used all the same, as `ReportAbout` marks it.
  if (tally.message.is_partial) conversion.log.MarkUsed(card.GetHandle());
  // The passes meet cards by id: the counted message stands at the deck's first.
  if (const CountedForm* form = CountedFormOf(tally.message);
      tally.count != 0 && form != nullptr && form->gives != Gives::kCause) {
    const sdi::ModelViewRead& view = conversion.source_view();
    const uint32_t read = view.GetReadOrder(card.GetHandle());
    if (read != 0 && read < view.GetReadOrder(tally.first.GetHandle())) {
      tally.first = card;
      tally.name = name.empty() ? EntityName(card) : std::string(name), tally.id = id;
      tally.field = field, tally.row = row;
      tally.cause = pending_cause_;
    }
  }
  if (tally.count++ == 0) {
    tally.name = name.empty() ? EntityName(card) : std::string(name), tally.id = id;
    tally.first_ids.push_back(id);
    tally.first_rows.push_back(tally.row);
    tally.cause = pending_cause_;
    tally.alone = std::exchange(pending_alone_, {});
    if (pending_tell_) tally.first_tells.push_back(std::exchange(pending_tell_, {}));
    // The message marks the first when it is told: here, where its record stays, or at `Tell`.
    if (list_) {
      const size_t before = list_->size();
      TellOne(conversion, tally, nullptr, id, /*marks=*/true);
      if (list_->size() > before) tally.record = list_->size() - 1;
    }
  } else if (!tally.message.is_partial) {
    conversion.log.MarkTold(card.GetHandle());
  }
}

void MissingCards::NoteAs(Conversion& conversion, const Source& card, std::string_view name,
                          std::string_view what, uint32_t id, Message message) {
  if (what.ends_with("set") && !conversion.UnconvertedSetKeyword(what, id).empty()) {
    if (name.empty()) return conversion.ReportAbout(message, card, what, ShownId(id));
    return conversion.ReportAboutAs(message, card, std::string(name), what, ShownId(id));
  }
  Count(conversion, TallyOf(card, card.keyword(), what, message), card, name, id);
}

template <typename... Arguments>
void MissingCards::NoteNotTaken(Conversion& conversion, const Source& card, std::string_view what,
                                uint32_t id, std::string_view text, std::string_view field, int row,
                                Message told, std::string cause, const Arguments&... arguments) {
  // Alone, at the card that holds the field, in its own words.
  pending_tell_ = [card, field = std::string(field), row, told, arguments...](
                      Conversion& conversion, bool marks) {
    if (told.is_partial) conversion.log.MarkUsed(card.GetHandle());
    const uint32_t line = conversion.FieldLine(card, field, row);
    if (marks) return conversion.ReportOnAt(line, card, told, EntityName(card), arguments...);
    conversion.ReportAt(conversion.PlaceOf(card, line).place(), told, EntityName(card),
                        arguments...);
  };
  pending_cause_ = std::move(cause);
  if (taking_own_cause_) {
    own_cause_ = {std::exchange(pending_tell_, {}), std::exchange(pending_cause_, {})};
    return;
  }
  Count(conversion, TallyOf(card, card.keyword(), what, told, text), card, {}, id, field, row);
  pending_tell_ = {};
  pending_cause_.clear();
}

template <typename... Arguments>
void MissingCards::NoteTakingInstead(Conversion& conversion, const Source& card,
                                     std::string_view what, uint32_t id, std::string_view instead,
                                     std::string_view field, int row, Message told,
                                     std::string cause, const Arguments&... arguments) {
  // The cards of a keyword that take one thing in the place of what their field names count
  // together, the field's deck name in the text, as those that take nothing do.
  pending_instead_ = instead;
  NoteNotTaken(conversion, card, what, id, DeckFieldName(card, field), field, row, told,
               std::move(cause), arguments...);
  pending_instead_.clear();
}

void MissingCards::NoteWith(Conversion& conversion, const Source& card, std::string_view what,
                            uint32_t id, std::string_view text, Message message,
                            std::string_view made, std::string_view field, int row) {
  // Alone, a card names the id of a list by its own columns; the cards count by the whole list.
  const std::string own = row >= 0 && !field.empty() && NamesListWhole(card, field, text)
                              ? std::string(DeckFieldName(card, field, row))
                              : std::string(text);
  // A curve that the deck gives in a form that is not converted exists: it is told as such, so
  // that the analyst looks at the curve and not at the id.
  const bool is_curve =
      what == "curve" || what == "function" || what == "table" || what == "curve or table";
  const bool is_field_message = message.number == kFieldNamesMissing.number ||
                                message.number == kFieldNamesMissingNotConverted.number;
  // So does a definition whose card holds a field that the reader refused, which is not
  // converted: the analyst is to mend that field. A set that keeps nothing without it says so.
  const bool leaves_empty = message.number == kSetLeftEmpty.number;
  if (is_field_message || leaves_empty) {
    // A set left with nothing counts apart from the cards converted without it.
    pending_left_empty_ = leaves_empty;
    if (const Conversion::RefusedCard refused = conversion.FindRefusedCard(what, id)) {
      const bool left_out = message.number == kFieldNamesMissing.number || leaves_empty;
      const std::string then = leaves_empty ? "it holds nothing"
                               : left_out   ? "it is converted without it"
                                            : "it was not converted";
      std::string cause = Printf("it is a %s whose card %s %s", refused.keyword, refused.at,
                                 std::string(refused.cause()));
      if (what == "part") {
        NoteNotTaken(conversion, card, what, id, text, field, row,
                     left_out ? kRefusedPartLeftOut : kRefusedPartNotConverted, std::move(cause),
                     ShownId(id), refused.keyword, refused.at, own, then);
        pending_left_empty_ = false;
        return;
      }
      const Message told = refused.not_read ? (left_out ? kUnreadLeftOut : kUnreadNotConverted)
                           : refused.not_converted
                               ? (left_out ? kUnconvertedLeftOut : kUnconvertedNotConverted)
                               : (left_out ? kRefusedLeftOut : kRefusedNotConverted);
      NoteNotTaken(conversion, card, what, id, text, field, row, told, std::move(cause),
                   std::string(what), ShownId(id), refused.keyword, refused.at, own, then);
      pending_left_empty_ = false;
      return;
    }
    // An element that the deck gives and the conversion left out, as its own card's message
    // tells: the analyst is to mend that card.
    if (const Source element = what == "element" ? LeftOutElement(conversion, id) : Source()) {
      const bool left_out = message.number == kFieldNamesMissing.number || leaves_empty;
      const std::string then = leaves_empty ? "it holds nothing"
                               : left_out   ? "it is converted without it"
                                            : "it was not converted";
      const std::string at = conversion.AtLineOf(element);
      const std::string why = WhyLeftOut(conversion, element);
      std::string cause = Printf("it is a %s whose card %s the conversion left out, %s",
                                 std::string(element.keyword()), at, why);
      NoteNotTaken(conversion, card, what, id, text, field, row,
                   left_out ? kLeftOutElementLeftOut : kLeftOutElementNotConverted,
                   std::move(cause), ShownId(id), own, element.keyword(), at, why, then);
      pending_left_empty_ = false;
      return;
    }
    // A part of a form that no pass converts exists: the analyst is to give it another.
    if (const Source part = what == "part" ? UnconvertedPart(conversion, id) : Source()) {
      const bool left_out = message.number == kFieldNamesMissing.number || leaves_empty;
      const std::string then = leaves_empty ? "it holds nothing"
                               : left_out   ? "it is converted without it"
                                            : "it was not converted";
      const std::string form(part.base_keyword());
      NoteNotTaken(conversion, card, what, id, text, field, row,
                   left_out ? kUnconvertedPartLeftOut : kUnconvertedPartNotConverted,
                   Printf("it is a %s, which is not converted", form), ShownId(id), form, own,
                   then);
      pending_left_empty_ = false;
      return;
    }
    pending_left_empty_ = false;
  }
  // Counted as the cards that name what is missing are: the body is named by the first card's id.
  if (what == "part" && is_field_message && NodalRigidBodyNamed(conversion, id)) {
    const bool left_out = message.number == kFieldNamesMissing.number;
    Tally& tally = TallyOf(card, card.keyword(), what,
                           left_out ? kNodalBodyAsPartLeftOut : kNodalBodyAsPartNotConverted, text);
    return Count(conversion, tally, card, {}, id, field, row);
  }
  // A group of the block deck shares the sets' ids: one of another kind is named, so that the
  // analyst sees why it is not taken, where a missing set would send him looking for one.
  if (what.ends_with("set") && is_field_message) {
    if (const Target group = FindSetOfClause(conversion, id);
        group && IsBlockGroup(group) && !conversion.OriginOf(group)) {
      const Message told = message.number == kFieldNamesMissing.number
                               ? kSetIsOtherGroupLeftOut
                               : kSetIsOtherGroupNotConverted;
      std::string cause = Printf(
          "the block deck's %s %d, which holds that id, is a group of %s, not %s", group.keyword(),
          ShownId(id), std::string(GroupMemberKeyword(group)), WithArticle(what));
      return NoteNotTaken(conversion, card, what, id, text, field, row, told, std::move(cause),
                          std::string(what), ShownId(id), own, group.keyword(), ShownId(id),
                          std::string(GroupMemberKeyword(group)), WithArticle(what));
    }
  }
  // So does a set of the deck of another kind: LS-DYNA numbers each kind on its own, and the
  // analyst sees that the field names the wrong kind, where a missing set would send him looking.
  // A set of sets that it leaves with nothing says so.
  if (what.ends_with("set") && (is_field_message || leaves_empty)) {
    if (const Source other = SetOfOtherKind(conversion, what, id)) {
      const bool left_out = message.number == kFieldNamesMissing.number || leaves_empty;
      const std::string kind = SetKindName(other.keyword());
      const std::string at = conversion.AtLineOf(other);
      std::string cause = Printf("the deck's %s %d, %s, is %s, not %s", other.keyword(),
                                 ShownId(id), at, WithArticle(kind), WithArticle(what));
      pending_left_empty_ = leaves_empty;
      NoteNotTaken(conversion, card, what, id, text, field, row,
                   left_out ? kSetIsOtherKindLeftOut : kSetIsOtherKindNotConverted,
                   std::move(cause), std::string(what), ShownId(id), own, other.keyword(),
                   ShownId(id), at, WithArticle(kind), WithArticle(what),
                   std::string(leaves_empty ? "it holds nothing"
                               : left_out   ? "it is converted without it"
                                            : "it was not converted"));
      pending_left_empty_ = false;
      return;
    }
  }
  if (is_curve && is_field_message) {
    if (const std::string_view keyword = conversion.UnconvertedCurveKeyword(id); !keyword.empty()) {
      const Message told = message.number == kFieldNamesMissing.number
                               ? kCurveNotConvertedLeftOut
                               : kCurveNotConvertedNotConverted;
      return NoteNotTaken(conversion, card, what, id, text, field, row, told,
                          Printf("it is a %s, which is not converted", std::string(keyword)),
                          std::string(what), ShownId(id), std::string(keyword), own);
    }
  }
  // A table of the deck that holds no curve is not made: told as such, where the analyst would
  // look for a table that does not exist.
  if (is_curve && (is_field_message || message.number == kMissingTakesInstead.number)) {
    const Source table = conversion.FindSource("*DEFINE_TABLE", id);
    if (const std::string why = table.keyword().starts_with("*DEFINE_TABLE")
                                    ? WhyTableHoldsNoCurve(conversion, table)
                                    : std::string();
        !why.empty()) {
      const Message told = message.number == kFieldNamesMissing.number ? kTableWithoutCurveLeftOut
                           : message.number == kMissingTakesInstead.number
                               ? kTableWithoutCurveTakesInstead
                               : kTableWithoutCurveNotConverted;
      // One that takes something in its place says what.
      if (told.number == kTableWithoutCurveTakesInstead.number) {
        return NoteTakingInstead(conversion, card, "table", id, text, field, row, told,
                                 Printf("it holds no curve (%s) and is not converted", why),
                                 ShownId(id), std::string(why), own);
      }
      return NoteNotTaken(conversion, card, "table", id, text, field, row, told,
                          Printf("it holds no curve (%s) and is not converted", why), ShownId(id),
                          std::string(why), own);
    }
  }
  // A table of the block deck exists, though no converter reads it where a curve stands: told as
  // such, so that the analyst gives it in a form that the conversion takes.
  if (is_curve && (is_field_message || message.number == kMissingTakesInstead.number)) {
    if (const Target table = conversion.FindTarget("/TABLE", id);
        table && !conversion.OriginOf(table) && !conversion.FindTarget("/FUNCT", id)) {
      const Message told = message.number == kFieldNamesMissing.number ? kBlockTableNotTakenLeftOut
                           : message.number == kMissingTakesInstead.number
                               ? kBlockTableNotTakenTakesInstead
                               : kBlockTableNotTakenNotConverted;
      const std::string cause =
          "it is a table of functions of the block deck, where the conversion takes a curve of "
          "either deck or a table of the LS-DYNA deck";
      if (told.number == kBlockTableNotTakenTakesInstead.number) {
        return NoteTakingInstead(conversion, card, "table", id, text, field, row, told, cause,
                                 table.keyword(), ShownId(id), own);
      }
      return NoteNotTaken(conversion, card, "table", id, text, field, row, told, cause,
                          table.keyword(), ShownId(id), own);
    }
  }
  const std::string told = made.empty()
                               ? std::string(text)
                               : Printf("%s (the card is made as %s)", std::string(text).c_str(),
                                        std::string(made).c_str());
  Tally& tally = TallyOf(card, card.keyword(), what, message, told);
  Count(conversion, tally, card, {}, id, field, row);
}

MissingCards::OwnCause MissingCards::TakeOwnCause(Conversion& conversion, const Source& card,
                                                  std::string_view what, uint32_t id,
                                                  const std::function<void()>& note) {
  taking_own_cause_ = true;
  note();
  taking_own_cause_ = false;
  OwnCause taken = std::exchange(own_cause_, {});
  if (!taken.tell) return {};
  conversion.NoteIdTold(card, id);
  // The roll names the id by what it is, as it names each of a card of several.
  std::string detail = ListedIdDetail(conversion, what, id);
  taken.cause =
      Printf("%s %d: %s", std::string(what), ShownId(id), detail.empty() ? taken.cause : detail);
  return taken;
}

void MissingCards::NoteField(Conversion& conversion, const Source& card, std::string_view what,
                             uint32_t id, std::string_view field, int row) {
  // A set that the deck gives in a form that is not converted exists: it is told as such.
  if (what.ends_with("set") && !conversion.UnconvertedSetKeyword(what, id).empty())
    return Note(conversion, card, what, id, kReferenceMissing);
  NoteWith(conversion, card, what, id, DeckFieldName(card, field), kFieldNamesMissing, {}, field,
           row);
}

void MissingCards::NoteFieldNotConverted(Conversion& conversion, const Source& card,
                                         std::string_view what, uint32_t id, std::string_view field,
                                         int row) {
  // A blank field names nothing, rather than something that does not exist.
  if (id == 0 && what == SetKindName("*SET_NODE")) return TellNoNodeSet(conversion, card);
  if (id == 0) {
    return NoteWith(conversion, card, what, 0, DeckFieldName(card, field), kFieldNamesNothing, {},
                    field, row);
  }
  if (what.ends_with("set") && !conversion.UnconvertedSetKeyword(what, id).empty())
    return Note(conversion, card, what, id, kNoSuchSet);
  NoteWith(conversion, card, what, id, DeckFieldName(card, field), kFieldNamesMissingNotConverted,
           {}, field, row);
}

void MissingCards::NoteCause(Conversion& conversion, const Source& card, std::string_view cause,
                             std::string_view text, std::string_view field,
                             std::string_view detail) {
  Tally& tally = TallyOf(card, card.keyword(), cause, kNotConvertedBecause, text);
  // The first card's text is the one told, at the card of the field that it names.
  if (tally.count == 0) tally.text = text;
  if (tally.count != 0 && text != tally.text) pending_detail_ = detail;
  Count(conversion, tally, card, {}, 0, field);
  pending_detail_.clear();
}

void MissingCards::NoteElement(const Conversion& conversion, const Source& element,
                               std::string_view keyword, uint32_t element_id, std::string_view what,
                               const std::vector<uint32_t>& ids,
                               const std::vector<std::string>& fields) {
  if (ids.empty() || fields.empty()) return;
  // One tally for the keyword, whose text names every field met.
  const auto is_it = [&](const Tally& tally) {
    return tally.message.number == kFieldNamesMissingNotConverted.number &&
           tally.keyword == keyword && tally.what == what;
  };
  auto at = std::ranges::find_if(tallies_, is_it);
  if (at == tallies_.end()) {
    tallies_.push_back({element,
                        {},
                        std::string(keyword),
                        std::string(what),
                        {},
                        0,
                        0,
                        kFieldNamesMissingNotConverted});
    at = tallies_.end() - 1;
  }
  Tally& tally = *at;
  bool has_new_field = false;
  for (const std::string& field : fields) {
    if (std::ranges::find(tally.fields, field) != tally.fields.end()) continue;
    tally.fields.push_back(field);
    has_new_field = true;
  }
  if (has_new_field) {
    tally.text.clear();
    for (size_t each = 0; each < tally.fields.size(); ++each) {
      if (each > 0) tally.text += each + 1 == tally.fields.size() ? " or " : ", ";
      tally.text += tally.fields[each];
    }
  }
  const std::string named =
      ids.size() == 1 ? Printf("%s %u", std::string(what).c_str(), ids[0]) : IdsOf(what, ids);
  // The passes meet elements by id: the message stands at the deck's first.
  // Each at the card that holds its field.
  if (tally.count++ == 0 || Conversion::IsEarlierInDeck(element, tally.first)) {
    tally.first = element, tally.name = EntityName(keyword, element_id), tally.id = ids[0];
    tally.field = fields[0];
    tally.alone = {};
    // One that lacks more than one node, or names one in more than one field, is told of each.
    if (ids.size() > 1 || fields.size() > 1) {
      std::string in_fields;
      for (size_t each = 0; each < fields.size(); ++each) {
        if (each > 0) in_fields += each + 1 == fields.size() ? " and " : ", ";
        in_fields += fields[each];
      }
      tally.alone = [element, name = tally.name, named, in_fields, field = fields[0]](
                        Conversion& conversion, bool marks) {
        const uint32_t line = conversion.FieldLine(element, field);
        if (marks)
          return conversion.ReportOnAt(line, element, kElementLacksNodes, name, named, in_fields);
        conversion.ReportAt(conversion.PlaceOf(element, line).place(), kElementLacksNodes, name,
                            named, in_fields);
      };
    }
  }
  conversion.AddToRoll(tally.roll, element, named, fields[0]);
}

void MissingCards::Tell(Conversion& conversion) {
  for (Tally& tally : tallies_) {
    const CountedForm* form = CountedFormOf(tally.message);
    const bool counted = form != nullptr && tally.count > 1;
    // Where the cards' ids stand in more than one column of their list, the roll names each
    // card's, as the message names them all.
    // An id that the deck has in another form is told by what it is, as the first card's is.
    if (counted && tally.columns.size() > 1 && form->gives != Gives::kFieldAndCause) {
      for (const Tally::Columns& card : tally.columns_of_cards) {
        std::string causes;
        for (size_t at = 0; at < card.ids.size() && at < InstanceRoll::kNamed; ++at) {
          const std::string cause = NotTakenCause(conversion, tally.what, card.ids[at]);
          if (!cause.empty()) causes += (causes.empty() ? ": " : "; ") + cause;
        }
        conversion.SetRollDetail(tally.roll, card.card, ColumnDetail(tally, card) + causes);
      }
    }
    if (tally.record != kUntold) {
      if (!counted) continue;
      // The first card's record becomes the counted message, in its place.
      const size_t before = list_->size();
      TellOne(conversion, tally, form, tally.id, /*marks=*/false);
      if (list_->size() > before && tally.record < before) {
        (*list_)[tally.record] = std::move(list_->back());
        list_->pop_back();
        tally.roll.AppendTo((*list_)[tally.record]);
      }
      continue;
    }
    if (counted) {
      const size_t before = conversion.MessageCount();
      TellOne(conversion, tally, form, tally.id, /*marks=*/true);
      conversion.AppendRoll(before, tally.roll);
      continue;
    }
    if (NamesIdsTogether(tally)) {
      TellIdsOfFirst(conversion, tally, /*marks=*/true);
      continue;
    }
    // A card alone tells each id that it names, as it would without the others.
    for (size_t each = 0; each < tally.first_ids.size(); ++each) {
      TellOne(conversion, tally, nullptr, tally.first_ids[each], /*marks=*/each == 0,
              tally.first_rows[each]);
    }
    if (tally.first_ids.empty()) TellOne(conversion, tally, nullptr, tally.id, true);
  }
  tallies_.clear();
  last_ = 0;
}

bool MissingCards::NamesIdsTogether(const Tally& tally) {
  return tally.message.number == kFieldNamesMissing.number && tally.first_ids.size() > 1 &&
         !tally.alone;
}

void MissingCards::TellIdsOfFirst(Conversion& conversion, const Tally& tally, bool marks) {
  const Source& first = tally.first;
  const auto line_of = [&](size_t at) {
    const int row = tally.first_rows[at];
    return conversion.FieldLine(first, tally.field, row >= 0 ? row : tally.row);
  };
  // Each by its id, the first few by their lines where they stand on more than one.
  const size_t count = tally.first_ids.size();
  const size_t placed = std::min(count, InstanceRoll::kPlaced);
  bool one_line = true;
  for (size_t at = 1; at < placed; ++at) one_line &= line_of(at) == line_of(0);
  InstanceRoll roll;
  if (one_line && count <= placed) roll.SetLead(Printf(" They are on line %u:", line_of(0)));
  const std::string file = conversion.PlaceOf(first).file;
  for (size_t at = 0; at < count; ++at) {
    const bool is_placed = !(one_line && count <= placed) && at < placed;
    const int row = at == 0 ? tally.row : tally.first_rows[at];
    roll.Add(tally.first_ids[at], is_placed ? file : std::string(), is_placed ? line_of(at) : 0,
             JoinedDetail(OwnColumnOf(first, tally.field, row),
                          OtherKindOf(conversion, tally.what, tally.first_ids[at])));
  }
  const size_t before = conversion.MessageCount();
  const uint32_t line = line_of(0);
  const MissingIdsWords words = WordsOfListedIds(conversion, tally.what, tally.first_ids);
  const auto arguments =
      std::make_tuple(tally.name, tally.what, ShownId(tally.first_ids.front()), words.first,
                      tally.text, static_cast<int>(count), tally.what, words.all);
  std::apply(
      [&](const auto&... each) {
        if (marks) return conversion.ReportOnAt(line, first, kFieldNamesMissingIds, each...);
        conversion.ReportAt(conversion.PlaceOf(first, line).place(), kFieldNamesMissingIds,
                            each...);
      },
      arguments);
  conversion.AppendRoll(before, roll);
}

void MissingCards::NoteColumn(Tally& tally, const Source& card, uint32_t id, std::string column) {
  if (column.empty()) return;
  if (std::ranges::find(tally.columns, column) == tally.columns.end())
    tally.columns.push_back(column);
  // The cards come one by one: a card's ids follow each other.
  auto& cards = tally.columns_of_cards;
  if (cards.empty() || cards.back().card.GetHandle().object != card.GetHandle().object) {
    const auto found = std::ranges::find_if(cards, [&](const Tally::Columns& each) {
      return each.card.GetHandle().object == card.GetHandle().object;
    });
    if (found == cards.end()) {
      cards.push_back({card});
    } else {
      std::rotate(found, found + 1, cards.end());
    }
  }
  Tally::Columns& of_card = cards.back();
  if (std::ranges::find(of_card.ids, id) != of_card.ids.end()) return;
  of_card.ids.push_back(id);
  of_card.columns.push_back(std::move(column));
}

std::string MissingCards::ColumnDetail(const Tally& tally, const Tally::Columns& card) {
  const CountedForm* form = CountedFormOf(tally.message);
  const bool names_ids =
      form != nullptr && (form->gives == Gives::kWhatAndId || form->gives == Gives::kWhatIdAndText);
  const size_t named = std::min(card.ids.size(), InstanceRoll::kNamed);
  std::string detail = names_ids ? tally.what + (named > 1 ? "s " : " ") : std::string();
  for (size_t at = 0; at < named; ++at) {
    if (at != 0) detail += at + 1 == named && named == card.ids.size() ? " and " : ", ";
    detail += names_ids ? Printf("%d in %s", ShownId(card.ids[at]), card.columns[at].c_str())
                        : card.columns[at];
  }
  if (named < card.ids.size())
    detail += Printf(" and %d more", static_cast<int>(card.ids.size() - named));
  return detail;
}

std::string MissingCards::TextOf(const Tally& tally, bool counted, int row) {
  if (tally.columns.empty() || !NamesListWhole(tally.first, tally.field, tally.text))
    return tally.text;
  if (!counted) {
    if (std::string own = OwnColumnOf(tally.first, tally.field, row); !own.empty()) return own;
  }
  // The message names the columns; the roll, each card's rows among them ("MID1 of ply 3").
  std::vector<std::string_view> labels;
  for (const std::string& column : tally.columns) {
    const std::string_view label = WithoutCountedRow(column);
    if (std::ranges::find(labels, label) == labels.end()) labels.push_back(label);
  }
  std::string columns;
  for (size_t each = 0; each < labels.size(); ++each) {
    if (each > 0) columns += each + 1 == labels.size() ? " or " : ", ";
    columns += labels[each];
  }
  return columns;
}

void MissingCards::TellOne(Conversion& conversion, const Tally& tally, const CountedForm* counted,
                           uint32_t first_id, bool marks, int row) {
  if (!counted && tally.alone) return tally.alone(conversion, marks);
  const int64_t id = ShownId(first_id);
  const CountedForm* form = counted ? counted : CountedFormOf(tally.message);
  const Gives gives = form ? form->gives : Gives::kWhatAndId;
  // One that gives its cause is told alone in its own words.
  if (!counted && gives == Gives::kFieldAndCause) {
    const auto at = std::ranges::find(tally.first_ids, first_id) - tally.first_ids.begin();
    if (static_cast<size_t>(at) < tally.first_tells.size())
      tally.first_tells[at](conversion, marks);
    return;
  }
  Message message = counted ? CountedMessage(*counted, tally.message) : tally.message;
  if (counted && tally.left_empty) message = kNotTakenLeftEmpty;
  // Cards converted without the body and cards not converted share the counted form.
  if (gives == Gives::kNodalBody) message.is_partial = tally.message.is_partial;
  const auto& [first, name, what] = std::tie(tally.first, tally.name, tally.what);
  const std::string text = TextOf(tally, counted != nullptr, row >= 0 ? row : tally.row);
  // A message that replaces one told already marks nothing again.
  // At the card of the field that names what is missing.
  const uint32_t line = conversion.FieldLine(first, tally.field, row >= 0 ? row : tally.row);
  const auto report = [&](const auto&... arguments) {
    if (marks) return conversion.ReportOnAt(line, first, message, arguments...);
    conversion.ReportAt(conversion.PlaceOf(first, line).place(), message, arguments...);
  };
  const int count = tally.count;
  const std::string kind = form && form->names_kind ? WithArticle(what) : what;
  switch (gives) {
    case Gives::kWhatAndId:
      if (counted)
        report(name, what, id, kind, count);
      else
        report(name, what, id);
      break;
    case Gives::kWhatIdAndText:
      if (counted)
        report(name, what, id, kind, count, text);
      else
        report(name, what, id, text);
      break;
    case Gives::kId:
      if (counted)
        report(name, id, count);
      else
        report(name, id);
      break;
    case Gives::kFieldAndText:
      if (form && form->one.number == kFieldLostChangesModel.number) {
        // The lost fields are the message's subject, one or several.
        const FieldsWorded fields = WordFields(DeckField{{what}, {}, {}});
        if (counted)
          report(name, fields.are, fields.it, text, fields.it, count);
        else
          report(name, fields.are, fields.it, text);
      } else if (counted) {
        report(name, what, text, count);
      } else {
        report(name, what, text);
      }
      break;
    case Gives::kCause:
      if (counted)
        report(name, text, count);
      else
        report(name, text);
      break;
    case Gives::kFieldAndCause:
      if (message.number == kNotTakenTakeInstead.number)
        report(name, what, id, text, tally.cause, count, tally.instead);
      else
        report(name, what, id, text, tally.cause, count);
      break;
    case Gives::kNodalBody: {
      const Source body = NodalRigidBodyNamed(conversion, first_id);
      const bool left_out = tally.message.is_partial;
      if (counted)
        report(name, id, text, EntityName(body), conversion.AtLineOf(body), count,
               left_out ? "are converted without it" : "are not converted");
      else
        report(name, id, text, EntityName(body), conversion.AtLineOf(body),
               left_out ? "it is converted without it" : "it was not converted");
      break;
    }
  }
}

bool TellsNoSetIn(Conversion& conversion, const Source& card, std::string_view kind,
                  std::string_view field) {
  if (card.Id(field) != 0) return false;
  if (kind == "*SET_NODE") {
    TellNoNodeSet(conversion, card);
  } else {
    conversion.missing_cards.NoteFieldNotConverted(
        conversion, card, kind == "*PART" ? "part" : SetKindName(kind), 0, field);
  }
  return true;
}

bool TellsLackingTargetIn(Conversion& conversion, const Source& card, std::string_view kind,
                          std::string_view field) {
  const uint32_t id = card.Id(field);
  if (id == 0) return false;
  const bool is_part = kind == "*PART";
  if (is_part ? static_cast<bool>(conversion.ConvertedPart(id))
              : FindConvertedSetId(conversion, kind, id).has_value())
    return false;
  conversion.missing_cards.NoteFieldNotConverted(conversion, card,
                                                 is_part ? "part" : SetKindName(kind), id, field);
  return true;
}

}  // namespace quarion::sdiD2Q
