#pragma once

#include <memory>
#include <string>

#include "expr/nodes/list_node.hpp"

namespace quarion::MathParser_NS {

/// The node for a call of the function that `name` means in the current context; null when there
/// is no context or no such function. `arguments` may be null for a call without any.
ParserCore_NS::NodePtr CreateFunctionCallNode(
    const ParserCore_NS::Parser& parser, ParserCore_NS::Position position, std::string name,
    std::unique_ptr<ParserUtilties_NS::ListNode> arguments);

}  // namespace quarion::MathParser_NS
