#include "reader/block/keywords/block_reader.hpp"

#include "reader/block/keywords/block_data_reader.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr std::size_t kDirectiveNameLength = 7;

bool IsDirective(std::string_view line) {
  return line.starts_with("#include") || line.starts_with("#enddata");
}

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
  for (RepeatedMessageTally* tally : {&field_faults_.tally(), &unread_data_, &unexpected_fields_,
                                      &incomplete_keywords_, &later_versions_}) {
    tally->NoteCountsIn(&reading_);
  }
}

MessagePlace QuarionBlkReader::Place() const {
  if (const NOXInputFile* file = GetCurrentFile()) {
    return {keyword_line(), file->last_line(), file->display_name(), file->line_number()};
  }
  return {.context1 = keyword_line()};
}

void QuarionBlkReader::Display(ReadSeverity severity, std::string_view text) {
  const MessageLevel level = LevelOf(severity);
  AddReaderMessageByText(messages_, text, {}, DefaultMessageId(level), level, Place());
}

std::string_view QuarionBlkReader::KeywordName() const {
  return KeywordWithoutId(Trim(keyword_line()));
}

void QuarionBlkReader::TellOnce(RepeatedMessageTally& tally, std::string_view key,
                                ReadSeverity severity, const std::string& text) {
  if (!tally.IsFirst(key)) return;
  Display(severity, text);
  tally.Keep(messages_.back(), text);
}

void QuarionBlkReader::ReportUnexpectedData(ReadText what, std::string_view keyword,
                                            const std::string& text) {
  TellOnce(what == ReadText::kUnreadData ? unread_data_ : unexpected_fields_, keyword,
           ReadSeverity::kWarning, text);
}

void QuarionBlkReader::ReportIncompleteKeyword(std::string_view keyword, const std::string& text) {
  TellOnce(incomplete_keywords_, keyword, ReadSeverity::kError, text);
}

void QuarionBlkReader::ReportLaterVersion(std::string_view keyword, const std::string& text) {
  TellOnce(later_versions_, ToUpper(KeywordWithoutId(keyword)), ReadSeverity::kWarning, text);
}

void QuarionBlkReader::TellFaultCounts() {
  field_faults_.Finish(messages_);
  unread_data_.Finish(messages_, FullId(BlockMessage::kRepeatedUnreadData));
  unexpected_fields_.Finish(messages_, FullId(BlockMessage::kRepeatedUnexpectedField));
  incomplete_keywords_.Finish(messages_, FullId(BlockMessage::kRepeatedIncompleteKeyword));
  later_versions_.Finish(messages_, FullId(BlockMessage::kRepeatedLaterVersion));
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
  return KdReadD005X_t::ReadLine(/*follow_end=*/false, interpret);
}

bool QuarionBlkReader::IsCommentLine(std::string_view line) const {
  return KdReadD005X_t::IsCommentLine(line) && !IsDirective(line);
}

bool QuarionBlkReader::IsKeywordLine(std::string_view line) const {
  return KdReadD005X_t::IsKeywordLine(line) || IsDirective(line);
}

std::string_view QuarionBlkReader::GetKeywordName(std::string_view keyword_line) const {
  return IsDirective(keyword_line) ? keyword_line.substr(1, kDirectiveNameLength)
                                   : KdReadD005X_t::GetKeywordName(keyword_line);
}

}  // namespace quarion
