/*
 * Builds a test's text from the attribute's keyword, the operator and the operand its subclass
 * supplies, and tells whether a given set covers the attributes a test reads.
 */
#include "descriptor/features/attribute_test.hpp"

#include "descriptor/model/descriptor.hpp"

namespace quarion {

std::string KdTest_t::getExpression(const KdDescriptor_t& descriptor) const {
  return descriptor.getSKeyword(ikeyword) + comparison + getOperand(descriptor);
}

// The right-hand side is a constant, so one attribute decides.
bool KdCompareTest_t::usesOnly(const std::set<int>& ikeywords) const {
  return ikeywords.contains(ikeyword);
}

bool KdCompareAttributesTest_t::usesOnly(const std::set<int>& ikeywords) const {
  return ikeywords.contains(ikeyword) && ikeywords.contains(second_ikeyword);
}

std::string KdCompareAttributesTest_t::getOperand(const KdDescriptor_t& descriptor) const {
  return descriptor.getSKeyword(second_ikeyword);
}

}  // namespace quarion
