#pragma once

#include <string>

#include "runtime/text/format.hpp"

namespace quarion::test {

/// A starter deck of these keywords.
inline std::string SampleDeck(const std::string& keywords) {
  const std::string units = Printf("%20s%20s%20s\n", "Mg", "mm", "s");
  return Printf("#QUARION STARTER\n/BEGIN\nrun\n%10d%10d\n%s%s%s/END\n", 2612, 0, units, units,
                keywords);
}

}  // namespace quarion::test
