#pragma once

#include <memory>

#include "expr/nodes/list_node.hpp"

namespace quarion::ParserUtilties_NS {

/// The node for `{elements}`. Numbers, or rows of equally many numbers, become a literal that is
/// complete when parsed; any other elements are evaluated each time.
NodePtr MakeArrayNode(Position position, std::unique_ptr<ListNode> elements);

}  // namespace quarion::ParserUtilties_NS
