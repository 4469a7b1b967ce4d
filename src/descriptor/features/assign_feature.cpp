/*
 * Prints an assigned attribute as the common header closed by a parenthesis, adding neither the
 * expression text nor the flag.
 */
#include "descriptor/features/assign_feature.hpp"

#include <ostream>

namespace quarion {

std::ostream& KdDataAssignFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                             int level) const {
  return displayHeader(out, descriptor, level, "ASSIGN") << ')';
}

}  // namespace quarion
