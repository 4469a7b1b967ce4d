/*
 * Reads a block of parameters into the descriptor. Each entry is handed over as soon as it has
 * been read, including those inside `if` branches; a chain is then recorded as a group whose
 * branches point to entries already added. A `ParametersReader` serves one block, and its domain
 * comes from the block's head, so `readBlock` has to read that before any entry.
 */
#include "descriptor/features/parameter.hpp"
#include "descriptor/parser/blocks.hpp"
#include "descriptor/parser/descriptor_parser.hpp"
#include "descriptor/parser/visibility_label.hpp"

namespace quarion {
namespace {

class ParametersReader {
 public:
  explicit ParametersReader(KdDescriptorParser_t& in) : in_(in), descriptor_(in.descriptor()) {}

  void readBlock() {
    domain_ = in_.readBlockHead(/*allow_empty_parentheses=*/true);
    // Passed to `ReadLabelledWord` by reference and declared outside the loop, so a label stays in
    // force for the entries after it.
    Visibility visibility = Visibility::kPublic;
    while (!in_.accept('}')) {
      const std::string word = ReadLabelledWord(in_, visibility);
      if (word == "if") {
        readIf(visibility);
      } else if (!word.empty() || in_.peek() != '}') {  // A label may end the block.
        readEntry(word, visibility);
      }
    }
  }

 private:
  void readIf(Visibility visibility) {
    KdParameterGroup_t group;
    bool has_else = false;
    do {
      KdExpression_t condition = in_.readCondition();
      group.branches.conditional.push_back({std::move(condition), readBranch(visibility)});
      // `else if` goes round again, while a plain `else` leaves the loop with `has_else` still
      // true. For `if (a) X else if (b) Y else Z`, X and Y become conditional and Z becomes
      // `otherwise`.
      has_else = in_.acceptWord("else");
    } while (has_else && in_.acceptWord("if"));
    if (has_else) group.branches.otherwise = readBranch(visibility);

    if (group.branches[0].empty() && group.complement(0).empty()) return;
    descriptor_.addParameterGroup(domain_, std::move(group));
  }

  KdParameterGroup_t::Entries readBranch(Visibility outer_visibility) {
    // Without braces a branch is exactly one entry, and no label is looked for. An `if` is not
    // treated as a nested chain in either form: the word is taken as an entry's name.
    if (!in_.accept('{')) return {readEntry(in_.readWord(), outer_visibility)};
    KdParameterGroup_t::Entries entries;
    while (!in_.accept('}')) {
      // In a branch a label holds for one entry only.
      Visibility visibility = outer_visibility;
      const std::string name = ReadLabelledWord(in_, visibility);
      entries.push_back(readEntry(name, visibility));
    }
    return entries;
  }

  /// Reads what follows the name, and adds the entry to the descriptor.
  const KdIParamDescr_t* readEntry(const std::string& name, Visibility visibility) {
    if (name.empty()) in_.fail(KernelError::kUnknownWord, name);
    in_.expect('=');
    const std::string word = in_.readWord();
    auto entry = std::make_unique<KdIParamDescr_t>();
    entry->type = ParameterTypeOf(word);
    if (entry->type == ParameterEntryType::kUnknown)
      in_.fail(KernelError::kUnknownParameterType, word);
    entry->name = name;
    entry->visibility = visibility;
    readArguments(*entry);
    in_.expect(';');

    // Taken before the move, which leaves `entry` null. The descriptor owns the object from then
    // on, and the groups rely on it staying there.
    const KdIParamDescr_t* added = entry.get();
    descriptor_.addParameter(domain_, std::move(entry));
    return added;
  }

  void readArguments(KdIParamDescr_t& entry) {
    const bool is_subparameter = entry.type == ParameterEntryType::kSubparameter;
    const bool has_attribute = is_subparameter || entry.type == ParameterEntryType::kScalar;
    in_.expect('(');
    if (has_attribute) entry.ikeyword = in_.readAttributeIKeyword();
    if (is_subparameter) {
      in_.expect(',');
      entry.subparameter = in_.readWord();
    }
    // The title is optional. After an attribute or subparameter a comma introduces it; in other
    // entries it is the sole argument, so anything but ')' must be its quoted string.
    if (has_attribute ? in_.accept(',') : in_.peek() != ')') entry.title = in_.readQuotedString();
    in_.expect(')');
  }

  KdDescriptorParser_t& in_;
  KdDescriptor_t& descriptor_;
  int domain_ = kCommonDomain;
};

}  // namespace

void readParameters(KdDescriptorParser_t& parser) { ParametersReader(parser).readBlock(); }

}  // namespace quarion
