#pragma once

// What the tests of initial stresses and strains on shells share: a small mesh of two shell parts
// and a triangle, rows of points as the cards give them, and the sizes a converted row takes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/kit/conversion_kit.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q::shell_points {

/// Shell 1 of part 1 has the default formulation, which has one point in the plane in the block
/// model, and two through the thickness; shell 2 of part 2 is fully integrated, four points in the
/// plane, with the section card given. Element 3 is a triangle of part 2.
inline std::string Mesh(std::string_view fully_integrated_section) {
  return "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
         "*PART\ndefault\n1,1,1\n*SECTION_SHELL\n1,2\n1.0,1.0,1.0,1.0\n"
         "*PART\nfully integrated\n2,2,1\n*SECTION_SHELL\n" +
         std::string(fully_integrated_section) +
         "*MAT_ELASTIC\n1,1,210,.3\n"
         "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,1,2,3,4\n3,2,1,2,3,3\n";
}

/// The card of an element and its in_plane × through points, each written by `point_card`(point).
template <typename PointCard>
std::string Row(std::uint32_t element, int in_plane, int through, PointCard point_card) {
  std::string text = Printf("%u,%d,%d\n", element, in_plane, through);
  for (int point = 0; point < in_plane * through; ++point) text += point_card(point);
  return text;
}

/// The sizes of a converted row: points in the plane, through the thickness, and in all.
inline std::vector<int> Sizes(const Target& initial, std::size_t row) {
  return {initial.Int(At("npg", row)), initial.Int(At("nb_integr", row)),
          static_cast<int>(initial.Count(At("nb_integr2", row)))};
}

}  // namespace quarion::sdiD2Q::shell_points
