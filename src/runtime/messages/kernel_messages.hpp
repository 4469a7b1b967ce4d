#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/text/format.hpp"

// The texts of the descriptor kernel, its parsers and the card reader: printf formats, kept by
// section and number in msg_arrays.cfg and msg_table.cfg.

namespace quarion {

enum class MessageSection {
  kUtils = 0,
  kKernel = 1,
  kModelIo = 3,
  kReadD005x = 4,
  kParser = 191,
  kUnits = 192,
  kGlobal = 195,
};

/// The section that the message files call `keyword`.
std::optional<MessageSection> GetMessageSectionId(std::string_view keyword);

/// The formats of one section.
class KdMsgArray_t {
 public:
  explicit KdMsgArray_t(MessageSection section) : section_(section) {}

  /// The format of a number; for one that is not defined, a text naming section and number.
  std::string operator[](int number) const;

  /// Message `number` filled with `arguments`. When it is not defined they are listed after the
  /// fallback text, so that a file name or a line is never lost.
  std::string Format(int number, FormatArguments arguments) const;

  bool Has(int number) const { return texts_.contains(number); }
  void SetMessageText(int number, std::string text) { texts_[number] = std::move(text); }

 private:
  MessageSection section_;
  std::map<int, std::string> texts_;
};

using KdMsgTable_t = std::map<MessageSection, KdMsgArray_t>;

/// Reads the two message files of `directory`/CONFIG. Throws `QE_Error_t`.
KdMsgTable_t LoadMessageTable(const std::string& directory);

/// A section of the process-wide table, which the first call loads from `TQ_MSG_DIR`. That call
/// throws `QE_Error_t` for a missing or damaged file, and the next one tries again. While the
/// variable is unset every section is empty.
const KdMsgArray_t& GetMessageArray(MessageSection section);

/// A message of the process-wide table, filled with its arguments.
template <typename... Arguments>
std::string KernelMessage(MessageSection section, int number, const Arguments&... arguments) {
  return GetMessageArray(section).Format(number, MakeFormatArguments(arguments...));
}

enum class Severity { kError = 0, kWarning = 1, kSilent = 2, kInformation = 3 };

/// Counts the message and, unless it is silent, writes it to standard output as it is.
void DisplayMessage(Severity severity, std::string_view text);

template <typename... Arguments>
void DisplayMessageF(Severity severity, std::string_view format, const Arguments&... arguments) {
  DisplayMessage(severity, Printf(format, arguments...));
}

inline void DisplayErrorMessage(std::string_view text) { DisplayMessage(Severity::kError, text); }

/// How many messages of a severity the process has displayed since the last reset.
int GetMessageCount(Severity severity);
void ResetMessageCount(Severity severity);
void ResetMessageCounts();

}  // namespace quarion
