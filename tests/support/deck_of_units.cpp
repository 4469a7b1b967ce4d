/*
 * Builds a keyword deck as one string, appending blocks unit by unit between the opening and
 * closing keywords. Ids derive from the unit number, so the blocks of a unit refer to each other
 * and units share no nodes. A count of zero or less yields just the two outer keywords.
 */
#include "support/deck_of_units.hpp"

#include <cstdarg>
#include <cstdio>

namespace quarion::test {
namespace {

// The text of one call must stay under 256 characters, because vsnprintf returns the full
// formatted length and that length is appended.
[[gnu::format(printf, 2, 3)]] void Append(std::string& deck, const char* format, ...) {
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  const int size = std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  deck.append(line, static_cast<std::size_t>(size));
}

}  // namespace

std::string DeckOfUnits(int units) {
  std::string deck = "*KEYWORD\n";
  for (int unit = 1; unit <= units; ++unit) {
    // Unit 1 owns nodes 4 to 7, unit 2 owns 8 to 11, so ranges never overlap.
    const int node = 4 * unit;
    Append(deck, "*DEFINE_CURVE\n%10d\n%20.1f%20.1f\n%20.1f%20.1f\n", unit, 0.0, 0.2, 1.0, 0.4);
    Append(deck,
           "*MAT_PIECEWISE_LINEAR_PLASTICITY\n%10d%10s%10.1f%10.1f%10.1f\n"
           "%10.1f%10.1f%10d\n%10.1f\n%10.1f\n",
           unit, "7.8e-6", 210.0, 0.3, 0.2, 0.0, 0.0, unit, 0.0, 0.0);
    Append(deck, "*SECTION_SHELL\n%10d%10d%10.1f%10d\n%10.1f%10.1f%10.1f%10.1f\n", unit, 2, 1.0, 3,
           1.5, 1.5, 1.5, 1.5);
    Append(deck, "*PART\npatch %d\n%10d%10d%10d\n*NODE\n", unit, unit, unit, unit);
    for (int corner = 0; corner < 4; ++corner) {
      // Corners run around a unit square: for unit 1, (2,0), (3,0), (3,1), (2,1). The next square
      // starts at x = 4, leaving a gap.
      Append(deck, "%8d%16.7f%16.7f%16.7f\n", node + corner,
             2.0 * unit + (corner == 1 || corner == 2), corner >= 2 ? 1.0 : 0.0, 0.0);
    }
    Append(deck, "*ELEMENT_SHELL\n%8d%8d%8d%8d%8d%8d\n", unit, unit, node, node + 1, node + 2,
           node + 3);
    Append(deck, "*SET_NODE_LIST\n%10d\n%10d%10d\n", unit, node, node + 1);
    // Offset past the part ids: with 3 units, parts use 1 to 3 and rigid bodies 4 to 6.
    Append(deck, "*CONSTRAINED_NODAL_RIGID_BODY\n%10d%10d%10d\n", units + unit, 0, unit);
    Append(deck, "*BOUNDARY_SPC_NODE\n%10d%10d%10d%10d%10d\n", node + 2, 0, 1, 1, 1);
    Append(deck, "*INITIAL_VELOCITY_NODE\n%10d%10.1f\n", node + 3, 1.0);
    Append(deck, "*LOAD_NODE_POINT\n%10d%10d%10d%10.1f\n", node + 3, 3, unit, 1.0);
  }
  return deck + "*END\n";
}

}  // namespace quarion::test
