#pragma once

#include <string_view>

#include "expr/parser/node.hpp"

namespace quarion::MathParser_NS {

/// The derivative hook for function calls; null for any other node. Elementary functions follow
/// their rules, and any other function of one argument is differentiated numerically.
ParserCore_NS::NodePtr BuildDerivativeRules(const ParserCore_NS::Node& node,
                                            std::string_view variable);

}  // namespace quarion::MathParser_NS
