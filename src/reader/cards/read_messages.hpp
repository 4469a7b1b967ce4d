#pragma once

#include <string>

#include "runtime/messages/kernel_messages.hpp"

namespace quarion {

/// The numbers of the reading section of the message files, with the arguments of each text.
enum class ReadText {
  kPosition = 0,  ///< line, file
  kUnexpectedEndOfFile = 7,
  kReadWithoutMessages = 9,
  kReadWithWarnings = 10,
  kReadWithErrors = 11,
  kCannotOpenFile = 16,  ///< path
  kCardMissing = 17,
  kBadDirection = 19,     ///< field
  kBadFixedInteger = 24,  ///< width
  kBadFreeInteger = 25,
  kBadFixedReal = 26,  ///< width
  kBadFreeReal = 27,
  kKeywordIncomplete = 28,  ///< keyword, id
  kKeywordWhereCardExpected = 29,
  kCardUnreadable = 30,
  kListParameterWithoutValue = 31,  ///< name
  kNegativeId = 34,
  kUnreadData = 35,        ///< keyword, rest of the line
  kUnexpectedField = 36,   ///< keyword, field
  kOptionsTooWide = 37,    ///< options, width
  kUnknownParameter = 38,  ///< reference
  kUnknownTextParameter = 39,
  kNegativeCount = 40,
  kRowIncomplete = 41,  ///< the row's card and its element or set
};

template <typename... Arguments>
std::string GetReadMessageText(ReadText text, const Arguments&... arguments) {
  return KernelMessage(MessageSection::kModelIo, static_cast<int>(text), arguments...);
}

}  // namespace quarion
