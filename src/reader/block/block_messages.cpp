#include "reader/block/block_messages.hpp"

namespace quarion {

zwReaderMessageList& GetQuarionReaderMessages() {
  static zwReaderMessageList messages;
  return messages;
}

void SetupBlockReaderMessages() {
  zwReaderMessageList& messages = GetQuarionReaderMessages();
  if (!messages.definitions) LoadReaderMessageFile(messages, ReaderMessageFilePath());
  messages.idBase = kReaderMessageIdBase;
}

int BlockReaderMessageHook(MessageLevel level, std::string_view text, std::string_view solution) {
  AddBlockMessageText(level, {}, text, solution);
  return 0;
}

void AddBlockMessageText(MessageLevel level, const MessagePlace& place, std::string_view text,
                         std::string_view solution) {
  const bool is_numbered = level == MessageLevel::kWarning || level == MessageLevel::kError;
  AppendReaderMessage(GetQuarionReaderMessages(),
                      {.id = is_numbered ? kReaderMessageIdBase + DefaultMessageId(level) : 0,
                       .level = level,
                       .fileName = std::string(place.fileName),
                       .line = place.line,
                       .context1 = std::string(place.context1),
                       .context2 = std::string(place.context2),
                       .text = std::string(text),
                       .solution = std::string(solution)});
}

}  // namespace quarion
