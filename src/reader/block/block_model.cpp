#include "reader/block/block_model.hpp"

#include "reader/block/block_messages.hpp"

namespace quarion {

void BlockModel::ResetParameterHooks(std::function<MessagePlace()> place) {
  parameters.SetHooks({
      .scope_of_include = [this](std::uint32_t id) { return include_tree.ScopeOf(id); },
      .report_not_found =
          [place = std::move(place)](const std::string& name) {
            AddBlockMessage(BlockMessage::kUnknownParameter, MessageLevel::kError,
                            place ? place() : MessagePlace(), name);
          },
  });
}

}  // namespace quarion
