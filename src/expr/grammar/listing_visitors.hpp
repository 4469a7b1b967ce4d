#pragma once

// Trees as programs for simple machines, a line a step. Only arithmetic, conditionals, ranges and
// calls can be listed.

#include <cstddef>
#include <string>
#include <vector>

#include "expr/parser/rpn_visitor.hpp"

namespace quarion::MathParser_NS {

/// For a stack machine: "PUSH a", "PUSH #2", "MUL".
class ParameterLists_RPN_Visitor final : public ParserCore_NS::RPN_Visitor {
 public:
  bool Visit(ParserCore_NS::NodeCode code, const ParserVariant& value) override;
  const std::string& GetLines() const { return lines_; }

 private:
  std::string lines_;
};

/// For a register machine: "MUL(a, 2, RESULT0)".
class ParameterLists_Operations_Visitor final : public ParserCore_NS::RPN_Visitor {
 public:
  bool Visit(ParserCore_NS::NodeCode code, const ParserVariant& value) override;
  const std::string& GetLines() const { return lines_; }

 private:
  struct Operand {
    std::string text;
    int count = -1;  ///< The value of an int, which counts a call's arguments.
    bool is_result = false;
  };

  /// Completes `line` with the top operands and a result, which takes their place.
  bool WriteOperation(std::string line, std::size_t operand_count);

  std::string lines_;
  std::vector<Operand> stack_;
  int live_results_ = 0;
};

}  // namespace quarion::MathParser_NS
