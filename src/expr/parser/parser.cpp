#include "expr/parser/parser.hpp"

#include <algorithm>
#include <utility>

#include "runtime/text/strings.hpp"

namespace quarion::ParserCore_NS {

void Parser::AddOperator(std::unique_ptr<Operator> rule) {
  // This order decides between readings: after an operand, the additive "-" is found before the
  // unary one, and a postfix "++" before the prefix one.
  const auto rank = [](const Rule& entry) {
    return std::pair(static_cast<const Operator&>(entry).GetLevel(), entry.GetRole());
  };
  const auto place = std::ranges::find_if(
      operators_, [&](const auto& other) { return rank(*rule) < rank(*other); });
  operators_.insert(place, std::move(rule));
}

bool Parser::IsReservedWord(std::string_view word) const {
  return std::ranges::any_of(
      reserved_words_, [&](const auto& reserved) { return EqualsIgnoringCase(word, reserved); });
}

void Parser::AddDerivativeHook(DerivativeHook hook) {
  if (std::ranges::count(derivative_hooks_, hook) == 0) derivative_hooks_.push_back(hook);
}

}  // namespace quarion::ParserCore_NS
