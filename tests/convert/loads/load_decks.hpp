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

/// A block deck that holds empty groups of these ids, as the set pass would have made them.
inline std::string Groups(std::initializer_list<int> ids) {
  std::string deck =
      Printf("#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n",
             "kg", "m", "s", "kg", "m", "s");
  for (const int id : ids) deck += Printf("/SET/GENERAL/%d\ngroup %d\n", id, id);
  return deck + "/END\n";
}

/// The members that a clause of a set lists.
inline IdList Members(const Fields& set, size_t clause = 0) { return set.Ids(At("ids", clause)); }

}  // namespace quarion::sdiD2Q
