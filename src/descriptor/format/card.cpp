/*
 * Gives a new card the details that its kind calls for; assigning `kind` later does not switch
 * them.
 */
#include "descriptor/format/card.hpp"

namespace quarion {

Card::Card(CardKind kind) : kind(kind) {
  switch (kind) {
    case CardKind::kCellList:
      details.emplace<CardOffset>();
      break;
    case CardKind::kObjectList:
      details.emplace<ObjectList>();
      break;
    case CardKind::kSubobjects:
      details.emplace<Subobjects>();
      break;
    case CardKind::kAssign:
      details.emplace<Assignment>();
      break;
    // Other kinds keep std::monostate, so accessors such as offset() throw std::bad_variant_access
    // on them.
    default:
      break;
  }
}

}  // namespace quarion
