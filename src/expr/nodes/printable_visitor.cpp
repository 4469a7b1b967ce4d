/*
 * Rebuilds infix text from a tree that is replayed operands first. Each visit takes its operands
 * from a stack and pushes one printed entry back, so a finished walk leaves a single entry for
 * `PopVariantAsString`. Literals stay on the stack as values until an operator prints them, which
 * lets neutral factors be dropped and numbers be folded. Entries remember the binary operator that
 * made them, and from this the next operator decides on parentheses. The second visitor filters
 * and folds first, then hands the rest to the first.
 */
#include "expr/nodes/printable_visitor.hpp"

#include <cmath>
#include <span>

#include "expr/nodes/precedence.hpp"
#include "runtime/text/format.hpp"

namespace quarion::ParserCore_NS {
namespace {

using enum NodeCode;
using namespace MathParser_NS;

struct BinaryStyle {
  const char* text;
  int precedence;  ///< The printer's own, coarser than the grammar's.
  Precedence level;
};

/// From `kAdd` to `kOr`.
constexpr BinaryStyle kBinaryStyles[] = {
    {" + ", 4, PRECEDENCE_ADD_SUB},         {" - ", 4, PRECEDENCE_ADD_SUB},
    {" * ", 5, PRECEDENCE_MULT_DIV},        {" / ", 5, PRECEDENCE_MULT_DIV},
    {" \\ ", 5, PRECEDENCE_MULT_DIV},       {" % ", 5, PRECEDENCE_MULT_DIV},
    {" ^ ", 6, PRECEDENCE_EXPONENTIAL},     {" DOT ", 5, PRECEDENCE_DOT_CROSS},
    {" CROSS ", 5, PRECEDENCE_DOT_CROSS},   {" = ", 1, PRECEDENCE_ASSIGNMENT},
    {" += ", 1, PRECEDENCE_ASSIGNMENT},     {" -= ", 1, PRECEDENCE_ASSIGNMENT},
    {" *= ", 1, PRECEDENCE_ASSIGNMENT},     {" /= ", 1, PRECEDENCE_ASSIGNMENT},
    {" \\= ", 1, PRECEDENCE_ASSIGNMENT},    {" == ", 5, PRECEDENCE_EQUAL},
    {" != ", 5, PRECEDENCE_EQUAL},          {" < ", 5, PRECEDENCE_GREATER_LESSER},
    {" > ", 5, PRECEDENCE_GREATER_LESSER},  {" <= ", 5, PRECEDENCE_GREATER_LESSER},
    {" >= ", 5, PRECEDENCE_GREATER_LESSER}, {" && ", 2, PRECEDENCE_LOGICAL_AND},
    {" || ", 2, PRECEDENCE_LOGICAL_OR},
};

const BinaryStyle& StyleOf(NodeCode code) {
  // The table must follow the order of `NodeCode` from `kAdd` to `kOr`, and `code` must lie in
  // that range: `kAdd` reads entry 0.
  return kBinaryStyles[static_cast<int>(code) - static_cast<int>(kAdd)];
}

// Six significant digits: 1234567 becomes 1.23457e+06.
std::string ArrayText(double number) { return Printf("%g", number); }

template <typename Element>
std::string ArrayText(const std::vector<Element>& elements) {
  std::string text = "{";
  for (const Element& element : elements) {
    // A size of 1 means that just the brace is there, so no comma is due. The numbers 1 and 2 give
    // "{ 1, 2 }", no elements give "{ }", and rows nest by recursion.
    text += text.size() == 1 ? " " : ", ";
    text += ArrayText(element);
  }
  return text + " }";
}

/// A string as the parser reads it back: in quotes, with what would end or change it escaped.
std::string QuotedText(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
      case '\\':
        quoted += '\\';
        quoted += c;
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + '"';
}

}  // namespace

std::string LiteralText(const ParserVariant& value) {
  switch (value.GetType()) {
    case ParserVariant::Type::kDouble:
      return ArrayText(value.ToDouble());
    case ParserVariant::Type::kInt:
      return value.ToString();
    case ParserVariant::Type::kPointer:
      if (value.GetTypeName() == ParserVariant::kNumbersClass) {
        return ArrayText(*static_cast<const ParserVariant::Numbers*>(value.GetPointer()));
      }
      if (value.GetTypeName() == ParserVariant::kNumberRowsClass) {
        return ArrayText(*static_cast<const ParserVariant::NumberRows*>(value.GetPointer()));
      }
      // A pointer to any other class has no written form and gives empty text.
      return {};
    default:
      return QuotedText(value.ToString());
  }
}

bool RPN_Printable_Expression_Visitor::Visit(NodeCode code, const ParserVariant& value) {
  switch (code) {
    case kValue:
      // Pushed as a value, not as text, because counts, neutral factors and folding need to read
      // it later.
      stack_.push_back({value});
      return true;
    case kVariable:
      PushText(MapVariableName(value.ToString()));
      return true;
    case kConditional:
      return PrintJoined({" ? ", " : ", ""});
    case kRange:
      return PrintJoined({" : ", " : ", ""});
    case kSubscript:
      return PrintJoined({"[", "]"});
    case kArray:
      // Takes one entry: the elements were already joined into one text by `kList`.
      return PrintJoined({" }"}, "{ ");
    case kNegate:
      return PrintUnary("-", "");
    case kNot:
      return PrintUnary("!", "");
    case kPreDecrement:
      return PrintUnary("--", "");
    case kPreIncrement:
      return PrintUnary("++", "");
    case kTranspose:
      return PrintUnary("", "'");
    case kPostDecrement:
      return PrintUnary("", "--");
    case kPostIncrement:
      return PrintUnary("", "++");
    case kCall:
    case kList: {
      const auto entries = PopCounted();
      if (entries) PushText(code == kCall ? value.ToString() + "(" + *entries + ")" : *entries);
      return entries.has_value();
    }
    default:
      // The range test keeps `StyleOf` inside its table; other codes are refused.
      return code >= kAdd && code <= kOr && PrintBinary(code);
  }
}

std::string RPN_Printable_Expression_Visitor::PopVariantAsString() {
  if (stack_.size() != 1) return {};
  std::string text = EntryText(stack_.back());
  stack_.clear();
  return text;
}

std::optional<std::string> RPN_Printable_Expression_Visitor::PopCounted() {
  if (stack_.empty() || stack_.back().value.GetType() != ParserVariant::Type::kInt) return {};
  const auto count = static_cast<std::size_t>(stack_.back().value.ToInt());
  stack_.pop_back();
  // A negative count turns into a huge one in the cast above and is refused here too. The count
  // itself is already gone from the stack by then.
  if (count > stack_.size()) return {};
  std::string text;
  const char* separator = "";
  for (const PrintStackEntry& entry : std::span(stack_).last(count)) {
    text.append(separator).append(EntryText(entry));
    separator = ", ";
  }
  stack_.resize(stack_.size() - count);
  return text;
}

bool RPN_Printable_Expression_Visitor::DropNeutralOperand(NodeCode code,
                                                          bool (*is_neutral)(double)) {
  if (stack_.size() < 2 || (code != kMultiply && code != kDivide)) return false;
  const auto drop = [&](auto entry) {
    if (!entry->value.IsNumeric() || !is_neutral(entry->value.ToDouble())) return false;
    stack_.erase(entry);
    return true;
  };
  // The left operand may go from a product but not from a quotient: 1 * x is x, while 1 / x must
  // stay. A failed first attempt leaves the stack unchanged for the second.
  return (code == kMultiply && drop(stack_.end() - 2)) || drop(stack_.end() - 1);
}

std::string RPN_Printable_Expression_Visitor::EntryText(const PrintStackEntry& entry) {
  return entry.is_text ? entry.value.ToString() : LiteralText(entry.value);
}

std::string RPN_Printable_Expression_Visitor::OperandText(const PrintStackEntry& entry,
                                                          NodeCode binary, Side side) {
  // Names, literals, calls and unary results are not split by an outer operator, so they need no
  // parentheses.
  if (!entry.binary) return EntryText(entry);
  const BinaryStyle& inner = StyleOf(*entry.binary);
  const BinaryStyle& outer = StyleOf(binary);
  bool needs_parentheses = inner.precedence < outer.precedence;
  // On a tie, `level` decides, and then the side. a - (b - c) keeps its parentheses while (a - b)
  // - c loses them; for powers it is the left operand that keeps them, as in (a ^ b) ^ c.
  if (inner.precedence == outer.precedence) {
    const Side grouping_side = binary == kPower ? Side::kRight : Side::kLeft;
    needs_parentheses =
        inner.level < outer.level || (inner.level == outer.level && side != grouping_side);
  }
  return needs_parentheses ? "(" + EntryText(entry) + ")" : EntryText(entry);
}

bool RPN_Printable_Expression_Visitor::PrintBinary(NodeCode code) {
  if (stack_.size() < 2) return false;
  if (DropNeutralOperand(code, [](double number) { return number == 1; })) return true;
  // Both texts must be built before the entries are removed below.
  std::string text = OperandText(stack_.end()[-2], code, Side::kLeft) + StyleOf(code).text +
                     OperandText(stack_.back(), code, Side::kRight);
  stack_.resize(stack_.size() - 2);
  PushText(std::move(text), code);
  return true;
}

bool RPN_Printable_Expression_Visitor::PrintUnary(const char* before, const char* after) {
  // Wraps a binary operand first, giving -(a + b). The wrapped text no longer records an operator,
  // so it is not wrapped again.
  if (!stack_.empty() && stack_.back().binary) PrintJoined({")"}, "(");
  return PrintJoined({after}, before);
}

// The number of suffixes is the number of entries taken, and `text` is the prefix. With " ? ", " :
// " and "" the entries c, a, b become "c ? a : b".
bool RPN_Printable_Expression_Visitor::PrintJoined(std::initializer_list<const char*> suffixes,
                                                   std::string text) {
  if (stack_.size() < suffixes.size()) return false;
  const std::size_t first = stack_.size() - suffixes.size();
  std::size_t index = first;
  for (const char* suffix : suffixes) text.append(EntryText(stack_[index++])).append(suffix);
  stack_.resize(first);
  PushText(std::move(text));
  return true;
}

void RPN_Printable_Expression_Visitor::PushText(std::string text, std::optional<NodeCode> binary) {
  // Marked as text so that `EntryText` does not quote it like a string literal.
  stack_.push_back({ParserVariant(std::move(text)), true, binary});
}

}  // namespace quarion::ParserCore_NS

namespace quarion::MathParser_NS {

using ParserCore_NS::NodeCode;

bool Printable_Expression_Visitor::Visit(NodeCode code, const ParserVariant& value) {
  if (code == NodeCode::kNegate) return true;
  // Runs before folding, and accepts -1 as well as 1 because signs are not printed.
  if (DropNeutralOperand(code, [](double number) { return std::abs(number) == 1; })) return true;
  if (FoldNumbers(code)) return true;
  if ((code == NodeCode::kCall || code == NodeCode::kList) && value.ToString() == "automir") {
    // The arguments leave the stack together with the count, and nothing takes their place.
    return PopCounted().has_value();
  }
  return RPN_Printable_Expression_Visitor::Visit(code, value);
}

bool Printable_Expression_Visitor::FoldNumbers(NodeCode code) {
  // Works on two literals side by side: 2 * 3 * x becomes 6 * x, but x * 2 * 3 is not folded
  // because x * 2 is already text.
  if (stack_.size() < 2 || (code != NodeCode::kMultiply && code != NodeCode::kDivide)) return false;
  ParserVariant& left = stack_.end()[-2].value;
  if (!left.IsNumeric() || !stack_.back().value.IsNumeric()) return false;
  const double right = stack_.back().value.ToDouble();
  if (code == NodeCode::kMultiply) {
    left = ParserVariant(left.ToDouble() * right);
  } else {
    // A zero divisor gives 0, not infinity.
    left = ParserVariant(right == 0 ? 0.0 : left.ToDouble() / right);
  }
  stack_.pop_back();
  return true;
}

}  // namespace quarion::MathParser_NS
