/*
 * Notes the message counts at construction and compares later counts against them, severity by
 * severity.
 */
#include "reader/cards/message_manager.hpp"

namespace quarion {
namespace {

/// In the order of `ReadSeverity`.
std::array<int, 3> CurrentMessageCounts() {
  return {GetMessageCount(Severity::kInformation), GetMessageCount(Severity::kWarning),
          GetMessageCount(Severity::kError)};
}

}  // namespace

NOXMsgManager::NOXMsgManager() : counts_at_start_(CurrentMessageCounts()) {}

bool NOXMsgManager::HasNewMessages(ReadSeverity severity) const {
  // Severity 1 is index 0; a 0 wraps to a huge index, which the bound below turns into false.
  const std::size_t index = static_cast<std::size_t>(severity) - 1;
  return index < counts_at_start_.size() && CurrentMessageCounts()[index] > counts_at_start_[index];
}

}  // namespace quarion
