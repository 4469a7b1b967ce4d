/*
 * Turns a recorded access fault into one line of text for a message.
 */
#include "sdi/access_observer.hpp"

#include "runtime/text/format.hpp"

namespace quarion::sdi {

std::string AccessFault::ToString() const {
  // In the order of Kind.
  constexpr const char* kFormats[] = {
      "%s %u: read of \"%s\", which the keyword lacks",
      "%s %u: read of \"%s\" as a type that it does not have",
      "%s %u: write of \"%s\" stored nothing",
      "%s %u: write of \"%s\" as a type or shape that it does not have",
  };
  // An empty keyword is printed as "no entity", so the line still reads well when there is none to
  // name.
  return Printf(kFormats[static_cast<int>(kind)], keyword.empty() ? "no entity" : keyword, id,
                attribute);
}

}  // namespace quarion::sdi
