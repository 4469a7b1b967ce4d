/*
 * Reads a descriptor file block by block: the first word picks a reader from a table, and that
 * reader fills the descriptor this parser owns. The other methods are pieces for those readers:
 * conditions, dimensions, filters and attribute names. Conditions are read by recursive descent,
 * in which readLogicalExpression and readTerm call each other. Lock requests are collected on the
 * way and applied after the last block, and then the descriptor is handed to the caller.
 */
#include "descriptor/parser/descriptor_parser.hpp"

#include <algorithm>
#include <utility>

#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/parser/blocks.hpp"
#include "descriptor/units/units.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// Each comparison deepens a condition's tree, which is evaluated and destroyed by recursion.
constexpr int kMaxComparisons = 1000;

struct BlockReader {
  std::string_view word;
  void (*read)(KdDescriptorParser_t&);
};

constexpr BlockReader kBlockReaders[] = {
    {"ATTRIBUTES", readAttributes},
    {"DEFAULTS", readDefaults},
    {"ZERO_MEANINGS", readZeroMeanings},
    {"SKEYWORDS_IDENTIFIER", readSKeywordsIdentifier},
    {"DEFINITIONS", readDefinitions},
    {"FORMAT", readFileFormat},
    {"GUI", readGui},
    {"CHECK", readTests},
    {"PARAMETERS", readParameters},
    {"DRAWABLES", readDrawables},
};

/// The pieces between runs of `separator`, as views of `text`.
std::vector<std::string_view> NonEmptyPieces(std::string_view text, char separator) {
  std::vector<std::string_view> pieces = Split(text, separator);
  std::erase(pieces, "");
  return pieces;
}

}  // namespace

std::unique_ptr<KdDescriptor_t> KdDescriptorParser_t::readBlocks() {
  try {
    while (!isEndOfFile()) readBlock();
  } catch (const QE_Error_t& error) {
    throw QE_Error_t(describeFailure(error.what()));
  }
  // This waits for the end of the file, so a lock may be requested before the block that makes the
  // feature.
  applyLockMasks();
  return std::move(descriptor_);
}

void KdDescriptorParser_t::readBlock() {
  const std::string word = readWord();
  const auto* reader = std::ranges::find(kBlockReaders, word, &BlockReader::word);
  if (reader == std::end(kBlockReaders)) fail(KernelError::kUnknownWord, word);
  reader->read(*this);
}

std::string KdDescriptorParser_t::describeFailure(std::string_view error) {
  std::string text(error);
  if (!Contains(text, getFileName())) {
    // The descriptor refused something, and it knows nothing of files.
    constexpr int kLocationFrame = 3;
    text = KernelMessage(MessageSection::kParser, kLocationFrame, getFileName(), getLineNumber(),
                         error);
  }
  const Position stop = getPosition();
  // From position 0 unread() covers the whole file, so `stop` had to be saved first. The position
  // is not restored.
  setPosition(0);
  const std::string_view file = unread();
  // With no newline before `stop`, rfind gives npos, and npos + 1 wraps to 0, the start of the
  // first line. For "A\nBC" and stop 3, rfind gives 1 and the line starts at 2.
  const std::string_view line = file.substr(file.substr(0, stop).rfind('\n') + 1);
  // The length 2 keeps the NUL in the set of line ends; without it the literal would stop after
  // the newline.
  return text.append("\n")
      .append(line.substr(0, line.find_first_of(std::string_view("\n\0", 2))))
      .append("\n")
      .append(KernelFailure(KernelError::kDescriptorNotRead).what());
}

void KdDescriptorParser_t::applyLockMasks() {
  for (const auto& [domain, ikeywords] : lock_requests_) {
    for (const int ikeyword : ikeywords) {
      KdDataFeature_t* feature = getFeature(ikeyword);
      if (!feature) fail(KernelError::kLockWithoutFeature, descriptor_->getSKeyword(ikeyword));
      feature->lock_mask |= domain;
    }
  }
}

KdDataFeature_t* KdDescriptorParser_t::getFeature(int ikeyword) const {
  const auto found = gui_.features.find(ikeyword);
  return found == gui_.features.end() ? nullptr : found->second;
}

int KdDescriptorParser_t::newIKeyword(std::string_view skeyword) {
  const int ikeyword = own_numbering_ ? ++last_ikeyword_ : CFGKernel::getIKeyword(skeyword);
  if (ikeyword == 0) fail(KernelError::kNoIKeyword, skeyword);
  return ikeyword;
}

int KdDescriptorParser_t::requireAttribute(std::string_view skeyword, KernelError error) const {
  const int ikeyword = descriptor_->getIKeyword(skeyword);
  if (ikeyword == 0) fail(error, skeyword);
  return ikeyword;
}

int KdDescriptorParser_t::readAttributeIKeyword(std::string& name) {
  name = readWord();
  return descriptor_->getIKeyword(name);
}

KdExpression_t KdDescriptorParser_t::readCondition() {
  // Reset here and not in readParenthesised, which also runs for inner parentheses, so the limit
  // covers the condition as a whole.
  comparison_count_ = 0;
  return readParenthesised();
}

KdExpression_t KdDescriptorParser_t::readParenthesised() {
  expect('(');
  KdExpression_t condition = readLogicalExpression();
  expect(')');
  return condition;
}

KdExpression_t KdDescriptorParser_t::readLogicalExpression() {
  const Nesting nesting(*this);
  try {
    KdExpression_t result = readTerm();
    while (peek() != ')') {
      const LogicalOperator logical = kdLogicalOperatorCode(readLogicalOperator());
      // The result so far becomes the left operand: a or b and c is read as (a or b) and c.
      result = KdLogicalExpression_t(result, logical, readTerm());
    }
    return result;
  } catch (const QE_Error_t& error) {
    // Each enclosing level catches this error in turn and wraps its text again.
    fail(KernelError::kInExpression, error.what());
  }
}

KdExpression_t KdDescriptorParser_t::readTerm() {
  if (peek() == '(') return readParenthesised();
  if (!accept('!')) return readComparison();
  // The operand runs up to the closing ')', so !a and b means not (a and b), while (!a) and b
  // negates a alone.
  return KdLogicalExpression_t(LogicalOperator::kNot, readLogicalExpression());
}

KdExpression_t KdDescriptorParser_t::readComparison() {
  if (++comparison_count_ > kMaxComparisons) {
    throwError("More than %d comparisons", kMaxComparisons);
  }
  const int ikeyword = readAttributeIKeyword();
  const bool is_indexed = accept('[');
  if (is_indexed) {
    readInt();
    expect(']');
  }
  const std::string comparison = readComparisonOperator();
  const bool is_text = descriptor_->getValueType(ikeyword) == ValueType::kString;
  const std::string value = is_text ? readQuotedString() : readWord();
  // A condition has no way to hold an index, so such a comparison cannot be an operand.
  if (is_indexed) fail(KernelError::kMissingOperand);
  return KdAttributeExpression_t(*descriptor_, ikeyword, comparison, value);
}

FeatureDimension KdDescriptorParser_t::readDimension() {
  const std::string text = readQuotedString();
  const std::size_t open = text.find('<');
  const std::string name = text.substr(0, open);
  FeatureDimension dimension{kdDimensionIndex(name), {}};

  if (open != std::string::npos) {
    if (!Contains(text, ">")) failExpecting(">");
    // For "f<a, b>" the last character is dropped and the list starts after the '<'. That leaves
    // "a, b", which gives the arguments "a" and "b".
    const std::string_view list = Slice(Slice(text, 0, text.size() - 1), open + 1);
    for (const std::string_view argument : NonEmptyPieces(list, ',')) {
      dimension.arguments.push_back(Replaced(argument, " ", ""));
    }
    // An unknown name has no parameter count to check; it is refused below with the full text.
    if (dimension.index != kUnknownQuantity &&
        kdCheckParameterCount(dimension.index, dimension.arguments) != 0) {
      fail(KernelError::kDimensionArguments, name, dimension.arguments.size());
    }
  }
  if (dimension.index == kUnknownQuantity) fail(KernelError::kUnknownDimension, text);
  return dimension;
}

KdDataFilter_t KdDescriptorParser_t::readFilter(std::string_view word) {
  const Position word_end = getPosition();
  const std::vector<std::string_view> pieces = NonEmptyPieces(word, '/');
  if (pieces.size() < 2) fail(KernelError::kFilterWithoutFields);
  if (pieces.size() == 2) fail(KernelError::kFilterWithoutValue);

  KdDataFilter_t filter;
  // pieces[0] is the leading keyword, so the fields of "/FILTER/x/y" are x and y. Pieces beyond
  // the last field are not copied.
  const std::size_t count = std::min(pieces.size() - 1, filter.fields.size());
  std::copy_n(pieces.begin() + 1, count, filter.fields.begin());
  if (peek() == ';') return filter;

  // The last field is a quoted text, and the word ended inside it.
  if (count < filter.fields.size()) fail(KernelError::kFilterWithoutMessage);
  // Goes back to where the last field starts in the file: if the word has 20 characters and that
  // piece starts at offset 14, the step is 6. This relies on the pieces being views of `word` and
  // on word_end lying right behind it.
  setPosition(word_end - (word.data() + word.size() - pieces[count].data()));
  filter.fields.back() = readQuotedString();
  return filter;
}

}  // namespace quarion
