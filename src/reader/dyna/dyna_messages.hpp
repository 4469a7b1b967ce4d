#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/messages/reader_messages.hpp"

namespace quarion {

/// The numbered messages of LS-DYNA reads. Each takes one text.
enum class DynaMessage : std::uint32_t {
  kCannotOpenDeck = 100001,
  kCannotOpenInclude = 100002,
  kDamagedCompressedFile = 100003,
  kIncludesItself = 100004,
  kEmptyDeck = 100005,
  kLineCut = 100008,  ///< the length kept
  kBadInteger = 100101,
  kBadReal = 100102,
  kMixedLine = 100104,
  kEmptyInclude = 100105,
  kUnsupportedKeyword = 100210,
  kExtraNodesNotKept = 100315,
  kCardRefused = 100322,  ///< the id field
  kPliesNotConverted = 100330,
  kNodesNotAdded = 100335,
  kValueInParameterName = 100346,
  kShortParameterDefinition = 100347,
  kParameterFractionDropped = 100348,
  kUnknownParameterType = 100349,
  kCannotLoadDescriptors = 109001,
};

/// Ends an LS-DYNA read. The message that says why stands at the card where the read stopped, and
/// has a number when the fault has one.
class DynaReadStopped : public std::runtime_error {
 public:
  DynaReadStopped(const std::string& why, const MessagePlace& place,
                  std::optional<DynaMessage> number = std::nullopt)
      : std::runtime_error(why),
        keyword(place.context1),
        file(place.fileName),
        line(place.line),
        number(number) {}

  /// The place, which lives as long as the error.
  MessagePlace Place() const { return {.context1 = keyword, .fileName = file, .line = line}; }

  std::string keyword;
  std::string file;
  std::uint32_t line = 0;
  std::optional<DynaMessage> number;
};

/// The messages of all LS-DYNA reads of the process.
zwReaderMessageList& GetDynaReaderMessages();

/// Loads the texts of the list's messages, and has it collect the host messages from now on.
void SetUpDynaReaderMessages();

zwReaderMessage& AddDynaMessage(DynaMessage id, const MessagePlace& place,
                                std::string_view argument,
                                MessageLevel level = MessageLevel::kError);

/// Appends a text that has no number of its own.
void AddDynaMessageText(MessageLevel level, const MessagePlace& place, std::string_view text,
                        std::string_view solution = {});

}  // namespace quarion
