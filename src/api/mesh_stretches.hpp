#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "api/session.hpp"
#include "reader/mesh/card_crew.hpp"

// The exports that copy a whole mesh into the caller's arrays: they first list the walk's records
// as stretches, and then copy the stretches side by side.

namespace quarion::api {

/// Records of one include that lie in one block of their pool, in the order of the walk, and
/// where the first of them goes in the caller's arrays. The sub-model is learnt on the calling
/// thread, as the session learns the includes' places as it is asked.
template <class Record>
struct MeshStretch {
  std::size_t first;  ///< The position of the first record in the pool.
  std::span<const Record> records;
  std::size_t out;
  int submodel;
};

/// Adds the stretches of a run of the walk, which lies in one block of the pool, to `stretches`;
/// `out` counts the records listed.
template <class Pool, class Record>
void AddStretches(const Pool& pool, std::span<const Record> run, SubmodelIndexOfRuns& submodel_index,
                  std::size_t& out, std::vector<MeshStretch<Record>>& stretches) {
  if (run.empty()) return;
  const std::size_t first = *pool.IndexOf(run.data());
  pool.ForEachRunIn(first, first + run.size(),
                    [&](std::size_t from, std::span<const Record> stretch, std::uint32_t include_id) {
                      stretches.push_back({from, stretch, out, submodel_index(include_id)});
                      out += stretch.size();
                    });
}

/// Calls `copy(stretches)` for pieces of the stretches of about as many records each, on the card
/// crew's threads and the caller's, and returns when all are copied. A piece writes only the
/// caller's elements of its own records, and must not throw. Short meshes stay on the caller.
template <class Record, class Copy>
void CopySideBySide(std::span<const MeshStretch<Record>> stretches, Copy&& copy) {
  // Below this, a hand-over to the crew costs about what it gives.
  constexpr std::size_t kLeastRecordsAPiece = 32 * 1024;
  if (stretches.empty()) return;
  const std::size_t count = stretches.back().out + stretches.back().records.size() -
                            stretches.front().out;
  CardCrew& crew = CardCrew::Get();
  const std::size_t threads = crew.thread_count();
  const std::size_t pieces =
      threads < 2 ? 1 : std::clamp<std::size_t>(count / kLeastRecordsAPiece, 1, 2 * threads);
  if (pieces == 1) return copy(stretches);
  // Each piece begins at the first stretch at or behind its share of the records.
  const auto begin_of = [&](std::size_t piece) {
    const std::size_t out = stretches.front().out + count * piece / pieces;
    return static_cast<std::size_t>(
        std::ranges::lower_bound(stretches, out, {}, &MeshStretch<Record>::out) -
        stretches.begin());
  };
  crew.Run(pieces, [&](std::size_t piece) {
    const std::size_t begin = begin_of(piece);
    const std::size_t end = piece + 1 == pieces ? stretches.size() : begin_of(piece + 1);
    copy(stretches.subspan(begin, end - begin));
  });
}

}  // namespace quarion::api
