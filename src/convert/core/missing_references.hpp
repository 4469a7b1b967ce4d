#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/entity_name.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/source.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/text/format.hpp"

// A deck that lacks an include of its nodes or elements names thousands of ids that are not
// there. What names them is told once, with the first id and how many: an analyst acts on the
// cause, not on each card of it.

namespace quarion::sdiD2Q {

/// Part forms that the deck reader takes and no pass converts: what names one is told so.
inline constexpr std::string_view kUnconvertedPartForms[] = {"*PART_COMPOSITE_TSHELL",
                                                             "*PART_FIELD"};

class Conversion;

/// The ids that one entity names and the model lacks, by the kind of what they name ("node",
/// "element", "part", "node set") and the deck's field that holds them. Each kind and field is
/// told once: its first id alone (200185), or with how many there are and each by its id in the
/// order noted (200220). Noting costs constant time.
class MissingMembers {
 public:
  /// An id that the deck's `field` of the entity holds ("NID1..NID8", "N4").
  void Note(std::string_view what, uint32_t id, std::string_view field);
  /// The same for an id that the entity's array `attribute` holds, at whose card it is told: at
  /// `row`, or where -1 at the first row that holds it.
  void Note(std::string_view what, uint32_t id, std::string_view field, std::string_view attribute,
            int row = -1);
  bool empty() const { return kinds_.empty(); }
  /// Where the fields of a kind name no list that the descriptor knows, as the values E1..E7 of a
  /// line of a general set: `own` gives the deck's field of the id at `row`, "E3 of its line
  /// PART", which names it alone, or empty where none does.
  void NameEachBy(std::function<std::string(uint32_t id, int row)> own) { own_ = std::move(own); }
  /// Tells each kind on `entity`, which is converted without them, and forgets them.
  void Tell(Conversion& conversion, const Source& entity);
  /// The same for a set of sets that the missing ones leave empty: it is made, and holds nothing
  /// (200150, or 200221 for several). Each kind is to have its field.
  void TellLeftEmpty(Conversion& conversion, const Source& entity);

 private:
  /// An id noted, with the row of the array that holds it (-1 where it is to be found).
  struct Named {
    uint32_t id;
    int row;
  };
  struct Kind {
    std::string what;
    uint32_t first = 0;
    /// The deck's field that holds them.
    std::string field = {};
    boost::unordered_flat_set<uint32_t> ids;
    /// The entity's array that holds them, at whose rows' cards they are told; empty when not
    /// known, where they stand at the entity's own card.
    std::string attribute = {};
    /// The ids in the order noted, as many as a message names.
    std::vector<Named> named = {};
  };
  void Tell(Conversion& conversion, const Source& entity, bool left_empty);
  /// The line of the card that holds `named` of `kind`; 0 for the entity's own.
  static uint32_t LineOf(const Conversion& conversion, const Source& entity, const Kind& kind,
                         const Named& named);

  /// The own field of an id, where `NameEachBy` gives one: "E3 of its line PART"; else the own
  /// columns of the id in the entity's list, or empty.
  std::string OwnFieldOf(const Source& entity, const Kind& kind, const Named& named) const;

  std::vector<Kind> kinds_;
  std::function<std::string(uint32_t, int)> own_;
};

/// The message that tells, for the cards of a keyword that name what the model lacks, how many
/// there are, and what the texts of both give besides the first card's name.
struct CountedForm {
  enum class Gives {
    kWhatAndId,      ///< what is missing ("node", "part set") and its id
    kWhatIdAndText,  ///< the same, and what the card takes instead
    kId,             ///< the id alone
    kFieldAndText,   ///< a field and what the model loses without it
    kCause,          ///< why the card is not converted, in its own values
    /// what is named and its id, the field, and why the conversion cannot take it, in the first
    /// card's own words; the counted form is one for all such messages, of the level of each
    kFieldAndCause,
    kNodalBody,  ///< the part's id, the field, and the nodal rigid body of that id
  };
  Message one;
  Message counted;
  Gives gives = Gives::kWhatAndId;
  /// The counted text names the others by the kind of what they lack, with its article ("an
  /// element"); false where it names the field instead.
  bool names_kind = true;
};
/// The row of a list that `key` names alone, as `MissingCards::NoteField` takes it; -1 for a key of
/// the whole attribute.
inline int RowOf(const Key& key) { return key.row == kNoIndex ? -1 : static_cast<int>(key.row); }

/// Null for a message that has no counted form.
const CountedForm* CountedFormOf(Message message);

/// Cards that name what the model lacks, told once for each keyword, message and kind of what they
/// name: at the first card, with its id, by `message` when it is the only one, else by the form of
/// that message that gives how many cards there are (`CountedFormOf`: 200012 for cards that are not
/// converted, 200014 for those converted without it, ...). Every card noted counts as told (or as
/// used, for a message of a part of it), so that none is told again as left over. A set that the
/// deck gives in a form that is not converted is told at once, as such.
class MissingCards {
 public:
  void Note(Conversion& conversion, const Source& card, std::string_view what, uint32_t id,
            Message message = kMissingNotConverted) {
    NoteAs(conversion, card, {}, what, id, message);
  }
  /// The same under `name` in place of the card's own (`EntityName`).
  void NoteAs(Conversion& conversion, const Source& card, std::string_view name,
              std::string_view what, uint32_t id, Message message = kMissingNotConverted);
  /// The same for a message that also gives a text of its own: what the card takes instead
  /// (200105), what the model loses with the field `what` (200050), or the field that names
  /// `what` (200185). `made` names the block keyword that the card is made as, where the user
  /// would give what the field stands for: a text of what the model loses (200050) alone gives it.
  /// `field`, the attribute whose card the message stands at, where it is about one field.
  void NoteWith(Conversion& conversion, const Source& card, std::string_view what, uint32_t id,
                std::string_view text, Message message, std::string_view made = {},
                std::string_view field = {}, int row = -1);
  /// The same where the text is a field of the card, at whose card the message stands.
  void NoteWith(Conversion& conversion, const Source& card, std::string_view what, uint32_t id,
                const DeckField& text, Message message, std::string_view made = {}) {
    NoteWith(
        conversion, card, what, id, std::string_view(text), message, made,
        text.entity == card.GetHandle() ? std::string_view(text.attribute) : std::string_view());
  }
  /// The `what` of that id that the card's `field` names and the deck lacks (200185): the card is
  /// converted without it. `row` is the row of a list that holds the id, at whose line the
  /// message stands (-1 for a scalar or the first row).
  void NoteField(Conversion& conversion, const Source& card, std::string_view what, uint32_t id,
                 std::string_view field, int row = -1);
  /// The same for a card that is not converted without it (200188, 200189 for several cards).
  void NoteFieldNotConverted(Conversion& conversion, const Source& card, std::string_view what,
                             uint32_t id, std::string_view field, int row = -1);
  /// The same for a card whose list `field` names nothing but what the deck lacks (ID1..ID8 of a
  /// history request), `label` as the deck names it: `ids` in their order, each at its `rows`.
  /// Alone, one message names them all (200188 for one, else 200295 with the lines of the first
  /// few); with other cards of its keyword, the counted message names each card's ids. Ids that
  /// make nothing for causes of their own, not all for want of them, are told by their causes
  /// (200356), once for the keyword's cards: the deck's first in its own words, the others in its
  /// roll, each by its ids and their causes. A card not
  /// converted for another cause whose list also names ids that the deck has gives how many ids,
  /// each once, the list `names` in all (200321); 0 where it names no more than `ids`.
  void NoteIdsNotConverted(Conversion& conversion, const Source& card, std::string_view what,
                           const std::vector<uint32_t>& ids, std::string_view label,
                           std::string_view field, const std::vector<int>& rows, size_t names = 0);
  /// A card that is not converted for `cause`, told by `text`, which gives the card's own values
  /// (200004). Cards of a keyword count together when their `cause` is the same: the template of
  /// the text, or another key of the site that stands for the text without the values. `field`,
  /// the attribute that the text names in its own words, at whose card the message stands; at the
  /// card's first line where empty.
  /// `detail`, what the roll of the counted message names the card with where its text is not
  /// the first's: the values of its own that the cause leaves out.
  void NoteCause(Conversion& conversion, const Source& card, std::string_view cause,
                 std::string_view text, std::string_view field = {}, std::string_view detail = {});
  /// The same with the text made of the template `cause` and the card's values.
  template <typename... Values>
  void NoteBecause(Conversion& conversion, const Source& card, std::string_view cause,
                   const Values&... values) {
    NoteCause(conversion, card, cause, Printf(cause, values...));
  }
  /// The same at the card of `field`.
  template <typename... Values>
  void NoteBecauseAt(Conversion& conversion, const Source& card, std::string_view field,
                     std::string_view cause, const Values&... values) {
    NoteCause(conversion, card, cause, Printf(cause, values...), field);
  }
  /// A reference of a card to what the model lacks: the kind of what it names ("node set"), its id
  /// and the attribute that holds it.
  struct LackedReference {
    std::string what;
    uint32_t id = 0;
    std::string field;
  };
  /// A card that is not converted because each of its references, `lacked` (two or more), names
  /// what the model lacks: one message tells them all, each by its deck field and its cause
  /// (`CauseOfLacking`), after `lead` ("both its sides name what the model lacks, and the
  /// interface would act on nothing: SURFA names part 7, which does not exist; SURFB names ..."),
  /// at the card of the first; `cause` counts the cards of the keyword so told together.
  void NoteEveryReferenceLacking(Conversion& conversion, const Source& card, std::string_view cause,
                                 std::string_view lead, const std::vector<LackedReference>& lacked);
  /// The same for an element, named by its keyword and id, by the deck's `field` that names what
  /// it lacks (200188, 200189 for several elements). The elements of a keyword count together
  /// whatever field names what they lack: the counted message names each field.
  void NoteElement(const Conversion& conversion, const Source& element, std::string_view keyword,
                   uint32_t element_id, std::string_view what, uint32_t id,
                   std::string_view field) {
    NoteElement(conversion, element, keyword, element_id, what, std::vector<uint32_t>{id},
                {std::string(field)});
  }
  /// The same for an element that lacks several: `ids` each once, in the order of its fields,
  /// and `fields` each that names one. Alone, one message names them all (200372); counted, the
  /// roll names each element's.
  void NoteElement(const Conversion& conversion, const Source& element, std::string_view keyword,
                   uint32_t element_id, std::string_view what, const std::vector<uint32_t>& ids,
                   const std::vector<std::string>& fields);
  /// How a card is told alone, and its cause as the roll of a counted message names it.
  struct OwnCause {
    std::function<void(Conversion&, bool marks)> tell;
    std::string cause;
  };
  /// Of a card whose list names the one `id` of `what`, noted by `note` (`NoteWith` and its
  /// forms): where that id makes nothing for a cause of its own (a set of another kind, a card
  /// that the read refused, a form that is not converted), how the card is told alone and that
  /// cause, which the caller counts together with the cards of several ids; else the card is noted
  /// as `note` notes it, and the tell is empty. So a keyword's cards of one id and of several,
  /// of such causes, are told in one counted message.
  OwnCause TakeOwnCause(Conversion& conversion, const Source& card, std::string_view what,
                        uint32_t id, const std::function<void()>& note);
  /// An entity converted without them, or a set of sets that they leave empty (`left_empty`),
  /// whose list `field` (`text` as the deck names it) names several ids of `what`, all of which
  /// the deck lacks, each at its `rows` (-1 where not known): counted with the entities of its
  /// keyword whose list lacks one, as `NoteWith` counts those, the roll naming it by its ids and
  /// their columns; `alone` tells it as it would be without them.
  void NoteIdsLacking(Conversion& conversion, const Source& entity, std::string_view what,
                      const std::vector<uint32_t>& ids, std::string_view text,
                      std::string_view field, const std::vector<int>& rows, bool left_empty,
                      std::function<void(Conversion&, bool marks)> alone);
  /// From now on, the first card of each keyword is told at once, in `list`, as it would be
  /// alone, and `Tell` turns its record into the counted message when other cards follow; without
  /// a list, or before this, each is told at `Tell`. The list is the conversion's own.
  void TellFirstCardsIn(zwReaderMessageList* list) { list_ = list; }
  /// Tells what was noted, in the order of the first cards, and forgets it.
  void Tell(Conversion& conversion);

 private:
  struct Tally {
    Source first;
    std::string name;
    std::string keyword;
    std::string what;
    /// The text of `NoteWith`; empty for the others.
    std::string text;
    uint32_t id = 0;
    int count = 0;
    Message message = kMissingNotConverted;
    /// The ids that the first card names, each told on its own when no other card follows, and
    /// the row of `field` that holds each (-1 for a scalar or the first row).
    std::vector<uint32_t> first_ids = {};
    std::vector<int> first_rows = {};
    /// The cards counted: a card that a pass converts more than once, such as a material that
    /// parts of several kinds take, counts once.
    boost::unordered_flat_set<const void*> cards = {};
    /// Where the first card's message stands in the list, when it is told already.
    size_t record = kUntold;
    /// The cards counted, which the counted message names.
    InstanceRoll roll = {};
    /// Of elements told by their fields, each field once, in the order met.
    std::vector<std::string> fields = {};
    /// Of a field that is a list of ids, the own columns of the ids counted, each once, in the
    /// order met: "PID1" for the first of a line of a *SET_PART_LIST.
    std::vector<std::string> columns = {};
    /// By card, the ids of such a list and the column of each, which the roll names where the
    /// cards' ids stand in more than one column.
    struct Columns {
      Source card;
      std::vector<uint32_t> ids = {};
      std::vector<std::string> columns = {};
    };
    std::vector<Columns> columns_of_cards = {};
    /// The attribute of the first card's field that names what is missing, at whose card the
    /// message stands; empty for a message of no field.
    std::string field = {};
    /// The row of `field`, of an array; -1 for a scalar or the first row.
    int row = -1;
    /// Of a message that gives its cause (`Gives::kFieldAndCause`): how each id of `first_ids`
    /// is told alone, and why the conversion cannot take what the first card names, which the
    /// counted message gives.
    std::vector<std::function<void(Conversion&, bool marks)>> first_tells = {};
    std::string cause = {};
    /// Of one whose cards take something else in the place of what they name: what that is.
    std::string instead = {};
    /// Of sets that hold nothing without what they name, which count apart from the cards
    /// converted without it.
    bool left_empty = false;
    /// How the first card is told alone, where its own message names more than one id.
    std::function<void(Conversion&, bool marks)> alone = {};
    /// By card, the ids that it names, which the roll of the counted message names with the card.
    boost::unordered_flat_map<const void*, std::vector<uint32_t>> ids_of_cards = {};
  };
  static constexpr size_t kUntold = SIZE_MAX;
  /// What a card names that the message is about, as the roll of a counted message gives it: the
  /// kind and the id of what is missing, where the message gives them.
  static std::string DetailOf(const Tally& tally, uint32_t id);
  /// Notes that the id of the card stands in the list's own `column`; nothing where it is empty.
  static void NoteColumn(Tally& tally, const Source& card, uint32_t id, std::string column);
  /// What the roll names a card by where its ids stand in columns of their own: "part 9 in PID2",
  /// "parts 91 in PID1 and 92 in PID3".
  static std::string ColumnDetail(const Tally& tally, const Tally::Columns& card);
  /// The field of a tally's text, where it is a list of ids, as the ids told name it: by the
  /// column of the card's id at `row` alone, else by the columns of all the cards counted.
  static std::string TextOf(const Tally& tally, bool counted, int row);
  /// Adds a card that the tally counts to its roll.
  void AddToRoll(const Conversion& conversion, Tally& tally, const Source& card, uint32_t id);
  /// A further id of a card in the roll, which then names them all with the card.
  void AddIdToRoll(const Conversion& conversion, Tally& tally, const Source& card, uint32_t id);
  Tally& TallyOf(const Source& card, std::string_view keyword, std::string_view what,
                 Message message, std::string_view text = {});
  /// Counts the card whose `field` (of `row`) names `what` of that `id`, which the conversion
  /// cannot take for `cause`; alone, it is told by `told` and its own `arguments` after its name.
  template <typename... Arguments>
  void NoteNotTaken(Conversion& conversion, const Source& card, std::string_view what, uint32_t id,
                    std::string_view text, std::string_view field, int row, Message told,
                    std::string cause, const Arguments&... arguments);
  /// The same for a card that takes `instead` in the place of what its field names, which the
  /// counted message of its keyword's cards gives.
  template <typename... Arguments>
  void NoteTakingInstead(Conversion& conversion, const Source& card, std::string_view what,
                         uint32_t id, std::string_view instead, std::string_view field, int row,
                         Message told, std::string cause, const Arguments&... arguments);
  /// Counts the card, whose `field` (of `row`) names what is missing; the message stands at the
  /// first of the deck's cards counted.
  void Count(Conversion& conversion, Tally& tally, const Source& card, std::string_view name,
             uint32_t id, std::string_view field = {}, int row = -1);
  /// Tells the single message of the tally on `id`, or its counted form when `counted` is given;
  /// `marks` whether it marks the first card as a message about it does. It stands at the line
  /// of `row` of the tally's field, or of the tally's own row where -1.
  static void TellOne(Conversion& conversion, const Tally& tally, const CountedForm* counted,
                      uint32_t id, bool marks, int row = -1);
  /// Whether the tally's first card, converted without them, names several ids by its field, which
  /// one message names together (200220), as `TellIdsOfFirst` tells it.
  static bool NamesIdsTogether(const Tally& tally);
  static void TellIdsOfFirst(Conversion& conversion, const Tally& tally, bool marks);

  std::vector<Tally> tallies_;
  /// What `NoteNotTaken` hands to `Count` of the card that it counts.
  std::function<void(Conversion&, bool marks)> pending_tell_;
  std::string pending_cause_;
  /// What the next tally's cards take in the place of what they name, if anything.
  std::string pending_instead_;
  /// Whether the next card counted is a set that holds nothing without what it names.
  bool pending_left_empty_ = false;
  /// What the roll of a counted message says of the next card counted, in place of `DetailOf`,
  /// and how it is told alone, as `NoteIdsNotConverted` gives them.
  std::string pending_detail_;
  std::function<void(Conversion&, bool marks)> pending_alone_;
  /// While a caller counts a card of a list elsewhere (`TakeOwnCause`): a card whose one id makes
  /// nothing for a cause of its own leaves here how it is told alone and that cause, uncounted.
  bool taking_own_cause_ = false;
  OwnCause own_cause_;
  /// The tally that the last card went to: cards of one keyword come in runs.
  size_t last_ = 0;
  zwReaderMessageList* list_ = nullptr;
};

/// "node sets 91, 96 and 92: the deck's *SET_PART_LIST 96, ...; 91 and 92 do not exist": `ids` of
/// `what`, the first `InstanceRoll::kNamed` of them each with its cause, those that the deck lacks
/// last, as the roll of a counted message of lists names a card's; "nodes 5, 6 and 7, which do not
/// exist" where none has a cause of its own. Of two ids or more.
std::string CausesOfEach(const Conversion& conversion, std::string_view what,
                         const std::vector<uint32_t>& ids);

/// Whether `card` leaves blank or 0 its `field` of a set of `kind` (`*SET_NODE`, `*SET_PART`...)
/// or of the `*PART`, which it cannot do without; if so, it is told as not converted (200037 for a
/// node set).
bool TellsNoSetIn(Conversion& conversion, const Source& card, std::string_view kind,
                  std::string_view field);

/// Whether the id of `card`'s `field`, of a set of `kind` or of the `*PART`, names nothing that the
/// model holds: a set that neither the deck nor the block deck has, or a part that the model lacks
/// (one that the deck lacks, of a form that is not converted, whose field the read refused, or
/// the id of a nodal rigid body). If so, it is told as not converted (200188 and its forms, each
/// by its cause): a card whose one target is gone would act on nothing. A blank field is
/// `TellsNoSetIn`'s.
bool TellsLackingTargetIn(Conversion& conversion, const Source& card, std::string_view kind,
                          std::string_view field);

}  // namespace quarion::sdiD2Q
