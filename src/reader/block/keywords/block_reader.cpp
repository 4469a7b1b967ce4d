/*
 * Turns what a keyword's cards report into messages at the line being read, and lets include and
 * end directives through as keyword lines. Faults that many cards may repeat go through a tally
 * and a set of instances: the first one adds a message, later ones only count. The tallies and
 * instance sets also note what they count in `reading_`, so that a caller can take a reading back.
 * `TellFaultCounts` comes last, once second readings have counted too.
 */
#include "reader/block/keywords/block_reader.hpp"

#include "reader/block/keywords/block_data_reader.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

// Both directive names have seven letters without their '#', so one length serves for either.
constexpr std::size_t kDirectiveNameLength = 7;

bool IsDirective(std::string_view line) {
  return line.starts_with("#include") || line.starts_with("#enddata");
}

// A severity that is neither information nor warning becomes an error.
MessageLevel LevelOf(ReadSeverity severity) {
  if (severity == ReadSeverity::kInformation) return MessageLevel::kInformation;
  return severity == ReadSeverity::kWarning ? MessageLevel::kWarning : MessageLevel::kError;
}

}  // namespace

QuarionBlkReader::QuarionBlkReader(zwReaderMessageList& messages, int deck_version)
    : KdReadD005X_t(deck_version), messages_(messages) {
  SetDataReader(std::make_unique<QuarionBlkDataReader>(*this, syntax(), line_length()));
  data_reader().SetDeferralOption(true);
  SetDefaultIdOne(false);
  // The notes go to `reading_` by address. `TakeReadingCounts` and `BeginReading` empty it in
  // place, so these links, made once, last as long as the reader.
  for (RepeatedMessageTally* tally : {&field_faults_.tally(), &unread_data_, &unexpected_fields_,
                                      &incomplete_keywords_, &later_versions_}) {
    tally->NoteCountsIn(&reading_.counts);
  }
  for (CountedInstances* instances :
       {&field_faults_.instances(), &unread_data_places_, &unexpected_field_places_,
        &incomplete_keyword_places_, &later_version_places_}) {
    instances->NoteAddsIn(&reading_.places);
  }
}

MessagePlace QuarionBlkReader::Place() const {
  if (const NOXInputFile* file = GetCurrentFile()) {
    return {keyword_line(), file->last_line(), file->display_name(), file->line_number(), copy_};
  }
  // Without an attached file there is no line to name, only the keyword.
  return {.context1 = keyword_line()};
}

void QuarionBlkReader::Display(ReadSeverity severity, std::string_view text) {
  const MessageLevel level = LevelOf(severity);
  AddReaderMessageByText(messages_, text, {}, DefaultMessageId(level), level, Place());
}

std::string_view QuarionBlkReader::KeywordName() const {
  return KeywordWithoutId(Trim(keyword_line()));
}

void QuarionBlkReader::TellOnce(RepeatedMessageTally& tally, CountedInstances& instances,
                                std::string_view key, ReadSeverity severity,
                                const std::string& text, std::uint32_t instance_id) {
  // The place is added before the test for the first, so that repeated cards are named as well.
  // With three faulty cards of one key, all three places are added but one message is shown.
  instances.Add(key, Place(), instance_id);
  if (!tally.IsFirst(key)) return;
  Display(severity, text);
  // `Display` has just appended the message, so `back()` is the one to keep; nothing may add
  // another in between.
  tally.Keep(messages_.back(), text);
  instances.Keep(key, messages_.back());
}

void QuarionBlkReader::ReportUnexpectedData(ReadText what, std::string_view keyword,
                                            const std::string& text, std::uint32_t instance_id) {
  // The two kinds have separate tallies: a keyword with both gets one message of each.
  if (what == ReadText::kUnreadData) {
    TellOnce(unread_data_, unread_data_places_, keyword, ReadSeverity::kWarning, text, instance_id);
  } else {
    TellOnce(unexpected_fields_, unexpected_field_places_, keyword, ReadSeverity::kWarning, text,
             instance_id);
  }
}

void QuarionBlkReader::ReportIncompleteKeyword(std::string_view keyword, const std::string& text,
                                               std::uint32_t instance_id) {
  TellOnce(incomplete_keywords_, incomplete_keyword_places_, keyword, ReadSeverity::kError, text,
           instance_id);
}

void QuarionBlkReader::ReportLaterVersion(std::string_view keyword, const std::string& text) {
  // Upper case and the dropped id make one key of "/mat/law1/3" and "/MAT/LAW1/4".
  TellOnce(later_versions_, later_version_places_, ToUpper(KeywordWithoutId(keyword)),
           ReadSeverity::kWarning, text);
}

void QuarionBlkReader::TellFaultCounts() {
  // The field faults hold their own instances; the four tallies below are each finished inside
  // their instances' `Finish`.
  field_faults_.Finish(messages_);
  const auto finish = [this](RepeatedMessageTally& tally, CountedInstances& instances,
                             BlockMessage counted) {
    instances.Finish(messages_, [&] { tally.Finish(messages_, FullId(counted)); });
  };
  finish(unread_data_, unread_data_places_, BlockMessage::kRepeatedUnreadData);
  finish(unexpected_fields_, unexpected_field_places_, BlockMessage::kRepeatedUnexpectedField);
  finish(incomplete_keywords_, incomplete_keyword_places_,
         BlockMessage::kRepeatedIncompleteKeyword);
  finish(later_versions_, later_version_places_, BlockMessage::kRepeatedLaterVersion);
}

void QuarionBlkReader::ReportRefusedId(std::string_view keyword, std::string_view word) {
  Report(BlockMessage::kKeywordIdRefused, MessageLevel::kError, std::string(keyword),
         std::string(word));
}

void QuarionBlkReader::ReportUnreadKeywordWords(std::string_view /*keyword*/,
                                                const std::string& text) {
  Report(BlockMessage::kWordsBehindKeywordIds, MessageLevel::kWarning, text);
}

std::optional<std::string_view> QuarionBlkReader::ReadLine(bool /*follow_end*/, bool interpret) {
  // The caller's wish to follow the end is ignored, since the session decides what comes after a
  // file.
  return KdReadD005X_t::ReadLine(/*follow_end=*/false, interpret);
}

bool QuarionBlkReader::IsCommentLine(std::string_view line) const {
  // This must stay the counterpart of `IsKeywordLine`: a directive counts as a keyword even where
  // the base takes it for a comment.
  return KdReadD005X_t::IsCommentLine(line) && !IsDirective(line);
}

bool QuarionBlkReader::IsKeywordLine(std::string_view line) const {
  return KdReadD005X_t::IsKeywordLine(line) || IsDirective(line);
}

std::string_view QuarionBlkReader::GetKeywordName(std::string_view keyword_line) const {
  // "#include a.inc" gives "include". `IsDirective` has matched eight characters, so the cut stays
  // within the line.
  return IsDirective(keyword_line) ? keyword_line.substr(1, kDirectiveNameLength)
                                   : KdReadD005X_t::GetKeywordName(keyword_line);
}

}  // namespace quarion
