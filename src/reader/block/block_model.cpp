/*
 * Wires a model's parameters to its include tree and to the messages, and counts what was left
 * out.
 */
#include "reader/block/block_model.hpp"

#include "reader/block/messages/block_messages.hpp"

namespace quarion {

// The hooks hold this, so the model must stay at its address.
void BlockModel::ResetParameterHooks(std::function<MessagePlace()> place) {
  if (place) {
    // Captured by copy, since the hook below moves place away.
    parameters.SetPlaceSource([place] {
      const MessagePlace at = place();
      return tqQuarionParamEvaluationImplHandler::Place{at.line, std::string(at.fileName)};
    });
  } else {
    parameters.SetPlaceSource({});
  }
  parameters.SetHooks({
      .scope_of_include = [this](std::uint32_t id) { return include_tree.ScopeOf(id); },
      .report_not_found =
          [place = std::move(place)](const std::string& name, const MessagePlace& at) {
            // The reported place serves if it names a file or there is no reader to ask; otherwise
            // the reader's present place does.
            AddBlockMessage(BlockMessage::kUnknownParameter, MessageLevel::kError,
                            !at.fileName.empty() || !place ? at : place(), name);
          },
  });
}

std::size_t BlockModel::LeftOutCount() {
  std::size_t count = unread_instances + left_out_keywords.size();
  mesh.ForEachPool([&](const auto& pool) { count += pool.left_out_count(); });
  return count;
}

}  // namespace quarion
