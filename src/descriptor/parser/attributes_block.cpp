/*
 * Reads the attributes block of a descriptor file and adds what it declares to the parser's
 * descriptor. Construction consumes the block head and fixes the domain; ReadBody then runs
 * through the statements up to the closing brace. A statement declares a value, an array or a
 * size, or names an attribute declared earlier, and an if chain gathers the ikeywords of its
 * branches into one conditional group. A declaration is read up to its labels before it takes a
 * new ikeyword, under which the attribute, its solver name and its allowed subtypes are stored.
 */
#include <optional>
#include <utility>

#include "descriptor/model/type_map.hpp"
#include "descriptor/parser/blocks.hpp"
#include "descriptor/parser/descriptor_parser.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

// Searched before the entity type names. OBJECT is a value type without an entity type, so it
// leaves object_type at 0.
constexpr std::pair<std::string_view, ValueType> kValueTypeWords[] = {
    {"FLOAT", ValueType::kFloat},   {"INT", ValueType::kInt},   {"STRING", ValueType::kString},
    {"BOOL", ValueType::kBool},     {"UINT", ValueType::kUInt}, {"DOUBLE", ValueType::kFloat},
    {"OBJECT", ValueType::kObject},
};

/// A value type, or the entity type that a reference points to.
struct DeclaredType {
  ValueType value_type = ValueType::kObject;
  // 0 marks a plain value type and selects addValue or addValueArray over the object versions.
  int object_type = 0;
};

/// The texts that end a declaration's parentheses.
struct Labels {
  std::string title;
  std::string solver_name;
};

class AttributesReader {
 public:
  explicit AttributesReader(KdDescriptorParser_t& parser)
      : parser_(parser), descriptor_(parser.descriptor()), domain_(parser.readBlockHead()) {}

  void ReadBody() {
    while (!parser_.accept('}')) {
      if (parser_.acceptWord("if")) {
        ReadIfChain();
      } else {
        ReadStatement();
      }
    }
  }

 private:
  // The group gets one branch more than it has conditions. The last is the else branch, or an
  // empty set when there is none: an if with one else-if and no else gives two conditions and
  // three branches.
  void ReadIfChain() {
    KdConditionalGroup_t group;
    bool has_else = false;
    do {
      group.conditions.push_back(parser_.readCondition());
      group.branches.push_back(ReadBranch());
      has_else = parser_.acceptWord("else");
    } while (has_else && parser_.acceptWord("if"));
    group.branches.push_back(has_else ? ReadBranch() : IKeywordSet());
    group.ComputeComplements();
    descriptor_.addConditionalGroup(domain_, std::move(group));
  }

  IKeywordSet ReadBranch() {
    if (!parser_.accept('{')) return {ReadStatement()};
    IKeywordSet ikeywords;
    while (!parser_.accept('}')) ikeywords.insert(ReadStatement());
    return ikeywords;
  }

  /// Reads a declaration, or the bare name by which a branch lists an earlier attribute.
  int ReadStatement() {
    const std::string name = parser_.readWord();
    if (name.empty()) parser_.failExpecting("attribute name");
    // A known name may stand alone before ';' but cannot be declared again, even with the same
    // type.
    if (const int known = descriptor_.getIKeyword(name)) {
      if (!parser_.accept(';')) parser_.fail(KernelError::kAlreadyDeclared, name, ";");
      return known;
    }
    parser_.expect('=');
    const std::string form = parser_.readWord();
    if (form == "VALUE") return ReadValue(name);
    if (form == "ARRAY") return ReadArray(name);
    if (form == "SIZE") return ReadSize(name);
    parser_.fail(KernelError::kUnknownName, form);
  }

  int ReadValue(const std::string& name) {
    const DeclaredType type = ReadType();
    const Labels labels = ReadLabels();
    const int ikeyword = parser_.newIKeyword(name);
    if (type.object_type != 0) {
      descriptor_.addObject(domain_, type.object_type, ikeyword, name, labels.title);
    } else {
      descriptor_.addValue(domain_, type.value_type, ikeyword, name, labels.title);
    }
    SetSolverName(ikeyword, labels);

    // A multi-object reference must list its subtypes. For other types the list is optional and
    // ';' may take its place, but not stand before it.
    if (type.object_type == type_code::kMultiObject) {
      ReadSubtypes(ikeyword);
    } else {
      if (!parser_.accept(';')) ReadSubtypes(ikeyword);
      if (parser_.peek() == '{') parser_.fail(KernelError::kBlockAfterDeclaration, ";");
    }
    return ikeyword;
  }

  int ReadSize(const std::string& name) {
    parser_.expect('(');
    const Labels labels = ReadLabels();
    parser_.expect(';');
    const int ikeyword = parser_.newIKeyword(name);
    descriptor_.addSize(domain_, ikeyword, name, labels.title);
    SetSolverName(ikeyword, labels);
    return ikeyword;
  }

  int ReadArray(const std::string& name) {
    std::vector<KdArrayDimension> dimensions;
    AttributeKind kind = AttributeKind::kStaticArray;
    parser_.expect('[');
    do {
      // One dimension given by a SIZE attribute makes the whole array dynamic: with n as such an
      // attribute, [3][n] is dynamic and [3][2] static.
      if (!dimensions.emplace_back(ReadDimension()).is_static) kind = AttributeKind::kDynamicArray;
      parser_.expect(']');
    } while (parser_.accept('['));
    // Just a look ahead, since ReadType consumes the parenthesis; testing here lets the message
    // name both choices.
    if (parser_.peek() != '(') parser_.failExpecting("[ or (");

    const DeclaredType type = ReadType();
    const Labels labels = ReadLabels();
    const int ikeyword = parser_.newIKeyword(name);
    if (type.object_type != 0) {
      descriptor_.addObjectArray(domain_, type.object_type, ikeyword, name, labels.title, kind,
                                 std::move(dimensions));
    } else {
      descriptor_.addValueArray(domain_, type.value_type, ikeyword, name, labels.title, kind,
                                std::move(dimensions));
    }
    SetSolverName(ikeyword, labels);
    if (!parser_.accept(';')) ReadSubtypes(ikeyword);
    return ikeyword;
  }

  // The first field of the result is an ikeyword for a dynamic dimension and the count itself for
  // a static one: [4] gives {4, true}. Zero passes; a negative number or an attribute that is no
  // SIZE fails.
  KdArrayDimension ReadDimension() {
    std::string word;
    const int size = parser_.readAttributeIKeyword(word);
    if (size != 0 && descriptor_.getAttributeKind(size) == AttributeKind::kSize) {
      return {size, false};
    }
    if (size != 0 || parser_.toInt(word) < 0) parser_.fail(KernelError::kNotASize, word);
    return {parser_.toInt(word), true};
  }

  /// Reads `( type ,`.
  DeclaredType ReadType() {
    parser_.expect('(');
    const std::string word = parser_.readWord();
    parser_.expect(',');
    for (const auto& [name, value_type] : kValueTypeWords) {
      if (word == name) return {.value_type = value_type};
    }
    const int object_type = kdTypeCode(word);
    if (object_type == 0) parser_.fail(KernelError::kUnknownValueType, word);
    return {.object_type = object_type};
  }

  /// Reads `"title" [, "solver name"] )`.
  Labels ReadLabels() {
    Labels labels{parser_.readQuotedString(), {}};
    if (parser_.accept(',')) labels.solver_name = parser_.readQuotedString();
    parser_.expect(')');
    return labels;
  }

  void SetSolverName(int ikeyword, const Labels& labels) {
    if (!labels.solver_name.empty()) descriptor_.addSolverName(labels.solver_name, ikeyword);
  }

  /// Reads `{ SUBTYPES = (/TYPE, /TYPE/SUBTYPE); }`.
  void ReadSubtypes(int ikeyword) {
    parser_.expect('{');
    if (parser_.readWord() != "SUBTYPES") parser_.failExpecting("SUBTYPES");
    parser_.expect('=');
    parser_.expect('(');
    std::vector<AllowedTarget> targets;
    while (!parser_.accept(')')) {
      parser_.expect('/');
      // The leading '/' is already consumed, so the word is TYPE or TYPE/SUBTYPE.
      if (auto target = TargetOf(parser_.readWord())) targets.push_back(std::move(*target));
      // A comma must separate two entries and may also follow the last one.
      if (parser_.peek() != ')') parser_.expect(',');
    }
    while (parser_.skipBlanks() != ';') continue;
    parser_.expect('}');
    descriptor_.setAllowedTargets(ikeyword, std::move(targets));
  }

  // "MAT/ELASTIC" gives type 16 with subtype ELASTIC, and "MAT" gives type 16 with an empty
  // subtype. An entry without pieces gives no target, and the caller passes over it.
  std::optional<AllowedTarget> TargetOf(std::string_view entry) const {
    std::vector<std::string> pieces;
    kdSplitString(entry, pieces, "/");
    if (pieces.empty()) return std::nullopt;
    const int type = kdTypeCode(pieces[0]);
    if (type == 0) parser_.fail(KernelError::kUnknownSubtype, pieces[0]);
    return AllowedTarget{type, pieces.size() == 2 ? pieces[1] : ""};
  }

  KdDescriptorParser_t& parser_;
  KdDescriptor_t& descriptor_;
  const int domain_;
};

}  // namespace

void readAttributes(KdDescriptorParser_t& parser) { AttributesReader(parser).ReadBody(); }

}  // namespace quarion
