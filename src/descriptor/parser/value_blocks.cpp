// The blocks that attach values to attributes declared before them.

#include <utility>

#include "descriptor/parser/blocks.hpp"
#include "descriptor/parser/descriptor_parser.hpp"

namespace quarion {
namespace {

/// Reads `attribute =`.
int ReadAssignedAttribute(KdDescriptorParser_t& parser) {
  // The attribute must have been declared by now. On return the parser stands at the value, which
  // each caller reads in its own way.
  const int ikeyword =
      parser.requireAttribute(parser.readWord(), KernelError::kUndeclaredAttribute);
  parser.expect('=');
  return ikeyword;
}

void ReadDefaultValue(KdDescriptorParser_t& parser, int ikeyword, int domain) {
  KdDescriptor_t& descriptor = parser.descriptor();
  // The attribute's declared type decides how the text is parsed, so the same characters may be
  // valid for one attribute and an error for another. Types without a case here cannot have a
  // default.
  switch (descriptor.getValueType(ikeyword)) {
    case ValueType::kBool:
      return descriptor.setBoolDefaultValue(ikeyword, domain, parser.readBool());
    case ValueType::kInt:
      return descriptor.setIntDefaultValue(ikeyword, domain, parser.readInt());
    case ValueType::kUInt:
      return descriptor.setUIntDefaultValue(ikeyword, domain,
                                            static_cast<unsigned>(parser.readInt()));
    case ValueType::kFloat:
      return descriptor.setFloatDefaultValue(ikeyword, domain, parser.readDouble());
    case ValueType::kString:
      return descriptor.setStringDefaultValue(ikeyword, domain, parser.readQuotedString());
    default:
      parser.fail(KernelError::kObjectDefault, descriptor.getSKeyword(ikeyword));
  }
}

}  // namespace

void readDefaults(KdDescriptorParser_t& parser) {
  const int domain = parser.readBlockHead();
  while (!parser.accept('}')) {
    // The optional word stands before the attribute, so it has to be tried before the name is
    // read.
    const bool is_locked = parser.acceptWord("locked");
    const int ikeyword = ReadAssignedAttribute(parser);
    ReadDefaultValue(parser, ikeyword, domain);
    // Requested only after the value has been read and stored, so an entry whose value fails to
    // parse asks for no lock.
    if (is_locked) parser.requestLock(domain, ikeyword);
    parser.expect(';');
  }
}

/// `attribute = "what a 0 means";`, of numeric attributes only.
void readZeroMeanings(KdDescriptorParser_t& parser) {
  // The domain is not used, as meanings are stored per attribute alone, but the head must still be
  // read to reach the entries.
  parser.readBlockHead();
  while (!parser.accept('}')) {
    const int ikeyword = ReadAssignedAttribute(parser);
    KdDescriptor_t& descriptor = parser.descriptor();
    const ValueType type = descriptor.getValueType(ikeyword);
    // Unsigned attributes are turned away as well: only `kInt` and `kFloat` pass.
    if (type != ValueType::kInt && type != ValueType::kFloat) {
      parser.fail(KernelError::kObjectDefault, descriptor.getSKeyword(ikeyword));
    }
    descriptor.setZeroMeaning(ikeyword, parser.readQuotedString());
    parser.expect(';');
  }
}

void readSKeywordsIdentifier(KdDescriptorParser_t& parser) {
  const int domain = parser.readBlockHead();
  while (!parser.accept('}')) {
    const int ikeyword = ReadAssignedAttribute(parser);
    // An identifier is read as an integer whatever the attribute's type, and is stored for the
    // block's domain.
    parser.descriptor().setIdentifierValue(ikeyword, domain, parser.readInt());
    parser.expect(';');
  }
}

void readDefinitions(KdDescriptorParser_t& parser) {
  const int domain = parser.readBlockHead(/*allow_empty_parentheses=*/true);
  std::map<std::string, IKeywordSet> sets;
  while (!parser.accept('}')) {
    // A new name starts with an empty set, and a repeated one goes on filling its first. `a = (X);
    // a = (Y, Z);` thus gives a single definition of X, Y and Z.
    IKeywordSet& members = sets[parser.readWord()];
    parser.expect('=');
    parser.expect('(');
    do {
      members.insert(parser.readAttributeIKeyword());
    } while (parser.accept(','));
    parser.expect(')');
    parser.expect(';');
  }
  // Definitions are added only after the closing brace, when each set is complete, so an error
  // within the block adds none of them. They arrive in the order of their names, not that of the
  // file, because `std::map` is sorted.
  for (auto& [name, members] : sets) {
    parser.descriptor().addDefinition(domain, name, std::move(members));
  }
}

}  // namespace quarion
