#include "expr/grammar/listing_visitors.hpp"

#include <algorithm>
#include <span>

#include "expr/nodes/printable_visitor.hpp"

namespace quarion::MathParser_NS {
namespace {

using ParserCore_NS::LiteralText;
using ParserCore_NS::NodeCode;
using enum NodeCode;

struct Operation {
  NodeCode code;
  const char* stack_word;
  const char* register_word;
  std::size_t operand_count;
};

constexpr Operation kOperations[] = {
    {kAdd, "ADD", "ADD", 2},       {kSubtract, "SUB", "SUB", 2},      {kMultiply, "MUL", "MUL", 2},
    {kDivide, "DIV", "DIV", 2},    {kPower, "EXP", "POW", 2},         {kDot, "DOT", "DOT", 2},
    {kCross, "CROSS", "CROSS", 2}, {kConditional, "COND", "COND", 3}, {kRange, "RANGE", "RANGE", 3},
    {kNegate, "NEG", "NEG", 1},    {kTranspose, "TRANS", "TRANS", 1},
};

const Operation* FindOperation(NodeCode code) {
  const auto* operation = std::ranges::find(kOperations, code, &Operation::code);
  return operation == std::end(kOperations) ? nullptr : operation;
}

}  // namespace

bool ParameterLists_RPN_Visitor::Visit(NodeCode code, const ParserVariant& value) {
  if (code == kValue) {
    lines_ += value.GetType() == ParserVariant::Type::kString ? "PUSH " : "PUSH #";
    lines_ += LiteralText(value);
  } else if (code == kVariable || code == kCall) {
    lines_ += code == kCall ? "CALL " : "PUSH ";
    lines_ += value.ToString();
  } else if (const Operation* operation = FindOperation(code)) {
    lines_ += operation->stack_word;
  } else {
    return false;
  }
  lines_ += '\n';
  return true;
}

bool ParameterLists_Operations_Visitor::Visit(NodeCode code, const ParserVariant& value) {
  if (code == kValue) {
    const bool is_count = value.GetType() == ParserVariant::Type::kInt;
    stack_.push_back({LiteralText(value), is_count ? value.ToInt() : -1});
    return true;
  }
  if (code == kVariable) {
    stack_.push_back({value.ToString()});
    return true;
  }
  if (code == kCall) {
    if (stack_.empty() || stack_.back().count < 0) return false;
    const auto count = static_cast<std::size_t>(stack_.back().count);
    stack_.pop_back();
    return WriteOperation("CALL(\"" + value.ToString() + "\", ", count);
  }
  const Operation* operation = FindOperation(code);
  return operation &&
         WriteOperation(std::string(operation->register_word) + "(", operation->operand_count);
}

bool ParameterLists_Operations_Visitor::WriteOperation(std::string line,
                                                       std::size_t operand_count) {
  if (stack_.size() < operand_count) return false;
  for (const Operand& operand : std::span(stack_).last(operand_count)) {
    line += operand.text + ", ";
    if (operand.is_result) --live_results_;
  }
  stack_.resize(stack_.size() - operand_count);
  stack_.push_back({.text = "RESULT" + std::to_string(live_results_++), .is_result = true});
  lines_ += line + stack_.back().text + ")\n";
  return true;
}

}  // namespace quarion::MathParser_NS
