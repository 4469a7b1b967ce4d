#pragma once

#include <cstddef>
#include <vector>

namespace quarion {

struct BlockModel;

/// The strongly connected components of a directed graph, each node given by the indexes of the
/// nodes that its edges reach: every node in one, a node of no cycle alone, each ascending, those
/// that others reach before them (Tarjan's order). Walked without recursion, as a deck may chain
/// thousands of sets.
std::vector<std::vector<std::size_t>> StrongComponents(
    const std::vector<std::vector<std::size_t>>& edges);

/// Tells each cycle of the block deck's sets, a /SET/GENERAL or the pieces of a /SET/COLLECT of one
/// id, whose SET clauses add, remove or select each other by ids or by ranges of set ids, and each
/// set whose clauses name itself so: the solver walks such sets without end. Once a cycle, an error
/// at the card of its first set, naming the others. The model is served as the deck gives it.
/// `ids_carry_offsets` where the sub-models' offsets are applied to the ids already.
void TellBlockSetCycles(const BlockModel& model, bool ids_carry_offsets = false);

}  // namespace quarion
