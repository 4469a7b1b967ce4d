#pragma once

#include <cstdint>

namespace quarion {

struct BlockModel;

/// Tells each entity whose id, with the offsets of its sub-model, an earlier one of its kind has:
/// nodes, the elements of each keyword, and the keywords whose ids the solver keeps apart (parts,
/// materials, properties, functions, groups, ...). Once for each kind, with the first repeat and
/// how many there are. The model keeps only the first of each id, the one that every look-up by id
/// finds: the repeats are neither served nor written. Repeated mesh records stay in their pools,
/// left out.
///
/// After an import, `first_include_id` is the import's first include: only what it joins is
/// checked and told, against the others it joins and against all that the model held before, whose
/// ids carry their offsets already and whose repeats were told then. What the model held before
/// is kept.
void TellRepeatedBlockIds(BlockModel& model, std::uint32_t first_include_id = 0);

}  // namespace quarion
