/*
 * Reads the options that may end a card or an object list and stores them in the Card or
 * ObjectList passed in. Card options are separated by commas and closed by a single ';', while
 * each option of a card list or an object list ends with its own ';'. The card list reader alone
 * accepts that nothing follows, and then consumes nothing.
 */
#include "descriptor/parser/card_options.hpp"

#include <set>
#include <string>
#include <utility>

#include "descriptor/model/type_map.hpp"
#include "descriptor/parser/descriptor_parser.hpp"

namespace quarion {
namespace {

using Parser = KdDescriptorParser_t;

/// An offset is written with a single "%s" conversion.
void CheckOffsetFormat(const Parser& parser, std::string_view format) {
  // Tested first because front() needs a character.
  if (format.empty()) parser.failExpecting("offset_format");
  if (format.front() != '%') parser.fail(KernelError::kBadFormat, "Cell_list offset format");
  // Finds the first conversion letter, not the first 's', so that "%10d" is refused for its type.
  // "%10s" passes, its 's' being the last of four characters; "%s%s" fails because text follows
  // the first 's'.
  const std::size_t conversion = format.find_first_of("sdgifeEu");
  if (conversion == std::string_view::npos || format[conversion] != 's') {
    parser.fail(KernelError::kNotText, "Offset Format specifier");
  }
  if (conversion + 1 != format.size()) {
    parser.fail(KernelError::kBadFormat,
                "Cell_list offset format More than one format specifier mentioned");
  }
}

CardOffset ReadOffset(Parser& parser) {
  CardOffset offset;
  parser.expect('(');
  offset.format = parser.readQuotedString();
  parser.expect(',');
  offset.text = parser.readQuotedString();
  parser.expect(')');
  CheckOffsetFormat(parser, offset.format);
  return offset;
}

CardFlag ReadCardOption(Parser& parser, Card& card) {
  const bool is_cell_list = card.kind == CardKind::kCellList;
  const std::string word = parser.readWord();
  if (word == "NO_COMMENT") return CardFlag::kNoComment;
  if (word == "FIXED_FORMAT") return CardFlag::kFixedFormat;
  // An option that does not suit the kind of card, such as NO_END on a CELL_LIST, falls through to
  // the unknown-option failure.
  if (word == "NO_END" && !is_cell_list) return CardFlag::kNoEnd;
  if (word == "BLOCK_TOGETHER" && is_cell_list) return CardFlag::kBlockTogether;
  if (word == "BLANK_SLOTS" && is_cell_list) return CardFlag::kBlankSlots;
  if (word != "OFFSET") parser.fail(KernelError::kUnknownOption, word);
  CardOffset offset = ReadOffset(parser);
  // The offset is read and checked for every kind of card, but offset() is touched just for a
  // CELL_LIST.
  if (is_cell_list) card.offset() = std::move(offset);
  return CardFlag::kOffset;
}

int ReadObjectType(Parser& parser) {
  const std::string word = parser.readWord();
  if (word == "ELEMENTS" || word == "1D_ELEMENTS" || word == "2D_ELEMENTS" ||
      word == "3D_ELEMENTS") {
    return type_code::kElement;
  }
  const int type = kdTypeCode(word);
  if (type == 0) parser.fail(KernelError::kUnknownType, word);
  return type;
}

std::vector<int> ReadObjectTypes(Parser& parser) {
  parser.expect('(');
  // The set drops duplicates and sorts by code: (MAT, ELEMENTS, MATERIAL) gives 2, 16.
  std::set<int> types = {ReadObjectType(parser)};
  while (!parser.accept(')')) {
    parser.expect(',');
    types.insert(ReadObjectType(parser));
  }
  return {types.begin(), types.end()};
}

}  // namespace

void readCardOptions(Parser& parser, Card& card) {
  if (!parser.accept('{')) return parser.expect(';');
  do {
    card.set(ReadCardOption(parser, card));
  } while (parser.accept(','));
  if (!parser.accept(';')) parser.failExpecting("Expected , or ;");
  if (!parser.accept('}')) parser.failExpecting("Expected }");
}

void readCardListOptions(Parser& parser, Card& card) {
  if (!parser.accept('{')) return;
  while (!parser.accept('}')) {
    const std::string word = parser.readWord();
    if (word == "NO_COMMENT") {
      card.set(CardFlag::kNoComment);
    } else if (word == "FIXED_FORMAT") {
      card.set(CardFlag::kFixedFormat);
    } else if (word == "TOKEN_END") {
      parser.expect('=');
      parser.expect('(');
      // The skipBlanks in the loop test consumes the comma after a token or the closing
      // parenthesis. At least one token is required.
      do {
        card.end_tokens.push_back(parser.readQuotedString());
      } while (parser.skipBlanks() != ')');
    }
    parser.expect(';');
  }
}

void readObjectListOptions(Parser& parser, ObjectList& list) {
  if (parser.accept(';')) return;
  parser.expect('{');
  while (!parser.accept('}')) {
    const std::string word = parser.readWord();
    if (word != "COMMENT" && word != "OBJECT_TYPES") parser.fail(KernelError::kUnknownName, word);
    parser.expect('=');
    if (word == "COMMENT") {
      list.comment = parser.readQuotedString();
    } else {
      list.object_types = ReadObjectTypes(parser);
    }
    parser.expect(';');
  }
}

}  // namespace quarion
