/*
 * Keeps one message list for the process and fills it from two sides: the reader adds numbered
 * messages, and the host's hook adds plain texts. Setup loads the message texts into that list and
 * installs the hook, while both adding functions reach the same list through its accessor.
 */
#include "reader/dyna/messages/dyna_messages.hpp"

#include "runtime/host/reader_host.hpp"

namespace quarion {

zwReaderMessageList& GetDynaReaderMessages() {
  // Built on the first call and kept until the process ends, so references to the list stay good
  // between reads.
  static zwReaderMessageList messages;
  return messages;
}

void SetUpDynaReaderMessages() {
  zwReaderMessageList& messages = GetDynaReaderMessages();
  // Read again for every deck, so that a read under another tree takes that tree's texts.
  LoadReaderMessageFile(messages, ReaderMessageFilePath());
  messages.idBase = kReaderMessageIdBase;
  // The lambda captures nothing, so it holds no reference to this function's locals and finds the
  // list anew at each call.
  SetHostMessageHook([](MessageLevel level, std::string_view text, std::string_view solution,
                        const MessagePlace& place) {
    AddDynaMessageText(level, place, text, solution);
    return 0;
  });
}

zwReaderMessage& AddDynaMessage(DynaMessage id, const MessagePlace& place,
                                std::string_view argument, MessageLevel level) {
  return AddReaderMessageAt(GetDynaReaderMessages(), static_cast<std::uint32_t>(id), level, place,
                            argument);
}

void AddDynaMessageText(MessageLevel level, const MessagePlace& place, std::string_view text,
                        std::string_view solution) {
  AddReaderMessageText(GetDynaReaderMessages(), level, place, text, solution);
}

}  // namespace quarion
