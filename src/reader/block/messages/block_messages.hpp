#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "runtime/messages/reader_messages.hpp"

namespace quarion {

/// The numbered messages of the block reader, below the message list's id base.
enum class BlockMessage : std::uint32_t {
  kCannotOpenDeck = 1,
  kCannotOpenInclude = 2,
  kUnreadableInclude = 9,            ///< the name, the path found and why it does not open
  kCannotOpenRepeatedInclude = 342,  ///< the first one's text, the count
  kDamagedCompressedFile = 3,
  kIncludesItself = 4,
  kEmptyDeck = 5,
  kLineCut = 8,           ///< the length kept
  kCommentLineCut = 314,  ///< the length kept
  /// The length kept, the line's length and what the cut drops.
  kLongLineCut = 313,
  kBadInteger = 101,
  kBadReal = 102,
  kRepeatedId = 103,    ///< the entity by its ids, where the first is, the count
  kMixedLine = 104,     ///< the line
  kEmptyInclude = 105,  ///< the file's name
  kUnknownParameter = 106,
  kKeywordIdRefused = 110,          ///< the keyword, the id's word
  kReadStopped = 111,               ///< the cause
  kRefusedIdParameter = 113,        ///< the keyword, the parameter and why
  kRecordRefusedByParameter = 114,  ///< the field, its record, the parameter and why
  kFieldPartedByBlank = 116,        ///< the text between two commas, and the field that it shifts
  kRepeatedBadInteger = 117,        ///< the first one's text, the count
  kRepeatedBadReal = 118,           ///< the first one's text, the count
  kRepeatedUnknownParameter = 119,  ///< the first one's text, the count
  kNotAStarterDeck = 201,
  kUnsupportedVersion = 202,
  kUnsupportedKeyword = 210,
  kRepeatedUnsupportedKeyword = 340,  ///< the first one's line, the count
  kUnexpectedLine = 219,
  kUnexpectedLines = 341,  ///< the first line's, the count
  /// the keyword, the id, the sub-model, the id moved, the offset, why, the count
  kIdBeyondRange = 308,
  kNoId = 311,                              ///< the keyword and its title, the count
  kTextAfterNumber = 320,                   ///< the field, the text left out
  kCardRefused = 322,                       ///< the id field
  kRepeatedCardRefused = 323,               ///< the first one's id field, the count
  kRepeatedRecordRefusedByParameter = 324,  ///< the first one's text, the count
  kRepeatedMixedLine = 325,                 ///< the first line, the count
  kRepeatedFieldPartedByBlank = 327,        ///< the first one's text, the count
  kBlankIdCards = 343,                      ///< the first one's line, the count
  kValueInParameterName = 346,
  /// The field, its entity, the parameter, its value and what the field takes of it.
  kFractionOfParameterDropped = 365,
  kParameterWithoutValue = 368,  ///< the field, its entity and the parameter
  kElementsWithoutPart = 369,    ///< the keyword line, and the parameter that gives 0
  kWordsBehindKeywordIds = 370,  ///< the keyword line, its words left out, the ids it gave
  kMissingReference = 350,       ///< the entity, the field, the keyword and id it names, the rest
  kRepeatedMissingReference = 353,   ///< the first one's text, the count
  kRepeatedUnreadData = 354,         ///< the first one's text, the count
  kRepeatedUnexpectedField = 355,    ///< the first one's text, the count
  kRepeatedEmptyInclude = 356,       ///< the first one's text, the count
  kRepeatedMissingPart = 357,        ///< the first one's text, the count of parts
  kRepeatedLaterVersion = 358,       ///< the first one's text, the count
  kRepeatedIncompleteKeyword = 359,  ///< the first one's text, the count
  kCannotLoadProfile = 9001,
};

/// The number of a message in the list.
constexpr std::uint32_t FullId(BlockMessage id) {
  return kReaderMessageIdBase + static_cast<std::uint32_t>(id);
}

/// The faults of a field that a keyword may repeat on every card, each told at its first card, and
/// the messages that give their counts.
inline constexpr RepeatedMessageTally::CountedId kCountedFieldFaults[] = {
    {FullId(BlockMessage::kBadInteger), FullId(BlockMessage::kRepeatedBadInteger)},
    {FullId(BlockMessage::kBadReal), FullId(BlockMessage::kRepeatedBadReal)},
    {FullId(BlockMessage::kUnknownParameter), FullId(BlockMessage::kRepeatedUnknownParameter)},
    {FullId(BlockMessage::kCardRefused), FullId(BlockMessage::kRepeatedCardRefused)},
    {FullId(BlockMessage::kRecordRefusedByParameter),
     FullId(BlockMessage::kRepeatedRecordRefusedByParameter)},
    {FullId(BlockMessage::kMixedLine), FullId(BlockMessage::kRepeatedMixedLine)},
    {FullId(BlockMessage::kFieldPartedByBlank), FullId(BlockMessage::kRepeatedFieldPartedByBlank)},
};

/// A keyword line's keyword without the id that ends it: /MAT/LAW1 of /MAT/LAW1/7.
constexpr std::string_view KeywordWithoutId(std::string_view name) {
  const std::size_t last = name.rfind('/');
  if (last == std::string_view::npos || last == 0 || last + 1 == name.size()) return name;
  for (const char c : name.substr(last + 1)) {
    if (c < '0' || c > '9') return name;
  }
  return name.substr(0, last);
}

/// Ends a read whose reason is in the message list already.
struct BlockReadStopped : std::exception {};

/// The messages of all block reads of the process, which the starter fetches.
zwReaderMessageList& GetQuarionReaderMessages();

/// Loads the texts of the messages, unless they are loaded already.
void SetupBlockReaderMessages();

/// The host message hook of a block read: it appends to the list above. Warnings and errors get
/// the default id of their level, without which the starter could not fetch them.
int BlockReaderMessageHook(MessageLevel level, std::string_view text, std::string_view solution,
                           const MessagePlace& place);

template <class... Arguments>
zwReaderMessage& AddBlockMessage(BlockMessage id, MessageLevel level, const MessagePlace& place,
                                 const Arguments&... arguments) {
  return AddReaderMessageAt(GetQuarionReaderMessages(),
                            kReaderMessageIdBase + static_cast<std::uint32_t>(id), level, place,
                            arguments...);
}

/// The lines of one run that no card reads, such as those behind a keyword's last card: the first
/// is told, and the count of all of them is added to its message when the run ends.
class UnexpectedLineRun {
 public:
  UnexpectedLineRun() = default;
  UnexpectedLineRun(const UnexpectedLineRun&) = delete;
  UnexpectedLineRun& operator=(const UnexpectedLineRun&) = delete;
  ~UnexpectedLineRun();

  /// `shown` is the line as the message shows it.
  void Add(const MessagePlace& place, std::string shown);

 private:
  std::size_t first_ = 0;
  std::string shown_;
  int count_ = 0;
};

/// Appends a warning or an error that has no number of its own.
void AddBlockMessageText(MessageLevel level, const MessagePlace& place, std::string_view text,
                         std::string_view solution = {});

}  // namespace quarion
