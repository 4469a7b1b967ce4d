/*
 * Finds out what the deck holds under an id that the model does not take, and puts it in words for
 * messages. The look-ups give an invalid source, a null pointer or an empty string when they find
 * nothing, and the callers then try the next cause, so the order of the tests decides which cause
 * is told. A single id gets a phrase with the place of its card; a list gets its ids counted by
 * cause, with fuller words for its first id. Deck and model are both searched as they stand at the
 * call, so an answer holds only for that moment.
 */
#include "convert/core/list_id_details.hpp"

#include <algorithm>

#include "convert/core/auxiliary.hpp"
#include "convert/core/missing_references.hpp"
#include "convert/core/set_expansion.hpp"
#include "descriptor/format/card_labels.hpp"
#include "sdi/entity.hpp"
#include "sdi/entity_data.hpp"

namespace quarion::sdiD2Q {

std::string OwnColumnOf(const Source& card, std::string_view attribute, int row) {
  // A negative row stands for an id whose place is not known.
  if (row < 0) return {};
  const DeckField own = DeckFieldName(card, attribute, row);
  // Where the row does not change the field's name, the id has no column of its own to tell.
  return own == DeckFieldName(card, attribute) ? std::string() : std::string(own);
}

std::string JoinedDetail(const std::string& column, const std::string& other) {
  // The separator is written only between two details that both have text; with both empty the
  // result is empty too.
  if (column.empty() || other.empty()) return column.empty() ? other : column;
  return column + "; " + other;
}

namespace {

/// Whether the view's entities of the type are mesh elements.
bool IsElementType(const sdi::ModelViewRead& view, sdi::EntityType type) {
  // A cast of a null pointer gives null, so a type without entity data counts as no element type.
  return dynamic_cast<const sdi::SDIElementData*>(view.GetEntityData(type)) != nullptr;
}

}  // namespace

// The deck is searched first, over its element types in rising order, and the model only for an id
// found there. Where two deck types hold the same id, the lower type is the one returned. One
// model element of that id, under whichever of the listed keywords, is enough for an invalid
// result.
Source LeftOutElement(const Conversion& conversion, uint32_t id) {
  const sdi::ModelViewRead& deck = conversion.source_view();
  const sdi::ModelViewRead& model = conversion.target_view();
  Source found;
  for (sdi::EntityType type = 1; type <= deck.GetMaxEntityType(); ++type) {
    if (!IsElementType(deck, type)) continue;
    if (const sdi::HandleRead element = deck.Find(type, id)) {
      found = Source({&deck, element});
      break;
    }
  }
  if (!found) return {};
  // The model's elements of every kind: a deck element of that id that it holds is not lost.
  constexpr std::string_view kModelElements[] = {"/SHELL",   "/SH3N",   "/BRICK", "/TETRA4",
                                                 "/TETRA10", "/BRIC20", "/BEAM",  "/TRUSS",
                                                 "/SPRING",  "/SPHCEL"};
  for (const std::string_view keyword : kModelElements) {
    // Type 0 means that the model knows no such keyword; it must not reach the look-up.
    if (const sdi::EntityType type = model.GetEntityType(keyword);
        type != 0 && model.Find(type, id))
      return {};
  }
  return found;
}

// The causes are tried from the most telling to the least: a node whose card was refused, nodes
// that are merely absent, an absent part, and last a pointer to the card's own message. `element`
// must come from the deck, as its handle is read through the source view.
std::string WhyLeftOut(const Conversion& conversion, const Source& element) {
  const sdi::ModelViewRead& model = conversion.target_view();
  const sdi::ElementRead record(&conversion.source_view(), element.GetHandle());
  // Every node that the model lacks, each once: the analyst mends them all at the element's card.
  std::vector<uint32_t> lacking;
  for (const uint32_t node : record.GetNodeIds()) {
    // A zero is an unused node place, not a reference, and is never reported.
    if (node == 0 || model.Find(model.types().node, node)) continue;
    // A refused card says more than plain absence, so it ends the search at once, and the absent
    // nodes gathered before it are not told.
    if (const Conversion::RefusedCard refused = conversion.FindRefusedCard("node", node))
      return Printf("as it names node %u, whose card %s %s", node, refused.at,
                    std::string(refused.cause()));
    // An element may repeat a node: with nodes 5, 6, 7, 7 and node 7 absent the list holds 7 once,
    // which gives the wording for one node below.
    if (std::ranges::find(lacking, node) == lacking.end()) lacking.push_back(node);
  }
  if (lacking.size() == 1) return Printf("as it names node %u, which the model lacks", lacking[0]);
  // Two or more ids from here on, as `IdsOf` writes a plural.
  if (!lacking.empty())
    return Printf("as it names %s, which the model lacks", IdsOf("node", lacking));
  const uint32_t part = record.GetPartId();
  if (part != 0 && !model.Find(model.GetEntityType("/PART"), part))
    return Printf("as its part %u is not in the model", part);
  return "as its card's message tells";
}

// The first cause found is returned: another kind or an unconverted part, then a left-out element,
// then a refused card, then a set of an unconverted form. The element search runs only for
// "element", since it goes through the deck's element types.
std::string ListedIdDetail(const Conversion& conversion, std::string_view what, uint32_t id) {
  if (std::string other = OtherKindOf(conversion, what, id); !other.empty()) return other;
  if (const Source element = what == "element" ? LeftOutElement(conversion, id) : Source())
    return Printf("the deck's %s %d, whose card %s the conversion left out, %s",
                  std::string(element.keyword()).c_str(), ShownId(id),
                  conversion.AtLineOf(element).c_str(), WhyLeftOut(conversion, element).c_str());
  if (const Conversion::RefusedCard refused = conversion.FindRefusedCard(what, id))
    return Printf("the deck's %s %d, whose card %s %s", refused.keyword, ShownId(id), refused.at,
                  std::string(refused.cause()));
  if (!what.ends_with("set")) return {};
  if (const std::string_view keyword = conversion.UnconvertedSetKeyword(what, id);
      !keyword.empty()) {
    // Their descriptors hold the id as a plain number.
    for (const Source& set : conversion.SourcesOfFamily(keyword)) {
      if (static_cast<uint32_t>(set.Int("SID")) == id)
        return Printf("the deck's %s %d, %s, is not converted", std::string(keyword).c_str(),
                      ShownId(id), conversion.AtLineOf(set).c_str());
    }
    // Reached when the keyword is known but none of its sets shows this id, so the message has no
    // line to give.
    return Printf("the deck's %s %d is not converted", std::string(keyword).c_str(), ShownId(id));
  }
  return {};
}

/// The deck's set of that id of a kind other than `what` ("node set"); invalid for none.
Source SetOfOtherKind(const Conversion& conversion, std::string_view what, uint32_t id) {
  // The order matters when several kinds share the id: the first kind in this table that has it is
  // the one told.
  constexpr std::string_view kKinds[] = {"*SET_NODE",   "*SET_PART",    "*SET_SEGMENT",
                                         "*SET_SHELL",  "*SET_SOLID",   "*SET_BEAM",
                                         "*SET_TSHELL", "*SET_DISCRETE"};
  // A field that takes a set of any kind names none of another.
  if (std::ranges::none_of(kKinds,
                           [&](std::string_view kind) { return SetKindName(kind) == what; }))
    return {};
  for (const std::string_view kind : kKinds) {
    // The kind asked for is no other kind. For "node set" 95, *SET_NODE is passed over and a
    // *SET_PART 95 is found next.
    if (SetKindName(kind) == what) continue;
    if (const Source other = conversion.FindSource(kind, id)) return other;
  }
  return {};
}

// Each call walks the parts of every unconverted form until one has the id, so a long list of ids
// costs one such walk for each.
Source UnconvertedPart(const Conversion& conversion, uint32_t id) {
  for (const std::string_view form : kUnconvertedPartForms) {
    for (const Source& part : conversion.SourcesOfFamily(form)) {
      if (part.id() == id) return part;
    }
  }
  return {};
}

// `cause` carries the first answer through: each later look-up runs only while it is still empty.
// The nodal rigid body comes last and only for parts, and an id that nothing explains gets the
// plain words for one that does not exist.
std::string CauseOfLacking(Conversion& conversion, std::string_view what, uint32_t id) {
  std::string cause = OtherKindOf(conversion, what, id);
  if (const Conversion::RefusedCard refused =
          cause.empty() ? conversion.FindRefusedCard(what, id) : Conversion::RefusedCard())
    cause = Printf("its card %s %s", refused.at, std::string(refused.cause()));
  if (const Source body =
          what == "part" && cause.empty() ? NodalRigidBodyNamed(conversion, id) : Source())
    cause = Printf("that id is %s, %s, a nodal rigid body, which has no elements", EntityName(body),
                   conversion.AtLineOf(body));
  return cause.empty() ? std::string("which does not exist") : cause;
}

std::string IdsOf(std::string_view what, const std::vector<uint32_t>& ids) {
  std::string text = std::string(what) + "s ";
  const size_t named = std::min(ids.size(), InstanceRoll::kNamed);
  for (size_t at = 0; at < named; ++at) {
    // The "and" goes before the last id only if no count follows. Were `kNamed` 3, ids 1 to 5
    // would give "nodes 1, 2, 3 and 2 more", and ids 1 to 3 "nodes 1, 2 and 3".
    if (at != 0) text += at + 1 == named && named == ids.size() ? " and " : ", ";
    text += std::to_string(ShownId(ids[at]));
  }
  if (named < ids.size()) text += Printf(" and %d more", static_cast<int>(ids.size() - named));
  return text;
}

namespace {

/// What an id of a list names that the model does not take, in the words of a count of such ids,
/// one and several; none where the deck lacks it.
struct IdCause {
  // `one` is written after "is" and `several` after "are", so each must complete such a sentence.
  std::string_view one, several;
};
// Causes are compared by address, not by text. A new one needs its own constant here, a place in
// `CauseOf`, and a branch in `WordsOfListedIds` if its first id is to have words of its own.
constexpr IdCause kUnconvertedPartCause{"a part of a form that is not converted",
                                        "parts of a form that is not converted"};
constexpr IdCause kOtherKindCause{"a set of another kind", "sets of another kind"};
constexpr IdCause kRefusedPartCause{"a part whose card holds a field that the read refused",
                                    "parts whose cards hold a field that the read refused"};
constexpr IdCause kRefusedSetCause{"a set whose card holds a field that the read refused",
                                   "sets whose cards hold a field that the read refused"};
constexpr IdCause kUnconvertedSetCause{"a set of a form that is not converted",
                                       "sets of a form that is not converted"};
constexpr IdCause kRefusedDefinitionCause{
    "a definition whose card holds a field that the read refused",
    "definitions whose cards hold a field that the read refused"};

constexpr IdCause kRefusedNodeCause{"a node whose card holds a field that the read refused",
                                    "nodes whose cards hold a field that the read refused"};
constexpr IdCause kRefusedElementCause{"an element whose card holds a field that the read refused",
                                       "elements whose cards hold a field that the read refused"};

constexpr IdCause kUnconvertedDefinitionCause{
    "a definition whose keyword is read and not converted",
    "definitions whose keywords are read and not converted"};
constexpr IdCause kUnconvertedNodeCause{"a node whose keyword is read and not converted",
                                        "nodes whose keywords are read and not converted"};
constexpr IdCause kUnconvertedElementCause{"an element whose keyword is read and not converted",
                                           "elements whose keywords are read and not converted"};

constexpr IdCause kUnreadElementCause{"an element whose keyword is not read",
                                      "elements whose keywords are not read"};
constexpr IdCause kUnreadDefinitionCause{"a definition whose keyword is not read",
                                         "definitions whose keywords are not read"};
constexpr IdCause kUnreadSetCause{"a set whose keyword is not read",
                                  "sets whose keywords are not read"};

// Only the count uses these words; for the first id `WhyLeftOut` adds the reason.
constexpr IdCause kLeftOutElementCause{"an element that the conversion left out",
                                       "elements that the conversion left out"};

/// Of a part, a set, a node, an element or a definition.
const IdCause* CauseOf(const Conversion& conversion, std::string_view what, uint32_t id) {
  // Asked before the refused cards, so an element that the deck holds and the model lacks is told
  // as left out. A null result at the end of any branch means that the deck gives no explanation,
  // and the id is counted as missing.
  if (what == "element" && LeftOutElement(conversion, id)) return &kLeftOutElementCause;
  if (what == "part") {
    if (UnconvertedPart(conversion, id)) return &kUnconvertedPartCause;
    return conversion.FindRefused(what, id) ? &kRefusedPartCause : nullptr;
  }
  if (!what.ends_with("set")) {
    const Conversion::RefusedCard card = conversion.FindRefusedCard(what, id);
    if (!card) return nullptr;
    // `not_read` is tested before `not_converted`, so it wins if a card has both.
    if (card.not_read) return what == "element" ? &kUnreadElementCause : &kUnreadDefinitionCause;
    if (what == "node") return card.not_converted ? &kUnconvertedNodeCause : &kRefusedNodeCause;
    if (what == "element")
      return card.not_converted ? &kUnconvertedElementCause : &kRefusedElementCause;
    return card.not_converted ? &kUnconvertedDefinitionCause : &kRefusedDefinitionCause;
  }
  // A set of another kind under the id goes before whatever happened to a set of the right kind.
  if (SetOfOtherKind(conversion, what, id)) return &kOtherKindCause;
  if (conversion.FindRefused(what, id)) return &kRefusedSetCause;
  if (!conversion.UnconvertedSetKeyword(what, id).empty()) return &kUnconvertedSetCause;
  return conversion.FindRefusedCard(what, id).not_read ? &kUnreadSetCause : nullptr;
}

}  // namespace

MissingIdsWords WordsOfListedIds(const Conversion& conversion, std::string_view what,
                                 std::span<const uint32_t> ids) {
  // Of other kinds, only a card whose field the read refused, and an element that the
  // conversion left out, are causes of their own.
  if (what != "part" && !what.ends_with("set") && std::ranges::none_of(ids, [&](uint32_t id) {
        // For these kinds `CauseOf` makes the same two tests, so this early return gives what the
        // count below would give. A cause added there for them must be added here as well.
        return static_cast<bool>(conversion.FindRefusedCard(what, id)) ||
               (what == "element" && LeftOutElement(conversion, id));
      }))
    return {"which does not exist", "do not exist"};
  // Each cause once, in the order of its first id; those that the deck lacks last.
  std::vector<std::pair<const IdCause*, size_t>> causes;
  size_t missing = 0;
  for (const uint32_t id : ids) {
    const IdCause* cause = CauseOf(conversion, what, id);
    if (!cause) {
      ++missing;
      continue;
    }
    // A linear search in a vector keeps the causes in the order of their first ids, and the list
    // of causes is short.
    const auto found = std::ranges::find(causes, cause, &std::pair<const IdCause*, size_t>::first);
    if (found == causes.end()) {
      causes.emplace_back(cause, 1);
    } else {
      ++found->second;
    }
  }
  MissingIdsWords words{"which does not exist", "do not exist"};
  // Also the way out for an empty list, so `ids.front()` below always has an id.
  if (causes.empty()) return words;
  // The first id is classified again because `causes.front()` may belong to a later one. With ids
  // 7 and 8, where 7 is absent and 8 is a set of another kind, the only cause is that of 8, and
  // `words.first` must stay "which does not exist".
  const IdCause* first = CauseOf(conversion, what, ids.front());
  if (first == &kUnconvertedPartCause) {
    words.first = Printf("a %s, which is not converted",
                         std::string(UnconvertedPart(conversion, ids.front()).base_keyword()));
  } else if (first == &kRefusedPartCause || first == &kRefusedSetCause ||
             first == &kRefusedDefinitionCause || first == &kRefusedNodeCause ||
             first == &kRefusedElementCause) {
    words.first = Printf("a %s whose card holds a field that the read refused",
                         conversion.FindRefusedCard(what, ids.front()).keyword.c_str());
  } else if (first == &kUnconvertedNodeCause || first == &kUnconvertedElementCause ||
             first == &kUnconvertedDefinitionCause) {
    words.first = Printf("a %s whose keyword is read and not converted",
                         conversion.FindRefusedCard(what, ids.front()).keyword);
  } else if (first == &kUnreadElementCause || first == &kUnreadDefinitionCause ||
             first == &kUnreadSetCause) {
    // The card's own keyword and place are used, as the constant only gives the class of the
    // cause.
    const Conversion::RefusedCard card = conversion.FindRefusedCard(what, ids.front());
    words.first = Printf("a %s whose card %s is not read", card.keyword, card.at);
  } else if (first == &kOtherKindCause) {
    const Source other = SetOfOtherKind(conversion, what, ids.front());
    words.first =
        Printf("a %s, which is %s", other.keyword(), WithArticle(SetKindName(other.keyword())));
  } else if (first == &kLeftOutElementCause) {
    const Source element = LeftOutElement(conversion, ids.front());
    words.first = Printf(
        "a %s whose card %s the conversion left out, %s", std::string(element.keyword()).c_str(),
        conversion.AtLineOf(element).c_str(), WhyLeftOut(conversion, element).c_str());
  } else if (first == &kUnconvertedSetCause) {
    words.first = Printf("a %s, which is not converted",
                         std::string(conversion.UnconvertedSetKeyword(what, ids.front())).c_str());
  }
  // With one cause for the whole list no counts are needed.
  if (missing == 0 && causes.size() == 1) {
    words.all = "are " + std::string(causes.front().first->several);
    return words;
  }
  std::string each;
  // For two ids, one a set of another kind and one absent, this writes "1 is a set of another
  // kind, " and the next step adds "1 does not exist".
  for (const auto& [cause, count] : causes) {
    each += Printf("%zu %s %s, ", count, count == 1 ? "is" : "are",
                   std::string(count == 1 ? cause->one : cause->several).c_str());
  }
  if (missing > 0) {
    each += Printf("%zu %s not exist", missing, missing == 1 ? "does" : "do");
  } else {
    // Drops the comma and space after the last cause. At least two causes were written here, so
    // the text is long enough to cut.
    each.resize(each.size() - 2);
  }
  words.all = "make nothing in the model (" + each + ")";
  return words;
}

std::string OtherKindOf(const Conversion& conversion, std::string_view what, uint32_t id) {
  // Parts are settled here whatever the result; the set kinds are searched only for a `what` that
  // ends in "set".
  if (what == "part") {
    const Source part = UnconvertedPart(conversion, id);
    if (!part) return {};
    return Printf("the deck's %s %d, %s, is not converted", std::string(part.base_keyword()),
                  ShownId(id), conversion.AtLineOf(part));
  }
  if (!what.ends_with("set")) return {};
  const Source other = SetOfOtherKind(conversion, what, id);
  if (!other) return {};
  return Printf("the deck's %s %d, %s, is %s, not %s", other.keyword(), ShownId(id),
                conversion.AtLineOf(other), WithArticle(SetKindName(other.keyword())),
                WithArticle(what));
}

}  // namespace quarion::sdiD2Q
