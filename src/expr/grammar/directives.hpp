#pragma once

#include <string_view>

#include "expr/parser/node.hpp"

namespace quarion::MathParser_NS {

/// Looks like a call, but works on the tree of its arguments while the expression is parsed, and
/// returns the node that stands in the call's place.
using Directive = ParserCore_NS::NodePtr (*)(ParserCore_NS::Position position,
                                             const ParserCore_NS::Node& arguments);

/// Null unless `name` is exactly that of a directive, such as "@derivative".
Directive FindDirective(std::string_view name);

}  // namespace quarion::MathParser_NS
