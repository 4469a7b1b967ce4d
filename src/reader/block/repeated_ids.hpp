#pragma once

namespace quarion {

struct BlockModel;

/// Tells each entity whose id, with the offsets of its sub-model, an earlier one of its kind has:
/// nodes, the elements of each keyword, and the keywords whose ids the solver keeps apart (parts,
/// materials, properties, functions, groups, ...). Once for each kind, with the first repeat and
/// how many there are. The model keeps only the first of each id, the one that every look-up by id
/// finds: the repeats are neither served nor written. Repeated mesh records stay in their pools,
/// left out.
void TellRepeatedBlockIds(BlockModel& model);

}  // namespace quarion
