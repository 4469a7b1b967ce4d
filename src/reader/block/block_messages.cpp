/*
 * Keeps one message list for the whole process and passes on to it what the hook and other callers
 * report.
 */
#include "reader/block/block_messages.hpp"

namespace quarion {

zwReaderMessageList& GetQuarionReaderMessages() {
  static zwReaderMessageList messages;
  return messages;
}

void SetupBlockReaderMessages() {
  zwReaderMessageList& messages = GetQuarionReaderMessages();
  // The definitions are loaded only while they are absent, so a repeated setup just sets idBase
  // again.
  if (!messages.definitions) LoadReaderMessageFile(messages, ReaderMessageFilePath());
  messages.idBase = kReaderMessageIdBase;
}

int BlockReaderMessageHook(MessageLevel level, std::string_view text, std::string_view solution,
                           const MessagePlace& place) {
  AddBlockMessageText(level, place, text, solution);
  return 0;
}

void AddBlockMessageText(MessageLevel level, const MessagePlace& place, std::string_view text,
                         std::string_view solution) {
  AddReaderMessageText(GetQuarionReaderMessages(), level, place, text, solution);
}

}  // namespace quarion
