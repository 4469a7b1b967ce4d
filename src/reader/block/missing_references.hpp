#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace quarion {

struct BlockModel;

/// Tells each reference to an entity that the deck does not define, at the card that names it:
/// the fields of keywords that name parts, materials, properties, functions, tables or nodes
/// (group lists among them), and the part and nodes of elements. A keyword's field is told once,
/// with the first id that names nothing and how many do; a kind of element once for its part and
/// once for its nodes. The model is served as the deck gives it, references and all, so each is a
/// warning: the solver finds nothing under them.
///
/// `scope` narrows what is checked to the includes of a block deck that was imported into a model,
/// after the conversion that may define what it names: an id counts as defined by whatever the
/// model holds, and the imported ids carry their sub-models' offsets already.
struct ReferenceScope {
  std::uint32_t first_include_id = 0;
  std::uint32_t last_include_id = std::numeric_limits<std::uint32_t>::max();
  bool ids_carry_offsets = false;

  bool IsWhole() const {
    return first_include_id == 0 && last_include_id == std::numeric_limits<std::uint32_t>::max();
  }
  bool Holds(std::uint32_t include_id) const {
    return include_id >= first_include_id && include_id <= last_include_id;
  }
};
void TellMissingBlockReferences(const BlockModel& model, const ReferenceScope& scope = {});

/// Puts the block reader's messages from `first` on that stand at a line of a file of `model`
/// into the deck's order: the lines within each file, the files in the order that the read met
/// them, each copy of a file read more than once in its turn. The read tells a card as it reads
/// it, but what it finds once the deck is read (cards read again, missing references) later;
/// messages of no line, and of files that are not the model's, keep their places.
void PutBlockMessagesInDeckOrder(const BlockModel& model, std::size_t first);

}  // namespace quarion
