#include "convert/driver/repeated_ids.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include "convert/core/conversion.hpp"
#include "convert/core/target.hpp"
#include "reader/cards/card_lines.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The kinds whose ids references name, each a keyword that stands for all its forms. Curves and
/// tables share their ids, as do the forms of coordinate systems and of rigid walls. A contact,
/// rigid wall, cross section, nodal rigid body or friction table that repeats an id is converted
/// under a free one, which outputs, sensors and contacts that name it by its id do not find; a
/// discrete element names its orientation by its id.
constexpr std::string_view kKindsNamedById[] = {
    "*PART",
    "*MAT",
    "*EOS",
    "*SECTION",
    "*HOURGLASS",
    "*DEFINE_BOX",
    "*DEFINE_CURVE",
    "*DEFINE_TABLE",
    "*DEFINE_COORDINATE",
    "*DEFINE_VECTOR",
    "*DEFINE_SD_ORIENTATION",
    "*CONTACT",
    "*RIGIDWALL",
    "*DATABASE_CROSS_SECTION",
    "*CONSTRAINED_NODAL_RIGID_BODY",
    "*DEFINE_FRICTION",
    // A joint stiffness names its joint by the id of the joint's _ID form.
    "*CONSTRAINED_JOINT",
};

/// Joint stiffnesses number their own, apart from the joints they name.
constexpr std::string_view kJointStiffness = "*CONSTRAINED_JOINT_STIFFNESS";

/// The kinds renumbered where they repeat an id: one of them that made nothing took no id of
/// another.
bool TakesAFreeIdWhereItRepeats(std::string_view kind) {
  return kind == "*CONTACT" || kind == "*RIGIDWALL" || kind == "*DATABASE_CROSS_SECTION" ||
         kind == "*CONSTRAINED_NODAL_RIGID_BODY" || kind == "*DEFINE_FRICTION";
}

/// Thermal materials number their own: a part names one by TMID, beside its MID.
constexpr std::string_view kOwnNumbering = "*MAT_THERMAL";

/// A keyword, how many times the deck gives it, the file and line of the first, and which of them
/// the conversion takes.
constexpr Message kControlRepeated{160, MessageLevel::kWarning, true};

/// The solver controls that a deck gives once, and which of several the conversion takes.
constexpr std::pair<std::string_view, std::string_view> kSingleControls[] = {
    {"*CONTROL_TERMINATION", "each, as a run of its own, and the first's DTMIN"},
    {"*CONTROL_TIMESTEP", "each, as time-step cards of their own"},
    {"*CONTROL_OUTPUT", "each"},
    {"*CONTROL_PARALLEL", "each"},
    {"*CONTROL_HOURGLASS", "the last"},
    {"*CONTROL_UNITS", "the last"},
};

/// What the entity made of its own: a *HOURGLASS makes nothing, and the properties that take
/// its values, which the mapping names, are no conversion of it under another id.
std::vector<sdi::HandleRead> MadeOf(Conversion& conversion, const Source& entity) {
  if (entity.keyword().starts_with("*HOURGLASS")) return {};
  return conversion.log.TargetsOf(entity.GetHandle());
}

/// ", and this one is converted as /PART 3": the id that the later entity took, by what it made
/// first; nothing where it made nothing or kept its id.
std::string ConvertedAs(Conversion& conversion, const Source& entity) {
  const std::vector<sdi::HandleRead> made = MadeOf(conversion, entity);
  if (made.empty()) return {};
  const Target first(conversion, made.front());
  if (!first.IsValid() || first.id() == entity.id()) return {};
  return Printf(", and this one is converted as %s %u", first.keyword(), first.id());
}

/// "converted as /SKEW/FIX 7": what the entity made first, whatever its id; nothing where it made
/// nothing. A roll names it for each: one that took its own id among others that took free ones
/// would read as one that made nothing.
std::string MadeAs(Conversion& conversion, const Source& entity) {
  const std::vector<sdi::HandleRead> made = MadeOf(conversion, entity);
  if (made.empty()) return {};
  const Target first(conversion, made.front());
  if (!first.IsValid()) return {};
  return Printf("converted as %s %u", first.keyword(), first.id());
}

/// A keyword and an id, the block keyword and id that it is converted as, and the block deck's
/// entity of its id, which keeps it.
constexpr Message kIdOfBlockDeck{191, MessageLevel::kWarning, true};

}  // namespace

void ReportIdsThatTheBlockDeckHolds(Conversion& conversion) {
  const Conversion::IncludesUnfollowed makes_nothing(conversion);
  const sdi::ModelViewRead& view = conversion.source_view();
  for (const std::string_view kind : kKindsNamedById) {
    // The later ones of an id that the deck repeats are told as such. Where the view's index by
    // id tells that no id of the kind repeats, no set of them is kept: for a million materials it
    // would be the conversion's largest allocation.
    const bool each_id_once = view.BearsEachIdOnce(view.GetEntityType(kind));
    boost::unordered_flat_set<uint32_t> seen;
    std::vector<std::pair<Source, Target>> moved;
    for (const Source& entity : conversion.Sources(kind)) {
      const uint32_t id = entity.id();
      if (id == 0 || (!each_id_once && !seen.insert(id).second)) continue;
      const std::vector<sdi::HandleRead> made = MadeOf(conversion, entity);
      if (made.empty()) continue;
      const Target first(conversion, made.front());
      if (!first.IsValid() || first.id() == id) continue;
      // Another id for another cause, such as a section that makes a property for each material,
      // leaves the id to nothing of the block deck.
      const Target held = conversion.FindTarget(first.keyword(), id);
      if (held.IsValid() && !conversion.OriginOf(held)) moved.emplace_back(entity, first);
    }
    if (moved.empty()) continue;
    InstanceRoll roll;
    for (const auto& [entity, as] : moved) {
      conversion.AddToRoll(roll, entity, Printf("converted as %s %u", as.keyword(), as.id()),
                           kIdFieldLine);
    }
    const auto& [entity, as] = moved.front();
    const Target held = conversion.FindTarget(as.keyword(), entity.id());
    const size_t before = conversion.MessageCount();
    conversion.ReportOnAt(
        conversion.FieldLine(entity, kIdFieldLine), entity, kIdOfBlockDeck,
        std::string(entity.keyword()), static_cast<int>(entity.id()), std::string(as.keyword()),
        static_cast<int>(as.id()), std::string(held.keyword()),
        moved.size() == 1 ? std::string()
                          : Printf("; %zu of this kind in all take another id so", moved.size()));
    if (moved.size() > 1) conversion.AppendRoll(before, roll);
  }
}

void ReportRepeatedControls(Conversion& conversion) {
  for (const auto& [keyword, taken] : kSingleControls) {
    std::vector<Source> cards;
    for (const Source& card : conversion.Sources(keyword)) cards.push_back(card);
    if (cards.size() < 2) continue;
    const CardPlace first = conversion.PlaceOf(cards.front());
    // The message names the first; the roll names where each of them stands.
    InstanceRoll roll;
    for (const Source& card : cards) conversion.AddToRoll(roll, card);
    const size_t before = conversion.MessageCount();
    conversion.ReportOn(cards[1], kControlRepeated, std::string(keyword),
                        static_cast<int>(cards.size()), first.file, static_cast<int>(first.line),
                        std::string(taken));
    conversion.AppendRoll(before, roll);
  }
}

void ReportRepeatedIds(Conversion& conversion) {
  // It only tells: the include of each entity walked would be followed for nothing.
  const Conversion::IncludesUnfollowed makes_nothing(conversion);
  boost::unordered_flat_map<uint32_t, Source> curves;
  for (const std::string_view kind : kKindsNamedById) {
    boost::unordered_flat_map<uint32_t, Source> own;
    // Tables take the ids of curves. By id, the first entity that has it.
    const bool shares_ids = kind == "*DEFINE_CURVE" || kind == "*DEFINE_TABLE";
    boost::unordered_flat_map<uint32_t, Source>& seen = shares_ids ? curves : own;
    // The view's index by id tells most often that no id of a kind repeats: then its entities,
    // which lie scattered over the model, are not read again.
    const sdi::ModelViewRead& view = conversion.source_view();
    if (!shares_ids && view.BearsEachIdOnce(view.GetEntityType(kind))) continue;
    // By id, the later entities that have it, in the order of the deck; the ids in the order of
    // their first repeat.
    boost::unordered_flat_map<uint32_t, std::vector<Source>> repeats;
    std::vector<uint32_t> repeated;
    for (const Source& entity : conversion.Sources(kind)) {
      const uint32_t id = entity.id();
      if (id == 0 || entity.keyword().starts_with(kOwnNumbering) ||
          entity.keyword().starts_with(kJointStiffness)) {
        continue;
      }
      const auto [first, is_first] = seen.try_emplace(id, entity);
      if (is_first ||
          (TakesAFreeIdWhereItRepeats(kind) && !conversion.log.IsUsed(entity.GetHandle())))
        continue;
      std::vector<Source>& later = repeats[id];
      if (later.empty()) repeated.push_back(id);
      later.push_back(entity);
    }
    // Told at the first repeat, which names the others, each with the id it was converted as.
    for (const uint32_t id : repeated) {
      const std::vector<Source>& later = repeats[id];
      const Source& first = seen.find(id)->second;
      const Source& entity = later.front();
      const bool made_something = conversion.log.IsUsed(entity.GetHandle());
      InstanceRoll roll;
      // Each stands at the card of its id, which a title's line comes before.
      const CardPlace first_place =
          conversion.PlaceOf(first, conversion.FieldLine(first, kIdFieldLine));
      for (const Source& each : later) {
        std::string detail = MadeAs(conversion, each);
        // Cards of one kind but other keywords are each named by their own.
        if (each.keyword() != entity.keyword())
          detail = detail.empty() ? std::string(each.keyword())
                                  : std::string(each.keyword()) + ", " + detail;
        // Copies of one included file stand at one line of it: each is known by its include.
        const CardPlace place = conversion.PlaceOf(each, conversion.FieldLine(each, kIdFieldLine));
        if (place.file == first_place.file && place.line == first_place.line) {
          if (const std::string included = conversion.CopyOf(each); !included.empty())
            detail = detail.empty() ? included : included + ", " + detail;
        }
        conversion.AddToRoll(roll, each, detail, kIdFieldLine);
        // The message tells each later one that made nothing, as it marks the one it stands at:
        // none is left over as well.
        if (&each != &entity && !conversion.log.IsUsed(each.GetHandle()))
          conversion.log.MarkTold(each.GetHandle());
      }
      // Which of them the model takes: the later ones that made nothing are lost to it. What is
      // said of the first stands by its place, before the include of this copy.
      std::string of_first = first.keyword() == entity.keyword()
                                 ? std::string()
                                 : ", a " + std::string(first.keyword());
      std::string taken = ConvertedAs(conversion, entity);
      if (!made_something) {
        const auto dropped = std::ranges::count_if(
            later, [&](const Source& each) { return MadeOf(conversion, each).empty(); });
        const bool kept = !MadeOf(conversion, first).empty();
        taken = dropped == 1 ? std::string(", and this one is not")
                             : Printf(", and the %d later ones are not", static_cast<int>(dropped));
        if (kept) {
          of_first += ", which is converted";
        } else {
          taken += " converted";
        }
      }
      const size_t before = conversion.MessageCount();
      const Message message = made_something ? kIdRepeated : kIdRepeatedNotConverted;
      if (message.is_partial) conversion.log.MarkUsed(entity.GetHandle());
      conversion.ReportOnAt(conversion.FieldLine(entity, kIdFieldLine), entity, message,
                            entity.keyword(), entity.id(), static_cast<int>(first_place.line),
                            conversion.FileOfFirstCopy(first, entity, of_first), taken);
      conversion.AppendRoll(before, roll);
    }
  }
}

}  // namespace quarion::sdiD2Q
