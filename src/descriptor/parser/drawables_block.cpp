/*
 * Reads a block of named drawables, each written as a name, '=', a kind with its arguments, and
 * ';'. The loop in readDrawables reads the name and the visibility, and a DrawableReader made for
 * that one statement picks a method by the kind's word and builds the object. The result goes to
 * the descriptor before the next statement starts, which is how a later drawable finds it by name.
 */
#include "descriptor/features/drawable.hpp"
#include "descriptor/parser/blocks.hpp"
#include "descriptor/parser/descriptor_parser.hpp"
#include "descriptor/parser/visibility_label.hpp"

namespace quarion {
namespace {

using DrawablePtr = std::unique_ptr<KdDrawable_t>;

/// Reads what stands between the "=" and the ";" of one statement.
class DrawableReader {
 public:
  DrawableReader(KdDescriptorParser_t& in, std::string name, Visibility visibility)
      : in_(in), descriptor_(in.descriptor()), name_(std::move(name)), visibility_(visibility) {}

  DrawablePtr read() {
    const std::string word = in_.readWord();
    if (word == "SCALAR") return readScalar();
    if (word == "SUBDRAWABLE") return readSubdrawable();
    if (word == "WHILE_ZERO") return readWhileZero();
    if (word == "EVAL") return readEval();
    if (word == "MAX") return readExtremum(DrawableType::kMax);
    if (word == "MIN") return readExtremum(DrawableType::kMin);
    if (word == "TIME_STEP") return readPlaceholder(DrawableType::kTimeStep);
    if (word == "VOLUME") return readPlaceholder(DrawableType::kVolume);
    if (word == "AREA") return readPlaceholder(DrawableType::kArea);
    in_.fail(KernelError::kUnknownDrawableType, word);
  }

 private:
  DrawablePtr readScalar() {
    in_.expect('(');
    const int ikeyword = readAttribute();
    in_.expect(')');
    return std::make_unique<KdDrawableScalar_t>(name_, visibility_, ikeyword);
  }

  DrawablePtr readSubdrawable() {
    in_.expect('(');
    const int ikeyword = readAttribute();
    in_.expect(',');
    const std::string subdrawable = in_.readWord();
    in_.expect(')');
    return std::make_unique<KdDrawableSubdrawable_t>(name_, visibility_, ikeyword, subdrawable);
  }

  DrawablePtr readWhileZero() {
    in_.expect('(');
    return std::make_unique<KdDrawableWhileZero_t>(name_, visibility_, readDrawableList());
  }

  DrawablePtr readEval() {
    in_.expect('(');
    std::string text;
    // The opening parenthesis is already consumed, so the depth starts at 1. For EVAL(a*(b+c)) it
    // goes 1, 2, 1, 0, and the text is a*(b+c) without the outer pair.
    for (int depth = 1;;) {
      const char c = in_.skipBlanks();
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) break;
      text += c;
    }
    return std::make_unique<KdDrawableEval_t>(name_, visibility_, text, descriptor_);
  }

  DrawablePtr readExtremum(DrawableType type) {
    in_.expect('(');
    const KdReadBase_t::Position first = in_.getPosition();
    const std::string word = in_.readWord();
    // A drawable hides an attribute of the same name; 0 stands for no attribute.
    const int ikeyword = descriptor_.getDrawable(word) ? 0 : descriptor_.getIKeyword(word);
    if (IsArray(descriptor_.getAttributeKind(ikeyword))) {
      in_.expect(')');
      return std::make_unique<KdDrawableOpt_t>(type, name_, visibility_, DrawableList(), ikeyword);
    }
    // The word was the first name of a list, so it is put back for readDrawableList. A name that
    // is neither a drawable nor an array fails there.
    in_.setPosition(first);
    return std::make_unique<KdDrawableOpt_t>(type, name_, visibility_, readDrawableList(), 0);
  }

  DrawablePtr readPlaceholder(DrawableType type) {
    // The parentheses are optional but must be empty: VOLUME and VOLUME() read alike.
    if (in_.accept('(')) in_.expect(')');
    return std::make_unique<KdDrawablePlaceholder_t>(type, name_, visibility_);
  }

  int readAttribute() {
    return in_.requireAttribute(in_.readWord(), KernelError::kUndeclaredAttribute);
  }

  /// Reads names of earlier drawables up to the closing parenthesis.
  DrawableList readDrawableList() {
    DrawableList drawables;
    // An empty list, as in WHILE_ZERO(), is accepted.
    if (in_.accept(')')) return drawables;
    do {
      const std::string word = in_.readWord();
      drawables.push_back(descriptor_.getDrawable(word));
      if (!drawables.back()) in_.fail(KernelError::kUnknownDrawable, word);
    } while (in_.accept(','));
    in_.expect(')');
    return drawables;
  }

  KdDescriptorParser_t& in_;
  const KdDescriptor_t& descriptor_;
  std::string name_;
  Visibility visibility_;
};

}  // namespace

void readDrawables(KdDescriptorParser_t& parser) {
  const int domain = parser.readBlockHead(/*allow_empty_parentheses=*/true);
  // Kept outside the loop, so a label's setting holds for the statements after it.
  Visibility visibility = Visibility::kPublic;
  while (!parser.accept('}')) {
    std::string name = ReadLabelledWord(parser, visibility);
    parser.expect('=');
    DrawablePtr drawable = DrawableReader(parser, std::move(name), visibility).read();
    parser.expect(';');
    // A drawable is added once its statement is complete, so a list cannot contain the drawable it
    // belongs to, and lists form no cycle.
    parser.descriptor().addDrawable(domain, std::move(drawable));
  }
}

}  // namespace quarion
