#pragma once

#include <string>

#include "convert/core/source.hpp"
#include "runtime/text/format.hpp"

// Pieces of the decks and readings that the tests of loads and supports share.

namespace quarion::sdiD2Q {

/// Nodes 1 to `count`, node i at x = i.
inline std::string Nodes(int count) {
  std::string nodes = "*NODE\n";
  for (int id = 1; id <= count; ++id) nodes += Printf("%d,%d.0,0.0,0.0\n", id, id);
  return nodes;
}

/// The members that a clause of a set lists.
inline IdList Members(const Fields& set, size_t clause = 0) { return set.Ids(At("ids", clause)); }

}  // namespace quarion::sdiD2Q
