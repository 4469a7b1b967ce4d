#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_set.hpp>

#include "convert/core/conversion_log.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/missing_references.hpp"
#include "convert/core/new_ids.hpp"
#include "convert/core/options.hpp"
#include "convert/core/renumbering.hpp"
#include "convert/core/rules.hpp"
#include "convert/core/set_node_lists.hpp"
#include "convert/core/source.hpp"
#include "convert/core/taken_fields.hpp"
#include "convert/core/target.hpp"
#include "convert/core/units.hpp"
#include "reader/mesh/id_bits.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "sdi/current_include_setter.hpp"
#include "sdi/entity_data.hpp"
#include "sdi/selection.hpp"

namespace quarion {
struct RefusedRecord;
}

namespace quarion::sdiD2Q {

class RigidBodyIndex;
struct NodePlacements;

/// The file and line of an entity's card, which a message about it gives, with its keyword as the
/// message's first context, as the readers give theirs.
struct CardPlace {
  MessagePlace place() const {
    return {.context1 = keyword, .fileName = file, .line = line, .copy = copy};
  }

  std::string file;
  uint32_t line = 0;
  std::string keyword = {};
  /// Which copy of the file holds the card (`Conversion::CopyOf`); empty for the main deck.
  std::string copy = {};
};

/// As `Conversion::IsRefused`.
bool IsRefusedSource(const Conversion& conversion, sdi::HandleRead entity);
/// Whether the walk of `selection` gives no instance but those that `IsRefused` gives, or none.
bool HoldsOnlyRefused(Conversion& conversion, const sdi::SelectionRead& selection);

/// A selection whose entities come as `Source` or `Target`; for a range-based `for`. A walk of
/// the deck leaves out the instances that the conversion makes nothing of
/// (`Conversion::IsRefused`).
template <typename Item>
class Walk {
 public:
  Walk(Conversion& conversion, sdi::SelectionRead selection)
      : conversion_(conversion), selection_(std::move(selection)) {}

  struct Iterator : sdi::SelectionRead::Iterator {
    Item operator*() const {
      if constexpr (std::is_same_v<Item, Source>) {
        return Source(**selection);
      } else {
        return Target(*conversion, (*selection)->GetHandle());
      }
    }
    void operator++() {
      selection->Next();
      SkipRefused();
    }
    void SkipRefused() {
      if constexpr (std::is_same_v<Item, Source>) {
        while ((*selection)->IsValid() && IsRefusedSource(*conversion, (*selection)->GetHandle()))
          selection->Next();
      }
    }
    Conversion* conversion;
  };
  Iterator begin() {
    Iterator first{selection_.begin(), &conversion_};
    first.SkipRefused();
    return first;
  }
  std::default_sentinel_t end() const { return {}; }
  bool empty() const {
    if constexpr (std::is_same_v<Item, Source>) {
      if (!selection_.IsEmpty()) return HoldsOnlyRefused(conversion_, selection_);
    }
    return selection_.IsEmpty();
  }

 private:
  Conversion& conversion_;
  sdi::SelectionRead selection_;
};

/// Set forms that the deck reader takes and no pass converts: sets that give a value with each
/// member, smoothing lists, and additions by the type of each member. Each holds its _COLLECT
/// form.
inline constexpr std::string_view kUnconvertedSetFamilies[] = {
    "*SET_NODE_COLUMN", "*SET_PART_COLUMN", "*SET_SHELL_COLUMN", "*SET_NODE_LIST_SMOOTH",
    "*SET_NODE_ADD_ADVANCED"};

/// Curve forms that the deck reader takes and no pass converts: curves and functions of an
/// expression, tabulated functions, curves given by another curve, an entity, a feedback, a
/// forming limit, a stress state or a triaxiality limit, and tables of more than three dimensions,
/// compact tables and tables of a file, which loads, motions and materials name as curves. Trim
/// curves, compensation and draw-bead curves have ids of their own, which no curve field names.
inline constexpr std::string_view kUnconvertedCurveFamilies[] = {
    "*DEFINE_CURVE_FUNCTION",
    "*DEFINE_FUNCTION",
    "*DEFINE_CURVE_DUPLICATE",
    "*DEFINE_CURVE_ENTITY",
    "*DEFINE_CURVE_FEEDBACK",
    "*DEFINE_CURVE_FLC",
    "*DEFINE_CURVE_STRESS",
    "*DEFINE_CURVE_5434A",
    "*DEFINE_CURVE_FLD_FROM_TRIAXIAL_LIMIT",
    "*DEFINE_CURVE_TRIAXIAL_LIMIT_FROM_FLD",
    "*DEFINE_TABLE_4D",
    "*DEFINE_TABLE_5D",
    "*DEFINE_TABLE_6D",
    "*DEFINE_TABLE_7D",
    "*DEFINE_TABLE_8D",
    "*DEFINE_TABLE_9D",
    "*DEFINE_TABLE_COMPACT",
    "*DEFINE_TABLE_MATRIX"};

/// For a converter that tells the field as not converted, each time it does, whether the message
/// is repeated or not: what it read of the field is lost all the same.
void NoteToldNotConverted(const Source& entity, std::string_view field);

/// One conversion of an LS-DYNA model into a block model: the two views, and all that the passes
/// hand on to each other. A pass is a function of it:
///
///     for (const Source& card : conversion.Sources("*DAMPING_GLOBAL")) {
///       conversion.Convert(card, "/DAMP").Copy(card, {{"VALDMP", "Alpha"}});
///     }
///
/// While it lives, new entities go into the counterpart of the include that holds the entity on
/// which the innermost walk of the LS-DYNA model stands.
class Conversion {
 public:
  /// Borrows the views and the list, which may be null.
  Conversion(sdi::ModelViewRead& source, sdi::ModelViewEdit& target, zwReaderMessageList* messages,
             ConversionRules rules = {});
  ~Conversion();
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  const sdi::ModelViewRead& source_view() const { return source_; }
  sdi::ModelViewEdit& target_view() const { return target_; }

  /// Whether the reader refused a field of the deck's instance, which it told at the field: the
  /// field holds its default, or what the reader kept of it, and not what the deck means, so the
  /// conversion makes nothing of the instance (`IsLeftOutAsRefused`). Walks of the deck leave it
  /// out, look-ups by id and references find it not, and the log has it as told, not converted;
  /// `FindRefused` finds it for the messages of the cards that name it.
  bool IsRefused(sdi::HandleRead entity) const {
    return !refused_.empty() && refused_.contains(entity.object);
  }
  /// Those instances, in the order of `ForEachKeywordInstance`.
  std::span<const sdi::HandleRead> RefusedInstances() const { return refused_in_order_; }

  // ---- Finding. A keyword stands for all that begin with it.

  Walk<Source> Sources(std::string_view keyword) { return {*this, {&source_, keyword}}; }
  Walk<Target> Targets(std::string_view keyword) { return {*this, {&target_, keyword}}; }
  /// Every LS-DYNA entity whose keyword begins so, whichever types hold them: type by type, each in
  /// the order of the deck. For families such as "*SET_", whose forms are types of their own.
  std::vector<Source> SourcesOfFamily(std::string_view prefix) const;
  /// The keyword of the deck's set of that kind (as messages name it: "node set", "part set"...;
  /// "set" for any) and id in a form that no pass converts, or whose field the read refused; or
  /// empty.
  std::string_view UnconvertedSetKeyword(std::string_view kind, uint32_t id) const;
  /// The keyword of the deck's curve of that id in a form that no pass converts
  /// (`kUnconvertedCurveFamilies`), or empty.
  std::string_view UnconvertedCurveKeyword(uint32_t id) const;
  /// What a message that a set is missing says of a set that is not converted; none for others.
  static constexpr Message SetNotConvertedFor(Message missing) {
    if (missing.number == kNoSuchSet.number || missing.number == kMissingNotConverted.number)
      return kSetNotConverted;
    if (missing.number == kReferenceMissing.number) return kSetNotConvertedLeftOut;
    if (missing.number == kSetLeftEmpty.number) return kSetNotConvertedLeftEmpty;
    return {};
  }
  template <typename Name, typename Id>
  bool TellSetNotConverted(const MessagePlace& place, Message message, std::string_view kind,
                           const Name& name, const Id& id) const {
    if constexpr (std::is_integral_v<Id>) {
      const std::string_view keyword = UnconvertedSetKeyword(kind, static_cast<uint32_t>(id));
      if (keyword.empty()) return false;
      const size_t before = MessageCount();
      if (const Source refused = FindRefused(kind, static_cast<uint32_t>(id))) {
        // The analyst is to mend the field that the read refused, not to give the set otherwise.
        const bool made_nothing = message.number == kSetNotConverted.number;
        const char* const then = made_nothing ? "it was not converted either"
                                 : message.number == kSetNotConvertedLeftOut.number
                                     ? "it is converted without it"
                                     : "it holds nothing";
        ReportConversionMessageAt(messages_, place,
                                  made_nothing ? kRefusedSetNotConverted : kRefusedSetLeftOut, name,
                                  ShownId(static_cast<uint32_t>(id)), refused.keyword(),
                                  AtLineOf(refused), std::string(then));
        DropIfRepeated(before);
        return true;
      }
      ReportConversionMessageAt(messages_, place, message, name, ShownId(static_cast<uint32_t>(id)),
                                std::string(keyword));
      DropIfRepeated(before);
      return true;
    } else {
      return false;
    }
  }
  /// Both are invalid when there is no such entity; an instance that `IsRefused` gives is none.
  Source FindSource(std::string_view keyword, uint32_t id) const;
  /// The instance of that type and id that the model holds: where the read refused the first card
  /// of an id that the deck repeats, a later one; null where there is none.
  sdi::HandleRead FindKept(sdi::EntityType type, uint32_t id) const;
  /// The instance of that id that `IsRefused` gives, of the kind that a message names what a field
  /// names by (`KindOfReferenced`: "material", "curve", "node set", or "set" for any), or invalid.
  Source FindRefused(std::string_view kind, uint32_t id) const;
  /// "at line 13 of deck.k": where the card of the entity's first refused field stands, or its own.
  std::string AtLineOf(const sdi::EntityRead& entity) const;
  /// The node ("node") or element ("element") of that id whose card held a field that the read
  /// refused, and which the deck's view therefore lacks, or the first card of a keyword that the
  /// read does not read that gives that id to what a field names by `kind`; null for none.
  const RefusedRecord* FindRefusedRecord(std::string_view kind, uint32_t id) const;
  /// A card whose field the read refused, or one of a keyword that is read and not converted, as
  /// the messages of the cards that name it give it.
  struct RefusedCard {
    explicit operator bool() const { return !keyword.empty(); }
    /// What becomes of the card, after "whose card at line 13 of deck.k".
    std::string_view cause() const {
      if (not_read) return "is not read";
      return not_converted ? "stands under a keyword that is read and not converted"
                           : "holds a field that the read refused";
    }
    /// "*SET_NODE_LIST"; a part's without its options.
    std::string keyword;
    /// "at line 13 of deck.k".
    std::string at;
    /// Whether the card is sound, and its keyword one that the model takes nothing of.
    bool not_converted = false;
    /// Whether its keyword is one that the read does not read, whose first card gives the id in
    /// its first field: all that is known of what it defines.
    bool not_read = false;
  };
  /// Of `FindRefused`, `FindRefusedRecord` and `FindUnconvertedMeshCard` together: the deck's card
  /// of that kind and id that the model lacks for its own sake, an instance or a node or element;
  /// empty where there is none.
  RefusedCard FindRefusedCard(std::string_view kind, uint32_t id) const;
  /// The deck's node ("node"), element ("element") or section ("section") of that id under a
  /// keyword that the reader takes and no pass converts (*NODE_SCALAR), by its descriptor's id
  /// field, or the first field of the cards that it keeps as text; invalid for none. The first call
  /// indexes them, so only a lacking id pays for it.
  Source FindUnconvertedMeshCard(std::string_view kind, uint32_t id) const;
  /// The pass that converts a keyword, as the driver knows it; empty for none. Without it, no
  /// keyword counts as not converted.
  std::string_view (*pass_of)(std::string_view keyword) = nullptr;
  /// For the node pass, once it has made a node of the same id and position for every LS-DYNA
  /// node that it walked but those of `kept`: the deck's view lets its positions go and reads them
  /// from the model by id (SDINodeData::HandOverPositions) until the conversion ends, when it
  /// takes them back unless `gives_positions_back` is off.
  void HandOverSourcePositions(std::span<const sdi::HandleRead> kept);
  /// For the node pass, where the model has no node yet: makes a node of the model of every
  /// LS-DYNA node, of its id and position, in the order of a walk and in the include that follows
  /// its own, of the records that hold the deck's positions, which the deck's view hands over as
  /// they lie (SDINodeData::HandOverNodes) and then reads from the model by id, as after
  /// HandOverSourcePositions. `note_ids` is given the ids of the nodes made, stretch by stretch.
  /// False, with nothing made, where either view cannot: the pass then copies the nodes.
  bool TakeOverSourceNodes(const std::function<void(std::span<const uint32_t> ids)>& note_ids);
  /// Called before a node of the model is moved or renamed: the LS-DYNA node of its id, whose
  /// position the deck's view may read from it once the node pass has made it, keeps the one it
  /// has.
  void KeepSourcePositionOf(uint32_t node_id) const;
  /// Off for a caller that drops the deck while the model lives on, which spares the copy back:
  /// the deck's view then reads its positions from the model for as long as it lives.
  bool gives_positions_back = true;
  Target FindTarget(std::string_view keyword, uint32_t id);
  /// Whether the block model has the node as the deck or the block deck gave it. A node that the
  /// conversion made for a card (a main node, an orientation node) takes a free id, which a
  /// reference to a node that the deck lacks may name: it is never one.
  bool HasGivenNode(uint32_t id);
  /// The longest side of the box round the model's nodes, taken at the first call, once the node
  /// pass has made them: a tolerance of a share of it judges two points anywhere in the model
  /// alike, at the origin as elsewhere.
  double ModelSize();
  /// Whether `set` is a /SET of the block deck, which the model held before the passes: one that
  /// any card may name, as a set of the deck, and never one that the conversion made.
  bool IsBlockDeckSet(const Target& set) const;
  /// What an LS-DYNA part id names in the block model: the part converted from it, which has
  /// another id when the block model already held its own. An id that no LS-DYNA part has names
  /// the block model's part of that id. Every reference to an LS-DYNA part goes through these.
  uint32_t ConvertedPartId(uint32_t source_id) const {
    return renumbering.GetConvertedPartId(source_id);
  }
  Target ConvertedPart(uint32_t source_id) {
    return FindTarget("/PART", ConvertedPartId(source_id));
  }
  /// The block part made of this LS-DYNA part, which tells it from another of its id; else the one
  /// its id names.
  Target PartMadeFrom(const Source& part);
  /// Whether the elements that name the id of `part` are its own: a later *PART card of an id that
  /// the deck repeats, in its file or in another copy of that file, holds none.
  bool HoldsElementsOfItsId(const Source& part) const;
  /// Where the deck gives the id of `part` on several *PART cards, appends to the message told
  /// since `before` where each stands and the block part that each became.
  void AppendCardsOfPartId(size_t before, const Source& part);
  /// The *PART cards whose MID names the material of `id`, in the order of the deck; the index is
  /// made at the first asking, so that a pass asking it of each of many materials walks the parts
  /// once.
  const std::vector<Source>& PartsOfMaterial(uint32_t id);
  IdList ConvertedPartIds(IdList source_ids) const;
  /// The same for LS-DYNA coordinate systems: the skew converted from one takes another id when
  /// the block model already held a skew of its own. Every reference to an LS-DYNA coordinate
  /// system goes through these; 0 stays 0.
  uint32_t ConvertedSystemId(uint32_t source_id) const {
    return renumbering.GetConvertedSystemId(source_id);
  }
  Target ConvertedSystem(uint32_t source_id) {
    return FindTarget("/SKEW", ConvertedSystemId(source_id));
  }
  /// The first entity that the log gives as the origin of `target`; invalid when there is none.
  Source OriginOf(const Target& target) const;

  // ---- Creating. The result is invalid when the block format has no such keyword.

  /// The counterpart of `origin`: in its include, with its title, and logged. It has the id of
  /// `origin`, unless one is given.
  Target Convert(const Source& origin, std::string_view keyword);
  Target Convert(const Source& origin, std::string_view keyword, uint32_t id);
  /// An auxiliary entity in the current include, not logged. Id 0 takes the view's next free one.
  Target Create(std::string_view keyword, std::string_view title = {}, uint32_t id = 0);
  /// A node of the model's own, in the current include, not logged. Id 0 takes the view's next
  /// free one, or, where the read refused the cards of nodes or elements, one that no node of the
  /// deck holds, those refused among them, so that a card naming such a node does not find it.
  Target CreateNode(const Triple& position, uint32_t id = 0);
  /// A spring of the model's own between `nodes`, of `part`, in the current include, not logged.
  /// Its id is one that no element of the deck holds that a spring could be made of, so that a
  /// history or set naming a deck element that the model left out does not find it.
  Target CreateSpring(std::span<const uint32_t> nodes, const Target& part);

  uint32_t GetNewId(IdGroup group) { return new_ids.GetNewId(group); }
  /// `wanted` if no entity of the keyword's type has it, nor one of the model's own keywords of the
  /// group (an equation of state of the id would pair with a law); otherwise a new id of the group.
  uint32_t IdIfFree(std::string_view keyword, uint32_t wanted, IdGroup group);
  /// The same, with 0 for the view's next free id.
  uint32_t IdIfFree(std::string_view keyword, uint32_t wanted) const;
  /// Whether the conversion made an entity of the keyword's type and that id from the deck
  /// already. The second of two entities of one kind that share an id, which is told, makes
  /// nothing: what names the id takes the first.
  bool IsMadeFromDeck(std::string_view keyword, uint32_t id);

  // ---- Includes

  /// Makes `include` the counterpart of the source include with that id.
  void MapInclude(uint32_t source_id, const Target& include) {
    includes_.Map(source_id, include.id());
  }
  /// Has new entities go where `entity` belongs, until a walk moves on.
  void SetCurrentInclude(const sdi::EntityRead& entity) { includes_.Follow(entity.GetIncludeId()); }
  /// Makes the main deck current: for what is made of no card, or of cards of several includes,
  /// after a pass that left the include of the card it converted last.
  void SetMainDeckCurrent() { includes_.Follow(0); }
  /// While it lives, walks of the source leave the target's current include as it is: for walks
  /// that make nothing, whose entities' includes would be followed for no use.
  class IncludesUnfollowed {
   public:
    explicit IncludesUnfollowed(Conversion& conversion) : conversion_(conversion) {
      conversion_.source_.SetSelectionObserver(nullptr);
    }
    ~IncludesUnfollowed() { conversion_.source_.SetSelectionObserver(&conversion_.includes_); }
    IncludesUnfollowed(const IncludesUnfollowed&) = delete;
    IncludesUnfollowed& operator=(const IncludesUnfollowed&) = delete;

   private:
    Conversion& conversion_;
  };

  /// When on, a value that a parameter gave is converted into a link to the converted parameter,
  /// and a formula over such values into an expression parameter. Off unless the driver is told.
  void KeepParameters(bool keep) { keeps_parameters_ = keep; }
  bool keeps_parameters() const { return keeps_parameters_; }

  // ---- Messages

  /// The list that the messages go to; null where they are dropped.
  zwReaderMessageList* messages() const { return messages_; }
  /// How many messages the list holds: a mark to tell the messages told after it.
  size_t MessageCount() const { return messages_ ? messages_->size() : 0; }
  /// The messages told from now on are of the next pass. A pass meets its instances keyword by
  /// keyword, or by id: once the conversion ends (`ListPassesInDeckOrder`), the messages of each
  /// pass are listed in the order of their cards in the deck, the passes in the order they ran.
  void BeginPass() {
    NotePasses();
    ++pass_;
  }
  /// Lists the messages of each pass in the order of their places: by the file, as the include
  /// tree reads it (the main deck first, an include after the one that reads it), then by the
  /// line. Messages of one place keep their order, and a message of no place (a deck-wide one, of
  /// no line) keeps its own among those of its pass, where its pass put it. Once, when the passes
  /// are done: until then the passes name messages by where they stand in the list.
  void ListPassesInDeckOrder();
  /// Adds `entity` to `roll`, the instances that a counted message counts, with `detail`; at the
  /// line of the card of its `field`, where the message is about one.
  void AddToRoll(InstanceRoll& roll, const sdi::EntityRead& entity, std::string_view detail = {},
                 std::string_view field = {}, int row = -1) const;
  /// Gives `entity`, added to `roll` so, `detail` in place of its own.
  void SetRollDetail(InstanceRoll& roll, const sdi::EntityRead& entity,
                     std::string_view detail) const;
  /// Whether the deck gives `entity` before `other`, keyword instances or records of nodes or
  /// elements, which the passes meet by id: a counted message stands at the deck's first. Across
  /// keywords of records and across files, by the place of each file's *INCLUDE in the deck. False
  /// where either has no such place.
  static bool IsEarlierInDeck(const sdi::EntityRead& entity, const sdi::EntityRead& other);
  /// The groups of `items` that a counted message tells together: those that `is_same` puts with
  /// the first not yet grouped, in the order of their first, each group in the deck's order of the
  /// cards that `card_of` gives them.
  template <class Item, class IsSame, class CardOf>
  static std::vector<std::vector<const Item*>> GroupsInDeckOrder(const std::vector<Item>& items,
                                                                 IsSame is_same, CardOf card_of) {
    std::vector<std::vector<const Item*>> groups;
    std::vector<bool> is_grouped(items.size(), false);
    for (size_t first = 0; first < items.size(); ++first) {
      if (is_grouped[first]) continue;
      std::vector<const Item*>& group = groups.emplace_back();
      for (size_t other = first; other < items.size(); ++other) {
        if (is_grouped[other] || !is_same(items[first], items[other])) continue;
        is_grouped[other] = true;
        group.push_back(&items[other]);
      }
      std::ranges::stable_sort(group, [&](const Item* a, const Item* b) {
        return IsEarlierInDeck(card_of(*a), card_of(*b));
      });
    }
    return groups;
  }
  /// Appends the sentence of `roll` to the message that was the last of the list when it held
  /// `before` messages: nothing where none was appended since.
  void AppendRoll(size_t before, const InstanceRoll& roll) const;

  /// The name of the main deck's file, which the place of its cards gives.
  void SetDeckFile(std::string_view name) { deck_file_ = name; }
  const std::string& deck_file() const { return deck_file_; }
  /// The file and line of the card of an LS-DYNA entity, and the copy of the file that holds it;
  /// none for one of no card. A message at that place names the copy where the deck includes the
  /// file more than once.
  CardPlace PlaceOf(const sdi::EntityRead& entity) const;
  /// The same at `line` of the entity's file, the line of one of its cards; at its own where 0.
  CardPlace PlaceOf(const sdi::EntityRead& entity, uint32_t line) const {
    CardPlace place = PlaceOf(entity);
    if (line != 0 && place.line != 0) place.line = line;
    return place;
  }
  /// The file of `first`, as a message on `later`, which repeats its id, names the first's place,
  /// followed by `of_first`, what the message says of the first. Two copies of one included file
  /// stand at the same line of it: each is then told by the include card that brought it, the
  /// later one's after what is said of the first.
  std::string FileOfFirstCopy(const sdi::EntityRead& first, const sdi::EntityRead& later,
                              std::string_view of_first = {}) const;
  /// Which copy of its file holds the card of `entity`, as the reader's messages name it:
  /// "included at line 3 of frame.k, itself included at line 9 of main.k", by the include cards
  /// up its chain that the deck gives at lines of their own; empty for the main deck's cards.
  std::string CopyOf(const sdi::EntityRead& entity) const;

  /// While it lives, a message that repeats word for word, at the same card, one of `earlier` is
  /// not told again, and every other message told is added to `told`: a material converted once
  /// for each of its sections tells what it lacks once, not once a section.
  class RepeatsDropped {
   public:
    RepeatsDropped(Conversion& conversion, const std::vector<zwReaderMessage>& earlier,
                   std::vector<zwReaderMessage>& told)
        : conversion_(conversion), outer_(std::exchange(conversion.repeats_, {&earlier, &told})) {}
    ~RepeatsDropped() { conversion_.repeats_ = outer_; }
    RepeatsDropped(const RepeatsDropped&) = delete;
    RepeatsDropped& operator=(const RepeatsDropped&) = delete;

   private:
    Conversion& conversion_;
    std::pair<const std::vector<zwReaderMessage>*, std::vector<zwReaderMessage>*> outer_;
  };

  template <typename... Arguments>
  void Report(Message message, const Arguments&... arguments) const {
    const size_t before = MessageCount();
    ReportConversionMessage(messages_, message, arguments...);
    DropIfRepeated(before);
  }
  /// Whether the message was told: not where `RepeatsDropped` dropped it.
  template <typename... Arguments>
  bool ReportAt(const MessagePlace& place, Message message, const Arguments&... arguments) const {
    // A set that the deck gives in a form that is not converted exists: say so, not that it is
    // missing, so that the analyst looks at the set and not at the id.
    if (const Message instead = SetNotConvertedFor(message); instead.number != 0) {
      if constexpr (sizeof...(Arguments) == 2) {
        const auto& [name, id] = std::tie(arguments...);
        if (TellSetNotConverted(place, instead, "set", name, id)) return true;
      } else if constexpr (sizeof...(Arguments) == 3) {
        const auto& [name, what, id] = std::tie(arguments...);
        if constexpr (std::is_convertible_v<decltype(what), std::string_view>) {
          // "set", or the set's kind: "node set", "part set"...
          if (std::string_view(what).ends_with("set") &&
              TellSetNotConverted(place, instead, what, name, id))
            return true;
        }
      }
    }
    const size_t before = MessageCount();
    ReportConversionMessageAt(messages_, place, message, arguments...);
    return !DropIfRepeated(before);
  }
  /// A message that names an LS-DYNA entity, at the file and line of its card. Every message
  /// about an LS-DYNA entity goes through here: one that tells the entity as not converted marks
  /// it told, so that it is neither told again as left over nor counted twice. A message of a
  /// part of it marks nothing: an entity that makes nothing all the same is told so.
  ///
  /// A message that names a field of the entity (`DeckFieldName`) stands at the line of the card
  /// that holds the first such field.
  template <typename... Arguments>
  void ReportOn(const sdi::EntityRead& entity, Message message, const Arguments&... arguments) {
    uint32_t line = 0;
    ((line = line != 0 ? line : FieldLineOf(entity, arguments)), ...);
    ReportOnAt(line, entity, message, arguments...);
  }
  /// The same at `line` of the entity's file, one of its cards; at its own where 0.
  template <typename... Arguments>
  void ReportOnAt(uint32_t line, const sdi::EntityRead& entity, Message message,
                  const Arguments&... arguments) {
    (NoteIdTold(entity, arguments), ...);
    // A message dropped as a repeat tells nothing more of the entity.
    if (ReportAt(PlaceOf(entity, line).place(), message, arguments...) && !message.is_partial)
      log.MarkTold(entity.GetHandle());
  }
  /// The line of the card of `field`, a field of `entity`; 0 for anything else.
  template <typename Value>
  uint32_t FieldLineOf(const sdi::EntityRead& entity, const Value& field) const {
    if constexpr (std::is_same_v<Value, DeckField>) {
      return FieldLine(entity, field.entity == entity.GetHandle() ? field.attribute : "");
    } else {
      return 0;
    }
  }
  /// Whether the card that holds the field `attribute` of `card`, a card of the deck, was left
  /// out, which the reader told (100212): the field holds no value that the deck gives.
  bool IsFieldLeftOut(const Source& card, std::string_view attribute) const {
    return source_.IsFieldLeftOut(card.GetHandle(), attribute);
  }
  /// The line of the card that holds the entity's field `attribute`; 0 where the view keeps none
  /// but the entity's own, or for an empty name.
  /// `column`, of a field of a sub-object that `row` names, is the row of its own array.
  uint32_t FieldLine(const sdi::EntityRead& entity, std::string_view attribute, int row = -1,
                     int column = -1) const;
  /// The same for a message that counts instances, the first of which is `entity`: the message
  /// names those of `roll` after its text.
  template <typename... Arguments>
  void ReportCountedOn(const InstanceRoll& roll, const sdi::EntityRead& entity, Message message,
                       const Arguments&... arguments) {
    const size_t before = MessageCount();
    ReportOn(entity, message, arguments...);
    AppendRoll(before, roll);
  }
  /// With the entity's name (`EntityName`), then `more`. A message of a part of the entity also
  /// marks it used, so that the rest of what it gives is still accounted for.
  template <typename... More>
  void ReportAbout(Message message, const Source& entity, const More&... more) {
    MarkUsedOf(message, entity);
    ReportOn(entity, message, EntityName(entity), more...);
  }
  /// The same at `line` of the entity's file, the card of a field that the message names in its
  /// own words rather than by `DeckFieldName`; at the entity's own line where 0.
  template <typename... More>
  void ReportAboutAt(uint32_t line, Message message, const Source& entity, const More&... more) {
    MarkUsedOf(message, entity);
    ReportOnAt(line, entity, message, EntityName(entity), more...);
  }
  /// The same under `name`, for a row of the entity that has an id of its own ("*ELEMENT_MASS 11"
  /// of a keyword that holds many masses).
  template <typename... More>
  void ReportAboutAs(Message message, const Source& entity, const std::string& name,
                     const More&... more) {
    MarkUsedOf(message, entity);
    ReportOn(entity, message, name, more...);
  }
  /// The same at `line` of the entity's file, the card of that row; at the entity's own where 0.
  template <typename... More>
  void ReportAboutAsAt(uint32_t line, Message message, const Source& entity,
                       const std::string& name, const More&... more) {
    MarkUsedOf(message, entity);
    ReportOnAt(line, entity, message, name, more...);
  }
  /// The same for a message that takes the keyword and the id, but no title.
  template <typename... More>
  void ReportAboutUntitled(Message message, const Source& entity, const More&... more) {
    MarkUsedOf(message, entity);
    ReportOn(entity, message, entity.keyword(), entity.id(), more...);
  }

  /// Tells that the entity's field is not converted (200022), once for each keyword and field
  /// however many entities give it.
  /// The message stands at the first and names them all (`FinishToldFields`), each at the card of
  /// its `row` of the field, where the field is an array (-1 for a scalar or the first row).
  void TellFieldNotConverted(const Source& entity, std::string_view field, int row = -1) {
    NoteToldNotConverted(entity, field);
    const auto [told, is_new] =
        told_fields_.try_emplace({std::string(entity.base_keyword()), std::string(field)});
    if (is_new) {
      told->second.record = MessageCount();
      ReportOnAt(FieldLine(entity, field, row), entity, kFieldNotConverted, EntityName(entity),
                 WordFields(entity, field).are);
    }
    // A material that several parts convert in turn counts once.
    if (told->second.entities.insert(entity.GetHandle().object).second) {
      told->second.givers.push_back(entity);
      told->second.rows.push_back(row);
    }
  }
  /// The entity's fields told by `TellFieldNotConverted` are told by a message of its own, which
  /// names them: `FinishToldFields` leaves it out of theirs.
  void TellFieldsOtherwise(const Source& entity) {
    told_otherwise_.insert(entity.GetHandle().object);
  }
  /// Names in the message of each field told by `TellFieldNotConverted` all the entities that
  /// gave it; once, after the passes. A field that a later pass took (`taken_fields`) for every
  /// part that uses its entity is no longer told of that entity; one that it took for some of
  /// them is told as lost for the others alone (200005).
  void FinishToldFields();

  /// One instance of a message that is told once for all the instances of its keyword.
  struct CountedInstance {
    /// What the message says of the instance that may differ from one to the next, such as its
    /// option and the fields that give it: the roll repeats it where it is not the first's.
    std::string cause = {};
    /// What the instance is told for, such as a property and its part; empty for nothing.
    std::string whom = {};
    /// The word that leads `whom` in the roll: "for" of "(for the /PROP/TYPE14 2 of part 2)".
    std::string to = "for";
    /// The field at whose card the instance stands.
    std::string field = {};
    /// Tells the instance's own message, at that card, for all that it is told for, which the
    /// argument joins: "the /PROP/TYPE14 1 of part 1 and the /PROP/TYPE14 4 of part 4".
    std::function<void(const std::string& whom)> tell;
    /// What tells apart messages of one number about different things of an entity, such as the
    /// value that cannot be computed: each is told, and counted, by a message of its own.
    std::string topic = {};
    /// Whether a partial message marks the entity used; not for one that tells that the entity
    /// made nothing for what names it (`ConversionLog::MarkToldUnlessUsed`).
    bool marks_used = true;
    /// The row of `field` at whose card the instance stands, where the field is an array: a ply
    /// of a composite part (-1 for a scalar or the first row).
    int row = -1;
  };
  /// Notes `instance` of `entity` for `message`, which is told when the passes end, once for the
  /// entities of its keyword and field: at the deck's first, in its own words, the others in its
  /// roll (" 3 materials are so: 1 at line 16, 2 at line 29 (for the /PROP/TYPE14 2 of part 2 (b))
  /// and ..."); those named by their lines, with their cause where it is not the first's and what
  /// they are told for. An entity noted again of the same cause for another `whom` is told for
  /// that too; for the same, not again. One noted of another cause is still named once, with each
  /// of its causes: the deck's first by a sentence of its message, the others in the roll. `kind`
  /// names the entities counted; by default their keyword's family does: "materials", "sections",
  /// "parts", "sets", else "cards".
  void TellCounted(Message message, const Source& entity, CountedInstance instance,
                   std::string_view kind = {});
  /// Tells what `TellCounted` noted, each in the pass that noted its deck's first; once.
  void FinishCounted();

  /// Tells that the entity gives `given` of `what`, of which the block model takes `kept`
  /// (200125), once for the entity and `what`: a material or rule that several parts convert in
  /// turn is told of once.
  /// At the card of `field`, where `what` names one in its own words.
  void TellRowsNotConverted(const Source& entity, int given, std::string_view what, int kept,
                            std::string_view field = {}) {
    if (IsFirstTelling(kRowsNotConverted, entity, what)) {
      ReportAboutAt(field.empty() ? 0 : FieldLine(entity, field), kRowsNotConverted, entity, given,
                    std::string(what), kept);
    }
  }

  /// The same for rows whose loss changes what the solver computes (200379): `instead` says what
  /// the model does without them ("the volume vents through its first ten vents alone").
  void TellRowsLost(const Source& entity, int given, std::string_view what, int kept,
                    std::string_view instead, std::string_view field = {}) {
    if (IsFirstTelling(kRowsLostChangeModel, entity, what)) {
      ReportAboutAt(field.empty() ? 0 : FieldLine(entity, field), kRowsLostChangeModel, entity,
                    given, std::string(what), kept, std::string(instead));
    }
  }

  /// Notes that a message about `entity` gives `value`, which may be an id that it names: the
  /// check of what the instances name (`IsIdTold`) tells no id that a message gave already.
  template <typename Value>
  void NoteIdTold(const sdi::EntityRead& entity, const Value& value) {
    if constexpr (std::is_integral_v<Value> && !std::is_same_v<Value, bool>) {
      if (value > 0) told_ids_.emplace(entity.GetHandle().object, static_cast<uint32_t>(value));
    }
  }
  bool IsIdTold(const sdi::EntityRead& entity, uint32_t id) const {
    return told_ids_.contains({entity.GetHandle().object, id});
  }

  /// Whether the message is told of the entity for the first time; `what` tells apart messages
  /// of one number about different things of it. An entity that several others use, each in
  /// turn, such as a rule that many sections name, is told of once.
  bool IsFirstTelling(Message message, const sdi::EntityRead& entity,
                      std::string_view what = {}) const {
    return told_of_.emplace(message.number, entity.GetHandle().object, what).second;
  }

  const ConversionRules rules;
  const DeckUnits units;
  /// In the deck's units.
  const ConvertOptions options;
  ConversionLog log;
  NewIds new_ids;
  Renumbering renumbering;
  /// The names of the parameters made for formulas, by the formula and whether it is real.
  std::map<std::pair<std::string, bool>, std::string> expression_parameters;
  /// The rigid-body index that the initial-velocity pass made, which the support pass takes
  /// instead of making its own. The pass leaves it only where the model still is as the index
  /// says when that pass ends, and the load pass, which runs between the two, makes no rigid
  /// body, node, element, part or set collection and edits no set that it did not make. Null
  /// otherwise.
  std::unique_ptr<RigidBodyIndex> rigid_bodies_for_supports;
  /// The node lists of sets already evaluated (`GetSetNodeIds`), which writes through `Target`
  /// keep current.
  SetNodeLists set_node_lists;
  /// The cards that name what the model lacks and are not converted, which the driver tells after
  /// the last pass, once for each keyword.
  MissingCards missing_cards;
  /// What passes after the material pass took of the instances that parts use, part by part.
  TakenFields taken_fields;
  /// How many mesh records of the deck, elements above all, and rows of a card that each make an
  /// entity of their own, such as a transformation's, a pass left out of the model and told so:
  /// they count among the instances not converted, as keyword instances do.
  size_t records_left_out = 0;
  /// The ids of the model's nodes as the node pass left them, with the model's mark of them then
  /// (sdi::SDINodeData::GetIdsMark): a later pass that wants them all takes them from here while
  /// the mark still holds, rather than walking every node again.
  struct NodeIdsMade {
    IdBits ids;
    sdi::SDINodeData::IdsMark mark;
  };
  std::optional<NodeIdsMade> node_ids_made;
  /// The deck's tables that take rows from an imported block deck of other units, each with the
  /// block tables and functions it takes ("/TABLE/1 60 and /FUNCT 50"): told after the last pass,
  /// where a card of the model takes the table as it stands (`TellTablesOfOtherUnits`).
  std::vector<std::pair<Source, std::string>> tables_of_other_units;
  /// The copies of a part of discrete elements that the elements' force scales S ask for, by the
  /// LS-DYNA part's id and the factor: the element pass makes them, and the property pass gives
  /// each the part's property and a copy of its law that the factor scales.
  std::map<std::pair<uint32_t, double>, Target> scaled_spring_parts;
  /// What the placing of nodes where the solver has them keeps (`PlacedPosition`); null until its
  /// first use.
  std::unique_ptr<NodePlacements> node_placements;
  /// Notes an element of the deck, of the part of `part_id`, that a pass left out of the model.
  void LeaveOutElement(uint32_t part_id, sdi::EntityType type) {
    ++records_left_out;
    ++elements_left_out_[{part_id, type}];
  }
  /// How many of the elements of `part` the model holds, of the deck's element type `type` or,
  /// for 0, of every type: `given`, what the deck gives, less those that a pass left out. The
  /// messages that count a part's elements count these.
  uint32_t ElementsHeld(const Source& part, uint32_t given, sdi::EntityType type = 0) const;

 private:
  void MarkUsedOf(Message message, const Source& entity) {
    if (message.is_partial) log.MarkUsed(entity.GetHandle());
  }
  /// Under `RepeatsDropped`: takes back the message appended when the list held `before`, where it
  /// repeats one told before, and keeps it among those told otherwise. Whether it was taken back.
  bool DropIfRepeated(size_t before) const;

  /// Fills `refused_` and logs each as told.
  void TakeRefusedInstances();
  /// The file and line of the card, without its copy.
  CardPlace FileAndLineOf(const sdi::EntityRead& entity) const;
  /// `CopyOf` for the entities of the include of that id, kept once made.
  const std::string& CopyOfInclude(uint32_t include) const;

  sdi::ModelViewRead& source_;
  sdi::ModelViewEdit& target_;
  zwReaderMessageList* messages_;
  /// The objects of the instances that `IsRefused` gives; empty in most decks.
  boost::unordered_flat_set<const void*> refused_;
  std::vector<sdi::HandleRead> refused_in_order_;
  /// Names the copy in the messages at a line of a file that the deck includes more than once;
  /// told of every copy of an include at the first place asked for in one.
  mutable std::optional<FileCopies> file_copies_;
  mutable bool copies_known_ = false;
  mutable std::unordered_map<uint32_t, std::string> copy_of_include_;
  /// Those told before and those told since, under the innermost `RepeatsDropped`; null outside
  /// one.
  std::pair<const std::vector<zwReaderMessage>*, std::vector<zwReaderMessage>*> repeats_ = {};
  sdi::SDICurrentIncludeFromSelectionSetter includes_;
  sdi::HandleRead first_include_;
  /// Whether a time history has been made, or the title that heads them all.
  bool has_history_title_ = false;
  /// The title of the time histories, ahead of the first other one: written without an id, it is
  /// listed first when the written deck is read back, and numbered first it is written first too.
  void MakeHistoryTitle(std::string_view keyword);
  /// Whether the node pass has handed the deck's positions over to the model.
  bool positions_handed_over_ = false;
  sdi::SDINodeData* SourceNodeData() const;
  /// Puts the message of `givers`' field at `record` on the deck's first of them.
  void MoveToTheDecksFirst(size_t record, const std::vector<Source>& givers,
                           const std::string& field, const std::vector<int>& rows);
  /// Gives the messages told since the last call the current pass.
  void NotePasses();
  /// The pass of the message at `record` of the list; the current one for a message of another.
  uint32_t PassOf(size_t record);
  /// The first message of the conversion in the list, and the pass of each from there on, as far
  /// as `NotePasses` took them.
  size_t first_record_ = 0;
  std::vector<uint32_t> passes_;
  uint32_t pass_ = 0;
  struct ToldField {
    /// Where its message stands in the list.
    size_t record = 0;
    boost::unordered_flat_set<const void*> entities;
    /// Those of `entities`, in the order told.
    std::vector<Source> givers;
    /// The row of the field that each of `givers` gives, at whose card it is named.
    std::vector<int> rows;
  };
  std::map<std::pair<std::string, std::string>, ToldField, std::less<>> told_fields_;
  /// What an entity is noted for under one cause.
  struct CountedCause {
    CountedInstance instance;
    std::vector<std::string> whom;
  };
  struct Counted {
    Message message;
    Source entity;
    /// In the order noted; the first is the one its own message tells.
    std::vector<CountedCause> causes;
    std::string kind;
    uint32_t pass = 0;
  };
  std::vector<Counted> counted_;
  /// Where `counted_` holds the note of a message, an entity and a field: a deck of many such
  /// entities is noted in n log n, not n squared.
  std::map<std::tuple<uint32_t, const void*, uint32_t, std::string, std::string>, size_t,
           std::less<>>
      counted_at_;
  std::set<const void*> told_otherwise_;
  mutable std::set<std::tuple<uint32_t, const void*, std::string>, std::less<>> told_of_;
  std::string deck_file_;
  /// The keywords of the sets of the forms of `kUnconvertedSetFamilies`, and of the refused ones,
  /// by id, in the order of the deck; filled on the first look-up.
  mutable std::optional<std::unordered_map<uint32_t, std::vector<std::string>>> unconverted_sets_;
  /// The same for the curves of `kUnconvertedCurveFamilies`.
  mutable std::optional<std::unordered_map<uint32_t, std::string>> unconverted_curves_;
  /// The nodes, elements and sections of the deck under keywords that no pass converts, by kind
  /// and id, the first of the deck's order; filled on the first look-up.
  mutable std::optional<std::unordered_map<uint64_t, sdi::HandleRead>> unconverted_mesh_;
  /// The *PART cards by their id, in the order of the deck; filled where a message asks for a
  /// repeated one.
  std::optional<std::unordered_map<uint32_t, std::vector<Source>>> parts_by_id_;
  std::optional<std::unordered_map<uint32_t, std::vector<Source>>> parts_by_material_;
  std::map<std::pair<uint32_t, sdi::EntityType>, uint32_t> elements_left_out_;
  bool keeps_parameters_ = false;
  boost::unordered_flat_set<uint32_t> made_nodes_;
  std::optional<double> model_size_;
  /// The ids of the /SET entities of the block deck, taken before any pass makes one.
  boost::unordered_flat_set<uint32_t> block_sets_;
  /// By the entity's object, the numbers that messages about it gave (`NoteIdTold`).
  boost::unordered_flat_set<std::pair<const void*, uint32_t>> told_ids_;
};

inline bool IsRefusedSource(const Conversion& conversion, sdi::HandleRead entity) {
  return conversion.IsRefused(entity);
}

}  // namespace quarion::sdiD2Q
