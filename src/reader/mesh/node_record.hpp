#pragma once

#include <cstddef>

#include "reader/mesh/packed_position.hpp"

namespace quarion {

/// A node of /NODE, or the head of a block model's CnodeRecord: which of them it is, is told by the
/// pool it lies in. Its unit is kept by its pool apart from it (see NodeUnitAt in block_mesh.hpp),
/// as nearly every mesh gives none, and so is its include (NodeIncludeOf), which one include gives
/// to all the cards it holds, and its id (NodeIdOf), which nearly every mesh gives one after
/// another.
///
/// An LS-DYNA mesh keeps its nodes' positions in records of this class too, so that a conversion
/// hands them over to the block model as they lie (DynaMesh::HandOverPositionRecords).
struct QuarionNODE {
  static constexpr std::size_t kChunkSize = 1000;
  static constexpr bool kUnitsApart = true;
  static constexpr bool kIncludeApart = true;
  static constexpr bool kIdApart = true;

  PackedPosition position;

  /// The id is not among them: its pool shifts it (MeshPool::ShiftIds).
  template <class Shift>
  void OffsetIds(const Shift&) {}
};

// A mesh of millions of nodes is mostly these records: their pages are a good share of a read.
static_assert(sizeof(QuarionNODE) == 24);

}  // namespace quarion
