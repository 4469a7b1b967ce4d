/*
 * Reads a block that lays out one version of the input file as a sequence of cards. ReadCard looks
 * the card's word up in kCardForms, makes a card of that kind and lets the matching function read
 * the rest. Card lists and conditions hold cards themselves and come back through ReadCards or
 * ReadCard, so the result is a tree. Format texts become cells through ReadCells, which reads the
 * arguments of the fields from the parser.
 */
#include <algorithm>
#include <set>
#include <utility>

#include "descriptor/format/card.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/parser/assignment_reader.hpp"
#include "descriptor/parser/blocks.hpp"
#include "descriptor/parser/card_options.hpp"
#include "descriptor/parser/cell_reader.hpp"
#include "descriptor/parser/descriptor_parser.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

using Parser = KdDescriptorParser_t;

/// Where a card stands. The row of a CARD_LIST takes only some kinds.
enum class Place { kAnywhere, kRow };

// Declared ahead because ReadCards and ReadCard call each other through the readers of nested
// cards.
Card ReadCard(Parser& parser, Place place);

/// Reads cards up to and including the closing brace.
std::vector<Card> ReadCards(Parser& parser, Place place) {
  std::vector<Card> cards;
  while (!parser.accept('}')) cards.push_back(ReadCard(parser, place));
  return cards;
}

void CheckOneDimensional(Parser& parser, int ikeyword) {
  if (parser.descriptor().isMultiDimensional(ikeyword)) {
    parser.throwError("%s, multidimensional array isn't acceptable in this card.",
                      parser.descriptor().getSKeyword(ikeyword));
  }
}

void CheckOneDimensional(Parser& parser, const std::vector<Cell>& cells) {
  for (const Cell& cell : cells) {
    // Cells of kind kList may name a multidimensional array; one in another kind of cell refuses
    // the card.
    if (cell.kind != CellKind::kList) CheckOneDimensional(parser, cell.attribute);
  }
}

std::string ReadFormatText(Parser& parser) {
  std::string format = parser.readQuotedString();
  // Callers may rely on a first character: ReadComment calls front() on the text.
  if (format.empty()) parser.fail(KernelError::kBadFormat, format);
  return format;
}

/// Reads the arguments of the fields of `format`.
std::vector<Cell> ReadCells(Parser& parser, const std::string& format) {
  const std::vector<std::string_view> pieces = splitCellFormats(format);
  std::vector<Cell> cells;
  cells.reserve(pieces.size());
  // The pieces view `format`, which must therefore outlive the loop. Their order matters, since
  // each field takes the next argument from the file.
  for (const std::string_view piece : pieces) cells.push_back(readCell(parser, piece));
  return cells;
}

/// The size of a list as a card holds it: a size attribute, or minus a fixed count.
int ReadListSize(Parser& parser, const Card& card) {
  std::string word;
  if (const int size = parser.readAttributeIKeyword(word)) {
    if (parser.descriptor().getAttributeKind(size) != AttributeKind::kSize) {
      parser.failExpecting(word);
    }
    return size;
  }
  const auto count = ReadLeadingInteger(word);
  // A free list needs a size attribute, so a fixed count is refused there. A negative count would
  // turn positive on return and pass for an ikeyword.
  if (card.is_free || !count || count.value < 0) parser.fail(KernelError::kUnknownName, word);
  // The count is clamped first, so its negation cannot overflow: with a 32-bit int, 3000000000
  // gives -2147483647.
  return -ClampToInt(count.value);
}

// Each of the following reads the rest of one kind of card, after its word.

void ReadBlank(Parser& parser, Card&) { parser.expect(';'); }

void ReadComment(Parser& parser, Card& card) {
  parser.expect('(');
  std::string text = ReadFormatText(parser);
  if (text.front() == '%') {
    parser.fail(KernelError::kBadFormat, "Comment card should not start with %");
  }
  // The comma stays unread, because each field reads its own. Without arguments the text is kept
  // as a literal, even with a '%' further on, as in "50%".
  if (parser.peek() == ',') {
    card.cells = ReadCells(parser, text);
    CheckOneDimensional(parser, card.cells);
  } else {
    card.cells.emplace_back(CellKind::kLiteral, std::move(text));
  }
  parser.expect(')');
  parser.expect(';');
}

// The caller has consumed '(' and whatever stands before the format, so plain and free cards share
// the rest.
void ReadLineOfCells(Parser& parser, Card& card) {
  card.cells = ReadCells(parser, ReadFormatText(parser));
  CheckOneDimensional(parser, card.cells);
  parser.expect(')');
  readCardOptions(parser, card);
}

void ReadPlainCard(Parser& parser, Card& card) {
  parser.expect('(');
  ReadLineOfCells(parser, card);
}

void ReadFreeCard(Parser& parser, Card& card) {
  parser.expect('(');
  card.free_attribute = parser.readAttributeIKeyword();
  parser.expect(',');
  ReadLineOfCells(parser, card);
}

void ReadList(Parser& parser, Card& card) {
  parser.expect('(');
  card.cells = ReadCells(parser, ReadFormatText(parser));
  if (parser.accept(',')) {
    std::string word;
    card.line_count_attribute = parser.readAttributeIKeyword(word);
    if (card.line_count_attribute == 0) {
      const auto count = ReadLeadingInteger(word);
      card.values_per_line = ClampToInt(count.value);
      // Clamping changes a number that int cannot hold: 3000000000 becomes 2147483647, differs
      // from the value read and is refused.
      if (!count || count.value != card.values_per_line) {
        parser.fail(KernelError::kUnknownWord, word);
      }
    }
  }
  parser.expect(')');
  parser.expect(';');
}

void ReadCellList(Parser& parser, Card& card) {
  parser.expect('(');
  card.size = ReadListSize(parser, card);
  parser.expect(',');
  card.cells = ReadCells(parser, ReadFormatText(parser));
  if (parser.accept(',')) card.values_per_line = parser.readInt();
  parser.expect(')');
  readCardOptions(parser, card);
}

void ReadCardList(Parser& parser, Card& card) {
  parser.expect('(');
  card.size = ReadListSize(parser, card);
  parser.expect(')');
  parser.expect('{');
  card.cards = ReadCards(parser, Place::kRow);
  readCardListOptions(parser, card);
}

void ReadIf(Parser& parser, Card& card) {
  // Rows admit no card list directly, so deeper nesting of cards passes through here, and counting
  // the ifs bounds the whole recursion. An else-if chain is a loop and takes one level.
  const Parser::Nesting nesting(parser);
  const auto read_branch = [&](ExpressionPtr condition) {
    // The reference stays valid while nested cards are read, since they fill their own Card and
    // not this vector.
    CardBranch& branch = card.branches.emplace_back();
    branch.condition = std::move(condition);
    if (parser.accept('{')) {
      branch.cards = ReadCards(parser, Place::kAnywhere);
    } else {
      branch.cards.push_back(ReadCard(parser, Place::kAnywhere));
    }
  };

  do {
    read_branch(parser.readCondition().shareRecord());
    if (!parser.acceptWord("else")) return;
  } while (parser.acceptWord("if"));
  // Reached after an else without if. "if (a) X else if (b) Y else Z" gives three branches, the
  // last with a null condition; without a final else there is no such branch.
  read_branch(nullptr);
}

int ReadObjectArray(Parser& parser) {
  const KdDescriptor_t& descriptor = parser.descriptor();
  std::string name;
  const int array = parser.readAttributeIKeyword(name);
  if (descriptor.getAttributeKind(array) != AttributeKind::kDynamicArray) {
    parser.fail(KernelError::kNotADynamicArray, name);
  }
  if (descriptor.getValueType(array) != ValueType::kObject) {
    parser.fail(KernelError::kNotAnObjectArray, name);
  }
  CheckOneDimensional(parser, array);
  return array;
}

void ReadObjectList(Parser& parser, Card& card) {
  const KdDescriptor_t& descriptor = parser.descriptor();
  ObjectList& list = card.object_list();
  parser.expect('(');
  list.format = parser.readQuotedString();
  parser.expect(',');
  list.first_array = ReadObjectArray(parser);
  list.first_size = descriptor.getSizeIKeyword(list.first_array);
  // A set, so two arrays of the same object type give one entry.
  std::set<int> types = {descriptor.getObjectType(list.first_array)};
  if (parser.accept(',')) {
    list.second_array = ReadObjectArray(parser);
    list.second_size = descriptor.getSizeIKeyword(list.second_array);
    types.insert(descriptor.getObjectType(list.second_array));
    // The number can follow a second array but not a single one, whose next argument is read as an
    // array.
    if (parser.accept(',')) card.values_per_line = parser.readInt();
  }
  list.object_types.assign(types.begin(), types.end());
  parser.expect(')');
  readObjectListOptions(parser, list);
}

/// Reads `link`, `(link)` or `(parent_link, child_link)`.
void ReadLinks(Parser& parser, Subobjects& subobjects) {
  const bool is_enclosed = parser.accept('(');
  // One name serves both links unless a second follows: (p) sets both to p, while (p, c) gives
  // parent p and child c.
  subobjects.child_link = subobjects.parent_link = parser.readWord();
  if (is_enclosed && !parser.accept(')')) {
    parser.expect(',');
    subobjects.child_link = parser.readWord();
    parser.expect(')');
  }
}

void ReadSubobjects(Parser& parser, Card& card) {
  Subobjects& subobjects = card.subobjects();
  parser.expect('(');
  std::string name;
  subobjects.attribute = parser.readAttributeIKeyword(name);
  CheckOneDimensional(parser, subobjects.attribute);
  if (parser.descriptor().getValueType(subobjects.attribute) != ValueType::kObject) {
    parser.fail(KernelError::kNotAnObject, name);
  }
  parser.expect(',');
  subobjects.keyword = parser.readWord();
  if (parser.accept(',')) ReadLinks(parser, subobjects);
  parser.expect(')');
  parser.expect(';');
}

void ReadAssign(Parser& parser, Card& card) { card.assignment() = readAssignment(parser); }

struct CardForm {
  std::string_view word;
  CardKind kind;
  void (*read)(Parser&, Card&);
  bool is_allowed_in_row = false;
  // Copied to the card's is_free. FREE_CARD leaves it false: it is a plain card with a
  // free_attribute.
  bool is_free_list = false;
};

constexpr CardForm kCardForms[] = {
    {"CARD", CardKind::kCard, ReadPlainCard, true},
    {"COMMENT", CardKind::kComment, ReadComment, true},
    {"if", CardKind::kIf, ReadIf, true},
    {"ASSIGN", CardKind::kAssign, ReadAssign, true},
    {"BLANK", CardKind::kBlank, ReadBlank, true},
    {"CARD_PREREAD", CardKind::kPreread, ReadPlainCard, true},
    {"LIST", CardKind::kList, ReadList, true},
    {"CELL_LIST", CardKind::kCellList, ReadCellList, true},
    {"HEADER", CardKind::kHeader, ReadPlainCard},
    {"FF_CARD", CardKind::kFreeFormatCard, ReadPlainCard},
    {"FREE_CARD", CardKind::kCard, ReadFreeCard},
    {"CARD_LIST", CardKind::kCardList, ReadCardList},
    {"OBJECT_LIST", CardKind::kObjectList, ReadObjectList},
    {"SUBOBJECTS", CardKind::kSubobjects, ReadSubobjects},
    {"FREE_CELL_LIST", CardKind::kCellList, ReadCellList, false, true},
    {"FREE_CARD_LIST", CardKind::kCardList, ReadCardList, false, true},
    {"FREE_OBJECT_LIST", CardKind::kObjectList, ReadObjectList, false, true},
};

Card ReadCard(Parser& parser, Place place) {
  const std::string word = parser.readWord();
  const auto* form = std::ranges::find(kCardForms, word, &CardForm::word);
  // A card that exists but is barred from rows gets the same error as an unknown word.
  if (form == std::end(kCardForms) || (place == Place::kRow && !form->is_allowed_in_row)) {
    parser.fail(KernelError::kUnknownCard, word);
  }
  Card card(form->kind);
  // Set before the reader runs, because ReadListSize checks it.
  card.is_free = form->is_free_list;
  form->read(parser, card);
  return card;
}

}  // namespace

void readFileFormat(Parser& parser) {
  parser.expect('(');
  const std::string name = parser.readWord();
  const int version = kdVersionCode(name);
  if (version == input_version::kUnknown) parser.fail(KernelError::kUnknownFormat, name);
  parser.expect(')');
  parser.expect('{');
  // The format is added after its closing brace has been read, so a failure in one of its cards
  // adds nothing.
  parser.descriptor().addFileFormat(version, FileFormat{ReadCards(parser, Place::kAnywhere)});
}

}  // namespace quarion
