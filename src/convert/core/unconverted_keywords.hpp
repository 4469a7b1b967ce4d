#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/core/entity_name.hpp"
#include "runtime/messages/instance_roll.hpp"

// Keywords that nothing converts lose every card of them: one message tells each keyword, and
// names its cards, so that the analyst finds each of them without searching the deck.

namespace quarion::sdiD2Q {

/// The cards of keywords that are not converted, gathered in deck order. `Tell` reports each
/// keyword once as not converted (200001), at its first card and under the name given with it,
/// followed by the count and the ids and lines of all its cards; every card is then told.
class UnconvertedKeywords {
 public:
  /// A card of a keyword that is not converted; `name` names it where it is the keyword's first.
  void Add(Conversion& conversion, const Source& card, std::string name);
  void Add(Conversion& conversion, const Source& card) { Add(conversion, card, EntityName(card)); }
  void Tell(Conversion& conversion) const;

 private:
  struct Keyword {
    std::string keyword;
    Source first;
    std::string name;
    InstanceRoll roll;
  };
  std::vector<Keyword> keywords_;
};

}  // namespace quarion::sdiD2Q
