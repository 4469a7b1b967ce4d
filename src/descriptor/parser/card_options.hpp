#pragma once

#include "descriptor/format/card.hpp"

// The blocks of options that may follow a card.

namespace quarion {

class KdDescriptorParser_t;

/// Reads the end of a card of the CARD family or of a CELL_LIST: `;` or `{ A, B; }`.
void readCardOptions(KdDescriptorParser_t& parser, Card& card);

/// Reads the block after a CARD_LIST, if there is one: `{ TOKEN_END = ("END"); NO_COMMENT; }`.
void readCardListOptions(KdDescriptorParser_t& parser, Card& card);

/// Reads the end of an OBJECT_LIST: `;` or `{ COMMENT = "text"; OBJECT_TYPES = (A, B); }`.
void readObjectListOptions(KdDescriptorParser_t& parser, ObjectList& list);

}  // namespace quarion
