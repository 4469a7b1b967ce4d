#pragma once

namespace quarion {

struct BlockModel;

/// Tells each reference to an entity that the deck does not define, at the card that names it:
/// the fields of keywords that name parts, materials, properties, functions, tables or nodes
/// (group lists among them), and the part and nodes of elements. A keyword's field is told once,
/// with the first id that names nothing and how many do; a kind of element once for its part and
/// once for its nodes. The model is served as the deck gives it, references and all, so each is a
/// warning: the solver finds nothing under them.
void TellMissingBlockReferences(const BlockModel& model);

}  // namespace quarion
