/*
 * Reads a block of tests and hands each one to the descriptor with the block's domain. A statement
 * is an attribute, an operator, a value and ';', and the value decides whether the attribute is
 * compared with a constant or with a second attribute.
 */
#include "descriptor/features/attribute_test.hpp"
#include "descriptor/parser/blocks.hpp"
#include "descriptor/parser/descriptor_parser.hpp"

namespace quarion {
namespace {

std::unique_ptr<KdTest_t> ReadTest(KdDescriptorParser_t& in) {
  const KdDescriptor_t& descriptor = in.descriptor();
  const std::string name = in.readWord();
  const int ikeyword = in.requireAttribute(name, KernelError::kUndeclaredAttribute);
  std::string comparison = in.readComparisonOperator();

  const ValueType type = descriptor.getValueType(ikeyword);
  if (type == ValueType::kBool) {
    in.throwError("KdDescriptorParser_t::readTests -> Unknown value type for \"%s\" ", name);
  }
  const bool is_quoted = type == ValueType::kString && in.peek() == '"';
  std::string value = is_quoted ? in.readQuotedString() : in.readWord();
  in.expect(';');

  // A quoted value is not looked up, so text that happens to spell an attribute's name stays a
  // constant.
  const int other = is_quoted ? 0 : descriptor.getIKeyword(value);
  if (other == 0)
    return std::make_unique<KdCompareTest_t>(ikeyword, std::move(comparison), std::move(value));
  if (descriptor.getValueType(other) != type)
    in.fail(KernelError::kDifferentValueTypes, name, value);
  return std::make_unique<KdCompareAttributesTest_t>(ikeyword, std::move(comparison), other);
}

}  // namespace

void readTests(KdDescriptorParser_t& parser) {
  const int domain = parser.readBlockHead();
  while (!parser.accept('}')) parser.descriptor().addTest(domain, ReadTest(parser));
}

}  // namespace quarion
