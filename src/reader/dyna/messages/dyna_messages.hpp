#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/messages/reader_messages.hpp"

namespace quarion {

/// The numbered messages of LS-DYNA reads. Each takes one text.
enum class DynaMessage : std::uint32_t {
  kCannotOpenDeck = 100001,
  kCannotOpenInclude = 100002,
  kUnreadableInclude = 100009,          ///< the name, the path found and why it does not open
  kCannotOpenRepeatedInclude = 100342,  ///< the first one's text, the count
  kDamagedCompressedFile = 100003,
  kIncludesItself = 100004,
  /// The file's name, and the line and file of the card that read it first.
  kIncludedAgain = 100372,
  kEmptyDeck = 100005,
  kLineCut = 100008,         ///< the length kept
  kCommentLineCut = 100314,  ///< the length kept
  kBadInteger = 100101,
  kBadReal = 100102,
  kMixedLine = 100104,
  kCommaInFixedLine = 100115,    ///< the line
  kFieldPartedByBlank = 100116,  ///< the text between two commas, and the field that it shifts
  kRepeatedBadInteger = 100117,  ///< the first one's text, the count
  kRepeatedBadReal = 100118,     ///< the first one's text, the count
  /// What a count of those tells, each instance that holds one being left out, where the block
  /// format reads such a field as blank.
  kRepeatedBadIntegerLeftOut = 100373,  ///< the first one's text, the count
  kRepeatedBadRealLeftOut = 100374,     ///< the first one's text, the count
  kEmptyInclude = 100105,
  kRepeatedEmptyInclude = 100356,      ///< the first one's text, the count
  kReadStopped = 100111,               ///< the cause
  kElementsWithoutPart = 100112,       ///< the keyword, its first element without one, the count
  kRefusedIdParameter = 100113,        ///< the id field, its instance, the parameter and why
  kRecordRefusedByParameter = 100114,  ///< the field, its record, the parameter and why
  kUnsupportedKeyword = 100210,
  /// A keyword that is read, named with an option that it does not have, as *SECTION_SHELL_ID.
  kUnknownKeywordOption = 100389,
  kKeywordEndsFile = 100385,  ///< the keyword, read, whose line ends its file
  /// Data lines under no keyword: the first line, and with the count where there are several.
  kUnexpectedLine = 100219,
  kUnexpectedLines = 100341,
  kWordsBehindName = 100211,             ///< the words, the keyword's name
  kCardLeftOut = 100212,                 ///< the reals that no default gives, their entity
  kRepeatedCardLeftOut = 100371,         ///< the first one's text, the count
  kCaseLeftOut = 100213,                 ///< the case and the count of its keywords
  kCasesNotRun = 100214,                 ///< the keyword
  kRepeatedUnsupportedKeyword = 100340,  ///< the first one's line, the count
  kIdBeyondRange = 100309,  ///< the entity, its file, the id moved, the offset, the count
  kNoId = 100310,           ///< the field, and whether it is blank or 0
  kExtraNodesNotKept = 100315,
  kCardRefused = 100322,                 ///< the id field
  kRepeatedCardRefused = 100323,         ///< the first one's id field, the count
  kRepeatedMixedLine = 100325,           ///< the first line, the count
  kRepeatedCommaInFixedLine = 100326,    ///< the first line, the count
  kRepeatedFieldPartedByBlank = 100327,  ///< the first one's text, the count
  kDataPastCard = 100351,                ///< the keyword, the columns past the card and their data
  kRepeatedDataPastCard = 100352,        ///< the first one's text, the count
  /// The reader's warning of data behind a card's last field, or in a field that takes no value,
  /// and the count of its keyword's cards that hold such data, as a block deck tells them.
  kRepeatedUnreadData = 100354,
  kRepeatedUnexpectedField = 100355,
  kNodesNotAdded = 100335,
  kMidsideThicknessesNotKept = 100388,  ///< the first shell that gives them and its keyword
  kValueInParameterName = 100346,
  kShortParameterDefinition = 100347,
  kParameterFractionDropped = 100348,
  /// The field, its entity, the parameter, its value and what the field takes of it.
  kFractionOfParameterDropped = 100365,
  kParameterWithoutValue = 100368,  ///< the field, its entity and the parameter
  /// The name, what this definition gives, the line and file of the first, what the first gives,
  /// and what the policy for duplicates does with this one.
  kParameterDefinedAgain = 100377,
  kUnknownParameterType = 100349,
  /// The first one's name field, the count.
  kRepeatedUnknownParameterType = 100312,
  /// A keyword kept as its lines in a transformed include: it, its file, what the offsets move of
  /// it, the count.
  kIdsOfLinesKeptAsWritten = 200259,
  kCannotLoadDescriptors = 109001,
};

/// A fault of a field told at its first card, and the message that gives its count.
constexpr RepeatedMessageTally::CountedId Counted(DynaMessage told, DynaMessage counted) {
  return {static_cast<std::uint32_t>(told), static_cast<std::uint32_t>(counted)};
}

/// The faults of a field that a keyword may repeat on every card, each told at its first card, and
/// the messages that give their counts.
inline constexpr RepeatedMessageTally::CountedId kCountedDynaFieldFaults[] = {
    Counted(DynaMessage::kBadInteger, DynaMessage::kRepeatedBadIntegerLeftOut),
    Counted(DynaMessage::kBadReal, DynaMessage::kRepeatedBadRealLeftOut),
    Counted(DynaMessage::kCardRefused, DynaMessage::kRepeatedCardRefused),
    Counted(DynaMessage::kMixedLine, DynaMessage::kRepeatedMixedLine),
    Counted(DynaMessage::kCommaInFixedLine, DynaMessage::kRepeatedCommaInFixedLine),
    Counted(DynaMessage::kFieldPartedByBlank, DynaMessage::kRepeatedFieldPartedByBlank),
    Counted(DynaMessage::kDataPastCard, DynaMessage::kRepeatedDataPastCard),
    Counted(DynaMessage::kUnknownParameterType, DynaMessage::kRepeatedUnknownParameterType),
    Counted(DynaMessage::kCardLeftOut, DynaMessage::kRepeatedCardLeftOut),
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
