#pragma once

#include "reader/block/lines/field_reader.hpp"

namespace quarion {

/// Reads a //SUBMODEL, from behind the first word of its keyword line, and enters its body. Throws
/// BlockReadStopped if it has no id.
void ReadSubmodelBlock(FieldReader& fields);

/// Leaves the body of a sub-model at its //ENDSUB.
void EndSubmodel(DeckReader& deck);

}  // namespace quarion
