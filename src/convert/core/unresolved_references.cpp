#include "convert/core/unresolved_references.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "descriptor/model/type_map.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A reference that names nothing, as the card holds it.
struct Unresolved {
  Key field;
  std::string what;
  uint32_t id;
};

/// Whether the block deck has an entity of its own of that keyword and id: what the conversion
/// made for a card takes a free id, which a reference to what the deck lacks may name.
bool HasBlockDeckEntity(Conversion& conversion, std::string_view keyword, uint32_t id) {
  const Target found = conversion.FindTarget(keyword, id);
  return found && !conversion.OriginOf(found);
}

/// Whether the deck has a converted entity of `type` and `id`: one whose field the reader refused
/// is not converted, and a reference to it is told as one to what is not converted, unless the
/// deck gives the id again on a card that the read kept.
bool InDeck(Conversion& conversion, sdi::EntityType type, uint32_t id) {
  return static_cast<bool>(conversion.FindKept(type, id));
}

/// Whether the deck or the block deck has what a reference of `type` and `id` names, and how a
/// message names its kind.
bool Resolves(Conversion& conversion, const sdi::ModelViewRead& deck, sdi::EntityType type,
              uint32_t id, std::string& what) {
  switch (deck.GetTypeCategory(type)) {
    case type_code::kNode:
      what = "node";
      return conversion.HasGivenNode(id);
    // The deck's tables are of the curves' type, as its hierarchy gives them.
    case type_code::kCurve:
      what = "curve";
      return HasDeckCurve(conversion, id);
    case type_code::kBox:
      what = "box";
      return InDeck(conversion, type, id) || HasBlockDeckEntity(conversion, "/BOX", id);
    case type_code::kSystem:
      what = "coordinate system";
      return InDeck(conversion, type, id) || HasBlockDeckEntity(conversion, "/SKEW", id);
    case type_code::kComponent:
      what = "part";
      return InDeck(conversion, type, id) || HasBlockDeckEntity(conversion, "/PART", id);
    default:
      break;
  }
  const std::string& keyword = deck.GetKeyword(type);
  if (keyword.starts_with("*SET_")) {
    what = SetKindName(keyword);
    return InDeck(conversion, type, id) ||
           FindConvertedSetId(conversion, keyword, id).has_value();
  }
  what = keyword.empty() ? "entity" : keyword;
  return InDeck(conversion, type, id);
}

}  // namespace

void TellUnresolvedReferences(Conversion& conversion, const Source& card,
                              std::initializer_list<std::string_view> checked) {
  auto* deck = const_cast<sdi::ModelViewRead*>(card.GetModelView());
  if (!deck) return;
  std::vector<Unresolved> unresolved;
  // Read unnoted: a field that the converter does not take stays unread for the census.
  sdi::ReadObserver* observer = deck->SetReadObserver(nullptr);
  for (const Key& key : card.GetAttributeKeys()) {
    if (std::ranges::find(checked, key.name) != checked.end()) continue;
    sdiValue value;
    if (!card.GetValue(Maybe(key), value) || !value.IsReference()) continue;
    sdiValueEntity reference;
    for (uint32_t row = 0; row < std::max(value.GetArrayLength(), 1u); ++row) {
      if (!value.GetValue(reference, row) || reference.id == 0) continue;
      std::string what;
      if (!Resolves(conversion, *deck, deck->GetReferencedType(reference.type), reference.id, what))
        unresolved.push_back({key, std::move(what), reference.id});
    }
  }
  deck->SetReadObserver(observer);
  for (const auto& [field, what, id] : unresolved) {
    // A set of the deck that is not converted, of a form not converted or with a field refused,
    // is told as such.
    conversion.missing_cards.NoteField(conversion, card, what, id, field.name, RowOf(field));
    // Told, so not told again as not converted.
    sdiValue value;
    card.GetValue(Maybe(field), value);
  }
}

}  // namespace quarion::sdiD2Q
