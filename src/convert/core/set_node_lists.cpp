#include "convert/core/set_node_lists.hpp"

#include <utility>

namespace quarion::sdiD2Q {

void SetNodeLists::Keep(sdi::HandleRead set, std::vector<uint32_t> nodes) {
  if (!IsKeptType(set.type)) types_.push_back(set.type);
  kept_.insert_or_assign(set.object, std::move(nodes));
}

}  // namespace quarion::sdiD2Q
