/*
 * Gathers the block reader's messages in one list shared by the whole process, and folds a run of
 * unexpected lines into a single message.
 */
#include "reader/block/messages/block_messages.hpp"

namespace quarion {

zwReaderMessageList& GetQuarionReaderMessages() {
  static zwReaderMessageList messages;
  return messages;
}

void SetupBlockReaderMessages() {
  zwReaderMessageList& messages = GetQuarionReaderMessages();
  // Skipped once the list has definitions; the id base is set on every call.
  if (!messages.definitions) LoadReaderMessageFile(messages, ReaderMessageFilePath());
  messages.idBase = kReaderMessageIdBase;
}

int BlockReaderMessageHook(MessageLevel level, std::string_view text, std::string_view solution,
                           const MessagePlace& place) {
  AddBlockMessageText(level, place, text, solution);
  return 0;
}

void UnexpectedLineRun::Add(const MessagePlace& place, std::string shown) {
  // Only the run's first line is reported at once; later ones are just counted, their place and
  // text dropped.
  if (count_++ > 0) return;
  first_ = GetQuarionReaderMessages().size();
  AddBlockMessage(BlockMessage::kUnexpectedLine, MessageLevel::kWarning, place, shown);
  shown_ = std::move(shown);
}

UnexpectedLineRun::~UnexpectedLineRun() {
  zwReaderMessageList& messages = GetQuarionReaderMessages();
  // A run of one line keeps its message as it is.
  if (count_ < 2 || first_ >= messages.size()) return;
  // A copy, as the add below may grow the list and move its elements.
  const zwReaderMessage first = messages[first_];
  AddBlockMessage(BlockMessage::kUnexpectedLines, first.level,
                  {first.context1, first.context2, first.fileName, first.line}, shown_, count_);
  // The summary takes the first message's slot, so it stands where the run began: with first_ 3 of
  // 5 messages, it moves from 5 to 3.
  messages[first_] = std::move(messages.back());
  messages.pop_back();
}

void AddBlockMessageText(MessageLevel level, const MessagePlace& place, std::string_view text,
                         std::string_view solution) {
  AddReaderMessageText(GetQuarionReaderMessages(), level, place, text, solution);
}

}  // namespace quarion
