#pragma once

#include <optional>
#include <string>
#include <vector>

#include "expr/parser/rpn_visitor.hpp"

namespace quarion::ParserCore_NS {

/// A literal as the language writes it: reals with six digits, strings in quotes, arrays in braces.
std::string LiteralText(const ParserVariant& value);

/// Turns a tree back into infix text. One printer serves one walk.
class RPN_Printable_Expression_Visitor : public RPN_Visitor {
 public:
  bool Visit(NodeCode code, const ParserVariant& value) override;

  /// Removes the only entry and returns its text; the empty text when there are none or several.
  std::string PopVariantAsString();

 protected:
  struct PrintStackEntry {
    ParserVariant value;
    bool is_text = false;                           ///< A name or a printed operation.
    std::optional<NodeCode> binary = std::nullopt;  ///< The operator that made the text.
  };

  virtual std::string MapVariableName(const std::string& name) { return name; }

  /// Removes the count on top of the stack and the entries that it counts, and returns their texts
  /// joined by commas; nothing when the stack does not hold them.
  std::optional<std::string> PopCounted();

  /// Drops an operand of a product, or a divisor, that `is_neutral`. False when there is none.
  bool DropNeutralOperand(NodeCode code, bool (*is_neutral)(double));

  std::vector<PrintStackEntry> stack_;

 private:
  enum class Side { kLeft, kRight };

  static std::string EntryText(const PrintStackEntry& entry);
  static std::string OperandText(const PrintStackEntry& entry, NodeCode binary, Side side);

  bool PrintBinary(NodeCode code);
  bool PrintUnary(const char* before, const char* after);

  /// Replaces the top entries by their texts, each followed by its entry of `suffixes`.
  bool PrintJoined(std::initializer_list<const char*> suffixes, std::string text = {});

  void PushText(std::string text, std::optional<NodeCode> binary = std::nullopt);
};

}  // namespace quarion::ParserCore_NS

namespace quarion::MathParser_NS {

/// Prints an expression so that only real scaling factors remain: products and quotients of numbers
/// are folded; signs, factors of 1 and -1 and calls of "automir" are dropped. The text is therefore
/// not an equivalent expression.
class Printable_Expression_Visitor final : public ParserCore_NS::RPN_Printable_Expression_Visitor {
 public:
  bool Visit(ParserCore_NS::NodeCode code, const ParserVariant& value) override;

 private:
  bool FoldNumbers(ParserCore_NS::NodeCode code);
};

}  // namespace quarion::MathParser_NS
