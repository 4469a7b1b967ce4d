/*
 * Tells a solid's shape from which of its twenty node slots repeat an id and which are zero.
 */
#include "reader/dyna/mesh/mesh_records.hpp"

#include <algorithm>

namespace quarion {

ElemSolid::Form ElemSolid::GetForm() const {
  // Nodes are numbered from 1, as on the cards.
  const auto n = [this](int number) { return nodes[number - 1]; };
  const auto count = [this](int first, int last, std::uint32_t node) {
    return std::count(nodes.begin() + first - 1, nodes.begin() + last, node);
  };

  // The order matters: a tetrahedron's nodes 5 to 8 are also all equal, and a pyramid's also pass
  // the penta test of equal pairs.
  if (count(5, 8, n(4)) == 4) return Form::kTetra4;
  if (count(5, 8, n(5)) == 4) {
    return count(8, 12, 0) == 0 && count(13, 16, n(5)) == 4 ? Form::kPyramid13 : Form::kPyramid5;
  }
  if (n(5) == n(6) && n(7) == n(8)) {
    return n(13) == n(5) && n(15) == n(7) ? Form::kPenta15 : Form::kPenta6;
  }
  if (count(9, 10, 0) != 0) return Form::kHexa8;
  return count(11, 20, 0) != 0 ? Form::kTetra10 : Form::kHexa20;
}

}  // namespace quarion
